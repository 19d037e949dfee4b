// The gateway on a real database: the same suite runs on SQLite (a file in a
// temporary folder) and on the PostgreSQL, MariaDB and Firebird test servers. It is
// compiled once; each run takes its kind from VARDOK_TEST_SERVER ("sqlite", "pg",
// "mariadb" or "firebird").

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "support/message_suite.h"
#include "model/database/command_model.h"
#include "model/database/sql_log.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/memory_table.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace beside QString. Moved into the unnamed namespace below it would not be found, and a
// failed comparison would no longer show the text in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Read once while the program starts. The product-dependent branches and expectations below
// compare against this one value, so a single run never mixes products.
const QString kServer = VardokTestServer();

// Records the rows of every batch the gateway runs.
class TRecordingGateway : public TVDOBASDatabase {
 public:
  using TVDOBASDatabase::TVDOBASDatabase;
  // RowCount of each batch in the order of execution. Tests clear the list just before the set
  // they examine, so that earlier statements do not count.
  QList<qint32> Batches;
  // Per batch: whether it went as COPY data.
  QList<bool> Copied;

 protected:
  // Both lists are filled before the base class runs the batch, so a batch that fails is recorded
  // too. The test of refused rows relies on this: its 7000 rows give two entries although the
  // second batch throws.
  void VDO_ExecuteBatch(TVDOBatch& ABatch) override {
    Batches.append(ABatch.RowCount);
    Copied.append(!ABatch.CopyStatement.isEmpty());
    TVDOBASDatabase::VDO_ExecuteBatch(ABatch);
  }
};

// The length matters for text fields and is 0 for the others. It is a quint8, so no text field
// built here can be longer than 255.
std::unique_ptr<TVDO_DF_FldEntry> Entry(const char* name, TVardokFieldType kind, quint8 len,
                                        TFieldType type) {
  return std::make_unique<TVDO_DF_FldEntry>(QString::fromLatin1(name), kind, len, 0, type, 0);
}

// Looks for the text inside each single line and respects case. A text that spans two entries of
// the list is not found.
bool LinesContain(const QStringList& lines, const QString& text) {
  for (const QString& l : lines)
    if (l.contains(text)) return true;
  return false;
}

// Each test gets its own gateway on an open connection. On SQLite the database file is new for
// each test, but the servers keep their tables between tests and runs, which is why CreateTable
// drops before it creates. The row counts in the tests are absolute and depend on that.
class GatewayOnServer : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    // A failed ASSERT here leaves SetUp at once and GoogleTest skips the test body, but TearDown
    // still runs. Db may then be null, which its reset tolerates.
    ASSERT_TRUE(FDir.isValid());
    ConnectionString = ServerConnectionString();
    ASSERT_FALSE(ConnectionString.isEmpty()) << "server fixture not running";
    Db = std::make_unique<TRecordingGateway>(FDC_DataBase, QStringLiteral("GW"));
    Db->VDO_OpenConnection(ConnectionString, QString(), true);
    ASSERT_TRUE(Db->IsOpen());
  }

  void TearDown() override {
    // The log target is set through a free function and points into this fixture, so it has to be
    // detached before Log is destroyed, also when a test ended early. The same holds for the login
    // callback, which captures local variables of its test.
    VDO_AttachLogTarget(nullptr);
    VardokUIBridge().UIOnDatabaseLogin = nullptr;
    // The connection is closed here, before the fixture's members are destroyed. FDir removes its
    // folder in its destructor, and on Windows a database file that is still open could not be
    // deleted.
    Db.reset();
    MessageSuite::TearDown();
  }

  QString ServerConnectionString() {
    // SQLite needs no server settings, so Env stays unloaded there. For the other kinds a failed
    // load gives an empty string, which SetUp reports as a fixture that is not running.
    if (kServer != QLatin1String("sqlite") && !Env.Load(kServer)) return QString();
    return VardokTestConnectionString(kServer, FDir.filePath(QStringLiteral("gateway.db")));
  }

  // Runs one statement as a command without rows.
  void Exec(const QString& sql) { Db->ExecuteSQL(sql); }

  // One row with only the first field set, in a set of its own.
  void InsertId(const QString& table, const TVDO_DF_TabDef& def, int id) {
    // The fields other than the first get no value and arrive as NULL. Inside an open transaction
    // the set joins it, so the transaction tests can undo these rows with a rollback.
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = Insert(table, def);
    cmd->AppendRecord()->SetIntValue(0, id);
    set.CommandSet.Add(std::move(cmd));
    Db->VDO_ExecuteCommandSet(set);
  }

  // The probe comes first because dropping a table that is missing would be an error and fail the
  // test.
  void DropIfExists(const QString& table) {
    if (Db->VDO_TableExists(table)) Exec(VDO_DDLDropTable(Db->VDO_GetSchemaTabName(table)));
  }

  // A fresh table of the fields with the product's column types.
  void CreateTable(const QString& table, const TVDO_DF_TabDef& def) {
    DropIfExists(table);
    Exec(VDO_DDLCreateTable(Db->VDO_GetSchemaTabName(table), def, *Db->DatabaseSettings()->DDL()));
  }

  // The condition is put into the statement as it stands, so callers must pass finished SQL with
  // literals already formatted. The count runs on the gateway's own connection and therefore sees
  // rows of a transaction that is still open.
  qint64 Count(const QString& table, const QString& where = QString()) {
    const QVariant v = Db->VDO_FDC_ExecuteScalar(
        QStringLiteral("SELECT COUNT(*) FROM ") + table +
        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    return v.toLongLong();
  }

  // An insert command of all fields of the definition.
  static std::unique_ptr<TVDO_DF_ExecuteCommand> Insert(const QString& table,
                                                         const TVDO_DF_TabDef& def) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    QStringList names, params;
    // Parameters are numbered by field index, so value i of a record belongs to :Pi. For the
    // fields ID, NAME and VAL the statement ends in (ID,NAME,VAL) VALUES (:P0,:P1,:P2). Tests that
    // count on a plain insert, or rewrite :P2, depend on this exact form.
    for (qint32 i = 0; i < def.Count(); ++i) {
      names.append(def.At(i)->FldName);
      params.append(QStringLiteral(":P") + QString::number(i));
    }
    cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                  QStringLiteral(") VALUES (") + params.join(u',') + u')';
    cmd->TabDef.AppendFrom(def);
    return cmd;
  }

  // Declared first and so destroyed last among these members. The folder outlives the connection
  // string and the gateway that use the file in it.
  QTemporaryDir FDir;
  TDbServerEnv Env;
  QString ConnectionString;
  std::unique_ptr<TRecordingGateway> Db;
  // Collects lines only while a test has attached it. Its counter and lines belong to one test, as
  // the fixture is built anew for each.
  TVDODatabaseLogTarget Log;

 private:
};

// The tests address these fields by position: 0 is ID, 1 is NAME, 2 is VAL. The fields are
// appended, so a caller can add a further one behind them, which then has index 3. Changing the
// order breaks the record setters throughout the tests.
void NumberTextRealDef(TVDO_DF_TabDef& def) {
  def.Add(Entry("ID", vardft_Int, 0, ftInteger));
  def.Add(Entry("NAME", vardft_Text, 20, ftString));
  def.Add(Entry("VAL", vardft_Double, 0, ftFloat));
}

