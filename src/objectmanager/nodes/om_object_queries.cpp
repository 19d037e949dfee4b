// The objects branch: the objects node, its query nodes and the object nodes a query
// finds, with their methods, documents and the creation and deletion of objects.
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/object_details.h"
#include "data/databases/object_registry.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "model/database/progress_action.h"
#include "model/database/vdo_database.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/measurements/measurement_data_type_diffs.h"
#include "model/objecttypes/object_type_definitions.h"
#include "objectmanager/nodes/om_data_edit_node_info.h"
#include "objectmanager/nodes/om_node_kinds.h"

// Builds the tree nodes for object queries and the objects they find, and decides which methods
// each node offers. Expanding a query node fetches its executed query and adds one child per
// result object; the child keeps pointers to the query and the result object and its own copy of
// project id and object number. Creation goes through a local object service, then clears the
// query's Executed flag and refreshes the node, while deletion is reported to the database node.
// Rights come from the database, hidden methods from the query configuration and installation
// switches from VardokConfig.
VARDOK_IMPLEMENT_CLASS(TVOMDB_Objects, TVOM_Elementar, 1110)
VARDOK_IMPLEMENT_CLASS(TVOMDB_QueryNodeBase, TVOM_Elementar, 0)

namespace {

// Gives null both for a missing item and for an item whose data is no TVClass_VQQuery, so callers
// need one check only.
TVClass_VQQuery* ItemQuery(const TVClass_PrjDefItem* AItem) {
  return AItem ? dynamic_cast<TVClass_VQQuery*>(AItem->Obj_Data()) : nullptr;
}

bool SystemEditing() { return VardokConfig && VardokConfig->ConfigSystem()->SystemEdit(); }

const TVClass_VardokConfigSpecialFunctions* SpecialFunctions() {
  return VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
}

// The archive methods of the installation that keeps an archive stock, offered to its users.
void AddArchiveMethods(TVOM_Elementar& ANode) {
  const TVClass_VardokConfigSpecialFunctions* special = SpecialFunctions();
  if (!special || !special->NetworkWUMP()) return;
  // The installation switch alone does not show these two: each must also pass IsUserMethod, which
  // AddArchiveImportMethods does not ask.
  if (ANode.IsUserMethod(CWT_WUMP_ImportExtData)) ANode.AddIconMethod(CWT_WUMP_ImportExtData, 95, 9114);
  if (ANode.IsUserMethod(CWT_WUMP_MoveToArchiv)) ANode.AddIconMethod(CWT_WUMP_MoveToArchiv, 83, 9119);
}

// The archive imports of two more installations, each offered under its own switch.
void AddArchiveImportMethods(TVOM_Elementar& ANode) {
  const TVClass_VardokConfigSpecialFunctions* special = SpecialFunctions();
  if (!special) return;
  // The switches are independent; with both on, both imports are offered, with the same numbers 95
  // and 9114.
  if (special->NetworkDROSK()) ANode.AddIconMethod(CWT_DORSA_ImportExtData, 95, 9114);
  if (special->NetworkKRU()) ANode.AddIconMethod(CWT_KX_ImportToArchive, 95, 9114);
}

bool ObjectCompareSwitch() {
  return VardokConfig && VardokConfig->ConfigSpecialFunctions() && VardokConfig->ConfigSpecialFunctions()->ObjectCompare();
}

// Shared by the AGS export of query nodes and object nodes and by the ground description export,
// so a change here alters all three.
bool HasGroundDescriptionStructure(const TVOM_Elementar& ANode) {
  const TVClass_Database* db = ANode.GetDatabase();
  return db && db->ObjectTypeDefinitions() && db->ObjectTypeDefinitions()->GroundDescription_HasObjectStructure();
}

// The query's favoured query or result layouts when there are any.
TVClass_FavouredLayouts* Favoured(const TVClass_VQQuery* AQuery, bool AResults) {
  // A layout list that exists but is empty is returned as null too. Query nodes ask with AResults
  // false, result nodes with true.
  if (!AQuery || !AQuery->GetFavouredQueryLayouts()) return nullptr;
  TVClass_FavouredLayouts* layouts = AResults ? AQuery->GetFavouredQueryLayouts()->ResultLayouts()
                                              : AQuery->GetFavouredQueryLayouts()->QueryLayouts();
  return layouts && layouts->Count() > 0 ? layouts : nullptr;
}

// An empty id means the node has no project node above it; the method lists test for this before
// they offer creation.
QString NodeProjectID(const TVOM_Elementar& ANode) {
  const TVOMDB_Project* prj = ANode.GetProjektKnoten();
  return prj ? prj->PRJ_ID() : QString();
}

}  // namespace

// ---- TVOMDB_Objects --------------------------------------------------------------------------------

QString TVOMDB_Objects::GetUserClassName() const { return GetMsgText(2330); }
QString TVOMDB_Objects::PRJ_ID() const { return NodeProjectID(*this); }
QString TVOMDB_Objects::GetQueryTemplateObjectID() const { return IsChildOfDatabase() ? QString() : PRJ_ID(); }

