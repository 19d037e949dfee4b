// The map document: stored form, print interface, and preparing and drawing for a
// document item's map information.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/marker_manager.h"
#include "gis/maps/vore_map.h"
#include "core/vardok_error.h"
#include "model/database/user_restrictions.h"
#include "graphics/document/map_layout.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Maps are built as root objects, changed through their settings and then either written to a
// stream and read into a fresh map, or tied to a document item for drawing. The round trips
// compare the fresh map, so a value that was not stored shows up as its default. Class registry
// and message tables are set up once for the whole suite and shared by its tests, while each test
// makes its own map. Preparing a map for an item must come before drawing, because it fills the
// map information that drawing is given.
class MapDocument : public ::testing::Test {
 protected:
  // Static because the test framework calls it once, before the first test and without a fixture
  // object.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

TEST_F(MapDocument, TheStoredFormCarriesTheMapHeaderAndSettings) {
  auto map = TVClass_VORE_Map::CreateRoot();
  // -1 stands for a map that has not been loaded; reading the stored form below sets the version
  // to 6.
  EXPECT_EQ(map->InternalVersion, -1);
  EXPECT_TRUE(map->MapSettings()->AutoShowPortalDisplay());
  EXPECT_EQ(map->MapSettings()->CoordDisplayDecimals(), 8);
  // Set to a value other than the initial one, so that finding it in the second map proves it
  // travelled through the stream. The unit "m" is derived from this code.
  map->MapSettings()->SetEPSGCode(25832);
  TVardokStream s;
  map->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.Data().contains(QByteArray("Vardok20-VardokEmbeddedGISMap")));
  auto back = TVClass_VORE_Map::CreateRoot();
  // A second stream over the same bytes starts reading at the beginning, independent of where
  // writing left the first.
  TVardokStream in(s.Data());
  back->LoadVardokClassFromStream(in);
  EXPECT_EQ(back->InternalVersion, 6);
  EXPECT_EQ(back->PRINT_MapEPSG(), 25832);
  EXPECT_EQ(back->PRINT_MapUnits(), QStringLiteral("m"));
  EXPECT_EQ(back->GetDocumentType(), QStringLiteral("VGM"));
}

TEST_F(MapDocument, UnitsFollowTheCoordinateSystem) {
  // No code (0) and an unknown code both give an empty symbol rather than a guess. The others
  // cover metres, degrees and US survey feet.
  EXPECT_EQ(EPSGUnitSymbol(0), QString());
  EXPECT_EQ(EPSGUnitSymbol(31467), QStringLiteral("m"));
  EXPECT_EQ(EPSGUnitSymbol(4326), QStringLiteral("°"));
  EXPECT_EQ(EPSGUnitSymbol(2263), QStringLiteral("ftUS"));
  EXPECT_EQ(EPSGUnitSymbol(999999), QString());
}

TEST_F(MapDocument, PreparingForAnItemConnectsItsMapInformation) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(QStringLiteral("Site map"));
  auto layout = TVClass_VORE_MapLayout::CreateRoot();
  // Rounding of the limits is turned off, as the numbers below count on the extent exactly as set.
  layout->Extent()->SetRoundMapLimits(false);
  item->VORE_CreateMapInfo(layout.get());
  auto map = TVClass_VORE_Map::CreateRoot();
  // The corners are (1000, 2000) and (3000, 3000), which makes 2000 wide and 1000 high.
  map->PrintExtent = {1000, 2000, 3000, 3000};
  // Null is accepted and leaves the map without an item.
  map->PrepareDrawVardokClass(nullptr);
  EXPECT_EQ(map->CurrentMapADC, nullptr);
  // Preparing links both ways: the map remembers the item, switches to layout mode and takes the
  // item's name, and the item's map information points back to the map and receives its print
  // extent.
  map->PrepareDrawVardokClass(static_cast<TV_Vardok*>(item.get()));
  EXPECT_EQ(map->CurrentMapADC, item.get());
  EXPECT_EQ(map->MapMode, emm_Layout);
  EXPECT_EQ(map->GetUserClassName(), QStringLiteral("Site map"));
  TADC_VOREMapInfo& info = *item->ADC_VOREMapInfo;
  EXPECT_EQ(info.VardokMap(), map.get());
  EXPECT_EQ(info.PrintExtent.XMin, 1000);
  EXPECT_EQ(info.PRINT_MapEPSG(), 0);

  // Drawing fits the destination to the display extent (2000 x 1000), centred.
  QRect dest(0, 0, 1000, 1000);
  // dest goes in as the available space and comes out as the used one: 1000 pixels for 2000 units
  // is 0.5 a unit, so 1000 units need 500 pixels, and (1000 - 500) / 2 = 250 is left above.
  EXPECT_TRUE(map->DrawVardokClass(nullptr, 96, dest, QRect(0, 0, 1000, 1000), &info));
  EXPECT_EQ(dest, QRect(0, 250, 1000, 500));
  QRect other(0, 0, 100, 100);
  TObject notInfo;
  // The last argument must be map information; another object or null is refused by the return
  // value, without an exception.
  EXPECT_FALSE(map->DrawVardokClass(nullptr, 96, other, QRect(), &notInfo));
  EXPECT_FALSE(map->DrawVardokClass(nullptr, 96, other, QRect(), nullptr));
}

