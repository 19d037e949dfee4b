#include "service/request_worker.h"

#include <algorithm>
#include <iterator>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QStringEncoder>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <zlib.h>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/secret_values.h"
#include "data/databases/document_files.h"
#include "framework/persistent/tv_property.h"
#include "service/portal_requests.h"
#include "service/error_page_pictures.h"
#include "service/error_reasons.h"
#include "service/event_log.h"
#include "service/login_throttle.h"
#include "service/page_producers.h"
#include "service/web_module.h"
#include "service/web_token.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestWorker, TV_Vardok, 1230)

namespace {
const QString kJSONContentType = QStringLiteral("application/json; charset=utf-8");

// Text of a file: encoding by byte-order mark; without one, UTF-8 when the bytes are
// valid UTF-8, else the ANSI code page.
QString LoadTemplateText(const QString& fileName, TTextEncoding& encoding) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EVardokError::CreateResFmt(3692, EC_WebService_Config_Error, {fileName});
  const QByteArray bytes = f.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    encoding = tenc_UTF8;
    return QString::fromUtf8(bytes.mid(3));
  }
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringList lines;
    encoding = StrListLoadFromFileDetect(fileName, lines);
    return lines.join(QStringLiteral("\r\n"));
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    encoding = tenc_UTF8;
    return text;
  }
  QStringList lines;
  encoding = StrListLoadFromFileDetect(fileName, lines);
  return lines.join(QStringLiteral("\r\n"));
}

QByteArray EncodeTemplateText(const QString& text, TTextEncoding encoding) {
  switch (encoding) {
    case tenc_UTF8:
      return text.toUtf8();
    case tenc_UTF16LE:
    case tenc_UTF16BE: {
      QStringEncoder enc(encoding == tenc_UTF16LE ? QStringEncoder::Utf16LE
                                                  : QStringEncoder::Utf16BE);
      return enc.encode(text);
    }
    default:
      return StrListToVariantBytes(QStringList{text}, tenc_Ansi);
  }
}
}  // namespace

QByteArray GzipCompress(const QByteArray& data) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EVardokError::CreateStr(QStringLiteral("deflate"));
  QByteArray out;
  out.resize(qsizetype(deflateBound(&zs, uLong(data.size())) + 64));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(qsizetype(zs.total_out));
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw EVardokError::CreateStr(QStringLiteral("deflate"));
  return out;
}

QString HTMLEscaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QStringLiteral("&amp;"); break;
      case u'<': out += QStringLiteral("&lt;"); break;
      case u'>': out += QStringLiteral("&gt;"); break;
      case u'"': out += QStringLiteral("&quot;"); break;
      case u'\'': out += QStringLiteral("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

bool IsTemplateFileType(const QString& fileName) {
  // Pages only: scripts and style sheets may hold "<#" in their own syntax (a regular
  // expression, a comment) that tag expansion would cut out.
  static const QStringList pageTypes = {QStringLiteral("html"), QStringLiteral("htm"),
                                        QStringLiteral("xhtml")};
  return pageTypes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

QString StaticFileMimeType(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == u"html" || ext == u"htm") return QStringLiteral("text/html");
  if (ext == u"js") return QStringLiteral("text/javascript");
  if (ext == u"css") return QStringLiteral("text/css");
  if (ext == u"json") return QStringLiteral("application/json");
  if (ext == u"txt") return QStringLiteral("text/plain");
  if (ext == u"xml") return QStringLiteral("text/xml");
  if (ext == u"svg") return QStringLiteral("image/svg+xml");
  if (ext == u"png") return QStringLiteral("image/png");
  if (ext == u"jpg" || ext == u"jpeg") return QStringLiteral("image/jpeg");
  if (ext == u"ico") return QStringLiteral("image/x-icon");
  if (ext == u"map") return QStringLiteral("application/json");
  static const QMimeDatabase db;
  const QMimeType t = db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  return t.isValid() && !t.isDefault() ? t.name() : QStringLiteral("application/octet-stream");
}

void TVClass_HTTP_RequestWorker::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCacheOption = {};
}

