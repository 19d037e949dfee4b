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

#include <QtGlobal>
#include <atomic>
#include <cstddef>

struct TV_PropertyClassInfo;
class TV_Property;

namespace vardok_items {

struct TItemBlock;

// The room for an object: with room for its properties behind it while a
// TObjectRoom asks for some, else on its own.
void* Allocate(std::size_t ASize);
// The room for a property: in the block NewPlacedProperty names when that has
// room left, else on its own.
void* AllocateProperty(std::size_t ASize);
// Gives an item's room back: its own allocation, or its part of its block.
void Release(void* APtr) noexcept;

// While one lives on this thread, the next object allocated takes AExtra bytes of
// room behind it for its properties; Block() is the block it made (nil without room).
class TObjectRoom {
 public:
  explicit TObjectRoom(std::size_t AExtra);
  ~TObjectRoom();
  TObjectRoom(const TObjectRoom&) = delete;
  TObjectRoom& operator=(const TObjectRoom&) = delete;
  TItemBlock* Block() const;
};

// A new property of the class, placed in ABlock when it has room (nil: on its own).
TV_Property* NewPlacedProperty(TItemBlock* ABlock, const TV_PropertyClassInfo* AClass);

// The room one property of the class takes in a block.
std::size_t PlacedSize(const TV_PropertyClassInfo* AClass);

// Counts, while it lives on this thread, the room the properties AOwner declares
// take, and raises ARoom to it at the end (the room the owner's class keeps).
// Counts of the same thread nest: an object's children are made inside its own.
class TRoomCount {
 public:
  TRoomCount(const void* AOwner, std::atomic<quint32>& ARoom);
  ~TRoomCount();
  TRoomCount(const TRoomCount&) = delete;
  TRoomCount& operator=(const TRoomCount&) = delete;
  // Adds a declared property of AOwner to the count that is AOwner's.
  static void Note(const void* AOwner, std::size_t ASize);

 private:
  std::atomic<quint32>& FRoom;
  const void* FOuterOwner;
  std::size_t FOuterBytes;
};

// The largest room behind one object: a class with very many properties takes
// the rest one by one.
constexpr std::size_t MaxObjectRoom = 16384;

}  // namespace vardok_items
