// What callers outside the tree make it show and select, over objects stored in an SQLite
// database by the object operations: ids in the objects-selection branch, the parameter
// text of a map or GIS window, the automation selection of databases, projects, queries
// and objects, and the query of the objects created today.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "data/databases/prj_def_items.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query_result.h"
#include "data/queries/system_queries.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/stored_objects_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

namespace {

// Starts with the tree expanded, the node of database "a" in Node and three stored objects: A1 and
// A2 in PRJ001, B1 in PRJ002. The tests call Node or Root and read the effect back through the
// helpers below: child nodes, query results and the current item of the tree widget.
class OMSelectByParams : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    // Sends registry values to a file in the temporary directory. The test of the map window's
    // list reads back from it what the started method wrote.
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
    Root = TVOMDB_Databases::CreateRoot();
    // Ties the nodes to the tree widget, whose current item Selected() reads.
    Root->TreeViewUI_AddRootClassNode(&Handler);
    ASSERT_TRUE(Root->ExpandNode());
    // The automation test names the same database in its "Database=a" line.
    Node = Root->FindDatabaseByName(QStringLiteral("a"));
    ASSERT_NE(Node, nullptr);
    Node->ExpandNode();
    // Needs Node, because NewObject looks up and creates projects through it. The first call makes
    // PRJ001, the second finds it there, and the third makes PRJ002.
    A1 = NewObject(QStringLiteral("PRJ001"));
    A2 = NewObject(QStringLiteral("PRJ001"));
    B1 = NewObject(QStringLiteral("PRJ002"));
  }
  void TearDown() override {
    // The nodes go before the stored database they show. The registry file name and the error code
    // are global, so both are put back for the next test.
    Root.reset();
    Stored.Close();
    SetUserRegistryFileName(QString());
    VOMAutomationErrorCode = 0;
    MessageSuite::TearDown();
  }

  // A new object of the project (made with it when missing); its id.
  QString NewObject(const QString& APrjID) {
    if (!Node->SearchProjektKnoten(APrjID)) {
      QString error;
      EXPECT_TRUE(Node->CreateProject(APrjID, APrjID + QStringLiteral(" site"), QStringLiteral("me"), {}, {}, {}, {},
                                      {}, {}, {}, {}, error))
          << error.toStdString();
    }
    // The id is six project characters and four digits: object 2 of PRJ001 gives "PRJ0010002". The
    // tests split it again with left(6) and mid(6, 4), so project ids here must have six
    // characters.
    return APrjID + StrFormatIntZeroPad(Stored.NewObject(APrjID), 4);
  }

  // Finds the child number AIndex among the children of class T, counting from 0 and skipping
  // other classes. With children A, T, T, index 1 gives the last one. A null parent gives null, so
  // the lookups below can be chained without checks between them.
  template <class T>
  static T* Child(const TV_Vardok* AParent, qint32 AIndex = 0) {
    qint32 n = 0;
    for (qint32 i = 0; AParent && i < AParent->Count(); ++i)
      if (auto* c = dynamic_cast<T*>(AParent->CollectionItemClass(i)); c && n++ == AIndex) return c;
    return nullptr;
  }
  TVOMDB_ObjectsSelection* Selection() const { return Child<TVOMDB_ObjectsSelection>(Node); }
  TVOMDB_ObjectsSelectionSingle* Single() const { return Child<TVOMDB_ObjectsSelectionSingle>(Selection()); }
  TVOMDB_ObjectsSelectionGroup* Groups() const { return Child<TVOMDB_ObjectsSelectionGroup>(Selection()); }
  // The object ids in a query node's result, in order.
  static QStringList ResultIDs(TVOM_Elementar* AQueryNode) {
    QStringList ids;
    auto* query = dynamic_cast<TVClass_VQQuery*>(AQueryNode ? AQueryNode->GetObjectQuery() : nullptr);
    // A null node, or a query of another class, gives an empty list.
    if (!query) return ids;
    TVClass_VQResultObjects* objects = query->GetQueryResult()->Objects();
    // Cuts the ident to project and object number, so that it can be compared with A1, A2 and B1
    // whatever text follows.
    for (qint32 i = 0; i < objects->Count(); ++i) ids << objects->Object(i)->ObjectIdent().left(10);
    return ids;
  }
  // Lists direct children only, in tree order; a null node gives an empty list.
  static QStringList Captions(const TV_Vardok* ANode) {
    QStringList captions;
    for (qint32 i = 0; ANode && i < ANode->Count(); ++i) captions << ANode->CollectionItemClass(i)->GetUserClassName();
    return captions;
  }
  // Null when the tree has no current item or when the item's data is not a TVOM_Elementar.
  TVOM_Elementar* Selected() const {
    return Tree.currentItem() ? dynamic_cast<TVOM_Elementar*>(VardokItemData(Tree.currentItem())) : nullptr;
  }

  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVOMDB_Databases> Root;
  // Points into the tree under Root, so it must not be used once Root is reset.
  TVOMDB_Database* Node = nullptr;
  QString A1, A2, B1;
  QTreeWidget Tree;
  // Must stay below Tree, whose address it takes. Root is declared above both and would outlive
  // them on destruction, which is why TearDown resets it first.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMSelectByParams, TheSelectionBranchIsBuiltOnceWithItsRuntimeGroups) {
  Node->PrepareExtendedObjectNodes();
  // The repeated call must leave the branch as it is: the lookup with index 1 below finds no
  // second one.
  Node->PrepareExtendedObjectNodes();
  ASSERT_NE(Selection(), nullptr);
  EXPECT_EQ(Child<TVOMDB_ObjectsSelection>(Node, 1), nullptr);
  EXPECT_EQ(Captions(Selection()), (QStringList{GetMsgText(3028), GetMsgText(3029)}));
  EXPECT_EQ(Captions(Single()), (QStringList{"Objects", "Measurement points", "Documents"}));
  EXPECT_EQ(Child<TVOMDB_ObjectQuery>(Single())->GetImageIndex(), 126);
  EXPECT_EQ(Child<TVOMDB_MesQuery>(Single())->GetImageIndex(), 158);
  // The groups are entries of the database's query pool that live in memory only.
  QStringList pool;
  for (qint32 i = 0; i < Db->DatabaseQueries()->Count(); ++i) {
    const TVClass_PrjDefItem* item = Db->DatabaseQueries()->Item(i);
    // An ident of -1 picks out the memory-only entries; the pool's other queries are left aside.
    if (item->Obj_Ident() == -1) pool << item->Obj_Desc() + QLatin1Char(':') + item->Obj_Name();
  }
  // "Documents" has a node in the single selection but no entry in the pool.
  EXPECT_EQ(pool, (QStringList{"LOCEXGRP:Objects", "MESEXGRP:Measurement points"}));
  auto* objects = Child<TVOMDB_ObjectQuery>(Single());
  auto* query = dynamic_cast<TVClass_VQQuery*>(objects->GetObjectQuery());
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->GetQueryType(), gqgqt_ExtObj);
  EXPECT_EQ(query->GetQueryExecuteType(), gqqet_group);
  // An empty name falls back to message 2350. The call comes after the pool comparison, which
  // takes in all entries with ident -1.
  EXPECT_EQ(TVOMDB_Database::AddDBExtObjGroup(*Db, gqqrt_loc, QString())->Obj_Name(), GetMsgText(2350));
}

