// A shapefile of 100,000 polygons (squares on a grid, EPSG 25832) drawn to a 1000 x 1000
// px PNG by the kernel's renderer: the file opened as a kernel layer, drawn into a
// viewer's picture in its style (fill, 1 px outline) and written as PNG. The floor, in
// the same run, is MapServer's map2img (Debian mapserver-bin) drawing the same file in the
// same extent, size and style from a .map file in the run's temporary folder, less the
// program's start measured apart in each repetition (bench_process_start.h). Medians of
// three; the ratio is printed with its floor and the share of filled pixels of both
// pictures.
//
// The floor held map2img's fixed start, which is none of the drawing's work.
//
// Growth: shapefiles of 1,000, 10,000 and 100,000 points on a grid over the same extent,
// each read into a kernel layer and drawn (a 3 px circle a point) into a viewer's 1000 x
// 1000 picture, per size in a child process; the data is the resident memory of the
// layer as read (beside the shapefile's bytes: .shp, .shx, .dbf), the picture is left
// out of the working memory. The reading is timed once per size and printed beside.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "../bench_growth.h"
#include "../bench_gui.h"
#include "../bench_process_start.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer.h"
#include "gis/kernel/gis_viewer.h"

namespace {

constexpr int kColumns = 316, kRows = 317;  // 100,172 squares
constexpr int kPolygons = 100000;
constexpr int kSize = 1000;
constexpr double kOriginX = 500000, kOriginY = 5700000, kCell = 10, kSquare = 7;

QTemporaryDir gDir;
QString gShapefile, gMapFile;
TGIS_Extent gExtent;
QList<double> gOurs, gFloor, gStart;
double gOursFilled = 0, gFloorFilled = 0;
constexpr const char* kFloorReason = "map2img drawing the same file, extent, size and style, less its start";

// A new shapefile layer of the grid's geometry type, EPSG 25832, with an integer field ID.
OGRLayerH CreateShapefileLayer(GDALDatasetH ADataset, const char* AName, OGRwkbGeometryType AType) {
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, 25832);
  OGRLayerH layer = GDALDatasetCreateLayer(ADataset, AName, srs, AType, nullptr);
  OSRDestroySpatialReference(srs);
  if (!layer) return nullptr;
  OGRFieldDefnH field = OGR_Fld_Create("ID", OFTInteger);
  OGR_L_CreateField(layer, field, TRUE);
  OGR_Fld_Destroy(field);
  return layer;
}

bool Prepare() {
  if (!gShapefile.isEmpty()) return true;
  GISPrepareGDAL();
  gShapefile = gDir.filePath(QStringLiteral("polys.shp"));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), QFile::encodeName(gShapefile).constData(), 0, 0,
                               0, GDT_Unknown, nullptr);
  if (!ds) return false;
  OGRLayerH layer = CreateShapefileLayer(ds, "polys", wkbPolygon);
  if (!layer || OGR_L_StartTransaction(layer) != OGRERR_NONE) return false;
  for (int i = 0; i < kPolygons; ++i) {
    const double x = kOriginX + (i % kColumns) * kCell, y = kOriginY + (i / kColumns) * kCell;
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldInteger(f, 0, i);
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    OGR_G_AddPoint_2D(ring, x, y);
    OGR_G_AddPoint_2D(ring, x, y + kSquare);
    OGR_G_AddPoint_2D(ring, x + kSquare, y + kSquare);
    OGR_G_AddPoint_2D(ring, x + kSquare, y);
    OGR_G_AddPoint_2D(ring, x, y);
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(polygon, ring);
    OGR_F_SetGeometryDirectly(f, polygon);
    const OGRErr made = OGR_L_CreateFeature(layer, f);
    OGR_F_Destroy(f);
    if (made != OGRERR_NONE) return false;
  }
  const OGRErr committed = OGR_L_CommitTransaction(layer);
  GDALClose(ds);
  if (committed != OGRERR_NONE) return false;
  // One square extent around the grid for both renderers.
  const double w = kColumns * kCell, h = kRows * kCell, side = std::max(w, h) + 2 * kCell;
  const double cx = kOriginX + w / 2, cy = kOriginY + h / 2;
  gExtent = {cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2};
  gMapFile = gDir.filePath(QStringLiteral("polys.map"));
  QFile map(gMapFile);
  if (!map.open(QIODevice::WriteOnly)) return false;
  map.write(QStringLiteral("MAP\n SIZE %1 %1\n EXTENT %2 %3 %4 %5\n IMAGETYPE png\n IMAGECOLOR 255 255 255\n"
                           " LAYER NAME \"polys\" TYPE POLYGON STATUS DEFAULT DATA \"polys\"\n"
                           "  CLASS STYLE COLOR 200 220 255 OUTLINECOLOR 0 0 128 WIDTH 1 END END\n"
                           " END\nEND\n")
                .arg(kSize)
                .arg(gExtent.XMin, 0, 'f', 3)
                .arg(gExtent.YMin, 0, 'f', 3)
                .arg(gExtent.XMax, 0, 'f', 3)
                .arg(gExtent.YMax, 0, 'f', 3)
                .toUtf8());
  return true;
}

