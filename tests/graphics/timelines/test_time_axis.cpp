// The time axis: final start and end from the stored rule and the data, the choice of
// tick unit, step and count, tick dates and labels, and the chart frame around it.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/classes/localize_strings.h"
#include "core/date_text.h"
#include "drawing/font.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Turns readable "YYYY-MM-DD HH:NN:SS" text into the day number the axis works with, where whole
// units are days and the fraction is the time of day. The tables can therefore hold dates as text
// and still be compared with axis results.
double At(const char* AText) { return StrParseDateTimeYMDHNS(QString::fromLatin1(AText)); }

// One second as a fraction of a day. A tenth of it serves as tolerance, so rounding in date sums
// passes while a result that is off by a full second fails.
constexpr double kSecond = 1.0 / 86400;

// Class tables are registered once for the suite, while SetUp builds a new chart per test, so
// settings do not leak between tests. Within a test the table loops reuse one axis, and a row must
// set whatever its result depends on.
class TimeAxis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override { Chart = TVClass_VDTimeLineChart::CreateRoot(); }
  // A borrowed pointer into Chart, as is the one from Range(). It must not be used after Chart is
  // replaced or destroyed.
  TVClass_VDTimeLineAxis* Axis() const { return Chart->TimeAxis(); }
  TVClass_VDTimeAxisRange* Range() const { return Axis()->AxisRange(); }
  std::unique_ptr<TVClass_VDTimeLineChart> Chart;
};

// One row of rule, data and expected result. A null absolute date leaves the stored one alone, a
// null data bound is passed as 0, and a null Start says that the call must not write its outputs.
struct TRangeCase {
  const char* Name;
  TTisType StartType;
  TTimeRange StartUnit;
  // Units counted back from the end: 3 months before 2024-05-17 14:30 is 2024-02-17 14:30.
  quint8 StartCount;
  // Rounding a start goes down to the beginning of its unit, so 2024-02-17 14:30 becomes
  // 2024-02-01 00:00.
  bool StartRound;
  const char* StartAbsolute;
  TTisType EndType;
  TTimeRange EndUnit;
  quint8 EndCount;
  // Rounding an end goes up, and moves on even from an exact boundary: 2024-03-10 plus 1 day is
  // midnight of 2024-03-11 and becomes 2024-03-12.
  bool EndRound;
  const char* EndAbsolute;
  const char* DataMin;
  const char* DataMax;
  // The expected return value. False does not imply untouched outputs: with the end before the
  // start both dates are still written.
  bool Valid;
  const char* Start;
  const char* End;
};