TEST_F(OMSelectByParams, IdsGoToTheSingleSelectionOrIntoANamedGroup) {
  Node->PrepareExtendedObjectNodes();
  struct Case {
    const char* Name;
    QString IDs;
    quint8 Options;
    QStringList Single;
    QStringList Groups;  // group name: ids
  };
  // The cases build on one another, so a row gives the whole state after its call and the order
  // must stay. The third makes "Picked" with A1 and B1, and the fourth adds a second group of the
  // same name. The fifth passes A2 and A1 to the first "Picked": A1 is already there, so only A2
  // is appended, giving A1, B1, A2.
  const Case cases[] = {
      {"one id, text after '=' ignored", A1 + "XLO=Well A", 0, {A1}, {}},
      {"the same id again is not added twice", A1, 0, {A1}, {}},
      {"two ids make a group", A1 + "\n" + B1, 0, {A1}, {"Picked:" + A1 + "," + B1}},
      {"one id with option 2 makes a group", A2, vomeo_AlwaysGroup, {A1}, {"Picked:" + A1 + "," + B1, "Picked:" + A2}},
      {"option 1 fills the group of that name", A2 + "\n" + A1, vomeo_ReuseGroup,
       {A1}, {"Picked:" + A1 + "," + B1 + "," + A2, "Picked:" + A2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Node->AddExtendedObjectNodes(c.IDs, vomen_Objects, QStringLiteral("Picked"), c.Options);
    EXPECT_EQ(ResultIDs(Child<TVOMDB_ObjectQuery>(Single())), c.Single);
    QStringList groups;
    // Runs until Child finds no further query group and returns null.
    for (qint32 i = 0; auto* g = Child<TVOMDB_ObjectQuery>(Groups(), i); ++i)
      groups << g->GetUserClassName() + ":" + ResultIDs(g).join(",");
    EXPECT_EQ(groups, c.Groups);
  }
  // A group's result holds the projects of its objects.
  auto* group = Child<TVOMDB_ObjectQuery>(Groups());
  auto* query = dynamic_cast<TVClass_VQQuery*>(group->GetObjectQuery());
  // The group holds three objects by now, but A1 and A2 share PRJ001, so two projects remain.
  EXPECT_EQ(query->GetQueryResult()->Projects()->Count(), 2);
  EXPECT_EQ(group->GetImageIndex(), 239);
  // The single selection shows and selects the object's node.
  auto* single = Child<TVOMDB_ObjectQuery>(Single());
  // The node is looked up by project and number: "PRJ0010001" is split into "PRJ001" and 1.
  EXPECT_NE(single->GetLocationNode(A1.left(6), A1.mid(6, 4).toInt()), nullptr);
  // A single id without option 2 goes to the single selection, so the group name may be empty.
  Node->AddExtendedObjectNodes(A2, vomen_Objects, QString(), 0);
  EXPECT_EQ(Selected(), single->GetLocationNode(A2.left(6), A2.mid(6, 4).toInt()));
  // With option 4 a new object leaves its query node selected, not its own node; an
  // object already shown changes nothing. Kind 2 shows nothing.
  Node->AddExtendedObjectNodes(B1, vomen_Objects, QString(), vomeo_NoSelect);
  EXPECT_EQ(Selected(), single);
  // Moves the selection away from the query node; otherwise the next check could not tell an
  // untouched selection from a renewed one.
  Node->TreeViewUI_SelectNode();
  Node->AddExtendedObjectNodes(B1, vomen_Objects, QString(), vomeo_NoSelect);
  EXPECT_EQ(Selected(), Node);
  EXPECT_EQ(ResultIDs(single), (QStringList{A1, A2, B1}));
  // Two ids would make a group if the kind were objects, so a missing "None" is due to the kind
  // alone.
  Node->AddExtendedObjectNodes(A1 + "\n" + A2, vomen_Nothing, QStringLiteral("None"), 0);
  EXPECT_FALSE(Captions(Groups()).contains("None"));
}

TEST_F(OMSelectByParams, MeasuringPointIdsAndDocumentIdsGoToTheirOwnSelections) {
  Node->PrepareExtendedObjectNodes();
  auto* singlePoints = Child<TVOMDB_MesQuery>(Single());
  ASSERT_NE(singlePoints, nullptr);
  // A point id is the object's id with the point's own part behind it, so p1 belongs to A1 in
  // PRJ001 and p2 to B1 in PRJ002.
  const QString p1 = A1 + "GWM001";
  const QString p2 = B1 + "GWM002";
  // One point: the single selection's measurement query shows and selects it.
  Node->AddExtendedObjectNodes(p1, vomen_MesPoints, QStringLiteral("Points"), 0);
  // The result lists the object that owns the point; the point itself is found by its full id
  // below.
  EXPECT_EQ(ResultIDs(singlePoints), QStringList{A1});
  auto* query = dynamic_cast<TVClass_VQQuery*>(singlePoints->GetObjectQuery());
  ASSERT_NE(query, nullptr);
  EXPECT_NE(query->GetQueryResult()->Objects()->FindMesPointObject(p1), nullptr);
  ASSERT_NE(singlePoints->GetMesPointNode(p1), nullptr);
  EXPECT_EQ(Selected(), singlePoints->GetMesPointNode(p1));
  EXPECT_EQ(ResultIDs(Child<TVOMDB_ObjectQuery>(Single())), QStringList{});  // objects untouched
  // Two points: a measurement group of that name, holding both and their projects.
  Node->AddExtendedObjectNodes(p1 + "\n" + p2, vomen_MesPoints, QStringLiteral("Points"), 0);
  auto* group = Child<TVOMDB_MesQuery>(Groups());
  ASSERT_NE(group, nullptr);
  // The class of the group follows the kind of the ids: measuring points make no object query
  // node.
  EXPECT_EQ(Child<TVOMDB_ObjectQuery>(Groups()), nullptr);
  EXPECT_EQ(group->GetUserClassName(), "Points");
  EXPECT_NE(group->GetMesPointNode(p2), nullptr);
  EXPECT_EQ(Selected(), group);
  auto* groupQuery = dynamic_cast<TVClass_VQQuery*>(group->GetObjectQuery());
  EXPECT_EQ(groupQuery->GetQueryResult()->Projects()->Count(), 2);

  // Documents: by their ids, each shown once, only documents that exist.
  Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  ASSERT_TRUE(Db->DOCUMENTS_CanUse());
  // Stores a small document linked to the database itself and returns its id, which is read only
  // after the add.
  const auto addDocument = [&](const QString& AName) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
    item->SetADCLink_INVID(QStringLiteral("DATABASE"));
    item->SetData(QByteArray("data"));
    // Matches the four bytes of "data" and has to change along with them.
    item->SetADC_SIZE(4);
    Db->DOCUMENTS_AddDocument(*item, true);
    return item->ADC_ID();
  };
  const qint32 plan = addDocument(QStringLiteral("Plan"));
  const qint32 log = addDocument(QStringLiteral("Log"));
  auto* singleDocs = Child<TVOMDB_ObjectsSelectionDoc>(Single());
  ASSERT_NE(singleDocs, nullptr);
  Node->AddExtendedObjectNodes(QString::number(plan), vomen_Documents, QString(), 0);
  Node->AddExtendedObjectNodes(QString::number(plan), vomen_Documents, QString(), 0);
  EXPECT_EQ(Captions(singleDocs), QStringList{"Plan"});
  EXPECT_EQ(Selected(), singleDocs->HasADCID(plan));
  // Three ids go in and two documents come out, since no document has the id 4711.
  Node->AddExtendedObjectNodes(QString::number(log) + "\n" + QString::number(plan) + "\n4711", vomen_Documents,
                               QStringLiteral("Papers"), vomeo_NoSelect);
  auto* papers = Child<TVOMDB_ObjectsSelectionDoc>(Groups());
  ASSERT_NE(papers, nullptr);
  EXPECT_EQ(papers->GetUserClassName(), "Papers");
  QStringList shown = Captions(papers);
  // Sorted because the order of the documents is not part of the check.
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"Log", "Plan"}));
  EXPECT_EQ(Selected(), singleDocs->HasADCID(plan));  // option 4 selects nothing
}

