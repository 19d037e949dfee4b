// World to device coordinates: set-up, fitting, rounding, and the free routines
// that fit rectangles and round map scales.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"

// Tests the conversion between world and device coordinates and the free routines around it. A
// TWO_System is built from two world corners, two viewport corners, a fitting switch and a fit
// mode, and derives one scale per axis in world units per pixel. Conversions, pixel steps and
// drawing operations rest on these scales, with halves rounded to even. Constructing a system also
// sets the global WorldTwoPixels, so its value has to be read before another system is built.
TEST(WorldSystem, APageMapsOneToOneAndRoundsHalvesToEven) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  EXPECT_EQ(page.WorldXS, 1);
  EXPECT_EQ(page.WorldYS, 1);
  EXPECT_EQ(page.ConWX(1234.5), 1234);
  EXPECT_EQ(page.ConWX(1235.5), 1236);
  EXPECT_EQ(page.ViewPortRectangle(), RectLTRB(0, 0, 2100, 2970));
  EXPECT_EQ(page.ConXW(page.ConWX(700)), 700);
  EXPECT_EQ(page.ConYW(page.ConWY(300)), 300);
}

TEST(WorldSystem, RealToIntegerConversionsSaturateAndTakeNaNAsZero) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // The smallest integer is written as a subtraction because 2147483648 by itself does not fit a
  // 32-bit int.
  const qint32 max = 2147483647, min = -2147483647 - 1;
  // The page maps one to one, so 3e9 stays beyond 2147483647 and is held at the limit, while
  // 2147483646 passes unchanged. For NaN the offset is 0 and the first corner itself results: 0 in
  // X and 2970 in Y.
  const struct {
    double V;
    qint32 X, Y, S;
  } cases[] = {
      {1e300, max, max, max},
      {-1e300, min, min, min},
      {INFINITY, max, max, max},
      {NAN, 0, 2970, 0},  // the distance from the first corner counts as 0
      {3e9, max, max, max},
      {2147483646.0, 2147483646, 2147483646, 2147483646},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(page.ConWX(c.V), c.X) << c.V;
    EXPECT_EQ(page.ConWY(c.V), c.Y) << c.V;
    EXPECT_EQ(page.ConWS(c.V), c.S) << c.V;
  }
  // A scale of a hundred million world units per pixel still rounds to the nearest pixel.
  const TWO_System coarse(0, 1e8, 1e8, 0, 0, 1, 1, 0, false, UnFit);
  // 1.5 and 2.5 pixels both give 2, since halves go to the even neighbour.
  EXPECT_EQ(coarse.ConWS(1.5e8), 2);
  EXPECT_EQ(coarse.ConWS(2.5e8), 2);
}

TEST(WorldSystem, ConvertsRectanglesAndPixelLengths) {
  // Half a world unit per pixel: a page of 1000 x 1000 on 2000 x 2000 pixels.
  const TWO_System w(0, 1000, 1000, 0, 0, 2000, 2000, 0, false, UnFit);
  // ConToW turns pixels into world units and ConWS goes the other way, so the results are 10 / 2
  // and 7 * 2.
  EXPECT_EQ(w.ConToW(10), 5);
  EXPECT_EQ(w.ConWS(7), 14);
  EXPECT_EQ(w.ConWRect(RectLTRB(10, 20, 30, 40)), RectLTRB(20, 40, 60, 80));
  EXPECT_EQ(w.ConRectWI(RectLTRB(20, 40, 60, 81)), RectLTRB(10, 20, 30, 40)) << "40.5 rounds to even";
  const TGIS_Extent e = w.ConWGisExt(1, 2, 3, 4);
  EXPECT_EQ(e.XMin, 2);
  EXPECT_EQ(e.YMin, 4);
  EXPECT_EQ(e.XMax, 6);
  EXPECT_EQ(e.YMax, 8);
}

