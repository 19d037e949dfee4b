// Coordinates and point shapefiles of the GIS format converter, each beside a floor
// measured in the same run: 100,000 points from WGS84 into UTM zone 32 through one
// converter, against the bare projection library (proj_trans per point on the same
// transformation); and a 100,000-row table written as a point shapefile (DoConvertion),
// against ogr2ogr's work in process (GDALVectorTranslate with the program's arguments)
// writing the same rows from a CSV file; the ogr2ogr program (Debian gdal-bin) runs
// beside it, its start printed apart. Figures are medians of five repetitions; both ratios
// are printed with their floors, and the results are compared: points more than a
// millimetre apart or a shapefile short of points fail the run.
//
// The shapefile's floor was the ogr2ogr process, whose fixed start is none of the
// shapefile's work: it does the program's work in process now.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "../bench_check.h"
#include "../bench_median.h"
#include "../bench_vector_translate.h"

#include "gis/coordinates/format_converter.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

const int kPoints = BenchSize(100000, 10000);

std::vector<double> gLon, gLat;
std::vector<double> gOursX, gOursY, gFloorX, gFloorY;
QList<double> gOurPoints, gFloorPoints, gOurShapes, gFloorShapes, gProcessShapes;
QTemporaryDir* gDir = nullptr;
std::unique_ptr<TVClass_Table> gTable;
QString gCSV;

void MakePoints() {
  if (!gLon.empty()) return;
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> lon(6.0, 12.0), lat(47.5, 55.0);
  for (int i = 0; i < kPoints; ++i) {
    gLon.push_back(lon(rng));
    gLat.push_back(lat(rng));
  }
}

void BM_PointsThroughOneConverter(benchmark::State& state) {
  MakePoints();
  gOursX.assign(kPoints, 0);
  gOursY.assign(kPoints, 0);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TEGISFormatConverter converter;
    for (int i = 0; i < kPoints; ++i)
      converter.CoordConvert2D(4326, 25832, gLon[size_t(i)], gLat[size_t(i)], gOursX[size_t(i)], gOursY[size_t(i)]);
    gOurPoints.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_PointsBareProjTrans(benchmark::State& state) {
  MakePoints();
  gFloorX.assign(kPoints, 0);
  gFloorY.assign(kPoints, 0);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:25832", nullptr);
    PJ* pj = proj_normalize_for_visualization(context, raw);
    // Broken on purpose, it converts no point.
    for (int i = 0; i < (BenchBreakFloor() ? 0 : kPoints); ++i) {
      const PJ_COORD out = proj_trans(pj, PJ_FWD, proj_coord(gLon[size_t(i)], gLat[size_t(i)], 0, 0));
      gFloorX[size_t(i)] = out.xy.x;
      gFloorY[size_t(i)] = out.xy.y;
    }
    proj_destroy(pj);
    proj_destroy(raw);
    proj_context_destroy(context);
    gFloorPoints.append(t.nsecsElapsed() / 1e6);
  }
}

// The rows as a table of the system and as the CSV file ogr2ogr reads.
void MakeRows() {
  if (gTable) return;
  MakePoints();
  gDir = new QTemporaryDir();
  gTable = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* defs = gTable->FieldDefs();
  defs->AddTextFieldDef(QStringLiteral("NAME"), 20, QString());
  defs->AddIntFieldDef(QStringLiteral("DEPTH"), QString());
  defs->AddField(QStringLiteral("XCOORD"), QStringLiteral("N"), 12, 2);
  defs->AddField(QStringLiteral("YCOORD"), QStringLiteral("N"), 12, 2);
  QByteArray csv("NAME,DEPTH,XCOORD,YCOORD\n");
  for (int i = 0; i < kPoints; ++i) {
    const QString name = QStringLiteral("B%1").arg(i);
    const double x = std::round(gOursX[size_t(i)] * 100) / 100, y = std::round(gOursY[size_t(i)] * 100) / 100;
    TVClass_Record* r = gTable->AppendRecord();
    r->SetValue(0, name);
    r->SetValueInt(1, i % 300);
    r->SetValueReal(2, x);
    r->SetValueReal(3, y);
    csv += name.toUtf8() + ',' + QByteArray::number(i % 300) + ',' + r->GetValue(2).toUtf8() + ',' +
           r->GetValue(3).toUtf8() + '\n';
  }
  gCSV = gDir->filePath(QStringLiteral("rows.csv"));
  QFile f(gCSV);
  if (f.open(QIODevice::WriteOnly)) f.write(csv);
}

