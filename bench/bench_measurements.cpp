// Bulk insert of 100,000 measurement records (small data model: register row and
// one row per sample with three values) through the measurement service, with new
// sample ids, on SQLite (a file in a temporary folder) and on PostgreSQL (the server
// VARDOK_BENCH_PG names, else one the run starts), each beside its floor measured in the
// same run: the bare library writing the same register and sample rows into copies of the
// two tables (libpq's COPY, sqlite3's prepared insert). Each run checks that both wrote the
// same rows. The medians of five runs and their ratio are printed at the end.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

#include "bench_check.h"
#include "bench_measurement_floor.h"
#include "bench_median.h"
#include "bench_postgres.h"

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_fixture.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

constexpr qint32 kRecords = 100000;
QMap<QString, double> gMillis;
// Whether every run of a database wrote the same rows as its floor.
QMap<QString, bool> gSameRows;

void DropTables(TVDOBASDatabase& db) {
  for (const char* t : {"MES_MESREG", "MES_HYDTAB01", "MES_HYDTAB02", "MES_HYSTAB01", "MES_HYSTAB02", "MES_HYTTAB01",
                        "MES_HYTTAB02", "BENCH_REG", "BENCH_TAB"}) {
    const QString name = db.VDO_GetPrefixTabName(QString::fromLatin1(t));
    if (db.VDO_TableExists(name)) BenchExec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(name)));
  }
}

QString Invid(qint32 i) { return QStringLiteral("0A1234%1GWM001").arg(i % 9000 + 1, 4, 10, QLatin1Char('0')); }

// The texts of one floor table's rows, in its columns' order, as the database takes them.
struct TBareRows {
  QStringList Columns;
  std::vector<TVardokFieldType> Types;
  std::vector<std::vector<QByteArray>> Rows;
};

// The texts of a column list's first fields for every record; a date as the database's
// date (with the time for a time stamp).
TBareRows BareRows(const TVClass_FieldDefs& AFields, qint32 AColumns,
                   const std::function<QString(qint32 ARow, qint32 AColumn)>& AValue) {
  TBareRows rows;
  for (qint32 c = 0; c < AColumns; ++c) {
    rows.Columns << AFields.FieldDef(c)->Field_Name();
    rows.Types.push_back(AFields.FieldDef(c)->FieldTypeType());
  }
  rows.Rows.resize(size_t(kRecords));
  for (qint32 i = 0; i < kRecords; ++i)
    for (qint32 c = 0; c < AColumns; ++c) {
      QString v = AValue(i, c);
      const TVardokFieldType type = AFields.FieldDef(c)->FieldTypeType();
      if (type == vardft_Date || type == vardft_TimeStamp)
        v = v.mid(6, 4) + u'-' + v.mid(3, 2) + u'-' + v.left(2) +
            (type == vardft_TimeStamp ? QStringLiteral(" 00:00:00") : QString());
      rows.Rows[size_t(i)].push_back(v.toUtf8());
    }
  return rows;
}

