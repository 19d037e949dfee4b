// Writing and reading a tree of 100,000 objects with mixed property kinds
// through the binary object stream, beside the floor: a plain writer of the same
// bytes from plain data and a plain reader of them back into plain objects, one
// heap object per object with its fields (the writer's bytes are checked against
// the stream's, the reader's objects against the tree read). BM_ReadRatio prints
// both reads' medians and their ratio in one line, each with its floor.
//
// The reload's floor made new objects and freed the former ones, while the tree is read
// again into the objects it holds: a competent reader of a reload overwrites its objects'
// fields in place, so the reload's floor does (the new tree's floor still makes new ones).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_check.h"
#include "bench_median.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/tv_vardok.h"

namespace {

constexpr int kObjects = 100000;

// Text, integer, real, Boolean, date-time and a 64-bit value per object, declared
// the same way whatever the object holds, as most small model classes declare.
class TBenchItem : public TV_Vardok {
  VARDOK_CLASS(TBenchItem, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TBenchItem)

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

// The same bytes read into a new root each time, freed afterwards.
void BM_ReadNewTree(benchmark::State& state) {
  RegisterBenchClasses();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  for (auto _ : state) {
    auto tree = TBenchCollection::CreateRoot();
    TVardokStream in(bytes);
    tree->LoadVardokClassFromStream(in);
    if (tree->Count() != kObjects) state.SkipWithError("tree did not read back");
  }
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
}
BENCHMARK(BM_ReadNewTree)->Unit(benchmark::kMillisecond);

// ---- The floor: a plain writer and reader of the same bytes -------------------------------

// What each floor does, printed beside its ratio.
constexpr const char* kWriteFloor = "a plain writer appending the same bytes from plain data";
constexpr const char* kReloadFloor =
    "a plain reader overwriting the fields of the objects it read before, in place";
constexpr const char* kNewTreeFloor = "a plain reader making one heap object per object, freeing the former ones";

// The values of one object as plain data.
struct TPlainItem {
  QString Text;
  qint32 Number = 0;
  double Real = 0;
  bool Flag = false;
  double Stamp = 0;
  quint64 Big = 0;
};

std::vector<TPlainItem> MakePlainItems() {
  std::vector<TPlainItem> items(kObjects);
  for (int i = 0; i < kObjects; ++i)
    items[size_t(i)] = {QStringLiteral("Object %1").arg(i), i, i * 0.125, i % 3 == 0, 45000.0 + i / 1440.0,
                        static_cast<quint64>(i) * 1000003u};
  return items;
}

// Appends raw bytes to a buffer that doubles when full.
class TPlainWriter {
 public:
  template <class T>
  void Put(T AValue) {
    Room(sizeof AValue);
    std::memcpy(FBuffer.data() + FUsed, &AValue, sizeof AValue);  // little-endian machine
    FUsed += sizeof AValue;
  }
  void PutBytes(const void* AData, size_t ASize) {
    Room(ASize);
    std::memcpy(FBuffer.data() + FUsed, AData, ASize);
    FUsed += ASize;
  }
  void Room(size_t ASize) {
    if (FUsed + ASize > FBuffer.size()) [[unlikely]]
      FBuffer.resize(std::max(FBuffer.size() * 2, FUsed + ASize));
  }
  void PutHead(const TV_PropertyClassInfo& AClass, quint8 AIdent) {
    Put<quint8>(AClass.StreamTag);
    Put<quint8>(AIdent);
  }
  QByteArray Bytes() const { return QByteArray(FBuffer.data(), qsizetype(FUsed)); }

