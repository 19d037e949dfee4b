/*
 * Defines timeline series with their settings and turns their loaded points into data ready for
 * drawing. Each series keeps its points in a table called Pictures; the checks for empty values,
 * measuring frequency and time statistics rewrite that table in place, and the collection can
 * combine several tables into an aggregation series. From the points come the time extent of the
 * whole collection, the legend texts and the limits of value axes. Normalising comes late in this
 * path, because it overwrites the real times with fractions of the visible time range. References
 * between series use SortID, the one-based position in the collection, so the numbering has to
 * follow the order.
 */
#include "graphics/timelines/timeline/time_line_series.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "data/queries/selectors.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_data.h"

// The number in each entry is the slot that InitProperty, InitVardokClass and GetObjectAs use
// further down, so a changed number must be changed there as well. Boolean and byte settings alike
// are created as TV_PropertyByte in the InitProperties methods.
VARDOK_IMPLEMENT_CLASS(TVClass_VDMesFrequency, TV_Vardok, 650,
                       {1, "CheckMesFrequency", "TV_PropertyBoolean"},
                       {2, "StartGreaterEqual", "TV_PropertyBoolean"},
                       {3, "StartValue", "TV_PropertyWord32"},
                       {4, "StartTimeType", "TV_PropertyByte"},
                       {5, "StopLessEqual", "TV_PropertyBoolean"},
                       {6, "StopValue", "TV_PropertyWord32"},
                       {7, "StopTimeType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineDataSource, TV_Vardok, 380,
                       {1, "DataSourceType", "TV_PropertyByte"},
                       {2, "INVObjIndex", "TV_PropertyWord16"},
                       {3, "MFrameObjIndex", "TV_PropertyWord16"},
                       {4, "Formula", "TV_PropertyString"},
                       {5, "PreSelection", "TVClass_PreSelection"},
                       {6, "QueryName", "TV_PropertyString"},
                       {7, "MesFrequency", "TVClass_VDMesFrequency"},
                       {8, "NULLNumericToZero", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineCalculation, TV_Vardok, 389,
                       {1, "AxisType", "TV_PropertyByte"},
                       {2, "CalcType", "TV_PropertyByte"},
                       {3, "StatisticType", "TV_PropertyByte"},
                       {4, "TimeRangeType", "TV_PropertyByte"},
                       {5, "TimePosType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineGraphic, TV_Vardok, 386,
                       {1, "DrawCurve", "TV_PropertyBoolean"},
                       {2, "CurveSignOutLine", "TVClass_SignOutLine"},
                       {3, "BreakCurve", "TV_PropertyBoolean"},
                       {4, "BreakCurveValue", "TV_PropertyWord32"},
                       {5, "BreakCurveTime", "TV_PropertyByte"},
                       {6, "DrawBar", "TV_PropertyBoolean"},
                       {7, "BarSignOutLine", "TVClass_SignOutLine"},
                       {8, "BarWide", "TV_PropertyWord16"},
                       {9, "BarBreakOnly", "TV_PropertyBoolean"},
                       {10, "DrawSymbols", "TV_PropertyBoolean"},
                       {11, "Symbol", "TVClass_DataSeqSymbol"},
                       {12, "SymbolsBreakOnly", "TV_PropertyBoolean"},
                       {13, "PointLabel", "TVClass_VDChartPointLabel"},
                       {14, "BarComplete", "TV_PropertyBoolean"},
                       {15, "StackSignOutLine", "TVClass_SignOutLine"},
                       {16, "ShowInLegend", "TV_PropertyBoolean"},
                       {17, "DrawStair", "TV_PropertyBoolean"},
                       {18, "DrawToEndOfChart", "TV_PropertyBoolean"},
                       {19, "BreakCurveNULLValues", "TV_PropertyBoolean"},
                       {20, "BarXOffset", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineStackGraphic, TV_Vardok, 538,
                       {1, "DrawStack", "TV_PropertyBoolean"},
                       {2, "StackWide", "TV_PropertyWord16"},
                       {3, "StackGraphicType", "TV_PropertyByte"},
                       {4, "StackComplete", "TV_PropertyBoolean"},
                       {5, "BarSpacing", "TV_PropertyInt32"},
                       {6, "BarWidth", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSerieTimeRange, TV_Vardok, 646,
                       {1, "UseTimeRange", "TV_PropertyBoolean"},
                       {2, "StartAbsolute", "TV_PropertyDateTime"},
                       {3, "EndAbsolute", "TV_PropertyDateTime"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineFixedLine, TV_Vardok, 394,
                       {1, "AxisType", "TV_PropertyByte"},
                       {2, "FixedValue", "TV_PropertyReal"},
                       {3, "Line", "TVClass_Line"},
                       {4, "ShowLine", "TV_PropertyBoolean"},
                       {5, "ShowInLegend", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineAggregation, TV_Vardok, 395,
                       {1, "SourceSeries", "TVClass_IDList"},
                       {2, "StatisticType", "TV_PropertyByte"},
                       {3, "AggregationType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSerie, TV_Vardok, 379,
                       {1, "UserCaption", "TV_PropertyString"},
                       {2, "SerieType", "TV_PropertyByte"},
                       {3, "DataSource", "TVClass_VDTimeLineDataSource"},
                       {4, "Calculation", "TVClass_VDTimeLineCalculation"},
                       {5, "Graphic", "TVClass_VDTimeLineGraphic"},
                       {6, "CalculatedLines", "TVClass_VDTimeLineSpecials"},
                       {7, "FixedLine", "TVClass_VDTimeLineFixedLine"},
                       {8, "Aggregation", "TVClass_VDTimeLineAggregation"},
                       {9, "LegendMacros", "TVClass_LegendMacros"},
                       {10, "StackGraphic", "TVClass_VDTimeLineStackGraphic"},
                       {11, "TimeRange", "TVClass_VDTimeLineSerieTimeRange"},
                       {12, "Regression", "TVClass_VDTimeLineRegression"},
                       {13, "Generator", "TVClass_VDTimeLineGenerator"},
                       {14, "CheckedFixedLine", "TVClass_VDTimeLineCheckedFixedLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSeries, TV_Vardok, 381,
                       {0, "VDTimeLineSerie", "TVClass_VDTimeLineSerie"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineDrawSeries, TV_Vardok, 382,
                       {1, "Series", "TVClass_VDTimeLineSeries"})

namespace {

// Gives the start of a year counted from the current one: called during 2024, -1 gives the start
// of 2023 and 1 the start of 2025. The result depends on the clock at the moment of the call.
double YearStartOffset(int AYearOffset) {
  return timeaxis::YearStart(timeaxis::YearOf(timeaxis::Now()) + AYearOffset);
}

// The statistic of a non-empty value list.
double ListStatistic(TStatisticMethod AMethod, std::vector<double> AValues) {
  // Callers must not pass an empty list: min_element would return the end iterator, front would be
  // undefined and the mean would divide by zero. CalcAggregation checks for this before it calls.
  switch (AMethod) {
    case tsm_Sum: {
      double s = 0;
      for (double v : AValues) s += v;
      return s;
    }
    case tsm_Min: return *std::min_element(AValues.begin(), AValues.end());
    case tsm_Max: return *std::max_element(AValues.begin(), AValues.end());
    // The order of the values matters here, since all later values are subtracted from the first:
    // 10, 3, 2 gives 5, but 3, 10, 2 gives -9. In an aggregation that order is the order of its
    // source list.
    case tsm_Diff: {
      double d = AValues.front();
      for (size_t i = 1; i < AValues.size(); ++i) d -= AValues[i];
      return d;
    }
    // The list was passed by value, so sorting it does not disturb the caller. An even count takes
    // the mean of the two middle values: 4, 1, 3, 2 is sorted to 1, 2, 3, 4 and gives (2 + 3) / 2
    // = 2.5.
    case tsm_Median: {
      std::sort(AValues.begin(), AValues.end());
      const size_t n = AValues.size();
      return n % 2 ? AValues[n / 2] : (AValues[n / 2 - 1] + AValues[n / 2]) / 2;
    }
    // The arithmetic mean serves tsm_Mean and every method without a case of its own. tsm_Stack
    // does not get here from CalcAggregation, which handles it in a separate branch.
    default: {
      double s = 0;
      for (double v : AValues) s += v;
      return s / double(AValues.size());
    }
  }
}

}  // namespace

// Converts a unit to days, the unit in which time stamps are counted. Years, half-years and months
// are average lengths and not calendar spans: 365.25, 365.25 / 2 = 182.625 and 365.25 / 12 =
// 30.4375. Months have no case and use the default, as does any other unit not listed.
double TimeRangeUnitDays(TTimeRange AUnit) {
  switch (AUnit) {
    case tiaxrt_minutes: return 1.0 / 1440;
    case tiaxrt_hours: return 1.0 / 24;
    case tiaxrt_days: return 1;
    case tiaxrt_years: return 365.25;
    case tiaxrt_weeks: return 7;
    case tiaxrt_halfyears: return 182.625;
    default: return 30.4375;
  }
}

// Builds the empty table layout shared by loaded, aggregated and statistic points. Rows are
// addressed through the tlp_ column constants and not by field name, so the fields must stay in
// step with those constants. The caller owns the table.
std::unique_ptr<TVClass_Table> NewTimeLinePointTable() {
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* f = t->FieldDefs();
  f->AddTypedField(QStringLiteral("TIME"), QString(), vardft_Double, 20);
  f->AddTypedField(QStringLiteral("VALUE"), QString(), vardft_Double, 20);
  f->AddTypedField(QStringLiteral("LABEL"), QString(), vardft_Text, 254);
  f->AddTypedField(QStringLiteral("RESERVED"), QString(), vardft_Text, 254);
  f->AddTypedField(QStringLiteral("BREAK"), QString(), vardft_Int, 10);
  f->AddTypedField(QStringLiteral("SMPID"), QString(), vardft_Text, 254);
  return t;
}

// ---- Settings classes ---------------------------------------------------------------

void TVClass_VDMesFrequency::InitProperties() {
  // Here and in the other InitProperties methods a default is written only if InitProperty returns
  // true; otherwise the slot keeps the value it has. The defaults here describe gaps above 0
  // minutes and up to 100 years, and they have no effect until CheckMesFrequency is switched on.
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetCheckMesFrequency(false);
  if (InitProperty<TV_PropertyByte>(2)) SetStartGreaterEqual(false);
  if (InitProperty<TV_PropertyWord32>(3)) SetStartValue(0);
  if (InitProperty<TV_PropertyByte>(4)) SetStartTimeType(tiaxrt_minutes);
  if (InitProperty<TV_PropertyByte>(5)) SetStopLessEqual(true);
  if (InitProperty<TV_PropertyWord32>(6)) SetStopValue(100);
  if (InitProperty<TV_PropertyByte>(7)) SetStopTimeType(tiaxrt_years);
}

QString TVClass_VDMesFrequency::GetUserClassName() const { return GetMsgText(1418); }

void TVClass_VDTimeLineDataSource::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDataSourceType(8);
  if (InitProperty<TV_PropertyWord16>(2)) SetINVObjIndex(1);
  if (InitProperty<TV_PropertyWord16>(3)) SetMFrameObjIndex(1);
  InitProperty<TV_PropertyString>(4);
  InitVardokClass<TVClass_PreSelection>(5, 5);
  if (InitProperty<TV_PropertyString>(6)) SetQueryName(QStringLiteral("->UTQREP"));
  InitVardokClass<TVClass_VDMesFrequency>(7, 7);
  if (InitProperty<TV_PropertyByte>(8)) SetNULLNumericToZero(false);
}

QString TVClass_VDTimeLineDataSource::GetUserClassName() const { return GetMsgText(3583); }

TVClass_PreSelection* TVClass_VDTimeLineDataSource::PreSelection() const {
  return GetObjectAs<TVClass_PreSelection>(5);
}

void TVClass_VDTimeLineDataSource::GetUsedDatTypes(QStringList& AList) const {
  // Only the formula is searched; the preselection and the query name add nothing to the list.
  StrCollectDollarPrefixes(Formula(), AList);
}

void TVClass_VDTimeLineCalculation::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetAxisType(tlca_aLeft);
  if (InitProperty<TV_PropertyByte>(2)) SetCalcType(tlca_cData);
  if (InitProperty<TV_PropertyByte>(3)) SetStatisticType(tsm_Mean);
  if (InitProperty<TV_PropertyByte>(4)) SetTimeRangeType(tiaxrt_months);
  if (InitProperty<TV_PropertyByte>(5)) SetTimePosType(tiaxp_middle);
}

QString TVClass_VDTimeLineCalculation::GetUserClassName() const { return GetMsgText(1469); }

void TVClass_VDTimeLineGraphic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawCurve(true);
  InitVardokClass<TVClass_SignOutLine>(2, 2);
  if (InitProperty<TV_PropertyByte>(3)) SetBreakCurve(false);
  if (InitProperty<TV_PropertyWord32>(4)) SetBreakCurveValue(1);
  if (InitProperty<TV_PropertyByte>(5)) SetBreakCurveTime(tiaxrt_days);
  if (InitProperty<TV_PropertyByte>(6)) SetDrawBar(false);
  InitVardokClass<TVClass_SignOutLine>(7, 7);
  if (InitProperty<TV_PropertyWord16>(8)) SetBarWide(50);
  if (InitProperty<TV_PropertyByte>(9)) SetBarBreakOnly(false);
  if (InitProperty<TV_PropertyByte>(10)) SetDrawSymbols(false);
  InitVardokClass<TVClass_DataSeqSymbol>(11, 11);
  if (InitProperty<TV_PropertyByte>(12)) SetSymbolsBreakOnly(false);
  InitVardokClass<TVClass_VDChartPointLabel>(13, 13);
  if (InitProperty<TV_PropertyByte>(14)) SetBarComplete(false);
  InitVardokClass<TVClass_SignOutLine>(15, 15);
  if (InitProperty<TV_PropertyByte>(16)) SetShowInLegend(true);
  if (InitProperty<TV_PropertyByte>(17)) SetDrawStair(false);
  if (InitProperty<TV_PropertyByte>(18)) SetDrawToEndOfChart(false);
  if (InitProperty<TV_PropertyByte>(19)) SetBreakCurveNULLValues(false);
  if (InitProperty<TV_PropertyInt32>(20)) SetBarXOffset(0);
}

QString TVClass_VDTimeLineGraphic::GetUserClassName() const { return GetMsgText(3167); }
TVClass_SignOutLine* TVClass_VDTimeLineGraphic::CurveSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }
TVClass_SignOutLine* TVClass_VDTimeLineGraphic::BarSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(7); }
TVClass_DataSeqSymbol* TVClass_VDTimeLineGraphic::Symbol() const { return GetObjectAs<TVClass_DataSeqSymbol>(11); }
TVClass_VDChartPointLabel* TVClass_VDTimeLineGraphic::PointLabel() const {
  return GetObjectAs<TVClass_VDChartPointLabel>(13);
}
TVClass_SignOutLine* TVClass_VDTimeLineGraphic::StackSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(15); }

void TVClass_VDTimeLineStackGraphic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawStack(true);
  if (InitProperty<TV_PropertyWord16>(2)) SetStackWide(50);
  if (InitProperty<TV_PropertyByte>(3)) SetStackGraphicType(gdtsPercent);
  if (InitProperty<TV_PropertyByte>(4)) SetStackComplete(false);
  if (InitProperty<TV_PropertyInt32>(5)) SetBarSpacing(0);
  if (InitProperty<TV_PropertyInt32>(6)) SetBarWidth(30);
}

QString TVClass_VDTimeLineStackGraphic::GetUserClassName() const { return GetMsgText(3167); }

void TVClass_VDTimeLineSerieTimeRange::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetUseTimeRange(false);
  // The default window runs from the start of last year to the start of next year, in 2024 from
  // the start of 2023 to the start of 2025. The dates are computed once and then stored as
  // absolute values, so they do not move with the clock.
  if (InitProperty<TV_PropertyDateTime>(2)) SetStartAbsolute(YearStartOffset(-1));
  if (InitProperty<TV_PropertyDateTime>(3)) SetEndAbsolute(YearStartOffset(1));
}

void TVClass_VDTimeLineFixedLine::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetAxisType(tlca_aLeft);
  if (InitProperty<TV_PropertyReal>(2)) SetFixedValue(0);
  InitVardokClass<TVClass_Line>(3, 3);
  if (InitProperty<TV_PropertyByte>(4)) SetShowLine(true);
  if (InitProperty<TV_PropertyByte>(5)) SetShowInLegend(true);
}

QString TVClass_VDTimeLineFixedLine::GetUserClassName() const { return GetMsgText(3425); }
TVClass_Line* TVClass_VDTimeLineFixedLine::Line() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_VDTimeLineAggregation::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_IDList>(1, 1);
  // By default the sources are averaged, and only at times for which all of them have a value.
  if (InitProperty<TV_PropertyByte>(2)) SetStatisticType(tsm_Mean);
  if (InitProperty<TV_PropertyByte>(3)) SetAggregationType(tlago_EqualTimeStamp);
}

