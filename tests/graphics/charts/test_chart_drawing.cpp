// The chart element's layout, chart world, value axes and series painting, seen on a
// recording device context in world units (the page world is the identity).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/histogram_boxplot.h"
#include "graphics/charts/model/single_charts.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/user_texts.h"
#include "drawing/user_polyline.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/default_libraries.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/tables/record.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/tick_line.h"
#include "support/gui_test_main.h"
#include "drawing/export_fixture.h"
#include "drawing/grf_export.h"
#include "support/reference_drawings.h"
#include "support/reference_images.h"
#include "demo_xy_chart.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

// A layout holding one XY chart. The element spans 0..1040 in both directions, so
// that margins of 40 leave 40..1000.
struct TLayout {
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawVDChart* Chart = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  TVClass_DrawVDChart* operator->() const { return Chart; }
};

std::unique_ptr<TLayout> XYChart(bool ALabels, bool AParams) {
  auto layout = std::make_unique<TLayout>();
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->Basic()->SetXWide(1040);
  chart->Basic()->SetYWide(1040);
  chart->VDChart()->SetChartType(gdtXY);
  chart->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(ALabels);
  chart->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(AParams);
  demo_chart::SetTenUnitAxes(*chart);
  return layout;
}

struct TSegment {
  qint32 X1, Y1, X2, Y2;
};

QList<qint32> Numbers(const QString& ACall) {
  QList<qint32> n;
  for (const QString& part : ACall.section(QLatin1Char(' '), 1).split(QRegularExpression(S("[ ,]")), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint32 v = part.toInt(&ok);
    if (ok) n << v;
  }
  return n;
}

// Straight lines drawn as MoveTo/LineTo or as two-point polylines.
std::vector<TSegment> Segments(const QStringList& ACalls) {
  std::vector<TSegment> s;
  QList<qint32> from;
  for (const QString& c : ACalls) {
    const QString name = c.section(QLatin1Char(' '), 0, 0);
    if (name == S("MoveTo")) from = Numbers(c);
    else if (name == S("LineTo") && from.size() == 2) {
      const QList<qint32> to = Numbers(c);
      s.push_back({from[0], from[1], to[0], to[1]});
      from = to;
    } else if (name == S("Polyline")) {
      const QList<qint32> p = Numbers(c);
      if (p.size() == 4) s.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return s;
}

class ChartDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    CreateDefaultSignRegistries(folder);
  }
  void TearDown() override {
    FreeDefaultSignRegistries();
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ChartDrawing, OffsetsOfAnXYChart) {
  struct TCase {
    bool Labels, Params, FixedGrid;
    qint32 Offset;
  };
  for (const TCase& c : {TCase{false, false, false, 40}, TCase{false, false, true, 0}, TCase{true, true, true, 0}}) {
    auto chart = XYChart(c.Labels, c.Params);
    (*chart)->VDChart()->XYChart()->SetFixedGrid(c.FixedGrid);
    (*chart)->CalcDraw();
    EXPECT_EQ((*chart)->FChartXOffset, c.Offset) << c.Labels << c.FixedGrid;
    EXPECT_EQ((*chart)->FChartYOffset, c.Offset) << c.Labels << c.FixedGrid;
  }
  auto labelled = XYChart(true, false);
  (*labelled)->CalcDraw();
  EXPECT_GT((*labelled)->FChartXOffset, 50);
  EXPECT_GT((*labelled)->FXAxParamTextAbst, 40);
}

TEST_F(ChartDrawing, ChartWorldsByType) {
  auto chart = XYChart(false, false);
  (*chart)->CalcDraw();
  auto w = (*chart)->CreateChartWorld();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->ConWX(0), 40);
  EXPECT_EQ(w->ConWX(1), 1000);
  EXPECT_EQ(w->ConWY(0), 1000);
  EXPECT_EQ(w->ConWY(1), 40);
  (*chart)->Basic()->SetXWide(2080);
  w = (*chart)->CreateChartWorld();
  EXPECT_EQ(w->ConWX(1), 2040);  // stretched
  (*chart)->VDChart()->SetChartType(gdtPiper);
  w = (*chart)->CreateChartWorld();
  EXPECT_EQ(w->ConWY(0), 1000);  // fitted: the height decides, the width is centred
  EXPECT_EQ((w->ConWX(-1.02) + w->ConWX(1.02)) / 2, 1040);
  (*chart)->VDChart()->SetChartType(gdtCircle);
  w = (*chart)->CreateChartWorld();
  EXPECT_LT(w->ConWY(-1), w->ConWY(1));
  // The extended Durov chart takes in its side squares only with the extension.
  (*chart)->VDChart()->SetChartType(gdtDurovN);
  for (const bool ext : {false, true}) {
    (*chart)->VDChart()->DurovN()->VDChartDurovExt()->SetUseExt(ext);
    w = (*chart)->CreateChartWorld();
    EXPECT_EQ(w->ConWY(ext ? -1 : 0), 1000) << ext;
    EXPECT_EQ((w->ConWX(-0.866) + w->ConWX(ext ? 2 : 1)) / 2, 1040) << ext;
  }
  (*chart)->VDChart()->SetChartType(gdtUnknown);
  EXPECT_FALSE((*chart)->CreateChartWorld());
}

TEST_F(ChartDrawing, LinearAxisTicksAndLabels) {
  auto chart = XYChart(true, false);
  (*chart)->CalcDraw();
  (*chart)->FChartXOffset = (*chart)->FChartYOffset = 40;
  auto cw = (*chart)->CreateChartWorld();
  TRecordingDC rec;
  const TVL_DrawOptions opt;
  (*chart)->DrawValueAxis(&rec.DC, nullptr, TWO_System(), *cw, (*chart)->VDChart()->XYChart()->XAxis()->GetAxisParams(),
                       vapdo_Outerticks, QString(), opt, nullptr, 0);
  QStringList labels;
  for (const QString& c : rec.Calls)
    if (c.startsWith(S("TextOut")) || c.startsWith(S("ExtTextOut"))) labels << c.section(QLatin1Char(' '), -1);
  EXPECT_EQ(labels, (QStringList{S("0"), S("2"), S("4"), S("6"), S("8"), S("10")})) << rec.Calls.join(S("\n")).toStdString();
  QList<qint32> mainX, helpX;
  for (const TSegment& s : Segments(rec.Calls)) {
    if (s.X1 != s.X2 || s.Y1 != 1000) continue;
    (s.Y2 == 1020 ? mainX : s.Y2 == 1010 ? helpX : mainX) << s.X1;
  }
  EXPECT_EQ(mainX, (QList<qint32>{40, 232, 424, 616, 808, 1000}));
  EXPECT_EQ(helpX, (QList<qint32>{136, 328, 520, 712, 904}));
}

TEST_F(ChartDrawing, PointsOutsideTheChartAreLeftOut) {
  auto chart = XYChart(false, false);
  (*chart)->CalcDraw();
  TVClass_VDChartSerie* s = (*chart)->VDChartParams()->DrawSeries()->Series()->AddSerie();
  s->VDChartLineConnection()->SetDrawConnection(true);
  for (auto [x, y] : {std::pair{0.5, 0.5}, std::pair{1.0001, 0.5}, std::pair{1.0, 0.0}}) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 6);
    r->SetValueReal(1, y, 6);
  }
  auto cw = (*chart)->CreateChartWorld();
  TRecordingDC rec;
  const TVL_DrawOptions opt;
  (*chart)->IntDrawChartSeries(&rec.DC, nullptr, TWO_System(), *cw, opt);
  bool joined = false;
  for (const QString& c : rec.Named(S("Polyline")))
    if (Numbers(c) == (QList<qint32>{520, 520, 1000, 1000})) joined = true;
  EXPECT_TRUE(joined) << rec.Calls.join(S("\n")).toStdString();
  // The point at x = 1.0001 draws no symbol; the point on the corner (1, 0) does.
  EXPECT_EQ(rec.Named(S("Ellipse")), (QStringList{S("Ellipse 512,512,529,529"), S("Ellipse 992,992,1009,1009")}));
}
// XY series draw their calculated lines over their points: a horizontal line at the
// statistic its range asks for, across the data's full range (the whole chart for XY),
// nothing for a hidden line, a failed macro or a series without points.
TEST_F(ChartDrawing, XYSeriesDrawTheirCalculatedLines) {
  auto chart = XYChart(false, false);
  (*chart)->CalcDraw();
  TVClass_VDChartSeries* series = (*chart)->VDChartParams()->DrawSeries()->Series();
  TVClass_VDChartSerie* s = series->AddSerie();
  TVClass_VDChartSerie* empty = series->AddSerie();
  empty->CalculatedLines()->AddSpecial(tlsl_mean);
  // Axis units; the y axis 0..10 makes 4 the height 0.4 (world 616) and 7 the height 0.7 (328).
  for (auto [x, y] : {std::pair{2.0, 1.0}, std::pair{4.0, 4.0}, std::pair{11.0, 7.0}}) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 6);
    r->SetValueReal(1, y, 6);
  }
  struct {
    TtlsLine Type;
    TtlsCOpt Range;
    bool Show;
    qint32 Y;  // world height drawn, 0 for none
  } cases[] = {
      {tlsl_mean, tlslo_full, true, 616},    // (1 + 4 + 7) / 3
      {tlsl_max, tlslo_full, true, 328},     // every point
      {tlsl_max, tlslo_show, true, 616},     // x = 11 lies outside the chart
      {tlsl_min, tlslo_full, false, 0},      // hidden
      {tlsl_macro, tlslo_full, true, 0},     // no macro value
  };
  for (const auto& c : cases) {
    TVClass_VDTimeLineSpecial* line = s->CalculatedLines()->AddSpecial(c.Type);
    line->SetCalcTimeRange(c.Range);
    line->SetShowLine(c.Show);
  }
  series->CalculateSummaryStatistic();
  TVClass_VDChartXY* xy = (*chart)->VDChart()->XYChart();
  (*chart)->FinalChartCalculation(xy->XAxis()->GetAxisParams(), xy->YAxis()->GetAxisParams());
  auto cw = (*chart)->CreateChartWorld();
  TRecordingDC rec;
  const TVL_DrawOptions opt;
  (*chart)->IntDrawChartSeries(&rec.DC, nullptr, TWO_System(), *cw, opt);
  std::vector<qint32> drawn, expected;
  for (const TSegment& l : Segments(rec.Calls))
    if (l.Y1 == l.Y2 && l.X1 == 40 && l.X2 == 1000) drawn.push_back(l.Y1);
  for (const auto& c : cases)
    if (c.Y) expected.push_back(c.Y);
  EXPECT_EQ(drawn, expected) << rec.Calls.join(S("\n")).toStdString();

  // Without points the series' lines are not drawn at all.
  s->Pictures()->ClearRecords();
  TRecordingDC none;
  (*chart)->IntDrawChartSeries(&none.DC, nullptr, TWO_System(), *cw, opt);
  EXPECT_TRUE(none.Calls.isEmpty()) << none.Calls.join(S("\n")).toStdString();
}

