// Charts in quick views: which settings objects they take, how they fill them and how
// changed ones, also from a portal request, reach the chart.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/class_registry.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

// The cast is unchecked, so T::CreateRoot() has to yield a real T. Ownership goes from the
// returned pointer through release() into the new one, so the object is freed when the caller's
// pointer goes.
template <class T>
std::unique_ptr<T> Config() {
  return std::unique_ptr<T>(static_cast<T*>(T::CreateRoot().release()));
}

// Tests get charts as raw pointers and never delete them; they are reached through Graphic's
// collection and are used only while the fixture lives.
class ChartQuickView : public ::testing::Test {
 public:
  static void SetUpTestSuite() { InitElementTests(); }
  // The type is set right after adding, because the tests then go straight to the sub-chart that
  // belongs to it: Range() for time lines, XAxis() and YAxis() for XY charts.
  TVClass_DrawVDChart* AddChart(TCTO_DiagrammTyp AType) {
    auto* c = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    c->VDChart()->SetChartType(AType);
    return c;
  }
  static TVClass_VDTimeAxisRange* Range(TVClass_DrawVDChart* AChart) {
    return AChart->VDChart()->TimelineChart()->TimeAxis()->AxisRange();
  }
  static TVClass_ValueAxisParams* XAxis(TVClass_DrawVDChart* AChart) {
    return AChart->VDChart()->XYChart()->XAxis()->GetAxisParams();
  }
  static TVClass_ValueAxisParams* YAxis(TVClass_DrawVDChart* AChart) {
    return AChart->VDChart()->XYChart()->YAxis()->GetAxisParams();
  }
  // gtest builds a new fixture for each test, so every test starts with its own graphic.
  // TwoXYChartsLeaveTheLaterChartsRange relies on this, since a chart left over from another test
  // would also be asked.
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
};

}  // namespace

TEST_F(ChartQuickView, EachChartTypeTakesItsOwnSettingsObjects) {
  // The right axis never draws ticks while the left one follows ATicks. On the relative chart this
  // gives one axis with ticks and one without, so the two Y scale rows show that each side is
  // judged by its own axis.
  const auto timeLine = [&](TTisType AStart, TTisType AEnd, bool ATicks) {
    TVClass_DrawVDChart* c = AddChart(gdtTimeLine);
    Range(c)->SetStartType(AStart);
    Range(c)->SetEndType(AEnd);
    c->VDChart()->TimelineChart()->LeftYAxis()->SetDrawTicks(ATicks);
    c->VDChart()->TimelineChart()->RightYAxis()->SetDrawTicks(false);
    return c;
  };
  TVClass_DrawVDChart* relative = timeLine(tiaxt_relativ, tiaxt_now, true);
  // The end stays automatic here, and the range object is still expected to be taken: an absolute
  // start is enough, the end need not be absolute.
  TVClass_DrawVDChart* absolute = timeLine(tiaxt_absolut, tiaxt_auto, false);
  // The opposite mix: a relative end with an absolute start takes neither the range object nor the
  // relative start object.
  TVClass_DrawVDChart* endsRelative = timeLine(tiaxt_absolut, tiaxt_relativ, false);
  TVClass_DrawVDChart* xy = AddChart(gdtXY);
  TVClass_DrawVDChart* categories = AddChart(gdtXY);
  // With this switch an XY chart gives up five of its six axis objects and keeps just the Y range,
  // as the "categories" rows list.
  categories->VDChart()->XYChart()->XAxis()->GetChartParameter()->SetRecordsBuildXCategories(true);
  TVClass_DrawVDChart* schoeller = AddChart(gdtSchoeller);
  TVClass_DrawVDChart* rose = AddChart(gdtRose);

  // Each row owns a new settings object, so no row sees values left by another. The charts are
  // shared between rows, so asking a chart must not change what it answers next.
  struct {
    const char* Case;
    TVClass_DrawVDChart* Chart;
    std::unique_ptr<TV_Vardok> Config;
    bool Taken;
  } cases[] = {
      {"relative start: start object", relative, Config<TVClass_QVC_TimeLineStartRelative>(), true},
      {"relative start: no absolute range", relative, Config<TVClass_QVC_TimeLineAxisRange>(), false},
      {"absolute range", absolute, Config<TVClass_QVC_TimeLineAxisRange>(), true},
      {"absolute start: no relative start", absolute, Config<TVClass_QVC_TimeLineStartRelative>(), false},
      {"only the end relative: no range", endsRelative, Config<TVClass_QVC_TimeLineAxisRange>(), false},
      {"only the end relative: no start", endsRelative, Config<TVClass_QVC_TimeLineStartRelative>(), false},
      {"time scale", absolute, Config<TVClass_QVC_TimeLineTimeAxisScale>(), true},
      {"left axis parameter", absolute, Config<TVClass_QVC_TimeLineLeftAxisParam>(), true},
      {"left Y scale while the axis draws ticks", relative, Config<TVClass_QVC_TimeLineYAxisScaleLeft>(), true},
      {"left Y scale without ticks", absolute, Config<TVClass_QVC_TimeLineYAxisScaleLeft>(), false},
      {"right Y scale without ticks", relative, Config<TVClass_QVC_TimeLineYAxisScaleRight>(), false},
      {"the wizard without its switch", absolute, Config<TVClass_QVC_TimeLine_Wizzard>(), false},
      {"XY range on a time line", absolute, Config<TVClass_QVC_XAxisRange>(), false},
      {"XY: X parameter", xy, Config<TVClass_QVC_XAxisParam>(), true},
      {"XY: X range", xy, Config<TVClass_QVC_XAxisRange>(), true},
      {"XY: Y scale", xy, Config<TVClass_QVC_YAxisScale>(), true},
      {"XY: time range", xy, Config<TVClass_QVC_TimeLineAxisRange>(), false},
      {"categories: X parameter", categories, Config<TVClass_QVC_XAxisParam>(), false},
      {"categories: X scale", categories, Config<TVClass_QVC_XAxisScale>(), false},
      {"categories: X range", categories, Config<TVClass_QVC_XAxisRange>(), false},
      {"categories: Y parameter", categories, Config<TVClass_QVC_YAxisParam>(), false},
      {"categories: Y scale", categories, Config<TVClass_QVC_YAxisScale>(), false},
      {"categories: Y range", categories, Config<TVClass_QVC_YAxisRange>(), true},
      {"Schoeller: Y range", schoeller, Config<TVClass_QVC_YAxisRange>(), true},
      {"Schoeller: Y scale", schoeller, Config<TVClass_QVC_YAxisScale>(), true},
      {"Schoeller: X range", schoeller, Config<TVClass_QVC_XAxisRange>(), false},
      {"a selector without selectors", xy, Config<TVClass_QVC_SelectionSelElement>(), false},
      {"rose: a selector", rose, Config<TVClass_QVC_SelectionSelElement>(), false},
  };
  // A chart that takes the object answers with itself. Any other result, null included, counts as
  // not taken.
  for (const auto& c : cases)
    EXPECT_EQ(c.Chart->QView_IAmQVClassHandler(c.Config.get()) == c.Chart, c.Taken) << c.Case;
}

