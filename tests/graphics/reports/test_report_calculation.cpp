// Report elements in object frames over the boreholes of the SQLite pool: the element
// as created, the grid of a table with automatic columns, and the calculation over the
// frame's objects into a laid-out report read back as separated text, once or once per
// LOOP value.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <memory>
#include <vector>

#include "../elements/element_fixtures.h"
#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query_model.h"
#include "data/queries/selectors.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/graphic_sign.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "graphics/reports/table_selection.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/frame_query.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "graphics/sections/frames/object_frames.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"
#include "support/pool_layout_fixture.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Pins the state of an element before any calculation: one page, nothing laid out, nothing to
// draw. GetUserClassName gives the class's own name until the element has a name, while GetObjName
// stays with the class's name even then.
TEST(ReportElement, ANewElementIsAnUncalculatedReportOfOnePage) {
  InitElementTests();
  auto element = TVClass_DrawReport::CreateRoot();
  EXPECT_EQ(element->CALC_GetPageCount(), 1);
  EXPECT_FALSE(element->CalcOK);
  EXPECT_EQ(element->GraphicDrawReport(), nullptr);
  EXPECT_FALSE(element->HasPict());
  EXPECT_FALSE(element->CanDrawReport());
  EXPECT_EQ(element->Basic()->Ident(), 45);
  EXPECT_EQ(element->GetUserClassName(), S("Report"));
  element->Basic()->SetElementName(S("Layers"));
  EXPECT_EQ(element->GetUserClassName(), S("Layers"));
  EXPECT_EQ(element->GetObjName(), S("Report"));
  ASSERT_NE(element->LEGEND_GetItems(), nullptr);
  EXPECT_EQ(element->LEGEND_GetItems()->Count(), 0);
  // The stored form brings no calculation back.
  auto copy = TVClass_DrawReport::CreateRoot();
  copy->AssignClass(element.get());
  EXPECT_EQ(copy->GraphicDrawReport(), nullptr);
  EXPECT_EQ(copy->Basic()->Ident(), 45);
  EXPECT_EQ(copy->CALC_GetPageCount(), 1);
  // A replacement sign table reaches the report's background.
  element->LoadSgnSymTabs(S("OTHERSGN"));
  EXPECT_EQ(element->Report()->ReportLayout()->BackGround()->GetSignDefs()->SignTab(), S("OTHERSGN"));
}

// The blank after the arrow decides: "-> Q1" refers to a query of the frame, "->SMPREP" to a
// built-in source that is neither renamed nor listed. A frame query is listed under the name it
// has after the call, also when the rename did not concern it. An empty old name matches nothing.
TEST(ReportElement, FrameQueryNamesFollowARename) {
  InitElementTests();
  struct Case {
    const char* Source;
    const char* OldName;
    const char* NewName;
    const char* After;
    QStringList Listed;
  };
  const Case cases[] = {
      {"->SMPREP", "Q1", "Q2", "->SMPREP", {}},
      {"-> Q1", "Q1", "Q2", "-> Q2", {S("-> Q2")}},
      {"-> Q1", "Q3", "Q4", "-> Q1", {S("-> Q1")}},
      {"-> Q1", "", "Q2", "-> Q1", {S("-> Q1")}},
  };
  for (const Case& c : cases) {
    auto element = TVClass_DrawReport::CreateRoot();
    element->Report()->ReportDataSource()->SetDataSource(S(c.Source));
    QStringList listed;
    element->DATA_HandleFrameQueryNames(S(c.OldName), S(c.NewName), &listed);
    EXPECT_EQ(element->Report()->ReportDataSource()->DataSource(), S(c.After)) << c.Source << " " << c.OldName;
    EXPECT_EQ(listed, c.Listed) << c.Source << " " << c.OldName;
  }
}

// A second language in the column's text or in its formatted title asks for a recalculation, one
// language does not. The last case has two title languages but the formatted title switched off,
// so they do not count.
TEST(ReportElement, ColumnsInSeveralLanguagesAskForARecalculation) {
  InitElementTests();
  struct Case {
    qint32 TextLanguages;
    bool RTFTitle;
    qint32 TitleLanguages;
    bool Needed;
  };
  const Case cases[] = {{1, false, 0, false}, {2, false, 0, true},
                        {0, true, 1, false},  {0, true, 2, true},   {0, false, 2, false}};
  for (const Case& c : cases) {
    auto element = TVClass_DrawReport::CreateRoot();
    TVClass_ReportCol* column = element->Report()->ReportCols()->AddColumn();
    // The column's text already stands in the interface language.
    const TResourceLanguage languages[] = {gstr_english, gstr_german};
    for (qint32 i = 0; i < c.TextLanguages; ++i)
      column->GetTextParams()->Text_LocalizeStrings()->SetString(languages[i], S("$DEPTH$"));
    column->GetColParams()->SetUseRTFColumnTitle(c.RTFTitle);
    for (qint32 i = 0; i < c.TitleLanguages; ++i)
      column->GetColParams()->ReportColHeaderText()->Title_LocalizeStrings()->SetString(languages[i], S("Depth"));
    EXPECT_EQ(element->LanguageChangedNeedsDATARefresh(), c.Needed)
        << c.TextLanguages << " " << c.RTFTitle << " " << c.TitleLanguages;
  }
}

