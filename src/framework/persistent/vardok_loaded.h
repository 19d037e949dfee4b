#pragma once
// TV_VardokLoaded: a node of the load shadow. A stored tree is first read into
// shadow nodes (their items are the stored properties and child nodes); the live
// object then declares its items again and each declaration takes its value from
// the shadow by ident and kind. Shadow nodes are never stored themselves.
//
// A shadow holds its stored items in one of two forms:
// - as its own item list of property objects and child shadow nodes (class XML,
//   class JSON and the abstract load fill it item by item);
// - for the binary object stream, as a flat index over the stream's bytes
//   (TVardokStreamShadow): reading the stream checks every item and notes where it
//   lies, and a value is decoded only when a declaration claims it. A node of this
//   form is a cursor that is pointed at one stored node after another while the
//   rebuild walks the tree, and its own item list stays empty.
// The declarations ask through the Stored... operations below, which answer
// alike for both forms.

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/persistent/tv_property.h"
#include "framework/persistent/tv_vardok.h"

class TVardokStreamShadow;

// The property kinds of fixed width: their stream tag and their value read from its
// checked bytes after the ident, as their own reader takes it. Tag 0 for the others.
template <class P>
struct TV_FixedKind {
  static constexpr quint8 Tag = 0;
};
#define VARDOK_FIXED_KIND(Kind, ATag, Read)                                          \
  template <>                                                                       \
  struct TV_FixedKind<Kind> {                                                       \
    static constexpr quint8 Tag = ATag;                                             \
    [[gnu::always_inline]] static auto Value(const uchar* AValue) { return Read; } \
  };
VARDOK_FIXED_KIND(TV_PropertyByte, 3, quint8(AValue[0]))
VARDOK_FIXED_KIND(TV_PropertyInt16, 4, qFromLittleEndian<qint16>(AValue))
VARDOK_FIXED_KIND(TV_PropertyInt32, 5, qFromLittleEndian<qint32>(AValue))
VARDOK_FIXED_KIND(TV_PropertyWord16, 6, qFromLittleEndian<quint16>(AValue))
VARDOK_FIXED_KIND(TV_PropertyWord32, 7, qFromLittleEndian<quint32>(AValue))
VARDOK_FIXED_KIND(TV_PropertyReal, 8, std::bit_cast<double>(qFromLittleEndian<quint64>(AValue)))
VARDOK_FIXED_KIND(TV_PropertyDateTime, 9, std::bit_cast<double>(qFromLittleEndian<quint64>(AValue)))
VARDOK_FIXED_KIND(TV_PropertyTime, 12, std::bit_cast<double>(qFromLittleEndian<quint64>(AValue)))
VARDOK_FIXED_KIND(TV_PropertyUInt64, 14, qFromLittleEndian<quint64>(AValue))
#undef VARDOK_FIXED_KIND
// The kinds a declaration read again in place takes inline: the fixed ones, and a
// text of the UTF-16 stream form.
template <class P>
inline constexpr quint8 TV_InlineReloadTag = TV_FixedKind<P>::Tag;
template <>
inline constexpr quint8 TV_InlineReloadTag<TV_PropertyString> = 2;

// What the declarations of a class of fixed declarations make (VARDOK_FIXED_DECLARATIONS):
// each property's class, exact type, ident and stream tag in order, for the kinds read
// straight from their bytes. Noted once per class; None when they make anything else
// (another kind, a child, an ident twice), or made something else once, so the class's
// reads keep to the declarations.
struct TV_DeclaredItems {
  struct TItem {
    TV_PropertyClass Class;
    const std::type_info* Type;  // the class's very type, which the road takes
    quint8 Ident;
    quint8 Tag;
    quint8 Width;  // the value's bytes after the ident; 0 for a text (its length tells)
  };
  std::vector<TItem> Items;
  // What the stream's scan checks, in order: each text, and each run of the fixed kinds
  // between them with its bytes in all and each item's first two bytes (tag and ident)
  // at their offset in the run.
  struct TScanHead {
    quint16 Head;
    quint16 Offset;
  };
  struct TScanStep {
    quint32 Bytes;   // a run's
    quint16 Head;    // a text's
    quint16 First;   // a run's first head in ScanHeads
    quint16 Count;   // a run's heads; 0 for a text
  };
  std::vector<TScanStep> ScanSteps;
  std::vector<TScanHead> ScanHeads;
  std::array<quint64, 4> Idents{};  // their idents as bits
  bool Texts = false;  // a text among them: only the UTF-16 form is read straight
  bool None = false;

