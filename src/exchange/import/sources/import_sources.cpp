// Delimited text is decoded by iconv (every Windows code page glibc knows) and split by the
// table model's delimited-text reader; dBASE files are read through OGR's shapefile driver,
// which opens a lone ".dbf" and recodes its texts to UTF-8 by the file's code page mark.

#include "exchange/import/sources/import_sources.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cpl_error.h>
#include <gdal.h>
#include <iconv.h>
#include <ogr_api.h>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"
#include "gis/kernel/gis_gdal.h"
#include "model/tables/delimited_text.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The bytes of delimited text are decoded a part at a time: the records are split from the
// text decoded so far, so each part must decode to the characters the whole text's bytes
// would. A part ends before a byte sequence it cuts; a byte that no sequence explains
// becomes U+FFFD as in the whole text.

// Where the UTF-8 bytes AData can be cut so that the part before decodes alone as it does
// in the whole text: before a last sequence that AData does not hold whole.
qsizetype Utf8CompleteLength(const char* AData, qsizetype ASize) {
  for (qsizetype back = 1; back <= 4 && back <= ASize; ++back) {
    const auto c = static_cast<unsigned char>(AData[ASize - back]);
    if ((c & 0xC0) == 0x80) continue;
    const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return need > back ? ASize - back : ASize;
  }
  return ASize;
}

QByteArray IconvName(qint32 ACodePage) {
  switch (ACodePage) {
    case ImportSourceCodePageUTF8:
      return "UTF-8";
    case 28591:
      return "ISO-8859-1";
    case 28605:
      return "ISO-8859-15";
    case 1200:
      return "UTF-16LE";
    case 1201:
      return "UTF-16BE";
    default:
      return "CP" + QByteArray::number(ACodePage);
  }
}

}  // namespace

