// Layer rows of layer tables (tops and bottoms, main layers and components) and
// the grouping and bounding of measurement rows by their sample moment.

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Columns are numbered in the order of the field list, and the tests address cells by that number.
// As the lists begin with LOCID and RECID, the first column a test fills is 2; a field inserted
// earlier in a list shifts the numbers used in the tests.
std::unique_ptr<TVClass_Table> MakeTable(std::initializer_list<const char*> fields, quint16 type,
                                         bool components = false) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Desc(S("LAYR"));
  t->GetTableStructure()->Description()->SetTab_Type(type);
  t->GetTableStructure()->Description()->SetOption(TVClass_TableDescription::optLayerHasComponents, components);
  // Every column is a 40-character text, depths included, so the layer methods have to read their
  // numbers from strings such as "-3".
  for (const char* f : fields) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  return t;
}

// A layer table without components: one bottom depth per row.
std::unique_ptr<TVClass_Table> Bottoms(std::initializer_list<const char*> depths) {
  auto t = MakeTable({"LOCID", "RECID", "DEPTH"}, 2);
  // Column 2 is DEPTH. LOCID and RECID are not set here because the range methods are tested on
  // depth and row order alone.
  for (const char* d : depths) t->AppendRecord()->SetValue(2, S(d));
  return t;
}

// A layer table with components; rows as (layer id, counter, top, bottom).
struct TLayerRow {
  // The member order matters, since rows are written as plain brace lists. A counter of "0" marks
  // a main layer; components carry the Id of their main layer and count from "1".
  const char *Id, *Cnt, *From, *To;
};
std::unique_ptr<TVClass_Table> Components(std::initializer_list<TLayerRow> rows) {
  auto t = MakeTable({"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO"}, 2, true);
  for (const TLayerRow& r : rows) {
    TVClass_Record* rec = t->AppendRecord();
    rec->SetValue(2, S(r.Id));
    rec->SetValue(3, S(r.Cnt));
    rec->SetValue(4, S(r.From));
    rec->SetValue(5, S(r.To));
  }
  return t;
}

std::vector<std::pair<double, double>> TopsAndBottoms(const TVClass_Table& t) {
  std::vector<std::pair<double, double>> out;
  for (qint32 i = 0; i < t.GetRecordCount(); ++i) {
    // Both values start afresh for each row, so a range left over from the row before cannot pass
    // as the result of a call that writes nothing.
    double from = -1, to = -1;
    t.GetLayerTopBottom(t.GetRecord(i), from, to);
    out.emplace_back(from, to);
  }
  return out;
}

using TDepths = std::vector<std::pair<double, double>>;

}  // namespace

TEST(TableLayers, TopsAndBottomsWithoutComponents) {
  const struct {
    // The arrays behind these lists live as long as cases, because they are initialized directly
    // in its braces. A list stored from a temporary elsewhere would dangle.
    std::initializer_list<const char*> Bottoms;
    TDepths Expected;
  } cases[] = {
      {{"2", "5", "9"}, {{0, 2}, {2, 5}, {5, 9}}},
      // Rows above ground level reach down to the next row, at most to 0.
      {{"-3", "-1", "4"}, {{-3, -1}, {-1, 0}, {0, 4}}},
      {{"-2"}, {{-2, 0}}},
  };
  // A positive depth is the bottom of its row, a negative one its top. For -3, -1, 4 the second
  // row starts at -1 and stops at ground level 0 instead of running to 4, and the third starts at
  // 0, not at -1. Whole numbers make the exact comparison of doubles sound.
  for (const auto& c : cases) EXPECT_EQ(TopsAndBottoms(*Bottoms(c.Bottoms)), c.Expected);
}

