// SQL and DDL text of the database products, checked as text (also for the products
// that have no server on this platform).

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in QString's own
// namespace, the global one. Inside the anonymous namespace below it would not be found for
// QString, and failures would print single characters instead of readable text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Gives each test default date settings and builds closed gateways, so SQL text can be checked for
// products without any server or driver.
class SqlTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // Copies the global settings by value before replacing them. A kept pointer would show the new
    // values, and TearDown would then have nothing to restore.
    FSaved = *DateFormatSettings();
    SetDateFormatSettings(TDateFormatSettings());
  }
  void TearDown() override { SetDateFormatSettings(FSaved); }

  // A gateway (closed) whose connection string names the driver.
  static std::unique_ptr<TVDOBASDatabase> Gateway(const QString& driverID,
                                                  const QString& schema = QString()) {
    // The provider comes from the DriverID in the connection string, so the gateway never has to
    // be opened. An empty schema stands for tables without an owner.
    auto db = std::make_unique<TVDOBASDatabase>(FDC_DataBase, QStringLiteral("TEXT"));
    db->DatabaseSettings()->SetConnectionString(
        FDC_DataBase, QStringLiteral("DriverID=") + driverID + QStringLiteral(";Database=x"));
    db->DatabaseSettings()->SetSchema(schema);
    return db;
  }

 private:
  TDateFormatSettings FSaved;
};

TEST_F(SqlTextTest, TableNamesCarryPrefixAndOwner) {
  struct {
    const char* Schema;
    // The dot between owner and table is added only when the schema does not already end with one,
    // so "DATA" and "DATA." give the same name.
    const char* Expected;
  } cases[] = {{"", "VARDOK_LOC_LOCREG"},
               {"DATA", "DATA.VARDOK_LOC_LOCREG"},
               {"DATA.", "DATA.VARDOK_LOC_LOCREG"}};
  for (const auto& c : cases) {
    auto db = Gateway(QStringLiteral("PG"), QString::fromLatin1(c.Schema));
    EXPECT_EQ(db->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")),
              QString::fromLatin1(c.Expected))
        << c.Schema;
  }
  auto db = Gateway(QStringLiteral("PG"), QStringLiteral("DATA"));
  // DBOwner already carries the dot and can be put straight in front of a name. The next two calls
  // each do half of the full job: one adds only the VARDOK_ prefix, the other only the owner.
  EXPECT_EQ(db->DBOwner(), QStringLiteral("DATA."));
  EXPECT_EQ(db->VDO_GetPrefixTabName(QStringLiteral("X")), QStringLiteral("VARDOK_X"));
  EXPECT_EQ(db->VDO_GetSchemaTabName(QStringLiteral("VARDOK_X")), QStringLiteral("DATA.VARDOK_X"));
}

TEST_F(SqlTextTest, SimpleSelectAndOrClauses) {
  auto db = Gateway(QStringLiteral("SQLite"));
  // Receives a copy of the finished statement, equal to the returned one. A later call leaves this
  // argument out.
  QString param;
  EXPECT_EQ(db->VDO_CreateSimpleSelect(QStringLiteral("X"), false, QStringLiteral("A"),
                                       QStringLiteral("A=1"), QStringLiteral("A"), param),
            QStringLiteral("SELECT A FROM X  WHERE A=1  ORDER BY A"));
  EXPECT_EQ(param, QStringLiteral("SELECT A FROM X  WHERE A=1  ORDER BY A"));
  // Empty conditions and an empty order leave out their keywords as well as the two blanks that
  // would go before them.
  EXPECT_EQ(db->VDO_CreateSimpleSelect(QStringLiteral("X"), true, QStringLiteral("A"), QString(),
                                       QString()),
            QStringLiteral("SELECT DISTINCT A FROM X"));
  // Each clause gets its own brackets, so a clause that contains AND or OR itself keeps its
  // meaning once joined. No clauses give an empty text and not "()".
  EXPECT_EQ(TVDODatabase::VDO_SQL_CombineOrClausels({QStringLiteral("A=1"), QStringLiteral("B=2")}),
            QStringLiteral("(A=1) OR (B=2)"));
  EXPECT_EQ(TVDODatabase::VDO_SQL_CombineOrClausels({}), QString());
  // Both LIKE wildcards count, "%" for any run of characters and "_" for exactly one. A plain name
  // with an underscore, such as A_B, is therefore reported as containing a wildcard.
  EXPECT_TRUE(db->VDO_StringContainsWildCard(QStringLiteral("AB%")));
  EXPECT_TRUE(db->VDO_StringContainsWildCard(QStringLiteral("A_B")));
  EXPECT_FALSE(db->VDO_StringContainsWildCard(QStringLiteral("AB")));
  EXPECT_EQ(db->VDO_SingleJoker(3), QStringLiteral("___"));
}

