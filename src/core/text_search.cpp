/*
 * Cuts, scans, splits and wraps QString text with free functions that keep no state between calls
 * and hand results back by value or through reference parameters. Separator-based splitting rests
 * on StrSplitByChars, directly or by way of StrSplit. The value-list readers work in a chain:
 * StrFindCharAfterBlanks locates the opening quote or bracket behind a keyword, then StrSplit or
 * StrSplitQuotedValues fills the list. Some routines clear their output list and others append to
 * it, so a caller that reuses a list must know which kind it calls. Wrapping first cuts the text
 * at line breaks, then folds each line on its own.
 */
#include "core/text_search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/matching.h"
#include "core/number_text.h"
#include "core/text_primitives.h"

namespace {

// First occurrence of sub in s (0-based), -1 when missing; an empty sub is never found.
qsizetype FindText(const QString& s, const QString& sub, bool caseSensitive) {
  // QString::indexOf finds an empty string at 0, so without this test an empty sub would count as
  // a hit.
  if (sub.isEmpty()) return -1;
  if (caseSensitive) return s.indexOf(sub);
  // Callers apply this index to the original text, which relies on upper-casing keeping every
  // position.
  return StrUpperLocale(s).indexOf(StrUpperLocale(sub));
}

}  // namespace

// ---- Copy around a character ---------------------------------------------------

QString StrCopyBefore(const QString& s, QChar c, bool wholeIfMissing) {
  // For "a.b.c" and '.' this gives "a", while StrCopyBeforeLast gives "a.b", StrCopyAfter "b.c"
  // and StrCopyAfterLast "c".
  const qsizetype p = s.indexOf(c);
  if (p < 0) return wholeIfMissing ? s : QString();
  return s.left(p);
}

QString StrCopyBeforeLast(const QString& s, QChar c, bool wholeIfMissing) {
  const qsizetype p = s.lastIndexOf(c);
  if (p < 0) return wholeIfMissing ? s : QString();
  return s.left(p);
}

QString StrCopyAfter(const QString& s, QChar c, bool wholeIfMissing) {
  const qsizetype p = s.indexOf(c);
  if (p < 0) return wholeIfMissing ? s : QString();
  return s.mid(p + 1);
}

QString StrCopyAfterLast(const QString& s, QChar c, bool wholeIfMissing) {
  const qsizetype p = s.lastIndexOf(c);
  if (p < 0) return wholeIfMissing ? s : QString();
  return s.mid(p + 1);
}

// The test is needed for negative counts, for which QString::left would return the whole text.
QString StrCopyLeft(const QString& s, qint32 count) { return count <= 0 ? QString() : s.left(count); }

// ---- Copy around a substring -----------------------------------------------------

QString StrCopyBeforeText(const QString& s, const QString& sub, bool caseSensitive) {
  const qsizetype p = FindText(s, sub, caseSensitive);
  if (p < 0) return QString();
  return StrTrimRightBlanks(s.left(p));
}

QString StrCopyAfterText(const QString& s, const QString& sub, bool caseSensitive) {
  const qsizetype p = FindText(s, sub, caseSensitive);
  // An empty sub also ends here and returns the whole text, whereas StrCopyBeforeText returns an
  // empty one.
  if (p < 0) return s;
  return s.mid(p + sub.size());
}

bool StrContainsText(const QString& searchText, const QString& text) {
  return FindText(text, searchText, false) >= 0;
}

qint32 StrCountText(const QString& s, const QString& sub, bool ignoreCase) {
  if (s.isEmpty() || sub.isEmpty()) return 0;
  // Upper-casing keeps lengths, so removing from the upper-cased text is the same
  // as removing from the original.
  QString work = ignoreCase ? StrUpperLocale(s) : s;
  const QString needle = ignoreCase ? StrUpperLocale(sub) : sub;
  qint32 count = 0;
  qsizetype from = 0;
  for (;;) {
    // A removal can only form a new occurrence that ends after the joint, so the
    // search may restart needle-length-minus-one before it.
    const qsizetype p = work.indexOf(needle, from);
    if (p < 0) break;
    work.remove(p, needle.size());
    ++count;
    // With "aabb" and "ab", the hit at 1 leaves "ab"; restarting at 0 finds the newly joined pair,
    // so the count is 2. Restarting at 1 would miss it.
    from = std::max<qsizetype>(0, p - (needle.size() - 1));
  }
  return count;
}

// ---- Enclosed parts ----------------------------------------------------------------

QString StrGetTextBeforeChar(const QString& s, QChar c, bool first) {
  if (s.isEmpty()) return QString();
  qsizetype p = first ? s.indexOf(c) : s.lastIndexOf(c);
  if (p < 0) p = first ? s.indexOf(u'\t') : s.lastIndexOf(u'\t');
  return StrTrimRightBlanks(p < 0 ? s : s.left(p));
}

