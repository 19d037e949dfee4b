// Measurement import: 10,000 CSV rows (one measuring point, a sample moment, a value and a
// note each) read by the import's source reader, built into the import table and written,
// on SQLite (a file in a temporary folder), beside its floor measured in the same run: the
// bare gateway inserting the same register and value rows, prepared once, in batches of
// 500 in one transaction. The counter "x_floor" is the ratio.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/config/vardok_config.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/object_fixture.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/sources/import_sources.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_fixture.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

namespace {

constexpr qint32 kRows = 10000;
const QString kPoint = QStringLiteral("AB12CD0001PEG001");

QString Day(qint32 i) { return QDate(2000, 1, 1).addDays(i).toString(QStringLiteral("dd.MM.yyyy")); }

QByteArray Csv() {
  QByteArray text = "WELL;DATE;TIME;NAME;VALUE;NOTE\r\n";
  for (qint32 i = 0; i < kRows; ++i)
    text += QStringLiteral("Well A;%1;10:00;S%2;%3;note %2\r\n").arg(Day(i)).arg(i).arg(i % 100 * 0.5).toUtf8();
  return text;
}

void Exec(TVDOBASDatabase& db, const QString& sql) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = sql;
  set.CommandSet.Add(std::move(cmd));
  db.VDO_ExecuteCommandSet(set);
}

// The same rows written by the bare gateway into copies of the register and value tables.
double Floor(TVClass_Database& ADb, const TVClass_MeasurementDataType& ALab) {
  TVDOBASDatabase& db = *ADb.VDODatabase();
  TVardokMeasurementDatabase mdb(&ADb);
  mdb.MEASUREMENTS_CheckDataTypeStructures(ALab);
  auto reg = TVClass_DBData_Measurements::MESREG_BuildTable(mdb, ALab);
  TVDO_DF_TabDef regDef, tabDef;
  reg->FieldDefs()->AssignToDFTabDef(regDef);
  mdb.DataTypeTableFields(ALab.INFO_TableTab01())->AssignToDFTabDef(tabDef);
  const QString regName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_REG"));
  const QString tabName = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_TAB"));
  for (const QString& t : {regName, tabName})
    if (db.VDO_TableExists(t)) Exec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(t)));
  Exec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(regName), regDef, *db.DatabaseSettings()->DDL()));
  Exec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(tabName), tabDef, *db.DatabaseSettings()->DDL()));
  TVDO_DF_ExecuteCommand regSQL, tabSQL;
  db.IDCMD_RecordActionSQL(tecmd_insert, regSQL, regName, QStringLiteral("SMPID"), *reg->FieldDefs(), -1, -1);
  db.IDCMD_RecordActionSQL(tecmd_insert, tabSQL, tabName, QStringLiteral("SMPID"),
                           *mdb.DataTypeTableFields(ALab.INFO_TableTab01()), -1, -1);
  const TVClass_FieldDefs& regFields = *reg->FieldDefs();
  const TVClass_FieldDefs& tabFields = *mdb.DataTypeTableFields(ALab.INFO_TableTab01());
  const auto set = [](TVDO_DF_DataRecord* r, const TVClass_FieldDefs& f, const char* name, const QString& v) {
    const qint32 i = f.FindFieldIndex(QLatin1String(name));
    if (i >= 0) r->SetStringValue(i, v);
  };
  QElapsedTimer timer;
  timer.start();
  db.VDO_BeginTransaction();
  for (qint32 start = 0; start < kRows; start += 500) {
    TVDO_DF_ExecuteCommandSet commands;
    auto r = std::make_unique<TVDO_DF_ExecuteCommand>();
    auto t = std::make_unique<TVDO_DF_ExecuteCommand>();
    r->SQLCmd = regSQL.SQLCmd;
    r->TabDef.Assign(regDef);
    t->SQLCmd = tabSQL.SQLCmd;
    t->TabDef.Assign(tabDef);
    for (qint32 i = start; i < start + 500 && i < kRows; ++i) {
      const QString id = QString::number(i + 1);
      TVDO_DF_DataRecord* a = r->AppendRecord();
      set(a, regFields, "SMPID", id);
      set(a, regFields, "INVID", kPoint);
      set(a, regFields, "SMPNAME", QStringLiteral("S%1").arg(i));
      set(a, regFields, "SMPDATE", Day(i));
      set(a, regFields, "SMPTIME", QStringLiteral("10:00"));
      set(a, regFields, "DAT_TYPE", QStringLiteral("LAB"));
      set(a, regFields, "INVTYPE", QStringLiteral("PEG"));
      TVDO_DF_DataRecord* b = t->AppendRecord();
      set(b, tabFields, "SMPID", id);
      set(b, tabFields, "INVID", kPoint);
      set(b, tabFields, "VALUE", QString::number(i % 100 * 0.5));
      set(b, tabFields, "NOTE", QStringLiteral("note %1").arg(i));
    }
    commands.CommandSet.Add(std::move(r));
    commands.CommandSet.Add(std::move(t));
    db.VDO_ExecuteCommandSet(commands);
  }
  db.VDO_CommitTransaction();
  return timer.nsecsElapsed() / 1e6;
}

