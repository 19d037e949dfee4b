#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

#include "core/decimal_rounding.h"
#include "core/exact_powers.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"

namespace {

constexpr int kMaxPrecision = 17;

bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

QString SpecialText(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

std::string ToChars(double a, std::chars_format format, int precision) {
  // Large enough for the exact expansion of any double in either form.
  std::array<char, 1500> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, format, precision);
  return std::string(buf.data(), res.ptr);
}

// Adds one unit in the last digit of a digit text ("." skipped); false when the
// carry runs out of the front ("99" becomes "00").
bool IncrementDigits(std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] != '9') {
      ++s[i];
      return true;
    }
    s[i] = '0';
  }
  return false;
}

// to_chars rounds exact ties to even; number text rounds them away from zero, as
// RoundToDecimals does. Ties exist only for exactly representable halves (2.5, 0.125).
bool IsExactTie(const std::string& longer, const std::string& exact) {
  return !longer.empty() && longer.back() == '5' && exact.compare(0, longer.size(), longer) == 0 &&
         exact.find_first_not_of('0', longer.size()) == std::string::npos;
}

// a >= 0 with k decimals, halves away from zero.
std::string FixedDigits(double a, int k) {
  std::string s = ToChars(a, std::chars_format::fixed, k);
  const std::string t = ToChars(a, std::chars_format::fixed, k + 1);
  if (t.back() != '5' || !IsExactTie(t, ToChars(a, std::chars_format::fixed, 1100))) return s;
  std::string down = t.substr(0, t.size() - 1);
  if (!down.empty() && down.back() == '.') down.pop_back();
  if (s == down && !IncrementDigits(s)) s.insert(0, 1, '1');
  return s;
}

// The value as 0.d1d2...dp x 10^exp10, rounded to p significant digits.
struct TDecimalDigits {
  std::string Digits;
  int Exp10 = 0;
};