// The share of pixels in the fill colour (or near it).
double FilledShare(const QString& AFile) {
  QImage image(AFile);
  if (image.isNull()) return 0;
  image = image.convertToFormat(QImage::Format_RGB32);
  qint64 filled = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (std::abs(qRed(line[x]) - 200) < 16 && std::abs(qGreen(line[x]) - 220) < 16 && std::abs(qBlue(line[x]) - 255) < 16)
        ++filled;
  }
  return double(filled) / (double(image.width()) * image.height());
}

// The layer drawn by a viewer of the picture's size in EPSG 25832 at the grid's extent.
QImage Render(TGISLayer& ALayer) {
  TEGISViewer viewer;
  viewer.SetEPSG(25832);
  viewer.SetSize(kSize, kSize);
  viewer.Add(&ALayer);
  viewer.SetVisibleExtent(gExtent);
  QImage image;
  viewer.RenderVisibleExtent(image);
  viewer.Remove(&ALayer);
  return image;
}

void BM_KernelRenderer(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no shapefile");
    return;
  }
  const QString out = gDir.filePath(QStringLiteral("ours.png"));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<TGISLayer> layer = CreateGISLayerForFile(gShapefile, QStringLiteral("polys"));
    layer->ParamsList.LoadFromText(
        QStringLiteral("Area.Color=200:220:255\r\nArea.OutlineColor=0:0:128\r\nArea.OutlineWidth=-1"));
    Render(*layer).save(out, "PNG");
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
  gOursFilled = FilledShare(out);
}

void BM_Map2imgFloor(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no shapefile");
    return;
  }
  const QString out = gDir.filePath(QStringLiteral("floor.png"));
  for (auto _ : state) {
    const double start = BenchMap2imgStartMs(gDir.path());
    gStart.append(start);
    gFloor.append(BenchProcessMs(QStringLiteral("map2img"), {QStringLiteral("-m"), gMapFile, QStringLiteral("-o"), out}) -
                  start);
  }
  gFloorFilled = FilledShare(out);
  state.SetLabel(std::string("floor: ") + kFloorReason);
}

