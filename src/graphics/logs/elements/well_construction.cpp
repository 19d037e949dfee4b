/*
 * Draws a well into a log column: borehole sections, back fill, special elements, casings and a
 * centre line. DrawConstruction runs these passes in painting order; each turns depths into page
 * rows through CalcLayerY and widths into page units through HorScale, then hands the box to a
 * shape helper. The context C carries the scales, position, settings and device for all of them.
 * Two pieces of state pass between elements: the last fill extent and the side counter, so the
 * order of the lists affects the picture. Lines and fills are set up on local objects, which
 * leaves the shared settings unchanged.
 */
#include "graphics/logs/elements/well_construction.h"

#include <algorithm>
#include <cmath>

#include "framework/classes/translation_types.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "drawing/world_system.h"

namespace {

// Red sits in the low byte and blue in the high byte of these colour values.
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kBlack = 0;
constexpr qint32 kBlue = 0xFF0000;
constexpr qint32 kRed = 0x0000FF;

// A page-unit size from a value that may be out of range: 0 for what is not finite.
qint32 Size(double AValue) { return WELL_Round(AValue); }

}  // namespace

qint32 WELL_Round(double AValue) {
  // The limit of 1e9 keeps the cast below within qint32. NaN, infinity and larger values become 0,
  // so a zero scale or a broken diameter collapses a size instead of giving an undefined number.
  if (!std::isfinite(AValue) || std::abs(AValue) > 1e9) return 0;
  // With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return qint32(std::nearbyint(AValue));
}

bool TWellDrawContext::CalcLayerY(double ATop, double ABottom, qint32& AY1, qint32& AY2) const {
  // A LayerY function, when set, takes precedence over the log element; with neither there is no
  // depth scale and the callers skip the piece. On false the rows may be left unset, so they must
  // not be used.
  if (LayerY) return LayerY(ATop, ABottom, AY1, AY2);
  if (!Element) return false;
  double s = 0, e = 0;
  QRect r;
  if (!Element->CalculateLayerY(PageBegin, PageEnd, ATop, ABottom, VerticalScale, s, e, r)) return false;
  AY1 = r.top();
  AY2 = r.bottom();
  return true;
}

// ---- Geometry ---------------------------------------------------------------------------------

qint32 TWellConstructionDrawing::CasingX(qint32 n, double v) const {
  const TSVO_DrawWellElements& E = *C.Elements;
  // Automatic layout: casing n counts from 1 and stands n - 1 distances right of the start. With
  // start -50, distance 100, v = 0 and HorScale 10, casing 2 lies at BasePX + 5.
  if (!C.Piezometers || C.Piezometers->AutoOffsets())
    return C.BasePX + Size((E.CasingLeftStart + E.CasingDistance * (n - 1) + v) / C.HorScale);
  const TVClass_Piezometer* p = C.Piezometers->Piezometer(n);
  // With manual offsets the piezometer's offset is added as it is, in page units; only v goes
  // through the horizontal scale. A casing without a piezometer stands on the axis.
  return C.Axis + (p ? p->PiezometerOffset() : 0) + Size(v / C.HorScale);
}

bool TWellConstructionDrawing::CasingExtent(double a, double b, qint32& ALeft, qint32& ARight) const {
  bool any = false;
  const TSVO_WellPics& casings = C.Elements->CasingElements;
  for (qint32 i = 0; i < casings.Count(); ++i) {
    const TSVO_WellPic& p = *casings.Item(i);
    // Casings that merely touch the depth range a to b still count, since only those wholly above
    // or below it are passed over.
    if (p.LG < a || p.HG > b) continue;
    const qint32 x = C.XPos + CasingX(p.Folge, 0), half = Size(p.Dum / 2 / C.HorScale);
    // The first match overwrites whatever the caller passed in; later ones widen the span. Without
    // a match both values stay untouched and the answer is false.
    ALeft = any ? std::min(ALeft, x - half) : x - half;
    ARight = any ? std::max(ARight, x + half) : x + half;
    any = true;
  }
  return any;
}

qint32 TWellConstructionDrawing::WallWidth(double AWs) const {
  // The sign of the thickness selects its unit: a positive one is a real size, widened and scaled,
  // while a negative one is already in page units. So 5 with widening 2 and HorScale 0.5 gives 20,
  // and -3 gives 3 at any scale.
  return AWs > 0 ? Size(AWs * C.Widening / C.HorScale) : -Size(AWs);
}

