#pragma once
// The one service object of the process: the persistent root of the service
// configuration (administration port, automatic HTTP start and the HTTP server object
// with the whole web configuration below it). It reads and writes the configuration
// files beside the executable, starts and stops the sub-systems by posting life-cycle
// codes to the host, owns the service message stack and carries core start and stop.

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

#include "service/http_bridge.h"
#include "service/http_server.h"
#include "service/web_site.h"

// The life-cycle codes the host handles on its main thread.
enum TVardokLifeCycleCode : int {
  lcc_StartHTTP = 1,
  lcc_ConfigureAdminServer = 2,
  lcc_StartService = 3,
  lcc_StopHTTP = 4,
};

// Posts a life-cycle code to the host; safe from any thread.
using TVardokLifeCyclePoster = std::function<void(int ACode)>;

class TVClass_Permission_Token;

class TVClass_VardokService : public TV_Vardok, public IVardokStream, public IVardokWebSite {
  VARDOK_CLASS(TVClass_VardokService, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return QStringLiteral("VardokService"); }
  qint32 GetImageIndex() const override { return 45; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  quint32 Adminport() const { return GetPVWord32(1); }
  void SetAdminport(quint32 V) { SetPVWord32(1, V); }
  // The HTTP server's limits: keys of the section "VardokService" of the ini file, else defaults.
  const TVardokHTTPLimits& HTTPLimits() const { return FHTTPLimits; }
  // The most pixels of a picture-log page image in the service (key
  // "PictureLogMaxPixels"; never above the built-in cap).
  static constexpr qint64 ServicePictureLogMaxPixels = 40000000;
  bool AutostartHTTP() const { return GetPVBoolean(2); }
  void SetAutostartHTTP(bool V) { SetPVBoolean(2, V); }
  TVClass_HTTP_Server* GetHTTP_Server() const;
  TVClass_MessageStack* MessageStack() const { return FMessageStack.get(); }

  // The configuration files: base + ".cfg", ".ini", ".templates", ".publisher".
  static QString GetConfigFileBase();
  static QString GetConfigFileName_CFG();
  static QString GetConfigFileName_INI();
  static QString GetConfigFileName_Templates();
  static QString GetConfigFileName_Publisher();
  // The secret of the object ids' tags, made once beside the configuration.
  static QString GetConfigFileName_ObjectIDSecret();

  // The .cfg file when present, then "AdminPort" of the .ini file when present (the ini
  // value wins; a missing or non-numeric key gives 9099).
  void ReadVardokServiceConfig();
  // Replaces the tree by the .cfg file's, then reloads the templates and the publisher.
  void LoadAllConfig();
  // Writes the .cfg, .templates and .publisher files (owner-only: they hold secrets) and
  // the users and groups.
  void SaveAllConfig();

  // Posts code 2 and, with AutostartHTTP, code 1.
  void Start_SubSystems();
  // Posts code 4.
  void Stop_SubSystems();
  // Stop the sub-systems, reload the core on the calling thread, start them again.
  void HandleCriticalError();

  void Start_VardokCore();
  void Stop_VardokCore();
  void Reload_VardokCore();
  bool WasInitialize() const;

  // The configured databases as one comma text.
  QString GetDatabaseList() const;
  void SetMyExeName(const QString& AName) { FMyExeName = AName; }
  void SetLifeCyclePoster(TVardokLifeCyclePoster APoster) { FPostLifeCycle = std::move(APoster); }

  // ---- IVardokWebSite: what the HTTP road reads of the configuration, users and server
  QString WebRootPath() const override;
  bool FindWebApp(const QString& AURLPathInfo, QString& AIndexPage) const override;
  QString BaseURL() const override;
  QString LoginPageHTML() const override;
  QString ErrorPageHTML() const override;
  QString MainPageTitle() const override;
  QByteArray JWTKey() const override;
  bool CheckWebUserLogin(const QString& AUserName, const QString& APassword) override;
  std::function<bool()> WebUserLoginCheck(const QString& AUserName, const QString& APassword) override;
  // The class JSON of the permission token of the web user.
  QString BuildPermissionToken(const QString& AUserName) override;
  bool CheckPermissionToken(const QString& ATokenText, TVardokHTTPRequestType AType,
                            const TVardokWebRequest& ARequest, IVardokRequestParams& AParams) override;
  bool PortalRequestRestricted(TVardokHTTPRequestType AType, const TVardokWebRequest& ARequest,
                               IVardokRequestParams& AParams) override;
  void AddHTTPError(TVardokErrorCategorie ACategory, const QString& AMessage,
                    const QString& ASource) override;
  void AddServiceMessage(const QString& AText) override;
  void AddStartingRequest(TVClass_HTTP_RequestWorker& AWorker) override;
  void RegisterSuccessfullRequest(TVClass_HTTP_RequestWorker& AWorker) override;
  // Resolves the pool (may raise 8146) and collects the object, query and quick-view lines.
  std::unique_ptr<IVardokRequestParams> CreateRequestParams(const TVardokWebRequest& ARequest,
                                                            bool AIsPortalRequest) override;
  // The data requests (GetData, SetData, NewData, raw data) go to the data dispatcher of
  // the HTTP server object; the others to the base.
  void ProduceAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker) override;
  QString ProducePortalPage(TVClass_HTTP_RequestWorker& AWorker, TCacheOption& AOption) override;
  // Page images, report data, collection reports and documents; false for other types.
  bool ProducePortalAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker);

 private:
  void PostLifeCycle(int ACode) const;
  // The permission token of a verified token's subject, loaded once per distinct text.
  std::shared_ptr<const TVClass_Permission_Token> LoadedPermissionToken(const QString& ATokenText);

  std::unique_ptr<TVClass_MessageStack> FMessageStack;
  TVardokLifeCyclePoster FPostLifeCycle;
  std::mutex FPermissionTokensLock;
  std::unordered_map<QString, std::shared_ptr<const TVClass_Permission_Token>> FPermissionTokens;
  // The text last found, held (so its buffer stays its own) with its token.
  QString FLastPermissionText;
  std::shared_ptr<const TVClass_Permission_Token> FLastPermissionToken;
  QString FMyExeName;
  TVardokHTTPLimits FHTTPLimits;
};

// The global service object; created by CreateVardokService, freed by FreeVardokService.
extern std::unique_ptr<TVClass_VardokService> VardokService;
// Creates the service object unless it exists, then hands it the poster.
void CreateVardokService(TVardokLifeCyclePoster APoster);
// Stops the core when it is started, then frees the object.
void FreeVardokService();
