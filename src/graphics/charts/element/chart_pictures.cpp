// The element pictures of a chart: the measurement data of the bound objects loaded
// into the group's list, the series' point tables built from them, and the final
// calculation that brings the tables onto the chart's normalised axes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/process_values.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/queries/query_model.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/charts/model/single_charts.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/elements/user_texts.h"
#include "drawing/poly_points.h"
#include "drawing/user_polyline.h"
#include "graphics/reports/legend_macros.h"
#include "data/objects/vardok_object.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "graphics/reports/table_selection.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The small lookups here pass null on rather than asserting, so a partly configured chart ends in
// one null check at the caller. FinalChartCalculation, for example, simply returns when either
// axis is null.
TVClass_ValueAxisParams* AxisParams(const TVClass_VDChartAxis* AAxis) {
  return AAxis ? AAxis->GetAxisParams() : nullptr;
}

// Both axes of the XY definition with their plotted parameters.
bool XYAxesDefined(const TVClass_VDChartXY* AXY) {
  // The checks run left to right, so each pointer is tested before the next condition goes through
  // it. CreateElementPictures relies on the result: CreateSeriePictures later reads the formula of
  // both chart parameters without testing them again.
  return AXY && AXY->XAxis() && AXY->YAxis() && AXY->XAxis()->GetChartParameter() &&
         AXY->YAxis()->GetChartParameter() && AxisParams(AXY->XAxis()) && AxisParams(AXY->YAxis());
}

// The hydrochemical parameter list of a genesis, Piper or Durov chart.
TVClass_DiagParams* HydrochemicalParams(const TVClass_VDChart* AChart, TCTO_DiagrammTyp AType) {
  // The caller passes the type, so the list can be fetched for a kind that is not the current one.
  // ClearElementPictures does this for all three kinds. A definition that is absent and a type
  // outside the three both give null.
  switch (AType) {
    case gdtGeneseBbg: return AChart->GeneseChart() ? AChart->GeneseChart()->Params() : nullptr;
    case gdtPiper: return AChart->PiperChart() ? AChart->PiperChart()->Params() : nullptr;
    case gdtDurov: return AChart->DurovChart() ? AChart->DurovChart()->Params() : nullptr;
    default: return nullptr;
  }
}

// ARight picks the extension plot on the right, otherwise the one at the bottom. Null comes back
// when the chart, its extension, the chosen plot or that plot's axis is absent.
TVClass_ValueAxisParams* SideAxisParams(const TVClass_VDChartDurovN* ADurovN, bool ARight) {
  const TVClass_VDChartDurovExt* ext = ADurovN ? ADurovN->VDChartDurovExt() : nullptr;
  if (!ext) return nullptr;
  if (ARight) return ext->VDChartDurovXYRight() ? AxisParams(ext->VDChartDurovXYRight()->VDChartAxis()) : nullptr;
  return ext->VDChartDurovXYBottom() ? AxisParams(ext->VDChartDurovXYBottom()->VDChartAxis()) : nullptr;
}

// A missing definition or parameter list counts as zero, so the loops over parameters do not run.
// AChart itself must not be null.
qint32 SchoellerParamCount(const TVClass_VDChart* AChart) {
  const TVClass_VDChartSchoeller* s = AChart->SchoellerChart();
  return s && s->GetSchoellerChartParams() ? s->GetSchoellerChartParams()->Count() : 0;
}

// Widens the axis by the series' values in that column.
void Widen(TVClass_VDChartSerie* ASerie, qint32 AColumn, TVClass_ValueAxisParams* AAxis) {
  // The extremes are left in the serie's DataMinValue and DataMaxValue, which the next calculation
  // on the same serie overwrites. The axis therefore has to take them over at once, before another
  // column is examined.
  ASerie->CalculateDataMinMax(AColumn);
  AAxis->SetGesamtMinMax(ASerie->DataMinValue, ASerie->DataMaxValue, false);
}

// Widens the axis by the values of a column as read.
void Widen(TVClass_VDChartSerie* ASerie, const TVD_ValueArray& AValues, TVClass_ValueAxisParams* AAxis) {
  ASerie->CalculateDataMinMax(AValues);
  AAxis->SetGesamtMinMax(ASerie->DataMinValue, ASerie->DataMaxValue, false);
}

// Writes the column's values normalised on the axis, as the axis normalises a column;
// ARead, when given, gets each as the written value reads back, in the same pass.
void Normalise(TVClass_ValueAxisParams* AAxis, const TVD_ValueArray& AValues, qint32 AColumn, TVClass_Table* APictures,
               TVD_ValueArray* ARead = nullptr) {
  // An empty array means the serie was not read, and its table is left as it is. Otherwise the
  // array needs at least one value per record, since the loop runs over the table's records and
  // uses the record number as the index.
  if (AValues.empty()) return;
  // The axis settings are read once, not for every point.
  const TValueNormaliser normalise = AAxis->Normaliser(AAxis->GetOutHorScale01());
  if (ARead) ARead->reserve(AValues.size());
  for (qint32 r = 0; r < APictures->GetRecordCount(); ++r) {
    TVClass_Record* record = APictures->GetRecord(r);
    record->SetValueReal(AColumn, normalise(AValues[size_t(r)]), 6);
    // The value is fetched back from the record instead of being kept from the calculation, so the
    // caller sees exactly what the table holds, including any rounding from the write.
    if (ARead) ARead->push_back(record->GetValueReal(AColumn));
  }
}

}  // namespace

// Empties the results of every chart kind, not just the current one, so nothing stays behind when
// the chart type has changed since the last build. Definitions are not removed. The legend is
// recalculated last, because it has to match the emptied tables.
void TVClass_DrawVDChart::ClearElementPictures() {
  TVClass_VDChartParams* params = VDChartParams();
  if (params && params->DrawSeries() && params->DrawSeries()->Series()) params->DrawSeries()->Series()->ClearPictures();
  if (params && params->TimeLineDrawSeries() && params->TimeLineDrawSeries()->Series())
    params->TimeLineDrawSeries()->Series()->ClearPictures();
  if (TVClass_VDChart* chart = VDChart()) {
    // All three hydrochemical lists are cleared whatever the current type is. The helper returns
    // null for the kinds the chart does not have.
    for (const TCTO_DiagrammTyp type : {gdtPiper, gdtDurov, gdtGeneseBbg})
      if (TVClass_DiagParams* hydro = HydrochemicalParams(chart, type)) hydro->ClearProtokoll();
    if (chart->StiffChart()) chart->StiffChart()->ClearResultTable();
    if (chart->SingleCharts()) chart->SingleCharts()->ClearResultTable();
    if (chart->Histogram()) chart->Histogram()->ClearElementPictures();
    if (chart->Boxplot()) chart->Boxplot()->ClearElementPictures();
    if (TVClass_VDTimeLineChart* tl = chart->TimelineChart())
      for (TVClass_VDTimeLineYAxis* y : {tl->LeftYAxis(), tl->RightYAxis()})
        if (y && y->AxisParams() && y->AxisParams()->ExtValueAxisRange()) y->AxisParams()->ExtValueAxisRange()->ResetRangeValues();
  }
  LEGEND_FinalCalculation();
}

