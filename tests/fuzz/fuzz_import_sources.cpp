// The sources of a measurement import: delimited text decoded by a code page and split into
// a table, the first worksheet of an XLSX workbook, or a dBASE file read through OGR. Input:
// mode byte (bit 0: dBASE; bits 1-2: the delimiter; bit 3: first line is the header; bits
// 4-5: the code page; bit 6: a workbook), the source bytes.
#include <QFile>

#include "core/spreadsheets/excel_adapter.h"
#include "exchange/import/sources/import_sources.h"
#include "fuzz_common.h"
#include "model/tables/table.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    auto table = TVClass_Table::CreateRoot();
    if (mode & 0x40) {
      TExcelAdapter book;
      book.LoadFromBytes(bytes);
      IMPORTSOURCE_ReadWorksheet(book, QString(), (mode & 8) != 0, *table);
      return;
    }
    if (mode & 1) {
      const QString file = fuzz::TempFolder() + QStringLiteral("/source.dbf");
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly)) return;
      f.write(bytes);
      f.close();
      IMPORTSOURCE_ReadDBaseFile(file, *table);
      return;
    }
    const QChar delimiters[] = {u';', u',', u'\t', u'|'};
    const qint32 codePages[] = {0, ImportSourceCodePageUTF8, 850, 28591};
    IMPORTSOURCE_ReadDelimitedText(bytes, delimiters[(mode >> 1) & 3], (mode & 8) != 0, codePages[(mode >> 4) & 3],
                                   *table);
  });
}
