/*
 * Turns measurement records into batched insert statements. TMesBatchCommand keeps one INSERT text
 * with its table definition and collects rows until MoveInto hands them over.
 * TMesParameterTableWriter sits on top of it, resolves the column indexes once and then appends a
 * row for each parameter value its table accepts. Field lists come from the measurement database's
 * cache, so the data type's tables must be prepared before a writer is built.
 */
#include "data/objects/measurements/measurement_tables.h"

#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/objects/measurements/measurement_database.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

qint64 MES_CheckedSMPID(const QString& AText) {
  bool ok = false;
  // Spaces around the number are accepted: " 42 " gives 42. Empty text, "4.5" and numbers beyond
  // 64 bits throw.
  const qint64 id = AText.trimmed().toLongLong(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("SMPID is no integer: ") + AText.left(40));
  return id;
}

void MES_CheckedParentSMPID(const QString& AText) {
  if (!AText.trimmed().isEmpty()) MES_CheckedSMPID(AText);
}

void MES_CheckedProjectID(const QString& AProjectID) {
  bool ok = !AProjectID.isEmpty() && AProjectID.size() <= 16;
  // isLetterOrNumber also accepts letters outside ASCII, hence the limit of 128. "PRJ01" passes;
  // an empty id, 17 characters or "A_1" throws, which keeps the LIKE wildcards % and _ out.
  for (QChar c : AProjectID) ok = ok && c.unicode() < 128 && c.isLetterOrNumber();
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("Invalid project id: ") + AProjectID.left(40));
}

std::unique_ptr<TVClass_Table> MES_BuildDatabaseRecordTable(TVardokMeasurementDatabase& ADatabase,
                                                            const TVClass_MeasurementDataType& ADataType) {
  auto table = TVClass_Table::CreateRoot();
  // The table comes back without these fields when TAB01 is not in the cache.
  if (const TVClass_FieldDefs* f = ADatabase.DataTypeTableFields(ADataType.INFO_TableTab01()))
    table->FieldDefs()->AssignClass(f);
  return table;
}

TMesBatchCommand::TMesBatchCommand(TVardokMeasurementDatabase& ADatabase, const QString& ATableDescriptor,
                                   const TVClass_FieldDefs& AFields) {
  TVDO_DF_ExecuteCommand cmd;
  // A temporary command lets the gateway compose the INSERT text once; later batches reuse it.
  ADatabase.Gateway()->IDCMD_RecordActionSQL(tecmd_insert, cmd, ADatabase.TableName(ATableDescriptor),
                                             QStringLiteral("SMPID"), AFields, -1, -1);
  FSQL = cmd.SQLCmd;
  AFields.AssignToDFTabDef(FTabDef);
  FCurrent = NewCommand();
}

std::unique_ptr<TVDO_DF_ExecuteCommand> TMesBatchCommand::NewCommand() const {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = FSQL;
  cmd->TabDef.Assign(FTabDef);
  return cmd;
}

// Takes back the row just appended. The batch must hold a row, else the index would be -1.
void TMesBatchCommand::RemoveLastRecord() { FCurrent->DataRecords.AtDelete(FCurrent->DataRecords.Count() - 1); }

void TMesBatchCommand::MoveInto(TVDO_DF_ExecuteCommandSet& ASet) {
  // An empty command is kept, so the set gets no statement without rows. After a move FCurrent is
  // renewed at once, because AppendRecord and RowCount dereference it unchecked.
  if (FCurrent->DataRecords.Count() == 0) return;
  ASet.CommandSet.Add(std::move(FCurrent));
  FCurrent = NewCommand();
}

namespace {

const TVClass_FieldDefs& TableFields(TVardokMeasurementDatabase& ADatabase, const QString& ADescriptor) {
  const TVClass_FieldDefs* f = ADatabase.DataTypeTableFields(ADescriptor);
  if (!f) throw EVardokError::CreateStr(QStringLiteral("Measurement table not prepared: ") + ADescriptor);
  return *f;
}

}  // namespace

