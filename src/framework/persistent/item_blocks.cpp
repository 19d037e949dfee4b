#include "framework/persistent/item_blocks.h"
#include "framework/persistent/item_room.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDOK_ITEMS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VARDOK_ITEMS_ASAN)
#define VARDOK_ITEMS_ASAN 1
#endif
#ifdef VARDOK_ITEMS_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include "framework/persistent/tv_object.h"
#include "framework/persistent/tv_property.h"

namespace vardok_items {

namespace {

constexpr std::size_t RoundUp(std::size_t ASize, std::size_t AStep) { return (ASize + AStep - 1) / AStep * AStep; }

// The head word of an item allocated on its own: which of the two heads it has
// (TReleaseRun::Free in the header tells both from a block as the words 0 and 1).
TItemBlock* const kAloneWord = nullptr;
TItemBlock* const kAloneObject = reinterpret_cast<TItemBlock*>(std::uintptr_t(1));

// The depth of the TBulkRooms living on this thread; while above 0 the thread fills
// its shared block (tBulkBlock, item_room.h), whose count holds kBulkHold more than
// the items freed until the thread is done with it, so it stays above zero.
VARDOK_HOT_TLS thread_local int tBulkDepth = 0;
// The shared blocks the outermost TBulkRoom of this thread has taken so far.
VARDOK_HOT_TLS thread_local std::size_t tBulkTaken = 0;
constexpr quint32 kBulkHold = quint32(1) << 30;
static_assert(kBulkBlock / kWord < kBulkHold);

void* Headed(char* AItem, TItemBlock* ABlock) {
  reinterpret_cast<TItemBlock**>(AItem)[-1] = ABlock;
  return AItem;
}

void* Alone(std::size_t AHead, std::size_t ASize, TItemBlock* AWord) {
  void* raw = std::malloc(AHead + ASize);
  if (!raw) throw std::bad_alloc();
  return Headed(static_cast<char*>(raw) + AHead, AWord);
}

// Shared blocks freed by their last item wait here for the next read, as many as
// one of the last reads took (at most kMaxKeptBlocks): the allocator would give a
// freed tree's pages back to the system and the next read fault them in again.
// Blocks go and come on any thread, so the list is locked (once per block).
struct TKeptBlock {
  TKeptBlock* Next;
};
struct TKeptBlocks {
  std::mutex Lock;
  TKeptBlock* First = nullptr;
  std::size_t Count = 0;
  std::size_t Limit = 0;
  // The blocks the last reads took, and the last fills.
  std::size_t Reads[kKeptReads] = {};
  std::size_t NextRead = 0;
  std::size_t Fills[kKeptFills] = {};
  std::size_t NextFill = 0;
};
constinit TKeptBlocks gKept;

// While kept, a block's room is out of bounds to the address checker but for its link.
void MarkKept(void* ARaw) noexcept {
#ifdef VARDOK_ITEMS_ASAN
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(ARaw) + sizeof(TKeptBlock), kBulkBlock - sizeof(TKeptBlock));
#else
  (void)ARaw;
#endif
}

void MarkTaken(void* ARaw) noexcept {
#ifdef VARDOK_ITEMS_ASAN
  ASAN_UNPOISON_MEMORY_REGION(ARaw, kBulkBlock);
#else
  (void)ARaw;
#endif
}

// Keeps a freed shared block for the next read, or frees it beyond the limit.
void KeepOrFree(void* ARaw) noexcept {
  {
    std::lock_guard<std::mutex> lock(gKept.Lock);
    if (gKept.Count < gKept.Limit) {
      gKept.First = new (ARaw) TKeptBlock{gKept.First};
      ++gKept.Count;
      MarkKept(ARaw);
      return;
    }
  }
  std::free(ARaw);
}

// A kept block's room, or nil.
void* TakeKept() noexcept {
  std::lock_guard<std::mutex> lock(gKept.Lock);
  TKeptBlock* b = gKept.First;
  if (!b) return nullptr;
  MarkTaken(b);
  gKept.First = b->Next;
  --gKept.Count;
  return b;
}

// A read (or with AFill a fill) that took ABlocks shared blocks has ended: the limit
// becomes the most one of the last reads took, or the last fills together (the tables
// of one object are filled one after another and live at once), whichever is more, and
// the kept blocks beyond it go back. Reads and fills keep apart counts: a server's many
// small reads then do not give back the blocks its large tables come back for.
void NoteRead(std::size_t ABlocks, bool AFill = false) noexcept {
  TKeptBlock* surplus = nullptr;
  {
    std::lock_guard<std::mutex> lock(gKept.Lock);
    if (AFill) {
      gKept.Fills[gKept.NextFill] = ABlocks;
      gKept.NextFill = (gKept.NextFill + 1) % kKeptFills;
    } else {
      gKept.Reads[gKept.NextRead] = ABlocks;
      gKept.NextRead = (gKept.NextRead + 1) % kKeptReads;
    }
    const std::size_t most = std::max(*std::max_element(std::begin(gKept.Reads), std::end(gKept.Reads)),
                                      std::accumulate(std::begin(gKept.Fills), std::end(gKept.Fills), std::size_t(0)));
    gKept.Limit = std::min(most, kMaxKeptBlocks);
    while (gKept.Count > gKept.Limit) {
      TKeptBlock* b = gKept.First;
      MarkTaken(b);
      gKept.First = b->Next;
      --gKept.Count;
      b->Next = surplus;
      surplus = b;
    }
  }
  while (surplus) {
    TKeptBlock* next = surplus->Next;
    std::free(surplus);
    surplus = next;
  }
}

// Gives back ACount items of the block; the block goes with its last.
void ReleaseBlock(TItemBlock* ABlock, quint32 ACount = 1) noexcept {
  if (ABlock->Live.fetch_sub(ACount, std::memory_order_acq_rel) == ACount) {
    const bool shared = ABlock->Shared();
    ABlock->~TItemBlock();
    if (shared)
      KeepOrFree(ABlock);
    else
      std::free(ABlock);
  }
}

// Ends this thread's filling of its shared block; the block lives on with its items.
void RetireBulkBlock() noexcept {
  if (TItemBlock* b = tBulkBlock) {
    tBulkBlock = nullptr;
    ReleaseBlock(b, kBulkHold - tBulkPlaced);
  }
}

TItemBlock* NewBulkBlock() {
  void* raw = TakeKept();
  if (!raw) raw = std::malloc(kBulkBlock);
  if (!raw) throw std::bad_alloc();
  ++tBulkTaken;
  RetireBulkBlock();
  auto* b = new (raw) TItemBlock;
  b->Live.store(kBulkHold, std::memory_order_relaxed);
  tBulkPlaced = 0;
  b->Next = static_cast<char*>(raw) + sizeof(TItemBlock);
  b->Start(kBulkBlock - sizeof(TItemBlock), true);
  tBulkBlock = b;
  return b;
}

// An object with AExtra bytes of room behind it in this thread's shared block.
void* BulkObject(std::size_t ASize, std::size_t AExtra) {
  const std::size_t need = kObjectHead + RoundUp(ASize, kObjectHead);
  TItemBlock* b = tBulkBlock;
  if (!b || b->Left() < need + AExtra + kObjectHead) b = NewBulkBlock();
  char* at = b->Take(need, kObjectHead);
  ++tBulkPlaced;
  tObjectBlock = b;
  return Headed(at + kObjectHead, b);
}
}  // namespace

