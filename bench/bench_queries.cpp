// A stored default-join query of the object manager (registry joined with the general
// data table, two visual fields) over 10,000 objects on PostgreSQL (the server
// VARDOK_BENCH_PG names, else one the run starts), beside its floor measured
// in the same run: the same statement read forward only with bare libpq (single-row
// mode) on a connection of its own, every value touched. Second line: the same
// statement through QtSql, forward only, every value read as text. Third line: a query of
// two such single queries, whose second finds only objects already in the result, beside
// two bare reads. Medians of three repetitions; the ratios are printed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

#include "bench_check.h"
#include "bench_postgres.h"
#include "framework/config/vardok_config.h"
#include "model/database/database_settings.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/vdo_database.h"

namespace {

constexpr qint32 kObjects = 10000;

QMap<QString, QList<double>> gMillis;

// One database with 10,000 boreholes in 10 projects.
class TQueryBenchSite {
 public:
  explicit TQueryBenchSite(const QString& AConnection) {
    object_test::InitRegistry();
    FDefs = object_test::MakeDefinitions();
    SetGlobalObjectTypeDefinitions(FDefs.get());
    // The database is found by its alias through the configuration's connection file.
    CreateVardokConfig(FConfigDir.path());
    const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
    QDir().mkpath(folder);
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, AConnection);
    settings->SaveSettingsFile(folder + QStringLiteral("BENCHPG.CON"));
    Db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("BENCHPG"), QString(), QString(), false);
    TVardokObjectDatabase objects(Db);
    objects.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 0);
    QSqlDatabase c = Db->VDODatabase()->NativeFDConnection();
    c.transaction();
    QSqlQuery reg(c), head(c);
    reg.prepare(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
                QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME) VALUES (?, ?, 'BOR', ?, ?)"));
    head.prepare(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(QStringLiteral("LOC_BORHEAD")) +
                 QStringLiteral(" (PRJ_ID, LOCID, RECID, LONGNAME, ZCOORDB) VALUES (?, ?, 1, ?, ?)"));
    for (qint32 i = 0; i < kObjects; ++i) {
      const QString prj = QStringLiteral("BENC%1").arg(i % 10, 2, 10, QLatin1Char('0'));
      const qint32 loc = i / 10 + 1;
      const QString invid = prj + QStringLiteral("%1BOR000").arg(loc, 4, 10, QLatin1Char('0'));
      reg.addBindValue(prj), reg.addBindValue(loc), reg.addBindValue(invid), reg.addBindValue(QStringLiteral("B") + QString::number(i));
      reg.exec();
      head.addBindValue(prj), head.addBindValue(loc), head.addBindValue(QStringLiteral("Borehole ") + QString::number(i)),
          head.addBindValue(100.0 + i * 0.01);
      head.exec();
    }
    c.commit();
  }
  ~TQueryBenchSite() {
    FreeVardokDatabases();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  // The stored query: registry and general data, named "short name / long name"; with
  // ATwice two such single queries, so that every row of the second is a duplicate.
  static std::unique_ptr<TVClass_VQQuery> NewQuery(bool ATwice) {
    auto q = TVClass_VQQuery::CreateRoot();
    for (qint32 i = 0; i < (ATwice ? 2 : 1); ++i) {
      TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
      s->SetQueryType(gqsqt_DefaultJoin);
      s->GetTables()->AddTables({QStringLiteral("LOCREG"), QStringLiteral("BORHEAD")});
      s->GetVisuals()->AddVisual(QStringLiteral("LOCREG.SHORTNAME"), QStringLiteral(" / "));
      s->GetVisuals()->AddVisual(QStringLiteral("BORHEAD.LONGNAME"));
    }
    return q;
  }

  // The product: a run of the stored query, the result objects with their names.
  qint32 Run(bool ATwice, QString* ASQL = nullptr) {
    auto q = NewQuery(ATwice);
    TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(Db, q.get(), nullptr, {tsqps_DisableDialog});
    if (ASQL) *ASQL = q->FirstSingleQuery()->LastExecuteSQL;
    return q->ObjectCount();
  }

  // The same statement through QtSql, forward only, every value as text.
  qint64 QtSql(const QString& ASQL) {
    QSqlQuery q(Db->VDODatabase()->NativeFDConnection());
    q.setForwardOnly(true);
    q.exec(ASQL);
    qint64 n = 0;
    const int columns = q.record().count();
    while (q.next())
      for (int i = 0; i < columns; ++i) n += q.value(i).toString().size();
    return n;
  }

  TVClass_Database* Db = nullptr;

 private:
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  QTemporaryDir FConfigDir;
};

