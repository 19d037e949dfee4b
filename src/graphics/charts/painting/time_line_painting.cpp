// The painting of a time-line chart: its template (value axes, time axis, top frame
// line), its contour and its series in passes, so that symbols lie above every curve,
// bar, stack and line of all series. The point tables were normalised before drawing
// (x the time position, y the value position, both 0..1 inside the chart).
#include <QPoint>
#include <algorithm>
#include <vector>

#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/statistics.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/elements/data/point_table_curves.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/vector_state.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Maps normalised chart positions to world coordinates through AChartWorld and draws them with the
// lines, symbols and texts the chart model supplies. DrawTimeLineTemplate draws the axes, while
// IntDrawTimeLineSeries walks all series once per pass and hands each part to an IntDraw helper.
// Trend lines, regressions and generators meet in IntDrawVisResultsTables, which sends their band
// tables to IntDrawCurve or to the symbol painter. Nothing is calculated here, so point tables and
// statistics must be filled beforehand. InUnit guards single points and horizontal lines; it also
// rejects NaN, for which both comparisons are false.
bool InUnit(double V) { return V >= 0 && V <= 1; }

// A curve outline of the line alone, without fill.
auto LineOnly(const TVClass_Line* ALine) {
  // The new outline belongs to the caller and lives as long as its local variable. A null line is
  // allowed and leaves the outline with the line it was created with.
  auto o = TVClass_SignOutLine::CreateLocal();
  o->SetBrushSign(0, 0);
  if (ALine) o->GetOutLine()->AssignClass(ALine);
  return o;
}

// The height a horizontal calculated line is drawn at; -1 (nothing) for a macro line
// whose macro gave no value.
double SpecialLineValue(const TVClass_VDTimeLineSpecial* ALine, const TSummaryStatisticResults& AStat) {
  // The statistics are already in chart units, so the result goes to ConWY without passing an
  // axis. The value -1 works as "nothing" because IntDrawHorizontalLine refuses anything outside
  // 0..1.
  switch (ALine->SLineType()) {
    case tlsl_min: return AStat.NRes_Min;
    case tlsl_mean: return AStat.NRes_Mean;
    case tlsl_max: return AStat.NRes_Max;
    case tlsl_median: return AStat.NRes_Median;
    case tlsl_weightedAvarage: return AStat.NRes_WeightedAvarage;
    case tlsl_macro: return ALine->MacroValueOK ? ALine->NMacroValue : -1;
    default: return -1;
  }
}

// The passes in their drawing order: areas (and the contour), lines, regression
// results, generator results, symbols, labels.
enum TTimeLinePass : quint8 { tlpass_Areas, tlpass_Symbols, tlpass_Labels, tlpass_Lines, tlpass_Regression, tlpass_Generator };
// This array decides the order, not the numeric values of the enum: tlpass_Symbols has the value 1
// but runs fifth. A new pass needs an entry here as well as a case in the switch of
// IntDrawTimeLineSeries.
constexpr TTimeLinePass kPassOrder[] = {tlpass_Areas, tlpass_Lines, tlpass_Regression, tlpass_Generator,
                                        tlpass_Symbols, tlpass_Labels};

}  // namespace

// Draws the value axes first, then the time axis, then the upper line. A value axis takes part
// when it exists, has its ticks switched on and has axis parameters; a chart with neither still
// gets its time axis.
void TVClass_DrawVDChart::DrawTimeLineTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!chart || !tpl || !Basic()) return;
  TVClass_VDTimeLineYAxis* left = chart->LeftYAxis();
  TVClass_VDTimeLineYAxis* right = chart->RightYAxis();
  // Remembered because the right axis depends on it: with left ticks the right axis draws outer
  // ticks alone, without them it takes over the inner ticks.
  const bool leftTicks = left && left->DrawTicks() && left->AxisParams();
  if (leftTicks)
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, left->AxisParams(),
                  vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks, left->Title(), ADrawOpt, nullptr, 0);
  // One grid only: the right axis draws its inner ticks when the left one has none.
  if (right && right->DrawTicks() && right->AxisParams())
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, right->AxisParams(),
                  vapdo_AsRightYAxis | vapdo_Outerticks | (leftTicks ? 0 : vapdo_Innerticks), right->Title(), ADrawOpt,
                  nullptr, 0);
  DrawTimeLineAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  // The upper line runs from (0,1) to (1,1) in chart units. DrawTimeLineContour leaves this edge
  // out, so the frame is closed at the top only when the time axis asks for it here.
  if (chart->TimeAxis() && chart->TimeAxis()->DrawUpperAxis() && tpl->GetContour())
    tpl->GetContour()->DrawWorld(ADrawDC, ATemplateBlock, AWorld, Basic()->Layer(), AChartWorld.ConWX(0),
                                 AChartWorld.ConWY(1), AChartWorld.ConWX(1), AChartWorld.ConWY(1));
}