void* AllocateProperty(std::size_t ASize) {
  TItemBlock* b = tPlaceIn;
  tPlaceIn = nullptr;
  // Counted before the construction: a failing one gives its room back by delete.
  return PropertyRoom(b, ASize);
}

void* AloneProperty(std::size_t ASize) { return Alone(kWord, ASize, kAloneWord); }

void* Allocate(std::size_t ASize) {
  if (tObjectRoom) {
    // An object: its head keeps it at the allocator's alignment.
    tObjectRoom = false;
    const std::size_t extra = tObjectExtra;
    if (tBulkDepth > 0 && (extra > 0 || tObjectShared) && kObjectHead + ASize + extra <= kMaxBulkObject)
      return BulkObject(ASize, extra);
    if (extra == 0) return Alone(kObjectHead, ASize, kAloneObject);
    const std::size_t need = kObjectHead + RoundUp(ASize, kObjectHead);
    void* raw = std::malloc(sizeof(TItemBlock) + need + extra);
    if (!raw) throw std::bad_alloc();
    auto* b = new (raw) TItemBlock;
    b->Live.store(1, std::memory_order_relaxed);
    char* at = static_cast<char*>(raw) + sizeof(TItemBlock);
    b->Next = at + need;
    b->Start(extra, false);
    tObjectBlock = b;
    return Headed(at + kObjectHead, b);
  }
  return Alone(kObjectHead, ASize, kAloneObject);
}

// An item of a block given back while a release run lives on the thread counts
// into the run, and the block's count changes by the end of it.
void Release(void* APtr) noexcept {
  if (!APtr) return;
  char* item = static_cast<char*>(APtr);
  TItemBlock* b = reinterpret_cast<TItemBlock**>(item)[-1];
  if (b == kAloneWord) {
    std::free(item - kWord);
    return;
  }
  if (b == kAloneObject) {
    std::free(item - kObjectHead);
    return;
  }
  if (TReleaseRun* run = TReleaseRun::tRun)
    run->Count(b);
  else
    ReleaseBlock(b);
}

