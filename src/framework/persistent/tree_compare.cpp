// Comparison and synchronisation of object trees, equality tests and duplicates.

#include "framework/persistent/tree_compare.h"

#include <memory>

#include "core/real_numbers.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareResult, TV_Vardok, 1169)

void TV_VardokCompareDeleter::operator()(TV_VardokCompare* ACompare) const { delete ACompare; }

namespace {

// Gives null for a null item and for a property, so callers can filter mixed item lists with one
// test.
TV_Vardok* AsVardok(TV_Object* Item) {
  return Item && Item->IsVardok() ? static_cast<TV_Vardok*>(Item) : nullptr;
}

bool IsRealKind(TVardokVarType t) { return t == vvtDouble || t == vvtDate; }
bool IsTextKind(TVardokVarType t) { return t == vvtString; }

// The values of two property items as the comparison sees them. Reals (and
// dates) compare through CompareReals, so two missing values (NaN) are equal;
// raw data compares by its bytes, which its variant form (always 0) does not
// show; everything else by variant value.
bool PropertyValuesEqual(const TV_Property& A, const TV_Property& B) {
  if (A.ClassType() == TV_PropertyStream::StaticClass() &&
      B.ClassType() == TV_PropertyStream::StaticClass())
    return static_cast<const TV_PropertyStream&>(A).Bytes() ==
           static_cast<const TV_PropertyStream&>(B).Bytes();
  const TVardokVariant va = A.GetVariantValue();
  const TVardokVariant vb = B.GetVariantValue();
  // One real side is enough: an integer 3 against a double 3.0 is compared as reals. A text on
  // either side rules this out and leaves the pair to SameValue.
  if ((IsRealKind(va.Type()) || IsRealKind(vb.Type())) && !IsTextKind(va.Type()) &&
      !IsTextKind(vb.Type()))
    return CompareReals(va.ToDouble(), vb.ToDouble()) == 0;
  return TVardokVariant::SameValue(va, vb);
}

// ---- Structural equality ----------------------------------------------------------------

bool StructurallyEqual(TV_Vardok* A, TV_Vardok* B);

bool ItemsEqualByPosition(TV_Vardok* A, TV_Vardok* B) {
  // Equal counts are settled first, so the index is valid in both lists below. Position decides:
  // the items A, B against B, A are unequal, which CollectionOrderCheck relies on.
  if (A->Count() != B->Count()) return false;
  for (qint32 i = 0; i < A->Count(); ++i) {
    TV_Object* a = A->At(i);
    TV_Object* b = B->At(i);
    if (a->IsProperty() && b->IsProperty()) {
      if (!PropertyValuesEqual(*static_cast<TV_Property*>(a), *static_cast<TV_Property*>(b)))
        return false;
    } else if (a->IsVardok() && b->IsVardok()) {
      auto* ca = static_cast<TV_Vardok*>(a);
      auto* cb = static_cast<TV_Vardok*>(b);
      if (ca->ClassType() != cb->ClassType() || !StructurallyEqual(ca, cb)) return false;
    }
  }
  return true;
}

// A against B. The compare hooks bracket the item walk: AfterCompare runs for
// both also when the walk ends early or fails.
bool StructurallyEqual(TV_Vardok* A, TV_Vardok* B) {
  // B may be null and is then unequal; A must be an object.
  if (!B) return false;
  A->BeforeCompare();
  try {
    B->BeforeCompare();
  } catch (...) {
    // B's hook did not complete, so only A's is closed again.
    A->AfterCompare();
    throw;
  }
  bool equal = false;
  try {
    equal = ItemsEqualByPosition(A, B);
  } catch (...) {
    try {
      A->AfterCompare();
      B->AfterCompare();
    } catch (...) {
      // the first failure is the one to report
    }
    // The inner handler has ended by now, so this passes on the failure of the item walk and not
    // one from the hooks.
    throw;
  }
  A->AfterCompare();
  B->AfterCompare();
  return equal;
}

// The property items of A that B lacks, holds as another kind or with another
// value; their idents go to Out when given. Whether there is any.
bool PropertiesDiffer(const TV_Vardok* A, const TV_Vardok* B, QStringList* Out) {
  bool found = false;
  for (const auto& item : A->Items()) {
    if (!item->IsProperty()) continue;
    const auto* pa = static_cast<const TV_Property*>(item.get());
    // Looked up by ident, so the position of a property does not matter here, unlike in
    // ItemsEqualByPosition. With B null every property of A counts as different.
    TV_Object* other = B ? B->GetObject(pa->Ident()) : nullptr;
    const auto* pb = other && other->IsProperty() ? static_cast<const TV_Property*>(other) : nullptr;
    if (pb && pb->ClassType() == pa->ClassType() && PropertyValuesEqual(*pa, *pb)) continue;
    found = true;
    // Without a list the first difference settles the answer.
    if (!Out) return true;
    Out->append(QString::number(pa->Ident()));
  }
  return found;
}

bool PropertiesEqualBothWays(const TV_Vardok* A, const TV_Vardok* B) {
  // Both directions are needed, since one call does not notice properties that only its second
  // argument has.
  return !PropertiesDiffer(A, B, nullptr) && !PropertiesDiffer(B, A, nullptr);
}

// ---- Compare records ------------------------------------------------------------------------

TV_VardokCompare* Rec(TV_Vardok* V) {
  // Creates the record when there is none, so the setters below can write at once. On a compared
  // object this has a second effect: having a record marks it as already matched, and the searches
  // for a counterpart pass over it.
  V->Compare_VardokCompareNeeded();
  return V->Compare_CompareInfo();
}

void SetState(TV_Vardok* V, TClassCompareState State) { Rec(V)->FCompareState = State; }

void SetPartners(TV_Vardok* X, TV_Vardok* Y) {
  // The link is kept on both sides, so whoever frees one of the two nodes has to clear it in the
  // other; DetachPartners does that.
  Rec(X)->FCompareResultClass = Y;
  Rec(Y)->FCompareResultClass = X;
}

void SetCounterpart(TV_Vardok* Node, TV_Vardok* Compared) { Rec(Node)->FCompareClass = Compared; }

void SetRecord(TV_Vardok* V, TV_Vardok* Counterpart, TV_Vardok* OtherResult, TV_Vardok* OwnResult) {
  TV_VardokCompare* r = Rec(V);
  // For a compared object: its match on the other side, the result node of that match, and its own
  // result node. The second pass of CompareLevel reads all three to descend again from the other
  // side.
  r->FCompareClass = Counterpart;
  r->FCompareResultClass = OtherResult;
  r->FMyCompareResultClass = OwnResult;
}

// Properties are passed over, and an object without child objects counts as same. A child without
// a record has the unknown state and makes the answer false.
bool AllChildObjectsSame(const TV_Vardok* V) {
  for (const auto& item : V->Items())
    if (item->IsVardok() &&
        static_cast<const TV_Vardok*>(item.get())->Compare_GetCompareState() != ccmpst_SameClass)
      return false;
  return true;
}

// X gets the state; X and Y become partners; child objects at equal positions
// are marked the same way.
void Mark(TV_Vardok* X, TV_Vardok* Y, TClassCompareState State) {
  // Only X and its subtree get the state, though both nodes are linked. Callers therefore call it
  // twice with the arguments swapped, which also lets the two sides take different states.
  SetState(X, State);
  SetPartners(X, Y);
  for (qint32 i = 0; i < Y->Count() && i < X->Count(); ++i) {
    TV_Vardok* x = AsVardok(X->At(i));
    TV_Vardok* y = AsVardok(Y->At(i));
    if (x && y) Mark(x, y, State);
  }
}

// Ancestors that differed only below become equal once all their children are.
void ReevaluateUpward(TV_Vardok* Node) {
  for (TV_Vardok* p = Node->ParentVardok; p; p = p->ParentVardok) {
    TV_VardokCompare* r = p->Compare_CompareInfo();
    // Stops at an ancestor whose own properties or item order differ, because equal children do
    // not settle that difference.
    if (!r || r->FCompareState != ccmpst_SameClassChildsDifferent) return;
    // Works from the bottom up, as each test reads the state just given to the level below.
    if (AllChildObjectsSame(p)) r->FCompareState = ccmpst_SameClass;
  }
}

// Looks at the parents of two result nodes. Once all their children are the same, order is what
// may still differ, and that is tested on the compared objects, not on the result nodes. Must run
// before ReevaluateUpward: the order state set here keeps that walk from marking the parents as
// same.
void CollectionOrderCheck(TV_Vardok* X, TV_Vardok* Y) {
  TV_Vardok* P = X->ParentVardok;
  TV_Vardok* Q = Y->ParentVardok;
  if (!P || !Q || !P->CollectionClassType() || !Q->CollectionClassType()) return;
  if (!AllChildObjectsSame(P) || !AllChildObjectsSame(Q)) return;
  TV_VardokCompare* pr = P->Compare_CompareInfo();
  TV_VardokCompare* qr = Q->Compare_CompareInfo();
  if (!pr || !qr || !pr->FCompareClass || !qr->FCompareClass) return;
  if (!StructurallyEqual(pr->FCompareClass, qr->FCompareClass)) {
    pr->FCompareState = ccmpst_DifferentItemsOrder;
    qr->FCompareState = ccmpst_DifferentItemsOrder;
  }
}

// Before a result subtree is freed: nodes outside it must not keep its nodes
// as partners.
void DetachPartners(TV_Vardok* Node) {
  if (TV_VardokCompare* r = Node->Compare_CompareInfo()) {
    TV_Vardok* partner = r->FCompareResultClass;
    TV_VardokCompare* pr = partner ? partner->Compare_CompareInfo() : nullptr;
    // The partner is cleared only if it still points back, as it may have been linked to another
    // node since.
    if (pr && pr->FCompareResultClass == Node) pr->FCompareResultClass = nullptr;
  }
  for (const auto& item : Node->Items())
    if (TV_Vardok* child = AsVardok(item.get())) DetachPartners(child);
}

// ---- Level comparison -------------------------------------------------------------------------

// The result node of C in M: an empty object of C's class with C's ident and
// run-time members.
TV_Vardok* ResultCopy(TV_Vardok* C, TV_Vardok* M) {
  std::unique_ptr<TV_Vardok> node = TV_Vardok::CreateEmpty(C->ClassType(), M);
  TV_Vardok* r = node.get();
  // M owns the node from here on; r stays usable as a plain pointer to it.
  M->Insert(std::move(node));
  r->SetIdent(C->Ident());
  // An unsorted object keeps 0. Otherwise the number is the place in M, counted after the
  // insertion, so the first node gets 1.
  r->SortID = C->SortID == 0 ? 0 : M->Count();
  r->CreateRuntimeData();
  r->AssignRuntime(C);
  return r;
}

// The items of S against those of O; result nodes go to M (S's side) and N.
void CompareLevel(TV_Vardok* S, TV_Vardok* O, TV_Vardok* M, TV_Vardok* N, bool SecondPass) {
  // Collection items are matched by FindCollectionCompareItem, declared children by their ident.
  // Both sides have to be collections for the first way.
  const bool collectionMode = S->CollectionClassType() && O->CollectionClassType();
  for (qint32 i = 0; i < S->Count(); ++i) {
    TV_Object* item = S->At(i);
    // Properties are copied to the side they come from and not matched here. The other side's
    // properties follow in the second pass, when S and O have changed places.
    if (item->IsProperty()) {
      const auto* p = static_cast<const TV_Property*>(item);
      std::unique_ptr<TV_Property> copy = TV_Property::NewProperty(p->ClassType());
      copy->SetIdent(p->Ident());
      copy->AssignValue(*p);
      M->Insert(std::unique_ptr<TV_Object>(copy.release()));
      continue;
    }
    TV_Vardok* C = AsVardok(item);
    if (!C) continue;

    // Handled in the first pass: only what differs is walked again.
    if (TV_VardokCompare* r = C->Compare_CompareInfo()) {
      // Same objects were filled completely by AssignClass in the first pass; walking them again
      // would add their items twice.
      if (r->FCompareState != ccmpst_SameClass && r->FCompareClass && r->FMyCompareResultClass &&
          r->FCompareResultClass)
        CompareLevel(C, r->FCompareClass, r->FMyCompareResultClass, r->FCompareResultClass,
                     SecondPass);
      continue;
    }

    TV_Vardok* CM = ResultCopy(C, M);
    TV_Vardok* K = nullptr;
    bool itemsEqual = false;
    if (collectionMode) {
      K = C->FindCollectionCompareItem(O, itemsEqual);
    } else if (TV_Vardok* k = AsVardok(O->GetObject(C->Ident()))) {
      // An object already matched (a repeated ident) is not matched twice.
      if (k->ClassType() == C->ClassType() && !k->Compare_HasCompareInfo()) {
        K = k;
        itemsEqual = StructurallyEqual(C, K);
      }
    }

    if (K) {
      TV_Vardok* KN = ResultCopy(K, N);
      // Each record is written from its own object's point of view, so the roles of the two sides
      // swap in the second call. From here on neither object can be matched again.
      SetRecord(C, K, KN, CM);
      SetRecord(K, C, CM, KN);
      if (itemsEqual) {
        // Both nodes must be filled before Mark, which pairs their child objects by position.
        CM->AssignClass(C);
        KN->AssignClass(K);
        for (TV_Vardok* v : {C, CM, K, KN}) SetState(v, ccmpst_SameClass);
        SetCounterpart(CM, K);
        SetCounterpart(KN, C);
        Mark(CM, KN, ccmpst_SameClass);
        Mark(KN, CM, ccmpst_SameClass);
      } else {
        // The items are known to differ. If the properties agree in both directions, the
        // difference lies in the child objects.
        const TClassCompareState state = PropertiesEqualBothWays(C, K)
                                             ? ccmpst_SameClassChildsDifferent
                                             : ccmpst_SameClassPropsDifferent;
        for (TV_Vardok* v : {C, CM, K, KN}) SetState(v, state);
        SetCounterpart(CM, K);
        SetCounterpart(KN, C);
        SetPartners(CM, KN);
        // Descends with S's side only. What K alone holds reaches KN in the second pass, through
        // the records written above.
        CompareLevel(C, K, CM, KN, SecondPass);
      }
    } else {
      CM->AssignClass(C);
      // The other side gets a placeholder with C's content, so both result trees show a line at
      // this place.
      TV_Vardok* KN = ResultCopy(C, N);
      KN->AssignClass(C);
      Mark(CM, KN, ccmpst_NewChildClass);
      // Has to follow Mark, which gives the whole subtree the child state; only its root is to
      // carry the state that can be synchronised.
      SetState(CM, ccmpst_NewClass);
      Mark(KN, CM, ccmpst_MissingChildClass);
      SetState(KN, ccmpst_MissingClass);
      // Only the placeholder knows the compared object; the new node has no counterpart.
      // Compare_SynchronizeRightClass depends on this when it looks for the object to remove or to
      // copy.
      SetCounterpart(KN, C);
    }
  }

  // Waits for the second pass, because items that only the other side has are unknown before. With
  // A, B on the left and B, A on the right, both children are same while the collection was marked
  // as different by position; what remains is the order.
  if (SecondPass && collectionMode && M->Compare_GetCompareState() != ccmpst_SameClass &&
      AllChildObjectsSame(M)) {
    if (S->CollectionOrderImportant()) {
      SetState(M, ccmpst_DifferentItemsOrder);
      SetState(N, ccmpst_DifferentItemsOrder);
    } else {
      SetState(M, ccmpst_SameClass);
      SetState(N, ccmpst_SameClass);
      ReevaluateUpward(M);
      ReevaluateUpward(N);
    }
  }
  // Runs at the end of each level in both passes, so a node that differs gets this call more than
  // once.
  M->AfterInitProperties();
  N->AfterInitProperties();
}

// Holds objects that others own for the length of a comparison.
class TTemporaryHolder {
 public:
  explicit TTemporaryHolder(TV_Vardok* AVardok) : FHolder(TV_Vardok::CreateLocal()) {
    FHolder->Insert(static_cast<TV_Object*>(AVardok));
  }
  // The held object belongs to someone else. This body runs before FHolder is destroyed, so the
  // holder has let go of the object by the time it frees its items.
  ~TTemporaryHolder() { FHolder->DeleteAll(); }
  TTemporaryHolder(const TTemporaryHolder&) = delete;
  TTemporaryHolder& operator=(const TTemporaryHolder&) = delete;
  TV_Vardok* Get() const { return FHolder.get(); }

