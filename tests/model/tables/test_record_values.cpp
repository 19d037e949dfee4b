// Row values: the fixed text forms written and read by the typed setters and
// getters, removal of empty values, the value list with its lookup index, and the
// display and load interpretation of measurement values with their sentinel codes.

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

#include "core/date_format_settings.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "record_test_support.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double MakeDateTime(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  double date = 0, time = 0;
  EXPECT_TRUE(TryEncodeDateParts(y, m, d, date));
  EXPECT_TRUE(TryEncodeTimeParts(h, n, s, z, time));
  return CombineDateAndTime(date, time);
}

// The locale is a process-wide default: the fixed forms must not follow it.
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    FSaved = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override { QLocale::setDefault(FSaved); }

 private:
  QLocale FSaved;
};

}  // namespace

// ---- Writers --------------------------------------------------------------------------------

using RecordTextForms = GermanLocale;

TEST_F(RecordTextForms, RealWriters) {
  struct Case {
    double Value;
    int Decimals;  // -1: the general form
    const char* Text;
  };
  const Case cases[] = {
      {2.345, 2, "2.35"},
      {-2.345, 2, "-2.35"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {1.005, 2, "1.01"},
      {0.1, 3, "0.100"},
      {1234567.891, 1, "1234567.9"},
      {0.1, -1, "0.1"},
      {-17.0, -1, "-17"},
      {1.234567890123, -1, "1.23456789012"},
      {0.000001, -1, "0.000001"},
      {1.5e-7, -1, "0.00000015"},
      {1e12, -1, "1000000000000"},
  };
  auto r = TVClass_Record::CreateRoot();
  for (const Case& c : cases) {
    if (c.Decimals < 0)
      r->SetValueReal(0, c.Value);
    else
      r->SetValueReal(0, c.Value, c.Decimals);
    EXPECT_EQ(r->GetValue(0), QString::fromLatin1(c.Text)) << c.Value << " / " << c.Decimals;
  }
  r->SetValueReal(1, 2.345, 2, QLatin1Char(','));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("2,35"));
  r->AddRecordValueReal(2, 0.000001);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("0.000001"));
}

// A number set into a row is read back, and written out when asked, exactly as its
// text would be: whether the number or the text is asked for first, and after a copy.
TEST_F(RecordTextForms, NumbersReadAsTheirTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0,     -0.0,         2.345,      -2.345, 1.005,  36526.041666666664, 0.1 + 0.2, 1e-5,
                           1.5e-7,  123456789.125, 1e12,      -1e15,  1e300,  5e-324,             kNaN,      inf,
                           -inf,    0.49999999999999994, 2.5,
                           // the codes of values not measured, not detected and below the limit
                           -77,     -88,          -99};
  const int decimalsList[] = {-1, 0, 2, 8, 15};
  const auto same = [](double A, double B) { return (std::isnan(A) && std::isnan(B)) || std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B); };
  auto r = TVClass_Record::CreateRoot();
  auto copy = TVClass_Record::CreateRoot();
  for (const double v : values)
    for (const int decimals : decimalsList) {
      SCOPED_TRACE(::testing::Message() << std::setprecision(17) << v << " / " << decimals);
      const QString text = decimals < 0 ? StrFormatFloatShort(v) : StrFormatFloatFixed(v, decimals);
      bool textOk = false;
      const double fromText = StrParseFloatOk(text, textOk);
      const auto set = [&] { decimals < 0 ? r->SetValueReal(0, v) : r->SetValueReal(0, v, decimals); };
      // The number first, then the text.
      set();
      bool ok = !textOk;
      EXPECT_TRUE(same(r->GetValueReal(0, ok), fromText));
      EXPECT_EQ(ok, textOk);
      // Read again before any text is made: still the number of the text that follows.
      EXPECT_TRUE(same(r->GetValueReal(0), fromText));
      EXPECT_EQ(r->GetValue(0), text);
      EXPECT_TRUE(same(r->GetValueReal(0), fromText));
      // The text first; a copy made before either.
      set();
      copy->AssignValues(r.get());
      EXPECT_EQ(r->GetValue(0), text);
      EXPECT_FALSE(r->GetValueEmpty(0));
      EXPECT_TRUE(same(r->GetValueReal(0), fromText));
      EXPECT_EQ(copy->GetValue(0), text);
      EXPECT_TRUE(same(copy->GetValueReal(0), fromText));
      EXPECT_TRUE(r->CompareRecordValues_Intf(copy.get(), 0, 0));
    }
}

