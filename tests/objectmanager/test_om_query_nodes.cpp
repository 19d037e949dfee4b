// The objects and measuring-points branches of the tree over objects stored in an
// SQLite database by the object operations: query nodes (stored, built-in and system
// queries), the object nodes a query finds, deleting objects and projects, and the
// objects-selection nodes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/ini_files.h"
#include "core/process_values.h"
#include "core/messages.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "data/queries/system_queries.h"
#include "model/database/database_settings.h"
#include "model/database/progress_action.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/database/user_restrictions.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "core/user_registry.h"
#include "data/databases/object_details.h"
#include "objectmanager/nodes/om_data_edit_node_info.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_system_nodes.h"
#include "objectmanager/stored_objects_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"

// Failures show texts as texts.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }
// The entries are joined with a bar inside braces, so a failed comparison shows where one entry
// ends: the list "Gauge 1", "Winter" prints as {Gauge 1|Winter}, and an empty list as {}.
inline void PrintTo(const QStringList& AList, std::ostream* AOut) {
  *AOut << '{' << AList.join(QStringLiteral("|")).toStdString() << '}';
}

namespace {

// Each test gets a fresh folder, a database opened in it, and a database node that is the root of
// a real tree widget. Tests drive the node and compare its child nodes, the tree items and what is
// stored. Helpers that fetch child nodes return plain pointers into the node tree, so such a
// pointer must not be used after a refresh, a close or a deletion that removes its node.
class OMQueryNodes : public ::testing::Test {
 protected:
  // The order matters: the database needs the folder, the node needs the database, and the node is
  // added to the tree only once it has its database. A failed ASSERT here makes gtest skip the
  // test body.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    Node = TVOMDB_Database::CreateRoot();
    Node->SetDatabase(Db);
    Node->TreeViewUI_AddRootClassNode(&Handler);
  }
  // The node works on the database, so it goes before the database is closed. gtest also runs this
  // after a failed SetUp, where Node may still be empty; resetting an empty unique_ptr does
  // nothing.
  void TearDown() override {
    Node.reset();
    Stored.Close();
  }

  // A project made through the database node (which opens its node) and its objects.
  TVOMDB_Project* CreateProject(const QString& AID, qint32 AObjects) {
    // The function returns a pointer, so it can only use EXPECT: a gtest ASSERT returns without a
    // value and would not compile here. After a failed creation it still runs to the end, which is
    // why several callers check the returned node for null.
    QString error;
    EXPECT_TRUE(Node->CreateProject(AID, AID + QStringLiteral(" site"), QStringLiteral("me"), {}, {}, {}, {}, {}, {},
                                    {}, {}, error))
        << error.toStdString();
    // The objects go straight into the store, past the node tree. Query nodes learn of them only
    // when their query runs, so a project made with three objects still has an objects branch
    // without any object nodes.
    for (qint32 i = 0; i < AObjects; ++i) Stored.NewObject(AID);
    return Node->SearchProjektKnoten(AID);
  }

  // A system-execute query of the installation list.
  TVClass_VQQuery* AddSystemQuery(const QString& AName, TVQ_QueryParentNodeType ANode, qint32 AOrder,
                                  TVQ_QueryResultType AResult = gqqrt_loc) {
    // The item goes into the list that VQSystemQueries() returns, not into the node tree. A branch
    // that is already built does not change by this, so tests add their queries before opening the
    // branch or ask the branch to check again.
    auto* item = VQSystemQueries()->AddClassToCollection<TVClass_VQSystemQuery>();
    // Only the name is set; no file is written here.
    item->FileName = Dir.path() + QStringLiteral("/") + AName + QStringLiteral(".VSQ");
    TVClass_VQQuery* q = item->GetVQQuery();
    q->SetQueryName(AName);
    q->SetQueryType(gqgqt_SysExecute);
    q->SetQueryResultType(AResult);
    q->SetQueryExecuteType(gqqet_group);
    // The parent node type picks the place: gqqn_Database puts the query directly below the
    // database node, gqqn_ProjectQueries into a branch of each project. For the latter the result
    // type then decides between the objects branch and the measuring-points branch.
    q->GetQueryConfig()->ConfigSysExecute()->SetParentNodeType(ANode);
    q->GetQueryConfig()->ConfigSysExecute()->SetOrderID(AOrder);
    return q;
  }

  // The runtime class names of the direct children in collection order, so one comparison checks
  // both which nodes exist and how they are ordered.
  static QStringList Kinds(const TV_Vardok& ANode) {
    QStringList kinds;
    for (qint32 i = 0; i < ANode.Count(); ++i) kinds << ANode.CollectionItemClass(i)->ClassName();
    return kinds;
  }
  // The displayed captions in collection order. An index found in this list is also the child's
  // index in the node, which some tests use to fetch the node by its caption.
  static QStringList Captions(const TV_Vardok& ANode) {
    QStringList captions;
    for (qint32 i = 0; i < ANode.Count(); ++i) captions << ANode.CollectionItemClass(i)->GetUserClassName();
    return captions;
  }
  // GetMethodList fills the node's own list, and MethodList() then reads it, so the first call
  // cannot be left out. The filled list stays on the node: tests call this first and then ask
  // HasMethodInList or DefaultMethod, which reflect that same run.
  static QList<qint32> Methods(TVOM_Elementar& ANode) {
    ANode.GetMethodList();
    QList<qint32> idents;
    for (qint32 i = 0; i < ANode.MethodList()->Methods.Count(); ++i) idents << ANode.MethodList()->Methods[i]->MethodIdent;
    return idents;
  }
  // A group query node below the database holding the result objects, opened; the caller
  // keeps the item.
  TVOMDB_ObjectQuery* AddGroup(TVClass_PrjDefItem& AItem, const QList<TVClass_VQResultObject*>& AObjects,
                               const QString& AVisName) {
    // The node keeps a bare pointer to the caller's item and lives until TearDown, while the items
    // are locals of the tests. The tests therefore set QPrjDefItem to null before their item goes
    // out of scope. A caller that wants child nodes expands the group itself.
    auto* group = Node->AddClassToCollection<TVOMDB_ObjectQuery>();
    AItem.SetObj_Desc(QStringLiteral("LOCGROUP"));
    // This query lives only until the function returns. Its execute type and result objects are
    // handed to the item first, and the node reaches its query through the item from then on.
    auto query = TVClass_VQQuery::CreateRoot();
    query->SetQueryExecuteType(gqqet_group);
    for (const TVClass_VQResultObject* o : AObjects)
      query->GetQueryResult()->Objects()->AddLocationObject(o->ObjectIdent(), AVisName);
    AItem.InitializeQuery(*query);
    group->QPrjDefItem = &AItem;
    return group;
  }
  // A measurement group query node below the database with the points (id and name) and
  // value selections of that name; the caller keeps the item.
  TVOMDB_MesQuery* AddMesGroup(TVClass_PrjDefItem& AItem, const QList<std::pair<QString, QString>>& APoints,
                               const QStringList& ASelections = {}) {
    // Like AddGroup, this leaves a bare pointer to the caller's item in the node, to be cleared by
    // the test. The result type must be gqqrt_mes here, as the result holds measuring points
    // instead of objects.
    auto* query = Node->AddClassToCollection<TVOMDB_MesQuery>();
    AItem.SetObj_Desc(QStringLiteral("MESGROUP"));
    AItem.SetObj_Ident(4);
    auto group = TVClass_VQQuery::CreateRoot();
    group->SetQueryExecuteType(gqqet_group);
    group->SetQueryResultType(gqqrt_mes);
    for (const auto& [id, name] : APoints) group->GetQueryResult()->Objects()->AddMesPointObject(id, name);
    // Only a name is given, no selectors, so such a selection does not narrow the points: asked
    // for its ids it still returns the whole group.
    for (const QString& name : ASelections) group->GetQuerySelections()->AddPreSelection()->SetSelectionName(name);
    AItem.InitializeQuery(*group);
    query->QPrjDefItem = &AItem;
    return query;
  }
  // Returns null when the child is of another class, for example a selection node. The index
  // itself must be in range.
  static TVOMDB_Object* ObjectNode(TVOM_Elementar* AQuery, qint32 AIndex) {
    return dynamic_cast<TVOMDB_Object*>(AQuery->CollectionItemClass(AIndex));
  }
  // The project's all-objects query node, opened.
  static TVOMDB_ObjectQuery* AllObjects(TVOMDB_Project& AProject) {
    // The query nodes come into being only when the branch is opened, so the branch is expanded
    // before it is searched. The empty type descriptor stands for the query over all object types.
    // Null comes back when the branch or the query is missing.
    TVOMDB_Objects* objects = AProject.GetLocationsNode();
    if (!objects) return nullptr;
    objects->ExpandNode();
    TVOMDB_ObjectQuery* all = objects->GetDescLocQuery(QString());
    if (all) all->ExpandNode();
    return all;
  }

