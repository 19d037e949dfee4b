/*
 * Pairs a fill sign with an outline and draws shapes with both, painted on a device context or
 * added to an export parent. Most Draw methods open a pen-and-brush scope and then call the
 * matching Make method, which paints with whatever is selected. Between SelectPenAndBrush and
 * ReleasePenAndBrush the context's former objects are kept in members, so the two calls must be
 * paired and not nested on one object. Names, images and editor frames depend on the parents above
 * the object.
 */
#include "drawing/sign_outline.h"

#include <initializer_list>

#include "core/codes.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SignOutLine, TV_Vardok, 106,
                       {1, "Sign", "TVClass_GraphicSign"},
                       {2, "OutLine", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVFrame_SymbolSignOutLine, TVClass_SignOutLine, 0)

namespace {
// Class ids of the elements and settings whose sign outlines get their own names,
// images and editor frames.
enum : qint32 {
  kDrawRectangleID = 111,
  kDrawPolyLineID = 115,
  kGraphicSymbolID = 144,
  kDrawEllipseID = 146,
  kDrawCircleID = 161,
  kLogTableID = 175,
  kDataSeqLayoutID = 230,
  kSubLayersWUMPSymbolsID = 235,
  kVDTimeLineGraphicID = 386,
  kGraphicLegendID = 472,
  kSectionLayerInfoID = 477,
  kSubLayersZ1SymbolsID = 627,
  kSingleChartParamID = 667,
  kVDChartGrainID = 722,
  kScaleBarParamsID = 963,
  kSectionObjectInfoID = 1100,
  kVDChartStiffID = 1289,
};

// One match is enough; an empty list gives false.
bool HasAnyParent(const TV_Vardok& AObject, std::initializer_list<qint32> AIds) {
  for (qint32 id : AIds)
    if (AObject.HasAsParent(id)) return true;
  return false;
}

// 0xFFFFFF, all three colour bytes at 255.
constexpr qint32 White = 16777215;
}  // namespace

void TVClass_SignOutLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicSign>(1, 1);
  InitVardokClass<TVClass_Line>(2, 2);
}

qint32 TVClass_SignOutLine::GetImageIndex() const {
  return HasAnyParent(*this, {kDrawCircleID, kDrawEllipseID, kDrawPolyLineID, kDrawRectangleID}) ? 33 : 35;
}

// The first match names the outline, so the order of the tests is part of the result: below both a
// data sequence layout and a chart grain it gets 1376. The general name 2494 is left for the rest.
QString TVClass_SignOutLine::GetUserClassName() const {
  if (HasAsParent(kDataSeqLayoutID)) return GetMsgText(1376);
  // Only a direct parent counts here, and Ident tells its outlines apart: 2 gives 1289, 7 gives
  // 1290, others 5746.
  if (HasAsDirectParent(kVDTimeLineGraphicID)) return GetMsgText(Ident() == 2 ? 1289 : Ident() == 7 ? 1290 : 5746);
  if (HasAsParent(kVDChartGrainID)) return GetMsgText(5383);
  if (HasAsParent(kScaleBarParamsID)) return GetMsgText(Ident() == 3 ? 8186 : 8187);
  if (HasAsParent(kSectionLayerInfoID)) return GetMsgText(1561);
  if (HasAnyParent(*this, {kSectionObjectInfoID, kGraphicLegendID})) return GetMsgText(7412);
  if (HasAnyParent(*this, {kGraphicSymbolID, kLogTableID, kSingleChartParamID, kSubLayersWUMPSymbolsID,
                           kSubLayersZ1SymbolsID, kVDChartStiffID}))
    return GetMsgText(3102);
  return GetMsgText(2494);
}

// This list is separate from those in GetUserClassName: the chart grain has a name of its own
// there, yet shares the symbol frame here. A new parent id has to be considered in both methods.
TV_VardokClass TVClass_SignOutLine::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAnyParent(*this, {kGraphicSymbolID, kVDChartGrainID, kLogTableID, kSingleChartParamID,
                           kSubLayersWUMPSymbolsID, kSubLayersZ1SymbolsID}))
    return TVFrame_SymbolSignOutLine::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

