/*
 * Loads and saves two stored trees, the system configuration and the installation's paper sizes,
 * at places that VardokConfig supplies. For the configuration, proxy values are moved to the
 * registry and blanked around each store, and read back after a store or a load, so the registry
 * is their only lasting source. The paper sizes live in one global object that
 * CreateSystemPaperSizes fills and AddGraphicToUser extends and writes back. VardokConfig should
 * be set before any of this: without it loading skips the files, while saving throws.
 */
#include "framework/config/system_config.h"

#include <QFileInfo>
#include <stdexcept>

#include "framework/config/http_proxy_config.h"
#include "framework/config/paper_sizes.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_User_Config, TV_Vardok, 863,
                       {1, "HTTP_ProxyConfig", "TVClass_HTTP_ProxyConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_SystemConfig, TV_Vardok, 1408,
                       {1, "User_Config", "TVClass_User_Config"})
VARDOK_IMPLEMENT_CLASS(TVClass_SystemPaperSizes, TV_Vardok, 1053,
                       {1, "PaperSizes", "TVClass_PaperSizes"})

std::unique_ptr<TVClass_SystemPaperSizes> VardokSystemPaperSizes;

namespace {

// The file of a configuration or library folder, found without regard to case.
bool FileExists(const QString& AFileName) {
  // An empty name is rejected before the lookup, and a folder of that name does not count as a
  // file.
  return !AFileName.isEmpty() && QFileInfo(FindFileIgnoreCase(AFileName)).isFile();
}

}  // namespace

// ---- TVClass_User_Config -------------------------------------------------------------------

void TVClass_User_Config::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_ProxyConfig>(1);
}

void TVClass_User_Config::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(6330);
}

QString TVClass_User_Config::GetUserClassName() const { return GetMsgText(5451); }

TVClass_HTTP_ProxyConfig* TVClass_User_Config::HTTP_ProxyConfig() const {
  return GetObjectAs<TVClass_HTTP_ProxyConfig>(1);
}

// ---- TVClass_SystemConfig ------------------------------------------------------------------

void TVClass_SystemConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_User_Config>(1);
}

void TVClass_SystemConfig::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11365);
}

QString TVClass_SystemConfig::GetUserClassName() const { return GetMsgText(1545); }

TSTMIdf TVClass_SystemConfig::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_SystemConfig;
}

TVClass_User_Config* TVClass_SystemConfig::User_Config() const {
  return GetObjectAs<TVClass_User_Config>(1);
}

void TVClass_SystemConfig::BeforeTVStore() {
  inherited::BeforeTVStore();
  TVClass_User_Config* user = User_Config();
  // Either level may be missing; then there is nothing to move to the registry or to blank.
  TVClass_HTTP_ProxyConfig* proxy = user ? user->HTTP_ProxyConfig() : nullptr;
  if (!proxy) return;
  // Must run before the setters below, or the registry would receive the defaults instead of the
  // user's values. From here until AfterTVStore the object in memory holds only those defaults.
  proxy->REGSave();
  // The file never holds proxy values or the password: the defaults go in their place.
  proxy->SetUseProxy(false);
  proxy->SetProxyServer(QString());
  proxy->SetProxyPort(80);
  proxy->SetProxyUserName(QString());
  proxy->SetPVString(5, QString());
}

void TVClass_SystemConfig::AfterTVStore() {
  // Undoes the blanking of BeforeTVStore, so the running program keeps its proxy settings after a
  // save.
  TVClass_User_Config* user = User_Config();
  if (TVClass_HTTP_ProxyConfig* proxy = user ? user->HTTP_ProxyConfig() : nullptr)
    proxy->REGRestore();
  inherited::AfterTVStore();
}

void TVClass_SystemConfig::TreeViewUI_CreateChildNodes() {
  if (TVClass_User_Config* user = User_Config()) TreeViewUI_AddChildClass(user);
}

void TVClass_SystemConfig::LoadFromConfig() {
  // Without a configuration the name stays empty, FileExists answers false and only the registry
  // step below takes effect.
  const QString fileName = VardokConfig ? VardokConfig->SystemConfigFile() : QString();
  // FileExists ignores case but returns no name, so the real spelling is looked up again for
  // loading.
  if (FileExists(fileName)) LoadVardokClassFromFile(FindFileIgnoreCase(fileName), true);
  // The registry is read after the file on purpose: the file carries the blanked defaults, which
  // would otherwise overwrite the real values.
  TVClass_User_Config* user = User_Config();
  if (TVClass_HTTP_ProxyConfig* proxy = user ? user->HTTP_ProxyConfig() : nullptr)
    proxy->REGRestore();
}

