// The chart design's polylines, texts and symbols as the chart draws them, and the
// grading polygons of grain-size charts.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/user_texts.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_symbol.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/user_polyline.h"
#include "drawing/world_system.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "demo_xy_chart.h"
#include "support/gui_test_main.h"

namespace {

// Draws small charts into a 450 x 300 picture and judges them by pixel colours, so a result counts
// only if it is visible. A test builds a chart of 900 x 600 units, adds polygons, bands or symbols
// to its design or its series, and has them drawn. The picture then travels in TDrawn together
// with the chart world it was drawn with, so that a position in chart units, 0..1 inside the
// frame, can be turned back into a pixel. Two tests skip the picture and check the calculated
// positions directly, and the last one compares a whole chart with stored references.
class ChartDesignElements : public SignRegistryTest {};

// Colours carry red in the low byte, the reverse of QRgb, so 0x0000FF shows up with a high qRed.
constexpr qint32 kRed = 0x0000FF;

std::unique_ptr<TVClass_DrawVDChart> Chart(TCTO_DiagrammTyp AType) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  chart->Basic()->SetXWide(900);
  chart->Basic()->SetYWide(600);
  chart->VDChart()->SetChartType(AType);
  // Design polylines have to be switched on here, otherwise the polygons of AddPolygon leave no
  // pixel.
  chart->VDChartParams()->ChartDesign()->SetDrawPolys(true);
  return chart;
}

// The line lives in the chart's own collection, so the returned pointer must not outlive the
// chart. Points are chart positions unless the caller sets SetAbsoluteCoords, which makes them
// axis values.
TVClass_UserPolyLine* AddPolygon(TVClass_DrawVDChart& AChart, std::initializer_list<std::pair<double, double>> APoints,
                                 bool AClip, qint32 AColour = kRed) {
  auto* line = AChart.VDChartParams()->ChartDesign()->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
  for (auto [x, y] : APoints) line->PolyPoints()->AddPoint(0, 0, x, y);
  line->SignOutLine()->SetSolidSingleColor(AColour);
  line->SetClipPoly(AClip);
  return line;
}

// The chart's design polylines drawn into a 450 x 300 picture of the element; the
// colour at a chart position.
struct TDrawn {
  QImage Image;
  std::unique_ptr<TWO_System> ChartWorld;
  // The chart world answers in element units, 900 x 600, while the picture has half that size: a
  // world x of 600 is pixel column 300. The divisor must follow the page world in DrawPolys, and
  // positions slightly outside the frame work only as long as they still hit the picture.
  QRgb At(double AX, double AY) const {
    return Image.pixel(ChartWorld->ConWX(AX) / 2, ChartWorld->ConWY(AY) / 2);
  }
  bool IsRed(double AX, double AY) const {
    const QRgb c = At(AX, AY);
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
  }
  // The predicate's bool is added as 0 or 1, so the result is the number of matching pixels in the
  // whole picture.
  qint32 Count(const std::function<bool(QRgb)>& AWhich) const {
    qint32 n = 0;
    for (qint32 y = 0; y < Image.height(); ++y)
      for (qint32 x = 0; x < Image.width(); ++x) n += AWhich(Image.pixel(x, y));
    return n;
  }
};

// Needs a chart type that has a chart world, because the pointer is dereferenced unchecked and
// CreateChartWorld gives null for gdtUnknown.
TDrawn DrawPolys(TVClass_DrawVDChart& AChart) {
  TVImageDeviceContext dc(450, 300);
  const TWO_System world(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit);
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  TDrawn d;
  d.ChartWorld = AChart.CreateChartWorld();
  AChart.DrawChartDesignPolys(&dc, nullptr, world, *d.ChartWorld, options);
  d.Image = dc.TakeImage();
  return d;
}

// The same limits as TDrawn::IsRed, in a form that Count accepts; change both together.
bool Red(QRgb C) { return qRed(C) > 200 && qGreen(C) < 60 && qBlue(C) < 60; }

}  // namespace

