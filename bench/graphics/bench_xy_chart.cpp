// An XY chart of 100,000 points drawn to a PNG page: the chart element in a layout
// with its value axes, grid, a connecting line and a symbol at every point, drawn
// through the chart world and the device context, then encoded as PNG. The points are
// written into the series' point table, as the element pictures hold them (the
// measurement loading of charts is not part of this run). The floor, measured in the
// same run, is a bare QPainter drawing the same points as the same small circles and
// one polyline onto an image of the same size, also encoded as PNG. Figures are
// medians of five repetitions; the ratio is printed.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../bench_gui.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "graphics/primitives/default_libraries.h"
#include "graphics/primitives/device_context.h"
#include "graphics/primitives/graphic_symbol.h"
#include "graphics/primitives/palettes.h"
#include "graphics/primitives/sign_libraries.h"
#include "graphics/primitives/symbol_libraries.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/tables/record.h"

namespace {

constexpr int kPoints = 100000;
// A page of 2970 x 2100 world units (landscape A4) at 96 dpi.
constexpr int kPageX = 2970, kPageY = 2100, kPixelsX = 1123, kPixelsY = 794;

std::unique_ptr<TVClass_Graphic> gLayout;
TVClass_DrawVDChart* gChart = nullptr;
std::unique_ptr<QTemporaryDir> gDir;
QList<double> gOurs, gFloor;

double Y(int i) { return 0.5 + 0.4 * std::sin(i / 5000.0) + 0.05 * std::sin(i / 37.0); }

void MakeChart() {
  if (gChart) return;
  gLayout = TVClass_Graphic::CreateRoot();
  gChart = gLayout->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  gChart->Basic()->SetXWide(kPageX);
  gChart->Basic()->SetYWide(kPageY);
  gChart->VDChart()->SetChartType(gdtXY);
  for (TVClass_VDChartAxis* a : {gChart->VDChart()->XYChart()->XAxis(), gChart->VDChart()->XYChart()->YAxis()}) {
    a->GetAxisParams()->SetUserRange(true);
    a->GetAxisParams()->SetUserVon(0);
    a->GetAxisParams()->SetUserBis(100);
    a->GetAxisParams()->SetStep(10);
    a->GetAxisParams()->SetAnzahlTeil(1);
  }
  TVClass_VDChartSerie* s = gChart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
  s->Symbol()->SetXWide(8);
  s->Symbol()->SetYWide(8);
  s->VDChartLineConnection()->SetDrawConnection(true);
  for (int i = 0; i < kPoints; ++i) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, double(i) / (kPoints - 1), 6);
    r->SetValueReal(1, Y(i), 6);
  }
  gChart->CalcDraw();
}

TWO_System PageWorld() { return TWO_System(0, 0, kPageX, kPageY, 0, 0, kPixelsX, kPixelsY, false, UnFit); }

QByteArray Png(const QImage& AImage) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AImage.save(&buffer, "PNG");
  return bytes;
}

void BM_XYChartElement(benchmark::State& state) {
  MakeChart();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kPixelsX, kPixelsY);
    TVL_DrawOptions options;
    InitDrawOptions(0, options);
    options.OutDest = VLDT_Printer;
    gChart->IntDrawToDevice(&dc, nullptr, PageWorld(), options);
    benchmark::DoNotOptimize(Png(dc.TakeImage()));
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_XYChartBareQPainter(benchmark::State& state) {
  MakeChart();
  const std::unique_ptr<TWO_System> chartWorld = gChart->CreateChartWorld();
  const TWO_System page = PageWorld();
  std::vector<QPoint> device(kPoints);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kPixelsX, kPixelsY, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 0));
      for (int i = 0; i < kPoints; ++i)
        device[size_t(i)] = page.ConWPoint(chartWorld->ConWX(double(i) / (kPoints - 1)), chartWorld->ConWY(Y(i)));
      p.drawPolyline(device.data(), kPoints);
      p.setBrush(Qt::black);
      for (const QPoint& d : device) p.drawEllipse(d, 1, 1);
    }
    benchmark::DoNotOptimize(Png(image));
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_XYChartBareQPainter)->Repetitions(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYChartElement)->Repetitions(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv,
      [] {
        InitVardokClassRegistry();
        RegisterAllVardokClassTables();
        LoadMessageTables();
        CreateGlobalPalettes();
        gDir = std::make_unique<QTemporaryDir>();
        const QString folder = gDir->path() + u'/';
        CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
        CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
        CreateSymbolRegistry(folder);
        CreateSignRegistry(folder, QString());
      },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (ours > 0 && floor > 0)
          std::printf("an XY chart of %d points (axes, grid, line and a symbol per point) to PNG at %d x %d pixels: "
                      "chart element %.1f ms, bare QPainter %.1f ms, ratio %.2f\n",
                      kPoints, kPixelsX, kPixelsY, ours, floor, ours / floor);
        gChart = nullptr;
        gLayout.reset();
        FreeSignRegistry();
        FreeSymbolRegistry();
        FreeGlobalPalettes();
      });
}
