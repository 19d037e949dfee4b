// A measured curve of 100,000 records from a point table drawn onto an A4 page image
// (PNG) with DrawCurveFromTable: the records read from the table, clipped to the
// range, gathered into one outline and drawn through the temporary polyline element
// and the device context. The floor, measured in the same run, is a bare QPainter
// drawing the same points, converted inline, as one polyline onto the same kind of
// image. Figures are medians of five repetitions; the ratio is printed, and both
// pages, written as PNG, must show the same picture.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../bench_gui.h"
#include "graphics/elements/data/point_table_curves.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "drawing/vector_state.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

constexpr int kRecords = 100000;
// An A4 page of 2100 x 2970 world units at 96 dpi.
constexpr int kPageX = 2100, kPageY = 2970, kPixelsX = 794, kPixelsY = 1123;
const QRect kRange = RectLTRB(300, 0, 1800, kPageY);

std::vector<QPoint> gPoints;
std::unique_ptr<TVClass_Table> gTable;
std::unique_ptr<TVClass_SignOutLine> gOutline;
QList<double> gOurs, gFloor;
QImage gOurImage, gFloorImage;

void MakeTable() {
  if (gTable) return;
  gTable = TVClass_Table::CreateRoot();
  for (const char* f : {"X", "Y", "X2", "Y2", "STATE"})
    gTable->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Int, 10);
  gPoints.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    // A wiggling curve well inside the range, down the page.
    const QPoint p(1050 + int(600 * std::sin(i / 700.0) + 80 * std::sin(i / 13.0)), int(qint64(i) * kPageY / kRecords));
    gPoints.push_back(p);
    TVClass_Record* r = gTable->AppendRecord();
    r->SetValueInt(0, p.x());
    r->SetValueInt(1, p.y());
  }
  gOutline = TVClass_SignOutLine::CreateRoot();
  gOutline->GetOutLine()->SetStyle(1);
}

TWO_System PageWorld() { return TWO_System(0, 0, kPageX, kPageY, 0, 0, kPixelsX, kPixelsY, false, UnFit); }

void BM_CurveFromPointTable(benchmark::State& state) {
  MakeTable();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kPixelsX, kPixelsY);
    DrawCurveFromTable(&dc, PageWorld(), nullptr, TVL_DrawOptions(), 1, kRange, gTable.get(), gOutline.get(),
                       CDF_NoFill);
    gOurImage = dc.TakeImage();
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_CurveBareQPainter(benchmark::State& state) {
  MakeTable();
  const TWO_System w = PageWorld();
  const double sx = w.WorldXS, sy = w.WorldYS, x1 = w.WorldX1, y1 = w.WorldY1;
  const int vx = w.WorldVX1, vy = w.WorldVY1;
  std::vector<QPoint> device(gPoints.size());
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kPixelsX, kPixelsY, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      for (size_t i = 0; i < gPoints.size(); ++i)
        device[i] = QPoint(vx + int(std::nearbyint((gPoints[i].x() - x1) / sx)),
                           vy + int(std::nearbyint((gPoints[i].y() - y1) / sy)));
      p.drawPolyline(device.data(), int(device.size()));
    }
    gFloorImage = image;
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_CurveBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveFromPointTable)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

QByteArray Png(const QImage& AImage) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AImage.save(&buffer, "PNG");
  return bytes;
}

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
        const double ours = Median(gOurs), floor = Median(gFloor);
        const QImage ourPng = QImage::fromData(Png(gOurImage)), floorPng = QImage::fromData(Png(gFloorImage));
        if (ours > 0 && floor > 0)
          BenchReport("a curve of %d point-table records on an A4 page of %d x %d pixels: DrawCurveFromTable "
                      "%.1f ms, bare QPainter %.1f ms, ratio %.2f (floor: a bare QPainter drawing the same points as one "
                      "polyline onto the same kind of image); PNG pages %s\n",
                      kRecords, kPixelsX, kPixelsY, ours, floor, ours / floor,
                      ourPng == floorPng ? "equal" : "DIFFERENT");
        FreeGlobalPalettes();
      });
}