namespace {

// The reference chart with its points written as the element pictures hold them
// (normalised x and y, label in field 2); the reference drawings themselves are
// compared where the points come from stored measurements.
std::unique_ptr<TLayout> DemoChart() {
  auto layout = std::make_unique<TLayout>();
  demo_chart::StyleChart(*layout->Chart);
  for (const demo_chart::TSerie& d : demo_chart::Series()) {
    TVClass_VDChartSerie* s = demo_chart::AddSerie(*layout->Chart, d);
    for (const demo_chart::TPoint& p : d.Points) {
      TVClass_Record* r = s->Pictures()->AppendRecord();
      r->SetValueReal(0, p.X / 10, 6);
      r->SetValueReal(1, p.Y / 10, 6);
      r->SetValue(2, S(p.Label));
    }
  }
  (*layout)->CalcDraw();
  return layout;
}


// What one axis call drew: the label texts and the lines.
struct TAxisDrawing {
  QStringList Labels;
  QList<qint32> LabelX;
  std::vector<TSegment> Lines;
};

TAxisDrawing DrawAxis(TVClass_DrawVDChart& AChart, TVClass_ValueAxisParams* AAxis, Tvap_DrawOptions AOp,
                      TCategorieLabels* ACategories = nullptr) {
  AChart.FChartXOffset = AChart.FChartYOffset = 40;
  auto cw = AChart.CreateChartWorld();
  TRecordingDC rec;
  const TVL_DrawOptions opt;
  AChart.DrawValueAxis(&rec.DC, nullptr, TWO_System(), *cw, AAxis, AOp, S("Title"), opt, ACategories, 0);
  TAxisDrawing d;
  for (const QString& c : rec.Calls)
    if (c.startsWith(S("TextOut")) || c.startsWith(S("ExtTextOut"))) {
      d.Labels << c.section(QLatin1Char(' '), -1);
      d.LabelX << Numbers(c.section(QLatin1Char(' '), 0, 1)).value(0);
    }
  d.Lines = Segments(rec.Calls);
  return d;
}

qint32 CountLines(const TAxisDrawing& AD, const std::function<bool(const TSegment&)>& AWhich) {
  return qint32(std::count_if(AD.Lines.begin(), AD.Lines.end(), AWhich));
}

bool Vertical(const TSegment& L) { return L.X1 == L.X2; }
// A vertical grid line across the chart (x axis grid) at world x.
bool GridAt(const TSegment& L, qint32 X) { return Vertical(L) && L.X1 == X && L.Y1 == 1000 && L.Y2 == 40; }

}  // namespace

TEST_F(ChartDrawing, AxisOptions) {
  auto layout = XYChart(true, true);
  TVClass_ValueAxisParams* x = (*layout)->VDChart()->XYChart()->XAxis()->GetAxisParams();

  // Without labels: grid lines only, zero-length outside ticks, no title.
  TAxisDrawing d = DrawAxis(*layout->Chart, x, vapdo_Innerticks | vapdo_WithoutLabels);
  EXPECT_TRUE(d.Labels.isEmpty());
  EXPECT_EQ(CountLines(d, [](const TSegment& L) { return GridAt(L, 40); }), 0) << "no grid line at the origin";
  EXPECT_EQ(CountLines(d, [](const TSegment& L) { return GridAt(L, 232); }), 1);
  EXPECT_EQ(CountLines(d, [](const TSegment& L) { return Vertical(L) && L.Y1 == 1000 && L.Y2 > 1000; }), 0);

  d = DrawAxis(*layout->Chart, x, vapdo_Innerticks | vapdo_DrawNullMainInnerTick);
  EXPECT_EQ(CountLines(d, [](const TSegment& L) { return GridAt(L, 40); }), 1);
  EXPECT_EQ(d.Labels.last(), S("Title"));

  // A mirrored axis has the start value at its right end.
  x->SetSpiegel(true);
  d = DrawAxis(*layout->Chart, x, vapdo_Outerticks);
  ASSERT_EQ(d.Labels.first(), S("0"));
  EXPECT_EQ(d.LabelX.first(), 1000);
  EXPECT_EQ(d.LabelX[5], 40) << "10 at the left end";
  x->SetSpiegel(false);

  // Category labels outside 0..1 are left out, and category axes have no help ticks.
  TCategorieLabels labels;
  for (auto [p, t] : {std::pair{-0.1, "before"}, std::pair{0.5, "middle"}, std::pair{1.2, "after"}}) labels.AddLabel(p, S(t));
  d = DrawAxis(*layout->Chart, x, vapdo_Outerticks, &labels);
  EXPECT_EQ(d.Labels, (QStringList{S("middle"), S("Title")}));
  EXPECT_EQ(CountLines(d, [](const TSegment& L) { return Vertical(L) && L.Y2 == 1010; }), 0);

  // The right side square of the extended Durov chart labels 1.2 .. 2 but not 1.
  (*layout)->VDChart()->SetChartType(gdtDurovN);
  x->SetUserBis(1);
  x->SetStep(0.2);
  x->SetDecimals(1);
  x->SetCutDec(true);
  (*layout)->Basic()->SetXWide(2080);
  d = DrawAxis(*layout->Chart, x, vapdo_Outerticks | vapdo_DurovXYRight);
  d.Labels.removeLast();
  EXPECT_EQ(d.Labels.size(), 5);
  EXPECT_FALSE(d.Labels.contains(S("0")));
}

