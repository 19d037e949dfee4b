// Charts of older graphics: every one becomes a time-line chart; a legacy time series
// brings its series with their formulas, calculations and look.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "core/statistics.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/document/graphic.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/legacy/legacy_log_settings_import.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_charts.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/legacy_graphic_streams.h"

namespace {

using S = QString;

// Most tests fill a legacy chart in memory and pass it to Import; two go through a graphic stream
// instead and so also cover the reading of the chart records. The result is always read from the
// chart parameters of the new element.
class LegacyTimeSeriesImport : public ::testing::Test {
 protected:
  // The legacy stream classes are not registered here. The two tests that load a stream do that
  // themselves before they create it.
  static void SetUpTestSuite() {
    TVClass_DrawVDChart::CreateRoot();
    InitElementTests();
    InstallLegacyLogSettingsImports();
  }
  // The chart element the import makes of a legacy chart element holding AChart.
  TVClass_VDChartParams* Import(std::unique_ptr<TSObject> AChart) {
    TVLO_EGGL legacy;
    legacy.Ident = VLOT_DrawVDChart;
    legacy.GRFChartParam.GRFChart = std::move(AChart);
    // The graphic is kept in the fixture because the returned parameters belong to an element made
    // for it. The next call replaces the graphic, so use the result of one Import before calling
    // it again.
    Graphic = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawVDChart*>(ImportLegacyElement(legacy, *Graphic->GetGraphicObjects()));
    // Null means that the import gave no chart element, which the tests catch with ASSERT_NE
    // before they go on.
    return e ? e->VDChartParams() : nullptr;
  }
  static TVClass_VDTimeLineSeries* SeriesOf(TVClass_VDChartParams& AParams) {
    return AParams.TimeLineDrawSeries()->Series();
  }
  // L chooses the legacy class of the series and ATyp its role: 0 is plain data, 1 an aggregation,
  // and 3, 4 and 5 are maximum, mean and minimum lines. The order of the calls is the stored
  // order, on which the expected series positions rest.
  template <class L>
  static L* AddSerie(TCTO_VDZeitreihe& AChart, qint16 ATyp, const char* AName, const char* AField) {
    if (!AChart.SeriesList) AChart.SeriesList = std::make_unique<TColl>();
    auto* s = new L();
    s->Typ = ATyp;
    s->Name = S(AName);
    s->DatTypDesc = S("GW");
    s->FField = S(AField);
    // A factor of 1 adds nothing to the formula, so only a test that changes it sees a division.
    s->Faktor = 1;
    s->ShowInLegend = true;
    AChart.SeriesList->Insert(s);
    // The list holds the series by now; the pointer is returned only so that the caller can set
    // more fields before the import.
    return s;
  }
  std::unique_ptr<TVClass_Graphic> Graphic;
};

TEST_F(LegacyTimeSeriesImport, EveryChartBecomesATimeLineChartAndOnlyATimeSeriesBringsSeries) {
  // The flag says whether a chart object is passed at all. That object is a TCTO_VDChart with one
  // line series, not the TCTO_VDZeitreihe of the other tests, so its series must not come across.
  struct Case {
    const char* label;
    bool timeSeries;
  } cases[] = {{"no chart", false}, {"another chart", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Stays null in the first case, so an element without a chart must still give a time-line
    // chart with no series.
    std::unique_ptr<TSObject> chart;
    if (c.timeSeries) {
      auto other = std::make_unique<TCTO_VDChart>();
      other->SeriesList = std::make_unique<TColl>();
      other->SeriesList->Insert(new TCTO_VDLineSeries());
      chart = std::move(other);
    }
    TVClass_VDChartParams* params = Import(std::move(chart));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->VDChart()->ChartType(), gdtTimeLine);
    EXPECT_EQ(SeriesOf(*params)->Count(), 0);
  }
}

TEST_F(LegacyTimeSeriesImport, AChartOfAGraphicStreamBecomesATimeLineChart) {
  RegisterLegacyStreamClasses();
  auto g = TVClass_Graphic::CreateRoot();
  TVardokStream s(legacy_streams::Graphic(
      15, "Chart", {legacy_streams::Group(3031, 20, QRect(100, 200, 900, 900), {legacy_streams::Chart(10, 20, QRect(100, 200, 900, 900))})}));
  g->LoadVardokClassFromStream(s);
  auto* group = dynamic_cast<TVClass_GraphicGroup*>(g->GetGraphicObjects()->Element(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GroupObjects()->Count(), 1);
  auto* chart = dynamic_cast<TVClass_DrawVDChart*>(group->GroupObjects()->Element(0));
  ASSERT_NE(chart, nullptr);
  // The chart's own 10 is added to the left edge of the rectangle: 100 + 10 = 110.
  EXPECT_EQ(chart->Basic()->XPos(), 110);
  EXPECT_EQ(chart->VDChartParams()->VDChart()->ChartType(), gdtTimeLine);
}

TEST_F(LegacyTimeSeriesImport, SeriesTakeFormulasCalculationsAndLook) {
  auto chart = std::make_unique<TCTO_VDZeitreihe>();
  auto* level = AddSerie<TCTO_VDLineSeries>(*chart, 0, "Level", "LEVEL|m");
  level->UnderLimit = 0.5;
  // Written in lower case on purpose of the check: the key must be found in any case, giving
  // object index 3.
  level->InvId = S("index=3");
  level->LinePen = std::make_unique<TCTO_VDChartPen>();
  level->LinePen->Color = 0x0000FF;
  // The low byte is the width, so 0x0102 must arrive as 2.
  level->LinePen->Width = 0x0102;
  level->Pointer = std::make_unique<TCTO_VDSeriesPointer>();
  level->Pointer->Visible = true;
  level->Pointer->Style = psCircle;
  // Pointer sizes grow by a factor of four: 3 across becomes a symbol width of 12, and 2 down a
  // height of 8.
  level->Pointer->HorizSize = 3;
  level->Pointer->VertSize = 2;
  auto* temperature = AddSerie<TCTO_VDBarSeries>(*chart, 0, "Temperature", "TEMP");
  // The factor ends up as a divisor with four decimals and Invert as a multiplication behind it,
  // so the formula closes with " / 2.5000 * (-1)".
  temperature->Faktor = 2.5;
  temperature->Invert = true;
  // An index of 0 is a case of its own: the object index is 1 as by default, but the data source
  // type changes from 8 to 1.
  temperature->InvId = S("INDEX=0");
  temperature->BarBrush = std::make_unique<TCTO_VDChartBrush>();
  temperature->BarBrush->Style = 2;
  temperature->BarBrush->Color = 0x00FF00;
  auto* hidden = AddSerie<TCTO_VDAreaSeries>(*chart, 0, "Hidden", "LEVEL");
  // The key is there but its value is no number, so the series must keep the defaults, 1 and 8,
  // just like one without the key.
  hidden->InvId = S("INDEX=x");
  // A series left out of the legend is still imported, but with curve, bars and symbols all turned
  // off.
  hidden->ShowInLegend = false;
  // This value must turn the plain data into a calculation: a sum over months. VertAxis 1 moves
  // the series to the right axis.
  hidden->Aggregation = 2;
  hidden->VertAxis = 1;
  AddSerie<TCTO_VDLineSeries>(*chart, 1, "Sum of levels", "LEVEL");
  // A mean is a statistic line, so it takes no place among the series. Six are added here and five
  // come out, which puts "No pointer" at position 4.
  AddSerie<TCTO_VDLineSeries>(*chart, 4, "Mean", "LEVEL");
  auto* unpointed = AddSerie<TCTO_VDLineSeries>(*chart, 0, "No pointer", "PH");
  unpointed->Pointer = std::make_unique<TCTO_VDSeriesPointer>();
  unpointed->Pointer->Visible = true;
  // The pointer is marked visible but has no shape. The shape decides, so no symbols may be drawn.
  unpointed->Pointer->Style = psNothing;

  TVClass_VDChartParams* params = Import(std::move(chart));
  ASSERT_NE(params, nullptr);
  TVClass_VDTimeLineSeries* series = SeriesOf(*params);
  ASSERT_EQ(series->Count(), 5) << "statistic lines are no series of their own";

  // Caption, formula, type and data source of each series; a series without "INDEX="
  // keeps the defaults, object 1 and source type 8.
  struct Expected {
    const char* caption;
    const char* formula;
    TVDTimeLineSerieType type;
    quint16 invObjIndex;
    quint8 sourceType;
  } expected[] = {
      {"Level", "$GW:LEVEL@B0.50$", gdtlsData, 3, 8},
      {"Temperature", "$GW:TEMP@B0.00$ / 2.5000 * (-1)", gdtlsData, 1, 1},
      {"Hidden", "$GW:LEVEL@B0.00$", gdtlsData, 1, 8},
      {"Sum of levels", "", gdtlsAggregation, 1, 8},
      {"No pointer", "$GW:PH@B0.00$", gdtlsData, 1, 8},
  };
  // The table is written in import order, so a series that is dropped or moved shows up as a wrong
  // caption first.
  for (qint32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].caption);
    const TVClass_VDTimeLineSerie* s = series->Serie(i);
    EXPECT_EQ(s->UserCaption(), S(expected[i].caption));
    EXPECT_EQ(s->DataSource()->Formula(), S(expected[i].formula));
    EXPECT_EQ(s->SerieType(), expected[i].type);
    EXPECT_EQ(s->DataSource()->INVObjIndex(), expected[i].invObjIndex);
    EXPECT_EQ(s->DataSource()->DataSourceType(), expected[i].sourceType);
  }