  // Whether the items are those, in that order, each of its class (a property of a
  // class derived from a kind answers it, as a declaration takes it).
  bool Are(const TV_ItemList::TList& AItems) const;
};

class TV_VardokLoaded : public TV_Vardok {
  VARDOK_CLASS(TV_VardokLoaded, TV_Vardok)

 public:
  // A blank node (no hook runs) carrying the stored class id.
  static std::unique_ptr<TV_VardokLoaded> NewShadow(quint16 AClassID = 0);

  // The class id read from the node; stored only, never compared with the live class.
  quint16 LoadedVardokClassID = 0;

  // Reads ident, class id, item count and the items (nodes recursively) into
  // the node's own item list.
  void TVLoad(TSReader& R) override;

  // The former items of an object read again in place (tv_vardok_stream.cpp).
  struct TReused;

  // The deepest nesting of nodes a stream may hold. Deeper streams are refused as
  // damaged instead of exhausting the call stack.
  static constexpr int MaxNodeDepth = 512;

  // ---- What the declarations ask while an object is rebuilt ----------------------
  // The number of stored items of the node.
  qint32 StoredCount() const { return FFlat ? FFlatCount : Count(); }
  // Whether a stored item (property or node) carries the ident.
  bool HasStoredItem(quint8 Ident) const;
  // When the first stored item with the ident is a property of exactly the
  // class of Dest, Dest takes its value and the answer is true. DestClass is
  // Dest's class when the caller has it at hand (it saves asking Dest).
  bool TakeStoredProperty(quint8 Ident, TV_Property& Dest, TV_PropertyClass DestClass = nullptr) const;
  // When the first stored item with the ident is a property of exactly the class,
  // appends a new property of Owner's own (placed behind Owner when there is room)
  // with its ident and value, and the answer is true.
  bool AppendStoredProperty(quint8 Ident, TV_PropertyClass PropertyClass, TV_Vardok& Owner) const;
  // The next stored property in order when it has the ident, exactly the class
  // and a kind read straight from its bytes: built in ABlock's room (nil: on its
  // own) with its ident and value, and taken. Nil, and nothing taken, otherwise.
  // Its room counts as AOwner's (item_blocks.h, TRoomCount).
  TV_Property* TakeNextDirectProperty(quint8 Ident, TV_PropertyClass PropertyClass,
                                      vardok_items::TItemBlock* ABlock, const void* AOwner) const;
  // A declaration of Owner that takes no former item nor the road above: a
  // stored property, or a new one.
  [[gnu::noinline]] static bool DeclareProperty(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident);
  // For a declaration read again in place (TV_Vardok::InitProperty): the value bytes
  // (after the ident) and the tag of the stored property next in order when it has
  // the ident and exactly the class, else nil; then its taking, as the lookup takes it.
  const uchar* NextStoredValue(quint8 Ident, TV_PropertyClass AClass, quint8& ATag) const;
  void TakeNextStored(quint8 Ident) const;
  // Whether the flat form's texts are of the UTF-16 form (NextStoredValue's bytes of a text).
  bool StoredTextsInUnicode() const;
  // The former item at the front of Owner's waiting items taking the text whose bytes
  // NextStoredValue answered; false, as a declaration of a stored item answers.
  [[gnu::noinline]] static bool ReloadFrontText(TV_Vardok& Owner, quint8 Ident, const uchar* APayload);
  // The declaration of a property of the kind P read again in place
  // (TV_Vardok::InitProperty<P>, TV_InlineReloadTag): when the former item at the front
  // of Owner's waiting items has the ident and exactly the class P and the stored
  // property next in order is of P's kind with the ident (a text of the UTF-16 form),
  // the former item takes its value, is taken and goes back into Owner's list, and
  // the answer is true; nothing changes otherwise.
  template <class P>
  static bool ReloadFront(TV_Vardok& Owner, quint8 Ident);
  // A declaration of Owner that is not read again in place (TV_Vardok::InitProperty).
  [[gnu::noinline]] static bool DeclareNew(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident);
  // Any other declaration of Owner read again in place.
  [[gnu::noinline]] static bool ReloadDeclaration(TV_Vardok& Owner, TV_PropertyClass PropertyClass, quint8 Ident);
  // When the node stores exactly the declared items in their order, each with its
  // ident and kind read straight from its bytes, and the former items are those
  // declared items, the former items take the stored values in order, each taken as
  // a lookup takes it, and the answer is true (TV_Vardok::ReadAgainAsDeclared). One
  // pass checks and takes: false from the first item that is not the one declared,
  // the items before it holding their stored values, which a rebuild gives them
  // again (the node's bytes were checked whole before any object was touched).
  bool TakeAsDeclared(TV_ItemList::TList& AItems, const TV_DeclaredItems& ADeclared) const;
  // The children of a collection (TV_Vardok::LoadClassCollection): each stored node of the
  // class (of any class for TV_Vardok's) becomes Owner's next child in stored order, a
  // former child read again in place where one fits, else a new one.
  void ReadCollection(TV_Vardok& Owner, TV_VardokClass VardokClass) const;
  // The first stored item with the ident when it is a node, else nil.
  TV_VardokLoaded* StoredNodeAt(quint8 Ident) const;
  // The first stored node that carries the ident, else nil.
  TV_VardokLoaded* FindStoredNode(quint8 Ident) const;
  // Visit(TV_VardokLoaded& Node) for every stored node, in stored order. In the
  // flat form a node handed to Visit is valid until Visit returns.
  template <class F>
  void ForEachStoredNode(F&& Visit) const;
  // Visit(std::unique_ptr<TV_Property> Copy) for every stored property of
  // exactly the class, in stored order: a new property with the stored ident and
  // value.
  template <class F>
  void ForEachStoredProperty(TV_PropertyClass PropertyClass, F&& Visit) const;