TReleaseRun::TReleaseRun() noexcept : FOuter(tRun) {
  if (!FOuter) tRun = this;
}

TReleaseRun::~TReleaseRun() {
  if (FOuter) return;
  tRun = nullptr;
  Flush();
}

void TReleaseRun::Flush() noexcept {
  if (FCount == 0) return;
  ReleaseBlock(FBlock, FCount);
  FCount = 0;
}

TBulkRoom::TBulkRoom() {
  if (tBulkDepth++ == 0) tBulkTaken = 0;
}

TBulkRoom::TBulkRoom(TBulkFill& AFill) {
  // Inside another room of this thread the objects go with that room's.
  if (tBulkDepth++ > 0) return;
  FFill = &AFill;
  tBulkBlock = AFill.FBlock;
  tBulkPlaced = AFill.FPlaced;
  tBulkTaken = AFill.FTaken;
}

TBulkRoom::~TBulkRoom() {
  if (--tBulkDepth > 0) return;
  if (TBulkFill* fill = FFill) {
    fill->FBlock = tBulkBlock;
    fill->FPlaced = tBulkPlaced;
    fill->FTaken = tBulkTaken;
    tBulkBlock = nullptr;
    return;
  }
  RetireBulkBlock();
  NoteRead(tBulkTaken);
}

void TBulkFill::End() noexcept {
  if (TItemBlock* b = FBlock) {
    FBlock = nullptr;
    ReleaseBlock(b, kBulkHold - FPlaced);
  }
  // A fill that took no block says nothing of the blocks worth keeping.
  if (FTaken > 0) NoteRead(FTaken, true);
  FTaken = 0;
  FPlaced = 0;
}

std::size_t KeptBulkBlocks() {
  std::lock_guard<std::mutex> lock(gKept.Lock);
  return gKept.Count;
}

TV_Property* NewPlacedProperty(TItemBlock* ABlock, const TV_PropertyClassInfo* AClass) {
  // Built straight in the block's room: the allocation operators are not asked.
  if (void* at = ABlock ? TakePlaced(ABlock, PlacedSize(AClass)) : nullptr) {
    TV_Property* p = AClass->PlaceInstance(at);
    // Counted once built: the room of a construction that fails is only left unused.
    CountPlaced(ABlock);
    return p;
  }
  TV_Property* p = nullptr;
  NewPlacedList(ABlock, [&] { p = AClass->NewInstance(); });
  return p;
}

TPlacedRun::TPlacedRun(TItemBlock* ABlock, quint32 ACount) : FBlock(ABlock) {
  // A shared block counts its items without a locked change anyway.
  if (!ABlock || ABlock->Shared() || ACount == 0) return;
  ABlock->Live.fetch_add(ACount, std::memory_order_relaxed);
  FLeft = ACount;
}

TPlacedRun::~TPlacedRun() {
  if (FLeft > 0) ReleaseBlock(FBlock, FLeft);
}

TV_Property* TPlacedRun::New(const TV_PropertyClassInfo* AClass) {
  if (FLeft == 0) return NewPlacedProperty(FBlock, AClass);
  void* at = FBlock->TakeWords(PlacedSize(AClass));
  if (!at) return NewPlacedProperty(nullptr, AClass);
  *static_cast<TItemBlock**>(at) = FBlock;
  // Built straight in the block's room; counted already, and the room of a
  // construction that fails is only left unused (its count goes back at the end).
  TV_Property* p = AClass->PlaceInstance(static_cast<char*>(at) + kWord);
  --FLeft;
  return p;
}

bool HasRoom(const TItemBlock* ABlock, std::size_t ASize) noexcept {
  return ABlock && std::size_t(ABlock->Left()) >= ASize && (!ABlock->Shared() || ABlock == tBulkBlock);
}

TItemBlock* NewPropertyBlock(std::size_t ARoom) {
  ARoom = RoundUp(ARoom, kWord);
  void* raw = std::malloc(sizeof(TItemBlock) + ARoom);
  if (!raw) throw std::bad_alloc();
  auto* b = new (raw) TItemBlock;
  b->Live.store(1, std::memory_order_relaxed);
  b->Next = static_cast<char*>(raw) + sizeof(TItemBlock);
  b->Start(ARoom, false);
  return b;
}

void LetGoBlock(TItemBlock* ABlock) noexcept {
  if (ABlock) ReleaseBlock(ABlock);
}

}  // namespace vardok_items

void* TV_Object::operator new(std::size_t ASize) { return vardok_items::Allocate(ASize); }
void TV_Object::operator delete(void* APtr) noexcept { vardok_items::Release(APtr); }
void* TV_Property::operator new(std::size_t ASize) { return vardok_items::AllocateProperty(ASize); }
void TV_Property::operator delete(void* APtr) noexcept { vardok_items::Release(APtr); }
