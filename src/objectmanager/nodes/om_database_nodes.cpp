/*
 * Builds the database level of the object-manager tree and serves it afterwards: opening,
 * searching, refreshing and closing databases. The root creates a node for each visible entry of
 * VardokDatabases() and later finds these nodes by name for events and calls that arrive from
 * outside the tree. Expanding a database node opens its connection and adds its projects, then its
 * query and document branches; Close() takes all of that away again and leaves the node ready for
 * another expansion. A node's database and the database's VDODatabase() may both be null, and
 * ConnectionOpen() tests for both before it looks at the connection itself.
 */
#include "objectmanager/nodes/om_database_nodes.h"

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include <QCoreApplication>
#include <functional>
#include <stdexcept>

#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "data/databases/database_project.h"
#include "data/databases/document_item.h"
#include "data/databases/prj_def_items.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/queries/system_queries.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_Databases, TVOM_Elementar, 1106)
VARDOK_IMPLEMENT_CLASS(TVOMDB_DatabaseGroup, TVOM_Elementar, 1107)
VARDOK_IMPLEMENT_CLASS(TVOMDB_Database, TVOM_Elementar, 1108)

namespace {

// Null before the configuration is loaded as well as when it has no database section, so callers
// test the result before using it.
const TVClass_VardokConfigDatabase* ConfigDb() { return VardokConfig ? VardokConfig->ConfigDatabase() : nullptr; }

bool UserDatabases() { return ConfigDb() && ConfigDb()->UserDatabases(); }

// The errors of the database look-ups carry the message text alone.
[[noreturn]] void RaisePlain(quint16 AMsg, const QString& AArg) {
  throw std::runtime_error(GetMsgTextFmt(AMsg, {AArg}).toStdString());
}

// Looks at the direct children only and returns the first of type T in collection order, or null.
// Items of other kinds, such as projects or documents, are passed over by the cast.
template <class T>
T* FirstItemOf(const TV_Vardok& ANode) {
  for (qint32 i = 0; i < ANode.Count(); ++i)
    if (auto* item = dynamic_cast<T*>(ANode.CollectionItemClass(i))) return item;
  return nullptr;
}

}  // namespace

// ---- TVOMDB_Database ------------------------------------------------------------------------

void TVOMDB_Database::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDatabase = nullptr;
  FDatabaseGroup = nullptr;
  IgnoreWhere = false;
}

// Icon 25 stands for a node without a connection object. Otherwise the icon depends on the open
// state, which is why code that opens or closes the database calls TreeViewUI_RefreshImage()
// afterwards.
qint32 TVOMDB_Database::GetImageIndex() const {
  TVDOBASDatabase* vdo = FDatabase ? FDatabase->VDODatabase() : nullptr;
  if (!vdo) return 25;
  return vdo->IsOpen() ? vdo->OpenImageIndex() : vdo->ClosedImageIndex();
}

QString TVOMDB_Database::GetUserClassName() const {
  return FDatabase ? FDatabase->DatabaseName() : GetMsgText(2324);
}

QString TVOMDB_Database::GetHint() const {
  TVDOBASDatabase* vdo = FDatabase ? FDatabase->VDODatabase() : nullptr;
  return vdo ? vdo->VOMHint() : QString();
}

// The hint takes precedence, and the inherited details fill in when it is empty, which includes a
// node without a connection object.
QString TVOMDB_Database::GetDetails() const {
  const QString hint = GetHint();
  return hint.isEmpty() ? inherited::GetDetails() : hint;
}

// True implies that FDatabase and its VDODatabase() are both set. GetMethodList and
// SystemMeasurementDescriptionChanged rely on this and use the pointers without a further test.
bool TVOMDB_Database::ConnectionOpen() const {
  return FDatabase && FDatabase->VDODatabase() && FDatabase->VDODatabase()->IsOpen();
}

// Succeeds even without a database, since owner and link are fixed texts; the read-only flag is
// then false.
bool TVOMDB_Database::GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                                     TADC_TreeEntryType& AEntryType) const {
  AOwnerID = QStringLiteral("DBDEF");
  ALinkID = QStringLiteral("DATABASE");
  AReadOnly = FDatabase && FDatabase->INFO_DocumentsReadOnly();
  AEntryType = AdcTet_Database;
  return true;
}

