#pragma once
// The request and response of one HTTP exchange, as the web module, the request
// manager and the worker see them. The HTTP bridge fills the request from the
// connection and sends the response back.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "service/web_token.h"

class TVardokLoginThrottle;

class TVardokWebRequest {
 public:
  QString Method() const { return FMethod; }
  void SetMethod(const QString& v) { FMethod = v; }
  // The path without the query ("/GetImage").
  QString PathInfo() const { return FPathInfo; }
  void SetPathInfo(const QString& v) { FPathInfo = v; }
  QString Host() const { return FHost; }
  void SetHost(const QString& v) { FHost = v; }
  quint16 ServerPort() const { return FServerPort; }
  void SetServerPort(quint16 v) { FServerPort = v; }
  QString ScriptName() const { return FScriptName; }
  void SetScriptName(const QString& v) { FScriptName = v; }
  QString RemoteAddr() const { return FRemoteAddr; }
  void SetRemoteAddr(const QString& v) { FRemoteAddr = v; }

  // Decoded query lines "name=value" in request order.
  const QStringList& QueryFields() const { return FQueryFields; }
  QStringList& QueryFieldsRef() { return FQueryFields; }
  // The value of the first line whose name equals name, ignoring case; empty when missing.
  QString QueryValue(const QString& name) const;
  // name=value semantics: replaces the first line of that name, else appends one.
  void SetQueryValue(QStringView name, QStringView value);
  // Every line followed by a line break (the text the caches and the history key on).
  QString QueryFieldsText() const;
  // The names of the query fields whose name or value holds bytes that are no UTF-8 (their
  // lines hold U+FFFD there); the request is refused naming them.
  const QStringList& UndecodableQueryFields() const { return FUndecodableQueryFields; }
  // Appends the field's line, its name and value decoded strictly from the bytes as the
  // URL carried them (unescaped).
  void AddQueryField(QByteArrayView name, const char* value);

  // Header value by name, ignoring case; empty when missing.
  QString Header(const QString& name) const;
  void AddHeader(const QString& name, const QString& value);

  // The body. Up to BodyMemoryLimit bytes it is kept in memory; a larger one goes to a
  // temporary file as it arrives, so many uploads at once do not hold their bytes in RAM.
  static constexpr qint64 BodyMemoryLimit = 256 * 1024;
  QByteArray Content() const;
  qint64 ContentSize() const { return FContentSize; }
  void SetContent(const QByteArray& v);
  // False when the temporary file cannot be written.
  bool AppendContent(const char* data, qsizetype size);
  // The declared length of the body (the Content-Length header); -1 when not given.
  qint64 ContentLength() const;
  QString ContentType() const { return Header(QStringLiteral("Content-Type")); }
  // What the HTTP server lends the road for logins: its throttle of failed logins, and
  // whether an answer may ask for work off the request executor (Response::SetSideWork).
  TVardokLoginThrottle* LoginThrottle() const { return FLoginThrottle; }
  void SetLoginThrottle(TVardokLoginThrottle* throttle) { FLoginThrottle = throttle; }
  bool SideWorkAvailable() const { return FSideWorkAvailable; }
  void SetSideWorkAvailable(bool v) { FSideWorkAvailable = v; }
  // The outcome of the password check that side work did for this request; unset before.
  std::optional<bool> LoginVerdict() const { return FLoginVerdict; }
  void SetLoginVerdict(bool v) { FLoginVerdict = v; }
  // The device the request's cookie vouches for at the login's name (the throttle's
  // TrustedDevice); empty when none.
  QString LoginDevice() const { return FLoginDevice; }
  void SetLoginDevice(const QString& v) { FLoginDevice = v; }
  // Whether "Accept-Encoding" names gzip (or "*") with a weight above zero.
  bool AcceptsGzip() const;
  // The claims of this request's Bearer token as the HTTP threads verified them, and the
  // key they verified with: the executor takes them while that key is still the one in
  // force and the token has not expired, instead of verifying the same token again.
  struct TVerifiedBearer {
    QByteArray Key;
    TWebTokenClaims Claims;
  };
  const std::optional<TVerifiedBearer>& VerifiedBearer() const { return FVerifiedBearer; }
  void SetVerifiedBearer(TVerifiedBearer v) { FVerifiedBearer = std::move(v); }

 private:
  QString FMethod = QStringLiteral("GET");
  QString FPathInfo = QStringLiteral("/");
  QString FHost = QStringLiteral("localhost");
  quint16 FServerPort = 80;
  QString FScriptName;
  QString FRemoteAddr;
  QStringList FQueryFields;
  QStringList FUndecodableQueryFields;
  QList<QPair<QString, QString>> FHeaders;
  QByteArray FContent;
  std::shared_ptr<QTemporaryFile> FContentFile;
  qint64 FContentSize = 0;
  TVardokLoginThrottle* FLoginThrottle = nullptr;
  bool FSideWorkAvailable = false;
  std::optional<bool> FLoginVerdict;
  QString FLoginDevice;
  std::optional<TVerifiedBearer> FVerifiedBearer;
};

