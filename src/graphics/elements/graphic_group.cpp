/*
 * Keeps a group and its member elements acting as one drawn element. The work follows one pattern:
 * a method does the group's own part, often through the inherited version, and then hands the same
 * call to the members through ForMembers. Two rectangles matter: the position record in Basic(),
 * which edits change first, and ExtR, the extent used for drawing and hit areas, which lags behind
 * until the coordinates are recalculated. Resizing depends on that lag, so the order of steps in
 * those methods must be kept. Selection belongs either to the group or to its members, and
 * counting and copying build on that.
 */
#include "graphics/elements/graphic_group.h"

#include <cmath>

#include "core/messages.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

// The numbers 1 and 2 are the child slots. InitProperties creates the children under the same
// numbers and GroupObjects reads slot 2, so a change here has to be made in those places too.
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicGroup, TVClass_GraphicElementar, 117,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "GroupObjects", "TVClass_GraphicObjects"})

bool ShowGraphicGroupIcons = false;

// The list is built on the first call, so code that runs during static initialisation can already
// use it. The callers share the one list through the reference.
QList<QImage>& GraphicGroupIconImages() {
  static QList<QImage> images;
  return images;
}

namespace {
// Every member of the group in list order.
template <class F>
void ForMembers(const TVClass_GraphicObjects* AMembers, F AVisit) {
  // A missing list counts as an empty group. The visitor cannot end the loop, so searches built on
  // it must ignore later hits themselves. Count() is read again on each pass, but a visitor that
  // removes members would make the loop skip the one that moves up; removals therefore run
  // backwards in loops of their own.
  if (!AMembers) return;
  for (qint32 i = 0; i < AMembers->Count(); ++i)
    if (TVClass_GraphicElementar* e = AMembers->Element(i)) AVisit(*e);
}
}  // namespace

void TVClass_GraphicGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TVClass_GraphicObjects>(2);
}

// The flag starts as false so that notifications from members are heard. The legend items get this
// group as their constructor argument and are released again in FreeRuntimeData.
void TVClass_GraphicGroup::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FInParentUpdate = false;
  FMaxYBaseOffset = 0;
  FFlexPages.Clear();
  FLegendItems = TVClass_LegendItems::CreateRuntime(this);
}

// Resetting the buffer deletes only the vector of pointers, not the objects they point to. The
// group's own run-time data goes before the inherited part, the reverse of the order in
// CreateRuntimeData.
void TVClass_GraphicGroup::FreeRuntimeData() {
  FObjectsBuffer.reset();
  FLegendItems.reset();
  FFlexPages.Clear();
  inherited::FreeRuntimeData();
}

// The kind is written once the children exist, because it is stored in the Basic child. Searches
// by kind, such as GroupFIND_ElementByIdent, compare this value.
void TVClass_GraphicGroup::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_GraphicGroup);
}

// A name given to the element wins; an empty name or a missing Basic child falls back to the
// general text that GetObjName returns.
QString TVClass_GraphicGroup::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1063) : name;
}

QString TVClass_GraphicGroup::GetObjName() const { return GetMsgText(1063); }

// Overwrites whatever the caller passed in with a default-constructed record, so no earlier
// content remains.
void TVClass_GraphicGroup::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_GraphicGroup::TreeViewUI_DefaultClass() { return GroupObjects(); }

TVClass_GraphicObjects* TVClass_GraphicGroup::GroupObjects() const { return GetObjectAs<TVClass_GraphicObjects>(2); }

void TVClass_GraphicGroup::SetUpNewElementar(TVClass_GraphicElementar* NewElementar) {
  if (!NewElementar) return;
  // The parameters are set before the election, which may already look at the new element. Other
  // kinds cannot become master, so they leave the current one alone.
  NewElementar->SetParams();
  if (GroupMasterKind(*NewElementar)) CALC_SetFrameMaster();
}

// ---- IVardokGraphicGroup ----------------------------------------------------------------------------

