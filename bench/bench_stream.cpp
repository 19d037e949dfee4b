// Writing and reading a tree of 100,000 objects with mixed property kinds
// through the binary object stream.

#include <benchmark/benchmark.h>

#include "model/framework/class_registry.h"
#include "model/framework/tv_vardok.h"

namespace {

constexpr int kObjects = 100000;

// Text, integer, real, Boolean, date-time and a 64-bit value per object.
class TBenchItem : public TV_Vardok {
  VARDOK_CLASS(TBenchItem, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyInt32>(2);
    InitProperty<TV_PropertyReal>(3);
    if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
    InitProperty<TV_PropertyDateTime>(5);
    InitProperty<TV_PropertyUInt64>(6);
  }
};

class TBenchCollection : public TV_Vardok {
  VARDOK_CLASS(TBenchCollection, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TBenchItem::StaticClass());
  }
};

void RegisterBenchClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAllVardokClassTables();
  RegisterVardokClass(TBenchItem::StaticClass(), TBenchItem::StaticClass()->ClassID);
  RegisterVardokClass(TBenchCollection::StaticClass(), TBenchCollection::StaticClass()->ClassID);
}

std::unique_ptr<TBenchCollection> MakeTree() {
  auto coll = TBenchCollection::CreateRoot();
  for (int i = 0; i < kObjects; ++i) {
    TV_Vardok* item = coll->AddClassToCollection(TBenchItem::StaticClass());
    item->SetPVString(1, QStringLiteral("Object %1").arg(i));
    item->SetPVInt32(2, i);
    item->SetPVReal(3, i * 0.125);
    item->SetPVBoolean(4, i % 3 == 0);
    item->SetPVTDateTime(5, 45000.0 + i / 1440.0);
    item->SetPVUInt64(6, static_cast<quint64>(i) * 1000003u);
  }
  return coll;
}

void BM_WriteTree(benchmark::State& state) {
  RegisterBenchClasses();
  auto tree = MakeTree();
  qint64 bytes = 0;
  for (auto _ : state) {
    TVardokStream s;
    tree->SaveVardokClassToStream(s);
    bytes = s.Size();
    benchmark::DoNotOptimize(s.Data().constData());
  }
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State& state) {
  RegisterBenchClasses();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  auto target = TBenchCollection::CreateRoot();
  for (auto _ : state) {
    TVardokStream in(bytes);
    target->LoadVardokClassFromStream(in);
    benchmark::DoNotOptimize(target->Count());
  }
  if (target->Count() != kObjects) state.SkipWithError("tree did not read back");
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

}  // namespace

VARDOK_IMPLEMENT_CLASS(TBenchItem, TV_Vardok, 3001)
VARDOK_IMPLEMENT_CLASS(TBenchCollection, TV_Vardok, 3002)

BENCHMARK_MAIN();
