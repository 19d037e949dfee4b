#pragma once
// Numbers as text. Machine text (stored values, SQL literals, exchange files, JSON)
// always uses "." and no grouping; reading accepts "," or "." and gives NaN for a
// text that is not a number. Routines ending in Locale write the locale's decimal
// separator; they work on a copy of the locale they are given (by default the
// application's default locale) and never change process-wide settings.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The number of texts StrSplitNumbers fills.
inline constexpr int NumberSplitTextCount = 160;

// The most decimals a fixed number text gets, whatever a format or a stored field
// asks: values are rounded to at most this many decimals (RoundToDecimals takes a
// signed byte), so any further decimal could only be a padding zero.
inline constexpr qint32 MaxFixedDecimals = 127;

// ---- Formatting reals ------------------------------------------------------
// General format with 15 significant digits: "0.1", "1E15", "1E-5", "NAN".
QString StrFormatFloatDot(double x);
QString StrFormatFloatLocale(double x, const QLocale& locale = QLocale());
// Rounded with RoundToDecimals, then fixed with 15 digits and the decimals: "2.35";
// at most MaxFixedDecimals decimals.
QString StrFormatFloatFixed(double x, qint32 decimals);
QString StrFormatFloatFixedLocale(double x, qint32 decimals, const QLocale& locale = QLocale());
// The number StrFormatFloatFixed(x, decimals) reads back as, made without the text;
// false where only the text can tell (values beyond the exact digits, NAN, INF).
bool StrFixedTextNumber(double x, qint32 decimals, double& value);
// x rounded to 0 to 22 decimals when that is j / 10^decimals for a whole j from 1 to
// below 10^14: StrFormatFloatFixed gives the same text for it as for x, and that text
// reads as it. False for any other number (zero, tiny, huge, NaN, other decimals).
bool StrFixedShortNumber(double x, qint32 decimals, double& rounded);
// General format with 12 digits, exponent forms written out: "1000000000000000".
QString StrFormatFloatShort(double x);
QString StrFormatFloatShortLocale(double x, const QLocale& locale = QLocale());
// Grouped integer part, locale separators, the decimals (at most MaxFixedDecimals);
// no currency sign.
QString StrFormatFloatGrouped(double x, qint32 decimals, const QLocale& locale = QLocale());
// Exponent form with a trimmed mantissa: "1.0E+20", "1.23456E+2", "0.0E+0".
QString StrFormatFloatExponent(double x);
QString StrFormatFloatExponentLocale(double x, const QLocale& locale = QLocale());
// An exponent form written out in fixed notation ("1.5E-7" -> "0.00000015").
QString StrExpandExponent(const QString& text, const QLocale& locale = QLocale());
QString StrFormatFloatRounded(double x, qint8 decimals);
QString StrFormatNumberTextRounded(const QString& text, qint8 decimals);
QString StrFormatNumberTextRoundedLocale(const QString& text, qint8 decimals,
                                         const QLocale& locale = QLocale());
// "1024 Bytes", "1.5 KB", ...
QString StrFormatByteSize(qint64 count, const QLocale& locale = QLocale());
// Zeros in front up to the width; a "-" counts and the zeros go before it ("0-5").
QString StrFormatIntZeroPad(qint64 value, qint32 width);
// The list separator of the locale, Windows-style: ";" where "," is the decimal separator.
QString LocaleListSeparator(const QLocale& locale = QLocale());
QString StrUseLocaleDecimalSeparator(const QString& text, const QLocale& locale = QLocale());
QString StrUseDotDecimalSeparator(const QString& text, const QLocale& locale = QLocale());

// ---- Reading reals ---------------------------------------------------------
// "," read as "."; blanks trimmed; NaN for an empty text or one that is no number.
double StrParseFloat(const QString& text);
double StrParseFloatOk(const QString& text, bool& ok);
bool StrTryParseFloat(const QString& text, double& value);
// The quick road for the plain texts numbers are kept as (digits with an optional "-"
// and "."): the value StrParseFloat gives, without its general syntax. False for any
// other text, which then goes the general way.
bool StrParsePlainFloat(QStringView text, double& value);
bool StrIsFloat(const QString& text);
// "." only, trailing blanks not allowed; raises EVardokError
// "'<text>' is not a valid floating point value" for an empty or invalid text.
double StrParseFloatStrict(const QString& text);
bool StrIsFloatLocale(const QString& text, const QLocale& locale = QLocale());
bool StrSameFloat(const QString& a, const QString& b);
bool StrSameFloatStrict(const QString& a, const QString& b);

// ---- Integers and number-text inspection -----------------------------------
// Decimal or hexadecimal ("$", "x", "X", "0x", "0X") signed 32-bit; 0 when invalid.
qint32 StrParseInt(const QString& text);
bool StrIsInt(const QString& text);
// Upper-case hex digits, optional leading "$"; other characters count -1.
qint32 HexStrToInt(const QString& text);
bool StrSplitLeadingInt(const QString& text, qint32& value, QString& rest);
qint32 StrCountDecimals(const QString& text);
void StrCountNumberDigits(const QString& text, quint8& before, quint8& after);
// Fills texts with exactly NumberSplitTextCount entries (unused ones empty).
void StrSplitNumbers(const QString& text, QChar decimalSeparator, QStringList& texts,
                     bool useListSeparator, const QLocale& locale = QLocale());
// Conditions such as "PH >= 7" against a name and a value.
bool StrEvalNumericCondition(const QString& condition, const QString& name, double value);