bool TVClass_GraphicGroup::GroupINFO_ExtRectangle(QRect& AExtRect) const {
  AExtRect = ExtR;
  return true;
}

TVClass_GraphicElementar* TVClass_GraphicGroup::GroupFIND_ElementByIdent(quint8 AKind,
                                                                         const QString& ALayerName) const {
  // The layer name is turned into its number once, before the loop. With an empty name the layer
  // test is skipped altogether, so the -1 is never compared and members on all layers qualify.
  const qint32 layer = ALayerName.isEmpty() ? -1 : GetGraphLayerNumber(ALayerName);
  TVClass_GraphicElementar* found = nullptr;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) {
    // Once something is found the remaining visits do nothing, so the first match in list order is
    // returned.
    if (found || e.Basic()->Ident() != AKind) return;
    if (!ALayerName.isEmpty() && e.Basic()->Layer() != layer) return;
    found = &e;
  });
  return found;
}

// Only reads the current choice and elects nobody. The result is null when no member of a master
// kind carries the flag, for instance before CALC_SetFrameMaster has run.
TVClass_GraphicElementar* TVClass_GraphicGroup::CALC_GetFrameMaster() const {
  TVClass_GraphicElementar* master = nullptr;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) {
    if (!master && GroupMasterKind(e) && e.IsMaster) master = &e;
  });
  return master;
}

// Grows the position record until it encloses the members, and never shrinks it. AValue is a
// margin kept at the right and bottom only. Example: the group starts at 100 and is 200 wide, a
// member reaches from 80 to 320, and AValue is 10. The left step gives width 220 and start 80, so
// the right edge stays at 300; the right step then sets the width to 330 - 80 = 250.
bool TVClass_GraphicGroup::EDIT_FrameExplose(qint32 AValue) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return false;
  bool changed = false;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& c) {
    // The edges are held in 64 bits so that the sums and differences below cannot overflow before
    // they are brought back to 32 bits.
    const qint64 l = c.ExtR.left(), t = c.ExtR.top(), r = RectRight(c.ExtR), bt = RectBottom(c.ExtR);
    if (l < b->XPos()) {
      // The width must be set before the position, since the formula needs the old left edge. In
      // the other order the difference would be zero and the right edge would move.
      b->SetXWide(SaturateInt32(qint64(b->XWide()) + b->XPos() - l));
      b->SetXPos(qint32(l));
      changed = true;
    }
    if (qint64(b->XPos()) + b->XWide() < r + AValue) {
      b->SetXWide(SaturateInt32(r + AValue - b->XPos()));
      changed = true;
    }
    // These kinds take their height from the group, so letting them count vertically would make
    // the group's height depend on itself. They still count for the width above.
    if (GroupStretchedKind(c)) return;
    if (t < b->YPos()) {
      b->SetYWide(SaturateInt32(qint64(b->YWide()) + b->YPos() - t));
      b->SetYPos(qint32(t));
      changed = true;
    }
    if (qint64(b->YPos()) + b->YWide() < bt + AValue) {
      b->SetYWide(SaturateInt32(bt + AValue - b->YPos()));
      changed = true;
    }
  });
  if (changed) {
    // The refresh area is reported both before and after SetExtention, so the place the group
    // covered earlier is repainted along with the enlarged one.
    AddRectToUpdNew(ScreenRefreshRectangle);
    SetExtention();
    AddRectToUpdNew(ScreenRefreshRectangle);
  }
  CalcWorldCoord();
  return changed;
}

// ---- Members --------------------------------------------------------------------------------------------

qint32 TVClass_GraphicGroup::CountElementsByType(quint8 WhatType) const {
  const TVClass_GraphicObjects* members = GroupObjects();
  return members ? members->CountByType(WhatType) : 0;
}