// A fixed-form number is read without its text; that must be bit for bit what its text
// reads as: for awkward numbers, for numbers rounded to their decimals (as normalised
// points are) and for their neighbours just off that grid.
TEST_F(RecordTextForms, RoundedFixedNumbersReadAsTheirTexts) {
  struct Case {
    double Value;
    int Decimals;
  };
  std::vector<Case> cases = {
      {0.5, 0},        {2.5, 0},          {-2.5, 0},          {0.125, 2},          {-0.125, 2},
      {1.00005, 4},    {0.00005, 4},      {-0.00005, 4},      {0.0001, 4},         {-0.0001, 4},
      {0.000001, 6},   {-0.000001, 6},    {0.0000005, 6},     {1e-300, 6},         {-1e-300, 4},
      {0.0, 4},        {-0.0, 4},         {0.0, 6},           {-0.0, 6},           {1.0, 6},
      {-1.0, 6},       {0.1 + 0.2, 6},    {0.3, 6},           {99999999999.9999, 4}, {-99999999999.9999, 4}, {9999999999.9999, 4}, {-9999999999.9999, 4},
      {99999999.999999, 6},  {5e13, 0},       {99999999999999.0, 0},
      {999999999.999999, 6}, {1e11, 4},   {1e15 / 1e4, 4},    {123456789012345.0, 0}, {999999999999999.0, 0},
      {1e15, 0},       {4503599627370497.0, 0}, {1e16, 4},    {44197.0104, 4},     {1234567.12345678, 8},
      {0.12345678, 8}, {1.5e-8, 8},       {0.123456789012345, 15}, {0.1, 15},      {1.2345, 16},
      {1.2345, -1},    {kNaN, 4},         {std::numeric_limits<double>::infinity(), 4},
      {-std::numeric_limits<double>::infinity(), 6}, {-77, 4}, {-88, 6},        {-99, 4},
      // numbers whose read number, rounded once more, would move the last digit
      {64091.127346426023, 11}, {-64091.127346426023, 11}, {9.1234567890123456, 15},
  };
  // Normalised times and values as the chart rounds them, and their neighbours.
  std::mt19937_64 rng(97);
  std::uniform_real_distribution<double> unit(-0.2, 1.2), wide(-1e6, 1e6), exponent(-7, 10.5);
  for (int i = 0; i < 20000; ++i) {
    // 8: the decimals of time-line points
    const int decimals = i % 3 == 0 ? 8 : i % 2 ? 4 : 6;
    const double scale = decimals == 4 ? 1e4 : decimals == 6 ? 1e6 : 1e8;
    // up to either side of the largest whole number read without its text
    const double magnitude = (i % 3 ? 1 : -1) * std::pow(10.0, exponent(rng));
    for (const double y : {unit(rng), wide(rng), magnitude}) {
      const double rounded = double(std::llround(y * scale)) / scale;
      cases.push_back({rounded, decimals});
      cases.push_back({std::nextafter(rounded, 2e15), decimals});
      cases.push_back({std::nextafter(rounded, -2e15), decimals});
      cases.push_back({(double(std::llround(y * scale)) + 0.5) / scale, decimals});
      cases.push_back({y, decimals});
    }
  }
  const auto same = [](double A, double B) {
    return (std::isnan(A) && std::isnan(B)) || std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B);
  };
  TRecordValueText value;
  for (const Case& c : cases) {
    const QString text = StrFormatFloatFixed(c.Value, c.Decimals);
    bool textOk = false;
    const double fromText = StrParseFloatOk(text, textOk);
    value.SetFixed(c.Value, c.Decimals);
    bool ok = !textOk;
    const double number = value.Number(ok);
    ASSERT_TRUE(same(number, fromText)) << std::setprecision(17) << c.Value << " / " << c.Decimals << " -> "
                                        << number << " vs " << fromText;
    ASSERT_EQ(ok, textOk) << std::setprecision(17) << c.Value << " / " << c.Decimals;
    // Read again, then the text: both as if the text had been made first.
    ASSERT_TRUE(same(value.Number(ok), fromText));
    ASSERT_EQ(value.Text(), text) << std::setprecision(17) << c.Value << " / " << c.Decimals;
  }
}

// A whole number of decimal units, kept as the fixed number it stands for, is what the
// quotient kept by SetFixed is: the same number bit for bit, the same text, the same
// answer to whether it is a number; also where SetFixed has to make the text itself
// (zero, no number, past the digits the fixed form keeps exactly, decimals out of range).
TEST_F(RecordTextForms, WholeDecimalUnitsKeptAsTheirFixedNumber) {
  struct Case {
    double Whole;
    int Decimals;
  };
  std::vector<Case> cases = {
      {1, 4}, {-1, 4}, {0, 4}, {-0.0, 4}, {12345, 4}, {-12345, 6}, {99999999999999.0, 4}, {-99999999999999.0, 0},
      {1e14, 4}, {-1e14, 4}, {1e15, 8}, {123, 0}, {7, 22}, {7, -1}, {7, 23}, {kNaN, 4},
      {std::numeric_limits<double>::infinity(), 4}, {-std::numeric_limits<double>::infinity(), 6},
  };
  // Normalised times as the chart rounds them to 4 decimals, before and after the axis.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(-0.2, 1.2);
  for (int i = 0; i < 5000; ++i) cases.push_back({double(std::llround(unit(rng) * 1e4)), 4});
  const auto same = [](double A, double B) {
    return (std::isnan(A) && std::isnan(B)) || std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B);
  };
  TRecordValueText whole, fixed;
  for (const Case& c : cases) {
    whole.SetFixedWhole(c.Whole, c.Decimals);
    fixed.SetFixed(c.Whole / std::pow(10.0, c.Decimals), c.Decimals);
    bool wholeOk = false, fixedOk = false;
    const double a = whole.Number(wholeOk), b = fixed.Number(fixedOk);
    ASSERT_TRUE(same(a, b)) << std::setprecision(17) << c.Whole << " / " << c.Decimals << ": " << a << " vs " << b;
    ASSERT_EQ(wholeOk, fixedOk) << c.Whole << " / " << c.Decimals;
    ASSERT_EQ(whole.Text(), fixed.Text()) << std::setprecision(17) << c.Whole << " / " << c.Decimals;
  }
}

