// Bulk insert of 100,000 measurement records (small data model: register row and
// one row per sample with three values) through the measurement service, with new
// sample ids, on SQLite (a file in a temporary folder) and on PostgreSQL
// (VARDOK_BENCH_PG), each beside its floor measured in the same run: the bare
// gateway inserting the same register and sample rows, prepared once, in batches of
// 500 in one transaction. The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_measurement_floor.h"
#include "bench_postgres.h"

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_fixture.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

constexpr qint32 kRecords = 100000;
QMap<QString, double> gMillis;

void DropTables(TVDOBASDatabase& db) {
  for (const char* t : {"MES_MESREG", "MES_HYDTAB01", "MES_HYDTAB02", "MES_HYSTAB01", "MES_HYSTAB02", "MES_HYTTAB01",
                        "MES_HYTTAB02", "BENCH_REG", "BENCH_TAB"}) {
    const QString name = db.VDO_GetPrefixTabName(QString::fromLatin1(t));
    if (db.VDO_TableExists(name)) BenchExec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(name)));
  }
}

QString Invid(qint32 i) { return QStringLiteral("0A1234%1GWM001").arg(i % 9000 + 1, 4, 10, QLatin1Char('0')); }

// The same rows written by the bare gateway into copies of the two tables.
double Floor(TVardokMeasurementDatabase& mdb, const TVClass_MeasurementDataType& hyd) {
  return BenchMeasurementFloorMs(mdb, hyd, kRecords, [](qint32 i, TBenchFloorRow& row) {
    const QString id = QString::number(i + 1);
    TVDO_DF_DataRecord& a = row.Register;
    a.SetStringValue(0, id);
    a.SetStringValue(1, Invid(i));
    a.SetStringValue(2, QStringLiteral("S") + id);
    a.SetStringValue(3, QStringLiteral("01.02.2024"));
    a.SetStringValue(4, QStringLiteral("10:00"));
    a.SetStringValue(5, QStringLiteral("GWM"));
    a.SetStringValue(6, QStringLiteral("HYD"));
    TVDO_DF_DataRecord& b = row.Values;
    b.SetStringValue(0, Invid(i));
    b.SetStringValue(1, QStringLiteral("GWM"));
    b.SetStringValue(2, id);
    b.SetStringValue(3, QStringLiteral("S") + id);
    b.SetStringValue(4, QStringLiteral("01.02.2024"));
    b.SetStringValue(5, QStringLiteral("10:00"));
    b.SetStringValue(6, QString::number(i % 100));
    b.SetStringValue(7, QString::number(i % 50));
    b.SetStringValue(8, QString::number(i % 70));
  });
}

void BulkInsert(benchmark::State& state, TVDOBASDatabase& db, const QString& tag) {
  DropTables(db);
  auto description = MakeTestDescription();
  const TVClass_MeasurementDataType& hyd = *description->DATATYPE_COMPLEX_FindDataType(QStringLiteral("HYD"));
  auto service = TVClass_DBData_Measurements::CreateLocal();
  double insertMs = 0, floorMs = 0;
  qint32 runs = 0;
  for (auto _ : state) {
    DropTables(db);
    // A new view of the database: the tables of the last run are gone.
    TVardokMeasurementDatabase mdb(&db, description.get());
    auto table = TVClass_Table::CreateRoot();
    hyd.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(table->FieldDefs(), dtfltp_CompleteTable);
    for (qint32 i = 0; i < kRecords; ++i) {
      TVClass_Record* r = table->AppendRecord();
      r->SetValue(0, Invid(i));
      r->SetValue(1, QStringLiteral("GWM"));
      r->SetValue(3, QStringLiteral("S%1").arg(i + 1));
      r->SetValue(4, QStringLiteral("01.02.2024"));
      r->SetValue(5, QStringLiteral("10:00"));
      r->SetValue(8, QString::number(i % 100));
      r->SetValue(9, QString::number(i % 50));
      r->SetValue(10, QString::number(i % 70));
    }
    QElapsedTimer timer;
    timer.start();
    service->InsertMesTableData(mdb, hyd, *table, 2393, 1u << msop_NewSMPID);
    insertMs += timer.nsecsElapsed() / 1e6;
    floorMs += Floor(mdb, hyd);
    ++runs;
  }
  gMillis.insert(QStringLiteral("insert ") + tag, insertMs / runs);
  gMillis.insert(QStringLiteral("floor ") + tag, floorMs / runs);
  DropTables(db);
}

void Init() {
  static bool done = false;
  if (done) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  done = true;
}

void BM_MeasurementsSQLite(benchmark::State& state) {
  Init();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) {
    state.SkipWithError("no temporary file");
    return;
  }
  f.close();
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHMES"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  BulkInsert(state, db, QStringLiteral("sqlite"));
}
BENCHMARK(BM_MeasurementsSQLite)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_MeasurementsPostgreSQL(benchmark::State& state) {
  Init();
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) {
    state.SkipWithError("VARDOK_BENCH_PG names no PostgreSQL connection file");
    for (auto _ : state) {
    }
    return;
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHMESPG"));
  db.VDO_OpenConnection(cs, QString(), true);
  BulkInsert(state, db, QStringLiteral("pg"));
}
BENCHMARK(BM_MeasurementsPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const char* tag : {"sqlite", "pg"}) {
    const QString a = QStringLiteral("insert ") + QString::fromLatin1(tag);
    const QString b = QStringLiteral("floor ") + QString::fromLatin1(tag);
    if (!gMillis.contains(a) || gMillis.value(b) <= 0) continue;
    std::printf("%-14s %9.1f ms   %-12s %9.1f ms   ratio %.2f\n", qPrintable(a), gMillis.value(a), qPrintable(b),
                gMillis.value(b), gMillis.value(a) / gMillis.value(b));
  }
  return 0;
}
