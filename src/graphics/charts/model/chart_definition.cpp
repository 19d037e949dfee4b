/*
 * Sets up the object tree behind a chart: the settings object holds the drawn series, the chart
 * with one sub-object per chart kind, and the design. Children are created in InitProperties under
 * fixed numbers, and the getters find them again by those numbers. Each series owns a runtime
 * table of points, and the statistics, trends, category labels and legend texts are calculated
 * from it. The points therefore have to be filled first, then come statistics, then legends. The
 * Stiff chart fills two tables of its own from its parameter lists, and the last functions handle
 * localized texts.
 */
#include "graphics/charts/model/chart_definition.h"

#include <QRegularExpression>
#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "data/queries/selectors.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/rose_chart.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/logs/value_axis.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/user_texts.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "drawing/user_polyline.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/table_selection.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "graphics/timelines/time_line_chart.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The number in each entry is the key of the property. It must agree with the number used in
// InitProperties and in the getters: data source entry 6, for example, is created with
// InitVardokClass(6, ...) and read with GetObjectAs(6). Changing one of them alone breaks the
// link.
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartXYSeriesParameters, TV_Vardok, 910,
                       {1, "XFormula", "TV_PropertyString"},
                       {2, "YFormula", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDataSource, TV_Vardok, 315,
                       {1, "DataSourceType", "TV_PropertyByte"},
                       {2, "INVArtenField", "TV_PropertyString"},
                       {3, "INVArten", "TV_PropertyString"},
                       {4, "INVArtenExcl", "TV_PropertyBoolean"},
                       {5, "MFrameObjIndex", "TV_PropertyWord16"},
                       {6, "PreSelection", "TVClass_PreSelection"},
                       {7, "TableSelection", "TVClass_TableSelection"},
                       {8, "QueryName", "TV_PropertyString"},
                       {10, "SampleNumber", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartSerie, TV_Vardok, 313,
                       {1, "UserCaption", "TV_PropertyString"},
                       {2, "DataSource", "TVClass_VDChartDataSource"},
                       {3, "Symbol", "TVClass_DataSeqSymbol"},
                       {4, "PointLabel", "TVClass_VDChartPointLabel"},
                       {5, "LegendMacros", "TVClass_LegendMacros"},
                       {6, "VDChartLineConnection", "TVClass_VDChartLineConnection"},
                       {7, "CurveAreas", "TVClass_GrainConfCurveAreas"},
                       {8, "CalculatedLines", "TVClass_VDTimeLineSpecials"},
                       {9, "ShowInLegend", "TV_PropertyBoolean"},
                       {10, "XYSeriesParameters", "TVClass_VDChartXYSeriesParameters"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartSeries, TV_Vardok, 312, {0, "VDChartSerie", "TVClass_VDChartSerie"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDrawSeries, TV_Vardok, 314, {1, "VDChartSeries", "TVClass_VDChartSeries"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartStiff, TV_Vardok, 1289,
                       {1, "VDChartAxisX", "TVClass_VDChartAxis"},
                       {2, "VDChartAxisY", "TVClass_VDChartAxis"},
                       {3, "VDChartDataSource", "TVClass_VDChartDataSource"},
                       {4, "ChartParamsLists", "TVClass_ChartParamsLists"},
                       {5, "VDTimeAxisRange", "TVClass_VDTimeAxisRange"},
                       {6, "TimeRangeStart", "TV_PropertyDateTime"},
                       {7, "TimeRangeEnd", "TV_PropertyDateTime"},
                       {8, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChart, TV_Vardok, 240,
                       {1, "ChartType", "TV_PropertyByte"},
                       {2, "Triangle", "TVClass_VDChartTriangle"},
                       {3, "XYChart", "TVClass_VDChartXY"},
                       {4, "PiperChart", "TVClass_VDChartPiper"},
                       {5, "DurovChart", "TVClass_VDChartDurov"},
                       {6, "GeneseChart", "TVClass_VDChartGenese"},
                       {7, "TimelineChart", "TVClass_VDTimeLineChart"},
                       {8, "SingleCharts", "TVClass_VDSingleCharts"},
                       {9, "GrainChart", "TVClass_VDChartGrain"},
                       {10, "SchoellerChart", "TVClass_VDChartSchoeller"},
                       {11, "RoseChart", "TVClass_VDChartRose"},
                       {12, "CircleChart", "TVClass_VDChartCircle"},
                       {13, "StiffChart", "TVClass_VDChartStiff"},
                       {14, "Boxplot", "TVClass_VDChartBoxplot"},
                       {15, "Histogram", "TVClass_VDChartHistogram"},
                       {16, "DurovN", "TVClass_VDChartDurovN"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartParams, TV_Vardok, 310,
                       {1, "DrawSeries", "TVClass_VDChartDrawSeries"},
                       {2, "VDChart", "TVClass_VDChart"},
                       {3, "ChartTemplate", "TVClass_VDChartTemplate"},
                       {4, "TimeLineDrawSeries", "TVClass_VDTimeLineDrawSeries"},
                       {5, "ChartDesign", "TVClass_VDChartDesign"})

void AddUsedDatTypes(const QString& AFormula, QStringList& AList) {
  // "$DT:FIELD$": the three characters before the ":" of every reference.
  static const QRegularExpression ref(QStringLiteral("\\$([^$:]{3}):"));
  // A formula such as "$ABC:X$+$ABC:Y$-$DEF:Z$" adds ABC and DEF, in order of first appearance. A
  // reference with more or fewer than three characters before the colon does not match.
  for (auto it = ref.globalMatch(AFormula); it.hasNext();) {
    const QString dt = it.next().captured(1);
    // The list may already hold entries from other formulas or series. They stay, and the check
    // against them keeps the list free of repeats over several calls.
    if (!AList.contains(dt)) AList.append(dt);
  }
}

// ---- XY series parameters and data source ----------------------------------------------------

void TVClass_VDChartXYSeriesParameters::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_VDChartDataSource::InitProperties() {
  inherited::InitProperties();
  // A default is written only if InitProperty returns true; otherwise the property keeps the value
  // it has. The same pattern guards the query name and the sample number below.
  if (InitProperty<TV_PropertyByte>(1)) SetDataSourceType(8);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyWord16>(5);
  InitVardokClass<TVClass_PreSelection>(6, 1);
  InitVardokClass<TVClass_TableSelection>(7, 2);
  if (InitProperty<TV_PropertyString>(8)) SetQueryName(QStringLiteral("->UTQREP"));
  if (InitProperty<TV_PropertyWord16>(10)) SetSampleNumber(1);
}

TVClass_PreSelection* TVClass_VDChartDataSource::PreSelection() const { return GetObjectAs<TVClass_PreSelection>(6); }

TVClass_TableSelection* TVClass_VDChartDataSource::TableSelection() const {
  return GetObjectAs<TVClass_TableSelection>(7);
}

// Climbs from the parent upwards and lets the nearest chart settings decide. Returns false if
// there are none above the data source or if they have no chart.
bool TVClass_VDChartDataSource::SerieInGrainChart() const {
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (const auto* params = dynamic_cast<const TVClass_VDChartParams*>(p))
      return params->VDChart() && params->VDChart()->ChartType() == gdtGrain;
  return false;
}

// ---- Series ----------------------------------------------------------------------------------

void TVClass_VDChartSerie::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VDChartDataSource>(2, 1);
  InitVardokClass<TVClass_DataSeqSymbol>(3, 2);
  InitVardokClass<TVClass_VDChartPointLabel>(4, 3);
  InitVardokClass<TVClass_LegendMacros>(5, 4);
  InitVardokClass<TVClass_VDChartLineConnection>(6, 5);
  InitVardokClass<TVClass_GrainConfCurveAreas>(7, 6);
  InitVardokClass<TVClass_VDTimeLineSpecials>(8, 7);
  // A series appears in the legend unless this is switched off, so the default has to be set
  // explicitly here.
  if (InitProperty<TV_PropertyByte>(9)) SetShowInLegend(true);
  InitVardokClass<TVClass_VDChartXYSeriesParameters>(10, 8);
}

// The point table exists from here until FreeRuntimeData, and ResetPictures only exchanges it for
// an empty one.
void TVClass_VDChartSerie::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ResetPictures();
}

// Releases in the reverse order of creation: first the data of this class, then that of the base
// class.
void TVClass_VDChartSerie::FreeRuntimeData() {
  FPictures.reset();
  FGrainCurveAreas.reset();
  inherited::FreeRuntimeData();
}

// Puts a new empty table in place of the old one, so a table pointer taken from Pictures() earlier
// must be fetched again. The runtime curve areas go with the points. Minimum, maximum and
// statistic results are not reset and stay as they were until the next calculation.
void TVClass_VDChartSerie::ResetPictures() {
  FPictures = TVClass_Table::CreateRoot();
  FGrainCurveAreas.reset();
}

// These are the runtime areas, not the stored ones that CurveAreas() returns. The result is null
// until GrainCurveAreasNeeded has created them, and again after ResetPictures.
TVClass_GrainConfCurveAreas* TVClass_VDChartSerie::GrainCurveAreas() const {
  return dynamic_cast<TVClass_GrainConfCurveAreas*>(FGrainCurveAreas.get());
}

// Creates the areas on first use and returns the same object afterwards, until ResetPictures or
// FreeRuntimeData drops it.
TVClass_GrainConfCurveAreas* TVClass_VDChartSerie::GrainCurveAreasNeeded() {
  if (!FGrainCurveAreas) FGrainCurveAreas = TVClass_GrainConfCurveAreas::CreateLocal();
  return GrainCurveAreas();
}

QString TVClass_VDChartSerie::GetUserClassName() const {
  return UserCaption().isEmpty() ? GetMsgText(1746) : UserCaption();
}

TVClass_DataSeqSymbol* TVClass_VDChartSerie::Symbol() const { return GetObjectAs<TVClass_DataSeqSymbol>(3); }
TVClass_VDChartPointLabel* TVClass_VDChartSerie::PointLabel() const {
  return GetObjectAs<TVClass_VDChartPointLabel>(4);
}
TVClass_LegendMacros* TVClass_VDChartSerie::LegendMacros() const { return GetObjectAs<TVClass_LegendMacros>(5); }
TVClass_VDChartLineConnection* TVClass_VDChartSerie::VDChartLineConnection() const {
  return GetObjectAs<TVClass_VDChartLineConnection>(6);
}
TVClass_GrainConfCurveAreas* TVClass_VDChartSerie::CurveAreas() const {
  return GetObjectAs<TVClass_GrainConfCurveAreas>(7);
}
TVClass_VDTimeLineSpecials* TVClass_VDChartSerie::CalculatedLines() const {
  return GetObjectAs<TVClass_VDTimeLineSpecials>(8);
}

// With a parameter count of 1 the general method below reads just AColumn in each record.
void TVClass_VDChartSerie::CalculateDataMinMax(qint32 AColumn) {
  CalculateDataMinMaxSchoeller(AColumn, 1);
}

// Finds one common range over several value columns, which lie two apart: AColumn 1 with three
// parameters reads columns 1, 3 and 5. Without records or parameters both limits end up as 0.
void TVClass_VDChartSerie::CalculateDataMinMaxSchoeller(qint32 AColumn, qint32 AParamCount) {
  DataMinValue = 0;
  DataMaxValue = 0;
  const qint32 n = FPictures ? FPictures->GetRecordCount() : 0;
  bool first = true;
  for (qint32 r = 0; r < n && AParamCount > 0; ++r) {
    const TVClass_Record* rec = FPictures->GetRecord(r);
    for (qint32 i = 0; i < AParamCount; ++i) {
      const double v = rec->GetValueReal(AColumn + 2 * i);
      // The first value sets both limits, so the 0 assigned above does not count as data. Values 3
      // and 7 give 3 to 7, not 0 to 7.
      if (first || v < DataMinValue) DataMinValue = v;
      if (first || v > DataMaxValue) DataMaxValue = v;
      first = false;
    }
  }
}

// Same rule for values already held in an array: the first element seeds both limits, and an empty
// array gives 0 and 0.
void TVClass_VDChartSerie::CalculateDataMinMax(const TVD_ValueArray& AValues) {
  DataMinValue = 0;
  DataMaxValue = 0;
  for (size_t i = 0; i < AValues.size(); ++i) {
    const double v = AValues[i];
    if (i == 0 || v < DataMinValue) DataMinValue = v;
    if (i == 0 || v > DataMaxValue) DataMaxValue = v;
  }
}

// Copies column 0 as X and column 1 as Y in record order. Both vectors get an entry per record, so
// equal indexes belong to the same point. The copy does not follow later changes of the table.
TChartPointColumns TVClass_VDChartSerie::ReadPointColumns() const {
  TChartPointColumns c;
  const qint32 n = FPictures ? FPictures->GetRecordCount() : 0;
  c.X.reserve(size_t(n));
  c.Y.reserve(size_t(n));
  for (qint32 r = 0; r < n; ++r) {
    const TVClass_Record* rec = FPictures->GetRecord(r);
    c.X.push_back(rec->GetValueReal(0));
    c.Y.push_back(rec->GetValueReal(1));
  }
  return c;
}

void TVClass_VDChartSerie::CalculateXRecordCategories() {
  const qint32 n = FPictures ? FPictures->GetRecordCount() : 0;
  // Overwrites X with the running number of the record, so three records get 1, 2 and 3. Whatever
  // column 0 held before is lost.
  for (qint32 r = 0; r < n; ++r) FPictures->GetRecord(r)->SetValueReal(0, r + 1, 0);
}

// Replaces the labels of the axis by one per record, with the text from column 7. The position is
// what column 0 holds at the time of the call, so that column must have its final values by then.
void TVClass_VDChartSerie::CalculateCategorieLabels(TVClass_ValueAxisParams* Axis) {
  if (!Axis || !Axis->CategorieLabels()) return;
  TCategorieLabels* labels = Axis->CategorieLabels();
  labels->FreeAll();
  // Together with the empty label at 1 after the loop, this puts a blank entry at both ends of the
  // 0 to 1 range.
  labels->AddLabel(0, QString());
  const qint32 n = FPictures ? FPictures->GetRecordCount() : 0;
  for (qint32 r = 0; r < n; ++r) {
    const TVClass_Record* rec = FPictures->GetRecord(r);
    labels->AddLabel(rec->GetValueReal(0), rec->GetValue(7));
  }
  labels->AddLabel(1, QString());
}

// Uses the point table directly, so it may be called only while the runtime data exists.
void TVClass_VDChartSerie::CalculateSummaryStatistic() {
  double minX = 0, maxX = 0;
  FPictures->CalculateParameterStatistic(0, 1, FullStatisticResults, minX, maxX);
}

// Variant for columns read earlier with ReadPointColumns. With no points the results stay in their
// reset state.
void TVClass_VDChartSerie::CalculateSummaryStatistic(const TChartPointColumns& AColumns) {
  TSummaryStatisticResults& r = FullStatisticResults;
  r.ResetValues();
  if (AColumns.X.empty()) return;
  // Takes the first and last X as limits without searching, so X must be in ascending order. For
  // 2, 5, 9 the limits are 2 and 9.
  r.SerieMinX = AColumns.X.front();
  r.SerieMaxX = AColumns.X.back();
  r.WeightedAvarageX = AColumns.X;
  CalcValueStatistics(AColumns.Y, r);
}

qint32 TVClass_VDChartSerie::CalculateShowRangeStatistic(bool AUseNormValues) {
  return FPictures->CalculateRangeStatistic(0, 1, RangeStatisticResults, AUseNormValues);
}

// Calculates the statistic of the points inside the shown range and returns how many there were. X
// values -0.1, 0, 0.5, 1.2 with Y values 4, 5, 6, 7 keep 5 and 6 and return 2. Surplus entries of
// the longer array are ignored.
qint32 TVClass_VDChartSerie::CalculateShowRangeStatistic(const TVD_ValueArray& ANormalisedX, const TVD_ValueArray& AY) {
  RangeStatisticResults.ResetValues();
  TVD_ValueArray values;
  for (size_t i = 0; i < ANormalisedX.size() && i < AY.size(); ++i) {
    const double x = ANormalisedX[i];
    // Both limits belong to the range. The negated form also drops a NaN, for which every
    // comparison is false.
    if (!(x >= 0 && x <= 1)) continue;
    values.push_back(AY[i]);
    RangeStatisticResults.WeightedAvarageX.push_back(x);
  }
  // With no point in range the results keep their reset state, and the return value 0 tells the
  // caller so.
  if (!values.empty()) CalcValueStatistics(values, RangeStatisticResults);
  return static_cast<qint32>(values.size());
}

// Passes both the full and the range results to the same axis, so both have to be calculated
// before this call.
void TVClass_VDChartSerie::NormiereStatistic(TVClass_ValueAxisParams* AValueAxisParams) {
  if (!AValueAxisParams) return;
  AValueAxisParams->NormiereStatisticResults(FullStatisticResults);
  AValueAxisParams->NormiereStatisticResults(RangeStatisticResults);
}

// Collects from the X formula first and then from the Y formula. Types already in AList are not
// added again.
void TVClass_VDChartSerie::GetUsedDatTypes(QStringList& AList) const {
  if (const TVClass_VDChartXYSeriesParameters* p = XYSeriesParameters()) {
    AddUsedDatTypes(p->XFormula(), AList);
    AddUsedDatTypes(p->YFormula(), AList);
  }
}

void TVClass_VDChartSeries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VDChartSerie::StaticClass());
}

void TVClass_VDChartSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VDChartSerie::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3101;
  // A chart may have no series at all, so code that wants the first one has to check the count, as
  // GetFrameQueryName does.
  CollectionOptions.MinItemCount = 0;
}

// The cast gives null for an item that is not a chart series, which is why the loops below test
// each result.
TVClass_VDChartSerie* TVClass_VDChartSeries::Serie(qint32 AIndex) const {
  return dynamic_cast<TVClass_VDChartSerie*>(CollectionItemClass(AIndex));
}

TVClass_VDChartSerie* TVClass_VDChartSeries::AddSerie() { return AddClassToCollection<TVClass_VDChartSerie>(); }

// Legend texts are reset together with the points they were calculated from; otherwise the legend
// would go on showing results of data that is gone.
void TVClass_VDChartSeries::ClearPictures() {
  for (qint32 i = 0; i < SerieCount(); ++i)
    if (TVClass_VDChartSerie* s = Serie(i)) {
      s->ResetPictures();
      if (s->LegendMacros()) s->LegendMacros()->ResetLegendTexts();
    }
}

// One series with at least one record is enough; the search stops there.
bool TVClass_VDChartSeries::HasPictures() const {
  for (qint32 i = 0; i < SerieCount(); ++i)
    if (const TVClass_VDChartSerie* s = Serie(i); s && s->Pictures() && s->Pictures()->GetRecordCount() > 0)
      return true;
  return false;
}

void TVClass_VDChartSeries::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                       QStringList* AList) {
  // The blank after the arrow matters. The default name "->UTQREP" has none, so it is neither
  // renamed nor listed here.
  const QString prefix = QStringLiteral("-> ");
  for (qint32 i = 0; i < SerieCount(); ++i) {
    TVClass_VDChartDataSource* ds = Serie(i) ? Serie(i)->DataSource() : nullptr;
    if (!ds || !ds->QueryName().startsWith(prefix)) continue;
    // Renaming "A" to "B" turns "-> A" into "-> B". With an empty old name nothing is renamed and
    // the call only collects names.
    if (!AOldName.isEmpty() && ds->QueryName() == prefix + AOldName) ds->SetQueryName(prefix + ANewName);
    // Comes after the renaming, so the list receives the new name. Names keep their prefix, and a
    // query used by two series is listed twice.
    if (AList) AList->append(ds->QueryName());
  }
}