void TVClass_HTTP_RequestWorker::Prepare(IVardokWebSite& site, TVardokWebRequest& request,
                                         TVardokWebResponse& response,
                                         TVardokHTTPRequestType type) {
  FSite = &site;
  FRequest = &request;
  FResponse = &response;
  FRequestType = type;
}

bool TVClass_HTTP_RequestWorker::IsPortalRequest() const {
  return FRequestType == hrt_GetPortalFile || FRequestType == hrt_GetPortalData ||
         FRequestType == hrt_GetPortalReport;
}

QString TVClass_HTTP_RequestWorker::RequestQueryText() const {
  // The request history is read by the administration: no token or password goes there.
  return MaskedSecretValues(FRequest->QueryFieldsText());
}

QString TVClass_HTTP_RequestWorker::WebUserName() const {
  return FRequestParams ? FRequestParams->JWTUserName() : QString();
}

IVardokRequestParams& TVClass_HTTP_RequestWorker::GetRequestParams() {
  if (!FRequestParams) FRequestParams = FSite->CreateRequestParams(*FRequest, IsPortalRequest());
  return *FRequestParams;
}

void TVClass_HTTP_RequestWorker::CheckWebSiteInfo() {
  if (!GetRequestParams().WebSiteInfoOK())
    throw EVardokError::CreateRes(8159, EC_WebService_URL_Error);
}

QString TVClass_HTTP_RequestWorker::CreateTempFileName(const QString& extension) {
  const QString name = BuildTempFileName(IncludeTrailingPathDelimiter(GetRequestParams().TmpFileFolder()), extension);
  if (FOnRegisterTempFile) FOnRegisterTempFile(name);
  return name;
}

void TVClass_HTTP_RequestWorker::RunGuarded(const std::function<void()>& handler,
                                            bool jsonErrors) {
  try {
    // A field the URL did not carry as UTF-8 cannot be read as it was meant.
    if (!FRequest->UndecodableQueryFields().isEmpty())
      throw EVardokError::CreateStr(QStringLiteral("The query field %1 holds bytes that are no UTF-8.")
                                        .arg(FRequest->UndecodableQueryFields().join(QStringLiteral(", "))),
                                    EC_WebService_URL_Error);
    handler();
  } catch (const std::exception& e) {
    if (jsonErrors)
      SendJSONError(e);
    else
      SendErrorPage(e);
  }
}

void TVClass_HTTP_RequestWorker::Execute() {
  auto produce = [this] { FSite->ProduceAnswer(FRequestType, *this); };
  switch (FRequestType) {
    case hrt_GetImage:
    case hrt_GetPortalData:
    case hrt_GetPortalReport:
    case hrt_ShowDocument:
      RunGuarded([&] { ExecutePortal(produce); }, false);
      break;
    case hrt_GetPortalFile:
      RunGuarded([this] { ExecutePortal([this] { ExecuteGetPortalFile(); }); }, false);
      break;
    case hrt_GetDefaultPage:
      FRequestType = hrt_Login;
      ExecuteLogin();
      break;
    case hrt_Login:
      ExecuteLogin();
      break;
    case hrt_Admin:
      break;
    // The pool and layout a token holder's request names are resolved during the token
    // check: a wrong one is answered as the handler's own errors are, not as a fault of
    // the server.
    case hrt_RawData:
    case hrt_SystemData:
    case hrt_GetData:
    case hrt_SetData:
    case hrt_NewData:
      RunGuarded([&] { ExecuteWithToken(produce); }, true);
      break;
    case hrt_WebApp:
      RunGuarded([this] { ExecuteWithToken([this] { ExecuteWebApp(); }); }, false);
      break;
    case hrt_GetPage:
      RunGuarded([this] { ExecuteWithToken([this] { ExecuteGetPage(); }); }, false);
      break;
    // A client of the JSON API reads its map answers' errors as JSON like its other
    // answers; the portal's "/GetMap" keeps the error page.
    case hrt_GetMap:
    case hrt_GetMaps:
    case hrt_GetMapThumb:
    case hrt_GetAutoMap:
      RunGuarded([&] { ExecuteWithToken(produce); },
                 FRequest->PathInfo().startsWith(QLatin1String("/api/"), Qt::CaseInsensitive));
      break;
    case hrt_GetUnknownFile:
      SendStaticFile();
      break;
  }
}

