// Report footers: the stored definitions, and the text and statistic lines they insert
// into a laid-out report, once or per group, above or below the data.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "core/statistics.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/reloaded.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

// Builds the texts of one line, one per cell, which serves both for adding rows and for comparing
// them.
QStringList L(std::initializer_list<const char*> ATexts) {
  QStringList l;
  for (const char* t : ATexts) l << S(t);
  return l;
}

// Holds a report definition and a laid-out report side by side. A test defines footer lines in the
// first, adds data rows to the second and then lets AddFooter insert the footers among those rows.
// The definition supplies the columns, so a change of widths has to be passed to the laid-out
// report before rows are added.
class ReportFooters : public ::testing::Test {
 protected:
  // Runs once for the whole suite: the class registry, then the class tables, then the messages.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The interface language is a global value. It is saved, set to English for the labels and names
  // the tests expect, and put back in TearDown so that other tests do not inherit it.
  void SetUp() override {
    FLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    FReport = TVClass_Report::CreateRoot();
    FLaidOut = TVClass_GraphicDrawReport::CreateRoot();
    // A name column and a value column, laid out 300 and 500 wide.
    Columns({300, 500});
  }
  void TearDown() override { CurrentUILanguage = FLanguage; }

  TVClass_ReportCols* Cols() const { return FReport->ReportCols(); }
  TVClass_ReportColParams* Params(qint32 k) const { return Cols()->Column(k)->GetColParams(); }
  // Adds columns until there are enough and never removes one, so a later call may widen the table
  // but not shorten it. The stored width and the dynamic one are set alike, and the laid-out
  // report is refreshed last because it has to see the final widths.
  void Columns(std::initializer_list<qint32> AWidths) {
    while (Cols()->Count() < qint32(AWidths.size())) Cols()->AddColumn();
    qint32 k = 0;
    for (const qint32 w : AWidths) {
      Params(k)->SetColumnWidth(quint16(w));
      // The index moves on here and not in the line above, so both widths go to the same column.
      Params(k++)->ColumnWidthDynamic = w;
    }
    FLaidOut->RefreshColumnDefaults(Cols());
  }
  // The label is stored for the current interface language, which SetUp has made English.
  TVClass_ReportFooterLine* AddLine(TVClass_ReportFooter* AFooter, TRepFooterLineType AType, const char* AName,
                                    quint8 ADecimals = 2) {
    TVClass_ReportFooterLine* line = AFooter->FooterLines()->AddFooterLine();
    line->SetFooterLineType(AType);
    line->SetFooterLineName(S(AName));
    line->SetDecimals(ADecimals);
    return line;
  }
  // Data lines of a name and a value each.
  void Rows(std::initializer_list<std::pair<const char*, const char*>> ARows) {
    // The first text goes into column 0, where a footer label usually stands, the second into
    // column 1, whose values are calculated.
    for (const auto& [name, value] : ARows) FLaidOut->AddLine(L({name, value}));
  }
  TVClass_ReportFooter* Below() const { return FReport->ReportBottomFooter(); }
  TVClass_ReportFooter* Above() const { return FReport->ReportTopFooter(); }
  // Both footers as the calculation adds them: the one above first.
  void AddFooters() {
    // The last argument says where the lines go: false puts them above the data, true below. With
    // this order the lines above already exist when the ones below are calculated.
    FLaidOut->AddFooter(Above(), Cols(), false);
    FLaidOut->AddFooter(Below(), Cols(), true);
  }
  // A copy of the texts of all lines in their present order, footer lines and captions included.
  QList<QStringList> Texts() const {
    QList<QStringList> texts;
    for (qint32 i = 0; i < FLaidOut->LineCount(); ++i) texts << FLaidOut->LineTexts(i);
    return texts;
  }

  std::unique_ptr<TVClass_Report> FReport;
  // Destroyed before the definition, as members are destroyed in reverse order.
  std::unique_ptr<TVClass_GraphicDrawReport> FLaidOut;

 private:
  TResourceLanguage FLanguage = gstr_english;
};

}  // namespace