void TVClass_GraphicGroup::RemoveElementsByType(TVL_OTypes WhatTypes) {
  TVClass_GraphicObjects* members = GroupObjects();
  if (!members) return;
  // Runs from the end because AtFree closes the gap: the indexes still to be visited stay valid.
  // Members without a Basic child have no kind to test and are kept.
  for (qint32 i = members->Count() - 1; i >= 0; --i)
    if (const TVClass_GraphicElementar* e = members->Element(i); e && e->Basic() && OTypeInSet(e->Basic()->Ident(), WhatTypes))
      members->AtFree(i);
  members->SetSortIDsByOrder();
}

TVClass_GraphicElementar* TVClass_GraphicGroup::GetFirstUnSelected(qint32 ActLayer, bool UseAllLayer) const {
  const TVClass_GraphicObjects* members = GroupObjects();
  for (qint32 i = 0; members && i < members->Count(); ++i)
    if (TVClass_GraphicElementar* e = members->Element(i); e && !e->IsSelected(ActLayer, UseAllLayer)) return e;
  return nullptr;
}

TVClass_GraphicElementar* TVClass_GraphicGroup::GetLastUnSelected(qint32 ActLayer, bool UseAllLayer) const {
  const TVClass_GraphicObjects* members = GroupObjects();
  // Without a member list the index starts at -1 and the loop body never runs.
  for (qint32 i = members ? members->Count() - 1 : -1; i >= 0; --i)
    if (TVClass_GraphicElementar* e = members->Element(i); e && !e->IsSelected(ActLayer, UseAllLayer)) return e;
  return nullptr;
}

bool TVClass_GraphicGroup::HasVerticalScaleElements() const {
  bool found = false;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { found = found || GroupMasterKind(e); });
  return found;
}

void TVClass_GraphicGroup::EMDLAYOUTS_SaveToBuffer() {
  TVClass_GraphicObjects* members = GroupObjects();
  if (!members) return;
  // A second save replaces the earlier buffer. The list itself is left filled here; it is emptied
  // only on restoring.
  FObjectsBuffer = std::make_unique<std::vector<TV_Object*>>();
  for (qint32 i = 0; i < members->Count(); ++i) FObjectsBuffer->push_back(members->At(i));
}

void TVClass_GraphicGroup::EMDLAYOUTS_RestoreFromBuffer() {
  TVClass_GraphicObjects* members = GroupObjects();
  if (!members || !FObjectsBuffer) return;
  // The list must be emptied first, or the saved members would stand in it twice. They go back in
  // their saved order, and dropping the buffer afterwards makes a second restore do nothing.
  members->DeleteAll();
  for (TV_Object* o : *FObjectsBuffer) members->Insert(o);
  FObjectsBuffer.reset();
}

bool TVClass_GraphicGroup::CalcMinLimits() {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return false;
  // 100 is the floor for both minimum sizes; members can only raise it. An empty group therefore
  // ends with 100 by 100.
  b->SetMinXWide(100);
  b->SetMinYWide(100);
  bool changed = false;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& c) {
    qint32 mx = 0, my = 0;
    c.GetMinXY(mx, my);
    b->SetMinXWide(std::max(b->MinXWide(), mx));
    b->SetMinYWide(std::max(b->MinYWide(), my));
    const TVClass_GraphicBasic* cb = c.Basic();
    // The minimum size ignores where a member lies, but the actual size has to reach its far edge.
    // Example: a group at 100 with width 180 and a member at 150 that needs 200 gives a minimum
    // width of 200, while the width becomes 150 + 200 - 100 = 250. The group's position is not
    // moved.
    if (qint64(b->XPos()) + b->XWide() < qint64(cb->XPos()) + mx) {
      b->SetXWide(SaturateInt32(qint64(cb->XPos()) + mx - b->XPos()));
      changed = true;
    }
    if (qint64(b->YPos()) + b->YWide() < qint64(cb->YPos()) + my) {
      b->SetYWide(SaturateInt32(qint64(cb->YPos()) + my - b->YPos()));
      changed = true;
    }
  });
  if (changed) SetExtention();
  return changed;
}

// ---- Drawing and selection -----------------------------------------------------------------------------

