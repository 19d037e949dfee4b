#pragma once
// The block layout of item_blocks.cpp and the room of one property, for a reader
// that builds the property itself (the stream reader builds each stored kind with
// its value in place) and asks once for every value read: inline, and apart from
// item_blocks.h, which nearly every file includes through the item list.

#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/persistent/thread_hot.h"

namespace vardok_items {

// Each item has the word before it naming its block. A property is placed at the
// word's alignment (every property kind needs no more, see tv_property.cpp); an
// object at the allocator's, as an allocation of its own would be.
constexpr std::size_t kWord = sizeof(void*);
constexpr std::size_t kObjectHead = alignof(std::max_align_t);

struct TItemBlock {
  // Items alive in the block; the block is freed with the last. A shared block
  // counts one more while its thread still fills it.
  std::atomic<quint32> Live{0};
  // The room left (the low 31 bits) and whether the block is a read's (TBulkRoom),
  // where only its thread places items; one word, so that taking room changes it
  // by one subtraction.
  quint32 LeftShared = 0;
  // Items are taken one after another at word sizes (objects at kObjectHead), so the
  // next one is always at the word's alignment.
  char* Next = nullptr;

  static constexpr quint32 kSharedBit = quint32(1) << 31;
  quint32 Left() const { return LeftShared & ~kSharedBit; }
  bool Shared() const { return LeftShared & kSharedBit; }
  void Start(std::size_t ALeft, bool AShared) { LeftShared = quint32(ALeft) | (AShared ? kSharedBit : 0); }

  // ASize bytes at AAlign (a power of two up to kObjectHead), not counted yet;
  // nil when the rest is short.
  char* Take(std::size_t ASize, std::size_t AAlign) {
    const std::size_t pad = (AAlign - reinterpret_cast<std::uintptr_t>(Next) % AAlign) % AAlign;
    if (std::size_t(Left()) < pad + ASize) return nullptr;
    char* at = Next + pad;
    Next = at + ASize;
    LeftShared -= quint32(pad + ASize);
    return at;
  }
  // ASize bytes (a multiple of the word) at the word's alignment, not counted yet;
  // nil when the rest is short.
  char* TakeWords(std::size_t ASize) {
    if (std::size_t(Left()) < ASize) return nullptr;
    char* at = Next;
    Next = at + ASize;
    LeftShared -= quint32(ASize);
    return at;
  }
};
static_assert(sizeof(TItemBlock) % kObjectHead == 0);

// The shared block this thread fills while a TBulkRoom lives, and the items placed
// there so far. Those are counted when the thread is done with the block: a locked
// count per item waits for every store still pending, and the stores of a read's
// fresh objects are many.
VARDOK_HOT_TLS inline thread_local TItemBlock* tBulkBlock = nullptr;
VARDOK_HOT_TLS inline thread_local quint32 tBulkPlaced = 0;

// ASize bytes for a property on its own, with the head word of one.
void* AloneProperty(std::size_t ASize);

// ANeed bytes of ABlock's room for a property, with its head word naming the block;
// nil when the block has too little left, or is a shared block this thread does not
// fill (only its thread places items there, and only while it fills it). Not counted.
inline void* TakePlaced(TItemBlock* ABlock, std::size_t ANeed) {
  if (ABlock != tBulkBlock && ABlock->Shared()) return nullptr;
  char* at = ABlock->TakeWords(ANeed);
  if (!at) return nullptr;
  *reinterpret_cast<TItemBlock**>(at) = ABlock;
  return at + kWord;
}

// Counts one more item placed in ABlock.
inline void CountPlaced(TItemBlock* ABlock) {
  if (ABlock->Shared())
    ++tBulkPlaced;
  else
    ABlock->Live.fetch_add(1, std::memory_order_relaxed);
}

// ASize bytes for a property, in ABlock when it has room left (nil: on its own),
// counted there at once: the property built in it must have a constructor that
// cannot fail, or be freed by its own delete when it fails. One test of the
// block's word tells both its room and whether this thread may place there.
inline void* PropertyRoom(TItemBlock* ABlock, std::size_t ASize) {
  const std::size_t need = kWord + (ASize + kWord - 1) / kWord * kWord;
  if (ABlock && std::size_t(ABlock->Left()) >= need) {
    const bool shared = ABlock->Shared();
    if (!shared || ABlock == tBulkBlock) {
      char* at = ABlock->Next;
      ABlock->Next = at + need;
      ABlock->LeftShared -= quint32(need);
      *reinterpret_cast<TItemBlock**>(at) = ABlock;
      if (shared)
        ++tBulkPlaced;
      else
        ABlock->Live.fetch_add(1, std::memory_order_relaxed);
      return at + kWord;
    }
  }
  return AloneProperty(ASize);
}

}  // namespace vardok_items
