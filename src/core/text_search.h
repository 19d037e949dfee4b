#pragma once
// Cutting texts into pieces: before/after a character or substring, enclosed
// parts, tokens of separated lists, splitting, value lists behind keywords and
// wrapping. Positions count UTF-16 code units; each routine says whether it
// answers a 0-based index (-1 when not found) or a 1-based position (0).
// A string list is a QStringList.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <functional>

// ---- Copy around a character (exact) -------------------------------------------
// When the character is missing: the whole text if wholeIfMissing, else empty.
QString StrCopyBefore(const QString& s, QChar c, bool wholeIfMissing);
QString StrCopyBeforeLast(const QString& s, QChar c, bool wholeIfMissing);
QString StrCopyAfter(const QString& s, QChar c, bool wholeIfMissing);
QString StrCopyAfterLast(const QString& s, QChar c, bool wholeIfMissing);
QString StrCopyLeft(const QString& s, qint32 count);

// ---- Copy around a substring ----------------------------------------------------
// Right-trimmed text before the first occurrence; empty when missing.
QString StrCopyBeforeText(const QString& s, const QString& sub, bool caseSensitive);
// Text after the first occurrence; the whole text when missing.
QString StrCopyAfterText(const QString& s, const QString& sub, bool caseSensitive);
// Whether text contains searchText, ignoring case; an empty search text gives false.
bool StrContainsText(const QString& searchText, const QString& text);
// How often the first occurrence can be removed (joining the sides) until none is left.
qint32 StrCountText(const QString& s, const QString& sub, bool ignoreCase);

// ---- Enclosed parts -------------------------------------------------------------
// Right-trimmed text before the first/last c, else before the first/last tab, else whole.
QString StrGetTextBeforeChar(const QString& s, QChar c, bool first);
// Content of the last bracket pair, nesting counted: the text between the last close
// character and the open character that matches it. False when there is no such pair.
bool StrFindLastEnclosed(const QString& s, QChar open, QChar close, QString& content);
// Content of the last bracket pair, nesting counted; without a matching open character
// the text before the last close character, without any close character empty.
QString StrGetLastEnclosed(const QString& s, QChar open, QChar close);
// The integer inside the last pair; -1 when empty or not an integer.
qint32 StrGetLastEnclosedInt(const QString& s, QChar open, QChar close);
QString StrExtractBetween(const QString& s, const QString& startTag, const QString& endTag,
                          bool wholeIfNoStart, bool keepTags);
// 1-based position of the first open character with the balanced inner text;
// -1 (inner untouched) when there is no open character or the pairs do not balance.
qint32 StrExtractBalanced(const QString& s, QChar open, QChar close, QString& inner);
// 0-based index of c when only blanks stand before it from startIndex on; else -1.
qint32 StrFindCharAfterBlanks(const QString& s, qint32 startIndex, QChar c);
// Reads 'value' behind a keyword (0-based index and length).
bool StrReadQuotedAfter(const QString& s, qint32 keywordIndex, qint32 keywordLength, QString& value,
                        qint32& closingIndex);
// Reads ('a','b') or 'a,b' behind a keyword into the list.
bool StrParseValueList(const QString& s, qint32 keywordIndex, qint32 keywordLength, QStringList& list,
                       qint32& endIndex);
// Appends the quoted values of a value-list text (the list is not cleared).
void StrSplitQuotedValues(const QString& valueList, QStringList& list);
void StrExtractQuotedParts(const QString& s, QString& quoted, QString& rest);

// ---- Splitting and joining ------------------------------------------------------
// Clears the list, fills it with the parts and returns its count.
qint32 StrSplitByChars(const QString& s, QStringView separators, QStringList& list, bool skipEmpty,
                       bool trim);
qint32 StrSplit(const QString& s, QChar separator, QStringList& list, bool skipEmpty, bool trim);
void StrSplitAndProcess(const QString& s, QChar separator, bool skipEmpty, bool trim,
                        const std::function<void(QStringList&)>& process);
// 'a/b/c' -> 'a', 'a/b', 'a/b/c' (the list is cleared first).
void StrSplitCumulative(const QString& s, QChar separator, QStringList& list);
// Non-empty blank-trimmed lines at CR and LF, into list when given; whether any resulted.
bool StrSplitLines(const QString& s, QStringList* list);
QString StrGetToken(const QString& s, QChar separator, quint16 index);
QString StrSetToken(const QString& s, QChar separator, const QString& value, quint16 index);
// Appends "INTREE" + item for each item of each INTREE(...) group, then the other items.
void StrSplitInTreeItems(const QString& s, QStringList& list);
// Text after the first tab; number = integer before it, -1 when no tab or not an integer.
QString StrSplitTabbedNumber(const QString& s, qint32& number);
// Any comma item matches any mask; "%" any sequence, "_" one character, case-sensitive.
bool StrMatchesAnyLikeMask(const QString& commaText, const QStringList& masks);
// Lines wrapped at maxLength after blanks, "-" or tabs, never inside quotes; joined with CR LF.
QString StrWrapLines(const QString& s, qint32 maxLength);
