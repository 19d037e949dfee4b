/*
 * Turns a page's depth range into tick indexes, and the indexes into labels and world positions.
 * CalcDraw comes first: it measures the text height, runs CalcPageRange over the pages to find the
 * longest label and sets the column width from it. DrawToDevice relies on the CalcOK and ATextHigh
 * left by that run, calls CalcPageRange again for the current page and draws index by index.
 * CalcPageRange leaves step, factor, start height and index range in members that TickDepth,
 * TickLabel and TickY read, so these three fit a page after it has returned false for that page.
 */
#include "graphics/logs/elements/draw_depth_scale.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/depth_label_step.h"
#include "graphics/logs/elements/data_sequence_settings.h"  // TVClass_TickLine
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/log_element_names.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

// The index 2 of the settings entry is the one that InitColumnSettings and DrawParam() pass, so
// the three places must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawDepthScale, TVClass_GraphicElementar, 228,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "DrawParam", "TVClass_DepthScale"})

namespace {

// Text-align flags of the labels: bottom and right, bottom and left.
constexpr quint32 kAlignBottomRight = 10;
constexpr quint32 kAlignBottomLeft = 8;
constexpr qint32 kMostLabelChars = 30;

// The rounded value must fit 32 bits, as casting a double outside that range is undefined.
qint32 Round32(double x) { return static_cast<qint32>(Round(x)); }

// A multiple of ten to the power AExponent, ties to the even multiple.
double RoundToExponent(double AValue, qint8 AExponent) {
  // With exponent 1 the unit is 10, so 27 becomes 30 and 25, a tie, becomes 20; with exponent -1
  // the unit is 0.1.
  const double p = std::pow(10.0, AExponent);
  return std::nearbyint(AValue / p) * p;
}

// The label with its alignment at the world point (exported as a text with a parent).
void WriteLabel(TVClass_Font& AFont, TVDeviceContext* DC, const TWO_System& World, TV_Vardok* ParentClass,
                quint8 ALayer, qint32 X, qint32 Y, quint32 AAlign, const QString& AText) {
  // The export gets the point and the text but not the alignment, and it leaves before the device
  // context is touched, so DC may be null when there is a parent.
  if (ParentClass) {
    AFont.GRFIO_AddText(ParentClass, ALayer, X, Y, AText);
    return;
  }
  if (!DC) return;
  AFont.SelectFont(&World, *DC, false, false);
  // The context belongs to the caller, so its old alignment and font are put back on both ways
  // out, and an exception from the drawing is passed on afterwards.
  const quint32 oldAlign = DC->SetTextAlign(AAlign);
  try {
    TVClass_Font::DrawText(*DC, World.ConWX(X), World.ConWY(Y), AText);
  } catch (...) {
    DC->SetTextAlign(oldAlign);
    AFont.ReleaseFont(*DC);
    throw;
  }
  DC->SetTextAlign(oldAlign);
  AFont.ReleaseFont(*DC);
}

}  // namespace

void TVClass_DrawDepthScale::InitColumnSettings() { InitVardokClass<TVClass_DepthScale>(2, 2); }

QString TVClass_DrawDepthScale::GetUserClassName() const { return ElementOrKindName(*this, 1214); }

TV_Vardok* TVClass_DrawDepthScale::TreeViewUI_DefaultClass() {
  TVClass_DepthScale* p = DrawParam();
  return p ? p->Axis() : nullptr;
}

bool TVClass_DrawDepthScale::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  FollowerWidth(AUserWide, 200, 50, ObjXWide, ObjYBeg, ObjYEnd);
  return true;
}

TVClass_DepthScale* TVClass_DrawDepthScale::DrawParam() const { return GetObjectAs<TVClass_DepthScale>(2); }

QString TVClass_DrawDepthScale::ScaleUnitSymbol() const {
  static const char* const symbols[] = {"cm", "m", "in", "ft"};
  const TVClass_DepthScale* p = DrawParam();
  // The unit's number is the index into the table, so the order of the symbols must follow the
  // order of the enum. A number of 4 or more gives "m", and so does a scale without settings,
  // through su_m.
  const quint8 unit = p ? quint8(p->Axis()->ScaleAxisUnit()) : quint8(su_m);
  return QString::fromLatin1(unit < 4 ? symbols[unit] : "m");
}

// Needs DrawParam() to be set; CalcDraw and DrawToDevice test it before they call.
qint32 TVClass_DrawDepthScale::BarWidth() const {
  const TVClass_DepthScaleGraphic* g = DrawParam()->Graphic();
  return g->DrawType() == dsdt_rectangles ? g->RectangleWidth() : 0;
}

