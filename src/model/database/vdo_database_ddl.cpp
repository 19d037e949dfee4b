// DDL command sets of the gateway: table checks, creation, indexes, drops and column
// changes.

#include <QSqlError>
#include <QSqlQuery>

#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"

// Runs table-changing commands and logs each statement before it is executed. VDO_DDLCommandSet
// walks a set in order, picks the method for each command's action and writes the outcome back
// into that command's TabExists and StrCheckOK. The statements that change the schema all pass
// through ExecDDLStatement, while VDO_CheckTable runs its own query because it needs the result's
// columns. Create, drop and column methods log a failure and raise it again with the names
// involved; the set then decides per command whether that failure stops the run.
void TVDODatabase::ExecDDLStatement(const QString& ASQL) {
  if (VardokDBType() != FDC_DataBase) return;  // other kinds only log their statements
  QSqlQuery query(Connection());
  if (!query.exec(ASQL)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
}

// All statements are collected first, the single-field indexes before the combined ones, then run
// one by one. A failure stops the loop, and indexes created before it are not dropped here.
void TVDODatabase::VDOCreateIndexTable(const TVDO_DF_TabDef& ATabDef, const QString& ATableName,
                                       const QStringList& ACombList) {
  const QString schemaName = VDO_GetSchemaTabName(ATableName);
  QStringList statements;
  for (qint32 i = 0; i < ATabDef.Count(); ++i) {
    const TVDO_DF_FldEntry* e = ATabDef.At(i);
    // Bit 1 asks for an index and bit 2 only qualifies it: FldOpt 3 passes true as the last
    // argument, 1 passes false, and 2 alone creates nothing. The index name is built from position
    // i, so it depends on the order of the field list.
    if (e->FldOpt & 1)
      statements.append(VDO_DDLCreateIndex(VDO_DDLIndexName(ATableName, i), schemaName, e->FldName,
                                           (e->FldOpt & 2) != 0));
  }
  for (qsizetype line = 0; line < ACombList.size(); ++line)
    statements.append(
        VDO_DDLCreateCombinationIndex(ATableName, schemaName, qint32(line), ACombList.at(line)));
  for (const QString& sql : statements) {
    FLogger->VDO_AddLogCmd(QStringLiteral("CREATEINDEX:") + schemaName, QString());
    FLogger->VDO_AddLogLine(sql);
    try {
      ExecDDLStatement(sql);
    } catch (const std::exception& e) {
      VDO_HandleFDCException(e);
      // Without this rethrow, a handler that returns normally would let the failed statement be
      // logged as a success.
      throw;
    }
    FLogger->VDO_AddLogSuccess();
  }
}

// REM_Database is accepted as well, but there ExecDDLStatement returns at once, so the statements
// are only logged. The kind test stands before the try, so its error is neither logged nor wrapped
// here.
void TVDODatabase::VDO_CreateTable(TVDO_DF_DDLCommand& ACommand) {
  if (VardokDBType() != FDC_DataBase && VardokDBType() != REM_Database)
    throw EVardokError::CreateStr(QStringLiteral("IVDO2"), EC_Unknown);
  const QString schemaName = VDO_GetSchemaTabName(ACommand.TableName);
  FLogger->VDO_AddLogCmd(QStringLiteral("CREATETABLE:") + schemaName, QString());
  try {
    // The extended fields are merged into a working copy. The command's own TabDef stays as it
    // was, and a later check still gets the two lists separately.
    TVDO_DF_TabDef work;
    work.Assign(ACommand.TabDef);
    if (ACommand.CommandOptions.Contains(ctopt_AppendExtendedFields))
      work.AppendFrom(ACommand.TabDefExt);
    const QString sql = VDO_DDLCreateTable(schemaName, work, *FDatabaseSettings->DDL());
    FLogger->VDO_AddLogLine(sql);
    try {
      ExecDDLStatement(sql);
    } catch (const std::exception& e) {
      VDO_HandleFDCException(e);
      throw;
    }
    // Uses the merged list, so index flags on appended fields count too. An index failure is
    // reported as a failed creation, although the table itself has already been created by then.
    VDOCreateIndexTable(work, ACommand.TableName, ACommand.CombinationIndexDefs);
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedErrorRes(e, 2, 1884, {schemaName, FDatabaseName}, EC_VDO_Error);
  }
}

// Errors leave this method unwrapped, unlike those of the create and drop methods.
void TVDODatabase::VDO_CheckTable(TVDO_DF_DDLCommand& ACommand) {
  CheckFDCKind("IVDO3");
  const QString schemaName = VDO_GetSchemaTabName(ACommand.TableName);
  FLogger->VDO_AddLogCmd(QStringLiteral("CHECKTABLE:") + ACommand.TableName, QString());
  const QString sql = QStringLiteral("SELECT * FROM ") + schemaName;
  FLogger->VDO_AddLogLine(sql);
  {
    QSqlQuery query(Connection());
    // Must be set before exec: Qt drivers choose how to fetch the result when the statement runs,
    // and a scrollable result may be buffered whole.
    query.setForwardOnly(true);
    // Only the columns are wanted: the statement is prepared and run, no row is read.
    if (!query.exec(sql)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
    VDO_CheckTabDefStructure(VDO_QueryColumnDefs(query), ACommand.TableName, ACommand.TabDef,
                             &ACommand.TabDefExt, ACommand.CommandOptions);
  }
  FLogger->VDO_AddLogSuccess();
}

// Adds the extended fields that TabDef lacks, one statement per column. With A, B in TabDef and B,
// C in TabDefExt, only C is added. TabDef decides this, not a new look at the database, so callers
// run VDO_CheckTable first.
void TVDODatabase::VDO_AppendExtendedFields(TVDO_DF_DDLCommand& ACommand) {
  if (!ACommand.CommandOptions.Contains(ctopt_AppendExtendedFields)) return;
  bool changed = false;
  for (qint32 i = 0; i < ACommand.TabDefExt.Count(); ++i) {
    const TVDO_DF_FldEntry* ext = ACommand.TabDefExt.At(i);
    if (ACommand.TabDef.FindField(ext->FldName)) continue;
    TVDO_DF_DDLCommand add;
    add.DDLAction = tddl_AddField;
    add.TableName = ACommand.TableName;
    // The helper command owns a copy of the entry; the original stays with ACommand for the check
    // that follows.
    add.TabDef.Add(std::make_unique<TVDO_DF_FldEntry>(*ext));
    try {
      VDO_AddField(add);
    } catch (const std::exception& e) {
      // A column that cannot be added is reported, never passed over as checked: the
      // table would miss a column the structure relies on.
      FLogger->VDO_AddLogExc(e);
      ACommand.StrCheckOK = false;
      if (changed) {
        // The columns added so far enter the field list.
        try {
          VDO_CheckTable(ACommand);
        } catch (const std::exception&) {
        }
      }
      // Raises the error of the failed add. An error from the check above has already been
      // swallowed and does not replace it.
      throw;
    }
    changed = true;
  }
  // One check after the loop covers all added columns; when nothing was added, the caller's
  // earlier check still holds.
  if (changed) VDO_CheckTable(ACommand);
}

void TVDODatabase::VDO_DropTable(const QString& ATableName) {
  CheckFDCKind("IVDO5");
  const QString schemaName = VDO_GetSchemaTabName(ATableName);
  // A dropped table may be one of the registry's: the next object read looks again.
  ObjectRegistryTablesFound = false;
  FLogger->VDO_AddLogCmd(QStringLiteral("DROPTABLE:") + schemaName, QString());
  const QString sql = VDO_DDLDropTable(schemaName);
  FLogger->VDO_AddLogLine(sql);
  try {
    // The inner try gives the handler the raw database error. The outer one logs and wraps
    // whatever comes out, including an exception the handler itself raises.
    try {
      ExecDDLStatement(sql);
    } catch (const std::exception& e) {
      VDO_HandleFDCException(e);
      throw;
    }
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedErrorRes(e, 2, 1924, {schemaName, FDatabaseName}, EC_VDO_Error);
  }
}

void TVDODatabase::VDO_DropFields(const QString& ATableName, const QStringList& AList) {
  CheckFDCKind("IVDO6");
  const QString schemaName = VDO_GetSchemaTabName(ATableName);
  FLogger->VDO_AddLogCmd(QStringLiteral("DROPFIELDS:"), schemaName);
  try {
    // A drop may take several statements. If the second fails, the first is not undone here and
    // the rest do not run.
    for (const QString& sql :
         VDO_DDLDropColumns(GetProviderType(), schemaName, AList, *FDatabaseSettings->DDL())) {
      FLogger->VDO_AddLogLine(sql);
      ExecDDLStatement(sql);
    }
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedErrorRes(e, 2, 5181, {schemaName}, EC_VDO_Error);
  }
}

// Shared by add and modify. Only the first field of TabDef is used, so each column needs its own
// command.
void TVDODatabase::RunColumnChange(TVDO_DF_DDLCommand& ACommand, bool AModify) {
  CheckFDCKind(AModify ? "IVDO8" : "IVDO7");
  const QString schemaName = VDO_GetSchemaTabName(ACommand.TableName);
  FLogger->VDO_AddLogCmd(QStringLiteral("ALTERTABLE:") + schemaName, QString());
  // Read before the try because the catch needs it for the message; it stays empty when the
  // command has no field.
  const QString fieldName = ACommand.TabDef.Count() > 0 ? ACommand.TabDef.At(0)->FldName : QString();
  try {
    if (ACommand.TabDef.Count() == 0)
      throw EVardokError::CreateStr(QStringLiteral("The command names no field."), EC_VDO_Error);
    const TVDO_DF_FldEntry& e = *ACommand.TabDef.At(0);
    const TVClass_DatabaseSettingsDDL& ddl = *FDatabaseSettings->DDL();
    // Kept for the conversion below as well: a PostgreSQL change of column QTY whose statement
    // ends with the type integer gets " USING QTY::integer" appended.
    const QString type = VDO_DDLFieldTypeText(e, ddl);
    QString sql = AModify ? VDO_DDLModifyColumn(schemaName, e.FldName, type, ddl)
                          : VDO_DDLAddColumn(schemaName, e.FldName, type, ddl);
    // PostgreSQL changes a column to another type family (text to number) only with an
    // explicit conversion; within one family the conversion is the implicit one.
    if (AModify && GetProviderType() == ProviderType_PostGre && sql.endsWith(type))
      sql += QStringLiteral(" USING ") + e.FldName + QStringLiteral("::") + type;
    FLogger->VDO_AddLogLine(sql);
    // An empty change: the product keeps any value in any column.
    if (!sql.isEmpty()) ExecDDLStatement(sql);
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedErrorRes(e, 2, AModify ? 5251 : 5164, {fieldName, schemaName}, EC_VDO_Error);
  }
}

void TVDODatabase::VDO_AddField(TVDO_DF_DDLCommand& ACommand) { RunColumnChange(ACommand, false); }

void TVDODatabase::VDO_ModifyField(TVDO_DF_DDLCommand& ACommand) { RunColumnChange(ACommand, true); }

// AList is shared by the whole set: every tddl_DropFields command drops the same columns from its
// own table.
void TVDODatabase::VDO_DDLCommandSet(TVDO_DF_DDLCommandSet& DDLCommandSet,
                                     const QStringList& AList) {
  FLogger->VDO_AddLogHeader(QStringLiteral("DDLCMDSET:"), FDatabaseName);
  for (qint32 i = 0; i < DDLCommandSet.CommandSet.Count(); ++i) {
    TVDO_DF_DDLCommand& cmd = *DDLCommandSet.CommandSet.At(i);
    try {
      switch (cmd.DDLAction) {
        case tddl_unknown:
          break;
        case tddl_Exists:
          cmd.TabExists = VDO_TableExists(cmd.TableName);
          break;
        case tddl_Check:
          VDO_CheckTable(cmd);
          // Set only once the check has returned. If the query fails, TabExists keeps its earlier
          // value.
          cmd.TabExists = true;
          VDO_AppendExtendedFields(cmd);
          cmd.StrCheckOK = true;
          break;
        case tddl_CheckOrCreate:
          if (VDO_TableExists(cmd.TableName)) {
            cmd.TabExists = true;
            VDO_CheckTable(cmd);
            VDO_AppendExtendedFields(cmd);
            cmd.StrCheckOK = true;
          } else {
            VDO_CreateTable(cmd);
            cmd.TabExists = true;
            // Reads the new table back. Extended fields need no separate step here, since
            // VDO_CreateTable has already included them when the option is set.
            VDO_CheckTable(cmd);
            cmd.StrCheckOK = true;
          }
          break;
        case tddl_Create:
          VDO_CreateTable(cmd);
          cmd.TabExists = true;
          VDO_CheckTable(cmd);
          cmd.StrCheckOK = true;
          break;
        case tddl_Delete:
          VDO_DropTable(cmd.TableName);
          break;
        case tddl_DropFields:
          VDO_DropFields(cmd.TableName, AList);
          break;
        case tddl_AddField:
          VDO_AddField(cmd);
          break;
        case tddl_ModifyField:
          VDO_ModifyField(cmd);
          break;
      }
    } catch (const std::exception&) {
      // Without this option the error ends here and the next command runs, so callers must look at
      // the command's flags. With it, the remaining commands and the log footer are skipped.
      if (cmd.CommandOptions.Contains(ctopt_RaiseException)) throw;
    }
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("DDLCMDSET:"));
}
