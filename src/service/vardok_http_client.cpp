#include "service/vardok_http_client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>

#include "framework/config/http_proxy_config.h"
#include "core/matching.h"
#include "core/process_values.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"

namespace {
std::unique_ptr<TVardokHTTP> gVardokHTTP;

QString TransferErrorText(const QString& url, const QString& detail) {
  QString text = url + QStringLiteral("\r\n\r\n") + GetMsgText(3015) + QStringLiteral("\r\n\r\n") +
                 GetMsgTextFmt(5444, {GetMsgText(5451)});
  if (!detail.isEmpty()) text += QStringLiteral("\r\n\r\n") + detail;
  return text;
}
}  // namespace

bool TVardokHTTPHelper::Get(const QString& url, QByteArray& content) {
  FUserAbort = false;
  content.clear();
  QNetworkAccessManager manager;
  auto proxyConfig = TVClass_HTTP_ProxyConfig::CreateRoot();
  proxyConfig->REGRestore();
  if (proxyConfig->UseProxy()) {
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, proxyConfig->ProxyServer(),
                        proxyConfig->ProxyPort(), proxyConfig->ProxyUserName(),
                        proxyConfig->ProxyPassword().isEmpty()
                            ? QString()
                            : proxyConfig->DecodedProxyPassword());
    manager.setProxy(proxy);
  } else {
    manager.setProxy(QNetworkProxy::NoProxy);
  }
  QNetworkRequest request{QUrl(url)};
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [this, reply](qint64 read, qint64 total) {
                     if (FUserAbort) reply->abort();
                     if (FOnWorkProc) FOnWorkProc(read, total);
                   });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] {
    if (FUserAbort) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  content = reply->readAll();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  QString detail;
  bool ok = true;
  if (reply->error() != QNetworkReply::NoError && status == 0) {
    ok = false;
    detail = reply->errorString();
  } else if (status < 200 || status > 299) {
    // An error status is a failed transfer, not content.
    ok = false;
    detail = QStringLiteral("HTTP ") + QString::number(status);
  }
  if (FUserAbort) ok = false;
  delete reply;
  if (FOnWorkEnd) FOnWorkEnd(FUserAbort);
  if (!ok && FOnErrorProc) FOnErrorProc(TransferErrorText(url, detail));
  return ok;
}

QString TVardokHTTPHelper::Get(const QString& url) {
  QByteArray content;
  Get(url, content);
  return QString::fromUtf8(content);
}

bool TVardokHTTPHelper::GetFile(const QString& url, const QString& fileName) {
  QByteArray content;
  if (!Get(url, content)) return false;
  QSaveFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
         file.commit();
}

bool TVardokHTTPHelper::DownloadAndUnzip(const QString& url, const QString& folder,
                                         bool replaceSpecialChars) {
  const QString target = replaceSpecialChars ? StrToFileNameSafe(url) : url;
  QByteArray content;
  if (!Get(target, content)) return false;
  UnzipStreamToFolder(content, folder, zf_Progress);
  return true;
}

TVardokHTTP::TVardokHTTP() {
  FHTTPHelper.FOnErrorProc = [](const QString& text) {
    throw EVardokError::CreateStr(text, EC_IOError);
  };
}

bool TVardokHTTP::Get(quint16, const QString& url, QByteArray& content) {
  return FHTTPHelper.Get(url, content);
}

QString TVardokHTTP::Get(quint16, const QString& url) { return FHTTPHelper.Get(url); }

bool TVardokHTTP::GetFile(quint16, const QString& url, const QString& fileName) {
  return FHTTPHelper.GetFile(url, fileName);
}

bool TVardokHTTP::GetSilent(quint16, const QString& url, QByteArray& content) {
  auto work = std::move(FHTTPHelper.FOnWorkProc);
  FHTTPHelper.FOnWorkProc = nullptr;
  struct Restore {
    TVardokHTTPHelper& H;
    TVardokHTTPHelper::TOnWorkProc& W;
    ~Restore() { H.FOnWorkProc = std::move(W); }
  } restore{FHTTPHelper, work};
  return FHTTPHelper.Get(url, content);
}

QString TVardokHTTP::GetSilent(const QString& url) {
  QByteArray content;
  GetSilent(0, url, content);
  return QString::fromUtf8(content);
}

bool TVardokHTTP::GetJSONObject(quint16 captionId, const QString& url,
                                nlohmann::ordered_json& object) {
  QByteArray content;
  if (!GetSilent(captionId, url, content)) return false;
  object = nlohmann::ordered_json::parse(content.constBegin(), content.constEnd(), nullptr, false);
  return !object.is_discarded() && object.is_object();
}

bool TVardokHTTP::DownloadAndUnzip(quint16, const QString& url, const QString& folder,
                                   bool replaceSpecialChars) {
  return FHTTPHelper.DownloadAndUnzip(url, folder, replaceSpecialChars);
}

void TVardokHTTP::Abort() { AbortRequested = true; }

TVardokHTTP* VardokHTTP() { return gVardokHTTP.get(); }
void CreateVardokHTTP() { gVardokHTTP = std::make_unique<TVardokHTTP>(); }
void FreeVardokHTTP() { gVardokHTTP.reset(); }
