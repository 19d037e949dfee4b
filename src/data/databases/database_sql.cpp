// Small services of a database: qualified table names, value lists, the database-root
// macro, tables shaped like stored or system structures, the table-name cache and the
// system-information table with the database version.

#include <QRegularExpression>

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

namespace {

constexpr qint32 kInfoTypeVersion = 1;
constexpr qint32 kInfoTypeProjectStructureExt = 3;

// The record of SYS_SYSINFO with that INFO_TYPE; nil when none.
TVClass_Record* FindInfoRow(const TVClass_Table& ASysInfo, qint32 AInfoType) {
  const qint32 typeField = ASysInfo.FindFieldIndex(QStringLiteral("INFO_TYPE"));
  if (typeField < 0) return nullptr;
  return ASysInfo.GetRecord(QStringLiteral("INFO_TYPE"), QString::number(AInfoType));
}

}  // namespace

QString TVClass_Database::SQL_GetTableName(const QString& InTabName) const {
  return FVDODatabase->VDO_GetSchemaPrefixTabName(InTabName);
}

void TVClass_Database::SQL_GetValueList(const QString& APrjID, const QString& Pool,
                                        const QString& TabField, const QString& Clausel,
                                        bool Distinct, QStringList& ValueList) {
  const qsizetype dot = TabField.indexOf(u'.');
  const QString table = dot < 0 ? QString() : TabField.left(dot);
  const QString field = dot < 0 ? QString() : TabField.mid(dot + 1);
  // Table and field name reach the statement text: they must be plain names.
  if (!VDO_IsPlainSQLName(QStringLiteral("VARDOK_") + Pool + table) || !VDO_IsPlainSQLName(field))
    throw EVardokError::CreateStr(QStringLiteral("Invalid table or field name: ") + TabField);
  QString condition;
  if (!APrjID.isEmpty()) {
    condition = FVDODatabase->SQL_GetProjectIDCondition(APrjID);
    if (!Clausel.isEmpty()) condition += QStringLiteral(" AND (") + Clausel + u')';
  } else {
    condition = Clausel;
  }
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(QStringLiteral("VARDOK_") + Pool + table,
                                                          Distinct, field, condition, field);
  FVDODatabase->ReadFieldValues(sql, ValueList);
}

