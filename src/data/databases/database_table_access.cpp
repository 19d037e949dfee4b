#include "data/databases/database_table_access.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

void ColumnKindOf(const QMetaType& AType, TVardokFieldType& AKind, TFieldType& APhys) {
  switch (AType.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      AKind = vardft_Int;
      APhys = ftInteger;
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      AKind = vardft_Double;
      APhys = ftFloat;
      return;
    case QMetaType::QDate:
      AKind = vardft_Date;
      APhys = ftDate;
      return;
    case QMetaType::QDateTime:
      AKind = vardft_TimeStamp;
      APhys = ftTimeStamp;
      return;
    case QMetaType::QByteArray:
      AKind = vardft_Blob;
      APhys = ftBlob;
      return;
    default:
      AKind = vardft_Text;
      APhys = ftString;
      return;
  }
}

// The declared character lengths of the text columns, by upper-case column name.
QHash<QString, qint32> TextLengths(TVDOBASDatabase& ADb, const QString& ATableName) {
  QHash<QString, qint32> lengths;
  const QString schema = ADb.DBOwner().chopped(ADb.DBOwner().isEmpty() ? 0 : 1);
  QString sql;
  QVariantList args;
  switch (ADb.ProviderType()) {
    case ProviderType_PostGre:
      sql = QStringLiteral(
                "SELECT column_name, character_maximum_length FROM information_schema.columns "
                "WHERE lower(table_name) = lower(?) AND ") +
            (schema.isEmpty() ? QStringLiteral("table_schema = current_schema()")
                              : QStringLiteral("lower(table_schema) = lower(?)"));
      break;
    case ProviderType_MySQL:
      sql = QStringLiteral(
                "SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                "WHERE UPPER(TABLE_NAME) = UPPER(?) AND ") +
            (schema.isEmpty() ? QStringLiteral("TABLE_SCHEMA = DATABASE()")
                              : QStringLiteral("TABLE_SCHEMA = ?"));
      break;
    case ProviderType_Firebird:
      sql = QStringLiteral(
          "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf "
          "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
          "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$FIELD_TYPE IN (14, 37)");
      break;
    default:
      // SQLite keeps texts of any length in any column.
      return lengths;
  }
  args.append(ADb.ProviderType() == ProviderType_Firebird ? ATableName.toUpper() : ATableName);
  if (!schema.isEmpty() && ADb.ProviderType() != ProviderType_Firebird) args.append(schema);
  QSqlQuery query(ADb.NativeFDConnection());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) TVDODatabase::VDO_RaiseFDCError(query.lastError());
  for (const QVariant& a : args) query.addBindValue(a);
  if (!query.exec()) TVDODatabase::VDO_RaiseFDCError(query.lastError());
  while (query.next())
    if (!query.value(1).isNull())
      lengths.insert(query.value(0).toString().trimmed().toUpper(), query.value(1).toInt());
  return lengths;
}

qint32 FindColumn(const QList<TDBColumnInfo>& AColumns, const QString& AName) {
  for (qsizetype i = 0; i < AColumns.size(); ++i)
    if (AColumns.at(i).Name.compare(AName, Qt::CaseInsensitive) == 0) return qint32(i);
  return -1;
}

// Runs one statement in an execute command set of its own.
void ExecStatement(TVDOBASDatabase& ADb, const QString& ASQL) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = ASQL;
  set.CommandSet.Add(std::move(cmd));
  ADb.VDO_ExecuteCommandSet(set);
}

// The entry with the physical facts of the column.
std::unique_ptr<TVDO_DF_FldEntry> PhysicalEntry(const TVDO_DF_FldEntry& ARequired,
                                                const TDBColumnInfo& AColumn) {
  auto e = std::make_unique<TVDO_DF_FldEntry>(ARequired);
  e->FldBDETyp = DBT_BindTypeOf(e->FldType);
  if (e->FldType == vardft_Text && AColumn.TextLength > 0)
    e->FldLen = quint8(qMin(AColumn.TextLength, 255));
  e->PhysIndex = AColumn.PhysIndex;
  return e;
}

}  // namespace

