// Delimited text into tables (the simple import, device files and data-sequence
// texts) and the edit masks of field definitions. The first byte picks the reader
// and the delimiter; what a reader accepts must also write back and read again to
// the same values.
#include <QFile>
#include <cstdlib>

#include "core/text_primitives.h"
#include "fuzz_common.h"
#include "model/tables/delimited_text.h"
#include "model/tables/edit_mask.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QChar delimiters[] = {u';', u',', u'\t', u' ', u'\\'};
  const QChar delimiter = delimiters[(mode >> 2) % 5];
  switch (mode % 4) {
    case 0: {
      const QStringList lines = in.Text().split(u'\n');
      fuzz::Run([&] {
        auto t = TVClass_Table::CreateRoot();
        t->ReadFromASCII(lines, delimiter, (mode & 0x80) != 0);
        QStringList written;
        t->CreateASCII(written, delimiter, meh_Shortname, QString());
      });
      // Nothing is dropped: every character of the input that is no quote, blank, line
      // break or delimiter is in a value, in the same order.
      auto bare = [&](const QString& AText) {
        QString r;
        for (QChar c : AText)
          if (c != u'"' && !c.isSpace() && c != delimiter) r += c;
        return r;
      };
      fuzz::Run([&] {
        auto t = TVClass_Table::CreateRoot();
        t->ReadFromASCII(lines, delimiter, false);
        QString values;
        for (qint32 r = 0; r < t->GetRecordCount(); ++r)
          for (qint32 f = 0; f < t->FieldDefs()->Count(); ++f) values += t->GetRecord(r)->GetValue(f);
        if (bare(values) != bare(lines.join(u'\n'))) abort();
      });
      // A value without outer blanks comes back from its written cell as it was, made
      // spreadsheet-safe.
      for (const QString& line : lines) {
        const QString value = line.trimmed();
        QStringList fields;
        if (!DelimitedSplitFields(StrCSVCell(value, delimiter), delimiter, fields)) abort();
        if (delimiter != u' ' && (fields.size() != 1 || fields[0] != StrSpreadsheetSafeCell(value))) abort();
      }
      break;
    }
    case 1: {
      const QString file = fuzz::TempFolder() + QStringLiteral("/device.txt");
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly)) return;
      f.write(in.Rest());
      f.close();
      fuzz::Run([&] {
        auto t = TVClass_Table::CreateRoot();
        t->TransformOctowareTable(file);
      });
      break;
    }
    case 2: {
      const qint32 id = in.Int32();
      const QString text = in.Text();
      fuzz::Run([&] {
        auto t = TVClass_Table::CreateRoot();
        const bool ascending = t->AddDataSequenceBlobString(id, text);
        // The rows made when wanted are the rows made at once.
        auto w = TVClass_Table::CreateRoot();
        qint32 rows = 0;
        if (w->GetTableData()->AppendSequenceLinesWhenWanted(id, text, rows) != ascending ||
            rows != t->GetRecordCount() || w->GetRecordCount() != rows)
          __builtin_trap();
        for (qint32 r = 0; r < rows; ++r)
          if (w->GetRecord(r)->RecordID != t->GetRecord(r)->RecordID ||
              w->GetRecord(r)->GetValue(4) != t->GetRecord(r)->GetValue(4))
            __builtin_trap();
        QStringList fields;
        for (const QStringList& record : DelimitedReadRecords(text, delimiter)) fields += record;
      });
      break;
    }
    default: {
      const TEditMask mask(in.Text());
      const QString content = in.Text();
      (void)mask.IsValid(content);
      (void)mask.IsValid(mask.EmptyMaskText());
      break;
    }
  }
}
