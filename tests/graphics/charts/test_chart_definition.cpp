// The chart element's settings tree: its stored forms, the defaults of new objects and
// the small calculations of series, Stiff and Schoeller definitions.
#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/user_texts.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/data_seq_pics.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/table_selection.h"
#include "data/queries/selectors.h"
#include "graphics/logs/tick_line.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/graphic_sign.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/user_polyline.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/reloaded.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

// Gives the binary form that SaveVardokClassToStream writes, so two trees can be compared whole
// with one EXPECT_EQ. A setting that the save leaves out cannot show up as a difference here,
// which is why tests also read single values back through getters.
QByteArray Stored(TV_Vardok& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  return s.Data();
}

// SetUp runs before each test, and there is no TearDown. A test that changes global state, such as
// the palettes, has to put it back itself.
class ChartDefinition : public ::testing::Test {
 protected:
  void SetUp() override { InitElementTests(); }
};

// A chart with a changed setting in each branch of the tree: two series, the XY and
// Schoeller definitions, the template.
std::unique_ptr<TVClass_DrawVDChart> SampleChart() {
  // The unique_ptr owns the whole tree. The raw pointers taken from it below are borrowed and stay
  // valid only while the chart lives.
  auto chart = TVClass_DrawVDChart::CreateRoot();
  chart->Basic()->SetElementName(S("Chloride"));
  TVClass_VDChart* def = chart->VDChart();
  // The type is XY, yet the Schoeller, circle and Stiff branches are filled as well. Those
  // definitions exist whatever type is chosen, and StoredFormsLoadBackEqual expects their settings
  // to survive storing too.
  def->SetChartType(gdtXY);
  def->XYChart()->SetFixedGrid(true);
  def->XYChart()->XAxis()->GetChartParameter()->SetFormula(S("$WAS:CL$"));
  def->XYChart()->YAxis()->GetAxisParams()->SetUserBis(250);
  def->SchoellerChart()->GetSchoellerChartParams()->AddParam()->SetTitle(S("Na"));
  def->CircleChart()->GetVDChartAxisCircle()->GetChartParameter()->SetFormula(S("$WAS:CA$"));
  def->CircleChart()->GetAngleParam()->SetZeroPosition(90);
  // A row added under the Stiff chart already has its left and right parameter, so Param(0) and
  // Param(1) can be used without AddParam. The left one gets a title and the right one a formula;
  // the right title keeps its default, which the loading test uses.
  TVClass_SingleChartParams* row = def->StiffChart()->ChartParamsLists()->AddList()->SingleChartParams();
  row->Param(0)->SetTitle(S("Na"));
  row->Param(1)->SetFormula(S("$WAS:CL$"));
  chart->VDChartParams()->ChartTemplate()->SetBackGroundOpaque(true);
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  TVClass_VDChartSerie* first = series->AddSerie();
  first->SetUserCaption(S("Well 1"));
  first->DataSource()->SetQueryName(S("-> Wells"));
  first->DataSource()->SetMFrameObjIndex(2);
  first->VDChartLineConnection()->SetDrawConnection(true);
  // The second series changes one formula and nothing else, so the stored form holds a heavily
  // changed series next to an almost default one.
  series->AddSerie()->XYSeriesParameters()->SetYFormula(S("$WAS:NA$ * 2"));
  return chart;
}

}  // namespace

TEST_F(ChartDefinition, StoredFormsLoadBackEqual) {
  auto chart = SampleChart();
  const QByteArray original = Stored(*chart);
  for (int form = 0; form < 3; ++form) {
    // A fresh chart is made in each pass, so nothing loaded from one form can help the next. Form
    // 0 replaces it with a copy made by Reloaded, while the XML and JSON forms load into this
    // chart and must overwrite its defaults.
    auto back = TVClass_DrawVDChart::CreateRoot();
    if (form == 0) back = Reloaded(*chart);
    else if (form == 1) back->LoadFromClassXMLString(chart->SaveToClassXMLString());
    else back->LoadFromClassJSONString(chart->SaveToClassJSONString());
    // Comparing the saved bytes covers all that is written. The getter checks after it catch what
    // equal bytes would hide, a setting lost in both saves, and they show which branch failed.
    EXPECT_EQ(Stored(*back), original) << "form " << form;
    EXPECT_EQ(back->Basic()->Ident(), VLOT_DrawVDChart);
    EXPECT_EQ(back->VDChart()->ChartType(), gdtXY);
    // ASSERT leaves the whole test on failure, so the remaining forms are then not tried.
    ASSERT_EQ(back->VDChartParams()->DrawSeries()->Series()->SerieCount(), 2);
    EXPECT_EQ(back->VDChartParams()->GetFrameQueryName(), S("-> Wells"));
    EXPECT_EQ(back->VDChart()->SchoellerChart()->GetSchoellerChartParams()->Param(0)->GetTitle(), S("Na"));
    EXPECT_EQ(back->VDChart()->RoseChart(), nullptr);
    const TVClass_VDChartCircle* circle = back->VDChart()->CircleChart();
    EXPECT_EQ(circle->GetVDChartAxisCircle()->GetChartParameter()->Formula(), S("$WAS:CA$"));
    EXPECT_EQ(circle->GetAngleParam()->ZeroPosition(), 90);
    // A loaded Stiff row keeps its two sides and gets no new ones.
    const TVClass_ChartParamsLists* rows = back->VDChart()->StiffChart()->ChartParamsLists();
    // The row count is asserted before List(0) is used, and the parameter count before the name
    // that is built from both sides.
    ASSERT_EQ(rows->Count(), 1);
    ASSERT_EQ(rows->List(0)->SingleChartParams()->Count(), 2);
    // The name joins both titles with " - ". The left title was set to "Na" and the right one
    // still has the default text 1019.
    EXPECT_EQ(rows->List(0)->GetUserClassName(), S("Na - ") + GetMsgText(1019));
  }
}