// The floor: the same rows written into copies of the two tables by the bare library in
// one transaction, their texts made before the clock starts (as the insert's records are):
// on PostgreSQL one COPY per table on a libpq connection of its own, on SQLite a prepared
// insert per table stepped row by row on the gateway's sqlite3 handle.
double Floor(TVardokMeasurementDatabase& mdb, const TVClass_MeasurementDataType& hyd, bool AOnSQLite) {
  TVDOBASDatabase& gw = *mdb.Gateway();
  TBenchFloorTables tables;
  BenchCreateFloorTables(mdb, hyd, tables);
  const TBareRows reg = BareRows(*tables.RegisterFields, 7, [](qint32 i, qint32 c) {
    const QString id = QString::number(i + 1);
    switch (c) {
      case 0: return id;
      case 1: return Invid(i);
      case 2: return QStringLiteral("S") + id;
      case 3: return QStringLiteral("01.02.2024");
      case 4: return QStringLiteral("10:00");
      case 5: return QStringLiteral("GWM");
      default: return QStringLiteral("HYD");
    }
  });
  const TBareRows tab = BareRows(*tables.ValueFields, 9, [](qint32 i, qint32 c) {
    switch (c) {
      case 0: return Invid(i);
      case 1: return QStringLiteral("GWM");
      case 2: return QString::number(i + 1);
      case 3: return QStringLiteral("S%1").arg(i + 1);
      case 4: return QStringLiteral("01.02.2024");
      case 5: return QStringLiteral("10:00");
      case 6: return QString::number(i % 100);
      case 7: return QString::number(i % 50);
      default: return QString::number(i % 70);
    }
  });
  const auto insertHead = [&](const QString& ATable, const TBareRows& ARows) {
    return gw.VDO_GetSchemaTabName(ATable) + QStringLiteral(" (") + ARows.Columns.join(QStringLiteral(", ")) + u')';
  };
  QElapsedTimer timer;
  if (!AOnSQLite) {
    PGconn* conn = BarePostgresConnect();
    if (!conn) return 0;
    std::vector<std::pair<QByteArray, QByteArray>> copies;
    for (const auto& [name, rows] : {std::pair<const QString&, const TBareRows&>{tables.RegisterName, reg},
                                     std::pair<const QString&, const TBareRows&>{tables.ValueName, tab}}) {
      QByteArray data;
      for (const auto& row : rows.Rows)
        for (size_t c = 0; c < row.size(); ++c) data += row[c] + (c + 1 < row.size() ? '\t' : '\n');
      copies.emplace_back((QStringLiteral("COPY ") + insertHead(name, rows) + QStringLiteral(" FROM STDIN")).toUtf8(),
                          data);
    }
    timer.start();
    PQclear(PQexec(conn, "BEGIN"));
    for (const auto& [statement, data] : copies) {
      PQclear(PQexec(conn, statement.constData()));
      constexpr qsizetype kChunk = qsizetype(1) << 20;
      for (qsizetype from = 0; from < data.size(); from += kChunk)
        PQputCopyData(conn, data.constData() + from, int(std::min(kChunk, data.size() - from)));
      PQputCopyEnd(conn, nullptr);
      while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "floor COPY: %s", PQresultErrorMessage(r));
        PQclear(r);
      }
    }
    PQclear(PQexec(conn, "COMMIT"));
    const double ms = timer.nsecsElapsed() / 1e6;
    PQfinish(conn);
    return ms;
  }
  // The gateway's own handle: the same page cache as the insert's.
  const QVariant handle = gw.NativeFDConnection().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return 0;
  sqlite3* lite = *static_cast<sqlite3* const*>(handle.constData());
  std::vector<std::pair<QByteArray, const TBareRows*>> inserts;
  for (const auto& [name, rows] : {std::pair<const QString&, const TBareRows&>{tables.RegisterName, reg},
                                   std::pair<const QString&, const TBareRows&>{tables.ValueName, tab}}) {
    QStringList marks;
    for (qsizetype c = 0; c < rows.Columns.size(); ++c) marks << QStringLiteral("?");
    inserts.emplace_back((QStringLiteral("INSERT INTO ") + insertHead(name, rows) + QStringLiteral(" VALUES (") +
                          marks.join(u',') + u')')
                             .toUtf8(),
                         &rows);
  }
  std::vector<sqlite3_stmt*> statements;
  for (const auto& insert : inserts) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(lite, insert.first.constData(), int(insert.first.size()), &stmt, nullptr);
    statements.push_back(stmt);
  }
  timer.start();
  sqlite3_exec(lite, "BEGIN", nullptr, nullptr, nullptr);
  // The tables take their rows in turns of 500, as the insert sends them.
  for (qint32 start = 0; start < kRecords; start += 500)
    for (size_t t = 0; t < inserts.size(); ++t) {
      sqlite3_stmt* stmt = statements[t];
      const TBareRows& rows = *inserts[t].second;
      for (qint32 i = start; i < std::min(start + 500, kRecords); ++i) {
        const std::vector<QByteArray>& row = rows.Rows[size_t(i)];
        // Numbers bound as numbers, as the column takes them.
        for (size_t c = 0; c < row.size(); ++c)
          if (rows.Types[c] == vardft_Int)
            sqlite3_bind_int64(stmt, int(c + 1), row[c].toLongLong());
          else if (rows.Types[c] == vardft_Double)
            sqlite3_bind_double(stmt, int(c + 1), row[c].toDouble());
          else
            sqlite3_bind_text(stmt, int(c + 1), row[c].constData(), int(row[c].size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) std::fprintf(stderr, "floor insert: %s\n", sqlite3_errmsg(lite));
        sqlite3_reset(stmt);
      }
    }
  sqlite3_exec(lite, "COMMIT", nullptr, nullptr, nullptr);
  const double ms = timer.nsecsElapsed() / 1e6;
  for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  return ms;
}

