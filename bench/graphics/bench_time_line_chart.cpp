// A time-line chart of three logger series of 100,000 points each (a reading every
// 15 minutes for almost three years): the point tables filled with times and values,
// the span and statistics taken, times normalised onto the time axis and values onto
// the left value axis, then the chart element (value axes, time axis, grid, three
// curves) drawn to an image and encoded as PNG. The floor, measured in the same run, is
// a bare QPainter drawing the same points as three polylines onto an image of the same
// size, also encoded as PNG; the drawing alone is measured too. Figures are medians of
// five repetitions; the ratios are printed, and the curves of both images compared in
// memory (VARDOK_BENCH_IMAGES names a folder to write both images into, to look at).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../bench_gui.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "drawing/vector_state.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/record.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kSeries = 3;
constexpr double kStep = 1.0 / 96;  // 15 minutes
// A page of 2970 x 2100 world units (landscape A4) at 96 dpi.
constexpr int kPageX = 2970, kPageY = 2100, kPixelsX = 1123, kPixelsY = 794;
constexpr int kColours[kSeries] = {0x0000C0, 0x00A000, 0xC00000};

std::unique_ptr<TVClass_Graphic> gLayout;
TVClass_DrawVDChart* gChart = nullptr;
QList<double> gOurs, gDrawOnly, gFloor;
QImage gOurImage, gFloorImage;

double Start() { return QDate(1899, 12, 30).daysTo(QDate(2021, 1, 1)); }
double Level(int ASerie, int i) { return 5 + ASerie + 2 * std::sin(i / 3000.0 + ASerie) + 0.2 * std::sin(i / 17.0); }

TVClass_ValueAxisParams* LeftAxis() { return gChart->VDChart()->TimelineChart()->LeftYAxis()->AxisParams(); }

void MakeChart() {
  if (gChart) return;
  gLayout = TVClass_Graphic::CreateRoot();
  gChart = gLayout->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  gChart->Basic()->SetXWide(kPageX);
  gChart->Basic()->SetYWide(kPageY);
  gChart->VDChart()->SetChartType(gdtTimeLine);
  gChart->FChartXOffset = gChart->FChartYOffset = 150;
  TVClass_VDTimeLineChart* tl = gChart->VDChart()->TimelineChart();
  tl->LeftYAxis()->SetDrawAxis(true);
  tl->LeftYAxis()->SetDrawTicks(true);
  TVClass_ValueAxisParams* p = LeftAxis();
  p->SetUserRange(true);
  p->SetUserVon(0);
  p->SetUserBis(10);
  p->SetStep(1);
  p->SetAnzahlTeil(1);
  p->SetUseAnzahlHaupt(false);
  p->CheckGesamtMinMax();
  tl->TimeAxis()->AxisText()->SetDoDraw(true);
  TVClass_VDTimeLineSeries* series = gChart->TimeLineSeries();
  for (int s = 0; s < kSeries; ++s) {
    TVClass_VDTimeLineSerie* serie = series->AddSerie(gdtlsData, QString());
    serie->Graphic()->SetDrawCurve(true);
    serie->Graphic()->CurveSignOutLine()->SetBrushSign(0, 0);
    serie->Graphic()->CurveSignOutLine()->GetOutLine()->SetStyle(1);
    serie->Graphic()->CurveSignOutLine()->GetOutLine()->SetColor(kColours[s]);
  }
}

// The point tables as the measurement data fill them, then normalised onto the axes.
void FillAndNormalise() {
  TVClass_VDTimeLineSeries* series = gChart->TimeLineSeries();
  TVClass_ValueAxisParams* axis = LeftAxis();
  // The logger's first day, taken once: the floor does no date arithmetic per point either.
  const double start = Start();
  for (int s = 0; s < kSeries; ++s) {
    TVClass_VDTimeLineSerie* serie = series->Serie(s);
    serie->ClearPictures();
    for (int i = 0; i < kPoints; ++i) {
      TVClass_Record* r = serie->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, start + i * kStep, tlp_Decimals);
      r->SetValueReal(tlp_Value, Level(s, i), tlp_Decimals);
    }
  }
  series->CalculateSummaryStatistic();
  TVClass_VDTimeAxisRange* range = gChart->VDChart()->TimelineChart()->TimeAxis()->AxisRange();
  for (int s = 0; s < kSeries; ++s) {
    TVClass_VDTimeLineSerie* serie = series->Serie(s);
    serie->NormiereTimeRange(range, series->MinTimeStamp, series->MaxTimeStamp);
    // As the chart normalises a series' values onto its axis.
    axis->NormiereWerte(serie->Pictures.get(), tlp_Value, 0);
  }
}

TWO_System PageWorld() { return TWO_System(0, 0, kPageX, kPageY, 0, 0, kPixelsX, kPixelsY, false, UnFit); }

QByteArray Png(const QImage& AImage) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AImage.save(&buffer, "PNG");
  return bytes;
}

void DrawToPng() {
  TVImageDeviceContext dc(kPixelsX, kPixelsY);
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  gChart->IntDrawToDevice(&dc, nullptr, PageWorld(), options);
  gOurImage = dc.TakeImage();
  benchmark::DoNotOptimize(Png(gOurImage));
}

QRgb SeriesRgb(int ASerie) {
  return qRgb(kColours[ASerie] & 0xFF, (kColours[ASerie] >> 8) & 0xFF, kColours[ASerie] >> 16);
}
bool IsSeriesPixel(QRgb APixel) {
  for (int s = 0; s < kSeries; ++s)
    if ((APixel & 0xFFFFFF) == (SeriesRgb(s) & 0xFFFFFF)) return true;
  return false;
}

