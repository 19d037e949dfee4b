// The databases branch over an SQLite database made through the configuration and the
// database collection, with projects created through the database node.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeWidget>
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_system_nodes.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

namespace {

// Drives the nodes of the databases branch over a real SQLite file and a tree widget. SetUp opens
// database "a", makes its document tables and hangs a database node into the tree through the view
// handler. The tests then create projects, open and close nodes, and check the child nodes,
// offered methods, project history and tree captions that result. Configuration and database
// collection are shared by the whole process, so nodes must be gone before TearDown frees them;
// roots made inside a test are local and end with its body.
class OMDatabaseNodes : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Db = OpenSQLiteDatabase(Dir.path(), *VardokDatabases());
    // A fatal failure here keeps gtest from running the test body, so tests use Db and Node
    // unchecked. TearDown still runs, then with a Node that is null.
    ASSERT_NE(Db, nullptr);
    Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    Node = TVOMDB_Database::CreateRoot();
    Node->SetDatabase(Db);
    Node->TreeViewUI_AddRootClassNode(&Handler);
  }
  void TearDown() override {
    // Reverse order of creation: the node points to a database of the collection, and the
    // databases were opened from the configuration.
    Node.reset();
    FreeVardokDatabases();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }
  static QStringList Methods(TVOM_Elementar& ANode) {
    // Fills the node's method list for its present state. HasMethodInList looks into that same
    // list, so the tests call this again after opening or closing a node.
    ANode.GetMethodList();
    QStringList names;
    for (qint32 i = 0; i < ANode.MethodList()->Methods.Count(); ++i)
      names << ANode.MethodList()->Methods[i]->MethodName;
    return names;
  }
  static QStringList Kinds(const TV_Vardok& ANode) {
    QStringList kinds;
    for (qint32 i = 0; i < ANode.Count(); ++i) kinds << ANode.CollectionItemClass(i)->ClassName();
    return kinds;
  }
  // Ids are given: generated ones count in seconds.
  QString CreateProject(const QString& AName) {
    QString error;
    // Counts up in three digits: the first project of a test gets PRJ001, the second PRJ002.
    const QString id = QStringLiteral("PRJ%1").arg(++FNextId, 3, 10, QLatin1Char('0'));
    EXPECT_TRUE(Node->CreateProject(id, AName, QStringLiteral("me"), QString(), QString(), QString(), QString(),
                                    QString(), QString(), QString(), QString(), error))
        << error.toStdString();
    // Looks for the new node by name and returns the id it carries, which also proves that
    // creating a project adds its node. Names must differ within a test, since the first match is
    // taken.
    for (qint32 i = 0; i < Node->Count(); ++i)
      if (auto* p = dynamic_cast<TVOMDB_Project*>(Node->CollectionItemClass(i)))
        if (p->ProjectParams()->PrjName() == AName) return p->PRJ_ID();
    ADD_FAILURE() << "no node for " << AName.toStdString();
    return QString();
  }

  // The captions of a databases node's database items and of its tree node's children.
  static QStringList DatabaseNames(const TVOMDB_Databases& ARoot) {
    QStringList names;
    // Group nodes are skipped by the cast; a database node without a database shows as "-".
    for (qint32 i = 0; i < ARoot.Count(); ++i)
      if (auto* node = dynamic_cast<TVOMDB_Database*>(ARoot.CollectionItemClass(i)))
        names << (node->Database() ? node->Database()->DatabaseName() : QStringLiteral("-"));
    return names;
  }
  QStringList TreeCaptions() const {
    QStringList captions;
    // The last top item is the one the test added itself; the item from SetUp may stand before it.
    // Without any top item the result is empty.
    const qint32 tops = Tree.topLevelItemCount();
    const QTreeWidgetItem* top = tops > 0 ? Tree.topLevelItem(tops - 1) : nullptr;
    for (qint32 i = 0; top && i < top->childCount(); ++i) captions << top->child(i)->text(0);
    return captions;
  }
  QTemporaryDir Dir;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVOMDB_Database> Node;
  qint32 FNextId = 0;
  QTreeWidget Tree;
  // Declared after Tree because it keeps the tree's address: it is constructed later and destroyed
  // earlier.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMDatabaseNodes, AnOpenedDatabaseListsItsProjectsBeforeItsDocuments) {
  // Without projects (and no document types) an opened database has nothing to show.
  EXPECT_FALSE(Node->ExpandNode());
  // ExpandNode returned false for want of children, not because opening failed.
  EXPECT_TRUE(Node->ConnectionOpen());
  const QString a = CreateProject(QStringLiteral("Harbour"));
  // Added between the two projects, so that Bridge has to be placed before it and cannot simply be
  // appended.
  ASSERT_NE(Node->AddDocumentsNode(), nullptr);
  const QString b = CreateProject(QStringLiteral("Bridge"));
  EXPECT_EQ(Kinds(*Node), (QStringList{"TVOMDB_Project", "TVOMDB_Project", "TVOMDB_Documents"}));

  // Closed, and opened again as the service opens databases (no login dialog here), the
  // node reads the stored project list.
  Node->Close();
  EXPECT_EQ(Node->Count(), 0);
  EXPECT_FALSE(Node->ConnectionOpen());
  // The collection hands back the same database object, so the pointer held by Node stays valid
  // over closing and reopening.
  ASSERT_EQ(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false), Db);
  ASSERT_TRUE(Node->ExpandNode());
  EXPECT_TRUE(Node->ConnectionOpen());
  // The documents node was added by hand and does not come back; only the stored projects do.
  EXPECT_EQ(Kinds(*Node), (QStringList{"TVOMDB_Project", "TVOMDB_Project"}));
  TVOMDB_Project* bridge = Node->SearchProjektKnoten(b);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->ProjectParams()->PrjName(), "Bridge");
  EXPECT_EQ(bridge->GetDataBaseKnoten(), Node.get());
  // Projects read from the stored list start closed. ProjektNeeded below opens the one it is asked
  // for, while SearchProjektKnoten only looks.
  EXPECT_FALSE(bridge->IsOpen());
  EXPECT_EQ(Node->SearchProjektKnoten(QStringLiteral("NOPE")), nullptr);
  EXPECT_EQ(Node->ProjektNeeded(a), Node->SearchProjektKnoten(a));
  EXPECT_TRUE(Node->SearchProjektKnoten(a)->IsOpen());
  // For an unknown id the search gives null, but ProjektNeeded throws with the id in its message.
  // The failure line is reached only when nothing was thrown.
  try {
    Node->ProjektNeeded(QStringLiteral("NOPE"));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), GetMsgTextFmt(2466, {QStringLiteral("NOPE")}));
  }
}

