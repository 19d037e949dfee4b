// Tables to and from delimited text: reading any delimited text into text columns,
// writing tables as delimited lines (simple CSV, a matrix file, a diagnostic dump),
// data-sequence blob texts as rows, and the long-layout and measurement-device
// transforms into tables of the system's shape.

#include <QDir>
#include <QHash>
#include <QMap>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "framework/classes/localize_strings.h"
#include "core/exact_powers.h"
#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "framework/persistent/string_list.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/delimited_text.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

const QByteArray kUTF8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// A file with the UTF-8 mark (as the CSV files written here have it) is UTF-8.
QString ReadTextFile(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("Cannot open file " + AFileName).toStdString());
  const QByteArray bytes = file.readAll();
  return bytes.startsWith(kUTF8Mark) ? QString::fromUtf8(bytes.mid(kUTF8Mark.size())) : QString::fromLocal8Bit(bytes);
}

void WriteTextBytes(const QString& AFileName, const QByteArray& ABytes) {
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) < 0 || !file.commit())
    throw std::runtime_error(("Cannot write file " + AFileName).toStdString());
}

void WriteTextFile(const QString& AFileName, const QString& AText) { WriteTextBytes(AFileName, AText.toLocal8Bit()); }

// A sorted list of names compared without case, each once; the position of a name.
class TNameIndex {
 public:
  void Add(const QString& AName) {
    const QString key = AName.toUpper();
    if (!FByKey.contains(key)) FByKey.insert(key, AName);
  }
  void Finish() {
    FNames = FByKey.values();
    qint32 i = 0;
    for (auto it = FByKey.cbegin(); it != FByKey.cend(); ++it) FPosition.insert(it.key(), i++);
  }
  const QStringList& Names() const { return FNames; }
  qint32 IndexOf(const QString& AName) const { return FPosition.value(AName.toUpper(), -1); }

 private:
  QMap<QString, QString> FByKey;
  QHash<QString, qint32> FPosition;
  QStringList FNames;
};

}  // namespace

// ---- Reading --------------------------------------------------------------------------------------

void TVClass_Table::ReadFromASCII(const QStringList& AASCIIData, QChar ADelimiter, bool AHasHeader) {
  QStringList header;
  qint32 columns = 0;
  bool first = true;
  // Quoted fields may run over line breaks: the lines are one text again.
  QString text = AASCIIData.join(QStringLiteral("\r\n"));
  if (ADelimiter == u' ') text.replace(QStringLiteral("  "), QStringLiteral(" "));
  for (const QStringList& parts : DelimitedReadRecords(text, ADelimiter)) {
    columns = std::max(columns, qint32(parts.size()));
    if (first && AHasHeader) {
      header = parts;
    } else {
      TVClass_Record* record = AppendRecord();
      for (qint32 i = 0; i < parts.size(); ++i) record->SetValue(i, parts[i]);
    }
    first = false;
  }
  for (qint32 i = 0; i < columns; ++i) {
    const QString name =
        i < header.size() && !header[i].isEmpty() ? header[i] : QStringLiteral("Col ") + QString::number(i + 1);
    FieldDefs()->AddTextFieldDef(name, 255, name);
  }
}

void TVClass_Table::ReadFromASCII(const QString& AFileName, QChar ADelimiter, bool AHasHeader) {
  ReadFromASCII(QStringList{ReadTextFile(AFileName)}, ADelimiter, AHasHeader);
}

// ---- Writing --------------------------------------------------------------------------------------