bool TVClass_GraphicGroup::CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                     TVL_DrawOptions& DrawOpt) {
  // Drawing works on a copy, because the callees take the options by non-const reference and the
  // caller's set must stay as it was. The group and its members share this one copy.
  TVL_DrawOptions options = DrawOpt;
  const bool visible = ElementInVisibleLayer();
  const qint32 layer = Basic() ? Basic()->Layer() : 0;
  // These conditions govern only the group's own frame. OnlyLayer -1 means no restriction to a
  // layer.
  if (options.DrawGroup && visible && (options.OnlyLayer == -1 || options.OnlyLayer == layer) &&
      (options.ActLayer == layer || AllLayerEnabled()) && ExtR.intersects(options.ClipRect))
    DrawToDevice(DrawDC, ParentClass, World, options);
  // Members are visited even when the group's own frame was not drawn; each makes its own decision
  // in its CheckDraw. Only a group without data holds them back, unless empty frames are wanted.
  if (options.DrawEmptyFrames || DATA_HasData()) {
    TV_Vardok* block = CheckExportBlock(ParentClass, QString());
    ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.CheckDraw(DrawDC, block, World, options); });
  }
  return visible;
}

void TVClass_GraphicGroup::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok*, const TWO_System& World,
                                        TVL_DrawOptions&) {
  if (!DrawDC) return;
  {
    // The inner block limits how long the keep lives, so that it ends before the icon is drawn and
    // the pen serves the corner strokes only.
    const TDCKeep keep(*DrawDC);
    DrawDC->SelectPen(TDCPen::Create(PS_SOLID, 0, 0xC0C0C0));
    const double l = ExtR.left(), t = ExtR.top(), r = RectRight(ExtR), b = RectBottom(ExtR);
    // Turns 5 device pixels into world units, which keeps the strokes equally long on the device
    // at any zoom. The absolute value is taken because the direction is already given by the signs
    // below. Example: a conversion result of -12.6 gives 13.
    const double s = double(std::llround(std::fabs(World.ConToW(5))));
    // From each corner one horizontal and one vertical stroke along the sides, inward.
    World.Line(*DrawDC, l, t, l + s, t);
    World.Line(*DrawDC, l, t, l, t + s);
    World.Line(*DrawDC, r, t, r - s, t);
    World.Line(*DrawDC, r, t, r, t + s);
    World.Line(*DrawDC, l, b, l + s, b);
    World.Line(*DrawDC, l, b, l, b - s);
    World.Line(*DrawDC, r, b, r - s, b);
    World.Line(*DrawDC, r, b, r, b - s);
  }
  if (ShowGraphicGroupIcons) DrawIcon(DrawDC, World, ExtR.left(), ExtR.top(), SRCAND);
}

void TVClass_GraphicGroup::DrawIcon(TVDeviceContext* DrawDC, const TWO_System& World, qint32 IconPosWX,
                                    qint32 IconPosWY, qint32 ROP) {
  if (!DrawDC || ElementInSectionObjectLayer() || ElementInSitePlanLayer()) return;
  // The index comes from a virtual method that answers -1 for a plain group, so only derived
  // classes that override it get past the range test. The test also covers an icon list not yet
  // filled.
  const qint32 index = GetIconImageIndex();
  if (index < 0 || index >= GraphicGroupIconImages().size()) return;
  const QImage& icon = GraphicGroupIconImages().at(index);
  if (icon.isNull()) return;
  // Only the corner is converted from world to device coordinates. The 2 pixels of distance and
  // the icon's size are device units, so the icon does not grow with the zoom.
  const QRect dest(World.ConWX(IconPosWX) + 2, World.ConWY(IconPosWY) + 2, icon.width(), icon.height());
  DrawDC->StretchBlt(dest, icon, QRect(0, 0, icon.width(), icon.height()), ROP);
}