  // Members are destroyed in reverse order, so the folder, declared first, goes last, after
  // everything that may still have files in it.
  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVOMDB_Database> Node;
  // Declared before Handler, whose initialiser takes its address, and therefore destroyed after
  // it.
  QTreeWidget Tree;
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

// The branches are built twice: while the project is created, and again after the node was closed
// and the database opened anew. The expected order is that of the second build, so it does not
// depend on the order in which the test made things.
TEST_F(OMQueryNodes, TheDatabaseListsProjectsThenObjectsMeasuringPointsSystemQueriesAndDocuments) {
  CreateProject(QStringLiteral("PRJ001"), 1);
  AddSystemQuery(QStringLiteral("Database wide"), gqqn_Database, 1);
  Node->Close();
  // The database is found under the name "a" and must be the very object the fixture opened, not a
  // second connection. Only then does expanding the node show the project created before.
  ASSERT_EQ(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false), Db);
  ASSERT_TRUE(Node->ExpandNode());
  ASSERT_NE(Node->AddDocumentsNode(), nullptr);
  EXPECT_EQ(Kinds(*Node), (QStringList{"TVOMDB_Project", "TVOMDB_Objects", "TVOMDB_MesPoints", "TVOMDB_ObjectQuery",
                                       "TVOMDB_Documents"}));
  EXPECT_EQ(Node->CollectionItemClass(3)->GetUserClassName(), "Database wide");
  // System queries over objects carry image 235. The test of their sort order relies on this
  // number to pick them out of a branch that also holds built-in queries.
  EXPECT_EQ(Node->CollectionItemClass(3)->GetImageIndex(), 235);
  EXPECT_EQ(Node->GetLocationsNode(), Node->CollectionItemClass(1));
  EXPECT_EQ(Node->GetMesPointsNode(), Node->CollectionItemClass(2));
  // A project created now goes before the objects branch.
  CreateProject(QStringLiteral("PRJ002"), 0);
  // Just the first three are compared: both projects must come before the objects branch, even
  // though that branch already existed when PRJ002 was added.
  EXPECT_EQ(Kinds(*Node).mid(0, 3), (QStringList{"TVOMDB_Project", "TVOMDB_Project", "TVOMDB_Objects"}));
  // A closed database offers opening, never closing.
  Node->Close();
  const QList<qint32> closed = Methods(*Node);
  EXPECT_FALSE(closed.contains(CWT_CloseDatabase));
  EXPECT_TRUE(closed.contains(CWT_OpenDatabase));
}

// Follows one project from its branches to the all-objects query and its object nodes, and pins
// what each knows before and after the query has run.
TEST_F(OMQueryNodes, AnOpenedProjectShowsItsBranchesAndItsQueriesFindItsObjects) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 3);
  ASSERT_NE(prj, nullptr);
  // No ExpandNode is needed on the project: creating it through the database node already opened
  // it. Its objects branch, in contrast, is expanded explicitly below before its queries can be
  // found.
  EXPECT_EQ(Kinds(*prj), (QStringList{"TVOMDB_Objects", "TVOMDB_MesPoints"}));
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  EXPECT_EQ(objects->GetUserClassName(), "Objects");
  EXPECT_EQ(objects->GetQueryTemplateObjectID(), "PRJ001");
  ASSERT_TRUE(objects->ExpandNode());
  TVOMDB_ObjectQuery* all = objects->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetUserClassName(), "All objects");
  EXPECT_EQ(all->GetImageIndex(), 222);
  EXPECT_EQ(all->GetHint(), "");  // not run yet
  // Object type descriptors are looked up without regard to case, so both spellings must lead to
  // the same node.
  EXPECT_EQ(objects->GetDescLocQuery(QStringLiteral("xlo")), objects->GetDescLocQuery(QStringLiteral("XLO")));

  ASSERT_TRUE(all->ExpandNode());
  EXPECT_EQ(all->Count(), 3);
  EXPECT_EQ(all->GetHint(), "3 Object(s)");
  EXPECT_EQ(all->GetDetails(), "3 Object(s)");
  EXPECT_EQ(all->QueryObjectCount(), 3);
  EXPECT_TRUE(all->ChildProgressReported);  // details per object node are wanted
  // The cast is unchecked; it relies on an all-objects query having nothing but object nodes as
  // children.
  auto* first = static_cast<TVOMDB_Object*>(all->CollectionItemClass(0));
  EXPECT_EQ(first->PRJ_ID(), "PRJ001");
  EXPECT_EQ(first->GetDetails(), "...");  // the test type has no display name
  EXPECT_EQ(first->ObjectTypeDecriptor(), "XLO");
  EXPECT_EQ(first->GetImageIndex(), 232);  // neither measurements nor documents
  EXPECT_FALSE(first->GetTreeViewUI_NodeHasChildren());
  EXPECT_EQ(first->GetLocQueryKnoten(), all);
  // The query takes the object its asker stands for as its template object.
  EXPECT_EQ(first->GetVQQuery(), all->GetVQQuery());
  // Object nodes share the query object of their query node, and GetVQQuery writes the asker into
  // TemplateObjID as it returns it. The value is therefore only right directly after the call:
  // asking through the object sets the object's id, and asking through the query node on the next
  // line puts the project's id back.
  EXPECT_EQ(first->GetVQQuery()->TemplateObjID, first->GetQueryTemplateObjectID());
  EXPECT_EQ(all->GetVQQuery()->TemplateObjID, prj->ProjectGUID());
  EXPECT_EQ(all->GetLocationNode(QStringLiteral("PRJ001"), first->LOC_ID()), first);
  EXPECT_EQ(all->GetLocationNode(QStringLiteral("PRJ001"), 999), nullptr);

  QStringList names;
  QList<TVClass_VQResultObject*> attached;
  // The return value is the position of the object asked for, here 0 as it is the first. Both
  // lists are appended to, not cleared, so the second call brings the names from 3 to 6; an
  // unknown object number gives -1.
  EXPECT_EQ(all->FillListBox(names, attached, QStringLiteral("PRJ001"), first->LOC_ID()), 0);
  EXPECT_EQ(names.size(), 3);
  EXPECT_EQ(all->FillListBox(names, attached, QStringLiteral("PRJ001"), 4711), -1);
  EXPECT_EQ(names.size(), 6);  // filled all the same

  // A refresh forgets the result; the next expansion runs the query again.
  Stored.NewObject(QStringLiteral("PRJ001"));
  // The new object went into the store only, so the node still has three children until now. No
  // ExpandNode follows: refreshing this open node already runs its query again and yields the
  // fourth.
  all->Refresh(true, false);
  EXPECT_EQ(all->Count(), 4);
}

// Checks both modes of AddObjectsToQueryResult on single object nodes and on a query node. With
// false the result's objects are replaced; with true the new ones are appended, leaving out
// duplicates, and the return value tells whether anything was added.
TEST_F(OMQueryNodes, NodesAddTheirObjectsToAResultInPlaceOfItsObjectsOrAfterThem) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 3);
  ASSERT_NE(prj, nullptr);
  ASSERT_TRUE(prj->GetLocationsNode()->ExpandNode());
  TVOMDB_ObjectQuery* all = prj->GetLocationsNode()->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  ASSERT_TRUE(all->ExpandNode());
  auto* first = static_cast<TVOMDB_Object*>(all->CollectionItemClass(0));
  auto* second = static_cast<TVOMDB_Object*>(all->CollectionItemClass(1));
  auto result = TVClass_VQResult::CreateRoot();
  // Captures the result by reference, so each call lists what it holds at that moment, in order.
  // The order shows that appended objects go behind those already there.
  const auto ids = [&result] {
    QStringList list;
    for (qint32 i = 0; i < result->Objects()->Count(); ++i) list << result->Objects()->Object(i)->SVObjectID();
    return list;
  };

  // In place of what the result holds: the node's object, and true.
  EXPECT_TRUE(first->AddObjectsToQueryResult(result.get(), false));
  EXPECT_EQ(ids(), QStringList({first->GetQueryResultObject()->SVObjectID()}));
  EXPECT_TRUE(second->AddObjectsToQueryResult(result.get(), false));
  EXPECT_EQ(ids(), QStringList({second->GetQueryResultObject()->SVObjectID()}));
  // After them: whether one was added; an object already there is not added twice.
  EXPECT_TRUE(first->AddObjectsToQueryResult(result.get(), true));
  EXPECT_FALSE(first->AddObjectsToQueryResult(result.get(), true));
  EXPECT_EQ(ids(), QStringList({second->GetQueryResultObject()->SVObjectID(), first->GetQueryResultObject()->SVObjectID()}));
  // A query node brings every object of its query.
  EXPECT_TRUE(all->AddObjectsToQueryResult(result.get(), false));
  // Replacing drops the two objects held before and brings in all three. Appending the same three
  // again then adds nothing, so it returns false and the count stays 3.
  EXPECT_EQ(result->Objects()->Count(), 3);
  EXPECT_FALSE(all->AddObjectsToQueryResult(result.get(), true));
  EXPECT_EQ(result->Objects()->Count(), 3);
}

