// Generated lines and checked fixed lines: a model applied to influencing series at the
// master series' times with tolerance bands and their events, and a fixed limit checked
// against every measured value of the master series.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Times are day numbers, so Day0 + 0.5 is noon of that day. Small whole offsets stay exact in a
// double, which lets some tests compare times without a tolerance.
constexpr double Day0 = 43831;  // 2020-01-01

struct TPoint {
  double Time;
  double Value;
  const char* Sample;  // empty: no sample id
};

using TFired = std::tuple<TValueCheckType, qint32, QString, QStringList>;

// Series holds the whole model of a test, and its members refer to each other by caption. The
// captions "level" and "rain" must therefore match between the data and the links.
class TimeLineGenerator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // Appends the points in the order given, without sorting or merging equal times. The returned
  // pointer is borrowed from Series.
  TVClass_VDTimeLineSerie* AddData(const QString& ACaption, const std::vector<TPoint>& APoints) {
    TVClass_VDTimeLineSerie* s = Series->AddSerie(gdtlsData, ACaption);
    for (const TPoint& p : APoints) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, p.Time, tlp_Decimals);
      r->SetValueReal(tlp_Value, p.Value, tlp_Decimals);
      // The id is stored as text, so a missing id ("") and an id of "0" are different input,
      // though the limit check fires for neither.
      r->SetValue(tlp_SampleID, QString::fromLatin1(p.Sample));
    }
    return s;
  }
  // A generator of y = 2 rain + AConst over the master "level".
  TVClass_VDTimeLineGenerator* AddGenerator(double AConst) {
    // Sources are linked by name, not by pointer, so the generator can be set up before its master
    // exists. A NaN passed as AConst stands for a model without a constant term.
    TVClass_VDTimeLineSerie* s = Series->AddSerie(gdtlsGenerator, QStringLiteral("model"));
    TVClass_VDTimeLineGenerator* g = s->Generator();
    g->GeneratorMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
    g->GeneratorSources()->AddLink(QStringLiteral("rain"))->SetMultiLineRegrCoeff(2);
    g->SetConstCoefficient(AConst);
    return g;
  }
  // The cast is unchecked and relies on the parent being the series that AddSerie created. The
  // calculated points end up in the Pictures of that series.
  static TVClass_VDTimeLineSerie* SerieOf(TVClass_VDTimeLineGenerator* AGenerator) {
    return static_cast<TVClass_VDTimeLineSerie*>(AGenerator->ParentVardok);
  }
  // Reads columns 0 and 1 as time and value. A null table gives an empty list, so a band without a
  // table and one without rows look the same to the tests.
  static std::vector<std::pair<double, double>> PointsOf(const TVClass_Table* ATable) {
    std::vector<std::pair<double, double>> points;
    for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i)
      points.emplace_back(ATable->GetRecord(i)->GetValueReal(0), ATable->GetRecord(i)->GetValueReal(1));
    return points;
  }
  std::unique_ptr<TVClass_VDTimeLineSeries> Series = TVClass_VDTimeLineSeries::CreateRoot();
};