// ---- authorisation and login ----------------------------------------------------------

void TVClass_HTTP_RequestWorker::ExecuteWithToken(const std::function<void()>& handler) {
  FResponse->SetStatusCode(403);
  FResponse->SetContent(QByteArray());
  QString subject;
  if (!BearerSubject(subject)) return;
  IVardokRequestParams& params = GetRequestParams();
  if (!FSite->CheckPermissionToken(subject, FRequestType, *FRequest, params)) {
    // A logged-in user asking for a data set his token does not list is told which; the
    // set's name is all the answer gives away.
    if (FRequestType == hrt_RawData) {
      // The name as asked, without control characters and bounded, so it cannot split a log line.
      QString set = FRequest->QueryValue(QStringLiteral("RequestData")).left(200);
      for (QChar& c : set)
        if (c.category() == QChar::Other_Control) c = u' ';
      const QString reason = QStringLiteral("The data set \"%1\" is not published for this user in this data pool.").arg(set);
      LogEventInfo(FRequest->PathInfo() + QStringLiteral(": ") + reason);
      SendJSONErrorBody(403, reason);
    }
    return;
  }
  FResponse->SetStatusCode(200);
  // Answers of data, map and page requests may depend on the user: the cache keys on
  // the web user as well, and is asked only after the permission check passed.
  if (!FOnFindCachedResponse || !FOnFindCachedResponse(*FResponse)) handler();
  // A hit of a cache, or the page that filled it, is given again only to the same token,
  // and only until it expires.
  if (const TVardokWebResponse::TReplayCheck check = FResponse->ReplayCheck())
    FResponse->SetReplayCheck([check, expires = FTokenExpires] {
      return QDateTime::currentSecsSinceEpoch() < expires && check();
    });
}

bool TVClass_HTTP_RequestWorker::BearerSubject(QString& subject) {
  const std::optional<TVardokWebRequest::TVerifiedBearer>& handed = FRequest->VerifiedBearer();
  if (handed && VerifiedWebTokenClaimsHold(handed->Key, handed->Claims, FSite->JWTKey(),
                                           QDateTime::currentSecsSinceEpoch())) {
    subject = handed->Claims.Subject;
    FTokenExpires = handed->Claims.Expires;
    return true;
  }
  const QString header = FRequest->Header(QStringLiteral("Authorization"));
  return header.startsWith(QStringLiteral("Bearer ")) && VerifiedSubject(header.mid(7), subject);
}

bool TVClass_HTTP_RequestWorker::VerifiedSubject(const QString& token, QString& subject) {
  if (token.isEmpty() || token.compare(QStringLiteral("'null'"), Qt::CaseInsensitive) == 0)
    return false;
  TWebTokenClaims claims;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const bool verified = FVerifiedTokens ? FVerifiedTokens->Verify(token, FSite->JWTKey(), now, claims)
                                        : VerifyWebToken(token, FSite->JWTKey(), now, claims);
  if (!verified) return false;
  subject = claims.Subject;
  FTokenExpires = claims.Expires;
  return true;
}

void TVClass_HTTP_RequestWorker::ExecutePortal(const std::function<void()>& handler) {
  IVardokRequestParams& params = GetRequestParams();
  if (FSite->PortalRequestRestricted(FRequestType, *FRequest, params)) {
    const QString header = FRequest->Header(QStringLiteral("Authorization"));
    const QString token = header.startsWith(QStringLiteral("Bearer "))
                              ? header.mid(7)
                              : FRequest->QueryValue(QStringLiteral("token"));
    QString subject;
    if (!VerifiedSubject(token, subject) ||
        !FSite->CheckPermissionToken(subject, FRequestType, *FRequest, params)) {
      FResponse->SetStatusCode(403);
      FResponse->SetContent(QByteArray());
      return;
    }
  }
  handler();
}

void TVClass_HTTP_RequestWorker::ExecuteLogin() {
  RunGuarded(
      [this] {
        QString user, password;
        if (GetBasicAuthCredentials(*FRequest, user, password)) {
          IssueLoginToken(user, password);
          return;
        }
        const QString page = FSite->LoginPageHTML();
        if (page.isEmpty()) throw EVardokError::CreateRes(11116, EC_WebService_Config_Error);
        if (!QFileInfo(page).isFile())
          throw EVardokError::CreateResFmt(3692, EC_WebService_Config_Error, {page});
        SendTemplateFile(page);
      },
      false);
}

