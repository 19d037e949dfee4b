// The chart element's legend entries, its portal link areas and its axis lengths.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/single_charts.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/user_texts.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "drawing/user_polyline.h"
#include "drawing/world_system.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/record.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

namespace {

// Builds chart elements in memory and checks the legend entries they produce, the link areas of
// the time axis, the axis length arithmetic, the loading of sign and symbol libraries, and one
// rendered picture compared with a reference image. The fixture puts a time line chart into a
// fresh graphic, and its helpers add series and calculated lines that start out drawn and listed,
// so a test switches off only what it is about. Legend checks go through Texts(), which
// recalculates the legend before reading it. SymbolCount() only reads, so it needs such a
// calculation before it. Most tests are tables of cases that reuse one chart and reset its series
// or type in each round.
QString S(const char* A) { return QString::fromUtf8(A); }

// Chart points into the object collection of Graphic, so it is valid only as long as Graphic
// lives. The helpers all work on whatever Chart points to, which lets a test redirect them to
// another chart.
class ChartLegend : public SignRegistryTest {
 public:
  void SetUp() override {
    SignRegistryTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before anything is built on top of it.
    if (HasFatalFailure()) return;
    Chart = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    Chart->VDChart()->SetChartType(gdtTimeLine);
  }

  TVClass_VDTimeLineSeries* Series() const { return Chart->TimeLineSeries(); }
  // A series whose resolved master legend text is AText, with APoints drawn values.
  TVClass_VDTimeLineSerie* AddSerie(TVDTimeLineSerieType AType, const char* AText, qint32 APoints) {
    // The text goes into the first legend macro, which is added only if the new series has none,
    // so the Item(0) access below is always valid. With APoints 0 no record is appended, which is
    // how the cases without drawn values are made; with 3 the times are 0.1, 0.2 and 0.3.
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(AType, S(AText));
    if (s->LegendMacros()->Count() == 0) s->LegendMacros()->AddMacro(S(AText));
    s->LegendMacros()->Item(0)->LegendText = S(AText);
    for (qint32 i = 0; i < APoints; ++i) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, 0.1 * (i + 1), 8);
      r->SetValueReal(tlp_Value, 0.5, 8);
    }
    s->Graphic()->SetDrawCurve(true);
    s->Graphic()->SetShowInLegend(true);
    return s;
  }
  // Both flags are set because a line can be shown and yet left out of the legend. Cases that need
  // this switch one flag off again through the returned pointer.
  TVClass_VDTimeLineSpecial* AddLine(TVClass_VDTimeLineSerie* ASerie, TtlsLine AKind) {
    TVClass_VDTimeLineSpecial* line = ASerie->CalculatedLines()->AddSpecial(AKind);
    line->SetShowLine(true);
    line->SetShowInLegend(true);
    return line;
  }
  // A missing item list and an empty one both give an empty result, because the loop condition
  // tests the pointer before it asks for the count.
  QStringList Texts() {
    Chart->LEGEND_FinalCalculation();
    QStringList t;
    const TVClass_LegendItems* items = Chart->LEGEND_GetItems();
    for (qint32 i = 0; items && i < items->Count(); ++i) t << items->Item(i)->Text();
    return t;
  }
  // Neither the list nor the index is checked here, so AItem must be below the number of texts the
  // last calculation gave.
  qint32 SymbolCount(qint32 AItem) const {
    return Chart->LEGEND_GetItems()->Item(AItem)->LegendSymbols()->Count();
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawVDChart* Chart = nullptr;
};

}  // namespace

