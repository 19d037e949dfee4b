// Tag expansion of page templates: a template of n distinct tags (4,096 to 32,768) through
// the page producer, beside the floor of the same run: the bare regular-expression scan of
// the same text, copying it without replacing. The producer's time must grow linearly
// with n (the fitted complexity is printed) and stay a small multiple of the floor.

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QString>

#include "service/page_producers.h"

namespace {
QString Template(qint64 ATags) {
  QString text;
  text.reserve(ATags * 24);
  for (qint64 i = 0; i < ATags; ++i) text += QStringLiteral("<p><#Field%1 ID=%1></p>\n").arg(i);
  return text;
}

void BM_Floor_RegularExpressionScan(benchmark::State& state) {
  const QString text = Template(state.range(0));
  static const QRegularExpression tagExpr(QStringLiteral("<#.*?>"));
  for (auto _ : state) {
    QString copy;
    copy.reserve(text.size());
    qsizetype last = 0;
    for (auto it = tagExpr.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      copy += QStringView(text).mid(last, m.capturedStart(0) - last);
      last = m.capturedEnd(0);
    }
    copy += QStringView(text).mid(last);
    benchmark::DoNotOptimize(copy);
  }
  state.SetComplexityN(state.range(0));
  state.SetLabel("floor of BM_PageProducer: the bare regular-expression scan of the same text, copied without "
                 "replacing");
}

void BM_PageProducer(benchmark::State& state) {
  const QString text = Template(state.range(0));
  TVardokSimplePageProducer producer;
  producer.OnTagEvent = [](const QString& name, const QStringList&, QString& replace) { replace = name; };
  for (auto _ : state) benchmark::DoNotOptimize(producer.ParseContent(text));
  state.SetComplexityN(state.range(0));
}
}  // namespace

BENCHMARK(BM_Floor_RegularExpressionScan)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PageProducer)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