void TVClass_HTTP_RequestWorker::IssueLoginToken(const QString& userName,
                                                 const QString& password) {
  TVardokLoginThrottle* throttle = FRequest->LoginThrottle();
  std::optional<bool> verdict = FRequest->LoginVerdict();
  if (!verdict) {
    if (throttle) {
      const qint64 wait = throttle->Admit(FRequest->RemoteAddr(), userName, QDateTime::currentSecsSinceEpoch(),
                                          FRequest->LoginDevice());
      if (wait > 0) {
        FResponse->SetStatusCode(429);
        FResponse->SetContent(QByteArray());
        FResponse->SetCustomHeader(QStringLiteral("Retry-After"), QString::number(wait));
        return;
      }
    }
    // A password hash takes long: where the HTTP server offers it, the check runs off the
    // executor and the request comes back here with its verdict.
    if (FRequest->SideWorkAvailable()) {
      if (std::function<bool()> check = FSite->WebUserLoginCheck(userName, password)) {
        TVardokWebRequest* request = FRequest;
        FResponse->SetSideWork([request, check = std::move(check)] {
          bool matches = false;
          try {
            matches = check();
          } catch (...) {
          }
          request->SetLoginVerdict(matches);
        });
        return;
      }
    }
    verdict = FSite->CheckWebUserLogin(userName, password);
  }
  if (!*verdict) {
    FResponse->SetStatusCode(401);
    FResponse->SetContent(QByteArray());
    return;
  }
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  if (throttle) {
    throttle->Succeeded(FRequest->RemoteAddr(), userName, FRequest->LoginDevice());
    // The client's next logins as this name count for this device alone.
    if (const QString cookie = throttle->DeviceCookieHeader(userName, now); !cookie.isEmpty())
      FResponse->SetCustomHeader(QStringLiteral("Set-Cookie"), cookie);
  }
  const QString subject = FSite->BuildPermissionToken(userName);
  FResponse->SetStatusCode(200);
  FResponse->SetContentType(QStringLiteral("text/plain; charset=utf-8"));
  FResponse->SetContentText(
      IssueWebToken(subject, FSite->JWTKey(), now));
}

// ---- request types with answers of their own -------------------------------------------

void TVClass_HTTP_RequestWorker::ExecuteGetPage() {
  CheckWebSiteInfo();
  TCacheOption option;
  const QString page = FSite->ProducePortalPage(*this, option);
  FCacheOption = option;
  FResponse->SetContentType(QStringLiteral("text/html"));
  if (FCacheOption.DoCaching && !FPortalPageTempFile.isEmpty() && FOnTempFileCacheOptions)
    FOnTempFileCacheOptions(FPortalPageTempFile, FCacheOption);
  const QString expanded = ExpandTags(page);
  if (FOnRegisterStringResponse)
    FOnRegisterStringResponse(expanded);
  else
    FResponse->SetContentText(expanded);
}

void TVClass_HTTP_RequestWorker::ExecuteWebApp() {
  const QString name = PathAfterFirstSlash(FRequest->PathInfo());
  QString indexPage;
  if (!FSite->FindWebApp(name, indexPage))
    throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
  if (!QFileInfo(indexPage).isFile())
    throw EVardokError::CreateResFmt(3692, EC_WebService_Config_Error, {indexPage});
  SendTemplateFile(indexPage);
}

void TVClass_HTTP_RequestWorker::ExecuteGetPortalFile() {
  CheckWebSiteInfo();
  const QString file = FRequest->QueryValue(QStringLiteral("FILE"));
  if (file.isEmpty()) return;
  // "FILE" names a file directly in the pool's temporary folder, nothing else, and none
  // of the service's own files wherever that folder lies (answered as missing).
  const QString name = PortalTempFileName(GetRequestParams().TmpFileFolder(), file);
  if (name.isEmpty() || !QFileInfo(name).isFile() || IsServiceOwnFile(nullptr, name, true))
    throw EVardokError::CreateResFmt(3692, EC_WebService_URL_Error, {file});
  SendFileStream(name);
}

