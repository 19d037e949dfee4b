// Reference drawings (support/reference_drawings.h) of calculated reports in an object
// frame over the boreholes of the SQLite pool: a laboratory report setting the analyses
// of two boreholes side by side under captions, and a year statistic of two statistic
// years, each on an image and on a PDF page whose texts stay texts.

#include <gtest/gtest.h>


#include "../elements/element_fixtures.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "graphics/reports/report_lines.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"
#include "support/pool_layout_fixture.h"
#include "support/reference_drawings.h"
#include "report_drawing_support.h"

namespace {

// Two calculated reports are laid out for two boreholes, compared with reference drawings and
// searched for their texts in a PDF. The data does not come from the pool's measurements: each
// test puts its own function into the global report services, and the request that follows makes
// the report call it. The service must therefore be replaced before the request, and the fixture
// puts the earlier services back afterwards. Drawing comes last, because it needs the finished
// calculation and its page count.
QString S(const char* AText) { return QString::fromUtf8(AText); }

// The drawn part of the page: 1900 x 700 world units.
constexpr qint32 PageW = 1900, PageH = 700;

// The analyses of the frame's objects in order: calcium, magnesium and nitrate.
qint32 gAnalysis = 0;
// Takes the place of MakeSummaryTable and uses nothing but the result table. Which analysis it
// returns depends on the number of earlier calls: the first call gives calcium 48.2, the second
// 61.7, and a third would start again with 48.2.
void TwoAnalyses(TVClass_MesdataInvidList*, TVClass_VardokObject*, quint8, const QStringList&, const QStringList&,
                 const TVClass_PreSelection*, const QString&, quint32, TVClass_Table* AResult, const QString&,
                 const QString&, bool) {
  static const char* const values[][3] = {{"48.2", "11.5", "23.0"}, {"61.7", "9.8", "4.1"}};
  AResult->FieldDefs()->AddField(S("HYD:CA"), S("C"), 20, 0, S("Calcium"));
  AResult->FieldDefs()->AddField(S("HYD:MG"), S("C"), 20, 0, S("Magnesium"));
  AResult->FieldDefs()->AddField(S("HYD:NO3"), S("C"), 20, 0, S("Nitrate"));
  TVClass_Record* record = AResult->AppendRecord();
  for (qint32 f = 0; f < 3; ++f) record->SetValue(f, S(values[gAnalysis % 2][f]));
  ++gAnalysis;
}

// Two statistic years as the time lines give them: months, halves, the year, and the
// extremes with their sampling dates as date numbers.
void TwoYears(TVClass_MesdataInvidList*, quint8, const QStringList&, const QStringList&, const TVClass_PreSelection*,
              const TVClass_ReportYearStat*, TVClass_Table* AResult) {
  // The twenty text fields are filled by position: the year, twelve months, two halves, the year's
  // value, then the lowest and the highest value, each followed by its date. In the first row 3.98
  // goes with 44896 and 5.10 with 44743. The second row leaves March and October empty, so the
  // drawing also covers months without a value.
  for (qint32 f = 0; f < 20; ++f) AResult->FieldDefs()->AddField(S("F") + QString::number(f), S("C"), 20, 0);
  const char* const rows[][20] = {
      {"2022", "4.12", "4.30", "4.55", "4.81", "5.02", "5.10", "4.97", "4.66", "4.40", "4.21", "4.05", "3.98", "4.65",
       "4.38", "4.51", "3.98", "44896", "5.10", "44743"},
      {"2023", "3.91", "4.02", "", "4.77", "4.93", "5.21", "5.06", "4.70", "4.38", "", "4.11", "4.00", "4.57", "4.65",
       "4.61", "3.91", "44927", "5.21", "45108"}};
  for (const auto& row : rows) {
    TVClass_Record* record = AResult->AppendRecord();
    for (qint32 f = 0; f < 20; ++f) record->SetValue(f, S(row[f]));
  }
}

// Keeps the global state of these tests in order: the palettes exist only while a test runs, and
// replaced services do not reach the next test.
class CalculatedReportDrawing : public TPoolLayoutTest {
 protected:
  static void SetUpTestSuite() {
    TPoolLayoutTest::SetUpTestSuite();
    // The report columns are filled through the charts' services; a static test program
    // links no object that would install them on its own.
    InstallMesdataReportServices();
  }
  void SetUp() override {
    TPoolLayoutTest::SetUp();
    CreateGlobalPalettes();
    // This is a copy of the whole set, since the tests overwrite single functions in the global
    // one.
    FSaved = ReportDataServices();
  }
  void TearDown() override {
    ReportDataServices() = FSaved;
    TPoolLayoutTest::TearDown();
    // Freed after the base class has cleaned up, the reverse of the order in SetUp.
    FreeGlobalPalettes();
  }

  // A calculated report of the kind in a multi-object frame, ruled like a printed table.
  TVClass_DrawReport* AddReport(TGrfCalcReportType AKind) {
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    // The frame is higher than the drawn page; the clip rectangle in DrawPage cuts the output to
    // 700 units.
    frame->SetElementRectangle(QRect(0, 0, PageW, 2000));
    frame->Basic()->SetLayer(1);
    auto* element = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    // The last two arguments are width and height: 1700 from x 100 leaves 100 units free at the
    // right, and 580 from y 60 leaves 60 at the bottom.
    element->SetElementRectangle(QRect(100, 60, PageW - 200, PageH - 120));
    element->Basic()->SetLayer(1);
    TVClass_Report& report = *element->Report();
    report.SetReportType(grfrp_calculated);
    report.SetCalcReportType(AKind);
    report.ReportDataSource()->SetDataSource(S("->SMPREP"));
    RuleLikeAPrintedTable(*report.ReportLayout());
    return element;
  }