TEST_F(ChartQuickView, PreparingFillsTheObjectAndFixesTheTimeRange) {
  TVClass_DrawVDChart* c = AddChart(gdtTimeLine);
  // Both ends start as automatic while absolute values are already stored. Preparing copies 45000
  // and 45100 into the object and also writes to the chart, turning both types to absolute; the
  // checks on the types below depend on this side effect.
  Range(c)->SetStartType(tiaxt_auto);
  Range(c)->SetEndType(tiaxt_auto);
  Range(c)->SetStartAbsolute(45000);
  Range(c)->SetEndAbsolute(45100);
  auto range = Config<TVClass_QVC_TimeLineAxisRange>();
  EXPECT_TRUE(c->QView_PrepareConfigClass(range.get()));
  EXPECT_DOUBLE_EQ(range->StartAbsolute(), 45000);
  EXPECT_DOUBLE_EQ(range->EndAbsolute(), 45100);
  EXPECT_EQ(Range(c)->StartType(), tiaxt_absolut);
  EXPECT_EQ(Range(c)->EndType(), tiaxt_absolut);

  // Without a series on the left axis the parameter object stays unprepared.
  auto left = Config<TVClass_QVC_TimeLineLeftAxisParam>();
  EXPECT_FALSE(c->QView_PrepareConfigClass(left.get()));
  // The same object is prepared a second time, now with a series on the left axis. Its formula
  // comes from the data source of that series and its label from the axis title, so both must be
  // set before the second call.
  TVClass_VDTimeLineSerie* s = c->TimeLineSeries()->AddSerie(gdtlsData, S("Level"));
  s->Calculation()->SetAxisType(tlca_aLeft);
  s->DataSource()->SetFormula(S("$GWL:LEVEL$"));
  c->VDChart()->TimelineChart()->LeftYAxis()->SetTitle(S("Level [m]"));
  EXPECT_TRUE(c->QView_PrepareConfigClass(left.get()));
  EXPECT_EQ(left->Formula(), S("$GWL:LEVEL$"));
  EXPECT_EQ(left->AxisLabel(), S("Level [m]"));

  // A Schoeller chart fills the objects and keeps its axis.
  TVClass_DrawVDChart* schoeller = AddChart(gdtSchoeller);
  TVClass_ValueAxisParams* y = schoeller->VDChart()->SchoellerChart()->GetValueAxisParamsY();
  y->SetUserRange(true);
  y->SetUserVon(0.1);
  y->SetUserBis(100);
  y->SetAnzahlHaupt(4);
  auto yRange = Config<TVClass_QVC_YAxisRange>();
  auto yScale = Config<TVClass_QVC_YAxisScale>();
  // False does not mean untouched: the range 0.1 to 100 and the 4 main ticks still arrive in the
  // objects. The last two checks make sure that the axis itself keeps its values.
  EXPECT_FALSE(schoeller->QView_PrepareConfigClass(yRange.get()));
  EXPECT_FALSE(schoeller->QView_PrepareConfigClass(yScale.get()));
  EXPECT_TRUE(yRange->UserRange());
  EXPECT_DOUBLE_EQ(yRange->UserVon(), 0.1);
  EXPECT_DOUBLE_EQ(yRange->UserBis(), 100);
  EXPECT_EQ(yScale->MainTick(), 4);
  EXPECT_DOUBLE_EQ(y->UserBis(), 100);
  EXPECT_EQ(y->AnzahlHaupt(), 4);
}

