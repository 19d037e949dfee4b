// A layout that shows the map document "Demo" of its database in a data-bound picture:
// a GeoTIFF base, a shapefile over it, the legend, a turned north arrow and a marker,
// drawn onto an image and a PDF page and compared with reference pictures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gis/maps/map_test_files.h"
#include "../elements/element_fixtures.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/map_layout.h"
#include "graphics/document/map_overlays.h"
#include "gis/maps/overlay_control.h"
#include "graphics/sections/frame_query.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

using S = QString;

class MapPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
  }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(S("lib"))));
    CreateDefaultSignRegistries(Dir.filePath(S("lib")) + u'/');
    // The global collection: a map finds the database its document item names there.
    Db = OpenSQLiteDocumentsDatabase(Dir.path(), *VardokDatabases());
    ASSERT_NE(Db, nullptr);
    ASSERT_TRUE(QDir().mkpath(Docs()));
    Db->DocumentAliasNames()->AddAlias(S("$DOCS$"), Docs());
    Graphic->SetIsLayout(true);
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"));
    Frame->Database = Db;
    Frame->QueryHelper = Helper.get();
    Frame->ProjectID = S("AB12CD");
  }
  void TearDown() override {
    Graphic.reset();
    FreeVardokDatabases();
    FreeDefaultSignRegistries();
    FreeVardokConfig();
  }
  QString Docs() const { return QDir(Dir.path()).filePath(S("docs")); }

  // A document of the database level; linked to a file of the document folder when
  // AFile is given, else holding the bytes.
  qint32 AddDocument(const QString& AName, const QString& AType, const QByteArray& AData, const QString& AFile = {}) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    item->SetADC_FILE(AFile);
    item->SetADCLink_PRJID(S("DBDEF"));
    item->SetADCLink_INVID(S("DATABASE"));
    item->SetADC_DATETIME(46000.5);
    if (AFile.isEmpty()) {
      item->SetData(AData);
      item->SetADC_SIZE(qint32(AData.size()));
    }
    Db->DOCUMENTS_AddDocument(*item, AFile.isEmpty());
    return item->ADC_ID();
  }

  static TVClass_VORE_LayerADC* AddLayer(TVClass_VORE_Map& AMap, const QString& AType, qint32 AID, const QString& AName) {
    auto* layer = static_cast<TVClass_VORE_LayerADC*>(
        AMap.VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerADC::StaticClass()));
    layer->GetLayerBasic()->SetLayerTypeByADCType(AType);
    layer->SetADC_ID(quint32(AID));
    layer->SetDisplayName(AName);
    return layer;
  }

  // The map "Demo": a colour gradient of 1 km² under three wells, stored as a document.
  void StoreDemoMap() {
    WriteRGBGeoTIFF(QDir(Docs()).filePath(S("base.tif")), 25832, 500000, 5701000, 10, 100, 100, [](qint32 c, qint32 r) {
      return qRgb(150 + c, 200 + r / 2, 250 - c / 2);
    });
    WritePolygonShapefile(QDir(Docs()).filePath(S("wells.shp")), 25832,
                          {{S("AB12CD0001"), S("W1"), S("POLYGON ((500100 5700100, 500400 5700100, 500250 5700400, 500100 5700100))")},
                           {S("AB12CD0002"), S("W2"), S("POLYGON ((500500 5700500, 500900 5700500, 500900 5700900, 500500 5700900, 500500 5700500))")},
                           {S("AB12CD0003"), S("W3"), S("POLYGON ((500100 5700600, 500300 5700600, 500300 5700950, 500100 5700950, 500100 5700600))")}});
    auto map = TVClass_VORE_Map::CreateRoot();
    map->MapSettings()->SetEPSGCode(25832);
    AddLayer(*map, S("TIF"), AddDocument(S("base.tif"), S("TIF"), {}, S("$DOCS$/base.tif")), S("Base"));
    TVClass_VORE_LayerADC* wells =
        AddLayer(*map, S("SHP"), AddDocument(S("wells.shp"), S("SHP"), {}, S("$DOCS$/wells.shp")), S("Wells"));
    wells->GetLayerBasic()->SetLayerConfigString(S("Area.Color=200:40:40\nArea.OutlineColor=0:0:0\nArea.OutlineWidth=-2"));
    TVardokStream stream;
    map->SaveVardokClassToStream(stream);
    AddDocument(S("Demo"), S("VGM"), stream.Data());
  }

  // The picture that shows "Demo" over most of the page, with legend and a north arrow
  // turned by 20 degrees.
  TVClass_DrawVarPicture* AddMapPicture() {
    auto* picture = AddKind<TVClass_DrawVarPicture>(Frame->GetGroupObjects(), 41, S("map"), QRect(100, 100, 1400, 1200));
    // The document named "Demo" among those of the frame's database.
    picture->DataSource()->SetVarPictureSource(gvps_adc);
    picture->DataSource()->SetPictureSourceMacro(S("Demo"));
    picture->DataSource()->SetPictureADCLink(gpadcl_database);
    TVClass_VORE_MapLayout* layout = picture->MapLayout();
    layout->Extent()->SetRoundMapLimits(false);
    layout->Legend()->SetDrawLegend(true);
    layout->Legend()->SetXOffset(1450);
    layout->Legend()->SetXWide(500);
    layout->ScaleBar()->SetDrawScaleBar(true);
    layout->ScaleBar()->SetX1(50);
    layout->ScaleBar()->SetY1(1000);
    layout->NorthArrow()->SetDrawNorthArrow(true);
    layout->NorthArrow()->SetX1(1200);
    layout->NorthArrow()->SetY1(50);
    layout->NorthArrow()->SetWidth(150);
    layout->NorthArrow()->SetHeight(150);
    layout->NorthArrow()->SetAngle(20);
    // As the frame does when it is connected to its data.
    picture->SetParams();
    return picture;
  }

  QTemporaryDir Dir;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
};

