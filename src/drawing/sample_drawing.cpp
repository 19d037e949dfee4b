// The special marks of borehole logs drawn by the sign registry: sample pictograms,
// consistency marks and symbols (library symbols through their commands, the special
// libraries through their marks).

#include <QRect>
#include <algorithm>
#include <array>

#include "core/log_picture_codes.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/prepared_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_drawing.h"
#include "drawing/symbol_libraries.h"

namespace {
constexpr qint32 White = 16777215;
constexpr quint8 BrushNone = 0;
constexpr quint8 BrushFull = 1;

// A line mark of consistency: the pattern of the line and its flags.
struct TConsistencyLine {
  qint32 DrawType;
  quint8 SpecialType;
  bool Doppelt, Welle2Dash, ATripple;
};
// Looked up by DrawType, not by position: code 19 is followed directly by 44. Codes 20 to 43 have
// no row here because DrawKons handles them in its later branches, which it reaches when the
// lookup answers null.
constexpr std::array<TConsistencyLine, 22> kConsistencyLines{{
    {1, 3, true, false, false},   {2, 3, false, false, false},  {3, 2, false, false, false},
    {4, 1, false, false, false},  {5, 1, true, false, false},   {6, 4, false, false, false},
    {7, 5, false, false, false},  {8, 6, false, false, false},  {9, 6, true, false, false},
    {10, 7, false, false, false}, {11, 8, false, false, false}, {12, 9, false, false, false},
    {13, 9, true, false, false},  {14, 10, false, false, false}, {15, 10, true, false, false},
    {16, 11, false, false, false}, {17, 12, false, false, false}, {18, 13, false, false, false},
    {19, 14, false, false, false}, {44, 3, true, true, false},  {45, 3, false, false, true},
    {46, 4, true, false, false},
}};

const TConsistencyLine* ConsistencyLine(qint32 ADrawType) {
  for (const TConsistencyLine& l : kConsistencyLines)
    if (l.DrawType == ADrawType) return &l;
  return nullptr;
}

// A temporary fill-and-outline object whose outline is a copy of ALine.
std::unique_ptr<TVClass_SignOutLine> OutlineOf(const TVClass_Line& ALine) {
  // The callers change the brush of the returned object freely. The line's attributes are assigned
  // to an outline of its own, so the caller's line keeps its settings.
  auto o = TVClass_SignOutLine::CreateRoot();
  o->GetOutLine()->AssignClass(&ALine);
  return o;
}

}  // namespace