void BulkInsert(benchmark::State& state, TVDOBASDatabase& db, const QString& tag, bool AOnSQLite) {
  DropTables(db);
  auto description = MakeTestDescription();
  const TVClass_MeasurementDataType& hyd = *description->DATATYPE_COMPLEX_FindDataType(QStringLiteral("HYD"));
  auto service = TVClass_DBData_Measurements::CreateLocal();
  QList<double> insertMs, floorMs;
  bool same = true;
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
    insertMs.append(timer.nsecsElapsed() / 1e6);
    floorMs.append(Floor(mdb, hyd, AOnSQLite));
    state.PauseTiming();
    auto reg = TVClass_DBData_Measurements::MESREG_BuildTable(mdb, hyd);
    same = BenchSameRows(db, mdb.TableName(QStringLiteral("MESREG")), db.VDO_GetPrefixTabName(QStringLiteral("BENCH_REG")),
                         *reg->FieldDefs()) &&
           BenchSameRows(db, mdb.TableName(hyd.INFO_TableTab01()), db.VDO_GetPrefixTabName(QStringLiteral("BENCH_TAB")),
                         *mdb.DataTypeTableFields(hyd.INFO_TableTab01())) &&
           same;
    state.ResumeTiming();
  }
  if (!same) state.SkipWithError("the insert and its floor wrote different rows");
  gMillis.insert(QStringLiteral("insert ") + tag, Median(insertMs));
  gMillis.insert(QStringLiteral("floor ") + tag, Median(floorMs));
  gSameRows.insert(tag, same);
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
  BulkInsert(state, db, QStringLiteral("sqlite"), true);
}
BENCHMARK(BM_MeasurementsSQLite)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(5))->UseRealTime();

void BM_MeasurementsPostgreSQL(benchmark::State& state) {
  Init();
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) {
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    for (auto _ : state) {
    }
    return;
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHMESPG"));
  db.VDO_OpenConnection(cs, QString(), true);
  BulkInsert(state, db, QStringLiteral("pg"), false);
}
BENCHMARK(BM_MeasurementsPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(5))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRunSpecified();
  benchmark::Shutdown();
  for (const char* tag : {"sqlite", "pg"}) {
    const QString a = QStringLiteral("insert ") + QString::fromLatin1(tag);
    const QString b = QStringLiteral("floor ") + QString::fromLatin1(tag);
    if (!gMillis.contains(a) || gMillis.value(b) <= 0) continue;
    BenchReport("%-14s %9.1f ms   %-12s %9.1f ms   ratio %.2f   same rows: %s   (floor: %s)\n", qPrintable(a),
                gMillis.value(a), qPrintable(b), gMillis.value(b), gMillis.value(a) / gMillis.value(b),
                gSameRows.value(QString::fromLatin1(tag)) ? "yes" : "no",
                QLatin1String(tag) == QLatin1String("pg")
                    ? "libpq's COPY of the same register and sample rows into copies of the two tables"
                    : "sqlite3's prepared insert of the same register and sample rows into copies of the two tables");
  }
  return BenchVerdict();
}
