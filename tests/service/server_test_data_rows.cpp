// The rows of the data answers on a real database (a SQLite file, the PostgreSQL test
// server): the row cursor answers what the Qt driver answers for the same select, and the
// dataset JSON written straight from the cursor is the text of the memory-table way
// (rows into a memory table, its JSON written, parsed again into the container), for
// every column kind and the edge values of each. Compiled once; each run takes its kind
// from VARDOK_TEST_SERVER ("sqlite" or "pg").

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/memory_table.h"
#include "model/tables/table.h"
#include "service/data/data_container.h"
#include "service/data/data_helpers.h"
#include "service/data/data_json_writer.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
bool IsSqlite() { return kServer == QLatin1String("sqlite"); }

class DataRowsOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    const QString cs = VardokTestConnectionString(kServer, FDir.filePath(QStringLiteral("rows.db")));
    ASSERT_FALSE(cs.isEmpty()) << "server fixture not running";
    ConnectionString = cs;
    Db = std::make_unique<TVDOBASDatabase>(FDC_DataBase, QStringLiteral("ROWS"));
    Db->VDO_OpenConnection(cs, QString(), true);
    ASSERT_TRUE(Db->IsOpen());
    Table = QStringLiteral("VARDOK_ROWS_") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
    // Every column kind of the product, with the values that take special roads: NULL,
    // empty texts and blobs, quotes and control characters, characters outside the BMP,
    // large and small numbers; on SQLite also values of another kind than the column's.
    if (IsSqlite()) {
      Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NAME VARCHAR(20), MEMO TEXT, VAL DOUBLE PRECISION, R REAL, "
                          "D DATE, TS TIMESTAMP, B BLOB, FLAG BOOLEAN, N NUMERIC(10,2), LOCID INTEGER, X)")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'Sand, \"fine\"', 'a' || char(10) || 'b' || char(9) || '\\' || "
                          "char(1) || char(127), 0.5, 1.25, '2020-12-31', '2020-12-31 13:45:10.123', x'00ff10', 1, "
                          "12.34, 7, 'text')")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (2)").arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (3, '', '', -1e300, 3, '1999-01-01', '', x'', 0, -0.5, 8, 2.5)")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (4, 'Grüße 東京 😀', 12, 1e21, 1e-7, 20201231, 0, 'abc', 5, 1e300, "
                          "9223372036854775807, x'41')")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (5, 42, x'', 7, 2.0, NULL, NULL, NULL, 'yes', 3, -9, 1e400)")
               .arg(Table));
    } else {
      Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NAME VARCHAR(20), MEMO TEXT, VAL DOUBLE PRECISION, R REAL, "
                          "D DATE, TS TIMESTAMP, B BYTEA, FLAG BOOLEAN, N NUMERIC(10,2), LOCID BIGINT, C CHAR(5), "
                          "S SMALLINT, U NUMERIC)")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'Sand, \"fine\"', 'a' || chr(10) || 'b' || chr(9) || '\\' || "
                          "chr(1) || chr(127), 0.5, 1.25, '2020-12-31', '2020-12-31 13:45:10.123', '\\x00ff10', true, "
                          "12.34, 7, 'ab', 3, 0.1)")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (2)").arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (3, '', '', -1e300, 3, '1999-01-01', '1999-01-01 00:00:00', '', "
                          "false, -0.5, 8, '', -32768, 'NaN')")
               .arg(Table));
      Exec(QStringLiteral("INSERT INTO %1 VALUES (4, 'Grüße 東京 😀', '12', 'Infinity', 1e-7, '0001-01-01', "
                          "'2021-06-30 23:59:59.999999', '\\x41', NULL, 99999999.99, 9223372036854775807, 'x y', "
                          "0, 123456789012345678901234567890.5)")
               .arg(Table));
    }
  }

  void TearDown() override {
    if (Db && Db->IsOpen()) Exec(QStringLiteral("DROP TABLE ") + Table);
    Db.reset();
  }

  void Exec(const QString& sql) { Db->ExecuteSQL(sql); }

  // The memory-table way of a single dataset.
  QString TableJSON(const QString& sql, const QVariantList& values) {
    TVardokMemTable table(TDataHelperBase::WorkGroup());
    table.ReadFullTable(sql, Db->NativeFDConnection(), values);
    return TDataHelperBase::BuildJSON(table);
  }

  // AFitting: only rows whose values fit their columns' kinds (SQLite keeps others).
  QString Select(bool AFitting = false) const {
    return QStringLiteral("SELECT * FROM ") + Table + QStringLiteral(" WHERE ID >= :P0") +
           (AFitting && IsSqlite() ? QStringLiteral(" AND ID <= 3") : QString()) + QStringLiteral(" ORDER BY ID");
  }

  QTemporaryDir FDir;
  std::unique_ptr<TVDOBASDatabase> Db;
  QString ConnectionString;
  QString Table;
};