TEST_F(MapPictures, TheDemoMapIsDrawnOnImagesAndPdfPages) {
  StoreDemoMap();
  TVClass_DrawVarPicture* picture = AddMapPicture();
  const QSize world(2300, 1400);
  const auto draw = [&](TVDeviceContext& ADC, const TWO_System& AWorld) {
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.ClipRect = QRect(QPoint(0, 0), world);
    picture->DrawToDevice(&ADC, nullptr, AWorld, options);
  };
  // The first drawing prepares the map; the marker is set on the prepared map, as a host would.
  {
    TVImageDeviceContext dc(100, 100);
    draw(dc, TWO_System(0, 0, world.width(), world.height(), 0, 0, 100, 100, false, UnFit));
  }
  auto* item = dynamic_cast<TVClass_DocumentItem*>(picture->DataSource()->CurrentADCObject);
  ASSERT_NE(item, nullptr) << picture->GraphicADCs.ActProblem.toStdString();
  auto* map = dynamic_cast<TVClass_VORE_Map*>(item->PreparedVardok());
  ASSERT_NE(map, nullptr) << picture->GraphicADCs.ActProblem.toStdString();
  EXPECT_TRUE(picture->LastDrawOK);
  EXPECT_EQ(map->VORE_Layers()->Count(), 2);
  EXPECT_FALSE(map->ContainsErrorLayer());
  EXPECT_NEAR(map->GISView()->RotationAngle, -20 * M_PI / 180, 1e-12);
  ASSERT_NE(map->MarkerManager(), nullptr);
  map->MarkerManager()->SetMarker(0, QPointF(500700, 5700300));
  ASSERT_NE(map->LegendHelper(), nullptr);
  // The base has no legend items: only the wells are listed.
  EXPECT_EQ(map->LegendHelper()->Layers.size(), 1);
  // The layout places the overlay pictures the map makes.
  ASSERT_NE(map->OverlayHelper(), nullptr);
  EXPECT_EQ(picture->MapLayout()->OverlayManager()->CurrentOverlayHelper(), map->OverlayHelper());

  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(world, draw, "map_picture_demo", 0.002, 16, 0.03, 48));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
