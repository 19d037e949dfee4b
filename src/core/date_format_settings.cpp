/*
 * Converts between date-time values (whole days plus a fraction for the time), calendar parts and
 * text, and keeps one settings record for the process. Formatting decodes the value into parts,
 * then walks a pattern token by token; reading takes the field order from the short date format,
 * collects numbers and encodes them after a range check. The shared record is built from the
 * system locale on first use and replaced whole under a mutex, so a snapshot handed out earlier
 * does not change. The formatting and reading functions work from the settings passed to them, not
 * from the shared record.
 */
#include "core/date_format_settings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

// Julian day number of 1899-12-30, day 0 of the date-time values.
constexpr qint64 kJulianDayOfZero = 2415019;
// Day values of 0001-01-01 and 9999-12-31.
constexpr qint64 kMinDay = -693593;
constexpr qint64 kMaxDay = 2958465;

// Guards the pointer below, not the record it points to; records are const once published, so they
// are read without the lock.
std::mutex gSettingsMutex;
// Null until the first access or the first SetDateFormatSettings.
std::shared_ptr<const TDateFormatSettings> gSettings;

// The caller must hold gSettingsMutex. It does not lock by itself because std::mutex is not
// recursive and the setters call this with the lock taken.
std::shared_ptr<const TDateFormatSettings> LockedSettings() {
  if (!gSettings)
    gSettings = std::make_shared<const TDateFormatSettings>(
        TDateFormatSettings::FromLocale(QLocale::system()));
  return gSettings;
}

// Returns the first character that is neither a letter nor quoted: "dd.MM.yyyy" gives '.', "h:mm
// AP" gives ':'. Can be a blank, which ReadSeparator handles specially.
QChar FirstSeparatorOfQtPattern(const QString& pattern, QChar fallback) {
  bool quoted = false;
  for (QChar c : pattern) {
    if (c == QLatin1Char('\'')) {
      quoted = !quoted;
      continue;
    }
    if (quoted || c.isLetter()) continue;
    return c;
  }
  return fallback;
}

bool IsBlank(QChar c) { return c == QLatin1Char(' '); }

