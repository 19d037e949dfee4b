/*
 * Keeps a straight line as a start point with signed width and height, the end point being their
 * sum, and handles its storing, hit testing, drawing and dragging. Corner 1 stands for the start,
 * 4 for the end and 0 for the whole line. A drag offset is limited by CheckByXByY, may be
 * previewed by DrawFaks, and is applied by CornerMove, which sets no limits itself and so relies
 * on offsets already checked. Changes to the geometry end with the line put into its normal
 * direction or its extent rebuilt, since selection, group limits and repainting depend on that
 * extent.
 */
#include "graphics/elements/draw_line.h"

#include <algorithm>
#include <cstdlib>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_OutLine, TV_Vardok, 190, {1, "Line", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_DrawLine, TVClass_GraphicElementar, 112,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "OutLine", "TVClass_OutLine"},
                       {3, "SavedAttributes", "TVClass_GraphicElementAttributes"})

namespace {
// The attribute record of elements belongs to the attribute binding, which reads the
// object types above this library: it is made from the class registry when present.
constexpr quint16 kElementAttributesClassId = 510;

// Sums and negations are formed in 64 bits and cut to the 32-bit range here. Negating -2147483648
// gives 2147483647 instead of overflowing.
qint32 Sat(qint64 V) { return SaturateInt32(V); }

// The page holds no projection yet: its real-world axes run right and down like the paper.
constexpr bool kPageXDirectionRight = true;
// CalcWorldCoord and SetPosPoint both take their signs from these two constants, so the stored
// world extents and the world end point follow the same axis directions.
constexpr bool kPageYDirectionDown = true;
}  // namespace

// ---- Pen holder ----------------------------------------------------------------------------------

void TVClass_OutLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
}

QString TVClass_OutLine::GetUserClassName() const { return GetMsgText(2494); }

TVClass_Line* TVClass_OutLine::GetLine() const { return GetObjectAs<TVClass_Line>(1); }

// ---- Line element: properties ------------------------------------------------------------------------

void TVClass_DrawLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_OutLine>(2, 2);
  // When the class is not registered, child 3 stays empty and Attributes() returns null; the code
  // here tests for that before using it.
  if (TV_VardokClass attributes = GetVardokClass(kElementAttributesClassId)) InitVardokClass(attributes, 3);
}

void TVClass_DrawLine::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SavedAttributes = nullptr;
}

void TVClass_DrawLine::FreeRuntimeData() {
  // Still detached when storing failed half-way: it is ours then.
  delete SavedAttributes;
  SavedAttributes = nullptr;
  inherited::FreeRuntimeData();
}

void TVClass_DrawLine::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawLine);
  if (IVardokElementAttributes* a = Attributes()) a->SetAttributeType(ATTRIBUTES_GetType());
}

void TVClass_DrawLine::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1940);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(1942);
  if (TVClass_OutLine* o = LineOutLine()) {
    o->SetHelpClassID(1944);
    if (TVClass_Line* l = o->GetLine()) l->SetHelpClassID(1952);
  }
}

// Takes an empty attribute record out of the children while the element is written, so that it is
// not stored. A record with content stays in place. AfterTVStore is the counterpart and has to
// follow.
void TVClass_DrawLine::BeforeTVStore() {
  inherited::BeforeTVStore();
  SavedAttributes = nullptr;
  IVardokElementAttributes* a = Attributes();
  if (!a || !a->AttributeRecordEmpty()) return;
  TV_Vardok* object = GetObjectAs<TV_Vardok>(3);
  // Only detaches the record, it does not free it: from here until AfterTVStore, SavedAttributes
  // is the owner.
  DeleteChildObject(object);
  SavedAttributes = object;
}

void TVClass_DrawLine::AfterTVStore() {
  if (SavedAttributes) {
    ReInsertObject(SavedAttributes);
    // The record belongs to the element again. A pointer left here would make FreeRuntimeData
    // delete it a second time.
    SavedAttributes = nullptr;
  }
  inherited::AfterTVStore();
}

QString TVClass_DrawLine::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1027) : name;
}

QString TVClass_DrawLine::GetObjName() const { return GetMsgText(1027); }

