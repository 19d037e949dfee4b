// The number text writers round most values with exact integer arithmetic on the
// double's binary value. Here they are compared, text for text, with the writers
// they replaced, which round over the full decimal expansion: on random bit
// patterns, on decimal-looking values, on exact halves and around powers of ten.

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/real_numbers.h"

namespace {

// ---- The replaced writers, as they were -------------------------------------------

namespace reference {

constexpr int kMaxPrecision = 17;

QString SpecialText(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

std::string ToChars(double a, std::chars_format format, int precision) {
  std::array<char, 1500> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, format, precision);
  return std::string(buf.data(), res.ptr);
}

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

bool IsExactTie(const std::string& longer, const std::string& exact) {
  return !longer.empty() && longer.back() == '5' && exact.compare(0, longer.size(), longer) == 0 &&
         exact.find_first_not_of('0', longer.size()) == std::string::npos;
}

std::string FixedDigits(double a, int k) {
  std::string s = ToChars(a, std::chars_format::fixed, k);
  const std::string t = ToChars(a, std::chars_format::fixed, k + 1);
  if (t.back() != '5' || !IsExactTie(t, ToChars(a, std::chars_format::fixed, 1100))) return s;
  std::string down = t.substr(0, t.size() - 1);
  if (!down.empty() && down.back() == '.') down.pop_back();
  if (s == down && !IncrementDigits(s)) s.insert(0, 1, '1');
  return s;
}

struct TDecimalDigits {
  std::string Digits;
  int Exp10 = 0;
};

TDecimalDigits ParseScientific(const std::string& s) {
  const std::size_t ePos = s.find('e');
  TDecimalDigits d;
  for (std::size_t i = 0; i < ePos; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  d.Exp10 = std::atoi(s.c_str() + ePos + 1) + 1;
  return d;
}

TDecimalDigits SignificantDigits(double absValue, int p) {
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

QString FixedFormat(double x, int p, int n) {
  if (!std::isfinite(x)) return SpecialText(x);
  p = std::clamp(p, 1, kMaxPrecision);
  n = std::max(n, 0);
  std::string out;
  int k = n;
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
  if (x < 0 && out.find_first_of("123456789") != std::string::npos) out.insert(0, 1, '-');
  return QString::fromLatin1(out);
}

// The public routines over the replaced writers ("." as separator throughout).
QString FloatFixed(double x, qint32 decimals) {
  const qint8 n8 = static_cast<qint8>(std::clamp(decimals, -128, 127));
  return FixedFormat(RoundToDecimals(x, n8), 15, decimals);
}

QString FloatShort(double x) {
  const QString text = GeneralFormat(x, 12, 4);
  if (!text.contains(QLatin1Char('E'))) return text;
  const QByteArray ascii = text.toLatin1();
  double v = 0.0;
  std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
  QString out = FixedFormat(v, kMaxPrecision, 18);
  if (out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('E'))) {
    while (out.endsWith(QLatin1Char('0'))) out.chop(1);
    if (out.endsWith(QLatin1Char('.'))) out.chop(1);
  }
  return out;
}

QString FloatExponent(double x) {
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

// Which numbers are kept rounded in place of themselves, as it was decided from the
// rounded number: j / 10^n with j from 1 to below 10^14.
bool FixedShortNumber(double x, int n, double& rounded) {
  if (n < 0 || n > 22 || !std::isfinite(x) || std::fabs(x) <= 1e-12) return false;
  const double r = RoundToDecimals(x, static_cast<qint8>(n));
  if (r == 0.0 || !(std::fabs(r) * std::pow(10.0, n) < 99999999999999.5)) return false;
  rounded = r;
  return true;
}

}  // namespace reference

// ---- Comparison ---------------------------------------------------------------------

// The number a fixed text is taken as without writing it is, bit for bit, the one
// reading the text gives; where it answers nothing the text is read.
void ExpectFixedNumberAsRead(double x, int n) {
  double direct = 0.0;
  if (!StrFixedTextNumber(x, n, direct)) return;
  const QString text = StrFormatFloatFixed(x, n);
  double read = 0.0;
  bool ok = StrParsePlainFloat(text, read);
  if (!ok) read = StrParseFloatOk(text, ok);
  ASSERT_TRUE(ok) << text.toStdString();
  ASSERT_EQ(std::bit_cast<quint64>(direct), std::bit_cast<quint64>(read))
      << std::hexfloat << x << " decimals " << n << " text " << text.toStdString();
}

// A fixed number kept rounded in place of itself writes the same text and reads as it.
void ExpectRoundedKeepsText(double x, int n) {
  double rounded = 0.0, before = 0.0;
  const bool kept = StrFixedShortNumber(x, n, rounded);
  ASSERT_EQ(kept, reference::FixedShortNumber(x, n, before)) << std::hexfloat << x << " decimals " << n;
  if (!kept) return;
  ASSERT_EQ(std::bit_cast<quint64>(rounded), std::bit_cast<quint64>(before)) << std::hexfloat << x << " " << n;
  ASSERT_EQ(StrFormatFloatFixed(rounded, n).toStdString(), StrFormatFloatFixed(x, n).toStdString())
      << std::hexfloat << x << " decimals " << n;
  ASSERT_NO_FATAL_FAILURE(ExpectFixedNumberAsRead(rounded, n));
  double direct = 0.0;
  ASSERT_TRUE(StrFixedTextNumber(x, n, direct));
  ASSERT_EQ(std::bit_cast<quint64>(direct), std::bit_cast<quint64>(rounded)) << std::hexfloat << x << " " << n;
}

// Compares every writer on one value; decimals as given and a few around them.
void ExpectSameTexts(double x, int decimals) {
  const auto same = [x](const QString& now, const QString& before, int n) {
    ASSERT_EQ(now.toStdString(), before.toStdString()) << std::hexfloat << x << " decimals " << n;
  };
  ASSERT_NO_FATAL_FAILURE(same(StrFormatFloatDot(x), reference::GeneralFormat(x, 15, 0), -1));
  ASSERT_NO_FATAL_FAILURE(same(StrFormatFloatShort(x), reference::FloatShort(x), -1));
  ASSERT_NO_FATAL_FAILURE(same(StrFormatFloatExponent(x), reference::FloatExponent(x), -1));
  for (int n : {decimals, decimals + 1, 2}) {
    ASSERT_NO_FATAL_FAILURE(same(StrFormatFloatFixed(x, n), reference::FloatFixed(x, n), n));
    ASSERT_NO_FATAL_FAILURE(ExpectFixedNumberAsRead(x, n));
    ASSERT_NO_FATAL_FAILURE(ExpectRoundedKeepsText(x, n));
    // Grouped uses the fixed writer with 17 digits on the unrounded value; with
    // the C locale it only adds ",".
    ASSERT_NO_FATAL_FAILURE(
        same(StrFormatFloatGrouped(x, n, QLocale::c()).remove(QLatin1Char(',')),
             reference::FixedFormat(x, 17, n), n));
  }
}

class NumberTextExact : public ::testing::Test {
 protected:
  std::mt19937_64 Random{20261217};

  int Decimals() { return std::uniform_int_distribution<int>(-2, 19)(Random); }
  bool Negative() { return (Random() & 1) != 0; }
};

TEST_F(NumberTextExact, RandomBitPatterns) {
  // Every exponent alike: subnormals, huge values, NaN and infinities included.
  for (int i = 0; i < 6000; ++i) {
    const double x = std::bit_cast<double>(static_cast<quint64>(Random()));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(x, Decimals()));
  }
}

TEST_F(NumberTextExact, RandomMagnitudes) {
  // Log-uniform over the range the exact rounding takes, and beyond at both ends.
  std::uniform_real_distribution<double> exponent(-16.0, 19.0);
  for (int i = 0; i < 12000; ++i) {
    const double x = std::pow(10.0, exponent(Random)) * (Negative() ? -1 : 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(x, Decimals()));
  }
}

TEST_F(NumberTextExact, DecimalLookingValues) {
  // Values typed or read as decimal texts: the doubles nearest to m / 10^j, many of
  // them just beside a half at some number of decimals (2.345, 0.015, 1234.5).
  std::uniform_int_distribution<qint64> mantissa(0, 99999999999LL);
  std::uniform_int_distribution<int> scale(0, 16);
  for (int i = 0; i < 8000; ++i) {
    const qint64 m = mantissa(Random) >> std::uniform_int_distribution<int>(0, 36)(Random);
    const std::string text = std::to_string(m) + "e-" + std::to_string(scale(Random));
    double x = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    if (Negative()) x = -x;
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(x, Decimals()));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(std::nextafter(x, 0.0), Decimals()));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(std::nextafter(x, 1e300), Decimals()));
  }
}