// The width is a minimum: 5 at width 2 gives "05", while a longer number is written in full.
void AppendPadded(QString& out, int value, int width) {
  out += QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Length of the run of one letter from i, ignoring case, so "Mm" counts 2. The index i must lie
// inside the string.
int CountRun(const QString& s, int i) {
  const QChar u = s[i].toUpper();
  int n = 1;
  while (i + n < s.size() && s[i + n].toUpper() == u) ++n;
  return n;
}

bool StartsWithCI(const QString& s, int i, QLatin1StringView what) {
  return QStringView(s).mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Whether a 12-hour marker follows in the rest of the pattern (quoted text skipped).
bool HasAmPmAhead(const QString& pat, int from) {
  // Null outside quotes, otherwise the character that opened the quote, so that the other kind of
  // quote inside it counts as text.
  QChar quote;
  for (int i = from; i < pat.size(); ++i) {
    const QChar c = pat[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
      continue;
    }
    if (StartsWithCI(pat, i, QLatin1StringView("am/pm")) ||
        StartsWithCI(pat, i, QLatin1StringView("a/p")) ||
        StartsWithCI(pat, i, QLatin1StringView("ampm")))
      return true;
  }
  return false;
}

// An index outside the list gives an empty string, so a settings record with short name lists
// drops the name instead of reading past the end.
QString NameAt(const QStringList& names, int index) {
  return index >= 0 && index < names.size() ? names[index] : QString();
}

// Appends to out, so nested calls for whole formats continue the same text. The depth starts at 0
// and tokens that insert another format expand only below 2; a short date format that contains
// "ddddd" therefore stops instead of recursing forever.
void FormatInto(QString& out, const QString& pat, const TDateTimeParts& p,
                const TDateFormatSettings& fs, int depth) {
  const int n = pat.size();
  // The last token letter handled, used to tell minutes from months. Literals and separators leave
  // it alone, so in "hh:mm" the colon does not hide the hour.
  QChar lastToken = QLatin1Char(' ');
  bool use12Hour = false;
  int i = 0;
  while (i < n) {
    const QChar c = pat[i];
    // A character outside Latin-1 becomes 0 here and lands in the default case, which writes the
    // original character.
    const char u = c.toUpper().toLatin1();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      int j = i + 1;
      while (j < n && pat[j] != c) ++j;
      // An unclosed quote takes the rest of the pattern as literal text.
      out += pat.mid(i + 1, j - i - 1);
      i = j < n ? j + 1 : n;
      continue;
    }
    if (c == QLatin1Char('/')) {
      // A null separator means that '/' writes nothing.
      if (!fs.DateSeparator.isNull()) out += fs.DateSeparator;
      ++i;
      continue;
    }
    if (c == QLatin1Char(':')) {
      if (!fs.TimeSeparator.isNull()) out += fs.TimeSeparator;
      ++i;
      continue;
    }
    int count = 1;
    switch (u) {
      case 'Y':
        count = CountRun(pat, i);
        // One or two letters give two digits, three or more give four: 2024 is "24" for "yy" and
        // "2024" for "yyy".
        if (count <= 2)
          AppendPadded(out, p.Year % 100, 2);
        else
          AppendPadded(out, p.Year, 4);
        break;
      case 'M':
        count = CountRun(pat, i);
        // Directly after an hour token the letter means minutes: "hh:mm" writes the minute,
        // "dd/mm" the month. In "hh:mm mm" the second run is a month again, since the last token
        // is then M.
        if (lastToken == QLatin1Char('H')) {
          if (count == 1)
            out += QString::number(p.Minute);
          else
            AppendPadded(out, p.Minute, 2);
        } else if (count == 1) {
          out += QString::number(p.Month);
        } else if (count == 2) {
          AppendPadded(out, p.Month, 2);
        } else if (count == 3) {
          out += NameAt(fs.ShortMonthNames, p.Month - 1);
        } else {
          out += NameAt(fs.LongMonthNames, p.Month - 1);
        }
        break;
      case 'D':
        count = CountRun(pat, i);
        // Day names are indexed from Sunday, and DayOfWeek is 1 for Sunday, hence the - 1. Five
        // letters insert the short date format, six or more the long one.
        if (count == 1)
          out += QString::number(p.Day);
        else if (count == 2)
          AppendPadded(out, p.Day, 2);
        else if (count == 3)
          out += NameAt(fs.ShortDayNames, p.DayOfWeek - 1);
        else if (count == 4)
          out += NameAt(fs.LongDayNames, p.DayOfWeek - 1);
        else if (depth < 2)
          FormatInto(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, fs, depth + 1);
        break;
      case 'H': {
        // A token is at most two letters; a longer run is split, so "hhh" writes the padded hour
        // and then the plain one.
        count = qMin(CountRun(pat, i), 2);
        use12Hour = HasAmPmAhead(pat, i + count);
        int h = p.Hour;
        if (use12Hour) {
          // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
          h %= 12;
          if (h == 0) h = 12;
        }
        if (count == 1)
          out += QString::number(h);
        else
          AppendPadded(out, h, 2);
        break;
      }
      case 'N':
        count = qMin(CountRun(pat, i), 2);
        if (count == 1)
          out += QString::number(p.Minute);
        else
          AppendPadded(out, p.Minute, 2);
        break;
      case 'S':
        count = qMin(CountRun(pat, i), 2);
        if (count == 1)
          out += QString::number(p.Second);
        else
          AppendPadded(out, p.Second, 2);
        break;
      case 'Z':
        count = qMin(CountRun(pat, i), 3);
        // Padding applies only to three letters: 7 ms is "7" for "z" and "007" for "zzz".
        if (count < 3)
          out += QString::number(p.MSec);
        else
          AppendPadded(out, p.MSec, 3);
        break;
      case 'T':
        count = qMin(CountRun(pat, i), 2);
        if (depth < 2)
          FormatInto(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
        break;
      case 'C':
        count = CountRun(pat, i);
        if (depth < 2) {
          FormatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
          // At exactly midnight the time is left out and only the date is written.
          if (p.Hour != 0 || p.Minute != 0 || p.Second != 0 || p.MSec != 0) {
            out += QLatin1Char(' ');
            FormatInto(out, fs.LongTimeFormat, p, fs, depth + 1);
          }
        }
        break;
      case 'A':
        if (StartsWithCI(pat, i, QLatin1StringView("am/pm"))) {
          // The marker is cut from the pattern itself and so keeps its case: "AM/PM" writes "PM",
          // "am/pm" writes "pm". Only "ampm" uses the strings of the settings.
          out += p.Hour < 12 ? pat.mid(i, 2) : pat.mid(i + 3, 2);
          count = 5;
        } else if (StartsWithCI(pat, i, QLatin1StringView("a/p"))) {
          out += p.Hour < 12 ? pat.mid(i, 1) : pat.mid(i + 2, 1);
          count = 3;
        } else if (StartsWithCI(pat, i, QLatin1StringView("ampm"))) {
          out += p.Hour < 12 ? fs.TimeAMString : fs.TimePMString;
          count = 4;
        } else {
          // A lone 'a' is no marker and is written as it stands; count is still 1.
          out += c;
        }
        break;
      default:
        out += c;
        // Advances here and skips the lastToken update below, which keeps the hour remembered
        // across characters such as '.' or a blank.
        i += 1;
        continue;
    }
    lastToken = QLatin1Char(u);
    i += count;
  }
}

// Reads 1 to maxDigits digits at pos; false when there are none or more.
bool ReadNumber(const QString& s, int& pos, int maxDigits, int& value, int& digits) {
  digits = 0;
  value = 0;
  while (pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9')) {
    // One digit too many fails the whole read; "123" with a limit of 2 is not taken as 12 with a 3
    // left over. By then pos has moved, so callers give up on false.
    if (++digits > maxDigits) return false;
    value = value * 10 + (s[pos].unicode() - '0');
    ++pos;
  }
  return digits > 0;
}

void SkipBlanks(const QString& s, int& pos) {
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
}

// The separator, with blanks around it; a blank separator needs at least one blank.
bool ReadSeparator(const QString& s, int& pos, QChar sep) {
  const int start = pos;
  SkipBlanks(s, pos);
  // SkipBlanks has already consumed a blank separator, so all that remains is to see whether pos
  // moved.
  if (IsBlank(sep)) return pos > start;
  if (pos >= s.size() || s[pos] != sep) return false;
  ++pos;
  SkipBlanks(s, pos);
  return true;
}

// Order holds the field letters as they appear in a date format and Width the run length of each.
// LettersOnly tells that the format has no separators or quoted text, which lets TryReadDate cut a
// plain digit string by width.
struct TPatternOrder {
  std::array<char, 3> Order{'D', 'M', 'Y'};
  std::array<int, 3> Width{2, 2, 4};
  bool LettersOnly = true;
};

// "yyyy-mm-dd" gives Y, M, D with widths 4, 2, 2 and LettersOnly false; "ddmmyyyy" gives D, M, Y
// with 2, 2, 4 and LettersOnly true. All three letters are in the result, whatever the format
// holds.
TPatternOrder OrderOfPattern(const QString& format) {
  TPatternOrder r;
  int found = 0;
  QChar quote;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      r.LettersOnly = false;
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
      r.LettersOnly = false;
      continue;
    }
    const char u = c.toUpper().toLatin1();
    if (u != 'D' && u != 'M' && u != 'Y') {
      r.LettersOnly = false;
      continue;
    }
    bool seen = false;
    for (int k = 0; k < found; ++k) seen = seen || r.Order[k] == u;
    // The first run of a letter decides its place and width. The other letters of that run, and
    // any later run, are passed over here.
    if (seen || found == 3) continue;
    r.Order[found] = u;
    r.Width[found] = CountRun(format, i);
    ++found;
  }
  // Letters the format lacks keep the day-month-year order after those it has.
  for (char u : {'D', 'M', 'Y'}) {
    bool seen = false;
    for (int k = 0; k < found; ++k) seen = seen || r.Order[k] == u;
    if (!seen && found < 3) {
      r.Order[found] = u;
      // "mm/yyyy" thus ends as M, Y, D, with width 2 for the added day.
      r.Width[found] = u == 'Y' ? 4 : 2;
      ++found;
    }
  }
  return r;
}

