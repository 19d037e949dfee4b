#pragma once
// The spell-check hook the edit controls share, and the two edits that only add it to
// their base: the button edit and the combo box with free text and a list. An owner sets
// OnEditSpellCheck; the edit hands it a checker with its text and caret after every
// change, and underlines the findings the owner put there below the text.

#include <QComboBox>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "framework/persistent/valid_info.h"

class TVardokSpellCheckHook {
 public:
  explicit TVardokSpellCheckHook(QWidget* AEdit) : FEdit(AEdit) {}

  const TV_EditSpellCheck& OnEditSpellCheck() const { return FHandler; }
  // A handler checks AText at once (caret 0); none frees the checker. The underline
  // area is repainted either way.
  void SetOnEditSpellCheck(TV_EditSpellCheck AHandler, const QString& AText);
  // The handler when Value is set, else none.
  void SpellCheckChanged(bool Value, TV_EditSpellCheck AHandler, const QString& AText) {
    SetOnEditSpellCheck(Value ? std::move(AHandler) : TV_EditSpellCheck(), AText);
  }
  // With a handler: the checker (made or emptied) takes the text and caret and the
  // handler fills its findings; the underline area is repainted.
  void Check(const QString& AText, qint32 ACaret);
  TVardokEditSpellChecker* Checker() const { return FChecker.get(); }
  bool HasFindings() const { return FChecker && FChecker->SpellElements().Count() > 0; }
  // Underlines the findings in AArea with the edit's font (after the edit painted).
  void Paint(const QRect& AArea) const;

 private:
  QWidget* FEdit;
  TV_EditSpellCheck FHandler;
  std::unique_ptr<TVardokEditSpellChecker> FChecker;
};

// Where a line edit underlines: from the bottom of the line its text is drawn in to
// the bottom of the control, across the text's width.
QRect VardokLineEditUnderlineArea(const QLineEdit& AEdit);

class TVardokPxButtonEdit : public QLineEdit {
 public:
  explicit TVardokPxButtonEdit(QWidget* AParent = nullptr);

  // Called with the button's index when the button is pressed.
  std::function<void(qint32 AButtonIndex)> OnButtonClick;

  TVardokSpellCheckHook& SpellCheck() { return FSpellCheck; }
  void SetOnEditSpellCheck(TV_EditSpellCheck AHandler) { FSpellCheck.SetOnEditSpellCheck(std::move(AHandler), text()); }
  void SpellCheckChanged(bool Value, TV_EditSpellCheck AHandler) {
    FSpellCheck.SpellCheckChanged(Value, std::move(AHandler), text());
  }

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  TVardokSpellCheckHook FSpellCheck{this};
};

// Free text plus a list of proposals.
class TVardokPxComboBox : public QComboBox {
 public:
  explicit TVardokPxComboBox(QWidget* AParent = nullptr);

  TVardokSpellCheckHook& SpellCheck() { return FSpellCheck; }
  void SetOnEditSpellCheck(TV_EditSpellCheck AHandler) {
    FSpellCheck.SetOnEditSpellCheck(std::move(AHandler), currentText());
  }
  void SpellCheckChanged(bool Value, TV_EditSpellCheck AHandler) {
    FSpellCheck.SpellCheckChanged(Value, std::move(AHandler), currentText());
  }
  // Below the inner text field, across its width.
  QRect UnderlineArea() const;

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  TVardokSpellCheckHook FSpellCheck{this};
};