TEST_F(TimeLineGenerator, ModelValuesAtTheMasterTimes) {
  struct TCase {
    const char* name;
    double constant;
    TCurveFitType fit;
    std::vector<std::pair<double, double>> expected;  // NaN: no value
  };
  // Used both as "no constant" and as "no value expected". NaN compares unequal to itself, so the
  // check below has to use isnan instead of EXPECT_NEAR.
  const double nan = std::nan("");
  // With rain 1, 2 and 4 the model 2 rain + 1 gives 3, 5 and 9. A source with a parabolic fit does
  // not drop the rows: the points keep their times and have NaN as value.
  const TCase cases[] = {
      {"with constant", 1, cft_LinearFit, {{Day0, 3}, {Day0 + 1, 5}, {Day0 + 3, 9}}},
      {"without constant", nan, cft_LinearFit, {{Day0, 2}, {Day0 + 1, 4}, {Day0 + 3, 8}}},
      {"non-linear source", 1, cft_ParabolFit, {{Day0, nan}, {Day0 + 1, nan}, {Day0 + 3, nan}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous row's series, so that "level" and "rain" name one series each. Pointers
    // taken in the previous round must not be used from here on.
    Series->FreeAll();
    AddData(QStringLiteral("level"), {{Day0, 3.5, "101"}, {Day0 + 1, 4.2, "102"}, {Day0 + 3, 9.9, "103"}});
    AddData(QStringLiteral("rain"), {{Day0, 1, ""}, {Day0 + 1, 2, ""}, {Day0 + 3, 4, ""}});
    TVClass_VDTimeLineGenerator* g = AddGenerator(c.constant);
    // Link 0 is "rain", the one source that AddGenerator adds. The fit type has to be in place
    // before the calculation reads it.
    g->GeneratorSources()->Link(0)->SetCurveFitType(c.fit);
    g->CalcGeneratorLines();
    const auto points = PointsOf(SerieOf(g)->Pictures.get());
    // Stops the test on a wrong count, because the loop uses the same index for the expected list.
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].first, c.expected[i].first, 1e-8);
      if (std::isnan(c.expected[i].second))
        EXPECT_TRUE(std::isnan(points[i].second)) << points[i].second;
      else
        EXPECT_NEAR(points[i].second, c.expected[i].second, 1e-8);
    }
    // The work table: date relative to the first master time, master value, sample id, source.
    const TVClass_Table* work = g->WorkTable();
    ASSERT_EQ(work->GetRecordCount(), 3);
    // The column order is part of the result: the reads by index 0 and 2 below depend on it.
    EXPECT_EQ(work->FindFieldIndex(QStringLiteral("DATUM")), 0);
    EXPECT_EQ(work->FindFieldIndex(QStringLiteral("level")), 1);
    EXPECT_EQ(work->FindFieldIndex(QStringLiteral("SMPID")), 2);
    EXPECT_EQ(work->FindFieldIndex(QStringLiteral("rain")), 3);
    // The origin of the DATUM column. The third row holds 3 there, and 43831 + 3 gives back the
    // time of its point.
    EXPECT_EQ(g->StartDateTime(), Day0);
    EXPECT_NEAR(work->GetRecord(2)->GetValueReal(0), 3, 1e-8);
    EXPECT_EQ(work->GetRecord(2)->GetValueInt(2), 103);
  }
}

