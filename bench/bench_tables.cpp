// The table model's hottest paths: looking fields up by name in a structure's
// field list, and filling and reading records.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench_check.h"
#include "core/text_primitives.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/database/table_interfaces.h"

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
qint32 ScanForField(const TVClass_FieldDefs& AList, const QString& AName) {
  qint32 found = -1;
  // Broken on purpose, it looks at no definition.
  const qint32 count = BenchBreakFloor() ? 0 : AList.Count();
  for (qint32 i = 0; i < count && found < 0; ++i)
    if (StrSameTextAscii(AList.FieldDef(i)->Field_Name(), AName)) found = i;
  return found;
}

void BM_FindFieldIndexByScan(benchmark::State& state) {
  const auto list = MakeFieldList();
  const QString& name = LookupName(state.range(0));
  if (ScanForField(*list, name) != list->FindFieldIndex(name))
    return BenchFail(state, QStringLiteral("the plain scan finds %1 at another index than FindFieldIndex").arg(name));
  for (auto _ : state) benchmark::DoNotOptimize(ScanForField(*list, name));
  state.SetLabel("floor of BM_FindFieldIndex: a plain scan comparing the definitions' names");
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

constexpr int kRecords = 100000;
constexpr int kRecordFields = 20;

// A table over its rows with the 200-field list, as the rows find their field names.
class TBenchTable : public TV_Vardok, public IVardokTable {
  VARDOK_CLASS(TBenchTable, TV_Vardok)

 public:
  std::unique_ptr<TVClass_FieldDefs> Fields;

  IVardokRecord* AppendRecord_Intf(qint32 ARecordID) override {
    auto* r = AddClassToCollection<TVClass_Record>();
    r->RecordID = ARecordID;
    return r;
  }
  IVardokRecord* GetRecord_Intf(qint32 AIndex) const override {
    return static_cast<TVClass_Record*>(At(AIndex));
  }
  qint32 GetRecordCount() const override { return Count(); }
  void DeleteRecord(qint32 AIndex) override { AtFree(AIndex); }
  IVardokRecord* FindRecordByFieldValue(qint32, const QString&) const override { return nullptr; }
  void ClearRecords() override { FreeAll(); }
  IVardokFieldDefs* GetFieldDefs_Intf() const override { return Fields.get(); }
};

std::unique_ptr<TBenchTable> MakeTable() {
  auto table = TBenchTable::CreateRoot();
  table->Fields = MakeFieldList();
  table->Fields->ParentVardok = table.get();
  return table;
}

// Fills 100,000 rows of 20 values each, the way the callers fill rows:
// 0 SetValue with texts, 1 the database read path (appending through the row view),
// 2 SetValueReal with two decimals (number to text on every value).
void BM_FillRecords(benchmark::State& state) {
  const int mode = int(state.range(0));
  QString texts[kRecordFields];
  for (int f = 0; f < kRecordFields; ++f) texts[f] = QStringLiteral("value %1").arg(f);
  for (auto _ : state) {
    auto table = MakeTable();
    for (int i = 0; i < kRecords; ++i) {
      IVardokRecord* row = table->AppendRecord_Intf(i + 1);
      auto* r = static_cast<TVClass_Record*>(row);
      for (int f = 0; f < kRecordFields; ++f) {
        const int field = f * (kFields / kRecordFields);
        switch (mode) {
          case 0: r->SetValue(field, texts[f]); break;
          case 1: row->AddRecordValue(field, texts[f]); break;
          default: r->SetValueReal(field, i * 0.01 + f, 2); break;
        }
      }
    }
    benchmark::DoNotOptimize(table->Count());
    state.PauseTiming();
    if (table->Count() != kRecords || static_cast<TVClass_Record*>(table->At(kRecords - 1))->GetValue(0).isEmpty()) {
      BenchFail(state, QStringLiteral("the table was not filled with %1 rows").arg(kRecords));
      break;
    }
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FillRecords)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMillisecond);

// The floor of filling: the same 100,000 rows as plain per-row lists of (field,
// text) pairs, the texts shared as the rows share them.
void BM_FillPlainPairs(benchmark::State& state) {
  QString texts[kRecordFields];
  for (int f = 0; f < kRecordFields; ++f) texts[f] = QStringLiteral("value %1").arg(f);
  for (auto _ : state) {
    std::vector<std::unique_ptr<std::vector<std::pair<qint32, QString>>>> rows;
    // Broken on purpose, it fills no row.
    const int records = BenchBreakFloor() ? 0 : kRecords;
    for (int i = 0; i < records; ++i) {
      auto row = std::make_unique<std::vector<std::pair<qint32, QString>>>();
      for (int f = 0; f < kRecordFields; ++f) row->emplace_back(f * (kFields / kRecordFields), texts[f]);
      rows.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(rows.size());
    state.PauseTiming();
    if (rows.size() != size_t(kRecords) || rows.back()->size() != size_t(kRecordFields)) {
      BenchFail(state, QStringLiteral("the plain floor did not fill %1 rows").arg(kRecords));
      break;
    }
    rows.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetLabel("floor of BM_FillRecords: plain per-row lists of (field, text) pairs, the texts shared");
}
BENCHMARK(BM_FillPlainPairs)->Unit(benchmark::kMillisecond);

// Reads every value of 100,000 filled rows: 0 by field index, 1 by field name
// (the name is looked up in the owning table's field list on every call).
void BM_ReadRecords(benchmark::State& state) {
  const bool byName = state.range(0) == 1;
  auto table = MakeTable();
  QString names[kRecordFields];
  int fields[kRecordFields];
  for (int f = 0; f < kRecordFields; ++f) {
    fields[f] = f * (kFields / kRecordFields);
    names[f] = table->Fields->GetFieldName(fields[f]);
  }
  for (int i = 0; i < kRecords; ++i) {
    auto* r = static_cast<TVClass_Record*>(table->AppendRecord_Intf(i + 1));
    for (int f = 0; f < kRecordFields; ++f) r->SetValueInt(fields[f], i + f);
  }
  for (auto _ : state) {
    qint64 sum = 0;
    for (int i = 0; i < kRecords; ++i) {
      const auto* r = static_cast<const TVClass_Record*>(table->At(i));
      for (int f = 0; f < kRecordFields; ++f)
        sum += byName ? r->GetValueLen(names[f]) : r->GetValueLen(fields[f]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords * kRecordFields);
}
BENCHMARK(BM_ReadRecords)->DenseRange(0, 1)->ArgName("byname")->Unit(benchmark::kMillisecond);

}  // namespace

VARDOK_IMPLEMENT_CLASS(TBenchTable, TV_Vardok, 0)

int main(int argc, char** argv) { return BenchMain(argc, argv); }