double TVClass_DrawDepthScale::OutScale() const {
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  // Without scale settings the result is 0, which CalcPageRange takes as nothing to draw and
  // PageEnd as no limit.
  return scale ? scale->GetGraphicOutScaleUCS(ScaleUnitSymbol()) : 0;
}

void TVClass_DrawDepthScale::SetWidth(qint32 AWidth) {
  TVClass_GraphicBasic* b = Basic();
  if (AWidth == b->XWide()) return;
  // The position moves by the difference of the widths, and before XWide changes, since the old
  // width is part of the sum. At position 100 with width 200, a new width of 150 gives position
  // 150, and the right edge stays at 300.
  if (DrawParam()->Text()->TickOrientation() == dsto_left) b->SetXPos(b->XPos() + b->XWide() - AWidth);
  b->SetXWide(AWidth);
}

double TVClass_DrawDepthScale::FinalDepth() const { return DATA_GetFinalDepth(); }

qint32 TVClass_DrawDepthScale::PageCount() const {
  if (CALC_GetMaster()) return CALC_GetMasterPageCount();
  // A depth of 0 gives no page, so neither the label loop in CalcDraw nor the drawing runs.
  return FinalDepth() > 0 ? 1 : 0;
}

double TVClass_DrawDepthScale::PageBeg(qint32 APage) const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->GetPageBeg(APage) : 0;
}

double TVClass_DrawDepthScale::PageEnd(qint32 APage) const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  if (master) return master->GetPageEnd(APage);
  // No deeper than the column reaches.
  const TVClass_GraphicBasic* b = Basic();
  // FOutScale is depth per world unit and must be set before this call, as CalcDraw does. A column
  // 1000 high at 0.01 has room for a depth of 10, so a final depth of 25 is cut to 10. With no
  // scale yet, the final depth stands alone.
  const double room = b && FOutScale > 0 ? b->YWide() * FOutScale : FinalDepth();
  return std::min(FinalDepth(), room);
}

// ---- Range and ticks ------------------------------------------------------------------------

bool TVClass_DrawDepthScale::CalcPageRange(double& PageBeg, double& PageEnd, qint32& YOffset) {
  const TVClass_DepthScaleAxis* axis = DrawParam()->Axis();
  const TVClass_GraphicBasic* b = Basic();
  FElevation = DATA_GetOverAllElevation();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  FOutScale = OutScale();
  if (!(FOutScale > 0)) return true;
  // Where the graphic already works with the angle, the scale must not apply it a second time.
  if (UseAngleInGraphic())
    UsedFactor = 1;
  else if (axis->UseObjectAngle())
    UsedFactor = GetAngleFactorFromFrame();
  // TickY divides by the factor, so zero, a negative value and NaN all become 1.
  if (!(UsedFactor > 0)) UsedFactor = 1;

  UsedStep = 1;
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  const double pageLength = master ? master->GetPageMeter() : b->YWide() * FOutScale;
  // Ticks are counted in depth times UsedFactor, hence the factor on the page length and on the
  // scale. With a wanted number of main ticks, CalcAxisStep also yields the exponent to which
  // TickDepth and TickLabel round.
  if (axis->UseAnzahlHaupt()) {
    CalcAxisStep(0, pageLength * UsedFactor, axis->AnzahlHaupt(), UsedStep, RoundToRange);
  } else {
    // A coarse scale labels fewer depths: the labels never touch.
    UsedStep = ReadableDepthStep(axis->Step(), FOutScale * UsedFactor, ATextHigh);
  }
  if (!(UsedStep > 0)) UsedStep = 1;
  // In absolute direction tick 0 is the elevation cut to a whole multiple of the step, so that the
  // labels are round heights. Elevation 123.4 with step 5 gives 120, which stands at depth 3.4;
  // tick 1 is 115 at depth 8.4.
  StartNN = axis->Direction() == dsc_absolute ? std::trunc(FElevation / UsedStep) * UsedStep : 0;

  if (axis->UserRange()) {
    // A user range may reach beyond the page's own depths: h is the depth that fits into the space
    // above the drawing area and t the depth that fits below it, down to the column's end.
    const double h = YOffset * FOutScale;
    const qint32 n = Round32((PageEnd - PageBeg) / FOutScale);
    const double t = (b->YWide() - n - YOffset) * FOutScale;
    double d = axis->RangeFrom();
    double bottom = axis->RangeTo();
    if (axis->Direction() == dsc_up) {
      d = -d;
      bottom = -bottom;
    } else if (axis->Direction() == dsc_absolute) {
      // Heights become depths: at elevation 123.4 a range from 120 to 100 runs from depth 3.4 to
      // 23.4.
      d = FElevation - d;
      bottom = FElevation - bottom;
    }
    if (bottom <= PageBeg - h || d >= PageEnd + t) return true;
    const double oldBeg = PageBeg;
    PageBeg = std::max(PageBeg - h, d);
    PageEnd = std::min(bottom, PageEnd + t);
    // The offset follows the new start, so each depth keeps its place on the paper: a start moved
    // from 0 to 3 at 0.01 per unit lowers the offset by 300, and a start moved up raises it.
    YOffset += Round32((PageBeg - oldBeg) / FOutScale);
  } else if (PageBeg < 0 && axis->StartByNull()) {
    // The part above zero is left out and the scale begins lower by its length: from -2 at 0.01
    // per unit that is 200.
    YOffset += Round32(std::abs(PageBeg) / FOutScale);
    PageBeg = 0;
  }
  // Two spare indexes at each end cover the cut towards zero and the shift of less than one step
  // in absolute direction. For depths 12 to 31 with step 5 and factor 1 the range is 0 to 8.
  // DrawToDevice tests each position, so the spare ticks are not drawn outside the range.
  BegM = qint32(std::trunc(PageBeg * UsedFactor / UsedStep)) - 2;
  EndM = qint32(std::trunc(PageEnd * UsedFactor / UsedStep)) + 2;
  return false;
}