// The row count is chosen to give two full batches and a part of one: 12000 = 5000 + 5000 + 2000.
// The test also checks that the command's records are used up and that the log shows only the
// start of a large set.
TEST_F(GatewayOnServer, ALargeSetRunsInBatchesAndIsConsumed) {
  const QString table = QStringLiteral("VARDOK_GWBATCH");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  for (qint32 i = 1; i <= 12000; ++i) {
    TVDO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("row %1").arg(i));
    r->SetStringValue(2, QStringLiteral("%1.5").arg(i));
  }
  // The set takes over the command below, so a plain pointer is kept to look at its records
  // afterwards. It is valid as long as the set lives.
  TVDO_DF_ExecuteCommand* command = cmd.get();
  set.CommandSet.Add(std::move(cmd));
  Db->Batches.clear();
  VDO_AttachLogTarget(&Log);
  Db->VDO_ExecuteCommandSet(set);
  VDO_AttachLogTarget(nullptr);

  EXPECT_EQ(Db->Batches, (QList<qint32>{5000, 5000, 2000}));
  EXPECT_EQ(command->DataRecords.Count(), 0);
  EXPECT_EQ(Count(table), 12000);
  // The sum catches what the count alone would miss, such as one row sent twice and another lost.
  // For the ids 1 to 12000 it is 12000 * 12001 / 2 = 72006000.
  EXPECT_EQ(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT SUM(ID) FROM ") + table).toLongLong(),
            12000LL * 12001 / 2);
  EXPECT_EQ(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM ") + table +
                                      QStringLiteral(" WHERE ID = 11999"))
                .toString(),
            QStringLiteral("row 11999"));
  const QString logText = Log.Lines.join(u'\n');
  EXPECT_TRUE(logText.contains(QStringLiteral("Records: 12000")));
  // The log writes out the first 20 records, numbered with two digits from REC01 to REC20. The
  // remaining 12000 - 20 = 11980 rows appear only as the number in message 2061.
  for (int n = 1; n <= 20; ++n)
    EXPECT_TRUE(logText.contains(QStringLiteral("REC%1:-----").arg(n, 2, 10, QLatin1Char('0'))))
        << n;
  EXPECT_FALSE(logText.contains(QStringLiteral("REC21")));
  EXPECT_TRUE(logText.contains(GetMsgTextFmt(2061, {11980})));
  // A record is one text whose fields are separated by carriage return and line feed, while the
  // entries of the log were joined with a plain line feed above.
  EXPECT_TRUE(logText.contains(QStringLiteral("ID: 1\r\nNAME: row 1\r\nVAL: 1.5")));
}

// The row source is a callback that fills one record per call and returns false when it has no
// more. The test proves that the gateway does not collect all rows first, which would cost memory
// for a large source.
TEST_F(GatewayOnServer, RowsOfASourceGoToTheDatabaseBatchByBatchAsTheyAreMade) {
  const QString table = QStringLiteral("VARDOK_GWSOURCE");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  // The command's own rows come first, then the source's.
  for (qint32 i = 1; i <= 10; ++i) cmd->AppendRecord()->SetIntValue(0, i);
  // Starts at 10 because the command's own records already carry the ids 1 to 10. The first row of
  // the source then gets id 11.
  qint32 made = 10;
  qint32 aheadOfTheDatabase = 0;
  cmd->RowSource = [&](TVDO_DF_DataRecord& row) {
    if (made == 12010) return false;
    // Rows made but not yet run: never more than one batch.
    aheadOfTheDatabase = qMax(aheadOfTheDatabase, made - qint32(Db->Batches.size()) * 5000);
    ++made;
    row.SetIntValue(0, made);
    row.SetStringValue(1, QStringLiteral("row %1").arg(made));
    row.SetStringValue(2, QStringLiteral("%1.5").arg(made));
    return true;
  };
  // The callback refers to local variables of this test, so the set has to run while they still
  // exist.
  set.CommandSet.Add(std::move(cmd));
  Db->Batches.clear();
  Db->VDO_ExecuteCommandSet(set);

  // The first batch mixes both origins: 10 records of the command and 4990 from the source. Were
  // they run separately, a batch of 10 would stand at the front.
  EXPECT_EQ(Db->Batches, (QList<qint32>{5000, 5000, 2010}));
  EXPECT_LE(aheadOfTheDatabase, 5000);
  EXPECT_EQ(Count(table), 12010);
  EXPECT_EQ(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT SUM(ID) FROM ") + table).toLongLong(),
            12010LL * 12011 / 2);
  EXPECT_EQ(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT NAME FROM ") + table +
                                      QStringLiteral(" WHERE ID = 12010"))
                .toString(),
            QStringLiteral("row 12010"));
}

// A set of three commands is all or nothing. The second command fails while its values are
// converted, so this covers an error that arises before the database sees the row; the next test
// covers a refusal by the database itself.
TEST_F(GatewayOnServer, AFailingRowLeavesTheTablesAsTheyWere) {
  const QString table = QStringLiteral("VARDOK_GWATOM");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  // This row is written before the set and is not part of it. It is the one row that has to remain
  // after the rollback.
  Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID, NAME, VAL) VALUES (1, 'kept', 1)"));

  TVDO_DF_ExecuteCommandSet set;
  auto first = Insert(table, def);
  for (int i = 10; i < 13; ++i) first->AppendRecord()->SetIntValue(0, i);
  auto second = Insert(table, def);
  second->AppendRecord()->SetIntValue(0, 20);
  TVDO_DF_DataRecord* bad = second->AppendRecord();
  bad->SetIntValue(0, 21);
  bad->SetStringValue(1, QStringLiteral("bad"));
  // Record texts carry a decimal point, so the comma makes the conversion to a real number fail.
  bad->SetStringValue(2, QStringLiteral("1,5"));
  // The rows 20 and 21 have left the command when the error arises, the failing one included. This
  // row has not been reached and is the one record still there at the end.
  second->AppendRecord()->SetIntValue(0, 22);
  TVDO_DF_ExecuteCommand* failing = second.get();
  set.CommandSet.Add(std::move(first));
  set.CommandSet.Add(std::move(second));
  auto third = Insert(table, def);
  third->AppendRecord()->SetIntValue(0, 30);
  set.CommandSet.Add(std::move(third));

  // FAIL records the failure and returns from the test, so it does not end up in the handler
  // below. Only an error of the gateway gets there.
  try {
    Db->VDO_ExecuteCommandSet(set);
    FAIL() << "the set ran";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    // The last entry of the error names the place: the label of message 1405, the statement, and
    // then the values of the failing row after PARAMETER. The cause stands in the entries before
    // it.
    const QString failed = e.Errors().last();
    EXPECT_TRUE(failed.startsWith(GetMsgLabel(1405) + QStringLiteral("\r\n") +
                                  set.CommandSet.At(1)->SQLCmd + QStringLiteral("\r\nPARAMETER\r\n")))
        << failed.toStdString();
    EXPECT_TRUE(failed.endsWith(QStringLiteral("ID: 21\r\nNAME: bad\r\nVAL: 1,5")))
        << failed.toStdString();
    EXPECT_TRUE(LinesContain(e.Errors(), QStringLiteral("'1,5' is not a valid floating point value")));
  }
  // Nothing of the set stays: the first command is rolled back, the third never ran.
  EXPECT_EQ(Count(table), 1);
  // The rows not bound yet stay with the failing command.
  EXPECT_EQ(failing->DataRecords.Count(), 1);
  // The set opened its own transaction, as none was open before. After the failure it must be
  // closed again, or the next set would run inside a dead one.
  EXPECT_FALSE(Db->InTransaction());
}

