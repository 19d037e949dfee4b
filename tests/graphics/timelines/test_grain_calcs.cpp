// The characteristic values of a grain curve: diameters, coefficients, permeability
// estimates, grain index, soil name and soil group, all from the curve's points.

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <utility>
#include <vector>

#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/grainsize/grain_calcs.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

// (diameter mm, passing %). The interpolation finds no value exactly at a curve's last
// point, so the curves reach beyond the diameters the cases read.
using TCurve = std::vector<std::pair<double, double>>;

class GrainCalcs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    QLocale::setDefault(QLocale::c());
  }
  std::unique_ptr<TVClass_GrainCalcs> Curve(const TCurve& APoints) {
    auto c = TVClass_GrainCalcs::CreateRoot();
    for (auto [d, p] : APoints) c->AddValue(d, p);
    return c;
  }
  const TGrainInterpolation Linear{6, 0, 0};
};

// d10 = 0.06 and d60 = 0.6 (U = 10), U exactly 5 and 3, and curves outside the limits.
TEST_F(GrainCalcs, PermeabilityEstimatesCheckTheirLimitsInOrder) {
  const auto kf = [](double C, double D10) { return GrainFormatExponent(C * D10 * D10); };
  const auto bedding0 = [&](double U, double D10) { return kf(3.49 / (U + 4.4) + 0.8, D10); };
  struct {
    TCurve Points;
    double U;
    QString Hazen;
    QString Beyer;
    QString BeyerLagerung0;
    double Fg;
  } cases[] = {
      {{{0.06, 10}, {0.6, 60}, {2, 100}}, 10, Q("U>5"), kf(0.007, 0.06), bedding0(0.6 / 0.06, 0.06), 10},
      // U exactly 5 and exactly 3: Hazen with C = 0.0116.
      {{{0.125, 10}, {0.625, 60}, {2, 100}}, 5, kf(0.0116, 0.125), kf(0.008, 0.125), bedding0(5, 0.125), 10},
      {{{0.25, 10}, {0.75, 60}, {2, 100}}, 3, kf(0.0116, 0.25), kf(0.009, 0.25), bedding0(3, 0.25), 8},
      // U = 2.9: Hazen's C = 0.0139.
      {{{1, 10}, {2.9, 60}, {10, 100}}, 2.9, kf(0.0139, 1), Q("D10>0,6"), Q("D10>0,6"), 7.9},
      {{{0.05, 10}, {0.1, 60}, {2, 100}}, 2, Q("D10<0,1"), Q("D10<0,06"), Q("D10<0,06"), 7},
      {{{0.05, 20}, {0.1, 60}}, 0, Q("U=0"), Q("U=0"), Q("U=0"), 0},  // no d10
  };
  for (const auto& c : cases) {
    auto g = Curve(c.Points);
    EXPECT_NEAR(g->CalcU(Linear), c.U, 1e-9);
    EXPECT_EQ(g->CalcKfHazen(Linear), c.Hazen) << c.U;
    EXPECT_EQ(g->CalcKfBeyer(Linear), c.Beyer) << c.U;
    EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 0), c.BeyerLagerung0) << c.U;
    EXPECT_NEAR(g->CalcFg(6, 0, 0), c.Fg, 1e-9) << c.U;
  }
  // The bedding types 1 (and any other) and 2 take their own coefficients.
  auto g = Curve({{0.06, 10}, {0.6, 60}, {2, 100}});
  EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 1), GrainFormatExponent((2.68 / 13.4 + 0.55) * 0.0036));
  EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 7), GrainFormatExponent((2.68 / 13.4 + 0.55) * 0.0036));
  EXPECT_EQ(g->CalcKfBeyerLagerung(Linear, 2), GrainFormatExponent((2.34 / 13.1 + 0.39) * 0.0036));
  EXPECT_EQ(Curve({{0.01, 10}, {0.3, 60}, {2, 100}})->CalcKfBeyerLagerung(Linear, 0), Q("U>20"));
}

TEST_F(GrainCalcs, FilterFactorByUniformity) {
  for (auto [u, fg] : {std::pair{1.5, 6.5}, std::pair{4.99, 9.99}, std::pair{5.0, 10.0}, std::pair{20.0, 10.0},
                       std::pair{0.0, 0.0}}) {
    auto g = u == 0 ? Curve({}) : Curve({{1, 10}, {u, 60}, {100, 100}});
    EXPECT_NEAR(g->CalcFg(6, 0, 0), fg, 1e-9) << u;
  }
}

TEST_F(GrainCalcs, SeelheimAndUSBR) {
  auto g = Curve({{0.05, 10}, {0.1, 20}, {1, 100}});
  EXPECT_NEAR(g->CalcKfUSBR(Linear), 0.0036 * std::pow(0.1, 2.3), 1e-15);
  g->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_EQ(g->m_USBR, GrainFormatExponent(0.0036 * std::pow(0.1, 2.3)));
  // d50 = 0.4375 on the line from (0.1, 20) to (1, 100).
  EXPECT_NEAR(g->CalcKfSeelheim(Linear), 0.00357 * 0.4375 * 0.4375, 1e-12);
  auto coarse = Curve({{0.07, 10}, {0.1, 20}, {1, 100}});
  EXPECT_EQ(coarse->CalcKfUSBR(Linear), 0);
  coarse->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_TRUE(coarse->m_USBR.isEmpty());
  EXPECT_EQ(Curve({{1, 60}, {2, 100}})->CalcKfSeelheim(Linear), 0);
}