void TVClass_SignOutLine::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  // The cast gives null for an empty clipboard object and for one of another class; both end the
  // paste, as does pasting onto itself.
  const auto* source = dynamic_cast<const TVClass_SignOutLine*>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !source || source == this) return;
  if (!HasAsParent(kGraphicSymbolID)) {
    inherited::ExecutePasteFromClipboard(ClipClass, InsertOption);
    return;
  }
  // Inside a graphic symbol only a brush sign is taken over. From any other source sign just the
  // outline arrives and the present fill stays.
  if (source->GetSign()->GetSignDefs()->GetSignType() == FTVL_Brush) GetSign()->AssignClass(source->GetSign());
  GetOutLine()->AssignClass(source->GetOutLine());
}

// Changes the fill sign only; the outline keeps its settings.
void TVClass_SignOutLine::PrepareSymbolSignOutLine() {
  GetSign()->GetSignDefs()->MainSign(1)->SetIndex(1);
  GetSign()->GetColors()->SetTransparent(true);
}

// Turns the fill into a brush with AColor on white, replacing whatever sign type was set. The
// brush index is cut to 16 bits. The outline is left alone; SetSolidSingleColor colours that as
// well.
void TVClass_SignOutLine::SetBrushSign(qint32 BrushType, qint32 AColor) {
  TVClass_GraphicSign* sign = GetSign();
  sign->GetSignDefs()->SetSignType(FTVL_Brush);
  sign->GetSignDefs()->MainSign(1)->SetIndex(quint16(BrushType));
  sign->GetSignDefs()->MainSign(1)->SetIntensity(1);
  sign->GetColors()->SetUserDefined(true);
  sign->GetColors()->SetBackColor(White);
  sign->GetColors()->SetSignColor(AColor);
}

void TVClass_SignOutLine::SetSolidSingleColor(qint32 AColor) {
  SetBrushSign(1, AColor);
  GetOutLine()->SetColor(AColor);
}

// Each successful call needs one ReleasePenAndBrush. A second select before it would overwrite
// OldPen and OldBrush, and the context's own objects could not be put back.
void TVClass_SignOutLine::SelectPenAndBrush(TVDeviceContext& DC, const TWO_System& World) {
  OldPen = DC.SelectPen(GetOutLine()->CreatePen(World));
  try {
    const TVClass_SignColors* colors = GetSign()->GetColors();
    TDCBrush brush;
    // Kept for the release, which may restore the text and background colours only if a style
    // brush was made.
    FBrushSignSelected = GetSign()->GetSignDefs()->GetSignType() == FTVL_Brush;
    // A sign that is no brush paints its plain background colour here, without its pattern.
    if (!FBrushSignSelected)
      brush = TVClass_BrushStylePalette::CreateSolidBrush(colors->BackColor());
    else if (GlobalBrushStylePalette)
      brush = GlobalBrushStylePalette->CreateStyleBrush(DC, GetSign()->MainSignIndex(), colors->BackColor(),
                                                        colors->SignColor(), OldBKC, OldTextC);
    else {
      // No palette (outside a started core): nothing to fill with, no colours changed.
      FBrushSignSelected = false;
      brush = TDCBrush::Null();
    }
    OldBrush = DC.SelectBrush(brush);
  } catch (...) {
    // The new pen is already selected when a brush step fails, so it is taken out before the error
    // travels on.
    DC.SelectPen(OldPen);
    throw;
  }
}

// Undoes the selection in reverse: the brush leaves the context before ReleaseStyleBrush, and the
// pen goes last. Clearing the flag keeps the old colours from being restored twice.
void TVClass_SignOutLine::ReleasePenAndBrush(TVDeviceContext& DC) {
  DC.SelectBrush(OldBrush);
  if (FBrushSignSelected) TVClass_BrushStylePalette::ReleaseStyleBrush(DC, OldBKC, OldTextC);
  FBrushSignSelected = false;
  DC.SelectPen(OldPen);
}