  const TVClass_VDTimeLineGraphic* line = series->Serie(0)->Graphic();
  EXPECT_EQ(line->CurveSignOutLine()->GetOutLine()->Color(), 0x0000FF);
  EXPECT_EQ(line->CurveSignOutLine()->GetOutLine()->Width(), 2);
  EXPECT_TRUE(line->DrawSymbols());
  EXPECT_EQ(line->Symbol()->Symbol()->GetSymbolDefs()->Index(), 56);
  EXPECT_EQ(line->Symbol()->XWide(), 12);
  EXPECT_EQ(line->Symbol()->YWide(), 8);
  EXPECT_FALSE(series->Serie(4)->Graphic()->DrawSymbols()) << "pointer style 9 draws no symbols";

  const TVClass_VDTimeLineGraphic* bar = series->Serie(1)->Graphic();
  EXPECT_FALSE(bar->DrawCurve());
  EXPECT_TRUE(bar->DrawBar());
  // Brush style 2 has to become sign 6, and the brush colour the background of that sign.
  EXPECT_EQ(bar->BarSignOutLine()->GetSign()->GetSignDefs()->MainSign(1)->Index(), 6) << "horizontal hatching";
  EXPECT_EQ(bar->BarSignOutLine()->GetSign()->GetColors()->BackColor(), 0x00FF00);