// The graphic asks every element in turn; X ranges stay unprepared, so the later chart
// fills the object last.
TEST_F(ChartQuickView, TwoXYChartsLeaveTheLaterChartsRange) {
  // The charts get 5 to 50 and then 8 to 80. Both bounds differ, so a result mixed from the two
  // charts would fail as well.
  for (double end : {50.0, 80.0}) {
    TVClass_ValueAxisParams* x = XAxis(AddChart(gdtXY));
    x->SetUserRange(true);
    x->SetUserVon(end / 10);
    x->SetUserBis(end);
  }
  auto range = Config<TVClass_QVC_XAxisRange>();
  // The call goes through the graphic and not through one chart, since the order in which the
  // elements are asked is what decides the result.
  Graphic->QView_PrepareClass(range.get());
  EXPECT_DOUBLE_EQ(range->UserVon(), 8);
  EXPECT_DOUBLE_EQ(range->UserBis(), 80);
}

// A changed range from a portal request: typed numbers reach the chart; a value that
// is no number is refused and nothing changes.
TEST_F(ChartQuickView, ARequestChangesARangeOnlyWithNumbers) {
  TVClass_DrawVDChart* c = AddChart(gdtXY);
  TVClass_ValueAxisParams* y = YAxis(c);
  y->SetUserRange(false);
  y->SetUserVon(0);
  y->SetUserBis(10);
  auto classes = TVClass_GraphicQVClasses::CreateRoot();
  // The object is created inside the collection of classes, because SetPortalParams is called on
  // classes and has to find it there by its class number. It is therefore not freed by the test.
  auto* config = static_cast<TVClass_QVC_YAxisRange*>(
      classes->QVConfigs()->AddClassToCollection(TVClass_QVC_YAxisRange::StaticClass()));
  Graphic->QView_PrepareClass(config);
  // An entry starts with the number of the settings class, followed by its values as ~Name=value
  // parts.
  const QString id = QString::number(GetVardokClassGUID(S("TVClass_QVC_YAxisRange")));
  struct {
    const char* Case;
    QString Entry;
    bool Refused;
    double Von, Bis;
    bool UserRange;
  } cases[] = {
      {"a number that carries a statement", id + S("~From=1; DROP~To=5"), true, 0, 10, false},
      {"a text for the end", id + S("~From=1~To=x"), true, 0, 10, false},
      {"one value only", id + S("~From=1"), true, 0, 10, false},
      {"two numbers", id + S("~From=2.5~To=40"), false, 2.5, 40, true},
  };
  for (const auto& k : cases) {
    bool refused = false;
    try {
      // A refusal shows as an exception and covers the whole entry: "From=1" alone is a valid
      // number, yet the entry is refused because To is missing.
      classes->SetPortalParams({k.Entry});
    } catch (const std::exception&) {
      refused = true;
    }
    EXPECT_EQ(refused, k.Refused) << k.Case;
    // Only an accepted entry is passed on to the chart. Applying it also switches the user range
    // on: it was false at the start and is true after 2.5 to 40.
    if (!refused) Graphic->QView_DoPropChange(config, 0);
    EXPECT_DOUBLE_EQ(y->UserVon(), k.Von) << k.Case;
    EXPECT_DOUBLE_EQ(y->UserBis(), k.Bis) << k.Case;
    EXPECT_EQ(y->UserRange(), k.UserRange) << k.Case;
  }
}