TEST_F(SqlTextTest, DateLiteralsFollowTheDateFormat) {
  struct {
    const char* Format;
    const char* Date;
    const char* DateTime;
  } cases[] = {
      {"'YYYY-MM-DD'", "'2020-12-31'", "'2020-12-31 13:45:07'"},
      {"'dd.mm.yyyy'", "'31.12.2020'", "'31.12.2020 13:45:07'"},
      {"#mm/dd/yyyy#", "#12/31/2020#", "#12/31/2020 13:45:07#"},
      {"NUMERIC", "44196", "44196.5729976852"},
  };
  for (const auto& c : cases) {
    const QString format = QString::fromLatin1(c.Format);
    EXPECT_EQ(VDO_DateLiteral(QStringLiteral("31.12.2020"), ProviderType_PostGre, format),
              QString::fromLatin1(c.Date))
        << c.Format;
    // The text ends in milliseconds, ":000", which do not appear in any of the expected literals.
    EXPECT_EQ(VDO_DateTimeLiteral(QStringLiteral("31.12.2020 13:45:07:000"), ProviderType_PostGre,
                                  format),
              QString::fromLatin1(c.DateTime))
        << c.Format;
  }
  // Oracle writes TO_DATE; an empty text stays empty for every product.
  EXPECT_EQ(VDO_DateLiteral(QStringLiteral("31.12.2020"), ProviderType_Oracle, QString()),
            QStringLiteral("TO_DATE('31.12.2020','dd.mm.yyyy')"));
  EXPECT_EQ(VDO_DateTimeLiteral(QStringLiteral("31.12.2020 13:45:07:000"), ProviderType_Oracle,
                                QString()),
            QStringLiteral("TO_DATE('31.12.2020 13:45:07','dd.mm.yyyy hh24:mi:ss')"));
  // The empty check has to come before the choice of product, or Oracle would wrap nothing in
  // TO_DATE('', ...).
  for (TVDO_ProviderType p : {ProviderType_Oracle, ProviderType_SQLite, ProviderType_MSSQLServer}) {
    EXPECT_EQ(VDO_DateLiteral(QString(), p, QStringLiteral("'YYYY-MM-DD'")), QString());
    EXPECT_EQ(VDO_DateTimeLiteral(QString(), p, QStringLiteral("'YYYY-MM-DD'")), QString());
  }
  // Only the date read from the text reaches SQL: anything after it is dropped, and a
  // text that is no date gives nothing.
  EXPECT_EQ(VDO_DateLiteral(QStringLiteral("31.12.2020'); DROP TABLE X; --"), ProviderType_Oracle,
                            QString()),
            QStringLiteral("TO_DATE('31.12.2020','dd.mm.yyyy')"));
  EXPECT_EQ(VDO_DateLiteral(QStringLiteral("no date"), ProviderType_SQLite,
                            QStringLiteral("'YYYY-MM-DD'")),
            QString());
  // Text that looks like a date but names a day that does not exist raises an error, while "no
  // date" above just gives an empty literal. Callers have to expect both outcomes.
  EXPECT_THROW(VDO_DateTimeLiteral(QStringLiteral("31.02.2020 10:00:00"), ProviderType_SQLite,
                                   QStringLiteral("'YYYY-MM-DD'")),
               EVardokError);
}

