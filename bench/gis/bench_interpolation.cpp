// The interpolation and contour generators on 10,000 points, each run as a host runs it (a
// map layer copied into the preview, the IDW grid of exponent 3 built, saved and opened
// as a map layer, contour lines at a fixed spacing drawn from it), beside their floor in the
// same run: the GDAL calls they make done bare in this process on the same points, extent,
// size and spacing (GDALGridCreate with the same options, the Float32 GeoTIFF written with
// GDAL; GDALContourGenerateEx on that grid into a shapefile). Our code's own part, the
// generator less that floor, is printed beside GDAL's. GDAL's own gdal_grid
// (invdist:power=3:smoothing=0) and gdal_contour (Debian gdal-bin) run as processes as well,
// for their grid and their count of lines. Each repetition runs all in turn. Figures are
// medians of five repetitions; the ratios are printed with their floor, and the grids are
// compared.
//
// The floor was gdal_grid and gdal_contour as processes: the generators call GDAL's gridding
// and contouring themselves, so against those programs the ratio compared GDAL with itself
// plus two process starts, and said nothing about our code around the calls. The floor makes
// the same calls bare, and takes the same double-precision road as the generator (GDAL's
// vectorised road for the exponent 2 switched off for the thread; exponent 3 never takes it).

#include <benchmark/benchmark.h>
#include <cpl_conv.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "../bench_check.h"
#include "gis/generators/map/vore_contour_line.h"
#include "gis/generators/map/vore_interpolation.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

constexpr int kPoints = 10000;
constexpr double kWidth = 10000, kHeight = 6000, kSpacing = 5;

double Median(QList<double> AList) {
  std::sort(AList.begin(), AList.end());
  return AList.isEmpty() ? 0.0 : AList.at(AList.size() / 2);
}

struct TData {
  QTemporaryDir Dir;
  std::vector<double> X, Y, Z;
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  std::unique_ptr<TVClass_VORE_Map> Map;
  TVClass_VORE_LayerElementarVector* Points = nullptr;
  QString VRT;
  qint32 Rows = 0;
};
TData* gData = nullptr;
QList<double> gOurGrid, gOurContours, gFloorGrid, gFloorContours, gProcessGrid, gProcessContours;
qint32 gOurLines = 0, gFloorLines = 0, gProcessLines = 0;
constexpr double kExponent = 3;

constexpr const char* kGridFloor = "GDALGridCreate with the same options in process, the GeoTIFF written with GDAL";
constexpr const char* kContourFloor = "GDALContourGenerateEx on the same grid in process, into a shapefile";

void MakeData() {
  if (gData) return;
  gData = new TData;
  std::mt19937 rng(74);
  std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight);
  QByteArray csv("x,y,z\n");
  for (int i = 0; i < kPoints; ++i) {
    const double px = std::round(x(rng) * 100) / 100, py = std::round(y(rng) * 100) / 100;
    const double pz = std::round((50 + 20 * std::sin(px / 1500) * std::cos(py / 1100) + px / 500) * 1000) / 1000;
    gData->X.push_back(px);
    gData->Y.push_back(py);
    gData->Z.push_back(pz);
    csv += QByteArray::number(px, 'g', 17) + ',' + QByteArray::number(py, 'g', 17) + ',' +
           QByteArray::number(pz, 'g', 17) + '\n';
  }
  gData->XMin = *std::min_element(gData->X.begin(), gData->X.end());
  gData->XMax = *std::max_element(gData->X.begin(), gData->X.end());
  gData->YMin = *std::min_element(gData->Y.begin(), gData->Y.end());
  gData->YMax = *std::max_element(gData->Y.begin(), gData->Y.end());
  gData->Rows = qint32(std::lround(400 * (gData->YMax - gData->YMin) / (gData->XMax - gData->XMin)));
  const QString csvPath = gData->Dir.filePath(QStringLiteral("points.csv"));
  QFile f(csvPath);
  if (f.open(QIODevice::WriteOnly)) f.write(csv);
  f.close();
  gData->VRT = gData->Dir.filePath(QStringLiteral("points.vrt"));
  QFile v(gData->VRT);
  if (v.open(QIODevice::WriteOnly))
    v.write(("<OGRVRTDataSource><OGRVRTLayer name=\"points\"><SrcDataSource>" + csvPath.toUtf8() +
             "</SrcDataSource><GeometryType>wkbPoint</GeometryType><GeometryField encoding=\"PointFromColumns\" "
             "x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>"));
  gData->Map = TVClass_VORE_Map::CreateRoot();
  gData->Map->MapSettings()->SetEPSGCode(25832);
  gData->Points = static_cast<TVClass_VORE_LayerElementarVector*>(
      gData->Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementarVector::StaticClass()));
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(25832);
  layer->AddField(QStringLiteral("Z"), gisFieldFloat, 12, 3);
  for (int i = 0; i < kPoints; ++i)
    layer->SetFieldVariant(layer->AddPoint(gData->X[size_t(i)], gData->Y[size_t(i)]), QStringLiteral("Z"),
                           gData->Z[size_t(i)]);
  gData->Points->SetTatukLayer(std::move(layer));
}

