#pragma once
// The numeric edit: a line edit that filters typed keys, formats and clamps numbers.
// Its settings and all number logic are in TVardokCxNumericEditProperties, a plain
// object that works on a text, a caret and a locale; the edit applies it to the
// keys and the focus changes of a QLineEdit. The edit's locale (QWidget::locale)
// is the user locale whose decimal separator it types and shows.

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include "objectmanager/controls/vardok_spell_check.h"

class TVardokCxNumericEditProperties {
 public:
  // What a typed character does.
  enum TKeyAction : quint8 { ka_Pass, ka_Drop, ka_ReplaceNext };

  qint32 Decimals = 0;
  bool Signed = false;
  bool Exponent = false;
  bool General = false;
  bool EmptyZero = true;
  // No range while both are equal.
  double MinValue = 0.0;
  double MaxValue = 0.0;

  // Copies every setting of another numeric properties object.
  void Assign(const TVardokCxNumericEditProperties& Source) { *this = Source; }

  // The key filter: control characters pass; a character outside the allowed set is
  // dropped; with Decimals > 0 a digit behind full decimals is dropped at the end of
  // the text and replaces the character after the caret elsewhere.
  TKeyAction KeyAction(QChar AKey, const QString& AText, qint32 ACaret, const QLocale& ALocale) const;
  // Empty is valid; otherwise the trimmed text converts to a real (with Exponent,
  // General or decimals) or to an integer.
  bool IsDisplayValueValid(const QString& DisplayValue, const QLocale& ALocale) const;
  bool HasRange() const;
  double Clamp(double AValue) const;
  // The text as a real, clamped; MinValue when it is no number.
  double ValueOfText(const QString& AText, const QLocale& ALocale) const;
  // The text that shows AValue; empty for 0 with EmptyZero.
  QString TextOfValue(double AValue, const QLocale& ALocale) const;
  // The form stored in data: "." as decimal separator.
  QString NumericText(const QString& AText, const QLocale& ALocale) const;
};

class TVardokCxNumericEdit : public QLineEdit {
 public:
  explicit TVardokCxNumericEdit(QWidget* AParent = nullptr);

  TVardokCxNumericEditProperties& Properties() { return FProperties; }
  const TVardokCxNumericEditProperties& Properties() const { return FProperties; }

  void DefineIntegerInput();
  void DefineFloatInput(qint32 ADecimals, bool ASigned, bool AExponent, bool AGeneral);

  double Value() const;
  void SetValue(double AValue);
  qint32 ValueInt() const;
  void SetValueInt(qint32 AValue) { SetValue(AValue); }
  QString AsVardokNumericText() const;
  bool IsDisplayValueValid() const;

  TVardokSpellCheckHook& SpellCheck() { return FSpellCheck; }
  void SetOnEditSpellCheck(TV_EditSpellCheck AHandler) { FSpellCheck.SetOnEditSpellCheck(std::move(AHandler), text()); }
  void SpellCheckChanged(bool Value, TV_EditSpellCheck AHandler) {
    FSpellCheck.SpellCheckChanged(Value, std::move(AHandler), text());
  }

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  // Clamps into the range, with a beep, when the text lies outside it.
  void focusOutEvent(QFocusEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  TVardokCxNumericEditProperties FProperties;
  TVardokSpellCheckHook FSpellCheck{this};
};
