// Time-line series and their collection: unit lengths, empty values, normalisation to
// the time axis with break states, the overall span, aggregation and stacks, and the
// lookups by type and caption.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/date_text.h"
#include "core/messages.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/record.h"

namespace {

double At(const char* AText) { return StrParseDateTimeYMDHNS(QString::fromLatin1(AText)); }

// A point as the data loading writes it: time and value with 8 decimals; NaN leaves the
// value empty.
void AddPoint(TVClass_VDTimeLineSerie* ASerie, double ATime, double AValue) {
  // The row is appended before the value is looked at, so a NaN still leaves a row with a time and
  // no value. CheckLineBreakNULL finds its gaps in such rows.
  TVClass_Record* r = ASerie->Pictures->AppendRecord();
  r->SetValueReal(tlp_Time, ATime, tlp_Decimals);
  if (!std::isnan(AValue)) r->SetValueReal(tlp_Value, AValue, tlp_Decimals);
}

// Reads one column of the stored points in row order, so comparing the result with an expected
// list checks the number and the order of the points as well as the numbers.
std::vector<double> Column(const TVClass_VDTimeLineSerie* ASerie, qint32 AColumn) {
  std::vector<double> out;
  for (qint32 i = 0; i < ASerie->Pictures->GetRecordCount(); ++i)
    out.push_back(ASerie->Pictures->GetRecord(i)->GetValueReal(AColumn));
  return out;
}

// Times written with 8 decimals read back within 1e-8 days.
void ExpectTimes(const TVClass_VDTimeLineSerie* ASerie, const std::vector<double>& AExpected) {
  // Comparing the two vectors for equality would fail on a time such as 10:00, whose day fraction
  // 0.41666... is stored rounded. The size check has to come first because the loop indexes both
  // vectors. When it fails it leaves this helper only, and the calling test goes on.
  const std::vector<double> times = Column(ASerie, tlp_Time);
  ASSERT_EQ(times.size(), AExpected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], AExpected[i], 1e-8) << i;
}

// Collects the break states in row order. In the cases of BreakStatesFromTimeGaps, 0 stands on a
// point joined to the next one, 1 on the last point of a run and 2 on a point cut off from its
// neighbours. The only point of a series carries 0.
std::vector<qint32> Breaks(const TVClass_VDTimeLineSerie* ASerie) {
  std::vector<qint32> out;
  for (qint32 i = 0; i < ASerie->Pictures->GetRecordCount(); ++i)
    out.push_back(ASerie->Pictures->GetRecord(i)->GetValueInt(tlp_Break));
  return out;
}

// Gives each test an empty collection under Draw and a separate time axis. Two ways of counting
// meet in the tests: Serie(i) counts from 0, while the source IDs of an aggregation count
// positions from 1, so Serie(1) is source 2.
class TimeLineSeries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This runs once, before the first SetUp creates any object. The message tables are needed as
    // well, since the caption lookups compare with GetMsgText.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    Draw = TVClass_VDTimeLineDrawSeries::CreateRoot();
    Range = TVClass_VDTimeAxisRange::CreateRoot();
  }
  TVClass_VDTimeLineSeries* Series() const { return Draw->Series(); }
  TVClass_VDTimeLineSerie* AddData(const QString& ACaption, const std::vector<std::pair<double, double>>& APoints) {
    // The order of the AddSerie calls fixes the position by which an aggregation names its
    // sources. A loop that calls FreeAll has to add its series again and work with the newly
    // returned pointer.
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsData, ACaption);
    for (const auto& [t, v] : APoints) AddPoint(s, t, v);
    return s;
  }
  // Prepares an aggregation but computes nothing. The test may still choose the aggregation type,
  // the stack type or a window, and then has to call CalcAggregation itself.
  TVClass_VDTimeLineSerie* AddAggregation(TStatisticMethod AMethod, std::initializer_list<qint32> ASources) {
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsAggregation, QStringLiteral("agg"));
    s->Aggregation()->SetStatisticType(AMethod);
    s->Aggregation()->SourceSeries()->AddIDs(ASources);
    return s;
  }
  std::unique_ptr<TVClass_VDTimeLineDrawSeries> Draw;
  std::unique_ptr<TVClass_VDTimeAxisRange> Range;
};

