// The interpolation and contour generators on 10,000 points, each run as a host runs it (a
// map layer copied into the preview, the IDW grid of exponent 3 built, saved and opened
// as a map layer, contour lines at a fixed spacing drawn from it), beside GDAL's own
// gdal_grid (invdist:power=3:smoothing=0 over the same extent and size) and gdal_contour
// (the same spacing) run as processes on the same points in the same run, each repetition
// both in turn. Figures are medians of five repetitions; the ratios are printed, and the
// grids are compared.
#include <benchmark/benchmark.h>
#include <gdal.h>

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
QList<double> gOurGrid, gOurContours, gFloorGrid, gFloorContours;
qint32 gOurLines = 0, gFloorLines = 0;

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

// One run of gdal_grid and gdal_contour on the same points.
void RunGdal(benchmark::State& state) {
  const QString grid = gData->Dir.filePath(QStringLiteral("floor.tif"));
  const QString lines = gData->Dir.filePath(QStringLiteral("floor_lines.shp"));
  {
    QFile::remove(grid);
    for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
      QFile::remove(gData->Dir.filePath(QStringLiteral("floor_lines") + QLatin1String(ext)));
    QElapsedTimer t;
    t.start();
    if (!RunProcess(QStringLiteral("gdal_grid"),
                    {"-q", "-a", "invdist:power=3:smoothing=0", "-txe", QString::number(gData->XMin, 'g', 17),
                     QString::number(gData->XMax, 'g', 17), "-tye", QString::number(gData->YMax, 'g', 17),
                     QString::number(gData->YMin, 'g', 17), "-outsize", "400", QString::number(gData->Rows), "-ot",
                     "Float32", "-l", "points", gData->VRT, grid}))
      state.SkipWithError("gdal_grid (gdal-bin) failed");
    gFloorGrid.append(t.nsecsElapsed() / 1e6);
    t.restart();
    if (!RunProcess(QStringLiteral("gdal_contour"),
                    {"-q", "-a", "LINEVALUE", "-i", QString::number(kSpacing), "-off", "0", grid, lines}))
      state.SkipWithError("gdal_contour (gdal-bin) failed");
    gFloorContours.append(t.nsecsElapsed() / 1e6);
  }
  GISPrepareGDAL();
  if (GDALDatasetH ds = GDALOpenEx(lines.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)) {
    gFloorLines = qint32(OGR_L_GetFeatureCount(GDALDatasetGetLayer(ds, 0), 1));
    GDALClose(ds);
  }
}

// Each repetition runs GDAL's tools and then the generators, so that a change of the shared
// machine's load between the two series does not shift the ratio.
void BM_GdalThenGenerators(benchmark::State& state) {
  MakeData();
  for (auto _ : state) {
    RunGdal(state);
    RunGenerators(state);
  }
}
BENCHMARK(BM_GdalThenGenerators)->Repetitions(5)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest difference between the two grids, relative to the value.
double LargestGridDifference() {
  GISPrepareGDAL();
  double largest = -1;
  GDALDatasetH ours = GDALOpen(gData->Dir.filePath(QStringLiteral("ours.tif")).toUtf8().constData(), GA_ReadOnly);
  GDALDatasetH floor = GDALOpen(gData->Dir.filePath(QStringLiteral("floor.tif")).toUtf8().constData(), GA_ReadOnly);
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
  benchmark::RunSpecifiedBenchmarks();
  const double grid = Median(gOurGrid), floorGrid = Median(gFloorGrid);
  const double lines = Median(gOurContours), floorLines = Median(gFloorContours);
  if (grid > 0 && floorGrid > 0 && lines > 0 && floorLines > 0 && gData)
    std::printf(
        "%d points, 400 x %d grid: IDW generator %.1f ms, gdal_grid %.1f ms, ratio %.2f; contour generator "
        "%.1f ms (%d lines), gdal_contour %.1f ms (%d lines), ratio %.2f; together ratio %.2f; largest grid "
        "difference %.3g (relative)\n",
        kPoints, gData->Rows, grid, floorGrid, grid / floorGrid, lines, gOurLines, floorLines, gFloorLines,
        lines / floorLines, (grid + lines) / (floorGrid + floorLines), LargestGridDifference());
  benchmark::Shutdown();
  delete gData;
  FreeMessageTables();
  return 0;
}