void TVClass_Table::CreateASCII(QStringList& ADestination, QChar ADelimiter, TExportHeaderType AHeaderType,
                                const QString& AUnitSystem) const {
  const TVClass_FieldDefs* defs = FieldDefs();
  if (AHeaderType != meh_None) {
    QString header;
    for (qint32 f = 0; f < defs->Count(); ++f) {
      const TVClass_FieldDef* def = defs->FieldDef(f);
      const bool shortName = AHeaderType == meh_Shortname || AHeaderType == meh_ShortWithUnit;
      QString caption = shortName ? def->Field_Name() : def->Field_Long();
      if (AHeaderType == meh_ShortWithUnit || AHeaderType == meh_LongWithUnit)
        caption = def->CheckAddFieldUnit(caption, FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                         gstr_automatic);
      header += StrCSVCell(caption, ADelimiter) + ADelimiter;
    }
    while (header.endsWith(ADelimiter)) header.chop(1);
    if (!header.isEmpty()) ADestination.append(header);
  }
  // Without field definitions the rows say how many columns there are.
  qint32 count = defs->Count();
  if (count == 0)
    for (qint32 r = 0; r < GetRecordCount(); ++r)
      for (TRecordValueEnumerator e = GetRecord(r)->GetEnumerator(); e.MoveNext();)
        count = std::max(count, e.Current().FieldIndex + 1);
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    const TVClass_Record* record = GetRecord(r);
    QStringList values;
    for (qint32 f = 0; f < count; ++f) {
      QString value = record->GetValue(f);
      if (ADelimiter == u';' && value.size() >= 2) {
        bool ok = false;
        const double number = StrParseFloatOk(value, ok);
        if (ok && number != 0) value.replace(u'.', u',');
      }
      values.append(StrCSVCell(value, ADelimiter));
    }
    ADestination.append(values.join(ADelimiter));
  }
}

void TVClass_Table::SaveToSimpleCSV(const QString& AFileName, TExportHeaderType AHeaderType,
                                    const QString& AUnitSystem) const {
  QStringList lines;
  const QString separator = LocaleListSeparator();
  CreateASCII(lines, separator.isEmpty() ? QChar(u';') : separator.at(0), AHeaderType, AUnitSystem);
  // UTF-8 with its mark, as every CSV file and answer of the service: each reader takes
  // every letter as written.
  WriteTextBytes(AFileName, kUTF8Mark + (lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) +
                                                                            QStringLiteral("\r\n")).toUtf8());
}

void TVClass_Table::SaveMaximaMatrix(const QString& AFileName) const {
  QStringList rows;
  CreateASCII(rows, u',', meh_None, QString());
  QString text = QStringLiteral("M : matrix(\r\n");
  for (qint32 i = 0; i < rows.size(); ++i)
    text += u'[' + rows[i] + u']' + (i + 1 < rows.size() ? QStringLiteral(",") : QString()) + QStringLiteral("\r\n");
  text += QStringLiteral(");\r\n");
  WriteTextFile(AFileName, text);
}

