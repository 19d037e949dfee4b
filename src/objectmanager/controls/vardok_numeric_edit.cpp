/*
 * Reads numbers from the text of a line edit, writes them back and decides which typed keys reach
 * the base class. The text is the only store: Value parses and clamps it anew on each call, and
 * SetValue replaces it with formatted text. A key goes through KeyAction first, while the range is
 * applied to the visible text only when the focus leaves, so until then Value can differ from what
 * is shown. Changing FProperties does not reformat the text, so the settings belong before
 * SetValue.
 */
#include "objectmanager/controls/vardok_numeric_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"

namespace {

// Group separators are neither written nor accepted. Where "." groups and "," is the decimal
// separator, "1.234" is therefore refused instead of being read as 1234.
QLocale Plain(const QLocale& ALocale) {
  QLocale l = ALocale;
  l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return l;
}

bool ToReal(const QString& AText, const QLocale& ALocale, double& AValue) {
  bool ok = false;
  AValue = Plain(ALocale).toDouble(AText.trimmed(), &ok);
  return ok;
}

}  // namespace

TVardokCxNumericEditProperties::TKeyAction TVardokCxNumericEditProperties::KeyAction(QChar AKey,
                                                                                     const QString& AText,
                                                                                     qint32 ACaret,
                                                                                     const QLocale& ALocale) const {
  if (AKey.unicode() < 32) return ka_Pass;
  const QString separator = ALocale.decimalPoint();
  const QString key(AKey);
  if (Exponent || General) {
    const bool allowed = AKey.isDigit() || key == u"+" || key == u"-" || key == u"E" || key == u"e" ||
                         key == separator;
    return allowed ? ka_Pass : ka_Drop;
  }
  if (AKey >= u'0' && AKey <= u'9') {
    const qsizetype sep = AText.indexOf(separator);
    // Digits before the separator stay free. With Decimals 2 and "1.25", sep is 1 and 4 - 1 - 1 =
    // 2 decimals are full: a digit at caret 4 is dropped, at caret 2 it replaces the "2", and at
    // caret 1 it passes.
    if (Decimals > 0 && sep >= 0 && sep < ACaret && AText.size() - sep - separator.size() >= Decimals)
      return ACaret >= AText.size() ? ka_Drop : ka_ReplaceNext;
    return ka_Pass;
  }
  if (Signed && (key == u"+" || key == u"-")) return ka_Pass;
  if (Decimals > 0 && key == separator && !AText.contains(separator)) return ka_Pass;
  return ka_Drop;
}

bool TVardokCxNumericEditProperties::IsDisplayValueValid(const QString& DisplayValue, const QLocale& ALocale) const {
  const QString text = DisplayValue.trimmed();
  if (text.isEmpty()) return true;
  if (Exponent || General || Decimals > 0) {
    double v = 0;
    return ToReal(text, ALocale, v);
  }
  bool ok = false;
  // A number outside the qint32 range fails here too, so 2147483648 is invalid.
  text.toInt(&ok);
  return ok;
}

bool TVardokCxNumericEditProperties::HasRange() const { return CompareReals(MinValue, MaxValue) != 0; }

double TVardokCxNumericEditProperties::Clamp(double AValue) const {
  if (!HasRange()) return AValue;
  if (AValue < MinValue) return MinValue;
  if (AValue > MaxValue) return MaxValue;
  return AValue;
}

double TVardokCxNumericEditProperties::ValueOfText(const QString& AText, const QLocale& ALocale) const {
  double v = 0;
  // MinValue also answers for empty text, even without a range; with the default bounds that is 0.
  if (!ToReal(AText, ALocale, v)) return MinValue;
  return Clamp(v);
}

QString TVardokCxNumericEditProperties::TextOfValue(double AValue, const QLocale& ALocale) const {
  if (EmptyZero && CompareReals(AValue, 0.0) == 0) return QString();
  if (IsNanOrInfinite(AValue)) return QString();
  // General wins over Exponent, and Decimals counts only when neither is set.
  if (General) return Plain(ALocale).toString(AValue, 'g', 16);
  if (Exponent) return StrFormatFloatExponentLocale(AValue, ALocale);
  if (Decimals < 1) {
    qint64 rounded = 0;
    return TryRound(AValue, rounded) ? QString::number(rounded) : QString();
  }
  return StrFormatFloatFixedLocale(AValue, Decimals, ALocale);
}

