// Metadata questions of the gateway: tables, columns, indexes, free ids, scalars.

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"

namespace {

// The table part of a name (after its first ".") and its owner part (before it).
void SplitOwner(const QString& AName, QString& AOwner, QString& ATable) {
  // The split is at the first dot alone: "a.b.c" gives owner "a" and table "b.c", while "T" gives
  // an empty owner and table "T".
  const qsizetype dot = AName.indexOf(u'.');
  AOwner = dot < 0 ? QString() : AName.left(dot);
  ATable = dot < 0 ? AName : AName.mid(dot + 1);
}

// Removes a single trailing dot, so "dbo." and "dbo" both give "dbo" and callers can put their own
// separator behind it.
QString StripOwnerDot(const QString& AOwner) {
  return AOwner.endsWith(u'.') ? AOwner.left(AOwner.size() - 1) : AOwner;
}

}  // namespace

// Forward-only has to be set before exec() to take effect. A failing statement raises here, so
// callers go straight on to next() or record() without testing the result.
void TVDODatabase::VDO_OpenQuery(QSqlQuery& AQuery, const QString& AText) {
  AQuery.setForwardOnly(true);
  if (!AQuery.exec(AText)) VDO_RaiseFDCError(AQuery.lastError(), GetProviderType());
}

// Decides by the driver's native code where that is specific enough. SQLite reports a missing
// table under its general error code, so there the start of the message decides. A provider not
// listed answers false, which makes VDO_TableExists raise on its failures instead of reporting a
// missing table.
bool TVDODatabase::IsMissingTableError(const QSqlError& AError) const {
  const QString code = AError.nativeErrorCode();
  const QString text = AError.databaseText();
  switch (GetProviderType()) {
    case ProviderType_SQLite:
      return text.startsWith(QLatin1String("no such table"), Qt::CaseInsensitive) ||
             text.startsWith(QLatin1String("unknown database"), Qt::CaseInsensitive);
    case ProviderType_PostGre:
      // undefined_table, invalid_schema_name
      return code == QLatin1String("42P01") || code == QLatin1String("3F000");
    case ProviderType_MySQL:
      // ER_NO_SUCH_TABLE, ER_BAD_DB_ERROR
      return code == QLatin1String("1146") || code == QLatin1String("1049");
    case ProviderType_Firebird:
      // "Table unknown" (and an unknown owner reads the same)
      return code == QLatin1String("-204");
    case ProviderType_MSSQLServer:
      // The SQLSTATE may stand in the code or in the message, so both are searched; 208 is the
      // server's own number for an invalid object name.
      return code.contains(QLatin1String("42S02")) || text.contains(QLatin1String("42S02")) ||
             code == QLatin1String("208");
    default:
      return false;
  }
}

// An owner written in TabName is dropped and DBOwner() takes its place, so "x.T" is looked up as
// DBOwner() followed by "T". False means that the name is not plain or the table is missing; other
// failures raise.
bool TVDODatabase::VDO_TableExists(const QString& TabName) {
  CheckFDCKind("IVDO1");
  QString owner, name;
  SplitOwner(TabName, owner, name);
  const QString full = DBOwner() + name;
  FLogger->VDO_AddLogCmd(QStringLiteral("TABLEEXIST:") + full, QString());
  // A name that is no plain SQL name cannot be a table of ours; it never reaches SQL.
  if (!VDO_IsPlainSQLName(full)) {
    FLogger->VDO_AddLogSuccess(QStringLiteral("RESULT:FALSE"));
    return false;
  }
  QSqlDatabase& db = Connection();
  if (GetProviderType() == ProviderType_PostGre) {
    // The server logs every failing statement: the catalogue answers without one (and
    // within a transaction without a savepoint). The name resolves as the statements'
    // names do: unquoted, so folded to lower case, along the search path without an owner.
    const QString sql = QStringLiteral(
        "SELECT 1 FROM pg_catalog.pg_class WHERE oid = to_regclass(:P0) AND relkind IN ('r', 'p', 'v', 'm', 'f')");
    FLogger->VDO_AddLogLine(sql);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) VDO_RaiseFDCError(query);
    query.bindValue(QStringLiteral(":P0"), full);
    if (!query.exec()) VDO_RaiseFDCError(query);
    // to_regclass gives NULL for an unknown name, the comparison with oid then matches no row, and
    // next() is false. The relkind list admits tables, partitioned tables, views, materialized
    // views and foreign tables, so the name of an index or a sequence answers false.
    const bool found = query.next();
    FLogger->VDO_AddLogSuccess(found ? QStringLiteral("RESULT:TRUE") : QStringLiteral("RESULT:FALSE"));
    return found;
  }
  // The probe fetches no row.
  const QString sql = QStringLiteral("SELECT * FROM ") + full + QStringLiteral(" WHERE 1=0");
  FLogger->VDO_AddLogLine(sql);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  const bool ok = query.exec(sql);
  // The error is copied before finish(), which can reset the query's last error.
  const QSqlError error = query.lastError();
  query.finish();
  if (!ok) {
    // Only a missing table answers false; a lost connection or missing rights raise.
    if (!IsMissingTableError(error)) VDO_RaiseFDCError(error, GetProviderType());
    FLogger->VDO_AddLogSuccess(QStringLiteral("RESULT:FALSE"));
    return false;
  }
  FLogger->VDO_AddLogSuccess(QStringLiteral("RESULT:TRUE"));
  return true;
}