TEST_F(DataRowsOnServer, CursorAnswersWhatTheDriverAnswers) {
  for (const QVariantList& values : {QVariantList{0}, QVariantList{QStringLiteral("0")}, QVariantList{qlonglong(2)}}) {
    TVDORowCursor rows(*Db, Select(), values);
    EXPECT_TRUE(rows.Native());
    QSqlQuery query(Db->NativeFDConnection());
    query.setForwardOnly(true);
    ASSERT_TRUE(query.prepare(Select()));
    query.bindValue(QStringLiteral(":P0"), values.first());
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    const QSqlRecord record = query.record();
    ASSERT_EQ(rows.ColumnCount(), record.count());
    for (int i = 0; i < record.count(); ++i) {
      SCOPED_TRACE(record.fieldName(i).toStdString());
      EXPECT_EQ(rows.Columns().at(i).Name, record.field(i).name());
      EXPECT_EQ(rows.Columns().at(i).MetaType, record.field(i).metaType().id());
      EXPECT_EQ(rows.Columns().at(i).Length, record.field(i).length());
    }
    int row = 0;
    std::vector<int> columns(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i) columns[size_t(i)] = record.count() - 1 - i;  // any order
    std::vector<TVDOCursorValue> whole(columns.size());
    while (query.next()) {
      ASSERT_TRUE(rows.Next()) << "row " << row;
      // A row asked for at once is each value as asked alone, where the cursor hands rows.
      ASSERT_EQ(rows.RawRow(columns.data(), columns.size(), whole.data()), IsSqlite());
      if (IsSqlite()) {
        for (size_t k = 0; k < columns.size(); ++k) {
          SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(columns[k]).toStdString());
          const TVDOCursorValue alone = rows.Raw(columns[k]);
          EXPECT_EQ(whole[k].Kind, alone.Kind);
          EXPECT_EQ(whole[k].Int, alone.Int);
          EXPECT_EQ(std::memcmp(&whole[k].Real, &alone.Real, sizeof alone.Real), 0);
          EXPECT_EQ(QByteArray(whole[k].Data, whole[k].Size), QByteArray(alone.Data, alone.Size));
        }
      }
      for (int i = 0; i < record.count(); ++i) {
        SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(record.fieldName(i)).toStdString());
        const QVariant expected = query.value(i);
        const QVariant actual = rows.Value(i);
        EXPECT_EQ(actual.typeId(), expected.typeId());
        EXPECT_EQ(actual.isNull(), expected.isNull());
        if (expected.typeId() == QMetaType::Double && std::isnan(expected.toDouble()))
          EXPECT_TRUE(std::isnan(actual.toDouble()));
        else
          EXPECT_EQ(actual, expected);
      }
      ++row;
    }
    EXPECT_FALSE(rows.Next());
    EXPECT_GT(row, 0);
  }
}

