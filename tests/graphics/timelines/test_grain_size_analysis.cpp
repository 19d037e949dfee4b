// A sample's grain-size analysis as a whole: the points of its grain curve from its
// sub-analyses, its macros in legends and reports, and the additional values.

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <vector>

#include "core/date_format_settings.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_calcs.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "graphics/timelines/grainsize/grain_size_analysis.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

using TPoints = std::vector<std::pair<double, double>>;

// The suite setup fills the class registry and message tables once, and SetUp then gives each test
// its own Main, so settings made in one test do not reach the next.
class GrainSizeAnalysis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override { Main = TVClass_GrainMain::CreateRoot(); }
  // Replaces the whole sieve set with pairs of diameter and weight left on that sieve. DeleteAll
  // comes first because AddFilter adds to whatever sieves are already there. With a probe weight
  // of 100 the remainders can be read directly as percentages.
  void Sieves(TVClass_GrainFilterAnalysis* AAnalysis, const TPoints& ADiameterRemainder, double AProbeWeight) {
    TVClass_GrainFilters* f = AAnalysis->GetFilterSet()->GetFilters();
    f->DeleteAll();
    for (auto [d, r] : ADiameterRemainder) f->AddFilter(d, r);
    AAnalysis->SetProbeWeight(AProbeWeight);
  }
  // Takes fields 0 and 1 of each record, the diameter and its percentage, in record order.
  // Comparing the result with a list therefore checks the order of the rows too.
  static TPoints Rows(const TVClass_Table& ATable) {
    TPoints p;
    for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
      p.emplace_back(ATable.GetRecord(i)->GetValueReal(0), ATable.GetRecord(i)->GetValueReal(1));
    return p;
  }
  // Reads the curve points in stored order without sorting them, so expected lists must follow the
  // order in which GetMessVals adds them.
  TPoints Curve() const {
    TPoints p;
    const TVClass_PolyPoints* v = Main->GetGrainCalcs()->Values();
    for (qint32 i = 0; i < v->Count(); ++i) p.emplace_back(v->PointAt(i)->RX(), v->PointAt(i)->RY());
    return p;
  }
  std::unique_ptr<TVClass_GrainMain> Main;
};

}  // namespace

TEST_F(GrainSizeAnalysis, NewAnalysisHasNoPoints) {
  EXPECT_EQ(Main->GetAnalysisType(), an_None);
  // The time is a number of days, so multiplying by 1440 gives minutes. Cutting off the seconds
  // can leave the value almost a minute behind the clock, which is why the next check allows
  // 1/1440.
  const double completed = Main->GetCompleted();
  EXPECT_DOUBLE_EQ(completed, std::trunc(completed * 1440) / 1440) << "whole minutes";
  EXPECT_NEAR(Main->GetPVTDateTime(6), DateTimeValueFromQt(QDateTime::currentDateTime()), 1.0 / 1440);
  EXPECT_EQ(Main->GetGrainChartSetup()->Quality(), 6);
  EXPECT_EQ(Main->GetGrainChartSetup()->StorageTypeBeyer(), 1);
  ASSERT_NE(Main->GetPortion(), nullptr);
  auto table = TVClass_Table::CreateLocal();
  Main->GetMessVals(table.get(), true);
  EXPECT_EQ(table->GetRecordCount(), 0);
  EXPECT_EQ(Main->GetGrainCalcs()->ValueCount(), 0);
}

TEST_F(GrainSizeAnalysis, SieveCurveCumulativeOrBySingleFractions) {
  Main->SetAnalysisType(an_Filter);
  Sieves(Main->GetFilterAnalysis(), {{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}}, 100);
  struct TCase {
    bool Summarisch;
    TPoints Table;
  };
  // The cumulative value is the share that passes a sieve: 100 - 0 - 30 = 70 at 1 mm and 70 - 50 =
  // 20 at 0.5 mm. Single fractions show what stays on each sieve instead. The finest sieve, 0.25
  // mm, gets no row in either form, since nothing is left to pass it.
  for (const TCase& c : {TCase{false, {{0.5, 50}, {1, 30}, {2, 0}}}, TCase{true, {{0.5, 20}, {1, 70}, {2, 100}}}}) {
    auto table = TVClass_Table::CreateLocal();
    Main->GetMessVals(table.get(), c.Summarisch);
    EXPECT_EQ(Rows(*table), c.Table) << c.Summarisch;
    EXPECT_EQ(Curve(), (TPoints{{0.5, 20}, {1, 70}, {2, 100}})) << "the curve is always cumulative";
  }
  // Without a table only the curve is filled, from fresh.
  Main->GetMessVals(nullptr, true);
  // This is the third call on the same analysis, and the count is still 3 rather than 9, so each
  // call replaces the earlier points.
  EXPECT_EQ(Main->GetGrainCalcs()->ValueCount(), 3);
}