void TVOMDB_Objects::GetMethodList() {
  inherited::GetMethodList();
  TVClass_Database* db = GetDatabase();
  // Without a database the node keeps just the inherited methods.
  if (!db) return;
  const QString prj = PRJ_ID();
  // Importing and adding need a project, so both are false for an empty id. The right to edit
  // queries is asked with an empty id as well, so query methods do not depend on a project here.
  const bool canImport = !prj.isEmpty() && db->PROJECT_CanImportObjects(prj);
  const bool canAdd = !prj.isEmpty() && db->PROJECT_CanAddObjects(prj);
  const bool editQueries = db->PROJECT_CanEditQueries(prj);
  if (canAdd) AddIconMethod(CWT_CreateLoc, 7, 2318);
  if (editQueries) {
    AddIconMethod(CWT_AddLocQuery, 12, 2341);
    // The two group methods are left out while a method window is active; adding a single query
    // stays possible.
    if (!MethodRegistry().ActiveMethodWindow()) {
      AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
      AddIconMethod(CWT_ImportObjectGroup, 158, 4484);
    }
  }
  if (canImport) {
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportSondis, 67, 2586);
    // The SEP import needs at least one globally defined object type counted under 1 or 2.
    const TVClass_ObjectTypeDefinitions* global = GlobalObjectTypeDefinitions();
    if (global && (global->CountObjectTypes(1) > 0 || global->CountObjectTypes(2) > 0))
      AddIconMethod(CWT_ImportSEP, 32, 2450);
  }
  if (db->HasLayerQueryTables() && editQueries) AddIconMethod(CWT_VLQManager, 84, 1145);
  AddPopupMethod(CWT_Refresh, quint16(2378));
}

// Searches the present children only and does not expand the node, so null can also mean that the
// children were not built yet. An empty type looks for the all-objects query by its query type;
// any other type is compared with the query's ObjectDescriptor, ignoring case. The first match in
// child order wins.
TVOMDB_ObjectQuery* TVOMDB_Objects::GetDescLocQuery(const QString& AObjectType) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_ObjectQuery*>(CollectionItemClass(i));
    const TVClass_VQQuery* query = node ? node->GetVQQuery() : nullptr;
    if (!query) continue;
    if (AObjectType.isEmpty()) {
      // Both query types are accepted, so the all-objects node is still found after
      // CheckAllObjectsReplace has changed its type.
      if (query->GetQueryType() == gqgqt_AllObjects || query->GetQueryType() == gqgqt_AllObjectsReplace) return node;
    } else if (query->ObjectDescriptor.compare(AObjectType, Qt::CaseInsensitive) == 0) {
      return node;
    }
  }
  return nullptr;
}

// Puts the database's replacement for the default all-objects query, if there is one, into the
// project's item and updates the node that shows it. It does nothing unless that node is already
// among the children.
void TVOMDB_Objects::CheckAllObjectsReplace() {
  TVClass_DatabaseProject* project = GetProjekt();
  TVClass_Database* db = GetDatabase();
  TVOMDB_ObjectQuery* all = GetDescLocQuery(QString());
  if (!project || !db || !all) return;
  TVClass_PrjDefItem* item = db->PROJECT_Queries(*project).QUERREL_HasObjectTypeQuery(QString());
  TVClass_VQQuery* query = ItemQuery(item);
  // The changed query type marks a finished replacement, so repeated calls, such as those from
  // CheckForNewLTP, end here.
  if (!query || query->GetQueryType() == gqgqt_AllObjectsReplace) return;
  const auto* replacing =
      dynamic_cast<const TVClass_VQQuery*>(db->QUERY_FindReplaceDefaultQuery({gqqrt_loc}, GetMsgText(2316)));
  if (!replacing) return;
  item->InitializeQuery(*replacing);
  // The query is fetched again after InitializeQuery, so that the type and the flag are set on the
  // query the item holds now and not on the one read before.
  query = ItemQuery(item);
  query->SetQueryType(gqgqt_AllObjectsReplace);
  // Results of the former definition must not be shown under the new one.
  query->Executed = false;
  // The name has to be set before the node name is refreshed, or the tree would show the old one.
  item->SetObj_Name(replacing->QueryName());
  all->TreeViewUI_RefreshNodeName();
  Refresh(false, true);
}

// Adds a node for the query of an object type that has become available, unless the branch already
// shows it. The final replacement check is reached only if no node for the item existed before.
void TVOMDB_Objects::CheckForNewLTP(const QString& AObjectType) {
  TVClass_DatabaseProject* project = GetProjekt();
  TVClass_Database* db = GetDatabase();
  // A branch without children is left alone.
  if (Count() == 0 || !project || !db) return;
  TVClass_PrjDefItem* item = db->PROJECT_Queries(*project).QUERREL_HasObjectTypeQuery(AObjectType);
  if (!item) return;
  // Nodes are compared by their item pointer and not by name, so two queries with equal names stay
  // distinct.
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_ObjectQuery*>(CollectionItemClass(i)); node && node->QPrjDefItem == item)
      return;
  if (TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item, -1)) {
    // Just behind the all-objects node.
    if (TVOMDB_ObjectQuery* all = GetDescLocQuery(QString()); all && all != node) {
      // If the all-objects node is at 0 and the new node was appended at 3 of 4 children, the
      // target is 1; 1 is less than 3, so the node moves. With just these two nodes the target is
      // 1 and the last index is 1, so nothing moves.
      const qint32 at = IndexOf(all) + 1;
      if (at < Count() - 1) {
        TV_Vardok* next = CollectionItemClass(at);
        // Tree view and collection keep their own order. Both are moved, or child indexes would no
        // longer match what the tree shows.
        node->TreeViewUI_MoveTo(next, TVardokNodeAttachMode(2));
        MoveItem(IndexOf(node), at);
      }
    }
  }
  CheckAllObjectsReplace();
}

// ---- Query nodes of both branches --------------------------------------------------------------

void TVOMDB_QueryNodeBase::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  QueryImageIndex = -1;
  QPrjDefItem = nullptr;
  // An item counts as borrowed until whoever sets it also sets this flag; only an owned item is
  // deleted with the node.
  QPrjDefItemOwned = false;
}

