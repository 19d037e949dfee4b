// Inserting 100,000 rows through one execute command set and reading them back into a
// table, on SQLite (a file in a temporary folder) and on PostgreSQL, each beside its
// floor measured in the same run: the bare sqlite3 prepared insert in one transaction,
// libpq's pipeline and COPY, and the bare libraries' read of the same rows (QtSql's as a
// second line). The ratios are printed at the end. The PostgreSQL cases need a server:
// the environment variable VARDOK_BENCH_PG names a file with its connection facts, as the
// test server script writes it (tests/db_servers/start_postgres.sh <file>; scripts/bench.sh
// starts one for the run); without it they are skipped.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "bench_postgres.h"
#include <libpq-fe.h>
#include <sqlite3.h>

#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/framework/class_registry.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

// Milliseconds per iteration of each case, for the ratios printed at the end.
QMap<QString, double> gMillis;

namespace {

constexpr int kRows = 100000;
const QString kTable = QStringLiteral("VARDOK_BENCHINSERT");

void InitOnce() {
  static bool done = false;
  if (done) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  done = true;
}

void FillDef(TVDO_DF_TabDef& def) {
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("ID"), vardft_Int, 0, 0, ftInteger, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NAME"), vardft_Text, 40, 0, ftString, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("VAL"), vardft_Double, 0, 0, ftFloat, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("D"), vardft_Date, 0, 0, ftDate, 0));
}

void RunStatement(TVDODatabase& db, const QString& sql) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = sql;
  set.CommandSet.Add(std::move(cmd));
  db.VDO_ExecuteCommandSet(set);
}

void PrepareTable(TVDODatabase& db) {
  TVDO_DF_TabDef def;
  FillDef(def);
  if (db.VDO_TableExists(kTable)) RunStatement(db, VDO_DDLDropTable(kTable));
  RunStatement(db, VDO_DDLCreateTable(kTable, def, *db.DatabaseSettings()->DDL()));
}

void InsertRows(benchmark::State& state, TVDODatabase& db, const QString& label) {
  PrepareTable(db);
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunStatement(db, QStringLiteral("DELETE FROM ") + kTable);
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    FillDef(cmd->TabDef);
    cmd->SQLCmd = QStringLiteral("INSERT INTO ") + kTable +
                  QStringLiteral(" (ID, NAME, VAL, D) VALUES (:P0, :P1, :P2, :P3)");
    for (int i = 0; i < kRows; ++i) {
      TVDO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, i);
      r->SetStringValue(1, QStringLiteral("Borehole %1").arg(i));
      r->SetStringValue(2, QString::number(i * 0.25));
      r->SetStringValue(3, QStringLiteral("31.12.2020"));
    }
    set.CommandSet.Add(std::move(cmd));
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    db.VDO_ExecuteCommandSet(set);
    ms += timer.nsecsElapsed() / 1e6;
  }
  gMillis[QStringLiteral("insert ") + label] = ms / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate);
}

