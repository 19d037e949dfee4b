/*
 * Keeps project parameters in numbered properties, and a list of such entries searched by id or
 * GUID. The numbers in the class declaration, in InitProperties and in the accessors mean the same
 * slots and must agree. A project has a main id and a list of ids; SetPrjID updates both, and
 * HasPrjID accepts a match in either. The list's lookup by id rests on HasPrjID, and adding and
 * removing entries rest on that lookup.
 */
#include "data/databases/project_params.h"

#include "core/text_primitives.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ProjectParams, TV_Vardok, 139, {1, "PrjID", "TV_PropertyString"},
                       {2, "PrjName", "TV_PropertyString"}, {3, "PrjAlias", "TV_PropertyString"},
                       {4, "PrjOptions", "TV_PropertyWord32"}, {5, "PrjAuthor", "TV_PropertyString"},
                       {6, "PrjCreateDate", "TV_PropertyDateTime"},
                       {7, "PrjDatabaseName", "TV_PropertyString"},
                       {8, "EnhancedProjectParams", "TVClass_StringList"},
                       {9, "PrjGUID", "TV_PropertyString"}, {10, "PrjIDs", "TVClass_StringList"})

VARDOK_IMPLEMENT_CLASS(TVClass_ProjectList, TV_Vardok, 215,
                       {0, "ProjectParams", "TVClass_ProjectParams"})

// ---- TVClass_ProjectParams ---------------------------------------------------------------------

void TVClass_ProjectParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyWord32>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyDateTime>(6);
  InitProperty<TV_PropertyString>(7);
  // Slots 8 and 10 hold string list objects rather than simple values, hence the other call.
  InitVardokClass<TVClass_StringList>(8);
  InitProperty<TV_PropertyString>(9);
  InitVardokClass<TVClass_StringList>(10);
}

void TVClass_ProjectParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DatabaseNameChanged = false;
}

TVClass_StringList* TVClass_ProjectParams::GetEnhancedProjectParams() const {
  return GetObjectAs<TVClass_StringList>(8);
}

TVClass_StringList* TVClass_ProjectParams::GetPrjIDs() const {
  return GetObjectAs<TVClass_StringList>(10);
}

void TVClass_ProjectParams::SetPrjID(const QString& Value) {
  const QString old = PrjID();
  // Ids that differ only in letter case count as the same: "ab1" to "AB1" rewrites property 1 and
  // leaves PrjIDs alone, while "ab1" to "cd2" swaps the entry there too.
  if (old.compare(Value, Qt::CaseInsensitive) != 0) {
    TVClass_StringList* ids = GetPrjIDs();
    ids->DeleteString(old, false);
    ids->AddString(Value);
  }
  SetPVString(1, Value);
}

bool TVClass_ProjectParams::HasPrjID(const QString& APrjID) const {
  if (PrjID().compare(APrjID, Qt::CaseInsensitive) == 0) return true;
  return GetPrjIDs()->HasString(APrjID, true);
}

void TVClass_ProjectParams::ClearProperties() {
  // Goes through SetPrjID, so the old main id is taken out of PrjIDs as well.
  SetPrjID(QString());
  SetPrjName(QString());
  SetPrjAlias(QString());
  SetPrjAuthor(QString());
  SetPrjDatabaseName(QString());
  SetPrjOptions(0);
  SetPrjCreateDate(0);
  GetEnhancedProjectParams()->FreeAll();
}

// ---- TVClass_ProjectList -----------------------------------------------------------------------

void TVClass_ProjectList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ProjectParams::StaticClass());
}

void TVClass_ProjectList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Set after the inherited call, so that these values replace what it filled in.
  CollectionOptions.CollectionClass = TVClass_ProjectParams::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_ProjectParams* TVClass_ProjectList::Project(qint32 Index) const {
  // The cast gives null for an item of another class, which is why the loops below test each
  // entry.
  return dynamic_cast<TVClass_ProjectParams*>(CollectionItemClass(Index));
}

TVClass_ProjectParams* TVClass_ProjectList::FindProjectParams(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ProjectParams* p = Project(i);
    if (p && p->HasPrjID(APrjID)) return p;
  }
  return nullptr;
}

TVClass_ProjectParams* TVClass_ProjectList::FindProjectParamsByGUID(
    const QString& AProjectGUID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ProjectParams* p = Project(i);
    // Letter case counts here, unlike in TVardokProjectManager::FindProjectItem.
    if (p && p->PrjGUID() == AProjectGUID) return p;
  }
  return nullptr;
}

QString TVClass_ProjectList::FindProjectGUID(const QString& APrjID) const {
  const TVClass_ProjectParams* p = FindProjectParams(APrjID);
  // An empty result means either an unknown id or an entry without a GUID.
  return p ? p->PrjGUID() : QString();
}

void TVClass_ProjectList::CheckAddProjectParams(const TVClass_ProjectParams* AProjectParams) {
  // The new main id is compared with all ids of the entries present. If one has main id "P2" and
  // also lists "P1", a project "P1" is not added, and the existing entry stays unchanged. GUIDs
  // play no part.
  if (!AProjectParams || FindProjectParams(AProjectParams->PrjID())) return;
  AddClassCopyToCollection(AProjectParams);
}

void TVClass_ProjectList::RemoveProjectParams(const QString& APrjID) {
  // A secondary id also selects the entry. Only the first match goes, and pointers to it must not
  // be used afterwards.
  if (TVClass_ProjectParams* p = FindProjectParams(APrjID)) FreeCollectionItem(p);
}

// Renames the database in every entry but leaves DatabaseNameChanged as it was.
void TVClass_ProjectList::ChangeDatabaseName(const QString& ADatabaseName) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_ProjectParams* p = Project(i)) p->SetPrjDatabaseName(ADatabaseName);
}
