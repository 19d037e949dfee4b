#pragma once
// Date-time values (days since 1899-12-30, the fraction being the time of day), the
// process-wide date and time format settings, and the pattern writer and locale readers
// that the date texts are built on.
//
// The process-wide record is filled from the user's locale on first use, adjusted once
// at start-up (short date format, month and day names) and read afterwards. Routines that
// need other separators or patterns work on a copy of it and never change the record.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

// Milliseconds of one day.
inline constexpr qint64 MSecsPerDay = 86400000;

struct TDateTimeParts {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MSec = 0;
  int DayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday
};

// Patterns use these letters, case-insensitive: d dd (day), ddd dddd (short and long day
// name), ddddd (short date format), dddddd (long date format), m mm mmm mmmm (month, or minute
// right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t (short time format), tt (long time
// format), c (short date format and long time format), am/pm, a/p, ampm (12-hour clock);
// "/" writes the date separator, ":" the time separator; text in single or double quotes is
// written as it stands, as is every other character.
struct TDateFormatSettings {
  QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QChar DateSeparator = QLatin1Char('.');
  QChar TimeSeparator = QLatin1Char(':');
  QChar DecimalSeparator = QLatin1Char('.');
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  QStringList ShortMonthNames;  // 12, January first
  QStringList LongMonthNames;   // 12
  QStringList ShortDayNames;    // 7, Sunday first
  QStringList LongDayNames;     // 7
  // Two-digit years fall into the hundred years that start this many years before now.
  int TwoDigitYearCenturyWindow = 50;

  // English names and the neutral formats above.
  TDateFormatSettings();
  // The formats, separators and names of a locale; the C locale gives the neutral record.
  static TDateFormatSettings FromLocale(const QLocale& locale);
};

// The process-wide record (a shared, unchanging snapshot; cheap to take).
std::shared_ptr<const TDateFormatSettings> DateFormatSettings();
// Start-up only: replace the record, or some of its fields.
void SetDateFormatSettings(const TDateFormatSettings& settings);
void SetShortDateFormat(const QString& format);
// Names in the interface language; lists of the wrong size leave those names unchanged.
void SetDateFormatNames(const QStringList& shortMonths, const QStringList& longMonths,
                        const QStringList& shortDaysSundayFirst,
                        const QStringList& longDaysSundayFirst);

// Converts a Qt date or time pattern to the letters above.
QString ConvertQtDateTimePattern(const QString& qtPattern);

// ---- Values ----------------------------------------------------------------
bool IsValidDateParts(int year, int month, int day);
bool IsValidTimeParts(int hour, int minute, int second, int msec);
// Year 1 to 9999; false for anything else.
bool TryEncodeDateParts(int year, int month, int day, double& value);
bool TryEncodeTimeParts(int hour, int minute, int second, int msec, double& value);
// A date plus a time of day; dates before 1899-12-30 count the time away from zero.
double CombineDateAndTime(double date, double time);
// False for NaN, infinities and values outside the years 1 to 9999. The time is rounded
// to the millisecond (a carry to 24:00 moves to the next day).
bool TryDecodeDateTime(double value, TDateTimeParts& parts);
// The date-time of a Qt date-time in its own time zone setting (no conversion).
double DateTimeValueFromQt(const QDateTime& dt);
// The local date-time now. The zone's offset is looked up once per second and thread: each
// lookup of the C library reads the zone file's status again, which costs more than a
// request's history entry may.
double CurrentLocalDateTimeValue();

// ---- The platform conversions ------------------------------------------------
// Writes a value by a pattern; false when the value cannot be decoded.
bool TryFormatDateTimePattern(const QString& pattern, double value,
                              const TDateFormatSettings& settings, QString& result);
// Reads a date in the order of the settings' short date format (its first "D", "M" and "Y"),
// parts of 1 to 4 digits separated by the date separator (blanks around them allowed), all
// three parts required; a text of digits only is split by the letter counts of the format.
// Years of one or two digits follow the century window.
bool TryReadDate(const QString& text, const TDateFormatSettings& settings, double& value);
// Reads a time: hour and minute, optionally seconds and milliseconds (after the time
// separator, "." or the decimal separator), optionally an AM/PM marker (then hour alone
// suffices).
bool TryReadTime(const QString& text, const TDateFormatSettings& settings, double& value);