TEST_F(OMSelectByParams, AMapWindowsListReplacesItsGroupAndStartsItsMethod) {
  const QString gis = GetMsgText(4867);
  EXPECT_EQ(gis, "GIS selection (objects)");
  Node->CallVardokMethodFromURLParams("ObjectID=" + A1 + ":" + B1 + "&ObjectType=0");
  // Ids are separated by colons here, not by line breaks as in AddExtendedObjectNodes. Both calls
  // use the same fixed group caption. Had the second one appended, A1 would still be in the group;
  // the expected content is A2 and B1 only.
  Node->CallVardokMethodFromURLParams("ObjectID=" + A2 + ":" + B1 + "&ObjectType=0&MethodID=14&MethodParams=Tool:a:b");
  ASSERT_EQ(Captions(Groups()), QStringList{gis});
  EXPECT_EQ(ResultIDs(Child<TVOMDB_ObjectQuery>(Groups())), (QStringList{A2, B1}));
  // The method call arrives as ini text in the registry value. "Tool:a:b" is split at the colons:
  // the first part becomes the plugin, and the others are numbered from 1.
  EXPECT_EQ(RegReadStringFixedKey("System\\", QString(), "ExecuteMethod", QString()),
            "[Params]\r\nPlugin=Tool\r\n[PluginParams]\r\nParam1=a\r\nParam2=b\r\n");
  // One id adds to the single selection and keeps the group.
  Node->CallVardokMethodFromURLParams("ObjectID=" + A1 + "&ObjectType=0");
  EXPECT_EQ(ResultIDs(Child<TVOMDB_ObjectQuery>(Single())), QStringList{A1});
  EXPECT_EQ(Captions(Groups()), QStringList{gis});
  // Kind 2 shows nothing.
  Node->CallVardokMethodFromURLParams("ObjectID=" + B1 + "&ObjectType=2");
  // B1 was passed with kind 2, so the list still holds only A1 from the call before.
  EXPECT_EQ(ResultIDs(Child<TVOMDB_ObjectQuery>(Single())), QStringList{A1});
  EXPECT_THROW(Node->CallVardokMethodFromURLParams("ObjectID=" + B1 + "&MethodID=x"), EVardokError);
}