TEST_F(ChartLegend, TimeLineEntriesFollowTheSeriesKinds) {
  struct {
    const char* Case;
    std::function<void(ChartLegend&)> Build;
    QStringList Texts;
  } cases[] = {
      {"a stack lists its sources from the last id to the first",
       [](ChartLegend& T) {
         // All five sources are hidden from the legend themselves, so the two expected texts can
         // only come from the stack. Ids 2 and 5 pick "two" and "five", listed in reverse, and the
         // stack's own text does not appear.
         for (const char* n : {"one", "two", "three", "four", "five"}) T.AddSerie(gdtlsData, n, 3)->Graphic()->SetShowInLegend(false);
         TVClass_VDTimeLineSerie* stack = T.AddSerie(gdtlsAggregation, "stack", 2);
         stack->Aggregation()->SetStatisticType(tsm_Stack);
         stack->Aggregation()->SourceSeries()->AddIDs({2, 5});
         stack->StackGraphic()->SetDrawStack(true);
       },
       {S("five"), S("two")}},
      {"a stack that is not drawn lists nothing",
       [](ChartLegend& T) {
         // The source has three values and the stack has two, so the switched-off SetDrawStack is
         // what leaves the list empty.
         T.AddSerie(gdtlsData, "one", 3)->Graphic()->SetShowInLegend(false);
         TVClass_VDTimeLineSerie* stack = T.AddSerie(gdtlsAggregation, "stack", 2);
         stack->Aggregation()->SetStatisticType(tsm_Stack);
         stack->Aggregation()->SourceSeries()->AddIDs({1});
         stack->StackGraphic()->SetDrawStack(false);
       },
       {}},
      {"a mean line without text reads the master text, a blank and its kind",
       [](ChartLegend& T) { T.AddLine(T.AddSerie(gdtlsData, "Level", 3), tlsl_mean); },
       {S("Level"), S("Level Mean value")}},
      {"a line with a legend text keeps it; a macro line shows its macro without dollars",
       [](ChartLegend& T) {
         TVClass_VDTimeLineSerie* s = T.AddSerie(gdtlsData, "Level", 3);
         // Three outcomes on one series: "Top" replaces the composed text completely, "$P90$" is
         // appended to the master text as "Level P90", and the minimum line is drawn but drops out
         // because its legend flag is cleared.
         T.AddLine(s, tlsl_max)->SetLegendText(S("Top"));
         T.AddLine(s, tlsl_macro)->SetMacro(S("$P90$"));
         T.AddLine(s, tlsl_min)->SetShowInLegend(false);
       },
       {S("Level"), S("Top"), S("Level P90")}},
      {"a data series without drawn values gives nothing, not even its lines",
       [](ChartLegend& T) { T.AddLine(T.AddSerie(gdtlsData, "Empty", 0), tlsl_mean); },
       {}},
      {"a hidden data series still lists its lines",
       [](ChartLegend& T) {
         // Hiding a data series removes only its own entry. Its text is still used to compose that
         // of the line, giving "Hidden Median". The aggregation in the next case behaves
         // differently and takes its lines with it.
         TVClass_VDTimeLineSerie* s = T.AddSerie(gdtlsData, "Hidden", 3);
         s->Graphic()->SetShowInLegend(false);
         T.AddLine(s, tlsl_median);
       },
       {S("Hidden Median")}},
      {"a hidden aggregation hides its lines too",
       [](ChartLegend& T) {
         TVClass_VDTimeLineSerie* s = T.AddSerie(gdtlsAggregation, "Mean of all", 3);
         s->Aggregation()->SetStatisticType(tsm_Mean);
         s->Graphic()->SetShowInLegend(false);
         T.AddLine(s, tlsl_mean);
       },
       {}},
      {"a fixed line without values is listed when shown",
       [](ChartLegend& T) {
         // Unlike a data series, a fixed line needs no records to be listed. The second one has
         // its legend flag set but is not shown, so both flags are required.
         TVClass_VDTimeLineSerie* s = T.AddSerie(gdtlsFixedLine, "Warning", 0);
         s->FixedLine()->SetShowLine(true);
         s->FixedLine()->SetShowInLegend(true);
         TVClass_VDTimeLineSerie* off = T.AddSerie(gdtlsFixedLine, "Off", 0);
         off->FixedLine()->SetShowLine(false);
         off->FixedLine()->SetShowInLegend(true);
       },
       {S("Warning")}},
      {"curve results of a regression: the display name with a line, else the series text",
       [](ChartLegend& T) {
         // The series gives the first "Model". The first result has a line and a name, so the name
         // is listed. The second has a line and an empty name, which stays an empty entry and does
         // not fall back to the series text. The third has only a symbol, so it takes the series
         // text and gives the second "Model".
         TVClass_VDTimeLineSerie* s = T.AddSerie(gdtlsRegression, "Model", 3);
         auto* band = s->Regression()->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
         band->SetShowInLegend(true);
         band->SetShowLine(true);
         band->SetDisplayName(S("95 % band"));
         auto* unnamed = s->Regression()->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
         unnamed->SetShowInLegend(true);
         unnamed->SetShowLine(true);
         unnamed->SetDisplayName(QString());
         auto* symbols = s->Regression()->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
         symbols->SetShowInLegend(true);
         symbols->SetShowLine(false);
         symbols->SetShowSymbol(true);
       },
       {S("Model"), S("95 % band"), QString(), S("Model")}},
  };
  for (const auto& c : cases) {
    // The cases share one chart; without this, series of earlier cases would add their entries to
    // later ones.
    Series()->FreeAll();
    c.Build(*this);
    EXPECT_EQ(Texts(), c.Texts) << c.Case;
  }
}

