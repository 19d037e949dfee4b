/*
 * Runs the owner's spell check on an edit's text and draws the findings below it. Each text change
 * leads to Check, which fills the checker through the handler and requests a repaint; the edit's
 * paintEvent then paints itself first and calls Paint with the area for the underlines. The
 * handler runs synchronously inside the text change.
 */
#include "objectmanager/controls/vardok_spell_check.h"

#include <QAction>
#include <QPainter>
#include <QStyle>

void TVardokSpellCheckHook::SetOnEditSpellCheck(TV_EditSpellCheck AHandler, const QString& AText) {
  FHandler = std::move(AHandler);
  if (FHandler)
    Check(AText, 0);
  else
    FChecker.reset();
  FEdit->update();
}

void TVardokSpellCheckHook::Check(const QString& AText, qint32 ACaret) {
  if (FHandler) {
    // The checker object is reused, so old findings must go before the handler adds new ones, or
    // they would pile up with every change.
    if (FChecker)
      FChecker->FSpellElements.FreeAll();
    else
      FChecker = std::make_unique<TVardokEditSpellChecker>();
    FChecker->SetContent(AText);
    FChecker->SetCursorPos(ACaret);
    FHandler(FEdit, FChecker.get());
  }
  FEdit->update();
}

void TVardokSpellCheckHook::Paint(const QRect& AArea) const {
  // Without findings no painter is opened. Paint must run inside the edit's paintEvent, as Qt
  // allows painting on a widget only there.
  if (!HasFindings()) return;
  QPainter painter(FEdit);
  painter.setFont(FEdit->font());
  FChecker->DrawSpellElements(&painter, AArea);
}

QRect VardokLineEditUnderlineArea(const QLineEdit& AEdit) {
  // The caret's rectangle gives the line the text is drawn in and, less the text before
  // the caret, where the (possibly scrolled) text begins.
  const QRect caret = AEdit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int textLeft = caret.center().x() - AEdit.fontMetrics().horizontalAdvance(AEdit.text().left(AEdit.cursorPosition()));
  const int lineBottom = caret.bottom() + 1;
  const QRect field = AEdit.contentsRect().marginsRemoved(AEdit.textMargins());
  // Scrolled text can start left of the field: with textLeft -40 and a right edge of 99 the width
  // is 140. Width and height stay at least 1 when there is no room.
  return QRect(textLeft, lineBottom, qMax(1, field.right() - textLeft + 1), qMax(1, AEdit.rect().bottom() - lineBottom + 1));
}

TVardokPxButtonEdit::TVardokPxButtonEdit(QWidget* AParent) : QLineEdit(AParent) {
  QAction* button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  QObject::connect(button, &QAction::triggered, this, [this] {
    if (OnButtonClick) OnButtonClick(0);
  });
  QObject::connect(this, &QLineEdit::textChanged, this,
                   [this](const QString& AText) { FSpellCheck.Check(AText, cursorPosition()); });
}

void TVardokPxButtonEdit::paintEvent(QPaintEvent* AEvent) {
  QLineEdit::paintEvent(AEvent);
  FSpellCheck.Paint(VardokLineEditUnderlineArea(*this));
}

TVardokPxComboBox::TVardokPxComboBox(QWidget* AParent) : QComboBox(AParent) {
  setEditable(true);
  // Enter must not add the free text to the list of proposals.
  setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(this, &QComboBox::editTextChanged, this, [this](const QString& AText) {
    FSpellCheck.Check(AText, lineEdit() ? lineEdit()->cursorPosition() : 0);
  });
}

QRect TVardokPxComboBox::UnderlineArea() const {
  const QLineEdit* field = lineEdit();
  if (!field) return QRect(contentsRect().left(), contentsRect().bottom(), contentsRect().width(), 1);
  const QRect inner = field->geometry();
  // The area comes in the inner field's coordinates, but the hook paints on the combo box, so the
  // field's offset is added.
  const int textLeft = VardokLineEditUnderlineArea(*field).left() + inner.left();
  return QRect(textLeft, inner.bottom() + 1, qMax(1, inner.right() - textLeft + 1), qMax(1, rect().bottom() - inner.bottom()));
}

void TVardokPxComboBox::paintEvent(QPaintEvent* AEvent) {
  QComboBox::paintEvent(AEvent);
  FSpellCheck.Paint(UnderlineArea());
}