const TVClass_Line& TWellConstructionDrawing::Casing() const { return *C.Graphic->Lines()->CasingLineOptions(); }

// Gives a copy of the casing line that the caller owns and may restyle; with a picture, its line
// type replaces the style. Raw pointers taken from the result hold only as long as the returned
// owner lives.
std::unique_ptr<TV_Vardok> TWellConstructionDrawing::CasingLine(const TSVO_WellPic* P) const {
  auto line = TV_Vardok::CreateLocal(TVClass_Line::StaticClass());
  line->AssignClass(&Casing());
  if (P) static_cast<TVClass_Line*>(line.get())->SetStyle(P->LineType);
  return line;
}

// ---- Primitive shapes -------------------------------------------------------------------------

void TWellConstructionDrawing::Line(const TVClass_Line& ALine, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  // Style 0 stands for no line; OpenBox and Polygon use the same value to suppress edges.
  if (ALine.Style() == 0) return;
  ALine.DrawWorld(C.DC, C.ParentClass, *C.World, C.Layer, X1, Y1, X2, Y2);
}

// The common route for sign-filled boxes. ASide and ABoundary are separate so that a box can leave
// out its side lines. Without draw options the output counts as a screen, which decides whether
// signs may scale automatically.
void TWellConstructionDrawing::SignFill(const TBox& ABox, const TDrawSign& ASign, const TVClass_Line* ASide,
                                        const TVClass_Line* ABoundary, bool ATransparent) {
  if (!SignRegistry) return;
  TLayerSign sign;
  sign.CreateFromDrawSign(ASign);
  const TVL_DestType dest = C.DrawOptions ? C.DrawOptions->OutDest : VLDT_Screen;
  SignRegistry->DINFillRect(C.DC, C.ParentClass, *C.World, C.Layer, QString(), C.OnScreen,
                            RectLTRB(ABox.L, ABox.T, ABox.R, ABox.B), C.SignTable, sign,
                            quint8(C.Graphic->SignPenWidth()), ASide, ABoundary, C.Graphic->DrawColors(), ATransparent,
                            TVClass_GraphicElementar::CanUseAutoScaleSign(dest), dlogst_merge, 0);
}

void TWellConstructionDrawing::FilledBox(const TSVO_WellPic& P, const TBox& ABox, bool APictureLine,
                                         bool ATransparent) {
  const auto line = CasingLine(APictureLine ? &P : nullptr);
  const auto* l = static_cast<const TVClass_Line*>(line.get());
  SignFill(ABox, P.FillSign, l, l, ATransparent);
}

// A filled box without side lines: the side copy gets style 0, while the boundary keeps the casing
// line.
void TWellConstructionDrawing::OpenBox(const TSVO_WellPic& P, const TBox& ABox, bool ATransparent) {
  const auto side = CasingLine(nullptr);
  static_cast<TVClass_Line*>(side.get())->SetStyle(0);
  SignFill(ABox, P.FillSign, static_cast<const TVClass_Line*>(side.get()), &Casing(), ATransparent);
}

void TWellConstructionDrawing::SolidRect(const TBox& ABox, qint32 AColor) {
  auto holder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
  auto* o = static_cast<TVClass_SignOutLine*>(holder.get());
  o->GetOutLine()->AssignClass(&Casing());
  // The style is set after the copy, because AssignClass would bring the casing line's own style
  // back.
  o->GetOutLine()->SetStyle(1);
  o->SetSolidSingleColor(AColor);
  o->DrawRectangle(C.DC, C.ParentClass, *C.World, C.Layer, ABox.L, ABox.T, ABox.R, ABox.B, true);
}

void TWellConstructionDrawing::SolidTriangle(qint32 X, qint32 Y, qint32 A, qint32 B, qint32 AOrient, qint32 AColor) {
  auto holder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
  auto* o = static_cast<TVClass_SignOutLine*>(holder.get());
  o->GetOutLine()->SetStyle(1);
  // A negative colour means no solid fill and no casing line: the new object keeps its defaults
  // apart from line style 1. Colour 0 is black and therefore a real colour.
  if (AColor >= 0) {
    o->GetOutLine()->AssignClass(&Casing());
    o->GetOutLine()->SetStyle(1);
    o->SetSolidSingleColor(AColor);
  }
  o->DrawDreieck(C.DC, C.ParentClass, *C.World, C.Layer, X, Y, A, B, AOrient, true);
}