namespace {

// A byte the encoding does not read is decoded as a lone low surrogate carrying it, which
// no decoding of text yields: the reader finds it in its record and names it there.
constexpr char16_t kUnreadByteMark = 0xDC00;

bool IsUnreadByteMark(const QString& AText, qsizetype AIndex) {
  const char16_t c = AText.at(AIndex).unicode();
  return c >= kUnreadByteMark && c <= kUnreadByteMark + 0xFF && (AIndex == 0 || !AText.at(AIndex - 1).isHighSurrogate());
}

// The name an encoding is told by.
QString EncodingName(qint32 ACodePage) {
  switch (ACodePage) {
    case ImportSourceCodePageUTF8:
      return QStringLiteral("UTF-8");
    case 1200:
      return QStringLiteral("UTF-16LE");
    case 1201:
      return QStringLiteral("UTF-16BE");
    default:
      return ACodePage >= 1250 && ACodePage <= 1258 ? QStringLiteral("Windows-%1").arg(ACodePage)
                                                    : QStringLiteral("code page %1").arg(ACodePage);
  }
}

// Whether text in the code page could be UTF-8 as well: any 8-bit code page (UTF-16 text
// is no 8-bit text, although its ASCII reads as UTF-8).
bool EightBitCodePage(qint32 ACodePage) { return ACodePage != 1200 && ACodePage != 1201; }

using TUtf8Form = TImportDelimitedReader::TUtf8Form;

// The UTF-8 form of bytes given part by part, each part ending where a sequence ends. A
// character of two to four bytes makes the text UTF-8: an 8-bit code page seldom gives such a
// sequence by chance, so bytes beside it that are no UTF-8 are faults of the UTF-8 (a stray
// byte), not a sign of the code page, and are refused rather than read as its characters.
class TUtf8Scan {
 public:
  void Add(QByteArrayView ABytes) {
    if (Known()) return;
    if (FWhole && ABytes.isValidUtf8()) {
      if (!FMultiByte)
        FMultiByte = std::any_of(ABytes.begin(), ABytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      return;
    }
    FWhole = false;
    for (qsizetype i = 0; i < ABytes.size() && !FMultiByte; ++i) {
      const auto c = static_cast<unsigned char>(ABytes[i]);
      const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      FMultiByte = need > 1 && i + need <= ABytes.size() && ABytes.sliced(i, need).isValidUtf8();
    }
  }
  // Whether more bytes cannot change the form.
  bool Known() const { return !FWhole && FMultiByte; }
  TUtf8Form Form() const { return FWhole ? TUtf8Form::Whole : FMultiByte ? TUtf8Form::Faulty : TUtf8Form::None; }

 private:
  bool FWhole = true;
  bool FMultiByte = false;
};

TUtf8Form Utf8FormOf(QByteArrayView ABytes) {
  TUtf8Scan scan;
  scan.Add(ABytes);
  return scan.Form();
}

// The unread bytes of a field, as the reader names them: "the byte 0x81", "the bytes 0xC3 0x28".
QString UnreadBytes(const QString& AField) {
  QStringList bytes;
  for (qsizetype i = 0; i < AField.size(); ++i)
    if (IsUnreadByteMark(AField, i))
      bytes << QStringLiteral("0x") +
                   QString::number(AField.at(i).unicode() - kUnreadByteMark, 16).toUpper().rightJustified(2, u'0');
  return (bytes.size() == 1 ? QStringLiteral("the byte ") : QStringLiteral("the bytes ")) + bytes.join(u' ');
}

bool HoldsUnreadByte(const QString& AField) {
  for (qsizetype i = 0; i < AField.size(); ++i)
    if (IsUnreadByteMark(AField, i)) return true;
  return false;
}

}  // namespace

// The text of a source's bytes given part by part: by its byte order mark (UTF-8, UTF-16LE,
// UTF-16BE) when it begins with one, else UTF-8 when it holds UTF-8 characters (whole UTF-8
// straight, UTF-8 with faults through iconv), else iconv by the code page. A byte the
// encoding does not read becomes its mark (kUnreadByteMark) and decoding goes on after it.
class TImportDelimitedReader::TDecoder {
 public:
  // AUtf8Form: what the bytes after a UTF-8 mark are as UTF-8 (the reader looked at all of
  // them; TUtf8Form::None where the code page cannot be UTF-8).
  TDecoder(qint32 ACodePage, TUtf8Form AUtf8Form)
      : FCodePage(ACodePage == 0 ? ImportSourceCodePageDefault : ACodePage), FUtf8Form(AUtf8Form) {}
  ~TDecoder() {
    if (FIconv != iconv_t(-1)) iconv_close(FIconv);
  }
  TDecoder(const TDecoder&) = delete;
  TDecoder& operator=(const TDecoder&) = delete;

  // The encoding the text is read in (known after the first part).
  qint32 Encoding() const { return FEncoding; }
  // Whether a byte was marked as unread since the decoding began.
  bool MarkedAny() const { return FMarkedAny; }