QString TVClass_Table::DebugTable() const {
  // A folder of the program's own below the user's temporary folder, never a shared fixed path.
  const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("VardokService-debug"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QStringList lines{TableDescriptor()};
  CreateASCII(lines, u';', meh_Shortname, QString());
  const QString file = QDir(folder).filePath(QStringLiteral("Table.txt"));
  WriteTextFile(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  return file;
}

// ---- Data-sequence text ---------------------------------------------------------------------------

namespace {
// A plain decimal ("12.25", "-0.5") at the front of a text, read from its characters
// in place: the number and the position of the first character after it; false when
// the front is no such decimal. Up to 15 digits with at most 22 after the point: the
// digits as an integer and the power of ten are both exact doubles, so their quotient
// is the correctly rounded number, as the exact conversion gives it.
bool PlainDecimalAtFront(QStringView AText, qsizetype& AEnd, double& AValue) {
  const qsizetype n = AText.size();
  qsizetype i = n > 0 && AText[0] == u'-' ? 1 : 0;
  const bool negative = i == 1;
  quint64 mantissa = 0;
  qint32 digitCount = 0, decimals = -1;
  for (; i < n; ++i) {
    const char16_t c = AText[i].unicode();
    if (c >= u'0' && c <= u'9') {
      mantissa = mantissa * 10 + (c - u'0');
      ++digitCount;
      if (decimals >= 0) ++decimals;
    } else if (c == u'.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  AEnd = i;
  if (digitCount == 0 || digitCount > 15 || decimals > 22) return false;
  const double value = double(mantissa) / kExactPowersOfTen[size_t(decimals < 0 ? 0 : decimals)];
  AValue = negative ? -value : value;
  return true;
}

// The number of a depth text. A plain decimal is read from its characters in place;
// StrParseFloat reads such a text with the same exact conversion, so the number is the
// same. Any other text goes its way.
double DepthNumber(QStringView AText) {
  {
    qsizetype end = 0;
    double value = 0;
    if (PlainDecimalAtFront(AText, end, value) && end == AText.size()) return value;
  }
  char digits[32];
  const qsizetype n = AText.size();
  if (n > 0 && n < qsizetype(sizeof digits)) {
    bool plain = true;
    for (qsizetype i = 0; i < n && plain; ++i) {
      const char16_t c = AText[i].unicode();
      plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
      digits[i] = char(c);
    }
    double value = 0;
    if (plain)
      if (const auto [end, ec] = std::from_chars(digits, digits + n, value); ec == std::errc() && end == digits + n)
        return value;
  }
  return StrParseFloat(AText.toString());
}

// The text of a sequence id. Ids below 1000 are texts in storage that lives as long
// as the program, which QString copies without a reference count: every row of a
// sequence holds one, and a count up per row is a locked instruction right after
// the row's fresh memory was written.
QString SequenceIdText(qint32 AID) {
  static constexpr qint32 kTexts = 1000;
  struct TTexts {
    char16_t Chars[kTexts][4] = {};
    qint8 Length[kTexts] = {};
  };
  static const TTexts* const texts = [] {
    auto* t = new TTexts;
    for (qint32 i = 0; i < kTexts; ++i) {
      const QString digits = QString::number(i);
      t->Length[i] = qint8(digits.size());
      for (qsizetype k = 0; k < digits.size(); ++k) t->Chars[i][k] = digits[k].unicode();
    }
    return t;
  }();
  if (AID < 0 || AID >= kTexts) return QString::number(AID);
  return QString::fromRawData(reinterpret_cast<const QChar*>(texts->Chars[AID]), texts->Length[AID]);
}

// The position of the first CR or LF from AFrom on; the text's size when there is none.
// Eight characters at a time where the processor allows: a sequence text is some
// 30 characters a line, and its lines are cut at every load.
qsizetype LineEnd(QStringView AText, qsizetype AFrom) {
  const char16_t* p = AText.utf16();
  const qsizetype n = AText.size();
  qsizetype i = AFrom;
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf))))
      return i + (__builtin_ctz(unsigned(mask)) >> 1);
  }
#endif
  for (; i < n; ++i)
    if (p[i] == u'\r' || p[i] == u'\n') return i;
  return n;
}

// The number of LFs in the text, eight characters at a time where the processor
// allows (the rows a sequence text makes are reserved from it).
qsizetype LineFeeds(QStringView AText) {
  const char16_t* p = AText.utf16();
  const qsizetype n = AText.size();
  qsizetype i = 0, count = 0;
#ifdef __SSE2__
  // Counted per lane (a match is -1) and added up every few thousand steps, before a
  // lane could overflow: without a popcount instruction a bit count is a library call.
  const __m128i lf = _mm_set1_epi16(u'\n');
  while (i + 8 <= n) {
    __m128i lanes = _mm_setzero_si128();
    for (qsizetype steps = 0; steps < 4096 && i + 8 <= n; ++steps, i += 8)
      lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
    const __m128i pairs = _mm_madd_epi16(lanes, _mm_set1_epi16(1));
    alignas(16) qint32 sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), pairs);
    count += qsizetype(sums[0]) + sums[1] + sums[2] + sums[3];
  }
#endif
  for (; i < n; ++i) count += p[i] == u'\n';
  return count;
}

// Each line of a sequence text with its number (from 1, empty lines counted).
template <class F>
void ForEachSequenceLine(QStringView AText, F AVisit) {
  qint32 number = 0;
  for (qsizetype at = 0; at < AText.size();) {
    const qsizetype end = LineEnd(AText, at);
    const QStringView line = AText.sliced(at, end - at);
    at = end + (end + 1 < AText.size() && AText[end] == u'\r' && AText[end + 1] == u'\n' ? 2 : 1);
    AVisit(++number, line);
  }
}

// The depth of a line: its text before the first tab (a few characters: searched
// from the front).
QStringView LineDepth(QStringView ALine) {
  qsizetype tab = 0;
  while (tab < ALine.size() && ALine[tab] != u'\t') ++tab;
  return ALine.first(tab);
}

