/*
 * Turns the stored style, colour and width of a line into a pen and draws figures through one of
 * two targets: a device context, or an export tree that receives outline elements instead.
 * Wherever a method takes both, the export parent wins and the context is left alone, and with
 * neither nothing happens. The Draw operations stop at style 0, build the pen and select it for
 * one call; the Make operations check no style and leave the pen to the caller. The vertical
 * patterns are put together from these same primitives under a single pen selection. The export
 * adders all go through one helper that gives each new element its own copy of the line's
 * settings.
 */
#include "drawing/line.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "drawing/grf_export.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"

// The numbers are the property indexes that the accessors in the header and InitProperties use, so
// an entry and its accessors can only change together.
VARDOK_IMPLEMENT_CLASS(TVClass_Line, TV_Vardok, 104,
                       {1, "Style", "TV_PropertyByte"},
                       {2, "Color", "TV_PropertyInt32"},
                       {3, "ExtendedPen", "TV_PropertyByte"},
                       {4, "Width", "TV_PropertyByte"},
                       {5, "WidthHMM", "TV_PropertyWord16"})

namespace {
// The line's pen is selected for the call and the previous one comes back at its end.
class TPenScope {
 public:
  TPenScope(TVDeviceContext& ADC, const TDCPen& APen) : FDC(ADC), FOld(ADC.SelectPen(APen)) {}
  ~TPenScope() { FDC.SelectPen(FOld); }
  // A copy would put the old pen back a second time, so copying is ruled out.
  TPenScope(const TPenScope&) = delete;
  TPenScope& operator=(const TPenScope&) = delete;

 private:
  TVDeviceContext& FDC;
  TDCPen FOld;
};

// The same for a brush; without a context it does nothing (the export branch).
class TBrushScope {
 public:
  TBrushScope(TVDeviceContext* ADC, const TDCBrush& ABrush) : FDC(ADC) {
    // The old brush is fetched only with a context; the destructor makes the same test and so
    // never selects an unset brush.
    if (FDC) FOld = FDC->SelectBrush(ABrush);
  }
  ~TBrushScope() {
    if (FDC) FDC->SelectBrush(FOld);
  }
  TBrushScope(const TBrushScope&) = delete;
  TBrushScope& operator=(const TBrushScope&) = delete;

 private:
  TVDeviceContext* FDC;
  TDCBrush FOld;
};

// One row of the name table. The idents are tried in order and 0 matches every line, so the 0
// entry has to stand last in its row; an entry behind it would never be reached.
struct TParentRule {
  const char* Parent;
  QList<std::pair<qint32, quint16>> ByIdent;  // ident 0: any
};

// The display name by the class among the parents (first rule that matches) and the
// line's ident in its direct parent.
const TParentRule kNameRules[] = {
    {"TVClass_GraphicSymbol", {{0, 1025}}},
    {"TVClass_SignOutLine", {{0, 1030}}},
    {"TVClass_DataSeqGridLines", {{1, 1277}, {0, 1278}}},
    {"TVClass_DataSeqGrid", {{0, 3061}}},
    {"TVClass_WellText", {{0, 1167}}},
    {"TVClass_LogTextOptions", {{0, 1167}}},
    {"TVClass_SubLayersG1InterbeddingLines", {{0, 3216}}},
    {"TVClass_VDChartTemplate", {{3, 3103}, {4, 1277}, {5, 1278}, {7, 5399}, {0, 5400}}},
    {"TVClass_VDChartTemplateSingleCharts", {{0, 3103}}},
    {"TVClass_VReportHeader", {{0, 3060}}},
    {"TVClass_GWaterGraphicOptions", {{3, 3241}, {0, 1167}}},
    {"TVClass_LayerBorders", {{1, 1212}, {0, 1213}}},
    {"TVClass_LogTable", {{2, 1165}, {3, 1213}, {0, 1167}}},
    {"TVClass_ReportLayout", {{5, 1030}, {6, 3097}, {0, 3098}}},
    {"TVClass_SampleGraphicOptions", {{2, 3237}, {3, 3235}, {0, 3236}}},
    {"TVClass_SampleTable", {{1, 1212}, {2, 1213}, {0, 1167}}},
    {"TVClass_SubLayersKORVALLines", {{1, 3216}, {2, 3217}, {0, 3218}}},
    {"TVClass_VDChartLineConnection", {{0, 5840}}},
};

// Starts at the direct parent and climbs to the root, so the object itself is not tested. The
// class names must be equal; a derived parent class with a name of its own does not match.
bool HasParentNamed(const TV_Vardok* AObject, const char* AName) {
  for (const TV_Vardok* p = AObject->ParentVardok; p; p = p->ParentVardok)
    if (p->ClassName() == QLatin1String(AName)) return true;
  return false;
}

qint32 RoundInt(double V) { return RoundToInt32(V); }
}  // namespace

