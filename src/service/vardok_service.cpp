#include "data/databases/databases.h"
#include "data/databases/document_files.h"
#include "service/vardok_service.h"
#include "service/data/data_answers.h"
#include "service/data/data_maps.h"

#include <QFileInfo>
#include <algorithm>

#include "core/ini_files.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "core/text_primitives.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_property.h"
#include "service/config/owner_only_file.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/users_and_groups.h"
#include "service/core_start.h"
#include "service/http_server.h"
#include "service/data/data_dispatcher.h"
#include "service/request_params.h"
#include "service/request_worker.h"
#include "service/config/datapools.h"
#include "service/config/permission_token.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokService, TV_Vardok, 1226,
                       {1, "Adminport", "TV_PropertyWord32"},
                       {2, "AutostartHTTP", "TV_PropertyByte"},
                       {3, "HTTP_Server", "TVClass_HTTP_Server"})

std::unique_ptr<TVClass_VardokService> VardokService;

void TVClass_VardokService::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord32>(1)) SetPVWord32(1, 9099);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, true);
  InitVardokClass<TVClass_HTTP_Server>(3);
}

void TVClass_VardokService::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMessageStack = TVClass_MessageStack::CreateRoot();
}

void TVClass_VardokService::FreeRuntimeData() {
  FMessageStack.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VardokService::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(10369);
}

TSTMIdf TVClass_VardokService::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokServiceConfiguration;
}

TVClass_HTTP_Server* TVClass_VardokService::GetHTTP_Server() const {
  return GetObjectAs<TVClass_HTTP_Server>(3);
}

QString TVClass_VardokService::GetConfigFileBase() { return VardokServiceConfigFileBase(); }
QString TVClass_VardokService::GetConfigFileName_CFG() { return GetConfigFileBase() + QStringLiteral(".cfg"); }
QString TVClass_VardokService::GetConfigFileName_ObjectIDSecret() {
  return GetConfigFileBase() + QStringLiteral(".idsecret");
}
QString TVClass_VardokService::GetConfigFileName_INI() { return GetConfigFileBase() + QStringLiteral(".ini"); }
QString TVClass_VardokService::GetConfigFileName_Templates() {
  return GetConfigFileBase() + QStringLiteral(".templates");
}
QString TVClass_VardokService::GetConfigFileName_Publisher() {
  return GetConfigFileBase() + QStringLiteral(".publisher");
}