void TVClass_SystemConfig::SaveToConfig() {
  // Without a configuration there is no configuration folder to write to.
  if (!VardokConfig) throw EVardokError::CreateResFmt(1709, {QStringLiteral("SystemConfig.sys")});
  SaveVardokClassToFile(VardokConfig->SystemConfigFile());
}

// ---- TVClass_SystemPaperSizes --------------------------------------------------------------

void TVClass_SystemPaperSizes::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_PaperSizes>(1);
}

TSTMIdf TVClass_SystemPaperSizes::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_SystemPaperSizes;
}

TVClass_PaperSizes* TVClass_SystemPaperSizes::PaperSizes() const {
  return GetObjectAs<TVClass_PaperSizes>(1);
}

QString TVClass_SystemPaperSizes::SystemPaperSizesFile() {
  // An empty result means there is no configuration. CreateSystemPaperSizes then loads nothing,
  // and AddGraphicToUser throws.
  if (!VardokConfig) return QString();
  // The file name is joined on directly, so SyslibFolder has to end with its own separator.
  return FindFileIgnoreCase(VardokConfig->ConfigSystem()->SyslibFolder() +
                            QStringLiteral("PAPERSIZES.SYS"));
}

void TVClass_SystemPaperSizes::AddGraphicToUser(const TVClass_PaperSizes* ASizes) {
  if (ASizes) {
    TVClass_PaperSizes* own = PaperSizes();
    for (qint32 i = 0; i < ASizes->PaperSizeCount(); ++i) {
      const TVClass_PaperSize* size = ASizes->PaperSize(i);
      // IsGraphicOnly is set while a quick-view list is built, by AddGraphicPaperSizes and
      // AddGraphicPaperSize; built-in sheets in that list lack the flag and are therefore not
      // stored. The null test covers an item that PaperSize cannot cast.
      if (size && size->IsGraphicOnly) own->AddClassCopyToCollection(size);
    }
  }
  // This part runs for a null ASizes too: nothing is added, but the file is still written.
  const QString fileName = SystemPaperSizesFile();
  if (fileName.isEmpty()) throw EVardokError::CreateResFmt(1709, {QStringLiteral("PAPERSIZES.SYS")});
  SaveVardokClassToFile(fileName);
}

QString TVClass_SystemPaperSizes::FindNameBySize(double AWidth, double AHeight) const {
  QString result = GetMsgText(2893);
  // The built-in sheets are added to a temporary copy. Adding them to the object's own list would
  // make them stored sizes at the next save. The copy is freed on return, so the result is kept as
  // a string and not as a pointer to a size.
  std::unique_ptr<TV_Vardok> copy = PaperSizes()->CreateRootClassCopy();
  auto* sizes = static_cast<TVClass_PaperSizes*>(copy.get());
  sizes->AddSystemPaperSizes();
  for (qint32 i = 0; i < sizes->PaperSizeCount(); ++i) {
    const TVClass_PaperSize* size = sizes->PaperSize(i);
    if (!size) continue;
    // Stored sizes are in cm and the arguments in mm: A4 becomes 210 by 297, and a query of 297 by
    // 210 matches through the crosswise test.
    const double w = size->Width() * 10;
    const double h = size->Height() * 10;
    // The last match wins, so a built-in sheet wins over a stored one of its size.
    if ((CompareReals(AWidth, w) == 0 && CompareReals(AHeight, h) == 0) ||
        (CompareReals(AWidth, h) == 0 && CompareReals(AHeight, w) == 0))
      result = size->Name();
  }
  return result;
}

void CreateSystemPaperSizes() {
  // The instance is assigned before loading, so it exists even if there is no file or the load
  // throws. Any earlier instance is freed by this assignment.
  VardokSystemPaperSizes = TVClass_SystemPaperSizes::CreateRoot();
  const QString fileName = TVClass_SystemPaperSizes::SystemPaperSizesFile();
  if (FileExists(fileName)) VardokSystemPaperSizes->LoadVardokClassFromFile(fileName, true);
}

// The lists and sizes obtained from the global object go with it, so pointers to them must not be
// used afterwards.
void FreeSystemPaperSizes() { VardokSystemPaperSizes.reset(); }
