#include "service/vardok_service.h"

#include <QFileInfo>

#include "core/ini_files.h"
#include "core/text_primitives.h"
#include "model/framework/tv_property.h"
#include "service/config/owner_only_file.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/users_and_groups.h"
#include "service/core_start.h"
#include "service/http_server.h"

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
QString TVClass_VardokService::GetConfigFileName_INI() { return GetConfigFileBase() + QStringLiteral(".ini"); }
QString TVClass_VardokService::GetConfigFileName_Templates() {
  return GetConfigFileBase() + QStringLiteral(".templates");
}
QString TVClass_VardokService::GetConfigFileName_Publisher() {
  return GetConfigFileBase() + QStringLiteral(".publisher");
}

void TVClass_VardokService::ReadVardokServiceConfig() {
  if (QFileInfo(GetConfigFileName_CFG()).isFile()) LoadAllConfig();
  if (QFileInfo(GetConfigFileName_INI()).isFile()) {
    TExtIniFile ini(GetConfigFileName_INI());
    const qint32 port = ini.ReadInteger(QStringLiteral("VardokService"), QStringLiteral("AdminPort"), 9099);
    SetAdminport(static_cast<quint32>(port));
  }
}

void TVClass_VardokService::LoadAllConfig() {
  LoadVardokClassFromFile(GetConfigFileName_CFG(), true);
  TVClass_HTTP_ServerConfig* config = GetHTTP_Server()->ServerConfig();
  config->ReloadTemplates();
  config->ReloadDataPublisher();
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
  // The database collection joins the core with the application object; until then no
  // database is configured.
  return StrCommaText({});
}

void CreateVardokService(TVardokLifeCyclePoster APoster) {
  if (!VardokService) VardokService = TVClass_VardokService::CreateRoot();
  VardokService->SetLifeCyclePoster(std::move(APoster));
}

void FreeVardokService() {
  if (!VardokService) return;
  if (VardokService->WasInitialize()) VardokService->Stop_VardokCore();
  VardokService.reset();
}
