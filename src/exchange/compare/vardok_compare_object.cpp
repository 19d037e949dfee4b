/*
 * Holds the top of the compare tree for one object pair and gathers or prunes its elements.
 * Gathering and pruning both start at CompareElements and recurse through the children's holders.
 * After RemoveSameElements has thinned the tree, CheckRemoveMySelf can take the emptied pair out
 * of its parent list, so it belongs last.
 */
#include "exchange/compare/vardok_compare_object.h"

#include <functional>

#include "core/messages.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareObject, TV_Vardok, 1455,
                       {1, "DestObjectName", "TV_PropertyString"},
                       {2, "SourceObjectName", "TV_PropertyString"},
                       {3, "DestProjectID", "TV_PropertyString"},
                       {4, "SourceProjectID", "TV_PropertyString"},
                       {5, "DestObjectID", "TV_PropertyInt32"},
                       {6, "SourceObjectID", "TV_PropertyInt32"},
                       {7, "CompareElements", "TV_Vardok"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareObjects, TV_Vardok, 1454,
                       {0, "VardokCompareObject", "TVClass_VardokCompareObject"})

void TVClass_VardokCompareObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyInt32>(5);
  InitProperty<TV_PropertyInt32>(6);
  InitVariantVardokClass(7);
}

void TVClass_VardokCompareObject::TreeViewUI_CreateChildNodes() {
  TV_Vardok* elements = CompareElements();
  if (!elements) return;
  for (qint32 i = 0; i < elements->Count(); ++i)
    if (TV_Vardok* e = elements->CollectionItemClass(i)) TreeViewUI_AddChildNode(e, this);
}

TVClass_VardokCompareElement* TVClass_VardokCompareObject::Element(qint32 AIndex) const {
  TV_Vardok* elements = CompareElements();
  return elements ? dynamic_cast<TVClass_VardokCompareElement*>(elements->CollectionItemClass(AIndex)) : nullptr;
}

namespace {

void CollectUpdateElements(TV_Vardok* AChildren, TCompareElementList& AList) {
  if (!AChildren) return;
  for (qint32 i = 0; i < AChildren->Count(); ++i) {
    auto* e = dynamic_cast<TVClass_VardokCompareElement*>(AChildren->CollectionItemClass(i));
    if (!e) continue;
    if (e->IsUpdateElement() && e->ElementAction() != CmpElAction_Nothing) AList.push_back(e);
    // The descent continues below any element, including one marked CmpElAction_DeleteDest, unlike
    // GetChildActionElements. A table and records inside it can therefore both be in the list, the
    // table first.
    CollectUpdateElements(e->ChildCompareElements(), AList);
  }
}

// One walk of a cleaning pass; whether it removed anything.
bool RemovePass(TV_Vardok* AChildren, const std::function<bool(TVClass_VardokCompareElement*)>& ARemove) {
  if (!AChildren) return false;
  bool removed = false;
  qint32 i = 0;
  while (i < AChildren->Count()) {
    auto* e = dynamic_cast<TVClass_VardokCompareElement*>(AChildren->CollectionItemClass(i));
    if (e && ARemove(e)) {
      AChildren->TreeViewUI_RemoveChildNode(e);
      removed = true;
      // The index stays, since the following item has moved into this position. The removed
      // element's children are not visited.
      continue;
    }
    if (e && RemovePass(e->ChildCompareElements(), ARemove)) removed = true;
    ++i;
  }
  return removed;
}

}  // namespace

void TVClass_VardokCompareObject::GetUpdateElements(TCompareElementList& AList) { CollectUpdateElements(CompareElements(), AList); }

void TVClass_VardokCompareObject::RemoveSameElements() {
  // Equal update elements must go first, because their removal is what leaves containers empty for
  // the second loop.
  while (RemovePass(CompareElements(), [](TVClass_VardokCompareElement* e) {
    return e->IsUpdateElement() && e->SameClassState();
  })) {
  }
  // The walk tests a parent before its children, so emptied levels vanish one pass at a time: a
  // group whose only version is empty still has one child when tested, loses the version in this
  // pass and goes in the next.
  while (RemovePass(CompareElements(), [](TVClass_VardokCompareElement* e) {
    return !e->IsUpdateElement() && e->ChildElementCount() == 0;
  })) {
  }
}

bool TVClass_VardokCompareObject::HasDeleteDestElements(const TCompareElementList& AList) {
  // New at the destination means absent in the source. Null entries are tolerated.
  for (const TVClass_VardokCompareElement* e : AList)
    if (e && e->DestinationCompareState() == ccmpst_NewClass) return true;
  return false;
}

bool TVClass_VardokCompareObject::CheckRemoveMySelf() {
  if (ElementCount() > 0) return false;
  if (ParentVardok) {
    // After this call the object must not be touched, so a caller that gets true has to forget its
    // pointer. Without a parent nothing is removed, yet the result is still true.
    ParentVardok->TreeViewUI_RemoveChildNode(this);
  }
  return true;
}

void TVClass_VardokCompareObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokCompareObject::StaticClass());
}

void TVClass_VardokCompareObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Fixes the class of the list's items, matching the class loaded in InitProperties.
  CollectionOptions.CollectionClass = TVClass_VardokCompareObject::StaticClass();
}

QString TVClass_VardokCompareObjects::GetUserClassName() const { return GetMsgText(1408); }

TVClass_VardokCompareObject* TVClass_VardokCompareObjects::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_VardokCompareObject*>(CollectionItemClass(AIndex));
}
