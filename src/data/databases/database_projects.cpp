// Projects of a database: finding, opening, creating and closing them, the workflow
// lookup of one customer configuration, the location list and the rights checks.

#include <QDateTime>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/database_table_access.h"
#include "data/databases/project_manager.h"
#include "data/databases/project_params.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Stops the progress of a project operation on every way out.
class TProjectProgress {
 public:
  // The caption is a message number and ASteps the number of steps announced. Start and Stop must
  // pair, so the object is declared ahead of the try blocks: Stop then also runs when a handler
  // raises a wrapped error.
  TProjectProgress(quint16 ACaption, qint32 ASteps) { VDAction().Start(ACaption, ASteps); }
  ~TProjectProgress() { VDAction().Stop(); }
  TProjectProgress(const TProjectProgress&) = delete;
  TProjectProgress& operator=(const TProjectProgress&) = delete;
};

// How many later seconds a generated project id may move on to.
constexpr qint32 kMaxGeneratedIdTries = 1000;

// Compares without regard to case, so a configuration value written in lower case also switches
// the lookup on. Only PROJECT_Open asks this; PROJECT_GetROSQ_WFM_Info itself does not test it.
bool WorkflowLookupConfigured(const TVDOBASDatabase& ADb) {
  return DBT_ConfigParam(ADb, QStringLiteral("ProjectCreateProc"))
             .compare(QLatin1String("ROSQ_WFM"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The new project sits in the cache from here on, before it has any id or has been opened. A
// caller whose next steps fail must take it out again with PROJECT_Close, as PROJECT_Needed does.
TVClass_DatabaseProject* TVClass_Database::PROJECT_Add() {
  auto* project = DatabaseProjectsCache()->AddClassToCollection<TVClass_DatabaseProject>();
  project->ProjectParams()->SetPrjDatabaseName(DatabaseName());
  return project;
}

TVClass_DatabaseProject* TVClass_Database::PROJECT_Add(const QString& ProjectID) {
  TVClass_DatabaseProject* project = PROJECT_Add();
  project->ProjectParams()->SetPrjID(ProjectID);
  return project;
}

// Answers from the cache by id; otherwise it adds a project, fills it from the caller's parameters
// and opens it. For a cached project AProjectParams is neither applied nor completed, and the UI
// hook is not called. The returned project stays in the cache and must not be deleted by the
// caller.
TVClass_DatabaseProject* TVClass_Database::PROJECT_Needed(TVClass_ProjectParams& AProjectParams) {
  if (TVClass_DatabaseProject* cached = DatabaseProjectsCache()->FindProject(AProjectParams.PrjID()))
    return cached;
  TVClass_DatabaseProject* project = PROJECT_Add();
  try {
    project->ProjectParams()->AssignClass(&AProjectParams);
    // Set again after the assignment: whatever database name the caller's parameters carry, the
    // project ends up with the name of this database.
    project->ProjectParams()->SetPrjDatabaseName(DatabaseName());
    PROJECT_Open(*project);
    // Hands the enhanced values found while opening back to the caller, but only into an empty
    // list, so values the caller already holds are kept.
    if (AProjectParams.GetEnhancedProjectParams()->StringCount() == 0)
      AProjectParams.GetEnhancedProjectParams()->AssignClass(project->ProjectParams()->GetEnhancedProjectParams());
    if (VardokUIBridge().UIOnProjectOpen) VardokUIBridge().UIOnProjectOpen(AProjectParams.PrjID());
  } catch (...) {
    // The half-opened project is already in the cache. Left there, the next request for this id
    // would find it and return it as if it were open. This also covers an exception from the UI
    // hook.
    PROJECT_Close(project);
    throw;
  }
  return project;
}

// Returns false only when a full project list was read and lacks the id. With a customer project
// manager or without a list source nothing can be looked up, so any id counts as existing and a
// wrong one has to show itself later.
bool TVClass_Database::PROJECT_IdExists(const QString& ProjectID) {
  if (UsesCustomerProjectManager(*FVDODatabase) || PRJMAN_GetProjectListSource().isEmpty()) return true;
  // The open list may leave projects out by the configured condition or be older than the id.
  auto all = TVClass_ProjectList::CreateRoot();
  PRJMAN_LoadProjectList(*all, true);
  return all->FindProjectParams(ProjectID) != nullptr;
}

// Tries the cheap sources first: the cache, then the loaded project list, and only for an id in
// neither of them PROJECT_IdExists, which may read the whole list from the database.
TVClass_DatabaseProject* TVClass_Database::PROJECT_Needed(const QString& ProjectID) {
  if (TVClass_DatabaseProject* cached = DatabaseProjectsCache()->FindProject(ProjectID)) return cached;
  // Works on a separate object, so that nothing done while opening, such as filling in the
  // enhanced values, reaches the entry of the project list.
  auto params = TVClass_ProjectParams::CreateRoot();
  // A listed project keeps its main id when asked for by a further one: renaming it to the
  // further id would drop the main id, and the next request by that id would open it twice.
  if (const TVClass_ProjectParams* listed = ProjectList()->FindProjectParams(ProjectID)) {
    params->AssignClass(listed);
  } else {
    if (!PROJECT_IdExists(ProjectID)) throw EVardokError::CreateResFmt(2466, {ProjectID});
    params->SetPrjID(ProjectID);
  }
  return PROJECT_Needed(*params);
}

// Expects the project's parameters to be filled already. Errors of the three loading steps are
// wrapped with the project's id and name, while a failing workflow lookup is dropped. The project
// is not removed from the cache here; that is left to the caller.
void TVClass_Database::PROJECT_Open(TVClass_DatabaseProject& Project) {
  TProjectProgress progress(2319, 2);
  TVClass_ProjectParams* params = Project.ProjectParams();
  try {
    PROJECT_BuildDefaultQueries(Project);
    QUERY_LoadProjectInfo(Project);
    // The registry rows are read by project id but remembered by GUID, so reopening a project
    // whose GUID the registry already holds costs no second read.
    if (!FObjectRegistry->HasProject(params->PrjGUID())) OBJECT_ReadProjectLOCREG(params->PrjID());
  } catch (const EVardokError& e) {
    // Error 1881 gets a message of its own, 1996. Any other failure is reported with 1995, here as
    // well as in the handler below.
    RaiseWrappedErrorRes(e, 2, e.VDError() == 1881 ? 1996 : 1995, {params->PrjID(), params->PrjName()},
                         EC_Unknown);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1995, {params->PrjID(), params->PrjName()}, EC_Unknown);
  }
  if (WorkflowLookupConfigured(*FVDODatabase)) {
    try {
      PROJECT_GetROSQ_WFM_Info(*params);
    } catch (const std::exception&) {
      // The project opens without the workflow values.
    }
  }
}

void TVClass_Database::PROJECT_Close(const QString& ProjectID) {
  if (TVClass_DatabaseProject* p = DatabaseProjectsCache()->FindProject(ProjectID)) PROJECT_Close(p);
}

// Accepts null and then does nothing. Otherwise the cache releases the project, so pointers
// obtained from PROJECT_Needed or PROJECT_Add must not be used afterwards.
void TVClass_Database::PROJECT_Close(TVClass_DatabaseProject* DatabaseProject) {
  if (DatabaseProject) DatabaseProjectsCache()->FreeCollectionItem(DatabaseProject);
}

void TVClass_Database::PROJECT_CloseAll() { DatabaseProjectsCache()->FreeAll(); }

// An empty id asks for a generated one, which is written into ProjectParams, so the caller can
// read it there after the call.
void TVClass_Database::PROJECT_Create(TVClass_ProjectParams& ProjectParams) {
  TProjectProgress progress(2365, 3);
  try {
    if (ProjectParams.PrjID().isEmpty()) {
      // Ids made within one second are equal: a generated id that is taken moves on
      // second by second until it is free.
      const QDateTime now = QDateTime::currentDateTime();
      QString id = PRJMAN_GeneratePrjIDAt(now);
      // If the ids for the current second and the one after it are taken, n = 2 yields the id for
      // two seconds later and the loop ends. The start time is fixed before the loop, so each try
      // moves on by exactly one second. After 1000 tries the last id is kept, taken or not, and
      // goes to the check below.
      for (qint32 n = 1; PRJMAN_PrjIdExists(id) && n <= kMaxGeneratedIdTries; ++n)
        id = PRJMAN_GeneratePrjIDAt(now.addSecs(n));
      ProjectParams.SetPrjID(id);
    }
    // Checked for entered and generated ids alike, before anything is written.
    PRJMAN_PrjIdExist(ProjectParams.PrjID());
    PRJMAN_HandleProjectParams(tecmd_insert, ProjectParams);
    // The list receives a copy, so the caller keeps ownership of ProjectParams. It comes after the
    // insert so that an insert that raises leaves no entry for a project that was not stored.
    ProjectList()->AddClassCopyToCollection(&ProjectParams);
    FProjectManager->Initialize(FVDODatabase.get());
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1990, {ProjectParams.PrjID(), ProjectParams.PrjName()}, EC_Unknown);
  }
}

// Runs the configured procedure on a separate connection with the project alias as its argument
// and stores the first result row as the enhanced parameters. The old values go first, so after a
// failure the list is empty and not outdated.
void TVClass_Database::PROJECT_GetROSQ_WFM_Info(TVClass_ProjectParams& ProjectParams) {
  TVClass_StringList* enhanced = ProjectParams.GetEnhancedProjectParams();
  enhanced->FreeAll();
  const QString alias = ProjectParams.PrjAlias();
  try {
    const TVClass_VardokConfigSpecialFunctions* config =
        VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
    const QString procedure = config ? config->ROSQ_WFM_Procedure() : QString();
    // The procedure name comes from the configuration; it reaches SQL only as a plain name.
    if (!VDO_IsPlainSQLName(procedure))
      throw EVardokError::CreateStr(QStringLiteral("Invalid procedure name: ") + procedure);
    TVDOBASDatabase wfm(FDC_DataBase, QStringLiteral("VARDOK_WFMDB"));
    wfm.DatabaseSettings()->SetUserRegistry(true);
    wfm.VDO_OpenConnection(config->ROSQ_WFM_FireDACConnection(), QString(), true);
    auto table = TVClass_Table::CreateRoot();
    DBT_ReadTable(wfm, QStringLiteral("exec ") + procedure + u' ' + DBT_Quote(wfm, alias), *table, true);
    if (table->GetRecordCount() == 0) throw EVardokError::CreateResFmt(4138, {alias});
    const TVClass_Record* first = table->GetRecord(0);
    // Column 0 is skipped: a row with four columns gives three strings. Empty values are added
    // too, so string i always belongs to column i + 1.
    for (qint32 c = 1; c < table->FieldDefs()->Count(); ++c) {
      QString v = first->GetValue(c);
      while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
      enhanced->AddString(v);
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 4137, {alias}, EC_Unknown);
  }
}

QString TVClass_Database::PROJECT_ProjectGUID(const QString& APrjID) const {
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(APrjID);
  return p ? p->PrjGUID() : QString();
}

QString TVClass_Database::PROJECT_FindProjectGUID(const QString& APrjID) const {
  return ProjectList()->FindProjectGUID(APrjID);
}

// The rows come sorted by LOCID and replace whatever records ALocationList held. The project is
// selected by its GUID from the project list, which is empty for an id that is not listed.
void TVClass_Database::PROJECT_GetLocationList(const QString& APrjID, TVClass_Table& ALocationList) {
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(
      VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")), false, QStringLiteral("LOCID,LOCTYPE,LONGNAME,PRJ_ID"),
      FVDODatabase->SQL_GetProjectGUIDCondition(PROJECT_ProjectGUID(APrjID)), QStringLiteral("LOCID"));
  ALocationList.ClearRecords();
  DBT_ReadTable(*FVDODatabase, sql, ALocationList, true);
}

// ---- Rights -----------------------------------------------------------------------------------

bool TVClass_Database::PROJECT_IsReadOnly(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return true;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return p && p->IsReadOnly();
}

// An id that is not in the project list has no restrictions of its own, so the answer is yes. The
// other CanX methods treat unknown ids the same way once their database-wide tests have passed.
// Read-only projects may be exported.
bool TVClass_Database::PROJECT_CanExportObjects(const QString& AProjectID) const {
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || !p->NoObjectExport();
}

// The database-wide state is tested first and cannot be overruled by the project. A listed project
// must then be neither read-only nor closed to inserts.
bool TVClass_Database::PROJECT_CanAddObjects(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || !INFO_AllowAddObject()) return false;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->NoObjectInsert());
}

bool TVClass_Database::PROJECT_CanImportObjects(const QString& AProjectID) const {
  return PROJECT_CanAddObjects(AProjectID);
}

bool TVClass_Database::PROJECT_CanDeleteObjects(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || !INFO_AllowDeleteObject()) return false;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->NoObjectDelete());
}

// Unlike adding or deleting objects, this is also refused while the database is in its
// queries-only state.
bool TVClass_Database::PROJECT_CanEditMesData(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return false;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || !p->IsReadOnly();
}

// Depends on the document state of the database and the project's read-only mark; the other
// database states are not asked here.
bool TVClass_Database::PROJECT_CanEditDocuments(const QString& AProjectID) const {
  if (INFO_DocumentsReadOnly()) return false;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || !p->IsReadOnly();
}

// The queries-only state does not forbid this, although PROJECT_IsReadOnly reports true in that
// state.
bool TVClass_Database::PROJECT_CanEditQueries(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly()) return false;
  const TVClass_ProjectParams* p = ProjectList()->FindProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->QueryReadOnly());
}
