#pragma once
// Walking a tree of model objects: the searches, upward walks, the visitor and
// MoveStructureTo are members of TV_Vardok (tv_vardok.h); this header adds the
// match kinds of the string searches and the two sort collections.

#include <QtGlobal>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_variant.h"

// What FindChildClassByStringMatch compares with the searched text.
enum TMatchTrigger : quint8 {
  match_byName = 0,  // the user class name
  match_byGUID = 1,  // the GUID text
};

// A non-owning collection of objects sorted by their sort value (GetSortValue);
// equal values are ordered by SortID. The collection never frees its objects.
class TV_VardokSort : public TVardokObjectCollectionBase<TV_Vardok, TVardokOwnership::References> {
 public:
  bool IgnoreCase = false;

  // Sorts ascending. The values are compared with TV_Vardok::CompareSortValues;
  // when that fails (a value type that does not sort) the order stays as it was.
  void VardokSort();

 protected:
  virtual TVardokVariant SortValueOf(const TV_Vardok& AVardok) const {
    return AVardok.GetSortValue();
  }
};

// The same by the value of one property (GetPropertyValue: the 8-bit value 0
// for an object without it).
class TV_VardokSortByValue : public TV_VardokSort {
 public:
  quint8 PropertyID = 0;

 protected:
  TVardokVariant SortValueOf(const TV_Vardok& AVardok) const override {
    return AVardok.GetPropertyValue(PropertyID);
  }
};
