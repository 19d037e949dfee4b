// The stored-query operations of the node base: reading and running a node's query,
// the query nodes of the objects and measuring-points branches (stored, built-in and
// system queries) and the tree walks that follow changed objects.
#include <QMap>

#include "core/identifiers.h"
#include "core/process_values.h"
#include "core/ui_bridge.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_manager.h"
#include "data/databases/object_details.h"
#include "data/databases/object_registry.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/queries/system_queries.h"
#include "model/database/progress_action.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/input_mask_registration.h"
#include "objectmanager/nodes/om_data_edit_node_info.h"
#include "objectmanager/nodes/om_elementar.h"
#include "objectmanager/nodes/om_node_kinds.h"

namespace {

// The template object id of the nearest measuring point, else object, else project above.
QString TemplateObjectID(const TVOM_Elementar& ANode) {
  // The order of the three checks gives the nearest match: a measuring point can lie below an
  // object and an object below a project, so the innermost kind is asked first. A node below none
  // of them gets an empty string.
  if (auto* n = ANode.GetParentClassSelf(TVOMDB_MesPoint::StaticClass()))
    return static_cast<TVOM_Elementar*>(n)->GetQueryTemplateObjectID();
  if (auto* n = ANode.GetParentClassSelf(TVOMDB_Object::StaticClass()))
    return static_cast<TVOM_Elementar*>(n)->GetQueryTemplateObjectID();
  if (auto* n = ANode.GetParentClassSelf(TVOMDB_Project::StaticClass()))
    return static_cast<TVOM_Elementar*>(n)->GetQueryTemplateObjectID();
  return QString();
}

// Gives nil for a nil item, for an item whose data has not been read yet and for data that is not
// a query. Callers therefore use it also to ask whether the query is loaded.
TVClass_VQQuery* ItemQuery(const TVClass_PrjDefItem* AItem) {
  return AItem ? dynamic_cast<TVClass_VQQuery*>(AItem->Obj_Data()) : nullptr;
}

// The query of a query or result node, nil for other nodes.
TVClass_VQQuery* QueryOfNode(const TVOM_Elementar& ANode) { return ANode.GetVQQuery(); }

}  // namespace

TV_Vardok* TVOM_Elementar::GetObjectQuery() const {
  TVClass_VQQuery* query = ItemQuery(GetObjectPrjDef());
  // The template object depends on where the asking node stands, not on the query, so it is set
  // again on each access. The value left in the query is that of the last node that asked.
  if (query) query->TemplateObjID = TemplateObjectID(*this);
  return query;
}

TVClass_VQQuery* TVOM_Elementar::GetVQQuery() const { return dynamic_cast<TVClass_VQQuery*>(GetObjectQuery()); }

TVClass_VQQuery* TVOM_Elementar::ReadObjectQueryDef(TVClass_PrjDefItem* AItem) {
  TVClass_Database* db = GetDatabase();
  if (!AItem || !db) return nullptr;
  // Stored queries are read from a pool: the fixed name for queries of the database itself, the
  // project id for those of a project. GetObjectPrjDefs makes its pool names by the same pattern.
  const QString pool = IsChildOfDatabase() ? QStringLiteral("DBDEF") : PRJ_ID();
  db->QUERY_LoadData(pool, *AItem);
  // Groups need two more steps after loading: they are given the current database name, and
  // objects from projects hidden from the user are taken out. Without the second step a group
  // would still show such objects.
  if (TVClass_VQQuery* query = ItemQuery(AItem); query && (AItem->IsDBLocGroup() || AItem->IsDBMesGroup())) {
    query->HandleGroupDBName(db->DatabaseName());
    if (db->UserRights()) query->RemoveObjectsFromHiddenProjects(db->UserRights()->HiddenProjects());
  }
  // Returns through GetVQQuery and not the local pointer, so that the template object id is set as
  // well. This looks at the node's own item, so AItem is expected to be that item, as it is in
  // ObjectQueryNeeded.
  return GetVQQuery();
}

// Loads on first use only: a query already present in the item is returned without reading the
// database. The query is not run here.
TVClass_VQQuery* TVOM_Elementar::ObjectQueryNeeded() {
  if (TVClass_VQQuery* query = GetVQQuery()) return query;
  if (TVClass_PrjDefItem* item = GetObjectPrjDef()) return ReadObjectQueryDef(item);
  return nullptr;
}

