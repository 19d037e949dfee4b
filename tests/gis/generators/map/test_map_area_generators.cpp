// Generators over an area of the map fed by a web server of the test's own on loopback:
// the offline background image at three times the preview's width, its second run and
// its failure; the elevation tiles of an area found in a small index, fetched once into
// the cache, cut to the area with one height range, saved one file per tile, and the
// archives that must not reach the disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <gdal.h>
#include <QMap>
#include <QMutex>
#include <QImage>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include "core/messages.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "gis/generators/map/vore_elevation.h"
#include "gis/generators/map/vore_osm_image.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "support/loopback_http_server.h"
#include "support/message_suite.h"
#include "support/zip_entries.h"

namespace {

const QColor kTileColour(200, 30, 40);

// The threads of the process (the kernel lists each in /proc/self/task).
qint32 ThreadCount() { return qint32(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// True when the process is back to the number of threads within a second: the kernel may
// list a thread that has just been joined for a moment longer.
bool ThreadsBackTo(qint32 ACount) {
  QDeadlineTimer deadline(1000);
  while (ThreadCount() > ACount && !deadline.hasExpired()) QThread::msleep(5);
  return ThreadCount() <= ACount;
}

double TileShare(const QImage& APicture) { return ColourShare(APicture, kTileColour, 6); }

class MapAreaGenerators : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    SetGISWebHosts({QStringLiteral("127.0.0.1")});
    SetGISWebTimeouts(2, 10);
    SetDefaultTileServerURL(Tiles.URL() + QStringLiteral("osm/"));
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(3857);
    MapViewer.SetEPSG(3857);
    Map->SetGISView(&MapViewer);
  }
  void TearDown() override {
    Generator.reset();
    Preview.Clear();
    Map.reset();
    SetDefaultTileServerURL(QString());
    SetGISWebHosts({});
    MessageSuite::TearDown();
  }
  // The background generator over the map's mouse rectangle in a preview of the size.
  TVClass_VORE_OSMImage* MakeOSMImage(const TGIS_Extent& AMouseRect, qint32 AWidth, qint32 AHeight) {
    Preview.SetSize(AWidth, AHeight);
    Map->MouseSelRect.MapRect = AMouseRect;
    Generator = TVClass_VORE_OSMImage::CreateRoot();
    auto* image = static_cast<TVClass_VORE_OSMImage*>(Generator.get());
    image->PreviewGIS = &Preview;
    image->OnDone = [this](TVClass_VORE_GeneratorAbstract*) { ++Done; };
    image->MapPreview_InitByMap(Map.get());
    image->MapPreview_UpdateSources();
    return image;
  }
  void Run(TVClass_VORE_GeneratorAbstract& AGenerator) {
    const qint32 before = Done;
    AGenerator.Execute();
    ASSERT_TRUE(WaitForGenerator(AGenerator, 30000));
    EXPECT_EQ(Done, before + 1);
  }

  TLoopbackHttpServer Tiles{[](const QString&) { return TLoopbackAnswer{200, "image/png", LoopbackPNG(QSize(256, 256), kTileColour), {}}; }};
  std::unique_ptr<TVClass_VORE_Map> Map;
  TEGISViewer MapViewer;
  TVardok_GisViewerWnd Preview;
  std::unique_ptr<TVClass_VORE_GeneratorAbstract> Generator;
  qint32 Done = 0;
  QTemporaryDir Dir;
};

const TGIS_Extent kWideArea{-400000, -200000, 400000, 200000};

TEST_F(MapAreaGenerators, TheBackgroundImageIsThreeTimesThePreviewsWidthOverTheMouseRectangle) {
  TVClass_VORE_OSMImage* image = MakeOSMImage(kWideArea, 500, 250);
  EXPECT_EQ(Preview.EPSG(), 3857);
  ASSERT_NE(image->OSMLayer(), nullptr);
  EXPECT_EQ(image->OSMLayer()->Name, GetMsgText(8570));
  EXPECT_EQ(Preview.LayerCount(), 1);
  EXPECT_DOUBLE_EQ(Preview.VisibleExtent().XMin, kWideArea.XMin);
  EXPECT_DOUBLE_EQ(Preview.VisibleExtent().YMax, kWideArea.YMax);
  EXPECT_TRUE(image->CanExecute());
  EXPECT_FALSE(image->CanSaveData());
  const double zoom = Preview.Zoom();

  Run(*image);
  TGIS_LayerPixel* snapshot = image->ExportLayer();
  ASSERT_NE(snapshot, nullptr) << image->GetFinishedMessage().toStdString();
  EXPECT_EQ(Preview.Get(QStringLiteral("SnapshotLayer")), snapshot);
  EXPECT_EQ(snapshot->BitWidth(), 1500);
  EXPECT_EQ(snapshot->BitHeight(), 750);
  EXPECT_EQ(snapshot->EPSG(), 3857);
  EXPECT_NEAR(snapshot->Extent().XMin, kWideArea.XMin, 1);
  EXPECT_NEAR(snapshot->Extent().YMax, kWideArea.YMax, 1);
  EXPECT_GT(TileShare(snapshot->Picture(kWideArea, QSize(150, 75))), 0.95);
  EXPECT_FALSE(Tiles.Paths().isEmpty());
  EXPECT_TRUE(Tiles.Paths().first().startsWith(QStringLiteral("/osm/")));
  EXPECT_NEAR(Preview.Zoom(), zoom * 0.8, zoom * 1e-9);
  EXPECT_EQ(image->OSMLayer()->Transparency, 30);
  EXPECT_TRUE(image->GetFinishedMessage().isEmpty());

  ASSERT_TRUE(image->CanSaveData());
  EXPECT_EQ(image->GetSaveDataDescription(), GetMsgText(10318));
  TFileSuggestionList suggestions;
  image->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.first()->FileName, QStringLiteral("Background"));
  EXPECT_EQ(suggestions.first()->FileFilter, GetMsgText(4908));
  const QString png = Dir.filePath(QStringLiteral("Background.png"));
  image->SaveData(png);
  const QImage saved(png);
  EXPECT_EQ(saved.size(), QSize(1500, 750));
  EXPECT_GT(TileShare(saved), 0.95);
}