// ---- Shapes ---------------------------------------------------------------------------

void TVClass_SignOutLine::MakeRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                        quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                        bool ForceFill) const {
  // An export parent wins over DC, and with neither nothing is drawn. The triangle, ellipse and
  // polyline methods choose the same way.
  if (ParentClass) {
    // Added ahead of the outline, so the outline follows the fill in the export.
    if (ForceFill) GetSign()->GRFIO_AddRectangleHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    GetOutLine()->GRFIO_AddRectangle(ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC) {
    // On a context the selected brush applies; ForceFill counts for the export only.
    World.Rectangle(*DC, X1, Y1, X2, Y2);
  }
}

void TVClass_SignOutLine::MakeDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                      quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient,
                                      bool ForceFill) const {
  if (ParentClass) {
    if (ForceFill) GetSign()->GRFIO_AddDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2, Orient);
    GetOutLine()->GRFIO_AddDreieck(ParentClass, Layer, X1, Y1, X2, Y2, Orient);
  } else if (DC) {
    // Unlike the rectangle, the triangle hands ForceFill on when painting.
    World.Dreieck(*DC, X1, Y1, X2, Y2, Orient, ForceFill);
  }
}

void TVClass_SignOutLine::MakeHalfDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                          quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                          bool ForceFill) const {
  if (ParentClass) {
    if (ForceFill) GetSign()->GRFIO_AddHalfDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    GetOutLine()->GRFIO_AddHalfDreieck(ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC) {
    World.HalfDreieck(*DC, X1, Y1, X2, Y2, ForceFill);
  }
}

void TVClass_SignOutLine::MakeEllipse(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                      quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                      bool /*ForceFill*/) const {
  // An ellipse is exported as an outline alone.
  if (ParentClass)
    GetOutLine()->GRFIO_AddEllipse(ParentClass, Layer, X1, Y1, X2, Y2);
  else if (DC)
    World.Ellipse(*DC, X1, Y1, X2, Y2);
}

void TVClass_SignOutLine::MakeCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                     quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill) const {
  // The line chooses between painting and export itself; the fill sign adds no hatch item.
  GetOutLine()->MakeCircle(DC, ParentClass, World, Layer, X, Y, R, ForceFill);
}

void TVClass_SignOutLine::MakePoly(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                   quint8 Layer, const TVClass_PolyPoints& PolyPoints, bool ForceFill) const {
  if (ParentClass) {
    if (ForceFill) GetSign()->GRFIO_AddPolylineHatch(ParentClass, Layer, PolyPoints);
    // The outline item is told about the fill too, in addition to the separate hatch item.
    GetOutLine()->GRFIO_AddPolyline(ParentClass, Layer, PolyPoints, ForceFill);
  } else if (DC) {
    PolyPoints.Draw(*DC, World, ForceFill);
  }
}

void TVClass_SignOutLine::MakePie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                  quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                                  qint32 X4, qint32 Y4) const {
  // A pie is painted only, so the parent passed on below is always null.
  if (ParentClass) return;
  GetOutLine()->MakeArcChordPie(DC, nullptr, World, Layer, SymPie, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TVClass_SignOutLine::DrawRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                        quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) {
  // The scope must be a named local that outlives the Make call; a temporary would end before
  // anything is painted. The Draw methods below depend on the same.
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  MakeRectangle(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, ForceFill);
}

void TVClass_SignOutLine::DrawDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                      quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient,
                                      bool ForceFill) {
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  MakeDreieck(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, Orient, ForceFill);
}

void TVClass_SignOutLine::DrawCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                     quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill) {
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  MakeCircle(DC, ParentClass, World, Layer, X, Y, R, ForceFill);
}

void TVClass_SignOutLine::DrawPoly(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                   quint8 Layer, const TVClass_PolyPoints& PolyPoints, bool ForceFill) {
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  MakePoly(DC, ParentClass, World, Layer, PolyPoints, ForceFill);
}