void TVClass_VardokService::ReadVardokServiceConfig() {
  if (QFileInfo(GetConfigFileName_CFG()).isFile()) LoadAllConfig();
  // Page images of picture logs are made per request: the service keeps them well
  // below the desktop's cap unless its ini file says otherwise.
  qint64 pictureLogPixels = ServicePictureLogMaxPixels;
  if (QFileInfo(GetConfigFileName_INI()).isFile()) {
    TExtIniFile ini(GetConfigFileName_INI());
    const qint32 port = ini.ReadInteger(QStringLiteral("VardokService"), QStringLiteral("AdminPort"), 9099);
    SetAdminport(static_cast<quint32>(port));
    TVClass_HTTP_ServerErrorStack::SetLimits(
        ini.ReadInteger(QStringLiteral("VardokService"), QStringLiteral("ServerErrorsKept"),
                        TVClass_HTTP_ServerErrorStack::DefaultKeptErrors),
        ini.ReadInteger(QStringLiteral("VardokService"), QStringLiteral("ErrorLogMaxSize"),
                        static_cast<qint32>(TVClass_HTTP_ServerErrorStack::DefaultLogMaxSize)));
    const QString section = QStringLiteral("VardokService");
    const TVardokHTTPLimits defaults;
    auto positive = [&ini, &section](const char* key, qint64 fallback) {
      const qint32 v = ini.ReadInteger(section, QString::fromLatin1(key), qint32(fallback));
      return v > 0 ? qint64(v) : fallback;
    };
    FHTTPLimits.MaxRequestBody =
        positive("MaxRequestBodyMB", defaults.MaxRequestBody >> 20) << 20;
    FHTTPLimits.ConnectionLimit = unsigned(positive("ConnectionLimit", defaults.ConnectionLimit));
    FHTTPLimits.PerIPConnectionLimit =
        unsigned(positive("PerIPConnectionLimit", defaults.PerIPConnectionLimit));
    FHTTPLimits.ConnectionTimeout =
        unsigned(positive("ConnectionTimeout", defaults.ConnectionTimeout));
    FHTTPLimits.HeaderTimeout = unsigned(positive("HeaderTimeout", defaults.HeaderTimeout));
    TVardokFairLimits& fair = FHTTPLimits.Fair;
    fair.RequestsInFlight = unsigned(positive("RequestsInFlight", defaults.Fair.RequestsInFlight));
    fair.DrawingsInFlight = unsigned(positive("DrawingsInFlight", defaults.Fair.DrawingsInFlight));
    fair.DrawingPixelsPerSecond = positive("DrawingPixelsPerSecond", defaults.Fair.DrawingPixelsPerSecond);
    fair.DrawingPixelBurst = positive("DrawingPixelBurst", defaults.Fair.DrawingPixelBurst);
    fair.MaxDrawingPixels = positive("MaxDrawingPixels", defaults.Fair.MaxDrawingPixels);
    fair.QueuedDrawings = unsigned(positive("QueuedDrawings", defaults.Fair.QueuedDrawings));
    fair.AnonymousQueuedDrawings =
        unsigned(positive("AnonymousQueuedDrawings", defaults.Fair.AnonymousQueuedDrawings));
    fair.DrawingSharePercent =
        unsigned(std::min<qint64>(100, positive("DrawingSharePercent", defaults.Fair.DrawingSharePercent)));
    fair.AnonymousDrawingSharePercent = unsigned(
        std::min<qint64>(100, positive("AnonymousDrawingSharePercent", defaults.Fair.AnonymousDrawingSharePercent)));
    fair.AnonymousSharePercent =
        unsigned(std::min<qint64>(100, positive("AnonymousSharePercent", defaults.Fair.AnonymousSharePercent)));
    fair.DocumentBytesPerSecond = positive("DocumentBytesPerSecond", defaults.Fair.DocumentBytesPerSecond);
    fair.DocumentByteBurst = positive("DocumentByteBurst", defaults.Fair.DocumentByteBurst);
    fair.AnonymousDocumentBytesPerSecond =
        positive("AnonymousDocumentBytesPerSecond", defaults.Fair.AnonymousDocumentBytesPerSecond);
    fair.AnonymousDocumentByteBurst = positive("AnonymousDocumentByteBurst", defaults.Fair.AnonymousDocumentByteBurst);
    fair.LargeDocumentBytes = positive("LargeDocumentBytes", defaults.Fair.LargeDocumentBytes);
    pictureLogPixels = positive("PictureLogMaxPixels", pictureLogPixels);
  }
  SetPictureLogMaxPixels(pictureLogPixels);
}

void TVClass_VardokService::LoadAllConfig() {
  LoadVardokClassFromFile(GetConfigFileName_CFG(), true);
  TVClass_HTTP_ServerConfig* config = GetHTTP_Server()->ServerConfig();
  config->ReloadTemplates();
  config->ReloadDataPublisher();
  // The log is no document, wherever it is configured; nor are the pools' folders, whose
  // layouts the portal requests reach with their restrictions.
  AddServiceOwnFolder(TVClass_HTTP_ServerErrorStack::LogFolder(config->LogFileFolder()));
  for (qint32 i = 0; i < config->Datapools()->Count(); ++i)
    if (const TVClass_HTTP_Datapool* pool = config->Datapools()->Datapool(i)) {
      // Anyone may fetch the files of a pool's temporary folder: one of the program's own
      // folders there would hand out its keys, passwords and connections.
      if (!pool->TmpFileFolder().trimmed().isEmpty() && IsServiceOwnFolder(pool->TmpFileFolder()))
        throw EVardokError::CreateStr(
            QStringLiteral("The data pool \"%1\" has its temporary folder (TmpFileFolder) in one of the program's "
                           "own folders: %2. Set TmpFileFolder to a folder of its own, such as the pool's \"temp\".")
                .arg(pool->Name(), pool->TmpFileFolder()),
            EC_WebService_Config_Error);
      AddServicePortalFolder(pool->DatapoolRoot());
      AddServicePortalFolder(pool->TmpFileFolder());
    }
}

void TVClass_VardokService::SaveAllConfig() {
  SaveVardokClassToOwnerOnlyFile(*this, GetConfigFileName_CFG());
  TVClass_HTTP_ServerConfig* config = GetHTTP_Server()->ServerConfig();
  SaveVardokClassToOwnerOnlyFile(*config->Templates(), GetConfigFileName_Templates());
  SaveVardokClassToOwnerOnlyFile(*config->DataPublisher(), GetConfigFileName_Publisher());
  TVClass_UsersAndGroups::SaveConfigFile();
}

void TVClass_VardokService::PostLifeCycle(int ACode) const {
  if (FPostLifeCycle) FPostLifeCycle(ACode);
}

