// TV_Vardok: construction, destruction, deep copy and the item list.

#include "framework/persistent/tv_vardok.h"

#include <algorithm>
#include <stdexcept>

#include "core/collections.h"
#include "core/real_numbers.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/item_blocks.h"

const TV_VardokClassInfo TV_Vardok::ClassInfo{"TV_Vardok", nullptr, 1, &TV_Vardok::NewInstance, {},
                                              sizeof(TV_Vardok),   0,       &typeid(TV_Vardok), true};


namespace {
const vardok_detail::ClassCatalogueEntry TV_Vardok_CatalogueEntry(&TV_Vardok::ClassInfo);

// True when Candidate is Obj itself or one of its ancestors by parent link.
bool IsSelfOrAncestor(const TV_Vardok* Candidate, const TV_Vardok* Obj) {
  for (const TV_Vardok* p = Obj; p; p = p->ParentVardok)
    if (p == Candidate) return true;
  return false;
}
}  // namespace

// ---- Enumerator --------------------------------------------------------------------

bool TV_VardokEnumerator::MoveNext() {
  if (FIndex < FVardok.Count() - 1) {
    ++FIndex;
    return true;
  }
  return false;
}

TV_Object* TV_VardokEnumerator::Current() const { return FVardok.At(FIndex); }

// ---- Construction and destruction --------------------------------------------------

TV_Vardok::TV_Vardok() : TV_Object(KindVardok) {}

TV_Vardok::~TV_Vardok() { DestroySequence(); }

TV_Vardok* TV_Vardok::NewInstance() { return new TV_Vardok(); }

TV_Vardok* TV_Vardok::NewBlank(TV_VardokClass AClass, std::size_t AListRoom) {
  if (!AClass || !AClass->NewInstance)
    throw std::invalid_argument("TV_Vardok: no class to create");
  // The room its class's creations needed so far, behind the object: its
  // properties then share its allocation.
  return NewBlankWithRoom(AClass, AClass->PropertyRoom.load(std::memory_order_relaxed) + AListRoom);
}

TV_Vardok* TV_Vardok::NewBlankWithRoom(TV_VardokClass AClass, std::size_t ARoom) {
  if (!AClass || !AClass->NewInstance)
    throw std::invalid_argument("TV_Vardok: no class to create");
  vardok_items::TObjectRoom room(ARoom);
  TV_Vardok* o = AClass->NewInstance();
  o->FItemBlock = room.Block();
  return o;
}

std::unique_ptr<TV_Property> TV_Vardok::NewOwnProperty(TV_PropertyClass PropertyClass) {
  vardok_items::TRoomCount::Note(this, vardok_items::PlacedSize(PropertyClass));
  return std::unique_ptr<TV_Property>(vardok_items::NewPlacedProperty(FItemBlock, PropertyClass));
}

void TV_Vardok::DestroySequence() {
  if (FDestroyed) return;
  FDestroyed = true;
  // Items that were never wanted are not made to be freed.
  SetItemsPending(false);
  FreeAll();
  FreeRuntimeData();
}

void TV_Vardok::InitFields(bool AClassFileName) {
  FItems.clear();
  ResetFields(AClassFileName);
}

void TV_Vardok::RunCreateSequence() {
  vardok_items::TRoomCount count(this, ClassType()->PropertyRoom);
  FLoadedVardok = nullptr;
  InitFields();
  InitProperties();
  NoteDeclaredItems(false);
  CreateRuntimeData();
  AfterInitProperties();
}

