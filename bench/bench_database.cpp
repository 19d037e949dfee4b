// Inserting 100,000 rows through one execute command set: on SQLite (a file in a
// temporary folder) and on PostgreSQL. The PostgreSQL case needs a server: the
// environment variable VARDOK_BENCH_PG names a file with its connection facts, as the
// test server script writes it (tests/db_servers/start_postgres.sh <file>); without it
// the case is skipped.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/framework/class_registry.h"
#include "model/tables/field_def.h"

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

void InsertRows(benchmark::State& state, TVDODatabase& db) {
  PrepareTable(db);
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
    db.VDO_ExecuteCommandSet(set);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate);
  RunStatement(db, VDO_DDLDropTable(kTable));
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
  InsertRows(state, db);
}
BENCHMARK(BM_InsertSQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The connection facts of the file named by VARDOK_BENCH_PG; empty without one.
QString PostgresConnectionString() {
  const QString path = qEnvironmentVariable("VARDOK_BENCH_PG");
  if (path.isEmpty()) return QString();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QMap<QString, QString> facts;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0) facts.insert(line.left(eq), line.mid(eq + 1));
  }
  return QStringLiteral("DriverID=PG;Server=%1;Port=%2;Database=%3;User_Name=%4;Password=%5")
      .arg(facts.value(QStringLiteral("HOST")), facts.value(QStringLiteral("PORT")),
           facts.value(QStringLiteral("DATABASE")), facts.value(QStringLiteral("USER")),
           facts.value(QStringLiteral("PASSWORD")));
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
  InsertRows(state, db);
}
BENCHMARK(BM_InsertPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
