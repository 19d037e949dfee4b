/*
 * Small text helpers in which the public functions share a few internal ones. Counting and cutting
 * by characters rest on one test for surrogate pairs, and the case changes of whole texts and
 * first letters run through one mapping that keeps the number of code units. The replacement that
 * ignores case depends on this: it searches an upper-cased copy and cuts the kept pieces out of
 * the original at the same positions. Many functions return their argument when nothing has to
 * change, which is cheap because QString shares its data. The cell functions at the end build on
 * each other, the formula guard first and the quoting after it.
 */
#include "core/text_primitives.h"

#include <algorithm>

namespace {

// The used part of a character array given with its highest index.
QStringView UsedChars(QStringView chars, qint32 highIndex) {
  // Handled before the length is computed, because an index below -1 would ask first() for a
  // negative length.
  if (highIndex < 0) return {};
  // The index is widened before 1 is added, so the largest qint32 cannot overflow. With 5
  // characters, index 2 uses 3 of them and index 9 uses all 5.
  const qsizetype n = std::min<qsizetype>(qsizetype(highIndex) + 1, chars.size());
  return chars.first(n);
}

bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Only a to z change; a letter such as "é" comes back as it is, unlike in MapCaseAt.
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Maps the single code unit or surrogate pair at i; writes the result only when
// it keeps the number of code units.
void MapCaseAt(QString& s, qsizetype i, bool upper) {
  const QChar c = s.at(i);
  if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
    const char32_t cp = QChar::surrogateToUcs4(c, s.at(i + 1));
    const char32_t m = upper ? QChar::toUpper(cp) : QChar::toLower(cp);
    // A mapping that would fit a single unit is dropped and the pair stays, since writing it would
    // shorten the text.
    if (QChar::requiresSurrogates(m)) {
      s[i] = QChar(QChar::highSurrogate(m));
      s[i + 1] = QChar(QChar::lowSurrogate(m));
    }
    return;
  }
  // Half of a pair standing alone has no case mapping and is left untouched.
  if (c.isSurrogate()) return;
  // QChar maps one character to one character, so "ß" stays "ß" instead of growing to "SS".
  const char32_t m = upper ? QChar::toUpper(char32_t(c.unicode())) : QChar::toLower(char32_t(c.unicode()));
  if (!QChar::requiresSurrogates(m)) s[i] = QChar(char16_t(m));
}

QString ChangeFirstCase(const QString& s, bool upper) {
  // MapCaseAt reads the character at index 0 without a check, so an empty text must not reach it.
  if (s.isEmpty()) return s;
  QString r = s;
  MapCaseAt(r, 0, upper);
  return r;
}

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

}  // namespace

// ---- Lengths in characters ---------------------------------------------------

namespace {

// The caller guarantees that i lies inside s; only the position after it is checked here.
bool PairAt(QStringView s, qsizetype i) {
  return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
}

}  // namespace

qsizetype StrCharacterCount(QStringView s) {
  // Starts from the unit count and takes one off per pair: "a" followed by a pair has 3 units and
  // gives 2. The extra step of i skips the low half already counted.
  qsizetype characters = s.size();
  for (qsizetype i = 0; i + 1 < s.size(); ++i)
    if (PairAt(s, i)) --characters, ++i;
  return characters;
}

qsizetype StrCharacterUnits(QStringView s, qsizetype ACount) {
  // No text has more characters than units: a short one is whole without a look at it.
  if (s.size() <= ACount) return s.size();
  qsizetype units = 0;
  // Advances by whole characters, so the result never falls inside a pair. For a pair followed by
  // "ab" and ACount 2, units goes from 0 to 2 to 3.
  for (qsizetype n = 0; n < ACount && units < s.size(); ++n) units += PairAt(s, units) ? 2 : 1;
  return units;
}

QString StrLeftCharacters(const QString& s, qsizetype ACount) {
  // A negative count is taken as 0 and gives an empty text.
  return s.left(StrCharacterUnits(s, std::max<qsizetype>(ACount, 0)));
}

// ---- Shared text conventions -------------------------------------------------

QString StrTrimBlanks(const QString& s) {
  // For "  ab " b stops at 2 and e at 4, leaving 2 characters. The test b < e in both loops lets a
  // text of blanks alone end with b equal to e, which gives an empty text.
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && IsBlankOrControl(s.at(b))) ++b;
  while (e > b && IsBlankOrControl(s.at(e - 1))) --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString StrTrimLeftBlanks(const QString& s) {
  qsizetype b = 0;
  while (b < s.size() && IsBlankOrControl(s.at(b))) ++b;
  return b == 0 ? s : s.mid(b);
}