// A master row yields a point if it is not excluded, lies in the time window and has source data
// near its time. Two master rows sharing a time yield two points.
TEST_F(TimeLineGenerator, RowsLeftOutOfTheModel) {
  struct TCase {
    const char* name;
    // Runs after the series exist and before the calculation, so it can change any setting that
    // the calculation reads.
    std::function<void(TVClass_VDTimeLineGenerator*)> setup;
    std::vector<double> times;  // of the generated points
  };
  // Both limits of a slot or window belong to it. The slot from Day0 + 0.5 to Day0 + 1 removes
  // both points at Day0 + 1, and the window from Day0 + 1 to Day0 + 3 keeps the points on its
  // edges.
  const TCase cases[] = {
      {"all rows", [](TVClass_VDTimeLineGenerator*) {}, {Day0, Day0 + 1, Day0 + 1, Day0 + 3, Day0 + 5}},
      {"excluded slot of the master",
       [](TVClass_VDTimeLineGenerator* g) {
         g->GeneratorMasterSource()->ExcludeSettings()->Regression_ExcludeTimeSlots()->AddTimeSlot(Day0 + 0.5, Day0 + 1);
       },
       {Day0, Day0 + 3, Day0 + 5}},
      {"time window of the series",
       [](TVClass_VDTimeLineGenerator* g) {
         // This window belongs to the generated series, whereas the excluded slot above is set on
         // the link to the master.
         TVClass_VDTimeLineSerieTimeRange* w = SerieOf(g)->TimeRange();
         w->SetUseTimeRange(true);
         w->SetStartAbsolute(Day0 + 1);
         w->SetEndAbsolute(Day0 + 3);
       },
       {Day0 + 1, Day0 + 1, Day0 + 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Series->FreeAll();
    // Two master points share a time; the source has nothing near the last one.
    AddData(QStringLiteral("level"), {{Day0, 1, "1"}, {Day0 + 1, 2, "2"}, {Day0 + 1, 2.5, "3"}, {Day0 + 3, 4, "4"},
                                      {Day0 + 5, 6, "5"}, {Day0 + 9, 6, "6"}});
    AddData(QStringLiteral("rain"), {{Day0, 1, ""}, {Day0 + 1, 2, ""}, {Day0 + 3, 4, ""}, {Day0 + 5, 6, ""}});
    TVClass_VDTimeLineGenerator* g = AddGenerator(0);
    c.setup(g);
    g->CalcGeneratorLines();
    std::vector<double> times;
    // Six decimals of a day are about a tenth of a second. Rounding removes the small error left
    // by relative dates, so the lists can be compared exactly.
    for (const auto& p : PointsOf(SerieOf(g)->Pictures.get())) times.push_back(std::round(p.first * 1e6) / 1e6);
    EXPECT_EQ(times, c.times);
  }
}

TEST_F(TimeLineGenerator, NoMasterLeavesThePointsAndOneRowKeepsItsDate) {
  AddData(QStringLiteral("rain"), {{Day0, 1, ""}});
  TVClass_VDTimeLineGenerator* g = AddGenerator(0);
  // An old point with values that the model would not produce, to show whether the calculation
  // touched the series.
  TVClass_Record* old = SerieOf(g)->Pictures->AppendRecord();
  old->SetValueReal(tlp_Time, 7);
  old->SetValueReal(tlp_Value, 8);
  g->CalcGeneratorLines();
  // "level" does not exist yet, so the calculation must end before it clears the old points.
  EXPECT_EQ(PointsOf(SerieOf(g)->Pictures.get()), (std::vector<std::pair<double, double>>{{7, 8}}));

  // The link by name now finds its master without being set again. The single row has relative
  // date 0, and the start date must be added back to get Day0; its value is 2 * 1 + 0 = 2.
  AddData(QStringLiteral("level"), {{Day0, 5, "1"}});
  g->CalcGeneratorLines();
  const auto points = PointsOf(SerieOf(g)->Pictures.get());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].first, Day0, 1e-8);
  EXPECT_NEAR(points[0].second, 2, 1e-8);
}

