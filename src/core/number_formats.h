#pragma once
// Number formats ("8.3", "2cutdec", ".2p*0.001", "1grdDS,", "sig3") and the
// rewriting of number texts by them. Values in table records are texts, so everything
// here takes and returns text; a text that is no number passes through unchanged.
// The locale's decimal separator comes from the locale argument (a copy; by default the
// application's locale); no process-wide setting is changed.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <initializer_list>

enum TFormatNumberOption : quint8 {
  fnop_plus = 0,           // "+": a "+" before results that are 0 or positive
  fnop_elevation = 1,      // "a": base value minus the value
  fnop_cutdecimals = 2,    // "cutdec": trailing zeros of the fraction removed
  fnop_keepdecimals = 3,   // "d": as many decimals as the source text has
  fnop_absolute = 4,       // "p": the absolute value
  fnop_grad = 5,           // "grd": degrees, minutes and seconds
  fnop_exponent = 6,       // "e": exponent form
  fnop_significant = 7,    // "sig" and 1 or 2 digits
};

// A set of options stored as one byte, bit i standing for option i.
class TFormatNumberOptions {
 public:
  constexpr TFormatNumberOptions() = default;
  constexpr TFormatNumberOptions(std::initializer_list<TFormatNumberOption> options) {
    for (TFormatNumberOption o : options) Include(o);
  }
  static constexpr TFormatNumberOptions FromByte(quint8 bits) {
    TFormatNumberOptions r;
    r.FBits = bits;
    return r;
  }
  constexpr quint8 ToByte() const { return FBits; }
  constexpr bool Contains(TFormatNumberOption o) const { return (FBits >> o) & 1U; }
  constexpr void Include(TFormatNumberOption o) { FBits = static_cast<quint8>(FBits | (1U << o)); }
  constexpr void Exclude(TFormatNumberOption o) {
    FBits = static_cast<quint8>(FBits & ~(1U << o));
  }
  constexpr bool IsEmpty() const { return FBits == 0; }
  friend constexpr bool operator==(TFormatNumberOptions a, TFormatNumberOptions b) {
    return a.FBits == b.FBits;
  }

 private:
  quint8 FBits = 0;
};

// The characters a text must consist of to be taken as a number at all.
inline constexpr QStringView NumberCharSet = u"0123456789+-<>.,eE";

// True when a non-empty text consists only of the given characters.
bool StrHasOnlyChars(const QString& text, QStringView chars);

// Reads a format text into its parts; only what it holds is changed, except the decimal
// character, which is set to none (U+0000) first. Never fails. Decimals above
// MaxFixedDecimals read as MaxFixedDecimals.
void StrParseNumberFormatSpec(const QString& formatText, qint32& width, qint32& decimals,
                              TFormatNumberOptions& options, double& factor, QChar& decimalChar,
                              quint8& significantDigits);
void StrReadNumberFormatSpec(const QString& formatText, qint32& decimals, TFormatNumberOptions& options,
                             double& factor, QChar& decimalChar, quint8& significantDigits);
// Presets width 0, decimals 0, no options and factor 1, then reads the format text.
void StrReadNumberFormatBasic(const QString& formatText, qint32& width, qint32& decimals,
                              TFormatNumberOptions& options, double& factor);

// Rewrites a number text; a decimal character of U+0000 means the locale's.
QString StrFormatNumberText(const QString& text, qint32 decimals, TFormatNumberOptions options,
                            double baseValue, double factor, QChar decimalChar,
                            quint8 significantDigits, const QLocale& locale = QLocale());
QString StrFormatNumberWithOptions(const QString& text, qint32 decimals,
                                   TFormatNumberOptions options, const QLocale& locale = QLocale());
QString StrFormatNumberDecimals(const QString& text, qint32 decimals,
                                const QLocale& locale = QLocale());
// Two decimals unless the format text says otherwise.
QString StrFormatNumberBySpec(const QString& text, const QString& formatText, double baseValue,
                              const QLocale& locale = QLocale());
// The text unchanged for an empty format text.
QString StrApplyNumberFormat(const QString& text, const QString& formatText, double baseValue,
                             const QLocale& locale = QLocale());

// Removes trailing zeros of the fraction; a blank separator means "." or "," whichever the
// text holds exactly once. "1.2300E5" gives "1.23E5".
QString StrTrimTrailingZeros(const QString& text, QChar decimalSeparator);

// a <op> b for two number texts by CompareReals; op is ">=", "<=", "<>", ">", "<" or "=".
// False when either text is no number or the operator is unknown.
bool CompareNumberTexts(const QString& a, const QString& b, const QString& op);