void TVOMDB_QueryNodeBase::FreeRuntimeData() {
  // The pointer and the flag are cleared together, so a second call cannot delete the item again.
  if (QPrjDefItem && QPrjDefItemOwned) delete QPrjDefItem;
  QPrjDefItem = nullptr;
  QPrjDefItemOwned = false;
  inherited::FreeRuntimeData();
}

QString TVOMDB_QueryNodeBase::GetUserClassName() const {
  const TVClass_Database* db = GetDatabase();
  // The database builds the displayed name from the item; the item's plain name is the fallback
  // for a node without a database.
  if (db) return db->QUERY_GetVOMName(QPrjDefItem);
  return QPrjDefItem ? QPrjDefItem->Obj_Name() : QString();
}

QString TVOMDB_QueryNodeBase::PRJ_ID() const { return NodeProjectID(*this); }

TVClass_FavouredLayouts* TVOMDB_QueryNodeBase::GetFavouredLayouts() const { return Favoured(GetVQQuery(), false); }

// Clearing the flag makes the refresh work with a new result instead of the objects found earlier.
void TVOMDB_QueryNodeBase::BeforeRefresh() {
  if (TVClass_VQQuery* query = GetVQQuery()) query->Executed = false;
}

void TVOMDB_QueryNodeBase::AfterRefresh() { MethodRegistry().RefreshNode(this); }

bool TVOMDB_QueryNodeBase::IsHiddenQueryMethod(qint32 AMethodVUID) const {
  const TVClass_VQQuery* query = GetVQQuery();
  // Without a query nothing is reported as hidden.
  return query && query->GetQueryConfig()->ConfigVOM()->IsHiddenQueryMethod(AMethodVUID);
}

bool TVOMDB_QueryNodeBase::Publication_CanSHPExport() {
  const TVClass_VQQuery* query = GetVQQuery();
  // Only queries executed as an SQL select can be exported; a node without a query cannot.
  return !IsHiddenMethod(CWT_SHP_Export) && query && query->GetQueryExecuteType() == gqqet_sqlselect;
}

// Has to run before DataEdit_GetNodeInfo, which does not execute the query itself and returns with
// the info untouched if there is no result.
void TVOMDB_QueryNodeBase::DataEdit_Prepare() { ExecutedObjectQueryNeeded(); }

void TVOMDB_QueryNodeBase::DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) {
  TVClass_VQQuery* query = GetVQQuery();
  if (!ANodeInfo || !query || !query->IsExecuted()) return;
  TVClass_VQResultObjects* objects = query->GetQueryResult()->Objects();
  for (qint32 i = 0; i < objects->Count(); ++i) {
    // The first object is used in any case, the others only if the collection mode is 1. With five
    // objects, mode 1 gives five calls and any other mode one; the last argument is true for the
    // first call only.
    if (i > 0 && NodeInvTypeCollection != 1) break;
    DataEdit_GetResultObjectNodeInfo(*ANodeInfo, *objects->Object(i), i == 0);
  }
}

// Common start of filling a query node with result nodes. The two output flags are set only if a
// query is returned, so callers must test the result first and preset the flags.
TVClass_VQQuery* TVOMDB_QueryNodeBase::PrepareResultNodes(quint8 ANodeKind, TADCObjectNode ADocumentsKind,
                                                           bool& AAllowChilds, bool& AHasNodeQueries) {
  // Reset before the first return, so that a failed call does not leave the progress setting of an
  // earlier expansion behind.
  ChildProgressReported = false;
  TVClass_Database* db = GetDatabase();
  TVClass_VQQuery* query = db ? ExecutedObjectQueryNeeded() : nullptr;
  if (!query) return nullptr;
  const TVClass_VQConfigVOM* vom = query->GetQueryConfig()->ConfigVOM();
  AAllowChilds = vom->AllowOpenChildNodes();
  AHasNodeQueries = db->QUERY_HasNodeQueries(static_cast<TVQ_QueryParentNodeType>(ANodeKind));
  // Details count only if the query's configuration wants them for child nodes and the database
  // shows documents on this kind of node or details in the object manager.
  const bool details = vom->DetailsForChildsNodes() &&
                       (db->DOCUMENTS_ShowDocumentsOnNode(ADocumentsKind) || db->INFO_DetailsInObjectManager());
  // Progress is shown for results of QueryNodesProgressFrom records or more, and for smaller ones
  // as soon as details are involved.
  ChildProgressReported = query->RecCnt >= QueryNodesProgressFrom || details;
  return query;
}