TEST_F(MapAreaGenerators, ASecondBackgroundRunReplacesTheImageOverTheThenVisibleArea) {
  TVClass_VORE_OSMImage* image = MakeOSMImage(kWideArea, 400, 200);
  Run(*image);
  ASSERT_NE(image->ExportLayer(), nullptr);
  const TGIS_Extent second = Preview.VisibleExtent();  // zoomed out by the first run
  Run(*image);
  ASSERT_NE(image->ExportLayer(), nullptr);
  qint32 snapshots = 0;
  for (qint32 i = 0; i < Preview.LayerCount(); ++i)
    if (Preview.Layer(i)->Name == QStringLiteral("SnapshotLayer")) ++snapshots;
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(image->ExportLayer()->BitWidth(), 1200);
  EXPECT_NEAR(image->WorkExtent().XMin, second.XMin, 1e-6);
  EXPECT_NEAR(image->ExportLayer()->Extent().XMin, second.XMin, 1);
  EXPECT_NEAR(image->ExportLayer()->Extent().YMin, second.YMin, 1);
}

TEST_F(MapAreaGenerators, AFailedBackgroundImportLeavesNoImageAndSaysWhy) {
  TVClass_VORE_OSMImage* image = MakeOSMImage(kWideArea, 400, 200);
  Run(*image);
  ASSERT_TRUE(image->CanSaveData());
  // The tile server is no longer allowed: the run that follows makes no image.
  SetGISWebHosts({QStringLiteral("tiles.invalid")});
  Run(*image);
  EXPECT_EQ(image->ExportLayer(), nullptr);
  EXPECT_EQ(Preview.Get(QStringLiteral("SnapshotLayer")), nullptr);
  EXPECT_FALSE(image->CanSaveData());
  EXPECT_FALSE(image->GetFinishedMessage().isEmpty());
  const QString png = Dir.filePath(QStringLiteral("none.png"));
  image->SaveData(png);
  EXPECT_FALSE(QFileInfo::exists(png));
}

// A run's thread fetched over HTTP and ran GDAL, whose libraries free that thread's state as
// it ends; a thread left over (idle in a pool) ends only while the process exits and those
// libraries are being torn down. None is left once the generator is freed.
TEST_F(MapAreaGenerators, NoThreadOfABackgroundRunOutlivesTheGenerator) {
  const qint32 before = ThreadCount();
  TVClass_VORE_OSMImage* image = MakeOSMImage(kWideArea, 200, 100);
  Run(*image);
  Run(*image);
  ASSERT_NE(image->ExportLayer(), nullptr);
  Generator.reset();
  EXPECT_TRUE(ThreadsBackTo(before)) << ThreadCount() << " threads, " << before << " before";
}

