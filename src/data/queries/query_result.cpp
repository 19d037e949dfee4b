/*
 * Keeps the objects that a query run found, the project parameters belonging to them, and the
 * loaded result tables of single frame objects. Much of the logic rests on the fixed layout of the
 * object id: projects, locations and types are recognised by cutting characters out of it, so ids
 * must be built with exact widths. The object list and the project list are maintained separately;
 * after objects are removed, DeleteUnUsedProjects brings the projects back in line. A sequence of
 * runs marks objects through KeepSequence, and RemoveUnkeepedSequenceObjects then drops the
 * unmarked ones and resets the marks.
 */
#include "data/queries/query_result.h"

#include "core/identifiers.h"
#include "core/number_text.h"
#include "data/databases/project_params.h"
#include "data/queries/query_sql_text.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VQResultObject, TV_Vardok, 322,
                       {1, "ObjectType", "TV_PropertyByte"},
                       {2, "ObjectIdent", "TV_PropertyString"},
                       {3, "VisName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQResultObjects, TV_Vardok, 323,
                       {0, "VQResultObject", "TVClass_VQResultObject"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQResult, TV_Vardok, 324,
                       {1, "Objects", "TVClass_VQResultObjects"},
                       {2, "Projects", "TVClass_ProjectList"})

// ---- TVClass_VQResultObject ---------------------------------------------------------------------

void TVClass_VQResultObject::InitProperties() {
  inherited::InitProperties();
  // The default type is set only when InitProperty reports true; otherwise the value present is
  // left alone.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, tmofot_location);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_VQResultObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ExtendedInfo.clear();
  KeepSequence = false;
}

// KeepSequence is not copied, because it is a temporary mark for the list the object stands in.
// FoundBy is copied as a bare pointer without ownership, so the copy refers to the same single
// query as its source.
void TVClass_VQResultObject::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_VQResultObject*>(Source)) {
    ExtendedInfo = s->ExtendedInfo;
    FoundBy = s->FoundBy;
  }
}

// Sorting goes by the visible name, not by the id.
TVardokVariant TVClass_VQResultObject::GetSortValue() const { return TVardokVariant(VisName()); }

qint32 TVClass_VQResultObject::LocationID() const { return ParseIntOrRaise(ObjectIdent().mid(6, 4)); }

QString TVClass_VQResultObject::INVTYPE() const { return GetInvTypeFromId(ObjectIdent()); }

// ---- TVClass_VQResultObjects --------------------------------------------------------------------

void TVClass_VQResultObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQResultObject::StaticClass());
}

void TVClass_VQResultObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VQResultObject::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_hidebuttons};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
}

TVClass_VQResultObject* TVClass_VQResultObjects::Object(qint32 Index) const {
  return dynamic_cast<TVClass_VQResultObject*>(CollectionItemClass(Index));
}

TVClass_VQResultObject* TVClass_VQResultObjects::FindObject(TVQResultObjectType AObjectType,
                                                            const QString& AObjectID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && o->ObjectType() == AObjectType && o->ObjectIdent() == AObjectID)
      return o;
  return nullptr;
}

TVClass_VQResultObject* TVClass_VQResultObjects::FindLocationObject(const QString& APrjID, qint32 ALocID) const {
  const QString key = APrjID + StrFormatIntZeroPad(ALocID, 4);
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && o->ObjectType() == tmofot_location && o->SVObjectID() == key)
      return o;
  return nullptr;
}

TVClass_VQResultObject* TVClass_VQResultObjects::AddLocationObject(const QString& APrjID, qint32 ALocID,
                                                                   const QString& AVisName) {
  return AddLocationObject(APrjID + StrFormatIntZeroPad(ALocID, 4) + QStringLiteral("???000"), AVisName);
}

TVClass_VQResultObject* TVClass_VQResultObjects::AddLocationObject(const QString& AIdent, const QString& AVisName) {
  auto* o = AddClassToCollection<TVClass_VQResultObject>();
  o->SetObjectType(tmofot_location);
  o->SetObjectIdent(AIdent);
  o->SetVisName(AVisName);
  return o;
}

TVClass_VQResultObject* TVClass_VQResultObjects::AddMesPointObject(const QString& AINVID, const QString& AVisName) {
  auto* o = AddClassToCollection<TVClass_VQResultObject>();
  o->SetObjectType(tmofot_mespoint);
  o->SetObjectIdent(AINVID);
  o->SetVisName(AVisName);
  return o;
}

bool TVClass_VQResultObjects::UseThisProject(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && o->PRJID() == APrjID) return true;
  return false;
}

