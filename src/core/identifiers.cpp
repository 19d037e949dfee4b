/*
 * Makes and takes apart short identifiers, escapes text and colours for HTML, and converts between
 * Unicode and 8-bit code pages. The conversions share one process-wide default code page, which
 * replaces a code page argument of 0. Encoding first tries the whole text at once and goes
 * character by character when something does not fit, with an accent-free letter or "?" as the
 * last resort. Time ids are clock readings, so a caller who needs distinct ones passes the
 * previous id back in.
 */
#include "core/identifiers.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUuid>

#include <atomic>
#include <optional>
#include <stdexcept>

#include "core/number_text.h"
#include "core/system_helpers.h"

namespace {

// Atomic because it is shared by the whole process. Relaxed order is enough, as no other data is
// published together with the number.
std::atomic<quint32> GAnsiCodePage{1252};

const char16_t kBase35Digits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";

// The converter name of a Windows code page number (UTF-16 goes through
// Utf16Encoding instead).
QByteArray CodePageName(quint32 codePage) {
  if (codePage == 0) codePage = GetAnsiCodePage();
  if (codePage == 65001) return "UTF-8";
  if (codePage == 20127) return "US-ASCII";
  if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
    return "windows-" + QByteArray::number(codePage);
  // The part number is the distance from 28590: 28605 gives "ISO-8859-15".
  if ((codePage >= 28591 && codePage <= 28599) || codePage == 28603 || codePage == 28605)
    return "ISO-8859-" + QByteArray::number(codePage - 28590);
  // The name is only a guess at what the converter library knows, 850 giving "cp850". Callers find
  // out through isValid() on the converter made from it.
  return "cp" + QByteArray::number(codePage);
}

std::optional<QStringConverter::Encoding> Utf16Encoding(quint32 codePage) {
  if (codePage == 1200) return QStringConverter::Utf16LE;
  if (codePage == 1201) return QStringConverter::Utf16BE;
  return std::nullopt;
}

// Stateless means that nothing is carried over from one encode call to the next, so an incomplete
// surrogate pair counts as an error at once.
QStringEncoder MakeEncoder(quint32 codePage) {
  if (auto e = Utf16Encoding(codePage)) return QStringEncoder(*e, QStringConverter::Flag::Stateless);
  return QStringEncoder(CodePageName(codePage).constData(), QStringConverter::Flag::Stateless);
}

QStringDecoder MakeDecoder(quint32 codePage) {
  if (auto e = Utf16Encoding(codePage)) return QStringDecoder(*e, QStringConverter::Flag::Stateless);
  return QStringDecoder(CodePageName(codePage).constData(), QStringConverter::Flag::Stateless);
}

// Bytes of one character in the code page, or nothing when the code page lacks it.
std::optional<QByteArray> EncodeExactly(quint32 codePage, QStringView ch) {
  // A fresh encoder for each character, so hasError() speaks of this character alone and not of an
  // earlier one.
  QStringEncoder enc = MakeEncoder(codePage);
  QByteArray bytes = enc.encode(ch);
  if (enc.hasError()) return std::nullopt;
  return bytes;
}

// A character the code page lacks: its base letters without the non-spacing
// marks when the code page has them, else "?".
QByteArray EncodeFallback(quint32 codePage, QStringView ch) {
  // Form D splits a letter from its marks: "ő", which windows-1252 lacks, becomes "o" plus a
  // double acute, and the "o" is kept.
  const QString decomposed = ch.toString().normalized(QString::NormalizationForm_D);
  QString base;
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) base.append(c);
  // Without marks to drop, the base equals the character that has just failed, so a second try
  // would be pointless.
  if (!base.isEmpty() && base != ch) {
    if (auto bytes = EncodeExactly(codePage, base)) return *bytes;
  }
  return QByteArrayLiteral("?");
}

}  // namespace

// ---- The "ANSI" code page ------------------------------------------------------

quint32 GetAnsiCodePage() { return GAnsiCodePage.load(std::memory_order_relaxed); }

void SetAnsiCodePage(quint32 codePage) {
  // Storing 1252 for 0 keeps the variable non-zero. GetAnsiCodePage therefore gives a real code
  // page number, and replacing 0 by it needs no second step.
  GAnsiCodePage.store(codePage == 0 ? 1252 : codePage, std::memory_order_relaxed);
}

// ---- GUIDs, base 35, time ids --------------------------------------------------

QString CreateGUIDString() {
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) throw std::runtime_error("Error creating GUID");
  return id.toString(QUuid::WithBraces).toUpper();
}

QString StrToBase35Reversed(qint64 n) {
  QString r;
  // 71 is 2 * 35 + 1, so the digits come out as "1", then "2", and the result is "12".
  while (n > 0) {
    r.append(QChar(kBase35Digits[n % 35]));
    n /= 35;
  }
  return r;
}

QString StrCreateTimeId() {
  static const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
  const qint64 ms = kEpoch.msecsTo(QDateTime::currentDateTime());
  // Eight base-35 digits last about 71 years from the epoch; until then the id ends in at least
  // two padding zeros. A clock set before 2000 gives a negative count, hence no digits and ten
  // zeros.
  QString id = StrToBase35Reversed(ms).left(10);
  while (id.size() < 10) id.append(QLatin1Char('0'));
  return id;
}

