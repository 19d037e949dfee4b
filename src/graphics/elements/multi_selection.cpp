/*
 * Answers questions about a set of selected elements and applies anchor settings to all of them.
 * The queries walk the list behind SelectedObjects and classify each element by its C++ class, its
 * ancestors or the ident of its Basic part. The Can... methods return whether a command is
 * possible and, through C, a count. The list exists only between CreateRuntimeData and
 * FreeRuntimeData, and SelectedObjects dereferences it unchecked, so no query may run outside that
 * span.
 */
#include "graphics/elements/multi_selection.h"

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MultiSelectedObjects, TV_Vardok, 162,
                       {1, "GroupFunctions", "TVClass_MultiObjectsGrp"},
                       {2, "GroupAnchors", "TVClass_MultiAnchorsGrp"})
VARDOK_IMPLEMENT_CLASS(TVClass_MultiObjectsGrp, TV_Vardok, 164)
VARDOK_IMPLEMENT_CLASS(TVClass_MultiAnchorsGrp, TV_Vardok, 1055)

namespace {
constexpr qint32 kGraphicClassID = 135;

// Object frames derive from the group class.
bool IsGroup(const TVClass_GraphicElementar* AElement) {
  return dynamic_cast<const TVClass_GraphicGroup*>(AElement) != nullptr;
}

// The walk starts at the parent, so a group counts only if it is nested in another group. Every
// ancestor is tried, not just the nearest.
bool LiesInGroup(const TVClass_GraphicElementar* AElement) {
  for (const TV_Vardok* p = AElement->ParentVardok; p; p = p->ParentVardok)
    if (dynamic_cast<const TVClass_GraphicGroup*>(p)) return true;
  return false;
}

// An element without a Basic part yields VLOT_Null, which the callers treat as no group kind.
quint8 KindOf(const TVClass_GraphicElementar* AElement) {
  const TVClass_GraphicBasic* b = AElement->Basic();
  return b ? b->Ident() : quint8(VLOT_Null);
}
}  // namespace

QString TVClass_MultiObjectsGrp::GetUserClassName() const { return GetMsgText(3118); }

QString TVClass_MultiAnchorsGrp::GetUserClassName() const { return GetMsgText(8678); }

void TVClass_MultiSelectedObjects::InitProperties() {
  inherited::InitProperties();
  // The idents 1 and 2 are those GroupFunctions and GroupAnchors read.
  InitVardokClass<TVClass_MultiObjectsGrp>(1);
  InitVardokClass<TVClass_MultiAnchorsGrp>(2);
}

void TVClass_MultiSelectedObjects::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FSelectedObjects = std::make_unique<TSelectedElements>();
}

void TVClass_MultiSelectedObjects::FreeRuntimeData() {
  // A list of references: the elements stay with their graphic.
  FSelectedObjects.reset();
  // The base is released last, the reverse of the order in CreateRuntimeData.
  inherited::FreeRuntimeData();
}

QString TVClass_MultiSelectedObjects::GetUserClassName() const { return GetMsgText(3115); }

void TVClass_MultiSelectedObjects::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  // Whatever class is asked about, the caller's structure is reset to its defaults.
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_MultiSelectedObjects::TreeViewUI_DefaultClass() { return GroupFunctions(); }

void TVClass_MultiSelectedObjects::TreeViewUI_CreateChildNodes() {
  if (TVClass_MultiObjectsGrp* g = GroupFunctions()) TreeViewUI_AddChildClass(g);
  if (TVClass_MultiAnchorsGrp* a = GroupAnchors()) TreeViewUI_AddChildClass(a);
}

TV_Vardok* TVClass_MultiSelectedObjects::GetParentGraphic() const {
  const TSelectedElements& s = SelectedObjects();
  // The first element speaks for the whole selection; the others are not checked for belonging to
  // the same graphic.
  return s.IsEmpty() ? nullptr : s.First()->GetParentClass(kGraphicClassID);
}

bool TVClass_MultiSelectedObjects::CanCreateGroup(qint32& C) const {
  const TSelectedElements& s = SelectedObjects();
  // C is set before the tests, so it holds the number of selected elements even when the answer is
  // false.
  C = s.Count();
  if (C <= 1) return false;
  for (qint32 i = 0; i < s.Count(); ++i)
    if (IsGroup(s.At(i)) || LiesInGroup(s.At(i))) return false;
  return true;
}

