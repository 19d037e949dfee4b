// TV_Vardok: the binary object stream (write a tree, read it into a shadow and
// rebuild the live object from it).

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <vector>

#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/item_blocks.h"
#include "framework/persistent/item_room.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_loaded.h"

VARDOK_IMPLEMENT_CLASS(TV_VardokLoaded, TV_Vardok, 0)

namespace {
// Clears the object's load shadow link when a read ends, also on failure.
class TLoadedScope {
 public:
  TLoadedScope(TV_VardokLoaded*& Field, TV_VardokLoaded* Shadow) : FField(Field) {
    FField = Shadow;
  }
  ~TLoadedScope() { FField = nullptr; }
  TLoadedScope(const TLoadedScope&) = delete;
  TLoadedScope& operator=(const TLoadedScope&) = delete;

 private:
  TV_VardokLoaded*& FField;
};

[[noreturn]] void RaiseBadBlock() { throw EVardokError::CreateRes(1631); }

// The payload bytes after the ident of the property kinds of fixed width, by
// tag; 0 for every other tag. The table is at namespace scope (one inside the
// function is built on the stack at every item the scan steps over) and covers
// every byte, so a tag needs no range check.
constexpr std::array<quint8, 256> kFixedPayloadWidths = [] {
  std::array<quint8, 256> w{};
  w[3] = 1;
  w[4] = w[6] = 2;
  w[5] = w[7] = 4;
  w[8] = w[9] = w[12] = w[14] = 8;
  return w;
}();
constexpr qint32 FixedPayloadWidth(quint8 Tag) { return kFixedPayloadWidths[Tag]; }

// The object as a change tracker, nil when its class keeps no history. Whether a
// class implements the interface depends on the class alone, so the answer for
// the last class asked is kept (a tree mostly holds runs of one class).
IVardokChangeTracker* ChangeTrackerOf(TV_Vardok* Obj) {
  VARDOK_HOT_TLS thread_local const std::type_info* lastType = nullptr;
  VARDOK_HOT_TLS thread_local bool lastIsTracker = false;
  const std::type_info* type = &typeid(*Obj);
  if (type != lastType) {
    lastIsTracker = dynamic_cast<IVardokChangeTracker*>(Obj) != nullptr;
    lastType = type;
  }
  return lastIsTracker ? dynamic_cast<IVardokChangeTracker*>(Obj) : nullptr;
}

// The persistent id of a class: by its descriptor when the registry holds that
// very class under the descriptor's id (no text lookup), else by its name.
quint16 PersistentClassID(const TV_Vardok& Obj) {
  TV_VardokClass cls = Obj.ClassType();
  const TV_ClassRegistry& reg = VardokClassRegistry();
  if (cls->ClassID != 0) {
    const TV_ClassRegistryEntry* e = reg.GetEntry(cls->ClassID);
    if (e && e->VardokClass == cls) return cls->ClassID;
  }
  return reg.GetVardokClassGUID(cls->Name());
}
}  // namespace

// ---- Shadow nodes --------------------------------------------------------------------

std::unique_ptr<TV_VardokLoaded> TV_VardokLoaded::NewShadow(quint16 AClassID) {
  std::unique_ptr<TV_VardokLoaded> s(static_cast<TV_VardokLoaded*>(NewInstance()));
  s->LoadedVardokClassID = AClassID;
  return s;
}

void TV_VardokLoaded::TVLoad(TSReader& R) { LoadNode(R, 0); }

void TV_VardokLoaded::LoadNode(TSReader& R, int Depth) {
  if (Depth > MaxNodeDepth) RaiseBadBlock();
  FIdent = R.ReadByte();
  LoadedVardokClassID = R.ReadWord();
  const qint32 count = R.ReadInt32();
  // Every item takes at least three bytes, so the data that remains bounds the
  // room reserved; a larger count fails at the first missing byte.
  if (count > 0) FItems.reserve(static_cast<size_t>(std::min<qint64>(count, R.Remaining() / 3)));
  for (qint32 i = 0; i < count; ++i) {
    const quint8 tag = R.ReadByte();
    if (tag == 1) {
      std::unique_ptr<TV_VardokLoaded> node = NewShadow();
      node->LoadNode(R, Depth + 1);
      FItems.push_back(std::move(node));
    } else {
      TV_PropertyClass cls = TV_Property::PropertyClassOfTag(tag);
      if (!cls) RaiseBadBlock();
      std::unique_ptr<TV_Property> p = TV_Property::NewProperty(cls);
      p->TVLoad(R);
      FItems.push_back(std::move(p));
    }
  }
}

TV_VardokLoaded* TV_VardokLoaded::AsShadowNode(TV_Object* Item) {
  if (!Item || !Item->IsVardok()) return nullptr;
  auto* v = static_cast<TV_Vardok*>(Item);
  return v->ClassType() == StaticClass() ? static_cast<TV_VardokLoaded*>(v) : nullptr;
}

quint32 TV_VardokLoaded::FirstStoredPositionBeyondPrefix(quint8 Ident) const {
  Filled();
  if (!FFlat) {
    for (qint32 i = 0; i < Count(); ++i)
      if (FItems[i]->Ident() == Ident) return static_cast<quint32>(i);
    return NoPosition;
  }
  const TVardokStreamShadow::TItem* items = FFlat->FItems.get();
  if (!FIdentIndex.empty()) return FIdentIndex[Ident];
  // A class declares its items one by one, each a lookup here: for a node with
  // many items one pass notes the first position of every ident.
  constexpr qint32 IndexFromCount = 16;
  if (FFlatCount > IndexFromCount) {
    FIdentIndex.assign(256, NoPosition);
    for (quint32 i = FFlatNode + 1; i < FFlatEnd; i = FFlat->Next(i))
      if (FIdentIndex[items[i].Ident] == NoPosition) FIdentIndex[items[i].Ident] = i;
    return FIdentIndex[Ident];
  }
  for (quint32 i = FFlatNode + 1; i < FFlatEnd;) {
    const TVardokStreamShadow::TItem& item = items[i];
    if (item.Ident == Ident) return i;
    i = item.Tag == 1 ? item.End : i + 1;
  }
  return NoPosition;
}

bool TV_VardokLoaded::HasStoredItem(quint8 Ident) const {
  return FirstStoredPosition(Ident) != NoPosition;
}

// Whether the stored item at APosition is a property of exactly the class.
inline bool TV_VardokLoaded::StoredPropertyIs(quint32 APosition, TV_PropertyClass AClass) const {
  if (FFlat) {
    const TVardokStreamShadow::TItem& item = FFlat->FItems[APosition];
    return item.Tag == AClass->StreamTag && TV_Property::PropertyClassOfTag(item.Tag) == AClass;
  }
  const TV_Object* stored = FItems[APosition].get();
  return stored->IsProperty() && static_cast<const TV_Property*>(stored)->ClassType() == AClass;
}

// Dest takes the ident and value of the stored property at APosition (StoredPropertyIs).
void TV_VardokLoaded::LoadStoredProperty(quint32 APosition, TV_Property& Dest) const {
  if (FFlat) {
    const TVardokStreamShadow::TItem& item = FFlat->FItems[APosition];
    Dest.SetIdent(item.Ident);
    FFlat->LoadProperty(item, Dest);
    return;
  }
  const auto& stored = static_cast<const TV_Property&>(*FItems[APosition]);
  Dest.SetIdent(stored.Ident());
  Dest.AssignValue(stored);
}

bool TV_VardokLoaded::TakeStoredProperty(quint8 Ident, TV_Property& Dest, TV_PropertyClass DestClass) const {
  const quint32 pos = FirstStoredPosition(Ident);
  if (pos == NoPosition || !StoredPropertyIs(pos, DestClass ? DestClass : Dest.ClassType())) return false;
  LoadStoredProperty(pos, Dest);
  return true;
}

TV_VardokLoaded* TV_VardokLoaded::StoredNodeAt(quint8 Ident) const {
  const quint32 pos = FirstStoredPosition(Ident);
  if (pos == NoPosition) return nullptr;
  if (FFlat) return FFlat->FItems[pos].Tag == 1 ? FFlat->Cursor(FFlatDepth + 1, pos) : nullptr;
  return AsShadowNode(FItems[pos].get());
}

