// A time-line regression inside a chart of an object frame with an open database: the
// model over the paired dates, its predicted points, bands and statistics.

#include <gtest/gtest.h>

#include <cmath>

#include "../../model/measurements/measurement_fixture.h"
#include "../elements/element_fixtures.h"
#include "core/date_text.h"
#include "data/databases/database.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "model/framework/class_registry.h"
#include "model/framework/collection_queries.h"
#include "model/framework/message_tables.h"
#include "model/measurements/measurement_data_type.h"
#include "model/framework/string_list.h"
#include "model/tables/record.h"

namespace {

double At(const char* AText) { return StrParseDateTimeYMDHNS(QString::fromLatin1(AText)); }

class TimeLineRegression : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"));
    Frame->Database = Db.get();
    Chart = Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  }
  TVClass_VDTimeLineSeries* Series() const { return Chart->VDChartParams()->TimeLineDrawSeries()->Series(); }
  // Sample point ids 101, 102, ... in point order.
  void AddData(const QString& ACaption, const std::vector<std::pair<double, double>>& APoints) {
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(gdtlsData, ACaption);
    qint32 id = 101;
    for (const auto& [t, v] : APoints) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, t, tlp_Decimals);
      r->SetValueReal(tlp_Value, v, tlp_Decimals);
      r->SetValueInt(tlp_SampleID, id++);
    }
  }
  std::unique_ptr<TVClass_Database> Db = TVClass_Database::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
  TVClass_DrawVDChart* Chart = nullptr;
};

TEST_F(TimeLineRegression, OneSourceOverThreeDatesLeavesOneResidualDegree) {
  AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3.1}, {At("2020-01-02 00:00:00"), 4.9}, {At("2020-01-03 00:00:00"), 7.2}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2}, {At("2020-01-03 00:00:00"), 3}});
  TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
  TVClass_VDTimeLineRegression* regression = model->Regression();
  regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  regression->CalcRegression();

  EXPECT_EQ(regression->RegressionLOG()->Count(), 0) << regression->RegressionLOG()->ErrorText().toStdString();
  EXPECT_EQ(regression->ResidualDOF(), 1);
  // Least squares through (1, 3.1), (2, 4.9), (3, 7.2): slope 2.05, intercept 0.9667.
  EXPECT_NEAR(regression->RegressionSources()->Link(0)->MultiLineRegrCoeff(), 2.05, 1e-9);
  EXPECT_NEAR(regression->KonstCoeff(), 0.9666666667, 1e-9);
  ASSERT_EQ(regression->TextResultValues().FTValues.size(), 2u);
  EXPECT_TRUE(regression->TValues().startsWith(QStringLiteral("T(x1)="))) << regression->TValues().toStdString();
  EXPECT_TRUE(regression->TValues().contains(QStringLiteral("T(x2)=")));
  ASSERT_EQ(model->Pictures->GetRecordCount(), 3);
  EXPECT_NEAR(model->Pictures->GetRecord(0)->GetValueReal(tlp_Time), At("2020-01-01 00:00:00"), 1e-8);
  EXPECT_NEAR(model->Pictures->GetRecord(1)->GetValueReal(tlp_Value), 2.05 * 2 + 0.9666666667, 1e-7);
  TVClass_CurveVisualResult* band = regression->CurveVisualResults()->CurveVisualResult(0);
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 3);
  EXPECT_GT(band->TABLE_HighBand()->GetRecord(1)->GetValueReal(1), model->Pictures->GetRecord(1)->GetValueReal(tlp_Value));
  EXPECT_LT(band->TABLE_LowBand()->GetRecord(1)->GetValueReal(1), model->Pictures->GetRecord(1)->GetValueReal(tlp_Value));
  ASSERT_NE(regression->PairResults(), nullptr);
  EXPECT_EQ(regression->PairResults()->GetRecordCount(), 1);
}