// The band of 1 around the model runs 2 to 4, 4 to 6, 6 to 8 and 8 to 10. The measured 5 lies
// above the first and 3.5 below the second, while 6.5 is inside and 8 equals the low limit.
// Touching a limit does not count as leaving the band, so two events are expected.
TEST_F(TimeLineGenerator, ToleranceBandsAroundTheModelRaiseTheirEvents) {
  AddData(QStringLiteral("level"), {{Day0, 5, "101"}, {Day0 + 1, 3.5, "102"}, {Day0 + 2, 6.5, "103"}, {Day0 + 3, 8, "104"}});
  AddData(QStringLiteral("rain"), {{Day0, 1, ""}, {Day0 + 1, 2, ""}, {Day0 + 2, 3, ""}, {Day0 + 3, 4, ""}});
  // Model 2 rain + 1: 3, 5, 7, 9; the measured values are above, below, inside and exactly at the low band.
  TVClass_VDTimeLineGenerator* g = AddGenerator(1);
  TVClass_CurveVisualResults* visuals = g->CurveVisualResults();
  auto* both = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  EXPECT_EQ(both->CalculationMode(), clm_ToleranceBand);
  EXPECT_EQ(both->LevelValue(), 1);
  TVClass_RegressionMesValueEvent* event = both->MesValueEvents()->AddMesValueEvent();
  EXPECT_EQ(event->EventTrigger(), mvet_OnExceedOrBelow);
  event->SetEventDestDataType(QStringLiteral("WST"));
  event->EventFieldActions()->AddFieldAction(QStringLiteral("CHECK"), QStringLiteral("X"));
  // Shows the upper limit alone, at model plus 0.25. Its event waits for values below, a check
  // that needs the low band.
  auto* high = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  high->SetLevelType(tlt_HighBand);
  high->SetLevelValue(0.25);
  TVClass_RegressionMesValueEvent* below = high->MesValueEvents()->AddMesValueEvent();
  below->SetEventTrigger(mvet_OnBelow);
  below->EventFieldActions()->AddFieldAction(QStringLiteral("LOW"), QStringLiteral("1"));
  // Still in the default tolerance band mode, so the hidden line alone is the reason for its empty
  // table.
  auto* hidden = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  hidden->SetShowLine(false);
  // This calculation fills tolerance bands; a result in prediction mode gets no points from it.
  auto* prediction = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  prediction->SetCalculationMode(clm_PredictionBand);

  std::vector<TFired> fired;
  // The handler writes to a local list by reference, so it must not be called after this test
  // ends.
  g->FToleranceCheckEvent = [&](TValueCheckType AKind, qint32 ASMPID, const QString& AType, const QStringList& AValues) {
    fired.emplace_back(AKind, ASMPID, AType, AValues);
  };
  g->CalcGeneratorLines();

  using TPts = std::vector<std::pair<double, double>>;
  EXPECT_EQ(PointsOf(both->TABLE_HighBand()), (TPts{{Day0, 4}, {Day0 + 1, 6}, {Day0 + 2, 8}, {Day0 + 3, 10}}));
  EXPECT_EQ(PointsOf(both->TABLE_LowBand()), (TPts{{Day0, 2}, {Day0 + 1, 4}, {Day0 + 2, 6}, {Day0 + 3, 8}}));
  EXPECT_EQ(PointsOf(high->TABLE_HighBand()),
            (TPts{{Day0, 3.25}, {Day0 + 1, 5.25}, {Day0 + 2, 7.25}, {Day0 + 3, 9.25}}));
  EXPECT_EQ(PointsOf(high->TABLE_LowBand()), TPts{});
  EXPECT_EQ(PointsOf(hidden->TABLE_HighBand()), TPts{});
  EXPECT_EQ(PointsOf(prediction->TABLE_HighBand()), TPts{});
  // With only the high band shown, the low check has no band and a falling value fires nothing.
  const QStringList check{QStringLiteral("CHECK=X")};
  // Events arrive in time order, and a field action reaches the handler as text of the form
  // "CHECK=X".
  EXPECT_EQ(fired, (std::vector<TFired>{{cvt_ToHigh, 101, QStringLiteral("WST"), check},
                                        {cvt_ToLow, 102, QStringLiteral("WST"), check}}));

  // A second calculation starts the bands afresh; without a handler nothing fires.
  fired.clear();
  g->FToleranceCheckEvent = nullptr;
  g->CalcGeneratorLines();
  // Four rows instead of eight show that the bands were cleared before being filled again.
  EXPECT_EQ(both->TABLE_HighBand()->GetRecordCount(), 4);
  EXPECT_TRUE(fired.empty());
}