TEST_F(OMSelectByParams, AutomationSelectsWhatTheParametersName) {
  // Puts the section header and the database line in front, so the rows below give only what
  // differs.
  auto params = [](const QString& ALines) { return "[Params]\r\nDatabase=a\r\n" + ALines; };
  // The expectations below use this node, so the test stops here if it is missing.
  auto* prj1 = Node->SearchProjektKnoten("PRJ001");
  ASSERT_NE(prj1, nullptr);
  struct Case {
    const char* Name;
    QString Lines;
    // A function rather than a pointer, so that the expected node is looked up after the selection
    // has run and may have built it.
    std::function<TVOM_Elementar*()> Want;
  };
  // An object is named by project and number together: the id of A2 ends in its four digits, which
  // lead to its node. In "PRJ001abcd" the last four characters are no number, so the selection
  // stops at the project's default query.
  const Case cases[] = {
      {"the database without expanding", "Expand=false\r\n", [&] { return static_cast<TVOM_Elementar*>(Node); }},
      {"the database node", "ParentNode=Database\r\n", [&] { return static_cast<TVOM_Elementar*>(Node); }},
      {"a project", "ParentNode=Project\r\nObjectID=PRJ001\r\n", [&] { return static_cast<TVOM_Elementar*>(prj1); }},
      {"an object of a project's default query", "ObjectType=1\r\nParentNode=Project\r\nObjectID=" + A2 + "\r\n",
       [&]() -> TVOM_Elementar* {
         TVOMDB_ObjectQuery* all = prj1->GetLocationsNode()->GetDescLocQuery(QString());
         return all ? all->GetLocationNode("PRJ001", A2.mid(6, 4).toInt()) : nullptr;
       }},
      {"an id without an object number selects the query", "ObjectType=1\r\nParentNode=ProjectQueries\r\nObjectID=PRJ001abcd\r\n",
       [&]() -> TVOM_Elementar* { return prj1->GetLocationsNode()->GetDescLocQuery(QString()); }},
      {"the project's objects branch", "ObjectType=1\r\nParentNode=Project\r\nObjectID=PRJ001\r\n",
       [&]() -> TVOM_Elementar* { return prj1->GetLocationsNode(); }},
      {"the project's measuring-points branch", "ObjectType=2\r\nParentNode=Project\r\nObjectID=PRJ001\r\n",
       [&]() -> TVOM_Elementar* { return prj1->GetMesPointsNode(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TVOM_Elementar* got = Root->COM_SelectObject(params(c.Lines));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, c.Want());
    // The returned node must also be the current item of the tree.
    EXPECT_EQ(Selected(), got);
  }
  // An unknown database gives null here and raises nothing, unlike the failures below.
  EXPECT_EQ(Root->COM_SelectObject("[Params]\r\nDatabase=nowhere\r\nExpand=false\r\n"), nullptr);

  struct Failure {
    const char* Name;
    QString Lines;
    // The number expected from VDError(); 0 stands for an exception that is not an EVardokError.
    quint16 Message;
    qint32 Code;
  };
  // The missing project differs from the other rows: it raises another kind of exception and
  // leaves code 6 instead of 7.
  const Failure failures[] = {
      {"an unknown parent", "ParentNode=Shelf\r\n", 3030, 7},
      {"an unknown kind", "ObjectType=5\r\nParentNode=Database\r\n", 3030, 7},
      {"a missing named query", "ObjectType=1\r\nParentNode=Database\r\nQuery=Nope\r\n", 3030, 7},
      {"a missing object", "ObjectType=1\r\nParentNode=Project\r\nObjectID=PRJ0019999\r\n", 2467, 7},
      {"a missing project", "ParentNode=Project\r\nObjectID=NOPRJ1\r\n", 0, 6},
      {"no query for the point's investigation type",
       "ObjectType=2\r\nParentNode=ProjectQueries\r\nObjectID=PRJ0010001QQQ001\r\n", 3030, 7},
      {"a missing named measurement query", "ObjectType=2\r\nParentNode=Database\r\nQuery=Nope\r\n", 3030, 7},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.Name);
    // Cleared before the call, so that a code left by the previous row cannot satisfy the check.
    VOMAutomationErrorCode = 0;
    try {
      Root->COM_SelectObject(params(f.Lines));
      // Reached only if the call returns normally, which counts as a failure in this table.
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), f.Message);
    } catch (const std::exception&) {
      // Other exceptions are accepted only where the row gives 0 as its message.
      EXPECT_EQ(f.Message, 0);
    }
    EXPECT_EQ(VOMAutomationErrorCode, f.Code);
  }
}

TEST_F(OMSelectByParams, TheObjectsCreatedTodayHaveOneQuery) {
  TVOMDB_ObjectQuery* today = Node->PrepareUniqueAddLocation();
  ASSERT_NE(today, nullptr);
  // Only the start of the caption is compared: message 1597 and a space.
  EXPECT_TRUE(today->GetUserClassName().startsWith(GetMsgText(1597) + " ")) << today->GetUserClassName().toStdString();
  // A second call must return the node already made, not another one.
  EXPECT_EQ(Node->PrepareUniqueAddLocation(), today);
  ASSERT_TRUE(today->ExpandNode());
  // The three objects from SetUp, A1, A2 and B1, were created during this run and come from both
  // projects.
  EXPECT_EQ(ResultIDs(today).size(), 3);
}

}  // namespace

// The fixture holds a QTreeWidget, and Qt widgets need a QApplication, so this program has its own
// main instead of the stock one of GoogleTest.
int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