TV_VardokLoaded* TV_VardokLoaded::FindStoredNode(quint8 Ident) const {
  Filled();
  if (FFlat) {
    const auto& items = FFlat->FItems;
    for (quint32 i = FFlatNode + 1; i < FFlatEnd; i = FFlat->Next(i))
      if (items[i].Tag == 1 && items[i].Ident == Ident) return FFlat->Cursor(FFlatDepth + 1, i);
    return nullptr;
  }
  for (const auto& item : FItems)
    if (item->IsVardok() && item->Ident() == Ident) return AsShadowNode(item.get());
  return nullptr;
}

// ---- The flat shadow of a binary read ------------------------------------------------------

// Bounds-checked little-endian reads straight from the stream's bytes.
class TVardokStreamShadow::TScanner {
 public:
  TScanner(const char* AData, qint64 ASize, qint64 APosition)
      : FData(reinterpret_cast<const uchar*>(AData)), FSize(ASize), FPos(APosition) {}
  qint64 Position() const { return FPos; }
  void SetPosition(qint64 APosition) { FPos = APosition; }
  quint8 Byte() {
    Need(1);
    return FData[FPos++];
  }
  quint16 Word() {
    Need(2);
    const auto v = qFromLittleEndian<quint16>(FData + FPos);
    FPos += 2;
    return v;
  }
  qint32 Int32() {
    Need(4);
    const auto v = qFromLittleEndian<qint32>(FData + FPos);
    FPos += 4;
    return v;
  }
  // The bytes and their count, for a caller that checks its reads itself.
  const uchar* Data() const { return FData; }
  qint64 Size() const { return FSize; }
  // A negative count or one beyond the data that remains is damage.
  void Skip(qint64 Count) {
    if (Count < 0) RaiseStreamReadError();
    Need(Count);
    FPos += Count;
  }

 private:
  void Need(qint64 Count) const {
    if (Count > FSize - FPos) RaiseStreamReadError();
  }
  const uchar* FData;
  qint64 FSize;
  qint64 FPos;
};

TVardokStreamShadow::TVardokStreamShadow(TSReader& R, bool AByDeclarations)
    : FSource(R.Stream().Data()),
      FBytes(reinterpret_cast<const uchar*>(FSource.ConstData())),
      FStringFormat(StreamStringFormat()),
      FByDeclarations(AByDeclarations) {
  TVardokStream& stream = R.Stream();
  TScanner scanner(FSource.ConstData(), FSource.Size(), stream.Position());
  // The reader follows every byte consumed, also when the node is damaged.
  struct TFollow {
    TVardokStream& Stream;
    const TScanner& Scanner;
    ~TFollow() { Stream.SetPosition(Scanner.Position()); }
  } follow{stream, scanner};
  // A guess from the size: an item takes 3 to 11 bytes for the fixed kinds and a
  // short text, and a tree of them averages about 8 to 11 with its node heads. A
  // guess short of the count makes the index grow once, to twice its size and with
  // a copy, which costs more than the room a guess beyond the count leaves unused.
  Reserve(static_cast<size_t>(std::min<qint64>(stream.Remaining() / 8, 1 << 20)) + 1);
  Append({0, 0, 0, 1, 0});
  ReadNode(scanner, 0, 0);
}

namespace {
// The index room of a finished read, kept on its thread for the next one: a reload of a
// large tree otherwise made its whole index anew, grew it by copies, touched every page
// of it for the first time and gave it back (at a million objects over half of the
// reload). The largest room up to kMaxItems items (256 MB) is kept.
struct TKeptIndexRoom {
  static constexpr size_t kMaxItems = size_t(1) << 24;
  void* Items = nullptr;
  size_t Capacity = 0;
  void (*Free)(void*) = nullptr;
  ~TKeptIndexRoom() {
    if (Items) Free(Items);
  }
};
thread_local TKeptIndexRoom gKeptIndexRoom;
}  // namespace

TVardokStreamShadow::~TVardokStreamShadow() {
  TKeptIndexRoom& kept = gKeptIndexRoom;
  if (!FItems || FCapacity <= kept.Capacity || FCapacity > TKeptIndexRoom::kMaxItems) return;
  if (kept.Items) kept.Free(kept.Items);
  kept.Items = FItems.release();
  kept.Capacity = FCapacity;
  kept.Free = [](void* AItems) { delete[] static_cast<TItem*>(AItems); };
}

void TVardokStreamShadow::Reserve(size_t Capacity) {
  TKeptIndexRoom& kept = gKeptIndexRoom;
  if (kept.Capacity >= Capacity) {
    std::unique_ptr<TItem[]> items(static_cast<TItem*>(kept.Items));
    if (FUsed > 0) std::memcpy(items.get(), FItems.get(), FUsed * sizeof(TItem));
    FItems = std::move(items);
    FCapacity = kept.Capacity;
    kept = {};
    return;
  }
  auto items = std::make_unique_for_overwrite<TItem[]>(Capacity);
  if (FUsed > 0) std::memcpy(items.get(), FItems.get(), FUsed * sizeof(TItem));
  FItems = std::move(items);
  FCapacity = Capacity;
}

void TVardokStreamShadow::ReadNode(TScanner& S, quint32 Self, int Depth) {
  if (Depth > TV_VardokLoaded::MaxNodeDepth) RaiseBadBlock();
  const quint8 ident = S.Byte();
  const quint16 classID = S.Word();
  const qint32 count = S.Int32();
  const uchar* const data = S.Data();
  const qint64 size = S.Size();
  const bool unicode = FStringFormat == 3;
  for (qint32 i = 0; i < count;) {
    // A run of properties whose bytes are all there, of kinds whose size their
    // head tells, and of nodes of nothing else: one check for each whole item.
    if (FUsed < FCapacity && FUsed < TV_VardokLoaded::NoPosition) {
      qint32 left = count - i;
      S.SetPosition(ScanRun(data, size, S.Position(), FItems.get(), FUsed,
                            std::min<size_t>(FCapacity, TV_VardokLoaded::NoPosition), left, unicode,
                            Depth < TV_VardokLoaded::MaxNodeDepth, FByDeclarations ? &FDeclaredOf : nullptr));
      i = count - left;
      if (i >= count) break;
    }
    // Any other item, and a full index, one by one with a check per field.
    ++i;
    const quint8 tag = S.Byte();
    if (FUsed >= TV_VardokLoaded::NoPosition) RaiseBadBlock();
    const auto at = static_cast<quint32>(FUsed);
    if (tag == 1) {
      Append({0, 0, 0, 1, 0});
      ReadNode(S, at, Depth + 1);
      continue;
    }
    const qint32 width = FixedPayloadWidth(tag);
    if (width == 0 && !TV_Property::PropertyClassOfTag(tag)) RaiseBadBlock();
    const qint64 identPosition = S.Position();
    const quint8 itemIdent = S.Byte();
    Append({identPosition, 0, 0, tag, itemIdent});
    if (width > 0)
      S.Skip(width);
    else
      SkipPayload(S, tag, identPosition);
  }
  TItem& node = FItems[Self];
  node.Value = std::max<qint32>(count, 0);
  node.End = static_cast<quint32>(FUsed);
  node.ClassID = classID;
  node.Ident = ident;
}

namespace {
// The bytes after the ident of a property at APosition whose bytes are all there,
// of a kind whose size its head tells; -1 for any other item.
[[gnu::always_inline]] inline qint64 WholePayload(const uchar* AData, qint64 ALeft, qint64 APosition, bool AUnicode) {
  if (ALeft < 2) return -1;
  const quint8 tag = AData[APosition];
  qint64 payload = kFixedPayloadWidths[tag];
  if (payload == 0) {
    if (!(tag == 11 || (tag == 2 && AUnicode)) || ALeft < 6) return -1;
    const qint32 n = qFromLittleEndian<qint32>(AData + APosition + 2);
    if (n < 0) return -1;
    payload = 4 + qint64(n);
  }
  return ALeft - 2 < payload ? -1 : payload;
}
}  // namespace

// The index item of the property whose tag is at APosition.
[[gnu::always_inline]] inline TVardokStreamShadow::TItem TVardokStreamShadow::PropertyItem(qint64 APosition,
                                                                                        const uchar* AData) {
  return {APosition + 1, 0, 0, AData[APosition], AData[APosition + 1]};
}