// The number of a line's depth (LineDepth), read in the same pass that finds the
// depth's end where the depth is a plain decimal: each line's depth is read at every load.
double LineDepthNumber(QStringView ALine) {
  qsizetype end = 0;
  double value = 0;
  if (PlainDecimalAtFront(ALine, end, value) && (end == ALine.size() || ALine[end] == u'\t')) return value;
  return DepthNumber(LineDepth(ALine));
}

// Whether the depths of the lines ascend, read one after the other.
class TDepthOrder {
 public:
  void Add(QStringView ADepth) { AddNumber(DepthNumber(ADepth)); }
  void AddNumber(double d) {
    // A depth above the one before is in order whatever the tolerance; only the others
    // (equal, lower or no number) need the tolerant comparison.
    if (FAny && !(FPrevious < d) && CompareReals(FPrevious, d) > 0) FAscending = false;
    FPrevious = d;
    FAny = true;
  }
  bool Ascending() const { return FAscending; }

 private:
  double FPrevious = 0;
  bool FAny = false, FAscending = true;
};
}  // namespace

bool TVClass_Table::AddDataSequenceBlobString(qint32 ASNDID, const QString& ABlobString) {
  return GetTableData()->AppendSequenceLines(ASNDID, ABlobString);
}

template <class F>
void TVClass_TableData::AppendSequenceRows(qint32 ASNDID, qint32 ALineCount, qint32 AFirstID, bool ATakeIDs,
                                           F AEachLine) {
  // Rows still waiting are made by the first append: their ids are taken the usual way.
  const bool takeIDs = ATakeIDs && !ItemsPending();
  const QString id = SequenceIdText(ASNDID);
  ReserveRecords(RecordCount() + ALineCount);
  // The ids written in place: room for the most rows the lines can make, cut to the rows made.
  qint32* ids = nullptr;
  qsizetype taken = 0;
  if (takeIDs) {
    RecordIDs.clear();
    RecordIDs.resize(RecordCount() + ALineCount);
    ids = RecordIDs.data();
    for (qint32 i = 0; i < RecordCount(); ++i) ids[taken++] = Record(i)->RecordID;
  }
  // One room of the table's fill for all the rows, not one a row. The table's first
  // rows ask for no place in it and still take an allocation each.
  std::optional<vardok_items::TBulkRoom> bulk;
  if (!LoadedVardok()) bulk.emplace(FRowFill);
  const bool roomHeld = bulk.has_value();
  constexpr std::uintptr_t kRowsAhead = 8;
  std::uintptr_t previous = 0;
  AEachLine([&](qint32 ANumber) {
    // A fresh row: each field is added once, empty texts left out as SetValue would.
    // The id as the row is appended: setting it later is one counted write a row.
    const qint32 rowID = AFirstID > 0 ? AFirstID + RecordCount() : ANumber;
    TVClass_Record* record = AppendNewRow(roomHeld);
    record->RecordID.SetOnAppendedRow(rowID);
    // The rows of a fill follow one another in its block: the room a few rows on is
    // asked for now, so that writing the next rows does not wait for their memory.
    const auto at = reinterpret_cast<std::uintptr_t>(record);
    if (const std::uintptr_t step = at - previous; at > previous && step < 2048)
      for (std::uintptr_t b = 0; b < step; b += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(at + kRowsAhead * step + b), 1);
    previous = at;
    if (takeIDs) ids[taken++] = record->RecordID;
    // The id text is never empty, and a fresh row holds no value of the field yet.
    record->AddRecordValue(2, id);
    return record;
  });
  bulk.reset();
  if (takeIDs) RecordIDs.resize(taken);
  // As RecordIDs_Create ends: a record id found twice renumbers the rows.
  if (takeIDs && !RecordIDs_SortOnceEach(Count())) RecordIDs_RecountIDs();
  if (ATakeIDs && !takeIDs) RecordIDs_Create();
}

