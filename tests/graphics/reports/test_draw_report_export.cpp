// A laid-out report written into a worksheet: the title row, typed cells by the column's
// text format, alignments, several reports in one sheet, and the file another reader sees.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/spreadsheets/excel_adapter.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/draw_report_export.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/class_registry.h"
#include "support/openpyxl_reader.h"

namespace {

// Small reports are built in memory, exported into a worksheet and checked cell by cell, first in
// the adapter and then in the saved file as openpyxl reads it. The export returns the next free
// row, which lets a second report continue below the first. A start row of zero brings the title
// row, a later one only the data. Number and date texts are read with a decimal comma and the date
// order set by the fixture, so that order has to be in place before an export.
QString S(const char* t) { return QString::fromUtf8(t); }

// Describes one column for Report(). When Name and Text are both empty, the column has no title at
// all.
struct TColumn {
  const char* Name;
  const char* Text;
  quint8 Format;    // cell text format: 2 number, 4 date
  quint8 HorAlign;  // 0 left, 1 centre, 2 right
};

class DrawReportExport : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    // The order is global, so it is saved here and put back in TearDown for the tests that follow.
    SavedOrder = DateOrder;
    // With this order 24.12.2020 is read as 24 December 2020, which the date cases rely on.
    DateOrder = {0, 1, 2};
  }
  void TearDown() override { DateOrder = SavedOrder; }

  // A report element with these columns, laid out into these lines.
  static std::unique_ptr<TVClass_DrawReport> Report(const std::vector<TColumn>& AColumns,
                                                    const std::vector<QStringList>& ALines) {
    auto element = TVClass_DrawReport::CreateRoot();
    TVClass_ReportCols* columns = element->Report()->ReportCols();
    for (size_t i = 0; i < AColumns.size(); ++i) {
      // A new report already has its first column, so index 0 is set up in place and only the
      // later ones are added. Adding all of them would leave an extra column in front.
      TVClass_ReportCol* column = i == 0 ? columns->Column(0) : columns->AddColumn();
      column->GetColParams()->SetColumnName(S(AColumns[i].Name));
      column->GetTextParams()->SetText(S(AColumns[i].Text));
      column->GetColParams()->SetCellTextFormat(AColumns[i].Format);
      column->GetColParams()->SetHorAlign(AColumns[i].HorAlign);
    }
    auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
    // Runs after the loop because it takes over the settings of the finished columns.
    laidOut->RefreshColumnDefaults(columns);
    for (const QStringList& line : ALines) laidOut->AddLine(line);
    // The element owns the laid-out report from here on; laidOut is empty afterwards.
    element->SetGraphicDrawReport(std::move(laidOut));
    return element;
  }

  // Mixes cells that fit their column's format with cells that do not: "n.d." in the number
  // column, "unknown" and an empty text in the date column, and a text that looks like a formula.
  static std::unique_ptr<TVClass_DrawReport> Samples() {
    auto report = Report({{"Depth", "", 2, 2}, {"Date", "", 4, 0}, {"Note", "", 0, 1}},
                         {{S("3,50"), S("24.12.2020"), S("=1+1")},
                          {S("n.d."), S("unknown"), S("a\r\nb\rc")},
                          {S("12,345"), S(""), S("7")}});
    // A centred cell design wins over its right-aligned column.
    report->GraphicDrawReport()->Line(2)->Cells()->Cell(0)->CellDesignNeeded()->Font()->SetSpecialHorAlign(1);
    return report;
  }

  std::array<quint8, 3> SavedOrder{};
  QTemporaryDir Dir;
};

