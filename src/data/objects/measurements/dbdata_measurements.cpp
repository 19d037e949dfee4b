// Writing measurement records: one record, whole tables (bulk), a project.

#include "data/objects/measurements/dbdata_measurements.h"

#include "core/identifiers.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/measurements/measurement_tables.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// Writes measurement records to the register table MESREG and to a data type's value tables: TAB01
// and TAB02 for an SDM type, otherwise the Val, Txt and Dat tables. TMesRecordWriter takes one
// record at a time. Inside its own transaction it holds back inserts that get a new SMPID and
// sends them as batches; updates, deletes and inserts that keep their SMPID go out singly after
// the held ones. InsertMesTableData writes a whole table in one transaction, and DeleteProject
// removes the rows of a project. The SMPID links a record's rows across these tables, so it must
// be set before any row is built.
VARDOK_IMPLEMENT_CLASS(TVClass_DBData_Measurements, TV_Vardok, 1103, {1, "Name", "TV_PropertyString"},
                       {2, "DBData_DataTypes", "TVClass_DBData_DataTypes"})

namespace {

// The database error of an over-wide write gets the hint to change the data model.
[[noreturn]] void RaiseWriteError(const EVardokError& E) {
  // Errors with any other code travel on unchanged; just this code gets the wrapped error with its
  // own category and help class.
  if (!E.HasADOError(QStringLiteral("80004005"))) throw E;
  EVardokError wrapped = EVardokError::CreateERes(E, 5166);
  wrapped.SetErrorCategorie(EC_VDO_Error);
  wrapped.SetErrorHelpClassID(8627);
  throw wrapped;
}

// The writes of measurement rows go through here so that their database errors pass
// RaiseWriteError. Other exception types are not caught and reach the caller as they are.
void ExecuteSet(TVDOBASDatabase& AGateway, TVDO_DF_ExecuteCommandSet& ASet) {
  try {
    AGateway.VDO_ExecuteCommandSet(ASet);
  } catch (const EVardokError& E) {
    RaiseWriteError(E);
  }
}

// Runs the work in a transaction (a savepoint inside an open one).
template <class F>
void InTransaction(TVDOBASDatabase& AGateway, F&& AWork) {
  // Begin stands outside the try: if it throws, there is nothing of this call to roll back.
  AGateway.VDO_BeginTransaction();
  try {
    AWork();
  } catch (...) {
    // Undoes just this level. When the caller already has a transaction open, the work done before
    // this call stays, which lets WritePending retry a failed batch record by record.
    AGateway.VDO_RollbackTransaction();
    throw;
  }
  // Reached only when the work returned normally. An error from the commit itself goes to the
  // caller without a rollback from here.
  AGateway.VDO_CommitTransaction();
}

}  // namespace

void TVClass_DBData_Measurements::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_DBData_DataTypes>(2);
}

void TVClass_DBData_Measurements::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCalculatedDataTypes.clear();
  FFormulaActions.clear();
  FCalcFormulasResults = TVClass_CalcFormulas::CreateRuntime(this);
}

void TVClass_DBData_Measurements::FreeRuntimeData() {
  // Released before the inherited part, the reverse of CreateRuntimeData, because the formula
  // results were created with this object as their argument.
  FCalcFormulasResults.reset();
  inherited::FreeRuntimeData();
}

// The number comes from the rows in MESREG, so records that are numbered but not yet sent are not
// counted. Whoever numbers several records before writing them must count on from here alone, as
// TMesRecordWriter and InsertMesTableData do.
qint64 TVClass_DBData_Measurements::MESREG_GetFreeSMPID(TVardokMeasurementDatabase& ADatabase) {
  ADatabase.MESREGFields();
  return ADatabase.Gateway()->GetFreeID(ADatabase.TableName(QStringLiteral("MESREG")), QStringLiteral("SMPID"));
}