QString TVClass_VDTimeLineAggregation::GetUserClassName() const { return GetMsgText(3427); }
TVClass_IDList* TVClass_VDTimeLineAggregation::SourceSeries() const { return GetObjectAs<TVClass_IDList>(1); }

// ---- Series -------------------------------------------------------------------------

void TVClass_VDTimeLineSerie::InitProperties() {
  inherited::InitProperties();
  // The statistic options are set on every call, outside the InitProperty checks, because they are
  // not held in a property slot. The full statistic also asks for the normalised weighted average,
  // which the range statistic leaves out.
  FullStatisticResults.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_NormiereWeightedAvarage};
  RangeStatisticResults.StatisticOptions = {tsumsto_WeightedAvarage};
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetSerieType(gdtlsData);
  // Each series gets all of its settings objects, whatever its type; SerieType decides which of
  // them are used. That is why a method such as IsBar can read Aggregation() on a series that is
  // no aggregation.
  InitVardokClass<TVClass_VDTimeLineDataSource>(3, 3);
  InitVardokClass<TVClass_VDTimeLineCalculation>(4, 4);
  InitVardokClass<TVClass_VDTimeLineGraphic>(5, 5);
  InitVardokClass<TVClass_VDTimeLineSpecials>(6, 6);
  InitVardokClass<TVClass_VDTimeLineFixedLine>(7, 7);
  InitVardokClass<TVClass_VDTimeLineAggregation>(8, 8);
  InitVardokClass<TVClass_LegendMacros>(9, 9);
  InitVardokClass<TVClass_VDTimeLineStackGraphic>(10, 10);
  InitVardokClass<TVClass_VDTimeLineSerieTimeRange>(11, 11);
  InitVardokClass<TVClass_VDTimeLineRegression>(12, 12);
  InitVardokClass<TVClass_VDTimeLineGenerator>(13, 13);
  InitVardokClass<TVClass_VDTimeLineCheckedFixedLine>(14, 14);
}

