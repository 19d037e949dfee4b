// A time-line regression inside a chart of an object frame with an open database: the
// model over the paired dates, its predicted points, bands and statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "../../model/measurements/measurement_fixture.h"
#include "../elements/element_fixtures.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/logs/value_axis.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "data/databases/database.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"
#include "model/measurements/measurement_data_type.h"
#include "framework/persistent/string_list.h"
#include "model/tables/record.h"

namespace {

// Runs a regression series on small hand-made data and follows its results to where they are used
// next. The fixture builds a graphic holding a frame, a chart and one series collection; AddData
// puts measured series there and AddModel a regression that refers to them by name. CalcRegression
// then reads those series and writes points, coefficients, bands, text results, log entries and
// events, so bands, text results and handlers are attached before it runs. Later steps build on
// that outcome: the final chart calculation rescales the points, and a generator takes the model
// over.
double At(const char* AText) { return StrParseDateTimeYMDHNS(QString::fromLatin1(AText)); }

class TimeLineRegression : public ::testing::Test {
 protected:
  // Runs once before the first fixture object is built, so classes and messages are registered
  // before the member initialisers below call CreateRoot.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"));
    // The frame gets a plain pointer while the fixture keeps ownership. A test can take the
    // database away by setting this pointer to null.
    Frame->Database = Db.get();
    Chart = Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  }
  // Measured, regression and generator series of a test share this one collection, which is why a
  // model can find its sources by series name.
  TVClass_VDTimeLineSeries* Series() const { return Chart->VDChartParams()->TimeLineDrawSeries()->Series(); }
  // Sample point ids 101, 102, ... in point order.
  void AddData(const QString& ACaption, const std::vector<std::pair<double, double>>& APoints) {
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsData, ACaption);
    // The numbering restarts for each series, so points at the same position share an id: the
    // second point of "level" and the second of "rain" are both 102.
    qint32 id = 101;
    for (const auto& [t, v] : APoints) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, t, tlp_Decimals);
      r->SetValueReal(tlp_Value, v, tlp_Decimals);
      r->SetValueInt(tlp_SampleID, id++);
    }
  }
  // The series "model": a regression of "level" over the given sources.
  TVClass_VDTimeLineSerie* AddModel(std::initializer_list<const char*> ASources = {"rain"}) {
    // The sources are linked in the order given, so Link(0) belongs to the first name. Names are
    // stored as text; the series they mean must be in the collection by the time CalcRegression
    // runs.
    TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
    model->Regression()->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
    for (const char* source : ASources) model->Regression()->RegressionSources()->AddLink(QString::fromLatin1(source));
    return model;
  }
  // Declared before Graphic and therefore destroyed after it, so the frame inside the graphic does
  // not outlive the database it points to.
  std::unique_ptr<TVClass_Database> Db = TVClass_Database::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
  TVClass_DrawVDChart* Chart = nullptr;
};

