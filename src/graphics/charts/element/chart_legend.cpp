// The chart's legend entries, its portal link areas and the hand-on of frame-query renames.

#include <memory>

#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/single_charts.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/draw_options.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_files.h"
#include "model/links/portal_links.h"

namespace {

// The text a calculated line without its own legend text adds to the series' text.
QString LineKindText(const TVClass_VDTimeLineSpecial& ALine) {
  // Kinds without a case fall through to the empty string at the end, so a caller that joins this
  // text to a series name still gets a usable label.
  switch (ALine.SLineType()) {
    case tlsl_min: return GetMsgText(6152);
    case tlsl_mean: return GetMsgText(6149);
    case tlsl_max: return GetMsgText(6148);
    case tlsl_macro: {
      QString macro = ALine.Macro();
      // At most one dollar sign is cut from each end, so "$LIMIT$" becomes "LIMIT", a name without
      // the signs stays as it is, and a lone "$" becomes empty.
      if (macro.startsWith(QLatin1Char('$'))) macro.remove(0, 1);
      if (macro.endsWith(QLatin1Char('$'))) macro.chop(1);
      return macro;
    }
    case tlsl_median: return GetMsgText(6150);
    case tlsl_TrendLinear: return GetMsgText(1425);
    case tlsl_TrendExponentiell: return GetMsgText(1428);
    case tlsl_TrendLogarithmisch: return GetMsgText(1430);
    case tlsl_TrendPolynomisch2: return GetMsgText(1431);
    case tlsl_TrendPolynomisch3: return GetMsgText(1432);
    case tlsl_weightedAvarage: return GetMsgText(4849);
  }
  return QString();
}

// Adds one entry per calculated line that is both drawn and marked for the legend. A null list
// adds nothing, because the loop condition tests the pointer before asking for the count.
void AddCalculatedLineItems(TVClass_LegendItems& AItems, const TVClass_VDTimeLineSpecials* ALines,
                            const TVClass_LegendMacros* AMacros) {
  for (qint32 i = 0; ALines && i < ALines->Count(); ++i) {
    const TVClass_VDTimeLineSpecial* line = ALines->Special(i);
    if (!line || !line->ShowLine() || !line->ShowInLegend()) continue;
    QString text = line->LegendText();
    // The line's own legend text decides whether it counts as labelled. The macro text replaces it
    // when filled, but a macro text without a legend text is not looked at.
    if (!text.isEmpty()) {
      if (!line->LegendMakroText().isEmpty()) text = line->LegendMakroText();
    } else {
      // With the series text "Level" and a median line, this gives "Level", a blank and message
      // 6150. Without macros the text begins with the blank.
      text = (AMacros ? AMacros->GetMasterLegendText() : QString()) + QLatin1Char(' ') + LineKindText(*line);
    }
    TVClass_LegendItem* item = AItems.AddItem(text, TLegendItemType(0));
    // The entry already exists at this point, so a calculated line without a pen keeps a text-only
    // entry.
    if (line->Line()) item->AddLineLegendSymbol(*line->Line());
  }
}

// Serves regressions and generators alike, since both keep their fitted curves as visual results.
// A null result list adds nothing.
void AddCurveResultItems(TVClass_LegendItems& AItems, const TVClass_CurveVisualResults* AResults,
                         const QString& AMasterText) {
  for (qint32 i = 0; AResults && i < AResults->Count(); ++i) {
    const TVClass_CurveVisualResult* result = AResults->CurveVisualResult(i);
    if (!result || !result->ShowInLegend()) continue;
    // The entry starts with the series text. Only a result that shows its line replaces it with
    // its own display name below, so a result shown by symbols alone keeps the series text.
    TVClass_LegendItem* item = AItems.AddItem(AMasterText, TLegendItemType(0));
    if (result->ShowLine()) {
      if (result->CurveLine()) item->AddLineLegendSymbol(*result->CurveLine());
      item->SetText(result->DisplayName());
    }
    // The sequence symbol is a wrapper that may hold no inner symbol, so both levels are tested
    // before the symbol and its two widths are handed over.
    if (result->ShowSymbol())
      if (const TVClass_DataSeqSymbol* symbol = result->CurveSymbol(); symbol && symbol->Symbol())
        item->AddLegendSymbol(*symbol->Symbol(), symbol->XWide(), symbol->YWide());
  }
}

// One entry can collect up to three signs: curve, bar and symbol. Each needs both its draw switch
// and its drawing object, and without a graphic the entry stays text only.
void AddTimeLineSerieItem(TVClass_LegendItems& AItems, const TVClass_VDTimeLineSerie& ASerie) {
  const TVClass_VDTimeLineGraphic* graphic = ASerie.Graphic();
  TVClass_LegendItem* item = AItems.AddItem(ASerie.GetMasterLegendText(QString()), TLegendItemType(0));
  if (!graphic) return;
  if (graphic->DrawCurve() && graphic->CurveSignOutLine()) item->AddCurveLegendSymbol(*graphic->CurveSignOutLine());
  if (graphic->DrawBar() && graphic->BarSignOutLine()) item->AddSignOutLineFromSignOutLine(*graphic->BarSignOutLine());
  if (graphic->DrawSymbols() && graphic->Symbol()) item->AddSymbolLegendSymbol(*graphic->Symbol());
}

// Includes the null test for the graphic, so callers may ask about a series that has none and get
// false.
bool ShownInLegend(const TVClass_VDTimeLineSerie& ASerie) {
  return ASerie.Graphic() && ASerie.Graphic()->IsVisible() && ASerie.Graphic()->ShowInLegend();
}

}  // namespace