TEST_F(TimeLineRegression, WithoutADatabaseNothingIsFitted) {
  Frame->Database = nullptr;
  AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3}, {At("2020-01-02 00:00:00"), 5}, {At("2020-01-03 00:00:00"), 7.5}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2}, {At("2020-01-03 00:00:00"), 3}});
  TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
  TVClass_VDTimeLineRegression* regression = model->Regression();
  regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->CalcRegression();
  EXPECT_EQ(regression->ResidualDOF(), -1);
  EXPECT_EQ(model->Pictures->GetRecordCount(), 0);
  EXPECT_TRUE(std::isnan(regression->KonstCoeff()));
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
    Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->FreeAll();
    if (c.Enabled) Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->AddString(QStringLiteral("RegressionEvents=1"));
    Series()->FreeAll();
    AddData(QStringLiteral("level"), {{At("2020-01-01 00:00:00"), 3.1}, {At("2020-01-02 00:00:00"), 4.9},
                                      {At("2020-01-03 00:00:00"), 7.2}, {At("2020-01-04 00:00:00"), 8.8}});
    AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2},
                                     {At("2020-01-03 00:00:00"), 3}, {At("2020-01-04 00:00:00"), 4}});
    TVClass_VDTimeLineSerie* model = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
    TVClass_VDTimeLineRegression* regression = model->Regression();
    regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
    regression->RegressionSources()->AddLink(QStringLiteral("rain"));
    auto* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
    band->SetLevelValue(0.01);
    TVClass_RegressionMesValueEvent* event = band->MesValueEvents()->AddMesValueEvent();
    ASSERT_EQ(event->EventTrigger(), mvet_OnExceedOrBelow);
    event->SetEventDestDataType(QStringLiteral("WST"));
    event->EventFieldActions()->AddFieldAction(QStringLiteral("CHECK"), QStringLiteral("X"));
    std::vector<std::pair<TValueCheckType, qint32>> fired;
    regression->OnConfidenceCheck = [&](TValueCheckType AKind, qint32 ASMPID, const QString& AType, const QStringList& AValues) {
      EXPECT_EQ(AType, "WST");
      EXPECT_EQ(AValues, QStringList{"CHECK=X"});
      fired.emplace_back(AKind, ASMPID);
    };
    regression->CalcRegression();
    ASSERT_EQ(model->Pictures->GetRecordCount(), 4);
    if (!c.Enabled) {
      EXPECT_TRUE(fired.empty());
      continue;
    }
    const double measured[] = {3.1, 4.9, 7.2, 8.8};
    std::vector<std::pair<TValueCheckType, qint32>> expected;
    for (qint32 i = 0; i < 4; ++i)
      expected.emplace_back(measured[i] > model->Pictures->GetRecord(i)->GetValueReal(tlp_Value) ? cvt_ToHigh : cvt_ToLow,
                            101 + i);
    EXPECT_EQ(fired, expected);
  }
}

// The editor's lists of an event come from the measurement description of the frame's
// database.
TEST_F(TimeLineRegression, EventListsComeFromTheFrameDatabase) {
  Db->MeasurementDescription()->AssignClass(MakeTestDescription().get());
  TVClass_VDTimeLineRegression* regression = Series()->AddSerie(gdtlsRegression, QStringLiteral("model"))->Regression();
  auto* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  TVClass_RegressionMesValueEvent* event = band->MesValueEvents()->AddMesValueEvent();
  TVClass_EventFieldAction* action = event->EventFieldActions()->AddFieldAction(QStringLiteral("LEVEL"), QStringLiteral("1"));

  TVardokStringList types;
  event->GetPossibleDataTypes(types);
  QStringList texts = types.Lines();
  EXPECT_TRUE(texts.filter(QStringLiteral("GWL")).size() == 1) << texts.join(u',').toStdString();
  EXPECT_TRUE(texts.filter(QStringLiteral("HYT")).size() == 1) << "sub-types count too";

  QStringList fields;
  action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.isEmpty()) << "no data type chosen yet";
  event->SetEventDestDataType(QStringLiteral("GWL"));
  action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.contains(QStringLiteral("LEVEL"))) << fields.join(u',').toStdString();

  // A field without a dictionary offers no codes.
  TVardokStringList codes;
  qint32 index = 5;
  EXPECT_FALSE(action->GetPossibleEventCodes(codes, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(codes.Count(), 0);
}

}  // namespace