 private:
  std::unique_ptr<TV_Vardok> FHolder;
};

}  // namespace

// ---- Records ------------------------------------------------------------------------------------

void TV_Vardok::Compare_VardokCompareNeeded() {
  if (!FVardokCompare) FVardokCompare.reset(new TV_VardokCompare());
}

void TV_Vardok::Compare_VardokCompareClear() {
  // Goes through the whole subtree, since CompareLevel leaves records at every depth it reached.
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsVardok(item.get())) child->Compare_VardokCompareClear();
  FVardokCompare.reset();
}

TClassCompareState TV_Vardok::Compare_GetCompareState() const {
  // No record reads as unknown, never as same.
  return FVardokCompare ? FVardokCompare->FCompareState : ccmpst_Unknown;
}

TClassCompareState TV_Vardok::Compare_GetCompareClassCompareState() const {
  if (!FVardokCompare || !FVardokCompare->FCompareResultClass) return ccmpst_Unknown;
  return FVardokCompare->FCompareResultClass->Compare_GetCompareState();
}

bool TV_Vardok::Compare_HasCompareClassCompareInfo() const {
  return FVardokCompare && FVardokCompare->FCompareResultClass &&
         FVardokCompare->FCompareResultClass->Compare_HasCompareInfo();
}

bool TV_Vardok::Compare_CanShowDifferenceDetails() const {
  if (GetDisplayCompareFrame()) return true;
  const TClassCompareState state = Compare_GetCompareState();
  // A collection has details of its own only when its order differs; other differences show at its
  // items. An object that is no collection has them in every state but the one where just its
  // children differ, and also without a record.
  if (CollectionClassType()) return FVardokCompare && state == ccmpst_DifferentItemsOrder;
  return !(FVardokCompare && state == ccmpst_SameClassChildsDifferent);
}