void TVClass_DrawLine::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_DrawLine::TreeViewUI_CreateChildNodes() {
  if (TVClass_GraphicBasic* b = Basic()) TreeViewUI_AddChildClass(b);
  if (TVClass_OutLine* o = LineOutLine()) TreeViewUI_AddChildClass(o);
  // The attribute node appears only when attributes are defined, even though the child itself may
  // exist.
  if (ATTRIBUTES_Defined())
    if (TV_Vardok* a = GetObjectAs<TV_Vardok>(3)) TreeViewUI_AddChildClass(a);
}

TV_Vardok* TVClass_DrawLine::TreeViewUI_DefaultClass() { return OutLine(); }

IVardokElementAttributes* TVClass_DrawLine::Attributes() const {
  // Null when child 3 is empty or when the object there does not offer the attribute interface.
  return dynamic_cast<IVardokElementAttributes*>(GetObjectAs<TV_Vardok>(3));
}

TVClass_OutLine* TVClass_DrawLine::LineOutLine() const { return GetObjectAs<TVClass_OutLine>(2); }

TVClass_Line* TVClass_DrawLine::OutLine() const {
  const TVClass_OutLine* o = LineOutLine();
  return o ? o->GetLine() : nullptr;
}

// Gives (0, 0) when there is no position record; EndPoint does the same, so the two then coincide.
QPoint TVClass_DrawLine::StartPoint() const {
  const TVClass_GraphicBasic* b = Basic();
  return b ? b->XYPos() : QPoint();
}

QPoint TVClass_DrawLine::EndPoint() const {
  const TVClass_GraphicBasic* b = Basic();
  // The start plus the signed extents: a start of (100, 200) with extents (-30, 50) ends at (70,
  // 250).
  return b ? b->XYPosWide() : QPoint();
}

// ---- Geometry ----------------------------------------------------------------------------------------

void TVClass_DrawLine::RotateWell() {
  // Swaps start and end where needed, so that the line never runs upwards and a horizontal one
  // runs to the right. The drawn line stays the same, but corners 1 and 4 change places.
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The extents are negated first because the positions are then computed from the new values.
  // Start (100, 200) with extents (50, -80) becomes start (150, 120) with extents (-50, 80), which
  // ends at the old start.
  if (b->YWide() < 0) {
    b->SetYWide(Sat(-qint64(b->YWide())));
    b->SetXWide(Sat(-qint64(b->XWide())));
    b->SetYPos(Sat(qint64(b->YPos()) - b->YWide()));
    b->SetXPos(Sat(qint64(b->XPos()) - b->XWide()));
  }
  // The sign of a zero height says nothing about direction, so the width decides: x 100 with width
  // -40 becomes x 60 with width 40.
  if (b->YWide() == 0 && b->XWide() < 0) {
    b->SetXWide(Sat(-qint64(b->XWide())));
    b->SetXPos(Sat(qint64(b->XPos()) - b->XWide()));
  }
  CalcWorldCoord();
}

void TVClass_DrawLine::SetElementRectangle(const QRect& Value) {
  if (TVClass_GraphicBasic* b = Basic()) b->SetElementRectangle(Value);
  // The rectangle may come in with any signs; it is normalized before the extent is taken from it.
  RotateWell();
  SetExtention();
  CalcWorldCoord();
}

// Rebuilds the ordered bounding box from the signed extents. CheckByXByY measures against this
// box, so it has to be renewed after a change of position or size.
void TVClass_DrawLine::SetExtention() {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  const qint64 x = b->XPos(), y = b->YPos(), w = b->XWide(), h = b->YWide(), t = WorldTwoPixels;
  if (w != 0 && h != 0) {
    const qint64 l = std::min(x, x + w), r = std::max(x, x + w), top = std::min(y, y + h), bot = std::max(y, y + h);
    ExtR = RectLTRB(Sat(l), Sat(top), Sat(r), Sat(bot));
  } else if (w != 0) {
    // A horizontal line has no height of its own; its box gets WorldTwoPixels above and below so
    // that it is not flat.
    ExtR = RectLTRB(Sat(std::min(x, x + w)), Sat(y - t), Sat(std::max(x, x + w)), Sat(y + t));
  } else {
    // Takes vertical lines, and also a line without any length, whose box then has width but no
    // height.
    ExtR = RectLTRB(Sat(x - t), Sat(std::min(y, y + h)), Sat(x + t), Sat(std::max(y, y + h)));
  }
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

void TVClass_DrawLine::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  TVClass_GraphicBasic* b = Basic();
  if (!b || !GetGraphicPage()) return;
  if (!kPageYDirectionDown) b->SetRYWide(-b->RYWide());
  if (!kPageXDirectionRight) b->SetRXWide(-b->RXWide());
}