  const TVClass_VDTimeLineSerie* hiddenSerie = series->Serie(2);
  EXPECT_FALSE(hiddenSerie->Graphic()->DrawCurve());
  EXPECT_FALSE(hiddenSerie->Graphic()->DrawBar());
  EXPECT_FALSE(hiddenSerie->Graphic()->DrawSymbols());
  EXPECT_EQ(hiddenSerie->Calculation()->CalcType(), tlca_CStatistic);
  EXPECT_EQ(hiddenSerie->Calculation()->StatisticType(), tsm_Sum);
  EXPECT_EQ(hiddenSerie->Calculation()->TimeRangeType(), tiaxrt_months);
  EXPECT_EQ(hiddenSerie->Calculation()->AxisType(), tlca_aRight);
  // The first series had no aggregation stored, so it shows that the calculation type remains
  // plain data unless one is given.
  EXPECT_EQ(series->Serie(0)->Calculation()->CalcType(), tlca_cData);

  // The aggregation gathers the data series whose formula holds "GW:LEVEL".
  const TVClass_VDTimeLineSerie* sum = series->Serie(3);
  // Level and Hidden are the first and third series, hence "1,3". Hidden counts although it isn't
  // drawn, while the TEMP and PH series are left out.
  EXPECT_EQ(sum->Aggregation()->SourceSeries()->GetSeparatedIDs(QLatin1Char(',')), S("1,3"));
  EXPECT_EQ(sum->Aggregation()->StatisticType(), TStatisticMethod(1));
}

