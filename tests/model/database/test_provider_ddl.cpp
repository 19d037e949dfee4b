/*
 * Checks which column type names and ALTER TABLE fragments the DDL child of the database settings
 * returns for each database product. The DriverID in the connection string picks the product, but
 * it counts only once the settings are linked to a gateway and are of the FireDAC kind; otherwise
 * the built-in defaults apply. User texts read from a configuration file take the place of both
 * while they are switched on. The last test runs the SQLite texts against an in-memory database,
 * so the wording is also proved by execution.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include "core/ini_files.h"
#include "core/messages.h"
#include "ddl_probe.h"
#include "model/database/database_settings.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// The DDL child only asks whether a gateway is linked; it never calls it.
TVDODatabase* LinkedGateway() {
  // The static gives a non-null address that stays valid for the whole run. It is an int and no
  // gateway, so the pointer may be compared with null but must not be dereferenced.
  static int anchor = 0;
  return reinterpret_cast<TVDODatabase*>(&anchor);
}

class ProviderDDLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // Settings of a FireDAC database with that driver id, linked to a gateway.
  static std::unique_ptr<TVClass_DatabaseSettings> Linked(const QString& driverID) {
    // Both steps are needed before a product's texts appear: a DriverID in the connection string
    // and a non-null gateway. The DDL child is reached through these settings, so a caller holds
    // the returned pointer as long as it uses the child.
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=") + driverID +
                                             QStringLiteral(";Database=x"));
    s->SetVDODatabasePointer(LinkedGateway());
    return s;
  }
};

// One expected text per DDL property. The tables below fill it by position, so a field that is
// moved or inserted here shifts the expected values of every case without a compile error.
struct TTexts {
  const char* SMALLINT;
  const char* INTEGER;
  const char* FLOAT;
  const char* VARCHAR;
  const char* BLOB;
  const char* DATE;
  const char* TIMESTAMP;
  const char* MEMO;
  const char* ADDCOLUMN;
  const char* ALTERCOLUMN;
  const char* DROPCOLUMN;
};

// Uses EXPECT and not ASSERT, so one run shows all texts that differ for a product; the last
// argument names the case in the failure output.
void ExpectTexts(const TVClass_DatabaseSettingsDDL& d, const TTexts& t, const char* what) {
  EXPECT_EQ(d.DDLSMALLINT(), QString::fromLatin1(t.SMALLINT)) << what;
  EXPECT_EQ(d.DDLINTEGER(), QString::fromLatin1(t.INTEGER)) << what;
  EXPECT_EQ(d.DDLFLOAT(), QString::fromLatin1(t.FLOAT)) << what;
  EXPECT_EQ(d.DDLVARCHAR(), QString::fromLatin1(t.VARCHAR)) << what;
  EXPECT_EQ(d.DDLBLOB(), QString::fromLatin1(t.BLOB)) << what;
  EXPECT_EQ(d.DDLDATE(), QString::fromLatin1(t.DATE)) << what;
  EXPECT_EQ(d.DDLTIMESTAMP(), QString::fromLatin1(t.TIMESTAMP)) << what;
  EXPECT_EQ(d.DDLMEMO(), QString::fromLatin1(t.MEMO)) << what;
  EXPECT_EQ(d.DDLADDCOLUMN(), QString::fromLatin1(t.ADDCOLUMN)) << what;
  EXPECT_EQ(d.DDLALTERCOLUMN(), QString::fromLatin1(t.ALTERCOLUMN)) << what;
  EXPECT_EQ(d.DDLDROPCOLUMN(), QString::fromLatin1(t.DROPCOLUMN)) << what;
}

// The timestamp default reads DATETIME, which matches the key DDL_DATETIME and not the property's
// name.
const TTexts kDefaults = {"SMALLINT", "INTEGER", "FLOAT",      "VARCHAR",     "BLOB",       "DATE",
                          "DATETIME", "MEMO",    "ADD COLUMN", "ALTER COLUMN", "DROP COLUMN"};

TEST_F(ProviderDDLTest, TypeNamesOfEveryProduct) {
  struct Case {
    const char* driverID;
    TTexts texts;
  };
  // A text with "%s" is a template that takes the column and then the type; a text without it is a
  // plain keyword. An empty text is a real expectation here, as for Oracle's DROPCOLUMN, and must
  // not be mistaken for the default.
  const Case cases[] = {
      {"PG",
       {"SMALLINT", "INTEGER", "DOUBLE PRECISION", "CHARACTER VARYING", "BYTEA", "DATE",
        "TIMESTAMP", "TEXT", "ADD COLUMN", "ALTER COLUMN %s TYPE %s", "DROP COLUMN"}},
      {"pg",  // the driver id is compared without regard to case
       {"SMALLINT", "INTEGER", "DOUBLE PRECISION", "CHARACTER VARYING", "BYTEA", "DATE",
        "TIMESTAMP", "TEXT", "ADD COLUMN", "ALTER COLUMN %s TYPE %s", "DROP COLUMN"}},
      {"MSAcc",
       {"SMALLINT", "INTEGER", "FLOAT", "TEXT", "IMAGE", "DATE", "DATETIME", "MEMO", "ADD COLUMN",
        "ALTER COLUMN", "DROP COLUMN"}},
      {"Ora",
       {"SMALLINT", "INTEGER", "FLOAT", "NVARCHAR", "BLOB", "DATE", "DATE", "CLOB", "ADD",
        "MODIFY", ""}},
      {"MSSQL",
       {"SMALLINT", "INTEGER", "FLOAT", "NVARCHAR", "VARBINARY(MAX)", "DATE", "DATETIME",
        "NVARCHAR(MAX)", "ADD", "ALTER COLUMN", "DROP COLUMN"}},
      {"MySQL",
       {"SMALLINT", "INTEGER", "DOUBLE", "VARCHAR", "LONGBLOB", "DATE", "DATETIME", "LONGTEXT",
        "ADD COLUMN", "MODIFY COLUMN", "DROP COLUMN"}},
      // Memos are TEXT (numeric affinity would turn digits into numbers); widening a
      // column needs no statement.
      {"SQLite",
       {"SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "DATETIME", "DATETIME", "TEXT",
        "ADD COLUMN", "", "DROP COLUMN"}},
      {"FB",
       {"SMALLINT", "INTEGER", "DOUBLE PRECISION", "VARCHAR", "BLOB SUB_TYPE BINARY", "DATE",
        "TIMESTAMP", "BLOB SUB_TYPE TEXT", "ADD", "ALTER COLUMN %s TYPE %s", "DROP"}},
      // Not a known driver id: the built-in defaults.
      {"MSAccess", kDefaults},
  };
  for (const Case& c : cases) {
    auto s = Linked(QString::fromLatin1(c.driverID));
    ExpectTexts(*s->DDL(), c.texts, c.driverID);
  }
}

TEST_F(ProviderDDLTest, DefaultsWithoutGatewayParentOrFireDACKind) {
  auto unlinked = TVClass_DatabaseSettings::CreateRoot();
  unlinked->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG"));
  ExpectTexts(*unlinked->DDL(), kDefaults, "no gateway");

  // A DDL child created as a root has no parent settings to ask for a product, so it has to cope
  // with that and hand back whatever default the caller passes.
  auto alone = TVClass_DatabaseSettingsDDL::CreateRoot();
  ExpectTexts(*alone, kDefaults, "no settings");
  EXPECT_EQ(alone->GetProviderSecificDDL(QStringLiteral("DDL_FLOAT"), QStringLiteral("F")),
            QStringLiteral("F"));

  // Another kind of database has no product: defaults, also for a matching key.
  auto ado = Linked(QStringLiteral("PG"));
  // The connection string still says DriverID=PG and the gateway is still linked, so the changed
  // kind alone is what brings the defaults back.
  ado->SetDatabaseType(ADO_DataBase);
  ExpectTexts(*ado->DDL(), kDefaults, "ADO kind");

  auto pg = Linked(QStringLiteral("PG"));
  // Keys are found without regard to case. PG has its own text for DDL_FLOAT, so the passed "F" is
  // ignored; it has none for DDL_SMALLINT, so the "S" of the next check comes back.
  EXPECT_EQ(pg->DDL()->GetProviderSecificDDL(QStringLiteral("ddl_float"), QStringLiteral("F")),
            QStringLiteral("DOUBLE PRECISION"));
  EXPECT_EQ(pg->DDL()->GetProviderSecificDDL(QStringLiteral("DDL_SMALLINT"), QStringLiteral("S")),
            QStringLiteral("S"));
}

TEST_F(ProviderDDLTest, DriverIDsOfTheProducts) {
  struct Case {
    const char* id;
    TVDO_ProviderType provider;
  };
  // Only case is forgiven: the id must otherwise match exactly. "MSAcc" is Access while "MSAccess"
  // is unknown, and the leading blank in " PG" is not trimmed away.
  const Case cases[] = {{"MSAcc", ProviderType_MSAccess}, {"msacc", ProviderType_MSAccess},
                        {"MSSQL", ProviderType_MSSQLServer}, {"ORA", ProviderType_Oracle},
                        {"PG", ProviderType_PostGre},     {"mysql", ProviderType_MySQL},
                        {"SQLite", ProviderType_SQLite},  {"fb", ProviderType_Firebird},
                        {"MSAccess", ProviderType_Unknown}, {"", ProviderType_Unknown},
                        {" PG", ProviderType_Unknown}};
  for (const Case& c : cases)
    EXPECT_EQ(VDO_ProviderTypeFromDriverID(QString::fromLatin1(c.id)), c.provider) << c.id;
}

TEST_F(ProviderDDLTest, UserTextsReplaceTheWholeSet) {
  QTemporaryDir dir;
  const QString name = dir.path() + QStringLiteral("/DB.CFG");
  {
    // The block ends this writer's life before a second TExtIniFile opens the same path for
    // reading.
    TExtIniFile ini(name);
    ini.WriteString(QStringLiteral("Database"), QStringLiteral("DDL_VARCHAR"),
                    QStringLiteral(" NVARCHAR2 "));
  }
  auto s = Linked(QStringLiteral("PG"));
  EXPECT_FALSE(s->DDL()->HasUserDDLSetting());
  TExtIniFile ini(name);
  s->ReadFromConfigFile(ini, QStringLiteral("Database"), false);
  TVClass_DatabaseSettingsDDL& d = *s->DDL();
  EXPECT_TRUE(d.HasUserDDLSetting());
  EXPECT_TRUE(d.UserDefined());
  // One user key is enough to replace the whole set: the other ten texts become empty and fall
  // back neither to PG nor to the defaults. The blanks written around NVARCHAR2 are gone.
  ExpectTexts(d, {"", "", "", "NVARCHAR2", "", "", "", "", "", "", ""}, "user texts");

  // Every key maps to its property.
  const char* keys[] = {"DDL_SMALLINT", "DDL_INTEGER",   "DDL_FLOAT",     "DDL_VARCHAR",
                        "DDL_BLOB",     "DDL_DATE",      "DDL_DATETIME",  "DDL_MEMO",
                        "DDL_ADDCOLUMN", "DDL_ALTERCOLUMN", "DDL_DROPCOLUMN"};
  for (qint32 i = 0; i < 11; ++i) {
    // Property numbers start at 1 because 0 means "no such key", while the key list is indexed
    // from 0. DDL_VARCHAR, for example, is keys[3] and property 4.
    EXPECT_EQ(TVClass_DatabaseSettingsDDL::UserDDLPropertyOfKey(QString::fromLatin1(keys[i])), i + 1);
    EXPECT_STREQ(TVClass_DatabaseSettingsDDL::UserDDLKeys()[size_t(i)], keys[i]);
  }
  EXPECT_EQ(TVClass_DatabaseSettingsDDL::UserDDLPropertyOfKey(QStringLiteral("DDL_TEXT")), 0);

  // Switched off again, the product's texts count.
  d.SetUserDefined(false);
  EXPECT_EQ(d.DDLFLOAT(), QStringLiteral("DOUBLE PRECISION"));
}

// The SQLite texts work on a real SQLite database, including the widening that is no
// statement and a memo of digits that must stay text.
TEST_F(ProviderDDLTest, SQLiteTextsWorkOnARealDatabase) {
  auto s = Linked(QStringLiteral("SQLite"));
  {
    // The handle lives in its own block because Qt wants every QSqlDatabase copy of a connection
    // gone before removeDatabase is called. The in-memory database vanishes with its connection,
    // so nothing is left on disk.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ddl"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    ddl_probe::Run(db, *s->DDL(), false);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ddl"));
}

}  // namespace