// Replaces the data source type of every series that has a data source, including types set by the
// user.
void TVClass_VDChartSeries::SetGrainDefaults() {
  for (qint32 i = 0; i < SerieCount(); ++i)
    if (TVClass_VDChartSerie* s = Serie(i); s && s->DataSource()) s->DataSource()->SetDataSourceType(9);
}

void TVClass_VDChartSeries::CalculateChartSpecialsLegendText() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDChartSerie* s = Serie(i);
    TVClass_VDTimeLineSpecials* lines = s ? s->CalculatedLines() : nullptr;
    if (!lines) continue;
    // The range results are refreshed only for series with a user time range, and before the
    // legend text that receives them. The full statistic is taken as it stands, so
    // CalculateSummaryStatistic has to run earlier.
    if (lines->HasTimeRangeUser()) s->CalculateShowRangeStatistic(false);
    lines->CalculateLegendsText(s->Pictures(), s->FullStatisticResults, s->RangeStatisticResults);
  }
}

void TVClass_VDChartSeries::CalculateTrendStatistics() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDChartSerie* s = Serie(i);
    if (!s) continue;
    // Trends run between the smallest and largest X, so column 0 is measured first. This
    // overwrites DataMinValue and DataMaxValue; a range of another column stored there must be
    // used before or calculated anew.
    s->CalculateDataMinMax(0);
    if (s->CalculatedLines()) s->CalculatedLines()->CalculateTrends(s->Pictures(), s->DataMinValue, s->DataMaxValue, true);
  }
}