// Progress for the child nodes is reported from 1000 objects on, or at any number when details per
// child are wanted. The cases 999 and 1000 sit on either side of the limit; the case of 2 shows
// that the details switch alone is enough.
TEST_F(OMQueryNodes, ManyObjectsReportProgressFromTheThousandth) {
  struct Case {
    qint32 Objects;
    bool Details;
    bool Progress;
  };
  for (const Case& c : {Case{999, false, false}, Case{1000, false, true}, Case{2, true, true}}) {
    // The number is padded to five digits, giving P00999, P01000 and P00002. The ids are six
    // characters long and differ, so all cases can share one database.
    const QString id = QStringLiteral("P%1").arg(c.Objects, 5, 10, QLatin1Char('0'));
    TVOMDB_Project* prj = CreateProject(id, c.Objects);
    ASSERT_NE(prj, nullptr);
    TVOMDB_Objects* objects = prj->GetLocationsNode();
    ASSERT_TRUE(objects->ExpandNode());
    TVOMDB_ObjectQuery* all = objects->GetDescLocQuery(QString());
    ASSERT_NE(all, nullptr);
    // Set before the expansion, which decides about progress. The first two cases must switch
    // details off explicitly, because the all-objects query has them on by default: elsewhere
    // three objects are enough for it to report progress.
    all->GetVQQuery()->GetQueryConfig()->ConfigVOM()->SetDetailsForChildsNodes(c.Details);
    ASSERT_TRUE(all->ExpandNode());
    EXPECT_EQ(all->Count(), c.Objects);
    EXPECT_EQ(all->ChildProgressReported, c.Progress) << c.Objects;
  }
}

// Every query that must not appear in the project's objects branch is given a low order number, so
// if it slipped through it would show up near the front of the compared list. The expected rest is
// Beta (7), Zulu (7), Alpha (12): order number first, then name.
TEST_F(OMQueryNodes, SystemQueriesSortByOrderIdThenNameAndShowOnlyWhatTheyMay) {
  AddSystemQuery(QStringLiteral("Alpha"), gqqn_ProjectQueries, 12);
  AddSystemQuery(QStringLiteral("Zulu"), gqqn_ProjectQueries, 7);
  AddSystemQuery(QStringLiteral("zulu"), gqqn_ProjectQueries, 7);  // same key ignoring case: dropped
  AddSystemQuery(QStringLiteral("Beta"), gqqn_ProjectQueries, 7);
  AddSystemQuery(QStringLiteral("Elsewhere"), gqqn_DatabaseQueries, 1);
  AddSystemQuery(QStringLiteral("Measurements"), gqqn_ProjectQueries, 1, gqqrt_mes);  // other branch
  TVClass_VQQuery* replacing = AddSystemQuery(QStringLiteral("Replacing"), gqqn_ProjectQueries, 1);
  // The same property is set in the test of the replaced all-objects node. A query marked this way
  // stands in for that node and is not listed among the system queries.
  replacing->SetPVBoolean(13, true);
  TVClass_VQQuery* restricted = AddSystemQuery(QStringLiteral("Restricted"), gqqn_ProjectQueries, 1);
  // Restrictions are switched on without entering anyone who is allowed, so the query stays
  // hidden.
  restricted->GetUserRestrictions()->SetRestrictionsEnabled(true);
  // Shown only with results: an empty group is left out.
  AddSystemQuery(QStringLiteral("Only with results"), gqqn_ProjectQueries, 1)
      ->GetQueryConfig()
      ->ConfigSysExecute()
      ->SetOnlyIfResultsExists(true);

  // The project comes after all the queries, so its branches are built with the complete list in
  // place.
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 1);
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  ASSERT_TRUE(objects->ExpandNode());
  QStringList system;
  // The branch also holds the built-in queries, so only nodes with the system query image 235 are
  // collected, in the order in which they are shown.
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (objects->CollectionItemClass(i)->GetImageIndex() == 235) system << objects->CollectionItemClass(i)->GetUserClassName();
  EXPECT_EQ(system, (QStringList{"Beta", "Zulu", "Alpha"}));
  // The built-in queries come first.
  EXPECT_EQ(objects->CollectionItemClass(0)->GetUserClassName(), "All objects");

  TVOMDB_MesPoints* points = prj->GetMesPointsNode();
  ASSERT_TRUE(points->ExpandNode());
  EXPECT_TRUE(Captions(*points).contains("Measurements"));
  // System queries over measuring points have their own image, 236, against 235 for those over
  // objects.
  EXPECT_EQ(points->CollectionItemClass(Captions(*points).indexOf("Measurements"))->GetImageIndex(), 236);
}

// Uses two projects and a group that holds objects of both, so that each deletion can be checked
// for what it must leave alone as well as for what it removes.
TEST_F(OMQueryNodes, DeletingAProjectOrAnObjectRemovesItsNodesFromEveryQuery) {
  TVOMDB_Project* a = CreateProject(QStringLiteral("PRJAAA"), 2);
  TVOMDB_Project* b = CreateProject(QStringLiteral("PRJBBB"), 2);
  TVOMDB_ObjectQuery* allA = AllObjects(*a);
  TVOMDB_ObjectQuery* allB = AllObjects(*b);
  ASSERT_EQ(allA->Count(), 2);
  ASSERT_EQ(allB->Count(), 2);
  // A group below the database holding objects of both projects, never expanded.
  auto* group = Node->AddClassToCollection<TVOMDB_ObjectQuery>();
  auto item = TVClass_PrjDefItem::CreateRoot();
  item->SetObj_Desc(QStringLiteral("LOCGROUP"));
  auto query = TVClass_VQQuery::CreateRoot();
  query->SetQueryExecuteType(gqqet_group);
  // Two objects from each project make four result objects. They are entered by their idents, so
  // the group does not depend on the object nodes they were read from.
  for (TVOMDB_ObjectQuery* all : {allA, allB})
    for (qint32 i = 0; i < all->Count(); ++i)
      query->GetQueryResult()->Objects()->AddLocationObject(
          static_cast<TVOMDB_Object*>(all->CollectionItemClass(i))->GetQueryResultObject()->ObjectIdent(),
          QStringLiteral("o"));
  item->InitializeQuery(*query);
  group->QPrjDefItem = item.get();
  // Counted in the query, not in child nodes: the group is never expanded, yet deletions must
  // reach its result too.
  ASSERT_EQ(group->GetVQQuery()->ObjectCount(), 4);

  // Every object of the project leaves the shown results and the unexpanded group.
  Node->ObjectWasDeleted(QStringLiteral("PRJAAA"), -1);
  EXPECT_EQ(allA->Count(), 0);
  EXPECT_EQ(allA->GetVQQuery()->ObjectCount(), 0);
  EXPECT_EQ(allB->Count(), 2);
  EXPECT_EQ(group->GetVQQuery()->ObjectCount(), 2);

  // One object: its node and result object only.
  auto* victim = static_cast<TVOMDB_Object*>(allB->CollectionItemClass(0));
  // Read before the deletion, because the victim's node no longer exists afterwards. The same
  // holds for lastLoc further down.
  const qint32 loc = victim->LOC_ID();
  // This only tells the tree about a deletion; nothing is removed from the store. That is why a
  // later refresh brings this object back.
  Node->ObjectWasDeleted(QStringLiteral("PRJBBB"), loc);
  EXPECT_EQ(allB->Count(), 1);
  EXPECT_EQ(group->GetVQQuery()->ObjectCount(), 1);
  EXPECT_EQ(allB->GetLocationNode(QStringLiteral("PRJBBB"), loc), nullptr);

  // Deleting through the query node deletes the stored object too.
  auto* last = static_cast<TVOMDB_Object*>(allB->CollectionItemClass(0));
  const qint32 lastLoc = last->LOC_ID();
  allB->DeleteLocation(last);
  EXPECT_EQ(allB->Count(), 0);
  // Runs the query against the store again. Of the two objects of PRJBBB, one was removed from the
  // tree only and one through DeleteLocation, so exactly one returns.
  allB->Refresh(true, false);
  EXPECT_EQ(allB->GetLocationNode(QStringLiteral("PRJBBB"), lastLoc), nullptr);
  EXPECT_EQ(allB->Count(), 1);  // the object deleted only from the tree before is still stored
  // The item is a local of this test while the group node lives until TearDown, so the link is cut
  // here, before the project is deleted.
  group->QPrjDefItem = nullptr;

  // Deleting a project removes its node, its data and its history entry.
  const auto inHistory = [] {
    // The id is searched for together with the commas around it, so a longer id or a name that
    // merely contains PRJBBB does not count as a match.
    return !VardokConfig->ProjectHistoryList.filter(QStringLiteral(",PRJBBB,")).isEmpty();
  };
  ASSERT_TRUE(inHistory());
  // From here on b and allB must not be used: the project's node and everything below it are gone.
  Node->DeleteProject(b);
  EXPECT_EQ(Node->SearchProjektKnoten(QStringLiteral("PRJBBB")), nullptr);
  EXPECT_FALSE(inHistory());
  EXPECT_NE(Node->SearchProjektKnoten(QStringLiteral("PRJAAA")), nullptr);
}

