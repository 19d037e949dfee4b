#pragma once
// Identifiers and encodings: GUID texts, base-35 numbers and time ids, composed
// codes, the object-type code inside an object id, trailing frequency digits,
// HTML escaping and colours, a sorted string list, and conversions between
// 8-bit code pages and Unicode.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// ---- The "ANSI" code page ----------------------------------------------------
// Code page 0 in the conversions below stands for this one: 1252 (Western) unless
// set otherwise at start-up.
quint32 GetAnsiCodePage();
void SetAnsiCodePage(quint32 codePage);

// ---- GUIDs, base 35, time ids ------------------------------------------------
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case. Raises std::runtime_error
// "Error creating GUID" when no GUID can be made.
QString CreateGUIDString();
// Base-35 digits ("0".."9", "A".."Y"), least significant first; empty for n <= 0.
QString StrToBase35Reversed(qint64 n);
// Milliseconds since 2000-01-01 00:00 local time in base 35 (reversed), cut or
// padded with "0" on the right to 10 characters.
QString StrCreateTimeId();
// A time id that differs from lastId; it becomes the new lastId.
QString StrCreateNextTimeId(QString& lastId);

// ---- Codes -------------------------------------------------------------------
// prefix + a (4 digits at least) + first 3 characters of text + b (3 digits at least).
QString StrBuildNumberedCode(const QString& prefix, qint32 a, const QString& text, qint32 b);
// Characters 11 to 13 (1-based) of an object id: its object-type code.
QString GetInvTypeFromId(const QString& id);
// 'gs3' (lowest 1, highest 9) -> 'gs' and digit 3; texts without such a trailing
// digit come back whole with digit 0.
QString StrSplitTrailingDigit(const QString& text, qint32 lowestDigit, qint32 highestDigit,
                              qint32& digit);

// ---- HTML --------------------------------------------------------------------
QString StrEscapeHtml(const QString& text);
// "#RRGGBB" of a 0x00BBGGRR colour; the top byte is ignored.
QString StrFormatHtmlColor(quint32 color);

// ---- Sorted string list --------------------------------------------------------
// Lines kept sorted by code unit (case-sensitive); adding a line that is present
// changes nothing. Each line may carry an object that the list does not own.
// An index outside the list raises std::out_of_range.
template <class TObj = void>
class TSortedStringList {
 public:
  // Index of the new line, or of the line already present.
  qint32 Add(const QString& line, TObj* object = nullptr) {
    auto it = LowerBound(line);
    const auto index = static_cast<qint32>(it - FItems.begin());
    if (it != FItems.end() && it->first == line) return index;
    FItems.insert(it, {line, object});
    return index;
  }
  // Index of the line, -1 when missing.
  qint32 IndexOf(const QString& line) const {
    auto it = LowerBound(line);
    if (it != FItems.end() && it->first == line) return static_cast<qint32>(it - FItems.begin());
    return -1;
  }
  bool Contains(const QString& line) const { return IndexOf(line) >= 0; }
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  const QString& Strings(qint32 index) const { return FItems[CheckedIndex(index)].first; }
  TObj* Objects(qint32 index) const { return FItems[CheckedIndex(index)].second; }
  void Delete(qint32 index) { FItems.erase(FItems.begin() + CheckedIndex(index)); }
  void Clear() { FItems.clear(); }
  QStringList Lines() const {
    QStringList lines;
    lines.reserve(Count());
    for (const auto& item : FItems) lines.append(item.first);
    return lines;
  }

 private:
  using TItem = std::pair<QString, TObj*>;
  std::size_t CheckedIndex(qint32 index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    return static_cast<std::size_t>(index);
  }
  typename std::vector<TItem>::const_iterator LowerBound(const QString& line) const {
    return std::lower_bound(FItems.cbegin(), FItems.cend(), line,
                            [](const TItem& item, const QString& s) { return item.first < s; });
  }
  typename std::vector<TItem>::iterator LowerBound(const QString& line) {
    return std::lower_bound(FItems.begin(), FItems.end(), line,
                            [](const TItem& item, const QString& s) { return item.first < s; });
  }
  std::vector<TItem> FItems;
};

template <class TObj = void>
std::unique_ptr<TSortedStringList<TObj>> CreateSortedStringList() {
  return std::make_unique<TSortedStringList<TObj>>();
}

// ---- Code pages ----------------------------------------------------------------
// Windows code page numbers (0 = the ANSI code page above, 1251 Cyrillic, 65001
// UTF-8, 1200/1201 UTF-16). Never raise: characters the code page lacks become a
// base letter without its accent where the code page has that letter, else "?".
// An unknown code page gives an empty result.
QByteArray StrToCodePage(const QString& text, quint32 codePage);
QString StrFromCodePage(const QByteArray& text, quint32 codePage);
QString StrFromAnsiOrCyrillic(const QByteArray& text, bool cyrillic);