TDecimalDigits ParseScientific(const std::string& s) {
  const std::size_t ePos = s.find('e');  // "d.ddde+XX" or "de+XX"
  TDecimalDigits d;
  for (std::size_t i = 0; i < ePos; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  d.Exp10 = std::atoi(s.c_str() + ePos + 1) + 1;
  return d;
}

// ---- Exact rounding by integer arithmetic ----
// Most values that reach the number text lie between 1e-11 and 1e15. For them the
// rounding to digits is done exactly on the double's own binary value with 128-bit
// integers, halves away from zero; the longer way over decimal expansions below
// remains for the rest and gives the same digits.

using TUInt128 = unsigned __int128;

constexpr int kMaxScale = 27;  // 5^27 < 2^63

constexpr std::array<quint64, kMaxScale + 1> kPowersOf5 = [] {
  std::array<quint64, kMaxScale + 1> t{};
  quint64 v = 1;
  for (auto& e : t) {
    e = v;
    v *= 5;
  }
  return t;
}();

constexpr std::array<quint64, 20> kPowersOf10 = [] {
  std::array<quint64, 20> t{};
  quint64 v = 1;
  for (auto& e : t) {
    e = v;
    v *= 10;
  }
  return t;
}();

// A finite positive double as Mant x 2^Exp2, Mant odd.
struct TBinaryValue {
  quint64 Mant = 0;
  int Exp2 = 0;
};

TBinaryValue Decompose(double a) {
  const auto bits = std::bit_cast<quint64>(a);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  quint64 m = bits & ((quint64(1) << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= quint64(1) << 52;
    e = biased - 1075;
  }
  const int tz = std::countr_zero(m);
  return {m >> tz, e + tz};
}

// a x 10^s rounded to an integer, halves away from zero; false when s is outside
// 0..27 or the result does not fit.
bool ScaledRound(const TBinaryValue& v, int s, TUInt128& result) {
  if (s < 0 || s > kMaxScale) return false;
  const TUInt128 scaled = TUInt128(v.Mant) * kPowersOf5[static_cast<std::size_t>(s)];  // < 2^116
  const int shift = v.Exp2 + s;
  if (shift >= 0) {
    if (shift > 127 || (scaled >> (127 - shift)) != 0) return false;
    result = scaled << shift;
    return true;
  }
  const int right = -shift;
  if (right >= 128) {
    result = 0;  // scaled < 2^116: less than a half
    return true;
  }
  const TUInt128 half = TUInt128(1) << (right - 1);
  const TUInt128 rest = scaled & ((half << 1) - 1);
  result = (scaled >> right) + (rest >= half ? 1 : 0);
  return true;
}

// a rounded to p significant digits: Digits x 10^(Exp10 - p) with
// 10^(p-1) <= Digits < 10^p.
bool SignificantDigitsExact(const TBinaryValue& v, int p, quint64& digits, int& exp10) {
  // a lies in [2^b, 2^(b+1)), so 10^(e-1) <= a < 10^e for e = floor(b log10 2) + 1 or
  // the one above.
  const int b = v.Exp2 + 63 - std::countl_zero(v.Mant);
  int e = static_cast<int>(std::floor(b * 0.30102999566398120)) + 1;
  TUInt128 q = 0;
  if (!ScaledRound(v, p - e, q)) return false;
  if (q > kPowersOf10[static_cast<std::size_t>(p)]) {
    ++e;
    if (!ScaledRound(v, p - e, q)) return false;
  }
  if (q == kPowersOf10[static_cast<std::size_t>(p)]) {
    // Rounded up to the next power of ten (9.995 to 1.00E1 at three digits).
    q = kPowersOf10[static_cast<std::size_t>(p - 1)];
    ++e;
  }
  if (q < kPowersOf10[static_cast<std::size_t>(p - 1)] ||
      q >= kPowersOf10[static_cast<std::size_t>(p)])
    return false;
  digits = static_cast<quint64>(q);
  exp10 = e;
  return true;
}

TDecimalDigits SignificantDigits(double absValue, int p) {
  quint64 digits = 0;
  int exp10 = 0;
  if (SignificantDigitsExact(Decompose(absValue), p, digits, exp10)) {
    TDecimalDigits d;
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, digits);
    d.Digits.assign(buf, res.ptr);
    d.Exp10 = exp10;
    return d;
  }
  TDecimalDigits d = ParseScientific(ToChars(absValue, std::chars_format::scientific, p - 1));
  const TDecimalDigits t = ParseScientific(ToChars(absValue, std::chars_format::scientific, p));
  if (t.Digits.back() != '5' || t.Exp10 != d.Exp10) return d;
  const TDecimalDigits e = ParseScientific(ToChars(absValue, std::chars_format::scientific, 770));
  if (e.Exp10 != t.Exp10 || !IsExactTie(t.Digits, e.Digits)) return d;
  if (d.Digits == t.Digits.substr(0, d.Digits.size()) && !IncrementDigits(d.Digits)) {
    d.Digits.insert(0, 1, '1');
    d.Digits.pop_back();
    ++d.Exp10;
  }
  return d;
}

QString GeneralFormat(double x, int p, int minExpWidth) {
  if (!std::isfinite(x)) return SpecialText(x);
  if (x == 0.0) return QStringLiteral("0");
  p = std::clamp(p, 1, kMaxPrecision);
  TDecimalDigits d = SignificantDigits(std::fabs(x), p);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  const int e = d.Exp10;
  std::string out;
  if (x < 0) out.push_back('-');
  if (e >= -3 && e <= p) {
    if (e <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e), '0');
      out += d.Digits;
    } else if (static_cast<int>(d.Digits.size()) <= e) {
      out += d.Digits;
      out.append(static_cast<std::size_t>(e) - d.Digits.size(), '0');
    } else {
      out += d.Digits.substr(0, static_cast<std::size_t>(e));
      out.push_back('.');
      out += d.Digits.substr(static_cast<std::size_t>(e));
    }
  } else {
    out.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
      out.push_back('.');
      out += d.Digits.substr(1);
    }
    const int exponent = e - 1;
    out.push_back('E');
    if (exponent < 0) out.push_back('-');
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minExpWidth)
      digits.insert(0, static_cast<std::size_t>(minExpWidth) - digits.size(), '0');
    out += digits;
  }
  return QString::fromLatin1(out);
}

