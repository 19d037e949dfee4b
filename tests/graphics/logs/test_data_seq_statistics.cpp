// Statistic lines of a data-sequence series: the least-squares line, constant lines,
// tolerance bounds, the protocol of calculations that are not possible, and the
// point table a statistic leaves for drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/elements/element_fixtures.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/data_seq_statistics.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "core/messages.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

struct TPoint {
  double depth, value;
};

// SetUp builds a graphic element with one series and hangs statistic options below that series.
// Tests that need a fresh state call SetUp again by hand: it adds another element to the same
// graphic and replaces the options, so the protocol starts empty.
class DataSeqStatistics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    // The cast gives null if class 138 is not a data-sequence element, and the ASSERT then ends
    // SetUp before the pointer is used.
    Element = dynamic_cast<TVClass_DrawDataSequence*>(Graphic->GetGraphicObjects()->AddClassToCollection(138));
    ASSERT_NE(Element, nullptr);
    Serie = Element->Series()->Serie(0);
    Serie->SetUserCaption(S("Probing"));
    // The series does not hold statistic options itself; they sit below it.
    Options.reset(static_cast<TVClass_DataSeqStatisticOptions*>(
        TV_Vardok::CreateRuntime(TVClass_DataSeqStatisticOptions::StaticClass(), Serie).release()));
    // This points into Options, so it has to be fetched again whenever Options is reset; the
    // earlier statistic is gone with its options.
    Statistic = Options->DataSeqStatistics()->Statistic(0);
  }
  // The master object's loaded rows: depth and value text.
  void Load(std::initializer_list<TPoint> APoints) {
    TDataSequenceObjectData* d = Serie->SeriesData()->AddObjectData(S("PRJ0000001"), 0);
    TVClass_Table& t = *d->LoadedData;
    // The order of the fields matters, because the rows are written by index: 0 is the depth, 1
    // the value. GU stays unset in these rows.
    t.FieldDefs()->AddTypedField(S("DEPTH"), QString(), vardft_Double, 10);
    t.FieldDefs()->AddTypedField(S("VALUE"), QString(), vardft_Text, 40);
    t.FieldDefs()->AddTypedField(S("GU"), QString(), vardft_Text, 40);
    for (const TPoint& p : APoints) {
      TVClass_Record* r = t.AppendRecord();
      r->SetValueReal(0, p.depth);
      // The value goes into a text field, so the calculation has to get its numbers back from
      // text.
      r->SetValueReal(1, p.value);
    }
  }
  // The line points as (depth, value, state).
  QList<QList<double>> Line() const {
    QList<QList<double>> out;
    for (qint32 i = 0; i < Statistic->FMergedValueTab->GetRecordCount(); ++i) {
      const TVClass_Record* r = Statistic->FMergedValueTab->GetRecord(i);
      // Column 4 holds the state, where 1 ends a segment. It is widened to double so that a row
      // fits into one list.
      out.append({r->GetValueReal(0), r->GetValueReal(1), double(r->GetValueInt(4))});
    }
    return out;
  }

  // Members are destroyed in reverse order, so Options goes before the graphic that holds its
  // parent series. Keep this declaration above Options.
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawDataSequence* Element = nullptr;
  TVClass_DataSeqSerie* Serie = nullptr;
  std::unique_ptr<TVClass_DataSeqStatisticOptions> Options;
  TVClass_DataSeqStatistic* Statistic = nullptr;
};

TEST_F(DataSeqStatistics, MethodsGiveTheirEquationAndALineOverTheLayerDepths) {
  struct Case {
    TDataSeqStatisticMethod method;
    qint16 tolerance;
    std::initializer_list<TPoint> points;
    QString text;
    double yAtTop, yAtBottom;
  };
  // The trend through (0, 1) and (10, 21) has slope 20 / 10 = 2 and intercept 1. The mean is (2 +
  // 4 + 6) / 3 = 4. Mean, minimum and maximum are constant lines, so top and bottom agree and the
  // tolerance of 5 has no effect on them.
  const Case cases[] = {
      {lin_trend, 5, {{0, 1}, {10, 21}}, GetMsgTextFmt(4988, {2.0, 1.0}), 1, 21},
      {stm_mean, 5, {{1, 2}, {2, 4}, {3, 6}}, GetMsgTextFmt(4989, {4.0}), 4, 4},
      {stm_min, 5, {{1, 7}, {2, 3}, {3, 5}}, GetMsgTextFmt(4989, {3.0}), 3, 3},
      {stm_max, 5, {{1, 7}, {2, 3}, {3, 5}}, GetMsgTextFmt(4989, {7.0}), 7, 7},
      // The value range 10 .. 30 is 20: 5 % of it lifts the trend by 1.
      {lin_toleranceBound, 5, {{0, 10}, {10, 30}}, GetMsgTextFmt(4988, {2.0, 10.0}) + S(" (+5%)"), 11, 31},
      {lin_toleranceBound, -5, {{0, 10}, {10, 30}}, GetMsgTextFmt(4988, {2.0, 10.0}) + S(" (-5%)"), 9, 29},
  };
  for (const Case& c : cases) {
    // Load adds new object data on each call, so each case needs a series without rows from the
    // case before.
    SetUp();
    Statistic->SetStatisticMethod(c.method);
    Statistic->SetTolerance(c.tolerance);
    Load(c.points);
    // Without a stored master object the layer depth range stays as it was.
    Statistic->FSVMinDepth = 0;
    // The line runs over this range and not over the measured depths: the mean has values at 1 to
    // 3 only, yet its line goes from 0 to 10.
    Statistic->FSVMaxDepth = 10;
    Statistic->CalculateDataSeqStatistic();
    SCOPED_TRACE(int(c.method));
    EXPECT_EQ(Statistic->FEquationStrings, QStringList{c.text});
    // A successful calculation leaves three rows and none of the loaded values. The third repeats
    // the bottom value 1e-7 deeper with state 1, which closes the segment. The comparison is
    // exact, without a tolerance for rounding.
    EXPECT_EQ(Line(), (QList<QList<double>>{{0, c.yAtTop, 0}, {10, c.yAtBottom, 0}, {10 + 1e-7, c.yAtBottom, 1}}));
    EXPECT_EQ(Statistic->FEquation, nullptr) << "the equation lives only during the calculation";
    EXPECT_EQ(Statistic->GetLegendText(), Statistic->GetUserClassName() + QChar(13) + c.text);
    EXPECT_TRUE(Options->FProtokoll.isEmpty());
  }
}

