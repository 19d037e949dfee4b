// The database object: its members, the physical link and the open sequence.

#include "data/databases/database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "framework/config/document_settings.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database_project.h"
#include "data/databases/database_table_access.h"
#include "data/databases/new_database_content.h"
#include "data/databases/project_manager.h"
#include "data/databases/project_params.h"
#include "model/database/progress_action.h"
#include "model/database/user_restrictions.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"
#include "model/objecttypes/object_type_definitions_holder.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// The numbers are the property ids of the class. InitProperties creates the members under the same
// ids 1, 3 and 4, and the accessors read them by these ids, so a changed id must change in all
// three places.
VARDOK_IMPLEMENT_CLASS(TVClass_Database, TV_Vardok, 1066, {1, "DatabaseName", "TV_PropertyString"},
                       {3, "ProjectList", "TVClass_ProjectList"},
                       {4, "DatabaseProjectsCache", "TVClass_DatabaseProjectsCache"})

namespace {

// Ends the progress of the open on every way out.
class TOpenProgress {
 public:
  TOpenProgress() {
    VDAction().Start(quint16(2325), 2);
  }
  ~TOpenProgress() { VDAction().Stop(); }
  TOpenProgress(const TOpenProgress&) = delete;
  TOpenProgress& operator=(const TOpenProgress&) = delete;
};

// A function-local static, built on first use and shared by every database object of the process.
// It stays empty until SetNewDatabaseContent is called, and VardokOpenSteps tests it before
// calling it.
TNewDatabaseContent& NewDatabaseContent() {
  static TNewDatabaseContent content;
  return content;
}

}  // namespace

void SetNewDatabaseContent(TNewDatabaseContent AContent) { NewDatabaseContent() = std::move(AContent); }

// ---- Members ----------------------------------------------------------------------------------

void TVClass_Database::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_ProjectList>(3);
  InitVardokClass<TVClass_DatabaseProjectsCache>(4);
}

// The version option sets and the project manager are created here and not in CreateOwnedModels,
// so they survive VardokClose. The gateway stays null until INIT_CreatePhysicalLink.
void TVClass_Database::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FVDODatabase.reset();
  CreateOwnedModels();
  FVOMVisible = true;
  FObjectTypeVersionSets.reset(static_cast<TVClass_ObjectTypeVersionOptionSets*>(
      CreateRuntimeClass(TVClass_ObjectTypeVersionOptionSets::StaticClass()).release()));
  FProjectManager = std::make_unique<TVardokProjectManager>();
  std::lock_guard lock(FTableNameCacheLock);
  FTableNameCache.clear();
}

void TVClass_Database::FreeRuntimeData() {
  {
    // The lock covers only the clearing of the cache and is released before the other members are
    // torn down.
    std::lock_guard lock(FTableNameCacheLock);
    FTableNameCache.clear();
  }
  // The manager goes before the gateway, because INIT_LoadProjectList handed it the raw gateway
  // pointer.
  FProjectManager.reset();
  // The settings point back at the gateway: it goes before anything it reads.
  FVDODatabase.reset();
  FreeOwnedModels();
  FObjectTypeVersionSets.reset();
  inherited::FreeRuntimeData();
}