// Rounded to n decimals with at most p significant digits (further digits "0");
// general format when more than p digits stand before the separator.
// The digits FixedFormat writes, by exact integer rounding: |x| is r / 10^k, k <= n
// decimals computed (the rest padding zeros); false when the value is out of reach.
bool FixedDigitsExact(double x, int p, int n, quint64& r, int& k) {
  const TBinaryValue v = Decompose(std::fabs(x));
  quint64 digits = 0;
  int exp10 = 0;
  if (!SignificantDigitsExact(v, p, digits, exp10) || exp10 > p) return false;
  k = std::min(n, p - exp10);
  TUInt128 rounded = 0;
  if (!ScaledRound(v, k, rounded) || rounded >= kPowersOf10[19]) return false;
  r = static_cast<quint64>(rounded);
  return true;
}

// FixedFormat by exact integer rounding; false when the value is out of its reach.
bool FixedFormatExact(double x, int p, int n, QString& text) {
  quint64 r = 0;
  int k = 0;
  if (!FixedDigitsExact(x, p, n, r, k)) return false;
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, r);
  const int count = static_cast<int>(res.ptr - buf);
  // The digits as the integer part and k decimals, "0" in front where they do
  // not reach the separator.
  const int intDigits = std::max(count - k, 1);
  const int leadZeros = intDigits + k - count;
  const bool negative = x < 0 && r != 0;
  const qsizetype size = (negative ? 1 : 0) + intDigits + (n > 0 ? 1 + n : 0);
  text = QString(size, Qt::Uninitialized);
  QChar* out = text.data();
  if (negative) *out++ = u'-';
  int next = 0;  // next digit of buf
  for (int i = 0; i < intDigits; ++i)
    *out++ = QLatin1Char(i < leadZeros ? '0' : buf[next++]);
  if (n > 0) {
    *out++ = u'.';
    for (int i = 0; i < k; ++i) *out++ = QLatin1Char(intDigits + i < leadZeros ? '0' : buf[next++]);
    for (int i = k; i < n; ++i) *out++ = u'0';
  }
  return true;
}

QString FixedFormat(double x, int p, int n) {
  if (!std::isfinite(x)) return SpecialText(x);
  p = std::clamp(p, 1, kMaxPrecision);
  n = std::clamp(n, 0, MaxFixedDecimals);
  if (QString text; x != 0.0 && FixedFormatExact(x, p, n, text)) return text;
  std::string out;
  int k = n;  // decimals computed; the rest up to n are padded with "0"
  if (x != 0.0) {
    const TDecimalDigits d = SignificantDigits(std::fabs(x), p);
    if (d.Exp10 > p) return GeneralFormat(x, p, 0);
    k = std::min(n, p - d.Exp10);
    out = FixedDigits(std::fabs(x), k);
  } else {
    out = "0";
    k = 0;
    if (n > 0) out += ".";
  }
  if (k < n) {
    if (k == 0 && out.find('.') == std::string::npos) out.push_back('.');
    out.append(static_cast<std::size_t>(n - k), '0');
  }
  // No sign on a value that rounds to zero.
  if (x < 0 && out.find_first_of("123456789") != std::string::npos) out.insert(0, 1, '-');
  return QString::fromLatin1(out);
}

QString DecimalPoint(const QLocale& locale) { return locale.decimalPoint(); }

