// Measurement import: 10,000 CSV rows (one measuring point, a sample moment, a value and a
// note each) in a file, read a batch of rows at a time by the import's delimited source and
// built and written batch by batch, on SQLite (a file in a temporary folder) and on
// PostgreSQL (bench_servers.h), each beside its floor measured in the same run: the bare
// gateway inserting the same register and value rows into tables with the same indexes,
// prepared once, in batches of 500 in one transaction. The counter "x_floor" is the ratio,
// "same_rows" 1 when both wrote the same register and value rows. Before it the growth:
// 10,000, 100,000, 1,000,000 and 3,000,000 rows, each in a child process of its own
// (bench_child.h), with the time a row of the import and of its floor, the peak resident
// memory against 500 MB, what opening the source and the import add to the memory at the
// start, and the peak over the set-up against the size of the CSV file; the last line is the
// time a row at the largest size over the smallest (linear growth gives 1), and what the
// import adds to the memory at 3,000,000 rows against 100,000 (bounded by the batch, it adds
// no more, within 20 MB). A peak over 500 MB or memory that grows with the rows fails the
// benchmark; the short run takes 2,000, 100,000 and 200,000 rows. The stored rows are
// compared with the floor's a page at a time (BenchSameRows), so that the check holds
// neither table whole; an import that fails, leaves rows out or writes other rows than its
// floor fails the benchmark with the reason, and its ratio is not given.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_child.h"
#include "bench_measurement_floor.h"
#include "bench_servers.h"
#include "framework/config/vardok_config.h"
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

const qint32 kRows = BenchSize(10000, 2000);
const QString kPoint = QStringLiteral("AB12CD0001PEG001");

// Row i's sample moment: four a day (06:00, 10:00, 14:00, 18:00), so that 3,000,000 rows
// stay within the dates the columns hold.
QString Day(qint32 i) { return QDate(2000, 1, 1).addDays(i / 4).toString(QStringLiteral("dd.MM.yyyy")); }
QString Time(qint32 i) { return QTime(6 + 4 * (i % 4), 0).toString(QStringLiteral("hh:mm")); }

// The CSV file of ARows rows, written a part at a time; its size in bytes.
qint64 WriteCsv(const QString& AFileName, qint32 ARows) {
  QFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly)) return 0;
  QByteArray text = "WELL;DATE;TIME;NAME;VALUE;NOTE\r\n";
  for (qint32 i = 0; i < ARows; ++i) {
    text += QStringLiteral("Well A;%1;%2;S%3;%4;note %3\r\n").arg(Day(i), Time(i)).arg(i).arg(i % 100 * 0.5).toUtf8();
    if (text.size() > (1 << 20)) {
      file.write(text);
      text.clear();
    }
  }
  file.write(text);
  return file.size();
}

// The same rows written by the bare gateway into copies of the register and value tables.
// Broken on purpose, it writes every second row only.
double Floor(TVClass_Database& ADb, const TVClass_MeasurementDataType& ALab, qint32 ARows) {
  TVardokMeasurementDatabase mdb(&ADb);
  return BenchMeasurementFloorMs(mdb, ALab, BenchBreakFloor() ? ARows / 2 : ARows, [](qint32 i, TBenchFloorRow& row) {
    const QString id = QString::number(i + 1);
    BenchSetColumn(row.Register, row.RegisterFields, "SMPID", id);
    BenchSetColumn(row.Register, row.RegisterFields, "INVID", kPoint);
    BenchSetColumn(row.Register, row.RegisterFields, "SMPNAME", QStringLiteral("S%1").arg(i));
    BenchSetColumn(row.Register, row.RegisterFields, "SMPDATE", Day(i));
    BenchSetColumn(row.Register, row.RegisterFields, "SMPTIME", Time(i));
    BenchSetColumn(row.Register, row.RegisterFields, "DAT_TYPE", QStringLiteral("LAB"));
    BenchSetColumn(row.Register, row.RegisterFields, "INV_TYPE", QStringLiteral("PEG"));
    BenchSetColumn(row.Values, row.ValueFields, "SMPID", id);
    BenchSetColumn(row.Values, row.ValueFields, "INVID", kPoint);
    BenchSetColumn(row.Values, row.ValueFields, "INVTYPE", QStringLiteral("PEG"));
    BenchSetColumn(row.Values, row.ValueFields, "SMPNAME", QStringLiteral("S%1").arg(i));
    BenchSetColumn(row.Values, row.ValueFields, "SMPDATE", Day(i));
    BenchSetColumn(row.Values, row.ValueFields, "SMPTIME", Time(i));
    BenchSetColumn(row.Values, row.ValueFields, "VALUE", QString::number(i % 100 * 0.5));
    BenchSetColumn(row.Values, row.ValueFields, "NOTE", QStringLiteral("note %1").arg(i));
  });
}

