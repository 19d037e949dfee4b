// Selection, snapping and fixing of the document's elements, and the counting and
// status texts of the selection. Selection marks are drawn on the host's screen
// context; without one (the service) only the flags change.

#include <cmath>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/ui_graphic_notify.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/multi_selection.h"

using namespace graphic_walk;

namespace {
// Drops the sign before rounding, so a mirrored axis still gives a length: -7.6 becomes 8. Values
// beyond the 32-bit range are clamped instead of wrapping.
qint32 RoundLength(double V) { return SaturateInt32(Round(std::fabs(V))); }
}  // namespace

// Translates a mouse position and two screen distances into world units. It also clears both
// update rectangles, so whatever CalcInvRgn reports afterwards belongs to the action that starts
// here.
void TVClass_Graphic::G4_GetMouseWorldParams(const TWO_System& AWorld, const QPoint& ADevicePoint,
                                             qint32& ANearDistance, qint32& APickTolerance, QPoint& AWorldPoint) {
  V4_UpdRectNew = V4_UpdRectOld = QRect();
  ANearDistance = RoundLength(AWorld.ConToW(2));
  // The floor of 3 world units keeps elements pickable at high zoom: a handle that converts to 0.4
  // units would otherwise round to a tolerance of 0. ANearDistance has no such floor and can be 0.
  APickTolerance = qMax(3, RoundLength(AWorld.ConToW(GraphicInteractionSettings().SelectionHandleSize)));
  AWorldPoint = QPoint(SaturateInt32(Round(AWorld.ConXW(ADevicePoint.x()))),
                       SaturateInt32(Round(AWorld.ConYW(ADevicePoint.y()))));
}

// Adds to the existing selection; nothing is unselected first. An element qualifies only when its
// whole extent lies in ARect, touching is not enough. The cached count and G4_SelectedElement are
// not updated here.
void TVClass_Graphic::G4_SelectElementsInRect(const QRect& ARect) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  const auto qualifies = [&](const TVClass_GraphicElementar* e) {
    return e->CanSelect() && !e->IsSelected(act, all) && InsideLTRB(e->ExtR, ARect);
  };
  const auto select = [&](TVClass_GraphicElementar* e) { e->SetSelection(UIScreenDC, &UIScreenWorld, act, all, true); };
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (qualifies(e)) {
      select(e);
      // A group taken as a whole ends the search in it, so its members are not selected one by one
      // as well. Members are tried individually only when the group itself did not qualify.
      return;
    }
    ForList(MembersOf(e), [&](TVClass_GraphicElementar* m) {
      if (qualifies(m)) select(m);
    });
  });
}

// APoint is both the query and the result. It stays untouched during the walk, so each distance is
// measured from the original position, and it keeps its value when no element offers a point.
void TVClass_Graphic::G4_FindASnap(const TVClass_GraphicElementar* AExcluded, QPoint& APoint) const {
  bool found = false;
  QPoint best;
  double bestDistance = 0;
  const auto ask = [&](const TVClass_GraphicElementar* e) {
    if (e == AExcluded) return;
    QPoint p;
    if (!e->SnapPoint(APoint, p)) return;
    // Converting to double before subtracting avoids integer overflow for coordinates far apart.
    const double d = std::hypot(double(p.x()) - APoint.x(), double(p.y()) - APoint.y());
    // A tie goes to the later element.
    if (!found || d <= bestDistance) {
      best = p;
      bestDistance = d;
      found = true;
    }
  };
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    // A group is represented by its members and is not asked for a snap point itself.
    if (TVClass_GraphicObjects* members = MembersOf(e))
      ForList(members, ask);
    else
      ask(e);
  });
  if (found) APoint = best;
}

void TVClass_Graphic::G4_RemoveInsertedElement() {
  // The local copy is needed because G4_SelectionChangedUnselectAll sets G4_SelectedElement to
  // null. That call comes before the element is freed, so neither the selected pointer nor the
  // multi-selection list still refers to it afterwards.
  TVClass_GraphicElementar* e = G4_SelectedElement;
  if (e && e->Basic()) e->Basic()->SetLayer(0);
  G4_SelectionChangedUnselectAll();
  if (!e) return;
  // The element is freed only from the list that really holds it: the members of the single
  // selected group if there is one, otherwise the document's own list.
  TVClass_GraphicObjects* list = G4_SingleSelectedGroup ? G4_SingleSelectedGroup->GroupObjects() : GetGraphicObjects();
  if (list && list->IndexOf(e) >= 0) list->FreeI(e);
}

