// Report columns: the default column, width sums, titles in several languages, lines
// taken from other columns, barcode rotation, cell designs and legend texts.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/reloaded.h"

namespace {

// QString compares null and empty strings as equal, so S("") also matches a result of QString().
QString S(const char* A) { return QString::fromUtf8(A); }

// Column titles are written to and read from the entry for CurrentUILanguage, a global. The
// fixture pins it to English so that the expected texts hold, and puts the former value back so
// that a test switching languages cannot affect later suites.
class ReportColumns : public ::testing::Test {
 protected:
  // Runs once, before the first SetUp, so the registry and tables are shared by the tests of this
  // suite rather than rebuilt for each.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    FLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  // gtest calls this even after a failed ASSERT has left the test body early, so the language is
  // restored then too.
  void TearDown() override { CurrentUILanguage = FLanguage; }

 private:
  TResourceLanguage FLanguage = gstr_english;
};

// A report with columns of these widths (the first reuses the default column).
std::unique_ptr<TVClass_Report> ReportWithWidths(std::initializer_list<quint16> AWidths) {
  auto report = TVClass_Report::CreateRoot();
  bool first = true;
  for (quint16 w : AWidths) {
    // A new report already holds one column. Adding one for the first width as well would leave
    // that default column at index 0 and shift every index the tests use. With an empty list the
    // report keeps its default column and that column's own width.
    TVClass_ReportCol* column = first ? report->ReportCols()->Column(0) : report->ReportCols()->AddColumn();
    column->GetColParams()->SetColumnWidth(w);
    first = false;
  }
  return report;
}

}  // namespace

// The default column can arise in two ways: on creation, and on loading a document whose column
// array is empty. Both reports go through the same checks.
TEST_F(ReportColumns, AnEmptyColumnListGetsOneDepthColumn) {
  auto report = TVClass_Report::CreateRoot();
  // Loaded from a file without columns.
  QJsonObject root = QJsonDocument::fromJson(report->SaveToClassJSONString().toUtf8()).object();
  // toObject returns a copy, so the emptied array reaches the document only once r is inserted
  // into root again.
  QJsonObject r = root.value(u"Report").toObject();
  r.insert(u"ReportCols", QJsonArray());
  root.insert(u"Report", r);
  auto loaded = TVClass_Report::CreateRoot();
  loaded->LoadFromClassJSONString(QString::fromUtf8(QJsonDocument(root).toJson()));
  for (const TVClass_Report* rep : {report.get(), loaded.get()}) {
    const TVClass_ReportCols* columns = rep->ReportCols();
    // ASSERT leaves the test here, so Column(0) is not read from a list of the wrong length.
    ASSERT_EQ(columns->Count(), 1);
    const TVClass_ReportCol* column = columns->Column(0);
    EXPECT_EQ(column->GetTextParams()->Text(), S("$DEPTH$"));
    EXPECT_EQ(column->GetColParams()->ColumnWidth(), 200);
    EXPECT_EQ(column->GetColParams()->ColumnTitle(), S("Column 1"));
    EXPECT_EQ(column->SortID, 1);
  }
  // A second column added gets the option defaults.
  const TVClass_ReportColParams* p = report->ReportCols()->AddColumn()->GetColParams();
  // The option default of 400 differs from the 200 of the automatic depth column, so the two kinds
  // of new column must not be treated as alike.
  EXPECT_EQ(p->ColumnWidth(), 400);
  EXPECT_TRUE(p->Visible());
  EXPECT_TRUE(p->UseInFooter());
  EXPECT_TRUE(p->AutoRowHeight());
  EXPECT_EQ(p->MinRowHeight(), 80);
  EXPECT_EQ(p->ReportColumnType(), rpcolt_Text);
  EXPECT_EQ(p->PictureType(), 6);
  EXPECT_TRUE(p->PictureBarCodeOptions()->ShowText());
  EXPECT_EQ(p->ColumnWidthDynamic, 0);
  ASSERT_NE(p->ReportColContentOptions(), nullptr);
  // Loading renumbers the columns in list order.
  auto back = Reloaded(*report);
  // SortID counts from 1 while Column() counts from 0, so the column at index 1 carries 2.
  EXPECT_EQ(back->ReportCols()->Column(1)->SortID, 2);
}

