/*
 * Builds a throwaway site on disk and stands in for the service's site and parameter interfaces.
 * The constructor writes the files, and CreateRequestParams makes a FakeParams from the request's
 * POOL value. CheckPermissionToken then puts the user name into such an object, and ProduceAnswer
 * fills the worker's response or throws. Tests steer the site through its public members and read
 * its counters and error list back from them.
 */
#pragma once
// A small web site for the HTTP road tests: a web root with a page, a picture and an
// archive, one web app, one user and permission tokens written as endpoint lists.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "service/request_worker.h"
#include "service/web_site.h"

class FakeParams : public IVardokRequestParams {
 public:
  explicit FakeParams(const TVardokWebRequest& r) : FPool(r.QueryValue(QStringLiteral("POOL"))) {}
  // A request with no POOL value, or an empty one, leaves FPool empty and so counts as lacking
  // site information.
  bool WebSiteInfoOK() const override { return !FPool.isEmpty(); }
  QString PoolName() const override { return FPool; }
  QString TmpFileFolder() const override { return TempFolder; }
  qint32 PageNumber() const override { return 1; }
  qint32 Scale() const override { return 100; }
  qint32 Resolution() const override { return 1000; }
  QString MapName() const override { return QString(); }
  QString QueryFieldsURLEncoded() const override { return QString(); }
  QString LayoutURLName() override { return QString(); }
  void SetJWTUserName(const QString& n) override { FUser = n; }
  QString JWTUserName() const override { return FUser; }
  QString TempFolder;

 private:
  QString FPool;
  QString FUser;
};

class FakeSite : public IVardokWebSite {
 public:
  FakeSite() {
    // Write creates no folders, so www and www/sub must exist before the first file goes in.
    QDir(Root.path()).mkpath(QStringLiteral("www/sub"));
    Write(QStringLiteral("www/index.html"), "<p><#YEAR>|<#nosuchtag></p>");
    Write(QStringLiteral("www/logo.PNG"), QByteArray("\x89PNG<#YEAR>\0\x01", 12));
    // The length is given because the bytes are binary: 4 signature bytes and 7 for the tag make
    // 11. The tag inside lets a test see whether an archive is passed on unchanged.
    Write(QStringLiteral("www/data.zip"), QByteArray("PK\x03\x04<#YEAR>", 11));
    Write(QStringLiteral("www/sub/app.html"), "app <#MainPageTitle>");
    // Script text that holds both tag marks without being a tag.
    Write(QStringLiteral("www/sub/lib.js"), "x={begin:/<#/,end:/#>/};");
    Write(QStringLiteral("login.html"), "login <#BaseUrl>");
    Write(QStringLiteral("secret.txt"), "outside the web root");
  }
  void Write(const QString& rel, const QByteArray& bytes) {
    QFile f(Root.filePath(rel));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }

  QString WebRootPath() const override { return Root.filePath(QStringLiteral("www")); }
  // index is set only on a match; for another name the caller's string stays as it was.
  bool FindWebApp(const QString& name, QString& index) const override {
    if (name.compare(QStringLiteral("portal"), Qt::CaseInsensitive) != 0) return false;
    index = Root.filePath(QStringLiteral("www/sub/app.html"));
    return true;
  }
  QString BaseURL() const override { return QString(); }
  QString LoginPageHTML() const override { return LoginPage; }
  QString ErrorPageHTML() const override { return QString(); }
  QString MainPageTitle() const override { return QStringLiteral("Vardok Server"); }
  QByteArray JWTKey() const override { return Key; }