// With a window above 0 the result lies in the 100 years that start at the current year less the
// window. If the current year is 2030 and the window 50, the start is 1980: 80 gives 1980, while
// 79 gives 1979 and moves on to 2079. A window of 0 just takes the current century.
int ExpandTwoDigitYear(int year, int window) {
  const int centuryBase = QDate::currentDate().year() - window;
  year += centuryBase / 100 * 100;
  if (window > 0 && year < centuryBase) year += 100;
  return year;
}

// On a match pos moves past the marker and ampm becomes 0 for AM or 1 for PM; otherwise both stay
// as they were. English markers are accepted beside those of the settings. Empty strings are
// skipped because every text starts with an empty one.
bool MatchMarker(const QString& s, int& pos, const TDateFormatSettings& fs, int& ampm) {
  const QStringList am{fs.TimeAMString, QStringLiteral("AM")};
  const QStringList pm{fs.TimePMString, QStringLiteral("PM")};
  for (int kind = 0; kind < 2; ++kind)
    for (const QString& m : kind == 0 ? am : pm)
      if (!m.isEmpty() && QStringView(s).mid(pos).startsWith(m, Qt::CaseInsensitive)) {
        pos += m.size();
        ampm = kind;
        return true;
      }
  return false;
}

}  // namespace

// The name lists must have 12 and 7 entries, days from Sunday: FromLocale overwrites them by index
// and does not grow them.
TDateFormatSettings::TDateFormatSettings()
    : ShortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                      QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                      QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                      QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")},
      LongMonthNames{QStringLiteral("January"), QStringLiteral("February"),
                     QStringLiteral("March"),   QStringLiteral("April"),
                     QStringLiteral("May"),     QStringLiteral("June"),
                     QStringLiteral("July"),    QStringLiteral("August"),
                     QStringLiteral("September"), QStringLiteral("October"),
                     QStringLiteral("November"), QStringLiteral("December")},
      ShortDayNames{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                    QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                    QStringLiteral("Sat")},
      LongDayNames{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                   QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                   QStringLiteral("Friday"),   QStringLiteral("Saturday")} {}

