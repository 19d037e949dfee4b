#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <cmath>

#include "core/vardok_error.h"
#include "model/database/database_settings.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/memory_table.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class MemoryTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }

  // A group whose database holds the table SRC with three rows.
  static std::shared_ptr<TVardokMemTableGroup> SourceGroup() {
    auto group = std::make_shared<TVardokMemTableGroup>();
    QSqlQuery q(group->Connection());
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE SRC (ID INTEGER, NAME VARCHAR(20), VAL DOUBLE)")));
    EXPECT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO SRC VALUES (1, 'one', 1.5), (2, 'two', NULL), (3, 'three', -2.25)")));
    return group;
  }

  static QList<QVariantList> Rows(TVardokMemTable& t) {
    QList<QVariantList> rows;
    for (t.First(); !t.Eof(); t.Next()) {
      QVariantList row;
      for (qint32 i = 0; i < t.FieldCount(); ++i) row.append(t.Value(i));
      rows.append(row);
    }
    return rows;
  }
};

TEST_F(MemoryTableTest, AQueryResultBecomesTheContentWithRowsCountedFromZero) {
  auto group = SourceGroup();
  TVardokMemTable t;
  t.ReadFullTable(QStringLiteral("SELECT ID, NAME, VAL FROM SRC ORDER BY ID"), group->Connection());
  ASSERT_EQ(t.FieldCount(), 3);
  EXPECT_EQ(t.FieldDefs()[0].DataType, ftInteger);
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.RecNo(), 0);
  EXPECT_TRUE(t.Bof());
  t.SetRecNo(2);
  EXPECT_EQ(t.FieldValue(QStringLiteral("name")).toString(), QStringLiteral("three"));
  EXPECT_DOUBLE_EQ(t.Value(2).toDouble(), -2.25);
  t.Next();
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.RecNo(), 2);
  t.SetRecNo(1);
  EXPECT_TRUE(t.Value(2).isNull());
  t.Prior();
  t.Prior();
  EXPECT_TRUE(t.Bof());
  EXPECT_EQ(t.RecNo(), 0);
  EXPECT_THROW(t.SetRecNo(3), std::out_of_range);
  EXPECT_THROW(t.FieldValue(QStringLiteral("NOPE")), EVardokError);

  TVardokMemTable empty;
  empty.ReadFullTable(QStringLiteral("SELECT ID, NAME FROM SRC WHERE ID > 9"), group->Connection());
  EXPECT_EQ(empty.FieldCount(), 2);
  EXPECT_EQ(empty.FieldDefs()[1].Name, QStringLiteral("NAME"));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.RecNo(), -1);
  EXPECT_TRUE(empty.Eof());
  EXPECT_THROW(empty.Value(0), EVardokError);
  // A failing query leaves the table as it was.
  EXPECT_THROW(t.ReadFullTable(QStringLiteral("SELECT * FROM NOWHERE"), group->Connection()),
               EVardokError);
  EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(MemoryTableTest, TablesOfAGroupAnswerLocalSQL) {
  auto group = std::make_shared<TVardokMemTableGroup>();
  TVardokMemTable objects(group), layers(group), joined(group);
  objects.SetTableName(QStringLiteral("OBJ"));
  objects.CreateDataSet({{QStringLiteral("LOCID"), ftInteger, 0}, {QStringLiteral("NAME"), ftWideString, 20}});
  objects.AppendRecord({1, QStringLiteral("B1")});
  objects.AppendRecord({2, QStringLiteral("B2")});
  layers.CreateDataSet({{QStringLiteral("LOCID"), ftInteger, 0}, {QStringLiteral("DEPTH"), ftFloat, 0}});
  layers.SetTableName(QStringLiteral("LAY"));  // renamed with its rows
  layers.AppendRecord({1, 0.5});
  layers.AppendRecord({1, 2.0});
  layers.AppendRecord({2, 1.0});
  joined.ReadFullTable(QStringLiteral("SELECT o.NAME, MAX(l.DEPTH) AS DEPTH, o.LOCID, l.LOCID "
                                      "FROM OBJ o JOIN LAY l ON l.LOCID = o.LOCID "
                                      "GROUP BY o.LOCID ORDER BY o.LOCID"),
                       group->Connection());
  ASSERT_EQ(joined.RecordCount(), 2);
  EXPECT_EQ(joined.FieldDefs()[3].Name, QStringLiteral("LOCID_1"));
  EXPECT_EQ(Rows(joined)[0].mid(0, 2), (QVariantList{QStringLiteral("B1"), 2.0}));
  // A table can take a query over itself.
  objects.ReadFullTable(QStringLiteral("SELECT NAME FROM OBJ WHERE LOCID = 2"), group->Connection());
  EXPECT_EQ(Rows(objects), (QList<QVariantList>{{QStringLiteral("B2")}}));
  EXPECT_THROW(layers.SetTableName(QStringLiteral("OBJ")), EVardokError);
  EXPECT_EQ(layers.TableName(), QStringLiteral("LAY"));
  EXPECT_EQ(layers.RecordCount(), 3);
}