const TV_DeclaredItems* TVardokStreamShadow::TDeclaredOf::Look(quint16 AClassID) {
  ClassID = AClassID;
  Known = true;
  const TV_VardokClass cls = GetVardokClass(AClassID);
  const TV_DeclaredItems* declared = cls ? cls->DeclaredItems.load(std::memory_order_acquire) : nullptr;
  Items = declared && !declared->None && !declared->Items.empty() ? declared : nullptr;
  if (Items) {
    const auto at = std::find(Noted.begin(), Noted.end(), Items);
    Number = static_cast<quint32>(at - Noted.begin()) + 1;
    if (at == Noted.end()) Noted.push_back(Items);
  }
  return Items;
}

[[gnu::always_inline]] inline qint64 TVardokStreamShadow::ScanAsDeclared(const uchar* AData, qint64 ASize,
                                                                         qint64 APosition,
                                                                         const TV_DeclaredItems& ADeclared) {
  const uchar* p = AData + APosition;
  const uchar* const end = AData + ASize;
  const TV_DeclaredItems::TScanHead* heads = ADeclared.ScanHeads.data();
  for (const TV_DeclaredItems::TScanStep& step : ADeclared.ScanSteps) {
    if (step.Count == 0) {
      if (end - p < 6 || qFromLittleEndian<quint16>(p) != step.Head) return -1;
      const qint32 n = qFromLittleEndian<qint32>(p + 2);
      if (n < 0 || end - p - 6 < n) return -1;
      p += 6 + qint64(n);
      continue;
    }
    if (end - p < qint64(step.Bytes)) return -1;
    for (const TV_DeclaredItems::TScanHead* h = heads + step.First; h != heads + step.First + step.Count; ++h)
      if (qFromLittleEndian<quint16>(p + h->Offset) != h->Head) return -1;
    p += step.Bytes;
  }
  return p - AData;
}

void TVardokStreamShadow::FillNode(quint32 Node) const {
  TItem* items = FItems.get();
  TItem& node = items[Node];
  const auto number = static_cast<quint32>(static_cast<quint64>(node.Value) >> 32);
  if (!number) return;
  const TV_DeclaredItems& declared = *FDeclaredOf.Noted[number - 1];
  // The scan left where the items begin in the first one's place.
  qint64 at = items[Node + 1].Value;
  TItem* out = items + Node + 1;
  for (const TV_DeclaredItems::TItem& d : declared.Items) {
    *out++ = {at + 1, 0, 0, d.Tag, d.Ident};
    at += 2 + (d.Width ? d.Width : 4 + qint64(qFromLittleEndian<qint32>(FBytes + at + 2)));
  }
  node.Value = static_cast<quint32>(node.Value);
}

qint64 TVardokStreamShadow::ScanRun(const uchar* AData, qint64 ASize, qint64 APosition, TItem* AItems, size_t& AUsed,
                                    size_t ARoomEnd, qint32& AItemsLeft, bool AUnicode, bool ANodes,
                                    TDeclaredOf* ADeclared) {
  // In locals, which the stores to the index cannot touch.
  qint64 pos = APosition;
  size_t used = AUsed;
  qint32 itemsLeft = AItemsLeft;
  while (itemsLeft > 0 && used < ARoomEnd) {
    if (ANodes && ASize - pos >= 8 && AData[pos] == 1) {
      // A node of such properties only, noted as its own reading would note it;
      // any other node is left to that reading.
      const qint32 n = qFromLittleEndian<qint32>(AData + pos + 4);
      if (n < 0 || size_t(n) >= ARoomEnd - used) break;
      const quint16 classID = qFromLittleEndian<quint16>(AData + pos + 2);
      qint64 at = pos + 8;
      size_t next = used + 1;
      const size_t end = next + size_t(n);
      // Mostly the node holds what its class declares, in that order: each item is then
      // checked against the declaration at its place, and the node is noted with its
      // declarations' number and where its items begin (FillNode notes them when asked).
      const TV_DeclaredItems* declared = ADeclared ? ADeclared->For(classID) : nullptr;
      if (declared && declared->Items.size() == size_t(n) && (AUnicode || !declared->Texts)) {
        const qint64 after = ScanAsDeclared(AData, ASize, at, *declared);
        if (after >= 0) {
          AItems[used] = {qint64(n) | qint64(ADeclared->Number) << 32, static_cast<quint32>(end), classID, 1,
                          AData[pos + 1]};
          AItems[used + 1] = {at, 0, 0, 0, 0};
          used = end;
          pos = after;
          --itemsLeft;
          continue;
        }
      }
      for (; next < end; ++next) {
        const qint64 payload = WholePayload(AData, ASize - at, at, AUnicode);
        if (payload < 0) break;
        AItems[next] = PropertyItem(at, AData);
        at += 2 + payload;
      }
      if (next < end) break;
      AItems[used] = {n, static_cast<quint32>(end), classID, 1, AData[pos + 1]};
      used = end;
      pos = at;
      --itemsLeft;
      continue;
    }
    const qint64 payload = WholePayload(AData, ASize - pos, pos, AUnicode);
    if (payload < 0) break;
    AItems[used++] = PropertyItem(pos, AData);
    pos += 2 + payload;
    --itemsLeft;
  }
  AUsed = used;
  AItemsLeft = itemsLeft;
  return pos;
}

// Steps over a payload exactly as the property's own reader consumes it, with
// the same checks.
void TVardokStreamShadow::SkipPayload(TScanner& S, quint8 Tag, qint64 IdentPosition) {
  switch (Tag) {
    case 2:
    case 11:
      // Unicode form: a byte count; the 8-bit forms: a 2-byte length for a
      // string, a 4-byte length for a memo.
      if (FStringFormat == 3 || Tag == 11)
        S.Skip(S.Int32());
      else
        S.Skip(S.Word());
      return;
    case 10: {
      const qint32 n = S.Int32();
      if (n > 0) S.Skip(n);
      return;
    }
    default: {
      // A kind without a layout known here: its own reader finds the end.
      std::unique_ptr<TV_Property> p =
          TV_Property::NewProperty(TV_Property::PropertyClassOfTag(Tag));
      FSource.SetPosition(IdentPosition);
      TSReader R(FSource);
      p->TVLoad(R);
      S.SetPosition(FSource.Position());
      return;
    }
  }
}

TV_VardokLoaded* TVardokStreamShadow::NewCursor(qint32 Depth) const {
  if (static_cast<size_t>(Depth) >= FCursors.size()) FCursors.resize(static_cast<size_t>(Depth) + 1);
  std::unique_ptr<TV_VardokLoaded>& c = FCursors[static_cast<size_t>(Depth)];
  c = TV_VardokLoaded::NewShadow();
  c->FFlat = this;
  c->FFlatDepth = Depth;
  return c.get();
}

namespace {
template <class Kind, class F>
[[gnu::always_inline]] inline bool UseKind(const uchar* AValue, F& AUse) {
  AUse.template operator()<Kind>(TV_FixedKind<Kind>::Value(AValue));
  return true;
}

// Hands the value of a property of fixed width, straight from its checked bytes
// (after the ident) as its own reader takes it, to AUse with its kind; false for
// the other kinds.
template <class F>
[[gnu::always_inline]] inline bool UseFixedValue(quint8 Tag, const uchar* AValue, F&& AUse) {
  switch (Tag) {
    case TV_FixedKind<TV_PropertyByte>::Tag: return UseKind<TV_PropertyByte>(AValue, AUse);
    case TV_FixedKind<TV_PropertyInt16>::Tag: return UseKind<TV_PropertyInt16>(AValue, AUse);
    case TV_FixedKind<TV_PropertyInt32>::Tag: return UseKind<TV_PropertyInt32>(AValue, AUse);
    case TV_FixedKind<TV_PropertyWord16>::Tag: return UseKind<TV_PropertyWord16>(AValue, AUse);
    case TV_FixedKind<TV_PropertyWord32>::Tag: return UseKind<TV_PropertyWord32>(AValue, AUse);
    case TV_FixedKind<TV_PropertyReal>::Tag: return UseKind<TV_PropertyReal>(AValue, AUse);
    case TV_FixedKind<TV_PropertyDateTime>::Tag: return UseKind<TV_PropertyDateTime>(AValue, AUse);
    case TV_FixedKind<TV_PropertyTime>::Tag: return UseKind<TV_PropertyTime>(AValue, AUse);
    case TV_FixedKind<TV_PropertyUInt64>::Tag: return UseKind<TV_PropertyUInt64>(AValue, AUse);
    default: return false;
  }
}

bool LoadFixedValue(quint8 Tag, const uchar* AValue, TV_Property& Dest) {
  return UseFixedValue(Tag, AValue, [&]<class Kind>(auto AFixed) { static_cast<Kind&>(Dest).SetValue(AFixed); });
}
}  // namespace