// Only single charts spread over several pages, one for each record of the result table: 7 records
// give 7 pages. Without a result table, or before anything is built, that is 0, while every other
// chart type and a missing chart give 1.
qint32 TVClass_DrawVDChart::CALC_GetPageCount() const {
  const TVClass_VDChart* chart = VDChart();
  if (!chart || chart->ChartType() != gdtSingleCharts) return 1;
  const TVClass_Table* results = chart->SingleCharts() ? chart->SingleCharts()->ResultTable() : nullptr;
  return results ? results->GetRecordCount() : 0;
}

// Time line charts keep their series in a list of their own, so the type decides which of the two
// lists is asked. Chart kinds whose results live in the definition, such as the histogram, are not
// looked up there.
bool TVClass_DrawVDChart::HasPictures() const {
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChart* chart = VDChart();
  if (!params || !chart) return false;
  if (chart->ChartType() == gdtTimeLine)
    return params->TimeLineDrawSeries() && params->TimeLineDrawSeries()->Series() &&
           params->TimeLineDrawSeries()->Series()->HasPictures();
  return params->DrawSeries() && params->DrawSeries()->Series() && params->DrawSeries()->Series()->HasPictures();
}

// Rebuilds everything from scratch in four stages: clear, check the definition and collect its
// data types, build the tables object by object, then normalise and refresh the legend. An early
// return for an incomplete definition leaves the chart in the cleared state.
void TVClass_DrawVDChart::CreateElementPictures() {
  ClearElementPictures();
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChart* chart = VDChart();
  // Time lines take a separate path with their own series list. The summary statistic and the
  // legend texts come before FinalTimeLineCalculation, because that step replaces the value column
  // by its normalised values.
  if (chart && chart->ChartType() == gdtTimeLine) {
    TVClass_VDTimeLineSeries* series = TimeLineSeries();
    if (!series || !chart->TimelineChart()) return;
    CreateTimeLinePictures();
    series->CalculateSummaryStatistic();
    series->CalculateTimeLineSpecialsLegendText();
    FinalTimeLineCalculation();
    LEGEND_FinalCalculation();
    return;
  }
  if (!params || !chart) return;
  TVClass_VDChartSeries* series =
      params->DrawSeries() && params->DrawSeries()->Series() ? params->DrawSeries()->Series() : nullptr;
  const TCTO_DiagrammTyp type = chart->ChartType();
  // The definition's own data source builds a Stiff chart; the series build the others.
  TVClass_VDChartDataSource* definitionSource = nullptr;

  // The data types the formulas use; an incomplete definition builds nothing.
  QStringList datTypes;
  // Each case checks the parts of the definition that later code uses without testing.
  // CreateSeriePictures and the final switch below dereference these pointers directly, so a check
  // dropped here has to be added there.
  switch (type) {
    case gdtTri:
      if (!series || !chart->Triangle() || !chart->Triangle()->EdgesDefined()) return;
      chart->Triangle()->GetUsedDatTypes(datTypes);
      break;
    case gdtXY: {
      TVClass_VDChartXY* xy = chart->XYChart();
      if (!series || !XYAxesDefined(xy) || !xy->AxisDefined()) return;
      // A chart based on the stored object itself collects no data types, and the list handed on
      // stays empty. Otherwise the needs of the axes and of the series are gathered into the same
      // list.
      if (!chart->IsBasedOnVardokObjectChart()) {
        xy->GetUsedDatTypes(datTypes);
        series->GetUsedDatTypes(datTypes);
      }
      break;
    }
    case gdtSchoeller:
      if (!series || !chart->SchoellerChart() || !chart->SchoellerChart()->GetSchoellerChartParams()) return;
      chart->SchoellerChart()->GetSchoellerChartParams()->GetUsedDatTypes(datTypes);
      break;
    case gdtCircle: {
      const TVClass_VDChartCircle* circle = chart->CircleChart();
      if (!series || !circle || !circle->GetVDChartAxisCircle() || !circle->GetVDChartAxisCircle()->GetAxisParams() ||
          !circle->GetAngleParam())
        return;
      circle->GetUsedDatTypes(datTypes);
      break;
    }
    case gdtGeneseBbg:
    case gdtPiper:
    case gdtDurov:
      // The same call serves all three hydrochemical types, because HydrochemicalParams picks the
      // list that belongs to the type.
      if (!series || !HydrochemicalParams(chart, type)) return;
      HydrochemicalParams(chart, type)->GetUsedDatTypes(datTypes);
      break;
    case gdtDurovN:
      if (!series || !chart->DurovN()) return;
      chart->DurovN()->GetUsedDatTypes(datTypes);
      break;
    case gdtStiff: {
      TVClass_VDChartStiff* stiff = chart->StiffChart();
      // The chart's own data source is required here and the series list is not, since the results
      // go into the definition. FinalChartCalculation accordingly accepts a chart without series.
      if (!stiff || !stiff->ChartParamsLists() || !stiff->VDChartDataSource()) return;
      stiff->ChartParamsLists()->GetUsedDatTypes(datTypes);
      definitionSource = stiff->VDChartDataSource();
      break;
    }
    case gdtHistogram: {
      TVClass_VDChartHistogram* h = chart->Histogram();
      if (!h || !h->VDChartDataSource() || !h->VDChartParameter()) return;
      h->GetUsedDatTypes(datTypes);
      definitionSource = h->VDChartDataSource();
      break;
    }
    case gdtSingleCharts: {
      TVClass_VDSingleCharts* sc = chart->SingleCharts();
      if (!sc || !sc->GetVDChartDataSource() || !sc->GetSingleChartParams()) return;
      sc->GetSingleChartParams()->GetUsedDatTypes(datTypes);
      definitionSource = sc->GetVDChartDataSource();
      break;
    }
    case gdtGrain:
      // Grain series read the stored analyses, whatever their formulas say.
      if (!series || !chart->GrainChart()) return;
      datTypes << QString::fromUtf16(TVClass_MeasurementDescription::SystemDataTypeDescriptor);
      break;
    case gdtBoxplot: {
      TVClass_VDChartBoxplot* b = chart->Boxplot();
      if (!b || !b->VDChartDataSource() || !b->FirstParameter()) return;
      b->GetUsedDatTypes(datTypes);
      definitionSource = b->VDChartDataSource();
      break;
    }
    default:
      // The definitions and builders of the other chart types are not part of this
      // element yet: their series stay empty.
      return;
  }

  // One object's pictures: the definition's data source, else every series in order.
  auto buildObject = [&](qint32 AObjectIndex) {
    // The source is set for Stiff charts, histograms, single charts and boxplots. These are built
    // once per object with a null serie, while for the other types each serie brings its own data
    // source.
    if (definitionSource) {
      CreateSeriePictures(AObjectIndex, datTypes, nullptr, definitionSource);
      return;
    }
    for (qint32 i = 0; i < series->SerieCount(); ++i)
      if (TVClass_VDChartSerie* s = series->Serie(i)) CreateSeriePictures(AObjectIndex, datTypes, s, s->DataSource());
  };
  if (type == gdtGrain) {
    // Each grain series names its sample among the frame's objects itself; an empty
    // multi-object frame has none.
    if (!INFO_IsPartOfMFrame() || GetDATA_ObjectCount() > 0) CreateGrainPictures();
  } else if (!INFO_IsPartOfMFrame()) {
    // The index -1 marks an element outside a multi-object frame. CreateSeriePictures then ignores
    // the frame index of the data source and uses object 0.
    buildObject(-1);
  } else {
    // A set abort flag ends the loop over the frame's objects; what was built stays.
    const qint32 count = GetDATA_ObjectCount();
    for (qint32 o = 0; o < count && !GlobalAbortFlag; ++o) buildObject(o);
  }

  // The axes can only be scaled once all objects have contributed, because one range covers all
  // series. This step therefore follows the object loop and also runs over a partial result after
  // an abort.
  switch (type) {
    case gdtXY: {
      // The points are read once for the statistics, the extremes and the normalisation;
      // none of the steps before the normalisation changes them.
      const std::vector<TChartPointColumns> columns = series->ReadPointColumns();
      // The statistics must run before FinalChartCalculation, which overwrites the X and Y columns
      // with normalised values. The columns read above are passed along so that the final step
      // need not read them again.
      series->CalculateSummaryStatistic(columns);
      series->CalculateChartSpecialsLegendText();
      series->CalculateTrendStatistics(columns);
      FinalChartCalculation(AxisParams(chart->XYChart()->XAxis()), AxisParams(chart->XYChart()->YAxis()), &columns);
      break;
    }
    case gdtGrain:
      FinalChartCalculation(AxisParams(chart->GrainChart()->GetXAxis()), AxisParams(chart->GrainChart()->GetYAxis()));
      break;
    case gdtSchoeller:
      FinalChartCalculation(chart->SchoellerChart()->GetValueAxisParamsX(), chart->SchoellerChart()->GetValueAxisParamsY());
      break;
    case gdtStiff:
      FinalChartCalculation(AxisParams(chart->StiffChart()->VDChartAxisX()),
                            AxisParams(chart->StiffChart()->VDChartAxisY()));
      break;
    case gdtCircle:
      FinalCircleCalculation(chart->CircleChart()->GetVDChartAxisCircle()->GetAxisParams(),
                             chart->CircleChart()->GetAngleParam());
      break;
    case gdtDurovN:
      // Only the extension plots have value axes to scale here. The right one is passed as X and
      // the bottom one as Y, which is the assignment FinalChartCalculation expects for columns 9
      // and 8.
      if (chart->DurovN()->UseExt())
        FinalChartCalculation(SideAxisParams(chart->DurovN(), true), SideAxisParams(chart->DurovN(), false));
      break;
    // Triangle, Piper, Durov, genesis, single chart, histogram and boxplot charts need no shared
    // axis calculation at this point, so their tables stay as the builders wrote them.
    default: break;
  }
  LEGEND_FinalCalculation();
}