TEST_F(ChartLegend, SeriesEntriesCarryTheSymbolsTheyDraw) {
  // The helper already switched the curve on, so bar and symbol make three. After both are cleared
  // only the curve is left, but the count changes only once Texts() has rebuilt the legend.
  TVClass_VDTimeLineSerie* s = AddSerie(gdtlsData, "Level", 3);
  s->Graphic()->SetDrawBar(true);
  s->Graphic()->SetDrawSymbols(true);
  AddLine(s, tlsl_mean);
  ASSERT_EQ(Texts().size(), 2);
  EXPECT_EQ(SymbolCount(0), 3) << "curve, bar and symbol";
  EXPECT_EQ(SymbolCount(1), 1) << "the line of the calculated line";
  s->Graphic()->SetDrawBar(false);
  s->Graphic()->SetDrawSymbols(false);
  ASSERT_EQ(Texts().size(), 2);
  EXPECT_EQ(SymbolCount(0), 1);
}

TEST_F(ChartLegend, SeriesChartsListTheirDrawnSeriesAndSomeTypesNothing) {
  struct {
    TCTO_DiagrammTyp Type;
    // For gdtXY the connection adds a second symbol to the entry, 1 becoming 2. gdtTri stays at
    // one symbol with the flag set, while gdtGrain and gdtSchoeller have two without it.
    bool ConnectionInLegend;
    qint32 Items, FirstSymbols;
  } cases[] = {
      {gdtXY, false, 1, 1},  {gdtXY, true, 1, 2},        {gdtGrain, false, 1, 2}, {gdtSchoeller, false, 1, 2},
      {gdtTri, true, 1, 1},  {gdtRose, true, 0, 0},      {gdtStiff, true, 0, 0},  {gdtBoxplot, true, 0, 0},
      {gdtHistogram, true, 0, 0}, {gdtUnknown, true, 0, 0},
  };
  for (const auto& c : cases) {
    Chart->VDChart()->SetChartType(c.Type);
    // Emptying the series after each type change leaves exactly the three added below, whatever
    // the previous round left behind.
    TVClass_VDChartSeries* series = Chart->VDChartParams()->DrawSeries()->Series();
    series->FreeAll();
    for (const char* name : {"Drawn", "Empty", "Hidden"}) {
      TVClass_VDChartSerie* s = series->AddSerie();
      // The names are wrapped in std::string because comparing two const char pointers would
      // compare addresses, not characters.
      s->SetShowInLegend(std::string(name) != "Hidden");
      if (s->LegendMacros()->Count() == 0) s->LegendMacros()->AddMacro(S(name));
      s->LegendMacros()->Item(0)->LegendText = S(name);
      // "Empty" is flagged for the legend but has no record, and "Hidden" has a record but no
      // flag. Each misses one of the two conditions, so only "Drawn" may be listed.
      if (std::string(name) != "Empty") s->Pictures()->AppendRecord();
      s->VDChartLineConnection()->SetShowInLegend(c.ConnectionInLegend);
    }
    const QStringList texts = Texts();
    ASSERT_EQ(texts.size(), c.Items) << c.Type;
    // Types that list nothing have no item 0, so the text and symbol checks must be skipped for
    // them.
    if (c.Items) {
      EXPECT_EQ(texts[0], S("Drawn"));
      EXPECT_EQ(SymbolCount(0), c.FirstSymbols) << c.Type;
    }
  }
}