// Fills a point list with the picture's sign. The outline style is settled in steps where the last
// one wins: casing line, then the picture's line type, then 0 when no outline is wanted.
void TWellConstructionDrawing::Polygon(const TSVO_WellPic& P, const std::vector<QPoint>& APoints, bool AOutline,
                                       bool APictureLine) {
  auto holder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
  auto* o = static_cast<TVClass_SignOutLine*>(holder.get());
  o->GetSign()->GetSignDefs()->SetSignType(FTVL_Vector);
  o->GetSign()->BuildFromDrawSign(P.FillSign);
  o->GetOutLine()->AssignClass(&Casing());
  if (APictureLine) o->GetOutLine()->SetStyle(P.LineType);
  if (!AOutline) o->GetOutLine()->SetStyle(0);
  auto pointsHolder = TV_Vardok::CreateLocal(TVClass_PolyPoints::StaticClass());
  auto* points = static_cast<TVClass_PolyPoints*>(pointsHolder.get());
  for (const QPoint& p : APoints) points->AddSimplePoint(p);
  o->DrawPoly(C.DC, C.ParentClass, *C.World, C.Layer, *points, true);
}

// ---- Borehole sections, fills and centre line ------------------------------------------------

bool TWellConstructionDrawing::FillExtent(const TSVO_BackFillPic& P, qint32& ALeft, qint32& ARight) {
  // The width comes from the first source that has one: the piece's own diameter, the casings
  // within its depth range, or the extent before it. Each success is remembered, so calls must
  // follow the list order.
  if (P.Diameter != 0) {
    const qint32 half = Size(P.Diameter * C.Widening / 2 / C.HorScale);
    ALeft = C.XPos + C.Axis - half;
    ARight = C.XPos + C.Axis + half;
  } else if (CasingExtent(P.DepthFrom, P.DepthTo, ALeft, ARight)) {
    // The fill reaches 10 page units beyond the outermost casings: casings from 100 to 140 give 90
    // to 150.
    ALeft -= 10;
    ARight += 10;
  } else if (FHasLastExtent) {
    // Nothing tells how wide such a piece is: it keeps the extent drawn before it.
    ALeft = FLastLeft;
    ARight = FLastRight;
  } else {
    // The first piece without any width has nothing to take; it is left out.
    return false;
  }
  FLastLeft = ALeft;
  FLastRight = ARight;
  FHasLastExtent = true;
  return true;
}

void TWellConstructionDrawing::DrawFillPictures(bool ABorehole) {
  const TSVO_BackFillPics& list = ABorehole ? C.Elements->BoreholeElements : C.Elements->BackFillElements;
  const TVClass_Line* boreholeLine = C.Graphic->Lines()->BoreholeLineOptions();
  for (qint32 i = 0; i < list.Count(); ++i) {
    const TSVO_BackFillPic& p = *list.Item(i);
    // A piece that is not drawn is skipped before FillExtent and so does not change the remembered
    // extent. A piece that fails only on its depth below has already changed it.
    if (p.DrawElType == svowpdt_nodraw) continue;
    TBox box{};
    if (!FillExtent(p, box.L, box.R)) continue;
    if (!C.CalcLayerY(p.DepthFrom, p.DepthTo, box.T, box.B)) continue;
    // Only borehole sections have a line type of their own, and -1 there means the general
    // borehole line. Back fill uses the general line throughout.
    if (ABorehole && p.LineType != -1) {
      auto line = TV_Vardok::CreateLocal(TVClass_Line::StaticClass());
      line->AssignClass(boreholeLine);
      static_cast<TVClass_Line*>(line.get())->SetStyle(quint8(p.LineType));
      SignFill(box, p.FillSign, static_cast<TVClass_Line*>(line.get()), static_cast<TVClass_Line*>(line.get()), false);
    } else {
      SignFill(box, p.FillSign, boreholeLine, boreholeLine, false);
    }
  }
}

void TWellConstructionDrawing::DrawBoreholeSections() { DrawFillPictures(true); }
void TWellConstructionDrawing::DrawBackFill() { DrawFillPictures(false); }

