// Series preparation, comparison lists and list comparison, the change state,
// content queries, filtered rows and the GUID clash check.

#include <gtest/gtest.h>

#include <cmath>

#include "../dictionaries/unit_system_fixture.h"
#include "drawing/world_system.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/curve_points.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

std::unique_ptr<TVClass_Table> Series(std::initializer_list<std::tuple<double, double, qint32>> APoints) {
  auto t = TVClass_Table::CreateRoot();
  // X is column 0, Y column 1 and FLAG column 4. F2 and F3 are not filled; they only keep the flag
  // at the position where the curve calculation reads and writes it.
  for (const char* f : {"X", "Y", "F2", "F3", "FLAG"}) t->FieldDefs()->AddField(S(f), S("N"), 12, 4);
  for (const auto& [x, y, flag] : APoints) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValueReal(0, x);
    r->SetValueReal(1, y);
    r->SetValueInt(4, flag);
  }
  return t;
}

// Rows of (device y, device x, flag) as "y/x/flag".
QStringList Points(const TVClass_Table& t) {
  QStringList out;
  for (qint32 i = 0; i < t.GetRecordCount(); ++i) {
    const TVClass_Record* r = t.GetRecord(i);
    // The flag is taken as text, so a point whose flag was never set ends in a bare slash and can
    // be told from one with flag 0.
    out << r->GetValue(0) + u'/' + r->GetValue(1) + u'/' + r->GetValue(4);
  }
  return out;
}

TWO_System World() {
  // Both axes map 0 to 1 onto 100 device units, and device y runs downwards. The point x 0.5, y 10
  // therefore becomes x 50, y -1000. It also shows that y values beyond the axis are kept, while x
  // is cut at the chart's ends.
  return TWO_System(0, 0, 1, 1, 0, 0, 100, 100, false, UnFit);  // x 0..1 over 100 device units
}

// Each list gets a single field named CL, the name of the column that the comparison tests look
// up. The group's collection holds the list and its field, so the raw pointers serve only to fill
// them.
TVClass_CompListGroup* AddList(TVClass_CompListGroup& g, const char* name, double limit, const char* unit) {
  auto* list = g.CompLists()->AddClassToCollection<TVClass_CompList>();
  list->SetListName(S(name));
  auto* field = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
  field->SetFieldName(S("CL"));
  field->SetFieldUnitSymbol(S(unit));
  field->SetValue(limit);
  return &g;
}

}  // namespace

TEST(TableSeries, CurvePoints) {
  const TWO_System w = World();
  auto clipped = Series({{-0.5, 0, 0}, {0.5, 10, 0}, {1.5, 20, 0}});
  auto points = TVClass_Table::CreateRoot();
  // The last row lies past the end of the x axis, so the curve already reaches it and the request
  // to draw on to the end adds nothing.
  clipped->CalculateCurvePoints(w, points.get(), false, true);
  EXPECT_EQ(points->GetRecordCount(), 3);  // two crossings and the inner point, no closing point
  EXPECT_EQ(Points(*points)[1], S("-1000/50/0"));

  auto stairs = Series({{0, 0, 0}, {0.5, 1, 0}, {1, 2, 0}});
  auto steps = TVClass_Table::CreateRoot();
  stairs->CalculateCurvePoints(w, steps.get(), true, false);
  // Each new row first carries the old value on to its x and then jumps: 0/50 comes before
  // -100/50. The last row lies exactly on the chart's end, so only the level part up to 100 is
  // drawn and its own value 2 does not appear.
  EXPECT_EQ(Points(*steps), (QStringList{S("0/0/0"), S("0/50/0"), S("-100/50/0"), S("-100/100/0")}));

  auto flagged = Series({{0, 0, 0}, {0.5, 1, 2}, {0.7, 2, 0}});
  auto marks = TVClass_Table::CreateRoot();
  flagged->CalculateCurvePoints(w, marks.get(), true, true);
  // The level part to x 50 carries the break flag 2, and the value of that row follows with flag
  // 0. After the break no level part leads to x 70, so -200/70 follows directly. The closing point
  // extends the last value to x 100 and has no flag.
  EXPECT_EQ(Points(*marks), (QStringList{S("0/0/0"), S("0/50/2"), S("-100/50/0"), S("-200/70/0"), S("-200/100/")}));
}