// Builds an empty table with the register's columns. Callers append one record and refill it for
// each measurement record.
std::unique_ptr<TVClass_Table> TVClass_DBData_Measurements::MESREG_BuildTable(
    TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType) {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AssignClass(ADatabase.MESREGFields());
  // SMPDATE becomes a time stamp column only for data types that use one; a register without that
  // column is left as it is.
  if (ADataType.INFO_UseTimeStamp())
    if (TVClass_FieldDef* date = table->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")))
      date->SetFieldTypeType(vardft_TimeStamp);
  return table;
}

namespace {

// The register's columns and the record fields they take from a measurement record
// (-1: the data type's descriptor).
constexpr std::pair<const char*, qint32> kRegisterSources[] = {
    {"SMPID", 2}, {"INVID", 0},    {"SMPNAME", 3},  {"SMPDATE", 4},   {"SMPTIME", 5},
    {"INV_TYPE", 1}, {"DAT_TYPE", -1}, {"PARSMPID", 6}, {"VARDOKGUID", 7}};

}  // namespace

// Resolves the column names to indexes once, so that the writer need not search by name for each
// record. If SMPNAME is register column 2, the result holds the pair 2 and 3: register column 2
// takes record field 3.
std::vector<TMesRegisterColumn> MesRegisterColumns(const TVClass_FieldDefs& ARegisterFields) {
  std::vector<TMesRegisterColumn> columns;
  for (const auto& [name, source] : kRegisterSources) {
    const qint32 i = ARegisterFields.FindFieldIndex(QLatin1String(name));
    // A column the register does not have is left out, so its value is not written and no error is
    // raised.
    if (i >= 0) columns.push_back({i, source});
  }
  return columns;
}

void TVClass_DBData_Measurements::MESREG_BuildRecord(TVardokMeasurementDatabase& ADatabase,
                                                     const QString& ADataTypeDescriptor, const TVClass_Record& ARecord,
                                                     TVClass_Record& ARegisterRecord) {
  // Sets only the mapped columns and does not clear the target. A reused register record must be
  // cleared first, or columns outside the mapping keep the values of the record before.
  for (const TMesRegisterColumn& c : MesRegisterColumns(*ADatabase.MESREGFields()))
    ARegisterRecord.SetValue(c.Register, c.Source < 0 ? ADataTypeDescriptor : ARecord.GetValue(c.Source));
}

void TVClass_DBData_Measurements::MesRecordAction(TVardokMeasurementDatabase& ADatabase,
                                                  const TVClass_MeasurementDataType& ADataType, TVClass_Record& GRecord,
                                                  TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions) {
  // The writer is set up anew for this single record, including the structure check and its
  // tables. For many records keep one TMesRecordWriter and call its Write, which reuses that setup
  // and can batch.
  TMesRecordWriter(ADatabase, ADataType).Write(GRecord, ACmdAction, ASaveOptions);
}

// ---- TMesRecordWriter ----------------------------------------------------------------

TMesRecordWriter::TMesRecordWriter(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                                   qint32 ARecordsPerTransaction)
    : FDatabase(ADatabase), FDataType(ADataType), FRecordsPerTransaction(ARecordsPerTransaction) {
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  // The gateway sends the rows of a command together on every product (bound arrays, a
  // pipeline or COPY): the batches are as large as the bulk insert's with array DML.
  FBatchSize = ADataType.Option_SDM() ? 500 : 100;
  FRegister = TVClass_DBData_Measurements::MESREG_BuildTable(ADatabase, ADataType);
  // This one row is the work record that WriteSingle clears and fills again for each record; it
  // fetches it as record 0, so it must exist from the start.
  FRegister->AppendRecord();
  FRegisterBatch = std::make_unique<TMesBatchCommand>(ADatabase, QStringLiteral("MESREG"), *FRegister->FieldDefs());
  FRegisterColumns = MesRegisterColumns(*FRegister->FieldDefs());
  if (ADataType.Option_SDM()) {
    FTab01 = MES_BuildDatabaseRecordTable(ADatabase, ADataType);
    FTab01->AppendRecord();
    FTab01Batch = std::make_unique<TMesBatchCommand>(ADatabase, ADataType.INFO_TableTab01(), *FTab01->FieldDefs());
    // An SDM type keeps its parameters in a single table, so it needs one writer. The other types
    // spread them over three tables, each with a writer of its own kind.
    FParameterWriters.emplace_back(ADataType.INFO_TableTab02(), std::make_unique<TMesParameterTableWriter>(
                                                                    ADatabase, ADataType, ADataType.INFO_TableTab02(), mpt_TAB02));
  } else {
    const std::pair<QString, TMesParameterTable> tables[] = {{ADataType.INFO_TableTabVal(), mpt_VAL01},
                                                            {ADataType.INFO_TableTabTxt(), mpt_TXT01},
                                                            {ADataType.INFO_TableTabDat(), mpt_DAT01}};
    for (const auto& [t, kind] : tables)
      FParameterWriters.emplace_back(t, std::make_unique<TMesParameterTableWriter>(ADatabase, ADataType, t, kind));
  }
}

TMesRecordWriter::~TMesRecordWriter() {
  // The records written so far stay written, also when an error ends the writer: a
  // held-back batch that fails leaves nothing pending, so the second commit ends it.
  try {
    // Sends what is still held back and ends the writer's own transaction. Errors are swallowed
    // here because an exception must not leave a destructor; a caller that needs to see them calls
    // Commit itself beforehand.
    Commit();
  } catch (...) {
    try {
      Commit();
    } catch (...) {
    }
  }
}

void TMesRecordWriter::Commit() {
  // Cleared first, so that after an exception a set FFailedRecord names a record that failed
  // during this call.
  FFailedRecord = nullptr;
  // Comes before the transaction ends, since the held-back records belong to it. If it throws,
  // FOwnTransaction stays true and a later Commit can still close the transaction with the records
  // written so far.
  WritePending();
  if (!FOwnTransaction) return;
  // The state is reset before the database commit, so a commit that throws is not tried again by
  // the destructor, and the next Write starts a new transaction with a fresh SMPID.
  FOwnTransaction = false;
  FOpenRecords = 0;
  FNextSMPID = 0;
  TVDOBASDatabase& gw = *FDatabase.Gateway();
  if (gw.InTransaction()) gw.VDO_CommitTransaction();
}

// Returns the next number without using it up; HoldBack and WriteSingle advance the counter once
// the record is taken. A record that fails before that leaves the number for the next one.
qint64 TMesRecordWriter::NextSMPID() {
  // Inside the writer's own transaction only its records change the register.
  if (!FOwnTransaction || FNextSMPID <= 0) FNextSMPID = TVClass_DBData_Measurements::MESREG_GetFreeSMPID(FDatabase);
  return FNextSMPID;
}

void TMesRecordWriter::AddRowCommands(TCommandTemplate& ATemplate, TExeCmdAction ACmdAction, const TVClass_Record& ARow,
                                      TVDO_DF_ExecuteCommandSet& ASet, const QString& ATableDescriptor,
                                      const TVClass_FieldDefs& AFields, bool ASplit) {
  // The command text depends on the action and the columns, not on the row, so it is built once
  // per template and reused. A template must therefore always be passed the same action, table and
  // columns.
  if (!ATemplate.Built) {
    TVDO_DF_ExecuteCommandSet parts;
    FDatabase.Gateway()->IDCMD_RecordActionCommand(ACmdAction, nullptr, parts, FDatabase.TableName(ATableDescriptor),
                                                   QStringLiteral("SMPID"), AFields, -1, ASplit);
    ATemplate.Parts = parts.CommandSet.DeleteAll();
    ATemplate.Built = true;
  }
  // With ASplit the action may be cut into several commands. Each part gets its own copy of the
  // text and column definitions and the complete row.
  for (const auto& part : ATemplate.Parts) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = part->SQLCmd;
    cmd->TabDef.Assign(part->TabDef);
    ARow.AssignToDFRecord(*cmd->AppendRecord());
    ASet.CommandSet.Add(std::move(cmd));
  }
}