// A single chart lists each parameter, with the value and share of the page being
// drawn, and its fill; the per-page check rebuilds the texts for the next page.
TEST_F(ChartLegend, SingleChartsListTheirParametersWithThePagesValues) {
  Chart->VDChart()->SetChartType(gdtSingleCharts);
  TVClass_VDSingleCharts* single = Chart->VDChart()->SingleCharts();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(Texts(), QStringList()) << "no parameters";
  TVClass_SingleChartParams* params = single->GetSingleChartParams();
  for (const char* title : {"Calcium", "Magnesium"}) {
    TVClass_SingleChartParam* p = params->AddParam();
    p->SetTitle(S(title));
    p->SetLegendShowValue(true);
    p->SetLegendValueDigits(1);
  }
  // Only the second parameter shows its share, so its entry grows to three lines while the first
  // keeps two.
  params->Param(1)->SetLegendShowPercentValue(true);
  EXPECT_EQ(Texts(), (QStringList{S("Calcium"), S("Magnesium")})) << "no results yet";
  // One result record per page.
  for (auto [a, b] : {std::pair{1.25, 3.75}, std::pair{2.0, 2.0}}) {
    // The shares are calculated from both values before the results are attached to a new record.
    // The first page gets 1.25 and 3.75 of a sum of 5, which makes 25 and 75 percent; the second
    // gets 2 and 2, 50 percent each.
    params->Param(0)->m_Value = a;
    params->Param(1)->m_Value = b;
    params->CalculateShares();
    params->AttachResultsToRecord(single->ResultTableNeeded()->AppendRecord());
  }
  TPageInformation& page = Graphic->GetGraphicPageClass()->PageInformation();
  // Pages count from one, so page 1 reads the first record. The parameters themselves still hold
  // the 2.0 of the last round, so the expected 1.3 and 3.8 prove that the legend takes its values
  // from the page's record. One digit rounds 1.25 to 1.3, while 2.0 is later written as plain "2".
  page.CurrentPage = 1;
  EXPECT_EQ(Texts(), (QStringList{S("Calcium\r\n1.3"), S("Magnesium\r\n3.8\r\n75%")}));
  for (qint32 i = 0; i < 2; ++i) {
    ASSERT_EQ(SymbolCount(i), 1);
    EXPECT_NE(dynamic_cast<const TVClass_SignOutLine*>(Chart->LEGEND_GetItems()->Item(i)->LegendSymbols()->CollectionItemClass(0)),
              nullptr);
  }
  page.CurrentPage = 2;
  // Texts() is not used here on purpose of the check: it would recalculate by itself, and the new
  // values must come from CheckLegendCalcDraw alone. The item list is fetched again afterwards.
  Chart->CheckLegendCalcDraw();
  const TVClass_LegendItems* items = Chart->LEGEND_GetItems();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Item(0)->Text(), S("Calcium\r\n2"));
  EXPECT_EQ(items->Item(1)->Text(), S("Magnesium\r\n2\r\n50%"));
}

TEST_F(ChartLegend, OnlySingleChartsRebuildTheirLegendPerPage) {
  for (auto [type, needs] : {std::pair{gdtSingleCharts, true}, std::pair{gdtTimeLine, false}, std::pair{gdtXY, false}}) {
    Chart->VDChart()->SetChartType(type);
    EXPECT_EQ(Chart->INFO_NeedLegendReCalc(), needs) << type;
  }
}

