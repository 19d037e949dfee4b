// The map frame and scale of a site plan: the allowed scales, the rounded frame, the fit to
// whole grid cells for a map of fixed paper size (with its bound on widening passes), the
// aspect of the map, a fixed map filled around its objects, its size on paper and the scale
// and start chosen in the quick view.

#include <gtest/gtest.h>

#include <cmath>

#include "../../elements/element_fixtures.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/world_system.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/gui_test_main.h"

namespace {

class SitePlanScale : public ::testing::Test {
 protected:
  void SetUp() override {
    InitElementTests();
    Plan = TVClass_SitePlan::CreateRoot();
    P = Plan->SitePlanParams();
    ASSERT_NE(P, nullptr);
  }
  // The requested range.
  void Request(double AMinR, double AMaxR, double AMinH, double AMaxH) {
    P->SetMinRP(AMinR);
    P->SetMaxRP(AMaxR);
    P->SetMinHP(AMinH);
    P->SetMaxHP(AMaxH);
  }
  // A map of fixed size whose frame scene divides its grid into ACount steps.
  void GridMap(qint32 ASizeX, qint32 ASizeY, qint16 ACount) {
    P->SetDefineMapSize(true);
    P->SetAutoFrame(true);
    P->SetMapSizeX(ASizeX);
    P->SetMapSizeY(ASizeY);
    TVClass_SitePlanScenes* scenes = Plan->SitePlanScenes();
    scenes->CheckDefaultScenes();
    auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(scenes->Scene(0)->SceneObject());
    ASSERT_NE(frame, nullptr);
    frame->Grid()->SetUseStepCount(true);
    frame->Grid()->SetStepCount(ACount);
  }
  void AddObjectAt(double AX, double AY) {
    TVClass_SitePlanObject* o = Plan->SitePlanObjects()->AddObject(QStringLiteral("P00001"), 1);
    o->SetXCoord(AX);
    o->SetYCoord(AY);
    o->SetXCalcCoord(AX);
    o->SetYCalcCoord(AY);
    Plan->SitePlanObjects()->HandleObjectsChange();
  }

