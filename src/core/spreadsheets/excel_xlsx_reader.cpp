// Reading an XLSX workbook: the zip container through minizip's callbacks over the bytes
// in memory, its parts with QXmlStreamReader. Read are the sheet names and order, the
// shared strings, the number formats of the cell styles and the cells' values.

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <minizip/unzip.h>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"

namespace {

// A part larger than this is no workbook a table comes from.
constexpr qint64 MaxPartSize = 256 * 1024 * 1024;
// These limits bound both the positions a file states and the ones counted on from the previous
// cell, so positions always fit in a qint32.
constexpr qint32 MaxRows = 1048576;
constexpr qint32 MaxColumns = 16384;

// The stream that minizip reads from. Bytes is borrowed, never owned, and Position stays between 0
// and the size because ZipRead and ZipSeek clamp or refuse anything else.
struct TMemoryZip {
  const QByteArray* Bytes = nullptr;
  ZPOS64_T Position = 0;
};

// Whatever this returns, minizip hands back as the stream argument of the other callbacks, so
// returning opaque gives them the TMemoryZip. The file name plays no part.
voidpf ZipOpen(voidpf opaque, const void*, int) { return opaque; }
// Copies at most what is left and reports the real count. With 100 bytes and Position 90, a
// request for 64 gives 10, and the next one gives 0.
uLong ZipRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* zip = static_cast<TMemoryZip*>(stream);
  const ZPOS64_T total = ZPOS64_T(zip->Bytes->size());
  if (zip->Position >= total) return 0;
  const uLong count = uLong(std::min<ZPOS64_T>(size, total - zip->Position));
  std::memcpy(buf, zip->Bytes->constData() + zip->Position, count);
  zip->Position += count;
  return count;
}
uLong ZipWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZipTell(voidpf, voidpf stream) { return static_cast<TMemoryZip*>(stream)->Position; }
// The offset is unsigned, so a seek only goes forward from its base. Testing the offset alone
// first keeps base + offset from wrapping. With 100 bytes and Position 40, a relative seek of 60
// lands on the end and is allowed, while 61 is refused and leaves Position alone.
long ZipSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* zip = static_cast<TMemoryZip*>(stream);
  const ZPOS64_T total = ZPOS64_T(zip->Bytes->size());
  ZPOS64_T base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = zip->Position;
  else if (origin == ZLIB_FILEFUNC_SEEK_END) base = total;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
  if (offset > total || base + offset > total) return -1;
  zip->Position = base + offset;
  return 0;
}
int ZipClose(voidpf, voidpf) { return 0; }
int ZipError(voidpf, voidpf) { return 0; }

// Being noreturn, it can end a branch where the caller would otherwise have to return a value.
[[noreturn]] void NoWorkbook(const QString& AWhy) { throw EVardokError::CreateResFmt(2000, {AWhy}); }

class TZipParts {
 public:
  // ABytes is kept by address and read on every later call, so it must outlive this object.
  explicit TZipParts(const QByteArray& ABytes) {
    FZip.Bytes = &ABytes;
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = ZipOpen;
    funcs.zread_file = ZipRead;
    funcs.zwrite_file = ZipWrite;
    funcs.ztell64_file = ZipTell;
    funcs.zseek64_file = ZipSeek;
    funcs.zclose_file = ZipClose;
    funcs.zerror_file = ZipError;
    funcs.opaque = &FZip;
    FFile = unzOpen2_64("", &funcs);
    // A throw here skips the destructor, which is fine because no handle exists yet.
    if (!FFile) NoWorkbook(QStringLiteral("not a zip container"));
  }
  ~TZipParts() {
    if (FFile) unzClose(FFile);
  }
  // A copy would close the same handle twice, and its handle would still read through the FZip of
  // the object it was copied from.
  TZipParts(const TZipParts&) = delete;
  TZipParts& operator=(const TZipParts&) = delete;

  // The part's bytes; false when the container has no such part.
  bool Read(const QString& AName, QByteArray& AData) {
    // Cleared up front, so a missing part leaves AData empty instead of holding the part read
    // before; LoadFromBytes reuses one buffer for all its parts.
    AData.clear();
    const QByteArray name = AName.toUtf8();
    // The 2 asks minizip to compare names without regard to case. Only an absent part answers
    // false; one that is there but cannot be read raises.
    if (unzLocateFile(FFile, name.constData(), 2) != UNZ_OK) return false;
    if (unzOpenCurrentFile(FFile) != UNZ_OK) NoWorkbook(AName);
    char buffer[65536];
    for (;;) {
      const int got = unzReadCurrentFile(FFile, buffer, sizeof buffer);
      if (got < 0) {
        unzCloseCurrentFile(FFile);
        NoWorkbook(AName);
      }
      if (got == 0) break;
      // The limit counts unpacked bytes as they arrive, so a small compressed entry that expands
      // enormously is stopped before the buffer grows past it.
      if (AData.size() + got > MaxPartSize) {
        unzCloseCurrentFile(FFile);
        NoWorkbook(AName);
      }
      AData.append(buffer, got);
    }
    // Once a part has been read to its end, closing it reports a checksum mismatch, so damaged
    // data is refused here.
    if (unzCloseCurrentFile(FFile) != UNZ_OK) NoWorkbook(AName);
    return true;
  }