// Entry i of AColumns belongs to series i. Series beyond the end of the vector keep the results
// they have.
void TVClass_VDChartSeries::CalculateSummaryStatistic(const std::vector<TChartPointColumns>& AColumns) {
  for (qint32 i = 0; i < SerieCount() && size_t(i) < AColumns.size(); ++i)
    if (TVClass_VDChartSerie* s = Serie(i)) s->CalculateSummaryStatistic(AColumns[size_t(i)]);
}

void TVClass_VDChartSeries::CalculateTrendStatistics(const std::vector<TChartPointColumns>& AColumns) {
  for (qint32 i = 0; i < Count() && size_t(i) < AColumns.size(); ++i) {
    TVClass_VDChartSerie* s = Serie(i);
    if (!s) continue;
    // Only the X limits come from the given columns. The trends themselves are still calculated
    // from the point table of the series.
    s->CalculateDataMinMax(AColumns[size_t(i)].X);
    if (s->CalculatedLines()) s->CalculatedLines()->CalculateTrends(s->Pictures(), s->DataMinValue, s->DataMaxValue, true);
  }
}

std::vector<TChartPointColumns> TVClass_VDChartSeries::ReadPointColumns() const {
  std::vector<TChartPointColumns> columns;
  for (qint32 i = 0; i < SerieCount(); ++i) {
    const TVClass_VDChartSerie* s = Serie(i);
    // A missing series adds an empty entry instead of none. Otherwise the entries after it would
    // move up by one and be matched to the wrong series in the methods that take these columns.
    columns.push_back(s ? s->ReadPointColumns() : TChartPointColumns());
  }
  return columns;
}