// An id is split by position: "ABC123000145" has the project "ABC123" in its first six characters
// and the location "0001" in the next four, which gives location 1. In "ABC123ab0146" these four
// are "ab01", which is no number.
TEST(ReportElement, ObjectIdsAreProcessedInGroupsOfOneObject) {
  struct Group {
    QString Project;
    qint32 Location;
    QStringList Ids;
    // Needed for the comparison of the two vectors below, which compares project, location and ids
    // of every group.
    bool operator==(const Group&) const = default;
  };
  struct Case {
    QStringList Ids;
    std::vector<Group> Groups;
  };
  const Case cases[] = {
      {{S("ABC123000145"), S("ABC123000146"), S("ABC124000317")},
       {{S("ABC123"), 1, {S("ABC123000145"), S("ABC123000146")}}, {S("ABC124"), 3, {S("ABC124000317")}}}},
      // Ids without a location number are left out; they do not split a group.
      {{S("ABC123000145"), S("ABC1230000xy"), S("ABC123ab0146"), S("ABC123000146")},
       {{S("ABC123"), 1, {S("ABC123000145"), S("ABC123000146")}}}},
      // A group ends where the first ten characters change, also when they return.
      {{S("ABC123000145"), S("ABC124000317"), S("ABC123000146")},
       {{S("ABC123"), 1, {S("ABC123000145")}},
        {S("ABC124"), 3, {S("ABC124000317")}},
        {S("ABC123"), 1, {S("ABC123000146")}}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // A copy, because the call empties the list it is given.
    QStringList ids = c.Ids;
    std::vector<Group> groups;
    GroupReportObjectIDs(ids, [&](const QString& AProject, qint32 ALocation, const QStringList& AIds) {
      groups.push_back({AProject, ALocation, AIds});
    });
    EXPECT_TRUE(groups == c.Groups) << c.Ids.join(u',').toStdString();
    EXPECT_TRUE(ids.isEmpty());
  }
}

// The base class supplies the document (Graphic), the borehole pool (Pool, Id) and Request, which
// puts boreholes into the document and has its elements calculated. The tests add a report with
// AddLayerReport, change its definition, calculate through Request or CreateElementPictures, and
// compare the text that Lines reads back.
class ReportCalculation : public TPoolLayoutTest {
 protected:
  void TearDown() override {
    // The flag is global and outlives the test; left set, it would stop the calculations of the
    // tests that follow.
    GlobalAbortFlag = false;
    TPoolLayoutTest::TearDown();
  }

  // A multi-object frame with a report of the layers' depth and soil.
  TVClass_DrawReport* AddLayerReport() {
    // The report gets its objects through the frame around it, so it has to be added to the
    // frame's group and not to the document directly. Its rectangle lies inside the frame's.
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
    frame->Basic()->SetLayer(1);
    auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    report->SetElementRectangle(QRect(200, 200, 1600, 2200));
    report->Basic()->SetLayer(1);
    report->DATA_DefineCols({S("$DEPTH$"), S("$SOIL$")});
    return report;
  }

  // The cast is unchecked: use this only for reports below a multi-object frame, as AddLayerReport
  // creates them.
  static TVClass_MObjectFrame* FrameOf(const TVClass_DrawReport& AReport) {
    return static_cast<TVClass_MObjectFrame*>(AReport.GetParentClass(TVClass_MObjectFrame::StaticClass()));
  }

  // Line breaks within a cell are joined by a blank, so one laid-out text line gives one entry. A
  // report that was not laid out gives an empty list too; tests that must tell the two apart check
  // GraphicDrawReport itself.
  static QStringList Lines(const TVClass_DrawReport& AReport) {
    QStringList lines;
    if (const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport())
      laidOut->GetContentSeparated(lines, u';', true);
    return lines;
  }

};

// Three layers of B1, two of B2 and three of B3 give eight lines, object after object in the order
// of the request and layer after layer within each object.
TEST_F(ReportCalculation, EveryFrameObjectAddsItsLinesInFrameOrder) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1), Id(2), Id(3)});
  // Depths in the field's format, soils by their dictionary texts.
  EXPECT_EQ(Lines(*report), (QStringList{S("1.50;Sand"), S("4.00;Clay"), S("7.00;Gravel"), S("2.00;Made ground"),
                                         S("5.00;Silt"), S("3.00;Sand"), S("3.50;Peat"), S("8.00;Clay")}));
}

// One code shown twice in a line, by its dictionary text and as the code itself: each
// column keeps its own format while the codes are looked up once per table.
TEST_F(ReportCalculation, TheSameCodeInTwoFormatsKeepsBothTexts) {
  TVClass_DrawReport* report = AddLayerReport();
  // Replaces the two columns set by AddLayerReport. "@C" asks for the stored code, so the first
  // layer gives "Sand", "S" and "Sand" again.
  report->DATA_DefineCols({S("$SOIL$"), S("$SOIL@C$"), S("$SOIL$")});
  Request({Id(1), Id(2)});
  EXPECT_EQ(Lines(*report), (QStringList{S("Sand;S;Sand"), S("Clay;T;Clay"), S("Gravel;G;Gravel"),
                                         S("Made ground;A;Made ground"), S("Silt;U;Silt")}));
}

// The index counts the frame's objects from 1, so 2 takes the second one, B2, with its two layers.
TEST_F(ReportCalculation, TheFrameObjectIndexTakesOnlyThatObject) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->ReportDataSource()->SetMFrameObjIndex(2);
  Request({Id(1), Id(2), Id(3)});
  EXPECT_EQ(Lines(*report), (QStringList{S("2.00;Made ground"), S("5.00;Silt")}));
  // An index past the frame's objects leaves the report without lines.
  report->Report()->ReportDataSource()->SetMFrameObjIndex(4);
  // Recalculates with the objects of the last request after a change in the definition. The null
  // result also shows that the lines laid out before are given up and not left standing.
  report->CreateElementPictures();
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
}

TEST_F(ReportCalculation, APageBreakStartsEveryFurtherObject) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->ReportDataSource()->SetPageBreakOnNewObject(true);
  Request({Id(1), Id(2), Id(3)});
  const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport();
  ASSERT_NE(laidOut, nullptr);
  std::vector<qint32> breaks;
  for (qint32 i = 0; i < laidOut->LineCount(); ++i)
    if (const TVClass_VReportCell* cell = laidOut->GetCell(0, i); cell && cell->CellType() == rpct_NewPage)
      breaks.push_back(i);
  EXPECT_EQ(breaks, (std::vector<qint32>{3, 6}));
  EXPECT_EQ(laidOut->LineCount(), 10);
  EXPECT_EQ(Lines(*report).size(), 8);
}

// The message depends on whether the calculation went well, on its error code and on whether there
// are lines. CalcOK and CalcError are set by hand to reach each combination without a document
// that really fails.
TEST_F(ReportCalculation, AnUncalculatedReportTellsWhatIsMissing) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->ReportDataSource()->SetMFrameObjIndex(4);
  Request({Id(1), Id(2)});
  struct Case {
    bool CalcOK;
    quint8 CalcError;
    bool Lines;
    qint32 Problem;
    qint32 Solution;
  };
  // The frame's own report while calculated (1180), a data table without lines (2719), a
  // page limit exceeded (1191, "Increase the height of the graphic element").
  const Case cases[] = {{true, 0, false, 1180, 0}, {false, 0, false, 2719, 0}, {false, 4, true, 1191, 1576}};
  for (const Case& c : cases) {
    report->CalcOK = c.CalcOK;
    report->CalcError = c.CalcError;
    // Chooses whether there are lines: index 1 lays out the layers of B1, while index 4 lies past
    // the two objects of the frame and gives none.
    report->Report()->ReportDataSource()->SetMFrameObjIndex(c.Lines ? 1 : 4);
    report->CreateElementPictures();
    ASSERT_EQ(report->HasPict(), c.Lines);
    TVL_ProblemInfo problem;
    report->GetProblemInfo(problem);
    EXPECT_EQ(problem.TheProblem, c.Problem) << c.Problem;
    EXPECT_EQ(problem.TheLoesung, c.Solution) << c.Problem;
  }
}

// The switch is on only when three things come together: a basic report, the source "->UTQREP" and
// a multi-object frame around the report. Each further case takes one of them away from the first:
// the type, the source, then the frame.
TEST_F(ReportCalculation, ObjectManagerQueryReportsLeaveTheFramesObjectListAlone) {
  TVClass_DrawReport* report = AddLayerReport();
  auto* single = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawReport>();
  struct Case {
    TVClass_DrawReport* Report;
    const char* Source;
    TGrfReportType Type;
    bool Disabled;
  };
  const Case cases[] = {{report, "->UTQREP", grfrp_basic, true},
                        {report, "->UTQREP", grfrp_calculated, false},
                        {report, "->LOCREP", grfrp_basic, false},
                        {single, "->UTQREP", grfrp_basic, false}};
  for (const Case& c : cases) {
    c.Report->Report()->ReportDataSource()->SetDataSource(S(c.Source));
    c.Report->Report()->SetReportType(c.Type);
    EXPECT_EQ(c.Report->DisableMFrameObjektListWork(), c.Disabled) << c.Source << " " << int(c.Type);
  }
}