// A whole-table read into the table model: numbers and dates in the row's text forms,
// read from the database's own cursor as the driver's values give them.
TEST_F(DataRowsOnServer, WholeTableReadsKeepTheRowTextForms) {
  auto table = TVClass_Table::CreateRoot();
  TVClass_FieldDefs& defs = *table->FieldDefs();
  defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
  defs.AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 20);
  defs.AddTypedField(QStringLiteral("VAL"), QString(), vardft_Double, 20);
  defs.AddTypedField(QStringLiteral("D"), QString(), vardft_Date, 10);
  defs.AddTypedField(QStringLiteral("N"), QString(), vardft_Double, 20);
  defs.AddTypedField(QStringLiteral("R"), QString(), vardft_Double, 20);
  ASSERT_EQ(Db->ReadTableContent(QStringLiteral("SELECT ID, NAME, VAL, D, N, R FROM ") + Table +
                                     QStringLiteral(" WHERE ID IN (1, 3) ORDER BY ID"),
                                 *table, TReadTableContentOptions{}),
            2);
  auto shortForm = [](double AValue) {
    auto r = TVClass_Record::CreateRoot();
    r->AddRecordValueReal(0, AValue);
    return r->GetValue(0);
  };
  const TVClass_Record* first = table->GetRecord(0);
  EXPECT_EQ(first->GetValue(0), QStringLiteral("1"));
  EXPECT_EQ(first->GetValue(1), QStringLiteral("Sand, \"fine\""));
  EXPECT_EQ(first->GetValue(2), QStringLiteral("0.5"));
  EXPECT_EQ(first->GetValue(3), QStringLiteral("31.12.2020"));
  EXPECT_EQ(first->GetValue(4), QStringLiteral("12.34"));
  EXPECT_EQ(first->GetValue(5), QStringLiteral("1.25"));
  const TVClass_Record* third = table->GetRecord(1);
  EXPECT_EQ(third->GetValue(0), QStringLiteral("3"));
  EXPECT_TRUE(third->GetValueEmpty(1));
  EXPECT_EQ(third->GetValue(2), shortForm(-1e300));
  EXPECT_EQ(third->GetValue(3), QStringLiteral("01.01.1999"));
  EXPECT_EQ(third->GetValue(4), QStringLiteral("-0.5"));
  EXPECT_EQ(third->GetValue(5), QStringLiteral("3"));
}

// Numbers of every text shape a server writes: each read value is the row's own text
// of the number (what AddRecordValueReal and AddRecordValueInt make of it), whether the
// server's text could be taken as it stands or not.
TEST_F(DataRowsOnServer, WholeTableNumbersAreTheRowTextsOfTheirValues) {
  const QString table = Table + QStringLiteral("N");
  Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, I BIGINT, V DOUBLE PRECISION)").arg(table));
  const QStringList reals = {
      "0.1",      "-0.5",          "1200",         "0.0001",         "0.00001",       "0.00012",  "123456789012",
      "1234567890123", "1234567.89012", "1234567.890123", "0.30000000000000004", "2.5",  "-2.50",    "0",
      "-0",       "1e-7",          "1e21",         "99999999999.9",  "100000000000",  "0.001",    "12.125",
      "3.141592653589793", "-1e300", "7",          "0.0099",         "1e11",          "0.12345678901234"};
  const QStringList integers = {"0", "-7", "2147483647", "-2147483648", "2147483648", "10", "-10"};
  const qsizetype rows = qMax(reals.size(), integers.size());
  for (qsizetype i = 0; i < rows; ++i)
    Exec(QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4)")
             .arg(table)
             .arg(i)
             .arg(i < integers.size() ? integers[i] : QStringLiteral("NULL"))
             .arg(i < reals.size() ? reals[i] : QStringLiteral("NULL")));
  auto read = TVClass_Table::CreateRoot();
  TVClass_FieldDefs& defs = *read->FieldDefs();
  defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
  defs.AddTypedField(QStringLiteral("I"), QString(), vardft_Int, 10);
  defs.AddTypedField(QStringLiteral("V"), QString(), vardft_Double, 20);
  const qint32 n = Db->ReadTableContent(QStringLiteral("SELECT ID, I, V FROM ") + table + QStringLiteral(" ORDER BY ID"),
                                        *read, TReadTableContentOptions{});
  Exec(QStringLiteral("DROP TABLE ") + table);
  ASSERT_EQ(n, rows);
  for (qsizetype i = 0; i < rows; ++i) {
    const TVClass_Record* row = read->GetRecord(qint32(i));
    auto own = TVClass_Record::CreateRoot();
    if (i < reals.size()) {
      own->AddRecordValueReal(0, reals[i].toDouble());
      EXPECT_EQ(row->GetValue(2), own->GetValue(0)) << "real " << reals[i].toStdString();
    }
    if (i < integers.size()) {
      const qint64 v = integers[i].toLongLong();
      // An integer beyond 32 bits is kept as the server wrote it.
      const QString expected = v == qint32(v) ? QString::number(qint32(v)) : integers[i];
      EXPECT_EQ(row->GetValue(1), expected) << "integer " << integers[i].toStdString();
    }
  }
}