// Three dates minus two coefficients, the slope and the constant, leave one residual degree of
// freedom. That is just enough for t values and a band.
TEST_F(TimeLineRegression, OneSourceOverThreeDatesLeavesOneResidualDegree) {
  AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3.1}, {At("2020-01-02 00:00:00"), 4.9}, {At("2020-01-03 00:00:00"), 7.2}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2}, {At("2020-01-03 00:00:00"), 3}});
  TVClass_VDTimeLineSerie* model = AddModel();
  TVClass_VDTimeLineRegression* regression = model->Regression();
  // The band keeps its default settings. It has to exist before the calculation, which fills its
  // high and low tables.
  regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  regression->CalcRegression();

  EXPECT_EQ(regression->RegressionLOG()->Count(), 0) << regression->RegressionLOG()->ErrorText().toStdString();
  EXPECT_EQ(regression->ResidualDOF(), 1);
  // Least squares through (1, 3.1), (2, 4.9), (3, 7.2): slope 2.05, intercept 0.9667.
  EXPECT_NEAR(regression->RegressionSources()->Link(0)->MultiLineRegrCoeff(), 2.05, 1e-9);
  // The mean of "level" is 15.2 / 3 = 5.0667 and the mean of "rain" is 2, so the constant is
  // 5.0667 - 2.05 * 2 = 0.9667.
  EXPECT_NEAR(regression->KonstCoeff(), 0.9666666667, 1e-9);
  // One value for the source and one for the constant.
  ASSERT_EQ(regression->TextResultValues().FTValues.size(), 2u);
  EXPECT_TRUE(regression->TValues().startsWith(QStringLiteral("T(x1)="))) << regression->TValues().toStdString();
  EXPECT_TRUE(regression->TValues().contains(QStringLiteral("T(x2)=")));
  ASSERT_EQ(model->Pictures->GetRecordCount(), 3);
  // Times count in days, so a tolerance of 1e-8 is a little under a millisecond.
  EXPECT_NEAR(model->Pictures->GetRecord(0)->GetValueReal(tlp_Time), At("2020-01-01 00:00:00"), 1e-8);
  // The middle date has rain 2, so its predicted point is 5.0667 and not the measured 4.9.
  EXPECT_NEAR(model->Pictures->GetRecord(1)->GetValueReal(tlp_Value), 2.05 * 2 + 0.9666666667, 1e-7);
  TVClass_CurveVisualResult* band = regression->CurveVisualResults()->CurveVisualResult(0);
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 3);
  // In the band tables field 0 is the time and field 1 the value. The strict comparison holds
  // because the data is not exactly on a line: the middle residual is 4.9 - 5.0667 = -0.1667,
  // which gives the band a width.
  EXPECT_GT(band->TABLE_HighBand()->GetRecord(1)->GetValueReal(1), model->Pictures->GetRecord(1)->GetValueReal(tlp_Value));
  EXPECT_LT(band->TABLE_LowBand()->GetRecord(1)->GetValueReal(1), model->Pictures->GetRecord(1)->GetValueReal(tlp_Value));
  ASSERT_NE(regression->PairResults(), nullptr);
  EXPECT_EQ(regression->PairResults()->GetRecordCount(), 1);
}

// A recalculation draws the points a first calculation draws, whatever became of the
// rows of the points drawn before: changed, marked, given more values, fewer or more
// of them.
TEST_F(TimeLineRegression, RecalculationDrawsThePointsAFirstCalculationDraws) {
  // One way of disturbing the drawn rows. The cases run in turn on the same model without a
  // rebuild, so each one starts from the rows that the recalculation before it left.
  struct TRowsCase {
    const char* Name;
    std::function<void(TVClass_Table&)> Change;
  };
  // The changes address rows 0 to 4 and therefore need five drawn points. The last rows are
  // deleted from the back, 4 before 3, because after deleting row 3 there would be no row 4.
  const TRowsCase cases[] = {
      {"the rows as drawn", [](TVClass_Table&) {}},
      {"a value changed", [](TVClass_Table& A) { A.GetRecord(1)->SetValueReal(tlp_Value, 99, tlp_Decimals); }},
      {"a time removed", [](TVClass_Table& A) { A.GetRecord(2)->ClearColumn(tlp_Time); }},
      {"a point selected", [](TVClass_Table& A) { A.GetRecord(0)->RecordSelected = true; }},
      {"a break mark added", [](TVClass_Table& A) { A.GetRecord(3)->SetValueInt(tlp_Break, 1); }},
      {"a point marked changed", [](TVClass_Table& A) { A.GetRecord(4)->SetRecordState(trst_update); }},
      {"a record id given", [](TVClass_Table& A) { A.GetRecord(1)->RecordID = 7; }},
      {"the last rows deleted", [](TVClass_Table& A) { A.DeleteRecord(4), A.DeleteRecord(3); }},
      {"rows added", [](TVClass_Table& A) {
         // Three more rows than there are dates: the next calculation has to bring eight rows back
         // to five.
         for (int i = 0; i < 3; ++i) A.AppendRecord()->SetValueReal(tlp_Time, 1, tlp_Decimals);
       }},
      {"all rows deleted", [](TVClass_Table& A) { A.ClearRecords(); }},
  };
  const std::vector<std::pair<double, double>> level = {{At("2020-01-01 00:00:00"), 3.1}, {At("2020-01-02 00:00:00"), 4.9},
                                                        {At("2020-01-03 00:00:00"), 7.2}, {At("2020-01-04 00:00:00"), 8.3},
                                                        {At("2020-01-05 00:00:00"), 11.6}};
  const std::vector<std::pair<double, double>> rain = {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2.5},
                                                       {At("2020-01-03 00:00:00"), 3}, {At("2020-01-04 00:00:00"), 3.5},
                                                       {At("2020-01-05 00:00:00"), 5.25}};
  AddData(QStringLiteral("level"), level);
  AddData(QStringLiteral("rain"), rain);
  TVClass_VDTimeLineSerie* model = AddModel();
  TVClass_VDTimeLineRegression* regression = model->Regression();
  // The first calculation, into a table without rows, supplies the reference that the cases are
  // compared with.
  regression->CalcRegression();
  ASSERT_EQ(model->Pictures->GetRecordCount(), 5);
  // Kept as text and not as numbers, so the comparison below is exact and covers the stored
  // formatting too.
  std::vector<std::pair<QString, QString>> drawn;
  for (qint32 i = 0; i < model->Pictures->GetRecordCount(); ++i)
    drawn.emplace_back(model->Pictures->GetRecord(i)->GetValue(tlp_Time), model->Pictures->GetRecord(i)->GetValue(tlp_Value));

  for (const TRowsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change(*model->Pictures);
    regression->CalcRegression();
    const TVClass_Table& points = *model->Pictures;
    // An assertion and not an expectation: the loop below indexes the reference by row, and the
    // next case needs its five rows back.
    ASSERT_EQ(points.GetRecordCount(), qint32(drawn.size()));
    for (qint32 i = 0; i < points.GetRecordCount(); ++i) {
      SCOPED_TRACE(i);
      const TVClass_Record* r = points.GetRecord(i);
      EXPECT_EQ(r->GetValue(tlp_Time), drawn[size_t(i)].first);
      EXPECT_EQ(r->GetValue(tlp_Value), drawn[size_t(i)].second);
      // A count of two means that a row carries its time and its value and nothing more, so a
      // break mark left over from a case would show here.
      EXPECT_EQ(r->ValueCount(), 2);
      EXPECT_FALSE(r->RecordSelected);
      // Selection, record state and record id are not drawn, yet a reused row could carry them on.
      // They are compared with the values of a freshly read row, so the id 7 given by one case
      // must be 0 again.
      EXPECT_EQ(r->GetRecordState(), trst_read);
      EXPECT_EQ(qint32(r->RecordID), 0);
      // Sort ids count from 1 while rows count from 0.
      EXPECT_EQ(r->SortID, i + 1);
    }
  }
}