TEST_F(DrawReportExport, CellsAreTypedByTheColumnFormatAndNeverFormulas) {
  auto report = Samples();
  TExcelAdapter book;
  // One title row and three lines, so the next free row is 4.
  EXPECT_EQ(ExportDrawReportToExcel(*report, book, 0, 0), 4);
  EXPECT_FALSE(book.Updating());
  struct {
    qint32 Row, Col;
    TExcelCellType Type;
    double Number;
    const char* Text;
    const char* Format;
    TExcelHorAlign Align;
  } const cases[] = {
      {0, 0, TExcelCellType::String, 0, "Depth", "", TExcelHorAlign::General},
      {0, 2, TExcelCellType::String, 0, "Note", "", TExcelHorAlign::General},
      {1, 0, TExcelCellType::Float, 3.5, "", "#0.00", TExcelHorAlign::Right},
      {1, 1, TExcelCellType::DateTime, 0, "", "", TExcelHorAlign::Left},
      {1, 2, TExcelCellType::String, 0, "=1+1", "", TExcelHorAlign::Center},
      {2, 0, TExcelCellType::String, 0, "n.d.", "", TExcelHorAlign::Right},
      {2, 1, TExcelCellType::String, 0, "unknown", "", TExcelHorAlign::Left},
      {2, 2, TExcelCellType::String, 0, "a\nb\nc", "", TExcelHorAlign::Center},
      {3, 0, TExcelCellType::Float, 12.345, "", "#0.000", TExcelHorAlign::Center},
      {3, 1, TExcelCellType::String, 0, "", "", TExcelHorAlign::Left},
  };
  // The number format follows the decimals of the report text: "3,50" gives 3.5 with two places,
  // "12,345" gives three. A text that is no number or date stays a string but keeps its column's
  // alignment, as "n.d." does at the right.
  for (const auto& c : cases) {
    const TExcelCell* cell = book.Cell(c.Row, c.Col);
    ASSERT_NE(cell, nullptr) << c.Row << "/" << c.Col;
    EXPECT_EQ(cell->Type, c.Type) << c.Row << "/" << c.Col;
    EXPECT_EQ(cell->HorAlign, c.Align) << c.Row << "/" << c.Col;
    if (c.Type == TExcelCellType::String) { EXPECT_EQ(cell->Text, S(c.Text)) << c.Row << "/" << c.Col; }
    if (c.Type == TExcelCellType::Float) {
      EXPECT_DOUBLE_EQ(cell->Number, c.Number) << c.Row << "/" << c.Col;
      EXPECT_EQ(cell->NumberFormat, S(c.Format)) << c.Row << "/" << c.Col;
    }
  }
  double christmas = 0;
  ASSERT_TRUE(TryEncodeDateParts(2020, 12, 24, christmas));
  // The date cell holds a number, so it is compared with the encoded date instead of a text in the
  // table above.
  EXPECT_DOUBLE_EQ(book.Cell(1, 1)->Number, christmas);
  EXPECT_EQ(book.Cell(1, 1)->NumberFormat, DateFormatSettings()->ShortDateFormat);
  // The value comes back with a decimal point although the report text had a comma.
  EXPECT_EQ(book.GetValue(3, 0), S("12.345"));
}