TEST_F(TimeLineSeries, UnitLengthsInDays) {
  const struct {
    TTimeRange Unit;
    // Units of varying length count with their mean length in days: a month is 365.25 / 12 =
    // 30.4375 and half a year 365.25 / 2 = 182.625. The last two units in the table are expected
    // to count as one month.
    double Days;
  } cases[] = {
      {tiaxrt_minutes, 1.0 / 1440}, {tiaxrt_hours, 1.0 / 24},    {tiaxrt_days, 1},
      {tiaxrt_weeks, 7},            {tiaxrt_months, 30.4375},    {tiaxrt_years, 365.25},
      {tiaxrt_halfyears, 182.625},  {tiaxrt_singlemonth, 30.4375}, {tiaxrt_allyears, 30.4375},
  };
  TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsData, QString());
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Unit));
    s->Graphic()->SetBreakCurveTime(c.Unit);
    s->Graphic()->SetBreakCurveValue(3);
    // Three hours, for example, must come out as 3 / 24 = 0.125 days. The unit changes on the same
    // series in every round, so the difference has to follow the current unit.
    EXPECT_DOUBLE_EQ(s->Graphic()->GetBreakTimeDiff(), 3 * c.Days);
    TVClass_VDMesFrequency* f = s->DataSource()->MesFrequency();
    f->SetStartTimeType(c.Unit);
    f->SetStartValue(2);
    f->SetStopTimeType(c.Unit);
    EXPECT_DOUBLE_EQ(f->GetStartBreakValue(), 2 * c.Days);
    // No stop value is set in this test, so the check also fixes the 100 units a new series starts
    // with. With weeks as the unit that makes 700 days.
    EXPECT_DOUBLE_EQ(f->GetStopBreakValue(), 100 * c.Days);
  }
}

TEST_F(TimeLineSeries, BreakStatesFromTimeGaps) {
  const struct {
    const char* Name;
    std::vector<double> Times;
    // One state per point. In the first case the gaps are 0.5, 2.5, 0.5 and 6.5 days against a
    // limit of 1, which gives the runs 0 to 0.5 and 3 to 3.5 and the lone point 10, hence 0, 1, 0,
    // 1, 2. The last point closes its run with 1 even when there is no gap at all.
    std::vector<qint32> States;
  } cases[] = {
      {"gaps over one day", {0, 0.5, 3, 3.5, 10}, {0, 1, 0, 1, 2}},
      {"a single point", {4}, {0}},
      {"a large gap first", {0, 5, 5.5}, {2, 0, 1}},
      {"no gap at all", {0, 0.5, 1}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this, the points of the previous case would still count in the time span calculated
    // below.
    Series()->FreeAll();
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsData, QString());
    s->Graphic()->SetBreakCurve(true);
    s->Graphic()->SetBreakCurveValue(1);
    for (double t : c.Times) AddPoint(s, 45000 + t, 1);
    // Fills MinTimeStamp and MaxTimeStamp, which the normalisation takes as arguments, so it has
    // to run after the points are added and before NormiereTimeRange.
    Series()->CalculateSummaryStatistic();
    // Both ends are fixed, so the axis is the same 20 days in each case. The points lie at most 10
    // days after its start and none of them falls outside.
    Range->SetStartType(tiaxt_absolut);
    Range->SetEndType(tiaxt_absolut);
    Range->SetStartAbsolute(45000);
    Range->SetEndAbsolute(45020);
    s->NormiereTimeRange(Range.get(), Series()->MinTimeStamp, Series()->MaxTimeStamp);
    EXPECT_EQ(Breaks(s), c.States);
  }
}

TEST_F(TimeLineSeries, NormalisedTimesHaveFourDecimals) {
  // The axis runs from 100 to 110, so the middle point lands at 0.123456 / 10 = 0.0123456 and is
  // stored as 0.0123.
  TVClass_VDTimeLineSerie* s = AddData(QString(), {{100, 1}, {100.123456, 2}, {110, 3}});
  Series()->CalculateSummaryStatistic();
  Range->SetStartType(tiaxt_absolut);
  Range->SetStartAbsolute(100);
  // Automatic end: the last point lies exactly on the final end.
  s->NormiereTimeRange(Range.get(), Series()->MinTimeStamp, Series()->MaxTimeStamp);
  // The stored text is compared instead of the number, because 0 and 0.0000 would be equal as
  // numbers and the count of decimals would go unnoticed.
  EXPECT_EQ(s->Pictures->GetRecord(0)->GetValue(tlp_Time), QStringLiteral("0.0000"));
  EXPECT_EQ(s->Pictures->GetRecord(1)->GetValue(tlp_Time), QStringLiteral("0.0123"));
  EXPECT_EQ(s->Pictures->GetRecord(2)->GetValue(tlp_Time), QStringLiteral("1.0000"));
  EXPECT_DOUBLE_EQ(s->FullStatisticResults.NSerieMinX, 0);
  EXPECT_DOUBLE_EQ(s->FullStatisticResults.NSerieMaxX, 1);
  // Breaking the curve was not switched on, so even the last point keeps state 0, unlike the last
  // point of a run in BreakStatesFromTimeGaps.
  EXPECT_TRUE(Breaks(s) == std::vector<qint32>(3, 0));
}