TEST_F(ChartDesignElements, ClippedPolygonsDrawOnlyTheirInsideParts) {
  {
    auto chart = Chart(gdtXY);
    // The polygon begins at x 1.2 and the frame ends at 1, so clipping leaves nothing of it.
    AddPolygon(*chart, {{1.2, 0.2}, {1.5, 0.2}, {1.5, 0.6}, {1.2, 0.6}}, true);
    EXPECT_EQ(DrawPolys(*chart).Count(Red), 0) << "wholly outside the frame";
  }
  for (bool clip : {true, false}) {
    auto chart = Chart(gdtXY);
    // The polygon straddles the right edge at x 1. The probe at 0.9 is red either way; the one at
    // 1.015 lies inside the polygon but past the frame, so it is red only without clipping.
    AddPolygon(*chart, {{0.8, 0.3}, {1.1, 0.3}, {1.1, 0.6}, {0.8, 0.6}}, clip);
    const TDrawn d = DrawPolys(*chart);
    EXPECT_TRUE(d.IsRed(0.9, 0.45)) << clip;
    EXPECT_EQ(d.IsRed(1.015, 0.45), !clip) << "beyond the right edge";
  }
  {
    // A U crossing the top edge twice: two pieces above it, its bottom stays.
    auto chart = Chart(gdtXY);
    AddPolygon(*chart, {{0.1, 0.5}, {0.9, 0.5}, {0.9, 1.3}, {0.7, 1.3}, {0.7, 0.7}, {0.3, 0.7}, {0.3, 1.3}, {0.1, 1.3}},
               true);
    const TDrawn d = DrawPolys(*chart);
    // The probes are both arms below the top edge, the bar joining them, the gap between the arms,
    // and the left arm just above the edge. The gap must stay empty, which fails if clipping fills
    // across the two arms.
    for (auto [x, y, red] : {std::tuple{0.2, 0.9, true}, std::tuple{0.8, 0.9, true}, std::tuple{0.5, 0.6, true},
                             std::tuple{0.5, 0.9, false}, std::tuple{0.2, 1.015, false}})
      EXPECT_EQ(d.IsRed(x, y), red) << x << ", " << y;
  }
}

TEST_F(ChartDesignElements, DesignPolylinesOnlyWhenSwitchedOn) {
  auto chart = Chart(gdtXY);
  AddPolygon(*chart, {{0.2, 0.2}, {0.6, 0.2}, {0.6, 0.6}}, false);
  // This first drawing proves that the polygon is visible, so the zero after switching off cannot
  // come from a badly placed polygon.
  EXPECT_GT(DrawPolys(*chart).Count(Red), 0);
  chart->VDChartParams()->ChartDesign()->SetDrawPolys(false);
  EXPECT_EQ(DrawPolys(*chart).Count(Red), 0);
}

TEST_F(ChartDesignElements, UserElementPositions) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    double X, Y;
    // Abs means that X and Y are axis values still to be converted, Clip that a position outside
    // 0..1 is refused. NX and NY are the expected chart position.
    bool Abs, Clip;
    bool Accepted;
    double NX, NY;
  };
  // The grain chart's X axis is logarithmic 0.001..100 over five decades, its Y axis 0..100.
  const TCase cases[] = {
      {gdtGrain, 1.2, 0.5, false, true, false, 1.2, 0.5},
      {gdtGrain, 1.2, 0.5, false, false, true, 1.2, 0.5},
      {gdtGrain, 1.0, 0.0, false, true, true, 1.0, 0.0},
      {gdtGrain, 0.5, -0.01, false, true, false, 0.5, -0.01},
      {gdtGrain, 0.1, 50, true, true, true, 0.4, 0.5},
      {gdtGrain, 1000, 50, true, true, false, 1.2, 0.5},
      {gdtTri, 0.1, 50, true, false, true, 0.1, 50},
      {gdtTri, 0.1, 50, true, true, false, 0.1, 50},
  };
  // On the grain chart 0.1 lies two of five decades above 0.001, which gives 0.4, and 1000 lies
  // six decades above, which gives 1.2 and is refused with clipping. The triangle returns axis
  // values unconverted, so 50 passes only without clipping.
  for (const TCase& c : cases) {
    auto chart = Chart(c.Type);
    // No case expects -9, so a call that left the outputs unwritten would fail, also where the
    // position is refused.
    double nx = -9, ny = -9;
    EXPECT_EQ(chart->CheckUserElement(c.X, c.Y, c.Abs, c.Clip, nx, ny), c.Accepted) << c.X << ", " << c.Y;
    EXPECT_NEAR(nx, c.NX, 1e-9) << c.X;
    EXPECT_NEAR(ny, c.NY, 1e-9) << c.Y;
  }
}