// A plain decimal text kept as its number (as the rows of a loaded data sequence keep
// their depths and values) gives back that very text and reads as the text does, bit
// for bit; any other text is not taken and stays a text. Changing it makes it a text.
TEST_F(RecordTextForms, DecimalTextsKeptAsNumbersGiveTheirTextsBack) {
  const auto same = [](double A, double B) { return std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B); };
  QStringList taken = {QStringLiteral("0.01"),   QStringLiteral("100.00"),  QStringLiteral("1.000"),
                       QStringLiteral("-0.375"), QStringLiteral("0.0"),     QStringLiteral("0.000000000001"),
                       QStringLiteral("12345678901.234"), QStringLiteral("-9999999999999.9"),
                       QStringLiteral("0.1"),    QStringLiteral("0.3000000000000"), QStringLiteral("64091.1273464")};
  // Random decimals of up to 14 digits with 1 to 14 of them after the point.
  std::mt19937_64 rng(41);
  for (int i = 0; i < 50000; ++i) {
    const int digits = 1 + int(rng() % 14);
    // All decimals: the "0" before the point is a digit too.
    const int decimals = std::min(1 + int(rng() % quint64(digits)), 13);
    QString t = QString::number(rng() % quint64(std::pow(10.0, digits)));
    t = QString(qMax(0, decimals + 1 - int(t.size())), u'0') + t;
    t.insert(t.size() - decimals, u'.');
    if (i % 3 == 0 && t.contains(QRegularExpression(QStringLiteral("[1-9]")))) t.prepend(u'-');
    taken.append(t);
  }
  for (const QString& text : taken) {
    TRecordValueText value;
    ASSERT_TRUE(value.SetDecimalText(text)) << qPrintable(text);
    bool ok = false;
    bool textOk = false;
    const double fromText = StrParseFloatOk(text, textOk);
    ASSERT_TRUE(textOk);
    ASSERT_TRUE(same(value.Number(ok), fromText)) << qPrintable(text);
    ASSERT_TRUE(ok);
    ASSERT_EQ(value.Text(), text);
    ASSERT_TRUE(same(value.Number(ok), fromText)) << qPrintable(text);
  }
  const QStringList refused = {QString(),           QStringLiteral("5"),     QStringLiteral("-12"),
                               QStringLiteral("5."), QStringLiteral(".5"),    QStringLiteral("-.5"),
                               QStringLiteral("05.5"), QStringLiteral("-00.5"), QStringLiteral("-0.00"),
                               QStringLiteral("-0.0"), QStringLiteral("+1.5"), QStringLiteral("1,5"),
                               QStringLiteral("1.5E3"), QStringLiteral("1.5 "), QStringLiteral(" 1.5"),
                               QStringLiteral("1.2.3"), QStringLiteral("123456789012.345"),
                               QStringLiteral("0.123456789012345"), QStringLiteral("n.d."), QStringLiteral("-"),
                               QStringLiteral("1.5\t2.5"), QStringLiteral("\u0661.5")};
  for (const QString& text : refused) {
    TRecordValueText value;
    value = QStringLiteral("kept");
    EXPECT_FALSE(value.SetDecimalText(text)) << qPrintable(text);
    EXPECT_EQ(value.Text(), QStringLiteral("kept"));
  }
  // Through a row: the kept number is the row's value until the row changes it.
  auto r = TVClass_Record::CreateRoot();
  r->AddDecimalValue(3, u"2.50");
  r->AddDecimalValue(4, u"n.d.");
  r->AddDecimalValue(5, u"");
  EXPECT_EQ(r->GetValueReal(3), 2.5);
  EXPECT_EQ(r->GetValue(4), QStringLiteral("n.d."));
  EXPECT_EQ(r->ValueCount(), 2);
  r->ValueNeeded(3)->Value.Edit().append(u'1');
  EXPECT_EQ(r->GetValue(3), QStringLiteral("2.501"));
  EXPECT_EQ(r->GetValueReal(3), 2.501);
  auto copy = TVClass_Record::CreateRoot();
  copy->AddDecimalValue(3, u"2.501");
  EXPECT_TRUE(r->CompareRecordValues_Intf(copy.get(), 3, 3));
}

// A number once read is forgotten with its text: a new text, or one changed in place,
// reads as itself.
TEST_F(RecordTextForms, ReadNumberFollowsTheText) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValueReal(0, 2.5, 1);
  EXPECT_EQ(r->GetValueReal(0), 2.5);
  r->SetValue(0, QStringLiteral("1,25"));
  EXPECT_EQ(r->GetValueReal(0), 1.25);
  r->ValueNeeded(0)->Value.Edit().prepend(QLatin1Char('-'));
  EXPECT_EQ(r->GetValueReal(0), -1.25);
  r->SetValue(0, QStringLiteral("x"));
  bool ok = true;
  EXPECT_TRUE(std::isnan(r->GetValueReal(0, ok)));
  EXPECT_FALSE(ok);
  r->SetValueReal(0, 3);
  EXPECT_EQ(r->GetValueReal(0, ok), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(r->GetValue(0), QStringLiteral("3"));
}

TEST_F(RecordTextForms, IntegerDateTimeWriters) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValueInt(0, -42);
  EXPECT_EQ(r->GetValue(0), QStringLiteral("-42"));
  r->SetValueInt(0, 1234567);
  EXPECT_EQ(r->GetValue(0), QStringLiteral("1234567"));

  const double stamp = MakeDateTime(2021, 3, 5, 14, 7, 9, 250);
  r->SetValueDate(1, stamp);
  EXPECT_EQ(r->GetValue(1), QStringLiteral("05.03.2021"));
  r->SetValueTime(2, stamp);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("14:07"));
  r->SetValueTime(2, 0);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("00:00"));
  r->SetValueTimeStamp(3, stamp);
  EXPECT_EQ(r->GetValue(3), QStringLiteral("05.03.2021 14:07:09:250"));
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(3), stamp);
  EXPECT_DOUBLE_EQ(r->GetValueDate(1), MakeDateTime(2021, 3, 5));

  // The adders append an empty text for a date 0.
  r->AddRecordValueDate(4, 0);
  r->AddRecordValueDateTime(5, 0);
  EXPECT_EQ(r->ValueCount(), 6);
  EXPECT_TRUE(r->GetValueEmpty(4));
  EXPECT_TRUE(r->GetValueEmpty(5));
  EXPECT_FALSE(r->IsEmpty());
}