// One road per kind from the checked bytes to the property placed with its value,
// its room counted as AOwner's (a kind's room is known here without asking its class).
[[gnu::always_inline]] inline TV_Property* TVardokStreamShadow::NewDirectProperty(const TItem& Item,
                                                                                  vardok_items::TItemBlock* ABlock,
                                                                                  const void* AOwner) const {
  const uchar* payload = FBytes + Item.Value + 1;
  const quint8 ident = Item.Ident;
  auto placed = [&]<class Kind>() __attribute__((always_inline)) {
    constexpr std::size_t size = sizeof(Kind);
    vardok_items::TRoomCount::Note(AOwner, sizeof(void*) + (size + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*));
    auto* k = new (vardok_items::PropertyRoom(ABlock, size)) Kind;
    k->SetIdent(ident);
    return k;
  };
  switch (Item.Tag) {
    case 2: {
      if (FStringFormat != 3) return nullptr;
      std::unique_ptr<TV_PropertyString> p(placed.template operator()<TV_PropertyString>());
      p->LoadUnicode(ident, reinterpret_cast<const char*>(payload + 4), qFromLittleEndian<qint32>(payload));
      return p.release();
    }
    default: {
      TV_Property* p = nullptr;
      UseFixedValue(Item.Tag, payload, [&]<class Kind>(auto AFixed) __attribute__((always_inline)) {
        Kind* k = placed.template operator()<Kind>();
        k->SetValue(AFixed);
        p = k;
      });
      return p;
    }
  }
}

inline bool TVardokStreamShadow::HasDirectRoad(quint8 Tag) const {
  return FixedPayloadWidth(Tag) > 0 || (Tag == 2 && FStringFormat == 3);
}

// The stored property next in order, when it has the ident and exactly the class
// and its kind a road of its own: the usual case of a read into a new object.
// Nothing changes when it is not.
[[gnu::always_inline]] inline TV_Property* TV_VardokLoaded::TakeNextDirectProperty(
    quint8 Ident, TV_PropertyClass PropertyClass, vardok_items::TItemBlock* ABlock, const void* AOwner) const {
  Filled();
  if (!FFlat || FPrefixEnd >= FFlatEnd) return nullptr;
  const TVardokStreamShadow::TItem& next = FFlat->FItems[FPrefixEnd];
  quint64& word = FPrefixIdents[Ident >> 6];
  const quint64 bit = quint64(1) << (Ident & 63);
  // A node's tag names no property class, so the class test also tells a node;
  // every tag noted is below 16.
  if (next.Ident != Ident || (word & bit) || TV_Property::PropertyClassOfTag(next.Tag & 15) != PropertyClass ||
      !FFlat->HasDirectRoad(next.Tag))
    return nullptr;
  word |= bit;
  ++FPrefixEnd;
  return FFlat->NewDirectProperty(next, ABlock, AOwner);
}

void TV_VardokLoaded::TReused::PutBackGrowing(TV_ItemList::TList& AList) { AList.push_back(std::move(Items[First])); }

namespace {
using TReused = TV_VardokLoaded::TReused;

// The declarations make their items in the order they made them before: the
// item looked for is at the front or a few places on. A bounded look keeps a
// changed tree from costing more than a fresh read.
constexpr size_t kReuseLookAhead = 4;

template <class Match>
std::unique_ptr<TV_Object>* FindReused(TReused* r, const TV_Vardok* Owner, Match&& AMatch) {
  if (!r || r->Owner != Owner || !r->Front()) return nullptr;
  size_t seen = 0;
  for (size_t i = r->First; i < r->Count && seen < kReuseLookAhead; ++i) {
    if (!r->Items[i]) continue;
    ++seen;
    if (AMatch(*r->Items[i])) return &r->Items[i];
  }
  return nullptr;
}
}  // namespace

// Inline: a declaration read again in place asks it for every property. The stored
// property next in order when it has the ident and exactly the class, and its value
// bytes; nil when it is not that one (nothing is taken).
[[gnu::always_inline]] inline const uchar* TV_VardokLoaded::NextStoredValue(quint8 Ident, TV_PropertyClass AClass,
                                                                           quint8& ATag) const {
  Filled();
  if (!FFlat || FPrefixEnd >= FFlatEnd) return nullptr;
  const TVardokStreamShadow::TItem& next = FFlat->FItems[FPrefixEnd];
  // A node's tag (1) is no property's: the tag test also tells a node.
  if (next.Ident != Ident || next.Tag != AClass->StreamTag ||
      (FPrefixIdents[Ident >> 6] & (quint64(1) << (Ident & 63))) ||
      TV_Property::PropertyClassOfTag(next.Tag) != AClass)
    return nullptr;
  ATag = next.Tag;
  return FFlat->FBytes + next.Value + 1;
}

namespace {
// Whether the item is a property of exactly the class, or an object of exactly the
// class: told by its type without a call when it is the class's own type.
[[gnu::always_inline]] inline bool IsPropertyOf(const TV_Object& AItem, TV_PropertyClass AClass) {
  if (!AItem.IsProperty()) return false;
  const auto& p = static_cast<const TV_Property&>(AItem);
  return &typeid(p) == AClass->Type || p.ClassType() == AClass;
}
[[gnu::always_inline]] inline bool IsVardokOf(const TV_Object& AItem, TV_VardokClass AClass) {
  if (!AItem.IsVardok()) return false;
  const auto& v = static_cast<const TV_Vardok&>(AItem);
  return &typeid(v) == AClass->Type || v.ClassType() == AClass;
}
}  // namespace

// Takes the stored property NextStoredValue answered, as the lookup would.
[[gnu::always_inline]] inline void TV_VardokLoaded::TakeNextStored(quint8 Ident) const {
  FPrefixIdents[Ident >> 6] |= quint64(1) << (Ident & 63);
  ++FPrefixEnd;
}

inline bool TV_VardokLoaded::StoredTextsInUnicode() const { return FFlat->FStringFormat == 3; }

// The former property at the front takes the value of the text NextStoredValue
// answered, is taken and goes back into Owner's list.
bool TV_VardokLoaded::ReloadFrontText(TV_Vardok& Owner, quint8 Ident, const uchar* APayload) {
  TV_VardokLoaded* loaded = Owner.FLoadedVardok;
  TReused* r = loaded->FReused;
  static_cast<TV_PropertyString&>(*r->Items[r->First])
      .LoadUnicode(Ident, reinterpret_cast<const char*>(APayload + 4), qFromLittleEndian<qint32>(APayload));
  loaded->TakeNextStored(Ident);
  r->PutFrontBack(Owner);
  return false;
}

// Read again in place, any other declaration: the first former item still waiting
// with any stored property of its ident and class, else one a few items on, else
// the road of a read into a new object.
bool TV_VardokLoaded::ReloadDeclaration(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident) {
  TV_VardokLoaded* loaded = Owner.FLoadedVardok;
  TReused* r = loaded->FReused;
  if (std::unique_ptr<TV_Object>* front = r && r->Owner == &Owner ? r->Front() : nullptr) {
    TV_Object* item = front->get();
    if (item->Ident() == Ident && IsPropertyOf(*item, PropertyClass) &&
        loaded->TakeStoredProperty(Ident, *static_cast<TV_Property*>(item), PropertyClass)) {
      r->PutFrontBack(Owner);
      return false;
    }
  }
  if (std::unique_ptr<TV_Property> reused = Owner.TakeReusedProperty(PropertyClass, Ident)) {
    Owner.AppendItem(std::move(reused));
    return false;
  }
  return DeclareProperty(Owner, PropertyClass, Ident);
}