// Offers the methods that act on the query itself. AGroup tells a group of objects from a normal
// query, which use different edit and delete methods.
void TVOMDB_QueryNodeBase::AddQueryMethods(bool AGroup) {
  TVClass_VQQuery* query = GetVQQuery();
  if (!query || !QPrjDefItem) return;
  if (MethodRegistry().ActiveWindowHasNode(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
  if (MethodRegistry().ActiveWindowTakesNode(this)) AddIconMethod(CWT_ProjectAddObjF, 20, 2393);
  const bool params = query->HasParams();
  // An item with an identifier can be edited, duplicated and deleted according to the user's
  // rights. An item with -1 gets methods only if it comes with Obj_Config, and deletion is never
  // among them.
  if (QPrjDefItem->Obj_Ident() != -1) {
    if (AGroup) {
      // Building a group is not offered again while that method is already active for the node.
      if (!MethodIsActive(CWT_BuildLocGroup) && CanModifyQuery()) AddIconMethod(CWT_BuildLocGroup, 10, 2337);
      if (!MethodRegistry().IsActiveMethodWindowOf(this)) {
        if (CanDuplicateQuery()) AddIconMethod(CWT_DuplQG, 45, 2538);
        if (CanModifyQuery()) AddIconMethod(CWT_DelLocGroup, 15, 2351);
      }
    } else {
      if (CanModifyQuery()) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
      if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
      // Outside a project the copy is made with CWT_DuplQG, inside one with CWT_DuplQGProjekt.
      if (CanDuplicateQuery()) AddIconMethod(PRJ_ID().isEmpty() ? CWT_DuplQG : CWT_DuplQGProjekt, 44, 2537);
      if (CanModifyQuery()) AddIconMethod(CWT_DelLocQuery, 13, 2342);
    }
  } else if (QPrjDefItem->Obj_Config) {
    if (params) AddIconMethod(CWT_NewQParams, 43, 2514);
    // Editing a configured query depends on the system editing switch and not on CanModifyQuery.
    if (SystemEditing()) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (CanDuplicateQuery()) AddIconMethod(CWT_DuplQGProjekt, 44, 2537);
  }
}

// ---- TVOMDB_ObjectQuery -----------------------------------------------------------------------------

QString TVOMDB_ObjectQuery::GetHint() const {
  const TVClass_VQQuery* query = GetVQQuery();
  // The hint never runs the query: until it has been executed the hint is empty and GetDetails
  // falls back to the inherited text.
  if (!query || !query->IsExecuted()) return QString();
  return QString::number(query->ObjectCount()) + QLatin1Char(' ') + GetMsgText(3686);
}

QString TVOMDB_ObjectQuery::GetDetails() const {
  const QString hint = GetHint();
  return hint.isEmpty() ? inherited::GetDetails() : hint;
}

void TVOMDB_ObjectQuery::TreeViewUI_AddChildsOnExpand() {
  bool allowChilds = false;
  bool hasNodeQueries = false;
  // Runs the query if needed; after a null result the two flags still hold their presets and no
  // child is added.
  TVClass_VQQuery* query = PrepareResultNodes(gqqn_Location, adcn_Location, allowChilds, hasNodeQueries);
  if (!query) return;
  if (ChildProgressReported)
    VDAction().Start(GetMsgText(2372) + QStringLiteral(" ( ") + GetMsgText(4133) + QStringLiteral(": ") +
                         QString::number(query->ObjectCount()) + QStringLiteral(" )"),
                     query->RecCnt + 1);
  for (qint32 i = 0; i < query->ObjectCount(); ++i) {
    // Shows the name of the object being added, as long as a progress display was started above.
    if (ChildProgressReported) VDAction().ActionTxt = query->ObjectAt(i)->VisName();
    AddVOMDB_Object(query, query->ObjectAt(i), allowChilds, hasNodeQueries);
  }
  // Stop is bound to the same flag as Start, so that the two stay paired.
  if (ChildProgressReported) VDAction().Stop();
}

TVOMDB_Object* TVOMDB_ObjectQuery::AddVOMDB_Object(TV_Vardok* AQuery, TVClass_VQResultObject* AObject,
                                                   bool AAllowChilds, bool AHasNodeQueries) {
  auto* node = AddClassToCollection<TVOMDB_Object>();
  // The node does not copy the result object, so it depends on the query's result staying alive.
  // Project id and object number are taken over as values.
  node->PVQ_TVQuery = AQuery;
  node->PVQ_TVObject = AObject;
  node->PrivPRJID = AObject->PRJID();
  try {
    // Reading the number can throw for an id without one. The node is then kept with number 0, so
    // one such object does not end the whole expansion.
    node->PrivLOCID = AObject->LocationID();
  } catch (const std::exception&) {
    node->PrivLOCID = 0;
  }
  node->AllowChilds = AAllowChilds;
  node->HasNodeQueries = AHasNodeQueries;
  // Comes after the fields are filled, because the node's image, name and expandability are
  // derived from them.
  TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

void TVOMDB_ObjectQuery::GetMethodList() {
  inherited::GetMethodList();
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  TVClass_VQQuery* query = nullptr;
  try {
    // Getting the query can throw, for instance for a definition that can no longer be built. The
    // exception is shown through the UI bridge and not passed on, so the node's menu still opens.
    query = ObjectQueryNeeded();
  } catch (const std::exception& e) {
    // With a failing query only deletion is added, so the user can get rid of it. The numbers 15
    // and 2351 for a group, 13 and 2342 otherwise, must match those in AddQueryMethods.
    if (CanModifyQuery())
      AddIconMethod(QPrjDefItem && QPrjDefItem->IsLocGroup() ? CWT_DelLocGroup : CWT_DelLocQuery,
                    QPrjDefItem && QPrjDefItem->IsLocGroup() ? 15 : 13,
                    QPrjDefItem && QPrjDefItem->IsLocGroup() ? 2351 : 2342);
    if (VardokUIBridge().UIOnShowException) VardokUIBridge().UIOnShowException(e);
    return;
  }
  const bool group = QPrjDefItem && QPrjDefItem->IsLocGroup();
  AddQueryMethods(group);
  const QString prj = PRJ_ID();
  // Creation needs a project, the right to add objects and a query that allows it. A query bound
  // to an object type uses CWT_CreateLocFunc, one without a descriptor CWT_CreateLoc.
  if (query && !prj.isEmpty() && db->PROJECT_CanAddObjects(prj) && query->CanCreateLoc())
    AddIconMethod(query->ObjectDescriptor.isEmpty() ? CWT_CreateLoc : CWT_CreateLocFunc, 7, 2318);
  AddIconMethod(CWT_GeneralDataGrid, 25, 2314);
  AddGraphicMethod();
  AddIconMethod(CWT_WebMap, 156, 10124);
  AddIconMethod(CWT_StartSchnitt, 18, 2382);
  AddIconMethod(CWT_StartLageplan, 21, 2397);
  // A read-only project loses the calculation and two of the imports; the measurement and document
  // imports below are offered regardless.
  const bool readOnly = db->PROJECT_IsReadOnly(prj);
  if (!readOnly) AddIconMethod(CWT_CalcSyn, 46, 2542);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
  AddIconMethod(CWT_Publication, 150, 2277);
  if (!readOnly) {
    AddIconMethod(CWT_ImportGeneralData, 121, 4034);
    AddIconMethod(CWT_ImportSondis, 67, 4035);
  }
  AddIconMethod(CWT_ImportMeasurementData, 128, 6125);
  AddIconMethod(CWT_DocumentImport, 132, 8324);
  if (ObjectCompareSwitch()) AddIconMethod(CWT_CompareVardokObjects, 72, 6233);
  AddArchiveMethods(*this);
  AddArchiveImportMethods(*this);
  // Deleting everything is held back while a method window is active.
  if (!MethodRegistry().HasActiveMethodWindow() && db->PROJECT_CanDeleteObjects(prj))
    AddIconMethod(CWT_DeleteAllLocs, 9, 2448);
  AddPopupMethod(CWT_Refresh, quint16(2378));
  if (group) AddPopupMethod(CWT_RefreshGONames, quint16(4626));
}

bool TVOMDB_ObjectQuery::Publication_CanSEPExport() {
  const TVClass_Database* db = GetDatabase();
  // The cheap checks come first, so the query is not fetched for a hidden method or when no type
  // is counted under 1.
  if (IsHiddenMethod(CWT_ExportSEP) || !db || !db->ObjectTypeDefinitions() ||
      db->ObjectTypeDefinitions()->CountObjectTypes(1) == 0)
    return false;
  const TVClass_VQQuery* query = ObjectQueryNeeded();
  return query && query->CanSEPExport();
}

bool TVOMDB_ObjectQuery::Publication_CanAGSExport() { return HasGroundDescriptionStructure(*this); }

bool TVOMDB_ObjectQuery::Publication_CanUnzipDataSequences() {
  const TVClass_Database* db = GetDatabase();
  const TVClass_VQQuery* query = GetVQQuery();
  if (!db || !query || !db->ObjectTypeDefinitions()) return false;
  // The cast gives null both for a type without such a structure and for a structure of another
  // class; the answer is then false.
  const auto* structure = dynamic_cast<const TVClass_TableStructure*>(
      db->ObjectTypeDefinitions()->FindObjectTypeCoreStructure(query->ObjectDescriptor, 10, false, -1));
  return structure && structure->Description() && structure->Description()->IsMainTab();
}

bool TVOMDB_ObjectQuery::Publication_CanGMSExport() {
  return GlobalObjectTypeDefinitions() && GlobalObjectTypeDefinitions()->HasVLQTypes();
}

bool TVOMDB_ObjectQuery::Publication_CanGroundDescriptionsExport() {
  const TVClass_Database* db = GetDatabase();
  // Unlike the AGS export, this one also requires that object data is not read-only.
  return db && !db->INFO_ObjectDataReadOnly() && HasGroundDescriptionStructure(*this);
}

// Appends one line per object whose type has the given sample table: the id, a tab and the
// displayed name. Entries already in ANames stay.
void TVOMDB_ObjectQuery::MESImportSamples_GetInvIDList(const QString& ASampleTable, QStringList& ANames) {
  // The loop reads child nodes, which exist only after the node was expanded.
  ExpandNode();
  const TVClass_Database* db = GetDatabase();
  if (!db || !db->ObjectTypeDefinitions()) return;
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Object*>(CollectionItemClass(i));
    if (node && db->ObjectTypeDefinitions()->FindObjectTypeDataStructure(node->ObjectTypeDecriptor(), ASampleTable))
      ANames << node->INV_ID() + QLatin1Char('\t') + node->GetUserClassName();
  }
}

TVOMDB_Objects* TVOMDB_ObjectQuery::GetLocationsNode() const {
  return static_cast<TVOMDB_Objects*>(GetParentClass(TVOMDB_Objects::StaticClass()));
}

// Looks through the existing children only. Project id and number must both match, as the same
// number in another project is a different object.
TVOMDB_Object* TVOMDB_ObjectQuery::GetLocationNode(const QString& APrjID, qint32 ALocID) const {
  if (!GetVQQuery()) return nullptr;
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Object*>(CollectionItemClass(i));
        node && node->PRJ_ID() == APrjID && node->LOC_ID() == ALocID)
      return node;
  return nullptr;
}

// Creates an object of the given type in the node's project and selects its node. The user's
// choices are made before the service is called, so cancelling a dialog creates nothing.
bool TVOMDB_ObjectQuery::CreateNewLocation(const QString& AObjectType) {
  TVClass_Database* db = GetDatabase();
  TVClass_VQQuery* query = GetVQQuery();
  QString prj = PRJ_ID();
  if (!db || !query || prj.isEmpty()) return false;
  bool withLink = false;
  QString linkID;
  QString linkType;
  QString linkStructure;
  QString linkInvType;
  if (GlobalObjectTypeDefinitions() &&
      GlobalObjectTypeDefinitions()->ObjectTypeNeedLink(AObjectType, linkStructure, linkInvType)) {
    // A type that needs a link cannot be created without one: a missing dialog handler counts like
    // a cancelled choice.
    if (!VardokUIBridge().UIOnSelectLinkObject ||
        !VardokUIBridge().UIOnSelectLinkObject(db, linkStructure, 0, linkInvType, linkID, linkType))
      return false;
    withLink = true;
  }
  // For this type a template must be chosen first, again with a missing handler treated as a
  // refusal.
  if (AObjectType.compare(QStringLiteral("G1GRACTN"), Qt::CaseInsensitive) == 0 &&
      (!VardokUIBridge().UIOnSelectHaldenTemplate ||
       !VardokUIBridge().UIOnSelectHaldenTemplate(db, prj, QStringLiteral("G1GRACTN"))))
    return false;
  TVardokObjectDatabase objects(db);
  auto service = TVClass_DBData_Object::CreateLocal();
  const qint32 locID = service->OBJECT_New(objects, AObjectType, prj, withLink, linkID, linkType, true);
  // Without this the refresh could rebuild the children from the old result, and the search below
  // would miss the new object.
  query->Executed = false;
  Refresh(true, false);
  TVOMDB_Object* node = GetLocationNode(prj, locID);
  // The object exists by now. False here means that this query's refreshed children do not include
  // it, for example because it does not meet the query's conditions.
  if (!node) return false;
  // Set before the selection, so that whatever reacts to it already sees the mark.
  node->JustCreatedLoc = true;
  node->TreeViewUI_SelectNode();
  VOMMainWindowMessages().Post(VOMMsg_ObjectCreated, 0);
  return true;
}

void TVOMDB_ObjectQuery::DeleteLocation(TVOMDB_Object* AObjectNode) {
  TVClass_Database* db = GetDatabase();
  if (!db || !AObjectNode) return;
  // Id and number are copied first, because reporting the deletion may remove the node they come
  // from.
  const QString prj = AObjectNode->PRJ_ID();
  const qint32 loc = AObjectNode->LOC_ID();
  TVardokObjectDatabase objects(db);
  auto service = TVClass_DBData_Object::CreateLocal();
  service->OBJECT_Delete(objects, prj, loc, DelOpt(doopt_CheckRemoveObjectFromGroups));
  // The node is not removed here; the database node is told, so that other places showing the
  // object can react too.
  if (TVOMDB_Database* dbNode = GetDataBaseKnoten()) dbNode->ObjectWasDeleted(prj, loc);
}

// Deletes the objects of all child nodes that may be deleted and returns how many were refused by
// the checks. Only present children are visited; the node is not expanded.
qint32 TVOMDB_ObjectQuery::DeleteAllObjects() {
  TVClass_Database* db = GetDatabase();
  if (!db) return 0;
  qint32 kept = 0;
  TreeViewUI_BeginUpdate();
  try {
    qint32 i = 0;
    // The index advances only past nodes that stay, since a deletion moves the next node to the
    // same index. With A, B, C and B protected: A goes at 0, B is kept at 0, C goes at 1, and the
    // result is 1.
    while (i < Count()) {
      auto* node = dynamic_cast<TVOMDB_Object*>(CollectionItemClass(i));
      if (!node) {
        ++i;
        continue;
      }
      VDAction().ActionTxt = node->GetUserClassName();
      const TObjectLOCRegistryItem* row = db->OBJECT_LOCRegistryItemNeeded(node->PRJ_ID(), node->LOC_ID());
      const bool noDeleteFlags = row && GlobalObjectTypeDefinitions() &&
                                 GlobalObjectTypeDefinitions()->ObjectTypeHasNoDeleteRecordFlags(row->ObjectType);
      // An object without a registry row is kept, as are those whose row or object type forbids
      // deletion.
      if (!row || !row->CanDeleteObject() || noDeleteFlags) {
        ++kept;
        ++i;
        continue;
      }
      const qint32 before = Count();
      DeleteLocation(node);
      // A node that stayed is not asked again.
      if (Count() == before) ++i;
    }
  } catch (...) {
    // Ends the update before passing the exception on, or the tree would stay in its update state.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
  return kept;
}

// Appends all result objects to the two lists and returns the position of the wanted one, or -1 if
// it is not found. AObjects receives the query's own objects, not copies.
qint32 TVOMDB_ObjectQuery::FillListBox(QStringList& AStrings, QList<TVClass_VQResultObject*>& AObjects,
                                       const QString& APrjID, qint32 ALocID) {
  TVClass_VQQuery* query = ExecutedObjectQueryNeeded();
  qint32 at = -1;
  if (!query) return at;
  for (qint32 i = 0; i < query->ObjectCount(); ++i) {
    TVClass_VQResultObject* object = query->ObjectAt(i);
    AStrings << object->VisName();
    AObjects << object;
    try {
      // The position is taken from the list and not from i, because the list may hold entries
      // already: with two of them, a match at i = 3 returns 5. If several objects match, the last
      // one counts.
      if (object->PRJID() == APrjID && object->LocationID() == ALocID) at = AStrings.size() - 1;
    } catch (const std::exception&) {
      // An id without object number names no object.
    }
  }
  return at;
}

// ---- What a query found -----------------------------------------------------------------------------

VARDOK_IMPLEMENT_CLASS(TVOMDB_ResultNodeBase, TVOM_Elementar, 0)

void TVOMDB_ResultNodeBase::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  AllowChilds = false;
  HasNodeQueries = false;
  PVQ_TVQuery = nullptr;
  PVQ_TVObject = nullptr;
}

QString TVOMDB_ResultNodeBase::GetUserClassName() const { return PVQ_TVObject ? PVQ_TVObject->VisName() : QString(); }

bool TVOMDB_ResultNodeBase::GetTreeViewUI_NodeHasChildren() const {
  // Decides on the expand mark without building children: the query's configuration must allow
  // them, and there must be node queries or known documents.
  return AllowChilds && (HasNodeQueries || ObjectDetailsDocuments());
}

TVClass_FavouredLayouts* TVOMDB_ResultNodeBase::GetFavouredLayouts() const {
  return Favoured(dynamic_cast<const TVClass_VQQuery*>(PVQ_TVQuery), true);
}

QString TVOMDB_ResultNodeBase::GetQueryTemplateObjectID() const {
  return PVQ_TVObject ? PVQ_TVObject->ObjectIdent() : QString();
}

TVClass_ProjectParams* TVOMDB_ResultNodeBase::GetProjectParams() const {
  const auto* query = dynamic_cast<const TVClass_VQQuery*>(PVQ_TVQuery);
  // The parameters come from the query's result, so there are none as long as it has no result or
  // no project list.
  if (!query || !query->GetQueryResult() || !query->GetQueryResult()->Projects()) return nullptr;
  return query->GetQueryResult()->Projects()->FindProjectParams(PRJ_ID());
}

bool TVOMDB_ResultNodeBase::IsHiddenQueryMethod(qint32 AMethodVUID) const {
  const auto* query = dynamic_cast<const TVClass_VQQuery*>(PVQ_TVQuery);
  // Result objects have their own list of hidden methods, separate from the one
  // IsHiddenQueryMethod reads for query nodes.
  return query && query->GetQueryConfig()->ConfigVOM()->IsHiddenResultObjectsMethod(AMethodVUID);
}

void TVOMDB_ResultNodeBase::TreeViewUI_AddChildsOnExpand() {
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  const auto kind = static_cast<TVQ_QueryParentNodeType>(NodeQueryKind());
  // The mask has one bit per result type, so system queries for objects and for measurements are
  // both added, limited by the object's type.
  if (db->QUERY_HasNodeQueries(kind))
    AddSystemQueriesNodes(kind, (1u << gqqrt_loc) | (1u << gqqrt_mes), ObjectTypeDecriptor());
  TVOMDB_Documents* docs = AddDocumentsNode();
  // If documents are all there is, their node is opened at once to spare the user a second
  // expansion.
  if (docs && Count() == 1) {
    TreeViewUI_ExpandNode(false);
    docs->ExpandNode();
  }
}

QString TVOMDB_ResultNodeBase::DocumentLinkID(const TObjectLOCRegistryItem& ARow) const { return ARow.INVID; }

bool TVOMDB_ResultNodeBase::GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                                           TADC_TreeEntryType& AEntryType) const {
  const TVClass_Database* db = GetDatabase();
  const TObjectLOCRegistryItem* row = db ? ObjectRegistryItem() : nullptr;
  // Without a registry row the inherited method decides; the output values are not touched before
  // that.
  if (!row) return inherited::GetADCLinkInfo(AOwnerID, ALinkID, AReadOnly, AEntryType);
  AOwnerID = PRJ_ID();
  ALinkID = DocumentLinkID(*row);
  // Documents are read-only if the project forbids editing them or if the object itself is
  // read-only.
  AReadOnly = !db->PROJECT_CanEditDocuments(PRJ_ID()) || row->ObjectReadOnly();
  AEntryType = DocumentEntryType();
  return true;
}