TEST_F(LegacyTimeSeriesImport, StatisticSeriesBecomeCalculatedLinesOfTheSeriesTheyShareAnIndexWith) {
  auto chart = std::make_unique<TCTO_VDZeitreihe>();
  // The index is what ties a statistic line to its data series. Two series share 1 here, so each
  // line with index 1 must be given to both of them.
  AddSerie<TCTO_VDLineSeries>(*chart, 0, "Level A", "LEVEL")->IdIndex = 1;
  AddSerie<TCTO_VDBarSeries>(*chart, 0, "Level B", "LEVEL")->IdIndex = 1;
  AddSerie<TCTO_VDLineSeries>(*chart, 0, "Temperature", "TEMP")->IdIndex = 2;
  AddSerie<TCTO_VDLineSeries>(*chart, 0, "Alone", "PH")->IdIndex = 3;
  auto* maximum = AddSerie<TCTO_VDLineSeries>(*chart, 3, "Max", "LEVEL");
  maximum->IdIndex = 1;
  maximum->LinePen = std::make_unique<TCTO_VDChartPen>();
  maximum->LinePen->Color = 0x123456;
  // Again only the low byte counts, so 0x0203 gives a line width of 3.
  maximum->LinePen->Width = 0x0203;
  maximum->LinePen->Style = psDash;
  // An area series is used for the minimum, and no pen is set on it, to show that the line is
  // still made but doesn't pick up the pen of the maximum.
  AddSerie<TCTO_VDAreaSeries>(*chart, 5, "Min", "LEVEL")->IdIndex = 1;
  AddSerie<TCTO_VDLineSeries>(*chart, 4, "Mean", "TEMP")->IdIndex = 2;
  // No data series has index 9, so this line has nowhere to go and must vanish without an error or
  // a series of its own.
  AddSerie<TCTO_VDLineSeries>(*chart, 4, "Mean of nothing", "X")->IdIndex = 9;

  TVClass_VDChartParams* params = Import(std::move(chart));
  ASSERT_NE(params, nullptr);
  TVClass_VDTimeLineSeries* series = SeriesOf(*params);
  // Eight series are stored; the four statistic ones become lines, which leaves the four data
  // series in their stored order.
  ASSERT_EQ(series->Count(), 4);

  // The lines each series gets, in the order of the stored series; a line of no
  // matching series is dropped.
  struct Expected {
    const char* caption;
    std::vector<TtlsLine> lines;
  } expected[] = {
      {"Level A", {tlsl_max, tlsl_min}},
      {"Level B", {tlsl_max, tlsl_min}},
      {"Temperature", {tlsl_mean}},
      {"Alone", {}},
  };
  for (qint32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].caption);
    const TVClass_VDTimeLineSerie* s = series->Serie(i);
    EXPECT_EQ(s->UserCaption(), S(expected[i].caption));
    const TVClass_VDTimeLineSpecials* lines = s->CalculatedLines();
    // The count is asserted first because the loop below indexes the expected lines with the same
    // j.
    ASSERT_EQ(lines->Count(), qint32(expected[i].lines.size()));
    for (qint32 j = 0; j < lines->Count(); ++j) EXPECT_EQ(lines->Special(j)->SLineType(), expected[i].lines[j]);
  }

  // A line series hands its pen to the line; an area series leaves the default pen.
  for (qint32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].caption);
    // Both Level series are checked, since each has to get the pen of the maximum for its own
    // line. Position 0 is the maximum and 1 the minimum, as they were stored.
    const TVClass_Line* maxLine = series->Serie(i)->CalculatedLines()->Special(0)->Line();
    EXPECT_EQ(maxLine->Color(), 0x123456);
    EXPECT_EQ(maxLine->Width(), 3);
    EXPECT_EQ(maxLine->VclStyle(), psDash);
    const TVClass_Line* minLine = series->Serie(i)->CalculatedLines()->Special(1)->Line();
    EXPECT_NE(minLine->Color(), 0x123456);
  }
}