TVardokDecodedText TVClass_HTTP_RequestWorker::DecodedRequestBody() const {
  // The HTTP server has refused bodies above its configured cap already.
  return RequestBodyText(*FRequest);
}

// ---- answers ----------------------------------------------------------------------------

QString TVClass_HTTP_RequestWorker::GetBaseURL() const {
  const QString configured = FSite->BaseURL();
  if (!configured.isEmpty()) return configured;
  if (FRequest->ServerPort() == 80)
    return QStringLiteral("http://") + FRequest->Host() + FRequest->ScriptName();
  return QStringLiteral("http://") + FRequest->Host() + QLatin1Char(':') +
         QString::number(FRequest->ServerPort()) + FRequest->ScriptName();
}

namespace {
void SetLineValue(QStringList& lines, const QString& name, const QString& value) {
  for (QString& line : lines)
    if (QueryLineName(line).compare(name, Qt::CaseInsensitive) == 0) {
      line = name + QLatin1Char('=') + value;
      return;
    }
  lines.append(name + QLatin1Char('=') + value);
}
}  // namespace

QString TVClass_HTTP_RequestWorker::BuildPageURL(qint32 pageNumber) {
  QStringList lines = FRequest->QueryFields();
  SetLineValue(lines, QStringLiteral("PageNumber"), QString::number(pageNumber));
  return GetBaseURL() + QStringLiteral("/getimagetools?") + QueryLinesURLText(lines);
}

void TVClass_HTTP_RequestWorker::HandleHTMLTag(const QString& tag, const QStringList& params,
                                               QString& replace) {
  auto is = [&tag](const char16_t* name) {
    return tag.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0;
  };
  if (is(u"BaseUrl")) {
    replace = GetBaseURL();
  } else if (is(u"TIME")) {
    replace = StrFormatDateTimeFull(DateTimeValueFromQt(QDateTime::currentDateTime()));
  } else if (is(u"YEAR")) {
    replace = QString::number(QDate::currentDate().year());
  } else if (is(u"CURRENTPAGE")) {
    replace = QString::number(GetRequestParams().PageNumber());
  } else if (is(u"CurrentScale")) {
    replace = QString::number(GetRequestParams().Scale());
  } else if (is(u"CurrentResolution")) {
    replace = QString::number(GetRequestParams().Resolution());
  } else if (is(u"FIRSTPAGE")) {
    replace = BuildPageURL(1);
  } else if (is(u"PREVPAGE")) {
    const qint32 page = GetRequestParams().PageNumber();
    replace = BuildPageURL(page <= 1 ? 1 : page - 1);
  } else if (is(u"NEXTPAGE")) {
    const qint32 page = GetRequestParams().PageNumber();
    replace = BuildPageURL(page < FCurrentPageCount ? page + 1 : FCurrentPageCount);
  } else if (is(u"LASTPAGE")) {
    replace = BuildPageURL(FCurrentPageCount);
  } else if (is(u"Image")) {
    replace = GetBaseURL() + QStringLiteral("/getimage?") + QueryLinesURLText(FRequest->QueryFields());
  } else if (is(u"Resource")) {
    replace = ResourceTagText(params);
  } else if (is(u"Scale")) {
    bool ok = false;
    const int n = TagParamValue(params, QStringLiteral("ScaleValue")).toInt(&ok);
    if (ok) {
      QStringList lines = FRequest->QueryFields();
      SetLineValue(lines, QStringLiteral("Scale"), QString::number(n));
      SetLineValue(lines, QStringLiteral("PageNumber"), QStringLiteral("1"));
      replace = GetBaseURL() + QStringLiteral("/getimagetools?") + QueryLinesURLText(lines);
    }
  } else if (is(u"PageCount")) {
    replace = QString::number(FCurrentPageCount);
  } else if (is(u"QueryFields")) {
    replace = GetRequestParams().QueryFieldsURLEncoded();
  } else if (is(u"MainPageTitle")) {
    replace = FSite->MainPageTitle();
  } else if (is(u"MapName")) {
    replace = GetRequestParams().MapName();
  } else if (is(u"POOL")) {
    replace = GetRequestParams().WebSiteInfoOK() ? GetRequestParams().PoolName() : QString();
  } else if (is(u"CurrentLayoutName")) {
    replace = GetRequestParams().LayoutURLName();
  } else if (is(u"ErrorReason")) {
    replace = FErrorReason;
  }
}