bool UsesCustomerProjectManager(const TVDOBASDatabase& ADb) {
  return ADb.DatabaseSettings()->ProjectListDataSource().compare(QLatin1String("VARDOK_ZELK_PRJ"),
                                                                 Qt::CaseInsensitive) == 0;
}

QString DBT_ConfigParam(const TVDOBASDatabase& ADb, const QString& AName) {
  const QStringList* lines = ADb.DatabaseSettings()->ConfigParams();
  if (!lines) return QString();
  for (const QString& line : *lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return QString();
}

QString DBT_Quote(const TVDOBASDatabase& ADb, const QString& AText) {
  return VDO_QuoteSQLText(AText, ADb.GetProviderType());
}

QString DBT_ProjectIDCondition(const TVDOBASDatabase& ADb, const QString& APrjID) {
  return QStringLiteral("(PRJ_ID = ") + DBT_Quote(ADb, APrjID) + u')';
}

QString DBT_ProjectGUIDCondition(const TVDOBASDatabase& ADb, const QString& AGUID) {
  return QStringLiteral("(ProjectGUID = ") + DBT_Quote(ADb, AGUID) + u')';
}

QString DBT_ObjectIDCondition(const TVDOBASDatabase& ADb, const QString& APrjID, qint32 AObjectID) {
  return DBT_ProjectIDCondition(ADb, APrjID) + QStringLiteral(" AND (LOCID = ") +
         QString::number(AObjectID) + u')';
}

QString DBT_INVIDJoker(const TVDOBASDatabase& ADb, const QString& APrjID, qint32 AObjectID) {
  return DBT_Quote(ADb, APrjID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0')) +
                            ADb.VDO_SingleJoker(6));
}

qint32 DBT_GetRecordCount(TVDOBASDatabase& ADb, const QString& ATableName, const QString& AField,
                          const QString& ACondition) {
  const QVariant v = ADb.VDO_FDC_ExecuteScalar(ADb.VDO_CreateSimpleSelect(
      ATableName, false, QStringLiteral("Count(") + AField + QStringLiteral(") AS VCNT"), ACondition,
      QString()));
  bool ok = false;
  const qint32 n = v.toString().toInt(&ok);
  return ok ? n : 0;
}

qint32 DBT_ReadFieldValues(TVDOBASDatabase& ADb, const QString& ASelect, QStringList& AList) {
  AList.clear();
  TVDODatabaseLogger* log = ADb.Logger();
  log->VDO_AddLogCmd(QLatin1String(VDOLogTag_Query), ASelect);
  try {
    QSqlQuery query(ADb.NativeFDConnection());
    ADb.VDO_OpenQuery(query, ASelect);
    while (query.next()) AList.append(DBT_ValueText(query.value(0)).left(254));
    log->VDO_AddLogRecordCount(qint32(AList.size()));
    log->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    log->VDO_AddLogExc(e);
    throw;
  }
  return qint32(AList.size());
}

TFieldType DBT_BindTypeOf(TVardokFieldType AFieldType) {
  switch (AFieldType) {
    case vardft_Int:
      return ftInteger;
    case vardft_Double:
      return ftFloat;
    case vardft_Date:
      return ftDate;
    case vardft_TimeStamp:
      return ftTimeStamp;
    case vardft_Blob:
      return ftBlob;
    case vardft_Memo:
      return ftMemo;
    default:
      return ftString;
  }
}

bool DBT_ReadColumns(TVDOBASDatabase& ADb, const QString& ATableName,
                     QList<TDBColumnInfo>& AColumns) {
  AColumns.clear();
  if (!ADb.VDO_TableExists(ATableName)) return false;
  QSqlQuery query(ADb.NativeFDConnection());
  ADb.VDO_OpenQuery(query, QStringLiteral("SELECT * FROM ") + ADb.VDO_GetSchemaTabName(ATableName) +
                               QStringLiteral(" WHERE 1=0"));
  const QSqlRecord record = query.record();
  query.finish();
  const QHash<QString, qint32> lengths = TextLengths(ADb, ATableName);
  for (int i = 0; i < record.count(); ++i) {
    TDBColumnInfo c;
    c.Name = record.fieldName(i);
    ColumnKindOf(record.field(i).metaType(), c.FieldType, c.PhysicalType);
    c.TextLength = lengths.value(c.Name.toUpper(), 0);
    c.PhysIndex = i;
    AColumns.append(c);
  }
  return true;
}

void DBT_CreateIndexes(TVDOBASDatabase& ADb, const QString& ATableName,
                       const TVDO_DF_TabDef& ATabDef, const QStringList& ACombinationIndexDefs) {
  const QString schemaTab = ADb.VDO_GetSchemaTabName(ATableName);
  for (qint32 i = 0; i < ATabDef.Count(); ++i) {
    const TVDO_DF_FldEntry* e = ATabDef.At(i);
    if (!(e->FldOpt & 1)) continue;
    ExecStatement(ADb, VDO_DDLCreateIndex(VDO_DDLIndexName(ATableName, i), schemaTab, e->FldName,
                                          (e->FldOpt & 2) != 0));
  }
  for (qsizetype line = 0; line < ACombinationIndexDefs.size(); ++line)
    if (!ACombinationIndexDefs.at(line).trimmed().isEmpty())
      ExecStatement(ADb, VDO_DDLCreateCombinationIndex(ATableName, schemaTab, qint32(line),
                                                       ACombinationIndexDefs.at(line)));
}

void DBT_CreateTable(TVDOBASDatabase& ADb, const QString& ATableName, const TVDO_DF_TabDef& ATabDef,
                     const QStringList& ACombinationIndexDefs) {
  const QString schemaTab = ADb.VDO_GetSchemaTabName(ATableName);
  if (!VDO_IsPlainSQLName(schemaTab))
    throw EVardokError::CreateStr(QStringLiteral("Invalid table name: ") + schemaTab);
  ExecStatement(ADb, VDO_DDLCreateTable(schemaTab, ATabDef, *ADb.DatabaseSettings()->DDL()));
  DBT_CreateIndexes(ADb, ATableName, ATabDef, ACombinationIndexDefs);
}

void DBT_AddColumn(TVDOBASDatabase& ADb, const QString& ATableName, const TVDO_DF_FldEntry& AEntry) {
  const TVClass_DatabaseSettingsDDL& ddl = *ADb.DatabaseSettings()->DDL();
  ExecStatement(ADb, VDO_DDLAddColumn(ADb.VDO_GetSchemaTabName(ATableName), AEntry.FldName,
                                      VDO_DDLFieldTypeText(AEntry, ddl), ddl));
}

void DBT_ModifyColumn(TVDOBASDatabase& ADb, const QString& ATableName,
                      const TVDO_DF_FldEntry& AEntry) {
  const TVClass_DatabaseSettingsDDL& ddl = *ADb.DatabaseSettings()->DDL();
  const QString sql = VDO_DDLModifyColumn(ADb.VDO_GetSchemaTabName(ATableName), AEntry.FldName,
                                          VDO_DDLFieldTypeText(AEntry, ddl), ddl);
  if (!sql.isEmpty()) ExecStatement(ADb, sql);
}

void DBT_RunDDLCommand(TVDOBASDatabase& ADb, TVDO_DF_DDLCommand& ACommand) {
  TVDODatabaseLogger* log = ADb.Logger();
  log->VDO_AddLogCmd(QLatin1String(VDOLogTag_CheckTable) + ACommand.TableName, QString());
  try {
    QList<TDBColumnInfo> columns;
    ACommand.TabExists = DBT_ReadColumns(ADb, ACommand.TableName, columns);
    ACommand.StrCheckOK = false;
    if (ACommand.DDLAction == tddl_Exists) {
      log->VDO_AddLogSuccess();
      return;
    }
    if (!ACommand.TabExists) {
      if (ACommand.DDLAction == tddl_Check)
        throw EVardokError::CreateEResFmt(EVardokError::CreateRes(1879), 1882,
                                          {ACommand.TableName, ADb.VDODatabaseName()});
      TVDO_DF_TabDef create;
      create.AppendFrom(ACommand.TabDef);
      if (ACommand.CommandOptions.Contains(ctopt_AppendExtendedFields))
        create.AppendFrom(ACommand.TabDefExt);
      DBT_CreateTable(ADb, ACommand.TableName, create, ACommand.CombinationIndexDefs);
      DBT_ReadColumns(ADb, ACommand.TableName, columns);
      ACommand.TabExists = true;
    }
    // The command's fields must all be there.
    for (qint32 i = 0; i < ACommand.TabDef.Count(); ++i) {
      const QString name = ACommand.TabDef.At(i)->FldName;
      if (FindColumn(columns, name) >= 0) continue;
      const QString found = i < columns.size() ? columns.at(i).Name : QStringLiteral("-");
      throw EVardokError::CreateEResFmt(EVardokError::CreateResFmt(1888, {i + 1, name, found}),
                                        1892, {ACommand.TableName});
    }
    bool added = false;
    if (ACommand.CommandOptions.Contains(ctopt_AppendExtendedFields)) {
      for (qint32 i = 0; i < ACommand.TabDefExt.Count(); ++i) {
        const TVDO_DF_FldEntry* e = ACommand.TabDefExt.At(i);
        if (FindColumn(columns, e->FldName) >= 0) continue;
        DBT_AddColumn(ADb, ACommand.TableName, *e);
        added = true;
      }
    }
    if (added) DBT_ReadColumns(ADb, ACommand.TableName, columns);
    // The definition as the table is: the command's fields, the extension, the rest.
    TVDO_DF_TabDef actual;
    QList<bool> used(columns.size(), false);
    auto take = [&](const TVDO_DF_FldEntry& e) {
      const qint32 c = FindColumn(columns, e.FldName);
      if (c < 0 || used[c]) return;
      used[c] = true;
      actual.Add(PhysicalEntry(e, columns.at(c)));
    };
    for (qint32 i = 0; i < ACommand.TabDef.Count(); ++i) take(*ACommand.TabDef.At(i));
    if (ACommand.CommandOptions.Contains(ctopt_AppendExtendedFields))
      for (qint32 i = 0; i < ACommand.TabDefExt.Count(); ++i) take(*ACommand.TabDefExt.At(i));
    if (ACommand.CommandOptions.Contains(ctopt_ExpandStructure)) {
      for (qsizetype c = 0; c < columns.size(); ++c) {
        if (used[c]) continue;
        const TDBColumnInfo& col = columns.at(c);
        actual.Add(std::make_unique<TVDO_DF_FldEntry>(
            col.Name, col.FieldType, quint8(qMin(col.TextLength > 0 ? col.TextLength : 254, 255)), 0,
            col.PhysicalType, col.PhysIndex));
      }
    }
    ACommand.TabDef.Assign(actual);
    ACommand.StrCheckOK = true;
    log->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    log->VDO_AddLogExc(e);
    throw;
  }
}

QString DBT_ValueText(const QVariant& AValue) {
  if (AValue.isNull() || !AValue.isValid()) return QString();
  switch (AValue.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return StrFormatFloatDot(AValue.toDouble());
    case QMetaType::QDate:
      return AValue.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
      const QDateTime dt = AValue.toDateTime();
      if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
      return StrFormatDateTimeFull(DateTimeValueFromQt(dt));
    }
    default:
      return AValue.toString();
  }
}

