#pragma once
// For drawing benchmarks: the median of the repetitions' times (bench_median.h), a main
// that runs the benchmarks in an offscreen graphical application, prints the report and
// exits with the run's verdict (bench_check.h), and the bare floor of a drawing: the figures
// ours drew, recorded once, drawn again by a bare QPainter.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <functional>

#include "bench_check.h"
#include "bench_median.h"

// The figures of APicture (our drawing recorded as QPainter calls) drawn by a bare QPainter
// onto a white image of ASize, as our image context paints (32-bit RGB, no antialiasing).
inline QImage BenchDrawPicture(const QPicture& APicture, QSize ASize) {
  QImage image(ASize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, APicture);
  painter.end();
  return image;
}

// The share of the pixels that differ between two images; 1 when their sizes differ.
inline double BenchPixelDifference(const QImage& AOne, const QImage& AOther) {
  if (AOne.size() != AOther.size() || AOne.isNull()) return 1;
  const QImage one = AOne.convertToFormat(QImage::Format_RGB32), other = AOther.convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  for (int y = 0; y < one.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
    for (int x = 0; x < one.width(); ++x) differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
  }
  return double(differing) / (double(one.width()) * one.height());
}

// The share of the pixels that are not white: a drawing that draws nothing has none.
inline double BenchInkedShare(const QImage& AImage) {
  return BenchPixelDifference(AImage, [&] {
    QImage white(AImage.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
  }());
}

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& ABefore,
                            const std::function<void()>& AReport) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (ABefore) ABefore();
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  AReport();
  benchmark::Shutdown();
  return BenchVerdict();
}