bool TVClass_TableData::AppendSequenceLines(qint32 ASNDID, const QString& ALines, bool ACheckOrder, qint32 AFirstID,
                                            bool ATakeIDs) {
  if (ALines.isEmpty()) {
    if (ATakeIDs) RecordIDs_Create();
    return true;
  }
  const QStringView text(ALines);
  // Each depth is read here, while its text is at hand, for the caller's order check.
  TDepthOrder order;
  AppendSequenceRows(ASNDID, qint32(LineFeeds(text)) + 1, AFirstID, ATakeIDs, [&](auto AAdd) {
    ForEachSequenceLine(text, [&](qint32 ANumber, QStringView ALine) {
      if (ALine.isEmpty()) return;
      TVClass_Record* record = AAdd(ANumber);
      const QStringView depth = LineDepth(ALine);
      if (ACheckOrder) order.Add(depth);
      // Plain decimals are kept as numbers: no text to allocate per value, and the first
      // reader of the number reads no text.
      record->AddDecimalValue(3, depth);
      if (depth.size() < ALine.size()) record->AddDecimalValue(4, ALine.sliced(depth.size() + 1));
    });
  });
  return order.Ascending();
}

void TVClass_TableData::AppendSequenceLines(qint32 ASNDID, const TSequenceLines& ALines, qint32 AFirstID,
                                            bool ATakeIDs) {
  if (ALines.Lines.empty()) {
    AppendSequenceLines(ASNDID, ALines.Text, false, AFirstID, ATakeIDs);
    return;
  }
  const QChar* text = ALines.Text.constData();
  const bool numbered = !ALines.Numbers.empty();
  AppendSequenceRows(ASNDID, qint32(ALines.Lines.size()), AFirstID, ATakeIDs, [&](auto AAdd) {
    for (size_t k = 0; k < ALines.Lines.size(); ++k) {
      const TSequenceLines::TLine& l = ALines.Lines[k];
      TVClass_Record* record = AAdd(numbered ? ALines.Numbers[k] : qint32(k + 1));
      const QStringView line(text + l.Start, l.Length);
      // The depth as the order check read it: the same number its text gives.
      if (l.Decimals >= 0)
        record->MEMValues.AppendDecimalNumber(3, l.Depth, l.Decimals);
      else
        record->AddDecimalValue(3, line.first(l.DepthLength));
      if (l.DepthLength < l.Length) record->AddDecimalValue(4, line.sliced(l.DepthLength + 1));
    }
  });
}

// ---- Data-sequence rows made when wanted ----
// The lines are kept (a shared text, some 30 bytes a value, and 16 for its line's place
// and depth, against some 0.6 KB for its row) with the record ids they give, until the
// rows are first read or changed.

struct TVClass_TableData::TPendingRows {
  struct TLines {
    qint32 SequenceID;
    std::shared_ptr<const TSequenceLines> Lines;
  };
  std::vector<TLines> Sequences;
  std::vector<qint32> RecordIDs;  // one per row, in row order
  // The loaded ids were found twice: the rows are numbered from 1 once made.
  bool Renumber = false;
  bool Making = false;
};

namespace {
// A table's waiting rows are made under one of a few locks, picked by the table's
// address: readers of one table on several threads meet there, and the tables of other
// requests are made at the same time (two tables sharing a lock wait only for each
// other's making). The thread making the rows passes its own nested accesses through;
// making rows reaches no other waiting table, so no two makings wait for each other.
std::recursive_mutex& PendingRowsLock(const TVClass_TableData* ATable) {
  static std::array<std::recursive_mutex, 64> locks;
  return locks[(reinterpret_cast<std::uintptr_t>(ATable) / alignof(std::max_align_t)) % locks.size()];
}
}  // namespace

void TVClass_TableData::TPendingRowsDeleter::operator()(TPendingRows* APending) const { delete APending; }

void TVClass_TableData::ClearRecords() {
  // Only a table with waiting lines takes the lock: most clears meet none.
  if (ItemsPending()) {
    std::lock_guard<std::recursive_mutex> lock(PendingRowsLock(this));
    if (FPendingRows && !FPendingRows->Making) {
      FPendingRows.reset();
      SetItemsPending(false);
    }
  }
  // The blocks the rows leave are kept as many as this fill took.
  FRowFill.End();
  FreeAll();
}

