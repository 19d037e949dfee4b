// Tables in worksheets: writing records as typed cells below a header row, and reading a
// worksheet back into a table with its columns typed by their values and formats.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/date_format_settings.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/publication/excel_tables.h"
#include "core/spreadsheets/excel_test_days.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "support/openpyxl_reader.h"

namespace {

using excel_test::Day;
using excel_test::S;

// Fixture that pins the date and time formats, because cell formats and the text of dates are both
// made from these settings. Wells() and AddWell() belong together: the values are set by column
// position, so the order of the fields must match in both.
class ExcelTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    // Copies the whole settings before they are changed; keeping just the pointer would leave
    // nothing to restore. Only two formats are replaced, the rest stay as they were.
    FSaved = *DateFormatSettings();
    TDateFormatSettings settings = FSaved;
    settings.ShortDateFormat = S("dd.mm.yyyy");
    settings.LongTimeFormat = S("hh:nn:ss");
    SetDateFormatSettings(settings);
  }
  void TearDown() override { SetDateFormatSettings(FSaved); }

  // NAME text, COUNT integer, DEPTH real, SAMPLED date, LOGGED time stamp, NOTE memo,
  // SCAN blob; long names are the names in lower case.
  static std::unique_ptr<TVClass_Table> Wells() {
    auto table = TVClass_Table::CreateRoot();
    TVClass_FieldDefs* defs = table->FieldDefs();
    defs->AddTextFieldDef(S("NAME"), 40, S("name"));
    defs->AddIntFieldDef(S("COUNT"), S("count"));
    defs->AddDoubleFieldDef(S("DEPTH"), S("depth"));
    defs->AddDateFieldDef(S("SAMPLED"), S("sampled"));
    defs->AddTimeStampFieldDef(S("LOGGED"), S("logged"));
    defs->AddMemoFieldDef(S("NOTE"), S("note"));
    defs->AddTypedField(S("SCAN"), S("scan"), vardft_Blob, 0);
    return table;
  }
  // Fills all seven columns of one record. ADate and AStamp are day numbers whose fraction is the
  // time of day, so + 0.5 means noon.
  static void AddWell(TVClass_Table* ATable, const char* AName, qint32 ACount, double ADepth, double ADate,
                      double AStamp) {
    TVClass_Record* r = ATable->AppendRecord();
    r->SetValue(0, S(AName));
    r->SetValueInt(1, ACount);
    r->SetValueReal(2, ADepth);
    r->SetValueDate(3, ADate);
    r->SetValueTimeStamp(4, AStamp);
    r->SetValue(5, S("memo of ") + S(AName));
    // The blob gets a value, so a missing cell in the sheet is due to the field's type and not to
    // an empty field.
    r->SetValue(6, S("binary"));
  }

  QTemporaryDir Dir;

 private:
  TDateFormatSettings FSaved;
};

TEST_F(ExcelTables, HeaderRowsFollowTheHeaderType) {
  struct TCase {
    TExportHeaderType Header;
    const char* First;  // text of A1
    // Zero-based row in which the first record is expected: 0 without a header, otherwise 1.
    qint32 DataRow;
  } cases[] = {
      {meh_None, "W1", 0},
      {meh_Shortname, "NAME", 1},
      {meh_Longname, "name", 1},
  };
  for (const TCase& c : cases) {
    auto table = Wells();
    AddWell(table.get(), "W1", 3, 12.5, Day(2024, 3, 5), Day(2024, 3, 5) + 0.5);
    // A new workbook for each case; in a used one the table would be written below the earlier
    // rows.
    TExcelAdapter book;
    ExcelConnectTable(book, table.get(), c.Header, QString());
    EXPECT_EQ(book.GetValue(0, 0), S(c.First)) << c.Header;
    EXPECT_EQ(book.GetValue(c.DataRow, 0), S("W1")) << c.Header;
    // RowIndex is left on the next free row: 1 after a lone record, 2 after a header and a record.
    EXPECT_EQ(book.RowIndex, c.DataRow + 1) << c.Header;
  }
}

