/*
 * Checks how a name, a group and a registry flag given to the collection become a database with
 * its own gateway and settings, without opening a connection. Settings come from a .CON file of
 * the same name if the configuration folder has one, so a test that wants them creates the
 * configuration and the file before it adds the database. The fixture supplies an empty collection
 * for each test and releases it before the configuration.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

class DatabasesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override { Databases = TVClass_Databases::CreateRoot(); }
  void TearDown() override {
    Databases.reset();
    FreeVardokConfig();
  }

  std::unique_ptr<TVClass_Databases> Databases;
};

TEST_F(DatabasesTest, AddingADatabaseCreatesItsGatewayWithGroupAndRegistryFlag) {
  EXPECT_EQ(Databases->GetVardokClassRegGUID(), 1067);
  // AddDatabase returns the index of the new entry, here 0 and then 1. It works without a
  // configuration, since this test creates none.
  EXPECT_EQ(Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QStringLiteral("Field"), true), 0);
  EXPECT_EQ(Databases->AddDatabase(FDC_DataBase, QStringLiteral("LAB"), QString(), false), 1);
  ASSERT_EQ(Databases->Count(), 2);

  TVClass_Database* geo = Databases->Database(0);
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(geo->GetVardokClassRegGUID(), 1066);
  EXPECT_EQ(geo->DatabaseName(), QStringLiteral("GEO"));
  ASSERT_NE(geo->VDODatabase(), nullptr);
  EXPECT_FALSE(geo->VDODatabase()->IsOpen());
  TVClass_DatabaseSettings* s = geo->VDODatabase()->DatabaseSettings();
  EXPECT_EQ(s->VOMGroup(), QStringLiteral("Field"));
  EXPECT_TRUE(s->UserRegistry());
  EXPECT_EQ(s->DatabaseType(), FDC_DataBase);
  EXPECT_EQ(s->VDODatabasePointer(), geo->VDODatabase());
  EXPECT_FALSE(Databases->Database(1)->VDODatabase()->DatabaseSettings()->UserRegistry());

  // The DDL texts follow the product of the gateway's connection.
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG"));
  EXPECT_EQ(s->DDL()->DDLFLOAT(), QStringLiteral("DOUBLE PRECISION"));
}

// The file and the caller both name a group, and the caller wins: Given replaces FromFile. The
// connection string is taken from the file, and with it the DDL texts of its product.
TEST_F(DatabasesTest, ConfiguredSettingsComeFromTheSettingsFileAndTheGroupFromTheCaller) {
  QTemporaryDir pd;
  CreateVardokConfig(pd.path());
  const QString configFolder = VardokConfig->ConfigSystem()->ConfigFolder();
  ASSERT_TRUE(QDir().mkpath(configFolder));
  {
    auto stored = TVClass_DatabaseSettings::CreateRoot();
    stored->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=FB;Database=x.fdb"));
    stored->SetVOMGroup(QStringLiteral("FromFile"));
    stored->SaveSettingsFile(configFolder + QStringLiteral("GEO.CON"));
  }
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QStringLiteral("Given"), false);
  TVClass_DatabaseSettings* s = Databases->Database(0)->VDODatabase()->DatabaseSettings();
  EXPECT_EQ(s->StoredConnectionString(), QStringLiteral("DriverID=FB;Database=x.fdb"));
  EXPECT_EQ(s->VOMGroup(), QStringLiteral("Given"));
  EXPECT_EQ(s->DDL()->DDLMEMO(), QStringLiteral("BLOB SUB_TYPE TEXT"));
}

// The name becomes part of a file path, so separators of either kind are refused. The exception
// comes before anything is added, which is why the count stays at 1.
TEST_F(DatabasesTest, ANameThatCouldLeaveTheConfigurationFolderAddsNothing) {
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QString(), false);
  for (const QString& bad : {QStringLiteral("../GEO"), QStringLiteral("a\\b"), QStringLiteral("a/b")}) {
    EXPECT_THROW(Databases->AddDatabase(FDC_DataBase, bad, QString(), true), EVardokError);
    EXPECT_EQ(Databases->Count(), 1);
  }
}

}  // namespace