bool TVClass_TableData::AppendSequenceLinesWhenWanted(qint32 ASNDID, const QString& ALines, qint32& ARows,
                                                      std::shared_ptr<const TSequenceLines>* ARead) {
  if (ARead) ARead->reset();
  std::unique_lock<std::recursive_mutex> lock(PendingRowsLock(this));
  if (!ItemsPending() && Count() > 0) {
    lock.unlock();
    const qint32 before = Count();
    const bool ascending = AppendSequenceLines(ASNDID, ALines);
    ARows = Count() - before;
    return ascending;
  }
  ARows = 0;
  if (ALines.isEmpty()) return true;
  if (!FPendingRows) FPendingRows.reset(new TPendingRows);
  TPendingRows& pending = *FPendingRows;
  auto read = std::make_shared<TSequenceLines>();
  read->Text = ALines;
  const QStringView text(ALines);
  std::vector<TSequenceLines::TLine>& kept = read->Lines;
  std::vector<qint32>& numbers = read->Numbers;
  // Lines are kept in the room their usual length asks; a line too long for it keeps none.
  bool keepLines = text.size() <= qsizetype(std::numeric_limits<quint32>::max());
  if (keepLines) kept.reserve(size_t(text.size() / 12) + 8);
  TDepthOrder order;
  const size_t before = pending.RecordIDs.size();
  ForEachSequenceLine(text, [&](qint32 ANumber, QStringView ALine) {
    if (ALine.isEmpty()) return;
    pending.RecordIDs.push_back(ANumber);
    if (keepLines && ALine.size() > std::numeric_limits<quint16>::max()) {
      keepLines = false;
      kept = {};
      numbers = {};
    }
    if (!keepLines) {
      order.AddNumber(LineDepthNumber(ALine));
      return;
    }
    if (numbers.empty() && ANumber != qint32(kept.size() + 1))
      for (size_t k = 0; k < kept.size(); ++k) numbers.push_back(qint32(k + 1));
    if (!numbers.empty() || ANumber != qint32(kept.size() + 1)) numbers.push_back(ANumber);
    TSequenceLines::TLine& line = kept.emplace_back();
    line.Start = quint32(ALine.data() - text.data());
    line.Length = quint16(ALine.size());
    // A depth the row keeps as its number reads as that number here too (a plain decimal
    // either way); any other is read as before and kept as its text.
    qsizetype end = 0;
    qint32 decimals = 0;
    if (TRecordValueText::ReadDecimalAtFront(ALine, end, line.Depth, decimals) &&
        (end == ALine.size() || ALine[end] == u'\t') && end <= std::numeric_limits<quint8>::max()) {
      line.DepthLength = quint8(end);
      line.Decimals = qint8(decimals);
      order.AddNumber(line.Depth);
      return;
    }
    const qsizetype depth = LineDepth(ALine).size();
    if (depth > std::numeric_limits<quint8>::max()) {
      // A depth too long to be kept so: no line is kept, the rows read the text.
      keepLines = false;
      kept = {};
      numbers = {};
    } else {
      line.DepthLength = quint8(depth);
      line.Decimals = -1;
    }
    order.AddNumber(LineDepthNumber(ALine));
  });
  ARows = qint32(pending.RecordIDs.size() - before);
  if (ARows > 0) {
    pending.Sequences.push_back({ASNDID, read});
    SetItemsPending(true);
    if (ARead) *ARead = std::move(read);
  }
  return order.Ascending();
}

void TVClass_TableData::MakePendingItems() const {
  std::lock_guard<std::recursive_mutex> lock(PendingRowsLock(this));
  // Nothing, or this thread is making them further up.
  if (!FPendingRows || FPendingRows->Making) return;
  FPendingRows->Making = true;
  struct TDone {
    const TVClass_TableData& Table;
    ~TDone() {
      Table.FPendingRows.reset();
      Table.SetItemsPending(false);
    }
  } done{*this};
  // The rows were always this table's; only their making waited.
  auto& self = const_cast<TVClass_TableData&>(*this);
  for (const TPendingRows::TLines& s : FPendingRows->Sequences) self.AppendSequenceLines(s.SequenceID, *s.Lines, 0, false);
  if (FPendingRows->Renumber) self.RecordIDs_RecountIDs();
}

size_t TVClass_TableData::PendingItemCount() const {
  std::lock_guard<std::recursive_mutex> lock(PendingRowsLock(this));
  if (!FPendingRows || FPendingRows->Making) return kNoPendingCount;
  return FPendingRows->RecordIDs.size();
}

