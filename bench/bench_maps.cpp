// "/api/GetAutoMap" for 10,000 objects on PostgreSQL (the server VARDOK_BENCH_PG names,
// else one the run starts): the data dispatcher's answer (registry read, each point
// converted from EPSG:31467 to WGS 84, ids encoded, GeoJSON written by GDAL and read back)
// beside its floor measured in the same run: ogr2ogr's work in process (GDALVectorTranslate
// with the program's arguments) exporting the same registry rows as GeoJSON in EPSG:4326
// from the same server. The ogr2ogr program (Debian gdal-bin) runs beside it, and its start
// is printed apart. Figures are medians of three repetitions; the ratio is printed with its
// floor. The run checks that every file holds the 10,000 boreholes with the same names, type,
// project and place (within 1e-9 degrees, a tenth of a millimetre); a run that fails or
// writes other features fails the benchmark with its reason, and no ratio is printed.
//
// The floor was the ogr2ogr process, whose fixed start is no work of the answer's: it does
// the program's work in process now. The service's GDAL set-up takes the PostgreSQL driver
// out of the process, so the floor registers it again (BenchRegisterPostgresDriver): without
// it every translation failed and the floor measured nothing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointF>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench_check.h"
#include "bench_median.h"
#include "bench_postgres.h"
#include "bench_vector_translate.h"
#include "framework/config/vardok_config.h"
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

constexpr qint32 kObjects = 10000;
// Object numbers have four digits: the objects are spread over two projects.
constexpr qint32 kPerProject = 5000;

QTemporaryDir gDir;
QString gSchema;
std::unique_ptr<TVClass_ObjectTypeDefinitions> gDefs;
std::unique_ptr<TVClass_HTTP_ServerConfig> gConfig;
TVClass_Database* gDb = nullptr;
THTTP_DataHelper* gDispatcher = nullptr;
QList<double> gAnswer, gFloor, gProcess;
qint64 gAnswerPoints = -1, gFloorPoints = -1, gProcessPoints = -1;
// The last text each side wrote, compared when the runs are over.
QByteArray gAnswerText, gFloorText, gProcessText;

// The database with 10,000 boreholes in Gauss-Krüger zone 3; false without a server.
bool Prepare() {
  if (gDb) return true;
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) return false;
  object_test::InitRegistry();
  BenchRegisterPostgresDriver();
  CreateVardokConfig(gDir.path());
  const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
  QDir().mkpath(folder);
  gSchema = QStringLiteral("m") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  {
    TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
    admin.VDO_OpenConnection(cs, QString(), true);
    QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("CREATE SCHEMA ") + gSchema);
  }
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, cs);
  settings->SetSchema(gSchema);
  settings->SaveSettingsFile(folder + QStringLiteral("BENCHMAPS.CON"));
  gDefs = object_test::MakeDefinitions();
  SetGlobalObjectTypeDefinitions(gDefs.get());
  gConfig = TVClass_HTTP_ServerConfig::CreateRoot();
  auto* pool = gConfig->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("Bench"));
  pool->SetDBAlias(QStringLiteral("BENCHMAPS"));
  gDb = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("BENCHMAPS"), QString(), QString(), false);
  if (!gDb) return false;
  TVardokObjectDatabase(gDb).OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 0);
  QSqlDatabase c = gDb->VDODatabase()->NativeFDConnection();
  c.transaction();
  QSqlQuery reg(c);
  reg.prepare(QStringLiteral("INSERT INTO ") + gDb->SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
              QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME, LONGNAME, XCOORD, YCOORD, EPSG, ProjectGUID)"
                             " VALUES (?, ?, 'BOR', ?, ?, ?, ?, ?, 31467, ?)"));
  const QString guid = QUuid::createUuid().toString().toUpper();
  for (qint32 loc = 1; loc <= kObjects; ++loc) {
    const QString prj = QStringLiteral("MAPB0%1").arg(1 + (loc - 1) / kPerProject);
    const qint32 number = 1 + (loc - 1) % kPerProject;
    const QString invid = prj + QStringLiteral("%1BOR000").arg(number, 4, 10, QLatin1Char('0'));
    reg.addBindValue(prj), reg.addBindValue(number), reg.addBindValue(invid), reg.addBindValue(QStringLiteral("B%1").arg(loc));
    reg.addBindValue(QStringLiteral("Borehole %1").arg(loc));
    reg.addBindValue(3500000.0 + (loc % 100) * 37.5), reg.addBindValue(5400000.0 + (loc / 100) * 41.25);
    reg.addBindValue(guid);
    if (!reg.exec()) {
      std::fprintf(stderr, "insert: %s\n", reg.lastError().text().toUtf8().constData());
      return false;
    }
  }
  c.commit();
  static THTTP_DataHelper dispatcher;
  gDispatcher = &dispatcher;
  return true;
}