TEST_F(OMDatabaseNodes, OpenAndClosedDatabasesOfferTheirOwnMethods) {
  // SetUp leaves the database open, so the first list is that of an open one.
  const QStringList open = Methods(*Node);
  EXPECT_TRUE(open.contains(GetMsgText(2326)));
  EXPECT_FALSE(open.contains(GetMsgText(2325)));
  EXPECT_TRUE(Node->HasMethodInList(CWT_CloseDatabase));
  EXPECT_TRUE(Node->HasMethodInList(CWT_ProjectCreate));
  Node->Close();
  const QStringList closed = Methods(*Node);
  EXPECT_FALSE(Node->HasMethodInList(CWT_CloseDatabase));
  EXPECT_TRUE(Node->HasMethodInList(CWT_OpenDatabase));
  EXPECT_EQ(closed.first(), GetMsgText(2416) + "...");
}

TEST_F(OMDatabaseNodes, SixOpenedProjectsLeaveTheFiveNewestInTheHistory) {
  // The list belongs to the shared configuration; clearing it leaves only this test's projects to
  // count.
  VardokConfig->ProjectHistoryList.clear();
  QStringList ids;
  // Creating a project also opens it and enters it in the history. Six entries go into a list of
  // five, newest first, so P1 drops out.
  for (const char* name : {"P1", "P2", "P3", "P4", "P5", "P6"}) ids << CreateProject(QString::fromUtf8(name));
  const QStringList& history = VardokConfig->ProjectHistoryList;
  // An entry holds four fields parted by commas, the third being the project id: "1,A,PRJ006,P6"
  // gives PRJ006.
  auto idOf = [](const QString& AEntry) { return AEntry.section(QLatin1Char(','), 2, 2); };
  QStringList shown;
  for (const QString& entry : history) shown << idOf(entry);
  EXPECT_EQ(shown, (QStringList{ids[5], ids[4], ids[3], ids[2], ids[1]}));
  EXPECT_TRUE(history.first().startsWith(QStringLiteral("1,") + Db->DatabaseName() + "," + ids[5] + ",P6"));

  // Reopening one already listed moves it to the front without growing the list.
  TVOMDB_Project* p3 = Node->SearchProjektKnoten(ids[2]);
  ASSERT_NE(p3, nullptr);
  // An open project would have nothing to reopen; closing it first lets the expansion enter it in
  // the history again.
  p3->Close();
  EXPECT_FALSE(p3->IsOpen());
  // Without document types the project shows no branch yet, but it is open again.
  p3->ExpandNode();
  EXPECT_TRUE(p3->IsOpen());
  EXPECT_EQ(history.size(), 5);
  EXPECT_EQ(idOf(history.first()), ids[2]);

  // The first entry with the id goes, whatever its database.
  VardokConfig->ProjectHistoryList.insert(0, QStringLiteral("1,other,") + ids[2] + ",elsewhere");
  // The list now has six entries, two of them with this id. Only the foreign one in front is
  // removed, so five remain and the project's own entry is first again.
  p3->DeleteFromHistory();
  EXPECT_EQ(history.size(), 5);
  EXPECT_EQ(idOf(history.first()), ids[2]);
  EXPECT_FALSE(history.first().contains(QStringLiteral("elsewhere")));
}