// The declaration of a property (beside the read's roads, which it takes inline:
// every declaration of a read asks).
bool TV_Vardok::InitProperty(TV_PropertyClass PropertyClass, qint32 PropertyIdent) {
  const quint8 ident = static_cast<quint8>(PropertyIdent & 0xFF);
  if (FReusing) {
    // Read again in place (a rebuild with former items and a load node), as a rule
    // the former item next in order with the ident and the class taking the stored
    // property next in order: without a call for the fixed kinds, a text on a road
    // of its own.
    TV_VardokLoaded* loaded = FLoadedVardok;
    TV_VardokLoaded::TReused* r = loaded->FReused;
    if (r && r->Owner == this && r->First < r->Count) {
      TV_Object* item = r->Items[r->First].get();
      quint8 tag = 0;
      const uchar* payload = nullptr;
      // Its type tells the class without a call (any other case takes the road below).
      if (item && item->Ident() == ident && item->IsProperty() && &typeid(*item) == PropertyClass->Type &&
          (payload = loaded->NextStoredValue(ident, PropertyClass, tag))) {
        if (UseFixedValue(tag, payload, [&]<class Kind>(auto AFixed) __attribute__((always_inline)) {
              static_cast<Kind&>(*item).SetValue(AFixed);
            })) {
          loaded->TakeNextStored(ident);
          r->PutFrontBack(*this);
          return false;
        }
        if (tag == 2 && loaded->StoredTextsInUnicode())
          return TV_VardokLoaded::ReloadFrontText(*this, ident, payload);
      }
    }
    return TV_VardokLoaded::ReloadDeclaration(*this, PropertyClass, ident);
  }
  return TV_VardokLoaded::DeclareNew(*this, PropertyClass, ident);
}

// A declaration of a read into a new object, or of no read: as a rule the stored
// property next in order, built in the object's room.
bool TV_VardokLoaded::DeclareNew(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident) {
  if (TV_VardokLoaded* loaded = Owner.FLoadedVardok)
    if (TV_Property* p = loaded->TakeNextDirectProperty(Ident, PropertyClass, Owner.FItemBlock, &Owner)) {
      // The list has room for the stored items (CreateFromLoaded): the append is
      // the vector's own, not the item list's first-room rule.
      Owner.FItems.Edit().push_back(std::unique_ptr<TV_Object>(p));
      return false;
    }
  return DeclareProperty(Owner, PropertyClass, Ident);
}

// A stored property the roads above do not take, or a new one: apart, so that
// those roads save no registers.
bool TV_VardokLoaded::DeclareProperty(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident) {
  if (Owner.FLoadedVardok && Owner.FLoadedVardok->AppendStoredProperty(Ident, PropertyClass, Owner)) return false;
  std::unique_ptr<TV_Property> p = Owner.NewOwnProperty(PropertyClass);
  p->SetIdent(Ident);
  Owner.AppendItem(std::move(p));
  return true;
}

[[gnu::always_inline]] inline bool TV_VardokLoaded::AppendStoredProperty(quint8 Ident, TV_PropertyClass PropertyClass, TV_Vardok& Owner) const {
  const quint32 pos = FirstStoredPosition(Ident);
  if (pos == NoPosition || !StoredPropertyIs(pos, PropertyClass)) return false;
  TV_Property* p = FFlat ? FFlat->NewDirectProperty(FFlat->FItems[pos], Owner.FItemBlock, &Owner) : nullptr;
  if (!p) return AppendLoadedProperty(pos, PropertyClass, Owner);
  // The list has room for the stored items (CreateFromLoaded, RebuildReusing): the
  // append is the vector's own, not the item list's first-room rule.
  Owner.FItems.Edit().push_back(std::unique_ptr<TV_Object>(p));
  return true;
}

// The kinds without a road of their own, and a shadow of its own items: a new
// property takes the stored one's value.
bool TV_VardokLoaded::AppendLoadedProperty(quint32 Position, TV_PropertyClass PropertyClass, TV_Vardok& Owner) const {
  std::unique_ptr<TV_Property> p = Owner.NewOwnProperty(PropertyClass);
  LoadStoredProperty(Position, *p);
  Owner.AppendItem(std::move(p));
  return true;
}

void TVardokStreamShadow::LoadProperty(const TItem& Item, TV_Property& Dest) const {
  // The caller matched the ident and the kind; the scan checked the bytes are there.
  const uchar* payload = reinterpret_cast<const uchar*>(FSource.ConstData()) + Item.Value + 1;
  if (const qint32 width = FixedPayloadWidth(Item.Tag); width > 0 && LoadFixedValue(Item.Tag, payload, Dest)) {
    Dest.SetIdent(Item.Ident);
    FSource.SetPosition(Item.Value + 1 + width);
    return;
  }
  // A text of the UTF-16 form straight from its bytes, as its reader takes it.
  if (Item.Tag == 2 && FStringFormat == 3) {
    const auto bytes = qFromLittleEndian<qint32>(payload);
    const auto* text = reinterpret_cast<const char*>(payload + 4);
    static_cast<TV_PropertyString&>(Dest).LoadUnicode(Item.Ident, text, bytes);
    FSource.SetPosition(Item.Value + 1 + 4 + bytes);
    return;
  }
  FSource.SetPosition(Item.Value);
  TSReader R(FSource);
  // The items were checked in the text mode of the read; texts are decoded in
  // that mode too.
  const bool textFree = FixedPayloadWidth(Item.Tag) > 0 || Item.Tag == 10;
  if (!textFree && StreamStringFormat() != FStringFormat) {
    TStreamStringFormatScope scope(FStringFormat);
    Dest.TVLoad(R);
    return;
  }
  Dest.TVLoad(R);
}

// ---- Writing ---------------------------------------------------------------------------

void TV_Vardok::TVStore(TSWriter& W) {
  BeforeTVStore();
  if (IVardokChangeTracker* tracker = ChangeTrackerOf(this))
    if (tracker->Modified()) tracker->DoCommit();
  W.WriteByte(1);
  W.WriteByte(FIdent);
  W.WriteWord(PersistentClassID(*this));
  W.WriteInt32(Count());
  for (const auto& item : FItems) item->TVStore(W);
  AfterTVStore();
}

void TV_Vardok::TVLoad(TSReader&) {}

TSTMIdf TV_Vardok::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_None;
}

void TV_Vardok::WriteStreamHeader(TSWriter& W) {
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    const TSTMIdf idf = vs->GetStmIdf(old);
    if (!idf.IsEmpty()) W.WriteStreamHeader(idf, old);
  }
}

void TV_Vardok::SkipStreamHeader(TSReader& R) {
  if (auto* vs = dynamic_cast<IVardokStream*>(this)) {
    quint16 old = 0;
    const TSTMIdf idf = vs->GetStmIdf(old);
    if (!idf.IsEmpty()) R.SkipStreamHeader(idf);
  }
}

void TV_Vardok::SaveVardokClassToStream(TVardokStream& S) {
  TSWriter W(S);
  WriteStreamHeader(W);
  TVStore(W);
}

// ---- Reading ---------------------------------------------------------------------------

void TV_Vardok::LoadVardokClassFromStream(TVardokStream& S) {
  TSReader R(S);
  SkipStreamHeader(R);
  ReadRootNode(R);
}

void TV_Vardok::ReadRootNode(TSReader& R) {
  if (R.ReadByte() != 1) RaiseBadBlock();
  // The whole node is read and checked before the object is touched: a damaged
  // stream leaves the object as it was.
  // Items held now may be read again in place, which mostly asks no item of a child.
  const TVardokStreamShadow shadow(R, Count() > 0);
  TLoadedScope scope(FLoadedVardok, shadow.Root());
  // The objects made by the read share blocks of their own.
  vardok_items::TBulkRoom room;
  RebuildFromLoaded();
}

namespace {
// The read's hooks (vardok_hooks) that the object's class overrides: all of them
// for an object whose type is not its descriptor's own.
quint32 DeclaredHooksOf(const TV_Vardok& AObject, TV_VardokClass AClass) {
  return AClass->Type == &typeid(AObject) ? AClass->DeclaredHooks : vardok_hooks::All;
}
quint32 DeclaredHooksOf(const TV_Vardok& AObject) { return DeclaredHooksOf(AObject, AObject.ClassType()); }
}  // namespace

void TV_Vardok::RebuildFromLoaded() {
  TV_VardokClass cls = ClassType();
  const quint32 hooks = DeclaredHooksOf(*this, cls);
  if (!(FLoadedVardok && ReadAgainAsDeclared(cls, hooks, false))) RebuildReusing(hooks, false);
}