// Scans backwards from the last close character, with depth counting the close characters still
// unmatched. "a(b(c)d)" gives "b(c)d", because the inner pair raises depth to 2 and lowers it
// again. content is written only on success.
bool StrFindLastEnclosed(const QString& s, QChar open, QChar close, QString& content) {
  const qsizetype lastClose = s.lastIndexOf(close);
  if (lastClose < 0) return false;
  int depth = 1;
  for (qsizetype i = lastClose - 1; i >= 0; --i) {
    const QChar c = s.at(i);
    // Testing open first lets the same character serve as both ends: with quotes, the nearest
    // earlier quote ends the scan.
    if (c == open) {
      if (depth == 1) {
        content = s.mid(i + 1, lastClose - i - 1);
        return true;
      }
      --depth;
    } else if (c == close) {
      ++depth;
    }
  }
  return false;
}

QString StrGetLastEnclosed(const QString& s, QChar open, QChar close) {
  QString content;
  if (StrFindLastEnclosed(s, open, close, content)) return content;
  // No matching open character was found, so "12)" still yields "12"; StrGetLastEnclosedInt
  // therefore reads 12 from it.
  const qsizetype lastClose = s.lastIndexOf(close);
  return lastClose < 0 ? QString() : s.left(lastClose);
}

qint32 StrGetLastEnclosedInt(const QString& s, QChar open, QChar close) {
  if (s.isEmpty()) return -1;
  const QString inner = StrGetLastEnclosed(s, open, close);
  // A bracketed -1 gives the same answer as a missing or non-numeric content.
  return StrIsInt(inner) ? StrParseInt(inner) : -1;
}

QString StrExtractBetween(const QString& s, const QString& startTag, const QString& endTag,
                          bool wholeIfNoStart, bool keepTags) {
  // FindText never finds an empty start tag, so that case follows the missing-tag path.
  const qsizetype p = FindText(s, startTag, true);
  if (p < 0) return wholeIfNoStart ? StrTrimBlanks(s) : QString();
  const qsizetype afterStart = p + startTag.size();
  // The end tag is looked for behind the start tag, also when the tags are kept,
  // so that a tag that overlaps the start tag is not taken as the end.
  const qsizetype e = endTag.isEmpty() ? -1 : s.indexOf(endTag, afterStart);
  // An empty or missing end tag gives an empty result even when wholeIfNoStart is set, since that
  // flag covers the start tag alone.
  if (e < 0) return QString();
  const qsizetype from = keepTags ? p : afterStart;
  const qsizetype to = keepTags ? e + endTag.size() : e;
  return StrTrimBlanks(s.mid(from, to - from));
}

// Takes the first balanced pair, unlike StrFindLastEnclosed. "x(a(b)c)d" sets inner to "a(b)c" and
// returns 2. The two characters must differ: a character equal to both is always counted as open,
// so depth never returns to 0.
qint32 StrExtractBalanced(const QString& s, QChar open, QChar close, QString& inner) {
  qsizetype firstOpen = -1;
  qsizetype lastClose = -1;
  int depth = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c == open) {
      if (firstOpen < 0) firstOpen = i;
      ++depth;
    } else if (c == close && firstOpen >= 0) {
      // Close characters before the first open one belong to no pair.
      --depth;
      lastClose = i;
      if (depth == 0) break;
    }
  }
  if (firstOpen < 0 || depth != 0) return -1;
  inner = s.mid(firstOpen + 1, lastClose - firstOpen - 1);
  return qint32(firstOpen + 1);
}

qint32 StrFindCharAfterBlanks(const QString& s, qint32 startIndex, QChar c) {
  if (startIndex < 0) return -1;
  for (qsizetype i = startIndex; i < s.size(); ++i) {
    // c is compared before the blank test, so c may itself be a blank. A tab is not skipped and
    // ends the search.
    if (s.at(i) == c) return qint32(i);
    if (s.at(i) != u' ') return -1;
  }
  return -1;
}

bool StrReadQuotedAfter(const QString& s, qint32 keywordIndex, qint32 keywordLength, QString& value,
                        qint32& closingIndex) {
  // keywordIndex must come from a successful search. Only the sum is checked for being negative,
  // so -1 with a length of 4 would start reading at 3.
  const qint32 open = StrFindCharAfterBlanks(s, keywordIndex + keywordLength, u'\'');
  if (open < 0) return false;
  // closingIndex becomes -1 when the closing quote is missing, but stays untouched when there is
  // no opening quote. value changes only on success.
  closingIndex = qint32(s.indexOf(u'\'', open + 1));
  if (closingIndex < 0) return false;
  value = s.mid(open + 1, closingIndex - open - 1);
  return true;
}