TEST_F(OMQueryNodes, DeleteAllObjectsKeepsOnlyProtectedOnesAndProjectsChangeTheirData) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 3);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_EQ(all->Count(), 3);
  // None of the three objects is protected, so all of them go and the call returns 0.
  EXPECT_EQ(all->DeleteAllObjects(), 0);
  EXPECT_EQ(all->Count(), 0);
  // The empty node alone would prove only that the tree was cleared. The refresh reads the store
  // again and would bring back any object still kept there.
  all->Refresh(true, false);
  EXPECT_EQ(all->Count(), 0);  // deleted where they are stored

  // Changed project data reach the project list and the node.
  TVClass_DatabaseProject* project = prj->GetProjekt();
  ASSERT_NE(project, nullptr);
  QString error;
  // The change is made through the database node, but checked through the project node, which must
  // show the new values without being reopened.
  EXPECT_TRUE(Node->ModifyProject(*project, QStringLiteral("Harbour"), QStringLiteral("you"), QStringLiteral("HB"), {},
                                  {}, {}, {}, {}, {}, {}, error))
      << error.toStdString();
  EXPECT_EQ(prj->ProjectParams()->PrjName(), "Harbour");
  EXPECT_EQ(prj->ProjectParams()->PrjAuthor(), "you");
  EXPECT_EQ(prj->ProjectParams()->PrjAlias(), "HB");
  // Refused parameters change nothing.
  EXPECT_FALSE(Node->ModifyProject(*project, QString(), QString(), QString(), {}, {}, {}, {}, {}, {}, {}, error));
  EXPECT_EQ(prj->ProjectParams()->PrjName(), "Harbour");
}

// The databases node is a second root beside the fixture's own database node. It looks databases
// up by name, and its ways of opening differ in how they report a miss: two throw a message,
// OpenDatabase returns null.
TEST_F(OMQueryNodes, TheDatabasesNodeFindsOpensAndReportsMissingDatabasesAndProjects) {
  CreateProject(QStringLiteral("PRJ001"), 0);
  // Closed first, so that the databases node finds the database listed but not connected.
  Node->Close();
  auto databases = TVOMDB_Databases::CreateRoot();
  databases->TreeViewUI_AddRootClassNode(&Handler);
  ASSERT_TRUE(databases->ExpandNode());
  // Asked for in capitals, while the database is opened as "a" further down: names of databases
  // are compared without regard to case.
  TVOMDB_Database* a = databases->FindDatabaseByName(QStringLiteral("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->ConnectionOpen());
  EXPECT_FALSE(databases->HasOpenDatabase());
  // Opened as the service opens databases (no login dialog here).
  ASSERT_EQ(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false), Db);
  EXPECT_EQ(databases->OpenPrjStringParams(QStringLiteral("a"), QStringLiteral("PRJ001"))->DatabaseProject_ProjectID(),
            "PRJ001");
  EXPECT_TRUE(databases->HasOpenDatabase());
  // The search over all databases must return the project node of the database node itself, not
  // another node for the same project.
  EXPECT_EQ(databases->SearchProjektKnoten(QStringLiteral("PRJ001")), a->SearchProjektKnoten(QStringLiteral("PRJ001")));
  struct Case {
    const char* Database;
    const char* Project;
    quint16 Msg;
    const char* Arg;
  };
  // The first case names an existing project in an unknown database, so the message must be about
  // the database. The second has a known database, so the project is what is missing. Each message
  // carries the name that was not found.
  for (const Case& c : {Case{"nowhere", "PRJ001", 2465, "nowhere"}, Case{"a", "NOPE", 2466, "NOPE"}}) {
    try {
      databases->OpenPrjStringParams(QLatin1String(c.Database), QLatin1String(c.Project));
      // Reached only when nothing was thrown. Without it a call that silently succeeds would let
      // the test pass.
      ADD_FAILURE() << "no error for " << c.Database;
    } catch (const std::runtime_error& e) {
      // The expected text is built from the message number, so the test does not depend on the
      // wording or language of the messages.
      EXPECT_EQ(QString::fromStdString(e.what()), GetMsgTextFmt(c.Msg, {QLatin1String(c.Arg)}));
    }
  }
  try {
    // This way of opening reports an unknown database under a message number of its own, 2354
    // instead of 2465.
    databases->OpenDataBaseCOMEditMesData(QStringLiteral("nowhere"), QString(), QString());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), GetMsgTextFmt(2354, {QStringLiteral("nowhere")}));
  }
  EXPECT_EQ(databases->OpenDatabase(QStringLiteral("nowhere")), nullptr);
}

// Compares positions in the method lists more than whole lists: the first and last entries and a
// few relative orders are fixed, so further methods in between do not break the test.
TEST_F(OMQueryNodes, QueryAndObjectNodesOfferTheirMethodsInOrder) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 1);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_NE(all, nullptr);
  const QList<qint32> queryMethods = Methods(*all);
  EXPECT_EQ(queryMethods.first(), CWT_CreateLoc);
  EXPECT_TRUE(queryMethods.contains(CWT_GeneralDataGrid));
  EXPECT_TRUE(queryMethods.indexOf(CWT_GrfMain) < queryMethods.indexOf(CWT_WebMap));
  EXPECT_EQ(queryMethods.last(), CWT_Refresh);
  EXPECT_FALSE(queryMethods.contains(CWT_DelLocQuery));  // a built-in query is not deleted
  // A query stands for many objects, so it can be dropped where several are accepted and not where
  // a single one is expected. An object node can be dropped as a single one.
  EXPECT_FALSE(all->CanDragDrop(tvomdd_SingleFrame));
  EXPECT_TRUE(all->CanDragDrop(tvomdd_MultiFrame));

  auto* object = static_cast<TVOMDB_Object*>(all->CollectionItemClass(0));
  const QList<qint32> objectMethods = Methods(*object);
  // Read after Methods() has run, since the default method is looked at together with the freshly
  // built list, whose first entry it is.
  EXPECT_EQ(object->DefaultMethod, CWT_BASEditor);
  EXPECT_EQ(objectMethods.mid(0, 3), (QList<qint32>{CWT_BASEditor, CWT_MESEditor, CWT_GrfMain}));
  EXPECT_TRUE(objectMethods.contains(CWT_DeleteLoc));
  EXPECT_EQ(objectMethods.mid(objectMethods.size() - 2), (QList<qint32>{CWT_Refresh, CWT_Func_CloseQueryNode}));
  EXPECT_TRUE(object->CanDragDrop(tvomdd_SingleFrame));
  // In an id such as PRJ0010001GWM001 the first 13 characters are the project, the object number
  // and the type; the last three are a running number. The node must accept the id built from its
  // own first 13 characters and the number 000.
  EXPECT_TRUE(object->IsADCINVID(object->INV_ID().left(13) + QStringLiteral("000")));

  // The node asks a query for its object over the registry.
  auto simple = TVClass_VQQuery::CreateRoot();
  EXPECT_TRUE(object->PrepareObjectQuery(simple.get()));
  EXPECT_EQ(Node->PrepareObjectQuery(nullptr), false);

  const QList<qint32> objectsMethods = Methods(*prj->GetLocationsNode());
  EXPECT_EQ(objectsMethods.first(), CWT_CreateLoc);
  EXPECT_EQ(objectsMethods.last(), CWT_Refresh);

  // An object created through the query node is shown and selected.
  ASSERT_TRUE(all->CreateNewLocation(QStringLiteral("XLO")));
  EXPECT_EQ(all->Count(), 2);
  bool justCreated = false;
  // The place of the new object among the children is not fixed, so it is enough that some child
  // carries the flag.
  for (qint32 i = 0; i < all->Count(); ++i)
    justCreated = justCreated || static_cast<TVOMDB_Object*>(all->CollectionItemClass(i))->JustCreatedLoc;
  EXPECT_TRUE(justCreated);
}