// The database of a run with the data type the rows go to, made alike by the timed case and
// the growth children, and removed (with its folder) when the run ends.
class TImportRun {
 public:
  explicit TImportRun(const QString& AServer) {
    object_test::InitRegistry();
    // The server's facts are in the env file the data pool reads.
    if (AServer != QLatin1String("sqlite")) BenchPostgresEnvFile();
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    CreateVardokConfig(FDir.path());
    FServer = std::make_unique<TDbServerDatabase>(AServer, FDir.filePath(QStringLiteral("import.db")));
    FDb = OpenServerDataPool(*FServer, FDatabases);
    if (!FDb) return;
    VardokDictionaryRegistration = TVClass_DictionaryRegistration::CreateRoot();
    FDescription = TVClass_MeasurementDescription::CreateRoot();
    TVClass_MeasurementDataType* lab = AddTestDataType(*FDescription->DataTypes(), "LAB", "Lab values");
    TVClass_MeasurementParameterGroup* group =
        AddTestGroup(*lab, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}, {"NOTE", "C", 40, "Note"}});
    group->ParamDefs()->FieldDef(0)->SetField_Dec(3);
    AddTestInvType(*FDescription, "PEG", 1, {"LAB"});
    FDb->MEASUREMENTS_ROOT_AddDataType(*lab, 0, nullptr, nullptr);
    FStored = FDb->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("LAB"));
  }
  ~TImportRun() {
    FDatabases.reset();
    FServer.reset();
    if (FDb) FreeVardokDictionaryRegistration();
    FreeVardokConfig();
  }
  TImportRun(const TImportRun&) = delete;
  TImportRun& operator=(const TImportRun&) = delete;

  // Nil when the database did not open.
  TVClass_Database* Db() const { return FStored ? FDb : nullptr; }
  const TVClass_MeasurementDataType& Stored() const { return *FStored; }

  // After an import and its floor: whether both wrote the same register and value rows.
  bool SameRowsAsFloor() const {
    TVardokMeasurementDatabase mdb(FDb);
    mdb.MEASUREMENTS_CheckDataTypeStructures(*FStored);
    TVDOBASDatabase& gw = *FDb->VDODatabase();
    const auto reg = TVClass_DBData_Measurements::MESREG_BuildTable(mdb, *FStored);
    return BenchSameRows(gw, mdb.TableName(QStringLiteral("MESREG")),
                           gw.VDO_GetPrefixTabName(QStringLiteral("BENCH_REG")), *reg->FieldDefs()) &&
           BenchSameRows(gw, mdb.TableName(FStored->INFO_TableTab01()),
                           gw.VDO_GetPrefixTabName(QStringLiteral("BENCH_TAB")),
                           *mdb.DataTypeTableFields(FStored->INFO_TableTab01()));
  }

  // The CSV file of the run's folder.
  QString CsvFile() const { return FDir.filePath(QStringLiteral("rows.csv")); }

  // One import of the CSV file into the emptied register and value table: the milliseconds of
  // opening the source (which reads the file once for its columns and rows) and of building
  // and writing, the resident memory after the source is opened (MB); the number of new
  // records.
  qint32 Import(double& AReadMs, double& AImportMs, double& ASourceReadMB) {
    const TVardokMeasurementDatabase mdb(FDb);
    for (const QString& table : {QStringLiteral("MESREG"), FStored->INFO_TableTab01()})
      BenchExec(*FDb->VDODatabase(), QStringLiteral("DELETE FROM ") + mdb.SchemaTableName(table));
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(VMesImportMesData_MesData);
    imp->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
    imp->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("LAB"));
    imp->ParameterLink()->SetupDataTypeFields(FStored, false);
    imp->ParameterLink()->ImportLinks({QStringLiteral("SMPDATE=DATE"), QStringLiteral("SMPTIME=TIME"),
                                       QStringLiteral("SMPNAME=NAME"), QStringLiteral("VALUE=VALUE"),
                                       QStringLiteral("NOTE=NOTE")});
    imp->MesPointLink()->AddLink(kPoint, QStringLiteral("Well A"));
    imp->MesPointLink()->PrepareAddedLinks(QStringLiteral("WELL"));
    QElapsedTimer step;
    step.start();
    TImportDelimitedSource source(std::make_unique<TImportDelimitedReader>(CsvFile(), u';', 0), true);
    ASourceReadMB = BenchStatusMB("VmRSS:");
    AReadMs = step.nsecsElapsed() / 1e6;
    step.restart();
    imp->ImportDataTypeData(FDb, source);
    AImportMs = step.nsecsElapsed() / 1e6;
    return imp->CountNewRecords;
  }

 private:
  QTemporaryDir FDir;
  std::unique_ptr<TDbServerDatabase> FServer;
  std::unique_ptr<TVClass_Databases> FDatabases;
  std::unique_ptr<TVClass_MeasurementDescription> FDescription;
  TVClass_Database* FDb = nullptr;
  const TVClass_MeasurementDataType* FStored = nullptr;
};