void BM_ShapefileThroughDoConvertion(benchmark::State& state) {
  MakeRows();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TEGISFormatConverter converter;
    converter.DoConvertion(gTable.get(), fd_PointShape, QStringLiteral("XCOORD"), QStringLiteral("YCOORD"),
                           gDir->filePath(QStringLiteral("ours.shp")));
    gOurShapes.append(t.nsecsElapsed() / 1e6);
  }
}

constexpr const char* kProjFloor = "bare proj_trans per point on the same transformation";
constexpr const char* kShapeFloor =
    "ogr2ogr's work in process (GDALVectorTranslate, the same arguments) from the same rows as CSV, without the "
    "program's start";

// ogr2ogr's arguments and the CSV file's open options.
const QStringList kOgr2ogrArguments{QStringLiteral("-overwrite"), QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"),
                                    QStringLiteral("-nln"), QStringLiteral("floor")};
const QStringList kCsvOptions{QStringLiteral("X_POSSIBLE_NAMES=XCOORD"), QStringLiteral("Y_POSSIBLE_NAMES=YCOORD"),
                              QStringLiteral("AUTODETECT_TYPE=YES")};

void BM_ShapefileThroughOgr2ogr(benchmark::State& state) {
  MakeRows();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (!BenchVectorTranslate(kOgr2ogrArguments, gCSV, gDir->filePath(QStringLiteral("floor.shp")), kCsvOptions))
      return state.SkipWithError("GDALVectorTranslate failed");
    gFloorShapes.append(t.nsecsElapsed() / 1e6);
  }
  state.SetLabel(std::string("floor: ") + kShapeFloor);
}

void BM_ShapefileThroughOgr2ogrProcess(benchmark::State& state) {
  MakeRows();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (!BenchOgr2ogrProcess(kOgr2ogrArguments, gCSV, gDir->filePath(QStringLiteral("process.shp")), kCsvOptions))
      return state.SkipWithError("ogr2ogr (gdal-bin) failed");
    gProcessShapes.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_PointsBareProjTrans)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsThroughOneConverter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapefileThroughOgr2ogrProcess)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapefileThroughOgr2ogr)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapefileThroughDoConvertion)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

double LargestDifference() {
  if (gOursX.size() != gFloorX.size()) return HUGE_VAL;
  double largest = 0;
  for (size_t i = 0; i < gOursX.size(); ++i)
    largest = std::max({largest, std::abs(gOursX[i] - gFloorX[i]), std::abs(gOursY[i] - gFloorY[i])});
  return largest;
}

// Both conversions give the same points (within a millimetre), and the three shapefiles hold
// every point: a point shapefile is a header of 100 bytes and 28 bytes a point.
void CheckResults() {
  const double largest = LargestDifference();
  BenchExpect(largest <= 1e-3, QStringLiteral("the converter's points differ from proj_trans's by up to %1 m").arg(largest));
  const qint64 points = 100 + 28 * qint64(kPoints);
  for (const char* name : {"ours.shp", "floor.shp", "process.shp"}) {
    const qint64 size = QFileInfo(gDir->filePath(QString::fromLatin1(name))).size();
    BenchExpect(size == points,
                QStringLiteral("%1 has %2 bytes, not the %3 of %4 points").arg(name).arg(size).arg(points).arg(kPoints));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  if (gDir) CheckResults();
  const double ours = Median(gOurPoints), floor = Median(gFloorPoints);
  if (ours > 0 && floor > 0 && !BenchFailed())
    BenchReport("%d points 4326 -> 25832: one converter %.1f ms, bare proj_trans %.1f ms, ratio %.2f (floor: %s); "
                "largest difference %.3g m\n",
                kPoints, ours, floor, ours / floor, kProjFloor, LargestDifference());
  const double shapes = Median(gOurShapes), tool = Median(gFloorShapes);
  if (shapes > 0 && tool > 0 && !BenchFailed())
    BenchReport("%d-row point shapefile: DoConvertion %.1f ms, floor %.1f ms, ratio %.2f (floor: %s); sizes %lld and "
                "%lld bytes; the ogr2ogr process %.1f ms, of it its start %.1f ms\n",
                kPoints, shapes, tool, shapes / tool, kShapeFloor,
                QFileInfo(gDir->filePath(QStringLiteral("ours.shp"))).size(),
                QFileInfo(gDir->filePath(QStringLiteral("floor.shp"))).size(), Median(gProcessShapes),
                Median(gProcessShapes) - tool);
  benchmark::Shutdown();
  gTable.reset();
  delete gDir;
  return BenchVerdict();
}
