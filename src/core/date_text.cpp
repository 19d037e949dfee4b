/*
 * Converts between date texts and day-count values, and between text forms by reading into a value
 * and writing it out again. The fixed-position readers pick parts by character position and do not
 * look at the separators, while the format-driven ones work on a copy of the process-wide
 * settings. Failure is reported in three ways: a result of 0, an EVardokError, or a flag, so a
 * caller has to know which family it uses. The date writers treat 0 as "no date" and give an empty
 * text, whereas the time writers show it as midnight. Ordered texts depend on DateOrder, which
 * must be set beforehand.
 */
#include "core/date_text.h"

#include <QDateTime>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"

namespace {

// Characters pos..pos+len-1 counted from 1; what lies outside the text is left out.
QString Mid1(const QString& s, int pos, int len) { return s.mid(pos - 1, len); }

// The integer of a part's leading digits after leading blanks and a sign; 0 without digits.
int LeadingInt(const QString& part) {
  // Reading ends at the first character that is no digit, so "7." gives 7 and "x7" gives 0. The
  // bound on value stops after six digits at most, which keeps the int from overflowing.
  int i = 0;
  while (i < part.size() && part[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == QLatin1Char('-') || part[i] == QLatin1Char('+'))) {
    negative = part[i] == QLatin1Char('-');
    ++i;
  }
  int value = 0;
  while (i < part.size() && part[i] >= QLatin1Char('0') && part[i] <= QLatin1Char('9') &&
         value < 100000)
    value = value * 10 + (part[i++].unicode() - '0');
  return negative ? -value : value;
}

// The strict integer conversion: false when the text is no integer.
bool StrictInt(const QString& text, int& value) {
  // The check comes first so that the conversion only sees text already accepted as an integer.
  if (!StrIsInt(text)) return false;
  value = StrParseInt(text);
  return true;
}

QString ZeroPad(int value, int width) {
  // Pads but does not cut: a number longer than the width is written in full.
  return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString QuoteSingle(const QString& s) {
  QString r = s;
  // Inner quotes are doubled so that DequoteSingle can tell them from the closing one: a'b becomes
  // 'a''b'.
  r.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// Outer single quotes dropped, doubled inner quotes halved; reading stops at the closing quote.
QString DequoteSingle(const QString& s) {
  // Text without an opening quote comes back unchanged; if the closing quote is absent, reading
  // runs to the end.
  if (!s.startsWith(QLatin1Char('\''))) return s;
  QString r;
  for (int i = 1; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('\'')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
        r += QLatin1Char('\'');
        // Steps over the second quote of a pair, which would otherwise be taken for the closing
        // quote.
        ++i;
        continue;
      }
      break;
    }
    r += s[i];
  }
  return r;
}

// NaN is tested separately, before the comparison with zero.
bool IsZeroOrNaN(double v) { return std::isnan(v) || CompareReals(v, 0.0) == 0; }

QString DatePartDMY(const TDateTimeParts& p) {
  return ZeroPad(p.Day, 2) + QLatin1Char('.') + ZeroPad(p.Month, 2) + QLatin1Char('.') +
         ZeroPad(p.Year, 4);
}

QString TimePartFull(const TDateTimeParts& p) {
  return ZeroPad(p.Hour, 2) + QLatin1Char(':') + ZeroPad(p.Minute, 2) + QLatin1Char(':') +
         ZeroPad(p.Second, 2) + QLatin1Char(':') + ZeroPad(p.MSec, 3);
}

QString TimePartHM(const TDateTimeParts& p) {
  return ZeroPad(p.Hour, 2) + QLatin1Char(':') + ZeroPad(p.Minute, 2);
}

[[noreturn]] void RaiseConvertError(const QString& pattern, const QString& text) {
  throw EVardokError::CreateStr(pattern.arg(text));
}

// The value of a date-time written by a display format (the common core of
// StrFormatDateText and StrFormatDate); empty on any failure.
QString FormatDateValue(double date, const QString& format) {
  // Formats shorter than two characters, the empty one included, give an empty text.
  if (format.size() < 2) return QString();
  // This word selects the plain number instead of a date, and must be tested before its letters
  // are read as a pattern.
  if (format.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0)
    return StrFormatFloatLocale(date);
  // A quoted format asks for a quoted result: the quotes come off here and are put back around the
  // finished text.
  const bool quoted = format.startsWith(QLatin1Char('\''));
  const QString fmt = quoted ? DequoteSingle(format) : format;
  QChar sep = QLatin1Char('.');
  // The first character other than D, M or Y becomes the date separator, after skipping a leading
  // "#". "DD/MM/YYYY" gives "/", so the "/" in the pattern is written as itself and not as the
  // locale's separator; "YYYYMMDD" has none and keeps ".".
  for (int i = fmt.startsWith(QLatin1Char('#')) ? 1 : 0; i < fmt.size(); ++i) {
    const QChar u = fmt[i].toUpper();
    if (u != QLatin1Char('D') && u != QLatin1Char('M') && u != QLatin1Char('Y')) {
      sep = fmt[i];
      break;
    }
  }
  TDateFormatSettings fs = *DateFormatSettings();
  fs.DateSeparator = sep;
  // A ":" in a pattern stands for the configured time separator; this makes it come out as a real
  // colon.
  if (fmt.contains(QLatin1Char(':'))) fs.TimeSeparator = QLatin1Char(':');
  fs.ShortDateFormat = fmt;
  QString result;
  // "ddddd" expands to the short date format, which was just set to the caller's format.
  if (!TryFormatDateTimePattern(QStringLiteral("ddddd"), date, fs, result)) return QString();
  return quoted ? QuoteSingle(result) : result;
}

}  // namespace