// Runs the query anew on each call, whether or not it ran before. Queries of another execute type,
// such as groups, are left alone without an error.
void TVOM_Elementar::ExecutedObjectQuery(TVClass_VQQuery* AQuery) {
  TVClass_Database* db = GetDatabase();
  if (!AQuery || !db || AQuery->GetQueryExecuteType() != gqqet_sqlselect) return;
  // A query that allows foreign objects is run without project parameters, so it is not tied to
  // the project the node belongs to. The same holds for a node without a project.
  const TVClass_DatabaseProject* project = AQuery->AllowForeignObjects() ? nullptr : GetProjekt();
  db->QUERY_Execute(*AQuery, project ? project->ProjectParams() : nullptr, TVQ_ParamsSourceOptions(),
                    CurrentUnitSystemID(), TConvertValuesOptions{usccvop_FormatValues});
}

// A query that is returned need not have been run, since ExecutedObjectQuery skips execute types
// other than the SQL select. Nil means only that the node has no query.
TVClass_VQQuery* TVOM_Elementar::ExecutedObjectQueryNeeded() {
  TVClass_VQQuery* query = ObjectQueryNeeded();
  if (!query) return nullptr;
  ExecutedObjectQuery(query);
  TreeViewUI_RefreshDetailText();
  return query;
}

qint32 TVOM_Elementar::QueryObjectCount() const {
  // Object and measuring-point nodes also give a query through GetVQQuery, namely the one that
  // found them. The cast keeps them from reporting its object count as their own.
  if (!dynamic_cast<const TVOMDB_QueryNodeBase*>(this)) return 0;
  const TVClass_VQQuery* query = QueryOfNode(*this);
  return query && query->IsExecuted() ? query->ObjectCount() : 0;
}

QString TVOM_Elementar::QueryObjectDescriptor() const {
  const TVClass_VQQuery* query = QueryOfNode(*this);
  return query ? query->ObjectDescriptor : QString();
}

QString TVOM_Elementar::GetQueryName() const {
  const TVClass_VQQuery* query = QueryOfNode(*this);
  return query ? query->QueryName() : QString();
}

// True when the query that this node shows or was found by is a group.
bool TVOM_Elementar::ParentIsGroup() const {
  const TVClass_VQQuery* query = QueryOfNode(*this);
  return query && query->GetQueryExecuteType() == gqqet_group;
}

bool TVOM_Elementar::CanDuplicateQuery() const {
  const TVClass_Database* db = GetDatabase();
  if (!db || db->INFO_StateIsReadOnly()) return false;
  // The project right is asked only inside a project. For a query of the database the read-only
  // state alone decides, and in both cases only user queries qualify.
  if (GetProjekt() && !db->PROJECT_CanEditQueries(PRJ_ID())) return false;
  const TVClass_VQQuery* query = QueryOfNode(*this);
  return query && query->GetQueryType() == gqgqt_User;
}

bool TVOM_Elementar::CanModifyQuery() const { return GetObjectPrjDef() && CanDuplicateQuery(); }

// Pool and list belong together and must be passed on as a pair: the project's id with the
// project's list, or the fixed pool name with the database's list. The list stays with its owner,
// and the pool is empty when there is no database.
TVClass_PrjDefItems* TVOM_Elementar::GetObjectPrjDefs(QString& APool) const {
  APool.clear();
  TVClass_Database* db = GetDatabase();
  if (!db) return nullptr;
  if (TVClass_DatabaseProject* project = GetProjekt()) {
    APool = project->DatabaseProject_ProjectID();
    return &db->PROJECT_Queries(*project);
  }
  APool = QStringLiteral("DBDEF");
  return db->DatabaseQueries();
}

bool TVOM_Elementar::GetObjectPrjDefInfo(TVClass_Database*& ADatabase, TVClass_PrjDefItem*& AItem,
                                         TVClass_PrjDefItems*& AList, QString& APool) const {
  // The output values are all assigned even when the result is false, so a caller can see which of
  // them is missing.
  ADatabase = GetDatabase();
  AItem = GetObjectPrjDef();
  AList = GetObjectPrjDefs(APool);
  return ADatabase && AItem && AList;
}

