/*
 * Keeps the collection of databases, finds them by name without regard to case and opens them on
 * demand. A web request passes through WebServiceDataBaseNeeded, which may turn to an extra
 * connection in FLoginDatabases, a list held beside the collection. Model code starts from project
 * parameters, may have an unknown name replaced by CheckChooseDatabaseName, and goes on through
 * DataBaseNeed to the project. FindDataBase does not fill the collection, so InitConfigDataBases
 * has to run before a configured name can be found.
 */
#include "data/databases/databases.h"

#include <algorithm>
#include <vector>

#include "framework/config/vardok_config.h"
#include "core/ui_bridge.h"
#include "core/ui_mode.h"
#include "core/vardok_error.h"
#include "data/databases/database_project.h"
#include "data/databases/project_params.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/collection_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Databases, TV_Vardok, 1067, {0, "Database", "TVClass_Database"})

namespace {

std::unique_ptr<TVClass_Databases> GDatabases;
// Guards only the making and freeing of the object. Work on the collection itself is not covered,
// and a pointer from VardokDatabases is dead once FreeVardokDatabases has run.
std::mutex GDatabasesLock;

// lower_bound finds the first entry not below the text, which is the place to insert and also the
// only place an equal entry can be. The order is case-sensitive, and the binary search in
// CheckChooseDatabaseName depends on it.
void InsertSorted(QStringList& AList, const QString& AText) {
  const auto it = std::lower_bound(AList.begin(), AList.end(), AText);
  if (it == AList.end() || *it != AText) AList.insert(it, AText);
}

}  // namespace

TVClass_Databases* VardokDatabases() {
  std::lock_guard lock(GDatabasesLock);
  if (!GDatabases) GDatabases = TVClass_Databases::CreateRoot();
  return GDatabases.get();
}

void FreeVardokDatabases() {
  std::lock_guard lock(GDatabasesLock);
  GDatabases.reset();
}

void TVClass_Databases::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Database::StaticClass());
}

void TVClass_Databases::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FChoosedRenameDatabases.clear();
  FCancelChooseRenameDatabases.clear();
}

void TVClass_Databases::FreeRuntimeData() {
  // LoginDatabase creates these with this object as argument, so they are released while it is
  // still whole.
  FLoginDatabases.clear();
  FChoosedRenameDatabases.clear();
  FCancelChooseRenameDatabases.clear();
  inherited::FreeRuntimeData();
}

void TVClass_Databases::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Database::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_Database* TVClass_Databases::Database(qint32 Index) const {
  // An item of another class gives null, which is why the loops below test the pointer.
  return dynamic_cast<TVClass_Database*>(CollectionItemClass(Index));
}

// ---- Collection ---------------------------------------------------------------------------------

void TVClass_Databases::InitConfigDataBases() {
  // One item of whatever origin is enough to stop the filling, so repeated calls are cheap.
  // Without a configuration the collection stays as it is.
  if (Count() >= 1 || !VardokConfig) return;
  const QStringList names = VardokConfig->SystemDataBases();
  for (const QString& name : names) {
    // The inner block ends the life of the probe before AddDatabase sets up the real item under
    // the same name.
    QString group;
    {
      // The group is read from the database's own settings file.
      TVDOBASDatabase probe(FDC_DataBase, name);
      group = probe.DatabaseSettings()->VOMGroup();
    }
    AddDatabase(FDC_DataBase, name, group, false);
  }
}

void TVClass_Databases::RefreshConfigDataBases() {
  // Projects are closed while their databases still exist. The collection must then be emptied,
  // because InitConfigDataBases does nothing as long as one item is left. Database pointers
  // obtained earlier must not be used afterwards.
  RemoveAllProjects();
  FLoginDatabases.clear();
  FreeAll();
  if (VardokConfig) VardokConfig->RefreshSystemDatabases();
  InitConfigDataBases();
}

qint32 TVClass_Databases::GetInsertIndex(const QString& ADatabaseName) const {
  // In a list of A, C and D, the names B and c both give 1, while E gives -1, which AddDatabase
  // takes as a request to append.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Database* db = Database(i);
        db && db->DatabaseName().compare(ADatabaseName, Qt::CaseInsensitive) >= 0)
      return i;
  return -1;
}

TVClass_Database* TVClass_Databases::FindDataBase(const QString& CompareName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Database* db = Database(i); db && db->DatabaseName().compare(CompareName, Qt::CaseInsensitive) == 0)
      return db;
  return nullptr;
}