void TVClass_VDChartSeries::CalculateSummaryStatistic() {
  for (qint32 i = 0; i < SerieCount(); ++i)
    if (TVClass_VDChartSerie* s = Serie(i)) s->CalculateSummaryStatistic();
}

void TVClass_VDChartSeries::GetUsedDatTypes(QStringList& AList) const {
  for (qint32 i = 0; i < SerieCount(); ++i)
    if (const TVClass_VDChartSerie* s = Serie(i)) s->GetUsedDatTypes(AList);
}

// Without a list this is a plain yes or no question and ends at the first hit. With a list it goes
// through all series, so that the list becomes complete.
bool TVClass_VDChartSeries::HasQVSelectors(QStringList* AList) const {
  bool found = false;
  for (qint32 i = 0; i < SerieCount(); ++i) {
    const TVClass_VDChartDataSource* ds = Serie(i) ? Serie(i)->DataSource() : nullptr;
    if (!ds) continue;
    // The preselection does not count for data source type 0, while the table selection is
    // examined for each type.
    if (ds->DataSourceType() != 0 && ds->PreSelection() && ds->PreSelection()->HasQVSelectors(AList)) found = true;
    if (found && !AList) return true;
    if (ds->TableSelection() && ds->TableSelection()->HasQVSelector(AList)) found = true;
    if (found && !AList) return true;
  }
  return found;
}

