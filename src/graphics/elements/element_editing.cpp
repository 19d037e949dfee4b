// Selection, moving and resizing of an element: the base treats the element as its
// axis-parallel rectangle (XPos, YPos, XWide, YWide); circles and ellipses use the
// centred variants, whose XPos, YPos is the centre.

#include <cstdlib>

#include "core/real_numbers.h"
#include "graphics/elements/graphic_elementar.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"

namespace {
// Round halves to even, saturated at the integer range, never raising: positions
// come from user drags and page sizes.
qint32 RoundSat(double V) {
  // If TryRound gives up, the sign of V picks the end of the range, so a value far below zero
  // becomes the smallest qint32 and not the largest.
  qint64 r = 0;
  if (!TryRound(V, r)) return V < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
  return SaturateInt32(r);
}

// The page maps linearly: the scale of one world unit on each axis.
void PageScale(const IVardokGraphicPage& APage, double& AScaleX, double& AScaleY) {
  // The difference of two mapped points cancels the page's offset and leaves the scale. With
  // GetWX(x) = 100 + 0.5 * x the scale is 0.5. A width of 40 must become 40 * 0.5 = 20, while
  // GetWX(40) would give 120, so sizes take the scale and positions go through GetWX and GetWY.
  AScaleX = APage.GetWX(1) - APage.GetWX(0);
  AScaleY = APage.GetWY(1) - APage.GetWY(0);
}

// Corner numbers run 1 top left, 2 top right, 3 bottom left, 4 bottom right; 0 stands for a move
// of the whole element. For 0 both helpers return false, so callers that treat "not left" as
// "right" have to rule out 0 first or want that side.
bool IsLeftCorner(quint8 C) { return C == 1 || C == 3; }
bool IsTopCorner(quint8 C) { return C == 1 || C == 2; }
}  // namespace

QRect TVClass_GraphicElementar::UnionScreenRefreshRectanglePropertyChange() {
  // The old rectangle is copied before the member is overwritten, so the result covers the place
  // the element leaves as well as the one it takes.
  const QRect old = ScreenRefreshRectangle;
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
  return old.united(ScreenRefreshRectangle);
}

void TVClass_GraphicElementar::CalcWorldCoord() {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  const IVardokGraphicPage* page = GetGraphicPage();
  if (!page) {
    // Without a page there is no mapping, so the world values are cleared instead of keeping those
    // of an earlier page.
    b->SetRXPos(0);
    b->SetRYPos(0);
    b->SetRXWide(0);
    b->SetRYWide(0);
    return;
  }
  double sx = 1, sy = 1;
  PageScale(*page, sx, sy);
  b->SetRXPos(page->GetWX(b->XPos()));
  b->SetRYPos(page->GetWY(b->YPos()));
  b->SetRXWide(b->XWide() * sx);
  b->SetRYWide(b->YWide() * sy);
}

void TVClass_GraphicElementar::GetMinXY(qint32& AMinX, qint32& AMinY) const {
  const TVClass_GraphicBasic* b = Basic();
  // -1 means "no minimum"; the drag and scale code tests for exactly this value before it applies
  // a limit.
  AMinX = b ? b->MinXWide() : -1;
  AMinY = b ? b->MinYWide() : -1;
}

bool TVClass_GraphicElementar::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  // The base has no minimum width to offer: the outputs are zeroed and the answer is false.
  ObjXWide = 0;
  ObjYBeg = ObjYEnd = 0;
  return false;
}

qint32 TVClass_GraphicElementar::GetSceneWide(qint32 AUserWide) {
  qint32 w = 0;
  double b = 0, e = 0;
  // The returned flag is ignored, so an override has to leave a usable width in its output even
  // when it answers false; the base yields 0 here.
  GetMinElWide(AUserWide, w, b, e);
  return w;
}

quint32 TVClass_GraphicElementar::GetSelectionColor() const {
  // A fixed element swaps just these two selection colours for others; a different SelectionColor
  // is passed on unchanged, fixed or not.
  if (IsFixed()) {
    if (SelectionColor == 0xC0C0C0) return 0x50A7FF;
    if (SelectionColor == 0xFF6060) return 0xFF0000;
  }
  return SelectionColor;
}

// ---- Selection --------------------------------------------------------------------------------