// The shapefile of APoints points spread evenly over the polygons' grid; its bytes, or -1.
qint64 WritePoints(const QString& AFile, qint32 APoints) {
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), QFile::encodeName(AFile).constData(), 0, 0, 0,
                               GDT_Unknown, nullptr);
  if (!ds) return -1;
  OGRLayerH layer = CreateShapefileLayer(ds, "points", wkbPoint);
  const qint32 columns = qint32(std::ceil(std::sqrt(double(APoints))));
  const double step = kColumns * kCell / columns;
  bool made = layer && OGR_L_StartTransaction(layer) == OGRERR_NONE;
  for (qint32 i = 0; made && i < APoints; ++i) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldInteger(f, 0, i);
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, kOriginX + (i % columns + 0.5) * step, kOriginY + (i / columns + 0.5) * step);
    OGR_F_SetGeometryDirectly(f, point);
    made = OGR_L_CreateFeature(layer, f) == OGRERR_NONE;
    OGR_F_Destroy(f);
  }
  made = made && OGR_L_CommitTransaction(layer) == OGRERR_NONE;
  GDALClose(ds);
  if (!made) return -1;
  qint64 bytes = 0;
  for (const char* part : {".shp", ".shx", ".dbf"})
    bytes += QFileInfo(AFile.chopped(4) + QLatin1String(part)).size();
  return bytes;
}

// The map of APoints points: the shapefile read into a kernel layer (the set-up, its
// resident memory the data) and drawn; AReadMs and AReadMB give what the reading took.
TGrowthSize MapGrowth(qint32 APoints, bool AWarm, double& AFileMB, double& AReadMs) {
  TGrowthSize size;
  size.Items = APoints;
  const QString file = gDir.filePath(QStringLiteral("points%1.shp").arg(APoints));
  const qint64 bytes = WritePoints(file, APoints);
  if (bytes < 0) return size;
  AFileMB = double(bytes) / (1024.0 * 1024.0);
  auto read = [&] {
    std::unique_ptr<TGISLayer> layer = CreateGISLayerForFile(file, QStringLiteral("points"));
    layer->ParamsList.LoadFromText(QStringLiteral(
        "Marker.Style=Circle\r\nMarker.Size=-3\r\nMarker.Color=200:220:255\r\nMarker.OutlineColor=0:0:128"));
    return layer;
  };
  QElapsedTimer t;
  t.start();
  std::unique_ptr<TGISLayer> layer = read();
  AReadMs = t.nsecsElapsed() / 1e6;
  size.DataMB = BenchResidentGrowthMB([&] { benchmark::DoNotOptimize(read().release()); });
  size.OutputMB = double(kSize) * kSize * 4 / (1024.0 * 1024.0);
  if (!BenchGrowthRun(size, [&] { return Render(*layer).width() == kSize; }, AWarm)) size.Ms = -1;
  return size;
}

void MapGrowthReport() {
  if (!Prepare()) return;
  QList<double> fileMB, readMs;
  const QList<TGrowthSize> sizes = BenchGrowthSizes({1000, 10000, 100000}, [&](qint32 APoints, bool AWarm) {
    fileMB.append(0);
    readMs.append(0);
    return MapGrowth(APoints, AWarm, fileMB.last(), readMs.last());
  });
  BenchGrowthReport("a map of points drawn from its kernel layer", "points", sizes);
  for (qsizetype i = 0; i < sizes.size(); ++i)
    std::printf("  reading %lld points into the layer: %.2f ms, %.2f us per point; the layer holds %.2f MB, %.2fx "
                "the shapefile's %.3f MB\n",
                static_cast<long long>(sizes[i].Items), readMs[i], 1000 * readMs[i] / double(sizes[i].Items),
                sizes[i].DataMB, sizes[i].DataMB / fileMB[i], fileMB[i]);
}

BENCHMARK(BM_Map2imgFloor)->Repetitions(BenchRepetitions(3))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelRenderer)->Repetitions(BenchRepetitions(3))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, nullptr, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    if (ours > 0 && floor > 0)
      BenchReport("%d polygons from a shapefile to a %d px PNG: kernel renderer %.1f ms (%.1f%% filled), "
                  "floor %.1f ms (%.1f%% filled), ratio %.2f (floor: %s; map2img's start %.1f ms)\n",
                  kPolygons, kSize, ours, 100 * gOursFilled, floor, 100 * gFloorFilled, ours / floor, kFloorReason,
                  Median(gStart));
    MapGrowthReport();
  });
}
