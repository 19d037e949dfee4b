// The layer-data answer of the data API (what "/api/GetLayerData" produces once the
// token is checked) for one object and for 100 objects of 20 layers each, on SQLite
// and on PostgreSQL (the server VARDOK_BENCH_PG names, else one
// the run starts), each beside its floor measured in the same run with the bare library: the
// same join (the ids bound) through sqlite3 / libpq on a connection of its own, every row
// written as JSON by a plain writer: the columns the answer writes (the layer's own, without the
// keys and the join's INVID), the statement prepared once and kept, as a server answering
// the same request again and again keeps it. Figures are medians of three repetitions. Second lines: the answer built the previous way
// (rows into a memory table, its JSON parsed again into the container) and the select
// through QtSql. The run checks that the answer is byte-identical to the previous way's,
// its fields typed by their definitions as the answer's are, and that the floor wrote the
// answer's fields and rows; a run that fails or differs fails the benchmark with its reason
// and prints no ratio.
//
// The bare floors prepared (and finalized) their join on every call, where the HTTP floor
// keeps its statements prepared, and wrote the keys the answer leaves out: they keep the
// statement and write the answer's columns now.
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
#include <algorithm>
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bench_check.h"
#include "bench_median.h"
#include "bench_postgres.h"
#include <libpq-fe.h>
#include <sqlite3.h>
#include <map>
#include <string>
#include <strings.h>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/object_database.h"
#include "model/database/vdo_database.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/data/data_container.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_helpers.h"
#include "model/tables/memory_table.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

constexpr qint32 kObjects = 100;
constexpr qint32 kLayers = 20;
const QString kPrj = QStringLiteral("BENCH1");

QMap<QString, QList<double>> gMillis;

QString Invid(qint32 loc) { return kPrj + QStringLiteral("%1BOR000").arg(loc, 4, 10, QLatin1Char('0')); }