TEST_F(LegacyTimeSeriesImport, ATimeSeriesOfAGraphicStreamBringsItsSeriesLinesAndAxes) {
  RegisterLegacyStreamClasses();
  namespace ls = legacy_streams;
  // Level and Max both carry index 1, and the 3 behind it makes Max a maximum line, so it must
  // join Level. Other has index 2 and gets no line. The last value of a row is the pen colour.
  const QList<ls::TChartSerie> stored = {
      {3552, "Level", "LEVEL|m", 1, 0, 0.5, "INDEX=4", 0x0000FF},
      {3554, "Other", "TEMP", 2, 0, 0, "", 0},
      {3552, "Max", "LEVEL", 1, 3, 0, "", 0x00FF00},
  };
  auto g = TVClass_Graphic::CreateRoot();
  TVardokStream s(ls::Graphic(
      15, "Chart",
      {ls::Group(3031, 20, QRect(0, 0, 900, 900),
                 {ls::Chart(10, 20, QRect(0, 0, 900, 900), ls::TimeSeriesChart(stored, 693594 + 40000, 693594 + 41000))})}));
  g->LoadVardokClassFromStream(s);
  auto* group = dynamic_cast<TVClass_GraphicGroup*>(g->GetGraphicObjects()->Element(0));
  ASSERT_NE(group, nullptr);
  auto* chart = dynamic_cast<TVClass_DrawVDChart*>(group->GroupObjects()->Element(0));
  ASSERT_NE(chart, nullptr);
  TVClass_VDChartParams* params = chart->VDChartParams();
  TVClass_VDTimeLineSeries* series = SeriesOf(*params);
  // Three series are stored but only two are data; the third must show up among the calculated
  // lines of the first.
  ASSERT_EQ(series->Count(), 2);
  const TVClass_VDTimeLineSerie* level = series->Serie(0);
  EXPECT_EQ(level->UserCaption(), S("Level"));
  EXPECT_EQ(level->DataSource()->Formula(), S("$GW:LEVEL@B0.50$"));
  EXPECT_EQ(level->DataSource()->INVObjIndex(), 4);
  EXPECT_EQ(level->Graphic()->CurveSignOutLine()->GetOutLine()->Color(), 0x0000FF);
  ASSERT_EQ(level->CalculatedLines()->Count(), 1);
  EXPECT_EQ(level->CalculatedLines()->Special(0)->SLineType(), tlsl_max);
  EXPECT_EQ(level->CalculatedLines()->Special(0)->Line()->Color(), 0x00FF00);
  EXPECT_EQ(series->Serie(1)->CalculatedLines()->Count(), 0);

  TVClass_VDTimeLineChart* timeLine = params->VDChart()->TimelineChart();
  ASSERT_NE(timeLine, nullptr);
  // The titles, the date format, the range 2 to 8 and the logarithmic scale are not arguments of
  // this test. They are part of what ls::TimeSeriesChart writes, so the helper and these checks
  // have to change together.
  EXPECT_EQ(timeLine->TimeAxis()->Title(), S("Date"));
  EXPECT_EQ(timeLine->TimeAxis()->AxisText()->DateTimeFormat(), S("dd.mm.yyyy"));
  EXPECT_EQ(timeLine->TimeAxis()->AxisRange()->StartType(), tiaxt_absolut);
  // The stream holds the dates with 693594 added, and 40000 is what must be left. The test below
  // sets 45000 directly and gets 45000 back, so the offset is taken off while reading and not by
  // the import.
  EXPECT_DOUBLE_EQ(timeLine->TimeAxis()->AxisRange()->StartAbsolute(), 40000);
  EXPECT_DOUBLE_EQ(timeLine->TimeAxis()->AxisRange()->EndAbsolute(), 41000);
  EXPECT_EQ(timeLine->LeftYAxis()->Title(), S("Level"));
  EXPECT_DOUBLE_EQ(timeLine->LeftYAxis()->AxisParams()->UserVon(), 2);
  EXPECT_DOUBLE_EQ(timeLine->LeftYAxis()->AxisParams()->UserBis(), 8);
  EXPECT_TRUE(timeLine->LeftYAxis()->AxisParams()->LogScale());
  EXPECT_FALSE(params->ChartTemplate()->BackGroundOpaque()) << "a clear chart brush";
}