bool TVClass_DrawLine::CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const {
  const QPoint p1 = StartPoint(), p2 = EndPoint();
  double fx = 0, fy = 0;
  // Without a perpendicular foot for this position the line is not hit.
  if (!GetPerpendicularFoot(p1.x(), p1.y(), p2.x(), p2.y(), MousePos.x(), MousePos.y(), fx, fy)) return false;
  // Both axes are tested separately and strictly. With SelWide 10, offsets of 7 and 9 from the
  // foot are a hit, although the distance is over 11; an offset of exactly 10 is not.
  return std::abs(MousePos.x() - fx) < SelWide && std::abs(MousePos.y() - fy) < SelWide;
}

// ---- Drawing -----------------------------------------------------------------------------------------

void TVClass_DrawLine::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                    TVL_DrawOptions&) {
  const TVClass_Line* line = OutLine();
  const TVClass_GraphicBasic* b = Basic();
  if (!line || !b) return;
  const QPoint p1 = StartPoint(), p2 = EndPoint();
  line->DrawWorld(DrawDC, ParentClass, World, b->Layer(), p1.x(), p1.y(), p2.x(), p2.y());
}

void TVClass_DrawLine::SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                        const QPoint& PositionPoint, const std::vector<QPoint>& AnchorPoints) {
  for (const QPoint& p : {StartPoint(), EndPoint()}) {
    // An x of -1 means that there is no position point. A handle that would lie on the position
    // point is left out, and the next test does the same for the anchor points.
    if (PositionPoint.x() != -1 && p == PositionPoint) continue;
    const bool anchored =
        std::any_of(AnchorPoints.begin(), AnchorPoints.end(), [&](const QPoint& a) { return a.x() != -1 && a == p; });
    if (anchored) continue;
    const qint64 x = World.ConWX(p.x()), y = World.ConWY(p.y());
    // The handle is centred on the converted point: x 100 with SelRWide 3 gives the edges 97 and
    // 104, the extra one being on the right and bottom.
    DrawDC.Rectangle(Sat(x - SelRWide), Sat(y - SelRWide), Sat(x + SelRWide + 1), Sat(y + SelRWide + 1));
  }
}

void TVClass_DrawLine::DrawFaks(TVDeviceContext* FaksDC, qint32, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                                qint32 ByY) {
  if (!FaksDC) return;
  const QPoint p1 = StartPoint(), p2 = EndPoint();
  // Draws the line as it would be after the drag and leaves the element unchanged: 0 shifts both
  // ends, 1 the start, 4 the end. The sums are formed as double, so large offsets cannot overflow.
  switch (ActCorner) {
    case 0: World.Line(*FaksDC, double(p1.x()) + ByX, double(p1.y()) + ByY, double(p2.x()) + ByX, double(p2.y()) + ByY); break;
    case 1: World.Line(*FaksDC, double(p1.x()) + ByX, double(p1.y()) + ByY, p2.x(), p2.y()); break;
    case 4: World.Line(*FaksDC, p1.x(), p1.y(), double(p2.x()) + ByX, double(p2.y()) + ByY); break;
    default: break;
  }
}