  void AddColumn(TVClass_Report& AReport, const char* AText, quint16 AWidth) {
    TVClass_ReportCol* column = AReport.ReportCols()->AddColumn();
    column->GetTextParams()->SetText(S(AText));
    column->GetColParams()->SetColumnWidth(AWidth);
    column->Font()->SetFontSize(10);
  }

  // Sets the page number and fresh options on every call, because the same report is drawn several
  // times, for the comparison and again for the PDF text.
  void DrawPage(TVClass_DrawReport& AReport, TVDeviceContext& DC, const TWO_System& World) {
    Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = 1;
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = VLDT_Printer;
    options.ClipRect = RectLTRB(0, 0, PageW, PageH);
    AReport.DrawToDevice(&DC, nullptr, World, options);
  }

  ::testing::AssertionResult MatchesReference(TVClass_DrawReport& AReport, const char* AName) {
    return MatchesReferenceOnImageAndPdf(
        QSize(PageW, PageH), [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(AReport, DC, World); },
        AName, 0.002, 8, 0.03, 48);
  }

  // Draws the report into a PDF of its own, apart from the comparison with the reference, and
  // returns an empty text when that fails, so the word checks then fail too.
  QString PdfText(TVClass_DrawReport& AReport) {
    return PdfPageText(QSize(PageW, PageH),
                       [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(AReport, DC, World); });
  }

 private:
  TReportDataServices FSaved;
};

}  // namespace

TEST_F(CalculatedReportDrawing, ALaboratoryReportSetsTheAnalysesOfTwoBoreholesSideBySide) {
  TVClass_DrawReport* element = AddReport(grfcrp_Labor);
  TVClass_Report& report = *element->Report();
  // The report already owns columns; without this the four below would be added behind them.
  report.ReportCols()->FreeAll();
  // The captions head the columns.
  report.ReportHeader()->SetDrawHeader(false);
  // The widths add up to 1450 units, which fits into the 1700 of the element.
  AddColumn(report, "$%MESPARAMSHORT$", 300);
  AddColumn(report, "$%MESPARAMLONG$", 450);
  AddColumn(report, "$%MESPARAMVALUE$", 350);
  AddColumn(report, "$%MESPARAMVALUE2$", 350);
  TVClass_ReportLabor* labor = report.ReportLabor();
  labor->SetShowMultiAnalyses(true);
  labor->SetMultiAnalysesCount(2);
  // Captions over the columns: one over the parameter's two columns, one over the analyses.
  TVClass_ReportLaborLine* captions = labor->LaborLines()->AddLine(rplb_DynamicCaptions);
  // One caption for each of the four columns. The empty second one leaves its column to
  // "Parameter".
  for (const char* text : {"Parameter", "", "Borehole B1", "Borehole B2"})
    captions->DynamicCaptions()->AddCaption(S(text));
  TVClass_ReportLaborLine* heading = labor->LaborLines()->AddLine(rplb_Text);
  heading->LineText()->TextParams()->SetText(S("Main ions [mg/l]"));
  heading->LineText()->Font()->SetFontBold(true);
  // These are the field names TwoAnalyses creates; a parameter missing there would have no value
  // to show.
  for (const char* parameter : {"HYD:CA", "HYD:MG", "HYD:NO3"})
    labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(S(parameter));
  ReportDataServices().MakeSummaryTable = TwoAnalyses;
  // Starts the count at zero so that the first borehole gets the first analysis, also when the
  // test is repeated in one process.
  gAnalysis = 0;
  Request({Id(1), Id(2)});
  ASSERT_TRUE(element->CalcOK);
  // One call for each requested borehole.
  ASSERT_EQ(gAnalysis, 2);
  ASSERT_EQ(element->CALC_GetPageCount(), 1);
  EXPECT_TRUE(MatchesReference(*element, "report_laboratory"));
  const QString text = PdfText(*element);
  // 48.2 and 61.7 are the calcium values of the first and the second call, so finding both shows
  // that each analysis reached the page.
  for (const char* word : {"Parameter", "Borehole B1", "Main ions", "CA", "Calcium", "48.2", "61.7", "NO3", "4.1"})
    EXPECT_TRUE(text.contains(S(word))) << word << " in:\n" << text.toStdString();
}

TEST_F(CalculatedReportDrawing, AYearStatisticOfTwoYearsIsTwoBlocksOfFourLines) {
  TVClass_DrawReport* element = AddReport(grfcrp_YearStatistic);
  TVClass_ReportYearStat* yearStat = element->Report()->ReportYearStat();
  yearStat->SetFormula(S("$WQA:NO3$"));
  yearStat->Config()->Font()->SetFontSize(9);
  // A single call delivers both years, unlike the laboratory service, which is called once per
  // borehole.
  ReportDataServices().CalcYearStatistic = TwoYears;
  Request({Id(1), Id(2)});
  ASSERT_TRUE(element->CalcOK);
  ASSERT_NE(element->GraphicDrawReport(), nullptr);
  // Two years of four lines each.
  ASSERT_EQ(element->GraphicDrawReport()->LineCount(), 8);
  ASSERT_EQ(element->CALC_GetPageCount(), 1);
  EXPECT_TRUE(MatchesReference(*element, "report_year_statistic"));
  const QString text = PdfText(*element);
  // 4.12 comes from the first year and 5.21 from the second, so both blocks must be on the page.
  for (const char* word : {"Year", "Jan", "Dec", "2022", "4.12", "1. Half-year", "Min", "Max", "5.21"})
    EXPECT_TRUE(text.contains(S(word))) << word << " in:\n" << text.toStdString();
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