void TVOMDB_ResultNodeBase::RefreshDocuments() {
  const TVClass_Database* db = GetDatabase();
  if (!db || !db->DOCUMENTS_ShowDocumentsOnNode(GetADCLinkObjType())) return;
  RefreshDocumentsNode();
  // The order matters: image and expand mark are derived from the stored document details, so
  // these are brought up to date first.
  CheckDetailsDocuments();
  TreeViewUI_RefreshImage();
  // Children that already exist keep the node expandable, even if the last document is gone.
  TreeViewUI_SetHasChildren(GetTreeViewUI_NodeHasChildren() || Count() > 0);
}

void TVOMDB_ResultNodeBase::CheckDetailsDocuments() {
  TVClass_Database* db = GetDatabase();
  if (!db || !db->ObjectDetailsDocuments()) return;
  // Keeps the database's stored details in step with the node: the id is entered while there are
  // documents and removed otherwise.
  if (HasDocuments())
    db->ObjectDetailsDocuments()->AddINVID(INV_ID());
  else
    db->ObjectDetailsDocuments()->DeleteINVID(INV_ID());
}

// ---- TVOMDB_Object ----------------------------------------------------------------------------------

void TVOMDB_Object::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  PrivLOCID = 0;
  JustCreatedLoc = false;
}

