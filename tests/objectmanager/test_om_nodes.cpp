// The tree node base: expansion and refresh, navigation, method lists under method
// restrictions and user rights, plugin methods and the node description for plugins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "objectmanager/publication_node_access.h"
#include "model/database/user_restrictions.h"
#include "model/objecttypes/input_mask_registration.h"
#include "objectmanager/nodes/om_elementar.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/plugin_configuration.h"
#include "objectmanager/view_handlers.h"
#include "service/config/method_restrictions.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

// A node whose child builder adds as many children as asked, or raises.
class TTestNode : public TVOM_Elementar {
  VARDOK_CLASS(TTestNode, TVOM_Elementar)

 public:
  int ChildrenToBuild = 0;
  bool Fail = false;
  // Counts every call of the child builder, including one that then raises, so a test can tell
  // kept children from children built again.
  int Builds = 0;
  int BeforeRefreshCalls = 0;
  QString Caption = QStringLiteral("node");
  QString GetUserClassName() const override { return Caption; }
  // The node claims children even when its builder would add none, which lets the tests see how
  // the tree corrects the mark after an empty build.
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void BeforeRefresh() override { ++BeforeRefreshCalls; }
  void TreeViewUI_AddChildsOnExpand() override {
    ++Builds;
    // Raised before any child is added, so a failed build leaves no half-filled node behind.
    if (Fail) throw std::runtime_error("builder failed");
    for (int i = 0; i < ChildrenToBuild; ++i) {
      // A child needs both steps: this one puts it into the node's collection, and
      // TreeViewUI_AddChildNode shows it in the control. A new child has ChildrenToBuild at 0, so
      // building stops after one level unless a test raises the number.
      auto* child = AddClassToCollection<TTestNode>();
      child->Caption = QStringLiteral("child %1").arg(i);
      TreeViewUI_AddChildNode(child, nullptr);
    }
  }
};
VARDOK_IMPLEMENT_CLASS(TTestNode, TVOM_Elementar, 0)

// A query node with its stored query; its children are one node per build.
class TTestQueryNode : public TVOMDB_ObjectQuery {
  VARDOK_CLASS(TTestQueryNode, TVOMDB_ObjectQuery)

 public:
  // The node owns its query and GetObjectQuery hands out a plain pointer, valid only as long as
  // the node lives.
  std::unique_ptr<TVClass_VQQuery> Query = TVClass_VQQuery::CreateRoot();
  int Builds = 0;
  TV_Vardok* GetObjectQuery() const override { return Query.get(); }
  void TreeViewUI_AddChildsOnExpand() override {
    ++Builds;
    TreeViewUI_AddChildNode(AddClassToCollection<TVOM_Elementar>(), nullptr);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestQueryNode, TVOMDB_ObjectQuery, 0)

namespace {

class OMNodes : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    // The error code is global, so a value left by an earlier test would otherwise show up in this
    // one.
    VOMAutomationErrorCode = 0;
  }
  void TearDown() override {
    // The method registry outlives a single test. Entries left in it would shift the positions
    // that the plugin test expects and change which methods count as hidden.
    MethodRegistry().Methods.FreeAll();
    FreeMethodRestrictions();
    MessageSuite::TearDown();
  }

  // A node shown as the top node of the tree control.
  std::unique_ptr<TTestNode> Shown() {
    // The caller owns the node. Each call adds one more top node to the same tree control, so a
    // test can show several side by side.
    auto node = TTestNode::CreateRoot();
    node->TreeViewUI_AddRootClassNode(&Handler);
    return node;
  }
  QTreeWidgetItem* Item(const TV_Vardok& ANode) const {
    // Meant for nodes that have been added to the control: the callers use the result without
    // testing it for null.
    return static_cast<QTreeWidgetItem*>(ANode.TreeViewUI_TreeNode());
  }
  TV3_RegisteredMethod* Register(qint32 AMethodIdent, qint32 AVUID,
                                 TVClass_PluginConfiguration* APlugin = nullptr) {
    auto entry = std::make_unique<TV3_RegisteredMethod>();
    // The identifier is stored in eight bits, so a value above 255 would lose its upper part here.
    entry->MethodIdent = static_cast<quint8>(AMethodIdent);
    entry->MethodVUID = AVUID;
    entry->PluginConfiguration = APlugin;
    // The plain pointer is taken before the move because entry is empty afterwards. It stays valid
    // until TearDown empties the registry.
    TV3_RegisteredMethod* added = entry.get();
    MethodRegistry().Methods.Add(std::move(entry));
    return added;
  }