TVClass_VQSingleQuery* TVOM_Elementar::GetParentSingleQuery() const {
  TVClass_VQQuery* query = GetVQQuery();
  if (!query) return nullptr;
  TVClass_VQSingleQuery* single = nullptr;
  // For a found object the single query that found it is wanted, not just the first one of a
  // combined query. If that single query is no longer in the list, the result is nil.
  if (const TVClass_VQResultObject* object = GetQueryResultObject()) {
    TVClass_VQSingleQueries* singles = query->SingleQueries();
    for (qint32 i = 0; i < singles->Count() && !single; ++i)
      if (singles->Query(i) == object->FoundBy) single = singles->Query(i);
  } else {
    single = query->FirstSingleQuery();
  }
  // The single query has no template object of its own here and takes over the one that GetVQQuery
  // has just set for this node.
  if (single) single->ParentTemplateObjID = query->TemplateObjID;
  return single;
}

// The meaning of the result depends on the mode. Replacing returns true even if nothing was found,
// because the old content was cleared anyway. Appending returns true only if at least one object
// was added.
bool TVOM_Elementar::AddObjectsToQueryResult(TVClass_VQResult* AResult, bool AAppend) {
  if (!AResult) return false;
  // In place of the present objects, or after them.
  if (!AAppend) AResult->Clear();
  bool added = false;
  // A found object contributes just itself. A query node is run first and contributes all its
  // objects, and any other node contributes nothing.
  if (TVClass_VQResultObject* object = GetQueryResultObject()) {
    if (TVClass_VQQuery* query = GetVQQuery()) added = query->AddResultObject(object, AResult) != nullptr;
  } else if (dynamic_cast<TVOMDB_QueryNodeBase*>(this)) {
    if (TVClass_VQQuery* query = ExecutedObjectQueryNeeded()) {
      VDAction().Start(quint16(2393), query->ObjectCount());
      // An abort by the user ends the loop between two objects; those already added stay in the
      // result.
      for (qint32 i = 0; i < query->ObjectCount() && !GlobalAbortFlag; ++i) {
        VDAction().ActionTxt = query->ObjectAt(i)->VisName();
        if (query->AddResultObject(query->ObjectAt(i), AResult)) added = true;
      }
      VDAction().Stop();
    }
  }
  if (!AAppend) return true;
  AResult->DeleteUnUsedProjects();
  return added;
}

// ---- Query nodes --------------------------------------------------------------------------------