// Sending needs a closed connection, the opposite of Publication_CanCreateDatabaseReport. It also
// needs a file database whose state allows projects to be copied, so a server database is refused.
bool TVOMDB_Database::Publication_CanSendData() {
  if (IsHiddenMethod(CWT_SendData) || ConnectionOpen() || !FDatabase || !FDatabase->VDODatabase()) return false;
  return FDatabase->VDODatabase()->VDO_IsFileDataBase() &&
         FDatabase->INFO_StateAllowCopyProject();
}

bool TVOMDB_Database::Publication_CanCreateDatabaseReport() {
  return !IsHiddenMethod(CWT_CreateDatabaseReport) && ConnectionOpen();
}

// Does the part of the expansion that can fail, so a false result or an exception comes before any
// query or document branch is added. A duplicate name is rejected before the connection is
// touched.
bool TVOMDB_Database::TreeViewUI_CanAddChildsOnExpand() {
  if (!FDatabase) return false;
  if (FDatabase->DuplicateName) throw EVardokError::CreateRes(3012);
  if (!FDatabase->INIT_OpenPhysicalLink()) return false;
  // The connection is open from here on. If preparing the details or listing the projects throws,
  // it is closed again before the error travels on, so a failed expansion does not leave an open
  // database behind.
  try {
    if (FDatabase->INFO_DetailsInObjectManager()) FDatabase->INFO_PrepareObjectDetails();
    // The result is ignored on purpose of the flow: a database without projects still expands and
    // gets its other branches.
    AddProjectNodes();
  } catch (...) {
    FDatabase->VardokClose();
    throw;
  }
  return true;
}

void TVOMDB_Database::TreeViewUI_AddChildsOnExpand() {
  // The connection was opened just before, so the icon has to change from closed to open.
  TreeViewUI_RefreshImage();
  if (!FDatabase) return;
  const TVDOBASDatabase* vdo = FDatabase->VDODatabase();
  // The setting HideDBSysQueries can suppress both branches. Without a connection object there are
  // no settings to ask, and the branches are then shown.
  if (FDatabase->QUERY_AddVOMDatabaseQueries() && !(vdo && vdo->DatabaseSettings()->HideDBSysQueries())) {
    TreeViewUI_AddChildNode(AddClassToCollection<TVOMDB_Objects>(), nullptr);
    TreeViewUI_AddChildNode(AddClassToCollection<TVOMDB_MesPoints>(), nullptr);
  }
  const TVClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions();
  // The second argument is a set of result types with one bit per type, here objects and measuring
  // points together. The nodes are added only if object types are defined and the database has
  // queries for this node kind.
  if (defs && defs->ObjectTypeCount() > 0 && FDatabase->QUERY_HasNodeQueries(gqqn_Database))
    AddSystemQueriesNodes(gqqn_Database, (1u << gqqrt_loc) | (1u << gqqrt_mes), QString());
  if (FDatabase->DOCUMENTS_ShowDocumentsOnNode(adcn_DataBase)) AddDocumentsNode();
}

// Returns false and leaves the query alone when AQuery is not a TVClass_VQQuery or there is no
// connection object. The table name goes through VDO_GetPrefixTabName so that it carries the
// prefix of this database.
bool TVOMDB_Database::PrepareObjectQuery(TV_Vardok* AQuery) {
  auto* query = dynamic_cast<TVClass_VQQuery*>(AQuery);
  if (!query || !FDatabase || !FDatabase->VDODatabase()) return false;
  query->InitSimpleLocQuery(FDatabase->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), QString(),
                            QString(), true);
  return true;
}

// True means that closing may go on, which also holds for a node without a database. Close() stops
// on false.
bool TVOMDB_Database::CloseAllADCMethods() {
  return !FDatabase || MethodRegistry().CloseDocumentWindows(FDatabase->DatabaseName());
}

TVOMDB_Objects* TVOMDB_Database::GetLocationsNode() const { return FirstItemOf<TVOMDB_Objects>(*this); }
TVOMDB_MesPoints* TVOMDB_Database::GetMesPointsNode() const { return FirstItemOf<TVOMDB_MesPoints>(*this); }

TVOMDB_Objects* TVOMDB_Database::CheckPrepareVOMDB_Objects() {
  TVOMDB_Objects* objects = GetLocationsNode();
  // The branch can be absent in an expanded database, for instance when HideDBSysQueries kept it
  // out, so it is created here on demand.
  if (!objects) {
    objects = AddClassToCollection<TVOMDB_Objects>();
    TreeViewUI_AddChildNode(objects, nullptr);
  }
  ExpandNode();
  objects->ExpandNode();
  return objects;
}