TEST_F(DataSeqStatistics, LinearFitOfATable) {
  auto fit = TVClass_Math_EquationLinear::CreateRoot();
  EXPECT_TRUE(std::isnan(fit->GetY(1))) << "NaN before a fit";
  Load({{0, 1}, {10, 21}});
  fit->DetermineEquationFromValueTab(Serie->SeriesData()->GetParamValueTab(0));
  EXPECT_DOUBLE_EQ(fit->FM, 2);
  EXPECT_DOUBLE_EQ(fit->FN, 1);
  EXPECT_EQ(fit->FYMin, 1);
  EXPECT_EQ(fit->FYMax, 21);
  EXPECT_EQ(fit->GetEquationString(), GetMsgTextFmt(4988, {2.0, 1.0}));
  // At depth 5 the line gives 2 * 5 + 1 = 11. The values span 21 - 1 = 20, and 10 % of that adds
  // 2, which makes 13.
  EXPECT_DOUBLE_EQ(fit->GetTolerantY(5, 10), 11 + 2);
}

TEST_F(DataSeqStatistics, CalculationsThatAreNotPossibleGoToTheProtocol) {
  const QString cannot = GetMsgTextFmt(4945, {S("Probing")});
  // One value: its row ends a segment and no line is computed.
  Statistic->SetStatisticMethod(stm_mean);
  Load({{3, 8}});
  Statistic->CalculateDataSeqStatistic();
  EXPECT_EQ(Line(), (QList<QList<double>>{{3, 8, 1}}));
  // The entry begins with an empty string, followed by the message with the caption of the series
  // and then the detail for this case.
  EXPECT_EQ(Options->FProtokoll, (QStringList{S(""), cannot, GetMsgTextFmt(4944, {GetMsgText(6149), 1})}));
  EXPECT_TRUE(Statistic->FEquationStrings.isEmpty());

  // Every value at one depth has no trend: a protocol entry and no line, not a
  // division by zero.
  SetUp();
  Statistic->SetStatisticMethod(lin_trend);
  Load({{4, 1}, {4, 9}});
  // Both depths equal their mean of 4, so the sum of squared depth deviations, the divisor of the
  // slope, is 0.
  Statistic->CalculateDataSeqStatistic();
  // Only two strings here, as no detail message follows. The three from the first half are gone
  // because SetUp replaced the options.
  EXPECT_EQ(Options->FProtokoll, (QStringList{S(""), cannot}));
  EXPECT_TRUE(Statistic->FEquationStrings.isEmpty());
  for (const QList<double>& p : Line()) EXPECT_EQ(p[0], 4) << "the values stay, no line point is added";
}

TEST_F(DataSeqStatistics, NothingOutsideASeriesOrForTheTransformation) {
  auto alone = TVClass_DataSeqStatisticOptions::CreateRoot();
  TVClass_DataSeqStatistic* s = alone->DataSeqStatistics()->Statistic(0);
  ASSERT_NE(s, nullptr) << "the collection holds one statistic after init";
  EXPECT_EQ(s->StatisticMethod(), lin_trend);
  EXPECT_EQ(s->Tolerance(), 5);
  EXPECT_EQ(s->CombineField(), S("$G1GROUND.GROUNDUNIT$"));
  // Without a series above it there is nothing to read, and the calculation must end with an empty
  // table instead of failing.
  s->CalculateDataSeqStatistic();
  EXPECT_EQ(s->FMergedValueTab->GetRecordCount(), 0);

  Statistic->SetStatisticMethod(lin_transformation);
  // The same two points give the linear trend a line, so the missing equation is due to the method
  // and not to a lack of values.
  Load({{0, 1}, {10, 21}});
  Statistic->CalculateDataSeqStatistic();
  EXPECT_TRUE(Statistic->FEquationStrings.isEmpty());
  EXPECT_EQ(Statistic->GetUserClassName(), GetMsgText(4902));
}

}  // namespace