std::unique_ptr<TV_Property> TV_Vardok::TakeReusedProperty(TV_PropertyClass PropertyClass,
                                                           quint8 Ident) {
  std::unique_ptr<TV_Object>* at = FindReused(FLoadedVardok->FReused, this, [&](const TV_Object& item) {
    return item.Ident() == Ident && IsPropertyOf(item, PropertyClass);
  });
  // Only a stored value makes the item what a new declaration would: a property
  // without one would keep its former value instead of its default.
  if (!at || !FLoadedVardok->TakeStoredProperty(Ident, static_cast<TV_Property&>(**at), PropertyClass))
    return nullptr;
  return std::unique_ptr<TV_Property>(static_cast<TV_Property*>(at->release()));
}

std::unique_ptr<TV_Vardok> TV_Vardok::TakeReusedChild(TV_VardokClass VardokClass, quint8 Ident,
                                                      TV_VardokLoaded* Node) {
  // A read into a new object has nothing waiting: its children are not asked more.
  TReused* r = FLoadedVardok->FReused;
  if (!r || r->Owner != this || r->First >= r->Count || !VardokClass->KeepsStateInItems()) return nullptr;
  std::unique_ptr<TV_Object>* at = FindReused(r, this, [&](const TV_Object& item) {
    return item.Ident() == Ident && IsVardokOf(item, VardokClass);
  });
  if (!at) return nullptr;
  // The children are read again one after another, each from its object to its last
  // property, and their rooms are cold: the rooms of the next few are fetched meanwhile.
  constexpr size_t kChildrenAhead = 4;
  if (static_cast<size_t>(at - r->Items) + kChildrenAhead < r->Count)
    if (const auto& next = at[kChildrenAhead]) vardok_items::PrefetchItem(next.get());
  std::unique_ptr<TV_Vardok> child(static_cast<TV_Vardok*>(at->release()));
  // The state a new child starts with: no compare record, the fields of a new
  // object, its run-time data made again (the rebuild ends the former first).
  child->FVardokCompare.reset();
  child->ParentVardok = this;
  TLoadedScope scope(child->FLoadedVardok, Node);
  // The child is of the class asked for: its hooks are told by the class, without a call.
  const quint32 hooks = DeclaredHooksOf(*child, VardokClass);
  if (!child->ReadAgainAsDeclared(VardokClass, hooks, true)) child->RebuildReusing(hooks, true);
  return child;
}

namespace {
// Lists of a few items keep their room through a rebuild: their former items wait
// on the rebuild's stack, or for a list of up to 64 items in a spare list of the
// thread (taken and given back once an object, not once an item), so a reload of
// many small objects takes no list allocation per object. Larger lists hand their
// own room over.
constexpr size_t kStackList = 16;
constexpr size_t kSmallList = 64;
constexpr size_t kSpareLists = 64;
thread_local std::vector<TV_Vardok::TItemList> tSpareLists;

TV_Vardok::TItemList TakeSpareList() {
  if (tSpareLists.empty()) return {};
  TV_Vardok::TItemList list = std::move(tSpareLists.back());
  tSpareLists.pop_back();
  return list;
}

void GiveSpareList(TV_Vardok::TItemList&& AList) {
  AList.clear();
  if (AList.capacity() <= kSmallList && tSpareLists.size() < kSpareLists)
    tSpareLists.push_back(std::move(AList));
}

// The former items of one rebuild and where they wait; what no declaration took is
// freed in list order when it ends, also on failure.
class TWaitingItems {
 public:
  explicit TWaitingItems(TV_Vardok::TItemList& AOwn) {
    FCount = AOwn.size();
    // A short list tells on the way whether it holds an object; a long one is
    // handed over untouched.
    if (FCount <= kStackList) {
      bool objects = false;
      for (size_t i = 0; i < FCount; ++i) {
        TV_Object* item = AOwn[i].release();
        objects |= item && item->IsVardok();
        new (&FStack[i]) std::unique_ptr<TV_Object>(item);
      }
      FItems = FStack;
      FOnStack = true;
      FMayHoldObjects = objects;
      AOwn.clear();
    } else if (FCount <= kSmallList) {
      FList = TakeSpareList();
      FList.reserve(FCount);
      for (auto& item : AOwn) FList.push_back(std::move(item));
      AOwn.clear();
      FItems = FList.data();
    } else {
      AOwn.swap(FList);
      FItems = FList.data();
    }
  }
  ~TWaitingItems() {
    if (FOnStack) {
      std::destroy_n(FItems + FTaken, FCount - FTaken);
      return;
    }
    for (auto& item : FList) item.reset();
    GiveSpareList(std::move(FList));
  }
  TWaitingItems(const TWaitingItems&) = delete;
  TWaitingItems& operator=(const TWaitingItems&) = delete;
  std::unique_ptr<TV_Object>* Items() const { return FItems; }
  size_t Count() const { return FCount; }
  // False when none of the items is an object.
  bool MayHoldObjects() const { return FMayHoldObjects; }
  // The items before AFirst are all taken: the end need not look at them.
  void TakenBefore(size_t AFirst) { FTaken = std::min(AFirst, FCount); }

 private:
  union {
    std::unique_ptr<TV_Object> FStack[kStackList];
  };
  TV_Vardok::TItemList FList;
  std::unique_ptr<TV_Object>* FItems = nullptr;
  size_t FCount = 0;
  size_t FTaken = 0;
  bool FOnStack = false;
  bool FMayHoldObjects = true;
};
}  // namespace

// ---- Classes of fixed declarations -----------------------------------------------------

namespace {
// The stored value of a kind read straight from its bytes into the item of that kind,
// and the bytes of the value, told by its kind.
[[gnu::always_inline]] inline qint64 TakeStoredValue(TV_Object& AItem, quint8 ATag, quint8 AIdent,
                                                       const uchar* APayload) {
  auto& property = static_cast<TV_Property&>(AItem);
  qint64 width = 0;
  auto set = [&]<class Kind>(auto AFixed) {
    static_cast<Kind&>(property).SetValue(AFixed);
    width = sizeof AFixed;
  };
  if (UseFixedValue(ATag, APayload, set)) return width;
  const qint32 bytes = qFromLittleEndian<qint32>(APayload);
  static_cast<TV_PropertyString&>(property).LoadUnicode(AIdent, reinterpret_cast<const char*>(APayload + 4), bytes);
  return 4 + qint64(bytes);
}

template <class P>
constexpr TV_DeclaredItems::TItem KindOf() {
  return {P::StaticClass(), P::ClassInfo.Type, 0, TV_InlineReloadTag<P>, 0};
}

// The kinds whose stored value is read straight from its bytes.
const std::array<TV_DeclaredItems::TItem, 10>& DirectKinds() {
  static const std::array<TV_DeclaredItems::TItem, 10> kinds{
      KindOf<TV_PropertyString>(),   KindOf<TV_PropertyByte>(),   KindOf<TV_PropertyInt16>(),
      KindOf<TV_PropertyInt32>(),    KindOf<TV_PropertyWord16>(), KindOf<TV_PropertyWord32>(),
      KindOf<TV_PropertyReal>(),     KindOf<TV_PropertyDateTime>(), KindOf<TV_PropertyTime>(),
      KindOf<TV_PropertyUInt64>()};
  return kinds;
}

// Declarations that made something the road cannot take.
const TV_DeclaredItems kNotDeclaredAlike{{}, {}, {}, {}, false, true};

// The property's class, nil for anything else.
TV_PropertyClass PropertyClassOf(const TV_Object* AItem) {
  return AItem && AItem->IsProperty() ? static_cast<const TV_Property*>(AItem)->ClassType() : nullptr;
}

// What the declarations made; nil when the road cannot take it.
std::unique_ptr<TV_DeclaredItems> DeclaredItemsOf(const TV_ItemList::TList& AItems) {
  auto declared = std::make_unique<TV_DeclaredItems>();
  std::array<quint64, 4>& idents = declared->Idents;
  for (const auto& item : AItems) {
    const TV_PropertyClass cls = PropertyClassOf(item.get());
    if (!cls) return nullptr;
    const quint8 ident = item->Ident();
    quint64& word = idents[ident >> 6];
    const quint64 bit = quint64(1) << (ident & 63);
    if (word & bit) return nullptr;
    word |= bit;
    const auto& kinds = DirectKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.Class == cls; });
    if (kind == kinds.end()) return nullptr;
    declared->Items.push_back(*kind);
    declared->Items.back().Ident = ident;
    const quint8 width = kFixedPayloadWidths[kind->Tag];
    declared->Items.back().Width = width;
    const auto head = static_cast<quint16>(kind->Tag | ident << 8);
    auto& steps = declared->ScanSteps;
    auto& heads = declared->ScanHeads;
    if (width == 0) {
      steps.push_back({0, head, 0, 0});
    } else {
      if (steps.empty() || steps.back().Count == 0)
        steps.push_back({0, 0, static_cast<quint16>(heads.size()), 0});
      heads.push_back({head, static_cast<quint16>(steps.back().Bytes)});
      steps.back().Bytes += 2 + width;
      ++steps.back().Count;
    }
    declared->Texts |= cls == TV_PropertyString::StaticClass();
  }
  return declared;
}