TEST_F(ChartDrawing, LogAxisHelpTicksPerDecade) {
  auto layout = XYChart(true, false);
  TVClass_ValueAxisParams* y = (*layout)->VDChart()->XYChart()->YAxis()->GetAxisParams();
  y->SetLogScale(true);
  y->SetUseAnzahlHaupt(true);
  y->SetUserVon(1);
  y->SetUserBis(100);
  y->SetAnzahlTeil(9);
  y->SetAnzahlHaupt(2);
  const TAxisDrawing d = DrawAxis(*layout->Chart, y, vapdo_AsLeftYAxis | vapdo_Outerticks);
  EXPECT_EQ(d.Labels, (QStringList{S("1"), S("10"), S("100")}));
  QList<qint32> help;
  for (const TSegment& L : d.Lines)
    if (L.Y1 == L.Y2 && L.X1 == 40 && L.X2 == 30) help << L.Y1;
  // At 1..9 times each decade: the first coincides with the main tick and is left out
  // only at the origin; the one at 100 is the last inside.
  EXPECT_EQ(help.size(), 8 + 9 + 1);
}

// Every decade of a log axis gets its tick, its label and its help ticks, also when the
// start lies below 1 or between two decades, with and without a decade multiplier.
TEST_F(ChartDrawing, LogAxisLabelsEveryDecade) {
  struct TCase {
    double Von, Bis;
    qint32 AnzahlHaupt;
    QStringList Labels;
    QList<qint32> MainY;  // empty: not checked
    qint32 HelpTicks;
  };
  // Help ticks sit at 10/9, 20/9 .. 80/9 times each decade's power of ten.
  const std::vector<TCase> cases = {
      {0.1, 100, 2, {S("0.1"), S("1"), S("10"), S("100")}, {1000, 680, 360, 40}, 3 * 8},
      {0.1, 100, 3, {S("0.1"), S("1"), S("10"), S("100")}, {1000, 680, 360, 40}, 3 * 8},
      {0.3, 100, 2, {S("0.3"), S("1"), S("10"), S("100")}, {}, 6 + 2 * 8},
      {1, 100, 2, {S("1"), S("10"), S("100")}, {1000, 520, 40}, 2 * 8},
      {10, 1000, 2, {S("10"), S("100"), S("1000")}, {1000, 520, 40}, 2 * 8},
      {0.01, 0.5, 2, {S("0.01"), S("0.1")}, {}, 8 + 4},
  };
  for (const TCase& c : cases) {
    auto layout = XYChart(true, false);
    TVClass_ValueAxisParams* y = (*layout)->VDChart()->XYChart()->YAxis()->GetAxisParams();
    y->SetLogScale(true);
    y->SetUseAnzahlHaupt(true);
    y->SetUserRange(true);
    y->SetUserVon(c.Von);
    y->SetUserBis(c.Bis);
    y->SetAnzahlTeil(8);
    y->SetAnzahlHaupt(c.AnzahlHaupt);
    y->SetDecimals(2);
    y->SetCutDec(true);
    const TAxisDrawing d = DrawAxis(*layout->Chart, y, vapdo_AsLeftYAxis | vapdo_Outerticks);
    QStringList labels = d.Labels;
    labels.removeAll(S("Title"));
    EXPECT_EQ(labels, c.Labels) << c.Von << ".." << c.Bis;
    QList<qint32> main;
    qint32 help = 0;
    for (const TSegment& L : d.Lines) {
      if (L.Y1 != L.Y2 || L.X1 != 40) continue;
      if (L.X2 == 20) main << L.Y1;
      if (L.X2 == 30) ++help;
    }
    EXPECT_EQ(main.size(), c.Labels.size()) << c.Von << ".." << c.Bis;
    if (!c.MainY.isEmpty()) {
      EXPECT_EQ(main, c.MainY) << c.Von << ".." << c.Bis;
    }
    EXPECT_EQ(help, c.HelpTicks) << c.Von << ".." << c.Bis;
  }
}

// A new Schoeller chart's value axis runs over three decades from 0.1, each labelled and
// with its help lines across the chart.
TEST_F(ChartDrawing, SchoellerValueAxisLabelsItsDecades) {
  auto layout = XYChart(false, false);
  (*layout)->VDChart()->SetChartType(gdtSchoeller);
  TVClass_VDChartSchoeller* sc = (*layout)->VDChart()->SchoellerChart();
  for (const char* n : {"Na", "Cl", "Ca"}) sc->GetSchoellerChartParams()->AddParam()->SetTitle(S(n));
  (*layout)->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  const TAxisDrawing d = DrawAxis(*layout->Chart, sc->GetValueAxisParamsY(),
                                  vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks);
  QStringList labels = d.Labels;
  labels.removeAll(S("Title"));
  EXPECT_EQ(labels, (QStringList{S("0.1"), S("1"), S("10"), S("100")}));
  // Help grid lines across the chart: eight per decade, below the top.
  const qint32 helpGrid = CountLines(d, [](const TSegment& L) {
    return L.Y1 == L.Y2 && L.X1 == 40 && L.X2 == 1000 && L.Y1 != 1000 && L.Y1 != 680 && L.Y1 != 360 && L.Y1 != 40;
  });
  EXPECT_EQ(helpGrid, 3 * 8);
}

// The extended Durov chart draws the two triangles' points and the square's, and with
// its extension also the side squares' points: the right one's (x field 9) only inside
// x 1..2, the bottom one's (y field 8) only inside y -1..0.
TEST_F(ChartDrawing, ExtendedDurovPointsOfTheSideSquares) {
  // Fields 0..10 of a point record; the side points are (9, 10) and (7, 8).
  struct {
    const char* Case;
    bool UseExt;
    double Right, Bottom;  // fields 9 and 8
    qint32 Symbols;
  } cases[] = {{"without the extension", false, 1.5, -0.5, 3},
               {"both side points", true, 1.5, -0.5, 5},
               {"on the side squares' edges", true, 2, -1, 5},
               {"right point outside", true, 2.1, -0.5, 4},
               {"bottom point outside", true, 1.5, 0.1, 4}};
  for (const auto& c : cases) {
    auto layout = XYChart(false, false);
    (*layout)->VDChart()->SetChartType(gdtDurovN);
    (*layout)->VDChart()->DurovN()->VDChartDurovExt()->SetUseExt(c.UseExt);
    (*layout)->CalcDraw();
    TVClass_VDChartSerie* s = (*layout)->VDChartParams()->DrawSeries()->Series()->AddSerie();
    TVClass_Record* r = s->Pictures()->AppendRecord();
    const double fields[] = {0.3, 0.5, 0, 0.3, 1.2, -0.3, 0.5, 0.3, c.Bottom, c.Right, 0.5};
    for (qint32 k = 0; k < 11; ++k)
      if (k != 2) r->SetValueReal(k, fields[k], 6);
    const std::unique_ptr<TWO_System> cw = (*layout)->CreateChartWorld();
    TRecordingDC rec;
    (*layout)->DrawDurovN(&rec.DC, TWO_System(), *cw, nullptr, TVL_DrawOptions(), (*layout)->VDChart()->DurovN());
    EXPECT_EQ(rec.Named(S("Ellipse")).size(), c.Symbols) << c.Case << "\n" << rec.Calls.join(S("\n")).toStdString();
  }
}

TEST_F(ChartDrawing, SeriesBranchesOfTheChartTypes) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    bool DrawConnection;
    qint32 Polylines;
  };
  for (const TCase& c : {TCase{gdtXY, false, 0}, TCase{gdtXY, true, 1}, TCase{gdtGrain, false, 1}}) {
    auto layout = XYChart(false, false);
    (*layout)->VDChart()->SetChartType(c.Type);
    (*layout)->CalcDraw();
    TVClass_VDChartSerie* s = (*layout)->VDChartParams()->DrawSeries()->Series()->AddSerie();
    s->VDChartLineConnection()->SetDrawConnection(c.DrawConnection);
    for (double v : {0.2, 0.4, 0.6}) {
      TVClass_Record* r = s->Pictures()->AppendRecord();
      r->SetValueReal(0, v, 6);
      r->SetValueReal(1, v, 6);
    }
    TRecordingDC rec;
    (*layout)->IntDrawChartSeries(&rec.DC, nullptr, TWO_System(), *(*layout)->CreateChartWorld(), TVL_DrawOptions());
    EXPECT_EQ(rec.Named(S("Polyline")).size(), c.Polylines) << int(c.Type) << c.DrawConnection;
    EXPECT_EQ(rec.Named(S("Ellipse")).size(), 3);
  }

  // A Schoeller sample of three parameters: one joined polyline of three points and
  // three symbols, whatever the connection setting says.
  auto layout = XYChart(false, false);
  (*layout)->VDChart()->SetChartType(gdtSchoeller);
  for (const char* n : {"Na", "Cl", "Ca"}) (*layout)->VDChart()->SchoellerChart()->GetSchoellerChartParams()->AddParam()->SetTitle(S(n));
  (*layout)->CalcDraw();
  TVClass_VDChartSerie* s = (*layout)->VDChartParams()->DrawSeries()->Series()->AddSerie();
  TVClass_Record* sample = s->Pictures()->AppendRecord();
  for (qint32 k = 0; k < 6; ++k) sample->SetValueReal(k, k % 2 ? 0.5 : k / 4.0, 6);
  TRecordingDC rec;
  (*layout)->IntDrawSchoellerSeries(&rec.DC, nullptr, TWO_System(), *(*layout)->CreateChartWorld(), TVL_DrawOptions());
  ASSERT_EQ(rec.Named(S("Polyline")).size(), 1);
  EXPECT_EQ(Numbers(rec.Named(S("Polyline")).first()).size(), 6);
  EXPECT_EQ(rec.Named(S("Ellipse")).size(), 3);
}

