// Inserting 100,000 rows of ten columns through one execute command set and reading them
// back into a table, and 300,000 rows held in the command (their memory per row and what
// 3,000,000 would take are printed), on SQLite (a file in a temporary folder) and on
// PostgreSQL, each beside its floor measured in the same run: the bare sqlite3 prepared
// insert in one transaction, libpq's pipeline and COPY, and the bare libraries' read of the
// same rows (QtSql's as a second line). The ratios are printed at the end. Before them the
// growth of the command-set insert, each size in a child process of its own (bench_child.h) with
// its peak resident memory: 100,000 to 3,000,000 rows made by a row source, and 10,000 to
// 300,000 rows of a table written whole by the generic database's InsertTableData (the
// table itself is the data; the insert holds no copy of it); the time a row at each size,
// and the rows read back counted. The PostgreSQL cases run on the server the environment
// variable VARDOK_BENCH_PG names (a file with its connection facts, as
// tests/db_servers/start_postgres.sh <file> writes it), else on one the run starts and
// stops (bench_servers.h).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#include "bench_check.h"
#include "bench_child.h"
#include "bench_median.h"
#include "bench_postgres.h"
#include <libpq-fe.h>
#include <sqlite3.h>

#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// Milliseconds per iteration of each case, for the ratios printed at the end.
QMap<QString, double> gMillis;