QString TVClass_VDTimeLineSerie::GetUserClassName() const { return DisplayName(); }
TVClass_VDTimeLineSpecials* TVClass_VDTimeLineSerie::CalculatedLines() const {
  return GetObjectAs<TVClass_VDTimeLineSpecials>(6);
}
TVClass_VDTimeLineGenerator* TVClass_VDTimeLineSerie::Generator() const {
  return GetObjectAs<TVClass_VDTimeLineGenerator>(13);
}
TVClass_VDTimeLineCheckedFixedLine* TVClass_VDTimeLineSerie::CheckedFixedLine() const {
  return GetObjectAs<TVClass_VDTimeLineCheckedFixedLine>(14);
}

QString TVClass_VDTimeLineSerie::DisplayName() const {
  // The fallback text is the same for all series without a caption, so a display name does not
  // identify a series.
  return UserCaption().isEmpty() ? GetMsgText(3554) : UserCaption();
}

TVClass_VDTimeLineRegression* TVClass_VDTimeLineSerie::Regression() const {
  return GetObjectAs<TVClass_VDTimeLineRegression>(12);
}

TVClass_LegendMacros* TVClass_VDTimeLineSerie::LegendMacros() const { return GetObjectAs<TVClass_LegendMacros>(9); }

void TVClass_VDTimeLineSerie::GetUsedDatTypes(QStringList& AList) const {
  // The other series types compute their points from settings or from other series, so their
  // formula is not a source of data.
  if (SerieType() == gdtlsData) DataSource()->GetUsedDatTypes(AList);
}