TEST_F(GrainCalcs, GrainIndexReadsTheTenthsOfTheFiveClasses) {
  struct {
    TCurve Points;
    const char* Index;
  } cases[] = {
      {{{0.002, 5}, {0.063, 20}, {2, 60}, {60, 100}}, "11440"},
      {{{0.063, 20}, {2, 60}, {60, 100}}, ""},          // sieve only: no clay share
      {{{0.002, 10}, {0.063, 30}, {2, 70}, {8, 100}}, "12430"},  // ends at 8 mm: the rest goes to 2..60
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Curve(c.Points)->CalcKeyNumber(Linear), Q(c.Index)) << c.Index;
}

TEST_F(GrainCalcs, SoilNameFromTheSharesOfTheRulesRanges) {
  auto rule = TVClass_GrainConfIdent::CreateRoot();
  TVClass_GrainConfIdentRanges* ranges = rule->GetGrainConfIdentRanges();
  ranges->FreeAll();
  ranges->AddRange(0, 1, Q("T"));
  ranges->AddRange(1, 2, Q("U"));
  ranges->AddRange(2, 3, Q("S"));
  // Shares 4.4 (T), 30 (U), 60.4 (S).
  auto g = Curve({{1, 4.4}, {2, 34.4}, {3, 94.8}});
  EXPECT_EQ(g->CalcKeyName(rule.get(), 6, 0, 0), Q("S(60%),u(30%)"));
  // Signs above and below the configured shares.
  rule->SetUpperValue(50);
  rule->SetUpperSign(Q("+"));
  rule->SetLowerValue(40);
  rule->SetLowerSign(Q("'"));
  EXPECT_EQ(g->CalcKeyName(rule.get(), 6, 0, 0), Q("S+(60%),u'(30%)"));
  // A range beyond the curve takes the curve's top: S = 94.8 - 34.4.
  ranges->Range(2)->SetToV(10);
  EXPECT_EQ(g->CalcKeyName(rule.get(), 6, 0, 0), Q("S+(60%),u'(30%)"));
  EXPECT_TRUE(Curve({})->CalcKeyName(rule.get(), 6, 0, 0).isEmpty());
}

TEST_F(GrainCalcs, SoilGroupAfterDIN18196) {
  struct {
    TCurve Points;
    double Flow, Roll;
    const char* Group;
  } cases[] = {
      {{{0.063, 5}, {2, 50}, {63, 100}}, 0, 0, "G U oder T"},
      {{{0.063, 15}, {2, 50}, {63, 100}}, 0, 0, "G U oder T"},
      {{{0.063, 15.1}, {2, 50}, {63, 100}}, 0, 0, "G U* oder T*"},
      {{{0.063, 40}, {2, 70}, {63, 100}}, 0, 0, "S U* oder T*"},
      {{{0.002, 20}, {0.063, 40.1}, {2, 100}}, 40, 20, "TM"},
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 60, 50, "OT"},
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 30, 28, "UL"},
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 40, 35, "UM"},
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 30, 10, "TL"},
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 45, 30, "OU"},  // Ip 15 < A 18.25
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 25, 20, ""},    // Ip 5 between 4 and 7, above A
      {{{0.002, 20}, {0.063, 60}, {2, 100}}, 40, 0, ""},
      // Coarse: uniform, well graded, gap graded.
      {{{0.063, 2}, {0.1, 10}, {0.5, 60}, {63, 100}}, 0, 0, "SE"},
      {{{0.063, 1}, {0.1, 10}, {0.5, 30}, {2, 60}, {63, 100}}, 0, 0, "GW"},  // Cc 1.25
      {{{0.063, 1}, {0.1, 10}, {0.3, 30}, {2, 60}, {63, 100}}, 0, 0, "GI"},  // Cc 0.45
  };
  for (const auto& c : cases) {
    auto g = Curve(c.Points);
    EXPECT_EQ(g->CalcDIN18196(6, 0, 0, c.Flow, c.Roll), Q(c.Group)) << c.Group << " " << c.Flow << "/" << c.Roll;
  }
}

