/*
 * Pins how the number text routines write doubles, integers and byte sizes, and how they read such
 * texts back. Most tests run a table of inputs with literal expected results; fixed English and
 * German locales separate the locale forms from the dot form. The reading half checks that sibling
 * readers agree on which texts are numbers, and that plain texts give the same bits through the
 * quick and the strict reader. The last test runs formatting and parsing in four threads at once,
 * so state shared between calls would show up as wrong separators.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Named locales rather than the default one, so the expected separators don't depend on the
// machine's settings. The thread test reads both objects concurrently, hence const.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(NumberTextFormat, FloatDot) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {0.00001, "1E-5"},
      {0.0001, "0.0001"},
      {0.001234, "0.001234"},
      {1.5e-5, "1.5E-5"},
      {1e20, "1E20"},
      {-2.5e-7, "-2.5E-7"},
      {0.1 + 0.2, "0.3"},
      {100, "100"},
      {-1.5, "-1.5"},
      {0, "0"},
      {-0.0, "0"},
      {1234567.891, "1234567.891"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999.9, "1E15"},
      {VNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrFormatFloatDot(c.x), QString::fromLatin1(c.text)) << c.x;
  // The locale changes only the decimal separator: no grouping dot appears in -1234,5 and the
  // exponent keeps its form.
  EXPECT_EQ(StrFormatFloatLocale(-1234.5, kGerman), "-1234,5");
  EXPECT_EQ(StrFormatFloatLocale(1.5e-5, kGerman), "1,5E-5");
}

// Short form rounds to 12 significant digits, so 123456789.123456 keeps nine integer digits and
// three decimals. A result in exponent form is then written out where it can be: 1.5e-7 becomes
// 0.00000015, while 1e20 is too large and keeps its exponent.
TEST(NumberTextFormat, FloatShortExpandsExponents) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {1e15, "1000000000000000"},
      {0.1 + 0.2, "0.3"},
      {123456789.123456, "123456789.123"},
      {1.5e-7, "0.00000015"},
      {-2e13, "-20000000000000"},
      {1e20, "1E20"},
      // An exponent form that keeps its exponent keeps all its digits.
      {1.5e20, "1.5E20"},
      {VNaN, "NAN"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrFormatFloatShort(c.x), QString::fromLatin1(c.text)) << c.x;
  EXPECT_EQ(StrFormatFloatShortLocale(1.5e-7, kGerman), "0,00000015");
}

// Works on the text itself. A text without an exponent, or one that can't be read such as "xE" or
// "1.5E+", comes back unchanged. An expanded one loses blanks, plus sign and trailing zeros, so "
// +3.10e1 " gives 31.
TEST(NumberTextFormat, ExpandExponent) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"1.5E-7", "0.00000015"}, {"2E3", "2000"},   {"2e3", "2000"},
                        {"12.5", "12.5"},         {"xE", "xE"},      {"1.5E20", "1.5E20"},
                        {"-1.25E2", "-125"},      {"1E0", "1"},
                        // The text's own digits, not those of the nearest double.
                        {"5E-2", "0.05"},         {" +3.10e1 ", "31"}, {"0.0012E3", "1.2"},
                        {"-0.5E-17", "-0.000000000000000005"},
                        // Beyond 18 decimals the value is rounded to them.
                        {"1.25E-18", "0.000000000000000001"}, {"1.5E+", "1.5E+"}};
  for (const Case& c : cases)
    EXPECT_EQ(StrExpandExponent(QString::fromLatin1(c.in), kEnglish), QString::fromLatin1(c.out))
        << c.in;
  // With a comma locale both separators are understood on input, yet the result is written with a
  // dot.
  EXPECT_EQ(StrExpandExponent("1.5E-7", kGerman), "0.00000015");
  EXPECT_EQ(StrExpandExponent("1,5E-7", kGerman), "0.00000015");
}

// Halves go away from zero, and a value is rounded as the decimal it was typed as: the double for
// 1.005 lies just below the half but still gives 1.01. Only 15 significant digits are real, the
// rest is zero padding: 123456789012.345678 with 4 decimals keeps 12 + 3 digits and ends in an
// added 0. Negative counts round left of the point, and a result of zero drops its minus.
TEST(NumberTextFormat, FloatFixed) {
  struct Case {
    double x;
    int n;
    const char* text;
  };
  const Case cases[] = {
      {2.345, 2, "2.35"},
      {2, 3, "2.000"},
      {1.005, 2, "1.01"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {-0.001, 2, "0.00"},
      {0, 2, "0.00"},
      {0, 0, "0"},
      {1234.5, -2, "1200"},
      {123456789012.345678, 4, "123456789012.3460"},
      {1e20, 2, "1E20"},
      {0.05, 8, "0.05000000"},
      {VNaN, 2, "NAN"},
      {-kInf, 2, "-INF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrFormatFloatFixed(c.x, c.n), QString::fromLatin1(c.text)) << c.x << " " << c.n;
  EXPECT_EQ(StrFormatFloatFixedLocale(2.345, 2, kGerman), "2,35");
}

TEST(NumberTextFormat, Grouped) {
  EXPECT_EQ(StrFormatFloatGrouped(1234567.891, 2, kEnglish), "1,234,567.89");
  EXPECT_EQ(StrFormatFloatGrouped(1234567.891, 2, kGerman), "1.234.567,89");
  // Exact binary halves such as 1234.5 and 0.125 also go away from zero, giving 1,235 and 0.13,
  // where rounding to even would give 1,234 and 0.12.
  EXPECT_EQ(StrFormatFloatGrouped(-1234.5, 0, kEnglish), "-1,235");
  EXPECT_EQ(StrFormatFloatGrouped(999, 1, kEnglish), "999.0");
  EXPECT_EQ(StrFormatFloatGrouped(0.125, 2, kEnglish), "0.13");
  EXPECT_EQ(StrFormatFloatGrouped(VNaN, 2, kEnglish), "NAN");
}

// The mantissa has at least one decimal and the exponent carries a sign even when it is zero, so 1
// is written 1.0E+0. Digits stop at 15, as 1/3 shows.
TEST(NumberTextFormat, Exponent) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {{0, "0.0E+0"},        {1e20, "1.0E+20"},       {123.456, "1.23456E+2"},
                        {-0.005, "-5.0E-3"},  {1, "1.0E+0"},           {1.0 / 3, "3.33333333333333E-1"},
                        {VNaN, "NAN"},        {kInf, "INF"}};
  for (const Case& c : cases)
    EXPECT_EQ(StrFormatFloatExponent(c.x), QString::fromLatin1(c.text)) << c.x;
  EXPECT_EQ(StrFormatFloatExponentLocale(123.456, kGerman), "1,23456E+2");
}

TEST(NumberTextFormat, RoundedAndByteSizeAndZeroPad) {
  EXPECT_EQ(StrFormatFloatRounded(1.005, 2), "1.01");
  EXPECT_EQ(StrFormatFloatRounded(1234.5, -2), "1200");
  // Empty text stays empty, whereas unreadable text becomes NAN. Input may use comma or dot
  // whatever the locale; only the output separator differs between the two routines.
  EXPECT_EQ(StrFormatNumberTextRounded("", 2), "");
  EXPECT_EQ(StrFormatNumberTextRounded("2,345", 2), "2.35");
  EXPECT_EQ(StrFormatNumberTextRounded("abc", 2), "NAN");
  EXPECT_EQ(StrFormatNumberTextRoundedLocale("2.345", 2, kGerman), "2,35");

  struct Case {
    qint64 count;
    const char* text;
  };
  // A larger unit starts only above 1024 of the smaller one: 1024 stays in bytes, 1025 is about
  // 1.001 and shows as 1 KB, and 1048576 is still 1024 KB. The largest qint64, 2^63 - 1, divided
  // by 2^60 rounds to 8 EB.
  const Case sizes[] = {{0, "0 Bytes"},          {1024, "1024 Bytes"}, {1025, "1 KB"},
                        {1536, "1.5 KB"},        {1048576, "1024 KB"}, {1572864, "1.5 MB"},
                        {1099511627776LL * 3, "3 TB"}, {std::numeric_limits<qint64>::max(), "8 EB"}};
  for (const Case& c : sizes)
    EXPECT_EQ(StrFormatByteSize(c.count, kEnglish), QString::fromLatin1(c.text)) << c.count;
  EXPECT_EQ(StrFormatByteSize(1536, kGerman), "1,5 KB");

  // The sign counts towards the width and the zeros go in front of it: "-5" is two characters, so
  // width 3 adds one zero. Longer numbers are not cut.
  EXPECT_EQ(StrFormatIntZeroPad(-5, 3), "0-5");
  EXPECT_EQ(StrFormatIntZeroPad(7, 3), "007");
  EXPECT_EQ(StrFormatIntZeroPad(12345, 3), "12345");
  // Every dot in the text is replaced, not just the first, so lists of numbers convert too.
  EXPECT_EQ(StrUseLocaleDecimalSeparator("1.5;2.5", kGerman), "1,5;2,5");
  EXPECT_EQ(StrUseDotDecimalSeparator("1,5", kGerman), "1.5");
  // The comma is not the decimal separator in English, so it is left alone.
  EXPECT_EQ(StrUseDotDecimalSeparator("1,5", kEnglish), "1,5");
}

// Either comma or dot may be the decimal separator, but not both in one text, and surrounding
// blanks are allowed. Overflow is a failure (1e400) while underflow is not (1e-400 reads as 0).
// The writers' own INF and NAN texts do not read back as numbers.
TEST(NumberTextRead, ParseFloat) {
  struct Case {
    const char* text;
    double value;  // NaN: not a number
  };
  const Case cases[] = {
      {"1,5", 1.5},     {" 1.5 ", 1.5},   {"\t2\n", 2},    {"1,234.5", VNaN}, {"", VNaN},
      {"   ", VNaN},    {"1e3", 1000},    {"abc", VNaN},   {".5", 0.5},       {"5.", 5},
      {".", VNaN},      {"1e", VNaN},     {"1e+", VNaN},   {"+1.5E-2", 0.015}, {"-0.25", -0.25},
      {"INF", VNaN},    {"NAN", VNaN},    {"1e400", VNaN}, {"- 1", VNaN},     {"1 2", VNaN},
      {"1e-400", 0},    {"0x10", VNaN},   {"1.5x", VNaN},
      // Nearest double, also at the edges of the range.
      {"4.9e-324", 4.9e-324}, {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"0.30000000000000004", 0.30000000000000004}, {"1.7976931348623157e308", 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromLatin1(c.text);
    bool ok = true;
    const double v = StrParseFloatOk(t, ok);
    // Starting from 42 proves that a failed try overwrites the output with NaN instead of leaving
    // it.
    double tried = 42;
    const bool tryOk = StrTryParseFloat(t, tried);
    // NaN compares unequal to itself, so rejected cases need isnan instead of EXPECT_EQ.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(StrParseFloat(t))) << c.text;
      EXPECT_FALSE(ok) << c.text;
      EXPECT_FALSE(StrIsFloat(t)) << c.text;
      EXPECT_FALSE(tryOk);
      EXPECT_TRUE(std::isnan(tried));
    } else {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_TRUE(ok) << c.text;
      EXPECT_TRUE(StrIsFloat(t)) << c.text;
      EXPECT_TRUE(tryOk);
      EXPECT_EQ(tried, c.value);
    }
  }
}

// The quick road takes plain texts only, and gives exactly what the general syntax
// gives (read here through the strict reader, which never takes the quick road); the
// everyday readers give the same for them.
TEST(NumberTextRead, PlainFloat) {
  // Compares bits because == treats 0 and -0 as equal, and "-0" must keep its sign.
  const auto same = [](double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; };
  // 9007199254740993 is 2^53 + 1, which no double holds, so it checks that rounding agrees with
  // the strict reader even beyond the exact integers.
  const struct {
    const char* text;
    bool plain;
  } cases[] = {
      {"0", true},          {"-0", true},        {"12.5", true},        {"-0.25", true},
      {".5", true},         {"5.", true},        {"-.5", true},         {"0.30000000000000004", true},
      {"44197.01041667", true}, {"000123.45000", true}, {"2.2250738585072011", true},
      {"9007199254740992", true}, {"9007199254740993", true}, {"-900719925474099.37", true},
      {"1234567890123456789012", true}, {"0.0000000000000000000001", true}, {"0.00000000000000000000001", true},
      {"0.000000000000000000000000000000000001", true}, {"5e", false}, {"1.5-", false},
      {"", false},          {"-", false},        {".", false},          {"-.", false},
      {"--1", false},       {"1-2", false},      {"5-", false},         {"1.2.3", false},
      {"+1.5", false},      {" 1.5", false},     {"1.5 ", false},       {"1,5", false},
      {"1e3", false},       {"INF", false},      {"0x10", false},
      {"0.123456789012345678901234567890123456789", false},  // longer than the quick road reads
  };
  for (const auto& c : cases) {
    const QString t = QString::fromLatin1(c.text);
    double v = 42;
    const bool plain = StrParsePlainFloat(t, v);
    EXPECT_EQ(plain, c.plain) << c.text;
    if (plain) {
      bool ok = false;
      EXPECT_TRUE(same(v, StrParseFloatStrict(t))) << c.text;
      EXPECT_TRUE(same(v, StrParseFloat(t))) << c.text;
      EXPECT_TRUE(same(v, StrParseFloatOk(t, ok)) && ok) << c.text;
    } else {
      // Unlike StrTryParseFloat, a refusal leaves the output untouched, so a caller can fall back
      // to another reader.
      EXPECT_EQ(v, 42) << c.text;
    }
  }
  // Every fixed text the tables write reads back the same either way.
  for (int i = -2000; i <= 2000; ++i) {
    // The quadratic term fills the later decimals: i = 2000 gives 27.404, and nearby values have
    // digits down to the ninth place.
    const double x = i * 0.0137 + 1e-9 * i * i;
    for (int d : {0, 3, 8, 12}) {
      const QString t = StrFormatFloatFixed(x, d);
      double v = 0;
      ASSERT_TRUE(StrParsePlainFloat(t, v)) << t.toStdString();
      ASSERT_TRUE(same(v, StrParseFloatStrict(t))) << t.toStdString();
    }
  }
}

// The strict reader skips leading blanks but refuses trailing ones, takes only a dot, and throws
// with the unmodified text quoted in the message.
TEST(NumberTextRead, StrictAndLocale) {
  EXPECT_EQ(StrParseFloatStrict("1.5"), 1.5);
  EXPECT_EQ(StrParseFloatStrict("  -2e2"), -200);
  for (const char* bad : {"", "1,5", "1.5 ", "abc", "1e400"}) {
    try {
      StrParseFloatStrict(QString::fromLatin1(bad));
      // Reached only if the call did not throw.
      ADD_FAILURE() << bad;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid floating point value")
                                 .arg(QString::fromLatin1(bad)));
    }
  }
  // Only the locale's own decimal separator counts here, and grouping is refused, so "1.234,5" is
  // no number even in German.
  EXPECT_TRUE(StrIsFloatLocale(" 1,5 ", kGerman));
  EXPECT_FALSE(StrIsFloatLocale("1.5", kGerman));
  EXPECT_FALSE(StrIsFloatLocale("1.234,5", kGerman));
  EXPECT_TRUE(StrIsFloatLocale("1.5", kEnglish));
  EXPECT_FALSE(StrIsFloatLocale("1,5", kEnglish));
  EXPECT_FALSE(StrIsFloatLocale("", kEnglish));

  // Two unreadable texts count as equal in the lenient comparison. The next pair matches because
  // doubles near 1.5 are about 2.2E-16 apart, so both texts read as 1.5.
  EXPECT_TRUE(StrSameFloat("x", ""));
  EXPECT_TRUE(StrSameFloat("1,5", "1.5000000000000001"));
  EXPECT_FALSE(StrSameFloat("1", "x"));
  // In the strict comparison an unreadable text equals nothing, not even itself; two empty texts
  // are the exception.
  EXPECT_FALSE(StrSameFloatStrict("x", ""));
  EXPECT_TRUE(StrSameFloatStrict("", ""));
  EXPECT_FALSE(StrSameFloatStrict("x", "x"));
  EXPECT_TRUE(StrSameFloatStrict("1.50", "1.5"));
  EXPECT_FALSE(StrSameFloatStrict("1,5", "1.5"));
}

// Hex may be marked by $, 0x or X, with a sign before the mark. Leading blanks pass, trailing ones
// don't. Values outside 32 bits are refused rather than wrapped, so $FFFFFFFF is not -1. A refused
// text parses as 0, which only StrIsInt tells apart from a real zero.
TEST(NumberTextRead, Integers) {
  struct Case {
    const char* text;
    bool ok;
    qint32 value;
  };
  const Case cases[] = {
      {"42", true, 42},           {"  -17", true, -17},      {"+5", true, 5},
      {"$FF", true, 255},         {"0x1f", true, 31},        {"X10", true, 16},
      {"-$10", true, -16},        {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},                {"2147483648", false, 0},
      {"$FFFFFFFF", false, 0},    {"", false, 0},            {"12 ", false, 0},
      {"1.5", false, 0},          {"$", false, 0},           {"0x", false, 0},
      {"abc", false, 0},          {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromLatin1(c.text);
    EXPECT_EQ(StrIsInt(t), c.ok) << c.text;
    EXPECT_EQ(StrParseInt(t), c.value) << c.text;
  }
}

// Here values wrap to 32 bits: FFFFFFFF is -1 and 100000000, being 2^32, is 0. The results for
// characters other than 0-9 and A-F match a digit value of -1: "ff" is -1 * 16 - 1 = -17 and "1G"
// is 16 - 1 = 15.
TEST(NumberTextRead, HexStrToInt) {
  struct Case {
    const char* text;
    qint32 value;
  };
  const Case cases[] = {{"$FF", 255},      {"FF", 255},   {"ff", -17},  {"", 0},
                        {"$", 0},          {"FFFFFFFF", -1}, {"7FFFFFFF", 2147483647},
                        {"100000000", 0},  {"1G", 15}};
  for (const Case& c : cases) EXPECT_EQ(HexStrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
  // A very long text does not overflow the conversion.
  HexStrToInt(QString(300, QLatin1Char('F')));
}

TEST(NumberTextRead, Inspection) {
  qint32 v = -1;
  QString rest;
  EXPECT_TRUE(StrSplitLeadingInt("12abc", v, rest));
  EXPECT_EQ(v, 12);
  EXPECT_EQ(rest, "abc");
  EXPECT_TRUE(StrSplitLeadingInt("7", v, rest));
  EXPECT_EQ(rest, "");
  EXPECT_FALSE(StrSplitLeadingInt("abc", v, rest));
  EXPECT_EQ(rest, "abc");
  // Digits too large for 32 bits fail, yet they are still split off: the rest is "x", not the
  // whole text as it is when no digit leads.
  EXPECT_FALSE(StrSplitLeadingInt("99999999999x", v, rest));
  EXPECT_EQ(rest, "x");

  // Trailing zeros don't count as decimals here.
  EXPECT_EQ(StrCountDecimals("1.2500"), 2);
  EXPECT_EQ(StrCountDecimals("3.000"), 0);
  EXPECT_EQ(StrCountDecimals("100"), 0);
  EXPECT_EQ(StrCountDecimals("1.05"), 2);

  quint8 before = 9, after = 9;
  // Counts characters, not significant digits: the minus adds to the 3 before the point and the
  // trailing zero to the 2 after it.
  StrCountNumberDigits("-12.50", before, after);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 2);
  StrCountNumberDigits("", before, after);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 0);
  StrCountNumberDigits("1234", before, after);
  EXPECT_EQ(before, 4);
  EXPECT_EQ(after, 0);
}

// The list has NumberSplitTextCount entries whatever the input, with unused ones empty, so callers
// can index it without checking its size.
TEST(NumberTextRead, SplitNumbers) {
  QStringList texts;
  StrSplitNumbers("1.5 -2E3;7", QLatin1Char('.'), texts, false, kEnglish);
  ASSERT_EQ(texts.size(), NumberSplitTextCount);
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"1.5", "-2E3", "7", ""}));

  // A text that doesn't begin with a number yields nothing, even though numbers follow.
  StrSplitNumbers("abc 1 2", QLatin1Char('.'), texts, false, kEnglish);
  EXPECT_EQ(texts.count(QString()), NumberSplitTextCount);

  // After the first number other characters are skipped; "+" starts no token.
  StrSplitNumbers(" 3,5\tx +4 1D2", QLatin1Char(','), texts, false, kEnglish);
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"3,5", "4", "1D2", ""}));

  QString many;
  for (int i = 0; i < 200; ++i) many += QString::number(i) + QLatin1Char(' ');
  StrSplitNumbers(many, QLatin1Char('.'), texts, false, kEnglish);
  ASSERT_EQ(texts.size(), NumberSplitTextCount);
  // Counting from 0, the last entry 159 means 160 entries; the remaining 40 numbers are dropped.
  EXPECT_EQ(texts.last(), "159");

  // With the flag set, the text is cut at separators and pieces are trimmed but not checked: empty
  // ones keep their place and "x" is passed on. The German call splits at semicolons and keeps 1,5
  // whole, while the English one splits at the comma.
  StrSplitNumbers(" 1,5 ;;x; 2 ", QLatin1Char(','), texts, true, kGerman);
  EXPECT_EQ(texts.mid(0, 5), (QStringList{"1,5", "", "x", "2", ""}));
  StrSplitNumbers("1.5, 2", QLatin1Char('.'), texts, true, kEnglish);
  EXPECT_EQ(texts.mid(0, 3), (QStringList{"1.5", "2", ""}));
}

// The name is matched without regard to case, and the bound may use a comma. Equality has no
// tolerance, so 7.0000000001 is not 7. Another name, a missing operator, an unreadable bound or a
// NaN value gives false rather than an error.
TEST(NumberTextRead, NumericCondition) {
  struct Case {
    const char* cond;
    const char* name;
    double value;
    bool result;
  };
  const Case cases[] = {
      {"PH >= 7", "ph", 7, true},   {"PH >= 7", "ph", 6.9, false}, {"PH > 7", "ph", 7, false},
      {"PH > 7", "PH", 7.1, true},  {"PH <= 7", "PH", 7, true},    {"PH < 7", "PH", 7, false},
      {"PH = 7,5", "PH", 7.5, true}, {"PH = 7", "PH", 7.0000000001, false},
      {"PH >= 7", "EC", 7, false},  {"PH >= x", "PH", 7, false},   {"PH 7", "PH", 7, false},
      {"PH >= 7", "PH", VNaN, false}, {"  ph<3", "PH", 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrEvalNumericCondition(QString::fromLatin1(c.cond), QString::fromLatin1(c.name),
                                      c.value),
              c.result)
        << c.cond << " " << c.value;
}

// Formatting works on its own settings: threads with different locales do not disturb
// each other or the machine form.
TEST(NumberTextThreads, LocalesDoNotLeak) {
  std::vector<std::thread> threads;
  // One preallocated slot per thread: each writes only its own element and the vector never grows,
  // so no lock is needed.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // The index is captured by value because the loop changes it while earlier threads run.
    threads.emplace_back([t, &failures] {
      const QLocale& loc = t % 2 ? kGerman : kEnglish;
      const QString expected = t % 2 ? "1,5" : "1.5";
      for (int i = 0; i < 2000; ++i) {
        if (StrFormatFloatLocale(1.5, loc) != expected) ++failures[t];
        if (StrFormatFloatDot(1.5) != "1.5") ++failures[t];
        if (StrParseFloat("1,5") != 1.5) ++failures[t];
      }
    });
  }
  // Joining comes before the counters are read, and a std::thread destroyed while still joinable
  // would end the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