void ImportBench(benchmark::State& state, const QString& AServer) {
  TImportRun run(AServer);
  TVClass_Database* db = run.Db();
  if (!db) {
    state.SkipWithError(AServer == QLatin1String("sqlite") ? "the database did not open"
                                                           : "no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    for (auto _ : state) {
    }
    return;
  }
  WriteCsv(run.CsvFile(), kRows);
  double ours = 0, floor = 0, read = 0, import = 0;
  for (auto _ : state) {
    double r = 0, i = 0, unused = 0;
    const qint32 added = run.Import(r, i, unused);
    if (added != kRows)
      return BenchFail(state, QStringLiteral("the import on %1 added %2 of %3 rows").arg(AServer).arg(added).arg(kRows));
    read += r;
    import += i;
    ours += r + i;
    floor += Floor(*db, run.Stored(), kRows);
  }
  if (!run.SameRowsAsFloor())
    return BenchFail(state, QStringLiteral("the import on %1 wrote other rows than its floor").arg(AServer));
  state.counters["same_rows"] = 1;
  state.counters["x_floor"] = ours / floor;
  state.counters["floor_ms"] = floor / double(state.iterations());
  state.counters["read_ms"] = read / double(state.iterations());
  state.counters["import_ms"] = import / double(state.iterations());
  state.SetLabel("floor: the bare gateway inserting the same register and value rows in one transaction");
  state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_MeasurementImportSQLite(benchmark::State& state) { ImportBench(state, QStringLiteral("sqlite")); }
BENCHMARK(BM_MeasurementImportSQLite)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(2))->UseRealTime();

// The benchmark's PostgreSQL server (bench_servers.h), in a schema of its own.
void BM_MeasurementImportPostgreSQL(benchmark::State& state) { ImportBench(state, QStringLiteral("pg")); }
BENCHMARK(BM_MeasurementImportPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(2))->UseRealTime();

