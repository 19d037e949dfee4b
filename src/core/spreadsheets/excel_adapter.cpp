/*
 * Keeps a workbook in memory as a list of sheets, each with a caption and a map of cells sorted by
 * row and then column, and writes it as an xlsx file through libxlsxwriter. Rows, columns and
 * sheets count from 0. Setters and most readers work on the active sheet, so the sheet has to be
 * chosen before its cells are touched; writing to a cell creates it. Number formats are kept in
 * the program's own notation and translated while saving. The readers' texts and the best-fit
 * column widths come from the same display function, so a column is sized for the text the program
 * itself would show.
 */
#include "core/spreadsheets/excel_adapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <cmath>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"

namespace {

// The letters of a format code outside quoted texts, escapes and bracketed colours
// or conditions; an elapsed-time bracket ([h], [mm], [ss]) counts as its letter.
QString FormatLetters(const QString& ACode) {
  // Example: [h]:mm "days" gives "hmm", while [Red]0.0 gives nothing, so neither the quoted word
  // nor the colour can pass for a date part.
  QString letters;
  for (qint32 i = 0; i < ACode.size(); ++i) {
    const QChar c = ACode.at(i);
    if (c == u'"') {
      const qint32 end = ACode.indexOf(u'"', i + 1);
      // An unclosed quote or bracket ends the scan; the letters found before it still count.
      if (end < 0) break;
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      // The character after a backslash, "_" or "*" is shown, used as a width or repeated, never a
      // format letter, so it is skipped too.
      ++i;
    } else if (c == u'[') {
      const qint32 end = ACode.indexOf(u']', i + 1);
      if (end < 0) break;
      // Elapsed time is a bracket made of one repeated letter: [mm] adds a single "m", [Red] adds
      // none.
      const QString inner = ACode.mid(i + 1, end - i - 1).toLower();
      if (!inner.isEmpty() && (inner.count(u'h') == inner.size() || inner.count(u'm') == inner.size() ||
                               inner.count(u's') == inner.size()))
        letters += inner.at(0);
      i = end;
    } else if (c.isLetter()) {
      letters += c.toLower();
    }
  }
  return letters;
}

// The program's date and time patterns in the spreadsheet's format code (minutes are
// "m" there, milliseconds "000").
QString SpreadsheetFormatCode(QString APattern) {
  // "dd.mm.yyyy hh:nn:ss.zzz" becomes "dd.mm.yyyy hh:mm:ss.000"; the spreadsheet tells minutes
  // from months by the hours or seconds beside them.
  APattern.replace(QStringLiteral("zzz"), QStringLiteral("000"));
  APattern.replace(QStringLiteral("ampm"), QStringLiteral("AM/PM"), Qt::CaseInsensitive);
  APattern.replace(u'n', u'm');
  APattern.replace(u'N', u'M');
  return APattern;
}

// The decimals a plain fixed number format shows ("0", "#0.00", ...); -1 for any other.
qint32 FixedFormatDecimals(const QString& ACode) {
  static const QRegularExpression fixed(QStringLiteral("^#*0(?:\\.(0+))?$"));
  const QRegularExpressionMatch match = fixed.match(ACode);
  // "0" gives 0, as the missing group has length 0, and "#0.00" gives 2. A thousands separator as
  // in "#,##0.00" does not match and gives -1.
  return match.hasMatch() ? qint32(match.capturedLength(1)) : -1;
}

quint8 XlsxAlignment(TExcelHorAlign AAlign) {
  switch (AAlign) {
    case TExcelHorAlign::Left:
      return LXW_ALIGN_LEFT;
    case TExcelHorAlign::Center:
      return LXW_ALIGN_CENTER;
    case TExcelHorAlign::Right:
      return LXW_ALIGN_RIGHT;
    // No alignment is set, so the spreadsheet places the cell by its type.
    case TExcelHorAlign::General:
      break;
  }
  return LXW_ALIGN_NONE;
}

}  // namespace

bool IsDateTimeNumberFormat(const QString& AFormatCode) {
  if (AFormatCode.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) return false;
  // One date or time letter is enough, and "m" counts whether it means months or minutes. "0.00"
  // has no letters and "0.00E+00" has just an "e", so both stay number formats.
  const QString letters = FormatLetters(AFormatCode);
  for (const QChar c : letters)
    if (c == u'y' || c == u'd' || c == u'm' || c == u'h' || c == u's') return true;
  return false;
}