  // The characters of the next part; bytes of a sequence it cuts wait for the next one unless
  // AFinal says no part follows.
  QString Decode(const QByteArray& APart, bool AFinal) {
    QByteArray bytes = FCarry + APart;
    FCarry.clear();
    if (!FStarted) {
      // The mark is looked for in the first three bytes, however the parts come.
      const bool markBegun = QByteArrayView("\xEF\xBB\xBF").startsWith(bytes) ||
                             (bytes.size() == 1 && (bytes.at(0) == '\xFF' || bytes.at(0) == '\xFE'));
      if (bytes.size() < 3 && !AFinal && markBegun) {
        FCarry = bytes;
        return QString();
      }
      FStarted = true;
      if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        FEncoding = ImportSourceCodePageUTF8;
      } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        FEncoding = bytes.at(0) == '\xFF' ? 1200 : 1201;
        bytes.remove(0, 2);
      } else {
        FEncoding = FUtf8Form != TUtf8Form::None ? ImportSourceCodePageUTF8 : FCodePage;
      }
      FUtf8 = FEncoding == ImportSourceCodePageUTF8 && FUtf8Form == TUtf8Form::Whole;
      // A code page this system cannot read is told, also where the text needs none of it.
      if (FEncoding == ImportSourceCodePageUTF8 && FCodePage != ImportSourceCodePageUTF8) {
        const iconv_t named = iconv_open("UTF-8", IconvName(FCodePage).constData());
        if (named == iconv_t(-1))
          throw EVardokError::CreateStr(QStringLiteral("The code page %1 is not supported.").arg(FCodePage),
                                        EC_IOError);
        iconv_close(named);
      }
      if (!FUtf8) {
        FIconv = iconv_open("UTF-8", IconvName(FEncoding).constData());
        if (FIconv == iconv_t(-1))
          throw EVardokError::CreateStr(QStringLiteral("The code page %1 is not supported.").arg(FEncoding),
                                        EC_IOError);
      }
    }
    if (FUtf8) {
      const qsizetype whole = AFinal ? bytes.size() : Utf8CompleteLength(bytes.constData(), bytes.size());
      FCarry = bytes.mid(whole);
      return Utf16(bytes.constData(), whole);
    }
    QString text;
    QByteArray out;
    out.reserve(bytes.size() * 2 + 16);
    char buffer[4096];
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
      char* o = buffer;
      size_t oLeft = sizeof buffer;
      const size_t r = iconv(FIconv, &in, &inLeft, &o, &oLeft);
      out.append(buffer, qsizetype(o - buffer));
      if (r != size_t(-1) || errno == E2BIG) continue;
      if (errno == EINVAL && !AFinal) {
        FCarry = QByteArray(in, qsizetype(inLeft));
        break;
      }
      text += Utf16(out.constData(), out.size());
      out.clear();
      text += QChar(char16_t(kUnreadByteMark + static_cast<unsigned char>(*in)));
      FMarkedAny = true;
      ++in;
      --inLeft;
      iconv(FIconv, nullptr, nullptr, nullptr, nullptr);
    }
    return text + Utf16(out.constData(), out.size());
  }

 private:
  // The characters of the next UTF-8 of the text. QString::fromUtf8 drops a byte order mark
  // that begins what it decodes: the whole text loses one at its start only, so a mark that
  // begins a later part stays a character.
  QString Utf16(const char* AData, qsizetype ASize) {
    QString text = QString::fromUtf8(AData, ASize);
    if (FDecodedAny && ASize >= 3 && std::memcmp(AData, "\xEF\xBB\xBF", 3) == 0) text.prepend(QChar(0xFEFF));
    FDecodedAny = FDecodedAny || ASize > 0;
    return text;
  }

  qint32 FCodePage;
  TUtf8Form FUtf8Form;
  qint32 FEncoding = 0;
  bool FStarted = false;
  bool FUtf8 = false;
  bool FMarkedAny = false;
  // Whether any UTF-8 was decoded yet (a mark past it is a character).
  bool FDecodedAny = false;
  iconv_t FIconv = iconv_t(-1);
  QByteArray FCarry;
};