TV_Vardok* TV_Vardok::Compare_FindParentClass(TClassCompareState CompareState) const {
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok) {
    // An ancestor without a record lies outside the comparison, so the search ends there. The node
    // itself is not considered.
    if (!p->FVardokCompare) return nullptr;
    if (p->FVardokCompare->FCompareState == CompareState) return p;
  }
  return nullptr;
}

// ---- Equality and duplicates ---------------------------------------------------------------------

bool TV_Vardok::Compare_ClassIdenticalWith(TV_Vardok* ACheckClass) {
  // A null argument fails the first call, and the second is then not made; there it would stand as
  // the first argument, which must not be null.
  return StructurallyEqual(this, ACheckClass) && StructurallyEqual(ACheckClass, this);
}

bool TV_Vardok::Compare_ClassPropertiesDifferent(TV_Vardok* ACheckClass, QStringList& AProperties) {
  // The list is not cleared first, and the result tells whether it holds anything, so callers pass
  // an empty one.
  PropertiesDiffer(this, ACheckClass, &AProperties);
  if (ACheckClass) PropertiesDiffer(ACheckClass, this, &AProperties);
  return !AProperties.isEmpty();
}

TV_Vardok* TV_Vardok::FindCollectionCompareItem(TV_Vardok* SourceCollection, bool& ItemsEqual) {
  ItemsEqual = false;
  if (!SourceCollection) return nullptr;
  QString id;
  // With an ID, the first free candidate of the same ID is the match even if its content differs,
  // and ItemsEqual tells which it is. This is how a changed item is shown as changed.
  if (CollectionCompareItemID(id)) {
    for (qint32 i = 0; i < SourceCollection->Count(); ++i) {
      TV_Vardok* candidate = AsVardok(SourceCollection->At(i));
      // Matched candidates are passed over, so two equal items on one side take two different ones
      // on the other.
      if (!candidate || candidate->Compare_HasCompareInfo()) continue;
      QString candidateID;
      if (!candidate->CollectionCompareItemID(candidateID) || candidateID != id) continue;
      ItemsEqual = StructurallyEqual(this, candidate);
      return candidate;
    }
    return nullptr;
  }
  for (qint32 i = 0; i < SourceCollection->Count(); ++i) {
    TV_Vardok* candidate = AsVardok(SourceCollection->At(i));
    if (!candidate || candidate->Compare_HasCompareInfo()) continue;
    // Without an ID only equal content can match. An item changed on one side therefore appears as
    // a new one there and, in the second pass, the other side's as a new one too.
    if (StructurallyEqual(this, candidate)) {
      ItemsEqual = true;
      return candidate;
    }
  }
  return nullptr;
}

