// The grain-size tables of a report: the configurations and their defaults, and the
// sieve, pre-sieve, hydrometer and parameter-text lines the layout engine appends for
// an analysis.

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <memory>

#include "../../framework/persistent/stream_test_util.h"
#include "core/messages.h"
#include "data/objects/vardok_object.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/table.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Analyses are built by hand, appended as tables to a laid-out report and then compared as texts,
// line by line. The configuration objects belong to the report and supply header texts, widths,
// fonts and decimals, while the values come from the grain object. The type of the analysis
// decides whether a table gets any lines, so the tests set it before they append. Sieve, pre-sieve
// and hydrometer tables end with a page break line, which counts as a line of its own; parameter
// texts do not.
QString Q(const char* A) { return QString::fromUtf8(A); }

class GrainReports : public ::testing::Test {
 protected:
  // Runs once for all tests of the class. The message tables must be loaded because the
  // configurations take their default texts from them, and the C locale gives the decimal point in
  // expected texts such as "0.63".
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    // The analysis' report macros come through the charts' services; a static test program
    // links no object that would install them on its own.
    InstallMesdataReportServices();
    QLocale::setDefault(QLocale::c());
  }
  void SetUp() override {
    Report = TVClass_Report::CreateRoot();
    LaidOut = TVClass_GraphicDrawReport::CreateRoot();
    Grain = TVClass_GrainMain::CreateRoot();
  }
  // Sieves given as diameter and remainder, the coarsest first.
  void Sieves(TVClass_GrainFilterAnalysis* AAnalysis, std::initializer_list<std::pair<double, double>> ASieves) {
    TVClass_GrainFilters* filters = AAnalysis->GetFilterSet()->GetFilters();
    // Removes sieves that are already in the set, so that the table shows just the given ones.
    filters->FreeAll();
    for (auto [d, r] : ASieves) filters->AddFilter(d, r);
  }
  // Collects one text per line, header and page break included; a page break adds an empty text.
  // The tests use mid() to cut out the values.
  QStringList Column(qint32 AColumn) const {
    QStringList texts;
    for (qint32 l = 0; l < LaidOut->LineCount(); ++l) texts << LaidOut->GetCellText(AColumn, l);
    return texts;
  }
  // A page break is a line whose only cell has the type rpct_NewPage.
  bool IsPageBreak(qint32 ALine) const {
    const TVClass_VReportCells* cells = LaidOut->Line(ALine)->Cells();
    return cells->Count() == 1 && cells->Cell(0)->CellType() == rpct_NewPage;
  }

  std::unique_ptr<TVClass_Report> Report;
  std::unique_ptr<TVClass_GraphicDrawReport> LaidOut;
  std::unique_ptr<TVClass_GrainMain> Grain;
};

TEST_F(GrainReports, ConfigurationsAreChildrenOfTheReportWithTheirDefaults) {
  const TVClass_ReportGrainConfigF* sieve = Report->ReportGrainConfigF();
  const TVClass_ReportGrainConfigF* preSieve = Report->ReportGrainConfigFPre();
  const TVClass_ReportGrainConfigA* hydrometer = Report->ReportGrainConfigA();
  const TVClass_ReportGrainConfigMain* text = Report->ReportGrainConfigMain();
  ASSERT_TRUE(sieve && preSieve && hydrometer && text);
  // Sieve and pre-sieve share one class but must be two objects, otherwise a change to one table
  // would alter the other.
  EXPECT_NE(sieve, preSieve);
  EXPECT_EQ(sieve->GetUserClassName(), GetMsgText(5794));
  EXPECT_EQ(preSieve->GetUserClassName(), GetMsgText(5695));
  EXPECT_EQ(sieve->BasicCellWide(), 190);
  EXPECT_EQ(sieve->DrawHeader(), 1);
  EXPECT_EQ(sieve->Row1(), GetMsgText(5433) + Q(" ") + GetMsgText(5303));
  EXPECT_EQ(sieve->Row5(), GetMsgText(4829));
  ASSERT_TRUE(sieve->Font() && sieve->FontHeader() && sieve->BackGround());
  EXPECT_EQ(hydrometer->Decimals(), 2);
  EXPECT_EQ(hydrometer->BasicCellWide(), 193);
  // Rows are numbered from 1 to 8, not from 0.
  EXPECT_EQ(hydrometer->Row(1), GetMsgText(5475));
  EXPECT_EQ(hydrometer->Row(2), GetMsgText(5476) + Q(" ") + GetMsgText(5310));
  EXPECT_EQ(hydrometer->Row(8), GetMsgText(5312));
  EXPECT_EQ(text->Wide(), 350u);
  EXPECT_TRUE(text->Params().isEmpty());
}