TEST_F(ChartDefinition, NewObjectsHaveTheirDefaults) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  EXPECT_EQ(chart->VDChart()->ChartType(), gdtTimeLine);
  EXPECT_EQ(chart->VDChart()->RoseChart(), nullptr);
  EXPECT_NE(chart->VDChart()->StiffChart(), nullptr);
  // No element name has been set on this chart, so it goes by its object name.
  EXPECT_EQ(chart->GetUserClassName(), chart->GetObjName());
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  EXPECT_EQ(s->DataSource()->DataSourceType(), 8);
  // This default has no blank after the arrow, unlike names such as "-> Wells".
  // FrameQueryRenamesOnlyExactNames uses it as a name that must be left alone.
  EXPECT_EQ(s->DataSource()->QueryName(), S("->UTQREP"));
  EXPECT_EQ(s->DataSource()->SampleNumber(), 1);
  EXPECT_TRUE(s->ShowInLegend());
  EXPECT_EQ(s->PointLabel()->GetFont()->FontSize(), 6);
  EXPECT_EQ(s->PointLabel()->GetTickLine()->DefaultLength, 10);

  const TVClass_VDChartTemplate* t = chart->VDChartParams()->ChartTemplate();
  EXPECT_EQ(t->GetHelpDivisions()->Style(), 3);
  EXPECT_EQ(t->GetHelpDivisions()->Color(), 0xC0C0C0);
  EXPECT_EQ(t->GetMainDivisions()->Color(), 0xC0C0C0);
  EXPECT_TRUE(t->GetParameters()->GetFont()->FontBold());
  EXPECT_EQ(t->GetParameters()->GetFont()->FontSize(), 9);
  // The two outer lines are compared with the contour and not with fixed numbers, so the check is
  // that they match it, whatever the contour's own default is.
  for (const TVClass_Line* outer : {t->GetMainOuterLine(), t->GetHelpOuterLine()}) {
    EXPECT_EQ(outer->Style(), t->GetContour()->Style());
    EXPECT_EQ(outer->Color(), t->GetContour()->Color());
  }

  const TVClass_VDChartDesign* d = chart->VDChartParams()->ChartDesign();
  EXPECT_TRUE(d->DrawPolys() && d->DrawTexts() && d->DrawSymbols());

  const TVClass_ValueAxisParams* sx = chart->VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams();
  EXPECT_EQ(sx->UserBis(), 5.0);
  EXPECT_EQ(sx->AnzahlHaupt(), 5);
  EXPECT_FALSE(chart->VDChart()->StiffChart()->VDChartAxisY()->GetAxisParams()->DrawAxis());

  // The circle's angle starts at 270 degrees and turns negatively; a new Stiff row has
  // its left and right side with the default legend digits.
  const TVClass_AngleParam* angle = chart->VDChart()->CircleChart()->GetAngleParam();
  EXPECT_EQ(angle->ZeroPosition(), 270);
  EXPECT_EQ(angle->Direction(), rot_negativ);
  EXPECT_TRUE(angle->IsCircleChart());
  // AddList is called through the Stiff chart's own collection, because being below a Stiff chart
  // is what gives the row its two sides.
  TVClass_ChartParamsList* row = chart->VDChart()->StiffChart()->ChartParamsLists()->AddList();
  ASSERT_EQ(row->SingleChartParams()->Count(), 2);
  EXPECT_EQ(row->SingleChartParams()->Param(0)->GetTitle(), GetMsgText(1017));
  EXPECT_EQ(row->SingleChartParams()->Param(1)->GetTitle(), GetMsgText(1019));
  EXPECT_EQ(row->SingleChartParams()->Param(0)->LegendValueDigits(), 2);
  EXPECT_EQ(row->GetUserClassName(), GetMsgText(1017) + S(" - ") + GetMsgText(1019));
  // Outside a Stiff chart a row is named by its position.
  auto lists = TVClass_ChartParamsLists::CreateRoot();
  lists->AddList();
  // The first AddList makes the list at position 1 and its result is dropped. The second is
  // therefore number 2, counted from one, and its name ends in " 2".
  EXPECT_EQ(lists->AddList()->GetUserClassName(), GetMsgText(7611) + S(" 2"));

  // The Y axis is logarithmic from 0.1 to 100, three decades. A logarithmic axis cannot start at
  // 0, so the lower end has to stay above it. The X axis carries the categories and is linear.
  const TVClass_VDChartSchoeller* sch = chart->VDChart()->SchoellerChart();
  EXPECT_TRUE(sch->GetValueAxisParamsY()->LogScale());
  EXPECT_EQ(sch->GetValueAxisParamsY()->UserVon(), 0.1);
  EXPECT_EQ(sch->GetValueAxisParamsY()->UserBis(), 100.0);
  EXPECT_EQ(sch->GetValueAxisParamsY()->AnzahlTeil(), 8);
  EXPECT_FALSE(sch->GetValueAxisParamsX()->LogScale());
}