// Equal automatic ends are widened by 15 days to each side, but equal absolute ends are rejected.
// Month arithmetic clips to the last day: 31 May minus 3 months gives 29 February 2024, and 31
// January plus 1 month gives 29 February, which rounds up to 1 March. A relative end counts from
// the start and ignores the data maximum, so 08:00 plus 6 hours is 14:00 although the data runs to
// December.
const TRangeCase kRangeCases[] = {
    {"auto at one instant widens by 15 days", tiaxt_auto, tiaxrt_months, 3, false, nullptr, tiaxt_auto, tiaxrt_months,
     3, false, nullptr, "2024-06-15 10:00:00", "2024-06-15 10:00:00", true, "2024-05-31 10:00:00",
     "2024-06-30 10:00:00"},
    {"auto follows the data", tiaxt_auto, tiaxrt_months, 3, false, nullptr, tiaxt_auto, tiaxrt_months, 3, false,
     nullptr, "2020-01-01 00:00:00", "2021-01-01 00:00:00", true, "2020-01-01 00:00:00", "2021-01-01 00:00:00"},
    {"relative start 3 months rounded down", tiaxt_relativ, tiaxrt_months, 3, true, nullptr, tiaxt_absolut,
     tiaxrt_months, 3, false, "2024-05-17 14:30:00", nullptr, nullptr, true, "2024-02-01 00:00:00",
     "2024-05-17 14:30:00"},
    {"relative start clips to the month's last day", tiaxt_relativ, tiaxrt_months, 3, false, nullptr, tiaxt_absolut,
     tiaxrt_months, 3, false, "2024-05-31 08:00:00", nullptr, nullptr, true, "2024-02-29 08:00:00",
     "2024-05-31 08:00:00"},
    {"relative start in years rounded to 1 January", tiaxt_relativ, tiaxrt_years, 2, true, nullptr, tiaxt_absolut,
     tiaxrt_months, 3, false, "2024-05-17 14:30:00", nullptr, nullptr, true, "2022-01-01 00:00:00",
     "2024-05-17 14:30:00"},
    {"relative start in hours rounded to the hour", tiaxt_relativ, tiaxrt_hours, 5, true, nullptr, tiaxt_absolut,
     tiaxrt_months, 3, false, "2024-05-17 14:30:00", nullptr, nullptr, true, "2024-05-17 09:00:00",
     "2024-05-17 14:30:00"},
    {"relative end 1 day rounded moves to the next midnight", tiaxt_absolut, tiaxrt_months, 3, false,
     "2024-03-10 00:00:00", tiaxt_relativ, tiaxrt_days, 1, true, nullptr, nullptr, nullptr, true,
     "2024-03-10 00:00:00", "2024-03-12 00:00:00"},
    {"relative end 10 minutes rounded", tiaxt_absolut, tiaxrt_months, 3, false, "2024-03-10 08:00:30", tiaxt_relativ,
     tiaxrt_minutes, 10, true, nullptr, nullptr, nullptr, true, "2024-03-10 08:00:30", "2024-03-10 08:11:00"},
    {"relative end in months rounded to the next first", tiaxt_absolut, tiaxrt_months, 3, false,
     "2024-01-31 12:00:00", tiaxt_relativ, tiaxrt_months, 1, true, nullptr, nullptr, nullptr, true,
     "2024-01-31 12:00:00", "2024-03-01 00:00:00"},
    {"relative end from an automatic start", tiaxt_auto, tiaxrt_months, 3, false, nullptr, tiaxt_relativ,
     tiaxrt_hours, 6, false, nullptr, "2024-03-10 08:00:00", "2024-12-01 00:00:00", true, "2024-03-10 08:00:00",
     "2024-03-10 14:00:00"},
    {"both ends relative", tiaxt_relativ, tiaxrt_months, 3, false, nullptr, tiaxt_relativ, tiaxrt_months, 3, false,
     nullptr, "2024-01-01 00:00:00", "2024-06-01 00:00:00", false, nullptr, nullptr},
    {"end before start", tiaxt_absolut, tiaxrt_months, 3, false, "2024-06-01 00:00:00", tiaxt_absolut, tiaxrt_months,
     3, false, "2024-01-01 00:00:00", nullptr, nullptr, false, "2024-06-01 00:00:00", "2024-01-01 00:00:00"},
    {"equal absolute ends are not widened", tiaxt_absolut, tiaxrt_months, 3, false, "2024-06-01 00:00:00",
     tiaxt_absolut, tiaxrt_months, 3, false, "2024-06-01 00:00:00", nullptr, nullptr, false, "2024-06-01 00:00:00",
     "2024-06-01 00:00:00"},
};

TEST_F(TimeAxis, FinalStartEndFollowsTheRule) {
  for (const TRangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.Name);
    Range()->SetStartType(c.StartType);
    Range()->SetStartRelativeType(c.StartUnit);
    Range()->SetStartRelative(c.StartCount);
    Range()->SetStartRelativeRound(c.StartRound);
    // Rows without an absolute start have an automatic or relative one, so a date left over from
    // an earlier row plays no part. The same holds for the end below.
    if (c.StartAbsolute) Range()->SetStartAbsolute(At(c.StartAbsolute));
    Range()->SetEndType(c.EndType);
    Range()->SetEndRelativeType(c.EndUnit);
    Range()->SetEndRelative(c.EndCount);
    Range()->SetEndRelativeRound(c.EndRound);
    if (c.EndAbsolute) Range()->SetEndAbsolute(At(c.EndAbsolute));
    // Rows without data bounds have no automatic end, so the 0 does not reach their expected
    // dates.
    const double dataMin = c.DataMin ? At(c.DataMin) : 0;
    const double dataMax = c.DataMax ? At(c.DataMax) : 0;
    // No row expects -1, so it shows whether the call wrote to its outputs.
    double start = -1, end = -1;
    EXPECT_EQ(Range()->FinalStartEnd(dataMin, dataMax, start, end), c.Valid);
    // This field keeps the data minimum as passed in, not the final start, and does so for
    // rejected ranges too.
    EXPECT_EQ(Range()->FMinRange, dataMin);
    // Each relative end counts from the other one, so two of them leave no fixed date to calculate
    // from.
    if (!c.Start) {
      // Nothing else changes for two relative ends.
      EXPECT_EQ(start, -1);
      EXPECT_EQ(end, -1);
      continue;
    }
    EXPECT_NEAR(start, At(c.Start), kSecond / 10);
    EXPECT_NEAR(end, At(c.End), kSecond / 10);
    EXPECT_EQ(Range()->FValidAuto, c.Valid);
    // The raw data bounds go in and the span after applying the rule comes out: two equal
    // automatic bounds give 30 days, not 0.
    if (c.Valid) { EXPECT_NEAR(Range()->GetOutHorScale(dataMin, dataMax), At(c.End) - At(c.Start), kSecond / 10); }
  }
}

