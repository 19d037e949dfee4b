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
#include <string>
#include <vector>

#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "model/database/provider_ddl.h"
#include "model/database/sql_log.h"
#include "model/database/db_field_type.h"

class QSqlError;
class QSqlQuery;
class TVardokStream;
class IVardokFieldDefs;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;

// How a connection of one product is made with QtSql (what the driver gets besides
// the user name and password).
struct TVDOQtConnectionParams {
  QString Driver;          // "QSQLITE", "QPSQL", "QMYSQL", "QIBASE", "QODBC"
  QString HostName;        // empty: the driver's local default
  int Port = -1;           // -1: the driver's default
  QString DatabaseName;    // file, database, or the ODBC connection text (no credentials)
  QString ConnectOptions;  // driver options, ";" separated
};

// One parameter of a statement: its name (without ":"), the field number it stands
// for and the field entry that types it.
struct TVDOStatementParam {
  QString Name;
  qint32 FieldNr = 0;
  const TVDO_DF_FldEntry* Entry = nullptr;
};

// One batch of rows for a statement: one value list per parameter, each of RowCount
// values.
struct TVDOBatch {
  QSqlQuery* Query = nullptr;   // the statement, prepared with the driver
  QStringList ParamNames;       // ":P0", ...: the parameters in the order of Columns
  QList<QVariantList> Columns;
  qint32 RowCount = 0;
  // PostgreSQL: the name of the statement prepared on the server; the batch is sent
  // through the client library's pipeline, all rows before the first answer is read.
  QString ServerStatement;
  // SQLite: the statement prepared on the database's own handle (a sqlite3_stmt), and
  // the 1-based place of each parameter in it; rows are bound and stepped there.
  void* NativeStatement = nullptr;
  QList<int> NativeParamIndexes;
  // With a native statement the rows themselves are bound (no value lists): the
  // parameters and the batch's rows.
  const QList<TVDOStatementParam>* Params = nullptr;
  std::vector<std::unique_ptr<TVDO_DF_DataRecord>> Rows;
  std::vector<std::string> NativeTextBuffers;  // one per parameter
  std::vector<const QString*> ValuesByField;   // the current row's value of each field
  // PostgreSQL: a plain insert of parameters into a table that COPY serves the same way
  // ("COPY t (cols) FROM STDIN"); the rows (Rows, with Params) go as one COPY per batch.
  QByteArray CopyStatement;
  std::string CopyData;  // the batch's rows in COPY's text form
  // The row of Rows whose run failed; -1 when none did.
  qint32 FailedRow = -1;
};


// One column of an open result as the structure check sees it: its name, its type
// (the declared type where the driver reports only a storage class), its size in
// characters (0: none) and its 0-based position.
struct TVDOColumnDef {
  QString Name;
  TFieldType DataType = ftUnknown;
  qint32 Size = 0;
  qint32 Position = 0;
};

