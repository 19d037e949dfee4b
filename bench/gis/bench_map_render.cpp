// A shapefile of 100,000 polygons (squares on a grid, EPSG 25832) drawn to a 1000 x 1000
// px PNG by the kernel's renderer: the file opened as a kernel layer, drawn into a
// viewer's picture in its style (fill, 1 px outline) and written as PNG. The floor, in
// the same run, is MapServer's map2img (Debian mapserver-bin) drawing the same file in the
// same extent, size and style from a .map file in the run's temporary folder. Medians of
// three; the ratio is printed with the share of filled pixels of both pictures.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "../bench_gui.h"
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
QList<double> gOurs, gFloor;
double gOursFilled = 0, gFloorFilled = 0;

bool Prepare() {
  if (!gShapefile.isEmpty()) return true;
  GISPrepareGDAL();
  gShapefile = gDir.filePath(QStringLiteral("polys.shp"));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), QFile::encodeName(gShapefile).constData(), 0, 0,
                               0, GDT_Unknown, nullptr);
  if (!ds) return false;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, 25832);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "polys", srs, wkbPolygon, nullptr);
  OSRDestroySpatialReference(srs);
  OGRFieldDefnH field = OGR_Fld_Create("ID", OFTInteger);
  OGR_L_CreateField(layer, field, TRUE);
  OGR_Fld_Destroy(field);
  if (OGR_L_StartTransaction(layer) != OGRERR_NONE) return false;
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
    TEGISViewer viewer;
    viewer.SetEPSG(25832);
    viewer.SetSize(kSize, kSize);
    viewer.Add(layer.get());
    viewer.SetVisibleExtent(gExtent);
    QImage image;
    viewer.RenderVisibleExtent(image);
    image.save(out, "PNG");
    gOurs.append(t.nsecsElapsed() / 1e6);
    viewer.Remove(layer.get());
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
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("map2img"), {QStringLiteral("-m"), gMapFile, QStringLiteral("-o"), out});
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
  gFloorFilled = FilledShare(out);
}

BENCHMARK(BM_Map2imgFloor)->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelRenderer)->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, nullptr, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    if (ours > 0 && floor > 0)
      std::printf("%d polygons from a shapefile to a %d px PNG: kernel renderer %.1f ms (%.1f%% filled), "
                  "map2img %.1f ms (%.1f%% filled), ratio %.2f\n",
                  kPolygons, kSize, ours, 100 * gOursFilled, floor, 100 * gFloorFilled, ours / floor);
  });
}
