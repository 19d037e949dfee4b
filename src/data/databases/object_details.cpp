/*
 * Answers whether an INVID or an object has details from nested hashes: project GUID, then project
 * id plus object number, then the set of sub ids. An INVID is cut at fixed positions, so
 * AB12CD0007XYZ000 gives project AB12CD, number 7 and sub id XYZ000. Adding and deleting INVIDs
 * keeps the levels in step, and an object entry goes when its last sub id does, so finding one
 * means that it has details. Every path first turns the project id into its GUID, which is
 * remembered after the first request to the database.
 */
#include "data/databases/object_details.h"

#include "data/databases/object_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectDetails, TV_Vardok, 876)

namespace {

// Characters 7-10 of an INVID as the object number.
bool INVIDObjectNumber(const QString& AINVID, qint32& ANumber) {
  bool ok = false;
  // Leading zeros vanish here: "0007" becomes 7, the same number callers pass to FindObject, so
  // both routes build the same key.
  ANumber = AINVID.mid(6, 4).toInt(&ok);
  return ok;
}

}  // namespace

void TVClass_ObjectDetails::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FInitialized = false;
  FSearcher.clear();
  FPrjList.clear();
}

void TVClass_ObjectDetails::FreeRuntimeData() {
  FPrjList.clear();
  FSearcher.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_ObjectDetails::GetProjectGUID(const QString& AProjectID) {
  const auto it = FPrjList.constFind(AProjectID);
  if (it != FPrjList.constEnd()) return *it;
  IVardokDatabase* db = nullptr;
  // Leaves before the insert below, so a missing database is not remembered and a later call can
  // still succeed. An empty GUID from the database is remembered and not asked for again until the
  // runtime data is created anew.
  if (!ParentSupports(db)) return QString();
  const QString guid = db->PROJECT_FindProjectGUID(AProjectID);
  FPrjList.insert(AProjectID, guid);
  return guid;
}

void TVClass_ObjectDetails::AddINVID(const QString& AINVID) {
  if (AINVID.size() != 16) return;
  const QString guid = GetProjectGUID(AINVID.left(6));
  if (guid.isEmpty()) return;
  // The reference points into the hash, so the new project is stored by assigning to it. Do not
  // insert into FSearcher while it is in use, as a rehash would invalidate it.
  std::shared_ptr<TObjectDetailsProject>& project = FSearcher[guid];
  if (!project) {
    project = std::make_shared<TObjectDetailsProject>();
    project->ProjectGUID = guid;
  }
  qint32 number = 0;
  if (!INVIDObjectNumber(AINVID, number)) return;
  std::shared_ptr<TObjectDetailsObject>& object =
      project->FProjectObjects[ObjectRegistryKey(AINVID.left(6), number)];
  if (!object) {
    object = std::make_shared<TObjectDetailsObject>();
    object->ObjectID = number;
  }
  // The last three characters 000 mark the object's own INVID; other sub ids leave the flag as it
  // is.
  if (AINVID.mid(13, 3) == QLatin1String("000")) object->IsObject = true;
  // A set keeps one copy, so an INVID added twice is gone after one DeleteINVID.
  object->FObjectMesPoints.insert(AINVID.mid(10, 6));
}

void TVClass_ObjectDetails::CheckAddINVID(const QString& AINVID) {
  if (!HasINVID(AINVID)) AddINVID(AINVID);
}

void TVClass_ObjectDetails::DeleteINVID(const QString& AINVID) {
  if (AINVID.size() != 16) return;
  const QString guid = GetProjectGUID(AINVID.left(6));
  const auto p = FSearcher.find(guid);
  if (guid.isEmpty() || p == FSearcher.end()) return;
  qint32 number = 0;
  if (!INVIDObjectNumber(AINVID, number)) return;
  const auto o = (*p)->FProjectObjects.find(ObjectRegistryKey(AINVID.left(6), number));
  if (o == (*p)->FProjectObjects.end()) return;
  TObjectDetailsObject& object = **o;
  // An INVID that was not recorded must change nothing, so this leaves before the flag and the
  // entries are touched.
  if (!object.FObjectMesPoints.remove(AINVID.mid(10, 6))) return;
  if (AINVID.mid(13, 3) == QLatin1String("000")) object.IsObject = false;
  // Erasing may destroy the object behind the reference above, so it must not be used from here
  // on. The project is tested afterwards because this step may have emptied it.
  if (object.FObjectMesPoints.isEmpty()) (*p)->FProjectObjects.erase(o);
  if ((*p)->FProjectObjects.isEmpty()) FSearcher.erase(p);
}

void TVClass_ObjectDetails::Initialize(const QStringList& AINVIDList) {
  // Adds to what is already held and does not clear it first. The flag is set even for an empty
  // list, which tells "loaded, nothing there" from "not loaded yet".
  for (const QString& invid : AINVIDList) AddINVID(invid);
  FInitialized = true;
}

void TVClass_ObjectDetails::DeleteObject(const QString& AProjectID, qint32 AObjectID) {
  const auto p = FSearcher.find(GetProjectGUID(AProjectID));
  if (p == FSearcher.end()) return;
  (*p)->FProjectObjects.remove(ObjectRegistryKey(AProjectID, AObjectID));
  if ((*p)->FProjectObjects.isEmpty()) FSearcher.erase(p);
}

void TVClass_ObjectDetails::DeleteProject(const QString& AProjectID) {
  // Drops the whole GUID entry, including objects entered under another project id with the same
  // GUID.
  FSearcher.remove(GetProjectGUID(AProjectID));
}

TObjectDetailsObject* TVClass_ObjectDetails::FindObject(const QString& AProjectID,
                                                        qint32 AObjectID) {
  const QString guid = GetProjectGUID(AProjectID);
  if (guid.isEmpty()) return nullptr;
  // Looks up with constFind because operator[] would create an empty entry for each question
  // asked. The pointer returned belongs to the cache and is valid only while the entry exists.
  const auto p = FSearcher.constFind(guid);
  if (p == FSearcher.constEnd()) return nullptr;
  const auto o = (*p)->FProjectObjects.constFind(ObjectRegistryKey(AProjectID, AObjectID));
  return o == (*p)->FProjectObjects.constEnd() ? nullptr : o->get();
}

bool TVClass_ObjectDetails::HasINVID(const QString& AINVID) {
  if (AINVID.size() != 16) return false;
  qint32 number = 0;
  if (!INVIDObjectNumber(AINVID, number)) return false;
  const TObjectDetailsObject* o = FindObject(AINVID.left(6), number);
  return o && o->FObjectMesPoints.contains(AINVID.mid(10, 6));
}

bool TVClass_ObjectDetails::HasObject(const QString& AProjectID, qint32 AObjectID) {
  return FindObject(AProjectID, AObjectID) != nullptr;
}

bool TVClass_ObjectDetails::HasObjectINVID(const QString& AProjectID, qint32 AObjectID) {
  const TObjectDetailsObject* o = FindObject(AProjectID, AObjectID);
  // HasObject is also true when only measuring points have details; this needs the object's own
  // INVID.
  return o && o->IsObject;
}
