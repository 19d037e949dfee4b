// A request's data pool opens its database through the application's collection on
// the thread that runs the request.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/embedded_default.h"
#include "service/executor.h"
#include "service/request_database.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

// Gives each test a fresh temporary folder holding a configuration, an empty SQLite file, the
// connection settings NORTH.CON and a pool "North" that names them through its alias. The pool
// lives in this fixture's own Config and the connection in the global VardokConfig folder, so the
// alias NORTH is what links the two.
class RequestDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override {
    // A fatal assertion in SetUp keeps GoogleTest from running the test body, so no test works on
    // a half-built folder.
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = FDir.filePath(QStringLiteral("north.db"));
    // SQLite accepts a file of zero bytes as a new, empty database, so creating it is enough for
    // the connection to open.
    QFile(file).open(QIODevice::WriteOnly);
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + file);
    s->SaveSettingsFile(folder + QStringLiteral("NORTH.CON"));
    auto* pool = Config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QStringLiteral("North"));
    pool->SetDBAlias(QStringLiteral("NORTH"));
  }

  void TearDown() override {
    // The connections belong to the thread that opened them.
    Executor.RunSync([] { FreeVardokDatabases(); });
    // The executor is stopped after the databases were freed on it, and the configuration goes
    // last.
    Executor.Stop();
    FreeVardokConfig();
  }

  QTemporaryDir FDir;
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  TVardokExecutor Executor;
};

TEST_F(RequestDatabaseTest, ThePoolsDatabaseOpensOnTheExecutorThread) {
  TVardokWebRequest request;
  request.QueryFieldsRef() = {QStringLiteral("POOL=North")};
  TRequestParams params(request, *Config);
  params.PreparePoolInfo(false);
  TVClass_Database* db = nullptr;
  Executor.RunSync([&] { db = RequestDatabaseNeeded(params); });
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->VDODatabase()->IsOpen());
  EXPECT_EQ(db->DatabaseName(), QStringLiteral("NORTH"));
  EXPECT_FALSE(db->INFO_IsEmptyDatabase());
  TVClass_Database* again = nullptr;
  Executor.RunSync([&] { again = RequestDatabaseNeeded(params); });
  // The second call on the executor yields the same object, so an opened database is kept for
  // later requests instead of being opened again.
  EXPECT_EQ(again, db);

  // A pool that names no configured database.
  Config->Datapools()->Datapool(0)->SetDBAlias(QStringLiteral("SOUTH"));
  // The error is raised inside the lambda on the executor thread and has to reach the caller
  // through RunSync.
  EXPECT_THROW(Executor.RunSync([&] { RequestDatabaseNeeded(params); }), EVardokError);
  // A failed opening must give the lock back, or the next request that opens a database would wait
  // on it.
  EXPECT_TRUE(VardokDatabases()->OpenLockIsFree());
}

TEST_F(RequestDatabaseTest, ARequestWithoutPoolIsRefused) {
  TVardokWebRequest request;
  // With a single pool a request without POOL is given that one, so a second pool is needed to
  // leave this request without any.
  Config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>()->SetName(QStringLiteral("South"));
  TRequestParams params(request, *Config);
  params.PreparePoolInfo(false);
  try {
    Executor.RunSync([&] { RequestDatabaseNeeded(params); });
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 8159);
  }
}

}  // namespace

namespace {

TEST(EmbeddedDefaultDatabase, AFreshInstallationsDatabaseOpensWithItsTables) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  QTemporaryDir dir;
  ASSERT_TRUE(WriteEmbeddedDefaultIfFresh(dir.path()));
  CreateVardokConfig(dir.path());
  {
    // The inner block ends the life of the collection before FreeVardokConfig takes the
    // configuration away.
    auto databases = TVClass_Databases::CreateRoot();
    TVClass_Database* db =
        databases->WebServiceDataBaseNeeded(QLatin1String(EmbeddedDatabaseName), QString(), QString(), false);
    EXPECT_TRUE(db->VDODatabase()->IsOpen());
    EXPECT_TRUE(db->TABLE_Exists(QStringLiteral("VARDOK_LOC_LOCREG")));
  }
  FreeVardokConfig();
  FreeMessageTables();
}

}  // namespace