QString StrTrimRightBlanks(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && IsBlankOrControl(s.at(e - 1))) --e;
  return e == s.size() ? s : s.left(e);
}

QString StrUpperLocale(const QString& s) {
  QString r = s;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const bool pair = r.at(i).isHighSurrogate() && i + 1 < r.size() && r.at(i + 1).isLowSurrogate();
    MapCaseAt(r, i, true);
    // MapCaseAt has already handled both halves of the pair, so the low one is stepped over.
    if (pair) ++i;
  }
  return r;
}

bool StrSameTextAscii(QStringView a, QStringView b) {
  // Equal sizes are also what allows the loop to index b with the positions of a.
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a.at(i).unicode()) != AsciiUpper(b.at(i).unicode())) return false;
  }
  return true;
}

// ---- Characters and case -----------------------------------------------------

QChar StrGetFirstChar(const QString& s) { return s.isEmpty() ? QChar(0) : s.at(0); }

QChar StrGetFirstCharUpper(const QString& s) {
  // Uses the ASCII mapping, so "é" stays lower case here while StrCapitalize changes it.
  return s.isEmpty() ? QChar(0) : QChar(AsciiUpper(s.at(0).unicode()));
}

QChar StrGetLastChar(const QString& s) { return s.isEmpty() ? QChar(0) : s.at(s.size() - 1); }

QString StrCapitalize(const QString& s) { return ChangeFirstCase(s, true); }

QString StrUncapitalize(const QString& s) { return ChangeFirstCase(s, false); }

qint32 StrCountChar(const QString& s, QChar c) { return qint32(s.count(c)); }

bool StrIsCharInArray(QChar c, QStringView chars, qint32 highIndex) {
  return UsedChars(chars, highIndex).contains(c);
}

bool IsIntInArray(qint32 value, std::span<const qint32> values, qint32 highIndex) {
  // Without this test -5 would become a huge size_t, and the clamp below would then search the
  // whole span.
  if (highIndex < 0) return false;
  const size_t n = std::min<size_t>(size_t(highIndex) + 1, values.size());
  return std::find(values.begin(), values.begin() + n, value) != values.begin() + n;
}