void TVClass_Line::InitProperties() {
  inherited::InitProperties();
  // Defaults are set only where InitProperty reports true; colour and plain width get none here.
  // The result is a solid extended pen of 10/100 mm.
  if (InitProperty<TV_PropertyByte>(1)) SetStyle(1);
  InitProperty<TV_PropertyInt32>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetExtendedPen(true);
  InitProperty<TV_PropertyByte>(4);
  if (InitProperty<TV_PropertyWord16>(5)) SetWidthHMM(10);
}

// The order of the table decides, not which parent is nearer. With ident 4 below a
// TVClass_VDChartTemplate the entries 3 and then 4 are tried, giving message 1277. As each row
// ends with ident 0, a matching parent always yields a name, and 1025 at the end is left for lines
// with none of these parents.
QString TVClass_Line::GetUserClassName() const {
  for (const TParentRule& rule : kNameRules) {
    if (!HasParentNamed(this, rule.Parent)) continue;
    for (const auto& [ident, msg] : rule.ByIdent)
      if (ident == 0 || ident == qint32(Ident())) return GetMsgText(msg);
  }
  return GetMsgText(1025);
}

// The named parent may sit at any height, while the ident is the line's own. The tests run from
// top to bottom and the first hit decides.
qint32 TVClass_Line::GetImageIndex() const {
  if (HasParentNamed(this, "TVClass_OutLine") || HasParentNamed(this, "TVClass_SignOutLine")) return 31;
  if (Ident() == 3 && HasParentNamed(this, "TVClass_GWaterGraphicOptions")) return 19;
  if (Ident() == 5 && HasParentNamed(this, "TVClass_ReportLayout")) return 31;
  if (Ident() == 2 && HasParentNamed(this, "TVClass_SampleGraphicOptions")) return 19;
  return 87;
}

qint32 TVClass_Line::WinStyle() const {
  const TVClass_NamedPenStyle* e = GlobalPenStylePalette ? GlobalPenStylePalette->Entry(Style()) : nullptr;
  return e ? qint32(e->WinPenStyle()) : PS_SOLID;
}

// Covers the styles 0 to 5 only. Any higher palette entry reads as psSolid, so writing the value
// back through SetVclStyle would turn such a style into 1.
TVclPenStyle TVClass_Line::VclStyle() const {
  switch (Style()) {
    case 0: return psClear;
    case 2: return psDash;
    case 3: return psDot;
    case 4: return psDashDot;
    case 5: return psDashDotDot;
    default: return psSolid;
  }
}

void TVClass_Line::SetVclStyle(TVclPenStyle V) {
  // Indexed by the enum value: psSolid (0) gives style 1, psDash (1) gives 2, psClear (5) gives 0.
  // The order must follow TVclPenStyle; psInsideFrame lies past the table and leaves the style
  // unchanged.
  static constexpr qint8 kStyles[] = {1, 2, 3, 4, 5, 0};
  if (V <= psClear) SetStyle(quint8(kStyles[V]));
}

