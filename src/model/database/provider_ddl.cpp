#include "model/database/provider_ddl.h"

#include <array>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/database/database_settings.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettingsDDL, TV_Vardok, 1671,
                       {1, "UserDDLSMALLINT", "TV_PropertyString"},
                       {2, "UserDDLINTEGER", "TV_PropertyString"},
                       {3, "UserDDLFLOAT", "TV_PropertyString"},
                       {4, "UserDDLVARCHAR", "TV_PropertyString"},
                       {5, "UserDDLBLOB", "TV_PropertyString"},
                       {6, "UserDDLDATE", "TV_PropertyString"},
                       {7, "UserDDLTIMESTAMP", "TV_PropertyString"},
                       {8, "UserDDLMEMO", "TV_PropertyString"},
                       {9, "UserDDLADDCOLUMN", "TV_PropertyString"},
                       {10, "UserDDLALTERCOLUMN", "TV_PropertyString"},
                       {11, "UserDDLDROPCOLUMN", "TV_PropertyString"},
                       {12, "UserDefined", "TV_PropertyByte"})

namespace {

struct TDriverIDRow {
  const char* DriverID;
  TVDO_ProviderType Provider;
};

constexpr TDriverIDRow kDriverIDs[] = {
    {"MSAcc", ProviderType_MSAccess}, {"MSSQL", ProviderType_MSSQLServer},
    {"Ora", ProviderType_Oracle},     {"PG", ProviderType_PostGre},
    {"MySQL", ProviderType_MySQL},    {"SQLite", ProviderType_SQLite},
    {"FB", ProviderType_Firebird},
};

// Oracle and Access keep their rows although neither can be written to here: stored
// configurations and the statement texts still name them.
constexpr TDDLFieldType kDDLFieldTypes[] = {
    {ProviderType_Oracle, "DDL_VARCHAR", "NVARCHAR", ""},
    {ProviderType_Oracle, "DDL_BLOB", "BLOB", ""},
    {ProviderType_Oracle, "DDL_MEMO", "CLOB", ""},
    {ProviderType_Oracle, "DDL_DATETIME", "DATE", ""},
    {ProviderType_Oracle, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_Oracle, "DDL_ALTERCOLUMN", "MODIFY", ""},
    {ProviderType_Oracle, "DDL_DROPCOLUMN", "", ""},
    {ProviderType_MSSQLServer, "DDL_VARCHAR", "NVARCHAR", ""},
    {ProviderType_MSSQLServer, "DDL_DATETIME", "DATETIME", ""},
    {ProviderType_MSSQLServer, "DDL_BLOB", "VARBINARY(MAX)", ""},
    {ProviderType_MSSQLServer, "DDL_MEMO", "NVARCHAR(MAX)", ""},
    {ProviderType_MSSQLServer, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_PostGre, "DDL_VARCHAR", "CHARACTER VARYING", ""},
    {ProviderType_PostGre, "DDL_DATETIME", "TIMESTAMP", ""},
    {ProviderType_PostGre, "DDL_BLOB", "BYTEA", ""},
    {ProviderType_PostGre, "DDL_FLOAT", "DOUBLE PRECISION", ""},
    {ProviderType_PostGre, "DDL_MEMO", "TEXT", ""},
    {ProviderType_PostGre, "DDL_ALTERCOLUMN", "ALTER COLUMN %s TYPE %s", ""},
    {ProviderType_MySQL, "DDL_FLOAT", "DOUBLE", ""},
    {ProviderType_MySQL, "DDL_BLOB", "LONGBLOB", ""},
    {ProviderType_MySQL, "DDL_MEMO", "LONGTEXT", ""},
    {ProviderType_MySQL, "DDL_ALTERCOLUMN", "MODIFY COLUMN", ""},
    {ProviderType_SQLite, "DDL_DATE", "DATETIME", ""},
    {ProviderType_SQLite, "DDL_BLOB", "BLOB", ""},
    // "MEMO" would give the column numeric affinity: a memo of digits would come back
    // as a number.
    {ProviderType_SQLite, "DDL_MEMO", "TEXT", ""},
    // SQLite cannot change a column's type and needs not: any column takes any value,
    // so widening a column is no statement at all (both texts empty).
    {ProviderType_SQLite, "DDL_ALTERCOLUMN", "", ""},
    {ProviderType_MSAccess, "DDL_VARCHAR", "TEXT", "TEXT"},
    {ProviderType_MSAccess, "DDL_BLOB", "IMAGE", ""},
    // Firebird knows neither DATETIME, MEMO nor FLOAT with double precision, and its
    // column changes are written without the word COLUMN.
    {ProviderType_Firebird, "DDL_DATETIME", "TIMESTAMP", ""},
    {ProviderType_Firebird, "DDL_MEMO", "BLOB SUB_TYPE TEXT", ""},
    {ProviderType_Firebird, "DDL_BLOB", "BLOB SUB_TYPE BINARY", ""},
    {ProviderType_Firebird, "DDL_FLOAT", "DOUBLE PRECISION", ""},
    {ProviderType_Firebird, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_Firebird, "DDL_ALTERCOLUMN", "ALTER COLUMN %s TYPE %s", ""},
    {ProviderType_Firebird, "DDL_DROPCOLUMN", "DROP", ""},
};

// Configuration key and built-in default of the user texts 1 to 11.
struct TUserDDLRow {
  const char* Key;
  const char* Default;
};
constexpr TUserDDLRow kUserDDL[] = {
    {"DDL_SMALLINT", "SMALLINT"},   {"DDL_INTEGER", "INTEGER"},
    {"DDL_FLOAT", "FLOAT"},         {"DDL_VARCHAR", "VARCHAR"},
    {"DDL_BLOB", "BLOB"},           {"DDL_DATE", "DATE"},
    {"DDL_DATETIME", "DATETIME"},   {"DDL_MEMO", "MEMO"},
    {"DDL_ADDCOLUMN", "ADD COLUMN"}, {"DDL_ALTERCOLUMN", "ALTER COLUMN"},
    {"DDL_DROPCOLUMN", "DROP COLUMN"},
};
constexpr qint32 kUserDDLCount = qint32(std::size(kUserDDL));

constexpr std::array<const char*, kUserDDLCount> kUserDDLKeys = [] {
  std::array<const char*, kUserDDLCount> keys{};
  for (qint32 i = 0; i < kUserDDLCount; ++i) keys[size_t(i)] = kUserDDL[i].Key;
  return keys;
}();

}  // namespace