std::vector<QPoint> TVClass_GraphicElementar::AnchorPoints() const {
  // The corners come from ExtR and not from XPos, YPos, so this also holds for centred elements. A
  // side anchor gives the two corners of that side, the centre gives four, and an element without
  // Basic counts as anchored top left.
  const QPoint tl(ExtR.left(), ExtR.top()), tr(RectRight(ExtR), ExtR.top()), bl(ExtR.left(), RectBottom(ExtR)),
      br(RectRight(ExtR), RectBottom(ExtR));
  const TVClass_GraphicBasic* b = Basic();
  switch (b ? b->AnchorType() : at_LeftTop) {
    case at_LeftTop: return {tl};
    case at_Left: return {tl, bl};
    case at_LeftBottom: return {bl};
    case at_Top: return {tl, tr};
    case at_Center: return {tl, bl, tr, br};
    case at_Bottom: return {bl, br};
    case at_RightTop: return {tr};
    case at_Right: return {tr, br};
    case at_RightBottom: return {br};
  }
  return {};
}

void TVClass_GraphicElementar::InternalSelectionDraw(TVDeviceContext* DrawDC, const TWO_System* World,
                                                     qint32 SelRWide) {
  if (!DrawDC || !World) return;
  const TVL_GraphicInteractionSettings& settings = GraphicInteractionSettings();
  QPoint position(-1, -1);
  if (settings.ShowPositionPoint) {
    if (IVardokGraphicPage* page = GetGraphicPage()) {
      // Mode 1 copies the element's stored position, without a drag, into the page's ObjPosPoint
      // record, which is read back on the next line. The record belongs to the page, so whatever
      // it held before is overwritten.
      SetPosPoint(1, 0, 0, 0);
      position = QPoint(page->ObjPosPoint().ObjPointX1, page->ObjPosPoint().ObjPointY1);
    }
  }
  std::vector<QPoint> anchors;
  if (settings.ShowAnchorPoints) anchors = AnchorPoints();
  // Inverting: the second drawing of the same marks erases the first.
  const TDCKeep keep(*DrawDC);
  // This mix mode undoes itself when the same colour is drawn twice at the same place. Erasing
  // therefore works only while the extent, handle size, colours and settings are those of the
  // first drawing.
  DrawDC->SetROP2(R2_NOTXORPEN);
  const quint32 colour = GetSelectionColor();
  DrawDC->SelectBrush(TDCBrush::Solid(colour));
  DrawDC->SelectPen(TDCPen::Create(PS_SOLID, 0, colour));
  SelectionOutline(*DrawDC, *World, SelRWide, position, anchors);
  auto mark = [&](const QPoint& P, quint32 AColour) {
    DrawDC->SelectBrush(TDCBrush::Solid(AColour));
    DrawDC->SelectPen(TDCPen::Create(PS_SOLID, 0, AColour));
    // A rectangle without size has its four corners on one spot. Asking for the top left corner
    // alone draws one mark there; further marks on the same spot would invert each other away.
    World->DrawSelectionPoints(*DrawDC, RectLTRB(P.x(), P.y(), P.x(), P.y()), SelRWide,
                               SelectionCorner(src_TopLeft));
  };
  // (-1, -1) is the sign that no position point was fetched, either because the setting is off or
  // because there is no page.
  if (position != QPoint(-1, -1)) mark(position, settings.PositionPointColor);
  for (const QPoint& a : anchors) mark(a, settings.AnchorPointColor);
}

void TVClass_GraphicElementar::SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                                const QPoint& PositionPoint, const std::vector<QPoint>& AnchorPoints) {
  // The order top left, top right, bottom left, bottom right has to match the values of
  // TSelectionRectangleCorner, because the index c is cast to that type below.
  const QPoint corners[4] = {{ExtR.left(), ExtR.top()},
                             {RectRight(ExtR), ExtR.top()},
                             {ExtR.left(), RectBottom(ExtR)},
                             {RectRight(ExtR), RectBottom(ExtR)}};
  TSelectionRectangleCorners bits = AllSelectionCorners;
  for (qint32 c = 0; c < 4; ++c) {
    // A corner that gets its own position or anchor mark is left out here. Since drawing inverts,
    // a normal handle beneath that mark would mix with its colour.
    bool covered = corners[c] == PositionPoint;
    for (const QPoint& a : AnchorPoints) covered = covered || corners[c] == a;
    if (covered) bits &= quint8(~SelectionCorner(TSelectionRectangleCorner(c)));
  }
  World.DrawSelectionPoints(DrawDC, ExtR, SelRWide, bits);
}