// The array form gives the rows' points: X from field 0, Y from field 1, a break
// for the states 1 and 2; also a far-off value, a stair onto the chart's end and a
// row past it, a break with a stair and a closing point.
TEST(TableSeries, CurvePointArrayMatchesRows) {
  // The table form and the array form are compared with each other instead of with fixed numbers,
  // so a change to one of them has to be made in the other as well.
  const TWO_System w = World();
  const struct {
    std::initializer_list<std::tuple<double, double, qint32>> Rows;
    bool Stair, ToEnd;
  } cases[] = {
      {{{-0.5, 0, 0}, {0.5, 10, 0}, {1.5, 20, 0}}, false, true},
      {{{0, 0, 0}, {0.5, 1, 0}, {1, 2, 0}}, true, false},
      {{{0, 0, 0}, {0.5, 1, 2}, {0.7, 2, 0}}, true, true},
      {{{0.1, 0.2, 1}, {0.3, 1e12, 0}, {0.6, -0.4, 2}, {0.9, 0.5, 0}}, false, true},
      {{{0.2, 0.1, 0}, {0.4, 0.3, 2}, {1, 0.6, 0}, {1.2, 0.2, 0}}, true, true},
      {{{-0.3, 0.1, 0}, {1.4, 0.9, 0}}, false, false},
      {{{0.25, 0.5, 0}}, true, true},
  };
  for (const auto& c : cases) {
    auto rows = Series(c.Rows);
    auto table = TVClass_Table::CreateRoot();
    // The value 1e12 maps to about -1e14 device units, which does not fit into 32 bits, so both
    // forms must treat an overflow alike.
    rows->CalculateCurvePoints(w, table.get(), c.Stair, c.ToEnd);
    std::vector<TCurvePoint> array;
    rows->CalculateCurvePoints(w, array, c.Stair, c.ToEnd);
    // This has to be an ASSERT, because the loop indexes the array by the row count of the table.
    // On failure the points of the table form are printed.
    ASSERT_EQ(qint32(array.size()), table->GetRecordCount()) << Points(*table).join(u' ').toStdString();
    for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
      const TVClass_Record* r = table->GetRecord(i);
      const qint32 state = r->GetValueInt(4);
      // The member X holds the device y of column 0, and Y the device x of column 1. The names are
      // swapped against the axes of the chart.
      EXPECT_EQ(array[size_t(i)].X, r->GetValueInt(0)) << i;
      EXPECT_EQ(array[size_t(i)].Y, r->GetValueInt(1)) << i;
      EXPECT_EQ(array[size_t(i)].Breaks, state == 1 || state == 2) << i;
    }
  }
}

// Rows whose values are not plain texts (blanks, a comma, an exponent) are read as
// the table reads them.
TEST(TableSeries, CurvePointsReadEveryNumberForm) {
  const TWO_System w = World();
  // The numbers are set first and then partly overwritten with texts. The x "0,2" has the same
  // value as the 0.2 it replaces, so the rows stay in ascending order and all four give a point.
  auto rows = Series({{0.1, 0, 0}, {0.2, 0, 0}, {0.3, 0, 0}, {0.4, 0, 0}});
  rows->GetRecord(0)->SetValue(1, S(" 0.25"));
  rows->GetRecord(1)->SetValue(0, S("0,2"));
  rows->GetRecord(2)->SetValue(1, S("5E-1"));
  rows->GetRecord(3)->SetValue(1, S("+0.75"));
  std::vector<TCurvePoint> array;
  rows->CalculateCurvePoints(w, array, false, false);
  ASSERT_EQ(array.size(), 4u);
  // The y values 0.25, 0.5 and 0.75 become -25, -50 and -75, and the x value 0.2 becomes 20. A
  // text read as 0, or only up to its comma or exponent, would miss these numbers.
  EXPECT_EQ(array[0].X, -25);
  EXPECT_EQ(array[1].Y, 20);
  EXPECT_EQ(array[2].X, -50);
  EXPECT_EQ(array[3].X, -75);
}

