// Shell, file-type, memory and message-dialog helpers.

#include "core/shell_dialogs.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by its own macro, Clang by __has_feature. The second test is
// nested because a preprocessor without __has_feature could not parse its call on the same line.
#define VARDOK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDOK_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef VARDOK_ADDRESS_SANITIZER
#include <cstddef>
// Provided by the sanitizer runtime (its public allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "core/text_search.h"
#include "core/ui_bridge.h"
#include "core/vardok_format.h"

bool NoUserInterface = true;
qint32 FreeMemoryReference = 1;

namespace {

Q_LOGGING_CATEGORY(lcDialogs, "vardok.dialogs")

// Longest line of a dialog text.
constexpr qint32 DialogLineLength = 60;
// How long the association query may take before it counts as no answer.
constexpr int ShellQueryTimeoutMs = 3000;

// Held in a function-local static, so it is constructed on first use, even by another file's
// static initialisation. It starts empty, and ShowMessageDialog tests for that before calling it.
TMessageDialogPresenter& Presenter() {
  static TMessageDialogPresenter presenter;
  return presenter;
}

// The MIME type of an association text: a type name as it stands, else the
// type of the extension (with or without its dot); invalid when unknown.
QMimeType MimeTypeOfAssociation(const QString& AAssociation) {
  QMimeDatabase db;
  // No extension holds a slash, so "application/pdf" is looked up as a type name.
  if (AAssociation.contains(QLatin1Char('/'))) return db.mimeTypeForName(AAssociation);
  QString ext = AAssociation;
  if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
  // The database wants a file name, so "pdf" becomes "file.pdf". MatchExtension decides by the
  // name alone, so no such file has to exist.
  const QMimeType t = db.mimeTypeForFile(QStringLiteral("file") + ext, QMimeDatabase::MatchExtension);
  // For an unknown extension Qt answers its default type, which is valid. It is turned into an
  // invalid one so that callers can rely on isValid().
  return t.isDefault() ? QMimeType() : t;
}

QString LookedUpText(quint16 AMsg) { return GetMsgText(AMsg); }
QString FormattedText(quint16 AMsg, const TVarArgs& AArgs) {
  return VFormat(GetMsgText(AMsg), AArgs);
}

}  // namespace

TModalResult ModalResultOfButton(TMsgDlgBtn ABtn) {
  // Indexed by the button's value, so the entries must follow the order of TMsgDlgBtn; a button
  // added there needs its entry here and in MsgDlgButtonCaption.
  static constexpr TModalResult results[MsgDlgBtnCount] = {
      mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll,
      mrNone, mrClose};
  // A value cast from outside the enumeration answers mrNone instead of reading past the table.
  return ABtn < MsgDlgBtnCount ? results[ABtn] : mrNone;
}

QString MsgDlgButtonCaption(TMsgDlgBtn ABtn) {
  // Message numbers in the order of TMsgDlgBtn; 0 marks a button without a message, here mbClose.
  static constexpr quint16 msgs[MsgDlgBtnCount] = {1729, 1730, 1651, 1652, 3006, 3007,
                                                   3008, 1733, 3009, 3010, 2684, 0};
  if (ABtn >= MsgDlgBtnCount || msgs[ABtn] == 0) return QString();
  return GetMsgText(msgs[ABtn]);
}

// ---- Shell and file types ------------------------------------------------------------------

void ShellOpenDocument(const QString& AFileName) {
  if (NoUserInterface) {
    qCInfo(lcDialogs) << "Not opened without a user interface:" << AFileName;
    return;
  }
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty() || AFileName.isEmpty()) return;
  // A file URL: the name reaches the opener as one argument, never as an option.
  const QString url = QUrl::fromLocalFile(QFileInfo(AFileName).absoluteFilePath()).toString();
  // Started without a shell and with the URL as a list element, so blanks or quotes in a name
  // cannot split it. Detached, the opener neither blocks the caller nor ends with this program.
  QProcess::startDetached(opener, {url});
}