// Compares the column names of an empty result without regard to case. A name that is not plain
// answers false, but a missing table raises through VDO_OpenQuery.
bool TVDODatabase::VDO_FieldExists(const QString& ATabName, const QString& AFieldName) {
  CheckFDCKind("IVDO1");
  const QString full = DBOwner() + ATabName;
  if (!VDO_IsPlainSQLName(full)) return false;
  QSqlQuery query(Connection());
  VDO_OpenQuery(query, QStringLiteral("SELECT * FROM ") + full + QStringLiteral(" WHERE 1=0"));
  const QSqlRecord record = query.record();
  for (int i = 0; i < record.count(); ++i)
    if (record.fieldName(i).compare(AFieldName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Appends the name as the caller spelled it and does not clear the list, so results of several
// calls add up.
void TVDODatabase::VDO_GetTableList(QStringList& AList, const QString& ATabName) {
  if (VardokDBType() != FDC_DataBase) return;
  if (VDO_TableExists(ATabName)) AList.append(ATabName);
}

void TVDODatabase::VDO_AccessOnly_GetTableNamesList(QStringList& AList,
                                                    TVDO_DataBaseType ADBType) {
  FLogger->VDO_AddLogCmd(QStringLiteral("GETTABLENAMES"), QString());
  try {
    if (ADBType == FDC_DataBase) {
      QSqlDatabase& db = Connection();
      // tables() on a closed connection gives just an empty list, which would look like a database
      // without tables; hence the check comes first.
      if (!db.isOpen()) VDO_RaiseFDCError(db.lastError(), GetProviderType());
      const QString schema = StripOwnerDot(FDatabaseSettings->Schema());
      QStringList names = db.tables(QSql::Tables) + db.tables(QSql::Views);
      if (!schema.isEmpty()) {
        // The dot belongs to the prefix: with schema "dbo", "DBO.T1" is kept and "dbo2.T1" is not.
        // Names that come without a schema part are left out, and the kept ones stay qualified.
        const QString prefix = schema + u'.';
        QStringList inSchema;
        for (const QString& n : names)
          if (n.startsWith(prefix, Qt::CaseInsensitive)) inSchema.append(n);
        names = inSchema;
      }
      // Assigned last, so a failure above leaves the caller's list as it was.
      AList = names;
    }
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    throw EVardokError::Create(8194, ErrorMessage(e), EC_VDO_Error, -1);
  }
}

// Lists the indexes that can be dropped on their own, leaving out those that belong to a primary
// key or another constraint. Each branch fills sql and args together: args[0] is bound to :P0 and
// args[1] to :P1.
void TVDODatabase::VDO_TableGetIndexList(const QString& ATabName, QStringList& AList) {
  CheckFDCKind("IVDO20200828");
  QString owner, table;
  SplitOwner(ATabName, owner, table);
  if (owner.isEmpty()) owner = StripOwnerDot(FDatabaseSettings->Schema());
  QString sql;
  QVariantList args;
  switch (GetProviderType()) {
    case ProviderType_SQLite:
      // SQLite keeps no SQL text for the indexes it creates itself for UNIQUE and PRIMARY KEY, and
      // these cannot be dropped; sql IS NOT NULL leaves them out.
      sql = QStringLiteral(
          "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
          "AND tbl_name = :P0 COLLATE NOCASE ORDER BY name");
      args = {table};
      break;
    case ProviderType_PostGre:
      // Indexes that back a constraint are dropped with the constraint, not here.
      sql = QStringLiteral(
          "SELECT ic.relname FROM pg_index x "
          "JOIN pg_class ic ON ic.oid = x.indexrelid "
          "JOIN pg_class tc ON tc.oid = x.indrelid "
          "JOIN pg_namespace ns ON ns.oid = tc.relnamespace "
          "WHERE lower(tc.relname) = lower(:P0) AND ") +
            (owner.isEmpty() ? QStringLiteral("ns.nspname = current_schema() ")
                             : QStringLiteral("lower(ns.nspname) = lower(:P1) ")) +
            QStringLiteral(
                "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = x.indexrelid) "
                "ORDER BY ic.relname");
      args = {table};
      // :P1 is in the statement only when there is an owner, so the argument is added under the
      // same condition.
      if (!owner.isEmpty()) args.append(owner);
      break;
    case ProviderType_MySQL:
      // STATISTICS holds one row per index column; DISTINCT reduces an index over three columns to
      // one name.
      sql = QStringLiteral(
                "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                "WHERE UPPER(TABLE_NAME) = UPPER(:P0) AND INDEX_NAME <> 'PRIMARY' AND ") +
            (owner.isEmpty() ? QStringLiteral("TABLE_SCHEMA = DATABASE() ")
                             : QStringLiteral("TABLE_SCHEMA = :P1 ")) +
            QStringLiteral("ORDER BY INDEX_NAME");
      args = {table};
      if (!owner.isEmpty()) args.append(owner);
      break;
    case ProviderType_Firebird:
      sql = QStringLiteral(
          "SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i "
          "WHERE i.RDB$RELATION_NAME = :P0 AND COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
          "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c "
          "WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) ORDER BY 1");
      // Firebird stores unquoted names in upper case, and this comparison is exact.
      args = {table.toUpper()};
      break;
    case ProviderType_MSSQLServer:
      // Type 0 is the heap entry of a table without a clustered index and has no name. An unknown
      // table makes OBJECT_ID NULL, which gives an empty list.
      sql = QStringLiteral(
          "SELECT i.name FROM sys.indexes i WHERE i.object_id = OBJECT_ID(:P0) "
          "AND i.is_primary_key = 0 AND i.is_unique_constraint = 0 AND i.type > 0 "
          "ORDER BY i.name");
      args = {owner.isEmpty() ? table : owner + u'.' + table};
      break;
    default:
      // For other providers AList stays as passed; VDO_TableDropAllIndex passes an empty one and
      // so drops nothing.
      return;
  }
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
  for (qsizetype i = 0; i < args.size(); ++i)
    query.bindValue(QStringLiteral(":P") + QString::number(i), args.at(i));
  if (!query.exec()) VDO_RaiseFDCError(query.lastError(), GetProviderType());
  // Cleared only once the query has run, so an error keeps the old content.
  AList.clear();
  while (query.next()) AList.append(StrTrimBlanks(query.value(0).toString()));
}

// The names are read completely before the first drop. A failing statement raises, and those after
// it do not run.
void TVDODatabase::VDO_TableDropAllIndex(const QString& ATabName) {
  QStringList names;
  VDO_TableGetIndexList(ATabName, names);
  if (names.isEmpty()) return;
  QString owner, table;
  SplitOwner(ATabName, owner, table);
  // SplitOwner cuts the dot off, so it is put back here; DBOwner() is used as it stands, as in
  // front of table names elsewhere.
  const QString ownerPrefix = owner.isEmpty() ? DBOwner() : owner + u'.';
  for (const QString& sql : VDO_DDLDropIndexes(GetProviderType(), table, ownerPrefix, names)) {
    FLogger->VDO_AddLogCmd(QStringLiteral("DROPINDEX:") + ATabName, QString());
    FLogger->VDO_AddLogLine(sql);
    QSqlQuery query(Connection());
    if (!query.exec(sql)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
    FLogger->VDO_AddLogSuccess();
  }
}

// Expects a statement whose first column is the largest id: 41 gives 42. No row or NULL, as MAX
// returns for an empty table, gives 1.
qint32 TVDODatabase::VDO_GetFreeID(const QString& ASQLStatement) {
  CheckFDCKind("IVDO20200618");
  QSqlQuery query(Connection());
  VDO_OpenQuery(query, ASQLStatement);
  if (!query.next() || query.value(0).isNull()) return 1;
  bool ok = false;
  // Read in 64 bits so that a value beyond the 32-bit range is seen and refused, not cut. The
  // largest accepted maximum is 2147483646, which gives 2147483647, so the addition below cannot
  // overflow.
  const qlonglong maximum = query.value(0).toLongLong(&ok);
  if (!ok || maximum >= std::numeric_limits<qint32>::max())
    throw EVardokError::CreateStr(
        QStringLiteral("The largest id '%1' is not an integer below 2147483647.")
            .arg(query.value(0).toString()),
        EC_VDO_Error);
  return static_cast<qint32>(maximum) + 1;
}

// Without a row the result is an invalid variant; an SQL NULL comes back as the column's null
// value. isNull() is true for both, isValid() tells them apart.
QVariant TVDODatabase::VDO_FDC_ExecuteScalar(const QString& ASQL) {
  CheckFDCKind("IVDO17");
  QSqlQuery query(Connection());
  VDO_OpenQuery(query, ASQL);
  if (!query.next()) return QVariant();
  return query.value(0);
}

// Builds the MAX query for VDO_GetFreeID, with AClausel narrowing the rows, so the id is free only
// among the rows it selects.
qint32 TVDOBASDatabase::GetFreeID(const QString& ATabName, const QString& AFieldName,
                                  const QString& AClausel) {
  return VDO_GetFreeID(VDO_CreateSimpleSelect(
      ATabName, false, QStringLiteral("MAX(") + AFieldName + QStringLiteral(") AS VCNT"), AClausel,
      QString()));
}
