/*
 * Checks the database settings object from its defaults through connection strings, ini reading
 * and storing to its JSON export, and at the end the check of database names. The fixture builds
 * the class registry and message tables once for its tests, then gives each one a fresh settings
 * object, a temporary folder and English as the language. Settings enter by setters, by an ini
 * file that the helpers write and read, or by a saved file, and are judged through the getters.
 * Tests that depend on the program data folder or on the configured groups must create the global
 * configuration first, and TearDown frees it again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/ui_bridge.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/database_settings.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

class DatabaseSettingsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of this fixture, not before each test, so the registry and the
  // message tables are shared and no single test may free them.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is a global. It is saved before it is overwritten, so that TearDown can hand
    // the old value to whatever runs next in the process.
    FSavedLanguage = CurrentUILanguage;
    // Some tests compare class names with English text such as "DDL options", so the language must
    // not depend on the environment.
    CurrentUILanguage = gstr_english;
    Settings = TVClass_DatabaseSettings::CreateRoot();
  }
  void TearDown() override {
    // Runs after every test, also after those that never called CreateVardokConfig. The settings
    // object is a member and is destroyed only after this call, so it outlives the configuration.
    FreeVardokConfig();
    CurrentUILanguage = FSavedLanguage;
  }

  // An ini file on disk with the lines; read as the gateway reads it.
  QString WriteIni(const QStringList& lines) {
    // The name is the same on each call and the file is truncated, so a second Read in one test
    // sees only its own lines and nothing of the first file.
    const QString name = Dir.path() + QStringLiteral("/DB.CFG");
    QFile f(name);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes may still be in the buffer here. They reach the disk when f is destroyed on
    // return, which is before Read opens the file.
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    return name;
  }
  // Reads into the same Settings object each time, so values left by an earlier Read or setter are
  // still there when the next file is read. Several tests rely on this to tell "reset to the
  // default" from "left alone". With ddlOnly the connection and the general options are skipped.
  void Read(const QStringList& lines, bool ddlOnly = false) {
    TExtIniFile ini(WriteIni(lines));
    Settings->ReadFromConfigFile(ini, QStringLiteral("Database"), ddlOnly);
  }

  // Deletes the folder with all files in it when the fixture is destroyed. Declared before
  // Settings, it is destroyed after it.
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_DatabaseSettings> Settings;

 private:
  // The initial value only keeps the member defined; SetUp replaces it before any test body runs.
  TResourceLanguage FSavedLanguage = gstr_german;
};

TEST_F(DatabaseSettingsTest, NewSettingsHaveTheirDefaults) {
  TVClass_DatabaseSettings& s = *Settings;
  EXPECT_EQ(s.GetVardokClassRegGUID(), 1667);
  EXPECT_TRUE(s.StoredConnectionString().isEmpty());
  // The kind is FDC_DataBase even while the connection string is still empty.
  EXPECT_EQ(s.DatabaseType(), FDC_DataBase);
  // These three are ASSERTs because the lines below dereference the pointers; going on with a null
  // one would crash the whole run.
  ASSERT_NE(s.DocumentSettings(), nullptr);
  ASSERT_NE(s.DDL(), nullptr);
  ASSERT_NE(s.UserRestrictions(), nullptr);
  EXPECT_EQ(s.DDL()->GetVardokClassRegGUID(), 1671);
  EXPECT_EQ(s.UserRestrictions()->GetVardokClassRegGUID(), 1672);
  EXPECT_FALSE(s.UserRestrictions()->RestrictionsEnabled());
  EXPECT_FALSE(s.AutoOpen());
  EXPECT_FALSE(s.HideLocationTypes());
  // Both flags for hiding empty types start as true, while their counterparts for hiding types
  // altogether start as false. A reader or loader that treats a missing value as false would
  // change behaviour here.
  EXPECT_TRUE(s.HideEmptyLocationTypes());
  EXPECT_FALSE(s.HideMesPointTypes());
  EXPECT_TRUE(s.HideEmptyMesPointTypes());
  EXPECT_FALSE(s.HideDBSysQueries());
  EXPECT_FALSE(s.UseStoredPassword());
  // Values 11 and 12 start as one blank, not as an empty string, so isEmpty would be false for
  // them.
  EXPECT_EQ(s.GetPVString(11), QStringLiteral(" "));
  EXPECT_EQ(s.GetPVString(12), QStringLiteral(" "));
  EXPECT_TRUE(s.CompatibilityString().isEmpty());
  EXPECT_TRUE(s.VOMGroup().isEmpty());
  EXPECT_TRUE(s.Schema().isEmpty());

  EXPECT_EQ(s.VDODatabasePointer(), nullptr);
  EXPECT_FALSE(s.UserRegistry());
  EXPECT_EQ(s.ParamDateFormat(), QStringLiteral("#mm/dd/yyyy#"));
  EXPECT_EQ(s.SysQueryOwner(), QStringLiteral("SYSTEM"));
  EXPECT_FALSE(s.ObjOwnerWSLogin());
  EXPECT_EQ(s.StatusFlag(), 0);
  EXPECT_EQ(s.SingleJoker(), QStringLiteral("_"));
  EXPECT_EQ(s.MultiJoker(), QStringLiteral("%"));

  EXPECT_EQ(s.GetUserClassName(), QStringLiteral("Database connection"));
  EXPECT_EQ(s.GetImageIndex(), 33);
  EXPECT_EQ(s.HelpClassID(), 11212);
  EXPECT_EQ(s.DDL()->GetUserClassName(), QStringLiteral("DDL options"));
  EXPECT_EQ(s.DDL()->GetImageIndex(), 423);
  // Starts at 99, a value the call does not produce, so that the 0 checked below proves that
  // GetStmIdf writes the argument.
  quint16 old = 99;
  const TSTMIdf idf = s.GetStmIdf(old);
  EXPECT_EQ(QString(idf.STM_ID), QStringLiteral("Vardok Database Connection Config"));
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);
  EXPECT_EQ(old, 0);
}

// The provider selects the DRIVERID and the names of the items that follow: Data Source becomes
// Server for SQLOLEDB but Database for the file databases and Oracle. Provider and item names are
// matched without regard to case, and the version suffix may vary.
TEST_F(DatabaseSettingsTest, ADOConnectionStringsBecomeFireDACItems) {
  struct Case {
    const char* ado;
    const char* fdc;
  };
  // Edge cases among the rows: empty items between semicolons vanish, a piece without an equals
  // sign such as w{1} is dropped, and a login given as two quotation marks counts as none, so no
  // USER_NAME or Password item is written for it.
  const Case cases[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\DB\\x.mdb;Mode=Share Deny Write",
       "DRIVERID=MSACC;Database=C:\\DB\\x.mdb;ReadOnly=True"},
      {" provider=MICROSOFT.ACE.OLEDB.12.0 ; ; data source=x.accdb;Mode=Read",
       "DRIVERID=MSACC;Database=x.accdb"},
      {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=geo;User ID=sa;Password=p;w{1}",
       "DRIVERID=MSSQL;Server=srv;Database=geo;USER_NAME=sa;Password=p"},
      {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User ID=\"\";Password=\"\"",
       "DRIVERID=ORA;Database=ORCL"},
      {"Provider=MSDAORA.1;Data Source=ORCL", "DRIVERID=ORA;Database=ORCL"},
      {"Provider=OleSQLite.SQLiteSource.1;Data Source=/data/x.db",
       "DRIVERID=SQLite;Database=/data/x.db"},
      // A provider without rule keeps only the login; the password stays exactly as written.
      {"Provider=Other;User ID=u;Password= s3{cr}et", "USER_NAME=u;Password= s3{cr}et"},
      {"", ""},
      {" ; ;", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_DatabaseSettings::BuildFDCConnectionStringFromADO(QString::fromUtf8(c.ado)),
              QString::fromUtf8(c.fdc))
        << c.ado;
}

// A refused string must leave both the stored string and the kind as they were, so the provider
// has to be checked before anything is assigned.
TEST_F(DatabaseSettingsTest, ODBCSourcesAreRefusedAndChangeNothing) {
  Settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG;Database=a"));
  // Set after the string, because setting a string makes the kind FDC_DataBase. With REM_Database
  // in place, a kind that was changed before the error would show up below.
  Settings->SetDatabaseType(REM_Database);
  try {
    Settings->SetConnectionString(ADO_DataBase,
                                  QStringLiteral("Provider=MSDASQL.1;Data Source=dsn;Password=x"));
    // Reached only if nothing was thrown. A try block is used instead of EXPECT_THROW because the
    // number, category and help id of the error are checked too.
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 10327);
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    EXPECT_EQ(e.ErrorHelpClassID(), -1);
    // An x alone may occur in ordinary wording; together with an equals sign it would point to the
    // connection string being quoted in the message.
    EXPECT_FALSE(e.Message().contains(QStringLiteral("x")) && e.Message().contains(u'='));
  }
  EXPECT_EQ(Settings->StoredConnectionString(), QStringLiteral("DriverID=PG;Database=a"));
  EXPECT_EQ(Settings->DatabaseType(), REM_Database);
}

TEST_F(DatabaseSettingsTest, SettingAConnectionStringByKind) {
  TVClass_DatabaseSettings& s = *Settings;
  // A kind that no call here ends with, so the check below proves that the ADO branch itself sets
  // FDC_DataBase.
  s.SetDatabaseType(Unkown_DataBase);
  s.SetConnectionString(ADO_DataBase, QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv"));
  // Without an Initial Catalog the Database item is still written, with an empty value, unlike a
  // missing login, which is left out.
  EXPECT_EQ(s.StoredConnectionString(), QStringLiteral("DRIVERID=MSSQL;Server=srv;Database="));
  EXPECT_EQ(s.DatabaseType(), FDC_DataBase);

  // Stored whole; the values are read without their braces, except the password, which
  // reaches the driver exactly as given. A braced value holding ";" stays one item.
  s.SetConnectionString(FDC_DataBase,
                        QStringLiteral("DriverID=PG;Server={host};PASSWORD= {p}w ;CharacterSet={a;Server=x}"));
  EXPECT_EQ(s.StoredConnectionString(), QStringLiteral("DriverID=PG;Server={host};PASSWORD= {p}w ;CharacterSet={a;Server=x}"));
  EXPECT_EQ(s.ConnectionParam(QStringLiteral("Server")), QStringLiteral("host"));
  // The lookup trims the blanks around the password but keeps its braces, whereas {host} above
  // loses them.
  EXPECT_EQ(s.ConnectionParam(QStringLiteral("PASSWORD")), QStringLiteral("{p}w"));
  // The semicolon inside the braces does not end the item. If it did, a second Server item with
  // the value x} would appear and the last part of this value would be lost.
  EXPECT_EQ(s.ConnectionParam(QStringLiteral("CharacterSet")), QStringLiteral("a;Server=x"));

  s.SetDatabaseType(ADO_DataBase);
  // The string of a REM_Database call is not stored: the one from before stays, yet the kind still
  // returns to FDC_DataBase.
  s.SetConnectionString(REM_Database, QStringLiteral("DriverID=FB"));
  EXPECT_EQ(s.StoredConnectionString(), QStringLiteral("DriverID=PG;Server={host};PASSWORD= {p}w ;CharacterSet={a;Server=x}"));
  EXPECT_EQ(s.DatabaseType(), FDC_DataBase);
}

// Looks items up by name and derives the other views of the same string: the provider, the masked
// form, and the forms without password or login.
TEST_F(DatabaseSettingsTest, ConnectionParametersByName) {
  Settings->SetConnectionString(
      FDC_DataBase,
      QStringLiteral(" DriverID = PG ;;Server=127.0.0.1; User_Name=geo ;Password=a=b;ReadOnly=True"));
  struct Case {
    const char* name;
    const char* value;
  };
  // Names are compared whole and without regard to case, so Serv does not find Server. An item is
  // split at its first equals sign only, so Password=a=b gives a=b. A name that is not there gives
  // an empty string, not an error.
  const Case cases[] = {{"DRIVERID", "PG"},   {"server", "127.0.0.1"}, {"USER_NAME", "geo"},
                        {"PASSWORD", "a=b"},  {"ReadOnly", "True"},    {"Database", ""},
                        {"Serv", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Settings->ConnectionParam(QString::fromLatin1(c.name)), QString::fromLatin1(c.value))
        << c.name;
  EXPECT_EQ(Settings->ConnectionProviderType(), ProviderType_PostGre);
  Settings->SetDatabaseType(ADO_DataBase);
  // The DriverID is still PG; the provider is derived from it only while the kind is FDC_DataBase.
  EXPECT_EQ(Settings->ConnectionProviderType(), ProviderType_Unknown);

  // Reports and the JSON export never show the password.
  Settings->SetDatabaseType(FDC_DataBase);
  // Only the value is replaced. Blanks, the empty item and the order of the rest stay as stored,
  // so these forms must edit the text and not rebuild it from parsed items.
  EXPECT_EQ(Settings->MaskedConnectionString(),
            QStringLiteral(" DriverID = PG ;;Server=127.0.0.1; User_Name=geo ;Password=*****;ReadOnly=True"));
  // Here the whole item goes together with its semicolon, so no second empty item is left behind.
  EXPECT_EQ(Settings->ConnectionStringWithoutPassword(),
            QStringLiteral(" DriverID = PG ;;Server=127.0.0.1; User_Name=geo ;ReadOnly=True"));
  // Answers to web clients show no login at all.
  EXPECT_EQ(Settings->ConnectionStringWithoutLogin(), QStringLiteral(" DriverID = PG ;;Server=127.0.0.1;ReadOnly=True"));
}

TEST_F(DatabaseSettingsTest, RootMacroIsExpandedInPathsButNeverInThePassword) {
  // The macro stands for the program data folder of the global configuration, which therefore has
  // to exist before a string is expanded.
  CreateVardokConfig(Dir.path());
  const QString pd = VardokConfig->ConfigSystem()->ProgramDataFolder();
  // The expected values below append directly to the folder, which is only right if it ends with a
  // slash.
  ASSERT_TRUE(pd.endsWith(u'/'));
  Settings->SetConnectionString(
      FDC_DataBase,
      QStringLiteral("DriverID=SQLite;Database=$%VardokRoot$\\DATA\\x.db;Password=$%VARDOKROOT$x"));
  // The macro is found in any case. The backslash after it merges with the slash that ends the
  // folder, and the other backslash of the path becomes a slash: \DATA\x.db after the macro turns
  // into DATA/x.db after the folder. The same macro in the password stays literal, because a
  // password may contain any text.
  EXPECT_EQ(Settings->ConnectionString(),
            QStringLiteral("DriverID=SQLite;Database=") + pd +
                QStringLiteral("DATA/x.db;Password=$%VARDOKROOT$x"));
  EXPECT_EQ(Settings->FinalConnectionString(), Settings->ConnectionString());
  // The stored form keeps the macro.
  EXPECT_TRUE(Settings->StoredConnectionString().contains(QStringLiteral("$%VardokRoot$\\DATA")));

  Settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=$%VARDOKROOT$x.db"));
  // ConnectionParam reads the stored string, so the macro is still in its answer; only
  // ConnectionString expands it.
  EXPECT_EQ(Settings->ConnectionParam(QStringLiteral("Database")), QStringLiteral("$%VARDOKROOT$x.db"));
  // Without a separator after the macro the result is just as valid, since the folder brings its
  // own slash.
  EXPECT_EQ(Settings->ConnectionString(), QStringLiteral("DriverID=SQLite;Database=") + pd +
                                              QStringLiteral("x.db"));
}

TEST_F(DatabaseSettingsTest, StoredLoginIsGivenOnlyWithUseStoredPassword) {
  Settings->SetUserName(QStringLiteral("geo"));
  Settings->SetPassword(QStringLiteral(" secret "));
  // The setters do keep the values. The getters hold them back while the flag is off, so an empty
  // answer does not mean that nothing is stored.
  EXPECT_TRUE(Settings->UserName().isEmpty());
  EXPECT_TRUE(Settings->Password().isEmpty());
  Settings->SetUseStoredPassword(true);
  EXPECT_EQ(Settings->UserName(), QStringLiteral("geo"));
  // The outer blanks belong to the password and must not be trimmed.
  EXPECT_EQ(Settings->Password(), QStringLiteral(" secret "));
}

TEST_F(DatabaseSettingsTest, CompatibilityStringNeverHoldsTheFilteredNames) {
  // Value 14 is the compatibility string under its number, so both ways of setting it pass the
  // same filter. Names are compared without regard to case, which removes owner and
  // passwordencrypt. A line without an equals sign stays, and the lone line feed is written back
  // as a carriage return and line feed.
  Settings->SetPVString(14, QStringLiteral("ADOConnection=Password=x\r\nStatusFlag=1\nowner=A\r\n"
                                           "passwordencrypt=1\r\nNoValue\r\nParamDateFormat='x'"));
  EXPECT_EQ(Settings->CompatibilityString(),
            QStringLiteral("StatusFlag=1\r\nNoValue\r\nParamDateFormat='x'\r\n"));
  // The remaining filtered names, all of them settings with a field of their own. LoginProc also
  // has one but is not filtered, so it is the only line left.
  Settings->SetCompatibilityString(
      QStringLiteral("FireDACConnection=DriverID=PG\r\nVOMGroup=G\r\nAutoOpen=1\r\nHideLocationTypes=1\r\n"
                     "HideEmptyLocationTypes=1\r\nHideMesPointTypes=1\r\nHideEmptyMesPointTypes=1\r\n"
                     "HideDBSysQueries=1\r\nLoginProc=P\r\n"));
  EXPECT_EQ(Settings->GetPVString(14), QStringLiteral("LoginProc=P\r\n"));
  // The parameter list follows the compatibility string on each change and holds its lines without
  // the line breaks.
  EXPECT_EQ(*Settings->ConfigParams(), QStringList{QStringLiteral("LoginProc=P")});
  // Replaces the earlier lines instead of adding to them, and accepts a last line without a line
  // break.
  Settings->SetCompatibilityString(QStringLiteral("A=1\r\nB=2"));
  EXPECT_EQ(*Settings->ConfigParams(), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}));
}

TEST_F(DatabaseSettingsTest, ReadsAWholeSection) {
  // Must come before Read, because the macro in the connection string is expanded while the
  // section is read.
  CreateVardokConfig(Dir.path());
  const QString pd = VardokConfig->ConfigSystem()->ProgramDataFolder();
  Read({QStringLiteral("[Database]"),
        QStringLiteral("FireDACConnection=DriverID=SQLite;Database=$%VARDOKROOT$DB/x.db"),
        QStringLiteral("VOMGroup=Projects"),
        QStringLiteral("Owner=GEO,OTHER"),
        QStringLiteral("ObjOwner=workstationlogin"),
        QStringLiteral("SysQueryOwner="),
        QStringLiteral("ProjectListDataSource=PLIST"),
        QStringLiteral("StatusFlag=6"),
        QStringLiteral("AutoOpen=true"),
        QStringLiteral("AutoOpenMethodID=12"),
        QStringLiteral("HideLocationTypes=1"),
        QStringLiteral("HideEmptyLocationTypes=false"),
        QStringLiteral("HideMesPointTypes=1"),
        QStringLiteral("HideEmptyMesPointTypes=0"),
        QStringLiteral("HideDBSysQueries=1"),
        QStringLiteral("AllowedObjectTypes=BH,WELL"),
        QStringLiteral("LoginProc=LP"),
        QStringLiteral("LocLoadProc=LL"),
        QStringLiteral("LocEditProc=LE"),
        QStringLiteral("ParamDateFormat=''YYYY-MM-DD''"),
        QStringLiteral("Custom=1"),
        QStringLiteral("[Documents]"),
        QStringLiteral("FolderStructureReadOnly=1")});
  TVClass_DatabaseSettings& s = *Settings;
  // Unlike a string given to SetConnectionString, one from an ini file is stored with the macro
  // already replaced.
  EXPECT_EQ(s.StoredConnectionString(),
            QStringLiteral("DriverID=SQLite;Database=") + pd + QStringLiteral("DB/x.db"));
  EXPECT_EQ(s.DatabaseType(), FDC_DataBase);
  EXPECT_EQ(s.VOMGroup(), QStringLiteral("Projects"));
  // Only the part before the first comma becomes the schema: GEO,OTHER gives GEO.
  EXPECT_EQ(s.Schema(), QStringLiteral("GEO"));
  EXPECT_TRUE(s.ObjOwnerWSLogin());
  // The key is present but empty, which counts the same as missing and gives the default.
  EXPECT_EQ(s.SysQueryOwner(), QStringLiteral("SYSTEM"));
  EXPECT_EQ(s.ProjectListDataSource(), QStringLiteral("PLIST"));
  EXPECT_EQ(s.StatusFlag(), 6);
  // The section writes switches both as true or false and as 1 or 0, and the flags below cover all
  // four spellings.
  EXPECT_TRUE(s.AutoOpen());
  EXPECT_EQ(s.AutoOpenMethodID(), 12);
  EXPECT_TRUE(s.HideLocationTypes());
  EXPECT_FALSE(s.HideEmptyLocationTypes());
  EXPECT_TRUE(s.HideMesPointTypes());
  EXPECT_FALSE(s.HideEmptyMesPointTypes());
  EXPECT_TRUE(s.HideDBSysQueries());
  EXPECT_EQ(s.AllowedObjectTypes(), QStringLiteral("BH,WELL"));
  EXPECT_EQ(s.LoginProc(), QStringLiteral("LP"));
  EXPECT_EQ(s.LocLoadProc(), QStringLiteral("LL"));
  EXPECT_EQ(s.LocEditProc(), QStringLiteral("LE"));
  // Two apostrophes at each end keep one at each end.
  EXPECT_EQ(s.ParamDateFormat(), QStringLiteral("'YYYY-MM-DD'"));
  // No DDL_ key is in the section, so the DDL options must not be marked as set by the user.
  EXPECT_FALSE(s.DDL()->UserDefined());
  // The document settings come from the Documents section, though the call names only Database.
  EXPECT_TRUE(s.DocumentSettings()->FolderStructureReadOnly());
  const QString compat = s.CompatibilityString();
  EXPECT_FALSE(compat.contains(QStringLiteral("FireDACConnection")));
  // The ObjOwner line, which is kept, does not contain this text, so the check speaks only for the
  // Owner line.
  EXPECT_FALSE(compat.contains(QStringLiteral("Owner=GEO")));
  EXPECT_TRUE(compat.contains(QStringLiteral("ObjOwner=workstationlogin\r\n")));
  EXPECT_TRUE(compat.contains(QStringLiteral("Custom=1\r\n")));
  // The date format has its own field and also stays among the parameters, but exactly once.
  EXPECT_EQ(s.ConfigParams()->filter(QStringLiteral("ParamDateFormat=")).size(), 1);
}

TEST_F(DatabaseSettingsTest, MissingKeysTakeTheirDefaults) {
  // Each of these three values differs from its default, so the checks below can tell a value that
  // was reset from one that was never touched.
  Settings->SetHideEmptyLocationTypes(false);
  Settings->SetAutoOpen(true);
  Settings->SetSchema(QStringLiteral("OLD"));
  Read({QStringLiteral("[Database]"), QStringLiteral("Owner=SINGLE")});
  EXPECT_TRUE(Settings->StoredConnectionString().isEmpty());
  EXPECT_EQ(Settings->Schema(), QStringLiteral("SINGLE"));
  EXPECT_TRUE(Settings->HideEmptyLocationTypes());
  EXPECT_FALSE(Settings->AutoOpen());
  EXPECT_FALSE(Settings->ObjOwnerWSLogin());
  EXPECT_EQ(Settings->SysQueryOwner(), QStringLiteral("SYSTEM"));
  Read({QStringLiteral("[Database]"), QStringLiteral("SysQueryOwner=ADMIN")});
  EXPECT_EQ(Settings->SysQueryOwner(), QStringLiteral("ADMIN"));
  // The second file has no Owner, so SINGLE from the first reading is cleared and not carried
  // over.
  EXPECT_TRUE(Settings->Schema().isEmpty());
}

TEST_F(DatabaseSettingsTest, ConnectionOfTheSectionOnlyWhenNoneIsSet) {
  // ADO first, converted; the FireDAC key is then not used.
  Read({QStringLiteral("[Database]"),
        QStringLiteral("ADOConnection=Provider=OleSQLite.SQLiteSource.1;Data Source=a.db"),
        QStringLiteral("FireDACConnection=DriverID=PG")});
  // Also shows that the ADO string is stored in converted form, not as the file has it.
  EXPECT_EQ(Settings->StoredConnectionString(), QStringLiteral("DRIVERID=SQLite;Database=a.db"));
  // A connection string that is set already stays.
  Read({QStringLiteral("[Database]"), QStringLiteral("FireDACConnection=DriverID=FB")});
  // The string comes from the first Read, as both calls fill the same object. To take the
  // connection of another file, the old one must be emptied first.
  EXPECT_EQ(Settings->StoredConnectionString(), QStringLiteral("DRIVERID=SQLite;Database=a.db"));
}

TEST_F(DatabaseSettingsTest, DateFormatOnlyFromAFileThatSetsIt) {
  // The product's own literal form (set when the database was opened) is not replaced
  // by the Access form when the file says nothing about dates.
  Settings->SetParamDateFormat(QStringLiteral("'dd.mm.yyyy'"));
  // The date format is read even in a DDL-only reading, so the missing key must be recognised as
  // missing and not replaced by a default.
  Read({QStringLiteral("[Database]"), QStringLiteral("DDL_INTEGER=INT")}, true);
  EXPECT_EQ(Settings->ParamDateFormat(), QStringLiteral("'dd.mm.yyyy'"));
  Read({QStringLiteral("[Database]"), QStringLiteral("ParamDateFormat=NUMERIC")}, true);
  EXPECT_EQ(Settings->ParamDateFormat(), QStringLiteral("NUMERIC"));
  // This is the default form itself. It is taken because the key is present; comparing the value
  // with the default to decide would wrongly keep NUMERIC.
  Read({QStringLiteral("[Database]"), QStringLiteral("ParamDateFormat=#mm/dd/yyyy#")}, true);
  EXPECT_EQ(Settings->ParamDateFormat(), QStringLiteral("#mm/dd/yyyy#"));
}

TEST_F(DatabaseSettingsTest, DDLOnlyReadingLeavesEverythingElse) {
  Read({QStringLiteral("[Database]"), QStringLiteral("FireDACConnection=DriverID=PG"),
        QStringLiteral("VOMGroup=G"), QStringLiteral("AutoOpen=1"),
        QStringLiteral("DDL_VARCHAR=  NVARCHAR2  "), QStringLiteral("[Documents]"),
        QStringLiteral("FolderStructureReadOnly=1")},
       true);
  EXPECT_TRUE(Settings->StoredConnectionString().isEmpty());
  EXPECT_TRUE(Settings->VOMGroup().isEmpty());
  EXPECT_FALSE(Settings->AutoOpen());
  EXPECT_TRUE(Settings->CompatibilityString().isEmpty());
  // The blanks around the type name are removed, unlike those of a stored password.
  EXPECT_EQ(Settings->DDL()->UserDDLVARCHAR(), QStringLiteral("NVARCHAR2"));
  // One DDL_ key is enough to mark the options as set by the user; compare the full section above,
  // which has none.
  EXPECT_TRUE(Settings->DDL()->UserDefined());
  // The Documents section is read in this mode as well.
  EXPECT_TRUE(Settings->DocumentSettings()->FolderStructureReadOnly());
}

TEST_F(DatabaseSettingsTest, StoredFormRoundTripsAndKeepsTheLoginUnchanged) {
  TVClass_DatabaseSettings& s = *Settings;
  // The braces, the final semicolon and the blank after it would be lost if saving split the
  // string and joined it again.
  s.SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG;Server=h;PASSWORD=p{1}; "));
  s.SetUseStoredPassword(true);
  s.SetUserName(QStringLiteral("geo "));
  // Outer blanks, a non-ASCII letter, a backslash, a dollar sign and braces: characters that
  // trimming, a wrong encoding, escaping or macro expansion would change.
  s.SetPassword(QStringLiteral(" pä$s\\w{o}rd "));
  // The default is true, so only false can prove that the flag is really stored and loaded.
  s.SetHideEmptyMesPointTypes(false);
  s.SetVOMGroup(QStringLiteral("G"));
  s.SetSchema(QStringLiteral("S"));
  s.DDL()->SetUserDDLMEMO(QStringLiteral("CLOB"));
  s.DDL()->SetUserDefined(true);
  s.UserRestrictions()->SetRestrictionsEnabled(true);
  s.UserRestrictions()->UserGroupRefs()->AddString(QStringLiteral("{GUID-1}"));
  s.SetCompatibilityString(QStringLiteral("X=1"));

  const QString file = Dir.path() + QStringLiteral("/GEO.CON");
  s.SaveSettingsFile(file);
  // The file holds the login, so neither the group nor others may have read or write access.
  EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // A second save replaces the file and keeps it private.
  s.SaveSettingsFile(file);
  EXPECT_FALSE(QFileInfo(file).permissions() & QFileDevice::ReadOther);

  auto loaded = TVClass_DatabaseSettings::CreateRoot();
  // A display name is not taken from the file: it survives the load, and the comparison below
  // still finds both objects identical although their names differ.
  loaded->SetDisplayName(QStringLiteral("kept"));
  loaded->LoadVardokClassFromFile(file, true);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(&s));
  EXPECT_EQ(loaded->StoredConnectionString(), QStringLiteral("DriverID=PG;Server=h;PASSWORD=p{1}; "));
  EXPECT_EQ(loaded->UserName(), QStringLiteral("geo "));
  EXPECT_EQ(loaded->Password(), QStringLiteral(" pä$s\\w{o}rd "));
  EXPECT_FALSE(loaded->HideEmptyMesPointTypes());
  EXPECT_EQ(loaded->DDL()->DDLMEMO(), QStringLiteral("CLOB"));
  EXPECT_TRUE(loaded->UserRestrictions()->RestrictionsEnabled());
  EXPECT_EQ(loaded->UserRestrictions()->UserGroupRefs()->Strings(),
            QStringList{QStringLiteral("{GUID-1}")});
  EXPECT_EQ(loaded->DisplayName(), QStringLiteral("kept"));

  // The class JSON and class XML forms read what they write.
  // (The items of a string list are not read back from class JSON by the string list
  // itself, so the copy compared there holds none.)
  auto plain = TVClass_DatabaseSettings::CreateRoot();
  // The list is cleared in a copy, so that s keeps its group for the XML round trip further down.
  plain->AssignClass(&s);
  plain->UserRestrictions()->UserGroupRefs()->Clear();
  auto fromJSON = TVClass_DatabaseSettings::CreateRoot();
  fromJSON->LoadFromClassJSONString(plain->SaveToClassJSONString());
  EXPECT_TRUE(fromJSON->Compare_ClassIdenticalWith(plain.get()));
  EXPECT_EQ(fromJSON->Password(), QStringLiteral(" pä$s\\w{o}rd "));
  auto fromXML = TVClass_DatabaseSettings::CreateRoot();
  fromXML->LoadFromClassXMLString(s.SaveToClassXMLString());
  EXPECT_TRUE(fromXML->Compare_ClassIdenticalWith(&s));
  EXPECT_EQ(fromXML->Password(), QStringLiteral(" pä$s\\w{o}rd "));

  // The file starts with the format header.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The same text that GetStmIdf gives as STM_ID.
  EXPECT_TRUE(f.readAll().contains("Vardok Database Connection Config"));
}

TEST_F(DatabaseSettingsTest, JSONExportHoldsNoLogin) {
  Settings->SetDisplayName(QStringLiteral("Geo"));
  // Both passwords of this test end in the same word, so one search finds either of them, whether
  // it leaks from the connection string or from the stored login.
  Settings->SetConnectionString(FDC_DataBase,
                                QStringLiteral("DriverID=PG;USER_NAME=u;Password=topsecret"));
  Settings->SetUseStoredPassword(true);
  Settings->SetPassword(QStringLiteral("storedsecret"));
  Settings->SetVOMGroup(QStringLiteral("G"));
  const QString json = Settings->SaveToJSONExportString();
  EXPECT_FALSE(json.contains(QStringLiteral("secret"))) << json.toStdString();
  EXPECT_FALSE(json.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
  // The quotation marks on both sides prove that the exported string ends after the driver and
  // holds no emptied or masked login item.
  EXPECT_TRUE(json.contains(QStringLiteral("\"DriverID=PG\""))) << json.toStdString();
  EXPECT_FALSE(json.contains(QStringLiteral("USER_NAME"), Qt::CaseInsensitive)) << json.toStdString();
  const QStringList order = {QStringLiteral("DisplayName"),       QStringLiteral("ConnectionString"),
                             QStringLiteral("Schema"),            QStringLiteral("VOMGroup"),
                             QStringLiteral("AutoOpen"),          QStringLiteral("HideLocationTypes"),
                             QStringLiteral("HideEmptyLocationTypes"),
                             QStringLiteral("HideMesPointTypes"), QStringLiteral("HideEmptyMesPointTypes")};
  // Lies below every valid position. A missing name gives -1 from indexOf, which is not greater
  // than this, so even the first name cannot be absent unnoticed.
  qsizetype last = -1;
  for (const QString& name : order) {
    // Searched with its quotation marks, so that a name is found only as a whole and not as part
    // of a longer one.
    const qsizetype at = json.indexOf(u'"' + name + u'"');
    EXPECT_GT(at, last) << name.toStdString();
    last = at;
  }
}

TEST_F(DatabaseSettingsTest, RuntimeValuesAndGroups) {
  Settings->SetUserRegistry(true);
  Settings->SetDisplayName(QStringLiteral("Geo"));
  Settings->SetCompatibilityString(QStringLiteral("A=1"));
  auto copy = TVClass_DatabaseSettings::CreateRoot();
  // Assigning also copies the user registry flag, the display name and the parameter list,
  // although loading from a file leaves the display name alone.
  copy->AssignClass(Settings.get());
  EXPECT_TRUE(copy->UserRegistry());
  EXPECT_EQ(copy->DisplayName(), QStringLiteral("Geo"));
  EXPECT_EQ(*copy->ConfigParams(), QStringList{QStringLiteral("A=1")});

  // The old entry shows that the list is emptied even when there is no configuration to fill it
  // from.
  QStringList groups{QStringLiteral("stale")};
  Settings->GetDatabaseGroups(groups);
  EXPECT_TRUE(groups.isEmpty());
  CreateVardokConfig(Dir.path());
  VardokConfig->SystemDatabasesGroups = {QStringLiteral("G1"), QStringLiteral("G2")};
  Settings->GetDatabaseGroups(groups);
  EXPECT_EQ(groups, (QStringList{QStringLiteral("G1"), QStringLiteral("G2")}));
}

// Records the nodes it is asked to add as "parent/caption".

TEST_F(DatabaseSettingsTest, TreeShowsDDLRestrictionsAndDocumentsInThisOrder) {
  TNodeRecorder tree;
  // Needs no window: the recorder takes the place of the tree and keeps one string per node in the
  // order of the calls.
  Settings->TreeViewUI_AddRootClassTree(&tree);
  const QString root = Settings->GetUserClassName();
  ASSERT_FALSE(tree.Nodes.isEmpty());
  // A node without a parent is recorded with a dash in the parent's place.
  EXPECT_EQ(tree.Nodes.first(), QStringLiteral("-/") + root);
  QStringList children;
  // Keeps only the direct children of the root, whose parent part is the root's caption, and cuts
  // that part off. Deeper nodes do not disturb the comparison.
  for (const QString& node : tree.Nodes)
    if (node.startsWith(root + u'/')) children << node.mid(root.size() + 1);
  EXPECT_EQ(children, (QStringList{Settings->DDL()->GetUserClassName(),
                                   Settings->UserRestrictions()->GetUserClassName(),
                                   Settings->DocumentSettings()->GetUserClassName()}));
}

// A plain TEST without the fixture: no settings object, and the language is not set, so it checks
// the category of the error and not its wording.
TEST(DatabaseName, NamesThatCouldLeaveTheConfigurationFolderAreRefused) {
  // An empty name is accepted, and so are blanks and single dots.
  for (const QString& good : {QString(), QStringLiteral("GEO"), QStringLiteral("Geo DB 2.0"),
                              QStringLiteral("a.b")})
    EXPECT_NO_THROW(VDO_CheckDatabaseName(good)) << good.toStdString();
  // Refused are both kinds of slash, two dots in a row anywhere in the name, and a null character,
  // which could end the name early in a system call.
  for (const QString& bad :
       {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
        QStringLiteral("x..y"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")}) {
    try {
      VDO_CheckDatabaseName(bad);
      // ADD_FAILURE goes on to the next name, where FAIL would leave the test at the first one
      // accepted.
      ADD_FAILURE() << "accepted";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
      // The message must not repeat the null character of the refused name.
      EXPECT_FALSE(e.Message().contains(QChar(0)));
    }
  }
}

}  // namespace