bool TVClass_MultiSelectedObjects::CanDestroyGroup(qint32& C) const {
  const TSelectedElements& s = SelectedObjects();
  C = 0;
  if (s.IsEmpty()) return false;
  for (qint32 i = 0; i < s.Count(); ++i) {
    if (!IsGroup(s.At(i))) continue;
    ++C;
    // The first object frame ends the count. For a group, a line and a frame, in that order, C is
    // 2 and the result false. Elements that are no groups are passed over and do not prevent the
    // command.
    if (KindOf(s.At(i)) != VLOT_GraphicGroup) return false;
  }
  return C > 0;
}

bool TVClass_MultiSelectedObjects::CanDisableGrpElements(qint32& C) const {
  const TSelectedElements& s = SelectedObjects();
  C = 0;
  // A group nested in another group is not counted, since only elements that are no groups
  // themselves qualify.
  for (qint32 i = 0; i < s.Count(); ++i)
    if (!IsGroup(s.At(i)) && LiesInGroup(s.At(i))) ++C;
  return !s.IsEmpty() && C > 0;
}

bool TVClass_MultiSelectedObjects::CanEnableGrpElements(qint32& C) const {
  const TSelectedElements& s = SelectedObjects();
  C = 0;
  // Object frames count too, as IsGroup accepts the classes derived from the group class.
  for (qint32 i = 0; i < s.Count(); ++i)
    if (IsGroup(s.At(i))) ++C;
  return !s.IsEmpty() && C > 0;
}

bool TVClass_MultiSelectedObjects::CanJoinGroups(qint32& C) const {
  const TSelectedElements& s = SelectedObjects();
  C = 0;
  if (s.IsEmpty()) return false;
  bool single = false, multi = false;
  for (qint32 i = 0; i < s.Count(); ++i) {
    // The kind is needed here rather than IsGroup, because single and multi object frames must be
    // told apart. Two plain groups with one single frame give C 3 and true; one single and one
    // multi frame give C 2 and false.
    const quint8 kind = KindOf(s.At(i));
    if (kind != VLOT_GraphicGroup && kind != VLOT_SObjectFrame && kind != VLOT_MObjectFrame) continue;
    ++C;
    single = single || kind == VLOT_SObjectFrame;
    multi = multi || kind == VLOT_MObjectFrame;
  }
  if (single && multi) return false;
  return C > 1;
}

bool TVClass_MultiSelectedObjects::GetExtRSumme(QRect& ARect) const {
  const TSelectedElements& s = SelectedObjects();
  ARect = QRect();
  if (s.IsEmpty()) return false;
  // Empty extents are left out so that they cannot stretch the union towards their position.
  // Extents of 10 by 10 at (0,0) and (20,5) give 30 by 15 at (0,0). If all extents are empty,
  // ARect stays empty although the result is true.
  for (qint32 i = 0; i < s.Count(); ++i)
    if (const QRect& e = s.At(i)->ExtR; !e.isEmpty()) ARect = ARect.isEmpty() ? e : ARect.united(e);
  return true;
}

bool TVClass_MultiSelectedObjects::HasElementsInGroup() const {
  const TSelectedElements& s = SelectedObjects();
  for (qint32 i = 0; i < s.Count(); ++i)
    if (LiesInGroup(s.At(i))) return true;
  return false;
}

void TVClass_MultiSelectedObjects::SetAnchorType(TGraphicAnchorType Value, bool ADynamic) {
  const TSelectedElements& s = SelectedObjects();
  for (qint32 i = 0; i < s.Count(); ++i)
    if (TVClass_GraphicBasic* b = s.At(i)->Basic()) {
      b->SetAnchorType(Value);
      b->SetAnchorDynamic(ADynamic);
    }
}

QString TVClass_MultiSelectedObjects::GetMultiSelectedLayerName(qint32& LayerNumber) const {
  const TSelectedElements& s = SelectedObjects();
  // With nothing selected this -1 and an empty name are the result.
  LayerNumber = -1;
  QString result;
  for (qint32 i = 0; i < s.Count(); ++i) {
    qint32 layer = -1;
    const QString name = s.At(i)->GetLayerName(layer);
    // The first element sets the layer the others are compared with, by number and not by name.
    // Layers 2, 2, 5 end at the third element with -1 and the message text.
    if (i == 0) {
      result = name;
      LayerNumber = layer;
    } else if (layer != LayerNumber) {
      LayerNumber = -1;
      return GetMsgText(3116);
    }
  }
  return result;
}
