/*
 * Turns text into forms that fit a URL query, a script string or an HTML attribute. The URL
 * routines work on UTF-8 bytes, the other two on UTF-16 units, and no state is shared. The query
 * routine splits at its separators first and encodes the pieces afterwards, so the separators
 * survive; the component routine encodes them like other text.
 */
#include "core/portal_escaping.h"

#include <QByteArray>
#include <QStringList>

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An escape already in the text ("%" and two hex digits) stays as it is, so a query
// whose values were encoded when it was built is not encoded a second time.
QString PercentEncodeQueryPart(const QString& part) {
  const QByteArray utf8 = part.toUtf8();
  QByteArray out;
  qsizetype plain = 0;
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    // A "%" too near the end for two digits is passed over here and encoded with its run: "5%"
    // gives "5%25".
    if (utf8[i] != '%' || i + 2 >= utf8.size() || !IsHexDigit(utf8[i + 1]) || !IsHexDigit(utf8[i + 2])) continue;
    // For "a b%20c" the run "a b" becomes "a%20b", the escape is copied, and plain moves to 6,
    // where "c" starts.
    out += utf8.mid(plain, i - plain).toPercentEncoding(",:|*/");
    out += utf8.mid(i, 3);
    plain = i + 3;
    i += 2;
  }
  out += utf8.mid(plain).toPercentEncoding(",:|*/");
  return QString::fromLatin1(out);
}

}  // namespace

QString StrEncodeUrlQuery(const QString& query) {
  QStringList entries = query.split(QLatin1Char('&'));
  for (QString& entry : entries) {
    // Only the first "=" separates: "a=b=c" gives "a=b%3Dc". An entry without one gets none added.
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    entry = eq < 0 ? PercentEncodeQueryPart(entry)
                   : PercentEncodeQueryPart(entry.left(eq)) + QLatin1Char('=') +
                         PercentEncodeQueryPart(entry.mid(eq + 1));
  }
  return entries.join(QLatin1Char('&'));
}

QString StrEncodeUrlComponent(const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }

QString StrEscapeScriptString(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': r += QLatin1String("\\\\"); break;
      case u'\'': r += QLatin1String("\\'"); break;
      // Written as a hex escape, so the result holds no double quote character at all, not even a
      // backslashed one.
      case u'"': r += QLatin1String("\\x22"); break;
      case u'\n': r += QLatin1String("\\n"); break;
      case u'\r': r += QLatin1String("\\r"); break;
      case u'<': r += QLatin1String("\\x3C"); break;
      case u'>': r += QLatin1String("\\x3E"); break;
      case 0x2028: r += QLatin1String("\\u2028"); break;
      case 0x2029: r += QLatin1String("\\u2029"); break;
      default: r += c;
    }
  }
  return r;
}

QString StrEscapeHtmlAttribute(const QString& text) {
  // An "&" followed by "#" or by a name and ";" would be read as a character reference.
  const auto startsReference = [&text](qsizetype i) {
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('#')) return true;
    qsizetype j = i + 1;
    while (j < text.size() && text[j].isLetterOrNumber() && text[j].unicode() < 128) ++j;
    // "&lt;" becomes "&amp;lt;", while in "a=1&b=2" the scan stops at "=" and the "&" stays.
    return j > i + 1 && j < text.size() && text[j] == QLatin1Char(';');
  };
  QString r;
  r.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    switch (c.unicode()) {
      case u'"': r += QLatin1String("&quot;"); break;
      case u'<': r += QLatin1String("&lt;"); break;
      case u'>': r += QLatin1String("&gt;"); break;
      case u'&': r += startsReference(i) ? QLatin1String("&amp;") : QLatin1String("&"); break;
      default: r += c;
    }
  }
  return r;
}