void TVOMDB_Database::ObjectWasDeleted(const QString& AProjectID, qint32 AObjectID) {
  // Depth first; a removed node's place is taken by the next item, which is looked at next.
  std::function<void(TV_Vardok&)> walk = [&](TV_Vardok& AParent) {
    qint32 i = 0;
    while (i < AParent.Count()) {
      auto* node = dynamic_cast<TVOM_Elementar*>(AParent.CollectionItemClass(i));
      if (!node) {
        ++i;
        continue;
      }
      // Only object and measuring-point nodes stand for a single result row. They are matched by
      // project first, because an object number is compared only within its project.
      const bool resultNode = dynamic_cast<TVOMDB_Object*>(node) || dynamic_cast<TVOMDB_MesPoint*>(node);
      if (resultNode && node->PRJ_ID() == AProjectID) {
        TVClass_VQResultObject* object = node->GetQueryResultObject();
        TVClass_VQQuery* query = node->GetVQQuery();
        bool matches = false;
        // LocationID() may throw, for example on an id that yields no number. Such a row counts as
        // not matching and the walk goes on.
        try {
          matches = object && (AObjectID == -1 || object->LocationID() == AObjectID);
        } catch (const std::exception&) {
          matches = false;
        }
        if (matches && query) {
          // Object and query were fetched from the node beforehand, since the node is gone after
          // the next call. The index stays as it is: with children A, B, C and B removed at index
          // 1, C moves to index 1 and is examined next.
          query->GetQueryResult()->Objects()->FreeCollectionItem(object);
          AParent.TreeViewUI_RemoveChildNode(node);
          continue;
        }
      } else if (dynamic_cast<TVOMDB_QueryNodeBase*>(node) && node->Count() == 0) {
        // A query node without child nodes can still hold result rows, for which the branch above
        // finds no node. They are deleted directly in the query, or the object would reappear on
        // the next expansion.
        if (TVClass_VQQuery* query = node->GetVQQuery()) query->DeleteResultObj(AProjectID, AObjectID);
      }
      walk(*node);
      ++i;
    }
  };
  walk(*this);
}

void TVOMDB_Database::Close() {
  // Asked before anything is changed, so a refusal leaves projects, connection and tree untouched.
  if (!CloseAllADCMethods()) return;
  // Projects are closed while the connection is still open; then their entries leave the database
  // collection, and only then does the database itself close.
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* project = dynamic_cast<TVOMDB_Project*>(CollectionItemClass(i))) project->Close();
  if (FDatabase) {
    if (VardokDatabases()) VardokDatabases()->RemoveDatabaseProjects(FDatabase->DatabaseName());
    FDatabase->VardokClose();
  }
  TreeViewUI_RemoveChildNodes();
  // With its child nodes removed the node would look like a leaf. Marking it as having children
  // keeps it expandable, and expanding it opens the database again.
  TreeViewUI_SetHasChildren(true);
  TreeViewUI_RefreshImage();
  // The available methods differ between open and closed, so the main window is told to treat the
  // selection as changed even though the same node stays selected.
  if (TreeViewUI_NodeIsSelected()) VOMMainWindowMessages().Post(VOMMsg_SelectionChanged, 0);
}