// The whole table read back into a table through the gateway, against the bare library
// reading the same rows on a connection of its own (every value taken as its text: a
// sqlite3 step loop, one text-format libpq query), and a forward-only QtSql read as the
// second line.
void ReadRows(TVDOBASDatabase& db, const QString& label, const QString& ASQLiteFile) {
  const QString sql = QStringLiteral("SELECT ID, NAME, VAL, D FROM ") + kTable;
  const QByteArray sqlText = sql.toUtf8();
  double gateway = 0, bare = 0, qtsql = 0;
  constexpr int kRuns = 3;
  sqlite3* lite = nullptr;
  PGconn* pg = nullptr;
  if (!ASQLiteFile.isEmpty())
    sqlite3_open_v2(ASQLiteFile.toUtf8().constData(), &lite, SQLITE_OPEN_READONLY, nullptr);
  else
    pg = BarePostgresConnect();
  for (int run = 0; run < kRuns; ++run) {
    auto table = TVClass_Table::CreateRoot();
    TVClass_FieldDefs& defs = *table->FieldDefs();
    defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
    defs.AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 40);
    defs.AddTypedField(QStringLiteral("VAL"), QString(), vardft_Double, 20);
    defs.AddTypedField(QStringLiteral("D"), QString(), vardft_Date, 10);
    QElapsedTimer timer;
    timer.start();
    const qint32 n = db.ReadTableContent(sql, *table, TReadTableContentOptions{});
    gateway += timer.nsecsElapsed() / 1e6;
    if (n != kRows) std::fprintf(stderr, "read %d rows\n", n);
    qint64 bytes = 0;
    timer.restart();
    if (lite) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(lite, sqlText.constData(), int(sqlText.size()), &stmt, nullptr);
      while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < 4; ++c) {
          sqlite3_column_text(stmt, c);
          bytes += sqlite3_column_bytes(stmt, c);
        }
      sqlite3_finalize(stmt);
    } else if (pg) {
      PGresult* result = PQexec(pg, sqlText.constData());
      const int rows = PQntuples(result);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) bytes += PQgetlength(result, r, c) + (PQgetvalue(result, r, c)[0] != 0);
      PQclear(result);
    }
    bare += timer.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(bytes);
    timer.restart();
    QSqlQuery query(db.NativeFDConnection());
    query.setForwardOnly(true);
    query.exec(sql);
    qint64 chars = 0;
    while (query.next())
      for (int c = 0; c < 4; ++c) chars += query.value(c).toString().size();
    qtsql += timer.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(chars);
  }
  if (lite) sqlite3_close(lite);
  if (pg) PQfinish(pg);
  gMillis[QStringLiteral("read ") + label] = gateway / kRuns;
  gMillis[QStringLiteral("read bare ") + label] = bare / kRuns;
  gMillis[QStringLiteral("read qtsql ") + label] = qtsql / kRuns;
}