// Values are changed from their defaults step by step and then sent through the stored forms, so a
// field lost in one of them would come back as its default.
TEST_F(ReportFooters, TheDefinitionsAndTheirStoredForms) {
  const TVClass_ReportFooterLine* fresh = AddLine(Below(), trfoolt_count, "");
  // The defaults are read from this untouched line, since AddLine has already set type, label and
  // decimals of the other one.
  auto line = TVClass_ReportFooterLine::CreateRoot();
  EXPECT_EQ(line->FooterLineType(), trfoolt_count);
  EXPECT_EQ(line->Decimals(), 2);
  EXPECT_EQ(line->CellJoin(), 1);
  EXPECT_DOUBLE_EQ(line->Probability_Alpha(), 0.95);
  EXPECT_FALSE(line->UseConfidenceInterval());
  // The name consists of the position, counted from 1, and the label, which is empty here.
  EXPECT_EQ(fresh->GetUserClassName(), S("1: "));
  EXPECT_EQ(Below()->GetUserClassName(), S("Footers"));
  EXPECT_EQ(Above()->GetUserClassName(), S("Headers"));
  EXPECT_FALSE(Above()->FooterLines()->HasStatisticLines());
  EXPECT_TRUE(FReport->HasFooters());

  // The label is kept plain and in the interface language; the language text wins.
  TVClass_ReportFooterLine* mean = AddLine(Below(), trfoolt_mean, "Mean");
  EXPECT_EQ(mean->GetUserClassName(), S("2: Mean"));
  EXPECT_EQ(mean->GetImageIndex(), 46);
  // Written directly for English, the current language, so FooterLineName has to return it in
  // place of "Mean".
  mean->FooterLineName_LocalizeStrings()->SetString(gstr_english, S("Average"));
  EXPECT_EQ(mean->FooterLineName(), S("Average"));
  mean->SetFooterLineName(QString());
  EXPECT_EQ(mean->FooterLineName_LocalizeStrings()->GetString(gstr_english), QString()) << "an empty label removes it";
  // Set again after the label was removed, because the stored forms below are searched for it.
  mean->SetFooterLineName(S("Mean"));
  TVClass_ReportFooterLine* text = AddLine(Above(), trfoolt_text, "Sums");
  EXPECT_EQ(text->GetImageIndex(), 21);
  Above()->SetGroupRecords(true);
  Above()->SetGroupColumn(1);
  // This and the next two values differ from the defaults checked above: 1 becomes 0, false
  // becomes true, 0.95 becomes 0.9.
  mean->SetCellJoin(0);
  mean->SetUseConfidenceInterval(true);
  mean->SetProbability_Alpha(0.9);

  // The lines below the data are stored under "ReportTopFooter", those above under
  // "ReportBottomFooter".
  const QJsonObject json =
      QJsonDocument::fromJson(FReport->SaveToClassJSONString().toUtf8()).object().value(u"Report").toObject();
  EXPECT_TRUE(QJsonDocument(json.value(u"ReportTopFooter").toObject()).toJson().contains("Mean"));
  EXPECT_TRUE(QJsonDocument(json.value(u"ReportBottomFooter").toObject()).toJson().contains("Sums"));
  // Form 0 is the reload helper, form 1 the XML text and form 2 the JSON text. Each starts with a
  // new report, so nothing is left from the form before.
  for (int form = 0; form < 3; ++form) {
    auto back = TVClass_Report::CreateRoot();
    if (form == 0) back = Reloaded(*FReport);
    else if (form == 1) back->LoadFromClassXMLString(FReport->SaveToClassXMLString());
    else back->LoadFromClassJSONString(FReport->SaveToClassJSONString());
    const TVClass_ReportFooterLines* lines = back->ReportBottomFooter()->FooterLines();
    // The count line added first and the mean line; the mean is therefore at index 1 below.
    ASSERT_EQ(lines->Count(), 2) << form;
    const TVClass_ReportFooterLine* m = lines->FooterLine(1);
    EXPECT_EQ(m->FooterLineName(), S("Mean")) << form;
    EXPECT_EQ(m->FooterLineType(), trfoolt_mean);
    EXPECT_EQ(m->CellJoin(), 0);
    EXPECT_TRUE(m->UseConfidenceInterval());
    EXPECT_DOUBLE_EQ(m->Probability_Alpha(), 0.9);
    EXPECT_TRUE(back->ReportTopFooter()->GroupRecords());
    EXPECT_EQ(back->ReportTopFooter()->GroupColumn(), 1);
    EXPECT_EQ(back->ReportTopFooter()->FooterLines()->FooterLine(0)->FooterLineName(), S("Sums"));
  }
  EXPECT_FALSE(TVClass_Report::CreateRoot()->HasFooters());
}