// The start argument is read as well as written: with the "now" type the caller's 1234 survives,
// while the end is replaced.
TEST_F(TimeAxis, NowKeepsTheStartAndEndsAtTheCurrentTime) {
  Range()->SetStartType(tiaxt_now);
  Range()->SetEndType(tiaxt_now);
  double start = 1234, end = 0;
  EXPECT_TRUE(Range()->FinalStartEnd(0, 0, start, end));
  EXPECT_EQ(start, 1234);
  // The clock is read again after the call, so the two times differ slightly. One minute of
  // tolerance covers a slow run.
  EXPECT_NEAR(end, timeaxis::Now(), 60 * kSecond);
}

struct TTickCase {
  const char* Name;
  double SpanDays;
  // Wanted number of main ticks. Ten ticks enclose nine intervals; 0 and 1 are both treated as one
  // interval.
  quint8 AnzahlHaupt;
  TtatMode Mode;
  TTimeRange RelativeMode;
  TTimeAxisRounder Rounder;
  // Number of rounder units from one main tick to the next, so tar_Month with 7 means a tick at
  // intervals of seven months.
  qint32 Stepper;
  // The rows agree with span divided by step, rounded to nearest, plus one. For 400 days in months
  // of 30 days that is 13.3, so 13 + 1 = 14.
  qint32 EndCounter;
};

// The 1826-day row shows the stepper: nine intervals of 202.9 days are 6.8 months of 30 days,
// which rounds to 7. Weeks are handled as days, so 20 days over nine intervals give 2.2 and a
// stepper of 2.
const TTickCase kTickCases[] = {
    {"400 days", 400, 10, tatm_absolute, tiaxrt_days, tar_Month, 1, 14},
    {"7305 days", 7305, 10, tatm_absolute, tiaxrt_days, tar_Years2, 1, 11},
    {"1826 days", 1826, 10, tatm_absolute, tiaxrt_days, tar_Month, 7, 10},
    {"one main tick counts as one interval", 400, 1, tatm_absolute, tiaxrt_days, tar_Year, 1, 2},
    {"no main ticks: one interval", 400, 0, tatm_absolute, tiaxrt_days, tar_Year, 1, 2},
    {"a few hours", 0.25, 10, tatm_absolute, tiaxrt_days, tar_HalfHour, 1, 13},
    {"below a minute per step", 0.001, 10, tatm_absolute, tiaxrt_days, tar_Minute, 1, 2},
    {"relative months", 400, 10, tatm_relative, tiaxrt_months, tar_Month, 1, 14},
    {"relative hours", 2, 10, tatm_relative, tiaxrt_hours, tar_Hour, 5, 11},
    {"relative weeks count as days", 20, 10, tatm_relative, tiaxrt_weeks, tar_Day, 2, 11},
};