TEST_F(DataRowsOnServer, StreamedJSONIsTheMemoryTableText) {
  const QString sql = Select(true);
  const QString previous = TableJSON(sql, {0});
  for (int pass = 0; pass < 2; ++pass) {  // the second through the kept statement
    TVDORowCursor rows(*Db, sql, {0});
    TDataJSONWriter answer(TDataJSONWriter::jwDataset);
    answer.WriteDataset(rows);
    EXPECT_EQ(answer.Text(), previous);
  }
  // The container: streamed datasets and datasets given as text, against the container's
  // own export; a dataset without rows and one whose text is no JSON.
  auto root = TVClass_VardokDataContainer::CreateRoot();
  auto* container = static_cast<TVClass_VardokDataContainer*>(root.get());
  container->AddDataset(QStringLiteral("ROWS"), previous);
  container->AddDataset(QStringLiteral("NONE"), TableJSON(Select(), {1000}));
  container->AddDataset(QStringLiteral("TEXT \"x\""), TableJSON(Select(true), {3}));
  container->AddDataset(QStringLiteral("BROKEN"), QStringLiteral("{no json"));
  TDataJSONWriter answer(TDataJSONWriter::jwContainer);
  TVDORowCursor all(*Db, sql, {0});
  answer.AddDataset(QStringLiteral("ROWS"), all);
  TVDORowCursor none(*Db, Select(), {1000});
  answer.AddDataset(QStringLiteral("NONE"), none);
  answer.AddDataset(QStringLiteral("TEXT \"x\""), TableJSON(Select(true), {3}));
  answer.AddDataset(QStringLiteral("BROKEN"), QStringLiteral("{no json"));
  EXPECT_EQ(answer.Text(), container->SaveToJSONExportString());
  EXPECT_EQ(TDataJSONWriter(TDataJSONWriter::jwContainer).Text(),
            TVClass_VardokDataContainer::CreateRoot()->SaveToJSONExportString());

  // Writers of one thread take the room earlier ones left: each answer is its own text,
  // whether written after another, while another is open, or after one far larger than
  // a usual answer.
  const QString large = QStringLiteral("{\"Rows\": [\"") + QString(3 << 20, u'x') + QStringLiteral("\"]}");
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    TDataJSONWriter outer(TDataJSONWriter::jwContainer);
    TVDORowCursor rows(*Db, sql, {0});
    outer.AddDataset(QStringLiteral("ROWS"), rows);
    {
      TDataJSONWriter inner(TDataJSONWriter::jwDataset);
      TVDORowCursor again(*Db, sql, {0});
      inner.WriteDataset(again);
      EXPECT_EQ(inner.Text(), previous);
    }
    TDataJSONWriter big(TDataJSONWriter::jwContainer);
    big.AddDataset(QStringLiteral("LARGE"), large);
    EXPECT_GT(big.Bytes().size(), large.size());
    outer.AddDataset(QStringLiteral("NONE"), TableJSON(Select(), {1000}));
    outer.AddDataset(QStringLiteral("TEXT \"x\""), TableJSON(Select(true), {3}));
    outer.AddDataset(QStringLiteral("BROKEN"), QStringLiteral("{no json"));
    EXPECT_EQ(outer.Text(), container->SaveToJSONExportString());
  }
}

// The id lists of the data answers, bound after values already bound: each listed value
// selects its rows once, however often it is listed, also past one list's length.
TEST_F(DataRowsOnServer, InConditionsSelectEachListedValueOnce) {
  QStringList many;
  for (int i = 0; i < 1100; ++i) many << QString::number(1000 + i);
  many << QStringLiteral("4") << QStringLiteral("2") << QStringLiteral("4");
  const struct {
    QStringList Values;
    std::vector<qint64> Rows;
    qsizetype Bound;  // values bound by the condition
  } cases[] = {
      {{QStringLiteral("3")}, {3}, 1},
      {{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("3")}, {1, 3}, 2},
      {{QStringLiteral("99")}, {}, 1},
      {{}, {}, 0},
      {many, {2, 4}, 1102},
  };
  const QString column = QStringLiteral("CAST(ID AS VARCHAR(10))");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Values.size());
    QVariantList bound{1};
    const QString condition = TDataHelperBase::InCondition(column, c.Values, bound);
    if (c.Values.size() == 1) {
      EXPECT_EQ(condition, u'(' + column + QStringLiteral(" IN (:P1))"));
    }
    EXPECT_EQ(bound.size(), 1 + c.Bound);
    TVDORowCursor rows(*Db, QStringLiteral("SELECT ID FROM ") + Table + QStringLiteral(" WHERE ID >= :P0 AND ") +
                               condition + QStringLiteral(" ORDER BY ID"),
                       bound);
    std::vector<qint64> read;
    while (rows.Next()) read.push_back(rows.Value(0).toLongLong());
    EXPECT_EQ(read, c.Rows);
  }
}