void TVClass_GraphicElementar::SetSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer,
                                            bool UseAllLayer, bool SetIt) {
  TVClass_GraphicBasic* b = Basic();
  // Unless UseAllLayer is set, an element reacts only when it lies on the active layer.
  if (!b || !(UseAllLayer || b->Layer() == ActLayer)) return;
  if (ElementInSectionObjectLayer() || ElementInSitePlanLayer() || ElementInEmbeddedLayoutLayer()) return;
  // The drawing is a toggle, so it may run only on a real change of state; selecting a selected
  // element again would wipe its handles from the screen.
  if (b->Selected() == SetIt) return;
  // The same call shows the handles on selecting and removes them on deselecting. With a null
  // DrawDC or World nothing is drawn, yet the flag is still set.
  InternalSelectionDraw(DrawDC, World, GraphicInteractionSettings().SelectionHandleSize);
  b->SetSelected(SetIt);
}

void TVClass_GraphicElementar::SetSelectionFlag(bool SetIt) {
  // Changes the flag without drawing and without the layer tests of SetSelection, so handles
  // already on the screen stay as they are until a repaint.
  if (TVClass_GraphicBasic* b = Basic()) b->SetSelected(SetIt);
}

void TVClass_GraphicElementar::DrawSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer,
                                             bool UseAllLayer) {
  // This inverts as well: it belongs after a repaint that has removed the handles, since a call
  // over visible handles erases them.
  if (IsSelected(ActLayer, UseAllLayer))
    InternalSelectionDraw(DrawDC, World, GraphicInteractionSettings().SelectionHandleSize);
}

qint32 TVClass_GraphicElementar::CountSelected(qint32 ActLayer, bool UseAllLayer, TV_Vardok* AHolder) {
  // The result is 0 or 1, so a caller can add up the answers of several elements; AHolder may be
  // null when just the number is wanted.
  if (!IsSelected(ActLayer, UseAllLayer)) return 0;
  if (AHolder) AHolder->Insert(this);
  return 1;
}

bool TVClass_GraphicElementar::SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const {
  const qint32 tolerance = GraphicInteractionSettings().SnapTolerance;
  const QPoint corners[4] = {{ExtR.left(), ExtR.top()},
                             {RectRight(ExtR), ExtR.top()},
                             {ExtR.left(), RectBottom(ExtR)},
                             {RectRight(ExtR), RectBottom(ExtR)}};
  // The tolerance applies to x and y separately and includes its limit, so the catching area is a
  // square. With a tolerance of 5 a corner at (100, 100) catches (105, 95) but not (106, 100). The
  // first match in array order wins, and SPoint stays untouched when nothing matches.
  for (const QPoint& c : corners)
    if (std::llabs(qint64(c.x()) - MousePnt.x()) <= tolerance && std::llabs(qint64(c.y()) - MousePnt.y()) <= tolerance) {
      SPoint = c;
      return true;
    }
  return false;
}

// ---- Moving and resizing ------------------------------------------------------------------------

void TVClass_GraphicElementar::MoveBy(qint32 ByX, qint32 ByY) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The old screen area has to be noted before the position changes, so that the place the element
  // leaves is repainted too.
  AddRectToUpdOld(ScreenRefreshRectangle);
  // The sum is built in 64 bits and then saturated, so a long drag stops at the end of the integer
  // range instead of wrapping round.
  b->SetXPos(SaturateInt32(qint64(b->XPos()) + ByX));
  // With WasVertMoved set, the vertical part is skipped together with the notice to the children;
  // the horizontal part still applies.
  if (!WasVertMoved) {
    b->SetYPos(SaturateInt32(qint64(b->YPos()) + ByY));
    FrameCALC_ChildUpdated(VLPU_Move);
  }
  SetExtention();
  CalcWorldCoord();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TVClass_GraphicElementar::BasicByXByY(quint8 ActCorner, qint32& ByX, qint32& ByY) const {
  // A drag is cut down to what the element permits. A move needs the move right of an axis, a
  // corner drag needs both its move and its scale right, and a fixed element gets 0 on both axes.
  if (IsFixed()) {
    ByX = ByY = 0;
    return;
  }
  if (!CanMoveH()) ByX = 0;
  if (!CanMoveV()) ByY = 0;
  if (ActCorner > 0) {
    if (!CanScaleH()) ByX = 0;
    if (!CanScaleV()) ByY = 0;
  }
}

void TVClass_GraphicElementar::CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide,
                                           qint32& ByX, qint32& ByY) {
  CheckByXByYRectangle(ActCorner, DrawNewPoly, ShiftPressed, MinWide, ByX, ByY);
}