// Disabling locks all members of a selected group, but in an unselected group only the members
// that are selected themselves. Enabling unlocks the members of selected groups only. The extents
// of the changed members are gathered in V4_UpdRectNew for repainting.
void TVClass_Graphic::EnableDisableGroupElements(bool AEnable) {
  V4_UpdRectNew = QRect();
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* g) {
    TVClass_GraphicObjects* members = MembersOf(g);
    if (!members || (AEnable && !g->IsSelected(act, all))) return;
    ForList(members, [&](TVClass_GraphicElementar* m) {
      if (!AEnable) {
        if (!g->IsSelected(act, all) && !m->IsSelected(act, all)) return;
        m->AddStyle(GBS_NotSelectable);
        // A member that can no longer be selected must not stay selected. This changes the
        // selection, which is why the method ends by recounting it.
        m->Basic()->SetSelected(false);
      } else {
        if (m->CanSelect()) return;
        m->RemoveStyle(GBS_NotSelectable);
      }
      AddRectToUpdNew(m->ExtR);
    });
  });
  IsBadGraph = true;
  StoreToBackStream(AEnable ? 1532 : 1531);
  G4_SelectionChangedSelectUnknown();
}

namespace {
// Every selected element at any depth, with its members.
template <class F>
void ForSelected(const TVClass_Graphic& G, const F& AWork) {
  const qint32 act = G.ActLayer();
  const bool all = G.LAYER_AllEnabled();
  ForAll(G.GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (e->IsSelected(act, all)) AWork(e);
  });
}
}  // namespace

void TVClass_Graphic::FixSelectedObjects(bool AStoreBackStep) {
  ForSelected(*this, [](TVClass_GraphicElementar* e) { e->AddStyleIncludeChilds(GBS_Fixed); });
  IsBadGraph = true;
  if (AStoreBackStep) StoreToBackStream(1533);
  G4_CoordChangedUnknown();
}

// Clears more than FixSelectedObjects sets: the separate vertical and horizontal locks are
// released too.
void TVClass_Graphic::UnFixSelectedObjects(bool AStoreBackStep) {
  ForSelected(*this, [](TVClass_GraphicElementar* e) {
    e->RemoveStyleIncludeChilds(GBS_Fixed);
    e->SetFixedVertical(false);
    e->SetFixedHorizontal(false);
  });
  IsBadGraph = true;
  if (AStoreBackStep) StoreToBackStream(1534);
  G4_CoordChangedUnknown();
}

// A selected top-level element counts once at most and its members are not looked at. A selected
// deletable group of three gives 1, while an unselected group with two selected deletable members
// gives 2.
qint32 TVClass_Graphic::CountSelectedOnlyDelAV() const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  qint32 count = 0;
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (e->IsSelected(act, all)) {
      if (e->CanDeleteInGroup()) ++count;
      return;
    }
    ForList(MembersOf(e), [&](TVClass_GraphicElementar* m) {
      if (m->IsSelected(act, all) && m->CanDeleteInGroup()) ++count;
    });
  });
  return count;
}

void TVClass_Graphic::SetFullSelection(TVDeviceContext* ADC, const TWO_System& AWorld, bool ASelect) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->SetSelection(ADC, &AWorld, act, all, ASelect); });
}

void TVClass_Graphic::SetAllSelectionFlag(bool ASelect) {
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->SetSelectionFlag(ASelect); });
}

// ---- Selection queries, counting and status ---------------------------------------------------

void TVClass_Graphic::G4_ResetEditState() {
  G4_SelectedElement = nullptr;
  G4_SingleSelectedGroup = nullptr;
  G4_CountSelected = 0;
  G4_PolyStarted = G4_LastPolyPointOK = G4_MouseLButtonOK = false;
  // Tests the field directly, because G4_MultiSelected() would create the holder just to empty it.
  if (FMultiSelected) G4_MultiSelected()->SelectedObjects().DeleteAll();
  if (SectionTool) SectionTool->SectionToolItems.Clear();
}

// Creates the holder on first use and keeps it in FMultiSelected, so callers never need a null
// check.
TVClass_MultiSelectedObjects* TVClass_Graphic::G4_MultiSelected() {
  if (!FMultiSelected) FMultiSelected = TVClass_MultiSelectedObjects::CreateRoot();
  return static_cast<TVClass_MultiSelectedObjects*>(FMultiSelected.get());
}

// Rebuilds the multi-selection list as a side effect of counting. The result is the sum the
// elements report, not the length of that list.
qint32 TVClass_Graphic::G4_CountSelectedObjects() {
  TVClass_MultiSelectedObjects* m = G4_MultiSelected();
  m->SelectedObjects().DeleteAll();
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  qint32 sum = 0;
  // The elements count themselves into a holder list, taken out again unfreed.
  std::unique_ptr<TV_Vardok> collector = TV_Vardok::CreateRoot(TV_Vardok::StaticClass());
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { sum += e->CountSelected(act, all, collector.get()); });
  for (qint32 i = 0; i < collector->Count(); ++i)
    if (auto* e = dynamic_cast<TVClass_GraphicElementar*>(collector->At(i))) m->SelectedObjects().Insert(e);
  // Must run before the collector is destroyed, since the collected elements still belong to the
  // document.
  collector->DeleteAll();
  return sum;
}