namespace {

// Items with ident -1 are built-in and system queries. For stored ones, kind and origin decide: a
// user's object query gets 90 and a system one 224, while a user's group gets 193 and a system
// group 225.
qint32 LocQueryImage(const TVClass_PrjDefItem& AItem) {
  if (AItem.Obj_Ident() == -1) return AItem.Obj_Config ? 235 : 222;
  if (AItem.IsLocQuery()) return AItem.Obj_System ? 224 : 90;
  return AItem.Obj_System ? 225 : 193;
}

// Differs from LocQueryImage only in the images for ident -1 and in the test for a single query;
// stored queries look the same in both branches.
qint32 MesQueryImage(const TVClass_PrjDefItem& AItem) {
  if (AItem.Obj_Ident() == -1) return AItem.Obj_Config ? 236 : 226;
  if (AItem.IsMesQuery()) return AItem.Obj_System ? 224 : 90;
  return AItem.Obj_System ? 225 : 193;
}

template <class TNode>
TNode* AddQueryNode(TVOM_Elementar& AParent, TVClass_PrjDefItem* AItem, qint32 AImage) {
  auto* node = AParent.AddClassToCollection<TNode>();
  // Item, ownership and image are set before the node enters the tree view, so it is complete when
  // first shown. Ownership is taken from Obj_Free at this moment, so a caller handing over an item
  // must set that flag beforehand.
  node->QPrjDefItem = AItem;
  node->QPrjDefItemOwned = AItem && AItem->Obj_Free;
  node->QueryImageIndex = AImage;
  AParent.TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

}  // namespace

// Nil means that the node was not added and the item still belongs to the caller. An item whose
// query is not loaded is added without the check of user restrictions, as there is nothing to
// check yet. An image of -1 asks for the one that suits the item.
TVOMDB_ObjectQuery* TVOM_Elementar::AddLocQueryKnoten(TVClass_PrjDefItem* AItem, qint32 AImage) {
  if (!AItem) return nullptr;
  if (const TVClass_VQQuery* query = ItemQuery(AItem); query && !query->CheckUserRestrictions()) return nullptr;
  return AddQueryNode<TVOMDB_ObjectQuery>(*this, AItem, AImage == -1 ? LocQueryImage(*AItem) : AImage);
}

TVOMDB_MesQuery* TVOM_Elementar::AddMesQueryKnoten(TVClass_PrjDefItem* AItem, qint32 AImage) {
  if (!AItem) return nullptr;
  if (TVClass_VQQuery* query = ItemQuery(AItem)) {
    // A group gets the database name here, before its restrictions are checked. AddLocQueryKnoten
    // does not do this, so its callers have to where it matters.
    if (const TVClass_Database* db = GetDatabase()) query->HandleGroupDBName(db->DatabaseName());
    if (!query->CheckUserRestrictions()) return nullptr;
  }
  return AddQueryNode<TVOMDB_MesQuery>(*this, AItem, AImage == -1 ? MesQueryImage(*AItem) : AImage);
}

// Tells whether a query node may stay in the tree. Only a query marked to appear with results
// alone is tested, by running it and counting. One with parameters is accepted unseen, because its
// results depend on values not yet entered.
bool TVOM_Elementar::CheckAddQueryToVOM(TV_Vardok* AQuery) {
  auto* query = dynamic_cast<TVClass_VQQuery*>(AQuery);
  if (!query) return true;
  const TVClass_VQConfigSysExecute* sys = query->GetQueryConfig()->ConfigSysExecute();
  if (!sys->OnlyIfResultsExists() || query->HasParams()) return true;
  ExecutedObjectQuery(query);
  return query->ObjectCount() > 0;
}

// Fills the objects branch in a fixed order. In a project these are its built-in queries, then the
// system queries, then the stored ones; at the database the system queries come before the stored
// ones.
void TVOM_Elementar::AddObjectsQueries() {
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  if (GetProjektKnoten()) {
    TVClass_DatabaseProject* project = GetProjekt();
    // Below a project that is not open nothing is added. Going on would put the queries of the
    // database under the project node.
    if (!project) return;
    TVClass_PrjDefItems& items = db->PROJECT_Queries(*project);
    for (qint32 i = 0; i < items.Count(); ++i) {
      TVClass_PrjDefItem* item = items.Item(i);
      if (!item->IsDBLocQueryOrGroup() || item->Obj_Ident() != -1) continue;
      // The node is added first and tested afterwards, because the query takes its template object
      // from the node's place in the tree. If the test finds no results, the node is taken out
      // again.
      if (TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item, -1); node && ItemQuery(item) &&
                                                                 !node->CheckAddQueryToVOM(node->GetObjectQuery()))
        TreeViewUI_RemoveChildNode(node);
    }
    AddSystemQueriesNodes(gqqn_ProjectQueries, 1u << gqqrt_loc, QString());
    for (qint32 i = 0; i < items.Count(); ++i) {
      TVClass_PrjDefItem* item = items.Item(i);
      TVClass_VQQuery* query = ItemQuery(item);
      // The second pass takes just what the first one left out, the items with an ident other than
      // -1, so no item appears twice. Items without a loaded query are passed over.
      if (!item->IsDBLocQueryOrGroup() || item->Obj_Ident() == -1 || !query) continue;
      query->HandleGroupDBName(db->DatabaseName());
      AddLocQueryKnoten(item, -1);
    }
    return;
  }
  AddSystemQueriesNodes(gqqn_DatabaseQueries, 1u << gqqrt_loc, QString());
  if (TVClass_PrjDefItems* items = db->DatabaseQueries())
    for (qint32 i = 0; i < items->Count(); ++i)
      if (items->Item(i)->IsDBLocQueryOrGroup()) AddLocQueryKnoten(items->Item(i), -1);
}

