// The page drawing of the data-sequence element: the depth range of the page, the
// value areas with back fill, grid, axis lines, divisions and labels, captions and
// further value axes, and the values of each series as curves, bar steps, value
// tables and symbols with peak values. Everything reads what the calculation left
// (pictures, widths, axes); only the point table of one series pass is built here.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "data/objects/persistence/objects_cache.h"
#include "drawing/grf_export.h"
#include "graphics/elements/data/point_table_curves.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/depth_label_step.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// This is 2^30 - 1, so the sum or difference of two limited coordinates still fits into 32 bits.
constexpr qint32 kMaxPageX = 1073741823;
// The least distance of two depth lines of the grid: a millimetre in page units.
constexpr qint32 kGridGap = 10;

// Nearest integer, halves to the even neighbour; 0 for what is no number.
qint32 RoundI(double x) {
  qint64 v = 0;
  if (!TryRound(x, v)) return 0;
  // The limit is applied before narrowing: 3000000000 becomes 1073741823 and does not turn into a
  // negative coordinate.
  return qint32(std::clamp<qint64>(v, -kMaxPageX, kMaxPageX));
}

// Labels and peak leaders start beyond the longer of the two ticks, so that neither kind runs into
// them. A missing axis or tick counts as 0.
qint32 LongestTickOf(const TVClass_Axis* AAxis) {
  if (!AAxis) return 0;
  return std::max(AAxis->MainTick() ? AAxis->MainTick()->TickLength() : 0,
                  AAxis->HelpTick() ? AAxis->HelpTick()->TickLength() : 0);
}

qint32 TickLen(const TVClass_TickLine* ATick) { return ATick ? ATick->TickLength() : 0; }

// The height of "8" in a font.
qint32 DigitHeight(TVClass_Font* AFont, const TWO_System& World) {
  // Without a font the height stays 0. DepthDivisions then falls back on the grid gap as the least
  // distance of its lines.
  qint32 x = 0;
  qint32 y = 0;
  if (AFont) AFont->GetTextExtend(World, QStringLiteral("8"), x, y);
  return y;
}

// A drawing step of a value pass besides the point table: a line, a peak leader
// or a text, kept so that a page drawn again replays it.
struct TDecoration {
  enum TKind : quint8 { Line, Leader, Label } Kind = Line;
  // Pen and font are borrowed from the element's settings and not owned. A stored step may be
  // replayed only as long as they live, so the cache has to be dropped before they are replaced.
  const TVClass_Line* Pen = nullptr;
  TVClass_Font* Font = nullptr;
  quint16 Align = 0;
  // Line uses the first four numbers as two points, Leader all eight as four points, and Label
  // only the first two as its text position.
  qint32 P[8] = {};
  QString Text;
};

// The points and steps of one object's values on one page, made once per calculation.
struct TPageValues {
  // A null table marks an entry that has not been filled yet; ValuePass tests it to decide between
  // collecting the values and reusing them.
  std::unique_ptr<TVClass_Table> Points;
  std::vector<TDecoration> Decorations;
  // The curve's points read from the table once, for the pages drawn again.
  std::vector<TCurvePoint> Curve;
};

}  // namespace

// The page values of the element's passes, by series, object, draw type and page.
struct TDataSeqPageCache {
  // ValuePass builds the key. A map keeps its entries in place when others are added, so a
  // reference to one entry stays good while further objects are inserted.
  std::map<QString, TPageValues> Passes;
};

namespace {

// One value area of a page.
struct TArea {
  // Left is the edge of the value field; the small value table lies to the left of it, TableWidth
  // wide. Top contains the elevation offset of the first page, SeriesTop does not, and the values
  // are placed from SeriesTop.
  qint32 Left = 0, Right = 0, Top = 0, Bottom = 0, SeriesTop = 0, TableWidth = 0;
  bool DrawCurves = true;
  // Null means that all series share this area and are drawn over one another.
  TVClass_DataSeqSerie* Serie = nullptr;
  double Min = 0, Max = 0;
  TVClass_ValueAxisParams* Axis = nullptr;
  double LogMulti = 1;
};

// Draws one page and lives only for that call, since it holds references to the element, the world
// and the options. DrawPage sets scale, page and elevation, DrawAreas then sets the depth range
// and lays out the areas, and DrawArea orders grid, frame and values. ValuePass refills Pass for
// each series and draw type, and the value methods below it read their context from there, so they
// cannot be called on their own.
class TDataSeqPainter {
 public:
  TDataSeqPainter(TVClass_DrawDataSequence& AElement, TVDeviceContext* ADC, TV_Vardok* AParent,
                  const TWO_System& AWorld, const TVL_DrawOptions& AOptions)
      : E(AElement), DC(ADC), Parent(AParent), World(AWorld), Options(AOptions), P(AElement.SOParams()),
        Series(AElement.Series()), Layer(AElement.Basic()->Layer()) {}

  void DrawPage();

 private:
  // ---- Areas, axes and grid ----
  void DrawAreas(double From, double To);
  void DrawArea(TArea& A, double From, double To);
  void ChooseAreaAxis(TArea& A);
  // A bit of Mask is 1 shifted by the draw type. A series drawn as curve with symbols answers to
  // two bits, 1 for its curve and 8 for its symbols, so DrawArea can put frame lines between the
  // two.
  void SeriesContent(TArea& A, quint8 Mask, bool Captions);
  void AxesAndGrid(TArea& A, double From, double To);
  void ValueTicks(TArea& A, double From, double To);
  void LinesBottomRight(const TArea& A);
  void LinesTopLeft(const TArea& A);
  void FurtherAxes(TArea& A, double From, double To);
  void Caption(const TArea& A, TVClass_DataSeqSerie* S, qint32 D);
  // Flags: 1 divides the depth axis and 2 the value axis; 4 draws ticks and labels, 8 grid lines.
  // One of the first two must be joined with one of the last two for anything to appear.
  void DrawAxisDivisions(const TArea& A, TVClass_ValueAxisParams* Axis, double Min, double Max, double From, double To,
                         quint8 Flags);
  void DepthDivisions(const TArea& A, double From, double To, quint8 Flags);
  void ValueDivisions(const TArea& A, TVClass_ValueAxisParams* Axis, double Min, double Max, quint8 Flags);
  void Line(const TVClass_Line* L, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
    if (L) L->DrawWorld(DC, Parent, World, Layer, X1, Y1, X2, Y2);
  }
  void Text(TVClass_Font* AFont, quint16 AAlign, qint32 X, qint32 Y, const QString& AText);
  QString ValueLabel(double V, TVClass_ValueAxisParams* Axis) const;

  // ---- Series values ----
  void SeriesPass(const TArea& A, TVClass_DataSeqSerie* S, quint8 Mask);
  void ValuePass(const TArea& A, TVClass_DataSeqSerie* S, TDataSeqDrawType T, bool SymbolsOfCurve);
  void CollectValues(TDataSequenceObjectData* D);
  void AddValue(double Depth, double V, double V2, bool VOK, bool V2OK, const QString& AText, bool TableText,
                bool Continuation, double AngleValue);
  qint32 ValueToX(double V, bool VOK) const;
  void DrawCurve(bool Highlighted);
  void DrawLoneValues(qint32 AColour);
  void DrawTableLines();
  void DrawSymbols(bool Highlighted);
  QString TableText(double V, bool VOK, const QString& AText) const;

  TVClass_DrawDataSequence& E;
  TVDeviceContext* DC;
  TV_Vardok* Parent;
  const TWO_System& World;
  const TVL_DrawOptions& Options;
  TVClass_DataSeq* P;
  TVClass_DataSeqSeries* Series;
  quint8 Layer;
  // Depth per page unit: a depth difference divided by it gives a distance on the page.
  double Scale = 1;
  // Zero or the negative of the element's largest base offset, set by DrawAreas only on a page
  // that starts at depth 0. Adding it to an area's top leads back up to the place before the
  // shift.
  qint32 BaseOffset = 0;
  // In page units and set on the first page only. ElevationDifference is the same shift as a depth
  // and is kept for all pages.
  qint32 ElevationOffset = 0;
  qint32 Page = 1;
  double ElevationDifference = 0;