// Checks the number syntax with the given decimal separator and gives the number in
// machine form ("." separator, ASCII) for conversion.
bool MatchNumber(QStringView s, QStringView decSep, bool allowLeadingBlanks, std::string& ascii) {
  ascii.clear();
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (allowLeadingBlanks)
    while (i < n && IsBlank(s.at(i))) ++i;
  if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
    ascii.push_back(static_cast<char>(s.at(i).unicode()));
    ++i;
  }
  int mantissaDigits = 0;
  while (i < n && IsDigit(s.at(i))) {
    ascii.push_back(static_cast<char>(s.at(i).unicode()));
    ++i;
    ++mantissaDigits;
  }
  if (!decSep.isEmpty() && s.sliced(i).startsWith(decSep)) {
    ascii.push_back('.');
    i += decSep.size();
    while (i < n && IsDigit(s.at(i))) {
      ascii.push_back(static_cast<char>(s.at(i).unicode()));
      ++i;
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
    ascii.push_back('e');
    ++i;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
      ascii.push_back(static_cast<char>(s.at(i).unicode()));
      ++i;
    }
    int expDigits = 0;
    while (i < n && IsDigit(s.at(i))) {
      ascii.push_back(static_cast<char>(s.at(i).unicode()));
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  return i == n;
}

// Converts checked machine text, independent of the process locale. An overflow is
// no number; an underflow reads as the nearest representable value.
bool ConvertNumber(const std::string& ascii, double& value) {
  // The library's exact conversion first; what it refuses (out of range) goes the
  // way of strtod, which reads an underflow as the nearest value.
  const char* first = ascii.c_str();
  const char* last = first + ascii.size();
  if (first != last && *first == '+') ++first;
  double quick = 0;
  if (const auto [end, ec] = std::from_chars(first, last, quick); ec == std::errc() && end == last) {
    value = quick;
    return true;
  }
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  char* end = nullptr;
  const double v = strtod_l(ascii.c_str(), &end, cLocale);
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

bool ParseNumber(QStringView s, QStringView decSep, bool allowLeadingBlanks, double& value) {
  // One buffer per thread: numbers are read by the million, and a text longer than the
  // short-string buffer would otherwise allocate each time.
  thread_local std::string ascii;
  return MatchNumber(s, decSep, allowLeadingBlanks, ascii) && ConvertNumber(ascii, value);
}

// The integer syntax: blanks, sign, decimal digits or hex digits after "$", "x",
// "X", "0x", "0X"; signed 32-bit; nothing may follow.
bool ParseInt(QStringView s, qint32& value) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && IsBlank(s.at(i))) ++i;
  bool neg = false;
  if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
    neg = s.at(i) == QLatin1Char('-');
    ++i;
  }
  bool hex = false;
  if (i < n && (s.at(i) == QLatin1Char('$') || s.at(i) == QLatin1Char('x') ||
                s.at(i) == QLatin1Char('X'))) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s.at(i) == QLatin1Char('0') &&
             (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
    hex = true;
    i += 2;
  }
  const qint64 limit = neg ? 2147483648LL : 2147483647LL;
  qint64 v = 0;
  int digits = 0;
  for (; i < n; ++i, ++digits) {
    const char16_t c = s.at(i).unicode();
    int d = -1;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    if (d < 0) return false;
    v = v * (hex ? 16 : 10) + d;
    if (v > limit) return false;
  }
  if (digits == 0) return false;
  value = static_cast<qint32>(neg ? -v : v);
  return true;
}

}  // namespace