double TVClass_DrawDepthScale::TickDepth(qint32 M) const {
  const TVClass_DepthScaleAxis* axis = DrawParam()->Axis();
  double v = M * UsedStep;
  // TickLabel rounds in the same way; if one of the two changed alone, labels would no longer name
  // the depth at which they stand.
  if (axis->UseAnzahlHaupt()) v = RoundToExponent(v, RoundToRange);
  return axis->Direction() == dsc_absolute ? FElevation - (StartNN - v) : v;
}

QString TVClass_DrawDepthScale::TickLabel(qint32 M) const {
  const TVClass_DepthScaleAxis* axis = DrawParam()->Axis();
  double v = M * UsedStep;
  if (axis->UseAnzahlHaupt()) v = RoundToExponent(v, RoundToRange);
  // Index 2 with step 5 and no decimals reads "10" downwards, "-10" upwards and "110" in absolute
  // direction from a StartNN of 120.
  const double shown = axis->Direction() == dsc_absolute ? StartNN - v : v;
  const QString text = StrFormatFloatFixedLocale(shown, DrawParam()->Text()->AnzKomma());
  return axis->Direction() == dsc_up ? QStringLiteral("-") + text : text;
}

qint32 TVClass_DrawDepthScale::TickY(qint32 M, double PageBeg, qint32 YOffset) const {
  // Both depths carry the factor, and dividing by it brings them back to lengths on the paper.
  // Index 2 with step 5, page start 4 and 0.01 per unit lies 600 below the offset at factor 1; at
  // factor 0.5 it lies (10 - 2) / 0.005 = 1600 below.
  return Basic()->YPos() + YOffset + Round32((TickDepth(M) - PageBeg * UsedFactor) / (FOutScale * UsedFactor));
}

// ---- Calculation ----------------------------------------------------------------------------

