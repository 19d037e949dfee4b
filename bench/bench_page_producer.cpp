// Tag expansion of page templates: a template of n distinct tags (4,096 to 32,768) through
// the page producer, beside the floor of the same run: the bare regular-expression scan of
// the same text, copying it without replacing. The producer's time must grow linearly
// with n (the fitted complexity is printed) and stay a small multiple of the floor.

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QString>
#include <functional>

#include "bench_check.h"
#include "service/page_producers.h"

namespace {
QString Template(qint64 ATags) {
  QString text;
  text.reserve(ATags * 24);
  for (qint64 i = 0; i < ATags; ++i) text += QStringLiteral("<p><#Field%1 ID=%1></p>\n").arg(i);
  return text;
}

// The template with each tag replaced by ATag(its number): what the producer and the floor
// must give.
QString Expanded(qint64 ATags, const std::function<QString(qint64)>& ATag) {
  QString text;
  for (qint64 i = 0; i < ATags; ++i) text += QStringLiteral("<p>") + ATag(i) + QStringLiteral("</p>\n");
  return text;
}

// The floor's scan: the text copied without its tags. Broken on purpose, it copies nothing.
QString CopyWithoutTags(const QString& AText) {
  static const QRegularExpression tagExpr(QStringLiteral("<#.*?>"));
  QString copy;
  if (BenchBreakFloor()) return copy;
  copy.reserve(AText.size());
  qsizetype last = 0;
  for (auto it = tagExpr.globalMatch(AText); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    copy += QStringView(AText).mid(last, m.capturedStart(0) - last);
    last = m.capturedEnd(0);
  }
  copy += QStringView(AText).mid(last);
  return copy;
}

void BM_Floor_RegularExpressionScan(benchmark::State& state) {
  const QString text = Template(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CopyWithoutTags(text));
  state.SetComplexityN(state.range(0));
  state.SetLabel("floor of BM_PageProducer: the bare regular-expression scan of the same text, copied without "
                 "replacing");
}

// The page producer with each tag replaced by its name.
void NamesForTags(TVardokSimplePageProducer& AProducer) {
  AProducer.OnTagEvent = [](const QString& name, const QStringList&, QString& replace) { replace = name; };
}

void BM_PageProducer(benchmark::State& state) {
  const QString text = Template(state.range(0));
  TVardokSimplePageProducer producer;
  NamesForTags(producer);
  for (auto _ : state) benchmark::DoNotOptimize(producer.ParseContent(text));
  state.SetComplexityN(state.range(0));
}

// Both give their output at every size, checked before the cases run: the fitted complexity
// cannot be given for cases that stopped.
void CheckOutputs() {
  for (qint64 tags = 4096; tags <= 32768; tags *= 2) {
    const QString text = Template(tags);
    BenchExpect(CopyWithoutTags(text) == Expanded(tags, [](qint64) { return QString(); }),
                QStringLiteral("the floor's copy of %1 tags is not the text without them").arg(tags));
    TVardokSimplePageProducer producer;
    NamesForTags(producer);
    BenchExpect(producer.ParseContent(text) == Expanded(tags, [](qint64 i) { return QStringLiteral("Field%1").arg(i); }),
                QStringLiteral("the producer did not replace the %1 tags by their names").arg(tags));
  }
}
}  // namespace

BENCHMARK(BM_Floor_RegularExpressionScan)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PageProducer)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMillisecond)->Complexity();
int main(int argc, char** argv) {
  CheckOutputs();
  if (BenchFailed()) return BenchVerdict();
  return BenchMain(argc, argv);
}
