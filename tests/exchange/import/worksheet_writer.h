#pragma once
// Workbooks for the import's worksheet sources, written by the spreadsheet writing library
// itself, so the reader meets cells as another program stores them.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <vector>
#include <xlsxwriter.h>

namespace import_test {

// One cell: a text (empty: no cell), a boolean, or a number with a number format (none:
// general).
struct TSheetCell {
  const char* Text = nullptr;
  double Number = 0;
  const char* Format = nullptr;
  bool Boolean = false;
};

struct TSheet {
  const char* Name;
  std::vector<std::vector<TSheetCell>> Rows;
};

inline void WriteWorkbook(const QString& AFileName, const std::vector<TSheet>& ASheets) {
  const QByteArray name = QFile::encodeName(AFileName);
  lxw_workbook* book = workbook_new(name.constData());
  ASSERT_NE(book, nullptr);
  for (const TSheet& s : ASheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, s.Name);
    ASSERT_NE(sheet, nullptr);
    for (size_t r = 0; r < s.Rows.size(); ++r)
      for (size_t c = 0; c < s.Rows[r].size(); ++c) {
        const TSheetCell& cell = s.Rows[r][c];
        const lxw_row_t row = lxw_row_t(r);
        const lxw_col_t col = lxw_col_t(c);
        if (cell.Text) {
          if (*cell.Text) worksheet_write_string(sheet, row, col, cell.Text, nullptr);
        } else if (cell.Boolean) {
          worksheet_write_boolean(sheet, row, col, cell.Number != 0, nullptr);
        } else {
          lxw_format* format = nullptr;
          if (cell.Format) {
            format = workbook_add_format(book);
            format_set_num_format(format, cell.Format);
          }
          worksheet_write_number(sheet, row, col, cell.Number, format);
        }
      }
  }
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

}  // namespace import_test