TEST_F(ExcelTables, TwoTablesInARowShareOneHeader) {
  auto first = Wells();
  AddWell(first.get(), "W1", 1, 1, Day(2024, 1, 1), Day(2024, 1, 1));
  auto second = Wells();
  AddWell(second.get(), "W2", 2, 2, Day(2024, 1, 2), Day(2024, 1, 2));
  AddWell(second.get(), "W3", 3, 3, Day(2024, 1, 3), Day(2024, 1, 3));
  TExcelAdapter book;
  ExcelConnectTable(book, first.get(), meh_Longname, QString());
  // Continues where the first call left RowIndex. The header is asked for again but not written
  // again, since rows are already there.
  ExcelConnectTable(book, second.get(), meh_Longname, QString());
  // One header, one record and two records give 4. A second header would make it 5 and put "name"
  // between W1 and W2.
  EXPECT_EQ(book.RowIndex, 4);
  EXPECT_EQ(book.GetValue(0, 0), S("name"));
  EXPECT_EQ(book.GetValue(1, 0), S("W1"));
  EXPECT_EQ(book.GetValue(2, 0), S("W2"));
  EXPECT_EQ(book.GetValue(3, 0), S("W3"));
  EXPECT_EQ(book.RowCount(), 4);
}

TEST_F(ExcelTables, CellsAreTypedByTheirFields) {
  auto table = Wells();
  // A stamp of + 0.75 is three quarters of a day, expected below as 18:00:00.
  AddWell(table.get(), "W1", 7, 12.5, Day(2024, 3, 5), Day(2024, 3, 5) + 0.75);
  AddWell(table.get(), "OLD", 1, 1, Day(1800, 1, 1), CombineDateAndTime(Day(1800, 1, 1), 0.5));
  // Only the name is set. The other fields stay empty and must produce no cells, rather than zeros
  // or empty texts.
  table->AppendRecord()->SetValue(0, S("EMPTY"));
  TExcelAdapter book;
  ExcelConnectTable(book, table.get(), meh_None, QString());
  // An empty Format means the cell carries no number format of its own. Only real date cells have
  // one, so the early dates that fall back to text have none.
  struct TCase {
    qint32 Row, Col;
    TExcelCellType Type;
    const char* Text;
    const char* Format;
  } cases[] = {
      {0, 0, TExcelCellType::String, "W1", ""},
      {0, 1, TExcelCellType::Integer, "7", ""},
      {0, 2, TExcelCellType::Float, "12.5", ""},
      {0, 3, TExcelCellType::DateTime, "05.03.2024", "dd.mm.yyyy"},
      {0, 4, TExcelCellType::DateTime, "05.03.2024 18:00:00", "dd.mm.yyyy hh:nn:ss"},
      {0, 5, TExcelCellType::String, "memo of W1", ""},
      // Before the spreadsheet's first day: text in the same formats.
      {1, 3, TExcelCellType::String, "01.01.1800", ""},
      {1, 4, TExcelCellType::String, "01.01.1800 12:00:00", ""},
  };
  for (const TCase& c : cases) {
    const TExcelCell* cell = book.Cell(c.Row, c.Col);
    // Must be fatal, because the next checks read through the pointer.
    ASSERT_NE(cell, nullptr) << c.Row << "," << c.Col;
    EXPECT_EQ(cell->Type, c.Type) << c.Row << "," << c.Col;
    EXPECT_EQ(book.GetValue(c.Row, c.Col), S(c.Text)) << c.Row << "," << c.Col;
    EXPECT_EQ(cell->NumberFormat, S(c.Format)) << c.Row << "," << c.Col;
  }
  EXPECT_EQ(book.Cell(0, 6), nullptr);  // blob: no cell
  EXPECT_EQ(book.Cell(2, 1), nullptr);  // empty values: no cells
  EXPECT_EQ(book.GetValue(2, 0), S("EMPTY"));
}