void TVClass_VDTimeLineSerie::GetUsedFieldNames(QStringList& AList) const {
  if (SerieType() != gdtlsData) return;
  QStringList refs;
  // The formula is converted to upper case first, so that spellings that differ only in case yield
  // one name. The add helper skips names already in AList, including those the caller put there.
  StrExtractDollarNames(DataSource()->Formula().toUpper(), refs, nullptr, false, false, true);
  auto add = [&AList](const QString& AName) {
    if (!AList.contains(AName)) AList.append(AName);
  };
  for (const QString& ref : refs) {
    // A reference with a colon is listed in dotted form, A:B as A.B. One without a colon is listed
    // unchanged and needs nothing further.
    add(QString(ref).replace(QLatin1Char(':'), QLatin1Char('.')));
    const qsizetype colon = ref.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    add(ref.left(colon) + QStringLiteral("SMPDATE"));
    add(ref.left(colon) + QStringLiteral("SMPTIME"));
  }
}

void TVClass_VDTimeLineSerie::CalculateSummaryStatistic(double& MinTimeStamp, double& MaxTimeStamp) {
  // Both time stamps are passed by reference and carried from series to series, so the collection
  // ends up with the extent over all the series it visits.
  Pictures->CalculateParameterStatistic(tlp_Time, tlp_Value, FullStatisticResults, MinTimeStamp, MaxTimeStamp);
}

qint32 TVClass_VDTimeLineSerie::CalculateShowRangeStatistic(bool UseNormValues) {
  return Pictures->CalculateRangeStatistic(tlp_Time, tlp_Value, RangeStatisticResults, UseNormValues);
}

// Replaces each point's time by its position in the visible range, where 0 is the start of the
// axis and 1 lies one scale width later. It must run once per filling of Pictures: a second pass
// would treat the fractions as dates. Whatever needs real times from the rows has to read them
// earlier. The raw extent survives in SerieMinX and SerieMaxX, since the results go to NSerieMinX
// and NSerieMaxX.
void TVClass_VDTimeLineSerie::NormiereTimeRange(TVClass_VDTimeAxisRange* TimeAxisRange, double FullMinTimeStamp,
                                                double FullMaxTimeStamp) {
  // Fixed lines are drawn from their settings and have no points, so an empty table must not stop
  // them.
  const bool fixed = SerieType() == gdtlsFixedLine || SerieType() == gdtlsCheckedFixedLine;
  if (!fixed && !HasPictures()) return;
  const double scale = TimeAxisRange->GetOutHorScale(FullMinTimeStamp, FullMaxTimeStamp);
  // Written as a negation so that a scale that is no number is refused too, not just zero and
  // negative ones. The times then stay as they were.
  if (!(scale > 0)) return;
  const double start = TimeAxisRange->FFinalStart;

  if (fixed) {
    // With a time range of its own, a fixed line covers just that part of the axis. For a start of
    // 45000 and a scale of 100, a range from 44990 to 45050 gives -0.1, clamped to 0, and 0.5.
    // Without one it spans the full width from 0 to 1.
    if (TimeRange()->UseTimeRange()) {
      FullStatisticResults.NSerieMinX = std::clamp((TimeRange()->StartAbsolute() - start) / scale, 0.0, 1.0);
      FullStatisticResults.NSerieMaxX = (TimeRange()->EndAbsolute() - start) / scale;
    } else {
      FullStatisticResults.NSerieMinX = 0;
      FullStatisticResults.NSerieMaxX = 1;
    }
    return;
  }

  const bool breaks = Graphic()->BreakCurve();
  const double gapLimit = Graphic()->GetBreakTimeDiff();
  // Starting above the limit makes the first point count as having a gap before it, so it is
  // marked as isolated when a gap follows too.
  double previousGap = gapLimit + 1;
  // The rows are taken from their list once, not looked up again for every row.
  const TVClass_TableData* rows = Pictures->GetTableData();
  const qint32 n = rows->RecordCount();
  // Each row's time value is found once, read and then overwritten in place (a row
  // without one reads as no number, which the rounding refuses before any write).
  const auto timeValue = [](const TVClass_Record* ARow) { return ARow->MEMValues.GetRecordValue(tlp_Time); };
  const auto timeOf = [](const TMEMClass_RecordValue* AValue) {
    bool ok = false;
    const double t = AValue ? AValue->Value.Number(ok) : VNaN;
    return ok ? t : VNaN;
  };
  // The gaps are measured on the times before they are normalised.
  TVClass_Record* next = n > 0 ? rows->Record(0) : nullptr;
  TMEMClass_RecordValue* nextValue = next ? timeValue(next) : nullptr;
  double nextTime = next ? timeOf(nextValue) : 0;
  for (qint32 i = 0; i < n; ++i) {
    TVClass_Record* r = next;
    TMEMClass_RecordValue* value = nextValue;
    const double t = nextTime;
    // Positions are kept with four decimals, as a whole number of ten-thousandths: 0.12344 becomes
    // 1234 and is stored as 0.1234. Points closer together than that can end up at the same
    // position.
    const double whole = double(Round((t - start) / scale * 10000));
    if (value)
      value->Value.SetFixedWhole(whole, 4);
    else
      r->SetValueReal(tlp_Time, whole / 10000, 4);
    // The next time is read before that row is overwritten in its own pass. Together with the copy
    // in t, this leaves two original times to compare although the current row already holds its
    // fraction.
    if (i + 1 < n) {
      next = rows->Record(i + 1);
      nextValue = timeValue(next);
      nextTime = timeOf(nextValue);
    }
    if (!breaks) continue;
    // A break value of 1 ends the curve after this point, 2 marks a point with gaps on both sides.
    // With a limit of 1 day, times 0, 5, 5.5 and 9 give 2 for the first, nothing for the second, 1
    // for the third and 2 for the last. The rows must be in ascending time, as a negative gap
    // never exceeds the limit. Marks set earlier by CheckLineBreakNULL stay where no gap is found.
    if (i + 1 < n) {
      const double gap = nextTime - t;
      if (gap > gapLimit) r->SetValueInt(tlp_Break, previousGap > gapLimit ? 2 : 1);
      // Updated after the comparison, so that the row above is judged by the gap before it and the
      // one after it.
      previousGap = gap;
    } else if (n >= 2) {
      // The last point has no following gap and always ends the curve; it is isolated if the gap
      // before it was too long. A single point gets no mark.
      r->SetValueInt(tlp_Break, previousGap > gapLimit ? 2 : 1);
    }
  }
  FullStatisticResults.NSerieMinX = (FullStatisticResults.SerieMinX - start) / scale;
  FullStatisticResults.NSerieMaxX = (FullStatisticResults.SerieMaxX - start) / scale;
  // Regression and generator series keep further display results outside Pictures. These need the
  // same start and scale, or they would be shifted against the points.
  if (SerieType() == gdtlsRegression && Regression() && Regression()->CurveVisualResults())
    Regression()->CurveVisualResults()->NormiereDisplayXResults(start, scale);
  if (SerieType() == gdtlsGenerator && Generator() && Generator()->CurveVisualResults())
    Generator()->CurveVisualResults()->NormiereDisplayXResults(start, scale);
}