  // The pass of one series.
  struct TPass {
    // Points to the local area of SeriesPass, so it is valid only until that pass returns.
    const TArea* A = nullptr;
    TVClass_DataSeqSerie* S = nullptr;
    const TVClass_DataSeqGraphic* G = nullptr;
    TDataSeqDrawType T = dsqdt_Curve;
    bool SymbolsOfCurve = false;
    // HS is the value range per page unit, counted in decades on a logarithmic axis.
    double From = 0, To = 0, Min = 0, Max = 0, HS = 1;
    TVClass_ValueAxisParams* Axis = nullptr;
    // Digit heights of the table font and the peak font, the distance of the peak leader's bend
    // from the right edge, and the height at which the last peak label was put. The last one keeps
    // peak labels from overlapping.
    qint32 Th = 0, Ph = 0, PeakOffset = 0, LastPeakY = 0;
    bool HasPrevious = false;
    qint32 PrevX = 0, PrevY = 0;
    TVClass_Table* Points = nullptr;
    const std::vector<TCurvePoint>* Curve = nullptr;
    std::vector<TDecoration>* Decorations = nullptr;
  } Pass;
  void Replay(const std::vector<TDecoration>& ADecorations);
  double PageFrom = 0, PageTo = 0;
};

void TDataSeqPainter::Text(TVClass_Font* AFont, quint16 AAlign, qint32 X, qint32 Y, const QString& AText) {
  // Callers may pass an empty text or a missing font; nothing is drawn then.
  if (AText.isEmpty() || !AFont) return;
  auto t = TVClass_DrawText::CreateRuntime(&E);
  t->PrepareSimpleText(&E, Layer, AFont);
  t->AlignedTextOut(DC, Parent, World, Options, AAlign, false, X, Y, AText, false);
}

// ---- Page range
// -------------------------------------------------------------------------------------------

void TDataSeqPainter::DrawPage() {
  TVClass_ScaleParams* scale = E.INFO_GetScaleParams();
  TVClass_GraphicBasic* b = E.Basic();
  if (!scale || !b || !P || !Series) return;
  Scale = scale->GetGraphicOutScaleUCS(E.INFO_GetDepthUnitSymbol());
  // Written as a negation so that a scale that is not a number is refused too; the scale is a
  // divisor everywhere below.
  if (!(Scale > 0)) return;
  Page = std::max(1, E.GetGraphActPage());
  double maxElevation = 0;
  if (E.DATA_MFrameUseElevation(maxElevation)) {
    // With a greatest elevation of 120, a first series at 115 and a scale of 0.01, the difference
    // is 5 and the first page starts 500 units lower. Later pages have no such offset;
    // DepthDivisions corrects their depths instead.
    ElevationDifference = maxElevation - Series->FirstSeriesElevation();
    if (Page == 1) ElevationOffset = RoundI(ElevationDifference / Scale);
  }
  if (TV_Vardok* block = E.CheckExportBlock(Parent, QString())) Parent = block;
  double from = 0;
  double to = 0;
  double maxDepth = 0;
  // An element drawn without data of its own takes the page limits and the deepest depth from the
  // master element. Without a master it uses its own.
  const TVClass_GraphicElementar* master = E.CheckDrawWithOutData() ? E.CALC_GetMaster() : nullptr;
  if (master) {
    from = scale->UserBreak() ? E.GetDrawVonUserBreak(Page) : master->GetPageBeg(Page);
    to = scale->UserBreak() ? E.GetDrawBisUserBreak(Page) : master->GetPageEnd(Page);
    maxDepth = master->GetMaxTiefe();
  } else {
    from = E.GetPageBeg(Page);
    to = E.GetPageEnd(Page);
    maxDepth = E.GetMaxTiefe();
  }
  from = std::max(from, 0.0);
  const TVClass_DataSeqGrid* grid = P->Layout() ? P->Layout()->Gitter() : nullptr;
  // With BisEndtiefe() set, the range is not cut at the deepest depth but only to the height of
  // the value field. With YWide 2000, BasePY 200 and scale 0.01 that height is 18 in depth, so a
  // page from 0 to 25 with data down to 12 ends at 18; without the setting it ends at 12.
  if (grid && grid->BisEndtiefe()) {
    const double h = (double(b->YWide()) - b->BasePY()) * Scale;
    if (maxDepth < to && to - from >= h) to = from + h;
  } else if (maxDepth < to) {
    to = maxDepth;
  }
  // Kept for ValuePass, which draws the selected object last and highlighted.
  E.SelectedMFrameObjectID = E.DATA_GetSelectedObjectID();
  if (E.DRAW_IsOnPage(Page) || master) DrawAreas(from, to);
}

void TDataSeqPainter::DrawAreas(double From, double To) {
  // A page that starts at or below the cut end has nothing left to draw, not even a frame.
  if (From >= To) return;
  TVClass_GraphicBasic* b = E.Basic();
  const TVClass_ScaleParams* scale = E.INFO_GetScaleParams();
  qint32 top = b->BeginPY();
  // The exact comparison with 0 holds because DrawPage has lifted negative starts to 0. With a
  // largest offset of 80 and a top of 300, BaseOffset becomes -80 and the area starts at 380;
  // ValueTicks adds the -80 to get back to 300.
  if (From == 0 && scale->MoveNullBase()) {
    BaseOffset = -E.CALC_GetMaxYBaseOffset();
    top -= BaseOffset;
  }
  TArea a;
  // The bottom is measured from the top without the elevation offset, so on the first page the
  // offset makes the area shorter and does not push its end down.
  a.Bottom = top + RoundI((To - From) / Scale);
  a.SeriesTop = top;
  a.Top = top + ElevationOffset;
  PageFrom = From;
  PageTo = To;
  const TVClass_DataSeqSeriesOptions* o = P->DrawSeries() ? P->DrawSeries()->SeriesOptions() : nullptr;
  if (!o || !o->ArangeHorizontal()) {
    a.Left = b->BeginPX() + E.WertWide;
    a.Right = b->XPos() + E.InnerRight;
    DrawArea(a, From, To);
    return;
  }
  // The automatic width shares the field among the series counted as used; the test for less than
  // one avoids a division by zero.
  const qint32 w = o->AutoHorizontalWide()
                       ? (E.UsedArangedSeriesCount < 1 ? b->XWide() : b->XWide() / E.UsedArangedSeriesCount)
                       : o->UserHorizontalWide();
  qint32 c = b->XPos();
  const bool master = P->ParameterAchse() && P->ParameterAchse()->UseMasterSkala();
  for (qint32 i = 0; i < Series->Count(); ++i) {
    TVClass_DataSeqSerie* s = Series->Serie(i);
    if (!s || (!o->DrawEmptySeries() && s->IsEmptySerie())) continue;
    TVClass_ValueAxisParams* axis = s->ParamAxisSerie();
    // A series without an axis is skipped before the column moves on, so it leaves no gap.
    if (!axis) continue;
    if (master)
      axis->CalcGraphicParams(Series->MinSonValue, Series->MaxSonValue);
    else
      axis->CalcGraphicParams(s->SeriesData()->MinValue, s->SeriesData()->MaxValue);
    TArea area = a;
    area.Serie = s;
    area.Left = c + b->BasePX() + (s->Graphic() && s->Graphic()->DrawMiniTable() ? E.WertWide : 0);
    // The width is read after CalcGraphicParams has run for this axis, and that order must be
    // kept. A width of -1 means the axis sets none: the area then fills its column up to
    // MinRightPlace.
    area.Right = axis->ActGraphicWide == -1 ? c + w - E.MinRightPlace : area.Left + axis->ActGraphicWide;
    DrawArea(area, From, To);
    // BasePX is taken off because the next area adds it again to find its left edge. With a right
    // edge of 600 and a user distance of 50, the next value field starts at 650, or further right
    // by the width of its small table.
    c = o->AutoHorizontalDistance() ? c + w : area.Right + o->UserHorizontalDistance() - b->BasePX();
  }
}

// Decides between the common axis and a series' own one; s ends as null for the common axis. The
// master scale overrides everything. A shared area uses the first series' axis when each series
// has its own, and FurtherAxes then draws the axes of the others.
void TDataSeqPainter::ChooseAreaAxis(TArea& A) {
  const TVClass_ValueAxis* va = P->ParameterAchse();
  const TVClass_DataSeqSeriesOptions* o = P->DrawSeries() ? P->DrawSeries()->SeriesOptions() : nullptr;
  const bool master = va && va->UseMasterSkala();
  TVClass_DataSeqSerie* s = A.Serie;
  if (!s) {
    TVClass_DataSeqSerie* first = Series->Count() > 0 ? Series->Serie(0) : nullptr;
    if (master || !o || !o->ParameterAxisEachSerie() || !first) s = nullptr;
    else s = first;
  } else if (master) {
    s = nullptr;
  }
  if (s) {
    A.Axis = s->ParamAxisSerie();
    A.Min = s->SeriesData()->MinValue;
    A.Max = s->SeriesData()->MaxValue;
  } else {
    A.Axis = va ? va->Skala() : nullptr;
    A.Min = Series->MinSonValue;
    A.Max = Series->MaxSonValue;
  }
  if (A.Axis) {
    // DrawnRange takes the limits by name and ValuePass calls it in the same way; if one of the
    // two calls were dropped, values and divisions could be placed over different ranges. LogMulti
    // is read only after CalcGraphicParams.
    A.Axis->DrawnRange(A.Min, A.Max);
    A.Axis->CalcGraphicParams(A.Min, A.Max);
    A.LogMulti = A.Axis->LogMulti;
  }
}

void TDataSeqPainter::DrawArea(TArea& A, double From, double To) {
  if (A.Serie) {
    // An area that shows nothing but tables gets no divisions along its axes, only the frame
    // lines.
    A.DrawCurves = !A.Serie->Graphic() || A.Serie->Graphic()->DrawType() != dsqdt_table;
    A.TableWidth = A.Serie->Graphic() && A.Serie->Graphic()->DrawMiniTable() ? E.WertWide : 0;
  } else {
    A.DrawCurves = !Series->AllSeriesAsTabelle();
    A.TableWidth = E.WertWide;
  }
  const TVClass_DataSeqLayout* layout = P->Layout();
  // The back fill has to come first, since everything drawn later lies on top of it.
  auto fill = TVClass_DrawRectangle::CreateRoot();
  fill->SimpleRectangleOut(&E, Layer, DC, Parent, World, layout ? layout->BackFill() : nullptr, Options,
                           QRect(QPoint(A.Left, A.Top), QPoint(A.Right, A.Bottom)));
  const TVClass_DataSeqGrid* grid = layout ? layout->Gitter() : nullptr;
  const TVClass_DataSeqSeriesExtOptions* ext = P->DrawSeries() ? P->DrawSeries()->SeriesExtOptions() : nullptr;
  ChooseAreaAxis(A);
  // Content first and grid after it puts the grid lines over the curves. OriginalDrawOrder below
  // gives the reverse, with all content over grid and frame.
  if (grid && grid->Vordergrund()) {
    SeriesContent(A, 15, true);
    AxesAndGrid(A, From, To);
    return;
  }
  if (ext && ext->OriginalDrawOrder()) {
    AxesAndGrid(A, From, To);
    SeriesContent(A, 15, true);
    return;
  }
  // The usual order works in layers: grid and ticks, the bottom and right lines, the content of
  // mask 3, the top and left lines, then the content of mask 12. For a curve with symbols this
  // puts the top and left lines over the curve but under the symbols.
  if (A.DrawCurves) {
    DrawAxisDivisions(A, A.Axis, A.Min, A.Max, From, To, 1 | 2 | 8);
    ValueTicks(A, From, To);
  }
  LinesBottomRight(A);
  SeriesContent(A, 3, false);
  LinesTopLeft(A);
  SeriesContent(A, 12, true);
}

// The series of the area (one, or all in order) in the passes of the mask, then
// with Captions the caption of the area's first series and the further axes.
void TDataSeqPainter::SeriesContent(TArea& A, quint8 Mask, bool Captions) {
  if (A.Serie) {
    SeriesPass(A, A.Serie, Mask);
    if (Captions) Caption(A, A.Serie, 0);
    return;
  }
  for (qint32 i = 0; i < Series->Count(); ++i)
    if (TVClass_DataSeqSerie* s = Series->Serie(i)) SeriesPass(A, s, Mask);
  if (!Captions) return;
  if (Series->Count() > 0) Caption(A, Series->Serie(0), 0);
  FurtherAxes(A, PageFrom, PageTo);
}

// Grid lines are drawn between the two halves of the frame. Without curves only the frame lines
// remain.
void TDataSeqPainter::AxesAndGrid(TArea& A, double From, double To) {
  if (A.DrawCurves) ValueTicks(A, From, To);
  LinesBottomRight(A);
  if (A.DrawCurves) DrawAxisDivisions(A, A.Axis, A.Min, A.Max, From, To, 1 | 2 | 8);
  LinesTopLeft(A);
}

void TDataSeqPainter::ValueTicks(TArea& A, double From, double To) {
  if (BaseOffset == 0) {
    DrawAxisDivisions(A, A.Axis, A.Min, A.Max, From, To, 1 | 2 | 4);
    return;
  }
  // With a base offset the two axes part: depth ticks stay with the lowered area, while the value
  // ticks and labels go to the original height above it. The top axis line is drawn once more
  // there, so that these ticks do not hang in the air.
  DrawAxisDivisions(A, A.Axis, A.Min, A.Max, From, To, 1 | 4);
  TArea shifted = A;
  shifted.Top = A.Top + BaseOffset;
  DrawAxisDivisions(shifted, A.Axis, A.Min, A.Max, From, To, 2 | 4);
  const TVClass_AxisGraphic* look = P->ParameterAchse() ? P->ParameterAchse()->Darstellung() : nullptr;
  if (look && look->TopLeft())
    Line(look->TopLeft()->AxisLine(), A.Left - A.TableWidth, shifted.Top, A.Right, shifted.Top);
}

void TDataSeqPainter::LinesBottomRight(const TArea& A) {
  const TVClass_AxisGraphic* depth = P->TiefenAchse() ? P->TiefenAchse()->Darstellung() : nullptr;
  const TVClass_AxisGraphic* value = P->ParameterAchse() ? P->ParameterAchse()->Darstellung() : nullptr;
  if (depth && depth->BottomRight()) Line(depth->BottomRight()->AxisLine(), A.Right, A.Top, A.Right, A.Bottom);
  if (value && value->BottomRight())
    Line(value->BottomRight()->AxisLine(), A.Left - A.TableWidth, A.Bottom, A.Right, A.Bottom);
}

void TDataSeqPainter::LinesTopLeft(const TArea& A) {
  const TVClass_AxisGraphic* depth = P->TiefenAchse() ? P->TiefenAchse()->Darstellung() : nullptr;
  const TVClass_AxisGraphic* value = P->ParameterAchse() ? P->ParameterAchse()->Darstellung() : nullptr;
  // The frame starts left of the small value table, so it encloses the table and the value field
  // together; a separate line divides the two only where the table has a width.
  const qint32 x = A.Left - A.TableWidth;
  if (value && value->TopLeft()) Line(value->TopLeft()->AxisLine(), x, A.Top, A.Right, A.Top);
  if (depth && depth->TopLeft()) Line(depth->TopLeft()->AxisLine(), x, A.Top, x, A.Bottom);
  const TVClass_DataSeqGrid* grid = P->Layout() ? P->Layout()->Gitter() : nullptr;
  if (A.TableWidth >= 1 && grid) Line(grid->Begrenzungslinie(), A.Left, A.Top, A.Left, A.Bottom);
}

void TDataSeqPainter::FurtherAxes(TArea& A, double /*From*/, double /*To*/) {
  const TVClass_DataSeqSeriesOptions* o = P->DrawSeries() ? P->DrawSeries()->SeriesOptions() : nullptr;
  if (!o || !o->ParameterAxisEachSerie()) return;
  const TVClass_AxisGraphic* look = P->ParameterAchse() ? P->ParameterAchse()->Darstellung() : nullptr;
  // Starts at 1 because the axis of series 0 is already the area's own one, chosen by
  // ChooseAreaAxis.
  for (qint32 i = 1; i < Series->Count(); ++i) {
    TVClass_DataSeqSerie* s = Series->Serie(i);
    TVClass_ValueAxisParams* axis = s ? s->ParamAxisSerie() : nullptr;
    if (!axis || !s->DrawSeparateParamAxis()) continue;
    double min = s->SeriesData()->MinValue, max = s->SeriesData()->MaxValue;
    axis->DrawnRange(min, max);
    axis->CalcGraphicParams(min, max);
    TArea shifted = A;
    // A negative draw offset stacks the further axis above the area.
    // CalculateScreenRefreshRectangle allows for the same offset, so both must change together.
    shifted.Top = A.Top + axis->YDrawOffset() + BaseOffset;
    shifted.LogMulti = axis->LogMulti;
    // Ticks and labels only: grid lines of several scales in one field could not be told apart, so
    // the grid follows the area's axis alone.
    DrawAxisDivisions(shifted, axis, min, max, PageFrom, PageTo, 2 | 4);
    if (look && look->TopLeft())
      Line(look->TopLeft()->AxisLine(), A.Left - A.TableWidth, shifted.Top, A.Right, shifted.Top);
    Caption(A, s, axis->YDrawOffset());
  }
}

void TDataSeqPainter::Caption(const TArea& A, TVClass_DataSeqSerie* S, qint32 D) {
  const TVClass_DataSeqCaption* caption = P->Layout() ? P->Layout()->SeqCaption() : nullptr;
  if (!S || !caption || !caption->DrawCaption()) return;
  // The same index rule as in EditorObject: 0 and 1 both mean the first object.
  const qint32 index = S->MFrameObjIndex() == 0 ? 0 : S->MFrameObjIndex() - 1;
  const TVClass_LoadedVardokObject* object = E.DATA_GetObject(index);
  if (!object) return;
  const QString text = S->GetCaptionParamName(object->LoadedObject);
  if (text.isEmpty()) return;
  const TVClass_GraphicBasic* b = E.Basic();
  const qint32 left = A.Left - (S->Graphic() && S->Graphic()->DrawMiniTable() ? E.WertWide : 0);
  // Placed from the element's upper edge and not from the area's top, so the base offset does not
  // move it. D carries a further axis' offset, which keeps the caption with its axis.
  const qint32 top = b->YPos() + ElevationOffset + D;
  QRect r(QPoint(left, top), QPoint(A.Right, top + E.CaptionPlaceHigh));
  r.translate(caption->XOffset(), caption->YOffset());
  auto t = TVClass_DrawText::CreateRuntime(&E);
  t->PrepareSimpleText(&E, Layer, caption->Schriftart());
  t->RectangleTextOutFontAlign(DC, Parent, World, Options, false, r, text);
}

// ---- Divisions
// -------------------------------------------------------------------------------------------

void TDataSeqPainter::DrawAxisDivisions(const TArea& A, TVClass_ValueAxisParams* Axis, double Min, double Max,
                                        double From, double To, quint8 Flags) {
  const TVClass_DepthAxis* depth = P->TiefenAchse();
  const TVClass_DepthAxisParams* ds = depth ? depth->Skala() : nullptr;
  if ((Flags & 1) && ds && ds->Step() > 0) DepthDivisions(A, From, To, Flags);
  if ((Flags & 2) && Axis) {
    // A value axis that cannot be divided leaves the rest of the page.
    try {
      ValueDivisions(A, Axis, Min, Max, Flags);
    } catch (const std::exception&) {
    }
  }
}

void TDataSeqPainter::DepthDivisions(const TArea& A, double From, double To, quint8 Flags) {
  const TVClass_DepthAxis* depth = P->TiefenAchse();
  const TVClass_DepthAxisParams* ds = depth->Skala();
  const TVClass_DepthAxisText* label = depth->Beschriftung();
  const TVClass_AxisGraphic* look = depth->Darstellung();
  const TVClass_Axis* tl = look ? look->TopLeft() : nullptr;
  const TVClass_Axis* br = look ? look->BottomRight() : nullptr;
  const TVClass_ScaleParams* scale = E.INFO_GetScaleParams();
  const TVClass_DataSeqGrid* grid = P->Layout() ? P->Layout()->Gitter() : nullptr;
  const TVClass_DataSeqGridLines* hor = grid ? grid->GridHor() : nullptr;
  // The factor converts depths into the labelled ones. With a factor of 0.5 and a page starting at
  // 0, the label 10 stands at depth 20, because positions are divided by Scale * angle.
  double angle = 1;
  if (!scale->UseAngleInGraphic() && label && label->UseObjectAngle()) {
    angle = E.GetAngleFactorFromFrame();
    // The factor is a divisor below, so zero or a negative value is replaced by 1.
    if (angle <= 0) angle = 1;
  }
  const bool labelled = label && label->DrawText();
  const bool labels = (Flags & 4) && labelled;
  // The label height sets the step for the grid pass too, which draws no labels: grid
  // lines and labels keep one step.
  const qint32 th = labelled ? DigitHeight(label->Schriftart(), World) : 0;
  qint8 digits = 0;
  const bool counted = ds->UseAnzahlHaupt();
  // A coarse scale labels fewer depths: the labels never touch, and no two lines of the
  // grid stand closer than a millimetre.
  double step = counted ? ds->Step() : ReadableDepthStep(ds->Step(), Scale * angle, std::max(th, kGridGap));
  // With a fixed number of main divisions the step is found from the page length, and digits comes
  // back with it for the rounding below.
  if (counted) CalcAxisStep(0, E.GetPageMeter() * angle, ds->AnzahlHaupt(), step, digits);
  // Must stand before the first division by step; it also stops a step that is not a number.
  if (!(step > 0)) return;
  // Help divisions only as many as leave a millimetre between them.
  qint32 parts = ds->AnzahlTeil();
  while (parts > 0 && step / Scale / angle / (parts + 1) < kGridGap) --parts;
  // Position and label both use the rounded value, so a tick stands exactly where its label says.
  auto roundStep = [&](double v) { return counted ? RoundToDecimals(v, -digits) : v; };
  // The first page was lowered by the elevation offset, so a later page starts at a depth that
  // much smaller on this axis: with a difference of 5, a page from 20 counts from 15.
  if (Page > 1) {
    From -= ElevationDifference;
    To -= ElevationDifference;
  }
  // Two steps more on either side, because truncation goes towards zero and the help divisions of
  // step i begin at step i - 1. The tests against the area drop what is too much.
  const qint64 first = qint64(std::trunc(From * angle / step)) - 2;
  const qint64 last = qint64(std::trunc(To * angle / step)) + 2;
  // Distance of two help divisions in page units: step 1, scale 0.01, factor 1 and 4 parts give
  // 20.
  const double subStep = step / Scale / angle / (parts + 1);
  double e = 0;
  double e0 = 0;
  const bool absolute = label && label->AbsTiefe();
  if (absolute) {
    double maxElevation = 0;
    if (E.INFO_IsPartOfMFrame())
      e = E.DATA_MFrameUseElevation(maxElevation) ? maxElevation - ElevationDifference
                                                  : Series->FirstSeriesElevation();
    else
      e = E.DATA_GetElevation();
    e0 = std::trunc(e / step) * step;
  }
  // Gives the label value and returns its distance from the page top. For absolute depths the
  // values fall from the elevation: with elevation 123.4 and step 5, e0 is 120, so on a page from
  // 0 at scale 0.01 step 0 is labelled 120 at 340 units and step 1 is labelled 115 at 840.
  auto offset = [&](qint64 i, double& v) {
    if (absolute) {
      v = e0 - roundStep(double(i) * step);
      return RoundI((e - v - From * angle) / (Scale * angle));
    }
    v = roundStep(double(i) * step);
    return RoundI((v - From * angle) / (Scale * angle));
  };
  const qint32 x = A.Left - A.TableWidth;
  const qint32 t = LongestTickOf(tl);
  // The area's top and bottom lines are drawn at its ends: a grid line closer to them
  // than the grid's least gap would print as one thick line with them (at the last depth
  // of a sequence that ends off the step).
  const auto clearOfEnds = [&](qint32 AY) { return AY - A.Top >= kGridGap && A.Bottom - AY >= kGridGap; };
  for (qint64 i = first; i <= last; ++i) {
    double v = 0;
    double v0 = 0;
    const qint32 y = offset(i, v);
    // The help divisions of this round lie between the previous main division and this one, so
    // they are measured from the previous one.
    const qint32 y0 = offset(i - 1, v0);
    const qint32 Y = A.Top + y;
    const bool inside = Y >= A.Top && Y <= A.Bottom;
    if (inside) {
      if ((Flags & 4) && tl) Line(tl->MainTick() ? tl->MainTick()->Line() : nullptr, x, Y, x - TickLen(tl->MainTick()), Y);
      if ((Flags & 4) && br)
        Line(br->MainTick() ? br->MainTick()->Line() : nullptr, A.Right, Y, A.Right + TickLen(br->MainTick()), Y);
      if ((Flags & 8) && hor && clearOfEnds(Y)) Line(hor->MainLine(), A.Left, Y, A.Right, Y);
      // Every tick has its label. The one at the top stands below its tick, as the log's
      // depth scale writes it, as far down as the next label leaves room for (it stands
      // beside its tick, so no line runs through it); where that leaves it reaching above
      // the area it stands half its height further left, clear of the value axis' first
      // label, whose corner it met.
      if (labels) {
        qint32 labelBottom = Y, labelX = x - t - 10;
        if (th >= y) {
          double next = 0;
          // With th 25 and a tick at the top, a next tick 100 units down allows 100 - 25 - 5 = 70,
          // so the label ends at its full 25. A next tick at 40 allows only 10; the label then
          // reaches above the area and moves 12 units left.
          labelBottom = std::max(Y, std::min(Y + th, A.Top + offset(i + 1, next) - th - th / 5));
          if (labelBottom - th < A.Top) labelX -= th / 2;
        }
        Text(label->Schriftart(), 10, labelX, labelBottom, StrFormatFloatFixedLocale(v, label->AnzKomma()));
      }
    }
    for (qint32 k = 1; k <= parts; ++k) {
      // Checked apart from the main division, since help lines can lie on the page while the main
      // line they lead to does not.
      const qint32 SY = A.Top + y0 + RoundI(k * subStep);
      if (SY < A.Top || SY > A.Bottom) continue;
      if ((Flags & 4) && tl) Line(tl->HelpTick() ? tl->HelpTick()->Line() : nullptr, x, SY, x - TickLen(tl->HelpTick()), SY);
      if ((Flags & 4) && br)
        Line(br->HelpTick() ? br->HelpTick()->Line() : nullptr, A.Right, SY, A.Right + TickLen(br->HelpTick()), SY);
      if ((Flags & 8) && hor && clearOfEnds(SY)) Line(hor->HelpLine(), A.Left, SY, A.Right, SY);
    }
  }
}

QString TDataSeqPainter::ValueLabel(double V, TVClass_ValueAxisParams* Axis) const {
  const TVClass_ValueAxisText* label = P->ParameterAchse()->Beschriftung();
  // With separate axes the number format comes from the series' axis, otherwise from the common
  // label settings.
  const bool own = label && label->SeparateAxisOnSeries();
  const qint32 decimals = own ? Axis->Decimals() : (label ? label->AnzKomma() : 0);
  const bool cut = own ? Axis->CutDec() : (label && label->CutDec());
  const bool exponent = own ? Axis->UseExponent() : (label && label->UseExponent());
  // The exponent form wins over decimals and cutting: 1000 becomes "1e+03", with a point-free
  // mantissa that needs no local separator.
  if (exponent) return QString::number(V, 'e', 0);
  const QString text = StrFormatFloatFixedLocale(V, decimals);
  return cut ? StrTrimTrailingZeros(text, QLocale().decimalPoint().at(0)) : text;
}

void TDataSeqPainter::ValueDivisions(const TArea& A, TVClass_ValueAxisParams* X, double Min, double Max,
                                     quint8 Flags) {
  const double r0 = X->UserRange() ? X->UserVon() : Min;
  const double r1 = X->UserRange() ? X->UserBis() : Max;
  const double hs = X->GetOutHorScale(Min, Max, A.Right - A.Left);
  // An empty or broken range gives no usable scale; leaving here avoids positions at infinity.
  if (!(hs > 0) || !std::isfinite(hs)) return;
  const TVClass_ValueAxis* va = P->ParameterAchse();
  const TVClass_ValueAxisText* label = va->Beschriftung();
  const TVClass_AxisGraphic* look = va->Darstellung();
  const TVClass_Axis* tl = look ? look->TopLeft() : nullptr;
  const TVClass_Axis* br = look ? look->BottomRight() : nullptr;
  const TVClass_DataSeqGrid* grid = P->Layout() ? P->Layout()->Gitter() : nullptr;
  const TVClass_DataSeqGridLines* ver = grid ? grid->GridVer() : nullptr;
  const bool labels = (Flags & 4) && label && label->DrawText();
  const qint32 t = LongestTickOf(tl);
  // A mirrored axis counts from the right: with the area from 100 to 500, position 50 lies at 150
  // normally and at 450 mirrored.
  auto pageX = [&](qint32 x) { return X->Spiegel() ? A.Right - x : A.Left + x; };
  // The loops below run past both ends on purpose and rely on this test to drop the surplus.
  auto inside = [&](qint32 px) { return px >= A.Left && px <= A.Right; };
  auto mainAt = [&](qint32 x, double v, bool withLabel) {
    const qint32 px = pageX(x);
    if (!inside(px)) return;
    if ((Flags & 4) && tl) Line(tl->MainTick() ? tl->MainTick()->Line() : nullptr, px, A.Top, px, A.Top - TickLen(tl->MainTick()));
    if ((Flags & 4) && br)
      Line(br->MainTick() ? br->MainTick()->Line() : nullptr, px, A.Bottom, px, A.Bottom + TickLen(br->MainTick()));
    // No grid line on the left or right edge, where it would double the frame line.
    if ((Flags & 8) && ver && px != A.Left && px != A.Right) Line(ver->MainLine(), px, A.Top, px, A.Bottom);
    if (labels && withLabel) Text(label->Schriftart(), 14, px, A.Top - t - 10, ValueLabel(v, X));
  };
  auto helpAt = [&](qint32 x) {
    const qint32 px = pageX(x);
    if (!inside(px)) return;
    if ((Flags & 4) && tl) Line(tl->HelpTick() ? tl->HelpTick()->Line() : nullptr, px, A.Top, px, A.Top - TickLen(tl->HelpTick()));
    if ((Flags & 4) && br)
      Line(br->HelpTick() ? br->HelpTick()->Line() : nullptr, px, A.Bottom, px, A.Bottom + TickLen(br->HelpTick()));
    if ((Flags & 8) && ver && px != A.Left && px != A.Right) Line(ver->HelpLine(), px, A.Top, px, A.Bottom);
  };
  const qint32 parts = X->AnzahlTeil();
  if (!X->LogScale()) {
    double step = X->Step();
    qint32 first = 0;
    qint32 last = 0;
    // A fixed number of divisions starts at the beginning of the range, a fixed step at multiples
    // of the step. For a range from 3 to 17 with step 5 the first way labels 3, 8 and 13, the
    // second 5, 10 and 15.
    if (X->UseAnzahlHaupt()) {
      X->CalcAnzahlHauptStep(r0, r1, step);
      if (!(step > 0)) return;
      last = qint32(std::trunc((r1 - r0) / step)) + 1;
    } else {
      if (!(step > 0)) return;
      CalcStepIndexRange(r0, r1, step, first, last);
    }
    const double subStep = step / hs / (parts + 1);
    // One round more than the last main division, so that the help marks after it are drawn too.
    for (qint32 i = first; i <= last + 1; ++i) {
      double v = 0;
      qint32 x = 0;
      qint32 x0 = 0;
      if (X->UseAnzahlHaupt()) {
        // The position is worked out from the rounded value, which keeps tick and label in
        // agreement.
        v = RoundToDecimals(r0 + i * step, -X->RoundToRange);
        x = RoundI((v - r0) / hs);
        x0 = RoundI((RoundToDecimals(r0 + (i - 1) * step, -X->RoundToRange) - r0) / hs);
      } else {
        v = i * step;
        x = RoundI((i * step - r0) / hs);
        x0 = RoundI(((i - 1) * step - r0) / hs);
      }
      mainAt(x, v, true);
      for (qint32 k = 1; k <= parts; ++k) helpAt(x0 + RoundI(k * subStep));
    }
    return;
  }
  const double lm = X->LogMulti;
  const double subStep = 10.0 / (parts + 1);
  // The last whole power of ten inside the range: an end of 500 with factor 1 gives 2, and the
  // loop then runs to 3 for the help marks between 100 and 500.
  const qint32 last = r1 * lm > 0 ? qint32(std::trunc(std::log10(r1 * lm))) : 0;
  for (qint32 i = 0; i <= last + 1; ++i) {
    qint32 x = RoundI(i / hs);
    qint32 x0 = RoundI((i - 1) / hs);
    double v = r0;
    bool draw = true;
    if (i > 0) {
      // Round 0 is the start of the axis, later ones the powers of ten divided by the factor. With
      // a start of 1 and factor 1, value 10 lies one decade and 100 two decades from the left,
      // each decade 1 / hs units wide.
      v = std::pow(10.0, i) / lm;
      if (r0 > 0) {
        const double prev = std::pow(10.0, i - 1) / lm;
        draw = v >= r0 && prev >= r0;
        x = RoundI((std::log10(v * lm) - std::log10(r0 * lm)) / hs);
        x0 = RoundI((std::log10(prev * lm) - std::log10(r0 * lm)) / hs);
      }
    }
    if (!draw) continue;
    mainAt(x, v, true);
    // The marks are spaced by logarithm within the decade: 4 parts give 2, 4, 6 and 8 times the
    // lower power. For round 0 they all fall before the start of the axis and are dropped.
    for (qint32 k = 1; k <= parts; ++k) helpAt(x0 + RoundI(std::log10(k * subStep) / hs));
  }
}

// ---- Series values
// ---------------------------------------------------------------------------------------

void TDataSeqPainter::SeriesPass(const TArea& A, TVClass_DataSeqSerie* S, quint8 Mask) {
  const TVClass_DataSeqGraphic* g = S ? S->Graphic() : nullptr;
  if (!g) return;
  TArea area = A;
  // Values are placed from the top without the elevation offset; only frame and axes are lowered
  // by it.
  area.Top = A.SeriesTop;
  TV_Vardok* parent = Parent;
  auto run = [&](TDataSeqDrawType AType, bool ASymbolsOfCurve) {
    // The series' export block replaces the parent for one pass only. Without the reset, the next
    // series would be put inside this one's block.
    if (TV_Vardok* block = E.CheckExportBlock(parent, S->GetUserClassName())) Parent = block;
    ValuePass(area, S, AType, ASymbolsOfCurve);
    Parent = parent;
  };
  if (g->DrawType() == dsqdt_CurveSymbols) {
    if (Mask & 1) run(dsqdt_Curve, false);
    // The second argument tells the symbol pass that the curve pass has already drawn the peak
    // labels, and it gives the pass a cache entry of its own.
    if (Mask & 8) run(dsqdt_symbols, true);
    return;
  }
  if (Mask & (1u << g->DrawType())) run(g->DrawType(), false);
}

void TDataSeqPainter::ValuePass(const TArea& A, TVClass_DataSeqSerie* S, TDataSeqDrawType T, bool SymbolsOfCurve) {
  if (!E.INFO_GetScaleParams()) return;
  const TVClass_DataSeqGraphic* g = S->Graphic();
  const TVClass_ValueAxis* va = P->ParameterAchse();
  // Starts from a clean state, so nothing of the previous series, such as its last peak height,
  // reaches this one.
  Pass = TPass();
  Pass.A = &A;
  Pass.S = S;
  Pass.G = g;
  Pass.T = T;
  Pass.SymbolsOfCurve = SymbolsOfCurve;
  Pass.From = PageFrom;
  Pass.To = PageTo;
  if (va && va->UseMasterSkala()) {
    Pass.Axis = va->Skala();
    Pass.Min = Series->MinSonValue;
    Pass.Max = Series->MaxSonValue;
  } else {
    Pass.Axis = S->ParamAxisSerie();
    Pass.Min = S->SeriesData()->MinValue;
    Pass.Max = S->SeriesData()->MaxValue;
  }
  // Leaves before any drawing when the series has no axis, because the value methods use Pass.Axis
  // without a test.
  if (!Pass.Axis) return;
  // The values are placed on the range the area's divisions are drawn over.
  Pass.Axis->DrawnRange(Pass.Min, Pass.Max);
  Pass.HS = Pass.Axis->GetOutHorScale(Pass.Min, Pass.Max, A.Right - A.Left);
  if (!(Pass.HS > 0) || !std::isfinite(Pass.HS)) return;
  Pass.Th = DigitHeight(g->Tabelle() ? g->Tabelle()->Schriftart() : nullptr, World);
  Pass.Ph = DigitHeight(g->Ausreisser() ? g->Ausreisser()->Schriftart() : nullptr, World);
  const TVClass_AxisGraphic* depth = P->TiefenAchse() ? P->TiefenAchse()->Darstellung() : nullptr;
  Pass.PeakOffset = LongestTickOf(depth ? depth->BottomRight() : nullptr) + 10;
  TDataSeqPageCache& cache = E.PageCache();
  const qint32 serieIndex = Series->IndexOf(S);
  auto drawOne = [&](qint32 AIndex, TDataSequenceObjectData* D, bool AHighlighted) {
    // Stored coordinates are finished page units, so the key holds the page, the area's left and
    // top and both font heights: heights 25 and 30 give 25030. A change of anything not in the
    // key, such as the right edge or the value range, does not renew an entry; only
    // ClearScreenBuffer does.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                            .arg(serieIndex)
                            .arg(AIndex)
                            .arg(int(T) + (SymbolsOfCurve ? 10 : 0))
                            .arg(Page)
                            .arg(A.Left)
                            .arg(A.SeriesTop)
                            .arg(Pass.Th * 1000 + Pass.Ph);
    TPageValues& values = cache.Passes[key];
    if (!values.Points) {
      values.Points = TVClass_Table::CreateRoot();
      TVClass_FieldDefs* f = values.Points->FieldDefs();
      // The order of the fields is fixed: AddValue and the drawing methods address them by number,
      // X as 0, Y as 1, X2 as 2, DIFF as 3, STATE as 4, LINK as 5, TEXT as 6 and ANGLE as 8.
      for (const char* name : {"X", "Y", "X2"}) f->AddTypedField(QLatin1String(name), QString(), vardft_Int, 10);
      f->AddTypedField(QStringLiteral("DIFF"), QString(), vardft_Double, 20);
      for (const char* name : {"STATE", "LINK"}) f->AddTypedField(QLatin1String(name), QString(), vardft_Int, 10);
      f->AddTypedField(QStringLiteral("TEXT"), QString(), vardft_Text, 254);
      f->AddTypedField(QStringLiteral("COLOR"), QString(), vardft_Int, 10);
      f->AddTypedField(QStringLiteral("ANGLE"), QString(), vardft_Double, 20);
      Pass.Points = values.Points.get();
      Pass.Decorations = &values.Decorations;
      // Reset for each object, or the first bar step of this object would start where the previous
      // object ended.
      Pass.HasPrevious = false;
      Pass.LastPeakY = 0;
      // Needs Points and Decorations set just before; the curve points are read only once the
      // table is complete.
      CollectValues(D);
      values.Curve = ReadCurvePoints(*values.Points);
    }
    Pass.Points = values.Points.get();
    Pass.Curve = &values.Curve;
    // Lines and labels go first, so the curve or symbols lie over them, on the first drawing as
    // well as on a repeated one.
    Replay(values.Decorations);
    if (T == dsqdt_Curve || T == dsqdt_bar) DrawCurve(AHighlighted);
    else if (T == dsqdt_table) DrawTableLines();
    else if (T == dsqdt_symbols) DrawSymbols(AHighlighted);
  };
  auto& objects = S->SeriesData()->ObjectData;
  if (!S->ShowAllMFrameObjects()) {
    if (objects.Count() > 0) drawOne(0, objects.At(0), false);
    return;
  }
  // Only the first ten characters are compared, without regard to case. The first match is held
  // back and drawn after the loop, so that the highlighted object lies over all others.
  const QString selected = E.SelectedMFrameObjectID.left(10);
  qint32 kept = -1;
  for (qint32 i = 0; i < objects.Count(); ++i) {
    TDataSequenceObjectData* d = objects.At(i);
    if (kept < 0 && !selected.isEmpty() && d->INVID.left(10).compare(selected, Qt::CaseInsensitive) == 0) {
      kept = i;
      continue;
    }
    drawOne(i, d, false);
  }
  if (kept >= 0) drawOne(kept, objects.At(kept), true);
}

// Turns one object's values into the points of one page in three steps: a start point at the upper
// edge made from the value before the page, the values on the page, and an end point at the lower
// edge. Without the two edge points a curve or bar would stop at its last value inside the page
// and leave a gap to the next page.
void TDataSeqPainter::CollectValues(TDataSequenceObjectData* D) {
  const double from = Pass.From;
  const double to = Pass.To;
  const TDataSeqDrawType t = Pass.T;
  TSVO_DataSeqRangeInfo before;
  D->GetBeforePageRangeInfo(from, before);
  const bool hasBefore = before.BeforeRangeFnd || before.BeforeBegPicture >= 0;
  const double b = before.BeforeRangeDepth;
  double y = 0, w = 0, w2 = 0;
  bool ok = false, ok2 = false, calculated = false;
  QString text;
  qint32 colour = 0;
  // The entry after the last one before the page. When there is none the index is -1, and this
  // gives entry 0.
  const qint32 firstIndex = before.BeforeBegPicture + 1;
  if (D->GetSonYWert(firstIndex, y, w, w2, ok, ok2, calculated, text, colour)) {
    if (t == dsqdt_Curve && hasBefore) {
      if (from > b) {
        double v = 0;
        double v2 = 0;
        // Two values at the same depth would mean a division by zero, so their mean is taken.
        if (CompareReals(y, b) == 0) {
          v = (before.BeforeRangeValue + w) / 2;
          v2 = (before.BeforeRangeSecValue + w2) / 2;
        } else {
          // Linear between the two neighbours: value 2 at depth 8 and 6 at depth 12 give 4 on a
          // page starting at 10.
          v = before.BeforeRangeValue + (w - before.BeforeRangeValue) * (from - b) / (y - b);
          v2 = before.BeforeRangeSecValue + (w2 - before.BeforeRangeSecValue) * (from - b) / (y - b);
        }
        // The second value is meaningful only if both neighbours have one.
        if (!(ok2 && before.BeforeRangeSecFnd)) v2 = 0;
        // Marked as continuation and without table text, because this point is not a value of its
        // own and must get neither a peak label nor a table entry.
        AddValue(from, v, v2, ok, ok2, text, false, true, 0);
      } else if (b < y) {
        AddValue(b, before.BeforeRangeValue, before.BeforeRangeSecValue, ok, ok2, text, false, true, 0);
      }
    } else if (t == dsqdt_bar || t == dsqdt_table) {
      // For bars and tables a value holds for the stretch that ends at its depth. The start point
      // therefore takes the value of the first stretch reaching into the page and is not
      // interpolated.
      if (y <= from) {
        if (hasBefore && from > b) AddValue(from, w, w2, ok, ok2, text, false, true, 0);
      } else {
        AddValue(Page == 1 ? from + ElevationDifference : from, w, w2, ok, ok2, text, false, true, 0);
      }
    }
  }
  double prevY = 0, prevW = 0, prevW2 = 0;
  bool prevOk = false, prevOk2 = false, havePrev = false;
  QString prevText;
  for (qint32 i = 0;; ++i) {
    if (!D->GetSonYWert(i, y, w, w2, ok, ok2, calculated, text, colour)) break;
    if (t == dsqdt_Curve || t == dsqdt_symbols) {
      // Symbols are left out for calculated values, which only serve the curve.
      if (from <= y && y <= to && (t == dsqdt_Curve || !calculated)) {
        double angle = 0;
        D->GetSonAngle(i, angle);
        // A value exactly at the page start gets no table text here: a page ending at that depth
        // has already written it.
        AddValue(y, w, w2, ok, ok2, text, y > from, false, angle);
      }
    } else if (CompareReals(y, from) != 0) {
      if (from < y && y <= to) AddValue(y, w, w2, ok, ok2, text, true, false, 0);
    } else {
      double ny = 0, nw = 0, nw2 = 0;
      bool nok = false, nok2 = false, ncalc = false;
      QString ntext;
      qint32 ncol = 0;
      // This stretch ends where the page starts, so the page opens with the value of the next one.
      if (D->GetSonYWert(i + 1, ny, nw, nw2, nok, nok2, ncalc, ntext, ncol))
        AddValue(from, nw, nw2, nok, nok2, text, false, true, 0);
    }
    // A value exactly at the page end already closes the page, so no end point is needed.
    if (CompareReals(y, to) == 0) break;
    // The first entry beyond the page supplies the end point. A curve is interpolated: 4 at depth
    // 18 and 8 at depth 22 give 6 for a page ending at 20. A bar keeps its value down to the edge,
    // and tables and symbols get nothing.
    if (y > to) {
      if (t == dsqdt_Curve) {
        double v = w;
        double v2 = w2;
        if (havePrev && CompareReals(prevY, y) == 0) {
          v = (prevW + w) / 2;
          v2 = (prevW2 + w2) / 2;
        } else if (havePrev) {
          v = prevW + (w - prevW) * (to - prevY) / (y - prevY);
          v2 = prevW2 + (w2 - prevW2) * (to - prevY) / (y - prevY);
        }
        // Whether the piece is drawn follows the previous value, the one the line comes from.
        AddValue(to, v, v2, havePrev ? prevOk : ok, havePrev ? prevOk2 : ok2, havePrev ? prevText : text, true, false,
                 0);
      } else if (t == dsqdt_bar) {
        AddValue(to, w, w2, ok, ok2, text, true, false, 0);
      }
      break;
    }
    prevY = y;
    prevW = w;
    prevW2 = w2;
    prevOk = ok;
    prevOk2 = ok2;
    prevText = text;
    havePrev = true;
  }
}

// Converts a value to a page coordinate: with start 0, HS 0.5 and left edge 100, value 20 lies at
// 140. The result is not mirrored; the drawing methods do that later, so stored points are always
// counted from the left.
qint32 TDataSeqPainter::ValueToX(double V, bool VOK) const {
  const TVClass_ValueAxisParams* own = Pass.S->ParamAxisSerie();
  if (!own) own = Pass.Axis;
  const double start = own->UserRange() ? own->UserVon() : Pass.Min;
  const TVClass_DataSeqTable* table = Pass.G->Tabelle();
  // A zero would sit on the axis start; it is placed just left of it.
  if (VOK && V == 0 && start >= 0 && table && table->DrawValues() && !table->UseNullValues()) V = -0.1;
  const double lm = Pass.A->LogMulti;
  if (own->LogScale()) {
    // A logarithmic axis has no place for values below its start or not above zero. They get -1,
    // and the test comes before the logarithm is taken.
    if (V < start || !(V * lm > 0) || !(start * lm > 0)) return -1;
    return RoundI((std::log10(V * lm) - std::log10(start * lm)) / Pass.HS + Pass.A->Left);
  }
  return RoundI((V - start) / Pass.HS + Pass.A->Left);
}

QString TDataSeqPainter::TableText(double V, bool VOK, const QString& AText) const {
  const TVClass_DataSeqTable* table = Pass.G->Tabelle();
  // A value that is not valid shows its raw text, without number formatting.
  if (!VOK) return AText;
  // Stands before the interpretation below, so a suppressed zero does not get its message text
  // either.
  if (!table->UseNullValues() && V == 0) return QString();
  auto localised = [&](const QString& AValue) {
    QString s = table->UseDecimals() ? StrFormatNumberDecimals(AValue, table->Decimals()) : AValue;
    const QChar sep = QLocale().decimalPoint().at(0);
    if (sep != u'.') s.replace(u'.', sep);
    return s;
  };
  if (!table->InterpretValues()) return localised(AText);
  if (V == 0) return GetMsgText(1301);
  if (V == -88) return GetMsgText(1302);
  if (V == -99) return GetMsgText(1303);
  // A minus sign is shown as "less than": "-0.5" becomes "<0.5". The text is copied first because
  // replace changes it in place.
  return localised(QString(AText).replace(u'-', u'<'));
}

// Adds one value to the point table and, where due, its peak label, guide line and table text to
// the stored steps. It depends on the values arriving from top to bottom, because the previous
// height and the last peak height are carried from call to call.
void TDataSeqPainter::AddValue(double Depth, double V, double V2, bool VOK, bool V2OK, const QString& AText,
                               bool TableText_, bool Continuation, double AngleValue) {
  const TArea& a = *Pass.A;
  const qint32 x = ValueToX(V, VOK);
  const qint32 y = RoundI((Depth - Pass.From) / Scale) + a.SeriesTop;
  const qint32 x2 = V2OK ? ValueToX(V2, true) : 0;
  // Fields left unset read as 0 or empty: a long curve sets only its place and state.
  const bool keepText = Pass.T == dsqdt_symbols || Pass.T == dsqdt_table;
  auto add = [&](qint32 AX, qint32 AY, qint32 AX2, double ADiff, qint32 AState, qint32 ALink, double AAngle) {
    TVClass_Record* r = Pass.Points->AppendRecord();
    r->SetValueInt(0, AX);
    r->SetValueInt(1, AY);
    if (AX2 != 0) r->SetValueInt(2, AX2);
    if (ADiff != 0) r->SetValueReal(3, ADiff, 6);
    r->SetValueInt(4, AState);
    if (ALink != 0) r->SetValueInt(5, ALink);
    if (keepText && !AText.isEmpty()) r->SetValue(6, AText);
    if (AAngle != 0) r->SetValueReal(8, AAngle);
  };
  // State 1 keeps a point in the table but marks it as not drawn, so it interrupts the line where
  // it stands.
  const qint32 state = VOK ? 0 : 1;
  switch (Pass.T) {
    case dsqdt_Curve:
      add(x, y, x2, 0, state, 0, 0);
      break;
    case dsqdt_bar:
    case dsqdt_table: {
      const qint32 s = Pass.T == dsqdt_table ? (AText.isEmpty() ? 1 : 0) : state;
      // A bar or table stretch needs two points with the same x: after a previous height of 200, a
      // value at x 140 and height 300 gives (140, 200) and (140, 300). The first value has no
      // upper end yet and gives one point.
      if (Pass.HasPrevious) add(x, Pass.PrevY, x2, 0, s, 0, 0);
      add(x, y, x2, 0, s, 0, 0);
      break;
    }
    case dsqdt_symbols:
      // With both values the record carries their signed difference and the link mark; with the
      // first alone it is a plain symbol, and without a valid first value no record is made.
      if (VOK && V2OK)
        add(x, y, x2, V2 - V, 0, 1, AngleValue);
      else if (VOK)
        add(x, y, 0, 0, 0, 0, AngleValue);
      break;
    default:
      break;
  }
  const TVClass_GraphicBasic* b = E.Basic();
  const TVClass_DataSeqPeakValues* peaks = Pass.G->Ausreisser();
  if (!Continuation && x > a.Right && peaks && peaks->DrawValues() && Pass.T != dsqdt_table && !Pass.SymbolsOfCurve) {
    // Keeps peak labels one line apart: after a label at 400 and with a digit height of 30, a peak
    // at 410 is labelled at 430, and the leader bends down to it.
    const qint32 y3 = y - Pass.LastPeakY < Pass.Ph ? Pass.LastPeakY + Pass.Ph : y;
    // A label pushed below the element is left out. Its height is still remembered below, so the
    // following ones are not squeezed in above it.
    if (y3 <= b->YPos() + b->YWide()) {
      const qint32 r = a.Right + Pass.PeakOffset;
      Pass.Decorations->push_back({TDecoration::Leader, peaks->Anstrich(), nullptr, 0,
                                   {a.Right, y, r, y, r + 20, y3, r + 30, y3}, QString()});
      Pass.Decorations->push_back({TDecoration::Label, nullptr, peaks->Schriftart(), 8, {r + 40, y3}, AText});
    }
    Pass.LastPeakY = y3;
  }
  const TVClass_DataSeqTable* table = Pass.G->Tabelle();
  const bool curveSymbols = Pass.G->DrawType() == dsqdt_CurveSymbols;
  if (table && table->DrawValues() && TableText_ && Pass.T != dsqdt_symbols && !curveSymbols) {
    // Bars and curves get a short line across the small table at each value; in a table pass
    // DrawTableLines draws the lines over the value field instead.
    if (Pass.T != dsqdt_table)
      Pass.Decorations->push_back(
          {TDecoration::Line, table->Zwischenlinie(), nullptr, 0, {a.Left - a.TableWidth, y, a.Left, y}, QString()});
    const QString text = TableText(V, VOK, AText);
    if (!text.isEmpty()) {
      const bool column = Pass.T == dsqdt_table;
      const qint32 tx = column ? a.Left + (a.Right - a.Left) / 2 : a.Left - 10;
      const qint32 n = Pass.Points->GetRecordCount();
      // The height where the stretch of this value begins, read from the last record but one. For
      // bars and tables that is the upper point of the pair just added, for curves the previous
      // value; with fewer than two records the area's top is used.
      const qint32 p0 = n < 2 ? a.Top : qint32(Pass.Points->GetRecord(n - 2)->GetValueInt(1));
      qint32 ty = 0;
      switch (table->VerticalTextAlign()) {
        case 1:
          ty = p0 + Pass.Th + (table->Zwischenlinie() && table->Zwischenlinie()->Style() != 0 ? 5 : 0);
          break;
        case 2:
          ty = y;
          break;
        default:
          // Centres the text in its stretch: from 200 to 300 with a digit height of 20 the text
          // ends at 260 and so covers 240 to 260.
          ty = y + Pass.Th / 2 - (y - p0) / 2;
          break;
      }
      // First kept below the top, then above the bottom; in an area lower than one line the bottom
      // decides.
      if (ty - Pass.Th < a.Top) ty = a.Top + Pass.Th;
      if (ty > a.Bottom) ty = a.Bottom;
      Pass.Decorations->push_back(
          {TDecoration::Label, nullptr, table->Schriftart(), quint16(column ? 14 : 10), {tx, ty}, text});
    }
  }
  Pass.HasPrevious = true;
  Pass.PrevX = x;
  Pass.PrevY = y;
}

// Repeats the stored steps in the order they were collected. Only the leader tests its pen, since
// Line and Text ignore a missing pen or font themselves.
void TDataSeqPainter::Replay(const std::vector<TDecoration>& ADecorations) {
  for (const TDecoration& d : ADecorations) switch (d.Kind) {
      case TDecoration::Line:
        Line(d.Pen, d.P[0], d.P[1], d.P[2], d.P[3]);
        break;
      case TDecoration::Leader:
        if (d.Pen)
          d.Pen->DrawWorldAnstrich(DC, Parent, World, Layer, 4, d.P[0], d.P[1], d.P[2], d.P[3], d.P[4], d.P[5], d.P[6],
                                   d.P[7]);
        break;
      case TDecoration::Label:
        Text(d.Font, d.Align, d.P[0], d.P[1], d.Text);
        break;
    }
}

void TDataSeqPainter::DrawCurve(bool Highlighted) {
  const TVClass_DataSeqCurve* curve = Pass.G->Curve();
  TVClass_SignOutLine* sign = curve ? curve->SignOutLine() : nullptr;
  if (!sign) return;
  const TArea& a = *Pass.A;
  const TVClass_GraphicBasic* b = E.Basic();
  // The lower limit is the element's inner bottom, not the bottom of the area.
  const QRect rect(QPoint(a.Left, a.Top), QPoint(a.Right, b->YPos() + E.InnerBottom));
  const bool mirrored = Pass.Axis->Spiegel();
  const bool legend = Pass.S->HasColorLegend();
  const TVClass_DataSeqLink* link = Pass.G->Link();
  const bool linked = link && link->HasUseFullLink();
  // The colour bands go first, so the curve stays visible on top of them.
  if (legend)
    DrawColorBandsFromTable(DC, World, Parent, Options, mirrored, false, Pass.T == dsqdt_bar, Layer, rect,
                            Pass.Points);
  TVClass_Line* outline = sign->GetOutLine();
  const qint32 colour = outline ? outline->Color() : 0;
  // The colour is changed on the pen of the settings, which other drawing shares. It must be set
  // back at the end, so no return may be added in between.
  if (Highlighted && outline) outline->SetColor(255);
  // Not logarithmic: the table stays as it is, so its points read before serve.
  if (Pass.Curve && Pass.Curve->size() == size_t(Pass.Points->GetRecordCount()) && Pass.Curve->size() >= 2)
    DrawCurveFromPoints(DC, World, Parent, Options, Layer, rect, *Pass.Curve, sign,
                        BuildCurveDrawFlags(mirrored, false, curve->CloseToAxis(), false, false, legend, linked), 0);
  else
    DrawCurveFromTable(DC, World, Parent, Options, Layer, rect, Pass.Points, sign,
                       BuildCurveDrawFlags(mirrored, false, curve->CloseToAxis(), false, false, legend, linked));
  // Before the colour is set back, so that the dots of a highlighted object are highlighted too.
  DrawLoneValues(outline ? outline->Color() : colour);
  if (outline) outline->SetColor(colour);
}

void TDataSeqPainter::DrawLoneValues(qint32 AColour) {
  // A value without a drawn neighbour makes no line: it is marked by a dot in the
  // curve's colour, so a sequence of one value still shows where it lies.
  constexpr qint32 kDotRadius = 15;
  const qint32 n = Pass.Points->GetRecordCount();
  // An index outside the table counts as not drawn, so the first and last record need no special
  // case. With states 0, 1, 0, 0 only the first record stands alone and gets a dot.
  const auto drawn = [&](qint32 I) {
    if (I < 0 || I >= n) return false;
    const qint64 state = Pass.Points->GetRecord(I)->GetValueInt(4);
    return state != 1 && state != 2;
  };
  const TArea& a = *Pass.A;
  std::unique_ptr<TV_Vardok> dot;
  for (qint32 i = 0; i < n; ++i) {
    if (!drawn(i) || drawn(i - 1) || drawn(i + 1)) continue;
    const TVClass_Record* r = Pass.Points->GetRecord(i);
    qint32 x = qint32(r->GetValueInt(0));
    const qint32 y = qint32(r->GetValueInt(1));
    if (x < a.Left || x > a.Right) continue;
    // Mirrored after the range test; the swap maps the area onto itself, for example 150 to 450
    // between 100 and 500.
    if (Pass.Axis->Spiegel()) x = a.Right + a.Left - x;
    // The dot object is made only when a lone value is found, and then serves for all of them.
    if (!dot) {
      dot = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
      static_cast<TVClass_SignOutLine*>(dot.get())->SetSolidSingleColor(AColour);
    }
    static_cast<TVClass_SignOutLine*>(dot.get())->DrawCircle(DC, Parent, World, Layer, x, y, kDotRadius, true);
  }
}

void TDataSeqPainter::DrawTableLines() {
  const TVClass_DataSeqTable* table = Pass.G->Tabelle();
  const TVClass_Line* line = table ? table->Zwischenlinie() : nullptr;
  if (!line || line->Style() == 0) return;
  for (qint32 i = 0; i < Pass.Points->GetRecordCount(); ++i) {
    const TVClass_Record* r = Pass.Points->GetRecord(i);
    const qint64 state = r->GetValueInt(4);
    // In a table pass state 1 stands for an empty text, so an empty entry draws no line of its
    // own; its lower edge still gets one from a filled entry that follows.
    if (state == 1 || state == 2) continue;
    const qint32 y = qint32(r->GetValueInt(1));
    Line(line, Pass.A->Left, y, Pass.A->Right, y);
  }
}

void TDataSeqPainter::DrawSymbols(bool Highlighted) {
  if (Pass.Points->GetRecordCount() == 0) return;
  const TArea& a = *Pass.A;
  const TVClass_DataSeqLink* link = Pass.G->Link();
  const TVClass_DataSeqTable* table = Pass.G->Tabelle();
  TVClass_DataSeqSymbol* symbol = Pass.G->Symbol();
  const bool differences = link && link->ShowDifferenzValues();
  const bool values = table && table->DrawValues();
  const qint32 th = values ? DigitHeight(table->Schriftart(), World) : 0;
  const bool mirrored = Pass.Axis->Spiegel();
  for (qint32 i = 0; i < Pass.Points->GetRecordCount(); ++i) {
    const TVClass_Record* r = Pass.Points->GetRecord(i);
    qint32 x = qint32(r->GetValueInt(0));
    const qint32 y = qint32(r->GetValueInt(1));
    // A symbol whose first value lies outside the area is dropped with its link line and texts.
    if (x < a.Left || x > a.Right) continue;
    if (mirrored) x = a.Right + a.Left - x;
    qint32 x2 = qint32(r->GetValueInt(2));
    const bool linked = r->GetValueInt(5) == 1;
    if (linked) {
      // The second value may lie outside: its line then ends at the edge, so with an area from 100
      // to 500 a value at 620 is drawn to 500. The limit is applied before mirroring.
      x2 = std::clamp(x2, a.Left, a.Right);
      if (mirrored) x2 = a.Right + a.Left - x2;
      Line(link ? link->Line() : nullptr, x, y, x2, y);
    }
    if (symbol && symbol->Symbol() && SignRegistry) {
      TVClass_GraphicSymbol* gs = symbol->Symbol();
      if (TVClass_SingleSymbol* single = gs->GetSymbolDefs()) {
        single->SetScaleRotatedSymbol(false);
        const TVClass_AngleParam* ap = Pass.G->AngleParam();
        const double source = r->GetValueReal(8);
        // Without a titled angle parameter, or with a source that is no finite number, the angle
        // is 0 and the symbol's own angle is left alone.
        const qint32 angle = ap && !ap->Title().isEmpty() && std::isfinite(source) ? RoundI(ap->Angle(source) * 10) : 0;
        if (angle != 0) single->SetSymbolAngle(TVClass_SingleSymbol::ConvertAngleToWord(angle));
      }
      TVClass_SignOutLine* so = gs->GetSignOutLine();
      TVClass_Line* outline = so ? so->GetOutLine() : nullptr;
      const qint32 colour = outline ? outline->Color() : 0;
      if (Highlighted && outline) outline->SetColor(255);
      SignRegistry->DrawSymbolToWorld(DC, Parent, *gs, World, Layer, x - symbol->XWide() / 2, y - symbol->YWide() / 2,
                                      symbol->XWide(), symbol->YWide());
      // The symbol belongs to the settings, so its colour is set back after each symbol before
      // anything else uses it.
      if (outline) outline->SetColor(colour);
    }
    if (values) {
      const QString raw = r->GetValue(6);
      Text(table->Schriftart(), 14, x + table->TextOffsetX(), y + table->TextOffsetY() + th / 2,
           table->UseDecimals() ? StrFormatNumberDecimals(raw, table->Decimals()) : raw);
    }
    if (linked && differences)
      Text(link->Schriftart(), 14, std::min(x, x2) + std::abs(x2 - x) / 2, y,
           StrFormatFloatFixedLocale(r->GetValueReal(3), link->AnzahlKomma()));
  }
}

}  // namespace