// The unique index refuses the row with the position 6500, which repeats the id 6499. It is row
// 1500 of the second batch, so the first 5000 rows have already been sent without error and must
// be undone as well.
TEST_F(GatewayOnServer, ARowTheDatabaseRefusesFailsTheWholeSet) {
  const QString table = QStringLiteral("VARDOK_GWUNIQUE");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  Exec(VDO_DDLCreateIndex(QStringLiteral("VARDOK_GWUNIQUE_I1"), table, QStringLiteral("ID"), true));
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  // The repeated id stands in the middle of the second batch.
  for (int i = 1; i <= 7000; ++i) cmd->AppendRecord()->SetIntValue(0, i == 6500 ? 6499 : i);
  set.CommandSet.Add(std::move(cmd));
  try {
    Db->VDO_ExecuteCommandSet(set);
    FAIL() << "the set ran";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    // The wording of a refusal differs between the products, so the test checks only the number of
    // entries and the start of the last one.
    EXPECT_GE(e.Errors().size(), 3) << GetErrorText(e, false).toStdString();
    EXPECT_TRUE(e.Errors().last().startsWith(GetMsgLabel(1405)));
  }
  EXPECT_EQ(Count(table), 0);
  // The gateway goes on working after the failure.
  TVDO_DF_ExecuteCommandSet good;
  auto one = Insert(table, def);
  one->AppendRecord()->SetIntValue(0, 1);
  good.CommandSet.Add(std::move(one));
  Db->VDO_ExecuteCommandSet(good);
  EXPECT_EQ(Count(table), 1);
}

// Covers the way from a record's texts to typed column values: cutting text to its length, dates,
// NULL for missing values, and the failures of values that do not convert. It also checks that the
// gateway's SQL literals match what was bound.
TEST_F(GatewayOnServer, ValuesAreBoundByTheirFieldType) {
  const QString table = QStringLiteral("VARDOK_GWBIND");
  TVDO_DF_TabDef def;
  def.Add(Entry("ID", vardft_Int, 0, ftInteger));
  def.Add(Entry("SHORTTX", vardft_Text, 10, ftString));  // the column holds 10
  def.Add(Entry("TX", vardft_Text, 50, ftWideString));
  def.Add(Entry("M", vardft_Memo, 0, ftMemo));
  def.Add(Entry("VAL", vardft_Double, 0, ftFloat));
  def.Add(Entry("D", vardft_Date, 0, ftDate));
  def.Add(Entry("TS", vardft_TimeStamp, 0, ftDateTime));
  CreateTable(table, def);
  // The statement's field list says 5 characters for the short text.
  TVDO_DF_TabDef bindDef;
  bindDef.AppendFrom(def);
  // The shorter length shows which one counts. ABCDEFG has 7 characters and would fit the column
  // of 10, but it is cut to the 5 of the command's field list and arrives as ABCDE.
  bindDef.At(1)->FldLen = 5;

  // The quote, the backslash and the umlaut are characters that a literal has to escape or encode.
  // The text is bound here and used again below as a literal, and both have to mean the same
  // value.
  const QString quoted = QStringLiteral("O'Re\\il \"x\" ä");
  const QString memo = QString(3000, u'm') + QStringLiteral("ende");
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, bindDef);
  TVDO_DF_DataRecord* full = cmd->AppendRecord();
  full->SetIntValue(0, 1);
  full->SetStringValue(1, QStringLiteral("ABCDEFG"));
  full->SetStringValue(2, quoted);
  full->SetStringValue(3, memo);
  full->SetStringValue(4, QStringLiteral("2.5"));
  full->SetStringValue(5, QStringLiteral("31.12.2020"));
  full->SetStringValue(6, QStringLiteral("31.12.2020 13:45:07:000"));
  TVDO_DF_DataRecord* empty = cmd->AppendRecord();
  empty->SetIntValue(0, 2);
  empty->SetStringValue(5, QStringLiteral("30.12.1899"));  // the date 0
  set.CommandSet.Add(std::move(cmd));
  Db->VDO_ExecuteCommandSet(set);

  // The column and table names are filled in with one call and the id with a second. The result is
  // the first column of the row, or a null QVariant when the column is NULL.
  auto scalar = [&](const char* column, int id) {
    return Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                                         .arg(QString::fromLatin1(column), table)
                                         .arg(id));
  };
  EXPECT_EQ(scalar("SHORTTX", 1).toString(), QStringLiteral("ABCDE"));
  EXPECT_EQ(scalar("TX", 1).toString(), quoted);
  EXPECT_EQ(scalar("M", 1).toString(), memo);
  EXPECT_DOUBLE_EQ(scalar("VAL", 1).toDouble(), 2.5);
  // Row 2 was given no value for these fields except D, which got 30.12.1899. That it reads as
  // NULL too shows that the gateway treats the date 0 as no date.
  for (const char* column : {"SHORTTX", "TX", "M", "VAL", "D", "TS"})
    EXPECT_TRUE(scalar(column, 2).isNull()) << column;

  // The literals of the product find what was bound.
  EXPECT_EQ(Count(table, QStringLiteral("TX = ") +
                             Db->VDO_FormatSQLParameter(quoted, vardft_Text)),
            1);
  EXPECT_EQ(Count(table, QStringLiteral("D = ") +
                             Db->VDO_ReformatVardokDateString(QStringLiteral("31.12.2020"))),
            1);
  EXPECT_EQ(Count(table, QStringLiteral("TS = ") + Db->VDO_ReformatVardokDateTimeString(
                                                       QStringLiteral("31.12.2020 13:45:07:000"))),
            1);
  // Unlike the texts of a record, this formatter accepts a decimal comma. The result comes back
  // through the last argument, and 2,5 has to find the row that was bound as 2.5.
  QString final;
  Db->VDO_FormatPortalParameter(QStringLiteral("2,5"), vardft_Double, final);
  EXPECT_EQ(Count(table, QStringLiteral("VAL = ") + final), 1);

  // Values that do not convert fail the set; a type that cannot be bound is IVDO16.
  struct {
    // Index of the field in the definition above. For field 0 the value replaces the id 3 set just
    // before it.
    qint32 Field;
    TFieldType Type;
    const char* Value;
    // A text expected somewhere in the error, or null where the wording is not checked, as for the
    // day 31.02.2020 that no calendar has.
    const char* Detail;
  } failures[] = {
      {0, ftInteger, "4x", "'4x' is not a valid integer value"},
      {5, ftDate, "31.02.2020", nullptr},
      {4, ftFloat, "1,5", "'1,5' is not a valid floating point value"},
      {1, ftUnknown, "x", "IVDO16"},
  };
  for (const auto& f : failures) {
    TVDO_DF_ExecuteCommandSet failing;
    auto c = Insert(table, bindDef);
    // The first three cases set the type the field has anyway and fail by their value. Only the
    // last one changes the type, to one that cannot be bound.
    c->TabDef.At(f.Field)->FldBDETyp = f.Type;
    TVDO_DF_DataRecord* r = c->AppendRecord();
    r->SetIntValue(0, 3);
    r->SetStringValue(f.Field, QString::fromLatin1(f.Value));
    failing.CommandSet.Add(std::move(c));
    try {
      Db->VDO_ExecuteCommandSet(failing);
      ADD_FAILURE() << f.Value << " was bound";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error) << f.Value;
      if (f.Detail) {
        EXPECT_TRUE(LinesContain(e.Errors(), QString::fromLatin1(f.Detail))) << f.Value;
      }
      EXPECT_TRUE(e.Errors().last().contains(QStringLiteral("PARAMETER"))) << f.Value;
    }
  }
  // A field that cannot be bound is fine while the row has no value for it.
  TVDO_DF_ExecuteCommandSet unknownEmpty;
  auto c = Insert(table, bindDef);
  c->TabDef.At(1)->FldBDETyp = ftUnknown;
  c->AppendRecord()->SetIntValue(0, 4);
  unknownEmpty.CommandSet.Add(std::move(c));
  Db->VDO_ExecuteCommandSet(unknownEmpty);
  // The rows with the ids 1, 2 and 4 are there. Id 3 was used by the failing sets and must not
  // appear.
  EXPECT_EQ(Count(table), 3);
}

