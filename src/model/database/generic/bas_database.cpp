// The table-level operations of the generic SQL database: conditions, table creation
// and checks, reads into tables, single values and counts, whole-table inserts, the
// statements of one record and deletes. Each operation is one command set run through
// the gateway, so logging, binding and error wrapping are the gateway's.

#include <QRegularExpression>
#include <QStringList>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

namespace {

// Put before the table name by AddDDLCommand, CheckDatabaseTablePrefix and GetRecordCountPrefix.
// The other methods here take the name as given, so a name that already has the prefix must not go
// to these three: it would get it twice.
const QString kPrefix = QStringLiteral("VARDOK_");

// The lines of a combination-index text, one column list each.
QStringList CombinationLines(const QString& AText) {
  // "\r\n" has to come first in the pattern: "A\r\nB" then splits into two lines, while a leading
  // "\r" alternative would put an empty one between them. Blank lines at the end are dropped,
  // those in the middle stay, and an empty text gives an empty list.
  QStringList lines = AText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

// A table with a structure of its own and no rows.
std::unique_ptr<TVClass_Table> TemporaryTable() {
  // CreateRoot hands over its object under another pointer type; release and the cast move the
  // ownership without a copy. The cast is unchecked and relies on CreateRoot making a
  // TVClass_Table.
  auto table = TVClass_Table::CreateRoot();
  return std::unique_ptr<TVClass_Table>(static_cast<TVClass_Table*>(table.release()));
}

// One field entry of a definition, with its physical type.
std::unique_ptr<TVDO_DF_FldEntry> EntryOf(const TVClass_FieldDef& ADef) {
  // The entry keeps the length in one byte. The bound turns 300 into 255 and a negative length
  // into 0; a bare conversion would wrap 300 to 44.
  return std::make_unique<TVDO_DF_FldEntry>(ADef.Field_Name(), ADef.FieldTypeType(),
                                            quint8(qBound(0, qint32(ADef.Field_Len()), 255)),
                                            qint32(ADef.Field_Opt()), ADef.PhysicalDataType,
                                            ADef.PhysicalIndex);
}

// Runs one command that raises on failure: the action on the table, with one field entry
// when given and the name list of dropped columns.
void RunSingleDDLCommand(TVDOBASDatabase& ADb, TDDLAction AAction, const QString& ATabName,
                         const TVClass_FieldDef* AField, const QStringList& ANames = {}) {
  // AField stays null for the drops: a table drop needs just the table name, and dropped columns
  // travel as names in ANames, not as field entries.
  TVDO_DF_DDLCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_DDLCommand>();
  cmd->DDLAction = AAction;
  cmd->TableName = ATabName;
  cmd->CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  if (AField) cmd->TabDef.Add(EntryOf(*AField));
  set.CommandSet.Add(std::move(cmd));
  ADb.VDO_DDLCommandSet(set, ANames);
}

}  // namespace

// ---- Conditions ---------------------------------------------------------------------------

QString TVDOBASDatabase::SQL_GetProjectIDCondition(const QString& APrjID) const {
  // The text is quoted by the rules of the connected product, and the brackets let the condition
  // be joined to others, as SQL_GetObjectIDCondition does.
  return QStringLiteral("(PRJ_ID = ") + VDO_QuoteSQLText(APrjID, GetProviderType()) + u')';
}

QString TVDOBASDatabase::SQL_GetProjectGUIDCondition(const QString& AProjectGUID) const {
  return QStringLiteral("(ProjectGUID = ") + VDO_QuoteSQLText(AProjectGUID, GetProviderType()) +
         u')';
}

QString TVDOBASDatabase::SQL_GetObjectIDCondition(const QString& APrjID, qint32 ALocID) const {
  return SQL_GetProjectIDCondition(APrjID) + QStringLiteral(" AND ") + QStringLiteral("(") +
         QStringLiteral("LOCID") + QStringLiteral(" = ") + QString::number(ALocID) + u')';
}

// Builds the search pattern from the project ID, the location number and the joker. The number is
// filled with zeros to at least four digits: 12 becomes "0012", while 12345 keeps its five digits.
// Joining comes before quoting, so that the whole pattern is one SQL literal.
QString TVDOBASDatabase::SQL_GetINVIDJoker(const QString& APrjID, qint32 ALocID) const {
  return VDO_QuoteSQLText(APrjID + QStringLiteral("%1").arg(ALocID, 4, 10, QLatin1Char('0')) +
                              VDO_SingleJoker(6),
                          GetProviderType());
}

// ---- DDL ----------------------------------------------------------------------------------

void TVDOBASDatabase::CreateTableInDB(TVClass_FieldDefs& AFieldDefs, const QString& ATabName) {
  TVDO_DF_DDLCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_DDLCommand>();
  cmd->DDLAction = tddl_Create;
  cmd->TableName = ATabName;
  cmd->CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  AFieldDefs.AssignToDFTabDef(cmd->TabDef);
  // The plain pointer outlives the move: the set owns the command until this method returns. It is
  // needed after the run, when the physical types are read from the same TabDef back into
  // AFieldDefs, which the call therefore changes.
  TVDO_DF_DDLCommand* c = cmd.get();
  set.CommandSet.Add(std::move(cmd));
  VDO_DDLCommandSet(set);
  AFieldDefs.GetPhysDataTypesFromDFTabDef(c->TabDef);
}

// Tries the definitions out on a table named ATabName plus "_", which is dropped again at once;
// the table ATabName itself is not touched. True means that both the creation and the drop went
// through. As both stand in the same try block, a failed drop is sorted by the same error codes as
// a failed creation.
bool TVDOBASDatabase::CreateTestTableInDB(TVClass_FieldDefs& AFieldDefs, const QString& ATabName,
                                          bool AAlwaysRaise) {
  const QString name = ATabName + u'_';
  try {
    CreateTableInDB(AFieldDefs, name);
    DoNotUse_DropTableInDB(name);
    return true;
  } catch (EVardokError& e) {
    // With this code the answer is false, unless the caller asked for the exception by
    // AAlwaysRaise. The bare throw passes on the caught object itself with all its details.
    if (e.HasADOError(QStringLiteral("80004005"))) {
      if (AAlwaysRaise) throw;
      return false;
    }
    // This code is raised again under a message of its own, whatever AAlwaysRaise says; errors
    // with neither code leave unchanged.
    if (e.HasADOError(QStringLiteral("80040E14"))) {
      RaiseWrappedErrorRes(e, 1, 7986, {}, e.ErrorCategorie(), 5918);
    }
    throw;
  }
}

void TVDOBASDatabase::CheckTableInDB(const QString& ATabName, TDDLAction AAction,
                                     TVClass_FieldDefs& AFieldDefs, TCheckTableOptions AOptions,
                                     const QString& ACombIndexDefs) {
  TVDO_DF_DDLCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_DDLCommand>();
  cmd->DDLAction = AAction;
  cmd->TableName = ATabName;
  // Failures raise here even when the caller left the option out, so the lines after the run can
  // count on its success.
  AOptions.Include(ctopt_RaiseException);
  cmd->CommandOptions = AOptions;
  cmd->CombinationIndexDefs = CombinationLines(ACombIndexDefs);
  AFieldDefs.AssignToDFTabDef(cmd->TabDef);
  TVDO_DF_DDLCommand* c = cmd.get();
  set.CommandSet.Add(std::move(cmd));
  VDO_DDLCommandSet(set);
  // With ctopt_ExpandStructure the fields of the TabDef are taken over first, so that the physical
  // types read next find the new fields already in AFieldDefs.
  if (AOptions.Contains(ctopt_ExpandStructure)) AFieldDefs.AppendFieldsFromDFTabDef(c->TabDef);
  AFieldDefs.GetPhysDataTypesFromDFTabDef(c->TabDef);
}

void TVDOBASDatabase::CheckDatabaseTablePrefix(const QString& ATabName, TDDLAction AAction,
                                               TVClass_FieldDefs& AFieldDefs,
                                               TCheckTableOptions AOptions,
                                               const QString& ACombIndexDefs) {
  CheckTableInDB(kPrefix + ATabName, AAction, AFieldDefs, AOptions, ACombIndexDefs);
}

void TVDOBASDatabase::DoNotUse_DropTableInDB(const QString& ATabName) {
  RunSingleDDLCommand(*this, tddl_Delete, ATabName, nullptr);
}

// Adds a command to the set without running it; the caller collects several and starts them
// together. The options stay as given: unlike in CheckTableInDB, raising is not forced. The
// returned pointer belongs to ASet and is valid as long as the command stays there. AExtStructure
// may be null, which leaves TabDefExt empty.
TVDO_DF_DDLCommand* TVDOBASDatabase::AddDDLCommand(TVDO_DF_DDLCommandSet& ASet,
                                                   TDDLAction AAction, const QString& ATabName,
                                                   const TVClass_TableStructure& AStructure,
                                                   TCheckTableOptions AOptions,
                                                   const TVClass_TableStructure* AExtStructure,
                                                   const QString& ACombIndexDefs) {
  auto cmd = std::make_unique<TVDO_DF_DDLCommand>();
  cmd->DDLAction = AAction;
  cmd->CommandOptions = AOptions;
  cmd->TableName = kPrefix + ATabName;
  AStructure.FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  if (AExtStructure) AExtStructure->FieldDefs()->AssignToDFTabDef(cmd->TabDefExt);
  cmd->CombinationIndexDefs = CombinationLines(ACombIndexDefs);
  TVDO_DF_DDLCommand* result = cmd.get();
  ASet.CommandSet.Add(std::move(cmd));
  return result;
}

void TVDOBASDatabase::AlterTableAddField(const QString& ATabName,
                                         const TVClass_FieldDef& AFieldDef) {
  RunSingleDDLCommand(*this, tddl_AddField, ATabName, &AFieldDef);
}

void TVDOBASDatabase::AlterTableAddField(const QString& ATabName,
                                         const TVClass_FieldDefs& AFieldDefs,
                                         const QString& AFieldName) {
  // An unknown name gives a negative index and ends in the exception below, before any statement
  // reaches the database.
  const qint32 index = AFieldDefs.FindFieldIndex(AFieldName);
  const TVClass_FieldDef* def = index >= 0 ? AFieldDefs.FieldDef(index) : nullptr;
  if (!def) throw EVardokError::CreateStr(QStringLiteral("Alter Table: New Field Unknown."));
  AlterTableAddField(ATabName, *def);
}

void TVDOBASDatabase::AlterTableModifyField(const QString& ATabName,
                                            const TVClass_FieldDef& AFieldDef) {
  RunSingleDDLCommand(*this, tddl_ModifyField, ATabName, &AFieldDef);
}

void TVDOBASDatabase::AlterTableDropField(const QString& ATabName, const QString& AFieldName) {
  // The name is sent in upper case; AlterTableDropFields passes the names as they are defined.
  RunSingleDDLCommand(*this, tddl_DropFields, ATabName, nullptr, {AFieldName.toUpper()});
}

void TVDOBASDatabase::AlterTableDropFields(const QString& ATabName,
                                           const TVClass_FieldDefs& AFieldDefs) {
  QStringList names;
  for (qint32 i = 0; i < AFieldDefs.Count(); ++i)
    if (const TVClass_FieldDef* def = AFieldDefs.FieldDef(i)) names.append(def->Field_Name());
  // All columns go in one command, so the gateway gets the complete list at once.
  RunSingleDDLCommand(*this, tddl_DropFields, ATabName, nullptr, names);
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

// The overloads of ReadTableContent all end here. The command holds a plain pointer to ATable and
// the rows are written straight into it. The result is the record count of ATable after the read.
qint32 ReadInto(TVDOBASDatabase& ADb, const QString& ASQL, const QVariantList& ABindValues, TVClass_Table& ATable,
                qint32 ARecIDField, qint32 AColumnCount, TReadTableContentOptions AOptions) {
  TVDO_DF_ReadCommandSet2 set;
  auto cmd = std::make_unique<TVDO_DF_ReadCommand2>();
  cmd->SQLCmd = ASQL;
  cmd->BindValues = ABindValues;
  cmd->RecIDField = ARecIDField;
  // With rtcoo_ExpandStructure the table's fields may follow the result set, so the caller's
  // column count must not limit the read: -1 replaces it.
  cmd->ReadColumns = AOptions.Contains(rtcoo_ExpandStructure) ? -1 : AColumnCount;
  cmd->FTable = &ATable;
  cmd->CommandOptions = AOptions;
  set.CommandSet.Add(std::move(cmd));
  ADb.VDO_ReadCommandSet2(set);
  return ATable.GetRecordCount();
}

}  // namespace

qint32 TVDOBASDatabase::ReadTableContent(const QString& ASQL, const QVariantList& ABindValues,
                                         TVClass_Table& ATable, TReadTableContentOptions AOptions) {
  // The -1 is what the overloads without a record ID column pass for it. The bind values stay
  // apart from the SQL text, so they need no quoting.
  return ReadInto(*this, ASQL, ABindValues, ATable, -1, ATable.FieldDefs()->Count(), AOptions);
}

qint32 TVDOBASDatabase::ReadTableContent(const QString& ASQL, TVClass_Table& ATable,
                                         qint32 ARecIDField, qint32 AColumnCount,
                                         TReadTableContentOptions AOptions) {
  return ReadInto(*this, ASQL, {}, ATable, ARecIDField, AColumnCount, AOptions);
}

qint32 TVDOBASDatabase::ReadTableContentRecID(const QString& ASQL, TVClass_Table& ATable,
                                              qint32 ARecIDField,
                                              TReadTableContentOptions AOptions) {
  return ReadTableContent(ASQL, ATable, ARecIDField, ATable.FieldDefs()->Count(), AOptions);
}

qint32 TVDOBASDatabase::ReadTableContent(const QString& ASQL, TVClass_Table& ATable,
                                         qint32 AColumnCount, TReadTableContentOptions AOptions) {
  return ReadTableContent(ASQL, ATable, -1, AColumnCount, AOptions);
}

qint32 TVDOBASDatabase::ReadTableContent(const QString& ASQL, TVClass_Table& ATable,
                                         TReadTableContentOptions AOptions) {
  // As many columns are read as the table has fields now; a table without fields needs
  // ReadUnstructuredTableData.
  return ReadTableContent(ASQL, ATable, -1, ATable.FieldDefs()->Count(), AOptions);
}

qint32 TVDOBASDatabase::ReadFullTableContent(const QString& ATabName, TVClass_Table& ATable,
                                             TReadTableContentOptions AOptions,
                                             const QString& AClausel) {
  // The select asks for "*", so the columns arrive in the order of the database table, not in that
  // of the fields of ATable.
  return ReadTableContent(
      VDO_CreateSimpleSelect(ATabName, false, QStringLiteral("*"), AClausel, QString()), ATable,
      AOptions);
}

qint32 TVDOBASDatabase::ReadUnstructuredTableData(const QString& ATabName,
                                                  const QString& AFieldList,
                                                  const QString& AClausel, const QString& AOrderBy,
                                                  bool ADistinct, TVClass_Table& ATable,
                                                  TReadTableContentOptions AOptions) {
  return ReadUnstructuredTableData(
      VDO_CreateSimpleSelect(ATabName, ADistinct, AFieldList, AClausel, AOrderBy), ATable,
      AOptions);
}

qint32 TVDOBASDatabase::ReadUnstructuredTableData(const QString& ASQL, TVClass_Table& ATable,
                                                  TReadTableContentOptions AOptions) {
  // Forces the option, so the caller can pass a table without any fields; ReadInto then lifts the
  // column limit.
  AOptions.Include(rtcoo_ExpandStructure);
  return ReadTableContent(ASQL, ATable, AOptions);
}

bool TVDOBASDatabase::HasContent(const QString& ASQL, TReadTableContentOptions AOptions) {
  auto table = TemporaryTable();
  // The rows are really read into a temporary table just to be counted, so a select with few
  // columns and a narrow condition costs less.
  return ReadUnstructuredTableData(ASQL, *table, AOptions) > 0;
}

void TVDOBASDatabase::CreateTabStructureFromTable(const QString& ATabName,
                                                  TVClass_TableStructure& AStructure,
                                                  TReadTableContentOptions AOptions) {
  auto table = TemporaryTable();
  // The condition "1=2" is false for every row: the result has no rows but still describes all
  // columns, and these build the structure. It has to be assigned before the temporary table goes
  // out of scope.
  ReadUnstructuredTableData(ATabName, QStringLiteral("*"), QStringLiteral("1=2"), QString(), false,
                            *table, AOptions);
  AStructure.AssignClass(table->GetTableStructure());
}

qint32 TVDOBASDatabase::ReadFieldValues(const QString& ASQL, QStringList& AList) {
  AList.clear();
  auto table = TemporaryTable();
  // The temporary table has this one text field, so the read takes one column: of a wider select
  // just the first counts. Numbers and dates come back as text too.
  table->FieldDefs()->AddTypedField(QStringLiteral("FIELD1"), QString(), vardft_Text, 254);
  ReadTableContent(ASQL, *table, TReadTableContentOptions{});
  const qint32 n = table->GetRecordCount();
  AList.reserve(n);
  for (qint32 i = 0; i < n; ++i) AList.append(table->GetRecord(i)->GetValue(0));
  return n;
}

qint32 TVDOBASDatabase::ReadFieldValues(const QString& ATabName, const QString& AFieldName,
                                        const QString& ACondition, QStringList& AList) {
  // The values are distinct and sorted by the field itself, so the result counts different values,
  // not rows.
  return ReadFieldValues(VDO_CreateSimpleSelect(ATabName, true, AFieldName, ACondition, AFieldName),
                         AList);
}

qint32 TVDOBASDatabase::GetFieldValue(const QString& ATabName, const QString& AFieldName,
                                      const QString& AClausel, QString& AValue) {
  QStringList values;
  const qint32 n = ReadFieldValues(ATabName, AFieldName, AClausel, values);
  // Without a row AValue keeps what the caller had in it, so the result must be looked at first.
  // Several values give the first in sort order: for B, A, A the count is 2 and AValue is "A".
  if (n > 0) AValue = values.first();
  return n;
}

qint32 TVDOBASDatabase::GetValueListUserSQL(const QString& ASQL, QStringList& AList) {
  return ReadFieldValues(ASQL, AList);
}

QString TVDOBASDatabase::GetFieldValueUserSQL(const QString& ASQL) {
  QStringList values;
  ReadFieldValues(ASQL, values);
  // No row and an empty value look the same here; GetFieldValue tells them apart by its count.
  return values.isEmpty() ? QString() : values.first();
}

qint32 TVDOBASDatabase::GetRecordCount(const QString& ATabName, const QString& AFieldName,
                                       const QString& ACondition) {
  QStringList values;
  // SQL counts the rows where the field is not NULL; "*" as the field name counts them all. The
  // alias gives the computed column a name.
  ReadFieldValues(VDO_CreateSimpleSelect(ATabName, false,
                                         QStringLiteral("Count(") + AFieldName +
                                             QStringLiteral(") AS VCNT"),
                                         ACondition, QString()),
                  values);
  if (values.isEmpty()) return 0;
  bool ok = false;
  const qint32 n = values.first().toInt(&ok);
  // The count arrives as text; one that is not a 32-bit integer gives 0, the same answer as for no
  // rows.
  return ok ? n : 0;
}

qint32 TVDOBASDatabase::GetRecordCountPrefix(const QString& ATabName, const QString& AFieldName,
                                             const QString& ACondition) {
  return GetRecordCount(kPrefix + ATabName, AFieldName, ACondition);
}

void TVDOBASDatabase::GetTableNames_AccessOnly(QStringList& AList) {
  AList.clear();
  VDO_AccessOnly_GetTableNamesList(AList, VardokDBType());
}

// ---- Writing ------------------------------------------------------------------------------

void TVDOBASDatabase::InsertTableData(const QString& ATabName, const TVClass_Table& ASource,
                                      bool AWithFieldList) {
  const TVClass_FieldDefs& defs = *ASource.FieldDefs();
  QStringList names, params;
  for (qint32 i = 0; i < defs.Count(); ++i) {
    names.append(defs.FieldDef(i)->Field_Name());
    // Parameters are numbered by field position: the fields A and B give "(A,B)" and "(:P0,:P1)".
    // Blob fields are included, unlike in the statements for one record.
    params.append(QStringLiteral(":P") + QString::number(i));
  }
  const QString schemaName = VDO_GetSchemaTabName(ATabName);
  QString sql = QStringLiteral("INSERT INTO ") + schemaName;
  // Without the field list the database assigns the values by position, so the definitions must
  // then match the columns of the table in number and order.
  if (AWithFieldList) sql += QStringLiteral(" (") + names.join(u',') + u')';
  sql += QStringLiteral("\r\n") + QStringLiteral(" VALUES (") + params.join(u',') + u')' +
         QStringLiteral("\r\n");
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = sql;
  defs.AssignToDFTabDef(cmd->TabDef);
  // The rows are made as they are bound, batch by batch: no copy of the whole table.
  if (const TVClass_TableData* data = ASource.GetTableData(); data && data->Count() > 0) {
    // The rows are fetched from ASource while the set runs, so its data must stay alive and
    // unchanged until VDO_ExecuteCommandSet returns.
    cmd->RowSource = data->VDORowSource();
    cmd->RowSourceCount = data->Count();
  }
  set.CommandSet.Add(std::move(cmd));
  // The set runs in one transaction of its own unless one is open.
  VDO_ExecuteCommandSet(set);
}

// Builds just the SQL text; rows and types are added by IDCMD_RecordActionCommand. A parameter
// carries the index of its field in the complete definitions, even where fields are skipped,
// because the complete record is bound. With ID (key), NAME, a blob PIC and AGE the update reads
// "SET NAME = :P1,AGE = :P3" and "WHERE ID = :P0".
void TVDOBASDatabase::IDCMD_RecordActionSQL(TExeCmdAction AAction, TVDO_DF_ExecuteCommand& ACommand,
                                            const QString& ATabName, const QString& AKeyField,
                                            const TVClass_FieldDefs& AFieldDefs, qint32 AFirst,
                                            qint32 ALast) const {
  const qint32 first = AFirst == -1 ? 0 : AFirst;
  // -1 stands for the last field. A larger number does no harm, as the loops also stop at Count().
  const qint32 last = ALast == -1 ? AFieldDefs.Count() - 1 : ALast;
  const QString schemaName = VDO_GetSchemaTabName(ATabName);
  // The key's index names the parameter of the WHERE part, so AKeyField has to be one of the
  // definitions. It may lie outside the range from first to last.
  const qint32 keyIndex = AFieldDefs.FindFieldIndex(AKeyField);
  const QString keyParam = QStringLiteral(":P") + QString::number(keyIndex);
  QStringList lines;
  switch (AAction) {
    case tecmd_update: {
      QStringList set;
      for (qint32 i = first; i <= last && i < AFieldDefs.Count(); ++i) {
        const TVClass_FieldDef* def = AFieldDefs.FieldDef(i);
        // An update leaves blob columns as they are in the database; they have to be written by a
        // statement of their own.
        if (def->FieldTypeType() == vardft_Blob) continue;
        // The key finds the row and is not assigned. The comparison ignores the case of ASCII
        // letters.
        if (StrSameTextAscii(def->Field_Name(), AKeyField)) continue;
        set.append(def->Field_Name() + QStringLiteral(" = ") + QStringLiteral(":P") +
                   QString::number(i));
      }
      lines.append(QStringLiteral("UPDATE ") + schemaName + u' ' + QStringLiteral(" SET ") +
                   set.join(u','));
      lines.append(QStringLiteral(" WHERE ") + AKeyField + QStringLiteral(" = ") + keyParam);
      break;
    }
    case tecmd_insert: {
      QStringList names, params;
      for (qint32 i = first; i <= last && i < AFieldDefs.Count(); ++i) {
        const TVClass_FieldDef* def = AFieldDefs.FieldDef(i);
        // The key is not skipped here, since a new row needs it; blobs are left out as in the
        // update.
        if (def->FieldTypeType() == vardft_Blob) continue;
        names.append(def->Field_Name());
        params.append(QStringLiteral(":P") + QString::number(i));
      }
      lines.append(QStringLiteral("INSERT INTO ") + schemaName + QStringLiteral(" (") +
                   names.join(u',') + u')');
      lines.append(QStringLiteral(" VALUES (") + params.join(u',') + u')');
      break;
    }
    // Any action other than update and insert becomes a delete by key, so a new action value needs
    // a case of its own above. The field range has no effect here.
    default:
      lines.append(QStringLiteral("DELETE FROM ") + schemaName + u' ' + QStringLiteral(" WHERE ") +
                   u' ' + AKeyField + QStringLiteral(" = ") + keyParam);
      break;
  }
  ACommand.SQLCmd = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Adds the statement for one record to ASet without running it. A null ARecord gives a command
// without a row. The result points to the last command added and belongs to ASet; after a split
// the first part can be reached only through the set.
TVDO_DF_ExecuteCommand* TVDOBASDatabase::IDCMD_RecordActionCommand(
    TExeCmdAction AAction, const TVClass_Record* ARecord, TVDO_DF_ExecuteCommandSet& ASet,
    const QString& ATabName, const QString& AKeyField, const TVClass_FieldDefs& AFieldDefs,
    qint32 ALast, bool ASplit) const {
  const qint32 last = ALast == -1 ? AFieldDefs.Count() - 1 : ALast;
  auto add = [&](qint32 from, qint32 to) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    IDCMD_RecordActionSQL(AAction, *cmd, ATabName, AKeyField, AFieldDefs, from, to);
    // Each command gets the full definitions and the full record even if it writes a part of the
    // fields: this keeps the parameter numbers right and the key available in both halves of a
    // split.
    AFieldDefs.AssignToDFTabDef(cmd->TabDef);
    if (ARecord) ARecord->AssignToDFRecord(*cmd->AppendRecord());
    TVDO_DF_ExecuteCommand* result = cmd.get();
    ASet.CommandSet.Add(std::move(cmd));
    return result;
  };
  // Products limit the columns of one statement: a wide record is updated in two parts.
  if (ASplit && AAction == tecmd_update && last >= 128) {
    // For 200 fields last is 199: the first update writes fields 0 to 127, the second 128 to 199.
    // With 128 fields last is 127 and one statement is enough. Inserts are not split, as a second
    // one would make another row.
    add(0, 127);
    return add(128, last);
  }
  return add(0, last);
}

void TVDOBASDatabase::IDCMD_RecordActionExecute(TExeCmdAction AAction,
                                                const TVClass_Record* ARecord,
                                                const QString& ATabName, const QString& AKeyField,
                                                const TVClass_FieldDefs& AFieldDefs, qint32 ALast,
                                                bool ASplit) {
  TVDO_DF_ExecuteCommandSet set;
  IDCMD_RecordActionCommand(AAction, ARecord, set, ATabName, AKeyField, AFieldDefs, ALast, ASplit);
  // Both parts of a split update are in the same set and so in the same transaction: the record is
  // not left half written.
  VDO_ExecuteCommandSet(set);
}

void TVDOBASDatabase::IDCMD_RecordActionExecuteLocTable(TExeCmdAction /*AAction*/,
                                                        const TVClass_Record& ARecord,
                                                        const QString& ATabName,
                                                        const QString& AKeyField,
                                                        const TVClass_FieldDefs& AFieldDefs,
                                                        qint32 ALast, bool /*ASplit*/) {
  TVDO_DF_ExecuteCommandSet set;
  // The split is switched off because the extra conditions below are added to the one command
  // returned; a first half would go without them.
  TVDO_DF_ExecuteCommand* cmd = IDCMD_RecordActionCommand(tecmd_update, &ARecord, set, ATabName,
                                                          AKeyField, AFieldDefs, ALast, false);
  // The object keys narrow the row; their values are literals checked by kind.
  QString extra;
  for (const char* key : {"LOCID", "RECID", "INVID", "SNDID"}) {
    const qint32 index = AFieldDefs.FindFieldIndex(QLatin1String(key));
    // Tables differ in which of these keys they have; a missing one adds no condition.
    if (index < 0) continue;
    const QString value = ARecord.GetValue(index);
    QString literal;
    // INVID is text and gets quoted. The others must be integers and are written anew from the
    // parsed number, so the text of the record itself does not enter the SQL. A bad value raises
    // before anything is executed.
    if (qstrcmp(key, "INVID") == 0) {
      literal = VDO_QuoteSQLText(value, GetProviderType());
    } else {
      if (!StrIsInt(value))
        throw EVardokError::CreateStr(
            QStringLiteral("'%1' is not a valid integer value").arg(value), EC_VDO_Error);
      literal = QString::number(StrParseInt(value));
    }
    extra += QStringLiteral(" AND ") + QLatin1String(key) + QStringLiteral(" = ") + literal;
  }
  // IDCMD_RecordActionSQL ends its text with a line break. It is taken off so that the conditions
  // continue the WHERE line, for example " AND LOCID = 12", and is put back at the end.
  if (cmd->SQLCmd.endsWith(QStringLiteral("\r\n"))) cmd->SQLCmd.chop(2);
  cmd->SQLCmd += extra + QStringLiteral("\r\n");
  VDO_ExecuteCommandSet(set);
}

void TVDOBASDatabase::DeleteTableData(const QString& ATabName, const QString& AClausel) {
  QString sql = QStringLiteral("DELETE FROM ") + VDO_GetSchemaTabName(ATabName);
  // AClausel is the bare condition without the word WHERE. An empty one deletes all rows of the
  // table; DeleteTableData4ECS refuses that case.
  if (!AClausel.isEmpty()) sql += u' ' + QStringLiteral(" WHERE ") + AClausel;
  ExecuteSQL(sql);
}

void TVDOBASDatabase::DeleteTableData4ECS(const QString& ATabName, const QString& AClausel,
                                          TVDO_DF_ExecuteCommandSet& ASet) const {
  // The delete belongs to an object's writes: without a clause it would empty the table.
  if (AClausel.trimmed().isEmpty())
    throw EVardokError::CreateStr(
        QStringLiteral("The rows to delete from %1 are not named: no condition.").arg(ATabName),
        EC_VDO_Error);
  // The delete is only queued: it runs with the caller's other commands when the set is executed,
  // in the order they were added.
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + VDO_GetSchemaTabName(ATabName) +
                QStringLiteral(" WHERE ") + AClausel;
  ASet.CommandSet.Add(std::move(cmd));
}

// The command has neither field definitions nor rows, so the text must be complete, with its
// values written in and no ":P" parameters.
void TVDOBASDatabase::ExecuteSQL(const QString& ASQL) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = ASQL;
  set.CommandSet.Add(std::move(cmd));
  VDO_ExecuteCommandSet(set);
}
