#pragma once
// The database gateway: the one way from the model to a relational database.
//
// A gateway owns its connection, its settings and its SQL logger. Every statement of
// the system goes through it: opening and closing, SQL text and literals (sql_text.h),
// execute command sets with bound parameters, blobs and transactions, and metadata
// questions. Connections are QtSql connections: QSQLITE (the embedded default), QPSQL,
// QMYSQL, QIBASE (Firebird) and QODBC with FreeTDS (SQL Server). Oracle and Access have
// no usable driver on this platform; opening them raises a clear error.
//
// Threads: a Qt connection belongs to the thread that opened it. The service does all
// database work on one executor thread; a gateway must only be used from the thread
// that opened it (asserted in debug builds).
//
// Secrets: the user name and password go to the driver's own fields, never into a
// connection string, a log line or an error text.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <exception>
#include <memory>

#include "model/database/database_settings.h"
#include "model/database/provider_ddl.h"
#include "model/database/sql_log.h"
#include "model/tables/db_field_type.h"

class QSqlError;
class QSqlQuery;
class TVardokStream;
class TVDO_DF_DataRecord;
class TVDO_DF_ExecuteCommandSet;
class TVDO_DF_FldEntry;
class TVDO_DF_TabDef;
enum TVardokFieldType : quint8;

// How a connection of one product is made with QtSql (what the driver gets besides
// the user name and password).
struct TVDOQtConnectionParams {
  QString Driver;          // "QSQLITE", "QPSQL", "QMYSQL", "QIBASE", "QODBC"
  QString HostName;        // empty: the driver's local default
  int Port = -1;           // -1: the driver's default
  QString DatabaseName;    // file, database, or the ODBC connection text (no credentials)
  QString ConnectOptions;  // driver options, ";" separated
};

// One batch of rows for a statement: one value list per parameter, each of RowCount
// values.
struct TVDOBatch {
  QSqlQuery* Query = nullptr;   // the statement, prepared with the driver
  QStringList ParamNames;       // ":P0", ...: the parameters in the order of Columns
  QList<QVariantList> Columns;
  qint32 RowCount = 0;
  // PostgreSQL: the name of the statement prepared on the server; the batch is sent
  // as one message of EXECUTE calls instead of one round trip per row.
  QString ServerStatement;
};

// One parameter of a statement: its name (without ":"), the field number it stands
// for and the field entry that types it.
struct TVDOStatementParam {
  QString Name;
  qint32 FieldNr = 0;
  const TVDO_DF_FldEntry* Entry = nullptr;
};