TEST(WorldSystem, CalulateWorldPixStepsToTheFirstValueThatReachesTheTarget) {
  // Three world units per pixel in X; two in Y with Y growing downward (positive scale).
  const TWO_System w(0, 0, 300, 200, 0, 0, 100, 100, false, UnFit);
  // Value 30 lies on pixel 10. One pixel more needs 32, because 31 / 3 = 10.33 still rounds to 10
  // while 32 / 3 = 10.67 gives 11. Going back, 28 / 3 = 9.33 is the first value on pixel 9. The
  // third number selects the axis, 0 for X and 1 for Y.
  const struct {
    qint32 Value, Pixels, Direction, Result;
  } cases[] = {
      {30, 0, 0, 30},   {30, 1, 0, 32},   {30, 2, 0, 35},  {30, -1, 0, 28}, {30, -2, 0, 25},
      {40, 1, 1, 42},   {40, -1, 1, 38},  {40, 3, 1, 46},  // 41 and 45 round to even  {0, 5, 0, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(w.CalulateWorldPix(c.Value, c.Pixels, c.Direction), c.Result)
        << c.Value << " " << c.Pixels << " " << c.Direction;
  // A negative scale (a page: world Y up on the device) still ends.
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // The page check compares distances in pixels instead of fixed results, so it holds for either
  // direction of the axis.
  EXPECT_EQ(page.ConWY(page.CalulateWorldPix(100, 5, 1)), page.ConWY(100) + 5);
  EXPECT_EQ(page.ConWY(page.CalulateWorldPix(100, -5, 1)), page.ConWY(100) - 5);
  // Growing a rectangle on all sides by two pixels.
  QRect r = RectLTRB(30, 40, 60, 80);
  // Each side moves by its own pixel count, negative for left and top. The left edge goes from
  // pixel 10 to 8, first reached at 25; the bottom goes from 40 to 42, first reached at 83, as
  // 41.5 rounds to 42.
  w.InflateRect(r, -2, -2, 2, 2);
  EXPECT_EQ(r, RectLTRB(25, 37, 65, 83));
}

TEST(WorldSystem, CoordinateDivisorsBringRegionCoordinatesBelow32000) {
  const struct {
    QRect R;
    qint32 Start, Divisor;
  } cases[] = {
      {RectLTRB(0, 0, 31999, 100), 1, 1},  {RectLTRB(0, 0, 32000, 100), 1, 2},
      {RectLTRB(0, -64000, 10, 100), 1, 3}, {RectLTRB(0, 0, 10, 10), 5, 5},
      {RectLTRB(-2147483647, 0, 10, 10), 1, 67109},
  };
  for (const auto& c : cases) {
    qint32 d = c.Start;
    CalcRectCoordDivisor(c.R, d);
    EXPECT_EQ(d, c.Divisor) << c.R.left() << " " << c.R.top() << " " << RectRight(c.R);
  }
  qint32 d = 1;
  // The magnitude of the smallest integer does not fit qint32, so it cannot simply be negated. The
  // divisor is still 67109, because 67108 * 32000 falls short of 2147483648.
  CalcCoordDivisor(-2147483647 - 1, d);
  EXPECT_EQ(d, 67109);
}

TEST(WorldSystem, ExtentsWidenToAnAspectRatioAboutTheirCentre) {
  const struct {
    double X1, X2, Y1, Y2, W, H;
    bool Ok;
    double NX1, NX2, NY1, NY2;
  } cases[] = {
      {0, 100, 0, 100, 200, 100, true, -50, 150, 0, 100},  // wider
      {0, 100, 0, 100, 100, 200, true, 0, 100, -50, 150},  // taller
      {0, 100, 0, 50, 200, 100, true, 0, 100, 0, 50},      // already so
      {5, 5, 0, 100, 200, 100, false, 5, 5, 0, 100},
      {0, 100, 7, 7, 200, 100, false, 0, 100, 7, 7},
  };
  for (const auto& c : cases) {
    // The four outputs start uninitialised, so the routine has to write them even when it returns
    // false.
    double a, b, e, f;
    EXPECT_EQ(AdjustExtentToAspect(c.X1, c.X2, c.Y1, c.Y2, c.W, c.H, a, b, e, f), c.Ok);
    EXPECT_EQ(a, c.NX1);
    EXPECT_EQ(b, c.NX2);
    EXPECT_EQ(e, c.NY1);
    EXPECT_EQ(f, c.NY2);
  }
  const struct {
    FitType Fit;
    QRect Out;
  } fits[] = {{LeftLower, RectLTRB(0, 0, 100, 50)}, {Center, RectLTRB(0, 25, 100, 75)},
              {RightUpper, RectLTRB(0, 50, 100, 100)}, {UnFit, RectLTRB(0, 0, 100, 100)}};
  for (const auto& f : fits) {
    QRect r = RectLTRB(0, 0, 100, 100);
    // Height comes before width: 50 by 100 asks for half as high as wide, and the square keeps 50
    // of its 100 rows. The mode decides where they lie, and UnFit leaves the rectangle alone.
    FitRectToAspect(50, 100, f.Fit, r);
    EXPECT_EQ(r, f.Out) << int(f.Fit);
  }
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
    // Two pixels at 2 world units each make 4. The value belongs to the system constructed last.
    EXPECT_EQ(WorldTwoPixels, 4);
  }
  // Higher than wide: the X side shrinks, centred.
  const TWO_System tall(0, 200, 100, 0, 0, 100, 100, 0, true, Center);
  EXPECT_EQ(tall.ViewPortRectangle(), RectLTRB(25, 0, 75, 100));
  // Without fitting the axes keep their own scales.
  const TWO_System free(0, 100, 200, 0, 0, 100, 100, 0, false, Center);
  EXPECT_EQ(free.WorldXS, 2);
  EXPECT_EQ(free.WorldYS, 1);
  // Equal limits are moved apart instead of dividing by zero: a one-pixel viewport,
  // an extent of one world unit.
  const TWO_System flat(5, 5, 5, 5, 10, 10, 10, 10, false, Center);
  EXPECT_TRUE(std::isfinite(flat.WorldXS) && std::isfinite(flat.WorldYS));
  EXPECT_EQ(flat.WorldVX2, 11);
  EXPECT_EQ(flat.WorldVY2, 9);
  EXPECT_EQ(flat.WorldX2, 6);
  EXPECT_EQ(flat.WorldY2, 4);
  // The rectangle comes out with its edges in ascending order although the second Y corner is the
  // smaller one.
  EXPECT_EQ(flat.ViewPortRectangle(), RectLTRB(10, 9, 11, 10));
  // At the end of the integer range the viewport opens toward the other side.
  const TWO_System edge(0, 1, 1, 0, 2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1, true, Center);
  EXPECT_EQ(edge.WorldVX2, 2147483646);
  EXPECT_EQ(edge.WorldVY2, -2147483647);
  // Thin pixels: the two-pixel world length is at least 2.
  const TWO_System fine(0, 100, 100, 0, 0, 1000, 1000, 0, false, UnFit);
  EXPECT_EQ(WorldTwoPixels, 2);
  const TWO_System coarse(0, 1000, 1000, 0, 0, 100, 100, 0, false, UnFit);
  EXPECT_EQ(WorldTwoPixels, 20);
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
  // The device length counts in tenths of a millimetre: 50 m on 0.7 mm is 1:71429. One step
  // shorter, on 0.6 mm, it would be 1:83333; the difference of 11904 has five digits, so the scale
  // is rounded to whole hundred thousands.
  EXPECT_EQ(CalcRoundedScale(50, 7), 100000);      // s 71429, differences 11904 (five digits)
  EXPECT_EQ(CalcRoundedScale(1000, 10000), 1000);  // 1000 m of world on 1 m of paper
  // A device length of zero or less cannot be divided by and gives scale 1, while a world length
  // of zero gives 0.
  EXPECT_EQ(CalcRoundedScale(1000, 0), 1);
  EXPECT_EQ(CalcRoundedScale(1000, -5), 1);
  EXPECT_EQ(CalcRoundedScale(0, 100), 0);
}

