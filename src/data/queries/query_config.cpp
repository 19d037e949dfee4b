/*
 * Sets up the stored slots of the query configuration, the layout lists and the application
 * object, and holds the small decisions built on them. The tables at the top tie slot numbers to
 * names and classes; InitProperties and the getters rely on the same numbers. A layout keeps a raw
 * path and a name, and FavLayoutFileName expands the path before Layout, GetCOMParameter or the
 * JSON export use it. The list methods walk their items by index and skip an entry that is not a
 * layout.
 */
#include "data/queries/query_config.h"

#include <QFileInfo>
#include <nlohmann/json.hpp>

#include "core/file_utils.h"
#include "data/databases/databases.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/string_list.h"

// The number in an entry is the slot index used further down: slot 2 here is the one
// InitProperties fills with a TVClass_VQConfigSysExecute and ConfigSysExecute() reads. Changing a
// number in one place alone makes the table and the getters disagree.
VARDOK_IMPLEMENT_CLASS(TVClass_VQConfig, TV_Vardok, 423,
                       {1, "QueryConditions", "TVClass_StringList"},
                       {2, "ConfigSysExecute", "TVClass_VQConfigSysExecute"},
                       {3, "ConfigVOM", "TVClass_VQConfigVOM"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQConfigSysExecute, TV_Vardok, 430,
                       {1, "ParentNodeType", "TV_PropertyByte"},
                       {2, "NodeConditions", "TVClass_StringList"},
                       {3, "OnlyIfResultsExists", "TV_PropertyByte"},
                       {4, "OrderID", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQConfigVOM, TV_Vardok, 571,
                       {1, "AllowOpenChildNodes", "TV_PropertyByte"},
                       {2, "DetailsForChildsNodes", "TV_PropertyByte"},
                       {3, "MethodListQuery", "TVClass_IDList"},
                       {4, "MethodListResultObjects", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_FavouredLayout, TV_Vardok, 630,
                       {1, "FavLayoutFile", "TV_PropertyString"},
                       {2, "FavLayoutName", "TV_PropertyString"},
                       {3, "IsStartLayout", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_FavouredLayouts, TV_Vardok, 631, {0, "FavouredLayout", "TVClass_FavouredLayout"})
VARDOK_IMPLEMENT_CLASS(TVClass_FavouredQueryLayouts, TV_Vardok, 632,
                       {1, "QueryLayouts", "TVClass_FavouredLayouts"},
                       {2, "ResultLayouts", "TVClass_FavouredLayouts"})
VARDOK_IMPLEMENT_CLASS(TVClass_SystemConfiguration, TV_Vardok, 1064)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokApplication, TV_Vardok, 1065,
                       {1, "Databases", "TVClass_Databases"},
                       {2, "SystemConfiguration", "TVClass_SystemConfiguration"})

// ---- Configuration ------------------------------------------------------------------------------

void TVClass_VQConfigSysExecute::InitProperties() {
  inherited::InitProperties();
  // The default is written only when InitProperty returns true. Written on every call, it would
  // replace a node type that is already set.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, gqqn_Database);
  InitVardokClass<TVClass_StringList>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyInt32>(4);
}

TVClass_StringList* TVClass_VQConfigSysExecute::NodeConditions() const { return GetObjectAs<TVClass_StringList>(2); }

void TVClass_VQConfigVOM::InitProperties() {
  inherited::InitProperties();
  // Both flags start as true, again only when InitProperty reports true, so a stored false
  // survives another call.
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, true);
  InitVardokClass<TVClass_IDList>(3);
  InitVardokClass<TVClass_IDList>(4);
}

TVClass_IDList* TVClass_VQConfigVOM::MethodListQuery() const { return GetObjectAs<TVClass_IDList>(3); }
TVClass_IDList* TVClass_VQConfigVOM::MethodListResultObjects() const { return GetObjectAs<TVClass_IDList>(4); }

// An empty list means no restriction, so nothing is hidden. With the ids 12 and 15 in the list, 12
// gives false and 20 gives true. The list object in slot 3 must exist, which InitProperties sees
// to.
bool TVClass_VQConfigVOM::IsHiddenQueryMethod(qint32 AMethodID) const {
  return MethodListQuery()->Count() > 0 && !MethodListQuery()->HasID(AMethodID);
}

// Follows the same rule on the list in slot 4, so one method can be hidden for result objects and
// still show for the query.
bool TVClass_VQConfigVOM::IsHiddenResultObjectsMethod(qint32 AMethodID) const {
  return MethodListResultObjects()->Count() > 0 && !MethodListResultObjects()->HasID(AMethodID);
}

void TVClass_VQConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_StringList>(1);
  InitVardokClass<TVClass_VQConfigSysExecute>(2);
  InitVardokClass<TVClass_VQConfigVOM>(3);
}

TVClass_StringList* TVClass_VQConfig::QueryConditions() const { return GetObjectAs<TVClass_StringList>(1); }

// ---- Favoured layouts ---------------------------------------------------------------------------

void TVClass_FavouredLayout::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
}

QString TVClass_FavouredLayout::FavLayoutFileName() const {
  // Only a path that keeps below the program-data folder is expanded; the expansion
  // refuses "$%VARDOKROOT$\..\" with its own error.
  return ExpandRootMacro(FavLayoutFile());
}