  std::unique_ptr<TVClass_SitePlan> Plan;
  TVClass_SitePlanParams* P = nullptr;
};

TEST_F(SitePlanScale, NewParametersHoldTheirDefaults) {
  EXPECT_EQ(P->MapScale(), 25000);
  EXPECT_EQ(P->Meridian(), 0);
  EXPECT_TRUE(P->RoundMapLimits());
  EXPECT_EQ(P->RoundStep(), 1000);
  EXPECT_FALSE(P->SouthernHemisphere());
  EXPECT_EQ(P->CTPMaxTickLen(), 15);
  EXPECT_TRUE(P->CTPTickToSymbolCenter());
  EXPECT_TRUE(P->KonfigurePage());
  EXPECT_TRUE(P->KonfigureProjection());
  EXPECT_TRUE(P->CTPTextAlignToTick());
  EXPECT_EQ(P->CoordFactor(), 1);
  EXPECT_FALSE(P->DefineMapSize());
  EXPECT_EQ(P->MapSizeX(), 1000);
  EXPECT_EQ(P->MapSizeY(), 1000);
  EXPECT_FALSE(P->AutoFrame());
  EXPECT_EQ(P->MapScaleConstrains(), QStringLiteral("1,2,5"));
  EXPECT_EQ(P->XCoordFieldName(), QStringLiteral("XCOORD"));
  EXPECT_EQ(P->YCoordFieldName(), QStringLiteral("YCOORD"));
  EXPECT_EQ(P->GetUserClassName(), QStringLiteral("Scale / Position"));
  EXPECT_NE(P->SiteplanCalculationOptions, nullptr);
  EXPECT_EQ(Plan->GetUserClassName(), QStringLiteral("Site plan"));
  Plan->SetSitePlanName(QStringLiteral("Harbour"));
  EXPECT_EQ(Plan->GetUserClassName(), QStringLiteral("Harbour"));
}

TEST_F(SitePlanScale, TheScaleIsTheNextAllowedValueTimesAPowerOfTen) {
  struct TCase {
    const char* Constrains;
    double Width;  // world width on a map 1000 wide
    double Scale;
  };
  const TCase cases[] = {
      {"1,2,5", 3700, 50000},   {"1,2,5", 2000, 20000}, {"1,2,5", 5000, 50000},  {"1,2,5", 5100, 100000},
      {"", 3700, 37000},        {"1,x,5", 1500, 50000}, {"1, 2.5 ,5", 1500, 50000}, {"5,1", 1500, 50000},
      {"x,y", 3700, 37000},     {"3", 3700, 300000},    {"1,2,5", 10, 100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Constrains << " " << c.Width);
    P->SetMapScaleConstrains(QString::fromLatin1(c.Constrains));
    EXPECT_EQ(P->CalculateMinScale(0, c.Width, 0, 0), c.Scale);
  }
  // The axis that needs more wins; the coordinate factor scales both.
  P->SetMapSizeY(500);
  EXPECT_EQ(P->CalculateMinScale(0, 1000, 0, 1000), 20000);
  P->SetCoordFactor(2);
  EXPECT_EQ(P->CalculateMinScale(0, 1000, 0, 1000), 50000);
}

TEST_F(SitePlanScale, TheRoundedFrameTakesWholeStepsOfTheRequestedRange) {
  struct TCase {
    bool Round;
    double Step;
    double MinR, MaxR;
    double FinalMinR, FinalMaxR;
  };
  const TCase cases[] = {
      {true, 1000, 0, 1000, 0, 1000},        {true, 1000, 1200, 4000, 1000, 4000},
      {true, 1000, 1200, 4000.5, 1000, 4000}, {true, 1000, 1200, 4001, 1000, 5000},
      // Trunc rounds toward zero: the smallest negative value is not covered.
      {true, 1000, -1500, 200, -1000, 1000}, {false, 1000, 1234, 5678, 1234, 5678},
      {true, 0, 1234, 5678, 1234, 5678},     {true, -5, 1234, 5678, 1234, 5678},
      {true, 250, 130, 380, 0, 500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MinR << ".." << c.MaxR << " step " << c.Step);
    P->SetRoundMapLimits(c.Round);
    P->SetRoundStep(c.Step);
    Request(c.MinR, c.MaxR, c.MinR, c.MaxR);
    Plan->CalcFinalFrame();
    EXPECT_EQ(P->FinalMinR, c.FinalMinR);
    EXPECT_EQ(P->FinalMaxR, c.FinalMaxR);
    EXPECT_EQ(P->FinalMinH, c.FinalMinR);
    EXPECT_EQ(P->FinalMaxH, c.FinalMaxR);
    EXPECT_FALSE(P->FinalValuesFited);
  }
}

TEST_F(SitePlanScale, WithoutObjectsTheFrameIsTheDefaultRange) {
  Plan->SetFrameToObjectMax();
  EXPECT_EQ(P->MinRP(), 0);
  EXPECT_EQ(P->MaxRP(), 1000);
  EXPECT_EQ(P->MinHP(), 0);
  EXPECT_EQ(P->MaxHP(), 1000);
  EXPECT_EQ(P->FinalMinR, 0);
  EXPECT_EQ(P->FinalMaxR, 1000);
  EXPECT_EQ(P->FinalMinH, 0);
  EXPECT_EQ(P->FinalMaxH, 1000);
  // Without a fixed map size the scale is left as it is.
  EXPECT_EQ(P->MapScale(), 25000);
}

TEST_F(SitePlanScale, TheObjectsExtentBecomesTheRequestedRangeAndSetsTheScaleOfAFixedMap) {
  AddObjectAt(3500100, 5800200);
  AddObjectAt(3502900, 5801400);
  P->SetDefineMapSize(true);
  P->SetMapSizeX(2000);
  P->SetMapSizeY(1000);
  Plan->SetFrameToObjectMax();
  EXPECT_EQ(P->MinRP(), 3500100);
  EXPECT_EQ(P->MaxRP(), 3502900);
  EXPECT_EQ(P->MinHP(), 5800200);
  EXPECT_EQ(P->MaxHP(), 5801400);
  // Rounded frame 3500000..3503000 x 5800000..5802000: 3000 on 2000 and 2000 on 1000 need
  // 1:15000 and 1:20000, so 1:20000.
  EXPECT_EQ(P->MapScale(), 20000);
  // Widened about its centre to the map's aspect 2 : 1.
  EXPECT_DOUBLE_EQ(P->FinalMinR, 3499500);
  EXPECT_DOUBLE_EQ(P->FinalMaxR, 3503500);
  EXPECT_DOUBLE_EQ(P->FinalMinH, 5800000);
  EXPECT_DOUBLE_EQ(P->FinalMaxH, 5802000);
  Plan->CalcPlanSize();
  EXPECT_EQ(Plan->PlanLCMM, 2000);
  EXPECT_EQ(Plan->PlanHCMM, 1000);
}

// A fixed map whose scale was rounded up, or whose frame was rounded, still fills its size,
// centred on the objects (1125 / 1050) rather than on a rounded frame.
TEST_F(SitePlanScale, AFixedMapFillsItsSizeCentredOnTheObjects) {
  AddObjectAt(1000, 1000);
  AddObjectAt(1250, 1100);
  P->SetDefineMapSize(true);
  P->SetMapSizeX(1600);
  P->SetMapSizeY(1200);
  struct TCase {
    bool Round;
    double Scale, MinR, MaxR, MinH, MaxH;
  };
  // 250 m on 160 mm needs 1:1562.5, so 1:2000 (320 x 240 m); rounded to 1000 m, the frame
  // 1000..2000 needs 1:6250, so 1:10000 (1600 x 1200 m).
  const TCase cases[] = {{false, 2000, 965, 1285, 930, 1170}, {true, 10000, 325, 1925, 450, 1650}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Round);
    P->SetRoundMapLimits(c.Round);
    Plan->SetFrameToObjectMax();
    EXPECT_EQ(P->MapScale(), c.Scale);
    EXPECT_DOUBLE_EQ(P->FinalMinR, c.MinR);
    EXPECT_DOUBLE_EQ(P->FinalMaxR, c.MaxR);
    EXPECT_DOUBLE_EQ(P->FinalMinH, c.MinH);
    EXPECT_DOUBLE_EQ(P->FinalMaxH, c.MaxH);
    Plan->CalcPlanSize();
    EXPECT_EQ(Plan->PlanLCMM, 1600);
    EXPECT_EQ(Plan->PlanHCMM, 1200);
  }
}