void TVClass_GraphicElementar::CheckByXByYRectangle(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32,
                                                    qint32& ByX, qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The steps build on each other: rights first, then the square form for Shift, then the group's
  // borders, and the minimum size last. Where border and minimum contradict each other, the
  // minimum therefore wins.
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  const qint64 left = b->XPos(), top = b->YPos(), right = left + b->XWide(), bottom = top + b->YWide();
  QRect r;
  if (GroupINFO_ExtRectangle(r)) {
    const qint64 gl = r.left(), gt = r.top(), gr = RectRight(r), gb = RectBottom(r);
    // Only an edge that the drag moves is tested. For corners 2 and 4 that is the right edge
    // against both borders, for 1 and 3 the left edge. In a move the left edge is held at the left
    // border and the right edge at the right one.
    const bool rightMoves = ActCorner == 2 || ActCorner == 4, bottomMoves = ActCorner == 3 || ActCorner == 4;
    qint64 e = rightMoves ? right : left;
    if (e + ByX < gl) ByX = SaturateInt32(gl - e);
    e = IsLeftCorner(ActCorner) ? left : right;
    // With a group ending at 200 and an element from 150 to 190, a move by 30 would end at 220, so
    // ByX becomes 200 - 190 = 10.
    if (e + ByX > gr) ByX = SaturateInt32(gr - e);
    e = bottomMoves ? bottom : top;
    if (e + ByY < gt) ByY = SaturateInt32(gt - e);
    e = IsTopCorner(ActCorner) ? top : bottom;
    if (e + ByY > gb) ByY = SaturateInt32(gb - e);
  }
  const qint64 xw = b->XWide(), yw = b->YWide(), minX = b->MinXWide(), minY = b->MinYWide();
  if (minX != -1) {
    // The right corners grow with a positive ByX, the left ones with a negative one, hence the two
    // signs. For width 50 and minimum 20, a drag of -40 at corner 4 becomes -30, and one of 40 at
    // corner 1 becomes 30. Without a minimum the size may turn negative here; IntDoCornerMove then
    // flips the rectangle.
    if ((ActCorner == 2 || ActCorner == 4) && xw + ByX < minX) ByX = SaturateInt32(minX - xw);
    if (IsLeftCorner(ActCorner) && xw - ByX < minX) ByX = SaturateInt32(xw - minX);
  }
  if (minY != -1) {
    if ((ActCorner == 3 || ActCorner == 4) && yw + ByY < minY) ByY = SaturateInt32(minY - yw);
    if (IsTopCorner(ActCorner) && yw - ByY < minY) ByY = SaturateInt32(yw - minY);
  }
}

void TVClass_GraphicElementar::ShiftKorr(quint8 ActCorner, bool, qint32& ByX, qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  if (!b || ActCorner < 1 || ActCorner > 4) return;
  const qint64 xw = b->XWide(), yw = b->YWide();
  // Both new sides are worked out, the smaller one is taken for both, and the drag is calculated
  // back from it. Corner 1 of a 50 by 40 element dragged by (10, 5) gives 40 by 35, so 35 is used
  // and the drag becomes (15, 5).
  const qint64 a = IsLeftCorner(ActCorner) ? xw - ByX : xw + ByX;
  const qint64 h = IsTopCorner(ActCorner) ? yw - ByY : yw + ByY;
  const qint64 c = std::min(a, h);
  ByX = SaturateInt32(IsLeftCorner(ActCorner) ? xw - c : c - xw);
  ByY = SaturateInt32(IsTopCorner(ActCorner) ? yw - c : c - yw);
}

