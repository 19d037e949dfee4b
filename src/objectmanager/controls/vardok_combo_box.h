#pragma once
// The combo box with a validation sign: TVardokEditNotify watches a control's text
// and shows, right of it, whether the text names an existing file or folder, a file
// that does not exist yet, or anything at all. The check itself (ValidationOf) is
// plain and works on the text alone.

#include <QComboBox>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QLabel;

enum TSimpleCheckMethod : quint8 {
  scm_None = 0,
  scm_FileName = 1,
  scm_FolderName = 2,
  scm_FileNameNotExists = 3,
  scm_CheckEmpty = 4,
};

// The image indexes of the shared image list for a valid and an invalid input.
inline constexpr qint32 VardokValidImageIndex = 364;
inline constexpr qint32 VardokInvalidImageIndex = 420;

struct TVardokValidation {
  qint32 ImageIndex = -1;
  QString Message;
};

// The sign and message for a text: -1 and no message when nothing is to be said.
TVardokValidation ValidationOf(TSimpleCheckMethod AMethod, const QString& AText);

class TVardokEditNotify {
 public:
  explicit TVardokEditNotify(QWidget* AOwner);
  ~TVardokEditNotify();
  TVardokEditNotify(const TVardokEditNotify&) = delete;
  TVardokEditNotify& operator=(const TVardokEditNotify&) = delete;

  TSimpleCheckMethod CheckMethod = scm_None;
  // May change the image index and the message of a check.
  std::function<void(const QString&, qint32&, QString&)> OnRefreshValidationImage;

  // Checks AText and shows the result beside the owner.
  void DoChange(const QString& AText);
  // Places the sign 5 pixels right of the owner and 2 below its top.
  void DoResize();

  const TVardokValidation& LastValidation() const { return FLast; }
  QLabel* ValidationImage() const { return FValidationImage; }

 private:
  QWidget* FOwner;
  QLabel* FValidationImage;
  TVardokValidation FLast;
};

class TVardokComboBox : public QComboBox {
 public:
  explicit TVardokComboBox(QWidget* AParent = nullptr);
  ~TVardokComboBox() override;

  // Created on first use.
  TVardokEditNotify& Notify();
  // The trimmed text is empty.
  bool IsEmpty() const;
  // Adds the text to the items and selects item 0.
  virtual void SetVardokHelpText(const QString& Value);

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void Change(const QString& AText);
  std::unique_ptr<TVardokEditNotify> FNotify;
};

// The combo box with free text; a help text switches it to a fixed list.
class TVardokCBDropDown : public TVardokComboBox {
 public:
  explicit TVardokCBDropDown(QWidget* AParent = nullptr);
  void SetVardokHelpText(const QString& Value) override;
};