bool TVClass_VDChartSeries::HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam) {
  bool changed = false;
  for (qint32 i = 0; i < SerieCount(); ++i) {
    TVClass_VDChartDataSource* ds = Serie(i) ? Serie(i)->DataSource() : nullptr;
    if (!ds) continue;
    // Every series is offered the value, also after one took it.
    if (ds->DataSourceType() != 0 && ds->PreSelection() &&
        ds->PreSelection()->HasChangedQVSelectors(ASelectorName, ASelectorParam))
      changed = true;
    // A separate test and not an alternative to the one above, so the table selection gets the
    // value even if the preselection has already taken it.
    if (ds->TableSelection() && ds->TableSelection()->HasChangedQVSelector(ASelectorName, ASelectorParam))
      changed = true;
  }
  return changed;
}

void TVClass_VDChartDrawSeries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartSeries>(1, 1);
}

// ---- Stiff chart -----------------------------------------------------------------------------

void TVClass_VDChartStiff::InitProperties() {
  inherited::InitProperties();
  // The result is kept for AfterInitProperties, which writes the chart defaults only if it was
  // true.
  FWasInitialized = InitVardokClass<TVClass_VDChartAxis>(1, 1);
  InitVardokClass<TVClass_VDChartAxis>(2, 2);
  InitVardokClass<TVClass_VDChartDataSource>(3, 3);
  InitVardokClass<TVClass_ChartParamsLists>(4, 4);
  InitVardokClass<TVClass_VDTimeAxisRange>(5, 5);
  InitProperty<TV_PropertyDateTime>(6);
  InitProperty<TV_PropertyDateTime>(7);
  InitVardokClass<TVClass_SignOutLine>(8, 6);
}

void TVClass_VDChartStiff::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Without this return the code below would overwrite the axis settings and fill of a chart that
  // already has its own.
  if (!FWasInitialized) return;
  if (TVClass_ValueAxisParams* x = VDChartAxisX()->GetAxisParams()) {
    // The general preparation comes first, so that the settings after it are the ones that remain.
    x->PrepareForCharts();
    x->SetCutDec(true);
    x->SetUserRange(true);
    x->SetLogScale(false);
    x->SetUserVon(0.0);
    x->SetUserBis(5.0);
    x->SetAnzahlHaupt(5);
    x->SetAnzahlTeil(0);
    x->SetDecimals(1);
  }
  if (TVClass_ValueAxisParams* y = VDChartAxisY()->GetAxisParams()) {
    y->PrepareForCharts();
    y->SetCutDec(true);
    y->SetUserRange(true);
    y->SetLogScale(false);
    // The Y axis runs from 0 to 1 because CalculateCategoriesPositions places the parameters as
    // fractions in that range. A different range would shift them.
    y->SetUserVon(0.0);
    y->SetUserBis(1.0);
    y->SetAnzahlHaupt(0);
    y->SetAnzahlTeil(0);
    y->SetDecimals(1);
    y->SetDrawAxis(false);
  }
  if (TVClass_GraphicSign* sign = SignOutLine()->GetSign()) {
    sign->GetColors()->SetUserDefined(true);
    sign->GetColors()->SetSignColor(0x008080);
    sign->GetSignDefs()->SetSignType(FTVL_Brush);
    sign->GetSignDefs()->MainSign(1)->SetIndex(1);
  }
}

void TVClass_VDChartStiff::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Creates both result tables, so they exist, though empty, before the first PrepareResultTable.
  ClearResultTable();
}

void TVClass_VDChartStiff::FreeRuntimeData() {
  FLeft.reset();
  FRight.reset();
  inherited::FreeRuntimeData();
}

TVClass_VDChartAxis* TVClass_VDChartStiff::VDChartAxisX() const { return GetObjectAs<TVClass_VDChartAxis>(1); }
TVClass_VDChartAxis* TVClass_VDChartStiff::VDChartAxisY() const { return GetObjectAs<TVClass_VDChartAxis>(2); }
TVClass_ChartParamsLists* TVClass_VDChartStiff::ChartParamsLists() const {
  return GetObjectAs<TVClass_ChartParamsLists>(4);
}
TVClass_VDTimeAxisRange* TVClass_VDChartStiff::VDTimeAxisRange() const {
  return GetObjectAs<TVClass_VDTimeAxisRange>(5);
}
TVClass_SignOutLine* TVClass_VDChartStiff::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(8); }

// Both sides are always renewed together. Table pointers taken before this call must not be used
// afterwards.
void TVClass_VDChartStiff::ClearResultTable() {
  FLeft = TVClass_Table::CreateRoot();
  FRight = TVClass_Table::CreateRoot();
}

// Spreads the parameter lists evenly over the height, with the first list at the highest value.
// Parameters 0 and 1 of a list are the left and right side and get the same position. A list
// without parameters keeps its place, which leaves a gap.
void TVClass_VDChartStiff::CalculateCategoriesPositions() {
  TVClass_ChartParamsLists* lists = ChartParamsLists();
  TVClass_ValueAxisParams* y = VDChartAxisY() ? VDChartAxisY()->GetAxisParams() : nullptr;
  if (!lists || !y) return;
  const qint32 n = lists->Count();
  for (qint32 i = 0; i < n; ++i) {
    TVClass_ChartParamsList* list = lists->List(i);
    TVClass_SingleChartParams* params = list ? list->SingleChartParams() : nullptr;
    if (!params) continue;
    // Dividing by n + 1 keeps the positions off both ends: three lists give 0.75, 0.5 and 0.25
    // before the axis converts them. m_PercentValue thus holds a position here, not a share.
    const double position = y->NormiereEinzelWert(double(n - i) / double(n + 1));
    for (qint32 side = 0; side < 2 && side < params->Count(); ++side)
      if (TVClass_SingleChartParam* p = params->Param(side)) p->m_PercentValue = position;
  }
}