void TVClass_DrawDataSequence::IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                               const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  // These checks have to come before the painter is made, because its constructor already reads
  // the layer through Basic().
  if (!Basic() || !SOParams() || !Series()) return;
  TDataSeqPainter(*this, DrawDC, ParentClass, World, DrawOpt).DrawPage();
}

QRect TVClass_DrawDataSequence::CalculateScreenRefreshRectangle() const {
  QRect r = inherited::CalculateScreenRefreshRectangle();
  const TVClass_DataSeq* p = SOParams();
  const TVClass_DataSeqSeriesOptions* o = p && p->DrawSeries() ? p->DrawSeries()->SeriesOptions() : nullptr;
  const TVClass_DataSeqSeries* series = Series();
  if (!o || !o->ParameterAxisEachSerie() || !series) return r;
  // Starts at 0, so only axes drawn above the area enlarge the rectangle: offsets of -80 and -160
  // raise its top by 160 and leave its bottom in place.
  qint32 lowest = 0;
  for (qint32 i = 0; i < series->Count(); ++i)
    if (const TVClass_DataSeqSerie* s = series->Serie(i); s && s->DrawSeparateParamAxis() && s->ParamAxisSerie())
      lowest = std::min<qint32>(lowest, s->ParamAxisSerie()->YDrawOffset());
  r.setTop(r.top() + lowest);
  return r;
}

// Made on first use. The reference is good only until ClearScreenBuffer, so it must not be kept
// beyond one drawing.
TDataSeqPageCache& TVClass_DrawDataSequence::PageCache() {
  if (!FPageCache) FPageCache = std::make_shared<TDataSeqPageCache>();
  return *FPageCache;
}

// Throws away the stored points and steps of all pages. It has to be called whenever values, axes,
// pens or fonts change, because stored coordinates and borrowed pointers would otherwise be drawn
// again as they were.
void TVClass_DrawDataSequence::ClearScreenBuffer() {
  FPageCache.reset();
  inherited::ClearScreenBuffer();
}