// A group with one point and one selection covers both kinds of children. The points come first in
// the node, so index 0 is the point and index 1 the selection.
TEST_F(OMQueryNodes, MeasurementQueriesShowTheirPointsThenTheirSelections) {
  auto item = TVClass_PrjDefItem::CreateRoot();
  TVOMDB_MesQuery* query =
      AddMesGroup(*item, {{QStringLiteral("PRJ0010001GWM001"), QStringLiteral("Gauge 1")}}, {QStringLiteral("Winter")});
  query->QueryImageIndex = 193;

  ASSERT_TRUE(query->ExpandNode());
  EXPECT_EQ(Kinds(*query), (QStringList{"TVOMDB_MesPoint", "TVOMDB_MesSelection"}));
  EXPECT_EQ(Captions(*query), (QStringList{"Gauge 1", "Winter"}));
  auto* point = static_cast<TVOMDB_MesPoint*>(query->CollectionItemClass(0));
  EXPECT_EQ(point->INV_ID(), "PRJ0010001GWM001");
  // The project and the object number are cut from the point's id: PRJ0010001GWM001 splits into
  // PRJ001, 0001, GWM and 001, which gives project PRJ001 and object 1.
  EXPECT_EQ(point->PRJ_ID(), "PRJ001");
  EXPECT_EQ(point->LOC_ID(), 1);
  EXPECT_EQ(point->GetImageIndex(), 245);
  EXPECT_EQ(point->DefaultMethod, CWT_MESEditor);
  EXPECT_EQ(query->GetMesPointNode(QStringLiteral("PRJ0010001GWM001")), point);
  QStringList ids;
  QStringList names;
  point->MESEdit_GetInvIDList(nullptr, ids, names);
  EXPECT_EQ(ids, QStringList{"PRJ0010001GWM001"});
  // Each name entry holds the id and the visible name separated by a tab, while the id list holds
  // the bare id at the same index.
  EXPECT_EQ(names, QStringList{"PRJ0010001GWM001\tGauge 1"});
  auto* selection = static_cast<TVOMDB_MesSelection*>(query->CollectionItemClass(1));
  EXPECT_EQ(selection->GetImageIndex(), 119);
  // Filled by the selection node as an output parameter. The comparison below is one of addresses:
  // the caller gets the query's own selectors, not a copy, so they are valid only as long as the
  // query is.
  TV_Vardok* selectors = nullptr;
  // Cleared so that the lists hold only what the selection node adds.
  ids.clear();
  names.clear();
  selection->MESEdit_GetInvIDList(nullptr, ids, names, selectors);
  EXPECT_EQ(selectors, query->GetVQQuery()->GetQuerySelections()->PreSelection(0)->Selectors());
  EXPECT_EQ(ids, QStringList{"PRJ0010001GWM001"});
  const QList<qint32> methods = Methods(*query);
  EXPECT_EQ(methods.mid(methods.size() - 2), (QList<qint32>{CWT_Refresh, CWT_RefreshGONames}));
  query->QPrjDefItem = nullptr;
}

// These nodes are made on their own, outside the tree and the database, so they must be able to
// present themselves without either.
TEST_F(OMQueryNodes, SelectionNodesPresentThemselves) {
  struct Case {
    TVOM_Elementar* Node;
    const char* Caption;
    qint32 Image;
    bool HasChildren;
  };
  // Three of the nodes have a fixed caption and always claim children, even while empty, so that
  // they can be expanded. The document node takes its caption from VOMName and claims children
  // only when it has some.
  auto selection = TVOMDB_ObjectsSelection::CreateRoot();
  auto single = TVOMDB_ObjectsSelectionSingle::CreateRoot();
  auto groups = TVOMDB_ObjectsSelectionGroup::CreateRoot();
  auto docs = TVOMDB_ObjectsSelectionDoc::CreateRoot();
  docs->VOMName = QStringLiteral("Reports");
  for (const Case& c : {Case{selection.get(), "Object choice", 238, true}, Case{single.get(), "Individual objects", 240, true},
                        Case{groups.get(), "Group objects", 241, true}, Case{docs.get(), "Reports", 129, false}}) {
    EXPECT_EQ(c.Node->GetUserClassName(), c.Caption);
    EXPECT_EQ(c.Node->GetImageIndex(), c.Image) << c.Caption;
    EXPECT_EQ(c.Node->GetTreeViewUI_NodeHasChildren(), c.HasChildren) << c.Caption;
  }

  // An element without a document must still answer every question, with an empty caption, id 0
  // and no methods, instead of relying on a document object being there.
  auto* empty = docs->AddClassToCollection<TVOMDB_ObjectsSelectionDocElement>();
  EXPECT_EQ(empty->GetImageIndex(), 228);
  EXPECT_EQ(empty->GetUserClassName(), "");
  EXPECT_EQ(empty->ADC_ID(), 0);
  EXPECT_FALSE(empty->IsDocument());
  EXPECT_TRUE(Methods(*empty).isEmpty());
  docs->AddClassToCollection<TVOM_Elementar>();  // another class: ignored
  auto* doc = docs->AddClassToCollection<TVOMDB_ObjectsSelectionDocElement>();
  // CreateRuntime returns an owning pointer of a more general class. It is released and cast so
  // that ADCObject takes over the ownership; the cast is unchecked and relies on the class it was
  // created from.
  doc->ADCObject.reset(static_cast<TVClass_DocumentItem*>(TVClass_DocumentItem::CreateRuntime().release()));
  doc->ADCObject->SetPVInt32(1, 17);
  doc->ADCObject->SetPVString(2, QStringLiteral("Plan"));
  doc->ADCObject->SetPVString(3, QStringLiteral("PDF"));
  EXPECT_EQ(doc->GetUserClassName(), "Plan");
  EXPECT_EQ(doc->ADC_ID(), 17);
  EXPECT_EQ(docs->HasADCID(17), doc);
  // Id 0 means that there is no document. The empty element above reports 0 as its id, yet it must
  // not be found when 0 is searched for.
  EXPECT_EQ(docs->HasADCID(0), nullptr);
  EXPECT_EQ(docs->HasADCID(18), nullptr);
}

TEST_F(OMQueryNodes, ANewlyUsedObjectTypeShowsItsQueryBehindAllObjects) {
  // The database knows the type "BOR", so its projects get a query for it.
  object_test::AddStructure(Db->ObjectTypeDefinitions(), QStringLiteral("BORHEAD"), QStringLiteral("LOCHEAD"), 1,
                            1u << 0, QStringLiteral("BOR"), {QStringLiteral("LONGNAME:C:60:0")});
  // The structure is added first, as the type refers to it by name.
  object_test::AddType(Db->ObjectTypeDefinitions(), QStringLiteral("BOR"), {QStringLiteral("BORHEAD")});
  // Queries of object types without objects are left out of the branch.
  Db->VDODatabase()->DatabaseSettings()->SetHideEmptyLocationTypes(true);
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 1);
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  // A branch never opened learns nothing.
  prj->CheckForNewLTP(QStringLiteral("BOR"));
  // The call must not build the branch. Its queries are read when it is first opened, so nothing
  // is lost.
  EXPECT_EQ(objects->Count(), 0);
  ASSERT_TRUE(objects->ExpandNode());
  const QStringList before = Captions(*objects);
  ASSERT_EQ(objects->GetDescLocQuery(QStringLiteral("BOR")), nullptr) << before.join(",").toStdString();

  // The first object of this type is stored past the tree. The branch does not notice until
  // CheckForNewLTP names the type.
  Stored.NewObject(QStringLiteral("PRJ001"), QStringLiteral("BOR"));
  prj->CheckForNewLTP(QStringLiteral("BOR"));
  TVOMDB_ObjectQuery* bor = objects->GetDescLocQuery(QStringLiteral("BOR"));
  ASSERT_NE(bor, nullptr);
  // The place is taken from the all-objects node rather than assumed, so other built-in queries
  // may stand before it.
  const qint32 all = objects->IndexOf(objects->GetDescLocQuery(QString()));
  EXPECT_EQ(objects->IndexOf(bor), all + 1);
  EXPECT_EQ(objects->Count(), before.size() + 1);
  // The tree shows it at the same place.
  QTreeWidgetItem* branch = nullptr;
  // Walks every item of the tree and compares the node attached to it, since a tree item can be
  // found only by what it stands for, not by its caption.
  for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
    if (VardokItemData(*it) == objects) branch = *it;
  ASSERT_NE(branch, nullptr);
  // The same index is used in the tree as in the node's collection, so a new node must be inserted
  // at the same position in both.
  EXPECT_EQ(VardokItemData(branch->child(all + 1)), bor);
  // Once shown it is not added again.
  prj->CheckForNewLTP(QStringLiteral("BOR"));
  EXPECT_EQ(objects->Count(), before.size() + 1);
}

// Goes through the three states of the check: no replacement there, a replacement found, and a
// replacement already in place.
TEST_F(OMQueryNodes, ASystemQueryReplacingAllObjectsTakesTheAllObjectsNodesPlace) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 2);
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  ASSERT_TRUE(objects->ExpandNode());
  TVOMDB_ObjectQuery* all = objects->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetUserClassName(), "All objects");
  // Without a replacing system query nothing changes.
  objects->CheckAllObjectsReplace();
  EXPECT_EQ(objects->GetDescLocQuery(QString())->GetVQQuery()->GetQueryType(), gqgqt_AllObjects);

  TVClass_VQQuery* replacing = AddSystemQuery(QStringLiteral("Harbour objects"), gqqn_ProjectQueries, 1);
  replacing->SetPVBoolean(13, true);
  replacing->SetPVString(14, QStringLiteral("All objects"));
  // AddSystemQuery makes group queries; the replacement is turned into a select query here, before
  // the branch looks at it.
  replacing->SetQueryExecuteType(gqqet_sqlselect);
  objects->CheckAllObjectsReplace();
  // The branch was refreshed closed: it shows the replacement when opened.
  ASSERT_TRUE(objects->ExpandNode());
  // The refresh rebuilt the branch, so the pointer fetched before no longer belongs to it and the
  // node is looked up again. The empty descriptor still finds it, although its query now has
  // another type.
  all = objects->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  // The node keeps the all-objects caption; its item and query are the replacement now.
  EXPECT_EQ(all->GetUserClassName(), "All objects");
  EXPECT_EQ(all->QPrjDefItem->Obj_Name(), "Harbour objects");
  EXPECT_EQ(all->GetVQQuery()->QueryName(), "Harbour objects");
  EXPECT_EQ(all->GetVQQuery()->GetQueryType(), gqgqt_AllObjectsReplace);
  // The replacing query never shows as a system query of its own.
  EXPECT_EQ(Captions(*objects).count("Harbour objects"), 0);
  // If the second check refreshed the branch, it would be closed and its count would no longer
  // match. An equal count shows that the check recognised the replacement and left the branch
  // open.
  const qint32 shown = objects->Count();
  objects->CheckAllObjectsReplace();  // already replaced: no refresh
  EXPECT_EQ(objects->Count(), shown);
  EXPECT_EQ(objects->GetDescLocQuery(QString())->QPrjDefItem->Obj_Name(), "Harbour objects");
}