QString StrCreateNextTimeId(QString& lastId) {
  QString id;
  // Two calls within the same millisecond give the same id, so the loop runs until the clock has
  // moved on. Only the directly preceding id is compared, which is why callers must keep lastId
  // between calls.
  do {
    ProcessAppMessages();
    id = StrCreateTimeId();
  } while (id == lastId);
  lastId = id;
  return id;
}

// ---- Codes ---------------------------------------------------------------------

QString StrBuildNumberedCode(const QString& prefix, qint32 a, const QString& text, qint32 b) {
  return prefix + StrFormatIntZeroPad(a, 4) + text.left(3) + StrFormatIntZeroPad(b, 3);
}

// An id of 10 characters or fewer gives an empty text, one of 11 or 12 a shortened code.
QString GetInvTypeFromId(const QString& id) { return id.mid(10, 3); }

QString StrSplitTrailingDigit(const QString& text, qint32 lowestDigit, qint32 highestDigit,
                              qint32& digit) {
  digit = 0;
  if (text.size() < 2) return text;
  const char16_t last = text.at(text.size() - 1).unicode();
  const char16_t before = text.at(text.size() - 2).unicode();
  const qint32 value = qint32(last) - u'0';
  if (value < 0 || value > 9 || value < lowestDigit || value > highestDigit) return text;
  // A digit that belongs to a longer number is not split off: "gs13", "x1.5" and "1:2" come back
  // whole with digit 0.
  if ((before >= u'0' && before <= u'9') || before == u'.' || before == u':') return text;
  digit = value;
  return text.left(text.size() - 1);
}

// ---- HTML ------------------------------------------------------------------------

QString StrEscapeHtml(const QString& text) {
  // The ampersand first, so the entities written later are not escaped again.
  static const std::pair<const char16_t*, const char16_t*> kReplacements[] = {
      {u"&", u"&amp;"},   {u"Ä", u"&Auml;"}, {u"ä", u"&auml;"}, {u"Ö", u"&Ouml;"},
      {u"ö", u"&ouml;"},  {u"Ü", u"&Uuml;"}, {u"ü", u"&uuml;"}, {u"ß", u"&#223;"},
      {u"<", u"&lt;"},    {u">", u"&gt;"},   {u"\"", u"&quot;"}, {u"'", u"&apos;"}};
  // Each pass works on the result of the one before. Text that already holds entities is escaped
  // again, "&lt;" becoming "&amp;lt;".
  QString r = text;
  for (const auto& [from, to] : kReplacements)
    r.replace(QString::fromUtf16(from), QString::fromUtf16(to), Qt::CaseSensitive);
  return r;
}

QString StrFormatHtmlColor(quint32 color) {
  const auto hex2 = [](quint32 byte) {
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
  };
  // Red sits in the lowest byte, so 0x000080FF gives "#FF8000".
  return QLatin1Char('#') + hex2(color) + hex2(color >> 8) + hex2(color >> 16);
}

// ---- Code pages ----------------------------------------------------------------------

QByteArray StrToCodePage(const QString& text, quint32 codePage) {
  if (text.isEmpty()) return {};
  if (codePage == 0) codePage = GetAnsiCodePage();
  QStringEncoder probe = MakeEncoder(codePage);
  if (!probe.isValid()) return {};
  // Decomposed input is composed first, so "e" + combining acute finds "é".
  const QString composed = text.normalized(QString::NormalizationForm_C);
  QByteArray whole = probe.encode(composed);
  if (!probe.hasError()) return whole;

  // The failed attempt does not tell which character was missing, so the text is encoded again
  // piece by piece.
  QByteArray r;
  r.reserve(composed.size());
  for (qsizetype i = 0; i < composed.size(); ++i) {
    qsizetype n = 1;
    // A surrogate pair is one character in two code units and must be encoded as a unit; each half
    // alone would fail and add its own "?".
    if (composed.at(i).isHighSurrogate() && i + 1 < composed.size() &&
        composed.at(i + 1).isLowSurrogate())
      n = 2;
    const QStringView ch = QStringView(composed).mid(i, n);
    if (auto bytes = EncodeExactly(codePage, ch))
      r.append(*bytes);
    else
      r.append(EncodeFallback(codePage, ch));
    i += n - 1;
  }
  return r;
}

// Bytes that are invalid in the code page do not make the call fail; the decoder puts replacement
// characters in their place.
QString StrFromCodePage(const QByteArray& text, quint32 codePage) {
  if (text.isEmpty()) return {};
  if (codePage == 0) codePage = GetAnsiCodePage();
  QStringDecoder dec = MakeDecoder(codePage);
  if (!dec.isValid()) return {};
  return dec.decode(text);
}

QString StrFromAnsiOrCyrillic(const QByteArray& text, bool cyrillic) {
  return StrFromCodePage(text, cyrillic ? 1251 : 0);
}