TEST_F(NumberTextExact, ExactHalves) {
  // Values with a short binary fraction are exact halves at some number of
  // decimals or significant digits: 0.5, 2.5, 0.125, 1.0625, 4503599627370495.5.
  for (int bits = 1; bits <= 12; ++bits)
    for (qint64 m = -3000; m <= 3000; m += 29) {
      const double x = std::ldexp(static_cast<double>(m), -bits);
      for (int n = 0; n <= bits + 1; ++n) ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(x, n));
    }
  std::uniform_int_distribution<qint64> big(0, (qint64(1) << 53) - 1);
  for (int i = 0; i < 5000; ++i) {
    const double x = std::ldexp(static_cast<double>(big(Random)),
                                -std::uniform_int_distribution<int>(0, 60)(Random));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(Negative() ? -x : x, Decimals()));
  }
  // Integers whose 16th or 17th significant digit is a 5.
  for (qint64 base : {1234567890123455LL, 9999999999999995LL, 999999999999995LL,
                      12345678901234565LL, 99999999999999995LL})
    for (int d = -3; d <= 3; ++d) ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(static_cast<double>(base + d), 2));
}

TEST_F(NumberTextExact, AroundPowersOfTen) {
  // Rounding may carry into the next power of ten (9.995 to 10.00, 999999999999999.5),
  // and the digit count changes at each power.
  for (int e = -20; e <= 25; ++e) {
    const double p = std::pow(10.0, e);
    for (double f : {1.0, 0.5, 0.95, 0.995, 0.9995, 0.99999999999999, 0.999999999999999,
                     0.9999999999999999, 0.5000000000000001, 0.4999999999999999}) {
      double x = p * f;
      for (int step = 0; step < 4; ++step) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(x, std::clamp(-e + 1, 0, 18)));
        ASSERT_NO_FATAL_FAILURE(ExpectSameTexts(-x, 2));
        x = std::nextafter(x, 0.0);
      }
    }
  }
}

}  // namespace