bool TV_Vardok::IsDuplicateCollectionItem() {
  if (!ParentVardok) return false;
  for (qint32 i = 0; i < ParentVardok->Count(); ++i) {
    TV_Vardok* other = AsVardok(ParentVardok->At(i));
    if (other && other != this && Compare_ClassIdenticalWith(other)) return true;
  }
  return false;
}

bool TV_Vardok::IsDuplicateCollectionItemByProperty(qint32 APropertyIdent) {
  if (!ParentVardok) return false;
  // The property is found by its ident, not bounded by the item count: idents
  // start at 1, so such a bound would refuse the last declared property.
  TV_Object* own = GetObject(APropertyIdent);
  if (!own || !own->IsProperty()) return false;
  const auto* ownProperty = static_cast<const TV_Property*>(own);
  for (const auto& item : ParentVardok->Items()) {
    TV_Vardok* other = AsVardok(item.get());
    if (!other || other == this) continue;
    TV_Object* theirs = other->GetObject(APropertyIdent);
    if (!theirs || !theirs->IsProperty()) return false;
    const auto* theirProperty = static_cast<const TV_Property*>(theirs);
    if (theirProperty->ClassType() != ownProperty->ClassType()) return false;
    // Two missing real values count as equal here, so two siblings with no date are duplicates of
    // each other.
    if (PropertyValuesEqual(*ownProperty, *theirProperty)) return true;
  }
  return false;
}

