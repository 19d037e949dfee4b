/*
 * Draws ellipses and circles to a device or an export tree, and carries the circle's editing. An
 * ellipse is just its extent rectangle, while a circle is a centre and a radius kept in Basic,
 * from which its extent is derived. In a resize, CheckByXByY turns the pointer offset into a
 * finished radius, and CornerMove and SetPosPoint take that value as the radius, not as an offset.
 * Whatever changes the radius must also renew the extent and the real-world values, which are
 * stored separately.
 */
#include "graphics/elements/draw_circle_ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/elements/centred_shapes.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawEllipse, TVClass_GraphicElementar, 146,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_DrawCircle, TVClass_GraphicElementar, 161,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})

namespace {
// The page maps linearly: the real-world length of one world unit across.
double PageScaleX(const IVardokGraphicPage& APage) { return APage.GetWX(1) - APage.GetWX(0); }
}  // namespace

// ---- Ellipse ------------------------------------------------------------------------------------

void TVClass_DrawEllipse::AfterInitProperties() {
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawEllipse);
  inherited::AfterInitProperties();
}

QString TVClass_DrawEllipse::GetObjName() const { return GetMsgText(1006); }

void TVClass_DrawEllipse::DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8) {
  World.Ellipse(DrawDC, ExtR.left(), ExtR.top(), RectRight(ExtR), RectBottom(ExtR));
}

// The line object makes the export call and Basic supplies the layer, so nothing is exported when
// either is missing.
void TVClass_DrawEllipse::DrawObjectContureToIO(TV_Vardok* ParentClass, quint8) {
  const TVClass_Line* line = OutLine();
  const TVClass_GraphicBasic* b = Basic();
  if (line && b)
    line->GRFIO_AddEllipse(ParentClass, b->Layer(), ExtR.left(), ExtR.top(), RectRight(ExtR), RectBottom(ExtR));
}

// ---- Circle -------------------------------------------------------------------------------------

void TVClass_DrawCircle::AfterInitProperties() {
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawCircle);
  inherited::AfterInitProperties();
}

QString TVClass_DrawCircle::GetObjName() const { return GetMsgText(1007); }
// The radius occupies the width field of Basic, and likewise its minimum and its real-world value;
// Basic must exist for these accessors.
qint32 TVClass_DrawCircle::Radius() const { return Basic()->XWide(); }
void TVClass_DrawCircle::SetRadius(qint32 V) { Basic()->SetXWide(V); }
qint32 TVClass_DrawCircle::MinRadius() const { return Basic()->MinXWide(); }
void TVClass_DrawCircle::SetMinRadius(qint32 V) { Basic()->SetMinXWide(V); }
double TVClass_DrawCircle::RRadius() const { return Basic()->RXWide(); }
void TVClass_DrawCircle::SetRRadius(double V) { Basic()->SetRXWide(V); }

void TVClass_DrawCircle::SetExtention() {
  const TVClass_GraphicBasic* b = Basic();
  if (b) {
    // The sums are formed in 64 bits and then saturated, so a circle near the coordinate limits
    // cannot wrap round. Centre 100 with radius 30 spans 70 to 130.
    const qint64 x = b->XPos(), y = b->YPos(), r = b->XWide();
    ExtR = RectLTRB(SaturateInt32(x - r), SaturateInt32(y - r), SaturateInt32(x + r), SaturateInt32(y + r));
  } else {
    ExtR = QRect(0, 0, 0, 0);
  }
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

void TVClass_DrawCircle::DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8) {
  const TVClass_GraphicBasic* b = Basic();
  if (b) World.Circle(DrawDC, b->XPos(), b->YPos(), b->XWide());
}

void TVClass_DrawCircle::DrawObjectContureToIO(TV_Vardok* ParentClass, quint8) {
  const TVClass_Line* line = OutLine();
  const TVClass_GraphicBasic* b = Basic();
  if (line && b) line->GRFIO_AddCircle(ParentClass, b->Layer(), b->XPos(), b->YPos(), b->XWide());
}

void TVClass_DrawCircle::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  const IVardokGraphicPage* page = GetGraphicPage();
  // The radius is a length, so it is multiplied by the page scale instead of being mapped as a
  // position, which would add the page's origin. With GetWX(0) = 10 and GetWX(1) = 10.5, radius 40
  // becomes 20.
  SetRRadius(page ? Radius() * PageScaleX(*page) : 0.0);
}

void TVClass_DrawCircle::GetMinXY(qint32& AMinX, qint32& AMinY) const {
  const qint32 m = MinRadius();
  // -1 means no minimum and is passed on as it is; otherwise the smallest extent is the diameter,
  // so a minimum radius of 15 gives 30.
  AMinX = AMinY = m == -1 ? -1 : SaturateInt32(2 * qint64(m));
}

