/*
 * Shows projects as nodes below a database and carries out the operations on them: listing,
 * creating, changing, deleting and finding. A project node owns its own parameters object, and its
 * methods take from there the id, the GUID for the project manager and the key for the collection
 * of open databases. AddProjektNode fills that object as soon as the node exists, so a node is of
 * use only after this step. Expanding opens the project and adds the branches, while Close takes
 * both back. The same parameters are also held by the database's project list and by an open
 * project, so ModifyProject has to bring these holders into line after it has written to the
 * database.
 */
#include "objectmanager/nodes/om_project_nodes.h"

#include <stdexcept>

#include "core/codes.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/project_manager.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_Project, TVOM_Elementar, 1109)

namespace {

// The errors of the project look-ups carry the message text alone.
[[noreturn]] void RaisePlain(quint16 AMsg, const QString& AArg) {
  throw std::runtime_error(GetMsgTextFmt(AMsg, {AArg}).toStdString());
}

}  // namespace

// ---- TVOMDB_Project -------------------------------------------------------------------------

void TVOMDB_Project::CreateRuntimeData() {
  // The base data comes first and is freed last in FreeRuntimeData, so the parameters live
  // strictly inside the lifetime of the inherited data.
  inherited::CreateRuntimeData();
  FProjectParams.reset(static_cast<TVClass_ProjectParams*>(TVClass_ProjectParams::CreateRuntime().release()));
}

void TVOMDB_Project::FreeRuntimeData() {
  FProjectParams.reset();
  inherited::FreeRuntimeData();
}

QString TVOMDB_Project::PRJ_ID() const { return FProjectParams ? FProjectParams->PrjID() : QString(); }

// Three things can be missing here: the database, its project manager or the parameters. Each
// gives nil, which DisplayName and ProjectGUID turn into an empty string.
TVardokProjectItem* TVOMDB_Project::Item() const {
  const TVClass_Database* db = GetDatabase();
  if (!db || !db->ProjectManager() || !FProjectParams) return nullptr;
  return db->ProjectManager()->FindProjectItem(FProjectParams->PrjGUID());
}

QString TVOMDB_Project::DisplayName() const {
  const TVardokProjectItem* item = Item();
  return item ? item->DisplayName() : QString();
}

// The GUID is read from the project manager's item and not from the parameters, so it is empty for
// a project the manager does not list, even when the parameters hold one.
QString TVOMDB_Project::ProjectGUID() const {
  const TVardokProjectItem* item = Item();
  return item ? item->GUID() : QString();
}

bool TVOMDB_Project::IsOpen() const {
  return FProjectParams && VardokDatabases() &&
         VardokDatabases()->FindProject(FProjectParams->PrjDatabaseName(), FProjectParams->PrjID());
}

bool TVOMDB_Project::GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                                    TADC_TreeEntryType& AEntryType) const {
  const TVClass_Database* db = GetDatabase();
  if (!db) return inherited::GetADCLinkInfo(AOwnerID, ALinkID, AReadOnly, AEntryType);
  // The project id is the owner and the link id is the same fixed word for each project, so only
  // the two together tell the documents of one project from those of another.
  AOwnerID = PRJ_ID();
  ALinkID = QStringLiteral("PROJECT");
  AReadOnly = !db->PROJECT_CanEditDocuments(PRJ_ID());
  AEntryType = AdcTet_Project;
  return true;
}

bool TVOMDB_Project::Publication_CanSendData() { return IsOpen() && !IsHiddenMethod(CWT_SendData); }

// The branches are added only when the collection could open the project. If it could not, the
// node stays without children, but its image is still refreshed.
void TVOMDB_Project::TreeViewUI_AddChildsOnExpand() {
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  if (VardokDatabases() && VardokDatabases()->DatabaseProjectNeeded(*FProjectParams, 0)) {
    AddToHistory();
    TreeViewUI_AddChildNode(AddClassToCollection<TVOMDB_Objects>(), nullptr);
    TreeViewUI_AddChildNode(AddClassToCollection<TVOMDB_MesPoints>(), nullptr);
    // The result types travel as a bit mask, one bit per type, and AddSystemQueriesNodes turns
    // them back into a set. Both bits are set here, so object and measurement queries are offered
    // directly below the project.
    AddSystemQueriesNodes(gqqn_Project, (1u << gqqrt_loc) | (1u << gqqrt_mes), QString());
    if (db->DOCUMENTS_ShowDocumentsOnNode(adcn_Project)) AddDocumentsNode();
  }
  TreeViewUI_RefreshImage();
}