// The chart's last step before drawing brings the model and its bands onto the axes,
// and fits the data series' trend to its points as drawn.
TEST_F(TimeLineRegression, FinalCalculationPutsModelBandsAndTrendOnTheAxes) {
  // The dates serve three times: as data, as the ends of the time axis and as the time span of the
  // series collection. This is what makes the expected axis positions simple fractions.
  const double days[] = {At("2020-01-01 00:00:00"), At("2020-01-02 00:00:00"), At("2020-01-03 00:00:00")};
  AddData(QStringLiteral("level"), {{days[0], 3.1}, {days[1], 4.9}, {days[2], 7.2}});
  AddData(QStringLiteral("rain"), {{days[0], 1}, {days[1], 2}, {days[2], 3}});
  TVClass_VDTimeLineSerie* model = AddModel();
  TVClass_VDTimeLineRegression* regression = model->Regression();
  TVClass_CurveVisualResult* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  regression->CalcRegression();
  ASSERT_EQ(regression->RegressionLOG()->Count(), 0) << regression->RegressionLOG()->ErrorText().toStdString();
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 3);
  // Taken now, in data units, because the final calculation rewrites these same tables in axis
  // units.
  const double high = band->TABLE_HighBand()->GetRecord(1)->GetValueReal(1);
  const double low = band->TABLE_LowBand()->GetRecord(1)->GetValueReal(1);
  const double modelled = model->Pictures->GetRecord(1)->GetValueReal(tlp_Value);
  TVClass_VDTimeLineSerie* level = Series()->Serie(0);
  // The trend hangs on the measured series and not on the model. It is added before the final
  // calculation, which is the step that fits it.
  TVClass_VDTimeLineSpecial* trend = level->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  trend->SetShowLine(true);

  TVClass_VDTimeLineChart* tl = Chart->VDChart()->TimelineChart();
  // With the axis fixed from the first to the last date, the three days land at 0, 0.5 and 1.
  TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(days[0]);
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(days[2]);
  // The collection's own time span is set by hand to the same dates as the axis.
  Series()->MinTimeStamp = days[0];
  Series()->MaxTimeStamp = days[2];
  // A fixed range from 0 to 10 turns a value into its tenth: 4.9 is drawn at 0.49. Without the
  // user range the expected positions would depend on automatic scaling.
  TVClass_ValueAxisParams* left = tl->LeftYAxis()->AxisParams();
  left->SetUserRange(true);
  left->SetUserVon(0);
  left->SetUserBis(10);
  Chart->FinalTimeLineCalculation();

  const auto at = [](TVClass_Table* ATable, qint32 ARecord, qint32 AField) {
    return ATable->GetRecord(ARecord)->GetValueReal(AField);
  };
  for (qint32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The model and both band tables are expected at the same positions, so the band stays aligned
    // with its curve after the conversion.
    EXPECT_NEAR(at(model->Pictures.get(), i, tlp_Time), i / 2.0, 1e-4);
    EXPECT_NEAR(at(band->TABLE_HighBand(), i, 0), i / 2.0, 1e-4);
    EXPECT_NEAR(at(band->TABLE_LowBand(), i, 0), i / 2.0, 1e-4);
  }
  EXPECT_NEAR(at(model->Pictures.get(), 1, tlp_Value), modelled / 10, 1e-6);
  EXPECT_NEAR(at(band->TABLE_HighBand(), 1, 1), high / 10, 1e-6);
  EXPECT_NEAR(at(band->TABLE_LowBand(), 1, 1), low / 10, 1e-6);
  // The trend through (0, 0.31), (0.5, 0.49), (1, 0.72) passes the mean at the middle.
  ASSERT_TRUE(trend->CalcResultPictures);
  // The number of points on the fitted line is left open. The checks use its first and last point,
  // so two are the least they need.
  ASSERT_GE(trend->CalcResultPictures->GetRecordCount(), 2);
  TVClass_Table* fitted = trend->CalcResultPictures.get();
  const qint32 last = fitted->GetRecordCount() - 1;
  EXPECT_NEAR(at(fitted, 0, 0), 0, 1e-9);
  EXPECT_NEAR(at(fitted, last, 0), 1, 1e-9);
  EXPECT_NEAR((at(fitted, 0, 1) + at(fitted, last, 1)) / 2, (0.31 + 0.49 + 0.72) / 3, 1e-6);
  // The drawn points have x = 0, 0.5 and 1, where the least squares slope comes to (0.72 - 0.31) /
  // 1 = 0.41. The line spans a width of 1, so this is also its rise.
  EXPECT_NEAR(at(fitted, last, 1) - at(fitted, 0, 1), 0.41, 1e-6);
}