void TVClass_GraphicElementar::CheckByXByYEllipse(quint8 ActCorner, bool, bool ShiftPressed, qint32 MinWide,
                                                  qint32& ByX, qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The outputs change their meaning with ActCorner: a move gets back a limited distance, while a
  // corner drag that passes the zero test below gets back the new width and height.
  // CornerMoveEllipse and SetPosPointEllipse expect these sizes.
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  const qint64 xw = b->XWide(), yw = b->YWide(), cx = b->XPos(), cy = b->YPos();
  const bool corner = ActCorner >= 1 && ActCorner <= 4;
  auto sizes = [&](qint64& W, qint64& H) {
    // The centre stays in place, so a dragged corner moves the opposite one by the same amount the
    // other way. A drag of 10 outwards therefore widens the element by 20.
    W = IsLeftCorner(ActCorner) ? xw - 2 * qint64(ByX) : xw + 2 * qint64(ByX);
    H = IsTopCorner(ActCorner) ? yw - 2 * qint64(ByY) : yw + 2 * qint64(ByY);
  };
  qint64 W = 0, H = 0;
  if (corner) sizes(W, H);
  if (ShiftPressed && corner) {
    const qint64 c = std::min(W, H);
    // The drag is halved because sizes doubles it again. At corner 4 of 60 by 40, a drag of (10,
    // 5) gives 80 by 50, so c is 50, the drag becomes (-5, 5) and sizes returns 50 by 50.
    ByX = SaturateInt32((IsLeftCorner(ActCorner) ? xw - c : c - xw) / 2);
    ByY = SaturateInt32((IsTopCorner(ActCorner) ? yw - c : c - yw) / 2);
    sizes(W, H);
  }
  QRect r;
  if (GroupINFO_ExtRectangle(r)) {
    const qint64 gl = r.left(), gt = r.top(), gr = RectRight(r), gb = RectBottom(r);
    if (!corner) {
      // A move keeps the extent (the rectangle around the centre) inside the group.
      const qint64 left = cx - xw / 2, top = cy - yw / 2, right = left + xw, bottom = top + yw;
      if (left + ByX < gl) ByX = SaturateInt32(gl - left);
      if (right + ByX > gr) ByX = SaturateInt32(gr - right);
      if (top + ByY < gt) ByY = SaturateInt32(gt - top);
      if (bottom + ByY > gb) ByY = SaturateInt32(gb - bottom);
      return;
    }
    // The border nearer to the centre limits the size, since the extent grows evenly to both
    // sides. With the centre at 100, the left border at 60 and W = 100, the extent would start at
    // 50, so W becomes 2 * 100 - 2 * 60 = 80. The next test already works with this reduced W.
    if (cx - W / 2 < gl) W = 2 * cx - 2 * gl;
    if (cx + W / 2 > gr) W = 2 * gr - 2 * cx;
    if (cy - H / 2 < gt) H = 2 * cy - 2 * gt;
    if (cy + H / 2 > gb) H = 2 * gb - 2 * cy;
    // Applied after the borders, so close to a border the element keeps at least MinWide even if
    // it then reaches beyond the group.
    W = std::max<qint64>(W, MinWide);
    H = std::max<qint64>(H, MinWide);
  } else if (corner) {
    if (b->MinXWide() != -1) W = std::max<qint64>(W, b->MinXWide());
    if (b->MinYWide() != -1) H = std::max<qint64>(H, b->MinYWide());
    // A corner dragged across the centre gives a negative size when no own minimum has lifted it.
    // Its sign is kept while the amount is raised, so -3 with MinWide 10 becomes -10;
    // CornerMoveEllipse takes the absolute value later.
    if (std::llabs(W) < MinWide) W = W < 0 ? -qint64(MinWide) : MinWide;
    if (std::llabs(H) < MinWide) H = H < 0 ? -qint64(MinWide) : MinWide;
  }
  if (corner) {
    ByX = SaturateInt32(W);
    ByY = SaturateInt32(H);
  }
}

void TVClass_GraphicElementar::IntDoCornerMove(quint8 ActCorner, qint32 ByX, qint32 ByY, qint32 MinWide) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  qint64 x = b->XPos(), y = b->YPos(), w = b->XWide(), h = b->YWide();
  // Corners on the left or top shift the origin and change the size by the opposite amount, so the
  // edges across from them stay put. Corner 0 falls to default and changes nothing.
  switch (ActCorner) {
    case 1: x += ByX, y += ByY, w -= ByX, h -= ByY; break;
    case 2: y += ByY, w += ByX, h -= ByY; break;
    case 3: x += ByX, w -= ByX, h += ByY; break;
    case 4: w += ByX, h += ByY; break;
    default: return;
  }
  // A corner dragged past the opposite one flips the rectangle.
  if (w < 0) w = -w, x -= w;
  // The size is made positive first, then the origin moves back by it. On the x axis: x = 100, w =
  // 50 and corner 4 dragged by -80 give w = -30, which becomes w = 30 and x = 70, the range from
  // 70 to 100.
  if (h < 0) h = -h, y -= h;
  // The minimum comes after the flip, since a negative size would otherwise be lifted straight to
  // MinWide. The origin stays, so the element grows to the right and downwards.
  w = std::max<qint64>(w, MinWide);
  h = std::max<qint64>(h, MinWide);
  b->SetXPos(SaturateInt32(x));
  b->SetYPos(SaturateInt32(y));
  b->SetXWide(SaturateInt32(w));
  b->SetYWide(SaturateInt32(h));
}

void TVClass_GraphicElementar::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool, qint32 ByX, qint32 ByY,
                                          qint32 MinWide) {
  CornerMoveRectangle(CalcDC, ActCorner, ByX, ByY, MinWide);
}