// Finds the named query and has it evaluated for one object of the frame. AObjectType is both
// input and output: it keeps the caller's value unless the object is bound to a measuring point.
// Null means there is no such query, and then neither output is touched.
TVClass_VQSingleQuery* TVClass_DrawVDChart::FrameObjectQueryResult(qint32 AObjectIndex, const QString& AQueryName,
                                                                   TVQResultObjectType& AObjectType,
                                                                   QString& AObjectID) {
  TVClass_VQSingleQuery* query = DATA_GetSourceQuery(AQueryName);
  if (!query) return nullptr;
  QString mesPointID;
  DATA_GetFrameObjectInfo(AObjectIndex, AObjectID, mesPointID);
  // A frame object bound to a measuring point is queried as that point.
  if (!mesPointID.isEmpty()) {
    AObjectType = tmofot_mespoint;
    AObjectID = mesPointID;
  }
  DATA_FrameQueryResultNeeded(query, AObjectType, AObjectID, nullptr, false);
  return query;
}

// Loads the data one source needs for one object and hands it to the builder of the chart type. It
// is called once per object and serie, so builders are given the same table again for each further
// object. ASerie is null for the chart kinds whose results belong to the definition.
void TVClass_DrawVDChart::CreateSeriePictures(qint32 AObjectIndex, const QStringList& ADatTypList,
                                              TVClass_VDChartSerie* ASerie, TVClass_VDChartDataSource* ADataSource) {
  if (!ADataSource) return;
  const qint32 frameIndex = ADataSource->MFrameObjIndex();
  // The frame index of a source counts from 1, and 0 means every object. With frame index 2 only
  // AObjectIndex 1 passes. Outside a multi-object frame the index is -1 and the test does not
  // apply.
  if (AObjectIndex != -1 && frameIndex != 0 && frameIndex != AObjectIndex + 1) return;
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  // The element's own object is the frame's first.
  const qint32 objectIndex = std::max(AObjectIndex, 0);
  TVClass_LoadedVardokObject* loaded = DATA_NeedObject(objectIndex);
  // Without the shared measurement list or a loaded object there is nothing to build from, and the
  // serie gets no points from this object.
  if (!list || !loaded) return;
  TVClass_VardokObject* object = loaded->LoadedObject;
  TVClass_VDChart* chart = VDChart();
  const QString unitSystem = INFO_UnitSystem();

  // One of three routes supplies the data: the object's own sequences, a list of investigations,
  // or a query. The variables of the routes not taken keep these initial values and are still
  // passed to the builder, which gets the same arguments either way.
  QStringList invids;
  TVClass_VQSingleQuery* query = nullptr;
  TVQResultObjectType frameObjectType = tmofot_location;
  QString frameObjectID;
  if (chart->IsDataSeqXYChart()) {
    // The sequences are the stored object's own: loaded once through the graphic's cache.
    auto* cache = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics());
    // The cache is used only if the graphics object really is of this class and a database is
    // present. Otherwise no sequence is loaded here, but the builder further down still runs.
    if (cache && GetDATA_Database()) {
      QStringList names;
      chart->XYChart()->GetDataSequenceNames(names);
      for (const QString& name : names)
        cache->DATASEQ_CheckLoadData(object, GetDATA_Database(), INFO_IsPartOfSFrame(), unitSystem, &name);
    }
  } else if (ADataSource->DataSourceType() != 0) {
    // The identifiers are collected first, filtered by the source's lists of kinds, because the
    // measurement data is then loaded for exactly those identifiers and the data types the
    // formulas use.
    DATA_GetINVIDList(objectIndex, ADataSource->DataSourceType(), invids, ADataSource->INVArten(),
                      ADataSource->INVArtenField(), ADataSource->INVArtenExcl());
    DATA_LoadMessData(invids, ADatTypList);
  } else {
    // The call may switch the object type from location to measuring point and fills in the
    // matching identifier, so both have to be read after it and not before.
    query = FrameObjectQueryResult(objectIndex, ADataSource->QueryName(), frameObjectType, frameObjectID);
    if (!query) return;
  }

  const TCTO_DiagrammTyp type = chart->ChartType();
  // Charts of one sample per page carry no point labels.
  const TVClass_VDChartPointLabel* label = ASerie && type != gdtStiff ? ASerie->PointLabel() : nullptr;
  // A label that exists but is switched off gives the same empty macro as no label at all.
  const QString textMacro = label && label->DrawLabel() ? label->GetTextMacro() : QString();
  const QString selection = ADataSource->TableSelection() ? ADataSource->TableSelection()->Expression() : QString();
  const quint8 sourceType = ADataSource->DataSourceType();
  // The four types handled from here on write into the chart definition and are called with a null
  // serie. They have to return before the serie is tested, or they would build nothing.
  if (type == gdtStiff) {
    list->MakeStiffChart(object, query, frameObjectType, frameObjectID, invids, ADatTypList, chart->StiffChart());
    return;
  }
  if (type == gdtHistogram) {
    list->MakeHistogram(object, query, frameObjectType, frameObjectID, invids, ADatTypList, chart->Histogram());
    return;
  }
  if (type == gdtSingleCharts) {
    TVClass_VDSingleCharts* sc = chart->SingleCharts();
    list->CalculateSingleChartsValues(object, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                                      ADataSource->PreSelection(), selection, sc->GetSingleChartParams(),
                                      sc->ResultTableNeeded());
    return;
  }
  if (type == gdtBoxplot) {
    list->MakeBoxplot(object, query, frameObjectType, frameObjectID, invids, ADatTypList, chart->Boxplot());
    return;
  }
  // From here on every builder writes into the serie's own table and legend macros, so a serie is
  // required.
  if (!ASerie) return;

  switch (type) {
    case gdtTri: {
      const TVClass_VDChartTriangle* tri = chart->Triangle();
      list->MakeTriangleSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                              ADataSource->PreSelection(), selection, tri->LeftEdge()->Formula(),
                              tri->UpperEdge()->Formula(), tri->RightEdge()->Formula(), textMacro,
                              ASerie->LegendMacros(), ASerie->Pictures());
      break;
    }
    case gdtXY: {
      TVClass_VDChartXY* xy = chart->XYChart();
      const TVClass_VDChartXYSeriesParameters* p = ASerie->XYSeriesParameters();
      // A formula set on the serie replaces the one of the axis, separately for X and Y. A serie
      // with only a Y formula still takes its X values from the axis parameter.
      const QString xFormula = p && !p->XFormula().isEmpty() ? p->XFormula() : xy->XAxis()->GetChartParameter()->Formula();
      const QString yFormula = p && !p->YFormula().isEmpty() ? p->YFormula() : xy->YAxis()->GetChartParameter()->Formula();
      // Only a connecting line defines a sort field. Without one the builder receives an empty
      // name.
      const QString sortField = ASerie->VDChartLineConnection() ? ASerie->VDChartLineConnection()->SortField() : QString();
      list->MakeXYSerie(object, unitSystem, query, frameObjectType, frameObjectID, chart->IsDataSeqXYChart(),
                        chart->IsDynamicMeasurementDataXYChart(), sourceType, invids, ADatTypList,
                        ADataSource->PreSelection(), selection, xy->XAxis(), xy->YAxis(), xFormula, yFormula, textMacro,
                        sortField, ASerie->LegendMacros(), ASerie->Pictures());
      break;
    }
    case gdtSchoeller:
      list->MakeSchoellerSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids,
                               ADatTypList, ADataSource->PreSelection(), selection, chart->SchoellerChart(),
                               ASerie->LegendMacros(), ASerie->Pictures());
      break;
    case gdtCircle: {
      const TVClass_VDChartCircle* circle = chart->CircleChart();
      const QString sortField = ASerie->VDChartLineConnection() ? ASerie->VDChartLineConnection()->SortField() : QString();
      list->MakeCircleSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                            ADataSource->PreSelection(), selection, circle->GetVDChartAxisCircle(),
                            circle->GetAngleParam(), textMacro, sortField, ASerie->LegendMacros(), ASerie->Pictures());
      break;
    }
    case gdtPiper:
      list->MakePiperSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                           ADataSource->PreSelection(), selection, textMacro, chart->PiperChart(),
                           ASerie->LegendMacros(), ASerie->Pictures());
      break;
    case gdtDurov:
      list->MakeDurovSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                           ADataSource->PreSelection(), selection, textMacro, chart->DurovChart()->Params(),
                           ASerie->LegendMacros(), ASerie->Pictures());
      break;
    case gdtGeneseBbg:
      list->MakeGeneseSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                            ADataSource->PreSelection(), selection, textMacro, chart->GeneseChart()->Params(),
                            ASerie->LegendMacros(), ASerie->Pictures());
      break;
    case gdtDurovN:
      list->MakeDurovNSerie(object, unitSystem, query, frameObjectType, frameObjectID, sourceType, invids, ADatTypList,
                            ADataSource->PreSelection(), selection, textMacro, chart->DurovN(), ASerie->LegendMacros(),
                            ASerie->Pictures());
      break;
    default: break;
  }
}

