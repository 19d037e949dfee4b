// World to device coordinates: set-up, fitting, rounding, and the free routines
// that fit rectangles and round map scales.

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/primitives/draw_options.h"
#include "graphics/primitives/world_system.h"

TEST(WorldSystem, APageMapsOneToOneAndRoundsHalvesToEven) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  EXPECT_EQ(page.WorldXS, 1);
  EXPECT_EQ(page.WorldYS, 1);
  EXPECT_EQ(page.ConWX(1234.5), 1234);
  EXPECT_EQ(page.ConWX(1235.5), 1236);
  EXPECT_EQ(page.ViewPortRectangle(), RectLTRB(0, 0, 2100, 2970));
  EXPECT_EQ(page.ConXW(page.ConWX(700)), 700);
  EXPECT_EQ(page.ConYW(page.ConWY(300)), 300);
  EXPECT_GT(page.ConWX(1e300), 0) << "clamped, not wrapped";
  EXPECT_LT(page.ConWX(NAN), 0);
}

TEST(WorldSystem, FittingShrinksTheViewportAlongOneAxisByTheFitMode) {
  const struct {
    FitType Fit;
    qint32 VY1, VY2;
  } cases[] = {
      {Center, 75, 25},
      {LeftLower, 50, 0},    // the top edge stays
      {RightUpper, 100, 50}, // the bottom edge stays
      {UnFit, 100, 0},
  };
  for (const auto& c : cases) {
    // A world twice as wide as high into a square viewport.
    const TWO_System w(0, 100, 200, 0, 0, 100, 100, 0, true, c.Fit);
    EXPECT_EQ(w.WorldVY1, c.VY1) << int(c.Fit);
    EXPECT_EQ(w.WorldVY2, c.VY2) << int(c.Fit);
    EXPECT_EQ(w.WorldYS, 2) << "both axes get the larger scale";
    EXPECT_EQ(WorldTwoPixels, 4);
  }
  // Higher than wide: the X side shrinks, centred.
  const TWO_System tall(0, 200, 100, 0, 0, 100, 100, 0, true, Center);
  EXPECT_EQ(tall.ViewPortRectangle(), RectLTRB(25, 0, 75, 100));
  // Without fitting the axes keep their own scales.
  const TWO_System free(0, 100, 200, 0, 0, 100, 100, 0, false, Center);
  EXPECT_EQ(free.WorldXS, 2);
  EXPECT_EQ(free.WorldYS, 1);
  // Equal limits are moved apart instead of dividing by zero.
  const TWO_System flat(5, 5, 5, 5, 10, 10, 10, 10, true, Center);
  EXPECT_TRUE(std::isfinite(flat.WorldXS) && std::isfinite(flat.WorldYS));
  EXPECT_EQ(flat.WorldVX2, 11);
}

TEST(WorldSystem, CenterFitRectKeepsTheAspectRatioCentred) {
  const struct {
    qint32 H, W;
    QRect In, Out;
  } cases[] = {
      {50, 100, RectLTRB(0, 0, 100, 100), RectLTRB(0, 25, 100, 75)},
      {100, 50, RectLTRB(10, 10, 110, 110), RectLTRB(35, 10, 85, 110)},
      {30, 30, RectLTRB(0, 0, 60, 40), RectLTRB(10, 0, 50, 40)},
      {40, 40, RectLTRB(0, 0, 40, 40), RectLTRB(0, 0, 40, 40)},
  };
  for (const auto& c : cases) {
    QRect r = c.In;
    CenterFitRect(c.H, c.W, r);
    EXPECT_EQ(r, c.Out) << c.W << "x" << c.H;
  }
}

TEST(WorldSystem, CalcRoundedScaleRoundsToTheSensitivityOfTheDeviceLength) {
  EXPECT_EQ(CalcRoundedScale(50, 7), 100000);      // s 71429, differences 11904 (five digits)
  EXPECT_EQ(CalcRoundedScale(1000, 10000), 1000);  // 1000 m of world on 1 m of paper
  EXPECT_EQ(CalcRoundedScale(1000, 0), 1);
  EXPECT_EQ(CalcRoundedScale(1000, -5), 1);
  EXPECT_EQ(CalcRoundedScale(0, 100), 0);
}

TEST(DrawOptions, DefaultsAndTheNoDataTest) {
  TVL_DrawOptions o;
  o.OnlyLayer = 3;
  o.ClipRect = QRect(1, 2, 3, 4);
  InitDrawOptions(5, o);
  EXPECT_EQ(o.OutDest, VLDT_Screen);
  EXPECT_TRUE(o.NoDataScreen && o.DrawGroup && o.DrawEmptyFrames && o.UsePrj);
  EXPECT_FALSE(o.NoDataOther || o.OnlyPolys || o.PolyKnoten || o.DrawOnlySelected || o.DrawAsFaks);
  EXPECT_EQ(o.ActLayer, 5);
  EXPECT_EQ(o.OnlyLayer, -1);
  EXPECT_EQ(o.ClipRect, QRect(0, 0, 0, 0));
  EXPECT_TRUE(DrawOptionsShowNoData(o));
  o.OutDest = VLDT_Printer;
  EXPECT_FALSE(DrawOptionsShowNoData(o));
  o.OutDest = VLDT_HTML;
  o.NoDataOther = true;
  EXPECT_TRUE(DrawOptionsShowNoData(o));
}
