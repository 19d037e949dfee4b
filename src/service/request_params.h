#pragma once
// The parsed view of one request's query fields: the data pool the request addresses,
// the named parameters with their defaults and bounds, the web layout and layout list,
// the object, query and quick-view lines, and the ini-style parameter text of portal
// requests. One object per request, used by the thread that runs the request.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "service/web_site.h"

class TVClass_HTTP_ServerConfig;
class TVClass_HTTP_Datapool;
class TVClass_VardokConfigWebLayout;
class TV_Vardok;

class TRequestParams : public IVardokRequestParams {
 public:
  // The request and the configuration must outlive the object.
  TRequestParams(const TVardokWebRequest& ARequest, TVClass_HTTP_ServerConfig& AConfig);
  ~TRequestParams() override;

  // Resolves the data pool: "PORTAL" as a number (1 = first pool), else "POOL" by exact
  // name, else the one pool when exactly one is configured. Raises 8146 for a number or
  // name that names no pool.
  void PreparePoolInfo(bool AIsPortalRequest);
  // Collects the lines beginning with "ObjectID", "Query" and "QLConfig" (case ignored).
  void PrepareVardokAdditionalSettings();

  qint32 PageNumber() const override;
  qint32 Resolution() const override;
  qint32 Scale() const override;
  qint32 ImageType() const;
  QString ImageContentType() const;
  qint32 PortalNb() const;
  bool PageCountOnly() const;
  bool Thumb() const;
  QString PortalFile() const { return Value(QStringLiteral("FILE")); }
  QString ReportName() const { return Value(QStringLiteral("REPORTNAME")); }
  QString DataFormat() const { return Value(QStringLiteral("Dataformat")); }
  QString DocumentName() const { return Value(QStringLiteral("DOCUMENT")); }
  QString MapName() const override { return Value(QStringLiteral("MapName")); }
  QString Layer() const { return Value(QStringLiteral("LAYER")); }
  QString RequestData() const { return Value(QStringLiteral("RequestData")); }
  const QStringList& QueryFields() const;
  const TVardokWebRequest& Request() const { return FRequest; }
  QString QueryFieldsURLEncoded() const override;

  // The web layout for "LAYOUT": the pool's layout of that URLName (case ignored); for a
  // portal request a "<value>.vlo" file in the pool root: the layout that publishes that
  // file (the file itself, under any of its names), else a new one of this request that
  // joins the pool's layouts only through PublishMetPoolFile. An empty value gives the
  // start layout. Raises 8511 or 8510. Resolved once: the permission check and the
  // handler take the same layout.
  TVClass_VardokConfigWebLayout* Layout();
  QString LayoutURLName() override;
  // The layout entry for "LAYOUTLIST": the pool's layout of exactly that URLName; for a
  // portal request a "<value>.VLC" file in the pool root as for "LAYOUT", except that a
  // collection never joins the pool's layouts (it is no layout to draw). Raises 8511;
  // resolved once as well.
  TVClass_VardokConfigWebLayout* LayoutListLayout();
  // Its file; raises 8511 for a layout without one.
  QString LayoutListName();
  // The layout a request of that type draws from: "LAYOUT" for images, page counts,
  // portal data and pages, "LAYOUTLIST" for reports; nil for other types. Raises as
  // those do.
  TVClass_VardokConfigWebLayout* DrawnLayout(TVardokHTTPRequestType AType);
  // Whether an anonymous portal request of that type is refused: its pool, or the layout
  // it draws from under whatever name reached its file, is restricted. A name that
  // resolves to no layout is not: the handler reports it.
  bool PortalRequestRestricted(TVardokHTTPRequestType AType);
  // Once the request has been let through: a pool file "LAYOUT" met that no layout
  // publishes joins the pool's layouts, as long as no layout publishes it yet and it is a
  // layout file. It draws from no restricted file (no restricted layout publishes it), so
  // it is open as its file is.
  void PublishMetPoolFile();
  // Refuses a layout whose file exists but is no layout (a collection, say) as a fault of
  // the request, with the layout's name: the drawing roads could not load it.
  void RefuseNonLayoutFile();
  // Whether a token that lists the layout names for which AListed holds may see the
  // layout the request draws from (true when it draws from none); raises as DrawnLayout.
  bool DrawnLayoutPermitted(TVardokHTTPRequestType AType, const std::function<bool(const QString&)>& AListed);

  bool WebSiteInfoOK() const override { return FPoolInfo != nullptr; }
  QString PoolName() const override;
  QString TmpFileFolder() const override;
  QString DatabaseName() const;
  QString UserName() const;
  QString Password() const;
  TVClass_HTTP_Datapool* PoolInfo() const { return FPoolInfo; }
  bool IsPortalRequest() const { return FIsPortalRequest; }

  bool HasVardokObjectIDs() const { return !FVardokObjectIDs.isEmpty(); }
  bool HasVardokQueryParams() const { return !FVardokQueryParams.isEmpty(); }
  bool HasVardokQuickSettings() const { return !FVardokQuickSettings.isEmpty(); }
  const QStringList& VardokObjectIDs() const { return FVardokObjectIDs; }
  // The object ids of those lines as the portal gets them: every value decoded with the
  // service's key (`DecodeWebObjectID`), empty for one that is no id of this run.
  QStringList PortalObjectIDs() const;
  const QStringList& VardokQueryParams() const { return FVardokQueryParams; }
  const QStringList& VardokQuickSettings() const { return FVardokQuickSettings; }

  void SetJWTUserName(const QString& AName) override { FJWT_UserName = AName; }
  QString JWTUserName() const override { return FJWT_UserName; }
  // The key with which object ids of this run are encoded.
  void SetObjectIDKey(quint16 AKey) { FObjectIDKey = AKey; }

  // The ini text for the portal request interface.
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL);
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL,
                                  bool APageCountOnly);
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL,
                                  const QString& ATempFile, bool APageCountOnly);

  // "1" or "True" in any case.
  static bool BooleanValue(const QString& AValue);
  // "Resolution" as an image request reads it: 200 to 5000, else 1000.
  static qint32 ResolutionValue(const QString& AValue);

 private:
  QString Value(const QString& AName) const;
  // A layout file named by a request value below the pool root; empty when the value
  // could leave the root or the file does not exist.
  QString PoolFile(const QString& AValue, const QString& AExtension) const;
  // The layout that publishes the pool file; a new one of this request when none does.
  TVClass_VardokConfigWebLayout* PoolFileLayout(const QString& AFileName);
  // The layouts made for pool files no layout publishes, kept out of the pool's layouts.
  std::vector<std::unique_ptr<TV_Vardok>> FMetPoolFiles;
  TVClass_VardokConfigWebLayout* FLayout = nullptr;
  TVClass_VardokConfigWebLayout* FLayoutList = nullptr;

  const TVardokWebRequest& FRequest;
  TVClass_HTTP_ServerConfig& FConfig;
  TVClass_HTTP_Datapool* FPoolInfo = nullptr;
  bool FIsPortalRequest = false;
  QStringList FVardokObjectIDs;
  QStringList FVardokQueryParams;
  QStringList FVardokQuickSettings;
  QString FJWT_UserName;
  QString PortalObjectID(const QString& AKey, const QString& AValue) const;
  quint16 FObjectIDKey = 0;
};