bool TVOMDB_Object::ObjectDetailsMeasurements() const {
  const TVClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsMeasurements() && db->ObjectDetailsMeasurements()->HasObject(PrivPRJID, PrivLOCID);
}

bool TVOMDB_Object::ObjectDetailsDocuments() const {
  const TVClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsDocuments() && db->ObjectDetailsDocuments()->HasObjectINVID(PrivPRJID, PrivLOCID);
}

qint32 TVOMDB_Object::GetImageIndex() const {
  const bool mes = ObjectDetailsMeasurements();
  const bool docs = ObjectDetailsDocuments();
  // The image shows what is known of the object: 230 for measurements and documents, 231 for
  // documents only, 229 for measurements only and 232 for neither.
  if (mes && docs) return 230;
  if (docs) return 231;
  return mes ? 229 : 232;
}

QString TVOMDB_Object::GetDetails() const {
  const QString type = ObjectTypeDecriptor();
  const TVClass_Database* db = GetDatabase();
  // The localized name of the object type is shown; an unknown type or an empty name falls back to
  // the inherited text.
  if (type.isEmpty() || !db || !db->ObjectTypeDefinitions()) return inherited::GetDetails();
  const QString name = db->ObjectTypeDefinitions()->ObjectTypeDisplayNameUILocalized(type);
  return name.isEmpty() ? inherited::GetDetails() : name;
}

