/*
 * Turns short format texts into options, decimals and a factor, and rewrites number texts by them.
 * StrApplyNumberFormat and StrFormatNumberBySpec send the format text through
 * StrReadNumberFormatSpec to StrParseNumberFormatSpec, then give the parts to StrFormatNumberText,
 * which parses the number, recalculates it, chooses a form and sets the separator last. The
 * readers leave decimals, options, factor and digit count alone where the format text does not
 * name them, so these must hold their defaults beforehand. No state is kept between calls.
 */
#include "core/number_formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/system_helpers.h"

namespace {

// General format with p significant digits and the locale's decimal separator: fixed
// notation for decimal exponents -3 to p (value = 0.ddd x 10^e), else d.dddE[-]x.
QString GeneralFormatLocale(double v, int p, const QLocale& locale) {
  // NaN and infinities are handled first because to_chars would spell them in lower case.
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  char buf[64];
  // A digit count of 0, which callers without a "sig" part pass, is raised to 1.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general,
                                 std::clamp(p, 1, 17));
  QString s = QString::fromLatin1(buf, res.ptr - buf);
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    // "1.23e+04" -> "1.23E4", "1.5e-05" -> "1.5E-5"
    const int exponent = s.mid(e + 1).toInt();
    s = s.left(e) + QLatin1Char('E') + QString::number(exponent);
  }
  return s.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString DegreesMinutesSeconds(double v, qint32 decimals, TFormatNumberOptions options,
                                bool& ok) {
  // Becomes true only at the end, so a value that TryTrunc refuses gives an empty text and false.
  ok = false;
  if (options.Contains(fnop_absolute)) v = std::fabs(v);
  qint64 whole = 0;
  if (!TryTrunc(v, whole)) return QString();
  // The fraction is taken from the magnitude, as the sign belongs to the degrees alone: -12.5125
  // gives -12 degrees, 0.5125 x 60 = 30.75 minutes and 0.75 x 60 = 45 seconds.
  const double absValue = std::fabs(v);
  const double minutes = (absValue - std::trunc(absValue)) * 60.0;
  qint64 wholeMinutes = 0;
  if (!TryTrunc(minutes, wholeMinutes)) return QString();
  const double seconds = (minutes - std::trunc(minutes)) * 60.0;
  // A value between -1 and 0 keeps its sign, which the whole degrees cannot carry.
  QString r = (v < 0 && whole == 0) ? QStringLiteral("-") : QString();
  r += QString::number(whole) + QChar(0x00B0) + QString::number(wholeMinutes) +
       QLatin1Char('\'') + StrFormatFloatFixed(seconds, decimals) + QLatin1Char('"');
  ok = true;
  return r;
}

QString UseDecimalChars(QString r, QChar decimalChar, const QLocale& locale) {
  const QString localeSep = locale.decimalPoint();
  // The text may hold "." or already the locale's separator, as GeneralFormatLocale writes it.
  // Bringing both to the locale's first lets the next step replace either with the requested
  // character.
  r.replace(QLatin1Char('.'), localeSep);
  if (!decimalChar.isNull()) r.replace(localeSep, QString(decimalChar));
  return r;
}

}  // namespace

bool StrHasOnlyChars(const QString& text, QStringView chars) {
  // Without this check all_of would accept an empty text.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [chars](QChar c) { return chars.contains(c); });
}

