#pragma once
// The configuration of one database connection.
//
// Every gateway owns one settings object: the connection string and the kind of
// database, the object manager's switches, the stored login, the provider DDL
// overrides, the document settings and the user restrictions, plus run-time values
// that only the database configuration file gives (schema, object owner, owner of the
// system queries, the date-literal format of SQL texts, customer procedures).
//
// Secrets: the stored password (property 12) and the password item of the connection
// string go only to the driver. They are never changed on their way (no trimming, no
// brace removal, no macro expansion), never logged, never put into error texts and
// never exported; MaskedConnectionString is the form for reports.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "model/database/provider_ddl.h"
#include "framework/persistent/tv_vardok.h"

class TCustomIniFile;
class TVDODatabase;
class TVClass_DatabaseSettingsDocuments;
class TVClass_UserRestrictions;

enum TVDO_DataBaseType : quint8 {
  Unkown_DataBase = 0,
  ADO_DataBase = 1,
  FDC_DataBase = 2,
  REM_Database = 3,
};

// Raises when a database name cannot be used to build the name of its ".CON" file or
// its registry section: "/", "\", ".." and the character 0 are refused (a name could
// otherwise reach files outside the configuration folder). The empty name passes.
void VDO_CheckDatabaseName(const QString& ADatabaseName);