TEST_F(MapDocument, PortalSettingsAndThePreviewImageAreStoredWithTheMap) {
  auto map = TVClass_VORE_Map::CreateRoot();
  TVClass_VORE_MapSettings* settings = map->GetMapSettings();
  // The initial values are checked first so that the three switches turned on below are real
  // changes.
  EXPECT_FALSE(settings->UseMapInPortalServer());
  EXPECT_FALSE(settings->GetWebMapSettings()->UseWebCache());
  EXPECT_NE(settings->GetWebMapSettings()->GetWebCacheConfig(), nullptr);
  EXPECT_FALSE(settings->GetUserRestrictions()->RestrictionsEnabled());
  settings->SetUseMapInPortalServer(true);
  settings->GetWebMapSettings()->SetUseWebCache(true);
  settings->GetUserRestrictions()->SetRestrictionsEnabled(true);
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  // The settings take over the stream with the PNG bytes. PNG is lossless, so the red pixel can be
  // compared exactly after loading.
  settings->GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(png));

  TVardokStream s;
  map->SaveVardokClassToStream(s);
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(s.Data());
  back->LoadVardokClassFromStream(in);
  TVClass_VORE_MapSettings* loaded = back->GetMapSettings();
  EXPECT_TRUE(loaded->UseMapInPortalServer());
  EXPECT_TRUE(loaded->GetWebMapSettings()->UseWebCache());
  EXPECT_TRUE(loaded->GetUserRestrictions()->RestrictionsEnabled());
  QImage image;
  loaded->GetMapThumb()->GetPreviewImage(image);
  ASSERT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
  // Loading a picture does not count as a change to it.
  EXPECT_FALSE(loaded->GetMapThumb()->Modified());

  // An empty preview leaves the image as it was; undecodable bytes give the placeholder.
  QImage untouched(7, 7, QImage::Format_RGB32);
  loaded->GetMapThumb()->PreviewImageClear();
  loaded->GetMapThumb()->GetPreviewImage(untouched);
  EXPECT_EQ(untouched.size(), QSize(7, 7));
  // Bytes that are no picture are still accepted here; the failure shows when the preview is read,
  // where a 32 x 32 placeholder replaces the 7 x 7 image.
  loaded->GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(QByteArray("no picture")));
  loaded->GetMapThumb()->GetPreviewImage(untouched);
  EXPECT_EQ(untouched.size(), QSize(32, 32));
  // No viewer that can draw: no snapshot, the stored bytes stay.
  QImage snapshot(10, 10, QImage::Format_RGB32);
  EXPECT_FALSE(loaded->GetMapThumb()->GetCurrentMapSnapshot(snapshot));
  // A failed snapshot must not overwrite the stored picture, even one that cannot be decoded.
  EXPECT_EQ(loaded->GetMapThumb()->ThumbImage()->Data(), QByteArray("no picture"));
}

TEST_F(MapDocument, MarkersTakeTheNinePinsAndTheFirstFreePlace) {
  auto map = TVClass_VORE_Map::CreateRoot();
  std::unique_ptr<TEGISMarkerManager> markers = TEGISMarkerManager::CreateFromMap(map.get());
  ASSERT_EQ(markers->ImageList().size(), 9);
  ASSERT_EQ(markers->Bitmaps().size(), 9);
  // White is the mask colour of the pins: whatever alpha a pixel has, if its lower 24 bits are
  // white it must be fully transparent.
  for (const QImage& image : markers->ImageList()) {
    EXPECT_EQ(image.size(), QSize(32, 32));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) { ASSERT_EQ(qAlpha(image.pixel(x, y)), 0); }
  }
  EXPECT_NE(markers->Bitmaps()[0], markers->Bitmaps()[8]);  // each pin shows its number

  // Places are handed out from 0 upwards, so the place equals the loop counter; when all nine are
  // taken, -1 is returned.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(markers->AddNextFree(QPointF(i, i)), i);
  EXPECT_FALSE(markers->HasFreeMarker());
  EXPECT_EQ(markers->AddNextFree(QPointF(99, 99)), -1);
  EXPECT_EQ(markers->GetMarkerPos(8), QPointF(8, 8));
  // Place 3 becomes a gap between used ones, and the next marker must fill it instead of going
  // behind place 8.
  markers->DeleteMarker(3);
  EXPECT_FALSE(markers->IsActive(3));
  EXPECT_EQ(markers->AddNextFree(QPointF(7, 7)), 3);
  // Valid places are 0 to 8. Setting one outside is ignored, and reading one gives an inactive
  // marker or a default point.
  markers->SetMarker(9, QPointF(1, 1));
  markers->SetMarker(-1, QPointF(1, 1));
  EXPECT_FALSE(markers->IsActive(9));
  EXPECT_EQ(markers->GetMarkerPos(-1), QPointF());
  // A manager that was not made from a map has no places to hand out.
  TEGISMarkerManager unbound;
  EXPECT_EQ(unbound.AddNextFree(QPointF(1, 1)), -1);
}

}  // namespace