void TVClass_Databases::DeleteDataBase(const QString& CompareName) {
  TVClass_Database* db = FindDataBase(CompareName);
  if (!db) return;
  // The item's own spelling is used, not CompareName: login connections were created with exactly
  // that spelling and are compared with case here.
  const QString name = db->DatabaseName();
  std::erase_if(FLoginDatabases, [&](const auto& d) { return d->DatabaseName() == name; });
  FreeCollectionItem(db);
}

QString TVClass_Databases::GetUniqueDatabaseName(const QString& S) const {
  QString result = S;
  // Each round tests the name built in the round before. With "DB" and "DB [1]" present, "DB"
  // leads to "DB [2]"; a name that is still free comes back unchanged.
  for (qint32 n = 1; FindDataBase(result) && n <= MaxDatabaseNameSuffix; ++n)
    result = S + QStringLiteral(" [") + QString::number(n) + u']';
  return result;
}

qint32 TVClass_Databases::AddDatabase(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName,
                                      const QString& AVOMGroup, bool AUserDefined) {
  // The name becomes the name of a settings file and of a registry section.
  VDO_CheckDatabaseName(ADatabaseName);
  const qint32 at = GetInsertIndex(ADatabaseName);
  auto* item = static_cast<TVClass_Database*>(
      at < 0 ? AddClassToCollection(TVClass_Database::StaticClass())
             : InsertClassToCollection(at, TVClass_Database::StaticClass()));
  // The item is already in the collection at this point, so an error while linking or setting it
  // up has to remove it again, or a half-made entry would stay in the list.
  try {
    // A repeated name gets a suffix that no database has yet, so that each name stays
    // one database.
    if (FindDataBase(ADatabaseName)) {
      item->INIT_CreatePhysicalLink(ADatabaseType, GetUniqueDatabaseName(ADatabaseName));
      item->DuplicateName = true;
    } else {
      item->INIT_CreatePhysicalLink(ADatabaseType, ADatabaseName);
    }
    TVClass_DatabaseSettings* settings = item->VDODatabase()->DatabaseSettings();
    settings->SetVOMGroup(AVOMGroup);
    settings->SetUserRegistry(AUserDefined);
    // Applies to configured databases only, and looks for the name as it was asked for, without a
    // suffix.
    if (!AUserDefined && VardokConfig && VardokConfig->DBHiddenList.contains(ADatabaseName, Qt::CaseInsensitive))
      item->FVOMVisible = false;
  } catch (...) {
    FreeCollectionItem(item);
    throw;
  }
  // Looked up afresh, because at is -1 for an appended item.
  return IndexOf(item);
}

void TVClass_Databases::GetDBNames(quint8 ADatabaseTypes, bool AVOMVisibleOnly, QStringList& ANameList,
                                   QList<TVClass_Database*>* ADatabases) {
  ANameList.clear();
  if (ADatabases) ADatabases->clear();
  InitConfigDataBases();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Database* db = Database(i);
    if (!db || !db->VDODatabase()) continue;
    const qint32 kind = db->VDODatabase()->VardokDBType();
    // Mask 5 (binary 101) accepts kinds 0 and 2. Kinds from 8 up are sorted out before the shift,
    // as the mask has eight bits.
    if (kind >= 8 || !((ADatabaseTypes >> kind) & 1u)) continue;
    // A list for the object manager or a client shows no hidden database.
    if (AVOMVisibleOnly && !db->VOMVisible()) continue;
    ANameList.append(db->VDODatabase()->VDODatabaseName());
    // Both lists grow in step, so the same index gives a name and its database.
    if (ADatabases) ADatabases->append(db);
  }
}

void TVClass_Databases::ListViewUI_AddDatabases(TVE_CustomListViewHandler* AListViewHandler,
                                                quint8 ADatabaseTypes) {
  InitConfigDataBases();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Database* db = Database(i);
    if (!db || !db->VDODatabase()) continue;
    const qint32 kind = db->VDODatabase()->VardokDBType();
    // The same mask test as in GetDBNames, but VOMVisible is not asked here.
    if (kind < 8 && ((ADatabaseTypes >> kind) & 1u)) db->ListViewUI_AddListItem(AListViewHandler, -1);
  }
}