// Looks for a measurement point instead of counting locations, so an empty list returns true here
// and in OnlyMesPoints as well. Callers that need at least one object must also check Count().
bool TVClass_VQResultObjects::OnlyLocations() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && o->ObjectType() == tmofot_mespoint) return false;
  return true;
}

bool TVClass_VQResultObjects::OnlyMesPoints() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && o->ObjectType() == tmofot_location) return false;
  return true;
}

void TVClass_VQResultObjects::GetObjectIDs(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i)) AList.append(o->ObjectIdent());
}

// Both lists are appended to, not cleared. Each accepted object adds one entry to either list, so
// they stay parallel if they were of equal length before the call. An empty AType accepts every
// type, and ANames may be null.
void TVClass_VQResultObjects::GetObjectIDs(QStringList& AList, QStringList* ANames, const QString& AType) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQResultObject* o = Object(i);
    if (!o) continue;
    if (!AType.isEmpty() && o->INVTYPE().compare(AType, Qt::CaseInsensitive) != 0) continue;
    AList.append(o->ObjectIdent());
    if (ANames) ANames->append(o->ObjectIdent() + u'\t' + o->VisName());
  }
}

void TVClass_VQResultObjects::GetObjectIDsDictionary(QStringList& ANames) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i)) ANames.append(o->ObjectIdent() + u'\t' + o->VisName());
}

// Types already in AList are not added again, so one list can gather the types of several results;
// new ones follow in order of first appearance.
void TVClass_VQResultObjects::GetObjectINVTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i); o && !AList.contains(o->INVTYPE())) AList.append(o->INVTYPE());
}

// The objects to keep must have been marked before this call; with no marks set, the list ends up
// empty. The loop runs backwards because removing an item moves the later ones down, and a forward
// loop would skip the next one. Clearing the marks afterwards makes the following round start with
// none set.
void TVClass_VQResultObjects::RemoveUnkeepedSequenceObjects() {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (TVClass_VQResultObject* o = Object(i); o && !o->KeepSequence) AtFree(i);
  ResetKeepSequence();
}

void TVClass_VQResultObjects::ResetKeepSequence() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQResultObject* o = Object(i)) o->KeepSequence = false;
}

// ---- TVClass_VQResult ---------------------------------------------------------------------------

void TVClass_VQResult::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQResultObjects>(1);
  InitVardokClass<TVClass_ProjectList>(2);
}

TVClass_ProjectList* TVClass_VQResult::Projects() const { return GetObjectAs<TVClass_ProjectList>(2); }

// AProjectParams must not be null. The stored copy is independent of the caller's object. The
// returned index holds only until the project list changes, for example through
// DeleteUnUsedProjects or Clear.
qint32 TVClass_VQResult::CheckAddProject(const TVClass_ProjectParams* AProjectParams) {
  TVClass_ProjectList* list = Projects();
  if (TVClass_ProjectParams* found = list->FindProjectParams(AProjectParams->PrjID()))
    return list->IndexOf(found);
  list->AddClassCopyToCollection(AProjectParams);
  return list->Count() - 1;
}

void TVClass_VQResult::Clear() {
  Objects()->FreeAll();
  Projects()->FreeAll();
}

// Call this after objects have been removed: a project stays only while the first six characters
// of some object's id equal its PrjID. With no objects left, all projects go. Each project scans
// the object list until a match, so the cost grows with both lists.
void TVClass_VQResult::DeleteUnUsedProjects() {
  TVClass_ProjectList* list = Projects();
  for (qint32 i = list->Count() - 1; i >= 0; --i)
    if (TVClass_ProjectParams* p = list->Project(i); p && !Objects()->UseThisProject(p->PrjID())) list->AtFree(i);
}

// ---- Loaded frame results -----------------------------------------------------------------------

TLoadedSingleQueryResult::TLoadedSingleQueryResult() : FResultTable(TVClass_Table::CreateRoot()) {}

// Defined here and not in the header because the unique_ptr needs the complete TVClass_Table to
// delete it, and the header only declares that class.
TLoadedSingleQueryResult::~TLoadedSingleQueryResult() = default;

// Both type and id must match exactly, and the first hit is returned. The result still belongs to
// this collection.
TLoadedSingleQueryResult* TLoadedSingleQueryResults::FindResult(TVQResultObjectType AObjectType,
                                                                const QString& AINVID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TLoadedSingleQueryResult* r = At(i); r->ResultObjectType == AObjectType && r->ResultINVID == AINVID) return r;
  return nullptr;
}

// Drops the results not assigned to a frame object id, going backwards so that removals do not
// disturb the indexes still to be visited.
void TLoadedSingleQueryResults::ClearEmptyINVIDResults() {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (At(i)->ResultINVID.isEmpty()) AtFree(i);
}