// New parameters take their fill colour from the default palette by position, from
// blue on and round again after fourteen; without a palette the colour stays.
TEST_F(ChartDefinition, NewParametersTakeTheirPaletteColour) {
  // The palettes are global and shared with other tests in the same process. The test notes
  // whether they existed at the start so that it can leave them as it found them.
  const bool hadPalettes = GlobalColorPalette != nullptr;
  if (!hadPalettes) CreateGlobalPalettes();
  auto SignColor = [](const TVClass_SingleChartParam* p) {
    return p->SignOutLine()->GetSign()->GetColors()->SignColor();
  };
  auto params = TVClass_SingleChartParams::CreateRoot();
  // Sixteen parameters are two more than the fourteen colours, so positions 14 and 15 show the
  // start of the second round.
  for (qint32 i = 0; i < 16; ++i) params->AddParam();
  // Positions 0 to 5 use entries 9 to 14, then position 6 goes to entry 8 and position 13 ends at
  // entry 1. Position 14 is 14 mod 14 = 0 and gets entry 9 again, and position 15 gets entry 10
  // like position 1.
  const struct {
    qint32 Index;
    qint32 Entry;
  } cases[] = {{0, 9}, {1, 10}, {5, 14}, {6, 8}, {13, 1}, {14, 9}, {15, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(SignColor(params->Param(c.Index)), GlobalColorPalette->GetColor(c.Entry)) << c.Index;
  // Guards the loop above: if the palette returned one colour for all entries, those comparisons
  // would pass without proving that the position counts.
  EXPECT_NE(SignColor(params->Param(0)), SignColor(params->Param(1)));
  // The two sides of a Stiff row are new parameters too.
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_SingleChartParams* row = chart->VDChart()->StiffChart()->ChartParamsLists()->AddList()->SingleChartParams();
  EXPECT_EQ(SignColor(row->Param(0)), GlobalColorPalette->GetColor(9));
  EXPECT_EQ(SignColor(row->Param(1)), GlobalColorPalette->GetColor(10));
  // A colour set and stored loads back as set.
  params->Param(0)->SignOutLine()->GetSign()->GetColors()->SetSignColor(0x123456);
  auto reloaded = Reloaded(*params);
  EXPECT_EQ(SignColor(reloaded->Param(0)), 0x123456);

  // A parameter made outside a list has no position, so its colour is the plain default and serves
  // as the reference. It has to be read within this statement, because the temporary object is
  // destroyed at its end.
  const qint32 before = SignColor(TVClass_SingleChartParam::CreateRoot().get());
  FreeGlobalPalettes();
  auto bare = TVClass_SingleChartParams::CreateRoot();
  EXPECT_EQ(SignColor(bare->AddParam()), before);
  // Puts the palettes back for later tests. The checks above are EXPECTs, which carry on after a
  // failure, so a failed comparison does not skip this line.
  if (hadPalettes) CreateGlobalPalettes();
}

// A single chart has a page per result row, any other chart one page.
TEST_F(ChartDefinition, SingleChartsHaveAPagePerResultRow) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChart* def = chart->VDChart();
  const struct {
    TCTO_DiagrammTyp Type;
    qint32 Rows;  // -1: no result table
    qint32 Pages;
  } cases[] = {{gdtXY, -1, 1}, {gdtXY, 3, 1}, {gdtSingleCharts, -1, 0}, {gdtSingleCharts, 0, 0},
               {gdtSingleCharts, 3, 3}};
  for (const auto& c : cases) {
    def->SetChartType(c.Type);
    // The same chart serves all cases, so the table of the case before must go first. Without
    // this, the single chart with -1 rows would still see the three records of the XY case and
    // report three pages instead of none.
    def->SingleCharts()->ClearResultTable();
    if (c.Rows >= 0) {
      // With 0 rows the table is created but stays empty, while -1 leaves no table at all. Both
      // must give a single chart zero pages.
      TVClass_Table* results = def->SingleCharts()->ResultTableNeeded();
      for (qint32 i = 0; i < c.Rows; ++i) results->AppendRecord();
    }
    EXPECT_EQ(chart->CALC_GetPageCount(), c.Pages) << c.Type << " " << c.Rows;
  }
  // Clearing the pictures drops the results with them.
  chart->ClearElementPictures();
  EXPECT_EQ(def->SingleCharts()->ResultTable(), nullptr);
  EXPECT_EQ(chart->CALC_GetPageCount(), 0);
}

TEST_F(ChartDefinition, LoadedChartsKeepTheirStoredAxes) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  // Both values differ from the defaults of a new chart, 1000 against 100 here and 9 against 5 for
  // the Stiff axis. A load that applied the defaults after reading would bring the old numbers
  // back and fail.
  chart->VDChart()->SchoellerChart()->GetValueAxisParamsY()->SetUserBis(1000);
  chart->VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams()->SetUserBis(9);
  auto back = Reloaded(*chart);
  EXPECT_EQ(back->VDChart()->SchoellerChart()->GetValueAxisParamsY()->UserBis(), 1000.0);
  EXPECT_EQ(back->VDChart()->StiffChart()->VDChartAxisX()->GetAxisParams()->UserBis(), 9.0);
}

