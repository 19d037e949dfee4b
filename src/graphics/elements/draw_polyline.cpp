#include "graphics/elements/draw_polyline.h"

#include <algorithm>
#include <cmath>

#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "core/messages.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawPolyLine, TVClass_GraphicElementar, 115,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SignOutLine", "TVClass_SignOutLine"},
                       {3, "PolyPoints", "TVClass_PolyPoints"},
                       {4, "SavedAttributes", "TVClass_GraphicElementAttributes"},
                       {5, "PolyCurve", "TVClass_PolyCurve"})

namespace {
// The attribute record of lines and polylines, declared where its library is linked.
constexpr quint16 kElementAttributesClassId = 510;

// (x - from) * factor + from, rounded: a coordinate scaled about an anchor.
qint32 ScaleAbout(qint32 V, qint32 AAnchor, double AFactor) {
  return RoundToInt32((double(V) - AAnchor) * AFactor + AAnchor);
}
}  // namespace

void TVClass_DrawPolyLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_SignOutLine>(2, 2);
  InitVardokClass<TVClass_PolyPoints>(3);
  if (TV_VardokClass attributes = GetVardokClass(kElementAttributesClassId)) InitVardokClass(attributes, 4);
  InitVardokClass<TVClass_PolyCurve>(5);
}

void TVClass_DrawPolyLine::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ActSelPunkt = 0;
}

void TVClass_DrawPolyLine::AfterInitProperties() {
  Basic()->SetIdent(VLOT_DrawPolyLine);
  if (IVardokElementAttributes* a = Attributes()) a->SetAttributeType(ATTRIBUTES_GetType());
  inherited::AfterInitProperties();
}

void TVClass_DrawPolyLine::BeforeTVStore() {
  inherited::BeforeTVStore();
  ATTRIBUTES_CheckType();
  IVardokElementAttributes* a = Attributes();
  if (!a || !a->AttributeRecordEmpty()) return;
  auto* holder = GetObjectAs<TV_Vardok>(4);
  DeleteChildObject(holder);
  FSavedAttributes.reset(holder);
}

void TVClass_DrawPolyLine::AfterTVStore() {
  if (FSavedAttributes) ReInsertObject(FSavedAttributes.release());
  inherited::AfterTVStore();
}

QString TVClass_DrawPolyLine::GetUserClassName() const {
  const QString name = Basic()->ElementName();
  return name.isEmpty() ? GetMsgText(1005) : name;
}

QString TVClass_DrawPolyLine::GetObjName() const {
  return GetMsgText(1005) + QStringLiteral(" (") + QString::number(PolyPoints()->Count()) + QLatin1Char(')');
}

TV_Vardok* TVClass_DrawPolyLine::TreeViewUI_DefaultClass() { return SignOutLine()->GetSign()->GetSignDefs(); }

void TVClass_DrawPolyLine::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  TreeViewUI_AddChildClass(PolyCurve());
  if (ATTRIBUTES_Defined())
    if (auto* a = GetObjectAs<TV_Vardok>(4)) TreeViewUI_AddChildClass(a);
}

TVClass_SignOutLine* TVClass_DrawPolyLine::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }

TVClass_Line* TVClass_DrawPolyLine::OutLine() const { return SignOutLine()->GetOutLine(); }

IVardokElementAttributes* TVClass_DrawPolyLine::Attributes() const {
  return dynamic_cast<IVardokElementAttributes*>(GetObjectAs<TV_Vardok>(4));
}

bool TVClass_DrawPolyLine::IsClosed() const {
  const qint32 count = FRunPoints ? FRunCount : PolyPoints()->Count();
  if (count <= 2) return false;
  const TVClass_GraphicSign* sign = SignOutLine()->GetSign();
  return sign->GetSignDefs()->MainSign(1)->Index() != 0 || sign->GetColors()->BackColor() != 0xFFFFFF;
}

quint8 TVClass_DrawPolyLine::CurrentCurveType() const { return FRunPoints ? tgpdt_linear : PolyCurve()->GetPolyCurveType(); }

qint32 TVClass_DrawPolyLine::CurrentCurveQuality() const {
  return CurrentCurveType() == tgpdt_linear ? 0 : PolyCurve()->SplineQuality();
}

qint32 TVClass_DrawPolyLine::ATTRIBUTES_GetType() const { return IsClosed() ? 1 : 2; }