// Needs the project to be open, because the entry text is made by the open project.
// TreeViewUI_AddChildsOnExpand therefore calls it after the project was opened.
void TVOMDB_Project::AddToHistory() {
  const TVClass_DatabaseProject* project = GetProjekt();
  if (!project || !VardokConfig) return;
  bool hasName = false;
  const QString entry = project->PROJECT_CreateString(hasName);
  // An entry without a name is not remembered.
  if (!hasName) return;
  QStringList& history = VardokConfig->ProjectHistoryList;
  const qint32 at = history.indexOf(entry);
  if (at < 0) {
    // Room is made before the insertion so that the list does not grow past the limit. With five
    // entries the one at index 4 goes, four remain, and the new one at index 0 makes five again.
    // With four entries nothing is removed.
    if (history.size() > ProjectHistoryMax - 1) history.removeAt(ProjectHistoryMax - 1);
    history.insert(0, entry);
  } else {
    // A known project is moved and not inserted again, so the same entry text does not appear
    // twice.
    history.move(at, 0);
  }
}

void TVOMDB_Project::DeleteFromHistory() {
  if (!VardokConfig) return;
  QStringList& history = VardokConfig->ProjectHistoryList;
  for (qint32 i = 0; i < history.size(); ++i) {
    // Entries are stored as text and must be taken apart to get at the id. Returning straight
    // after the removal also keeps the loop from stepping over the entry that moved up to index i.
    TPJ_MiniPrjParam entry;
    entry.CreateMiniPrjParams(history.at(i));
    if (entry.PrjIdent == PRJ_ID()) {
      history.removeAt(i);
      return;
    }
  }
}

void TVOMDB_Project::Close() {
  if (VardokDatabases() && FProjectParams) VardokDatabases()->RemoveProject(*FProjectParams);
  TreeViewUI_RemoveChildNodes();
  // With its children gone the node would look like a leaf. Marking it as having children lets the
  // user expand it, and so open the project, again.
  TreeViewUI_SetHasChildren(true);
  TreeViewUI_RefreshImage();
}

// The branches exist only after the node was expanded, so callers must expect nil. CheckForNewLTP
// relies on this and simply does nothing for a closed project.
TVOMDB_Objects* TVOMDB_Project::GetLocationsNode() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Objects*>(CollectionItemClass(i))) return node;
  return nullptr;
}

TVOMDB_MesPoints* TVOMDB_Project::GetMesPointsNode() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_MesPoints*>(CollectionItemClass(i))) return node;
  return nullptr;
}

namespace {

template <class TQueryNode>
void RefreshExecutedQueriesOf(TV_Vardok& ANode) {
  // The node itself is refreshed before its children are walked, and Count is read anew in each
  // round, because the refresh can replace the children.
  if (dynamic_cast<TQueryNode*>(&ANode)) TVOM_Elementar::ProcessClass_RefreshExecutedQuery(&ANode);
  // A refreshed node has new children: walk them afterwards.
  for (qint32 i = 0; i < ANode.Count(); ++i) RefreshExecutedQueriesOf<TQueryNode>(*ANode.CollectionItemClass(i));
}

}  // namespace

void TVOMDB_Project::RefreshOpenQuerys() {
  RefreshExecutedQueriesOf<TVOMDB_ObjectQuery>(*this);
  RefreshExecutedQueriesOf<TVOMDB_MesQuery>(*this);
}

void TVOMDB_Project::CheckForNewLTP(const QString& TheLTPDesc) {
  if (TVOMDB_Objects* objects = GetLocationsNode()) objects->CheckForNewLTP(TheLTPDesc);
  if (TVOMDB_MesPoints* points = GetMesPointsNode()) points->CheckForNewLTP(TheLTPDesc);
}

void TVOMDB_Project::GetMethodList() {
  inherited::GetMethodList();
  const TVClass_Database* db = GetDatabase();
  if (!GetDataBaseKnoten() || !db) return;
  // An open project is one for which GetProjekt finds an object. A closed one is offered opening
  // and creating, an open one closing, importing objects and documents, as far as rights and
  // active method windows allow.
  const bool open = GetProjekt() != nullptr;
  const bool windowHere = MethodRegistry().IsActiveMethodWindowOf(this);
  if (!open) {
    AddIconMethod(CWT_ProjectOpen, 2, 2319);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
  } else {
    if (!windowHere) AddIconMethod(CWT_ProjectClose, 3, 2320);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
    if (db->PROJECT_CanImportObjects(PRJ_ID()) && MethodRegistry().NoActiveMethodWindow())
      AddIconMethod(CWT_ProjectAddObj, 20, 2393);
    if (db->DOCUMENTS_AllowOnNode(adcn_Project)) AddIconMethod(CWT_ADCManager, 88, 2843);
  }
  if (db->INFO_StateAllowCopyProject()) AddIconMethod(CWT_ProjectCopy, 16, 2358);
  if (open) AddIconMethod(CWT_Publication, 150, 2277);
  // Deletion is offered for open and closed projects alike, but not while this node has the active
  // method window or a deletion is already running.
  if (!windowHere && !MethodIsActive(CWT_ProjectDelete) && db->INFO_AllowProjectDelete() &&
      FProjectParams->CanDelete())
    AddIconMethod(CWT_ProjectDelete, 4, 2321);
}