void TVClass_VDTimeLineSerie::NormiereStatistic(TVClass_ValueAxisParams* ValueAxisParams) {
  // Without axis parameters there is no value scale to apply, and the statistics stay in real
  // units.
  if (!ValueAxisParams) return;
  ValueAxisParams->NormiereStatisticResults(FullStatisticResults);
  ValueAxisParams->NormiereStatisticResults(RangeStatisticResults);
  if (CalculatedLines()) CalculatedLines()->NormiereMacros(ValueAxisParams);
}

TVClass_LegendMacros* TVClass_VDTimeLineSerie::SpecialMacros() const {
  // The macro list is created on first access, which is why the const accessor has to cast. It is
  // a runtime object held by FSpecialMacros and not one of the numbered property slots, so it does
  // not mix with LegendMacros.
  if (!FSpecialMacros)
    const_cast<TVClass_VDTimeLineSerie*>(this)->FSpecialMacros =
        TV_Vardok::CreateRuntime(TVClass_LegendMacros::StaticClass());
  return static_cast<TVClass_LegendMacros*>(FSpecialMacros.get());
}

namespace {

// The extended ranges of the chart's left and right Y axes that take their limits from
// the series with that sort number.
QList<TVClass_ExtValueAxisRange*> RangesOfSerie(const TV_Vardok* ASerie, qint32 ASortID) {
  // The list stays empty when the series is not inside the parameters of a timeline chart. The
  // ranges belong to the axes; the pointers are only borrowed.
  QList<TVClass_ExtValueAxisRange*> ranges;
  const auto* params =
      dynamic_cast<const TVClass_VDChartParams*>(ASerie->GetParentClass(TVClass_VDChartParams::StaticClass()));
  const TVClass_VDTimeLineChart* chart = params && params->VDChart() ? params->VDChart()->TimelineChart() : nullptr;
  if (!chart) return ranges;
  // The left axis comes before the right one on every call. PrepareSpecialMacros and
  // ExtValueAxisRangeFromMacros rely on this fixed order to match macros with ranges.
  for (const TVClass_VDTimeLineYAxis* y : {chart->LeftYAxis(), chart->RightYAxis()}) {
    TVClass_ExtValueAxisRange* r = y && y->AxisParams() ? y->AxisParams()->ExtValueAxisRange() : nullptr;
    if (r && r->RangeData() && r->RangeDataSerie() == ASortID) ranges << r;
  }
  return ranges;
}

// A range limit taken from a macro result: data types 0 and 1 read it.
void RangeFromMacro(TRangeDataType AType, const TVClass_LegendMacros* AMacros, qint32 AItem, double& AValue, bool& AOK) {
  // For other data types, or when the macro is absent, the value and its OK flag keep what they
  // held before.
  if (AType > 1 || AItem >= AMacros->Count()) return;
  // The number is read from the finished legend text, so the macros must have been evaluated since
  // PrepareSpecialMacros added them.
  AValue = StrParseFloatOk(AMacros->Item(AItem)->LegendText, AOK);
}

}  // namespace

void TVClass_VDTimeLineSerie::PrepareSpecialMacros() {
  // Adds two macros per matching range, the upper limit first. If both axes use this series, items
  // 0 and 1 belong to the left axis and 2 and 3 to the right one. Both are added whatever the data
  // type of the limit, which keeps the positions regular.
  TVClass_LegendMacros* macros = SpecialMacros();
  macros->Clear();
  for (const TVClass_ExtValueAxisRange* r : RangesOfSerie(this, SortID)) {
    macros->AddMacro(r->UpperRangeMacro());
    macros->AddMacro(r->LowerRangeMacro());
  }
}

void TVClass_VDTimeLineSerie::ExtValueAxisRangeFromMacros() {
  const TVClass_LegendMacros* macros = SpecialMacros();
  // Each range reads the pair of macros it added, so that two axes on one series keep
  // their own limits.
  qint32 item = 0;
  // The same ranges must match here as in PrepareSpecialMacros. If an axis were switched to
  // another series in between, the pairs would shift and a range would read limits meant for
  // another.
  for (TVClass_ExtValueAxisRange* r : RangesOfSerie(this, SortID)) {
    RangeFromMacro(r->UpperRangeDataType(), macros, item, r->UpperRange, r->UpperRangeOK);
    RangeFromMacro(r->LowerRangeDataType(), macros, item + 1, r->LowerRange, r->LowerRangeOK);
    // Advances by the full pair even if neither limit was taken from a macro, since both macros
    // were added.
    item += 2;
  }
}

void TVClass_VDTimeLineSerie::CheckLineBreakNULL() {
  // Removes points without a value and turns each hole into a break of the curve. The index
  // advances only past rows that stay, because after a deletion the next row moves into position
  // i. For values 5, empty, empty, 7 both empty rows are deleted at index 1, and the row with 5
  // gets the break mark.
  for (qint32 i = 0; i < Pictures->GetRecordCount();) {
    if (!Pictures->GetRecord(i)->GetValueEmpty(tlp_Value)) {
      ++i;
      continue;
    }
    Pictures->DeleteRecord(i);
    // Empty rows at the very start have no point before them, so they vanish without a mark.
    if (i > 0) Pictures->GetRecord(i - 1)->SetValueInt(tlp_Break, 1);
  }
}

void TVClass_VDTimeLineSerie::CheckMesFrequency() {
  const TVClass_VDMesFrequency* f = DataSource()->MesFrequency();
  // While the check is switched off, all points stay.
  if (!f->CheckMesFrequency()) return;
  Pictures->SelectByMesFrequency(tlp_Time, f->StartGreaterEqual(), f->GetStartBreakValue(), f->StopLessEqual(),
                                 f->GetStopBreakValue());
}