// A picture cell carries its document's name through two stages: the grid names it without asking
// the database, the layout clears the name when the document cannot be found. The cell itself
// remains in the laid-out report.
TEST_F(ReportCalculation, DocumentCellsOfObjectsWithoutTheDocumentDrawNothing) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_ReportCol* column = report->Report()->ReportCols()->AddColumn();
  column->GetTextParams()->SetText(S("DATABASE"));
  column->GetColParams()->SetReportColumnType(rpcolt_Picture);
  column->GetColParams()->SetPictureType(6);
  column->GetColParams()->SetDocumentName(S("plan.png"));
  Request({Id(1)});
  // The grid names the document in every picture cell ...
  std::unique_ptr<TVClass_VReport> grid = report->CalcFrameObjectsReport();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->LineCount(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(grid->GetCell(2, i)->CellType(), rpct_Picture);
    EXPECT_EQ(grid->GetCell(2, i)->CellDocumentName(), S("plan.png"));
  }
  // ... which the laid-out report drops, as the database holds no such document.
  const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport();
  ASSERT_NE(laidOut, nullptr);
  ASSERT_EQ(laidOut->LineCount(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    ASSERT_NE(laidOut->GetCell(2, i), nullptr);
    EXPECT_TRUE(laidOut->GetCell(2, i)->CellDocumentName().isEmpty()) << i;
  }
}

TEST_F(ReportCalculation, AnObjectIdQueryChoosesTheObjectsOfTheReport) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_VQSingleQuery* ids = FrameOf(*report)->GetDATA_FrameQueries()->AddQuery();
  ids->SetQueryName(S("Ids"));
  ids->SetQueryType(gqsqt_UserSQL);
  // The query sorts in descending order on purpose: the report has to follow the order of the ids,
  // B3 before B2, and not that of the boreholes.
  ids->GetUserSQL()->SetSQL(S("SELECT INVID FROM VARDOK_LOC_LOCREG WHERE LOCID >= 2 ORDER BY LOCID DESC"));
  report->Report()->ReportDataSource()->SetObjectIDQuery(S("-> Ids"));
  // The frame shows B1; the query's ids name B3, then B2.
  Request({Id(1)});
  EXPECT_EQ(Lines(*report), (QStringList{S("3.00;Sand"), S("3.50;Peat"), S("8.00;Clay"), S("2.00;Made ground"),
                                         S("5.00;Silt")}));
  // A query the frame does not have leaves the frame's object.
  report->Report()->ReportDataSource()->SetObjectIDQuery(S("-> Other"));
  report->CreateElementPictures();
  EXPECT_EQ(Lines(*report), (QStringList{S("1.50;Sand"), S("4.00;Clay"), S("7.00;Gravel")}));
}

// The lines come from the SQL rows of the frame's query and not from the boreholes shown, so every
// request gives the same three numbers.
TEST_F(ReportCalculation, AQueryReportShowsTheRowsOfTheFrameQuery) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_VQSingleQuery* rows = FrameOf(*report)->GetDATA_FrameQueries()->AddQuery();
  rows->SetQueryName(S("Rows"));
  rows->SetQueryType(gqsqt_UserSQL);
  rows->GetUserSQL()->SetSQL(S("SELECT LOCID AS NR FROM VARDOK_LOC_LOCREG ORDER BY LOCID"));
  // The column reads the alias NR that the query gives its result field; the two names must agree.
  report->DATA_DefineCols({S("$NR$")});
  report->Report()->ReportDataSource()->SetDataSource(S("-> Rows"));
  ASSERT_TRUE(report->Report()->IsReportQuery());
  // Over the whole frame of two objects, and per object for one.
  for (const QStringList& objects : {QStringList{Id(1), Id(2)}, QStringList{Id(1)}}) {
    Request(objects);
    EXPECT_EQ(Lines(*report), (QStringList{S("1"), S("2"), S("3")})) << objects.size();
  }
  // The data source's table selection applies to the frame's result.
  report->Report()->ReportDataSource()->TableSelection()->SetExpressionMacro(S("$NR$ > 1"));
  Request({Id(1), Id(2)});
  EXPECT_EQ(Lines(*report), (QStringList{S("2"), S("3")}));
  // Taken back so that the unknown query alone is the reason for the missing report below.
  report->Report()->ReportDataSource()->TableSelection()->SetExpressionMacro(QString());
  // A query the frame does not have gives no report.
  report->Report()->ReportDataSource()->SetDataSource(S("-> Other"));
  report->CreateElementPictures();
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
}

// What a measurement report asks of the frame's measurement-data list.
struct TSummaryCall {
  // Counts the requests for the table, since a second one would overwrite the other members
  // unnoticed.
  qint32 Calls = 0;
  quint32 Options = 0;
  quint8 IDKind = 0;
  QStringList IDs;
};
// The lambda that replaces the service captures nothing and leaves what it was given here. The
// test resets it before each request.
TSummaryCall gSummary;

TEST_F(ReportCalculation, AMeasurementReportAsksForTheSummaryTableOfItsSwitches) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_ReportDataSource* source = report->Report()->ReportDataSource();
  source->SetDataSource(S("->SMPREP"));
  ASSERT_FALSE(report->Report()->IsSVDataReport());
  // The services are shared by the whole process, so a copy is kept and the guard puts it back
  // when the test ends, also when a failed ASSERT leaves it early. The other tests that replace a
  // service do the same.
  const TReportDataServices saved = ReportDataServices();
  ReportDataServices().MakeSummaryTable = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8 AIDKind,
                                              const QStringList& AIDs, const QStringList&, const TVClass_PreSelection*,
                                              const QString&, quint32 AOptions, TVClass_Table*, const QString&,
                                              const QString&, bool) {
    ++gSummary.Calls;
    gSummary.Options = AOptions;
    gSummary.IDKind = AIDKind;
    gSummary.IDs = AIDs;
  };
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  struct Case {
    bool Interpret;
    bool RemoveEmptyMeasurementLines;
    TSampleGDConnect Connect;
    quint32 Options;
  };
  // Interpreting symbol values adds bit 0, as 0x6C8 becomes 0x6C9 and 0x4C0 becomes 0x4C1. The
  // other two switches change together in these cases and make up the difference of 0x208 between
  // 0x6C8 and 0x4C0, so the cases do not tell which of the two bits belongs to which switch.
  const Case cases[] = {{false, false, sgdc_top, 0x6C8},
                        {false, true, sgdc_all, 0x4C0},
                        {true, true, sgdc_all, 0x4C1},
                        {true, false, sgdc_top, 0x6C9}};
  for (const Case& c : cases) {
    source->SetInterpretSymbolValues(c.Interpret);
    source->SetRemoveEmptyMeasurementLines(c.RemoveEmptyMeasurementLines);
    source->SetSampleGDConnect(c.Connect);
    gSummary = TSummaryCall();
    Request({Id(1)});
    ASSERT_EQ(gSummary.Calls, 1);
    EXPECT_EQ(gSummary.Options, c.Options) << std::hex << c.Options;
    // The samples of B1.
    EXPECT_EQ(gSummary.IDKind, 9);
    EXPECT_EQ(gSummary.IDs.size(), 1);
  }
}