QString TVClass_FavouredLayout::Layout() const {
  QString f = FavLayoutFileName();
  // QFileInfo treats a backslash as a folder separator only on Windows, so it is turned into a
  // slash first. The base name runs up to the last dot: "C:\a\map.v2.lay" gives "map.v2".
  f.replace(u'\\', u'/');
  return QFileInfo(f).completeBaseName();
}

// Builds "name|file" with the expanded path, or the path alone when there is no name. HasLayout
// compares against exactly this text, so a change of format here also changes what callers must
// pass there.
QString TVClass_FavouredLayout::GetCOMParameter() const {
  return FavLayoutName().isEmpty() ? FavLayoutFileName() : FavLayoutName() + u'|' + FavLayoutFileName();
}

// Without a file a fixed message text stands in. Otherwise the base name is shown, followed by the
// layout name if there is one, as in "map / Plan".
QString TVClass_FavouredLayout::GetUserClassName() const {
  if (FavLayoutFile().isEmpty()) return GetMsgText(3469);
  return FavLayoutName().isEmpty() ? Layout() : Layout() + QStringLiteral(" / ") + FavLayoutName();
}

qint32 TVClass_FavouredLayout::GetImageIndex() const {
  // The test runs on the displayed text, so "REPORT:" counts in the file's base name as well as in
  // the layout name. It is case-sensitive.
  return GetUserClassName().contains(QStringLiteral("REPORT:")) ? 266 : 145;
}

void TVClass_FavouredLayout::AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) {
  AJSONObject["Layout"] = Layout().toStdString();
  AJSONObject["IsStartLayout"] = IsStartLayout();
}

void TVClass_FavouredLayouts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_FavouredLayout::StaticClass());
}

void TVClass_FavouredLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // The inherited call comes first so that the settings below have the last word.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_FavouredLayout::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 3256;
}

QString TVClass_FavouredLayouts::GetUserClassName() const {
  // The list finds out its role by asking whether it is the object in slot 1 of its parent. In
  // TVClass_FavouredQueryLayouts that is the query list, while slot 2 holds the result list. A
  // list without a parent counts as not first.
  const bool first = ParentVardok && ParentVardok->GetObject(1) == this;
  if (HasAsDirectParent(vq_ids::VORE_LayerQuery)) return GetMsgText(first ? 3115 : 11024);
  if (dynamic_cast<TVClass_FavouredQueryLayouts*>(ParentVardok)) return GetMsgText(first ? 1062 : 1091);
  return GetMsgText(1058);
}

TVClass_FavouredLayout* TVClass_FavouredLayouts::Layout(qint32 Index) const {
  return dynamic_cast<TVClass_FavouredLayout*>(CollectionItemClass(Index));
}

// Appends without looking for an equal entry; a caller that wants no duplicates asks HasLayout
// beforehand. The start flag is left alone.
TVClass_FavouredLayout* TVClass_FavouredLayouts::AddLayout(const QString& AFile, const QString& AName) {
  auto* l = AddClassToCollection<TVClass_FavouredLayout>();
  l->SetFavLayoutFile(AFile);
  l->SetFavLayoutName(AName);
  return l;
}

// Upper case makes two lists that differ only in letter case give the same text. It uses the
// stored path with its macro, not the expanded one, and the order of the layouts counts.
QString TVClass_FavouredLayouts::GetFullIdent() const {
  QString s;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FavouredLayout* l = Layout(i)) s += l->FavLayoutFile().toUpper() + l->FavLayoutName().toUpper();
  return s;
}

// The first layout flagged as start wins, even if several are. With no flag set the first entry is
// taken, and an empty list gives null.
TVClass_FavouredLayout* TVClass_FavouredLayouts::FindStartLayout() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FavouredLayout* l = Layout(i); l && l->IsStartLayout()) return l;
  return Count() > 0 ? Layout(0) : nullptr;
}

// AText must have the form GetCOMParameter builds, including the expanded path; a bare layout name
// does not match a layout that has a file. Letter case is ignored, and no match gives null.
TVClass_FavouredLayout* TVClass_FavouredLayouts::HasLayout(const QString& AText) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FavouredLayout* l = Layout(i); l && l->GetCOMParameter().compare(AText, Qt::CaseInsensitive) == 0)
      return l;
  return nullptr;
}

void TVClass_FavouredQueryLayouts::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_FavouredLayouts>(1, 1);
  InitVardokClass<TVClass_FavouredLayouts>(2, 2);
}

void TVClass_FavouredQueryLayouts::InitHelp() {
  SetHelpClassID(11479);
  // A damaged stream can leave either list out.
  if (TVClass_FavouredLayouts* q = QueryLayouts()) q->SetHelpClassID(11479);
  if (TVClass_FavouredLayouts* r = ResultLayouts()) r->SetHelpClassID(11479);
}

// ---- Application object -------------------------------------------------------------------------

void TVClass_VardokApplication::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Databases>(1);
  InitVardokClass<TVClass_SystemConfiguration>(2);
}

TVClass_Databases* TVClass_VardokApplication::GetDatabases() const { return GetObjectAs<TVClass_Databases>(1); }