namespace {

// Fills the category labels of the Y axis with the parameter titles of one side. Both sides share
// this one label list, so preparing the right side discards the left labels; the left ones have to
// be used first.
void PrepareStiffLabels(TVClass_VDChartStiff& AStiff, qint32 ASide) {
  TVClass_ValueAxisParams* y = AStiff.VDChartAxisY() ? AStiff.VDChartAxisY()->GetAxisParams() : nullptr;
  if (!y || !y->CategorieLabels()) return;
  // The axis' own clearing leaves default labels behind.
  y->CategorieLabels()->FreeAll();
  // The labels are placed at m_PercentValue, so the positions must be current before the loop
  // reads them.
  AStiff.CalculateCategoriesPositions();
  TVClass_ChartParamsLists* lists = AStiff.ChartParamsLists();
  for (qint32 i = 0; lists && i < lists->Count(); ++i) {
    TVClass_ChartParamsList* list = lists->List(i);
    const TVClass_SingleChartParam* p =
        list && list->SingleChartParams() ? list->SingleChartParams()->Param(ASide) : nullptr;
    if (p) y->CategorieLabels()->AddLabel(p->m_PercentValue, p->GetTitle());
  }
}

}  // namespace

void TVClass_VDChartStiff::PrepareCategoriesLabelsLeft() { PrepareStiffLabels(*this, 0); }
void TVClass_VDChartStiff::PrepareCategoriesLabelsRight() { PrepareStiffLabels(*this, 1); }

// Rebuilds both tables from the parameter lists, with the value in column 0 and the position in
// column 1. The m_Value fields must be filled before the call.
void TVClass_VDChartStiff::PrepareResultTable() {
  ClearResultTable();
  CalculateCategoriesPositions();
  TVClass_ChartParamsLists* lists = ChartParamsLists();
  for (qint32 i = 0; lists && i < lists->Count(); ++i) {
    TVClass_ChartParamsList* list = lists->List(i);
    TVClass_SingleChartParams* params = list ? list->SingleChartParams() : nullptr;
    if (!params) continue;
    // Fetched after ClearResultTable, which has replaced both tables. The index equals the
    // parameter index: 0 is left, 1 is right.
    TVClass_Table* tables[2] = {FLeft.get(), FRight.get()};
    // A list with a single parameter gets a record on the left only, so equal record numbers in
    // the two tables need not come from the same list.
    for (qint32 side = 0; side < 2 && side < params->Count(); ++side) {
      const TVClass_SingleChartParam* p = params->Param(side);
      if (!p) continue;
      TVClass_Record* r = tables[side]->AppendRecord();
      r->SetValueReal(0, p->m_Value, 6);
      r->SetValueReal(1, p->m_PercentValue, 6);
    }
  }
}

double TVClass_VDChartStiff::GetMaxXValue() const {
  if (!FRight || FRight->GetRecordCount() == 0) return 0;
  // Starting from a real record rather than from 0 keeps the result right for negative values: -3
  // and -1 give -1.
  double m = FRight->GetRecord(0)->GetValueReal(0);
  for (const TVClass_Table* t : {FLeft.get(), FRight.get()})
    for (qint32 r = 0; t && r < t->GetRecordCount(); ++r) m = std::max(m, t->GetRecord(r)->GetValueReal(0));
  return m;
}

// ---- Chart definition ------------------------------------------------------------------------

void TVClass_VDChart::InitProperties() {
  inherited::InitProperties();
  // The sub-objects of the different chart kinds exist side by side, and ChartType tells which one
  // applies. Changing the type therefore leaves the settings of the other kinds in place.
  if (InitProperty<TV_PropertyByte>(1)) SetChartType(gdtTimeLine);
  InitVardokClass<TVClass_VDChartTriangle>(2, 2);
  InitVardokClass<TVClass_VDChartXY>(3, 3);
  InitVardokClass<TVClass_VDChartPiper>(4, 4);
  InitVardokClass<TVClass_VDChartDurov>(5, 5);
  InitVardokClass<TVClass_VDChartGenese>(6, 6);
  InitVardokClass<TVClass_VDTimeLineChart>(7, 7);
  InitVardokClass<TVClass_VDSingleCharts>(8, 8);
  InitVardokClass<TVClass_VDChartGrain>(9, 9);
  InitVardokClass<TVClass_VDChartSchoeller>(10, 10);
  // 11 RoseChart is published but never created.
  InitVardokClass<TVClass_VDChartCircle>(12, 12);
  InitVardokClass<TVClass_VDChartStiff>(13, 13);
  InitVardokClass<TVClass_VDChartBoxplot>(14, 14);
  InitVardokClass<TVClass_VDChartHistogram>(15, 15);
  InitVardokClass<TVClass_VDChartDurovN>(16, 16);
}

