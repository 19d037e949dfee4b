#pragma once
// What the HTTP road asks of the rest of the service: the web configuration, users and
// permission tokens, the server object's error stack and history, the request
// parameters and the producers of data, map, portal and system answers. The service
// object implements it; tests give a small one of their own.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "core/vardok_error.h"
#include "service/web_request.h"

enum TVardokHTTPRequestType : quint8 {
  hrt_GetImage = 0,
  hrt_GetPortalFile = 1,
  hrt_GetPortalData = 2,
  hrt_GetPortalReport = 3,
  hrt_ShowDocument = 4,
  hrt_GetDefaultPage = 5,
  hrt_GetMap = 6,
  hrt_Admin = 7,
  hrt_RawData = 8,
  hrt_SystemData = 9,
  hrt_WebApp = 10,
  hrt_Login = 11,
  hrt_GetPage = 12,
  hrt_GetData = 13,
  hrt_SetData = 14,
  hrt_NewData = 15,
  hrt_GetUnknownFile = 16,
  hrt_GetMaps = 17,
  hrt_GetMapThumb = 18,
  hrt_GetAutoMap = 19,
};

class TVClass_HTTP_RequestWorker;

// The caching wish that an answer carries and the request manager applies.
struct TCacheOption {
  bool DoCaching = false;
  qint32 ExpirationTime = 0;  // minutes
  bool RenewExpirationTime = false;
};

// The parsed query fields of one request, as far as the answers of this road read them.
class IVardokRequestParams {
 public:
  virtual ~IVardokRequestParams() = default;
  virtual bool WebSiteInfoOK() const = 0;
  virtual QString PoolName() const = 0;
  virtual QString TmpFileFolder() const = 0;
  virtual qint32 PageNumber() const = 0;
  virtual qint32 Scale() const = 0;
  virtual qint32 Resolution() const = 0;
  virtual QString MapName() const = 0;
  virtual QString QueryFieldsURLEncoded() const = 0;
  // The URLName of the request's layout; may raise 8510 or 8511.
  virtual QString LayoutURLName() = 0;
  virtual void SetJWTUserName(const QString& name) = 0;
  virtual QString JWTUserName() const = 0;
};

class IVardokWebSite {
 public:
  virtual ~IVardokWebSite() = default;

  // ---- configuration
  virtual QString WebRootPath() const = 0;
  // The index page of the web app whose URLPathInfo equals the name ignoring case;
  // false when there is no such web app.
  virtual bool FindWebApp(const QString& urlPathInfo, QString& indexPage) const = 0;
  virtual QString BaseURL() const = 0;
  virtual QString LoginPageHTML() const = 0;
  virtual QString ErrorPageHTML() const = 0;
  virtual QString MainPageTitle() const = 0;
  virtual QByteArray JWTKey() const = 0;
  // The minutes a cached page or file lives, and whether a hit renews it.
  virtual qint32 CacheExpirationTime() const { return 60; }
  virtual bool CacheRenewExpirationTime() const { return false; }

  // ---- users and permission tokens
  virtual bool CheckWebUserLogin(const QString& userName, const QString& password) = 0;
  // The same check as work that may run on another thread (it reads nothing of the
  // site's objects when it runs); empty when the site has none.
  virtual std::function<bool()> WebUserLoginCheck(const QString& /*userName*/,
                                                  const QString& /*password*/) {
    return {};
  }
  virtual QString BuildPermissionToken(const QString& userName) = 0;
  virtual bool CheckPermissionToken(const QString& tokenText, TVardokHTTPRequestType type,
                                    const TVardokWebRequest& request,
                                    IVardokRequestParams& params) = 0;

  // ---- server object: errors, SQL log and request history
  virtual void AddHTTPError(TVardokErrorCategorie category, const QString& message,
                            const QString& source) = 0;
  virtual void AddServiceMessage(const QString& /*text*/) {}
  virtual void AddStartingRequest(TVClass_HTTP_RequestWorker& /*worker*/) {}
  virtual void RegisterSuccessfullRequest(TVClass_HTTP_RequestWorker& /*worker*/) {}

  // Whether a portal request of that type addresses a pool or layout with user
  // restrictions: it then needs a token that permits them (CheckPermissionToken with the
  // same type), as a page request does.
  virtual bool PortalRequestRestricted(TVardokHTTPRequestType /*type*/, const TVardokWebRequest& /*request*/,
                                       IVardokRequestParams& /*params*/) {
    return false;
  }

  // ---- request parameters; may raise 8146
  virtual std::unique_ptr<IVardokRequestParams> CreateRequestParams(
      const TVardokWebRequest& request, bool isPortalRequest) = 0;

  // ---- producers of the answers this road dispatches to. Each fills the response
  // (content, content type, status) or raises; the default raises 1094
  // "Function not available" for producers a deployment does not have.
  virtual void ProduceAnswer(TVardokHTTPRequestType type, TVClass_HTTP_RequestWorker& worker);
  // A portal page with its tags still in it; sets the caching wish.
  virtual QString ProducePortalPage(TVClass_HTTP_RequestWorker& worker, TCacheOption& option);
};