bool HasAssociatedApplication(const QString& AAssociation) {
  if (NoUserInterface || AAssociation.isEmpty()) return false;
  const QMimeType type = MimeTypeOfAssociation(AAssociation);
  if (!type.isValid()) return false;
  const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (query.isEmpty()) return false;
  QProcess p;
  p.start(query, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
  // Also false when the process could not be started. After the kill the second wait collects the
  // child, so that the QProcess is not destroyed while it still runs.
  if (!p.waitForFinished(ShellQueryTimeoutMs)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  // Success of the query is not enough: with no default program set, xdg-mime may end normally and
  // print nothing, so some text must have come back as well.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
         !QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty();
}

QString GetFileTypeDescription(const QString& AExtension) {
  if (AExtension.isEmpty()) return QString();
  // The dot is added here as well as in MimeTypeOfAssociation because the fallback text below cuts
  // off the first character, which must be the dot.
  QString ext = AExtension;
  if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
  const QMimeType type = MimeTypeOfAssociation(ext);
  if (!type.isValid()) return QString();
  const QString description = type.comment();
  if (!description.isEmpty()) return description;
  // For "abc" this joins "abc", a hyphen and message 2523; at most 255 characters of the extension
  // are kept.
  return ext.mid(1, 255) + QLatin1Char('-') + GetMsgText(2523);
}

// ---- Memory figures ---------------------------------------------------------------------------

qint32 GetAllocatedMemorySize() {
#ifdef VARDOK_ADDRESS_SANITIZER
  // The sanitizer's allocator stands in for the C library's.
  const quint64 total = __sanitizer_get_current_allocated_bytes();
#else
  // In-use bytes of the heap arenas plus the separately mapped large blocks.
  const struct mallinfo2 mi = mallinfo2();
  const quint64 total = static_cast<quint64>(mi.uordblks) + static_cast<quint64>(mi.hblkhd);
#endif
  // Keeps the low 32 bits: 3 GiB in use (3221225472) reads as -1073741824, so a negative figure is
  // no error.
  return static_cast<qint32>(static_cast<quint32>(total));
}

qint32 GetFreeMemorySize() {
  // Subtracted as unsigned numbers, where wrapping is defined; signed overflow would not be. With
  // the reference 1 and 1000 bytes allocated the figure is -999.
  return static_cast<qint32>(static_cast<quint32>(FreeMemoryReference) -
                             static_cast<quint32>(GetAllocatedMemorySize()));
}

// ---- Message dialogs ----------------------------------------------------------------------------

void SetMessageDialogPresenter(TMessageDialogPresenter APresenter) {
  Presenter() = std::move(APresenter);
}

std::optional<QPoint> MessageDialogPlacement(const QPoint& APoint, qint32 AMode,
                                             const QSize& ADialogSize,
                                             const QList<QRect>& AMonitors) {
  if (AMode == 0) return std::nullopt;
  QPoint p = APoint;
  // A point (500, 400) and a dialog of 300 by 200 give the corner (350, 300).
  if (AMode == 2) p -= QPoint(ADialogSize.width() / 2, ADialogSize.height() / 2);
  // The corner alone is tested, after centring; the rest of the dialog may reach beyond the
  // monitor.
  for (const QRect& monitor : AMonitors)
    if (monitor.contains(p)) return p;
  return QPoint(0, 0);
}

qint32 MessageDialogDefaultPosition(TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton) {
  // For an empty set this 1 matches no button later, and the request keeps its default index of
  // -1.
  if (!AButtons.Contains(ADefaultButton)) return 1;
  qint32 position = 0;
  // Counts the buttons of the set up to and including the default: mbCancel in {mbYes, mbNo,
  // mbCancel} gives 3. ShowMessageDialog counts in the same order, which makes the position fit.
  for (int b = 0; b <= ADefaultButton; ++b)
    if (AButtons.Contains(static_cast<TMsgDlgBtn>(b))) ++position;
  return position;
}

qint32 ShowMessageDialog(const QString& AText, const QString& ACaption, TMsgDlgType ADlgType,
                         TMsgDlgButtons AButtons, qint32 ADefaultPosition, qint32 AHelpContext,
                         qint32 X, qint32 Y, qint32 APlacementMode) {
  if (NoUserInterface || !Presenter()) {
    // Nobody can answer: the dialog is logged and takes its default answer.
    qCInfo(lcDialogs).noquote() << "Message dialog not shown:" << ACaption << "-" << AText;
    // 0 equals mrNone, not any button's answer, so a caller testing for mrYes takes it as not
    // confirmed.
    return 0;
  }
  TMessageDialogRequest r;
  r.Text = StrWrapLines(AText, DialogLineLength);
  r.Caption = ACaption;
  r.DlgType = ADlgType;
  r.HelpContext = AHelpContext;
  QPoint point(X, Y);
  // X alone decides; a Y passed along with X = -1 is dropped.
  if (X == -1) point = VardokUIBridge().UICurrentActiveCenter();
  // Tested after the replacement above, so it also catches a bridge that answers -1, and a
  // caller's Y of -1 beside a real X.
  r.CenterOnMainWindow = point.x() == -1 || point.y() == -1;
  r.Point = point;
  r.PlacementMode = APlacementMode;
  qint32 counted = 0;
  for (int b = 0; b < MsgDlgBtnCount; ++b) {
    const auto btn = static_cast<TMsgDlgBtn>(b);
    if (!AButtons.Contains(btn)) continue;
    ++counted;
    r.Buttons.append(btn);
    r.ButtonCaptions.append(MsgDlgButtonCaption(btn));
    // Turns the 1-based position into an index: position 2 of {mbOK, mbCancel} gives index 1. As
    // counting starts at 1, position 0 matches nothing and no button becomes the default.
    if (counted == ADefaultPosition) r.DefaultButtonIndex = counted - 1;
  }
  return Presenter()(r);
}

qint32 ShowMessageDialogDef(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                            TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType, qint32 X, qint32 Y,
                            qint32 APlacementMode) {
  return ShowMessageDialog(AText, ACaption, ADlgType, AButtons,
                           MessageDialogDefaultPosition(AButtons, ADefaultButton), 0, X, Y,
                           APlacementMode);
}

qint32 ShowMessageBox(const QString& AText, const QString& ACaption, TMsgDlgType ADlgType) {
  // Position 0 leaves the box without a default button; -1 with mode 2 asks for the active centre.
  return ShowMessageDialog(AText, ACaption, ADlgType, {mbOK}, 0, 0, -1, -1, 2);
}

void ShowMessageBoxRes(quint16 ATextMsg, quint16 ACaptionMsg, TMsgDlgType ADlgType) {
  ShowMessageBox(LookedUpText(ATextMsg), LookedUpText(ACaptionMsg), ADlgType);
}

void ShowMessageBoxResFmt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                          TMsgDlgType ADlgType) {
  ShowMessageBox(FormattedText(ATextMsg, AArgs), LookedUpText(ACaptionMsg), ADlgType);
}

qint32 AskMessageBox(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                     TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType) {
  return ShowMessageDialogDef(AText, ACaption, AButtons, ADefaultButton, ADlgType, -1, -1, 2);
}

qint32 AskMessageBoxRes(quint16 ATextMsg, quint16 ACaptionMsg, TMsgDlgButtons AButtons,
                        TMsgDlgBtn ADefaultButton, TMsgDlgType ADlgType) {
  return AskMessageBox(LookedUpText(ATextMsg), LookedUpText(ACaptionMsg), AButtons,
                       ADefaultButton, ADlgType);
}

qint32 AskMessageBoxResFmt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                           TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton,
                           TMsgDlgType ADlgType) {
  return AskMessageBox(FormattedText(ATextMsg, AArgs), LookedUpText(ACaptionMsg), AButtons,
                       ADefaultButton, ADlgType);
}

qint32 AskMessageBoxAt(const QString& AText, const QString& ACaption, TMsgDlgButtons AButtons,
                       TMsgDlgBtn ADefaultButton, const QPoint& APoint, TMsgDlgType ADlgType,
                       qint32 APlacementMode) {
  // An x of -1 in APoint is not taken as a coordinate: ShowMessageDialog then uses the active
  // centre, as for AskMessageBox.
  return ShowMessageDialogDef(AText, ACaption, AButtons, ADefaultButton, ADlgType, APoint.x(),
                              APoint.y(), APlacementMode);
}

qint32 AskMessageBoxResFmtAt(quint16 ATextMsg, const TVarArgs& AArgs, quint16 ACaptionMsg,
                             TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton,
                             const QPoint& APoint, TMsgDlgType ADlgType, qint32 APlacementMode) {
  return AskMessageBoxAt(FormattedText(ATextMsg, AArgs), LookedUpText(ACaptionMsg), AButtons,
                         ADefaultButton, APoint, ADlgType, APlacementMode);
}