void TVClass_Databases::ResetChooseRenameDatabases() {
  // Forgets accepted and refused answers alike, so that the next unknown name is put to the user
  // again.
  FCancelChooseRenameDatabases.clear();
  FChoosedRenameDatabases.clear();
}

// ---- Opening ------------------------------------------------------------------------------------

TVClass_Database* TVClass_Databases::OpenDB(const QString& DBCompareName, const QString& UserName,
                                            const QString& Password, bool SkipLogin) {
  // Neither fills the collection nor takes the open lock, so both are up to the caller.
  TVClass_Database* db = FindDataBase(DBCompareName);
  if (!db) throw EVardokError::CreateResFmt(2465, {DBCompareName});
  if (!db->INIT_OpenPhysicalLink(UserName, Password, SkipLogin))
    throw EVardokError::CreateResFmt(8797, {DBCompareName});
  return db;
}

TVClass_Database* TVClass_Databases::WebServiceDataBaseNeeded(const QString& DBCompareName,
                                                              const QString& UserName,
                                                              const QString& Password, bool) {
  InitConfigDataBases();
  // Held until the open has finished. Otherwise two requests with different logins could both find
  // the database closed and both go on to open the same item.
  std::lock_guard lock(FOpenDBLock);
  TVClass_Database* db = FindDataBase(DBCompareName);
  if (!db) throw EVardokError::CreateResFmt(2465, {DBCompareName});
  const QByteArray login = TVClass_Database::LoginDigest(UserName, Password);
  // The configured item serves while it is closed or open under this very login. Only an item open
  // under another login sends the request to a connection of its own.
  if (db->VDODatabase()->IsOpen() && db->OpenedLogin() != login) db = LoginDatabase(*db, login);
  if (!db->INIT_OpenPhysicalLink(UserName, Password, true))
    throw EVardokError::CreateResFmt(8797, {DBCompareName});
  return db;
}

// The caller must hold FOpenDBLock, as the list is searched and extended here without a lock. An
// open connection with the same digest is preferred, then a closed one of that database, and a new
// one is made last, so closed connections are reused instead of piling up. The result may still be
// closed; the caller opens it.
TVClass_Database* TVClass_Databases::LoginDatabase(TVClass_Database& AConfigured, const QByteArray& ALogin) {
  TVClass_Database* closed = nullptr;
  for (const auto& db : FLoginDatabases) {
    if (db->DatabaseName() != AConfigured.DatabaseName()) continue;
    if (!db->VDODatabase()->IsOpen()) {
      if (!closed) closed = db.get();
    } else if (db->OpenedLogin() == ALogin) {
      return db.get();
    }
  }
  if (closed) return closed;
  auto db = TVClass_Database::CreateRuntime(this);
  db->INIT_CreatePhysicalLink(AConfigured.VDODatabase()->VardokDBType(), AConfigured.DatabaseName());
  TVClass_DatabaseSettings* settings = db->VDODatabase()->DatabaseSettings();
  settings->SetVOMGroup(AConfigured.VDODatabase()->DatabaseSettings()->VOMGroup());
  settings->SetUserRegistry(AConfigured.VDODatabase()->DatabaseSettings()->UserRegistry());
  // The vector holds unique pointers, so databases already handed out stay at their address when
  // it grows.
  FLoginDatabases.push_back(std::move(db));
  return FLoginDatabases.back().get();
}

bool TVClass_Databases::OpenLockIsFree() {
  // A std::mutex must not be tried by the thread that already holds it, so ask from another
  // thread. The answer can be outdated as soon as it is returned.
  if (!FOpenDBLock.try_lock()) return false;
  FOpenDBLock.unlock();
  return true;
}

TVClass_Database* TVClass_Databases::DataBaseNeed(const QString& CompareName) {
  TVClass_Database* db = FindDataBase(CompareName);
  if (!db || !db->VDODatabase()) throw EVardokError::CreateResFmt(2354, {CompareName});
  if (!db->INIT_OpenPhysicalLink()) throw EVardokError::CreateResFmt(8797, {CompareName});
  return db;
}

TVClass_Database* TVClass_Databases::DatabaseNeeded(TVClass_ProjectParams& ProjectParams,
                                                    qint32 ProjectNeedOptions) {
  // The choice may rewrite the name in ProjectParams, so it has to come before the name is read.
  if (ProjectNeedOptions & ProjectNeedChooseDatabase) CheckChooseDatabaseName(ProjectParams);
  return DataBaseNeed(ProjectParams.PrjDatabaseName());
}