TEST_F(GrainReports, ChangedConfigurationsSurviveStoring) {
  Report->SetReportType(grfrp_calculated);
  Report->SetCalcReportType(grfcrp_GrainA);
  Report->ReportGrainConfigA()->SetDecimals(4);
  Report->ReportGrainConfigA()->SetRow(3, Q("R+"));
  Report->ReportGrainConfigFPre()->SetBasicCellWide(250);
  Report->ReportGrainConfigMain()->SetParams(Q("$%GRAINDg$"));
  // Switched on before storing, so that the check after loading can show it being switched off.
  Report->ReportHeader()->SetDrawHeader(true);
  const std::unique_ptr<TVClass_Report> loaded = TVClass_Report::CreateRoot();
  LoadBytes(*loaded, StoredBytes(*Report));
  // A grain-size report never draws the column-title header.
  EXPECT_FALSE(loaded->ReportHeader()->DrawHeader());
  EXPECT_EQ(loaded->ReportGrainConfigA()->Decimals(), 4);
  EXPECT_EQ(loaded->ReportGrainConfigA()->Row(3), Q("R+"));
  // Only the pre-sieve configuration was changed. 250 here and the default 190 below show that the
  // two are not mixed up in the stream.
  EXPECT_EQ(loaded->ReportGrainConfigFPre()->BasicCellWide(), 250);
  EXPECT_EQ(loaded->ReportGrainConfigF()->BasicCellWide(), 190);
  EXPECT_EQ(loaded->ReportGrainConfigMain()->Params(), Q("$%GRAINDg$"));
}

TEST_F(GrainReports, SieveTableShowsEverySieveAndThePanBelowTheFinest) {
  Grain->SetAnalysisType(an_Filter);
  // The last entry has the diameter 0: it is the pan, which collects what passed the 0.2 sieve.
  Sieves(Grain->GetFilterAnalysis(), {{2.0, 1.5}, {0.63, 10}, {0.2, 30.25}, {0, 8}});
  TVClass_GrainFilter* first = Grain->GetFilterAnalysis()->Filters()->Filter(0);
  first->SetRemainderPercent(12.345);
  first->SetPassPercent(87.655);
  first->SetPassPercentAll(50);
  TVClass_ReportGrainConfigF* config = Report->ReportGrainConfigF();
  config->FontHeader()->SetTextAlign(6);
  // Turned on so that the test can see AddToGrainFReport turn it off; the table brings its own
  // header line.
  LaidOut->Header()->SetDrawHeader(true);
  LaidOut->AddToGrainFReport(Grain.get(), config);

  ASSERT_EQ(LaidOut->LineCount(), 6);  // header, four sieves, page break
  EXPECT_FALSE(LaidOut->Header()->DrawHeader());
  EXPECT_EQ(LaidOut->LineTexts(0),
            QStringList({config->Row1(), config->Row2(), config->Row3(), config->Row4(), config->Row5()}));
  // The pan is shown as "<" and the diameter of the sieve before it, here 0.2. mid(1, 4) leaves
  // out the header and the page break.
  EXPECT_EQ(Column(0).mid(1, 4), QStringList({Q("2"), Q("0.63"), Q("0.2"), Q("< 0.2")}));
  EXPECT_EQ(Column(1).mid(1, 4), QStringList({Q("1.5"), Q("10"), Q("30.25"), Q("8")}));
  // Percentages have two fixed decimals, so 12.345 becomes 12.35 and 50 becomes 50.00, whereas
  // diameter and remainder are written without trailing zeros.
  EXPECT_EQ(LaidOut->LineTexts(1).mid(2), QStringList({Q("12.35"), Q("87.66"), Q("50.00")}));
  EXPECT_TRUE(IsPageBreak(5));
  // Header cells carry the header font, value cells the value font; all are as wide
  // as the configuration says.
  const TVClass_GraphicCellDesign* header = LaidOut->GetCell(0, 0)->CellDesign();
  const TVClass_GraphicCellDesign* value = LaidOut->GetCell(0, 1)->CellDesign();
  ASSERT_TRUE(header && value);
  EXPECT_EQ(header->CellWide(), 190);
  EXPECT_EQ(value->CellWide(), 190);
  // The alignment 6 was given to the header font alone, which makes the two fonts distinguishable
  // here.
  EXPECT_EQ(header->Font()->TextAlign(), 6);
  EXPECT_EQ(value->Font()->TextAlign(), config->Font()->TextAlign());
}