// Assigning a fresh structure clears whatever the caller had in it, so nothing from an earlier
// call survives.
void TVClass_DrawVDChart::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// Single charts are singled out because their legend texts are looked up by the active page, so
// entries built for one page do not fit the next.
bool TVClass_DrawVDChart::INFO_NeedLegendReCalc() const {
  return VDChart() && VDChart()->ChartType() == gdtSingleCharts;
}

// For the other chart types this leaves the present entries alone; they change when
// LEGEND_FinalCalculation is called directly.
void TVClass_DrawVDChart::CheckLegendCalcDraw() {
  if (INFO_NeedLegendReCalc()) LEGEND_FinalCalculation();
}

bool TVClass_DrawVDChart::IsTimeLineBarChart() const {
  return VDChart() && VDChart()->ChartType() == gdtTimeLine && TimeLineSeries() && TimeLineSeries()->HasBar();
}

// The rename goes to the time-line series and to the draw series of the chart parameters, whatever
// the chart type. Both pass on the same AList, and a missing part is skipped.
void TVClass_DrawVDChart::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                     QStringList* AList) {
  if (TVClass_VDTimeLineSeries* series = TimeLineSeries())
    series->DATA_HandleFrameQueryNames(AOldName, ANewName, AList);
  if (TVClass_VDChartParams* params = VDChartParams(); params && params->DrawSeries() && params->DrawSeries()->Series())
    params->DrawSeries()->Series()->DATA_HandleFrameQueryNames(AOldName, ANewName, AList);
}