// Bars of a stack aggregation make a bar chart; a series drawn with bars does not.
TEST_F(ChartLegend, ABarChartIsATimeLineWithAStackOfBars) {
  // This bar belongs to a plain data series, so the first expectation stays false although a bar
  // is drawn.
  AddSerie(gdtlsData, "Rain", 3)->Graphic()->SetDrawBar(true);
  TVClass_VDTimeLineSerie* s = AddSerie(gdtlsAggregation, "Stack", 3);
  s->Aggregation()->SetStatisticType(tsm_Stack);
  s->StackGraphic()->SetStackGraphicType(gdtsStack);
  EXPECT_FALSE(Chart->IsTimeLineBarChart());
  s->StackGraphic()->SetStackGraphicType(gdtsBar);
  EXPECT_TRUE(Chart->IsTimeLineBarChart());
  // The stack of bars is still in place, so the chart type alone has to turn the answer to false.
  Chart->VDChart()->SetChartType(gdtXY);
  EXPECT_FALSE(Chart->IsTimeLineBarChart());
}

// The time axis' labels become link areas only for a chart inside an object frame that
// offers objects, and only while the axis has condition links.
TEST_F(ChartLegend, PortalLinkMapOfTheTimeAxis) {
  struct {
    const char* Case;
    bool InFrame, Link;
    TCTO_DiagrammTyp Type;
    bool Items;
  } cases[] = {
      {"inside a frame with a link", true, true, gdtTimeLine, true},
      {"outside any object frame", false, true, gdtTimeLine, false},
      {"without condition links", true, false, gdtTimeLine, false},
      {"not a time line", true, true, gdtXY, false},
  };
  for (const auto& c : cases) {
    // Each case builds its own graphic, because the chart's parent differs: a frame with an object
    // id, or the graphic itself.
    auto graphic = TVClass_Graphic::CreateRoot();
    TVClass_DrawVDChart* chart = nullptr;
    if (c.InFrame) {
      TTestFrame* frame = AddKind<TTestFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"));
      frame->ObjectIDs = {S("0A1234005100000")};
      chart = frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    } else {
      chart = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    }
    chart->SetElementRectangle(QRect(0, 0, 1040, 1040));
    chart->FChartXOffset = chart->FChartYOffset = chart->FTimeLineYTopYOffset = 40;
    chart->VDChart()->SetChartType(c.Type);
    TVClass_VDTimeLineAxis* axis = chart->VDChart()->TimelineChart()->TimeAxis();
    TVClass_VDTimeAxisRange* range = axis->AxisRange();
    range->SetStartType(tiaxt_absolut);
    // Subtracting 2415019 from Qt's Julian day gives the day numbers the axis works with, here
    // 45292 and, for the end, 45302, a span of ten days.
    range->SetStartAbsolute(QDate(2024, 1, 1).toJulianDay() - 2415019);
    range->SetEndType(tiaxt_absolut);
    range->SetEndAbsolute(QDate(2024, 1, 11).toJulianDay() - 2415019);
    axis->AxisText()->SetDoDraw(true);
    if (c.Link) {
      TVClass_VLLink* link = axis->ConditionLinks()->AddClassToCollection<TVClass_VLConditionLink>()->GetVLLink();
      link->SetLinkType(glinkt_GetPortalPage);
      link->LinkGetPortalPage()->SetLayoutName(S("Levels"));
    }
    // The chart has no series in this test, so the time limits are filled in by hand and must
    // agree with the range of the axis.
    chart->TimeLineSeries()->MinTimeStamp = range->StartAbsolute();
    chart->TimeLineSeries()->MaxTimeStamp = range->EndAbsolute();
    auto items = TVClass_LinkMapItems::CreateRoot();
    chart->PORTAL_GetLinkMap(TWO_System(), items.get());
    EXPECT_EQ(items->Count() > 0, c.Items) << c.Case << " " << items->Count();
  }
}