// ---- Elevation tiles ----------------------------------------------------------------------------

// The west longitude and north latitude of a tile by the naming rule.
void TileCorner(const QString& AName, double& AWest, double& ANorth) {
  AWest = (AName.mid(5, 2).toInt() - 1) * 5 - 180;
  ANorth = 60 - (AName.mid(8, 2).toInt() - 1) * 5;
}

// A GeoTIFF of the tile: 50 x 50 cells of 0.1 degree, the height ABase + column + row,
// the cell at the tile's centre -99999.
QByteArray TileTIFF(const QString& AName, double ABase, const QString& AFolder) {
  GISPrepareGDAL();
  double west = 0, north = 0;
  TileCorner(AName, west, north);
  const QString path = QDir(AFolder).filePath(AName + QStringLiteral("_made.tif"));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), 50, 50, 1, GDT_Float32, nullptr);
  double transform[6] = {west, 0.1, 0, north, 0, -0.1};
  GDALSetGeoTransform(ds, transform);
  GDALSetProjection(ds, "EPSG:4326");
  std::vector<float> cells(2500);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) cells[size_t(r * 50 + c)] = float(ABase + c + r);
  cells[25 * 50 + 25] = -99999;
  EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, 0, 50, 50, cells.data(), 50, 50, GDT_Float32, 0, 0), CE_None);
  GDALClose(ds);
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  file.remove();
  return bytes;
}

// A GeoJSON feature of the index: the tile's square widened a little, or any name over
// the square of another tile.
QString IndexFeature(const QString& AName, const QString& ASquareOf = QString()) {
  double west = 0, north = 0;
  TileCorner(ASquareOf.isEmpty() ? AName : ASquareOf, west, north);
  const double m = 0.0004167;
  return QStringLiteral("{\"type\":\"Feature\",\"properties\":{\"name\":\"%1\",\"size\":1234},\"geometry\":{\"type\":"
                        "\"Polygon\",\"coordinates\":[[[%2,%3],[%4,%3],[%4,%5],[%2,%5],[%2,%3]]]}}")
      .arg(AName)
      .arg(west - m, 0, 'f', 7)
      .arg(north - 5 - m, 0, 'f', 7)
      .arg(west + 5 + m, 0, 'f', 7)
      .arg(north + m, 0, 'f', 7);
}

// Four tiles around the corner at 10 E 45 N, listed out of name order; a feature whose
// name is no tile name lies over the square at 20 E 45 N.
const QStringList kIndexOrder = {QStringLiteral("srtm_39_04"), QStringLiteral("srtm_38_03"), QStringLiteral("srtm_39_03"),
                                 QStringLiteral("srtm_38_04")};

class ElevationGenerator : public MapAreaGenerators {
 protected:
  void SetUp() override {
    MapAreaGenerators::SetUp();
    Map->MapSettings()->SetEPSGCode(4326);
    MapViewer.SetEPSG(4326);
    QStringList features;
    for (const QString& name : kIndexOrder) features << IndexFeature(name);
    features << IndexFeature(QStringLiteral("../../srtm_41_03"), QStringLiteral("srtm_41_03"));
    const QByteArray index =
        QStringLiteral("{\"type\":\"FeatureCollection\",\"features\":[%1]}").arg(features.join(u',')).toUtf8();
    SetSRTMTileIndexArchive(ZipArchiveOf({{QStringLiteral("srtm.geojson"), index}}));
    SetSRTMDownloadURL(Archives.URL());
    Cache = Dir.filePath(QStringLiteral("cache"));
    QDir().mkpath(Cache);
    // Heights 100.. in the northern tiles, 500.. in the southern ones.
    for (const QString& name : kIndexOrder)
      Served[QStringLiteral("/data/") + name + QStringLiteral(".zip")] =
          ZipArchiveOf({{QStringLiteral("readme.txt"), "tile"},
                        {name + QStringLiteral(".tif"), TileTIFF(name, name.endsWith(QLatin1String("03")) ? 100 : 500, Dir.path())}});
  }
  void TearDown() override {
    SetSRTMTileIndexArchive(QByteArray());
    SetSRTMDownloadURL(QString());
    MapAreaGenerators::TearDown();
  }
  TVClass_VORE_Elevation* MakeElevation(const TGIS_Extent& AArea) {
    Preview.SetSize(200, 200);
    Map->MouseSelRect.MapRect = AArea;
    Generator = TVClass_VORE_Elevation::CreateRoot();
    auto* elevation = static_cast<TVClass_VORE_Elevation*>(Generator.get());
    elevation->PreviewGIS = &Preview;
    elevation->SetSRTMCacheFolder(Cache);
    elevation->OnDone = [this](TVClass_VORE_GeneratorAbstract*) { ++Done; };
    elevation->MapPreview_InitByMap(Map.get());
    elevation->MapPreview_UpdateSources();
    return elevation;
  }
  static QStringList Names(const TVClass_VORE_Elevation& AElevation) {
    QStringList names;
    for (const auto& tile : AElevation.TileList()) names << tile->Name;
    return names;
  }