// Texts with the characters COPY's text form escapes, values that look like its NULL and
// end marks, NULLs, dates and reals all arrive as they were given, whichever road a
// product's rows take (on PostgreSQL a plain insert goes as COPY data).
TEST_F(GatewayOnServer, EveryValueArrivesAsItWasGiven) {
  const QString table = QStringLiteral("VARDOK_GWVALUES");
  TVDO_DF_TabDef def;
  def.Add(Entry("ID", vardft_Int, 0, ftInteger));
  def.Add(Entry("TX", vardft_Text, 100, ftString));
  def.Add(Entry("VAL", vardft_Double, 0, ftFloat));
  def.Add(Entry("D", vardft_Date, 0, ftDate));
  def.Add(Entry("N", vardft_Int, 0, ftInteger));
  CreateTable(table, def);
  // The position in this list is the row's id, except for row 0. The closing null text has to
  // arrive as NULL and not as an empty text.
  QStringList texts = {
      QStringLiteral("tab\there"),
      QStringLiteral("back\\slash\\"),
      QStringLiteral("\\N"),
      QStringLiteral("\\."),
      QStringLiteral("line 1\nline 2\r\nline 3\r"),
      QStringLiteral("Grüße ∑ ä"),
      QStringLiteral("\t\\\n"),
      QString(),  // NULL
  };
  // Characters beyond the basic plane where every product's test database holds them.
  if (kServer == QLatin1String("pg") || kServer == QLatin1String("sqlite"))
    texts.insert(5, QStringLiteral("\U0001D11E clef"));
  // Numbers in every form the record texts allow.
  const QStringList reals = {QStringLiteral("0.1"),   QStringLiteral("-1e300"),
                             QStringLiteral("3500000.123456789"), QStringLiteral("-0.5"),
                             QStringLiteral(".5"),    QStringLiteral("5."),
                             QStringLiteral(" 2.5"),  QStringLiteral("+1E+2")};
  // The forms include a sign, a leading space and two ways to write hexadecimal: $1F is 31 and
  // 0x10 is 16. Leading zeros do not mean octal, so -0012 is -12. The list below holds the
  // expected numbers in the same order.
  const QStringList integers = {QStringLiteral("+7"),   QStringLiteral(" 12"),
                                QStringLiteral("$1F"),  QStringLiteral("0x10"),
                                QStringLiteral("-0012"), QStringLiteral("123456789"),
                                QStringLiteral("2147483647")};
  const QList<qint64> integerValues = {7, 12, 31, 16, -12, 123456789, 2147483647};
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  // The lists differ in length: 8 or 9 texts, 8 reals and 7 integers. Rows beyond the end of a
  // list get no value for that field, and the checks below expect NULL there.
  for (qint32 i = 0; i < texts.size(); ++i) {
    TVDO_DF_DataRecord* r = cmd->AppendRecord();
    // Row 0 carries the smallest 32-bit integer as its id. It is written as -2147483647 - 1
    // because the literal 2147483648 does not fit into an int. The checks below have to repeat
    // this rule to find the row.
    r->SetIntValue(0, i == 0 ? -2147483647 - 1 : i);
    r->SetStringValue(1, texts.at(i));
    if (i < reals.size()) r->SetStringValue(2, reals.at(i));
    if (i % 2 == 0) r->SetStringValue(3, QStringLiteral("29.02.2024"));
    if (i < integers.size()) r->SetStringValue(4, integers.at(i));
  }
  // Rows enough for the COPY road.
  for (qint32 i = 0; i < 50; ++i) cmd->AppendRecord()->SetIntValue(0, 1000 + i);
  set.CommandSet.Add(std::move(cmd));
  Db->Copied.clear();
  Db->VDO_ExecuteCommandSet(set);
  // All rows fit into one batch, so exactly one entry is expected: true on PostgreSQL and false on
  // the other products.
  EXPECT_EQ(Db->Copied, QList<bool>{kServer == QLatin1String("pg")});

  for (qint32 i = 0; i < texts.size(); ++i) {
    const QString where = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ID = ") +
                          QString::number(i == 0 ? -2147483647 - 1 : i);
    const QVariant tx = Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT TX") + where);
    EXPECT_EQ(tx.isNull(), texts.at(i).isEmpty()) << i;
    EXPECT_EQ(tx.toString(), texts.at(i)) << i;
    const QVariant val = Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT VAL") + where);
    if (i < reals.size())
      EXPECT_EQ(val.toDouble(), reals.at(i).toDouble()) << i;
    else
      EXPECT_TRUE(val.isNull()) << i;
    const QVariant n = Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT N") + where);
    if (i < integers.size())
      EXPECT_EQ(n.toLongLong(), integerValues.at(i)) << i;
    else
      EXPECT_TRUE(n.isNull()) << i;
    // The date is compared inside the database with the gateway's own literal, so the test does
    // not depend on the type in which a driver returns a date. Even rows have to match and odd
    // rows not.
    EXPECT_EQ(Count(table, QStringLiteral("ID = %1 AND D = %2")
                               .arg(i == 0 ? -2147483647 - 1 : i)
                               .arg(Db->VDO_ReformatVardokDateString(QStringLiteral("29.02.2024")))),
              i % 2 == 0 ? 1 : 0)
        << i;
  }
  // The odd rows have no date. With 8 or with 9 texts that makes 4 by integer division, and the 50
  // filler rows bring the total to 54.
  EXPECT_EQ(Count(table, QStringLiteral("D IS NULL")), texts.size() / 2 + 50);
}

// A row the database refuses in the middle of a batch: the failure names that row and
// reads as the same row refused by an insert that runs row by row, the rows behind it go
// back to the command, and nothing of the set stays.
TEST_F(GatewayOnServer, ARefusedRowIsNamedAndReadsAsItsInsert) {
  const QString table = QStringLiteral("VARDOK_GWREFUSED");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  Exec(VDO_DDLCreateIndex(QStringLiteral("VARDOK_GWREFUSED_I1"), table, QStringLiteral("ID"), true));
  // The second statement is no plain insert of parameters: it runs row by row everywhere.
  const QString plain = Insert(table, def)->SQLCmd;
  // The parentheses around the last parameter change nothing in the result: VALUES (:P0,:P1,:P2)
  // becomes VALUES (:P0,:P1,(:P2)). The statement is just no longer a plain insert of parameters.
  QString rowByRow = plain;
  rowByRow.replace(QStringLiteral(":P2)"), QStringLiteral("(:P2))"));
  // Index 0 holds the error of the plain insert and index 1 that of the rewritten one. The final
  // entry is left out of both because it quotes the statement, and the statements differ.
  QStringList refusals[2];
  for (int road = 0; road < 2; ++road) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = Insert(table, def);
    cmd->SQLCmd = road == 0 ? plain : rowByRow;
    for (int i = 1; i <= 7000; ++i) {
      TVDO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, i == 6500 ? 6499 : i);
      // The tab is a character that COPY data has to escape. The error below must show it as it
      // was given, not in its escaped form.
      r->SetStringValue(1, QStringLiteral("row\t%1").arg(i));
    }
    TVDO_DF_ExecuteCommand* command = cmd.get();
    set.CommandSet.Add(std::move(cmd));
    Db->Copied.clear();
    try {
      Db->VDO_ExecuteCommandSet(set);
      ADD_FAILURE() << "the set ran";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
      refusals[road] = e.Errors().mid(0, e.Errors().size() - 1);
      EXPECT_TRUE(e.Errors().last().startsWith(GetMsgLabel(1405) + QStringLiteral("\r\n") +
                                               command->SQLCmd))
          << e.Errors().last().toStdString();
      // The exact row is checked only on these two products. The set fails at position 6500, whose
      // id is 6499, and 7000 - 6500 = 500 rows go back to the command. Elsewhere the start of the
      // entry is all that is checked.
      if (road == 0 && (kServer == QLatin1String("pg") || kServer == QLatin1String("sqlite"))) {
        EXPECT_TRUE(e.Errors().last().endsWith(QStringLiteral("ID: 6499\r\nNAME: row\t6500\r\nVAL: NULL")))
            << e.Errors().last().toStdString();
        EXPECT_EQ(command->DataRecords.Count(), 500);
      }
      // The failure must not show that the rows went as COPY data. Its text has to be the same on
      // both roads, which the comparison at the end relies on.
      EXPECT_FALSE(GetErrorText(e, false).contains(QStringLiteral("COPY ")))
          << GetErrorText(e, false).toStdString();
    }
    EXPECT_EQ(Db->Copied, (QList<bool>{road == 0 && kServer == QLatin1String("pg"),
                                       road == 0 && kServer == QLatin1String("pg")}));
    // The table has to be empty after each road. Rows left by the first would make the second fail
    // at another place.
    EXPECT_EQ(Count(table), 0);
  }
  // Without this check two empty lists would compare equal and the comparison below would prove
  // nothing.
  EXPECT_FALSE(refusals[0].isEmpty());
  EXPECT_EQ(refusals[0], refusals[1]);
}