void TVOM_Elementar::AddLocationDBQueries(const QString& AProjectGUID) {
  TVClass_Database* db = GetDatabase();
  if (!db || !db->ProjectManager() || !db->ObjectTypeDefinitions()) return;
  TVardokQueryList queries;
  db->ProjectManager()->BuildObjectTypeProjectQueries(queries, *db->ObjectTypeDefinitions());
  Q_UNUSED(AProjectGUID);
  for (const auto& query : queries) {
    // The smart pointer holds the item until a node has taken it. If user restrictions keep
    // AddLocQueryKnoten from adding a node, the item is freed at the end of the round.
    auto item = TVClass_PrjDefItem::CreateRuntime();
    auto* def = static_cast<TVClass_PrjDefItem*>(item.get());
    // Must be set before AddLocQueryKnoten, which passes the flag on as ownership. Otherwise
    // nobody would free the item once it is released below.
    def->Obj_Free = true;
    def->SetObj_Ident(-1);
    def->InitializeQuery(*query);
    def->SetObj_Name(query->GetPVString(1));
    // The node owns the item once it shows it.
    if (AddLocQueryKnoten(def, 222)) item.release();
  }
}

// Stores the query first and shows it second. Called on the database or project node, it looks for
// the objects branch below; if there is none, the query is still stored but no node appears.
void TVOM_Elementar::AddObjectsQuery(const TV_Vardok& AQuery) {
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  TVOM_Elementar* target = nullptr;
  if (dynamic_cast<TVOMDB_Objects*>(this))
    target = this;
  else if (auto* dbNode = dynamic_cast<TVOMDB_Database*>(this))
    target = dbNode->CheckPrepareVOMDB_Objects();
  else if (auto* prj = dynamic_cast<TVOMDB_Project*>(this))
    target = prj->GetLocationsNode();
  QString pool;
  TVClass_PrjDefItems* list = GetObjectPrjDefs(pool);
  if (!list) return;
  TVClass_PrjDefItem* item = db->QUERY_AddQuery(AQuery, pool, *list);
  if (target && item) target->AddNewQueryNode(item, 0);
}

// A branch that already has children gets one more node. An empty branch is refreshed as a whole,
// and since the item is already in the stored list, its node comes with the others; adding it here
// too would show it twice. A result type of 0 stands for an object query, other values for a
// measurement query.
void TVOM_Elementar::AddNewQueryNode(TVClass_PrjDefItem* AItem, qint32 AResultType) {
  if (Count() > 0) {
    ExpandNode();
    TVOM_Elementar* node = AResultType != 0 ? static_cast<TVOM_Elementar*>(AddMesQueryKnoten(AItem, -1))
                                            : static_cast<TVOM_Elementar*>(AddLocQueryKnoten(AItem, -1));
    if (node) node->TreeViewUI_SelectNode();
    return;
  }
  Refresh(true, false);
  if (TVOM_Elementar* node = SelectQueryNode(AItem)) node->TreeViewUI_SelectNode();
}

// Compares addresses and not names, so AItem must be the very instance held in the list. Only
// direct children are searched, and a match is selected as well as returned.
TVOM_Elementar* TVOM_Elementar::SelectQueryNode(const TVClass_PrjDefItem* AItem) {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_QueryNodeBase*>(CollectionItemClass(i)); node && node->QPrjDefItem == AItem) {
      node->TreeViewUI_SelectNode();
      return node;
    }
  return nullptr;
}

TVOM_Elementar* TVOM_Elementar::AddSystemQueryKnoten(const TVClass_VQSystemQuery& ASysQuery) {
  const TVClass_VQQuery* source = ASysQuery.GetVQQuery();
  if (!source) return nullptr;
  const TVQ_QueryResultType kind = source->GetQueryResultType();
  // Other result types are turned away before an item is created, so nothing has to be undone for
  // them.
  if (kind != gqqrt_loc && kind != gqqrt_mes) return nullptr;
  auto* item = static_cast<TVClass_PrjDefItem*>(TVClass_PrjDefItem::CreateRuntime().release());
  // Set before AddQueryNode so that the node becomes the owner. Removing the node below then also
  // disposes of the item.
  item->Obj_Free = true;
  item->SetObj_Ident(-1);
  item->SetObj_Name(source->QueryName());
  item->InitializeQuery(*source);
  item->Obj_EnhDesc = ASysQuery.FileName;
  // The node owns the item from here on.
  TVOM_Elementar* node = nullptr;
  if (kind == gqqrt_loc)
    node = AddQueryNode<TVOMDB_ObjectQuery>(*this, item, 235);
  else
    node = AddQueryNode<TVOMDB_MesQuery>(*this, item, 236);
  try {
    // The test needs the finished node, since the template object comes from its place in the
    // tree. A query without results and one that throws end the same way, with the node removed
    // and nil returned.
    if (node->CheckAddQueryToVOM(node->GetObjectQuery())) return node;
  } catch (const std::exception&) {
    // A query that cannot be checked is not offered.
  }
  TreeViewUI_RemoveChildNode(node);
  return nullptr;
}