// The same object is shown twice, in the all-objects query and in a group, under different names.
// The second object of the project guards against renaming too much.
TEST_F(OMQueryNodes, ARenamedObjectRenamesItsNodesButNotThoseOfGroups) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 2);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_EQ(all->Count(), 2);
  TVOMDB_Object* first = ObjectNode(all, 0);
  TVOMDB_Object* second = ObjectNode(all, 1);
  // Kept as text before the change, to compare with after the event.
  const QString secondName = second->GetUserClassName();
  auto item = TVClass_PrjDefItem::CreateRoot();
  TVOMDB_ObjectQuery* group = AddGroup(*item, {first->GetQueryResultObject()}, QStringLiteral("in a group"));
  ASSERT_TRUE(group->ExpandNode());
  ASSERT_EQ(group->Count(), 1);

  // The queries' names follow the objects' long names; the group's would as well, were it
  // asked.
  TVClass_VQSingleQuery* single = all->GetVQQuery()->FirstSingleQuery();
  ASSERT_NE(single, nullptr);
  // The macro tells the query how to form the names of the objects it found. Without it the node
  // would have no rule for taking over the new long name.
  single->SetVisualUpdateMacro(QStringLiteral("$LONGNAME$"));
  TVClass_VQSingleQuery* groupSingle = group->GetVQQuery()->SingleQueries()->AddQuery();
  groupSingle->SetVisualUpdateMacro(QStringLiteral("$LONGNAME$"));
  // Ties the group's result object to a query that has the same macro. The group is then able to
  // rename its object just as the other query is, so keeping the old name can only come from the
  // rule for groups.
  ObjectNode(group, 0)->GetQueryResultObject()->FoundBy = groupSingle;
  // The object is loaded, changed and saved by the object service, so the store already holds the
  // new long name when the nodes are told about it.
  auto object = TVClass_VardokObject::Database_Create(Db);
  Stored.Service->OBJECT_LoadData(*Stored.ObjDb, object.get(), QStringLiteral("PRJ001"), first->LOC_ID());
  object->GENDATA_SetLongName(QStringLiteral("Harbour well"));
  Stored.Service->OBJECT_SaveData(*Stored.ObjDb, object.get(), 0);
  // Asked from any node of the database: the walk starts at the database node.
  second->ObjectNameChanged(*object, QStringLiteral("PRJ001"), first->LOC_ID());
  EXPECT_EQ(first->GetUserClassName(), "Harbour well");
  EXPECT_EQ(second->GetUserClassName(), secondName);
  EXPECT_EQ(ObjectNode(group, 0)->GetUserClassName(), "in a group");
  group->QPrjDefItem = nullptr;
}

// The marks for existing measurements are set by hand although the store holds none. A refresh
// that looks at an object therefore clears its mark, and a mark that stays shows that the object
// was not looked at.
TEST_F(OMQueryNodes, ChangedMeasurementsRefreshTheDetailsOfTheListedObjects) {
  // The setting switched below is kept in the user registry. Pointing it to a file in the test's
  // folder keeps the test away from the real settings; the last line of the test undoes this.
  SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 2);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_EQ(all->Count(), 2);
  TVOMDB_Object* first = ObjectNode(all, 0);
  TVOMDB_Object* second = ObjectNode(all, 1);
  // Details are looked up only where measurement data types exist.
  auto* type = Db->MeasurementDescription()->DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
  type->SetDescriptor(QStringLiteral("R01"));
  TVClass_ObjectDetails* details = Db->ObjectDetailsMeasurements();
  ASSERT_NE(details, nullptr);
  // Both are marked as holding measurements they no longer have.
  const auto markBoth = [&] {
    details->AddINVID(first->INV_ID());
    details->AddINVID(second->INV_ID());
    ASSERT_TRUE(first->ObjectDetailsMeasurements());
    ASSERT_TRUE(second->ObjectDetailsMeasurements());
  };
  struct Case {
    const char* Name;
    bool Details;  // the database shows object details in the tree
    bool List;     // only the first object is named; else every object
    bool First, Second;  // marked afterwards
  };
  // In the first case the list names just the first object: its mark goes and the second keeps its
  // own. Without a list both marks go. With details switched off, both stay even though the list
  // is given.
  const Case cases[] = {{"the listed object only", true, true, false, true},
                        {"every object without a list", true, false, false, false},
                        {"nothing without details in the tree", false, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RegWriteBool(QStringLiteral("Database"), Db->DatabaseName(), QStringLiteral("DetailsInObjectManager"), c.Details);
    markBoth();
    const QStringList listed{first->INV_ID()};
    // A null pointer means that every object may have changed, which is different from a list that
    // is present and names some.
    Node->DBMesEditChange(c.List ? &listed : nullptr);
    EXPECT_EQ(first->ObjectDetailsMeasurements(), c.First);
    EXPECT_EQ(second->ObjectDetailsMeasurements(), c.Second);
    // The image follows the mark at once: 229 for an object with measurements, 232 for one with
    // neither measurements nor documents.
    EXPECT_EQ(first->GetImageIndex(), c.First ? 229 : 232);
  }
  SetUserRegistryFileName(QString());
}

// The node that is asked decides where the query is kept: a project node or its branch uses the
// project's list, the database node the database's own. Each step checks that list, the node in
// the branch and the selection in the tree.
TEST_F(OMQueryNodes, ANewQueryIsStoredWhereItsNodeAsksAndShownSelected) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 1);
  // Yields null both when no item is selected and when the selected item stands for another kind
  // of node.
  const auto selected = [&] {
    return Tree.currentItem() ? dynamic_cast<TVOM_Elementar*>(VardokItemData(Tree.currentItem())) : nullptr;
  };
  const auto newQuery = [](const QString& AName) {
    auto query = TVClass_VQQuery::CreateRoot();
    query->SetQueryName(AName);
    return query;
  };
  // Captions are compared exactly and the first match is returned. A missing parent gives null
  // instead of a crash, so the caller's check reports it.
  const auto nodeNamed = [](TV_Vardok* AParent, const QString& AName) -> TVOMDB_ObjectQuery* {
    for (qint32 i = 0; AParent && i < AParent->Count(); ++i)
      if (auto* q = dynamic_cast<TVOMDB_ObjectQuery*>(AParent->CollectionItemClass(i));
          q && q->GetUserClassName() == AName)
        return q;
    return nullptr;
  };
  // Looks in the stored definitions and not at the nodes, so a query that is shown but not stored
  // would be noticed.
  const auto stored = [](const TVClass_PrjDefItems* AList, const QString& AName) {
    for (qint32 i = 0; AList && i < AList->Count(); ++i)
      if (AList->Item(i)->Obj_Name() == AName) return true;
    return false;
  };
  TVClass_PrjDefItems& projectQueries = Db->PROJECT_Queries(*prj->GetProjekt());

  // From the project node into its never opened objects branch: built with it.
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  ASSERT_EQ(objects->Count(), 0);
  // The query passed in is a temporary that is destroyed at the end of this statement, so what is
  // stored and shown afterwards cannot lean on it.
  prj->AddObjectsQuery(*newQuery(QStringLiteral("Wells north")));
  EXPECT_TRUE(stored(&projectQueries, QStringLiteral("Wells north")));
  EXPECT_FALSE(stored(Db->DatabaseQueries(), QStringLiteral("Wells north")));
  TVOMDB_ObjectQuery* north = nodeNamed(objects, QStringLiteral("Wells north"));
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(selected(), north);
  // Taken only now, because adding the first query also built the branch with all its built-in
  // queries. The next query must then add exactly one node.
  const qint32 shown = objects->Count();

  // From the opened objects branch itself: one more node, selected.
  objects->AddObjectsQuery(*newQuery(QStringLiteral("Wells south")));
  EXPECT_EQ(objects->Count(), shown + 1);
  EXPECT_EQ(selected(), nodeNamed(objects, QStringLiteral("Wells south")));

  // From the database node: into the database's own list and its objects branch.
  Node->AddObjectsQuery(*newQuery(QStringLiteral("All wells")));
  EXPECT_TRUE(stored(Db->DatabaseQueries(), QStringLiteral("All wells")));
  EXPECT_FALSE(stored(&projectQueries, QStringLiteral("All wells")));
  TVOMDB_ObjectQuery* wide = nodeNamed(Node->GetLocationsNode(), QStringLiteral("All wells"));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(selected(), wide);
  // The node is found by the address of its stored definition, not by its name, so a null
  // definition finds nothing.
  EXPECT_EQ(Node->GetLocationsNode()->SelectQueryNode(wide->QPrjDefItem), wide);
  EXPECT_EQ(Node->GetLocationsNode()->SelectQueryNode(nullptr), nullptr);
}