QString LocaleListSeparator(const QLocale& locale) {
  return DecimalPoint(locale) == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

// ---- Formatting reals ------------------------------------------------------

QString StrFormatFloatDot(double x) { return GeneralFormat(x, 15, 0); }

QString StrFormatFloatLocale(double x, const QLocale& locale) {
  return StrUseLocaleDecimalSeparator(StrFormatFloatDot(x), locale);
}

QString StrFormatFloatFixed(double x, qint32 decimals) {
  const qint8 n8 = static_cast<qint8>(std::clamp(decimals, -128, MaxFixedDecimals));
  return FixedFormat(RoundToDecimals(x, n8), 15, decimals);
}

namespace {

// A number rounded to n decimals that is j / 10^n for a whole j below 10^14 has its
// digits exactly: its text is j with n decimals and reads as the number itself.
bool IsShortFixedNumber(double rounded, qint32 n) {
  if (n < 0 || n > 22) return false;
  const double a = std::fabs(rounded);
  const double p = kExactPowersOfTen[static_cast<std::size_t>(n)];
  const double scaled = a * p;
  return scaled < 1e14 && std::round(scaled) / p == a;
}

}  // namespace

bool StrFixedShortNumber(double x, qint32 decimals, double& rounded) {
  if (decimals < 0 || decimals > 22 || !std::isfinite(x) || std::fabs(x) <= 1e-12) return false;
  // Rounded as RoundToDecimals rounds, r = j / 10^n, with the whole j at hand. Below
  // 10^14, r is what the text reads as, and rounding r again gives r (the same text).
  const double j = RoundedDecimalMagnitude(x, static_cast<std::size_t>(decimals));
  if (!(j >= 1 && j < 1e14)) return false;
  const double r = j / kExactPowersOfTen[static_cast<std::size_t>(decimals)];
  rounded = x < 0 ? -r : r;
  return true;
}

bool StrFixedTextNumber(double x, qint32 decimals, double& value) {
  const qint8 n8 = static_cast<qint8>(std::clamp(decimals, -128, MaxFixedDecimals));
  const double rounded = RoundToDecimals(x, n8);
  if (!std::isfinite(rounded)) return false;
  // Zero is written "0.00", unsigned.
  if (rounded == 0.0) {
    value = 0.0;
    return true;
  }
  if (IsShortFixedNumber(rounded, decimals)) {
    value = rounded;
    return true;
  }
  quint64 r = 0;
  int k = 0;
  if (!FixedDigitsExact(rounded, 15, std::clamp(decimals, 0, MaxFixedDecimals), r, k)) return false;
  // Both operands exact, so the quotient is the double nearest the text, as reading it gives.
  if (r > (quint64(1) << 53) || k > 22) return false;
  const double v = r == 0 ? 0.0 : double(r) / kExactPowersOfTen[static_cast<std::size_t>(k)];
  value = rounded < 0 && r != 0 ? -v : v;
  return true;
}

QString StrFormatFloatFixedLocale(double x, qint32 decimals, const QLocale& locale) {
  return StrUseLocaleDecimalSeparator(StrFormatFloatFixed(x, decimals), locale);
}

QString StrFormatFloatShort(double x) {
  // Machine text: the exponent form is expanded with "." as separator.
  return StrExpandExponent(GeneralFormat(x, 12, 4), QLocale::c());
}

QString StrFormatFloatShortLocale(double x, const QLocale& locale) {
  return StrUseLocaleDecimalSeparator(StrFormatFloatShort(x), locale);
}

QString StrFormatFloatGrouped(double x, qint32 decimals, const QLocale& locale) {
  const QString fixed = FixedFormat(x, kMaxPrecision, decimals);
  if (!std::isfinite(x) || fixed.contains(QLatin1Char('E')))
    return StrUseLocaleDecimalSeparator(fixed, locale);
  QString body = fixed;
  QString sign;
  if (body.startsWith(QLatin1Char('-'))) {
    sign = QStringLiteral("-");
    body.remove(0, 1);
  }
  const qsizetype dot = body.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? body : body.left(dot);
  const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
  const QString group = locale.groupSeparator();
  QString grouped;
  for (qsizetype i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += group;
    grouped += intPart.at(i);
  }
  QString out = sign + grouped;
  if (decimals > 0) out += DecimalPoint(locale) + fracPart;
  return out;
}

QString StrFormatFloatExponent(double x) {
  if (!std::isfinite(x)) return SpecialText(x);
  if (x == 0.0) return QStringLiteral("0.0E+0");
  TDecimalDigits d = SignificantDigits(std::fabs(x), 15);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  std::string out = x < 0 ? "-" : "";
  out.push_back(d.Digits[0]);
  out.push_back('.');
  out += d.Digits.size() > 1 ? d.Digits.substr(1) : std::string("0");
  const int exponent = d.Exp10 - 1;
  out += exponent < 0 ? "E-" : "E+";
  out += std::to_string(std::abs(exponent));
  return QString::fromLatin1(out);
}

QString StrFormatFloatExponentLocale(double x, const QLocale& locale) {
  return StrUseLocaleDecimalSeparator(StrFormatFloatExponent(x), locale);
}

namespace {

// The digits of an exponent text moved past the point, so that "5E-2" gives "0.05"
// where the double nearest to it would show "0.050000000000000003". None for a text
// that is no plain mantissa with exponent, or whose expansion needs more than 17
// digits, 18 decimals or reaches 1E17: those take the numeric road.
std::optional<QString> ShiftedExponentText(const QString& text, const QString& sep) {
  const QString t = StrTrimBlanks(text);
  qsizetype i = 0;
  const qsizetype n = t.size();
  bool negative = false;
  if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) negative = t.at(i++) == QLatin1Char('-');
  std::string digits;
  qsizetype intDigits = 0;
  auto isDigit = [&](qsizetype k) { return k < n && t.at(k) >= QLatin1Char('0') && t.at(k) <= QLatin1Char('9'); };
  for (; isDigit(i); ++i, ++intDigits) digits.push_back(char(t.at(i).unicode()));
  if (i < n && (t.at(i) == QLatin1Char('.') || QStringView(t).mid(i).startsWith(sep)))
    i += t.at(i) == QLatin1Char('.') ? 1 : sep.size();
  for (; isDigit(i); ++i) digits.push_back(char(t.at(i).unicode()));
  if (digits.empty() || i >= n || (t.at(i) != QLatin1Char('E') && t.at(i) != QLatin1Char('e'))) return std::nullopt;
  ++i;
  bool negativeExponent = false;
  if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
    negativeExponent = t.at(i++) == QLatin1Char('-');
  qint32 exponent = 0, exponentDigits = 0;
  for (; isDigit(i) && exponentDigits < 5; ++i, ++exponentDigits) exponent = exponent * 10 + (t.at(i).unicode() - u'0');
  if (exponentDigits == 0 || i != n) return std::nullopt;
  if (negativeExponent) exponent = -exponent;
  // Leading zeros only move the point; trailing zeros of the digits carry no decimals.
  qsizetype point = intDigits + exponent;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return std::nullopt;
  digits.erase(0, first);
  point -= qsizetype(first);
  while (qsizetype(digits.size()) > std::max<qsizetype>(point, 1) && digits.back() == '0') digits.pop_back();
  const qsizetype decimals = std::max<qsizetype>(qsizetype(digits.size()) - point, 0);
  if (digits.size() > 17 || point > 17 || decimals > 18) return std::nullopt;
  std::string out = negative ? "-" : "";
  if (point <= 0)
    out += "0." + std::string(std::size_t(-point), '0') + digits;
  else if (point >= qsizetype(digits.size()))
    out += digits + std::string(std::size_t(point) - digits.size(), '0');
  else
    out += digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
  return QString::fromLatin1(out);
}

}  // namespace