void TVClass_DrawPolyLine::SetPointRun(const QPoint* APoints, qint32 ACount) {
  FRunPoints = ACount > 0 ? APoints : nullptr;
  FRunCount = FRunPoints ? ACount : 0;
}

QList<QPoint> TVClass_DrawPolyLine::StraightPoints() const {
  if (FRunPoints) return QList<QPoint>(FRunPoints, FRunPoints + FRunCount);
  return PolyPoints()->Points();
}

QList<QPoint> TVClass_DrawPolyLine::ContourPoints(bool AClosed) const {
  if (FRunPoints) return StraightPoints();
  return PolyPoints()->DrawPointsExt(AClosed, CurrentCurveType(), CurrentCurveQuality());
}

std::unique_ptr<TVClass_PolyPoints> TVClass_DrawPolyLine::ExportPoints(bool AClosed) const {
  auto out = TVClass_PolyPoints::CreateLocal();
  if (FRunPoints) {
    for (qint32 i = 0; i < FRunCount; ++i) out->AddSimplePoint(FRunPoints[i]);
    return out;
  }
  if (CurrentCurveType() == tgpdt_linear ||
      !PolyPoints()->Spline_NeedPoly(AClosed, CurrentCurveQuality(), out.get(), CurrentCurveType()))
    out->AssignClass(PolyPoints());
  return out;
}

std::unique_ptr<TVClass_PolyPoints> TVClass_DrawPolyLine::MappedCopy(
    const std::function<QPoint(const QPoint&)>& AMap) const {
  auto out = TVClass_PolyPoints::CreateLocal();
  out->AssignClass(PolyPoints());
  for (qint32 i = 0; i < out->Count(); ++i) {
    TVClass_PolyPoint* p = out->PointAt(i);
    const QPoint q = AMap(p->Point());
    p->SetX(q.x());
    p->SetY(q.y());
  }
  return out;
}

bool TVClass_DrawPolyLine::ContourClosed(quint8 Options) const {
  if (Options & SOO_Closed) return true;
  if (Options & SOO_Open) return false;
  return IsClosed();
}

// ---- Contour --------------------------------------------------------------------------------------

std::optional<QRegion> TVClass_DrawPolyLine::GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                                    qint32& ShadeFactor) const {
  if (FRunPoints) return WorldPointsRegion(OutDest, World, FRunPoints, FRunCount, ShadeFactor);
  return PolyPoints()->GetDrawRegionExt(OutDest, World, CurrentCurveType(), CurrentCurveQuality(), ShadeFactor);
}

void TVClass_DrawPolyLine::DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World,
                                                     quint8 Options) {
  const bool closed = ContourClosed(Options);
  if (FRunPoints)
    DrawWorldPoints(DrawDC, World, FRunPoints, FRunCount, closed);
  else
    PolyPoints()->DrawExt(DrawDC, World, CurrentCurveType(), closed, CurrentCurveQuality());
}

void TVClass_DrawPolyLine::DrawObjectContureToIO(TV_Vardok* ParentClass, quint8 Options) {
  const bool closed = ContourClosed(Options);
  OutLine()->GRFIO_AddPolyline(ParentClass, Basic()->Layer(), *ExportPoints(closed), closed);
}

void TVClass_DrawPolyLine::DrawObjectHatchToIO(TV_Vardok* ParentClass) {
  SignOutLine()->GetSign()->GRFIO_AddPolylineHatch(ParentClass, Basic()->Layer(), *ExportPoints(true));
}

void TVClass_DrawPolyLine::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                        TVL_DrawOptions& DrawOpt) {
  // The base would fill the region of an open polyline on the screen and export its hatch.
  const quint8 options = IsClosed() ? SOO_FillAndOutLine : SOO_OutLine;
  if (ParentClass)
    DrawSignOutlineToIO(ParentClass, World, options);
  else
    DrawSignOutlineToDevice(DrawDC, World, DrawOpt.OutDest, options);
}

bool TVClass_DrawPolyLine::CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                     TVL_DrawOptions& DrawOpt) {
  const bool drawn = inherited::CheckDraw(DrawDC, ParentClass, World, DrawOpt);
  if (drawn && DrawOpt.PolyKnoten && !ParentClass) DrawSelKnoten(DrawDC, World, DrawOpt);
  return drawn;
}