void TVClass_GraphicGroup::SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                            const QPoint& PositionPoint, const std::vector<QPoint>& AnchorPoints) {
  inherited::SelectionOutline(DrawDC, World, SelRWide, PositionPoint, AnchorPoints);
  // The corners are converted to device coordinates first, so the inset of 10 below is in pixels.
  // With x1 = 100 and x2 = 300 the top line runs from 110 to 290.
  const qint32 x1 = World.ConWX(ExtR.left()), y1 = World.ConWY(ExtR.top()), x2 = World.ConWX(RectRight(ExtR)),
               y2 = World.ConWY(RectBottom(ExtR));
  // The sides between the handles; the corners stay free.
  const QPoint lines[4][2] = {{{x1 + 10, y1}, {x2 - 10, y1}},
                              {{x1 + 10, y2}, {x2 - 10, y2}},
                              {{x1, y1 + 10}, {x1, y2 - 10}},
                              {{x2, y1 + 10}, {x2, y2 - 10}}};
  for (const auto& line : lines) {
    DrawDC.MoveTo(line[0].x(), line[0].y());
    DrawDC.LineTo(line[1].x(), line[1].y());
  }
  // Members that could be selected are hinted at with a small handle size of 2, in place of the
  // configured size that DrawSelection uses for a real selection.
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) {
    if (e.CanSelect()) e.InternalSelectionDraw(&DrawDC, &World, 2);
  });
  if (ShowGraphicGroupIcons) DrawIcon(&DrawDC, World, ExtR.left(), ExtR.top(), SRCAND);
}

void TVClass_GraphicGroup::DrawSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer,
                                         bool UseAllLayer) {
  // The members come first, so the group's own handles are painted last and stay on top.
  ForMembers(GroupObjects(),
             [&](TVClass_GraphicElementar& e) { e.DrawSelection(DrawDC, World, ActLayer, UseAllLayer); });
  if (IsSelected(ActLayer, UseAllLayer))
    InternalSelectionDraw(DrawDC, World, GraphicInteractionSettings().SelectionHandleSize);
}

void TVClass_GraphicGroup::SetSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer,
                                        bool UseAllLayer, bool SetIt) {
  // Members are deselected in either case, before the group changes its own state. Group and
  // members are thus not selected together, and the fallback below starts from a clean state.
  ForMembers(GroupObjects(),
             [&](TVClass_GraphicElementar& e) { e.SetSelection(DrawDC, World, ActLayer, UseAllLayer, false); });
  inherited::SetSelection(DrawDC, World, ActLayer, UseAllLayer, SetIt);
  // A group that cannot be selected itself selects its members instead.
  if (SetIt && Basic() && !Basic()->Selected())
    ForMembers(GroupObjects(),
               [&](TVClass_GraphicElementar& e) { e.SetSelection(DrawDC, World, ActLayer, UseAllLayer, true); });
}

void TVClass_GraphicGroup::SetSelectionFlag(bool SetIt) {
  // Sets only the flag, without drawing. Unlike SetSelection there is no fallback to the members:
  // they end up unselected whatever SetIt says.
  inherited::SetSelectionFlag(SetIt);
  ForMembers(GroupObjects(), [](TVClass_GraphicElementar& e) { e.SetSelectionFlag(false); });
}

qint32 TVClass_GraphicGroup::CountSelected(qint32 ActLayer, bool UseAllLayer, TV_Vardok* AHolder) {
  // A selected group counts as one element and its members are not looked at. Otherwise the
  // selected members are counted one by one. Without a holder the method only counts.
  if (IsSelected(ActLayer, UseAllLayer)) {
    if (AHolder) AHolder->Insert(this);
    return 1;
  }
  qint32 n = 0;
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) {
    if (!e.IsSelected(ActLayer, UseAllLayer)) return;
    if (AHolder) AHolder->Insert(&e);
    ++n;
  });
  return n;
}

