// Table commands of the generic SQL database on a real database: tables created from
// catalogue structures, whole-table writes and reads, reads that take their structure
// from the result, parameter reads, structure checks and column changes. Compiled once;
// each run takes its kind from VARDOK_TEST_SERVER ("sqlite", "pg", "mariadb" or
// "firebird").

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "support/message_suite.h"
#include "model/database/command_model.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// Shows a QString as quoted text in failure messages. It has to stay in the global namespace,
// where the lookup by argument type searches.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Read once before the tests start. The tests branch on it where SQLite behaves differently from
// the servers.
const QString kServer = VardokTestServer();

// Collects the SQL log.
class TLogLines : public TVDODatabaseLogTarget {
 public:
  // Case is ignored so that a table or index name is found however the logged line spells it.
  bool Contains(const QString& text) const {
    for (const QString& l : Lines)
      if (l.contains(text, Qt::CaseInsensitive)) return true;
    return false;
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  qint32 CountOf(const QString& text) const {
    qint32 n = 0;
    for (const QString& l : Lines)
      if (l.contains(text, Qt::CaseInsensitive)) ++n;
    return n;
  }
};

// Joins the entries of the error, so a search also finds details that are not in its main message.
QString ErrorText(const EVardokError& e) { return e.Errors().join(QStringLiteral("\n")); }

// Each test works on an open Db of its own and takes its table names from Fresh, which notes them
// for TearDown to drop. Tables on a server outlive the process, so a test that creates one under a
// name not noted here would leave it for the next run.
class TableCommands : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(FDir.isValid());
    const QString cs = ConnectionString();
    // A fatal failure in SetUp skips the test body, but GoogleTest still runs TearDown, which is
    // why the cleanup there tests Db first.
    ASSERT_FALSE(cs.isEmpty()) << "server fixture not running";
    Db = std::make_unique<TVDOBASDatabase>(FDC_DataBase, QStringLiteral("TC"));
    Db->VDO_OpenConnection(cs, QString(), true);
    ASSERT_TRUE(Db->IsOpen());
  }

  void TearDown() override {
    // Detached before anything else, because the log targets are locals of the test bodies. After
    // a failed assertion the pointer could still lead to one that is gone, and the cleanup below
    // uses the database.
    VDO_AttachLogTarget(nullptr);
    for (const QString& t : FCreated) {
      // The try stands inside the loop, so a table that cannot be dropped does not keep the
      // remaining ones from being tried.
      try {
        if (Db && Db->VDO_TableExists(t)) Db->DoNotUse_DropTableInDB(t);
      } catch (const std::exception&) {
      }
    }
    // The connection is closed here, ahead of the base class's teardown and of FDir, whose
    // destructor removes the directory with the SQLite file.
    Db.reset();
    MessageSuite::TearDown();
  }

  QString ConnectionString() {
    return VardokTestConnectionString(kServer, FDir.filePath(QStringLiteral("tc.db")));
  }

  // A fresh table name of this test (dropped before and after).
  QString Fresh(const QString& name) {
    // The leading VARDOK_ is seven characters long. DDLCommandSets relies on that when it cuts the
    // prefix off with mid(7), so a change here has to be made there too.
    const QString t = QStringLiteral("VARDOK_T11") + name;
    if (Db->VDO_TableExists(t)) Db->DoNotUse_DropTableInDB(t);
    // The name is noted before the table exists. That does no harm, as TearDown asks for the table
    // before it drops it.
    FCreated.append(t);
    return t;
  }

  std::unique_ptr<TVClass_Table> EmptyTable() { return TVClass_Table::CreateRoot(); }

  QTemporaryDir FDir;
  std::unique_ptr<TVDOBASDatabase> Db;
  QStringList FCreated;
};

// A value of each kind that reads back as the same text.
QString SampleValue(const TVClass_FieldDef& def, int row) {
  // The doubles end in .25 and .5, which binary floating point holds exactly, so no rounding can
  // alter their text. Days start at 10, which keeps them at two digits for the rows 0 to 2 used
  // here.
  switch (def.FieldTypeType()) {
    case vardft_Int:
      return QString::number(row * 7 + 3);
    case vardft_Double:
      return row == 0 ? QStringLiteral("3512345.25") : QStringLiteral("-12.5");
    case vardft_Date:
      return QStringLiteral("%1.01.2024").arg(10 + row);
    case vardft_TimeStamp:
      return QStringLiteral("%1.02.2023 13:45:10:000").arg(10 + row);
    default: {
      // Row 1 brings a quote and a non-ASCII letter to test binding and encoding. The text is cut
      // to the field's length, so a field of length 4 gets "it's"; qMax leaves at least one
      // character for a field of length 0.
      const QString base = row == 1 ? QStringLiteral("it's Ünter") : QStringLiteral("R%1").arg(row);
      return base.left(qMax(1, qint32(def.Field_Len())));
    }
  }
}