void TMesRecordWriter::Write(TVClass_Record& GRecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions) {
  FFailedRecord = nullptr;
  // A delete does not open the writer's transaction, but joins one that is already open. With a
  // limit of 0 no such transaction is started, and each insert or update runs in the transaction
  // that WriteSingle makes for it.
  if (ACmdAction != tecmd_delete && FRecordsPerTransaction > 0 && !FOwnTransaction) {
    FDatabase.Gateway()->VDO_BeginTransaction();
    FOwnTransaction = true;
    FOpenRecords = 0;
    FNextSMPID = 0;
  }
  // Inserts that keep their SMPID are not held back, because the batch path gives out the numbers
  // itself.
  if (FOwnTransaction && ACmdAction == tecmd_insert && !(ASaveOptions & (1u << msop_KeepSMPID))) {
    HoldBack(GRecord);
  } else {
    // The records keep their order.
    WritePending();
    WriteSingle(GRecord, ACmdAction, ASaveOptions);
    if (ACmdAction == tecmd_delete) return;
  }
  // Counts records, not batches. With a limit of 1000 and an SDM type, batches go out at the 500th
  // and 1000th record, and the 1000th also commits. Deletes returned earlier and do not count.
  if (FOwnTransaction && ++FOpenRecords >= FRecordsPerTransaction) Commit();
}