void BM_MeasurementImportSQLite(benchmark::State& state) {
  object_test::InitRegistry();
  QTemporaryDir dir;
  SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  CreateVardokConfig(dir.path());
  TDbServerDatabase server(QStringLiteral("sqlite"), dir.filePath(QStringLiteral("import.db")));
  std::unique_ptr<TVClass_Databases> databases;
  TVClass_Database* db = OpenServerDataPool(server, databases);
  if (!db) {
    state.SkipWithError("the database did not open");
    for (auto _ : state) {
    }
    return;
  }
  VardokDictionaryRegistration = TVClass_DictionaryRegistration::CreateRoot();
  auto description = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* lab = AddTestDataType(*description->DataTypes(), "LAB", "Lab values");
  TVClass_MeasurementParameterGroup* group =
      AddTestGroup(*lab, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}, {"NOTE", "C", 40, "Note"}});
  group->ParamDefs()->FieldDef(0)->SetField_Dec(3);
  AddTestInvType(*description, "PEG", 1, {"LAB"});
  db->MEASUREMENTS_ROOT_AddDataType(*lab, 0, nullptr, nullptr);
  const TVClass_MeasurementDataType& stored = *db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("LAB"));
  const QByteArray csv = Csv();
  double ours = 0, floor = 0, build = 0, write = 0;
  for (auto _ : state) {
    Exec(*db->VDODatabase(), QStringLiteral("DELETE FROM ") + TVardokMeasurementDatabase(db).SchemaTableName(QStringLiteral("MESREG")));
    QElapsedTimer timer;
    timer.start();
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(VMesImportMesData_MesData);
    imp->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
    imp->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("LAB"));
    imp->ParameterLink()->SetupDataTypeFields(&stored, false);
    imp->ParameterLink()->ImportLinks({QStringLiteral("SMPDATE=DATE"), QStringLiteral("SMPTIME=TIME"),
                                       QStringLiteral("SMPNAME=NAME"), QStringLiteral("VALUE=VALUE"),
                                       QStringLiteral("NOTE=NOTE")});
    imp->MesPointLink()->AddLink(kPoint, QStringLiteral("Well A"));
    imp->MesPointLink()->PrepareAddedLinks(QStringLiteral("WELL"));
    auto source = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText(csv, u';', true, 0, *source);
    QElapsedTimer step;
    step.start();
    imp->BuildDataTypeImportData(db, source.get());
    build += step.nsecsElapsed() / 1e6;
    step.restart();
    imp->ExecuteDataTypeImportData(source.get());
    write += step.nsecsElapsed() / 1e6;
    ours += timer.nsecsElapsed() / 1e6;
    if (imp->CountNewRecords != kRows) state.SkipWithError("not every row was new");
    floor += Floor(*db, stored);
  }
  state.counters["x_floor"] = ours / floor;
  state.counters["floor_ms"] = floor / double(state.iterations());
  state.counters["build_ms"] = build / double(state.iterations());
  state.counters["write_ms"] = write / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRows);
  databases.reset();
  FreeVardokDictionaryRegistration();
  FreeVardokConfig();
}
BENCHMARK(BM_MeasurementImportSQLite)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
