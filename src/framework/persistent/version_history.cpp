/*
 * Registers three nested classes: a history holds a GUID text and a list, and the list holds
 * entries with a time and a user. Each InitProperties runs the inherited step first and then sets
 * up its own members. The idents used there must match the registration rows and the accessors.
 */
#include "framework/persistent/version_history.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/system_helpers.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HistoryItem, TV_Vardok, 1661,
                       {1, "ChangeDateTime", "TV_PropertyDateTime"},
                       {2, "User", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_HistoryItems, TV_Vardok, 1662,
                       {0, "HistoryItems", "TVClass_HistoryItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_VersionHistory, TV_Vardok, 1663,
                       {1, "StreamGUID", "TV_PropertyString"},
                       {2, "HistoryItems", "TVClass_HistoryItems"})

void TVClass_HistoryItem::InitProperties() {
  inherited::InitProperties();
  // The current time and user are filled in only where InitProperty returns true.
  if (InitProperty<TV_PropertyDateTime>(1)) SetChangeDateTime(DateTimeValueFromQt(QDateTime::currentDateTime()));
  if (InitProperty<TV_PropertyString>(2)) SetUser(CurrentUserName());
}

QString TVClass_HistoryItem::GetUserClassName() const {
  // Keeps at most 19 characters of the formatted time before adding the user in brackets.
  return StrFormatDateTimeFull(ChangeDateTime()).left(19) + QStringLiteral(" (") + User() + QLatin1Char(')');
}

void TVClass_HistoryItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HistoryItem::StaticClass());
}

void TVClass_HistoryItems::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_HistoryItem::StaticClass();
}

void TVClass_VersionHistory::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_HistoryItems>(2);
}
