// Value axes of the charts: main and help ticks, grid lines, tick labels and the axis
// title, and the two axes of an XY chart with their frame lines.
#include <cmath>
#include <exception>
#include <vector>

#include <QDebug>

#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/line.h"

namespace {

// P is measured before mirroring and shifting and may lie outside 0 to 1. Such a tick is not drawn
// itself but can still be the base of help ticks inside the axis. An empty text means no label.
struct TMainTick {
  double P;
  QString Text;
  bool HelpTicks = true;  // false for a start that lies between two decade ticks
};

// With CutDec, trailing zeros go, so 1.50 is shown as 1.5. The trim is given the decimal point of
// the default locale to find the fraction.
QString AxisValueText(const TVClass_ValueAxisParams* A, double V) {
  QString t;
  if (A->UseThousandSeparator()) t = StrFormatFloatGrouped(V, A->Decimals());
  else t = StrFormatFloatFixedLocale(RoundToDecimals(V, qint8(A->Decimals())), A->Decimals());
  if (A->CutDec()) t = StrTrimTrailingZeros(t, QLocale().decimalPoint().at(0));
  return t;
}

// The main ticks of the axis as (position on the axis 0..1, label), and the help step.
std::vector<TMainTick> MainTicks(TVClass_ValueAxisParams* A, const TCategorieLabels* ACategories, double S,
                                 double& AHelpStep) {
  // The ticks come from one of five sources: given categories, decades from a positive start,
  // decades by counter, a logarithmic axis with a fixed value step, or a linear axis. S is the
  // length of the axis range in its own scale, so dividing by it leads to positions from 0 to 1.
  // Some ticks lie outside on purpose, and the caller filters them.
  std::vector<TMainTick> ticks;
  // Stays 0 for categories and for the logarithmic axis with a fixed step.
  AHelpStep = 0;
  if (ACategories) {
    for (qint32 i = 0; i < ACategories->Count(); ++i)
      ticks.push_back({ACategories->At(i)->LabelPosition, ACategories->At(i)->LabelCaption});
    return ticks;
  }
  // A user range replaces the calculated start as the zero point of the logarithmic positions.
  const double a = A->UserRange() ? A->UserVon() : A->StartValue;
  // A value below the start gets -1, which remains outside the drawn span even after mirroring (2)
  // or the shift by one chart.
  auto logPos = [&](double v) { return v < a ? -1.0 : (std::log10(v * A->LogMulti) - std::log10(a * A->LogMulti)) / S; };
  if (A->LogScale() && A->UseAnzahlHaupt() && A->StartValue > 0 && a > 0) {
    // With 9 help divisions the step is 1, so the caller places help ticks at 1 to 9 times the
    // decade value.
    AHelpStep = 10.0 / (A->AnzahlTeil() + 1);
    // Every decade from the one holding the start gets its tick and its help ticks, also
    // when the start is no whole power of ten (0.1 with a multiplier of 1 would otherwise
    // lose the decade 1..10). A decade below the start is placed where it lies, outside
    // the axis, so that only its help ticks inside the axis are drawn.
    const double startLog = std::log10(a * A->LogMulti);
    // The tolerance lets a logarithm that computes as 2.9999999999 count as 3, which would
    // otherwise fall into the decade below.
    const qint32 first = qint32(std::floor(startLog + 1e-9));
    // For a start of 0.5 with a multiplier of 1, this tick stands at 0 and the decade tick of 0.1
    // lies left of the axis. With 9 help divisions, that decade supplies the help ticks 0.6 to
    // 0.9, so the start tick must have none of its own.
    if (std::fabs(startLog - std::round(startLog)) > 1e-9) ticks.push_back({0, AxisValueText(A, A->StartValue), false});
    // Runs one decade past the end counter; whatever lies beyond the axis is dropped by the
    // caller.
    for (qint32 k = first; k <= A->EndCounter + 1; ++k) {
      const double v = std::pow(10.0, k) / A->LogMulti;
      ticks.push_back({(std::log10(v * A->LogMulti) - startLog) / S, AxisValueText(A, v)});
    }
  } else if (A->LogScale() && A->UseAnzahlHaupt()) {
    // Reached when the start is not positive and has no logarithm. Positions then come from the
    // counters alone.
    AHelpStep = 10.0 / (A->AnzahlTeil() + 1);
    for (qint32 k = A->StartCounter; k <= A->EndCounter + 1; ++k) {
      if (k == 0) ticks.push_back({0, AxisValueText(A, A->StartValue)});
      else
        ticks.push_back({k / S, AxisValueText(A, std::pow(10.0, k) / A->LogMulti)});
    }
  } else if (A->LogScale()) {
    // A step of 0 or less leaves only the start tick, and avoids a division by zero.
    const qint32 n = A->Step() > 0 ? qint32(std::trunc((A->FEndValue - A->StartValue) / A->Step())) : 0;
    for (qint32 k = 0; k <= n; ++k) {
      if (k == 0) ticks.push_back({0, AxisValueText(A, A->StartValue)});
      else if (k == n) ticks.push_back({1, AxisValueText(A, A->FEndValue)});
      else {
        const double v = A->StartValue + k * A->Step();
        ticks.push_back({logPos(v), AxisValueText(A, v)});
      }
    }
  } else {
    // A step of 10 with 4 help divisions gives help ticks 2 apart.
    AHelpStep = A->StepValue / (A->AnzahlTeil() + 1);
    // Begins one step early so that help ticks between the axis start and the first main tick have
    // a base.
    for (qint32 k = A->StartCounter - 1; k <= A->EndCounter + 1; ++k) {
      // Ticks are counted either from the start value or from zero. A start of 3 with a step of 5
      // gives 3, 8, 13 in the first case, and multiples such as 5 and 10 in the second.
      const double v = A->UseAnzahlHaupt() ? RoundToPowerOfTen(A->StartValue + k * A->StepValue, A->RoundToRange)
                                           : k * A->StepValue;
      ticks.push_back({(v - A->StartValue) / S, AxisValueText(A, v)});
    }
  }
  return ticks;
}

}  // namespace

