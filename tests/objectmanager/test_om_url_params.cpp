// The parameter text of a map or GIS window: which objects it names, the method it
// starts with the parameters stored for it, and the databases node opening a database
// for an automation caller (an SQLite database made through the configuration).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeWidget>

#include <optional>

#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_url_params.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

namespace {

// A table run through the parser: the text is cut at '&' into items, percent codes are decoded,
// blanks around an item go and empty items are dropped. So "%20ObjectID=A%20&&&ObjectType=3%20"
// gives two items, not five.
TEST(URLParams, NamedObjectsAndTheirKind) {
  struct Case {
    const char* Name;
    const char* Text;
    QStringList Items;
    // The ids in ObjectID are parted by ':' and come back one per line, so "A:B:C" gives
    // "A\nB\nC". Only the first '=' of an item parts name from value, so "ObjectID=A=Name" has the
    // id "A=Name".
    const char* IDLines;
    // True only when more than one id is named; a single id leaves the selection in place.
    bool Replaces;
    // A number without a meaning (2, 7) shows nothing, while a missing or non-numeric kind falls
    // back to objects. The two must not be merged into one default.
    TVOMExtNodeType Kind;
  };
  const Case cases[] = {
      {"one object", "ObjectID=PRJ0010001LOC&ObjectType=0", {"ObjectID=PRJ0010001LOC", "ObjectType=0"},
       "PRJ0010001LOC", false, vomen_Objects},
      {"several ids replace the selection", "objectid=A:B:C&ObjectType=1", {"objectid=A:B:C", "ObjectType=1"},
       "A\nB\nC", true, vomen_MesPoints},
      {"blanks, empty and padded items", "%20ObjectID=A%20&&&ObjectType=3%20", {"ObjectID=A", "ObjectType=3"}, "A",
       false, vomen_Documents},
      {"kind 2 shows nothing", "ObjectID=A&ObjectType=2", {"ObjectID=A", "ObjectType=2"}, "A", false,
       vomen_Nothing},
      {"an unknown kind shows nothing", "ObjectID=A&ObjectType=7", {"ObjectID=A", "ObjectType=7"}, "A", false,
       vomen_Nothing},
      {"no kind counts as objects", "ObjectID=A", {"ObjectID=A"}, "A", false, vomen_Objects},
      {"a kind that is no number counts as objects", "ObjectID=A&ObjectType=x", {"ObjectID=A", "ObjectType=x"},
       "A", false, vomen_Objects},
      {"the first item of a name counts", "ObjectID=A&ObjectID=B:C", {"ObjectID=A", "ObjectID=B:C"}, "A", false,
       vomen_Objects},
      {"a value may hold '='", "ObjectID=A=Name", {"ObjectID=A=Name"}, "A=Name", false, vomen_Objects},
      {"nothing", "", {}, "", false, vomen_Objects},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TVOMURLParams p(QString::fromUtf8(c.Text));
    EXPECT_EQ(p.Items(), c.Items);
    EXPECT_EQ(p.ObjectIDLines(), QString::fromUtf8(c.IDLines));
    EXPECT_EQ(p.ReplacesSelection(), c.Replaces);
    EXPECT_EQ(p.ExtNodeType(), c.Kind);
  }
  // An item without '=' does not count as present, one with an empty value does. Names are matched
  // without regard to case. An empty and a null QString compare equal, so the last check accepts
  // either.
  const TVOMURLParams bare(QStringLiteral("MethodID&MethodParams="));
  EXPECT_FALSE(bare.Has(QStringLiteral("MethodID")));
  EXPECT_TRUE(bare.Has(QStringLiteral("methodparams")));
  EXPECT_EQ(bare.Value(QStringLiteral("MethodParams")), QString());
}

class URLMethodStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
    // Receiver is the context object: when it dies with the fixture the connection goes too, so
    // the lambda cannot run later with a dangling this.
    QObject::connect(&VOMMainWindowMessages(), &TVOMMainWindowMessages::Message, &Receiver,
                     [this](qint32 ACode, qint32 AParam) { Posted.append({ACode, AParam}); });
  }
  // Runs before Dir is deleted, so later tests do not keep a registry file name in a folder that
  // is gone.
  void TearDown() override { SetUserRegistryFileName(QString()); }
  static QString Stored() {
    return RegReadStringFixedKey(QStringLiteral("System\\"), QString(), QStringLiteral("ExecuteMethod"),
                                 QStringLiteral("<none>"));
  }

  QTemporaryDir Dir;
  QObject Receiver;
  QList<QPair<qint32, qint32>> Posted;
};