// The result of the configuration test.
enum TVDO_ValidDatabase : quint8 { vdoValidDB_IsValid, vdoValidDB_ConStrEmpty, vdoValidDB_FileNotFound };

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
  // The statements the row cursors keep prepared on the open connection (dropped before
  // it closes).
  class TVDOStatementCache& CursorStatements();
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
  // The stored objects' registry tables were all found on this connection: a stored
  // object's read then asks the catalogue for them once per connection, not once per
  // object. Forgotten when the connection closes.
  bool ObjectRegistryTablesFound = false;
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
  // The error's fault kind is read from its code as the product gives it (`DriverFaultKind`).
  [[noreturn]] static void VDO_RaiseFDCError(const QSqlError& AError, TVDO_ProviderType AProvider);
  // The query's last error, of the product under its driver.
  [[noreturn]] static void VDO_RaiseFDCError(const QSqlQuery& AQuery);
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
  // and, with AWithLog, the log text ("name: value" lines, as far as it got when a value
  // does not convert and the call raises).
  void VDO_BindParamsFromDataRecord(const QList<TVDOStatementParam>& AParams,
                                    const TVDO_DF_DataRecord& ARecord, QVariantList& AValues,
                                    QString& ALogText, bool AWithLog = true) const;
  // The bound value of one text by the entry's binding group; an empty text is NULL.
  QVariant VDO_ParamValue(const TVDO_DF_FldEntry& AEntry, const QString& AText,
                          QString& ALogText) const;
  // Message 1405 with ":", the statement, "PARAMETER" and the parameter lines.
  static QString VDO_FailedSQLText(const QString& ASQL, const QString& AParams);

  // ---- Read command sets and structure checks (vdo_database_read.cpp) ---------------
  // Runs the read commands in order; a failing command ends the set.
  void VDO_ReadCommandSet2(TVDO_DF_ReadCommandSet2& ReadCommandSet);
  // The rows of a select handed to ATarget as a read command fills a table: one
  // AppendRecord_Intf per row, the first AColumns fields of its structure, the same
  // value forms. A target that keeps no rows reads any number without holding them.
  void VDO_ReadRowsInto(const QString& ASQL, IVardokTable& ATarget, qint32 AColumns);
  // The columns of an open query.
  QList<TVDOColumnDef> VDO_QueryColumnDefs(const QSqlQuery& AQuery) const;
  // The same for a row cursor's result.
  QList<TVDOColumnDef> VDO_QueryColumnDefs(const class TVDORowCursor& ARows) const;
  // The structure check on a field list of the table model and on a DDL field list:
  // positions, names and types of the columns against the fields; lengths, physical
  // types and positions written back; columns appended as the options say. Errors are
  // 1887 to 1891 and 5868 under 1892 (formatted with AStructName).
  static void VDO_CheckFieldDefsStructure(const QList<TVDOColumnDef>& AColumns,
                                          const QString& AStructName, IVardokFieldDefs& AFieldDefs,
                                          TCheckTableOptions AOptions);
  static void VDO_CheckTabDefStructure(const QList<TVDOColumnDef>& AColumns,
                                       const QString& AStructName, TVDO_DF_TabDef& ATabDef,
                                       const TVDO_DF_TabDef* ATabDefExt, TCheckTableOptions AOptions);
  // The field kind and length a column becomes when a structure is extended by it.
  static void VDO_ColumnFieldKind(const TVDOColumnDef& AColumn, bool ADetectDateTime,
                                  TVardokFieldType& AKind, qint32& ALength);

  // ---- DDL command sets (vdo_database_ddl.cpp) ----------------------------------------
  // Runs the commands in order. AList holds the column names of tddl_DropFields
  // commands. A failing command raises when it has ctopt_RaiseException, else the set
  // goes on.
  void VDO_DDLCommandSet(TVDO_DF_DDLCommandSet& DDLCommandSet, const QStringList& AList = {});
  // The indexes of a table: "<table>_I<n>" for every field with option bit 0 (unique
  // with bit 1), "<table>_C<n>" for every combination line.
  void VDOCreateIndexTable(const TVDO_DF_TabDef& ATabDef, const QString& ATableName,
                           const QStringList& ACombList);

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

  // ---- Settings view and configuration report (gateway_settings_report.cpp) ----
  QString SysQueryOwner() const;
  QString ProjectListDataSource() const;
  void SetProjectListDataSource(const QString& V);
  static QString ZELKProjectManagerName() { return QStringLiteral("VARDOK_ZELK_PRJ"); }
  bool ZELKProjectManager() const;
  qint32 StatusFlag() const;
  void SetStatusFlag(qint32 V);
  QString ParamDateFormat() const;
  QString LocLoadProc() const;
  QString LocEditProc() const;
  QString AllowedObjectTypes() const;
  QString ProjectAliasFormat() const;
  QString ProjectAliasDesc() const;
  bool ProjectCreateProcROSQ_WFM() const;
  qint32 AutoOpenMethodID() const;
  QStringList ConfigParams() const;
  // "FireDACConnection=" and the connection string, for storing the configuration;
  // never shown or logged (the report masks the password).
  QString DatabaseConnectionParam() const;
  qint32 OpenImageIndex() const;
  bool ObjectTypeAllowed(const QString& Descriptor) const;
  TVDO_ValidDatabase ValidDatabaseConfig();
  qint32 ClosedImageIndex();
  QString VOMHint();
  // Appends the readable report of the configuration; the password shows as "*****".
  void VDO_GetConfigParams(QStringList& List);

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
  // Binds the row's values on the embedded database's statement and steps it.
  void ExecuteNativeRow(TVDOBatch& ABatch, const TVDO_DF_DataRecord& ARow);
  // PostgreSQL: the batch's rows as one COPY; a failing row is found from the error's
  // "COPY t, line n" context.
  void ExecuteCopyBatch(TVDOBatch& ABatch);
  // PostgreSQL: the COPY statement that does what the insert does, or an empty text when
  // the statement is no plain insert of parameters or its table could act otherwise on
  // COPY (rules, statement triggers, row security, identity columns, views).
  QByteArray CopyStatementFor(const QString& ASQL, const QList<TVDOStatementParam>& AParams);
  // Runs a SAVEPOINT, RELEASE or ROLLBACK TO statement inside the open transaction.
  void ExecSavepointStatement(const QString& ASQL);
  // Reads.
  void VDO_FDC_ReadCommand(TVDO_DF_ReadCommand2& ACommand);
  // A command without parameter rows: its rows appended to the target.
  void ReadRowsOfCommand(TVDO_DF_ReadCommand2& ACommand, IVardokTable& ATable);
  // Fills the target from the rows of an open query or row cursor; rows without an id
  // column are numbered.
  template <typename TRows>
  void ReadFillRows(TRows& ARows, TVDO_DF_ReadCommand2& ACommand, IVardokTable& ATable);
  void ReadPrepareStructure(const QList<TVDOColumnDef>& AColumns, TVDO_DF_ReadCommand2& ACommand,
                            IVardokTable& ATable);
  // DDL steps.
  void VDO_CreateTable(TVDO_DF_DDLCommand& ACommand);
  void VDO_CheckTable(TVDO_DF_DDLCommand& ACommand);
  void VDO_AppendExtendedFields(TVDO_DF_DDLCommand& ACommand);
  void VDO_DropTable(const QString& ATableName);
  void VDO_DropFields(const QString& ATableName, const QStringList& AList);
  void VDO_AddField(TVDO_DF_DDLCommand& ACommand);
  void VDO_ModifyField(TVDO_DF_DDLCommand& ACommand);
  // Adds (or changes) the command's first field as a column.
  void RunColumnChange(TVDO_DF_DDLCommand& ACommand, bool AModify);
  // Runs one DDL statement on the connection (logged by the caller).
  void ExecDDLStatement(const QString& ASQL);
  // The embedded database's journal while its file is open (FWriteAheadFile).
  void PrepareWriteAheadLog();
  void EndWriteAheadLog();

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
  std::unique_ptr<class TVDOStatementCache> FCursorStatements;
  // The embedded database file this connection reads and writes in write-ahead logging
  // (its canonical path), put back into the rollback journal by the last connection that
  // closes; empty for every other connection.
  QString FWriteAheadFile;
  // MariaDB and Firebird report text sizes in bytes of the connection's character set:
  // its bytes per character, found on first use (0: not yet).
  mutable qint32 FTextBytesPerChar = 0;
  qint32 TextBytesPerChar() const;
};

