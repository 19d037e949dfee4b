/*
 * Holds the drawn elements of a graphic or a group and serves searching, collecting, drawing,
 * mouse hits and the tree view. Items are stored under the general base class, so code here reads
 * them through Element and has to expect null for an item that is not an element. A group is one
 * item of this list, and its members sit in a list of their own, which the enumerator over all
 * elements, mouse selection and the tree view step into. Drawing runs forward through the list and
 * mouse tests run backward, so what is drawn last is hit first.
 */
#include "graphics/elements/graphic_objects.h"

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/known_types.h"
#include "drawing/world_system.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicObjects, TV_Vardok, 116)

namespace {

constexpr qint32 kGraphicGroupClassId = 117;

// Null for a null element or one that is not a group, and also for a group that returns no list.
// To tell the last case apart, use IsGroup.
TVClass_GraphicObjects* MembersOf(const TVClass_GraphicElementar* AElement) {
  const auto* group = dynamic_cast<const IVardokGraphicGroup*>(AElement);
  return group ? group->GetGroupObjects() : nullptr;
}

bool IsGroup(const TVClass_GraphicElementar* AElement) {
  return dynamic_cast<const IVardokGraphicGroup*>(AElement) != nullptr;
}

bool IsFrame(const TVClass_GraphicElementar* AElement) {
  const TVClass_GraphicBasic* b = AElement ? AElement->Basic() : nullptr;
  return b && (b->Ident() == VLOT_SObjectFrame || b->Ident() == VLOT_MObjectFrame);
}

// Unlike IsFrame, this and NameIs need a non-null element; the searches below test it before they
// call them.
quint8 KindOf(const TVClass_GraphicElementar* AElement) {
  const TVClass_GraphicBasic* b = AElement->Basic();
  return b ? b->Ident() : quint8(VLOT_Null);
}

bool NameIs(const TVClass_GraphicElementar* AElement, const QString& AName) {
  const TVClass_GraphicBasic* b = AElement->Basic();
  return b && b->ElementName().compare(AName, Qt::CaseInsensitive) == 0;
}

// PtInRect: left and top inclusive, right and bottom exclusive.
bool PtInRect(qint64 Left, qint64 Top, qint64 Right, qint64 Bottom, const QPoint& P) {
  // A range from 10 to 20 contains 10 but not 20. When left is not below right nothing is inside,
  // which the border test for groups relies on.
  return P.x() >= Left && P.x() < Right && P.y() >= Top && P.y() < Bottom;
}

}  // namespace

// ---- Enumerators ------------------------------------------------------------------------------

bool TAllElementsEnumerator::MoveNext() {
  // FGroupIndex is -1 while standing on a group whose members are still to come, 0 or more on a
  // member, and -2 when there is nothing to step into. A list of A, a group with two members, and
  // B yields A, the group, its members 0 and 1, then B. A group nested among the members is
  // returned but not entered.
  if (FGroupIndex >= -1) {
    ++FGroupIndex;
    const TVClass_GraphicObjects* members = MembersOf(FGraphicObjects->Element(FElementIndex));
    if (members && FGroupIndex <= members->Count() - 1) return true;
    FGroupIndex = -2;
  }
  ++FElementIndex;
  if (FElementIndex >= FGraphicObjects->Count()) return false;
  if (IsGroup(FGraphicObjects->Element(FElementIndex))) FGroupIndex = -1;
  return true;
}

TVClass_GraphicElementar* TAllElementsEnumerator::GetCurrent() const {
  TVClass_GraphicElementar* e = FGraphicObjects->Element(FElementIndex);
  if (FGroupIndex >= 0)
    if (const TVClass_GraphicObjects* members = MembersOf(e)) return members->Element(FGroupIndex);
  return e;
}

bool TFilteredElementsEnumerator::MoveNext() {
  // The index moves before the test, so enumeration starts from a position ahead of the first
  // item. FTest also receives null for items that are not elements and must cope with it, as
  // IsGroup and IsFrame do.
  while (++FElementIndex < FGraphicObjects->Count())
    if (FTest(FGraphicObjects->Element(FElementIndex))) return true;
  return false;
}

TVClass_GraphicElementar* TFilteredElementsEnumerator::GetCurrent() const {
  return FGraphicObjects->Element(FElementIndex);
}

TGroupElementsEnumerator::TGroupElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects)
    : TFilteredElementsEnumerator(AGraphicObjects, IsGroup) {}

TFrameElementsEnumerator::TFrameElementsEnumerator(const TVClass_GraphicObjects* AGraphicObjects)
    : TFilteredElementsEnumerator(AGraphicObjects, IsFrame) {}

// ---- The list --------------------------------------------------------------------------------

void TVClass_GraphicObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_GraphicObjects::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  InDrawToDevice = false;
}