TEST_F(RecordTextForms, NothingStoredRemovesTheValue) {
  auto r = TVClass_Record::CreateRoot();
  auto fill = [&] {
    r->Clear();
    for (int i = 0; i < 4; ++i) r->SetValue(i, QStringLiteral("x"));
  };
  fill();
  r->SetValue(1, QString());
  EXPECT_EQ(r->ValueCount(), 3);
  EXPECT_EQ(r->GetValue(1), QString());
  fill();
  r->SetValueDate(1, 0);
  r->SetValueTimeStamp(2, kNaN);
  r->SetValueRealOrNAN(3, kNaN, 2);
  EXPECT_EQ(r->ValueCount(), 1);
  r->SetValueRealOrNAN(3, 1.25, 1);
  EXPECT_EQ(r->GetValue(3), QStringLiteral("1.3"));
  r->SetValueTime(3, kNaN);
  EXPECT_TRUE(r->GetValueEmpty(3));
}

// ---- Readers --------------------------------------------------------------------------------

TEST_F(RecordTextForms, RealAndIntegerReaders) {
  struct Case {
    const char* Text;
    double Real;  // NaN: not a number
    int Int;
  };
  const Case cases[] = {
      {" 1,5 ", 1.5, 0},  {"1.5", 1.5, 0},  {" 42 ", 42, 42}, {"4.2", 4.2, 0},
      {"-7", -7, -7},     {"1.5 m", kNaN, 0}, {"2E3", 2000, 0}, {"$1F", kNaN, 31},
  };
  auto r = TVClass_Record::CreateRoot();
  for (const Case& c : cases) {
    r->SetValue(0, QString::fromLatin1(c.Text));
    const double v = r->GetValueReal(0);
    if (std::isnan(c.Real))
      EXPECT_TRUE(std::isnan(v)) << c.Text;
    else
      EXPECT_DOUBLE_EQ(v, c.Real) << c.Text;
    bool ok = false;
    r->GetValueReal(0, ok);
    EXPECT_EQ(ok, !std::isnan(c.Real)) << c.Text;
    EXPECT_EQ(r->GetValueRealZero(0), std::isnan(c.Real) ? 0.0 : c.Real) << c.Text;
    EXPECT_EQ(r->GetValueInt(0), c.Int) << c.Text;
  }
  // A field without value.
  EXPECT_TRUE(std::isnan(r->GetValueReal(9)));
  EXPECT_EQ(r->GetValueRealZero(9), 0.0);
  EXPECT_EQ(r->GetValueInt(9), 0);
}

TEST_F(RecordTextForms, RoundingReaders) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(0, QStringLiteral("2.345"));
  r->SetValue(1, QStringLiteral("-2.345"));
  r->SetValue(2, QStringLiteral("123456.789"));
  EXPECT_DOUBLE_EQ(r->GetValueReal(0, 1), 2.3);
  EXPECT_DOUBLE_EQ(r->GetValueReal(1, 1), -2.3);
  EXPECT_DOUBLE_EQ(r->GetValueReal(2, 0), 123457.0);
  EXPECT_TRUE(std::isnan(r->GetValueReal(5, 2)));
  bool ok = false;
  EXPECT_DOUBLE_EQ(r->GetValueReal(2, 3, ok), 123000.0);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(r->GetValueReal(0, 2, ok), 2.3);
  r->GetValueReal(5, 3, ok);
  EXPECT_FALSE(ok);
}

TEST_F(RecordTextForms, TimeStampsRoundTripAndInvalidDates) {
  auto r = TVClass_Record::CreateRoot();
  const double stamp = MakeDateTime(2021, 3, 5, 14, 7, 9, 250);
  r->SetValue(0, QStringLiteral("05.03.2021 14:07:09:250"));
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(0), stamp);
  r->SetValueTimeStamp(1, r->GetValueTimeStamp(0));
  EXPECT_EQ(r->GetValue(1), r->GetValue(0));

  r->SetValue(0, QStringLiteral("05.03.2021"));
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(0), MakeDateTime(2021, 3, 5));

  r->SetValue(0, QStringLiteral("31.02.2021"));
  EXPECT_THROW(r->GetValueTimeStamp(0), EVardokError);
  EXPECT_EQ(r->GetValueDate(0), 0.0);
  EXPECT_EQ(r->GetValueTimeStamp(7), 0.0);

  r->SetValue(2, QStringLiteral("25:00"));
  EXPECT_EQ(r->GetValueTime(2), 0.0);
  r->SetValue(2, QStringLiteral("14:30"));
  EXPECT_DOUBLE_EQ(r->GetValueTime(2), 14.5 / 24);
}