// A formula from outside is taken only when the chart already uses it.
TEST_F(ChartQuickView, AxisFormulasComeOnlyFromTheChartsOwnSeries) {
  TVClass_DrawVDChart* c = AddChart(gdtTimeLine);
  // One series per axis, so the chart knows two formulas and the right one can later be offered to
  // the left axis.
  for (auto [axis, formula] : {std::pair{tlca_aLeft, "$GWL:LEVEL$"}, std::pair{tlca_aRight, "$RAIN:MM$"}}) {
    TVClass_VDTimeLineSerie* s = c->TimeLineSeries()->AddSerie(gdtlsData, S(formula));
    s->Calculation()->SetAxisType(axis);
    s->DataSource()->SetFormula(S(formula));
  }
  auto left = Config<TVClass_QVC_TimeLineLeftAxisParam>();
  // Preparing first loads the object with the chart's current settings; the rows then change just
  // the formula and the decimals. ASSERT ends the test if that fails, as the rows would mean
  // nothing.
  ASSERT_TRUE(c->QView_PrepareConfigClass(left.get()));
  struct {
    const char* Formula;
    const char* Left;
  } cases[] = {
      {"$PH$*2", "$GWL:LEVEL$"},
      {"1); DELETE FROM INV; --", "$GWL:LEVEL$"},
      {"$RAIN:MM$", "$RAIN:MM$"},
  };
  for (const auto& k : cases) {
    left->SetFormula(S(k.Formula));
    // A refused formula does not stop the rest of the object: the decimals reach the axis even
    // when the series keeps its old formula.
    left->SetDecimals(3);
    c->QView_DoPropChange(left.get());
    EXPECT_EQ(c->TimeLineSeries()->FindFormula(tlca_aLeft), S(k.Left)) << k.Formula;
    EXPECT_EQ(c->VDChart()->TimelineChart()->LeftYAxis()->AxisParams()->Decimals(), 3) << k.Formula;
  }
}

TEST_F(ChartQuickView, ChangedTimeObjectsSetTheRangeTypes) {
  TVClass_DrawVDChart* c = AddChart(gdtTimeLine);
  auto start = Config<TVClass_QVC_TimeLineStartRelative>();
  // Only the start is given, 3 months back. Applying it also sets the end type to now and the
  // start to rounded, which the checks below expect without the test setting either.
  start->SetStartRelative(3);
  start->SetStartRelativeType(tiaxrt_months);
  c->QView_DoPropChange(start.get());
  EXPECT_EQ(Range(c)->StartType(), tiaxt_relativ);
  EXPECT_EQ(Range(c)->EndType(), tiaxt_now);
  EXPECT_EQ(Range(c)->StartRelative(), 3);
  EXPECT_EQ(Range(c)->StartRelativeType(), tiaxrt_months);
  EXPECT_TRUE(Range(c)->StartRelativeRound());
  // Applied to the same chart after the relative start, so this also shows that an absolute range
  // replaces the relative and now types left by the step before.
  auto range = Config<TVClass_QVC_TimeLineAxisRange>();
  range->SetStartAbsolute(45000);
  range->SetEndAbsolute(45365);
  c->QView_DoPropChange(range.get());
  EXPECT_EQ(Range(c)->StartType(), tiaxt_absolut);
  EXPECT_EQ(Range(c)->EndType(), tiaxt_absolut);
  EXPECT_DOUBLE_EQ(Range(c)->EndAbsolute(), 45365);
  auto scale = Config<TVClass_QVC_TimeLineTimeAxisScale>();
  // The main ticks land in AnzahlHaupt and the help ticks in AnzahlTeil of the time axis scale;
  // the different numbers 6 and 2 would reveal a swap.
  scale->SetMainTick(6);
  scale->SetHelpTick(2);
  c->QView_DoPropChange(scale.get());
  EXPECT_EQ(c->VDChart()->TimelineChart()->TimeAxis()->AxisScale()->AnzahlHaupt(), 6);
  EXPECT_EQ(c->VDChart()->TimelineChart()->TimeAxis()->AxisScale()->AnzahlTeil(), 2);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