// The notes stay as long as the classes: a read on another thread may hold one.
std::mutex gDeclaredItemsLock;
std::vector<std::unique_ptr<TV_DeclaredItems>>& KeptDeclaredItems() {
  static std::vector<std::unique_ptr<TV_DeclaredItems>> kept;
  return kept;
}
}  // namespace

bool TV_DeclaredItems::Are(const TV_ItemList::TList& AItems) const {
  if (AItems.size() != Items.size()) return false;
  for (size_t i = 0; i < Items.size(); ++i) {
    const TV_Object* item = AItems[i].get();
    if (!item || item->Ident() != Items[i].Ident || PropertyClassOf(item) != Items[i].Class) return false;
  }
  return true;
}

bool TV_VardokLoaded::TakeDeclaredBytes(TV_ItemList::TList& AItems, const TV_DeclaredItems& ADeclared,
                                        const uchar* ABytes, qint64 APosition) {
  const std::unique_ptr<TV_Object>* items = AItems.data();
  qint64 at = APosition;
  for (const TV_DeclaredItems::TItem& d : ADeclared.Items) {
    TV_Object* item = (items++)->get();
    if (!item || item->Ident() != d.Ident || &typeid(*item) != d.Type) return false;
    at += 2 + TakeStoredValue(*item, d.Tag, d.Ident, ABytes + at + 2);
  }
  return true;
}

bool TV_VardokLoaded::TakeAsDeclared(TV_ItemList::TList& AItems, const TV_DeclaredItems& ADeclared) const {
  const size_t count = ADeclared.Items.size();
  // Nothing taken yet, and no node among the items: a node's tag is no property's.
  if (!FFlat || static_cast<size_t>(FFlatCount) != count || AItems.size() != count || FPrefixEnd != FFlatNode + 1)
    return false;
  if (ADeclared.Texts && FFlat->FStringFormat != 3) return false;
  if (FUnfilled) {
    if (FFlat->FDeclaredOf.Noted[FUnfilled - 1] == &ADeclared) {
      if (!TakeDeclaredBytes(AItems, ADeclared, FFlat->FBytes, FFlat->FItems[FFlatNode + 1].Value)) return false;
      TakenAsDeclared(ADeclared);
      return true;
    }
    Fill();
  }
  const TVardokStreamShadow::TItem* stored = &FFlat->FItems[FFlatNode + 1];
  const TV_DeclaredItems::TItem* declared = ADeclared.Items.data();
  const std::unique_ptr<TV_Object>* items = AItems.data();
  const uchar* bytes = FFlat->FBytes;
  for (size_t i = 0; i < count; ++i) {
    TV_Object* item = items[i].get();
    if (!item) return false;
    const quint8 ident = declared[i].Ident;
    const quint8 tag = stored[i].Tag;
    if (!((tag == declared[i].Tag) & (stored[i].Ident == ident) & (item->Ident() == ident)) ||
        &typeid(*item) != declared[i].Type)
      return false;
    TakeStoredValue(*item, tag, ident, bytes + stored[i].Value + 1);
  }
  TakenAsDeclared(ADeclared);
  return true;
}

void TV_VardokLoaded::TakenAsDeclared(const TV_DeclaredItems& ADeclared) const {
  for (size_t w = 0; w < FPrefixIdents.size(); ++w) FPrefixIdents[w] |= ADeclared.Idents[w];
  FPrefixEnd = FFlatEnd;
}

void TV_VardokLoaded::Fill() const {
  FFlat->FillNode(FFlatNode);
  FUnfilled = 0;
}

void TV_Vardok::NoteDeclaredItems(bool AVerify) const {
  TV_VardokClass cls = ClassType();
  if (!cls->FixedDeclarations || cls->Type != &typeid(*this)) return;
  const TV_DeclaredItems* noted = cls->DeclaredItems.load(std::memory_order_acquire);
  if (noted == &kNotDeclaredAlike || (noted && (!AVerify || noted->Are(FItems.List())))) return;
  std::unique_ptr<TV_DeclaredItems> mine = noted ? nullptr : DeclaredItemsOf(FItems.List());
  const TV_DeclaredItems* note = mine ? mine.get() : &kNotDeclaredAlike;
  if (!cls->DeclaredItems.compare_exchange_strong(noted, note, std::memory_order_acq_rel)) return;
  if (mine) {
    const std::lock_guard<std::mutex> lock(gDeclaredItemsLock);
    KeptDeclaredItems().push_back(std::move(mine));
  }
}

inline void TV_Vardok::RunHooksAfterDeclarations(quint32 AHooks, bool WithRuntimeData) {
  if (WithRuntimeData && (AHooks & vardok_hooks::CreateRuntimeData)) CreateRuntimeData();
  if (AHooks & vardok_hooks::AfterTVLoad) AfterTVLoad();
  if (AHooks & vardok_hooks::AfterInitProperties) AfterInitProperties();
  if (AHooks & vardok_hooks::InitHelp) InitHelp();
}

namespace {
// The declarations an object of the class (whose read's hooks are AHooks) is read again
// by without a rebuild, nil when the class does not allow it. The hooks a rebuild runs
// before the declarations see the list without its items: a class with one takes the
// general road.
const TV_DeclaredItems* DeclarationsReadAgain(TV_VardokClass AClass, quint32 AHooks, bool WithRuntimeData) {
  if (WithRuntimeData && (AHooks & (vardok_hooks::FreeRuntimeData | vardok_hooks::SetClassFileName))) return nullptr;
  if (!AClass->FixedDeclarations) return nullptr;
  const TV_DeclaredItems* declared = AClass->DeclaredItems.load(std::memory_order_acquire);
  return declared && !declared->None ? declared : nullptr;
}
}  // namespace

bool TV_Vardok::ReadAgainAsDeclared(TV_VardokClass AClass, quint32 AHooks, bool WithRuntimeData) {
  if (AClass->Type != &typeid(*this) || ItemsPending()) return false;
  const TV_DeclaredItems* declared = DeclarationsReadAgain(AClass, AHooks, WithRuntimeData);
  if (!declared) return false;
  // The general road resets the fields as well when the take stops short.
  if (WithRuntimeData) ResetFields(false);
  if (!FLoadedVardok->TakeAsDeclared(FItems.Edit(), *declared)) return false;
  RunHooksAfterDeclarations(AHooks, WithRuntimeData);
  return true;
}

// ---- Collections -------------------------------------------------------------------------

void TV_Vardok::LoadClassCollection(TV_VardokClass VardokClass) {
  if (FLoadedVardok) FLoadedVardok->ReadCollection(*this, VardokClass);
}

namespace {
// What a collection's read asks once per class of its children: the read's hooks the
// class overrides, and the declarations its children are read again by without a
// rebuild, nil when they cannot be (a child taken again keeps its state in its items).
struct TChildClass {
  TV_VardokClass Class = nullptr;
  quint32 Hooks = 0;
  const TV_DeclaredItems* Declared = nullptr;
  explicit TChildClass(TV_VardokClass AClass)
      : Class(AClass),
        Hooks(AClass->DeclaredHooks),
        Declared(AClass->KeepsStateInItems() ? DeclarationsReadAgain(AClass, Hooks, true) : nullptr) {}
};
constexpr quint32 kHooksAfterDeclarations = vardok_hooks::CreateRuntimeData | vardok_hooks::AfterTVLoad |
                                            vardok_hooks::AfterInitProperties | vardok_hooks::InitHelp;
}  // namespace