TVClass_DatabaseProject* TVClass_Databases::DatabaseProjectNeeded(TVClass_ProjectParams& ProjectParams,
                                                                  qint32 ProjectNeedOptions) {
  if (ProjectNeedOptions & ProjectNeedChooseDatabase) CheckChooseDatabaseName(ProjectParams);
  // A project in the cache is returned at once; only a miss goes on to open the database.
  if (TVClass_DatabaseProject* cached = FindProject(ProjectParams.PrjDatabaseName(), ProjectParams.PrjID()))
    return cached;
  return DataBaseNeed(ProjectParams.PrjDatabaseName())->PROJECT_Needed(ProjectParams);
}

// Returns true only when the name in ProjectParams was replaced. A known name, a run without user
// interface and a refusal all give false and leave the parameters alone.
bool TVClass_Databases::CheckChooseDatabaseName(TVClass_ProjectParams& ProjectParams) {
  if (NoUIMode()) return false;
  const QString name = ProjectParams.PrjDatabaseName();
  if (FindDataBase(name)) return false;
  if (std::binary_search(FCancelChooseRenameDatabases.begin(), FCancelChooseRenameDatabases.end(), name))
    return false;
  // For the stored line "Old=New" the prefix is "Old=", and cutting its 4 characters leaves "New".
  // The equals sign in the prefix keeps "Ol" from matching that line.
  const QString prefix = name + u'=';
  for (const QString& line : FChoosedRenameDatabases) {
    if (!line.startsWith(prefix)) continue;
    ProjectParams.SetPrjDatabaseName(line.mid(prefix.size()));
    ProjectParams.DatabaseNameChanged = true;
    return true;
  }
  QString chosen;
  if (VardokUIBridge().UIOnChooseGraphicLinkDatabase &&
      VardokUIBridge().UIOnChooseGraphicLinkDatabase(name, chosen)) {
    InsertSorted(FChoosedRenameDatabases, prefix + chosen);
    ProjectParams.SetPrjDatabaseName(chosen);
    ProjectParams.DatabaseNameChanged = true;
    return true;
  }
  // Also reached when no callback is set. The name then counts as refused until
  // ResetChooseRenameDatabases.
  InsertSorted(FCancelChooseRenameDatabases, name);
  return false;
}

// ---- Projects across databases ------------------------------------------------------------------

TVClass_DatabaseProject* TVClass_Databases::FindProject(const QString& ADataBaseName,
                                                        const QString& APrjID) const {
  // Searches the cache and opens nothing, so null does not mean that the database lacks the
  // project.
  const TVClass_Database* db = FindDataBase(ADataBaseName);
  return db ? db->DatabaseProjectsCache()->FindProject(APrjID) : nullptr;
}

TVClass_DatabaseProject* TVClass_Databases::FindProjectDBIndepend(const QString& PrjID) const {
  // If several databases have the ID in their cache, the first in collection order wins.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Database* db = Database(i))
      if (TVClass_DatabaseProject* p = db->DatabaseProjectsCache()->FindProject(PrjID)) return p;
  return nullptr;
}

void TVClass_Databases::ChangeProjectParams(const QString& DstDataBaseName, const QString& DstPrjID,
                                            TVClass_ProjectParams& DstProjectParams) {
  // These two values are what remains when the database or its project list does not know the ID;
  // otherwise the listed entry is assigned over them.
  DstProjectParams.SetPrjDatabaseName(DstDataBaseName);
  DstProjectParams.SetPrjID(DstPrjID);
  if (const TVClass_Database* db = FindDataBase(DstDataBaseName))
    if (const TVClass_ProjectParams* listed = db->ProjectList()->FindProjectParams(DstPrjID))
      DstProjectParams.AssignClass(listed);
}

void TVClass_Databases::RemoveProject(const TVClass_ProjectParams& ProjectParams) {
  if (TVClass_Database* db = FindDataBase(ProjectParams.PrjDatabaseName()))
    db->PROJECT_Close(ProjectParams.PrjID());
}

void TVClass_Databases::RemoveDatabaseProjects(const QString& DataBaseName) {
  if (TVClass_Database* db = FindDataBase(DataBaseName)) db->PROJECT_CloseAll();
}

void TVClass_Databases::RemoveAllProjects() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Database* db = Database(i)) db->PROJECT_CloseAll();
}
