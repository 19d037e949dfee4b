// The chart element's layout, chart world, value axes and series painting, seen on a
// recording device context in world units (the page world is the identity).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "graphics/primitives/default_libraries.h"
#include "graphics/primitives/palettes.h"
#include "graphics/primitives/sign_libraries.h"
#include "graphics/primitives/symbol_libraries.h"
#include "model/tables/record.h"
#include "graphics/primitives/device_context.h"
#include "graphics/primitives/graphic_symbol.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/poly_points.h"
#include "graphics/primitives/sign_outline.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/tick_line.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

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
  for (TVClass_VDChartAxis* a : {chart->VDChart()->XYChart()->XAxis(), chart->VDChart()->XYChart()->YAxis()}) {
    TVClass_ValueAxisParams* p = a->GetAxisParams();
    p->SetUserRange(true);
    p->SetUserVon(0);
    p->SetUserBis(10);
    p->SetStep(2);
    p->SetAnzahlTeil(1);
    p->SetUseAnzahlHaupt(false);
    p->SetDecimals(0);
  }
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
    CreateGlobalPalettes();
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
    CreateSymbolRegistry(folder);
    CreateSignRegistry(folder, QString());
  }
  void TearDown() override {
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeGlobalPalettes();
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
namespace {

// Two series of an XY chart as the element pictures hold them (normalised x and y,
// label in field 2): the measurement cache that fills them comes later, so the points
// are written here. The first series is joined by a spline and labelled.
void AddDemoSeries(TVClass_DrawVDChart& AChart) {
  struct TSerie {
    std::vector<std::pair<double, double>> Points;
    qint32 Colour;
    bool Curve;
  };
  const TSerie series[] = {{{{0.05, 0.1}, {0.2, 0.35}, {0.4, 0.3}, {0.6, 0.7}, {0.8, 0.65}, {0.95, 0.9}}, 0x0000C0, true},
                           {{{0.1, 0.8}, {0.3, 0.6}, {0.5, 0.55}, {0.7, 0.3}, {0.9, 0.15}}, 0xC00000, false}};
  TVClass_VDChartSeries* list = AChart.VDChartParams()->DrawSeries()->Series();
  for (const TSerie& d : series) {
    TVClass_VDChartSerie* s = list->AddSerie();
    s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
    s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(d.Curve ? 1 : 2);
    s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(d.Colour);
    TVClass_VDChartLineConnection* lc = s->VDChartLineConnection();
    lc->SetDrawConnection(true);
    lc->GetLine()->SetColor(d.Colour);
    lc->GetLine()->SetWidth(2);
    if (d.Curve) {
      lc->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
      lc->GetPolyCurve()->SetSplineQuality(8);
      s->PointLabel()->SetDrawLabel(true);
      s->PointLabel()->GetTickLine()->SetTickAnchor(4);
    }
    for (const auto& [x, y] : d.Points) {
      TVClass_Record* r = s->Pictures()->AppendRecord();
      r->SetValueReal(0, x, 6);
      r->SetValueReal(1, y, 6);
      r->SetValue(2, d.Curve ? QString::number(qRound(y * 10)) : QString());
    }
  }
}

// An XY chart of 90 x 60 mm with labels, titles and grid, on a white page of that size.
std::unique_ptr<TLayout> DemoChart() {
  auto layout = XYChart(true, true);
  (*layout)->Basic()->SetXWide(900);
  (*layout)->Basic()->SetYWide(600);
  TVClass_VDChartXY* xy = (*layout)->VDChart()->XYChart();
  xy->XAxis()->GetChartParameter()->SetTitle(S("Chloride [mg/l]"));
  xy->YAxis()->GetChartParameter()->SetTitle(S("Sodium [mg/l]"));
  AddDemoSeries(*layout->Chart);
  (*layout)->CalcDraw();
  return layout;
}

void PaintChart(TVClass_DrawVDChart& AChart, TVDeviceContext& ADC, const TWO_System& AWorld, TVL_DestType ADest) {
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = ADest;
  AChart.IntDrawToDevice(&ADC, nullptr, AWorld, options);
}

}  // namespace

TEST_F(ChartDrawing, XYChartWithTwoSeriesMatchesItsReferences) {
  auto layout = DemoChart();
  TVImageDeviceContext png(450, 300);
  PaintChart(*layout->Chart, png, TWO_System(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit), VLDT_Printer);
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_xy_two_series", 0.01, 40));

  const QString pdf = dir.filePath(S("chart.pdf"));
  {
    TVPdfDeviceContext dc(pdf, QSizeF(90, 60), 254);
    PaintChart(*layout->Chart, dc, TWO_System(0, 0, 900, 600, 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(),
                                             false, UnFit),
               VLDT_Printer);
    ASSERT_TRUE(dc.Finish());
  }
  const QString out = dir.filePath(S("chart"));
  ASSERT_EQ(QProcess::execute(S("pdftoppm"), {S("-r"), S("127"), S("-png"), S("-singlefile"), pdf, out}), 0);
  EXPECT_TRUE(MatchesReference(QImage(out + S(".png")).convertToFormat(QImage::Format_RGB32), "chart_xy_two_series_pdf",
                               0.01, 40));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