// The first request lays out the layers, so the null results afterwards show that an unknown
// source also removes an earlier report. All three ways of writing a source count as data of the
// object, which is asserted before each calculation.
TEST_F(ReportCalculation, DataSourcesTheObjectDoesNotHaveGiveNoReport) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1)});
  ASSERT_NE(report->GraphicDrawReport(), nullptr);
  for (const char* source : {">DS:NOSEQUENCE", ">DYM:NOTABLE", "NOTABLE"}) {
    report->Report()->ReportDataSource()->SetDataSource(S(source));
    ASSERT_TRUE(report->Report()->IsSVDataReport()) << source;
    report->CreateElementPictures();
    EXPECT_EQ(report->GraphicDrawReport(), nullptr) << source;
  }
}

// Which calculation of the measurement-data list a calculated report asked for.
struct TCalculationCall {
  QString Kind;
  bool WithQuery = false;
  bool WithTable = false;
  // -1 means that no table was handed over, which differs from 0, a table without records.
  qint32 TableRecords = -1;
  // The table statistic is given no such kind, so its calls are recorded with 0.
  quint8 IDKind = 0;
};
// Filled by the replaced services in the order of their calls. It has to be cleared before each
// calculation that is to be checked.
QList<TCalculationCall> gCalls;

// A basic report lays out its top and bottom footers around the lines: one title, eight layers and
// one count make ten lines. The count works per column, so the last line is "8;0": eight depths
// and no numeric soil.
TEST_F(ReportCalculation, FootersComeWithBasicReportsAndReportStatisticsOnly) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_Report* definition = report->Report();
  TVClass_ReportFooterLine* title = definition->ReportTopFooter()->FooterLines()->AddFooterLine();
  title->SetFooterLineType(trfoolt_text);
  title->SetFooterLineName(S("Layers"));
  TVClass_ReportFooterLine* count = definition->ReportBottomFooter()->FooterLines()->AddFooterLine();
  count->SetCellJoin(0);
  // The soils are no numbers: none of them counts.
  Request({Id(1), Id(2), Id(3)});
  const QStringList lines = Lines(*report);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines.first(), S("Layers"));
  EXPECT_EQ(lines.at(1), S("1.50;Sand"));
  EXPECT_EQ(lines.last(), S("8;0"));

  // Calculated reports other than statistics lay out no footers.
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  // This service and the next append one record, so that there is a result to lay out and the
  // footers are all that differs between the two kinds.
  ReportDataServices().CalcLV = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, TVClass_VQSingleQuery*, quint8,
                                   const QString&, quint8, const QStringList&, const QStringList&,
                                   const TVClass_PreSelection*, const QString&, TVClass_ListComparison*,
                                   TVClass_Table* AResult) { AResult->AppendRecord(); };
  ReportDataServices().CalcStatistic = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8, const QStringList&,
                                          const QStringList&, const TVClass_PreSelection*, const QString&,
                                          TVClass_ReportStat*, TVClass_Table* AResult) { AResult->AppendRecord(); };
  definition->SetReportType(grfrp_calculated);
  definition->ReportDataSource()->SetDataSource(S("->SMPREP"));
  for (const TGrfCalcReportType kind : {grfcrp_ListCompare, grfcrp_Statistic}) {
    definition->SetCalcReportType(kind);
    report->CreateElementPictures();
    const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport();
    ASSERT_NE(laidOut, nullptr) << int(kind);
    qint32 footers = 0;
    // Counts the footer lines, as true adds 1. The statistic keeps both footers of the definition,
    // the list comparison none.
    for (qint32 i = 0; i < laidOut->LineCount(); ++i) footers += laidOut->Line(i)->IsFooterLine;
    EXPECT_EQ(footers, kind == grfcrp_Statistic ? 2 : 0) << int(kind);
  }
}

// Each kind of calculated report must reach its own service, once per frame object and with the
// right input. The replaced services only record their call and leave the result table empty,
// because the laid-out text does not matter here.
TEST_F(ReportCalculation, CalculatedReportsAskForTheCalculationOfTheirKind) {
  TVClass_DrawReport* report = AddLayerReport();
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  TReportDataServices& s = ReportDataServices();
  s.CalcLV = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, TVClass_VQSingleQuery* AQuery, quint8,
                const QString&, quint8 AIDKind, const QStringList&, const QStringList&, const TVClass_PreSelection*,
                const QString&, TVClass_ListComparison*, TVClass_Table*) {
    gCalls.append({S("list comparison"), AQuery != nullptr, false, -1, AIDKind});
  };
  s.CalcStatistic = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8 AIDKind, const QStringList&,
                       const QStringList&, const TVClass_PreSelection*, const QString&, TVClass_ReportStat*,
                       TVClass_Table*) { gCalls.append({S("statistic"), false, false, -1, AIDKind}); };
  s.CalcStammdatenStatistic = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, const TVClass_Table* ATable,
                                 TVClass_VQSingleQuery* AQuery, quint8, const QString&, const QStringList*,
                                 const TVClass_PreSelection*, const QString&, TVClass_ReportStat*, TVClass_Table*) {
    // The record count tells the objects apart: the layer table has 3 records for B1 and 2 for B2,
    // the ground-water table 1 and 0.
    gCalls.append({S("table statistic"), AQuery != nullptr, ATable != nullptr,
                   ATable ? ATable->GetRecordCount() : -1, 0});
  };
  struct Case {
    TGrfCalcReportType Kind;
    const char* Source;
    bool MergeAll;
    QList<TCalculationCall> Calls;
  };
  // One call per frame object.
  const Case cases[] = {
      {grfcrp_ListCompare, "->SMPREP", false,
       {{S("list comparison"), false, false, -1, 9}, {S("list comparison"), false, false, -1, 9}}},
      {grfcrp_Statistic, "->SMPREP", false, {{S("statistic"), false, false, -1, 9}, {S("statistic"), false, false, -1, 9}}},
      // Over the layer table of each object, and over an empty table for a table it lacks.
      {grfcrp_Statistic, "", false, {{S("table statistic"), false, true, 3, 0}, {S("table statistic"), false, true, 2, 0}}},
      {grfcrp_Statistic, "GROUNDWATER", false,
       {{S("table statistic"), false, true, 1, 0}, {S("table statistic"), false, true, 0, 0}}},
      // A table the object type does not describe either leaves the statistic without one.
      {grfcrp_Statistic, "NOTABLE", false,
       {{S("table statistic"), false, false, -1, 0}, {S("table statistic"), false, false, -1, 0}}},
      // A statistic over all frame objects and a laboratory report come with their own calculations.
      {grfcrp_Statistic, "->SMPREP", true, {}},
      {grfcrp_Labor, "->SMPREP", false, {}},
  };
  // Brings the two boreholes into the frame while the report is still a basic one. The cases then
  // recalculate with these objects.
  Request({Id(1), Id(2)});
  // The ground-water table: B1 has one reading, B2 none.
  const QString groundWater = Pool.Load(1)->TABLES_FindDataStructureDesc(16, false);
  ASSERT_FALSE(groundWater.isEmpty());
  report->Report()->SetReportType(grfrp_calculated);
  for (const Case& c : cases) {
    report->Report()->SetCalcReportType(c.Kind);
    report->Report()->ReportDataSource()->SetDataSource(QString::fromUtf8(c.Source) == u"GROUNDWATER" ? groundWater
                                                                                                   : S(c.Source));
    report->Report()->ReportStat()->SetMergeAllMFrameObjects(c.MergeAll);
    EXPECT_EQ(report->IsMergeAllMFrameObjectsStatistic(), c.MergeAll);
    // Cleared right before the calculation, so that only the calls of this case are compared.
    gCalls.clear();
    report->CreateElementPictures();
    // Has to stop the test on a mismatch, because the loop below reads both lists with the same
    // index.
    ASSERT_EQ(gCalls.size(), c.Calls.size()) << int(c.Kind) << " " << c.Source;
    for (qsizetype i = 0; i < gCalls.size(); ++i) {
      EXPECT_EQ(gCalls[i].Kind, c.Calls[i].Kind) << c.Source;
      EXPECT_EQ(gCalls[i].WithQuery, c.Calls[i].WithQuery) << c.Source;
      EXPECT_EQ(gCalls[i].WithTable, c.Calls[i].WithTable) << c.Source;
      EXPECT_EQ(gCalls[i].TableRecords, c.Calls[i].TableRecords) << c.Source;
      EXPECT_EQ(gCalls[i].IDKind, c.Calls[i].IDKind) << c.Source;
    }
  }
}