TEST_F(OMDatabaseNodes, ProjectMethodsFollowTheOpenState) {
  const QString id = CreateProject(QStringLiteral("Harbour"));
  TVOMDB_Project* project = Node->SearchProjektKnoten(id);
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->IsOpen());
  // Called only to refill the method list that the checks below read.
  Methods(*project);
  EXPECT_TRUE(project->HasMethodInList(CWT_ProjectClose));
  EXPECT_FALSE(project->HasMethodInList(CWT_ProjectOpen));
  EXPECT_TRUE(project->HasMethodInList(CWT_Publication));
  project->Close();
  EXPECT_EQ(project->Count(), 0);
  Methods(*project);
  EXPECT_TRUE(project->HasMethodInList(CWT_ProjectOpen));
  EXPECT_FALSE(project->HasMethodInList(CWT_ProjectClose));
  EXPECT_FALSE(project->HasMethodInList(CWT_Publication));
}

TEST_F(OMDatabaseNodes, TheDatabasesNodePlacesDatabasesUnderTheirGroups) {
  VardokConfig->SystemDatabasesGroups = QStringList{QStringLiteral("Field"), QStringLiteral("Empty")};
  // Puts "a" into the first group; the second one stays without databases for the check at the
  // end.
  Db->VDODatabase()->DatabaseSettings()->SetVOMGroup(QStringLiteral("Field"));
  auto root = TVOMDB_Databases::CreateRoot();
  root->TreeViewUI_AddRootClassNode(&Handler);
  ASSERT_TRUE(root->ExpandNode());
  // In the collection, groups and databases are neighbours, groups first. A database belongs to
  // its group only through FDatabaseGroup, which is why it is found at index 2 and not inside the
  // group node.
  EXPECT_EQ(Kinds(*root), (QStringList{"TVOMDB_DatabaseGroup", "TVOMDB_DatabaseGroup", "TVOMDB_Database"}));
  auto* node = static_cast<TVOMDB_Database*>(root->CollectionItemClass(2));
  EXPECT_EQ(node->FDatabaseGroup, root->CollectionItemClass(0));
  EXPECT_EQ(root->FindDatabaseByName(Db->DatabaseName().toUpper()), node);
  EXPECT_EQ(root->FindDatabaseByName(QStringLiteral("nope")), nullptr);
  EXPECT_TRUE(root->HasOpenDatabase());
  // A group without databases can still be opened.
  auto* empty = static_cast<TVOMDB_DatabaseGroup*>(root->CollectionItemClass(1));
  // Starts as false, so that a true afterwards can only come from the event.
  bool allow = false;
  empty->ExpandingEvent(allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(Methods(*root).last(), GetMsgText(6233));
}

TEST_F(OMDatabaseNodes, ANewDatabaseTakesItsPlaceByNameAmongTheUngroupedOnes) {
  Node.reset();
  TVClass_Databases& databases = *VardokDatabases();
  VardokConfig->SystemDatabasesGroups = QStringList{QStringLiteral("Field")};
  databases.AddDatabase(FDC_DataBase, QStringLiteral("m"), QString(), true);
  // The grouped "d" sorts between "A" and "m", where it could mislead a search for the place of a
  // new ungrouped database.
  databases.AddDatabase(FDC_DataBase, QStringLiteral("d"), QStringLiteral("Field"), true);
  auto root = TVOMDB_Databases::CreateRoot();
  root->TreeViewUI_AddRootClassNode(&Handler);
  ASSERT_TRUE(root->ExpandNode());
  ASSERT_EQ(DatabaseNames(*root), (QStringList{"A", "d", "m"}));

  struct Case {
    const char* Name;
    QStringList Items;
    QStringList Tree;  // the group's node first, then the ungrouped databases
  };
  // "c" goes before "m": the grouped "d" never decides the place; "z" goes last.
  const Case cases[] = {{"c", {"A", "d", "c", "m"}, {"Field", "A", "c", "m"}},
                        {"z", {"A", "d", "c", "m", "z"}, {"Field", "A", "c", "m", "z"}},
                        {"B", {"A", "d", "B", "c", "m", "z"}, {"Field", "A", "B", "c", "m", "z"}}};
  // The cases build on each other: each adds to the same collection and root, so "z" is expected
  // in a list that already holds "c". Their order cannot be changed without new expectations.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // AddDatabase returns the index in the collection, which AddNewDB takes to find the database
    // it makes a node for.
    const qint32 at = databases.AddDatabase(FDC_DataBase, QString::fromLatin1(c.Name), QString(), true);
    TVOMDB_Database* added = root->AddNewDB(at);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Database(), databases.Database(at));
    EXPECT_EQ(added->FDatabaseGroup, nullptr);
    EXPECT_EQ(DatabaseNames(*root), c.Items);
    // The tree shows "d" under its group and not beside the others. So "B" stands directly after
    // "A" here, but after "d" in the item list above.
    EXPECT_EQ(TreeCaptions(), c.Tree);
  }
  // The count is one past the last index, so there is no database to show and no node is made.
  EXPECT_EQ(root->AddNewDB(databases.Count()), nullptr);
}

