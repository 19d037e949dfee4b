/*
 * Builds errors from a text or a message number, adds context while they are re-thrown and turns
 * them back into text. The detail lines carry the history: construction starts the list, CreateE
 * copies it, and the wrapping functions append a line and then rebuild the message from the list,
 * newest line first. An exception of another type is first turned into an EVardokError, so its
 * text becomes the innermost line.
 */
#include "core/vardok_error.h"

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_format.h"

namespace {

// "Message <id>" and the arguments: the text of an error whose message has no text
// in any language, so that no error reaches a user with an empty message.
QString MissingMessageText(quint16 ident, const TVarArgs& args) {
  // For example, number 2759 with the arguments "/a" and 3 gives "Message 2759: /a, 3".
  QString text = QStringLiteral("Message ") + QString::number(ident);
  QStringList parts;
  for (const QVariant& a : args) parts.append(a.toString());
  if (!parts.isEmpty()) text += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
  return text;
}

// The message text in the interface language (falling back to English, then German),
// else in any language that has one.
QString AnyMessageText(quint16 ident) {
  QString text = GetMsgText(ident);
  // Runs only while no text has been found and stops at the first language that has one; an empty
  // result tells the callers to build a substitute.
  for (int l = 1; text.isEmpty() && l < ResourceLanguageCount; ++l)
    text = GetMsgTextLang(ident, TResourceLanguage(l));
  return text;
}

// The text is not passed through VFormat, so any placeholders in it stay visible.
QString ResText(quint16 ident) {
  const QString text = AnyMessageText(ident);
  return text.isEmpty() ? MissingMessageText(ident, {}) : text;
}

// The substitute already contains the arguments and is not formatted again.
QString ResTextFmt(quint16 ident, const TVarArgs& args) {
  const QString text = AnyMessageText(ident);
  return text.isEmpty() ? MissingMessageText(ident, args) : VFormat(text, args);
}

}  // namespace

QString FaultKindText(TVardokFaultKind AKind) {
  // Without a default label the compiler can warn when a new kind has no sentence here. FK_None
  // and values outside the enum reach the last return.
  switch (AKind) {
    case FK_DiskFull: return QStringLiteral("The database could not be written: the disk is full.");
    case FK_ReadOnly: return QStringLiteral("The database could not be written: it is read-only.");
    case FK_Busy: return QStringLiteral("The database is busy: another connection holds it. Please try again.");
    case FK_DiskIO: return QStringLiteral("The database could not be read or written: the disk failed.");
    case FK_CannotOpen: return QStringLiteral("The database could not be opened.");
    case FK_Corrupt: return QStringLiteral("The database is damaged.");
    case FK_Connection: return QStringLiteral("The database server could not be reached.");
    case FK_RefusedValue: return QStringLiteral("The database refused a value of the request.");
    case FK_Database: return QStringLiteral("The database refused the operation.");
    case FK_None: break;
  }
  return QStringLiteral("The service failed: an internal error.");
}

// The message also becomes the first detail line, so it survives when a wrapper later replaces the
// message.
EVardokError::EVardokError(quint16 ident, const QString& msg, TVardokErrorCategorie cat,
                           qint32 helpClassID)
    : FErrors{msg}, FVDError(ident), FErrorCategorie(cat), FErrorHelpClassID(helpClassID) {
  SetMessage(msg);
}

// what() returns a pointer into FWhat, so the UTF-8 copy is made here and not there; a pointer
// obtained earlier is not to be used after this call. The detail lines do not change.
void EVardokError::SetMessage(const QString& msg) {
  FMessage = msg;
  FWhat = msg.toStdString();
}

EVardokError EVardokError::Create(quint16 ident, const QString& msg, TVardokErrorCategorie cat,
                                  qint32 helpClassID) {
  return EVardokError(ident, msg, cat, helpClassID);
}
// Number 0 marks an error without a message number.
EVardokError EVardokError::CreateStr(const QString& msg, TVardokErrorCategorie cat) {
  return EVardokError(0, msg, cat);
}
EVardokError EVardokError::CreateStrFmt(quint16 ident, const QString& msg, const TVarArgs& args) {
  return EVardokError(ident, VFormat(msg, args));
}
EVardokError EVardokError::CreateRes(quint16 ident) { return EVardokError(ident, ResText(ident)); }
EVardokError EVardokError::CreateRes(quint16 ident, qint32 helpClassID) {
  return EVardokError(ident, ResText(ident), EC_Unknown, helpClassID);
}
// An enum constant picks this overload by exact match, while a plain integer goes to the one above
// as a help class id.
EVardokError EVardokError::CreateRes(quint16 ident, TVardokErrorCategorie cat) {
  return EVardokError(ident, ResText(ident), cat);
}
EVardokError EVardokError::CreateResFmt(quint16 ident, const TVarArgs& args) {
  return EVardokError(ident, ResTextFmt(ident, args));
}
EVardokError EVardokError::CreateResFmt(quint16 ident, const TVarArgs& args,
                                        TVardokErrorCategorie cat) {
  return EVardokError(ident, ResTextFmt(ident, args), cat);
}
EVardokError EVardokError::CreateResFmt(quint16 ident, qint32 helpClassID, const TVarArgs& args) {
  return EVardokError(ident, ResTextFmt(ident, args), EC_Unknown, helpClassID);
}
EVardokError EVardokError::CreateResFmt(quint16 ident, TVardokErrorCategorie cat,
                                        const TVarArgs& args) {
  return EVardokError(ident, ResTextFmt(ident, args), cat);
}
// The text is in the detail lines alone: Message() and what() are empty. The assignment replaces
// the empty line that the constructor put in.
EVardokError EVardokError::CreateList(const QStringList& lines) {
  EVardokError e(0, QString());
  e.FErrors = lines;
  return e;
}
// Category and help class id fall back to their defaults, so a caller that needs them must set
// them again. The details are assigned after construction, replacing the single line made from the
// message.
EVardokError EVardokError::CreateE(const EVardokError& prev) {
  EVardokError e(prev.FVDError, prev.FMessage);
  e.FErrors = prev.FErrors;
  e.FFaultKind = prev.FFaultKind;
  return e;
}
// The new text goes to the end of the details; Message() remains that of prev.
EVardokError EVardokError::CreateERes(const EVardokError& prev, quint16 ident) {
  EVardokError e = CreateE(prev);
  e.FErrors.append(ResText(ident));
  return e;
}
EVardokError EVardokError::CreateEResFmt(const EVardokError& prev, quint16 ident,
                                         const TVarArgs& args) {
  EVardokError e = CreateE(prev);
  e.FErrors.append(ResTextFmt(ident, args));
  return e;
}