QString StrExpandExponent(const QString& text, const QLocale& locale) {
  if (!text.contains(QLatin1Char('E'), Qt::CaseInsensitive)) return text;
  const QString sep = DecimalPoint(locale);
  if (std::optional<QString> shifted = ShiftedExponentText(text, sep)) return *shifted;
  QString localeText = text;
  localeText.replace(QLatin1Char('.'), sep);
  double v = 0.0;
  if (!ParseNumber(StrTrimBlanks(localeText), sep, false, v)) return text;
  QString out = FixedFormat(v, kMaxPrecision, 18);
  // Trailing zeros belong to the fraction only; an exponent form (1e17 and more)
  // keeps its digits ("1.5E20" must not become "1.5E2").
  if (out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('E'))) {
    while (out.endsWith(QLatin1Char('0'))) out.chop(1);
    if (out.endsWith(QLatin1Char('.'))) out.chop(1);
  }
  return out;
}

QString StrFormatFloatRounded(double x, qint8 decimals) {
  return StrFormatFloatDot(RoundToDecimals(x, decimals));
}

QString StrFormatNumberTextRounded(const QString& text, qint8 decimals) {
  if (text.isEmpty()) return QString();
  return StrFormatFloatRounded(StrParseFloat(text), decimals);
}

QString StrFormatNumberTextRoundedLocale(const QString& text, qint8 decimals,
                                         const QLocale& locale) {
  return StrUseLocaleDecimalSeparator(StrFormatNumberTextRounded(text, decimals), locale);
}

QString StrFormatByteSize(qint64 count, const QLocale& locale) {
  static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  const double c = static_cast<double>(count);
  int k = 0;
  while (k < 8 && c > std::pow(1024.0, k + 1)) ++k;
  const double v = c / std::pow(1024.0, k);
  std::string s = v < 0 ? "-" : "";
  s += FixedDigits(std::fabs(v), 2);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return StrUseLocaleDecimalSeparator(QString::fromLatin1(s), locale) + QLatin1Char(' ') +
         QLatin1String(kUnits[k]);
}

QString StrFormatIntZeroPad(qint64 value, qint32 width) {
  QString s = QString::number(value);
  if (s.size() < width) s.prepend(QString(width - s.size(), QLatin1Char('0')));
  return s;
}

QString StrUseLocaleDecimalSeparator(const QString& text, const QLocale& locale) {
  QString s = text;
  return s.replace(QLatin1Char('.'), DecimalPoint(locale));
}

QString StrUseDotDecimalSeparator(const QString& text, const QLocale& locale) {
  QString s = text;
  return s.replace(DecimalPoint(locale), QStringLiteral("."));
}

// ---- Reading reals ---------------------------------------------------------