// Moves from a query over objects to a single object and on to measuring points. At each step the
// editor must learn the type of the object, while the investigation types depend on the kind of
// node.
TEST_F(OMQueryNodes, DataEditorsLearnTheTypeTheReadOnlyStateAndTheInvestigationTypesOfANodesObjects) {
  // Three types are known to the database, but only XLO belongs to the objects themselves. GWM and
  // PEG are used by the points further down; the number given as options comes back as the last
  // part of each text that the types helper builds.
  TVClass_MeasurementInvTypes* known = Db->MeasurementDescription()->InvTypes();
  for (const auto& [desc, name, reg] : {std::tuple{"XLO", "Plain objects", 1u}, std::tuple{"GWM", "Gauges", 2u},
                                        std::tuple{"PEG", "Levels", 2u}}) {
    auto* t = known->AddClassToCollection<TVClass_MeasurementInvType>();
    t->SetDescriptor(QString::fromLatin1(desc));
    t->SetOptions(reg);
    t->DisplayName_LocalizeStrings()->SetupNew(QString::fromLatin1(name));
  }
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 2);
  TVOMDB_Objects* objects = prj->GetLocationsNode();
  ASSERT_TRUE(objects->ExpandNode());
  TVOMDB_ObjectQuery* all = objects->GetDescLocQuery(QString());
  ASSERT_NE(all, nullptr);
  // Writes each entry as descriptor, name and register type, so GWM with the name Gauges and
  // option 2 reads GWM:Gauges:2. One comparison then covers the contents, the order and any
  // duplicates.
  const auto types = [](const TVClass_DataEditNodeInfo& AInfo) {
    QStringList list;
    const TVClass_MESEditInvTypes* t = AInfo.GetNodeInvTypes();
    for (qint32 i = 0; i < t->Count(); ++i)
      list << t->Entry(i)->InvTypeDesc() + QLatin1Char(':') + t->Entry(i)->InvTypeName() + QLatin1Char(':') +
                  QString::number(t->Entry(i)->InvTypeRegType());
    return list;
  };

  // A query node tells nothing before its query ran, then what its first object is.
  auto info = TVClass_DataEditNodeInfo::CreateRoot();
  all->DataEdit_GetNodeInfo(info.get(), 1);
  EXPECT_EQ(info->NodeObjectType(), "");
  EXPECT_EQ(info->GetNodeInvTypes()->Count(), 0);
  // Runs the query without expanding the node, so a data editor can ask about a node that was
  // never opened in the tree.
  all->DataEdit_Prepare();
  all->DataEdit_GetNodeInfo(info.get(), 0);
  EXPECT_EQ(info->NodeObjectType(), "XLO");
  EXPECT_FALSE(info->NodeReadOnly());
  ASSERT_TRUE(all->ExpandNode());
  ASSERT_EQ(all->Count(), 2);

  // An object node offers every investigation type of its object type.
  TVOMDB_Object* object = ObjectNode(all, 0);
  ASSERT_NE(object, nullptr);
  auto objectInfo = TVClass_DataEditNodeInfo::CreateRoot();
  object->DataEdit_GetNodeInfo(objectInfo.get(), 0);
  EXPECT_EQ(objectInfo->NodeObjectType(), "XLO");
  EXPECT_EQ(types(*objectInfo), QStringList{"XLO:Plain objects:1"});
  // A read-only project keeps its measurement data read-only.
  Db->ProjectList()->FindProjectParams(QStringLiteral("PRJ001"))->SetPrjOptions(1);
  object->DataEdit_GetNodeInfo(objectInfo.get(), 0);
  EXPECT_TRUE(objectInfo->NodeReadOnly());
  // Set back so that the measuring points below are asked under a writable project again.
  Db->ProjectList()->FindProjectParams(QStringLiteral("PRJ001"))->SetPrjOptions(0);

  // Measuring points: their own investigation type; the collection flag adds every
  // point's type once, without it only the first point's.
  const QString obj1 = object->INV_ID().left(10);
  const QString obj2 = ObjectNode(all, 1)->INV_ID().left(10);
  auto item = TVClass_PrjDefItem::CreateRoot();
  const QString gauge1 = obj1 + "GWM001", level1 = obj1 + "PEG001", gauge2 = obj2 + "GWM002";
  // The second gauge belongs to the other object and repeats the type GWM. It is there to show
  // that a type is listed once, however many points have it.
  TVOMDB_MesQuery* query = AddMesGroup(*item, {{gauge1, gauge1}, {level1, level1}, {gauge2, gauge2}});
  query->DataEdit_Prepare();
  struct Case {
    qint32 Collection;
    QStringList Types;
  };
  // The points have the types GWM, PEG and GWM in this order. With 0 the first point alone counts
  // and gives GWM; with 1 all three count and give GWM and PEG, each once.
  for (const Case& c : {Case{0, {"GWM:Gauges:2"}}, Case{1, {"GWM:Gauges:2", "PEG:Levels:2"}}}) {
    auto mesInfo = TVClass_DataEditNodeInfo::CreateRoot();
    query->DataEdit_GetNodeInfo(mesInfo.get(), c.Collection);
    EXPECT_EQ(types(*mesInfo), c.Types) << c.Collection;
    EXPECT_EQ(mesInfo->NodeObjectType(), "XLO");
  }
  ASSERT_TRUE(query->ExpandNode());
  // Index 1 is the level, as the points are shown in the order in which they were added. Its type
  // differs from the first point's, so a node answering for the whole query would be caught.
  auto* point = dynamic_cast<TVOMDB_MesPoint*>(query->CollectionItemClass(1));
  ASSERT_NE(point, nullptr);
  auto pointInfo = TVClass_DataEditNodeInfo::CreateRoot();
  point->DataEdit_GetNodeInfo(pointInfo.get(), 0);
  EXPECT_EQ(types(*pointInfo), QStringList{"PEG:Levels:2"});
  // The object type stays that of the object the point belongs to; the point's own type appears
  // among the investigation types only.
  EXPECT_EQ(pointInfo->NodeObjectType(), "XLO");
  query->QPrjDefItem = nullptr;
}

// A reader of the description may rely on every part being there: a node without a database,
// project or query gives those parts with empty texts and does not leave them out.
TEST_F(OMQueryNodes, TheNodeDescriptionOfASystemNodeHasEmptyDatabaseProjectAndQueryParts) {
  auto system = TVOMSY_System::CreateRoot();
  const nlohmann::ordered_json json =
      nlohmann::ordered_json::parse(system->CollectPluginNodeInfo().toStdString())["TVClass_PluginNodeInfo"];
  EXPECT_EQ(json["NodeType"], "TVOMSY_System");
  EXPECT_EQ(json["INVID"], "");
  EXPECT_EQ(json["PluginNodeInfo_DB"], nlohmann::ordered_json::parse(R"({"Name": "", "Connection": "", "Schema": ""})"));
  EXPECT_EQ(json["PluginNodeInfo_Project"], nlohmann::ordered_json::parse(R"({"Name": "", "ProjectID": ""})"));
  EXPECT_EQ(json["PluginNodeInfo_Query"], nlohmann::ordered_json::parse(R"({"Name": ""})"));
}

}  // namespace

// The fixture owns a tree widget, and Qt widgets need an application object, so the program has
// its own main instead of gtest's. Tests register themselves during static initialisation, so
// those defined below it run as well.
int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }

// The three ways of asking for an abort must all be seen through LongOperationCancelled() and stop
// the same loop. Each case then repeats the call without the abort, so a loop that never adds
// anything would not pass.
TEST_F(OMQueryNodes, AnAbortStopsAQueryNodeAddingItsObjects) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 3);
  ASSERT_NE(prj, nullptr);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_NE(all, nullptr);
  auto* first = static_cast<TVOMDB_Object*>(all->CollectionItemClass(0));
  // Whoever asks for the abort, every loop sees it; the flag is cleared after each case.
  struct Case {
    const char* Who;
    void (*Abort)();
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointers of the
  // cases.
  const Case cases[] = {
      {"the abort request", [] { AbortRequested = true; }},
      {"the cancel flag", [] { GlobalCancelFlag = true; }},
      {"a long operation's cancel", [] { SetLongOperationCancelled(true); }},
  };
  for (const Case& c : cases) {
    auto result = TVClass_VQResult::CreateRoot();
    // Done before the abort is set, so that the result holds one object whose survival can be
    // checked.
    ASSERT_TRUE(first->AddObjectsToQueryResult(result.get(), false));
    c.Abort();
    EXPECT_TRUE(LongOperationCancelled()) << c.Who;
    // Cancelled: nothing added, and the result keeps what it held.
    EXPECT_FALSE(all->AddObjectsToQueryResult(result.get(), true)) << c.Who;
    ASSERT_EQ(result->Objects()->Count(), 1) << c.Who;
    EXPECT_EQ(result->Objects()->Object(0)->SVObjectID(), first->GetQueryResultObject()->SVObjectID()) << c.Who;
    // Clearing this one flag has to be enough whichever way the abort was asked for: the next call
    // must add objects again in all three cases.
    AbortRequested = false;
    EXPECT_TRUE(all->AddObjectsToQueryResult(result.get(), true)) << c.Who;
    // The first object is already in the result and is not added twice, so the one held and the
    // two missing ones make 3.
    EXPECT_EQ(result->Objects()->Count(), 3) << c.Who;
  }
}

