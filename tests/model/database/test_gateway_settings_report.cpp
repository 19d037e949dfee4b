// The gateway's settings view: allowed object types, the configuration test with
// its image and hint, and the readable report with the password masked.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/ini_files.h"
#include "core/messages.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class GatewaySettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  static void ReadConfig(TVDODatabase& ADb, const QStringList& ALines) {
    TMemIniFile ini;
    ini.SetStrings(ALines);
    ADb.DatabaseSettings()->ReadFromConfigFile(ini, S("Database"), false);
  }
};

}  // namespace

TEST_F(GatewaySettingsTest, AllowedObjectTypesAndParameters) {
  TVDODatabase db(FDC_DataBase, S("DB1"));
  EXPECT_TRUE(db.ObjectTypeAllowed(S("ANY")));
  EXPECT_EQ(db.SysQueryOwner(), S("SYSTEM"));
  ReadConfig(db, {S("[Database]"), S("AllowedObjectTypes=BOR, GWM"), S("ProjectListDataSource=vardok_zelk_prj")});
  EXPECT_TRUE(db.ObjectTypeAllowed(S("BOR")));
  EXPECT_TRUE(db.ObjectTypeAllowed(S("gwm")));
  EXPECT_FALSE(db.ObjectTypeAllowed(S("PEG")));
  EXPECT_TRUE(db.ZELKProjectManager());
  EXPECT_EQ(db.OpenImageIndex(), 567);
}

TEST_F(GatewaySettingsTest, ConfigurationTestImageAndHint) {
  TVDODatabase empty(FDC_DataBase, S("EMPTY"));
  EXPECT_EQ(empty.ValidDatabaseConfig(), vdoValidDB_ConStrEmpty);
  EXPECT_EQ(empty.ClosedImageIndex(), 568);
  EXPECT_TRUE(empty.VOMHint().endsWith(S("\r\nThe connection string cannot be empty!")));

  QTemporaryDir dir;
  TVDODatabase missing(FDC_DataBase, S("FILE"));
  missing.DatabaseSettings()->SetConnectionString(FDC_DataBase,
                                                  S("DriverID=SQLite;Database=") + dir.filePath(S("none.db")));
  EXPECT_EQ(missing.ValidDatabaseConfig(), vdoValidDB_FileNotFound);
  EXPECT_TRUE(missing.VOMHint().endsWith(S("\r\nThe file does not exist.")));
  missing.DatabaseSettings()->SetUserRegistry(true);
  EXPECT_EQ(missing.ClosedImageIndex(), 554);

  TVDODatabase other(ADO_DataBase, S("ADO"));
  EXPECT_EQ(other.ClosedImageIndex(), -1);
}

TEST_F(GatewaySettingsTest, TheReportMasksThePassword) {
  TVDODatabase db(FDC_DataBase, S("REPORT"));
  db.DatabaseSettings()->SetConnectionString(FDC_DataBase,
                                             S("DriverID=PG;Server=db;User_Name=u;PASSWORD=secret;Database=x"));
  QStringList report;
  db.VDO_GetConfigParams(report);
  EXPECT_EQ(report[0], S("Name=REPORT"));
  EXPECT_EQ(report[1].toStdString(), "FireDACConnection=DriverID=PG;Server=db;User_Name=u;Password=*****;Database=x");
  EXPECT_FALSE(report.join(u'\n').contains(S("secret")));
  EXPECT_TRUE(report.contains(S("DatabaseType=Unknown")));  // never connected
  EXPECT_TRUE(report.contains(S("ObjOwner=DBLOGIN")));
  EXPECT_TRUE(report.contains(S("SystemDataBase=1")));
  EXPECT_FALSE(report.contains(QString()));  // no driver section without a connection
  EXPECT_EQ(report.last(), S("LocEditProc="));

  // An open connection adds the driver's part, still without the secret.
  TVDODatabase open(FDC_DataBase, S("OPEN"));
  open.VDO_OpenConnection(S("DriverID=SQLite;Database=:memory:;Password=secret"), QString(), true);
  QStringList openReport;
  open.VDO_GetConfigParams(openReport);
  EXPECT_TRUE(openReport.contains(QString()));
  EXPECT_TRUE(openReport.contains(S("DatabaseType=SQLite")) || !openReport.contains(S("DatabaseType=Unknown")));
  EXPECT_FALSE(openReport.join(u'\n').contains(S("secret")));
}

TEST_F(GatewaySettingsTest, TheReportMasksEverySpellingOfThePasswordItem) {
  // The connection opener reads item names trimmed and without regard to case, so the
  // report masks every spelling it would take as the password, and every other item that
  // names a secret.
  struct Case {
    const char* Connection;
    const char* Reported;
  };
  const Case cases[] = {
      {"DriverID=PG;Password =secret;Database=x", "DriverID=PG;Password=*****;Database=x"},
      {"DriverID=PG; password= secret ;Database=x", "DriverID=PG;Password=*****;Database=x"},
      {"DriverID=PG;\tPASSWORD\t=secret", "DriverID=PG;Password=*****"},
      {"DriverID=PG;PassWord=secret;;Password =secret2", "DriverID=PG;Password=*****;Password=*****"},
      {"DriverID=SQLite;Database=/data/passwords.db", "DriverID=SQLite;Database=/data/passwords.db;Password=*****"},
      // Other spellings of a secret, a braced value holding ";" read whole.
      {"DriverID=PG;PWD={a;Server=secret};Database=x", "DriverID=PG;PWD=*****;Database=x"},
      {"DriverID=PG;Password=a;Pass_Word=secret", "DriverID=PG;Password=*****;Pass_Word=*****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Connection);
    TVDODatabase db(FDC_DataBase, S("REPORT"));
    db.DatabaseSettings()->SetConnectionString(FDC_DataBase, S(c.Connection));
    QStringList report;
    db.VDO_GetConfigParams(report);
    EXPECT_EQ(report[1], S("FireDACConnection=") + S(c.Reported));
    EXPECT_FALSE(report.join(u'\n').contains(S("secret")));
    // The other masked forms agree with the report on what the password is.
    EXPECT_FALSE(db.DatabaseSettings()->MaskedConnectionString().contains(S("secret")));
    EXPECT_FALSE(db.DatabaseSettings()->ConnectionStringWithoutPassword().contains(S("secret")));
  }
}