bool RunProcess(const QString& AProgram, const QStringList& AArguments) {
  QProcess p;
  p.start(AProgram, AArguments);
  return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One run of the generators as a host runs them.
void RunGenerators(benchmark::State& state) {
  {
    TVardok_GisViewerWnd preview;
    preview.SetSize(400, 240);
    QElapsedTimer t;
    t.start();
    std::unique_ptr<TVClass_VORE_Interpolation> idw = TVClass_VORE_Interpolation::CreateRoot();
    idw->PreviewGIS = &preview;
    idw->SetNumericFieldName(QStringLiteral("Z"));
    idw->GetVORE_GeneratorWorkExtent()->SetBorderType(wet_inputExtent);
    idw->MapPreview_InitByLayer(gData->Points);
    idw->MapPreview_UpdateSources();
    idw->Execute();
    if (!WaitForGenerator(*idw, 300000) || !idw->CanSaveData()) state.SkipWithError("no IDW grid");
    const QString grid = gData->Dir.filePath(QStringLiteral("ours.tif"));
    idw->SaveData(grid);
    gOurGrid.append(t.nsecsElapsed() / 1e6);
    t.restart();
    auto* element = static_cast<TVClass_VORE_LayerElementar*>(
        gData->Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
    auto pixel = std::make_unique<TGIS_LayerPixel>();
    pixel->Open(grid);
    element->SetTatukLayer(std::move(pixel));
    std::unique_ptr<TVClass_VORE_ContourLine> contour = TVClass_VORE_ContourLine::CreateRoot();
    contour->PreviewGIS = &preview;
    contour->MapPreview_InitByLayer(element);
    contour->SetBase(0);
    contour->SetInterval(kSpacing);
    contour->SetDecimals(0);
    contour->MapPreview_UpdateSources();
    contour->Execute();
    if (!WaitForGenerator(*contour, 300000)) state.SkipWithError("no contour lines");
    const QString lines = gData->Dir.filePath(QStringLiteral("ours_lines.shp"));
    contour->SaveData(lines);
    gOurContours.append(t.nsecsElapsed() / 1e6);
    if (auto* layer = dynamic_cast<TGIS_LayerVector*>(preview.Get(QStringLiteral("ContourLines"))))
      gOurLines = layer->ShapeCount();
    contour.reset();
    idw.reset();
    preview.Clear();
    gData->Map->VORE_Layers()->FreeI(element);
  }
}

// A GDAL configuration option for the calling thread while it lives.
struct TThreadOption {
  TThreadOption(const char* AKey, const char* AValue) : Key(AKey) { CPLSetThreadLocalConfigOption(AKey, AValue); }
  ~TThreadOption() { CPLSetThreadLocalConfigOption(Key, nullptr); }
  const char* Key;
};

qint32 CountLines(const QString& AFile) {
  qint32 lines = -1;
  if (GDALDatasetH ds = GDALOpenEx(AFile.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)) {
    lines = qint32(OGR_L_GetFeatureCount(GDALDatasetGetLayer(ds, 0), 1));
    GDALClose(ds);
  }
  return lines;
}

void RemoveShapefile(const QString& ABaseName) {
  for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
    QFile::remove(gData->Dir.filePath(ABaseName + QLatin1String(ext)));
}

// The floor: the same grid by the bare GDAL calls (places relative to the extent's origin, as
// the generator gives them, cell centres from the extent), written as a Float32 GeoTIFF of the
// same system, top row first; then its contour lines at the same spacing into a shapefile.
void RunFloor(benchmark::State& state) {
  GISPrepareGDAL();
  const QString grid = gData->Dir.filePath(QStringLiteral("floor.tif"));
  const QString lines = gData->Dir.filePath(QStringLiteral("floor_lines.shp"));
  QFile::remove(grid);
  RemoveShapefile(QStringLiteral("floor_lines"));
  QElapsedTimer t;
  t.start();
  {
    const int columns = 400, rows = gData->Rows;
    const double width = gData->XMax - gData->XMin, height = gData->YMax - gData->YMin;
    std::vector<double> x(gData->X.size()), y(gData->Y.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = gData->X[i] - gData->XMin;
    for (size_t i = 0; i < y.size(); ++i) y[i] = gData->Y[i] - gData->YMin;
    GDALGridInverseDistanceToAPowerOptions options{};
    options.nSizeOfStructure = sizeof(options);
    options.dfPower = kExponent;
    options.dfSmoothing = 0;
    options.dfAnisotropyRatio = 1;
    options.dfNoDataValue = -3.4e38;
    // The generator's double-precision road (it matters for the exponent 2 only).
    const TThreadOption noAVX("GDAL_USE_AVX", "NO"), noSSE("GDAL_USE_SSE", "NO");
    std::vector<float> cells(size_t(columns) * size_t(rows));
    if (GDALGridCreate(GGA_InverseDistanceToAPower, &options, GUInt32(x.size()), x.data(), y.data(), gData->Z.data(), 0,
                       width, 0, height, GUInt32(columns), GUInt32(rows), GDT_Float32, cells.data(), nullptr,
                       nullptr) != CE_None)
      state.SkipWithError("GDALGridCreate failed");
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), grid.toUtf8().constData(), columns, rows, 1,
                                 GDT_Float32, nullptr);
    double transform[6] = {gData->XMin, width / columns, 0, gData->YMax, 0, -height / rows};
    GDALSetGeoTransform(ds, transform);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    GDALSetSpatialRef(ds, srs);
    OSRDestroySpatialReference(srs);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    GDALSetRasterNoDataValue(band, options.dfNoDataValue);
    // GDAL's rows go from the extent's bottom up: written from the last row with a negative step.
    if (GDALRasterIOEx(band, GF_Write, 0, 0, columns, rows, cells.data() + size_t(rows - 1) * size_t(columns), columns,
                       rows, GDT_Float32, sizeof(float), -GSpacing(columns) * GSpacing(sizeof(float)),
                       nullptr) != CE_None)
      state.SkipWithError("the floor's grid was not written");
    GDALClose(ds);
  }
  gFloorGrid.append(t.nsecsElapsed() / 1e6);
  t.restart();
  {
    GDALDatasetH ds = GDALOpen(grid.toUtf8().constData(), GA_ReadOnly);
    GDALDatasetH out =
        GDALCreate(GDALGetDriverByName("ESRI Shapefile"), lines.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    OGRLayerH layer = GDALDatasetCreateLayer(out, "contour", srs, wkbLineString, nullptr);
    OSRDestroySpatialReference(srs);
    OGRFieldDefnH field = OGR_Fld_Create("LINEVALUE", OFTReal);
    OGR_L_CreateField(layer, field, FALSE);
    OGR_Fld_Destroy(field);
    const QByteArray interval = "LEVEL_INTERVAL=" + QByteArray::number(kSpacing, 'g', 17);
    const char* options[] = {interval.constData(), "LEVEL_BASE=0", "ELEV_FIELD=0", nullptr};
    if (GDALContourGenerateEx(GDALGetRasterBand(ds, 1), layer, const_cast<char**>(options), nullptr, nullptr) != CE_None)
      state.SkipWithError("GDALContourGenerateEx failed");
    GDALClose(out);
    GDALClose(ds);
  }
  gFloorContours.append(t.nsecsElapsed() / 1e6);
  gFloorLines = CountLines(lines);
}

// One run of gdal_grid and gdal_contour on the same points.
void RunGdal(benchmark::State& state) {
  const QString grid = gData->Dir.filePath(QStringLiteral("process.tif"));
  const QString lines = gData->Dir.filePath(QStringLiteral("process_lines.shp"));
  {
    QFile::remove(grid);
    RemoveShapefile(QStringLiteral("process_lines"));
    QElapsedTimer t;
    t.start();
    if (!RunProcess(QStringLiteral("gdal_grid"),
                    {"-q", "-a", "invdist:power=3:smoothing=0", "-txe", QString::number(gData->XMin, 'g', 17),
                     QString::number(gData->XMax, 'g', 17), "-tye", QString::number(gData->YMax, 'g', 17),
                     QString::number(gData->YMin, 'g', 17), "-outsize", "400", QString::number(gData->Rows), "-ot",
                     "Float32", "-l", "points", gData->VRT, grid}))
      state.SkipWithError("gdal_grid (gdal-bin) failed");
    gProcessGrid.append(t.nsecsElapsed() / 1e6);
    t.restart();
    if (!RunProcess(QStringLiteral("gdal_contour"),
                    {"-q", "-a", "LINEVALUE", "-i", QString::number(kSpacing), "-off", "0", grid, lines}))
      state.SkipWithError("gdal_contour (gdal-bin) failed");
    gProcessContours.append(t.nsecsElapsed() / 1e6);
  }
  GISPrepareGDAL();
  gProcessLines = CountLines(lines);
}

// Each repetition runs GDAL's tools, the floor and then the generators, so that a change of the
// shared machine's load between the series does not shift the ratio.
void BM_GdalThenGenerators(benchmark::State& state) {
  MakeData();
  for (auto _ : state) {
    RunGdal(state);
    RunFloor(state);
    RunGenerators(state);
  }
  state.SetLabel(std::string("floor: ") + kGridFloor + "; " + kContourFloor);
}
BENCHMARK(BM_GdalThenGenerators)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest difference between our grid and another, relative to the value.
double LargestGridDifference(const QString& AOther) {
  GISPrepareGDAL();
  double largest = -1;
  GDALDatasetH ours = GDALOpen(gData->Dir.filePath(QStringLiteral("ours.tif")).toUtf8().constData(), GA_ReadOnly);
  GDALDatasetH floor = GDALOpen(gData->Dir.filePath(AOther).toUtf8().constData(), GA_ReadOnly);
  if (ours && floor && GDALGetRasterXSize(ours) == GDALGetRasterXSize(floor) &&
      GDALGetRasterYSize(ours) == GDALGetRasterYSize(floor)) {
    const int w = GDALGetRasterXSize(ours), h = GDALGetRasterYSize(ours);
    std::vector<float> a(size_t(w) * h), b(size_t(w) * h);
    if (GDALRasterIO(GDALGetRasterBand(ours, 1), GF_Read, 0, 0, w, h, a.data(), w, h, GDT_Float32, 0, 0) == CE_None &&
        GDALRasterIO(GDALGetRasterBand(floor, 1), GF_Read, 0, 0, w, h, b.data(), w, h, GDT_Float32, 0, 0) == CE_None) {
      largest = 0;
      for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(double(a[i]) - b[i]) / std::max(1.0, std::abs(double(b[i]))));
    }
  }
  if (ours) GDALClose(ours);
  if (floor) GDALClose(floor);
  return largest;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  const double grid = Median(gOurGrid), floorGrid = Median(gFloorGrid);
  const double lines = Median(gOurContours), floorLines = Median(gFloorContours);
  if (grid > 0 && floorGrid > 0 && lines > 0 && floorLines > 0 && gData) {
    BenchReport("%d points, 400 x %d grid: IDW generator %.1f ms, floor %.1f ms, ratio %.2f (floor: %s), our own "
                "part %.1f ms; contour generator %.1f ms (%d lines), floor %.1f ms (%d lines), ratio %.2f (floor: %s), "
                "our own part %.1f ms; together ratio %.2f\n",
                kPoints, gData->Rows, grid, floorGrid, grid / floorGrid, kGridFloor, grid - floorGrid, lines, gOurLines,
                floorLines, gFloorLines, lines / floorLines, kContourFloor, lines - floorLines,
                (grid + lines) / (floorGrid + floorLines));
    std::printf("as processes: gdal_grid %.1f ms, gdal_contour %.1f ms (%d lines); largest grid difference (relative) "
                "to the floor's %.3g, to gdal_grid's %.3g\n",
                Median(gProcessGrid), Median(gProcessContours), gProcessLines,
                LargestGridDifference(QStringLiteral("floor.tif")), LargestGridDifference(QStringLiteral("process.tif")));
  }
  benchmark::Shutdown();
  delete gData;
  FreeMessageTables();
  return BenchVerdict();
}
