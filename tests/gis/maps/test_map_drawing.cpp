// A map drawn as a document element: prepared into its off-screen viewer (a failing
// layer refuses), drawn from its screen buffer while nothing changes, turned as the
// layout's north arrow says, limited to a printed selection, and the viewer's turned
// drawing itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <cmath>

#include "core/vardok_error.h"
#include "data/databases/document_map_info.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_documents_fixture.h"
#include "gis/maps/map_test_files.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vore_layer_document.h"
#include "support/render_check.h"
#include "graphics/document/map_layout.h"

namespace {

using S = QString;

// Eight squares of 100 m in a row, 50 m apart.
std::vector<TTestShape> Squares() {
  std::vector<TTestShape> shapes;
  for (int i = 0; i < 8; ++i) {
    const int x = 500000 + i * 150;
    shapes.push_back({S("AB12CD000%1").arg(i + 1), S("S%1").arg(i + 1),
                      S("POLYGON ((%1 5700000, %2 5700000, %2 5700100, %1 5700100, %1 5700000))").arg(x).arg(x + 100)});
  }
  return shapes;
}

class MapDrawing : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    MapDocumentsSuite::SetUp();
    ASSERT_TRUE(QDir().mkpath(Docs()));
    Db->DocumentAliasNames()->AddAlias(S("$DOCS$"), Docs());
    // Drawn into a graphic, the map binds its own off-screen viewer.
    Map->SetGISView(nullptr);
    Map->MapSettings()->SetEPSGCode(25832);
    Layout->Extent()->SetRoundMapLimits(false);
    Item->SetADC_NAME(S("Demo"));
    Item->SetADCLink_DatabaseName(Db->DatabaseName());
    Item->VORE_CreateMapInfo(Layout.get());
  }
  void TearDown() override {
    Item.reset();
    MapDocumentsSuite::TearDown();
  }
  QString Docs() const { return QDir(Dir.path()).filePath(S("docs")); }

  TVClass_VORE_LayerADC* AddShapefileLayer() {
    WritePolygonShapefile(QDir(Docs()).filePath(S("squares.shp")), 25832, Squares());
    return AddLayer(S("SHP"), AddDocument(S("squares.shp"), S("SHP"), QByteArray(), S("$DOCS$/squares.shp"))->ADC_ID());
  }
  TVClass_VORE_LayerADC* AddLayer(const QString& AType, qint32 AID) {
    auto* layer = static_cast<TVClass_VORE_LayerADC*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerADC::StaticClass()));
    layer->GetLayerBasic()->SetLayerTypeByADCType(AType);
    layer->SetADC_ID(quint32(AID));
    layer->SetDisplayName(S("layer ") + AType);
    return layer;
  }
  TADC_VOREMapInfo& Info() const { return *Item->ADC_VOREMapInfo; }
  void Prepare() { Map->PrepareDrawVardokClass(static_cast<TV_Vardok*>(Item.get())); }
  // Draws the map into a white 200 x 200 picture, all of it the destination.
  bool Draw(QImage& APicture, QRect AClip = QRect(0, 0, 200, 200)) {
    APicture = WhiteCanvas(200, 200);
    QPainter painter(&APicture);
    QRect dest(0, 0, 200, 200);
    return Map->DrawVardokClass(&painter, 96, dest, AClip, static_cast<TObject*>(&Info()));
  }

  std::unique_ptr<TVClass_VORE_MapLayout> Layout = TVClass_VORE_MapLayout::CreateRoot();
  std::unique_ptr<TVClass_DocumentItem> Item = TVClass_DocumentItem::CreateRoot();
};

TEST_F(MapDrawing, EqualDrawsRenderOnceAndAChangedExtentRendersAgain) {
  AddShapefileLayer();
  Prepare();
  ASSERT_EQ(Map->GISView(), &Map->BitmapHelper()->SnapshotGIS);
  EXPECT_EQ(Map->MapMode, emm_Layout);
  EXPECT_EQ(Info().VardokMap(), Map.get());
  // The print interface reads the bound viewer: all eight squares, metres of 25832.
  const TGIS_Extent full = Map->PRINT_MapExtent();
  EXPECT_DOUBLE_EQ(full.XMin, 500000);
  EXPECT_DOUBLE_EQ(full.XMax, 501150);
  EXPECT_EQ(Map->PRINT_MapEPSG(), 25832);
  EXPECT_EQ(Map->PRINT_MapUnits(), S("m"));

  QImage first, second;
  EXPECT_TRUE(Draw(first));
  EXPECT_TRUE(Draw(second));
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 1);
  EXPECT_EQ(first, second);
  // The display extent is 1150 x 100 m fitted into 200 px: the squares stand in the
  // middle band, grey, with white between them.
  EXPECT_NE(first.pixel(8, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(first.pixel(21, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(first.pixel(100, 20) & 0xFFFFFF, 0xFFFFFFu);

  // One part in 10^9 of the extent is another picture.
  Layout->Extent()->SetUseUserExtent(true);
  Layout->Extent()->SetUserExtent({full.XMin, full.YMin, full.XMax * (1 + 1e-9), full.YMax});
  EXPECT_TRUE(Draw(second));
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 2);
  EXPECT_TRUE(Draw(second));
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 2);
  // Without the screen buffer every draw renders; a clip outside draws nothing.
  Info().UseScreenBuffer = false;
  EXPECT_TRUE(Draw(second));
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 3);
  QImage outside;
  EXPECT_TRUE(Draw(outside, QRect(300, 300, 50, 50)));
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 3);
  EXPECT_EQ(CountNonWhite(outside), 0);
}