TVDO_ProviderType VDO_ProviderTypeFromDriverID(const QString& ADriverID) {
  for (const TDriverIDRow& row : kDriverIDs)
    if (StrSameTextAscii(ADriverID, QString::fromLatin1(row.DriverID))) return row.Provider;
  return ProviderType_Unknown;
}

std::span<const TDDLFieldType> VDO_DDLFieldTypes() { return kDDLFieldTypes; }

// ---- TVClass_DatabaseSettingsDDL ------------------------------------------------------------

void TVClass_DatabaseSettingsDDL::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= kUserDDLCount; ++i) InitProperty<TV_PropertyString>(i);
  if (InitProperty<TV_PropertyByte>(12)) SetPVBoolean(12, false);
}

QString TVClass_DatabaseSettingsDDL::GetUserClassName() const { return GetMsgText(11044); }

QString TVClass_DatabaseSettingsDDL::GetProviderSecificDDL(const QString& ADDLType,
                                                           const QString& ADefault) const {
  QString result = ADefault;
  const auto* settings = dynamic_cast<const TVClass_DatabaseSettings*>(ParentVardok);
  if (!settings || !settings->VDODatabasePointer()) return result;
  const TVDO_ProviderType provider = settings->ConnectionProviderType();
  for (const TDDLFieldType& row : kDDLFieldTypes) {
    if (row.ProviderType != provider ||
        !StrSameTextAscii(ADDLType, QString::fromLatin1(row.DDL_Type)))
      continue;
    if (settings->DatabaseType() == FDC_DataBase) result = QString::fromLatin1(row.DDL_ValueFD);
    if (result.isEmpty()) result = QString::fromLatin1(row.DDL_ValueDefault);
    break;
  }
  return result;
}

bool TVClass_DatabaseSettingsDDL::HasUserDDLSetting() const {
  for (qint32 i = 1; i <= kUserDDLCount; ++i)
    if (!GetPVString(i).isEmpty()) return true;
  return false;
}

qint32 TVClass_DatabaseSettingsDDL::UserDDLPropertyOfKey(const QString& AKey) {
  for (qint32 i = 0; i < kUserDDLCount; ++i)
    if (StrSameTextAscii(AKey, QString::fromLatin1(kUserDDL[i].Key))) return i + 1;
  return 0;
}

std::span<const char* const> TVClass_DatabaseSettingsDDL::UserDDLKeys() { return kUserDDLKeys; }

QString TVClass_DatabaseSettingsDDL::DDLText(qint32 APropertyIdent) const {
  if (UserDefined()) return GetPVString(APropertyIdent);
  const TUserDDLRow& row = kUserDDL[APropertyIdent - 1];
  return GetProviderSecificDDL(QString::fromLatin1(row.Key), QString::fromLatin1(row.Default));
}

QString TVClass_DatabaseSettingsDDL::DDLSMALLINT() const { return DDLText(1); }
QString TVClass_DatabaseSettingsDDL::DDLINTEGER() const { return DDLText(2); }
QString TVClass_DatabaseSettingsDDL::DDLFLOAT() const { return DDLText(3); }
QString TVClass_DatabaseSettingsDDL::DDLVARCHAR() const { return DDLText(4); }
QString TVClass_DatabaseSettingsDDL::DDLBLOB() const { return DDLText(5); }
QString TVClass_DatabaseSettingsDDL::DDLDATE() const { return DDLText(6); }
QString TVClass_DatabaseSettingsDDL::DDLTIMESTAMP() const { return DDLText(7); }
QString TVClass_DatabaseSettingsDDL::DDLMEMO() const { return DDLText(8); }
QString TVClass_DatabaseSettingsDDL::DDLADDCOLUMN() const { return DDLText(9); }
QString TVClass_DatabaseSettingsDDL::DDLALTERCOLUMN() const { return DDLText(10); }
QString TVClass_DatabaseSettingsDDL::DDLDROPCOLUMN() const { return DDLText(11); }