void TVClass_GraphicObjects::InitHelp() { SetHelpClassID(1904); }

QString TVClass_GraphicObjects::GetUserClassName() const {
  const bool inGroup = ParentVardok && ParentVardok->IsClassType(kGraphicGroupClassId);
  return GetMsgText(inGroup ? 3094 : 3096);
}

void TVClass_GraphicObjects::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// An item that is not an element is refused as well, because the cast gives null and
// IsTreeVisibleElement answers false for null.
bool TVClass_GraphicObjects::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  if (IsTreeVisibleElement(dynamic_cast<TVClass_GraphicElementar*>(Item))) {
    MessageText.clear();
    return true;
  }
  MessageText = GetMsgText(2059);
  return false;
}

namespace {
// Whether an item's dynamic type is an element, remembered per type.
TVClass_GraphicElementar* AsElement(TV_Vardok* AItem) {
  static TKnownTypes elements, others;
  if (!AItem) return nullptr;
  // Dereferencing gives the dynamic type of the object, and the null test above must come first
  // because typeid on a null pointer's target throws. The slower dynamic_cast below then runs only
  // for types not yet in either cache.
  const std::type_info* type = &typeid(*AItem);
  // An element class derives from TV_Vardok without a virtual base (static_cast checks it).
  if (elements.Has(type)) return static_cast<TVClass_GraphicElementar*>(AItem);
  if (others.Has(type)) return nullptr;
  auto* element = dynamic_cast<TVClass_GraphicElementar*>(AItem);
  (element ? elements : others).Add(type);
  return element;
}
}  // namespace

TVClass_GraphicElementar* TVClass_GraphicObjects::Element(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return AsElement(CollectionItemClass(AIndex));
}

// On equal positions the earlier item wins: with XPos 40, 25, 25 the second is returned. Null when
// nothing qualifies.
TVClass_GraphicElementar* TVClass_GraphicObjects::ELEMENTS_FindMostLeft(TVL_OTypes AElementTypes,
                                                                        bool AOnlySelected) const {
  TVClass_GraphicElementar* found = nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_GraphicElementar* e = Element(i);
    if (!e || !e->Basic() || !OTypeInSet(KindOf(e), AElementTypes)) continue;
    if (AOnlySelected && !e->IsSelected()) continue;
    if (!found || e->Basic()->XPos() < found->Basic()->XPos()) found = e;
  }
  return found;
}

qint32 TVClass_GraphicObjects::CountByType(quint8 WhatType) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_GraphicElementar* e = Element(i); e && e->Basic() && KindOf(e) == WhatType) ++n;
  return n;
}

// Looks at this list's own items only, not at group members, and returns the first match.
TVClass_GraphicElementar* TVClass_GraphicObjects::FindByName(quint8 WhatType, const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i); e && e->Basic() && KindOf(e) == WhatType && NameIs(e, AName))
      return e;
  return nullptr;
}

TVClass_GraphicElementar* TVClass_GraphicObjects::FindByNameAndLayer(quint8 WhatType, const QString& AName,
                                                                     qint32 ALayer) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i);
        e && e->Basic() && KindOf(e) == WhatType && NameIs(e, AName) && e->Basic()->Layer() == ALayer)
      return e;
  return nullptr;
}

void TVClass_GraphicObjects::CollectObjects(TV_Vardok* Destination, quint8 ObjectType, qint32 ObjectLayer) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i);
        e && e->Basic() && KindOf(e) == ObjectType && e->Basic()->Layer() == ObjectLayer)
      Destination->AddToCollector(e);
}

void TVClass_GraphicObjects::CollectObjects(TV_Vardok* Destination, TVL_OTypes ObjectTypes) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i); e && e->Basic() && OTypeInSet(KindOf(e), ObjectTypes))
      Destination->AddToCollector(e);
}

void TVClass_GraphicObjects::CollectObjects(TV_Vardok* Destination, const QString& ObjectName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i); e && e->Basic() && NameIs(e, ObjectName))
      Destination->AddToCollector(e);
}

void TVClass_GraphicObjects::CollectObjects(TV_Vardok* Destination, const QString& ObjectName,
                                            const QString& LayerIDList) const {
  auto ids = TVClass_IDList::CreateLocal();
  ids->SetSeparatedIDs(LayerIDList, QLatin1Char(','), false, false);
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i);
        e && e->Basic() && NameIs(e, ObjectName) && ids->HasID(e->Basic()->Layer()))
      Destination->AddToCollector(e);
}

void TVClass_GraphicObjects::ChangeLayer(quint8 NewLayer) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i)) e->ChangeLayer(NewLayer, false);
}