// Computes integer positions from the rectangle and draws the pictogram with a few shared helpers.
// The brush lives in the one object o and stays set between helper calls: Frame and CentreLine
// both switch it off, so a case that wants a filled shape calls Solid after them.
void TSGN_SgnReg::DrawSample(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                             quint8 LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample,
                             const TVClass_Line& SymbolLine, const QRect& DestinationRectangle,
                             const QString& SgnTabDesc, const QString& SymTabDesc, bool UseColors) {
  if (Sample.DrawType > 21) return;
  const qint32 L = DestinationRectangle.left(), T = DestinationRectangle.top();
  const qint32 R = RectRight(DestinationRectangle), B = RectBottom(DestinationRectangle);
  const qint32 W = R - L, H = B - T, CX = L + W / 2, CY = T + H / 2, HW = W / 2;
  // Half size of the marks in cases 5 to 7: a width of 60 gives 25, while a width of 20 would give
  // 5 and is lifted to 10.
  const qint32 RS = std::max(10, (W - 10) / 2);
  auto o = OutlineOf(SymbolLine);
  TVDeviceContext* dc = DrawDC;
  TV_Vardok* parent = ParentClass;
  const quint8 layer = LayerNumb;

  const auto Line = [&](qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
    SymbolLine.DrawWorld(dc, parent, World, layer, X1, Y1, X2, Y2);
  };
  const auto None = [&] { o->SetBrushSign(BrushNone, White); };
  const auto Solid = [&] { o->SetSolidSingleColor(SymbolLine.Color()); };
  const auto Frame = [&] {
    None();
    o->DrawRectangle(dc, parent, World, layer, L, T, R, B, false);
  };
  const auto CentreLine = [&] {
    None();
    Line(CX, T, CX, B);
  };
  const auto Circle = [&](qint32 X, qint32 Y, qint32 Radius) { o->DrawCircle(dc, parent, World, layer, X, Y, Radius, true); };
  const auto Poly = [&](std::initializer_list<QPoint> APoints) {
    auto poly = TVClass_PolyPoints::CreateRoot();
    for (const QPoint& p : APoints) poly->AddPoint(p.x(), p.y(), p.x(), p.y());
    o->DrawPoly(dc, parent, World, layer, *poly, true);
  };
  const auto Arc = [&](qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) {
    o->GetOutLine()->DrawArcChordPie(dc, parent, World, layer, SymArc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  };
  const auto Rect = [&](qint32 Top) { o->DrawRectangle(dc, parent, World, layer, L, Top, R, B, false); };
  // The circle of a sample pictogram: half the width, or half the height when lower.
  const qint32 RC = H < 2 * HW ? H / 2 : HW;

  switch (Sample.DrawType) {
    case 0: {
      // The sample's own fill in the line's colour: its first sign takes that colour,
      // and a plain white fill without a sign becomes a fill of it.
      TLayerSign sign;
      sign.CreateFromDrawSign(Sample.FillSign);
      TCodeSignRef& first = sign.MainSigns[0];
      if (sign.MainSignsC > 0 && first.Index != 0)
        first.SignColor = quint32(SymbolLine.Color());
      else if (sign.MainSignsC > 0 && first.SignColor == 0 && first.BackColor == quint32(White))
        first.BackColor = quint32(SymbolLine.Color());
      DINFillRect(dc, parent, World, layer, QString(), BMPFill, DestinationRectangle, SgnTabDesc, sign, 0, &SymbolLine,
                  &SymbolLine, UseColors, false, false, dlogst_merge, 0);
      break;
    }
    case 1:
      Frame();
      Line(L, T, R, B);
      Line(R, T, L, B);
      break;
    case 2: {
      Frame();
      CentreLine();
      // The triangle is at most 100 high and points down to the bottom centre. In a rectangle 60
      // high B - 100 lies above T, so T wins and the triangle takes the full height.
      const qint32 y = std::max(B - 100, T);
      Line(L, y, R, y);
      Line(L, y, CX, B);
      Line(R, y, CX, B);
      break;
    }
    case 3:
      Frame();
      CentreLine();
      break;
    case 4: {
      Frame();
      // Two lines start at the left edge, d above and below the middle, and meet at the right
      // edge. With a height of 40 the middle is 20 below T, so 25 would overshoot and d becomes
      // 20.
      const qint32 d = CY - 25 < T ? CY - T : 25;
      Line(L, CY - d, R, CY);
      Line(L, CY + d, R, CY);
      break;
    }
    case 5:
      Frame();
      CentreLine();
      Solid();
      o->DrawDreieck(dc, parent, World, layer, CX, B, RS, 2 * RS, 1, true);
      break;
    case 6:
      Frame();
      CentreLine();
      Solid();
      Poly({{CX, B}, {CX - RS, B - RS}, {CX, B - 2 * RS}, {CX + RS, B - RS}});
      break;
    case 7:
      Frame();
      CentreLine();
      Solid();
      Circle(CX, B - RS, RS);
      break;
    case 8: {
      auto symbol = TVClass_GraphicSymbol::CreateRoot();
      symbol->GetSymbolDefs()->SetSymbTab(SymTabDesc);
      symbol->GetSymbolDefs()->SetIndex(quint16(Sample.SymbolNr));
      symbol->GetSignOutLine()->GetSign()->GetColors()->SetSignColor(SymbolLine.Color());
      symbol->GetSignOutLine()->GetOutLine()->AssignClass(&SymbolLine);
      DrawSymbolToWorld(dc, parent, *symbol, World, layer, L, T, W, H);
      break;
    }
    case 9:
      None();
      Circle(L + HW, B - HW, HW);
      break;
    case 10: {
      None();
      // One and a half widths high: W = 40 gives 60. In a rectangle 50 high both limits act
      // together, y becomes T and h becomes 50, so y + h still equals B.
      const qint32 y = std::max(B - W - HW, T), h = std::min(W + HW, H);
      o->DrawDreieck(dc, parent, World, layer, CX, y, HW, h, 3, false);
      break;
    }
    case 11:
      Frame();
      CentreLine();
      None();
      Solid();
      // As high as it is wide, but at least 10 and cut at T: W = 40 gives a square, W = 6 a bar 10
      // high. Case 12 keeps the 10 whatever the width.
      Rect(std::max(B - std::max(W, 10), T));
      break;
    case 12:
      Frame();
      CentreLine();
      None();
      Solid();
      Rect(std::max(B - 10, T));
      break;
    case 13:
      Frame();
      None();
      Circle(CX, B - HW, HW);
      Line(L + HW, T, L + HW, B - 2 * HW);
      break;
    case 14: {
      Frame();
      // A flat bar with narrowed ends. W = 80 and H = 80 give x = 20 and q = 20: the ends reach 5
      // above and below the middle, the part between L + 20 and R - 20 reaches 10.
      const qint32 x = HW / 2, q = H / 4;
      None();
      Poly({{L, CY - q / 4}, {L + x, CY - q / 2}, {R - x, CY - q / 2}, {R, CY - q / 4}, {R, CY + q / 4},
            {R - x, CY + q / 2}, {L + x, CY + q / 2}, {L, CY + q / 4}});
      break;
    }
    case 15:
    case 16: {
      Frame();
      // With H = 96 the step u is 16, the middle line m is T + 48 and the fine step f is 4. Both
      // cases share the dot and the two large arcs. They differ in the foot of the short stem and
      // in what is drawn at its upper end, T + 32: an arc for 15, a straight line for 16.
      const qint32 x = HW / 3, u = H / 6, m = T + 3 * u, f = u / 4;
      None();
      Solid();
      Circle(CX, m + f, 1);
      Arc(L, m - u, R, m + u, L, m, R, m);
      Arc(L + x, m - u / 2 - f, R - x, m + u / 2 + f, L, m + f, R, m + f);
      if (Sample.DrawType == 15) {
        Line(CX, m - f, CX, T + 2 * u);
        Arc(L + 2 * x, T + 2 * u, R - 2 * x, m - u / 2, CX, m, CX, T);
      } else {
        Line(CX, m - u / 3, CX, T + 2 * u);
        Line(L + 2 * x, T + 2 * u, R - 2 * x, T + 2 * u);
      }
      break;
    }
    case 17: {
      Frame();
      const qint32 u = H / 12;
      // Two flat arcs side by side, each 2 * u high. Their end points are given in opposite order,
      // so they take opposite halves and together form a wave.
      Arc(L, CY - u, CX, CY + u, R, CY, L, CY);
      Arc(CX, CY - u, R, CY + u, L, CY, R, CY);
      break;
    }
    case 18:
      Frame();
      Line(L, T, R, B);
      break;
    case 19:
      Frame();
      Line(R, T, L, B);
      break;
    case 20:
    case 21:
      Frame();
      if (Sample.DrawType == 20)
        None();
      else
        Solid();
      Circle(CX, CY, RC);
      break;
    default:
      break;
  }
}

// X1 is the centre of the first mark and Breite its width. The two entries are drawn
// independently, and the code selects the kind: line marks from the table, bars for 20 to 41, a
// library symbol for 42, a fill for 43. Another code, such as 0, draws nothing.
void TSGN_SgnReg::DrawKons(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                           quint8 LayerNumb, const QString& BlockName, bool BMPFill, qint32 X1, qint32 Y1, qint32 Y2,
                           qint32 Breite, qint32 Abstand, const TConsistencyRefs& TheKons,
                           const QString& TheSymTable, const QString& TheSgnTable, const TVClass_Line& LineType) {
  const qint32 half = Breite / 2;
  for (qint32 i = 0; i < 2; ++i) {
    const TConsistencyRef& entry = TheKons[size_t(i)];
    const qint32 c = entry.DrawType;
    if (const TConsistencyLine* l = ConsistencyLine(c)) {
      LineType.DrawWorldSpecial(DrawDC, ParentClass, World, LayerNumb, l->SpecialType, X1 + i * Abstand, Y1, Y2,
                                Breite, 20, 5, l->Doppelt, l->Welle2Dash, l->ATripple);
    } else if (c >= 20 && c <= 41) {
      auto o = OutlineOf(LineType);
      // Codes 20 and 21 are made of full blocks. From 22 on the code minus 22 is the brush number,
      // so 22 is an empty bar and 41 uses brush 19.
      o->SetBrushSign(c <= 21 ? BrushFull : c - 22, LineType.Color());
      const TSignOutLinePenAndBrush scope(*o, DrawDC, ParentClass, World);
      const auto Block = [&](qint32 Top, qint32 Bottom, bool Filled) {
        o->MakeRectangle(DrawDC, ParentClass, World, LayerNumb, X1 - half, Top, X1 + half, Bottom, Filled);
      };
      if (c == 20) {
        // One block 3 high in each full step of 10. A height of 45 gives four, the last from 33 to
        // 36, and the remaining 5 stay empty.
        for (qint32 k = 0; k < (Y2 - Y1) / 10; ++k) Block(Y1 + 10 * k + 3, Y1 + 10 * k + 6, true);
      } else if (c == 21) {
        const qint32 d = Y2 - Y1;
        for (qint32 k = 0; k < d / 20; ++k) Block(Y1 + 20 * k, Y1 + 20 * k + 15, true);
        // The rest after the full steps of 20 gets a block of its own: of a height of 50 the last
        // 10 are filled whole, of 58 the last 18 get the usual 15.
        if (d % 20 >= 1) {
          const qint32 top = Y1 + 20 * (d / 20);
          Block(top, top + std::min(d % 20, 15), true);
        }
      } else {
        Block(Y1, Y2, false);
      }
    } else if (c == 42) {
      auto symbol = TVClass_GraphicSymbol::CreateRoot();
      symbol->GetSymbolDefs()->SetSymbTab(TheSymTable);
      symbol->GetSymbolDefs()->SetIndex(quint16(entry.SymbolNr));
      symbol->GetSignOutLine()->SetBrushSign(BrushFull, LineType.Color());
      symbol->GetSignOutLine()->GetOutLine()->AssignClass(&LineType);
      // The symbol is half of Breite in size and centred on Y2. With Breite = 40 entry 0 covers X1
      // - 10 to X1 + 10 and entry 1 covers X1 + 30 to X1 + 50, one full width further right.
      const qint32 x = i == 0 ? X1 - Breite / 4 : X1 + half + Breite / 4;
      DrawSymbolToWorld(DrawDC, ParentClass, *symbol, World, LayerNumb, x, Y2 - Breite / 4, half, half);
    } else if (c == 43) {
      // A fill beside the centre line: entry 0 left of it, entry 1 right, an eighth of
      // the width apart.
      TLayerSign sign;
      sign.CreateFromDrawSign(entry.FillSign);
      // With Breite = 40 entry 0 runs from X1 - 20 to X1 + 15 and entry 1 from X1 + 25 to X1 + 60,
      // so each keeps 5 away from the line between them at X1 + 20.
      const qint32 left = i == 0 ? X1 - half : X1 + half + Breite / 8;
      const qint32 right = i == 0 ? X1 + half - Breite / 8 : X1 + Breite + half;
      DINFillRect(DrawDC, ParentClass, World, LayerNumb, BlockName, BMPFill, RectLTRB(left, Y1, right, Y2), TheSgnTable,
                  sign, 0, &LineType, &LineType, true, entry.FillSign.Transparent, false, dlogst_merge, 0);
    }
  }
}

// Resolves the symbol's reference and passes it to the routine for its library: DrawKons,
// DrawSample or DrawGW for the special ones, TPreparedSymbol for the others. Each special branch
// returns, so its mark is not drawn a second time by the general way.
void TSGN_SgnReg::DrawSymbolToWorld(TVDeviceContext* DC, TV_Vardok* ParentClass,
                                    TVClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, quint8 Layer,
                                    qint32 X, qint32 Y, qint32 XWide, qint32 YWide) {
  try {
    const TVClass_SingleSymbol* defs = AGraphicSymbol.GetSymbolDefs();
    TVClass_SignOutLine* outline = AGraphicSymbol.GetSignOutLine();
    const TVClass_BasicSymbol* symbol = FindReferencedSymbol(*defs);
    if (!symbol) return;
    // The special libraries draw the mark the reference names: a number they lack
    // (a ground-water mark above 21) draws nothing rather than their first mark.
    const bool special = defs->IsConsistencySymbol() || defs->IsSampleTypesSymbol() || defs->IsGroundwaterSymbol();
    const qint32 number = special ? defs->Index() : symbol->SymbolNumber();
    const QString signTable = outline->GetSign()->GetSignDefs()->SignTab();

    if (defs->IsConsistencySymbol()) {
      TConsistencyRefs refs;
      // DrawKons walks through both entries, and just the first is filled in here, so both need a
      // defined state beforehand. The fill sign is copied for code 43 because no other code reads
      // it.
      ResetConsistencyRefs(refs);
      refs[0].DrawType = number;
      if (number == 43) refs[0].FillSign = outline->GetSign()->GetDrawSign();
      DrawKons(DC, ParentClass, World, Layer, QString(), false, X + XWide / 2, Y, Y + YWide, 30, 0, refs, QString(),
               signTable, *outline->GetOutLine());
      return;
    }
    if (defs->IsSampleTypesSymbol()) {
      TDrawSign fill = outline->GetSign()->GetDrawSign();
      // With the count at one, case 0 of DrawSample finds a main sign to recolour even when the
      // draw sign came with a count of zero.
      fill.MainSignC = 1;
      const TSVO_SamplePic pic(0, 0, fill, quint8(number), 0, QString(), QString(), outline->GetSign()->MainSignIndex());
      DrawSample(DC, ParentClass, World, Layer, false, pic, *outline->GetOutLine(), RectLTRB(X, Y, X + XWide, Y + YWide),
                 signTable, signTable, true);
      return;
    }
    if (defs->IsGroundwaterSymbol()) {
      if (number < GroundwaterSymbolCount) {
        const TGroundwaterSymbol& gw = GroundwaterSymbols[size_t(number)];
        outline->DrawGW(DC, ParentClass, World, Layer, gw.DrawTRC, gw.GWType, X + XWide / 2 + gw.DX,
                        Y + YWide / 2 + gw.DY + 15, true);
      }
      return;
    }

    TPreparedSymbol(*this, AGraphicSymbol).Draw(DC, ParentClass, World, Layer, X, Y, XWide, YWide);
  } catch (...) {
    // A symbol that cannot be drawn leaves a gap, not a broken page.
  }
}
