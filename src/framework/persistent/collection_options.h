/*
 * Holds the buttons, limits and item classes with which a collection presents itself to a generic
 * editor. The choices are kept as bit sets over the enumerations, so the whole description is a
 * plain value that can be copied and compared member by member.
 */
#pragma once
// How a collection describes itself to the generic editors.

#include <QtGlobal>
#include <initializer_list>

#include "framework/persistent/vardok_class_info.h"

// The ordinal of a member is its bit number in TEnumSet, so a member inserted in the middle shifts
// the bits of those after it.
enum TCollectionFrameOption : quint8 {
  tcfb_allbuttons,
  tcfb_onlymovedeletebuttons,
  tcfb_hidebuttons,
  tcfb_hideworkbutton,
  tcfb_selectnewclass,
  tcfb_addnewclassinstance,
  tcfb_SpecialButtonSet,
  tcfb_DisableMultiSelect,
  tcfb_HideNameInput,
  tcfb_AddNewClassesUserDialog,
  tcfb_SearchPanel,
};

enum TCollectionFrameButton : quint8 {
  tcfbtn_Add,
  tcfbtn_Insert,
  tcfbtn_Duplicate,
  tcfbtn_Delete,
  tcfbtn_Up,
  tcfbtn_Down,
  tcfbtn_Work,
  tcfbtn_Import,
  tcfbtn_Export,
  tcfbtn_ImportCol,
  tcfbtn_ExportCol,
};

enum TStringSearchType : quint8 { stst_IgnoreCase = 0, stst_CaseSensitive = 1 };

// A set over an enumeration with ordinals below 32.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  // Ordinal 2, such as tcfb_hidebuttons, sets the bit of value 4. An ordinal of 32 or more would
  // make the shift undefined.
  constexpr void Include(E m) { FBits |= 1u << static_cast<unsigned>(m); }
  constexpr void Exclude(E m) { FBits &= ~(1u << static_cast<unsigned>(m)); }
  constexpr bool Contains(E m) const { return (FBits >> static_cast<unsigned>(m)) & 1u; }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr void Clear() { FBits = 0; }
  constexpr quint32 Bits() const { return FBits; }
  // Two sets are equal when they hold the same members, in whatever order these were included.
  constexpr bool operator==(const TEnumSet&) const = default;

 private:
  quint32 FBits = 0;
};

class TCollectionOptions {
 public:
  TEnumSet<TCollectionFrameOption> CollectionFrameOption;
  TEnumSet<TCollectionFrameButton> CollectionFrameButton;
  TV_VardokClass CollectionClass = nullptr;  // nil: the object is no collection
  TV_PropertyClass PropertyClass = nullptr;  // item class of a property collection
  quint16 PropsMsg = 0;
  quint16 HintRes = 0;
  quint16 MinItemCount = 0;
  quint16 MaxItemCount = 0;  // 0: no limit
  bool NeedFullRefresh = false;
  quint8 CheckUniqueProperty = 0;  // 0: none
  bool OrderImportant = true;
};
