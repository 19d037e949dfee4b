#pragma once
// The order of day, month and year for dates shown to users, and dates written in it.

#include <QString>
#include <array>

// Entries 0 (day), 1 (month) or 2 (year) in display order. Written once when the
// configuration starts (InitDateOrder), read afterwards.
extern std::array<quint8, 3> DateOrder;
// "DD", "MM" and "YYYY" in the order of DateOrder, joined by "/" ("DD/MM/YYYY").
extern QString DateOrderFormat;

// Sets DateOrder and DateOrderFormat from the short date format of the process-wide
// date format settings.
void InitDateOrder();
// Day and month with 2 digits, year with 4, in DateOrder with the locale's date separator;
// a date that cannot be decoded gives blanks of the same widths.
QString StrFormatDateOrdered(double date);
// "dd.mm.yyyy" to the ordered form; empty for an empty text.
QString StrDMYToOrderedDate(const QString& text);
// The ordered date, a blank and the time as hours and minutes.
QString StrFormatDateAndTime(double date);
// A date typed in the configured order with the locale's separator or "." to "dd.mm.yyyy";
// a text that is no date comes back unchanged.
QString StrNormalizeDate(const QString& text);
// StrNormalizeDate of the part before the first blank; the rest is kept as it stands.
QString StrNormalizeDateTime(const QString& text);