TEST(DrawOptions, DefaultsAndTheNoDataTest) {
  TVL_DrawOptions o;
  // Layer and clip rectangle are filled with other values first, to show that InitDrawOptions
  // overwrites options that were already in use.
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
  // Screen output follows NoDataScreen, the other destinations follow NoDataOther. The printer
  // therefore shows no data areas as long as that flag is off, and HTML does once it is set.
  o.OutDest = VLDT_Printer;
  EXPECT_FALSE(DrawOptionsShowNoData(o));
  o.OutDest = VLDT_HTML;
  o.NoDataOther = true;
  EXPECT_TRUE(DrawOptionsShowNoData(o));
}

TEST(WorldSystem, DrawingOperationsConvertEveryPointAndPaintWithTheSelection) {
  // Two world units per pixel in both directions.
  const TWO_System w(0, 2000, 2000, 0, 0, 1000, 1000, 0, false, UnFit);
  using Op = std::function<void(TVDeviceContext&)>;
  // Rectangles and ellipses get one pixel added at right and bottom: 300 / 2 = 150 becomes 151. A
  // stroke takes as many points as its count says and ignores the rest. Triangles have their tip
  // at the given point, and the direction code runs 0 left, 1 down, 2 right, 3 up. Outlines repeat
  // the first point, filled polygons do not. A circle of radius 0.9 would shrink to nothing and is
  // drawn as a dot two pixels wide.
  const struct {
    const char* Name;
    Op Draw;
    QStringList Calls;
  } cases[] = {
      {"rectangle", [&](TVDeviceContext& dc) { w.Rectangle(dc, 100, 200, 300, 400); }, {"Rectangle 50,100,151,201"}},
      {"integer rectangle", [&](TVDeviceContext& dc) { w.Rectangle(dc, RectLTRB(100, 200, 300, 400)); },
       {"Rectangle 50,100,151,201"}},
      {"ellipse", [&](TVDeviceContext& dc) { w.Ellipse(dc, 100, 200, 300, 400); }, {"Ellipse 50,100,151,201"}},
      {"rounded", [&](TVDeviceContext& dc) { w.RoundRectangle(dc, 100, 200, 300, 400, 40, 20); },
       {"RoundRect 50,100,151,201,20,10"}},
      {"line", [&](TVDeviceContext& dc) { w.Line(dc, 10, 20, 30, 40); }, {"MoveTo 5,10", "LineTo 15,20"}},
      {"two-point stroke", [&](TVDeviceContext& dc) { w.Anstrich(dc, 2, 0, 0, 10, 10, 20, 20, 30, 30); },
       {"MoveTo 0,0", "LineTo 5,5"}},
      {"three-point stroke", [&](TVDeviceContext& dc) { w.Anstrich(dc, 3, 0, 0, 10, 10, 20, 20, 30, 30); },
       {"MoveTo 0,0", "LineTo 5,5", "LineTo 10,10"}},
      {"four-point stroke", [&](TVDeviceContext& dc) { w.Anstrich(dc, 4, 0, 0, 10, 10, 20, 20, 30, 30); },
       {"MoveTo 0,0", "LineTo 5,5", "LineTo 10,10", "LineTo 15,15"}},
      {"arc", [&](TVDeviceContext& dc) { w.Arc(dc, 0, 0, 200, 200, 200, 100, 100, 0); },
       {"Arc 0,0,101,101,100,50,50,0"}},
      {"chord", [&](TVDeviceContext& dc) { w.Chord(dc, 0, 0, 200, 200, 200, 100, 100, 0); },
       {"Chord 0,0,101,101,100,50,50,0"}},
      {"pie", [&](TVDeviceContext& dc) { w.Pie(dc, 0, 0, 200, 200, 200, 100, 100, 0); },
       {"Pie 0,0,101,101,100,50,50,0"}},
      {"dot circle", [&](TVDeviceContext& dc) { w.Circle(dc, 100, 100, 0.9); }, {"Ellipse 49,49,51,51"}},
      {"circle", [&](TVDeviceContext& dc) { w.Circle(dc, 100, 100, 20); }, {"Ellipse 40,40,61,61"}},
      {"corner edges", [&](TVDeviceContext& dc) { w.RectangleEdges(dc, 100, 100, 300, 300, 3); },
       {"Polyline 50,53 50,50 54,50", "Polyline 147,50 150,50 150,54", "Polyline 150,147 150,150 146,150",
        "Polyline 53,150 50,150 50,146"}},
      {"triangle down", [&](TVDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 40, 1, false); },
       {"Polyline 50,50 60,30 40,30 50,50"}},
      {"triangle down filled", [&](TVDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 40, 1, true); },
       {"Polygon 50,50 60,30 40,30"}},
      {"triangle right", [&](TVDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 40, 2, false); },
       {"Polyline 50,50 30,40 30,60 50,50"}},
      {"triangle up", [&](TVDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 40, 3, false); },
       {"Polyline 50,50 60,70 40,70 50,50"}},
      {"triangle left", [&](TVDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 40, 0, true); },
       {"Polygon 50,50 70,40 70,60"}},
      {"half triangle", [&](TVDeviceContext& dc) { w.HalfDreieck(dc, 100, 100, 20, 40, false); },
       {"Polyline 50,50 60,30 50,30 50,50"}},
      {"quadrilateral", [&](TVDeviceContext& dc) { w.Viereck(dc, 0, 0, 100, 0, 100, 100, 0, 100, true); },
       {"Polygon 0,0 50,0 50,50 0,50"}},
      {"quadrilateral outline", [&](TVDeviceContext& dc) { w.Viereck(dc, 0, 0, 100, 0, 100, 100, 0, 100, false); },
       {"Polyline 0,0 50,0 50,50 0,50 0,0"}},
      {"page", [&](TVDeviceContext& dc) { w.DrawWorldPage(dc); },
       {"Polyline 0,0 1000,0 1000,1000 0,1000 0,0", "MoveTo 1000,1", "LineTo 1000,1000", "MoveTo 1001,1",
        "LineTo 1001,1000", "MoveTo 1,1000", "LineTo 1002,1000", "MoveTo 2,1001", "LineTo 1002,1001"}},
      {"selection points",
       [&](TVDeviceContext& dc) {
         // The 3 is a distance in pixels on each side of the corner: around 50 the mark covers 47
         // to 53, passed as 47 and 54. Corners are combined as bits, and those not named get no
         // mark.
         w.DrawSelectionPoints(dc, RectLTRB(100, 100, 300, 300), 3,
                               SelectionCorner(src_TopLeft) | SelectionCorner(src_BottomRight));
       },
       {"Rectangle 47,47,54,54", "Rectangle 147,147,154,154"}},
      {"all selection points",
       [&](TVDeviceContext& dc) { w.DrawSelectionPoints(dc, RectLTRB(0, 0, 20, 20), 0, AllSelectionCorners); },
       {"Rectangle 0,0,1,1", "Rectangle 10,0,11,1", "Rectangle 0,10,1,11", "Rectangle 10,10,11,11"}},
  };
  for (const auto& c : cases) {
    // A new context for each case keeps the calls of one operation out of the next comparison.
    TVRecordingDeviceContext dc;
    c.Draw(dc);
    // The whole list is compared, so an additional or missing call fails just like a wrong
    // coordinate.
    EXPECT_EQ(dc.Calls, c.Calls) << c.Name;
  }
}