// The value returned by the first export is the start row of the second; that is what keeps the
// rows free of gaps and the title from being repeated.
TEST_F(DrawReportExport, ReportsInOneSheetShareOneTitleRow) {
  auto first = Report({{"A", "", 0, 0}, {"B", "", 0, 0}}, {{S("a1"), S("b1")}, {S("a2"), S("b2")}});
  auto second = Report({{"A", "", 0, 0}, {"B", "", 0, 0}}, {{S("a3"), S("b3")}});
  TExcelAdapter book;
  // Sheet index 2 in a new book makes the export add the sheets up to it, which gives three in
  // all.
  const qint32 next = ExportDrawReportToExcel(*first, book, 2, 0);
  EXPECT_EQ(next, 3);
  // Starting at row 3, the single line fills that row without a title, and 4 is the next free one.
  EXPECT_EQ(ExportDrawReportToExcel(*second, book, 2, next), 4);
  EXPECT_EQ(book.WorksheetCount(), 3);
  EXPECT_EQ(book.SheetCaption(2), S("Sheet3"));
  const char* const expected[][2] = {{"A", "B"}, {"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}};
  EXPECT_EQ(book.RowCount(), 4);
  for (qint32 r = 0; r < 4; ++r)
    for (qint32 c = 0; c < 2; ++c) EXPECT_EQ(book.CellText(2, r, c), S(expected[r][c])) << r << "/" << c;

  // Without a laid-out report nothing is written.
  auto empty = Report({{"A", "", 0, 0}}, {});
  // Report() sets a laid-out report even when there are no lines, so it has to be removed
  // explicitly.
  empty->SetGraphicDrawReport(nullptr);
  TExcelAdapter untouched;
  // The start row comes back unchanged, so a caller can go on with the next report as if this one
  // were not there.
  EXPECT_EQ(ExportDrawReportToExcel(*empty, untouched, 1, 5), 5);
  EXPECT_EQ(WriteDrawReportToSheet(*empty, 1, 5, untouched, {S("A")}), -1);
  // Sheet index 1 was asked for but not created; the book still has only its first sheet.
  EXPECT_EQ(untouched.WorksheetCount(), 1);
  EXPECT_EQ(untouched.RowCount(), 0);
}

// A column without any title moves the later titles left; its data keep their column.
TEST_F(DrawReportExport, AColumnWithoutTitleShiftsOnlyTheTitles) {
  auto report = Report({{"A", "", 0, 0}, {"", "", 0, 0}, {"C", "", 0, 0}}, {{S("1"), S("2"), S("3")}});
  TExcelAdapter book;
  ExportDrawReportToExcel(*report, book, 0, 0);
  // The titles close up, so C stands above the data of the second column while its own data stay
  // in the third.
  EXPECT_EQ(book.GetValue(0, 1), S("C"));
  EXPECT_EQ(book.Cell(0, 2), nullptr);
  EXPECT_EQ(book.GetValue(1, 1), S("2"));
  EXPECT_EQ(book.GetValue(1, 2), S("3"));
}

// A cell beyond the report's columns is a text that keeps its sheet cell's alignment;
// a longer line after a shorter one still finds each column's format and alignment.
TEST_F(DrawReportExport, CellsBeyondTheColumnsKeepTheSheetsAlignment) {
  auto report = Report({{"Depth", "", 2, 2}}, {{S("1,5")}, {S("2,25"), S("3,5")}});
  TExcelAdapter book;
  // Set before the export at the place of the second line's extra cell: sheet row 2, because row 0
  // is the title.
  book.SetCellHorAlign(2, 1, TExcelHorAlign::Center);
  ExportDrawReportToExcel(*report, book, 0, 0);
  for (const qint32 row : {1, 2}) {
    const TExcelCell* number = book.Cell(row, 0);
    ASSERT_NE(number, nullptr) << row;
    EXPECT_EQ(number->Type, TExcelCellType::Float) << row;
    EXPECT_EQ(number->HorAlign, TExcelHorAlign::Right) << row;
  }
  EXPECT_EQ(book.Cell(2, 0)->NumberFormat, S("#0.00"));
  // "3,5" would be a number in the first column. Without a report column there is no format, so
  // the text is taken over with its comma.
  const TExcelCell* beyond = book.Cell(2, 1);
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->Type, TExcelCellType::String);
  EXPECT_EQ(beyond->Text, S("3,5"));
  EXPECT_EQ(beyond->HorAlign, TExcelHorAlign::Center);
}

TEST(DrawReportAlign, ReportCodesToSheetAlignment) {
  EXPECT_EQ(ReportAlignToSheetAlign(0), TExcelHorAlign::Left);
  EXPECT_EQ(ReportAlignToSheetAlign(1), TExcelHorAlign::Center);
  EXPECT_EQ(ReportAlignToSheetAlign(2), TExcelHorAlign::Right);
  // A code outside 0 to 2 falls back to left.
  EXPECT_EQ(ReportAlignToSheetAlign(7), TExcelHorAlign::Left);
}

// Another reader sees the number with its format, texts as texts (no formula), the date
// as a date, the alignments and fitted widths.
TEST_F(DrawReportExport, AnotherReaderSeesTheTypedCells) {
  // Without the Python reader the test is skipped, not failed.
  if (const QString missing = openpyxl_reader::MissingReason(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  auto report = Samples();
  TExcelAdapter book;
  ExportDrawReportToExcel(*report, book, 0, 0);
  const QString file = Dir.filePath(S("report.xlsx"));
  book.SaveToFile(file);

  // The script counts rows from 1, so its rows 2 and 3 are the first two data lines. Each cell is
  // printed as type, value, number format and alignment. Line breaks inside a cell become "~", as
  // they would otherwise split the output line. The last line printed tells whether the third
  // column is at least 2 wide.
  const QString script = S(
      "import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in ws.iter_rows(min_row=2,max_row=3):\n"
      "  print('|'.join('%s=%s/%s/%s'%(type(c.value).__name__,str(c.value).replace(chr(10),'~'),c.number_format,c.alignment.horizontal)"
      " for c in row))\n"
      "print(ws.column_dimensions['C'].width>=2)\n");
  const QByteArray output = openpyxl_reader::Run(QDir(Dir.path()), script, file);
  // Skipping empty parts drops the one behind the final line break, which leaves two rows and the
  // width result.
  const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << output.constData();
  const QStringList first = lines.at(0).split(u'|');
  ASSERT_EQ(first.size(), 3) << lines.at(0).toStdString();
  EXPECT_EQ(first.at(0), S("float=3.5/#0.00/right"));
  // Only the start and the end are compared, because the number format between them depends on the
  // date settings.
  EXPECT_TRUE(first.at(1).startsWith(S("datetime=2020-12-24 00:00:00/"))) << first.at(1).toStdString();
  EXPECT_TRUE(first.at(1).endsWith(S("/left"))) << first.at(1).toStdString();
  // The first equals sign separates type and value; the second belongs to the cell's text.
  EXPECT_EQ(first.at(2), S("str==1+1/General/center"));
  // The carriage return with line feed and the single carriage return in the sample each became
  // one line break.
  EXPECT_EQ(lines.at(1), S("str=n.d./General/right|str=unknown/General/left|str=a~b~c/General/center"));
  EXPECT_EQ(lines.at(2), S("True"));
}

// Two reports written into one sheet share its title row for another reader too.
TEST_F(DrawReportExport, AnotherReaderSeesTwoReportsUnderOneTitleRow) {
  if (const QString missing = openpyxl_reader::MissingReason(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  auto first = Report({{"A", "", 0, 0}, {"B", "", 0, 0}}, {{S("a1"), S("b1")}, {S("a2"), S("b2")}});
  auto second = Report({{"A", "", 0, 0}, {"B", "", 0, 0}}, {{S("a3"), S("b3")}});
  TExcelAdapter book;
  // The inner export runs first, as its result is an argument of the outer one: it fills rows 0 to
  // 2 and returns 3, where the second report starts.
  ExportDrawReportToExcel(*second, book, 0, ExportDrawReportToExcel(*first, book, 0, 0));
  const QString file = Dir.filePath(S("two.xlsx"));
  book.SaveToFile(file);
  const QString script = S(
      "import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in ws.iter_rows():\n"
      "  print('|'.join(str(c.value) for c in row))\n");
  const QByteArray output = openpyxl_reader::Run(QDir(Dir.path()), script, file);
  // Exactly four lines with A|B only at the top, so the title was not written a second time.
  EXPECT_EQ(QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{S("A|B"), S("a1|b1"), S("a2|b2"), S("a3|b3")}));
}

}  // namespace
