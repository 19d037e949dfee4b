// Whole-table value rewrites (units, formulas, time stamps, spreadsheet dates),
// selections and the preparation of data for calculations.

#include <gtest/gtest.h>

#include "../dictionaries/unit_system_fixture.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "framework/persistent/string_list.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kCentimetres = S("{0C4D1E1B-0000-4000-8000-00000000CCCC}");

std::unique_ptr<TVClass_Table> Depths(bool ANegativeAllowed) {
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDef* f = t->FieldDefs()->AddField(S("DEPTH"), S("N"), 12, 2);
  f->SetField_Unit(S("m"));
  f->SetMesParamNegativeAllowed(ANegativeAllowed);
  auto* view = f->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(S("cm"));
  view->UnitSystems()->AddString(kCentimetres);
  for (const char* v : {"2.5", "-99", ""}) t->AppendRecord()->SetValue(0, S(v));
  return t;
}

QStringList Column(const TVClass_Table& t, qint32 f) {
  QStringList out;
  for (qint32 i = 0; i < t.GetRecordCount(); ++i) out << t.GetRecord(i)->GetValue(f);
  return out;
}

}  // namespace

TEST(TableTransform, UnitConversionKeepsMissingValueCodes) {
  TTestGlobalUnitSystem units;
  auto t = Depths(false);
  t->UNITSYSTEM_ConvertValues(kCentimetres, {});
  EXPECT_EQ(Column(*t, 0), (QStringList{S("250"), S("-99"), QString()}));
  auto negatives = Depths(true);
  negatives->UNITSYSTEM_ConvertValues(kCentimetres, {});
  EXPECT_EQ(Column(*negatives, 0), (QStringList{S("250"), S("-9900"), QString()}));
  auto untouched = Depths(false);
  untouched->UNITSYSTEM_ConvertValues(QString(), {});
  EXPECT_EQ(Column(*untouched, 0), (QStringList{S("2.5"), S("-99"), QString()}));

  // The source table's values into this table's units (km here).
  auto target = TVClass_Table::CreateRoot();
  target->FieldDefs()->AddField(S("DEPTH"), S("N"), 12, 2)->SetField_Unit(S("km"));
  auto source = Depths(false);
  target->UNITSYSTEM_ConvertSourceValues(source.get());
  EXPECT_EQ(Column(*source, 0), (QStringList{S("0.0025"), S("-99"), QString()}));
}

TEST(TableTransform, FormulaTimeStampsAndSpreadsheetDates) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"PRJ_ID", "INVID", "SMPDATE", "SMPTIME", "VALUE"})
    t->FieldDefs()->AddField(S(f), S(f[3] == 'D' ? "D" : "C"), 20, 0);
  TVClass_Record* r = t->AppendRecord();
  r->SetValue(2, S("01.02.2020"));
  r->SetValue(3, S("12:30"));
  r->SetValue(4, S("4"));
  t->CalculateSimpleParamFormel(S("$param$*2+1"), 4);
  EXPECT_EQ(r->GetValue(4), S("9"));
  t->CalculateSimpleParamFormel(S("$PARAM$/"), 4);  // fails: value stays
  EXPECT_EQ(r->GetValue(4), S("9"));

  t->BuildSMPDATTIM();
  QStringList names;
  for (qint32 i = 0; i < t->FieldDefs()->Count(); ++i) names << t->FieldDefs()->FieldDef(i)->Field_Name();
  EXPECT_EQ(names, (QStringList{S("PRJ_ID"), S("INVID"), S("SMPDATTIM"), S("VALUE")}));
  EXPECT_TRUE(r->GetValue(2).startsWith(S("01.02.2020 12:30")));
  EXPECT_EQ(r->GetValue(3), S("9"));

  auto stamps = TVClass_Table::CreateRoot();
  stamps->FieldDefs()->AddField(S("TS"), S("S"), 20, 10);
  stamps->AppendRecord()->SetValue(0, S("01.02.2020 00:00:00:000"));
  stamps->AppendRecord()->SetValue(0, S("01.02.2020 12:30:00:000"));
  stamps->ConvertXLSDates();
  EXPECT_EQ(Column(*stamps, 0), (QStringList{S("01.02.2020"), S("01.02.2020 12:30:00:000")}));
  EXPECT_EQ(stamps->FieldDefs()->FieldDef(0)->Field_Type(), S("C"));

  auto onlyDate = TVClass_Table::CreateRoot();
  onlyDate->FieldDefs()->AddField(S("SMPDATE"), S("D"), 10, 0);
  onlyDate->BuildSMPDATTIM();
  EXPECT_EQ(onlyDate->FieldDefs()->Count(), 1);
}

TEST(TableTransform, SelectionsAndCalculationData) {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddField(S("INVID"), S("C"), 20, 0);
  t->FieldDefs()->AddField(S("VALUE"), S("N"), 10, 2);
  for (auto [id, v] : {std::pair{"A", "1"}, {"B", "5"}, {"C", "7"}}) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, S(id));
    r->SetValue(1, S(v));
  }
  auto view = TVClass_Table::CreateRoot();
  t->GetSelection(S("%last"), view.get(), u'%', u'_');
  EXPECT_EQ(Column(*view, 0), QStringList{S("C")});
  t->GetSelection(S("$VALUE$ > 4"), view.get(), u'%', u'_');
  EXPECT_EQ(Column(*view, 0), (QStringList{S("B"), S("C")}));
  t->GetSelection(S("$VALUE$ > 100"), view.get(), u'%', u'_');
  EXPECT_EQ(view->GetRecordCount(), 0);
  EXPECT_EQ(t->GetRecordCount(), 3);  // the source stays whole
  EXPECT_THROW(t->GetSelection(S("$VALUE$ >"), view.get(), u'%', u'_'), EVardokError);

  auto prepared = TVClass_Table::CreateRoot();
  prepared->PrepareDataForCalulation(t.get(), {S("$VALUE$ > 2"), S("$VALUE$ >"), S("%FIRST")});
  EXPECT_EQ(Column(*prepared, 0), QStringList{S("B")});
  EXPECT_EQ(t->GetRecordCount(), 3);
}