void TWellConstructionDrawing::DrawCenterLine() {
  const TVClass_WellGraphicLines* lines = C.Graphic->Lines();
  if (!lines->DrawCenterLine()) return;
  const TSVO_BackFillPics& list = C.Elements->BoreholeElements;
  for (qint32 i = 0; i < list.Count(); ++i) {
    const TSVO_BackFillPic& p = *list.Item(i);
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    // Calling FillExtent again puts the line in the middle of the same kind of extent the sections
    // use, including widths taken from casings.
    if (!FillExtent(p, left, right) || !C.CalcLayerY(p.DepthFrom, p.DepthTo, top, bottom)) continue;
    const qint32 x = left + (right - left) / 2;
    Line(*lines->CenterLineOptions(), x, top, x, bottom);
  }
}

// ---- Casing and special elements --------------------------------------------------------------

bool TWellConstructionDrawing::ElementRect(const TSVO_WellPic& P, bool ACasing, QRect& R) const {
  qint32 top = 0, bottom = 0;
  if (!C.CalcLayerY(P.HG, P.LG, top, bottom)) return false;
  const qint32 x0 = ACasing ? CasingX(P.Folge, 0) : C.Axis;
  // The diameter is halved around the centre: a casing has its own column position, a special
  // element stands on the axis.
  const qint32 half = Size(P.Dum * C.Widening / 2 / C.HorScale);
  qint32 left = C.XPos + x0 - half, right = C.XPos + x0 + half;
  // An element too thin for the scale still gets one unit of height, and a casing one unit of
  // width, so that it does not vanish.
  if (top == bottom) ++bottom;
  if (ACasing && left == right) ++right;
  R = RectLTRB(left, top, right, bottom);
  return true;
}

void TWellConstructionDrawing::DrawElements(qint32 ADrawOrder) {
  // Within one draw order the special elements come first, so casings of the same order lie on top
  // of them.
  for (const bool casing : {false, true}) {
    const TSVO_WellPics& list = casing ? C.Elements->CasingElements : C.Elements->SpecialElements;
    for (qint32 i = 0; i < list.Count(); ++i) {
      const TSVO_WellPic& p = *list.Item(i);
      if (p.DrawOrder != ADrawOrder || p.DrawElType == svowpdt_nodraw) continue;
      QRect r;
      if (ElementRect(p, casing, r)) DrawElementShape(p, r);
    }
  }
}

void TWellConstructionDrawing::DrawConstruction() {
  DrawBoreholeSections();
  DrawBackFill();
  // Draw orders run from 1 to 7, higher ones covering lower ones; an element with any other order
  // is not reached by this loop. Borehole and back fill must come first because they would cover
  // the construction, and the centre line comes last to stay visible.
  for (qint32 k = 1; k <= 7; ++k) DrawElements(k);
  DrawCenterLine();
}

