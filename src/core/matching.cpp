#include "core/matching.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/text_search.h"

namespace {

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Value of an upper-case hexadecimal digit, -1 for anything else.
qint32 HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Object-key scrambling: the key walks on by (key + byte) * multiplier + addend.
// Clients hand scrambled keys back, so these two stay fixed.
constexpr quint16 kKeyMultiplier = 28491;
constexpr quint16 kKeyAddend = 14887;

quint16 NextKey(quint16 key, quint8 cipherByte) {
  return quint16((quint32(key) + cipherByte) * kKeyMultiplier + kKeyAddend);
}

// Password scrambling: a position- and predecessor-dependent shift within an
// alphabet of the printable ASCII characters and the fill character; other
// characters pass unchanged, which keeps the mapping reversible.
constexpr char16_t kPasswordFill = 0x1F;
constexpr qint32 kPasswordLength = 40;
constexpr qint32 kAlphabetSize = 96;  // the fill character and U+0020..U+007E
constexpr quint8 kPasswordTable[kPasswordLength] = {
    17, 83, 5,  61, 92, 38, 70, 11, 54, 29, 88, 3,  46, 77, 22, 65, 9,  58, 34, 81,
    14, 95, 42, 26, 73, 50, 7,  87, 31, 62, 19, 44, 90, 2,  68, 37, 56, 24, 79, 12};

qint32 AlphabetIndex(char16_t c) {
  if (c == kPasswordFill) return 0;
  if (c >= 0x20 && c <= 0x7E) return qint32(c) - 0x20 + 1;
  return -1;
}
char16_t AlphabetChar(qint32 index) {
  return index == 0 ? kPasswordFill : char16_t(0x20 + index - 1);
}

QString ShiftPassword(const QString& text, bool forward) {
  QString r = text;
  qint32 previous = 0;  // alphabet index of the previous plain character
  for (qsizetype i = 0; i < r.size(); ++i) {
    const qint32 index = AlphabetIndex(r.at(i).unicode());
    if (index < 0) {
      previous = 0;
      continue;
    }
    const qint32 shift = (kPasswordTable[i % kPasswordLength] + previous) % kAlphabetSize;
    const qint32 mapped = forward ? (index + shift) % kAlphabetSize
                                  : (index - shift + kAlphabetSize) % kAlphabetSize;
    r[i] = QChar(AlphabetChar(mapped));
    previous = forward ? index : mapped;
  }
  return r;
}

const char16_t* const kStatisticFunctions[] = {
    u"LASTDATE", u"FIRSTDATE", u"MAXDATE", u"MINDATE", u"LAST",     u"FIRST",     u"MIN",
    u"MAX",      u"MEAN",      u"SUM",     u"COUNT",   u"PERCENTIL", u"STDDEV", u"VARIANCE",
    u"VARIANCECOEFF"};

// The platform's strict integer conversion of a version part.
bool ReadVersionPart(const QString& text, qint32& value) {
  if (!StrIsInt(text)) return false;
  value = StrParseInt(text);
  return true;
}

}  // namespace

bool StrMatchesMask(const QString& text, const QString& mask, bool caseSensitive) {
  return StrMatchesWildcards(text, mask, QLatin1Char('*'), QLatin1Char('?'), caseSensitive);
}