void TVClass_DrawLine::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  // Status 1 draws both the old and the new line, 2 only the old one, 0 only the new one; other
  // values draw nothing.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    World.Line(*FaksDC, p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1)
    World.Line(*FaksDC, p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

// ---- Editing -----------------------------------------------------------------------------------------

void TVClass_DrawLine::ShiftKorr(quint8 ActCorner, bool, qint32& ByX, qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  // Moving the whole line does not change its direction, so there is nothing to straighten.
  if (!b || ActCorner == 0) return;
  const qint64 xw = b->XWide(), yw = b->YWide();
  // c and v are the width and height the line would have after the drag. Moving the start shortens
  // them by the offset, moving the end lengthens them.
  const qint64 c = ActCorner == 1 ? xw - ByX : xw + ByX;
  const qint64 v = ActCorner == 1 ? yw - ByY : yw + ByY;
  const qint64 m = std::max(std::llabs(c), std::llabs(v));
  // Less than a third of the width counts as horizontal. Extents (100, 0) with the end dragged by
  // (20, 30) give c = 120 and v = 30; 30 is below 40, so ByY becomes 0 and the line stays flat.
  if (std::llabs(v) < std::llabs(c) / 3) {
    if (ActCorner == 4) ByY = Sat(-yw);
    if (ActCorner == 1) ByY = Sat(yw);
  } else if (std::llabs(c) < std::llabs(v) / 3) {
    if (ActCorner == 4) ByX = Sat(-xw);
    if (ActCorner == 1) ByX = Sat(xw);
  } else if (ActCorner == 4) {
    // Otherwise the line goes to 45 degrees, with the longer side for both. Extents (100, 0) with
    // the end dragged by (0, 80) give c = 100, v = 80 and m = 100, so the offsets become (0, 100).
    ByX = Sat((c < 1 ? -m : m) - xw);
    ByY = Sat((v < 1 ? -m : m) - yw);
  } else if (ActCorner == 1) {
    // The same for the start, where the new extent is the old one minus the offset. Extents (100,
    // 100) dragged by (10, 40) give c = 90, v = 60 and m = 90; both offsets become 10 and the line
    // is 90 x 90.
    ByX = Sat(c < 1 ? m + xw : xw - m);
    ByY = Sat(yw + (v < 1 ? m : -m));
  }
}

void TVClass_DrawLine::CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                                   qint32& ByY) {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  BasicByXByY(ActCorner, ByX, ByY);
  if (ByX == 0 && ByY == 0) return;
  // Straightening comes before the group limits, so the limits have the last word over the angle.
  if (ShiftPressed) ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
  const qint64 xw = b->XWide(), yw = b->YWide();
  QRect g;
  if (GroupINFO_ExtRectangle(g)) {
    const qint64 gl = g.left(), gt = g.top(), gr = RectRight(g), gb = RectBottom(g);
    const qint64 el = ExtR.left(), et = ExtR.top(), er = RectRight(ExtR), eb = RectBottom(ExtR);
    qint64 bx = ByX, by = ByY;
    // A move holds both sides of the box inside the group. The right side is tested last and
    // decides when the line is wider than the group.
    if (ActCorner == 0) {
      if (el + bx < gl) bx = gl - el;
      if (er + bx > gr) bx = gr - er;
    } else {
      // When one end is dragged, only the side on which that end lies is limited. The start lies
      // on the left when the width is not negative, the end when it is. With the end at 900 in a
      // group reaching to 1000, an offset of 200 is cut to 100.
      const bool onLeft = (ActCorner == 1 && xw >= 0) || (ActCorner == 4 && xw < 0);
      const qint64 edge = onLeft ? el : er;
      if (edge + bx < gl) bx = gl - edge;
      if (edge + bx > gr) bx = gr - edge;
    }
    // For a move, the top of the box is held against the group's top and its bottom against the
    // group's bottom. When an end is dragged and the height is not zero, both tests use the edge
    // that end lies on, for example the bottom for a start with negative height.
    const qint64 lowEdge = ((ActCorner == 1 && yw < 0) || (ActCorner == 4 && yw >= 0)) ? eb : et;
    if (lowEdge + by < gt) by = gt - lowEdge;
    const qint64 highEdge = ((ActCorner != 1 || yw < 1) && (ActCorner != 4 || yw > 0)) ? eb : et;
    if (highEdge + by > gb) by = gb - highEdge;
    ByX = Sat(bx);
    ByY = Sat(by);
  }
  // The dragged point may not land on the other one: the line keeps a length.
  if (ActCorner == 1 && ByX == xw && ByY == yw) ByX = Sat(qint64(ByX) + World2);
  // Extents (100, 50) with the end dragged by (-100, -50) would leave a single point. With World2
  // = 20, ByX becomes -80 and a width of 20 remains.
  if (ActCorner == 4 && xw + ByX == 0 && ByY == -yw) ByX = Sat(qint64(World2) - xw);
}