void TVClass_GraphicElementar::CornerMoveRectangle(TVDeviceContext* CalcDC, quint8 ActCorner, qint32 ByX, qint32 ByY,
                                                   qint32 MinWide) {
  IntDoCornerMove(ActCorner, ByX, ByY, MinWide);
  // IntDoCornerMove does not assign ScreenRefreshRectangle, so at this point it still describes
  // the area from before the drag; this has to be noted before CalcDraw recalculates the element.
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

void TVClass_GraphicElementar::CornerMoveEllipse(TVDeviceContext* CalcDC, qint32 W, qint32 H) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  AddRectToUpdOld(ScreenRefreshRectangle);
  // W and H are complete sizes, not distances, and may be negative after a drag across the centre.
  // The absolute value is taken in 64 bits because that of the smallest qint32 does not fit into
  // 32.
  b->SetXWide(SaturateInt32(std::llabs(qint64(W))));
  b->SetYWide(SaturateInt32(std::llabs(qint64(H))));
  if (const IVardokGraphicPage* page = GetGraphicPage()) {
    double sx = 1, sy = 1;
    PageScale(*page, sx, sy);
    // The centre has not moved, so the world sizes are all that needs updating. Without a page
    // they keep their values, unlike in CalcWorldCoord.
    b->SetRXWide(b->XWide() * sx);
    b->SetRYWide(b->YWide() * sy);
  }
  CalcDraw(CalcDC);
}

void TVClass_GraphicElementar::DrawFaks(TVDeviceContext* ActDC, qint32, const TWO_System& World, quint8 ActCorner,
                                        qint32 ByX, qint32 ByY) {
  if (!ActDC) return;
  // Draws the outline as it would look after the drag and leaves the element itself unchanged.
  // Doubles keep the sums from overflowing near the end of the integer range.
  double l = ExtR.left(), t = ExtR.top(), r = RectRight(ExtR), bt = RectBottom(ExtR);
  switch (ActCorner) {
    case 0: l += ByX, r += ByX, t += ByY, bt += ByY; break;
    case 1: l += ByX, t += ByY; break;
    case 2: r += ByX, t += ByY; break;
    case 3: l += ByX, bt += ByY; break;
    case 4: r += ByX, bt += ByY; break;
    default: return;
  }
  World.Rectangle(*ActDC, l, t, r, bt);
}

void TVClass_GraphicElementar::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  // Status 0 draws the new rectangle, 2 the old one and 1 both, the old one first. X2 and Y2 of
  // the record are sizes, so they are added to the start point to get the far corner.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    World.Rectangle(*FaksDC, p.OldNewPointX1, p.OldNewPointY1, double(p.OldNewPointX1) + p.OldNewPointX2,
                    double(p.OldNewPointY1) + p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1)
    World.Rectangle(*FaksDC, p.NewPointX1, p.NewPointY1, double(p.NewPointX1) + p.NewPointX2,
                    double(p.NewPointY1) + p.NewPointY2);
}

void TVClass_GraphicElementar::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  SetPosPointRectangle(AMode, ActCorner, ByX, ByY);
}

namespace {
// The record's fields from the element, with a drag applied in mode 2 by AApplyDrag.
template <class Drag>
void FillPosPoint(const TVClass_GraphicElementar& AElement, IVardokGraphicPage& APage, quint8 AMode, Drag AApplyDrag) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  if (!b) return;
  TVL_ObjPKoord& p = APage.ObjPosPoint();
  p.ObjFixed = AElement.IsFixed() ? 1 : 0;
  p.ObjPointType = PPT_Rect;
  // Here too the second pair of fields holds width and height, not a corner. The world values are
  // copied from the element as they stand, so they are as current as its last CalcWorldCoord.
  p.ObjPointX1 = b->XPos();
  p.ObjPointY1 = b->YPos();
  p.ObjPointX2 = b->XWide();
  p.ObjPointY2 = b->YWide();
  p.ObjPointWX1 = b->RXPos();
  p.ObjPointWY1 = b->RYPos();
  p.ObjPointWX2 = b->RXWide();
  p.ObjPointWY2 = b->RYWide();
  // Modes other than 2 end with the stored values. Mode 2 shows the drag in the page's record
  // alone; the element is passed as const and keeps its position.
  if (AMode != 2) return;
  qint64 x1 = p.ObjPointX1, y1 = p.ObjPointY1, x2 = p.ObjPointX2, y2 = p.ObjPointY2;
  AApplyDrag(x1, y1, x2, y2);
  p.ObjPointX1 = SaturateInt32(x1);
  p.ObjPointY1 = SaturateInt32(y1);
  p.ObjPointX2 = SaturateInt32(x2);
  p.ObjPointY2 = SaturateInt32(y2);
  double sx = 1, sy = 1;
  PageScale(APage, sx, sy);
  // The copied world values belong to the position before the drag, so they are worked out again
  // from the saturated new ones.
  p.ObjPointWX1 = APage.GetWX(p.ObjPointX1);
  p.ObjPointWY1 = APage.GetWY(p.ObjPointY1);
  p.ObjPointWX2 = p.ObjPointX2 * sx;
  p.ObjPointWY2 = p.ObjPointY2 * sy;
}
}  // namespace