TEST_F(MemoryTableTest, RowsAreEditedInPlaceAndKeepTheirOrder) {
  TVardokMemTable t;
  t.CreateDataSet({{QStringLiteral("N"), ftInteger, 0}, {QStringLiteral("T"), ftWideString, 10},
                   {QStringLiteral("n"), ftInteger, 0}});
  EXPECT_EQ(t.FieldDefs()[2].Name, QStringLiteral("n_1"));
  for (int i : {1, 2, 4}) t.AppendRecord({i});
  t.SetRecNo(2);
  t.Insert();
  t.SetValue(0, QStringLiteral("3"));  // converted to the field's kind
  t.Post();
  EXPECT_EQ(t.RecNo(), 2);
  t.First();
  t.Edit();
  t.SetFieldValue(QStringLiteral("T"), QStringLiteral("first"));
  t.Next();  // posts the edit
  EXPECT_EQ(t.State(), mtsBrowse);
  t.Edit();
  t.SetValue(1, QStringLiteral("dropped"));
  t.Cancel();
  t.Append();
  t.SetValue(0, 5);
  t.Cancel();
  QList<qint64> numbers;
  for (const QVariantList& row : Rows(t)) numbers.append(row[0].toLongLong());
  EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3, 4}));
  t.First();
  EXPECT_EQ(t.Value(1).toString(), QStringLiteral("first"));
  t.Next();
  EXPECT_TRUE(t.Value(1).isNull());
  t.Delete();
  EXPECT_EQ(t.Value(0).toInt(), 3);
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_THROW(t.SetValue(0, 1), EVardokError);  // not in edit state
  t.Edit();
  EXPECT_THROW(t.SetValue(0, QStringLiteral("abc")), EVardokError);
  EXPECT_THROW(t.SetValue(9, 1), std::out_of_range);
  t.Cancel();
  t.EmptyDataSet();
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.FieldCount(), 3);
}

TEST_F(MemoryTableTest, ObjectsMoveThroughBlobFieldsOnly) {
  TVardokMemTable t;
  t.CreateDataSet({{QStringLiteral("B"), ftBlob, 0}, {QStringLiteral("M"), ftWideMemo, 0},
                   {QStringLiteral("T"), ftWideString, 20}});
  auto source = TVClass_DatabaseSettings::CreateRoot();
  source->SetSchema(QStringLiteral("DATA"));
  source->SetVOMGroup(QStringLiteral("Group 1"));
  t.Append();
  t.SetValue(2, QStringLiteral("text"));
  t.RecordValueFromVardokClass(0, *source);
  t.RecordValueFromVardokClass(1, *source);
  t.RecordValueFromVardokClass(2, *source);  // a text field: nothing
  t.Post();
  EXPECT_EQ(t.Value(2).toString(), QStringLiteral("text"));
  for (qint32 field : {0, 1}) {
    auto dest = TVClass_DatabaseSettings::CreateRoot();
    t.RecordValueToVardokClass(field, *dest);
    EXPECT_EQ(dest->Schema(), QStringLiteral("DATA")) << field;
    EXPECT_EQ(dest->VOMGroup(), QStringLiteral("Group 1")) << field;
  }
  auto untouched = TVClass_DatabaseSettings::CreateRoot();
  t.RecordValueToVardokClass(2, *untouched);
  EXPECT_EQ(untouched->Schema(), QString());
  // Outside edit or insert state a blob field cannot take an object.
  EXPECT_THROW(t.RecordValueFromVardokClass(0, *source), EVardokError);
}

