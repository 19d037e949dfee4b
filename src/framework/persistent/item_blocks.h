#pragma once
// Shared allocations of model items. A model object made by the creating
// operations takes one allocation for itself and room behind it for the
// properties its class declares (the room its class's last creations needed);
// the properties it declares are placed there instead of taking an allocation
// each. Every item still frees on its own: each placed item counts towards its
// block, and the block goes back to the allocator with its last item, so an
// item handed away outlives the object that made it.
//
// Every item carries one word before it naming its block, or nil for an item
// allocated on its own (TV_Object's operator new and delete use these).
//
// While a read of stored objects runs (TBulkRoom), the objects it makes share
// larger blocks instead, one after the other with their properties, so a read
// of many small objects takes one allocation per some hundred of them. The blocks
// a read's freed objects leave are kept for the next read, within a bound.

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/persistent/thread_hot.h"
#include "framework/persistent/tv_object.h"
#include "framework/persistent/vardok_class_info.h"

class TV_Property;

namespace vardok_items {

struct TItemBlock;

// Set only around the allocation of one property (NewPlacedProperty) and of one
// object (TObjectRoom): nothing else allocated on the thread meanwhile. Here, not
// in item_blocks.cpp: every declaration of a read asks for them.
VARDOK_HOT_TLS inline thread_local TItemBlock* tPlaceIn = nullptr;
VARDOK_HOT_TLS inline thread_local TItemBlock* tObjectBlock = nullptr;
// The object a TObjectRoom asks room for: whether one is asked, its room and
// whether it takes a shared block without room (item_blocks.cpp reads them).
VARDOK_HOT_TLS inline thread_local bool tObjectRoom = false;
VARDOK_HOT_TLS inline thread_local bool tObjectShared = false;
VARDOK_HOT_TLS inline thread_local std::size_t tObjectExtra = 0;

// The room for an object: with room for its properties behind it while a
// TObjectRoom asks for some, else on its own.
void* Allocate(std::size_t ASize);
// The room for a property: in the block NewPlacedProperty names when that has
// room left, else on its own.
void* AllocateProperty(std::size_t ASize);
// Gives an item's room back: its own allocation, or its part of its block.
void Release(void* APtr) noexcept;

// An item list's elements take their room as a property does: in the block of the
// object whose list it is while NewPlacedList asks for it, else on their own (one
// word more than the elements).
template <class T>
struct TListAllocator {
  using value_type = T;
  TListAllocator() = default;
  template <class U>
  TListAllocator(const TListAllocator<U>&) noexcept {}
  T* allocate(std::size_t ACount) { return static_cast<T*>(AllocateProperty(ACount * sizeof(T))); }
  void deallocate(T* APtr, std::size_t) noexcept { Release(APtr); }
  template <class U>
  bool operator==(const TListAllocator<U>&) const noexcept { return true; }
};

// The room an item list of ACount elements of ASize bytes takes in a block.
constexpr std::size_t PlacedListSize(std::size_t ACount, std::size_t ASize) {
  return ACount == 0 ? 0 : sizeof(void*) + (ACount * ASize + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
}

// While one lives on this thread, the next object allocated takes AExtra bytes of
// room behind it for its properties; Block() is the block it made (nil without room).
// With AShared, an object without room still takes its place in a shared block while
// a TBulkRoom lives (a table's rows filled in bulk), else one of its own.
// The largest room behind one object: a class with very many properties takes
// the rest one by one.
constexpr std::size_t MaxObjectRoom = 16384;

// Inline, as the other helpers every object of a read asks.
class TObjectRoom {
 public:
  explicit TObjectRoom(std::size_t AExtra, bool AShared = false) {
    tObjectRoom = true;
    tObjectShared = AShared;
    tObjectExtra = (std::min(AExtra, MaxObjectRoom) + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
    tObjectBlock = nullptr;
  }
  ~TObjectRoom() {
    tObjectRoom = false;
    tObjectShared = false;
    tObjectExtra = 0;
    tObjectBlock = nullptr;
  }
  TObjectRoom(const TObjectRoom&) = delete;
  TObjectRoom& operator=(const TObjectRoom&) = delete;
  TItemBlock* Block() const { return tObjectBlock; }
};

class TBulkFill;

// While one lives on this thread, objects that ask for room take it from a block
// of kBulkBlock bytes the thread fills one after another; only this thread places
// items there, and only while the room lives (nested rooms share the outer one).
// A room of a TBulkFill goes on with the block the fill's last room left: a table
// appending its rows one call at a time fills its blocks as one read fills its own.
class TBulkRoom {
 public:
  TBulkRoom();
  explicit TBulkRoom(TBulkFill& AFill);
  ~TBulkRoom();
  TBulkRoom(const TBulkRoom&) = delete;
  TBulkRoom& operator=(const TBulkRoom&) = delete;

 private:
  TBulkFill* FFill = nullptr;
};

// The shared block a fill of many objects over many calls goes on with (a table's
// rows), for its TBulkRooms. Its owner changes it as it changes the objects it fills
// in: from one thread at a time. Ended (End, or with its life), its block lives on
// with its items, and the blocks it took count, as a read's do, towards those kept
// for the next fill when freed.
class TBulkFill {
 public:
  TBulkFill() = default;
  ~TBulkFill() { End(); }
  TBulkFill(const TBulkFill&) = delete;
  TBulkFill& operator=(const TBulkFill&) = delete;
  void End() noexcept;

 private:
  friend class TBulkRoom;
  TItemBlock* FBlock = nullptr;
  quint32 FPlaced = 0;
  std::size_t FTaken = 0;
};

// Frees items one after another as their own delete does, with one count change
// per run of items that share a block (an object's properties, a read's objects)
// in place of one each. While one lives on this thread, the runs made inside it
// and every item given back on the thread (Release) count into it: a tree freed
// from its root changes each block's count once, not once per object.
class TReleaseRun {
 public:
  TReleaseRun() noexcept;
  ~TReleaseRun();
  TReleaseRun(const TReleaseRun&) = delete;
  TReleaseRun& operator=(const TReleaseRun&) = delete;
  // Destroys the item (nil: nothing) and gives its room back by the end of the run.
  // Inline: a freed tree asks once for every item.
  void Free(TV_Object* AItem) noexcept {
    if (!AItem) return;
    // The room starts at the whole object, which need not be where its item part is.
    void* whole = dynamic_cast<void*>(AItem);
    TItemBlock* b = reinterpret_cast<TItemBlock**>(whole)[-1];
    // An item allocated on its own names no block (item_blocks.cpp: nil or 1).
    if (reinterpret_cast<std::uintptr_t>(b) <= 1) {
      delete AItem;
      return;
    }
    AItem->~TV_Object();
    tRun->Count(b);
  }

 private:
  friend void Release(void* APtr) noexcept;
  // The outermost release run of this thread, nil when none lives.
  VARDOK_HOT_TLS static inline thread_local TReleaseRun* tRun = nullptr;
  void Count(TItemBlock* ABlock) noexcept {
    if (ABlock != FBlock) {
      Flush();
      FBlock = ABlock;
    }
    ++FCount;
  }
  void Flush() noexcept;
  TReleaseRun* FOuter;
  TItemBlock* FBlock = nullptr;
  quint32 FCount = 0;
};

// Asks the cache for an object ahead of its use in a walk over many, with the room
// after it where a read places its item list and properties (kPrefetchRoom bytes; a
// fetch asked for is no access, whatever lies there).
constexpr std::size_t kPrefetchRoom = 448;
inline void PrefetchItem(const void* AItem) {
  const auto at = reinterpret_cast<std::uintptr_t>(AItem);
  // Unrolled: a reload asks it of every child, and the loop took four times the fetches.
#pragma GCC unroll 8
  for (std::size_t off = 0; off < kPrefetchRoom; off += 64) __builtin_prefetch(reinterpret_cast<const void*>(at + off));
}

// A new property of the class, placed in ABlock when it has room (nil: on its own).
TV_Property* NewPlacedProperty(TItemBlock* ABlock, const TV_PropertyClassInfo* AClass);

// Places a known number of properties in one block, as NewPlacedProperty does, with
// one change of the block's count for all of them in place of one each (a locked
// change waits for every store still pending, and those of new items are many). The
// count is taken first for ACount properties; what was not placed by the end of the
// run is given back.
class TPlacedRun {
 public:
  TPlacedRun(TItemBlock* ABlock, quint32 ACount);
  ~TPlacedRun();
  TPlacedRun(const TPlacedRun&) = delete;
  TPlacedRun& operator=(const TPlacedRun&) = delete;
  // A new property of the class, in the block while its room and the run's count last,
  // else as NewPlacedProperty makes it.
  TV_Property* New(const TV_PropertyClassInfo* AClass);

 private:
  TItemBlock* FBlock;
  quint32 FLeft = 0;
};

// Whether this thread may place ASize more bytes of items in ABlock (nil: no).
bool HasRoom(const TItemBlock* ABlock, std::size_t ASize) noexcept;
// A block of ARoom bytes for the properties of an object whose own room is spent (an
// object copied into again). The holder counts as one of its items until LetGoBlock;
// the block then goes with its last item.
TItemBlock* NewPropertyBlock(std::size_t ARoom);
void LetGoBlock(TItemBlock* ABlock) noexcept;

// Runs AReserve (one allocation of a TListAllocator) placed in ABlock when it has room.
template <class F>
void NewPlacedList(TItemBlock* ABlock, F&& AReserve);
inline void PlaceNextIn(TItemBlock* ABlock) noexcept { tPlaceIn = ABlock; }

// The room one property of the class takes in a block: its head word and the
// instance at word size.
inline std::size_t PlacedSize(const TV_PropertyClassInfo* AClass) {
  return sizeof(void*) + (AClass->InstanceSize + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
}

// Counts, while it lives on this thread, the room the properties AOwner declares
// take, and raises ARoom to it at the end (the room the owner's class keeps).
// Counts of the same thread nest: an object's children are made inside its own.
class TRoomCount {
 public:
  TRoomCount(const void* AOwner, std::atomic<quint32>& ARoom)
      : FRoom(ARoom), FOuterOwner(tOwner), FOuterBytes(tBytes) {
    tOwner = AOwner;
    tBytes = 0;
  }
  ~TRoomCount() {
    const auto bytes = quint32(std::min(tBytes, MaxObjectRoom));
    if (bytes > FRoom.load(std::memory_order_relaxed)) FRoom.store(bytes, std::memory_order_relaxed);
    tOwner = FOuterOwner;
    tBytes = FOuterBytes;
  }
  TRoomCount(const TRoomCount&) = delete;
  TRoomCount& operator=(const TRoomCount&) = delete;
  // Adds a declared property of AOwner to the count that is AOwner's.
  static void Note(const void* AOwner, std::size_t ASize) {
    if (AOwner == tOwner) tBytes += ASize;
  }

 private:
  // The owner counted now on this thread and its bytes so far.
  VARDOK_HOT_TLS static inline thread_local const void* tOwner = nullptr;
  VARDOK_HOT_TLS static inline thread_local std::size_t tBytes = 0;
  std::atomic<quint32>& FRoom;
  const void* FOuterOwner;
  std::size_t FOuterBytes;
};

// The size of a block shared by the objects of a read (a little below 64 KB, so
// the allocator's own head keeps it in its usual heap), and the largest object
// with its room that is placed there: a larger one takes a block of its own.
constexpr std::size_t kBulkBlock = 65536 - 64;
constexpr std::size_t kMaxBulkObject = kBulkBlock / 16;

// Shared blocks freed by their last item are kept for the next read instead of
// going back to the allocator: as many as the most one of the last kKeptReads
// reads took, or the last kKeptFills fills (TBulkFill) took together, and never more
// than kMaxKeptBlocks (64 MB); the rest go back.
constexpr std::size_t kKeptReads = 4;
constexpr std::size_t kKeptFills = 8;
constexpr std::size_t kMaxKeptBlocks = 1024;
// The shared blocks kept now.
std::size_t KeptBulkBlocks();

template <class F>
void NewPlacedList(TItemBlock* ABlock, F&& AReserve) {
  struct TScope {
    explicit TScope(TItemBlock* B) { PlaceNextIn(B); }
    ~TScope() { PlaceNextIn(nullptr); }
  } scope(ABlock);
  AReserve();
}

}  // namespace vardok_items