// An open file whose bytes an answer sends as the connection takes them: the answer's own
// descriptor, closed when the last holder lets go.
class TVardokContentFile {
 public:
  TVardokContentFile(int fd, qint64 size) : FFd(fd), FSize(size) {}
  ~TVardokContentFile();
  TVardokContentFile(const TVardokContentFile&) = delete;
  TVardokContentFile& operator=(const TVardokContentFile&) = delete;
  int Fd() const { return FFd; }
  qint64 Size() const { return FSize; }

 private:
  int FFd;
  qint64 FSize;
};

class TVardokWebResponse {
 public:
  int StatusCode() const { return FStatusCode; }
  void SetStatusCode(int v) { FStatusCode = v; }
  QString ContentType() const { return FContentType; }
  void SetContentType(const QString& v) { FContentType = v; }
  QString ContentEncoding() const { return FContentEncoding; }
  void SetContentEncoding(const QString& v) { FContentEncoding = v; }
  const QByteArray& Content() const { return FContent; }
  void SetContent(const QByteArray& v) {
    FContent = v;
    FContentFile.reset();
  }
  // A text content is sent as UTF-8.
  void SetContentText(const QString& v) { SetContent(v.toUtf8()); }
  // A body sent from the regular file in blocks while the connection takes them, never
  // read whole, so a document of any size costs a connection no more memory than a small
  // answer (Content() stays empty). The file is read as it was opened: a name deleted
  // afterwards still sends its bytes. Raises EVardokError 3692 with the name when it
  // cannot be opened or is no regular file.
  void SetContentFromFile(const QString& fileName);
  // A body sent from a file another answer opened (and may be sending).
  void SetContentFile(std::shared_ptr<const TVardokContentFile> file) {
    FContentFile = std::move(file);
    FContent.clear();
  }
  const std::shared_ptr<const TVardokContentFile>& ContentFile() const { return FContentFile; }
  // The document the body sends, named the same whatever the request's spelling (its
  // pool and number or file): its size is learned by this key.
  void SetCostKey(std::string key) { FCostKey = std::move(key); }
  const std::string& CostKey() const { return FCostKey; }
  // The bytes of the body, in memory or in the file.
  qint64 ContentSize() const { return FContentFile ? FContentFile->Size() : FContent.size(); }
  QString ContentText() const { return QString::fromUtf8(FContent); }

  const QList<QPair<QString, QString>>& CustomHeaders() const { return FCustomHeaders; }
  void ClearCustomHeaders() { FCustomHeaders.clear(); }
  void SetCustomHeader(const QString& name, const QString& value);
  QString CustomHeader(const QString& name) const;

  // Work this answer needs done off the request executor (a password check); the HTTP
  // server runs it among its login checks and then hands the request to the handler again.
  void SetSideWork(std::function<void()> work) { FSideWork = std::move(work); }
  std::function<void()> TakeSideWork() { return std::exchange(FSideWork, nullptr); }
  // Set when the HTTP server may give this answer again, without running the road, to
  // a request with the same method, path, query and credentials, for as long as the
  // check holds (the check may renew what it looks at; it runs on any thread).
  using TReplayCheck = std::function<bool()>;
  void SetReplayCheck(TReplayCheck check) { FReplayCheck = std::move(check); }
  const TReplayCheck& ReplayCheck() const { return FReplayCheck; }

 private:
  int FStatusCode = 200;
  QString FContentType;
  QString FContentEncoding;
  QByteArray FContent;
  std::shared_ptr<const TVardokContentFile> FContentFile;
  std::string FCostKey;
  QList<QPair<QString, QString>> FCustomHeaders;
  std::function<void()> FSideWork;
  TReplayCheck FReplayCheck;
};

// A text of a request (its body, a form body's text) decoded in the charset its content
// type declares, UTF-8 when it declares none. Bytes that are no text of that charset are
// never stored as replacement characters: Undecodable holds where each of them stands in
// Text (a position in UTF-16 units, where the decoder put U+FFFD), so that the road can
// refuse the request naming the place that holds them.
struct TVardokDecodedText {
  QString Text;
  QList<qsizetype> Undecodable;
  // The charset as declared, "UTF-8" when none is.
  QString Charset;
};
// Raises EVardokError (a fault of the request) for a declared charset the service cannot
// decode.
TVardokDecodedText DecodeRequestText(QByteArrayView bytes, const QString& contentType);
// The value of the content type's "charset" parameter, without quotes; empty without one.
QString ContentTypeCharset(const QString& contentType);

// The query lines of a URL query or form body: split at "&", each piece decoded
// ("+" is a blank, %XX an octet of UTF-8) and kept as "name=value".
QStringList DecodeQueryLines(const QByteArray& query);
// The name part of a query line (before its first "="), without a copy: fields are looked
// up by name many times per request. A view of the line, so never of a temporary.
QStringView QueryLineName(const QString& line);
QStringView QueryLineName(QString&&) = delete;
// The non-empty query lines as a URL query text: joined with "&", each name and value
// percent-encoded, so a value holding "&", "=" or "#" stays one value of the link.
QString QueryLinesURLText(const QStringList& lines);
// The lines as one text, each followed by a line break.
QString QueryLinesText(const QStringList& lines);
// A file name for Content-Disposition: control characters, CR, LF, quotes, "\",
// ";" and "/" are dropped so a name cannot end the header or open another.
QString SafeDispositionFileName(const QString& name);
// "attachment;filename=" + the safe name, followed by the RFC 5987 form filename*.
QString AttachmentDisposition(const QString& name);