// The analyses the summary table gives each frame object: its own number, one per call.
qint32 gLaborCalls = 0;

// Both ways use the same two analyses, with the value 1 for B1 and 2 for B2. Side by side they
// fill the two value columns of one line, "CA;1;2"; otherwise each object has a line of its own
// with the second value empty.
TEST_F(ReportCalculation, ALaboratoryReportSetsTheAnalysesOfAllFrameObjectsSideBySide) {
  TVClass_DrawReport* report = AddLayerReport();
  report->DATA_DefineCols({S("$%MESPARAMSHORT$"), S("$%MESPARAMVALUE$"), S("$%MESPARAMVALUE2$")});
  TVClass_Report* definition = report->Report();
  definition->SetReportType(grfrp_calculated);
  definition->SetCalcReportType(grfcrp_Labor);
  definition->ReportDataSource()->SetDataSource(S("->SMPREP"));
  TVClass_ReportLabor* labor = definition->ReportLabor();
  // The parameter name must be the name of the field that the replaced summary table adds, or the
  // line would find no value.
  labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(S("HYD:CA"));
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  ReportDataServices().MakeSummaryTable = [](TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8,
                                              const QStringList&, const QStringList&, const TVClass_PreSelection*,
                                              const QString&, quint32, TVClass_Table* AResult, const QString&,
                                              const QString&, bool) {
    // The field has to exist before the record is given its value by index 0.
    AResult->FieldDefs()->AddField(S("HYD:CA"), S("C"), 20, 0, S("Calcium"));
    AResult->AppendRecord()->SetValue(0, QString::number(++gLaborCalls));
  };
  struct Case {
    bool Multi;
    QStringList Lines;
  };
  // Side by side one grid after the frame loop; otherwise one grid per object.
  const Case cases[] = {{true, {S("CA;1;2")}}, {false, {S("CA;1;"), S("CA;2;")}}};
  Request({Id(1), Id(2)});
  for (const Case& c : cases) {
    labor->SetShowMultiAnalyses(c.Multi);
    labor->SetMultiAnalysesCount(2);
    // Restarted for each case, so that B1 has the value 1 and B2 the value 2 again.
    gLaborCalls = 0;
    report->CreateElementPictures();
    EXPECT_EQ(Lines(*report), c.Lines) << c.Multi;
    // The collected analyses are given up after the calculation.
    EXPECT_EQ(labor->ObjectData(), nullptr);
  }
}

// This report lies directly in the document. Without a frame it has no objects to take data from,
// so the request leaves it without a layout and without a data source type.
TEST_F(ReportCalculation, AReportOutsideAnObjectFrameCalculatesNothing) {
  auto* report = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawReport>();
  report->DATA_DefineCols({S("$DEPTH$")});
  Request({Id(1)});
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
  EXPECT_EQ(report->GetDataSourceType(), 0);
}

// The calculation runs once per value of the loop, in the order written, and each pass goes over
// all frame objects. 'T' gives the clays of B1 and B3, 'S' their sands, 'G' the gravel of B1.
// Soils that are not named in the loop do not appear.
TEST_F(ReportCalculation, ALoopSelectorGivesTheLinesOfEachValueInOrder) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_PreSelection* preSelection = report->Report()->ReportDataSource()->PreSelection();
  TVClass_Selector* selector = preSelection->Selectors()->AddSelector();
  selector->SetSelectorName(S("Soil"));
  selector->SetExpressionMacro(S("$SOIL$ HASLOOP ('T','S','G')"));
  Request({Id(1), Id(2), Id(3)});
  EXPECT_EQ(Lines(*report),
            (QStringList{S("4.00;Clay"), S("8.00;Clay"), S("1.50;Sand"), S("3.00;Sand"), S("7.00;Gravel")}));
  // The pre-selection is as before.
  ASSERT_EQ(preSelection->Selectors()->Count(), 1);
  EXPECT_EQ(preSelection->Selectors()->Selector(0)->ExpressionMacro(), S("$SOIL$ HASLOOP ('T','S','G')"));
  EXPECT_TRUE(preSelection->Selectors()->Selector(0)->SelectorDefaultParam().isEmpty());

  // An abort ends the passes; the pre-selection is put back all the same.
  GlobalAbortFlag = true;
  report->CreateElementPictures();
  // Cleared at once, before the checks, so that nothing after this point runs under the abort.
  GlobalAbortFlag = false;
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
  EXPECT_EQ(preSelection->Selectors()->Selector(0)->ExpressionMacro(), S("$SOIL$ HASLOOP ('T','S','G')"));
}