TEST_F(URLMethodStart, TheMethodGetsItsParametersStoredAndIsPosted) {
  struct Case {
    const char* Name;
    const char* Text;
    // Method 14 gets ini text with CRLF line ends: the first item is the plugin, the rest become
    // Param1, Param2 and so on. Numbers count kept items only: "%20Tool%20::%20b" stores Tool with
    // Param1=b. Another method gets its text unchanged.
    const char* Stored;
    std::optional<qint32> Posted;
  };
  const Case cases[] = {
      {"a plugin with two parameters", "ObjectID=A&MethodID=14&MethodParams=Tool:a:b",
       "[Params]\r\nPlugin=Tool\r\n[PluginParams]\r\nParam1=a\r\nParam2=b\r\n", 14},
      {"plugin items trimmed, empty ones skipped", "MethodID=14&MethodParams=%20Tool%20::%20b",
       "[Params]\r\nPlugin=Tool\r\n[PluginParams]\r\nParam1=b\r\n", 14},
      {"a plugin without parameters", "MethodID=14", "[Params]\r\nPlugin=\r\n[PluginParams]\r\n", 14},
      {"another method keeps its text", "MethodID=3&MethodParams=Tool:a:b", "Tool:a:b", 3},
      {"no method stores nothing", "ObjectID=A&MethodParams=Tool:a:b", "<none>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The registry outlives a round of the loop. Without this reset the last case would read
    // "Tool:a:b" from the case before it.
    RegWriteStringFixedKey(QStringLiteral("System\\"), QString(), QStringLiteral("ExecuteMethod"),
                           QStringLiteral("<none>"));
    Posted.clear();
    // Posted is read straight after this call with no event loop in between, so the message has to
    // arrive while StartMethod runs.
    TVOMURLParams(QString::fromUtf8(c.Text)).StartMethod();
    EXPECT_EQ(Stored(), QString::fromUtf8(c.Stored));
    if (c.Posted) {
      // An assertion that ends the test here, because the next line reads element 0.
      ASSERT_EQ(Posted.size(), 1);
      EXPECT_EQ(Posted[0], (QPair<qint32, qint32>{VOMMsg_RunStoredMethod, *c.Posted}));
    } else {
      EXPECT_TRUE(Posted.isEmpty());
    }
  }
}

TEST_F(URLMethodStart, AMethodIdThatIsNoNumberIsRefusedBeforeAnythingIsStored) {
  RegWriteStringFixedKey(QStringLiteral("System\\"), QString(), QStringLiteral("ExecuteMethod"),
                         QStringLiteral("<none>"));
  // The mark written above must survive, which shows that the id is converted before the registry
  // is written or a message sent.
  EXPECT_THROW(TVOMURLParams(QStringLiteral("MethodID=fourteen&MethodParams=Tool")).StartMethod(), EVardokError);
  EXPECT_EQ(Stored(), QStringLiteral("<none>"));
  EXPECT_TRUE(Posted.isEmpty());
}

class OMOpenDatabase : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Db = OpenSQLiteDatabase(Dir.path(), *VardokDatabases());
    ASSERT_NE(Db, nullptr);
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
    Root = TVOMDB_Databases::CreateRoot();
    Root->TreeViewUI_AddRootClassNode(&Handler);
    ASSERT_TRUE(Root->ExpandNode());
  }
  void TearDown() override {
    // Must come first: members die in reverse order, so without it Handler and Tree would be gone
    // before the nodes attached to them. It also takes the nodes away before their databases are
    // freed.
    Root.reset();
    FreeVardokDatabases();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    // A global that a failing open sets; left alone, the 6 of one test would still be there in the
    // next.
    VOMAutomationErrorCode = 0;
    MessageSuite::TearDown();
  }

  QTemporaryDir Dir;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVOMDB_Databases> Root;
  QTreeWidget Tree;
  // Takes the address of Tree, so Tree has to stay declared before it.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMOpenDatabase, TheNodeOpensWithItsLoginAndListsEveryProject) {
  TVOMDB_Database* node = Root->FindDatabaseByName(QStringLiteral("a"));
  ASSERT_NE(node, nullptr);
  node->ExpandNode();
  QString error;
  for (const char* name : {"Harbour", "Bridge"})
    ASSERT_TRUE(node->CreateProject(QStringLiteral("PRJ00%1").arg(name[0]), QString::fromLatin1(name),
                                    QStringLiteral("me"), QString(), QString(), QString(), QString(), QString(),
                                    QString(), QString(), QString(), error))
        << error.toStdString();
  // The configured condition hides a project from the plain opening.
  RegWriteString(QStringLiteral("Database"), Db->DatabaseName(), QStringLiteral("ProjectListWhere"),
                 QStringLiteral("PRJ_NAME = 'Harbour'"));
  // The list is read again only on a fresh opening, so the node is closed, the connection reopened
  // and the node expanded; now one of two projects shows.
  node->Close();
  ASSERT_EQ(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false), Db);
  ASSERT_TRUE(node->ExpandNode());
  EXPECT_EQ(node->Count(), 1);
  node->Close();
  ASSERT_EQ(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false), Db);

  // "A" finds the node of "a", and the connection closed above is opened on the way.
  EXPECT_EQ(Root->COM_OpenDatabase(QStringLiteral("A"), QString(), QString()), node);
  EXPECT_TRUE(node->ConnectionOpen());
  // The condition is lifted for that one opening: both projects are listed below, yet the flag is
  // already back to false.
  EXPECT_FALSE(node->IgnoreWhere);
  QStringList names;
  for (qint32 i = 0; i < node->Count(); ++i)
    if (auto* p = dynamic_cast<TVOMDB_Project*>(node->CollectionItemClass(i))) names << p->ProjectParams()->PrjName();
  // Sorted because the order of the nodes is not part of what is checked.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Bridge", "Harbour"}));
  TVClass_DatabaseSettings* settings = Db->VDODatabase()->DatabaseSettings();
  // An empty user name and password are stored as one blank each, not as empty text.
  EXPECT_EQ(settings->GetPVString(11), QStringLiteral(" "));
  EXPECT_EQ(settings->GetPVString(12), QStringLiteral(" "));

  // The node is already open here, and the login is still replaced by the new one.
  Root->COM_OpenDatabase(QStringLiteral("a"), QStringLiteral("geo"), QStringLiteral("pw"));
  EXPECT_EQ(settings->GetPVString(11), QStringLiteral("geo"));
  EXPECT_EQ(settings->GetPVString(12), QStringLiteral("pw"));
}

TEST_F(OMOpenDatabase, AnUnknownDatabaseRaises2465WithCode6) {
  try {
    Root->COM_OpenDatabase(QStringLiteral("Nowhere"), QString(), QString());
    // Unlike FAIL this does not leave the test, so the error code below is checked even when
    // nothing was thrown.
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2465);
    EXPECT_TRUE(HasMessage(e, 2465, {QStringLiteral("Nowhere")}));
  }
  EXPECT_EQ(VOMAutomationErrorCode, 6);
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