TEST_F(GrainReports, SieveTableVariants) {
  // Two sieves: the last shows its own mesh size.
  Grain->SetAnalysisType(an_Combined);
  Sieves(Grain->GetFilterAnalysis(), {{2.0, 1}, {0, 3}});
  Report->ReportGrainConfigF()->SetDrawHeader(0);
  LaidOut->AddToGrainFReport(Grain.get(), Report->ReportGrainConfigF());
  // With only two sieves the last diameter stays "0" and does not become "< 2". The empty third
  // text is the page break, and no header line comes first because it was switched off.
  EXPECT_EQ(Column(0), QStringList({Q("2"), Q("0"), QString()}));
  EXPECT_TRUE(IsPageBreak(2));

  // A hydrometer-only analysis in a sieve table: only the page break.
  LaidOut = TVClass_GraphicDrawReport::CreateRoot();
  Grain->SetAnalysisType(an_Areometer);
  LaidOut->AddToGrainFReport(Grain.get(), Report->ReportGrainConfigF());
  ASSERT_EQ(LaidOut->LineCount(), 1);
  EXPECT_TRUE(IsPageBreak(0));

  // The pre-sieve table reads the pre-sieve analysis, not the sieve analysis.
  LaidOut = TVClass_GraphicDrawReport::CreateRoot();
  Grain->SetAnalysisType(an_Filter);
  // The sieve analysis still holds its two sieves from above, so reading the wrong one would give
  // 2 and 0 in place of these four.
  Sieves(Grain->GetPreFilterAnalysis(), {{63, 5}, {31.5, 7}, {16, 2}, {0, 1}});
  Report->ReportGrainConfigFPre()->SetDrawHeader(0);
  LaidOut->AddToGrainFPreReport(Grain.get(), Report->ReportGrainConfigFPre());
  EXPECT_EQ(Column(0), QStringList({Q("63"), Q("31.5"), Q("16"), Q("< 16"), QString()}));
}