qint64 CountPoints(const QByteArray& AGeoJSON) { return AGeoJSON.count("\"Point\""); }

QString Answer(const QString& AFile) {
  TVardokWebRequest request;
  TRequestParams params(request, *gConfig);
  params.PreparePoolInfo(false);
  params.PrepareVardokAdditionalSettings();
  return gDispatcher->ProduceAutoMap(params, AFile);
}

constexpr const char* kFloorReason =
    "ogr2ogr's work in process (GDALVectorTranslate, the same arguments), without the program's start";

// ogr2ogr's arguments: the same registry rows from the server written as GeoJSON in WGS 84.
QStringList Ogr2ogrArguments() {
  return {QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("-s_srs"), QStringLiteral("EPSG:31467"),
          QStringLiteral("-t_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-dialect"), QStringLiteral("SQLite"),
          QStringLiteral("-sql"),
          QStringLiteral("SELECT invid, shortname, longname, loctype, projectguid, MakePoint(xcoord, ycoord) AS geom "
                         "FROM vardok_loc_locreg WHERE epsg IS NOT NULL AND xcoord <> 0 AND ycoord <> 0")};
}

QString Source() {
  return QStringLiteral("PG:") + QString::fromUtf8(PostgresConnInfo()) + QStringLiteral(" active_schema=") + gSchema;
}

// The floor in process, or the ogr2ogr program doing the same; empty when it failed.
QByteArray Floor(const QString& AFile, bool AProcess) {
  QFile::remove(AFile);
  const bool written = AProcess ? BenchOgr2ogrProcess(Ogr2ogrArguments(), Source(), AFile)
                                : BenchVectorTranslate(Ogr2ogrArguments(), Source(), AFile);
  return written ? BenchReadFile(AFile) : QByteArray();
}

enum class TSide { Answer, Floor, Process };

const char* SideName(TSide ASide) {
  return ASide == TSide::Answer ? "the answer" : ASide == TSide::Floor ? "the floor" : "the ogr2ogr program";
}

void Run(benchmark::State& state, TSide ASide) {
  if (!Prepare()) {
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    return;
  }
  const QString file = gDir.filePath(ASide == TSide::Answer  ? QStringLiteral("answer.json")
                                     : ASide == TSide::Floor ? QStringLiteral("floor.json")
                                                             : QStringLiteral("process.json"));
  QByteArray& text = ASide == TSide::Answer ? gAnswerText : ASide == TSide::Floor ? gFloorText : gProcessText;
  qint64& points = ASide == TSide::Answer ? gAnswerPoints : ASide == TSide::Floor ? gFloorPoints : gProcessPoints;
  QElapsedTimer timer;
  qint64 total = 0, runs = 0;
  for (auto _ : state) {
    timer.start();
    text = ASide == TSide::Answer ? Answer(file).toUtf8() : Floor(file, ASide == TSide::Process);
    points = CountPoints(text);
    total += timer.nsecsElapsed();
    ++runs;
    if (points != kObjects) {
      BenchFail(state, QStringLiteral("%1 wrote %2 points, not %3").arg(SideName(ASide)).arg(points).arg(kObjects));
      return;
    }
  }
  const double ms = total / 1e6 / qMax<qint64>(runs, 1);
  (ASide == TSide::Answer ? gAnswer : ASide == TSide::Floor ? gFloor : gProcess).append(ms);
  state.counters["ms"] = ms;
  if (ASide == TSide::Floor) state.SetLabel(std::string("floor: ") + kFloorReason);
}