// One database with 100 boreholes, the data pool naming it and the dispatcher.
class TBenchSite {
 public:
  // The databases are found by alias through the configuration's connection files, all
  // of which are read once: WriteSettings for every product first.
  static void WriteSettings(const QString& AAlias, const QString& AConnection, const QString& ASchema) {
    object_test::InitRegistry();
    static QTemporaryDir configDir;
    if (!VardokConfig) CreateVardokConfig(configDir.path());
    const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
    QDir().mkpath(folder);
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, AConnection);
    if (!ASchema.isEmpty()) settings->SetSchema(ASchema);
    settings->SaveSettingsFile(folder + AAlias + QStringLiteral(".CON"));
  }

  explicit TBenchSite(const QString& alias) {
    FDefs = object_test::MakeDefinitions();
    SetGlobalObjectTypeDefinitions(FDefs.get());
    auto* pool = FConfig->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QStringLiteral("Bench"));
    pool->SetDBAlias(alias);
    Db = VardokDatabases()->WebServiceDataBaseNeeded(alias, QString(), QString(), false);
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
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  QByteArray Answer(qint32 ACount) {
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

  // The join the answer runs, with "?" for each id.
  QString JoinSQL(qint32 ACount, bool ADollar) const {
    QStringList marks;
    for (qint32 loc = 1; loc <= ACount; ++loc) marks << (ADollar ? QStringLiteral("$%1").arg(loc) : QStringLiteral("?"));
    return QStringLiteral("SELECT T1.*, T2.INVID FROM ") + Db->SQL_GetTableName(QStringLiteral("LOC_BORLAYER")) +
           QStringLiteral(" T1 INNER JOIN ") + Db->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
           QStringLiteral(" T2 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID) WHERE T2.INVID IN (") +
           marks.join(u',') + QStringLiteral(") ORDER BY T1.PRJ_ID, T1.LOCID, T1.RECID");
  }

  // The answer as it was built before: the rows read into a memory table, its JSON
  // written, parsed again and written into the container's export. ATyped: the table's
  // fields typed as the answer types them, by their definitions (a text with its
  // length, where the embedded database's driver reports a memo without one), through a
  // copy of the rows; that is the text to compare with, the time is taken as the
  // previous way ran, without the copy.
  QString PreviousAnswer(qint32 ACount, bool ATyped = false) {
    QStringList ids;
    for (qint32 loc = 1; loc <= ACount; ++loc) ids << Invid(loc);
    QVariantList values;
    TDataHelperBase::SQL_Action_LOCTYPES(*Db, ids);
    const QString sql = QStringLiteral("SELECT T1.*, T2.INVID FROM ") + Db->SQL_GetTableName(QStringLiteral("LOC_BORLAYER")) +
                        QStringLiteral(" T1 INNER JOIN ") + Db->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
                        QStringLiteral(" T2 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID) WHERE ") +
                        TDataHelperBase::InCondition(QStringLiteral("T2.INVID"), ids, values) +
                        QStringLiteral(" ORDER BY T1.PRJ_ID, T1.LOCID, T1.RECID");
    auto rows = TDataHelperBase::ReadTable(*Db, sql, values);
    std::unique_ptr<TVardokMemTable> typed;
    if (ATyped) {
      typed = std::make_unique<TVardokMemTable>(TDataHelperBase::WorkGroup());
      QList<TVardokMemField> fields = rows->FieldDefs();
      TDataHelperBase::TypeFields(fields, TDataHelperBase::JoinFields(*Db, QStringLiteral("BORLAYER")));
      typed->CreateDataSet(fields);
      QVariantList record;
      for (rows->First(); !rows->Eof(); rows->Next()) {
        record.clear();
        for (qint32 i = 0; i < rows->FieldCount(); ++i) record << rows->Value(i);
        typed->AppendRecord(record);
      }
    }
    auto root = TVClass_VardokDataContainer::CreateRoot();
    auto* container = static_cast<TVClass_VardokDataContainer*>(root.get());
    container->AddDataset(QStringLiteral("BORLAYER"), TDataHelperBase::BuildJSON(typed ? *typed : *rows));
    return container->SaveToJSONExportString();
  }

  // The floor of QtSql: the same rows through one bound select, every value read.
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

// A plain JSON writer for the floors: rows as arrays, texts escaped, numbers as they come.
void AppendJSONText(std::string& AOut, const char* AText, size_t ALength) {
  AOut += '"';
  for (size_t i = 0; i < ALength; ++i) {
    const unsigned char c = static_cast<unsigned char>(AText[i]);
    if (c == '"' || c == '\\') {
      AOut += '\\';
      AOut += char(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      AOut += buffer;
    } else {
      AOut += char(c);
    }
  }
  AOut += '"';
}

// Whether the floor writes a column of the join: the answer leaves out the keys and the
// registry's INVID the join adds.
bool Written(const char* AName) {
  for (const char* key : {"PRJ_ID", "LOCID", "RECID", "INVID"})
    if (strcasecmp(AName, key) == 0) return false;
  return true;
}

// The bare embedded library on a connection of its own: the statement prepared once and
// kept, then bind, step, write.
std::string BareSQLite(sqlite3* ADb, const QByteArray& ASQL, const QList<QByteArray>& AIds) {
  static std::map<QByteArray, sqlite3_stmt*> prepared;
  sqlite3_stmt*& stmt = prepared[ASQL];
  if (!stmt && sqlite3_prepare_v2(ADb, ASQL.constData(), int(ASQL.size()), &stmt, nullptr) != SQLITE_OK) {
    BenchFail(QStringLiteral("the bare select did not prepare: ") + QString::fromUtf8(sqlite3_errmsg(ADb)));
    return {};
  }
  sqlite3_reset(stmt);
  for (int i = 0; i < AIds.size(); ++i)
    sqlite3_bind_text(stmt, i + 1, AIds.at(i).constData(), int(AIds.at(i).size()), SQLITE_STATIC);
  std::string out = "{\"Fields\":[";
  const int columns = sqlite3_column_count(stmt);
  std::vector<int> written;
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    if (!Written(name)) continue;
    if (!written.empty()) out += ',';
    written.push_back(c);
    AppendJSONText(out, name, std::strlen(name));
  }
  out += "],\"Rows\":[";
  char number[32];
  bool first = true;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    out += first ? "[" : ",[";
    first = false;
    for (size_t i = 0; i < written.size(); ++i) {
      const int c = written[i];
      if (i) out += ',';
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL: out += "null"; break;
        case SQLITE_INTEGER: out += std::to_string(sqlite3_column_int64(stmt, c)); break;
        case SQLITE_FLOAT:
          out.append(number, size_t(std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(stmt, c))));
          break;
        default:
          AppendJSONText(out, reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                         size_t(sqlite3_column_bytes(stmt, c)));
          break;
      }
    }
    out += ']';
  }
  out += "]}";
  // Reset, the statement holds no read of the file between calls.
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    BenchFail(QStringLiteral("the bare select failed: ") + QString::fromUtf8(sqlite3_errmsg(ADb)));
    return {};
  }
  return out;
}