// The data alone would allow a fit with one residual degree, as three dates and one source do
// above; taking the database from the frame is what prevents it.
TEST_F(TimeLineRegression, WithoutADatabaseNothingIsFitted) {
  Frame->Database = nullptr;
  AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3}, {At("2020-01-02 00:00:00"), 5}, {At("2020-01-03 00:00:00"), 7.5}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2}, {At("2020-01-03 00:00:00"), 3}});
  TVClass_VDTimeLineSerie* model = AddModel();
  TVClass_VDTimeLineRegression* regression = model->Regression();
  regression->CalcRegression();
  // A model that was not fitted answers -1 degrees of freedom, no points and a NaN constant, so
  // callers can tell it from a fitted one.
  EXPECT_EQ(regression->ResidualDOF(), -1);
  EXPECT_EQ(model->Pictures->GetRecordCount(), 0);
  EXPECT_TRUE(std::isnan(regression->KonstCoeff()));
}

// Twelve dates, one influencing series: ten residual degrees of freedom.
TEST_F(TimeLineRegression, ResultTextsShowTheStatisticsAndBufferedTestValues) {
  const double noise[] = {0.3, -0.5, 0.2, 0.4, -0.1, -0.6, 0.5, 0.1, -0.3, 0.25, -0.2, 0.35};
  std::vector<std::pair<double, double>> level, rain;
  for (int i = 0; i < 12; ++i) {
    const double t = At("2020-01-01 00:00:00") + i;
    rain.push_back({t, double(i + 1)});
    level.push_back({t, 1.5 * (i + 1) + 2 + noise[i]});
  }
  AddData(QStringLiteral("level"), level);
  AddData(QStringLiteral("rain"), rain);
  TVClass_VDTimeLineSerie* model = AddModel();
  TVClass_VDTimeLineRegression* regression = model->Regression();
  TVClass_RegressionTextResults* texts = regression->RegressionTextResults();
  // The order of this list sets the indexes used below: 5 is the chi-square text, 6 the critical
  // t, 7 to 11 the fit texts and 12 the critical F. A type inserted in the middle would shift
  // them.
  for (TRegrResTextType type : {rrtt_RegressionFormula, rrtt_RSquare, rrtt_FValue, rrtt_AdjRSquare, rrtt_PValue,
                                rrtt_ChiSquare, rrtt_CriticalT, rrtt_FitFormula, rrtt_FitCorrCoeff, rrtt_FitQuality,
                                rrtt_FitFValue, rrtt_FitRSquare, rrtt_CriticalF, rrtt_TValues, rrtt_ValStatistics})
    texts->AddTextResult(type);
  // Two more critical t texts, which differ from index 6 in the cutting type alone. They are
  // reached by pointer and stand behind the indexed ones.
  TVClass_RegressionTextResult* oneSided = texts->AddTextResult(rrtt_CriticalT);
  oneSided->TTestSettings()->SetCuttingType(Calc_OneSided);
  TVClass_RegressionTextResult* otherCut = texts->AddTextResult(rrtt_CriticalT);
  otherCut->TTestSettings()->SetCuttingType(TCuttingType(7));
  regression->CalcRegression();
  ASSERT_EQ(regression->ResidualDOF(), 10);
  EXPECT_EQ(regression->RegressionLOG()->Count(), 0) << regression->RegressionLOG()->ErrorText().toStdString();

  // Texts that the regression supplies itself, compared with its own getters. The fit texts 7 to
  // 11 stay empty in a regression. Indexes 5, 6 and 12 are left out because their text is built
  // from a buffered number and is checked further down.
  const struct {
    qint32 index;
    QString text;
  } cases[] = {
      {0, regression->RegressionFormula()}, {1, regression->RSquare()},   {2, regression->FStatistic()},
      {3, regression->RSquareAdj()},        {4, regression->PValue()},    {7, QString()},
      {8, QString()},                       {9, QString()},               {10, QString()},
      {11, QString()},                      {13, regression->TValues()},  {14, regression->ValStatistics()},
  };
  for (const auto& c : cases) EXPECT_EQ(texts->TextResult(c.index)->DisplayText(), c.text) << c.index;
  // The loop above would also pass if both sides were empty, so one text is checked for content.
  EXPECT_FALSE(texts->TextResult(0)->DisplayText().isEmpty());

  // t(0.975; 10) = 2.2281, t(0.95; 10) = 1.8125, F(0.95; 1, 10) = 4.9646.
  EXPECT_NEAR(texts->TextResult(6)->BufferedValue(), 2.2281, 1e-4);
  EXPECT_NEAR(oneSided->BufferedValue(), 1.8125, 1e-4);
  // This cutting type yields no number; the buffer holds NaN and does not fall back to the
  // one-sided or two-sided bound.
  EXPECT_TRUE(std::isnan(otherCut->BufferedValue()));
  // With one source the critical F is the square of the two-sided critical t: 2.2281 squared is
  // about 4.964.
  EXPECT_NEAR(texts->TextResult(12)->BufferedValue(), 4.9646, 1e-4);
  EXPECT_TRUE(std::isfinite(texts->TextResult(5)->BufferedValue()));
  // R square shows a text taken from the regression and buffers no number of its own.
  EXPECT_TRUE(std::isnan(texts->TextResult(1)->BufferedValue()));
  // For the buffered types the shown text is the type's name, an equals sign and the number in
  // short format.
  EXPECT_EQ(texts->TextResult(6)->DisplayText(),
            GetMsgText(10015) + QStringLiteral(" = ") + StrFormatFloatShort(texts->TextResult(6)->BufferedValue()));
  EXPECT_EQ(texts->TextResult(12)->DisplayText(),
            GetMsgText(10077) + QStringLiteral(" = ") + StrFormatFloatShort(texts->TextResult(12)->BufferedValue()));
  EXPECT_EQ(texts->TextResult(5)->DisplayText(),
            GetMsgText(8536) + QStringLiteral(" = ") + StrFormatFloatShort(texts->TextResult(5)->BufferedValue()));

  // Clearing the results forgets the buffered values.
  regression->ClearGraphicResults();
  EXPECT_TRUE(std::isnan(texts->TextResult(6)->BufferedValue()));
}

