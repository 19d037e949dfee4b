#pragma once
// The floor of the measurement benchmarks: the bare gateway inserting register and
// TAB01 rows of a data type into copies of those two tables ("BENCH_REG" and
// "BENCH_TAB", made again each run, with the indexes of the tables they copy), each
// statement prepared once, in batches of 500 rows in one transaction.

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

inline void BenchExec(TVDOBASDatabase& ADb, const QString& ASQL) { ADb.ExecuteSQL(ASQL); }

// One row of each table; the field lists give the columns' positions.
struct TBenchFloorRow {
  TVDO_DF_DataRecord& Register;
  const TVClass_FieldDefs& RegisterFields;
  TVDO_DF_DataRecord& Values;
  const TVClass_FieldDefs& ValueFields;
};

// Sets the column of that name when the table has it.
inline void BenchSetColumn(TVDO_DF_DataRecord& ARow, const TVClass_FieldDefs& AFields, const char* AName,
                           const QString& AValue) {
  const qint32 i = AFields.FindFieldIndex(QLatin1String(AName));
  if (i >= 0) ARow.SetStringValue(i, AValue);
}

// Milliseconds of writing ARows rows, AFill(index, row) filling each.
inline double BenchMeasurementFloorMs(TVardokMeasurementDatabase& AMdb, const TVClass_MeasurementDataType& AType,
                                      qint32 ARows, const std::function<void(qint32, TBenchFloorRow&)>& AFill) {
  TVDOBASDatabase& db = *AMdb.Gateway();
  AMdb.MEASUREMENTS_CheckDataTypeStructures(AType);
  auto reg = TVClass_DBData_Measurements::MESREG_BuildTable(AMdb, AType);
  const TVClass_FieldDefs& regFields = *reg->FieldDefs();
  const TVClass_FieldDefs& tabFields = *AMdb.DataTypeTableFields(AType.INFO_TableTab01());
  TVDO_DF_TabDef regDef, tabDef;
  regFields.AssignToDFTabDef(regDef);
  tabFields.AssignToDFTabDef(tabDef);
  const QString regName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_REG"));
  const QString tabName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_TAB"));
  for (const QString& t : {regName, tabName})
    if (db.VDO_TableExists(t)) BenchExec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(t)));
  BenchExec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(regName), regDef, *db.DatabaseSettings()->DDL()));
  BenchExec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(tabName), tabDef, *db.DatabaseSettings()->DDL()));
  // The copies carry the indexes of the tables they copy: their upkeep is the database's
  // work, which the product's writes pay as well.
  db.VDOCreateIndexTable(regDef, regName, {QStringLiteral("INVID,DAT_TYPE")});
  db.VDOCreateIndexTable(tabDef, tabName, {QStringLiteral("INVID,SMPDATE")});
  TVDO_DF_ExecuteCommand regSQL, tabSQL;
  db.IDCMD_RecordActionSQL(tecmd_insert, regSQL, regName, QStringLiteral("SMPID"), regFields, -1, -1);
  db.IDCMD_RecordActionSQL(tecmd_insert, tabSQL, tabName, QStringLiteral("SMPID"), tabFields, -1, -1);
  QElapsedTimer timer;
  timer.start();
  db.VDO_BeginTransaction();
  for (qint32 start = 0; start < ARows; start += 500) {
    TVDO_DF_ExecuteCommandSet set;
    auto r = std::make_unique<TVDO_DF_ExecuteCommand>();
    auto t = std::make_unique<TVDO_DF_ExecuteCommand>();
    r->SQLCmd = regSQL.SQLCmd;
    r->TabDef.Assign(regDef);
    t->SQLCmd = tabSQL.SQLCmd;
    t->TabDef.Assign(tabDef);
    for (qint32 i = start; i < start + 500 && i < ARows; ++i) {
      TBenchFloorRow row{*r->AppendRecord(), regFields, *t->AppendRecord(), tabFields};
      AFill(i, row);
    }
    set.CommandSet.Add(std::move(r));
    set.CommandSet.Add(std::move(t));
    db.VDO_ExecuteCommandSet(set);
  }
  db.VDO_CommitTransaction();
  return timer.nsecsElapsed() / 1e6;
}