// PostgreSQL: COPY fires a table's row triggers and fills its defaults as the insert
// does; a table whose statement triggers would fire otherwise keeps the row-by-row insert,
// and a row a trigger refuses reads as it does there.
TEST_F(GatewayOnServer, TriggersAndDefaultsActAsOnTheInsert) {
  if (kServer != QLatin1String("pg")) GTEST_SKIP() << "PostgreSQL's COPY road";
  const QString table = QStringLiteral("VARDOK_GWTRIGGER");
  const QString counter = QStringLiteral("VARDOK_GWSTATEMENTS");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  // The counter table is created by hand and outside CreateTable, so one left by an earlier run
  // has to be dropped here.
  DropIfExists(counter);
  Exec(QStringLiteral("CREATE TABLE ") + counter + QStringLiteral(" (N INTEGER)"));
  // The column is not in the definition, so neither the insert nor the COPY names it. The value 42
  // can only come from the default.
  Exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN MADE INTEGER DEFAULT 42"));
  // OR REPLACE is needed because a function outlives its table: dropping the table removes the
  // trigger but leaves the function of a run that stopped early. The check for 'bad' comes before
  // the change to upper case, so it sees the name as it was given.
  Exec(QStringLiteral(
      "CREATE OR REPLACE FUNCTION vardok_gw_upper() RETURNS trigger AS $$ BEGIN "
      "IF NEW.name = 'bad' THEN RAISE EXCEPTION 'row % refused', NEW.id; END IF; "
      "NEW.name := upper(NEW.name); RETURN NEW; END $$ LANGUAGE plpgsql"));
  Exec(QStringLiteral("CREATE TRIGGER vardok_gw_upper BEFORE INSERT ON ") + table +
       QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION vardok_gw_upper()"));
  // The names, then rows named "pad": rows enough for the COPY road.
  constexpr qint32 kPadding = 60;
  // Sends one set with the names first and the padding behind them, with ids from 1. Two names
  // give 62 rows. Copied is cleared on each call, so it describes the last run and whatever was
  // inserted after it.
  auto run = [&](const QStringList& names) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = Insert(table, def);
    for (qint32 i = 0; i < names.size() + kPadding; ++i) {
      TVDO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, i + 1);
      r->SetStringValue(1, i < names.size() ? names.at(i) : QStringLiteral("pad"));
    }
    set.CommandSet.Add(std::move(cmd));
    Db->Copied.clear();
    Db->VDO_ExecuteCommandSet(set);
  };
  run({QStringLiteral("abc"), QStringLiteral("def")});
  EXPECT_EQ(Db->Copied, QList<bool>{true});
  // A command of a few rows keeps the row-by-row insert (and fires the row trigger there too).
  InsertId(table, def, 500);
  EXPECT_EQ(Db->Copied, (QList<bool>{true, false}));
  // Removes the single row again. It had no name, so the trigger let it pass and its name stayed
  // NULL.
  Exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ID = 500"));
  EXPECT_EQ(Count(table, QStringLiteral("NAME IN ('ABC', 'DEF') AND MADE = 42")), 2);

  // The refusing trigger: the failing row and the trigger's own context.
  Exec(QStringLiteral("DELETE FROM ") + table);
  try {
    run({QStringLiteral("a"), QStringLiteral("bad"), QStringLiteral("c")});
    ADD_FAILURE() << "the set ran";
  } catch (const EVardokError& e) {
    const QString text = GetErrorText(e, false);
    // The name 'bad' is the second of the list and so has the id 2. The text comes from the
    // trigger function, which puts NEW.id into its message.
    EXPECT_TRUE(text.contains(QStringLiteral("row 2 refused"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PL/pgSQL function vardok_gw_upper()"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("COPY "))) << text.toStdString();
    EXPECT_TRUE(e.Errors().last().endsWith(QStringLiteral("ID: 2\r\nNAME: bad\r\nVAL: NULL")))
        << e.Errors().last().toStdString();
  }
  EXPECT_EQ(Count(table), 0);

  // A statement trigger fires once per row of the insert: COPY would fire it once.
  Exec(QStringLiteral("CREATE OR REPLACE FUNCTION vardok_gw_count() RETURNS trigger AS $$ BEGIN "
                      "INSERT INTO ") +
       counter + QStringLiteral(" VALUES (1); RETURN NULL; END $$ LANGUAGE plpgsql"));
  Exec(QStringLiteral("CREATE TRIGGER vardok_gw_count AFTER INSERT ON ") + table +
       QStringLiteral(" FOR EACH STATEMENT EXECUTE FUNCTION vardok_gw_count()"));
  run({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
  EXPECT_EQ(Db->Copied, QList<bool>{false});
  EXPECT_EQ(Count(table, QStringLiteral("NAME IN ('X', 'Y', 'Z')")), 3);
  // The row-by-row insert is 63 statements for 3 names and 60 padding rows, and each adds one row
  // to the counter. Sent as COPY data the set would have left a single row.
  EXPECT_EQ(Count(counter), 3 + kPadding);
  // The tables go first because their triggers depend on the functions. PostgreSQL refuses to drop
  // a function that a trigger still uses.
  Exec(QStringLiteral("DROP TABLE ") + table);
  Exec(QStringLiteral("DROP TABLE ") + counter);
  Exec(QStringLiteral("DROP FUNCTION vardok_gw_upper()"));
  Exec(QStringLiteral("DROP FUNCTION vardok_gw_count()"));
}

// A statement without parameters that is given rows runs once per row, as a batch of
// rows with no values to bind does.
TEST_F(GatewayOnServer, RowsOfAStatementWithoutParametersRunItOncePerRow) {
  const QString table = QStringLiteral("VARDOK_GWNOPARAM");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID) VALUES (7)");
  cmd->TabDef.AppendFrom(def);
  // The values 0, 1 and 2 are set but no parameter takes them, so they only decide how often the
  // statement runs. Each run writes the fixed id 7.
  for (int i = 0; i < 3; ++i) cmd->AppendRecord()->SetIntValue(0, i);
  TVDO_DF_ExecuteCommand* command = cmd.get();
  set.CommandSet.Add(std::move(cmd));
  Db->Batches.clear();
  Db->VDO_ExecuteCommandSet(set);
  EXPECT_EQ(Db->Batches, QList<qint32>{3});
  EXPECT_EQ(Count(table, QStringLiteral("ID = 7")), 3);
  EXPECT_EQ(command->DataRecords.Count(), 0);
}

// The SQL log of a set that runs, of one that fails and of the blob transfers: tags,
// brackets and outcome lines in their order.
TEST_F(GatewayOnServer, TheSQLLogBracketsSetsCommandsAndBlobs) {
  const QString table = QStringLiteral("VARDOK_GWLOG");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  def.Add(Entry("B", vardft_Blob, 0, ftBlob));
  CreateTable(table, def);
  // The lines with a time change on every run, so they are matched by form. The patterns are
  // anchored at both ends, and the milliseconds follow a colon.
  const QRegularExpression command(
      QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}    EXECUTE:$"));
  const QRegularExpression ok(QStringLiteral("^OK:  \\d\\d:\\d\\d:\\d\\d:\\d{3}$"));
  const QRegularExpression exception(QStringLiteral("^Exception:  \\d\\d:\\d\\d:\\d\\d:\\d{3}$"));
  // Gives the index of the first matching line at or after the start position, or -1 when there is
  // none. The start position lets a search skip the header and the record lines.
  auto indexOf = [](const QStringList& lines, const QRegularExpression& re, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i)
      if (re.match(lines.at(i)).hasMatch()) return i;
    return qsizetype(-1);
  };

  // A set that runs: header, empty line, command, statement, records, rows, success, footer.
  Log.CommandCounter = 41;
  // The counter was set to 41 before, so the first set logged from here on has the number 42,
  // shown as 00042. The numbers expected further down follow from this start.
  VDO_AttachLogTarget(&Log);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  TVDO_DF_DataRecord* r = cmd->AppendRecord();
  r->SetIntValue(0, 1);
  r->SetStringValue(1, QStringLiteral("n"));
  const QString sql = cmd->SQLCmd;
  set.CommandSet.Add(std::move(cmd));
  Db->VDO_ExecuteCommandSet(set);
  const QStringList run = Log.Lines;
  // An ASSERT, because the lines below read fixed positions. With a shorter list the test has to
  // stop here and not read past the end.
  ASSERT_GE(run.size(), 12) << run.join(u'\n').toStdString();
  EXPECT_EQ(run[0], QStringLiteral("__________00042__Begin: EXECCMDSET:____GW"));
  EXPECT_EQ(run[1], QString());
  EXPECT_TRUE(command.match(run[2]).hasMatch()) << run[2].toStdString();
  EXPECT_EQ(run[3], QString());
  EXPECT_EQ(run[4], sql);
  EXPECT_EQ(run[5], QString());
  EXPECT_EQ(run[6], QStringLiteral("Records: 1"));
  EXPECT_EQ(run[7], QString());
  // The whole record is one entry of the log with line breaks inside it, which is why the
  // positions do not depend on the number of fields. Fields without a value are written as NULL.
  EXPECT_EQ(run[8], QStringLiteral("REC01:-----\r\n\r\nID: 1\r\nNAME: n\r\nVAL: NULL\r\nB: NULL"));
  const qsizetype okAt = indexOf(run, ok, 9);
  ASSERT_GT(okAt, 0);
  EXPECT_EQ(run[okAt + 1], QString(35, u'_'));
  EXPECT_EQ(run.mid(run.size() - 3),
            (QStringList{QString(), QStringLiteral("___________________End: EXECCMDSET:"), QString()}));
  EXPECT_EQ(Log.CommandCounter, 42);

  // A failing set: the exception with the error's lines from the newest, and no footer.
  Log.Lines.clear();
  TVDO_DF_ExecuteCommandSet failing;
  auto bad = Insert(table, def);
  bad->AppendRecord()->SetStringValue(2, QStringLiteral("1,5"));
  failing.CommandSet.Add(std::move(bad));
  EXPECT_THROW(Db->VDO_ExecuteCommandSet(failing), EVardokError);
  const QStringList failed = Log.Lines;
  const qsizetype excAt = indexOf(failed, exception);
  ASSERT_GT(excAt, 0) << failed.join(u'\n').toStdString();
  // A failing set has neither a success line nor a footer. The exception line takes their place,
  // followed by an empty line and then the cause.
  EXPECT_EQ(indexOf(failed, ok), -1);
  EXPECT_EQ(failed[excAt + 1], QString());
  EXPECT_TRUE(failed[excAt + 2].contains(QStringLiteral("'1,5' is not a valid floating point value")))
      << failed[excAt + 2].toStdString();
  EXPECT_FALSE(failed.join(u'\n').contains(QStringLiteral("End: EXECCMDSET:")));

  // Blobs: their own brackets around the statement line.
  Log.Lines.clear();
  TVardokStream out(QByteArray("blob"));
  // Writing a blob is an UPDATE, so the row has to exist already. It is the row with id 1 from the
  // first set of this test.
  Db->VDO_PutBlobData(table, QStringLiteral("B"), QStringLiteral("ID = 1"), ftBlob, out);
  TVardokStream in;
  const QString read = QStringLiteral("SELECT B FROM ") + table + QStringLiteral(" WHERE ID = 1");
  EXPECT_TRUE(Db->VDO_GetBlobData(read, in));
  VDO_AttachLogTarget(nullptr);
  EXPECT_EQ(in.Data(), QByteArray("blob"));
  const QStringList blobs = Log.Lines;
  // Each of the two transfers writes 7 lines, so the read repeats the layout of the write 7
  // positions further on: its header is at 7, its statement at 9 and its footer at 12.
  ASSERT_EQ(blobs.size(), 14) << blobs.join(u'\n').toStdString();
  // The first set was 42 and the failing one took 43, though it did not succeed. The write is
  // therefore 44 and the read 45.
  EXPECT_EQ(blobs[0], QStringLiteral("__________00044__Begin: WRITEBLOB:____GW"));
  EXPECT_EQ(blobs[2], QStringLiteral("UPDATE ") + table + QStringLiteral(" SET B=:P1  WHERE ID = 1"));
  EXPECT_EQ(blobs[5], QStringLiteral("___________________End: WRITEBLOB:"));
  EXPECT_EQ(blobs[7], QStringLiteral("__________00045__Begin: READBLOB:____GW"));
  EXPECT_EQ(blobs[9], read);
  EXPECT_EQ(blobs[12], QStringLiteral("___________________End: READBLOB:"));
}

TEST_F(GatewayOnServer, TransactionsBracketCommandSets) {
  const QString table = QStringLiteral("VARDOK_GWTRANS");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  auto insertOne = [&](int id) { InsertId(table, def, id); };
  Db->VDO_BeginTransaction();
  insertOne(1);
  insertOne(2);
  Db->VDO_RollbackTransaction();
  // Both sets had run without error, yet nothing is left. A set inside an open transaction does
  // not commit on its own.
  EXPECT_EQ(Count(table), 0);
  Db->VDO_BeginTransaction();
  insertOne(3);
  // The probe of a missing table inside the transaction does not spoil it.
  EXPECT_FALSE(Db->VDO_TableExists(QStringLiteral("VARDOK_GWNOWHERE")));
  // On PostgreSQL an error inside a transaction makes every later statement fail until a rollback.
  // This insert would show it if the probe had left the transaction in that state.
  insertOne(4);
  Db->VDO_CommitTransaction();
  EXPECT_EQ(Count(table), 2);
  // With no transaction open, commit and rollback are errors and not silently ignored. This makes
  // an unpaired call visible.
  EXPECT_THROW(Db->VDO_CommitTransaction(), EVardokError);
  EXPECT_THROW(Db->VDO_RollbackTransaction(), EVardokError);
}

// A begin inside an open transaction is a savepoint: rollback undoes only the inner
// work, commit keeps it for the outer level, and only the outermost commit ends it.
TEST_F(GatewayOnServer, NestedTransactionsAreSavepoints) {
  const QString table = QStringLiteral("VARDOK_GWNEST");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  auto insertOne = [&](int id) { InsertId(table, def, id); };
  Db->VDO_BeginTransaction();
  insertOne(1);
  Db->VDO_BeginTransaction();
  // The depth counts the open levels: the outer transaction is 1 and the savepoint inside it 2.
  EXPECT_EQ(Db->TransactionDepth(), 2);
  insertOne(2);
  Db->VDO_RollbackTransaction();  // undoes 2 only
  Db->VDO_BeginTransaction();
  insertOne(3);
  Db->VDO_BeginTransaction();
  insertOne(4);
  Db->VDO_CommitTransaction();  // 4 stays with its outer level
  EXPECT_TRUE(Db->InTransaction());
  Db->VDO_RollbackTransaction();  // undoes 3 and 4
  insertOne(5);
  // Read before the outer commit. The rows 1 and 5 are there, while 2 was undone by itself, and 3
  // and 4 were undone together although the level of 4 had been committed.
  EXPECT_EQ(Count(table), 2);
  Db->VDO_CommitTransaction();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Count(table), 2);
  EXPECT_EQ(Count(table, QStringLiteral("ID IN (1, 5)")), 2);

  // Inner commits end nothing: an outer rollback undoes them all.
  Db->VDO_BeginTransaction();
  Db->VDO_BeginTransaction();
  Db->VDO_BeginTransaction();
  insertOne(6);
  Db->VDO_CommitTransaction();
  Db->VDO_CommitTransaction();
  // Three begins and two commits leave one level open, so the transaction has not ended and row 6
  // is not yet permanent.
  EXPECT_TRUE(Db->InTransaction());
  Db->VDO_RollbackTransaction();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Count(table), 2);

  // A failed command set inside a savepoint: rolling back to it keeps the outer work.
  Db->VDO_BeginTransaction();
  insertOne(7);
  Db->VDO_BeginTransaction();
  EXPECT_THROW(Exec(QStringLiteral("INSERT INTO VARDOK_GWNOWHERE (ID) VALUES (1)")), EVardokError);
  Db->VDO_RollbackTransaction();
  // This insert only works if the rollback to the savepoint has cleared the error. Without it
  // PostgreSQL would refuse the statement.
  insertOne(8);
  Db->VDO_CommitTransaction();
  // The rows are 1, 5, 7 and 8: two from before, and the two written around the failed statement.
  EXPECT_EQ(Count(table), 4);
  EXPECT_THROW(Db->VDO_CommitTransaction(), EVardokError);
  EXPECT_THROW(Db->VDO_RollbackTransaction(), EVardokError);
}

