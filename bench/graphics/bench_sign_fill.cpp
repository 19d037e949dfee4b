// An A0 area (8410 x 11890 world units of 0.1 mm: 84 x 119, about 10,000 cells of
// 1 cm) filled with a three-sign fill of the default library (gravel, sand and silt)
// through the sign library's fill, onto an image and into a PDF page, beside the
// floor measured in the same run: a bare QPainter drawing the same figures (taken
// from a recording of the fill) without any region test. Then the bitmap fill (one
// cell rendered once and tiled through a clip region) beside a texture-brush fill
// of the same rectangle with a bare QPainter. Figures are medians of five
// repetitions; the ratios are printed.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

#include "bench_gui.h"
#include "core/codes.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/palettes.h"
#include "drawing/sign_fill.h"
#include "drawing/sign_libraries.h"
#include "drawing/vector_state.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"

namespace {

// World units are tenths of a millimetre, so the area is 841 by 1189 mm. Dividing by 5 below gives
// 1682 x 2378 pixels with no remainder, which keeps the scale equal on both axes.
constexpr int kAreaX = 8410, kAreaY = 11890;
// Half a millimetre a pixel on the image; the PDF page at 72 dpi.
constexpr int kImageX = kAreaX / 5, kImageY = kAreaY / 5;
constexpr int kPdfDpi = 72;
// The same area in millimetres, a tenth of the world units. Both PDF benchmarks take their page
// from it, so area and page must change together.
const QSizeF kA0(841, 1189);

// Created in the set-up and used by the benchmarks. It is released by hand in the report step
// rather than at program exit.
std::unique_ptr<TSGN_SgnReg> gReg;
// Milliseconds, one entry for each timed run; the report step takes their medians.
QList<double> gImageOurs, gImageFloor, gPdfOurs, gPdfFloor, gBmpOurs, gBmpFloor;
qint64 gPdfOursBytes = 0, gPdfFloorBytes = 0;
int gFigures = 0;
// The pages of the latest run of each image benchmark, kept for the pixel comparison. They stay
// null if their benchmark did not run.
QImage gImageOursLast, gImageFloorLast;

// Every fill, recording and bitmap cell here uses this one sign, so both sides of each ratio draw
// the same pattern. MainSignC gives the number of MainSign entries set above it.
TDrawSign ThreeSigns() {
  TDrawSign s;
  s.MainSign[0] = {1, 3};
  s.MainSign[1] = {2, 4};
  s.MainSign[2] = {3, 4};
  s.MainSignC = 3;
  s.BackColor = 0x80C0FF;
  s.SignColor = 0x000000;
  return s;
}
const QRegion& Area() {
  static const QRegion r(0, 0, kAreaX, kAreaY);
  return r;
}
// Stretches the whole area over the whole device: on the image, world x 8410 lands on pixel 1682.
// Recorded coordinates therefore depend on the device size.
TWO_System WorldFor(QSize ADevice) {
  return TWO_System(0, 0, kAreaX, kAreaY, 0, 0, ADevice.width(), ADevice.height(), false, UnFit);
}

// The figures a fill draws, read from the recording of its device calls.
struct TFigure {
  enum { Pen, Brush, Move, Line, Ellipse, Rect, Polygon, Polyline } Kind;
  // The call's numbers in recorded order. Replay reads a pen's style at 0 and colour at 2, a
  // brush's style at 0 and colour at 1, the edges of a rectangle or ellipse as left, top, right,
  // bottom, and polygons as x, y pairs.
  std::vector<int> V;
};
// Runs the real fill once against a recording context and parses its call texts. The result holds
// device coordinates, so it may only be replayed on a device of the size given here.
std::vector<TFigure> Record(QSize ADevice) {
  TVRecordingDeviceContext dc(ADevice);
  dc.SetRecord(&dc.Calls);
  gReg->FillWithHatch(&dc, WorldFor(ADevice), Area(), QStringLiteral("VARDDEF"), ThreeSigns(), false, true, 1, 1, 100,
                      nullptr);
  std::vector<TFigure> out;
  for (const QString& call : dc.Calls) {
    // The name ends at the first space and the rest is split at spaces and commas: "LineTo 12,34"
    // becomes a Line with {12, 34}. A part that is not a number becomes 0, so the later values
    // keep their index.
    const QString name = call.section(u' ', 0, 0);
    std::vector<int> v;
    for (const QString& part : call.section(u' ', 1).split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts))
      v.push_back(part.toInt());
    // Calls with any other name are dropped and cost the floor nothing.
    if (name == QLatin1String("SelectPen")) out.push_back({TFigure::Pen, v});
    else if (name == QLatin1String("SelectBrush")) out.push_back({TFigure::Brush, v});
    else if (name == QLatin1String("MoveTo")) out.push_back({TFigure::Move, v});
    else if (name == QLatin1String("LineTo")) out.push_back({TFigure::Line, v});
    else if (name == QLatin1String("Ellipse")) out.push_back({TFigure::Ellipse, v});
    else if (name == QLatin1String("Rectangle")) out.push_back({TFigure::Rect, v});
    else if (name == QLatin1String("Polygon")) out.push_back({TFigure::Polygon, v});
    else if (name == QLatin1String("Polyline")) out.push_back({TFigure::Polyline, v});
  }
  return out;
}