void TVOM_Elementar::AddSystemQueriesNodes(quint8 ANodeKind, quint8 AResultTypes, const QString& ACondition) {
  TVClass_Database* db = GetDatabase();
  const TVClass_VQSystemQueries* list = VQSystemQueries();
  // Without a database or a list of system queries nothing is added, and this is not treated as an
  // error.
  if (!db || !list) return;
  TVQ_QueryResultTypes types;
  // Each type has the bit at the position of its own value. Bits other than these two are ignored.
  if (AResultTypes & (1u << gqqrt_loc)) types.Include(gqqrt_loc);
  if (AResultTypes & (1u << gqqrt_mes)) types.Include(gqqrt_mes);
  // Sorted by order id (ten digits) and name without regard to case; the first of equal
  // keys is kept.
  QMap<QString, const TVClass_VQSystemQuery*> sorted;
  for (qint32 i = 0; i < list->Count(); ++i) {
    const TVClass_VQSystemQuery* sys = list->SystemQuery(i);
    const TVClass_VQQuery* query = sys ? sys->GetVQQuery() : nullptr;
    // User restrictions have to be checked here, because AddSystemQueryKnoten adds its nodes
    // without going through AddLocQueryKnoten or AddMesQueryKnoten.
    if (!query || !query->CheckUserRestrictions() || query->ReplaceDefaultVardokQuery()) continue;
    if (!db->QUERY_CanAddQueryToVOM(*query, static_cast<TVQ_QueryParentNodeType>(ANodeKind), types, ACondition))
      continue;
    const qint32 order = query->GetQueryConfig()->ConfigSysExecute()->OrderID();
    // The zeros make text order agree with number order. Order 9 with the name Abc gives
    // 0000000009ABC and sorts before 0000000010ABC; without padding 10 would come before 9.
    const QString key = (QStringLiteral("%1").arg(order, 10, 10, QLatin1Char('0')) + query->QueryName()).toUpper();
    if (!sorted.contains(key)) sorted.insert(key, sys);
  }
  // The map is walked in ascending key order, so the nodes are added in the order in which they
  // should appear.
  for (const TVClass_VQSystemQuery* sys : std::as_const(sorted)) AddSystemQueryKnoten(*sys);
}

// ---- Tree walks ---------------------------------------------------------------------------------

namespace {

// Visits the children but not ANode itself. The visitor returns true to go deeper and false to
// skip everything below a node. Count is read in each round, so children added during a visit are
// reached too. A child of another class is passed over with its whole subtree.
template <class F>
void WalkNodes(TV_Vardok& ANode, const F& AVisit) {
  for (qint32 i = 0; i < ANode.Count(); ++i)
    if (auto* child = dynamic_cast<TVOM_Elementar*>(ANode.CollectionItemClass(i)))
      if (AVisit(*child)) WalkNodes(*child, AVisit);
}

bool IsResultNode(const TVOM_Elementar& ANode) {
  return dynamic_cast<const TVOMDB_Object*>(&ANode) || dynamic_cast<const TVOMDB_MesPoint*>(&ANode);
}

}  // namespace