bool IsTimeNumberFormat(const QString& AFormatCode) {
  if (!IsDateTimeNumberFormat(AFormatCode)) return false;
  const QString letters = FormatLetters(AFormatCode);
  // An "m" alone is not enough, since it may be a month: "hh:mm" and "[h]:mm" are times, "mm" and
  // "dd hh:mm" are not.
  return !letters.contains(u'y') && !letters.contains(u'd') && (letters.contains(u'h') || letters.contains(u's'));
}

// A workbook is never without a sheet: the methods index FSheets by FActive without checking.
TExcelAdapter::TExcelAdapter() : FSheets(1) { FSheets[0].Caption = NumberedCaption(1); }

QString TExcelAdapter::NumberedCaption(qint32 ANumber) {
  const QString text = GetMsgTextFmt(8368, {ANumber});
  // Without a text from the message store the sheets are named "Sheet1", "Sheet2" and so on.
  return text.isEmpty() ? QStringLiteral("Sheet%1").arg(ANumber) : text;
}

void TExcelAdapter::SetActiveWorksheet(qint32 AIndex) {
  if (AIndex < 0) AIndex = 0;
  // Fills the gap up to the index: index 3 in a workbook of one sheet appends three, numbered 2 to
  // 4.
  while (FSheets.size() <= AIndex) {
    FSheets.append(TSheet());
    FSheets.last().Caption = NumberedCaption(qint32(FSheets.size()));
  }
  FActive = AIndex;
}

QString TExcelAdapter::SheetCaption(qint32 ASheet) const {
  return ASheet >= 0 && ASheet < FSheets.size() ? FSheets.at(ASheet).Caption : QString();
}

void TExcelAdapter::SetActiveWorkSheetCaption(const QString& ACaption) {
  // Spreadsheets allow 31 characters in a sheet name and none of the characters replaced below:
  // "Q1/Q2" becomes "Q1 Q2".
  QString caption = ACaption.left(31);
  for (QChar& c : caption)
    if (QStringLiteral("/\\[]*?:").contains(c)) c = u' ';
  if (caption.trimmed().isEmpty()) return;
  // Sheet names must differ by more than case, or saving would fail. A taken name leaves the old
  // caption without notice; the active sheet is passed over so that its own caption may change
  // case.
  for (qint32 s = 0; s < FSheets.size(); ++s)
    if (s != FActive && FSheets.at(s).Caption.compare(caption, Qt::CaseInsensitive) == 0) return;
  FSheets[FActive].Caption = caption;
}

bool TExcelAdapter::ActivateSheetByCaption(const QString& ASheet) {
  // The first match becomes active; without one the active sheet stays as it was.
  for (qint32 s = 0; s < FSheets.size(); ++s)
    if (FSheets.at(s).Caption.compare(ASheet, Qt::CaseInsensitive) == 0) {
      FActive = s;
      return true;
    }
  return false;
}

// Sets a mark that SaveToFile reads, so cells written after this call are measured too.
void TExcelAdapter::ApplyBestFit() { FSheets[FActive].BestFit = true; }

void TExcelAdapter::GetSheets(QStringList& AList) {
  // Captions already in the list are kept and sorted in with the sheets' own, so a position in the
  // result is not a sheet index.
  QStringList captions = AList;
  for (const TSheet& sheet : FSheets) captions.append(sheet.Caption);
  captions.sort();
  captions.removeDuplicates();
  AList = captions;
  // The last sheet is active afterwards; a caller that goes on with another one must select it
  // again.
  FActive = qint32(FSheets.size()) - 1;
}

void TExcelAdapter::SetCell(qint32 ARow, qint32 ACol, const TExcelCell& ACell) {
  TExcelCell* cell = CreateCell(ARow, ACol);
  if (!cell) return;
  // Copied before the assignment below overwrites the cell. The alignment always survives, the
  // number format when the new cell brings none: after SetCellNumberFormat with "0.00",
  // SetCellFloat with 3.5 shows "3.50".
  const TExcelCell previous = *cell;
  *cell = ACell;
  cell->HorAlign = previous.HorAlign;
  if (cell->NumberFormat.isEmpty()) cell->NumberFormat = previous.NumberFormat;
}