// The type of a column follows from its values as well as their formats, so the columns mix the
// two on purpose. Everything is saved and loaded again first, so the types have to survive the
// file.
TEST_F(ExcelTables, ColumnsAreTypedWhenRead) {
  TExcelAdapter book;
  // Leaves the first sheet empty, so a reader that ignored the sheet name would not find these
  // cells by taking sheet 0.
  book.SetActiveWorksheet(1);
  book.SetActiveWorkSheetCaption(S("Readings"));
  // The empty second header makes its column drop out, although there is a value below it.
  const char* headers[] = {"Time", "", "Date", "Stamp", "Value", "Mixed"};
  for (qint32 c = 0; c < 6; ++c) book.SetCellText(0, c, S(headers[c]));
  book.SetCellText(1, 1, S("not read"));
  // Column A: 0.5 first, in a date format (a time by its value); then a time format.
  book.SetCellDateTime(1, 0, 0.5, S("dd.mm.yyyy"));
  // With 0.5 above it this column holds only values below 1, a time without a day; the date format
  // on the first doesn't turn it into a date column.
  book.SetCellDateTime(2, 0, 0.25, S("hh:nn"));
  // Column C: dates only; column D: one date at 12:30.
  book.SetCellDateTime(1, 2, Day(2024, 3, 5), S("dd.mm.yyyy"));
  book.SetCellDateTime(2, 2, Day(2024, 3, 6), S("dd.mm.yyyy"));
  book.SetCellDateTime(1, 3, Day(2024, 3, 5), S("dd.mm.yyyy"));
  // 0.5 + 1/48 of a day is 12:30. This one value with a time makes the column a time stamp, even
  // though both cells have a plain date format.
  book.SetCellDateTime(2, 3, Day(2024, 3, 6) + 0.5 + 1.0 / 48, S("dd.mm.yyyy"));
  // Column E: numbers; column F: text first, then a number and a date.
  book.SetCellFloat(1, 4, 2.5);
  book.SetCellFloat(2, 4, -1);
  // The blanks at both ends are cut off on reading; "loose" is expected.
  book.SetCellText(1, 5, S("  loose  "));
  book.SetCellFloat(2, 5, 7);
  // The only cell in its row. It still makes a third record, in which the other fields are empty.
  book.SetCellDateTime(3, 5, Day(2024, 3, 5), S("dd.mm.yyyy"));
  // Through the file, as a workbook is read in use.
  const QString file = Dir.filePath(S("readings.xlsx"));
  book.SaveToFile(file);
  TExcelAdapter read;
  read.LoadFromFile(file);

  auto table = TVClass_Table::CreateRoot();
  // Asked for in capitals although the sheet is called "Readings": the search ignores case, and
  // the table takes the sheet's own spelling.
  ExcelSheetToTable(read, S("READINGS"), true, table.get());
  EXPECT_EQ(table->GetTableStructure()->Description()->Tab_Desc(), S("Readings"));
  EXPECT_EQ(table->DisplayName(), S("Readings"));
  const TVClass_FieldDefs* defs = table->FieldDefs();
  // Six columns less the one without a header. The names keep the sheet's column numbers, so
  // Col003 follows Col001.
  ASSERT_EQ(defs->Count(), 5);
  struct TField {
    const char* Name;
    const char* Long;
    TVardokFieldType Type;
  } fields[] = {
      {"Col001", "Time", vardft_Text},     {"Col003", "Date", vardft_Date},   {"Col004", "Stamp", vardft_TimeStamp},
      {"Col005", "Value", vardft_Text},    {"Col006", "Mixed", vardft_Text},
  };
  for (qint32 f = 0; f < 5; ++f) {
    EXPECT_EQ(defs->FieldDef(f)->Field_Name(), S(fields[f].Name));
    EXPECT_EQ(defs->FieldDef(f)->Field_Long(), S(fields[f].Long));
    EXPECT_EQ(defs->FieldDef(f)->FieldTypeType(), fields[f].Type) << fields[f].Name;
  }
  // A time column becomes a text field of length 5, which is the length of "12:00". Other text
  // columns, numbers included, get 255.
  EXPECT_EQ(defs->FieldDef(0)->Field_Len(), 5);
  EXPECT_EQ(defs->FieldDef(3)->Field_Len(), 255);
  ASSERT_EQ(table->GetRecordCount(), 3);
  const TVClass_Record* r1 = table->GetRecord(0);
  const TVClass_Record* r2 = table->GetRecord(1);
  const TVClass_Record* r3 = table->GetRecord(2);
  EXPECT_DOUBLE_EQ(r1->GetValueTime(0), 0.5);
  EXPECT_DOUBLE_EQ(r2->GetValueTime(0), 0.25);
  EXPECT_DOUBLE_EQ(r1->GetValueDate(1), Day(2024, 3, 5));
  EXPECT_DOUBLE_EQ(r2->GetValueDate(1), Day(2024, 3, 6));
  // Compared with a tolerance of 1e-6 days, about a tenth of a second, since 12:30 as a fraction
  // of a day may be rounded on its way through the file.
  EXPECT_NEAR(r2->GetValueTimeStamp(2), Day(2024, 3, 6) + 0.5 + 1.0 / 48, 1e-6);
  EXPECT_DOUBLE_EQ(r1->GetValueReal(3), 2.5);
  EXPECT_DOUBLE_EQ(r2->GetValueReal(3), -1);
  EXPECT_EQ(r1->GetValue(4), S("loose"));
  EXPECT_DOUBLE_EQ(r2->GetValueReal(4), 7);
  // In a text column a date is written in the short date format set by the fixture.
  EXPECT_EQ(r3->GetValue(4), S("05.03.2024"));
  EXPECT_TRUE(r3->GetValue(0).isEmpty());
}