bool TVClass_TableData::RecordIDsNumberTheRows() const {
  {
    std::lock_guard<std::recursive_mutex> lock(PendingRowsLock(this));
    if (FPendingRows && !FPendingRows->Making) {
      const std::vector<qint32>& ids = FPendingRows->RecordIDs;
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != qint32(i + 1)) return false;
      return true;
    }
  }
  for (qint32 i = 0; i < RecordCount(); ++i)
    if (Record(i)->RecordID != i + 1) return false;
  return true;
}

bool TVClass_TableData::RecordIDs_CreateWhilePending() {
  std::lock_guard<std::recursive_mutex> lock(PendingRowsLock(this));
  if (!FPendingRows || FPendingRows->Making) return false;
  // What the walk of the rows would find: their ids, and no state to reset (a row
  // made from a line is a read row).
  TPendingRows& pending = *FPendingRows;
  RecordIDs = QList<qint32>(pending.RecordIDs.begin(), pending.RecordIDs.end());
  if (!RecordIDs_SortOnceEach(qsizetype(pending.RecordIDs.size()))) {
    pending.Renumber = true;
    for (size_t i = 0; i < pending.RecordIDs.size(); ++i) pending.RecordIDs[i] = qint32(i + 1);
  }
  return true;
}

// ---- Transforms -----------------------------------------------------------------------------------

bool TVClass_Table::TransformLDMTable(const TVClass_Table* ASourceTable, const TVClass_VMesImportDataSourceLDM* AOptions) {
  ClearRecords();
  FieldDefs()->FreeAll();
  SetTableClassData(nullptr);
  const TVClass_StringList* groups = AOptions ? AOptions->GroupFields() : nullptr;
  if (!ASourceTable || !groups || groups->StringCount() == 0) return false;
  const TVClass_FieldDefs* source = ASourceTable->FieldDefs();
  const qint32 paramField = source->FindFieldIndex(AOptions->ParameterField());
  const qint32 valueField = source->FindFieldIndex(AOptions->ValueField());
  if (paramField < 0 || valueField < 0) return false;

  QList<qint32> groupFields;
  for (const QString& name : groups->Strings()) {
    const qint32 f = source->FindFieldIndex(name);
    if (f < 0) {
      FieldDefs()->FreeAll();
      return false;
    }
    groupFields.append(f);
    FieldDefs()->AddClassToCollection<TVClass_FieldDef>()->AssignClass(source->FieldDef(f));
  }
  TNameIndex params;
  for (qint32 r = 0; r < ASourceTable->GetRecordCount(); ++r) {
    const QString p = ASourceTable->GetRecord(r)->GetValue(paramField).trimmed();
    if (!p.isEmpty()) params.Add(p);
  }
  params.Finish();
  for (const QString& p : params.Names()) FieldDefs()->AddField(p, QStringLiteral("C"), 255, 0);

  auto extras = TVClass_FieldDefs::CreateRoot();
  QList<qint32> extraFields;
  for (qint32 f = 0; f < source->Count(); ++f) {
    const TVClass_FieldDef* def = source->FieldDef(f);
    bool isGroup = false;
    for (const QString& g : groups->Strings()) isGroup = isGroup || def->IsField(g);
    if (isGroup || f == paramField || f == valueField) continue;
    extras->AddClassToCollection<TVClass_FieldDef>()->AssignClass(def);
    extraFields.append(f);
  }

  QStringList keys;
  const qint32 groupCount = groupFields.size();
  for (qint32 r = 0; r < ASourceTable->GetRecordCount(); ++r) {
    const TVClass_Record* src = ASourceTable->GetRecord(r);
    const qint32 p = params.IndexOf(src->GetValue(paramField).trimmed());
    const QString value = src->GetValue(valueField).trimmed();
    if (p < 0 || value.isEmpty()) continue;
    QString key;
    for (qint32 f : groupFields) key += src->GetValue(f);
    qint32 target = -1;
    for (qint32 k = 0; k < keys.size() && target < 0; ++k)
      if (keys[k].compare(key, Qt::CaseInsensitive) == 0) target = k;
    if (target < 0) {
      TVClass_Record* fresh = AppendRecord();
      for (qint32 g = 0; g < groupCount; ++g) fresh->SetValue(g, src->GetValue(groupFields[g]));
      keys.append(key);
      target = keys.size() - 1;
    }
    TVClass_Record* dest = GetRecord(target);
    dest->SetValue(groupCount + p, value);
    if (extraFields.isEmpty()) continue;
    QStringList comment;
    for (qint32 e = 0; e < extraFields.size(); ++e)
      comment << extras->FieldDef(e)->Field_Name() + u':' + src->GetValue(extraFields[e]);
    dest->GetValueExtWrite(groupCount + p)->SetMesComment(comment.join(QStringLiteral("\r\n")));
  }
  SetTableClassData(std::move(extras));
  return GetRecordCount() > 0;
}