void TVClass_VDTimeLineSerie::CheckCalcStatistic() {
  // An aggregation series is left out because its statistic is set in Aggregation() and computed
  // by CalcAggregation.
  if (SerieType() == gdtlsAggregation || Calculation()->CalcType() != tlca_CStatistic) return;
  std::unique_ptr<TVClass_Table> result = NewTimeLinePointTable();
  // A failure frees the new table and passes on; the loaded points stay.
  Pictures->CalculateTimeStatistic(TStatisticMethods{Calculation()->StatisticType()}, Calculation()->TimeRangeType(),
                                   Calculation()->TimePosType(), 0, result.get(), tlp_Time, tlp_Value, tlp_Value,
                                   tlp_Value, tlp_Value, -1, tlp_Value, -1, tlp_Value);
  // The table is replaced only after the calculation has succeeded. Row or table pointers taken
  // from Pictures before this call must not be used afterwards.
  Pictures = std::move(result);
}

QString TVClass_VDTimeLineSerie::GetMasterLegendText(const QString& AText) const {
  // A data series asks its macros for the master text, while the computed types show the first
  // macro as written, or nothing if there is none. AText is returned only for a type without a
  // case.
  switch (SerieType()) {
    case gdtlsData: return LegendMacros()->GetMasterLegendText();
    case gdtlsFixedLine:
    case gdtlsCheckedFixedLine: return GetFixedLineLegendText();
    case gdtlsAggregation:
    case gdtlsRegression:
    case gdtlsGenerator: return LegendMacros()->Count() > 0 ? LegendMacros()->Item(0)->Macro() : QString();
  }
  return AText;
}

QString TVClass_VDTimeLineSerie::GetFixedLineLegendText() const {
  const QString macro = LegendMacros()->Count() > 0 ? LegendMacros()->Item(0)->Macro() : QString();
  // The value is handed over as a name=value entry and put in place of the matching placeholder in
  // the first macro. A checked fixed line takes this path too, with the value from the same
  // FixedLine settings.
  return StrReplaceDollarValues(macro, {QStringLiteral("%FIXEDLINEVALUE=") + StrFormatFloatDot(FixedLine()->FixedValue())});
}

bool TVClass_VDTimeLineSerie::IsInStack() const {
  // Membership is recorded only in the stacking series, so all siblings have to be searched for
  // one that lists this SortID. A series outside a collection is in no stack.
  const TV_Vardok* owner = ParentVardok;
  if (!owner) return false;
  for (qint32 i = 0; i < owner->Count(); ++i) {
    const auto* s = dynamic_cast<const TVClass_VDTimeLineSerie*>(owner->CollectionItemClass(i));
    if (s && s->SerieType() == gdtlsAggregation && s->Aggregation()->StatisticType() == tsm_Stack &&
        s->Aggregation()->SourceSeries()->HasID(SortID))
      return true;
  }
  return false;
}

TVClass_VDTimeLineSpecial* TVClass_VDTimeLineSerie::GetFixedLineByLegendText(const QString& AText) const {
  // Searches the calculated lines of the series and returns the first whose text is exactly equal,
  // or null. With equal legend texts the later lines cannot be reached this way.
  const TVClass_VDTimeLineSpecials* lines = CalculatedLines();
  for (qint32 i = 0; lines && i < lines->Count(); ++i)
    if (TVClass_VDTimeLineSpecial* l = lines->Special(i); l && l->LegendText() == AText) return l;
  return nullptr;
}

bool TVClass_VDTimeLineSerie::DoDrawLabels() const {
  // Labels belong to single measured points. Once CheckCalcStatistic has condensed the points to
  // time ranges, the calculation type is no longer tlca_cData and no labels are drawn.
  const TVClass_VDChartPointLabel* label = Graphic()->PointLabel();
  return SerieType() == gdtlsData && Calculation()->CalcType() == tlca_cData && label && label->DrawLabel();
}

bool TVClass_VDTimeLineSerie::IsRegressionMasterSource() const {
  // A regression names its master through a source link, so the siblings are searched and the
  // linked series is compared by identity. A second series with the same caption does not match
  // unless the link resolves to it.
  const TV_Vardok* owner = ParentVardok;
  if (!owner) return false;
  for (qint32 i = 0; i < owner->Count(); ++i) {
    const auto* s = dynamic_cast<const TVClass_VDTimeLineSerie*>(owner->CollectionItemClass(i));
    if (!s || s->SerieType() != gdtlsRegression || !s->Regression()) continue;
    const TVClass_TimeLineSourceLink* master = s->Regression()->RegressionMasterSource();
    if (master && master->SourceSerie() == this) return true;
  }
  return false;
}

bool TVClass_VDTimeLineSerie::NeedSMPIds() const { return GraphicRaisesRegressionEvents(this); }

bool GraphicRaisesRegressionEvents(const TV_Vardok* AInside) {
  // Walks from any object inside a graphic up to the graphic's extended parameters. A missing step
  // on the way, such as an object outside a graphic, counts as switched off; only the value 1
  // switches the events on.
  const auto* graphic = dynamic_cast<const TVClass_Graphic*>(AInside->GetParentClass(TVClass_Graphic::StaticClass()));
  const TVClass_GraphicExtConfig* ext = graphic ? graphic->GetGraphicExtConfig() : nullptr;
  const TVClass_StringList* params = ext ? ext->GetGraphicExtParameters() : nullptr;
  return params &&
         params->GetValue(QStringLiteral("RegressionEvents")).compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
}

bool TVClass_VDTimeLineSerie::IsBar() const {
  return Aggregation()->StatisticType() == tsm_Stack && StackGraphic()->StackGraphicType() == gdtsBar;
}

void TVClass_VDTimeLineSerie::ClearPictures() {
  // The new table is built while the old one still exists, because the old rows are handed over
  // before it is released.
  std::unique_ptr<TVClass_Table> fresh = NewTimeLinePointTable();
  // The next fill takes the former rows again instead of making as many.
  if (Pictures) fresh->GetTableData()->TakeRowsForReuse(*Pictures->GetTableData());
  Pictures = std::move(fresh);
}

const TVClass_VDTimeLineSerieTimeRange* TVClass_VDTimeLineSerie::SourceWindow() const {
  // The regression window takes precedence over the series' own setting while its flag is set.
  // CalcAggregation limits its source points by the window returned here.
  if (FUseRegressionTimeRange) return static_cast<const TVClass_VDTimeLineSerieTimeRange*>(FRegressionTimeRange.get());
  return TimeRange();
}

// ---- Collection ---------------------------------------------------------------------

void TVClass_VDTimeLineSeries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VDTimeLineSerie::StaticClass());
}

void TVClass_VDTimeLineSeries::AfterTVLoad() {
  // Numbers the series after loading, since aggregations, stacks and axis ranges refer to them by
  // SortID.
  inherited::AfterTVLoad();
  SetSortIDsByOrder();
}

QString TVClass_VDTimeLineSeries::GetUserClassName() const { return GetMsgText(3808); }

void TVClass_VDTimeLineSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VDTimeLineSerie::StaticClass();
  CollectionOptions.HintRes = 3101;
}