QString StrBoolTo01(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

bool StrIsDollarName(const QString& s) {
  // The count rules out a lone "$", which both starts and ends with the character. "$$" passes,
  // although no name stands between the signs.
  return s.count(u'$') == 2 && s.startsWith(u'$') && s.endsWith(u'$');
}

// ---- Enclosing and stripping ---------------------------------------------------

QString StrEncloseIn(const QString& s, QChar open, QChar close, bool onlyWhereMissing) {
  // An empty text gets both characters even with onlyWhereMissing, so parentheses around it give
  // "()".
  if (!onlyWhereMissing || s.isEmpty()) return open + s + close;
  QString r = s;
  if (!r.startsWith(open)) r.prepend(open);
  if (!s.endsWith(close)) r.append(close);
  return r;
}

QString StrEncloseInParentheses(const QString& s, bool onlyWhereMissing) {
  return StrEncloseIn(s, u'(', u')', onlyWhereMissing);
}

QString StrEncloseInBrackets(const QString& s, bool onlyWhereMissing) {
  return StrEncloseIn(s, u'[', u']', onlyWhereMissing);
}

QString StrEncloseInDollars(const QString& s, bool onlyWhereMissing) {
  return StrEncloseIn(s, u'$', u'$', onlyWhereMissing);
}

QString StrEncloseInChar(const QString& s, QChar c) { return c + s + c; }

QString StrDoubleQuote(const QString& s) { return StrEncloseInChar(s, u'"'); }

QString StrStripEnclosingChar(const QString& s, QChar c) {
  // Each end is tested on its own and loses at most one character, so an unpaired one goes too.
  // The second test sees the shortened text: a text that is just c becomes empty.
  QString r = s;
  if (r.startsWith(c)) r.remove(0, 1);
  if (r.endsWith(c)) r.chop(1);
  return r;
}

QString StrStripQuotes(const QString& s) {
  // The order matters for nested quotes: single quotes around double ones lose both layers, while
  // double quotes around single ones lose only the outer layer.
  return StrStripEnclosingChar(StrStripEnclosingChar(s, u'\''), u'"');
}

QString StrEnsureTrailingChar(const QString& s, QChar c) { return s.endsWith(c) ? s : s + c; }

QString StrAppendBracketed(const QString& s, const QString& extra) {
  return extra.isEmpty() ? s : s + QStringLiteral(" [") + extra + u']';
}

QString StrAppendBracketedWide(const QString& s, const QString& extra) {
  return extra.isEmpty() ? s : s + QStringLiteral("   [") + extra + u']';
}

QString StrRemoveBracketSuffix(const QString& s) {
  const qsizetype p = s.lastIndexOf(u'[');
  // A closing "]" is not required: "a [b" gives "a".
  if (p <= 0) return s;
  return StrTrimRightBlanks(s.left(p));
}

QString StrAppendSuffixOrMacron(const QString& s, const QString& suffix) {
  if (suffix.isEmpty()) return s;
  if (!StrSameTextAscii(suffix, u"%MACRON")) return s + suffix;
  if (s.size() <= 1) return s.isEmpty() ? s : s + QChar(0x0304);
  QString r;
  // Room for n units and the n - 1 marks between them. "abc" becomes 5 units: U+035E follows a and
  // b but not c, as this mark spans the character before it and the one after.
  r.reserve(s.size() * 2 - 1);
  for (qsizetype i = 0; i < s.size() - 1; ++i) {
    r.append(s.at(i));
    r.append(QChar(0x035E));
  }
  r.append(s.at(s.size() - 1));
  return r;
}

// ---- Composition and shape -----------------------------------------------------

QString StrAppendIfNotEmpty(const QString& s, const QString& suffix) {
  return s.isEmpty() ? QString() : s + suffix;
}

QString StrJoinIfNotEmpty(const QString& s, const QString& separator, const QString& tail) {
  // The separator is added even when tail is empty: "a" with "-" and no tail gives "a-".
  return s.isEmpty() ? tail : s + separator + tail;
}

QString StrAppendPositiveInt(const QString& s, qint32 value) {
  return value > 0 ? s + QString::number(value) : s;
}

QString StrTruncateEllipsis(const QString& s, qint32 maxLength) {
  // The limit counts characters without the dots, so a cut text has maxLength + 3 of them. A
  // negative limit acts as 0 and turns a non-empty text into "...".
  const qsizetype units = StrCharacterUnits(s, std::max(0, maxLength));
  if (units == s.size()) return s;
  return s.left(units) + QStringLiteral("...");
}

QString StrPadLeft(const QString& s, QChar c, qint32 length) {
  // The length is compared in code units here, not in characters. "42" padded with "0" to 5 gives
  // "00042"; a longer text is never cut.
  if (s.size() >= length) return s;
  return QString(length - s.size(), c) + s;
}

QString StrRepeatChar(QChar c, qint32 count) { return count <= 0 ? QString() : QString(count, c); }

// ---- Replacing, removing and trimming ------------------------------------------

QString StrReplaceChar(const QString& s, QChar oldChar, QChar newChar) {
  QString r = s;
  return r.replace(oldChar, newChar);
}

QString StrReplaceChars(const QString& s, QStringView chars, qint32 highIndex, QChar newChar) {
  const QStringView used = UsedChars(chars, highIndex);
  QString r = s;
  for (qsizetype i = 0; i < r.size(); ++i) {
    if (used.contains(r.at(i))) r[i] = newChar;
  }
  return r;
}

namespace {

// Replaces every match of oldText found in `haystack` (the text itself or its
// same-length upper-cased form), taking the kept pieces from the original.
QString ReplaceMatches(const QString& s, const QString& haystack, const QString& needle,
                       const QString& newText) {
  // An empty needle would be found at from again and again without moving it, and the loop would
  // not end.
  if (needle.isEmpty()) return s;
  QString r;
  qsizetype from = 0;
  for (;;) {
    const qsizetype p = haystack.indexOf(needle, from);
    if (p < 0) break;
    r.append(QStringView(s).mid(from, p - from));
    r.append(newText);
    from = p + needle.size();
  }
  // A match moves from past a non-empty needle, so 0 means that nothing was found.
  if (from == 0) return s;
  r.append(QStringView(s).mid(from));
  return r;
}

}  // namespace

QString StrReplaceAll(const QString& s, const QString& oldText, const QString& newText) {
  return ReplaceMatches(s, s, oldText, newText);
}

QString StrReplaceAllText(const QString& s, const QString& oldText, const QString& newText) {
  // Upper-casing keeps the length, so a position in the copy is valid in s. Replacing "$X$" in
  // "a$x$b" finds it at 1 and keeps "a" and "b" from the original.
  return ReplaceMatches(s, StrUpperLocale(s), StrUpperLocale(oldText), newText);
}

QString StrRemoveSeparatorChars(const QString& s, QStringView chars) {
  static const QString kSeparators = QStringLiteral(",;-+():");
  QString r;
  r.reserve(s.size());
  for (const QChar c : s) {
    // Both sets must hold the character: with "- " as chars, "a-b c" becomes "ab c" and keeps its
    // blank.
    if (!(kSeparators.contains(c) && chars.contains(c))) r.append(c);
  }
  return r;
}

QString StrRemoveControlChars(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (const QChar c : s) {
    if (c.unicode() >= 0x20) r.append(c);
  }
  return r;
}

QString StrUnifyLineBreaks(const QString& s, QStringView ABreak) {
  if (!s.contains(u'\r') && !s.contains(u'\n')) return s;
  QString r;
  r.reserve(s.size());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s.at(i);
    if (c == u'\r') {
      // Takes the LF of a CR LF along, so the two give one break; LF followed by CR gives two.
      if (i + 1 < n && s.at(i + 1) == u'\n') ++i;
      r.append(ABreak);
    } else if (c == u'\n') {
      r.append(ABreak);
    } else {
      r.append(c);
    }
  }
  return r;
}