void TVOMDB_Database::GetMethodList() {
  inherited::GetMethodList();
  if (!FDatabase) return;
  TVDOBASDatabase* vdo = FDatabase->VDODatabase();
  // A closed database offers little more than its properties, opening and, for user databases kept
  // in the user registry, the connection methods. The early return keeps these apart from the list
  // for open databases.
  if (!ConnectionOpen()) {
    AddPopupMethod(CWT_DBPropertys, GetMsgText(2416) + QStringLiteral("..."));
    const bool valid = vdo && vdo->ValidDatabaseConfig() == vdoValidDB_IsValid;
    if (valid) AddIconMethod(CWT_OpenDatabase, 5, 2325);
    if (UserDatabases() && vdo && vdo->DatabaseSettings()->UserRegistry()) {
      AddIconMethod(CWT_DBConnectionCreate, 98, 7679);
      AddIconMethod(CWT_DBConnectionDelete, 99, 7677);
    }
    if (valid && Publication_CanSendData()) AddIconMethod(CWT_Publication, 150, 2277);
    return;
  }
  // vdo needs no null test from here on, because ConnectionOpen() was true. Databases with unique
  // object numbers offer adding objects at this level, the others offer creating projects instead:
  // with unique false, addObjects is false and CWT_ProjectCreate appears if the state allows it.
  const bool unique = vdo->UniqueLocationID();
  const bool addObjects = unique && FDatabase->INFO_AllowAddObject();
  AddPopupMethod(CWT_DatabaseConfig, quint16(3219));
  AddIconMethod(CWT_CloseDatabase, 6, 2326, -1, 3195);
  AddIconMethod(CWT_DatabaseActions, 164, 11029);
  if (addObjects) {
    AddIconMethod(CWT_CreateLoc, 7, 2318);
    if (MethodRegistry().NoActiveMethodWindow()) AddIconMethod(CWT_DatabaseAddObjects, 20, 2393);
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportSondis, 67, 2586);
  }
  if (!unique && FDatabase->INFO_AllowProjectCreate()) AddIconMethod(CWT_ProjectCreate, 1, 2313);
  AddIconMethod(CWT_ObjectTypeUpdatesDB, 159, 8794);
  const TVClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions();
  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  // Needs a writable database that allows the data type manager and has at least one object type.
  // The Tavel import below depends on the same flag.
  const bool dataTypes = !FDatabase->INFO_StateIsReadOnly() && FDatabase->INFO_StateAllowDataTypeManager() && defs &&
                         defs->ObjectTypeCount() > 0;
  if (dataTypes) AddIconMethod(CWT_MesDB_DTM, 35, 6208);
  if (dataTypes && special && special->NetworkTavel() &&
      special->TavelSettings().MeasurementDatabases.contains(FDatabase->DatabaseName().toUpper()))
    AddIconMethod(CWT_TavelImportWst, 50, 7125);
  if (FDatabase->INFO_StateAllowCopyProject() && !unique) AddIconMethod(CWT_ProjectCopyAll, 61, 2558);
  if (FDatabase->DOCUMENTS_AllowOnNode(adcn_DataBase)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddIconMethod(CWT_MapsManager, 94, 10233);
  // The registry value is kept per database name and defaults to true, so the method is offered
  // until the user's setting turns the project list off.
  if (special && special->ExternalDataImport() && FDatabase->INFO_AllowAddObject() &&
      RegReadBool(QStringLiteral("Database"), FDatabase->DatabaseName(), QStringLiteral("ShowProjectList"), true))
    AddIconMethod(CWT_PLOVIMPEXT, 20, 9016);
  if (special && special->NetworkALB()) AddIconMethod(CWT_ImportQueries, 17, 2450);
  if (special && special->NetworkTavel()) AddIconMethod(CWT_SurferISOLine, 118, 3757);
  AddIconMethod(CWT_Publication, 150, 2277);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
}

// ---- TVOMDB_Databases -----------------------------------------------------------------------

QString TVOMDB_Databases::GetUserClassName() const { return GetMsgText(2424); }

QString TVOMDB_Databases::GetDetails() const {
  // Counts the entries of the collection, not the nodes. BuildDatabaseNodes leaves out invisible
  // databases, so the number can exceed what the tree shows.
  const qint32 count = VardokDatabases() ? VardokDatabases()->Count() : 0;
  return QString::number(count) + QLatin1Char(' ') + GetMsgText(2115);
}

void TVOMDB_Databases::TreeViewUI_AddChildsOnExpand() {
  TVClass_Databases* databases = VardokDatabases();
  // The configuration is read only into an empty collection; entries that are already there keep
  // their state and the nodes are built from them.
  if (databases && databases->Count() == 0) databases->InitConfigDataBases();
  BuildDatabaseNodes();
  // The default database is only selected, not expanded, so this step does not open its
  // connection.
  if (ConfigDb() && !ConfigDb()->IgnoreDefaultDatabase())
    if (TVOMDB_Database* node = FindDatabaseByName(ConfigDb()->DefaultDatabase())) node->TreeViewUI_SelectNode();
}