TVClass_PrjDefItem* TVOMDB_Object::GetObjectPrjDef() const {
  const TVOMDB_ObjectQuery* query = GetLocQueryKnoten();
  // The item belongs to the query node above, so callers must not delete it.
  return query ? query->QPrjDefItem : nullptr;
}

bool TVOMDB_Object::Publication_CanAGSExport() { return HasGroundDescriptionStructure(*this); }

bool TVOMDB_Object::CanDuplicateLoc() const {
  const auto* query = dynamic_cast<const TVClass_VQQuery*>(PVQ_TVQuery);
  return query && query->CanDuplicateLoc();
}

bool TVOMDB_Object::IsADCINVID(const QString& AInvid) const {
  bool locOK = false;
  // The id is read by position: 6 characters project, 4 digits number, 3 characters not looked at,
  // then 3 digits that must be 0. For project ABC123 and number 42, ABC1230042000000 matches and
  // ABC1230042000001 does not.
  const qint32 loc = AInvid.mid(6, 4).toInt(&locOK);
  // locOK is needed because toInt gives 0 on failure, which would match a node with number 0. The
  // last part is not checked this way, so a missing one counts as 0.
  return AInvid.left(6) == PrivPRJID && locOK && loc == PrivLOCID && AInvid.mid(13, 3).toInt() == 0;
}