TEST_F(GatewayOnServer, TablesAndColumnsAreProbed) {
  const QString table = QStringLiteral("VARDOK_GWEXIST");
  TVDO_DF_TabDef def;
  def.Add(Entry("PRJ_ID", vardft_Text, 6, ftString));
  CreateTable(table, def);
  VDO_AttachLogTarget(&Log);
  EXPECT_TRUE(Db->VDO_TableExists(table));
  EXPECT_TRUE(LinesContain(Log.Lines, QStringLiteral("RESULT:TRUE")));
  Log.Lines.clear();
  EXPECT_FALSE(Db->VDO_TableExists(QStringLiteral("VARDOK_GWMISSING")));
  EXPECT_TRUE(LinesContain(Log.Lines, QStringLiteral("RESULT:FALSE")));
  // A missing table is an ordinary answer of the probe. It is logged as a result and not as an
  // exception.
  EXPECT_FALSE(LinesContain(Log.Lines, QStringLiteral("Exception")));
  VDO_AttachLogTarget(nullptr);
  // A given owner is replaced by the database's own (none here).
  EXPECT_TRUE(Db->VDO_TableExists(QStringLiteral("OTHER.") + table));
  // The whole text is treated as a name and no such table exists. The next probe shows that the
  // DROP in it was not run.
  EXPECT_FALSE(Db->VDO_TableExists(QStringLiteral("VARDOK_GWEXIST; DROP TABLE VARDOK_GWEXIST")));
  EXPECT_TRUE(Db->VDO_TableExists(table));

  // The list is extended and not replaced: the entry already in it stays, a missing table adds
  // nothing, and a found one is added under the name that was passed.
  QStringList list{QStringLiteral("first")};
  Db->VDO_GetTableList(list, QStringLiteral("VARDOK_GWMISSING"));
  Db->VDO_GetTableList(list, table);
  EXPECT_EQ(list, (QStringList{QStringLiteral("first"), table}));

  // Field names are compared without regard to case, so prj_id finds PRJ_ID. A missing field gives
  // false, but a missing table throws, so callers that are not sure of the table have to probe it
  // first.
  EXPECT_TRUE(Db->VDO_FieldExists(table, QStringLiteral("prj_id")));
  EXPECT_FALSE(Db->VDO_FieldExists(table, QStringLiteral("LOCID")));
  EXPECT_THROW(Db->VDO_FieldExists(QStringLiteral("VARDOK_GWMISSING"), QStringLiteral("X")),
               EVardokError);

  QStringList names;
  Db->VDO_AccessOnly_GetTableNamesList(names, FDC_DataBase);
  // The products store unquoted names differently: PostgreSQL folds them to lower case and
  // Firebird to upper case.
  EXPECT_TRUE(names.contains(table, Qt::CaseInsensitive)) << names.join(u',').toStdString();

  // Other errors than a missing table raise: here the connection is gone.
  Db->NativeFDConnection().close();
  // Has to stay at the end of the test, as the connection is closed and no further statement can
  // run on it.
  EXPECT_THROW(Db->VDO_TableExists(table), EVardokError);
}