TEST(TableSeries, FrequencyRunsAndNormalising) {
  auto daily = Series({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {8, 0, 0}});
  daily->SelectByMesFrequency(0, true, 1, true, 2);
  // The values 1, 2 and 3 follow each other at a distance of one; 8 stands alone after a gap and
  // is removed.
  EXPECT_EQ(daily->GetRecordCount(), 3);
  // The 1 is written to the flag column, where the curve calculation reads it as a break.
  EXPECT_EQ(daily->GetRecord(2)->GetValue(4), S("1"));

  auto values = Series({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
  double scale = 0, minimum = 0;
  // The scale is the range 6 - 2 = 4 and the minimum is 2, so 4 becomes (4 - 2) / 4 = 0.5. Both
  // are handed back, which lets a caller turn the results into the original values again.
  values->Normiere(0, scale, minimum);
  EXPECT_EQ(scale, 4);
  EXPECT_EQ(minimum, 2);
  EXPECT_EQ(values->GetRecord(0)->GetValue(0), S("0"));
  EXPECT_EQ(values->GetRecord(1)->GetValue(0), S("0.5"));
  EXPECT_EQ(values->GetRecord(2)->GetValue(0), S("1"));
  auto flat = Series({{3, 0, 0}, {3, 0, 0}});
  // With equal values the range is 0 and there is nothing to divide by, so the rows stay as they
  // are.
  flat->Normiere(0);
  EXPECT_EQ(flat->GetRecord(0)->GetValue(0), S("3"));
}

TEST(TableListCompare, ClassesExceedancesAndUnits) {
  // The object is not used by name. Being declared first, it outlives the group and the table
  // whose unit symbols are compared below.
  TTestGlobalUnitSystem units;
  auto group = TVClass_CompListGroup::CreateRoot();
  AddList(*group, "Z0", 10, "g");
  AddList(*group, "Z1", 20, "g");
  AddList(*group, "Z2", 40, "g");
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddField(S("INVID"), S("C"), 20, 0);
  t->FieldDefs()->AddField(S("CL"), S("N"), 12, 2)->SetField_Unit(S("g"));
  TVClass_Record* r = t->AppendRecord();
  const struct {
    const char *Value, *Class;
  } cases[] = {{"5", "Z0"}, {"15", "Z1"}, {"25", "Z2"}, {"50", ">Z2"}, {"0", ""}, {"x", ""}};
  for (const auto& c : cases) {
    r->SetValue(1, S(c.Value));
    // The class is the first list whose limit is not exceeded: 15 is above 10 but not above 20,
    // hence Z1. Beyond the last limit the name of that list gets a > in front. Zero and texts that
    // are no number have no class.
    EXPECT_EQ(t->LISTCOMPARE_ClassificateRecord(group.get(), r), S(c.Class)) << c.Value;
  }
  r->SetValue(1, S("0.015"));
  t->FieldDefs()->FieldDef(1)->SetField_Unit(S("kg"));
  EXPECT_EQ(t->LISTCOMPARE_ClassificateRecord(group.get(), r), S("Z1"));  // 15 g
  // Metres cannot be converted to the grams of the lists. The error comes back as text in place of
  // the class name, so callers have to tell it from a list name.
  t->FieldDefs()->FieldDef(1)->SetField_Unit(S("m"));
  EXPECT_EQ(t->LISTCOMPARE_ClassificateRecord(group.get(), r), S("Unit Error"));

  t->FieldDefs()->FieldDef(1)->SetField_Unit(S("g"));
  r->SetValue(1, S("30"));
  auto result = TVClass_Record::CreateRoot();
  const TVClass_CompListField* z1 = group->COMPLIST_Get(S("Z1"))->FIELD_Get(S("CL"));
  ASSERT_TRUE(t->LISTCOMPARE_CalculateField(group.get(), r, t->FieldDefs()->FieldDef(1), 1, z1, result.get()));
  // The value 30 against the limit 20 gives the ratio 1.5 in column 5 and the excess of 50 percent
  // in column 6.
  EXPECT_EQ(result->GetValue(5), S("1.5"));
  EXPECT_EQ(result->GetValue(6), S("50"));
  EXPECT_EQ(result->RecordID, 1);
  auto zero = TVClass_CompListField::CreateRoot();
  zero->SetFieldUnitSymbol(S("g"));
  // This field has a unit but was never given a value, so there is no limit to compare with and
  // the call returns false. The record for the result may be left out.
  EXPECT_FALSE(t->LISTCOMPARE_CalculateField(group.get(), r, t->FieldDefs()->FieldDef(1), 1, zero.get()));

  auto report = TVClass_Table::CreateRoot();
  // CL exceeds the limit of Z0 with 30 against 10 and gives a row; NOPE is no column of the table
  // and is passed over without an error.
  report->LISTCOMPARE_CalculateRecord(group.get(), group->COMPLIST_Get(S("Z0")), r, t->FieldDefs(),
                                      {S("CL"), S("NOPE")});
  EXPECT_EQ(report->GetRecordCount(), 1);
}

TEST(ComparisonLists, ValidityAndOlderFieldDefinitions) {
  auto group = TVClass_CompListGroup::CreateRoot();
  TTV_ValidInfo info;
  EXPECT_FALSE(group->ClassIsValid(group.get(), &info));
  EXPECT_EQ(info.ErrorMessage, S("The list group name must not be empty."));
  AddList(*group, "A", 1, "g");
  AddList(*group, "A", 2, "g");
  // The second list named A is checked without being told its group, so it has to find the list
  // with the same name through its own collection.
  EXPECT_FALSE(group->CompLists()->Item(1)->ClassIsValid(nullptr, &info));
  EXPECT_EQ(info.ErrorMessage, S("The list name already exists."));
  EXPECT_EQ(group->COMPLIST_Get(S("none")), nullptr);
  EXPECT_EQ(TVClass_CompList::CreateRoot()->GetUserClassName(), S("List"));

  // A field stored with only a definition takes name and unit from it on load.
  auto field = TVClass_CompListField::CreateRoot();
  // Only the definition inside the field is filled; its own name and unit stay unset, as in data
  // stored that way.
  field->Field_Unused()->SetField_Name(S("NO3"));
  field->Field_Unused()->SetField_Unit(S("mg/l"));
  TVardokStream s;
  field->SaveVardokClassToStream(s);
  // Saving leaves the position behind the written data, so the stream has to be rewound before
  // loading.
  s.SetPosition(0);
  auto loaded = TVClass_CompListField::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  EXPECT_EQ(loaded->FieldName(), S("NO3"));
  EXPECT_EQ(loaded->FieldUnitSymbol(), S("mg/l"));
}

TEST(TableState, ChangeStateFiltersAndGuids) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Type(27);
  for (const char* f : {"LOCID", "RECID", "INTV", "LONGNAME", "VARDOKGUID"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  // The three rows share the INTV value 2 except the middle one, and the last has no GUID. The
  // checks below rely on these differences.
  for (auto [v, g] : {std::pair{"2", "G1"}, {"-1", "G2"}, {"2", ""}}) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(2, S(v));
    r->SetValue(3, S("name ") + S(v));
    r->SetValue(4, S(g));
  }
  qint32 n = 0;
  for (TVClass_Record* r : t->Records(2)) {
    EXPECT_EQ(r->GetValue(2), S("2"));
    ++n;
  }
  // The count is needed besides the check inside the loop, which would pass unnoticed if the
  // filter returned no row at all.
  EXPECT_EQ(n, 2);
  n = 0;
  for (TVClass_Record* r : t->Records()) n += r->GetValue(2) == u"-1";
  EXPECT_EQ(n, 1);

  TVClass_TableData* data = t->GetTableData();
  data->RecordIDs = {1, 2};
  data->DuplRecIDsLoaded = true;
  t->STATE_ResetUpdateFlags(false, false);  // a table written as a whole keeps its ids
  EXPECT_EQ(data->RecordIDs.size(), 2);
  EXPECT_TRUE(data->DuplRecIDsLoaded);

  auto empty = TVClass_Table::CreateRoot();
  empty->GetTableData()->RecordIDs = {4};
  // Marking everything as changed must keep the loaded ids: an id without a row is the only trace
  // of a deleted record.
  empty->STATE_SetFullUpdateFlags();
  EXPECT_EQ(empty->GetTableData()->RecordIDs.size(), 1);
  EXPECT_TRUE(empty->GetTableData()->WasUpdateC);
  EXPECT_TRUE(empty->STATE_CalculateUpdated());  // the loaded id 4 has no row: a deletion

  // The empty GUID of the third row is not counted as a value.
  EXPECT_EQ(t->GetFieldValueCount(4), 2);
  EXPECT_TRUE(t->HasFieldValue(4, S("G2")));
  QStringList used;
  t->GetFieldsWithContent(used, 2);
  // One filled row is enough for a field to be listed, so VARDOKGUID appears although the third
  // row has none.
  EXPECT_EQ(used, (QStringList{S("INTV"), S("LONGNAME"), S("VARDOKGUID")}));
  // The longest text is "name -1" with 7 characters; "name 2" has 6. An unknown field gives 0 and
  // no error.
  EXPECT_EQ(t->GetMaxFieldContentLen(S("LONGNAME")), 7);
  EXPECT_EQ(t->GetMaxFieldContentLen(S("NOPE")), 0);

  auto other = TVClass_Table::CreateRoot();
  // Name and GUID stand in the columns 0 and 1 here but in 3 and 4 in t, so the check has to find
  // them by field name.
  for (const char* f : {"LONGNAME", "VARDOKGUID"}) other->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  TVClass_Record* o = other->AppendRecord();
  o->SetValue(0, S("source"));
  o->SetValue(1, S("G9"));
  auto diffs = TVClass_CopyGUIDsDiffs::CreateRoot();
  EXPECT_TRUE(t->VardokGUIDSOK(other.get(), diffs.get()));
  EXPECT_EQ(diffs->Count(), 0);
  // G9 did not occur in t and was accepted. G2 belongs to the second row of t, so the clash is
  // reported with the names from both tables.
  o->SetValue(1, S("G2"));
  EXPECT_FALSE(t->VardokGUIDSOK(other.get(), diffs.get()));
  ASSERT_EQ(diffs->Count(), 1);
  EXPECT_EQ(diffs->Item(0)->SourceName(), S("source"));
  EXPECT_EQ(diffs->Item(0)->DestName(), S("name -1"));
  EXPECT_EQ(diffs->Item(0)->TypeObject(), 1);
}

TEST(TableState, CollectionsToRowsAndBack) {
  auto fields = TVClass_CompListFields::CreateRoot();
  for (auto [name, value] : {std::pair{"NO3", 50.0}, {"CL", 250.0}}) {
    auto* f = fields->AddClassToCollection<TVClass_CompListField>();
    f->SetFieldName(S(name));
    f->SetValue(value);
    f->SetFieldUnitSymbol(S("mg/l"));
    f->SetDecimals(1);
  }
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"LONG", "NAME", "VALUE", "UNIT", "X", "DEC"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  t->CollectionClassToTable(fields.get(), {});
  ASSERT_EQ(t->GetRecordCount(), 2);
  EXPECT_EQ(t->GetRecord(1)->GetValue(1), S("CL"));
  EXPECT_EQ(t->GetRecord(1)->GetValue(2), S("250"));
  // Each row points to the object it came from. This link, and not the row number or the name,
  // ties the two together on the way back, so the collection must outlive the use of the tags.
  EXPECT_EQ(t->GetRecord(0)->VardokTag, fields->Item(0));

  t->GetRecord(1)->SetValue(2, S("200"));
  TVClass_Record* added = t->AppendRecord();
  added->SetValue(1, S("SO4"));
  added->SetValue(2, S("x"));
  // Tagged rows update their objects, while the appended row has no tag and creates a third one.
  // Afterwards its tag is set too, so a second transfer would not have to create it again.
  t->CollectionTableToClass(fields.get(), {7});
  ASSERT_EQ(fields->Count(), 3);
  EXPECT_EQ(fields->Item(1)->Value(), 200);
  EXPECT_EQ(fields->Item(1)->Decimals(), 1);
  EXPECT_EQ(fields->Item(2)->FieldName(), S("SO4"));
  // The text "x" is no number and becomes NaN. It needs isnan, since NaN compares unequal even to
  // itself.
  EXPECT_TRUE(std::isnan(fields->Item(2)->Value()));
  EXPECT_EQ(t->GetRecord(2)->VardokTag, fields->Item(2));
}