namespace {

// The columns of delimited text: one text column per field of its longest record, named by
// the header's fields ("Col n" for a missing name).
void AddDelimitedColumns(TVClass_Table& ATable, const QStringList& AHeader, qint32 AColumns) {
  for (qint32 i = 0; i < AColumns; ++i) {
    const QString name =
        i < AHeader.size() && !AHeader[i].isEmpty() ? AHeader[i] : QStringLiteral("Col ") + QString::number(i + 1);
    ATable.FieldDefs()->AddTextFieldDef(name, 255, name);
  }
}

void AppendDelimitedRecord(TVClass_Table& ATable, const QStringList& AFields) {
  TVClass_Record* record = ATable.AppendRecord();
  for (qint32 i = 0; i < AFields.size(); ++i) record->SetValue(i, AFields[i]);
}

// Whether a record's fields give its row a value (a row keeps no empty value, and none past
// the last column a record can index).
bool HoldsValue(const QStringList& AFields) {
  const qsizetype storable = std::min<qsizetype>(AFields.size(), 0x10000);
  for (qsizetype i = 0; i < storable; ++i)
    if (!AFields[i].isEmpty()) return true;
  return false;
}

void EmptyTable(TVClass_Table& ATable) {
  ATable.ClearRecords();
  ATable.FieldDefs()->Clear();
}

// The text of a cell as the sheet saved as text would hold it. Dates and times come in the
// fixed forms of ISO 8601 rather than in the program's display form, which need not be the
// pattern the import reads with: read by that pattern, 05.03. could become 3 May. A number
// whose format shows fewer digits than it has keeps them all.
QString WorksheetCellText(const TExcelCell& ACell) {
  const QString shown = TExcelAdapter::DisplayText(ACell);
  if (ACell.Type == TExcelCellType::DateTime) {
    const auto settings = DateFormatSettings();
    const bool timeOnly = IsTimeNumberFormat(ACell.NumberFormat);
    const bool withTime = timeOnly || ACell.Number != std::floor(ACell.Number);
    QString date, time;
    if (!timeOnly && !TryFormatDateTimePattern(QStringLiteral("yyyy-mm-dd"), ACell.Number, *settings, date)) return shown;
    if (withTime && !TryFormatDateTimePattern(QStringLiteral("hh:nn:ss"), ACell.Number, *settings, time)) return shown;
    return timeOnly ? time : withTime ? date + u'T' + time : date;
  }
  if (ACell.Type != TExcelCellType::Float) return shown;
  bool ok = false;
  const double value = StrParseFloatOk(shown, ok);
  return ok && value == ACell.Number ? shown : QString::number(ACell.Number, 'g', 15);
}

}  // namespace

QString IMPORTSOURCE_DecodeText(const QByteArray& AData, qint32 ACodePage) {
  const QByteArrayView text = AData.startsWith("\xEF\xBB\xBF") ? QByteArrayView(AData).sliced(3) : QByteArrayView(AData);
  QString decoded =
      TImportDelimitedReader::TDecoder(ACodePage, EightBitCodePage(ACodePage) ? Utf8FormOf(text) : TUtf8Form::None)
          .Decode(AData, true);
  for (qsizetype i = 0; i < decoded.size(); ++i)
    if (IsUnreadByteMark(decoded, i)) decoded[i] = QChar(QChar::ReplacementCharacter);
  return decoded;
}

namespace {

// The whole read: every record of the reader into ATable, then the columns its longest
// record and its header give.
void ReadDelimited(TImportDelimitedReader& AReader, bool AFirstLineHeader, TVClass_Table& ATable) {
  EmptyTable(ATable);
  QStringList header, fields;
  qint32 columns = 0;
  bool first = true;
  while (AReader.Next(fields)) {
    columns = std::max(columns, qint32(fields.size()));
    if (first && AFirstLineHeader)
      header = fields;
    else
      AppendDelimitedRecord(ATable, fields);
    first = false;
  }
  AddDelimitedColumns(ATable, header, columns);
}

}  // namespace

void IMPORTSOURCE_ReadDelimitedText(const QByteArray& AData, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable) {
  TImportDelimitedReader reader(AData, ADelimiter, ACodePage);
  ReadDelimited(reader, AFirstLineHeader, ATable);
}

void IMPORTSOURCE_ReadDelimitedFile(const QString& AFileName, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable) {
  TImportDelimitedReader reader(AFileName, ADelimiter, ACodePage);
  ReadDelimited(reader, AFirstLineHeader, ATable);
}

// ---- The delimited reader ---------------------------------------------------------------------

TImportDelimitedReader::TImportDelimitedReader(const QString& AFileName, QChar ADelimiter, qint32 ACodePage,
                                               qsizetype APartBytes)
    : FFile(AFileName), FDelimiter(ADelimiter), FCodePage(ACodePage), FFirstPartBytes(std::max<qsizetype>(APartBytes, 1)) {
  if (!FFile.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, {AFileName}, EC_IOError);
  Rewind();
}

TImportDelimitedReader::TImportDelimitedReader(const QByteArray& AData, QChar ADelimiter, qint32 ACodePage,
                                               qsizetype APartBytes)
    : FData(AData), FDelimiter(ADelimiter), FCodePage(ACodePage), FFirstPartBytes(std::max<qsizetype>(APartBytes, 1)) {
  Rewind();
}