// Looks at top-level groups only and ignores other kinds of element: one selected group plus a
// selected line still yields the group, two selected groups yield null.
TVClass_GraphicGroup* TVClass_Graphic::G4_GetSingleSelectedGroup() const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  TVClass_GraphicGroup* found = nullptr;
  qint32 n = 0;
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    auto* g = dynamic_cast<TVClass_GraphicGroup*>(e);
    if (g && g->IsSelected(act, all)) found = g, ++n;
  });
  return n == 1 ? found : nullptr;
}

// Searches at every depth, unlike G4_GetSingleSelectedGroup. None or more than one selected
// element gives null.
TVClass_GraphicElementar* TVClass_Graphic::G4_GetSingleSelectedObject() const {
  TVClass_GraphicElementar* found = nullptr;
  qint32 n = 0;
  ForSelected(*this, [&](TVClass_GraphicElementar* e) { found = e, ++n; });
  return n == 1 ? found : nullptr;
}

bool TVClass_Graphic::G4_SelectedElementHasType(quint8 AKind) const {
  return G4_SelectedElement && G4_SelectedElement->Basic() && G4_SelectedElement->Basic()->Ident() == AKind;
}

TVClass_GraphicElementar* TVClass_Graphic::GetFirstUnselectedObject() const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i); e && !e->IsSelected(act, all)) return e;
  return nullptr;
}

TVClass_GraphicElementar* TVClass_Graphic::GetLastUnselectedObject() const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = list ? list->Count() - 1 : -1; i >= 0; --i)
    if (TVClass_GraphicElementar* e = list->Element(i); e && !e->IsSelected(act, all)) return e;
  return nullptr;
}

void TVClass_Graphic::GetExtRForSelectedTypes(TVL_OTypes AKinds, QRect& ARect) const {
  ARect = QRect();
  ForSelected(*this, [&](TVClass_GraphicElementar* e) {
    // A kind set of 0 means no filter. With nothing matching, ARect stays the null rectangle set
    // above.
    if (AKinds == 0 || OTypeInSet(e->Basic()->Ident(), AKinds)) ARect = UnionLTRB(ARect, e->ExtR);
  });
}

void TVClass_Graphic::GetExtRForLayerElements(qint32 ALayer, QRect& ARect) const {
  ARect = QRect();
  ForAll(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (e->Basic() && e->Basic()->Layer() == ALayer) ARect = UnionLTRB(ARect, e->ExtR);
  });
}

void TVClass_Graphic::DrawTheSelection(TVDeviceContext* ADC, const TWO_System& AWorld) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->DrawSelection(ADC, &AWorld, act, all); });
}

// Clears the marks through the screen context, whereas G4_ResetAllSelection only resets flags.
// Both must clear the elements first, as G4_SelectionChangedUnselectAll resets just the cached
// state.
void TVClass_Graphic::UI_UnselectAll() {
  SetFullSelection(UIScreenDC, UIScreenWorld, false);
  G4_SelectionChangedUnselectAll();
}

void TVClass_Graphic::G4_ResetAllSelection() {
  SetAllSelectionFlag(false);
  G4_SelectionChangedUnselectAll();
}

// Returns false and changes nothing for null or an already selected element, even when others are
// selected beside it.
bool TVClass_Graphic::SetSelectionToThis(TVClass_GraphicElementar* AElement) {
  if (!AElement || AElement->IsSelected(ActLayer(), LAYER_AllEnabled())) return false;
  SetFullSelection(UIScreenDC, UIScreenWorld, false);
  AElement->SetSelection(UIScreenDC, &UIScreenWorld, ActLayer(), LAYER_AllEnabled(), true);
  // Has to be set before the next call, which builds its message from this pointer.
  G4_SelectedElement = AElement;
  G4_SelectionChangedToOne();
  return true;
}

void TVClass_Graphic::G4_NoObjectMessage() {
  // The text before the tab is the name and the text after it the layer, left blank here because
  // there is no single element to take it from.
  CurrentElementName = GetMsgText(1059) + u'\t';
  GraphicNotify(MsgWinHandle, 1, 0, true);
  GraphicNotify(MsgWinHandle, 3, 0, false);
}

void TVClass_Graphic::G4_RefreshSelectedObjName() {
  if (!G4_SelectedElement) return;
  qint32 layer = 0;
  const QString layerName = G4_SelectedElement->GetLayerName(layer);
  CurrentElementName = G4_SelectedElement->GetObjName() + u'\t' + layerName;
  GraphicNotify(MsgWinHandle, 1, 0, true);
}