bool StrParseValueList(const QString& s, qint32 keywordIndex, qint32 keywordLength, QStringList& list,
                       qint32& endIndex) {
  const qint32 bracket = StrFindCharAfterBlanks(s, keywordIndex + keywordLength, u'(');
  if (bracket < 0) {
    QString value;
    if (!StrReadQuotedAfter(s, keywordIndex, keywordLength, value, endIndex)) return false;
    // One quoted text holds all values here, so 'a,b' gives a and b. StrSplit clears the list
    // first, whereas the bracket form below appends to it.
    StrSplit(value, u',', list, true, true);
    return true;
  }
  endIndex = qint32(s.indexOf(u')', bracket + 1));
  if (endIndex < 0) return false;
  StrSplitQuotedValues(s.mid(bracket + 1, endIndex - bracket - 1), list);
  return true;
}

void StrSplitQuotedValues(const QString& valueList, QStringList& list) {
  // Exactly two quotes mean a single value, taken whole so that a comma inside it survives: 'a,b'
  // stays one entry. Other texts are split at commas, and each item gives its last quoted part.
  if (valueList.count(u'\'') == 2) {
    const qsizetype a = valueList.indexOf(u'\'');
    const qsizetype b = valueList.indexOf(u'\'', a + 1);
    list.append(valueList.mid(a + 1, b - a - 1));
    return;
  }
  QStringList items;
  StrSplit(valueList, u',', items, true, true);
  for (const QString& item : items) list.append(StrGetLastEnclosed(item, u'\'', u'\''));
}

// Moves each quoted part, together with the character behind its closing quote, from rest to
// quoted. "a,'b',c" leaves "a,c" in rest and collects "b,", whose final comma is trimmed at the
// end. An unpaired quote stays in rest.
void StrExtractQuotedParts(const QString& s, QString& quoted, QString& rest) {
  rest = s;
  quoted.clear();
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = rest.indexOf(u'\'', from);
    if (open < 0) break;
    const qsizetype close = rest.indexOf(u'\'', open + 1);
    if (close < 0) break;
    quoted.append(QStringView(rest).mid(open + 1, close - open - 1));
    qsizetype removeEnd = close + 1;
    if (removeEnd < rest.size()) {
      quoted.append(rest.at(removeEnd));
      ++removeEnd;
    }
    rest.remove(open, removeEnd - open);
    // The text behind the removed part now begins at open, so the search resumes there.
    from = open;
  }
  static const QString kTrailing = QStringLiteral(",;");
  quoted = StrTrimRightChars(quoted, kTrailing, 1);
  rest = StrTrimRightChars(rest, kTrailing, 1);
}

// ---- Splitting and joining ---------------------------------------------------------

qint32 StrSplitByChars(const QString& s, QStringView separators, QStringList& list, bool skipEmpty,
                       bool trim) {
  // s must not refer to an element of list, because clearing the list would destroy it before it
  // is read.
  list.clear();
  if (s.isEmpty()) return 0;
  auto addPiece = [&](qsizetype from, qsizetype to) {
    QString piece = s.mid(from, to - from);
    // Trimming comes before the empty test, so with skipEmpty a piece of blanks is dropped too.
    if (trim) piece = StrTrimBlanks(piece);
    if (!piece.isEmpty() || !skipEmpty) list.append(piece);
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (separators.contains(s.at(i))) {
      addPiece(start, i);
      start = i + 1;
    }
  }
  // The piece behind the last separator is added even when empty: "a," gives "a" and "" unless
  // skipEmpty is set.
  addPiece(start, s.size());
  return qint32(list.size());
}

qint32 StrSplit(const QString& s, QChar separator, QStringList& list, bool skipEmpty, bool trim) {
  return StrSplitByChars(s, QStringView(&separator, 1), list, skipEmpty, trim);
}

void StrSplitAndProcess(const QString& s, QChar separator, bool skipEmpty, bool trim,
                        const std::function<void(QStringList&)>& process) {
  // Empty text never reaches the callback, but text of separators alone with skipEmpty still calls
  // it with an empty list.
  if (s.isEmpty() || !process) return;
  QStringList parts;
  StrSplit(s, separator, parts, skipEmpty, trim);
  process(parts);
}

void StrSplitCumulative(const QString& s, QChar separator, QStringList& list) {
  StrSplit(s, separator, list, false, false);
  // Runs forward because each entry builds on its already extended predecessor. Empty parts are
  // kept, so "/a" gives "" and "/a".
  for (qsizetype i = 1; i < list.size(); ++i) list[i] = list.at(i - 1) + separator + list.at(i);
}

bool StrSplitLines(const QString& s, QStringList* list) {
  QStringList temp;
  // The empty piece between CR and LF is dropped by skipEmpty, so a CR LF pair adds no line.
  return StrSplitByChars(s, u"\r\n", list ? *list : temp, true, true) > 0;
}