void TVClass_VardokService::Start_SubSystems() {
  PostLifeCycle(lcc_ConfigureAdminServer);
  if (AutostartHTTP()) PostLifeCycle(lcc_StartHTTP);
}

void TVClass_VardokService::Stop_SubSystems() { PostLifeCycle(lcc_StopHTTP); }

void TVClass_VardokService::HandleCriticalError() {
  Stop_SubSystems();
  Reload_VardokCore();
  Start_SubSystems();
}

void TVClass_VardokService::Start_VardokCore() { ::Start_VardokCore(); }
void TVClass_VardokService::Stop_VardokCore() { ::Stop_VardokCore(); }
void TVClass_VardokService::Reload_VardokCore() { ::Reload_VardokCore(); }
bool TVClass_VardokService::WasInitialize() const { return VardokCoreStarted(); }

QString TVClass_VardokService::GetDatabaseList() const {
  QStringList names;
  VardokDatabases()->GetDBNames(quint8(1u << FDC_DataBase), true, names);
  return StrCommaText(names);
}

void CreateVardokService(TVardokLifeCyclePoster APoster) {
  if (!VardokService) VardokService = TVClass_VardokService::CreateRoot();
  VardokService->SetLifeCyclePoster(std::move(APoster));
  // The administration settings below the service answer its database list.
  TVClass_HTTP_Admin::SetDatabaseListProvider(
      [] { return VardokService ? VardokService->GetDatabaseList() : QString(); });
}

void FreeVardokService() {
  if (!VardokService) return;
  if (VardokService->WasInitialize()) VardokService->Stop_VardokCore();
  TVClass_HTTP_Admin::SetDatabaseListProvider(nullptr);
  VardokService.reset();
}

// ---- IVardokWebSite ----------------------------------------------------------------------------

namespace {

TVClass_HTTP_ServerConfig& Config(const TVClass_VardokService& AService) {
  return *AService.GetHTTP_Server()->ServerConfig();
}

void CopyDescription(const TVClass_LocalizeStrings* ASource, TVClass_LocalizeStrings* ADest) {
  if (ASource && ADest) ADest->AssignClass(ASource);
}

// The service's own parameters, which resolve the request's layout once for the check and
// the handler.
TRequestParams& ServiceParams(IVardokRequestParams& AParams) {
  auto* params = dynamic_cast<TRequestParams*>(&AParams);
  if (!params) throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
  return *params;
}

}  // namespace

QString TVClass_VardokService::WebRootPath() const { return Config(*this).ResourceConfiguration()->Path(); }

bool TVClass_VardokService::FindWebApp(const QString& AURLPathInfo, QString& AIndexPage) const {
  const TVClass_HTTP_WebApps* apps = Config(*this).ResourceConfiguration()->HTTP_WebApps();
  for (qint32 i = 0; i < apps->Count(); ++i) {
    const TVClass_HTTP_WebApp* app = apps->WebApp(i);
    if (app && app->URLPathInfo().compare(AURLPathInfo, Qt::CaseInsensitive) == 0) {
      AIndexPage = app->IndexPage();
      return true;
    }
  }
  return false;
}

QString TVClass_VardokService::BaseURL() const { return Config(*this).BaseURL(); }
QString TVClass_VardokService::LoginPageHTML() const { return Config(*this).LoginPageHTML(); }
QString TVClass_VardokService::ErrorPageHTML() const { return Config(*this).ErrorPageHTML(); }
QString TVClass_VardokService::MainPageTitle() const { return Config(*this).MainPageTitle(); }
QByteArray TVClass_VardokService::JWTKey() const { return Config(*this).JWTKey(); }

bool TVClass_VardokService::CheckWebUserLogin(const QString& AUserName, const QString& APassword) {
  return TVClass_UsersAndGroups::CheckWebUserLogin(AUserName, APassword);
}

std::function<bool()> TVClass_VardokService::WebUserLoginCheck(const QString& AUserName,
                                                               const QString& APassword) {
  return TVClass_UsersAndGroups::WebUserLoginCheck(AUserName, APassword);
}