void TV_Vardok::RemoveDuplicateCollectionItems() {
  qint32 i = 0;
  while (i < Count()) {
    TV_Vardok* item = AsVardok(At(i));
    // After a removal the next item has moved to i, so i stays. The last of several equal items
    // survives: A, B, A becomes B, A.
    if (item && item->IsDuplicateCollectionItem())
      AtFree(i);
    else
      ++i;
  }
}

// ---- Comparison ---------------------------------------------------------------------------------

void TV_Vardok::Compare_CompareClasses(TV_Vardok* CompareClass,
                                       TVClass_VardokCompareResult* LeftResult,
                                       TVClass_VardokCompareResult* RightResult) {
  // With a null argument nothing happens, and the result objects stay as they were.
  if (!CompareClass || !LeftResult || !RightResult) return;
  TV_Vardok* L = this;
  TV_Vardok* R = CompareClass;
  // Records left behind by an earlier comparison that failed would point to
  // result nodes that no longer exist.
  L->Compare_VardokCompareClear();
  R->Compare_VardokCompareClear();
  {
    // The holders make L and R items of a level, so the two roots are matched and marked like any
    // child. The result objects thus receive a node for the root rather than its content.
    TTemporaryHolder holderL(L);
    TTemporaryHolder holderR(R);
    CompareLevel(holderL.Get(), holderR.Get(), LeftResult, RightResult, false);
    // The second pass swaps the sides and picks up what the first could not see: the right side's
    // own properties and the objects only it has.
    CompareLevel(holderR.Get(), holderL.Get(), RightResult, LeftResult, true);
  }
  // The records on L and R point to result nodes owned by the caller, so they must not outlast
  // this call. The result nodes keep theirs, which point to the compared objects; those have to
  // live as long as the results are used.
  L->Compare_VardokCompareClear();
  R->Compare_VardokCompareClear();
  // Only the upward pointer is set; the results are not inserted into these parents.
  LeftResult->ParentVardok = L->ParentVardok;
  RightResult->ParentVardok = R->ParentVardok;
}