TEST_F(SqlTextTest, TheGatewayWritesLiteralsByItsProviderAndDateFormat) {
  auto db = Gateway(QStringLiteral("SQLite"));
  // The gateway reads the format from its settings, so it is set before the first literal is asked
  // for.
  db->DatabaseSettings()->SetParamDateFormat(QStringLiteral("'YYYY-MM-DD'"));
  EXPECT_EQ(db->VDO_ReformatVardokDateString(QStringLiteral("31.12.2020")),
            QStringLiteral("'2020-12-31'"));
  EXPECT_EQ(db->VDO_FormatSQLParameter(QStringLiteral("31.12.2020"), vardft_Date),
            QStringLiteral("'2020-12-31'"));
  EXPECT_EQ(db->VDO_FormatSQLParameter(QStringLiteral("31.12.2020 08:00:00:000"), vardft_TimeStamp),
            QStringLiteral("'2020-12-31 08:00:00'"));
  auto mysql = Gateway(QStringLiteral("MySQL"));
  // MySQL takes the backslash as an escape character, so it is doubled along with the quote: a\'b
  // becomes 'a\\''b'. If only the quote were doubled, the backslash would escape the first of the
  // pair and the second would end the literal early.
  EXPECT_EQ(mysql->VDO_FormatSQLParameter(QStringLiteral("a\\'b"), vardft_Text),
            QStringLiteral("'a\\\\''b'"));
  // For SQLite the backslash is an ordinary character, so only the quote is doubled.
  EXPECT_EQ(db->VDO_FormatSQLParameter(QStringLiteral("a\\'b"), vardft_Text),
            QStringLiteral("'a\\''b'"));
}

TEST_F(SqlTextTest, ParameterValuesAreCheckedOrQuoted) {
  // One call gives two results: Plain is the returned text and Final the one written to the last
  // argument. They differ only for texts, where Final is quoted and Plain is not: O'Brien against
  // 'O''Brien'. Numbers are trimmed and get a decimal point for the comma, and a value of unknown
  // type is treated as text.
  struct {
    const char* Value;
    TVardokFieldType Type;
    const char* Plain;      // nullptr: the call raises
    const char* Final;
  } portal[] = {
      {"1,5", vardft_Double, "1.5", "1.5"},
      {" 42 ", vardft_Int, "42", "42"},
      {"-1e3", vardft_Double, "-1e3", "-1e3"},
      {"1x", vardft_Double, nullptr, nullptr},
      {"1; DROP TABLE X", vardft_Int, nullptr, nullptr},
      {"", vardft_Int, nullptr, nullptr},
      {"O'Brien", vardft_Text, "O'Brien", "'O''Brien'"},
      {"x' OR '1'='1", vardft_Unknown, "x' OR '1'='1", "'x'' OR ''1''=''1'"},
      {"31.12.2020", vardft_Date, "'2020-12-31'", "'2020-12-31'"},
      {"2020-12-31T13:45:07", vardft_TimeStamp, "'2020-12-31 13:45:07'", "'2020-12-31 13:45:07'"},
      {"nothing", vardft_Date, "", ""},
  };
  for (const auto& c : portal) {
    QString final;
    const QString value = QString::fromUtf8(c.Value);
    if (!c.Plain) {
      // A value that is not wholly a number raises an error and is not cut down to its leading
      // digits, so "1x" does not become 1. An empty number raises here too.
      EXPECT_THROW(VDO_PortalParameterLiteral(value, c.Type, ProviderType_SQLite,
                                              QStringLiteral("'YYYY-MM-DD'"), final),
                   EVardokError)
          << c.Value;
      continue;
    }
    // This return value is unquoted for texts, so the second check on final is what covers the
    // form that can stand in a statement.
    EXPECT_EQ(VDO_PortalParameterLiteral(value, c.Type, ProviderType_SQLite,
                                         QStringLiteral("'YYYY-MM-DD'"), final),
              QString::fromUtf8(c.Plain))
        << c.Value;
    EXPECT_EQ(final, QString::fromUtf8(c.Final)) << c.Value;
  }
  // Stored query values: numbers checked (an empty one stays empty), texts quoted.
  EXPECT_EQ(VDO_SQLParameterLiteral(QStringLiteral(" 1,5 "), vardft_Double, ProviderType_SQLite,
                                    QString()),
            QStringLiteral("1.5"));
  // Differs from the portal call above, where an empty integer raises an error. A caller has to
  // deal with the empty literal before putting it into a condition.
  EXPECT_EQ(VDO_SQLParameterLiteral(QString(), vardft_Int, ProviderType_SQLite, QString()),
            QString());
  EXPECT_THROW(VDO_SQLParameterLiteral(QStringLiteral("0 OR 1=1"), vardft_Int,
                                       ProviderType_SQLite, QString()),
               EVardokError);
  // Memo values follow the same quoting rule as short texts.
  EXPECT_EQ(VDO_SQLParameterLiteral(QStringLiteral("it's"), vardft_Memo, ProviderType_SQLite,
                                    QString()),
            QStringLiteral("'it''s'"));
}

