// Records handed from one table to another: the record objects change tables with
// their values, ids and states, in order, and answer for their new table.

#include <gtest/gtest.h>

#include "model/tables/field_defs.h"
#include "model/tables/record_moves.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

std::unique_ptr<TVClass_Table> MakeTable() {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Desc(S("LOCX"));
  for (const char* f : {"NAME", "VALUE"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  return t;
}

void Add(TVClass_Table& ATable, const char* AName, qint32 AId, TRecordState AState = trst_read) {
  TVClass_Record* r = ATable.AppendRecord();
  r->SetValue(0, S(AName));
  r->SetValue(1, S(AName) + S("-value"));
  r->RecordID = AId;
  r->SetRecordState(AState);
}

// Name and id of every row, and whether each answers for the table at its place.
QString Rows(const TVClass_Table& ATable) {
  QStringList rows;
  for (qint32 i = 0; i < ATable.GetRecordCount(); ++i) {
    const TVClass_Record* r = ATable.GetRecord(i);
    const bool placed = r->ParentVardok == ATable.GetTableData() && r->GetRecordIndex() == i && r->SortID == i + 1;
    rows << r->GetValue(0) + u'/' + QString::number(qint32(r->RecordID)) + (placed ? S("") : S("(misplaced)"));
  }
  return rows.join(u',');
}

TEST(RecordMoves, AllRecordsMoveInOrderBehindTheTargetsOwn) {
  struct TCase {
    std::vector<const char*> Target, Source;
    const char* After;
  };
  const std::vector<TCase> cases = {
      {{}, {"a", "b", "c"}, "a/1,b/2,c/3"},
      {{"x"}, {"a", "b"}, "x/1,a/1,b/2"},
      {{"x", "y"}, {}, "x/1,y/2"},
  };
  for (const TCase& c : cases) {
    auto target = MakeTable(), source = MakeTable();
    qint32 id = 0;
    for (const char* n : c.Target) Add(*target, n, ++id);
    id = 0;
    for (const char* n : c.Source) Add(*source, n, ++id, trst_update);
    MoveAllRecords(*source, *target);
    EXPECT_EQ(Rows(*target), S(c.After));
    EXPECT_EQ(source->GetRecordCount(), 0);
    for (qint32 i = qint32(c.Target.size()); i < target->GetRecordCount(); ++i) {
      EXPECT_EQ(target->GetRecord(i)->GetValue(1), target->GetRecord(i)->GetValue(0) + S("-value"));
      EXPECT_EQ(target->GetRecord(i)->GetRecordState(), trst_update) << "the state goes with the record";
    }
    // The source is an empty table that takes new rows; the target one more behind the moved.
    Add(*source, "n", 9);
    EXPECT_EQ(Rows(*source), S("n/9"));
    Add(*target, "z", 7);
    EXPECT_TRUE(Rows(*target).endsWith(S("z/7"))) << Rows(*target).toStdString();
    EXPECT_FALSE(Rows(*target).contains(S("misplaced")));
  }
}

TEST(RecordMoves, TakenRecordsAreTheCallersAndGoWhereTheyAreAdopted) {
  auto first = MakeTable(), second = MakeTable();
  for (const char* n : {"a", "b", "c"}) Add(*first, n, 1);
  std::vector<std::unique_ptr<TVClass_Record>> taken = TakeRecords(*first);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(first->GetRecordCount(), 0);
  EXPECT_EQ(taken[1]->GetValue(0), S("b"));
  // Adopted in another order, each where a new row would go; the one left is freed by the list.
  EXPECT_EQ(AdoptRecord(*second, std::move(taken[2]))->GetValue(0), S("c"));
  AdoptRecord(*second, std::move(taken[0]));
  EXPECT_EQ(Rows(*second), S("c/1,a/1"));
  first.reset();
  EXPECT_EQ(Rows(*second), S("c/1,a/1")) << "the adopted rows outlive the table they came from";
}

}  // namespace