TEST_F(ChartDefinition, FrameQueryRenamesOnlyExactNames) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  // One name matches exactly, one merely starts with the searched name, and one is the default
  // query. A rename by prefix would wrongly change "-> Wells 2".
  for (const char* name : {"-> Wells", "-> Wells 2", "->UTQREP"}) series->AddSerie()->DataSource()->SetQueryName(S(name));
  // The names are passed without the arrow, while the series store them as "-> Wells". The list
  // receives the names as they are after the rename, in series order, and leaves out the default
  // query "->UTQREP".
  QStringList listed;
  series->DATA_HandleFrameQueryNames(S("Wells"), S("Springs"), &listed);
  EXPECT_EQ(listed, (QStringList{S("-> Springs"), S("-> Wells 2")}));
  EXPECT_EQ(series->Serie(2)->DataSource()->QueryName(), S("->UTQREP"));
}

// A setting below a chart series or a time-line series reads that series' table type.
TEST_F(ChartDefinition, ASettingReadsTheTableTypeOfItsSeries) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartParams* params = chart->VDChartParams();
  TVClass_VDChartSerie* serie = params->DrawSeries()->Series()->AddSerie();
  // A new series starts with type 8, so 9 proves that the answer was read from this series. The
  // time-line series gets 1, so the two kinds cannot be confused either.
  serie->DataSource()->SetDataSourceType(9);
  TVClass_VDTimeLineSerie* line = chart->TimeLineSeries()->AddSerie(gdtlsData, S("Level"));
  line->DataSource()->SetDataSourceType(1);
  // The edited objects sit at different depths below their series, and the function has to find
  // the series from the object alone. An object outside any series and a null pointer both give 0,
  // which is also the type number of a frame-query series.
  const struct {
    const char* Case;
    const TV_Vardok* Edited;
    quint8 Type;
  } cases[] = {
      {"chart series' label", serie->PointLabel(), 9},
      {"chart series' table selection", serie->DataSource()->TableSelection(), 9},
      {"time-line series' label", line->Graphic()->PointLabel(), 1},
      {"time-line series' legend", line->LegendMacros(), 1},
      {"outside any series", params->ChartDesign(), 0},
      {"nothing", nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(params->GetSerieDataSourceType(c.Edited), c.Type) << c.Case;
}

TEST_F(ChartDefinition, SeriesMinMaxAndCategories) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  // A series without records must give the range 0 to 0 and not leftover start values of a minimum
  // search.
  s->CalculateDataMinMax(0);
  EXPECT_EQ(s->DataMinValue, 0);
  EXPECT_EQ(s->DataMaxValue, 0);
  // Each record holds v, 2v and -v in fields 0, 1 and 2. The three columns thus have different
  // extremes, and a result shows which field it was read from.
  for (double v : {3.0, -1.5, 7.25}) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, v, 6);
    r->SetValueReal(1, 2 * v, 6);
    r->SetValueReal(2, -v, 6);
  }
  s->CalculateDataMinMax(0);
  EXPECT_EQ(s->DataMinValue, -1.5);
  EXPECT_EQ(s->DataMaxValue, 7.25);
  // The minimum is now -7.25, which occurs only in field 2 of the last record. Field 0 alone would
  // give -1.5, so the second argument's field is taken in.
  s->CalculateDataMinMaxSchoeller(0, 2);
  EXPECT_EQ(s->DataMinValue, -7.25);
  // The statistic is taken from field 1: its largest value is 2 * 7.25 = 14.5 and its smallest 2 *
  // -1.5 = -3.
  s->CalculateSummaryStatistic();
  EXPECT_EQ(s->FullStatisticResults.Res_Count, 3);
  EXPECT_EQ(s->FullStatisticResults.Res_Max, 14.5);
  EXPECT_EQ(s->FullStatisticResults.Res_Min, -3.0);
  // Overwrites field 0 with the record's position counted from one, so the third record changes
  // from 7.25 to 3. It has to come after the checks above, which need the original values in that
  // field.
  s->CalculateXRecordCategories();
  EXPECT_EQ(s->Pictures()->GetRecord(2)->GetValueReal(0), 3.0);
  EXPECT_TRUE(chart->VDChartParams()->DrawSeries()->Series()->HasPictures());
  chart->VDChartParams()->DrawSeries()->Series()->ClearPictures();
  EXPECT_FALSE(chart->VDChartParams()->DrawSeries()->Series()->HasPictures());

  QStringList types;
  s->XYSeriesParameters()->SetXFormula(S("$WAS:CL$ + $G78:GRZ$"));
  s->XYSeriesParameters()->SetYFormula(S("$WAS:NA$"));
  // A data type is the part of a formula between "$" and ":". The X formula gives WAS and G78, and
  // the WAS of the Y formula is already listed, so it is not added again.
  s->GetUsedDatTypes(types);
  EXPECT_EQ(types, (QStringList{S("WAS"), S("G78")}));
}