TEST_F(TimeLineSeries, FixedLineWindowNormalisesItsRange) {
  TVClass_VDTimeLineSerie* line = Series()->AddSerie(gdtlsFixedLine, QStringLiteral("limit"));
  Range->SetStartType(tiaxt_absolut);
  Range->SetEndType(tiaxt_absolut);
  Range->SetStartAbsolute(100);
  Range->SetEndAbsolute(200);
  // The line has no points, so there is no time span to hand over and zeros are passed. With both
  // axis ends absolute and no window of its own, the line is expected to cover the whole axis from
  // 0 to 1.
  line->NormiereTimeRange(Range.get(), 0, 0);
  EXPECT_EQ(line->FullStatisticResults.NSerieMinX, 0);
  EXPECT_EQ(line->FullStatisticResults.NSerieMaxX, 1);
  line->TimeRange()->SetUseTimeRange(true);
  // On the axis from 100 to 200 this window would start at (250 - 100) / 100 = 1.5 and end at 2.
  // The expected start is held at the axis end 1, while the end keeps its value 2.
  line->TimeRange()->SetStartAbsolute(250);
  line->TimeRange()->SetEndAbsolute(300);
  line->NormiereTimeRange(Range.get(), 0, 0);
  EXPECT_EQ(line->FullStatisticResults.NSerieMinX, 1);
  EXPECT_DOUBLE_EQ(line->FullStatisticResults.NSerieMaxX, 2);
  EXPECT_FALSE(line->HasPictures());
}

TEST_F(TimeLineSeries, EmptyValuesBreakTheCurve) {
  const double nan = std::nan("");
  // The rows without a value at 2, 4 and 5 disappear, and the point before each gap takes state 1.
  // The two empty rows in succession make one break, on the point at 3. The last point has no gap
  // after it and stays 0.
  TVClass_VDTimeLineSerie* s = AddData(QString(), {{1, 5}, {2, nan}, {3, 7}, {4, nan}, {5, nan}, {6, 8}});
  s->CheckLineBreakNULL();
  EXPECT_EQ(Column(s, tlp_Time), (std::vector<double>{1, 3, 6}));
  EXPECT_EQ(Breaks(s), (std::vector<qint32>{1, 1, 0}));
  // An empty row at the very start has no point before it that could carry a break, so it is
  // dropped without leaving a mark.
  TVClass_VDTimeLineSerie* first = AddData(QString(), {{1, nan}, {2, 4}});
  first->CheckLineBreakNULL();
  EXPECT_EQ(Breaks(first), (std::vector<qint32>{0}));
}

TEST_F(TimeLineSeries, MeasurementFrequencyKeepsCloseRuns) {
  TVClass_VDTimeLineSerie* s = AddData(QString(), {{0, 1}, {1, 2}, {5, 3}, {20, 4}, {21, 5}});
  TVClass_VDMesFrequency* f = s->DataSource()->MesFrequency();
  // The check is still switched off here, so the call has to leave the five points as they are.
  s->CheckMesFrequency();
  EXPECT_EQ(s->Pictures->GetRecordCount(), 5);
  f->SetCheckMesFrequency(true);
  f->SetStartGreaterEqual(true);
  f->SetStartValue(0);
  f->SetStopValue(2);
  f->SetStopTimeType(tiaxrt_days);
  s->CheckMesFrequency();
  // The gaps are 1, 4, 15 and 1 days. Those of 4 and 15 days exceed the stop value of 2, which
  // leaves the runs 0 to 1 and 20 to 21 and the single point 5 between them. The single point
  // goes, and the second point of each run gets the break.
  EXPECT_EQ(Column(s, tlp_Time), (std::vector<double>{0, 1, 20, 21}));
  EXPECT_EQ(Breaks(s), (std::vector<qint32>{0, 1, 0, 1}));
}