  bool CheckWebUserLogin(const QString& user, const QString& password) override {
    return user.compare(QStringLiteral("admin"), Qt::CaseInsensitive) == 0 &&
           password == QStringLiteral("secret");
  }
  // With the default Endpoints, user admin gets "admin|GetData,SetData". The list is read at this
  // moment, so a later change to Endpoints affects new tokens only.
  QString BuildPermissionToken(const QString& user) override {
    return user + QLatin1Char('|') + Endpoints;
  }
  bool CheckPermissionToken(const QString& token, TVardokHTTPRequestType type,
                            const TVardokWebRequest&, IVardokRequestParams& params) override {
    const QStringList parts = token.split(QLatin1Char('|'));
    // Exactly one bar is accepted: a user name containing a bar would give three parts and be
    // refused.
    if (parts.size() != 2) return false;
    // The name is stored before the endpoints are looked at, so params keeps it even when the
    // answer is false.
    params.SetJWTUserName(parts[0]);
    const QStringList endpoints = parts[1].split(QLatin1Char(','));
    if (type == hrt_GetData) return endpoints.contains(QStringLiteral("GetData"));
    if (params.PoolName() == u"Secret") return endpoints.contains(u"Secret"_qs);
    return true;
  }
  void AddHTTPError(TVardokErrorCategorie cat, const QString& msg, const QString&) override {
    Errors.append(QString::number(cat) + QLatin1Char(':') + msg);
  }
  bool PortalRequestRestricted(TVardokHTTPRequestType, const TVardokWebRequest&, IVardokRequestParams& params) override {
    return params.PoolName() == u"Secret";
  }
  std::unique_ptr<IVardokRequestParams> CreateRequestParams(const TVardokWebRequest& r,
                                                            bool) override {
    auto p = std::make_unique<FakeParams>(r);
    p->TempFolder = Root.path();
    return p;
  }
  void ProduceAnswer(TVardokHTTPRequestType type, TVClass_HTTP_RequestWorker& worker) override {
    const int now = ++Running;
    MaxRunning = std::max(MaxRunning.load(), now);
    // The pause lies between counting up and counting down, so with SlowMs above 0 requests on
    // several threads overlap here and Running rises above 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(SlowMs));
    // Counted down before the answer is built, since the throws below would otherwise leave the
    // count too high.
    --Running;
    if (type == hrt_GetImage) {
      worker.Response().SetContentType(QStringLiteral("image/png"));
      worker.Response().SetContent("png");
      return;
    }
    if (type != hrt_GetData) return IVardokWebSite::ProduceAnswer(type, worker);
    // Two RequestData values force a failure: "fail" throws the program's own error type, "driver"
    // a plain standard exception with database wording.
    if (worker.Request().QueryValue(QStringLiteral("RequestData")) == u"fail")
      throw EVardokError::CreateResFmt(8146, EC_WebService_URL_Error, {QStringLiteral("P9")});
    if (worker.Request().QueryValue(QStringLiteral("RequestData")) == u"driver")
      throw std::runtime_error("ORA-00942: table VARDOK_SECRET does not exist");
    worker.Response().SetContentType(QStringLiteral("application/json; charset=utf-8"));
    worker.Response().SetContentText(QStringLiteral("{\"user\":\"") + worker.WebUserName() +
                                     QStringLiteral("\"}"));
  }
  QString ProducePortalPage(TVClass_HTTP_RequestWorker&, TCacheOption& option) override {
    // The count goes into the default text, "page <#POOL> 1" and then "page <#POOL> 2", so a
    // repeated number reveals a page that was not produced anew. It also rises when PageText is
    // set.
    ++PageCalls;
    option = {true, 60, false};
    if (!PageText.isEmpty()) return PageText;
    return QStringLiteral("page <#POOL> ") + QString::number(PageCalls);
  }

  // Must stay declared before LoginPage, whose initializer calls Root.filePath. The folder is
  // deleted with this object, so paths taken from it do not outlive the site.
  QTemporaryDir Root;
  QString LoginPage = Root.filePath(QStringLiteral("login.html"));
  QByteArray Key = "0123456789abcdef-test-key";
  QString Endpoints = QStringLiteral("GetData,SetData");
  QStringList Errors;
  std::atomic<int> Running{0};
  std::atomic<int> MaxRunning{0};
  int SlowMs = 0;
  int PageCalls = 0;
  // The page the portal produces, when set.
  QString PageText;
};