TEST_F(RecordTextForms, DateAndTimeInTwoFields) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(1, QStringLiteral("09:15"));
  r->SetValueTimeStamp(0, 1, MakeDateTime(2021, 3, 5));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("05.03.2021"));
  EXPECT_FALSE(r->MEMValues.GetRecordValue(1));

  r->SetValueTimeStamp(0, 1, MakeDateTime(2021, 3, 5, 14, 7, 59));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("14:07"));
  // The date alone has no time of day: the time field's hours and minutes are added.
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(0, 1), MakeDateTime(2021, 3, 5, 14, 7));
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(0, -1), MakeDateTime(2021, 3, 5));
  // A date field with a time of day keeps it.
  r->SetValueTimeStamp(0, MakeDateTime(2021, 3, 5, 8, 0));
  EXPECT_DOUBLE_EQ(r->GetValueTimeStamp(0, 1), MakeDateTime(2021, 3, 5, 8, 0));
  // No date, no time stamp.
  r->SetValue(0, QString());
  EXPECT_EQ(r->GetValueTimeStamp(0, 1), 0.0);
}

TEST_F(RecordTextForms, DisplayTextsUseTheLocale) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(0, QStringLiteral("1234.5"));
  EXPECT_EQ(r->GetValueRealDisplay(0), QStringLiteral("1234,5"));
  r->SetValue(1, QStringLiteral("05.03.2021"));
  EXPECT_FALSE(r->GetValueDateDisplay(1).isEmpty());
  EXPECT_EQ(r->GetValueDateDisplay(2), QString());
}

// ---- The value list -------------------------------------------------------------------------

TEST(RecordValueList, FirstValueOfAFieldWinsAndMinusOneNeverMatches) {
  TMEMClass_RecordValues list;
  list.AppendRecordValue(3, QStringLiteral("a"));
  list.AppendRecordValue(3, QStringLiteral("b"));
  list.AppendRecordValue(0xFFFF, QStringLiteral("c"));
  EXPECT_EQ(list.GetRecordValue(3)->Value, QStringLiteral("a"));
  EXPECT_EQ(list.GetRecordValue(-1), nullptr);
  EXPECT_EQ(list.GetRecordValue(0xFFFF)->Value, QStringLiteral("c"));
  list.RemoveRecordValue(3);
  EXPECT_EQ(list.GetRecordValue(3)->Value, QStringLiteral("b"));
  EXPECT_THROW(list.At(2), std::out_of_range);
  TMEMClass_RecordValue* added = list.RecordValueNeeded(9);
  EXPECT_EQ(added, list.At(2));
  EXPECT_EQ(list.RecordValueNeeded(9), added);
  EXPECT_EQ(list.Count(), 3);
}

TEST(RecordValueList, CopiesKeepOrderAndExtensions) {
  TMEMClass_RecordValues source;
  source.AppendRecordValue(5, QStringLiteral("x"));
  source.AppendRecordValue(1, QStringLiteral("y"))->MesValueExtensionNeed()->SetMesChar(
      QStringLiteral("<"));
  TMEMClass_RecordValues copy;
  copy.AppendRecordValue(7, QStringLiteral("old"));
  copy.AssignClass(source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0)->FieldIndex(), 5);
  EXPECT_EQ(copy.At(1)->Value, QStringLiteral("y"));
  ASSERT_TRUE(copy.At(1)->MesValExt);
  EXPECT_NE(copy.At(1)->MesValExt.get(), source.At(1)->MesValExt.get());
  EXPECT_TRUE(copy.At(1)->MesValExt->HasBelowChar());
  EXPECT_EQ(copy.GetRecordValue(7), nullptr);
}

// Random edits on long and short rows: every lookup agrees with a plain scan.
TEST(RecordValueList, LookupIndexFollowsEveryChange) {
  std::mt19937 rng(17);
  for (int round = 0; round < 40; ++round) {
    auto r = TVClass_Record::CreateRoot();
    const int width = round % 2 ? 6 : 120;
    for (int step = 0; step < 400; ++step) {
      const int field = int(rng() % width);
      switch (rng() % 8) {
        case 0: r->SetValue(field, QString()); break;
        case 1: r->AddRecordValue(field, QString::number(step)); break;
        case 2: r->RemoveColumn(field); break;
        case 3: r->ValueNeeded(field)->SetFieldIndex(quint16(rng() % width)); break;
        case 4:
          if (r->ValueCount() > 0) r->MEMValues.AtFree(int(rng() % r->ValueCount()));
          break;
        default: r->SetValue(field, QString::number(step)); break;
      }
      for (int f = 0; f < width; ++f) {
        const TMEMClass_RecordValue* expected = nullptr;
        for (qint32 i = 0; i < r->ValueCount() && !expected; ++i)
          if (r->GetRecordValueAt(i)->FieldIndex() == f) expected = r->GetRecordValueAt(i);
        ASSERT_EQ(r->MEMValues.GetRecordValue(f), expected) << "round " << round << " step " << step;
      }
    }
  }
}

