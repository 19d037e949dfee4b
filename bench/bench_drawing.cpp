// 100,000 polylines of eight points in world units (a page of 0.1 mm) drawn onto a
// 2000 x 2000 image: through the world mapping and the device context, beside the
// floor measured in the same run, the same points converted inline and drawn with
// a bare QPainter on the same kind of image. Figures are medians of five
// repetitions; the ratio is printed. Both images must come out the same.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_gui.h"
#include "drawing/device_context.h"
#include "drawing/vector_state.h"
#include "drawing/world_system.h"

namespace {

constexpr int kLines = 100000;
constexpr int kPoints = 8;
constexpr int kPixels = 2000;
// An A4 page of 2100 x 2970 world units fitted into the image.
constexpr double kPageX = 2100, kPageY = 2970;

std::vector<double> gWorld;  // x, y pairs, kPoints per line
QList<double> gOurs, gFloor;
QImage gOurImage, gFloorImage;

void MakeLines() {
  if (!gWorld.empty()) return;
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> x(0, kPageX), y(0, kPageY), step(-60, 60);
  gWorld.reserve(kLines * kPoints * 2);
  for (int l = 0; l < kLines; ++l) {
    double px = x(rng), py = y(rng);
    for (int p = 0; p < kPoints; ++p) {
      gWorld.push_back(px);
      gWorld.push_back(py);
      px += step(rng);
      py += step(rng);
    }
  }
}

TWO_System PageWorld() { return TWO_System(0, kPageY, kPageX, 0, 0, kPixels, kPixels, 0, true, Center); }

void BM_PolylinesWorldAndDeviceContext(benchmark::State& state) {
  MakeLines();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kPixels, kPixels);
    const TWO_System w = PageWorld();
    dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0x000000));
    QPoint pts[kPoints];
    const double* v = gWorld.data();
    for (int l = 0; l < kLines; ++l) {
      for (int p = 0; p < kPoints; ++p, v += 2) pts[p] = w.ConWPoint(v[0], v[1]);
      dc.Polyline(pts, kPoints);
    }
    gOurImage = dc.TakeImage();
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_PolylinesBareQPainter(benchmark::State& state) {
  MakeLines();
  const TWO_System w = PageWorld();
  // The mapping's numbers, applied inline.
  const double sx = w.WorldXS, sy = w.WorldYS, x1 = w.WorldX1, y1 = w.WorldY1;
  const int vx = w.WorldVX1, vy = w.WorldVY1;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kPixels, kPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      QPoint pts[kPoints];
      const double* v = gWorld.data();
      for (int l = 0; l < kLines; ++l) {
        for (int i = 0; i < kPoints; ++i, v += 2)
          pts[i] = QPoint(vx + int(std::nearbyint((v[0] - x1) / sx)), vy + int(std::nearbyint((v[1] - y1) / sy)));
        p.drawPolyline(pts, kPoints);
      }
    }
    gFloorImage = image;
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_PolylinesBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylinesWorldAndDeviceContext)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, nullptr, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    if (ours > 0 && floor > 0)
      BenchReport("%d polylines of %d points on %d x %d pixels: world mapping and device context %.1f ms, "
                  "bare QPainter %.1f ms, ratio %.2f (floor: the same polylines in device pixels drawn with a bare "
                  "QPainter onto an image of the same size); images %s\n",
                  kLines, kPoints, kPixels, kPixels, ours, floor, ours / floor,
                  gOurImage == gFloorImage ? "equal" : "DIFFERENT");
  });
}