// Lets the axis calculate and draw itself, then adds the title below it. The guard covers template
// and basic parameters too, because the title needs the font of the one and the layer of the
// other.
void TVClass_DrawVDChart::DrawTimeLineAxis(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                           const TWO_System& AWorld, const TWO_System& AChartWorld,
                                           const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  TVClass_VDTimeLineAxis* axis = chart ? chart->TimeAxis() : nullptr;
  if (!axis || !tpl || !Basic()) return;
  axis->HandleCalcAndDraw(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, nullptr, nullptr);
  // This check concerns the title alone; the axis drawn by the line before stays in either case.
  if (!tpl->GetParameters()->DoDraw() || axis->Title().isEmpty()) return;
  auto text = TVClass_DrawText::CreateLocal();
  text->PrepareSimpleText(this, Basic()->Layer(), tpl->GetParameters()->GetFont());
  // The title is anchored at the middle of the chart width (0.5). The distance is added after
  // ConWY, so it is a fixed length in world units and does not grow with the chart height.
  text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, 6, false, AChartWorld.ConWX(0.5),
                       AChartWorld.ConWY(0) + FXAxParamTextAbst, axis->Title(), false);
}

// Draws the base line in every case and each side only when its value axis is to be drawn. The
// corners are the unit square converted to world coordinates.
void TVClass_DrawVDChart::DrawTimeLineContour(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                              const TWO_System& AWorld, const TWO_System& AChartWorld) {
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!chart || !tpl || !tpl->GetContour() || !Basic()) return;
  const TVClass_Line* line = tpl->GetContour();
  const quint8 layer = Basic()->Layer();
  const qint32 l = AChartWorld.ConWX(0), r = AChartWorld.ConWX(1), b = AChartWorld.ConWY(0), t = AChartWorld.ConWY(1);
  line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, l, b, r, b);
  // The ticks do not matter here: DrawAxis governs the side line, DrawTicks the scale in
  // DrawTimeLineTemplate, so one can appear without the other.
  if (chart->LeftYAxis() && chart->LeftYAxis()->DrawAxis()) line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, l, b, l, t);
  if (chart->RightYAxis() && chart->RightYAxis()->DrawAxis())
    line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, r, b, r, t);
}