// Scales a circle chart in two passes: the first widens the radius axis by all series, the second
// converts the points with the finished range. Only column 0 takes part in the range, since the
// angle in column 1 has its own parameter.
void TVClass_DrawVDChart::FinalCircleCalculation(TVClass_ValueAxisParams* AValueAxisParamsX,
                                                 const TVClass_AngleParam* AAngleParam) {
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChartSeries* series = params && params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
  if (!series || !AValueAxisParamsX) return;
  AValueAxisParamsX->ResetGesamtMinMax();
  for (qint32 i = 0; i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (s && s->Pictures() && s->Pictures()->GetRecordCount() > 0) Widen(s, 0, AValueAxisParamsX);
  }
  // This closes the range between the two passes. Converting a serie earlier would place its
  // points on a range that later series could still change.
  AValueAxisParamsX->CheckGesamtMinMax();
  // Radius and angle become the point's normalised X and Y.
  for (qint32 i = 0; i < series->SerieCount(); ++i)
    if (TVClass_VDChartSerie* s = series->Serie(i))
      AValueAxisParamsX->NormiereKreisWerte(s->Pictures(), 0, 1, AAngleParam);
}

// Brings all series onto two common axes. The first pass collects the extremes, the ranges are
// then closed, and the second pass rewrites the tables. The tables must still hold data units on
// entry, so the method cannot be repeated without rebuilding them. AColumns is optional and
// matched to the series by index.
void TVClass_DrawVDChart::FinalChartCalculation(TVClass_ValueAxisParams* AValueAxisParamsX,
                                                TVClass_ValueAxisParams* AValueAxisParamsY,
                                                const std::vector<TChartPointColumns>* AColumns) {
  TVClass_VDChart* chart = VDChart();
  TVClass_VDChartParams* params = VDChartParams();
  if (!chart || !params || !AValueAxisParamsX || !AValueAxisParamsY) return;
  TVClass_VDChartSeries* series = params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
  const qint32 seriesCount = series ? series->SerieCount() : 0;
  const TCTO_DiagrammTyp type = chart->ChartType();
  const bool categories = type == gdtXY && chart->IsXYCategoriesChart();
  const qint32 schoellerCount = type == gdtSchoeller ? SchoellerParamCount(chart) : 0;

  // The ranges are started afresh, because the calls below only widen them and old extremes would
  // otherwise keep the axes too large.
  AValueAxisParamsX->ResetGesamtMinMax();
  AValueAxisParamsY->ResetGesamtMinMax();
  TVClass_VDChartSerie* longest = nullptr;
  // XY points are read once for their extremes, normalisation and range statistic (the
  // caller's reading, unless categories renumber them here).
  std::vector<TChartPointColumns> columns(size_t(std::max(seriesCount, 0)));
  for (qint32 i = 0; i < seriesCount; ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    // Empty series do not widen an axis and cannot become the longest one. Their entry in columns
    // stays empty as well, which makes Normalise skip them later.
    if (!s || !s->Pictures() || s->Pictures()->GetRecordCount() == 0) continue;
    if (type == gdtXY) {
      // Renumbering writes new X values into the table, so points read by the caller earlier no
      // longer match it and are read again. Distance categories keep their X values and can use
      // the caller's reading.
      const bool renumbered = categories && !chart->IsXYCategoriesDistanceChart();
      if (renumbered) s->CalculateXRecordCategories();
      // The comparison is strict, so the first serie wins a tie: with 5, 8 and 8 records the
      // second serie is chosen.
      if (!longest || s->Pictures()->GetRecordCount() > longest->Pictures()->GetRecordCount()) longest = s;
      TChartPointColumns& c = columns[size_t(i)];
      // The caller's columns are used only if their length equals the current record count.
      // Normalise indexes them by record number, so a shorter array would be read past its end.
      if (!renumbered && AColumns && size_t(i) < AColumns->size() &&
          (*AColumns)[size_t(i)].X.size() == size_t(s->Pictures()->GetRecordCount()))
        c = (*AColumns)[size_t(i)];
      else
        c = s->ReadPointColumns();
      Widen(s, c.X, AValueAxisParamsX);
      Widen(s, c.Y, AValueAxisParamsY);
    } else if (type == gdtSchoeller) {
      // The second argument gives the number of parameters to cover, and the first selects the X
      // or the Y values. Both calls leave their result in the same two fields, so each is handed
      // to its axis before the next call.
      s->CalculateDataMinMaxSchoeller(0, schoellerCount);
      AValueAxisParamsX->SetGesamtMinMax(s->DataMinValue, s->DataMaxValue, false);
      s->CalculateDataMinMaxSchoeller(1, schoellerCount);
      AValueAxisParamsY->SetGesamtMinMax(s->DataMinValue, s->DataMaxValue, false);
    } else if (type == gdtDurovN) {
      // The columns are crossed on purpose of the caller's argument order: column 8 belongs to the
      // axis passed as Y, the bottom one, and column 9 to the axis passed as X, the right one. The
      // normalisation below uses the same pairing.
      Widen(s, 8, AValueAxisParamsY);
      Widen(s, 9, AValueAxisParamsX);
    } else {
      if (categories && !chart->IsXYCategoriesDistanceChart()) s->CalculateXRecordCategories();
      if (!longest || s->Pictures()->GetRecordCount() > longest->Pictures()->GetRecordCount()) longest = s;
      Widen(s, 0, AValueAxisParamsX);
      Widen(s, 1, AValueAxisParamsY);
    }
  }
  AValueAxisParamsX->CheckGesamtMinMax();
  AValueAxisParamsY->CheckGesamtMinMax();
  // The categories are laid out for the serie with the most records, so that the shorter ones fit
  // as well. If all series are empty the count is 0.
  if (categories)
    AValueAxisParamsX->PrepareAxisCategories(longest ? longest->Pictures()->GetRecordCount() : 0,
                                             chart->IsXYCategoriesDistanceChart());

  if (type == gdtStiff && chart->StiffChart()) {
    TVClass_VDChartStiff* stiff = chart->StiffChart();
    // Unless the user has set a range, the axis is widened to run from 0 to the largest X value of
    // the chart. Both halves are scaled with this one range, so equal values on the left and right
    // get equal lengths.
    if (!AValueAxisParamsX->UserRange()) AValueAxisParamsX->SetGesamtMinMax(0, stiff->GetMaxXValue(), false);
    AValueAxisParamsX->NormiereWerte(stiff->FResultTableRight(), 0, 0);
    // The left half is mirrored; the mirror is taken off again whatever happens.
    struct TMirror {
      TVClass_ValueAxisParams* Axis;
      ~TMirror() { Axis->SetSpiegel(false); }
    } mirror{AValueAxisParamsX};
    // The mirror must be set after the right table has been converted and before the left one. The
    // guard above resets it at the end of this block, ahead of the remaining calculations that use
    // the axis.
    AValueAxisParamsX->SetSpiegel(true);
    AValueAxisParamsX->NormiereWerte(stiff->FResultTableLeft(), 0, 0);
  }

  // This needs a second loop, because a serie can be converted only when every serie has
  // contributed to the ranges.
  for (qint32 i = 0; i < seriesCount; ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->Pictures()) continue;
    if (type == gdtSchoeller) {
      // Each parameter occupies a pair of columns, X first and Y second. Parameter 0 uses columns
      // 0 and 1, and parameter 2 uses columns 4 and 5.
      for (qint32 p = 0; p < schoellerCount; ++p) {
        AValueAxisParamsX->NormiereWerte(s->Pictures(), 2 * p, 0);
        AValueAxisParamsY->NormiereWerte(s->Pictures(), 2 * p + 1, 0);
      }
    } else if (type == gdtDurovN) {
      AValueAxisParamsY->NormiereWerte(s->Pictures(), 8, -1);
      AValueAxisParamsX->NormiereWerte(s->Pictures(), 9, 1);
    } else if (type == gdtXY) {
      const TChartPointColumns& c = columns[size_t(i)];
      // The statistic reads X as the normalised text gives it back.
      TVD_ValueArray normalised;
      Normalise(AValueAxisParamsX, c.X, 0, s->Pictures(), &normalised);
      // The statistic gets normalised X values, from which the visible part can be told, together
      // with Y values still in data units. These come from the columns in memory, so they are not
      // affected by what is written to the table.
      s->CalculateShowRangeStatistic(normalised, c.Y);
      Normalise(AValueAxisParamsY, c.Y, 1, s->Pictures());
    } else {
      AValueAxisParamsX->NormiereWerte(s->Pictures(), 0, 0);
      AValueAxisParamsY->NormiereWerte(s->Pictures(), 1, 0);
    }
    if (type == gdtXY) {
      // On the normalised axis the statistic spans the full width from 0 to 1. Only its Y values
      // depend on the data, and the next call converts them with the Y axis.
      s->FullStatisticResults.NSerieMinX = 0;
      s->FullStatisticResults.NSerieMaxX = 1;
      s->NormiereStatistic(AValueAxisParamsY);
      if (s->CalculatedLines()) s->CalculatedLines()->NormiereTrendLines(AValueAxisParamsX, AValueAxisParamsY);
    }
  }

  // The labels come from the same serie that determined the number of categories. When there is
  // none the labels are cleared, so those of an earlier calculation do not remain on the axis.
  if (categories) {
    if (longest)
      longest->CalculateCategorieLabels(AValueAxisParamsX);
    else
      AValueAxisParamsX->ClearCategoriesLabels();
  }
}