TVClass_VDTimeLineSerie* TVClass_VDTimeLineSeries::Serie(qint32 AIndex) const {
  return dynamic_cast<TVClass_VDTimeLineSerie*>(CollectionItemClass(AIndex));
}

TVClass_VDTimeLineSerie* TVClass_VDTimeLineSeries::AddSerie(TVDTimeLineSerieType AType, const QString& ACaption) {
  auto* s = AddClassToCollection<TVClass_VDTimeLineSerie>();
  s->SetSerieType(AType);
  s->SetUserCaption(ACaption);
  // The new series needs its number at once, or it could not be found as a source or as the origin
  // of axis limits.
  SetSortIDsByOrder();
  return s;
}

void TVClass_VDTimeLineSeries::ClearPictures() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineSerie* s = Serie(i);
    // Legend texts and regression results are derived from the points, so they are reset together
    // with them and do not outlive the data they describe.
    s->ClearPictures();
    s->LegendMacros()->ResetLegendTexts();
    if (s->Regression()) s->Regression()->ClearGraphicResults();
  }
}

bool TVClass_VDTimeLineSeries::HasPictures() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->HasPictures()) return true;
  return false;
}

bool TVClass_VDTimeLineSeries::HasBar() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->IsBar()) return true;
  return false;
}

void TVClass_VDTimeLineSeries::GetUsedDatTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) Serie(i)->GetUsedDatTypes(AList);
}

void TVClass_VDTimeLineSeries::CalculateSummaryStatistic() {
  // The extent starts reversed, with the minimum in year 9999 and the maximum in year 1000, so
  // that the first real point replaces both.
  const int noYear = 9999, noYearEnd = 1000;
  MinTimeStamp = timeaxis::YearStart(noYear);
  MaxTimeStamp = timeaxis::YearStart(noYearEnd);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineSerie* s = Serie(i);
    // Only data and aggregation series set the extent; fixed lines, regressions and generators do
    // not widen it. An aggregation counts with the points it holds now, so it has to be calculated
    // first.
    if (s->SerieType() == gdtlsData || s->SerieType() == gdtlsAggregation)
      s->CalculateSummaryStatistic(MinTimeStamp, MaxTimeStamp);
  }
  // If either start value is still there, no usable point was found. The extent then falls back to
  // whole years around today: in 2024 from the start of 2019 to the last day of 2029, the start of
  // 2030 less one day.
  if (timeaxis::YearOf(MinTimeStamp) == noYear || timeaxis::YearOf(MaxTimeStamp) == noYearEnd) {
    MinTimeStamp = YearStartOffset(-5);
    MaxTimeStamp = YearStartOffset(6) - 1;
  }
}

// Merges the points of the source series into a grid with a row per time and a column per source,
// then reduces each row to one point, or to one point per source for a stack. Sources that are
// aggregations themselves contribute what their tables hold now, so they must be calculated before
// this series.
void TVClass_VDTimeLineSeries::CalcAggregation(TVClass_VDTimeLineSerie* AggSerie) {
  // Rows keyed by the exact time text; one value column per contributing series.
  struct TRow {
    QString Time;
    std::vector<QString> Values;
  };
  std::vector<TRow> rows;
  QHash<QString, size_t> rowOf;
  const TVClass_VDTimeLineAggregation* agg = AggSerie->Aggregation();
  const TVClass_IDList* sources = agg->SourceSeries();
  const TVClass_VDTimeLineSerieTimeRange* window = AggSerie->SourceWindow();
  const bool useWindow = window->UseTimeRange();
  size_t k = 0;
  for (qint32 p = 0; p < sources->Count(); ++p) {
    const qint32 pos = sources->GetID(p);
    // The source list holds one-based positions. Numbers outside the collection, for instance of
    // series since removed, are passed over.
    if (pos < 1 || pos > Count()) continue;
    TVClass_VDTimeLineSerie* src = Serie(pos - 1);
    // A series skipped here takes no column, because k is raised only afterwards. Otherwise its
    // empty column would make every row incomplete under tlago_EqualTimeStamp.
    if (src == AggSerie || (src->SerieType() != gdtlsData && src->SerieType() != gdtlsAggregation)) continue;
    ++k;
    // Gives rows from earlier sources an empty cell for the new column, so that all rows have k
    // cells even where this source has no point.
    for (auto& row : rows) row.Values.resize(k);
    const TVClass_Table* pts = src->Pictures.get();
    for (qint32 i = 0; i < pts->GetRecordCount(); ++i) {
      const TVClass_Record* r = pts->GetRecord(i);
      if (useWindow && !window->Contains(r->GetValueReal(tlp_Time))) continue;
      // Times are matched by their stored text and not as numbers, so rounding cannot separate
      // equal stamps, but two spellings of one time would give two rows.
      const QString time = r->GetValue(tlp_Time);
      auto it = rowOf.find(time);
      if (it == rowOf.end()) {
        // The index is taken before the row is appended, so it is exactly the position the new row
        // will get.
        it = rowOf.insert(time, rows.size());
        rows.push_back({time, std::vector<QString>(k)});
      }
      // If one source has several points at the same time, the last one read replaces the earlier
      // ones.
      rows[it.value()].Values[k - 1] = r->GetValue(tlp_Value);
    }
  }
  // Without a usable source the output table is not touched.
  if (k == 0) return;

  // With tlago_EqualTimeStamp a row counts only if every source has a value. If one source has
  // points at times 1 and 2 and another only at 1, time 2 is dropped; with the other setting it is
  // computed from the first source alone.
  const bool equalOnly = agg->AggregationType() == tlago_EqualTimeStamp;
  auto complete = [](const TRow& ARow) {
    return std::none_of(ARow.Values.begin(), ARow.Values.end(), [](const QString& v) { return v.isEmpty(); });
  };
  // Points are appended to whatever the table holds, so ClearPictures must have emptied it, or a
  // repeated calculation would double them.
  TVClass_Table* out = AggSerie->Pictures.get();
  auto append = [out](const QString& ATime, double AValue) {
    TVClass_Record* r = out->AppendRecord();
    r->SetValue(tlp_Time, ATime);
    r->SetValueReal(tlp_Value, AValue, 6);
  };
  if (agg->StatisticType() == tsm_Stack) {
    // A stack that lists itself as a source gets no points at all, unlike the other statistics,
    // which just leave out that one source.
    if (sources->HasID(AggSerie->SortID)) return;
    const bool bars = AggSerie->StackGraphic()->StackGraphicType() == gdtsBar;
    for (const TRow& row : rows) {
      if (equalOnly && !complete(row)) continue;
      // Each row of a stack gives one point per source, all at the same time. Values 2, empty and
      // 3 give the running sums 2, 2 and 5, or for bars the single heights 2, 0 and 3. A missing
      // value counts as 0, so the number of points per time stays constant.
      double sum = 0;
      for (const QString& text : row.Values) {
        const double v = text.isEmpty() ? 0 : StrParseFloat(text);
        sum += v;
        append(row.Time, bars ? v : sum);
      }
    }
  } else {
    for (const TRow& row : rows) {
      if (equalOnly && !complete(row)) continue;
      std::vector<double> values;
      // Here missing values are left out and not counted as 0: the mean of 4 and a missing value
      // is 4, not 2.
      for (const QString& text : row.Values)
        if (!text.isEmpty()) values.push_back(StrParseFloat(text));
      // A row whose sources all stored points without value gives no point.
      if (!values.empty()) append(row.Time, ListStatistic(agg->StatisticType(), values));
    }
  }
  // The rows were collected source by source and are therefore not in time order.
  // NormiereTimeRange compares neighbouring rows to find gaps and needs them sorted.
  out->SortBySingleField(tlp_Time, QLatin1Char('N'));
}