// Finds the cell or inserts a default one, which then counts in RowCount and ColumnCount even if
// it just receives a format. The pointer leads into the sheet's map, so it is for immediate use; a
// negative position gives null.
TExcelCell* TExcelAdapter::CreateCell(qint32 ARow, qint32 ACol) {
  if (ARow < 0 || ACol < 0) return nullptr;
  TCells& cells = FSheets[FActive].Cells;
  auto it = cells.find({ARow, ACol});
  if (it == cells.end()) it = cells.insert({ARow, ACol}, TExcelCell());
  return &it.value();
}

void TExcelAdapter::SetCellNumberFormat(qint32 ARow, qint32 ACol, const QString& AFormatCode) {
  if (TExcelCell* cell = CreateCell(ARow, ACol)) cell->NumberFormat = AFormatCode;
}

void TExcelAdapter::SetCellHorAlign(qint32 ARow, qint32 ACol, TExcelHorAlign AAlign) {
  if (TExcelCell* cell = CreateCell(ARow, ACol)) cell->HorAlign = AAlign;
}

void TExcelAdapter::SetCellAligned(qint32 ARow, qint32 ACol, const TExcelCell& ACell, TExcelHorAlign AAlign) {
  TExcelCell* cell = CreateCell(ARow, ACol);
  if (!cell) return;
  // Taken out before the assignment replaces the cell. Unlike SetCell, the alignment comes from
  // the caller and the earlier one is lost.
  QString format = ACell.NumberFormat.isEmpty() ? std::move(cell->NumberFormat) : ACell.NumberFormat;
  *cell = ACell;
  cell->NumberFormat = std::move(format);
  cell->HorAlign = AAlign;
}

void TExcelAdapter::SetCellText(qint32 ARow, qint32 ACol, const QString& AText) {
  TExcelCell cell;
  cell.Type = TExcelCellType::String;
  cell.Text = AText;
  SetCell(ARow, ACol, cell);
}

void TExcelAdapter::SetCellInteger(qint32 ARow, qint32 ACol, qint64 AValue) {
  TExcelCell cell;
  cell.Type = TExcelCellType::Integer;
  // Numbers are held as double, which is exact for whole numbers up to 9007199254740992 (2 to the
  // power 53).
  cell.Number = double(AValue);
  SetCell(ARow, ACol, cell);
}

void TExcelAdapter::SetCellFloat(qint32 ARow, qint32 ACol, double AValue) {
  TExcelCell cell;
  cell.Type = TExcelCellType::Float;
  cell.Number = AValue;
  SetCell(ARow, ACol, cell);
}

void TExcelAdapter::SetCellDateTime(qint32 ARow, qint32 ACol, double AValue, const QString& AFormatCode) {
  TExcelCell cell;
  cell.Type = TExcelCellType::DateTime;
  // Whole days with the time as a fraction, so .5 is noon. An empty format code leaves the cell's
  // earlier one in force through SetCell.
  cell.Number = AValue;
  cell.NumberFormat = AFormatCode;
  SetCell(ARow, ACol, cell);
}

const TExcelCell* TExcelAdapter::Cell(qint32 ARow, qint32 ACol) const {
  const TCells& cells = FSheets.at(FActive).Cells;
  // Looks up without inserting, so asking for a missing cell does not enlarge the sheet.
  const auto it = cells.constFind({ARow, ACol});
  return it == cells.cend() ? nullptr : &it.value();
}

QVector<QPair<qint32, qint32>> TExcelAdapter::CellPositions() const {
  const QList<QPair<qint32, qint32>> keys = FSheets.at(FActive).Cells.keys();
  return QVector<QPair<qint32, qint32>>(keys.cbegin(), keys.cend());
}

qint32 TExcelAdapter::RowCount() const {
  const TCells& cells = FSheets.at(FActive).Cells;
  // Keys sort by row first, so the last key holds the highest row. Cells at (0, 5) and (3, 1) give
  // 4 rows.
  return cells.isEmpty() ? 0 : cells.lastKey().first + 1;
}

qint32 TExcelAdapter::ColumnCount() const {
  // The last key need not hold the highest column, so all cells are visited: (0, 5) and (3, 1)
  // give 6 columns.
  qint32 count = 0;
  for (auto it = FSheets.at(FActive).Cells.cbegin(); it != FSheets.at(FActive).Cells.cend(); ++it)
    count = std::max(count, it.key().second + 1);
  return count;
}