TEST_F(ExcelTables, SheetsWithoutHeaderOrContentAreRead) {
  TExcelAdapter book;
  book.SetCellText(0, 0, S("first"));
  book.SetCellFloat(1, 0, 2);
  // Going to sheet 1 creates it, and going back makes sheet 0 the active one, which the first read
  // depends on.
  book.SetActiveWorksheet(1);
  book.SetActiveWorksheet(0);

  auto plain = TVClass_Table::CreateRoot();
  ExcelSheetToTable(book, S("no such sheet"), false, plain.get());  // the active sheet stays
  ASSERT_EQ(plain->FieldDefs()->Count(), 1);
  // With no header row the column name also serves as the long name.
  EXPECT_EQ(plain->FieldDefs()->FieldDef(0)->Field_Long(), S("Col001"));
  // Both rows are data here; the first is not used up as a header.
  ASSERT_EQ(plain->GetRecordCount(), 2);
  EXPECT_EQ(plain->GetRecord(0)->GetValue(0), S("first"));

  auto empty = TVClass_Table::CreateRoot();
  // An empty sheet gives no fields and no records even though a header is expected, but the table
  // still takes the sheet's name.
  ExcelSheetToTable(book, S("sheet2"), true, empty.get());
  EXPECT_EQ(empty->FieldDefs()->Count(), 0);
  EXPECT_EQ(empty->GetRecordCount(), 0);
  EXPECT_EQ(empty->DisplayName(), S("Sheet2"));
}

// An independent reader sees numbers as numbers, dates as dates, an early date as text
// and the cleaned sheet name.
TEST_F(ExcelTables, AnotherReaderSeesTheTypes) {
  if (const QString missing = openpyxl_reader::MissingReason(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString();
  auto table = Wells();
  AddWell(table.get(), "W1", 7, 12.5, Day(2024, 3, 5), Day(2024, 3, 5) + 0.75);
  AddWell(table.get(), "OLD", 1, 1, Day(1800, 1, 1), Day(1800, 1, 1));
  TExcelAdapter book;
  // Has characters that sheet names may not contain and is longer than the 31 characters Excel
  // allows. Each such character becomes a blank and the rest is cut, which leaves "Wells 2024
  // north  and the sou".
  book.SetActiveWorkSheetCaption(S("Wells/2024: [north] and the south of it"));
  ExcelConnectTable(book, table.get(), meh_Shortname, QString());
  book.ApplyBestFit();
  const QString file = Dir.filePath(S("wells.xlsx"));
  book.SaveToFile(file);

  // Starts at row 2 to pass over the header and ends at column 4, so the time stamp, memo and blob
  // columns aren't compared.
  const QString script = S("import openpyxl,sys\n"
                           "wb=openpyxl.load_workbook(sys.argv[1])\n"
                           "ws=wb.active\n"
                           "print(ws.title)\n"
                           "for row in ws.iter_rows(min_row=2,max_col=4):\n"
                           "  print('|'.join(type(c.value).__name__+'='+str(c.value) for c in row))\n");
  const QByteArray output = openpyxl_reader::Run(QDir(Dir.path()), script, file);
  const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
  // The sheet title and one line for each of the two records.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines.at(0), S("Wells 2024   north  and the sou"));
  EXPECT_EQ(lines.at(1), S("str=W1|int=7|float=12.5|datetime=2024-03-05 00:00:00"));
  // DEPTH is 1 here and is read as int, since openpyxl returns a whole number without a decimal
  // part as an integer. The early date stays text in the fixture's format.
  EXPECT_EQ(lines.at(2), S("str=OLD|int=1|int=1|str=01.01.1800"));
}

}  // namespace
