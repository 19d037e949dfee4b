// The layer-data answer of the data API (what "/api/GetLayerData" produces once the
// token is checked) for one object and for 100 objects of 20 layers each, on SQLite
// and on PostgreSQL (VARDOK_BENCH_PG names the server's connection file), each beside
// its floor measured in the same run: the bare SQL round trip that reads the same
// rows (the same join, the ids bound) with QtSql. The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

#include "bench_postgres.h"

#include "core/config/vardok_config.h"
#include "core/messages.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/object_database.h"
#include "model/database/vdo_database.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/data/data_dispatcher.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

constexpr qint32 kObjects = 100;
constexpr qint32 kLayers = 20;
const QString kPrj = QStringLiteral("BENCH1");

QMap<QString, double> gMillis;

QString Invid(qint32 loc) { return kPrj + QStringLiteral("%1BOR000").arg(loc, 4, 10, QLatin1Char('0')); }

// One database with 100 boreholes, the data pool naming it and the dispatcher.
class TBenchSite {
 public:
  explicit TBenchSite(const QString& AConnection, const QString& ASchema) {
    object_test::InitRegistry();
    CreateVardokConfig(FDir.path());
    const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
    QDir().mkpath(folder);
    FDefs = object_test::MakeDefinitions();
    SetGlobalObjectTypeDefinitions(FDefs.get());
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, AConnection);
    if (!ASchema.isEmpty()) settings->SetSchema(ASchema);
    settings->SaveSettingsFile(folder + QStringLiteral("BENCH.CON"));
    auto* pool = FConfig->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QStringLiteral("Bench"));
    pool->SetDBAlias(QStringLiteral("BENCH"));
    Db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("BENCH"), QString(), QString(), false);
    TVardokObjectDatabase objects(Db);
    objects.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 0);
    QSqlDatabase c = Db->VDODatabase()->NativeFDConnection();
    c.transaction();
    QSqlQuery reg(c), lay(c);
    reg.prepare(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
                QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME) VALUES (?, ?, 'BOR', ?, ?)"));
    lay.prepare(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(QStringLiteral("LOC_BORLAYER")) +
                QStringLiteral(" (PRJ_ID, LOCID, RECID, DEPTH, PETRO) VALUES (?, ?, ?, ?, ?)"));
    for (qint32 loc = 1; loc <= kObjects; ++loc) {
      reg.addBindValue(kPrj), reg.addBindValue(loc), reg.addBindValue(Invid(loc)), reg.addBindValue(Invid(loc));
      reg.exec();
      for (qint32 l = 1; l <= kLayers; ++l) {
        lay.addBindValue(kPrj), lay.addBindValue(loc), lay.addBindValue(l), lay.addBindValue(l * 0.5),
            lay.addBindValue(QStringLiteral("S,u,g'"));
        lay.exec();
      }
    }
    c.commit();
  }
  ~TBenchSite() {
    FreeVardokDatabases();
    SetGlobalObjectTypeDefinitions(nullptr);
    FreeVardokConfig();
  }

  QString Answer(qint32 ACount) {
    TVardokWebRequest request;
    QStringList fields{QStringLiteral("RequestData=ObjectData"), QStringLiteral("LAYER=True")};
    for (qint32 loc = 1; loc <= ACount; ++loc)
      fields << QStringLiteral("ObjectID%1=").arg(loc) +
                    THTTP_DataHelper::EncodeObjectID(Invid(loc), Dispatcher.CurrentCryptKey());
    request.QueryFieldsRef() = fields;
    TRequestParams params(request, *FConfig);
    params.PreparePoolInfo(false);
    params.PrepareVardokAdditionalSettings();
    return Dispatcher.ProduceGetDataResult(params);
  }

  // The floor: the same rows through one bound select, every value read.
  qint64 Floor(qint32 ACount) {
    QStringList marks;
    for (qint32 loc = 1; loc <= ACount; ++loc) marks << QStringLiteral("?");
    QSqlQuery q(Db->VDODatabase()->NativeFDConnection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT T1.*, T2.INVID FROM ") + Db->SQL_GetTableName(QStringLiteral("LOC_BORLAYER")) +
              QStringLiteral(" T1 INNER JOIN ") + Db->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
              QStringLiteral(" T2 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID) WHERE T2.INVID IN (") +
              marks.join(u',') + QStringLiteral(") ORDER BY T1.PRJ_ID, T1.LOCID, T1.RECID"));
    for (qint32 loc = 1; loc <= ACount; ++loc) q.addBindValue(Invid(loc));
    q.exec();
    qint64 n = 0;
    const int columns = q.record().count();
    while (q.next())
      for (int i = 0; i < columns; ++i) n += q.value(i).toString().size();
    return n;
  }

  TVClass_Database* Db = nullptr;
  THTTP_DataHelper Dispatcher;

 private:
  QTemporaryDir FDir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  std::unique_ptr<TVClass_HTTP_ServerConfig> FConfig = TVClass_HTTP_ServerConfig::CreateRoot();
};