TEST_F(SitePlanScale, TheMapSizeOnPaperFollowsScaleAndCoordinateFactor) {
  struct TCase {
    double Scale, Factor;
    qint32 L, H;
  };
  const TCase cases[] = {{10000, 1, 1000, 500}, {20000, 1, 500, 250}, {10000, 2, 2000, 1000}, {0, 1, 0, 0},
                         {30000, 1, 333, 167}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Scale << " x" << c.Factor);
    P->SetMapScale(c.Scale);
    P->SetCoordFactor(c.Factor);
    P->FinalMinR = 100;
    P->FinalMaxR = 1100;
    P->FinalMinH = 0;
    P->FinalMaxH = 500;
    Plan->CalcPlanSize();
    EXPECT_EQ(Plan->PlanLCMM, c.L);
    EXPECT_EQ(Plan->PlanHCMM, c.H);
  }
}

TEST_F(SitePlanScale, AGridFitTakesWholeCellsOnBothAxes) {
  struct TCase {
    qint32 SizeX, SizeY;
    qint16 Count;
    qint32 NX, NY;
  };
  const TCase cases[] = {{1500, 1000, 5, 8, 5}, {1000, 1500, 5, 5, 8}, {1000, 1000, 4, 4, 4}, {1200, 1000, 10, 12, 10}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SizeX << " x " << c.SizeY << " / " << c.Count);
    GridMap(c.SizeX, c.SizeY, c.Count);
    Request(3500120, 3501870, 5800340, 5801210);
    EXPECT_FALSE(Plan->AllowRoundCorners());
    Plan->CalcFinalFrame();
    ASSERT_TRUE(P->FinalValuesFited);
    const double step = P->FitStepWide;
    EXPECT_DOUBLE_EQ(step, std::min(c.SizeX, c.SizeY) / double(c.Count) * P->MapScale() / 10000);
    EXPECT_NEAR((P->FinalMaxR - P->FinalMinR) / step, c.NX, 1e-9);
    EXPECT_NEAR((P->FinalMaxH - P->FinalMinH) / step, c.NY, 1e-9);
    EXPECT_NEAR(std::remainder(P->FinalMinR, step), 0, 1e-6);
    EXPECT_NEAR(std::remainder(P->FinalMinH, step), 0, 1e-6);
    EXPECT_LE(P->FinalMinR, P->MinRP());
    EXPECT_GE(P->FinalMaxR, P->MaxRP());
    EXPECT_LE(P->FinalMinH, P->MinHP());
    EXPECT_GE(P->FinalMaxH, P->MaxHP());
    EXPECT_EQ(P->FitFinalMinR, P->FinalMinR);
    EXPECT_EQ(P->FitFinalMaxH, P->FinalMaxH);
  }
}

