#pragma once
// The answers to "/SystemData": definitions rather than stored objects (the server
// configuration, object types and their tables, dictionaries, the configured databases,
// ground-description standards, measurement data types) and two database actions.
// "Databases" shows a web user the databases of the pools he may use, without login, and
// "ServerConfig" those pools only. A fixed
// table of procedures, each open to web callers, plugin callers or both, is searched by the
// request's "RequestData" name (case ignored). "Layouts" lists, per data pool, the layouts
// the asking web user may draw. Database actions work on the database of an
// object-manager node; the service never sets one, so they answer "No database was chosen!".

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TRequestParams;
class TVClass_Database;
class TVClass_HTTP_ServerConfig;
class TVOM_Elementar;

class THTTP_SystemHelper {
 public:
  // AServerConfig answers "ServerConfig" (nil: empty text).
  explicit THTTP_SystemHelper(const TVClass_HTTP_ServerConfig* AServerConfig = nullptr);

  // Raises 10357 for an empty "RequestData"; an unknown name answers empty text.
  QString WEB_ProduceSystemDataResult(const TRequestParams& ARequestParams);
  // AWebUserName: the token holder asking; "Layouts" lists what he may use.
  QString WEB_ProduceSystemDataResult(const QString& ARequestData, const QStringList& AQueryFields,
                                      const QString& AWebUserName = QString());
  // AParams: name=value lines; the name is "RequestData" up to its first "&".
  QString PLUGIN_ProduceSystemDataResult(const QStringList& AParams);

  // The node whose database the database actions use (not owned; nil by default).
  void SetVOMClass(TVOM_Elementar* ANode) { FVOMClass = ANode; }
  TVOM_Elementar* VOMClass() const { return FVOMClass; }

  // The action result texts: {"Success": ..., "ResultMessage": ...}.
  static QString SuccessResult();
  static QString FailureResult(const QString& AMessage);

 private:
  enum TCaller : quint8 { WebCaller = 1, PluginCaller = 2 };
  struct TProcedure {
    QString Name;
    quint8 Callers;
    std::function<QString(const QStringList&, const QString&)> Run;
  };

  QString Run(const QString& AName, quint8 ACaller, const QStringList& AFields, const QString& AWebUserName);
  // The configuration with the pools the web user may use.
  QString ServerConfig(const QString& AWebUserName) const;
  QString Layouts(const QString& AWebUserName) const;
  static QString ObjectTypeList();
  static QString ObjectTypeTables(const QStringList& AFields);
  static QString Dictionary(const QStringList& AFields);
  // The settings of the configured databases; with AOnly, of those it names only.
  static QString Databases(const std::optional<QStringList>& AOnly = std::nullopt);
  // The databases of the pools the web user may use.
  QStringList PermittedDatabases(const QString& AWebUserName) const;
  QString StartupInformation() const;
  static QString UGLConfStandards(const QStringList& AFields);
  QString DatabaseDataTypes() const;
  QString DatabaseAction(const std::function<void(TVClass_Database&)>& AAction) const;
  // The node's database; nil when there is none. AClosedResult is set for a closed one.
  TVClass_Database* ActionDatabase(QString& AFailure) const;

  const TVClass_HTTP_ServerConfig* FServerConfig;
  TVOM_Elementar* FVOMClass = nullptr;
  std::vector<TProcedure> FSystemProcedures;
};