TEST_F(GatewayOnServer, FreeIdsAndScalars) {
  const QString table = QStringLiteral("VARDOK_GWFREE");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  CreateTable(table, def);
  // MAX over an empty table is NULL, and the free id is then 1.
  EXPECT_EQ(Db->VDO_GetFreeID(QStringLiteral("SELECT MAX(ID) AS VCNT FROM ") + table), 1);
  EXPECT_EQ(Db->GetFreeID(table, QStringLiteral("ID")), 1);
  EXPECT_TRUE(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT MAX(ID) FROM ") + table).isNull());
  Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID) VALUES (41)"));
  Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID) VALUES (7)"));
  // The free id is the highest one plus 1 and not the first gap: with 41 and 7 in the table it is
  // 42, although 8 is unused. The condition in the next check leaves only 7 in view and so gives
  // 8.
  EXPECT_EQ(Db->GetFreeID(table, QStringLiteral("ID")), 42);
  EXPECT_EQ(Db->GetFreeID(table, QStringLiteral("ID"), QStringLiteral("ID < 10")), 8);
  EXPECT_EQ(Db->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT MAX(ID) FROM ") + table).toInt(), 41);
}

TEST_F(GatewayOnServer, BlobsAreWrittenAndReadWhole) {
  const QString table = QStringLiteral("VARDOK_GWBLOB");
  TVDO_DF_TabDef def;
  def.Add(Entry("ID", vardft_Int, 0, ftInteger));
  def.Add(Entry("B", vardft_Blob, 0, ftBlob));
  CreateTable(table, def);
  Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID) VALUES (1)"));
  QByteArray bytes;
  // Since 7 is odd, the product modulo 256 runs through all byte values, zero included. A transfer
  // that treats the data as text or stops at a zero byte would not give the same bytes back.
  for (int i = 0; i < 100000; ++i) bytes.append(static_cast<char>((i * 7) & 0xFF));
  TVardokStream out(bytes);
  // The position is moved off the start to show that the stream is written whole and not from
  // where it stands. After the read below, the receiving stream stands at 0.
  out.SetPosition(50);
  Db->VDO_PutBlobData(table, QStringLiteral("B"), QStringLiteral("ID = 1"), ftBlob, out);
  TVardokStream in;
  EXPECT_TRUE(Db->VDO_GetBlobData(QStringLiteral("SELECT B FROM ") + table +
                                      QStringLiteral(" WHERE ID = 1"),
                                  in));
  EXPECT_EQ(in.Data(), bytes);
  EXPECT_EQ(in.Position(), 0);
  // The stream has content beforehand, so the checks can tell an untouched stream from an emptied
  // one. A missing row gives false and a NULL blob gives true, and both leave the content alone; a
  // caller who needs to notice a NULL blob should pass an empty stream.
  TVardokStream untouched(QByteArray("keep"));
  EXPECT_FALSE(Db->VDO_GetBlobData(QStringLiteral("SELECT B FROM ") + table +
                                       QStringLiteral(" WHERE ID = 2"),
                                   untouched));
  EXPECT_EQ(untouched.Data(), QByteArray("keep"));
  // A row whose blob is NULL is found, and nothing is written.
  Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID) VALUES (3)"));
  EXPECT_TRUE(Db->VDO_GetBlobData(QStringLiteral("SELECT B FROM ") + table +
                                      QStringLiteral(" WHERE ID = 3"),
                                  untouched));
  EXPECT_EQ(untouched.Data(), QByteArray("keep"));
  // Read again: the kept statement gives the same bytes.
  TVardokStream again;
  EXPECT_TRUE(Db->VDO_GetBlobData(QStringLiteral("SELECT B FROM ") + table +
                                      QStringLiteral(" WHERE ID = 1"),
                                  again));
  EXPECT_EQ(again.Data(), bytes);
}