// Two sources and the constant make three coefficients for three dates. The equations can be
// solved (the determinant of the rows 1 1 2, 1 2 1 and 1 4 5 is 6), but no residual degree is left
// for the statistics.
TEST_F(TimeLineRegression, TextsWithoutResidualStatisticsAreReported) {
  // Three dates and two sources: as many coefficients as observations.
  const double t0 = At("2020-01-01 00:00:00");
  AddData(QStringLiteral("level"), {{t0, 3}, {t0 + 1, 5}, {t0 + 2, 4}});
  AddData(QStringLiteral("rain"), {{t0, 1}, {t0 + 1, 2}, {t0 + 2, 4}});
  AddData(QStringLiteral("pump"), {{t0, 2}, {t0 + 1, 1}, {t0 + 2, 5}});
  TVClass_VDTimeLineSerie* model = AddModel({"rain", "pump"});
  TVClass_VDTimeLineRegression* regression = model->Regression();
  TVClass_RegressionTextResult* critical = regression->RegressionTextResults()->AddTextResult(rrtt_CriticalT);
  regression->RegressionTextResults()->AddTextResult(rrtt_RSquare);
  regression->CalcRegression();
  // One warning for each of the two text results, in the order in which they were added, not one
  // for the whole regression.
  ASSERT_EQ(regression->RegressionLOG()->Count(), 2) << regression->RegressionLOG()->ErrorText().toStdString();
  const TVClass_RegressionWarning* w = regression->RegressionLOG()->Warning(0);
  EXPECT_EQ(w->ErrorType(), ret_NoResidualStatAvail);
  // The warning text carries the name of the affected result: 10015 names the critical t, and 8573
  // in the next warning names R square.
  EXPECT_EQ(w->Description(), GetMsgTextFmt(10106, {GetMsgText(10015)}));
  EXPECT_EQ(regression->RegressionLOG()->Warning(1)->Description(), GetMsgTextFmt(10106, {GetMsgText(8573)}));
  EXPECT_TRUE(std::isnan(critical->BufferedValue()));
}