TDateFormatSettings TDateFormatSettings::FromLocale(const QLocale& locale) {
  TDateFormatSettings fs;
  // The C locale (headless servers) has no real date conventions: keep the neutral record.
  if (locale.language() == QLocale::C) return fs;
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
  fs.ShortDateFormat = ConvertQtDateTimePattern(shortDate);
  fs.LongDateFormat = ConvertQtDateTimePattern(locale.dateFormat(QLocale::LongFormat));
  fs.ShortTimeFormat = ConvertQtDateTimePattern(shortTime);
  fs.LongTimeFormat = ConvertQtDateTimePattern(locale.timeFormat(QLocale::LongFormat));
  // Taken from the Qt patterns before conversion, where separators stand as plain characters. The
  // converted formats keep those characters too; a '/' among them is later written as
  // DateSeparator.
  fs.DateSeparator = FirstSeparatorOfQtPattern(shortDate, QLatin1Char('.'));
  fs.TimeSeparator = FirstSeparatorOfQtPattern(shortTime, QLatin1Char(':'));
  const QString dp = locale.decimalPoint();
  if (!dp.isEmpty()) fs.DecimalSeparator = dp[0];
  fs.TimeAMString = locale.amText();
  fs.TimePMString = locale.pmText();
  for (int m = 1; m <= 12; ++m) {
    fs.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
    fs.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
  }
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday 1 ... Sunday 7
    fs.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
    fs.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
  }
  return fs;
}

// The caller gets a snapshot: a later setter swaps the shared pointer but leaves this record alive
// and unchanged for as long as it is held.
std::shared_ptr<const TDateFormatSettings> DateFormatSettings() {
  std::lock_guard lock(gSettingsMutex);
  return LockedSettings();
}

void SetDateFormatSettings(const TDateFormatSettings& settings) {
  std::lock_guard lock(gSettingsMutex);
  gSettings = std::make_shared<const TDateFormatSettings>(settings);
}