QString TVClass_VardokService::BuildPermissionToken(const QString& AUserName) {
  TVClass_HTTP_ServerConfig& config = Config(*this);
  auto token = TVClass_Permission_Token::CreateRoot();
  token->SetUserLoginName(AUserName);
  token->SetUserDisplayName(TVClass_UsersAndGroups::GetUserDisplayName(AUserName, nt_WebLogin));
  config.Datapools()->AddPermittedTo(AUserName, *token->Permission_Datapools());
  const TVClass_HTTP_WebApps* apps = config.ResourceConfiguration()->HTTP_WebApps();
  for (qint32 i = 0; i < apps->Count(); ++i) {
    const TVClass_HTTP_WebApp* app = apps->WebApp(i);
    if (!app || !app->UserRestrictions()->GetWebUserAllowed(AUserName)) continue;
    auto* permitted = token->Permission_WebApps()->AddClassToCollection<TVClass_Permission_WebApp>();
    permitted->SetURLPathInfo(app->URLPathInfo());
    CopyDescription(app->DescriptionLocalizeStrings(), permitted->DescriptionLocalizeStrings());
  }
  // The raw-data sets the user may request: the data publisher's SQL steps that allow him.
  if (const TVClass_HTTP_DataPublisher* publisher = config.DataPublisher()) {
    const TVClass_HTTP_DataPublications* published = publisher->HTTP_DataPublications();
    for (qint32 i = 0; i < published->Count(); ++i) {
      const auto* step = dynamic_cast<const TVClass_PublicationElementSQLExecute*>(published->CollectionItemClass(i));
      if (step && step->GetUserRestrictions()->GetWebUserAllowed(AUserName))
        token->Permission_RawDataSets()->AddString(step->Name());
    }
  }
  const TVClass_HTTP_Endpoints* endpoints = config.HTTP_Endpoints();
  if (endpoints->HTTP_Endpoint_GetData()->UserRestrictions()->GetWebUserAllowed(AUserName))
    token->Permission_Endpoints()->AddString(QStringLiteral("GetData"));
  if (endpoints->HTTP_Endpoint_SetData()->UserRestrictions()->GetWebUserAllowed(AUserName))
    token->Permission_Endpoints()->AddString(QStringLiteral("SetData"));
  if (endpoints->HTTP_Endpoint_NewData()->UserRestrictions()->GetWebUserAllowed(AUserName))
    token->Permission_Endpoints()->AddString(QStringLiteral("NewData"));
  return token->SaveToClassJSONString();
}

std::shared_ptr<const TVClass_Permission_Token> TVClass_VardokService::LoadedPermissionToken(
    const QString& ATokenText) {
  // A subject arrives only from a token whose signature verified, so its text is ours;
  // loading the class JSON is most of a request's cost, the lookup next to none.
  constexpr size_t kMaxLoaded = 1024;
  {
    std::lock_guard lock(FPermissionTokensLock);
    // The claims of one verified token share their subject's text from request to request:
    // the same text as the last one's is found without hashing it again.
    if (FLastPermissionToken && ATokenText.constData() == FLastPermissionText.constData() &&
        ATokenText.size() == FLastPermissionText.size())
      return FLastPermissionToken;
    auto it = FPermissionTokens.find(ATokenText);
    if (it != FPermissionTokens.end()) {
      FLastPermissionToken = it->second;
      FLastPermissionText = ATokenText;
      return it->second;
    }
  }
  std::shared_ptr<TVClass_Permission_Token> token = TVClass_Permission_Token::CreateRoot();
  try {
    token->LoadFromClassJSONString(ATokenText);
  } catch (const std::exception&) {
    return nullptr;
  }
  std::lock_guard lock(FPermissionTokensLock);
  if (FPermissionTokens.size() >= kMaxLoaded) FPermissionTokens.clear();
  FPermissionTokens.emplace(ATokenText, token);
  return token;
}