TMesParameterTableWriter::TMesParameterTableWriter(TVardokMeasurementDatabase& ADatabase,
                                                   const TVClass_MeasurementDataType& ADataType,
                                                   const QString& ATableDescriptor, TMesParameterTable AKind)
    : FDescriptor(ADataType.Descriptor()), FKind(AKind), FCommand(ADatabase, ATableDescriptor,
                                                                   TableFields(ADatabase, ATableDescriptor)) {
  const TVClass_FieldDefs& f = TableFields(ADatabase, ATableDescriptor);
  FINVID = f.FindFieldIndex(QStringLiteral("INVID"));
  FSMPID = f.FindFieldIndex(QStringLiteral("SMPID"));
  FParamDesc = f.FindFieldIndex(QStringLiteral("PARAM_DESC"));
  // The first of the three names found becomes the value column; if none exists, FValue stays -1.
  for (const char* v : {"MESVALUE", "MESTEXT", "MESDATE"})
    if (FValue < 0) FValue = f.FindFieldIndex(QString::fromLatin1(v));
  for (qint32 i = 0; i < f.Count(); ++i) {
    // Remaining columns are matched by name with the known value extensions and kept as pairs of
    // table column and extension item.
    if (i == FINVID || i == FSMPID || i == FParamDesc || i == FValue) continue;
    const QString name = f.GetFieldName(i);
    for (const TMesValueExtensionType& t : MesValueExtensionTypes)
      if (name.compare(QString::fromUtf16(t.MVExt_Type), Qt::CaseInsensitive) == 0) FExtensions.push_back({i, t.MVExt_Value});
  }
}

void TMesParameterTableWriter::AppendParameterRows(const TVClass_Record& ARecord, const TVClass_FieldDefs& ARecordFields) {
  const bool valueTable = FKind != mpt_TAB02;
  // Parameter values start at field 8. Of the fields before it, 0 and 2 are used below as INVID
  // and SMPID.
  for (qint32 i = 8; i < ARecordFields.Count(); ++i) {
    const QString value = ARecord.GetValue(i);
    if (value.isEmpty()) continue;
    const QChar letter = ARecordFields.FieldDef(i)->Field_TypeC();
    bool takes = false;
    switch (FKind) {
      case mpt_TAB02: takes = letter == u'N' || letter == u'C' || letter == u'M'; break;
      case mpt_VAL01: takes = letter == u'N'; break;
      case mpt_TXT01: takes = letter == u'C' || letter == u'M'; break;
      case mpt_DAT01: takes = letter == u'D'; break;
    }
    if (!takes) continue;
    const TMEMClass_MesValueExtension* ext = ARecord.GetValueExtRead(i);
    // A TAB02 row carries extensions and not the value, so a value without them has nothing to
    // store there.
    if (!valueTable && !ext) continue;
    TVDO_DF_DataRecord* row = FCommand.AppendRecord();
    bool anyExtension = false;
    for (const TExtensionColumn& c : FExtensions) {
      const QString item = ext ? ext->GetExtensionValue(c.Item) : QString();
      if (item.isEmpty()) continue;
      row->SetStringValue(c.Column, item);
      anyExtension = true;
    }
    // The row was appended before its extensions were known; if they were all empty, TAB02 gives
    // it back.
    if (!valueTable && !anyExtension) {
      FCommand.RemoveLastRecord();
      continue;
    }
    row->SetStringValue(FINVID, ARecord.GetValue(0));
    row->SetStringValue(FSMPID, ARecord.GetValue(2));
    // Descriptor ABC and parameter id 12 give "ABC00012".
    row->SetStringValue(FParamDesc, FDescriptor + StrFormatIntZeroPad(ARecordFields.FieldDef(i)->Param_ID(), 5));
    if (valueTable) row->SetStringValue(FValue, value);
  }
}
