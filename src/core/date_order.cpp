/*
 * Derives the display order of day, month and year from the process-wide short date format, then
 * writes and reads dates in that order. InitDateOrder fills the two globals that the other
 * routines use, so it has to run after the short date format is set and before ordered dates are
 * handled. Normalising goes from typed text through a date value to "dd.mm.yyyy".
 */
#include "core/date_order.h"

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"

std::array<quint8, 3> DateOrder{0, 1, 2};
QString DateOrderFormat = QStringLiteral("DD/MM/YYYY");

void InitDateOrder() {
  const QString pattern = DateFormatSettings()->ShortDateFormat;
  int set = 0;
  QChar previous = QLatin1Char(' ');
  for (QChar c : pattern) {
    // A letter counts only where it differs from the character before it, so "mm/dd/yyyy" stores
    // 1, 0, 2. The bound keeps further letter groups from writing past the third entry.
    if (set >= 3) break;
    const QChar u = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? c.toUpper() : c;
    if (u != previous) {
      if (u == QLatin1Char('D'))
        DateOrder[set++] = 0;
      else if (u == QLatin1Char('M'))
        DateOrder[set++] = 1;
      else if (u == QLatin1Char('Y'))
        DateOrder[set++] = 2;
    }
    previous = u;
  }
  QStringList parts;
  for (quint8 entry : DateOrder)
    parts << (entry == 0 ? QStringLiteral("DD") : entry == 1 ? QStringLiteral("MM") : QStringLiteral("YYYY"));
  DateOrderFormat = parts.join(QLatin1Char('/'));
}

QString StrFormatDateOrdered(double date) {
  TDateTimeParts p;
  // The reset to zeros makes a failed decode come out as blanks in the switch below.
  if (!TryDecodeDateTime(date, p)) p = TDateTimeParts();
  const QChar sep = DateFormatSettings()->DateSeparator;
  QString result;
  for (int k = 0; k < 3; ++k) {
    switch (DateOrder[k]) {
      case 0:
        result += p.Day == 0 ? QStringLiteral("  ") : StrFormatIntZeroPad(p.Day, 2);
        break;
      case 1:
        result += p.Month == 0 ? QStringLiteral("  ") : StrFormatIntZeroPad(p.Month, 2);
        break;
      default:
        result += p.Year == 0 ? QStringLiteral("    ") : StrFormatIntZeroPad(p.Year, 4);
    }
    if (k < 2 && !sep.isNull()) result += sep;
  }
  return result;
}

QString StrDMYToOrderedDate(const QString& text) {
  if (text.isEmpty()) return QString();
  return StrFormatDateOrdered(StrParseDateDMY(text));
}

QString StrFormatDateAndTime(double date) {
  return StrFormatDateOrdered(date) + QLatin1Char(' ') + StrFormatTimeHM(date);
}

QString StrNormalizeDate(const QString& text) {
  TDateFormatSettings fs = *DateFormatSettings();
  QString dotted = text;
  // Both the locale's separator and "." are accepted because the first is turned into the second
  // before reading.
  if (!fs.DateSeparator.isNull()) dotted.replace(fs.DateSeparator, QLatin1Char('.'));
  fs.DateSeparator = QLatin1Char('.');
  // The format supplies the order of the parts and, for a text of digits only, the widths 2, 2 and
  // 4; its slashes do not have to match the text.
  fs.ShortDateFormat = DateOrderFormat;
  double value = 0;
  if (!TryReadDate(dotted, fs, value)) return text;
  return StrFormatDateDMY(value);
}

QString StrNormalizeDateTime(const QString& text) {
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  if (blank < 0) return StrNormalizeDate(text);
  return StrNormalizeDate(text.left(blank)) + QLatin1Char(' ') + text.mid(blank + 1);
}
