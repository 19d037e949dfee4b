// The spreadsheet adapter's workbook: sheets and their names, typed cells, saving as
// XLSX and reading XLSX back (its own files and the other forms a workbook may take).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <minizip/unzip.h>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"
#include "core/spreadsheets/excel_test_days.h"

namespace {

using excel_test::Day;
using excel_test::S;

class ExcelAdapter : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(S(name)); }
  // The workbook saved and read back into a new adapter.
  void RoundTrip(const TExcelAdapter& ABook, TExcelAdapter& ARead) const {
    ABook.SaveToFile(Path("book.xlsx"));
    ARead.LoadFromFile(Path("book.xlsx"));
  }
};

TEST_F(ExcelAdapter, SheetsAreAppendedUpToTheActiveIndexAndNamedByNumber) {
  TExcelAdapter book;
  ASSERT_EQ(book.WorksheetCount(), 1);
  EXPECT_EQ(book.SheetCaption(0), S("Sheet1"));
  EXPECT_EQ(book.RowIndex, 0);
  book.SetActiveWorksheet(2);
  ASSERT_EQ(book.WorksheetCount(), 3);
  EXPECT_EQ(book.ActiveWorksheet(), 2);
  EXPECT_EQ(book.SheetCaption(1), S("Sheet2"));
  EXPECT_EQ(book.SheetCaption(2), S("Sheet3"));
  book.SetActiveWorksheet(0);
  EXPECT_EQ(book.WorksheetCount(), 3);
  EXPECT_EQ(book.ActiveWorksheet(), 0);
}

TEST_F(ExcelAdapter, CaptionsAreCutAndCleanedAndNeverClash) {
  struct TCase {
    const char* Caption;
    const char* Expected;
  } cases[] = {
      {"Wells/Boreholes: [north] 2024 and more text", "Wells Boreholes   north  2024 a"},
      {"a\\b*c?d", "a b c d"},
      {"Short", "Short"},
      {"", "Sheet1"},            // empty: left as it was
      {"sheet2", "Sheet1"},      // the other sheet's name, ignoring case
  };
  for (const TCase& c : cases) {
    TExcelAdapter book;
    book.SetActiveWorksheet(1);
    book.SetActiveWorksheet(0);
    book.SetActiveWorkSheetCaption(S(c.Caption));
    EXPECT_EQ(book.SheetCaption(0), S(c.Expected)) << c.Caption;
  }
}

TEST_F(ExcelAdapter, SheetListIsSortedWithoutDuplicatesAndLeavesTheLastActive) {
  TExcelAdapter book;
  book.SetActiveWorkSheetCaption(S("Zeta"));
  book.SetActiveWorksheet(1);
  book.SetActiveWorkSheetCaption(S("Alpha"));
  book.SetActiveWorksheet(2);
  book.SetActiveWorksheet(0);
  QStringList list{S("Alpha")};
  book.GetSheets(list);
  EXPECT_EQ(list, (QStringList{S("Alpha"), S("Sheet3"), S("Zeta")}));
  EXPECT_EQ(book.ActiveWorksheet(), 2);
  EXPECT_TRUE(book.ActivateSheetByCaption(S("zeta")));
  EXPECT_EQ(book.ActiveWorksheet(), 0);
  EXPECT_FALSE(book.ActivateSheetByCaption(S("none")));
  EXPECT_EQ(book.ActiveWorksheet(), 0);
}

TEST_F(ExcelAdapter, ValuesAreFoundByTextUpToTheFirstEmptyCell) {
  TExcelAdapter book;
  book.SetCellText(0, 1, S("  B1  "));
  book.SetCellText(1, 1, S("target"));
  book.SetCellText(3, 1, S("after the gap"));
  EXPECT_EQ(book.GetValue(0, 1), S("B1"));
  EXPECT_EQ(book.GetValue(0, 0), QString());
  EXPECT_EQ(book.GetValue(99, 99), QString());
  EXPECT_EQ(book.FindStrValue(1, S("target")), 1);
  EXPECT_EQ(book.FindStrValue(1, S("Target")), -1);
  EXPECT_EQ(book.FindStrValue(1, S("after the gap")), -1);
  EXPECT_EQ(book.FindStrValue(0, S("target")), -1);
}