TEST_F(ChartDesignElements, GradingAreasRunOutAlongTheUpperLimitsAndBack) {
  auto chart = Chart(gdtGrain);
  auto areas = TVClass_GrainConfCurveAreas::CreateLocal();
  // Emptied first so that exactly the three areas below count: three upper and three lower limits
  // make the six points expected.
  areas->GetGrainConfAreas()->Clear();
  for (auto [d, from, to] : {std::tuple{0.001, 0.0, 10.0}, std::tuple{0.1, 0.0, 50.0}, std::tuple{10.0, 80.0, 100.0}})
    areas->GetGrainConfAreas()->AddArea(d, from, to);
  areas->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
  auto line = TVClass_UserPolyLine::CreateLocal();
  chart->MakePolyLine(areas.get(), line.get());
  struct TPoint {
    double RX, RY;
    bool Unstetig;
  };
  // The upper limits 10, 50 and 100 % run left to right at x 0, 0.4 and 0.8, then the lower limits
  // 80, 0 and 0 % come back from right to left. Of these points only the middle upper one has
  // Unstetig clear.
  const TPoint expected[] = {{0, 0.1, true},   {0.4, 0.5, false}, {0.8, 1.0, true},
                             {0.8, 0.8, true}, {0.4, 0, true}, {0, 0, true}};
  // Must stop the test on a wrong count, since the loop reads six points by index.
  ASSERT_EQ(line->PolyPoints()->Count(), 6);
  for (qint32 i = 0; i < 6; ++i) {
    const TVClass_PolyPoint* p = line->PolyPoints()->PointAt(i);
    EXPECT_NEAR(p->RX(), expected[i].RX, 1e-9) << i;
    EXPECT_NEAR(p->RY(), expected[i].RY, 1e-9) << i;
    EXPECT_EQ(p->Unstetig(), expected[i].Unstetig) << i;
  }
  EXPECT_EQ(line->PolyCurve()->GetPolyCurveType(), tgpdt_spline);
  auto none = TVClass_UserPolyLine::CreateLocal();
  // Null areas are allowed and leave the line without points.
  chart->MakePolyLine(nullptr, none.get());
  EXPECT_EQ(none->PolyPoints()->Count(), 0);
}

TEST_F(ChartDesignElements, GrainChartsDrawTheSeriesAreasAndTheirOwn) {
  // The fill the areas have without any colour being set here.
  const auto cyan = [](QRgb C) { return qRed(C) > 190 && qRed(C) < 225 && qGreen(C) > 240 && qBlue(C) > 240; };
  struct TCase {
    qint32 SeriesAreas;
    quint8 DrawCurveArea;
    bool SeriesPolygon, OwnPolygon;
  };
  for (const TCase& c : {TCase{0, 0, false, false}, TCase{1, 0, false, false}, TCase{3, 0, true, false},
                         TCase{1, 1, false, true}, TCase{3, 1, true, true}}) {
    auto chart = Chart(gdtGrain);
    // With user polylines off, the bands must still appear: they do not depend on this switch.
    chart->VDChartParams()->ChartDesign()->SetDrawPolys(false);
    TVClass_VDChartGrain* grain = chart->VDChart()->GrainChart();
    grain->SetDrawCurveArea(c.DrawCurveArea);
    // The chart's own band at the fine end, the series' band at the coarse end.
    grain->GetCurveArea()->GetGrainConfAreas()->Clear();
    for (auto [d, from, to] : {std::tuple{0.001, 10.0, 40.0}, std::tuple{0.01, 10.0, 40.0}})
      grain->GetCurveArea()->GetGrainConfAreas()->AddArea(d, from, to);
    TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
    // These sizes fall at x 0.6, 0.8 and 1.0 and the limits 50..90 at y 0.5..0.9, so the probe
    // (0.9, 0.7) is inside the series' band. One area alone gives no polygon. The chart's own band
    // covers x 0..0.2 and y 0.1..0.4, around the probe (0.1, 0.25).
    const double ds[] = {1, 10, 100};
    if (c.SeriesAreas > 0) s->GrainCurveAreasNeeded()->GetGrainConfAreas()->Clear();
    for (qint32 i = 0; i < c.SeriesAreas; ++i) s->GrainCurveAreasNeeded()->GetGrainConfAreas()->AddArea(ds[i], 50, 90);
    const TDrawn d = DrawPolys(*chart);
    EXPECT_EQ(cyan(d.At(0.9, 0.7)), c.SeriesPolygon) << c.SeriesAreas << " " << int(c.DrawCurveArea);
    EXPECT_EQ(cyan(d.At(0.1, 0.25)), c.OwnPolygon) << c.SeriesAreas << " " << int(c.DrawCurveArea);
  }
  // Without a series nothing is generated.
  auto chart = Chart(gdtGrain);
  chart->VDChart()->GrainChart()->SetDrawCurveArea(1);
  chart->VDChart()->GrainChart()->GetCurveArea()->GetGrainConfAreas()->Clear();
  for (double d : {0.001, 0.01}) chart->VDChart()->GrainChart()->GetCurveArea()->GetGrainConfAreas()->AddArea(d, 10, 40);
  // The same own band was visible above once a series existed, so the missing series alone
  // explains the zero.
  EXPECT_EQ(DrawPolys(*chart).Count(cyan), 0);
}