TEST_F(TimeLineSeries, StatisticPerTimeRange) {
  const double jan5 = At("2024-01-05 00:00:00"), jan20 = At("2024-01-20 00:00:00"), feb10 = At("2024-02-10 00:00:00");
  const struct {
    const char* Name;
    TVDTimeLineSerieType Type;
    Ttlca_calc Calc;
    TStatisticMethod Method;
    // Times and Values are what is left in the series. January holds 2 and 4, so its mean is 3 and
    // its maximum 4, while February has the single value 6. The position tiaxp_begin puts each
    // result on the first day of its month.
    std::vector<double> Times;
    std::vector<double> Values;
  } cases[] = {
      {"monthly mean", gdtlsData, tlca_CStatistic, tsm_Mean, {At("2024-01-01 00:00:00"), At("2024-02-01 00:00:00")}, {3, 6}},
      {"monthly maximum", gdtlsData, tlca_CStatistic, tsm_Max, {At("2024-01-01 00:00:00"), At("2024-02-01 00:00:00")}, {4, 6}},
      {"points as loaded", gdtlsData, tlca_cData, tsm_Mean, {jan5, jan20, feb10}, {2, 4, 6}},
      {"not for aggregations", gdtlsAggregation, tlca_CStatistic, tsm_Mean, {jan5, jan20, feb10}, {2, 4, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Series()->FreeAll();
    TVClass_VDTimeLineSerie* s = AddData(QString(), {{jan5, 2}, {jan20, 4}, {feb10, 6}});
    // The type is changed after the points are in place. An aggregation must therefore keep the
    // three points it was given, even though the calculation type asks for a statistic.
    s->SetSerieType(c.Type);
    s->Calculation()->SetCalcType(c.Calc);
    s->Calculation()->SetStatisticType(c.Method);
    s->Calculation()->SetTimePosType(tiaxp_begin);
    s->CheckCalcStatistic();
    ExpectTimes(s, c.Times);
    EXPECT_EQ(Column(s, tlp_Value), c.Values);
  }
}

TEST_F(TimeLineSeries, SpanOfTheDataSeries) {
  AddData(QString(), {{45010, 1}, {45020, 2}});
  AddData(QString(), {{45005, 1}, {45012, 2}});
  TVClass_VDTimeLineSerie* line = Series()->AddSerie(gdtlsFixedLine, QString());
  // The fixed line gets a point far before the others. If it counted, the smallest time would be
  // 40000 instead of 45005, which comes from the second data series.
  AddPoint(line, 40000, 1);
  Series()->CalculateSummaryStatistic();
  EXPECT_EQ(Series()->MinTimeStamp, 45005);
  EXPECT_EQ(Series()->MaxTimeStamp, 45020);
}

// The span runs from the start of the year five years back to the last day of the year five years
// ahead, the current year between them. The second round adds a series without points, which must
// not change the result.
TEST_F(TimeLineSeries, WithoutDataTheSpanCoversElevenYears) {
  const int year = timeaxis::YearOf(timeaxis::Now());
  for (bool withEmptySerie : {false, true}) {
    SCOPED_TRACE(withEmptySerie);
    if (withEmptySerie) Series()->AddSerie(gdtlsData, QString());
    Series()->CalculateSummaryStatistic();
    EXPECT_EQ(Series()->MinTimeStamp, timeaxis::YearStart(year - 5));
    // Compared as a date, so the time of day at the end of the span is left open.
    EXPECT_EQ(StrFormatDateDMY(Series()->MaxTimeStamp), QStringLiteral("31.12.%1").arg(year + 5));
  }
}

struct TAggCase {
  const char* Name;
  TStatisticMethod Method;
  // Each value becomes a series of its own with one point at a shared time, so the order of the
  // values is the order of the sources. It matters for the difference, where the later ones are
  // taken from the first: 10 - 3 - 2 = 5.
  std::vector<double> Values;
  double Result;
};

TEST_F(TimeLineSeries, AggregationStatistics) {
  const TAggCase cases[] = {
      {"difference", tsm_Diff, {10, 3, 2}, 5},  {"difference of one value", tsm_Diff, {7}, 7},
      {"median of four", tsm_Median, {4, 1, 3, 2}, 2.5}, {"median of three", tsm_Median, {4, 1, 3}, 3},
      {"mean", tsm_Mean, {4, 1, 3, 2}, 2.5},    {"sum", tsm_Sum, {4, 1, 3, 2}, 10},
      {"min", tsm_Min, {4, 1, 3, 2}, 1},        {"max", tsm_Max, {4, 1, 3, 2}, 4},
  };
  for (const TAggCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Series()->FreeAll();
    for (double v : c.Values) AddData(QString(), {{45000.5, v}});
    TVClass_VDTimeLineSerie* agg = Series()->AddSerie(gdtlsAggregation, QString());
    agg->Aggregation()->SetStatisticType(c.Method);
    // The IDs are positions counted from 1. The aggregation itself stands at Values.size() + 1 and
    // is not among its sources.
    for (qint32 i = 1; i <= qint32(c.Values.size()); ++i) agg->Aggregation()->SourceSeries()->AddID(i);
    Series()->CalcAggregation(agg);
    EXPECT_EQ(Column(agg, tlp_Time), std::vector<double>{45000.5});
    EXPECT_EQ(Column(agg, tlp_Value), std::vector<double>{c.Result});
  }
}

TEST_F(TimeLineSeries, StacksRunningSumsOrSingleBars) {
  const struct {
    const char* Name;
    TVDTimeLineStackGraphicType Type;
    Ttlaopt Option;
    std::vector<double> Times;
    // A stack writes one row per source for a time. At 10 the running sums are 1, 1 + 2 = 3 and 3
    // + 3 = 6, while bars keep 1, 2 and 3. With all values, time 11 is known to the second source
    // alone; the others add 0, which gives 0, 5, 5. The percent stack also stores plain sums at
    // this stage.
    std::vector<double> Values;
  } cases[] = {
      {"stack", gdtsStack, tlago_EqualTimeStamp, {10, 10, 10}, {1, 3, 6}},
      {"percent stack", gdtsPercent, tlago_EqualTimeStamp, {10, 10, 10}, {1, 3, 6}},
      {"bars", gdtsBar, tlago_EqualTimeStamp, {10, 10, 10}, {1, 2, 3}},
      {"stack of all values", gdtsStack, tlago_AllValues, {10, 10, 10, 11, 11, 11}, {1, 3, 6, 0, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Series()->FreeAll();
    AddData(QString(), {{10, 1}});
    AddData(QString(), {{10, 2}, {11, 5}});
    AddData(QString(), {{10, 3}});
    TVClass_VDTimeLineSerie* stack = AddAggregation(tsm_Stack, {1, 2, 3});
    stack->StackGraphic()->SetStackGraphicType(c.Type);
    stack->Aggregation()->SetAggregationType(c.Option);
    Series()->CalcAggregation(stack);
    EXPECT_EQ(Column(stack, tlp_Time), c.Times);
    EXPECT_EQ(Column(stack, tlp_Value), c.Values);
    EXPECT_EQ(stack->IsBar(), c.Type == gdtsBar);
    EXPECT_EQ(Series()->HasBar(), c.Type == gdtsBar);
    // Membership is seen from the source's side: the second data series counts as part of a stack
    // because the stack lists it, while the stack itself does not.
    EXPECT_TRUE(Series()->Serie(1)->IsInStack());
    EXPECT_FALSE(stack->IsInStack());
  }
}

TEST_F(TimeLineSeries, AggregationTimeStampsAndSources) {
  const double t10 = At("2024-03-01 10:00:00"), t11 = At("2024-03-01 11:00:00");
  const struct {
    const char* Name;
    TStatisticMethod Method;
    Ttlaopt Option;
    // Positions 1 and 2 are data series, 3 is the fixed line and 4 the aggregation itself, while 9
    // and 0 name nothing. Skipped sources must not count as missing a time stamp either, otherwise
    // the equal-time cases would lose their row at t10. A stack that lists itself is stricter and
    // yields no rows.
    std::initializer_list<qint32> Sources;
    std::vector<double> Times;
    std::vector<double> Values;
  } cases[] = {
      {"equal time stamps only", tsm_Sum, tlago_EqualTimeStamp, {1, 2}, {t10}, {3}},
      {"all values", tsm_Sum, tlago_AllValues, {1, 2}, {t10, t11}, {3, 5}},
      {"own position and unknown positions are skipped", tsm_Sum, tlago_EqualTimeStamp, {1, 4, 9, 0}, {t10}, {1}},
      {"fixed lines do not count", tsm_Sum, tlago_EqualTimeStamp, {1, 3}, {t10}, {1}},
      {"a stack listing itself gives nothing", tsm_Stack, tlago_EqualTimeStamp, {1, 2, 4}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Series()->FreeAll();
    AddData(QString(), {{t10, 1}});
    AddData(QString(), {{t10, 2}, {t11, 5}});
    Series()->AddSerie(gdtlsFixedLine, QString());
    AddPoint(Series()->Serie(2), t10, 100);
    TVClass_VDTimeLineSerie* agg = AddAggregation(c.Method, c.Sources);
    agg->Aggregation()->SetAggregationType(c.Option);
    Series()->CalcAggregation(agg);
    ExpectTimes(agg, c.Times);
    EXPECT_EQ(Column(agg, tlp_Value), c.Values);
  }
}

TEST_F(TimeLineSeries, AggregationWindowAndTimeTexts) {
  TVClass_VDTimeLineSerie* a = AddData(QString(), {{10, 1}, {20, 2}, {30, 3}});
  // The same instant written differently is another row.
  a->Pictures->GetRecord(1)->SetValue(tlp_Time, QStringLiteral("20"));
  TVClass_VDTimeLineSerie* agg = AddAggregation(tsm_Max, {1});
  agg->Aggregation()->SetAggregationType(tlago_AllValues);
  // Both ends of the window belong to it: the points at 10 and 20 stay and the one at 30 is left
  // out.
  agg->TimeRange()->SetUseTimeRange(true);
  agg->TimeRange()->SetStartAbsolute(10);
  agg->TimeRange()->SetEndAbsolute(20);
  Series()->CalcAggregation(agg);
  EXPECT_EQ(Column(agg, tlp_Time), (std::vector<double>{10, 20}));

  // The window a regression sets takes the place of the stored one.
  agg->ClearPictures();
  // The flag alone decides which window applies. The stored window from 10 to 20 is still switched
  // on, yet the expected value 3 belongs to time 30, which lies only in the window from 25 to 40.
  agg->FUseRegressionTimeRange = true;
  auto* regressionWindow = static_cast<TVClass_VDTimeLineSerieTimeRange*>(agg->FRegressionTimeRange.get());
  regressionWindow->SetUseTimeRange(true);
  regressionWindow->SetStartAbsolute(25);
  regressionWindow->SetEndAbsolute(40);
  Series()->CalcAggregation(agg);
  EXPECT_EQ(Column(agg, tlp_Value), std::vector<double>{3});
}

TEST_F(TimeLineSeries, AggregationSortsItsPointsByTime) {
  // Taken source by source, the times would come as 30, 40, 10. The result has to be in time
  // order, and the shared time 30 gives one row with 1 + 1 = 2.
  AddData(QString(), {{30, 1}, {40, 2}});
  AddData(QString(), {{10, 5}, {30, 1}});
  TVClass_VDTimeLineSerie* agg = AddAggregation(tsm_Sum, {1, 2});
  agg->Aggregation()->SetAggregationType(tlago_AllValues);
  Series()->CalcAggregation(agg);
  EXPECT_EQ(Column(agg, tlp_Time), (std::vector<double>{10, 30, 40}));
  EXPECT_EQ(Column(agg, tlp_Value), (std::vector<double>{5, 2, 2}));
}

TEST_F(TimeLineSeries, LookupsByTypeAndCaption) {
  Series()->AddSerie(gdtlsData, QStringLiteral("Level"));
  Series()->AddSerie(gdtlsData, QString());
  Series()->AddSerie(gdtlsFixedLine, QStringLiteral("Limit"));
  QStringList names;
  Series()->SERIES_GetNamesByType(gdtlsData, names);
  // A series without a caption is listed under the text of message 3554. That text is for showing
  // only; the lookup further down does not find the series by it.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Level"), GetMsgText(3554)}));
  Series()->SERIES_GetNamesByTypes(TVDTimeLineSerieTypes{gdtlsData, gdtlsFixedLine}, names);
  // The list was already filled by the previous call. Three names instead of five show that it is
  // emptied before it is filled.
  EXPECT_EQ(names.size(), 3);
  EXPECT_EQ(Series()->SERIES_GetSerieByTypeAndCaption(gdtlsData, QStringLiteral("Level")), Series()->Serie(0));
  EXPECT_EQ(Series()->SERIES_GetSerieByTypeAndCaption(gdtlsData, QStringLiteral("level")), nullptr);
  EXPECT_EQ(Series()->SERIES_GetSerieByTypeAndCaption(gdtlsData, GetMsgText(3554)), nullptr);
  EXPECT_EQ(Series()->SERIES_GetSerieByTypeAndCaption(gdtlsFixedLine, QStringLiteral("Level")), nullptr);
  // The settings inside a series learn its kind from it.
  IVardokVDTimeLineSerie* serie = nullptr;
  // The fixed-line settings reach the series that holds them through its interface, and the call
  // sets the pointer that the next line reads.
  ASSERT_TRUE(Series()->Serie(2)->FixedLine()->ParentSupports(serie));
  EXPECT_EQ(serie->GetSerieType_Intf(), gdtlsFixedLine);
}

TEST_F(TimeLineSeries, FormulasAxesAndFrameQueries) {
  TVClass_VDTimeLineSerie* left = Series()->AddSerie(gdtlsData, QString());
  TVClass_VDTimeLineSerie* right = Series()->AddSerie(gdtlsData, QString());
  right->Calculation()->SetAxisType(tlca_aRight);
  right->DataSource()->SetDataSourceType(3);
  // The formula belongs to the axis, not to a series. The series on the right axis therefore takes
  // its used fields from it: $WAS:CA$ becomes WAS.CA, and the date and time fields of the same
  // type WAS come with it.
  Series()->SetFormula(tlca_aRight, QStringLiteral("$WAS:CA$*2"));
  EXPECT_EQ(Series()->FindFormula(tlca_aRight), QStringLiteral("$WAS:CA$*2"));
  EXPECT_EQ(Series()->FindFormula(tlca_aLeft), QString());
  EXPECT_EQ(Draw->FindDataSourceType(tlca_aRight), 3);
  EXPECT_EQ(Draw->FindDataSourceType(tlca_aLeft), 8);
  EXPECT_EQ(Draw->GetFrameQueryName(), QStringLiteral("->UTQREP"));

  QStringList fields;
  right->GetUsedFieldNames(fields);
  EXPECT_EQ(fields, (QStringList{QStringLiteral("WAS.CA"), QStringLiteral("WASSMPDATE"), QStringLiteral("WASSMPTIME")}));
  QStringList types;
  Series()->GetUsedDatTypes(types);
  EXPECT_EQ(types, QStringList{QStringLiteral("WAS")});

  left->DataSource()->SetQueryName(QStringLiteral("-> Wells"));
  right->DataSource()->SetQueryName(QStringLiteral("-> Other"));
  QStringList queries;
  // A query name that matches the first argument is listed with the second one in its place, and
  // one that does not match is listed as it is.
  Series()->DATA_HandleFrameQueryNames(QStringLiteral("Wells"), QStringLiteral("Springs"), &queries);
  EXPECT_EQ(queries, (QStringList{QStringLiteral("-> Springs"), QStringLiteral("-> Other")}));

  // Applies to the series on both axes. Six hours are 6 / 24 = 0.25 days, the value read back from
  // the right series.
  Series()->BreakCurves(true, 6, tiaxrt_hours);
  Series()->ShowSymbols(true);
  EXPECT_TRUE(left->Graphic()->BreakCurve());
  EXPECT_DOUBLE_EQ(right->Graphic()->GetBreakTimeDiff(), 0.25);
  EXPECT_TRUE(right->Graphic()->DrawSymbols());
}

TEST_F(TimeLineSeries, LegendTextsByType) {
  TVClass_VDTimeLineSerie* line = Series()->AddSerie(gdtlsFixedLine, QString());
  line->FixedLine()->SetFixedValue(2.5);
  line->LegendMacros()->AddMacro(QStringLiteral("Limit $%FIXEDLINEVALUE$ m"));
  EXPECT_EQ(line->GetMasterLegendText(QString()), QStringLiteral("Limit 2.5 m"));
  TVClass_VDTimeLineSerie* agg = Series()->AddSerie(gdtlsAggregation, QString());
  agg->LegendMacros()->AddMacro(QStringLiteral("Sum of $NAME$"));
  // An aggregation hands out its macro text unresolved, whereas the fixed line above has its value
  // filled in and a data series returns the legend text stored with the macro.
  EXPECT_EQ(agg->GetMasterLegendText(QStringLiteral("x")), QStringLiteral("Sum of $NAME$"));
  TVClass_VDTimeLineSerie* data = Series()->AddSerie(gdtlsData, QString());
  data->LegendMacros()->AddMacro(QStringLiteral("$NAME$"))->LegendText = QStringLiteral("Well 1");
  EXPECT_EQ(data->GetMasterLegendText(QStringLiteral("x")), QStringLiteral("Well 1"));
  Series()->ClearPictures();
  EXPECT_EQ(data->GetMasterLegendText(QStringLiteral("x")), QString());
  EXPECT_FALSE(Series()->HasQVSelectors(nullptr));
}

TEST_F(TimeLineSeries, ClearPicturesEmptiesEverySeries) {
  AddData(QString(), {{1, 1}});
  // A series without points stands beside a filled one, so HasPictures has to be true when a
  // single series has rows.
  AddData(QString(), {});
  // A regression's drawn bands go with the points.
  TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
  auto* band = model->Regression()->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  band->SetLevelType(tlt_HighBand);
  band->TABLE_HighBand()->AppendRecord()->SetValueReal(0, 1.0);
  EXPECT_TRUE(Series()->HasPictures());
  Series()->ClearPictures();
  EXPECT_FALSE(Series()->HasPictures());
  EXPECT_EQ(band->TABLE_HighBand()->GetRecordCount(), 0);
}

// Points filled anew after a clear take the former rows again, made as new rows: no
// former value, state, id, selection or tag shows through, the field names are those of
// the new table, and a fill longer than the former one makes the rest. A row holding an
// attached object is not taken; it goes with the former table.
TEST_F(TimeLineSeries, ClearPicturesHandsTheRowsToTheNextFill) {
  TVClass_VDTimeLineSerie* s = AddData(QString(), {{1, 10}, {2, 20}, {3, 30}});
  // Kept to compare addresses after the refill. The entry for the second row must not be followed
  // any more, since that row goes with the former table.
  std::vector<const TVClass_Record*> former;
  for (qint32 i = 0; i < 3; ++i) former.push_back(s->Pictures->GetRecord(i));
  TVClass_Record* marked = s->Pictures->GetRecord(0);
  marked->SetValue(tlp_Label, QStringLiteral("peak"));
  marked->SetValueInt(tlp_Break, 2);
  marked->RecordID = 17;
  marked->RecordSelected = true;
  marked->VardokTag = marked;
  marked->SetRecordState(trst_update);
  // The attached object is what keeps this row from being taken again. The first and third rows
  // are therefore expected to come back in the first two places.
  s->Pictures->GetRecord(1)->SetRecordClassData(TVClass_Record::CreateNewRow(nullptr));

  s->ClearPictures();
  EXPECT_EQ(s->Pictures->GetRecordCount(), 0);
  for (double t : {5.0, 6.0, 7.0}) AddPoint(s, t, t * 2);
  ASSERT_EQ(s->Pictures->GetRecordCount(), 3);
  // The rows without an attached object, in their order, then a new one (which may
  // take the room of the row that went with the former table).
  EXPECT_EQ(s->Pictures->GetRecord(0), former[0]);
  EXPECT_EQ(s->Pictures->GetRecord(1), former[2]);
  ExpectTimes(s, {5, 6, 7});
  EXPECT_EQ(Column(s, tlp_Value), (std::vector<double>{10, 12, 14}));
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_Record* r = s->Pictures->GetRecord(i);
    // The two values are the time and value just written. A higher count would mean that the
    // former label or break state was still in the row.
    EXPECT_EQ(r->ValueCount(), 2) << i;
    EXPECT_EQ(r->GetValue(tlp_Label), QString()) << i;
    EXPECT_EQ(r->GetRecordState(), trst_read) << i;
    EXPECT_EQ(qint32(r->RecordID), 0) << i;
    EXPECT_FALSE(r->RecordSelected) << i;
    EXPECT_EQ(r->VardokTag, nullptr) << i;
    EXPECT_EQ(r->GetRecordClassData(), nullptr) << i;
    EXPECT_EQ(r->SortID, i + 1) << i;
    // The row must point at the definitions of the current table. Reading by field name on the
    // next line depends on them.
    EXPECT_EQ(r->GetFieldDefs(), s->Pictures->FieldDefs()) << i;
    EXPECT_EQ(r->GetValue(QStringLiteral("VALUE")), r->GetValue(tlp_Value)) << i;
  }

  // A shorter fill leaves rows over; they go with the table the next clear replaces.
  s->ClearPictures();
  AddPoint(s, 8, 1);
  s->ClearPictures();
  for (double t : {1.0, 2.0, 3.0, 4.0}) AddPoint(s, t, t);
  ExpectTimes(s, {1, 2, 3, 4});
  EXPECT_EQ(Column(s, tlp_Value), (std::vector<double>{1, 2, 3, 4}));
}

// The legend texts of the calculated lines: from the full statistics, or from those of
// the shown range, which are computed only when some line needs them; series that are
// not computed from values get none. Lines are found by their stored legend text.
TEST_F(TimeLineSeries, CalculatedLineLegendsAndLookup) {
  TVClass_VDTimeLineSerie* level = AddData(QStringLiteral("level"), {{0, 1}, {1, 2}, {2, 3}, {3, 6}});
  TVClass_VDTimeLineSerie* flow = AddData(QStringLiteral("flow"), {{0, 1}, {1, 5}});
  TVClass_VDTimeLineSerie* limit = Series()->AddSerie(gdtlsFixedLine, QStringLiteral("limit"));
  // The fixed line is given a point so that its missing legend text comes from its type and not
  // from a lack of data.
  AddPoint(limit, 0, 1);
  const auto addLine = [](TVClass_VDTimeLineSerie* ASerie, TtlsLine AType, TtlsCOpt ARange, const char* AText) {
    TVClass_VDTimeLineSpecial* l = ASerie->CalculatedLines()->AddSpecial(AType);
    l->SetCalcTimeRange(ARange);
    l->SetLegendText(QString::fromLatin1(AText));
    return l;
  };
  TVClass_VDTimeLineSpecial* mean = addLine(level, tlsl_mean, tlslo_full, "Mean $%TRENDFORMULA$");
  TVClass_VDTimeLineSpecial* max = addLine(level, tlsl_max, tlslo_show, "Max $%TRENDFORMULA$");
  // Carries the same text as the first line on purpose: the lookup below has to return the one
  // added first.
  TVClass_VDTimeLineSpecial* second = addLine(level, tlsl_min, tlslo_full, "Mean $%TRENDFORMULA$");
  TVClass_VDTimeLineSpecial* flowMean = addLine(flow, tlsl_mean, tlslo_full, "Flow $%TRENDFORMULA$");
  TVClass_VDTimeLineSpecial* limitMean = addLine(limit, tlsl_mean, tlslo_full, "Limit $%TRENDFORMULA$");
  // The full statistics the legend texts draw on are calculated first. The mean of level is (1 + 2
  // + 3 + 6) / 4 = 3 and that of flow (1 + 5) / 2 = 3.
  Series()->CalculateSummaryStatistic();
  Series()->CalculateTimeLineSpecialsLegendText();
  EXPECT_EQ(mean->LegendMakroText(), QStringLiteral("Mean 3"));
  EXPECT_EQ(max->LegendMakroText(), QStringLiteral("Max 6"));
  EXPECT_EQ(level->RangeStatisticResults.Res_Count, 4);
  EXPECT_EQ(flowMean->LegendMakroText(), QStringLiteral("Flow 3"));
  // No line of this series asks for the shown range, so its range statistics stay uncalculated,
  // while level has one such line and counts its 4 points.
  EXPECT_EQ(flow->RangeStatisticResults.Res_Count, 0);
  EXPECT_TRUE(limitMean->LegendMakroText().isEmpty());

  EXPECT_EQ(level->GetFixedLineByLegendText(QStringLiteral("Mean $%TRENDFORMULA$")), mean);
  EXPECT_NE(level->GetFixedLineByLegendText(QStringLiteral("Mean $%TRENDFORMULA$")), second);
  // The search compares upper and lower case and the stored text with its macro. The filled-in
  // text Mean 3 finds nothing, nor does a line that belongs to another series.
  EXPECT_EQ(level->GetFixedLineByLegendText(QStringLiteral("mean $%TRENDFORMULA$")), nullptr);
  EXPECT_EQ(level->GetFixedLineByLegendText(QStringLiteral("Mean 3")), nullptr);
  EXPECT_EQ(flow->GetFixedLineByLegendText(QStringLiteral("Max $%TRENDFORMULA$")), nullptr);
}

}  // namespace
