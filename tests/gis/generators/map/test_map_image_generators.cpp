// Generators over an area of the map fed by a web server of the test's own on loopback:
// the offline background image at three times the preview's width, its second run and
// its failure.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "core/messages.h"
#include "gis/generators/map/vore_osm_image.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "support/loopback_http_server.h"
#include "support/message_suite.h"

namespace {

// The tests run a generator from a map rectangle to a saved picture, with loopback tiles of one
// colour, so a count of matching pixels shows whether tiles really reached the result. The fixture
// wires map, preview and generator together, starts a run and waits for its end. The tests then
// read the result from the generator, the preview's layer list and the written file.
const QColor kTileColour(200, 30, 40);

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
  // Order matters: the generator points at Preview, and the map points at MapViewer. MapViewer is
  // declared after Map and would be destroyed first, so Map is released here while its viewer
  // still exists.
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
    // The fixture keeps ownership; the returned pointer is valid until the next call or TearDown.
    // Size, rectangle and PreviewGIS are set before the two MapPreview calls that work with them.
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
  // Comparing with the count before the run catches both a missing and a doubled OnDone, also on
  // later runs. A failed wait returns only from this helper, so callers still check the result
  // themselves.
  void Run(TVClass_VORE_GeneratorAbstract& AGenerator) {
    const qint32 before = Done;
    AGenerator.Execute();
    ASSERT_TRUE(WaitForGenerator(AGenerator, 30000));
    EXPECT_EQ(Done, before + 1);
  }

  // Every path gets the same tile, so the tests don't depend on which tiles are requested.
  // Declared first, the server outlives the other members.
  TLoopbackHttpServer Tiles{[](const QString&) { return TLoopbackAnswer{200, "image/png", LoopbackPNG(QSize(256, 256), kTileColour)}; }};
  std::unique_ptr<TVClass_VORE_Map> Map;
  TEGISViewer MapViewer;
  TVardok_GisViewerWnd Preview;
  std::unique_ptr<TVClass_VORE_GeneratorAbstract> Generator;
  qint32 Done = 0;
  QTemporaryDir Dir;
};

// 800000 by 400000 units is 2:1, like the previews of 500 x 250 and 400 x 200, so the rectangle
// fills the view without margins.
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
  // Taken before the run, because the run itself changes the zoom.
  const double zoom = Preview.Zoom();

  Run(*image);
  TGIS_LayerPixel* snapshot = image->ExportLayer();
  ASSERT_NE(snapshot, nullptr) << image->GetFinishedMessage().toStdString();
  EXPECT_EQ(Preview.Get(QStringLiteral("SnapshotLayer")), snapshot);
  EXPECT_EQ(snapshot->BitWidth(), 1500);
  EXPECT_EQ(snapshot->BitHeight(), 750);
  EXPECT_EQ(snapshot->EPSG(), 3857);
  // One pixel covers 800000 / 1500, about 533 units, so a tolerance of 1 is far below a pixel.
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
  // Reading the file back shows that the full 1500 x 750 image is written, not the preview's 500 x
  // 250.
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
  // Counted over all layers, since a lookup by name returns one layer and would hide a leftover
  // from the first run.
  qint32 snapshots = 0;
  for (qint32 i = 0; i < Preview.LayerCount(); ++i)
    if (Preview.Layer(i)->Name == QStringLiteral("SnapshotLayer")) ++snapshots;
  EXPECT_EQ(snapshots, 1);
  // Still 3 * 400: the wider area gets coarser pixels, not more of them.
  EXPECT_EQ(image->ExportLayer()->BitWidth(), 1200);
  EXPECT_NEAR(image->WorkExtent().XMin, second.XMin, 1e-6);
  EXPECT_NEAR(image->ExportLayer()->Extent().XMin, second.XMin, 1);
  EXPECT_NEAR(image->ExportLayer()->Extent().YMin, second.YMin, 1);
}

TEST_F(MapAreaGenerators, AFailedBackgroundImportLeavesNoImageAndSaysWhy) {
  TVClass_VORE_OSMImage* image = MakeOSMImage(kWideArea, 400, 200);
  // A successful run comes first, so the checks below prove that a failure also removes the
  // earlier image.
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
  // Called although CanSaveData is false: it must not create a file.
  image->SaveData(png);
  EXPECT_FALSE(QFileInfo::exists(png));
}

}  // namespace