qint32 DBT_ReadTable(TVDOBASDatabase& ADb, const QString& ASelect, TVClass_Table& ATable,
                     bool AExpand) {
  TVDODatabaseLogger* log = ADb.Logger();
  log->VDO_AddLogCmd(QLatin1String(VDOLogTag_Query), ASelect);
  try {
    QSqlQuery query(ADb.NativeFDConnection());
    ADb.VDO_OpenQuery(query, ASelect);
    const QSqlRecord record = query.record();
    TVClass_FieldDefs* defs = ATable.FieldDefs();
    if (AExpand) {
      for (int c = 0; c < record.count(); ++c) {
        if (defs->FindFieldIndex(record.fieldName(c)) >= 0) continue;
        TVardokFieldType kind;
        TFieldType phys;
        ColumnKindOf(record.field(c).metaType(), kind, phys);
        defs->AddPhysicalField(record.fieldName(c), kind, kind == vardft_Text ? 254 : 0, phys, c);
      }
    }
    QList<int> columnOf;
    QList<bool> isDate;
    for (qint32 i = 0; i < defs->Count(); ++i) {
      columnOf.append(record.indexOf(defs->FieldDef(i)->Field_Name()));
      const TVardokFieldType kind = defs->FieldDef(i)->FieldTypeType();
      isDate.append(kind == vardft_Date || kind == vardft_TimeStamp);
    }
    qint32 rows = 0;
    while (query.next()) {
      TVClass_Record* rec = ATable.AppendRecord();
      for (qint32 i = 0; i < columnOf.size(); ++i) {
        if (columnOf.at(i) < 0) continue;
        QString text = DBT_ValueText(query.value(columnOf.at(i)));
        // Products that keep dates as text hand them back in ISO order.
        if (isDate.at(i) && text.size() >= 10 && text.at(4) == u'-') {
          const double v = StrParseDateTimeYMDHNS(text.left(19).leftJustified(19, u'0'));
          const double day = std::floor(v);
          text = v == day ? StrFormatDateDMY(v) : StrFormatDateTimeFull(v);
        }
        rec->SetValue(i, text);
      }
      ++rows;
    }
    log->VDO_AddLogRecordCount(rows);
    log->VDO_AddLogSuccess();
    return rows;
  } catch (const std::exception& e) {
    log->VDO_AddLogExc(e);
    throw;
  }
}