TEST_F(SqlTextTest, PlainSQLNames) {
  // A name may have an owner part, may be quoted as a whole and may use letters beyond ASCII,
  // which is why the literals are read as UTF-8. Digits, "$" and "#" are accepted after the first
  // character.
  for (const char* ok : {"VARDOK_X", "DATA.VARDOK_X", "\"My Table\"", "a$b#1", "Ärger"})
    EXPECT_TRUE(VDO_IsPlainSQLName(QString::fromUtf8(ok))) << ok;
  // Rejected are empty parts on either side of the dot, a leading digit, blanks outside quotes,
  // and a quote inside a quoted name, since that would end the name early.
  for (const char* bad : {"", "X Y", "X;DROP", "X--", ".X", "X.", "\"a\"b\"", "1X", "X'"})
    EXPECT_FALSE(VDO_IsPlainSQLName(QString::fromUtf8(bad))) << bad;
}

// The DDL child of settings linked to a gateway of the driver.
struct TDDLOf {
  // The gateway is a member and is linked to its own settings, so the child answers with the
  // driver's texts and not with the defaults. DDL() returns a reference into this object, which
  // must outlive its use.
  explicit TDDLOf(const char* driverID) : Gateway(FDC_DataBase, QStringLiteral("DDL")) {
    Gateway.DatabaseSettings()->SetConnectionString(
        FDC_DataBase, QStringLiteral("DriverID=") + QString::fromLatin1(driverID));
  }
  const TVClass_DatabaseSettingsDDL& DDL() const { return *Gateway.DatabaseSettings()->DDL(); }
  TVDODatabase Gateway;
};

TEST_F(SqlTextTest, CreateStatements) {
  TDDLOf pg("PG");
  TVDO_DF_TabDef def;
  // Only the text field has a length, and only its type gets brackets: CHARACTER VARYING(50). The
  // other fields pass 0 and show the bare type name.
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NAME"), vardft_Text, 50, 1, ftString, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NUM"), vardft_Int, 0, 0, ftInteger, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("VAL"), vardft_Double, 0, 0, ftFloat, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("D"), vardft_Date, 0, 0, ftDate, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("T"), vardft_TimeStamp, 0, 0, ftDateTime, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("B"), vardft_Blob, 0, 0, ftBlob, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("M"), vardft_Memo, 0, 0, ftMemo, 0));
  // A type without a DDL text does not raise an error; it is written as UNKNOWN FIELDTYPE, so the
  // mistake shows up in the statement itself.
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("U"), vardft_Unknown, 0, 0, ftUnknown, 0));
  EXPECT_EQ(VDO_DDLCreateTable(QStringLiteral("DATA.VARDOK_T"), def, pg.DDL()),
            QStringLiteral("CREATE TABLE DATA.VARDOK_T (NAME CHARACTER VARYING(50), NUM INTEGER, "
                           "VAL DOUBLE PRECISION, D DATE, T TIMESTAMP, B BYTEA, M TEXT, "
                           "U UNKNOWN FIELDTYPE)"));
  // Index positions count from 0 but names from 1: position 0 gives _I1, and for the combination
  // index below position 1 gives _C2.
  EXPECT_EQ(VDO_DDLIndexName(QStringLiteral("VARDOK_T"), 0), QStringLiteral("VARDOK_T_I1"));
  EXPECT_EQ(VDO_DDLCreateIndex(QStringLiteral("VARDOK_T_I1"), QStringLiteral("DATA.VARDOK_T"),
                               QStringLiteral("NAME"), false),
            QStringLiteral("CREATE INDEX VARDOK_T_I1 ON DATA.VARDOK_T (NAME)"));
  EXPECT_EQ(VDO_DDLCreateIndex(QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("F"), true),
            QStringLiteral("CREATE UNIQUE INDEX I ON T (F)"));
  // Takes the table twice: the bare name to build the index name, the name with its owner for the
  // ON part. Mixing them up would put a dot into the index name.
  EXPECT_EQ(VDO_DDLCreateCombinationIndex(QStringLiteral("VARDOK_T"), QStringLiteral("DATA.VARDOK_T"),
                                          1, QStringLiteral("A,B")),
            QStringLiteral("CREATE INDEX VARDOK_T_C2 ON DATA.VARDOK_T (A,B)"));
  EXPECT_EQ(VDO_DDLDropTable(QStringLiteral("DATA.VARDOK_T")),
            QStringLiteral("DROP TABLE DATA.VARDOK_T"));
}