TEST_F(ExcelAdapter, SavedWorkbooksReadBackWithTypesFormatsAndSheets) {
  TExcelAdapter book;
  book.SetActiveWorkSheetCaption(S("Wells"));
  book.SetCellText(0, 0, S("Name äöü"));
  book.SetCellInteger(1, 0, 42);
  book.SetCellFloat(2, 0, 3.25);
  book.SetCellDateTime(3, 0, Day(2024, 3, 5), S("dd.mm.yyyy"));
  book.SetCellDateTime(4, 0, 0.5, S("hh:nn"));
  book.SetCellDateTime(5, 0, Day(2024, 3, 5) + 0.5, S("dd.mm.yyyy hh:nn:ss"));
  book.SetActiveWorksheet(1);
  book.SetActiveWorkSheetCaption(S("Second"));
  book.SetCellText(2, 3, S("D3"));
  book.ApplyBestFit();

  TExcelAdapter read;
  RoundTrip(book, read);
  ASSERT_EQ(read.WorksheetCount(), 2);
  EXPECT_EQ(read.SheetCaption(0), S("Wells"));
  EXPECT_EQ(read.SheetCaption(1), S("Second"));
  EXPECT_EQ(read.ActiveWorksheet(), 1);
  EXPECT_EQ(read.CellText(1, 2, 3), S("D3"));
  EXPECT_EQ(read.RowCount(), 3);
  EXPECT_EQ(read.ColumnCount(), 4);

  read.SetActiveWorksheet(0);
  struct TCase {
    qint32 Row;
    TExcelCellType Type;
    double Number;
    const char* Text;
    bool DateTimeFormat, TimeFormat;
  } cases[] = {
      {0, TExcelCellType::String, 0, "Name äöü", false, false},
      {1, TExcelCellType::Float, 42, "42", false, false},
      {2, TExcelCellType::Float, 3.25, "3.25", false, false},
      {3, TExcelCellType::DateTime, Day(2024, 3, 5), "05.03.2024", true, false},
      {4, TExcelCellType::DateTime, 0.5, "12:00:00", true, true},
      {5, TExcelCellType::DateTime, Day(2024, 3, 5) + 0.5, "05.03.2024 12:00:00", true, false},
  };
  for (const TCase& c : cases) {
    const TExcelCell* cell = read.Cell(c.Row, 0);
    ASSERT_NE(cell, nullptr) << c.Row;
    EXPECT_EQ(cell->Type, c.Type) << c.Row;
    if (c.Type != TExcelCellType::String) { EXPECT_DOUBLE_EQ(cell->Number, c.Number) << c.Row; }
    EXPECT_EQ(read.GetValue(c.Row, 0), S(c.Text)) << c.Row;
    EXPECT_EQ(IsDateTimeNumberFormat(cell->NumberFormat), c.DateTimeFormat) << c.Row;
    EXPECT_EQ(IsTimeNumberFormat(cell->NumberFormat), c.TimeFormat) << c.Row;
  }
  EXPECT_EQ(read.Cell(3, 0)->NumberFormat, S("dd.mm.yyyy"));  // minutes "nn" become "mm"
  EXPECT_EQ(read.Cell(4, 0)->NumberFormat, S("hh:mm"));
}