QString TVClass_HTTP_RequestWorker::ExpandTags(const QString& text) {
  TVardokSimplePageProducer producer;
  // Replacements carry request texts (host, path, query) and messages into HTML: each is
  // escaped, so none can close an attribute or open an element.
  producer.OnTagEvent = [this](const QString& t, const QStringList& p, QString& r) {
    HandleHTMLTag(t, p, r);
    r = HTMLEscaped(r);
  };
  return producer.ParseContent(text);
}

void TVClass_HTTP_RequestWorker::SendTemplateFile(const QString& fileName) {
  if (!QFileInfo(fileName).isFile())
    throw EVardokError::CreateResFmt(3692, EC_WebService_Config_Error, {fileName});
  TTextEncoding encoding = tenc_UTF8;
  const QString text = LoadTemplateText(fileName, encoding);
  const QByteArray bytes = EncodeTemplateText(ExpandTags(text), encoding);
  // Compressed only for a client that says it can read gzip.
  if (FRequest->AcceptsGzip()) {
    FResponse->SetContent(GzipCompress(bytes));
    FResponse->SetContentEncoding(QStringLiteral("gzip"));
  } else {
    FResponse->SetContent(bytes);
    FResponse->SetContentEncoding(QString());
  }
  QString type = StaticFileMimeType(fileName);
  if (encoding == tenc_UTF8 && type.startsWith(QStringLiteral("text/")))
    type += QStringLiteral("; charset=utf-8");
  FResponse->SetContentType(type);
}

void TVClass_HTTP_RequestWorker::SendFileStream(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EVardokError::CreateResFmt(3692, EC_IOError, {fileName});
  const QByteArray bytes = f.readAll();
  f.close();
  if (FOnUnRegisterTempFile) FOnUnRegisterTempFile(fileName);
  FResponse->SetContentType(StaticFileMimeType(fileName));
  FResponse->SetContent(bytes);
}

void TVClass_HTTP_RequestWorker::SendStaticFile() {
  // The error page's pictures are the program's own, whatever the web root holds.
  if (FRequest->PathInfo().compare(QLatin1String("/Info"), Qt::CaseInsensitive) == 0 &&
      !FRequest->QueryValue(QStringLiteral("Image")).isEmpty()) {
    const QString name = FRequest->QueryValue(QStringLiteral("Image"));
    const QByteArray picture = ErrorPagePicture(name);
    if (picture.isEmpty()) {
      SendErrorPage(EVardokError::CreateResFmt(3692, EC_IOError, {QStringLiteral("Info?Image=") + name}));
      return;
    }
    FResponse->SetContentEncoding(QString());
    FResponse->SetContentType(QStringLiteral("image/png"));
    FResponse->SetContent(picture);
    return;
  }
  const QString root = FSite->WebRootPath();
  const QString file = WebRootPageFile(root, FRequest->PathInfo());
  if (file.isEmpty()) {
    // A name that leaves the web root is refused (501); any other is simply not there
    // and answers the error page with 404, as any missing file does.
    if (!root.isEmpty() && WebRootFileName(root, FRequest->PathInfo()).isEmpty()) {
      FResponse->SetContent(QByteArray());
      FResponse->SetStatusCode(501);
      return;
    }
    SendErrorPage(EVardokError::CreateResFmt(3692, EC_IOError, {FRequest->PathInfo()}));
    return;
  }
  if (IsTemplateFileType(file)) {
    SendTemplateFile(file);
    return;
  }
  // The bytes stand for the file as long as it is unchanged (looked at before it is
  // read, so a change while reading shows); pages are not replayed, their tags give
  // another text for each request.
  struct stat seen{};
  const QByteArray path = QFile::encodeName(file);
  const bool replayable = ::stat(path.constData(), &seen) == 0;
  SendFileStream(file);
  if (!replayable) return;
  FResponse->SetReplayCheck([path, seen] {
    struct stat now{};
    return ::stat(path.constData(), &now) == 0 && now.st_ino == seen.st_ino &&
           now.st_size == seen.st_size && now.st_mtim.tv_sec == seen.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == seen.st_mtim.tv_nsec;
  });
}