QString StrOneLine(const QString& s) { return StrUnifyLineBreaks(s, u" "); }

QString StrSpaceAfterPunctuation(const QString& s) {
  QString r;
  r.reserve(s.size() + s.size() / 4);
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s.at(i);
    r.append(c);
    // The last character gets no blank after it, and this test also keeps the reads at i + 1
    // inside the text.
    if (i >= n - 1 || (c != u',' && c != u';')) continue;
    if (s.at(i + 1) == u' ') continue;
    const bool digitBefore = i > 0 && IsAsciiDigit(s.at(i - 1));
    // A separator between two digits is taken as part of a number: "1,5" stays, while "a,5"
    // becomes "a, 5".
    if (digitBefore && IsAsciiDigit(s.at(i + 1))) continue;
    r.append(u' ');
  }
  return r;
}

QString StrTrimRightChars(const QString& s, QStringView chars, qint32 highIndex) {
  const QStringView used = UsedChars(chars, highIndex);
  qsizetype e = s.size();
  while (e > 0 && used.contains(s.at(e - 1))) --e;
  return e == s.size() ? s : s.left(e);
}

// The view points at the parameter c, which lives until the call returns.
QString StrTrimRightChar(const QString& s, QChar c) { return StrTrimRightChars(s, QStringView(&c, 1), 0); }

QString StrTrimLeftChars(const QString& s, QStringView chars, qint32 highIndex) {
  const QStringView used = UsedChars(chars, highIndex);
  qsizetype b = 0;
  while (b < s.size() && used.contains(s.at(b))) ++b;
  return b == 0 ? s : s.mid(b);
}

QString StrTrimLeftChar(const QString& s, QChar c) { return StrTrimLeftChars(s, QStringView(&c, 1), 0); }

QString StrCommaText(const QStringList& Items) {
  QStringList parts;
  parts.reserve(Items.size());
  for (const QString& item : Items) {
    // Quoting an empty item keeps a list with one empty item, written as two quotes, distinct from
    // an empty list, which gives an empty text.
    if (item.isEmpty() || item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(',')) ||
        item.contains(QLatin1Char('"'))) {
      QString quoted = item;
      quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
      parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    } else {
      parts << item;
    }
  }
  return parts.join(QLatin1Char(','));
}

namespace {
// Sign, digits with at most one decimal point or comma, an optional exponent.
bool IsPlainNumberText(QStringView s) {
  // For "-1e-3" the scan passes the sign, one digit, the "e", its sign and a digit, and ends at 5,
  // the length. A second point or comma stops it early, so "1,234.5" is no plain number.
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  qsizetype digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (s[i].isDigit() && s[i].unicode() < 128) {
      ++digits;
    } else if ((s[i] == u'.' || s[i] == u',') && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    const qsizetype start = i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i;
    // An exponent needs at least one digit: "1e" and "1e-" are refused.
    if (i == start) return false;
  }
  // Anything left over refuses the text: "-1+2" stops at the "+" and so gets the apostrophe in
  // StrSpreadsheetSafeCell.
  return i == n;
}
}  // namespace

QString StrSpreadsheetSafeCell(const QString& s) {
  if (s.isEmpty()) return s;
  const QChar first = s.front();
  const bool formula = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                       first == u'\t' || first == u'\r';
  if (!formula || IsPlainNumberText(s)) return s;
  return QLatin1Char('\'') + s;
}

QString StrCSVCell(const QString& s, QChar ASeparator, QChar AQuote) {
  const QChar quote = AQuote.isNull() ? QChar(u'"') : AQuote;
  // The guard runs before the quoting so that its apostrophe ends up inside the quotes: "=A1;B"
  // with ";" as separator is written as "'=A1;B" including the double quotes.
  const QString cell = StrSpreadsheetSafeCell(s);
  if (!cell.contains(ASeparator) && !cell.contains(quote) && !cell.contains(u'\n') && !cell.contains(u'\r'))
    return cell;
  // replace() changes the text it is called on, hence the copy of the const cell.
  return quote + QString(cell).replace(quote, QString(2, quote)) + quote;
}