TEST_F(SitePlanScale, AGridFitIsCentredOnTheObjects) {
  GridMap(1000, 1000, 10);
  // The bare range does not fit its cells; the widened one is snapped at 1:2000 (cells of
  // 20) to 3500360..3500560: three free cells above the objects, one below.
  Request(3500385, 3500485, 5800385, 5800485);
  const auto freeCells = [this](double AFrom, double ATo) {
    return std::floor((ATo - AFrom) / P->FitStepWide + 1e-9);
  };
  Plan->CalcFinalFrame();
  ASSERT_TRUE(P->FinalValuesFited);
  EXPECT_EQ(P->MapScale(), 2000);
  EXPECT_DOUBLE_EQ(P->FinalMinH, 5800360);
  EXPECT_EQ(freeCells(P->MaxHP(), P->FinalMaxH), 3);
  EXPECT_EQ(freeCells(P->FinalMinH, P->MinHP()), 1);

  // With objects the frame moves down by half the free cells above them.
  AddObjectAt(3500385, 5800385);
  AddObjectAt(3500485, 5800485);
  Plan->CalcFinalFrame();
  EXPECT_DOUBLE_EQ(P->FinalMinH, 5800340);
  EXPECT_DOUBLE_EQ(P->FinalMinR, 3500340);
  EXPECT_EQ(freeCells(P->MaxHP(), P->FinalMaxH), 2);
  EXPECT_EQ(freeCells(P->FinalMinH, P->MinHP()), 2);
  EXPECT_EQ(freeCells(P->MaxRP(), P->FinalMaxR), 2);
  EXPECT_EQ(P->FitFinalMinH, 5800340);
}

TEST_F(SitePlanScale, AGridFitThatNeverCoversTheObjectsStopsAndUsesTheRoundedFrame) {
  // One cell per axis over objects on both sides of a multiple of every allowed step:
  // every snap ends at 3500000 and 5800000, short of the objects.
  GridMap(1000, 1000, 1);
  Request(3499950, 3500050, 5799950, 5800050);
  Plan->CalcFinalFrame();
  EXPECT_FALSE(P->FinalValuesFited);
  EXPECT_EQ(P->FinalMinR, 3499000);
  EXPECT_EQ(P->FinalMaxR, 3501000);
  EXPECT_EQ(P->FinalMinH, 5799000);
  EXPECT_EQ(P->FinalMaxH, 5801000);
}