// Corner 0 is a move and leaves offsets in ByX and ByY; corners 1 to 4 are a resize and leave the
// new radius in both.
void TVClass_DrawCircle::CheckByXByY(quint8 ActCorner, bool, bool, qint32 MinWide, qint32& ByX, qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  if (!b || ActCorner > 4) return;
  const bool corner = ActCorner >= 1;
  if (corner) {
    if (IsFixed() || !CanScaleH() || !CanScaleV()) {
      // The present radius is returned, not 0, because the result is read as a radius: 0 would
      // shrink a locked circle to a point.
      ByX = ByY = Radius();
      return;
    }
  } else {
    BasicByXByY(0, ByX, ByY);
    if (ByX == 0 && ByY == 0) return;
  }
  const qint64 x = b->XPos(), y = b->YPos();
  // Only the horizontal offset counts. Corners 1 and 3 grow towards smaller X, so ByX = 10 turns
  // radius 50 into 40 there and into 60 at corners 2 and 4.
  qint64 radius = (ActCorner == 1 || ActCorner == 3) ? qint64(Radius()) - ByX : qint64(Radius()) + ByX;
  QRect g;
  if (GroupINFO_ExtRectangle(g)) {
    const qint64 gl = g.left(), gt = g.top(), gr = RectRight(g), gb = RectBottom(g);
    if (!corner) {
      const qint64 el = ExtR.left(), et = ExtR.top(), er = RectRight(ExtR), eb = RectBottom(ExtR);
      // A move is cut back to stop at the group's edge: with el = 20, gl = 0 and ByX = -30, ByX
      // becomes -20.
      if (el + ByX < gl) ByX = SaturateInt32(gl - el);
      if (er + ByX > gr) ByX = SaturateInt32(gr - er);
      if (et + ByY < gt) ByY = SaturateInt32(gt - et);
      if (eb + ByY > gb) ByY = SaturateInt32(gb - eb);
      return;
    }
    // The centre stays put, so the nearest group edge limits the radius. MinWide is applied after
    // these four limits and therefore outranks them.
    if (x - radius < gl) radius = x - gl;
    if (x + radius > gr) radius = gr - x;
    if (y - radius < gt) radius = y - gt;
    if (y + radius > gb) radius = gb - y;
    radius = std::max<qint64>(radius, MinWide);
  } else {
    // Without a group rectangle a move keeps the offsets that BasicByXByY left.
    if (!corner) return;
    if (MinRadius() != -1) radius = std::max<qint64>(radius, MinRadius());
    radius = std::max<qint64>(radius, MinWide);
  }
  ByX = ByY = SaturateInt32(radius);
}

void TVClass_DrawCircle::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool, qint32 ByX, qint32, qint32) {
  if (!Basic() || ActCorner < 1 || ActCorner > 4) return;
  // A radius dragged through the centre comes out on the other side.
  SetRadius(SaturateInt32(std::llabs(qint64(ByX))));
  if (const IVardokGraphicPage* page = GetGraphicPage()) SetRRadius(Radius() * PageScaleX(*page));
  // Handed over before the recalculation, while the rectangle still describes the circle at its
  // former radius.
  AddRectToUpdOld(ScreenRefreshRectangle);
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

void TVClass_DrawCircle::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !b) return;
  TVL_ObjPKoord& p = page->ObjPosPoint();
  p.ObjFixed = IsFixed() ? 1 : 0;
  p.ObjPointType = PPT_Circ;
  p.ObjPointX1 = b->XPos();
  p.ObjPointY1 = b->YPos();
  p.ObjPointX2 = Radius();
  p.ObjPointWX1 = b->RXPos();
  p.ObjPointWY1 = b->RYPos();
  p.ObjPointWX2 = RRadius();
  // Other modes report the stored values; mode 2 goes on to show the position or radius a drag in
  // progress would give, without changing the element.
  if (AMode != 2) return;
  if (ActCorner == 0) {
    p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + ByX);
    p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + ByY);
  } else if (ActCorner <= 4) {
    // ByX is already the new radius here, whereas for corner 0 it is added to the centre.
    p.ObjPointX2 = ByX;
  }
  // The real-world values taken from Basic belong to the state before the drag, so they are
  // derived again from the previewed ones.
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
  p.ObjPointWX2 = p.ObjPointX2 * PageScaleX(*page);
}

void TVClass_DrawCircle::ScaleToNewGroupSize(const QRect& ANewRect) {
  TVClass_GraphicBasic* b = Basic();
  QRect g;
  if (!b || !GroupINFO_ExtRectangle(g)) return;
  const double gw = double(RectRight(g)) - g.left(), gh = double(RectBottom(g)) - g.top();
  // A group without width or height gives no scale factor, so the circle is left unchanged.
  if (gw == 0 || gh == 0) return;
  const double fx = (double(RectRight(ANewRect)) - ANewRect.left()) / gw;
  const double fy = (double(RectBottom(ANewRect)) - ANewRect.top()) / gh;
  // The centre keeps its relative place in the group: with the old left edge at 100, the new one
  // at 50 and fx = 2, X 160 becomes 60 * 2 + 50 = 170.
  b->SetXPos(SaturateInt32(qint64(RoundToInt32((double(b->XPos()) - g.left()) * fx)) + ANewRect.left()));
  b->SetYPos(SaturateInt32(qint64(RoundToInt32((double(b->YPos()) - g.top()) * fy)) + ANewRect.top()));
  // The smaller factor keeps the shape a circle under uneven scaling: fx = 2 and fy = 1.5 take
  // radius 20 to 30. The absolute values keep it from turning negative when a rectangle is
  // reversed.
  SetRadius(RoundToInt32(Radius() * std::min(std::fabs(fx), std::fabs(fy))));
  SetExtention();
  CalcWorldCoord();
}