TEST_F(ChartDrawing, PointLabelOffsets) {
  struct TCase {
    quint8 Anchor;
    bool DrawSymbol;
    QPoint TickFrom, TickTo;
  };
  // Symbols are 20 wide: half of it and 5 more is 15; the tick is 10 long.
  for (const TCase& c : {TCase{8, true, {15, 15}, {25, 25}}, TCase{6, true, {15, -15}, {25, -25}},
                         TCase{6, false, {0, 0}, {10, -10}}, TCase{4, true, {15, 0}, {25, 0}}}) {
    auto layout = XYChart(false, false);
    (*layout)->CalcDraw();
    TVClass_VDChartSerie* s = (*layout)->VDChartParams()->DrawSeries()->Series()->AddSerie();
    s->PointLabel()->GetTickLine()->SetTickAnchor(c.Anchor);
    for (auto [v, text] : {std::pair{0.25, ""}, std::pair{0.5, "B"}}) {
      TVClass_Record* r = s->Pictures()->AppendRecord();
      r->SetValueReal(0, v, 6);
      r->SetValueReal(1, v, 6);
      r->SetValue(2, S(text));
    }
    TRecordingDC rec;
    (*layout)->IntDrawPointLabels(&rec.DC, nullptr, TWO_System(), *(*layout)->CreateChartWorld(), s->Pictures(), 0, 1, 2,
                                  s->Symbol(), s->PointLabel(), TVL_DrawOptions(), c.DrawSymbol);
    const std::vector<TSegment> ticks = Segments(rec.Calls);
    ASSERT_EQ(ticks.size(), 1u) << "the record without text gets no label";
    EXPECT_EQ(QPoint(ticks[0].X1, ticks[0].Y1), QPoint(520, 520) + c.TickFrom) << int(c.Anchor);
    EXPECT_EQ(QPoint(ticks[0].X2, ticks[0].Y2), QPoint(520, 520) + c.TickTo) << int(c.Anchor);
  }
}

TEST_F(ChartDrawing, ExportBlocksAndBackground) {
  auto layout = DemoChart();
  (*layout)->VDChartParams()->ChartTemplate()->SetBackGroundOpaque(true);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TVL_DrawOptions options;
  (*layout)->IntDrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
  QStringList names;
  for (qint32 i = 0; i < root->Elements()->Count(); ++i)
    if (const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(i)))
      names << g->GrfExpBaseInfo()->Name();
  EXPECT_EQ(names, (QStringList{S("ChartTemplate"), S("ChartTemplate"), S("ChartSeries")}));
  auto block = [&](qint32 i) {
    return ExportedElements(*static_cast<const TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(i)));
  };
  // The opaque background fills the element; the axes with their texts are a template
  // block of their own; the series' curve and symbols lie in the series block.
  EXPECT_EQ(block(0), QStringList{S("H 0,0,901,0,901,601,0,601")});
  EXPECT_TRUE(block(1).contains(S("T Chloride [mg/l]@450,564")));
  EXPECT_TRUE(block(1).contains(S("T 10@781,511")));
  EXPECT_TRUE(block(2).first().startsWith(S("O 152,445,")));
  EXPECT_EQ(block(2).filter(QRegularExpression(S("^T "))).size(), 6) << "the labels of the first series";

  // A rose chart draws the background only.
  (*layout)->VDChart()->SetChartType(gdtRose);
  TRecordingDC rec;
  (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), options);
  EXPECT_TRUE(rec.Named(S("Polyline")).isEmpty());
  EXPECT_FALSE(rec.Calls.isEmpty());
}

// A single chart's background follows its own template, not the chart template.
TEST_F(ChartDrawing, SingleChartsTakeTheirBackgroundFromTheirTemplate) {
  for (const auto& [chartOpaque, singleOpaque] : {std::pair{true, false}, std::pair{false, true}}) {
    auto layout = XYChart(false, false);
    (*layout)->VDChart()->SetChartType(gdtSingleCharts);
    (*layout)->VDChartParams()->ChartTemplate()->SetBackGroundOpaque(chartOpaque);
    (*layout)->VDChart()->SingleCharts()->GetChartTemplateSingleCharts()->SetBackGroundOpaque(singleOpaque);
    auto root = TVClass_GrfExpGroup::CreateRoot();
    TVL_DrawOptions options;
    (*layout)->IntDrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
    const auto* first = root->Elements()->Count() > 0
                            ? dynamic_cast<const TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(0))
                            : nullptr;
    const QStringList background = first ? ExportedElements(*first) : QStringList();
    EXPECT_EQ(background.contains(S("H 0,0,1041,0,1041,1041,0,1041")), singleOpaque) << background.join(u' ').toStdString();
  }
}

TEST_F(ChartDrawing, OffsetsOfTheTernaryTypes) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    bool Labels, Params;
    bool XRaised, YRaised;
  };
  for (const TCase& c : {TCase{gdtGeneseBbg, false, true, true, true}, TCase{gdtPiper, true, false, false, true},
                         TCase{gdtTri, true, false, false, true}, TCase{gdtCircle, true, true, false, false},
                         TCase{gdtTri, false, true, true, true},
                         TCase{gdtSingleCharts, true, true, false, false},
                         // Box plots measure their axes: their margins grow by 40 even without texts.
                         TCase{gdtBoxplot, false, false, true, true}}) {
    auto layout = XYChart(c.Labels, c.Params);
    (*layout)->VDChart()->SetChartType(c.Type);
    // Titles of the side corners widen the sides, the upper one the top.
    (*layout)->VDChart()->Triangle()->LeftEdge()->SetTitle(S("Calcium"));
    (*layout)->VDChart()->Triangle()->UpperEdge()->SetTitle(S("Mg"));
    (*layout)->CalcDraw();
    EXPECT_EQ((*layout)->FChartXOffset > 20, c.XRaised) << int(c.Type);
    EXPECT_EQ((*layout)->FChartYOffset > 20, c.YRaised) << int(c.Type);
  }
  // The extended Durov chart keeps the offsets of "20" with its side diagrams on, whose axes
  // are measured like value axes; without them only the parameter distance counts.
  {
    auto durov = XYChart(true, true);
    (*durov)->VDChart()->SetChartType(gdtDurovN);
    (*durov)->CalcDraw();
    const qint32 x = (*durov)->FChartXOffset, y = (*durov)->FChartYOffset, plain = (*durov)->FXAxParamTextAbst;
    (*durov)->VDChart()->DurovN()->VDChartDurovExt()->SetUseExt(true);
    (*durov)->CalcDraw();
    EXPECT_EQ((*durov)->FChartXOffset, x);
    EXPECT_EQ((*durov)->FChartYOffset, y);
    EXPECT_NE((*durov)->FXAxParamTextAbst, plain);
  }
  auto layout = XYChart(false, false);
  (*layout)->VDChart()->SetChartType(gdtTimeLine);
  (*layout)->CalcDraw();
  (*layout)->FTimeLineYTopYOffset = 100;
  EXPECT_EQ((*layout)->CreateChartWorld()->ConWY(1), 100);
  EXPECT_EQ((*layout)->CreateChartWorld()->ConWY(0), 1040 - (*layout)->FChartYOffset);
}