// The same type can have a name inside a regression's collection and none outside it, and the
// other way round, so both places are checked.
TEST_F(TimeLineRegression, ResultTextNamesDependOnWhereTheyStand) {
  TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
  TVClass_RegressionTextResults* texts = model->Regression()->RegressionTextResults();
  const struct {
    TRegrResTextType type;
    quint16 message;  // 0: no name
  } cases[] = {{rrtt_RegressionFormula, 8572}, {rrtt_RSquare, 8573},   {rrtt_FValue, 8545},    {rrtt_AdjRSquare, 8578},
               {rrtt_PValue, 3382},            {rrtt_ChiSquare, 8536}, {rrtt_CriticalT, 10015}, {rrtt_CriticalF, 10077},
               {rrtt_TValues, 10081},          {rrtt_ValStatistics, 10165}, {rrtt_FitFormula, 0}, {rrtt_FitRSquare, 0}};
  for (const auto& c : cases) {
    TVClass_RegressionTextResult* text = texts->AddTextResult(c.type);
    EXPECT_EQ(text->GetUserClassName(), c.message ? GetMsgText(c.message) : QString()) << int(c.type);
  }
  // Created without a parent, so it belongs to no regression. Here the fit types have names and R
  // square has none; the fit R square has a name in neither place.
  auto lone = TVClass_RegressionTextResult::CreateRoot();
  const struct {
    TRegrResTextType type;
    quint16 message;
  } fitCases[] = {{rrtt_FitFormula, 6948}, {rrtt_FitCorrCoeff, 8543}, {rrtt_FitQuality, 1230},
                  {rrtt_FitFValue, 8545},  {rrtt_FitRSquare, 0},      {rrtt_RSquare, 0}};
  for (const auto& c : fitCases) {
    // One object is reused for the whole loop, which shows that the name follows the current type
    // and is not fixed at creation.
    lone->SetTextType(c.type);
    EXPECT_EQ(lone->GetUserClassName(), c.message ? GetMsgText(c.message) : QString()) << int(c.type);
  }
}