bool TVClass_Table::TransformOctowareTable(const QString& AFileName) {
  ClearRecords();
  FieldDefs()->FreeAll();
  auto lines = TVClass_Table::CreateRoot();
  lines->ReadFromASCII(AFileName, u'\\', false);

  TVClass_FieldDefs* defs = FieldDefs();
  defs->AddField(QStringLiteral("ID"), QStringLiteral("C"), 0, 0);
  defs->AddField(GetMsgText(6211), QStringLiteral("C"), 100, 0);
  defs->AddField(QStringLiteral("SMPNAME"), QStringLiteral("C"), 50, 0);
  defs->AddField(QStringLiteral("SMPDATE"), QStringLiteral("D"), 10, 0);
  defs->AddField(QStringLiteral("SMPTIME"), QStringLiteral("C"), 5, 0);

  auto afterMark = [](const QString& s) { return s.mid(s.indexOf(u'>') + 1); };
  TNameIndex params;
  for (qint32 r = 0; r < lines->GetRecordCount(); ++r) {
    const QString first = lines->GetRecord(r)->GetValue(0);
    if (first.startsWith(QStringLiteral("PPA>"))) params.Add(afterMark(first).trimmed());
  }
  params.Finish();
  for (const QString& p : params.Names()) defs->AddField(p, QStringLiteral("C"), 255, 0);

  TVClass_Record* current = nullptr;
  for (qint32 r = 0; r < lines->GetRecordCount(); ++r) {
    const TVClass_Record* line = lines->GetRecord(r);
    const QString first = line->GetValue(0);
    if (first.startsWith(QStringLiteral("OCT>"))) {
      current = AppendRecord();
      current->SetValue(0, afterMark(first));
      const QString moment = line->GetValue(1);
      const qsizetype blank = moment.indexOf(u' ');
      current->SetValue(3, blank < 0 ? moment : moment.left(blank));
      current->SetValue(4, blank < 0 ? QString() : moment.mid(blank + 1));
      current->SetValue(2, line->GetValue(6));
    } else if (current && first.startsWith(QStringLiteral("EST>"))) {
      current->SetValue(1, afterMark(first));
    } else if (current && first.startsWith(QStringLiteral("PPA>"))) {
      const qint32 p = params.IndexOf(afterMark(first).trimmed());
      if (p >= 0) current->SetValue(5 + p, line->GetValue(2).trimmed() + line->GetValue(3).trimmed());
    }
  }
  return GetRecordCount() > 0;
}

// ---- Column values --------------------------------------------------------------------------------

void TVClass_Table::FieldValuesToStrings(qint32 AFieldIndex, QStringList& AList,
                                         TFieldContentListOptions AListOptions) const {
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    QString value = GetRecord(r)->GetValue(AFieldIndex);
    if (AListOptions.Contains(fclop_Trim)) value = value.trimmed();
    if (value.isEmpty() && AListOptions.Contains(fclop_IgnoreEmpty)) continue;
    AList.append(value);
  }
}

QString TVClass_Table::FieldValuesToString(qint32 AFieldIndex, QChar ADelimiter) const {
  QStringList values;
  for (qint32 r = 0; r < GetRecordCount(); ++r) values.append(GetRecord(r)->GetValue(AFieldIndex));
  return values.join(ADelimiter);
}

QString TVClass_Table::FieldValuesToString(qint32 AFieldIndex, qint32 ADecimals, QChar ADelimiter) const {
  QStringList values;
  for (qint32 r = 0; r < GetRecordCount(); ++r)
    values.append(StrFormatNumberDecimals(GetRecord(r)->GetValue(AFieldIndex), ADecimals));
  return values.join(ADelimiter);
}