// The curves of both images: every pixel that either paints in a series colour, how
// many differ, how many of those lie where two curves cross (the rasterisers may step
// a line a pixel apart, and which curve then shows is chance), and how many curve
// pixels have no pixel of their colour within one pixel in the other image. Axes, grid
// and labels of the chart lie under the curves or away from them and are not compared.
struct TCurveComparison {
  qint64 Curve = 0, Differing = 0, Crossing = 0, Apart = 0;
};
TCurveComparison CompareCurves(const QImage& AOurs, const QImage& AFloor) {
  TCurveComparison c;
  if (AOurs.size() != AFloor.size() || AOurs.isNull()) return {0, 0, 0, 1};
  const QImage a = AOurs.convertToFormat(QImage::Format_RGB32), b = AFloor.convertToFormat(QImage::Format_RGB32);
  const auto pixel = [](const QImage& AImage, int X, int Y) {
    return reinterpret_cast<const QRgb*>(AImage.constScanLine(Y))[X] & 0xFFFFFF;
  };
  const auto near = [&](const QImage& AImage, int X, int Y, QRgb AColour) {
    for (int y = std::max(0, Y - 1); y <= std::min(AImage.height() - 1, Y + 1); ++y)
      for (int x = std::max(0, X - 1); x <= std::min(AImage.width() - 1, X + 1); ++x)
        if (pixel(AImage, x, y) == AColour) return true;
    return false;
  };
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = pixel(a, x, y), pb = pixel(b, x, y);
      if (!IsSeriesPixel(pa) && !IsSeriesPixel(pb)) continue;
      ++c.Curve;
      if (pa == pb) continue;
      ++c.Differing;
      if (IsSeriesPixel(pa) && IsSeriesPixel(pb))
        ++c.Crossing;
      else if ((IsSeriesPixel(pa) && !near(b, x, y, pa)) || (IsSeriesPixel(pb) && !near(a, x, y, pb)))
        ++c.Apart;
    }
  return c;
}

void BM_TimeLineChartElement(benchmark::State& state) {
  MakeChart();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    FillAndNormalise();
    DrawToPng();
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

// The drawing alone, of point tables filled and normalised once before.
void BM_TimeLineChartDrawingOnly(benchmark::State& state) {
  MakeChart();
  FillAndNormalise();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    DrawToPng();
    gDrawOnly.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_TimeLineBareQPainter(benchmark::State& state) {
  MakeChart();
  const std::unique_ptr<TWO_System> chartWorld = gChart->CreateChartWorld();
  const TWO_System page = PageWorld();
  const double span = (kPoints - 1) * kStep;
  std::vector<QPoint> device(kPoints);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kPixelsX, kPixelsY, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      for (int s = 0; s < kSeries; ++s) {
        p.setPen(QPen(QColor(SeriesRgb(s)), 0));
        // As the chart does: the fill and the polyline before leave the vector
        // registers' upper halves in use, which would slow this loop's arithmetic.
        ClearUpperVectorHalves();
        for (int i = 0; i < kPoints; ++i)
          device[size_t(i)] = page.ConWPoint(chartWorld->ConWX(i * kStep / span), chartWorld->ConWY(Level(s, i) / 10));
        p.drawPolyline(device.data(), kPoints);
      }
    }
    benchmark::DoNotOptimize(Png(image));
    gFloorImage = image;
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_TimeLineBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLineChartElement)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLineChartDrawingOnly)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv,
      [] {
        InitVardokClassRegistry();
        RegisterAllVardokClassTables();
        LoadMessageTables();
        CreateGlobalPalettes();
      },
      [] {
        const double ours = Median(gOurs), drawing = Median(gDrawOnly), floor = Median(gFloor);
        if (ours > 0 && floor > 0)
          BenchReport("a time-line chart of %d series of %d logger points (filled, normalised, axes, grid, curves) to "
                      "PNG at %d x %d pixels: chart element %.1f ms, bare QPainter polylines %.1f ms, ratio %.2f "
                      "(floor: a bare QPainter drawing the same points as three polylines onto an image of the same "
                      "size, encoded as PNG)\n",
                      kSeries, kPoints, kPixelsX, kPixelsY, ours, floor, ours / floor);
        if (drawing > 0 && floor > 0)
          BenchReport("the drawing alone: %.1f ms, ratio %.2f to the same floor\n", drawing, drawing / floor);
        // The images are compared in memory; they are written only when asked for, to look at.
        const QString keep = qEnvironmentVariable("VARDOK_BENCH_IMAGES");
        if (!keep.isEmpty()) {
          gOurImage.save(keep + QStringLiteral("/time-line-chart.png"));
          gFloorImage.save(keep + QStringLiteral("/time-line-floor.png"));
        }
        // The tolerance: curve pixels may lie one pixel apart, none farther; where two
        // curves cross, at most two pixels in a thousand may show the other curve.
        const TCurveComparison c = CompareCurves(gOurImage, gFloorImage);
        const bool same = c.Curve > 0 && c.Apart == 0 && c.Crossing * 500 <= c.Curve;
        std::printf("curve pixels: %lld, differing %lld (at crossings %lld), farther than one pixel %lld: %s\n",
                    static_cast<long long>(c.Curve), static_cast<long long>(c.Differing),
                    static_cast<long long>(c.Crossing), static_cast<long long>(c.Apart),
                    same ? "same curves" : "DIFFERENT CURVES");
        gChart = nullptr;
        gLayout.reset();
        FreeGlobalPalettes();
      });
}