// ---- Fixed-position readers ---------------------------------------------------

double StrParseDateDMY(const QString& text) {
  double value = 0;
  // Expects day, month and year at positions 1, 4 and 7, as in "31.12.2024". Parts are read
  // leniently, and a combination that is no date gives 0 without an exception. A two-digit year is
  // taken literally: "31.12.24" means the year 24.
  if (!TryEncodeDateParts(LeadingInt(Mid1(text, 7, 4)), LeadingInt(Mid1(text, 4, 2)),
                          LeadingInt(Mid1(text, 1, 2)), value))
    return 0;
  return value;
}

double StrParseDateOrdered(const QString& text) {
  int day = 0, month = 0, year = 0;
  int pos = 1;
  for (quint8 entry : DateOrder) {
    // The year takes four characters and the other parts two; the extra step below skips one
    // separator. In year, month, day order the parts start at 1, 6 and 9.
    const int width = entry == 2 ? 4 : 2;
    const int v = LeadingInt(Mid1(text, pos, width));
    if (entry == 0)
      day = v;
    else if (entry == 1)
      month = v;
    else
      year = v;
    pos += width + 1;
  }
  double value = 0;
  return TryEncodeDateParts(year, month, day, value) ? value : 0;
}

double StrParseDateTimeYMDHNS(const QString& text) {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  // Positions follow "2024-12-31 14:05:09". All six parts must be strict integers, so a text
  // without seconds gives 0; anything after the seconds is ignored.
  if (!StrictInt(Mid1(text, 1, 4), y) || !StrictInt(Mid1(text, 6, 2), m) ||
      !StrictInt(Mid1(text, 9, 2), d) || !StrictInt(Mid1(text, 12, 2), h) ||
      !StrictInt(Mid1(text, 15, 2), n) || !StrictInt(Mid1(text, 18, 2), s))
    return 0;
  double date = 0, time = 0;
  if (!TryEncodeDateParts(y, m, d, date) || !TryEncodeTimeParts(h, n, s, 0, time)) return 0;
  return CombineDateAndTime(date, time);
}

double StrParseDateTimeDMY(const QString& text) {
  // Empty text means no date and returns 0, while parts out of range raise EVardokError.
  if (text.isEmpty()) return 0;
  double date = 0, time = 0;
  if (!TryEncodeDateParts(StrParseInt(Mid1(text, 7, 4)), StrParseInt(Mid1(text, 4, 2)),
                          StrParseInt(Mid1(text, 1, 2)), date))
    RaiseConvertError(QStringLiteral("'%1' is not a valid date and time"), text);
  // Up to ten characters is a date alone and leaves the time at midnight. Longer texts follow the
  // layout of StrFormatDateTimeFull, "31.12.2024 14:05:09:123", with the time parts at 12, 15, 18
  // and 21.
  if (text.size() >= 11 &&
      !TryEncodeTimeParts(StrParseInt(Mid1(text, 12, 2)), StrParseInt(Mid1(text, 15, 2)),
                          StrParseInt(Mid1(text, 18, 2)), StrParseInt(Mid1(text, 21, 3)), time))
    RaiseConvertError(QStringLiteral("'%1' is not a valid date and time"), text);
  return CombineDateAndTime(date, time);
}

