#pragma once
// Answers one HTTP request: dispatch by request type, the token check of protected
// types, the web login, and the file, template and error answers.

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "service/web_request.h"
#include "service/web_site.h"
#include "service/web_token.h"

class TVClass_HTTP_RequestWorker : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestWorker, TV_Vardok)

 public:
  using TRequestWorkerErrorEvent =
      std::function<void(TVardokErrorCategorie, const QString& message, const QString& source)>;
  using TRequestWorkerSQLLogEvent = std::function<void(const QString&)>;
  using TRegisterTempFileEvent = std::function<void(const QString& fileName)>;
  using TUnRegisterTempFileEvent = std::function<void(const QString& fileName)>;
  using TTempFileCacheOptionEvent =
      std::function<void(const QString& fileName, const TCacheOption&)>;
  using TRegisterStringResponse = std::function<void(const QString& text)>;
  // Asks the manager's caches; bound by the manager.
  using TFindCachedResponse = std::function<bool(TVardokWebResponse&)>;

  TRequestWorkerErrorEvent FOnError;
  TRequestWorkerSQLLogEvent FOnSQLLog;
  TRegisterTempFileEvent FOnRegisterTempFile;
  TUnRegisterTempFileEvent FOnUnRegisterTempFile;
  TTempFileCacheOptionEvent FOnTempFileCacheOptions;
  TRegisterStringResponse FOnRegisterStringResponse;
  TFindCachedResponse FOnFindCachedResponse;
  // Tokens verified before; set by the manager, else every token is verified anew.
  TVardokVerifiedTokens* FVerifiedTokens = nullptr;

  void Prepare(IVardokWebSite& site, TVardokWebRequest& request, TVardokWebResponse& response,
               TVardokHTTPRequestType type);

  TVardokWebRequest& Request() { return *FRequest; }
  TVardokWebResponse& Response() { return *FResponse; }
  IVardokWebSite& WebSite() { return *FSite; }
  TVardokHTTPRequestType RequestType() const { return FRequestType; }
  bool IsPortalRequest() const;
  // The query fields as one text, each line followed by a line break.
  QString RequestQueryText() const;
  // The web user the token check found; empty before it or without a token.
  QString WebUserName() const;
  TCacheOption& CacheOption() { return FCacheOption; }
  qint32 CurrentPageCount() const { return FCurrentPageCount; }

  void Execute();

  IVardokRequestParams& GetRequestParams();
  void CheckWebSiteInfo();
  QString CreateTempFileName(const QString& extension);

  // ---- authorisation and login
  void ExecuteWithToken(const std::function<void()>& handler);
  // Portal requests: open ones run at once; restricted ones need a token in the header
  // or, for images embedded in pages, in the query field "token".
  void ExecutePortal(const std::function<void()>& handler);
  void ExecuteLogin();
  void IssueLoginToken(const QString& userName, const QString& password);

  // ---- answers
  QString GetBaseURL() const;
  QString BuildPageURL(qint32 pageNumber);
  void HandleHTMLTag(const QString& tagString, const QStringList& tagParams, QString& replaceText);
  QString ExpandTags(const QString& text);
  void SendTemplateFile(const QString& fileName);
  void SendFileStream(const QString& fileName);
  void SendStaticFile();
  void SendErrorPage(const std::exception& error);
  // The data API's JSON error body with that status.
  void SendJSONErrorBody(int status, const QString& message);
  void SendJSONError(const std::exception& error);

  // ---- portal answers (request_worker_portal.cpp). The service's producers call them;
  // each raises 1094 when the request's parameters are not the service's own.
  void ExecuteGetImage();
  void ExecuteGetPortalData();
  void ExecuteGetPortalReport();
  void ExecuteShowDocument();
  // The page text with its tags still in it and the layout's caching wish.
  QString ProducePortalPageText(TCacheOption& option);
  // Runs the portal request interface for the request type with the ini text; text for
  // pages, bytes (or a text) for the others. Sets the caching wish.
  QVariant CallDataRequestInterface(const QString& iniText);

  // The decoded body of a posted request (RequestBodyText): URL-decoded only when
  // form-encoded, in its declared charset, with the places of the bytes it does not hold.
  TVardokDecodedText DecodedRequestBody() const;

 protected:
  void CreateRuntimeData() override;

 private:
  void RunGuarded(const std::function<void()>& handler, bool jsonErrors);
  // The token's permission token, or empty when the token does not verify.
  bool VerifiedSubject(const QString& token, QString& subject);
  // The same for the request's Bearer token: the claims the HTTP threads verified for
  // this request while their key is the one in force, else the token verified here.
  bool BearerSubject(QString& subject);
  void ExecuteGetPage();
  void ExecuteWebApp();
  void ExecuteGetPortalFile();
  QString ErrorSource() const;

  IVardokWebSite* FSite = nullptr;
  TVardokWebRequest* FRequest = nullptr;
  TVardokWebResponse* FResponse = nullptr;
  TVardokHTTPRequestType FRequestType = hrt_GetDefaultPage;
  std::unique_ptr<IVardokRequestParams> FRequestParams;
  qint32 FCurrentPageCount = 0;
  TCacheOption FCacheOption;
  // The temporary file a page request hands to the page production.
  QString FPortalPageTempFile;
  // The reason the error page being written gives ("<#ErrorReason>").
  QString FErrorReason;
  // The "exp" of the token the request was let in with.
  qint64 FTokenExpires = 0;
};

// The text with "&", "<", ">", '"' and "'" written as character references.
QString HTMLEscaped(const QString& text);
// The built-in error page.
QString BuiltInErrorPage();
// Static pages (HTML) are tag-expanded; everything else goes out as bytes.
bool IsTemplateFileType(const QString& fileName);
// The MIME type of a static file.
QString StaticFileMimeType(const QString& fileName);
// Portal data as UTF-8 behind its byte-order mark, decoded by the mark it came with
// (UTF-8, UTF-16 LE or BE; none: the system's code page).
QByteArray PortalDataToUTF8BOM(const QByteArray& data);
// A file name for "Content-Disposition": control characters, quotes and separators of
// the header become blanks.
QString DispositionFileName(const QString& name);
// deflate at the maximum level in the gzip format (window bits 31).
QByteArray GzipCompress(const QByteArray& data);