bool StrMatchesWildcards(const QString& text, const QString& mask, QChar anySequence,
                         QChar singleChar, bool caseSensitive) {
  const QString t = caseSensitive ? text : StrUpperLocale(text);
  const QString m = caseSensitive ? mask : StrUpperLocale(mask);
  const qsizetype n = t.size();
  const qsizetype k = m.size();
  // f(i, j): does t[i..] match m[j..]? Once the text is used up, what is left of
  // the mask matches only when it is empty or exactly one any-sequence character.
  // Columns are filled from the end of the mask; next holds f(., j + 1).
  const auto endOfText = [&](qsizetype j) {
    return j == k || (j == k - 1 && m.at(j) == anySequence);
  };
  std::vector<char> next(size_t(n) + 1), cur(size_t(n) + 1);
  for (qsizetype i = 0; i <= n; ++i) next[size_t(i)] = (i == n);  // f(i, k)
  for (qsizetype j = k - 1; j >= 0; --j) {
    const QChar mc = m.at(j);
    cur[size_t(n)] = endOfText(j);
    // For "*": f(i, j) = f(i, j + 1) or f(i + 1, j + 1) or ... or f(n, j + 1).
    bool anySuffix = next[size_t(n)];
    for (qsizetype i = n - 1; i >= 0; --i) {
      anySuffix = anySuffix || next[size_t(i)];
      if (mc == singleChar)
        cur[size_t(i)] = next[size_t(i) + 1];
      else if (mc == anySequence)
        cur[size_t(i)] = anySuffix;
      else if (mc == t.at(i))
        cur[size_t(i)] = next[size_t(i) + 1];
      else
        cur[size_t(i)] = false;
    }
    std::swap(cur, next);
  }
  return next[0];
}

qint32 StrLevenshteinDistance(const QString& a, const QString& b) {
  const qsizetype m = b.size();
  std::vector<qint32> prev(size_t(m) + 1), cur(size_t(m) + 1);
  for (qsizetype j = 0; j <= m; ++j) prev[size_t(j)] = qint32(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    cur[0] = qint32(i);
    for (qsizetype j = 1; j <= m; ++j) {
      const qint32 cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
      cur[size_t(j)] = std::min({prev[size_t(j)] + 1, cur[size_t(j) - 1] + 1,
                                 prev[size_t(j) - 1] + cost});
    }
    std::swap(prev, cur);
  }
  return prev[size_t(m)];
}