namespace {

constexpr int kRows = 100000;
constexpr int kManyRows = 3000000;
// Rows held by one command before it runs, for their memory per row.
constexpr int kHeldRows = 300000;
const QString kTable = QStringLiteral("VARDOK_BENCHINSERT");

void InitOnce() {
  static bool done = false;
  if (done) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  done = true;
}

// Ten columns: integers, texts, reals and a date.
void FillDef(TVDO_DF_TabDef& def) {
  const auto add = [&](const char* name, TVardokFieldType kind, quint8 len, TFieldType type) {
    def.Add(std::make_unique<TVDO_DF_FldEntry>(QString::fromLatin1(name), kind, len, 0, type, 0));
  };
  add("ID", vardft_Int, 0, ftInteger);
  add("NAME", vardft_Text, 40, ftString);
  add("VAL", vardft_Double, 0, ftFloat);
  add("D", vardft_Date, 0, ftDate);
  add("CODE", vardft_Text, 20, ftString);
  add("DEPTH", vardft_Double, 0, ftFloat);
  add("N2", vardft_Int, 0, ftInteger);
  add("REMARK", vardft_Text, 80, ftString);
  add("X", vardft_Double, 0, ftFloat);
  add("Y", vardft_Double, 0, ftFloat);
}

const char* const kColumns = "ID, NAME, VAL, D, CODE, DEPTH, N2, REMARK, X, Y";

// The values of row i as texts (the date in the database's form for the floors).
struct TRowTexts {
  char Id[16], Name[32], Val[32], Code[16], Depth[32], N2[16], Remark[48], X[32], Y[32];
  explicit TRowTexts(int i) {
    std::snprintf(Id, sizeof Id, "%d", i);
    std::snprintf(Name, sizeof Name, "Borehole %d", i);
    std::snprintf(Val, sizeof Val, "%.17g", i * 0.25);
    std::snprintf(Code, sizeof Code, "C%d", i % 100);
    std::snprintf(Depth, sizeof Depth, "%.17g", i * 0.1);
    std::snprintf(N2, sizeof N2, "%d", i % 1000);
    std::snprintf(Remark, sizeof Remark, "Remark for row %d", i);
    std::snprintf(X, sizeof X, "%.17g", 3500000.0 + i);
    std::snprintf(Y, sizeof Y, "%.17g", 5600000.0 + i);
  }
};

// Row i of the gateway's command.
void FillRow(TVDO_DF_DataRecord& r, int i) {
  r.SetIntValue(0, i);
  r.SetStringValue(1, QStringLiteral("Borehole %1").arg(i));
  r.SetStringValue(2, QString::number(i * 0.25));
  r.SetStringValue(3, QStringLiteral("31.12.2020"));
  r.SetStringValue(4, QStringLiteral("C%1").arg(i % 100));
  r.SetStringValue(5, QString::number(i * 0.1));
  r.SetIntValue(6, i % 1000);
  r.SetStringValue(7, QStringLiteral("Remark for row %1").arg(i));
  r.SetStringValue(8, QString::number(3500000.0 + i, 'g', 17));
  r.SetStringValue(9, QString::number(5600000.0 + i, 'g', 17));
}

std::unique_ptr<TVDO_DF_ExecuteCommand> InsertCommand() {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  FillDef(cmd->TabDef);
  QStringList params;
  for (int i = 0; i < 10; ++i) params << QStringLiteral(":P%1").arg(i);
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (") + QLatin1String(kColumns) +
                QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + u')';
  return cmd;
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
    auto cmd = InsertCommand();
    for (int i = 0; i < kRows; ++i) FillRow(*cmd->AppendRecord(), i);
    set.CommandSet.Add(std::move(cmd));
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    db.VDO_ExecuteCommandSet(set);
    ms += timer.nsecsElapsed() / 1e6;
  }
  gMillis[QStringLiteral("insert ") + label] = ms / double(state.iterations());
  RunStatement(db, QStringLiteral("DELETE FROM ") + kTable);
  {
    // The same rows held by the command before it runs: what each row of a command set
    // costs (the heap in use for them, per row).
    const size_t before = mallinfo2().uordblks;
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = InsertCommand();
    for (int i = 0; i < kHeldRows; ++i) FillRow(*cmd->AppendRecord(), i);
    gMillis[QStringLiteral("held KB a row ") + label] = double(mallinfo2().uordblks - before) / 1024.0 / kHeldRows;
    set.CommandSet.Add(std::move(cmd));
    db.VDO_ExecuteCommandSet(set);
  }
  // The freed rows' memory goes back, so that the next case's peak is its own.
  malloc_trim(0);
  RunStatement(db, QStringLiteral("DELETE FROM ") + kTable);
  {
    // The read below reads the 100,000 rows again.
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = InsertCommand();
    for (int i = 0; i < kRows; ++i) FillRow(*cmd->AppendRecord(), i);
    set.CommandSet.Add(std::move(cmd));
    db.VDO_ExecuteCommandSet(set);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate);
}

// The whole table read back into a table through the gateway, against the bare library
// reading the same rows on a connection of its own (every value taken as its text: a
// sqlite3 step loop, one text-format libpq query), and a forward-only QtSql read as the
// second line. The first round warms the caches and is not counted (on PostgreSQL the
// first read after an insert writes the rows' hint bits); each figure is the median of
// the rounds after it.
void ReadRows(TVDOBASDatabase& db, const QString& label, const QString& ASQLiteFile) {
  const QString sql = QStringLiteral("SELECT ID, NAME, VAL, D FROM ") + kTable;
  const QByteArray sqlText = sql.toUtf8();
  QList<double> gateway, bare, qtsql;
  constexpr int kRuns = 5;
  sqlite3* lite = nullptr;
  PGconn* pg = nullptr;
  if (!ASQLiteFile.isEmpty())
    sqlite3_open_v2(ASQLiteFile.toUtf8().constData(), &lite, SQLITE_OPEN_READONLY, nullptr);
  else
    pg = BarePostgresConnect();
  // The millions of rows inserted and deleted before are dead rows every read would scan
  // until the server's own vacuum comes by: both sides read the settled table.
  if (pg) PQclear(PQexec(pg, (QStringLiteral("VACUUM ANALYZE ") + kTable).toUtf8().constData()));
  for (int run = 0; run <= kRuns; ++run) {
    const bool counted = run > 0;
    auto table = TVClass_Table::CreateRoot();
    TVClass_FieldDefs& defs = *table->FieldDefs();
    defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
    defs.AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 40);
    defs.AddTypedField(QStringLiteral("VAL"), QString(), vardft_Double, 20);
    defs.AddTypedField(QStringLiteral("D"), QString(), vardft_Date, 10);
    QElapsedTimer timer;
    timer.start();
    const qint32 n = db.ReadTableContent(sql, *table, TReadTableContentOptions{});
    if (counted) gateway.append(timer.nsecsElapsed() / 1e6);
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
    if (counted) bare.append(timer.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(bytes);
    timer.restart();
    QSqlQuery query(db.NativeFDConnection());
    query.setForwardOnly(true);
    query.exec(sql);
    qint64 chars = 0;
    while (query.next())
      for (int c = 0; c < 4; ++c) chars += query.value(c).toString().size();
    if (counted) qtsql.append(timer.nsecsElapsed() / 1e6);
    benchmark::DoNotOptimize(chars);
  }
  if (lite) sqlite3_close(lite);
  if (pg) PQfinish(pg);
  gMillis[QStringLiteral("read ") + label] = Median(gateway);
  gMillis[QStringLiteral("read bare ") + label] = Median(bare);
  gMillis[QStringLiteral("read qtsql ") + label] = Median(qtsql);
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
    sqlite3_prepare_v2(db,
                       "INSERT INTO VARDOK_BENCHINSERT (ID, NAME, VAL, D, CODE, DEPTH, N2, REMARK, X, Y) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &stmt, nullptr);
    char name[32], code[16], remark[48];
    for (int i = 0; i < kRows; ++i) {
      const int nameLen = std::snprintf(name, sizeof name, "Borehole %d", i);
      const int codeLen = std::snprintf(code, sizeof code, "C%d", i % 100);
      const int remarkLen = std::snprintf(remark, sizeof remark, "Remark for row %d", i);
      sqlite3_bind_int(stmt, 1, i);
      sqlite3_bind_text(stmt, 2, name, nameLen, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, i * 0.25);
      sqlite3_bind_text(stmt, 4, "2020-12-31", 10, SQLITE_STATIC);
      sqlite3_bind_text(stmt, 5, code, codeLen, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 6, i * 0.1);
      sqlite3_bind_int(stmt, 7, i % 1000);
      sqlite3_bind_text(stmt, 8, remark, remarkLen, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 9, 3500000.0 + i);
      sqlite3_bind_double(stmt, 10, 5600000.0 + i);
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
BENCHMARK(BM_InsertSQLite)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(3))->UseRealTime();

// The floors of PostgreSQL: libpq's pipeline mode with a prepared insert, and COPY, each
// in one transaction.
void BarePostgres() {
  PGconn* conn = BarePostgresConnect();
  if (!conn) return;
  auto exec = [&](const char* sql) { PQclear(PQexec(conn, sql)); };
  exec("CREATE TABLE VARDOK_BENCHBARE (ID INTEGER, NAME VARCHAR(40), VAL DOUBLE PRECISION, D DATE, "
       "CODE VARCHAR(20), DEPTH DOUBLE PRECISION, N2 INTEGER, REMARK VARCHAR(80), X DOUBLE PRECISION, "
       "Y DOUBLE PRECISION)");
  constexpr int kRuns = 3;
  double pipeline = 0, copy = 0;
  for (int run = 0; run < kRuns; ++run) {
    exec("DELETE FROM VARDOK_BENCHBARE");
    QElapsedTimer timer;
    timer.start();
    exec("BEGIN");
    PQclear(PQprepare(conn, "bare_ins",
                      "INSERT INTO VARDOK_BENCHBARE (ID, NAME, VAL, D, CODE, DEPTH, N2, REMARK, X, Y) "
                      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                      10, nullptr));
    PQenterPipelineMode(conn);
    int sent = 0;
    auto drain = [&] { BarePipelineSync(conn); };
    for (int i = 0; i < kRows; ++i) {
      const TRowTexts t(i);
      const char* values[10] = {t.Id, t.Name, t.Val, "2020-12-31", t.Code, t.Depth, t.N2, t.Remark, t.X, t.Y};
      PQsendQueryPrepared(conn, "bare_ins", 10, values, nullptr, nullptr, 0);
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
    PQclear(PQexec(conn, "COPY VARDOK_BENCHBARE (ID, NAME, VAL, D, CODE, DEPTH, N2, REMARK, X, Y) FROM STDIN"));
    QByteArray chunk;
    char line[320];
    for (int i = 0; i < kRows; ++i) {
      const TRowTexts t(i);
      const int len = std::snprintf(line, sizeof line, "%s\t%s\t%s\t2020-12-31\t%s\t%s\t%s\t%s\t%s\t%s\n", t.Id,
                                    t.Name, t.Val, t.Code, t.Depth, t.N2, t.Remark, t.X, t.Y);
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
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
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
BENCHMARK(BM_InsertPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(3))->UseRealTime();

// One size of the growth: rows made by a row source (ATable false) or a table of the rows
// written whole (ATable true), in a child process. Its figures: milliseconds of the insert,
// the resident memory at the start, after the table is filled and at the peak (MB), and the
// rows read back.
std::vector<double> GrowthCase(const QString& AConnection, bool ATable, qint32 ARows) {
  return BenchInChild([&]() -> std::vector<double> {
    const double base = BenchStatusMB("VmRSS:");
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("GROWTH"));
    db.VDO_OpenConnection(AConnection, QString(), true);
    PrepareTable(db);
    double ms = 0, filled = base;
    QElapsedTimer timer;
    if (ATable) {
      auto table = TVClass_Table::CreateRoot();
      TVClass_FieldDefs& defs = *table->FieldDefs();
      TVDO_DF_TabDef def;
      FillDef(def);
      for (qint32 f = 0; f < def.Count(); ++f)
        defs.AddTypedField(def.At(f)->FldName, QString(), def.At(f)->FldType, def.At(f)->FldLen)->PhysicalDataType =
            def.At(f)->FldBDETyp;
      // The values of the row-source rows, through the record's own setter.
      TVDO_DF_DataRecord values;
      for (qint32 i = 0; i < ARows; ++i) {
        FillRow(values, i);
        TVClass_Record* record = table->AppendRecord();
        for (auto it = values.ColEntries.cbegin(); it != values.ColEntries.cend(); ++it)
          record->SetValue(it.key(), it.value());
      }
      filled = BenchStatusMB("VmRSS:");
      timer.start();
      db.InsertTableData(kTable, *table, true);
      ms = timer.nsecsElapsed() / 1e6;
    } else {
      TVDO_DF_ExecuteCommandSet set;
      auto cmd = InsertCommand();
      qint32 made = 0;
      cmd->RowSource = [&](TVDO_DF_DataRecord& row) {
        if (made == ARows) return false;
        FillRow(row, made++);
        return true;
      };
      set.CommandSet.Add(std::move(cmd));
      timer.start();
      db.VDO_ExecuteCommandSet(set);
      ms = timer.nsecsElapsed() / 1e6;
    }
    const double peak = BenchStatusMB("VmHWM:");
    const double stored = db.VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + kTable).toDouble();
    RunStatement(db, VDO_DDLDropTable(kTable));
    return {ms, base, filled, peak, stored};
  });
}

// The command-set insert at growing sizes: the time a row at each size, the peak resident
// memory, and for the whole-table insert the memory of the table beside what the insert
// adds to it; the last line of each kind is the time a row at the largest size over the
// smallest (linear growth gives 1).
void InsertGrowth(const QString& AConnection, const char* ALabel) {
  struct Kind {
    bool Table;
    const char* Name;
    std::vector<qint32> Sizes;
  } kinds[] = {{false, "row source", {100000, 1000000, kManyRows}}, {true, "whole table", {10000, 100000, 300000}}};
  for (const Kind& kind : kinds) {
    double first = 0, last = 0;
    for (const qint32 rows : kind.Sizes) {
      const std::vector<double> f = GrowthCase(AConnection, kind.Table, rows);
      if (f.size() != 5) {
        std::printf("insert of %d rows (%s), %s: the case failed\n", rows, kind.Name, ALabel);
        continue;
      }
      const double perRow = f[0] * 1000.0 / rows;
      if (rows == kind.Sizes.front()) first = perRow;
      if (rows == kind.Sizes.back()) last = perRow;
      std::printf("insert of %d rows (%s), %s: %.2f s, %.2f us a row, peak RSS %.0f MB (%.0f MB at the start", rows,
                  kind.Name, ALabel, f[0] / 1000.0, perRow, f[3], f[1]);
      if (kind.Table)
        std::printf(", table %.0f MB, the insert %.0f MB over it: peak over start %.2f x the table", f[2] - f[1],
                    f[3] - f[2], (f[3] - f[1]) / std::max(1.0, f[2] - f[1]));
      std::printf("), %s rows stored\n", qint64(f[4]) == rows ? "all" : "NOT all");
    }
    if (first > 0 && last > 0)
      std::printf("insert (%s), %s: time a row at %d rows over %d rows: %.2f\n", kind.Name, ALabel,
                  kind.Sizes.back(), kind.Sizes.front(), last / first);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The growth of the command-set insert, each size in a child of its own, first: the children
  // start from the small parent of now, not from the pages the timed cases leave.
  InitOnce();
  {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("growth.db"));
    QFile created(file);
    if (created.open(QIODevice::WriteOnly)) {
      created.close();
      InsertGrowth(QStringLiteral("DriverID=SQLite;Database=") + file, "sqlite");
    }
  }
  const QString cs = PostgresConnectionString();
  if (!cs.isEmpty()) InsertGrowth(cs, "pg");
  BenchRunSpecified();
  benchmark::Shutdown();
  // Each case against its floor of the same run.
  auto ratio = [](const char* what, const char* floor, const char* why) {
    const QString a = QString::fromLatin1(what), b = QString::fromLatin1(floor);
    if (!gMillis.contains(a) || !gMillis.contains(b) || gMillis.value(b) <= 0) return;
    BenchReport("%-14s %9.1f ms   %-24s %9.1f ms   ratio %.2f   (floor: %s)\n", what, gMillis.value(a), floor,
                gMillis.value(b), gMillis.value(a) / gMillis.value(b), why);
  };
  ratio("insert sqlite", "insert bare sqlite", "the bare sqlite3 prepared insert of the same rows in one transaction");
  ratio("read sqlite", "read bare sqlite", "the bare sqlite3 step loop taking the same rows' texts");
  ratio("read sqlite", "read qtsql sqlite", "QtSql's forward-only query over the same rows");
  ratio("insert pg", "insert bare pg pipeline", "libpq's pipeline of the same inserts in one transaction");
  ratio("insert pg", "insert bare pg copy", "libpq's COPY of the same rows");
  ratio("read pg", "read bare pg", "libpq's whole result of the same select, every value read");
  for (const char* label : {"sqlite", "pg"}) {
    const QString key = QLatin1String(label);
    if (!gMillis.contains(QStringLiteral("held KB a row ") + key)) continue;
    std::printf("insert of %d rows held in the command, %s: %.2f KB a row (%.0f MB for %d rows)\n", kHeldRows, label,
                gMillis.value(QStringLiteral("held KB a row ") + key),
                gMillis.value(QStringLiteral("held KB a row ") + key) * kManyRows / 1024.0, kManyRows);
  }
  ratio("read pg", "read qtsql pg", "QtSql's forward-only query over the same rows");
  return BenchVerdict();
}