QString TVardokCxNumericEditProperties::NumericText(const QString& AText, const QLocale& ALocale) const {
  const double value = ValueOfText(AText, ALocale);
  if (EmptyZero && CompareReals(value, 0.0) == 0) return QString();
  // The typed digits are kept rather than formatted from the number, so "1,50" becomes "1.50" with
  // its last zero.
  if (Decimals != 0) return QString(AText).replace(ALocale.decimalPoint(), QStringLiteral("."));
  qint64 rounded = 0;
  return TryRound(value, rounded) ? QString::number(rounded) : QString();
}

TVardokCxNumericEdit::TVardokCxNumericEdit(QWidget* AParent) : QLineEdit(AParent) {
  setAlignment(Qt::AlignLeft);
  FProperties.EmptyZero = true;
  QObject::connect(this, &QLineEdit::textChanged, this,
                   [this](const QString& AText) { FSpellCheck.Check(AText, cursorPosition()); });
}

void TVardokCxNumericEdit::paintEvent(QPaintEvent* AEvent) {
  QLineEdit::paintEvent(AEvent);
  FSpellCheck.Paint(VardokLineEditUnderlineArea(*this));
}

void TVardokCxNumericEdit::DefineIntegerInput() { DefineFloatInput(0, true, false, false); }

void TVardokCxNumericEdit::DefineFloatInput(qint32 ADecimals, bool ASigned, bool AExponent, bool AGeneral) {
  FProperties.Decimals = ADecimals;
  FProperties.Signed = ASigned;
  FProperties.Exponent = AExponent;
  FProperties.General = AGeneral;
}

double TVardokCxNumericEdit::Value() const { return FProperties.ValueOfText(text(), locale()); }

void TVardokCxNumericEdit::SetValue(double AValue) { setText(FProperties.TextOfValue(AValue, locale())); }

qint32 TVardokCxNumericEdit::ValueInt() const {
  qint64 rounded = 0;
  // A value that cannot be rounded gives 0, while one that is merely too large is cut to the
  // qint32 limits: 3000000000 gives 2147483647.
  if (!TryRound(Value(), rounded)) return 0;
  return static_cast<qint32>(std::clamp<qint64>(rounded, INT32_MIN, INT32_MAX));
}

QString TVardokCxNumericEdit::AsVardokNumericText() const { return FProperties.NumericText(text(), locale()); }

bool TVardokCxNumericEdit::IsDisplayValueValid() const { return FProperties.IsDisplayValueValid(text(), locale()); }

void TVardokCxNumericEdit::keyPressEvent(QKeyEvent* AEvent) {
  const QString typed = AEvent->text();
  if (typed.size() != 1) {
    QLineEdit::keyPressEvent(AEvent);
    return;
  }
  switch (FProperties.KeyAction(typed.at(0), text(), cursorPosition(), locale())) {
    case TVardokCxNumericEditProperties::ka_Drop:
      AEvent->accept();
      return;
    case TVardokCxNumericEditProperties::ka_ReplaceNext:
      // The base class overwrites a selection, so selecting one character makes the digit replace
      // it: 7 typed at caret 2 of "1.25" gives "1.75".
      setSelection(cursorPosition(), 1);
      break;
    case TVardokCxNumericEditProperties::ka_Pass:
      break;
  }
  QLineEdit::keyPressEvent(AEvent);
}

void TVardokCxNumericEdit::focusOutEvent(QFocusEvent* AEvent) {
  QLineEdit::focusOutEvent(AEvent);
  if (!FProperties.HasRange()) return;
  double v = 0;
  // Text that is no number counts as 0 here, not as MinValue. With a range of 5 to 10 an empty
  // field beeps and shows 5; with -5 to 5 it stays empty.
  if (!ToReal(text(), locale(), v)) v = 0;
  const double c = FProperties.Clamp(v);
  if (CompareReals(c, v) != 0) {
    QApplication::beep();
    SetValue(c);
  }
}
