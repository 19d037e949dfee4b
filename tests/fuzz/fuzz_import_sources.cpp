// The sources of a measurement import: delimited text decoded by its mark, as UTF-8 or by a
// code page (bytes it cannot read refused alike by both reads) and split into
// a table, the first worksheet of an XLSX workbook, or a dBASE file read through OGR. Input:
// mode byte (bit 0: dBASE; bits 1-2 and 7: the delimiter; bit 3: first line is the header;
// bits 4-5: the code page; bit 6: a workbook), the source bytes. Delimited text read a batch
// of one to three rows at a time, in parts of one to seven bytes, must give the columns and
// rows of the whole read.
#include <QFile>
#include <functional>

#include "core/vardok_error.h"

#include "core/spreadsheets/excel_adapter.h"
#include "exchange/import/sources/import_sources.h"
#include "fuzz_common.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The column names of a table, then its rows from AFrom to ATo, each value of each column.
QStringList TableText(const TVClass_Table& ATable, qint32 AFrom, qint32 ATo) {
  QStringList lines;
  for (qint32 f = 0; f < ATable.FieldDefs()->Count(); ++f) lines << ATable.FieldDefs()->FieldDef(f)->Field_Name();
  for (qint32 r = AFrom; r < ATo; ++r)
    for (qint32 f = 0; f < ATable.FieldDefs()->Count(); ++f) lines << ATable.GetRecord(r)->GetValue(f);
  return lines;
}

}  // namespace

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
    // A blank delimiter halves runs of blanks, a quote as the delimiter reads no quoted fields.
    const QChar delimiters[] = {u';', u',', u'\t', u'|', u' ', u'"', u':', u'.'};
    const qint32 codePages[] = {0, ImportSourceCodePageUTF8, 850, 28591};
    const QChar delimiter = delimiters[((mode >> 1) & 3) | ((mode >> 5) & 4)];
    const qint32 codePage = codePages[(mode >> 4) & 3];
    const bool header = (mode & 8) != 0;
    // Bytes the encoding cannot read are refused alike by the whole and the batched read.
    const auto refusal = [](const std::function<void()>& ARead) {
      try {
        ARead();
      } catch (const EVardokError& e) {
        return e.Message();
      }
      return QString();
    };
    const QString refused = refusal([&] { IMPORTSOURCE_ReadDelimitedText(bytes, delimiter, header, codePage, *table); });
    const auto reader = [&] {
      return std::make_unique<TImportDelimitedReader>(bytes, delimiter, codePage, 1 + bytes.size() % 7);
    };
    if (!refused.isEmpty()) {
      if (refusal([&] { TImportDelimitedSource(reader(), header); }) != refused) abort();
      return;
    }
    const QStringList whole = TableText(*table, 0, table->GetRecordCount());
    TImportDelimitedSource source(reader(), header);
    if (source.RowCount() != table->GetRecordCount()) abort();
    qint32 withValues = 0;
    for (qint32 r = 0; r < table->GetRecordCount(); ++r)
      if (!table->GetRecord(r)->IsEmpty()) ++withValues;
    if (source.RowsWithValues() != withValues) abort();
    QStringList batched = TableText(source.Table(), 0, 0);
    TImportBatch batch;
    while (source.NextBatch(qint32(1 + bytes.size() / 7 % 3), batch))
      batched += TableText(source.Table(), batch.Begin, batch.End).mid(source.Table().FieldDefs()->Count());
    if (batched != whole) abort();
  });
}
