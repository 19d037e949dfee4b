/*
 * Turns texts into pieces of SQL and checks or reshapes the short codes that go with them:
 * identifiers, object keys, points, media types and Munsell colors. Values pass through a small
 * kind number that selects the treatment. Numbers are checked and stay unquoted, while dates and
 * other texts end in the one quoting function. The functions share no state, so they can be called
 * in any order, and a text that should be a number but is not raises a validation error.
 */
#include "core/sql_values.h"

#include <algorithm>

#include "core/date_order.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"

namespace {

bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

[[noreturn]] void RaiseNotANumber(const QString& value) {
  throw EVardokError::CreateStr(
      QStringLiteral("'%1' is not a valid floating point value").arg(value), EC_ValidationError);
}

}  // namespace

// The result is a kind for StrNormalizeValueText and StrFormatSQLValue: 2 number, 3 date, 4 date
// with time, 0 plain text.
quint8 GetValueKindForFieldType(qint32 cellTextFormat) {
  switch (cellTextFormat) {
    case 2:
      return 2;
    case 4:
      return 3;
    case 8:
      return 4;
    default:
      return 0;
  }
}

// Only reshapes the text, so "1,5" of kind 2 becomes "1.5". It neither checks a number nor quotes
// anything; StrFormatSQLValue does that.
QString StrNormalizeValueText(const QString& value, quint8 kind) {
  switch (kind) {
    case 2:
      return StrReplaceChar(value, QLatin1Char(','), QLatin1Char('.'));
    case 3:
      return StrNormalizeDate(value);
    case 4:
      return StrNormalizeDateTime(value);
    default:
      return value;
  }
}

// Quotes are doubled, so O'Brien becomes 'O''Brien'. The flag must match the database: where a
// backslash escapes, an undoubled one at the end would swallow the closing quote; elsewhere,
// doubling would store two.
QString StrQuoteSQLText(const QString& text, bool backslashEscapes) {
  QString r;
  r.reserve(text.size() + 2);
  r.append(QLatin1Char('\''));
  for (const QChar c : text) {
    r.append(c);
    if (c == u'\'' || (backslashEscapes && c == u'\\')) r.append(c);
  }
  r.append(QLatin1Char('\''));
  return r;
}

// The result goes into SQL without quotes, so this check is what keeps other text out of the
// statement. Use the returned text, not the argument: " 1,5 " comes back as "1.5".
QString StrCheckSQLNumber(const QString& value) {
  const QString t = StrTrimBlanks(StrReplaceChar(value, QLatin1Char(','), QLatin1Char('.')));
  if (!StrIsFloat(t)) RaiseNotANumber(value);
  return t;
}

QString StrFormatSQLValue(const QString& value, quint8 kind, bool emptyAsEmpty,
                          bool backslashEscapes) {
  switch (kind) {
    case 1:
    case 2: {
      // emptyAsEmpty matters only here, for an empty number; the other kinds quote an empty text
      // as usual.
      if (value.isEmpty()) return emptyAsEmpty ? QString() : QStringLiteral("0");
      const QString t = StrReplaceChar(value, QLatin1Char(','), QLatin1Char('.'));
      if (!t.startsWith(QLatin1Char('>'))) return StrCheckSQLNumber(t);
      // A "greater than" value becomes a value just above it.
      const QString rest = StrTrimLeftChar(t, QLatin1Char('>'));
      bool ok = false;
      const double x = StrParseFloatOk(rest, ok);
      if (!ok) RaiseNotANumber(value);
      return StrFormatFloatShort(x + 1e-10);
    }
    case 3:
      return StrQuoteSQLText(StrFormatDateText(value, QStringLiteral("yyyymmdd")),
                             backslashEscapes);
    case 4:
      return StrQuoteSQLText(StrFormatDateTimeTextAs(value, QStringLiteral("yyyymmddhhmmss")),
                             backslashEscapes);
    default:
      return StrQuoteSQLText(value, backslashEscapes);
  }
}