TEST_F(GrainSizeAnalysis, CombinedTableDropsReadingsAboveTheFinestSieve) {
  Main->SetAnalysisType(an_Combined);
  // Of 100, 90 pass the 2 mm sieve and 20 pass 0.063 mm. The entry with diameter 0 is the pan and
  // gives no point.
  Sieves(Main->GetFilterAnalysis(), {{2, 10}, {0.063, 70}, {0, 20}}, 100);
  Main->GetFilterAnalysis()->RecalcFilterData();
  TVClass_GrainAreometers* readings = Main->GetAlluviumAnalysis()->Readings();
  readings->DeleteAll();
  // The stored values count as they are when the curve is cumulative.
  for (auto [d, p] : {std::pair{0.1, 19.0}, std::pair{0.05, 15.0}, std::pair{0.01, 8.0}}) {
    TVClass_GrainAreometer* r = readings->AddReading(0, 20, 20);
    r->SetDiameter(d);
    r->SetPassPercentAll(p);
  }
  auto table = TVClass_Table::CreateLocal();
  Main->GetMessVals(table.get(), true);
  // The reading at 0.1 mm lies above the finest real sieve, 0.063 mm, and is left out of the
  // table. The curve below still holds it, with the readings first and the sieves after them, so
  // its diameters are not in rising order.
  EXPECT_EQ(Rows(*table), (TPoints{{0.01, 8}, {0.05, 15}, {0.063, 20}, {2, 90}}));
  EXPECT_EQ(Curve(), (TPoints{{0.01, 8}, {0.05, 15}, {0.1, 19}, {0.063, 20}, {2, 90}}));
  // A pre-sieve adds its sieves, trimming what it overlaps.
  Main->SetPreSieve(true);
  Sieves(Main->GetPreFilterAnalysis(), {{63, 0}, {1, 50}, {0, 50}}, 100);
  Main->GetPreFilterAnalysis()->RecalcFilterData();
  auto withPre = TVClass_Table::CreateLocal();
  Main->GetMessVals(withPre.get(), true);
  const TPoints rows = Rows(*withPre);
  // The main sieve at 2 mm gives way to the pre-sieve's 1 mm.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_DOUBLE_EQ(rows[2].first, 0.063);
  EXPECT_DOUBLE_EQ(rows[3].first, 1);
  EXPECT_DOUBLE_EQ(rows[4].first, 63);
  // Seven points are the three readings, the two main sieves and the two pre-sieves at 1 and 63
  // mm. The table lost two of these, the reading at 0.1 mm and the main sieve at 2 mm.
  EXPECT_EQ(Main->GetGrainCalcs()->ValueCount(), 7) << "the curve keeps every point";
}

// Percentages refer to the net weight of 10, not to the sum of the remainders, which is 8: after 3
// stay on 0.02 mm, 7 of 10 pass, giving 70. As a single fraction the same sieve shows 30, and the
// empty 0.063 mm sieve drops out of the table but stays in the curve. In a combined analysis that
// 100 percent point is missing from both.
TEST_F(GrainSizeAnalysis, KoehnFineFraction) {
  struct TCase {
    TTrialType Type;
    bool Summarisch;
    TPoints Table;
    qint32 CurvePoints;
  };
  // Sieves 0.063 (nothing left on it), 0.02, pan.
  for (const TCase& c : {TCase{an_Areometer, true, {{0.02, 70}, {0.063, 100}}, 2},
                         TCase{an_Areometer, false, {{0.02, 30}}, 2}, TCase{an_Combined, true, {{0.02, 70}}, 1}}) {
    auto main = TVClass_GrainMain::CreateRoot();
    main->SetAnalysisType(c.Type);
    main->SetKoehn(1);
    // Without its sieves the filter analysis adds no points, so the rows of the combined case come
    // from the fine fraction alone.
    if (c.Type == an_Combined) main->GetFilterAnalysis()->GetFilterSet()->GetFilters()->DeleteAll();
    TVClass_GrainKoehnAnalysis* k = main->GetKoehnAnalysis();
    TVClass_GrainFilters* f = k->GetFilterSet()->GetFilters();
    f->DeleteAll();
    for (auto [d, r] : {std::pair{0.063, 0.0}, std::pair{0.02, 3.0}, std::pair{0.0, 5.0}}) f->AddFilter(d, r);
    k->SetNetWeight(10);
    k->Recalc();
    auto table = TVClass_Table::CreateLocal();
    main->GetMessVals(table.get(), c.Summarisch);
    const TPoints rows = Rows(*table);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(rows.size(), c.Table.size()) << int(c.Type) << c.Summarisch;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_DOUBLE_EQ(rows[i].first, c.Table[i].first);
      EXPECT_DOUBLE_EQ(rows[i].second, c.Table[i].second) << i;
    }
    EXPECT_EQ(main->GetGrainCalcs()->ValueCount(), c.CurvePoints);
  }
}