// ---- Extent, moving and resizing --------------------------------------------------------------------

void TVClass_DrawPolyLine::SetExtention() {
  TVClass_GraphicBasic* b = Basic();
  if (FRunPoints)
    ExtR = WorldPointsExtent(FRunPoints, FRunCount);
  else
    PolyPoints()->CalculateExtentionExt(IsClosed(), CurrentCurveType(), CurrentCurveQuality(), ExtR);
  const qint64 left = ExtR.left(), top = ExtR.top();
  b->SetXPos(ExtR.left());
  b->SetYPos(ExtR.top());
  b->SetXWide(SaturateInt32(qint64(RectRight(ExtR)) - left));
  b->SetYWide(SaturateInt32(qint64(RectBottom(ExtR)) - top));
  // A thin polyline keeps an extent that can be seen and hit.
  const qint32 m = WorldTwoPixels > 0 ? WorldTwoPixels : 2;
  if (b->XWide() < m) {
    b->SetXWide(m);
    ExtR = RectLTRB(SaturateInt32(left - m), ExtR.top(), SaturateInt32(left + m), RectBottom(ExtR));
  }
  if (b->YWide() < m) {
    b->SetYWide(m);
    ExtR = RectLTRB(ExtR.left(), SaturateInt32(top - m), RectRight(ExtR), SaturateInt32(top + m));
  }
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

void TVClass_DrawPolyLine::MoveBy(qint32 ByX, qint32 ByY) {
  TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    TVClass_PolyPoint* p = points->PointAt(i);
    p->SetX(SaturateInt32(qint64(p->X()) + ByX));
    p->SetY(SaturateInt32(qint64(p->Y()) + ByY));
  }
  inherited::MoveBy(ByX, ByY);
}

namespace {
// The vertex mapping of a corner drag (corners 1 to 4) of the extent E: the moved
// edges scale the vertices about the opposite ones; corner 0 moves them.
std::function<QPoint(const QPoint&)> CornerMapping(const QRect& E, qint32 XWide, qint32 YWide, quint8 ActCorner,
                                                   qint32 ByX, qint32 ByY) {
  if (ActCorner == 0) return [=](const QPoint& p) { return QPoint(SaturateInt32(qint64(p.x()) + ByX), SaturateInt32(qint64(p.y()) + ByY)); };
  const bool right = ActCorner == 2 || ActCorner == 4, bottom = ActCorner == 3 || ActCorner == 4;
  const double fx = XWide == 0 ? 1 : (right ? double(XWide) + ByX : double(XWide) - ByX) / XWide;
  const double fy = YWide == 0 ? 1 : (bottom ? double(YWide) + ByY : double(YWide) - ByY) / YWide;
  const qint32 ax = right ? E.left() : RectRight(E), ay = bottom ? E.top() : RectBottom(E);
  return [=](const QPoint& p) { return QPoint(ScaleAbout(p.x(), ax, fx), ScaleAbout(p.y(), ay, fy)); };
}
}  // namespace

void TVClass_DrawPolyLine::CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX,
                                      qint32 ByY, qint32 MinWide) {
  if (ActCorner >= 1 && ActCorner <= 4) {
    const auto map = CornerMapping(ExtR, Basic()->XWide(), Basic()->YWide(), ActCorner, ByX, ByY);
    TVClass_PolyPoints* points = PolyPoints();
    for (qint32 i = 0; i < points->Count(); ++i) {
      TVClass_PolyPoint* p = points->PointAt(i);
      const QPoint q = map(p->Point());
      p->SetX(q.x());
      p->SetY(q.y());
    }
  }
  inherited::CornerMove(CalcDC, ActCorner, CtrlPressed, ByX, ByY, MinWide);
}