void TVClass_SignOutLine::DrawPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                  quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                                  qint32 X4, qint32 Y4) {
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  MakePie(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// ---- Arrow heads and ground-water marks --------------------------------------------------

void TVClass_SignOutLine::DrawPfeil(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                    quint8 Layer, qint32 DrawTRC, qint32 WohinY, qint32 WohinX, bool ToDown,
                                    bool Unten) const {
  // The small head is 15 high and 20 wide, the normal one 30 by 30.
  const bool small = DrawTRC == 4 || DrawTRC == 24;
  const qint32 h = small ? 15 : 30, b = small ? 10 : 15;
  if (Unten) WohinY += h;
  const qint32 a = WohinY - h;
  const qint32 y1 = ToDown ? a : WohinY, y2 = ToDown ? WohinY : a;
  // Left base corner, tip, right base corner; the fourth pair stays 0.
  GetOutLine()->DrawWorldAnstrich(DC, ParentClass, World, Layer, 3, WohinX - b, y1, WohinX, y2, WohinX + b, y1, 0, 0);
}

namespace {
// Puts the outline's style back when the dotted part of a mark ends, also on error.
class TLineStyleScope {
 public:
  // The old style is read in the initialiser list, before the body changes it.
  TLineStyleScope(TVClass_Line& ALine, quint8 AStyle) : FLine(ALine), FOld(ALine.Style()) { ALine.SetStyle(AStyle); }
  ~TLineStyleScope() { FLine.SetStyle(FOld); }
  // A copy would put the style back a second time.
  TLineStyleScope(const TLineStyleScope&) = delete;
  TLineStyleScope& operator=(const TLineStyleScope&) = delete;

 private:
  TVClass_Line& FLine;
  quint8 FOld;
};
}  // namespace

// Composes a ground-water mark at (SX, SY) from triangles, lines and text. GWType picks the mark,
// DrawTRC the size variant, and LegendSymbol adds lines or arrows to some types. The lambdas hold
// shapes that are used repeatedly; larger Y values lie further down.
void TVClass_SignOutLine::DrawGW(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                                 qint32 DrawTRC, qint32 GWType, qint32 SX, qint32 SY, bool LegendSymbol) {
  // These two leave before anything is selected.
  if (GWType == 8 || GWType == 9) return;
  // Only types 0 to 4 take W and H from DrawTRC. The others use size 0, though small still selects
  // the variant for several of them.
  const quint8 sizeKind = GWType >= 0 && GWType <= 4 ? quint8(DrawTRC) : 0;
  const qint32 W = GetWaterSignSize1(sizeKind), H = GetWaterSignSize2(sizeKind);
  const bool small = DrawTRC == 4 || DrawTRC == 24, large = DrawTRC == 2;
  TVClass_Line& line = *GetOutLine();
  // Captured by reference: types 13 and 14 change it before calling the parts, so those that use
  // it move together.
  qint32 XShift = 0;

  const auto L = [&](qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
    line.DrawWorld(DC, ParentClass, World, Layer, X1, Y1, X2, Y2);
  };
  // A horizontal line of half length AHalf centred on X at Y.
  const auto Centred = [&](qint32 X, qint32 Y, qint32 AHalf) { L(X - AHalf, Y, X + AHalf, Y); };
  const auto T = [&](bool AFill) { MakeDreieck(DC, ParentClass, World, Layer, SX + XShift, SY, W, H, 1, AFill); };
  const auto WL = [&] { L(SX - 15 + XShift, SY, SX + 15 + XShift, SY); };
  // The form for size 2: a triangle with 15 in place of W, and three lines reaching W, 18 and 6 to
  // each side. It leaves XShift out, which is 0 for the types that use this form.
  const auto K2 = [&](bool AFill) {
    MakeDreieck(DC, ParentClass, World, Layer, SX, SY, 15, H, 1, AFill);
    Centred(SX, SY, W);
    Centred(SX, SY + 5, 18);
    Centred(SX, SY + 10, 6);
  };
  const auto Seep = [&](qint32 AOffset) {
    const qint32 a = SX + XShift - AOffset;
    if (LegendSymbol) L(a - 20, SY, a + 20, SY);
    Centred(a, SY + 8, 15);
    Centred(a, SY + 15, 11);
    Centred(a, SY + 23, 7);
    Centred(a, SY + 30, 3);
  };
  // Takes the line's colour so that text and strokes match.
  const auto Text = [&](const QString& AText) {
    auto font = TVClass_Font::CreateRoot();
    font->SetFontSize(5);
    font->SetFontColor(line.Color());
    font->DrawAlignedText(DC, World, ParentClass, Layer, SX + XShift - 16, SY + 10, AText);
  };
  // An arrow with two shafts 6 apart, starting at the mark's left edge. Downwards the shafts end
  // at 25 and the tip reaches 35; upwards the tip is at SY and the shafts run from 10 to 35.
  const auto VStrokes = [&](bool ADown) {
    const qint32 x0 = SX - W;
    if (ADown) {
      L(x0, SY, x0, SY + 25);
      L(x0 + 6, SY, x0 + 6, SY + 25);
      L(x0 + 3, SY + 35, x0 - 3, SY + 20);
      L(x0 + 3, SY + 35, x0 + 9, SY + 20);
    } else {
      L(x0, SY + 10, x0, SY + 35);
      L(x0 + 6, SY + 10, x0 + 6, SY + 35);
      L(x0 + 3, SY, x0 - 3, SY + 15);
      L(x0 + 3, SY, x0 + 9, SY + 15);
    }
  };
  // Always filled, to cover one half of a triangle drawn open before it.
  const auto HalfTriangle = [&] { MakeHalfDreieck(DC, ParentClass, World, Layer, SX, SY, W, H, true); };
  // A chain of separate lines through the points (X offset, Y offset) from (SX, SY).
  const auto Chain = [&](std::initializer_list<QPoint> APoints) {
    // Points into the list's own array, which lives until the call ends. Five points give four
    // lines, a single point none.
    const QPoint* prev = nullptr;
    for (const QPoint& p : APoints) {
      if (prev) L(SX + prev->x(), SY + prev->y(), SX + p.x(), SY + p.y());
      prev = &p;
    }
  };
  const auto Pfeil = [&](qint32 AX, qint32 AY) {
    // DrawPfeil expects Y before X. Pointing down without Unten, the tip lands exactly on (AX,
    // AY).
    DrawPfeil(DC, ParentClass, World, Layer, DrawTRC, AY, AX, true, false);
  };

  // One selection serves the whole mark. The parts call Make methods, because a Draw method would
  // open a second scope on this object.
  const TSignOutLinePenAndBrush scope(*this, DC, ParentClass, World);
  switch (GWType) {
    case 0:
      if (large) {
        K2(false);
      } else {
        T(true);
        // A flat bar, 30 wide and 2 high, in place of the single water line.
        MakeRectangle(DC, ParentClass, World, Layer, SX - 15, SY, SX + 15, SY + 2, false);
      }
      break;
    case 1:
    case 4:
      // 4 is 1 filled.
      if (large) {
        K2(GWType == 4);
      } else {
        T(GWType == 4);
        WL();
        // The offset of 35 keeps these lines clear of the water line: they reach from 50 to 20
        // left of SX, and the water line begins at 15.
        if (small) Seep(35);
      }
      break;
    case 2:
    case 3:
      if (large) {
        K2(false);
        // Type 2 points down, type 3 up; at the other sizes the two look alike.
        VStrokes(GWType == 2);
      } else {
        // A small mark is filled whole; a normal one stays open and gets one filled half.
        T(small);
        if (!small) HalfTriangle();
        WL();
        if (small) Seep(35);
      }
      break;
    case 5:
      T(false);
      // A stroke of 15 that begins H above SY.
      L(SX, SY - H, SX, SY - H - 15);
      break;
    case 6:
      T(false);
      if (!small) HalfTriangle();
      WL();
      break;
    case 7:
      T(false);
      if (small) {
        // In a legend one line from -65 to 15 spans the triangle and the dotted lines together.
        if (LegendSymbol)
          L(SX - 65, SY, SX + 15, SY);
        else
          WL();
        {
          // The block ends the dotted style before the text follows. The lines keep Seep's heights
          // and its centre 35 to the left, but reach 25, 18, 10 and 3 to each side.
          const TLineStyleScope dotted(line, 3);
          L(SX - 60, SY + 8, SX - 10, SY + 8);
          L(SX - 53, SY + 15, SX - 17, SY + 15);
          L(SX - 45, SY + 23, SX - 25, SY + 23);
          L(SX - 38, SY + 30, SX - 32, SY + 30);
        }
        Text(QStringLiteral("SW"));
      } else {
        if (LegendSymbol) {
          L(SX - 15, SY, SX + 45, SY);
          // Two heads with their tips 30 and 65 below the line, joined by a shaft.
          Pfeil(SX + 25, SY + 30);
          L(SX + 25, SY + 30, SX + 25, SY + 65);
          Pfeil(SX + 25, SY + 65);
        }
        WL();
      }
      break;
    case 10:
      MakeRectangle(DC, ParentClass, World, Layer, SX - 15, SY - 5, SX + 25, SY + 5, true);
      // Set H beyond the bar's right edge at SX + 25, with orientation 2 where the upright marks
      // use 1.
      MakeDreieck(DC, ParentClass, World, Layer, SX + H + 25, SY, W, H, 2, true);
      break;
    case 11:
    case 12:
      // The tip rests on the water line.
      if (LegendSymbol) Pfeil(SX, SY);
      WL();
      break;
    case 13:
    case 14:
      // With SX 100 the triangle moves to 140, and the shortening lines centre on 105 for type 13
      // and on 75 for type 14. Small marks and legends stay at SX.
      if (!small && !LegendSymbol) XShift = 40;
      T(false);
      WL();
      Seep(GWType == 13 ? 35 : 65);
      if (GWType == 14) {
        // The wider offset of 65 leaves room for these two slanted strokes between the lines and
        // the triangle.
        L(SX + XShift - 50, SY + 30, SX + XShift - 30, SY - 30);
        L(SX + XShift - 40, SY + 30, SX + XShift - 20, SY - 30);
      }
      Text(GWType == 13 ? QStringLiteral("BW") : QStringLiteral("KW"));
      break;
    case 15:
      // Seven points give six strokes, a zigzag that narrows downwards.
      Chain({{-15, 0}, {15, 0}, {-12, 8}, {9, 8}, {-6, 14}, {3, 14}, {-4, 18}});
      break;
    case 16:
      // A stack without a triangle; the lengths fall from 30 to 6 in steps of 6.
      Centred(SX, SY, 15);
      Centred(SX, SY + 8, 12);
      Centred(SX, SY + 15, 9);
      Centred(SX, SY + 23, 6);
      Centred(SX, SY + 30, 3);
      break;
    case 17:
    case 18: {
      // 18 is 17 mirrored downwards.
      const qint32 m = GWType == 17 ? -1 : 1;
      // For type 17 m is -1, so the zigzag climbs from 0 over -8 to -18.
      Chain({{15, 0}, {-15, 0}, {12, 8 * m}, {-9, 8 * m}, {6, 18 * m}});
      // Both short chains start at the zigzag's end and form the barbs of an arrow head there.
      Chain({{6, 18 * m}, {4, 11 * m}});
      Chain({{6, 18 * m}, {0, 20 * m}});
      break;
    }
    case 19:
      T(false);
      // A second, filled triangle at the same point, 8 less in W and half as high.
      MakeDreieck(DC, ParentClass, World, Layer, SX, SY, W - 8, H / 2, 1, true);
      WL();
      break;
    default:
      // Unknown types, negative ones included, draw nothing.
      break;
  }
}