void TVClass_GraphicGroup::DrawFaks(TVDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                                    qint32 ByX, qint32 ByY) {
  inherited::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
  if (!ShowGraphicGroupIcons) return;
  // While a corner is dragged the icon follows the top-left corner of the outline, which moves
  // differently for each ActCorner. With left 100, top 50, ByX 20 and ByY -10, cases 0 and 1 give
  // (120, 40), case 2 gives (100, 40), case 3 gives (120, 50) and case 4 leaves (100, 50).
  const qint32 l = ExtR.left(), t = ExtR.top();
  QPoint at(0, 0);
  switch (ActCorner) {
    case 0:
    case 1: at = QPoint(SaturateInt32(qint64(l) + ByX), SaturateInt32(qint64(t) + ByY)); break;
    case 2: at = QPoint(l, SaturateInt32(qint64(t) + ByY)); break;
    case 3: at = QPoint(SaturateInt32(qint64(l) + ByX), t); break;
    case 4: at = QPoint(l, t); break;
    default: break;
  }
  DrawIcon(FaksDC, World, at.x(), at.y(), 0x00990066);
}

// ---- Moving and resizing ------------------------------------------------------------------------------------

void TVClass_GraphicGroup::MoveBy(qint32 ByX, qint32 ByY) {
  inherited::MoveBy(ByX, ByY);
  // The destructor clears the flag even if a member's MoveBy throws. A flag left set would make
  // the group ignore its members' notifications from then on.
  struct Updating {
    bool& Flag;
    ~Updating() { Flag = false; }
  } updating{FInParentUpdate};
  FInParentUpdate = true;
  // The members hold absolute page coordinates, so each must be shifted by the same amount as the
  // group.
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.MoveBy(ByX, ByY); });
}

void TVClass_GraphicGroup::ResetMoveStatus() {
  ForMembers(GroupObjects(), [](TVClass_GraphicElementar& e) { e.WasVertMoved = false; });
}

void TVClass_GraphicGroup::ScaleMembersTo(const QRect& ANewRect) {
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.ScaleToNewGroupSize(ANewRect); });
}

void TVClass_GraphicGroup::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX,
                                      qint32 ByY, qint32 MinWide) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The old area has to be reported before the corner moves, while the refresh rectangle still
  // describes it.
  AddRectToUpdOld(ScreenRefreshRectangle);
  IntDoCornerMove(ActCorner, ByX, ByY, MinWide);
  // The new rectangle comes from the position record, which IntDoCornerMove has just changed. ExtR
  // must keep the old extent until scaling is done, so CalcWorldCoord may not be called any
  // earlier than below.
  const QRect r = RectLTRB(b->XPos(), b->YPos(), b->XRight(), b->YBottom());
  // The members scale from the old extent (ExtR), which the scaling reads through the group.
  bool scale = CtrlPressed;
  if (!scale) {
    // Without Ctrl the members keep their size as long as they fit. If their common rectangle ends
    // at 400 and the group is narrowed to 350, they are scaled; if the group is widened, they stay
    // as they are. Kinds stretched to the group's height are left out, since they would otherwise
    // force scaling whenever the height shrinks. The null rectangle of a group without other
    // members means no scaling.
    QRect u;
    ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) {
      if (!GroupStretchedKind(e)) u = u.united(e.ExtR);
    });
    scale = !u.isNull() && (u.left() < r.left() || u.top() < r.top() || RectRight(u) > RectRight(r) ||
                            RectBottom(u) > RectBottom(r));
  }
  if (scale) ScaleMembersTo(r);
  CalcWorldCoord();
  CalcDraw(CalcDC);
}

void TVClass_GraphicGroup::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  ForMembers(GroupObjects(), [](TVClass_GraphicElementar& e) { e.CalcWorldCoord(); });
}

void TVClass_GraphicGroup::PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  inherited::PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY);
  ForMembers(GroupObjects(),
             [&](TVClass_GraphicElementar& e) { e.PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY); });
}

bool TVClass_GraphicGroup::PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX,
                                             qint32 NewPageY) const {
  // The group can refuse by itself; after that a single refusing member is enough. The loop is
  // written out so that it can stop there.
  if (!inherited::PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY)) return false;
  const TVClass_GraphicObjects* members = GroupObjects();
  for (qint32 i = 0; members && i < members->Count(); ++i)
    if (const TVClass_GraphicElementar* e = members->Element(i);
        e && !e->PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY))
      return false;
  return true;
}