void TVClass_GraphicElementar::SetPosPointRectangle(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page) return;
  // The corner arithmetic is that of IntDoCornerMove, plus case 0 for a move, but without the flip
  // and the minimum size.
  FillPosPoint(*this, *page, AMode, [&](qint64& x, qint64& y, qint64& w, qint64& h) {
    switch (ActCorner) {
      case 0: x += ByX, y += ByY; break;
      case 1: x += ByX, y += ByY, w -= ByX, h -= ByY; break;
      case 2: y += ByY, w += ByX, h -= ByY; break;
      case 3: x += ByX, w -= ByX, h += ByY; break;
      case 4: w += ByX, h += ByY; break;
      default: break;
    }
  });
}

void TVClass_GraphicElementar::SetPosPointEllipse(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page) return;
  FillPosPoint(*this, *page, AMode, [&](qint64& x, qint64& y, qint64& w, qint64& h) {
    if (ActCorner == 0) {
      x += ByX, y += ByY;
    } else if (ActCorner <= 4) {
      // The centred drag hands the new sizes.
      w = ByX, h = ByY;
    }
  });
}

void TVClass_GraphicElementar::ScaleToNewGroupSize(const QRect& ANewRect) { ScaleToNewGroupSizeRectangle(ANewRect); }

namespace {
// The factors from the group's old extent to the new rectangle (both left, top, right,
// bottom); false for a group without width or height, which has nothing to scale from.
bool GroupFactors(const QRect& AOld, const QRect& ANew, double& fx, double& fy) {
  const double ow = double(RectRight(AOld)) - AOld.left(), oh = double(RectBottom(AOld)) - AOld.top();
  if (ow == 0 || oh == 0) return false;
  // A group from 100 to 300 that is fitted into 50 to 150 gives fx = 100 / 200 = 0.5.
  fx = (double(RectRight(ANew)) - ANew.left()) / ow;
  fy = (double(RectBottom(ANew)) - ANew.top()) / oh;
  return true;
}
}  // namespace

void TVClass_GraphicElementar::ScaleToNewGroupSizeRectangle(const QRect& ANewRect) {
  TVClass_GraphicBasic* b = Basic();
  QRect r;
  if (!b || !GroupINFO_ExtRectangle(r)) return;
  double fx = 1, fy = 1;
  if (!GroupFactors(r, ANewRect, fx, fy)) return;
  // The distance from the group's old left edge is scaled and then added to the new one. With the
  // group 100 to 300 going to 50 to 150, an element at 260 lands at 160 * 0.5 + 50 = 130.
  const qint32 x = RoundSat((double(b->XPos()) - r.left()) * fx) + ANewRect.left();
  const qint32 y = RoundSat((double(b->YPos()) - r.top()) * fy) + ANewRect.top();
  qint32 w = RoundSat(b->XWide() * fx), h = RoundSat(b->YWide() * fy);
  if (b->MinXWide() != -1) w = std::max(w, b->MinXWide());
  if (b->MinYWide() != -1) h = std::max(h, b->MinYWide());
  // Runs after the minimum: on an axis that may not be scaled, the present size is the upper
  // limit.
  if (!CanScaleH()) w = std::min(w, b->XWide());
  if (!CanScaleV()) h = std::min(h, b->YWide());
  b->SetXPos(x);
  b->SetYPos(y);
  b->SetXWide(w);
  b->SetYWide(h);
  // Rounding or the minimum size can push the far edge over the new border; the element is then
  // shifted back without changing its size. At 130 with a minimum width of 30 it would end at 160,
  // so with the border at 150 it moves to 120.
  if (qint64(b->XPos()) + b->XWide() > RectRight(ANewRect)) b->SetXPos(SaturateInt32(qint64(RectRight(ANewRect)) - w));
  if (qint64(b->YPos()) + b->YWide() > RectBottom(ANewRect))
    b->SetYPos(SaturateInt32(qint64(RectBottom(ANewRect)) - h));
  SetExtention();
  CalcWorldCoord();
}