class TVClass_DatabaseSettings : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DatabaseSettings, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  // The child nodes DDL, UserRestrictions and DocumentSettings, in this order.
  void TreeViewUI_CreateChildNodes() override;
  // "Vardok Database Connection Config" 1.0, old stream class id 0.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  // ---- Reading the configuration -------------------------------------------------
  // Fills the settings from one section of a database configuration file; with
  // APriorityDDLOnly only the DDL keys, the date format, UserDefined and the
  // document settings.
  void ReadFromConfigFile(TCustomIniFile& AIniFile, const QString& ASection,
                          bool APriorityDDLOnly);

  // Writes the settings in the binary object form to the file (replaced only once
  // complete), readable and writable by the owner only: it may hold the stored login.
  void SaveSettingsFile(const QString& AFileName);

  // ---- Connection string ---------------------------------------------------------
  // ADO_DataBase: converted, FDC_DataBase: stored as given, others: nothing stored.
  // The database type becomes FDC_DataBase in every case (10327 leaves all unchanged).
  void SetConnectionString(TVDO_DataBaseType AConnectionKind, const QString& AConnectionString);
  // Property 1 with the root macro expanded.
  QString ConnectionString() const;
  // Stores the text as given: a quoted or braced value holding ";" stays one item.
  void SetConnectionString(const QString& AValue);
  // The stored text as it is, macro unexpanded.
  QString StoredConnectionString() const { return GetPVString(1); }
  // The connection string with "$%VARDOKROOT$" replaced by the program-data folder.
  QString FinalConnectionString() const { return ConnectionString(); }
  // The trimmed value of the item APARAM=value (name without regard to case), without
  // "{" and "}" unless it is the password; empty when missing.
  QString ConnectionParam(const QString& AParam) const;
  // The connection string with the value of every item naming a secret replaced by
  // "*****" (MaskedConnectionText).
  QString MaskedConnectionString() const;
  // The connection string without the items that name a secret.
  QString ConnectionStringWithoutPassword() const;
  // The connection string without its user-name item and every item that names a secret
  // (the JSON export's form: answers to web clients show no login).
  QString ConnectionStringWithoutLogin() const;
  // The form of a connection string in the configuration report: blank items dropped,
  // items trimmed, every password item written "Password=*****"; a text that mentions a
  // password without such an item gets one. Item names are compared trimmed and
  // without regard to case, as the connection opener reads them.
  static QString ReportConnectionString(const QString& AConnectionString);
  // The FireDAC form of an ADO connection string; 10327 for an ODBC provider.
  static QString BuildFDCConnectionStringFromADO(const QString& AADOConnectionString);

  // ---- Properties ----------------------------------------------------------------
  TVDO_DataBaseType DatabaseType() const {
    return static_cast<TVDO_DataBaseType>(GetPropertyValueEnum(2).ToInt32());
  }
  void SetDatabaseType(TVDO_DataBaseType V) { SetPropertyValueEnum(2, TVardokVariant(quint8(V))); }
  TVClass_DatabaseSettingsDocuments* DocumentSettings() const;
  bool AutoOpen() const { return GetPVBoolean(4); }
  void SetAutoOpen(bool V) { SetPVBoolean(4, V); }
  bool HideLocationTypes() const { return GetPVBoolean(5); }
  void SetHideLocationTypes(bool V) { SetPVBoolean(5, V); }
  bool HideEmptyLocationTypes() const { return GetPVBoolean(6); }
  void SetHideEmptyLocationTypes(bool V) { SetPVBoolean(6, V); }
  bool HideMesPointTypes() const { return GetPVBoolean(7); }
  void SetHideMesPointTypes(bool V) { SetPVBoolean(7, V); }
  bool HideEmptyMesPointTypes() const { return GetPVBoolean(8); }
  void SetHideEmptyMesPointTypes(bool V) { SetPVBoolean(8, V); }
  bool HideDBSysQueries() const { return GetPVBoolean(9); }
  void SetHideDBSysQueries(bool V) { SetPVBoolean(9, V); }
  bool UseStoredPassword() const { return GetPVBoolean(10); }
  void SetUseStoredPassword(bool V) { SetPVBoolean(10, V); }
  // Properties 11 and 12, only while UseStoredPassword is set; else empty texts.
  QString UserName() const;
  void SetUserName(const QString& V) { SetPVString(11, V); }
  QString Password() const;
  void SetPassword(const QString& V) { SetPVString(12, V); }
  TVClass_DatabaseSettingsDDL* DDL() const;
  // The remaining lines of the configuration section (filtered on read and write).
  QString CompatibilityString() const;
  void SetCompatibilityString(const QString& V);
  TVClass_UserRestrictions* UserRestrictions() const;
  QString VOMGroup() const { return GetPVString(16); }
  void SetVOMGroup(const QString& V) { SetPVString(16, V); }
  QString Schema() const { return GetPVString(17); }
  void SetSchema(const QString& V) { SetPVString(17, V); }

  // The configuration lines of CompatibilityString, refilled on every read.
  QStringList* ConfigParams();
  // Clears the list and fills it with the database groups of the system configuration.
  void GetDatabaseGroups(QStringList& AList) const;

  // SQL wildcards.
  QString SingleJoker() const { return QStringLiteral("_"); }
  QString MultiJoker() const { return QStringLiteral("%"); }

  // ---- Run-time values ----------------------------------------------------------------
  TVDODatabase* VDODatabasePointer() const { return FVDODatabasePointer; }
  void SetVDODatabasePointer(TVDODatabase* V) { FVDODatabasePointer = V; }
  QString DisplayName() const { return FDisplayName; }
  void SetDisplayName(const QString& V) { FDisplayName = V; }
  bool UserRegistry() const { return FUserRegistry; }
  void SetUserRegistry(bool V) { FUserRegistry = V; }
  QString DBConfigFile() const { return FDBConfigFile; }
  void SetDBConfigFile(const QString& V) { FDBConfigFile = V; }
  QString ParamDateFormat() const { return FParamDateFormat; }
  void SetParamDateFormat(const QString& V) { FParamDateFormat = V; }
  QString SysQueryOwner() const { return FSysQueryOwner; }
  bool ObjOwnerWSLogin() const { return FObjOwnerWSLogin; }
  QString ProjectListDataSource() const { return FProjectListDataSource; }
  void SetProjectListDataSource(const QString& V) { FProjectListDataSource = V; }
  qint32 StatusFlag() const { return FStatusFlag; }
  void SetStatusFlag(qint32 V) { FStatusFlag = V; }
  qint32 AutoOpenMethodID() const { return FAutoOpenMethodID; }
  QString AllowedObjectTypes() const { return FAllowedObjectTypes; }
  QString LoginProc() const { return FLoginProc; }
  QString LocLoadProc() const { return FLocLoadProc; }
  QString LocEditProc() const { return FLocEditProc; }

  // The product of the connection: by the "DRIVERID" item for the FireDAC kind,
  // ProviderType_Unknown for every other kind (what the gateway's GetProviderType answers).
  TVDO_ProviderType ConnectionProviderType() const;

 private:
  TVDODatabase* FVDODatabasePointer = nullptr;
  std::unique_ptr<QStringList> FConfigParams;
  QString FDisplayName;
  bool FUserRegistry = false;
  QString FDBConfigFile;
  QString FParamDateFormat;
  QString FSysQueryOwner;
  bool FObjOwnerWSLogin = false;
  QString FProjectListDataSource;
  qint32 FStatusFlag = 0;
  qint32 FAutoOpenMethodID = 0;
  QString FAllowedObjectTypes;
  QString FLoginProc;
  QString FLocLoadProc;
  QString FLocEditProc;
};