TEST_F(DataRowsOnServer, ValueThatDoesNotFitFailsAlike) {
  if (!IsSqlite()) GTEST_SKIP() << "only the embedded database keeps values of another kind";
  QString expected;
  try {
    TableJSON(Select(), {0});
  } catch (const EVardokError& e) {
    expected = QString::fromUtf8(e.what());
  }
  ASSERT_FALSE(expected.isEmpty());
  TVDORowCursor rows(*Db, Select(), {0});
  TDataJSONWriter answer(TDataJSONWriter::jwDataset);
  try {
    answer.WriteDataset(rows);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), expected);
  }
}

TEST_F(DataRowsOnServer, KeptStatementsFollowTableChangesAndErrorsStayTheDrivers) {
  const QString sql = QStringLiteral("SELECT * FROM ") + Table + QStringLiteral(" WHERE ID = :P0");
  const auto columns = [&] {
    TVDORowCursor rows(*Db, sql, {1});
    EXPECT_TRUE(rows.Next());
    return rows.ColumnCount();
  };
  const int before = columns();
  EXPECT_EQ(columns(), before);
  Exec(QStringLiteral("ALTER TABLE ") + Table + QStringLiteral(" ADD COLUMN EXTRA INTEGER"));
  EXPECT_EQ(columns(), before + 1);
  EXPECT_EQ(TableJSON(sql, {1}), [&] {
    TVDORowCursor rows(*Db, sql, {1});
    TDataJSONWriter answer(TDataJSONWriter::jwDataset);
    answer.WriteDataset(rows);
    return answer.Text();
  }());
  // A missing table: the driver's error, as the memory-table way reports it.
  const QString missing = QStringLiteral("SELECT * FROM VARDOK_NO_SUCH_TABLE WHERE ID = :P0");
  QString expected, actual;
  try {
    TableJSON(missing, {1});
  } catch (const EVardokError& e) {
    expected = QString::fromUtf8(e.what());
  }
  try {
    TVDORowCursor rows(*Db, missing, {1});
  } catch (const EVardokError& e) {
    actual = QString::fromUtf8(e.what());
  }
  EXPECT_FALSE(expected.isEmpty());
  // The driver numbers its statements.
  static const QRegularExpression statementName(QStringLiteral("qpsqlpstmt_[0-9a-f]+"));
  EXPECT_EQ(actual.replace(statementName, QString()), expected.replace(statementName, QString()));
  // Bound values the native road does not take are left to the driver.
  TVDORowCursor dated(*Db, QStringLiteral("SELECT ID FROM ") + Table + QStringLiteral(" WHERE D = :P0 OR ID = 1"),
                      {QVariant(QDate(2020, 12, 31))});
  EXPECT_FALSE(dated.Native());
  ASSERT_TRUE(dated.Next());
  EXPECT_EQ(dated.Value(0).toInt(), 1);
}