// Recomputes the object's stored sequence from the first serie and the polylines drawn on the
// chart. The result is false when the chart is not a sequence chart, there are no polylines, the
// first serie is empty or the table is unavailable.
bool TVClass_DrawVDChart::CalculateDataSequence(TVClass_VardokObject* AVardokObject) {
  TVClass_VDChart* chart = VDChart();
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChartDesign* design = params ? params->ChartDesign() : nullptr;
  TVClass_VDChartSeries* series = params && params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
  if (!AVardokObject || !chart || !chart->IsDataSeqXYChart() || !design || !design->GetUserPolyLines() ||
      design->GetUserPolyLines()->Count() == 0 || !series || series->SerieCount() == 0)
    return false;
  TVClass_VDChartSerie* first = series->Serie(0);
  if (!first || !first->Pictures() || first->Pictures()->GetRecordCount() == 0) return false;
  TVClass_Table* sequence = AVardokObject->DATASEQ_TableNeeded(GetUserClassName());
  if (!sequence) return false;
  // The old records are dropped only after all checks have passed, so a call that returns false
  // leaves the existing sequence unchanged.
  sequence->ClearRecords();
  design->CalculateDataSequence(first, sequence);
  return true;
}

namespace {

// The integer of key AKey among "key=value" items; -1 when missing or no number.
qint32 LegendKey(const QStringList& AItems, QLatin1String AKey) {
  // Keys are compared without regard to case or surrounding blanks, and the first match decides.
  // "s = 2" gives 2 for the key S. If the first match holds no number the result is -1, even if a
  // later item has the same key.
  for (const QString& item : AItems) {
    const qint32 eq = item.indexOf(u'=');
    if (eq < 0 || item.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) != 0) continue;
    bool ok = false;
    const qint32 v = item.mid(eq + 1).trimmed().toInt(&ok);
    return ok ? v : -1;
  }
  return -1;
}

}  // namespace

