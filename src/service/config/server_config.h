#pragma once
// The configuration of the HTTP service: port, language, titles, pages and folders, the
// data pools and resources, the administration settings and the endpoint permissions.
// It hands out the HTML templates and the data publisher, two roots kept in files of
// their own beside the service configuration, and owns the run-time key that signs
// login tokens.

#include <QString>
#include <memory>

#include "core/messages.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/server_errors.h"

class TVClass_HTTP_Datapools;
class TVClass_HTTP_ResourceConfiguration;
class TVClass_HTTP_Admin;


// The base name of the service configuration files: the executable's folder followed by
// "VardokService". Tests and installations may point it elsewhere.
QString VardokServiceConfigFileBase();
void SetVardokServiceConfigFileBase(const QString& ABase);
inline constexpr qint32 VardokServiceClassID = 1226;

// ---- Endpoints -------------------------------------------------------------------------------

// Who may use "/GetData": child 1, open to every web user while its restrictions are off.
class TVClass_HTTP_Endpoint_GetData : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Endpoint_GetData, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return QStringLiteral("/GetData"); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(1);
  }
};

// Who may use "/SetData": child 1, open to every web user while its restrictions are off.
class TVClass_HTTP_Endpoint_SetData : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Endpoint_SetData, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return QStringLiteral("/SetData"); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(1);
  }
};

// Who may use "/NewData": child 1, open to every web user while its restrictions are off.
class TVClass_HTTP_Endpoint_NewData : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Endpoint_NewData, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return QStringLiteral("/NewData"); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(1);
  }
};

class TVClass_HTTP_Endpoints : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Endpoints, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TVClass_HTTP_Endpoint_GetData* HTTP_Endpoint_GetData() const {
    return GetObjectAs<TVClass_HTTP_Endpoint_GetData>(1);
  }
  TVClass_HTTP_Endpoint_SetData* HTTP_Endpoint_SetData() const {
    return GetObjectAs<TVClass_HTTP_Endpoint_SetData>(2);
  }
  TVClass_HTTP_Endpoint_NewData* HTTP_Endpoint_NewData() const {
    return GetObjectAs<TVClass_HTTP_Endpoint_NewData>(3);
  }
};

// ---- Data publisher --------------------------------------------------------------------------

// The published raw-data sets: the SQL steps of the publication library (which sits
// above this one, so the items are taken of any model class and found by their class).
class TVClass_HTTP_DataPublications : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_DataPublications, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
};

class TVClass_HTTP_DataPublisher : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_HTTP_DataPublisher, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_HTTP_DataPublications* HTTP_DataPublications() const {
    return GetObjectAs<TVClass_HTTP_DataPublications>(1);
  }
};

// ---- System data answers ---------------------------------------------------------------------

class TVClass_SystemDataActionResult : public TV_Vardok {
  VARDOK_CLASS(TVClass_SystemDataActionResult, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SystemDataActionResult)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool Success() const { return GetPVBoolean(1); }
  void SetSuccess(bool V) { SetPVBoolean(1, V); }
  QString ResultMessage() const { return GetPVString(2); }
  void SetResultMessage(const QString& V) { SetPVString(2, V); }
};

class TVClass_DatabaseSettingsList : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseSettingsList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// ---- Server configuration --------------------------------------------------------------------

class TVClass_HTTP_ServerConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_ServerConfig, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  QString GetGUID() const override { return GetPVString(13); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint32 Port() const { return GetPVWord32(1); }
  void SetPort(quint32 V) { SetPVWord32(1, V); }
  QString LogFileFolder() const { return GetPVPathString(3); }
  void SetLogFileFolder(const QString& V) { SetPVPathString(3, V); }
  QString ErrorPageHTML() const { return GetPVPathString(4); }
  QString BaseURL() const { return GetPVString(5); }
  TVClass_HTTP_Datapools* Datapools() const;
  TVClass_HTTP_ResourceConfiguration* ResourceConfiguration() const;
  QString MainPageTitle() const { return GetPVString(9); }
  TResourceLanguage ServerLanguageID() const {
    return static_cast<TResourceLanguage>(GetPVByte(10));
  }
  void SetServerLanguageID(TResourceLanguage V) { SetPVByte(10, V); }
  bool AllowHTTPAdmin() const { return GetPVBoolean(11); }
  TVClass_HTTP_Admin* Admin() const;
  QString LoginPageHTML() const { return GetPVPathString(15); }
  void SetLoginPageHTML(const QString& V) { SetPVPathString(15, V); }
  TVClass_HTTP_Endpoints* HTTP_Endpoints() const { return GetObjectAs<TVClass_HTTP_Endpoints>(17); }

  // The key that signs login tokens: random, made with the object, never stored.
  const QByteArray& JWTKey() const { return FJWTKey; }

  // The templates root, created on first use and loaded from the service's
  // ".templates" file when this configuration lies below the service object.
  TVClass_HTTP_Templates* Templates();
  void ReloadTemplates();
  TVClass_HTTP_DataPublisher* DataPublisher();
  void ReloadDataPublisher();

 private:
  bool BelowService() const;

  QByteArray FJWTKey;
  std::unique_ptr<TVClass_HTTP_Templates> FTemplates;
  std::unique_ptr<TVClass_HTTP_DataPublisher> FDataPublisher;
};