// Pen, brush and current position carry over from one entry to the next, so the figures must be
// drawn in recorded order.
void Replay(QPainter& p, const std::vector<TFigure>& AFigures) {
  QPoint at;
  std::vector<QPoint> pts;
  for (const TFigure& f : AFigures) {
    const std::vector<int>& v = f.V;
    switch (f.Kind) {
      case TFigure::Pen:
        // Width 0 is Qt's cosmetic pen, one pixel wide at any scale; the recorded value at index 1
        // is not used.
        p.setPen(v[0] == PS_NULL ? QPen(Qt::NoPen) : QPen(ColorFromRef(quint32(v[2])), 0, Qt::SolidLine, Qt::FlatCap));
        break;
      case TFigure::Brush:
        p.setBrush(v[0] == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(ColorFromRef(quint32(v[1]))));
        break;
      case TFigure::Move: at = QPoint(v[0], v[1]); break;
      case TFigure::Line:
        p.drawLine(at, QPoint(v[0], v[1]));
        // The end becomes the next start, so a run of LineTo calls forms a connected path.
        at = QPoint(v[0], v[1]);
        break;
      // The device context's geometry: exclusive edges, ellipses through the real-valued path.
      case TFigure::Ellipse: p.drawEllipse(QRectF(QRect(QPoint(v[0], v[1]), QPoint(v[2] - 2, v[3] - 2)))); break;
      // QRect built from two points includes both corners, and the outline falls one pixel beyond
      // its right and bottom. Recorded edges 10 to 20 give a QRect from 10 to 18, whose outline
      // covers 10 to 19 and leaves out 20.
      case TFigure::Rect: p.drawRect(QRect(QPoint(v[0], v[1]), QPoint(v[2] - 2, v[3] - 2))); break;
      case TFigure::Polygon:
      case TFigure::Polyline:
        pts.clear();
        // The bound i + 1 keeps a leftover odd value from being read as half a point.
        for (size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back(QPoint(v[i], v[i + 1]));
        if (f.Kind == TFigure::Polygon) p.drawPolygon(pts.data(), int(pts.size()));
        else p.drawPolyline(pts.data(), int(pts.size()));
        break;
    }
  }
}

// The time includes the destruction of whatever AWork creates locally, since that happens before
// the clock is read.
template <class F>
void Timed(QList<double>& AInto, F&& AWork) {
  QElapsedTimer t;
  t.start();
  AWork();
  AInto.append(t.nsecsElapsed() / 1e6);
}

void BM_FillOntoImage(benchmark::State& state) {
  for (auto _ : state)
    Timed(gImageOurs, [] {
      TVImageDeviceContext dc(kImageX, kImageY);
      gReg->FillWithHatch(&dc, WorldFor(QSize(kImageX, kImageY)), Area(), QStringLiteral("VARDDEF"), ThreeSigns(), false,
                          true, 1, 1, 100, nullptr);
      gImageOursLast = dc.TakeImage();
    });
}

void BM_SameFiguresBareQPainterImage(benchmark::State& state) {
  // Recorded outside the timed part, so the floor pays for painting alone.
  const std::vector<TFigure> figures = Record(QSize(kImageX, kImageY));
  // Counts pen, brush and move entries too, not just visible shapes.
  gFigures = int(figures.size());
  for (auto _ : state)
    Timed(gImageFloor, [&] {
      QImage image(kImageX, kImageY, QImage::Format_RGB32);
      // A new QImage has uninitialised pixels, so the white ground must be painted first.
      image.fill(Qt::white);
      // As our image context does after its fill: no stalled arithmetic after it.
      ClearUpperVectorHalves();
      QPainter p(&image);
      Replay(p, figures);
      // Ending the painter first lets the assignment below share the pixels; copying an image
      // still being painted would duplicate them inside the timing.
      p.end();
      gImageFloorLast = image;
    });
}

void BM_FillIntoPdf(benchmark::State& state) {
  for (auto _ : state)
    Timed(gPdfOurs, [] {
      QBuffer out;
      out.open(QIODevice::WriteOnly);
      TVPdfDeviceContext dc(&out, kA0, kPdfDpi);
      gReg->FillWithHatch(&dc, WorldFor(dc.DeviceSize()), Area(), QStringLiteral("VARDDEF"), ThreeSigns(), false, true, 1,
                          1, 100, nullptr);
      // The size is read after this call so that it counts the finished document.
      dc.Finish();
      gPdfOursBytes = out.size();
    });
}

void BM_SameFiguresBareQPainterPdf(benchmark::State& state) {
  // The PDF context itself is asked for its pixel size, so the recording matches the page that
  // BM_FillIntoPdf fills.
  QSize device;
  {
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    TVPdfDeviceContext dc(&probe, kA0, kPdfDpi);
    device = dc.DeviceSize();
    dc.Finish();
  }
  const std::vector<TFigure> figures = Record(device);
  for (auto _ : state)
    Timed(gPdfFloor, [&] {
      QBuffer out;
      out.open(QIODevice::WriteOnly);
      QPdfWriter writer(&out);
      writer.setResolution(kPdfDpi);
      writer.setPageSize(QPageSize(kA0, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
      // Without margins the painter's origin is the paper's corner, where the recorded coordinates
      // start.
      writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
      QPainter p(&writer);
      Replay(p, figures);
      // Ending the painter completes the PDF in the buffer; its size would be too small before
      // that.
      p.end();
      gPdfFloorBytes = out.size();
    });
}

void BM_BitmapFill(benchmark::State& state) {
  for (auto _ : state)
    Timed(gBmpOurs, [] {
      TVImageDeviceContext dc(kImageX, kImageY);
      const TWO_System world = WorldFor(QSize(kImageX, kImageY));
      qint32 w = 0, h = 0;
      const QImage cell = gReg->CreateSignBitmap(&dc, world, QStringLiteral("VARDDEF"), ThreeSigns(), false, true, 100, w, h);
      const QRect box(0, 0, kImageX, kImageY);
      // The clip equals the box, so it cuts nothing off, yet the tiling still goes through a clip
      // region.
      const QRegion clip(box);
      TileSignPattern(dc, box, cell, false, true, &clip, {});
      benchmark::DoNotOptimize(dc.TakeImage());
    });
}

void BM_TextureBrushBareQPainter(benchmark::State& state) {
  TVImageDeviceContext probe(1, 1);
  qint32 w = 0, h = 0;
  // The cell is made before the clock starts, whereas BM_BitmapFill renders its cell inside the
  // timing. The ratio therefore includes that rendering on our side only.
  const QImage cell = gReg->CreateSignBitmap(&probe, WorldFor(QSize(kImageX, kImageY)), QStringLiteral("VARDDEF"),
                                             ThreeSigns(), false, true, 100, w, h);
  for (auto _ : state)
    Timed(gBmpFloor, [&] {
      QImage image(kImageX, kImageY, QImage::Format_RGB32);
      image.fill(Qt::white);
      // As our image context does after its fill: no stalled arithmetic after it.
      ClearUpperVectorHalves();
      QPainter p(&image);
      p.fillRect(QRect(0, 0, kImageX, kImageY), QBrush(cell));
      p.end();
      benchmark::DoNotOptimize(image);
    });
}

// With one iteration, each repetition adds one sample to its list.
BENCHMARK(BM_SameFiguresBareQPainterImage)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOntoImage)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameFiguresBareQPainterPdf)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillIntoPdf)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureBrushBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapFill)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto setUp = [] {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    CreateGlobalPalettes();
    gReg = std::make_unique<TSGN_SgnReg>(QString());
    // The library name must be the one the fills pass.
    gReg->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
  };
  return RunGuiBenchmarks(argc, argv, setUp, [] {
    const auto line = [](const char* AWhat, const char* AFloor, const QList<double>& AOurs, const QList<double>& AFloors) {
      const double ours = Median(AOurs), floor = Median(AFloors);
      // Keeps a zero median from being divided by. Medians of 30 and 20 ms print a ratio of 1.50;
      // above 1 the fill is slower than its floor.
      if (ours > 0 && floor > 0)
        BenchReport("%s: ours %.1f ms, floor %.1f ms, ratio %.2f (floor: %s)\n", AWhat, ours, floor, ours / floor, AFloor);
    };
    // Rounds partial cells up: (8410 + 99) / 100 is 85 and (11890 + 99) / 100 is 119. The figure
    // count comes from the image recording, not the PDF one.
    std::printf("A0 area, %d x %d cells, %d recorded figures\n", (kAreaX + 99) / 100, (kAreaY + 99) / 100, gFigures);
    line("three-sign fill onto an image", "a bare QPainter drawing the same figures without region tests", gImageOurs,
         gImageFloor);
    // Equal sizes are required because the loop reads both images at the same x and y.
    if (!gImageOursLast.isNull() && gImageOursLast.size() == gImageFloorLast.size()) {
      const QImage a = gImageOursLast.convertToFormat(QImage::Format_RGB32),
                   b = gImageFloorLast.convertToFormat(QImage::Format_RGB32);
      qint64 differing = 0;
      for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // The mask ignores the unused top byte of RGB32, so 0xFF102030 and 0x00102030 count as
        // equal. Each differing pixel adds 1; the count is printed and fails nothing.
        for (int x = 0; x < a.width(); ++x) differing += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
      }
      std::printf("images: %lld of %lld pixels differ\n", static_cast<long long>(differing),
                  static_cast<long long>(a.width()) * a.height());
    }
    line("three-sign fill into PDF", "a bare QPainter on QPdfWriter drawing the same figures", gPdfOurs, gPdfFloor);
    std::printf("PDF sizes: ours %lld bytes, floor %lld bytes\n", static_cast<long long>(gPdfOursBytes),
                static_cast<long long>(gPdfFloorBytes));
    line("bitmap fill, one cell rendered and tiled", "a texture-brush fill of the same cell with a bare QPainter",
         gBmpOurs, gBmpFloor);
    // Released in the reverse order of the set-up, the sign library before the palettes.
    gReg.reset();
    FreeGlobalPalettes();
  });
}