// The gateway that the databases of the system hold: the table-level operations of
// the databases, stored objects, queries and exports. Each builds one command set and
// runs it through the gateway. The operations that reach the table model are built in
// the library vardok_database_generic (src/model/database/generic), which sits above
// the table model; link it to call them.
class TVDOBASDatabase : public TVDODatabase {
 public:
  using TVDODatabase::TVDODatabase;

  // ---- Conditions (text values as SQL literals of the product) ----------------------
  // "(PRJ_ID = 'id')".
  QString SQL_GetProjectIDCondition(const QString& APrjID) const;
  // "(ProjectGUID = 'guid')".
  QString SQL_GetProjectGUIDCondition(const QString& AProjectGUID) const;
  // The project condition + " AND (LOCID = <id>)".
  QString SQL_GetObjectIDCondition(const QString& APrjID, qint32 ALocID) const;
  // The literal of project id + object id (4 digits at least) + six single wildcards:
  // the inventory ids of all investigations of the object.
  QString SQL_GetINVIDJoker(const QString& APrjID, qint32 ALocID) const;

  // ---- DDL ----------------------------------------------------------------------------
  // Creates the prefixed table from the definitions and copies the physical types back.
  void CreateTableInDB(TVClass_FieldDefs& AFieldDefs, const QString& ATabName);
  // Creates name + "_" and drops it again: whether the definitions make a valid table.
  bool CreateTestTableInDB(TVClass_FieldDefs& AFieldDefs, const QString& ATabName,
                           bool AAlwaysRaise);
  // Runs the action on the prefixed table with the options plus ctopt_RaiseException;
  // with ctopt_ExpandStructure the table's further columns are appended to the
  // definitions; the physical types are copied back. ACombIndexDefs: one column list
  // per line.
  void CheckTableInDB(const QString& ATabName, TDDLAction AAction, TVClass_FieldDefs& AFieldDefs,
                      TCheckTableOptions AOptions, const QString& ACombIndexDefs = QString());
  // CheckTableInDB for "VARDOK_" + name.
  void CheckDatabaseTablePrefix(const QString& ATabName, TDDLAction AAction,
                                TVClass_FieldDefs& AFieldDefs, TCheckTableOptions AOptions,
                                const QString& ACombIndexDefs = QString());
  void DoNotUse_DropTableInDB(const QString& ATabName);
  // Adds (does not run) a command on "VARDOK_" + name; returns it.
  static TVDO_DF_DDLCommand* AddDDLCommand(TVDO_DF_DDLCommandSet& ASet, TDDLAction AAction,
                                           const QString& ATabName,
                                           const TVClass_TableStructure& AStructure,
                                           TCheckTableOptions AOptions,
                                           const TVClass_TableStructure* AExtStructure = nullptr,
                                           const QString& ACombIndexDefs = QString());
  void AlterTableAddField(const QString& ATabName, const TVClass_FieldDef& AFieldDef);
  // Raises "Alter Table: New Field Unknown." for a name the definitions lack.
  void AlterTableAddField(const QString& ATabName, const TVClass_FieldDefs& AFieldDefs,
                          const QString& AFieldName);
  void AlterTableModifyField(const QString& ATabName, const TVClass_FieldDef& AFieldDef);
  void AlterTableDropField(const QString& ATabName, const QString& AFieldName);
  void AlterTableDropFields(const QString& ATabName, const TVClass_FieldDefs& AFieldDefs);