void TVClass_DrawPolyLine::DrawFaks(TVDeviceContext* ActDC, qint32, const TWO_System& World, quint8 ActCorner,
                                    qint32 ByX, qint32 ByY) {
  if (!ActDC || ActCorner > 4) return;
  MappedCopy(CornerMapping(ExtR, Basic()->XWide(), Basic()->YWide(), ActCorner, ByX, ByY))
      ->DrawExt(*ActDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
}

void TVClass_DrawPolyLine::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC || PolyPoints()->Count() == 0) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  const TVClass_GraphicBasic* b = Basic();
  const auto draw = [&](qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
    const double sx = double(X1) - b->XPos(), sy = double(Y1) - b->YPos();
    const double fx = b->XWide() == 0 ? 1 : double(X2) / b->XWide(), fy = b->YWide() == 0 ? 1 : double(Y2) / b->YWide();
    const qint32 l = ExtR.left(), t = ExtR.top();
    MappedCopy([&](const QPoint& q) {
      return QPoint(RoundToInt32((double(q.x()) - l) * fx + l + sx), RoundToInt32((double(q.y()) - t) * fy + t + sy));
    })->DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
  };
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) draw(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) draw(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TVClass_DrawPolyLine::ShiftKorr(quint8 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) {
  if (ActCorner == 0) return;
  if (!DrawNewPoly) {
    inherited::ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
    return;
  }
  const qint64 ax = std::llabs(qint64(ByX)), ay = std::llabs(qint64(ByY));
  if (ay >= ax / 3 && ax >= ay / 3) {
    const qint32 m = SaturateInt32(std::max(ax, ay));
    // A value below 1 counts as pointing backwards.
    ByX = ByX < 1 ? -m : m;
    ByY = ByY < 1 ? -m : m;
  } else if (ay < ax / 3) {
    ByY = 0;
  } else {
    ByX = 0;
  }
}

void TVClass_DrawPolyLine::ScaleToNewGroupSize(const QRect& ANewRect) {
  QRect g;
  if (!GroupINFO_ExtRectangle(g)) return;
  const double gw = double(RectRight(g)) - g.left(), gh = double(RectBottom(g)) - g.top();
  // An empty group rectangle has nothing to scale from.
  if (gw == 0 || gh == 0) return;
  const double fx = (double(RectRight(ANewRect)) - ANewRect.left()) / gw;
  const double fy = (double(RectBottom(ANewRect)) - ANewRect.top()) / gh;
  TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    TVClass_PolyPoint* p = points->PointAt(i);
    p->SetX(SaturateInt32(qint64(RoundToInt32((double(p->X()) - g.left()) * fx)) + ANewRect.left()));
    p->SetY(SaturateInt32(qint64(RoundToInt32((double(p->Y()) - g.top()) * fy)) + ANewRect.top()));
  }
  inherited::ScaleToNewGroupSize(ANewRect);
}

void TVClass_DrawPolyLine::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  const IVardokGraphicPage* page = GetGraphicPage();
  TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    TVClass_PolyPoint* p = points->PointAt(i);
    p->SetRX(page ? page->GetWX(p->X()) : 0);
    p->SetRY(page ? page->GetWY(p->Y()) : 0);
  }
}

void TVClass_DrawPolyLine::CalcWorldExt() {
  if (GetGraphicPage()) inherited::CalcWorldCoord();
}

bool TVClass_DrawPolyLine::SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const {
  const qint64 tolerance = GraphicInteractionSettings().SnapTolerance;
  bool found = false;
  double best = 0;
  const TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    const QPoint p = points->PointAt(i)->Point();
    const qint64 dx = qint64(p.x()) - MousePnt.x(), dy = qint64(p.y()) - MousePnt.y();
    if (std::llabs(dx) > tolerance || std::llabs(dy) > tolerance) continue;
    const double d = std::hypot(double(dx), double(dy));
    if (!found || d <= best) {
      found = true;
      best = d;
      SPoint = p;
    }
  }
  return found;
}

bool TVClass_DrawPolyLine::KeepInSectionBreakOff() const { return PolyPoints()->Count() > 1; }

void TVClass_DrawPolyLine::DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System&, quint8 Layer) {
  if (!ElementList) return;
  Basic()->SetLayer(Layer);
  ElementList->AddClassToCollection(StaticClass())->AssignClass(this);
}

// ---- Vertex editing -------------------------------------------------------------------------------

namespace {
// The handle size of the settings in world units.
qint32 HandleSize(const TWO_System& World) {
  return std::abs(RoundToInt32(World.ConToW(GraphicInteractionSettings().SelectionHandleSize)));
}
}  // namespace

bool TVClass_DrawPolyLine::FoundSelKnoten(QPoint& MousePnt, const TWO_System& World) {
  ActSelPunkt = 0;
  const qint64 size = HandleSize(World);
  const TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    const QPoint p = points->PointAt(i)->Point();
    if (std::llabs(qint64(p.x()) - MousePnt.x()) <= size && std::llabs(qint64(p.y()) - MousePnt.y()) <= size) {
      ActSelPunkt = i + 1;
      MousePnt = p;
      return true;
    }
  }
  return false;
}