TEST_F(LegacyTimeSeriesImport, AxesTakeTitlesRangesAndFonts) {
  // Automatic dates or a fixed range; a value range of 0 .. 0 stays automatic.
  struct Case {
    // The two -1 values mark a row without a fixed value range; they are no expected results, and
    // the check below skips them. Brush style 0 gives an opaque background and 1 a clear one.
    bool dateAutomatic;
    TTisType rangeType;
    double minimum, maximum;
    double userVon, userBis;
    quint8 brushStyle;
    bool opaque;
  } cases[] = {
      {true, tiaxt_auto, 0, 0, -1, -1, 0, true},
      {false, tiaxt_absolut, 2, 10, 2, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateAutomatic);
    auto chart = std::make_unique<TCTO_VDZeitreihe>();
    chart->DateAutomatic = c.dateAutomatic;
    // Both dates must arrive in either case. With automatic dates only the range type changes, and
    // the absolute values are kept beside it.
    chart->FirstDate = 45000;
    chart->LastDate = 45300;
    chart->Brush = std::make_unique<TCTO_VDChartBrush>();
    chart->Brush->Style = c.brushStyle;
    chart->BottomAxis = std::make_unique<TCTO_VDChartAxis>();
    chart->BottomAxis->Title = std::make_unique<TCTO_VDChartAxisTitle>();
    chart->BottomAxis->Title->Caption = S("Date");
    chart->BottomAxis->DateTimeFormat = S("dd.mm.yy");
    // The angle goes from degrees to tenths of a degree, so 90 becomes 900.
    chart->BottomAxis->LabelsAngle = 90;
    chart->BottomAxis->LabelsFont = std::make_unique<TCTO_VDChartFont>();
    chart->BottomAxis->LabelsFont->Name = S("Arial");
    // The same pixel height as in a Windows font record: 16 pixels at 96 dots per inch are 12
    // points.
    chart->BottomAxis->LabelsFont->Height = -16;
    // The style is a set of bits: 1 is bold and 4 underlined. Bit 2 is left out, so the font must
    // not be italic.
    chart->BottomAxis->LabelsFont->Style = 1 | 4;
    chart->LeftAxis = std::make_unique<TCTO_VDChartAxis>();
    chart->LeftAxis->Visible = true;
    chart->LeftAxis->Logarithmic = true;
    chart->LeftAxis->Minimum = c.minimum;
    chart->LeftAxis->Maximum = c.maximum;
    chart->LeftAxis->Title = std::make_unique<TCTO_VDChartAxisTitle>();
    chart->LeftAxis->Title->Caption = S("Level");
    chart->LeftAxis->Title->Font = std::make_unique<TCTO_VDChartFont>();
    // The font of the left axis title is expected in the parameters of the chart template, not at
    // the axis itself.
    chart->LeftAxis->Title->Font->Name = S("Courier");
    chart->RightAxis = std::make_unique<TCTO_VDChartAxis>();
    // The right axis exists but is invisible, so the import must turn its drawing off rather than
    // skip it as missing.
    chart->RightAxis->Visible = false;

    TVClass_VDChartParams* params = Import(std::move(chart));
    ASSERT_NE(params, nullptr);
    TVClass_VDTimeLineChart* timeLine = params->VDChart()->TimelineChart();
    ASSERT_NE(timeLine, nullptr);
    TVClass_VDTimeLineAxis* time = timeLine->TimeAxis();
    EXPECT_EQ(time->Title(), S("Date"));
    EXPECT_EQ(time->AxisText()->DateTimeFormat(), S("dd.mm.yy"));
    EXPECT_EQ(time->AxisRange()->StartType(), c.rangeType);
    EXPECT_EQ(time->AxisRange()->EndType(), c.rangeType);
    EXPECT_DOUBLE_EQ(time->AxisRange()->StartAbsolute(), 45000);
    EXPECT_DOUBLE_EQ(time->AxisRange()->EndAbsolute(), 45300);
    // The five main and zero small parts are not set in this test; they are what the import or the
    // axis itself brings along.
    EXPECT_EQ(time->AxisScale()->AnzahlHaupt(), 5);
    EXPECT_EQ(time->AxisScale()->AnzahlTeil(), 0);
    const TVClass_Font* labels = time->AxisText()->Font();
    EXPECT_EQ(labels->FontName(), S("Arial"));
    EXPECT_EQ(labels->FontSize(), 12);
    EXPECT_TRUE(labels->FontBold());
    EXPECT_FALSE(labels->FontItalic());
    EXPECT_TRUE(labels->FontUnderline());
    EXPECT_EQ(labels->FontAngle(), 900);

    TVClass_VDTimeLineYAxis* left = timeLine->LeftYAxis();
    EXPECT_TRUE(left->DrawAxis());
    EXPECT_TRUE(left->DrawTicks());
    EXPECT_EQ(left->Title(), S("Level"));
    EXPECT_TRUE(left->AxisParams()->LogScale());
    EXPECT_EQ(left->AxisParams()->AnzahlTeil(), 0);
    // Only the row with the range 2 to 10 passes here. For 0 to 0 the range stays automatic and
    // there is no fixed value to compare.
    if (c.userVon >= 0) {
      EXPECT_DOUBLE_EQ(left->AxisParams()->UserVon(), c.userVon);
      EXPECT_DOUBLE_EQ(left->AxisParams()->UserBis(), c.userBis);
    }
    EXPECT_FALSE(timeLine->RightYAxis()->DrawAxis());
    EXPECT_EQ(params->ChartTemplate()->GetParameters()->GetFont()->FontName(), S("Courier"));
    EXPECT_EQ(params->ChartTemplate()->BackGroundOpaque(), c.opaque);
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