double StrParseTime(const QString& text) {
  if (text.isEmpty()) return 0;
  double time = 0;
  // Same layout as the time in StrParseDateTimeDMY, shifted to start at 1: "14:05:09:123". Values
  // out of range raise EVardokError, so callers that must not fail check with StrIsTime first.
  if (!TryEncodeTimeParts(StrParseInt(Mid1(text, 1, 2)), StrParseInt(Mid1(text, 4, 2)),
                          StrParseInt(Mid1(text, 7, 2)), StrParseInt(Mid1(text, 10, 3)), time))
    RaiseConvertError(QStringLiteral("'%1' is not a valid time"), text);
  return time;
}

double StrParseDateYMD(const QString& text) {
  // Accepts the compact form with or without the single quotes that StrFormatDateSQL can add:
  // '20241231' and 20241231 give the same value.
  const QString s = StrStripEnclosingChar(text, QLatin1Char('\''));
  int y = 0, m = 0, d = 0;
  double value = 0;
  if (!StrictInt(Mid1(s, 1, 4), y) || !StrictInt(Mid1(s, 5, 2), m) ||
      !StrictInt(Mid1(s, 7, 2), d) || !TryEncodeDateParts(y, m, d, value))
    return 0;
  return value;
}

double StrTryParseISODate(const QString& text, bool& ok) {
  ok = false;
  QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
  // An invalid result returns with ok still false, which tells a failure apart from a true value
  // of 0.
  if (!dt.isValid()) return 0;
  // A text without an offset is taken as UTC already.
  if (dt.timeSpec() == Qt::LocalTime)
    dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
  else
    dt = dt.toUTC();
  ok = true;
  // DateTimeValueFromQt does not convert zones, so the shift to UTC has to be done before this
  // call. "2024-12-31T23:30:00-01:00" thus yields 2025-01-01 00:30, while the same text without
  // the offset keeps 23:30.
  return DateTimeValueFromQt(dt);
}

double StrParseDateTimeFlexible(const QString& text) {
  bool ok = false;
  // The order of attempts decides the meaning: text that reads as a number is a day count, so
  // "45657" is 2024-12-31. ISO comes next and the day-first form last.
  const double number = StrParseFloatOk(text, ok);
  if (ok) return number;
  const double iso = StrTryParseISODate(text, ok);
  if (ok) return iso;
  try {
    // This reader signals bad text by throwing; the catch turns that into 0, so callers cannot
    // tell it from an empty text.
    return StrParseDateTimeDMY(text);
  } catch (const EVardokError&) {
    return 0;
  }
}

double StrToDateWithFormat(const QString& text, const QString& shortDateFormat,
                           QChar dateSeparator) {
  // Works on a copy, leaving the shared record untouched. Parts are found by the order and
  // separator given here, not by fixed positions, and an unreadable text raises EVardokError.
  TDateFormatSettings fs = *DateFormatSettings();
  fs.ShortDateFormat = shortDateFormat;
  fs.DateSeparator = dateSeparator;
  double value = 0;
  if (!TryReadDate(text, fs, value)) RaiseConvertError(QStringLiteral("'%1' is not a valid date"), text);
  return value;
}

// ---- Checks ---------------------------------------------------------------------

bool StrIsDateDMY(const QString& text) {
  // An empty text counts as valid, so a field left blank passes; callers that require a date must
  // test for that themselves.
  if (text.isEmpty()) return true;
  TDateFormatSettings fs = *DateFormatSettings();
  fs.ShortDateFormat = QStringLiteral("DD.MM.YYYY");
  fs.DateSeparator = QLatin1Char('.');
  double value = 0;
  // Reads part by part, so days and months of one digit, as in "1.2.2024", pass too.
  return TryReadDate(text, fs, value);
}