// The first match in this order wins when an expression holds several placeholders. These kinds
// pair with StrReplaceQueryParam, not StrFormatSQLValue: 1 means text here but a number there.
quint8 GetQueryParamKind(const QString& expression) {
  const QString upper = StrUpperLocale(expression);
  if (upper.contains(u"%NUMERICPARAM")) return 2;
  if (upper.contains(u"%STRINGPARAM")) return 1;
  if (upper.contains(u"%DATEPARAM")) return 3;
  return 0;
}

QString StrReplaceQueryParam(const QString& expression, quint8 kind, const QString& value) {
  QString placeholder;
  switch (kind) {
    case 1:
      placeholder = QStringLiteral("%STRINGPARAM");
      break;
    case 2:
      placeholder = QStringLiteral("%NUMERICPARAM");
      break;
    case 3:
      placeholder = QStringLiteral("%DATEPARAM");
      break;
    default:
      return expression;
  }
  // Without the placeholder the value is never looked at, so a bad number raises only where it
  // would be used.
  if (!StrUpperLocale(expression).contains(placeholder)) return expression;
  // A number goes in as a checked number text ("," read as "."), so "1,5" cannot
  // turn into two values; everything else as a quoted literal.
  const QString literal = kind == 2 ? StrCheckSQLNumber(value) : StrQuoteSQLText(value);
  // The literal brings its own quotes, so the expression must not put quotes around the
  // placeholder.
  return StrReplaceAllText(expression, placeholder, literal);
}

QString StrBuildLocJoinSQL(const QString& tableA, const QString& tableB) {
  const QString a = StrTrimBlanks(tableA);
  const QString b = StrTrimBlanks(tableB);
  // The names go in unquoted. Passing both to one arg call keeps a "%2" inside the first name from
  // being replaced.
  return QStringLiteral("%1 INNER JOIN %2 ON (%1.LOCID = %2.LOCID) AND (%1.PRJ_ID = %2.PRJ_ID)")
      .arg(a, b);
}

// Characters are replaced one for one, so different texts can meet: "a-b" and "a b" both give
// "a_b".
QString StrToIdentifier30(const QString& text) {
  if (text.isEmpty()) return {};
  QString r = text;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    const bool keep = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                      (u >= u'a' && u <= u'z') || (u >= 0xC0 && u <= 0xFF);
    if (!keep) c = QLatin1Char('_');
  }
  if (r.size() <= 30) return r;
  const qsizetype lastUnderscore = r.lastIndexOf(QLatin1Char('_'));
  if (lastUnderscore < 0) return r.left(30);
  const QString suffix = r.mid(lastUnderscore + 1);
  if (!StrIsInt(suffix)) return r.left(30);
  // Shortening keeps a numeric ending, which tells numbered names apart. For 35 characters ending
  // in "_12", the first 27 are kept and "_12" is added, making 30.
  return r.left(std::max<qsizetype>(0, 29 - suffix.size())) + QLatin1Char('_') + suffix;
}

// "ABC1230042" splits into "ABC123" and 42; characters after the tenth are ignored. Both outputs
// are set even when the answer is false, so check the result before using them.
bool SplitObjectKey(const QString& invId, QString& projectId, qint32& locationNumber) {
  projectId = invId.left(6);
  const QString number = invId.mid(6, 4);
  locationNumber = StrParseInt(number);
  return projectId.size() == 6 && StrIsInt(number) && locationNumber != 0;
}

qint32 GetObjectKeyNumber(const QString& invId) {
  QString projectId;
  qint32 number = 0;
  return SplitObjectKey(invId, projectId, number) ? number : -1;
}

QString StrFormatWKTPoint(double x, double y) {
  // A zero in either coordinate counts as no position and gives an empty text.
  if (CompareReals(x, 0.0) == 0 || CompareReals(y, 0.0) == 0) return {};
  return QStringLiteral("POINT(") + StrFormatFloatShort(x) + QLatin1Char(' ') +
         StrFormatFloatShort(y) + QLatin1Char(')');
}