// Three kinds of pen: null for style 0, a plain one with a pixel width that ignores the world
// scale, and an extended one whose width is scaled. The stored width is divided by 10 before
// scaling, so the default 10 enters ConWS as 1.0.
TDCPen TVClass_Line::CreatePen(const TWO_System& World) const {
  if (Style() == 0) return TDCPen::Null();
  const qint32 style = WinStyle();
  if (!ExtendedPen()) return TDCPen::Create(style, Width(), quint32(Color()));
  const qint32 w = World.ConWS(WidthHMM() / 10.0);
  if (style == PS_SOLID) return TDCPen::CreateGeometric(PS_SOLID, w, quint32(Color()), PS_ENDCAP_ROUND, PS_JOIN_ROUND);
  const TVClass_NamedPenStyle* e = GlobalPenStylePalette ? GlobalPenStylePalette->Entry(Style()) : nullptr;
  if (!e) return TDCPen::Create(style, w, quint32(Color()));
  std::vector<quint32> dashes;
  const TVClass_UserPenStyleItems* items = e->UserPenStyleItems();
  for (qint32 i = 0; items && i < items->Count(); ++i) {
    // Dash and gap lengths alternate, the order a PS_USERSTYLE pen expects. They go through the
    // same division and scaling as the width, so the pattern keeps its proportions when zoomed.
    // The lower bound 0 keeps a negative length from becoming a huge unsigned one.
    dashes.push_back(quint32(std::max(0, World.ConWS(items->Item(i)->DashLen() / 10.0))));
    dashes.push_back(quint32(std::max(0, World.ConWS(items->Item(i)->SpaceLen() / 10.0))));
  }
  return TDCPen::CreateGeometric(PS_USERSTYLE, w, quint32(Color()), PS_ENDCAP_ROUND, PS_JOIN_ROUND, dashes);
}

// ---- Drawing ------------------------------------------------------------------------------

void TVClass_Line::DrawDCWorld(TVDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                               double Y2) const {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Line(DC, X1, Y1, X2, Y2);
}

// The coordinates go to the context unconverted; World serves only to scale the pen.
void TVClass_Line::DrawDCDevice(TVDeviceContext& DC, const TWO_System& World, qint32 X1, qint32 Y1, qint32 X2,
                                qint32 Y2) const {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  DC.MoveTo(X1, Y1);
  DC.LineTo(X2, Y2);
}

// The coordinates enter the export tree as they are, without the world scale, and no pen is needed
// because the element carries the line's settings.
void TVClass_Line::DrawExpWorld(TV_Vardok* ParentClass, const TWO_System&, quint8 Layer, qint32 X1, qint32 Y1,
                                qint32 X2, qint32 Y2) const {
  if (Style() != 0) GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
}