bool StrIsTime(const QString& text) {
  if (text.isEmpty()) return true;
  int h = 0, n = 0, s = 0, z = 0;
  // Hour and minute are required; seconds and milliseconds may be absent and then count as 0, but
  // if present they must be integers. The range check follows at the end.
  if (!StrictInt(Mid1(text, 1, 2), h) || !StrictInt(Mid1(text, 4, 2), n)) return false;
  const QString sec = Mid1(text, 7, 2);
  const QString ms = Mid1(text, 10, 3);
  if (!sec.isEmpty() && !StrictInt(sec, s)) return false;
  if (!ms.isEmpty() && !StrictInt(ms, z)) return false;
  return IsValidTimeParts(h, n, s, z);
}

bool StrIsDateTimeDMY(const QString& text) {
  // The character between date and time is skipped unchecked. Since both checks accept an empty
  // text, a date alone passes, and so does an empty text.
  return StrIsDateDMY(text.left(10)) && StrIsTime(text.mid(11));
}

// ---- Fixed-form writers -----------------------------------------------------------

QString StrFormatDateDMY(double date) {
  TDateTimeParts p;
  // A value of 0 is the "no date" result of the readers, so it is written as empty text and not as
  // 30.12.1899.
  if (IsZeroOrNaN(date) || !TryDecodeDateTime(date, p)) return QString();
  return DatePartDMY(p);
}

QString StrFormatDateTimeFull(double dateTime) {
  TDateTimeParts p;
  if (IsZeroOrNaN(dateTime) || !TryDecodeDateTime(dateTime, p)) return QString();
  // Milliseconds follow a colon, not a point: "31.12.2024 14:05:09:123". StrParseDateTimeDMY reads
  // this form back by position.
  return DatePartDMY(p) + QLatin1Char(' ') + TimePartFull(p);
}

QString StrFormatDateTimeDMYHM(double dateTime) {
  TDateTimeParts p;
  if (IsZeroOrNaN(dateTime) || !TryDecodeDateTime(dateTime, p)) return QString();
  return DatePartDMY(p) + QLatin1Char(' ') + TimePartHM(p);
}

QString StrFormatTimeOfDay(double dateTime) { return StrFormatTimeFull(dateTime); }

QString StrFormatTimeHM(double dateTime) {
  TDateTimeParts p;
  // There is no test for zero here, because 0 is a proper time of day and gives "00:00". Only a
  // value that cannot be decoded gives an empty text.
  if (!TryDecodeDateTime(dateTime, p)) return QString();
  return TimePartHM(p);
}

QString StrFormatDateTimeISO(double dateTime) {
  TDateTimeParts p;
  // Unlike the day-first writers, this one writes 0 as a date, 1899-12-30 at midnight.
  if (!TryDecodeDateTime(dateTime, p)) return QString();
  return ZeroPad(p.Year, 4) + QLatin1Char('-') + ZeroPad(p.Month, 2) + QLatin1Char('-') +
         ZeroPad(p.Day, 2) + QLatin1Char(' ') + TimePartFull(p);
}

QString StrFormatTimeFull(double dateTime) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(dateTime, p)) return QString();
  return TimePartFull(p);
}

// ---- Text-to-text conversions -----------------------------------------------------

QString StrDateDMYToSortable(const QString& dmyText, const QString& timeText) {
  // Rearranges characters without checking them: "31.12.2024" and "14:05" give "20241231 14:05".
  // With the year first and fixed widths, comparing the texts also compares the times.
  return Mid1(dmyText, 7, 4) + Mid1(dmyText, 4, 2) + Mid1(dmyText, 1, 2) + QLatin1Char(' ') +
         (timeText.isEmpty() ? QStringLiteral("00:00") : timeText);
}

QString StrFormatDateSQL(double date, bool quote) {
  // The detour through the day-first text drops the time of day and turns 0 into an empty text.
  // With quote set, such a missing date therefore comes out as two single quotes.
  const QString text = StrFormatDateText(StrFormatDateDMY(date), QStringLiteral("YYYYMMDD"));
  return quote ? QuoteSingle(text) : text;
}

QString StrDMYDateToOrdered(const QString& dmyText) {
  return StrFormatDateOrdered(StrParseDateDMY(dmyText));
}

QString StrOrderedDateToDMY(const QString& text) {
  // Text that is no date reads as 0, which the writer turns into an empty text.
  return StrFormatDateDMY(StrParseDateOrdered(text));
}