// Numbers the record and adds its rows to the batches. Only a pointer to the record is kept, so
// the caller must keep it alive and in place until the batch is written by WritePending or Commit.
void TMesRecordWriter::HoldBack(TVClass_Record& GRecord) {
  // Remembers SMPID and GUID as they were before this method changes them, so that a record that
  // does not get written can have them back.
  const TPendingRecord pending{&GRecord, GRecord.GetValue(2), GRecord.GetValue(7)};
  qint64 smpid = 0;
  try {
    if (FDataType.Option_VardokGUID() && GRecord.GetValue(7).isEmpty()) GRecord.SetValue(7, CreateGUIDString());
    smpid = NextSMPID();
    // Must come before the rows are filled below, because the register row and the parameter rows
    // take the SMPID from the record.
    GRecord.SetValue(2, QString::number(smpid));
    MES_CheckedParentSMPID(GRecord.GetValue(6));
  } catch (...) {
    // The record fails on its own, after the ones before it are written.
    GRecord.SetValue(2, pending.SMPID);
    GRecord.SetValue(7, pending.GUID);
    WritePending();
    WriteSingle(GRecord, tecmd_insert, 0);
    return;
  }
  // The batch rows are filled straight from the record, as the register record and the
  // mapped database record would hand them on: no empty register values, every value of
  // the record but the parent SMPID and the GUID in the TAB01 row.
  TVDO_DF_DataRecord& reg = *FRegisterBatch->AppendRecord();
  for (const TMesRegisterColumn& c : FRegisterColumns) {
    const QString value = c.Source < 0 ? FDataType.Descriptor() : GRecord.GetValue(c.Source);
    if (!value.isEmpty()) reg.ColEntries.insert(c.Register, value);
  }
  if (FTab01Batch) {
    TVDO_DF_DataRecord& row = *FTab01Batch->AppendRecord();
    for (const auto& v : GRecord.MEMValues) {
      const qint32 i = TVClass_Record::MES_DatabaseFieldIndex(v->FieldIndex());
      // A negative index marks a field that has no column in TAB01.
      if (i < 0) continue;
      if (row.ColEntries.contains(i)) throw std::runtime_error("Duplicates not allowed");
      row.ColEntries.insert(i, v->Value.Text());
    }
  }
  // The field definitions of the owning table are needed to read the parameters; a record without
  // such a table gets no parameter rows.
  if (const TVClass_Table* owner = MacroRecordTable(&GRecord))
    for (const auto& entry : FParameterWriters) entry.second->AppendParameterRows(GRecord, *owner->FieldDefs());
  // The held rows are not in the database yet, so this counter alone keeps the numbers apart. If
  // the register's free number is 41, three held records get 41, 42 and 43 without another query.
  FNextSMPID = smpid + 1;
  FPending.push_back(pending);
  if (qint32(FPending.size()) >= FBatchSize) WritePending();
}