// ---- Synchronisation ----------------------------------------------------------------------------

void TV_Vardok::Compare_SynchronizeRightClass(TV_Vardok* RightCompareClass) {
  TV_Vardok* X = this;
  TV_Vardok* Y = RightCompareClass;
  // Called on a left result node with its right partner; it brings the left object in line with
  // the right one. Without a record there is nothing to act on.
  if (!FVardokCompare || !Y) return;
  switch (FVardokCompare->FCompareState) {
    case ccmpst_NewClass: {
      // Only on the left: the left object goes, and so does the placeholder.
      TV_VardokCompare* yr = Y->Compare_CompareInfo();
      // The left node is new and has no counterpart, so the object is found through the
      // placeholder Y.
      TV_Vardok* leftObject = yr ? yr->FCompareClass : nullptr;
      if (!leftObject || !leftObject->ParentVardok) return;
      leftObject->ParentVardok->FreeI(leftObject);
      // The object has just been freed, and the pointer must not be followed by the steps below.
      yr->FCompareClass = nullptr;
      // Both nodes count as same before the parents are judged; otherwise AllChildObjectsSame
      // would still see the settled difference.
      SetState(X, ccmpst_SameClass);
      SetState(Y, ccmpst_SameClass);
      CollectionOrderCheck(X, Y);
      ReevaluateUpward(X);
      ReevaluateUpward(Y);
      // Must come before Y is freed, or nodes on the left would keep pointers into its subtree. If
      // Y has a parent it is gone on return, so the caller must not use it again.
      DetachPartners(Y);
      if (Y->ParentVardok) Y->ParentVardok->FreeI(Y);
      return;
    }
    case ccmpst_SameClassChildsDifferent:
    case ccmpst_SameClassPropsDifferent:
    case ccmpst_MissingClass:
    case ccmpst_DifferentItemsOrder: {
      TV_Vardok* rightObject = FVardokCompare->FCompareClass;
      if (!rightObject) return;
      if (FVardokCompare->FCompareState == ccmpst_MissingClass) {
        TV_VardokCompare* yr = Y->Compare_CompareInfo();
        // A counterpart in Y means the left object already exists; it is then overwritten and no
        // second copy is added.
        if (!yr || !yr->FCompareClass) {
          // Only on the right: a copy joins the left object that Y's parent stands against.
          TV_VardokCompare* pr = Y->ParentVardok ? Y->ParentVardok->Compare_CompareInfo() : nullptr;
          TV_Vardok* leftParent = pr ? pr->FCompareClass : nullptr;
          if (!leftParent) return;
          TV_Vardok* copy = leftParent->AddClassCopyToCollection(rightObject);
          // A declared child keeps its ident (collection items have 0 either way).
          copy->SetIdent(rightObject->Ident());
          // Compare_AssignCompareRightClass takes the left object from Y's record and would return
          // without doing anything if this were not set.
          SetCounterpart(Y, copy);
        }
      }
      Compare_AssignCompareRightClass(Y);
      return;
    }
    default:
      // Same and unknown nodes end here, and so do nodes inside a new or missing subtree, which is
      // synchronised from its root.
      return;
  }
}