TEST(TableLayers, ComponentsTakeTheirMainLayersRange) {
  auto t = Components({{"1", "0", "", "3"}, {"2", "0", "", "7"}, {"2", "1", "", ""}});
  double from = -1, to = -1;
  bool top = false, bottom = false;
  // Row 2 is a component of layer 2 with no depths of its own. It takes 3 to 7 from its main
  // layer, whose empty top is in turn the bottom 3 of layer 1. The two flags report that top and
  // bottom were taken over.
  t->GetLayerTopBottom(t->GetRecord(2), from, to, top, bottom);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(3.0, 7.0));
  EXPECT_TRUE(top);
  EXPECT_TRUE(bottom);
  // An own top of 4 replaces the inherited 3, while the bottom still comes from the main layer.
  // The top flag is true from the call before, so the next call has to clear it actively.
  t->GetRecord(2)->SetValue(4, S("4"));
  t->GetLayerTopBottom(t->GetRecord(2), from, to, top, bottom);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(4.0, 7.0));
  EXPECT_FALSE(top);
  EXPECT_TRUE(bottom);
  // A main layer reaches from the bottom of the main layer before it.
  t->GetLayerTopBottom(t->GetRecord(1), from, to, top, bottom);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(3.0, 7.0));
  // The first main layer has no layer before it, so its empty top becomes 0.
  t->GetLayerTopBottom(t->GetRecord(0), from, to, top, bottom);
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(0.0, 3.0));
}

TEST(TableLayers, CreateCountAndDeleteLayers) {
  auto t = Components({});
  // A first argument of -1 asks for a new main layer with the next free id and counter 0; a layer
  // id asks for a component of that layer with its next counter. The pointer is kept across three
  // further insertions and used for deleting below, so rows must keep their address while the
  // table grows.
  TVClass_Record* main = t->CreateLayerRecord(-1, -1);
  EXPECT_EQ(main->GetValue(2), S("1"));
  EXPECT_EQ(main->GetValue(3), S("0"));
  EXPECT_EQ(main->GetRecordState(), trst_update);
  TVClass_Record* part = t->CreateLayerRecord(1, -1);
  EXPECT_EQ(part->GetValue(2), S("1"));
  EXPECT_EQ(part->GetValue(3), S("1"));
  EXPECT_EQ(t->CreateLayerRecord(1, -1)->GetValue(3), S("2"));
  EXPECT_EQ(t->CreateLayerRecord(-1, -1)->GetValue(2), S("2"));
  EXPECT_NE(main->RecordID, part->RecordID);

  // Without an argument the main layers are counted, with a layer id the components of that layer.
  // The table now holds 1/0, 1/1, 1/2 and 2/0, which gives 2, 2 and 0.
  EXPECT_EQ(t->GetTypeDependedRecordCount(), 2);
  EXPECT_EQ(t->GetTypeDependedRecordCount(1), 2);
  EXPECT_EQ(t->GetTypeDependedRecordCount(2), 0);
  // The argument is a position among the main layers, counted from 0, and not a layer id: position
  // 1 is layer 2 in row 3, and position 2 does not exist although a layer with id 2 does.
  EXPECT_EQ(t->FindTypeDependedRecord(1), t->GetRecord(3));
  EXPECT_EQ(t->FindTypeDependedRecord(2), nullptr);

  // Deleting a component removes only it; deleting a main layer removes its components too.
  t->DeleteObjectRecord(t->GetRecord(2));
  EXPECT_EQ(t->GetRecordCount(), 3);
  // Rows 1/0 and 1/1 go together, since a component without its main layer would have nothing to
  // take its range from. Layer 2 keeps its id and is not renumbered.
  t->DeleteObjectRecord(main);
  ASSERT_EQ(t->GetRecordCount(), 1);
  EXPECT_EQ(t->GetRecord(0)->GetValue(2), S("2"));

  // Without components a layer row is a plain row.
  auto plain = Bottoms({"1"});
  plain->CreateLayerRecord(-1, 0);
  EXPECT_EQ(plain->GetRecordCount(), 2);
  EXPECT_EQ(plain->GetRecord(1)->GetValue(2), S("1"));
  // With the component option off there is no split into main layers and parts, so every row
  // counts.
  EXPECT_EQ(plain->GetTypeDependedRecordCount(), 2);
}

