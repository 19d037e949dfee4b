/*
 * Checks how a format text such as "8.3" or ".2p*0.001" is split into width, decimals, options and
 * factor, and how numbers given as text are formatted with it. Input and output are both texts,
 * and what is not a number mostly passes through unchanged. The locale is handed in with each
 * formatting call, one with a decimal point and one with a comma, so the results do not depend on
 * the machine's settings. Further tests cover degrees, trailing zeros, comparisons and the upper
 * limit for decimals.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <ostream>
#include <vector>

#include "core/number_formats.h"
#include "core/number_text.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Decodes UTF-8 explicitly, which the degree signs in the expected texts need.
QString S(const char* text) { return QString::fromUtf8(text); }

const QLocale kDot = QLocale::c();
const QLocale kComma(QLocale::German, QLocale::Germany);

struct SpecCase {
  const char* formatText;
  qint32 width, decimals;
  TFormatNumberOptions options;
  double factor;
  // A null QChar means that the format text names no separator of its own.
  QChar decimalChar;
  quint8 significant;
};

struct FormatCase {
  const char* text;
  const char* formatText;
  // Used only by the elevation option, which subtracts the number from it: 100 with "12.5" gives
  // 87.50.
  double base;
  const char* want;
};

void ExpectFormats(const std::vector<FormatCase>& cases, const QLocale& locale) {
  // Prints input and format on failure, because many rows share the same number.
  for (const FormatCase& c : cases)
    EXPECT_EQ(StrFormatNumberBySpec(S(c.text), S(c.formatText), c.base, locale), S(c.want))
        << "text " << c.text << ", formatText " << c.formatText;
}

}  // namespace

TEST(NumberFormats, ParseFormatTexts) {
  // Start values width 7, decimals 9, factor 1, significant 0 show what a formatText leaves alone.
  const SpecCase cases[] = {
      {"", 7, 9, {}, 1, QChar(), 0},
      {"8.3", 8, 3, {}, 1, QChar(), 0},
      {"3", 7, 9, {}, 1, QChar(), 0},
      {"2cutdec", 7, 9, {fnop_cutdecimals}, 1, QChar(), 0},
      {"2CutDec", 7, 9, {fnop_cutdecimals}, 1, QChar(), 0},
      {".2p*0.001", 0, 2, {fnop_absolute}, 0.001, QChar(), 0},
      {"1grdDS,", 7, 9, {fnop_grad}, 1, QLatin1Char(','), 0},
      {"sig3", 7, 9, {fnop_significant}, 1, QChar(), 3},
      {"SIG1", 7, 9, {fnop_significant}, 1, QChar(), 2},
      {"sig20", 7, 9, {fnop_significant}, 1, QChar(), 15},
      {"sig", 7, 9, {}, 1, QChar(), 0},
      {"2+", 7, 9, {fnop_plus}, 1, QChar(), 0},
      {".1a", 0, 1, {fnop_elevation}, 1, QChar(), 0},
      {"dE", 7, 9, {fnop_keepdecimals, fnop_exponent}, 1, QChar(), 0},
      // The factor's exponent letter is taken by the exponent option.
      {"*1e3", 7, 9, {fnop_exponent}, 13, QChar(), 0},
      {".x", 0, 0, {}, 1, QChar(), 0},
      {"DS", 7, 9, {fnop_keepdecimals}, 1, QChar(), 0},
  };
  // Width and decimals are read only together with a dot: "8.3" sets 8 and 3, ".1" sets width 0,
  // and a bare "3" leaves 7 and 9. The digits after sig are limited to 2 to 15, so sig1 becomes 2
  // and sig20 becomes 15, while sig alone sets nothing.
  for (const SpecCase& c : cases) {
    qint32 width = 7, decimals = 9;
    TFormatNumberOptions options;
    double factor = 1;
    // Starts with a visible character to show that the parser overwrites it with a null one if no
    // separator is given.
    QChar decimalChar = QLatin1Char('?');
    quint8 significant = 0;
    StrParseNumberFormatSpec(S(c.formatText), width, decimals, options, factor, decimalChar, significant);
    EXPECT_EQ(width, c.width) << c.formatText;
    EXPECT_EQ(decimals, c.decimals) << c.formatText;
    // The options are compared as one byte, so an extra option fails the test as surely as a
    // missing one.
    EXPECT_EQ(options.ToByte(), c.options.ToByte()) << c.formatText;
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.formatText;
    EXPECT_EQ(decimalChar, c.decimalChar) << c.formatText;
    EXPECT_EQ(significant, c.significant) << c.formatText;
  }
  double factor = 1;
  qint32 width = 0, decimals = 0;
  TFormatNumberOptions options;
  // A factor that cannot be read becomes NaN instead of keeping its start value.
  StrReadNumberFormatBasic(S("*x"), width, decimals, options, factor);
  EXPECT_TRUE(std::isnan(factor));
  // Runs on the variables of the previous call: the factor goes from NaN back to 1, so the reader
  // resets it itself.
  StrReadNumberFormatBasic(S("5.1+"), width, decimals, options, factor);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(decimals, 1);
  EXPECT_EQ(factor, 1.0);
  EXPECT_EQ(options, (TFormatNumberOptions{fnop_plus}));
  // The stored form: one byte, bit i for option i.
  EXPECT_EQ((TFormatNumberOptions{fnop_plus, fnop_significant}).ToByte(), 0x81);
  // 0x20 is bit 5. Since the byte is stored, moving an option to another position would change the
  // meaning of saved formats.
  EXPECT_TRUE(TFormatNumberOptions::FromByte(0x20).Contains(fnop_grad));
}

TEST(NumberFormats, FormatByFormatText) {
  // Without a dot in the format, two decimals are used, so "3" gives 12.35. A leading '<' or '>'
  // is kept and the plus goes before it, as in "+<5.00". With sig3, 12345.678 becomes 1.23E4, but
  // 0.0012345 stays without an exponent. Texts that are not a number, such as "1-2" or "1.5 m",
  // come back as they were.
  ExpectFormats(
      {
          {"12.3456", "", 0, "12.35"},
          {"12.3456", ".1", 0, "12.3"},
          {"12.3456", "3", 0, "12.35"},
          {"-5", "2p", 0, "5.00"},
          {"5", "2+", 0, "+5.00"},
          {"-5", "2+", 0, "-5.00"},
          {"0", "2+", 0, "+0.00"},
          {"<5", "2+", 0, "+<5.00"},
          {">5", ".0", 0, ">5"},
          {"12.5", "2a", 100, "87.50"},
          {"1500", ".2*0.001", 0, "1.50"},
          {"1.500", "cutdec", 0, "1.5"},
          {"2.000", "cutdec", 0, "2"},
          {"1.250", "d", 0, "1.250"},
          {"1,25", "d", 0, "1.25"},
          {"7", "d", 0, "7"},
          {"1.5", "DS,", 0, "1,50"},
          {"1.5", ".3DS;", 0, "1;500"},
          {"1234.5", "e", 0, "1.2345E+3"},
          {"1.5E3", ".1", 0, "1.5E+3"},
          {"12345.678", "sig3", 0, "1.23E4"},
          {"12345.678", "sig1", 0, "1.2E4"},
          {"12345.678", "sig20", 0, "12345.678"},
          {"0.0012345", "sig3", 0, "0.00123"},
          {"<>", "", 0, "<>"},
          {"<", "", 0, "<"},
          {"abc", "", 0, "abc"},
          {"", "", 0, ""},
          {"1-2", "", 0, "1-2"},
          {"1.5 m", "", 0, "1.5 m"},
      },
      kDot);
  // The locale's separator unless the format text names its own.
  ExpectFormats({{"1.5", "", 0, "1,50"}, {"1.5", "DS.", 0, "1.50"}, {"12345.678", "sig3", 0, "1,23E4"}},
                kComma);
  // Here an empty format leaves the number unrounded, unlike StrFormatNumberBySpec, which would
  // round it to two decimals.
  EXPECT_EQ(StrApplyNumberFormat(S("1.23456"), QString(), 0, kDot), S("1.23456"));
  EXPECT_EQ(StrApplyNumberFormat(S("1.23456"), S(".3"), 0, kDot), S("1.235"));
  EXPECT_EQ(StrFormatNumberDecimals(S("2"), 3, kDot), S("2.000"));
  // The sign is removed before the plus is added, so both options together give +2.5.
  EXPECT_EQ(StrFormatNumberWithOptions(S("-2.5"), 1, {fnop_absolute, fnop_plus}, kDot), S("+2.5"));
}

TEST(NumberFormats, DegreesMinutesSeconds) {
  // For 12.5125 the fraction times 60 is 30.75 minutes, and the remaining 0.75 gives 45 seconds.
  // "abc" is returned unchanged, while "1-2", made of number characters only, and the huge 1e300
  // give the error text.
  ExpectFormats(
      {
          {"12.5", ".0grd", 0, "12°30'0\""},
          {"-12.5", ".0grd", 0, "-12°30'0\""},
          {"12.5", "grd", 0, "12°30'0.00\""},
          {"12.5125", ".1grd", 0, "12°30'45.0\""},
          {"-12.5", ".0grdp", 0, "12°30'0\""},
          // Between -1 and 0 the sign stays although the whole degrees are 0.
          {"-0.5", ".0grd", 0, "-0°30'0\""},
          {"abc", "grd", 0, "abc"},
          {"1-2", "grd", 0, "GRD Convert Error"},
          {"1e300", "grd", 0, "GRD Convert Error"},
      },
      kDot);
  // The separator of the locale or the format applies to the seconds, the only part with decimals.
  ExpectFormats({{"12.5", "grd", 0, "12°30'0,00\""}, {"12.5", "grdDS:", 0, "12°30'0:00\""}}, kComma);
}

TEST(NumberFormats, TrimTrailingZeros) {
  struct Case {
    const char* text;
    QChar sep;
    const char* want;
  };
  // A blank as separator accepts both point and comma; any other character limits the trimming to
  // that one, so "1.50" stays with ','. Zeros before a capital E are cut and the exponent is kept,
  // but "1.50e3" is left alone. Whole numbers such as 100 keep their zeros.
  const Case cases[] = {
      {"1.2300E5", QLatin1Char(' '), "1.23E5"}, {"1.2.3", QLatin1Char(' '), "1.2.3"},
      {"12,000", QLatin1Char(' '), "12"},       {"12.500", QLatin1Char(' '), "12.5"},
      {"12", QLatin1Char(' '), "12"},           {"1.000E-3", QLatin1Char(' '), "1E-3"},
      {"1.50e3", QLatin1Char(' '), "1.50e3"},   {"1,50", QLatin1Char(','), "1,5"},
      {"1.50", QLatin1Char(','), "1.50"},       {"100", QLatin1Char('.'), "100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrTrimTrailingZeros(S(c.text), c.sep), S(c.want)) << c.text;
}

TEST(NumberFormats, CompareNumberTexts) {
  struct Case {
    const char* a;
    const char* b;
    const char* op;
    bool want;
  };
  // Point and comma are equal as decimal separators. If one side is not a number the result is
  // false, even for "<>". Equality allows a tiny difference, here 0.00000000000001, and an unknown
  // or empty operator is false.
  const Case cases[] = {
      {"1,0", "1.0", "=", true},   {"1,0", "1.0", "=>", false}, {"x", "1", "<>", false},
      {"1", "x", "<", false},      {"2", "1", ">", true},       {"2", "1", ">=", true},
      {"1", "1", ">=", true},      {"1", "1", "<=", true},      {"1", "2", "<", true},
      {"1", "2", "<>", true},      {"1", "1", "<>", false},     {"0.1", "0.10000000000001", "=", true},
      {"1", "1", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNumberTexts(S(c.a), S(c.b), S(c.op)), c.want)
        << c.a << " " << c.op << " " << c.b;
  EXPECT_TRUE(StrHasOnlyChars(S("1.5e3"), NumberCharSet));
  // An empty text fails, although it holds no forbidden character.
  EXPECT_FALSE(StrHasOnlyChars(QString(), NumberCharSet));
  EXPECT_FALSE(StrHasOnlyChars(S("1 5"), NumberCharSet));
}

// Decimal counts from stored formats and fields are cut to what a fixed text can round
// to; the texts stay bounded.
TEST(NumberFormats, HugeDecimalCountsAreCapped) {
  // The longest run of decimals a fixed text may have. Expected values cut it by the digits
  // already present, so 0.25 is followed by zeros.mid(2) and the total stays at the limit.
  const QString zeros(MaxFixedDecimals, QLatin1Char('0'));
  const struct {
    QString got;
    QString want;
  } cases[] = {
      {StrApplyNumberFormat(S("3"), S(".737110011"), 0, kDot), S("3.") + zeros},
      {StrApplyNumberFormat(S("-1.5"), S(".900000000p"), 0, kDot), S("1.5") + zeros.mid(1)},
      {StrFormatNumberDecimals(S("2"), 900000000, kDot), S("2.") + zeros},
      {StrFormatNumberText(S("1.5"), 2147483647, {fnop_grad}, 0, 1, QChar(), 0, kDot),
       S("1\u00b030'0.") + zeros + S("\"")},
      {StrFormatFloatFixed(0.25, 900000000), S("0.25") + zeros.mid(2)},
      {StrFormatFloatGrouped(0.25, 900000000, kDot), S("0.25") + zeros.mid(2)},
      // Up to the cap nothing changes.
      {StrApplyNumberFormat(S("1.5"), S(".20"), 0, kDot), S("1.50000000000000000000")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  qint32 width = 0, decimals = 0;
  TFormatNumberOptions options;
  double factor = 1;
  // The limit applies while the format is read, so callers already receive the reduced count.
  StrReadNumberFormatBasic(S(".900000000"), width, decimals, options, factor);
  EXPECT_EQ(decimals, MaxFixedDecimals);
  // Too many digits for a 32-bit number, so only the upper bound is checked and not an exact
  // value.
  StrReadNumberFormatBasic(S("8.99999999999999999999"), width, decimals, options, factor);
  EXPECT_LE(decimals, MaxFixedDecimals);
}