TEST_F(MapDrawing, TheNorthArrowTurnsTheViewerAboutTheRotationPointOnce) {
  AddShapefileLayer();
  Layout->NorthArrow()->SetAngle(30);
  Prepare();
  TEGISViewer& viewer = Map->BitmapHelper()->SnapshotGIS;
  EXPECT_NEAR(viewer.RotationAngle, -0.5236, 1e-4);
  const TGIS_Extent e = Info().DisplayExtent();
  EXPECT_DOUBLE_EQ(viewer.RotationPoint.X, (e.XMin + e.XMax) / 2);
  EXPECT_DOUBLE_EQ(viewer.RotationPoint.Y, (e.YMin + e.YMax) / 2);
  const qint32 invalidations = viewer.WholeMapInvalidations();
  Prepare();
  EXPECT_EQ(viewer.WholeMapInvalidations(), invalidations) << "the same layout changes nothing";
  EXPECT_EQ(Map->BitmapHelper()->RenderCount(), 0) << "preparing draws nothing";
}

TEST_F(MapDrawing, AMapWithAFailingLayerRefusesToPrepareAndDrawsAnswerFalse) {
  AddShapefileLayer();
  AddLayer(S("SHP"), 999);  // no such document
  try {
    Prepare();
    ADD_FAILURE() << "prepared";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 4957);
  }
  // Bound once, a later prepare only connects the map information; drawing answers
  // the failure but still shows the layers that were built.
  Prepare();
  QImage picture;
  EXPECT_FALSE(Draw(picture));
  EXPECT_GT(CountNonWhite(picture), 0);
}

TEST_F(MapDrawing, ATileServiceOffTheHostListIsLeftOutWithoutFailingTheMap) {
  AddShapefileLayer();
  auto osm = TVClass_VORE_TMSConfig::CreateRoot();
  osm->InitOSMDefaults();  // no host is allowed in this suite
  Map->PrepareTMSLayer_NonVisual(*osm);
  ASSERT_NO_THROW(Prepare());
  QImage picture;
  EXPECT_TRUE(Draw(picture));
  EXPECT_GT(CountNonWhite(picture), 0);
}

TEST_F(MapDrawing, APrintedSelectionShowsOnlyItsShapesInTheLayout) {
  TVClass_VORE_LayerADC* layer = AddShapefileLayer();
  TEGISViewer desk;
  Map->RenderMap(&desk, nullptr, UseCompleteLoading);
  TGIS_LayerVector* kernel = layer->TatukVectorLayer();
  ASSERT_NE(kernel, nullptr);
  ASSERT_EQ(kernel->ShapeCount(), 8);
  kernel->SetSelected(kernel->IndexOfUid(3), true);
  kernel->SetSelected(kernel->IndexOfUid(7), true);
  Map->PRINT_AssignMapSelection(&desk);
  ASSERT_EQ(Map->PrintSelection().size(), 1u);
  EXPECT_EQ(Map->PrintSelection()[0].Layername, layer->GetGUID());
  EXPECT_EQ(Map->PrintSelection()[0].UIDList, (QList<quint32>{3, 7}));

  // The layout builds the layer anew in its own viewer and hides the rest.
  Map->SetGISView(nullptr);
  Prepare();
  kernel = layer->TatukVectorLayer();
  ASSERT_NE(kernel, nullptr);
  ASSERT_EQ(kernel->Viewer(), &Map->BitmapHelper()->SnapshotGIS);
  QList<qint64> shown;
  for (qint32 i = 0; i < kernel->ShapeCount(); ++i)
    if (!kernel->IsHidden(i)) shown << TGIS_LayerVector::Uid(i);
  EXPECT_EQ(shown, (QList<qint64>{3, 7}));
  // A viewer without selection leaves no records, and the next prepare shows all again.
  TEGISViewer empty;
  Map->PRINT_AssignMapSelection(&empty);
  EXPECT_TRUE(Map->PrintSelection().empty());
}

TEST(TurnedViewer, DrawsTheMapTurnedAboutTheRotationPoint) {
  GISPrepareGDAL();
  TEGISViewer viewer;
  TGIS_LayerVector layer;
  layer.ParamsList.LoadFromText(S("Area.Color=0:0:255\nArea.OutlineWidth=0"));
  // A square above the centre (0, 0).
  layer.AddShapeFromWKT(S("POLYGON ((-10 30, 10 30, 10 50, -10 50, -10 30))"));
  viewer.Add(&layer);
  viewer.SetSize(100, 100);
  const TGIS_Extent extent{-50, -50, 50, 50};
  const auto blueAt = [](const QImage& AImage, int AX, int AY) {
    const QColor c = AImage.pixelColor(AX, AY);
    return c.blue() > 200 && c.red() < 50;
  };
  QImage straight;
  viewer.RenderExtent(straight, extent);
  EXPECT_TRUE(blueAt(straight, 50, 10));
  // A quarter turn counter-clockwise about the centre puts it to the left.
  viewer.RotationAngle = M_PI / 2;
  QImage turned;
  viewer.RenderExtent(turned, extent);
  EXPECT_FALSE(blueAt(turned, 50, 10));
  EXPECT_TRUE(blueAt(turned, 10, 50));
  // About a point on the square's edge, the square turns in place around it.
  viewer.RotationAngle = M_PI;
  viewer.RotationPoint = {0, 30};
  QImage about;
  viewer.RenderExtent(about, extent);
  EXPECT_TRUE(blueAt(about, 50, 30));  // (0, 20): half a square below the point
  EXPECT_FALSE(blueAt(about, 50, 10));
  viewer.Remove(&layer);
}

}  // namespace