void TVClass_Line::DrawWorld(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                             qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const {
  if (ParentClass)
    DrawExpWorld(ParentClass, World, Layer, X1, Y1, X2, Y2);
  else if (DC)
    DrawDCWorld(*DC, World, X1, Y1, X2, Y2);
}

void TVClass_Line::DrawDCWorldAnstrich(TVDeviceContext& DC, const TWO_System& World, qint32 C, qint32 X1,
                                       qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                                       qint32 Y4) const {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Anstrich(DC, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TVClass_Line::DrawExpWorldAnstrich(TV_Vardok* ParentClass, const TWO_System&, quint8 Layer, qint32 C, qint32 X1,
                                        qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                                        qint32 Y4) const {
  if (Style() == 0) return;
  // The first segment is added whatever C is: 2 gives one element, 3 gives two, 4 or more gives
  // three.
  GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
  if (C >= 3) GRFIO_AddLine(ParentClass, Layer, X2, Y2, X3, Y3);
  if (C > 3) GRFIO_AddLine(ParentClass, Layer, X3, Y3, X4, Y4);
}

void TVClass_Line::DrawWorldAnstrich(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                     quint8 Layer, qint32 C, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3,
                                     qint32 Y3, qint32 X4, qint32 Y4) const {
  if (ParentClass)
    DrawExpWorldAnstrich(ParentClass, World, Layer, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else if (DC)
    DrawDCWorldAnstrich(*DC, World, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// ForceFill matters only for the export. On the device the filling comes from the brush the caller
// has selected.
void TVClass_Line::MakeCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                              qint32 X, qint32 Y, qint32 R, bool ForceFill) const {
  if (ParentClass) {
    GRFIO_AddCircle(ParentClass, Layer, X, Y, R);
    if (ForceFill) {
      // The radius in pixels sets the number of rings. If R maps to 4 pixels, rings of 3, 2 and 1
      // pixels, converted back to world units, follow the outer circle; a radius of one pixel or
      // less adds none.
      const qint32 n = std::max(1, std::abs(World.ConWS(R)));
      for (qint32 k = n - 1; k >= 1; --k) GRFIO_AddCircle(ParentClass, Layer, X, Y, RoundInt(World.ConToW(k)));
    }
    return;
  }
  if (DC) World.Circle(*DC, X, Y, R);
}

void TVClass_Line::DrawCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                              qint32 X, qint32 Y, qint32 R) const {
  if (Style() == 0) return;
  // The export needs no pen, and without a context MakeCircle does nothing, so both cases go on
  // before a pen is made.
  if (ParentClass || !DC) return MakeCircle(DC, ParentClass, World, Layer, X, Y, R, false);
  TPenScope pen(*DC, CreatePen(World));
  MakeCircle(DC, nullptr, World, Layer, X, Y, R, false);
}

void TVClass_Line::DrawCircle(TVDeviceContext& DC, const TWO_System& World, double X, double Y, double R) const {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Circle(DC, X, Y, R);
}

void TVClass_Line::DrawRectangle(TVDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                                 double Y2) const {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Rectangle(DC, X1, Y1, X2, Y2);
}

// Does not look at the style: with an export parent even a line of style 0 adds an element.
// Callers that must honour style 0 test it first.
void TVClass_Line::MakeLine(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                            qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const {
  if (ParentClass)
    GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
  else if (DC)
    World.Line(*DC, X1, Y1, X2, Y2);
}

void TVClass_Line::MakeArcChordPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                   quint8 Layer, TSymDrawType ASymbolType, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                   qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const {
  if (ParentClass) {
    if (ASymbolType == SymArc) GRFIO_AddArc(ParentClass, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    // A chord or pie ends here too, so with an export parent it is not drawn on the context
    // either.
    return;
  }
  if (!DC) return;
  switch (ASymbolType) {
    case SymArc: World.Arc(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case SymChord: World.Chord(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case SymPie: World.Pie(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    default: break;
  }
}

void TVClass_Line::DrawArcChordPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                   quint8 Layer, TSymDrawType What, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                   qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const {
  if (Style() == 0) return;
  if (ParentClass || !DC) return MakeArcChordPie(DC, ParentClass, World, Layer, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  TPenScope pen(*DC, CreatePen(World));
  MakeArcChordPie(DC, nullptr, World, Layer, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Par1 is the length of one period and must be positive because it is a divisor. Par2 changes its
// meaning with the type: the gap of the dashes in type 2, twice the distance of the side line from
// X1 in types 7 and 11. Welle2Dash and ATripple count only for type 3.
void TVClass_Line::DrawWorldSpecial(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                    quint8 Layer, quint8 SpecialType, qint32 X1, qint32 Y1, qint32 Y2, qint32 Breite,
                                    qint32 Par1, qint32 Par2, bool Doppelt, bool Welle2Dash, bool ATripple) const {
  if (Style() == 0 || Par1 <= 0) return;
  // From here on dc is set only when drawing on the device; a null dc means export and switches
  // off every pen and brush selection below.
  TVDeviceContext* dc = ParentClass ? nullptr : DC;
  if (!ParentClass && !dc) return;
  // Declared outside the try block, so the previous pen comes back even after a pattern has failed
  // halfway.
  std::optional<TPenScope> pen;
  if (dc) pen.emplace(*dc, CreatePen(World));
  try {
    // n counts the whole periods; with Par1 60 and a height of 200 it is 3, leaving 20, and q is
    // 10, h4 is 15. If Y2 lies above Y1 in value terms reversed, n is not positive and the period
    // loops do not run.
    const qint32 D = Y2 - Y1, q = Par1 / 6, h4 = Par1 / 4, n = D / Par1;
    // L counts only for the export, where the element copies it; on the device the selected pen
    // decides.
    const auto line = [&](const TVClass_Line& L, qint32 ax, qint32 ay, qint32 bx, qint32 by) {
      if (ParentClass)
        L.GRFIO_AddLine(ParentClass, Layer, ax, ay, bx, by);
      else
        World.Line(*dc, ax, ay, bx, by);
    };
    const auto vline = [&](qint32 x) { line(*this, x, Y1, x, Y2); };
    const auto arc = [&](const TVClass_Line& L, qint32 l, qint32 t, qint32 r, qint32 b, qint32 sx, qint32 sy, qint32 ex,
                         qint32 ey) { L.MakeArcChordPie(dc, ParentClass, World, Layer, SymArc, l, t, r, b, sx, sy, ex, ey); };
    // One circle per whole period, its centre 5/6 of the way down: with Par1 60 at 50, 110 and 170
    // below Y1. A solid brush in the line's colour fills it on the device, rings fill it in the
    // export. The rest below the last whole period stays empty.
    const auto circles = [&](qint32 a, qint32 radius, bool filled) {
      TBrushScope brush(filled ? dc : nullptr, TVClass_BrushStylePalette::CreateSolidBrush(Color()));
      for (qint32 i = 0; i < n; ++i)
        MakeCircle(dc, ParentClass, World, Layer, X1 + a, Y1 + i * Par1 + 5 * q, radius, filled);
    };
    const auto pairOrOne = [&](qint32 a) { return Doppelt ? QList<qint32>{-a, a} : QList<qint32>{0}; };
    switch (SpecialType) {
      case 1:
        for (qint32 o : Doppelt ? QList<qint32>{-q, q} : QList<qint32>{0}) vline(X1 + o);
        break;
      case 2:
        for (qint32 o : pairOrOne(q)) {
          const qint32 x = X1 + o;
          // A dash of Par1 - Par2 followed by a gap of Par2.
          for (qint32 i = 0; i < n; ++i) line(*this, x, Y1 + i * Par1, x, Y1 + i * Par1 + Par1 - Par2);
          const qint32 r = D % Par1;
          if (r > 0) {
            // The last dash is cut at Y2 or at its full length, whichever is shorter. With Par1 60
            // and Par2 20, a rest of 20 gives a dash of 20, a rest of 50 one of 40.
            const qint32 len = r > Par1 - Par2 ? Par1 - Par2 : r;
            line(*this, x, Y1 + n * Par1, x, Y1 + n * Par1 + len);
          }
        }
        break;
      case 3: {
        // The wave is made of arcs of circles with radius R whose centres lie c beside the axis,
        // alternately right and left. g is the part of the circle above and below its crossings
        // with the axis, and p the height between them. Par1 60 gives R 30, c 15, g 4 and p 52, so
        // a height of 200 holds m = 3 half waves and a rest r of 44.
        const qint32 R = Par1 / 2, c = RoundInt(Par1 * 0.25), g = RoundInt(Par1 / 2.0 - Par1 * 0.8540806854635 / 2);
        const qint32 p = Par1 - 2 * g;
        if (p <= 0) break;
        const qint32 m = D / p, r = D - m * p;
        QList<qint32> columns{0};
        // The second column is the one Welle2Dash draws dotted, so +q must stay at index 1 in both
        // lists. ATripple goes before Doppelt and adds the middle column last.
        if (ATripple)
          columns = {-q, q, 0};
        else if (Doppelt)
          columns = {-q, q};
        std::unique_ptr<TVClass_Line> dotted;
        for (qint32 col = 0; col < columns.size(); ++col) {
          const TVClass_Line* L = this;
          std::optional<TDCPen> oldPen;
          if (col == 1 && Welle2Dash && dc) {
            dotted = TVClass_Line::CreateRoot();
            // The copy takes over colour and width; the style is set afterwards because the
            // assignment would overwrite it.
            dotted->AssignClass(this);
            dotted->SetStyle(3);
            L = dotted.get();
            oldPen = dc->SelectPen(dotted->CreatePen(World));
          }
          const qint32 x = X1 + columns[col];
          qint32 cy = Y1, t = Y1 - g;
          bool left = true;
          for (qint32 i = 0; i < m; ++i) {
            // t is the top of the circle's box, so the arc itself begins at t + g, the axis
            // crossing where the previous half wave ended.
            t = Y1 + i * p - g;
            line(*L, x, cy, x, t + g);
            // The two sides mirror the centre and also swap start and end point. Arcs run in one
            // fixed direction, and without the swap the mirrored side would get the large
            // remainder of the circle.
            if (left)
              arc(*L, x + c - R, t, x + c + R, t + Par1, x, t + g, x, t + Par1 - g);
            else
              arc(*L, x - c - R, t, x - c + R, t + Par1, x, t + Par1 - g, x, t + g);
            cy = t + Par1 - g;
            left = !left;
          }
          // Draws the cut half wave down to Y2; a rest of up to 5 units is dropped.
          if (r > 5) {
            t = m < 1 ? Y1 - g : t + p;
            // f is the height of the end point above or below the centre, e the half width of the
            // circle there. With r 44, g 4 and R 30, f is 18 and e is 24; after three half waves
            // the arc lies on the other side and ends at x - 15 + 24, that is x + 9, exactly at
            // Y2.
            const qint32 f = std::abs(r + g - R);
            const qint32 e = RoundInt(std::sqrt(std::max(0.0, double(R) * R - double(f) * f)));
            if (m > 0) line(*L, x, cy, x, t + g);
            if (left)
              arc(*L, x + c - R, t, x + c + R, t + Par1, x, t + g, x + c - e, t + g + r);
            else
              arc(*L, x - c - R, t, x - c + R, t + Par1, x - c + e, t + g + r, x, t + g);
          }
          // Gives the line's own pen back before the next column; otherwise the middle column of
          // three would be dotted too.
          if (oldPen) dc->SelectPen(*oldPen);
        }
        break;
      }
      case 4:
        for (qint32 o : pairOrOne(q)) {
          // A sawtooth: each period slants from x to x - s and returns horizontally. The offset h4
          // centres the tooth on X1, from +15 to -15 with Par1 60.
          const qint32 x = X1 + h4 + o, s = Par1 / 2;
          for (qint32 i = 0; i < n; ++i) {
            line(*this, x, Y1 + i * Par1, x - s, Y1 + (i + 1) * Par1);
            line(*this, x - s, Y1 + (i + 1) * Par1, x, Y1 + (i + 1) * Par1);
          }
          const qint32 r = D % Par1;
          // The last slant keeps its slope and stops at Y2: a rest of 20 out of 60 with s 30 moves
          // 10 to the left.
          if (r > 0) line(*this, x, Y1 + n * Par1, x - RoundInt(double(r) * s / Par1), Y1 + n * Par1 + r);
        }
        break;
      case 5:
        for (qint32 i = 0; i < n; ++i) {
          const qint32 t = Y1 + i * Par1, R = Par1 / 2;
          // A half circle per period, between the two points left and right of the centre at half
          // height.
          arc(*this, X1 - R, t, X1 + R, t + Par1, X1 - R, t + R, X1 + R, t + R);
        }
        break;
      case 6:
        for (qint32 o : pairOrOne(h4)) circles(o, q, true);
        break;
      case 7:
        vline(X1 - Par2 / 2);
        circles(h4, q, true);
        break;
      case 8:
        circles(-h4, q, true);
        circles(h4, q, true);
        vline(X1);
        break;
      case 9:
        // Small unfilled circles with a fixed radius of 1 world unit, whatever Par1 is.
        for (qint32 o : pairOrOne(h4)) circles(o, 1, false);
        break;
      case 10:
        for (qint32 o : pairOrOne(h4)) circles(o, q, false);
        break;
      case 11:
        vline(X1 - Par2 / 2);
        circles(h4, q, false);
        break;
      case 12:
        circles(-h4, q, false);
        circles(h4, q, false);
        vline(X1);
        break;
      case 13:
      case 14: {
        // Both halves are truncated, so a Breite of 15 puts the sides 14 apart.
        const qint32 l = X1 - Breite / 2, r = X1 + Breite / 2;
        vline(l);
        vline(r);
        // The cross lines close each whole period: 60, 120 and 180 below Y1 with Par1 60 and a
        // height of 200. There is none at Y1 itself.
        for (qint32 i = 0; i < n; ++i) line(*this, l, Y1 + (i + 1) * Par1, r, Y1 + (i + 1) * Par1);
        if (SpecialType == 14) vline(X1);
        break;
      }
      default: break;
    }
  } catch (...) {
    // A pattern that cannot be drawn leaves the column empty.
  }
}

// ---- Export adders ------------------------------------------------------------------------------

namespace {
// Returns an element with type, line copy and closed flag set but no points yet; the caller adds
// those. Null means no element could be added, and every caller has to allow for it.
TVClass_GrfExpOutLine* AddOutLine(const TVClass_Line& ALine, TV_Vardok* AGRFIOClass, quint8 Layer,
                                  TGrfExpOutLineType AType, bool AClosed) {
  auto* e = GrfExpAddElement<TVClass_GrfExpOutLine>(AGRFIOClass, Layer);
  if (!e) return nullptr;
  e->SetOutLineType(AType);
  e->Line()->AssignClass(&ALine);
  e->Closed = AClosed;
  return e;
}

// Takes the null of AddOutLine, so the adders can pass its result straight on. The numbers are
// stored flat in the given order, and the outline type tells how to read them.
void AddValues(TVClass_GrfExpOutLine* E, std::initializer_list<qint32> AValues) {
  if (!E) return;
  for (qint32 v : AValues) E->GrfExpBaseInfo()->Points()->AddPoint(v);
}
}  // namespace

void TVClass_Line::GRFIO_AddLine(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                                 qint32 Y2) const {
  AddValues(AddOutLine(*this, AGRFIOClass, Layer, exolt_linepoly, false), {X1, Y1, X2, Y2});
}

void TVClass_Line::GRFIO_AddCircle(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 R) const {
  // Three values instead of point pairs: centre x, centre y and radius.
  AddValues(AddOutLine(*this, AGRFIOClass, Layer, exolt_circle, false), {X1, Y1, R});
}

void TVClass_Line::GRFIO_AddArc(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const {
  AddValues(AddOutLine(*this, AGRFIOClass, Layer, exolt_arc, false), {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

void TVClass_Line::GRFIO_AddEllipse(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                                    qint32 Y2) const {
  AddValues(AddOutLine(*this, AGRFIOClass, Layer, exolt_ellipse, false), {X1, Y1, X2, Y2});
}

void TVClass_Line::GRFIO_AddRectangle(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                                      qint32 Y2) const {
  // Closed is set here, unlike for a single line, because the points describe the border of an
  // area.
  if (TVClass_GrfExpOutLine* e = AddOutLine(*this, AGRFIOClass, Layer, exolt_linepoly, true))
    e->GrfExpBaseInfo()->Points()->AddRectangle(X1, Y1, X2, Y2);
}

void TVClass_Line::GRFIO_AddDreieck(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                    qint32 Orient) const {
  if (TVClass_GrfExpOutLine* e = AddOutLine(*this, AGRFIOClass, Layer, exolt_linepoly, true))
    e->GrfExpBaseInfo()->Points()->AddDreieck(X1, Y1, X2, Y2, Orient);
}

void TVClass_Line::GRFIO_AddHalfDreieck(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                                        qint32 Y2) const {
  if (TVClass_GrfExpOutLine* e = AddOutLine(*this, AGRFIOClass, Layer, exolt_linepoly, true))
    e->GrfExpBaseInfo()->Points()->AddHalfDreieck(X1, Y1, X2, Y2);
}

void TVClass_Line::GRFIO_AddPolyline(TV_Vardok* AGRFIOClass, quint8 Layer, const TVClass_PolyPoints& PolyPoints,
                                     bool Closed) const {
  // The element is created before the points are read, so an empty polyline still leaves an
  // outline without points.
  TVClass_GrfExpOutLine* e = AddOutLine(*this, AGRFIOClass, Layer, exolt_linepoly, Closed);
  if (!e) return;
  for (const QPoint& p : PolyPoints.Points()) {
    e->GrfExpBaseInfo()->Points()->AddPoint(p.x());
    e->GrfExpBaseInfo()->Points()->AddPoint(p.y());
  }
}