TEST_F(TimeAxis, CalculateDrawingChoosesTheTickUnit) {
  for (const TTickCase& c : kTickCases) {
    SCOPED_TRACE(c.Name);
    const double start = At("2020-01-01 00:00:00");
    Axis()->AxisScale()->SetAnzahlHaupt(c.AnzahlHaupt);
    Axis()->AxisText()->SetTextMode(c.Mode);
    Axis()->AxisText()->SetRelativeMode(c.RelativeMode);
    // The tick count and text modes must be set before this call, because it derives the unit,
    // stepper and counter from them.
    Axis()->CalculateDrawing(start, start + c.SpanDays);
    // Compared exactly: the start is stored as given, and cutting it to a unit boundary is left to
    // the tick dates.
    EXPECT_EQ(Axis()->StartValue, start);
    EXPECT_EQ(Axis()->AxisRounder, c.Rounder);
    EXPECT_EQ(Axis()->Stepper, c.Stepper);
    EXPECT_EQ(Axis()->EndCounter, c.EndCounter);
  }
}

// Four help ticks cut a main step into five parts. With the default ten main ticks the step is 7
// months of 30 days, so the distance is 210 / 5 = 42 days.
TEST_F(TimeAxis, HelpStepDividesTheMainStep) {
  const double start = At("2020-01-01 00:00:00");
  Axis()->AxisScale()->SetAnzahlTeil(4);
  Axis()->CalculateDrawing(start, start + 1826);
  EXPECT_DOUBLE_EQ(Axis()->HelpStep, 7 * 30.0 / 5);
}

TEST_F(TimeAxis, InvalidRangeLeavesTheRunTimeFields) {
  Range()->SetStartType(tiaxt_relativ);
  Range()->SetEndType(tiaxt_relativ);
  // An arbitrary marker. If the rejected range still led to a calculation, 77 would be
  // overwritten.
  Axis()->EndCounter = 77;
  Axis()->CalculateDrawing(0, 100);
  EXPECT_EQ(Axis()->EndCounter, 77);
}

// Start need not lie on a tick. The tick date is cut to the unit of the rounder, whereas a
// relative label measures from the uncut start.
struct TTickDateCase {
  const char* Name;
  TTimeAxisRounder Rounder;
  qint32 Stepper;
  const char* Start;
  qint32 I;
  TtatMode Mode;
  const char* Tick;
  const char* Text;
};

// In relative mode the label's unit follows the rounder, and the distance is rounded: from 06:00
// on 1 January to midnight of 3 January is 1.75 days, labelled "2". For months the index is
// multiplied by the stepper, so tick 2 with stepper 7 lies 14 months after March 2024, in May
// 2025.
const TTickDateCase kTickDateCases[] = {
    {"half month -1 on the 15th", tar_HalfMonth, 1, "2024-03-10 12:00:00", -1, tatm_relative, "2024-03-15 00:00:00",
     "0"},
    {"half month 0 on the 1st", tar_HalfMonth, 1, "2024-03-10 12:00:00", 0, tatm_relative, "2024-03-01 00:00:00", "0"},
    {"half month 1 on the 15th", tar_HalfMonth, 1, "2024-03-10 12:00:00", 1, tatm_relative, "2024-03-15 00:00:00",
     "0"},
    {"half month 2 on the next 1st", tar_HalfMonth, 1, "2024-03-10 12:00:00", 2, tatm_relative,
     "2024-04-01 00:00:00", "1"},
    {"months by the stepper", tar_Month, 7, "2024-03-10 12:00:00", 2, tatm_absolute, "2025-05-01 00:00:00",
     "01.05.2025"},
    {"years start in January", tar_Year, 2, "2024-03-10 12:00:00", 3, tatm_absolute, "2030-01-01 00:00:00",
     "01.01.2030"},
    {"two-year ticks on even years", tar_Years2, 1, "2023-03-10 12:00:00", 1, tatm_absolute, "2024-01-01 00:00:00",
     "01.01.2024"},
    {"days at midnight, span in days", tar_Day, 2, "2024-01-01 06:00:00", 1, tatm_relative, "2024-01-03 00:00:00",
     "2"},
    {"half day, odd at midnight", tar_HalfDay, 1, "2024-01-01 06:00:00", 3, tatm_relative, "2024-01-02 00:00:00",
     "1"},
    {"half day, even at noon", tar_HalfDay, 1, "2024-01-01 06:00:00", 2, tatm_relative, "2024-01-02 12:00:00", "1"},
    {"hours cut to the hour", tar_Hour, 3, "2024-01-01 06:20:00", 1, tatm_relative, "2024-01-01 09:00:00", "3"},
    {"half hour, even at half past", tar_HalfHour, 1, "2024-01-01 06:20:00", 2, tatm_relative,
     "2024-01-01 07:30:00", "1"},
    {"minutes cut to the minute", tar_Minute, 5, "2024-01-01 06:20:20", 2, tatm_relative, "2024-01-01 06:30:00",
     "10"},
};