TEST_F(OMDatabaseNodes, DatabasesMarkedForAutomaticOpeningOpenUntilOneWithoutConnection) {
  Node.reset();
  // A database of the user's own list: its connection (no login asked) and its settings file
  // are named in the user registry, and the settings file marks it for automatic opening.
  SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
  const QString settingsFile = Dir.filePath(QStringLiteral("u.ini"));
  const QString dbFile = Dir.filePath(QStringLiteral("u.db"));
  // Creates an empty file, which SQLite accepts as a new database; the temporary QFile closes it
  // at the end of the statement.
  QFile(dbFile).open(QIODevice::WriteOnly);
  RegWriteString(QString(), QStringLiteral("Database\\u"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;OSAuthent=Yes;Database=") + dbFile);
  RegWriteString(QString(), QStringLiteral("Database\\u"), QStringLiteral("DBConfigFile"), settingsFile);
  // Rewrites the whole settings file, so each case has exactly one AutoOpen value. The ASSERT
  // inside leaves only the lambda, not the test.
  const auto markAutoOpen = [&](bool AAutoOpen) {
    QFile f(settingsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AAutoOpen ? "[Database]\r\nAutoOpen=1\r\n" : "[Database]\r\nAutoOpen=0\r\n");
  };
  VardokDatabases()->AddDatabase(FDC_DataBase, QStringLiteral("u"), QString(), true);
  auto root = TVOMDB_Databases::CreateRoot();
  root->TreeViewUI_AddRootClassNode(&Handler);
  ASSERT_TRUE(root->ExpandNode());
  // The node's database is named "A", as the captions in the test above show, so the lookup
  // ignores case.
  TVOMDB_Database* a = root->FindDatabaseByName(QStringLiteral("a"));
  TVOMDB_Database* u = root->FindDatabaseByName(QStringLiteral("u"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(u, nullptr);
  // The node behind the current tree item, or null when no item is current.
  const auto selected = [&] {
    return Tree.currentItem() ? dynamic_cast<TVOM_Elementar*>(VardokItemData(Tree.currentItem())) : nullptr;
  };

  struct Case {
    const char* Name;
    bool AutoOpen;
    bool Blocker;  // a database node without connection before the others
    bool Opened;
  };
  const Case cases[] = {{"not marked", false, false, false},
                        {"marked behind a database without connection", true, true, false},
                        {"marked", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both databases are closed at the start of each case, so an open connection afterwards comes
    // from this case's call alone.
    a->Close();
    u->Close();
    ASSERT_FALSE(u->ConnectionOpen());
    // Selecting the root first makes it visible whether automatic opening moves the selection to
    // the opened database.
    root->TreeViewUI_SelectNode();
    markAutoOpen(c.AutoOpen);
    // This node has no database and stands before the others. The walk through the nodes ends at
    // it, so "u" stays closed although it is marked.
    TV_Vardok* blocker = c.Blocker ? root->InsertClassToCollection(0, TVOMDB_Database::StaticClass()) : nullptr;
    root->CheckAutoOpenDatabases();
    EXPECT_EQ(u->ConnectionOpen(), c.Opened);
    EXPECT_EQ(selected(), c.Opened ? static_cast<TVOM_Elementar*>(u) : static_cast<TVOM_Elementar*>(root.get()));
    // A database of the configuration has no settings file of the user's: never opened here.
    EXPECT_FALSE(a->ConnectionOpen());
    // Left in place, it would also stop the next case, which expects "u" to open.
    if (blocker) root->FreeCollectionItem(blocker);
  }
  root.reset();
  // The file name holds for the whole process and would otherwise still point into this test's
  // temporary folder.
  SetUserRegistryFileName(QString());
}

TEST_F(OMDatabaseNodes, TheRootShowsTheDatabasesOnlyAfterTheCoreStart) {
  auto root = TVOM_Vardok::CreateRoot();
  root->ExpandNode();
  EXPECT_EQ(Kinds(*root), QStringList{"TVOMSY_System"});
  SetVOMCoreStarted(true);
  // The root does not react to the flag by itself; the refresh builds its children anew, with the
  // databases before the system node. The flag is process-wide and is taken back straight away, so
  // that later tests start without it.
  root->Refresh(true, false);
  SetVOMCoreStarted(false);
  EXPECT_EQ(Kinds(*root), (QStringList{"TVOMDB_Databases", "TVOMSY_System"}));
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