// Chooses the shape by DrawType; an unknown type draws nothing. All coordinates are page units
// with y growing downwards, and w and h come from the already widened and scaled rectangle, so
// fractions of them need no further scaling.
void TWellConstructionDrawing::DrawElementShape(const TSVO_WellPic& P, const QRect& ARect) {
  const qint32 L = ARect.left(), T = ARect.top(), R = RectRight(ARect), B = RectBottom(ARect);
  const qint32 w = R - L, h = B - T;
  const double W = C.Widening, hs = C.HorScale;
  const bool transparent = P.FillSign.Transparent;
  const auto pictureLine = CasingLine(&P);
  const TVClass_Line& pl = *static_cast<const TVClass_Line*>(pictureLine.get());
  // A thickness scaled when positive, else AFallback.
  auto scaled = [&](double AWs, qint32 AFallback) { return AWs > 0 ? Size(AWs * W / hs) : AFallback; };
  switch (P.DrawType) {
    case 1: {
      TBox fill{L, T, R, B};
      const qint32 t = WallWidth(P.Ws);
      // The wall is a solid box over the full width, and the fill is then painted over it,
      // narrower by t on each side: width 40 with t = 5 leaves a fill of 30.
      if (C.Graphic->DrawWallThickness() && t > 0) {
        SolidRect(fill, C.Graphic->WallColor());
        fill.L += t;
        fill.R -= t;
      }
      FilledBox(P, fill, true, transparent);
      break;
    }
    case 2:
      Line(pl, L, T, L, B);
      Line(pl, R, T, R, B);
      break;
    case 3: {
      // The walls leave the pipe's middle half open, the screen's slots through which
      // the fill shows: walls wider than a narrow pipe closed it into one strip.
      const qint32 t = std::min(WallWidth(P.Ws), w / 4);
      FilledBox(P, {L, T, L + t, B}, true, false);
      FilledBox(P, {R - t, T, R, B}, true, transparent);
      break;
    }
    case 4: {
      auto holder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
      auto* o = static_cast<TVClass_SignOutLine*>(holder.get());
      o->GetOutLine()->SetStyle(1);
      o->SetSolidSingleColor(C.Graphic->DrawColors() ? qint32(P.FillSign.SignColor) : kBlack);
      o->DrawGW(C.DC, C.ParentClass, *C.World, C.Layer, C.SignTRC, C.SignTRC == 2 ? 4 : 0, L, T, false);
      break;
    }
    case 5:
    case 8: {
      // b is the lower width of the trapezoid and m the inset on each side. Without a Ws, w = 100
      // gives b = 80 and m = 10; a b larger than w makes m negative and the shape flares out
      // downwards.
      const qint32 b = P.Ws > 0 ? Size(P.Ws / hs) : Size(w / 1.25);
      const qint32 m = (w - b) / 2;
      const std::vector<QPoint> pts = {{L, T}, {R, T}, {R - m, B}, {L + m, B}, {L, T}};
      if (P.DrawType == 5) {
        Polygon(P, pts, true, true);
      } else {
        // Type 8 fills without an outline and then draws just the two slanting sides, which leaves
        // top and bottom open.
        Polygon(P, pts, false, true);
        Line(pl, L, T, L + m, B);
        Line(pl, R, T, R - m, B);
      }
      break;
    }
    case 6: Polygon(P, {{L, T}, {R, T}, {L + (R - L) / 2, B}, {L, T}}, true, true); break;
    case 7: {
      auto holder = TV_Vardok::CreateLocal(TVClass_GraphicSymbol::StaticClass());
      auto* symbol = static_cast<TVClass_GraphicSymbol*>(holder.get());
      QString table = VardokTranslationTypes ? VardokTranslationTypes->GetSymbTable(C.Graphic->WellTRC()) : QString();
      // A missing translation table or an empty name falls back to the default symbol table.
      if (table.isEmpty()) table = QStringLiteral("VARDDEF");
      symbol->GetSymbolDefs()->SetSymbTab(table);
      symbol->GetSymbolDefs()->SetIndex(P.SymbolNr);
      TVClass_SignOutLine* o = symbol->GetSignOutLine();
      o->GetSign()->GetSignDefs()->SetSignType(FTVL_Brush);
      o->GetSign()->BuildFromDrawSign(P.FillSign);
      // Set after the sign is built, so the symbol is transparent whatever the fill sign says.
      if (TVClass_SignColors* colours = o->GetSign()->GetColors()) colours->SetTransparent(true);
      o->GetOutLine()->AssignClass(&pl);
      if (SignRegistry) SignRegistry->DrawSymbolToWorld(C.DC, C.ParentClass, *symbol, *C.World, C.Layer, L, T, w, h);
      break;
    }
    case 9: {
      const qint32 s = P.Ws > 0 ? Size(P.Ws * W / hs) : P.Dum > 0 ? Size(P.Dum * W / hs) : w;
      const qint32 q = s / 4;
      // A size below 4 gives no step to lay the triangles out by: nothing is drawn.
      if (q <= 0) break;
      // Triangle pairs sit about 3q apart between the two end pairs, and the remainder is spread
      // over the steps. With h = 106 and s = 20, q is 5, n is 6 and the step is 16: seven pairs
      // from T + 5 to T + 101.
      const qint32 n = (h - 2 * q) / (3 * q);
      auto pair = [&](qint32 y) {
        SolidTriangle(L - s, y, q, s, 4, -1);
        SolidTriangle(R + s, y, q, s, 2, -1);
      };
      if (n > 0) {
        pair(T + q);
        pair(B - q);
        const double step = double(h - 2 * q - 3 * q * n) / n + 3 * q;
        for (qint32 i = 1; i < n; ++i) pair(T + q + Size(step * i));
      } else {
        // Too short for two end pairs: a single pair goes in the middle.
        pair(T + h / 2);
      }
      break;
    }
    case 10: {
      // The lower end narrows from w to about a fifth of it: w = 100 gives s = 40 and a taper d =
      // 52 high, ending 20 wide.
      const qint32 s = Size(4.0 * w / 10), d = Size(1.3 * s), y0 = B - d;
      Polygon(P, {{L, y0}, {L + s, B}, {R, y0}}, true, false);
      Polygon(P, {{L, y0}, {L + s, B}, {R, y0}, {L + s, B}, {R - s, B}, {R, y0}}, false, false);
      const qint32 cx = L + Size(w / 2.0);
      // A dotted centre line in the taper, one unit drawn in every four; it is drawn after the
      // polygons so that their fill does not hide it.
      for (qint32 y = y0; y < B - 1; y += 4) Line(Casing(), cx, y, cx, y + 1);
      Line(pl, L, y0, L + s, B);
      Line(pl, R, y0, R - s, B);
      Line(pl, L + s, B, R - s, B);
      FilledBox(P, {L, T, R, y0}, true);
      Line(pl, cx, T, cx, y0);
      break;
    }
    case 11: {
      const qint32 t = scaled(P.Ws, Size(w / 8.0));
      // The white ground blanks out what lies behind before the two walls are drawn over it.
      SolidRect({L, T, R, B}, kWhite);
      Line(pl, L, T, R, T);
      Line(pl, L, B, R, B);
      FilledBox(P, {L, T, L + t, B}, true);
      FilledBox(P, {R - t, T, R, B}, true);
      break;
    }
    case 12: {
      if (h <= w) break;
      // The bend consists of two quarter arcs around (c, T + r), where c equals L - e. For w = 40
      // the outer radius is 50 and the inner one 10, so the pipe keeps its width of 40 through the
      // bend.
      const qint32 e = Size(w / 4.0), r = w + e, c = R - r;
      pl.DrawArcChordPie(C.DC, C.ParentClass, *C.World, C.Layer, SymArc, R, T, c - r, T + 2 * r, R, T + r, c, T);
      Line(pl, R, T + r, R, B);
      Line(pl, L, T + r, L, B);
      Line(pl, L, B, R, B);
      const qint32 e2 = L - c;
      pl.DrawArcChordPie(C.DC, C.ParentClass, *C.World, C.Layer, SymArc, c + e2, T + r - e2, c - e2, T + r + e2, L,
                         T + r, c, T + r - e2);
      // A straight stub of length k continues the bend to the left and ends in a flange of
      // thickness f, whose upper and lower lips reach past the stub.
      const qint32 k = Size(1.2 * e2), top2 = T + r - e2;
      Line(pl, c, T, c - k, T);
      Line(pl, c, top2, c - k, top2);
      Line(pl, c - k, T, c - k, top2);
      const qint32 f = scaled(P.Ws, Size(e2 / 1.8));
      FilledBox(P, {c - k - f, T - f, c - k, top2 + f}, true);
      FilledBox(P, {c - k, T - f, c - k + f, T}, true);
      FilledBox(P, {c - k, top2, c - k + f, top2 + f}, true);
      break;
    }
    case 13: {
      const qint32 t = scaled(P.Ws, Size(w / 25.0));
      FilledBox(P, {L, T, L + t, B}, true);
      FilledBox(P, {R - t, T, R, B}, true);
      // The top plate juts out by one wall thickness on both sides, while the bottom plate keeps
      // the pipe's width.
      FilledBox(P, {L - t, T, R + t, T + t}, true);
      FilledBox(P, {L, B - t, R, B}, true);
      const qint32 m = Size(h / 2.0), k = w / 2.0 > 30 ? 15 : Size(w / 4.0);
      // The arrow starts inside the pipe and rises out of its top: with h = 60, m is 30, the shaft
      // runs from T + 20 up to T - 10 and the head is anchored at T - 20. The shaft is at most 15
      // wide.
      const qint32 cx = R - Size(w / 2.0), y1 = T + Size(m / 1.5);
      SolidRect({cx, y1, cx + k, y1 - m}, C.Graphic->WallColor());
      SolidTriangle(R + Size(k / 2.0) - Size(w / 2.0), y1 - m - Size(m / 3.0), k, Size(m / 3.0), 3,
                    C.Graphic->WallColor());
      break;
    }
    case 14: {
      // Without a Ws each coloured strip takes a third of the width, which leaves the middle third
      // open.
      const qint32 t = scaled(P.Ws, Size(w / 3.0));
      SolidRect({L, T, L + t, B}, kBlue);
      SolidRect({R - t, T, R, B}, kRed);
      break;
    }
    case 15: {
      const qint32 mx = Size(w / 2.0), my = Size(h / 2.0);
      SolidTriangle(L + mx, T + my, mx, my, 1, kBlack);
      SolidTriangle(L + mx, T + my, mx, my, 3, kBlack);
      break;
    }
    case 16: {
      FilledBox(P, {L, T, R, B}, false);
      const qint32 r = Size(h / 2.0);
      // Stops the division by 3 * r below; the filled box is already drawn and stays.
      if (r <= 0) break;
      const qint32 n = w / (3 * r);
      auto holder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
      auto* o = static_cast<TVClass_SignOutLine*>(holder.get());
      o->GetOutLine()->SetStyle(1);
      const qint32 y = T + Size(h / 2.0);
      for (qint32 i = 1; i <= n; ++i) {
        // Circles of radius r are spaced 3r apart, the first centre 1.5r from the left: w = 100
        // and h = 20 give centres at L + 15, L + 45 and L + 75.
        const qint32 x = i == 1 ? L + Size(1.5 * r) : L + 3 * r * i - Size(1.5 * r);
        o->DrawCircle(C.DC, C.ParentClass, *C.World, C.Layer, x, y, r, false);
      }
      break;
    }
    case 17: {
      FilledBox(P, {L, T, R, B}, false);
      const qint32 q = Size(h / 8.0);
      // A band one eighth of the height, from B - 4q to B - 3q, is laid over the box and hatched
      // with vertical strokes every 4 units.
      FilledBox(P, {L, B - 4 * q, R, B - 3 * q}, false);
      for (qint32 o = 2; o < w; o += 4) Line(Casing(), L + o, B - 4 * q, L + o, B - 3 * q);
      break;
    }
    case 18:
    case 19: {
      qint32 cx = L + Size(w / 2.0);
      // Types 18 and 19 differ only in direction: a positive Ws moves the box right or left of the
      // centre, and otherwise both stay on it.
      if (P.Ws > 0) cx += (P.DrawType == 18 ? 1 : -1) * Size(P.Ws * W / hs);
      FilledBox(P, {cx - Size(w / 2.0), T, cx + Size(w / 2.0), B}, false, transparent);
      break;
    }
    case 20: {
      const qint32 s = P.Ws > 0 ? Size(P.Ws * 10 * W / hs)
                       : P.HGBLDum > 0 ? Size(P.HGBLDum * W / hs / 2)
                                       : Size(w / 2.0);
      const qint32 q = Size(s / 8.0);
      // A size that gives no ring height has no rings to lay out: nothing is drawn.
      if (q <= 0) break;
      // Rings are q high with gaps of 2q, and one more closes the bottom. With q = 5 and h = 100
      // there are six from T to T + 75, then the last at B - 5.
      const qint32 n = h / (3 * q), half = Size(w / 2.0);
      for (qint32 i = 0; i < n; ++i) OpenBox(P, {L - half, T + 3 * q * i, L + half, T + (3 * i + 1) * q}, transparent);
      OpenBox(P, {L - half, B - q, L + half, B}, transparent);
      break;
    }
    case 21: {
      // The counter moves on before the diameter test, so an element without a diameter still uses
      // up its side. Odd counts go right and even ones left.
      const qint32 count = FSideCounter++;
      if (P.Dum <= 0) break;
      const qint32 t = WallWidth(P.Ws), s = Size(W * 40 / hs), cx = L + Size(w / 2.0), half = Size(w / 2.0);
      TBox box{};
      if (count % 2 == 1) {
        box = {cx + t + s, T, cx + t + s + half, B};
        // The cross line runs from above the box's middle back towards the centre. With cx = 100,
        // t = 2 and s = 10 the right box starts at 112 and the line ends at 102, the outer face of
        // the wall; the short upright drawn last joins it to the box.
        Line(Casing(), box.R - (box.R - box.L) / 2, T - s, box.L - s, T - s);
      } else {
        box = {cx - t - s - half, T, cx - t - s, B};
        Line(Casing(), box.L + (box.R - box.L) / 2, T - s, box.R + s, T - s);
      }
      FilledBox(P, box, true, transparent);
      const qint32 mx = box.L + (box.R - box.L) / 2;
      Line(pl, mx, T, mx, T - s);
      break;
    }
    default: break;
  }
}