TEST_F(ChartLegend, AxisLengthsAreTheElementLessItsMargins) {
  // The width loses the X offset on both sides: 1000 - 2 * 100 = 800. The height of a time line
  // loses the Y offset and its separate top offset, 800 - 80 - 40 = 680; the other types lose the
  // Y offset twice, 800 - 2 * 80 = 640.
  Chart->SetElementRectangle(QRect(50, 60, 1000, 800));
  Chart->FChartXOffset = 100;
  Chart->FChartYOffset = 80;
  Chart->FTimeLineYTopYOffset = 40;
  struct {
    TCTO_DiagrammTyp Type;
    bool CanChange;
    qint32 X, Y;
  } cases[] = {
      {gdtTimeLine, true, 800, 680}, {gdtXY, true, 800, 640},        {gdtTri, false, 800, 640},
      {gdtRose, false, 800, 640},    {gdtSingleCharts, false, 800, 640}, {gdtHistogram, false, 800, 640},
  };
  for (const auto& c : cases) {
    Chart->VDChart()->SetChartType(c.Type);
    EXPECT_EQ(Chart->POSITION_CanChangeAxisLength(), c.CanChange) << c.Type;
    qint32 x = 0, y = 0;
    Chart->POSITION_GetAxisLenghts(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(c.X, c.Y)) << c.Type;
    // Setting them back puts the same size into the page's pending position.
    Chart->POSITION_SetAxisLenghts(x, y);
    EXPECT_EQ(QSize(Chart->Basic()->XWide(), Chart->Basic()->YWide()), QSize(1000, 800)) << c.Type;
    TVL_ObjPKoord& p = Graphic->GetGraphicPageClass()->ObjPosPoint();
    // The pending position holds width and height in ObjPointX2 and ObjPointY2, not the opposite
    // corner, which is why the four values fit QRect's x, y, width, height constructor directly.
    EXPECT_EQ(QRect(p.ObjPointX1, p.ObjPointY1, p.ObjPointX2, p.ObjPointY2), QRect(50, 60, 1000, 800)) << c.Type;
  }
  // Longer axes go only into the pending position.
  Chart->VDChart()->SetChartType(gdtTimeLine);
  // The margins are added back: 900 + 2 * 100 = 1100 and 700 + 80 + 40 = 820. The element itself
  // keeps its old size.
  Chart->POSITION_SetAxisLenghts(900, 700);
  TVL_ObjPKoord& p = Graphic->GetGraphicPageClass()->ObjPosPoint();
  EXPECT_EQ(QSize(p.ObjPointX2, p.ObjPointY2), QSize(1100, 820));
  EXPECT_EQ(QSize(Chart->Basic()->XWide(), Chart->Basic()->YWide()), QSize(1000, 800));
}

// The chart loads the libraries its design draws with: the fills' sign libraries (a
// given one replacing them first) and the symbols' libraries; a missing one is skipped.
TEST_F(ChartLegend, TheChartLoadsTheLibrariesOfItsDesign) {
  const QString folder = dir.path() + u'/';
  // Both sign libraries exist on disk, but the design names only SGNA at first. That makes it
  // visible that SGNB is loaded when it is asked for, and not because its file is there.
  for (const char* name : {"SGNA", "SGNB"})
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + S(name) + S(".SGN"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + S("SYMA.SYM"));
  TVClass_VDChartDesign* design = Chart->VDChartParams()->ChartDesign();
  std::vector<TVClass_UserPolyLine*> lines;
  for (const char* tab : {"SGNA", "NOSUCH"}) {
    lines.push_back(design->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>());
    lines.back()->SignOutLine()->GetSign()->GetSignDefs()->SetSignTab(S(tab));
  }
  auto* symbol = design->GetUserSymbols()->AddClassToCollection<TVClass_UserSymbol>();
  symbol->Symbol()->GetSymbolDefs()->SetSymbTab(S("SYMA"));
  EXPECT_NO_THROW(Chart->LoadSgnSymTabs());
  EXPECT_TRUE(SignRegistry->IsLoaded(S("SGNA")));
  EXPECT_FALSE(SignRegistry->IsLoaded(S("SGNB")));
  EXPECT_FALSE(SignRegistry->IsLoaded(S("NOSUCH")));
  EXPECT_TRUE(SymbolRegistry->IsLoaded(S("SYMA")));
  EXPECT_EQ(lines[1]->SignOutLine()->GetSign()->GetSignDefs()->SignTab(), S("NOSUCH")) << "an empty name changes nothing";

  // The given name replaces the sign library of both lines, including the one that could not be
  // found before, and is then loaded. Symbols keep their own library.
  Chart->LoadSgnSymTabs(S("SGNB"));
  EXPECT_TRUE(SignRegistry->IsLoaded(S("SGNB")));
  for (const TVClass_UserPolyLine* line : lines) EXPECT_EQ(line->SignOutLine()->GetSign()->GetSignDefs()->SignTab(), S("SGNB"));
  EXPECT_EQ(symbol->Symbol()->GetSymbolDefs()->SymbTab(), S("SYMA"));
}