// A ternary chart needs a formula at each corner; its data types come left, right,
// upper.
TEST_F(ChartDefinition, TernaryCornersAndTheirDataTypes) {
  // The fields run left, upper, right, but the expected types follow left, right, upper. In the
  // first case the left corner gives CAT, the right one adds GAS, and ANI of the upper corner
  // comes last. A corner of blanks and a tab counts as undefined, just like an empty one, yet the
  // filled corners still report their types.
  struct {
    const char* Case;
    const char* Left;
    const char* Upper;
    const char* Right;
    bool Defined;
    QStringList Types;
  } cases[] = {
      {"all three", "$CAT:NA$", "$ANI:CL$", "$CAT:K$ + $GAS:CO2$", true, {S("CAT"), S("GAS"), S("ANI")}},
      {"a blank corner", "$CAT:NA$", " \t ", "$CAT:K$", false, {S("CAT")}},
      {"an empty corner", "", "$ANI:CL$", "$CAT:K$", false, {S("CAT"), S("ANI")}},
  };
  for (const auto& c : cases) {
    auto chart = TVClass_DrawVDChart::CreateRoot();
    TVClass_VDChartTriangle* tri = chart->VDChart()->Triangle();
    tri->LeftEdge()->SetFormula(S(c.Left));
    tri->UpperEdge()->SetFormula(S(c.Upper));
    tri->RightEdge()->SetFormula(S(c.Right));
    EXPECT_EQ(tri->EdgesDefined(), c.Defined) << c.Case;
    // The list starts with an old entry, and the expected results do not contain it: the call
    // replaces the contents and does not append.
    QStringList types{S("OLD")};
    tri->GetUsedDatTypes(types);
    EXPECT_EQ(types, c.Types) << c.Case;
    // The formulas are stored even when the triangle is not fully defined, so a half-finished
    // chart keeps what was entered.
    auto back = Reloaded(*chart);
    EXPECT_EQ(back->VDChart()->Triangle()->RightEdge()->Formula(), S(c.Right)) << c.Case;
  }
}

// The data types the circle and Stiff formulas read, each once.
TEST_F(ChartDefinition, CircleAndStiffFormulasNameTheirDataTypes) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartCircle* circle = chart->VDChart()->CircleChart();
  circle->GetVDChartAxisCircle()->GetChartParameter()->SetFormula(S("$WAS:CA$ + $GAS:CO2$"));
  // WAS is already known from the axis formula, so this angle formula adds nothing to the expected
  // list.
  circle->GetAngleParam()->SetFormula(S("$WAS:DIR$"));
  QStringList types{S("OLD")};
  circle->GetUsedDatTypes(types);
  EXPECT_EQ(types, (QStringList{S("WAS"), S("GAS")}));
  TVClass_ChartParamsLists* rows = chart->VDChart()->StiffChart()->ChartParamsLists();
  // The first row has its formula on the right side and the second on the left, so both sides and
  // both rows must be read to find WAS and GAS.
  rows->AddList()->SingleChartParams()->Param(1)->SetFormula(S("$IONS:NA$ + $WAS:CL$"));
  rows->AddList()->SingleChartParams()->Param(0)->SetFormula(S("$GAS:CH4$"));
  types.clear();
  rows->GetUsedDatTypes(types);
  // "$IONS:" has four characters before its ":" and names no data type.
  EXPECT_EQ(types, (QStringList{S("WAS"), S("GAS")}));
}

// The Stiff result tables: per row the left or right value and the row's position.
TEST_F(ChartDefinition, StiffResultTablesPlaceTheRowsTopDown) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartStiff* stiff = chart->VDChart()->StiffChart();
  for (const double v : {1.0, 2.0, 3.0}) {
    TVClass_SingleChartParams* row = stiff->ChartParamsLists()->AddList()->SingleChartParams();
    // The values are written straight into m_Value, the place the result tables are filled from,
    // so no formula has to be evaluated. The right side is ten times the left, which tells the two
    // tables apart.
    row->Param(0)->m_Value = v;
    row->Param(1)->m_Value = 10 * v;
  }
  // Fills both tables and has to run before they are read. With n rows, row i counted from 0 is
  // placed at (n - i) / (n + 1): three rows land at 3/4, 2/4 and 1/4, so equal gaps remain above,
  // between and below them.
  stiff->PrepareResultTable();
  // Joins value and position as stored text, so the comparison also fixes the six decimals and the
  // order of the records.
  auto rows = [](const TVClass_Table* T) {
    QStringList r;
    for (qint32 i = 0; i < T->GetRecordCount(); ++i) r << T->GetRecord(i)->GetValue(0) + u' ' + T->GetRecord(i)->GetValue(1);
    return r;
  };
  EXPECT_EQ(rows(stiff->FResultTableLeft()),
            (QStringList{S("1.000000 0.750000"), S("2.000000 0.500000"), S("3.000000 0.250000")}));
  EXPECT_EQ(rows(stiff->FResultTableRight()),
            (QStringList{S("10.000000 0.750000"), S("20.000000 0.500000"), S("30.000000 0.250000")}));
  // The maximum covers both tables; here it is the 30 of the right one.
  EXPECT_EQ(stiff->GetMaxXValue(), 30.0);
}

TEST_F(ChartDefinition, StiffMaxNeedsTheRightTable) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartStiff* st = chart->VDChart()->StiffChart();
  st->FResultTableLeft()->AppendRecord()->SetValueReal(0, 4, 6);
  // The left table alone already holds a 4, but without a record on the right the result is 0.
  // Once the right table has its 2, the larger value of both sides, 4, is returned.
  EXPECT_EQ(st->GetMaxXValue(), 0);
  st->FResultTableRight()->AppendRecord()->SetValueReal(0, 2, 6);
  EXPECT_EQ(st->GetMaxXValue(), 4);
}