QString GetMimeTypeForFile(const QString& fileName) {
  // The extension starts at the last "." that stands after every path delimiter.
  QString ext;
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    const QChar c = fileName.at(i);
    if (c == u'\\' || c == u'/' || c == u':') break;
    if (c == u'.') {
      ext = fileName.mid(i);
      break;
    }
  }
  ext = StrTrimLeftChar(ext, QLatin1Char('.'));
  if (StrSameTextAscii(ext, u"PNG") || StrSameTextAscii(ext, u"JPG"))
    return QStringLiteral("image/") + ext;
  if (StrSameTextAscii(ext, u"JS")) return QStringLiteral("text/javascript");
  if (StrSameTextAscii(ext, u"SVG")) return QStringLiteral("image/svg+xml");
  if (StrSameTextAscii(ext, u"MAP")) return QStringLiteral("text/json");
  if (StrSameTextAscii(ext, u"ICO")) return QStringLiteral("image/x-icon");
  // Any other extension is used as it stands, so "a.html" gives "text/html", and a name without
  // one gives just "text/".
  return QStringLiteral("text/") + ext;
}

// The result says whether the text begins like a color, and complete whether all of it was
// understood. "5YR4.3" is complete; "5YR4" answers true with complete left false.
bool StrIsMunsellColor(const QString& text, bool& complete) {
  complete = false;
  if (text.size() < 2) return false;
  QStringView s(text);
  // Both lambdas hold s by reference, so they test what remains after each cut.
  const auto startsWithDigit = [&s] { return !s.isEmpty() && IsDigit(s.front()); };
  const auto restIsEmptyOrHalf = [&s] { return s.isEmpty() || StrSameTextAscii(s, u".5"); };

  if (s.front() == u'N') {
    s = s.mid(1);
    if (!startsWithDigit()) return false;
    s = s.mid(1);
    complete = restIsEmptyOrHalf();
    return true;
  }

  if (!IsDigit(s.front()) || !IsDigit(s.back())) return false;
  // Two-letter hues come first: in "5YR4.3" a match on "Y" would leave "R4.3", where the value
  // digit is expected.
  static const char16_t* const kHues[] = {u"YR", u"GY", u"BG", u"PB", u"RP",
                                          u"Y",  u"G",  u"B",  u"P",  u"R"};
  QStringView hue;
  for (const char16_t* h : kHues) {
    if (s.contains(QStringView(h))) {
      hue = QStringView(h);
      break;
    }
  }
  if (hue.isEmpty()) return false;

  // Hue step: 1 to 10, optionally with ".5".
  s = s.mid(1);
  if (s.startsWith(u'0')) s = s.mid(1);
  if (s.startsWith(u'.')) {
    s = s.mid(1);
    if (!s.startsWith(u'5')) return true;
    s = s.mid(1);
  }
  if (!s.startsWith(hue)) return true;
  s = s.mid(hue.size());
  // Value digit, ".", chroma.
  if (!startsWithDigit()) return true;
  s = s.mid(1);
  if (!s.startsWith(u'.')) return true;
  s = s.mid(1);
  if (!startsWithDigit()) return true;
  // A 5 here is either the chroma or the half step of the value. "5YR4.5" ends with chroma 5,
  // whereas in "5YR4.5.2" the value is 4.5 and the chroma 2.
  if (s.front() == u'5') {
    s = s.mid(1);
    if (s.isEmpty()) {
      complete = true;
      return true;
    }
    if (s.size() < 2 || s.at(0) != u'.' || !IsDigit(s.at(1))) return true;
    s = s.mid(2);
    complete = restIsEmptyOrHalf();
    return true;
  }
  s = s.mid(1);
  complete = restIsEmptyOrHalf();
  return true;
}