void DBT_RecordActionExecute(TVDOBASDatabase& ADb, TExeCmdAction AAction,
                             const QStringList& AValues, const QString& ATableName,
                             const QString& AKeyField, const TVClass_FieldDefs& AFieldDefs) {
  TVDO_DF_TabDef all;
  AFieldDefs.AssignToDFTabDef(all);
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  auto* row = cmd->AppendRecord();
  QStringList names, params;
  qint32 keyParam = -1;
  for (qint32 i = 0; i < all.Count(); ++i) {
    const TVDO_DF_FldEntry* e = all.At(i);
    if (e->FldType == vardft_Blob) continue;
    const qint32 nr = cmd->TabDef.Count();
    auto entry = std::make_unique<TVDO_DF_FldEntry>(*e);
    if (entry->FldBDETyp == ftUnknown) entry->FldBDETyp = DBT_BindTypeOf(entry->FldType);
    cmd->TabDef.Add(std::move(entry));
    if (i < AValues.size()) row->SetStringValue(nr, AValues.at(i));
    if (e->FldName.compare(AKeyField, Qt::CaseInsensitive) == 0) keyParam = nr;
    names.append(e->FldName);
    params.append(QStringLiteral(":P") + QString::number(nr));
  }
  const QString table = ADb.VDO_GetSchemaTabName(ATableName);
  if (AAction != tecmd_insert && keyParam < 0)
    throw EVardokError::CreateStr(QStringLiteral("Key field missing: ") + AKeyField);
  const QString where = AKeyField + QStringLiteral(" = :P") + QString::number(keyParam);
  switch (AAction) {
    case tecmd_insert:
      cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                    names.join(u',') + QStringLiteral(") VALUES (") + params.join(u',') + u')';
      break;
    case tecmd_update: {
      QStringList sets;
      for (qsizetype i = 0; i < names.size(); ++i) sets.append(names.at(i) + u'=' + params.at(i));
      cmd->SQLCmd = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                    QStringLiteral(" WHERE ") + where;
      break;
    }
    case tecmd_delete:
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where;
      break;
    default:
      throw EVardokError::CreateStr(QStringLiteral("Unsupported record action"));
  }
  TVDO_DF_ExecuteCommandSet set;
  set.CommandSet.Add(std::move(cmd));
  ADb.VDO_ExecuteCommandSet(set);
}