 private:
  friend class TVardokStreamShadow;
  friend class TV_Vardok;
  static constexpr quint32 NoPosition = std::numeric_limits<quint32>::max();
  // The former items of the object rebuilt from this node while its declarations
  // run: the object's rebuild hands them to its declarations through the node, nil
  // outside a rebuild in place.
  mutable TReused* FReused = nullptr;

  void LoadNode(TSReader& R, int Depth);
  // Whether the stored item at APosition is a property of exactly the class, and
  // the load of its ident and value into Dest.
  bool StoredPropertyIs(quint32 APosition, TV_PropertyClass AClass) const;
  void LoadStoredProperty(quint32 APosition, TV_Property& Dest) const;
  // AppendStoredProperty for the kinds the flat form decodes through their own
  // reader, and for the shadow of its own items.
  [[gnu::noinline]] bool AppendLoadedProperty(quint32 Position, TV_PropertyClass PropertyClass,
                                              TV_Vardok& Owner) const;
  // The position of the first stored item with the ident (an index into the
  // item list, or into the flat index), NoPosition when none.
  quint32 FirstStoredPosition(quint8 Ident) const;
  // The same when the item after the prefix (below) is not the one.
  quint32 FirstStoredPositionBeyondPrefix(quint8 Ident) const;
  static TV_VardokLoaded* AsShadowNode(TV_Object* Item);
  // A node that holds what its class declares is noted by the scan without its items
  // (FUnfilled: its declarations' number in the shadow): they are noted when first
  // asked, and a reload that takes the declared values in order never asks them.
  void Filled() const {
    if (FUnfilled) [[unlikely]]
      Fill();
  }
  [[gnu::noinline]] void Fill() const;
  // Every declared item counts as taken, as the lookups take them.
  void TakenAsDeclared(const TV_DeclaredItems& ADeclared) const;
  // The items take the values of the node's items that begin at APosition of ABytes, which
  // the scan checked are those declarations: false, the items before it holding their
  // values, from the first item that is not the one declared (a rebuild gives them again).
  static bool TakeDeclaredBytes(TV_ItemList::TList& AItems, const TV_DeclaredItems& ADeclared, const uchar* ABytes,
                                qint64 APosition);
  // The former child at the front of Owner's waiting items read again from the flat
  // index's node at Entry, which the scan noted by ADeclared, the declarations of the
  // child's class AClass (whose read's hooks are AHooks): nil, nothing taken, when that
  // child is not one of exactly that class with ident 0 and those items.
  std::unique_ptr<TV_Vardok> TakeChildAsDeclared(TV_Vardok& Owner, quint32 Entry, TV_VardokClass AClass,
                                                 const TV_DeclaredItems& ADeclared, quint32 AHooks) const;