// The class boundaries take U, Cc and d10 as they are shown (four decimals) and the
// plasticity index and the A-line as given: a U shown as 6.0000 is 6, even where the
// division of the diameters lands just below it.
TEST_F(GrainCalcs, ClassBoundariesCompareTheValuesAsShown) {
  struct {
    TCurve Points;
    const char* U;
    const char* C;
    const char* Group;
  } coarse[] = {
      // 0.6 / 0.1 is 5.9999999999999991 in doubles: U = 6 is not uniform, Cc 1.0004 well graded.
      {{{0.063, 2}, {0.1, 10}, {0.245, 30}, {0.6, 60}, {63, 100}}, "6.0000", "1.0004", "SW"},
      // Cc = 0.3² / (0.1 × 0.9) shown as 1.0000 lies in the range of a well-graded soil.
      {{{0.063, 2}, {0.1, 10}, {0.3, 30}, {0.9, 60}, {63, 100}}, "9.0000", "1.0000", "SW"},
      // Cc shown as 3.0000 is the upper end of the range.
      {{{0.063, 2}, {0.1, 10}, {0.6, 30}, {1.2, 60}, {63, 100}}, "12.0000", "3.0000", "SW"},
  };
  for (const auto& c : coarse) {
    auto g = Curve(c.Points);
    g->CalculateGrainParams(0, 0, 6, 1);
    EXPECT_EQ(g->m_U, Q(c.U));
    EXPECT_EQ(g->m_C, Q(c.C));
    EXPECT_EQ(g->CalcDIN18196(6, 0, 0, 0, 0), Q(c.Group)) << c.U << " " << c.C;
  }
  // U shown as 3.0000 (0.3 / 0.1 is 2.9999999999999996) takes Hazen's C for 3 to 5, and
  // Beyer's for U above 2.9; U shown as 5.0000 still has a Hazen value.
  auto three = Curve({{0.1, 10}, {0.3, 60}, {2, 100}});
  three->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_EQ(three->m_U, Q("3.0000"));
  EXPECT_EQ(three->CalcKfHazen(Linear), GrainFormatExponent(0.0116 * 0.1 * 0.1));
  EXPECT_EQ(three->CalcKfBeyer(Linear), GrainFormatExponent(0.009 * 0.1 * 0.1));
  auto five = Curve({{0.14, 10}, {0.7, 60}, {2, 100}});
  five->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_EQ(five->m_U, Q("5.0000"));
  EXPECT_EQ(five->CalcKfHazen(Linear), GrainFormatExponent(0.0116 * 0.14 * 0.14));
  EXPECT_NEAR(five->CalcFg(6, 0, 0), 10, 1e-12);
  // d10 shown as 0.1000 is not below 0.1.
  auto d10 = Curve({{0.07, 5}, {0.13, 15}, {0.3, 60}, {2, 100}});
  d10->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_EQ(d10->m_d10, Q("0.1000"));
  EXPECT_NE(d10->m_Hazen, Q("D10<0,1"));
  // Plasticity: wL 30 and wP 22.7 give Ip 7.3 on the A-line 0.73 × (30 − 20), and wL 40
  // with wP 25.4 Ip 14.6 on it: no class. Just above the line clay, below it silt.
  struct {
    double Flow, Roll;
    const char* Group;
  } fine[] = {{30, 22.7, ""}, {30, 22.6, "TL"}, {30, 22.8, "UL"}, {40, 25.4, ""}, {40, 25.3, "TM"}, {24, 20, "UL"}};
  for (const auto& c : fine) {
    auto g = Curve({{0.002, 20}, {0.063, 60}, {2, 100}});
    EXPECT_EQ(g->CalcDIN18196(6, 0, 0, c.Flow, c.Roll), Q(c.Group)) << c.Flow << "/" << c.Roll;
  }
}

TEST_F(GrainCalcs, ParamsAndMacrosOfTheCurve) {
  auto g = Curve({{0.06, 10}, {0.12, 30}, {0.6, 60}, {2, 100}});
  g->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_EQ(g->m_U, Q("10.0000"));
  EXPECT_EQ(g->m_C, Q("0.4000"));  // 0.12^2 / (0.06 * 0.6)
  EXPECT_EQ(g->m_d10, Q("0.0600"));
  EXPECT_EQ(g->m_d30, Q("0.1200"));
  EXPECT_EQ(g->m_d60, Q("0.6000"));
  EXPECT_EQ(g->m_Hazen, Q("U>5"));
  const QString text = g->ReplaceCurveMacros(Q("U=$%grain_u$ C=$%GRAIN_C$ d10=$%GRAINd10$ k=$%GRAINKf_Hazen$ $x$"));
  EXPECT_EQ(text, Q("U=10.0000 C=0.4000 d10=0.0600 k=U>5 $x$"));
  auto macros = TVClass_LegendMacros::CreateRoot();
  macros->AddMacro(Q("m"))->LegendText = Q("$%GRAIN_U$");
  g->CalculateLegendMacros(macros.get(), Linear, 1);
  EXPECT_EQ(macros->Item(0)->LegendText, Q("10.0000"));
  // An empty curve leaves the texts empty.
  auto empty = Curve({});
  empty->CalculateGrainParams(0, 0, 6, 1);
  EXPECT_TRUE(empty->m_U.isEmpty());
  EXPECT_TRUE(empty->m_KeyNumber.isEmpty());
  EXPECT_EQ(empty->m_d10, Q("0.0000"));
}

}  // namespace