// Draws one side of a chart in a fixed order: main ticks with label and grid line, the help ticks
// of each, and last the title. Without axis, template or Basic() nothing is drawn. The side
// follows from the option bits, and the bottom is used when no side bit is set. AOptionalLables
// replaces calculated ticks by categories, which have no help ticks.
void TVClass_DrawVDChart::DrawValueAxis(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, TVClass_ValueAxisParams* AAxisParams,
                                        Tvap_DrawOptions AVapOp, const QString& AAxisTitle,
                                        const TVL_DrawOptions& ADrawOpt, TCategorieLabels* AOptionalLables,
                                        quint16 AOptionalFontAngle) {
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!AAxisParams || !tpl || !Basic()) return;
  try {
    const quint8 layer = Basic()->Layer();
    auto text = TVClass_DrawText::CreateLocal();
    text->PrepareSimpleText(this, layer, tpl->GetLabels()->GetFont());
    text->Font()->SetFontAngle(AOptionalFontAngle);
    const qint32 h = text->Font()->GetLineHighWorld(AWorld);

    // Has to run before the start and end values and the counters are read, here and in MainTicks.
    AAxisParams->CalculateDrawing();
    double S = AAxisParams->GetOutHorScale(AAxisParams->StartValue, AAxisParams->FEndValue, 1);
    // An empty range would otherwise lead to a division by zero in the positions.
    if (S == 0) S = 1;

    const bool left = AVapOp & vapdo_AsLeftYAxis, right = AVapOp & vapdo_AsRightYAxis;
    const bool top = AVapOp & vapdo_AsTopXAxis, vertical = left || right;
    const bool durovRight = AVapOp & vapdo_DurovXYRight, durovBottom = AVapOp & vapdo_DurovXYBottom;
    const bool withoutLabels = AVapOp & vapdo_WithoutLabels;
    // Suppressed ticks are drawn with length 0, while grid lines are still drawn.
    const bool noTick = withoutLabels || (AVapOp & vapdo_NoAxisTick);
    // The two Durov options address a neighbouring chart one unit away: the right one covers
    // positions 1 to 2, the bottom one -1 to 0. Ticks are tested against this span after the
    // shift.
    const double spanLo = durovRight ? 1 : durovBottom ? -1 : 0;
    const double spanHi = spanLo + 1;
    const double shift = durovRight ? 1 : durovBottom ? -1 : 0;
    // Mirrors first, then rounds, then shifts: 0.25 on a mirrored axis of the right chart becomes
    // 0.75 and then 1.75. Rounding to 4 decimals keeps ticks such as 1.00000001 on the edge and
    // makes the exact comparisons with 0 below reliable.
    auto drawnPos = [&](double p) {
      const double q = AAxisParams->Spiegel() ? 1 - p : p;
      return RoundToDecimals(q, 4) + shift;
    };
    // An outside tick of length L at axis position q, and a grid line across the chart.
    auto outerTick = [&](const TVClass_Line* ALine, double q, qint32 L) {
      if (left) ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(spanLo), AChartWorld.ConWY(q),
                                 AChartWorld.ConWX(spanLo) - L, AChartWorld.ConWY(q));
      else if (right)
        ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(1), AChartWorld.ConWY(q),
                         AChartWorld.ConWX(1) + L, AChartWorld.ConWY(q));
      else if (top)
        ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(q), AChartWorld.ConWY(1),
                         AChartWorld.ConWX(q), AChartWorld.ConWY(1) - L);
      else
        ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(q), AChartWorld.ConWY(spanLo),
                         AChartWorld.ConWX(q), AChartWorld.ConWY(spanLo) + L);
    };
    // Runs across the main chart at a right angle to the axis, from 0 to 1.
    auto gridLine = [&](const TVClass_Line* ALine, double q) {
      if (vertical)
        ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(0), AChartWorld.ConWY(q),
                         AChartWorld.ConWX(1), AChartWorld.ConWY(q));
      else
        ALine->DrawWorld(ADrawDC, AParentClass, AWorld, layer, AChartWorld.ConWX(q), AChartWorld.ConWY(0),
                         AChartWorld.ConWX(q), AChartWorld.ConWY(1));
    };
    // Both ends belong to the span, so ticks on the frame are drawn.
    auto inSpan = [&](double q) { return q >= spanLo && q <= spanHi; };
    // Shifts the labels of vertical axes by half a line or a whole line, according to the font's
    // vertical alignment; the labels of horizontal axes do not use it.
    const qint32 sAlign = text->Font()->SpecialVerAlign() == 1 ? h / 2 : text->Font()->SpecialVerAlign() == 2 ? h : 0;

    double d = 0;
    const std::vector<TMainTick> ticks = MainTicks(AAxisParams, AOptionalLables, S, d);
    for (const TMainTick& t : ticks) {
      const double q = drawnPos(t.P);
      if (inSpan(q)) {
        outerTick(tpl->GetMainOuterLine(), q, noTick ? 0 : 20);
        bool label = !withoutLabels && tpl->GetLabels()->DoDraw() && !t.Text.isEmpty();
        // In a neighbouring chart, the tick on the edge shared with the main chart stays without a
        // label, so that two captions do not meet there.
        if (durovBottom && !(q < 0)) label = false;
        if (durovRight && !(q > 1)) label = false;
        if (label) {
          if (left || durovBottom)
            text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 10, false, AChartWorld.ConWX(0) - 30,
                                 AChartWorld.ConWY(q) + sAlign, t.Text, false);
          else if (right)
            text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 8, false, AChartWorld.ConWX(1) + 30,
                                 AChartWorld.ConWY(q) + sAlign, t.Text, false);
          else if (top)
            text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 14, false, AChartWorld.ConWX(q),
                                 AChartWorld.ConWY(1) - 30, t.Text, false);
          else
            text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 6, false, AChartWorld.ConWX(q),
                                 AChartWorld.ConWY(spanLo) + 30, t.Text, false);
        }
        // The grid line at 0 is left out unless asked for, because a frame line usually lies
        // there.
        if ((AVapOp & vapdo_Innerticks) && (q != 0 || (AVapOp & vapdo_DrawNullMainInnerTick)))
          gridLine(tpl->GetMainDivisions(), q);
      }
      // Stands outside the span test, because a main tick beyond the axis can still have help
      // ticks within it.
      if (AOptionalLables || AAxisParams->AnzahlTeil() == 0 || !t.HelpTicks) continue;
      for (qint32 i = 1; i <= AAxisParams->AnzahlTeil(); ++i) {
        // On a logarithmic axis the offset is the logarithm of the multiple: with a help step of
        // 1, the fifth tick lies 0.699 of a decade after its main tick. The check keeps the
        // logarithm from being taken of 0.
        const double step = AAxisParams->LogScale() ? (i * d > 0 ? std::log10(i * d) : 0) : i * d;
        const double hq = drawnPos(t.P + step / S);
        // A help tick exactly at 0 would fall on the axis start, where a main tick or a frame line
        // belongs.
        if (hq == 0 || !inSpan(hq)) continue;
        // Help ticks outside the chart depend on this option, whereas main ticks are drawn without
        // asking for it.
        if (AVapOp & vapdo_Outerticks) outerTick(tpl->GetHelpOuterLine(), hq, noTick ? 0 : 10);
        if (AVapOp & vapdo_Innerticks) gridLine(tpl->GetHelpDivisions(), hq);
      }
    }

    if (withoutLabels || !tpl->GetParameters()->DoDraw() || AAxisTitle.isEmpty()) return;
    // Prepares the shared text object a second time, now with the font for titles instead of that
    // for labels.
    text->PrepareSimpleText(this, layer, tpl->GetParameters()->GetFont());
    if (vertical) {
      // Placed at 0, 0 only to obtain the length of the title. This must come before the font is
      // turned, as the width of the rectangle is the text length only while the text is level.
      const QRect r = text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 10, false, 0, 0, AAxisTitle, true);
      const qint32 w = std::abs(r.width());
      text->Font()->SetFontAngle(900);
      // Half the text length is added so that the turned title is centred on the middle of its
      // chart.
      const qint32 y = AChartWorld.ConWY(durovBottom ? -0.5 : 0.5) + w / 2;
      if (left)
        text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 10, false,
                             AChartWorld.ConWX(0) - FLYAxParamTextAbst, y, AAxisTitle, false);
      else
        text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 8, false,
                             AChartWorld.ConWX(1) + FRYAxParamTextAbst, y, AAxisTitle, false);
    } else if (top)
      text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 14, false, AChartWorld.ConWX(0.5),
                           AChartWorld.ConWY(1) - FXAxParamTextAbst, AAxisTitle, false);
    else
      text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 6, false, AChartWorld.ConWX(durovRight ? 1.5 : 0.5),
                           AChartWorld.ConWY(spanLo) + FXAxParamTextAbst, AAxisTitle, false);
  } catch (const std::exception& e) {
    // The axis stays as far as it was drawn; the fault is kept in the log.
    qWarning().noquote() << QStringLiteral("Chart axis: %1").arg(QString::fromUtf8(e.what()));
  }
}