  // The flat form: the index this cursor reads, the node it points at (its
  // items follow it up to FFlatEnd), its item count and its depth.
  const TVardokStreamShadow* FFlat = nullptr;
  quint32 FFlatNode = 0;
  quint32 FFlatEnd = 0;
  qint32 FFlatCount = 0;
  qint32 FFlatDepth = 0;
  mutable quint32 FUnfilled = 0;
  // Declarations mostly come in stored order. The items before FPrefixEnd have
  // all been handed out by lookups, and FPrefixIdents holds their idents: the
  // item at FPrefixEnd is the first of its ident when its ident is not among them.
  mutable quint32 FPrefixEnd = 0;
  mutable std::array<quint64, 4> FPrefixIdents{};
  // First position per ident, made on the first lookup in a node with many items
  // that the prefix does not answer.
  mutable std::vector<quint32> FIdentIndex;
};

// The former items of an object being read again in place, handed to its
// declarations through its load node (no lookup of the thread's): Count items from
// Items on, those taken nil, none before First still waiting.
struct TV_VardokLoaded::TReused {
  const TV_Vardok* Owner = nullptr;
  std::unique_ptr<TV_Object>* Items = nullptr;
  size_t Count = 0;
  size_t First = 0;

  // The item at First goes back into Owner's list, taken (inline: every declaration
  // read again in place puts its item back; the list's growth apart).
  [[gnu::always_inline]] void PutFrontBack(TV_Vardok& AOwner) {
    TV_ItemList::TList& list = AOwner.FItems.Edit();
    if (list.size() == list.capacity()) [[unlikely]]
      PutBackGrowing(list);
    else
      list.push_back(std::move(Items[First]));
    ++First;
  }
  [[gnu::noinline]] void PutBackGrowing(TV_ItemList::TList& AList);
  // The first item still waiting, nil when none.
  std::unique_ptr<TV_Object>* Front() {
    while (First < Count && !Items[First]) ++First;
    return First < Count ? &Items[First] : nullptr;
  }
};

// The flat shadow of one binary read: every stored item in stream order, a node
// followed by its subtree. Made by reading (and checking) one whole node from the
// stream; it shares the stream's bytes, so the stream must stay unchanged while
// the shadow lives.
class TVardokStreamShadow {
 public:
  // Reads the node after its tag byte: ident, class id, item count and the items,
  // nodes recursively. A damaged node raises 1631 (tag or nesting) or the stream
  // read error (data ends inside a field, a length beyond the data), and the
  // reader is left after the last byte consumed. With AByDeclarations (a read into an
  // object that holds items, so likely read again in place) a node that holds what its
  // class declares is noted without its items until they are asked (FillNode).
  TVardokStreamShadow(TSReader& R, bool AByDeclarations);
  ~TVardokStreamShadow();
  TVardokStreamShadow(const TVardokStreamShadow&) = delete;
  TVardokStreamShadow& operator=(const TVardokStreamShadow&) = delete;

  // The node read, as the cursor of depth 0.
  TV_VardokLoaded* Root() const { return Cursor(0, 0); }

 private:
  friend class TV_VardokLoaded;
  struct TItem {
    qint64 Value;     // a property: stream position of its ident byte; a node: its item count
    quint32 End;      // a node: the index after its subtree
    quint16 ClassID;  // a node: the stored class id
    quint8 Tag;       // 1 for a node, else the property kind
    quint8 Ident;
  };
  class TScanner;