// Every paired date is checked against a narrow band: a value above its prediction
// exceeds it, one below falls under it; each event names the date's sample point.
TEST_F(TimeLineRegression, BandEventsReachTheConfidenceCheck) {
  struct TCase {
    const char* Name;
    bool Enabled;
  };
  for (const TCase c : {TCase{"events enabled", true}, TCase{"events not enabled", false}}) {
    SCOPED_TRACE(c.Name);
    // Both passes share one fixture, so parameters and series are emptied first. Otherwise the
    // switch set by the first pass would still be on in the second, and the names "level" and
    // "rain" would be there twice.
    Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->FreeAll();
    if (c.Enabled) Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->AddString(QStringLiteral("RegressionEvents=1"));
    Series()->FreeAll();
    AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3.1}, {At("2020-01-02 00:00:00"), 4.9},
                                      {At("2020-01-03 00:00:00"), 7.2}, {At("2020-01-04 00:00:00"), 8.8}});
    AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2},
                                     {At("2020-01-03 00:00:00"), 3}, {At("2020-01-04 00:00:00"), 4}});
    TVClass_VDTimeLineSerie* model = AddModel();
    TVClass_VDTimeLineRegression* regression = model->Regression();
    auto* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
    // The fit is 1.94 * x + 1.15, which predicts 3.09, 5.03, 6.97 and 8.91. The first measured
    // value, 3.1, is just 0.01 above its prediction, so the band must be very narrow for that date
    // to fire as well.
    band->SetLevelValue(0.01);
    TVClass_RegressionMesValueEvent* event = band->MesValueEvents()->AddMesValueEvent();
    // The test relies on the default trigger, which reacts in both directions. A one-sided trigger
    // would report just some of the dates.
    ASSERT_EQ(event->EventTrigger(), mvet_OnExceedOrBelow);
    event->SetEventDestDataType(QStringLiteral("WST"));
    event->EventFieldActions()->AddFieldAction(QStringLiteral("CHECK"), QStringLiteral("X"));
    std::vector<std::pair<TValueCheckType, qint32>> fired;
    // The handler holds "fired" by reference, so the regression may calculate only while this pass
    // of the loop lasts. The field action arrives as name=value, here CHECK=X.
    regression->OnConfidenceCheck = [&](TValueCheckType AKind, qint32 ASMPID, const QString& AType, const QStringList& AValues) {
      EXPECT_EQ(AType, "WST");
      EXPECT_EQ(AValues, QStringList{"CHECK=X"});
      fired.emplace_back(AKind, ASMPID);
    };
    regression->CalcRegression();
    ASSERT_EQ(model->Pictures->GetRecordCount(), 4);
    // Without the switch the model is still calculated and drawn, as the row count above shows;
    // just the events stay away.
    if (!c.Enabled) {
      EXPECT_TRUE(fired.empty());
      continue;
    }
    const double measured[] = {3.1, 4.9, 7.2, 8.8};
    std::vector<std::pair<TValueCheckType, qint32>> expected;
    // The residuals are 0.01, -0.13, 0.23 and -0.11, so the expected list is high for 101, low for
    // 102, high for 103 and low for 104. Comparing whole lists also checks the date order and that
    // no date fires twice.
    for (qint32 i = 0; i < 4; ++i)
      expected.emplace_back(measured[i] > model->Pictures->GetRecord(i)->GetValueReal(tlp_Value) ? cvt_ToHigh : cvt_ToLow,
                            101 + i);
    EXPECT_EQ(fired, expected);
  }
}