// Rebuilds the entries from nothing. They are freed before the chart is tested, so an element
// without a chart ends with an empty legend rather than stale entries.
void TVClass_DrawVDChart::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  FLegendItems->FreeAll();
  TVClass_VDChart* chart = VDChart();
  if (!chart) return;
  TVClass_LegendItems& items = *FLegendItems;
  switch (chart->ChartType()) {
    case gdtTimeLine: {
      TVClass_VDTimeLineSeries* series = TimeLineSeries();
      for (qint32 i = 0; series && i < series->Count(); ++i) {
        TVClass_VDTimeLineSerie* serie = series->Serie(i);
        if (!serie) continue;
        // Series are numbered from 1 here while the loop counts from 0, so the first series passes
        // 1. The call stands before the legend texts are read further down.
        CalcUserTextsLegends(i + 1, serie->LegendMacros());
        const TVDTimeLineSerieType type = serie->SerieType();
        const bool fixed = type == gdtlsFixedLine || type == gdtlsCheckedFixedLine;
        // Fixed lines are exempt from the picture test; another series without pictures gets no
        // entry, and neither do its calculated lines or curves.
        if (!fixed && !serie->HasPictures()) continue;
        if (fixed) {
          const TVClass_VDTimeLineFixedLine* line = serie->FixedLine();
          if (line && line->ShowLine() && line->ShowInLegend() && line->Line())
            items.AddItem(serie->GetMasterLegendText(QString()), TLegendItemType(0))->AddLineLegendSymbol(*line->Line());
          continue;
        }
        // A stack is listed by its parts: each source series gives an entry with its own text and
        // stack outline, and the aggregation itself gets none. The sources' own ShowInLegend flags
        // are not consulted.
        if (type == gdtlsAggregation && serie->Aggregation()->StatisticType() == tsm_Stack) {
          if (!serie->StackGraphic() || !serie->StackGraphic()->DrawStack()) continue;
          // A missing source list starts the loop at -1, so it does not run.
          const TVClass_IDList* sources = serie->Aggregation()->SourceSeries();
          // Topmost part of the stack first, as it is drawn.
          for (qint32 k = sources ? sources->Count() - 1 : -1; k >= 0; --k) {
            // The list holds series numbers counted from 1, so ID 3 reads Serie(2). With the IDs
            // 1, 2, 3 the entries appear in the order 3, 2, 1.
            const TVClass_VDTimeLineSerie* source = series->Serie(sources->GetID(k) - 1);
            if (!source) continue;
            TVClass_LegendItem* item = items.AddItem(source->GetMasterLegendText(QString()), TLegendItemType(0));
            if (source->Graphic() && source->Graphic()->StackSignOutLine())
              item->AddSignOutLineFromSignOutLine(*source->Graphic()->StackSignOutLine());
          }
          continue;
        }
        if (type == gdtlsAggregation) {
          // Hiding any other aggregation also drops its calculated lines, unlike the remaining
          // series types below, whose calculated lines are added even when the series itself is
          // hidden.
          if (!ShownInLegend(*serie)) continue;
          AddTimeLineSerieItem(items, *serie);
          AddCalculatedLineItems(items, serie->CalculatedLines(), serie->LegendMacros());
          continue;
        }
        if (ShownInLegend(*serie)) AddTimeLineSerieItem(items, *serie);
        AddCalculatedLineItems(items, serie->CalculatedLines(), serie->LegendMacros());
        // Serves as the starting text for fitted curves, which follow the series entry and its
        // calculated lines.
        const QString master = serie->GetMasterLegendText(QString());
        if (type == gdtlsRegression && serie->Regression())
          AddCurveResultItems(items, serie->Regression()->CurveVisualResults(), master);
        if (type == gdtlsGenerator && serie->Generator())
          AddCurveResultItems(items, serie->Generator()->CurveVisualResults(), master);
      }
      break;
    }
    case gdtTri:
    case gdtXY:
    case gdtGeneseBbg:
    case gdtPiper:
    case gdtDurov:
    case gdtGrain:
    case gdtSchoeller:
    case gdtCircle:
    case gdtDurovN: {
      TVClass_VDChartParams* params = VDChartParams();
      TVClass_VDChartSeries* series = params && params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
      // A series must be marked for the legend and have at least one record. Its calculated lines
      // come after these tests, so they vanish together with it, unlike in a time line.
      for (qint32 i = 0; series && i < series->Count(); ++i) {
        TVClass_VDChartSerie* serie = series->Serie(i);
        if (!serie || !serie->ShowInLegend()) continue;
        CalcUserTextsLegends(i + 1, serie->LegendMacros());
        if (!serie->Pictures() || serie->Pictures()->GetRecordCount() == 0) continue;
        TVClass_LegendItem* item =
            items.AddItem(serie->LegendMacros() ? serie->LegendMacros()->GetMasterLegendText() : QString(), TLegendItemType(0));
        const TVClass_VDChartLineConnection* connection = serie->VDChartLineConnection();
        // Grain and Schoeller charts show the connecting line whenever it has a pen. An XY chart
        // also needs the connection's own legend flag, and the other types in this group leave the
        // line out.
        const bool connectionLine = connection && connection->GetLine() &&
                                    (chart->ChartType() == gdtGrain || chart->ChartType() == gdtSchoeller ||
                                     (chart->ChartType() == gdtXY && connection->ShowInLegend()));
        if (connectionLine) item->AddLineLegendSymbol(*connection->GetLine());
        if (serie->Symbol()) item->AddSymbolLegendSymbol(*serie->Symbol());
        AddCalculatedLineItems(items, serie->CalculatedLines(), serie->LegendMacros());
      }
      break;
    }
    case gdtSingleCharts: {
      // The texts carry the values of the page being drawn.
      const TVClass_VDSingleCharts* single = chart->SingleCharts();
      // The parameters are null whenever the single charts are, so the loop below can use the
      // single charts without a further test.
      const TVClass_SingleChartParams* params = single ? single->GetSingleChartParams() : nullptr;
      const qint32 page = GetGraphActPage();
      for (qint32 i = 0; params && i < params->Count(); ++i) {
        const TVClass_SingleChartParam* param = params->Param(i);
        // The entry is added before the parameter is tested, so the entries stay in step with the
        // parameter index even where a parameter is null.
        TVClass_LegendItem* item = items.AddItem(single->GetLegendText(page, i), TLegendItemType(0));
        if (param && param->SignOutLine()) item->AddCurveLegendSymbol(*param->SignOutLine());
      }
      break;
    }
    // Rose, Stiff, box-plot and histogram charts have no entries.
    default: break;
  }
}

// Collects link areas by running the time axis through its calculate-and-draw routine with a link
// list to fill. The early returns leave LinkMapItems untouched.
void TVClass_DrawVDChart::PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) {
  TVClass_VDChart* chart = VDChart();
  if (!chart || chart->ChartType() != gdtTimeLine || !chart->TimelineChart()) return;
  TVClass_VDTimeLineAxis* axis = chart->TimelineChart()->TimeAxis();
  if (!axis || !axis->ConditionLinks() || axis->ConditionLinks()->Count() == 0) return;
  // The pointer owns the coordinate system, so it is released on the early return as well as after
  // the axis call.
  const std::unique_ptr<TWO_System> chartWorld = CreateChartWorld();
  if (!chartWorld) return;
  QStringList ids;
  // The axis receives the element's object IDs along with its links; with none there is nothing to
  // pass and the run is skipped.
  DATA_AddFrameObjectIDs(ids);
  if (ids.isEmpty()) return;
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  // The first two arguments are null in this run, and the link list and the IDs are given at the
  // end. The options must be initialised before this call.
  axis->HandleCalcAndDraw(nullptr, nullptr, World, *chartWorld, options, LinkMapItems, &ids);
}