void TMesRecordWriter::MoveParameterRows(TVDO_DF_ExecuteCommandSet& ASet) {
  for (const auto& entry : FParameterWriters) entry.second->MoveInto(ASet);
}

void TMesRecordWriter::WritePending() {
  if (FPending.empty()) return;
  TVDOBASDatabase& gw = *FDatabase.Gateway();
  // The list is taken over and emptied before anything is sent. If the write throws, nothing stays
  // pending and no record is sent twice.
  const std::vector<TPendingRecord> batch = std::move(FPending);
  FPending.clear();
  TVDO_DF_ExecuteCommandSet set;
  // The order of the set is register row, TAB01 row, parameter rows, the same as in WriteSingle
  // and in the bulk insert.
  FRegisterBatch->MoveInto(set);
  if (FTab01Batch) FTab01Batch->MoveInto(set);
  MoveParameterRows(set);
  try {
    InTransaction(gw, [&] { ExecuteSet(gw, set); });
  } catch (...) {
    // The batch left nothing: its records are written one by one, so that the ones
    // before the failing record stay and the failing record's error travels on.
    FNextSMPID = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
      TVClass_Record& record = *batch[i].Record;
      // The number given for the batch is withdrawn, and WriteSingle assigns a new one read from
      // the register. The GUID is kept. If the third of five records fails, the first two stay
      // written and the last two get their old SMPID and GUID back below.
      record.SetValue(2, batch[i].SMPID);
      try {
        WriteSingle(record, tecmd_insert, 0);
      } catch (...) {
        for (size_t j = i + 1; j < batch.size(); ++j) {
          batch[j].Record->SetValue(2, batch[j].SMPID);
          batch[j].Record->SetValue(7, batch[j].GUID);
        }
        throw;
      }
    }
    return;
  }
  // Only after the batch has succeeded are the INVIDs registered and the records marked as read;
  // until then a held-back record keeps its earlier state.
  for (const TPendingRecord& p : batch) {
    FDatabase.CheckAddINVID(p.Record->GetValue(0));
    p.Record->SetRecordState(trst_read);
  }
}