// Each catalogue structure is created as a table, filled with three sample rows, then read into a
// second table of the same structure and compared field by field.
TEST_F(TableCommands, CatalogueTablesRoundTripAndGetTheirIndexes) {
  struct Case {
    const char* Descriptor;
    const char* UniqueIndex;  // the suffix of the unique index of the structure
  } cases[] = {{"DATTABS", "_I3"}, {"LOCREG", "_I4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Descriptor);
    const QString table = Fresh(QString::fromLatin1(c.Descriptor));
    auto source = TVClass_Table::CreateFromSystemStructure(QString::fromLatin1(c.Descriptor));
    TVClass_FieldDefs& defs = *source->FieldDefs();
    ASSERT_GT(defs.Count(), 3);
    TLogLines log;
    VDO_AttachLogTarget(&log);
    Db->CreateTableInDB(defs, table);
    VDO_AttachLogTarget(nullptr);
    // The index is named after the table plus a suffix, as in VARDOK_T11DATTABS_I3. The log proves
    // that the statement said UNIQUE; the index list read below proves that the database has the
    // index.
    EXPECT_TRUE(log.Contains(QStringLiteral("CREATE UNIQUE INDEX ") + table +
                             QString::fromLatin1(c.UniqueIndex) + QStringLiteral(" ON ")));
    QStringList indexes;
    Db->VDO_TableGetIndexList(table, indexes);
    // Case is ignored because a server may report unquoted names in its own case.
    EXPECT_TRUE(indexes.contains(table + QString::fromLatin1(c.UniqueIndex), Qt::CaseInsensitive))
        << indexes.join(u',').toStdString();

    for (int row = 0; row < 3; ++row) {
      TVClass_Record* rec = source->AppendRecord();
      for (qint32 f = 0; f < defs.Count(); ++f)
        rec->SetValue(f, SampleValue(*defs.FieldDef(f), row));
    }
    Db->InsertTableData(table, *source, true);

    // Built from the same descriptor as source, so field f means the same column in both tables.
    // Rows are matched by position.
    auto back = TVClass_Table::CreateFromSystemStructure(QString::fromLatin1(c.Descriptor));
    ASSERT_EQ(Db->ReadFullTableContent(table, *back, {}), 3);
    for (int row = 0; row < 3; ++row)
      for (qint32 f = 0; f < defs.Count(); ++f)
        EXPECT_EQ(back->GetRecord(row)->GetValue(f), source->GetRecord(row)->GetValue(f))
            << "row " << row << " field " << defs.FieldDef(f)->Field_Name().toStdString();
  }
}

// A whole-table insert of more rows than one batch of the gateway: every row arrives in
// order, the log names the total; a bad value in the second batch fails the insert with that
// row's parameters and leaves no row of it behind.
TEST_F(TableCommands, WholeTableInsertOverSeveralBatches) {
  // Row 5001 lies beyond the first batch and still has a valid row, 5002, after it, so the failure
  // happens with rows sent before it and one left to send.
  constexpr qint32 kRows = 5003;
  struct Case {
    const char* Name;
    qint32 BadRow;  // the row with a value that is no number; -1 for none
  } cases[] = {{"all rows valid", -1}, {"a bad row in the second batch", 5001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString table = Fresh(QStringLiteral("WHOLE"));
    Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (NAME VARCHAR(20), NR INTEGER)"));
    auto source = EmptyTable();
    source->FieldDefs()->AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 20)->PhysicalDataType = ftString;
    source->FieldDefs()->AddTypedField(QStringLiteral("NR"), QString(), vardft_Int, 10)->PhysicalDataType = ftInteger;
    for (qint32 r = 0; r < kRows; ++r) {
      TVClass_Record* rec = source->AppendRecord();
      rec->SetValue(0, QStringLiteral("R%1").arg(r));
      // NR rises with the row number, so ORDER BY NR later restores the insert order. The bad
      // value carries its row number, which lets the error text be tied to exactly that row.
      rec->SetValue(1, r == c.BadRow ? QStringLiteral("no%1").arg(r) : QString::number(r * 3));
    }
    TLogLines log;
    VDO_AttachLogTarget(&log);
    if (c.BadRow < 0) {
      Db->InsertTableData(table, *source, true);
    } else {
      try {
        Db->InsertTableData(table, *source, true);
        // Reached only when the insert did not throw. ADD_FAILURE records the failure without
        // throwing, so the catch below does not swallow it.
        ADD_FAILURE() << "the bad row was inserted";
      } catch (const EVardokError& e) {
        const QString text = ErrorText(e);
        // Both parameters of the row must appear: R5001 from NAME, which is valid, and no5001 from
        // NR, which is not.
        EXPECT_TRUE(text.contains(QStringLiteral("R%1").arg(c.BadRow))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no%1").arg(c.BadRow))) << text.toStdString();
      }
    }
    VDO_AttachLogTarget(nullptr);
    // Checked for both cases: the line with the total of 5003 is logged even when the insert
    // fails.
    EXPECT_TRUE(log.Contains(GetMsgLabel(5210) + u' ' + QString::number(kRows)));
    // The table is not changed by the insert.
    EXPECT_EQ(source->GetRecordCount(), kRows);
    auto back = EmptyTable();
    const qint32 read = Db->ReadUnstructuredTableData(
        QStringLiteral("SELECT NAME, NR FROM ") + table + QStringLiteral(" ORDER BY NR"), *back, {});
    if (c.BadRow >= 0) {
      // Not one row may remain, including those of the first batch, so the batches have to succeed
      // or be undone together.
      EXPECT_EQ(read, 0);
      continue;
    }
    ASSERT_EQ(read, kRows);
    // Samples rows 0, 1000 and so on up to 5000; the check after the loop adds the last row, 5002.
    for (qint32 r = 0; r < kRows; r += 1000) {
      EXPECT_EQ(back->GetRecord(r)->GetValue(0), QStringLiteral("R%1").arg(r));
      EXPECT_EQ(back->GetRecord(r)->GetValue(1), QString::number(r * 3));
    }
    EXPECT_EQ(back->GetRecord(kRows - 1)->GetValue(0), QStringLiteral("R%1").arg(kRows - 1));
  }
}

TEST_F(TableCommands, ReadsTakeTheirStructureFromTheResult) {
  const QString table = Fresh(QStringLiteral("EXPAND"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table +
                 QStringLiteral(" (NAME VARCHAR(40), NR INTEGER)"));
  for (int i = 1; i <= 3; ++i)
    Db->ExecuteSQL(QStringLiteral("INSERT INTO %1 (NAME, NR) VALUES ('N%2', %3)")
                       .arg(table)
                       .arg(i)
                       .arg(i * 10));
  const QString select = QStringLiteral("SELECT NAME, NR FROM ") + table + QStringLiteral(" ORDER BY NR");

  auto t = EmptyTable();
  // The table starts without fields, so what the assertions below find was built from the result's
  // columns.
  EXPECT_EQ(Db->ReadUnstructuredTableData(select, *t, {}), 3);
  TVClass_FieldDefs& defs = *t->FieldDefs();
  ASSERT_EQ(defs.Count(), 2);
  EXPECT_EQ(defs.FieldDef(0)->Field_Name().toUpper(), QStringLiteral("NAME"));
  EXPECT_EQ(defs.FieldDef(0)->FieldTypeType(), vardft_Text);
  // The length comes from the declared VARCHAR(40), not from the longest value read.
  EXPECT_EQ(defs.FieldDef(0)->Field_Len(), 40);
  EXPECT_EQ(defs.FieldDef(1)->FieldTypeType(), vardft_Int);
  // An integer column gets length 10, the same length these tests give their own integer fields.
  EXPECT_EQ(defs.FieldDef(1)->Field_Len(), 10);
  for (int i = 0; i < 3; ++i) {
    // No id column is named in this read, so the record ids simply count from 1.
    EXPECT_EQ(t->GetRecord(i)->RecordID, i + 1);
    EXPECT_EQ(t->GetRecord(i)->GetValue(0), QStringLiteral("N%1").arg(i + 1));
    EXPECT_EQ(t->GetRecord(i)->GetValue(1), QString::number((i + 1) * 10));
  }

  // The record id from a column; structure only; nothing without expansion.
  auto byId = EmptyTable();
  // Column 0 of this select is NR, so the record ids become 10, 20 and 30. The select has no ORDER
  // BY, which is why the record is looked up by id and not by position.
  Db->ReadTableContent(QStringLiteral("SELECT NR, NAME FROM ") + table, *byId, 0, -1,
                       TReadTableContentOptions{rtcoo_ExpandStructure});
  ASSERT_EQ(byId->GetRecordCount(), 3);
  EXPECT_NE(byId->FindRecordByRecordID(20), nullptr);
  auto structureOnly = EmptyTable();
  // The result is 0 although the select matches three rows: the fields are set up and no record is
  // read.
  EXPECT_EQ(Db->ReadTableContent(select, *structureOnly, -1, -1,
                                 TReadTableContentOptions{rtcoo_ExpandStructure,
                                                          rtcoo_GetStructureOnly}),
            0);
  EXPECT_EQ(structureOnly->FieldDefs()->Count(), 2);
  EXPECT_EQ(Db->HasContent(select), true);
  EXPECT_EQ(Db->HasContent(QStringLiteral("SELECT NR FROM ") + table + QStringLiteral(" WHERE NR > 100")),
            false);

  QStringList values;
  EXPECT_EQ(Db->ReadFieldValues(table, QStringLiteral("NAME"), QStringLiteral("NR > 10"), values), 2);
  EXPECT_EQ(values, (QStringList{QStringLiteral("N2"), QStringLiteral("N3")}));
  // The list still holds N2 and N3 from the call before, so this also checks that a read without
  // matches empties it.
  EXPECT_EQ(Db->ReadFieldValues(table, QStringLiteral("NAME"), QStringLiteral("NR > 100"), values), 0);
  EXPECT_TRUE(values.isEmpty());
  // An empty condition counts the whole table.
  EXPECT_EQ(Db->GetRecordCount(table, QStringLiteral("NR"), QString()), 3);
  // The highest NR is 30, so the free id is 31: it follows the maximum and does not fill gaps such
  // as 1.
  EXPECT_EQ(Db->GetFreeID(table, QStringLiteral("NR")), 31);
}

// A table that takes a read's numbers as numbers holds the same values as one that takes
// their texts: each value's text, once asked for, and its number are the same.
TEST_F(TableCommands, ATableTakingNumbersAsNumbersReadsTheSameValues) {
  const QString table = Fresh(QStringLiteral("NUMBERS"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (N INTEGER, R DOUBLE PRECISION)"));
  // The values include both ends of the 32-bit integer range, a NULL, a fraction with no exact
  // binary form (0.1) and doubles that are very small or large, where number and text could most
  // easily drift apart.
  const char* const rows[][2] = {{"0", "0"},       {"-7", "-0.5"},       {"2147483647", "600037.5"},
                                 {"-2147483648", "0.1"}, {"42", "1e-05"}, {"1", "123456789012.5"},
                                 {"NULL", "2.5e15"}};
  for (const auto& row : rows)
    Db->ExecuteSQL(QStringLiteral("INSERT INTO %1 (N, R) VALUES (%2, %3)").arg(table, row[0], row[1]));
  // Sorting by R puts -0.5 first, then 0, 1e-05, 0.1 and 600037.5. The fixed checks at the end
  // rely on this: record 0 has N = -7 and record 4 has N = 2147483647.
  const QString select = QStringLiteral("SELECT N, R FROM ") + table + QStringLiteral(" ORDER BY R");
  auto texts = EmptyTable();
  auto numbers = EmptyTable();
  numbers->SetTakesNumbersAsNumbers(true);
  for (TVClass_Table* t : {texts.get(), numbers.get()}) {
    // The read gets no ctopt or rtcoo option to expand the structure, so the fields have to be
    // defined beforehand, in the order of the select.
    t->FieldDefs()->AddTypedField(QStringLiteral("N"), QString(), vardft_Int, 10);
    t->FieldDefs()->AddTypedField(QStringLiteral("R"), QString(), vardft_Double, 20);
    ASSERT_EQ(Db->ReadTableContent(select, *t, TReadTableContentOptions{}), qint32(std::size(rows)));
  }
  for (qint32 r = 0; r < texts->GetRecordCount(); ++r)
    for (qint32 f = 0; f < 2; ++f) {
      // The trace takes its text from texts on purpose. Asking numbers for it would create the
      // text before the number is read, and that order is part of the test.
      SCOPED_TRACE(texts->GetRecord(r)->GetValue(f).toStdString());
      // The number first: it needs no text, and the text made after it is the same.
      const double number = numbers->GetRecord(r)->GetValueReal(f), text = texts->GetRecord(r)->GetValueReal(f);
      // NaN is unequal even to itself, so two NaN results need their own test to count as the
      // same.
      EXPECT_TRUE(number == text || (std::isnan(number) && std::isnan(text))) << number << " " << text;
      EXPECT_EQ(numbers->GetRecord(r)->GetValue(f), texts->GetRecord(r)->GetValue(f));
      EXPECT_EQ(numbers->GetRecord(r)->GetValueInt(f), texts->GetRecord(r)->GetValueInt(f));
    }
  EXPECT_EQ(numbers->GetRecord(0)->GetValue(0), QStringLiteral("-7"));
  EXPECT_EQ(numbers->GetRecord(4)->GetValue(0), QStringLiteral("2147483647"));
  EXPECT_EQ(numbers->GetRecord(4)->GetValue(1), QStringLiteral("600037.5"));
}

// A stored value that does not convert to its field's kind stays as its text (a later
// save must not write NULL over it) and the log says so. Only SQLite stores such values.
TEST_F(TableCommands, AValueThatDoesNotConvertKeepsItsText) {
  if (kServer != QLatin1String("sqlite")) GTEST_SKIP() << "the servers refuse such values";
  const QString table = Fresh(QStringLiteral("RAW"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (NR INTEGER, D DATE)"));
  // SQLite's column types are only preferences: text that does not look like a number is stored as
  // text even in an INTEGER column.
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (NR, D) VALUES ('12a', 'soon')"));
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (NR, D) VALUES (7, '2021-03-04 10:11:12')"));
  auto t = EmptyTable();
  t->FieldDefs()->AddTypedField(QStringLiteral("NR"), QString(), vardft_Int, 10);
  t->FieldDefs()->AddTypedField(QStringLiteral("D"), QString(), vardft_Date, 10);
  TLogLines log;
  VDO_AttachLogTarget(&log);
  // The last argument is put in as a condition; 1=1 makes it a complete one, so the ORDER BY can
  // follow. SQLite sorts numbers before text, which puts 7 in record 0 and 12a in record 1.
  ASSERT_EQ(Db->ReadFullTableContent(table, *t, {}, QStringLiteral("1=1 ORDER BY NR")), 2);
  VDO_AttachLogTarget(nullptr);
  EXPECT_EQ(t->GetRecord(0)->GetValue(0), QStringLiteral("7"));
  // A date with a time of day does convert for a date field, and the time is dropped.
  EXPECT_EQ(t->GetRecord(0)->GetValue(1), QStringLiteral("04.03.2021"));
  EXPECT_EQ(t->GetRecord(1)->GetValue(0), QStringLiteral("12a"));
  EXPECT_EQ(t->GetRecord(1)->GetValue(1), QStringLiteral("soon"));
  // One line each for 12a and soon. The row with 7 adds none.
  EXPECT_EQ(log.CountOf(QStringLiteral("Value kept as text")), 2);
}

TEST_F(TableCommands, AReadWithParameterRowsRunsOncePerRow) {
  const QString table = Fresh(QStringLiteral("PARAM"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table +
                 QStringLiteral(" (NR INTEGER, NAME VARCHAR(20))"));
  for (int i = 1; i <= 4; ++i)
    Db->ExecuteSQL(QStringLiteral("INSERT INTO %1 (NR, NAME) VALUES (%2, 'N%2')").arg(table).arg(i));
  auto t = EmptyTable();
  t->FieldDefs()->AddTypedField(QStringLiteral("NR"), QString(), vardft_Int, 10)->PhysicalDataType =
      ftInteger;
  t->FieldDefs()->AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 20)->PhysicalDataType =
      ftString;
  // These records are the input of the read: field 0 of each is bound to :P0. NAME stays unset, so
  // a name found afterwards must come from the database.
  for (int nr : {3, 1, 4}) t->AppendRecord()->SetValue(0, QString::number(nr));
  TLogLines log;
  VDO_AttachLogTarget(&log);
  Db->ReadTableContent(QStringLiteral("SELECT NR, NAME FROM ") + table + QStringLiteral(" WHERE NR = :P0"),
                       *t, TReadTableContentOptions{});
  VDO_AttachLogTarget(nullptr);
  // The rows found take the place of the parameter rows and do not add to them. They follow the
  // parameters' order 3, 1, 4 and not the order of NR.
  ASSERT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(t->GetRecord(0)->GetValue(1), QStringLiteral("N3"));
  EXPECT_EQ(t->GetRecord(1)->GetValue(1), QStringLiteral("N1"));
  EXPECT_EQ(t->GetRecord(2)->GetValue(1), QStringLiteral("N4"));
  // The log shows one such line for each parameter row, which proves that the statement ran three
  // times.
  EXPECT_EQ(log.CountOf(QStringLiteral(":-----")), 3);
}

TEST_F(TableCommands, StructureChecksReportWhatDoesNotMatch) {
  const QString table = Fresh(QStringLiteral("CHECK"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table +
                 QStringLiteral(" (A INTEGER, X VARCHAR(10), D DATE, TS TIMESTAMP)"));
  // Message and Args describe the detail line expected in the error. For message 1888 the
  // arguments are the position counted from 1, the wanted name and the name found there, or "-"
  // where any order is allowed and the name is absent.
  struct Case {
    const char* Name;
    std::vector<std::pair<const char*, TVardokFieldType>> Fields;
    TCheckTableOptions Options;
    quint16 Message;
    TVarArgs Args;
  } cases[] = {
      {"renamed second column", {{"A", vardft_Int}, {"B", vardft_Text}}, {}, 1888,
       {2, QStringLiteral("B"), QStringLiteral("X")}},
      {"time stamp over a date", {{"A", vardft_Int}, {"X", vardft_Text}, {"D", vardft_TimeStamp}}, {},
       5868, {QStringLiteral("D")}},
      {"missing name, any order", {{"X", vardft_Text}, {"Z", vardft_Int}},
       {ctopt_AllowAlternateOrder}, 1888, {2, QStringLiteral("Z"), QStringLiteral("-")}},
      {"text over a number", {{"A", vardft_Text}}, {}, 1889, {QStringLiteral("A")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto t = EmptyTable();
    for (const auto& [name, kind] : c.Fields)
      t->FieldDefs()->AddTypedField(QString::fromLatin1(name), QString(), kind, 10);
    try {
      // No case passes ctopt_RaiseException, yet the error is expected: this call raises it by
      // itself, unlike a check that runs within a command set.
      Db->CheckTableInDB(table, tddl_Check, *t->FieldDefs(), c.Options);
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      const QStringList& lines = e.Errors();
      // Both expected lines are made from message numbers, so the test does not depend on the
      // wording of the messages.
      const QString detail = EVardokError::CreateResFmt(c.Message, c.Args).Message();
      const QString wrap = EVardokError::CreateResFmt(1892, {table}).Message();
      // An exact match is tried first, then one that ignores case, since a server may spell a
      // column differently: PostgreSQL reports an unquoted X as x.
      const qsizetype at = lines.indexOf(detail) >= 0
                               ? lines.indexOf(detail)
                               : [&] {
                                   for (qsizetype i = 0; i < lines.size(); ++i)
                                     if (lines.at(i).compare(detail, Qt::CaseInsensitive) == 0) return i;
                                   return qsizetype(-1);
                                 }();
      ASSERT_GE(at, 0) << ErrorText(e).toStdString();
      // The detail comes first and the line naming the table directly after it, so the entry
      // behind it must exist before it is compared.
      ASSERT_LT(at + 1, lines.size());
      EXPECT_EQ(lines.at(at + 1), wrap);
    }
  }
  // A date field over a time-stamp column passes; the check finds lengths and positions.
  TVDO_DF_DDLCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_DDLCommand>();
  cmd->DDLAction = tddl_Check;
  cmd->TableName = table;
  // The fields below are listed in another order than the columns and leave some out, so the check
  // must be allowed to match by name.
  cmd->CommandOptions = TCheckTableOptions{ctopt_RaiseException, ctopt_AllowAlternateOrder};
  cmd->TabDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("TS"), vardft_Date, 10, 0, ftUnknown, 0));
  cmd->TabDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("X"), vardft_Text, 30, 0, ftUnknown, 0));
  // The set takes ownership in the next step. This pointer stays usable for reading the results as
  // long as set lives.
  TVDO_DF_DDLCommand* c = cmd.get();
  set.CommandSet.Add(std::move(cmd));
  Db->VDO_DDLCommandSet(set);
  EXPECT_TRUE(c->StrCheckOK);
  // The check overwrites the requested length 30 with the 10 of the actual column.
  EXPECT_EQ(c->TabDef.At(1)->FldLen, 10);
  // PhysIndex counts the table's columns from 0. In A, X, D, TS the column TS is 3 and X is 1,
  // whatever their places in the command.
  EXPECT_EQ(c->TabDef.At(0)->PhysIndex, 3);
  EXPECT_EQ(c->TabDef.At(1)->PhysIndex, 1);
}

// What the database check of a stored table does with the gateway: columns the system
// structure adds are appended, text columns it widens are changed.
void UpdateStoredTable(TVDOBASDatabase& db, const QString& table, TVClass_FieldDefs& system) {
  // Starts empty; the check with ctopt_ExpandStructure fills it with the columns that the database
  // reports.
  auto stored = TVClass_Table::CreateRoot();
  db.CheckTableInDB(table, tddl_Check, *stored->FieldDefs(), TCheckTableOptions{ctopt_ExpandStructure});
  for (qint32 i = 0; i < system.Count(); ++i) {
    const TVClass_FieldDef& sys = *system.FieldDef(i);
    // Columns are matched by name, so their order in the two structures does not matter. A
    // negative index means that the stored table lacks the column.
    const qint32 at = stored->FieldDefs()->FindFieldIndex(sys.Field_Name());
    if (at < 0) {
      db.AlterTableAddField(table, sys);
    } else {
      const TVClass_FieldDef& have = *stored->FieldDefs()->FieldDef(at);
      // Both answers are needed: the column must differ, and the change must be one that can be
      // made. A difference that cannot be changed is passed over without an error.
      if (have.DB_FieldNeedsUpdate(sys) && have.DB_CanUpdateField(sys)) {
        db.AlterTableModifyField(table, sys);
      }
    }
  }
}

TEST_F(TableCommands, StructureChecksAddAndWidenColumnsOnce) {
  const QString table = Fresh(QStringLiteral("WIDEN"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (A INTEGER, T VARCHAR(10))"));
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (A, T) VALUES (1, 'short')"));
  auto system = EmptyTable();
  system->FieldDefs()->AddTypedField(QStringLiteral("A"), QString(), vardft_Int, 10);
  system->FieldDefs()->AddTypedField(QStringLiteral("T"), QString(), vardft_Text, 40);
  system->FieldDefs()->AddTypedField(QStringLiteral("N"), QString(), vardft_Text, 20);
  // SQLite keeps any text in any column: widening is no statement there.
  const qint32 expected = kServer == QLatin1String("sqlite") ? 1 : 2;
  TLogLines log;
  VDO_AttachLogTarget(&log);
  UpdateStoredTable(*Db, table, *system->FieldDefs());
  VDO_AttachLogTarget(nullptr);
  // The servers need two statements, one to widen T and one to add N. SQLite needs only the one
  // for N.
  EXPECT_EQ(log.CountOf(QStringLiteral("ALTER TABLE ")), expected);
  auto after = EmptyTable();
  Db->CheckTableInDB(table, tddl_Check, *after->FieldDefs(), TCheckTableOptions{ctopt_ExpandStructure});
  ASSERT_EQ(after->FieldDefs()->Count(), 3);
  // On SQLite the column keeps its declared length of 10, so the new length can be checked on the
  // servers only.
  if (kServer != QLatin1String("sqlite")) { EXPECT_EQ(after->FieldDefs()->FieldDef(1)->Field_Len(), 40); }
  EXPECT_EQ(after->FieldDefs()->FieldDef(2)->Field_Len(), 20);
  // A long value now fits; the second check changes nothing.
  Db->ExecuteSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET T = '") + QString(40, u'x') +
                 QStringLiteral("'"));
  TLogLines second;
  VDO_AttachLogTarget(&second);
  UpdateStoredTable(*Db, table, *system->FieldDefs());
  VDO_AttachLogTarget(nullptr);
  // This holds on SQLite too, where the declared length still differs from the system structure:
  // modifying the column sends no statement there.
  EXPECT_EQ(second.CountOf(QStringLiteral("ALTER TABLE ")), 0);
}

TEST_F(TableCommands, DDLCommandSets) {
  const QString table = Fresh(QStringLiteral("DDL"));
  auto structure = EmptyTable();
  TVClass_FieldDefs& defs = *structure->FieldDefs();
  defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
  defs.AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 20);
  auto ext = EmptyTable();
  ext->FieldDefs()->AddTypedField(QStringLiteral("EXTRA"), QString(), vardft_Text, 12);

  // Check-or-create creates the table with its combination indexes, then checks it.
  TVDO_DF_DDLCommandSet set;
  // The command takes the name without its VARDOK_ prefix, hence mid(7), while the table is
  // created under the full name. Each line of the last argument is one index: "ID,NAME" becomes
  // _C1 and "NAME" becomes _C2. The returned command belongs to set.
  TVDO_DF_DDLCommand* create = TVDOBASDatabase::AddDDLCommand(
      set, tddl_CheckOrCreate, table.mid(7), *structure->GetTableStructure(),
      TCheckTableOptions{ctopt_RaiseException}, nullptr, QStringLiteral("ID,NAME\r\nNAME"));
  TLogLines log;
  VDO_AttachLogTarget(&log);
  Db->VDO_DDLCommandSet(set);
  VDO_AttachLogTarget(nullptr);
  // The flag reports the state after the run: the table did not exist before and was created by
  // this command.
  EXPECT_TRUE(create->TabExists);
  EXPECT_TRUE(create->StrCheckOK);
  EXPECT_TRUE(log.Contains(QStringLiteral("CREATE INDEX ") + table + QStringLiteral("_C1 ON ")));
  EXPECT_TRUE(log.Contains(QStringLiteral("CREATE INDEX ") + table + QStringLiteral("_C2 ON ")));
  EXPECT_TRUE(Db->VDO_TableExists(table));

  // On the existing table the extension columns are added and enter the field list.
  TVDO_DF_DDLCommandSet again;
  TVDO_DF_DDLCommand* check = TVDOBASDatabase::AddDDLCommand(
      again, tddl_CheckOrCreate, table.mid(7), *structure->GetTableStructure(),
      TCheckTableOptions{ctopt_RaiseException, ctopt_AppendExtendedFields},
      ext->GetTableStructure());
  Db->VDO_DDLCommandSet(again);
  EXPECT_TRUE(check->StrCheckOK);
  // ID and NAME come first and the extension field is appended, so EXTRA is found at index 2.
  ASSERT_EQ(check->TabDef.Count(), 3);
  EXPECT_EQ(check->TabDef.At(2)->FldName.toUpper(), QStringLiteral("EXTRA"));
  EXPECT_TRUE(Db->VDO_FieldExists(table, QStringLiteral("EXTRA")));

  // A failing check without the raise option leaves the set running and is not checked;
  // an extension column that cannot be added is reported, not passed as checked.
  TVDO_DF_DDLCommandSet failing;
  auto bad = std::make_unique<TVDO_DF_DDLCommand>();
  bad->DDLAction = tddl_Check;
  bad->TableName = table;
  bad->CommandOptions = TCheckTableOptions{ctopt_AppendExtendedFields};
  bad->TabDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("ID"), vardft_Int, 10, 0, ftUnknown, 0));
  // The closing bracket makes the name unusable in an ALTER TABLE statement, so adding the column
  // has to fail, whereas the check of ID alone would pass.
  bad->TabDefExt.Add(
      std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("BAD)"), vardft_Text, 10, 0, ftUnknown, 0));
  TVDO_DF_DDLCommand* badCmd = bad.get();
  failing.CommandSet.Add(std::move(bad));
  // Placed behind the failing command, so its TabExists can become true only if the set went on
  // after the failure.
  auto exists = std::make_unique<TVDO_DF_DDLCommand>();
  exists->DDLAction = tddl_Exists;
  exists->TableName = table;
  TVDO_DF_DDLCommand* existsCmd = exists.get();
  failing.CommandSet.Add(std::move(exists));
  Db->VDO_DDLCommandSet(failing);
  EXPECT_FALSE(badCmd->StrCheckOK);
  EXPECT_TRUE(existsCmd->TabExists);
  // The same set runs a second time with only this option changed, which shows that the option
  // alone decides whether the failure is thrown.
  badCmd->CommandOptions.Include(ctopt_RaiseException);
  EXPECT_THROW(Db->VDO_DDLCommandSet(failing), EVardokError);

  // Column changes and drops.
  try {
    // The name is looked up in defs, which holds ID and NAME only, so NAME2 is unknown there.
    Db->AlterTableAddField(table, defs, QStringLiteral("NAME2"));
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Alter Table: New Field Unknown."));
  }
  // The lower-case name must reach the column that was added as EXTRA.
  Db->AlterTableDropField(table, QStringLiteral("extra"));
  EXPECT_FALSE(Db->VDO_FieldExists(table, QStringLiteral("EXTRA")));
}

}  // namespace

namespace {

// A read asked to be read-only cannot write on the products that have such a mode, also
// inside an open transaction where the product allows it; afterwards the connection writes
// again. Bound values reach the statement.
TEST_F(TableCommands, AReadOnlyReadRefusesToWriteAndLeavesTheConnectionWriting) {
  const TVDO_ProviderType product = Db->GetProviderType();
  if (product == ProviderType_Firebird) GTEST_SKIP() << "the product has no read-only mode for one statement";
  const QString t = Fresh(QStringLiteral("RO"));
  Db->ExecuteSQL(QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" (N INTEGER)"));
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" VALUES (1)"));
  const auto count = [&] { return Db->GetFieldValueUserSQL(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(); };
  // With RETURNING the delete yields rows like a select, so a read would accept it and the row
  // would be gone. Only the read-only mode can stop it.
  const QString remove = QStringLiteral("DELETE FROM ") + t + QStringLiteral(" RETURNING N");
  const TReadTableContentOptions readOnly{rtcoo_ExpandStructure, rtcoo_ReadOnly};
  // The products raise different errors, so any exception will do. The count below shows that the
  // row is still there.
  EXPECT_ANY_THROW(Db->ReadTableContent(remove, {}, *EmptyTable(), readOnly));
  EXPECT_EQ(count(), 1);
  auto found = EmptyTable();
  // The list {1} supplies the value for :P0. This read is allowed and must work in the same mode
  // that refused the delete.
  EXPECT_EQ(Db->ReadTableContent(QStringLiteral("SELECT N FROM ") + t + QStringLiteral(" WHERE N = :P0"), {1}, *found,
                                 readOnly),
            1);
  // Fails if the read-only mode of either read above is still in force on the connection.
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" VALUES (2)"));
  EXPECT_EQ(count(), 2) << "the connection writes again";
  if (product == ProviderType_MySQL) return;  // no read-only mode inside a transaction
  Db->VDO_BeginTransaction();
  // PostgreSQL refuses further statements in a transaction after an error until it is rolled back,
  // at least to a savepoint. The insert and commit that follow therefore show that the failed read
  // was undone by itself, without losing the caller's transaction.
  EXPECT_ANY_THROW(Db->ReadTableContent(remove, {}, *EmptyTable(), readOnly));
  Db->ExecuteSQL(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" VALUES (3)"));
  Db->VDO_CommitTransaction();
  // The rows are 1, 2 and 3: the delete removed nothing, and the insert made after the refusal was
  // committed.
  EXPECT_EQ(count(), 3) << "the open transaction carried on";
}

}  // namespace