void TVClass_DrawPolyLine::MoveKnoten(qint32 ByX, qint32 ByY) {
  if (!ValidSelection()) return;
  TVClass_PolyPoint* p = PolyPoints()->PointAt(ActSelPunkt - 1);
  p->SetX(SaturateInt32(qint64(p->X()) + ByX));
  p->SetY(SaturateInt32(qint64(p->Y()) + ByY));
  const IVardokGraphicPage* page = GetGraphicPage();
  p->SetRX(page ? page->GetWX(p->X()) : 0);
  p->SetRY(page ? page->GetWY(p->Y()) : 0);
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcWorldExt();
}

void TVClass_DrawPolyLine::KorrPolyEdit(qint32& ByX, qint32& ByY) const {
  BasicByXByY(0, ByX, ByY);
  if ((ByX == 0 && ByY == 0) || !ValidSelection()) return;
  QRect g;
  if (!GroupINFO_ExtRectangle(g)) return;
  const QPoint p = PolyPoints()->PointAt(ActSelPunkt - 1)->Point();
  const qint64 x = qint64(p.x()) + ByX, y = qint64(p.y()) + ByY;
  if (x < g.left()) ByX = SaturateInt32(qint64(g.left()) - p.x());
  if (x > RectRight(g)) ByX = SaturateInt32(qint64(RectRight(g)) - p.x());
  if (y < g.top()) ByY = SaturateInt32(qint64(g.top()) - p.y());
  if (y > RectBottom(g)) ByY = SaturateInt32(qint64(RectBottom(g)) - p.y());
}

bool TVClass_DrawPolyLine::InsertKnoten(const QPoint& MousePnt, QRect& UpdateRect) {
  TVClass_PolyPoints* points = PolyPoints();
  if (points->Count() < 2) return false;
  QRect g;
  if (GroupINFO_ExtRectangle(g) && (MousePnt.x() < g.left() || MousePnt.x() > RectRight(g) ||
                                    MousePnt.y() < g.top() || MousePnt.y() > RectBottom(g)))
    return false;
  UpdateRect = ExtR;
  const qint32 at = std::clamp(points->FindBestAddPolyPoint(MousePnt.x(), MousePnt.y()), 0, points->Count());
  const IVardokGraphicPage* page = GetGraphicPage();
  points->AddPointAt(at, MousePnt.x(), MousePnt.y(), page ? page->GetWX(MousePnt.x()) : 0,
                     page ? page->GetWY(MousePnt.y()) : 0, false);
  ActSelPunkt = at + 1;
  SetExtention();
  UpdateRect = UpdateRect.united(ExtR);
  CalcWorldExt();
  return true;
}

bool TVClass_DrawPolyLine::DeleteActKnoten(QRect& UpdateRect) {
  TVClass_PolyPoints* points = PolyPoints();
  if (!ValidSelection() || points->Count() <= 2) return false;
  UpdateRect = ExtR;
  points->AtFree(ActSelPunkt - 1);
  if (ActSelPunkt > points->Count()) --ActSelPunkt;
  SetExtention();
  UpdateRect = UpdateRect.united(ExtR);
  CalcWorldExt();
  return true;
}

bool TVClass_DrawPolyLine::GetPoint(qint32 Ind, QPoint& P) const {
  if (Ind < 0 || Ind >= PolyPoints()->Count()) return false;
  P = PolyPoints()->PointAt(Ind)->Point();
  return true;
}