// The outer loop runs over the passes and the inner one over the series. Swapping them would let
// the areas of a later series cover the symbols of an earlier one.
void TVClass_DrawVDChart::IntDrawTimeLineSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                TV_Vardok* AExpBlockTemplate, const TWO_System& AWorld,
                                                const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  TVClass_VDTimeLineSeries* series = TimeLineSeries();
  TVClass_VDTimeLineAxis* axis = chart ? chart->TimeAxis() : nullptr;
  if (!chart || !series || !axis || !axis->AxisRange()) return;
  // Without a usable time range no point has a position, so the contour alone is drawn and the
  // chart still shows its frame.
  if (!axis->AxisRange()->CanCalulate(series->MinTimeStamp, series->MaxTimeStamp)) {
    DrawTimeLineContour(ADrawDC, AExpBlockTemplate, AWorld, AChartWorld);
    return;
  }
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  // Read once for the curves of the areas pass. IntDrawLineSpecials derives the same flag for
  // itself, so both places must change together or trend lines would run against their curves.
  const bool mirrorX = axis->AxisScale() && axis->AxisScale()->Spiegel();
  for (TTimeLinePass pass : kPassOrder) {
    // The contour comes before the first series of the first pass, so that curves and bars lie
    // over the frame line.
    if (pass == tlpass_Areas) DrawTimeLineContour(ADrawDC, AExpBlockTemplate, AWorld, AChartWorld);
    for (qint32 i = 0; i < series->Count(); ++i) {
      if (GlobalAbortFlag) return;
      TVClass_VDTimeLineSerie* s = series->Serie(i);
      if (!s) continue;
      const TVDTimeLineSerieType type = s->SerieType();
      // A fixed line belongs to the lines; a checked fixed line is drawn in every pass.
      if (type == gdtlsFixedLine || type == gdtlsCheckedFixedLine) {
        // The fixed value is in axis units and is normalised by the axis the line belongs to. On a
        // linear axis from 0 to 20 the value 5 becomes 0.25; a value beyond the axis leaves 0..1
        // and is dropped by IntDrawHorizontalLine.
        if (type == gdtlsCheckedFixedLine || pass == tlpass_Lines) {
          TVClass_VDTimeLineFixedLine* fixed = s->FixedLine();
          TVClass_VDTimeLineYAxis* y = fixed->AxisType() == tlca_aLeft ? chart->LeftYAxis() : chart->RightYAxis();
          if (fixed->ShowLine() && y && y->AxisParams())
            IntDrawHorizontalLine(ADrawDC, block, AWorld, AChartWorld, s->FullStatisticResults.NSerieMinX,
                                  s->FullStatisticResults.NSerieMaxX,
                                  y->AxisParams()->NormiereEinzelWert(fixed->FixedValue()), fixed->Line());
        }
        continue;
      }
      if (type > gdtlsCheckedFixedLine) continue;
      TVClass_VDTimeLineGraphic* g = s->Graphic();
      switch (pass) {
        case tlpass_Areas:
          // A drawn stack replaces the curve and bars of its series, hence the break inside. When
          // stacking is chosen but DrawStack is off, the series falls through to its ordinary
          // curve and bars.
          if (s->Aggregation()->StatisticType() == tsm_Stack && s->StackGraphic()->DrawStack()) {
            const TVDTimeLineStackGraphicType st = s->StackGraphic()->StackGraphicType();
            if (st == gdtsPercentTrend || st == gdtsStackTrend)
              IntDrawStackFull(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, s);
            else
              IntDrawStack(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, s);
            break;
          }
          // This is the one call that passes the axis along, and so the one through which
          // IntDrawCurve can choose logarithmic drawing.
          if (g->DrawCurve())
            IntDrawCurve(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, s->Pictures.get(), g->CurveSignOutLine(),
                         g->DrawStair(), g->DrawToEndOfChart(), mirrorX, false, axis);
          if (g->DrawBar()) IntDrawBalken(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, s, chart->LeftYAxis());
          break;
        case tlpass_Symbols:
          if (g->DrawSymbols()) IntDrawTimeLineSymbols(ADrawDC, block, AWorld, AChartWorld, s);
          break;
        case tlpass_Labels:
          if (s->DoDrawLabels())
            IntDrawPointLabels(ADrawDC, block, AWorld, AChartWorld, s->Pictures.get(), tlp_Time, tlp_Value, tlp_Label,
                               g->Symbol(), g->PointLabel(), ADrawOpt, g->DrawSymbols());
          break;
        case tlpass_Lines:
          // Both sets of statistics are handed over, since each calculated line decides for itself
          // whether it describes the full series or the selected range.
          IntDrawLineSpecials(s->CalculatedLines(), ADrawDC, block, AWorld, AChartWorld, ADrawOpt,
                              s->FullStatisticResults, s->RangeStatisticResults);
          break;
        case tlpass_Regression:
          // The texts follow the curves of the same regression, so that they stay readable on top
          // of them.
          if (type == gdtlsRegression && s->Regression()) {
            IntDrawVisResultsTables(s->Regression()->CurveVisualResults(), ADrawDC, block, AWorld, AChartWorld,
                                    ADrawOpt);
            IntDrawRegressionTexts(s->Regression()->RegressionTextResults(), ADrawDC, block, AWorld, AChartWorld,
                                   ADrawOpt);
          }
          break;
        case tlpass_Generator:
          if (type == gdtlsGenerator && s->Generator())
            IntDrawVisResultsTables(s->Generator()->CurveVisualResults(), ADrawDC, block, AWorld, AChartWorld,
                                    ADrawOpt);
          break;
      }
    }
  }
}

// Draws each result's high and low bands as lines, as symbols, or both. Within one result the
// lines come first and the symbols lie above them; a later result can still cover an earlier one.
void TVClass_DrawVDChart::IntDrawVisResultsTables(TVClass_CurveVisualResults* AVisualResults, TVDeviceContext* ADrawDC,
                                                  TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                                  const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  if (!AVisualResults) return;
  for (qint32 i = 0; i < AVisualResults->Count(); ++i) {
    TVClass_CurveVisualResult* result = AVisualResults->CurveVisualResult(i);
    if (!result) continue;
    // Gathers the bands that are switched on and have a table, so that the line and symbol steps
    // need no checks of their own. The tables stay owned by the result.
    std::vector<TVClass_Table*> bands;
    if (result->ShowHighBand() && result->TABLE_HighBand()) bands.push_back(result->TABLE_HighBand());
    if (result->ShowLowBand() && result->TABLE_LowBand()) bands.push_back(result->TABLE_LowBand());
    if (result->ShowLine()) {
      // The band is a line only: no area below it.
      const auto outline = LineOnly(result->CurveLine());
      for (TVClass_Table* band : bands)
        IntDrawCurve(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, band, outline.get(), false, false, false, false,
                     nullptr);
    }
    if (result->ShowSymbol())
      for (TVClass_Table* band : bands) IntDrawSymbols(ADrawDC, AExpBlock, AWorld, AChartWorld, band, result->CurveSymbol());
  }
}