TEST_F(ChartDefinition, SchoellerCategoryLabels) {
  // With both ends on the axis, three parameters give three labels. With both ends off it, an
  // empty label is added before and after them, making five, and with no parameters just those two
  // remain.
  struct TCase {
    qint32 Params;
    bool OnAxis;
    QStringList Captions;
  };
  for (const TCase& c : {TCase{3, true, {S("A"), S("B"), S("C")}},
                         TCase{3, false, {S(""), S("A"), S("B"), S("C"), S("")}}, TCase{0, false, {S(""), S("")}}}) {
    auto chart = TVClass_DrawVDChart::CreateRoot();
    TVClass_VDChartSchoeller* sch = chart->VDChart()->SchoellerChart();
    sch->SetStartOnAxis(c.OnAxis);
    sch->SetEndOnAxis(c.OnAxis);
    const char* names[] = {"A", "B", "C"};
    for (qint32 i = 0; i < c.Params; ++i) sch->GetSchoellerChartParams()->AddParam()->SetTitle(S(names[i]));
    sch->SetXAxis();
    sch->PrepareCategoriesLabels();
    const TCategorieLabels* labels = sch->GetValueAxisParamsX()->CategorieLabels();
    QStringList captions;
    for (qint32 i = 0; i < labels->Count(); ++i) captions << labels->At(i)->LabelCaption;
    EXPECT_EQ(captions, c.Captions) << c.Params << " " << c.OnAxis;
    // The first label is at position 0 in all cases, whether it carries the first caption or is
    // the empty one in front.
    EXPECT_EQ(labels->At(0)->LabelPosition, 0.0);
  }
}

TEST_F(ChartDefinition, AxisRoles) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  const TVClass_VDChartXY* xy = chart->VDChart()->XYChart();
  // The same question gets its answer from the place of the axis in the chart. The Stiff chart's Y
  // axis does not have the role, in spite of its accessor's name.
  EXPECT_FALSE(xy->XAxis()->IsYAxisRole());
  EXPECT_TRUE(xy->YAxis()->IsYAxisRole());
  EXPECT_FALSE(chart->VDChart()->StiffChart()->VDChartAxisY()->IsYAxisRole());
}

TEST_F(ChartDefinition, DesignRegionsColourDataSequencePictures) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartDesign* design = chart->VDChartParams()->ChartDesign();
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  // Points (x, y) at depths 1, 2, 3: inside both squares, inside the second only, in none.
  for (auto [x, y, depth] : {std::tuple{0.2, 0.2, 1.0}, std::tuple{0.7, 0.7, 2.0}, std::tuple{0.95, 0.05, 3.0}}) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 6);
    r->SetValueReal(1, y, 6);
    r->SetValueReal(3, depth, 4);
  }
  TSVO_DataSeqPics pics;
  // A picture runs from depth - 1 to depth and is matched with the point at its second depth. The
  // picture from 0 to 1 belongs to the point at 1, and the one from 3 to 4 finds no point.
  for (double depth : {1.0, 2.0, 3.0, 4.0}) pics.Insert(std::make_unique<TSVO_DataSeqPic>(depth - 1, depth, 0, true, QString(), 0));

  design->CalculateLegend(s, &pics);
  for (qint32 i = 0; i < pics.Count(); ++i) EXPECT_EQ(pics.Item(i)->PicColor, 0xFFFFFF) << "no polylines: colours stay";

  struct TArea {
    double X1, Y1, X2, Y2;
    qint32 Colour;
  };
  // The order of adding matters because the first polyline that contains a point wins. The small
  // square is added first, so the point (0.2, 0.2), which lies in both, becomes 0x0000FF.
  for (const TArea& a : {TArea{0, 0, 0.5, 0.5, 0x0000FF}, TArea{0, 0, 0.8, 0.8, 0x00FF00}}) {
    TVClass_UserPolyLine* line = design->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
    // The corners go round the square in order; in crosswise order the outline would intersect
    // itself and enclose a different area.
    for (auto [x, y] : {std::pair{a.X1, a.Y1}, std::pair{a.X2, a.Y1}, std::pair{a.X2, a.Y2}, std::pair{a.X1, a.Y2}})
      line->PolyPoints()->AddPoint(0, 0, x, y);
    line->SignOutLine()->SetSolidSingleColor(a.Colour);
  }
  design->CalculateLegend(s, &pics);
  EXPECT_EQ(pics.Item(0)->PicColor, 0x0000FF) << "the first of two overlapping polylines";
  EXPECT_EQ(pics.Item(1)->PicColor, 0x00FF00);
  EXPECT_EQ(pics.Item(2)->PicColor, 0xFFFFFF) << "in no polyline and no null polyline";
  EXPECT_EQ(pics.Item(3)->PicColor, 0xFFFFFF) << "no point at that depth";

  // A polyline without points takes the points outside all others.
  design->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>()->SignOutLine()->SetSolidSingleColor(0x808080);
  design->CalculateLegend(s, &pics);
  EXPECT_EQ(pics.Item(2)->PicColor, 0x808080);
}