TEST_F(ChartDrawing, RefreshRectangleTakesTheDrawnDesign) {
  struct TCase {
    bool Texts, Polys, Symbols;
    QRect Expected;
  };
  const QRect element(0, 0, 1040, 1040);
  for (const TCase& c : {TCase{false, false, false, element},
                         TCase{true, false, false, element.united(QRect(QPoint(20, 20), QPoint(1020, 1020)))},
                         TCase{false, true, false, element.united(QRect(QPoint(1000, 1000), QPoint(1060, 1060)))},
                         TCase{false, false, true, element.united(QRect(QPoint(904, -56), QPoint(1096, 136)))}}) {
    auto layout = XYChart(false, false);
    (*layout)->CalcDraw();
    TVClass_VDChartDesign* d = (*layout)->VDChartParams()->ChartDesign();
    d->SetDrawTexts(c.Texts);
    d->SetDrawPolys(c.Polys);
    d->SetDrawSymbols(c.Symbols);
    auto* text = d->GetUserTexts()->AddClassToCollection<TVClass_UserText>();
    text->SetRXPos(0.5);
    text->SetRYPos(0.5);
    auto* line = d->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
    for (double v : {1.0, 1.0625}) line->PolyPoints()->AddPoint(0, 0, v, 1 - v);
    auto* symbol = d->GetUserSymbols()->AddClassToCollection<TVClass_UserSymbol>();
    symbol->SetRXPos(1);
    symbol->SetRYPos(1);
    symbol->SetRXWide(0.1);
    symbol->SetRYWide(0.1);
    EXPECT_EQ((*layout)->CalculateScreenRefreshRectangle(), c.Expected) << c.Texts << c.Polys << c.Symbols;
  }
}

// A chart that notes where its design polylines are drawn: the world's x of 0 and
// whether the Stiff X axis was mirrored at that moment.
class TDesignProbeChart : public TVClass_DrawVDChart {
  VARDOK_CLASS(TDesignProbeChart, TVClass_DrawVDChart)

 public:
  void DrawChartDesignPolys(TVDeviceContext*, TV_Vardok*, const TWO_System&, const TWO_System& AChartWorld,
                            const TVL_DrawOptions&) override {
    Polys.push_back({AChartWorld.ConWX(0), VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams()->Spiegel()});
  }
  std::vector<std::pair<qint32, bool>> Polys;
};
VARDOK_IMPLEMENT_CLASS(TDesignProbeChart, TVClass_DrawVDChart, 0)

TEST_F(ChartDrawing, StiffHalvesDrawTheirDesignInMirroredAndPlainWorlds) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* chart = graphic->GetGraphicObjects()->AddClassToCollection<TDesignProbeChart>();
  chart->Basic()->SetXWide(1040);
  chart->Basic()->SetYWide(1040);
  chart->VDChart()->SetChartType(gdtStiff);
  chart->FChartXOffset = chart->FChartYOffset = 40;
  TRecordingDC rec;
  TVL_DrawOptions options;
  chart->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), options);
  // Mirrored, the window 0..2 puts x = 0 at the left edge; plain, -1..1 puts it in the
  // middle. The mirror flag is clear again afterwards.
  EXPECT_EQ(chart->Polys, (std::vector<std::pair<qint32, bool>>{{40, true}, {520, false}}));
  EXPECT_FALSE(chart->VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams()->Spiegel());
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// An XY category chart numbers the records of each series and labels its X axis from
// the series with the most records, the first one on equal counts.
TEST_F(ChartDrawing, CategoryChartsLabelTheirAxisFromTheLongestSeries) {
  struct {
    const char* Case;
    std::vector<QStringList> Series;
    QStringList Labels;
  } cases[] = {
      {"the second is longer", {{S("a1"), S("a2"), S("a3")}, {S("b1"), S("b2"), S("b3"), S("b4"), S("b5")}},
       {S(""), S("b1"), S("b2"), S("b3"), S("b4"), S("b5"), S("")}},
      {"equal counts", {{S("a1"), S("a2"), S("a3")}, {S("b1"), S("b2"), S("b3")}},
       {S(""), S("a1"), S("a2"), S("a3"), S("")}},
  };
  for (const auto& c : cases) {
    auto layout = XYChart(false, false);
    TVClass_VDChartXY* xy = (*layout)->VDChart()->XYChart();
    xy->XAxis()->GetChartParameter()->SetRecordsBuildXCategories(true);
    for (const QStringList& labels : c.Series) {
      TVClass_VDChartSerie* s = (*layout)->VDChartParams()->DrawSeries()->Series()->AddSerie();
      for (const QString& l : labels) {
        TVClass_Record* r = s->Pictures()->AppendRecord();
        r->SetValueReal(0, 0, 6);
        r->SetValueReal(1, 5, 6);
        r->SetValue(7, l);
      }
    }
    TVClass_ValueAxisParams* x = xy->XAxis()->GetAxisParams();
    (*layout)->FinalChartCalculation(x, xy->YAxis()->GetAxisParams());
    QStringList labels;
    for (qint32 i = 0; i < x->CategorieLabels()->Count(); ++i) labels << x->CategorieLabels()->At(i)->LabelCaption;
    EXPECT_EQ(labels, c.Labels) << c.Case;
    // Records are numbered 1, 2, .. before normalising: the first series' first point
    // lies left of its last one; Y 5 on the axis 0..10 is its middle.
    const TVClass_Table* first = (*layout)->VDChartParams()->DrawSeries()->Series()->Serie(0)->Pictures();
    EXPECT_LT(first->GetRecord(0)->GetValueReal(0), first->GetRecord(2)->GetValueReal(0)) << c.Case;
    EXPECT_DOUBLE_EQ(first->GetRecord(0)->GetValueReal(1), 0.5) << c.Case;
  }
}

namespace {

// A circle chart of 1040 x 1040 (rim radius 500 about 520, 520) with a radial axis
// 0..10 and eight sectors; the series points are the caller's, as radius and angle.
std::unique_ptr<TLayout> CircleChart() {
  auto layout = std::make_unique<TLayout>();
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->Basic()->SetXWide(1040);
  chart->Basic()->SetYWide(1040);
  chart->VDChart()->SetChartType(gdtCircle);
  TVClass_VDChartCircle* circle = chart->VDChart()->CircleChart();
  TVClass_ValueAxisParams* radius = circle->GetVDChartAxisCircle()->GetAxisParams();
  radius->SetUserRange(true);
  radius->SetUserVon(0);
  radius->SetUserBis(10);
  radius->SetDecimals(0);
  circle->GetAngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(8);
  (*layout)->CalcDraw();
  return layout;
}

// A series of points given in axis units (radius, angle in degrees); NormaliseCircle
// then makes them normalised as the element pictures do.
TVClass_VDChartSerie* AddCirclePoints(TVClass_DrawVDChart& AChart, const std::vector<std::pair<double, double>>& APoints,
                                      qint32 AColour, const char* ALabel) {
  TVClass_VDChartSerie* s = AChart.VDChartParams()->DrawSeries()->Series()->AddSerie();
  s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
  s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(AColour);
  s->VDChartLineConnection()->SetDrawConnection(true);
  s->VDChartLineConnection()->GetLine()->SetColor(AColour);
  s->VDChartLineConnection()->GetLine()->SetWidth(2);
  for (const auto& [r, a] : APoints) {
    TVClass_Record* rec = s->Pictures()->AppendRecord();
    rec->SetValueReal(0, r, 6);
    rec->SetValueReal(1, a, 6);
    rec->SetValue(2, *ALabel ? S(ALabel) + QString::number(a) : QString());
  }
  if (*ALabel) s->PointLabel()->SetDrawLabel(true);
  return s;
}

void NormaliseCircle(TVClass_DrawVDChart& AChart) {
  TVClass_VDChartCircle* circle = AChart.VDChart()->CircleChart();
  AChart.FinalCircleCalculation(circle->GetVDChartAxisCircle()->GetAxisParams(), circle->GetAngleParam());
}

}  // namespace