// Draws one symbol per point of the series that lies inside the chart, centred on the point.
void TVClass_DrawVDChart::IntDrawTimeLineSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 TVClass_VDTimeLineSerie* ASerie) {
  TVClass_DataSeqSymbol* symbol = ASerie ? ASerie->Graphic()->Symbol() : nullptr;
  if (!symbol || !symbol->Symbol() || !SignRegistry || !Basic()) return;
  // This changes the symbol's own definition, not a copy, so the setting remains after the call.
  if (TVClass_SingleSymbol* defs = symbol->Symbol()->GetSymbolDefs()) defs->SetScaleRotatedSymbol(false);
  // Both settings are needed. When the curve is not broken, SymbolsBreakOnly has no effect and
  // every point inside the chart gets its symbol.
  const bool breakOnly = ASerie->Graphic()->SymbolsBreakOnly() && ASerie->Graphic()->BreakCurve();
  const TVClass_Table* pts = ASerie->Pictures.get();
  const quint8 layer = Basic()->Layer();
  for (qint32 i = 0; i < pts->GetRecordCount(); ++i) {
    // The flag is tested at records 0, 1024, 2048 and so on, which keeps long series cancellable
    // without a test per point.
    if ((i & 1023) == 0 && GlobalAbortFlag) return;
    const TVClass_Record* r = pts->GetRecord(i);
    const double x = r->GetValueReal(tlp_Time), y = r->GetValueReal(tlp_Value);
    // Points outside the window are skipped, not moved to the edge, where they would show a false
    // value.
    if (!InUnit(x) || !InUnit(y)) continue;
    if (breakOnly && r->GetValueInt(tlp_Break) != 2) continue;
    // The painter takes a corner and a size, so half the size is subtracted: a symbol 300 wide at
    // position 5000 starts at 4850.
    SignRegistry->DrawSymbolToWorld(ADrawDC, AExpBlock, *symbol->Symbol(), AWorld, layer,
                                    AChartWorld.ConWX(x) - symbol->XWide() / 2,
                                    AChartWorld.ConWY(y) - symbol->YWide() / 2, symbol->XWide(), symbol->YWide());
  }
}

// Takes the ends and the height in chart units. A height outside 0..1 draws nothing, which callers
// use for lines without a value.
void TVClass_DrawVDChart::IntDrawHorizontalLine(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                double ASMinSTamp, double ASMaxSTamp, double AValue,
                                                const TVClass_Line* ALine) {
  if (!ALine || !InUnit(AValue) || !Basic()) return;
  const qint32 y = AChartWorld.ConWY(AValue);
  // The ends are cut to the chart: a series from -0.2 to 0.7 gets a line from 0 to 0.7.
  ALine->DrawWorld(ADrawDC, AExpBlock, AWorld, Basic()->Layer(), AChartWorld.ConWX(std::max(ASMinSTamp, 0.0)), y,
                   AChartWorld.ConWX(std::min(ASMaxSTamp, 1.0)), y);
}