TEST_F(ExcelAdapter, NumberFormatsAreToldApart) {
  struct TCase {
    const char* Code;
    bool DateTime, Time;
  } cases[] = {
      {"General", false, false}, {"0.00", false, false},        {"#,##0 \"m\"", false, false},
      {"[Red]0.0", false, false}, {"yyyy-mm-dd", true, false},  {"d-mmm", true, false},
      {"h:mm AM/PM", true, true}, {"[h]:mm:ss", true, true},    {"mm:ss.0", true, true},
      {"dd.mm.yyyy hh:mm", true, false}, {"\"day\" 0", false, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IsDateTimeNumberFormat(S(c.Code)), c.DateTime) << c.Code;
    EXPECT_EQ(IsTimeNumberFormat(S(c.Code)), c.Time) << c.Code;
  }
}

// Workbooks of other writers: strings inline or in rich runs, built-in date and time
// formats, booleans and several rows written out of order.
TEST_F(ExcelAdapter, OtherFormsOfWorkbooksAreRead) {
  const QByteArray name = QFile::encodeName(Path("other.xlsx"));
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // cells as inline strings
  lxw_workbook* wb = workbook_new_opt(name.constData(), &options);
  ASSERT_NE(wb, nullptr);
  lxw_worksheet* first = workbook_add_worksheet(wb, "Inline");
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format_index(date, 14);
  lxw_format* time = workbook_add_format(wb);
  format_set_num_format_index(time, 21);
  worksheet_write_string(first, 0, 0, "inline text", nullptr);
  worksheet_write_number(first, 0, 2, 45356, date);
  worksheet_write_number(first, 1, 0, 0.75, time);
  worksheet_write_boolean(first, 1, 1, 1, nullptr);
  workbook_add_worksheet(wb, "Empty");
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  TExcelAdapter read;
  read.LoadFromFile(Path("other.xlsx"));
  ASSERT_EQ(read.WorksheetCount(), 2);
  EXPECT_EQ(read.ActiveWorksheet(), 0);
  EXPECT_EQ(read.GetValue(0, 0), S("inline text"));
  ASSERT_NE(read.Cell(0, 2), nullptr);
  EXPECT_EQ(read.Cell(0, 2)->Type, TExcelCellType::DateTime);
  EXPECT_DOUBLE_EQ(read.Cell(0, 2)->Number, 45356);
  EXPECT_TRUE(IsTimeNumberFormat(read.Cell(1, 0)->NumberFormat));
  EXPECT_EQ(read.Cell(1, 1)->Type, TExcelCellType::Boolean);
  EXPECT_EQ(read.GetValue(1, 1), S("TRUE"));
  EXPECT_EQ(read.Cell(0, 1), nullptr);
  read.SetActiveWorksheet(1);
  EXPECT_EQ(read.RowCount(), 0);

  // Rich runs of one shared string are joined.
  const QByteArray richName = QFile::encodeName(Path("rich.xlsx"));
  wb = workbook_new(richName.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_rich_string_tuple part1{nullptr, const_cast<char*>("plain ")};
  lxw_rich_string_tuple part2{bold, const_cast<char*>("bold")};
  lxw_rich_string_tuple* parts[] = {&part1, &part2, nullptr};
  worksheet_write_rich_string(sheet, 4, 1, parts, nullptr);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  read.LoadFromFile(Path("rich.xlsx"));
  EXPECT_EQ(read.GetValue(4, 1), S("plain bold"));
}

TEST_F(ExcelAdapter, BadFilesRaiseErrorsAndLeaveTheWorkbook) {
  TExcelAdapter book;
  book.SetCellText(0, 0, S("kept"));
  book.SaveToFile(Path("good.xlsx"));
  QFile good(Path("good.xlsx"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();

  struct TCase {
    const char* Name;
    QByteArray Bytes;
    quint16 Error;
  } cases[] = {
      {"not a zip", QByteArray("plain text, no workbook"), 2000},
      {"truncated", bytes.left(bytes.size() / 2), 2000},
      {"empty", QByteArray(), 2000},
  };
  for (const TCase& c : cases) {
    TExcelAdapter read;
    read.SetCellText(0, 0, S("kept"));
    try {
      read.LoadFromBytes(c.Bytes);
      ADD_FAILURE() << c.Name;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.Error) << c.Name;
    }
    EXPECT_EQ(read.GetValue(0, 0), S("kept")) << c.Name;
  }
  try {
    book.LoadFromFile(Path("missing.xlsx"));
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1686);
  }
  EXPECT_ANY_THROW(book.SaveToFile(Dir.filePath(S("no/such/folder/book.xlsx"))));
  EXPECT_FALSE(TExcelAdapter::CheckShowExcelFile(Path("good.xlsx")));
}

// Saving replaces the target whole: a new workbook takes the old file's place and
// permissions, a workbook that cannot be written (a text over the cell limit, a missing
// folder) raises and leaves the target as it was, and no temporary file stays behind.
TEST_F(ExcelAdapter, SavingReplacesTheTargetOnlyWithACompleteWorkbook) {
  const QString target = Path("target.xlsx");
  TExcelAdapter first;
  first.SetCellText(0, 0, S("first"));
  first.SaveToFile(target);
  const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(target, permissions));

  TExcelAdapter second;
  second.SetCellText(0, 0, S("second"));
  second.SaveToFile(target);
  TExcelAdapter read;
  read.LoadFromFile(target);
  EXPECT_EQ(read.GetValue(0, 0), S("second"));
  // Owner, group and others; the user's flags repeat the owner's.
  const QFile::Permissions unixBits = QFile::Permissions::fromInt(0x7077);
  EXPECT_EQ(QFile::permissions(target) & unixBits, permissions);

  TExcelAdapter tooLong;
  tooLong.SetCellText(0, 0, QString(40000, u'x'));
  struct TCase {
    const char* Name;
    const TExcelAdapter* Book;
    QString File;
    quint16 Error;
  } cases[] = {
      {"text over the cell limit", &tooLong, target, 2000},
      {"missing folder", &second, Dir.filePath(S("no/such/folder/book.xlsx")), 1686},
  };
  for (const TCase& c : cases) {
    try {
      c.Book->SaveToFile(c.File);
      ADD_FAILURE() << c.Name;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.Error) << c.Name;
    }
  }
  read.LoadFromFile(target);
  EXPECT_EQ(read.GetValue(0, 0), S("second"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{S("target.xlsx")});

  // Saving through a link replaces the file it points to and keeps the link.
  ASSERT_TRUE(QFile::link(target, Path("link.xlsx")));
  first.SaveToFile(Path("link.xlsx"));
  EXPECT_TRUE(QFileInfo(Path("link.xlsx")).isSymLink());
  read.LoadFromFile(target);
  EXPECT_EQ(read.GetValue(0, 0), S("first"));
}