// Fills the user texts whose name carries a legend mark for the given serie. In a name ending in
// "%LEG:S=1,L=2" the S item is compared with ASerieNr and the L item selects the legend line.
// Texts without the mark, or for another serie, keep their content.
void TVClass_DrawVDChart::CalcUserTextsLegends(qint32 ASerieNr, const TVClass_LegendMacros* ALegendMacros) {
  TVClass_VDChartDesign* design = VDChartParams() ? VDChartParams()->ChartDesign() : nullptr;
  TVClass_UserTexts* texts = design ? design->GetUserTexts() : nullptr;
  if (!texts || !ALegendMacros) return;
  const QLatin1String mark("%LEG:");
  for (qint32 i = 0; i < texts->Count(); ++i) {
    auto* text = dynamic_cast<TVClass_UserText*>(texts->CollectionItemClass(i));
    if (!text) continue;
    const qint32 at = text->Name().indexOf(mark, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    QStringList items;
    // Whatever stands before the mark is ignored, and the rest is split at the commas. Empty parts
    // are dropped, so a doubled or trailing comma does no harm.
    for (const QString& part : text->Name().mid(at + mark.size()).split(u','))
      if (!part.trimmed().isEmpty()) items << part.trimmed();
    if (LegendKey(items, QLatin1String("S")) != ASerieNr) continue;
    // Lines are counted from 1 in the name and from 0 in the macros, so L=2 fetches the legend
    // text with index 1.
    text->SetText(ALegendMacros->GetLegendText(LegendKey(items, QLatin1String("L")) - 1));
  }
}

// Builds one curve per serie. Unlike the other chart types it does not go through
// CreateSeriePictures, because each serie picks its object by sample number instead of being run
// for every object of the frame.
void TVClass_DrawVDChart::CreateGrainPictures() {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChartSeries* series = params && params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
  const TVClass_VDChartGrain* grain = VDChart() ? VDChart()->GrainChart() : nullptr;
  if (!list || !series || !grain) return;
  const QString unitSystem = INFO_UnitSystem();
  const QString database = GetDATA_DatabaseName();
  for (qint32 i = 0; i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->DataSource()) continue;
    // Sample numbers start at 1, so sample 3 is object 2. The cast comes before the subtraction so
    // that the calculation is done in signed numbers.
    const qint32 index = qint32(s->DataSource()->SampleNumber()) - 1;
    TVClass_LoadedVardokObject* loaded = DATA_NeedObject(index);
    // A sample that cannot be loaded costs only its own curve, and the loop goes on with the next
    // serie.
    if (!loaded || !loaded->LoadedObject) continue;
    QString sampleID;
    DATA_GetFrameObjectIdent(index, sampleID);
    TVClass_VDChartLineConnection* connection = s->VDChartLineConnection();
    list->MakeGrainSerie(loaded->LoadedObject, unitSystem, database, sampleID, QString(), s->LegendMacros(),
                         s->Pictures(), s->GrainCurveAreasNeeded(), connection ? connection->GetPolyCurve() : nullptr,
                         grain->DrawSum());
  }
}

