/*
 * Converts and compares values that carry their kind in FType. Integers and Boolean live in FInt,
 * UInt64 there by its bits; doubles and dates share FReal, a date being a day count; text is in
 * FText. The conversion methods switch on the kind, hand text to the TextTo... helpers and raise
 * std::runtime_error through RaiseConvert, as they do for Null. Real and date texts depend on the
 * default QLocale, so the same value may read differently under another locale. Equality comes in
 * two forms: operator== demands the same kind, SameValue compares across kinds.
 */
#include "framework/persistent/vardok_variant.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// Both limits are powers of two and therefore exact doubles, which the largest int64 and uint64
// values are not; hence the upper checks use >= against the limit.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// Halves to the even neighbour (the default rounding mode); false outside int64.
bool RoundToInt64(double x, qint64& out) {
  if (!std::isfinite(x)) return false;
  const double r = std::nearbyint(x);
  // Must precede the cast, which is undefined for a double outside the target range. -2^63 itself
  // still fits.
  if (r < -kTwoPow63 || r >= kTwoPow63) return false;
  out = static_cast<qint64>(r);
  return true;
}

bool RoundToUInt64(double x, quint64& out) {
  if (!std::isfinite(x)) return false;
  const double r = std::nearbyint(x);
  // Negative values pass through int64 and keep their bits, so -1.0 becomes 18446744073709551615.
  // A value such as -0.4 has already rounded to zero and takes the unsigned path.
  if (r < 0) {
    qint64 s = 0;
    if (!RoundToInt64(r, s)) return false;
    out = static_cast<quint64>(s);
    return true;
  }
  if (r >= kTwoPow64) return false;
  out = static_cast<quint64>(r);
  return true;
}

QChar LocaleDecimalPoint() {
  const QString dp = QLocale().decimalPoint();
  return dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
}

// The general number format with 15 significant digits: fixed notation for
// decimal exponents -4..14, else mantissa and "E" with a plain exponent ("1E20", "1.5E-7").
QString RealToText(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // Zero returns early, which also drops the sign of -0.0.
  if (v == 0) return QStringLiteral("0");
  // Rounding to 15 digits happens here, so the exponent read below already includes a carry:
  // 9.999999999999999 becomes 1.00000000000000e+01 and prints as "10".
  const QString sci = QString::number(v, 'e', 14);  // [-]d.dddddddddddddde[+-]XX
  const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
  const int exp10 = sci.mid(ePos + 1).toInt();
  const bool negative = sci.startsWith(QLatin1Char('-'));
  QString digits = sci.left(ePos);
  digits.remove(QLatin1Char('-'));
  digits.remove(QLatin1Char('.'));
  while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  const QChar dp = LocaleDecimalPoint();
  QString out;
  if (exp10 < -4 || exp10 >= 15) {
    out = digits.left(1);
    if (digits.size() > 1) out += dp + digits.mid(1);
    out += QLatin1Char('E') + QString::number(exp10);
  } else if (exp10 < 0) {
    // 0.00123 has digits "123" and exponent -3, so two zeros go between the separator and the
    // digits.
    out = QStringLiteral("0") + dp + QString(-exp10 - 1, QLatin1Char('0')) + digits;
  } else {
    // With exponent 3, digits "12" are padded to "1200"; with exponent 1, digits "125" are split
    // into "12" and "5".
    const int intLen = exp10 + 1;
    if (digits.size() <= intLen) {
      out = digits + QString(intLen - digits.size(), QLatin1Char('0'));
    } else {
      out = digits.left(intLen) + dp + digits.mid(intLen);
    }
  }
  return negative ? QLatin1Char('-') + out : out;
}

// Decimal integer text with optional sign and surrounding blanks.
bool TextToInt64(const QString& s, qint64& out) {
  bool ok = false;
  out = s.trimmed().toLongLong(&ok, 10);
  return ok;
}

