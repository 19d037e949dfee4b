// XLSX workbooks: read from their bytes, then every sheet read into a table with and
// without a header row, and the workbook written again. Input: the file's bytes.
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/publication/excel_tables.h"
#include "fuzz_common.h"
#include "model/tables/table.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    TExcelAdapter book;
    book.LoadFromBytes(bytes);
    QStringList sheets;
    book.GetSheets(sheets);
    for (qint32 s = 0; s < book.WorksheetCount(); ++s)
      for (const bool header : {true, false}) {
        auto table = TVClass_Table::CreateRoot();
        ExcelSheetToTable(book, book.SheetCaption(s), header, table.get());
        book.FindStrValue(0, QStringLiteral("x"));
      }
    book.SaveToFile(fuzz::TempFolder() + QStringLiteral("/workbook.xlsx"));
  });
}