namespace {

// What a number format decides of a display text, worked out once per format: the
// decimals of a fixed format, and for a date-time which of the short date and long
// time patterns show.
struct TDisplayFormat {
  explicit TDisplayFormat(const QString& ACode)
      : Decimals(FixedFormatDecimals(ACode)),
        TimeOnly(IsTimeNumberFormat(ACode)),
        ShowsHours(FormatLetters(ACode).contains(u'h')) {}
  // -1 when the format is not a plain fixed one.
  qint32 Decimals;
  bool TimeOnly;
  bool ShowsHours;
};

QString DisplayTextIn(const TExcelCell& ACell, const TDisplayFormat& AFormat) {
  switch (ACell.Type) {
    case TExcelCellType::Blank:
      return QString();
    case TExcelCellType::String:
    case TExcelCellType::Error:
      return ACell.Text;
    case TExcelCellType::Boolean:
      return ACell.Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TExcelCellType::Integer:
      return QString::number(qint64(ACell.Number));
    case TExcelCellType::Float:
      // With "0.00" the number 3.14159 shows as "3.14". Otherwise 15 significant digits hide
      // binary rounding: 0.1 + 0.2 shows as "0.3".
      return AFormat.Decimals >= 0 ? QString::number(ACell.Number, 'f', AFormat.Decimals)
                                   : QString::number(ACell.Number, 'g', 15);
    case TExcelCellType::DateTime: {
      const auto settings = DateFormatSettings();
      QString pattern;
      // The cell's format code merely selects among the program's own patterns. 45000.5 shows date
      // and time; 45000 shows the date alone, unless its format has hours, and then midnight is
      // shown as well.
      if (AFormat.TimeOnly)
        pattern = settings->LongTimeFormat;
      else if (ACell.Number != std::floor(ACell.Number) || AFormat.ShowsHours)
        pattern = settings->ShortDateFormat + u' ' + settings->LongTimeFormat;
      else
        pattern = settings->ShortDateFormat;
      QString text;
      // A value that cannot be formatted as a date is shown as its plain number.
      if (!TryFormatDateTimePattern(pattern, ACell.Number, *settings, text)) text = QString::number(ACell.Number, 'g', 15);
      return text;
    }
  }
  return QString();
}

}  // namespace

QString TExcelAdapter::DisplayText(const TExcelCell& ACell) {
  // Only numbers and date-times look at their format.
  static const TDisplayFormat general{QString()};
  // Reading a format runs a regular expression and several scans, so other types share the empty
  // one.
  const bool formatted = ACell.Type == TExcelCellType::Float || ACell.Type == TExcelCellType::DateTime;
  return DisplayTextIn(ACell, formatted ? TDisplayFormat(ACell.NumberFormat) : general);
}

namespace {

// Text widths in characters of the default workbook font's digit width. Font metrics
// need the application's font database, which only a GUI application has; without it a
// text is as wide as its characters. A column's best fit sums each character's advance
// (kept per character) instead of shaping every cell: shaping 100,000 cells cost more
// than writing the workbook, and kerning does not move a column width by a character.
class TTextWidths {
 public:
  TTextWidths() {
    FLatin1.fill(-1);
    // The cast also gives null when there is no application object at all; FDigit then stays 0,
    // which Width takes as "no metrics".
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      FMetrics.emplace(QFont(QStringLiteral("Calibri"), 11));
      FDigit = FMetrics->horizontalAdvance(u'0');
    }
  }
  double Width(const QString& AText) const {
    double widest = 0;
    const QStringView text(AText);
    for (qsizetype from = 0;;) {
      const qsizetype end = text.indexOf(u'\n', from);
      const QStringView line = text.sliced(from, (end < 0 ? text.size() : end) - from);
      // The widest line counts, as a cell shows its lines one below the other. Without metrics
      // "ab" and "cdef" on two lines give 4. The test of FDigit also prevents a division by zero.
      widest = std::max(widest, FDigit > 0 ? LineAdvance(line) / FDigit : double(line.size()));
      if (end < 0) return widest;
      from = end + 1;
    }
  }