void TVClass_GraphicElementar::ScaleToNewGroupSizeEllipse(const QRect& ANewRect) {
  TVClass_GraphicBasic* b = Basic();
  QRect r;
  if (!b || !GroupINFO_ExtRectangle(r)) return;
  double fx = 1, fy = 1;
  if (!GroupFactors(r, ANewRect, fx, fy)) return;
  // XPos, YPos is the centre and maps like any other point of the group. As the size takes the
  // same factors, the outer edges land in proportion without a correction by half the width.
  b->SetXPos(SaturateInt32(qint64(RoundSat((double(b->XPos()) - r.left()) * fx)) + ANewRect.left()));
  b->SetYPos(SaturateInt32(qint64(RoundSat((double(b->YPos()) - r.top()) * fy)) + ANewRect.top()));
  b->SetXWide(RoundSat(b->XWide() * fx));
  b->SetYWide(RoundSat(b->YWide() * fy));
  SetExtention();
  CalcWorldCoord();
}

void TVClass_GraphicElementar::PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  TVClass_GraphicBasic* b = Basic();
  if (!b || (OldPageX == NewPageX && OldPageY == NewPageY)) return;
  if (b->AnchorDynamic()) {
    // One axis: position and size by the anchors at its two sides.
    auto axis = [](bool ALow, bool AHigh, qint32 AOld, qint32 ANew, qint32& APos, qint32& AWide) {
      if (AOld == ANew) return;
      if (!ALow && !AHigh) {
        // Without an anchor on this axis the element moves by half the change and keeps its size.
        // This needs no division by the old size, so it also works for an old page size of 0.
        APos = SaturateInt32(qint64(APos) + (qint64(ANew) - AOld) / 2);
        return;
      }
      // A page without size gives nothing to scale from: the element stays.
      if (AOld == 0) return;
      const double f = double(ANew) / AOld;
      // For a page going from 200 to 300 and an element at 100 with width 40: a low anchor alone
      // gives position 150, both anchors give 150 with width 60. The high anchor alone scales the
      // far edge from 140 to 210 and subtracts the unchanged width, which gives 170.
      if (ALow) {
        APos = RoundSat(APos * f);
        if (AHigh) AWide = RoundSat(AWide * f);
      } else {
        APos = SaturateInt32(qint64(RoundSat((double(APos) + AWide) * f)) - AWide);
      }
    };
    qint32 x = b->XPos(), w = b->XWide(), y = b->YPos(), h = b->YWide();
    axis(b->AnchorLeft(), b->AnchorRight(), OldPageX, NewPageX, x, w);
    axis(b->AnchorTop(), b->AnchorBottom(), OldPageY, NewPageY, y, h);
    b->SetElementRectangle(QRect(x, y, w, h));
  } else {
    // Without dynamic anchors the page's change is handed over as a distance for each axis, not as
    // a factor.
    b->CalculatePositionWithOrigin(SaturateInt32(qint64(NewPageX) - OldPageX),
                                   SaturateInt32(qint64(NewPageY) - OldPageY));
  }
  SetExtention();
  CalcWorldCoord();
}

bool TVClass_GraphicElementar::PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX,
                                                 qint32 NewPageY) const {
  const TVClass_GraphicBasic* b = Basic();
  if (!b || ElementInSectionObjectLayer() || ElementInSitePlanLayer()) return true;
  // Dynamic anchors rescale the element in PageSizeChanged, so they do not hold back a change of
  // the page.
  if ((OldPageX == NewPageX && OldPageY == NewPageY) || b->AnchorDynamic()) return true;
  // One axis: false when the element would leave the page or lose its size.
  auto fits = [](bool ALow, bool AHigh, qint64 APos, qint64 AWide, qint64 ANewPage, qint64 ADiff) {
    // With both anchors the size takes up the whole change: width 50 and a page smaller by 60
    // would leave -10, so the change is refused.
    if (ALow && AHigh) return AWide + ADiff > 0;
    if (ALow) return ANewPage >= APos + AWide;
    // The position follows the change of the page and has to stay above 0, also at half the
    // change. The second test matters for an element left of the page: position -10 with a change
    // of 15 gives 5, but at half the change -10 + 7 = -3, so the answer is false.
    if (AHigh) return APos + ADiff > 0 && APos + ADiff / 2 > 0;
    return true;
  };
  return fits(b->AnchorLeft(), b->AnchorRight(), b->XPos(), b->XWide(), NewPageX, qint64(NewPageX) - OldPageX) &&
         fits(b->AnchorTop(), b->AnchorBottom(), b->YPos(), b->YWide(), NewPageY, qint64(NewPageY) - OldPageY);
}