namespace {

TEST(FixedTextNumber, AnswersForChartPointsAndLeavesTheRestToTheText) {
  struct Case {
    double X;
    int Decimals;
    bool Answers;
    double Expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {1.23456789, 6, true, 1.234568},  {-1.23456749, 6, true, -1.234567}, {2.5, 0, true, 3.0},
      {-2.5, 0, true, -3.0},            {-4e-7, 6, true, 0.0},             {-0.0, 6, true, 0.0},
      {1234.5, -2, true, 1200.0},       {nan, 6, false, 0.0},              {inf, 6, false, 0.0},
      {1e20, 6, false, 0.0},            {0.1, 40, true, 0.1},
  };
  // Kept rounded: only numbers j / 10^n with 0 < j < 10^14 and n from 0 to 22.
  const struct {
    double X;
    int Decimals;
    bool Kept;
  } kept[] = {{1.23456789, 6, true},  {-2.5, 0, true},  {99999999999999.3, 0, true}, {99999999999999.45, 0, false},
              {-4e-7, 6, false},      {0.0, 4, false},  {1e-13, 20, false},          {1e-9, 22, true},
              {1e-9, 23, false},       {1234.5, -2, false}, {nan, 4, false},          {inf, 4, false}};
  for (const auto& k : kept) {
    double r = 0.0;
    EXPECT_EQ(StrFixedShortNumber(k.X, k.Decimals, r), k.Kept) << k.X << " " << k.Decimals;
    ASSERT_NO_FATAL_FAILURE(ExpectRoundedKeepsText(k.X, k.Decimals));
  }
  // Around the bound at every number of decimals, and around the smallest kept number:
  // the whole numbers 10^14 - 1, 10^14 and 1, the halves beside them and their neighbours.
  for (int n = 0; n <= 22; ++n)
    for (double j : {99999999999999.0, 99999999999999.5, 1e14, 100000000000000.5, 0.5, 1.0, 0.49999999999999}) {
      double x = j / std::pow(10.0, n);
      for (int step = 0; step < 3; ++step, x = std::nextafter(x, 0.0)) {
        ASSERT_NO_FATAL_FAILURE(ExpectRoundedKeepsText(x, n));
        ASSERT_NO_FATAL_FAILURE(ExpectRoundedKeepsText(-std::nextafter(x, 1e300), n));
      }
    }
  for (const Case& c : cases) {
    double v = -1.0;
    ASSERT_EQ(StrFixedTextNumber(c.X, c.Decimals, v), c.Answers) << c.X << " " << c.Decimals;
    if (!c.Answers) continue;
    EXPECT_EQ(std::bit_cast<quint64>(v), std::bit_cast<quint64>(c.Expected)) << c.X << " " << c.Decimals;
    ASSERT_NO_FATAL_FAILURE(ExpectFixedNumberAsRead(c.X, c.Decimals));
  }
}

}  // namespace