std::unique_ptr<TV_Vardok> TV_VardokLoaded::TakeChildAsDeclared(TV_Vardok& Owner, quint32 Entry,
                                                                TV_VardokClass AClass,
                                                                const TV_DeclaredItems& ADeclared,
                                                                quint32 AHooks) const {
  TReused* r = FReused;
  std::unique_ptr<TV_Object>* front = r->Front();
  if (!front) return nullptr;
  // Its type tells the class, an object's, without a call.
  TV_Object* item = front->get();
  if (&typeid(*item) != AClass->Type || item->Ident() != 0) return nullptr;
  auto* child = static_cast<TV_Vardok*>(item);
  if (child->ItemsPending() || child->FItems.size() != ADeclared.Items.size()) return nullptr;
  // The children are read again one after another and their rooms are cold: the rooms
  // of the next few are fetched meanwhile.
  constexpr size_t kChildrenAhead = 4;
  if (r->First + kChildrenAhead < r->Count)
    if (const auto& next = r->Items[r->First + kChildrenAhead]) vardok_items::PrefetchItem(next.get());
  // The state a new child starts with, as a rebuild gives it.
  child->FVardokCompare.reset();
  child->ParentVardok = &Owner;
  child->ResetFields(false);
  // Stopped short, the child stays waiting at the front and the general road reads it.
  if (!TakeDeclaredBytes(child->FItems.Edit(), ADeclared, FFlat->FBytes, FFlat->FItems[Entry + 1].Value))
    return nullptr;
  std::unique_ptr<TV_Vardok> taken(static_cast<TV_Vardok*>(front->release()));
  ++r->First;
  if (AHooks & kHooksAfterDeclarations) {
    // The hooks see the child's load node as a rebuild shows it, every item taken.
    TV_VardokLoaded* node = FFlat->Cursor(FFlatDepth + 1, Entry);
    node->TakenAsDeclared(ADeclared);
    TLoadedScope scope(taken->FLoadedVardok, node);
    taken->RunHooksAfterDeclarations(AHooks, true);
  }
  return taken;
}

void TV_VardokLoaded::ReadCollection(TV_Vardok& Owner, TV_VardokClass VardokClass) const {
  qint32 n = 0;
  // A collection mostly holds runs of one class: the last id's class is kept.
  quint16 lastID = 0;
  TV_VardokClass lastClass = nullptr;
  auto classOf = [&](quint16 AID) {
    if (!lastClass || AID != lastID) {
      lastID = AID;
      lastClass = GetVardokClass(AID);
    }
    return lastClass && (VardokClass == TV_Vardok::StaticClass() || lastClass == VardokClass) ? lastClass : nullptr;
  };
  auto append = [&](std::unique_ptr<TV_Vardok> AChild) {
    AChild->SetIdent(0);
    AChild->SortID = ++n;
    // The rebuild gave the list room for the stored items: the vector's own append.
    Owner.FItems.Edit().push_back(std::move(AChild));
  };
  auto read = [&](TV_VardokLoaded& ANode, TV_VardokClass AClass) {
    std::unique_ptr<TV_Vardok> c = Owner.FReusing ? Owner.TakeReusedChild(AClass, 0, &ANode) : nullptr;
    if (!c) c = TV_Vardok::CreateFromLoaded(AClass, &ANode, &Owner);
    append(std::move(c));
  };
  if (!FFlat) {
    ForEachStoredNode([&](TV_VardokLoaded& node) {
      if (TV_VardokClass cls = classOf(node.LoadedVardokClassID)) read(node, cls);
    });
    return;
  }
  Filled();
  // Read again in place, a child whose node the scan noted by its class's declarations
  // mostly takes them on the road of fixed declarations, straight from this walk.
  const bool reusing = Owner.FReusing && FReused && FReused->Owner == &Owner;
  std::optional<TChildClass> child;
  const TVardokStreamShadow::TItem* items = FFlat->FItems.get();
  for (quint32 i = FFlatNode + 1; i < FFlatEnd; i = FFlat->Next(i)) {
    const TVardokStreamShadow::TItem& entry = items[i];
    if (entry.Tag != 1) continue;
    TV_VardokClass cls = classOf(entry.ClassID);
    if (!cls) continue;
    if (reusing) {
      if (!child || child->Class != cls) child.emplace(cls);
      const auto number = static_cast<quint32>(static_cast<quint64>(entry.Value) >> 32);
      if (child->Declared && number && FFlat->FDeclaredOf.Noted[number - 1] == child->Declared)
        if (std::unique_ptr<TV_Vardok> c = TakeChildAsDeclared(Owner, i, cls, *child->Declared, child->Hooks)) {
          append(std::move(c));
          continue;
        }
    }
    read(*FFlat->Cursor(FFlatDepth + 1, i), cls);
  }
}

void TV_Vardok::RebuildReusing(quint32 AHooks, bool WithRuntimeData) {
  // A hook the class does not override does nothing and is not called.
  const size_t needed = FLoadedVardok ? static_cast<size_t>(FLoadedVardok->StoredCount()) : 0;
  TWaitingItems waiting(FItems.Edit());
  TReused reused;
  reused.Owner = this;
  reused.Items = waiting.Items();
  reused.Count = waiting.Count();
  // Children that cannot be read again in place go first, as a new read frees
  // everything before it declares: their destruction may undo what a new one's
  // creation does.
  std::unique_ptr<TV_Object>* items = reused.Items;
  const size_t count = reused.Count;
  // The items of a long list are cold by now; fetched well ahead, many of them
  // come in at once.
  constexpr size_t kAhead = 32;
  // A run of children of one type asks its class once.
  const std::type_info* keeping = nullptr;
  if (waiting.MayHoldObjects())
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(items[i + kAhead].get());
      TV_Object* item = items[i].get();
      if (!item || !item->IsVardok() || &typeid(*item) == keeping) continue;
      const TV_VardokClass cls = static_cast<TV_Vardok*>(item)->ClassType();
      if (!cls->KeepsStateInItems())
        items[i].reset();
      else if (cls->Type == &typeid(*item))
        keeping = cls->Type;
    }
  // Ended as a freed object ends it: after its items are gone from its list.
  if (WithRuntimeData && (AHooks & vardok_hooks::FreeRuntimeData)) FreeRuntimeData();
  FItems.reserve(needed);
  if (WithRuntimeData) InitFields(AHooks & vardok_hooks::SetClassFileName);
  {
    struct TOffer {
      TV_VardokLoaded* Node;
      TReused* Outer;
      bool& Reusing;
      bool OuterReusing;
      ~TOffer() {
        if (Node) Node->FReused = Outer;
        Reusing = OuterReusing;
      }
    } offer{FLoadedVardok, FLoadedVardok ? FLoadedVardok->FReused : nullptr, FReusing, FReusing};
    if (FLoadedVardok) FLoadedVardok->FReused = &reused;
    // Without former items nothing can be taken again: the declarations then take
    // the roads of a read into a new object, and a collection asks no child.
    FReusing = FLoadedVardok && count > 0;
    InitProperties();
    NoteDeclaredItems(true);
    RunHooksAfterDeclarations(AHooks, WithRuntimeData);
  }
  // What no declaration took is freed last, in list order (by waiting).
  waiting.TakenBefore(reused.First);
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateFromLoaded(TV_VardokClass AClass,
                                                       TV_VardokLoaded* ShadowNode,
                                                       TV_Vardok* AParent) {
  // A short item list of the stored count goes behind the object, before its
  // properties; a long one (a collection's) takes an allocation of its own.
  constexpr size_t kPlacedListItems = 32;
  const auto stored = static_cast<size_t>(ShadowNode->StoredCount());
  const size_t listRoom =
      stored <= kPlacedListItems ? vardok_items::PlacedListSize(stored, sizeof(TItemList::value_type)) : 0;
  std::unique_ptr<TV_Vardok> o(NewBlank(AClass, listRoom));
  o->ParentVardok = AParent;
  // A new instance holds the fields InitFields sets (their initialisers give them):
  // of it only the class's hook is left to ask.
  const quint32 hooks = DeclaredHooksOf(*o);
  if (hooks & vardok_hooks::SetClassFileName) o->SetClassFileName(QString());
  {
    vardok_items::TRoomCount count(o.get(), AClass->PropertyRoom);
    TLoadedScope scope(o->FLoadedVardok, ShadowNode);
    vardok_items::NewPlacedList(listRoom ? o->FItemBlock : nullptr, [&] { o->FItems.reserve(stored); });
    o->InitProperties();
    o->NoteDeclaredItems(false);
    o->RunHooksAfterDeclarations(hooks, true);
  }
  return o;
}