  // ---- Reading (each returns the table's record count unless said otherwise) ----------
  qint32 ReadTableContent(const QString& ASQL, TVClass_Table& ATable, qint32 ARecIDField,
                          qint32 AColumnCount, TReadTableContentOptions AOptions);
  qint32 ReadTableContentRecID(const QString& ASQL, TVClass_Table& ATable, qint32 ARecIDField,
                               TReadTableContentOptions AOptions);
  qint32 ReadTableContent(const QString& ASQL, TVClass_Table& ATable, qint32 AColumnCount,
                          TReadTableContentOptions AOptions);
  qint32 ReadTableContent(const QString& ASQL, TVClass_Table& ATable,
                          TReadTableContentOptions AOptions);
  // The same with values bound to ":P0", ":P1", ... in list order.
  qint32 ReadTableContent(const QString& ASQL, const QVariantList& ABindValues, TVClass_Table& ATable,
                          TReadTableContentOptions AOptions);
  qint32 ReadFullTableContent(const QString& ATabName, TVClass_Table& ATable,
                              TReadTableContentOptions AOptions,
                              const QString& AClausel = QString());
  // The table takes its structure from the result.
  qint32 ReadUnstructuredTableData(const QString& ATabName, const QString& AFieldList,
                                   const QString& AClausel, const QString& AOrderBy,
                                   bool ADistinct, TVClass_Table& ATable,
                                   TReadTableContentOptions AOptions);
  qint32 ReadUnstructuredTableData(const QString& ASQL, TVClass_Table& ATable,
                                   TReadTableContentOptions AOptions);
  bool HasContent(const QString& ASQL, TReadTableContentOptions AOptions = {});
  // The structure becomes a copy of the table's columns as found.
  void CreateTabStructureFromTable(const QString& ATabName, TVClass_TableStructure& AStructure,
                                   TReadTableContentOptions AOptions);
  // The first column of every row, in row order; the row count.
  qint32 ReadFieldValues(const QString& ASQL, QStringList& AList);
  // The distinct values of the field under the condition, ordered by it.
  qint32 ReadFieldValues(const QString& ATabName, const QString& AFieldName,
                         const QString& ACondition, QStringList& AList);
  // The first distinct value; the number of values.
  qint32 GetFieldValue(const QString& ATabName, const QString& AFieldName,
                       const QString& AClausel, QString& AValue);
  qint32 GetValueListUserSQL(const QString& ASQL, QStringList& AList);
  QString GetFieldValueUserSQL(const QString& ASQL);
  // Count(field) under the condition; 0 when there is none or it is no integer.
  qint32 GetRecordCount(const QString& ATabName, const QString& AFieldName,
                        const QString& ACondition);
  qint32 GetRecordCountPrefix(const QString& ATabName, const QString& AFieldName,
                              const QString& ACondition);
  // The next free id of a column: "MAX(field) AS VCNT" of the prefixed table under the
  // clause; 1 for an empty column.
  qint32 GetFreeID(const QString& ATabName, const QString& AFieldName,
                   const QString& AClausel = QString());
  void GetTableNames_AccessOnly(QStringList& AList);