 private:
  // Called just when FDigit is above 0, so FMetrics holds a value here.
  double LineAdvance(QStringView ALine) const {
    double advance = 0;
    for (qsizetype i = 0; i < ALine.size(); ++i) {
      const char16_t c = ALine.at(i).unicode();
      // Most texts are Latin-1, which has no marks: those advances sit in a table.
      if (c < FLatin1.size()) {
        // Measured at first use and kept. The tables change inside const methods, so an object
        // must not be shared between threads.
        if (FLatin1[c] < 0) FLatin1[c] = FMetrics->horizontalAdvance(QChar(c));
        advance += FLatin1[c];
        continue;
      }
      // Surrogate pairs and combining marks need shaping: such a line is measured whole.
      if (QChar::isSurrogate(c) || QChar(c).isMark()) return FMetrics->horizontalAdvance(ALine.toString());
      auto it = FAdvances.find(c);
      if (it == FAdvances.end()) it = FAdvances.emplace(c, FMetrics->horizontalAdvance(QChar(c))).first;
      advance += it->second;
    }
    return advance;
  }

  std::optional<QFontMetricsF> FMetrics;
  double FDigit = 0;
  // Negative: not measured yet.
  mutable std::array<double, 256> FLatin1;
  mutable std::unordered_map<char16_t, double> FAdvances;
};

}  // namespace

// Starts with empty tables at each call; for many texts one TTextWidths should be kept, as
// SaveToFile does.
double TExcelAdapter::TextWidthInCharacters(const QString& AText) { return TTextWidths().Width(AText); }

QString TExcelAdapter::GetValue(qint32 ARow, qint32 ACol) const {
  const TExcelCell* cell = Cell(ARow, ACol);
  return cell ? DisplayText(*cell).trimmed() : QString();
}

QString TExcelAdapter::CellText(qint32 ASheet, qint32 ARow, qint32 ACol) const {
  // Takes any sheet without changing the active one and, unlike GetValue, does not trim the text.
  if (ASheet < 0 || ASheet >= FSheets.size()) return QString();
  const TCells& cells = FSheets.at(ASheet).Cells;
  const auto it = cells.constFind({ARow, ACol});
  return it == cells.cend() ? QString() : DisplayText(it.value());
}

qint32 TExcelAdapter::FindStrValue(qint32 AColumn, const QString& AValue) const {
  const qint32 rows = RowCount();
  for (qint32 r = 0; r < rows; ++r) {
    const QString value = GetValue(r, AColumn);
    // The column ends at its first empty text: in "A", "", "B" a search for "B" gives -1. An empty
    // AValue is never found, nor is one with blanks around it, since GetValue trims.
    if (value.isEmpty()) break;
    if (value == AValue) return r;
  }
  return -1;
}

void TExcelAdapter::LoadFromFile(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1686, {AFileName});
  LoadFromBytes(file.readAll());
}