TVClass_VDChartTriangle* TVClass_VDChart::Triangle() const { return GetObjectAs<TVClass_VDChartTriangle>(2); }
TVClass_VDChartXY* TVClass_VDChart::XYChart() const { return GetObjectAs<TVClass_VDChartXY>(3); }
TVClass_VDChartPiper* TVClass_VDChart::PiperChart() const { return GetObjectAs<TVClass_VDChartPiper>(4); }
TVClass_VDChartDurov* TVClass_VDChart::DurovChart() const { return GetObjectAs<TVClass_VDChartDurov>(5); }
TVClass_VDChartGenese* TVClass_VDChart::GeneseChart() const { return GetObjectAs<TVClass_VDChartGenese>(6); }
TVClass_VDTimeLineChart* TVClass_VDChart::TimelineChart() const { return GetObjectAs<TVClass_VDTimeLineChart>(7); }
TVClass_VDSingleCharts* TVClass_VDChart::SingleCharts() const { return GetObjectAs<TVClass_VDSingleCharts>(8); }
TVClass_VDChartGrain* TVClass_VDChart::GrainChart() const { return GetObjectAs<TVClass_VDChartGrain>(9); }
TVClass_VDChartSchoeller* TVClass_VDChart::SchoellerChart() const {
  return GetObjectAs<TVClass_VDChartSchoeller>(10);
}
TVClass_VDChartRose* TVClass_VDChart::RoseChart() const { return GetObjectAs<TVClass_VDChartRose>(11); }
TVClass_VDChartCircle* TVClass_VDChart::CircleChart() const { return GetObjectAs<TVClass_VDChartCircle>(12); }
TVClass_VDChartStiff* TVClass_VDChart::StiffChart() const { return GetObjectAs<TVClass_VDChartStiff>(13); }
TVClass_VDChartBoxplot* TVClass_VDChart::Boxplot() const { return GetObjectAs<TVClass_VDChartBoxplot>(14); }
TVClass_VDChartHistogram* TVClass_VDChart::Histogram() const { return GetObjectAs<TVClass_VDChartHistogram>(15); }
TVClass_VDChartDurovN* TVClass_VDChart::DurovN() const { return GetObjectAs<TVClass_VDChartDurovN>(16); }

// The type has to be tested as well, because the XY sub-object also exists in charts of other
// types.
bool TVClass_VDChart::IsDataSeqXYChart() const {
  return ChartType() == gdtXY && XYChart() && XYChart()->UseDataSequenceData();
}

bool TVClass_VDChart::IsDynamicMeasurementDataXYChart() const {
  return ChartType() == gdtXY && XYChart() && XYChart()->UseDynamicMeasurementData();
}

// True if the parameter on the X axis turns records into categories. A missing axis or parameter
// counts as no.
bool TVClass_VDChart::IsXYCategoriesChart() const {
  if (ChartType() != gdtXY || !XYChart() || !XYChart()->XAxis()) return false;
  const TVClass_VDChartParameter* p = XYChart()->XAxis()->GetChartParameter();
  return p && p->RecordsBuildXCategories();
}

bool TVClass_VDChart::IsXYCategoriesDistanceChart() const {
  // The pointers can be followed without further tests because IsXYCategoriesChart has just
  // checked each of them; the order of the two conditions must stay.
  return IsXYCategoriesChart() && !XYChart()->XAxis()->GetChartParameter()->DistanceFormula().isEmpty();
}

// ---- Chart settings --------------------------------------------------------------------------

void TVClass_VDChartParams::InitProperties() {
  inherited::InitProperties();
  // The series of time line charts live in their own child, number 4. A search for a series
  // therefore has to consider both kinds, as GetSerieDataSourceType does.
  InitVardokClass<TVClass_VDChartDrawSeries>(1, 1);
  InitVardokClass<TVClass_VDChart>(2, 2);
  InitVardokClass<TVClass_VDChartTemplate>(3, 3);
  InitVardokClass<TVClass_VDTimeLineDrawSeries>(4, 4);
  InitVardokClass<TVClass_VDChartDesign>(5, 5);
}

TVClass_VDChartTemplate* TVClass_VDChartParams::ChartTemplate() const {
  return GetObjectAs<TVClass_VDChartTemplate>(3);
}
TVClass_VDTimeLineDrawSeries* TVClass_VDChartParams::TimeLineDrawSeries() const {
  return GetObjectAs<TVClass_VDTimeLineDrawSeries>(4);
}
TVClass_VDChartDesign* TVClass_VDChartParams::ChartDesign() const { return GetObjectAs<TVClass_VDChartDesign>(5); }

// Finds the series that AChildClass belongs to, starting with the object itself and stopping at
// these settings. The result 0 can mean no series, a series without data source, or a stored type
// of 0.
quint8 TVClass_VDChartParams::GetSerieDataSourceType(const TV_Vardok* AChildClass) const {
  for (const TV_Vardok* p = AChildClass; p && p != this; p = p->ParentVardok)
    if (const auto* s = dynamic_cast<const TVClass_VDChartSerie*>(p))
      return s->DataSource() ? s->DataSource()->DataSourceType() : 0;
  // Second climb over the same path. It starts only if the first found nothing, so a chart series
  // has precedence over a time line series even when it lies further up.
  for (const TV_Vardok* p = AChildClass; p && p != this; p = p->ParentVardok)
    if (const auto* s = dynamic_cast<const TVClass_VDTimeLineSerie*>(p))
      return s->DataSource() ? s->DataSource()->DataSourceType() : 0;
  return 0;
}

// Loads the libraries needed by the lines and symbols of the design. A name in AChangeVARDDEF is
// stored in the line signs and so changes the design itself; symbols keep their own library name.
void TVClass_VDChartParams::LoadSgnSymTabs(const QString& AChangeVARDDEF) {
  const TVClass_VDChartDesign* design = ChartDesign();
  if (!design) return;
  // A library that does not load leaves the design drawing without its signs.
  if (const TVClass_UserPolyLines* lines = design->GetUserPolyLines())
    for (qint32 i = 0; i < lines->Count(); ++i) {
      const TVClass_UserPolyLine* line = lines->Item(i);
      const TVClass_GraphicSign* sign = line && line->SignOutLine() ? line->SignOutLine()->GetSign() : nullptr;
      TVClass_MergedSign* defs = sign ? sign->GetSignDefs() : nullptr;
      if (!defs) continue;
      // Has to come before the loading, which reads the name back from the sign. It also gives a
      // library to signs that had none.
      if (!AChangeVARDDEF.isEmpty()) defs->SetSignTab(AChangeVARDDEF);
      if (SignRegistry && !defs->SignTab().isEmpty()) SignRegistry->LoadSignLib(defs->SignTab(), true);
    }
  if (const TVClass_UserSymbols* symbols = design->GetUserSymbols())
    for (qint32 i = 0; i < symbols->Count(); ++i) {
      const auto* s = dynamic_cast<const TVClass_UserSymbol*>(symbols->CollectionItemClass(i));
      const TVClass_GraphicSymbol* symbol = s ? s->Symbol() : nullptr;
      if (symbol && symbol->GetSymbolDefs() && SymbolRegistry && !symbol->GetSymbolDefs()->SymbTab().isEmpty())
        SymbolRegistry->LoadSymbolLib(symbol->GetSymbolDefs()->SymbTab(), true);
    }
}