// Sets the state of a closed database: empty models, cleared flags, version 0 and field indexes of
// -1, so that nothing read from one connection shows up in the next.
void TVClass_Database::CreateOwnedModels() {
  DuplicateName = false;
  FLastSaveObjectFailed = false;
  FHasDocumentTables = false;
  FHasLayerQueryTables = false;
  // Gives up the ownership of the new object, which the reset around each call takes over at once.
  // The class passed in and the type of the cast must agree, as the cast itself checks nothing.
  auto runtime = [this](TV_VardokClass AClass) { return CreateRuntimeClass(AClass).release(); };
  FObjectTypeDefinitions.reset(
      static_cast<TVClass_ObjectTypeDefinitions*>(runtime(TVClass_ObjectTypeDefinitions::StaticClass())));
  FMeasurementDescription.reset(
      static_cast<TVClass_MeasurementDescription*>(runtime(TVClass_MeasurementDescription::StaticClass())));
  FDatabaseStructures.reset(
      static_cast<TVClass_TableStructures*>(runtime(TVClass_TableStructures::StaticClass())));
  // The stored queries of the database are held once their model exists.
  FDatabaseQueries.reset();
  FUserRights.reset(static_cast<TVClass_UserRights*>(runtime(TVClass_UserRights::StaticClass())));
  FObjectRegistry.reset(static_cast<TVClass_ObjectRegistry*>(runtime(TVClass_ObjectRegistry::StaticClass())));
  FObjectDetailsMeasurements.reset(
      static_cast<TVClass_ObjectDetails*>(runtime(TVClass_ObjectDetails::StaticClass())));
  FObjectDetailsDocuments.reset(
      static_cast<TVClass_ObjectDetails*>(runtime(TVClass_ObjectDetails::StaticClass())));
  FSysInfo = TVClass_Table::CreateRoot();
  FIsInitializedSysInfo = false;
  FDatDictObjectTypes.clear();
  FDocumentAliasNames = std::make_shared<TADCAliasNames>();
  FObjectTypeUpdates = TVClass_ObjectTypeUpdates::CreateRoot();
  FCheckedDBVersion = 0;
  MESREGField_PARSMPID = -1;
  MESREGField_VARDOKGUID = -1;
  LOCTYPESField_GENVERS = -1;
}

// Frees the models but leaves the flags and numbers alone; CreateOwnedModels resets those. Until
// it has run, the model accessors return null.
void TVClass_Database::FreeOwnedModels() {
  FObjectTypeDefinitions.reset();
  FMeasurementDescription.reset();
  FDatabaseStructures.reset();
  FDatabaseQueries.reset();
  FUserRights.reset();
  FObjectRegistry.reset();
  FObjectDetailsMeasurements.reset();
  FObjectDetailsDocuments.reset();
  FSysInfo.reset();
  FDocumentAliasNames.reset();
  FObjectTypeUpdates.reset();
  FDatDictObjectTypes.clear();
}

// Replaces the model objects by new ones, so a pointer taken earlier from an accessor such as
// ObjectTypeDefinitions() dangles afterwards and must be fetched again.
void TVClass_Database::ResetOwnedModels() {
  FreeOwnedModels();
  CreateOwnedModels();
}

QString TVClass_Database::GetUserClassName() const {
  return FVDODatabase ? FVDODatabase->VDODatabaseName() : DatabaseName();
}

TVClass_ProjectList* TVClass_Database::ProjectList() const {
  return GetObjectAs<TVClass_ProjectList>(3);
}

TVClass_DatabaseProjectsCache* TVClass_Database::DatabaseProjectsCache() const {
  return GetObjectAs<TVClass_DatabaseProjectsCache>(4);
}

QString TVClass_Database::DBRootFolder() const {
  if (!FVDODatabase) return QString();
  const QString file = FVDODatabase->DesktopDBFileName();
  if (file.isEmpty()) return QString();
  // For "/data/db/x.mdb" this gives "/data/db". The loop below stops at one character, so a file
  // directly under "/" keeps "/" and does not end up with an empty folder.
  QString folder = QFileInfo(file).path();
  while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\'))) folder.chop(1);
  return folder;
}

// Restrictions can only narrow the result: when FVOMVisible is false the answer stays false,
// whatever the user is allowed.
bool TVClass_Database::VOMVisible() const {
  bool visible = FVOMVisible;
  if (FVDODatabase) {
    const TVClass_UserRestrictions* r = FVDODatabase->DatabaseSettings()->UserRestrictions();
    if (r && r->RestrictionsEnabled()) visible = visible && r->GetCurrentUserAllowed();
  }
  return visible;
}

// ---- Physical link ----------------------------------------------------------------------------

void TVClass_Database::INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType,
                                               const QString& ADatabaseName) {
  // Destroys an earlier gateway, if there is one. The open methods dereference the gateway, so
  // this call has to come before them.
  FVDODatabase = std::make_unique<TVDOBASDatabase>(ADatabaseType, ADatabaseName);
  SetDatabaseName(ADatabaseName);
}

