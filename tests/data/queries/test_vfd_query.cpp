// The query component: records read through a forward-only cursor, walked by 0-based
// number, and controls bound to its fields.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "../../model/dictionaries/dictionary_fixture.h"
#include "core/vardok_error.h"
#include "data/queries/vfd_query.h"
#include "model/tables/memory_table.h"
#include "objectmanager/widget_test_main.h"

namespace {

// Runs the query component against an in-memory SQLite database, using a SELECT that makes its
// three rows from literals, so no table has to be created. Each test opens a connection under the
// same name and removes it afterwards; opening the query is left to the test, which may change the
// SQL or parameters first.
class VFDQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vfd_query"));
    FDb.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(FDb.open());
    Q.SetConnection(FDb);
    Q.SQL = QStringLiteral(
        "SELECT 1 AS NR, 'A' AS SOIL, 'first' AS NAME UNION ALL SELECT 2, 'B', 'second' "
        "UNION ALL SELECT 3, 'A', 'third'");
  }
  void TearDown() override {
    Q.Close();
    FDb.close();
    // Qt expects no QSqlDatabase object to hold the connection when removeDatabase runs, so the
    // member is replaced by an empty one first.
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("vfd_query"));
  }
  QSqlDatabase FDb;
  TVFDQuery Q;
};

TEST_F(VFDQuery, RecordNumbersAreZeroBased) {
  Q.Open();
  Q.FetchAll();
  struct Case {
    const char* Name;
    qint32 Set;
    QString Expected;
  };
  const Case cases[] = {{"RecNo 0 is the first record", 0, "first"},
                        {"last", 2, "third"},
                        {"back to the middle", 1, "second"}};
  // The jump from record 2 back to 1 needs rows that were kept, as the cursor itself only moves
  // forward.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Q.SetRecNo(c.Set);
    EXPECT_EQ(Q.RecNo(), c.Set);
    EXPECT_EQ(Q.FieldByNameStr("NAME"), c.Expected);
  }
  EXPECT_EQ(Q.RecordCount(), 3);
  // Three records have the numbers 0 to 2, so 3 is already out of range.
  EXPECT_THROW(Q.SetRecNo(3), std::out_of_range);
  EXPECT_EQ(Q.FieldByNameStr("MISSING"), "");
  EXPECT_THROW(Q.FieldByName("MISSING"), EVardokError);
  QStringList walked;
  for (Q.First(); !Q.Eof(); Q.Next()) walked.append(Q.FieldByNameStr("NR"));
  EXPECT_EQ(walked, (QStringList{"1", "2", "3"}));
}

TEST_F(VFDQuery, BoundValuesAndFailures) {
  Q.SQL = QStringLiteral("SELECT :P0 AS X");
  // The first list entry fills :P0. It is bound, not pasted into the SQL, so its quote needs no
  // doubling.
  Q.Params = {QStringLiteral("it's")};
  Q.Open();
  EXPECT_EQ(Q.FieldByNameStr("X"), "it's");
  Q.SQL = QStringLiteral("SELECT * FROM NO_SUCH_TABLE");
  EXPECT_THROW(Q.Open(), EVardokError);
  EXPECT_FALSE(Q.Active());
  // After the failed Open the value "it's" of the earlier result must not be readable any more.
  EXPECT_EQ(Q.FieldByNameStr("X"), "");
}

TEST_F(VFDQuery, ControlsFollowTheRecordAndWriteIntoIt) {
  Q.Open();
  QLineEdit name;
  QLineEdit nr;
  Q.AddComponentLink(&name, "NAME");
  TVardokBindSourceDB* source = Q.BindSource();
  Q.AddComponentLink(&nr, "NR");
  EXPECT_EQ(Q.BindSource(), source);  // two links, one bind source
  EXPECT_EQ(name.text(), "first");
  Q.SetRecNo(1);
  EXPECT_EQ(name.text(), "second");
  EXPECT_EQ(nr.text(), "2");
  name.setText("changed");
  EXPECT_EQ(Q.FieldByNameStr("NAME"), "changed");
  // Leaving record 1 and coming back shows that the typed text was kept in that record and didn't
  // spread to record 0.
  Q.SetRecNo(0);
  EXPECT_EQ(name.text(), "first");
  Q.SetRecNo(1);
  EXPECT_EQ(name.text(), "changed");
}

TEST_F(VFDQuery, LookupListsLongTextsAndStoresCodes) {
  auto dic = MakeDictionary(QStringLiteral("SOIL"), {{"A", "Sand"}, {"B", "Clay"}});
  Q.Open();
  QComboBox box;
  Q.AddLookupComponentLink(&box, "SOIL", *dic);
  EXPECT_EQ(Q.DictionaryHelperCount(), 1);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ((QStringList{box.itemText(0), box.itemText(1)}), (QStringList{"Sand", "Clay"}));
  EXPECT_EQ(box.currentText(), "Sand");  // record 0 holds "A"
  Q.SetRecNo(1);
  EXPECT_EQ(box.currentText(), "Clay");
  // Record 1 held "B"; choosing the long text "Sand" must store its code "A", not the text.
  box.setCurrentIndex(box.findText("Sand"));
  EXPECT_EQ(Q.FieldByNameStr("SOIL"), "A");
}

TEST_F(VFDQuery, ControlsMayOutliveTheQuery) {
  QLineEdit name;
  {
    // This query ends with the inner block while the line edit linked to it lives on.
    TVFDQuery q;
    q.SetConnection(FDb);
    q.SQL = Q.SQL;
    q.Open();
    q.AddComponentLink(&name, "NAME");
  }
  name.setText("after");  // the link finds no bind source and writes nothing
  EXPECT_EQ(name.text(), "after");
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
