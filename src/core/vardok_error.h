#pragma once
// The one error type of the system: a numbered message, detail lines (innermost
// first), a category and a help class id.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <string>

// Format argument list (the printf-like argument arrays of the message texts).
using TVarArgs = QList<QVariant>;

enum TVardokErrorCategorie : std::uint8_t {
  EC_Unknown = 0,
  EC_WebService_URL_Error = 1,
  EC_WebService_Config_Error = 2,
  EC_WebService_System_Error = 3,
  EC_LayoutEngine_Error = 4,
  EC_AccessViolation = 5,
  EC_VDO_Error = 6,
  EC_DBObjectTypeVersion = 7,
  EC_WebDataPublisher = 8,
  EC_IOError = 10,
  EC_DataStructureError = 11,
  EC_WebRequestError = 12,
  EC_ValidationError = 13,
};

// What kind of fault of the database or the disk an error stands for, as far as the
// database layer could tell from the driver's code; a web answer names the kind in words
// (`FaultKindText`) where the driver's own text must not go.
enum TVardokFaultKind : std::uint8_t {
  FK_None = 0,
  FK_DiskFull,       // the disk (or the database's quota) is full
  FK_ReadOnly,       // the database or its file cannot be written
  FK_Busy,           // another connection holds what was needed
  FK_DiskIO,         // the disk failed to read or write
  FK_CannotOpen,     // the database file cannot be opened
  FK_Corrupt,        // the database file is damaged
  FK_Connection,     // the database server cannot be reached
  FK_RefusedValue,   // a value the database does not take (a type, a length, a constraint)
  FK_Database,       // any other error of the database
};

// The kind in words, as a sentence: "The database could not be written: the disk is full."
// FK_None gives the text of a fault of the service itself.
QString FaultKindText(TVardokFaultKind AKind);

class EVardokError : public std::exception {
 public:
  EVardokError(quint16 ident, const QString& msg, TVardokErrorCategorie cat = EC_Unknown,
               qint32 helpClassID = -1);

  // The named constructors of the error class. The text of a message id comes from the
  // message store; an id without a text in any language reads "Message <id>", followed by
  // ": " and the arguments when there are any, so that no error is shown without a message.
  static EVardokError Create(quint16 ident, const QString& msg, TVardokErrorCategorie cat,
                             qint32 helpClassID);
  static EVardokError CreateStr(const QString& msg, TVardokErrorCategorie cat = EC_Unknown);
  static EVardokError CreateStrFmt(quint16 ident, const QString& msg, const TVarArgs& args);
  static EVardokError CreateRes(quint16 ident);
  static EVardokError CreateRes(quint16 ident, qint32 helpClassID);
  static EVardokError CreateRes(quint16 ident, TVardokErrorCategorie cat);
  static EVardokError CreateResFmt(quint16 ident, const TVarArgs& args);
  static EVardokError CreateResFmt(quint16 ident, const TVarArgs& args, TVardokErrorCategorie cat);
  static EVardokError CreateResFmt(quint16 ident, qint32 helpClassID, const TVarArgs& args);
  static EVardokError CreateResFmt(quint16 ident, TVardokErrorCategorie cat, const TVarArgs& args);
  static EVardokError CreateList(const QStringList& lines);
  static EVardokError CreateE(const EVardokError& prev);
  static EVardokError CreateERes(const EVardokError& prev, quint16 ident);
  static EVardokError CreateEResFmt(const EVardokError& prev, quint16 ident, const TVarArgs& args);

  const char* what() const noexcept override { return FWhat.c_str(); }

  QString Message() const { return FMessage; }
  void SetMessage(const QString& msg);
  quint16 VDError() const { return FVDError; }
  const QStringList& Errors() const { return FErrors; }
  void SetErrors(const QStringList& lines) { FErrors = lines; }
  QStringList& ErrorsRef() { return FErrors; }
  qint32 ErrorHelpClassID() const { return FErrorHelpClassID; }
  void SetErrorHelpClassID(qint32 id) { FErrorHelpClassID = id; }
  TVardokErrorCategorie ErrorCategorie() const { return FErrorCategorie; }
  void SetErrorCategorie(TVardokErrorCategorie c) { FErrorCategorie = c; }
  // Kept when the error is wrapped (CreateE and the wrapping helpers), as the number is.
  TVardokFaultKind FaultKind() const { return FFaultKind; }
  void SetFaultKind(TVardokFaultKind AKind) { FFaultKind = AKind; }

  // True when a detail line contains ":" and begins with errNumber.
  bool HasADOError(const QString& errNumber) const;

 private:
  QString FMessage;
  std::string FWhat;  // UTF-8 copy of FMessage for what()
  QStringList FErrors;
  quint16 FVDError = 0;
  TVardokErrorCategorie FErrorCategorie = EC_Unknown;
  qint32 FErrorHelpClassID = -1;
  TVardokFaultKind FFaultKind = FK_None;
};

// Re-throw a caught error with one more context line. Mode 1 appends text,
// mode 2 appends text formatted with args, any other mode appends nothing.
[[noreturn]] void RaiseWrappedError(const std::exception& e, quint8 mode, const QString& text,
                                    const TVarArgs& args = {},
                                    TVardokErrorCategorie cat = EC_Unknown, qint32 helpID = -1);
[[noreturn]] void RaiseWrappedErrorRes(const std::exception& e, quint8 mode, quint16 ident,
                                       const TVarArgs& args = {},
                                       TVardokErrorCategorie cat = EC_Unknown, qint32 helpID = -1);

void GetErrorLines(const std::exception& e, QStringList& lines);
void GetErrorLinesReversed(const std::exception& e, QStringList& lines);
QString GetErrorText(const std::exception& e, bool newestFirst);
QString GetErrorTextSingleLine(const std::exception& e);
// The message of any error as a QString.
QString ErrorMessage(const std::exception& e);