// The floor: the statement read forward only (one row at a time) with bare libpq.
qint64 BarePostgresRead(PGconn* AConn, const QByteArray& ASQL) {
  PQsendQuery(AConn, ASQL.constData());
  PQsetSingleRowMode(AConn);
  qint64 n = 0;
  while (PGresult* r = PQgetResult(AConn)) {
    if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
      const int columns = PQnfields(r);
      for (int c = 0; c < columns; ++c) n += PQgetlength(r, 0, c) + (PQgetvalue(r, 0, c)[0] != 0);
    }
    PQclear(r);
  }
  return n;
}

std::unique_ptr<TQueryBenchSite> gSite;
PGconn* gBare = nullptr;
QByteArray gSQL;
qint32 gFound = 0;

bool Prepare(benchmark::State& state) {
  if (gSite) return true;
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) {
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    return false;
  }
  gSite = std::make_unique<TQueryBenchSite>(cs);
  QString sql;
  gFound = gSite->Run(false, &sql);
  gSQL = sql.toUtf8();
  gBare = BarePostgresConnect();
  return gBare != nullptr;
}

enum class TRoad { Query, TwoQueries, Bare, QtSql };

void Run(benchmark::State& state, TRoad road) {
  if (!Prepare(state)) return;
  QElapsedTimer timer;
  qint64 total = 0, runs = 0;
  for (auto _ : state) {
    timer.start();
    switch (road) {
      case TRoad::Query: benchmark::DoNotOptimize(gSite->Run(false)); break;
      case TRoad::TwoQueries: benchmark::DoNotOptimize(gSite->Run(true)); break;
      case TRoad::Bare: benchmark::DoNotOptimize(BarePostgresRead(gBare, gSQL)); break;
      case TRoad::QtSql: benchmark::DoNotOptimize(gSite->QtSql(QString::fromUtf8(gSQL))); break;
    }
    total += timer.nsecsElapsed();
    ++runs;
  }
  static const char* const kRoads[] = {"query", "twice", "bare", "qtsql"};
  const double ms = total / 1e6 / qMax<qint64>(runs, 1);
  gMillis[QLatin1String(kRoads[int(road)])].append(ms);
  state.counters["ms"] = ms;
}

void BM_PostgresBareRead(benchmark::State& s) { Run(s, TRoad::Bare); }
void BM_PostgresDefaultJoinQuery(benchmark::State& s) { Run(s, TRoad::Query); }
void BM_PostgresQtSqlRead(benchmark::State& s) { Run(s, TRoad::QtSql); }
void BM_PostgresTwoSingleQueries(benchmark::State& s) { Run(s, TRoad::TwoQueries); }
// Fixed iteration counts: no estimating runs, so the printed medians are those of the
// three repetitions alone.
BENCHMARK(BM_PostgresBareRead)->Iterations(BenchRepetitions(20))->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresDefaultJoinQuery)->Iterations(BenchRepetitions(20))->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresQtSqlRead)->Iterations(BenchRepetitions(20))->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresTwoSingleQueries)->Iterations(BenchRepetitions(10))->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);

double Median(const char* ARoad) {
  QList<double> runs = gMillis.value(QLatin1String(ARoad));
  std::sort(runs.begin(), runs.end());
  return runs.isEmpty() ? 0.0 : runs.at(runs.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  const double bare = Median("bare"), query = Median("query"), qtsql = Median("qtsql"), twice = Median("twice");
  if (bare > 0 && query > 0) {
    BenchReport("pg, default-join query over %d objects (%d found): %.3f ms, bare libpq forward-only read %.3f ms, "
                "ratio %.2f (floor: libpq reading the same statement row by row)\n",
                kObjects, gFound, query, bare, query / bare);
    BenchReport("pg, the same statement through QtSql: %.3f ms (ratio %.2f to the same floor)\n", qtsql, qtsql / bare);
    BenchReport("pg, two such single queries (every row of the second a duplicate): %.3f ms, two bare reads %.3f ms, "
                "ratio %.2f (floor: libpq reading the statement twice)\n",
                twice, 2 * bare, twice / (2 * bare));
    std::printf("statement: %s\n", gSQL.constData());
  }
  gSite.reset();
  if (gBare) PQfinish(gBare);
  benchmark::Shutdown();
  return BenchVerdict();
}