std::unique_ptr<TV_Vardok> TV_Vardok::Create(TV_VardokClass AClass) {
  std::unique_ptr<TV_Vardok> o(NewBlank(AClass));
  o->RunCreateSequence();
  return o;
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateRoot(TV_VardokClass AClass) {
  std::unique_ptr<TV_Vardok> o = Create(AClass);
  o->InitHelp();
  return o;
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateLocal(TV_VardokClass AClass) { return CreateRoot(AClass); }
std::unique_ptr<TV_Vardok> TV_Vardok::CreateGlobal(TV_VardokClass AClass) { return CreateRoot(AClass); }
std::unique_ptr<TV_Vardok> TV_Vardok::CreateRuntime(TV_VardokClass AClass) { return CreateRoot(AClass); }

std::unique_ptr<TV_Vardok> TV_Vardok::CreateRuntime(TV_VardokClass AClass, TV_Vardok* AParent) {
  std::unique_ptr<TV_Vardok> o = CreateRoot(AClass);
  o->ParentVardok = AParent;
  return o;
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateWithParent(TV_VardokClass AClass, TV_Vardok* AParent) {
  std::unique_ptr<TV_Vardok> o(NewBlank(AClass));
  o->ParentVardok = AParent;
  o->RunCreateSequence();
  o->InitHelp();
  return o;
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateEmpty(TV_VardokClass AClass, TV_Vardok* AParent, std::size_t ARoom) {
  std::unique_ptr<TV_Vardok> o(ARoom > 0 ? NewBlankWithRoom(AClass, ARoom) : NewBlank(AClass));
  o->FLoadedVardok = nullptr;
  o->ParentVardok = AParent;
  o->InitFields();
  return o;
}

TV_Vardok* TV_Vardok::NewRoot(TV_VardokClass AClass) { return CreateRoot(AClass).release(); }

TV_Vardok* TV_Vardok::NewRuntime(TV_VardokClass AClass, TV_Vardok* AParent) {
  return CreateRuntime(AClass, AParent).release();
}

qint32 TV_Vardok::GetVardokClassRegGUID() const {
  return VardokClassRegistry().GetVardokClassGUID(ClassName());
}

qint32 TV_Vardok::GetLanguageID() const {
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok) {
    const qint32 id = p->GetLanguageID();
    if (id != -1) return id;
  }
  return -1;
}

// ---- Deep copy ---------------------------------------------------------------------

namespace {
// A copy's item list up to this long goes behind the copy with its properties; a longer
// one (a collection's) takes an allocation of its own, as a read places them.
constexpr size_t kPlacedCopyList = 32;

// The source is mostly shared definitions, cold in the cache by the time an object
// copies them: the items a few places on are asked for while one is looked at.
constexpr size_t kCopyAhead = 4;
}  // namespace

TV_Vardok::TCopyRoom TV_Vardok::CopyRoomOf(const TItemList& ASource) {
  TCopyRoom room;
  const size_t n = ASource.size();
  if (n <= kPlacedCopyList) room.List = vardok_items::PlacedListSize(n, sizeof(TItemList::value_type));
  for (size_t i = 0; i < std::min(kCopyAhead, n); ++i) __builtin_prefetch(ASource[i].get());
  for (size_t i = 0; i < n; ++i) {
    if (i + kCopyAhead < n) __builtin_prefetch(ASource[i + kCopyAhead].get());
    const TV_Object* item = ASource[i].get();
    if (item->IsProperty()) {
      room.Properties += vardok_items::PlacedSize(static_cast<const TV_Property*>(item)->ClassType());
      ++room.PropertyCount;
    }
  }
  return room;
}

void TV_Vardok::CopyStructureFrom(const TV_Vardok& S) {
  FreeAll();
  CopyItemsFrom(S, CopyRoomOf(S.FItems.List()));
}

void TV_Vardok::CopyItemsFrom(const TV_Vardok& S, const TCopyRoom& ARoom) {
  const TItemList& source = S.FItems.List();
  // The copies go behind this object when its room holds them; an object copied into
  // again has spent its room, and they take a block of their own. Either way one
  // allocation or none, not one per property.
  vardok_items::TItemBlock* block = FItemBlock;
  vardok_items::TItemBlock* own = nullptr;
  const size_t room = ARoom.Properties + ARoom.List;
  if (room > 0 && !vardok_items::HasRoom(block, room)) block = own = vardok_items::NewPropertyBlock(room);
  struct TLetGo {
    vardok_items::TItemBlock* Block;
    ~TLetGo() { vardok_items::LetGoBlock(Block); }
  } letGo{own};
  vardok_items::NewPlacedList(ARoom.List ? block : nullptr, [&] { FItems.reserve(source.size()); });
  vardok_items::TPlacedRun placed(room > 0 ? block : nullptr, ARoom.PropertyCount);
  for (size_t i = 0; i < std::min(kCopyAhead, source.size()); ++i) __builtin_prefetch(source[i].get());
  for (size_t i = 0; i < source.size(); ++i) {
    if (i + kCopyAhead < source.size()) __builtin_prefetch(source[i + kCopyAhead].get());
    const auto& item = source[i];
    if (item->IsProperty()) {
      const auto* src = static_cast<const TV_Property*>(item.get());
      TV_PropertyClass cls = src->ClassType();
      vardok_items::TRoomCount::Note(this, vardok_items::PlacedSize(cls));
      std::unique_ptr<TV_Property> p(placed.New(cls));
      p->SetIdent(src->Ident());
      TV_Property* added = static_cast<TV_Property*>(AppendItem(std::move(p)));
      added->AssignValue(*src);
    } else if (item->IsVardok()) {
      const auto* src = static_cast<const TV_Vardok*>(item.get());
      TV_VardokClass cls = src->ClassType();
      // The child is made with the room its copies take (at least what its class's
      // creations took, for what its hooks add).
      const TCopyRoom childRoom = CopyRoomOf(src->FItems.List());
      auto* child = static_cast<TV_Vardok*>(AppendItem(CreateEmpty(
          cls, this,
          std::max<size_t>(cls->PropertyRoom.load(std::memory_order_relaxed), childRoom.Properties) +
              childRoom.List)));
      child->CreateRuntimeData();
      child->SetIdent(src->Ident());
      child->SortID = src->SortID;
      child->SetClassFileName(src->GetClassFileName());
      // A new child mostly holds no items: nothing to free first, the change counted.
      if (child->FItems.List().empty()) {
        child->NoteWatchedChange();
        child->CopyItemsFrom(*src, childRoom);
      } else
        child->CopyStructureFrom(*src);
    }
  }
  AssignRuntime(&S);
  AfterInitProperties();
  InitHelp();
}

void TV_Vardok::AssignClass(const TV_Vardok* Source) {
  if (!Source || Source == this) return;
  // Copying from inside the own tree (an ancestor or a descendant) would free or
  // grow the very list being read: copy from a detached snapshot instead.
  if (IsSelfOrAncestor(this, Source) || IsSelfOrAncestor(Source, this)) {
    std::unique_ptr<TV_Vardok> snapshot = Source->CreateRootClassCopy();
    CopyStructureFrom(*snapshot);
    SetClassFileName(snapshot->GetClassFileName());
    return;
  }
  CopyStructureFrom(*Source);
  SetClassFileName(Source->GetClassFileName());
}

void TV_Vardok::AssignProperties(const TV_Vardok* Source) {
  if (!Source || Source == this) return;
  const qint32 n = std::min(Count(), Source->Count());
  for (qint32 i = 0; i < n; ++i) {
    TV_Object* src = Source->FItems[i].get();
    TV_Object* dst = FItems[i].get();
    if (src->IsProperty()) {
      // Objects of one class pair items of one kind; a mismatched pair is skipped.
      auto* sp = static_cast<TV_Property*>(src);
      auto* dp = dst->IsProperty() ? static_cast<TV_Property*>(dst) : nullptr;
      if (dp && dp->ClassType() == sp->ClassType()) dp->AssignValue(*sp);
    } else if (src->IsVardok() && dst->IsVardok()) {
      static_cast<TV_Vardok*>(dst)->AssignProperties(static_cast<TV_Vardok*>(src));
    }
  }
}

void TV_Vardok::ResetProperties() {
  FreeAll();
  InitProperties();
  AfterInitProperties();
  InitHelp();
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateRuntimeClass(TV_VardokClass VardokClass) {
  return CreateWithParent(VardokClass, this);
}

void TV_Vardok::CheckAssignRuntimeClass(const TV_Vardok* SourceClass,
                                        std::unique_ptr<TV_Vardok>& DestinationClass) {
  if (!SourceClass) {
    DestinationClass.reset();
  } else if (DestinationClass) {
    DestinationClass->AssignClass(SourceClass);
  } else {
    DestinationClass = SourceClass->CreateRootClassCopy();
    DestinationClass->ParentVardok = this;
  }
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateRootClassCopy() const {
  std::unique_ptr<TV_Vardok> copy = CreateEmpty(ClassType(), nullptr);
  copy->CreateRuntimeData();
  copy->AssignClass(this);
  return copy;
}

std::unique_ptr<TV_Vardok> TV_Vardok::CreateCopy() const {
  std::unique_ptr<TV_Vardok> copy = CreateRootClassCopy();
  copy->ParentVardok = ParentVardok;
  return copy;
}

// ---- Item list ---------------------------------------------------------------------

void TV_Vardok::CheckIndex(qint32 Index) const {
  if (Index < 0 || Index >= Count()) RaiseListIndexError(Index, Count());
}

TV_Object* TV_Vardok::At(qint32 Index) const {
  CheckIndex(Index);
  return FItems[Index].get();
}

void TV_Vardok::Insert(TV_Object* Item) { FItems.emplace_back(Item); }

void TV_Vardok::Insert(std::unique_ptr<TV_Object> Item) { FItems.push_back(std::move(Item)); }

void TV_Vardok::AtInsert(qint32 Index, TV_Object* Item) {
  if (Index < 0 || Index > Count()) RaiseListIndexError(Index, Count());
  FItems.emplace(FItems.begin() + Index, Item);
}

qint32 TV_Vardok::IndexOf(const TV_Object* Item) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (FItems[i].get() == Item) return i;
  return -1;
}

void TV_Vardok::Exchange(qint32 Index1, qint32 Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[Index1], FItems[Index2]);
}

void TV_Vardok::MoveItem(qint32 CurIndex, qint32 NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  std::unique_ptr<TV_Object> item = std::move(FItems[CurIndex]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

bool TV_Vardok::ExchangeList(qint32 DestIndex, const TIntegerList& MoveList, qint32& MovedIdx) {
  const qint32 n = Count();
  if (MoveList.Count() == 0 || n == 0 || DestIndex < 0) return false;
  qint32 d = DestIndex;
  bool atEnd = false;
  if (d > n - 1) {
    d = n - 1;
    atEnd = true;
  }
  if (MoveList.Contains(d)) return false;
  // The list expects distinct valid positions; anything else changes nothing.
  std::vector<bool> moved(n, false);
  for (qint32 i = 0; i < MoveList.Count(); ++i) {
    const qint32 p = MoveList.Items(i);
    if (p < 0 || p >= n || moved[p]) return false;
    moved[p] = true;
  }
  std::vector<qint32> order;
  std::vector<bool> used(n, false);
  order.reserve(n);
  for (qint32 i = 0; i < d; ++i)
    if (!moved[i]) {
      order.push_back(i);
      used[i] = true;
    }
  if (atEnd) {
    order.push_back(d);
    used[d] = true;
  }
  MovedIdx = static_cast<qint32>(order.size());
  for (qint32 i = 0; i < MoveList.Count(); ++i) {
    order.push_back(MoveList.Items(i));
    used[MoveList.Items(i)] = true;
  }
  for (qint32 i = 0; i < n; ++i)
    if (!used[i]) order.push_back(i);
  TItemList newItems;
  newItems.reserve(n);
  for (qint32 p : order) newItems.push_back(std::move(FItems[p]));
  FItems = std::move(newItems);
  return true;
}

void TV_Vardok::AtDelete(qint32 Index) {
  CheckIndex(Index);
  (void)FItems[Index].release();  // the caller holds the item from now on
  FItems.erase(FItems.begin() + Index);
}

void TV_Vardok::Delete(const TV_Object* Item) {
  const qint32 i = IndexOf(Item);
  if (i >= 0) AtDelete(i);
}

void TV_Vardok::DeleteAll() {
  for (auto& item : FItems) (void)item.release();
  FItems.clear();
}

void TV_Vardok::AtFree(qint32 Index) {
  CheckIndex(Index);
  std::unique_ptr<TV_Object> item = std::move(FItems[Index]);
  FItems.erase(FItems.begin() + Index);
  item.reset();
}

void TV_Vardok::FreeI(const TV_Object* Item) {
  const qint32 i = IndexOf(Item);
  if (i >= 0) AtFree(i);
}

void TV_Vardok::FreeAll() {
  // Detach the list first: an item's own destruction then never sees freed siblings.
  TItemList items;
  items.swap(FItems);
  vardok_items::TReleaseRun run;
  // The items of a long list are cold by now: fetched a few ahead, with what follows
  // them, they come in while the ones before are freed.
  const size_t n = items.size();
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const TV_Object* ahead = items[i + kAhead].get();
      vardok_items::PrefetchItem(ahead);
      // With its head word, which lies before it: on the line before when the item starts one.
      __builtin_prefetch(reinterpret_cast<const char*>(ahead) - sizeof(void*));
    }
    run.Free(items[i].release());
  }
}

void TV_Vardok::WatchTree() const {
  Watch();
  for (const auto& item : FItems.List()) {
    if (item->IsVardok())
      static_cast<const TV_Vardok&>(*item).WatchTree();
    else
      item->Watch();
  }
}

void TV_Vardok::FreeMySelf() {
  if (ParentVardok) ParentVardok->FreeI(this);
}

void TV_Vardok::SetSortIDsByOrder() {
  for (qint32 i = 0; i < Count(); ++i)
    if (FItems[i]->IsVardok()) static_cast<TV_Vardok*>(FItems[i].get())->SortID = i + 1;
}

// ---- Sorting and search ------------------------------------------------------------

TVardokVariant TV_Vardok::GetSortValue() const { return TVardokVariant(SortID); }

namespace {
// Ordinal comparison by code unit; with IgnoreCase ASCII letters compare as upper case.
int CompareTextOrdinal(const QString& a, const QString& b, bool IgnoreCase) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    ushort ca = a.at(i).unicode();
    ushort cb = b.at(i).unicode();
    if (IgnoreCase) {
      if (ca >= 'a' && ca <= 'z') ca -= 32;
      if (cb >= 'a' && cb <= 'z') cb -= 32;
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

int TV_Vardok::CompareSortValues(const TVardokVariant& A, const TVardokVariant& B,
                                 bool IgnoreCase) {
  switch (A.Type()) {
    case vvtInt32:
    case vvtDouble:
    case vvtByte:
    case vvtWord16:
    case vvtWord32:
      return CompareReals(A.ToDouble(), B.ToDouble());
    case vvtString:
      return CompareTextOrdinal(A.ToString(), B.ToString(), IgnoreCase);
    default:
      throw std::runtime_error("TV_OBJ: Variant Sort VarType undefined");
  }
}

void TV_Vardok::SortItems(bool Descending, bool IgnoreCase, bool ByValue, quint8 PropertyID) {
  if (FItems.empty()) return;
  struct Entry {
    TV_Vardok* Obj;
    TVardokVariant Value;
    qsizetype Pos;
  };
  std::vector<Entry> entries;
  for (qsizetype i = 0; i < static_cast<qsizetype>(FItems.size()); ++i) {
    if (!FItems[i]->IsVardok()) continue;
    auto* v = static_cast<TV_Vardok*>(FItems[i].get());
    entries.push_back({v, ByValue ? v->GetPropertyValue(PropertyID) : v->GetSortValue(), i});
  }
  // The comparison is not transitive within the real epsilon, so a merge sort
  // (which never runs past its range on such an order) is used. A failing
  // comparison leaves the list as it was.
  std::stable_sort(entries.begin(), entries.end(), [IgnoreCase](const Entry& a, const Entry& b) {
    const int c = CompareSortValues(a.Value, b.Value, IgnoreCase);
    if (c != 0) return c < 0;
    return a.Obj->SortID < b.Obj->SortID;
  });
  // Property items have no sort value; they keep their places in front.
  TItemList sorted;
  sorted.reserve(FItems.size());
  for (auto& item : FItems)
    if (!item->IsVardok()) sorted.push_back(std::move(item));
  const qint32 firstChild = static_cast<qint32>(sorted.size());
  for (qsizetype i = 0; i < static_cast<qsizetype>(entries.size()); ++i)
    entries[i].Obj->SortID = firstChild + static_cast<qint32>(i) + 1;
  if (Descending) std::reverse(entries.begin(), entries.end());
  for (const Entry& e : entries) sorted.push_back(std::move(FItems[e.Pos]));
  FItems = std::move(sorted);
}

void TV_Vardok::SortUp(bool IgnoreCase) { SortItems(false, IgnoreCase, false, 0); }
void TV_Vardok::SortDown(bool IgnoreCase) { SortItems(true, IgnoreCase, false, 0); }
void TV_Vardok::SortUpByValue(quint8 PropertyID, bool IgnoreCase) {
  SortItems(false, IgnoreCase, true, PropertyID);
}
void TV_Vardok::SortDownByValue(quint8 PropertyID, bool IgnoreCase) {
  SortItems(true, IgnoreCase, true, PropertyID);
}

bool TV_Vardok::Search(const TVardokVariant& Key, qint32& Index, bool IgnoreCase) const {
  qint32 lo = 0;
  qint32 hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const qint32 mid = (lo + hi) / 2;
    TV_Object* item = FItems[mid].get();
    const TVardokVariant v =
        item->IsVardok() ? static_cast<TV_Vardok*>(item)->GetSortValue() : TVardokVariant();
    const int c = CompareSortValues(v, Key, IgnoreCase);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}
