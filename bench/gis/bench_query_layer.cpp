// A query layer of 100,000 points answered as GeoJSON: the layer's query run on SQLite,
// every point converted from EPSG:25832 to EPSG:3857, the coordinate and code fields
// dropped and the layer written as GeoJSON (the web answer of a query layer), beside
// its floor measured in the same run: ogr2ogr's work done in this process through the
// GDAL utilities' library call (GDALVectorTranslate with ogr2ogr's arguments) writing the
// same rows with the same transformation from the same file. The ogr2ogr program
// (Debian gdal-bin) runs the same work as a process beside them, and its fixed start (the
// process less the same work in process) is printed apart. Figures are medians of five
// repetitions; the ratio is printed with its floor. The run checks that the answer and
// both floor files hold the same features: the same places and property values, each read
// back as the same double or text (the answer writes shortest round-trip numbers, the
// floor its own digits).
//
// The floor was the ogr2ogr process, whose fixed start (some 70 ms of loading libraries and
// registering drivers) is no work of the answer's: the floor does ogr2ogr's work in process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "../bench_check.h"
#include "../bench_median.h"
#include "../bench_vector_translate.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/query_layer.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"

namespace {

constexpr qint32 kPoints = 100000;

QTemporaryDir gDir;
std::unique_ptr<TVClass_ObjectTypeDefinitions> gDefs;
std::unique_ptr<TVClass_Database> gDb;
std::unique_ptr<TVClass_VQQuery> gQuery;
std::unique_ptr<TV_Vardok> gBasic;
QList<double> gAnswer, gFloor, gProcess;
qint64 gAnswerPoints = -1, gFloorPoints = -1;
QByteArray gAnswerText, gFloorText, gProcessText;

constexpr const char* kFloorReason =
    "ogr2ogr's work in process (GDALVectorTranslate, the same arguments), without the program's start";

QString DbFile() { return gDir.filePath(QStringLiteral("points.db")); }

// The borehole heads of 100,000 points in UTM zone 32 on SQLite.
bool Prepare() {
  if (gDb) return true;
  object_test::InitRegistry();
  CreateVardokConfig(gDir.path());
  gDefs = object_test::MakeDefinitions();
  SetGlobalObjectTypeDefinitions(gDefs.get());
  QFile file(DbFile());
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.close();
  gDb = TVClass_Database::CreateLocal();
  gDb->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  gDb->VDODatabase()->VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + DbFile(), QString(), true);
  QSqlDatabase c = gDb->VDODatabase()->NativeFDConnection();
  // The borehole head table as the object-type operations make it, without the rest.
  QSqlQuery(c).exec(QStringLiteral("CREATE TABLE VARDOK_LOC_BORHEAD (PRJ_ID VARCHAR(6), LOCID INTEGER, "
                                   "SHORTNAME VARCHAR(20), XCOORD DOUBLE, YCOORD DOUBLE, EPSG INTEGER)"));
  c.transaction();
  QSqlQuery row(c);
  row.prepare(QStringLiteral("INSERT INTO VARDOK_LOC_BORHEAD (PRJ_ID, LOCID, SHORTNAME, XCOORD, YCOORD, EPSG)"
                             " VALUES ('QB0001', ?, ?, ?, ?, 25832)"));
  for (qint32 loc = 1; loc <= kPoints; ++loc) {
    row.addBindValue(loc), row.addBindValue(QStringLiteral("B%1").arg(loc));
    row.addBindValue(600000.0 + (loc % 300) * 37.5), row.addBindValue(5300000.0 + (loc / 300) * 41.25);
    if (!row.exec()) {
      std::fprintf(stderr, "insert: %s\n", row.lastError().text().toUtf8().constData());
      return false;
    }
  }
  c.commit();
  gQuery = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = gQuery->SingleQueries()->AddQuery();
  const QString head = QStringLiteral("VARDOK_LOC_BORHEAD");
  s->GetTables()->AddTable(head);
  s->GetTemplateJoin()->SetFrom(head);
  TVClass_VQTemplateDestFields* d = s->GetTemplateDestFields();
  d->SetDestOIDField(head + QStringLiteral(".LOCID"));
  d->SetDestINVIDField(QString());
  d->SetDestXCOORDField(head + QStringLiteral(".XCOORD"));
  d->SetDestYCOORDField(head + QStringLiteral(".YCOORD"));
  d->SetDestEPSGField(head + QStringLiteral(".EPSG"));
  s->GetResultFields()->AddResultField(head + QStringLiteral(".SHORTNAME AS NAME"));
  return true;
}

qint64 CountPoints(const QByteArray& AGeoJSON) { return AGeoJSON.count("\"Point\""); }

// The web answer of the layer: a map in EPSG:3857 made for the request, its query layer
// built and written as GeoJSON, the text read back.
QByteArray Answer(const QString& AFile) {
  auto map = TVClass_VORE_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(3857);
  map->SetDatabase(gDb.get());
  auto* layer = map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
  layer->GetLayerBasic()->SetDisplayName(QStringLiteral("Points"));
  layer->VQQuery()->AssignClass(gQuery.get());
  TEGISViewer viewer;
  return map->LayerToJSON(QStringLiteral("0"), AFile, {}, &viewer).toUtf8();
}