// Converts a point table to a polyline and passes it to the painter. A missing table or outline
// draws nothing, so callers may hand over a result that was not calculated.
void TVClass_DrawVDChart::IntDrawCurve(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                       const TVClass_Table* APictures, const TVClass_SignOutLine* ASignOutLine,
                                       bool ADrawStair, bool ADrawToChartEnd, bool ASpiegelX, bool ASpiegelY,
                                       const TVClass_VDTimeLineAxis* AVDTimeLineAxis) {
  if (!APictures || !ASignOutLine || !Basic()) return;
  // The device points go to the painter as an array: no row per point. The axes and
  // grid drawn before may have left the vector halves in use (vector_state.h).
  ClearUpperVectorHalves();
  std::vector<TCurvePoint> curve;
  // Stairs and the extension to the chart end are worked into the points here; the painter
  // receives a finished polyline. Fewer than two points make no line.
  APictures->CalculateCurvePoints(AChartWorld, curve, ADrawStair, ADrawToChartEnd);
  if (curve.size() < 2) return;
  const qint32 base = AChartWorld.ConWY(0);
  const QRect frame(QPoint(base, AChartWorld.ConWX(0)), QPoint(2 * base - AChartWorld.ConWY(1), AChartWorld.ConWX(1)));
  quint8 flags = BuildCurveDrawFlags(ASpiegelX, ASpiegelY, false, true, true, false, false);
  double logBase = 0;
  // Without an axis the curve is drawn without the logarithmic flag, as for bands and trend lines.
  // The extra value is the product of the axis counters: EndCounter 5 and Stepper 10 give 40.
  if (AVDTimeLineAxis && AVDTimeLineAxis->AxisScale() && AVDTimeLineAxis->AxisScale()->LogScale()) {
    flags |= CDF_Logarithmic;
    logBase = double((AVDTimeLineAxis->EndCounter - 1) * AVDTimeLineAxis->Stepper);
  }
  DrawCurveFromPoints(ADrawDC, AWorld, AExpBlock, ADrawOpt, Basic()->Layer(), frame, curve, ASignOutLine, flags,
                      logBase);
}

// Draws the calculated lines of one series: trend lines as curves with their results, all others
// as horizontal lines at a statistic.
void TVClass_DrawVDChart::IntDrawLineSpecials(TVClass_VDTimeLineSpecials* ALineSpecials, TVDeviceContext* ADrawDC,
                                              TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                              const TSummaryStatisticResults& AFullStatisticResults,
                                              const TSummaryStatisticResults& ARangeStatisticResults) {
  if (!ALineSpecials) return;
  // Data that lie wholly outside the time window get no lines.
  if (AFullStatisticResults.NSerieMinX >= 1 || AFullStatisticResults.NSerieMaxX <= 0) return;
  const TVClass_VDTimeLineChart* tl = VDChart() ? VDChart()->TimelineChart() : nullptr;
  const bool mirrorX = tl && tl->TimeAxis() && tl->TimeAxis()->AxisScale() && tl->TimeAxis()->AxisScale()->Spiegel();
  for (qint32 i = 0; i < ALineSpecials->Count(); ++i) {
    TVClass_VDTimeLineSpecial* line = ALineSpecials->Special(i);
    if (!line || !line->ShowLine()) continue;
    // A trend line has its own calculated point table, so the horizontal statistics below do not
    // apply to it.
    if (line->IsTrendLine()) {
      const auto outline = LineOnly(line->Line());
      IntDrawCurve(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, line->CalcResultPictures.get(), outline.get(),
                   false, false, mirrorX, false, nullptr);
      IntDrawVisResultsTables(line->CurveVisualResults(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      IntDrawRegressionTexts(line->RegressionTextResults(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      continue;
    }
    // The choice affects the height only. The line still spans the full series, so a mean of the
    // selected range is drawn over the same width as the overall mean.
    const TSummaryStatisticResults& stat =
        line->CalcTimeRange() == tlslo_full ? AFullStatisticResults : ARangeStatisticResults;
    IntDrawHorizontalLine(ADrawDC, AExpBlock, AWorld, AChartWorld, AFullStatisticResults.NSerieMinX,
                          AFullStatisticResults.NSerieMaxX, SpecialLineValue(line, stat), line->Line());
  }
}

// Writes each result's text at its relative position in the chart.
void TVClass_DrawVDChart::IntDrawRegressionTexts(TVClass_RegressionTextResults* ARegressionTextResults,
                                                 TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TVL_DrawOptions& ADrawOpt) {
  if (!ARegressionTextResults || !Basic()) return;
  // Uses CompareReals in place of the plain comparison of InUnit, so the limits follow that
  // function's notion of equality.
  const auto inUnit = [](double V) { return CompareReals(V, 0) >= 0 && CompareReals(V, 1) <= 0; };
  for (qint32 i = 0; i < ARegressionTextResults->Count(); ++i) {
    const TVClass_RegressionTextResult* r = ARegressionTextResults->TextResult(i);
    // Clipping drops the whole text when its anchor lies outside; it does not cut the text.
    // Without ClipText the text is written even beyond the chart.
    if (!r || (r->ClipText() && !(inUnit(r->RxPos()) && inUnit(r->RyPos())))) continue;
    auto text = TVClass_DrawText::CreateLocal();
    text->PrepareSimpleText(this, Basic()->Layer(), r->Font());
    text->PointTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, AChartWorld.ConWX(r->RxPos()), AChartWorld.ConWY(r->RyPos()),
                       r->DisplayText());
  }
}