  void Append(const TItem& Item) {
    if (FUsed == FCapacity) Reserve(std::max<size_t>(64, 2 * FCapacity));
    FItems[FUsed++] = Item;
  }
  void Reserve(size_t Capacity);
  void ReadNode(TScanner& S, quint32 Self, int Depth);
  void SkipPayload(TScanner& S, quint8 Tag, qint64 IdentPosition);
  // Notes up to AItemsLeft items (counted down) from APosition on into AItems from
  // AUsed on (advanced), below ARoomEnd: properties whose bytes are all there and
  // whose kinds tell their size, and with ANodes nodes of nothing else. Answers the
  // position after them; stops before any other item.
  static TItem PropertyItem(qint64 APosition, const uchar* AData);
  // The declarations of the class a node of the run stores, kept for the last class id,
  // and each one a node was noted by (its number is its place here plus one).
  struct TDeclaredOf {
    quint16 ClassID = 0;
    bool Known = false;
    const TV_DeclaredItems* Items = nullptr;
    quint32 Number = 0;
    std::vector<const TV_DeclaredItems*> Noted;
    const TV_DeclaredItems* For(quint16 AClassID) { return Known && AClassID == ClassID ? Items : Look(AClassID); }
    const TV_DeclaredItems* Look(quint16 AClassID);
  };
  static qint64 ScanRun(const uchar* AData, qint64 ASize, qint64 APosition, TItem* AItems, size_t& AUsed,
                        size_t ARoomEnd, qint32& AItemsLeft, bool AUnicode, bool ANodes, TDeclaredOf* ADeclared);
  // The position after the node's items at APosition when they are, in order, the items
  // its class declares, each whole within the data; else -1.
  static qint64 ScanAsDeclared(const uchar* AData, qint64 ASize, qint64 APosition, const TV_DeclaredItems& ADeclared);
  // The items of a node the scan noted by its declarations (TV_VardokLoaded::FUnfilled)
  // noted in their places as the scan notes any other.
  void FillNode(quint32 Node) const;
  quint32 Next(quint32 Index) const {
    return FItems[Index].Tag == 1 ? FItems[Index].End : Index + 1;
  }
  // The cursor of the depth, pointed at the node (made on first use).
  TV_VardokLoaded* Cursor(qint32 Depth, quint32 Node) const;
  TV_VardokLoaded* NewCursor(qint32 Depth) const;
  void PointCursor(TV_VardokLoaded& C, quint32 Node) const;
  // Decodes the stored property into Dest (ident and value).
  void LoadProperty(const TItem& Item, TV_Property& Dest) const;
  // Whether the stored kind's value is read straight from the bytes: a fixed
  // width, or a text of the UTF-16 form.
  bool HasDirectRoad(quint8 Tag) const;
  // The stored property built in the room of ABlock with its ident and value, its
  // room counted as AOwner's, for the kinds whose value is read straight from the
  // bytes; nil for the others.
  TV_Property* NewDirectProperty(const TItem& Item, vardok_items::TItemBlock* ABlock, const void* AOwner) const;

  std::unique_ptr<TItem[]> FItems;  // FUsed items, room for FCapacity
  size_t FUsed = 0;
  size_t FCapacity = 0;
  mutable std::vector<std::unique_ptr<TV_VardokLoaded>> FCursors;
  mutable TVardokStream FSource;  // shares the bytes of the stream read
  const uchar* FBytes;            // FSource's bytes
  quint8 FStringFormat;           // the text mode the items were checked in
  TDeclaredOf FDeclaredOf;
  bool FByDeclarations;
};

// Inline: a collection read points a cursor at each of its items.
inline void TVardokStreamShadow::PointCursor(TV_VardokLoaded& C, quint32 Node) const {
  const TItem& node = FItems[Node];
  C.FFlatNode = Node;
  C.FFlatEnd = node.End;
  C.FFlatCount = static_cast<qint32>(node.Value);
  C.FUnfilled = static_cast<quint32>(static_cast<quint64>(node.Value) >> 32);
  C.LoadedVardokClassID = node.ClassID;
  C.SetIdent(node.Ident);
  C.FPrefixEnd = Node + 1;
  C.FPrefixIdents.fill(0);
  C.FIdentIndex.clear();
}

inline TV_VardokLoaded* TVardokStreamShadow::Cursor(qint32 Depth, quint32 Node) const {
  TV_VardokLoaded* c = static_cast<size_t>(Depth) < FCursors.size() ? FCursors[static_cast<size_t>(Depth)].get() : nullptr;
  if (!c) c = NewCursor(Depth);
  PointCursor(*c, Node);
  return c;
}

// Inline: every declaration of a read asks, mostly for the next item in stored order.
inline quint32 TV_VardokLoaded::FirstStoredPosition(quint8 Ident) const {
  Filled();
  if (FFlat && FPrefixEnd < FFlatEnd) {
    const TVardokStreamShadow::TItem& next = FFlat->FItems[FPrefixEnd];
    quint64& word = FPrefixIdents[Ident >> 6];
    const quint64 bit = quint64(1) << (Ident & 63);
    if (next.Ident == Ident && !(word & bit)) {
      const quint32 pos = FPrefixEnd;
      word |= bit;
      FPrefixEnd = next.Tag == 1 ? next.End : pos + 1;
      return pos;
    }
  }
  return FirstStoredPositionBeyondPrefix(Ident);
}