// ---- Project operations of the database node ----------------------------------------------

TVOMDB_Project* TVOMDB_Database::AddProjektNode(const TVClass_ProjectParams& AProjectParams) {
  // New projects go in front of the objects branch or, when there is none, in front of the first
  // documents node. With neither present the project is appended at the end.
  TV_Vardok* before = GetLocationsNode();
  for (qint32 i = 0; i < Count() && !before; ++i)
    if (auto* docs = dynamic_cast<TVOMDB_Documents*>(CollectionItemClass(i))) before = docs;
  TVOMDB_Project* node = nullptr;
  if (before) {
    node = static_cast<TVOMDB_Project*>(
        InsertClassToCollection(IndexOf(before), TVOMDB_Project::StaticClass()));
  } else {
    node = AddClassToCollection<TVOMDB_Project>();
  }
  // The parameters must be set before the node enters the tree view, because its caption is looked
  // up through the GUID they hold.
  node->ProjectParams()->AssignClass(&AProjectParams);
  if (before)
    TreeViewUI_InsertChildNode(before, node);
  else
    TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

bool TVOMDB_Database::AddProjectNodes() {
  if (!FDatabase) return false;
  auto list = TVClass_ProjectList::CreateRoot();
  FDatabase->PRJMAN_ReadProjectList(*list, false, IgnoreWhere);
  // The list lives only for this call. The nodes can outlast it because AddProjektNode assigns
  // each entry to the parameters object of the node.
  for (qint32 i = 0; i < list->Count(); ++i) AddProjektNode(*list->Project(i));
  return list->Count() > 0;
}

// Returns false with AErrorMsg filled in by the parameter check, or false with AErrorMsg untouched
// when there is no database. The node is added only after PROJECT_Create has returned, so an
// exception from there leaves the tree as it was.
bool TVOMDB_Database::CreateProject(const QString& AProjectID, const QString& AProjectName,
                                    const QString& AProjectAuthor, const QString& AProjectAlias,
                                    const QString& AProjectReport, const QString& AProjectTitle,
                                    const QString& AProjectClient, const QString& AProjectGeoPos,
                                    const QString& AProjectKRBBClient, const QString& AProjectKRBBContractor,
                                    const QString& AProjectKRBBLTP, QString& AErrorMsg) {
  if (!FDatabase) return false;
  auto params = TVClass_ProjectParams::CreateRoot();
  if (!FDatabase->PRJMAN_PrepareProjectParams(*params, AProjectID, AProjectName, AProjectAuthor, AProjectAlias,
                                              AProjectReport, AProjectTitle, AProjectClient, AProjectGeoPos,
                                              AProjectKRBBClient, AProjectKRBBContractor, AProjectKRBBLTP,
                                              AErrorMsg))
    return false;
  FDatabase->PROJECT_Create(*params);
  TVOMDB_Project* node = AddProjektNode(*params);
  node->TreeViewUI_SelectNode();
  node->ExpandNode();
  return true;
}

bool TVOMDB_Database::CreateProject(const QString& AProjectName, const QString& AProjectAuthor) {
  QString error;
  // The empty first argument leaves the project id to the preparation step. The error text is
  // dropped, so callers learn only whether it worked.
  return CreateProject(QString(), AProjectName, AProjectAuthor, QString(), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), error);
}

// Looks at direct children only; other kinds of nodes among them fail the cast and are passed
// over.
TVOMDB_Project* TVOMDB_Database::SearchProjektKnoten(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Project*>(CollectionItemClass(i));
    if (node && node->ProjectParams()->HasPrjID(APrjID))
      return node;
  }
  return nullptr;
}

// Returns an expanded node or throws, never nil. When the project list is hidden by the setting,
// which counts as shown if it is not stored, a missing node may just not have been added yet, so
// the list is read and the one matching project gets its node. When the list is shown, a missing
// node is an error at once.
TVOMDB_Project* TVOMDB_Database::ProjektNeeded(const QString& APrjID) {
  TVOMDB_Project* node = SearchProjektKnoten(APrjID);
  if (!node && FDatabase && !RegReadBool(QStringLiteral("Database"), FDatabase->DatabaseName(), QStringLiteral("ShowProjectList"), true)) {
    auto list = TVClass_ProjectList::CreateRoot();
    FDatabase->PRJMAN_ReadProjectList(*list, true, true);
    for (qint32 i = 0; i < list->Count(); ++i)
      if (list->Project(i)->PrjID() == APrjID) {
        AddProjektNode(*list->Project(i));
        break;
      }
    node = SearchProjektKnoten(APrjID);
  }
  if (!node) RaisePlain(2466, APrjID);
  node->ExpandNode();
  return node;
}