// ogr2ogr's arguments: the same rows from the same file written as GeoJSON in EPSG:3857.
QStringList Ogr2ogrArguments() {
  return {QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("-s_srs"), QStringLiteral("EPSG:25832"),
          QStringLiteral("-t_srs"), QStringLiteral("EPSG:3857"), QStringLiteral("-dialect"), QStringLiteral("SQLite"),
          QStringLiteral("-sql"),
          QStringLiteral("SELECT LOCID, SHORTNAME AS NAME, MakePoint(XCOORD, YCOORD) AS geom FROM VARDOK_LOC_BORHEAD "
                         "WHERE EPSG IS NOT NULL AND EPSG <> ''")};
}

// The floor: ogr2ogr's work through the utilities' library call in this process.
QByteArray Floor(const QString& AFile) {
  QFile::remove(AFile);
  BenchVectorTranslate(Ogr2ogrArguments(), DbFile(), AFile);
  return BenchReadFile(AFile);
}

// The ogr2ogr program doing the same, start included.
QByteArray Process(const QString& AFile) {
  QFile::remove(AFile);
  BenchOgr2ogrProcess(Ogr2ogrArguments(), DbFile(), AFile);
  return BenchReadFile(AFile);
}

// Each repetition runs the floor and then ours, so that a change of the shared machine's
// load between the two series does not shift the ratio.
void BM_QueryLayerOgr2ogrThenAnswer(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no database");
    return;
  }
  const QString floorFile = gDir.filePath(QStringLiteral("floor.json"));
  const QString processFile = gDir.filePath(QStringLiteral("process.json"));
  const QString answerFile = gDir.filePath(QStringLiteral("answer.json"));
  GISPrepareGDAL();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    gProcessText = Process(processFile);
    gProcess.append(timer.nsecsElapsed() / 1e6);
    timer.restart();
    gFloorText = Floor(floorFile);
    gFloorPoints = CountPoints(gFloorText);
    gFloor.append(timer.nsecsElapsed() / 1e6);
    timer.restart();
    gAnswerText = Answer(answerFile);
    gAnswerPoints = CountPoints(gAnswerText);
    gAnswer.append(timer.nsecsElapsed() / 1e6);
    state.counters["floor_ms"] = gFloor.last();
    state.counters["ogr2ogr_process_ms"] = gProcess.last();
    state.counters["answer_ms"] = gAnswer.last();
  }
  state.SetLabel(std::string("floor: ") + kFloorReason);
}
BENCHMARK(BM_QueryLayerOgr2ogrThenAnswer)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

// The features of a GeoJSON text keyed by their object id: the place and the properties
// other than the id, each as the written text.
QMap<QString, QString> FeaturesById(const QByteArray& AText) {
  QMap<QString, QString> result;
  const QJsonArray features = QJsonDocument::fromJson(AText).object().value(QStringLiteral("features")).toArray();
  for (const QJsonValue& f : features) {
    const QJsonObject feature = f.toObject();
    QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
    QString id;
    for (auto it = properties.begin(); it != properties.end(); ++it)
      if (it.key().endsWith(QStringLiteral("LOCID"))) {
        id = QString::number(it.value().toDouble(), 'f', 0);
        properties.erase(it);
        break;
      }
    const QJsonArray at = feature.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
    result.insert(id, QString::number(at.at(0).toDouble(), 'g', 17) + u' ' + QString::number(at.at(1).toDouble(), 'g', 17) +
                          u' ' + QString::fromUtf8(QJsonDocument(properties).toJson(QJsonDocument::Compact)));
  }
  return result;
}

// "same" when both texts hold the same features, else the first difference.
QString CompareFeatures(const QByteArray& AFloorText) {
  const QMap<QString, QString> answer = FeaturesById(gAnswerText), floor = FeaturesById(AFloorText);
  // Features without an id (or of one id) would collapse into one entry and hide the rest.
  if (answer.size() != kPoints || floor.size() != kPoints)
    return QStringLiteral("%1 features against %2").arg(answer.size()).arg(floor.size());
  for (auto a = answer.begin(), f = floor.begin(); a != answer.end(); ++a, ++f)
    if (a.key() != f.key() || a.value() != f.value())
      return QStringLiteral("id %1: %2 against id %3: %4").arg(a.key(), a.value(), f.key(), f.value());
  return QStringLiteral("same");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  const double answer = Median(gAnswer), floor = Median(gFloor), process = Median(gProcess);
  if (!BenchFailed() && BenchExpect(answer > 0 && floor > 0, QStringLiteral("the answer or its floor did not run"))) {
    const QString againstFloor = CompareFeatures(gFloorText), againstProcess = CompareFeatures(gProcessText);
    BenchExpect(againstFloor == QLatin1String("same"), QStringLiteral("the floor wrote other features: ") + againstFloor);
    BenchExpect(againstProcess == QLatin1String("same"),
                QStringLiteral("the ogr2ogr program wrote other features: ") + againstProcess);
  }
  if (!BenchFailed())
    BenchReport("Query layer, %d points 25832 -> 3857 as GeoJSON on SQLite: answer %.1f ms (%lld points), "
                "floor %.1f ms (%lld points), ratio %.2f (floor: %s); the same features in the floor's and the "
                "ogr2ogr process's; the process %.1f ms, of it its start %.1f ms\n",
                kPoints, answer, gAnswerPoints, floor, gFloorPoints, answer / floor, kFloorReason, process,
                process - floor);
  gQuery.reset();
  gDb.reset();
  SetGlobalObjectTypeDefinitions(nullptr);
  FreeVardokConfig();
  benchmark::Shutdown();
  return BenchVerdict();
}