double StrParseFloatOk(const QString& text, bool& ok) {
  // The plain texts numbers are stored as take the quick road: the same value, to the bit.
  double plain = 0;
  if (StrParsePlainFloat(text, plain)) {
    ok = true;
    return plain;
  }
  if (!text.contains(QLatin1Char(','))) {
    // Nothing to replace: trimmed and read in place, without copies.
    QStringView s(text);
    while (!s.isEmpty() && s.front().unicode() <= 0x20) s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= 0x20) s.chop(1);
    double v = VNaN;
    ok = !s.isEmpty() && ParseNumber(s, u".", false, v);
    return ok ? v : VNaN;
  }
  QString s = text;
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  s = StrTrimBlanks(s);
  double v = VNaN;
  ok = !s.isEmpty() && ParseNumber(s, u".", false, v);
  return ok ? v : VNaN;
}

double StrParseFloat(const QString& text) {
  bool ok = false;
  return StrParseFloatOk(text, ok);
}

namespace {

// The short decimal texts the tables write ("-"? digits "." digits): their digits as
// one integer of at most 2^53 and at most 22 places after the point are both exact
// doubles, and one correctly rounded division gives the correctly rounded value, the
// same the full reader gives. Anything else answers nothing.
std::optional<double> ExactShortDecimal(QStringView text) {
  const char16_t* c = text.utf16();
  const char16_t* const end = c + text.size();
  const bool negative = c != end && *c == u'-';
  if (negative) ++c;
  quint64 mantissa = 0;
  int significant = 0, places = 0;
  bool point = false, digit = false;
  for (; c != end; ++c) {
    if (*c == u'.' && !point) {
      point = true;
      continue;
    }
    const unsigned d = unsigned(*c) - u'0';
    if (d > 9) return std::nullopt;
    digit = true;
    if (point) ++places;
    // 19 significant digits cannot overflow; larger mantissas go the full way anyway.
    if ((mantissa != 0 || d != 0) && ++significant > 19) return std::nullopt;
    mantissa = mantissa * 10 + d;
  }
  if (!digit || places > 22 || mantissa > (quint64(1) << 53)) return std::nullopt;
  const double v = double(mantissa) / kExactPowersOfTen[places];
  return negative ? -v : v;
}

}  // namespace

bool StrParsePlainFloat(QStringView text, double& value) {
  constexpr qsizetype kLongest = 40;
  const qsizetype n = text.size();
  if (n == 0 || n > kLongest) return false;
  if (const std::optional<double> v = ExactShortDecimal(text)) {
    value = *v;
    return true;
  }
  char ascii[kLongest];
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if ((c < u'0' || c > u'9') && c != u'.' && c != u'-') return false;
    ascii[i] = static_cast<char>(c);
  }
  // Only a whole, in-range number counts; the rest (signs alone, a second point,
  // underflow) is left to the general road.
  double v = 0;
  const auto [end, ec] = std::from_chars(ascii, ascii + n, v);
  if (ec != std::errc() || end != ascii + n) return false;
  value = v;
  return true;
}

bool StrTryParseFloat(const QString& text, double& value) {
  bool ok = false;
  value = StrParseFloatOk(text, ok);
  return ok;
}

bool StrIsFloat(const QString& text) {
  bool ok = false;
  StrParseFloatOk(text, ok);
  return ok;
}

double StrParseFloatStrict(const QString& text) {
  double v = 0.0;
  if (text.isEmpty() || !ParseNumber(text, u".", true, v))
    throw EVardokError::CreateStr(
        VFormat(QStringLiteral("'%s' is not a valid floating point value"), {text}));
  return v;
}

bool StrIsFloatLocale(const QString& text, const QLocale& locale) {
  double v = 0.0;
  return ParseNumber(StrTrimBlanks(text), DecimalPoint(locale), false, v);
}

bool StrSameFloat(const QString& a, const QString& b) {
  return CompareReals(StrParseFloat(a), StrParseFloat(b)) == 0;
}

bool StrSameFloatStrict(const QString& a, const QString& b) {
  if (a.isEmpty() && b.isEmpty()) return true;
  if (a.isEmpty() || b.isEmpty()) return false;
  double va = 0.0;
  double vb = 0.0;
  if (!ParseNumber(a, u".", true, va) || !ParseNumber(b, u".", true, vb)) return false;
  return CompareReals(va, vb) == 0;
}

