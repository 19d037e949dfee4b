// The grain-size chart definition: its fixed scales, its defaults and which formulas
// it needs.
#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "support/reloaded.h"

namespace {

// Checks a grain-size chart by setting values on a fresh chart, usually passing it through
// Reloaded, and comparing what comes back. The reload tests show which settings survive and which
// the chart replaces with its own; the last test works on the live chart and checks how the two
// axis formulas decide completeness and data types. InitElementTests runs before each test.
class GrainChart : public ::testing::Test {
 protected:
  void SetUp() override { InitElementTests(); }
};

}  // namespace

TEST_F(GrainChart, StoredScalesReadBackAsTheFixedGrainScales) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartGrain* grain = chart->VDChart()->GrainChart();
  for (TVClass_VDChartAxis* a : {grain->GetXAxis(), grain->GetYAxis()}) {
    TVClass_ValueAxisParams* p = a->GetAxisParams();
    // Apart from the Y axis's scale type and decimals, these values differ from the ones expected
    // below, so a match proves that loading replaced them.
    p->SetLogScale(false);
    p->SetUserRange(false);
    p->SetCutDec(false);
    p->SetUserVon(1);
    p->SetUserBis(10);
    p->SetAnzahlHaupt(2);
    p->SetAnzahlTeil(1);
    p->SetDecimals(1);
  }
  auto back = Reloaded(*chart);
  const TVClass_VDChartGrain* g = back->VDChart()->GrainChart();
  // P points into the reloaded chart, so back has to outlive the loop. The X row expects 5 main
  // divisions for 0.001 to 100, one per decade.
  struct TAxis {
    const TVClass_ValueAxisParams* P;
    bool Log;
    double Von, Bis;
    quint8 Haupt, Teil, Decimals;
  };
  // The Y axis keeps its stored scale type and decimals.
  for (const TAxis& a : {TAxis{g->GetXAxis()->GetAxisParams(), true, 0.001, 100, 5, 9, 4},
                         TAxis{g->GetYAxis()->GetAxisParams(), false, 0, 100, 10, 0, 1}}) {
    EXPECT_EQ(a.P->LogScale(), a.Log);
    EXPECT_TRUE(a.P->UserRange());
    EXPECT_TRUE(a.P->CutDec());
    EXPECT_DOUBLE_EQ(a.P->UserVon(), a.Von);
    EXPECT_DOUBLE_EQ(a.P->UserBis(), a.Bis);
    EXPECT_EQ(a.P->AnzahlHaupt(), a.Haupt);
    EXPECT_EQ(a.P->AnzahlTeil(), a.Teil);
    EXPECT_EQ(a.P->Decimals(), a.Decimals);
  }
}

TEST_F(GrainChart, NewChartDefaultsAndAreaColour) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartGrain* grain = chart->VDChart()->GrainChart();
  EXPECT_TRUE(grain->DrawSum());
  EXPECT_EQ(grain->DrawCurveArea(), 0);
  EXPECT_NE(grain->GetCurveArea(), nullptr);
  // The area colour is set again after a load, whatever was stored.
  grain->GetSignOutLine()->SetSolidSingleColor(0x123456);
  // The opposite of the default checked above; otherwise a setting lost in the reload would go
  // unnoticed.
  grain->SetDrawSum(false);
  auto back = Reloaded(*chart);
  const TVClass_VDChartGrain* g = back->VDChart()->GrainChart();
  EXPECT_FALSE(g->DrawSum());
  EXPECT_EQ(g->GetSignOutLine()->GetSign()->GetMasterColor(), TVClass_VDChartGrain::AreaColor);
}

TEST_F(GrainChart, AxisDefinedAndUsedDataTypes) {
  struct TCase {
    const char* X;
    const char* Y;
    bool Defined;
    QStringList Types;
  };
  // A formula of blanks counts as missing, yet the other axis still reports its type. In the last
  // case G78 occurs in both formulas but is listed once.
  const TCase cases[] = {
      {"", "", false, {}},
      {"$G78:D$", "  ", false, {"G78"}},
      {" ", "$G78:P$", false, {"G78"}},
      {"$G78:D$", "$WAS:CA$ + $G78:P$", true, {"G78", "WAS"}},
  };
  for (const TCase& c : cases) {
    auto chart = TVClass_DrawVDChart::CreateRoot();
    TVClass_VDChartGrain* grain = chart->VDChart()->GrainChart();
    grain->GetXAxis()->GetChartParameter()->SetFormula(QString::fromUtf8(c.X));
    grain->GetYAxis()->GetChartParameter()->SetFormula(QString::fromUtf8(c.Y));
    EXPECT_EQ(grain->AxisDefined(), c.Defined) << c.X << " / " << c.Y;
    // The stale entry shows that GetUsedDatTypes replaces the list rather than appending, even
    // when no formula is set.
    QStringList types{QStringLiteral("OLD")};
    grain->GetUsedDatTypes(types);
    EXPECT_EQ(types, c.Types) << c.X << " / " << c.Y;
  }
}