QString TVClass_HTTP_RequestWorker::ErrorSource() const {
  if (FRequest->QueryFields().isEmpty()) return QString();
  // The query as a client sends it, so the text can be pasted back into a request; a token,
  // password or key in it as "***", since the text goes to the log and into error answers.
  return MaskedSecretValues(FRequest->PathInfo() + QLatin1Char('?') + QueryLinesURLText(FRequest->QueryFields()));
}

QString BuiltInErrorPage() {
  return QStringLiteral(
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
      "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
      "<title>Error page</title></head>\r\n"
      "<body>\r\n"
      "<h1>Error page</h1>\r\n"
      "<p>Sorry! You may have been trying to view a page that is not available. "
      "Please use the links below.</p>\r\n"
      "<p><#ErrorReason></p>\r\n"
      "<p><a href=\"<#BaseURL>/Info\">Portal home</a></p>\r\n"
      "<p><img src=\"<#BaseURL>/Info?Image=logo\" alt=\"\" /> "
      "<img src=\"<#BaseURL>/Info?Image=error\" alt=\"\" /></p>\r\n"
      "<hr /><p><#Year> &middot; <#Time></p>\r\n"
      "</body>\r\n</html>\r\n");
}

namespace {
// A busy database's answer says when to try again.
void SetRetryAfter(TVardokWebResponse& AResponse, const std::exception& AError) {
  if (const int wait = BusyRetryAfter(AError); wait > 0)
    AResponse.SetCustomHeader(QStringLiteral("Retry-After"), QString::number(wait));
}
}  // namespace

void TVClass_HTTP_RequestWorker::SendErrorPage(const std::exception& error) {
  const QString configured = FSite->ErrorPageHTML();
  QString page;
  if (!configured.isEmpty() && QFileInfo(configured).isFile())
    page = StrLoadFromFileUTF8(configured);
  else
    page = BuiltInErrorPage();
  // The page says why in its text; a configured page without the tag gets it before its end.
  FErrorReason = ErrorReason(error);
  if (!page.contains(QLatin1String("<#ErrorReason"), Qt::CaseInsensitive)) {
    const qsizetype end = page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    page.insert(end < 0 ? page.size() : end, QStringLiteral("<p><#ErrorReason></p>\r\n"));
  }
  FResponse->SetContentEncoding(QString());
  FResponse->SetContentType(QStringLiteral("text/html; charset=utf-8"));
  FResponse->SetContentText(ExpandTags(page));
  FResponse->SetStatusCode(PageErrorStatus(error));
  SetRetryAfter(*FResponse, error);
  if (!FOnError) return;
  if (const auto* e = dynamic_cast<const EVardokError*>(&error))
    FOnError(e->ErrorCategorie(), GetErrorText(*e, false), ErrorSource());
  else
    FOnError(EC_Unknown, ErrorMessage(error), ErrorSource());
}

void TVClass_HTTP_RequestWorker::SendJSONError(const std::exception& error) {
  // Message 2000 marks a foreign error wherever it was wrapped since: the client gets the
  // kind of fault in words, the log the detail.
  const auto* e = dynamic_cast<const EVardokError*>(&error);
  if (!e || e->VDError() == 2000)
    LogEventError(FRequest->PathInfo() + QStringLiteral(": ") + GetErrorTextSingleLine(error));
  SendJSONErrorBody(JSONErrorStatus(error), ErrorReason(error));
  SetRetryAfter(*FResponse, error);
}

void TVClass_HTTP_RequestWorker::SendJSONErrorBody(int status, const QString& message) {
  nlohmann::ordered_json inner;
  inner["code"] = status;
  inner["errormessage"] = message.toStdString();
  inner["sourcerequest"] = ErrorSource().toStdString();
  nlohmann::ordered_json body;
  body["jSONVardokError"] = inner;
  FResponse->SetContentEncoding(QString());
  FResponse->SetStatusCode(status);
  FResponse->SetContentType(kJSONContentType);
  FResponse->SetContent(QByteArray::fromStdString(body.dump()));
}