// A log linked to the chart asks the element: only a data-sequence XY chart with that
// series colours the pictures.
TEST_F(ChartDefinition, TheElementColoursALinkedLogOnlyForADataSequenceXYChartsSeries) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  TVClass_Record* r = s->Pictures()->AppendRecord();
  r->SetValueReal(0, 0.2, 6);
  r->SetValueReal(1, 0.2, 6);
  r->SetValueReal(3, 1.0, 4);
  TVClass_UserPolyLine* line = chart->VDChartParams()->ChartDesign()->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{0.5, 0.0}, std::pair{0.5, 0.5}, std::pair{0.0, 0.5}})
    line->PolyPoints()->AddPoint(0, 0, x, y);
  line->SignOutLine()->SetSolidSingleColor(0x0000FF);
  TVClass_VDChartXY* xy = chart->VDChart()->XYChart();
  struct Case {
    TCTO_DiagrammTyp Type;
    const char* Formula;
    qint32 Serie;
    qint32 Colour;
  };
  // The first case meets all conditions: XY type, data-sequence formulas on the axes and an
  // existing series. Each of the others breaks one of them and must leave the picture's colour
  // alone.
  const Case cases[] = {
      {gdtXY, "$>DS:GR$", 0, 0x0000FF},
      {gdtXY, "$>DS:GR$", 1, 0xFFFFFF},   // no such series
      {gdtXY, "$>DS:GR$", -1, 0xFFFFFF},  // the log's legend names no chart series
      {gdtXY, "$ION:NA$", 0, 0xFFFFFF},   // measurements, not data sequences
      {gdtTri, "$>DS:GR$", 0, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    chart->VDChart()->SetChartType(c.Type);
    xy->XAxis()->GetChartParameter()->SetFormula(S(c.Formula));
    xy->YAxis()->GetChartParameter()->SetFormula(S(c.Formula));
    // New pictures for each case, so the colour given in the first case cannot carry over into
    // those that expect no change.
    TSVO_DataSeqPics pics;
    pics.Insert(std::make_unique<TSVO_DataSeqPic>(0, 1.0, 0, true, QString(), 0));
    chart->CalculateLegend(c.Serie, &pics);
    EXPECT_EQ(pics.Item(0)->PicColor, c.Colour) << c.Type << " " << c.Formula << " " << c.Serie;
  }
}

TEST_F(ChartDefinition, DesignRegionsComputeDataSequenceValues) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartDesign* design = chart->VDChartParams()->ChartDesign();
  struct TArea {
    double X2;
    const char* Formula;
  };
  // The left square computes a value; the wider one only classifies (no "=").
  for (const TArea& a : {TArea{0.5, "V = $xvalue$ * 2 + $YVALUE$"}, TArea{1.0, "no value"}}) {
    TVClass_UserPolyLine* line = design->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{a.X2, 0.0}, std::pair{a.X2, 1.0}, std::pair{0.0, 1.0}})
      line->PolyPoints()->AddPoint(0, 0, x, y);
    line->SetFormula(S(a.Formula));
    line->SetDecimals(1);
  }
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  // Fields 0 and 1 place the point in an area, while the formula takes its numbers from fields 4
  // and 5. The deeper point is added first, so the result also shows whether the output is ordered
  // by depth.
  for (auto [x, depth, xv] : {std::tuple{0.8, "2", "7"}, std::tuple{0.2, "1", "3"}}) {
    TVClass_Record* r = s->Pictures()->AppendRecord();
    r->SetValueReal(0, x, 6);
    r->SetValueReal(1, 0.5, 6);
    r->SetValue(3, S(depth));
    r->SetValue(4, S(xv));
    r->SetValue(5, S("0.5"));
  }
  // A data-sequence table: depth in field 3, value in field 4.
  auto dataS = TVClass_Table::CreateRoot();
  for (const char* f : {"A", "B", "C", "DEPTH", "VALUE"})
    dataS->FieldDefs()->AddTypedField(S(f), QString(), vardft_Double, 20);
  design->CalculateDataSequence(s, dataS.get());
  ASSERT_EQ(dataS->GetRecordCount(), 2);
  EXPECT_EQ(dataS->GetRecord(0)->GetValue(3), S("1"));
  // 3 * 2 + 0.5 = 6.5, from the part after "=". $xvalue$ and $YVALUE$ are both replaced, so their
  // case does not matter. Using the point's own x of 0.2 would give 0.9.
  EXPECT_EQ(dataS->GetRecord(0)->GetValueReal(4), 6.5);
  EXPECT_EQ(dataS->GetRecord(1)->GetValue(3), S("2"));
  // A point in an area without a computing formula still gets its record with the depth, but the
  // value stays empty.
  EXPECT_TRUE(dataS->GetRecord(1)->GetValue(4).isEmpty());
}