TEST_F(MemoryTableTest, JsonKeepsStructureAndValues) {
  TVardokMemTable t;
  t.CreateDataSet({{QStringLiteral("I"), ftLargeint, 0},
                   {QStringLiteral("S"), ftWideString, 30},
                   {QStringLiteral("F"), ftFloat, 0},
                   {QStringLiteral("B"), ftBoolean, 0},
                   {QStringLiteral("D"), ftDate, 0},
                   {QStringLiteral("TM"), ftTime, 0},
                   {QStringLiteral("DT"), ftDateTime, 0},
                   {QStringLiteral("BL"), ftBlob, 0},
                   {QStringLiteral("M"), ftMemo, 0}});
  const QByteArray binary("\x00\x01\xfe\xff\"\\", 6);
  t.AppendRecord({Q_INT64_C(9007199254740993), QStringLiteral("Grün \"q\" \\ \u20ac"), 0.1, true,
                  QDate(2020, 12, 31), QTime(13, 45, 7, 250),
                  QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1)), binary,
                  QStringLiteral("line 1\r\nline 2")});
  t.AppendRecord({QVariant(), QString(), HUGE_VAL, false});
  t.AppendRecord({-1, QStringLiteral(""), -1e-300});
  const QString json = t.SaveToJSONString();

  TVardokMemTable copy;  // another group
  copy.LoadFromJSONString(json);
  EXPECT_EQ(copy.RecNo(), 0);
  EXPECT_EQ(copy.FieldDefs(), t.FieldDefs());
  EXPECT_EQ(Rows(copy), Rows(t));
  EXPECT_EQ(copy.SaveToJSONString(), json);
  copy.SetRecNo(1);
  EXPECT_TRUE(std::isinf(copy.Value(2).toDouble()));
  EXPECT_TRUE(copy.Value(0).isNull());
  copy.SetRecNo(2);
  EXPECT_EQ(copy.Value(1).toString(), QString());
  EXPECT_FALSE(copy.Value(1).isNull());

  // A text that is no memory table raises and changes nothing.
  for (const char* bad :
       {"not json", "[]", "{\"Format\":\"Other\",\"Version\":1,\"Fields\":[]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"A\",\"Type\":\"Nope\"}]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"A\",\"Type\":\"Integer\"}],"
        "\"Rows\":[[1,2]]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"A\",\"Type\":\"Integer\"}],"
        "\"Rows\":[[\"1\"]]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"A\",\"Type\":\"Blob\"}],"
        "\"Rows\":[[\"***\"]]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"A\",\"Type\":\"Date\"}],"
        "\"Rows\":[[\"2020-02-31\"]]}",
        "{\"Format\":\"VardokMemTable\",\"Version\":2,\"Fields\":[]}"}) {
    EXPECT_THROW(copy.LoadFromJSONString(QString::fromUtf8(bad)), EVardokError) << bad;
    EXPECT_EQ(copy.RecordCount(), 3) << bad;
    EXPECT_EQ(copy.FieldCount(), 9) << bad;
  }
}

TEST_F(MemoryTableTest, EmptyOrBlankVariants) {
  struct {
    QVariant Value;
    bool Expected;
  } cases[] = {
      {QVariant(), true},
      {QVariant(QMetaType::fromType<int>()), true},
      {QVariant(QString()), true},
      {QVariant(QStringLiteral("")), true},
      {QVariant(QStringLiteral(" ")), false},
      {QVariant(0), false},
      {QVariant(false), false},
      {QVariant(QByteArray("x")), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VarIsEmptyOrBlank(c.Value), c.Expected) << c.Value.toString().toStdString();
}

}  // namespace