// Two empty arguments give an empty array instead of a hash, the same value FOpenedLogin holds
// after an open with the stored settings.
QByteArray TVClass_Database::LoginDigest(const QString& AUserName, const QString& APassword) {
  if (AUserName.isEmpty() && APassword.isEmpty()) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(AUserName.toUtf8());
  // The zero byte marks where the name ends. Without it, name "ab" with password "c" and name "a"
  // with password "bc" would hash the same bytes.
  hash.addData(QByteArray(1, '\0'));
  hash.addData(APassword.toUtf8());
  return hash.result();
}

bool TVClass_Database::INIT_OpenPhysicalLink(const QString& AUserName, const QString& APassword,
                                             bool ASkipLogin) {
  if (FVDODatabase->IsOpen()) return true;
  TVClass_DatabaseSettings* settings = FVDODatabase->DatabaseSettings();
  // One non-empty value is enough, and then both are set: a user name with an empty password also
  // replaces the password held by the settings.
  if (!AUserName.isEmpty() || !APassword.isEmpty()) {
    // The login of the caller is the one the connection uses (the settings give the
    // stored login only while they are told to keep one).
    settings->SetUseStoredPassword(true);
    settings->SetUserName(AUserName);
    settings->SetPassword(APassword);
  }
  const bool ok = VardokOpen(ASkipLogin, QString(), true);
  if (ok) {
    // Recorded only after the open succeeded, since VardokClose empties the digest whenever an
    // open is refused.
    FOpenedLogin = LoginDigest(AUserName, APassword);
    INIT_LoadProjectList();
  }
  return ok;
}

bool TVClass_Database::INIT_OpenPhysicalLink() {
  if (FVDODatabase->IsOpen()) return true;
  const bool ok = VardokOpen(false, QString(), true);
  if (ok) {
    FOpenedLogin.clear();
    INIT_LoadProjectList();
  }
  return ok;
}

void TVClass_Database::INIT_LoadProjectList() {
  // With a customer project manager the project list is not read and FProjectManager stays
  // uninitialized.
  if (UsesCustomerProjectManager(*FVDODatabase)) return;
  PRJMAN_ReadProjectList(*ProjectList(), true, false);
  FProjectManager->Initialize(FVDODatabase.get());
}

// ---- Open sequence ----------------------------------------------------------------------------

bool TVClass_Database::VardokOpen(bool SkipLogin, const QString& AMDBFileName, bool ACheckObjectTypes) {
  // An open database gives false here, whereas INIT_OpenPhysicalLink answers true for it. False
  // from this method therefore does not prove that the database is closed.
  if (FVDODatabase->IsOpen()) return false;
  TOpenProgress progress;
  if (!AMDBFileName.isEmpty())
    FVDODatabase->VDO_OpenMSAccessDataBase(AMDBFileName);
  else
    FVDODatabase->VDO_OpenConfigDataBase(SkipLogin);
  bool result = false;
  try {
    result = VardokOpenSteps(ACheckObjectTypes);
  } catch (...) {
    // A step may have closed the database before it threw, as the location id check does, so
    // VardokClose can run twice for one open and must tolerate that.
    VardokClose();
    throw;
  }
  // Most refusing steps close the database themselves. This catches the one that returns false
  // while still connected, the missing SYS_LOCTYPES table.
  if (!result && FVDODatabase->IsOpen()) VardokClose();
  return result;
}