TEST_F(ChartLegend, WithoutObjectTheParameterTreeStaysEmptyAndSaysWhy) {
  auto tree = TVClass_VardokTree::CreateRoot();
  QString hint;
  // The call returns true although the tree stays empty; the reason comes back through the hint
  // argument, and TabList_GetInfoHint gives the same text.
  EXPECT_TRUE(Chart->BuildParameterTree(Series(), 0, tree.get(), hint));
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(hint, S("This list contains no values, when the current graphic element is not linked to an object."));
  EXPECT_EQ(Chart->TabList_GetInfoHint(0), hint);
  QStringList list;
  TVClass_VDChartSerie* s = Chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  Chart->TabList_AddListItems(s->DataSource(), 0, list);
  // Stops the test before list[0] is read from an empty list.
  ASSERT_FALSE(list.isEmpty());
  EXPECT_TRUE(list[0].contains(S("[->UTQREP]"))) << list[0].toStdString();
}

// A year of water levels with their mean and a warning level, beside the legend that
// names the chart as its source: the legend shows the level's curve and symbol, the
// mean's and the warning's lines.
TEST_F(ChartLegend, ATimeLineChartWithItsLegendMatchesItsReference) {
  // The legend finds its source among the members of its group.
  auto* group = AddKind<TVClass_GraphicGroup>(Graphic->GetGraphicObjects(), VLOT_GraphicGroup, S("Page"),
                                              QRect(0, 0, 1520, 700));
  // From here on Series(), AddSerie() and Texts() work on this chart inside the group. The one
  // made by SetUp remains in the graphic but is not drawn into the picture.
  Chart = group->GroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  Chart->VDChart()->SetChartType(gdtTimeLine);
  // The legend looks its source up by this name, so it must match the one passed to
  // SetSourceElementName below.
  Chart->Basic()->SetElementName(S("Levels"));
  Chart->SetElementRectangle(QRect(0, 0, 900, 600));
  Chart->FChartXOffset = 110;
  Chart->FChartYOffset = 110;
  Chart->FTimeLineYTopYOffset = 40;
  TVClass_VDTimeLineChart* tl = Chart->VDChart()->TimelineChart();
  TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
  const double start = QDate(2024, 1, 1).toJulianDay() - 2415019.0, end = QDate(2025, 1, 1).toJulianDay() - 2415019.0;
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(start);
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(end);
  tl->TimeAxis()->AxisScale()->SetAnzahlHaupt(13);
  Series()->MinTimeStamp = start;
  Series()->MaxTimeStamp = end;
  TVClass_VDTimeLineYAxis* left = tl->LeftYAxis();
  left->SetDrawAxis(true);
  left->SetDrawTicks(true);
  TVClass_ValueAxisParams* p = left->AxisParams();
  p->SetUserRange(true);
  p->SetUserVon(0);
  p->SetUserBis(10);
  p->SetStep(2);
  p->SetUseAnzahlHaupt(false);
  p->SetDecimals(0);
  p->CheckGesamtMinMax();
  // Added without points, so the twelve records below are the only ones the curve gets.
  TVClass_VDTimeLineSerie* level = AddSerie(gdtlsData, "Water level", 0);
  const double levels[] = {0.62, 0.66, 0.7, 0.64, 0.58, 0.5, 0.44, 0.41, 0.46, 0.55, 0.63, 0.72};
  for (qint32 m = 0; m < 12; ++m) {
    TVClass_Record* r = level->Pictures->AppendRecord();
    // Times are fractions of the axis, each in the middle of its twelfth: the first is 0/12 + 1/24
    // = 1/24, the last 11/12 + 1/24 = 23/24.
    r->SetValueReal(tlp_Time, m / 12.0 + 1 / 24.0, 8);
    r->SetValueReal(tlp_Value, levels[m], 8);
  }
  level->Graphic()->CurveSignOutLine()->SetBrushSign(0, 0);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetStyle(1);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetColor(0x0000C0);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetWidth(3);
  level->Graphic()->SetDrawSymbols(true);
  level->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
  level->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
  level->Graphic()->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(0x0000C0);
  // The statistics are entered by hand. Their X limits equal the times of the first and last
  // record, whereas those of the warning line run from 0 to 1.
  level->FullStatisticResults.NSerieMinX = 1 / 24.0;
  level->FullStatisticResults.NSerieMaxX = 23 / 24.0;
  level->FullStatisticResults.NRes_Mean = 0.5925;
  TVClass_VDTimeLineSpecial* mean = AddLine(level, tlsl_mean);
  mean->SetCalcTimeRange(tlslo_full);
  mean->Line()->SetStyle(3);
  mean->Line()->SetColor(0x008000);
  mean->Line()->SetWidth(2);
  TVClass_VDTimeLineSerie* warning = AddSerie(gdtlsFixedLine, "Warning level", 0);
  warning->FixedLine()->SetShowLine(true);
  warning->FixedLine()->SetShowInLegend(true);
  warning->FixedLine()->SetFixedValue(8);
  warning->FixedLine()->Line()->SetStyle(2);
  warning->FixedLine()->Line()->SetColor(0xC00000);
  warning->FixedLine()->Line()->SetWidth(2);
  warning->FullStatisticResults.NSerieMinX = 0;
  warning->FullStatisticResults.NSerieMaxX = 1;
  // The fixed line's legend text is its macro with the value filled in.
  warning->LegendMacros()->Item(0)->SetMacro(S("Warning level"));

  auto* legend = group->GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  legend->Basic()->SetLayer(1);
  legend->SetElementRectangle(QRect(920, 40, 500, 0));
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Levels"));
  Chart->LEGEND_FinalCalculation();
  ASSERT_EQ(Texts(), (QStringList{S("Water level"), S("Water level Mean value"), S("Warning level")}));
  // Compares pointers: the legend has to use the chart's own item list, not a copy of it.
  ASSERT_EQ(legend->FindLegendItems(), Chart->LEGEND_GetItems());
  // The legend is calculated before it is drawn, and a failed calculation ends the test before any
  // picture is made.
  legend->CalcDraw(nullptr);
  ASSERT_TRUE(legend->CalcOK);

  TVImageDeviceContext png(760, 350);
  // The world of 1520 by 700 is mapped onto 760 by 350 pixels, so both directions are halved and
  // nothing is distorted.
  const TWO_System world(0, 0, 1520, 700, 0, 0, 760, 350, false, UnFit);
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  options.ClipRect = RectLTRB(0, 0, 1520, 700);
  Chart->IntDrawToDevice(&png, nullptr, world, options);
  // The options are initialised anew for the legend, so destination and clip rectangle have to be
  // set a second time. Both elements draw into the same image, the legend after the chart.
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.ClipRect = RectLTRB(0, 0, 1520, 700);
  legend->DrawToDevice(&png, nullptr, world, options);
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_time_line_legend", 0.01, 40));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