void TVClass_GraphicGroup::ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) {
  inherited::ChangeLayer(NewLayer, OnlyIfSelected);
  // A selected group takes all its members along.
  const bool onlySelected = OnlyIfSelected && !(Basic() && Basic()->Selected());
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.ChangeLayer(NewLayer, onlySelected); });
}

void TVClass_GraphicGroup::AddStyleIncludeChilds(quint16 AStyle) {
  AddStyle(AStyle);
  // A member that is itself a group passes the style on through its own override, so nested groups
  // are reached to any depth.
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.AddStyleIncludeChilds(AStyle); });
}

void TVClass_GraphicGroup::RemoveStyleIncludeChilds(quint16 AStyle) {
  RemoveStyle(AStyle);
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.RemoveStyleIncludeChilds(AStyle); });
}

void TVClass_GraphicGroup::CreateOutPutCollection(const TVL_DrawOptions& DrawOpt, TV_Vardok* OutPutCollection) {
  // The group does not add itself to the collection; only its members are asked to do so.
  const TVL_DrawOptions options = DrawOpt;
  ForMembers(GroupObjects(),
             [&](TVClass_GraphicElementar& e) { e.CreateOutPutCollection(options, OutPutCollection); });
}

void TVClass_GraphicGroup::FindElementsByName(const QString& AName, TV_Vardok* Collection) {
  // The group's own name is not compared here, so only members can turn up in the collection.
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.FindElementsByName(AName, Collection); });
}

void TVClass_GraphicGroup::LoadSgnSymTabs(const QString& ASignTab) {
  inherited::LoadSgnSymTabs(ASignTab);
  ForMembers(GroupObjects(), [&](TVClass_GraphicElementar& e) { e.LoadSgnSymTabs(ASignTab); });
}

void TVClass_GraphicGroup::ATTRIBUTES_Clear() {
  ForMembers(GroupObjects(), [](TVClass_GraphicElementar& e) { e.ATTRIBUTES_Clear(); });
}

void TVClass_GraphicGroup::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                      QStringList* AList) {
  // The members share the one list, so their entries are gathered in it together.
  ForMembers(GroupObjects(),
             [&](TVClass_GraphicElementar& e) { e.DATA_HandleFrameQueryNames(AOldName, ANewName, AList); });
}

// Copies in three steps: decide for each original member whether it goes along, copy the whole
// group, then remove the unwanted members from the copy. The originals are not changed.
void TVClass_GraphicGroup::DoCopyToClipBoard(bool CopyAll, TV_Vardok* GObjects) {
  const TVClass_GraphicObjects* members = GroupObjects();
  if (!GObjects || !members) return;
  bool any = false;
  std::vector<bool> keep;
  const bool groupSelected = Basic() && Basic()->Selected();
  for (qint32 i = 0; i < members->Count(); ++i) {
    const TVClass_GraphicElementar* e = members->Element(i);
    const bool copies = e && e->CheckCopyToClipBoard(CopyAll);
    any = any || copies;
    // A selected group takes every member on a visible layer along.
    keep.push_back(e && (groupSelected ? e->ElementInVisibleLayer() : copies));
  }
  // The group is copied if at least one member qualifies, even when it does not qualify itself, so
  // that the member keeps its surrounding group.
  if (!any && !CheckCopyToClipBoard(CopyAll)) return;
  auto* copy = dynamic_cast<TVClass_GraphicGroup*>(GObjects->AddClassCopyToCollection(this));
  TVClass_GraphicObjects* copied = copy ? copy->GroupObjects() : nullptr;
  // The copy is not certain to be a group with a member list; without one there is nothing to thin
  // out.
  if (!copied) return;
  // The tests ran on the originals: the copy may lie where no graphic answers for layers.
  for (qint32 i = std::min<qint32>(copied->Count(), qint32(keep.size())) - 1; i >= 0; --i)
    if (!keep[size_t(i)]) copied->AtFree(i);
}
