#pragma once
// Dates and times as texts. Date-time values are doubles counting days from 1899-12-30
// (the fraction is the time of day); 0 stands for a missing date in most writers, NaN is
// invalid. The fixed forms are read and written by character position (1-based below):
//   DMY date            dd.mm.yyyy
//   DMY date-time       dd.mm.yyyy hh:nn:ss:zzz   (a colon before the milliseconds)
//   DMY date and minute dd.mm.yyyy hh:nn
//   ISO-like date-time  yyyy-mm-dd hh:nn:ss:zzz
//   time, short time    hh:nn:ss:zzz, hh:nn
//   compact date        yyyymmdd
// Only routines that say so use the locale's formats; they convert with a private copy of
// the process-wide date format settings (core/date_format_settings.h).

#include <QChar>
#include <QString>

// ---- Fixed-position readers ---------------------------------------------------
// Day 1-2, month 4-5, year 7-10, each the integer of its leading digits; 0 when invalid.
double StrParseDateDMY(const QString& text);
// A date whose parts stand in DateOrder (2, 2 and 4 characters, one separator after each).
double StrParseDateOrdered(const QString& text);
// Year 1-4, month 6-7, day 9-10, hour 12-13, minute 15-16, second 18-19; 0 when invalid.
double StrParseDateTimeYMDHNS(const QString& text);
// The DMY date-time (time parts from 11 characters on). Empty gives 0; a text that is no
// valid date-time raises EVardokError.
double StrParseDateTimeDMY(const QString& text);
// hh:nn:ss:zzz as a time of day; empty gives 0; no valid time raises EVardokError.
double StrParseTime(const QString& text);
// yyyymmdd, optionally in single quotes; 0 when invalid.
double StrParseDateYMD(const QString& text);
// An ISO 8601 date or date-time, converted to UTC (a text without offset counts as UTC).
double StrTryParseISODate(const QString& text, bool& ok);
// A number is the value itself; else ISO 8601; else the DMY date-time; else 0.
double StrParseDateTimeFlexible(const QString& text);
// The locale's date reading with the given short date format and separator; raises
// EVardokError when the text is no date.
double StrToDateWithFormat(const QString& text, const QString& shortDateFormat,
                           QChar dateSeparator);

// ---- Checks (an empty text is valid) ---------------------------------------------
bool StrIsDateDMY(const QString& text);
bool StrIsTime(const QString& text);
bool StrIsDateTimeDMY(const QString& text);

// ---- Fixed-form writers -----------------------------------------------------------
QString StrFormatDateDMY(double date);            // empty for NaN or 0
QString StrFormatDateTimeFull(double dateTime);   // empty for NaN or 0
QString StrFormatDateTimeDMYHM(double dateTime);  // empty for NaN or 0
QString StrFormatTimeOfDay(double dateTime);      // empty for NaN; 0 is "00:00:00:000"
QString StrFormatTimeHM(double dateTime);         // empty for NaN
// The two below test nothing; a value that cannot be decoded gives an empty text.
QString StrFormatDateTimeISO(double dateTime);
QString StrFormatTimeFull(double dateTime);

// ---- Text-to-text conversions -----------------------------------------------------
// yyyymmdd of a DMY text, a blank and the time text (" 00:00" without one).
QString StrDateDMYToSortable(const QString& dmyText, const QString& timeText = QString());
// yyyymmdd, optionally as an SQL text literal.
QString StrFormatDateSQL(double date, bool quote);
QString StrDMYDateToOrdered(const QString& dmyText);
QString StrOrderedDateToDMY(const QString& text);
QString StrOrderedDateToDMYOrEmpty(const QString& text);
QString StrOrderedDateTimeToDMY(const QString& text);
// Raises like StrParseDateTimeDMY.
QString StrFormatDateTimeTextOrdered(const QString& dmyDateTime, bool longTime);
// A DMY text written by a display format ("YYYYMMDD", "'DD.MM.YYYY'", "NUMERIC", ...);
// empty when it cannot be written.
QString StrFormatDateText(const QString& dmyText, const QString& format);
QString StrFormatDate(double date, const QString& format);
QString StrFormatDateTextAs(const QString& dmyText, const QString& format);
// Raises like StrParseDateTimeDMY when a format is given.
QString StrFormatDateTimeTextAs(const QString& dmyDateTime, const QString& format);
// Raises EVardokError for an unreadable time when a format is given.
QString StrFormatTimeTextAs(const QString& timeText, const QString& timeFormat);
QString StrDateWithFormatToDMY(const QString& text, const QString& shortDateFormat,
                               QChar dateSeparator);
QChar GetDateFormatSeparator(const QString& shortDateFormat);
QString StrDateTextToDMY(const QString& text, const QString& shortDateFormat);
QString StrFormatDateTimeText(const QString& text, const QString& shortDateFormat, bool withTime);

// ---- Other values ----------------------------------------------------------------
// ddmmyy or ddmmyyyy to dd.mm.yy(yy); two-digit years 00-19 are 20yy, 20-99 are 19yy.
QString StrExpandShortDate(const QString& text);
// " 1d 1h 1min 1s"; empty for 0 and negative durations.
QString StrFormatDuration(qint32 seconds);
double TruncDateTimeToMinute(double dateTime);
double AddTimeHHNN(double dateTime, const QString& timeText);
// Year and month counted from a start month (1-12) of the year.
void GetMonthOffsetFrom(double date, int startMonth, int& year, int& month);