void SetShortDateFormat(const QString& format) {
  std::lock_guard lock(gSettingsMutex);
  // Changes go into a copy because other threads may be reading the current record. On first use
  // the remaining fields come from the system locale.
  auto copy = std::make_shared<TDateFormatSettings>(*LockedSettings());
  copy->ShortDateFormat = format;
  gSettings = std::move(copy);
}

void SetDateFormatNames(const QStringList& shortMonths, const QStringList& longMonths,
                        const QStringList& shortDaysSundayFirst,
                        const QStringList& longDaysSundayFirst) {
  std::lock_guard lock(gSettingsMutex);
  auto copy = std::make_shared<TDateFormatSettings>(*LockedSettings());
  // Each list is checked on its own; one of the wrong length is ignored and the present names
  // stay.
  if (shortMonths.size() == 12) copy->ShortMonthNames = shortMonths;
  if (longMonths.size() == 12) copy->LongMonthNames = longMonths;
  if (shortDaysSundayFirst.size() == 7) copy->ShortDayNames = shortDaysSundayFirst;
  if (longDaysSundayFirst.size() == 7) copy->LongDayNames = longDaysSundayFirst;
  gSettings = std::move(copy);
}

// Rewrites a Qt pattern in the letters FormatInto understands: "dd.MM.yyyy" becomes "dd.mm.yyyy"
// and "h:mm AP" becomes "h:nn ampm".
QString ConvertQtDateTimePattern(const QString& qt) {
  QString out;
  const int n = qt.size();
  int i = 0;
  while (i < n) {
    const QChar c = qt[i];
    if (c == QLatin1Char('\'')) {
      // Qt: '' is a quote, 'text' is literal text.
      if (i + 1 < n && qt[i + 1] == QLatin1Char('\'')) {
        // FormatInto has no doubled-quote escape, so a single quote is wrapped in double quotes.
        out += QStringLiteral("\"'\"");
        i += 2;
        continue;
      }
      QString lit;
      int j = i + 1;
      while (j < n) {
        if (qt[j] == QLatin1Char('\'')) {
          if (j + 1 < n && qt[j + 1] == QLatin1Char('\'')) {
            lit += QLatin1Char('\'');
            j += 2;
            continue;
          }
          break;
        }
        lit += qt[j++];
      }
      out += QLatin1Char('"') + lit + QLatin1Char('"');
      // Steps over the closing quote; for an unclosed one this passes the end and finishes the
      // loop.
      i = j + 1;
      continue;
    }
    int run = 1;
    while (i + run < n && qt[i + run] == c) ++run;
    switch (c.unicode()) {
      case 'd':
      case 'y':
      case 's':
      case 'z':
        out += QString(run, c);
        break;
      case 'M':
        out += QString(run, QLatin1Char('m'));
        break;
      case 'h':
      case 'H':
        // Both hour letters merge into one; whether 12 or 24 hours are written then depends on a
        // marker later in the pattern.
        out += QString(run, QLatin1Char('h'));
        break;
      case 'm':
        // 'n' is a minute wherever it stands, while 'm' would depend on the token before it.
        out += QString(run, QLatin1Char('n'));
        break;
      case 'a':
      case 'A':
        out += QStringLiteral("ampm");
        // Takes the second letter of "AP" or "ap" along, which would otherwise come out as a
        // literal p.
        if (i + run < n && (qt[i + run] == QLatin1Char('p') || qt[i + run] == QLatin1Char('P')))
          ++run;
        break;
      case 't':  // time zone: not written
        break;
      case '"':
        out += QStringLiteral("'\"'");
        break;
      default:
        // Other letters are quoted because some, such as 'c' or 'n', are tokens to FormatInto.
        if (c.isLetter())
          out += QLatin1Char('"') + QString(run, c) + QLatin1Char('"');
        else
          out += QString(run, c);
    }
    i += run;
  }
  // Also removes the blank that a dropped time zone leaves at the end.
  return out.trimmed();
}