  QMap<QString, QByteArray> Served;
  TLoopbackHttpServer Archives{[this](const QString& APath) {
    return Served.contains(APath) ? TLoopbackAnswer{200, "application/zip", Served.value(APath), {}}
                                  : TLoopbackAnswer{404, "text/plain", "missing", {}};
  }};
  QString Cache;
};

TEST_F(ElevationGenerator, AnAreaInsideOneTileFetchesItOnceAndCutsItsHeights) {
  // Columns 10..19 and rows 10..19 of the tile: heights 120 to 138.
  const TGIS_Extent area{11.0, 48.0, 12.0, 49.0};
  TVClass_VORE_Elevation* elevation = MakeElevation(area);
  EXPECT_EQ(Preview.EPSG(), 4326);
  auto* index = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("SRTMInfoLayer")));
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->ShapeCount(), 5);
  EXPECT_EQ(index->Transparency, 50);
  EXPECT_EQ(elevation->CanExecuteHint(), QString());
  // Progress reaches the host from the pool thread; the end of a download is (-1, 0).
  QMutex busyLock;
  QList<QPair<qint32, qint32>> busy;
  elevation->OnBusyEvent = [&](qint32 APos, qint32 AEnd, bool&) {
    QMutexLocker lock(&busyLock);
    busy.append({APos, AEnd});
  };

  Run(*elevation);
  ASSERT_FALSE(busy.isEmpty());
  EXPECT_EQ(busy.last(), (QPair<qint32, qint32>{-1, 0}));
  EXPECT_EQ(Names(*elevation), QStringList{QStringLiteral("srtm_39_03")});
  EXPECT_EQ(elevation->TileList().first()->Size, 1234);
  EXPECT_EQ(Archives.Paths(), QStringList{QStringLiteral("/data/srtm_39_03.zip")});
  EXPECT_EQ(QDir(Cache).entryList(QDir::Files), QStringList{QStringLiteral("srtm_39_03.tif")});
  EXPECT_EQ(elevation->GetFinishedMessage(), GetMsgText(10320));
  EXPECT_DOUBLE_EQ(elevation->MinVal(), 120);
  EXPECT_DOUBLE_EQ(elevation->MaxVal(), 138);
  // The tile shows the area only: over the whole tile (5 degrees, 50 px) the 10 x 10 px
  // of the area are drawn and nothing else.
  TGIS_LayerPixel* tile = elevation->TileList().first()->Layer;
  ASSERT_NE(tile, nullptr);
  const QImage shown = tile->Picture(TGIS_Extent{10, 45, 15, 50}, QSize(50, 50));
  qint32 drawn = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) drawn += qAlpha(shown.pixel(x, y)) > 0 ? 1 : 0;
  EXPECT_EQ(drawn, 100);
  EXPECT_GT(qAlpha(shown.pixel(15, 15)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 0);
  ASSERT_TRUE(elevation->CanSaveData());
  EXPECT_EQ(elevation->CanExecuteHint(), GetMsgText(10314));
  EXPECT_TRUE(elevation->GetDisplaySettings().contains(QStringLiteral("Pixel.Ramp.MaxValue=138")))
      << elevation->GetDisplaySettings().toStdString();
  TFileSuggestionList suggestions;
  elevation->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.first()->FileName, QStringLiteral("srtm_39_03_cutted"));
  EXPECT_EQ(suggestions.first()->FileFilter, GetMsgText(10288));
  EXPECT_EQ(elevation->GetSaveDataDescription(), GetMsgText(1377) + QStringLiteral("..."));
  const QString grd = Dir.filePath(QStringLiteral("cut.grd"));
  elevation->SaveData(grd);
  TGIS_LayerPixel saved;
  saved.Open(grd);
  EXPECT_EQ(saved.BitWidth(), 10);
  EXPECT_EQ(saved.BitHeight(), 10);
  EXPECT_DOUBLE_EQ(saved.Value({11.05, 48.95}).value_or(0), 120);

  // A later generator takes the tile from the cache.
  Archives.ClearPaths();
  TVClass_VORE_Elevation* again = MakeElevation(area);
  Run(*again);
  EXPECT_TRUE(Archives.Paths().isEmpty());
  EXPECT_TRUE(again->CanSaveData());
  EXPECT_DOUBLE_EQ(again->MaxVal(), 138);
}