// Values held inside the row and on the heap alike keep their address and text
// while others are appended, freed (their places reused) and renumbered.
TEST(RecordValueList, ValuesKeepTheirPlaceWhileOthersComeAndGo) {
  std::mt19937 rng(5);
  TMEMClass_RecordValues list;
  std::vector<std::pair<TMEMClass_RecordValue*, QString>> live;  // in list order
  for (int step = 0; step < 3000; ++step) {
    const unsigned op = rng() % 9;
    if (op < 4) {
      const QString text = QStringLiteral("v%1").arg(step);
      live.emplace_back(list.AppendRecordValue(quint16(step % 50), text), text);
    } else if (op < 8) {
      if (live.empty()) continue;
      const int at = int(rng() % live.size());
      list.AtFree(at);
      live.erase(live.begin() + at);
    } else if (step % 7 == 0) {
      // Every third field number goes, the others move up by one.
      std::vector<std::pair<TMEMClass_RecordValue*, QString>> kept;
      for (const auto& v : live)
        if (v.first->FieldIndex() % 3 != 0) kept.push_back(v);
      list.RemapFieldIndexes([](quint16 f) -> qint64 { return f % 3 == 0 ? -1 : f + 1; });
      live = kept;
    } else {
      list.Clear();
      live.clear();
    }
    ASSERT_EQ(list.Count(), qint32(live.size())) << "step " << step;
    for (size_t i = 0; i < live.size(); ++i) {
      ASSERT_EQ(list.At(qint32(i)), live[i].first) << "step " << step;
      ASSERT_EQ(list.At(qint32(i))->Value, live[i].second) << "step " << step;
    }
  }
  TMEMClass_RecordValues copy;
  copy.AssignClass(list);
  ASSERT_EQ(copy.Count(), list.Count());
  for (qint32 i = 0; i < copy.Count(); ++i) {
    EXPECT_NE(copy.At(i), list.At(i));
    EXPECT_EQ(copy.At(i)->Value, list.At(i)->Value);
    EXPECT_EQ(copy.At(i)->FieldIndex(), list.At(i)->FieldIndex());
  }
}

// A wide row: hundreds of values, freed here and there, added again and renumbered,
// each live value at its address with its text, and no two at one address.
TEST(RecordValueList, WideRowsKeepEveryValueInItsPlace) {
  TMEMClass_RecordValues list;
  std::vector<std::pair<TMEMClass_RecordValue*, QString>> live;
  auto check = [&](const char* AStage) {
    ASSERT_EQ(list.Count(), qint32(live.size())) << AStage;
    std::vector<const TMEMClass_RecordValue*> seen;
    for (size_t i = 0; i < live.size(); ++i) {
      ASSERT_EQ(list.At(qint32(i)), live[i].first) << AStage << " " << i;
      ASSERT_EQ(list.At(qint32(i))->Value, live[i].second) << AStage << " " << i;
      seen.push_back(live[i].first);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << AStage;
  };
  auto append = [&](int AFrom, int ACount) {
    for (int i = AFrom; i < AFrom + ACount; ++i) {
      const QString text = QStringLiteral("w%1").arg(i);
      live.emplace_back(list.AppendRecordValue(quint16(i), text), text);
    }
  };
  for (int round = 0; round < 2; ++round) {
    append(0, 300);
    check("filled");
    for (int i = qint32(live.size()) - 1; i >= 0; i -= 3) {
      list.AtFree(i);
      live.erase(live.begin() + i);
    }
    check("every third freed");
    append(300, 150);
    check("refilled");
    std::vector<std::pair<TMEMClass_RecordValue*, QString>> kept;
    for (const auto& v : live)
      if (v.first->FieldIndex() % 2 != 0) kept.push_back(v);
    list.RemapFieldIndexes([](quint16 f) -> qint64 { return f % 2 == 0 ? -1 : f; });
    live = kept;
    check("even fields dropped");
    const auto field301 =
        std::find_if(live.begin(), live.end(), [](const auto& v) { return v.first->FieldIndex() == 301; });
    ASSERT_NE(field301, live.end());
    EXPECT_EQ(list.GetRecordValue(301), field301->first);
    list.Clear();
    live.clear();
    check("cleared");
  }
}

// Numbers read into rows take the same text as the general short form, however
// they are made: short digits, 12 and 13 digits, the ends of the plain range.
TEST(RecordValueList, ReadNumbersTakeTheShortFormText) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.25, 0.1 + 0.2, 1e-4, 9.9999e-5, 0.00012345678901,
                                0.000123456789012, 123456789012.0, 1234567890123.0, 999999999999.0,
                                999999999999.5, 1e12, 1e11, 1e-3, 5e-324, 1.7976931348623157e308,
                                std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 3500000.0, 5600000.123, 0.30000000000001};
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> exponent(-6, 14);
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, exponent(rng));
    values.push_back((i % 2 ? -1 : 1) * magnitude);
    values.push_back(std::round(magnitude * 1000) / 1000);
    values.push_back(double(qint64(rng() % 2000000) - 1000000) / 100);
  }
  auto r = TVClass_Record::CreateRoot();
  for (const double v : values) {
    r->Clear();
    r->AddRecordValueReal(0, v);
    ASSERT_EQ(r->GetValue(0), StrFormatFloatShort(v)) << std::setprecision(17) << v;
  }
}

// A number read and kept as such (no text made) reads as the short text it gives later
// would, bit for bit, whether the number or the text is asked for first: for the numbers
// above, the stored decimals a load meets (up to 15 places, with neighbours off their
// grid) and the ends of the range read without a text.
TEST(RecordValueList, ReadNumbersKeptAsNumbersReadAsTheirTexts) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.25, 0.1 + 0.2, 1e-4, 9.9999e-5, 0.00012345678901,
                                0.000123456789012, 123456789012.0, 1234567890123.0, 999999999999.0,
                                999999999999.5, 1e12, 1e11, 1e-3, 5e-324, 1.7976931348623157e308,
                                std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 3500000.0, 5600000.123, 0.30000000000001,
                                0.999999999999, 0.0009999999999995, 99999999999.99, 1e-4 + 1e-19, 12.3456789012345};
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> unit(0, 1), exponent(-6, 13);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 16;
    const double scale = std::pow(10.0, decimals);
    const double y = (i % 3 ? 1 : -1) * unit(rng) * std::pow(10.0, exponent(rng) / 2);
    const double rounded = std::round(y * scale) / scale;
    for (const double v : {rounded, std::nextafter(rounded, 1e300), std::nextafter(rounded, -1e300), y})
      values.push_back(v);
  }
  const auto same = [](double A, double B) {
    return (std::isnan(A) && std::isnan(B)) || std::bit_cast<quint64>(A) == std::bit_cast<quint64>(B);
  };
  auto r = TVClass_Record::CreateRoot();
  for (const double v : values) {
    const QString text = StrFormatFloatShort(v);
    bool textOk = false;
    const double fromText = StrParseFloatOk(text, textOk);
    r->Clear();
    r->AddRecordValueNumber(0, v);
    bool ok = !textOk;
    ASSERT_TRUE(same(r->GetValueReal(0, ok), fromText)) << std::setprecision(17) << v;
    ASSERT_EQ(ok, textOk) << std::setprecision(17) << v;
    ASSERT_EQ(r->GetValue(0), text) << std::setprecision(17) << v;
    ASSERT_TRUE(same(r->GetValueReal(0), fromText)) << std::setprecision(17) << v;
  }
}

