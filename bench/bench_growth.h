#pragma once
// Growth with the size of the data: each size runs in a child process of its own
// (bench_child.h), its case repeated five times; the child hands back the median time
// and its peak resident memory beyond what it held at its start (the set-up of the size,
// made by the parent, is in that start; the first size's case runs once in the parent
// before, so that what every run fills once, a glyph cache or a sign, is in it too). The
// report prints per size the cost per item, the working memory beside the data's size,
// and the ratio of the largest size's cost per item to the smallest's. A size that made no
// output, and working memory over twice the data at the largest size, fail the benchmark.

#include <malloc.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

#include "bench_check.h"
#include "bench_child.h"
#include "bench_median.h"

struct TGrowthSize {
  qint64 Items = 0;
  // The data's size as the case measures it (stated in the case's heading), and, where
  // the data is a stored object, its stored values' bytes beside.
  double DataMB = 0;
  double StoredMB = -1;
  // What the case's output holds whatever the data (a picture of a fixed size, or one
  // that grows with it); part of the peak, but no working memory.
  double OutputMB = 0;
  double Ms = -1;
  double PeakBeyondStartMB = -1;
  double WorkingMB() const { return PeakBeyondStartMB - OutputMB; }
};

// The resident pages of mapped files and shared memory, MB.
inline double BenchFilePagesMB() { return BenchStatusMB("RssFile:") + BenchStatusMB("RssShmem:"); }

// The resident memory AWork takes, measured in a child from its start (-1 when the child
// failed): what a loaded object holds, for one.
inline double BenchResidentGrowthMB(const std::function<void()>& AWork) {
  const std::vector<double> f = BenchInChild([&]() -> std::vector<double> {
    // The parent's freed memory goes back first, so that what the work takes shows.
    malloc_trim(0);
    const double start = BenchStatusMB("VmRSS:"), files = BenchFilePagesMB();
    AWork();
    return {BenchStatusMB("VmRSS:") - start - (BenchFilePagesMB() - files)};
  });
  return f.size() == 1 ? f[0] : -1;
}

// Runs ARun five times in a child and fills the size's time and memory (once in this
// process before with AWarm); false when the child failed or a run made no output (ARun
// answers whether it made its output).
inline bool BenchGrowthRun(TGrowthSize& ASize, const std::function<bool()>& ARun, bool AWarm) {
  if (AWarm && !ARun()) return false;
  const std::vector<double> f = BenchInChild([&]() -> std::vector<double> {
    malloc_trim(0);
    BenchResetPeak();
    const double start = BenchStatusMB("VmRSS:"), files = BenchFilePagesMB();
    QList<double> times;
    bool made = true;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      made = ARun() && made;
      times.append(t.nsecsElapsed() / 1e6);
    }
    if (!made) return {};
    return {Median(times), BenchStatusMB("VmHWM:") - start - (BenchFilePagesMB() - files)};
  });
  if (f.size() != 2) return false;
  ASize.Ms = f[0];
  ASize.PeakBeyondStartMB = f[1];
  return true;
}

// ACase of each size in turn, the first one warmed in this process first.
inline QList<TGrowthSize> BenchGrowthSizes(std::initializer_list<qint32> AItems,
                                           const std::function<TGrowthSize(qint32, bool)>& ACase) {
  QList<TGrowthSize> sizes;
  for (const qint32 items : AItems) sizes.append(ACase(items, sizes.isEmpty()));
  return sizes;
}

// One line per size and the ratios: cost per item largest / smallest (linear within
// 1.5x or not) and working memory against the data at the largest size (within 2x or not).
inline void BenchGrowthReport(const char* AWhat, const char* AItem, const QList<TGrowthSize>& ASizes) {
  std::printf("growth of %s:\n", AWhat);
  for (const TGrowthSize& s : ASizes) {
    if (s.Ms < 0) {
      std::printf("  %lld %s: failed (no output)\n", static_cast<long long>(s.Items), AItem);
      BenchFail(QStringLiteral("growth of %1: %2 %3 made no output")
                    .arg(QString::fromUtf8(AWhat))
                    .arg(s.Items)
                    .arg(QString::fromUtf8(AItem)));
      continue;
    }
    const QByteArray stored =
        s.StoredMB < 0 ? QByteArray() : QStringLiteral(" (stored values %1 MB)").arg(s.StoredMB, 0, 'f', 3).toUtf8();
    std::printf("  %lld %s: %.2f ms, %.2f us per item; data %.3f MB%s, peak beyond the start %.2f MB (output %.2f MB), "
                "working %.2f MB = %.2fx the data\n",
                static_cast<long long>(s.Items), AItem, s.Ms, 1000 * s.Ms / double(s.Items), s.DataMB,
                stored.constData(), s.PeakBeyondStartMB, s.OutputMB, s.WorkingMB(), s.WorkingMB() / s.DataMB);
  }
  if (ASizes.size() < 2 || ASizes.first().Ms < 0 || ASizes.last().Ms < 0) return;
  const TGrowthSize &small = ASizes.first(), &large = ASizes.last();
  const double perItem = (large.Ms / double(large.Items)) / (small.Ms / double(small.Items));
  BenchExpect(large.WorkingMB() <= 2 * large.DataMB,
              QStringLiteral("growth of %1: the working memory at %2 %3 is %4x the data, over 2x")
                  .arg(QString::fromUtf8(AWhat))
                  .arg(large.Items)
                  .arg(QString::fromUtf8(AItem))
                  .arg(large.WorkingMB() / large.DataMB, 0, 'f', 2));
  BenchReport("  per item, %lld / %lld %s: ratio %.2f (%s); working memory at %lld: %.2fx the data (%s), the data "
              "and the working memory together %.2fx the data\n",
              static_cast<long long>(large.Items), static_cast<long long>(small.Items), AItem, perItem,
              perItem <= 1.5 ? "linear within 1.5x" : "NOT linear within 1.5x", static_cast<long long>(large.Items),
              large.WorkingMB() / large.DataMB, large.WorkingMB() <= 2 * large.DataMB ? "within 2x" : "NOT within 2x",
              (large.DataMB + large.WorkingMB()) / large.DataMB);
  // What each further item adds, the fixed part of the smallest size taken away.
  const double further = double(large.Items - small.Items);
  std::printf("  each further item from %lld to %lld %s: %.2f us, working %.3f KB, data %.3f KB\n",
              static_cast<long long>(small.Items), static_cast<long long>(large.Items), AItem,
              1000 * (large.Ms - small.Ms) / further, 1024 * (large.WorkingMB() - small.WorkingMB()) / further,
              1024 * (large.DataMB - small.DataMB) / further);
}