void TVClass_Graphic::G4_OneObjectKoordMessage() {
  if (!G4_SelectedElement) return;
  G4_SelectedElement->SetPosPoint(1, 0, 0, 0);
  GraphicNotify(MsgWinHandle, 3, 1, true);
}

void TVClass_Graphic::G4_OneObjectMessage() {
  if (!G4_SelectedElement) return;
  G4_SelectedElement->SetPosPoint(1, 0, 0, 0);
  G4_RefreshSelectedObjName();
  GraphicNotify(MsgWinHandle, 3, 1, true);
}

void TVClass_Graphic::G4_MoreThenOneObjectMessage() {
  CurrentElementName = GetMsgTextFmt(1060, {G4_CountSelected}) + u'\t';
  GraphicNotify(MsgWinHandle, 1, 0, true);
  GraphicNotify(MsgWinHandle, 3, 3, false);
}

// A count of 1 without a known element falls through to the counted text, because
// G4_OneObjectMessage would return without reporting anything.
void TVClass_Graphic::RefreshStatusBarText() {
  if (G4_CountSelected == 0)
    G4_NoObjectMessage();
  else if (G4_CountSelected == 1 && G4_SelectedElement)
    G4_OneObjectMessage();
  else
    G4_MoreThenOneObjectMessage();
}

// Expects G4_SelectedElement to be set already. The multi-selection list is left empty although
// the count is 1.
void TVClass_Graphic::G4_SelectionChangedToOne() {
  G4_MultiSelected()->SelectedObjects().DeleteAll();
  G4_CountSelected = 1;
  G4_OneObjectMessage();
}

void TVClass_Graphic::G4_SelectionChangedUnselectAll() {
  G4_CountSelected = 0;
  G4_SelectedElement = nullptr;
  G4_MultiSelected()->SelectedObjects().DeleteAll();
  G4_NoObjectMessage();
}

// For callers that cannot tell what is selected now: recounts, then derives the single element, so
// pointer, count and status text agree again.
void TVClass_Graphic::G4_SelectionChangedSelectUnknown() {
  G4_CountSelected = G4_CountSelectedObjects();
  if (G4_CountSelected == 0) {
    G4_SelectedElement = nullptr;
    G4_NoObjectMessage();
  } else if (G4_CountSelected == 1) {
    G4_SelectedElement = G4_GetSingleSelectedObject();
    G4_OneObjectMessage();
  } else {
    G4_SelectedElement = nullptr;
    G4_MoreThenOneObjectMessage();
  }
}

void TVClass_Graphic::G4_CoordChangedUnknown() {
  if (G4_SelectedElement)
    G4_OneObjectKoordMessage();
  else
    GraphicNotify(MsgWinHandle, 3, 3, false);
}

void TVClass_Graphic::G4_ShowActLayer() { GraphicNotify(MsgWinHandle, 5, 0, false); }

// AByX and AByY are passed by reference from one selected element to the next, so each sees the
// values its predecessors left.
void TVClass_Graphic::CheckByXByY(quint8 ACorner, bool ADrawNewPoly, bool AShift, qint32 ATwoPixels, qint32& AByX,
                                  qint32& AByY) {
  ForSelected(*this, [&](TVClass_GraphicElementar* e) {
    e->CheckByXByY(ACorner, ADrawNewPoly, AShift, ATwoPixels, AByX, AByY);
  });
}

// Grows the caller's rectangle by the old and new update areas in screen coordinates; what it
// already held is kept.
void TVClass_Graphic::CalcInvRgn(const TWO_System& AWorld, QRect* ARegion) const {
  if (!ARegion) return;
  const qint32 m = GraphicEditorOptions().InvalidateMargin;
  const auto screen = [&](const QRect& R) {
    // A null rectangle must stay null, otherwise the margin would turn it into a small real area
    // around the world origin.
    if (R.isNull()) return QRect();
    const qint32 l = AWorld.ConWX(R.left()), r = AWorld.ConWX(RectRight(R));
    const qint32 t = AWorld.ConWY(R.top()), b = AWorld.ConWY(RectBottom(R));
    // Minimum and maximum restore the edge order when an axis runs the other way on screen. With a
    // margin of 4, screen edges 50 and 10 become 6 and 55.
    return RectLTRB(qMin(l, r) - m, qMin(t, b) - m, qMax(l, r) + m + 1, qMax(t, b) + m + 1);
  };
  *ARegion = UnionLTRB(*ARegion, UnionLTRB(screen(V4_UpdRectOld), screen(V4_UpdRectNew)));
}