template <class F>
void TV_VardokLoaded::ForEachStoredNode(F&& Visit) const {
  Filled();
  if (FFlat) {
    const auto& items = FFlat->FItems;
    for (quint32 i = FFlatNode + 1; i < FFlatEnd; i = FFlat->Next(i))
      if (items[i].Tag == 1) Visit(*FFlat->Cursor(FFlatDepth + 1, i));
    return;
  }
  for (const auto& item : FItems)
    if (TV_VardokLoaded* node = AsShadowNode(item.get())) Visit(*node);
}

template <class F>
void TV_VardokLoaded::ForEachStoredProperty(TV_PropertyClass PropertyClass, F&& Visit) const {
  Filled();
  if (FFlat) {
    const auto& items = FFlat->FItems;
    for (quint32 i = FFlatNode + 1; i < FFlatEnd; i = FFlat->Next(i)) {
      if (items[i].Tag == 1 || TV_Property::PropertyClassOfTag(items[i].Tag) != PropertyClass)
        continue;
      std::unique_ptr<TV_Property> p = TV_Property::NewProperty(PropertyClass);
      FFlat->LoadProperty(items[i], *p);
      Visit(std::move(p));
    }
    return;
  }
  for (const auto& item : FItems) {
    if (!item->IsProperty()) continue;
    auto* stored = static_cast<TV_Property*>(item.get());
    if (stored->ClassType() != PropertyClass) continue;
    std::unique_ptr<TV_Property> p = TV_Property::NewProperty(PropertyClass);
    p->SetIdent(stored->Ident());
    p->AssignValue(*stored);
    Visit(std::move(p));
  }
}

// Inline in every class's declarations: as a rule a read again in place finds the
// same items in the same order, and this road tells them without a call of its own or
// the kind's switch (P's tag and reader are known here).
template <class P>
[[gnu::always_inline]] inline bool TV_VardokLoaded::ReloadFront(TV_Vardok& Owner, quint8 Ident) {
  static_assert(TV_InlineReloadTag<P> != 0);
  TV_VardokLoaded* loaded = Owner.FLoadedVardok;
  TReused* r = loaded->FReused;
  if (!r || r->Owner != &Owner || r->First >= r->Count) return false;
  TV_Object* item = r->Items[r->First].get();
  // Its type tells the class without a call: a former item of a derived class takes
  // the general road.
  if (!item || item->Ident() != Ident || &typeid(*item) != &typeid(P)) return false;
  const TVardokStreamShadow* flat = loaded->FFlat;
  loaded->Filled();
  if (!flat || loaded->FPrefixEnd >= loaded->FFlatEnd) return false;
  const TVardokStreamShadow::TItem& next = flat->FItems[loaded->FPrefixEnd];
  quint64& word = loaded->FPrefixIdents[Ident >> 6];
  const quint64 bit = quint64(1) << (Ident & 63);
  // A node's tag (1) is no property's: the tag test also tells a node.
  if (next.Ident != Ident || next.Tag != TV_InlineReloadTag<P> || (word & bit)) return false;
  const uchar* payload = flat->FBytes + next.Value + 1;
  if constexpr (TV_FixedKind<P>::Tag != 0) {
    static_cast<P&>(*item).SetValue(TV_FixedKind<P>::Value(payload));
  } else {
    if (flat->FStringFormat != 3) return false;
    static_cast<P&>(*item).LoadUnicode(Ident, reinterpret_cast<const char*>(payload + 4),
                                       qFromLittleEndian<qint32>(payload));
  }
  // Taken as the lookup takes it.
  word |= bit;
  ++loaded->FPrefixEnd;
  r->PutFrontBack(Owner);
  return true;
}

template <class P>
[[gnu::always_inline]] inline bool TV_Vardok::InitProperty(qint32 PropertyIdent) {
  if constexpr (TV_InlineReloadTag<P> != 0) {
    if (FReusing && TV_VardokLoaded::ReloadFront<P>(*this, static_cast<quint8>(PropertyIdent & 0xFF)))
      return false;
  }
  return InitProperty(P::StaticClass(), PropertyIdent);
}