bool IsValidDateParts(int year, int month, int day) {
  // The year limits match kMinDay and kMaxDay; QDate alone accepts years outside them. It does
  // refuse days such as 30 February.
  return year >= 1 && year <= 9999 && QDate(year, month, day).isValid();
}

bool IsValidTimeParts(int hour, int minute, int second, int msec) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         msec >= 0 && msec < 1000;
}

bool TryEncodeDateParts(int year, int month, int day, double& value) {
  if (!IsValidDateParts(year, month, day)) return false;
  // 1900-01-01 has Julian day 2415021 and so gives 2.
  value = static_cast<double>(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
  return true;
}

bool TryEncodeTimeParts(int hour, int minute, int second, int msec, double& value) {
  if (!IsValidTimeParts(hour, minute, second, msec)) return false;
  // The double factors keep the division from being an integer one: 06:00 gives 0.25. The result
  // is at least 0 and below 1.
  value = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / MSecsPerDay;
  return true;
}

double CombineDateAndTime(double date, double time) {
  // The fraction counts away from zero on both sides: day -2 at 06:00 is -2.25, not -1.75.
  // TryDecodeDateTime relies on the same rule.
  return date < 0 ? date - time : date + time;
}

bool TryDecodeDateTime(double value, TDateTimeParts& parts) {
  if (!std::isfinite(value)) return false;
  const double whole = std::trunc(value);
  // Checked before the cast, since converting a double too large for qint64 is undefined.
  if (whole < kMinDay || whole > kMaxDay) return false;
  qint64 day = static_cast<qint64>(whole);
  // Truncation and the absolute value undo CombineDateAndTime: -2.25 is day -2 with 0.25 of a day,
  // 06:00.
  qint64 ms = std::llround(std::fabs(value - whole) * MSecsPerDay);
  // Rounding can reach a full day: 1.9999999999 comes to 24:00 of day 1 and is carried to midnight
  // of day 2. On the last day there is nothing to carry into, so it fails.
  if (ms >= MSecsPerDay) {
    ms -= MSecsPerDay;
    ++day;
    if (day > kMaxDay) return false;
  }
  const QDate d = QDate::fromJulianDay(day + kJulianDayOfZero);
  if (!d.isValid()) return false;
  // Parts are written only after every check has passed, so a false result leaves them untouched.
  parts.Year = d.year();
  parts.Month = d.month();
  parts.Day = d.day();
  // Qt's Sunday 7 becomes 1, Monday 1 becomes 2 and Saturday 6 becomes 7.
  parts.DayOfWeek = d.dayOfWeek() % 7 + 1;
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.MSec = static_cast<int>(ms % 1000);
  return true;
}

// Uses the date and clock time dt shows in its own zone; nothing is converted.
double DateTimeValueFromQt(const QDateTime& dt) {
  const double date = static_cast<double>(dt.date().toJulianDay() - kJulianDayOfZero);
  const double time = dt.time().msecsSinceStartOfDay() / static_cast<double>(MSecsPerDay);
  return CombineDateAndTime(date, time);
}

double CurrentLocalDateTimeValue() {
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  // Rounds down for times before 1970 too: -1 ms belongs to second -1, where plain division would
  // give 0.
  const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  // Cached per thread, so no lock is needed and the zone is looked up only when the second
  // changes. The start value matches no real second and forces the first lookup.
  thread_local qint64 offsetSecond = std::numeric_limits<qint64>::min();
  thread_local qint64 offsetMs = 0;
  // Zone changes fall on whole seconds, so the offset of a second holds for all of it.
  if (second != offsetSecond) {
    offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(second * 1000).offsetFromUtc()) * 1000;
    offsetSecond = second;
  }
  // Shifting the instant by the offset and reading it as UTC yields the local clock time without
  // another zone lookup.
  return DateTimeValueFromQt(QDateTime::fromMSecsSinceEpoch(ms + offsetMs, Qt::UTC));
}

bool TryFormatDateTimePattern(const QString& pattern, double value,
                              const TDateFormatSettings& settings, QString& result) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(value, p)) return false;
  result.clear();
  // An empty pattern acts as "c": the short date, plus the time unless it is midnight.
  FormatInto(result, pattern.isEmpty() ? QStringLiteral("c") : pattern, p, settings, 0);
  return true;
}