qint32 StrCompareTextLeft(const QString& a, const QString& b, qint32 n) {
  const qsizetype la = std::clamp<qsizetype>(n, 0, a.size());
  const qsizetype lb = std::clamp<qsizetype>(n, 0, b.size());
  for (qsizetype i = 0; i < std::min(la, lb); ++i) {
    const char16_t x = AsciiUpper(a.at(i).unicode());
    const char16_t y = AsciiUpper(b.at(i).unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

QString StrToFileNameSafe(const QString& text) {
  QString r = text;
  r.replace(QLatin1Char(' '), QLatin1Char('_'));
  r.replace(QStringLiteral("ä"), QStringLiteral("ae"), Qt::CaseInsensitive);
  r.replace(QStringLiteral("ö"), QStringLiteral("oe"), Qt::CaseInsensitive);
  r.replace(QStringLiteral("ü"), QStringLiteral("ue"), Qt::CaseInsensitive);
  r.replace(QStringLiteral("ß"), QStringLiteral("ss"), Qt::CaseSensitive);
  r.replace(QStringLiteral("é"), QStringLiteral("e"), Qt::CaseInsensitive);
  r.replace(QStringLiteral("è"), QStringLiteral("e"), Qt::CaseInsensitive);
  return r;
}

bool IsLocalHostAddress(const QString& address) {
  return StrSameTextAscii(address, u"127.0.0.1") || StrSameTextAscii(address, u"::1") ||
         StrSameTextAscii(address, u"0:0:0:0:0:0:0:1");
}

QString StrGetLastDotPart(const QString& text) {
  return StrCopyAfterLast(text, QLatin1Char('.'), true);
}

QString StrBuildSampleIdFilter(qint32 sampleNumber) {
  return QStringLiteral("($PARSMPID$=%1)").arg(sampleNumber);
}

QString StrBuildRangeFilter(const QString& field1, const QString& field2, double value1,
                            double value2, double tolerance) {
  const auto range = [&](const QString& field, double value) {
    return QStringLiteral("(%1>=%2) AND (%1<=%3)")
        .arg(field, StrFormatFloatShort(value - tolerance), StrFormatFloatShort(value + tolerance));
  };
  return range(field1, value1) + QStringLiteral(" AND ") + range(field2, value2);
}

bool StrParseStatisticFunction(const QString& expression, QString& name, QString& argument) {
  if (expression.isEmpty()) return false;
  name = StrUpperLocale(expression);
  argument.clear();
  const qsizetype open = name.indexOf(QLatin1Char('('));
  if (open >= 0) {
    argument = StrExtractBetween(name, QStringLiteral("("), QStringLiteral(")"), false, false);
    name = name.left(open);
  }
  for (const char16_t* f : kStatisticFunctions)
    if (name == QStringView(f)) return true;
  return false;
}

bool StrParseVersion(const QString& text, qint32& major, qint32& minor, qint32& release) {
  if (text.isEmpty()) return false;
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (!ReadVersionPart(dot < 0 ? text : text.left(dot), major)) return false;
  minor = 0;
  release = 0;
  if (dot < 1) return dot < 0;
  const QString rest = text.mid(dot + 1);
  const qsizetype dot2 = rest.indexOf(QLatin1Char('.'));
  if (!ReadVersionPart(dot2 < 0 ? rest : rest.left(dot2), minor)) return false;
  if (dot2 >= 0 && !ReadVersionPart(rest.mid(dot2 + 1), release)) return false;
  return true;
}

quint8 CompareVersionTexts(const QString& a, const QString& b, bool full) {
  qint32 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  if (!StrParseVersion(a, a1, a2, a3) || !StrParseVersion(b, b1, b2, b3)) return 3;
  qint8 c = CompareReals(a1, b1);
  if (c == 0 && full) c = CompareReals(a2, b2);
  if (c == 0 && full) c = CompareReals(a3, b3);
  return quint8(c + 1);
}

qint32 CompareDottedVersions(const QString& a, const QString& b) {
  QStringList pa, pb;
  StrSplit(a, QLatin1Char('.'), pa, true, true);
  StrSplit(b, QLatin1Char('.'), pb, true, true);
  const qsizetype n = std::max(pa.size(), pb.size());
  for (qsizetype i = 0; i < n; ++i) {
    const qint32 x = i < pa.size() ? StrParseInt(pa.at(i)) : 0;
    const qint32 y = i < pb.size() ? StrParseInt(pb.at(i)) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

quint32 StrHashCode(const QString& text) {
  quint32 h = 0;
  for (const QChar c : text) h = ((h << 5) | (h >> 27)) ^ c.unicode();
  return h;
}

QString StrScrambleToHex(const QString& text, quint16 key) {
  QByteArray bytes = text.toUtf8();
  for (char& ch : bytes) {
    const quint8 c = quint8(quint8(ch) ^ quint8(key >> 8));
    ch = char(c);
    key = NextKey(key, c);
  }
  return QString::fromLatin1(bytes.toHex().toUpper());
}

QString StrUnscrambleFromHex(const QString& hex, quint16 key) {
  const QString upper = hex.toUpper();
  const qsizetype pairs = upper.size() / 2;
  QByteArray bytes(pairs, '\0');
  for (qsizetype i = 0; i < pairs; ++i) {
    const qint32 hi = HexDigitValue(upper.at(2 * i));
    const qint32 lo = HexDigitValue(upper.at(2 * i + 1));
    if (hi < 0 || lo < 0) return {};
    const quint8 c = quint8(hi * 16 + lo);
    bytes[i] = char(c ^ quint8(key >> 8));
    key = NextKey(key, c);
  }
  return QString::fromUtf8(bytes);
}

QString StrScramblePassword(const QString& text) {
  if (text.isEmpty()) return {};
  QString padded = text;
  while (padded.size() < kPasswordLength) padded.append(QChar(kPasswordFill));
  return ShiftPassword(padded, true);
}

QString StrUnscramblePassword(const QString& text) {
  if (text.isEmpty()) return {};
  return StrTrimRightChar(ShiftPassword(text, false), QChar(kPasswordFill));
}
