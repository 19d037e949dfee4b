#include "service/config/server_config.h"

#include "framework/persistent/vardok_class_info.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include "core/identifiers.h"
#include "model/database/database_settings.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"
#include "service/config/datapools.h"
#include "service/config/server_errors.h"

// The endpoint classes publish their children's names too: without them the text forms
// would have no member to carry the children, and the restrictions would be lost there.
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Endpoint_GetData, TV_Vardok, 1711,
                       {1, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Endpoint_SetData, TV_Vardok, 1712,
                       {1, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Endpoint_NewData, TV_Vardok, 1713,
                       {1, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Endpoints, TV_Vardok, 1714,
                       {1, "HTTP_Endpoint_GetData", "TVClass_HTTP_Endpoint_GetData"},
                       {2, "HTTP_Endpoint_SetData", "TVClass_HTTP_Endpoint_SetData"},
                       {3, "HTTP_Endpoint_NewData", "TVClass_HTTP_Endpoint_NewData"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_DataPublications, TV_Vardok, 1523,
                       {0, "Publication", "TVClass_PublicationElementSQLExecute"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_DataPublisher, TV_Vardok, 1524,
                       {1, "HTTP_DataPublications", "TVClass_HTTP_DataPublications"})
VARDOK_IMPLEMENT_CLASS(TVClass_SystemDataActionResult, TV_Vardok, 1690,
                       {1, "Success", "TV_PropertyByte"},
                       {2, "ResultMessage", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettingsList, TV_Vardok, 1673,
                       {0, "DatabaseSettings", "TVClass_DatabaseSettings"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_ServerConfig, TV_Vardok, 1227,
                       {1, "Port", "TV_PropertyWord32"},
                       {3, "LogFileFolder", "TV_PropertyString"},
                       {4, "ErrorPageHTML", "TV_PropertyString"},
                       {5, "BaseURL", "TV_PropertyString"},
                       {6, "Datapools", "TVClass_HTTP_Datapools"},
                       {8, "ResourceConfiguration", "TVClass_HTTP_ResourceConfiguration"},
                       {9, "MainPageTitle", "TV_PropertyString"},
                       {10, "ServerLanguageID", "TV_PropertyByte"},
                       {11, "AllowHTTPAdmin", "TV_PropertyByte"},
                       {12, "Admin", "TVClass_HTTP_Admin"},
                       {13, "GUID", "TV_PropertyString"},
                       {15, "LoginPageHTML", "TV_PropertyString"},
                       {17, "Endpoints", "TVClass_HTTP_Endpoints"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_HTTP_ServerConfig,
                            VPublished("Datapools", &TVClass_HTTP_ServerConfig::Datapools))
VARDOK_PUBLISHED_PROPERTIES(TVClass_SystemDataActionResult,
                            VPublished("Success", &TVClass_SystemDataActionResult::Success),
                            VPublished("ResultMessage", &TVClass_SystemDataActionResult::ResultMessage))

namespace {
QMutex gConfigBaseLock;
QString gConfigBase;
}  // namespace

QString VardokServiceConfigFileBase() {
  QMutexLocker lock(&gConfigBaseLock);
  if (!gConfigBase.isEmpty()) return gConfigBase;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/VardokService");
}

void SetVardokServiceConfigFileBase(const QString& ABase) {
  QMutexLocker lock(&gConfigBaseLock);
  gConfigBase = ABase;
}

// ---- Endpoints -------------------------------------------------------------------------------

void TVClass_HTTP_Endpoint_GetData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UserRestrictions>(1);
}

void TVClass_HTTP_Endpoint_SetData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UserRestrictions>(1);
}

void TVClass_HTTP_Endpoint_NewData::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UserRestrictions>(1);
}

void TVClass_HTTP_Endpoints::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_Endpoint_GetData>(1);
  InitVardokClass<TVClass_HTTP_Endpoint_SetData>(2);
  InitVardokClass<TVClass_HTTP_Endpoint_NewData>(3);
}

QString TVClass_HTTP_Endpoints::GetUserClassName() const { return GetMsgText(11183); }

// ---- Data publisher --------------------------------------------------------------------------

namespace {
// The SQL step of the publication library, which sits above the configuration: found by
// name where it is linked.
TV_VardokClass DataPublicationItemClass() {
  static const TV_VardokClass found = FindBuiltVardokClass(QStringLiteral("TVClass_PublicationElementSQLExecute"));
  return found ? found : TV_Vardok::StaticClass();
}
}  // namespace

void TVClass_HTTP_DataPublications::InitProperties() {
  inherited::InitProperties();
  // Items are created from their stored class ids.
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_HTTP_DataPublications::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = DataPublicationItemClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_HTTP_DataPublications::GetUserClassName() const { return GetMsgText(2135); }

void TVClass_HTTP_DataPublisher::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_DataPublications>(1);
}

QString TVClass_HTTP_DataPublisher::GetUserClassName() const { return GetMsgText(10333); }

TSTMIdf TVClass_HTTP_DataPublisher::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_HTTP_SQLPublications;
}

// ---- System data answers ---------------------------------------------------------------------

void TVClass_SystemDataActionResult::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_SystemDataActionResult::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Success") << QStringLiteral("ResultMessage");
}

void TVClass_DatabaseSettingsList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DatabaseSettings::StaticClass());
}