QString TVClass_VDTimeLineSeries::FindFormula(Ttlca_axis Axis) const {
  // The first series on the axis speaks for the axis, whatever its type; the text is empty if the
  // axis has none. SetFormula, in contrast, changes every series on the axis.
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->Calculation()->AxisType() == Axis) return Serie(i)->DataSource()->Formula();
  return QString();
}

void TVClass_VDTimeLineSeries::SetFormula(Ttlca_axis Axis, const QString& AFormula) {
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->Calculation()->AxisType() == Axis) Serie(i)->DataSource()->SetFormula(AFormula);
}

void TVClass_VDTimeLineSeries::ShowSymbols(bool AFlag) {
  for (qint32 i = 0; i < Count(); ++i) Serie(i)->Graphic()->SetDrawSymbols(AFlag);
}

void TVClass_VDTimeLineSeries::BreakCurves(bool AFlag, quint32 ABreakValue, TTimeRange ABreakTime) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineGraphic* g = Serie(i)->Graphic();
    g->SetBreakCurve(AFlag);
    g->SetBreakCurveValue(ABreakValue);
    g->SetBreakCurveTime(ABreakTime);
  }
}

bool TVClass_VDTimeLineSeries::HasQVSelectors(QStringList* List) const {
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    if (!Serie(i)->DataSource()->PreSelection()->HasQVSelectors(List)) continue;
    found = true;
    // Without a list one hit answers the question. With a list the search goes on, so that the
    // selectors of all series are collected.
    if (!List) break;
  }
  return found;
}

bool TVClass_VDTimeLineSeries::HasChangedQVSelectors(const QString& SelectorName, const QString& SelectorParam) {
  bool changed = false;
  // Does not stop at the first hit, so that the preselection of every series gets the call.
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->DataSource()->PreSelection()->HasChangedQVSelectors(SelectorName, SelectorParam)) changed = true;
  return changed;
}

void TVClass_VDTimeLineSeries::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                          QStringList* List) {
  // A frame query is recognised by the arrow followed by a blank. The default name ->UTQREP has no
  // blank and is therefore neither renamed nor listed.
  const QString frame = QStringLiteral("-> ");
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineDataSource* ds = Serie(i)->DataSource();
    if (!ds->QueryName().startsWith(frame)) continue;
    // An empty OldName only collects names. The list is filled after the renaming, so it shows the
    // new names, and a query used by several series appears several times.
    if (!OldName.isEmpty() && ds->QueryName() == frame + OldName) ds->SetQueryName(frame + NewName);
    if (List) List->append(ds->QueryName());
  }
}

void TVClass_VDTimeLineSeries::SERIES_GetNamesByType(TVDTimeLineSerieType AType, QStringList& AList) const {
  SERIES_GetNamesByTypes(TVDTimeLineSerieTypes{AType}, AList);
}

void TVClass_VDTimeLineSeries::SERIES_GetNamesByTypes(TVDTimeLineSerieTypes ATypeSet, QStringList& AList) const {
  // Replaces the content of the list, whereas GetUsedDatTypes adds to it.
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i)
    if (ATypeSet.Contains(Serie(i)->SerieType())) AList.append(Serie(i)->DisplayName());
}

TVClass_VDTimeLineSerie* TVClass_VDTimeLineSeries::SERIES_GetSerieByTypeAndCaption(TVDTimeLineSerieType AType,
                                                                                  const QString& ACaption) const {
  // Compares the stored caption and not the display name, so the fallback text of an unnamed
  // series does not match. Of several series with the same type and caption the first is returned,
  // and null if there is none.
  for (qint32 i = 0; i < Count(); ++i)
    if (Serie(i)->SerieType() == AType && Serie(i)->UserCaption() == ACaption) return Serie(i);
  return nullptr;
}

void TVClass_VDTimeLineSeries::CalculateTimeLineSpecialsLegendText() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineSerie* s = Serie(i);
    if (!s || !s->CalculatedLines()) continue;
    const TVDTimeLineSerieType t = s->SerieType();
    // Fixed lines are passed over, as they have no points to evaluate.
    if (t != gdtlsData && t != gdtlsAggregation && t != gdtlsRegression && t != gdtlsGenerator) continue;
    // The range statistic is refreshed only if a calculated line needs it. The full statistic is
    // used as it stands, so CalculateSummaryStatistic must have filled it for the series types it
    // covers.
    if (s->CalculatedLines()->HasTimeRangeUser()) s->CalculateShowRangeStatistic(false);
    s->CalculatedLines()->CalculateLegendsText(s->Pictures.get(), s->FullStatisticResults, s->RangeStatisticResults);
  }
}

TVClass_VDTimeLineRegression* TVClass_VDTimeLineSeries::SERIES_GetRegression(const QString& ACaption) const {
  TVClass_VDTimeLineSerie* s = SERIES_GetSerieByTypeAndCaption(gdtlsRegression, ACaption);
  return s ? s->Regression() : nullptr;
}

// ---- Draw series --------------------------------------------------------------------

void TVClass_VDTimeLineDrawSeries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDTimeLineSeries>(1, 1);
}

quint8 TVClass_VDTimeLineDrawSeries::FindDataSourceType(Ttlca_axis Axis) const {
  const TVClass_VDTimeLineSeries* s = Series();
  // As in FindFormula, the first series on the axis decides; 0 is returned if the axis has none.
  for (qint32 i = 0; i < s->Count(); ++i)
    if (s->Serie(i)->Calculation()->AxisType() == Axis) return s->Serie(i)->DataSource()->DataSourceType();
  return 0;
}

QString TVClass_VDTimeLineDrawSeries::GetFrameQueryName() const {
  // The first series stands for the whole drawing here, and without series the name is empty.
  return Series()->Count() > 0 ? Series()->Serie(0)->DataSource()->QueryName() : QString();
}