// A cell's style stays when its value changes; a date-time brings its own format; the
// style reaches the file, and a fixed number format shows its decimals.
TEST_F(ExcelAdapter, CellStylesStayWithTheirCells) {
  TExcelAdapter book;
  EXPECT_EQ(book.CreateCell(-1, 0), nullptr);
  book.SetCellHorAlign(0, 0, TExcelHorAlign::Center);
  book.SetCellNumberFormat(0, 0, S("#0.000"));
  EXPECT_EQ(book.Cell(0, 0)->Type, TExcelCellType::Blank);
  book.SetCellFloat(0, 0, 2.5);
  EXPECT_EQ(book.Cell(0, 0)->HorAlign, TExcelHorAlign::Center);
  EXPECT_EQ(book.Cell(0, 0)->NumberFormat, S("#0.000"));
  EXPECT_EQ(book.GetValue(0, 0), S("2.500"));
  book.SetCellHorAlign(1, 0, TExcelHorAlign::Right);
  book.SetCellDateTime(1, 0, Day(2020, 12, 24), S("dd.MM.yyyy"));
  EXPECT_EQ(book.Cell(1, 0)->NumberFormat, S("dd.MM.yyyy"));
  EXPECT_EQ(book.Cell(1, 0)->HorAlign, TExcelHorAlign::Right);
  // A styled empty cell is written as well.
  book.SetCellHorAlign(2, 1, TExcelHorAlign::Left);
  book.BeginUpdate();
  book.BeginUpdate();
  book.EndUpdate();
  EXPECT_TRUE(book.Updating());
  book.EndUpdate();
  book.EndUpdate();
  EXPECT_FALSE(book.Updating());

  TExcelAdapter read;
  RoundTrip(book, read);
  ASSERT_NE(read.Cell(0, 0), nullptr);
  EXPECT_DOUBLE_EQ(read.Cell(0, 0)->Number, 2.5);
  EXPECT_EQ(read.Cell(0, 0)->NumberFormat, S("#0.000"));
  EXPECT_EQ(read.Cell(1, 0)->Type, TExcelCellType::DateTime);
}