// A kept statement's columns are those of the table as it is: changed by another
// connection (a column added, renamed with as many columns as before, dropped), the next
// cursor and the dataset written from it name the columns as the driver does.
TEST_F(DataRowsOnServer, KeptColumnsFollowTableChangesOfAnotherConnection) {
  const QString table = Table + QStringLiteral("_K");
  Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NAME VARCHAR(20), LOCID INTEGER)").arg(table));
  Exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'Sand', 7)").arg(table));
  TVDOBASDatabase other(FDC_DataBase, QStringLiteral("ROWS_OTHER"));
  other.VDO_OpenConnection(ConnectionString, QString(), true);
  ASSERT_TRUE(other.IsOpen());
  const QString sql = QStringLiteral("SELECT T.* FROM ") + table + QStringLiteral(" T WHERE ID = :P0");
  QList<TVDOCursorColumn> last;
  const auto names = [&] {
    TVDORowCursor rows(*Db, sql, {1});
    last = rows.Columns();
    QStringList shown;
    for (const TVDOCursorColumn& c : rows.Columns()) shown << c.Name.toUpper();
    return shown.join(u',');
  };
  const auto written = [&] {
    TVDORowCursor rows(*Db, sql, {1});
    TDataJSONWriter answer(TDataJSONWriter::jwContainer);
    answer.AddDataset(QStringLiteral("K"), rows);
    return answer.Text();
  };
  const auto expected = [&] {
    auto root = TVClass_VardokDataContainer::CreateRoot();
    static_cast<TVClass_VardokDataContainer*>(root.get())->AddDataset(QStringLiteral("K"), TableJSON(sql, {1}));
    return root->SaveToJSONExportString();
  };
  EXPECT_EQ(names(), QStringLiteral("ID,NAME,LOCID"));
  const QList<TVDOCursorColumn> first = last;
  EXPECT_EQ(names(), QStringLiteral("ID,NAME,LOCID"));
  if (IsSqlite()) {
    EXPECT_TRUE(last.isSharedWith(first)) << "the columns are worked out again";
  }
  EXPECT_EQ(written(), expected());
  EXPECT_EQ(written(), expected());
  const struct {
    const char* Change;
    const char* Names;
    const char* Shown;
  } changes[] = {
      {"ADD COLUMN DEPTH DOUBLE PRECISION", "ID,NAME,LOCID,DEPTH", "\"DEPTH\""},
      {"RENAME COLUMN DEPTH TO BASE", "ID,NAME,LOCID,BASE", "\"BASE\""},
      {"RENAME COLUMN NAME TO SOIL", "ID,SOIL,LOCID,BASE", "\"SOIL\""},
      {"DROP COLUMN BASE", "ID,SOIL,LOCID", "\"SOIL\""},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Change);
    other.ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + u' ' + QLatin1String(c.Change));
    EXPECT_EQ(names(), QLatin1String(c.Names));
    const QString text = written();
    EXPECT_TRUE(text.contains(QLatin1String(c.Shown))) << text.toStdString();
    EXPECT_EQ(text, expected());
    EXPECT_EQ(written(), text);
  }
  Exec(QStringLiteral("DROP TABLE ") + table);
}

// A read snapshot shares one read among its statements and leaves nothing behind: a write
// by another connection after it is seen by the next read, a write of its own connection
// made after it is committed at once (the other connection sees it), and inside an open
// transaction it neither commits nor ends that transaction.
TEST_F(DataRowsOnServer, ReadSnapshotsLeaveEveryWriteSeenAndTransactionsOpen) {
  TVDOBASDatabase other(FDC_DataBase, QStringLiteral("ROWS_OTHER"));
  other.VDO_OpenConnection(ConnectionString, QString(), true);
  ASSERT_TRUE(other.IsOpen());
  const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + Table + QStringLiteral(" WHERE ID >= :P0");
  const auto rowsOf = [&count](TVDODatabase& db) {
    TVDORowCursor rows(db, count, {0});
    EXPECT_TRUE(rows.Next());
    return rows.Value(0).toInt();
  };
  const auto inSnapshot = [&rowsOf](TVDODatabase& db) {
    const TVDOReadSnapshot snapshot(db);
    const int first = rowsOf(db);
    EXPECT_EQ(rowsOf(db), first);
    return first;
  };
  const int start = inSnapshot(*Db);
  other.ExecuteSQL(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (ID) VALUES (10)"));
  EXPECT_EQ(inSnapshot(*Db), start + 1);
  Exec(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (ID) VALUES (11)"));
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(rowsOf(other), start + 2);
  Db->VDO_BeginTransaction();
  Exec(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (ID) VALUES (12)"));
  EXPECT_EQ(inSnapshot(*Db), start + 3);
  EXPECT_TRUE(Db->InTransaction());
  Db->VDO_RollbackTransaction();
  EXPECT_EQ(rowsOf(*Db), start + 2);
  EXPECT_EQ(inSnapshot(other), start + 2);
}

}  // namespace