TEST_F(ReportColumns, WidthSumsLeaveOutEmptyColumns) {
  auto report = ReportWithWidths({400, 200, 300});
  TVClass_ReportCols* columns = report->ReportCols();
  columns->Column(1)->GetColParams()->IsEmptyColumn = true;
  const struct {
    qint32 Count;
    qint32 Sum;
  } cases[] = {{0, 700}, {1, 400}, {2, 400}, {3, 700}, {10, 700}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(columns->GetSumColWidth(c.Count), c.Sum) << c.Count;
  // The dynamic widths become 10, 20 and 30. The empty middle column is left out again, so the
  // full sum is 10 + 30 = 40.
  for (qint32 i = 0; i < 3; ++i) columns->Column(i)->GetColParams()->ColumnWidthDynamic = 10 * (i + 1);
  EXPECT_EQ(columns->GetSumColWidthDynamic(0), 40);
  EXPECT_EQ(columns->GetSumColWidthDynamic(1), 10);
}

TEST_F(ReportColumns, LinesFromAnotherColumn) {
  auto report = ReportWithWidths({100, 100, 100, 100, 100});
  TVClass_ReportCols* columns = report->ReportCols();
  auto params = [&](qint32 i) { return columns->Column(i)->GetColParams(); };
  EXPECT_FALSE(columns->DoReportLineFromOtherColumn()) << "no column takes lines";

  // Image -1 with an empty message stands for an allowed source; a refused one yields 420 and a
  // reason.
  struct TCase {
    const char* Name;
    qint32 Column, Value;
    qint32 Image;
    const char* Message;
  };
  params(1)->SetUseLineFromOtherColumn(true);
  params(1)->SetLineFromOtherColumn(0);
  // Column 0 is switched on without naming a source. The case "into a cycle" rests on this: 2 -> 1
  // -> 0 continues with whatever source column 0 starts with, and that has to close a loop.
  params(0)->SetUseLineFromOtherColumn(true);
  params(2)->SetUseLineFromOtherColumn(true);
  params(2)->SetLineFromOtherColumn(3);
  params(4)->SetUseLineFromOtherColumn(true);
  params(4)->SetLineFromOtherColumn(3);
  // The starting links are 1 -> 0, 2 -> 3 and 4 -> 3, and column 3 takes no lines, so a path ends
  // there. Trying 4 for column 2 gives 2 -> 4 -> 3, which ends and is allowed. Trying 1 for column
  // 0 gives 0 -> 1 -> 0, which is refused.
  const TCase cases[] = {
      {"itself", 2, 2, 420, "Must not refer to itself."},
      {"beyond the list", 2, 7, 420, "The element is not present in the target."},
      {"negative", 2, -1, 420, "The element is not present in the target."},
      {"0 to 1 while 1 takes 0", 0, 1, 420, "Circular reference"},
      {"a chain", 2, 4, -1, ""},
      {"a column not taking lines", 2, 3, -1, ""},
      {"into a cycle", 2, 1, 420, "Circular reference"},
  };
  for (const TCase& c : cases) {
    const quint16 before = params(c.Column)->LineFromOtherColumn();
    // Both outputs start with values no case expects, which shows that the check overwrites them
    // on success as well as on refusal.
    qint32 image = 0;
    QString message = S("x");
    const bool ok = columns->CanUseLineFromOtherColumn(columns->Column(c.Column), c.Value, image, message);
    EXPECT_EQ(ok, c.Image == -1) << c.Name;
    EXPECT_EQ(image, c.Image) << c.Name;
    EXPECT_EQ(message, S(c.Message)) << c.Name;
    // The short overload has to reach the same verdict as the one that reports image and message.
    EXPECT_EQ(columns->CanUseLineFromOtherColumn(columns->Column(c.Column), c.Value), ok) << c.Name;
    EXPECT_EQ(params(c.Column)->LineFromOtherColumn(), before) << c.Name << ": the check changes nothing";
  }
  // One loop turns the answer false for the whole list, although 2 -> 3 and 4 -> 3 are still valid
  // at this point.
  params(0)->SetLineFromOtherColumn(1);
  EXPECT_FALSE(columns->DoReportLineFromOtherColumn()) << "0 -> 1 -> 0";
  params(0)->SetLineFromOtherColumn(0);
  EXPECT_FALSE(columns->DoReportLineFromOtherColumn()) << "0 takes itself";
  params(0)->SetUseLineFromOtherColumn(false);
  // With column 0 switched off, 1 -> 0, 2 -> 3 and 4 -> 3 all end at a column that takes no lines.
  // At least one column takes lines and no path loops, so the answer is true.
  EXPECT_TRUE(columns->DoReportLineFromOtherColumn());
  params(3)->SetUseLineFromOtherColumn(true);
  params(3)->SetLineFromOtherColumn(2);
  EXPECT_FALSE(columns->DoReportLineFromOtherColumn()) << "2 -> 3 -> 2";
}

TEST_F(ReportColumns, BarcodeRotation) {
  auto options = TVClass_PictureBarCodeOptions::CreateRoot();
  const struct {
    qint16 Angle;
    // Angles are in tenths of a degree and are rounded down to a quarter turn: 899 still reads as
    // ra0 and 900 as raPlus90. From 2700 upwards the result stays raMinus90. Negative angles do
    // not wrap round, so -900 reads as ra0.
    TcxRotationAngle Rotation;
  } reads[] = {{-900, ra0}, {0, ra0}, {899, ra0}, {900, raPlus90}, {1799, raPlus90}, {1800, ra180},
               {2699, ra180}, {2700, raMinus90}, {3000, raMinus90}};
  for (const auto& c : reads) {
    options->SetRotationAngle(c.Angle);
    EXPECT_EQ(options->CXRotationAngle(), c.Rotation) << c.Angle;
  }
  const struct {
    TcxRotationAngle Rotation;
    qint16 Angle;
  } writes[] = {{raPlus90, 900}, {raMinus90, 2700}, {ra180, 1800}, {ra0, 0}};
  for (const auto& c : writes) {
    options->SetCXRotationAngle(c.Rotation);
    EXPECT_EQ(options->RotationAngle(), c.Angle) << int(c.Rotation);
  }
}

// A column's title text (the CSV's titles line) is one line: every form of line break a blank.
TEST_F(ReportColumns, TheTitleTextIsOneLine) {
  auto report = TVClass_Report::CreateRoot();
  TVClass_ReportCol* column = report->ReportCols()->Column(0);
  // The pair \r\n must give a single blank. Replacing each character on its own would give two and
  // fail the first case.
  for (const QString& title : {S("Bottom\r\n[m]"), S("Bottom\r[m]"), S("Bottom\n[m]")}) {
    column->GetColParams()->SetColumnTitle(title);
    EXPECT_EQ(column->ColumnTitleText(), S("Bottom [m]"));
  }
}

// FinalTitle picks by precedence: the translated title while TitleTranslated is set, otherwise the
// RTF text if UseRTFColumnTitle is on, otherwise the plain title in the current language. The
// steps below switch these on one after another.
TEST_F(ReportColumns, TitlesInSeveralLanguages) {
  auto report = TVClass_Report::CreateRoot();
  TVClass_ReportColParams* p = report->ReportCols()->Column(0)->GetColParams();
  p->SetColumnTitle(S("Depth"));
  // The same setter now fills the German entry. The English text has to survive this, as the check
  // after switching back shows.
  CurrentUILanguage = gstr_german;
  p->SetColumnTitle(S("Tiefe"));
  EXPECT_EQ(p->ColumnTitle(), S("Tiefe"));
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(p->ColumnTitle(), S("Depth"));
  EXPECT_EQ(p->FinalTitle(), S("Depth"));
  p->SetRTFText(S("{\\rtf1 D}"));
  p->SetUseRTFColumnTitle(true);
  EXPECT_EQ(p->FinalTitle(), S("{\\rtf1 D}"));
  p->TranslatedTitle = S("Depth 2");
  p->TitleTranslated = true;
  EXPECT_EQ(p->FinalTitle(), S("Depth 2"));
  p->SetRTFText(S("{\\rtf1 E}"));
  EXPECT_FALSE(p->TitleTranslated) << "a new title drops the translation";
  // A title stored only in the plain property (older files) moves into the list.
  QJsonObject root = QJsonDocument::fromJson(report->SaveToClassJSONString().toUtf8()).object();
  QJsonObject r = root.value(u"Report").toObject();
  QJsonArray columns = r.value(u"ReportCols").toArray();
  QJsonObject column = columns.at(0).toObject();
  QJsonObject params = column.value(u"ColParams").toObject();
  // Removing the localized list leaves the plain property as the sole source of the title. The
  // edited copies are then put back from the innermost object outwards, since a change to a copy
  // does not reach its parent.
  params.remove(u"ReportColHeaderText");
  params.insert(u"ColumnTitle", S("Old"));
  column.insert(u"ColParams", params);
  columns.replace(0, column);
  r.insert(u"ReportCols", columns);
  root.insert(u"Report", r);
  auto loaded = TVClass_Report::CreateRoot();
  loaded->LoadFromClassJSONString(QString::fromUtf8(QJsonDocument(root).toJson()));
  const TVClass_ReportColParams* lp = loaded->ReportCols()->Column(0)->GetColParams();
  EXPECT_EQ(lp->ColumnTitle(), S("Old"));
  // The old text lands in the English entry, English being the UI language during the load.
  EXPECT_EQ(lp->ReportColHeaderText()->Title_LocalizeStrings()->GetString(gstr_english), S("Old"));
  // With items in the list the plain property is not read.
  EXPECT_EQ(Reloaded(*report)->ReportCols()->Column(0)->GetColParams()->ColumnTitle(), S("Depth"));
}

TEST_F(ReportColumns, DuplicateEntryFlagsOfAllColumns) {
  auto report = ReportWithWidths({100, 100});
  TVClass_ReportCols* columns = report->ReportCols();
  EXPECT_FALSE(columns->RemoveDuplicateEntrysOnAllCols());
  columns->Column(0)->GetColParams()->SetRemoveDuplicateEntrys(true);
  // The query demands the flag on every column, so one of two is not enough.
  EXPECT_FALSE(columns->RemoveDuplicateEntrysOnAllCols());
  columns->Column(1)->GetColParams()->SetRemoveDuplicateEntrys(true);
  EXPECT_TRUE(columns->RemoveDuplicateEntrysOnAllCols());
  columns->DisableDuplicateEntrysOnAllCols();
  EXPECT_FALSE(columns->Column(0)->GetColParams()->RemoveDuplicateEntrys());
  EXPECT_FALSE(columns->Column(1)->GetColParams()->RemoveDuplicateEntrys());
  EXPECT_TRUE(columns->Column(0)->IsBasicReportColumn());
  report->SetReportType(grfrp_calculated);
  // The column itself was not touched: its answer follows the type of the report it belongs to.
  EXPECT_FALSE(columns->Column(0)->IsBasicReportColumn());
  EXPECT_FALSE(columns->Column(0)->PortalEnabled()) << "no graphic above";
}

// Each design gets its own font colour, which serves as a mark for telling which one was chosen.
TEST_F(ReportColumns, TheFirstDesignThatHoldsColoursTheCell) {
  auto report = TVClass_Report::CreateRoot();
  TVClass_ReportCol* column = report->ReportCols()->Column(0);
  TVClass_VReportCellDesigns* designs = column->CellDesigns();
  auto add = [&](Tcdtype AType, const char* ACondition, qint32 AColor) {
    TVClass_VReportCellDesign* d = designs->AddDesign();
    d->SetCellConditionType(AType);
    d->SetCondition(S(ACondition));
    d->Font()->SetFontColor(AColor);
    return d;
  };
  add(tcd_resultcondition, "", 1);                       // empty: never applies
  add(tcd_ConfidenceCondition, "$%CELLTEXT$ > 0", 2);    // only for footers
  add(tcd_resultcondition, "$%CELLTEXT$ >>> 5", 3);     // a syntax error counts false
  add(tcd_resultcondition, "$%CELLTEXT$ > 5", 4);
  add(tcd_resultcondition, "$%CELLTEXT$ > 1", 5);        // holds too, but comes later
  EXPECT_TRUE(designs->Design(0)->BackGround()->GetOutLine()->GetPVByte(1) == 0) << "a new design has no outline";
  EXPECT_EQ(designs->Design(3)->CellFieldType(), vardft_Double);

  struct TCase {
    const char* Text;
    // Designs are tried in list order. For 7,5 the first three drop out and "> 5" holds, giving 4,
    // even though "> 1" would hold too. For 3 only "> 1" holds, giving 5. For 0 and for an empty
    // text nothing holds. Comma and point both work as the decimal sign.
    qint32 Color;  // -1: no design
  } const cases[] = {{"7,5", 4}, {"7.5", 4}, {"3", 5}, {"0", -1}, {"", -1}};
  for (const TCase& c : cases) {
    // A fresh cell for each case keeps a design chosen for the previous text from passing as the
    // result of this one.
    auto cell = TVClass_VReportCell::CreateRoot();
    cell->SetCellText(S(c.Text));
    column->CalculateCellDesignAndURL(cell.get(), nullptr, nullptr, nullptr, false);
    if (c.Color < 0) {
      EXPECT_EQ(cell->CellDesign(), nullptr) << c.Text;
    } else {
      ASSERT_NE(cell->CellDesign(), nullptr) << c.Text;
      EXPECT_EQ(cell->CellDesign()->Font()->FontColor(), c.Color) << c.Text;
    }
    EXPECT_FALSE(cell->HasTrueLink);
    EXPECT_EQ(cell->TrueLinkColor, 0u);
    EXPECT_EQ(cell->VLLinkParams(), nullptr) << "portal switch off";
  }
  // Footer cells take the first confidence design, whatever its condition.
  auto footer = TVClass_VReportCell::CreateRoot();
  // Clearing the condition would rule out a result design, so colour 2 below shows that the footer
  // path does not evaluate it.
  designs->Design(1)->SetCondition(QString());
  column->CalculateCellConfidence(footer.get());
  ASSERT_NE(footer->CellDesign(), nullptr);
  EXPECT_EQ(footer->CellDesign()->Font()->FontColor(), 2);
  // Record-condition fields are asked of the query.
  add(tcd_recordcondition, "$was:depth$ > 2", 6);
  QStringList fields;
  designs->AddQueryFieldNames(fields);
  // The name comes out in upper case with the colon turned into a point. The $%CELLTEXT$
  // conditions add no names, since the list holds just this one.
  EXPECT_EQ(fields, QStringList{S("WAS.DEPTH")});
}

TEST_F(ReportColumns, CellsAndTheirDocuments) {
  auto cell = TVClass_VReportCell::CreateRoot();
  EXPECT_EQ(cell->CellType(), rpct_Simple);
  cell->SetCellText(S("x"));
  // Design and link are both requested before the cell is reloaded, so the nulls found afterwards
  // come from storing and not from a cell that had neither.
  cell->CellDesignNeeded()->SetCellWide(50);
  cell->VLLinkParamsNeeded();
  // Design and link are not part of the stored cell.
  auto back = Reloaded(*cell);
  EXPECT_EQ(back->CellText(), S("x"));
  EXPECT_EQ(back->CellDesign(), nullptr);
  EXPECT_EQ(back->VLLinkParams(), nullptr);
  cell->RemoveVLLinkParams();
  EXPECT_EQ(cell->VLLinkParams(), nullptr);

  const struct {
    const char* Text;
    const char* Project;
  } cases[] = {{"DATABASE", "DBDEF"}, {"database", "DBDEF"}, {"ABC123\\plan.pdf", "ABC123"}, {"AB", "AB"}};
  for (const auto& c : cases) {
    cell->SetCellText(S(c.Text));
    QString project, document;
    cell->GetDocumentLink(project, document);
    EXPECT_EQ(project, S(c.Project)) << c.Text;
    EXPECT_EQ(document, S(c.Text));
  }
  cell->LaborCellFlag = vrcf_ReportLaborDynCaptionRemove;
  EXPECT_TRUE(cell->IsDynCaption());
  // The caption flag alone does not make a caption repeat; RepeatDynCaption has to be set as well.
  EXPECT_FALSE(cell->IsRepeatDynCaption());
  cell->RepeatDynCaption = true;
  EXPECT_TRUE(cell->IsRepeatDynCaption());
  cell->LaborCellFlag = vrcf_ReportLaborTextLineFixed;
  EXPECT_FALSE(cell->IsDynCaption());
}

TEST_F(ReportColumns, LegendTexts) {
  auto macros = TVClass_LegendMacros::CreateRoot();
  // "?" marks an index with no macro behind it, which includes the master text of an empty list.
  // An existing macro whose text is not yet calculated gives an empty string instead, so the two
  // states can be told apart.
  EXPECT_EQ(macros->GetMasterLegendText(), S("?"));
  EXPECT_EQ(macros->GetMasterLegendMacro(), QString());
  macros->AddMacro(S("%MESPARAMLONG"));
  EXPECT_EQ(macros->GetLegendText(0), QString()) << "not calculated yet";
  EXPECT_EQ(macros->GetLegendText(-1), S("?"));
  EXPECT_EQ(macros->GetLegendText(1), S("?"));
  macros->Item(0)->LegendText = S("Chloride");
  // The master text and macro come from the first item.
  EXPECT_EQ(macros->GetMasterLegendText(), S("Chloride"));
  EXPECT_EQ(macros->GetMasterLegendMacro(), S("%MESPARAMLONG"));
  macros->ResetLegendTexts();
  // Resetting clears the calculated text but keeps the macro itself, so the result is empty rather
  // than "?", and the macro still survives a reload.
  EXPECT_EQ(macros->GetMasterLegendText(), QString());
  EXPECT_EQ(Reloaded(*macros)->GetMasterLegendMacro(), S("%MESPARAMLONG"));

  auto report = TVClass_Report::CreateRoot();
  TVClass_ReportColLegendText* legend = report->ReportCols()->Column(0)->ReportColLegendText();
  EXPECT_FALSE(legend->ShowAlways());
  legend->SetLegendText(S("Depth below ground"));
  EXPECT_EQ(legend->LegendText_LocalizeStrings()->GetString(gstr_english), S("Depth below ground"));
  EXPECT_EQ(Reloaded(*report)->ReportCols()->Column(0)->ReportColLegendText()->LegendText(), S("Depth below ground"));
}

TEST_F(ReportColumns, AnOldLegendMacroKeepsItsText) {
  auto macro = TVClass_LegendMacro::CreateRoot();
  // Files of older versions hold only the plain text.
  macro->SetPVString(1, S("%MESPARAM"));
  auto back = Reloaded(*macro);
  EXPECT_EQ(back->Macro(), S("%MESPARAM"));
  EXPECT_EQ(back->Macro_LocalizeStrings()->GetString(gstr_english), S("%MESPARAM"));
}