TEST_F(GatewayOnServer, IndexesAreListedAndDropped) {
  const QString table = QStringLiteral("VARDOK_GWINDEX");
  TVDO_DF_TabDef def;
  def.Add(Entry("A", vardft_Int, 0, ftInteger));
  def.Add(Entry("B", vardft_Text, 10, ftString));
  CreateTable(table, def);
  const QString t = Db->VDO_GetSchemaTabName(table);
  // The index name is built from a number that starts at 0, while the names themselves count from
  // 1: number 0 gives VARDOK_GWINDEX_I1.
  Exec(VDO_DDLCreateIndex(VDO_DDLIndexName(table, 0), t, QStringLiteral("A"), false));
  Exec(VDO_DDLCreateIndex(VDO_DDLIndexName(table, 1), t, QStringLiteral("B"), true));
  QStringList names;
  Db->VDO_TableGetIndexList(table, names);
  // The names come back in the case the database stores, which differs between the products, so
  // they are brought to upper case before the comparison.
  for (QString& n : names) n = n.toUpper();
  EXPECT_EQ(names, (QStringList{QStringLiteral("VARDOK_GWINDEX_I1"), QStringLiteral("VARDOK_GWINDEX_I2")}));

  VDO_AttachLogTarget(&Log);
  Db->VDO_TableDropAllIndex(table);
  EXPECT_TRUE(LinesContain(Log.Lines, QStringLiteral("DROPINDEX:") + table));
  // The list still holds the two names from before and is empty afterwards, so this call replaces
  // its content. VDO_GetTableList, in contrast, adds to the list it is given.
  Db->VDO_TableGetIndexList(table, names);
  EXPECT_TRUE(names.isEmpty());
  // Without indexes nothing is executed or logged.
  const qsizetype lines = Log.Lines.size();
  Db->VDO_TableDropAllIndex(table);
  EXPECT_EQ(Log.Lines.size(), lines);
}

TEST_F(GatewayOnServer, AMemoryTableTakesAQueryResult) {
  const QString table = QStringLiteral("VARDOK_GWMEM");
  TVDO_DF_TabDef def;
  NumberTextRealDef(def);
  def.Add(Entry("B", vardft_Blob, 0, ftBlob));
  CreateTable(table, def);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = Insert(table, def);
  cmd->TabDef.At(3)->FldBDETyp = ftString;  // bound as text; stored in the blob column
  for (int i = 1; i <= 3; ++i) {
    TVDO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("n%1").arg(i));
    r->SetStringValue(2, QStringLiteral("%1.25").arg(i));
  }
  set.CommandSet.Add(std::move(cmd));
  Db->VDO_ExecuteCommandSet(set);

  TVardokMemTable mem;
  // The order is part of the test: without ORDER BY a database may return the rows in any
  // sequence, and the record picked by number below would not be certain to be id 3.
  mem.ReadFullTable(QStringLiteral("SELECT ID, NAME, VAL FROM ") + table +
                        QStringLiteral(" ORDER BY ID"),
                    Db->NativeFDConnection());
  ASSERT_EQ(mem.FieldCount(), 3);
  EXPECT_EQ(mem.RecordCount(), 3);
  // Record numbers start at 0 and the table stands on its first record after reading. Number 2 is
  // therefore the third row, with the name n3 and the value 3.25.
  EXPECT_EQ(mem.RecNo(), 0);
  mem.SetRecNo(2);
  EXPECT_EQ(mem.FieldValue(QStringLiteral("id")).toInt(), 3);
  EXPECT_EQ(mem.FieldValue(QStringLiteral("NAME")).toString(), QStringLiteral("n3"));
  EXPECT_DOUBLE_EQ(mem.FieldValue(QStringLiteral("VAL")).toDouble(), 3.25);

  TVardokMemTable none;
  none.ReadFullTable(QStringLiteral("SELECT ID, NAME FROM ") + table + QStringLiteral(" WHERE ID < 0"),
                     Db->NativeFDConnection());
  // A query without rows still gives the fields of its result. The record number is then -1, as
  // there is no record to stand on.
  EXPECT_EQ(none.FieldCount(), 2);
  EXPECT_EQ(none.RecordCount(), 0);
  EXPECT_EQ(none.RecNo(), -1);
}

TEST_F(GatewayOnServer, AWrongPasswordIsTheDriverErrorAndStaysSecret) {
  if (kServer == QLatin1String("sqlite")) GTEST_SKIP() << "SQLite has no login";
  int prompts = 0;
  // The callback only counts. It captures a local variable by reference, so it must not stay set
  // after the test, which TearDown ensures.
  VardokUIBridge().UIOnDatabaseLogin = [&](const QString&, QString&, QString&, bool) {
    ++prompts;
    return true;
  };
  const QString secret = QStringLiteral("Zq9-not-the-password");
  TVDOBASDatabase other(FDC_DataBase, QStringLiteral("GWBAD"));
  QString cs = ConnectionString;
  // Relies on SetUp having loaded Env and on the password standing in the connection string in
  // just this form. If it did not, the string would stay as it was, the connection would open and
  // the test would fail at FAIL.
  cs.replace(QStringLiteral("Password=") + Env.Password, QStringLiteral("Password=") + secret);
  try {
    // Passes false where SetUp passes true, and the login callback must then not be called.
    other.VDO_OpenConnection(cs, QString(), false);
    FAIL() << "opened with a wrong password";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    // The connection name given to the constructor appears in the last entry, so a message can be
    // traced to its connection. The password must not appear in the text of the error.
    EXPECT_EQ(e.Errors().last(), GetMsgTextFmt(2729, {QStringLiteral("GWBAD")}));
    EXPECT_FALSE(GetErrorText(e, true).contains(QStringLiteral("not-the-password")));
  }
  EXPECT_EQ(prompts, 0);
  EXPECT_FALSE(other.IsOpen());
}

}  // namespace