TEST_F(SqlTextTest, ColumnChangesPerProduct) {
  // Add and Modify are built from the product's own fragment. A plain keyword gets column and type
  // appended, so MODIFY COLUMN becomes MODIFY COLUMN F VARCHAR(50); a template such as ALTER
  // COLUMN %s TYPE %s has both filled in.
  struct {
    const char* Driver;
    const char* Add;
    const char* Modify;
  } cases[] = {
      {"PG", "ALTER TABLE T ADD COLUMN F CHARACTER VARYING(50)",
       "ALTER TABLE T ALTER COLUMN F TYPE CHARACTER VARYING(50)"},
      {"MySQL", "ALTER TABLE T ADD COLUMN F VARCHAR(50)",
       "ALTER TABLE T MODIFY COLUMN F VARCHAR(50)"},
      {"MSSQL", "ALTER TABLE T ADD F NVARCHAR(50)", "ALTER TABLE T ALTER COLUMN F NVARCHAR(50)"},
      {"Ora", "ALTER TABLE T ADD F NVARCHAR(50)", "ALTER TABLE T MODIFY F NVARCHAR(50)"},
      {"FB", "ALTER TABLE T ADD F VARCHAR(50)", "ALTER TABLE T ALTER COLUMN F TYPE VARCHAR(50)"},
  };
  for (const auto& c : cases) {
    TDDLOf d(c.Driver);
    TVDO_DF_FldEntry f(QStringLiteral("F"), vardft_Text, 50, 0, ftString, 0);
    // The type text is made once and used for both statements, so adding and widening a column
    // cannot disagree on its type or length.
    const QString type = VDO_DDLFieldTypeText(f, d.DDL());
    EXPECT_EQ(VDO_DDLAddColumn(QStringLiteral("T"), QStringLiteral("F"), type, d.DDL()),
              QString::fromLatin1(c.Add))
        << c.Driver;
    EXPECT_EQ(VDO_DDLModifyColumn(QStringLiteral("T"), QStringLiteral("F"), type, d.DDL()),
              QString::fromLatin1(c.Modify))
        << c.Driver;
  }
}