void TExcelAdapter::SaveToFile(const QString& AFileName) const {
  // The workbook is written beside the target and then renamed onto it: the bytes are
  // written once, and a workbook that fails leaves the target as it was.
  // A link is written through, so the file it points to is the one replaced.
  const QFileInfo named(NativePath(AFileName));
  const QString target = named.isSymLink() ? named.symLinkTarget() : named.filePath();
  const QFileInfo targetInfo(target);
  if (!targetInfo.absoluteDir().exists()) throw EVardokError::CreateResFmt(1686, {AFileName});
  // In the target's own directory, so that the final rename stays within one file system.
  const QString temp = BuildTempFileName(targetInfo.absolutePath(), QStringLiteral("tmp"));
  const QByteArray tempName = QFile::encodeName(temp);
  lxw_workbook* book = workbook_new(tempName.constData());
  if (!book) throw EVardokError::CreateResFmt(1686, {AFileName});
  // Holds the first error. It stops the loops, but the code still runs on to workbook_close, which
  // has to release the workbook.
  lxw_error failed = LXW_NO_ERROR;
  // A workbook has few styles and many cells: each (number format, alignment) gets its
  // writer's format and what the format decides of a display text once.
  struct TStyle {
    // Owned by the workbook and released with it, so no format may be used after workbook_close.
    lxw_format* Format;
    TDisplayFormat Display;
  };
  QHash<std::pair<QString, qint32>, TStyle> styles;
  const TDisplayFormat generalDisplay{QString()};
  const TTextWidths textWidths;
  for (qint32 s = 0; s < FSheets.size() && failed == LXW_NO_ERROR; ++s) {
    const TSheet& model = FSheets.at(s);
    const QByteArray caption = model.Caption.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, caption.constData());
    // The library gives a null sheet for a name it refuses and no error code with it, so one is
    // supplied here.
    if (!sheet) {
      failed = LXW_ERROR_SHEETNAME_ALREADY_USED;
      break;
    }
    // Per column the widest text so far; negative where no cell is.
    std::vector<double> widths;
    for (auto it = model.Cells.cbegin(); it != model.Cells.cend() && failed == LXW_NO_ERROR; ++it) {
      const lxw_row_t row = lxw_row_t(it.key().first);
      const lxw_col_t col = lxw_col_t(it.key().second);
      const TExcelCell& cell = it.value();
      // Points into the hash, whose entries may move at the next insertion, so it is set anew for
      // each cell.
      const TStyle* style = nullptr;
      if (!cell.NumberFormat.isEmpty() || cell.HorAlign != TExcelHorAlign::General) {
        const std::pair<QString, qint32> key(cell.NumberFormat, qint32(cell.HorAlign));
        auto found = styles.constFind(key);
        if (found == styles.cend()) {
          lxw_format* format = workbook_add_format(book);
          if (!cell.NumberFormat.isEmpty()) {
            const QByteArray code = SpreadsheetFormatCode(cell.NumberFormat).toUtf8();
            format_set_num_format(format, code.constData());
          }
          if (cell.HorAlign != TExcelHorAlign::General) format_set_align(format, XlsxAlignment(cell.HorAlign));
          found = styles.insert(key, TStyle{format, TDisplayFormat(cell.NumberFormat)});
        }
        style = &found.value();
      }
      lxw_format* const format = style ? style->Format : nullptr;
      switch (cell.Type) {
        case TExcelCellType::Blank:
          // A blank cell matters to the file just for its formatting; without any it is left out.
          if (format) failed = worksheet_write_blank(sheet, row, col, format);
          break;
        case TExcelCellType::String:
        case TExcelCellType::Error: {
          const QByteArray text = cell.Text.toUtf8();
          failed = worksheet_write_string(sheet, row, col, text.constData(), format);
          break;
        }
        case TExcelCellType::Boolean:
          failed = worksheet_write_boolean(sheet, row, col, cell.Number != 0, format);
          break;
        default:
          // Integers, floats and date-times alike: in the file a date is a number that its format
          // makes look like a date.
          failed = worksheet_write_number(sheet, row, col, cell.Number, format);
      }
      if (model.BestFit) {
        if (widths.size() <= size_t(col)) widths.resize(size_t(col) + 1, -1);
        const double width = textWidths.Width(DisplayTextIn(cell, style ? style->Display : generalDisplay));
        // The 0.0 lifts a column from -1 as soon as it has a cell, even a blank one. A widest text
        // of 10.3 then gives 11 + 2 = 13.
        widths[col] = std::max({widths[col], 0.0, width});
      }
    }
    // A little room beside the widest text, within the spreadsheet's limit of 255.
    for (size_t c = 0; c < widths.size() && failed == LXW_NO_ERROR; ++c)
      if (widths[c] >= 0)
        failed = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(255.0, std::ceil(widths[c]) + 2),
                                      nullptr);
    if (s == FActive) worksheet_activate(sheet);
  }
  // This call writes the file and frees the workbook, so it is made after an error as well; its
  // own result counts if nothing failed before.
  const lxw_error closed = workbook_close(book);
  if (failed == LXW_NO_ERROR) failed = closed;
  if (failed != LXW_NO_ERROR) {
    // Whatever was written so far is removed; the target has not been touched yet.
    QFile::remove(temp);
    if (failed == LXW_ERROR_CREATING_XLSX_FILE) throw EVardokError::CreateResFmt(1686, {AFileName});
    throw EVardokError::CreateResFmt(2000, {QString::fromUtf8(lxw_strerror(failed))});
  }
  // A replaced file keeps its permissions.
  if (targetInfo.exists()) QFile::setPermissions(temp, targetInfo.permissions());
  // The system's rename replaces an existing file in one step, whereas QFile::rename refuses when
  // the target exists.
  if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
    QFile::remove(temp);
    throw EVardokError::CreateResFmt(1686, {AFileName});
  }
}

bool TExcelAdapter::CheckShowExcelFile(const QString& /*AFileName*/) { return false; }