// The bare client library on a connection of its own: the statement prepared on the server
// once and kept, then one round trip, every value written.
std::string BarePostgres(PGconn* AConn, const QByteArray& ASQL, const QList<QByteArray>& AIds) {
  static std::map<QByteArray, std::string> prepared;
  std::string& name = prepared[ASQL];
  if (name.empty()) {
    const std::string next = "join" + std::to_string(prepared.size());
    PGresult* done = PQprepare(AConn, next.c_str(), ASQL.constData(), int(AIds.size()), nullptr);
    const bool ok = PQresultStatus(done) == PGRES_COMMAND_OK;
    PQclear(done);
    if (!ok) {
      BenchFail(QStringLiteral("the bare select did not prepare: ") + QString::fromUtf8(PQerrorMessage(AConn)));
      return {};
    }
    name = next;
  }
  std::vector<const char*> values;
  for (const QByteArray& id : AIds) values.push_back(id.constData());
  PGresult* result = PQexecPrepared(AConn, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    BenchFail(QStringLiteral("the bare select failed: ") + QString::fromUtf8(PQerrorMessage(AConn)));
    PQclear(result);
    return {};
  }
  std::string out = "{\"Fields\":[";
  const int columns = PQnfields(result);
  std::vector<int> written;
  std::vector<bool> numeric;
  for (int c = 0; c < columns; ++c) {
    const char* field = PQfname(result, c);
    const Oid type = PQftype(result, c);
    numeric.push_back(type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700);
    if (!Written(field)) continue;
    if (!written.empty()) out += ',';
    written.push_back(c);
    AppendJSONText(out, field, std::strlen(field));
  }
  out += "],\"Rows\":[";
  const int rows = PQntuples(result);
  for (int r = 0; r < rows; ++r) {
    out += r ? ",[" : "[";
    for (size_t i = 0; i < written.size(); ++i) {
      const int c = written[i];
      if (i) out += ',';
      if (PQgetisnull(result, r, c))
        out += "null";
      else if (numeric[size_t(c)])
        out += PQgetvalue(result, r, c);
      else
        AppendJSONText(out, PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)));
    }
    out += ']';
  }
  out += "]}";
  PQclear(result);
  return out;
}