bool TVClass_Database::VardokOpenSteps(bool ACheckObjectTypes) {
  // Empty means that both tables are missing. A database with just one of them counts as existing
  // and goes through the full checks.
  const bool isEmpty = !TABLE_Exists(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG"))) &&
                       !TABLE_Exists(QLatin1String(kProjectTableName));
  CheckUniqueLocationID(isEmpty);
  if (FVDODatabase->UniqueLocationID()) {
    const QString text = GetMsgText(10581);
    if (VardokUIBridge().UIOnShowErrorMessage) {
      // The pattern of the refusals in this method: with a handler the user sees the text and the
      // open returns false, without one the same text travels in an exception.
      VardokUIBridge().UIOnShowErrorMessage(text);
      VardokClose();
      return false;
    }
    VardokClose();
    throw EVardokError::CreateStr(text, EC_DataStructureError);
  }
  if (isEmpty) {
    STRUCTURE_CheckSystemTables(true);
    // The document tables are system tables too: map and document requests read them
    // in every database.
    DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    // The callback runs on an open connection whose system tables exist. If it throws, VardokOpen
    // closes the database. This path ends here, without the version checks and without
    // UIOnDatabaseOpen.
    if (const TNewDatabaseContent& content = NewDatabaseContent()) content(*this);
    return true;
  }
  // A database without object-type tables cannot be served; it is closed, not left
  // connected and reported as closed.
  if (!TABLE_Exists(VDO_PrefixTabName(QStringLiteral("SYS_LOCTYPES")))) return false;
  // The order matters: the tables and the database version are checked before the definitions are
  // read from them, and the version checks below compare those loaded definitions.
  STRUCTURE_CheckSystemTables(false);
  SYSINFO_CheckDBVersion();
  OBJECTTYPE_ReloadSystemData();
  MEASUREMENTS_LoadSystemData();
  if (ACheckObjectTypes) {
    if (INIT_CheckObjectTypeVersions()) {
      // Without a handler the version errors refuse the open with their texts, so a
      // database is never served with object types this system cannot read.
      if (VardokUIBridge().UIOnShowObjectTypeVersion)
        VardokUIBridge().UIOnShowObjectTypeVersion(FObjectTypeVersionSets.get());
      // The texts come from the version sets, which outlive the close that VardokOpen performs
      // when it catches this.
      throw EVardokError::CreateStr(FObjectTypeVersionSets->GetErrorTexts(DatabaseName()),
                                    EC_DBObjectTypeVersion);
    }
    if (INIT_CollectObjectTypeUpdates()) {
      // Closing also discards the list of updates just collected; VardokOpenObjectTypeUpdate
      // collects it anew. The database name is a property and is still there for the registry
      // entry below.
      VardokClose();
      if (VardokUIBridge().UIOnShowObjectTypeVersion) {
        VDAction().StopAll();
        RegWriteStringFixedKey(QStringLiteral("System\\"), QString(),
                               QStringLiteral("ObjectTypeUpdatesDB"), DatabaseName());
      }
      return false;
    }
  }
  QStringList sequenceErrors;
  if (!OBJECT_CheckDataSequenceRegistration(sequenceErrors)) {
    if (VardokUIBridge().UIOnShowDBDataSequenceError) {
      // Called before the close, because the handler receives this database and may still need its
      // connection.
      VardokUIBridge().UIOnShowDBDataSequenceError(this, sequenceErrors);
      VardokClose();
      return false;
    }
    throw EVardokError::CreateStr(GetMsgText(10546) + u' ' + GetMsgText(8645), EC_DataStructureError);
  }
  const bool dynamicUnits = HasDynamicUnits(*FObjectTypeDefinitions);
  // Checked before any conversion, so a database with imperial objects is refused with its units
  // untouched.
  if (dynamicUnits && HasImperialObjects()) throw EVardokError::CreateRes(8694);
  if (dynamicUnits) {
    // Not guarded like the take-over below: a failed conversion ends the open and closes the
    // database.
    STRUCTURE_ConvertDynamicUnits();
  } else {
    try {
      STRUCTURE_TakeOverUnits();
    } catch (const std::exception&) {
      // The unit take-over is a convenience; the database opens without it.
    }
  }
  try {
    QUERY_LoadDatabaseQueries();
  } catch (const std::exception&) {
    // Stored queries that cannot be read leave the database usable.
  }
  LAYERQUERIES_CheckTables(false);
  DOCUMENTS_CheckTablesOnOpen(false);
  if (VardokUIBridge().UIOnDatabaseOpen) VardokUIBridge().UIOnDatabaseOpen(DatabaseName());
  return true;
}

// True only for errors. Messages without an error are shown here and let the open go on; errors
// are left for VardokOpenSteps to show, so the handler runs once per open.
bool TVClass_Database::INIT_CheckObjectTypeVersions() {
  // The sets survive a close, so the messages of an earlier open must be removed first.
  FObjectTypeVersionSets->Clear();
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!system) return false;
  for (qint32 i = 0; i < FObjectTypeDefinitions->ObjectTypeCount(); ++i) {
    const TVClass_ObjectType* t = FObjectTypeDefinitions->ObjectTypeAt(i);
    if (!t) continue;
    system->GetObjectTypeValidVersionMessage(
        t->Descriptor(), FObjectTypeDefinitions->OBJECTTYPE_VersionStr(t->Descriptor()),
        at_OnOpenDB, FObjectTypeVersionSets.get());
  }
  if (FObjectTypeVersionSets->Count() == 0) return false;
  const bool error = FObjectTypeVersionSets->HasError();
  if (!error && VardokUIBridge().UIOnShowObjectTypeVersion)
    VardokUIBridge().UIOnShowObjectTypeVersion(FObjectTypeVersionSets.get());
  return error;
}