TEST_F(TimeAxis, TickDatesAndLabels) {
  for (const TTickDateCase& c : kTickDateCases) {
    SCOPED_TRACE(c.Name);
    // The run-time fields are set directly instead of through CalculateDrawing, so tick dates are
    // tested apart from the choice of unit.
    Axis()->AxisRounder = c.Rounder;
    Axis()->Stepper = c.Stepper;
    Axis()->StartValue = At(c.Start);
    Axis()->AxisText()->SetTextMode(c.Mode);
    QString text;
    // One call returns the date and fills the label, so both stem from the same tick index.
    EXPECT_NEAR(Axis()->GetBetterTickDate(c.I, text), At(c.Tick), kSecond / 10);
    EXPECT_EQ(text, QString::fromLatin1(c.Text));
  }
}

TEST_F(TimeAxis, RelativeLabelSampleEndsWithTheDecimalPoint) {
  Range()->SetStartType(tiaxt_absolut);
  Range()->SetEndType(tiaxt_absolut);
  Range()->SetStartAbsolute(At("2024-01-01 00:00:00"));
  Range()->SetEndAbsolute(At("2024-03-31 12:00:00"));
  Axis()->AxisText()->SetTextMode(tatm_relative);
  Axis()->AxisText()->SetRelativeMode(tiaxrt_days);
  // The range spans 90.5 days, and with no decimals the sample keeps its point. The zero data
  // bounds do not matter, as both ends are absolute.
  EXPECT_EQ(Axis()->GetTextExtendSample(0, 0), QStringLiteral("90."));
  Axis()->AxisText()->SetRelativeMode(tiaxrt_months);
  Axis()->AxisText()->SetDecimals(2);
  // Whole months are counted here: 1 January to 31 March holds two complete ones, although 90.5
  // days divided by 30 would exceed 3.
  EXPECT_EQ(Axis()->GetTextExtendSample(0, 0), QStringLiteral("2.00"));
}

TEST_F(TimeAxis, ChartFrameDefaultsAndTitles) {
  EXPECT_TRUE(Chart->LeftYAxis()->DrawTicks());
  // The right axis has its line but no ticks by default, unlike the left one.
  EXPECT_FALSE(Chart->RightYAxis()->DrawTicks());
  EXPECT_TRUE(Chart->RightYAxis()->DrawAxis());
  EXPECT_EQ(Axis()->AxisScale()->AnzahlHaupt(), 10);
  EXPECT_EQ(Axis()->AxisText()->DateTimeFormat(), QStringLiteral("DD.MM.YYYY"));
  EXPECT_EQ(Axis()->AxisText()->Font()->FontAngle(), 3150);
  EXPECT_EQ(Range()->StartType(), tiaxt_auto);
  EXPECT_EQ(timeaxis::YearOf(Range()->EndAbsolute()), timeaxis::YearOf(timeaxis::Now()) + 1);
  EXPECT_TRUE(Axis()->AxisText()->FinalDrawStartEnd());
  EXPECT_FALSE(Axis()->AxisText()->IsLogScale());
  // The setting is changed on the scale and read through the text object, so the two must stay
  // linked.
  Axis()->AxisScale()->SetLogScale(true);
  EXPECT_TRUE(Axis()->AxisText()->IsLogScale());

  Axis()->SetTitle(QStringLiteral("Date"));
  EXPECT_EQ(Axis()->Title(), QStringLiteral("Date"));
  // A plain title is stored through the localized strings, so setting it must leave at least one
  // entry there.
  EXPECT_GT(Axis()->Title_LocalizeStrings()->Count(), 0);
  Chart->LeftYAxis()->SetTitle(QStringLiteral("Level"));
  EXPECT_EQ(Chart->LeftYAxis()->Title(), QStringLiteral("Level"));
}

}  // namespace