std::unique_ptr<TBenchSite> gSqlite;
std::unique_ptr<TBenchSite> gPostgres;
QString gSchema;
QTemporaryDir gSqliteDir;

TBenchSite* Site(const std::string& AProduct) {
  if (AProduct == "sqlite") {
    if (!gSqlite) {
      const QString file = gSqliteDir.filePath(QStringLiteral("bench.db"));
      QFile(file).open(QIODevice::WriteOnly);
      gSqlite = std::make_unique<TBenchSite>(QStringLiteral("DriverID=SQLite;Database=") + file, QString());
    }
    return gSqlite.get();
  }
  if (!gPostgres) {
    const QString cs = PostgresConnectionString();
    if (cs.isEmpty()) return nullptr;
    gSchema = QStringLiteral("b") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
    admin.VDO_OpenConnection(cs, QString(), true);
    QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("CREATE SCHEMA ") + gSchema);
    gPostgres = std::make_unique<TBenchSite>(cs, gSchema);
  }
  return gPostgres.get();
}

void Record(benchmark::State& state, const std::string& key, double ms) {
  gMillis[QString::fromStdString(key)] = ms;
  state.counters["ms"] = ms;
}

void Run(benchmark::State& state, const std::string& product, bool floor) {
  TBenchSite* site = Site(product);
  if (!site) {
    state.SkipWithError("VARDOK_BENCH_PG names no PostgreSQL server");
    return;
  }
  const qint32 count = qint32(state.range(0));
  QElapsedTimer timer;
  qint64 total = 0, runs = 0;
  for (auto _ : state) {
    timer.start();
    if (floor)
      benchmark::DoNotOptimize(site->Floor(count));
    else
      benchmark::DoNotOptimize(site->Answer(count));
    total += timer.nsecsElapsed();
    ++runs;
  }
  Record(state, product + (floor ? " floor " : " answer ") + std::to_string(count), total / 1e6 / qMax<qint64>(runs, 1));
}

void BM_SqliteAnswer(benchmark::State& s) { Run(s, "sqlite", false); }
void BM_SqliteFloor(benchmark::State& s) { Run(s, "sqlite", true); }
void BM_PostgresAnswer(benchmark::State& s) { Run(s, "pg", false); }
void BM_PostgresFloor(benchmark::State& s) { Run(s, "pg", true); }

BENCHMARK(BM_SqliteFloor)->Arg(1)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAnswer)->Arg(1)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresFloor)->Arg(1)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresAnswer)->Arg(1)->Arg(kObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const char* product : {"sqlite", "pg"})
    for (qint32 count : {1, kObjects}) {
      const QString suffix = QStringLiteral(" %1").arg(count);
      const double floor = gMillis.value(QLatin1String(product) + QStringLiteral(" floor") + suffix);
      const double answer = gMillis.value(QLatin1String(product) + QStringLiteral(" answer") + suffix);
      if (floor > 0 && answer > 0)
        std::printf("%s, %d objects: answer %.3f ms, floor %.3f ms, ratio %.1f\n", product, count, answer, floor,
                    answer / floor);
    }
  if (gPostgres) {
    gPostgres.reset();
    TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
    admin.VDO_OpenConnection(PostgresConnectionString(), QString(), true);
    QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("DROP SCHEMA ") + gSchema + QStringLiteral(" CASCADE"));
  }
  gSqlite.reset();
  benchmark::Shutdown();
  return 0;
}
