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
#include "model/framework/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DBData_Measurements, TV_Vardok, 1103, {1, "Name", "TV_PropertyString"},
                       {2, "DBData_DataTypes", "TVClass_DBData_DataTypes"})

namespace {

// The database error of an over-wide write gets the hint to change the data model.
[[noreturn]] void RaiseWriteError(const EVardokError& E) {
  if (!E.HasADOError(QStringLiteral("80004005"))) throw E;
  EVardokError wrapped = EVardokError::CreateERes(E, 5166);
  wrapped.SetErrorCategorie(EC_VDO_Error);
  wrapped.SetErrorHelpClassID(8627);
  throw wrapped;
}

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
  AGateway.VDO_BeginTransaction();
  try {
    AWork();
  } catch (...) {
    AGateway.VDO_RollbackTransaction();
    throw;
  }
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
  FCalcFormulasResults.reset();
  inherited::FreeRuntimeData();
}

qint64 TVClass_DBData_Measurements::MESREG_GetFreeSMPID(TVardokMeasurementDatabase& ADatabase) {
  ADatabase.MESREGFields();
  return ADatabase.Gateway()->GetFreeID(ADatabase.TableName(QStringLiteral("MESREG")), QStringLiteral("SMPID"));
}

std::unique_ptr<TVClass_Table> TVClass_DBData_Measurements::MESREG_BuildTable(
    TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType) {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AssignClass(ADatabase.MESREGFields());
  if (ADataType.INFO_UseTimeStamp())
    if (TVClass_FieldDef* date = table->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")))
      date->SetFieldTypeType(vardft_TimeStamp);
  return table;
}

void TVClass_DBData_Measurements::MESREG_BuildRecord(TVardokMeasurementDatabase& ADatabase,
                                                     const QString& ADataTypeDescriptor, const TVClass_Record& ARecord,
                                                     TVClass_Record& ARegisterRecord) {
  const TVClass_FieldDefs* f = ADatabase.MESREGFields();
  auto set = [&](const char* AName, const QString& AValue) {
    const qint32 i = f->FindFieldIndex(QString::fromLatin1(AName));
    if (i >= 0) ARegisterRecord.SetValue(i, AValue);
  };
  set("SMPID", ARecord.GetValue(2));
  set("INVID", ARecord.GetValue(0));
  set("SMPNAME", ARecord.GetValue(3));
  set("SMPDATE", ARecord.GetValue(4));
  set("SMPTIME", ARecord.GetValue(5));
  set("INV_TYPE", ARecord.GetValue(1));
  set("DAT_TYPE", ADataTypeDescriptor);
  set("PARSMPID", ARecord.GetValue(6));
  set("VARDOKGUID", ARecord.GetValue(7));
}

void TVClass_DBData_Measurements::MesRecordAction(TVardokMeasurementDatabase& ADatabase,
                                                  const TVClass_MeasurementDataType& ADataType, TVClass_Record& GRecord,
                                                  TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  if (ADataType.Option_VardokGUID() && GRecord.GetValue(7).isEmpty()) GRecord.SetValue(7, CreateGUIDString());
  const bool sdm = ADataType.Option_SDM();
  TVDO_DF_ExecuteCommandSet set;

  if (ACmdAction == tecmd_delete) {
    const qint64 smpid = MES_CheckedSMPID(GRecord.GetValue(2));
    QStringList tables = sdm ? QStringList{ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02()}
                             : QStringList{ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(),
                                           ADataType.INFO_TableTabDat()};
    tables << QStringLiteral("MESREG");
    for (const QString& t : tables) {
      auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ADatabase.SchemaTableName(t) + QStringLiteral(" WHERE SMPID = ") +
                    QString::number(smpid);
      set.CommandSet.Add(std::move(cmd));
    }
    ExecuteSet(gw, set);
    return;
  }

  InTransaction(gw, [&] {
    if (ACmdAction == tecmd_insert) {
      if (!(ASaveOptions & (1u << msop_KeepSMPID))) GRecord.SetValue(2, QString::number(MESREG_GetFreeSMPID(ADatabase)));
      ADatabase.CheckAddINVID(GRecord.GetValue(0));
    }
    const qint64 smpid = MES_CheckedSMPID(GRecord.GetValue(2));
    MES_CheckedParentSMPID(GRecord.GetValue(6));
    const QString smpidText = QString::number(smpid);
    if (!(ACmdAction == tecmd_update && (ASaveOptions & (1u << msop_WithOutMESREGUpdate)))) {
      auto reg = MESREG_BuildTable(ADatabase, ADataType);
      TVClass_Record* row = reg->AppendRecord();
      MESREG_BuildRecord(ADatabase, ADataType.Descriptor(), GRecord, *row);
      gw.IDCMD_RecordActionCommand(ACmdAction, row, set, ADatabase.TableName(QStringLiteral("MESREG")),
                                   QStringLiteral("SMPID"), *reg->FieldDefs(), -1, false);
    }
    const TVClass_Table* owner = MacroRecordTable(&GRecord);
    const TVClass_FieldDefs* recordFields = owner ? owner->FieldDefs() : nullptr;
    auto deleteRows = [&](const QString& ATable) {
      auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ADatabase.SchemaTableName(ATable) +
                    QStringLiteral(" WHERE SMPID = ") + smpidText;
      set.CommandSet.Add(std::move(cmd));
    };
    auto parameterRows = [&](const QString& ATable, TMesParameterTable AKind) {
      TMesParameterTableWriter writer(ADatabase, ADataType, ATable, AKind);
      if (recordFields) writer.AppendParameterRows(GRecord, *recordFields);
      writer.MoveInto(set);
    };
    if (sdm) {
      auto tab01 = MES_BuildDatabaseRecordTable(ADatabase, ADataType);
      TVClass_Record* row = tab01->AppendRecord();
      row->MES_MapMemoryToDatabaseRecord(&GRecord);
      gw.IDCMD_RecordActionCommand(ACmdAction, row, set, ADatabase.TableName(ADataType.INFO_TableTab01()),
                                   QStringLiteral("SMPID"), *tab01->FieldDefs(), -1, true);
      if (ACmdAction == tecmd_update) deleteRows(ADataType.INFO_TableTab02());
      parameterRows(ADataType.INFO_TableTab02(), mpt_TAB02);
    } else {
      const std::pair<QString, TMesParameterTable> tables[] = {{ADataType.INFO_TableTabVal(), mpt_VAL01},
                                                              {ADataType.INFO_TableTabTxt(), mpt_TXT01},
                                                              {ADataType.INFO_TableTabDat(), mpt_DAT01}};
      for (const auto& [t, kind] : tables) {
        if (ACmdAction == tecmd_update) deleteRows(t);
        parameterRows(t, kind);
      }
    }
    ExecuteSet(gw, set);
  });
  GRecord.SetRecordState(trst_read);
}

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
  const qint32 batchSize = !gw.SupportArrayDML() ? 10 : (sdm ? 500 : 100);
  const TVClass_FieldDefs& fields = *AMesTable.FieldDefs();
  auto reg = MESREG_BuildTable(ADatabase, ADataType);
  auto tab01 = MES_BuildDatabaseRecordTable(ADatabase, ADataType);
  const QString registerName = ADatabase.TableName(QStringLiteral("MESREG"));

  // The reservation row holds the top of the range, so that a free SMPID asked for
  // meanwhile lies above it. It is committed on its own and always removed again.
  qint64 first = 0;
  bool reserved = false;
  if (newIds) {
    first = MESREG_GetFreeSMPID(ADatabase);
    if (count >= 2) {
      TVClass_Record* row = reg->AppendRecord();
      row->SetValue(reg->FindFieldIndex(QStringLiteral("SMPID")), QString::number(first + count));
      row->SetValue(reg->FindFieldIndex(QStringLiteral("DAT_TYPE")), ADataType.Descriptor());
      gw.IDCMD_RecordActionExecute(tecmd_insert, row, registerName, QStringLiteral("SMPID"), *reg->FieldDefs(), -1,
                                   false);
      reg->ClearRecords();
      reserved = true;
    }
  }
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
      flush();
    });
  } catch (...) {
    try {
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
  const QString condition = QStringLiteral("INVID LIKE '") + AProjectID + gw.MultiJoker() + u'\'';
  TVDO_DF_ExecuteCommandSet set;
  const TVClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  for (const TVClass_MeasurementDataType* root : description ? description->COMPLEX_AllDataTypes() : TMeasurementDataTypeList{}) {
    const QStringList tables = root->Option_SDM() ? QStringList{root->INFO_TableTab01(), root->INFO_TableTab02()}
                                                  : QStringList{root->INFO_TableTabVal(), root->INFO_TableTabTxt(),
                                                                root->INFO_TableTabDat()};
    for (const QString& t : tables) {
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
  ADatabase.DeleteProjectDetails(AProjectID);
}