void StrParseNumberFormatSpec(const QString& formatText, qint32& width, qint32& decimals,
                              TFormatNumberOptions& options, double& factor, QChar& decimalChar,
                              quint8& significantDigits) {
  decimalChar = QChar();
  if (formatText.isEmpty()) return;
  QString s = formatText;
  const auto takeKeyword = [&s, &options](const QString& keyword, TFormatNumberOption option) {
    if (!s.contains(keyword, Qt::CaseInsensitive)) return;
    options.Include(option);
    s.remove(keyword, Qt::CaseInsensitive);
  };
  // Keywords are cut out of the text as they are found, so the order matters: "cutdec" and "grd"
  // must go before the single letters, or their "d" and "e" would switch on fnop_keepdecimals and
  // fnop_exponent.
  takeKeyword(QStringLiteral("cutdec"), fnop_cutdecimals);
  takeKeyword(QStringLiteral("grd"), fnop_grad);
  // The character after "DS" is the decimal character, whatever it is. It is removed before the
  // later searches, so a "." or "*" given here is not taken for the width separator or the factor.
  const qsizetype ds = s.indexOf(QLatin1String("DS"), 0, Qt::CaseInsensitive);
  if (ds >= 0 && ds + 3 <= s.size()) {
    decimalChar = s[ds + 2];
    s.remove(ds, 3);
  }
  takeKeyword(QStringLiteral("a"), fnop_elevation);
  takeKeyword(QStringLiteral("p"), fnop_absolute);
  takeKeyword(QStringLiteral("+"), fnop_plus);
  takeKeyword(QStringLiteral("d"), fnop_keepdecimals);
  takeKeyword(QStringLiteral("e"), fnop_exponent);
  if (s.contains(QLatin1String("sig"), Qt::CaseInsensitive)) {
    const QString match = RegExFirstMatch(s, QStringLiteral("(?i)sig\\d{1,2}"));
    if (!match.isEmpty()) {
      s.remove(match, Qt::CaseInsensitive);
      options.Include(fnop_significant);
      // "sig1" reads as 2 digits and "sig20" as 15.
      significantDigits = static_cast<quint8>(std::clamp(match.mid(3).toInt(), 2, 15));
    }
  }
  // The factor is cut off before the search for the dot, since it may hold one itself: ".2p*0.001"
  // has become ".2*0.001" here and gives factor 0.001, then decimals 2.
  const qsizetype star = s.lastIndexOf(QLatin1Char('*'));
  if (star >= 0) {
    factor = StrParseFloat(s.mid(star + 1));
    s.truncate(star);
  }
  // Without a dot, width and decimals keep their presets; the "2" left over from "2cutdec" changes
  // neither.
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    width = StrParseInt(s.left(dot));
    decimals = std::min(StrParseInt(s.mid(dot + 1)), MaxFixedDecimals);
  }
}

void StrReadNumberFormatSpec(const QString& formatText, qint32& decimals, TFormatNumberOptions& options,
                             double& factor, QChar& decimalChar, quint8& significantDigits) {
  qint32 width = 0;
  StrParseNumberFormatSpec(formatText, width, decimals, options, factor, decimalChar, significantDigits);
}

void StrReadNumberFormatBasic(const QString& formatText, qint32& width, qint32& decimals,
                              TFormatNumberOptions& options, double& factor) {
  width = 0;
  decimals = 0;
  options = TFormatNumberOptions();
  factor = 1;
  QChar decimalChar;
  quint8 significantDigits = 0;
  StrParseNumberFormatSpec(formatText, width, decimals, options, factor, decimalChar, significantDigits);
}

QString StrFormatNumberText(const QString& text, qint32 decimals, TFormatNumberOptions options,
                            double baseValue, double factor, QChar decimalChar,
                            quint8 significantDigits, const QLocale& locale) {
  if (!StrHasOnlyChars(text, NumberCharSet)) return text;

  // Degrees take precedence over the other forms. Of the options just fnop_absolute applies here;
  // base value and factor are not used, and a leading "<" or ">" makes the text unreadable.
  if (options.Contains(fnop_grad)) {
    bool ok = false;
    const double v = StrParseFloatOk(text, ok);
    QString r;
    if (ok) r = DegreesMinutesSeconds(v, decimals, options, ok);
    if (!ok) return QStringLiteral("GRD Convert Error");
    return UseDecimalChars(r, decimalChar, locale);
  }

  QString prefix;
  QString rest = text;
  if (rest.startsWith(QLatin1Char('<')) || rest.startsWith(QLatin1Char('>'))) {
    prefix = rest.left(1);
    rest.remove(0, 1);
  }
  double v = 0;
  if (!StrTryParseFloat(rest, v)) return text;
  // "1.250" has 3 source decimals. For "1.5E3" the count would include the exponent, but such a
  // text takes the exponent form below, which does not use it.
  qsizetype sepAt = text.indexOf(QLatin1Char('.'));
  if (sepAt < 0) sepAt = text.indexOf(QLatin1Char(','));
  const qint32 sourceDecimals = sepAt < 0 ? 0 : static_cast<qint32>(text.size() - sepAt - 1);
  const bool hasExponent = text.contains(QLatin1Char('E'), Qt::CaseInsensitive);

  // The order is part of the result: the factor scales the difference, and the sign is dropped
  // last. Base 100, value 102.5 and factor 0.001 give -2.5, then -0.0025, and 0.0025 with
  // fnop_absolute.
  if (options.Contains(fnop_elevation)) v = baseValue - v;
  if (CompareReals(factor, 1.0) != 0) v = factor * v;
  if (options.Contains(fnop_absolute)) v = std::fabs(v);
  // u keeps the unrounded value for the general format, while v is rounded for the other forms:
  // "1234.56" gives "1.23E3" with "sig3" but "1230.00" with "sig3d".
  const double u = v;
  if (options.Contains(fnop_significant))
    v = StrParseFloat(GeneralFormatLocale(u, significantDigits, locale));

  // The first matching form wins, so an exponent in the source outranks the options, and decimals
  // counts only when none of them applies.
  QString r;
  if (hasExponent || options.Contains(fnop_exponent))
    r = StrFormatFloatExponent(v);
  else if (options.Contains(fnop_cutdecimals))
    r = StrTrimTrailingZeros(StrFormatFloatShort(v), QLatin1Char(' '));
  else if (options.Contains(fnop_keepdecimals))
    r = StrFormatFloatFixed(v, sourceDecimals);
  else if (options.Contains(fnop_significant))
    r = GeneralFormatLocale(u, significantDigits, locale);
  else
    r = StrFormatFloatFixed(v, decimals);

  r = prefix + UseDecimalChars(r, decimalChar, locale);
  // The sign goes before a "<" or ">" prefix as well: "<5" becomes "+<5.00" at two decimals.
  if (options.Contains(fnop_plus) && CompareReals(v, 0.0) >= 0) r.prepend(QLatin1Char('+'));
  return r;
}

