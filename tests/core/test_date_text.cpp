/*
 * Checks how date and time texts turn into real values that count days, and how such values turn
 * back into text. Expected values are built by Date and DateTime, and larger tables of text
 * results go through ExpectAll, which labels a failing row. The reading and writing functions
 * depend on process-wide settings and on a date order derived from them, so the fixture installs
 * neutral ones before a test and puts the former ones back afterwards. A test that needs another
 * locale form calls UseSettings first, because the order has to be derived again after the
 * settings change.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/date_text.h"
#include "core/vardok_error.h"

// gtest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives. Inside the unnamed namespace below it would not be found, and a
// failure would show the string as a list of characters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Decodes as UTF-8 because some expected texts hold umlauts; read as Latin-1, the "ä" of "März"
// would become two characters.
QString S(const char* text) { return QString::fromUtf8(text); }

double Date(int y, int m, int d) {
  double v = 0;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns one. A bad date marks the test as failed, and the test runs
  // on with v.
  EXPECT_TRUE(TryEncodeDateParts(y, m, d, v)) << y << "-" << m << "-" << d;
  return v;
}

// Joins the parts with CombineDateAndTime instead of a plus sign, which matters before 1899-12-30.
// Day -1 at 06:00 is -1.25; adding 0.25 to -1 would give -0.75, whose fraction stands for 18:00.
double DateTime(int y, int m, int d, int h, int n, int s = 0, int z = 0) {
  double t = 0;
  EXPECT_TRUE(TryEncodeTimeParts(h, n, s, z, t));
  return CombineDateAndTime(Date(y, m, d), t);
}

// One row of a text table. The got value is computed while the table is being built, so every
// conversion has run before the first comparison, and one that throws ends the test before any row
// is compared.
struct TextCase {
  const char* label;
  QString got;
  QString want;
};

void ExpectAll(const std::vector<TextCase>& cases) {
  // EXPECT lets the remaining rows run after a mismatch, so one run lists all the wrong rows by
  // label.
  for (const TextCase& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

// Every test starts from the neutral settings (day.month.year, "." and ":") and the
// default date order, and leaves the process-wide state as it found it.
class DateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes a copy of the record rather than the pointer, since the shared settings are replaced
    // three lines further down.
    FSavedSettings = *DateFormatSettings();
    FSavedOrder = DateOrder;
    FSavedOrderFormat = DateOrderFormat;
    SetDateFormatSettings(TDateFormatSettings());
    // The index is the position in the text and the value is the part standing there: 0 for day, 1
    // for month, 2 for year.
    DateOrder = {0, 1, 2};
    DateOrderFormat = S("DD/MM/YYYY");
  }
  void TearDown() override {
    SetDateFormatSettings(FSavedSettings);
    // Order and order format are written back directly. Calling InitDateOrder instead would derive
    // them from the settings and lose a state that had been set apart from them.
    DateOrder = FSavedOrder;
    DateOrderFormat = FSavedOrderFormat;
  }
  // Starts from a fresh neutral record, so nothing of an earlier UseSettings call in the same test
  // survives except DateOrder entries that the new pattern leaves alone. InitDateOrder has to come
  // last, as it works from the short date format just installed.
  static void UseSettings(const QString& shortDateFormat, QChar separator) {
    TDateFormatSettings fs;
    fs.ShortDateFormat = shortDateFormat;
    fs.DateSeparator = separator;
    SetDateFormatSettings(fs);
    InitDateOrder();
  }

 private:
  TDateFormatSettings FSavedSettings;
  std::array<quint8, 3> FSavedOrder{};
  QString FSavedOrderFormat;
};

}  // namespace

// ---- Values -------------------------------------------------------------------

TEST_F(DateTest, ValuesCountDaysFrom18991230) {
  // Day zero is a real date here, yet several readers below also return 0 for text they cannot
  // read. A caller of those cannot tell 1899-12-30 from a failure.
  EXPECT_EQ(Date(1899, 12, 30), 0.0);
  // 2024-01-01 is day 45292, and 30 days later makes 45322. The same number comes back below as
  // the "numeric" format and in the flexible reader.
  EXPECT_EQ(Date(2024, 1, 31), 45322.0);
  EXPECT_EQ(Date(1899, 12, 29), -1.0);
  double v = 0;
  // Refuses a day that the calendar lacks as well as years outside the range: 0 and 10000 fail,
  // while 9999 is used as a valid year in the round trip below.
  EXPECT_FALSE(TryEncodeDateParts(2024, 2, 30, v));
  EXPECT_FALSE(TryEncodeDateParts(0, 1, 1, v));
  EXPECT_FALSE(TryEncodeDateParts(10000, 1, 1, v));
  TDateTimeParts p;
  EXPECT_FALSE(TryDecodeDateTime(std::nan(""), p));
  // A billion days is about 2.7 million years, far past the year 9999.
  EXPECT_FALSE(TryDecodeDateTime(1e9, p));
  // Before 1899-12-30 the fraction still counts the time of day.
  ASSERT_TRUE(TryDecodeDateTime(-1.25, p));
  // -1.25 splits into day -1, which is 29 December, and a quarter of a day, which is 06:00. Read
  // as a plain number line it would be 28 December, 18:00.
  EXPECT_EQ(p.Day, 29);
  EXPECT_EQ(p.Hour, 6);
  // A value a hair below midnight rounds to the next day, not to 24:00.
  ASSERT_TRUE(TryDecodeDateTime(Date(2024, 1, 31) - 1e-10, p));
  // 1e-10 of a day is about 9 microseconds, less than half a millisecond, so the value rounds up
  // to midnight of the 31st.
  EXPECT_EQ(p.Day, 31);
  EXPECT_EQ(p.Hour, 0);
  // The same rounding at the end of a month has to carry into the month too: one hair before the
  // end of 31 January reads as 1 February, 00:00.
  ASSERT_TRUE(TryDecodeDateTime(Date(2024, 1, 31) + 1 - 1e-10, p));
  EXPECT_EQ(p.Month, 2);
  EXPECT_EQ(p.Day, 1);
  EXPECT_EQ(p.Hour, 0);
}

// The local time now is the zone's wall clock, in a zone of its own here (half an hour
// of offset catches a sign or unit slip), also when asked again within the same second.
TEST(CurrentLocalDateTime, IsTheWallClockOfTheZone) {
  const QByteArray saved = qgetenv("TZ");
  // qgetenv gives an empty array both for an unset variable and for one set to nothing. The flag
  // keeps the two apart, so the end of the test knows whether to restore the variable or remove
  // it.
  const bool had = qEnvironmentVariableIsSet("TZ");
  // In POSIX zone strings the sign counts westwards, so -5:30 means five and a half hours ahead of
  // UTC.
  qputenv("TZ", "XST-5:30");
  // Values count days, so one second is 1/86400. The tolerance of two seconds covers the time that
  // passes between the separate clock readings.
  constexpr double second = 1.0 / 86400;
  for (int k = 0; k < 3; ++k) {
    const double wall = DateTimeValueFromQt(QDateTime::currentDateTime());
    const double ours = CurrentLocalDateTimeValue();
    const double utc = DateTimeValueFromQt(QDateTime::currentDateTimeUtc());
    EXPECT_NEAR(ours, wall, 2 * second);
    // 5.5 / 24 is about 0.229 of a day and positive, since local time runs ahead of UTC; a swapped
    // sign would miss by eleven hours.
    EXPECT_NEAR(ours - utc, 5.5 / 24, 2 * second);
  }
  if (had)
    qputenv("TZ", saved);
  else
    qunsetenv("TZ");
}

// ---- Date part order ----------------------------------------------------------

TEST_F(DateTest, InitDateOrderFollowsTheShortDateFormat) {
  struct Case {
    const char* pattern;
    std::array<quint8, 3> order;
    const char* format;
  };
  // The patterns mix one-letter, two-letter and month-name forms. A run of the same letter counts
  // as one part, so "d. MMMM yyyy" gives the same order as "dd.MM.yyyy".
  const Case cases[] = {
      {"M/d/yyyy", {1, 0, 2}, "MM/DD/YYYY"},
      {"dd.MM.yyyy", {0, 1, 2}, "DD/MM/YYYY"},
      {"yyyy-MM-dd", {2, 1, 0}, "YYYY/MM/DD"},
      {"d. MMMM yyyy", {0, 1, 2}, "DD/MM/YYYY"},
  };
  for (const Case& c : cases) {
    // Puts the order back before each row, so that entries left by the previous pattern cannot
    // carry over into this one.
    DateOrder = {0, 1, 2};
    UseSettings(S(c.pattern), QLatin1Char('/'));
    EXPECT_EQ(DateOrder, c.order) << c.pattern;
    // The order format shows full-width parts joined by slashes, whatever separators and letter
    // counts the pattern has.
    EXPECT_EQ(DateOrderFormat, S(c.format)) << c.pattern;
  }
  // Entries that the pattern does not set keep their former values.
  DateOrder = {2, 1, 0};
  // The pattern names only the month, and it is the first part found, so entry 0 changes from 2 to
  // 1. Entries 1 and 2 stay 1 and 0, which gives {1, 1, 0}.
  UseSettings(S("MM"), QLatin1Char('/'));
  EXPECT_EQ(DateOrder, (std::array<quint8, 3>{1, 1, 0}));
}

TEST_F(DateTest, FormatDateOrdered) {
  const double d = Date(2024, 3, 7);
  EXPECT_EQ(StrFormatDateOrdered(d), S("07.03.2024"));
  // NaN gives a blank mask with the separators in place, ten characters wide like a real date, and
  // not an empty text.
  EXPECT_EQ(StrFormatDateOrdered(std::nan("")), S("  .  .    "));
  // Seconds are cut off, not rounded: 09:05:59 stays 09:05.
  EXPECT_EQ(StrFormatDateAndTime(DateTime(2024, 3, 7, 9, 5, 59)), S("07.03.2024 09:05"));
  EXPECT_EQ(StrDMYToOrderedDate(QString()), QString());
  UseSettings(S("yyyy-MM-dd"), QLatin1Char('-'));
  EXPECT_EQ(StrFormatDateOrdered(d), S("2024-03-07"));
  EXPECT_EQ(StrDMYToOrderedDate(S("07.03.2024")), S("2024-03-07"));
  UseSettings(S("M/d/yyyy"), QLatin1Char('/'));
  // The single letters of "M/d/yyyy" decide only the order; day and month are still padded to two
  // digits.
  EXPECT_EQ(StrFormatDateOrdered(d), S("03/07/2024"));
}

TEST_F(DateTest, NormalizeDate) {
  // The target is the stored form, DD.MM.YYYY. Text that cannot be read as a full date comes back
  // unchanged, so a caller does not lose what the user typed and has to check validity separately.
  ExpectAll({
      {"short parts", StrNormalizeDate(S("7.3.2024")), S("07.03.2024")},
      {"already stored", StrNormalizeDate(S("07.03.2024")), S("07.03.2024")},
      {"no such day", StrNormalizeDate(S("31.02.2024")), S("31.02.2024")},
      {"no date", StrNormalizeDate(S("abc")), S("abc")},
      {"empty", StrNormalizeDate(QString()), QString()},
      {"two parts", StrNormalizeDate(S("7.3")), S("7.3")},
      {"two-digit year", StrNormalizeDate(S("7.3.24")), S("07.03.2024")},
      {"time kept", StrNormalizeDateTime(S("7.3.2024 10:15")), S("07.03.2024 10:15")},
      {"date only", StrNormalizeDateTime(S("7.3.2024")), S("07.03.2024")},
      {"bad date, time kept", StrNormalizeDateTime(S("x 10:15")), S("x 10:15")},
  });
  // The locale's separator and "." read alike, in the configured order.
  UseSettings(S("M/d/yyyy"), QLatin1Char('/'));
  // With the month first, 3/7 is 7 March. Under the neutral day-first order the same digits would
  // mean 3 July.
  EXPECT_EQ(StrNormalizeDate(S("3/7/2024")), S("07.03.2024"));
  EXPECT_EQ(StrNormalizeDate(S("3.7.2024")), S("07.03.2024"));
  UseSettings(S("yyyy-MM-dd"), QLatin1Char('-'));
  EXPECT_EQ(StrNormalizeDate(S("2024-3-7")), S("07.03.2024"));
}

// ---- Fixed-position readers ---------------------------------------------------

TEST_F(DateTest, ParseDateDMY) {
  struct Case {
    const char* text;
    double want;
  };
  // The reader goes by character position and is lenient about the rest: a slash passes for a dot,
  // a leading blank is skipped, "1a" reads as 1 and a time behind the date is ignored. A sign or a
  // day that does not exist gives 0.
  const Case cases[] = {
      {"07.03.2024", Date(2024, 3, 7)},  {"31.02.2024", 0},
      {"1a.02.2024", Date(2024, 2, 1)},  {" 1/02/2024", Date(2024, 2, 1)},
      {"-1.02.2024", 0},                 {"", 0},
      {"abc", 0},                        {"07.03.2024 10:00", Date(2024, 3, 7)},
  };
  for (const Case& c : cases) EXPECT_EQ(StrParseDateDMY(S(c.text)), c.want) << c.text;
}

TEST_F(DateTest, ParseDateTimeDMYAndRoundTrip) {
  // Empty text gives 0, whereas the bad texts below throw. StrParseDateDMY returns 0 in both
  // situations, so the two readers are not interchangeable.
  EXPECT_EQ(StrParseDateTimeDMY(QString()), 0.0);
  EXPECT_EQ(StrParseDateTimeDMY(S("31.12.2024")), Date(2024, 12, 31));
  EXPECT_EQ(StrParseDateTimeDMY(S("31.12.2024 23:59:58:123")),
            DateTime(2024, 12, 31, 23, 59, 58, 123));
  EXPECT_EQ(StrParseDateTimeDMY(S("31.12.2024 23:59")), DateTime(2024, 12, 31, 23, 59));
  for (const char* bad : {"32.12.2024", "31.02.2021", "abc", "31.12.2024 24:00", "31.12.2024 12:60"})
    EXPECT_THROW(StrParseDateTimeDMY(S(bad)), EVardokError) << bad;

  // Milliseconds follow a colon in the stored form, not a dot.
  EXPECT_EQ(StrFormatDateTimeFull(StrParseDateTimeDMY(S("05.03.2021 14:07:09:250"))),
            S("05.03.2021 14:07:09:250"));
  // Every millisecond survives the trip through the real value, also before 1899.
  for (int year : {1800, 2021, 9999})
    for (int ms = 0; ms < 1000; ms += 7) {
      // Pads the milliseconds to three digits, as the text must come back exactly: 7 is written
      // "007". Year 1800 covers negative values, and 9999 the largest ones, where neighbouring
      // doubles lie about 40 microseconds apart, still well below a millisecond.
      const QString text = QStringLiteral("28.02.%1 23:59:59:%2")
                               .arg(year)
                               .arg(ms, 3, 10, QLatin1Char('0'));
      // ASSERT stops at the first mismatch; otherwise one systematic error could be reported for
      // all 429 combinations.
      ASSERT_EQ(StrFormatDateTimeFull(StrParseDateTimeDMY(text)), text);
    }
}

TEST_F(DateTest, OtherFixedReaders) {
  const double jan31 = Date(2024, 1, 31);
  // Reads eight digits without separators, bare or in single quotes; the dashed form gives 0.
  EXPECT_EQ(StrParseDateYMD(S("20240131")), jan31);
  EXPECT_EQ(StrParseDateYMD(S("'20240131'")), jan31);
  EXPECT_EQ(StrParseDateYMD(S("2024-01-31")), 0.0);
  EXPECT_EQ(StrParseDateYMD(S("20240230")), 0.0);

  // This reader needs date and time together, so a date alone gives 0 just as month 13 does.
  EXPECT_EQ(StrParseDateTimeYMDHNS(S("2024-01-31 10:11:12")), DateTime(2024, 1, 31, 10, 11, 12));
  EXPECT_EQ(StrParseDateTimeYMDHNS(S("2024-13-01 00:00:00")), 0.0);
  EXPECT_EQ(StrParseDateTimeYMDHNS(S("2024-01-31")), 0.0);

  EXPECT_EQ(StrParseTime(QString()), 0.0);
  // A time alone is a fraction of day zero, which is why the expected value is built on
  // 1899-12-30. For example, 10:15 is 615 of 1440 minutes, about 0.427.
  EXPECT_EQ(StrParseTime(S("10:15:30:250")), DateTime(1899, 12, 30, 10, 15, 30, 250));
  EXPECT_EQ(StrParseTime(S("10:15")), DateTime(1899, 12, 30, 10, 15));
  EXPECT_THROW(StrParseTime(S("25:00")), EVardokError);

  UseSettings(S("yyyy-MM-dd"), QLatin1Char('-'));
  EXPECT_EQ(StrParseDateOrdered(S("2024-03-07")), Date(2024, 3, 7));
  EXPECT_EQ(StrParseDateOrdered(S("2024-02-30")), 0.0);
}

TEST_F(DateTest, IsoAndFlexibleReaders) {
  bool ok = false;
  // An offset is converted to UTC: 10:00 at +02:00 becomes 08:00. A text without a time stays at
  // midnight of its date.
  EXPECT_EQ(StrTryParseISODate(S("2024-01-31T10:00:00+02:00"), ok), DateTime(2024, 1, 31, 8, 0));
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTryParseISODate(S("2024-01-31T10:00:00.500Z"), ok),
            DateTime(2024, 1, 31, 10, 0, 0, 500));
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTryParseISODate(S("2024-01-31"), ok), Date(2024, 1, 31));
  EXPECT_TRUE(ok);
  // The flag reports the failure, since the value 0 alone could also be a date.
  EXPECT_EQ(StrTryParseISODate(S("31.01.2024"), ok), 0.0);
  EXPECT_FALSE(ok);

  // Three spellings of noon on 31 January 2024 meet in one value: the day number itself, an ISO
  // text and a stored text. Text that fits none of them gives 0 without an exception.
  EXPECT_EQ(StrParseDateTimeFlexible(S("45322.5")), 45322.5);
  EXPECT_EQ(StrParseDateTimeFlexible(S("2024-01-31T12:00:00Z")), 45322.5);
  EXPECT_EQ(StrParseDateTimeFlexible(S("31.01.2024 12:00")), 45322.5);
  EXPECT_EQ(StrParseDateTimeFlexible(S("junk")), 0.0);
}

// ---- Checks ---------------------------------------------------------------------

TEST_F(DateTest, Checks) {
  struct Case {
    const char* text;
    bool date, time, dateTime;
  };
  // Empty text passes all three checks, so a caller that requires a value must test for that
  // itself. The date-time check accepts a date without a time but not a time without a date.
  const Case cases[] = {
      {"", true, true, true},
      {"31.12.2024", true, false, true},
      {"1.2.2024", true, false, true},
      {"31.02.2024", false, false, false},
      {"31.12", false, false, false},
      {"12:30", false, true, false},
      {"24:00", false, false, false},
      {"12:3x", false, false, false},
      {"12:30:15:999", false, true, false},
      {"12:30:60", false, false, false},
      {"31.12.2024 12:30:15", false, false, true},
      {"31.12.2024 25:30", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrIsDateDMY(S(c.text)), c.date) << c.text;
    EXPECT_EQ(StrIsTime(S(c.text)), c.time) << c.text;
    EXPECT_EQ(StrIsDateTimeDMY(S(c.text)), c.dateTime) << c.text;
  }
}

// ---- Writers --------------------------------------------------------------------

TEST_F(DateTest, FixedFormWriters) {
  const double nan = std::nan("");
  const double v = DateTime(2024, 1, 1, 12, 5, 7, 9);
  // Zero counts as no date for the day-first writers and yields an empty text. The time-of-day and
  // ISO writers treat it as a real value, giving midnight and 1899-12-30. NaN is empty in each row
  // that tries it.
  ExpectAll({
      {"dmy", StrFormatDateDMY(v), S("01.01.2024")},
      {"dmy of 0", StrFormatDateDMY(0), QString()},
      {"dmy of NaN", StrFormatDateDMY(nan), QString()},
      {"full", StrFormatDateTimeFull(v), S("01.01.2024 12:05:07:009")},
      {"full of 0", StrFormatDateTimeFull(0), QString()},
      {"dmy hm", StrFormatDateTimeDMYHM(v), S("01.01.2024 12:05")},
      {"time of day", StrFormatTimeOfDay(v), S("12:05:07:009")},
      {"time of day of 0", StrFormatTimeOfDay(0), S("00:00:00:000")},
      {"time of day of NaN", StrFormatTimeOfDay(nan), QString()},
      {"short time", StrFormatTimeHM(v), S("12:05")},
      {"iso", StrFormatDateTimeISO(DateTime(2024, 1, 1, 12, 5)), S("2024-01-01 12:05:00:000")},
      {"iso of 0", StrFormatDateTimeISO(0), S("1899-12-30 00:00:00:000")},
      {"iso of NaN", StrFormatDateTimeISO(nan), QString()},
      {"time full", StrFormatTimeFull(v), S("12:05:07:009")},
  });
}

// ---- Text-to-text conversions ---------------------------------------------------

TEST_F(DateTest, FormatDateTextByDisplayFormat) {
  const QString jan31 = S("31.01.2024");
  // The format's own separator is used, so "DD/MM/YYYY" writes slashes although the neutral
  // settings say dot. Upper and lower case letters mean the same, surrounding quotes are kept in
  // the result, and a format of one character gives an empty text.
  ExpectAll({
      {"quoted compact", StrFormatDateText(jan31, S("'YYYYMMDD'")), S("'20240131'")},
      {"compact", StrFormatDateText(jan31, S("YYYYMMDD")), S("20240131")},
      {"numeric", StrFormatDateText(jan31, S("numeric")), S("45322")},
      {"one character", StrFormatDateText(jan31, S("D")), QString()},
      {"empty text", StrFormatDateText(QString(), S("YYYYMMDD")), QString()},
      {"dmy", StrFormatDateText(jan31, S("DD.MM.YYYY")), jan31},
      {"quoted dmy", StrFormatDateText(jan31, S("'DD.MM.YYYY'")), S("'31.01.2024'")},
      {"iso order", StrFormatDateText(jan31, S("YYYY-MM-DD")), S("2024-01-31")},
      {"slash is the separator", StrFormatDateText(jan31, S("DD/MM/YYYY")), S("31/01/2024")},
      {"short year", StrFormatDateText(jan31, S("d.m.yy")), S("31.1.24")},
      {"month name", StrFormatDateText(jan31, S("MMM YYYY")), S("Jan 2024")},
      {"day name", StrFormatDateText(jan31, S("dddd, d. mmmm yyyy")),
       S("Wednesday, 31. January 2024")},
      {"with a time", StrFormatDateText(jan31, S("DD.MM.YYYY hh:nn")), S("31.01.2024 00:00")},
      {"hash prefix", StrFormatDateText(jan31, S("#YYYY")), S("#2024")},
      {"sql", StrFormatDateSQL(Date(2024, 1, 31), true), S("'20240131'")},
      {"sql unquoted", StrFormatDateSQL(Date(2024, 1, 31), false), S("20240131")},
      {"value", StrFormatDate(DateTime(2024, 1, 31, 14, 5), S("YYYY-MM-DD hh:nn")),
       S("2024-01-31 14:05")},
      {"value NaN", StrFormatDate(std::nan(""), S("YYYY-MM-DD")), QString()},
      {"as, with format", StrFormatDateTextAs(jan31, S("YYYYMMDD")), S("20240131")},
      {"as, ordered", StrFormatDateTextAs(jan31, QString()), jan31},
      {"date-time as", StrFormatDateTimeTextAs(S("31.01.2024 14:05:00:000"), S("hh:nn")),
       S("14:05")},
      {"date-time as, no format", StrFormatDateTimeTextAs(S("x"), QString()), S("x")},
  });
  // With a format given, an unreadable text throws; without one, as in the last row above, it is
  // passed through unread.
  EXPECT_THROW(StrFormatDateTimeTextAs(S("32.01.2024"), S("YYYY")), EVardokError);
  // Month and day names come from the settings (the message texts set them).
  SetDateFormatNames(QStringList{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep",
                                 "Okt", "Nov", "Dez"},
                     {}, {}, {});
  // March is the third entry of the list. The names go into the process-wide settings, which
  // TearDown replaces again.
  EXPECT_EQ(StrFormatDateText(S("01.03.2024"), S("MMM YYYY")), S("Mär 2024"));
}

TEST_F(DateTest, TextsInOtherFormatsToDMY) {
  // The format tells where each part stands in the input. Input that does not fit gives an empty
  // text, while an empty format hands the input back. The sortable form puts the year first, so
  // comparing the texts as strings orders them by time.
  ExpectAll({
      {"iso form", StrDateTextToDMY(S("2024-01-31"), S("YYYY-MM-DD")), S("31.01.2024")},
      {"unreadable", StrDateTextToDMY(S("2024-31-01"), S("YYYY-MM-DD")), QString()},
      {"no format", StrDateTextToDMY(S("anything"), QString()), S("anything")},
      {"slashes", StrDateTextToDMY(S("1/31/2024"), S("MM/DD/YYYY")), S("31.01.2024")},
      {"compact", StrDateTextToDMY(S("20240131"), S("YYYYMMDD")), S("31.01.2024")},
      {"explicit separator",
       StrDateWithFormatToDMY(S("31 01 2024"), S("DD MM YYYY"), QLatin1Char(' ')), S("31.01.2024")},
      {"with time", StrFormatDateTimeText(S("2024-01-31 10:15:30"), S("YYYY-MM-DD"), true),
       S("31.01.2024 10:15:30:000")},
      {"no time given", StrFormatDateTimeText(S("2024-01-31"), S("YYYY-MM-DD"), true),
       S("31.01.2024 00:00:00:000")},
      {"time dropped", StrFormatDateTimeText(S("2024-01-31 10:15"), S("YYYY-MM-DD"), false),
       S("31.01.2024")},
      {"empty", StrFormatDateTimeText(QString(), S("YYYY-MM-DD"), true), QString()},
      {"sortable", StrDateDMYToSortable(S("31.01.2024")), S("20240131 00:00")},
      {"sortable with time", StrDateDMYToSortable(S("31.01.2024"), S("10:15")),
       S("20240131 10:15")},
  });
  EXPECT_EQ(GetDateFormatSeparator(S("MM/DD/YYYY")), QLatin1Char('/'));
  EXPECT_EQ(GetDateFormatSeparator(S("YYYY-MM-DD")), QLatin1Char('-'));
  // A format without any separator gives a dot.
  EXPECT_EQ(GetDateFormatSeparator(S("YYYYMMDD")), QLatin1Char('.'));
  // Throws on unreadable text, unlike StrDateTextToDMY, which returns an empty one.
  EXPECT_THROW(StrToDateWithFormat(S("x"), S("DD.MM.YYYY"), QLatin1Char('.')), EVardokError);
}

TEST_F(DateTest, OrderedTexts) {
  UseSettings(S("yyyy-MM-dd"), QLatin1Char('-'));
  // A time that cannot be read is dropped and the date kept, but a bad date empties the whole
  // result. A date alone gets no midnight added. The long ordered form ends at the seconds, the
  // short one at the minutes.
  ExpectAll({
      {"to dmy", StrOrderedDateToDMY(S("2024-03-07")), S("07.03.2024")},
      {"invalid to dmy", StrOrderedDateToDMY(S("2024-02-30")), QString()},
      {"or empty", StrOrderedDateToDMYOrEmpty(S("2024-03-07")), S("07.03.2024")},
      {"or empty, invalid", StrOrderedDateToDMYOrEmpty(S("x")), QString()},
      {"date-time", StrOrderedDateTimeToDMY(S("2024-03-07 10:15")), S("07.03.2024 10:15:00:000")},
      {"stored time form", StrOrderedDateTimeToDMY(S("2024-03-07 10:15:30:250")),
       S("07.03.2024 10:15:30:250")},
      {"date alone", StrOrderedDateTimeToDMY(S("2024-03-07")), S("07.03.2024")},
      {"bad time", StrOrderedDateTimeToDMY(S("2024-03-07 xx")), S("07.03.2024")},
      {"bad date", StrOrderedDateTimeToDMY(S("2024-13-07 10:15")), QString()},
      {"dmy to ordered", StrDMYDateToOrdered(S("07.03.2024")), S("2024-03-07")},
      {"text ordered, long", StrFormatDateTimeTextOrdered(S("07.03.2024 10:15:30:000"), true),
       S("2024-03-07 10:15:30")},
      {"text ordered, short", StrFormatDateTimeTextOrdered(S("07.03.2024 10:15:30:000"), false),
       S("2024-03-07 10:15")},
  });
  EXPECT_THROW(StrFormatDateTimeTextOrdered(S("32.03.2024"), true), EVardokError);
}

TEST_F(DateTest, TimeTextAs) {
  // "am/pm" writes the marker as spelled in the format, while "ampm" takes it from the settings.
  // Five past midnight is 12:05 on the 12-hour clock. Letters "mm" directly after the hour mean
  // minutes, not the month.
  ExpectAll({
      {"minutes", StrFormatTimeTextAs(S("10:15:30"), S("hh:nn")), S("10:15")},
      {"12-hour", StrFormatTimeTextAs(S("14:05"), S("hh:nn am/pm")), S("02:05 pm")},
      {"locale marker", StrFormatTimeTextAs(S("00:05"), S("h:nn ampm")), S("12:05 AM")},
      {"minute after hour", StrFormatTimeTextAs(S("14:05"), S("hh:mm")), S("14:05")},
      {"milliseconds", StrFormatTimeTextAs(S("14:05:06:007"), S("hh:nn:ss.zzz")),
       S("14:05:06.007")},
      {"read with marker", StrFormatTimeTextAs(S("2:05 PM"), S("hh:nn")), S("14:05")},
      {"no format", StrFormatTimeTextAs(S("whatever"), QString()), S("whatever")},
  });
  EXPECT_THROW(StrFormatTimeTextAs(S("25:00"), S("hh:nn")), EVardokError);
  // An hour without minutes is not accepted as a time.
  EXPECT_THROW(StrFormatTimeTextAs(S("10"), S("hh:nn")), EVardokError);
}

// ---- Other values ----------------------------------------------------------------

TEST_F(DateTest, ExpandShortDateAndDuration) {
  // The century is split at a fixed point: 19 becomes 2019 and 20 becomes 1920, independent of the
  // current date. Durations are in seconds and leave out units that are zero: 90061 is 86400 +
  // 3600 + 60 + 1, one of each unit. Each unit brings its own leading blank.
  ExpectAll({
      {"1999", StrExpandShortDate(S("311299")), S("31.12.1999")},
      {"1920", StrExpandShortDate(S("010120")), S("01.01.1920")},
      {"2019", StrExpandShortDate(S("010119")), S("01.01.2019")},
      {"four-digit year", StrExpandShortDate(S("01012030")), S("01.01.2030")},
      {"not a year", StrExpandShortDate(S("0101ab")), S("01.01.ab")},
      {"days", StrFormatDuration(90061), S(" 1d 1h 1min 1s")},
      {"minute", StrFormatDuration(60), S(" 1min")},
      {"mixed", StrFormatDuration(3725), S(" 1h 2min 5s")},
      {"zero", StrFormatDuration(0), QString()},
      {"negative", StrFormatDuration(-3725), QString()},
  });
}

TEST_F(DateTest, MinutesAndMonthOffsets) {
  EXPECT_EQ(TruncDateTimeToMinute(DateTime(2024, 3, 7, 10, 15, 59, 999)),
            DateTime(2024, 3, 7, 10, 15));
  // The value is negative here, so the cut has to act on the time of day. Rounding the whole
  // number down would move 10:15:30 on to 10:16.
  EXPECT_EQ(TruncDateTimeToMinute(DateTime(1800, 3, 7, 10, 15, 30)), DateTime(1800, 3, 7, 10, 15));
  EXPECT_TRUE(std::isnan(TruncDateTimeToMinute(std::nan(""))));
  EXPECT_EQ(AddTimeHHNN(Date(2024, 3, 7), S("10:15")), DateTime(2024, 3, 7, 10, 15));
  // A time that cannot be read leaves the date as it was, without an exception.
  EXPECT_EQ(AddTimeHHNN(Date(2024, 3, 7), S("25:00")), Date(2024, 3, 7));
  EXPECT_EQ(AddTimeHHNN(Date(2024, 3, 7), S("ab:00")), Date(2024, 3, 7));

  struct Case {
    int y, m, d, start, wantYear, wantMonth;
  };
  // Months are counted from 1 at the given start month, and the year is the one in which that
  // count began. With start 11, March 2024 is month 5 of the span from November 2023, and October
  // 2024 is its month 12.
  const Case cases[] = {
      {2024, 3, 15, 11, 2023, 5}, {2024, 12, 3, 11, 2024, 2}, {2024, 11, 1, 11, 2024, 1},
      {2024, 10, 31, 11, 2023, 12}, {2024, 1, 5, 1, 2024, 1}, {2024, 12, 5, 1, 2024, 12},
  };
  for (const Case& c : cases) {
    int year = 0, month = 0;
    GetMonthOffsetFrom(Date(c.y, c.m, c.d), c.start, year, month);
    EXPECT_EQ(year, c.wantYear) << c.y << "-" << c.m << " from " << c.start;
    EXPECT_EQ(month, c.wantMonth) << c.y << "-" << c.m << " from " << c.start;
  }
}

// ---- Locale settings and the readers under them ---------------------------------

TEST_F(DateTest, SettingsFromLocales) {
  const TDateFormatSettings de = TDateFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.DateSeparator, QLatin1Char('.'));
  EXPECT_EQ(de.DecimalSeparator, QLatin1Char(','));
  // The record uses its own letters, in lower case with "n" for minutes, so locale patterns are
  // converted on the way in.
  EXPECT_EQ(de.ShortDateFormat, S("dd.mm.yy"));
  EXPECT_EQ(de.LongMonthNames.value(2), S("März"));
  const TDateFormatSettings us = TDateFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.DateSeparator, QLatin1Char('/'));
  EXPECT_EQ(us.ShortDateFormat, S("m/d/yy"));
  EXPECT_EQ(us.LongTimeFormat, S("h:nn:ss ampm"));
  // The C locale keeps the neutral record.
  EXPECT_EQ(TDateFormatSettings::FromLocale(QLocale::c()).ShortDateFormat, S("dd.mm.yyyy"));

  // Single-quoted text changes to double quotes, and a doubled quote stands for one literal
  // apostrophe. "HH" turns into "hh" and the minutes into "nn". The zone letter goes together with
  // the blank before it.
  ExpectAll({
      {"quoted text", ConvertQtDateTimePattern(S("HH'h'mm")), S("hh\"h\"nn")},
      {"quote", ConvertQtDateTimePattern(S("HH''mm")), S("hh\"'\"nn")},
      {"zone dropped", ConvertQtDateTimePattern(S("HH:mm:ss t")), S("hh:nn:ss")},
  });

  SetDateFormatSettings(us);
  InitDateOrder();
  // The locale's short format has a two-digit year, yet ordered dates are written with four
  // digits.
  EXPECT_EQ(StrFormatDateOrdered(Date(2024, 3, 7)), S("03/07/2024"));
  EXPECT_EQ(StrNormalizeDate(S("3/7/24")), S("07.03.2024"));
  EXPECT_EQ(StrFormatTimeTextAs(S("2:05:09 PM"), S("hh:nn:ss")), S("14:05:09"));
  // The time part follows the locale's long time format, so the hour is not padded and the marker
  // is added.
  EXPECT_EQ(StrFormatDateTimeTextOrdered(S("07.03.2024 14:05:09:000"), true),
            S("03/07/2024 2:05:09 PM"));
}

TEST_F(DateTest, TwoDigitYearsFallInAHundredYearWindow) {
  TDateFormatSettings fs;
  const int year = QDate::currentDate().year();
  double v = 0;
  TDateTimeParts p;
  for (int back : {0, 1, 49, 50, 51, 99}) {
    // In 2030 the window would run from 1980 to 2079, so "79" reads as 2079 and "80" as 1980. The
    // offsets try both ends and the years around the current one.
    const int y = year - 50 + back;  // inside the window starting 50 years ago
    ASSERT_TRUE(TryReadDate(QStringLiteral("1.1.%1").arg(y % 100, 2, 10, QLatin1Char('0')), fs, v));
    ASSERT_TRUE(TryDecodeDateTime(v, p));
    EXPECT_EQ(p.Year, y) << back;
  }
  // Three- and four-digit years stand as written.
  ASSERT_TRUE(TryReadDate(S("1.1.0099"), fs, v));
  ASSERT_TRUE(TryDecodeDateTime(v, p));
  // What counts is how many digits are written, not their value: "0099" is the year 99 and is not
  // moved into the window.
  EXPECT_EQ(p.Year, 99);
}

TEST_F(DateTest, ConversionsNeverChangeTheSharedSettings) {
  // Formats with their own separators run side by side on several threads.
  const double jan31 = Date(2024, 1, 31);
  const std::vector<std::pair<QString, QString>> formats = {
      {S("YYYY-MM-DD"), S("2024-01-31")},
      {S("DD/MM/YYYY"), S("31/01/2024")},
      {S("'YYYYMMDD'"), S("'20240131'")},
      {S("DD.MM.YYYY hh:nn"), S("31.01.2024 00:00")},
  };
  std::vector<std::thread> threads;
  // One counter per thread, allocated before any thread starts, so the threads need no lock.
  std::vector<int> failures(formats.size(), 0);
  // The index is captured by value because it changes while the threads are already running; the
  // vectors are shared by reference and must outlive them.
  for (size_t i = 0; i < formats.size(); ++i)
    threads.emplace_back([&, i] {
      for (int k = 0; k < 2000; ++k) {
        if (StrFormatDate(jan31, formats[i].first) != formats[i].second) ++failures[i];
        // Reads with the first format whatever format the thread writes with, so different
        // separators are in use at the same time.
        if (StrDateTextToDMY(formats[0].second, formats[0].first) != S("31.01.2024")) ++failures[i];
      }
    });
  // Joining makes the counters readable here without a race, and a thread still joinable on
  // destruction would end the program.
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < formats.size(); ++i) EXPECT_EQ(failures[i], 0) << formats[i].first.toStdString();
  EXPECT_EQ(DateFormatSettings()->ShortDateFormat, S("dd.mm.yyyy"));
  EXPECT_EQ(DateFormatSettings()->DateSeparator, QLatin1Char('.'));
}