// The features of a GeoJSON text by their short name: the long name, the object type, the
// project and the place. The answer names its columns as the service does, ogr2ogr as the
// statement does; the answer's object ids are encoded and stand for the floor's invid.
QMap<QString, QPair<QString, QPointF>> Features(const QByteArray& AText) {
  QMap<QString, QPair<QString, QPointF>> result;
  const QJsonArray features = QJsonDocument::fromJson(AText).object().value(QStringLiteral("features")).toArray();
  for (const QJsonValue& f : features) {
    const QJsonObject feature = f.toObject();
    const QJsonObject p = feature.value(QStringLiteral("properties")).toObject();
    const auto value = [&p](const char* AOurs, const char* AFloor) {
      return p.value(QLatin1String(AOurs)).toString(p.value(QLatin1String(AFloor)).toString());
    };
    const QJsonArray at = feature.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
    result.insert(value("SHORTNAME", "shortname"),
                  {value("LONGNAME", "longname") + u'|' + value("OBJECTTYPE", "loctype") + u'|' +
                       value("ProjectGUID", "projectguid"),
                   QPointF(at.at(0).toDouble(), at.at(1).toDouble())});
  }
  return result;
}

// Empty when AOther holds the answer's features, else the first difference.
QString Difference(const QByteArray& AOther) {
  const auto answer = Features(gAnswerText), other = Features(AOther);
  if (answer.size() != kObjects || other.size() != kObjects)
    return QStringLiteral("%1 named features against %2").arg(answer.size()).arg(other.size());
  for (auto a = answer.begin(), o = other.begin(); a != answer.end(); ++a, ++o) {
    const QPointF d = a.value().second - o.value().second;
    if (a.key() != o.key() || a.value().first != o.value().first || std::abs(d.x()) > 1e-9 || std::abs(d.y()) > 1e-9)
      return QStringLiteral("%1 (%2 at %3 %4) against %5 (%6 at %7 %8)")
          .arg(a.key(), a.value().first)
          .arg(a.value().second.x(), 0, 'g', 17)
          .arg(a.value().second.y(), 0, 'g', 17)
          .arg(o.key(), o.value().first)
          .arg(o.value().second.x(), 0, 'g', 17)
          .arg(o.value().second.y(), 0, 'g', 17);
  }
  return QString();
}

void BM_GetAutoMapOgr2ogrProcess(benchmark::State& s) { Run(s, TSide::Process); }
void BM_GetAutoMapOgr2ogr(benchmark::State& s) { Run(s, TSide::Floor); }
void BM_GetAutoMapAnswer(benchmark::State& s) { Run(s, TSide::Answer); }
BENCHMARK(BM_GetAutoMapOgr2ogrProcess)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAutoMapOgr2ogr)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAutoMapAnswer)->Repetitions(BenchRepetitions(3))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  const double answer = Median(gAnswer), floor = Median(gFloor);
  if (!BenchFailed() && BenchExpect(answer > 0 && floor > 0, QStringLiteral("the answer or its floor did not run"))) {
    const QString floorDifference = Difference(gFloorText);
    BenchExpect(floorDifference.isEmpty(), QStringLiteral("the floor wrote other features: ") + floorDifference);
    if (!gProcessText.isEmpty()) {
      const QString processDifference = Difference(gProcessText);
      BenchExpect(processDifference.isEmpty(), QStringLiteral("the ogr2ogr program wrote other features: ") + processDifference);
    }
  }
  if (!BenchFailed())
    BenchReport("GetAutoMap, %d objects on PostgreSQL: answer %.1f ms, floor %.1f ms, ratio %.2f (floor: %s); the "
                "same %lld features in both; the ogr2ogr process %.1f ms, of it its start %.1f ms\n",
                kObjects, answer, floor, answer / floor, kFloorReason, gAnswerPoints, Median(gProcess),
                gProcess.isEmpty() ? 0.0 : Median(gProcess) - floor);
  if (gDb) {
    FreeVardokDatabases();
    TVDOBASDatabase admin(FDC_DataBase, QStringLiteral("ADMIN"));
    admin.VDO_OpenConnection(PostgresConnectionString(), QString(), true);
    QSqlQuery(admin.NativeFDConnection()).exec(QStringLiteral("DROP SCHEMA ") + gSchema + QStringLiteral(" CASCADE"));
  }
  SetGlobalObjectTypeDefinitions(nullptr);
  FreeVardokConfig();
  benchmark::Shutdown();
  return BenchVerdict();
}