TEST_F(ElevationGenerator, AnAreaAcrossACornerFetchesFourTilesInIndexOrderWithOneHeightRange) {
  // Half a degree around 10 E 45 N: the tile centres' -99999 cells lie outside, so the
  // range is from the northern tiles' corner cells (100 + 0..49) to the southern ones' (500 + ..).
  TVClass_VORE_Elevation* elevation = MakeElevation(TGIS_Extent{9.5, 44.5, 10.5, 45.5});
  Run(*elevation);
  EXPECT_EQ(Names(*elevation), kIndexOrder);
  QStringList fetched;
  for (const QString& name : kIndexOrder) fetched << QStringLiteral("/data/") + name + QStringLiteral(".zip");
  EXPECT_EQ(Archives.Paths(), fetched);
  // Northern tiles: rows 45..49 -> 100 + (45..49) + (0..4 or 45..49); southern: rows 0..4.
  EXPECT_DOUBLE_EQ(elevation->MinVal(), 145);
  EXPECT_DOUBLE_EQ(elevation->MaxVal(), 553);
  for (const auto& tile : elevation->TileList()) {
    ASSERT_NE(tile->Layer, nullptr);
    EXPECT_EQ(tile->Layer->ParamsList.Text(QStringLiteral("Pixel.Ramp.MinValue")), QStringLiteral("145")) << tile->Name.toStdString();
  }
  ASSERT_TRUE(elevation->CanSaveData());
  elevation->SaveData(Dir.filePath(QStringLiteral("area.tif")));
  for (const QString& name : kIndexOrder)
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("area_") + name + QStringLiteral(".tif")))) << name.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("area.tif"))));
}

TEST_F(ElevationGenerator, NoThreadOfADownloadOutlivesTheGenerator) {
  const qint32 before = ThreadCount();
  TVClass_VORE_Elevation* elevation = MakeElevation(TGIS_Extent{9.5, 44.5, 10.5, 45.5});
  Run(*elevation);
  ASSERT_EQ(Archives.Paths().size(), 4);
  Generator.reset();
  EXPECT_TRUE(ThreadsBackTo(before)) << ThreadCount() << " threads, " << before << " before";
}

TEST_F(ElevationGenerator, TheCentreCellOfMinus99999StaysOutOfTheRange) {
  // Columns 24..26 and rows 23..25 of the tile, with its -99999 cell at column and row 25.
  TVClass_VORE_Elevation* elevation = MakeElevation(TGIS_Extent{12.4, 47.4, 12.7, 47.7});
  Run(*elevation);
  ASSERT_EQ(elevation->TileCount(), 1);
  EXPECT_DOUBLE_EQ(elevation->MinVal(), 147);
  EXPECT_DOUBLE_EQ(elevation->MaxVal(), 151);
}