TEST_F(ReportFooters, CountAndMeanBelowTheData) {
  // The mean of 1, 2 and 3 is shown as "2.00" with the two default decimals, while the count stays
  // "3" without any.
  AddLine(Below(), trfoolt_count, "Count");
  AddLine(Below(), trfoolt_mean, "Mean");
  Rows({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  AddFooters();
  EXPECT_EQ(Texts(), (QList<QStringList>{L({"a", "1"}), L({"b", "2"}), L({"c", "3"}), L({"Count", "3"}),
                                         L({"Mean", "2.00"})}));
  for (qint32 i = 0; i < 5; ++i) EXPECT_EQ(FLaidOut->Line(i)->IsFooterLine, i >= 3) << i;
  // The label covers the first column, each value cell its column; the line's font is
  // in every cell; the name column's texts are no numbers and count nothing.
  const TVClass_VReportLine* mean = FLaidOut->Line(4);
  EXPECT_EQ(FLaidOut->GetCellWide(0, mean->Cells()->Cell(0)), 300);
  EXPECT_EQ(FLaidOut->GetCellWide(1, mean->Cells()->Cell(1)), 500);
  // AddFooter uses the flag on the definition's columns while it works, so it must not be left set
  // afterwards.
  EXPECT_FALSE(Cols()->Column(0)->SumStatisticResults) << "released after the block";
}

TEST_F(ReportFooters, ValuesOfEachKindAndTheirDecimals) {
  // Zero decimals means no rounding to a fixed number of places: 4/3 appears as 1.33333333333 and
  // 2 as "2". A count ignores the setting, so 5 decimals still give "2".
  struct TCase {
    TRepFooterLineType Type;
    quint8 Decimals;
    std::initializer_list<const char*> Values;
    const char* Expected;
  } const cases[] = {
      {trfoolt_mean, 0, {"1", "1", "2"}, "1.33333333333"},
      {trfoolt_mean, 2, {"1", "1", "2"}, "1.33"},
      {trfoolt_mean, 0, {"1", "2", "3"}, "2"},
      {trfoolt_sum, 0, {"1,5", "1"}, "2.5"},
      {trfoolt_sum, 3, {"1.5", "1"}, "2.500"},
      {trfoolt_min, 1, {"4", "-2", "x", "7"}, "-2.0"},
      {trfoolt_max, 0, {"4", "-2", "7"}, "7"},
      {trfoolt_median, 1, {"4", "1", "9"}, "4.0"},
      {trfoolt_count, 5, {"4", "", "n.d.", "1"}, "2"},
      {trfoolt_variance, 2, {"1", "2", "3"}, "1.00"},
      {trfoolt_stddev, 2, {"2", "4", "4", "4", "5", "5", "7", "9"}, "2.14"},
      {trfoolt_varianceCoefficient, 2, {"1", "2", "3"}, "0.50"},
      {trfoolt_count, 0, {}, "0"},
      // A statistic that cannot be computed leaves the cell empty.
      {trfoolt_sum, 2, {"1e308", "1e308"}, ""},
  };
  // Rows and footer lines are both removed first; otherwise the result of one case would stand
  // among the data of the next.
  for (const TCase& c : cases) {
    FLaidOut->Lines()->FreeAll();
    Below()->FooterLines()->FreeAll();
    AddLine(Below(), c.Type, "F", c.Decimals);
    for (const char* v : c.Values) FLaidOut->AddLine(L({"row", v}));
    FLaidOut->AddFooter(Below(), Cols(), true);
    const qint32 last = FLaidOut->LineCount() - 1;
    // The footer is the last line. A decimal comma is read as a point, so "1,5" and "1" sum to
    // 2.5, and texts that are no numbers are skipped. Variance and deviation divide by n - 1: the
    // eight values have mean 5 and squares of 32, and the root of 32/7 is 2.14. Two values of
    // 1e308 exceed the range of a double, which leaves the cell empty.
    EXPECT_EQ(FLaidOut->LineTexts(last), L({"F", c.Expected})) << int(c.Type) << " " << int(c.Decimals);
  }
}

TEST_F(ReportFooters, TheProbabilityChoosesTheConfidenceValue) {
  // One list serves both ways, as numbers for the direct calculation and as cell texts for the
  // report.
  const QStringList values = L({"10", "12", "11", "13", "12", "11"});
  TVD_ValueArray numbers;
  for (const QString& v : values) numbers.push_back(v.toDouble());
  TSummaryStatisticResults expected;
  // The options choose which groups of results are calculated, so they have to be set before the
  // call.
  expected.StatisticOptions = {tsumsto_alphastatistic, tsumsto_confidence_gost};
  CalcValueStatistics(numbers, expected);
  struct TCase {
    TRepFooterLineType Type;
    double Probability;
    double Value;
  } const cases[] = {
      {trfoolt_PAlpha, 0.95, expected.Res_PAlpha[talpha95]},
      {trfoolt_CoefficientYg, 0.85, expected.Res_Yg[talpha85]},
      {trfoolt_NumberX, 0.99, expected.Res_GroundX[talpha99]},
      {trfoolt_PAlpha, 0.5, 0.0},
  };
  // A probability picks the result of its confidence level: 0.95 reads the entry talpha95. For
  // 0.5, which matches no level used here, the cell is expected to show 0.0000.
  for (const TCase& c : cases) {
    FLaidOut->Lines()->FreeAll();
    Below()->FooterLines()->FreeAll();
    AddLine(Below(), c.Type, "P", 4)->SetProbability_Alpha(c.Probability);
    for (const QString& v : values) FLaidOut->AddLine({S("row"), v});
    FLaidOut->AddFooter(Below(), Cols(), true);
    // value(1) gives an empty text when the cell is missing, so the comparison fails without an
    // access past the end.
    EXPECT_EQ(FLaidOut->LineTexts(FLaidOut->LineCount() - 1).value(1), QString::number(c.Value, 'f', 4))
        << int(c.Type) << " " << c.Probability;
  }
}

// A group is a run of neighbouring rows, and each run gets its own set of footer lines.
TEST_F(ReportFooters, GroupsOfRowsSharingTheGroupColumnsText) {
  AddLine(Below(), trfoolt_count, "n");
  Below()->SetGroupRecords(true);
  Below()->SetGroupColumn(0);
  // A row without a group text belongs to the group before it.
  Rows({{"A", "1"}, {"A", "2"}, {"", "3"}, {"B", "4"}});
  FLaidOut->AddFooter(Below(), Cols(), true);
  // The row without a name counts for A, so A has 3 rows and B has 1, and each count follows its
  // own group.
  EXPECT_EQ(Texts(), (QList<QStringList>{L({"A", "1"}), L({"A", "2"}), L({"", "3"}), L({"n", "3"}), L({"B", "4"}),
                                         L({"n", "1"})}));

  // Above the groups, in the footer's order; a caption between the rows ends a group.
  FLaidOut->Lines()->FreeAll();
  // The footer below still has its count line and grouping, but AddFooter is called for the one
  // above only, so no "n" line appears.
  Above()->SetGroupRecords(true);
  Above()->SetGroupColumn(0);
  AddLine(Above(), trfoolt_text, "Group");
  AddLine(Above(), trfoolt_sum, "sum", 0);
  Rows({{"A", "1"}, {"A", "2"}});
  // The caption carries the group text "A" as well. It still splits the rows into 1 + 2 = 3 and 5,
  // and it stays in front of the second group's lines.
  FLaidOut->AddLine(L({"A", "Caption"}))->IsDynCaption = true;
  Rows({{"A", "5"}});
  FLaidOut->AddFooter(Above(), Cols(), false);
  EXPECT_EQ(Texts(), (QList<QStringList>{L({"Group"}), L({"sum", "3"}), L({"A", "1"}), L({"A", "2"}),
                                         L({"A", "Caption"}), L({"Group"}), L({"sum", "5"}), L({"A", "5"})}));

  // A group column past the columns makes one block of the whole report.
  FLaidOut->Lines()->FreeAll();
  // The report has columns 0 and 1, so 2 is the first index past them and A and B are counted
  // together.
  Below()->SetGroupColumn(2);
  Rows({{"A", "1"}, {"B", "2"}});
  FLaidOut->AddFooter(Below(), Cols(), true);
  EXPECT_EQ(Texts(), (QList<QStringList>{L({"A", "1"}), L({"B", "2"}), L({"n", "2"})}));
}

// Every line that is not data has a number in the value column or stands between the rows, so a
// wrong count would differ from 3.
TEST_F(ReportFooters, ABottomCountCountsDataRowsOnly) {
  AddLine(Above(), trfoolt_count, "above");
  AddLine(Below(), trfoolt_count, "below");
  // The 7 is a number and would be counted if captions were not left out; the caption repeated
  // after the page break has one too, under its other flag.
  FLaidOut->AddLine(L({"Name", "7"}))->IsDynCaption = true;
  Rows({{"a", "1"}, {"b", "2"}});
  FLaidOut->Lines()->AddNewPageCommand();
  FLaidOut->AddLine(L({"Name", "7"}))->InsertedDynCaption = true;
  Rows({{"c", "3"}});
  // The line above is inserted first and shows a 3 in the value column; the count below must not
  // take it for a fourth value.
  AddFooters();
  EXPECT_EQ(Texts().first(), L({"above", "3"}));
  EXPECT_EQ(Texts().last(), L({"below", "3"})) << "neither the captions, the page break nor the line above count";
}

TEST_F(ReportFooters, TextLinesJoinedLabelsAndHiddenColumns) {
  Columns({300, 500, 200});
  // A hidden column: it does not count for widths and joined labels, though its values can still
  // be calculated.
  Params(2)->IsEmptyColumn = true;
  // Takes the first column out of the footers, which shows in the line without a label.
  Params(0)->SetUseInFooter(false);
  TVClass_ReportFooterLine* text = AddLine(Below(), trfoolt_text, "Total");
  text->Font()->SetFontSize(14);
  TVClass_ReportFooterLine* wide = AddLine(Below(), trfoolt_max, "Max", 0);
  // The label covers the two visible columns, so the value cell that follows belongs to the third
  // one: the larger of 5 and 6.
  wide->SetCellJoin(2);
  TVClass_ReportFooterLine* none = AddLine(Below(), trfoolt_max, "unused", 0);
  none->SetCellJoin(0);
  FLaidOut->AddLine(L({"9", "1", "5"}));
  FLaidOut->AddLine(L({"8", "2", "6"}));
  FLaidOut->AddFooter(Below(), Cols(), true);
  // A text line is one cell as wide as the visible columns.
  const TVClass_VReportCells* cells = FLaidOut->Line(2)->Cells();
  ASSERT_EQ(cells->Count(), 1);
  EXPECT_EQ(cells->Cell(0)->CellText(), S("Total"));
  EXPECT_EQ(cells->Cell(0)->CellDesign()->CellWide(), 800);
  EXPECT_EQ(cells->Cell(0)->CellDesign()->Font()->FontSize(), 14);
  // A label over two columns (hidden ones not counted), then the columns after them.
  EXPECT_EQ(FLaidOut->LineTexts(3), L({"Max", "6"}));
  // The joined label is 300 + 500 wide as well.
  EXPECT_EQ(FLaidOut->Line(3)->Cells()->Cell(0)->CellDesign()->CellWide(), 800);
  // Without a label every column has a cell, hidden ones too; a column not in the
  // footers stays empty.
  EXPECT_EQ(FLaidOut->LineTexts(4), L({"", "2", "6"}));
  // The hidden column keeps its own width in a line that gives every column a cell.
  EXPECT_EQ(FLaidOut->Line(4)->Cells()->Cell(2)->CellDesign()->CellWide(), 200);
}

// AddFooter also changes the data rows it follows: the last one gets its closing line, and a value
// outside the confidence interval gets the column's design.
TEST_F(ReportFooters, TheLastRowClosesAndOutliersGetTheConfidenceDesign) {
  TVClass_VReportCellDesign* design = Cols()->Column(1)->CellDesigns()->AddDesign();
  // The condition marks this design as the one for outliers; the colour set next makes its use
  // visible in the cell.
  design->SetCellConditionType(tcd_ConfidenceCondition);
  design->Font()->SetFontColor(0x0000FF);
  TVClass_ReportFooterLine* mean = AddLine(Below(), trfoolt_mean, "Mean", 1);
  mean->SetUseConfidenceInterval(true);
  // Without the 90 the other nine values sum to 93, and 93/9 gives 10.3. With it the mean would be
  // 18.3.
  for (const char* v : {"10", "10", "11", "10", "11", "10", "10", "11", "10", "90"}) FLaidOut->AddLine(L({"r", v}));
  TVClass_VReportCells* last = FLaidOut->Line(9)->Cells();
  // Two cell types without a bottom line, so the change made for closing the table can be seen on
  // each.
  last->Cell(0)->SetCellType(rpct_SimpleLeft);
  last->Cell(1)->SetCellType(rpct_Line);
  FLaidOut->AddFooter(Below(), Cols(), true);
  EXPECT_EQ(last->Cell(0)->CellType(), rpct_Simple);
  EXPECT_EQ(last->Cell(1)->CellType(), rpct_SimpleBottom);
  // The outlier is left out of the mean and its cell marked; the others are not.
  EXPECT_EQ(FLaidOut->LineTexts(10), L({"Mean", "10.3"}));
  ASSERT_NE(last->Cell(1)->CellDesign(), nullptr);
  EXPECT_EQ(last->Cell(1)->CellDesign()->Font()->FontColor(), 0x0000FF);
  // A value inside the interval has no design of its own, so the marking stays limited to the
  // outlier.
  EXPECT_EQ(FLaidOut->Line(0)->Cells()->Cell(1)->CellDesign(), nullptr);
}