bool EVardokError::HasADOError(const QString& errNumber) const {
  // The number is compared as a prefix: "12" matches "12: text" and also "123: text".
  for (const QString& line : FErrors)
    if (line.contains(QLatin1Char(':')) && line.startsWith(errNumber)) return true;
  return false;
}

QString ErrorMessage(const std::exception& e) {
  if (auto* ve = dynamic_cast<const EVardokError*>(&e)) return ve->Message();
  // The text of other exceptions is taken as UTF-8.
  return QString::fromUtf8(e.what());
}

// Wrapping a foreign "boom" in mode 1 with "Saving failed" gives the details "boom." and "Saving
// failed", and the message "Saving failed", "boom.", each followed by CR LF. The thrown object is
// a new EVardokError, so outer handlers no longer see the original type.
void RaiseWrappedError(const std::exception& e, quint8 mode, const QString& text,
                       const TVarArgs& args, TVardokErrorCategorie cat, qint32 helpID) {
  EVardokError err = [&] {
    if (auto* ve = dynamic_cast<const EVardokError*>(&e)) return EVardokError::CreateE(*ve);
    // 2000 is not looked up: the foreign message followed by a full stop.
    return EVardokError::Create(2000, ErrorMessage(e) + QLatin1Char('.'), EC_Unknown, -1);
  }();
  // Mode 1 takes the text literally, so percent signs in it are kept; mode 2 reads them as
  // placeholders.
  if (mode == 1)
    err.ErrorsRef().append(text);
  else if (mode == 2)
    err.ErrorsRef().append(VFormat(text, args));
  // -1 means that none was given. The id of the wrapped error is not carried over, since CreateE
  // has reset it, and the category is replaced by cat in every case.
  if (helpID != -1) err.SetErrorHelpClassID(helpID);
  err.SetErrorCategorie(cat);
  // Must follow the append, as the message is built from the detail lines.
  err.SetMessage(GetErrorText(err, true));
  throw err;
}

void RaiseWrappedErrorRes(const std::exception& e, quint8 mode, quint16 ident,
                          const TVarArgs& args, TVardokErrorCategorie cat, qint32 helpID) {
  const QString text = AnyMessageText(ident);
  // The substitute goes on as mode 1 because its arguments are already in it, and a percent sign
  // in one of them must not be read as a placeholder. Modes that append nothing need no
  // substitute. The call does not return, so no else is needed.
  if (text.isEmpty() && (mode == 1 || mode == 2))
    RaiseWrappedError(e, 1, MissingMessageText(ident, mode == 2 ? args : TVarArgs{}), {}, cat,
                      helpID);
  RaiseWrappedError(e, mode, text, args, cat, helpID);
}

// Appends without clearing, so a caller can collect the lines of several errors in one list.
void GetErrorLines(const std::exception& e, QStringList& lines) {
  if (auto* ve = dynamic_cast<const EVardokError*>(&e))
    lines.append(ve->Errors());
  else
    lines.append(ErrorMessage(e));
}

void GetErrorLinesReversed(const std::exception& e, QStringList& lines) {
  if (auto* ve = dynamic_cast<const EVardokError*>(&e)) {
    const QStringList& src = ve->Errors();
    // Reverses the lines of this error; what the list held before stays in front.
    for (auto it = src.crbegin(); it != src.crend(); ++it) lines.append(*it);
  } else {
    lines.append(ErrorMessage(e));
  }
}

QString GetErrorText(const std::exception& e, bool newestFirst) {
  QStringList lines;
  if (newestFirst)
    GetErrorLinesReversed(e, lines);
  else
    GetErrorLines(e, lines);
  QString out;
  // The last line gets its CR LF too. An error without detail lines gives an empty text, even if
  // its message is set.
  for (const QString& l : lines) out += l + QStringLiteral("\r\n");
  return out;
}

QString GetErrorTextSingleLine(const std::exception& e) {
  // A line break inside a message (a posted value, a driver's text) cannot split the line either.
  return StrOneLine(GetErrorText(e, true));
}
