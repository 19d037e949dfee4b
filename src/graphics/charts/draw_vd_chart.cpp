/*
 * Implements the basic duties of the chart element: setting up its two child objects, its names
 * and help topics, the node an editor opens first, the protocol lines and the colouring of a
 * linked data-sequence log. Nearly everything is read from the settings tree through
 * VDChartParams() and VDChart(), and the chart type decides which definition below them answers.
 * Either accessor can give null, so the methods check each step of the tree before going deeper.
 * The legend entries are the exception: they live outside the tree, from CreateRuntimeData to
 * FreeRuntimeData.
 */
#include "graphics/charts/draw_vd_chart.h"

#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/legend_items.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_line_series.h"

// The child numbers listed here must match those used in InitProperties and in the accessors:
// VDChartParams() fetches child 2 by its number.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawVDChart, TVClass_GraphicElementar, 241,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "VDChartParams", "TVClass_VDChartParams"})

void TVClass_DrawVDChart::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_VDChartParams>(2, 3);
}

void TVClass_DrawVDChart::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The element takes over ownership from the released pointer. Until this has run, and again
  // after FreeRuntimeData, LegendItems() returns null.
  FLegendItems.reset(static_cast<TVClass_LegendItems*>(TVClass_LegendItems::CreateLocal().release()));
}

void TVClass_DrawVDChart::FreeRuntimeData() {
  FLegendItems.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawVDChart::AfterInitProperties() {
  // Set ahead of the inherited step, so that step already finds the element's own ident.
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawVDChart);
  inherited::AfterInitProperties();
}

void TVClass_DrawVDChart::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(618);
  if (Basic()) Basic()->SetHelpClassID(619);
  TVClass_VDChartParams* params = VDChartParams();
  if (!params) return;
  params->SetHelpClassID(621);
  if (TVClass_VDChart* chart = params->VDChart()) {
    chart->SetHelpClassID(622);
    if (chart->XYChart()) chart->XYChart()->SetHelpClassID(682);
    if (chart->TimelineChart()) chart->TimelineChart()->SetHelpClassID(683);
    if (chart->StiffChart()) chart->StiffChart()->SetHelpClassID(10784);
  }
  if (params->ChartTemplate()) params->ChartTemplate()->SetHelpClassID(630);
  if (params->DrawSeries() && params->DrawSeries()->Series()) params->DrawSeries()->Series()->SetHelpClassID(633);
}

QString TVClass_DrawVDChart::GetUserClassName() const {
  const QString name = Basic() ? Basic()->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1513) : name;
}

QString TVClass_DrawVDChart::GetObjName() const { return GetMsgText(1513); }

TV_Vardok* TVClass_DrawVDChart::TreeViewUI_DefaultClass() {
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChart* chart = VDChart();
  if (!params || !chart) return nullptr;
  // Types whose content sits in their own definition open that definition, the others a series
  // collection. A Piper chart, for example, has no case here and ends in the default branch with
  // the collection of DrawSeries().
  switch (chart->ChartType()) {
    case gdtTimeLine: return params->TimeLineDrawSeries() ? params->TimeLineDrawSeries()->Series() : nullptr;
    case gdtSingleCharts: return chart->SingleCharts();
    case gdtStiff: return chart->StiffChart();
    case gdtBoxplot: return chart->Boxplot();
    case gdtHistogram: return chart->Histogram();
    case gdtDurovN: return chart->DurovN();
    default: return params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
  }
}

void TVClass_DrawVDChart::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  ProblemInfo.TheProblem = 1180;
  ProblemInfo.TheLoesung = 0;
  ProblemInfo.TheProblemStr.clear();
  ProblemInfo.TheLoesungStr.clear();
}

// The genesis, Piper and Durov charts answer their parameter list's protocol; the
// extended Durov, Schoeller, Stiff, box-plot and histogram charts keep theirs in their
// definitions.
void TVClass_DrawVDChart::GetProtokoll(QStringList& AProtokoll) {
  // Emptied before any check, so a missing chart or a type without a protocol returns an empty
  // list instead of the caller's old lines.
  AProtokoll.clear();
  TVClass_VDChart* chart = VDChart();
  if (!chart) return;
  switch (chart->ChartType()) {
    case gdtPiper:
      if (chart->PiperChart() && chart->PiperChart()->Params()) AProtokoll = chart->PiperChart()->Params()->ProtokollLines();
      break;
    case gdtDurov:
      if (chart->DurovChart() && chart->DurovChart()->Params()) AProtokoll = chart->DurovChart()->Params()->ProtokollLines();
      break;
    case gdtGeneseBbg:
      if (chart->GeneseChart() && chart->GeneseChart()->Params())
        AProtokoll = chart->GeneseChart()->Params()->ProtokollLines();
      break;
    case gdtDurovN:
      if (chart->DurovN() && !chart->DurovN()->Protokoll.isEmpty()) AProtokoll = QStringList{chart->DurovN()->Protokoll};
      break;
    default: break;
  }
  if (chart->ChartType() == gdtSchoeller && chart->SchoellerChart()) AProtokoll = chart->SchoellerChart()->Protokoll;
  // The empty test matters because splitting an empty QString yields one empty entry, which would
  // look like a protocol of one line. A text "a\nb" gives two entries.
  if (chart->ChartType() == gdtStiff && chart->StiffChart() && !chart->StiffChart()->Protokoll.isEmpty())
    AProtokoll = chart->StiffChart()->Protokoll.split(QLatin1Char('\n'));
  QString text;
  if (chart->ChartType() == gdtHistogram && chart->Histogram()) text = chart->Histogram()->Protokoll();
  if (chart->ChartType() == gdtBoxplot && chart->Boxplot()) text = chart->Boxplot()->Protokoll();
  // Histogram and box plot share this split; for other types the text stays empty and the list
  // filled above is kept.
  if (!text.isEmpty()) AProtokoll = text.split(QLatin1Char('\n'));
}

// The requested width is ignored: the answer is a width of 400 and a Y range from 0 to 0 for every
// chart type.
bool TVClass_DrawVDChart::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  ObjXWide = 400;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

void TVClass_DrawVDChart::CalculateLegend(qint32 SerieNr, TSVO_DataSeqPics* SONPics) {
  // A data-sequence log linked to this chart takes the colours of the design's regions.
  const TVClass_VDChart* chart = VDChart();
  TVClass_VDChartParams* params = VDChartParams();
  if (!chart || !params || !chart->IsDataSeqXYChart() || !params->ChartDesign() || !params->DrawSeries()) return;
  const TVClass_VDChartSeries* series = params->DrawSeries()->Series();
  // SerieNr counts from 0: with three series, 0 to 2 pass, while -1 and 3 return with SONPics
  // untouched.
  if (!series || SerieNr < 0 || SerieNr >= series->SerieCount()) return;
  params->ChartDesign()->CalculateLegend(series->Serie(SerieNr), SONPics);
}