QString StrGetToken(const QString& s, QChar separator, quint16 index) {
  if (s.isEmpty()) return QString();
  QStringList parts;
  // Empty parts are kept so that the 0-based index counts positions: index 2 of "a;;c" is "c".
  StrSplit(s, separator, parts, false, false);
  return index < parts.size() ? parts.at(index) : QString();
}

QString StrSetToken(const QString& s, QChar separator, const QString& value, quint16 index) {
  QStringList parts;
  StrSplit(s, separator, parts, false, false);
  while (parts.size() <= index) parts.append(QString());
  // The padding above makes this index valid, even for empty text. Setting index 3 of "a;b" to "x"
  // gives "a;b;;x".
  parts[index] = value;
  return parts.join(separator);
}

// "x,INTREE(a,b),y" appends INTREEa and INTREEb, then x and y, so group items come before plain
// ones whatever their order in the text.
void StrSplitInTreeItems(const QString& s, QStringList& list) {
  static const QString kInTree = QStringLiteral("INTREE");
  QString text = s;
  QStringList items;
  for (;;) {
    const qsizetype p = FindText(text, kInTree, false);
    if (p < 0) break;
    const qsizetype open = text.indexOf(u'(', p + kInTree.size());
    if (open < 0) break;
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0) break;
    StrSplit(text.mid(open + 1, close - open - 1), u',', items, true, true);
    for (const QString& item : std::as_const(items)) list.append(kInTree + item);
    // Removing the handled group lets the loop end and keeps its items out of the plain split
    // below. An incomplete group is left for that split.
    text.remove(p, close + 1 - p);
  }
  StrSplit(text, u',', items, true, true);
  list.append(items);
}

QString StrSplitTabbedNumber(const QString& s, qint32& number) {
  const qsizetype tab = s.indexOf(u'\t');
  if (tab < 0) {
    number = -1;
    return s;
  }
  const QString head = s.left(tab);
  number = StrIsInt(head) ? StrParseInt(head) : -1;
  return s.mid(tab + 1);
}

bool StrMatchesAnyLikeMask(const QString& commaText, const QStringList& masks) {
  QStringList items;
  StrSplit(commaText, u',', items, true, true);
  for (const QString& item : std::as_const(items)) {
    for (const QString& mask : masks) {
      if (StrMatchesWildcards(item, mask, u'%', u'_', true)) return true;
    }
  }
  return false;
}

namespace {

bool IsWrapBreakChar(QChar c) { return c == u' ' || c == u'-' || c == u'\t'; }

// Wraps one line (no line breaks in it) and appends the pieces to out.
void WrapOneLine(const QString& line, qint32 maxLength, QStringList& out) {
  const qsizetype n = line.size();
  // Break characters outside quotes, in order.
  std::vector<qsizetype> breaks;
  QChar quote;
  bool inQuote = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = line.at(i);
    if (inQuote) {
      // Only the kind of quote that opened the section closes it; an unclosed one leaves no break
      // up to the end of the line.
      if (c == quote) inQuote = false;
    } else if (c == u'\'' || c == u'"') {
      inQuote = true;
      quote = c;
    } else if (IsWrapBreakChar(c)) {
      breaks.push_back(i);
    }
  }
  qsizetype start = 0;
  size_t bi = 0;
  // For "aaa bbb ccc" and a maximum of 8, the breaks are at 3 and 7. The piece up to 7 is exactly
  // 8 long with its blank, so the result is "aaa bbb " and "ccc".
  while (n - start > maxLength) {
    while (bi < breaks.size() && breaks[bi] <= start) ++bi;  // a piece holds more than its break
    // Without a further break the remainder stays whole, even beyond the maximum.
    if (bi == breaks.size()) break;
    // The last break that keeps the piece within the maximum; without one the
    // word is longer than the maximum and stays whole up to the next break.
    size_t pick = bi;
    while (pick + 1 < breaks.size() && breaks[pick + 1] - start + 1 <= maxLength) ++pick;
    const qsizetype b = breaks[pick];
    out.append(line.mid(start, b - start + 1));
    start = b + 1;
    while (start < n && IsWrapBreakChar(line.at(start))) ++start;
    bi = pick + 1;
    // Nothing remains behind the skipped break characters; going on would append an empty piece.
    if (start >= n) return;
  }
  // An empty line arrives here directly and adds an empty piece, which preserves blank lines in
  // the wrapped text.
  out.append(line.mid(start));
}

}  // namespace

QString StrWrapLines(const QString& s, qint32 maxLength) {
  // Lines as a string list takes them: a final line break adds no empty line.
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(s.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
    if (c == u'\r' && i + 1 < s.size() && s.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < s.size()) lines.append(s.mid(start));
  QStringList pieces;
  for (const QString& line : std::as_const(lines)) WrapOneLine(line, maxLength, pieces);
  return pieces.join(QStringLiteral("\r\n"));
}