QString StrOrderedDateToDMYOrEmpty(const QString& text) {
  const QString dmy = StrOrderedDateToDMY(text);
  return StrIsDateDMY(dmy) ? dmy : QString();
}

QString StrOrderedDateTimeToDMY(const QString& text) {
  // The date takes the first ten characters and the time starts at the twelfth, so the date must
  // be written in full width.
  const QString date = StrOrderedDateToDMYOrEmpty(text.left(10));
  if (date.isEmpty()) return QString();
  double time = 0;
  // A missing or unreadable time is no error: the date is returned alone.
  if (!TryReadTime(text.mid(11), *DateFormatSettings(), time)) return date;
  return date + QLatin1Char(' ') + StrFormatTimeOfDay(time);
}

QString StrFormatDateTimeTextOrdered(const QString& dmyDateTime, bool longTime) {
  // Raises EVardokError for a text with parts out of range, unlike the readers that answer with 0.
  const double value = StrParseDateTimeDMY(dmyDateTime);
  // Holding the shared pointer keeps this snapshot alive while its fields are passed by reference.
  const auto fs = DateFormatSettings();
  QString time;
  TryFormatDateTimePattern(longTime ? fs->LongTimeFormat : fs->ShortTimeFormat, value, *fs, time);
  return StrFormatDateOrdered(value) + QLatin1Char(' ') + time;
}

QString StrFormatDateText(const QString& dmyText, const QString& format) {
  if (dmyText.isEmpty()) return QString();
  // Only the date is read, so time letters in the format show midnight; StrFormatDateTimeTextAs
  // keeps the time.
  return FormatDateValue(StrParseDateDMY(dmyText), format);
}

QString StrFormatDate(double date, const QString& format) { return FormatDateValue(date, format); }

QString StrFormatDateTextAs(const QString& dmyText, const QString& format) {
  return format.isEmpty() ? StrDMYToOrderedDate(dmyText) : StrFormatDateText(dmyText, format);
}

QString StrFormatDateTimeTextAs(const QString& dmyDateTime, const QString& format) {
  // Without a format the text is returned as given, not brought into the display order as
  // StrFormatDateTextAs does.
  if (format.isEmpty()) return dmyDateTime;
  return StrFormatDate(StrParseDateTimeDMY(dmyDateTime), format);
}

QString StrFormatTimeTextAs(const QString& timeText, const QString& timeFormat) {
  if (timeFormat.isEmpty()) return timeText;
  TDateFormatSettings fs = *DateFormatSettings();
  double time = 0;
  // The text is read with the process-wide settings; the caller's format applies only to the
  // output.
  if (!TryReadTime(timeText, fs, time))
    RaiseConvertError(QStringLiteral("'%1' is not a valid time"), timeText);
  fs.LongTimeFormat = timeFormat;
  QString result;
  // "tt" expands to the long time format, which now holds the caller's format.
  TryFormatDateTimePattern(QStringLiteral("tt"), time, fs, result);
  return result;
}

QString StrDateWithFormatToDMY(const QString& text, const QString& shortDateFormat,
                               QChar dateSeparator) {
  try {
    return StrFormatDateDMY(StrToDateWithFormat(text, shortDateFormat, dateSeparator));
  } catch (const EVardokError&) {
    // Turns the exception of StrToDateWithFormat into an empty text, so callers test for emptiness
    // instead of catching.
    return QString();
  }
}

QChar GetDateFormatSeparator(const QString& shortDateFormat) {
  // "/" wins over "-" if both occur; a format with neither, including one without separators,
  // gives ".".
  if (shortDateFormat.contains(QLatin1Char('/'))) return QLatin1Char('/');
  if (shortDateFormat.contains(QLatin1Char('-'))) return QLatin1Char('-');
  return QLatin1Char('.');
}

QString StrDateTextToDMY(const QString& text, const QString& shortDateFormat) {
  // Without a format the text is taken over unchecked.
  if (shortDateFormat.isEmpty()) return text;
  return StrDateWithFormatToDMY(text, shortDateFormat, GetDateFormatSeparator(shortDateFormat));
}