void TVOMDB_Databases::BuildDatabaseNodes() {
  if (!TreeViewUI_HasConnection()) return;
  const QStringList groups = VardokConfig ? VardokConfig->SystemDatabasesGroups : QStringList();
  // Runs parallel to groups: entry n is the node for name n, so an index found in groups can be
  // used here directly.
  std::vector<TVOMDB_DatabaseGroup*> groupNodes;
  for (const QString& name : groups) {
    auto* group = AddClassToCollection<TVOMDB_DatabaseGroup>();
    group->GroupName = name;
    groupNodes.push_back(group);
  }
  // Called while the databases are not yet in the collection. They get their tree nodes in the
  // second loop, where each goes either under its group or directly under this node.
  TreeViewUI_AddChildNodes(nullptr);
  TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; databases && i < databases->Count(); ++i) {
    TVClass_Database* db = databases->Database(i);
    if (!db || !db->VOMVisible()) continue;
    auto* node = AddClassToCollection<TVOMDB_Database>();
    node->SetDatabase(db);
    const QString vomGroup = db->VDODatabase() ? db->VDODatabase()->DatabaseSettings()->VOMGroup() : QString();
    const qint32 at = groups.indexOf(vomGroup);
    // A database with no group, or with one that is not configured, keeps FDatabaseGroup null and
    // appears at the top level. With groups North and South, a database set to South gets index 1,
    // and one set to West gets -1 and stays ungrouped.
    if (!vomGroup.isEmpty() && at >= 0) node->FDatabaseGroup = groupNodes[size_t(at)];
  }
  TreeViewUI_BeginUpdate();
  // Grouped databases remain items of this collection as well; the group decides only the place in
  // the tree. The searches in this class can therefore loop over the direct items and still reach
  // them all.
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i))) {
      if (node->FDatabaseGroup)
        node->FDatabaseGroup->TreeViewUI_AddChildNode(node, nullptr);
      else
        TreeViewUI_AddChildNode(node, nullptr);
    }
  TreeViewUI_EndUpdate();
}

// A node is returned only if it has a database with a connection object, so callers may use
// node->Database() without testing it.
TVOMDB_Database* TVOMDB_Databases::FindDatabaseByName(const QString& ADBName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (node && node->Database() && node->Database()->VDODatabase() &&
        node->Database()->DatabaseName().compare(ADBName, Qt::CaseInsensitive) == 0)
      return node;
  }
  return nullptr;
}

bool TVOMDB_Databases::HasOpenDatabase() const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (node && node->ConnectionOpen()) return true;
  }
  return false;
}

// Searches the databases in collection order by project id alone and returns the first hit, or
// null. Projects without a node are not found.
TVOMDB_Project* TVOMDB_Databases::SearchProjektKnoten(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i)))
      if (TVOMDB_Project* project = node->SearchProjektKnoten(APrjID)) return project;
  return nullptr;
}

void TVOMDB_Databases::GetMethodList() {
  inherited::GetMethodList();
  if (UserDatabases()) AddIconMethod(CWT_DBConnectionCreate, 97, 7672, -1, 1084);
  AddIconMethod(CWT_CompareVardokObjects, 72, 6233);
}

void TVOMDB_Databases::DatabaseOpenEvent(const QString& ADBName) {
  if (TVOMDB_Database* node = FindDatabaseByName(ADBName)) node->TreeViewUI_RefreshImage();
}

TVOMDB_Database* TVOMDB_Databases::OpenDatabase(const QString& ADBName) {
  TVOMDB_Database* node = FindDatabaseByName(ADBName);
  if (!node) return nullptr;
  // The outcome of the expansion is not reported here. A caller that depends on an open connection
  // asks ConnectionOpen() on the returned node.
  node->ExpandNode();
  QCoreApplication::processEvents();
  return node;
}

void TVOMDB_Databases::ADCCheckVOMChange(const TVClass_DocumentItem& ADocument) {
  // Property 10 of the document supplies the database name for the look-up; a document of a
  // database without a node is ignored.
  if (TVOMDB_Database* node = FindDatabaseByName(ADocument.GetPVString(10))) node->ADCObjectOLEChange(ADocument);
}

TVClass_Database* TVOMDB_Databases::OpenDataBaseCOMEditMesData(const QString& ADatabaseName, const QString& AUserName,
                                                               const QString& APassword) {
  TVOMDB_Database* node = FindDatabaseByName(ADatabaseName);
  if (!node) RaisePlain(2354, ADatabaseName);
  bool opened = false;
  try {
    // Opens the connection directly with the given login and does not expand the node. An
    // exception and a plain false are treated alike and end in message 2729.
    opened = node->Database()->INIT_OpenPhysicalLink(AUserName, APassword, true);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened) RaisePlain(2729, ADatabaseName);
  return node->Database();
}