// Empty when the floor's text holds the answer's fields (by name, ignoring case) and rows (by
// value), else the first difference.
QString FloorDifference(const QByteArray& AAnswer, const std::string& AFloor) {
  const QJsonArray datasets = QJsonDocument::fromJson(AAnswer)
                                  .object()
                                  .value(QStringLiteral("TVClass_VardokDataContainer"))
                                  .toObject()
                                  .value(QStringLiteral("VardokDatasets"))
                                  .toArray();
  if (datasets.size() != 1) return QStringLiteral("the answer holds %1 data sets, not one").arg(datasets.size());
  const QJsonObject answer = datasets.at(0).toObject().value(QStringLiteral("Dataset")).toObject();
  const QJsonObject floor = QJsonDocument::fromJson(QByteArray::fromStdString(AFloor)).object();
  QStringList answerFields, floorFields;
  for (const QJsonValue& f : answer.value(QStringLiteral("Fields")).toArray())
    answerFields << f.toObject().value(QStringLiteral("Name")).toString().toUpper();
  for (const QJsonValue& f : floor.value(QStringLiteral("Fields")).toArray()) floorFields << f.toString().toUpper();
  if (answerFields != floorFields)
    return QStringLiteral("fields %1 against the floor's %2").arg(answerFields.join(u','), floorFields.join(u','));
  const QJsonArray answerRows = answer.value(QStringLiteral("Rows")).toArray();
  const QJsonArray floorRows = floor.value(QStringLiteral("Rows")).toArray();
  if (answerRows.isEmpty() || answerRows.size() != floorRows.size())
    return QStringLiteral("%1 rows against the floor's %2").arg(answerRows.size()).arg(floorRows.size());
  for (qsizetype r = 0; r < answerRows.size(); ++r)
    if (answerRows.at(r) != floorRows.at(r))
      return QStringLiteral("row %1: %2 against the floor's %3")
          .arg(r)
          .arg(QString::fromUtf8(QJsonDocument(answerRows.at(r).toArray()).toJson(QJsonDocument::Compact)),
               QString::fromUtf8(QJsonDocument(floorRows.at(r).toArray()).toJson(QJsonDocument::Compact)));
  return QString();
}

std::unique_ptr<TBenchSite> gSqlite;
std::unique_ptr<TBenchSite> gPostgres;
QString gSchema;
QTemporaryDir gSqliteDir;

sqlite3* gBareSqlite = nullptr;
PGconn* gBarePostgres = nullptr;

TBenchSite* Site(const std::string& AProduct) {
  if (!gSqlite) {
    const QString file = gSqliteDir.filePath(QStringLiteral("bench.db"));
    QFile(file).open(QIODevice::WriteOnly);
    TBenchSite::WriteSettings(QStringLiteral("BENCHSQLITE"), QStringLiteral("DriverID=SQLite;Database=") + file, QString());
    const QString cs = PostgresConnectionString();
    if (!cs.isEmpty()) {
      gSchema = QStringLiteral("b") + QUuid::createUuid().toString(QUuid::Id128).left(12);
      TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
      admin.VDO_OpenConnection(cs, QString(), true);
      QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("CREATE SCHEMA ") + gSchema);
      TBenchSite::WriteSettings(QStringLiteral("BENCHPG"), cs, gSchema);
    }
    gSqlite = std::make_unique<TBenchSite>(QStringLiteral("BENCHSQLITE"));
    if (!cs.isEmpty()) {
      gPostgres = std::make_unique<TBenchSite>(QStringLiteral("BENCHPG"));
      gBarePostgres = PQconnectdb(PostgresConnInfo().constData());
      PQclear(PQexec(gBarePostgres, ("SET search_path TO " + gSchema.toStdString()).c_str()));
    }
  }
  return AProduct == "sqlite" ? gSqlite.get() : gPostgres.get();
}

enum class TRoad { Answer, Previous, Bare, QtSql };

void Record(benchmark::State& state, const std::string& key, double ms) {
  gMillis[QString::fromStdString(key)].append(ms);
  state.counters["ms"] = ms;
}