// Writes one record at once with all its rows. For inserts and updates everything runs in
// InTransaction, so inside the writer's own transaction a failure undoes this record and not the
// ones before it.
void TMesRecordWriter::WriteSingle(TVClass_Record& GRecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions) {
  TVardokMeasurementDatabase& db = FDatabase;
  const TVClass_MeasurementDataType& type = FDataType;
  TVDOBASDatabase& gw = *db.Gateway();
  if (type.Option_VardokGUID() && GRecord.GetValue(7).isEmpty()) GRecord.SetValue(7, CreateGUIDString());
  const bool sdm = type.Option_SDM();
  TVDO_DF_ExecuteCommandSet set;
  // Set before the first step that touches the database and cleared on success, so after an
  // exception it points to the record that caused it.
  FFailedRecord = &GRecord;

  if (ACmdAction == tecmd_delete) {
    // The SMPID is checked and then put into the SQL text as a number, not as the record's own
    // text.
    const qint64 smpid = MES_CheckedSMPID(GRecord.GetValue(2));
    QStringList tables = sdm ? QStringList{type.INFO_TableTab01(), type.INFO_TableTab02()}
                             : QStringList{type.INFO_TableTabVal(), type.INFO_TableTabTxt(), type.INFO_TableTabDat()};
    tables << QStringLiteral("MESREG");
    for (const QString& t : tables) {
      auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + db.SchemaTableName(t) + QStringLiteral(" WHERE SMPID = ") +
                    QString::number(smpid);
      set.CommandSet.Add(std::move(cmd));
    }
    ExecuteSet(gw, set);
    FFailedRecord = nullptr;
    return;
  }

  // Index into the command templates: 0 for insert, 1 for update.
  const qint32 action = ACmdAction == tecmd_insert ? 0 : 1;
  qint64 smpid = 0;
  InTransaction(gw, [&] {
    if (ACmdAction == tecmd_insert) {
      if (!(ASaveOptions & (1u << msop_KeepSMPID))) GRecord.SetValue(2, QString::number(NextSMPID()));
      db.CheckAddINVID(GRecord.GetValue(0));
    }
    smpid = MES_CheckedSMPID(GRecord.GetValue(2));
    MES_CheckedParentSMPID(GRecord.GetValue(6));
    const QString smpidText = QString::number(smpid);
    // The option leaves out the register row for updates only; an insert writes it in any case.
    if (!(ACmdAction == tecmd_update && (ASaveOptions & (1u << msop_WithOutMESREGUpdate)))) {
      TVClass_Record& row = *FRegister->GetRecord(0);
      row.Clear();
      TVClass_DBData_Measurements::MESREG_BuildRecord(db, type.Descriptor(), GRecord, row);
      AddRowCommands(FRegisterCommands[action], ACmdAction, row, set, QStringLiteral("MESREG"), *FRegister->FieldDefs(),
                     false);
    }
    if (sdm) {
      TVClass_Record& row = *FTab01->GetRecord(0);
      row.Clear();
      row.MES_MapMemoryToDatabaseRecord(&GRecord);
      AddRowCommands(FTab01Commands[action], ACmdAction, row, set, type.INFO_TableTab01(), *FTab01->FieldDefs(), true);
    }
    const TVClass_Table* owner = MacroRecordTable(&GRecord);
    for (const auto& [table, writer] : FParameterWriters) {
      // Rows a failed record left behind are not this record's.
      TVDO_DF_ExecuteCommandSet stale;
      writer->MoveInto(stale);
      // An update replaces the parameter rows as a whole: the old ones are deleted, then the
      // current ones inserted. Parameters no longer in the record disappear this way. The delete
      // must stand before the inserts in the set, or it would remove the new rows.
      if (ACmdAction == tecmd_update) {
        auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
        cmd->SQLCmd = QStringLiteral("DELETE FROM ") + db.SchemaTableName(table) + QStringLiteral(" WHERE SMPID = ") +
                      smpidText;
        set.CommandSet.Add(std::move(cmd));
      }
      if (owner) writer->AppendParameterRows(GRecord, *owner->FieldDefs());
      writer->MoveInto(set);
    }
    ExecuteSet(gw, set);
  });
  // Keeps the counter above a number that was written. With the counter at 41, a kept SMPID of 50
  // moves it to 51, while an update of record 12 leaves it at 41. A counter of 0 stays 0 and is
  // read from the register at the next request.
  if (FOwnTransaction && FNextSMPID > 0) FNextSMPID = std::max(FNextSMPID, smpid + 1);
  GRecord.SetRecordState(trst_read);
  FFailedRecord = nullptr;
}