TEST_F(TimeLineRegression, GeneratorTakesOverTheModel) {
  const double Day0 = At("2020-01-01 00:00:00");
  AddData(QStringLiteral("level"), {{Day0, 3.1}, {Day0 + 1, 4.9}, {Day0 + 2, 7.2}});
  AddData(QStringLiteral("rain"), {{Day0, 1}, {Day0 + 1, 2}, {Day0 + 2, 3}});
  TVClass_VDTimeLineSerie* fit = Series()->AddSerie(gdtlsRegression, QStringLiteral("fit"));
  fit->Regression()->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  // The degree and the right-hand axis below are set so that the checks can tell whether these
  // settings are taken over along with the coefficients.
  fit->Regression()->RegressionSources()->AddLink(QStringLiteral("rain"))->SetMaxPolynomGrad(4);
  fit->Calculation()->SetAxisType(tlca_aRight);
  // The fit must be calculated before it is taken over, because the generator receives the
  // coefficients this call produces.
  fit->Regression()->CalcRegression();
  TVClass_VDTimeLineSerie* own = Series()->AddSerie(gdtlsGenerator, QStringLiteral("model"));
  TVClass_VDTimeLineGenerator* g = own->Generator();
  // Two links from before: they must survive a failed takeover and be replaced, not added to, by a
  // successful one.
  g->GeneratorSources()->AddLink(QStringLiteral("old one"));
  g->GeneratorSources()->AddLink(QStringLiteral("old two"));

  // An unknown series name changes nothing: the old links stay and the constant remains NaN.
  g->AssignFromRegression(QStringLiteral("unknown"));
  EXPECT_EQ(g->GeneratorSources()->Count(), 2);
  EXPECT_TRUE(std::isnan(g->ConstCoefficient()));

  g->AssignFromRegression(QStringLiteral("fit"));
  ASSERT_EQ(g->GeneratorSources()->Count(), 1);
  EXPECT_EQ(g->GeneratorSources()->Link(0)->SourceSeriesName(), QStringLiteral("rain"));
  EXPECT_EQ(g->GeneratorSources()->Link(0)->MaxPolynomGrad(), 4);
  // The coefficient comes over with its link, so the generator can predict without fitting again.
  EXPECT_NEAR(g->GeneratorSources()->Link(0)->MultiLineRegrCoeff(), 2.05, 1e-9);
  EXPECT_NEAR(g->ConstCoefficient(), 0.9666666667, 1e-9);
  EXPECT_EQ(g->GeneratorMasterSource()->SourceSeriesName(), QStringLiteral("level"));
  EXPECT_EQ(own->Calculation()->AxisType(), tlca_aRight);
  EXPECT_EQ(g->GeneratorFormula(), g->GeneratorSources()->GetRegressionFormula(g->ConstCoefficient()));

  // The taken-over model reproduces the regression's predictions.
  g->CalcGeneratorLines();
  ASSERT_EQ(own->Pictures->GetRecordCount(), 3);
  for (qint32 i = 0; i < 3; ++i)
    EXPECT_NEAR(own->Pictures->GetRecord(i)->GetValueReal(tlp_Value), fit->Pictures->GetRecord(i)->GetValueReal(tlp_Value),
                1e-7);

  QStringList names;
  g->GetAllRegressionSeriesNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("fit")});
  // The same list is passed again and refilled, not extended: "fit" from the first call is gone.
  g->GetAllDataSeriesNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("level"), QStringLiteral("rain")}));
  EXPECT_EQ(g->DestDataSourceType(), 8);
  // The data source type is found through the master series, so a name that matches no series
  // gives -1.
  g->GeneratorMasterSource()->SetSourceSeriesName(QStringLiteral("nowhere"));
  EXPECT_EQ(g->DestDataSourceType(), -1);

  // Outside a series collection there is nothing to take over or list.
  auto lone = TVClass_VDTimeLineGenerator::CreateRoot();
  lone->GeneratorSources()->AddLink(QStringLiteral("kept"));
  // Has no collection to search, so the existing link is kept, as with an unknown name.
  lone->AssignFromRegression(QStringLiteral("fit"));
  EXPECT_EQ(lone->GeneratorSources()->Count(), 1);
  lone->GetAllDataSeriesNames(names);
  EXPECT_TRUE(names.isEmpty());
  EXPECT_EQ(lone->DestDataSourceType(), -1);
}

// The editor's lists of an event come from the measurement description of the frame's
// database.
TEST_F(TimeLineRegression, EventListsComeFromTheFrameDatabase) {
  // Filled before the event is asked, because the lists below are drawn from this description.
  Db->MeasurementDescription()->AssignClass(MakeTestDescription().get());
  TVClass_VDTimeLineRegression* regression = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"))->Regression();
  auto* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  TVClass_RegressionMesValueEvent* event = band->MesValueEvents()->AddMesValueEvent();
  TVClass_EventFieldAction* action = event->EventFieldActions()->AddFieldAction(QStringLiteral("LEVEL"), QStringLiteral("1"));

  TVardokStringList types;
  // The filter matches parts of a line, so a size of one means that exactly one entry mentions the
  // type.
  event->GetPossibleDataTypes(types);
  QStringList texts = types.Lines();
  EXPECT_TRUE(texts.filter(QStringLiteral("GWL")).size() == 1) << texts.join(u',').toStdString();
  EXPECT_TRUE(texts.filter(QStringLiteral("HYT")).size() == 1) << "sub-types count too";

  QStringList fields;
  // The field names depend on the data type of the event that owns the action, so the list is
  // empty until a type is set.
  action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.isEmpty()) << "no data type chosen yet";
  event->SetEventDestDataType(QStringLiteral("GWL"));
  // The same action answers differently now, so the event's type is looked up at each call.
  action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.contains(QStringLiteral("LEVEL"))) << fields.join(u',').toStdString();

  // A field without a dictionary offers no codes.
  TVardokStringList codes;
  // Starts at a value other than -1, so the check below shows that the call itself reset it.
  qint32 index = 5;
  EXPECT_FALSE(action->GetPossibleEventCodes(codes, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(codes.Count(), 0);
}

}  // namespace