void Run(benchmark::State& state, const std::string& product, TRoad road) {
  TBenchSite* site = Site(product);
  if (!site) {
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    return;
  }
  const qint32 count = qint32(state.range(0));
  const bool sqlite = product == "sqlite";
  if (sqlite && !gBareSqlite)
    sqlite3_open_v2(gSqliteDir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &gBareSqlite,
                    SQLITE_OPEN_READONLY, nullptr);
  const QByteArray bareSQL = site->JoinSQL(count, !sqlite).toUtf8();
  QList<QByteArray> ids;
  for (qint32 loc = 1; loc <= count; ++loc) ids << Invid(loc).toUtf8();
  const std::string key = product + " " + std::to_string(count);
  const auto bare = [&] {
    return sqlite ? BareSQLite(gBareSqlite, bareSQL, ids) : BarePostgres(gBarePostgres, bareSQL, ids);
  };
  if (road == TRoad::Answer) {
    const QByteArray answer = site->Answer(count);
    if (answer != site->PreviousAnswer(count, true).toUtf8())
      return BenchFail(state, QStringLiteral("%1: the answer differs from the previous way's").arg(QString::fromStdString(key)));
    const QString difference = FloorDifference(answer, bare());
    if (!difference.isEmpty())
      return BenchFail(state, QStringLiteral("%1: the answer against its floor: %2").arg(QString::fromStdString(key), difference));
  }
  QElapsedTimer timer;
  qint64 total = 0, runs = 0;
  for (auto _ : state) {
    timer.start();
    switch (road) {
      case TRoad::Answer: benchmark::DoNotOptimize(site->Answer(count)); break;
      case TRoad::Previous: benchmark::DoNotOptimize(site->PreviousAnswer(count)); break;
      case TRoad::QtSql: benchmark::DoNotOptimize(site->Floor(count)); break;
      case TRoad::Bare:
        if (bare().empty()) return state.SkipWithError("the bare select failed");
        break;
    }
    total += timer.nsecsElapsed();
    ++runs;
  }
  static const char* const kRoads[] = {" answer ", " previous ", " bare ", " qtsql "};
  Record(state, product + kRoads[int(road)] + std::to_string(count), total / 1e6 / qMax<qint64>(runs, 1));
}

void BM_SqliteBare(benchmark::State& s) { Run(s, "sqlite", TRoad::Bare); }
void BM_SqliteAnswer(benchmark::State& s) { Run(s, "sqlite", TRoad::Answer); }
void BM_SqlitePrevious(benchmark::State& s) { Run(s, "sqlite", TRoad::Previous); }
void BM_SqliteQtSql(benchmark::State& s) { Run(s, "sqlite", TRoad::QtSql); }
void BM_PostgresBare(benchmark::State& s) { Run(s, "pg", TRoad::Bare); }
void BM_PostgresAnswer(benchmark::State& s) { Run(s, "pg", TRoad::Answer); }
void BM_PostgresPrevious(benchmark::State& s) { Run(s, "pg", TRoad::Previous); }
void BM_PostgresQtSql(benchmark::State& s) { Run(s, "pg", TRoad::QtSql); }

BENCHMARK(BM_SqliteBare)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAnswer)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlitePrevious)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteQtSql)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresBare)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresAnswer)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresPrevious)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresQtSql)->Arg(1)->Arg(kObjects)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  for (const char* product : {"sqlite", "pg"})
    for (qint32 count : {1, kObjects}) {
      auto ms = [&](const char* road) {
        return Median(gMillis.value(QLatin1String(product) + QLatin1String(road) + QStringLiteral(" %1").arg(count)));
      };
      const double bare = ms(" bare"), answer = ms(" answer"), previous = ms(" previous"), qtsql = ms(" qtsql");
      if (BenchFailed() || bare <= 0 || answer <= 0) continue;
      BenchReport("%s, %d objects: answer %.3f ms, bare select + JSON %.3f ms, ratio %.2f (floor: the same join with "
                  "the ids bound through the bare library on a connection of its own, prepared once and kept, the "
                  "answer's columns of every row written as JSON by a plain writer); byte-identical to the previous "
                  "way and the floor's fields and rows: yes\n",
                  product, count, answer, bare, answer / bare);
      if (previous > 0 && qtsql > 0)
        BenchReport("%s, %d objects: previous way %.3f ms (ratio %.2f), QtSql select %.3f ms\n", product, count,
                    previous, previous / bare, qtsql);
    }
  if (gPostgres) {
    gPostgres.reset();
    TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
    admin.VDO_OpenConnection(PostgresConnectionString(), QString(), true);
    QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("DROP SCHEMA ") + gSchema + QStringLiteral(" CASCADE"));
  }
  gSqlite.reset();
  FreeVardokDatabases();
  FreeVardokConfig();
  // The kept statements go with the connection.
  if (gBareSqlite) sqlite3_close_v2(gBareSqlite);
  if (gBarePostgres) PQfinish(gBarePostgres);
  benchmark::Shutdown();
  return BenchVerdict();
}