bool TryReadDate(const QString& text, const TDateFormatSettings& settings, double& value) {
  const TPatternOrder order = OrderOfPattern(settings.ShortDateFormat);
  std::array<int, 3> num{};
  std::array<int, 3> digits{};
  int pos = 0;
  SkipBlanks(text, pos);
  int end = text.size();
  while (end > pos && IsBlank(text[end - 1])) --end;
  const QString s = text.mid(pos, end - pos);
  bool allDigits = !s.isEmpty();
  for (QChar c : s) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  // Digits without separators are cut by the widths of the format: "05032024" under "ddmmyyyy"
  // gives 5, 3 and 2024. Any other length goes to the separator branch.
  if (allDigits && order.LettersOnly &&
      s.size() == order.Width[0] + order.Width[1] + order.Width[2]) {
    int at = 0;
    for (int k = 0; k < 3; ++k) {
      num[k] = s.mid(at, order.Width[k]).toInt();
      digits[k] = order.Width[k];
      at += order.Width[k];
    }
  } else {
    pos = 0;
    const QChar sep = settings.DateSeparator.isNull() ? QLatin1Char('.') : settings.DateSeparator;
    for (int k = 0; k < 3; ++k) {
      if (k > 0 && !ReadSeparator(s, pos, sep)) return false;
      // Every field may have up to four digits, as the year can stand anywhere; an oversized day
      // or month is refused by TryEncodeDateParts.
      if (!ReadNumber(s, pos, 4, num[k], digits[k])) return false;
    }
    if (pos != s.size()) return false;
  }
  int y = 0, m = 0, d = 0, yDigits = 0;
  for (int k = 0; k < 3; ++k) {
    switch (order.Order[k]) {
      case 'D':
        d = num[k];
        break;
      case 'M':
        m = num[k];
        break;
      default:
        y = num[k];
        yDigits = digits[k];
    }
  }
  // Goes by the digits typed, not by the value: "24" is expanded, "0024" stays the year 24.
  if (yDigits <= 2) y = ExpandTwoDigitYear(y, settings.TwoDigitYearCenturyWindow);
  return TryEncodeDateParts(y, m, d, value);
}

bool TryReadTime(const QString& text, const TDateFormatSettings& settings, double& value) {
  const QChar sep = settings.TimeSeparator.isNull() ? QLatin1Char(':') : settings.TimeSeparator;
  int pos = 0;
  int ampm = -1;
  SkipBlanks(text, pos);
  // The marker may stand before or after the time. Once found here it is not looked for again, so
  // a second one is left over and fails the end check.
  if (MatchMarker(text, pos, settings, ampm)) SkipBlanks(text, pos);
  int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
  if (!ReadNumber(text, pos, 2, hour, digits)) return false;
  bool hasMinute = false;
  auto at = [&](QChar c) { return pos < text.size() && text[pos] == c; };
  if (at(sep)) {
    ++pos;
    if (!ReadNumber(text, pos, 2, minute, digits)) return false;
    hasMinute = true;
    if (at(sep)) {
      ++pos;
      if (!ReadNumber(text, pos, 2, second, digits)) return false;
      // The digits are taken as a count of milliseconds, so "1:02:03.5" means 5 ms, in line with
      // the unpadded "z" token.
      if (at(sep) || at(QLatin1Char('.')) || at(settings.DecimalSeparator)) {
        ++pos;
        if (!ReadNumber(text, pos, 3, msec, digits)) return false;
      }
    }
  }
  SkipBlanks(text, pos);
  if (ampm < 0 && MatchMarker(text, pos, settings, ampm)) SkipBlanks(text, pos);
  if (pos != text.size()) return false;
  // A bare number is a time only with a marker: "7 pm" is accepted, "7" is not.
  if (ampm < 0 && !hasMinute) return false;
  if (ampm >= 0) {
    // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (hour < 1 || hour > 12) return false;
    if (hour == 12) hour = 0;
    if (ampm == 1) hour += 12;
  }
  return TryEncodeTimeParts(hour, minute, second, msec, value);
}