// The circle chart's rim, rings and sector lines about the centre, and its points by
// radius and angle; a point beyond the rim sideways is left out.
TEST_F(ChartDrawing, CircleChartsDrawRingsSectorsAndPoints) {
  struct {
    const char* Case;
    bool UseCount;
    quint8 Count;
    double Step;
    QStringList Rings;  // the rim first; a bounding box ends one past its last pixel
    QStringList Labels;
  } cases[] = {
      {"three rings by count", true, 3, 0,
       {S("Ellipse 20,20,1021,1021"), S("Ellipse 145,145,896,896"), S("Ellipse 270,270,771,771"),
        S("Ellipse 395,395,646,646")},
       {S("TextOut 20,20 10"), S("TextOut 20,520 0"), S("TextOut 20,145 8"), S("TextOut 20,270 5"),
        S("TextOut 20,395 3")}},
      {"rings every 4 by step", false, 0, 4, {S("Ellipse 20,20,1021,1021"), S("Ellipse 320,320,721,721")},
       {S("TextOut 20,20 10"), S("TextOut 20,520 0"), S("TextOut 20,320 4")}},
  };
  for (const auto& c : cases) {
    auto layout = CircleChart();
    TVClass_ValueAxisParams* radius = (*layout)->VDChart()->CircleChart()->GetVDChartAxisCircle()->GetAxisParams();
    radius->SetUseAnzahlHaupt(c.UseCount);
    radius->SetAnzahlHaupt(c.Count);
    radius->SetStep(c.Step);
    (*layout)->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    EXPECT_EQ(rec.Named(S("Ellipse")), c.Rings) << c.Case << "\n" << rec.Calls.join(S("\n")).toStdString();
    // Eight sector lines from the centre, drawn under and over the rings.
    const std::vector<TSegment> lines = Segments(rec.Calls);
    const qint32 fromCentre = qint32(std::count_if(lines.begin(), lines.end(), [](const TSegment& L) {
      return L.X1 == 520 && L.Y1 == 520 && std::hypot(L.X2 - 520, L.Y2 - 520) > 499;
    }));
    EXPECT_EQ(fromCentre, 16) << c.Case;
    // The axis' end and start value, then each ring's value, at the left of the rim
    // for a left-aligned label font.
    EXPECT_EQ(rec.Named(S("TextOut")), c.Labels) << c.Case;
  }
  // Radius 5 at 0 degrees lies right of the centre, at 90 degrees above it (zero at
  // 270, turning negatively); radius 10 at 180 degrees on the rim to the left.
  auto layout = CircleChart();
  TVClass_VDChartSerie* s = AddCirclePoints(*layout->Chart, {{5, 0}, {5, 90}, {10, 180}}, 0x0000C0, "");
  NormaliseCircle(*layout->Chart);
  TRecordingDC rec;
  TVL_DrawOptions opt;
  (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
  QStringList symbols;
  for (const QString& e : rec.Named(S("Ellipse")))
    if (Numbers(e).value(2) - Numbers(e).value(0) < 40) symbols << e;
  EXPECT_EQ(symbols, (QStringList{S("Ellipse 762,512,779,529"), S("Ellipse 512,262,529,279"),
                                  S("Ellipse 12,512,29,529")}))
      << rec.Calls.join(S("\n")).toStdString();
  // A point whose x lies beyond the rim is not drawn.
  s->Pictures()->GetRecord(0)->SetValueReal(0, -1.5, 6);
  TRecordingDC again;
  (*layout)->IntDrawToDevice(&again.DC, nullptr, TWO_System(), opt);
  EXPECT_EQ(again.Named(S("Ellipse")).size(), rec.Named(S("Ellipse")).size() - 1);
}

// The reference circle chart: eight sectors, rings with their values, two joined
// series, one labelled.
TEST_F(ChartDrawing, CircleChartMatchesItsReference) {
  auto layout = CircleChart();
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->Basic()->SetXWide(600);
  chart->Basic()->SetYWide(600);
  chart->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  TVClass_ValueAxisParams* radius = chart->VDChart()->CircleChart()->GetVDChartAxisCircle()->GetAxisParams();
  radius->SetUseAnzahlHaupt(false);
  radius->SetStep(2);
  AddCirclePoints(*chart, {{3, 10}, {6, 60}, {8, 120}, {5, 200}, {9, 300}}, 0x0000C0, "");
  AddCirclePoints(*chart, {{2, 45}, {4, 135}, {7, 225}}, 0xC00000, "P");
  NormaliseCircle(*chart);
  // Centred labels stand on the vertical through the centre.
  chart->VDChartParams()->ChartTemplate()->GetLabels()->GetFont()->SetTextAlign(6);
  chart->CalcDraw();
  TVImageDeviceContext png(300, 300);
  demo_chart::Paint(*chart, png, TWO_System(0, 0, 600, 600, 0, 0, 300, 300, false, UnFit));
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_circle", 0.01, 40));
  // The same chart on a PDF page of 60 by 60 mm, rendered back at 96 dpi.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(S("circle.pdf"));
  {
    TVPdfDeviceContext dc(pdf, QSizeF(60, 60), 96);
    demo_chart::Paint(*chart, dc,
                      TWO_System(0, 0, 600, 600, 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  EXPECT_TRUE(MatchesReference(RenderPdfPage(pdf), "chart_circle_pdf", 0.03, 48));
}

namespace {

// A Stiff chart of three rows with the given left and right values (value axis 0..5),
// normalised as the element pictures leave it.
std::unique_ptr<TLayout> StiffChart(qint32 AXWide, qint32 AYWide) {
  auto layout = std::make_unique<TLayout>();
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->Basic()->SetXWide(AXWide);
  chart->Basic()->SetYWide(AYWide);
  chart->VDChart()->SetChartType(gdtStiff);
  TVClass_VDChartStiff* stiff = chart->VDChart()->StiffChart();
  stiff->VDChartAxisX()->GetChartParameter()->SetTitle(S("meq/l"));
  stiff->VDChartAxisX()->GetChartParameter()->SetTitleStiffLeft(S("meq/l"));
  const struct {
    const char* Left;
    double LeftValue;
    const char* Right;
    double RightValue;
  } rows[] = {{"Na+K", 3, "Cl", 4}, {"Ca", 4.5, "HCO3", 2}, {"Mg", 1, "SO4", 1.5}};
  for (const auto& r : rows) {
    TVClass_SingleChartParams* p = stiff->ChartParamsLists()->AddList()->SingleChartParams();
    p->Param(0)->SetTitle(S(r.Left));
    p->Param(0)->m_Value = r.LeftValue;
    p->Param(1)->SetTitle(S(r.Right));
    p->Param(1)->m_Value = r.RightValue;
  }
  stiff->PrepareResultTable();
  chart->FinalChartCalculation(stiff->VDChartAxisX()->GetAxisParams(), stiff->VDChartAxisY()->GetAxisParams());
  chart->CalcDraw();
  return layout;
}

}  // namespace

// Each half draws a closed five-point polygon from the centre line out through its
// rows' values and back, the left one mirrored; the category labels are the titles of
// the half's parameters.
TEST_F(ChartDrawing, StiffHalvesDrawTheirPolygonsAndTitles) {
  auto layout = StiffChart(1040, 1040);
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->FChartXOffset = chart->FChartYOffset = 40;
  TRecordingDC rec;
  TVL_DrawOptions opt;
  chart->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
  QList<QList<qint32>> polygons;
  for (const QString& c : rec.Named(S("Polygon"))) polygons << Numbers(c);
  // The world (two wide, one high) keeps its aspect: 960 x 480 about the centre, so
  // rows at 3/4, 2/4 and 1/4 of 760..280 and 480 units to each side for 5.
  EXPECT_EQ(polygons, (QList<QList<qint32>>{{520, 400, 232, 400, 88, 520, 424, 640, 520, 640},
                                            {520, 400, 904, 400, 712, 520, 664, 640, 520, 640}}))
      << rec.Calls.join(S("\n")).toStdString();
  QStringList texts;
  for (const QString& t : rec.Named(S("TextOut"))) texts << t.section(u' ', -1);
  for (const char* title : {"Na+K", "Ca", "Mg", "Cl", "HCO3", "SO4"}) EXPECT_TRUE(texts.contains(S(title))) << title;
  EXPECT_FALSE(chart->VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams()->Spiegel());
}

// The reference Stiff chart: three rows, filled polygons on both sides of the centre.
TEST_F(ChartDrawing, StiffChartMatchesItsReference) {
  auto layout = StiffChart(900, 600);
  layout->Chart->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  layout->Chart->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  layout->Chart->CalcDraw();
  TVImageDeviceContext png(450, 300);
  demo_chart::Paint(*layout->Chart, png, TWO_System(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit));
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_stiff", 0.01, 40));
}

namespace {

// Lines of a recording sorted by the colour of the pen they were drawn with.
struct TPenSegments {
  std::map<qint32, std::vector<TSegment>> ByColour;
  explicit TPenSegments(const QStringList& ACalls) {
    qint32 colour = -1;
    QStringList run;
    auto flush = [&] {
      for (const TSegment& s : Segments(run)) ByColour[colour].push_back(s);
      run.clear();
    };
    for (const QString& c : ACalls) {
      if (c.startsWith(S("SelectPen"))) {
        flush();
        colour = Numbers(c).value(2);
      } else {
        run << c;
      }
    }
    flush();
  }
  qint32 Count(qint32 AColour) const {
    auto it = ByColour.find(AColour);
    return it == ByColour.end() ? 0 : qint32(it->second.size());
  }
};

constexpr qint32 kMainColour = 0x0000FF, kHelpColour = 0x00FF00, kContourColour = 0xFF0000;

// A chart of the type with both text switches on and the template's lines told apart
// by colour.
std::unique_ptr<TLayout> TemplateChart(TCTO_DiagrammTyp AType) {
  auto layout = XYChart(true, true);
  TVClass_DrawVDChart* chart = layout->Chart;
  chart->VDChart()->SetChartType(AType);
  TVClass_VDChartTemplate* tpl = chart->VDChartParams()->ChartTemplate();
  tpl->GetMainDivisions()->SetColor(kMainColour);
  tpl->GetHelpDivisions()->SetColor(kHelpColour);
  tpl->GetContour()->SetColor(kContourColour);
  chart->CalcDraw();
  return layout;
}

QStringList Texts(const TRecordingDC& ARec) {
  QStringList texts;
  for (const QString& t : ARec.Named(S("TextOut"))) texts << t.section(QLatin1Char(' '), 2);
  return texts;
}

}  // namespace

// The fixed templates: one line per grid family and step (main lines at the middle
// step, the triangle's also at its last), the outline with the contour, and the texts.
TEST_F(ChartDrawing, TernaryTemplatesDrawTheirGridOutlineAndTexts) {
  const QString p50 = S("50%");
  struct {
    TCTO_DiagrammTyp Type;
    qint32 Main, Help, Outline;
    QStringList Texts;
  } cases[] = {
      {gdtTri, 5, 24, 3,
       {S("20%"), p50, S("80%"), S("20%"), p50, S("80%"), S("20%"), p50, S("80%"), S("Ca"), S("Mg"), S("Na+K")}},
      {gdtPiper, 8, 64, 11,
       {S("Na+K"), S("HCO3"), S("Ca+Fe"), S("Cl"), S("Mg"), S("SO4+NO3"), S("Cl+SO4+NO3"), S("Ca+Mg+Fe"), p50, p50,
        p50, p50, p50, p50}},
      {gdtDurov, 8, 64, 8, {S("Na"), S("HCO3"), S("Mg"), S("Ca"), S("Cl"), S("SO4"), p50, p50, p50, p50}},
      {gdtGeneseBbg, 8, 64, 9,
       {S("Na2SO4"), S("NaHCO3"), S("NaCl"), S("MgCl2"), S("MgSO4"), S("CaCl2"), p50, p50, p50, p50, p50, p50}},
  };
  for (const auto& c : cases) {
    auto layout = TemplateChart(c.Type);
    TVClass_VDChartTriangle* tri = (*layout)->VDChart()->Triangle();
    tri->LeftEdge()->SetTitle(S("Ca"));
    tri->UpperEdge()->SetTitle(S("Mg"));
    tri->RightEdge()->SetTitle(S("Na+K"));
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    const TPenSegments lines(rec.Calls);
    EXPECT_EQ(lines.Count(kMainColour), c.Main) << int(c.Type);
    EXPECT_EQ(lines.Count(kHelpColour), c.Help) << int(c.Type);
    EXPECT_EQ(lines.Count(kContourColour), c.Outline) << int(c.Type);
    EXPECT_EQ(Texts(rec), c.Texts) << int(c.Type);
  }
  // Without edge titles the triangle has its 9 percentage labels only; with both text
  // switches off no text at all.
  for (const bool on : {true, false}) {
    auto layout = TemplateChart(gdtTri);
    (*layout)->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(on);
    (*layout)->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(on);
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    EXPECT_EQ(Texts(rec).size(), on ? 9 : 0);
    EXPECT_EQ(TPenSegments(rec.Calls).Count(kMainColour) + TPenSegments(rec.Calls).Count(kHelpColour), 29);
  }
}

// The Piper chart names nitrate and iron only when its parameter list maps them.
TEST_F(ChartDrawing, PiperLabelsFollowTheMappedParameters) {
  struct {
    bool NO3, Fe;
    QStringList Names;
  } cases[] = {
      {false, false, {S("Ca"), S("SO4"), S("Cl+SO4"), S("Ca+Mg")}},
      {true, false, {S("Ca"), S("SO4+NO3"), S("Cl+SO4+NO3"), S("Ca+Mg")}},
      {false, true, {S("Ca+Fe"), S("SO4"), S("Cl+SO4"), S("Ca+Mg+Fe")}},
  };
  for (const auto& c : cases) {
    auto layout = TemplateChart(gdtPiper);
    TVClass_DiagParams* params = (*layout)->VDChart()->PiperChart()->Params();
    for (qint32 i = 0; i < params->Count(); ++i) {
      TVClass_DiagParam* p = params->Item(i);
      if (p->GetUserClassName() == S("NO3") && !c.NO3) p->SetParameterName(QString());
      if (p->GetUserClassName() == S("Fe") && !c.Fe) p->SetParameterName(QString());
    }
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    const QStringList texts = Texts(rec);
    ASSERT_EQ(texts.size(), 14);
    EXPECT_EQ((QStringList{texts[2], texts[5], texts[6], texts[7]}), c.Names) << c.NO3 << c.Fe;
  }
}

// The extended Durov chart: its outline with the main divisions, four grid lines per
// family with their numbers (also with both text switches off), the left triangle's
// numbers reversed by its RevertAxis, and the horizontal lines running into the
// side square when the extension is on.
TEST_F(ChartDrawing, ExtendedDurovTemplateDrawsItsGridNumbers) {
  struct {
    const char* Case;
    bool UseExt, Revert, Texts;
    qint32 Outline;
  } cases[] = {{"plain", false, false, true, 8},
               {"texts off", false, false, false, 8},
               {"left axis reversed", false, true, true, 8},
               {"extension", true, false, true, 14}};
  for (const auto& c : cases) {
    auto layout = TemplateChart(gdtDurovN);
    TVClass_VDChartDurovN* durov = (*layout)->VDChart()->DurovN();
    durov->VDChartDurovExt()->SetUseExt(c.UseExt);
    durov->VDChartTriangleDurovLeft()->SetRevertAxis(c.Revert);
    durov->VDChartTriangleDurovLeft()->VDChartParameterBottom()->SetTitle(S("Ca"));
    (*layout)->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(c.Texts);
    (*layout)->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(c.Texts);
    const std::unique_ptr<TWO_System> cw = (*layout)->CreateChartWorld();
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    const TPenSegments lines(rec.Calls);
    // The side diagrams' value axes draw their grid with the main divisions too.
    if (c.UseExt) EXPECT_GT(lines.Count(kMainColour), c.Outline) << c.Case;
    else EXPECT_EQ(lines.Count(kMainColour), c.Outline) << c.Case;
    EXPECT_EQ(lines.Count(kContourColour), 0) << c.Case;
    EXPECT_GE(lines.Count(kHelpColour), 32) << c.Case;
    // Family G: from the left edge of the square at heights 0.2 .. 0.8 to x = 1 (2).
    const qint32 end = cw->ConWX(c.UseExt ? 2 : 1);
    qint32 horizontal = 0;
    for (const TSegment& s : lines.ByColour.at(kHelpColour))
      if (s.X1 == cw->ConWX(0) && s.Y1 == s.Y2 && s.X2 == end) ++horizontal;
    EXPECT_EQ(horizontal, 4) << c.Case;
    // Its numbers sit right of the line's end, the first at height 0.2.
    const QString first = S("TextOut %1,%2 %3")
                              .arg(cw->ConWX((c.UseExt ? 2 : 1) + 0.02))
                              .arg(cw->ConWY(0.2))
                              .arg(c.Revert ? 80 : 20);
    EXPECT_TRUE(rec.Named(S("TextOut")).contains(first)) << c.Case << " " << first.toStdString();
    // 24 numbers, and the parameter title only with the texts on.
    EXPECT_EQ(Texts(rec).count(S("Ca")), c.Texts ? 1 : 0) << c.Case;
    EXPECT_GE(Texts(rec).size(), 24) << c.Case;
  }
}

namespace {

// A histogram or box-plot chart whose definition holds AValues as one series.
std::unique_ptr<TLayout> DistributionChart(TCTO_DiagrammTyp AType, std::initializer_list<double> AValues) {
  auto layout = TemplateChart(AType);
  TVClass_VDChart* def = (*layout)->VDChart();
  def->Histogram()->ClearElementPictures();
  def->Boxplot()->ClearElementPictures();
  auto values = TVClass_Table::CreateRoot();
  for (const double v : AValues) values->AppendRecord()->SetValueReal(0, v);
  if (AType == gdtHistogram) def->Histogram()->AddToResultTable(values.get(), 1);
  else def->Boxplot()->AddToResultTable(values.get());
  (*layout)->CalcDraw();
  return layout;
}

QStringList Drawn(TLayout& ALayout, const char* AName) {
  TRecordingDC rec;
  TVL_DrawOptions opt;
  ALayout->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
  return rec.Named(S(AName));
}

}  // namespace

// Histogram bars stand on the axis, one per interval, as high as its count on the
// count axis (above the frame when the axis ends lower); a protocol draws none.
TEST_F(ChartDrawing, HistogramBarsRiseFromTheAxis) {
  auto layout = DistributionChart(gdtHistogram, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::unique_ptr<TWO_System> cw = (*layout)->CreateChartWorld();
  const TVClass_ValueAxisParams* y = (*layout)->VDChart()->Histogram()->YAxisHistogram()->VDChartAxis()->GetAxisParams();
  const QStringList bars = Drawn(*layout, "Polygon");
  // The count axis' end, known once it is drawn.
  ASSERT_GT(y->FEndValue, 3);
  QStringList expected;
  for (qint32 i = 0; i < 3; ++i) {
    const qint32 l = cw->ConWX(i / 3.0), r = cw->ConWX((i + 1) / 3.0), b = cw->ConWY(0), t = cw->ConWY(3 / y->FEndValue);
    expected << S("Polygon %1,%2 %1,%3 %4,%3 %4,%2").arg(l).arg(b).arg(t).arg(r);
  }
  EXPECT_EQ(bars.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  // The outline leaves the bottom edge out: an open line up, across and down.
  EXPECT_EQ(Drawn(*layout, "Polyline").size(), 3);

  TVClass_ValueAxisParams* yAxis = (*layout)->VDChart()->Histogram()->YAxisHistogram()->VDChartAxis()->GetAxisParams();
  yAxis->SetUserRange(true);
  yAxis->SetUserVon(0);
  yAxis->SetUserBis(2);
  (*layout)->CalcDraw();
  for (const QString& bar : Drawn(*layout, "Polygon")) EXPECT_LT(Numbers(bar).value(3), cw->ConWY(1)) << bar.toStdString();

  auto few = DistributionChart(gdtHistogram, {1, 2});
  EXPECT_TRUE(Drawn(*few, "Polygon").isEmpty());
  EXPECT_FALSE(Drawn(*few, "TextOut").isEmpty()) << "the axes are drawn all the same";
}

// The box from the lower to the upper quartile, the median across it, whiskers with
// caps as wide as asked, and the outliers as symbols; an empty box draws nothing.
TEST_F(ChartDrawing, BoxPlotsDrawBoxMedianWhiskersAndOutliers) {
  struct {
    const char* Case;
    std::vector<double> Values;
    qint32 WhiskerWidth;
    double CapFrom, CapTo;
    qint32 Boxes, Outliers;
  } cases[] = {
      {"caps as wide as the box", {1, 2, 3, 4, 5, 6, 7, 8, 9, 30}, 100, 0.2, 0.8, 1, 1},
      {"half as wide", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 50, 0.35, 0.65, 1, 0},
      {"an empty box", {5, 5, 5, 5, 5, 9}, 50, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto layout = TemplateChart(gdtBoxplot);
    TVClass_VDChartBoxplot* b = (*layout)->VDChart()->Boxplot();
    b->ClearElementPictures();
    auto values = TVClass_Table::CreateRoot();
    for (const double v : c.Values) values->AppendRecord()->SetValueReal(0, v);
    b->AddToResultTable(values.get());
    TVClass_ChartParameterOptions_Boxplot* options = b->FirstParameter()->ChartParameterOptions_Boxplot();
    options->SetWhiskerWidth(c.WhiskerWidth);
    options->SignOutLine()->SetSolidSingleColor(0x00C0C0);
    TVClass_ValueAxisParams* y = b->YAxisBoxplot()->VDChartAxis()->GetAxisParams();
    y->SetUserRange(true);
    y->SetUserVon(0);
    y->SetUserBis(40);
    (*layout)->CalcDraw();
    const std::unique_ptr<TWO_System> cw = (*layout)->CreateChartWorld();
    TRecordingDC rec;
    TVL_DrawOptions opt;
    (*layout)->IntDrawToDevice(&rec.DC, nullptr, TWO_System(), opt);
    const QStringList boxes = rec.Named(S("Rectangle"));
    EXPECT_EQ(boxes.size(), c.Boxes) << c.Case << "\n" << rec.Calls.join(S("\n")).toStdString();
    const std::vector<TSegment> lines = TPenSegments(rec.Calls).ByColour[kContourColour];
    if (c.Boxes == 0) {
      // Only the template's left frame line.
      EXPECT_EQ(lines.size(), 1u) << c.Case;
      continue;
    }
    const qint32 top = cw->ConWY(9 / 40.0);
    const bool cap = std::any_of(lines.begin(), lines.end(), [&](const TSegment& s) {
      return s.Y1 == top && s.Y2 == top && s.X1 == cw->ConWX(c.CapFrom) && s.X2 == cw->ConWX(c.CapTo);
    });
    EXPECT_TRUE(cap) << c.Case;
    const qint32 median = cw->ConWY(b->FQuantile50 / 40);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const TSegment& s) {
      return s.Y1 == median && s.Y2 == median && s.X1 == cw->ConWX(0.2) && s.X2 == cw->ConWX(0.8);
    })) << c.Case;
    // Right and bottom of a recorded rectangle lie one past its last pixel.
    EXPECT_EQ(boxes[0], S("Rectangle %1,%2,%3,%4")
                            .arg(cw->ConWX(0.2))
                            .arg(cw->ConWY(b->FQuantile75 / 40))
                            .arg(cw->ConWX(0.8) + 1)
                            .arg(cw->ConWY(b->FQuantile25 / 40) + 1))
        << c.Case;
  }
}

namespace {

// A single chart over the whole element with result records of the given values.
std::unique_ptr<TLayout> SingleChart(TVDChartType AType, const std::vector<std::vector<double>>& ARecords) {
  auto layout = TemplateChart(gdtSingleCharts);
  TVClass_VDSingleCharts* single = (*layout)->VDChart()->SingleCharts();
  single->SetChartType(AType);
  TVClass_SingleChartParams* params = single->GetSingleChartParams();
  for (size_t k = 0; k < ARecords.front().size(); ++k) params->AddParam();
  for (const std::vector<double>& values : ARecords) {
    for (size_t k = 0; k < values.size(); ++k) params->Param(qint32(k))->m_Value = values[k];
    params->CalculateShares();
    params->AttachResultsToRecord(single->ResultTableNeeded()->AppendRecord());
  }
  return layout;
}

}  // namespace

// A single chart shows the record of the graphic's current page, or its only record on
// every page; a slice or bar without share is left out.
TEST_F(ChartDrawing, SingleChartsDrawTheRecordOfTheirPage) {
  struct {
    const char* Case;
    TVDChartType Type;
    std::vector<std::vector<double>> Records;
    qint32 Page;
    QStringList Drawn;
  } cases[] = {
      // The square of the 1040 wide element, its right and bottom one past the last pixel;
      // the slices from the top towards the left.
      {"the second page's pie", gdpie, {{1, 1, 1}, {1, 0, 3}}, 2,
       {S("Pie 0,0,1041,1041,520,0,0,520"), S("Pie 0,0,1041,1041,0,520,520,0")}},
      {"a page without record", gdpie, {{1, 1, 1}, {1, 0, 3}}, 3, {}},
      {"one record on every page", gdpie, {{1, 1, 2}}, 3,
       {S("Pie 0,0,1041,1041,520,0,0,520"), S("Pie 0,0,1041,1041,0,520,520,1040"),
        S("Pie 0,0,1041,1041,520,1040,520,0")}},
      {"bars", gdbar, {{1, 0, 2}}, 1, {S("Rectangle 0,520,347,1041"), S("Rectangle 692,0,1039,1041")}},
  };
  for (const auto& c : cases) {
    auto layout = SingleChart(c.Type, c.Records);
    layout->Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = c.Page;
    EXPECT_EQ(Drawn(*layout, c.Type == gdpie ? "Pie" : "Rectangle").join(u' ').toStdString(),
              c.Drawn.join(u' ').toStdString())
        << c.Case;
  }
}
