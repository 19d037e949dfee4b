// 10,000 word-wrapped texts of 8 to 16 words drawn through TVClass_Font (logical font
// selected and released per text, lines broken by halving over prefix widths, one
// text call per line on the device context) onto a 2000 x 2000 image, beside the
// floor measured in the same run: a bare QPainter drawing the same lines (broken
// beforehand) with the same Qt font at the same places on the same kind of image.
// Figures are medians of five repetitions; the ratio is printed. Both images must
// come out the same.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "bench_gui.h"
#include "drawing/font.h"
#include "drawing/vector_state.h"
#include "framework/persistent/class_registry.h"

namespace {

constexpr int kTexts = 10000;
constexpr int kWidth = 220;
constexpr int kPixels = 2000;

QList<double> gOurs, gFloor;
QImage gOurImage, gFloorImage;

const QStringList& Texts() {
  static const QStringList texts = [] {
    QStringList t;
    const QStringList words{"Sand", "fine", "medium", "silty", "gravelly", "grey", "brown", "moist", "dense",
                            "clay", "with", "organic", "remains", "weathered", "sandstone"};
    for (int i = 0; i < kTexts; ++i) {
      QStringList w;
      for (int k = 0; k < 8 + i % 9; ++k) w << words[(i * 7 + k * 3) % words.size()];
      t << w.join(u' ');
    }
    return t;
  }();
  return texts;
}

QPoint Place(int i) { return QPoint(10 + (i % 8) * 245, 10 + (i / 8) % 10 * 195); }

std::unique_ptr<TVClass_Font> MakeFont() {
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(8);
  return font;
}

void BM_WrappedTextsThroughTheFont(benchmark::State& state) {
  auto font = MakeFont();
  const TWO_System world;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kPixels, kPixels);
    qint64 height = 0;
    for (int i = 0; i < kTexts; ++i) {
      const QPoint at = Place(i);
      font->SelectFont(nullptr, dc, false, false);
      QRect box = RectLTRB(at.x(), at.y(), at.x() + kWidth, INT_MAX);
      height += font->DrawMultiLineText(dc, world, Texts()[i], box, false, -1);
      font->ReleaseFont(dc);
    }
    benchmark::DoNotOptimize(height);
    gOurImage = dc.TakeImage();
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_SameLinesBareQPainter(benchmark::State& state) {
  auto font = MakeFont();
  // The lines the font breaks the texts into, with its Qt font and line height.
  TVDeviceContext measure(nullptr, QSize(1, 1));
  font->SelectFont(nullptr, measure, false, false);
  QList<QStringList> lines;
  for (const QString& text : Texts()) lines << font->WrapLines(measure, text, kWidth);
  const QFont qfont = measure.QtFont(measure.CurrentFont());
  const TDCTextMetric m = measure.GetTextMetrics();
  font->ReleaseFont(measure);
  const int L = m.Height + m.ExternalLeading;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kPixels, kPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.setFont(qfont);
      p.setPen(Qt::black);
      for (int i = 0; i < kTexts; ++i) {
        const QPoint at = Place(i);
        int y = at.y() + m.Ascent;
        for (const QString& line : lines[i]) {
          p.drawText(QPoint(at.x(), y), line);
          y += L;
        }
      }
    }
    gFloorImage = image;
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_SameLinesBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrappedTextsThroughTheFont)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto registerClasses = [] {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  };
  return RunGuiBenchmarks(argc, argv, registerClasses, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    if (ours > 0 && floor > 0)
      BenchReport("%d wrapped texts, %d pixels wide: font and device context %.1f ms, bare QPainter %.1f ms, "
                  "ratio %.2f (floor: the same lines drawn with a bare QPainter onto an image of the same size); "
                  "images %s\n",
                  kTexts, kWidth, ours, floor, ours / floor, gOurImage == gFloorImage ? "equal" : "DIFFERENT");
  });
}