TEST_F(GrainReports, HydrometerTableShowsEveryReading) {
  Grain->SetAnalysisType(an_Areometer);
  TVClass_GrainAlluviumAnalysis* analysis = Grain->GetAlluviumAnalysis();
  // The correction is added to the reading: 20 becomes 20.5 in the third column.
  analysis->GetAlluviumConf()->GetGrainConfAreometer()->SetFullKorr(0.5);
  const double start = 45000.25;
  analysis->SetStartTime(start);
  TVClass_GrainAreometers* readings = analysis->GetAreometerSet()->GetAreometers();
  readings->FreeAll();
  TVClass_GrainAreometer* reading = readings->AddReading(0, 20, 20);
  // Times are in days, so seconds are divided by 86400. The first column shows the seconds since
  // the start, 90 for this reading and 7200 for the next.
  reading->SetTime(start + 90.0 / 86400);
  reading->SetDiameter(0.012345);
  reading->SetPassPercentAll(33.333);
  readings->AddReading(0, 12.5, 18)->SetTime(start + 7200.0 / 86400);
  TVClass_ReportGrainConfigA* config = Report->ReportGrainConfigA();
  // Cuts the diameter 0.012345 down to 0.012 in the table; the default would be two decimals.
  config->SetDecimals(3);
  LaidOut->AddToGrainAReport(Grain.get(), config);

  ASSERT_EQ(LaidOut->LineCount(), 4);  // header, two readings, page break
  EXPECT_EQ(LaidOut->LineTexts(0).size(), 8);
  EXPECT_EQ(LaidOut->LineTexts(0).at(7), config->Row(8));
  // The correction for 20 is taken from the analysis itself, so the expected texts follow its
  // formula: first the correction, then 20 plus the correction.
  const double ct20 = TVClass_GrainAlluviumAnalysis::Ct(20);
  EXPECT_EQ(LaidOut->LineTexts(1), QStringList({Q("90"), Q("20"), Q("20.5"), Q("0.012"), Q("20.00"),
                                                QString::number(ct20, 'f', 2), QString::number(20 + ct20, 'f', 2),
                                                Q("33.33")}));
  EXPECT_EQ(LaidOut->GetCellText(0, 2), Q("7200"));
  EXPECT_EQ(LaidOut->GetCell(0, 1)->CellDesign()->CellWide(), 193);
  EXPECT_TRUE(IsPageBreak(3));

  // A sieve-only analysis gives only the page break.
  LaidOut = TVClass_GraphicDrawReport::CreateRoot();
  Grain->SetAnalysisType(an_Filter);
  LaidOut->AddToGrainAReport(Grain.get(), config);
  ASSERT_EQ(LaidOut->LineCount(), 1);
  EXPECT_TRUE(IsPageBreak(0));
}

TEST_F(GrainReports, ParameterTextsFollowEachOtherWithoutBreaks) {
  Grain->SetAnalysisType(an_Filter);
  Grain->GetGrainAddon()->SetFg(7.5);
  TVClass_ReportGrainConfigMain* config = Report->ReportGrainConfigMain();
  // The text outside the macro is kept and the macro is replaced by the value set above, which
  // gives "Fg 7.5".
  config->SetParams(Q("Fg $%GRAINFg$"));
  config->SetWide(420);
  config->Font()->SetTextAlign(6);
  const std::unique_ptr<TVClass_VardokObject> dummy = TVClass_VardokObject::Empty_Create();
  LaidOut->AddToGrainMainReport(Grain.get(), config, dummy.get());
  LaidOut->AddToGrainMainReport(Grain.get(), config, dummy.get());
  ASSERT_EQ(LaidOut->LineCount(), 2);
  EXPECT_EQ(LaidOut->LineTexts(0), QStringList({Q("Fg 7.5")}));
  const TVClass_GraphicCellDesign* design = LaidOut->GetCell(0, 1)->CellDesign();
  ASSERT_TRUE(design);
  EXPECT_EQ(design->CellWide(), 420);
  // The cell's font has alignment 0 while the configuration keeps its 6, so the cell must have a
  // font of its own. Changing a shared one would alter the user's setting.
  EXPECT_EQ(design->Font()->TextAlign(), 0);
  EXPECT_EQ(config->Font()->TextAlign(), 6);
}

TEST_F(GrainReports, EveryTableOfSeveralAnalysesEndsWithAPageBreak) {
  Grain->SetAnalysisType(an_Filter);
  Sieves(Grain->GetFilterAnalysis(), {{2.0, 1}, {0.63, 2}, {0, 3}});
  Report->ReportGrainConfigF()->SetDrawHeader(0);
  LaidOut->AddToGrainFReport(Grain.get(), Report->ReportGrainConfigF());
  LaidOut->AddToGrainFReport(Grain.get(), Report->ReportGrainConfigF());
  ASSERT_EQ(LaidOut->LineCount(), 8);
  EXPECT_TRUE(IsPageBreak(3));
  EXPECT_TRUE(IsPageBreak(7));
  EXPECT_EQ(LaidOut->GetCellText(0, 4), Q("2"));
}

}  // namespace