TEST(TableLayers, VersionedLayerTableStoresItsVersion) {
  auto t = MakeTable({"LOCID", "RECID", "VERSION", "DEPTH"}, 19);
  // The digits at the end of the description give the version: LAYR0003 is stored as "3", without
  // the leading zeros. This replaces the plain LAYR that MakeTable has set.
  t->GetTableStructure()->Description()->SetTab_Desc(S("LAYR0003"));
  EXPECT_EQ(t->CreateLayerRecord(-1, -1)->GetValue(2), S("3"));
}

TEST(TableLayers, FindingMainLayersAndComponents) {
  // Main layers 1, 2, 3; layer 3 has two components.
  auto t = Components({{"1", "0", "", "1"}, {"2", "0", "", "2"}, {"3", "0", "", "3"}, {"3", "1", "", ""},
                       {"2", "1", "", ""}, {"3", "2", "", ""}});
  qint32 layer = 0, mainDS = 0, subDS = 0;
  // The arguments 2 and 3 after the row number are the columns of layer id and counter. Row 5 is
  // the second component of layer 3, which gives layer id 3, main position 2 and component
  // position 1, both positions counted from 0. The component of layer 2 standing between those of
  // layer 3 must not be counted.
  EXPECT_TRUE(t->FindLayerRecord(5, 2, 3, layer, mainDS, subDS));
  EXPECT_EQ((std::vector<qint32>{layer, mainDS, subDS}), (std::vector<qint32>{3, 2, 1}));
  EXPECT_TRUE(t->FindLayerRecord(1, 2, 3, layer, mainDS, subDS));
  // A main layer has no component position, which is reported as -1.
  EXPECT_EQ((std::vector<qint32>{layer, mainDS, subDS}), (std::vector<qint32>{2, 1, -1}));
  EXPECT_FALSE(t->FindLayerRecord(9, 2, 3, layer, mainDS, subDS));
  // A row number outside the table sets all three results to -1, so the values of the call before
  // do not survive.
  EXPECT_EQ((std::vector<qint32>{layer, mainDS, subDS}), (std::vector<qint32>{-1, -1, -1}));

  qint32 index = 0;
  EXPECT_EQ(t->FindMainRecord(3, 2, 3, index), t->GetRecord(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(t->FindMainRecord(7, 2, 3, index), nullptr);
  // After the miss index still reads 2, so only the null return tells that nothing was found.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(t->FindMainRecord(t->GetRecord(4), index), t->GetRecord(1));
  // The first argument is the component position counted from 0, the second the layer id. Position
  // 1 in layer 3 is the row with counter 2; position 2 would be a third component.
  EXPECT_EQ(t->FindRecord(1, 3, 2, 3), t->GetRecord(5));
  EXPECT_EQ(t->FindRecord(2, 3, 2, 3), nullptr);
  EXPECT_EQ(t->FindRecord(-1, -1, 2, 3), nullptr);
  // The result is null both for the first main layer and for an id that does not occur, so callers
  // cannot tell the two apart by it.
  EXPECT_EQ(t->FindPreviousMainRecord(3, 2, 3), t->GetRecord(1));
  EXPECT_EQ(t->FindPreviousMainRecord(1, 2, 3), nullptr);
  EXPECT_EQ(t->FindPreviousMainRecord(8, 2, 3), nullptr);
}

TEST(TableLayers, CheckLayerRecordRange) {
  auto t = Bottoms({"-4", "2", "6"});
  // The 99 is a marker: where it is still there after a call, the top was not written.
  double from = 99, to = 0;
  // Null-based rows hold their tops: the bottom is the next row's top; the last row has none.
  EXPECT_TRUE(t->CheckLayerRecordRange(t->GetRecord(1), 1, true, false, -1, 2, from, to));
  EXPECT_EQ(to, 6);
  // The last row has no next top to end at. The call returns false and leaves the 6 from the call
  // before in to, so the result must be checked before to is used.
  EXPECT_FALSE(t->CheckLayerRecordRange(t->GetRecord(2), 2, true, false, -1, 2, from, to));
  EXPECT_EQ(to, 6);
  EXPECT_EQ(from, 99);
  // Here the row lies above ground, so both ends are written: the top -4, and 0 as the bottom
  // because the next row is already below ground.
  EXPECT_TRUE(t->CheckLayerRecordRange(t->GetRecord(0), 0, false, false, -1, 2, from, to));
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(-4.0, 0.0));
  // The call before wrote -4 into from, so the marker is set again. For a row below ground only
  // the bottom 2 is written.
  from = 99;
  EXPECT_TRUE(t->CheckLayerRecordRange(t->GetRecord(1), 1, false, false, -1, 2, from, to));
  EXPECT_EQ(std::make_pair(from, to), std::make_pair(99.0, 2.0));
}

namespace {

std::unique_ptr<TVClass_Table> Samples(std::initializer_list<std::array<const char*, 5>> rows) {
  auto t = MakeTable({"LOCID", "RECID", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "INVID"}, 4);
  for (const auto& r : rows) {
    TVClass_Record* rec = t->AppendRecord();
    // The five texts fill the columns 2 to 6, SMPID to INVID, so their order has to follow the
    // field list above.
    for (qint32 i = 0; i < 5; ++i) rec->SetValue(2 + i, S(r[static_cast<size_t>(i)]));
  }
  return t;
}

}  // namespace

TEST(TableLayers, SamplesTakenAtTheSameMoment) {
  auto t = Samples({{"7", "A", "01.02.2020", "10:00", "I1"},
                    {"8", "B", "01.02.2020", "10:00", "I1"},
                    {"5", "C", "02.02.2020", "10:00", "I1"},
                    {"9", "A", "01.02.2020", "10:00", "I1"}});
  QStringList list, names;
  // Three rows share date and time and form one entry with their SMPID values joined by a bar; the
  // row of 02.02.2020 is alone and gives no entry. The label begins with a blank because the place
  // of the sample name stays empty, and ends with the number of rows.
  t->FindMultipleMesRecords(list, names, false);
  EXPECT_EQ(list, QStringList{S("7|8|9")});
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(names[0], S(" 01.02.2020 10:00\t(3)"));
  // With sample names only rows of the same name group.
  t->FindMultipleMesRecords(list, names, true);
  EXPECT_EQ(list, QStringList{S("7|9")});
  EXPECT_EQ(names, QStringList{S("A 01.02.2020 10:00\t(2)")});

  std::vector<TVClass_Record*> rows;
  // The rows come in the order of the ids in the text, not in table order, and an id without a
  // row, here x, is passed over.
  t->GetMultipleMesRecords(S("9|x|7"), rows);
  EXPECT_EQ(rows, (std::vector<TVClass_Record*>{t->GetRecord(3), t->GetRecord(0)}));
}

TEST(TableLayers, BoundRecordsAroundAMoment) {
  auto t = Samples({{"1", "", "01.02.2020", "10:00", "I1"},
                    {"2", "", "01.02.2020", "12:00", "OTHER"},
                    {"3", "", "01.02.2020", "12:00", "I1"},
                    {"4", "", "01.02.2020", "14:00", "I1"},
                    {"5", "", "01.02.2020", "16:00", "I1"}});
  // Date and time stand in the columns 4 and 5 and are joined to one number. Taking it from a row
  // makes sure that the exact match does not fail on rounding.
  const double noon = t->GetRecord(2)->GetValueTimeStamp(4, 5);
  TVClass_Record *before = nullptr, *exact = nullptr, *after = nullptr;
  // The row of OTHER at the same moment stands before the matching one and must be skipped. Of the
  // two later rows the nearer one, 14:00, is the bound and not 16:00.
  t->FindBoundRecords(noon, S("I1"), before, exact, after);
  EXPECT_EQ(before, t->GetRecord(0));
  EXPECT_EQ(exact, t->GetRecord(2));
  EXPECT_EQ(after, t->GetRecord(3));
  // The three pointers still hold rows from the call before, so an unknown INVID has to reset them
  // to null.
  t->FindBoundRecords(noon, S("NONE"), before, exact, after);
  EXPECT_EQ(before, nullptr);
  EXPECT_EQ(exact, nullptr);
  EXPECT_EQ(after, nullptr);
}
