#pragma once
// Column type names and column-change keywords per database product.
//
// Every DDL statement of the gateway takes its type names from the DDL child of the
// database settings: a built-in generic default, overridden per product by one fixed
// table, and replaced as a whole by the user texts of the database configuration file
// when any of them is given. The product comes from the "DRIVERID" item of the
// connection string.
//
// Contract with the statement builders: a column-change keyword that contains "%s" is
// a format template (field name, then type text). An empty DDLALTERCOLUMN means the
// product needs no statement to widen a column (SQLite keeps any value in any column),
// so the column change is skipped rather than sent as broken SQL.

#include <QString>
#include <QtGlobal>
#include <span>

#include "framework/persistent/tv_vardok.h"

class TVClass_DatabaseSettings;

enum TVDO_ProviderType : quint8 {
  ProviderType_Unknown = 0,
  ProviderType_MSAccess = 1,
  ProviderType_MSSQLServer = 2,
  ProviderType_Oracle = 3,
  ProviderType_PostGre = 4,
  ProviderType_MySQL = 5,
  ProviderType_SQLite = 6,
  ProviderType_Firebird = 7,
};

// The product of a driver id ("MSAcc", "MSSQL", "Ora", "PG", "MySQL", "SQLite", "FB",
// compared without regard to case); ProviderType_Unknown for any other text. The one
// rule by which the gateway and the DDL settings find the product.
TVDO_ProviderType VDO_ProviderTypeFromDriverID(const QString& ADriverID);

// One row of the provider table.
struct TDDLFieldType {
  TVDO_ProviderType ProviderType;
  const char* DDL_Type;          // the DDL key, e.g. "DDL_VARCHAR"
  const char* DDL_ValueDefault;  // the product's text
  const char* DDL_ValueFD;       // the text for connections of the FireDAC kind; may be empty
};

// The fixed provider table, searched in order; the first row of a product and key wins.
std::span<const TDDLFieldType> VDO_DDLFieldTypes();

// The provider DDL overrides of one database: child "DDL" of its settings.
class TVClass_DatabaseSettingsDDL : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseSettingsDDL, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 423; }

  // The user texts (properties 1 to 11) and the switch that makes them count (12).
  QString UserDDLSMALLINT() const { return GetPVString(1); }
  void SetUserDDLSMALLINT(const QString& V) { SetPVString(1, V); }
  QString UserDDLINTEGER() const { return GetPVString(2); }
  void SetUserDDLINTEGER(const QString& V) { SetPVString(2, V); }
  QString UserDDLFLOAT() const { return GetPVString(3); }
  void SetUserDDLFLOAT(const QString& V) { SetPVString(3, V); }
  QString UserDDLVARCHAR() const { return GetPVString(4); }
  void SetUserDDLVARCHAR(const QString& V) { SetPVString(4, V); }
  QString UserDDLBLOB() const { return GetPVString(5); }
  void SetUserDDLBLOB(const QString& V) { SetPVString(5, V); }
  QString UserDDLDATE() const { return GetPVString(6); }
  void SetUserDDLDATE(const QString& V) { SetPVString(6, V); }
  QString UserDDLTIMESTAMP() const { return GetPVString(7); }
  void SetUserDDLTIMESTAMP(const QString& V) { SetPVString(7, V); }
  QString UserDDLMEMO() const { return GetPVString(8); }
  void SetUserDDLMEMO(const QString& V) { SetPVString(8, V); }
  QString UserDDLADDCOLUMN() const { return GetPVString(9); }
  void SetUserDDLADDCOLUMN(const QString& V) { SetPVString(9, V); }
  QString UserDDLALTERCOLUMN() const { return GetPVString(10); }
  void SetUserDDLALTERCOLUMN(const QString& V) { SetPVString(10, V); }
  QString UserDDLDROPCOLUMN() const { return GetPVString(11); }
  void SetUserDDLDROPCOLUMN(const QString& V) { SetPVString(11, V); }
  bool UserDefined() const { return GetPVBoolean(12); }
  void SetUserDefined(bool V) { SetPVBoolean(12, V); }

  // The texts in use: the user text when UserDefined is set (also an empty one),
  // else the product's text or the built-in default.
  QString DDLSMALLINT() const;
  QString DDLINTEGER() const;
  QString DDLFLOAT() const;
  QString DDLVARCHAR() const;
  QString DDLBLOB() const;
  QString DDLDATE() const;
  QString DDLTIMESTAMP() const;
  QString DDLMEMO() const;
  QString DDLADDCOLUMN() const;
  QString DDLALTERCOLUMN() const;
  QString DDLDROPCOLUMN() const;

  // The product's text of a DDL key, or ADefault when the object has no settings
  // parent, the settings have no gateway, or the table has no row for the product.
  QString GetProviderSecificDDL(const QString& ADDLType, const QString& ADefault) const;
  // Whether any of the eleven user texts is non-empty.
  bool HasUserDDLSetting() const;

  // The user text property (1 to 11) of a configuration key such as "DDL_VARCHAR";
  // 0 for any other key.
  static qint32 UserDDLPropertyOfKey(const QString& AKey);
  // The eleven configuration keys in property order.
  static std::span<const char* const> UserDDLKeys();

 private:
  QString DDLText(qint32 APropertyIdent) const;
};