TImportDelimitedReader::~TImportDelimitedReader() = default;

// What the bytes after a UTF-8 mark are as UTF-8, read a part at a time.
TImportDelimitedReader::TUtf8Form TImportDelimitedReader::TextUtf8Form() {
  if (!FFile.isOpen()) {
    const QByteArrayView data(FData);
    return Utf8FormOf(data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data);
  }
  if (!FFile.seek(0)) throw EVardokError::CreateResFmt(3692, {FFile.fileName()}, EC_IOError);
  QByteArray carry;
  bool first = true;
  TUtf8Scan scan;
  while (!FFile.atEnd() && !scan.Known()) {
    const QByteArray part = FFile.read(DefaultPartBytes);
    if (part.isEmpty()) throw EVardokError::CreateResFmt(3692, {FFile.fileName()}, EC_IOError);
    QByteArray bytes = carry + part;
    if (first && bytes.size() < 3 && !FFile.atEnd()) {
      carry = bytes;
      continue;
    }
    if (first && bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    first = false;
    const qsizetype whole = FFile.atEnd() ? bytes.size() : Utf8CompleteLength(bytes.constData(), bytes.size());
    scan.Add(QByteArrayView(bytes).first(whole));
    carry = bytes.mid(whole);
  }
  scan.Add(carry);
  return scan.Form();
}

void TImportDelimitedReader::Rewind() {
  if (!FEncodingKnown) {
    FUtf8Form = EightBitCodePage(FCodePage) ? TextUtf8Form() : TUtf8Form::None;
    FEncodingKnown = true;
  }
  if (FFile.isOpen() && !FFile.seek(0)) throw EVardokError::CreateResFmt(3692, {FFile.fileName()}, EC_IOError);
  FDataPos = 0;
  FRecord = 0;
  FUnread.clear();
  FUnreadCount = 0;
  FDecoder = std::make_unique<TDecoder>(FCodePage, FUtf8Form);
  FText.clear();
  FPos = 0;
  FHeldBlanks = 0;
  FPartBytes = FFirstPartBytes;
  FAtEnd = false;
}

bool TImportDelimitedReader::ReadMore() {
  if (FAtEnd) return false;
  QByteArray part;
  if (FFile.isOpen()) {
    part = FFile.read(FPartBytes);
    if (part.isEmpty() && !FFile.atEnd()) throw EVardokError::CreateResFmt(3692, {FFile.fileName()}, EC_IOError);
    FAtEnd = FFile.atEnd();
  } else {
    part = FData.mid(FDataPos, FPartBytes);
    FDataPos += part.size();
    FAtEnd = FDataPos >= FData.size();
  }
  QString text = FDecoder->Decode(part, FAtEnd);
  if (FDelimiter == u' ') {
    // Runs of blanks are halved as in the whole text: a part ends before its last blanks, so
    // that no run is cut.
    if (FHeldBlanks > 0) text.prepend(QString(FHeldBlanks, u' '));
    FHeldBlanks = 0;
    if (!FAtEnd)
      while (FHeldBlanks < text.size() && text.at(text.size() - 1 - FHeldBlanks) == u' ') ++FHeldBlanks;
    text.chop(FHeldBlanks);
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  FText.remove(0, FPos);
  FPos = 0;
  FText += text;
  return true;
}

bool TImportDelimitedReader::Next(QStringList& AFields) {
  for (;;) {
    if (FPos < FText.size() && DelimitedReadRecord(FText, FPos, FDelimiter, FAtEnd, AFields)) {
      FPartBytes = FFirstPartBytes;
      ++FRecord;
      if (FDecoder->MarkedAny()) NoteUnreadBytes(AFields);
      return true;
    }
    if (FAtEnd) {
      RefuseUnreadBytes();
      return false;
    }
    // A record longer than a part: each part after it twice as long, so that reading it again
    // from its start stays linear in its length.
    if (FPos < FText.size()) FPartBytes = std::min<qsizetype>(FPartBytes * 2, qsizetype(1) << 30);
    ReadMore();
  }
}

void TImportDelimitedReader::NoteUnreadBytes(const QStringList& AFields) {
  constexpr qsizetype kNamed = 20;
  for (qsizetype f = 0; f < AFields.size(); ++f) {
    if (!HoldsUnreadByte(AFields.at(f))) continue;
    if (++FUnreadCount <= kNamed)
      FUnread << QStringLiteral("Row %1 of the file, column %2: %3").arg(FRecord).arg(f + 1).arg(UnreadBytes(AFields.at(f)));
  }
}

void TImportDelimitedReader::RefuseUnreadBytes() {
  if (FUnreadCount == 0) return;
  QStringList lines = FUnread;
  if (FUnreadCount > FUnread.size())
    lines << QStringLiteral("and %1 more values of other rows").arg(FUnreadCount - FUnread.size());
  throw EVardokError::CreateStr(
      QStringLiteral("The file was not read: it holds bytes that are no %1 text.\r\n").arg(EncodingName(FDecoder->Encoding())) +
          lines.join(QStringLiteral("\r\n")),
      EC_IOError);
}

// ---- Row sources ------------------------------------------------------------------------------

qint32 TImportTableSource::RowCount() const { return FTable.GetRecordCount(); }

qint32 TImportTableSource::RowsWithValues() const {
  qint32 rows = 0;
  for (qint32 r = 0; r < FTable.GetRecordCount(); ++r)
    if (!FTable.GetRecord(r)->IsEmpty()) ++rows;
  return rows;
}

bool TImportTableSource::NextBatch(qint32 ARows, TImportBatch& ABatch) {
  const qint32 end = qint32(std::min<qint64>(FTable.GetRecordCount(), qint64(FNext) + std::max(ARows, 1)));
  ABatch = {FNext, end, FNext};
  if (end <= FNext) return false;
  FNext = end;
  return true;
}

TImportDelimitedSource::TImportDelimitedSource(std::unique_ptr<TImportDelimitedReader> AReader, bool AFirstLineHeader)
    : FReader(std::move(AReader)), FTable(TVClass_Table::CreateRoot()), FFirstLineHeader(AFirstLineHeader) {
  QStringList header;
  qint32 columns = 0;
  bool first = true;
  while (FReader->Next(FFields)) {
    columns = std::max(columns, qint32(FFields.size()));
    if (first && AFirstLineHeader) {
      header = FFields;
    } else {
      ++FRowCount;
      if (HoldsValue(FFields)) ++FRowsWithValues;
    }
    first = false;
  }
  AddDelimitedColumns(*FTable, header, columns);
  Rewind();
}

TImportDelimitedSource::~TImportDelimitedSource() = default;

void TImportDelimitedSource::Rewind() {
  FReader->Rewind();
  FNext = 0;
  if (FFirstLineHeader) FReader->Next(FFields);
}

bool TImportDelimitedSource::NextBatch(qint32 ARows, TImportBatch& ABatch) {
  FTable->ClearRecords();
  qint32 rows = 0;
  while (rows < std::max(ARows, 1) && FReader->Next(FFields)) {
    AppendDelimitedRecord(*FTable, FFields);
    ++rows;
  }
  ABatch = {0, rows, FNext};
  FNext += rows;
  return rows > 0;
}

void IMPORTSOURCE_ReadWorksheet(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader,
                                TVClass_Table& ATable) {
  EmptyTable(ATable);
  if (!ASheet.isEmpty() && !AWorkbook.ActivateSheetByCaption(ASheet))
    throw EVardokError::CreateStr(QStringLiteral("The worksheet %1 does not exist.").arg(ASheet), EC_IOError);
  const qint32 columns = AWorkbook.ColumnCount();
  const qint32 rows = AWorkbook.RowCount();
  const qint32 firstRow = AFirstLineHeader ? 1 : 0;
  TVClass_FieldDefs* defs = ATable.FieldDefs();
  for (qint32 c = 0; c < columns; ++c) {
    const QString header = AFirstLineHeader ? AWorkbook.GetValue(0, c) : QString();
    const QString name = header.isEmpty() ? QStringLiteral("Col ") + QString::number(c + 1) : header;
    defs->AddTextFieldDef(name, 255, name);
  }
  for (qint32 r = firstRow; r < rows; ++r) {
    TVClass_Record* record = ATable.AppendRecord();
    for (qint32 c = 0; c < columns; ++c)
      if (const TExcelCell* cell = AWorkbook.Cell(r, c)) {
        const QString text = WorksheetCellText(*cell);
        if (!text.isEmpty()) record->SetValue(c, text);
      }
  }
}

void IMPORTSOURCE_ReadWorkbookFile(const QString& AFileName, const QString& ASheet, bool AFirstLineHeader,
                                   TVClass_Table& ATable) {
  EmptyTable(ATable);
  TExcelAdapter workbook;
  workbook.LoadFromFile(AFileName);
  IMPORTSOURCE_ReadWorksheet(workbook, ASheet, AFirstLineHeader, ATable);
}

void IMPORTSOURCE_ReadDBaseFile(const QString& AFileName, TVClass_Table& ATable) {
  GISPrepareGDAL();
  EmptyTable(ATable);
  if (!QFile::exists(AFileName)) throw EVardokError::CreateResFmt(3692, {AFileName}, EC_IOError);
  const char* const drivers[] = {"ESRI Shapefile", nullptr};
  GDALDatasetH ds = GDALOpenEx(GISLocalPath(AFileName).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers,
                               nullptr, nullptr);
  if (!ds || GDALDatasetGetLayerCount(ds) < 1) {
    const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
    if (ds) GDALClose(ds);
    throw EVardokError::CreateStr(QStringLiteral("The dBASE file %1 cannot be read.").arg(AFileName) +
                                      (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')'),
                                  EC_IOError);
  }
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
  const int count = OGR_FD_GetFieldCount(defn);
  std::vector<OGRFieldType> types(size_t(std::max(count, 0)));
  TVClass_FieldDefs* defs = ATable.FieldDefs();
  for (int f = 0; f < count; ++f) {
    OGRFieldDefnH fd = OGR_FD_GetFieldDefn(defn, f);
    const QString name = QString::fromUtf8(OGR_Fld_GetNameRef(fd));
    types[size_t(f)] = OGR_Fld_GetType(fd);
    switch (types[size_t(f)]) {
      case OFTInteger:
        defs->AddIntFieldDef(name, name);
        break;
      case OFTReal:
      case OFTInteger64:
        defs->AddDoubleFieldDef(name, name);
        break;
      case OFTDate:
        defs->AddDateFieldDef(name, name);
        break;
      default: {
        const int width = OGR_Fld_GetWidth(fd);
        defs->AddTextFieldDef(name, width > 0 ? std::min(width, 255) : 254, name);
      }
    }
  }
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    TVClass_Record* record = ATable.AppendRecord();
    for (int f = 0; f < count; ++f) {
      if (!OGR_F_IsFieldSetAndNotNull(feature, f)) continue;
      switch (types[size_t(f)]) {
        case OFTDate: {
          int y = 0, m = 0, d = 0, h = 0, mi = 0, tz = 0;
          float s = 0;
          OGR_F_GetFieldAsDateTimeEx(feature, f, &y, &m, &d, &h, &mi, &s, &tz);
          const QDate date(y, m, d);
          if (date.isValid()) record->SetValue(f, date.toString(QStringLiteral("dd.MM.yyyy")));
          break;
        }
        case OFTReal:
        case OFTInteger64:
          record->SetValue(f, QString::number(OGR_F_GetFieldAsDouble(feature, f), 'g', 15));
          break;
        default:
          record->SetValue(f, QString::fromUtf8(OGR_F_GetFieldAsString(feature, f)));
      }
    }
    OGR_F_Destroy(feature);
  }
  GDALClose(ds);
}