// Writes all records of the table or none. With msop_NewSMPID the records are numbered in a row
// and get register rows; without it they keep their SMPID and MESREG gets no rows from here. The
// new SMPIDs and GUIDs are set in the caller's records and stay there if the write fails.
void TVClass_DBData_Measurements::InsertMesTableData(TVardokMeasurementDatabase& ADatabase,
                                                     const TVClass_MeasurementDataType& ADataType,
                                                     TVClass_Table& AMesTable, quint16 /*AActionCaption*/,
                                                     TMESSaveOptions ASaveOptions) {
  const qint32 count = AMesTable.GetRecordCount();
  if (count == 0) return;
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  const bool sdm = ADataType.Option_SDM();
  const bool newIds = ASaveOptions & (1u << msop_NewSMPID);
  // The gateway sends the rows of a command together on every product (bound arrays, a
  // pipeline or, from a few dozen rows on, COPY): small batches would send each row alone.
  const qint32 batchSize = sdm ? 500 : 100;
  const TVClass_FieldDefs& fields = *AMesTable.FieldDefs();
  auto reg = MESREG_BuildTable(ADatabase, ADataType);
  auto tab01 = MES_BuildDatabaseRecordTable(ADatabase, ADataType);
  const QString registerName = ADatabase.TableName(QStringLiteral("MESREG"));

  // The reservation row holds the top of the range, so that a free SMPID asked for
  // meanwhile lies above it. It is committed on its own and always removed again.
  qint64 first = 0;
  bool reserved = false;
  if (newIds) {
    // Example: with 101 free and 10 records, the records get 101 to 110 and the reservation row
    // holds 111. A single record needs no range and gets no reservation.
    first = MESREG_GetFreeSMPID(ADatabase);
    if (count >= 2) {
      TVClass_Record* row = reg->AppendRecord();
      row->SetValue(reg->FindFieldIndex(QStringLiteral("SMPID")), QString::number(first + count));
      row->SetValue(reg->FindFieldIndex(QStringLiteral("DAT_TYPE")), ADataType.Descriptor());
      gw.IDCMD_RecordActionExecute(tecmd_insert, row, registerName, QStringLiteral("SMPID"), *reg->FieldDefs(), -1,
                                   false);
      // The reservation row is removed from the local table, which is used again below for the
      // records' register rows.
      reg->ClearRecords();
      reserved = true;
    }
  }
  // Deletes the reservation row at most once: the flag is cleared before the command runs, so a
  // failed delete is not repeated.
  auto release = [&] {
    if (!reserved) return;
    reserved = false;
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ADatabase.SchemaTableName(QStringLiteral("MESREG")) +
                  QStringLiteral(" WHERE SMPID = ") + QString::number(first + count);
    set.CommandSet.Add(std::move(cmd));
    gw.VDO_ExecuteCommandSet(set);
  };

  try {
    InTransaction(gw, [&] {
      TMesBatchCommand registerCmd(ADatabase, QStringLiteral("MESREG"), *reg->FieldDefs());
      std::unique_ptr<TMesBatchCommand> tab01Cmd;
      if (sdm) tab01Cmd = std::make_unique<TMesBatchCommand>(ADatabase, ADataType.INFO_TableTab01(), *tab01->FieldDefs());
      std::vector<std::unique_ptr<TMesParameterTableWriter>> writers;
      auto writer = [&](const QString& ATable, TMesParameterTable AKind) {
        writers.push_back(std::make_unique<TMesParameterTableWriter>(ADatabase, ADataType, ATable, AKind));
      };
      if (sdm) {
        writer(ADataType.INFO_TableTab02(), mpt_TAB02);
      } else {
        writer(ADataType.INFO_TableTabVal(), mpt_VAL01);
        writer(ADataType.INFO_TableTabTxt(), mpt_TXT01);
        writer(ADataType.INFO_TableTabDat(), mpt_DAT01);
      }
      TVClass_Record* regRow = reg->AppendRecord();
      TVClass_Record* dbRow = tab01->AppendRecord();
      // Gathers the rows collected so far into one command set and empties the batches. 1200 SDM
      // records go out as 500, 500 and 200, all within the one transaction.
      auto flush = [&] {
        TVDO_DF_ExecuteCommandSet set;
        registerCmd.MoveInto(set);
        if (tab01Cmd) tab01Cmd->MoveInto(set);
        for (auto& w : writers) w->MoveInto(set);
        if (set.CommandSet.Count() > 0) ExecuteSet(gw, set);
      };
      qint32 pending = 0;
      for (qint32 i = 0; i < count; ++i) {
        // An abort keeps nothing: the throw rolls the transaction back.
        if (GlobalAbortFlag) throw EVardokError::CreateStr(QStringLiteral("aborted"));
        TVClass_Record* r = AMesTable.GetRecord(i);
        if (ADataType.Option_VardokGUID() && r->GetValue(7).isEmpty()) r->SetValue(7, CreateGUIDString());
        if (newIds) {
          r->SetValue(2, QString::number(first + i));
          regRow->Clear();
          MESREG_BuildRecord(ADatabase, ADataType.Descriptor(), *r, *regRow);
          regRow->AssignToDFRecord(*registerCmd.AppendRecord());
        }
        // Also checks numbers the records brought with them, before their value and parameter rows
        // are added.
        MES_CheckedSMPID(r->GetValue(2));
        MES_CheckedParentSMPID(r->GetValue(6));
        if (sdm) {
          dbRow->Clear();
          dbRow->MES_MapMemoryToDatabaseRecord(r);
          dbRow->AssignToDFRecord(*tab01Cmd->AppendRecord());
        }
        for (auto& w : writers) w->AppendParameterRows(*r, fields);
        ADatabase.CheckAddINVID(r->GetValue(0));
        if (++pending >= batchSize) {
          flush();
          pending = 0;
        }
      }
      // Sends the rest that did not fill a batch; if no commands were gathered, nothing is sent.
      flush();
    });
  } catch (...) {
    try {
      // Runs after the rollback, which does not cover the reservation row because that was written
      // before the transaction began. An error here is dropped so that the caller sees the
      // original one.
      release();
    } catch (...) {
    }
    throw;
  }
  release();
}