// Each switch brings its own import and nothing else. The last case turns on two other
// installations, which must not bring either of them.
TEST_F(OMQueryNodes, ArchiveImportsOfQueriesFollowTheirInstallationSwitches) {
  TVOMDB_Project* prj = CreateProject(QStringLiteral("PRJ001"), 1);
  TVOMDB_ObjectQuery* all = AllObjects(*prj);
  ASSERT_NE(all, nullptr);
  ASSERT_NE(VardokConfig, nullptr);
  struct Case {
    QStringList On;
    QList<qint32> Offered;
  };
  const Case cases[] = {
      {{}, {}},
      {{"NetworkDROSK"}, {CWT_DORSA_ImportExtData}},
      {{"NetworkKRU"}, {CWT_KX_ImportToArchive}},
      {{"NetworkDROSK", "NetworkKRU"}, {CWT_DORSA_ImportExtData, CWT_KX_ImportToArchive}},
      {{"NetworkGRA", "NetworkLIN"}, {}},
  };
  const QString ini = Dir.path() + QStringLiteral("/special.ini");
  for (const Case& c : cases) {
    {
      QFile f(ini);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("[SpecialFunctions]\n");
      // All four keys are written in every case, the unused ones as 0. The configuration object is
      // shared by the cases, so a key left out could keep the value of the case before.
      for (const char* key : {"NetworkDROSK", "NetworkKRU", "NetworkGRA", "NetworkLIN"})
        f.write(QStringLiteral("%1=%2\n").arg(QLatin1String(key), c.On.contains(QLatin1String(key)) ? "1" : "0").toLatin1());
    }
    // Read only after the block above has closed the file, so that everything written is on the
    // disk.
    TExtIniFile read(ini);
    VardokConfig->ConfigSpecialFunctions()->ReadFromVardokIni(read);
    const QList<qint32> methods = Methods(*all);
    QList<qint32> offered;
    // The list holds many other methods, so just the two imports are kept, in their order in the
    // list. This also checks their order when both are on.
    for (qint32 m : methods)
      if (m == CWT_DORSA_ImportExtData || m == CWT_KX_ImportToArchive) offered << m;
    EXPECT_EQ(offered, c.Offered) << c.On.join(u',').toStdString();
    // Offered with the installation methods, after the document import.
    for (qint32 m : c.Offered) EXPECT_GT(methods.indexOf(m), methods.indexOf(CWT_DocumentImport)) << c.On.join(u',').toStdString();
  }
}

namespace {

// The installation switches and Tavel keys of one case, read as core start reads them.
// Keys a case leaves out are written off (switches) or empty (names), so no case sees
// the one before.
void ReadSpecialFunctions(const QString& AFolder, const QList<std::pair<const char*, QString>>& AKeys) {
  const QString ini = AFolder + QStringLiteral("/special.ini");
  // Starts each case from no file, so nothing written for an earlier case remains in it.
  QFile::remove(ini);
  {
    TExtIniFile f(ini);
    // The defaults go in first and the keys of the case are written over them afterwards, so the
    // order of these loops must stay.
    for (const char* key : {"NetworkTavel", "NetworkALB", "NetworkKRU", "NetworkGRA"})
      f.WriteString(QStringLiteral("SpecialFunctions"), QString::fromLatin1(key), QStringLiteral("0"));
    for (const char* key : {"TavelMeasurementDatabase1", "TavelMeasurementDatabase2"})
      f.WriteString(QStringLiteral("SpecialFunctions"), QString::fromLatin1(key), QString());
    for (const auto& [key, value] : AKeys) f.WriteString(QStringLiteral("SpecialFunctions"), QString::fromLatin1(key), value);
    // Writes the changes out before the block ends; the second reader then opens a complete file.
    f.UpdateFile();
  }
  TExtIniFile read(ini);
  TVClass_VardokConfigSpecialFunctions* special = VardokConfig->ConfigSpecialFunctions();
  special->ReadFromVardokIni(read);
  // The database names are read only while the switch is on. A case that gives a name but switches
  // Tavel off therefore shows that the name alone has no effect.
  if (special->NetworkTavel()) special->ReadTavelSettings(read, AFolder);
}

}  // namespace

// One import depends on a switch and on the database's own name, the other on a switch alone. Both
// must also stand at a fixed place next to another method, and both need an open database.
TEST_F(OMQueryNodes, TheDatabaseOffersInstallationImportsUnderTheirSwitches) {
  const QString own = Db->DatabaseName();
  // The measurement import comes with the data-type manager, which needs an object type of
  // the database's own.
  ASSERT_NE(Db->ObjectTypeDefinitions(), nullptr);
  object_test::AddStructure(Db->ObjectTypeDefinitions(), QStringLiteral("X"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                            QStringLiteral("XLO"), {QStringLiteral("LONGNAME:C:60:0")});
  object_test::AddType(Db->ObjectTypeDefinitions(), QStringLiteral("XLO"), {QStringLiteral("X")});
  struct Case {
    const char* Why;
    QList<std::pair<const char*, QString>> Keys;
    bool Measurements, SEPImport;
  };
  // The name may stand in either of the two keys and in other letter case, but must match as a
  // whole: the own name with an X added does not count. Empty names match nothing.
  const Case cases[] = {
      {"no installation", {}, false, false},
      {"Tavel, this database second, in other letters",
       {{"NetworkTavel", "1"}, {"TavelMeasurementDatabase1", "OTHER"}, {"TavelMeasurementDatabase2", own.toLower()}},
       true, false},
      {"Tavel, this database first", {{"NetworkTavel", "1"}, {"TavelMeasurementDatabase1", own}}, true, false},
      {"Tavel, other databases only",
       {{"NetworkTavel", "1"}, {"TavelMeasurementDatabase1", own + "X"}, {"TavelMeasurementDatabase2", "OTHER"}},
       false, false},
      {"Tavel without names", {{"NetworkTavel", "1"}}, false, false},
      {"names without Tavel", {{"NetworkTavel", "0"}, {"TavelMeasurementDatabase1", own}}, false, false},
      {"the SEP installation", {{"NetworkALB", "1"}}, false, true},
      {"an other installation", {{"NetworkKRU", "1"}, {"NetworkGRA", "1"}}, false, false},
  };
  for (const Case& c : cases) {
    ReadSpecialFunctions(Dir.path(), c.Keys);
    // Also refills the list that the HasMethodInList calls below read, so it has to run after the
    // switches of the case have been set.
    const QList<qint32> order = Methods(*Node);
    // An ASSERT, because the position check below builds on it: a missing method has the index -1,
    // and adding 1 would turn that into the valid position 0.
    ASSERT_TRUE(Node->HasMethodInList(CWT_MesDB_DTM)) << "the data types may be managed here";
    EXPECT_EQ(Node->HasMethodInList(CWT_TavelImportWst), c.Measurements) << c.Why;
    EXPECT_EQ(Node->HasMethodInList(CWT_ImportQueries), c.SEPImport) << c.Why;
    if (c.Measurements) {
      EXPECT_EQ(order.indexOf(CWT_TavelImportWst), order.indexOf(CWT_MesDB_DTM) + 1) << c.Why;
      EXPECT_EQ(Node->MethodList()->Methods[order.indexOf(CWT_TavelImportWst)]->MethodName, GetMsgText(7125));
    }
    if (c.SEPImport) {
      // The import of queries stands directly before the publication, as the measurement import
      // stands directly behind the data-type manager.
      EXPECT_EQ(order.indexOf(CWT_ImportQueries), order.indexOf(CWT_Publication) - 1) << c.Why;
      EXPECT_EQ(Node->MethodList()->Methods[order.indexOf(CWT_ImportQueries)]->MethodName, GetMsgText(2450));
    }
  }
  // Neither is offered by a closed database.
  Node->Close();
  // Called for its effect only: without it the node would still hold the list built while the
  // database was open.
  Methods(*Node);
  EXPECT_FALSE(Node->HasMethodInList(CWT_TavelImportWst));
  EXPECT_FALSE(Node->HasMethodInList(CWT_ImportQueries));
}