// ---- Interpretation of measurement values ---------------------------------------------------

class Interpretation : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = TTestTable::CreateRoot();
    Table->Fields->AddField(QStringLiteral("MES:P1"), QStringLiteral("N"), 20, 4);
    Table->Fields->AddField(QStringLiteral("P2"), QStringLiteral("N"), 20, 4);
    Table->Fields->AddField(QStringLiteral("MES:P3"), QStringLiteral("C"), 20, 0);
    TVClass_FieldDef* negatives = Table->Fields->AddField(QStringLiteral("MES:P4"), QStringLiteral("N"), 20, 4);
    negatives->SetMesParamNegativeAllowed(true);
    TVClass_FieldDef* exponent = Table->Fields->AddField(QStringLiteral("MES:P5"), QStringLiteral("N"), 20, 4);
    exponent->SetEditExponent(true);
    Row = Table->AddRow();
  }

  // The text one stored value of field 0 shows with the switches.
  QString Interpret(const QString& Stored, TSVO_InterpretationTypes What, const QString& MesChar = {}) {
    Row->Clear();
    Row->SetValue(0, Stored);
    if (!MesChar.isEmpty()) Row->GetValueExtWrite(0)->SetMesChar(MesChar);
    return Interpreted(What);
  }
  // The same for a value of field 0 set as a number with ADecimals decimals.
  QString InterpretNumber(double ANumber, qint32 ADecimals, TSVO_InterpretationTypes What) {
    Row->Clear();
    Row->SetValueReal(0, ANumber, ADecimals);
    return Interpreted(What);
  }
  QString Interpreted(TSVO_InterpretationTypes What) {
    Row->MakeInterpretation(Table->Fields.get(), What);
    return Row->GetValue(0);
  }

  std::unique_ptr<TTestTable> Table;
  TVClass_Record* Row = nullptr;
};

TEST_F(Interpretation, SentinelCodesAndDetectionLimits) {
  const TSVO_InterpretationTypes show{tsvo_DoInterpret};
  const TSVO_InterpretationTypes toNull{tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_NWGToNull};
  const TSVO_InterpretationTypes keep{tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG};
  struct Case {
    const char* Stored;
    const char* Shown;
    const char* ToNull;
    const char* Kept;
  };
  const Case cases[] = {
      {"-77", "X", "0", "0"},         {"-88", "n.t.", "0", "0"},     {"-99", "n.d.", "0", "0"},
      {"-66", "", "0", "0"},          {"-0.5", "<0.5", "0.5", "-0.5"}, {"12.5", "12.5", "12.5", "12.5"},
      {"-99.2", "n.d.", "0", "0"},
  };
  for (const Case& c : cases) {
    const QString stored = QString::fromLatin1(c.Stored);
    EXPECT_EQ(Interpret(stored, show), QString::fromLatin1(c.Shown)) << c.Stored;
    EXPECT_EQ(Interpret(stored, toNull), QString::fromLatin1(c.ToNull)) << c.Stored;
    EXPECT_EQ(Interpret(stored, keep), QString::fromLatin1(c.Kept)) << c.Stored;
    // A value set as a number is interpreted as its text is.
    const double number = StrParseFloat(stored);
    for (const TSVO_InterpretationTypes& what : {show, toNull, keep})
      EXPECT_EQ(InterpretNumber(number, 4, what), Interpret(StrFormatFloatFixed(number, 4), what)) << c.Stored;
  }
  // An empty display text keeps its place in the list.
  Interpret(QStringLiteral("-66"), show);
  EXPECT_EQ(Row->ValueCount(), 1);
  // Without tsvo_DoInterpret nothing happens.
  EXPECT_EQ(Interpret(QStringLiteral("-77"), {tsvo_Make8899ToNull}), QStringLiteral("-77"));
}

TEST_F(Interpretation, QualifiersAndFieldsThatAreNotMeasurements) {
  const TSVO_InterpretationTypes show{tsvo_DoInterpret};
  EXPECT_EQ(Interpret(QStringLiteral("12"), show, QStringLiteral(">")), QStringLiteral(">12"));
  EXPECT_EQ(Interpret(QStringLiteral("12"), show, QStringLiteral("+")), QStringLiteral("+12"));
  EXPECT_EQ(Interpret(QStringLiteral("12"), show, QStringLiteral("<")), QStringLiteral("12"));

  Row->Clear();
  for (int f = 1; f <= 3; ++f) Row->SetValue(f, QStringLiteral("-77"));
  Row->SetValue(9, QStringLiteral("-77"));  // beyond the field list
  Row->MakeInterpretation(Table->Fields.get(), show);
  EXPECT_EQ(Row->GetValue(1), QStringLiteral("-77"));  // no descriptor prefix
  EXPECT_EQ(Row->GetValue(2), QStringLiteral("-77"));  // text field
  EXPECT_EQ(Row->GetValue(3), QStringLiteral("-77"));  // negatives allowed
  EXPECT_EQ(Row->GetValue(9), QStringLiteral("-77"));
}