QString TVClass_Database::FILE_CheckDBRoot(const QString& AFileName) const {
  QString result = AFileName;
  static const QRegularExpression macro(QStringLiteral("\\$%DBROOT\\$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QString root = DBRootFolder();
  return result.replace(macro, root);
}

bool TVClass_Database::TABLE_SetStructureFromDatabaseStructure(const QString& ADescriptor,
                                                               TVClass_Table& ATable) const {
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(ADescriptor);
  if (!s) return false;
  ATable.GetTableStructure()->AssignClass(s);
  return true;
}

std::unique_ptr<TVClass_Table> TVClass_Database::TABLE_CreateFromSystemStructure(
    const QString& ADescriptor) const {
  if (!SystemStructures()->GetSystemStructure(ADescriptor)) return nullptr;
  return TVClass_Table::CreateFromSystemStructure(ADescriptor);
}

bool TVClass_Database::TABLE_IsInNameCache(const QString& ATableName) const {
  std::lock_guard lock(FTableNameCacheLock);
  for (const QString& name : FTableNameCache)
    if (name.compare(ATableName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void TVClass_Database::TABLE_RefreshNameCache(const QString& ATableName) {
  QStringList names;
  FVDODatabase->VDO_GetTableList(names, ATableName);
  std::lock_guard lock(FTableNameCacheLock);
  FTableNameCache = names;
}

bool TVClass_Database::TABLE_Exists(const QString& ATableName) {
  if (TABLE_IsInNameCache(ATableName)) return true;
  TABLE_RefreshNameCache(ATableName);
  return TABLE_IsInNameCache(ATableName);
}

void TVClass_Database::TABLE_DropInDB(const QString& APrefixTableName) {
  const QString table = FVDODatabase->VDO_GetSchemaTabName(APrefixTableName);
  if (!VDO_IsPlainSQLName(table))
    throw EVardokError::CreateStr(QStringLiteral("Invalid table name: ") + table);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = VDO_DDLDropTable(table);
  set.CommandSet.Add(std::move(cmd));
  // A dropped table may be one of the registry's: the next object read looks again.
  FVDODatabase->ObjectRegistryTablesFound = false;
  FVDODatabase->VDO_ExecuteCommandSet(set);
  std::lock_guard lock(FTableNameCacheLock);
  FTableNameCache.removeAll(APrefixTableName);
}

// ---- System information -----------------------------------------------------------------------

void TVClass_Database::SYSINFO_AssignStructure() {
  TABLE_SetStructureFromDatabaseStructure(QStringLiteral("SYSINFO"), *FSysInfo);
  FCheckedDBVersion = 1;
}

void TVClass_Database::SYSINFO_Initialize() {
  STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("SYSINFO"), tddl_CheckOrCreate,
                             TCheckTableOptions{ctopt_AppendExtendedFields});
  SYSINFO_AssignStructure();
  FIsInitializedSysInfo = true;
}

void TVClass_Database::SYSINFO_Read() {
  try {
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("SYSINFO"), tddl_Check,
                               TCheckTableOptions{ctopt_AppendExtendedFields});
    SYSINFO_AssignStructure();
    FSysInfo->ClearRecords();
    DBT_ReadTable(*FVDODatabase,
                  FVDODatabase->VDO_CreateSimpleSelect(VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")), false,
                                                       QStringLiteral("*"), QString(), QString()),
                  *FSysInfo, false);
  } catch (const std::exception&) {
    // An unreadable or missing table leaves the rows empty: the version check passes.
  }
}

void TVClass_Database::SYSINFO_CheckDBVersion() {
  const TVClass_Record* row = FindInfoRow(*FSysInfo, kInfoTypeVersion);
  if (!row) return;
  const qint32 version = row->GetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_VAL")));
  FCheckedDBVersion = version;
  if (version <= kMaxDatabaseVersion) return;
  const QString text =
      GetMsgTextFmt(8986, {DatabaseName(), QString::number(version) + QStringLiteral(".0"),
                           QString::number(kMaxDatabaseVersion) + QStringLiteral(".0")}) +
      QStringLiteral("\r\n\r\n") + GetMsgText(8987) + QStringLiteral("\r\n\r\n") + GetMsgText(8988);
  throw EVardokError::Create(8986, text, EC_DataStructureError, -1);
}

void TVClass_Database::SYSINFO_WriteDBVersion(qint32 Version) {
  if (!FIsInitializedSysInfo) SYSINFO_Initialize();
  TVClass_Record* row = FindInfoRow(*FSysInfo, kInfoTypeVersion);
  const qint32 valField = FSysInfo->FindFieldIndex(QStringLiteral("INFO_VAL"));
  if (row && row->GetValueInt(valField) >= Version) return;
  TExeCmdAction action = tecmd_update;
  if (!row) {
    row = FSysInfo->AppendRecord();
    row->SetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_ID")),
                     FVDODatabase->GetFreeID(VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("INFO_ID")));
    action = tecmd_insert;
  }
  row->SetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_TYPE")), kInfoTypeVersion);
  row->SetValue(FSysInfo->FindFieldIndex(QStringLiteral("INFO_DEF")), QStringLiteral("Database version"));
  row->SetValueInt(valField, Version);
  QStringList values;
  for (qint32 i = 0; i < FSysInfo->FieldDefs()->Count(); ++i) values.append(row->GetValue(i));
  DBT_RecordActionExecute(*FVDODatabase, action, values, VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")),
                          QStringLiteral("INFO_ID"), *FSysInfo->FieldDefs());
  FCheckedDBVersion = Version;
}

void TVClass_Database::SYSINFO_WriteProjectStructureExt(const TVClass_FieldDefs* AFieldDefs) {
  if (!AFieldDefs) return;
  if (!FIsInitializedSysInfo) SYSINFO_Initialize();
  // The blob column is not part of the catalogue's four columns: a table made by this
  // system gets it here, so the structure can always be written.
  TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("SYSINFO"));
  if (s && s->FieldDefs()->FindFieldIndex(QStringLiteral("GCLASSDATA")) < 0) {
    TVClass_FieldDef* blob = s->FieldDefs()->AddTypedField(QStringLiteral("GCLASSDATA"), QString(), vardft_Blob, 0);
    blob->PhysicalDataType = ftBlob;
    FVDODatabase->AlterTableAddField(VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")), *blob);
    SYSINFO_AssignStructure();
    SYSINFO_Read();
  }
  TVClass_Record* row = FindInfoRow(*FSysInfo, kInfoTypeProjectStructureExt);
  if (!row) {
    row = FSysInfo->AppendRecord();
    row->SetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_ID")),
                     FVDODatabase->GetFreeID(VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("INFO_ID")));
    row->SetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_TYPE")), kInfoTypeProjectStructureExt);
    row->SetValue(FSysInfo->FindFieldIndex(QStringLiteral("INFO_DEF")), QStringLiteral("ProjectStructureExt"));
    QStringList values;
    for (qint32 i = 0; i < FSysInfo->FieldDefs()->Count(); ++i) values.append(row->GetValue(i));
    DBT_RecordActionExecute(*FVDODatabase, tecmd_insert, values, VDO_PrefixTabName(QStringLiteral("SYS_SYSINFO")),
                            QStringLiteral("INFO_ID"), *FSysInfo->FieldDefs());
  }
  TVardokStream stream;
  auto copy = AFieldDefs->CreateRootClassCopy();
  copy->SaveVardokClassToStream(stream);
  FVDODatabase->VDO_PutBlobData(
      FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("GCLASSDATA"),
      QStringLiteral("INFO_ID = ") +
          QString::number(row->GetValueInt(FSysInfo->FindFieldIndex(QStringLiteral("INFO_ID")))),
      ftBlob, stream);
}