TEST_F(ChartDesignElements, AbsolutePolylinesAreMarkedOnceWhereTheChartAllowsThem) {
  for (TCTO_DiagrammTyp type : {gdtGrain, gdtTri}) {
    auto chart = Chart(type);
    // 0.01..1 mm and 20..60 %: chart x 0.2..0.6, y 0.2..0.6 on the grain chart.
    TVClass_UserPolyLine* line = AddPolygon(*chart, {{0.01, 20}, {1, 20}, {1, 60}, {0.01, 60}}, true);
    line->SetAbsoluteCoords(true);
    const TDrawn d = DrawPolys(*chart);
    const bool grain = type == gdtGrain;
    // Read after drawing on purpose: the grain chart's points then count as absolute, while the
    // triangle's do not.
    EXPECT_EQ(line->PolyPoints()->HasAbsoluteCoords(), grain);
    EXPECT_EQ(d.IsRed(0.4, 0.4), grain) << "axis values";
    // Stored values stay; only a copy is brought onto the axes.
    EXPECT_DOUBLE_EQ(line->PolyPoints()->PointAt(1)->RX(), 1.0);
    if (grain) { EXPECT_EQ(d.Count(Red), DrawPolys(*chart).Count(Red)) << "a second drawing looks the same"; }
  }
}

// Texts take the same position check (above); they draw only on a graphic page.
TEST_F(ChartDesignElements, SymbolsOutsideTheFrameOnlyWithoutClipping) {
  for (bool clip : {true, false}) {
    auto chart = Chart(gdtXY);
    TVClass_VDChartDesign* design = chart->VDChartParams()->ChartDesign();
    design->SetDrawSymbols(true);
    auto* symbol = design->GetUserSymbols()->AddClassToCollection<TVClass_UserSymbol>();
    // Just left of the frame, which starts at 0, yet near enough to be seen in the picture when
    // clipping is off.
    symbol->SetRXPos(-0.01);
    symbol->SetRYPos(0.5);
    symbol->SetRXWide(0.02);
    symbol->SetRYWide(0.02);
    symbol->SetClipSymbol(clip);
    symbol->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
    symbol->Symbol()->GetSymbolDefs()->SetIndex(1);
    symbol->Symbol()->GetSignOutLine()->SetSolidSingleColor(kRed);
    // DrawPolys draws polylines only, so its set-up is repeated here for the symbols, with the
    // same page world.
    TVImageDeviceContext dc(450, 300);
    const TWO_System world(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit);
    TVL_DrawOptions options;
    InitDrawOptions(0, options);
    options.OutDest = VLDT_Printer;
    auto cw = chart->CreateChartWorld();
    chart->DrawChartDesignSymbols(&dc, nullptr, world, *cw, options);
    // The chart world is handed over only after drawing, which still needs it.
    TDrawn d{dc.TakeImage(), std::move(cw)};
    EXPECT_EQ(d.Count(Red) > 0, !clip) << "symbol clip " << clip;
  }
}

// A grain chart's grading band of its series, its own band at the fine end and a
// clipped user polygon given in axis values, to PNG and PDF.
TEST_F(ChartDesignElements, GrainChartAreasAndClippedPolygonMatchTheirReferences) {
  auto chart = Chart(gdtGrain);
  TVClass_VDChartGrain* grain = chart->VDChart()->GrainChart();
  grain->SetDrawCurveArea(1);
  TVClass_GrainConfAreas* own = grain->GetCurveArea()->GetGrainConfAreas();
  own->Clear();
  for (auto [d, from, to] : {std::tuple{0.001, 0.0, 15.0}, std::tuple{0.002, 5.0, 30.0}, std::tuple{0.006, 15.0, 45.0}})
    own->AddArea(d, from, to);
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  TVClass_GrainConfCurveAreas* band = s->GrainCurveAreasNeeded();
  band->GetGrainConfAreas()->Clear();
  for (auto [d, from, to] : {std::tuple{0.06, 0.0, 10.0}, std::tuple{0.2, 10.0, 40.0}, std::tuple{0.6, 30.0, 70.0},
                             std::tuple{2.0, 60.0, 90.0}, std::tuple{20.0, 90.0, 100.0}})
    band->GetGrainConfAreas()->AddArea(d, from, to);
  band->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
  band->GetPolyCurve()->SetSplineQuality(8);
  // From 5 to 500 mm: the part beyond 100 mm is cut away.
  TVClass_UserPolyLine* gravel = AddPolygon(*chart, {{5, 50}, {500, 50}, {500, 95}, {5, 95}}, true, 0x00A000);
  // Without this, 5 and 50 would be taken as chart positions far outside 0..1.
  gravel->SetAbsoluteCoords(true);
  // The directory and what was written into it vanish when the test ends.
  const QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  demo_chart::ExpectMatchesReferences(*chart, out.path(), "chart_grain_areas");
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