bool TVClass_VardokService::CheckPermissionToken(const QString& ATokenText, TVardokHTTPRequestType AType,
                                                 const TVardokWebRequest& ARequest,
                                                 IVardokRequestParams& AParams) {
  const std::shared_ptr<const TVClass_Permission_Token> token = LoadedPermissionToken(ATokenText);
  if (!token) return false;
  AParams.SetJWTUserName(token->UserLoginName());
  // A data request reads and writes the database of its pool: the token must list that
  // pool, as it must for a page. Without a pool the handler reports the missing pool.
  const auto poolPermitted = [&] { return !AParams.WebSiteInfoOK() || token->WebSiteAvailable(AParams.PoolName()); };
  const auto listed = [&](const QString& ALayout) { return token->LayoutAvailable(AParams.PoolName(), ALayout); };
  switch (AType) {
    case hrt_RawData:
      return poolPermitted() &&
             token->Permission_RawDataSets()->HasString(ARequest.QueryValue(QStringLiteral("RequestData")), false);
    case hrt_WebApp: {
      const QString path = ARequest.PathInfo();
      const qsizetype slash = path.indexOf(QLatin1Char('/'));
      return token->WebAppAvailable(slash < 0 ? QString() : path.mid(slash + 1));
    }
    case hrt_GetPage: {
      if (!AParams.WebSiteInfoOK()) return true;
      const QString pool = AParams.PoolName();
      if (!token->WebSiteAvailable(pool)) return false;
      return ServiceParams(AParams).DrawnLayoutPermitted(AType, listed);
    }
    // Maps, the object layer and system data come from the pool's database as well.
    case hrt_GetMap:
    case hrt_GetMaps:
    case hrt_GetMapThumb:
    case hrt_GetAutoMap:
    case hrt_SystemData: return poolPermitted();
    // Portal requests are asked only when their pool or layout has restrictions.
    case hrt_GetImage:
    case hrt_GetPortalData:
    case hrt_GetPortalReport:
    case hrt_ShowDocument: {
      if (!poolPermitted()) return false;
      try {
        return ServiceParams(AParams).DrawnLayoutPermitted(AType, listed);
      } catch (const EVardokError&) {
        // A name that resolves to no layout draws nothing: the handler says so.
        return true;
      }
    }
    case hrt_GetData: return poolPermitted() && token->Permission_Endpoints()->HasString(QStringLiteral("GetData"), false);
    case hrt_SetData: return poolPermitted() && token->Permission_Endpoints()->HasString(QStringLiteral("SetData"), false);
    case hrt_NewData: return poolPermitted() && token->Permission_Endpoints()->HasString(QStringLiteral("NewData"), false);
    default: return true;
  }
}

bool TVClass_VardokService::PortalRequestRestricted(TVardokHTTPRequestType AType, const TVardokWebRequest&,
                                                    IVardokRequestParams& AParams) {
  // A portal file is the image of a page answered just before, under a random name that
  // only that answer gave out; the page's own image link carries no token.
  if (AType == hrt_GetPortalFile) return false;
  return ServiceParams(AParams).PortalRequestRestricted(AType);
}

void TVClass_VardokService::AddHTTPError(TVardokErrorCategorie ACategory, const QString& AMessage,
                                         const QString& ASource) {
  GetHTTP_Server()->AddHTTPError(ACategory, AMessage, ASource);
}

void TVClass_VardokService::AddServiceMessage(const QString& AText) { GetHTTP_Server()->AddSQLLog(AText); }

void TVClass_VardokService::AddStartingRequest(TVClass_HTTP_RequestWorker& AWorker) {
  GetHTTP_Server()->AddStartingRequest(&AWorker, AWorker.Request().PathInfo(), AWorker.Request().QueryFields());
}

void TVClass_VardokService::RegisterSuccessfullRequest(TVClass_HTTP_RequestWorker& AWorker) {
  GetHTTP_Server()->RegisterSuccessfullRequest(&AWorker);
}

std::unique_ptr<IVardokRequestParams> TVClass_VardokService::CreateRequestParams(
    const TVardokWebRequest& ARequest, bool AIsPortalRequest) {
  auto params = std::make_unique<TRequestParams>(ARequest, Config(*this));
  // Portal requests name the object ids the running service's links encoded.
  if (const THTTP_DataHelper* helper = GetHTTP_Server()->DataHelper()) params->SetObjectIDKey(helper->CurrentCryptKey());
  params->PreparePoolInfo(AIsPortalRequest);
  params->PrepareVardokAdditionalSettings();
  return params;
}

void TVClass_VardokService::ProduceAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker) {
  TVClass_HTTP_Server* server = GetHTTP_Server();
  THTTP_DataHelper& dispatcher = *server->DataHelper();
  if (!ProduceDataAnswer(AType, AWorker, dispatcher) && !ProduceMapAnswer(AType, AWorker, dispatcher) &&
      !ProduceSystemDataAnswer(AType, AWorker, *server->SystemHelper()) && !ProducePortalAnswer(AType, AWorker))
    IVardokWebSite::ProduceAnswer(AType, AWorker);
}

bool TVClass_VardokService::ProducePortalAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker) {
  switch (AType) {
    case hrt_GetImage: AWorker.ExecuteGetImage(); return true;
    case hrt_GetPortalData: AWorker.ExecuteGetPortalData(); return true;
    case hrt_GetPortalReport: AWorker.ExecuteGetPortalReport(); return true;
    case hrt_ShowDocument: AWorker.ExecuteShowDocument(); return true;
    default: return false;
  }
}

QString TVClass_VardokService::ProducePortalPage(TVClass_HTTP_RequestWorker& AWorker, TCacheOption& AOption) {
  return AWorker.ProducePortalPageText(AOption);
}