// The column widths a saved worksheet declares, in characters (the file stores them
// with the writer's padding of 5 pixels at 7 pixels a digit), by column from 0.
QMap<qint32, double> SavedColumnWidths(const QString& AFile, const char* ASheetPart) {
  QMap<qint32, double> widths;
  unzFile zip = unzOpen64(QFile::encodeName(AFile).constData());
  if (!zip) return widths;
  QByteArray xml;
  if (unzLocateFile(zip, ASheetPart, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    char buffer[65536];
    for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) xml.append(buffer, got);
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  static const QRegularExpression column(QStringLiteral("<col min=\"(\\d+)\"[^>]* width=\"([0-9.]+)\""));
  for (auto it = column.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    widths.insert(m.captured(1).toInt() - 1, std::round(m.captured(2).toDouble() * 7 - 5) / 7);
  }
  return widths;
}

// Best fit makes each column two characters wider than its widest display text: a
// number in its fixed decimals, a date, a date with its time, a time alone, the widest
// line of a text; a sheet without best fit keeps the default widths.
TEST_F(ExcelAdapter, BestFitWidensColumnsToTheirDisplayTexts) {
  TExcelAdapter book;
  book.SetCellFloat(0, 0, 2.5);
  book.SetCellNumberFormat(0, 0, S("#0.000"));
  book.SetCellText(1, 0, S("abc\nabcd"));
  book.SetCellDateTime(0, 1, Day(2024, 3, 5), S("dd.mm.yyyy"));
  book.SetCellDateTime(0, 2, Day(2024, 3, 5) + 0.5, S("dd.mm.yyyy"));
  book.SetCellDateTime(0, 3, 0.5, S("hh:nn"));
  book.SetCellInteger(0, 4, 123456);
  book.SetCellFloat(0, 5, 3.25);
  book.SetCellText(0, 7, S("wide\nx"));
  book.ApplyBestFit();
  book.SetActiveWorksheet(1);
  book.SetCellText(0, 0, S("unfitted"));
  book.SaveToFile(Path("fit.xlsx"));

  const QMap<qint32, double> expected{{0, 7}, {1, 12}, {2, 21}, {3, 10}, {4, 8}, {5, 6}, {7, 6}};
  EXPECT_EQ(SavedColumnWidths(Path("fit.xlsx"), "xl/worksheets/sheet1.xml"), expected);
  EXPECT_TRUE(SavedColumnWidths(Path("fit.xlsx"), "xl/worksheets/sheet2.xml").isEmpty());
}

// Without a font database a text is as wide as its longest line's characters.
TEST(ExcelAdapterWidths, TextWidthIsTheWidestLine) {
  EXPECT_DOUBLE_EQ(TExcelAdapter::TextWidthInCharacters(S("ab\nabcd\nabc")), 4);
  EXPECT_DOUBLE_EQ(TExcelAdapter::TextWidthInCharacters(QString()), 0);
}

}  // namespace
