/*
 * Checks a combo box's text as it changes and shows the result in a small label to its right. A
 * text change runs through Change to DoChange, which asks ValidationOf for an image index and
 * message, lets a callback alter them and then updates the label. The sign exists only after the
 * first call of Notify(); until then text changes and resizes pass without effect on it.
 */
#include "objectmanager/controls/vardok_combo_box.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "core/messages.h"

TVardokValidation ValidationOf(TSimpleCheckMethod AMethod, const QString& AText) {
  TVardokValidation v;
  const auto invalid = [&v](quint16 AMsg, const QString& AArg) {
    v.ImageIndex = VardokInvalidImageIndex;
    // A null argument picks the plain message. The file checks pass a text already known to be
    // non-empty, so they take the format branch.
    v.Message = AArg.isNull() ? GetMsgText(AMsg) : GetMsgTextFmt(AMsg, {AArg});
  };
  const QFileInfo info(AText);
  switch (AMethod) {
    case scm_FileName:
    case scm_FolderName:
      if (AText.isEmpty()) break;
      if (AMethod == scm_FileName ? info.isFile() : info.isDir())
        v.ImageIndex = VardokValidImageIndex;
      else
        invalid(AMethod == scm_FileName ? 3692 : 8212, AText);
      break;
    case scm_FileNameNotExists:
      if (AText.isEmpty()) break;
      if (info.exists())
        invalid(10105, AText);
      else
        v.ImageIndex = VardokValidImageIndex;
      break;
    case scm_CheckEmpty:
      // The text is not trimmed, so a single blank passes here, while TVardokComboBox::IsEmpty
      // reports it as empty.
      if (AText.isEmpty())
        invalid(10382, QString());
      else
        v.ImageIndex = VardokValidImageIndex;
      break;
    case scm_None:
      break;
  }
  return v;
}

// The label is a sibling of the owner, because a child would be clipped to the owner's rectangle.
TVardokEditNotify::TVardokEditNotify(QWidget* AOwner)
    : FOwner(AOwner), FValidationImage(new QLabel(AOwner ? AOwner->parentWidget() : nullptr)) {
  FValidationImage->setFixedSize(16, 16);
  FValidationImage->setAttribute(Qt::WA_TranslucentBackground);
  FValidationImage->setVisible(FOwner && FOwner->isVisible());
}

TVardokEditNotify::~TVardokEditNotify() {
  // The sign lives on the owner's parent; without one it is ours to free.
  if (!FValidationImage->parent()) delete FValidationImage;
}

void TVardokEditNotify::DoChange(const QString& AText) {
  FLast = ValidationOf(CheckMethod, AText);
  // The callback gets references into FLast, so it has to run before the tooltip and the property
  // are read from there.
  if (OnRefreshValidationImage) OnRefreshValidationImage(AText, FLast.ImageIndex, FLast.Message);
  FValidationImage->setToolTip(FLast.Message);
  FValidationImage->setVisible(FOwner && FOwner->isVisible());
  // The picture is the host's image of that index; the index itself is the state.
  FValidationImage->setProperty("VardokImageIndex", FLast.ImageIndex);
  FValidationImage->update();
}

void TVardokEditNotify::DoResize() {
  if (!FOwner) return;
  const QRect g = FOwner->geometry();
  // QRect::right() is the last pixel inside, so an owner at x 10 with width 100 has right 109 and
  // the sign starts at 115.
  FValidationImage->move(g.right() + 1 + 5, g.top() + 2);
}

TVardokComboBox::TVardokComboBox(QWidget* AParent) : QComboBox(AParent) {
  setEditable(true);
  connect(this, &QComboBox::currentTextChanged, this, [this](const QString& AText) { Change(AText); });
}

TVardokComboBox::~TVardokComboBox() = default;

TVardokEditNotify& TVardokComboBox::Notify() {
  if (!FNotify) FNotify = std::make_unique<TVardokEditNotify>(this);
  return *FNotify;
}

bool TVardokComboBox::IsEmpty() const { return currentText().trimmed().isEmpty(); }

void TVardokComboBox::SetVardokHelpText(const QString& Value) {
  addItem(Value);
  setCurrentIndex(0);
}

void TVardokComboBox::Change(const QString& AText) {
  if (FNotify) FNotify->DoChange(AText);
}

void TVardokComboBox::resizeEvent(QResizeEvent* AEvent) {
  if (FNotify) FNotify->DoResize();
  QComboBox::resizeEvent(AEvent);
}

TVardokCBDropDown::TVardokCBDropDown(QWidget* AParent) : TVardokComboBox(AParent) {}

void TVardokCBDropDown::SetVardokHelpText(const QString& Value) {
  setEditable(false);
  TVardokComboBox::SetVardokHelpText(Value);
}