bool TVOMDB_Database::ModifyProject(TVClass_DatabaseProject& ADatabaseProject, const QString& AProjectName,
                                    const QString& AProjectAuthor, const QString& AProjectAlias,
                                    const QString& AProjectReport, const QString& AProjectTitle,
                                    const QString& AProjectClient, const QString& AProjectGeoPos,
                                    const QString& AProjectKRBBClient, const QString& AProjectKRBBContractor,
                                    const QString& AProjectKRBBLTP, QString& AErrorMsg) {
  TVClass_ProjectParams* params = ADatabaseProject.ProjectParams();
  if (!FDatabase || !params) return false;
  {
    // The new values are tried on a temporary object, so a refused change leaves the parameters of
    // the open project as they were.
    auto check = TVClass_ProjectParams::CreateRoot();
    if (!FDatabase->PRJMAN_PrepareProjectParams(*check, params->PrjID(), AProjectName, AProjectAuthor, AProjectAlias,
                                                AProjectReport, AProjectTitle, AProjectClient, AProjectGeoPos,
                                                AProjectKRBBClient, AProjectKRBBContractor, AProjectKRBBLTP,
                                                AErrorMsg))
      return false;
  }
  params->SetPrjName(AProjectName);
  params->SetPrjAuthor(AProjectAuthor);
  params->SetPrjAlias(AProjectAlias);
  const bool extended = FDatabase->HasKRELMEProjectManager();
  if (extended) {
    TVClass_StringList* lines = params->GetEnhancedProjectParams();
    // The seven lines are told apart by position alone, so the old text is cleared first and the
    // order must stay: report, title, client, position, then the three KRBB values.
    lines->SetText(QString());
    for (const QString& line : {AProjectReport, AProjectTitle, AProjectClient, AProjectGeoPos, AProjectKRBBClient,
                                AProjectKRBBContractor, AProjectKRBBLTP})
      lines->AddString(line);
  }
  FDatabase->PRJMAN_Prepare();
  FDatabase->PRJMAN_HandleProjectParams(tecmd_update, *params);
  // The list and the tree node hold parameters of their own and would go on showing the old name.
  // They follow after the database write, so an exception there leaves both unchanged.
  if (TVClass_ProjectParams* listed = FDatabase->ProjectList() ? FDatabase->ProjectList()->FindProjectParams(params->PrjID()) : nullptr)
    listed->AssignClass(params);
  if (TVOMDB_Project* node = SearchProjektKnoten(params->PrjID())) {
    node->ProjectParams()->AssignClass(params);
    node->TreeViewUI_RefreshNodeName();
  }
  if (extended) {
    try {
      TVardokObjectDatabase objects(FDatabase);
      TVClass_DBData_Object::CreateLocal()->LOCDEF_PrepareFirstG1BORLOGDefaults(objects, *params);
    } catch (const std::exception&) {
      // The defaults are a convenience; the project itself is changed.
    }
  }
  return true;
}

// Does nothing for a node that is not a direct child of this database node. The order matters:
// windows and the open project are closed before the data goes, and the node is removed last
// because its parameters are needed until then.
void TVOMDB_Database::DeleteProject(TVOMDB_Project* AVOMProject) {
  if (!FDatabase || !AVOMProject || IndexOf(AVOMProject) < 0) return;
  TreeViewUI_BeginUpdate();
  try {
    // The id is copied into a local string, since the steps below need it while the node is being
    // taken down.
    const QString prjID = AVOMProject->PRJ_ID();
    MethodRegistry().CloseProjectWindows(FDatabase->DatabaseName(), prjID);
    AVOMProject->Close();
    ObjectWasDeleted(prjID, -1);
    {
      TVardokObjectDatabase objects(FDatabase);
      TVClass_DBData_Object::CreateLocal()->PROJECT_Delete(objects, *AVOMProject->ProjectParams());
    }
    // The project manager is loaded again so that it no longer lists the deleted project. Its
    // items are replaced by this, which is why the nodes look them up by GUID each time.
    if (FDatabase->ProjectManager()) FDatabase->ProjectManager()->Initialize(FDatabase->VDODatabase());
    AVOMProject->DeleteFromHistory();
    // The selection moves to the database node first, so that it does not rest on the node about
    // to be removed.
    TreeViewUI_SelectNode();
    TreeViewUI_RemoveChildNode(AVOMProject);
  } catch (...) {
    // Every TreeViewUI_BeginUpdate needs its TreeViewUI_EndUpdate, also when a step throws; the
    // exception then goes on to the caller.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
}