TEST_F(ElevationGenerator, TilesThatCannotBeFetchedAreNamedAndTheOthersLoad) {
  Served.remove(QStringLiteral("/data/srtm_38_03.zip"));
  // An archive whose tile lies in a folder beside entries that climb out of the cache.
  Served[QStringLiteral("/data/srtm_39_04.zip")] =
      ZipArchiveOf({{QStringLiteral("../../escape.tif"), "x"},
                    {QStringLiteral("../srtm_39_04.txt"), "x"},
                    {QStringLiteral("tiles/SRTM_39_04.TIF"), TileTIFF(QStringLiteral("srtm_39_04"), 500, Dir.path())}});
  // A damaged archive.
  Served[QStringLiteral("/data/srtm_38_04.zip")] = Served.value(QStringLiteral("/data/srtm_39_03.zip")).left(300);
  TVClass_VORE_Elevation* elevation = MakeElevation(TGIS_Extent{9.5, 44.5, 10.5, 45.5});
  Run(*elevation);
  ASSERT_EQ(elevation->TileCount(), 4);
  EXPECT_EQ(elevation->ErrorMessages().size(), 2);
  EXPECT_EQ(elevation->GetFinishedMessage(), GetMsgTextFmt(10319, {QStringLiteral("srtm_38_03, srtm_38_04")}));
  QStringList cached = QDir(Cache).entryList(QDir::Files);
  cached.sort();
  EXPECT_EQ(cached, (QStringList{QStringLiteral("srtm_39_03.tif"), QStringLiteral("srtm_39_04.tif")}));
  EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("escape.tif"))));
  EXPECT_FALSE(QFileInfo::exists(QDir(Dir.path()).filePath(QStringLiteral("../escape.tif"))));
  EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("srtm_39_04.txt"))));
  EXPECT_NE(Preview.Get(QStringLiteral("srtm_39_04")), nullptr);
  EXPECT_EQ(Preview.Get(QStringLiteral("srtm_38_03")), nullptr);
  EXPECT_FALSE(elevation->CanSaveData());
  TFileSuggestionList suggestions;
  elevation->GetSuggestionSaveFileNames(suggestions);
  EXPECT_EQ(suggestions.size(), 2);
}

TEST_F(ElevationGenerator, OpenSeaMeetsNoTileAndAFeatureOfNoTileNameIsNotFetched) {
  for (const TGIS_Extent& area : {TGIS_Extent{-30, 30, -29, 31}, TGIS_Extent{21, 46, 22, 47}}) {
    TVClass_VORE_Elevation* elevation = MakeElevation(area);
    Run(*elevation);
    EXPECT_EQ(elevation->TileCount(), 0);
    EXPECT_FALSE(elevation->CanSaveData());
    EXPECT_EQ(elevation->GetFinishedMessage(), GetMsgText(10320));
    EXPECT_TRUE(elevation->GetDisplaySettings().isEmpty());
  }
  EXPECT_TRUE(Archives.Paths().isEmpty());
  EXPECT_TRUE(QDir(Cache).entryList(QDir::Files).isEmpty());
}

TEST_F(ElevationGenerator, TheCacheFolderMustExistAndDefaultsToTheProgramDataFolder) {
  TVClass_VORE_Elevation* elevation = MakeElevation(TGIS_Extent{11, 48, 12, 49});
  const QString missing = Dir.filePath(QStringLiteral("nowhere"));
  elevation->SetSRTMCacheFolder(missing);
  EXPECT_EQ(elevation->SRTMCacheFolder(), missing + u'/');
  EXPECT_EQ(elevation->CanExecuteHint(), GetMsgTextFmt(8212, {missing + u'/'}));
  elevation->Execute();
  EXPECT_FALSE(elevation->Running());
  EXPECT_EQ(elevation->TileCount(), 0);
  EXPECT_TRUE(Archives.Paths().isEmpty());

  QTemporaryDir programData;
  CreateVardokConfig(programData.path());
  elevation->SetSRTMCacheFolder(QString());
  EXPECT_TRUE(elevation->SRTMCacheFolderHint().isEmpty());
  EXPECT_EQ(elevation->SRTMCacheFolder(), VardokConfig->ConfigSystem()->ProgramDataFolder() + QStringLiteral("VORE/SRTMCACHE/"));
  FreeVardokConfig();
}

TEST(SRTMTileIndex, TheBuiltInIndexHoldsEverySquareOfTheNamingRule) {
  SetSRTMTileIndexArchive(QByteArray());
  std::unique_ptr<TGIS_LayerVector> index = ReadGISVectorLayer(SRTMTileIndexGeoJSON(), QStringLiteral("i"));
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->ShapeCount(), 72 * 24);
  // The point 12.5 E 47.5 N lies in column (10 + 180) / 5 + 1 and row (60 - 50) / 5 + 1.
  QStringList names;
  for (qint32 shape : index->Loop(TGIS_Extent{12.4, 47.4, 12.6, 47.6})) names << index->FieldValue(shape, QStringLiteral("name"));
  EXPECT_EQ(names, QStringList{QStringLiteral("srtm_39_03")});
  for (const char* bad : {"srtm_00_01", "srtm_73_01", "srtm_01_25", "srtm_1_01", "../srtm_01_01", "srtm_01_01.tif"})
    EXPECT_FALSE(IsSRTMTileName(QString::fromLatin1(bad))) << bad;
  EXPECT_TRUE(IsSRTMTileName(QStringLiteral("srtm_72_24")));
}

}  // namespace