 private:
  TMemoryZip FZip;
  unzFile FFile = nullptr;
};

// The attribute by its local name (prefixes differ between writers).
QString Attribute(const QXmlStreamReader& AXml, const char* AName) {
  // The local name makes "id" match r:id but not sheetId. An absent attribute gives a null string,
  // which callers see as empty.
  const QLatin1StringView name(AName);
  for (const QXmlStreamAttribute& a : AXml.attributes())
    if (a.name() == name) return a.value().toString();
  return QString();
}

// The text of an element's <t> children up to its end (rich text runs joined; phonetic
// runs left out).
QString ReadStringItem(QXmlStreamReader& AXml) {
  QString text;
  // The caller has already read the element's start tag, hence 1. The loop returns with the
  // matching end tag consumed, so callers must not count that end again.
  qint32 depth = 1;
  bool phonetic = false;
  while (depth > 0 && !AXml.atEnd()) {
    const auto token = AXml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (AXml.name() == u"rPh") phonetic = true;
      else if (AXml.name() == u"t" && !phonetic) {
        // Reading the text consumes the element's end as well.
        text += AXml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
      if (AXml.name() == u"rPh") phonetic = false;
    }
  }
  return text;
}

// The built-in number formats that show dates or times.
QString BuiltInFormat(qint32 AId) {
  // A file names these formats by id alone, without their code. Other ids give an empty code, so
  // their numbers load as plain floats.
  switch (AId) {
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    default: return QString();
  }
}

// The format code of each cell style, by its index.
QVector<QString> ReadStyles(const QByteArray& AData) {
  // Custom codes are looked up while the xf elements stream past, which relies on numFmt elements
  // standing before cellXfs in the part.
  QHash<qint32, QString> custom;
  QVector<QString> styles;
  QXmlStreamReader xml(AData);
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == u"numFmt") {
        custom.insert(Attribute(xml, "numFmtId").toInt(), Attribute(xml, "formatCode"));
      } else if (xml.name() == u"cellXfs") {
        // Only xf elements inside cellXfs count. Those in cellStyleXfs would shift the indexes
        // that cells refer to.
        inCellXfs = true;
      } else if (inCellXfs && xml.name() == u"xf") {
        const qint32 id = Attribute(xml, "numFmtId").toInt();
        styles.append(custom.contains(id) ? custom.value(id) : BuiltInFormat(id));
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
      inCellXfs = false;
    }
  }
  if (xml.hasError()) NoWorkbook(QStringLiteral("xl/styles.xml"));
  return styles;
}

QStringList ReadSharedStrings(const QByteArray& AData) {
  QStringList strings;
  QXmlStreamReader xml(AData);
  // Every si adds one entry, even an empty one, because cells refer to strings by position.
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") strings.append(ReadStringItem(xml));
  if (xml.hasError()) NoWorkbook(QStringLiteral("xl/sharedStrings.xml"));
  return strings;
}

// "B12" as 0-based row 11 and column 1; false for anything else or beyond the sheet size.
bool CellReference(const QString& ARef, qint32& ARow, qint32& ACol) {
  // The letters are a base 26 number with digits 1 to 26. "AB12" gives 1 * 26 + 2 = 28, so column
  // 27 and row 11. Checking the limit after each letter keeps a long run of letters from
  // overflowing. ARow and ACol are written only on success.
  qint32 i = 0;
  qint64 col = 0;
  while (i < ARef.size() && ARef.at(i).isLetter() && ARef.at(i).unicode() < 128) {
    col = col * 26 + (ARef.at(i).toUpper().unicode() - 'A' + 1);
    if (col > MaxColumns) return false;
    ++i;
  }
  if (i == 0 || i == ARef.size()) return false;
  bool ok = false;
  const qint64 row = ARef.mid(i).toLongLong(&ok);
  if (!ok || row < 1 || row > MaxRows) return false;
  ARow = qint32(row - 1);
  ACol = qint32(col - 1);
  return true;
}

// Where the relationship target of a workbook part lies in the container.
QString PartPath(const QString& ATarget) {
  // A leading slash means a path from the container's root, which is stored without the slash.
  // Otherwise "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  if (ATarget.startsWith(u'/')) return ATarget.mid(1);
  return QStringLiteral("xl/") + ATarget;
}

}  // namespace