// The import at growing sizes, each in a child process: the time a row of the import and of
// its floor, the peak resident memory against 500 MB, and what opening the source and the
// import add to the memory at the start.
void ImportGrowth(const QString& AServer) {
  // The short run's sizes still pass the batch many times over.
  const std::vector<qint32> sizes =
      BenchShort() ? std::vector<qint32>{2000, 100000, 200000} : std::vector<qint32>{10000, 100000, 1000000, 3000000};
  const qint32 middle = sizes[1], largest = sizes.back();
  constexpr double kPeakLimitMB = 500;
  // What the largest import may add to the memory over what the second size adds.
  constexpr double kFlatWithinMB = 20;
  double first = 0, last = 0, addedAtMiddle = -1, addedAtLargest = -1;
  for (const qint32 rows : sizes) {
    const std::vector<double> f = BenchInChild([&]() -> std::vector<double> {
      const double start = BenchStatusMB("VmRSS:");
      TImportRun run(AServer);
      if (!run.Db()) return {};
      const double csvBytes = double(WriteCsv(run.CsvFile(), rows));
      const double ready = BenchStatusMB("VmRSS:");
      double read = 0, import = 0, withSource = 0;
      const qint32 added = run.Import(read, import, withSource);
      // Broken on purpose ("grows"), the import keeps 400 bytes a row, as one that holds
      // its rows would: the memory check must fail the run.
      std::string held;
      if (BenchBreakFloor("grows")) held.assign(size_t(rows) * 400, 'x');
      const double peak = BenchStatusMB("VmHWM:");
      const double floor = Floor(*run.Db(), run.Stored(), rows);
      return {read + import, floor, start, ready, withSource, peak, double(added), csvBytes,
              run.SameRowsAsFloor() ? 1.0 : 0.0, import};
    });
    if (f.size() != 10) {
      BenchFail(QStringLiteral("the import of %1 rows on %2 failed").arg(rows).arg(AServer));
      continue;
    }
    const bool allNew = BenchExpect(qint64(f[6]) == rows, QStringLiteral("the import of %1 rows on %2 added %3 rows")
                                                              .arg(rows)
                                                              .arg(AServer)
                                                              .arg(qint64(f[6])));
    const bool same = BenchExpect(f[8] > 0, QStringLiteral("the import of %1 rows on %2 wrote other rows than its floor")
                                                .arg(rows)
                                                .arg(AServer));
    const double perRow = f[0] * 1000.0 / rows;
    if (rows == sizes[0]) first = perRow;
    last = perRow;
    // What the import adds over the set-up (the run's database and the CSV file written).
    const double addedMB = f[5] - f[3];
    if (rows == middle) addedAtMiddle = addedMB;
    if (rows == largest) addedAtLargest = addedMB;
    if (allNew && same)
      BenchReport("import of %d rows, %s: %.0f ms, %.1f us a row; floor %.1f us a row; ratio %.2f; all rows new, the "
                  "same rows as the floor\n",
                  rows, qPrintable(AServer), f[0], perRow, f[1] * 1000.0 / rows, f[0] / f[1]);
    const double csvMB = f[7] / 1048576.0;
    std::printf("  peak RSS %.0f MB (%s %.0f MB): %.0f MB at the start, %.0f MB set up with the CSV file of %.1f MB on "
                "disk, opening the source %.0f MB, import %.0f MB (%.0f ms of it importing); %.0f MB added over the "
                "set-up, %.3f KB a row; peak over the set-up %.2fx the CSV file\n",
                f[5], f[5] <= kPeakLimitMB ? "under" : "OVER", kPeakLimitMB, f[2], f[3] - f[2], csvMB, f[4] - f[3],
                f[5] - f[4], f[9], addedMB, addedMB * 1024.0 / rows, addedMB / csvMB);
    BenchExpect(f[5] <= kPeakLimitMB, QStringLiteral("the import of %1 rows on %2 peaked at %3 MB, over %4 MB")
                                          .arg(rows)
                                          .arg(AServer)
                                          .arg(f[5], 0, 'f', 0)
                                          .arg(kPeakLimitMB));
  }
  if (first > 0 && last > 0)
    std::printf("import, %s: time a row at %d rows over %d rows: %.2f\n", qPrintable(AServer), largest, sizes[0],
                last / first);
  if (addedAtMiddle >= 0 && addedAtLargest >= 0) {
    const bool flat = addedAtLargest - addedAtMiddle <= kFlatWithinMB;
    std::printf("import, %s: memory added at %d rows %.0f MB, at %d rows %.0f MB: %s (within %.0f MB)\n",
                qPrintable(AServer), largest, addedAtLargest, middle, addedAtMiddle, flat ? "flat" : "GROWS WITH THE ROWS",
                kFlatWithinMB);
    BenchExpect(flat, QStringLiteral("the import's memory on %1 grows with the rows: %2 MB added at %3 rows, %4 MB at %5")
                          .arg(AServer)
                          .arg(addedAtLargest, 0, 'f', 0)
                          .arg(largest)
                          .arg(addedAtMiddle, 0, 'f', 0)
                          .arg(middle));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The growth first: the children start from the small parent of now, not from the pages
  // the timed cases leave.
  ImportGrowth(QStringLiteral("sqlite"));
  if (!BenchPostgresEnvFile().isEmpty()) ImportGrowth(QStringLiteral("pg"));
  BenchRunSpecified();
  benchmark::Shutdown();
  return BenchVerdict();
}
