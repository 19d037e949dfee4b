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
//
// BM_ReloadAsStoredRatio reads the tree again at 100,000 and 1,000,000 objects beside a floor
// that keeps what the object model asks of a reload: each object an item list of property
// objects of their kinds, held in the object's own block, each property taking its value from
// the bytes itself, and the whole node checked before any object is touched (a check pass
// over the bytes, then the values overwritten in place).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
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

std::unique_ptr<TBenchCollection> MakeTree(int ACount = kObjects) {
  auto coll = TBenchCollection::CreateRoot();
  for (int i = 0; i < ACount; ++i) {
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

// ---- The reload's floor as the object model stores objects ---------------------------------

constexpr const char* kAsStoredFloor =
    "a plain reader checking the whole node first, then overwriting in place each object's property "
    "objects (an item list of them in the object's block, each taking its value from the bytes)";

// A property object of the floor: its kind's tag, its ident and its value, which it takes from
// checked bytes after its ident.
struct TStoredProperty {
  virtual ~TStoredProperty() = default;
  // The position after the value.
  virtual const uchar* Load(const uchar* AValue) = 0;
  quint8 Tag = 0;
  quint8 Ident = 0;
};

template <class T>
struct TStoredFixed final : TStoredProperty {
  const uchar* Load(const uchar* AValue) override {
    std::memcpy(&Value, AValue, sizeof Value);
    return AValue + sizeof Value;
  }
  T Value{};
};

struct TStoredText final : TStoredProperty {
  const uchar* Load(const uchar* AValue) override {
    qint32 bytes = 0;
    std::memcpy(&bytes, AValue, 4);
    Value.setUnicode(reinterpret_cast<const QChar*>(AValue + 4), bytes / 2);
    return AValue + 4 + bytes;
  }
  QString Value;
};

// One object: its item list and its properties in one block.
struct TStoredObject {
  TStoredObject() {
    const TV_PropertyClassInfo* kinds[] = {&TV_PropertyString::ClassInfo, &TV_PropertyInt32::ClassInfo,
                                           &TV_PropertyReal::ClassInfo,   &TV_PropertyByte::ClassInfo,
                                           &TV_PropertyDateTime::ClassInfo, &TV_PropertyUInt64::ClassInfo};
    for (size_t i = 0; i < Items.size(); ++i) {
      Items[i]->Tag = kinds[i]->StreamTag;
      Items[i]->Ident = quint8(i + 1);
    }
  }
  TStoredText Text;
  TStoredFixed<qint32> Number;
  TStoredFixed<double> Real;
  TStoredFixed<quint8> Flag;
  TStoredFixed<double> Stamp;
  TStoredFixed<quint64> Big;
  std::array<TStoredProperty*, 6> Items{&Text, &Number, &Real, &Flag, &Stamp, &Big};
};
using TStoredObjects = std::vector<std::unique_ptr<TStoredObject>>;

// The bytes after the ident of the property kinds of fixed width, by their tag; 0 for the others.
const std::array<quint8, 256> kStoredWidths = [] {
  std::array<quint8, 256> widths{};
  const std::pair<const TV_PropertyClassInfo*, quint8> kinds[] = {
      {&TV_PropertyByte::ClassInfo, 1},     {&TV_PropertyInt16::ClassInfo, 2},    {&TV_PropertyWord16::ClassInfo, 2},
      {&TV_PropertyInt32::ClassInfo, 4},    {&TV_PropertyWord32::ClassInfo, 4},   {&TV_PropertyReal::ClassInfo, 8},
      {&TV_PropertyDateTime::ClassInfo, 8}, {&TV_PropertyTime::ClassInfo, 8},     {&TV_PropertyUInt64::ClassInfo, 8}};
  for (const auto& [kind, width] : kinds) widths[kind->StreamTag] = width;
  return widths;
}();

// The check pass: the node at AAt and everything in it, each head and length within the
// bytes and every tag one the reader knows; the position after it, or null.
const uchar* CheckStoredNode(const uchar* AAt, const uchar* AEnd, int ADepth) {
  if (ADepth > 64 || AEnd - AAt < 8 || AAt[0] != 1) return nullptr;
  qint32 count = 0;
  std::memcpy(&count, AAt + 4, 4);
  if (count < 0) return nullptr;
  const uchar* p = AAt + 8;
  for (qint32 i = 0; i < count; ++i) {
    if (p == AEnd) return nullptr;
    if (*p == 1) {
      if (!(p = CheckStoredNode(p, AEnd, ADepth + 1))) return nullptr;
      continue;
    }
    if (AEnd - p < 2) return nullptr;
    const quint8 tag = *p;
    p += 2;
    qint64 width = kStoredWidths[tag];
    if (width == 0) {
      if (tag != TV_PropertyString::ClassInfo.StreamTag || AEnd - p < 4) return nullptr;
      qint32 bytes = 0;
      std::memcpy(&bytes, p, 4);
      if (bytes < 0) return nullptr;
      width = 4 + qint64(bytes);
    }
    if (AEnd - p < width) return nullptr;
    p += width;
  }
  return p;
}

// The bytes checked whole, then read again into the objects in place, each object's items
// in the order of its list (a count that differs makes or frees objects at the end); false
// for damaged bytes or an item that is not the one the list holds in its place.
bool StoredRead(const QByteArray& ABytes, TStoredObjects& AObjects) {
  if (ABytes.size() < 8) return false;
  const auto* data = reinterpret_cast<const uchar*>(ABytes.constData());
  const uchar* end = data + ABytes.size();
  if (CheckStoredNode(data, end, 0) != end) return false;
  qint32 count = 0;
  std::memcpy(&count, data + 4, 4);
  if (size_t(count) < AObjects.size()) AObjects.resize(size_t(count));
  AObjects.reserve(size_t(count));
  const uchar* p = data + 8;
  for (qint32 i = 0; i < count; ++i) {
    if (size_t(i) == AObjects.size()) AObjects.push_back(std::make_unique<TStoredObject>());
    TStoredObject& object = *AObjects[size_t(i)];
    qint32 items = 0;
    std::memcpy(&items, p + 4, 4);
    if (p[0] != 1 || items != qint32(object.Items.size())) return false;
    p += 8;
    for (TStoredProperty* item : object.Items) {
      if (p[0] != item->Tag || p[1] != item->Ident) return false;
      p = item->Load(p + 2);
    }
  }
  return p == end;
}

// Whether the tree holds the floor's objects' values, object by object.
bool SameStoredObjects(const TV_Vardok& ATree, const TStoredObjects& AObjects) {
  if (ATree.Count() != qint32(AObjects.size())) return false;
  for (qint32 i = 0; i < ATree.Count(); ++i) {
    const TV_Vardok* o = ATree.CollectionItemClass(i);
    const TStoredObject& s = *AObjects[size_t(i)];
    if (!o || o->ClassType() != TBenchItem::StaticClass() || o->Count() != 6 || o->GetPVString(1) != s.Text.Value ||
        o->GetPVInt32(2) != s.Number.Value || o->GetPVReal(3) != s.Real.Value ||
        o->GetPVBoolean(4) != (s.Flag.Value != 0) || o->GetPVTDateTime(5) != s.Stamp.Value ||
        o->GetPVUInt64(6) != s.Big.Value)
      return false;
  }
  return true;
}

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

// The tree read again into the same root beside the floor that reads as the object model
// stores objects, alternating, with the medians and their ratio; both must hold the same values.
void BM_ReloadAsStoredRatio(benchmark::State& state) {
  RegisterBenchClasses();
  const int objects = int(state.range(0));
  TVardokStream s;
  MakeTree(objects)->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  const int rounds = objects > kObjects ? 5 : 7;
  auto target = TBenchCollection::CreateRoot();
  TStoredObjects stored;
  for (auto _ : state) {
    QList<double> reload, floor;
    bool same = true;
    for (int round = 0; round < rounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      TVardokStream in(bytes);
      target->LoadVardokClassFromStream(in);
      reload.append(MsSince(start));
      start = std::chrono::steady_clock::now();
      // Broken on purpose, the floor reads an empty buffer.
      if (!StoredRead(BenchBreakFloor() ? QByteArray() : bytes, stored)) same = false;
      floor.append(MsSince(start));
    }
    same = same && SameStoredObjects(*target, stored);
    if (!same) {
      BenchFail(state, QStringLiteral("the tree reloaded from %1 objects differs from the floor's objects").arg(objects));
      break;
    }
    const double r = Median(reload) / Median(floor);
    BenchReport("object stream reload, %d objects (medians of %d): %.2f ms, floor %.2f ms, ratio %.2fx (floor: %s); "
                "same objects: yes\n",
                objects, rounds, Median(reload), Median(floor), r, kAsStoredFloor);
    state.counters["reload_ratio"] = r;
  }
  state.SetLabel(kAsStoredFloor);
}
BENCHMARK(BM_ReloadAsStoredRatio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VARDOK_IMPLEMENT_CLASS(TBenchItem, TV_Vardok, 3001)
VARDOK_IMPLEMENT_CLASS(TBenchCollection, TV_Vardok, 3002)

int main(int argc, char** argv) { return BenchMain(argc, argv); }
