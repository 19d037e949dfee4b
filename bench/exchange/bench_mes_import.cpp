// Measurement import: 10,000 CSV rows (one measuring point, a sample moment, a value and a
// note each) read by the import's source reader, built into the import table and written,
// on SQLite (a file in a temporary folder) and on PostgreSQL (bench_servers.h), each beside
// its floor measured in the same run: the bare gateway inserting the same register and
// value rows into tables with the same indexes, prepared once, in batches of 500 in one
// transaction. The counter "x_floor" is the ratio.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_measurement_floor.h"
#include "bench_servers.h"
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

// The same rows written by the bare gateway into copies of the register and value tables.
double Floor(TVClass_Database& ADb, const TVClass_MeasurementDataType& ALab) {
  TVardokMeasurementDatabase mdb(&ADb);
  return BenchMeasurementFloorMs(mdb, ALab, kRows, [](qint32 i, TBenchFloorRow& row) {
    const QString id = QString::number(i + 1);
    BenchSetColumn(row.Register, row.RegisterFields, "SMPID", id);
    BenchSetColumn(row.Register, row.RegisterFields, "INVID", kPoint);
    BenchSetColumn(row.Register, row.RegisterFields, "SMPNAME", QStringLiteral("S%1").arg(i));
    BenchSetColumn(row.Register, row.RegisterFields, "SMPDATE", Day(i));
    BenchSetColumn(row.Register, row.RegisterFields, "SMPTIME", QStringLiteral("10:00"));
    BenchSetColumn(row.Register, row.RegisterFields, "DAT_TYPE", QStringLiteral("LAB"));
    BenchSetColumn(row.Register, row.RegisterFields, "INV_TYPE", QStringLiteral("PEG"));
    BenchSetColumn(row.Values, row.ValueFields, "SMPID", id);
    BenchSetColumn(row.Values, row.ValueFields, "INVID", kPoint);
    BenchSetColumn(row.Values, row.ValueFields, "VALUE", QString::number(i % 100 * 0.5));
    BenchSetColumn(row.Values, row.ValueFields, "NOTE", QStringLiteral("note %1").arg(i));
  });
}

void ImportBench(benchmark::State& state, const QString& AServer) {
  object_test::InitRegistry();
  // The server's facts are in the env file the data pool reads.
  if (AServer != QLatin1String("sqlite")) BenchPostgresEnvFile();
  QTemporaryDir dir;
  SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  CreateVardokConfig(dir.path());
  TDbServerDatabase server(AServer, dir.filePath(QStringLiteral("import.db")));
  std::unique_ptr<TVClass_Databases> databases;
  TVClass_Database* db = OpenServerDataPool(server, databases);
  if (!db) {
    state.SkipWithError(AServer == QLatin1String("sqlite") ? "the database did not open"
                                                           : "no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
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
    BenchExec(*db->VDODatabase(), QStringLiteral("DELETE FROM ") + TVardokMeasurementDatabase(db).SchemaTableName(QStringLiteral("MESREG")));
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
void BM_MeasurementImportSQLite(benchmark::State& state) { ImportBench(state, QStringLiteral("sqlite")); }
BENCHMARK(BM_MeasurementImportSQLite)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The benchmark's PostgreSQL server (bench_servers.h), in a schema of its own.
void BM_MeasurementImportPostgreSQL(benchmark::State& state) { ImportBench(state, QStringLiteral("pg")); }
BENCHMARK(BM_MeasurementImportPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