void TVClass_GraphicObjects::DrawAll(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                     const TVL_DrawOptions& DrawOpt) {
  if (InDrawToDevice) return;
  // One copy for all elements: a change one element makes is seen by the later
  // ones, never by the caller.
  TVL_DrawOptions options = DrawOpt;
  // Clears the flag on every way out, exceptions included. It is created after the early return,
  // so a nested call that is turned away does not clear the flag of the drawing still in progress.
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{InDrawToDevice};
  InDrawToDevice = true;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GraphicElementar* e = Element(i)) e->CheckDraw(DrawDC, ParentClass, World, options);
}

void TVClass_GraphicObjects::DeleteGraphicSubElements() {
  // Goes backward so that a removal does not shift the items still to be visited.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    TV_Vardok* item = CollectionItemClass(i);
    if (item && item->ParentVardok != this) FreeI(item);
  }
}

// With Ctrl a click anywhere inside the group counts, otherwise only one close to its border. For
// edges l = 100 and rr = 200 with ASelWide 3, x = 98 hits at mid-height, while 150 falls in the
// inner rectangle 103 to 197 and misses. A group too small to leave an inner rectangle is hit over
// its whole area.
TVClass_GraphicElementar* TVClass_GraphicObjects::GetSelectableGroupByMouse(bool CtrlPress, const QPoint& MousePos,
                                                                            qint32 ASelWide) const {
  for (qint32 i = Count() - 1; i >= 0; --i) {
    TVClass_GraphicElementar* e = Element(i);
    if (!e || !IsGroup(e) || !e->ElementInWorkLayer()) continue;
    const QRect& r = e->ExtR;
    // Taken as 64-bit values so that adding or subtracting the width cannot overflow near the
    // limits of int.
    const qint64 l = r.left(), t = r.top(), rr = RectRight(r), b = RectBottom(r), w = ASelWide;
    if (CtrlPress) {
      if (PtInRect(l, t, rr, b, MousePos)) return e;
    } else if (PtInRect(l - w, t - w, rr + w, b + w, MousePos) && !PtInRect(l + w, t + w, rr - w, b - w, MousePos)) {
      return e;
    }
  }
  return nullptr;
}

// Normally a group is represented by its members, tested last to first, and is never returned
// itself. With OnlySubElements, items whose parent is this list are skipped and the rest are
// tested directly, without stepping into groups.
TVClass_GraphicElementar* TVClass_GraphicObjects::GetSelectableElementByMouse(const QPoint& MousePos,
                                                                              qint32 ASelWide,
                                                                              bool OnlySubElements) const {
  for (qint32 i = Count() - 1; i >= 0; --i) {
    TVClass_GraphicElementar* e = Element(i);
    if (!e) continue;
    if (OnlySubElements) {
      if (e->ParentVardok == this) continue;
    } else if (const TVClass_GraphicObjects* members = MembersOf(e)) {
      for (qint32 j = members->Count() - 1; j >= 0; --j)
        if (TVClass_GraphicElementar* m = members->Element(j); m && m->IsSelectableOnPoint(MousePos, ASelWide))
          return m;
      continue;
    } else if (IsGroup(e)) {
      continue;
    }
    if (e->IsSelectableOnPoint(MousePos, ASelWide)) return e;
  }
  return nullptr;
}

// The three special layer kinds are ruled out first, even if their layer is visible. An element on
// a hidden layer still counts when it has visible children, so that they can be reached in the
// tree.
bool TVClass_GraphicObjects::IsTreeVisibleElement(const TVClass_GraphicElementar* AElement) const {
  if (!AElement) return false;
  if (AElement->ElementInSectionObjectLayer() || AElement->ElementInSitePlanLayer() ||
      AElement->ElementInEmbeddedLayoutLayer())
    return false;
  return AElement->ElementInVisibleLayer() || AElement->ElementHasVisibleChilds();
}

// With compare information every element is shown, whatever its layer; otherwise elements and
// members each pass the visibility test. In both cases a group's node is added before its members,
// which are attached beneath it.
void TVClass_GraphicObjects::TreeViewUI_CreateChildNodes() {
  const bool compare = Compare_HasCompareInfo();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_GraphicElementar* e = Element(i);
    if (!e) continue;
    const TVClass_GraphicObjects* members = MembersOf(e);
    if (compare) {
      if (members) {
        TreeViewUI_AddChildNode(e, nullptr);
        for (qint32 j = 0; j < members->Count(); ++j)
          if (TVClass_GraphicElementar* m = members->Element(j)) e->TreeViewUI_AddChildClass(m);
      } else {
        TreeViewUI_AddChildClass(e);
      }
      continue;
    }
    if (!IsTreeVisibleElement(e)) continue;
    TreeViewUI_AddChildNode(e, nullptr);
    if (members)
      for (qint32 j = 0; j < members->Count(); ++j)
        if (TVClass_GraphicElementar* m = members->Element(j); m && IsTreeVisibleElement(m))
          TreeViewUI_AddChildNode(m, e);
  }
}