// ---- Integers and number-text inspection -----------------------------------

qint32 StrParseInt(const QString& text) {
  qint32 v = 0;
  return ParseInt(text, v) ? v : 0;
}

bool StrIsInt(const QString& text) {
  qint32 v = 0;
  return ParseInt(text, v);
}

qint32 HexStrToInt(const QString& text) {
  if (text.isEmpty()) return 0;
  QStringView s(text);
  if (s.at(0) == QLatin1Char('$')) {
    if (s.size() == 1) return 0;
    s = s.sliced(1);
  }
  static const QString kDigits = QStringLiteral("0123456789ABCDEF");
  double v = 0.0;
  for (QChar c : s) v = v * 16 + static_cast<double>(kDigits.indexOf(c));
  // Low 32 bits of the rounded value; fmod keeps very long texts from overflowing.
  const double r = std::fmod(std::nearbyint(v), 4294967296.0);
  if (!std::isfinite(r)) return 0;
  return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(r)));
}

bool StrSplitLeadingInt(const QString& text, qint32& value, QString& rest) {
  qsizetype k = 0;
  while (k < text.size() && IsDigit(text.at(k))) ++k;
  rest = text.mid(k);
  value = 0;
  if (k == 0) return false;
  qint32 v = 0;
  if (!ParseInt(QStringView(text).left(k), v)) return false;
  value = v;
  return true;
}

qint32 StrCountDecimals(const QString& text) {
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  qsizetype end = text.size();
  while (end > dot + 1 && text.at(end - 1) == QLatin1Char('0')) --end;
  return static_cast<qint32>(end - dot - 1);
}

void StrCountNumberDigits(const QString& text, quint8& before, quint8& after) {
  auto count8 = [](qsizetype n) { return static_cast<quint8>(std::min<qsizetype>(n, 255)); };
  before = 0;
  after = 0;
  if (text.isEmpty()) return;
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot < 0) {
    before = count8(text.size());
    return;
  }
  before = count8(dot);
  after = count8(text.size() - dot - 1);
}

void StrSplitNumbers(const QString& text, QChar decimalSeparator, QStringList& texts,
                     bool useListSeparator, const QLocale& locale) {
  texts.clear();
  for (int i = 0; i < NumberSplitTextCount; ++i) texts.append(QString());
  int next = 0;
  if (useListSeparator) {
    const QStringList parts = text.split(LocaleListSeparator(locale));
    for (const QString& part : parts) {
      if (next >= NumberSplitTextCount) break;
      texts[next++] = StrTrimBlanks(part);
    }
    return;
  }
  auto isTokenChar = [decimalSeparator](QChar c) {
    return IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') ||
           c == QLatin1Char('D') || c == QLatin1Char('E') || c == decimalSeparator;
  };
  bool found = false;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text.at(i);
    if (!found && !(IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                    c == QLatin1Char(';') || c == decimalSeparator || c == QLatin1Char(' ') ||
                    c == QLatin1Char('\t')))
      break;
    if (c == QLatin1Char('-') || IsDigit(c) || c == decimalSeparator) {
      const qsizetype start = i;
      while (i < n && isTokenChar(text.at(i))) ++i;
      if (next < NumberSplitTextCount) texts[next++] = text.mid(start, i - start);
      found = true;
    }
    ++i;  // the character that ended the token, or one that starts none
  }
}

bool StrEvalNumericCondition(const QString& condition, const QString& name, double value) {
  static const char* const kOps[] = {">=", "<=", "=", ">", "<"};
  for (const char* op : kOps) {
    const QLatin1String o(op);
    const qsizetype pos = condition.indexOf(o);
    if (pos < 0) continue;
    if (!StrSameTextAscii(StrTrimBlanks(condition.left(pos)), name)) return false;
    bool ok = false;
    const double c = StrParseFloatOk(StrTrimBlanks(condition.mid(pos + o.size())), ok);
    if (!ok) return false;
    const QString ops(o);
    if (ops == QLatin1String(">=")) return value >= c;
    if (ops == QLatin1String("<=")) return value <= c;
    if (ops == QLatin1String("=")) return value == c;
    if (ops == QLatin1String(">")) return value > c;
    return value < c;
  }
  return false;
}