// Works in three passes: regressions prepare the series they depend on, data series are loaded,
// then the computed series are derived. The order matters, because each pass reads what the one
// before has left in the series.
void TVClass_DrawVDChart::CreateTimeLinePictures() {
  TVClass_VDTimeLineSeries* series = TimeLineSeries();
  if (!series || !DATA_GetMesData()) return;
  // This has to precede the loading, since CreateTimeLineDataPictures decides about the time
  // window from the state of the serie at that moment.
  for (qint32 i = 0; i < series->Count(); ++i)
    if (TVClass_VDTimeLineSerie* s = series->Serie(i); s && s->SerieType() == gdtlsRegression && s->Regression())
      s->Regression()->SetDependentSeriesTimeRanges();
  for (qint32 i = 0; i < series->Count() && !GlobalAbortFlag; ++i) {
    TVClass_VDTimeLineSerie* s = series->Serie(i);
    // The frame index counts from 1. A serie whose object is not available is left out, and the
    // others are still loaded.
    if (s && s->SerieType() == gdtlsData && DATA_GetObject(s->DataSource()->MFrameObjIndex() - 1))
      CreateTimeLineDataPictures(s);
  }
  // The computing series in collection order, so that one may read another.
  for (qint32 i = 0; i < series->Count(); ++i) {
    // The abort flag ends only the loading above. The computed series are still derived from
    // whatever was loaded by then. A serie that reads another computed one must stand after it in
    // the collection.
    TVClass_VDTimeLineSerie* s = series->Serie(i);
    if (!s) continue;
    switch (s->SerieType()) {
      case gdtlsAggregation: series->CalcAggregation(s); break;
      case gdtlsRegression:
        if (s->Regression()) s->Regression()->CalcRegression();
        break;
      case gdtlsGenerator:
        if (s->Generator()) s->Generator()->CalcGeneratorLines();
        break;
      case gdtlsCheckedFixedLine:
        if (s->CheckedFixedLine()) s->CheckedFixedLine()->CalcCheckedFixedLine();
        break;
      default: break;
    }
  }
}

// Loads one data serie and fills its point table. The caller has already made sure that the object
// exists. The data comes either from a single investigation or from a query, and the steps at the
// end evaluate the finished points.
void TVClass_DrawVDChart::CreateTimeLineDataPictures(TVClass_VDTimeLineSerie* ASerie) {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  TVClass_VDTimeLineDataSource* source = ASerie->DataSource();
  const qint32 objectIndex = source->MFrameObjIndex() - 1;
  TVClass_LoadedVardokObject* loaded = DATA_GetObject(objectIndex);
  if (!list || !loaded) return;
  QStringList datTypes;
  source->GetUsedDatTypes(datTypes);

  QString invid;
  TVClass_VQSingleQuery* query = nullptr;
  TVQResultObjectType frameObjectType = tmofot_location;
  if (source->DataSourceType() != 0) {
    QStringList invids;
    DATA_GetINVIDList(objectIndex, source->DataSourceType(), invids);
    // The position counts from 1, and 0 means that none is chosen. With two identifiers found,
    // position 3 ends here and the serie stays without points, while position 2 takes the entry
    // with index 1.
    if (source->INVObjIndex() == 0 || invids.size() < source->INVObjIndex()) return;
    invid = invids.at(source->INVObjIndex() - 1);
    DATA_LoadMessData(invid, datTypes);
  } else {
    // In this branch invid receives the identifier of the frame object instead of an
    // investigation. CalcDataTimeLine is given it through the same argument in both cases,
    // together with the object type and the source type.
    query = FrameObjectQueryResult(objectIndex, source->QueryName(), frameObjectType, invid);
    if (!query) return;
  }

  ASerie->PrepareSpecialMacros();
  // A regression reading the series wants all of its data: an empty window, unused.
  std::unique_ptr<TV_Vardok> ownRange;
  const TVClass_VDTimeLineSerieTimeRange* range = ASerie->TimeRange();
  // The substitute is a temporary object, so the serie's own time range is not changed. The range
  // pointer refers into it, which is why it must live until CalcDataTimeLine has taken its values.
  if (ASerie->FUseRegressionTimeRange) {
    ownRange = TV_Vardok::CreateRuntime(TVClass_VDTimeLineSerieTimeRange::StaticClass());
    range = static_cast<const TVClass_VDTimeLineSerieTimeRange*>(ownRange.get());
  }
  // Sorting by time is requested for every serie. The other options are added according to the
  // settings of the source and the serie, and points for null values only when the curve is to
  // break at them.
  TTimeLineCalculationOptions options{tlcop_SortResultByTime};
  if (source->NULLNumericToZero()) options.Include(tlcop_NULLNumericToZero);
  if (ASerie->NeedSMPIds()) options.Include(tlcop_AddSMPIDs);
  if (ASerie->Graphic()->BreakCurveNULLValues()) options.Include(tlcop_AddNULLValuePoints);
  const TVClass_VDChartPointLabel* label = ASerie->Graphic()->PointLabel();
  list->CalcDataTimeLine(loaded->LoadedObject, INFO_UnitSystem(), query, frameObjectType, source->DataSourceType(),
                         invid, datTypes, source->PreSelection(), range->UseTimeRange(), range->StartAbsolute(),
                         range->EndAbsolute(), source->Formula(), label ? label->GetTextMacro() : QString(),
                         ASerie->LegendMacros(), ASerie->SpecialMacros(), ASerie->Pictures.get(), options);
  ownRange.reset();
  // The remaining steps evaluate the points and macros just calculated, so they have to follow
  // CalcDataTimeLine. They also come before normalisation, while the values are still in data
  // units.
  ASerie->ExtValueAxisRangeFromMacros();
  if (ASerie->Graphic()->BreakCurveNULLValues()) ASerie->CheckLineBreakNULL();
  ASerie->CheckMesFrequency();
  ASerie->CheckCalcStatistic();
  if (ASerie->CalculatedLines()) ASerie->CalculatedLines()->CalculateMacros(loaded->LoadedObject);
}

