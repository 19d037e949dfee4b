/*
 * Caches a few fields of registry rows in two hash levels, by project GUID and then by project id
 * plus object number. Adding creates the project entry on demand and deleting the last object
 * removes it again. The finders return plain pointers to items that the cache owns, so a pointer
 * must not be kept beyond the deletion of its item, its project or the runtime data.
 */
#include "data/databases/object_registry.h"

#include "core/vardok_error.h"

// No persistent class id and no numbered properties: nothing of the cache is stored.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectRegistry, TV_Vardok, 0)

QString ObjectRegistryKey(const QString& AProjectID, qint32 AObjectID) {
  return AProjectID + QString::number(AObjectID);
}

void TVClass_ObjectRegistry::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  Searcher.clear();
}

void TVClass_ObjectRegistry::FreeRuntimeData() {
  Searcher.clear();
  inherited::FreeRuntimeData();
}

TObjectLOCRegistryItem* TVClass_ObjectRegistry::FindObjectLOCRegistryItem(
    const QString& AProjectGUID, const QString& AProjectID, qint32 AObjectID) const {
  const auto p = Searcher.constFind(AProjectGUID);
  if (p == Searcher.constEnd()) return nullptr;
  const auto o = (*p)->FProjectObjects.constFind(ObjectRegistryKey(AProjectID, AObjectID));
  return o == (*p)->FProjectObjects.constEnd() ? nullptr : o->get();
}

TObjectLOCRegistryItem* TVClass_ObjectRegistry::FindObjectLOCRegistryItem(
    const QString& AProjectGUID, const QString& AINVID) const {
  bool ok = false;
  // "0007" becomes 7, which matches the key built from LOCID when the row was added.
  const qint32 number = AINVID.mid(6, 4).toInt(&ok);
  if (!ok) return nullptr;
  return FindObjectLOCRegistryItem(AProjectGUID, AINVID.left(6), number);
}

TObjectLOCRegistryItem* TVClass_ObjectRegistry::AddObjectLOCRegistryItem(
    TObjectLOCRegistry ALOCRegistry) {
  // Creates the project entry when it is missing. The duplicate error below can only arise in an
  // entry that already had objects, so a throw leaves no empty project behind.
  std::shared_ptr<TObjectLOCRegistryProject>& project = Searcher[ALOCRegistry.ProjectGUID];
  if (!project) {
    project = std::make_shared<TObjectLOCRegistryProject>();
    project->ProjectGUID = ALOCRegistry.ProjectGUID;
  }
  const QString key = ObjectRegistryKey(ALOCRegistry.PRJ_ID, ALOCRegistry.LOCID);
  if (project->FProjectObjects.contains(key))
    throw EVardokError::CreateStr(QStringLiteral("Duplicates not allowed: ") + key);
  // Coordinates, names and EPSG are not taken over. A row that has changed must be deleted before
  // it is added again, since adding does not overwrite.
  auto item = std::make_shared<TObjectLOCRegistryItem>();
  item->ObjectID = ALOCRegistry.LOCID;
  item->INVID = ALOCRegistry.INVID;
  item->ObjectType = ALOCRegistry.LOCTYPE;
  item->CreaDate = ALOCRegistry.CREADATE;
  item->ObjectOpt = ALOCRegistry.OPT_PARAM;
  project->FProjectObjects.insert(key, item);
  // The hash shares ownership, so the item outlives the local pointer.
  return item.get();
}

void TVClass_ObjectRegistry::DeleteLOCRegistryItem(const QString& AProjectGUID,
                                                   const QString& AProjectID, qint32 AObjectID) {
  const auto p = Searcher.find(AProjectGUID);
  if (p == Searcher.end()) return;
  (*p)->FProjectObjects.remove(ObjectRegistryKey(AProjectID, AObjectID));
  // Without this, HasProject would stay true after the last object is gone.
  if ((*p)->FProjectObjects.isEmpty()) Searcher.erase(p);
}

bool TVClass_ObjectRegistry::HasProject(const QString& AProjectGUID) const {
  return Searcher.contains(AProjectGUID);
}

void TVClass_ObjectRegistry::DeleteProject(const QString& AProjectGUID) {
  Searcher.remove(AProjectGUID);
}