  // A node of the database "Wells" and its project "PRJ001" ("Harbour").
  static std::unique_ptr<TVOMDB_Database> DatabaseNode(TVClass_Database& ADatabase) {
    // The node receives only the address of the database, so callers declare the database first
    // and it is destroyed after the node.
    ADatabase.SetDatabaseName(QStringLiteral("Wells"));
    auto node = TVOMDB_Database::CreateRoot();
    node->SetDatabase(&ADatabase);
    return node;
  }
  static TVOMDB_Project* ProjectNode(TVOMDB_Database& ADatabaseNode) {
    auto* prj = ADatabaseNode.AddClassToCollection<TVOMDB_Project>();
    // Properties are set by number: 1 comes back as the project identifier and 2 as the project
    // name in the plugin description. 7 takes the same name as the database above.
    prj->ProjectParams()->SetPVString(1, QStringLiteral("PRJ001"));
    prj->ProjectParams()->SetPVString(2, QStringLiteral("Harbour"));
    prj->ProjectParams()->SetPVString(7, QStringLiteral("Wells"));
    return prj;
  }

  QTreeWidget Tree;
  // Declared after Tree because it keeps working on that control; the reverse order of destruction
  // then removes the handler first.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMNodes, ExpansionBuildsChildrenOnceAndRefusesAnEmptyOrFailingBuild) {
  auto node = Shown();
  node->ChildrenToBuild = 2;
  EXPECT_TRUE(node->ExpandNode());
  // The count of the collection and that of the control are checked separately, since a child
  // could be present in one and lack its counterpart in the other.
  EXPECT_EQ(node->Count(), 2);
  EXPECT_EQ(Item(*node)->childCount(), 2);
  EXPECT_TRUE(Item(*node)->isExpanded());
  // Children are kept: a second expansion builds nothing.
  bool allow = false;
  // allow starts as false, so the event has to permit the expansion itself even though nothing is
  // left to build.
  node->TreeViewUI_HandleExpandingEvent(allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(node->Builds, 1);

  auto empty = Shown();
  // The builder runs but adds nothing. The expansion is refused and the has-children mark goes
  // away, so the user is not offered an empty branch.
  EXPECT_FALSE(empty->ExpandNode());
  EXPECT_NE(Item(*empty)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

  auto failing = Shown();
  failing->Fail = true;
  // The mark is taken away first, so finding it after the exception proves that the failed
  // expansion put it back.
  failing->TreeViewUI_SetHasChildren(false);
  EXPECT_THROW(failing->ExpandNode(), std::runtime_error);
  // The mark is set again so that the user can retry.
  EXPECT_EQ(Item(*failing)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  failing->Fail = false;
  failing->ChildrenToBuild = 1;
  // The retry succeeds on the same node, so the failure left no state that blocks a later build.
  EXPECT_TRUE(failing->ExpandNode());
}

TEST_F(OMNodes, RefreshRebuildsChildrenAndReExpandsOnlyWhatWasOpen) {
  struct Case {
    bool Expanded;
    bool ForceExpand;
    bool NoExpand;
    int ChildrenAfter;
    bool ExpandedAfter;
  };
  // Each row gives the state before the refresh, the two arguments of Refresh and the expected
  // result. In the last row the node is open and expansion is forced, yet no child is built
  // because NoExpand is set.
  const Case cases[] = {
      {true, false, false, 3, true},   // re-expanded as it was
      {false, false, false, 0, false}, // collapsed stays collapsed and unbuilt
      {false, true, false, 3, true},   // forced open
      {true, true, true, 0, false},    // NoExpand wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Expanded << c.ForceExpand << c.NoExpand);
    // A new node for each row keeps the counters and the open state of one case out of the next.
    auto node = Shown();
    node->ChildrenToBuild = 3;
    ASSERT_TRUE(node->ExpandNode());
    auto* grandchild = static_cast<TTestNode*>(node->CollectionItemClass(0));
    grandchild->ChildrenToBuild = 1;
    // Opening the first child as well gives the refresh a deeper open branch to remove, not just a
    // flat list.
    ASSERT_TRUE(grandchild->ExpandNode());
    // Collapsing only closes the branch and keeps the three children. The count of 0 expected for
    // that row therefore comes from the refresh dropping them.
    if (!c.Expanded) node->TreeViewUI_CollapseNode(false);
    node->Caption = QStringLiteral("renamed");
    node->Refresh(c.ForceExpand, c.NoExpand);
    // The caption is changed just before the refresh, so the new text in the control shows that
    // the item was updated and not only its children.
    EXPECT_EQ(Item(*node)->text(0), "renamed");
    EXPECT_EQ(node->BeforeRefreshCalls, 1);
    EXPECT_EQ(node->Count(), c.ChildrenAfter);
    EXPECT_EQ(Item(*node)->childCount(), c.ChildrenAfter);
    EXPECT_EQ(Item(*node)->isExpanded(), c.ExpandedAfter);
    // Holds for all four rows, also where no child is left: the mark is what lets the user open
    // the branch again and have it built.
    EXPECT_EQ(Item(*node)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  }
  // A node without children gets the has-children mark back and opens only when forced.
  auto unbuilt = Shown();
  unbuilt->ChildrenToBuild = 1;
  // This node was never expanded, so there is no open state to restore and nothing is built until
  // the forced call below.
  unbuilt->Refresh(false, false);
  EXPECT_EQ(unbuilt->Count(), 0);
  unbuilt->Refresh(true, false);
  EXPECT_EQ(unbuilt->Count(), 1);
  // Before-refresh reaches every descendant, parents first.
  auto parent = Shown();
  parent->ChildrenToBuild = 2;
  parent->ExpandNode();
  parent->Refresh(false, true);
  EXPECT_EQ(parent->BeforeRefreshCalls, 1);
}

TEST_F(OMNodes, ExecutedSQLQueriesAreRefreshedByTreeWalks) {
  struct Case {
    TVQ_QueryExecuteType Type;
    bool Executed;
    bool Refreshed;
  };
  // A refresh needs both conditions, an SQL select and an earlier execution. The second row lacks
  // the execution and the third has another query type.
  const Case cases[] = {{gqqet_sqlselect, true, true}, {gqqet_sqlselect, false, false}, {gqqet_group, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Type) << c.Executed);
    auto node = TTestQueryNode::CreateRoot();
    node->Query->SetQueryExecuteType(c.Type);
    node->Query->Executed = c.Executed;
    TVOM_Elementar::ProcessClass_RefreshExecutedQuery(node.get());
    EXPECT_EQ(node->Builds, c.Refreshed ? 1 : 0);  // refreshed open
    // The refresh clears the executed mark. Row one goes from true to false, row two was false
    // already, and row three keeps true because its query is left alone.
    EXPECT_EQ(node->Query->Executed, c.Executed && !c.Refreshed);
  }
  // Other nodes are left alone.
  auto plain = TTestNode::CreateRoot();
  // One child would be available, so a count of 0 builds means that the walk really skipped the
  // node.
  plain->ChildrenToBuild = 1;
  TVOM_Elementar::ProcessClass_RefreshExecutedQuery(plain.get());
  EXPECT_EQ(plain->Builds, 0);
}

TEST_F(OMNodes, NavigationFindsDatabaseProjectAndQueryAbove) {
  auto db = TVClass_Database::CreateRoot();
  auto dbNode = DatabaseNode(*db);
  // The chain runs from database to project, object query, object, documents node and document,
  // with a second query directly below the database. Most lookups start at the lowest node and
  // have to climb through the whole chain.
  auto* prj = ProjectNode(*dbNode);
  auto* query = prj->AddClassToCollection<TVOMDB_ObjectQuery>();
  auto* object = query->AddClassToCollection<TVOMDB_Object>();
  auto* docs = object->AddClassToCollection<TVOMDB_Documents>();
  auto* doc = docs->AddClassToCollection<TVOMDB_DocumentElement>();
  auto* dbQuery = dbNode->AddClassToCollection<TVOMDB_MesQuery>();

  EXPECT_EQ(doc->GetDataBaseKnoten(), dbNode.get());
  EXPECT_EQ(dbNode->GetDataBaseKnoten(), dbNode.get());  // the node itself counts
  EXPECT_EQ(doc->GetDatabase(), db.get());
  EXPECT_EQ(doc->GetDatabaseName(), "Wells");
  EXPECT_EQ(doc->GetProjektKnoten(), prj);
  EXPECT_EQ(doc->GetLocQueryKnoten(), query);
  // The measuring query hangs beside the project, not above the document. The search goes upwards
  // only, so it is not found.
  EXPECT_EQ(doc->GetMesQueryKnoten(), nullptr);
  EXPECT_EQ(doc->ParentKnoten(), docs);
  // The owner of a document is the object above the documents node, so that node is skipped; an
  // object answers with itself.
  EXPECT_EQ(doc->GetDocumentsOwnerNode(), object);
  EXPECT_EQ(object->GetDocumentsOwnerNode(), object);
  EXPECT_EQ(prj->PRJ_ID(), "PRJ001");
  // Only a direct child of the database node counts. The object has the database above it too, but
  // with a query and a project in between.
  EXPECT_FALSE(object->IsChildOfDatabase());
  EXPECT_TRUE(dbQuery->IsChildOfDatabase());
  EXPECT_EQ(dbQuery->GetProjektKnoten(), nullptr);
  EXPECT_FALSE(prj->IsOpen());  // no open project in the database collection
  EXPECT_EQ(prj->GetProjekt(), nullptr);
  EXPECT_EQ(dbNode->ParentKnoten(), nullptr);
  auto lone = TVOM_Elementar::CreateRoot();
  // Without a database above, the lookups return null or an empty string and raise nothing.
  EXPECT_EQ(lone->GetDatabase(), nullptr);
  EXPECT_EQ(lone->GetDatabaseName(), "");
  EXPECT_EQ(lone->GetDetails(), "...");
}

TEST_F(OMNodes, TheMeasurementExportReadsAPointNodesPointAndNothingOfOtherNodes) {
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  // The accessor is a callable that can be unset, so it is tested before the first call.
  ASSERT_TRUE(access.MesPoints);
  auto dbNode = TVOMDB_Database::CreateRoot();
  auto result = TVClass_VQResultObject::CreateRoot();
  result->SetObjectIdent(QStringLiteral("AB12CD0001PEG001"));
  auto* point = dbNode->AddClassToCollection<TVOMDB_MesPoint>();
  // The node refers to the result object without owning it, and the export is expected to return
  // this same pointer.
  point->PVQ_TVObject = result.get();
  auto* object = dbNode->AddClassToCollection<TVOMDB_Object>();

  TPublicationMesPoints points;
  ASSERT_TRUE(access.MesPoints(point, points));
  EXPECT_TRUE(points.SinglePoint);
  ASSERT_EQ(points.Points.size(), 1);
  EXPECT_EQ(points.Points.first(), result.get());
  EXPECT_EQ(points.Query, nullptr);
  // The same structure is passed again on purpose: a refused node must also clear the point left
  // in it by the successful call.
  EXPECT_FALSE(access.MesPoints(object, points));
  EXPECT_TRUE(points.Points.isEmpty());
}

TEST_F(OMNodes, RestrictedMethodsAreLeftOutAndHiddenPopupsToo) {
  CreateMethodRestrictions();
  ASSERT_TRUE(VardokMethodRestrictions);
  VardokMethodRestrictions->AddMissingRestrictions();
  // Restricted to nobody: refused to the account running the program.
  TVClass_MethodRestriction* r = VardokMethodRestrictions->MethodRestrictions()->FindRestriction(CWT_BuildLocQuery);
  ASSERT_NE(r, nullptr);
  // Restrictions are switched on without naming any user, which is why the method is refused to
  // everyone, this account included.
  r->UserRestrictions()->SetRestrictionsEnabled(true);

  auto db = TVClass_Database::CreateRoot();
  auto node = TVOMDB_Database::CreateRoot();
  node->SetDatabase(db.get());
  // The registry links a method identifier to a VUID, and user rights name the VUID. The right
  // "33" added below therefore hides CWT_Func_CloseQueryNode, while 24 and 2 stay visible.
  Register(CWT_BuildLocQuery, 24);
  Register(CWT_Refresh, 2);
  Register(CWT_Func_CloseQueryNode, 33);
  db->UserRights()->AddRight(8, QStringLiteral("33"));  // hides VUID 33

  // The base's list (empty): the database node's own methods are tested with its tree.
  node->TVOM_Elementar::GetMethodList();
  // The rights allow it, the restriction configuration does not.
  EXPECT_FALSE(node->IsHiddenMethod(CWT_BuildLocQuery));
  // Null tells the caller that no entry was made, so the result has to be tested before it is
  // used.
  EXPECT_EQ(node->AddIconMethod(CWT_BuildLocQuery, 8, 2317), nullptr);
  TV3_Method* created = node->AddIconMethod(CWT_CreateLoc, 7, 2318);
  ASSERT_NE(created, nullptr);
  // The name is the text for the number 2318 and the image is the 7 passed in; the popup image
  // stays at -1 because none was given.
  EXPECT_EQ(created->MethodName, "New object");
  EXPECT_EQ(created->MethodImage, 7);
  EXPECT_EQ(created->PopupImage, -1);
  EXPECT_EQ(created->MethodCallType, MCT_Icon);
  EXPECT_NE(node->AddPopupMethod(CWT_Refresh, quint16(2378)), nullptr);
  // The right hides this method, so AddPopupMethod refuses it by itself. Code that adds it as an
  // icon has to ask IsHiddenMethod first.
  EXPECT_TRUE(node->IsHiddenMethod(CWT_Func_CloseQueryNode));
  EXPECT_EQ(node->AddPopupMethod(CWT_Func_CloseQueryNode, quint16(5867)), nullptr);
  // An icon method is not tested against the rights by AddIconMethod itself.
  EXPECT_NE(node->AddIconMethod(CWT_Func_CloseQueryNode, 1, 5867), nullptr);
  EXPECT_FALSE(node->IsHiddenMethod(CWT_ProjectOpen));  // unregistered: never hidden
  EXPECT_NE(node->AddGraphicMethod(), nullptr);

  QStringList names;
  node->GetMethodNames(names);
  // The four accepted methods appear in the order in which they were added; the two refused calls
  // left no gap and no entry.
  EXPECT_EQ(names, (QStringList{"New object", "Refresh", "Collapse query node", "Graphic printing and editing"}));
  EXPECT_TRUE(node->HasMethodInList(CWT_GrfMain));
  EXPECT_FALSE(node->HasMethodInList(CWT_BuildLocQuery));
  // The qualified call avoids the override of the database node. The base version empties the
  // list, so methods added before it are lost and must be added afterwards.
  node->TVOM_Elementar::GetMethodList();
  EXPECT_EQ(node->MethodList()->Methods.Count(), 0);

  // Without a database the rights are not asked.
  auto lone = TVOM_Elementar::CreateRoot();
  EXPECT_FALSE(lone->IsHiddenMethod(CWT_Func_CloseQueryNode));
  EXPECT_FALSE(lone->IsUserMethod(CWT_Func_CloseQueryNode));
  // "2" is the VUID registered for CWT_Refresh above, which makes it a user method.
  // CWT_BuildLocQuery has VUID 24 and is not affected.
  db->UserRights()->AddRight(9, QStringLiteral("2"));
  EXPECT_TRUE(node->IsUserMethod(CWT_Refresh));
  EXPECT_FALSE(node->IsUserMethod(CWT_BuildLocQuery));
}

TEST_F(OMNodes, CalledMethodsMustBeListedAndStartRequestsGoToTheHost) {
  auto node = TVOM_Elementar::CreateRoot();
  node->AddIconMethod(CWT_CreateLoc, 7, 2318);
  QList<QPair<qint32, qint32>> posted;
  // The lambda writes to the local list by reference while the sender is global, so the connection
  // must be cut before the list goes out of scope.
  auto connection = QObject::connect(&VOMMainWindowMessages(), &TVOMMainWindowMessages::Message,
                                     [&](qint32 code, qint32 param) { posted.append({code, param}); });

  node->COM_CheckCalledMethodReferenz(CWT_CreateLoc);
  EXPECT_EQ(VOMAutomationErrorCode, 0);
  try {
    node->COM_CheckCalledMethodReferenz(CWT_DeleteLoc);
    // Reached only when no exception was raised; without it the test would pass silently in that
    // case.
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    // The message must carry the number 2469 and the refused method's identifier as its argument.
    EXPECT_TRUE(HasMessage(e, 2469, {qint32(CWT_DeleteLoc)})) << e.Message().toStdString();
  }
  EXPECT_EQ(VOMAutomationErrorCode, 14);

  node->StartPossibleAndNotActiveMethod(CWT_DeleteLoc);  // not listed: nothing asked
  // The listed method is asked for with 256 added to its identifier, and the message posted still
  // carries the plain identifier.
  node->StartPossibleAndNotActiveMethod(256 + CWT_CreateLoc);
  node->DefaultMethod = CWT_CreateLoc;
  node->TreeViewUI_HandleOnDblClick();
  node->AddClassToCollection<TVOM_Elementar>();
  node->TreeViewUI_HandleOnDblClick();  // a node with children is expanded instead
  QObject::disconnect(connection);
  // The first message comes from the request with 256 added, the second from the double click on
  // the node without children. The unlisted method and the double click after a child was added
  // post nothing.
  EXPECT_EQ(posted, (QList<QPair<qint32, qint32>>{{VOMMsg_StartMethod, CWT_CreateLoc},
                                                  {VOMMsg_StartMethod, CWT_CreateLoc}}));
}

TEST_F(OMNodes, PluginsAreOfferedByNodeKindAndState) {
  auto plugin = TVClass_PluginConfiguration::CreateRoot();
  TVClass_PluginNode* where = plugin->PluginNode();
  // All nodes are direct children of one database node, so only their kind and state can make the
  // answers differ.
  auto dbNode = TVOMDB_Database::CreateRoot();  // no connection: closed
  auto* prj = dbNode->AddClassToCollection<TVOMDB_Project>();  // not open
  auto* objQuery = dbNode->AddClassToCollection<TVOMDB_ObjectQuery>();
  auto* mesQuery = dbNode->AddClassToCollection<TVOMDB_MesQuery>();
  auto* object = dbNode->AddClassToCollection<TVOMDB_Object>();
  auto* mesPoint = dbNode->AddClassToCollection<TVOMDB_MesPoint>();
  auto* docs = dbNode->AddClassToCollection<TVOMDB_Documents>();

  // Defaults: database nodes in any state, nothing else.
  EXPECT_TRUE(dbNode->IsPossiblePluginNode(where));
  for (TVOM_Elementar* n : std::initializer_list<TVOM_Elementar*>{prj, objQuery, mesQuery, object, mesPoint, docs})
    EXPECT_FALSE(n->IsPossiblePluginNode(where)) << n->ClassName().toStdString();
  where->SetDBNodeState(pns_open);
  // The node has no connection and counts as closed, so asking for open databases excludes it and
  // asking for closed ones includes it.
  EXPECT_FALSE(dbNode->IsPossiblePluginNode(where));
  where->SetDBNodeState(pns_closed);
  EXPECT_TRUE(dbNode->IsPossiblePluginNode(where));
  where->SetPVBoolean(3, false);
  // Property 3 is the switch for database nodes; once it is off, the matching state no longer
  // helps.
  EXPECT_FALSE(dbNode->IsPossiblePluginNode(where));

  // Properties 4 to 8 switch on the other five kinds tested here: project, object query, measuring
  // query, object and measuring point. A documents node has no such switch and is refused below
  // even with all of them on.
  for (qint32 prop = 4; prop <= 8; ++prop) where->SetPVBoolean(prop, true);
  EXPECT_TRUE(prj->IsPossiblePluginNode(where));
  where->SetProjectNodeState(pns_open);
  // The project is not open, so limiting the state to open projects excludes it, although its kind
  // is switched on.
  EXPECT_FALSE(prj->IsPossiblePluginNode(where));
  for (TVOM_Elementar* n : std::initializer_list<TVOM_Elementar*>{objQuery, mesQuery, object, mesPoint})
    EXPECT_TRUE(n->IsPossiblePluginNode(where)) << n->ClassName().toStdString();
  EXPECT_FALSE(docs->IsPossiblePluginNode(where));

  // One method per offered plugin by kind; server plugins give none.
  auto list = TVClass_PluginConfigurations::CreateRoot();
  const TPluginType kinds[] = {pt_VardokMonitored, pt_ServerPlugin, pt_WPF, pt_ExePlugin};
  // The registry is empty at this point, so the four plugins take positions 0 to 3 in the order of
  // kinds. Those positions are checked again as GlobalMethodIndex.
  for (TPluginType kind : kinds) {
    auto* p = list->AddClassToCollection<TVClass_PluginConfiguration>();
    p->SetPluginType(kind);
    p->DisplayNameLocalizeStrings()->SetString(gstr_english, QStringLiteral("plugin %1").arg(int(kind)));
    p->ImageIndex = 40 + kind;
    Register(CWT_Unknown, 0, p);
  }
  Register(CWT_ProjectOpen, 13);  // no plugin
  // New configurations are offered on database nodes only.
  objQuery->GetMethodList();
  // The plugin methods are added to the list that GetMethodList has just set up, so the two calls
  // belong in this order.
  objQuery->GetPluginMethodList();
  EXPECT_EQ(objQuery->MethodList()->Methods.Count(), 0);
  dbNode->GetMethodList();
  dbNode->GetPluginMethodList();
  const auto& methods = dbNode->MethodList()->Methods;
  // Five entries are registered, but the server plugin and the method without a plugin give
  // nothing, which leaves three.
  ASSERT_EQ(methods.Count(), 3);
  const qint32 idents[] = {CWT_ExecuteNETPlugin, CWT_ExecuteWPFPlugin, CWT_ExecuteExePlugin};
  // The index is the position in the registry, not in the node's list. The server plugin at
  // position 1 is skipped, so the second listed method has index 2.
  const qint32 indexes[] = {0, 2, 3};
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(methods[i]->MethodIdent, idents[i]);
    EXPECT_EQ(methods[i]->GlobalMethodIndex, indexes[i]);
    EXPECT_EQ(methods[i]->PopupImage, 259);
    // Image numbers were set to 40 plus the plugin kind, so the monitored, WPF and exe plugins are
    // expected to show 40, 41 and 42.
    EXPECT_EQ(methods[i]->MethodImage, 40 + (indexes[i] == 0 ? 0 : indexes[i] == 2 ? 1 : 2));
    EXPECT_EQ(methods[i]->MethodCallType, MCT_Icon);
  }
  EXPECT_EQ(methods[1]->MethodName, "plugin 1");
}

TEST_F(OMNodes, PluginNodeInfoNamesDatabaseAndProjectButNoLogin) {
  auto lone = TVOM_Elementar::CreateRoot();
  const nlohmann::ordered_json bare = nlohmann::ordered_json::parse(lone->CollectPluginNodeInfo().toStdString());
  // The whole description is compared, so an added or missing field fails the test. For a node
  // without a database every part is still there, with empty strings.
  EXPECT_EQ(bare, nlohmann::ordered_json::parse(R"({"TVClass_PluginNodeInfo": {
      "ScreenX": 0, "ScreenY": 0, "NodeType": "TVOM_Elementar", "INVID": "",
      "PluginNodeInfo_DB": {"Name": "", "Connection": "", "Schema": ""},
      "PluginNodeInfo_Project": {"Name": "", "ProjectID": ""},
      "PluginNodeInfo_Query": {"Name": ""}}})"));

  auto db = TVClass_Database::CreateRoot();
  auto dbNode = DatabaseNode(*db);
  auto* prj = ProjectNode(*dbNode);
  auto* query = prj->AddClassToCollection<TVOMDB_ObjectQuery>();
  const nlohmann::ordered_json json =
      nlohmann::ordered_json::parse(query->CollectPluginNodeInfo().toStdString())["TVClass_PluginNodeInfo"];
  // The node type is the class name, so renaming a node class changes what plugins receive.
  EXPECT_EQ(json["NodeType"], "TVOMDB_ObjectQuery");
  EXPECT_EQ(json["PluginNodeInfo_DB"]["Name"], "Wells");
  // The query stores no project itself; the values come from the project node above it.
  EXPECT_EQ(json["PluginNodeInfo_Project"]["ProjectID"], "PRJ001");
  EXPECT_EQ(json["PluginNodeInfo_Project"]["Name"], "Harbour");
}

TEST_F(OMNodes, FolderNodesFollowTheFoldersAndAreFoundIgnoringCase) {
  QTemporaryDir dir;
  // mkpath also creates the missing parent, so "Alpha/Inner" gives two folders, of which only
  // Alpha lies directly below the root.
  for (const char* sub : {"Alpha/Inner", "beta", ".hidden"}) ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
  auto root = TVOMSY_Folder::CreateRoot();
  // Folder names end with a slash, and the paths passed to FindFolder below are written the same
  // way.
  root->FolderName = dir.path() + QLatin1Char('/');
  root->TreeViewUI_AddRootClassNode(&Handler);
  root->AddFolders();
  QStringList names;
  for (qint32 i = 0; i < root->Count(); ++i)
    names << static_cast<TVOMSY_Folder*>(root->CollectionItemClass(i))->FolderName.mid(dir.path().size());
  // Sorted because the order in which the folders are read is not part of the check. By character
  // code the dot comes before "A", and "A" before the small "b". The hidden folder is expected
  // like the others.
  names.sort();
  EXPECT_EQ(names, (QStringList{"/.hidden/", "/Alpha/", "/beta/"}));
  EXPECT_EQ(Item(*root)->childCount(), 3);

  EXPECT_EQ(root->FindFolder(dir.path() + QStringLiteral("/")), root.get());
  TVOM_Elementar* inner = root->FindFolder(dir.path() + QStringLiteral("/ALPHA/inner/"));
  ASSERT_NE(inner, nullptr);
  // The search ignores case, but the node keeps the spelling on disk: a search for "/ALPHA/inner/"
  // leads to "/Alpha/Inner/".
  EXPECT_EQ(inner->GetFolderName(), dir.path() + QStringLiteral("/Alpha/Inner/"));
  EXPECT_EQ(inner->ParentKnoten()->GetFolderName(), dir.path() + QStringLiteral("/Alpha/"));
  // An unknown folder gives null and not the nearest parent that does exist.
  EXPECT_EQ(root->FindFolder(dir.path() + QStringLiteral("/gamma/")), nullptr);
}

}  // namespace

// The fixture holds a QTreeWidget, and Qt requires a QApplication before any widget is
// constructed.
int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
