// The table model's hottest paths: looking fields up by name in a structure's
// field list, and (below) filling records.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/text_primitives.h"
#include "model/tables/field_defs.h"

namespace {

// ---- Field lookup by name ------------------------------------------------------------------

constexpr int kFields = 200;

// A list of 200 text fields named F000 to F199, as wide as the larger structures.
std::unique_ptr<TVClass_FieldDefs> MakeFieldList() {
  auto list = TVClass_FieldDefs::CreateRoot();
  for (int i = 0; i < kFields; ++i)
    list->AddField(QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("C"), 30,
                   0);
  return list;
}

// The names looked up, in the letter case callers use: a hit near the front, in
// the middle and at the end, lower case, and a miss.
const QString& LookupName(int64_t which) {
  static const QString names[] = {QStringLiteral("F003"), QStringLiteral("F100"),
                                  QStringLiteral("F199"), QStringLiteral("f150"),
                                  QStringLiteral("NOFIELD")};
  return names[which];
}

void BM_FindFieldIndex(benchmark::State& state) {
  const auto list = MakeFieldList();
  const QString& name = LookupName(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(list->FindFieldIndex(name));
}
BENCHMARK(BM_FindFieldIndex)->DenseRange(0, 4)->ArgName("name");

// The same lookup as a plain scan over the definitions' names, for comparison.
void BM_FindFieldIndexByScan(benchmark::State& state) {
  const auto list = MakeFieldList();
  const QString& name = LookupName(state.range(0));
  for (auto _ : state) {
    qint32 found = -1;
    for (qint32 i = 0; i < list->Count() && found < 0; ++i)
      if (StrSameTextAscii(list->FieldDef(i)->Field_Name(), name)) found = i;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindFieldIndexByScan)->DenseRange(0, 4)->ArgName("name");

// A lookup right after the list changed: the index is built again.
void BM_FindFieldIndexAfterChange(benchmark::State& state) {
  const auto list = MakeFieldList();
  TVClass_FieldDef* def = list->FieldDef(kFields / 2);
  const QString names[] = {QStringLiteral("RENAMED"), QStringLiteral("F100")};
  int k = 0;
  for (auto _ : state) {
    def->SetField_Name(names[k ^= 1]);
    benchmark::DoNotOptimize(list->FindFieldIndex(QStringLiteral("F199")));
  }
}
BENCHMARK(BM_FindFieldIndexAfterChange);

// ---- Records ----------------------------------------------------------------------------------
// Filling 100,000 records goes here, beside the lookups it relies on.

}  // namespace

BENCHMARK_MAIN();