TEST_F(SitePlanScale, WithoutAUsableGridTheRoundedFrameApplies) {
  struct TCase {
    const char* Name;
    qint32 SizeX, SizeY;
    bool UseCount;
    qint16 Count;
  };
  const TCase cases[] = {{"no step count", 1000, 1000, false, 5},
                         {"count 0", 1000, 1000, true, 0},
                         {"no width", 0, 1000, true, 5},
                         {"negative height", 1000, -10, true, 5}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GridMap(c.SizeX, c.SizeY, c.Count);
    auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(Plan->SitePlanScenes()->Scene(0)->SceneObject());
    frame->Grid()->SetUseStepCount(c.UseCount);
    Request(1200, 3500, 1200, 3500);
    EXPECT_TRUE(Plan->AllowRoundCorners());
    Plan->CalcFinalFrame();
    EXPECT_FALSE(P->FinalValuesFited);
    EXPECT_EQ(P->FinalMinR, 1000);
    EXPECT_EQ(P->FinalMaxR, 4000);
  }
}

TEST_F(SitePlanScale, TheQuickViewScaleIsKeptAndRecentresAFixedMap) {
  GridMap(1500, 1000, 5);
  Request(3500120, 3501870, 5800340, 5801210);
  Plan->CalcFinalFrame();
  ASSERT_TRUE(P->FinalValuesFited);
  const double cx = (P->FinalMinR + P->FinalMaxR) / 2, cy = (P->FinalMinH + P->FinalMaxH) / 2;

  EXPECT_FALSE(P->SetQVCMapScale(0));
  EXPECT_FALSE(P->SetQVCMapScale(-5));
  EXPECT_FALSE(P->QVScaleSetting);

  ASSERT_TRUE(P->SetQVCMapScale(40000));
  EXPECT_EQ(P->MapScale(), 40000);
  EXPECT_TRUE(P->QVScaleSetting);
  EXPECT_FALSE(P->QVStartSetting);
  EXPECT_DOUBLE_EQ(P->FinalMinR, cx - 3000);
  EXPECT_DOUBLE_EQ(P->FinalMaxR, cx + 3000);
  EXPECT_DOUBLE_EQ(P->FinalMinH, cy - 2000);
  EXPECT_DOUBLE_EQ(P->FinalMaxH, cy + 2000);

  // The next fit keeps the chosen scale and snaps once to its cells.
  Plan->CalcFinalFrame();
  EXPECT_EQ(P->MapScale(), 40000);
  const double step = 200 * 40000 / 10000.0;
  EXPECT_NEAR(std::remainder(P->FinalMinR, step), 0, 1e-6);
  EXPECT_DOUBLE_EQ(P->FinalMaxR - P->FinalMinR, 8 * step);

  // Without a fixed map size the frame stays.
  P->SetDefineMapSize(false);
  const double minR = P->FinalMinR;
  EXPECT_TRUE(P->SetQVCMapScale(10000));
  EXPECT_EQ(P->FinalMinR, minR);
}

TEST_F(SitePlanScale, TheQuickViewStartKeepsTheFrameSizeAndStopsLaterFits) {
  GridMap(1500, 1000, 5);
  Request(3500120, 3501870, 5800340, 5801210);
  Plan->CalcFinalFrame();
  const double w = P->FinalMaxR - P->FinalMinR, h = P->FinalMaxH - P->FinalMinH;
  P->SetQVCMapStart(3400000, 5700000);
  EXPECT_TRUE(P->QVStartSetting);
  EXPECT_EQ(P->FinalMinR, 3400000);
  EXPECT_EQ(P->FinalMinH, 5700000);
  EXPECT_DOUBLE_EQ(P->FinalMaxR - P->FinalMinR, w);
  EXPECT_DOUBLE_EQ(P->FinalMaxH - P->FinalMinH, h);
  Request(0, 10, 0, 10);
  Plan->CalcFinalFrame();
  EXPECT_EQ(P->FinalMinR, 3400000);
  EXPECT_EQ(P->FinalMinH, 5700000);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