void TVClass_DrawLine::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool, qint32 ByX, qint32 ByY, qint32) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // Registered before the geometry changes, so that the area the line leaves is repainted.
  AddRectToUpdOld(ScreenRefreshRectangle);
  // The extents lose what the start gains, which keeps the end in place: start 100, width 50 and
  // an offset of 10 give start 110 and width 40, still ending at 150.
  if (ActCorner == 1) {
    b->SetXPos(Sat(qint64(b->XPos()) + ByX));
    b->SetYPos(Sat(qint64(b->YPos()) + ByY));
    b->SetXWide(Sat(qint64(b->XWide()) - ByX));
    b->SetYWide(Sat(qint64(b->YWide()) - ByY));
  } else if (ActCorner == 4) {
    b->SetXWide(Sat(qint64(b->XWide()) + ByX));
    b->SetYWide(Sat(qint64(b->YWide()) + ByY));
  }
  // The dragged end may have passed the other one, so the direction is put right before the line
  // is calculated.
  RotateWell();
  CalcDraw(CalcDC);
}

void TVClass_DrawLine::ScaleToNewGroupSize(const QRect& ANewRect) {
  TVClass_GraphicBasic* b = Basic();
  QRect g;
  // Reads the group's present rectangle as the old size, so this has to run before the group takes
  // over the new one.
  if (!b || !GroupINFO_ExtRectangle(g)) return;
  const double gw = double(RectRight(g)) - g.left(), gh = double(RectBottom(g)) - g.top();
  // A group without width or height has no factor to scale by: the line stays.
  if (gw == 0 || gh == 0) return;
  // Each axis has its own factor, so the line's angle may change. For a group from 0 to 1000
  // resized to 500 to 2500, fx is 2: x 300 becomes 1100 and a width of 200 becomes 400.
  const double fx = (double(RectRight(ANewRect)) - ANewRect.left()) / gw;
  const double fy = (double(RectBottom(ANewRect)) - ANewRect.top()) / gh;
  qint64 x = 0, y = 0, w = 0, h = 0;
  // All four values are rounded before the first is stored, so a value that cannot be converted
  // leaves the line wholly unchanged.
  if (!TryRound((double(b->XPos()) - g.left()) * fx, x) || !TryRound((double(b->YPos()) - g.top()) * fy, y) ||
      !TryRound(b->XWide() * fx, w) || !TryRound(b->YWide() * fy, h))
    return;
  b->SetXPos(Sat(x + ANewRect.left()));
  b->SetYPos(Sat(y + ANewRect.top()));
  b->SetXWide(Sat(w));
  b->SetYWide(Sat(h));
  SetExtention();
  CalcWorldCoord();
}

bool TVClass_DrawLine::SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const {
  // The tolerance is inclusive and tested per axis. The start comes first and wins when both ends
  // are in reach; without a hit SPoint is not written.
  const qint64 s = GraphicInteractionSettings().SnapTolerance;
  for (const QPoint& p : {StartPoint(), EndPoint()})
    if (std::llabs(qint64(p.x()) - MousePnt.x()) <= s && std::llabs(qint64(p.y()) - MousePnt.y()) <= s) {
      SPoint = p;
      return true;
    }
  return false;
}

void TVClass_DrawLine::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  inherited::SetPosPoint(AMode, ActCorner, ByX, ByY);
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page) return;
  TVL_ObjPKoord& p = page->ObjPosPoint();
  p.ObjPointType = PPT_Line;
  // The base call leaves the extents in the second point, and this turns them into the end point:
  // 100 and 50 become 150. It may run only once on each fresh filling, since a second pass would
  // add the start again.
  p.ObjPointX2 = Sat(qint64(p.ObjPointX2) + p.ObjPointX1);
  p.ObjPointY2 = Sat(qint64(p.ObjPointY2) + p.ObjPointY1);
  p.ObjPointWX2 = kPageXDirectionRight ? p.ObjPointWX1 + p.ObjPointWX2 : p.ObjPointWX1 - p.ObjPointWX2;
  p.ObjPointWY2 = kPageYDirectionDown ? p.ObjPointWY1 + p.ObjPointWY2 : p.ObjPointWY1 - p.ObjPointWY2;
}