void TVOMDB_Object::CheckDetailsMeasurements() {
  if (TVClass_Database* db = GetDatabase()) db->INFO_RefreshObjectMeasurementDetails(PrivPRJID, PrivLOCID);
}

bool TVOMDB_Object::TrySelectQueryNode() {
  TVOMDB_ObjectQuery* query = GetLocQueryKnoten();
  if (!query) return false;
  query->TreeViewUI_SelectNode();
  // Selecting may not take effect, so the tree is asked instead of assuming success.
  return query->TreeViewUI_NodeIsSelected();
}

// Turns the given query into one that finds exactly this object by project id and number. False
// means the query was not touched.
bool TVOMDB_Object::PrepareObjectQuery(TV_Vardok* AQuery) {
  auto* query = dynamic_cast<TVClass_VQQuery*>(AQuery);
  const TVClass_Database* db = GetDatabase();
  if (!query || !db || !db->VDODatabase()) return false;
  const QString table = db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  // Sets up the query with the project condition before the number is added. Conditions are passed
  // with their operator, the text value in quotes and the number without, as in ='ABC123' and =42.
  query->InitSimpleLocQuery(table, table + QStringLiteral(".PRJ_ID"),
                            QStringLiteral("='") + PrivPRJID + QLatin1Char('\''), true);
  query->AddCondition(table + QStringLiteral(".LOCID"), QStringLiteral("=") + QString::number(PrivLOCID));
  return true;
}

void TVOMDB_Object::DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 /*NodeInvTypeCollection*/) {
  TVClass_Database* db = GetDatabase();
  const TObjectLOCRegistryItem* row = db ? ObjectRegistryItem() : nullptr;
  // Without a registry row the object type is unknown and the info stays as it was.
  if (!ANodeInfo || !row) return;
  // Every investigation type the object's type may hold, not only those it has data of.
  db->MEASUREMENTS_GetInvTypes(row->ObjectType, *ANodeInfo->GetNodeInvTypes());
  ANodeInfo->SetNodeObjectType(row->ObjectType);
  // Follows the right to edit measurement data in the object's own project, which may differ
  // between objects of one query.
  ANodeInfo->SetNodeReadOnly(!db->PROJECT_CanEditMesData(PrivPRJID));
}

void TVOMDB_Object::GetMethodList() {
  inherited::GetMethodList();
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  const QString type = ObjectTypeDecriptor();
  // Objects of these two types open with the graphic by default, all others with the data editor.
  // The comparison ignores case.
  DefaultMethod = (type.compare(QStringLiteral("KEVRODA"), Qt::CaseInsensitive) == 0 ||
                   type.compare(QStringLiteral("KEVROPV"), Qt::CaseInsensitive) == 0)
                      ? CWT_GrfMain
                      : CWT_BASEditor;
  if (MethodRegistry().ActiveWindowHasNode(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
  if (MethodRegistry().ActiveWindowTakesNode(this)) AddIconMethod(CWT_ProjectAddObjF, 20, 2393);
  const bool readOnly = db->INFO_ObjectDataReadOnly();
  // Both editors stay available for read-only data; only the last number changes.
  AddIconMethod(CWT_BASEditor, 25, readOnly ? 2142 : 2314);
  AddIconMethod(CWT_MESEditor, 33, readOnly ? 2441 : 6210);
  AddGraphicMethod();
  AddIconMethod(CWT_WebMap, 156, 10124);
  if (db->DOCUMENTS_AllowOnNode(adcn_Location)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddArchiveMethods(*this);
  // Duplicating takes three consents: the query's, the database's general setting and the right to
  // add objects to this project.
  if (CanDuplicateLoc() && db->INFO_AllowDuplicateObject() && db->PROJECT_CanAddObjects(PrivPRJID))
    AddIconMethod(CWT_DuplicateLocDlg, 31, 2447);
  AddIconMethod(CWT_Publication, 150, 2277);
  if (ObjectCompareSwitch()) AddIconMethod(CWT_CompareVardokObjects, 72, 6233);
  // No deletion is offered while a group is being built or objects are being added to a project,
  // as the node may be in use there.
  if (!MethodIsActive(CWT_BuildLocGroup) && !MethodIsActive(CWT_ProjectAddObj) &&
      db->PROJECT_CanDeleteObjects(PrivPRJID))
    AddIconMethod(CWT_DeleteLoc, 9, 2331);
  if (db->DOCUMENTS_AllowOnNode(adcn_Location)) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  AddPopupMethod(CWT_Refresh, quint16(2378));
  AddPopupMethod(CWT_Func_CloseQueryNode, quint16(5867));
}