// Places all series on the time axis and on the left or right value axis. The first loop fixes the
// times and collects the value ranges, the second converts the values with the closed ranges.
// Without a usable time range or with either value axis missing, nothing is converted.
void TVClass_DrawVDChart::FinalTimeLineCalculation() {
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  TVClass_VDTimeLineSeries* series = TimeLineSeries();
  TVClass_VDTimeAxisRange* range = chart && chart->TimeAxis() ? chart->TimeAxis()->AxisRange() : nullptr;
  if (!series || !range) return;
  double start = 0, end = 0;
  if (!range->FinalStartEnd(series->MinTimeStamp, series->MaxTimeStamp, start, end)) return;
  TVClass_ValueAxisParams* left = chart->LeftYAxis() ? chart->LeftYAxis()->AxisParams() : nullptr;
  TVClass_ValueAxisParams* right = chart->RightYAxis() ? chart->RightYAxis()->AxisParams() : nullptr;
  if (!left || !right) return;
  left->ResetGesamtMinMax();
  right->ResetGesamtMinMax();
  // Each serie belongs to exactly one of the two axes, and any setting other than left means the
  // right one.
  auto axisOf = [&](Ttlca_axis AAxis) { return AAxis == tlca_aLeft ? left : right; };
  // These four types have a table of points. Fixed lines have only a constant value and are
  // handled separately in the first loop, and the second loop skips them.
  auto computed = [](TVDTimeLineSerieType AType) {
    return AType == gdtlsData || AType == gdtlsAggregation || AType == gdtlsRegression || AType == gdtlsGenerator;
  };

  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_VDTimeLineSerie* s = series->Serie(i);
    if (!s) continue;
    if (computed(s->SerieType())) {
      // The times have to be placed on the axis before the range statistic is calculated, as that
      // statistic is meant for the part of the serie that is shown.
      s->NormiereTimeRange(range, series->MinTimeStamp, series->MaxTimeStamp);
      TVClass_ValueAxisParams* y = axisOf(s->Calculation()->AxisType());
      // The statistic is evaluated first, so it is also calculated for a hidden serie. Only a
      // visible serie with at least one value in range widens the axis.
      if (s->CalculateShowRangeStatistic(true) > 0 && s->Graphic()->IsVisible())
        y->AlignGesamtMinMax(s->RangeStatisticResults.Res_Min, s->RangeStatisticResults.Res_Max);
      double macroMin = 0, macroMax = 0;
      if (s->CalculatedLines() && s->CalculatedLines()->GesamtMacroMinMax(macroMin, macroMax))
        y->AlignGesamtMinMax(macroMin, macroMax);
    } else if ((s->SerieType() == gdtlsFixedLine || s->SerieType() == gdtlsCheckedFixedLine) &&
               s->FixedLine()->ShowLine()) {
      s->NormiereTimeRange(range, series->MinTimeStamp, series->MaxTimeStamp);
      // A fixed line is a range of zero width: a line at 50 on an axis covering 10 to 40 extends
      // it to 50, so the line is not cut off.
      const double v = s->FixedLine()->FixedValue();
      axisOf(s->FixedLine()->AxisType())->AlignGesamtMinMax(v, v);
    }
  }
  left->CheckGesamtMinMax();
  right->CheckGesamtMinMax();

  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_VDTimeLineSerie* s = series->Serie(i);
    if (!s || !computed(s->SerieType())) continue;
    TVClass_ValueAxisParams* y = axisOf(s->Calculation()->AxisType());
    // From here on the value column holds axis positions instead of data units. The trends in the
    // next step are therefore calculated on normalised values, and the statistic is converted with
    // the same axis.
    y->NormiereWerte(s->Pictures.get(), tlp_Value, 0);
    if (s->CalculatedLines()) s->CalculatedLines()->CalculateTrends(s->Pictures.get(), 0, 1, false);
    s->NormiereStatistic(y);
    TVClass_VDTimeLineYAxis* yAxis = s->Calculation()->AxisType() == tlca_aLeft ? chart->LeftYAxis() : chart->RightYAxis();
    TVClass_CurveVisualResults* bands = nullptr;
    // Only regressions and generators have results of this kind. For data and aggregation series
    // the pointer stays null and the step is skipped.
    if (s->SerieType() == gdtlsRegression && s->Regression()) bands = s->Regression()->CurveVisualResults();
    if (s->SerieType() == gdtlsGenerator && s->Generator()) bands = s->Generator()->CurveVisualResults();
    if (bands) bands->NormiereDisplayYResults(yAxis);
  }
}

// Names the drawn area in which the point of a sample lies, in Piper and Durov charts only. The
// result is empty for other types, for samples without a valid position and for points outside
// every area.
QString TVClass_DrawVDChart::CALC_AreaClassification(const TVClass_Record* ARecord) {
  TVClass_VDChart* chart = VDChart();
  if (!chart || !DATA_GetMesData()) return QString();
  // Both coordinates start as NaN, so if the classification leaves either one unset, the test for
  // finite values below rejects the sample.
  double x = std::numeric_limits<double>::quiet_NaN(), y = x;
  const TCTO_DiagrammTyp type = chart->ChartType();
  TVClass_DiagParams* params = HydrochemicalParams(chart, type);
  if (type == gdtPiper && params) TVClass_MesdataInvidList::AreaClassification_Piper(params, ARecord, x, y);
  else if (type == gdtDurov && params) TVClass_MesdataInvidList::AreaClassification_Durov(params, ARecord, x, y);
  else return QString();
  // A sample that cannot be evaluated lies in no area.
  constexpr double kLimit = std::numeric_limits<qint32>::max() / 1000.0;
  // The limit is the largest 32-bit integer divided by 1000, about 2147483.6. It keeps the
  // multiplication by 1000 below within the integer range, where the conversion is defined.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= kLimit || std::fabs(y) >= kLimit) return QString();
  // The regions use integer coordinates at 1000 times the chart's scale. A position of 0.4567
  // becomes 457, so areas are told apart to about a thousandth of a unit.
  const QPoint point(qint32(std::nearbyint(1000 * x)), qint32(std::nearbyint(1000 * y)));
  TVClass_VDChartDesign* design = VDChartParams() ? VDChartParams()->ChartDesign() : nullptr;
  TVClass_UserPolyLines* lines = design ? design->GetUserPolyLines() : nullptr;
  if (!lines) return QString();
  // The regions live for this search only, whatever happens.
  struct TRegions {
    TVClass_UserPolyLines* Lines;
    ~TRegions() { Lines->DeleteRegions1000(); }
  } regions{lines};
  // The regions must exist before the search, and the guard above removes them on every way out.
  // The name is copied into the return value before that happens.
  lines->PrepareRegions1000();
  for (qint32 i = 0; i < lines->Count(); ++i) {
    const TVClass_UserPolyLine* line = lines->Item(i);
    const TVClass_PolyPoints* points = line ? line->PolyPoints() : nullptr;
    // The first match in collection order wins, so where areas overlap the order of the polylines
    // decides which name is returned.
    if (points && points->PolyRegion1000 && points->PolyRegion1000->contains(point)) return line->Name();
  }
  return QString();
}