void TVClass_DatabaseSettingsList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DatabaseSettings::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

// ---- Server configuration --------------------------------------------------------------------

void TVClass_HTTP_ServerConfig::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord32>(1)) SetPVWord32(1, 8090);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_HTTP_Datapools>(6);
  InitVardokClass<TVClass_HTTP_ResourceConfiguration>(8);
  if (InitProperty<TV_PropertyString>(9)) SetPVString(9, QStringLiteral("Vardok Server"));
  if (InitProperty<TV_PropertyByte>(10)) SetPVByte(10, gstr_english);
  if (InitProperty<TV_PropertyByte>(11)) SetPVBoolean(11, false);
  InitVardokClass<TVClass_HTTP_Admin>(12);
  if (InitProperty<TV_PropertyString>(13)) SetPVString(13, CreateGUIDString());
  InitProperty<TV_PropertyString>(15);
  InitVardokClass<TVClass_HTTP_Endpoints>(17);
}

void TVClass_HTTP_ServerConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // 256 bits from the system's random source, so no two configurations share a key.
  FJWTKey = QByteArray(32, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(FJWTKey.data()), 8);
}

void TVClass_HTTP_ServerConfig::FreeRuntimeData() {
  FDataPublisher.reset();
  FTemplates.reset();
  FJWTKey.fill('\0');
  FJWTKey.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_HTTP_ServerConfig::GetUserClassName() const { return GetMsgText(1545); }

void TVClass_HTTP_ServerConfig::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Datapools");
}

TVClass_HTTP_Datapools* TVClass_HTTP_ServerConfig::Datapools() const {
  return GetObjectAs<TVClass_HTTP_Datapools>(6);
}

TVClass_HTTP_ResourceConfiguration* TVClass_HTTP_ServerConfig::ResourceConfiguration() const {
  return GetObjectAs<TVClass_HTTP_ResourceConfiguration>(8);
}

TVClass_HTTP_Admin* TVClass_HTTP_ServerConfig::Admin() const {
  return GetObjectAs<TVClass_HTTP_Admin>(12);
}

bool TVClass_HTTP_ServerConfig::BelowService() const {
  return GetParentClass(VardokServiceClassID) != nullptr;
}

TVClass_HTTP_Templates* TVClass_HTTP_ServerConfig::Templates() {
  if (!FTemplates) {
    FTemplates = TVClass_HTTP_Templates::CreateRoot();
    const QString fileName = VardokServiceConfigFileBase() + QStringLiteral(".templates");
    if (BelowService() && QFileInfo(fileName).isFile())
      FTemplates->LoadVardokClassFromFile(fileName, true);
  }
  return FTemplates.get();
}

void TVClass_HTTP_ServerConfig::ReloadTemplates() {
  FTemplates.reset();
  Templates();
}

TVClass_HTTP_DataPublisher* TVClass_HTTP_ServerConfig::DataPublisher() {
  if (!FDataPublisher) {
    FDataPublisher = TVClass_HTTP_DataPublisher::CreateRoot();
    const QString fileName = VardokServiceConfigFileBase() + QStringLiteral(".publisher");
    if (BelowService() && QFileInfo(fileName).isFile())
      FDataPublisher->LoadVardokClassFromFile(fileName, true);
  }
  return FDataPublisher.get();
}

void TVClass_HTTP_ServerConfig::ReloadDataPublisher() {
  FDataPublisher.reset();
  DataPublisher();
}