// A real with "," or "." as decimal separator (machine and locale text alike).
bool TextToReal(const QString& s, double& out) {
  QString t = s.trimmed();
  if (t.isEmpty()) return false;
  const QChar dp = LocaleDecimalPoint();
  if (dp != QLatin1Char('.')) t.replace(dp, QLatin1Char('.'));
  // A comma is a decimal separator in every locale, never a thousands mark: "1,234" reads as
  // 1.234, and "1.234,5" ends up with two points and is refused below.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.count(QLatin1Char('.')) > 1) return false;
  for (QChar c : t) {
    // Only digits, sign, separator and exponent: no "inf", "nan" or hex forms.
    if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
          c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E')))
      return false;
  }
  bool ok = false;
  out = QLocale::c().toDouble(t, &ok);
  return ok;
}

bool TextToBool(const QString& s, bool& out) {
  const QString t = s.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    out = true;
    return true;
  }
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    out = false;
    return true;
  }
  // Any readable number works as a truth value: "0,0" is false, "2" is true. Empty text fails.
  double d = 0;
  if (TextToReal(t, d)) {
    out = d != 0;
    return true;
  }
  return false;
}

// Day 0 of the day count; 1 January 1900 is day 2.
const QDate kDateBase(1899, 12, 30);

QDateTime RealToDateTime(double v, bool& ok) {
  ok = std::isfinite(v) && std::fabs(v) < 3e6;
  if (!ok) return {};
  // The fraction is a time of day counted forward even for negative values: -1.25 is 29 December
  // 1899, 06:00.
  const double day = std::trunc(v);
  double frac = std::fabs(v - day);
  qint64 ms = static_cast<qint64>(std::llround(frac * 86400000.0));
  // A fraction just below 1 can round up to a full day, which is no valid QTime; the cap keeps the
  // time valid and the date unchanged.
  if (ms >= 86400000) ms = 86399999;
  return QDateTime(kDateBase.addDays(static_cast<qint64>(day)),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double DateTimeToReal(const QDate& d, const QTime& t) {
  const double day = static_cast<double>(kDateBase.daysTo(d));
  const double frac = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
  // Mirrors RealToDateTime: before day 0 the time is subtracted, so 29 December 1899, 06:00 gives
  // -1.25 again.
  return day >= 0 ? day + frac : day - frac;
}

QString DateToText(double v) {
  bool ok = false;
  const QDateTime dt = RealToDateTime(v, ok);
  // Values outside the date range are shown as plain numbers instead of raising.
  if (!ok) return RealToText(v);
  const QLocale loc;
  QString s = loc.toString(dt.date(), QLocale::ShortFormat);
  if (dt.time().msecsSinceStartOfDay() != 0)
    s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
  return s;
}

bool TextToDate(const QString& s, double& out) {
  const QString t = s.trimmed();
  const QLocale loc;
  const QString shortFmt = loc.dateFormat(QLocale::ShortFormat);
  const QString fmts[] = {shortFmt + QStringLiteral(" HH:mm:ss"), shortFmt + QStringLiteral(" HH:mm"),
                          shortFmt, QStringLiteral("dd.MM.yyyy HH:mm:ss"),
                          QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                          QStringLiteral("yyyy-MM-dd")};
  // The first matching format wins. Locale formats come first, so they decide how an ambiguous day
  // and month order is read.
  for (const QString& f : fmts) {
    const QDateTime dt = loc.toDateTime(t, f);
    if (dt.isValid()) {
      out = DateTimeToReal(dt.date(), dt.time());
      return true;
    }
  }
  return false;
}

}  // namespace

TVardokVariant TVardokVariant::Null() {
  TVardokVariant v;
  v.FType = vvtNull;
  return v;
}

TVardokVariant TVardokVariant::FromDate(double d) {
  TVardokVariant v(d);
  v.FType = vvtDate;
  return v;
}

QString TVardokVariant::TypeName() const {
  switch (FType) {
    case vvtEmpty: return QStringLiteral("Empty");
    case vvtNull: return QStringLiteral("Null");
    case vvtByte: return QStringLiteral("Byte");
    case vvtInt16: return QStringLiteral("Smallint");
    case vvtInt32: return QStringLiteral("Integer");
    case vvtWord16: return QStringLiteral("Word");
    case vvtWord32: return QStringLiteral("Cardinal");
    case vvtInt64: return QStringLiteral("Int64");
    case vvtUInt64: return QStringLiteral("UInt64");
    case vvtDouble: return QStringLiteral("Double");
    case vvtDate: return QStringLiteral("Date");
    case vvtBoolean: return QStringLiteral("Boolean");
    case vvtString: return QStringLiteral("UnicodeString");
  }
  return QStringLiteral("Unknown");
}

// Throws on every call, so the cases that call it without a return do not run on into the next
// case.
void TVardokVariant::RaiseConvert(const char* target) const {
  const QString msg = QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                          .arg(TypeName(), QString::fromLatin1(target));
  throw std::runtime_error(msg.toStdString());
}

QString TVardokVariant::ToString() const {
  switch (FType) {
    case vvtEmpty: return QString();
    case vvtNull: RaiseConvert("UnicodeString");
    // Without the cast, values from 2^63 up would print as negative numbers.
    case vvtUInt64: return QString::number(static_cast<quint64>(FInt));
    case vvtByte:
    case vvtInt16:
    case vvtInt32:
    case vvtWord16:
    case vvtWord32:
    case vvtInt64: return QString::number(FInt);
    case vvtDouble: return RealToText(FReal);
    case vvtDate: return DateToText(FReal);
    case vvtBoolean: return FInt ? QStringLiteral("True") : QStringLiteral("False");
    case vvtString: return FText;
  }
  return QString();
}

qint64 TVardokVariant::ToInt64() const {
  switch (FType) {
    case vvtEmpty: return 0;
    case vvtNull: RaiseConvert("Int64");
    case vvtDouble:
    case vvtDate: {
      qint64 r = 0;
      if (!RoundToInt64(FReal, r)) RaiseConvert("Int64");
      return r;
    }
    case vvtString: {
      qint64 r = 0;
      // Whole numbers are tried first because a double loses digits above 2^53, as in
      // "9007199254740993". Text like "2,5" then goes through the real reading and rounds to 2.
      if (TextToInt64(FText, r)) return r;
      double d = 0;
      if (TextToReal(FText, d) && RoundToInt64(d, r)) return r;
      bool b = false;
      if (TextToBool(FText, b)) return b ? 1 : 0;
      RaiseConvert("Int64");
    }
    default: return FInt;  // integer kinds, Boolean as 1/0, UInt64 by its bit pattern
  }
}

// Only the low 32 bits of the 64-bit result are kept: 4294967297 gives 1.
qint32 TVardokVariant::ToInt32() const {
  switch (FType) {
    case vvtNull: RaiseConvert("Integer");
    case vvtString: {
      qint64 r = 0;
      if (TextToInt64(FText, r)) return static_cast<qint32>(r);
      double d = 0;
      if (TextToReal(FText, d) && RoundToInt64(d, r)) return static_cast<qint32>(r);
      bool b = false;
      if (TextToBool(FText, b)) return b ? 1 : 0;
      RaiseConvert("Integer");
    }
    case vvtDouble:
    case vvtDate: {
      qint64 r = 0;
      if (!RoundToInt64(FReal, r)) RaiseConvert("Integer");
      return static_cast<qint32>(r);
    }
    default: return static_cast<qint32>(ToInt64());
  }
}

quint64 TVardokVariant::ToUInt64() const {
  switch (FType) {
    case vvtNull: RaiseConvert("UInt64");
    case vvtDouble:
    case vvtDate: {
      quint64 r = 0;
      if (!RoundToUInt64(FReal, r)) RaiseConvert("UInt64");
      return r;
    }
    case vvtString: {
      bool ok = false;
      // The unsigned reading accepts texts above the int64 range; "-1" fails it and is taken by
      // the signed reading below, keeping its bits.
      const quint64 u = FText.trimmed().toULongLong(&ok, 10);
      if (ok) return u;
      qint64 s = 0;
      if (TextToInt64(FText, s)) return static_cast<quint64>(s);
      double d = 0;
      quint64 r = 0;
      if (TextToReal(FText, d) && RoundToUInt64(d, r)) return r;
      RaiseConvert("UInt64");
    }
    default: return static_cast<quint64>(ToInt64());
  }
}

double TVardokVariant::ToDouble() const {
  switch (FType) {
    case vvtEmpty: return 0;
    case vvtNull: RaiseConvert("Double");
    case vvtUInt64: return static_cast<double>(static_cast<quint64>(FInt));
    case vvtDouble:
    case vvtDate: return FReal;
    case vvtString: {
      double d = 0;
      if (TextToReal(FText, d)) return d;
      bool b = false;
      if (TextToBool(FText, b)) return b ? 1 : 0;
      RaiseConvert("Double");
    }
    default: return static_cast<double>(FInt);
  }
}

// Text has to match one of the TextToDate formats. Other kinds are taken as day counts, so the
// integer 2 means 1 January 1900 and Empty gives day 0.
double TVardokVariant::ToDate() const {
  switch (FType) {
    case vvtNull: RaiseConvert("Date");
    case vvtString: {
      double d = 0;
      if (TextToDate(FText, d)) return d;
      RaiseConvert("Date");
    }
    default: return ToDouble();
  }
}

bool TVardokVariant::ToBool() const {
  switch (FType) {
    case vvtEmpty: return false;
    case vvtNull: RaiseConvert("Boolean");
    case vvtDouble:
    // No rounding here: 0.3 is true, although ToInt64 turns it into 0.
    case vvtDate: return FReal != 0;
    case vvtString: {
      bool b = false;
      if (TextToBool(FText, b)) return b;
      RaiseConvert("Boolean");
    }
    default: return FInt != 0;
  }
}

bool TVardokVariant::operator==(const TVardokVariant& o) const {
  if (FType != o.FType) return false;
  switch (FType) {
    case vvtEmpty:
    case vvtNull: return true;
    case vvtDouble:
    case vvtDate:
      // Reals compare by their bits, so 0.0 and -0.0 differ, while two NaNs count as equal and a
      // value always equals itself.
      return (std::isnan(FReal) && std::isnan(o.FReal)) ||
             std::memcmp(&FReal, &o.FReal, sizeof FReal) == 0;
    case vvtString: return FText == o.FText;
    default: return FInt == o.FInt;
  }
}

namespace {
bool IsNumericKind(TVardokVarType t) {
  switch (t) {
    case vvtByte:
    case vvtInt16:
    case vvtInt32:
    case vvtWord16:
    case vvtWord32:
    case vvtInt64:
    case vvtUInt64:
    case vvtDouble:
    case vvtDate:
    case vvtBoolean:
    case vvtEmpty: return true;
    default: return false;
  }
}
// Boolean and Empty count as integral too, so SameValue compares their FInt directly.
bool IsIntegralKind(TVardokVarType t) {
  return IsNumericKind(t) && t != vvtDouble && t != vvtDate;
}
}  // namespace

bool TVardokVariant::SameValue(const TVardokVariant& A, const TVardokVariant& B) {
  if (A.IsNull() || B.IsNull()) return A.IsNull() && B.IsNull();
  if (A.FType == vvtString && B.FType == vvtString) return A.FText == B.FText;
  // Against text, Empty matches just the empty text; in the numeric part below it would count as 0
  // and match "0".
  if (A.IsEmpty() && B.FType == vvtString) return B.FText.isEmpty();
  if (B.IsEmpty() && A.FType == vvtString) return A.FText.isEmpty();
  if (IsIntegralKind(A.FType) && IsIntegralKind(B.FType)) {
    // Int64 -1 and the largest UInt64 share the same bits. Equal bits therefore count across kinds
    // only if FInt is not negative.
    if (A.FType == vvtUInt64 || B.FType == vvtUInt64)
      return A.FInt == B.FInt && (A.FInt >= 0 || A.FType == B.FType);
    return A.FInt == B.FInt;
  }
  double a = 0;
  double b = 0;
  if (A.FType == vvtString) {
    // Text that is no number makes the values different instead of raising; "1,50" equals 1.5.
    if (!TextToReal(A.FText, a)) return false;
  } else {
    a = A.ToDouble();
  }
  if (B.FType == vvtString) {
    if (!TextToReal(B.FText, b)) return false;
  } else {
    b = B.ToDouble();
  }
  // Unlike in operator==, NaN equals nothing here, and 0.0 equals -0.0.
  return a == b;
}