// User texts named "%LEG:S=..,L=.." take that legend line of the series they name.
TEST_F(ChartDefinition, UserTextsShowTheLegendLineTheyName) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_UserTexts* texts = chart->VDChartParams()->ChartDesign()->GetUserTexts();
  // The placeholder may stand anywhere in the name, in either case, with blanks and with S and L
  // in either order. A name without one, or with another series' number, keeps its text.
  struct {
    const char* Name;
    const char* Expected;  // after series 1, then series -1
  } cases[] = {
      {"%LEG:S=1,L=2", "second"},
      {"Title %leg: L = 1 , S = 1", "first"},
      {"%LEG:S=2,L=1", "kept"},
      {"%LEG:S=x,L=1", "first"},  // S is no number: only series -1 takes it
      {"%LEG:S=1,L=5", "?"},
      {"no placeholder", "kept"},
  };
  for (const auto& c : cases) {
    auto* t = texts->AddClassToCollection<TVClass_UserText>();
    t->SetName(S(c.Name));
    t->SetText(S("kept"));
  }
  auto macros = TVClass_LegendMacros::CreateRoot();
  // The lines are numbered from one, so L=2 means "second". L=5 lies beyond the two lines and
  // gives "?".
  for (const char* line : {"first", "second"}) macros->AddMacro(QString())->LegendText = S(line);
  chart->CalcUserTextsLegends(1, macros.get());
  // Series -1 names the text whose S is no number.
  chart->CalcUserTextsLegends(-1, macros.get());
  // The texts were added in the order of the cases, so the same index serves both lists.
  for (qint32 i = 0; i < texts->Count(); ++i) {
    const auto* t = dynamic_cast<const TVClass_UserText*>(texts->CollectionItemClass(i));
    EXPECT_EQ(t->GetText(), S(cases[i].Expected)) << cases[i].Name;
  }
}

TEST_F(ChartDefinition, QuickViewSelectorsOfTheSeries) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  struct TSerieCase {
    quint8 SourceType;
    const char* PreSelector;
    const char* TableSelection;
  };
  // A frame-query series (type 0) offers its table selection only.
  for (const TSerieCase& c : {TSerieCase{8, "Year", "Well"}, TSerieCase{0, "Ignored", "Depth"}}) {
    TVClass_VDChartDataSource* ds = series->AddSerie()->DataSource();
    ds->SetDataSourceType(c.SourceType);
    auto* sel = ds->PreSelection()->Selectors()->AddClassToCollection<TVClass_Selector>();
    sel->SetSelectorName(S(c.PreSelector));
    sel->SetExpressionMacro(S("$WAS:YEAR$ = %NUMERICPARAM"));
    sel->SetAllowQuickConfig(true);
    ds->TableSelection()->SetSelectionName(S(c.TableSelection));
    ds->TableSelection()->SetExpressionMacro(S("$WELL$ = %STRINGPARAM"));
    ds->TableSelection()->SetAllowQuickConfig(true);
  }
  QStringList names;
  // The list is optional: with null the call just answers whether there is a selector, and with a
  // list it also collects the names in series order.
  EXPECT_TRUE(series->HasQVSelectors(nullptr));
  EXPECT_TRUE(series->HasQVSelectors(&names));
  EXPECT_EQ(names, (QStringList{S("Year"), S("Well"), S("Depth")}));
  // A selector that is not offered cannot be changed by name either, so the answer is false.
  EXPECT_FALSE(series->HasChangedQVSelectors(S("Ignored"), S("2020")));
  // The name is matched without regard to case, "depth" finding "Depth". The value replaces
  // %STRINGPARAM in the macro, and the quotes around B7 are added by that step.
  EXPECT_TRUE(series->HasChangedQVSelectors(S("depth"), S("B7")));
  EXPECT_EQ(series->Serie(1)->DataSource()->TableSelection()->Expression(), S("$WELL$ = 'B7'"));
}

// The settings editor offers the label font's vertical alignment on axis-type charts and
// its horizontal alignment with an opaque background on circle charts; the title font
// and a font outside a chart get neither.
TEST_F(ChartDefinition, TheLabelFontOffersTheAlignmentsOfItsChartType) {
  struct TCase {
    TCTO_DiagrammTyp Type;
    bool Vertical, Horizontal;
  };
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChartTemplate* tpl = chart->VDChartParams()->ChartTemplate();
  for (const TCase& c : {TCase{gdtXY, true, false}, TCase{gdtTimeLine, true, false}, TCase{gdtGrain, true, false},
                         TCase{gdtSchoeller, true, false}, TCase{gdtCircle, false, true}, TCase{gdtTri, false, false},
                         TCase{gdtHistogram, false, false}, TCase{gdtStiff, false, false}}) {
    // One template is asked again after each change of type, so the answer has to follow the
    // chart's current type and may not be fixed when the font is created.
    chart->VDChart()->SetChartType(c.Type);
    EXPECT_EQ(tpl->GetLabels()->ShowVertAlignFrame(), c.Vertical) << int(c.Type);
    EXPECT_EQ(tpl->GetLabels()->ShowHorAlignOpaqueFrame(), c.Horizontal) << int(c.Type);
    EXPECT_FALSE(tpl->GetParameters()->ShowVertAlignFrame()) << int(c.Type);
    EXPECT_FALSE(tpl->GetParameters()->ShowHorAlignOpaqueFrame()) << int(c.Type);
  }
  // The same first font in a template standing alone, and in a copy of a circle chart.
  auto alone = TVClass_VDChartTemplate::CreateRoot();
  EXPECT_FALSE(alone->GetLabels()->ShowVertAlignFrame());
  EXPECT_FALSE(alone->GetLabels()->ShowHorAlignOpaqueFrame());
  chart->VDChart()->SetChartType(gdtCircle);
  // The loaded font has to reach the type through its own chart. If loading did not link the new
  // tree together, it would behave like the template standing alone.
  const auto copy = Reloaded(*chart);
  EXPECT_TRUE(copy->VDChartParams()->ChartTemplate()->GetLabels()->ShowHorAlignOpaqueFrame());
}