// The columns are made from the fields of the table handed in and not from a stored definition.
// Five fields give four columns, because the blob field PHOTO is left out.
TEST_F(ReportCalculation, AutomaticColumnsFollowTheFieldsOfTheTable) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1)});
  // The object comes from the request before, which has to run first; it supplies the object and
  // the language for the calls below.
  TVClass_LoadedVardokObject* loaded = report->DATA_GetObject();
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->LoadedObject, nullptr);

  auto table = TVClass_Table::CreateRoot();
  struct Field {
    const char* Name;
    TVardokFieldType Type;
    const char* Long;
  };
  const Field fields[] = {{"LAY:DEPTH", vardft_Double, "Depth"},
                          {"LAY:SAMPLED", vardft_Date, "Sampled"},
                          {"PHOTO", vardft_Blob, "Photo"},
                          {"LAY:LOGGED", vardft_TimeStamp, "Logged"},
                          {"NAME", vardft_Text, "Name"}};
  for (const Field& f : fields) table->FieldDefs()->AddTypedField(S(f.Name), S(f.Long), f.Type, 20);
  TVClass_Record* record = table->AppendObjectRecord();
  record->SetValue(S("LAY:DEPTH"), S("2.5"));
  record->SetValue(S("NAME"), S("top"));

  TVClass_ReportColsDef* definition = report->Report()->ReportColsDef();
  definition->SetColumDefinitionType(rcdft_DataSource);
  TVClass_ReportColsAutoDef* automatic = definition->ReportColsAutoDef();
  // Only numeric fields take this format. It is put behind the field name, so LAY:DEPTH becomes
  // "$LAY:DEPTH:0.00$", while the text field stays "$NAME$".
  automatic->SetNumericFormat(S(":0.00"));
  struct Case {
    bool RemoveTableNames;
    TReportColsAutoDefHeaderType Header;
    QStringList Titles;
  };
  // A short title is the field name with a point for the colon, LAY:DEPTH as "LAY.DEPTH", or only
  // "DEPTH" once table names are removed. A long title is the description of the field.
  const Case cases[] = {
      {false, rpcadh_Short, {S("LAY.DEPTH"), S("LAY.SAMPLED"), S("LAY.LOGGED"), S("NAME")}},
      {true, rpcadh_Short, {S("DEPTH"), S("SAMPLED"), S("LOGGED"), S("NAME")}},
      {false, rpcadh_Long, {S("Depth"), S("Sampled"), S("Logged"), S("Name")}},
  };
  for (const Case& c : cases) {
    automatic->SetRemoveTableNames(c.RemoveTableNames);
    automatic->SetAutoDefHeaderType(c.Header);
    std::unique_ptr<TVClass_VReport> grid =
        report->CalcVReportFromTable(loaded->LoadedObject, table.get(), loaded->LoadedObject->GetLanguageID(), nullptr);
    ASSERT_NE(grid, nullptr);
    const TVClass_ReportCols* columns = report->Report()->ReportCols();
    // Each calculation replaces the columns of the report: the count stays at four over all cases,
    // and the depth and soil columns set by AddLayerReport are gone.
    ASSERT_EQ(columns->Count(), 4);
    QStringList titles;
    for (qint32 i = 0; i < columns->Count(); ++i) titles << columns->Column(i)->GetColParams()->ColumnTitle();
    EXPECT_EQ(titles, c.Titles);
    EXPECT_EQ(grid->ColumnCount(), 4);
    EXPECT_EQ(grid->LineCount(), 1);
  }
  const TVClass_ReportCols* columns = report->Report()->ReportCols();
  // In the order of the columns: number, date, time stamp and plain text.
  const quint8 formats[] = {2, 4, 8, 0};
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_EQ(columns->Column(i)->GetColParams()->CellTextFormat(), formats[i]) << i;
    EXPECT_EQ(columns->Column(i)->GetColParams()->ColumnWidth(), 100);
    EXPECT_TRUE(columns->Column(i)->GetTextParams()->IgnoreDBBackSlash());
  }
  EXPECT_EQ(columns->Column(0)->GetTextParams()->Text(), S("$LAY:DEPTH:0.00$"));
  EXPECT_EQ(columns->Column(3)->GetTextParams()->Text(), S("$NAME$"));

  // An empty table of no particular kind gives no grid.
  auto empty = TVClass_Table::CreateRoot();
  empty->FieldDefs()->AddTextFieldDef(S("NAME"), 20, S("Name"));
  EXPECT_EQ(report->CalcVReportFromTable(loaded->LoadedObject, empty.get(), 0, nullptr), nullptr);
  // One with class data of its own gives its columns without lines.
  empty->SetTableClassData(TVClass_StringList::CreateRoot());
  std::unique_ptr<TVClass_VReport> columnsOnly =
      report->CalcVReportFromTable(loaded->LoadedObject, empty.get(), 0, nullptr);
  ASSERT_NE(columnsOnly, nullptr);
  EXPECT_EQ(columnsOnly->ColumnCount(), 1);
  EXPECT_EQ(columnsOnly->LineCount(), 0);
  // A missing table is accepted and gives no grid either.
  EXPECT_EQ(report->CalcVReportFromTable(loaded->LoadedObject, nullptr, 0, nullptr), nullptr);
}

// GetDataSourceType and GetDataSourceInvType agree for the sources that stand for one kind of
// table. They differ for "->UTQREP" and for a frame query, which have no table type (0) but still
// count as type 1 in the second call. The lower-case "->filrep" shows that case does not matter.
TEST_F(ReportCalculation, TheDataSourceKindGivesTheTableTypeOfTheData) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1)});
  struct Case {
    const char* Source;
    quint8 Type;
    qint32 InvType;
  };
  const Case cases[] = {{"->SMPREP", 9, 9}, {"->filrep", 8, 8}, {"->LOCREP", 1, 1},
                        {"->INVREP", 1, 1}, {"->UTQREP", 0, 1}, {"-> Q1", 0, 1}};
  for (const Case& c : cases) {
    report->Report()->ReportDataSource()->SetDataSource(S(c.Source));
    EXPECT_EQ(report->GetDataSourceType(), c.Type) << c.Source;
    EXPECT_EQ(report->GetDataSourceInvType(), c.InvType) << c.Source;
  }
  // The layer table of the borehole is of type 2.
  report->Report()->ReportDataSource()->SetDataSource(QString());
  EXPECT_EQ(report->GetDataSourceType(), 2);
}

}  // namespace

// Has to stand outside the unnamed namespace, since the program's entry point must be a global
// function.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

namespace {

// The values the stand-in summary table gives the frame objects, one object per call.
const double kFrameValues[] = {2, 4, 9};
// Picks the next value and at the same time counts the calls, so a test sets it to 0 before the
// request and can check it afterwards.
qint32 gSummaryObject = 0;

// The sample date and a nitrate value of the next frame object, as the summary table of
// the measurement data gives it.
void OneValuePerObject(TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8, const QStringList&,
                       const QStringList&, const TVClass_PreSelection*, const QString&, quint32, TVClass_Table* ATable,
                       const QString&, const QString&, bool) {
  // Each call leaves the record of one object only. The table may be handed over again for the
  // next object, so old records go first, and the fields are added only while there are none, as
  // they would otherwise be there twice.
  ATable->ClearRecords();
  TVClass_FieldDefs* fields = ATable->FieldDefs();
  if (fields->Count() == 0) {
    fields->AddField(S("WQA:SMPDATE"), S("D"), 10, 0);
    fields->AddField(S("WQA:NO3"), S("N"), 10, 2, S("Nitrate"));
  }
  TVClass_Record* record = ATable->AppendRecord();
  record->SetValue(0, S("01.03.2020"));
  // The counter moves on after the value is read. The remainder starts again at 2 after three
  // objects and keeps the index within the array.
  record->SetValue(1, QString::number(kFrameValues[gSummaryObject++ % 3]));
}

}  // namespace