class TVDODatabase {
 public:
  TVDODatabase(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  virtual ~TVDODatabase();
  TVDODatabase(const TVDODatabase&) = delete;
  TVDODatabase& operator=(const TVDODatabase&) = delete;

  // ---- Connection side --------------------------------------------------------------
  bool IsOpen() const { return FIsOpen; }
  TVDO_DataBaseType VardokDBType() const { return FDatabaseSettings->DatabaseType(); }
  void SetVardokDBType(TVDO_DataBaseType V) { FDatabaseSettings->SetDatabaseType(V); }
  QString VDODatabaseName() const { return FDatabaseName; }
  void SetVDODatabaseName(const QString& V) { FDatabaseName = V; }
  // The provider found when the connection was made; unknown before.
  TVDO_ProviderType ProviderType() const { return FProviderType; }
  bool ShowVDOCursor() const { return FShowVDOCursor; }
  void SetShowVDOCursor(bool V) { FShowVDOCursor = V; }
  TVDODatabaseLogger* Logger() const { return FLogger.get(); }
  TVClass_DatabaseSettings* DatabaseSettings() const { return FDatabaseSettings.get(); }
  // The connection while open; an invalid handle while closed.
  QSqlDatabase NativeFDConnection() const;
  bool UniqueLocationID() const { return FVDOUniqueLocationID; }
  void SetUniqueLocationID(bool V) { FVDOUniqueLocationID = V; }
  QString DatabaseConnectionString() const { return FDatabaseSettings->ConnectionString(); }
  QString DBConfigFile() const { return FDatabaseSettings->DBConfigFile(); }
  // FireDAC kind: the connection parameter "Database" with the root macro expanded.
  QString DesktopDBFileName() const;
  // FireDAC kind: the connection parameter "ReadOnly" is "True".
  bool ConnectReadOnly() const;
  // Oracle, MySQL, SQLite and Firebird.
  bool SupportArrayDML() const;

  // ---- Opening and closing ----------------------------------------------------------
  void VDO_OpenConfigDataBase(bool SkipLogin);
  void VDO_OpenConnection(const QString& ConnectionString, const QString& ConfigFileName,
                          bool SkipLogin);
  void VDO_OpenMSAccessDataBase(const QString& AMSAccessFileName);
  virtual void VDO_CloseDataBase();
  // Registry and configuration file, then the explicit connection string.
  void VDO_BuildFinalConnectionString(const QString& AOptionalConnectionString);
  // Registry-based settings only: the registry section "Database\<name>" and the DB
  // config file named there; true when that file was read.
  bool VDO_GetIniParams(const QString& ADatabaseName, bool PriorityDDLOnly);
  // FireDAC kind with Access or SQLite.
  bool VDO_IsFileDataBase();
  // From the connection string, on every call; unknown for other kinds.
  TVDO_ProviderType GetProviderType() const;

  // "DriverID=MSAcc;Database=<file>" for ".mdb" and ".accdb" files, else empty.
  static QString VDO_MSAccessConnectionString(const QString& AFileName);
  // The display name of a provider ("PostgreSQL", ...).
  static QString VDO_ProviderDisplayName(TVDO_ProviderType AProvider);
  // The provider's default date format of SQL literals; empty: keep the current one.
  static QString VDO_ProviderParamDateFormat(TVDO_ProviderType AProvider);
  // How a connection of the provider is made from the settings (no credentials).
  // Raises for Oracle and Access, which have no driver on this platform.
  static TVDOQtConnectionParams VDO_QtConnectionParams(TVDO_ProviderType AProvider,
                                                       const TVClass_DatabaseSettings& ASettings);

  // ---- Driver errors ----------------------------------------------------------------
  // Raises EVardokError (EC_VDO_Error) with the database's message ("code: text") and
  // the driver's message as detail lines.
  [[noreturn]] static void VDO_RaiseFDCError(const QSqlError& AError);
  // The same for an error that is not the database's (its message as the last line).
  [[noreturn]] static void VDO_RaiseFDCError(const std::exception& E);
  // FireDAC kind: VDO_RaiseFDCError; other kinds: nothing.
  void VDO_HandleFDCException(const std::exception& E);

  // ---- SQL text (sql_text.cpp) ------------------------------------------------------
  // The schema with a trailing ".", empty without a schema.
  QString DBOwner() const;
  QString VDO_GetPrefixTabName(const QString& TabName) const;
  QString VDO_GetSchemaTabName(const QString& TabName) const;
  QString VDO_GetSchemaPrefixTabName(const QString& ATabName) const;
  // The object owner: the workstation login or the database user, upper case.
  QString VDO_GetObjOwner() const;
  QString VDO_GenSelFrom(const QString& FieldList) const;
  QString VDO_CreateSimpleSelect(const QString& TabName, bool Distinct, const QString& FieldList,
                                 const QString& Clausel, const QString& OrderBy,
                                 QString& ParamSQL) const;
  QString VDO_CreateSimpleSelect(const QString& TabName, bool Distinct, const QString& FieldList,
                                 const QString& Clausel, const QString& OrderBy) const;
  static QString VDO_SQL_CombineOrClausels(const QStringList& Clausels);
  QString VDO_ReformatVardokDateString(const QString& S) const;
  QString VDO_ReformatVardokDateTimeString(const QString& S) const;
  QString VDO_FormatSQLParameter(const QString& S, TVardokFieldType VardokFieldType) const;
  QString VDO_FormatPortalParameter(const QString& S, TVardokFieldType VardokFieldType,
                                    QString& FinalCondition) const;
  QString SingleJoker() const { return FDatabaseSettings->SingleJoker(); }
  QString MultiJoker() const { return FDatabaseSettings->MultiJoker(); }
  bool VDO_StringContainsWildCard(const QString& S) const;
  QString VDO_SingleJoker(qint32 Len) const;

  // ---- Command sets, blobs and transactions -----------------------------------------
  // Runs every command in order; inside a transaction of its own when none is open,
  // rolled back on failure. The rows of the commands are consumed.
  void VDO_ExecuteCommandSet(TVDO_DF_ExecuteCommandSet& ExecuteCommandSet);
  // The first column of the first row into the stream; false without a row.
  bool VDO_GetBlobData(const QString& SQLCmd, TVardokStream& TheBlob);
  // "UPDATE T SET F=:P1  WHERE clause" with the stream's content.
  void VDO_PutBlobData(const QString& SQLTabName, const QString& FldName, const QString& Clausel,
                       TFieldType FldTyp, TVardokStream& TheBlob);
  void VDO_BeginTransaction();
  void VDO_CommitTransaction();
  void VDO_RollbackTransaction();
  // A begin inside an open transaction sets a savepoint; commit and rollback pair with
  // their begin, and only the outermost commit ends the transaction.
  // A transaction begun with VDO_BeginTransaction is open.
  bool InTransaction() const { return FTransactionDepth > 0; }
  // How many begins are open (1 = the transaction itself, more = savepoints).
  qint32 TransactionDepth() const { return FTransactionDepth; }

  // The parameter names of a statement (":" + name), in order of first appearance;
  // names inside quotes and comments and "::" casts are not parameters.
  static QStringList VDO_StatementParamNames(const QString& ASQL);
  // The statement with every parameter written "$" + its 1-based place in ANames (the
  // form a PostgreSQL server prepares).
  static QString VDO_DollarParamStatement(const QString& ASQL, const QStringList& ANames);
  // The parameters of a statement with their field entries; raises for a name that is
  // not "P" and a number and for a number outside the field list.
  static QList<TVDOStatementParam> VDO_PrepareParamsFromTabDef(const QString& ASQL,
                                                               const TVDO_DF_TabDef& ATabDef);
  // The value of each parameter for the row (appended to AValues in parameter order)
  // and the log text ("name: value" lines, as far as it got when a value does not
  // convert and the call raises).
  void VDO_BindParamsFromDataRecord(const QList<TVDOStatementParam>& AParams,
                                    const TVDO_DF_DataRecord& ARecord, QVariantList& AValues,
                                    QString& ALogText) const;
  // The bound value of one text by the entry's binding group; an empty text is NULL.
  QVariant VDO_ParamValue(const TVDO_DF_FldEntry& AEntry, const QString& AText,
                          QString& ALogText) const;
  // Message 1405 with ":", the statement, "PARAMETER" and the parameter lines.
  static QString VDO_FailedSQLText(const QString& ASQL, const QString& AParams);

  // ---- Metadata ---------------------------------------------------------------------
  // False only when the table does not exist; other errors raise.
  bool VDO_TableExists(const QString& TabName);
  bool VDO_FieldExists(const QString& ATabName, const QString& AFieldName);
  void VDO_GetTableList(QStringList& AList, const QString& ATabName);
  void VDO_AccessOnly_GetTableNamesList(QStringList& AList, TVDO_DataBaseType ADBType);
  void VDO_TableGetIndexList(const QString& ATabName, QStringList& AList);
  void VDO_TableDropAllIndex(const QString& ATabName);
  // 1 when the statement's value is NULL, else the value plus 1.
  qint32 VDO_GetFreeID(const QString& ASQLStatement);
  // The first column of the first row; a null value without a row.
  QVariant VDO_FDC_ExecuteScalar(const QString& ASQL);
  // Gives the query the gateway's connection and runs the select forward-only.
  void VDO_OpenQuery(QSqlQuery& AQuery, const QString& AText);

 protected:
  // Runs one batch of rows of a statement.
  virtual void VDO_ExecuteBatch(TVDOBatch& ABatch);

 private:
  void VDO_ApplyDatabaseType(TVDO_DataBaseType AType, const QString& ADisplayName);
  void VDO_OpenDataBase(const QString& AConnectionString, bool SkipLogin);
  void VDO_FDC_OpenDataBase(const QString& AOptionalConnectionString, bool SkipLogin);
  void VDO_LoginPrompt(bool AUserFixed);
  void VDO_ConnectWithSettingsLogin();
  void VDO_SetProviderDefaults();
  bool VDO_ReadConfigFile(const QString& AFileName, const QString& ASection, bool PriorityDDLOnly);
  void VDO_PrepareSession();
  void VDO_FreeConnection();

  // Raises the fixed id when the database is not of the FireDAC kind.
  void CheckFDCKind(const char* AId) const;
  // The open connection; raises when the gateway is closed.
  QSqlDatabase& Connection();
  void CheckOwnerThread() const;
  // The error of a failed probe means that the table is missing.
  bool IsMissingTableError(const QSqlError& AError) const;
  void ExecuteCommand(class TVDO_DF_ExecuteCommand& ACommand);
  // PostgreSQL: statements prepared on the server that are still to be released (a
  // failed set leaves them until its transaction has ended).
  void ReleaseServerStatements();
  // Runs a SAVEPOINT, RELEASE or ROLLBACK TO statement inside the open transaction.
  void ExecSavepointStatement(const QString& ASQL);

  std::unique_ptr<TVClass_DatabaseSettings> FDatabaseSettings;
  QString FDatabaseName;
  TVDO_ProviderType FProviderType = ProviderType_Unknown;
  bool FIsOpen = false;
  bool FShowVDOCursor = true;
  // The connection and its registered name; valid only while open.
  QSqlDatabase FFDCCon;
  QString FConnectionName;
  std::unique_ptr<TVDODatabaseLogger> FLogger;
  bool FVDOUniqueLocationID = false;
  qint32 FTransactionDepth = 0;
  QThread* FOwnerThread = nullptr;
  QStringList FServerStatements;
};

// The gateway that the databases of the system hold.
class TVDOBASDatabase : public TVDODatabase {
 public:
  using TVDODatabase::TVDODatabase;

  // The next free id of a column: "MAX(field) AS VCNT" of the prefixed table under the
  // clause; 1 for an empty column.
  qint32 GetFreeID(const QString& ATabName, const QString& AFieldName,
                   const QString& AClausel = QString());
};