// Everything is parsed into local variables and the members are assigned last, so a file that
// raises midway leaves the present workbook untouched.
void TExcelAdapter::LoadFromBytes(const QByteArray& ABytes) {
  TZipParts zip(ABytes);
  QByteArray data;
  if (!zip.Read(QStringLiteral("xl/workbook.xml"), data)) NoWorkbook(QStringLiteral("xl/workbook.xml"));
  struct TSheetEntry {
    QString Name, RelationId;
  };
  QVector<TSheetEntry> entries;
  qint32 activeTab = 0;
  {
    QXmlStreamReader xml(data);
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement) {
        if (xml.name() == u"sheet") entries.append({Attribute(xml, "name"), Attribute(xml, "id")});
        else if (xml.name() == u"workbookView") activeTab = Attribute(xml, "activeTab").toInt();
      }
    if (xml.hasError()) NoWorkbook(QStringLiteral("xl/workbook.xml"));
  }
  QHash<QString, QString> targets;
  // Relationships, shared strings and styles are optional parts: when absent, the defaults below
  // apply. When present but malformed, they raise.
  if (zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), data)) {
    QXmlStreamReader xml(data);
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
        targets.insert(Attribute(xml, "Id"), PartPath(Attribute(xml, "Target")));
    if (xml.hasError()) NoWorkbook(QStringLiteral("xl/_rels/workbook.xml.rels"));
  }
  const QStringList strings =
      zip.Read(QStringLiteral("xl/sharedStrings.xml"), data) ? ReadSharedStrings(data) : QStringList();
  const QVector<QString> styles = zip.Read(QStringLiteral("xl/styles.xml"), data) ? ReadStyles(data) : QVector<QString>();

  QVector<TSheet> sheets;
  for (qint32 s = 0; s < entries.size(); ++s) {
    TSheet sheet;
    sheet.Caption = entries.at(s).Name.isEmpty() ? NumberedCaption(s + 1) : entries.at(s).Name;
    // Without a matching relationship the sheet's position picks the part, so the third entry
    // reads sheet3.xml.
    const QString path = targets.value(entries.at(s).RelationId, QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1));
    // A sheet whose part is missing is still appended, empty, so that activeTab keeps pointing at
    // the right entry.
    if (zip.Read(path, data)) {
      QXmlStreamReader xml(data);
      // The position last read, with -1 for none yet. Rows and cells that state no reference
      // follow on from it.
      qint32 row = -1, col = -1;
      while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"row") {
          bool ok = false;
          const qint32 r = Attribute(xml, "r").toInt(&ok);
          row = ok && r >= 1 && r <= MaxRows ? r - 1 : row + 1;
          col = -1;
        } else if (xml.name() == u"c") {
          const QString ref = Attribute(xml, "r");
          qint32 r = row < 0 ? 0 : row, c = col + 1;
          // A cell with an unusable reference is dropped whole, and row and col stay as they were
          // for the next cell.
          if (!ref.isEmpty() && !CellReference(ref, r, c)) {
            xml.skipCurrentElement();
            continue;
          }
          // The position advances before the value is looked at, so a blank cell still counts:
          // after an empty C1, a cell without reference is D1.
          row = r;
          col = c;
          const QString type = Attribute(xml, "t");
          bool styleOk = false;
          const qint32 style = Attribute(xml, "s").toInt(&styleOk);
          const QString format = styleOk && style >= 0 && style < styles.size() ? styles.at(style) : QString();
          QString value;
          bool hasValue = false;
          // Both readers below consume the end tag of v or is, so depth counts only other
          // children, such as a formula.
          qint32 depth = 1;
          while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
              if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
              } else if (xml.name() == u"is") {
                value = ReadStringItem(xml);
                hasValue = true;
              } else {
                ++depth;
              }
            } else if (token == QXmlStreamReader::EndElement) {
              --depth;
            }
          }
          // Cells without a value are not stored, even if styled. The bounds matter for counted
          // positions, which CellReference never checked.
          if (!hasValue || c >= MaxColumns || r >= MaxRows) continue;
          TExcelCell cell;
          cell.NumberFormat = format;
          if (type == u"s") {
            bool ok = false;
            const qint32 index = value.toInt(&ok);
            if (!ok || index < 0 || index >= strings.size()) continue;
            cell.Type = TExcelCellType::String;
            cell.Text = strings.at(index);
          } else if (type == u"str" || type == u"inlineStr") {
            cell.Type = TExcelCellType::String;
            cell.Text = value;
          } else if (type == u"e") {
            cell.Type = TExcelCellType::Error;
            cell.Text = value;
          } else if (type == u"b") {
            cell.Type = TExcelCellType::Boolean;
            cell.Number = value.trimmed() == u"1" ? 1 : 0;
          } else if (type == u"d") {
            const QDateTime when = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
            if (!when.isValid()) continue;
            cell.Type = TExcelCellType::DateTime;
            cell.Number = DateTimeValueFromQt(when);
          } else {
            bool ok = false;
            cell.Number = value.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(cell.Number)) continue;
            cell.Type = IsDateTimeNumberFormat(format) ? TExcelCellType::DateTime : TExcelCellType::Float;
          }
          // When two cells claim the same position, the later one replaces the earlier.
          sheet.Cells.insert({r, c}, cell);
        }
      }
      // atEnd also turns true on a parse error, so the loops above simply stop and the error has
      // to be asked for here.
      if (xml.hasError()) NoWorkbook(path);
    }
    sheets.append(sheet);
  }
  if (sheets.isEmpty()) NoWorkbook(QStringLiteral("no worksheet"));
  FSheets = sheets;
  // An active tab outside the sheets read falls back to the first, which keeps FActive a valid
  // index.
  FActive = activeTab >= 0 && activeTab < sheets.size() ? activeTab : 0;
  RowIndex = 0;
}