void TVClass_DBData_Measurements::DeleteProject(TVardokMeasurementDatabase& ADatabase, const QString& AProjectID) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  // The project id is a literal of the condition: only plain ids are accepted.
  MES_CheckedProjectID(AProjectID);
  // Matches by prefix: each INVID that begins with the project id falls under the condition.
  const QString condition = QStringLiteral("INVID LIKE '") + AProjectID + gw.MultiJoker() + u'\'';
  TVDO_DF_ExecuteCommandSet set;
  const TVClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  // Without a measurement description the list is empty, and only the register rows and the
  // project details are removed.
  for (const TVClass_MeasurementDataType* root : description ? description->COMPLEX_AllDataTypes() : TMeasurementDataTypeList{}) {
    const QStringList tables = root->Option_SDM() ? QStringList{root->INFO_TableTab01(), root->INFO_TableTab02()}
                                                  : QStringList{root->INFO_TableTabVal(), root->INFO_TableTabTxt(),
                                                                root->INFO_TableTabDat()};
    for (const QString& t : tables) {
      // A described data type need not have its tables in this database; a DELETE on a missing
      // table would make the whole set fail.
      if (!gw.VDO_TableExists(ADatabase.TableName(t))) continue;
      auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ADatabase.SchemaTableName(t) + QStringLiteral(" WHERE ") + condition;
      set.CommandSet.Add(std::move(cmd));
    }
  }
  ADatabase.MESREGFields();
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ADatabase.SchemaTableName(QStringLiteral("MESREG")) +
                QStringLiteral(" WHERE ") + condition;
  set.CommandSet.Add(std::move(cmd));
  ExecuteSet(gw, set);
  // Comes last, so the project details stay when deleting the measurement rows throws.
  ADatabase.DeleteProjectDetails(AProjectID);
}
