#pragma once
// Small platform services of model code: opening a document with the program
// associated with it, asking for such a program, the description of a file type,
// modal message dialogs with texts and button captions from the message store,
// and two memory figures for diagnostics.
//
// The service has no desktop: NoUserInterface is true from the start, so a
// message dialog is logged and answers 0 at once, and the shell is not asked.
// A host with a user interface clears the switch and installs a message-dialog
// presenter; ShowMessageDialog then prepares the dialog (wrapped text, button
// captions, default button, position) and the presenter shows it. Without a
// presenter there is no platform dialog, and a dialog answers as with
// NoUserInterface.
//
// Everything here belongs to the main thread.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "core/messages.h"

// While true, message dialogs return 0 at once and the shell is not asked.
extern bool NoUserInterface;

enum TMsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : quint8 {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose,
};
inline constexpr int MsgDlgBtnCount = 12;

// A set of buttons (bit n stands for the button of value n).
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> btns) {
    for (TMsgDlgBtn b : btns) Include(b);
  }
  constexpr void Include(TMsgDlgBtn b) { FBits |= static_cast<quint16>(1u << b); }
  constexpr bool Contains(TMsgDlgBtn b) const { return (FBits >> b) & 1u; }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr bool operator==(const TMsgDlgButtons&) const = default;

 private:
  quint16 FBits = 0;
};

// Modal results of the platform's dialogs.
enum TModalResult : qint32 {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};
// The modal result of pressing the button (mbHelp closes nothing: mrNone).
TModalResult ModalResultOfButton(TMsgDlgBtn ABtn);
// The caption of a button in the interface language (messages 1729, 1730, 1651,
// 1652, 3006 to 3010, 1733, 2684); empty for mbClose, which keeps the platform's.
QString MsgDlgButtonCaption(TMsgDlgBtn ABtn);

// ---- Shell and file types ------------------------------------------------------------
// Opens the file with the program associated with it; the outcome is not reported.
void ShellOpenDocument(const QString& AFileName);
// Whether a program is associated with the extension (or another association text).
bool HasAssociatedApplication(const QString& AAssociation);
// The description of the file type of the extension, with or without its dot;
// empty for an empty extension or an unknown type; "<extension>-File" (message
// 2523) for a known type without description.
QString GetFileTypeDescription(const QString& AExtension);

// ---- Memory figures ---------------------------------------------------------------------
// Bytes held by the memory allocator for the program, wrapped at 32 bits.
qint32 GetAllocatedMemorySize();
// The reference value minus GetAllocatedMemorySize, wrapped at 32 bits.
qint32 GetFreeMemorySize();
// The reference value of GetFreeMemorySize: 1 at start; nothing changes it.
extern qint32 FreeMemoryReference;

// ---- Message dialogs --------------------------------------------------------------------
// A dialog prepared for the presenter.
struct TMessageDialogRequest {
  QString Text;  // wrapped to lines of at most 60 characters
  QString Caption;
  TMsgDlgType DlgType = mtInformation;
  // The buttons of the set in their order, each with its caption (empty for mbClose).
  QList<TMsgDlgBtn> Buttons;
  QStringList ButtonCaptions;
  // Index into Buttons of the default and focused button; -1 for none.
  qint32 DefaultButtonIndex = -1;
  qint32 HelpContext = 0;
  // Centre the dialog on the main window (the point had -1 in it) ...
  bool CenterOnMainWindow = false;
  // ... else place it at Point by PlacementMode (MessageDialogPlacement).
  QPoint Point;
  qint32 PlacementMode = 0;
};
// Shows the dialog modally and answers its modal result.
using TMessageDialogPresenter = std::function<qint32(const TMessageDialogRequest& ARequest)>;
// Installs the presenter (empty: none).
void SetMessageDialogPresenter(TMessageDialogPresenter APresenter);

// The dialog's top-left corner for a point and placement mode: none for mode 0
// (the dialog keeps its own position); mode 2 centres the dialog on the point;
// any other mode puts its corner on the point. A corner on none of the monitors
// becomes (0, 0).
std::optional<QPoint> MessageDialogPlacement(const QPoint& APoint, qint32 AMode,
                                             const QSize& ADialogSize,
                                             const QList<QRect>& AMonitors);
// The 1-based position of the default button among the buttons of the set; the
// first button when the default button is not in the set.
qint32 MessageDialogDefaultPosition(TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton);

// ADefaultPosition is 1-based among the shown buttons (0: none). X = -1 centres
// the dialog on UICurrentActiveCenter of the UI bridge. The modal result; 0 when
// the dialog is not shown.
qint32 ShowMessageDialog(const QString& AText, const QString& ACaption, TMsgDlgType ADlgType,
                         TMsgDlgButtons AButtons, qint32 ADefaultPosition, qint32 AHelpContext,
                         qint32 X, qint32 Y, qint32 APlacementMode);
qint32 ShowMessageDialogDef(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                            TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType, qint32 X, qint32 Y,
                            qint32 APlacementMode);
// An OK box centred on the active centre.
qint32 ShowMessageBox(const QString& AText, const QString& ACaption, TMsgDlgType ADlgType);
void ShowMessageBoxRes(quint16 ATextMsg, quint16 ACaptionMsg, TMsgDlgType ADlgType);
void ShowMessageBoxResFmt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                          TMsgDlgType ADlgType);
qint32 AskMessageBox(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                     TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType);
qint32 AskMessageBoxRes(quint16 ATextMsg, quint16 ACaptionMsg, TMsgDlgButtons AButtons,
                        TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType);
qint32 AskMessageBoxResFmt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                           TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton,
                           TMsgDlgType ADlgType);
qint32 AskMessageBoxAt(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                       TMsgDlgBtn ADefaultButton, const QPoint& APoint, TMsgDlgType ADlgType,
                       qint32 APlacementMode);
qint32 AskMessageBoxResFmtAt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                             TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton,
                             const QPoint& APoint, TMsgDlgType ADlgType, qint32 APlacementMode);
