#pragma once
// Comparison and synchronisation of two object trees of the same kind.
//
// A left tree (in the object comparison of the exchange layer: the destination)
// and a right tree (the source) are compared into two result trees, one per
// side, made of copies of the compared objects. Every object node of a result
// tree carries a compare record with its state and its links: the compared
// object it stands against (its counterpart) and its partner node in the other
// result tree. Synchronising a left result node makes the left tree take over
// the right tree's state of that node. The operations are members of TV_Vardok
// (tv_vardok.h); this header adds the record, the states and the result root.
//
// None of the links of a record owns anything: the result roots belong to the
// caller, who keeps the compared trees alive while the results are in use.

#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

enum TClassCompareState : quint8 {
  ccmpst_Unknown = 0,                   // not compared
  ccmpst_SameClass = 1,                 // equal to its counterpart, itself and below
  ccmpst_SameClassChildsDifferent = 2,  // own properties equal, something below differs
  ccmpst_SameClassPropsDifferent = 3,   // own properties differ
  ccmpst_NewClass = 4,                  // on this side only (top of such a subtree)
  ccmpst_NewChildClass = 5,             // below a new object
  ccmpst_MissingClass = 6,              // placeholder of an object of the other side only
  ccmpst_MissingChildClass = 7,         // below a missing placeholder
  ccmpst_DifferentItemsOrder = 8,       // a collection with equal items in another order
};

class TV_VardokCompare {
 public:
  // On a compared object: its counterpart on the other side. On a result node:
  // the compared object on the other side it stands against (nil when none).
  TV_Vardok* FCompareClass = nullptr;
  // On a compared object: the result node built on the other side. On a result
  // node: its partner node in the other result tree.
  TV_Vardok* FCompareResultClass = nullptr;
  // On a compared object: its own result node.
  TV_Vardok* FMyCompareResultClass = nullptr;
  TClassCompareState FCompareState = ccmpst_Unknown;

  TV_Vardok* CompareClass() const { return FCompareClass; }
  void SetCompareClass(TV_Vardok* V) { FCompareClass = V; }
  TV_Vardok* CompareResultClass() const { return FCompareResultClass; }
  void SetCompareResultClass(TV_Vardok* V) { FCompareResultClass = V; }
  TClassCompareState CompareState() const { return FCompareState; }
  void SetCompareState(TClassCompareState V) { FCompareState = V; }

  void Assign(const TV_VardokCompare& Source) {
    FCompareClass = Source.FCompareClass;
    FCompareResultClass = Source.FCompareResultClass;
    FMyCompareResultClass = Source.FMyCompareResultClass;
    FCompareState = Source.FCompareState;
  }
};

// The root of one side's result tree. After a comparison it holds the result
// node of its side's compared object (and a placeholder for the other side's
// object when the two do not match by class and ident); its parent link is the
// compared object's parent, so that upward searches from result nodes find the
// compared object's surroundings. It does not own that parent.
class TVClass_VardokCompareResult : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCompareResult, TV_Vardok)
};
