#pragma once
// The floor of the measurement benchmarks: the bare gateway inserting register and
// TAB01 rows of a data type into copies of those two tables ("BENCH_REG" and
// "BENCH_TAB", made again each run, with the indexes of the tables they copy), each
// statement prepared once, in batches of 500 rows in one transaction.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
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

// The floor's copies of a data type's register and TAB01 tables, made again (empty, with
// the indexes of the tables they copy: their upkeep is the database's work, which the
// product's writes pay as well).
struct TBenchFloorTables {
  std::unique_ptr<TVClass_Table> Register;  // the register's structure
  const TVClass_FieldDefs* RegisterFields = nullptr;
  const TVClass_FieldDefs* ValueFields = nullptr;
  TVDO_DF_TabDef RegisterDef, ValueDef;
  QString RegisterName, ValueName;  // prefixed
};

inline void BenchCreateFloorTables(TVardokMeasurementDatabase& AMdb, const TVClass_MeasurementDataType& AType,
                                   TBenchFloorTables& t) {
  TVDOBASDatabase& db = *AMdb.Gateway();
  AMdb.MEASUREMENTS_CheckDataTypeStructures(AType);
  t.Register = TVClass_DBData_Measurements::MESREG_BuildTable(AMdb, AType);
  t.RegisterFields = t.Register->FieldDefs();
  t.ValueFields = AMdb.DataTypeTableFields(AType.INFO_TableTab01());
  t.RegisterFields->AssignToDFTabDef(t.RegisterDef);
  t.ValueFields->AssignToDFTabDef(t.ValueDef);
  t.RegisterName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_REG"));
  t.ValueName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_TAB"));
  for (const QString& name : {t.RegisterName, t.ValueName})
    if (db.VDO_TableExists(name)) BenchExec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(name)));
  BenchExec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(t.RegisterName), t.RegisterDef, *db.DatabaseSettings()->DDL()));
  BenchExec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(t.ValueName), t.ValueDef, *db.DatabaseSettings()->DDL()));
  db.VDOCreateIndexTable(t.RegisterDef, t.RegisterName, {QStringLiteral("INVID,DAT_TYPE")});
  db.VDOCreateIndexTable(t.ValueDef, t.ValueName, {QStringLiteral("INVID,SMPDATE")});
}

// Milliseconds of writing ARows rows, AFill(index, row) filling each.
inline double BenchMeasurementFloorMs(TVardokMeasurementDatabase& AMdb, const TVClass_MeasurementDataType& AType,
                                      qint32 ARows, const std::function<void(qint32, TBenchFloorRow&)>& AFill) {
  TVDOBASDatabase& db = *AMdb.Gateway();
  TBenchFloorTables tables;
  BenchCreateFloorTables(AMdb, AType, tables);
  const TVClass_FieldDefs& regFields = *tables.RegisterFields;
  const TVClass_FieldDefs& tabFields = *tables.ValueFields;
  const TVDO_DF_TabDef& regDef = tables.RegisterDef;
  const TVDO_DF_TabDef& tabDef = tables.ValueDef;
  const QString& regName = tables.RegisterName;
  const QString& tabName = tables.ValueName;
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

// Whether the product's table and the floor's copy hold the same rows: every column of the
// field list but the row's GUID (made anew by each write), read through the gateway a page
// of rows at a time in the order of SMPID, so that millions of rows are never held whole.
// The first difference goes to stderr.
inline bool BenchSameRows(TVDOBASDatabase& ADb, const QString& AProductTable, const QString& AFloorTable,
                          const TVClass_FieldDefs& AFields) {
  QStringList columns;
  for (qint32 i = 0; i < AFields.Count(); ++i)
    if (AFields.FieldDef(i)->Field_Name().compare(QLatin1String("VARDOKGUID"), Qt::CaseInsensitive) != 0)
      columns << AFields.FieldDef(i)->Field_Name();
  const qint32 key = qint32(columns.indexOf(QStringLiteral("SMPID")));
  if (key < 0) return false;
  const auto page = [&](const QString& ATable, const QString& AAfter) {
    auto table = TVClass_Table::CreateRoot();
    ADb.ReadUnstructuredTableData(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                                      ADb.VDO_GetSchemaTabName(ATable) +
                                      (AAfter.isEmpty() ? QString() : QStringLiteral(" WHERE SMPID > ") + AAfter) +
                                      QStringLiteral(" ORDER BY SMPID LIMIT 50000"),
                                  *table, {});
    return table;
  };
  QString afterProduct, afterFloor;
  qint64 rows = 0;
  for (;;) {
    const auto product = page(AProductTable, afterProduct);
    const auto floor = page(AFloorTable, afterFloor);
    if (product->GetRecordCount() != floor->GetRecordCount()) {
      std::fprintf(stderr, "%s and %s differ in their rows after row %lld\n", qPrintable(AProductTable),
                   qPrintable(AFloorTable), static_cast<long long>(rows));
      return false;
    }
    if (product->GetRecordCount() == 0) return rows > 0;
    for (qint32 r = 0; r < product->GetRecordCount(); ++r)
      for (qsizetype c = 0; c < columns.size(); ++c) {
        const QString a = product->GetRecord(r)->GetValue(qint32(c));
        const QString b = floor->GetRecord(r)->GetValue(qint32(c));
        if (a == b) continue;
        std::fprintf(stderr, "row %lld, %s: \"%s\" in %s, \"%s\" in %s\n", static_cast<long long>(rows + r),
                     qPrintable(columns.at(c)), qPrintable(a), qPrintable(AProductTable), qPrintable(b),
                     qPrintable(AFloorTable));
        return false;
      }
    rows += product->GetRecordCount();
    afterProduct = product->GetRecord(product->GetRecordCount() - 1)->GetValue(key);
    afterFloor = floor->GetRecord(floor->GetRecordCount() - 1)->GetValue(key);
  }
}