TVClass_DatabaseProject* TVOMDB_Databases::OpenPrjStringParams(const QString& ACDBName, const QString& ACPrjID) {
  TVOMDB_Database* node = FindDatabaseByName(ACDBName);
  if (!node) RaisePlain(2465, ACDBName);
  // The expansion opens the database and lists its projects, ProjektNeeded then supplies the
  // project's node if the list lacks it, and only after that is the project looked up in the
  // database collection.
  node->ExpandNode();
  node->ProjektNeeded(ACPrjID);
  TVClass_DatabaseProject* project = VardokDatabases() ? VardokDatabases()->FindProject(ACDBName, ACPrjID) : nullptr;
  if (!project) RaisePlain(2466, ACPrjID);
  return project;
}

void TVOMDB_Databases::CheckAutoOpenDatabases() {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (!node) continue;
    TVDOBASDatabase* vdo = node->Database() ? node->Database()->VDODatabase() : nullptr;
    // Ends the whole loop, not just this round. Items that are not database nodes, such as groups,
    // were already skipped above.
    if (!vdo) return;
    try {
      // The order of the tests matters: an open database is left alone, and the ini parameters are
      // read before AutoOpen() is asked. The try block sits inside the loop so that an error ends
      // only this database's turn.
      if (!vdo->IsOpen() && vdo->VDO_GetIniParams(node->Database()->DatabaseName(), false) &&
          vdo->DatabaseSettings()->AutoOpen()) {
        node->ExpandNode();
        node->TreeViewUI_SelectNode();
      }
    } catch (const std::exception&) {
      // The next database is opened all the same.
    }
  }
}

void TVOMDB_Databases::ListViewUI_AddDatabases(TVE_CustomListViewHandler* AListViewHandler, bool AOpenOnly,
                                               const QString& AExcludeDBName) {
  if (!AListViewHandler) return;
  AListViewHandler->BeginUpdate();
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (!node || !node->Database() || !node->Database()->VDODatabase()) continue;
    // Names are compared without regard to case. An empty AExcludeDBName excludes no named
    // database.
    if (node->Database()->DatabaseName().compare(AExcludeDBName, Qt::CaseInsensitive) == 0) continue;
    if (AOpenOnly && !node->ConnectionOpen()) continue;
    node->ListViewUI_AddListItem(AListViewHandler, -1);
  }
  AListViewHandler->EndUpdate();
}

void TVOMDB_Databases::ProjectOpenEvent(const QString& APrjID) {
  TVOMDB_Project* node = SearchProjektKnoten(APrjID);
  if (!node) return;
  node->TreeViewUI_RefreshImage();
  // The main window is informed only if the opened project is the selected one, since the
  // selection's methods and details may now differ.
  if (node->TreeViewUI_NodeIsSelected()) VOMMainWindowMessages().Post(VOMMsg_SelectionChanged, 0);
}

// Returns null for an index without an entry. The place is found by scanning for the first
// ungrouped node whose name is not smaller, which presumes that those nodes are in name order:
// with Alpha and Delta present, Beta goes before Delta, while Zeta finds no such node and goes to
// the end.
TVOMDB_Database* TVOMDB_Databases::AddNewDB(qint32 AIdx) {
  TVClass_Database* db = VardokDatabases() ? VardokDatabases()->Database(AIdx) : nullptr;
  if (!db) return nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (!node || node->FDatabaseGroup || !node->Database()) continue;
    if (node->Database()->DatabaseName().compare(db->DatabaseName(), Qt::CaseInsensitive) >= 0) {
      // Index i counts all items, groups included, and is the position of the found node, so the
      // collection and the tree both place the new node directly before it.
      auto* added = static_cast<TVOMDB_Database*>(InsertClassToCollection(i, TVOMDB_Database::StaticClass()));
      added->SetDatabase(db);
      TreeViewUI_InsertChildNode(node, added);
      return added;
    }
  }
  auto* added = AddClassToCollection<TVOMDB_Database>();
  added->SetDatabase(db);
  TreeViewUI_AddChildNode(added, nullptr);
  return added;
}

void TVOMDB_Databases::SystemMeasurementDescriptionChanged() {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i)); node && node->ConnectionOpen())
      node->Database()->MEASUREMENTS_SystemMeasurementDescriptionChanged();
}