// The values 2, 4 and 9 come from three separate calls, one per object, and must end up in one
// statistic: count 3, mean 15 / 3 = 5, maximum 9, minimum 2. Without merging there would be one
// line per object.
TEST_F(ReportCalculation, AStatisticOverAllFrameObjectsGivesOneGridOverAllTheirData) {
  TVClass_DrawReport* report = AddLayerReport();
  report->DATA_DefineCols({S("$%MESPARAMCOUNT$"), S("$%MESPARAMMID$"), S("$%MESPARAMMAX$"), S("$%MESPARAMMIN$")});
  TVClass_Report* definition = report->Report();
  definition->SetReportType(grfrp_calculated);
  definition->SetCalcReportType(grfcrp_Statistic);
  definition->ReportDataSource()->SetDataSource(S("->SMPREP"));
  TVClass_ReportStat* stat = definition->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  stat->SetMergeAllMFrameObjects(true);
  // Must be the name of the field that OneValuePerObject adds.
  stat->ManuellParams()->AddParam(S("WQA:NO3"));
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  ReportDataServices().MakeSummaryTable = OneValuePerObject;
  gSummaryObject = 0;
  Request({Id(1), Id(2), Id(3)});
  EXPECT_EQ(gSummaryObject, 3);
  QStringList lines = Lines(*report);
  ASSERT_EQ(lines.size(), 1);
  // Count, mean, maximum and minimum over the values of all three objects.
  EXPECT_EQ(lines.first(), S("3;5.0000;9.0000;2.0000"));

  // A base-data statistic without parameters gives nothing.
  definition->ReportDataSource()->SetDataSource(Pool.Load(1)->TABLES_FindDataStructureDesc(1, false));
  stat->ManuellParams()->FreeAll();
  ASSERT_TRUE(definition->ReportDataSource()->IsReportBaseAndQueryStatistic());
  EXPECT_EQ(report->CalcBaseAndQueryFrameStatistic(), nullptr);
}

// The statistic over a table of the objects or over the frame query's rows: one grid over
// the stored layers of all frame objects, or over all rows of the query.
TEST_F(ReportCalculation, ABaseDataOrQueryStatisticOfTheFrameGivesOneGridOverAllRows) {
  TVClass_DrawReport* report = AddLayerReport();
  report->DATA_DefineCols({S("$%MESPARAMCOUNT$"), S("$%MESPARAMMID$"), S("$%MESPARAMMAX$"), S("$%MESPARAMMIN$")});
  TVClass_Report* definition = report->Report();
  definition->SetReportType(grfrp_calculated);
  definition->SetCalcReportType(grfcrp_Statistic);
  TVClass_ReportStat* stat = definition->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  stat->SetMergeAllMFrameObjects(true);
  stat->ManuellParams()->AddParam(S("DEPTH"));
  TVClass_ReportDataSource* source = definition->ReportDataSource();
  // The name of the layer structure is asked from the object type by its number and not written
  // out here.
  source->SetDataSource(Pool.Load(1)->TABLES_FindDataStructureDesc(2, false));
  ASSERT_TRUE(source->IsReportBaseAndQueryStatistic());
  // The layer bottoms of B1, B2 and B3: 1.5, 4, 7; 2, 5; 3, 3.5, 8.
  Request({Id(1), Id(2), Id(3)});
  QStringList lines = Lines(*report);
  ASSERT_EQ(lines.size(), 1);
  // The eight depths add up to 34, which gives a mean of 34 / 8 = 4.25. For B2 alone below it is 7
  // / 2 = 3.5.
  EXPECT_EQ(lines.first(), S("8;4.2500;8.0000;1.5000"));
  // Objects the frame does not show add nothing.
  Request({Id(2)});
  EXPECT_EQ(Lines(*report), QStringList{S("2;3.5000;5.0000;2.0000")});

  // Over the frame query's rows, once for the whole frame.
  TVClass_VQSingleQuery* rows = FrameOf(*report)->GetDATA_FrameQueries()->AddQuery();
  rows->SetQueryName(S("Rows"));
  rows->SetQueryType(gqsqt_UserSQL);
  rows->GetUserSQL()->SetSQL(S("SELECT LOCID AS NR FROM VARDOK_LOC_LOCREG ORDER BY LOCID"));
  // The query's rows have no DEPTH field, so the parameter has to change together with the source.
  stat->ManuellParams()->FreeAll();
  stat->ManuellParams()->AddParam(S("NR"));
  source->SetDataSource(S("-> Rows"));
  ASSERT_TRUE(definition->IsReportQuery());
  ASSERT_TRUE(source->IsReportBaseAndQueryStatistic());
  Request({Id(1), Id(2)});
  // The rows 1, 2 and 3 are counted once although the frame has two objects; once per object would
  // give a count of 6.
  EXPECT_EQ(Lines(*report), QStringList{S("3;2.0000;3.0000;1.0000")});
  // The data source's table selection reduces the rows.
  source->TableSelection()->SetExpressionMacro(S("$NR$ <> 2"));
  report->CreateElementPictures();
  EXPECT_EQ(Lines(*report), QStringList{S("2;2.0000;3.0000;1.0000")});
  // Not merged, each of the two frame objects has the statistic of the query's rows,
  // which name no object.
  stat->SetMergeAllMFrameObjects(false);
  // The selection is lifted again, so that both lines below count all three rows.
  source->TableSelection()->SetExpressionMacro(QString());
  report->CreateElementPictures();
  EXPECT_EQ(Lines(*report), (QStringList{S("3;2.0000;3.0000;1.0000"), S("3;2.0000;3.0000;1.0000")}));
}