QString StrFormatNumberWithOptions(const QString& text, qint32 decimals,
                                   TFormatNumberOptions options, const QLocale& locale) {
  return StrFormatNumberText(text, decimals, options, 0, 1, QChar(), 0, locale);
}

QString StrFormatNumberDecimals(const QString& text, qint32 decimals, const QLocale& locale) {
  return StrFormatNumberText(text, decimals, TFormatNumberOptions(), 0, 1, QChar(), 0, locale);
}

QString StrFormatNumberBySpec(const QString& text, const QString& formatText, double baseValue,
                              const QLocale& locale) {
  qint32 decimals = 2;
  TFormatNumberOptions options;
  double factor = 1;
  QChar decimalChar;
  quint8 significantDigits = 0;
  if (!formatText.isEmpty())
    StrReadNumberFormatSpec(formatText, decimals, options, factor, decimalChar, significantDigits);
  return StrFormatNumberText(text, decimals, options, baseValue, factor, decimalChar,
                             significantDigits, locale);
}

QString StrApplyNumberFormat(const QString& text, const QString& formatText, double baseValue,
                             const QLocale& locale) {
  // StrFormatNumberBySpec would instead write two decimals for an empty format text.
  if (formatText.isEmpty()) return text;
  return StrFormatNumberBySpec(text, formatText, baseValue, locale);
}

QString StrTrimTrailingZeros(const QString& text, QChar decimalSeparator) {
  QChar sep = decimalSeparator;
  if (sep == QLatin1Char(' ')) {
    // The point is tried first, so "1,234.50" becomes "1,234.5".
    if (text.count(QLatin1Char('.')) == 1)
      sep = QLatin1Char('.');
    else if (text.count(QLatin1Char(',')) == 1)
      sep = QLatin1Char(',');
    else
      return text;
  } else if (text.count(sep) != 1) {
    return text;
  }
  const qsizetype at = text.indexOf(sep);
  const QString whole = text.left(at);
  QString fraction = text.mid(at + 1);
  QString exponent;
  // The exponent is set aside so that its own zeros survive: "1.50E10" becomes "1.5E10".
  const qsizetype e = fraction.indexOf(QLatin1Char('E'));
  if (e >= 0) {
    exponent = fraction.mid(e);
    fraction.truncate(e);
  }
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // A fraction of zeros alone takes the separator with it: "5.000" becomes "5".
  return (fraction.isEmpty() ? whole : whole + sep + fraction) + exponent;
}

bool CompareNumberTexts(const QString& a, const QString& b, const QString& op) {
  bool okA = false, okB = false;
  const double va = StrParseFloatOk(a, okA);
  const double vb = StrParseFloatOk(b, okB);
  // This holds for "<>" too: "abc" does not count as different from "1".
  if (!okA || !okB) return false;
  const qint8 c = CompareReals(va, vb);
  if (op == QLatin1String(">=")) return c >= 0;
  if (op == QLatin1String("<=")) return c <= 0;
  if (op == QLatin1String("<>")) return c != 0;
  if (op == QLatin1String(">")) return c > 0;
  if (op == QLatin1String("<")) return c < 0;
  if (op == QLatin1String("=")) return c == 0;
  return false;
}