 private:
  std::vector<char> FBuffer = std::vector<char>(1 << 16);
  size_t FUsed = 0;
};

// The stream's layout written straight: object head (1, ident, class, item count),
// then each property as tag, ident and value.
QByteArray PlainWrite(const std::vector<TPlainItem>& AItems) {
  TPlainWriter w;
  w.Put<quint8>(1);
  w.Put<quint8>(0);
  w.Put<quint16>(TBenchCollection::StaticClass()->ClassID);
  w.Put<qint32>(qint32(AItems.size()));
  for (const TPlainItem& item : AItems) {
    w.Put<quint8>(1);
    w.Put<quint8>(0);
    w.Put<quint16>(TBenchItem::StaticClass()->ClassID);
    w.Put<qint32>(6);
    w.PutHead(TV_PropertyString::ClassInfo, 1);
    w.Put<qint32>(qint32(item.Text.size() * 2));
    w.PutBytes(item.Text.utf16(), size_t(item.Text.size()) * 2);
    w.PutHead(TV_PropertyInt32::ClassInfo, 2);
    w.Put<qint32>(item.Number);
    w.PutHead(TV_PropertyReal::ClassInfo, 3);
    w.Put<double>(item.Real);
    w.PutHead(TV_PropertyByte::ClassInfo, 4);
    w.Put<quint8>(item.Flag ? 1 : 0);
    w.PutHead(TV_PropertyDateTime::ClassInfo, 5);
    w.Put<double>(item.Stamp);
    w.PutHead(TV_PropertyUInt64::ClassInfo, 6);
    w.Put<quint64>(item.Big);
  }
  return w.Bytes();
}

using TPlainItems = std::vector<std::unique_ptr<TPlainItem>>;

// Reads those bytes back into plain objects, checking each head; false on a mismatch.
// The objects read before are read again in place: their fields are overwritten (a text
// keeps its room when the new one fits), only a count that differs frees or makes
// objects at the end, as the tree is read again into the objects it holds.
bool PlainRead(const QByteArray& ABytes, TPlainItems& AItems) {
  // Broken on purpose, it reads an empty buffer.
  const QByteArray bytes = BenchBreakFloor() ? QByteArray() : ABytes;
  const char* p = bytes.constData();
  const char* end = p + bytes.size();
  auto take = [&](auto& AValue) {
    if (end - p < qsizetype(sizeof AValue)) return false;
    std::memcpy(&AValue, p, sizeof AValue);
    p += sizeof AValue;
    return true;
  };
  quint8 tag = 0, ident = 0;
  quint16 cls = 0;
  qint32 count = 0;
  if (!take(tag) || !take(ident) || !take(cls) || !take(count) || count < 0) return false;
  auto head = [&](const TV_PropertyClassInfo& AClass, quint8 AIdent) {
    return take(tag) && take(ident) && tag == AClass.StreamTag && ident == AIdent;
  };
  if (size_t(count) < AItems.size()) AItems.resize(size_t(count));
  AItems.reserve(size_t(std::min<qint64>(count, (end - p) / 8)));
  for (qint32 i = 0; i < count; ++i) {
    if (size_t(i) == AItems.size()) AItems.push_back(std::make_unique<TPlainItem>());
    TPlainItem& item = *AItems[size_t(i)];
    qint32 n = 0;
    if (!take(tag) || !take(ident) || !take(cls) || !take(n) || n != 6) return false;
    if (!head(TV_PropertyString::ClassInfo, 1) || !take(n) || n < 0 || end - p < n) return false;
    item.Text.setUnicode(reinterpret_cast<const QChar*>(p), n / 2);
    p += n;
    quint8 flag = 0;
    if (!head(TV_PropertyInt32::ClassInfo, 2) || !take(item.Number) || !head(TV_PropertyReal::ClassInfo, 3) ||
        !take(item.Real) || !head(TV_PropertyByte::ClassInfo, 4) || !take(flag) ||
        !head(TV_PropertyDateTime::ClassInfo, 5) || !take(item.Stamp) || !head(TV_PropertyUInt64::ClassInfo, 6) ||
        !take(item.Big))
      return false;
    item.Flag = flag != 0;
  }
  return p == end;
}

// The same bytes read into new plain objects, one heap object each, as a read into a new
// tree makes its objects.
bool PlainReadNew(const QByteArray& ABytes, TPlainItems& AItems) {
  TPlainItems items;
  const bool read = PlainRead(ABytes, items);
  AItems.swap(items);
  return read;
}

// Whether the tree holds the plain objects' values, object by object.
bool SameObjects(const TV_Vardok& ATree, const TPlainItems& AItems) {
  if (ATree.Count() != qint32(AItems.size())) return false;
  for (qint32 i = 0; i < ATree.Count(); ++i) {
    const TV_Vardok* o = ATree.CollectionItemClass(i);
    const TPlainItem& item = *AItems[size_t(i)];
    if (!o || o->ClassType() != TBenchItem::StaticClass() || o->Count() != 6 ||
        o->GetPVString(1) != item.Text || o->GetPVInt32(2) != item.Number ||
        o->GetPVReal(3) != item.Real || o->GetPVBoolean(4) != item.Flag ||
        o->GetPVTDateTime(5) != item.Stamp || o->GetPVUInt64(6) != item.Big)
      return false;
  }
  return true;
}

void BM_WritePlain(benchmark::State& state) {
  RegisterBenchClasses();
  const std::vector<TPlainItem> items = MakePlainItems();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  if (PlainWrite(items) != s.Data()) state.SkipWithError("the plain writer's bytes differ from the stream's");
  for (auto _ : state) {
    const QByteArray bytes = PlainWrite(items);
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
  state.SetLabel(kWriteFloor);
}
BENCHMARK(BM_WritePlain)->Unit(benchmark::kMillisecond);

void BM_ReadPlain(benchmark::State& state) {
  RegisterBenchClasses();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  TPlainItems items;
  for (auto _ : state) {
    if (!PlainRead(bytes, items)) state.SkipWithError("the plain reader does not follow the stream");
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
  state.SetLabel(kReloadFloor);
}
BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond);

void BM_ReadPlainNew(benchmark::State& state) {
  RegisterBenchClasses();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  TPlainItems items;
  for (auto _ : state) {
    if (!PlainReadNew(bytes, items)) state.SkipWithError("the plain reader does not follow the stream");
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * (kObjects + 1));
  state.SetLabel(kNewTreeFloor);
}
BENCHMARK(BM_ReadPlainNew)->Unit(benchmark::kMillisecond);

double MsSince(std::chrono::steady_clock::time_point AStart) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart).count();
}

// Both reads in one run with their floor, each alternating with it, with the
// medians and the ratios: the tree read again into the same root (as a document
// is reloaded), beside the plain reader reading again into its objects in place, and
// read into a new root that is freed afterwards, beside the plain reader making new
// objects and freeing those it read before. The tree read and the plain objects must
// hold the same values.
void BM_ReadRatio(benchmark::State& state) {
  RegisterBenchClasses();
  TVardokStream s;
  MakeTree()->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  constexpr int kRounds = 7;
  auto target = TBenchCollection::CreateRoot();
  TPlainItems items;
  for (auto _ : state) {
    QList<double> reload, reloadFloor, fresh, freshFloor;
    bool same = true;
    auto plain = [&](QList<double>& ATimes, bool (*ARead)(const QByteArray&, TPlainItems&)) {
      const auto start = std::chrono::steady_clock::now();
      if (!ARead(bytes, items)) same = false;
      ATimes.append(MsSince(start));
    };
    for (int round = 0; round < kRounds; ++round) {
      const auto start = std::chrono::steady_clock::now();
      TVardokStream in(bytes);
      target->LoadVardokClassFromStream(in);
      reload.append(MsSince(start));
      plain(reloadFloor, PlainRead);
      same = same && SameObjects(*target, items);
    }
    for (int round = 0; round < kRounds; ++round) {
      const auto start = std::chrono::steady_clock::now();
      {
        auto tree = TBenchCollection::CreateRoot();
        TVardokStream in(bytes);
        tree->LoadVardokClassFromStream(in);
        if (round == 0) same = same && SameObjects(*tree, items);
      }
      fresh.append(MsSince(start));
      plain(freshFloor, PlainReadNew);
    }
    if (!same) {
      BenchFail(state, QStringLiteral("the tree read differs from the plain reader's objects"));
      break;
    }
    // A case before that failed leaves no ratio to give.
    if (BenchFailed()) break;
    const double r = Median(reload) / Median(reloadFloor);
    const double f = Median(fresh) / Median(freshFloor);
    std::printf("object stream read, %d objects (medians of %d): reload %.2f ms, plain reader %.2f ms, "
                "ratio %.2fx (floor: %s); into a new tree %.2f ms, plain reader %.2f ms, ratio %.2fx (floor: %s); "
                "same objects: yes\n",
                kObjects, kRounds, Median(reload), Median(reloadFloor), r, kReloadFloor, Median(fresh),
                Median(freshFloor), f, kNewTreeFloor);
    state.counters["reload_ratio"] = r;
    state.counters["new_tree_ratio"] = f;
  }
}
BENCHMARK(BM_ReadRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VARDOK_IMPLEMENT_CLASS(TBenchItem, TV_Vardok, 3001)
VARDOK_IMPLEMENT_CLASS(TBenchCollection, TV_Vardok, 3002)

int main(int argc, char** argv) { return BenchMain(argc, argv); }
