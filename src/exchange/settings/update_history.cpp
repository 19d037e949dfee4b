/*
 * Records which build updates were applied, grouped under items that carry a major version number.
 * AddBuildUpdate takes the major number from the version text, finds or creates the item for it
 * and stores a copy there. The queries go the same way through FindMajorVersion and leave the
 * search inside an item to its build updates. A history can also be loaded from its file, which
 * replaces the content in memory before it is queried; the stream version then decides how texts
 * are read.
 */
#include "exchange/settings/update_history.h"

#include <QFileInfo>
#include <stdexcept>

#include "core/file_utils.h"
#include "core/messages.h"
#include "exchange/settings/build_updates.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Update, TV_Vardok, 907,
                       {1, "MajorVersion", "TV_PropertyByte"},
                       {2, "BuildUpdates", "TVClass_BuildUpdates"})
VARDOK_IMPLEMENT_CLASS(TVClass_Updates, TV_Vardok, 908,
                       {0, "Update", "TVClass_Update"})

namespace {

// The history file, found without regard to case.
bool FileExists(const QString& AFileName) {
  // A directory of that name does not count, since isFile accepts only files.
  return !AFileName.isEmpty() && QFileInfo(FindFileIgnoreCase(AFileName)).isFile();
}

}  // namespace

// ---- TVClass_Update ------------------------------------------------------------------------

void TVClass_Update::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_BuildUpdates>(2);
}

TVardokVariant TVClass_Update::GetSortValue() const {
  // Sorting goes by number and not by the text shown to the user, so version 10 comes after 9.
  return TVardokVariant(static_cast<qint32>(MajorVersion()));
}

QString TVClass_Update::GetUserClassName() const { return QString::number(MajorVersion()); }

void TVClass_Update::TreeViewUI_CreateChildNodes() {
  if (TVClass_BuildUpdates* updates = BuildUpdates()) TreeViewUI_AddChildClass(updates);
}

TVClass_BuildUpdates* TVClass_Update::BuildUpdates() const {
  return GetObjectAs<TVClass_BuildUpdates>(2);
}

TVClass_BuildUpdate* TVClass_Update::GetLastBuildUpdate() const {
  TVClass_BuildUpdates* updates = BuildUpdates();
  // The skip count 0 asks for the latest match itself and passes over none.
  return updates ? updates->GetLastUpdateByUpdateFile(QStringLiteral("vardok.exe"), 0) : nullptr;
}

// ---- TVClass_Updates -----------------------------------------------------------------------

void TVClass_Updates::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Update::StaticClass());
}

QString TVClass_Updates::GetUserClassName() const { return GetMsgText(5653); }

void TVClass_Updates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Update::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.MinItemCount = 0;
}

TSTMIdf TVClass_Updates::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_UPDATES;
}

void TVClass_Updates::LoadVardokClassFromStream(TVardokStream& S) {
  // Refuses foreign and newer streams; the answer is major + 256 x minor.
  const quint16 version = S.CheckStream(STMIdf_UPDATES);
  // The low byte is the major number: an answer of 513 is 1 + 256 x 2, so major 1, minor 2, and
  // takes the older text form below. The minor number has no influence on the choice.
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // Texts as a 16-bit length and 8-bit characters; the current form comes back
  // when the scope ends, also when the load fails.
  TStreamStringFormatScope legacyTexts(0);
  inherited::LoadVardokClassFromStream(S);
}

TVClass_Update* TVClass_Updates::Update(qint32 Index) const {
  // An item of another class comes back as null, so callers test the result before using it.
  return dynamic_cast<TVClass_Update*>(CollectionItemClass(Index));
}

TVClass_Update* TVClass_Updates::FindMajorVersion(quint8 AMajorVersion) const {
  if (AMajorVersion == 0) return Count() > 0 ? Update(0) : nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Update* item = Update(i);
    if (item && item->MajorVersion() == AMajorVersion) return item;
  }
  return nullptr;
}

TVClass_BuildUpdate* TVClass_Updates::GetLastUpdateFromFileByUpdateFile(
    const QString& AHistoryFile, const QString& AUpdateFile, quint8 AMajorVersion,
    qint32 ASkipCount) {
  // The check comes before the load, so a missing file leaves the content already in memory
  // untouched.
  if (!FileExists(AHistoryFile)) return nullptr;
  LoadVardokClassFromFile(FindFileIgnoreCase(AHistoryFile), true);
  if (Count() == 0) return nullptr;
  TVClass_Update* item = FindMajorVersion(AMajorVersion);
  if (!item || !item->BuildUpdates()) return nullptr;
  // The answer points into this object's own items, so it must not be used after another load has
  // replaced them.
  return item->BuildUpdates()->GetLastUpdateByUpdateFile(AUpdateFile, ASkipCount);
}

TVClass_BuildUpdate* TVClass_Updates::GetLastBuildUpdate(qint32 AMajorVersion) const {
  // A version above 255 names no item.
  if (Count() == 0 || AMajorVersion > 255) return nullptr;
  // Anything below 1 becomes 0, which FindMajorVersion takes as the first item. The limit above is
  // needed because the cast would turn 256 into 0 and so answer the first item as well.
  TVClass_Update* item = FindMajorVersion(AMajorVersion < 1 ? 0 : static_cast<quint8>(AMajorVersion));
  return item ? item->GetLastBuildUpdate() : nullptr;
}

void TVClass_Updates::AddBuildUpdate(TVClass_BuildUpdate* ABuildUpdate) {
  if (!ABuildUpdate) return;
  // Only the part before the first dot counts: "12.4.1" has its dot at index 2 and gives "12",
  // hence major 12. A version without a dot, such as "7", is taken whole.
  const QString version = ABuildUpdate->Version();
  const qsizetype dot = version.indexOf(QLatin1Char('.'));
  const QString majorText = dot < 0 ? version : version.left(dot);
  bool ok = false;
  const qint32 major = majorText.trimmed().toInt(&ok, 10);
  // The history is kept per major version in a byte: a larger number would be
  // recorded under another version.
  if (!ok || major < 0 || major > 255)
    throw std::runtime_error(("'" + majorText + "' is not a valid integer value").toStdString());

  // The range was checked before anything is changed, so the cast keeps the number and a rejected
  // version leaves the history as it was.
  TVClass_Update* item = FindMajorVersion(static_cast<quint8>(major));
  if (!item) {
    item = AddClassToCollection<TVClass_Update>();
    item->SetMajorVersion(static_cast<quint8>(major));
  }
  TVClass_BuildUpdate* last = item->GetLastBuildUpdate();
  // With no last update to compare, as in a newly created item, the update is recorded in any
  // case. The collection gets a copy, so the caller keeps its own object.
  if (!last || !last->IsEqual(ABuildUpdate))
    item->BuildUpdates()->AddClassCopyToCollection(ABuildUpdate);
}