TEST_F(SqlTextTest, SeveralColumnsAndIndexesDropOneClauseOrStatementEach) {
  const QStringList cols{QStringLiteral("A"), QStringLiteral("B")};
  // Products differ in how many columns one statement can drop. PG, MySQL and Firebird repeat the
  // clause per column, SQL Server names the clause once with a list of columns, and SQLite needs
  // one statement for each, so the result is a list.
  struct {
    const char* Driver;
    TVDO_ProviderType Provider;
    QStringList Expected;
  } drops[] = {
      {"PG", ProviderType_PostGre, {QStringLiteral("ALTER TABLE T  DROP COLUMN A, DROP COLUMN B")}},
      {"MySQL", ProviderType_MySQL, {QStringLiteral("ALTER TABLE T  DROP COLUMN A, DROP COLUMN B")}},
      {"FB", ProviderType_Firebird, {QStringLiteral("ALTER TABLE T  DROP A, DROP B")}},
      {"SQLite", ProviderType_SQLite,
       {QStringLiteral("ALTER TABLE T DROP COLUMN A"), QStringLiteral("ALTER TABLE T DROP COLUMN B")}},
      {"MSSQL", ProviderType_MSSQLServer, {QStringLiteral("ALTER TABLE T DROP COLUMN A,B")}},
  };
  for (const auto& c : drops) {
    TDDLOf d(c.Driver);
    EXPECT_EQ(VDO_DDLDropColumns(c.Provider, QStringLiteral("T"), cols, d.DDL()), c.Expected)
        << c.Driver;
  }
  // A user template with "%s" is filled per column.
  TDDLOf user("MySQL");
  // TDDLOf hands out the child as const, while the setters need a mutable one. The object itself
  // is not const, so casting the const away is well defined.
  auto* ddl = const_cast<TVClass_DatabaseSettingsDDL*>(&user.DDL());
  ddl->SetUserDDLDROPCOLUMN(QStringLiteral("DROP %s"));
  // Without this switch the product's DROP COLUMN would be used and the template ignored. It also
  // empties the other texts that were not set, which does not matter here because only the drop
  // text is read.
  ddl->SetUserDefined(true);
  EXPECT_EQ(VDO_DDLDropColumns(ProviderType_MySQL, QStringLiteral("T"), cols, *ddl),
            QStringList{QStringLiteral("ALTER TABLE T  DROP A, DROP B")});

  const QStringList idx{QStringLiteral("I1"), QStringLiteral("I2")};
  // An index is addressed differently by each product: SQL Server puts the bare table name before
  // it, PG the owner, MySQL and Access name the table after ON, with and without owner. The rest
  // use the bare index name, one statement each.
  struct {
    TVDO_ProviderType Provider;
    QStringList Expected;
  } indexes[] = {
      {ProviderType_MSSQLServer, {QStringLiteral("DROP INDEX VARDOK_T.I1, VARDOK_T.I2")}},
      {ProviderType_PostGre, {QStringLiteral("DROP INDEX DATA.I1,DATA.I2")}},
      {ProviderType_MySQL,
       {QStringLiteral("DROP INDEX I1 ON DATA.VARDOK_T"), QStringLiteral("DROP INDEX I2 ON DATA.VARDOK_T")}},
      {ProviderType_MSAccess,
       {QStringLiteral("DROP INDEX I1 ON VARDOK_T"), QStringLiteral("DROP INDEX I2 ON VARDOK_T")}},
      {ProviderType_Oracle, {QStringLiteral("DROP INDEX I1"), QStringLiteral("DROP INDEX I2")}},
      {ProviderType_SQLite, {QStringLiteral("DROP INDEX I1"), QStringLiteral("DROP INDEX I2")}},
      {ProviderType_Firebird, {QStringLiteral("DROP INDEX I1"), QStringLiteral("DROP INDEX I2")}},
  };
  for (const auto& c : indexes)
    EXPECT_EQ(VDO_DDLDropIndexes(c.Provider, QStringLiteral("VARDOK_T"), QStringLiteral("DATA."), idx),
              c.Expected)
        << int(c.Provider);
  // No indexes means no statement at all, and not a DROP INDEX without a name.
  EXPECT_TRUE(VDO_DDLDropIndexes(ProviderType_PostGre, QStringLiteral("T"), QString(), {}).isEmpty());
  // Entries with a blank or a quote are put in quotes and inner quotes are doubled, so D"E becomes
  // "D""E"; a plain entry such as A stays as it is.
  EXPECT_EQ(VDO_CommaText({QStringLiteral("A"), QStringLiteral("B C"), QStringLiteral("D\"E")}),
            QStringLiteral("A,\"B C\",\"D\"\"E\""));
}

}  // namespace