// The limit comes from the checked series itself, the measured values from the series named in its
// source link. A value equal to the limit fires neither trigger.
TEST_F(TimeLineGenerator, CheckedFixedLineFiresForMeasuredValuesBeyondItsLimit) {
  struct TCase {
    const char* name;
    TEventTrigger trigger;
    std::function<void(TVClass_VDTimeLineSerie*)> setup;
    // Kind of violation and sample id, in the order in which the handler receives them.
    std::vector<std::pair<TValueCheckType, qint32>> fired;
  };
  // The values 6, 7, 8 and 9 exceed the limit of 5, but 7 has no sample id and 8 has id 0, so
  // samples 3 and 6 remain. A window from Day0 + 3 also drops sample 3 and leaves 6 alone.
  const TCase cases[] = {
      {"exceed", mvet_OnExceed, [](TVClass_VDTimeLineSerie*) {}, {{cvt_ToHigh, 3}, {cvt_ToHigh, 6}}},
      {"below", mvet_OnBelow, [](TVClass_VDTimeLineSerie*) {}, {{cvt_ToLow, 1}}},
      {"outside is no limit trigger", mvet_OnExceedOrBelow, [](TVClass_VDTimeLineSerie*) {}, {}},
      {"good value is no limit trigger", mvet_OnGoodValue, [](TVClass_VDTimeLineSerie*) {}, {}},
      {"excluded slot", mvet_OnExceed,
       [](TVClass_VDTimeLineSerie* s) {
         // Start and end of this slot are equal, and it still excludes the point at exactly that
         // time.
         s->CheckedFixedLine()->TimeLineSourceLink()->ExcludeSettings()->Regression_ExcludeTimeSlots()->AddTimeSlot(
             Day0 + 2, Day0 + 2);
       },
       {{cvt_ToHigh, 6}}},
      {"time window", mvet_OnExceed,
       [](TVClass_VDTimeLineSerie* s) {
         s->TimeRange()->SetUseTimeRange(true);
         s->TimeRange()->SetStartAbsolute(Day0 + 3);
         s->TimeRange()->SetEndAbsolute(Day0 + 9);
       },
       {{cvt_ToHigh, 6}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Series->FreeAll();
    // Limit 5: below, equal, above, above without sample id, above with sample id 0, above.
    AddData(QStringLiteral("level"), {{Day0, 4, "1"}, {Day0 + 1, 5, "2"}, {Day0 + 2, 6, "3"}, {Day0 + 3, 7, ""},
                                      {Day0 + 4, 8, "0"}, {Day0 + 5, 9, "6"}});
    TVClass_VDTimeLineSerie* s = Series->AddSerie(gdtlsCheckedFixedLine, QStringLiteral("limit"));
    s->FixedLine()->SetFixedValue(5);
    TVClass_VDTimeLineCheckedFixedLine* line = s->CheckedFixedLine();
    line->TimeLineSourceLink()->SetSourceSeriesName(QStringLiteral("level"));
    TVClass_RegressionMesValueEvent* event = line->MesValueEvents()->AddMesValueEvent();
    EXPECT_EQ(event->EventTrigger(), mvet_OnExceed);
    event->SetEventTrigger(c.trigger);
    event->EventFieldActions()->AddFieldAction(QStringLiteral("FLAG"), QStringLiteral("1"));
    // A leftover point: a checked fixed line keeps no points of its own, so the calculation has to
    // remove it.
    s->Pictures->AppendRecord()->SetValueReal(tlp_Value, 1);
    c.setup(s);
    std::vector<std::pair<TValueCheckType, qint32>> fired;
    // The handler must be assigned before the calculation, which fires while it goes through the
    // measured values.
    line->FOnValueCheckEvent = [&](TValueCheckType AKind, qint32 ASMPID, const QString&, const QStringList& AValues) {
      EXPECT_EQ(AValues, QStringList{QStringLiteral("FLAG=1")});
      fired.emplace_back(AKind, ASMPID);
    };
    line->CalcCheckedFixedLine();
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(s->Pictures->GetRecordCount(), 0);
    EXPECT_EQ(line->DestDataSourceType(), 8);
  }
}

TEST_F(TimeLineGenerator, CheckedFixedLineWithoutMasterOrHandlerDoesNothing) {
  AddData(QStringLiteral("level"), {{Day0, 9, "1"}});
  TVClass_VDTimeLineSerie* s = Series->AddSerie(gdtlsCheckedFixedLine, QStringLiteral("limit"));
  TVClass_VDTimeLineCheckedFixedLine* line = s->CheckedFixedLine();
  line->MesValueEvents()->AddMesValueEvent()->EventFieldActions()->AddFieldAction(QStringLiteral("F"), QStringLiteral("1"));
  s->Pictures->AppendRecord()->SetValueReal(tlp_Value, 1);
  line->TimeLineSourceLink()->SetSourceSeriesName(QStringLiteral("missing"));
  line->CalcCheckedFixedLine();
  // With an unknown source name the calculation ends before clearing, so the old point survives
  // and no data source type is set.
  EXPECT_EQ(s->Pictures->GetRecordCount(), 1);
  EXPECT_EQ(line->DestDataSourceType(), -1);
  // Found, but nobody listens: the check runs without firing.
  line->TimeLineSourceLink()->SetSourceSeriesName(QStringLiteral("level"));
  line->CalcCheckedFixedLine();
  // The cleared point proves that the source was found and the calculation ran, even though no
  // handler was assigned.
  EXPECT_EQ(s->Pictures->GetRecordCount(), 0);
}

}  // namespace