// Collecting and requiring are separate: three outdated types without an error since their stored
// version give a list of three and the result false. The open then continues, and the list stays
// available through ObjectTypeUpdates().
bool TVClass_Database::INIT_CollectObjectTypeUpdates() {
  FObjectTypeUpdates->FreeAll();
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!system) return false;
  bool required = false;
  for (qint32 i = 0; i < FObjectTypeDefinitions->ObjectTypeCount(); ++i) {
    const TVClass_ObjectType* stored = FObjectTypeDefinitions->ObjectTypeAt(i);
    if (!stored) continue;
    const TVClass_ObjectType* sys = system->FindObjectType(stored->Descriptor());
    const QString version = FObjectTypeDefinitions->OBJECTTYPE_VersionStr(stored->Descriptor());
    if (!sys || !sys->VersionIsLower(version)) continue;
    auto* update = FObjectTypeUpdates->AddClassToCollection<TVClass_ObjectTypeUpdate>();
    update->SourceObjectType()->AssignClass(stored);
    update->DestObjectType()->AssignClass(sys);
    if (sys->HasErrorSinceVersion(version)) required = true;
  }
  return required;
}

// Opens a database for updating its object types, without the checks by which VardokOpen would
// refuse it for its old types. On success it stays connected with the update list filled.
void TVClass_Database::VardokOpenObjectTypeUpdate(bool ASkipLogin, const QString& AMDBFileName) {
  if (FVDODatabase->IsOpen()) VardokClose();
  if (!AMDBFileName.isEmpty())
    FVDODatabase->VDO_OpenMSAccessDataBase(AMDBFileName);
  else
    FVDODatabase->VDO_OpenConfigDataBase(ASkipLogin);
  try {
    const bool isEmpty = !TABLE_Exists(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG"))) &&
                         !TABLE_Exists(QLatin1String(kProjectTableName));
    // Nothing to update in such a database: the connection stays open and the update list empty.
    if (isEmpty || !TABLE_Exists(VDO_PrefixTabName(QStringLiteral("SYS_LOCTYPES")))) return;
    STRUCTURE_CheckSystemTables(false);
    SYSINFO_CheckDBVersion();
    OBJECTTYPE_ReloadSystemData();
    MEASUREMENTS_LoadSystemData();
    INIT_CollectObjectTypeUpdates();
  } catch (...) {
    VardokClose();
    throw;
  }
}

// The gateway object itself remains, so the database can be opened again without another
// INIT_CreatePhysicalLink.
void TVClass_Database::VardokClose() {
  FOpenedLogin.clear();
  FVDODatabase->VDO_CloseDataBase();
  ResetOwnedModels();
}

// Sets the gateway's flag when the registry holds rows but the project table holds none: 0
// projects with 12 registry rows set it, 1 project or 0 rows leave it as it was. VardokOpenSteps
// reads the flag right afterwards and refuses the open.
void TVClass_Database::CheckUniqueLocationID(bool AIsEmptyDatabase) {
  if (AIsEmptyDatabase) return;
  if (!TABLE_Exists(QLatin1String(kProjectTableName)) ||
      !TABLE_Exists(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG"))))
    return;
  if (FVDODatabase->GetRecordCount(QLatin1String(kProjectTableName), QStringLiteral("PRJ_ID"),
                         QString()) >= 1)
    return;
  if (FVDODatabase->GetRecordCount(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")), QStringLiteral("PRJ_ID"),
                         QString()) != 0)
    FVDODatabase->SetUniqueLocationID(true);
}