void TVOM_Elementar::ObjectNameChanged(const TV_Vardok& AnObject, const QString& AProjectID, qint32 AObjectID) {
  // The walk starts at the database node and not at this one, because the same object can be shown
  // below several queries and each of these nodes has to be renamed.
  TVOMDB_Database* dbNode = GetDataBaseKnoten();
  if (!dbNode) return;
  dbNode->TreeViewUI_BeginUpdate();
  WalkNodes(*dbNode, [&](TVOM_Elementar& node) {
    if (!IsResultNode(node)) return true;
    TVClass_VQQuery* query = node.GetVQQuery();
    TVClass_VQResultObject* object = node.GetQueryResultObject();
    // Both ids must match, as the object id is compared together with its project. Objects found
    // by a group are left out and keep their name.
    if (query && object && node.PRJ_ID() == AProjectID && node.LOC_ID() == AObjectID &&
        query->GetQueryExecuteType() != gqqet_group) {
      bool found = false;
      // The query works out the new name, since the shown text depends on its settings and can
      // differ from node to node. If it finds none, the old name stays.
      const QString name = query->GetChangedObjectName(object, const_cast<TV_Vardok*>(&AnObject), found);
      if (found) {
        object->SetVisName(name);
        node.TreeViewUI_RefreshNodeName();
      }
    }
    // Nothing below a found object or measuring point is visited.
    return false;
  });
  dbNode->TreeViewUI_EndUpdate();
}

// A nil list means that all objects and measuring points below this node are checked, whereas an
// empty list matches none. The image is refreshed in either case for each one reached, also for
// those not in the list.
void TVOM_Elementar::DBMesEditChange(const QStringList* AINVIDs) {
  TVClass_Database* db = GetDatabase();
  if (!db || !db->INFO_DetailsInObjectManager()) return;
  WalkNodes(*this, [&](TVOM_Elementar& node) {
    if (!IsResultNode(node)) return true;
    if (!AINVIDs || AINVIDs->contains(node.INV_ID())) {
      if (auto* object = dynamic_cast<TVOMDB_Object*>(&node)) object->CheckDetailsMeasurements();
      if (auto* point = dynamic_cast<TVOMDB_MesPoint*>(&node)) point->CheckDetailsMeasurements();
    }
    node.TreeViewUI_RefreshImage();
    return false;
  });
}

// ---- Data-edit node information ----------------------------------------------------------------

void TVOM_Elementar::DataEdit_CheckAddMESEditInvType(TVClass_DataEditNodeInfo& AInfo, const QString& AInvType) const {
  TVClass_MESEditInvTypes* types = AInfo.GetNodeInvTypes();
  const TVClass_Database* db = GetDatabase();
  if (!types || !db || AInvType.size() != 3 || AInvType.contains(QLatin1Char('?')) || types->HasInvType(AInvType))
    return;
  auto* item = types->AddClassToCollection<TVClass_MESEditInvType>();
  item->SetInvTypeDesc(AInvType);
  // Without a measurement description the entry stays in the list with its code alone, lacking
  // name and register type.
  if (const TVClass_MeasurementDescription* description = db->MeasurementDescription()) {
    item->SetInvTypeName(description->InvTypes()->GetInvTypeName(AInvType));
    item->SetInvTypeRegType(description->InvTypes()->GetRegType(AInvType));
  }
}

// Returns false when the object cannot be looked up, and AInfo is then unchanged. Otherwise the
// investigation type is added in any case, while object type and read-only state are written only
// with AFill, so a call without it leaves these two as they are.
bool TVOM_Elementar::DataEdit_GetResultObjectNodeInfo(TVClass_DataEditNodeInfo& AInfo,
                                                      const TVClass_VQResultObject& AObject, bool AFill) const {
  TVClass_Database* db = GetDatabase();
  if (!db) return false;
  const TObjectLOCRegistryItem* row = nullptr;
  try {
    row = db->OBJECT_LOCRegistryItemNeeded(AObject.PRJID(), AObject.LocationID());
  } catch (const std::exception&) {
    // An id without an object number, or a row that cannot be read: nothing to tell.
    return false;
  }
  if (!row) return false;
  // An object found by a query may carry "???" for its investigation type; its row knows it.
  DataEdit_CheckAddMESEditInvType(AInfo, AObject.FullLocationIDCalulated() ? AObject.INVTYPE()
                                                                           : GetInvTypeFromId(row->INVID));
  if (AFill) {
    AInfo.SetNodeObjectType(row->ObjectType);
    // Read-only follows from the right to edit measurement data in the object's own project, which
    // for a query over several projects need not be the project of this node.
    AInfo.SetNodeReadOnly(!db->PROJECT_CanEditMesData(AObject.PRJID()));
  }
  return true;
}