QString StrFormatDateTimeText(const QString& text, const QString& shortDateFormat, bool withTime) {
  if (text.isEmpty()) return QString();
  // The first blank splits date from time, so the date part may have any length but must not
  // contain blanks.
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  const QString datePart = blank < 0 ? text : text.left(blank);
  const QString timePart = blank < 0 ? QString() : text.mid(blank + 1);
  QString result = StrDateTextToDMY(datePart, shortDateFormat);
  if (withTime) {
    // StrIsTime guards StrParseTime, which throws on bad ranges. A missing or invalid time becomes
    // midnight, so the result has a time whenever withTime is set.
    const bool hasTime = !timePart.isEmpty() && StrIsTime(timePart);
    result += QLatin1Char(' ') + (hasTime ? StrFormatTimeOfDay(StrParseTime(timePart))
                                          : QStringLiteral("00:00:00:000"));
  }
  return result;
}

// ---- Other values ----------------------------------------------------------------

QString StrExpandShortDate(const QString& text) {
  // Inserts dots into a text of digits only: "311219" becomes "31.12.19". Eight digits already
  // carry the full year, so "31122024" becomes "31.12.2024" and skips the step below.
  QString result = Mid1(text, 1, 2) + QLatin1Char('.') + Mid1(text, 3, 2) + QLatin1Char('.') +
                   text.mid(4);
  if (result.size() == 8) {
    const QString yy = Mid1(result, 7, 2);
    int year = 0;
    // The century has a fixed limit, not the moving window of the settings: 19 becomes 2019 and 20
    // becomes 1920. If the last two characters are no integer, the short form stays.
    if (StrictInt(yy, year))
      result = result.left(6) + (year > 19 ? QStringLiteral("19") : QStringLiteral("20")) + yy;
  }
  return result;
}

QString StrFormatDuration(qint32 seconds) {
  QString result;
  const auto add = [&result](qint32 amount, const char* unit) {
    // Parts of zero are left out and each part brings its own leading blank, so the result starts
    // with one. Zero or negative seconds give an empty text.
    if (amount > 0) result += QLatin1Char(' ') + QString::number(amount) + QLatin1String(unit);
  };
  // Each remainder removes the larger units before the division: 90061 gives " 1d 1h 1min 1s".
  add(seconds / 86400, "d");
  add(seconds % 86400 / 3600, "h");
  add(seconds % 3600 / 60, "min");
  add(seconds % 60, "s");
  return result;
}

double TruncDateTimeToMinute(double dateTime) {
  TDateTimeParts p;
  double date = 0, time = 0;
  // Decoding rounds to the millisecond before seconds are dropped, so a time less than half a
  // millisecond before 14:06 becomes 14:06, not 14:05. Rebuilding from parts also keeps dates
  // before 1899-12-30 right, where the time counts away from zero. A value that cannot be decoded
  // is returned unchanged.
  if (!TryDecodeDateTime(dateTime, p) || !TryEncodeDateParts(p.Year, p.Month, p.Day, date) ||
      !TryEncodeTimeParts(p.Hour, p.Minute, 0, 0, time))
    return dateTime;
  return CombineDateAndTime(date, time);
}

double AddTimeHHNN(double dateTime, const QString& timeText) {
  int h = 0, n = 0;
  double time = 0;
  // The time is read from fixed positions, as in "08:30"; if it is unreadable or out of range, the
  // date-time comes back unchanged.
  if (!StrictInt(Mid1(timeText, 1, 2), h) || !StrictInt(Mid1(timeText, 4, 2), n) ||
      !TryEncodeTimeParts(h, n, 0, 0, time))
    return dateTime;
  // Days are whole numbers, so passing midnight moves to the next day by itself: 45657.75 plus
  // "12:00" gives 45658.25, 06:00 on the following day.
  return dateTime + time;
}

void GetMonthOffsetFrom(double date, int startMonth, int& year, int& month) {
  TDateTimeParts p;
  // Year 0 and month 0 mark a date that cannot be decoded.
  if (!TryDecodeDateTime(date, p)) {
    year = 0;
    month = 0;
    return;
  }
  year = p.Year;
  // Counts months from 1 at startMonth and names the year in which that twelve-month span began.
  // With a start in April, April 2024 is month 1 of 2024, while March 2024 gives 0 and is
  // corrected to month 12 of 2023. One correction is enough for a startMonth of 1 to 12, as the
  // lowest result is -10.
  month = p.Month - startMonth + 1;
  if (month <= 0) {
    year -= 1;
    month += 12;
  }
}