TEST_F(Interpretation, DecimalsAndSeparator) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Interpret(QStringLiteral("1.5"), {tsvo_DoInterpret, tsvo_ReplaceDecimalDelimiter}),
            QStringLiteral("1,5"));
  EXPECT_EQ(Interpret(QStringLiteral("-1.5"), {tsvo_DoInterpret, tsvo_ReplaceDecimalDelimiter}),
            QStringLiteral("<1,5"));
  EXPECT_EQ(Interpret(QStringLiteral("1.5"), {tsvo_DoInterpret, tsvo_ReformatDecimals}),
            QStringLiteral("1,5000"));
  QLocale::setDefault(saved);
}

TEST_F(Interpretation, LoadInterpretation) {
  Row->SetValue(0, QStringLiteral("0.5"));
  Row->GetValueExtWrite(0)->SetMesChar(QStringLiteral("<"));
  Row->SetValue(1, QStringLiteral("-0.5"));
  Row->GetValueExtWrite(1)->SetMesChar(QStringLiteral("<"));
  Row->SetValue(3, QStringLiteral("0.5"));  // negatives allowed: stays
  Row->GetValueExtWrite(3)->SetMesChar(QStringLiteral("<"));
  Row->SetValue(4, QStringLiteral("1234.5"));
  Row->SetValue(2, QStringLiteral("0.5"));
  Row->GetValueExtWrite(2)->SetMesChar(QStringLiteral("<"));  // text field: stays
  Row->MakeMesLoadInterpretation(Table->Fields.get());
  EXPECT_EQ(Row->GetValue(0), QStringLiteral("-0.5"));
  EXPECT_EQ(Row->GetValue(1), QStringLiteral("-0.5"));
  EXPECT_EQ(Row->GetValue(3), QStringLiteral("0.5"));
  EXPECT_EQ(Row->GetValue(4), QStringLiteral("1.2345E+3"));
  EXPECT_EQ(Row->GetValue(2), QStringLiteral("0.5"));
}

// The fields' switches read once for many rows do to each row what the field list does,
// also to numbers read and kept as numbers; the form a value has makes no difference.
TEST_F(Interpretation, LoadInterpretationWithSwitchesReadOnce) {
  const std::vector<quint8> switches = TVClass_Record::MesLoadFieldSwitches(*Table->Fields);
  const auto fill = [](TVClass_Record& ARow, bool ANumbers) {
    ARow.Clear();
    for (const qint32 f : {0, 1, 3, 4}) {
      const double v = f == 1 ? -0.5 : f == 4 ? 1234.5 : 0.5;
      ANumbers ? ARow.AddRecordValueNumber(f, v) : ARow.SetValueReal(f, v, 1);
      if (f != 4) ARow.GetValueExtWrite(f)->SetMesChar(QStringLiteral("<"));
    }
    ARow.SetValue(2, QStringLiteral("0.5"));
    ARow.GetValueExtWrite(2)->SetMesChar(QStringLiteral("<"));
    ARow.SetValue(5, QStringLiteral("7.25"));
  };
  for (const bool numbers : {false, true}) {
    SCOPED_TRACE(numbers ? "numbers" : "fixed texts");
    auto other = TVClass_Record::CreateRoot();
    fill(*Row, numbers);
    fill(*other, numbers);
    Row->MakeMesLoadInterpretation(Table->Fields.get());
    other->MakeMesLoadInterpretation(switches);
    for (qint32 f = 0; f <= 5; ++f) EXPECT_EQ(other->GetValue(f), Row->GetValue(f)) << f;
    EXPECT_EQ(Row->GetValue(0), QStringLiteral("-0.5"));
    EXPECT_EQ(Row->GetValue(3), QStringLiteral("0.5"));
    EXPECT_EQ(Row->GetValue(4), QStringLiteral("1.2345E+3"));
    EXPECT_EQ(Row->GetValue(5), QStringLiteral("7.25"));
  }
}

TEST(SentinelCodes, SymbolStrings) {
  struct Case {
    double Value;
    const char* Text;
  };
  const Case cases[] = {{-99.2, "n.d."}, {-88, "n.t."}, {0.4, "n.a."}, {-77, ""}, {-66, ""}, {kNaN, ""},
                        {std::numeric_limits<double>::infinity(), ""}};
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_Record::MES_GetSymbolString(c.Value), QString::fromLatin1(c.Text)) << c.Value;
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(0, QStringLiteral("-99"));
  EXPECT_EQ(r->MES_GetSymbolString(0), QStringLiteral("n.d."));
  EXPECT_EQ(r->MES_GetSymbolString(1), QString());
  EXPECT_TRUE(r->MES_IsFieldSymbol(0));
  EXPECT_TRUE(TVClass_Record::MES_IsFieldSymbol(QStringLiteral("-88")));
  EXPECT_FALSE(TVClass_Record::MES_IsFieldSymbol(QStringLiteral("-88.4")));
  EXPECT_FALSE(TVClass_Record::MES_IsFieldSymbol(QStringLiteral("-77")));
  EXPECT_FALSE(TVClass_Record::MES_IsFieldSymbol(QString()));
}