void TVClass_DrawPolyLine::KnotenFaks(TVDeviceContext* DC, const TWO_System& World, qint32 ByX, qint32 ByY) const {
  const TVClass_PolyPoints* points = PolyPoints();
  const qint32 n = points->Count();
  if (!DC || n == 0 || ActSelPunkt < 1 || ActSelPunkt > n + 1) return;
  const auto moved = [&](const QPoint& p) {
    return QPoint(SaturateInt32(qint64(p.x()) + ByX), SaturateInt32(qint64(p.y()) + ByY));
  };
  if (CurrentCurveType() != tgpdt_linear && ActSelPunkt <= n) {
    const qint32 sel = ActSelPunkt - 1;
    auto copy = TVClass_PolyPoints::CreateLocal();
    copy->AssignClass(points);
    TVClass_PolyPoint* p = copy->PointAt(sel);
    const QPoint q = moved(p->Point());
    p->SetX(q.x());
    p->SetY(q.y());
    copy->DrawExt(*DC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
    return;
  }
  const auto line = [&](const QPoint& A, const QPoint& B) { World.Line(*DC, A.x(), A.y(), B.x(), B.y()); };
  if (ActSelPunkt == n + 1) {
    const QPoint last = points->PointAt(n - 1)->Point();
    line(last, moved(last));
  } else if (ActSelPunkt == n) {
    if (n >= 2) line(points->PointAt(n - 2)->Point(), moved(points->PointAt(n - 1)->Point()));
  } else if (ActSelPunkt == 1) {
    line(points->PointAt(1)->Point(), moved(points->PointAt(0)->Point()));
  } else {
    const QPoint m = moved(points->PointAt(ActSelPunkt - 1)->Point());
    line(points->PointAt(ActSelPunkt - 2)->Point(), m);
    line(m, points->PointAt(ActSelPunkt)->Point());
  }
}

void TVClass_DrawPolyLine::DrawSelKnoten(TVDeviceContext* DC, const TWO_System& World,
                                         const TVL_DrawOptions& DrawOpt) const {
  if (!DC) return;
  TDCKeep keep(*DC);
  DC->SetROP2(R2_NOTXORPEN);
  const TDCPen pen = TDCPen::Create(PS_SOLID, 0, DrawOpt.PolyKnoten ? 0xFF0000 : 0xC0C0C0);
  // The dark grey stock brush.
  const TDCBrush brush = TDCBrush::Solid(0x404040);
  const qint32 s = GraphicInteractionSettings().SelectionHandleSize;
  const TVClass_PolyPoints* points = PolyPoints();
  for (qint32 i = 0; i < points->Count(); ++i) {
    const TVClass_PolyPoint* p = points->PointAt(i);
    const QPoint d = World.ConWPoint(p->X(), p->Y());
    if (i + 1 == ActSelPunkt) {
      DC->SelectPen(TDCPen::Create(PS_SOLID, 0, 0));
      DC->SelectBrush(p->Unstetig() ? TDCBrush::Null() : TDCBrush::Solid(0));
    } else {
      DC->SelectPen(pen);
      DC->SelectBrush(brush);
    }
    DC->Rectangle(d.x() - s, d.y() - s, d.x() + s, d.y() + s);
  }
  if (CurrentCurveType() == tgpdt_linear) return;
  auto curve = TVClass_PolyPoints::CreateLocal();
  if (!points->Spline_NeedPoly(IsClosed(), CurrentCurveQuality(), curve.get(), CurrentCurveType())) return;
  DC->SelectPen(TDCPen::Create(PS_SOLID, 0, 0x0000FF));
  DC->SelectBrush(brush);
  for (qint32 i = 0; i < curve->Count(); ++i) {
    const TVClass_PolyPoint* c = curve->PointAt(i);
    if (points->HasPoint(c->X(), c->Y())) continue;
    const QPoint d = World.ConWPoint(c->X(), c->Y());
    DC->Rectangle(d.x() - 2, d.y() - 2, d.x() + 3, d.y() + 3);
  }
}

void TVClass_DrawPolyLine::DrawNewTeil(TVDeviceContext* DC, const TWO_System& World) const {
  const TVClass_PolyPoints* points = PolyPoints();
  const qint32 n = points->Count();
  if (!DC || n < 2) return;
  const QPoint a = points->PointAt(n - 2)->Point(), b = points->PointAt(n - 1)->Point();
  World.Line(*DC, a.x(), a.y(), b.x(), b.y());
}

void TVClass_DrawPolyLine::CheckSplinePoints(const TVClass_PolyCurve* APolyCurve) {
  if (!APolyCurve || APolyCurve->GetPolyCurveType() == tgpdt_linear) return;
  auto curve = TVClass_PolyPoints::CreateLocal();
  if (PolyPoints()->Spline_NeedPoly(IsClosed(), APolyCurve->SplineQuality(), curve.get(),
                                    APolyCurve->GetPolyCurveType()))
    PolyPoints()->AssignClass(curve.get());
}