void TVOMDB_Databases::TrySelectDocEntry() {
  // The selected node does the work itself; without a selection of a suitable kind nothing
  // happens.
  if (auto* node = dynamic_cast<TVOM_Elementar*>(TreeViewUI_SelectedObjectClass(TVOM_Elementar::StaticClass())))
    node->TrySelectDocEntry();
}

void TVOMDB_Databases::RefreshSysQuery(const TVClass_VQSystemQuery& AnSysQuery, const QString& ASysQueryFileName) {
  const TVClass_VQQuery* source = AnSysQuery.GetVQQuery();
  if (!source) return;
  std::function<void(TV_Vardok&)> walk = [&](TV_Vardok& AParent) {
    for (qint32 i = 0; i < AParent.Count(); ++i) {
      auto* node = dynamic_cast<TVOM_Elementar*>(AParent.CollectionItemClass(i));
      if (!node) continue;
      // A query node shows the system query if its definition item has data and its Obj_EnhDesc
      // equals the file name, ignoring case. The same query can be shown under several databases
      // and projects, so the walk goes on after a hit.
      if (auto* queryNode = dynamic_cast<TVOMDB_QueryNodeBase*>(node);
          queryNode && queryNode->QPrjDefItem && queryNode->QPrjDefItem->Obj_Data() &&
          queryNode->QPrjDefItem->Obj_EnhDesc.compare(ASysQueryFileName, Qt::CaseInsensitive) == 0) {
        const TVClass_VQQuery* old = queryNode->GetVQQuery();
        // Has to be read before InitializeQuery replaces the definition. It decides at the end
        // whether the query runs again, so a query that was never executed is changed without
        // being run.
        const bool executed = old && old->IsExecuted();
        queryNode->QPrjDefItem->InitializeQuery(*source);
        // Results of the former definition no longer count, so the query is marked as not executed
        // before any refresh.
        if (TVClass_VQQuery* query = queryNode->GetVQQuery()) query->Executed = false;
        queryNode->QPrjDefItem->SetObj_Name(source->QueryName());
        queryNode->TreeViewUI_RefreshNodeName();
        if (executed) queryNode->Refresh(false, true);
      }
      walk(*node);
    }
  };
  walk(*this);
}

void TVOMDB_Databases::RefreshSysQueries(const QStringList& AFileList) {
  const TVClass_VQSystemQueries* list = VQSystemQueries();
  if (!list) return;
  // Files that belong to no known system query are skipped. Each match causes its own walk through
  // the whole tree.
  for (const QString& file : AFileList)
    if (const TVClass_VQSystemQuery* query = list->FindSystemQueryByFileName(file)) RefreshSysQuery(*query, file);
}

void TVOMDB_Databases::NewObjectFromBaseEditor() {
  // Lets pending events run first, so that the selection read next is up to date.
  QCoreApplication::processEvents();
  auto* selected = dynamic_cast<TVOM_Elementar*>(TreeViewUI_SelectedObjectClass(TVOM_Elementar::StaticClass()));
  TVOMDB_Database* dbNode = selected ? selected->GetDataBaseKnoten() : nullptr;
  if (!dbNode || !dbNode->Database()) return;
  const TVDOBASDatabase* vdo = dbNode->Database()->VDODatabase();
  if (vdo && vdo->UniqueLocationID()) {
    dbNode->TreeViewUI_SelectNode();
    QCoreApplication::processEvents();
    // The events processed above may have moved the selection, or the tree may have refused it.
    // The method starts only if the database node really is selected, because it works on the
    // selection.
    if (dbNode->TreeViewUI_NodeIsSelected()) VOMMainWindowMessages().Post(VOMMsg_StartMethod, CWT_CreateLoc);
    return;
  }
  TVOMDB_Project* prj = selected->GetProjektKnoten();
  TVOMDB_Objects* objects = prj ? prj->GetLocationsNode() : nullptr;
  if (!objects) return;
  const QString type = selected->ObjectTypeDecriptor();
  // The query for the selection's object type is preferred and the one without a type is the
  // fallback. CreateNewLocation receives the type in both cases, so the new object keeps it even
  // when the general query creates it.
  TVOMDB_ObjectQuery* query = type.isEmpty() ? nullptr : objects->GetDescLocQuery(type);
  if (!query) query = objects->GetDescLocQuery(QString());
  if (!query) return;
  query->TreeViewUI_SelectNode();
  query->CreateNewLocation(type);
}