void TVClass_DrawDepthScale::CalcDraw(TVDeviceContext* CalcDC) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_DepthScale* p = DrawParam();
  if (!b || !p) return;
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcOK = false;
  const qint32 a = BarWidth();
  TVClass_GraphicElementar* master = CALC_GetMaster();
  // The first case that applies sets the error, and each leaves CalcOK false, which keeps
  // DrawToDevice from drawing the scale. The master's state is tested before its elevation is
  // asked for.
  if (!master && !(FinalDepth() > 0)) {
    CalcError = 10;
  } else if (master && !master->CalcOK) {
    CalcError = 1;
  } else if (p->Axis()->Direction() == dsc_absolute && CompareReals((master ? master->DATA_GetElevation() : DATA_GetElevation()), 9999) == 0) {
    CalcError = 11;
  } else {
    CalcError = 0;
    // The label height first: the step of the labels depends on it.
    const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    qint32 w = 0;
    qint32 h = 0;
    p->Text()->Schriftart()->GetTextExtend(page, QStringLiteral("8"), w, h);
    ATextHigh = h;
    qint32 longest = 0;
    // PageEnd reads this member in the loop below, before CalcPageRange sets it again.
    FOutScale = OutScale();
    const qint32 pages = PageCount();
    for (qint32 i = 1; i <= pages; ++i) {
      double beg = PageBeg(i);
      double end = PageEnd(i);
      qint32 offset = master && master->Basic() ? master->Basic()->YPos() : b->YPos();
      if (CalcPageRange(beg, end, offset)) continue;
      for (qint32 m = BegM; m <= EndM; ++m) longest = std::max(longest, qint32(TickLabel(m).size()));
    }
    // When no page shows a part of the scale, room for four characters is kept.
    if (longest == 0) longest = 4;
    // The limit cuts the measured length, not the labels themselves.
    longest = std::min(longest, kMostLabelChars);
    p->Text()->Schriftart()->GetTextExtend(page, QString(longest, QLatin1Char('8')), w, h);
    ATextHigh = h;
    // The 20 is the distance between the bar and the labels that DrawToDevice uses for labelX.
    SetWidth(a + w + 20);
    CalcOK = true;
  }
  CalcWorldCoord();
  // Tick lengths are bytes: a wider element gets the longest tick, not the low bits of its width.
  TVClass_DepthScaleGraphic* g = p->Graphic();
  // A width of 300 without a bar gives 255, where a plain cast would leave 44.
  g->MainTick()->DefaultLength = quint8(std::clamp(b->XWide() - a, 0, 255));
  g->HelpTick()->DefaultLength = 15;
  for (TVClass_TickLine* tick : {g->MainTick(), g->HelpTick()}) {
    // An automatic tick adapts to the width found from the labels; a fixed length works the other
    // way and widens the column when bar and tick need more room.
    if (tick->AutoLength())
      tick->SetTickLength(tick->DefaultLength);
    else if (b->XWide() < a + tick->TickLength())
      SetWidth(a + tick->TickLength());
  }
  inherited::CalcDraw(CalcDC);
}

// ---- Drawing --------------------------------------------------------------------------------

