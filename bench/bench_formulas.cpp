// One formula and one record condition over 100,000 records, each against a floor
// measured in the same run: the same reading of the record texts and the same
// arithmetic or test written in plain C++. The counter "x_floor" is the ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench_check.h"
#include "core/matching.h"
#include "core/number_text.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"

namespace {

// Times the formula tree and the compiled record condition over one shared set of records. Both
// cases first obtain that set, so building it stays out of the timings, then run the library code
// in the benchmark loop. Afterwards they repeat the same number of passes in plain C++. The two
// results must agree before the time ratio is reported; otherwise the case ends in a failure.
constexpr int kRecords = 100000;

struct TData {
  std::unique_ptr<TVClass_FieldDefs> Fields;
  std::vector<std::unique_ptr<TVClass_Record>> Rows;
};

// Built on the first call and kept until exit, so both cases, and repeated calls by the benchmark
// library while it settles the iteration count, read the same rows. Registration comes before the
// first field list and record are created.
const TData& Data() {
  static TData data = [] {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    TData d;
    d.Fields = TVClass_FieldDefs::CreateRoot();
    d.Fields->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
    d.Fields->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
    d.Fields->AddDoubleFieldDef(QStringLiteral("WIDTH"), QStringLiteral("Width"));
    for (int i = 0; i < kRecords; ++i) {
      auto r = TVClass_Record::CreateRoot();
      // Row 100 becomes B-100 with depth (100 % 97) * 0.25 = 0.75 and width 100 % 13 = 9. Every
      // third row, starting at row 0, gets an A name.
      r->SetValue(0, (i % 3 ? QStringLiteral("B-%1") : QStringLiteral("A-%1")).arg(i));
      r->SetValue(1, QString::number((i % 97) * 0.25));
      r->SetValue(2, QString::number(i % 13));
      d.Rows.push_back(std::move(r));
    }
    return d;
  }();
  return data;
}

// The records the floors read; broken on purpose, none.
const std::vector<std::unique_ptr<TVClass_Record>>& FloorRows(const TData& AData) {
  // A static empty list lets both branches yield a reference to the same type; the rows are held
  // by unique_ptr and could not be copied. With it the floor's result is 0, which the comparison
  // after the loop has to catch.
  static const std::vector<std::unique_ptr<TVClass_Record>> none;
  return BenchBreakFloor() ? none : AData.Rows;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// "($DEPTH$ * 2 + $WIDTH$) / 4" built once; each record supplies its two values.
void BM_FormulaOverRecords(benchmark::State& state) {
  const TData& data = Data();
  auto tree = TVardok_FormelTree::CreateRoot();
  // The placeholders count from 1 and the operands from 0: number 1 is operands[0], the depth, and
  // number 2 is operands[1], the width. Row 100 gives (0.75 * 2 + 9) / 4 = 2.625.
  tree->SetExpression(QStringLiteral("(\u00a71\u00a7 * 2 + \u00a72\u00a7) / 4"), {NumType, NumType});
  std::vector<TFormulaOperandValue> operands(2);
  double ours = 0, ourSum = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (const auto& r : data.Rows) {
      double depth = 0, width = 0;
      StrTryParseFloat(r->GetValue(1), depth);
      StrTryParseFloat(r->GetValue(2), width);
      operands[0] = TFormulaOperandValue::Num(depth);
      operands[1] = TFormulaOperandValue::Num(width);
      tree->Calculate(operands);
      sum += tree->ResultVal();
    }
    benchmark::DoNotOptimize(sum);
    ours += Seconds(std::chrono::steady_clock::now() - start);
    ourSum = sum;
  }
  double floorSum = 0;
  const auto start = std::chrono::steady_clock::now();
  // As many passes as the timed loop made, so the two total times divide directly into the ratio.
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    double sum = 0;
    for (const auto& r : FloorRows(data)) {
      double depth = 0, width = 0;
      StrTryParseFloat(r->GetValue(1), depth);
      StrTryParseFloat(r->GetValue(2), width);
      sum += (depth * 2 + width) / 4;
    }
    benchmark::DoNotOptimize(sum);
    floorSum = sum;
  }
  // The tolerance is relative, because the sums are floating point: a sum near 750,000 may differ
  // by about 0.00075. Below 1 it stays at 1e-9.
  if (std::abs(floorSum - ourSum) > 1e-9 * std::max(1.0, std::abs(ourSum)))
    return BenchFail(state, QStringLiteral("the formula's sum %1 differs from the floor's %2").arg(ourSum).arg(floorSum));
  state.counters["x_floor"] = ours / Seconds(std::chrono::steady_clock::now() - start);
  state.SetLabel("floor: the same two values read from each record and the formula written in C++");
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FormulaOverRecords)->Unit(benchmark::kMillisecond);

// "$NAME$ LIKE 'B%' and $DEPTH$ > 5" compiled once and evaluated per record.
void BM_ConditionOverRecords(benchmark::State& state) {
  const TData& data = Data();
  TRecordConditionOperands operands;
  // The compiled text and the operands filled here belong together; both go into each evaluation
  // below.
  const QString compiled = CompileRecordCondition(data.Fields.get(), vardft_Unknown,
                                                  QStringLiteral("$NAME$ LIKE 'B%' and $DEPTH$ > 5"), operands);
  double ours = 0;
  qint64 hits = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Reset per pass, so the count compared later is that of a single pass.
    hits = 0;
    for (const auto& r : data.Rows) {
      bool unknownOrEmpty = false;
      hits += EvaluateCompiledCondition(compiled, operands, r.get(), QString(), nullptr, false, true,
                                        unknownOrEmpty);
    }
    benchmark::DoNotOptimize(hits);
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  qint64 floorHits = 0;
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    floorHits = 0;
    for (const auto& r : FloorRows(data)) {
      double depth = 0;
      const QString name = r->GetValue(0);
      const bool like = !name.isEmpty() && StrMatchesWildcards(name, QStringLiteral("B%"), u'%', u'_', true);
      // The depth is parsed only for names that match, and a text that does not parse is no hit.
      // Row 22 (B-22, 5.5) counts; row 20 (B-20, 5.0) fails the strict comparison and row 21
      // (A-21, 5.25) the name.
      floorHits += like && StrTryParseFloat(r->GetValue(1), depth) && depth > 5;
    }
    benchmark::DoNotOptimize(floorHits);
  }
  if (floorHits != hits)
    return BenchFail(state, QStringLiteral("the condition holds for %1 records, the floor's for %2").arg(hits).arg(floorHits));
  state.counters["x_floor"] = ours / Seconds(std::chrono::steady_clock::now() - start);
  state.counters["hits"] = static_cast<double>(hits);
  state.SetLabel("floor: the same values read from each record, the same wildcard match and comparison in C++");
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ConditionOverRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