void TV_Vardok::Compare_AssignCompareRightClass(TV_Vardok* RightCompareClass) {
  TV_Vardok* X = this;
  TV_Vardok* Y = RightCompareClass;
  if (!Y || !X->FVardokCompare || !Y->FVardokCompare) return;
  TV_Vardok* A = X->FVardokCompare->FCompareClass;  // the right object
  TV_Vardok* B = Y->FVardokCompare->FCompareClass;  // the left object
  if (!A || !B) return;
  B->AssignClass(A);
  std::unique_ptr<TVClass_VardokCompareResult> first = TVClass_VardokCompareResult::CreateLocal();
  std::unique_ptr<TVClass_VardokCompareResult> second = TVClass_VardokCompareResult::CreateLocal();
  // The old result subtrees describe the left object before the assignment, so the pair is
  // compared afresh into temporary results.
  A->Compare_CompareClasses(B, first.get(), second.get());
  // The old subtrees of X and Y were each other's partners only; they go together.
  X->FreeAll();
  Y->FreeAll();
  if (TV_Vardok* n1 = first->FindChildClass(TV_Vardok::StaticClass())) {
    // The content moves into X and the record is taken over separately; X itself stays, so
    // pointers others hold to it remain valid.
    n1->MoveStructureTo(X);
    if (n1->FVardokCompare) X->FVardokCompare->Assign(*n1->FVardokCompare);
  }
  if (TV_Vardok* n2 = second->FindChildClass(TV_Vardok::StaticClass())) {
    n2->MoveStructureTo(Y);
    if (n2->FVardokCompare) Y->FVardokCompare->Assign(*n2->FVardokCompare);
  }
  // The new nodes were partners of each other and vanish with first and second on return, so X and
  // Y are linked again after the records are taken over.
  SetPartners(X, Y);
  // The order check goes first: ReevaluateUpward would otherwise mark a parent as same whose items
  // merely stand in another order.
  CollectionOrderCheck(X, Y);
  ReevaluateUpward(X);
  ReevaluateUpward(Y);
}