void TVClass_DrawDepthScale::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                          TVL_DrawOptions& DrawOpt) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_DepthScale* p = DrawParam();
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  bool drawn = false;
  if (b && p && CalcOK) {
    if (!INFO_GetScaleParams()) return;
    // A page number below 1 counts as the first page.
    const qint32 page = std::max(1, GetGraphActPage());
    if (page <= PageCount()) {
      const QString unit = ScaleUnitSymbol();
      const double maxDepth = CALC_GetMasterDepthValue(unit, master ? master->GetMaxTiefe() : FinalDepth());
      // Master and scale may use different units, so the depths are converted before CalcPageRange
      // compares them with the scale's own range.
      double beg = CALC_GetMasterDepthValue(unit, PageBeg(page));
      double end = CALC_GetMasterDepthValue(unit, PageEnd(page));
      qint32 offset = master && master->Basic() ? master->Basic()->BeginPY() - b->YPos() : 0;
      // Without a master the rows begin where the frame's log column begins.
      if (!master)
        if (const TVClass_GraphicElementar* log = GroupFIND_ElementByIdent(quint8(VLOT_DrawLog), QString());
            log && log != this)
          offset = log->ExtR.top() - b->YPos();
      // CalcPageRange may shorten the end to the user range, while the test for the end of the
      // data needs the page's own end.
      const double pageEnd = end;
      if (!CalcPageRange(beg, end, offset)) {
        drawn = true;
        if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) ParentClass = block;
        const quint8 layer = b->Layer();
        const TVClass_DepthScaleGraphic* g = p->Graphic();
        const TVClass_DepthScaleText* text = p->Text();
        TVClass_Line* axisLine = g->AxisLine();
        const qint32 a = BarWidth();
        const bool left = text->TickOrientation() == dsto_left;
        const qint32 top = b->YPos() + offset;
        // From depth 5 to 25 at 0.01 per unit the axis is 2000 long.
        const qint32 bottom = top + Round32((end - beg) / FOutScale);
        // x of the axis, direction of the ticks, inner edge of the bar, labels.
        const qint32 axisX = left ? b->XPos() + b->XWide() : b->XPos();
        const qint32 dir = left ? -1 : 1;
        const qint32 innerX = axisX + dir * a;
        const qint32 labelX = innerX + dir * 20;
        const quint32 align = left ? kAlignBottomRight : kAlignBottomLeft;
        const qint32 mainLength = g->MainTick()->TickLength();
        const qint32 helpLength = g->HelpTick()->TickLength();
        // Distance of the help ticks on the paper: step 5 at 0.01 per unit and factor 1 is 500,
        // and 4 help ticks divide it into 5 parts of 100.
        const double s = UsedStep / (FOutScale * UsedFactor) / (p->Axis()->AnzahlTeil() + 1);
        std::unique_ptr<TVClass_SignOutLine> dark;
        // The loop below takes a set pointer as the sign for the bar form.
        if (g->DrawType() == dsdt_rectangles) {
          dark = TVClass_SignOutLine::CreateRoot();
          dark->SetSolidSingleColor(axisLine->Color());
          dark->GetOutLine()->AssignClass(axisLine);
        }
        axisLine->DrawWorld(DrawDC, ParentClass, World, layer, axisX, top, axisX, bottom);
        for (qint32 m = BegM; m <= EndM; ++m) {
          // Each pass handles the piece between the tick before and tick m: bar section, help
          // ticks, then the main tick and label at its lower end.
          const qint32 y0 = TickY(m - 1, beg, offset);
          const qint32 y1 = TickY(m, beg, offset);
          if (dark) {
            // A section that crosses the end of the range is clipped to it, and one wholly outside
            // becomes empty. Odd indexes are filled and even ones get just the inner edge; the
            // test against zero also holds for negative indexes, where the remainder is -1.
            const qint32 from = std::max(y0, top);
            const qint32 to = std::min(y1, bottom);
            if (from < to) {
              if (m % 2 != 0)
                dark->DrawRectangle(DrawDC, ParentClass, World, layer, std::min(axisX, innerX), from,
                                    std::max(axisX, innerX), to, true);
              else
                axisLine->DrawWorld(DrawDC, ParentClass, World, layer, innerX, from, innerX, to);
            }
          }
          if (p->Axis()->AnzahlTeil() > 0 && helpLength > 0)
            for (qint32 i = 1; i <= p->Axis()->AnzahlTeil(); ++i) {
              // Rounding after the multiplication keeps errors from adding up: with a distance of
              // 33.4 the third tick lies at 100, not at 99.
              const qint32 y = y0 + Round32(i * s);
              if (y >= top && y <= bottom)
                g->HelpTick()->Line()->DrawWorld(DrawDC, ParentClass, World, layer, innerX, y, innerX + dir * helpLength,
                                                 y);
            }
          if (y1 >= top && y1 <= bottom) {
            if (mainLength > 0)
              g->MainTick()->Line()->DrawWorld(DrawDC, ParentClass, World, layer, axisX, y1, axisX + dir * mainLength,
                                               y1);
            // A label at the top stands below its tick where it clears the next label;
            // where it would reach it, it stands on its tick above the column as the others
            // do (its tick runs under it), so every full tick keeps its label.
            const qint32 next = TickY(m + 1, beg, offset);
            // With a text height of 50 the lowered label ends at y1 + 50 and needs a gap of 10,
            // and the next one begins 50 above its tick, so that tick must lie at y1 + 110 or
            // lower. A next tick beyond the bottom has no label and cannot be in the way.
            const bool clears = next > bottom || y1 + ATextHigh + ATextHigh / 5 <= next - ATextHigh;
            const bool pushed = !text->StartValueAtTop() && y1 - top < ATextHigh && clears;
            WriteLabel(*text->Schriftart(), DrawDC, World, ParentClass, layer, labelX, pushed ? y1 + ATextHigh : y1, align,
                       TickLabel(m));
          }
        }
        // The end of the data.
        if (CompareReals(pageEnd, maxDepth) == 0 && mainLength > 0) {
          const qint32 y = b->YPos() + offset + Round32((maxDepth - beg) / FOutScale);
          g->MainTick()->Line()->DrawWorld(DrawDC, ParentClass, World, layer, axisX, y, axisX + dir * mainLength, y);
        }
      }
    }
  }
  // Reached without a drawn scale when the calculation failed, the page does not exist or the
  // range misses it. The colour tells an element with data objects from one without.
  if (drawn || !DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  const bool bound = GetDATA_ObjectCount() > 0;
  if (bound && ElementInSectionObjectLayer()) return;
  DrawErrorFaks(DrawDC, World, bound ? 0xFF00FF : 0xFF0000);
}

void TVClass_DrawDepthScale::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World,
                                      quint8 ActCorner, qint32 ByX, qint32 ByY) {
  TDraggedColumn c;
  // The helper fills the box to draw, and false means that there is nothing left to do here.
  if (!DraggedColumn(ActDC, FaxMode, World, ActCorner, ByX, ByY, c)) return;
  const double x = c.Left, y = c.Top, r = c.Right;
  const double bottom = y + c.High;
  World.Line(*ActDC, x, y, x, bottom);
  World.Line(*ActDC, x, y, r, y);
  World.Line(*ActDC, x, bottom, r, bottom);
  World.Line(*ActDC, x, y + c.High / 2, r, y + c.High / 2);
}