TEST_F(GrainSizeAnalysis, LegendAndReportMacros) {
  Main->SetPVString(2, Q("P-1"));
  Main->SetPVString(3, Q("Ann"));
  Main->SetPVString(7, Q("Sand, gravelly"));
  double date = 0;
  ASSERT_TRUE(TryEncodeDateParts(2026, 3, 5, date));
  // Sets 10:17:45 as fractions of a day. The stored value keeps 10:17, so the 45 seconds are lost
  // on setting.
  Main->SetCompleted(date + 10.0 / 24 + 17.0 / 1440 + 45.0 / 86400);
  EXPECT_DOUBLE_EQ(Main->GetCompleted(), date + 10.0 / 24 + 17.0 / 1440);
  Main->GetGrainAddon()->SetDg(0.756);
  Main->GetGrainAddon()->SetFg(10);
  Main->GetAlluviumAnalysis()->GetAlluviumConf()->GetGrainConfAreometer()->SetName(Q("H152"));
  struct TCase {
    const char* Text;
    const char* Legend;
    const char* Report;
  };
  // Macro names match in any letter case, numbers are rounded to two decimals without trailing
  // zeros (0.756 gives 0.76, 10 stays 10), and a macro without its closing $ is left as it stands.
  const TCase cases[] = {
      {"no macros", "no macros", "no macros"},
      {"$%GRAINExNr$ by $%grainexperson$", "P-1 by Ann", "P-1 by Ann"},
      {"$%GRAINAccDate$: $%GRAINKeyName$", "05.03.2026: Sand, gravelly", "05.03.2026: Sand, gravelly"},
      {"Dg $%GRAINDg$, Fg $%GRAINFg$", "Dg 0.76, Fg 10", "Dg 0.76, Fg 10"},
      // Hydrometer values are report macros only.
      {"$%GRAINAreometerName$", "$%GRAINAreometerName$", "H152"},
      {"$%GRAINExNr", "$%GRAINExNr", "$%GRAINExNr"},
  };
  for (const TCase& c : cases) {
    auto macros = TVClass_LegendMacros::CreateLocal();
    // The legend text starts as the raw text and CalculateLegendMacros rewrites it in place, while
    // CalculateReportValues returns its result as a new string.
    macros->AddMacro(Q(c.Text))->LegendText = Q(c.Text);
    Main->CalculateLegendMacros(macros.get());
    EXPECT_EQ(macros->Item(0)->LegendText, Q(c.Legend));
    EXPECT_EQ(Main->CalculateReportValues(Q(c.Text)), Q(c.Report));
  }
}

TEST_F(GrainSizeAnalysis, AdditionalValues) {
  Main->SetAnalysisType(an_Filter);
  TVClass_GrainAddon* addon = Main->GetGrainAddon();
  // The 9 is a marker: CalcDg has to leave it alone when there is just one sieve, and replaces it
  // once the four sieves are set.
  addon->SetDg(9);
  Sieves(Main->GetFilterAnalysis(), {{0.25, 100}}, 100);
  addon->CalcDg();
  EXPECT_EQ(addon->Dg(), 9) << "fewer than two sieves";
  Sieves(Main->GetFilterAnalysis(), {{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}}, 100);
  Main->GetFilterAnalysis()->RecalcFilterData();
  addon->CalcDg();
  EXPECT_DOUBLE_EQ(addon->Dg(), 0.75);
  // The filter factor and the soil group come from the cumulative curve.
  addon->CalcFg();
  // The expected factor is computed with the interpolation settings of the chart, so the addon has
  // to use those same settings to arrive at an equal value.
  const TGrainInterpolation i = Main->GetGrainChartSetup()->Interpolation();
  EXPECT_DOUBLE_EQ(addon->Fg(), Main->GetGrainCalcs()->CalcFg(i.Quality, i.SplineQuality, i.CurveType));
  addon->SetFlow(40);
  addon->SetRoll(20);
  addon->CalcDIN18196();
  EXPECT_FALSE(addon->DIN18196().isEmpty());
  // Three calculations have run by now, and the curve still has its three points, so they do not
  // pile up further ones.
  EXPECT_EQ(Main->GetGrainCalcs()->ValueCount(), 3);
  // An addon of its own has no analysis to compute from.
  auto alone = TVClass_GrainAddon::CreateRoot();
  alone->CalcDg();
  alone->CalcFg();
  alone->CalcDIN18196();
  EXPECT_EQ(alone->Dg(), 0);
  EXPECT_TRUE(alone->DIN18196().isEmpty());
}