  // ---- Writing ------------------------------------------------------------------------
  // One insert for all rows of the source table, in one transaction.
  void InsertTableData(const QString& ATabName, const TVClass_Table& ASource,
                       bool AWithFieldList);
  // Sets the command's statement for one record over the fields AFirst to ALast (-1:
  // from the first, to the last); blob fields never take part.
  void IDCMD_RecordActionSQL(TExeCmdAction AAction, TVDO_DF_ExecuteCommand& ACommand,
                             const QString& ATabName, const QString& AKeyField,
                             const TVClass_FieldDefs& AFieldDefs, qint32 AFirst,
                             qint32 ALast) const;
  // Adds one command (two for a split update of 128 fields or more) and returns the
  // last one added.
  TVDO_DF_ExecuteCommand* IDCMD_RecordActionCommand(TExeCmdAction AAction,
                                                    const TVClass_Record* ARecord,
                                                    TVDO_DF_ExecuteCommandSet& ASet,
                                                    const QString& ATabName,
                                                    const QString& AKeyField,
                                                    const TVClass_FieldDefs& AFieldDefs,
                                                    qint32 ALast, bool ASplit) const;
  void IDCMD_RecordActionExecute(TExeCmdAction AAction, const TVClass_Record* ARecord,
                                 const QString& ATabName, const QString& AKeyField,
                                 const TVClass_FieldDefs& AFieldDefs, qint32 ALast, bool ASplit);
  // An update of all fields whose WHERE part also names the object keys LOCID, RECID,
  // INVID and SNDID the definitions hold, with the record's values.
  void IDCMD_RecordActionExecuteLocTable(TExeCmdAction AAction, const TVClass_Record& ARecord,
                                         const QString& ATabName, const QString& AKeyField,
                                         const TVClass_FieldDefs& AFieldDefs, qint32 ALast,
                                         bool ASplit);
  // An empty clause deletes every row.
  void DeleteTableData(const QString& ATabName, const QString& AClausel);
  // Adds the delete to the set; an empty clause raises (it would delete every row).
  void DeleteTableData4ECS(const QString& ATabName, const QString& AClausel,
                           TVDO_DF_ExecuteCommandSet& ASet) const;
  void ExecuteSQL(const QString& ASQL);
};