// Draws both X sides, then both Y sides and finally the frame, so that the frame lines lie over
// ticks and grid.
void TVClass_DrawVDChart::DrawXYAchsen(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                       TVClass_VDChartAxis* AXAxis, TVClass_VDChartAxis* AYAxis) {
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!tpl || !AXAxis || !AYAxis || !Basic()) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  const TVClass_VDChartParameter* xp = AXAxis->GetChartParameter();
  const TVClass_VDChartParameter* yp = AYAxis->GetChartParameter();
  const bool categories = VDChart() && VDChart()->IsXYCategoriesChart();
  // Only an XY chart with categories replaces the calculated X ticks with captions and turns the
  // font; the Y axis is always calculated.
  TCategorieLabels* xLabels = categories ? AXAxis->GetAxisParams()->CategorieLabels() : nullptr;
  const quint16 angle = categories ? xp->FontAngle() : 0;

  Tvap_DrawOptions x = vapdo_Innerticks;
  // The X grid line at 0 coincides with the left frame line, so it is requested only when that
  // line is not drawn.
  if (!yp->DrawLeftBottom()) x |= vapdo_DrawNullMainInnerTick;
  // The bottom pass runs even when this side is switched off, because it also draws the grid
  // lines; labels and tick lengths are then suppressed.
  x |= xp->DrawLeftBottom() ? vapdo_Outerticks : vapdo_WithoutLabels;
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, AXAxis->GetAxisParams(), x, xp->Title(), ADrawOpt, xLabels,
                angle);
  // The top side repeats ticks, labels and title without inner ticks, as the grid has already been
  // drawn.
  if (xp->DrawRightTop())
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, AXAxis->GetAxisParams(), vapdo_AsTopXAxis | vapdo_Outerticks,
                  xp->Title(), ADrawOpt, xLabels, angle);
  Tvap_DrawOptions y = vapdo_AsLeftYAxis | vapdo_Innerticks;
  // The mirror case: the Y grid line at 0 would lie on the bottom frame line.
  if (!xp->DrawLeftBottom()) y |= vapdo_DrawNullMainInnerTick;
  y |= yp->DrawLeftBottom() ? vapdo_Outerticks : vapdo_WithoutLabels;
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, AYAxis->GetAxisParams(), y, yp->Title(), ADrawOpt, nullptr, 0);
  if (yp->DrawRightTop())
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, AYAxis->GetAxisParams(), vapdo_AsRightYAxis | vapdo_Outerticks,
                  yp->Title(), ADrawOpt, nullptr, 0);

  const TVClass_Line* c = tpl->GetContour();
  const quint8 layer = Basic()->Layer();
  // The corners of the chart in world coordinates, taken from positions 0 and 1 of both axes.
  const qint32 l = AChartWorld.ConWX(0), r = AChartWorld.ConWX(1), b = AChartWorld.ConWY(0), t = AChartWorld.ConWY(1);
  // Each frame line follows the flag of its own side, so the frame can stay open.
  if (xp->DrawLeftBottom()) c->DrawWorld(ADrawDC, block, AWorld, layer, l, b, r, b);
  if (xp->DrawRightTop()) c->DrawWorld(ADrawDC, block, AWorld, layer, l, t, r, t);
  if (yp->DrawLeftBottom()) c->DrawWorld(ADrawDC, block, AWorld, layer, l, t, l, b);
  if (yp->DrawRightTop()) c->DrawWorld(ADrawDC, block, AWorld, layer, r, t, r, b);
}

void TVClass_DrawVDChart::DrawXYTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                         const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartXY* xy = VDChart() ? VDChart()->XYChart() : nullptr;
  // A chart of another kind has no XY definition and draws nothing here; missing axes are caught
  // by DrawXYAchsen.
  if (xy) DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, xy->XAxis(), xy->YAxis());
}