// The floor of the embedded database: its own prepared insert in one transaction.
void BareSQLiteInsert(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_exec(db, "DELETE FROM VARDOK_BENCHINSERT", nullptr, nullptr, nullptr);
  double ms = 0;
  constexpr int kRuns = 3;
  for (int run = 0; run < kRuns; ++run) {
    sqlite3_exec(db, "DELETE FROM VARDOK_BENCHINSERT", nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO VARDOK_BENCHINSERT (ID, NAME, VAL, D) VALUES (?, ?, ?, ?)", -1,
                       &stmt, nullptr);
    char name[32];
    for (int i = 0; i < kRows; ++i) {
      const int len = std::snprintf(name, sizeof name, "Borehole %d", i);
      sqlite3_bind_int(stmt, 1, i);
      sqlite3_bind_text(stmt, 2, name, len, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, i * 0.25);
      sqlite3_bind_text(stmt, 4, "2020-12-31", 10, SQLITE_STATIC);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ms += timer.nsecsElapsed() / 1e6;
  }
  sqlite3_close(db);
  gMillis[QStringLiteral("insert bare sqlite")] = ms / kRuns;
}

void BM_InsertSQLite(benchmark::State& state) {
  InitOnce();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  QFile created(file);
  if (!created.open(QIODevice::WriteOnly)) {
    state.SkipWithError("the temporary database file cannot be made");
    return;
  }
  created.close();
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCH"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  InsertRows(state, db, QStringLiteral("sqlite"));
  ReadRows(db, QStringLiteral("sqlite"), file);
  BareSQLiteInsert(file);
}
BENCHMARK(BM_InsertSQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floors of PostgreSQL: libpq's pipeline mode with a prepared insert, and COPY, each
// in one transaction.
void BarePostgres() {
  PGconn* conn = BarePostgresConnect();
  if (!conn) return;
  auto exec = [&](const char* sql) { PQclear(PQexec(conn, sql)); };
  exec("CREATE TABLE VARDOK_BENCHBARE (ID INTEGER, NAME VARCHAR(40), VAL DOUBLE PRECISION, D DATE)");
  constexpr int kRuns = 3;
  double pipeline = 0, copy = 0;
  for (int run = 0; run < kRuns; ++run) {
    exec("DELETE FROM VARDOK_BENCHBARE");
    QElapsedTimer timer;
    timer.start();
    exec("BEGIN");
    PQclear(PQprepare(conn, "bare_ins", "INSERT INTO VARDOK_BENCHBARE (ID, NAME, VAL, D) VALUES ($1, $2, $3, $4)",
                      4, nullptr));
    PQenterPipelineMode(conn);
    char id[16], name[32], val[32];
    int sent = 0;
    auto drain = [&] { BarePipelineSync(conn); };
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(id, sizeof id, "%d", i);
      std::snprintf(name, sizeof name, "Borehole %d", i);
      std::snprintf(val, sizeof val, "%.17g", i * 0.25);
      const char* values[4] = {id, name, val, "2020-12-31"};
      PQsendQueryPrepared(conn, "bare_ins", 4, values, nullptr, nullptr, 0);
      if (++sent == 5000) {
        drain();
        sent = 0;
      }
    }
    if (sent) drain();
    PQexitPipelineMode(conn);
    exec("DEALLOCATE bare_ins");
    exec("COMMIT");
    pipeline += timer.nsecsElapsed() / 1e6;

    exec("DELETE FROM VARDOK_BENCHBARE");
    timer.restart();
    exec("BEGIN");
    PQclear(PQexec(conn, "COPY VARDOK_BENCHBARE (ID, NAME, VAL, D) FROM STDIN"));
    QByteArray chunk;
    char line[128];
    for (int i = 0; i < kRows; ++i) {
      const int len = std::snprintf(line, sizeof line, "%d\tBorehole %d\t%.17g\t2020-12-31\n", i, i, i * 0.25);
      chunk.append(line, len);
      if (chunk.size() > 65536) {
        PQputCopyData(conn, chunk.constData(), int(chunk.size()));
        chunk.clear();
      }
    }
    PQputCopyData(conn, chunk.constData(), int(chunk.size()));
    PQputCopyEnd(conn, nullptr);
    PQclear(PQgetResult(conn));
    exec("COMMIT");
    copy += timer.nsecsElapsed() / 1e6;
  }
  exec("DROP TABLE VARDOK_BENCHBARE");
  PQfinish(conn);
  gMillis[QStringLiteral("insert bare pg pipeline")] = pipeline / kRuns;
  gMillis[QStringLiteral("insert bare pg copy")] = copy / kRuns;
}

void BM_InsertPostgreSQL(benchmark::State& state) {
  InitOnce();
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) {
    state.SkipWithError("VARDOK_BENCH_PG names no PostgreSQL connection file");
    for (auto _ : state) {
    }
    return;
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHPG"));
  db.VDO_OpenConnection(cs, QString(), true);
  InsertRows(state, db, QStringLiteral("pg"));
  ReadRows(db, QStringLiteral("pg"), QString());
  RunStatement(db, VDO_DDLDropTable(kTable));
  BarePostgres();
}
BENCHMARK(BM_InsertPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Each case against its floor of the same run.
  auto ratio = [](const char* what, const char* floor) {
    const QString a = QString::fromLatin1(what), b = QString::fromLatin1(floor);
    if (!gMillis.contains(a) || !gMillis.contains(b) || gMillis.value(b) <= 0) return;
    std::printf("%-14s %9.1f ms   %-24s %9.1f ms   ratio %.2f\n", what, gMillis.value(a), floor,
                gMillis.value(b), gMillis.value(a) / gMillis.value(b));
  };
  ratio("insert sqlite", "insert bare sqlite");
  ratio("read sqlite", "read bare sqlite");
  ratio("read sqlite", "read qtsql sqlite");
  ratio("insert pg", "insert bare pg pipeline");
  ratio("insert pg", "insert bare pg copy");
  ratio("read pg", "read bare pg");
  ratio("read pg", "read qtsql pg");
  return 0;
}