TEST_F(ReportCalculation, GrainSizeReportsLayOutTheAnalysesOfTheIdsInOrder) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1), Id(2), Id(3)});
  const QStringList ids = {S("S1"), S("S2"), S("S3")};
  // The samples of the pool have no grain-size analysis: an empty laid-out report.
  for (const TGrfCalcReportType kind : {grfcrp_GrainF, grfcrp_GrainA, grfcrp_GrainMain, grfcrp_GrainFPre}) {
    // Ids without an analysis are no error: the result is an empty laid-out report and not a null
    // pointer. The last argument is the field number that is handed on to GetGrainMain.
    const std::unique_ptr<TVClass_GraphicDrawReport> laidOut = report->CalcGrainReport(ids, kind, 3);
    ASSERT_NE(laidOut, nullptr);
    EXPECT_EQ(laidOut->LineCount(), 0);
  }
  // With analyses for the first and the last id, each gives its table in id order.
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  ReportDataServices().GetGrainMain = [](TVClass_MesdataInvidList*, const QString& AID,
                                         qint32 AField) -> std::unique_ptr<TV_Vardok> {
    // No analysis for S2, to show that an id in the middle is passed over without leaving a gap.
    // The check of the field shows that the number 3 arrives unchanged.
    if (AID == u"S2" || AField != 3) return nullptr;
    auto grain = TVClass_GrainMain::CreateRoot();
    grain->SetAnalysisType(an_Filter);
    TVClass_GrainFilters* filters = grain->GetFilterAnalysis()->Filters();
    // Empties the list first, so that the one sieve added next, 2 for S1 and 8 for S3, is the only
    // one.
    filters->FreeAll();
    filters->AddFilter(AID == u"S1" ? 2 : 8, 1);
    grain->GetGrainAddon()->SetFg(AID == u"S1" ? 1.5 : 2.5);
    return grain;
  };
  report->Report()->ReportGrainConfigF()->SetDrawHeader(0);
  std::unique_ptr<TVClass_GraphicDrawReport> laidOut = report->CalcGrainReport(ids, grfcrp_GrainF, 3);
  ASSERT_EQ(laidOut->LineCount(), 4);
  EXPECT_EQ(laidOut->GetCellText(0, 0), S("2"));
  EXPECT_EQ(laidOut->GetCellText(0, 2), S("8"));
  report->Report()->ReportGrainConfigMain()->SetParams(S("$%GRAINFg$"));
  // This kind has one line per analysis with the chosen parameter: 1.5 for S1 and 2.5 for S3.
  laidOut = report->CalcGrainReport(ids, grfcrp_GrainMain, 3);
  ASSERT_EQ(laidOut->LineCount(), 2);
  EXPECT_EQ(laidOut->GetCellText(0, 0), S("1.5"));
  EXPECT_EQ(laidOut->GetCellText(0, 1), S("2.5"));
}

namespace {

qint32 gYearCalls = 0;
// Starts at -1, so that a service that was not called differs from one called with no ids.
qint32 gYearIDs = -1;

// Three result rows of twenty fields, as the year statistic of a time line gives them.
void ThreeYears(TVClass_MesdataInvidList*, quint8, const QStringList& AIDs, const QStringList&,
                const TVClass_PreSelection*, const TVClass_ReportYearStat*, TVClass_Table* AResult) {
  // Leaves the number of calls and of ids for the test, then builds the result: field 0 holds the
  // year, and each of the fields 1 to 19 holds its own number.
  ++gYearCalls;
  gYearIDs = qint32(AIDs.size());
  for (qint32 f = 0; f < 20; ++f) AResult->FieldDefs()->AddField(S("F") + QString::number(f), S("C"), 20, 0);
  for (const char* year : {"2019", "2020", "2021"}) {
    TVClass_Record* record = AResult->AppendRecord();
    record->SetValue(0, S(year));
    for (qint32 f = 1; f < 20; ++f) record->SetValue(f, QString::number(f));
  }
}

}  // namespace

// Unlike the statistics that run per object, this one collects the ids of all frame objects first
// and asks the service once.
TEST_F(ReportCalculation, AYearStatisticOfAFrameIsOneTableOverTheIdsOfAllObjects) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->SetReportType(grfrp_calculated);
  report->Report()->SetCalcReportType(grfcrp_YearStatistic);
  report->Report()->ReportDataSource()->SetDataSource(S("->SMPREP"));
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  ReportDataServices().CalcYearStatistic = ThreeYears;
  Request({Id(1), Id(2), Id(3)});
  // The request has calculated the report already. The counter is set back so that only the next
  // calculation is counted.
  gYearCalls = 0;
  report->CreateElementPictures();
  EXPECT_EQ(gYearCalls, 1);
  // The one sample of B1.
  EXPECT_EQ(gYearIDs, 1);
  ASSERT_NE(report->GraphicDrawReport(), nullptr);
  // The three result rows of twenty fields are not laid out one line each but spread over twelve
  // lines.
  EXPECT_EQ(report->GraphicDrawReport()->LineCount(), 12);
  EXPECT_FALSE(report->GraphicDrawReport()->Header()->DrawHeader());
}

namespace {

// Collects the ids in the order in which the analyses are asked for, to be compared with the
// samples of the object.
QStringList gGrainIDs;
qint32 gGrainField = -1;

}  // namespace

TEST_F(ReportCalculation, AGrainSizeReportOfOneObjectReadsTheResultFieldOfItsSamples) {
  // A single-object frame this time, so AddLayerReport cannot be used. The report is built up the
  // same way but gets no columns, as the kind of report sets its own layout.
  auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_SObjectFrame>();
  frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
  frame->Basic()->SetLayer(1);
  auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
  report->SetElementRectangle(QRect(200, 200, 1600, 2200));
  report->Basic()->SetLayer(1);
  report->Report()->SetReportType(grfrp_calculated);
  report->Report()->SetCalcReportType(grfcrp_GrainF);
  report->Report()->ReportDataSource()->SetDataSource(S("->SMPREP"));
  const TReportDataServices saved = ReportDataServices();
  const auto restore = qScopeGuard([&] { ReportDataServices() = saved; });
  ReportDataServices().GetGrainMain = [](TVClass_MesdataInvidList*, const QString& AID,
                                         qint32 AField) -> std::unique_ptr<TV_Vardok> {
    gGrainIDs << AID;
    gGrainField = AField;
    auto grain = TVClass_GrainMain::CreateRoot();
    // An analysis without a single sieve added, so the layout below holds only what surrounds the
    // data.
    grain->SetAnalysisType(an_Filter);
    return grain;
  };
  gGrainIDs.clear();
  Request({Id(1)});
  // Without the grain-size data type in the measurement description the pass ends
  // without a report.
  TVClass_MeasurementDescription* description = report->DATA_GetMeasurementDescription();
  ASSERT_NE(description, nullptr);
  ASSERT_EQ(description->DATATYPE_ROOT_FindDataType(S("G78")), nullptr);
  EXPECT_TRUE(gGrainIDs.isEmpty());
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
  description->DESCRIPTION_AddSystemDataTypes();
  // The added data types are taken out again when the test ends, also after a failed ASSERT. This
  // guard was declared last and therefore runs before the one that restores the services.
  const auto removeSystemTypes = qScopeGuard([&] { description->DESCRIPTION_DeleteSystemDataTypes(); });
  report->CreateElementPictures();
  ASSERT_FALSE(gGrainIDs.isEmpty());
  // The one sample of B1.
  QStringList samples;
  // Asks the report for the ids of kind 9, the samples. The service must have been called for
  // exactly these, in this order and once each.
  report->DATA_GetINVIDList(-1, 9, samples);
  ASSERT_EQ(samples.size(), 1);
  EXPECT_EQ(gGrainIDs, samples);
  // A field number of 0 or more shows that the result field was found in the description.
  EXPECT_GE(gGrainField, 0);
  ASSERT_NE(report->GraphicDrawReport(), nullptr);
  EXPECT_FALSE(report->GraphicDrawReport()->Header()->DrawHeader());
  // The analysis has no sieves: its header line and the page break.
  EXPECT_EQ(report->GraphicDrawReport()->LineCount(), 2);
}