// Only the first series is asked. Its query name is returned as stored, including any arrow
// prefix, and the result is empty if there is no series or no data source.
QString TVClass_VDChartParams::GetFrameQueryName() const {
  const TVClass_VDChartSeries* series = DrawSeries() ? DrawSeries()->Series() : nullptr;
  if (!series || series->SerieCount() == 0 || !series->Serie(0)->DataSource()) return QString();
  return series->Serie(0)->DataSource()->QueryName();
}

namespace {

// Selects the X axis for true and the Y axis for false. Chart types other than XY and grain size
// have no design axis here, and the functions below then return 0 or leave the points alone.
TVClass_VDChartAxis* DesignAxis(const TVClass_VDChart* AChart, bool AX) {
  if (!AChart) return nullptr;
  if (AChart->ChartType() == gdtXY && AChart->XYChart())
    return AX ? AChart->XYChart()->XAxis() : AChart->XYChart()->YAxis();
  if (AChart->ChartType() == gdtGrain && AChart->GrainChart())
    return AX ? AChart->GrainChart()->GetXAxis() : AChart->GrainChart()->GetYAxis();
  return nullptr;
}

}  // namespace

// The XY and the grain-size charts have design axes; the time line's come with it.
TVClass_ValueAxisParams* TVClass_VDChartParams::GetDesignXAxisParams() const {
  TVClass_VDChartAxis* a = DesignAxis(VDChart(), true);
  return a ? a->GetAxisParams() : nullptr;
}

TVClass_ValueAxisParams* TVClass_VDChartParams::GetDesignYAxisParams() const {
  TVClass_VDChartAxis* a = DesignAxis(VDChart(), false);
  return a ? a->GetAxisParams() : nullptr;
}

double TVClass_VDChartParams::GetDesignPolyPointX(double ARX) const {
  TVClass_ValueAxisParams* a = GetDesignXAxisParams();
  // Turns a relative position back into an axis value, the opposite direction of
  // GetDesignPolyPointNormX. The 0 for a missing axis looks like a real value, so a caller that
  // needs the difference must ask for the axis parameters.
  return a ? a->ReNormiereEinzelWert(ARX) : 0;
}

double TVClass_VDChartParams::GetDesignPolyPointY(double ARY) const {
  TVClass_ValueAxisParams* a = GetDesignYAxisParams();
  return a ? a->ReNormiereEinzelWert(ARY) : 0;
}

double TVClass_VDChartParams::GetDesignPolyPointNormX(double ARX) const {
  TVClass_ValueAxisParams* a = GetDesignXAxisParams();
  // Turns an axis value into a relative position, with 0 standing in if there is no axis.
  return a ? a->NormiereEinzelWert(ARX) : 0;
}

double TVClass_VDChartParams::GetDesignPolyPointNormY(double ARY) const {
  TVClass_ValueAxisParams* a = GetDesignYAxisParams();
  return a ? a->NormiereEinzelWert(ARY) : 0;
}

void TVClass_VDChartParams::NormierePolyPoints(TVClass_PolyPoints* APolyPoints) const {
  // X and Y are handled independently, each by its own axis. If one axis is missing, only the
  // other coordinate is processed.
  if (TVClass_ValueAxisParams* x = GetDesignXAxisParams()) x->NormierePolyPointsX(APolyPoints);
  if (TVClass_ValueAxisParams* y = GetDesignYAxisParams()) y->NormierePolyPointsY(APolyPoints);
}

void TVClass_VDChartParams::ReNormierePolyPoints(TVClass_PolyPoints* APolyPoints) const {
  // Counterpart of NormierePolyPoints. The two have to be used in pairs, since the points
  // themselves do not show here which form they are in.
  if (TVClass_ValueAxisParams* x = GetDesignXAxisParams()) x->ReNormierePolyPointsX(APolyPoints);
  if (TVClass_ValueAxisParams* y = GetDesignYAxisParams()) y->ReNormierePolyPointsY(APolyPoints);
}

void TVClass_VDChartParams::CheckNormierePolyPoints(TVClass_PolyPoints* APolyPoints) const {
  if (TVClass_ValueAxisParams* x = GetDesignXAxisParams()) x->CheckNormierePolyPointsX(APolyPoints);
  if (TVClass_ValueAxisParams* y = GetDesignYAxisParams()) y->CheckNormierePolyPointsY(APolyPoints);
}

// AStored and ALocal are property numbers of the same object: the plain text and its localized
// strings. A localized text wins; the plain one is returned if there are no strings or the one
// found is empty.
QString ChartLocalizedText(const TV_Vardok& AObject, qint32 AStored, qint32 ALocal) {
  const auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal);
  if (ls && ls->Count() > 0) {
    const QString ui = ls->GetUIString(gstr_automatic);
    if (!ui.isEmpty()) return ui;
  }
  return AObject.GetPVString(AStored);
}

void SetChartLocalizedText(TV_Vardok& AObject, qint32 AStored, qint32 ALocal, const QString& V) {
  // Writes both places, so that the plain text used as fallback above matches the text set last.
  AObject.SetPVString(AStored, V);
  if (auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal)) ls->SetUIString(V);
}

void KeepChartTextLocalized(TV_Vardok& AObject, qint32 AStored, qint32 ALocal) {
  auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal);
  // Copies a plain text into the localized strings only while these are empty, so existing
  // translations are never overwritten. An empty plain text adds nothing.
  if (ls && ls->Count() == 0 && !AObject.GetPVString(AStored).isEmpty()) ls->SetUIString(AObject.GetPVString(AStored));
}
