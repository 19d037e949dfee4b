// A map bound to a kernel viewer: building its layers (completely or one by one as
// they finish), the viewer put in map order, the layer groups, the active layer,
// removing, swapping and rebuilding layers, the cache request, extents, zooms, and
// the scale and coordinate texts.

#include <gtest/gtest.h>

#include <QImage>

#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "support/message_suite.h"

namespace binding_test {

// A vector layer kind of points from WKT. Completely built at once; with thread loading
// it finishes only when the test says so, as a worker would.
class TPointLayer : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TPointLayer, TVClass_VORE_LayerElementarVector)

 public:
  QStringList WKT;
  qint32 Builds = 0;
  bool Refuse = false;

  void DoBuildLayer(TEGIS_LoadMode AMode) override {
    ++Builds;
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->SetEPSG(3857);
    for (const QString& wkt : WKT) layer->AddShapeFromWKT(wkt);
    SetTatukLayer(std::move(layer));
    if (AMode == UseCompleteLoading) Finish();
  }
  void Finish() {
    if (FGISView) FGISView->Add(TatukLayer());
    LayerBuildFinished(nullptr);
  }
  bool BeforeRefresh() override { return !Refuse; }
};

VARDOK_IMPLEMENT_CLASS(TPointLayer, TVClass_VORE_LayerElementarVector, 0)

}  // namespace binding_test

namespace {

using binding_test::TPointLayer;

class MapViewerBinding : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(3857);
    Map->OnMapLoaded = [this](TVClass_VORE_Map*) { ++Loads; };
    Viewer.SetSize(100, 100);
  }
  TPointLayer* Add(const QString& AName, QStringList AWKT) {
    auto* layer = static_cast<TPointLayer*>(Map->VORE_Layers()->AddClassToCollection(TPointLayer::StaticClass()));
    layer->GetLayerBasic()->SetLayerType(lt_GEOJSON);
    layer->SetDisplayName(AName);
    layer->WKT = AWKT;
    return layer;
  }
  void AddThree() {
    for (const char* name : {"Base", "Roads", "Wells"})
      Layers << Add(QString::fromLatin1(name), {QStringLiteral("POINT (%1 0)").arg(Layers.size() * 100)});
  }
  QList<TGISLayer*> ViewerLayers() const {
    QList<TGISLayer*> list;
    for (qint32 i = 0; i < Viewer.LayerCount(); ++i) list << Viewer.Layer(i);
    return list;
  }
  QList<TGISLayer*> KernelLayers() const {
    QList<TGISLayer*> list;
    for (qint32 i = 0; i < Map->VORE_Layers()->Count(); ++i) list << Map->GetLayer(i)->TatukLayer();
    return list;
  }

  std::unique_ptr<TVClass_VORE_Map> Map;
  TEGISViewer Viewer;
  QList<TPointLayer*> Layers;
  qint32 Loads = 0;
};

TEST_F(MapViewerBinding, LayersFinishingInAnyOrderStandInMapOrderInOneGroup) {
  AddThree();
  QList<std::pair<qint32, qint32>> progress;
  Map->OnMapLoadProgress = [&](TVClass_VORE_Map*, qint32 ALoaded, qint32 ACount) { progress.append({ALoaded, ACount}); };
  Map->RenderMap(&Viewer, nullptr, UseThreadLoading);
  EXPECT_TRUE(Map->WasInitialized());
  EXPECT_FALSE(Map->MapInLoadSettings());
  EXPECT_EQ(Map->LayersLoading(), 3);
  EXPECT_EQ(Loads, 0);
  for (qint32 i : {2, 1, 0}) Layers[i]->Finish();
  EXPECT_EQ(ViewerLayers(), KernelLayers());  // they stood 2, 1, 0
  EXPECT_EQ(progress, (QList<std::pair<qint32, qint32>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(Loads, 1);
  EXPECT_EQ(Viewer.EPSG(), 3857);
  EXPECT_EQ(Map->ActiveLayer(), Layers[0]->TatukLayer());
  EXPECT_EQ(Map->ActiveVardokLayer(), Layers[0]);
  EXPECT_TRUE(Map->IsBottomLayer(Layers[0]->TatukLayer()));
  EXPECT_TRUE(Map->IsTopLayer(Layers[2]->TatukLayer()));
  ASSERT_EQ(Viewer.Hierarchy.GroupsCount(), 1);
  EXPECT_EQ(Viewer.Hierarchy.Groups(0)->Caption, QStringLiteral("All layers"));
  EXPECT_EQ(Viewer.Hierarchy.Groups(0)->LayersCount(), 3);
  EXPECT_NE(Map->MarkerManager(), nullptr);
  QStringList groups;
  Map->Hierarchy_GetGroupNames(groups);
  EXPECT_EQ(groups, QStringList{QStringLiteral("All layers")});
  EXPECT_EQ(Map->Hierarchy_GetGroupName(Layers[1]->TatukLayer()), QStringLiteral("All layers"));

  // The groups go back into the stored map; a stored text is parsed instead of one group.
  Map->GetCurrentMapSettingsFromGIS(8);
  EXPECT_TRUE(Map->MapSettings()->Hierarchy().startsWith(QStringLiteral("[All layers]\r\n")));
  Map->MapSettings()->SetHierarchy(QStringLiteral("[Top]\r\nwells\r\n[Bottom]\r\n") + Layers[0]->GetGUID());
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(Loads, 2);
  EXPECT_EQ(ViewerLayers(), KernelLayers());
  Map->Hierarchy_GetGroupNames(groups);
  EXPECT_EQ(groups, (QStringList{QStringLiteral("Top"), QStringLiteral("Bottom")}));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(Layers[0]->TatukLayer()), QStringLiteral("Bottom"));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(Layers[1]->TatukLayer()), QString());
  // Moving into a group needs a bound legend.
  EXPECT_FALSE(Map->Hierarchy_MoveLayerToGroup(Layers[1]->TatukLayer(), QStringLiteral("&Top"), true));
}

TEST_F(MapViewerBinding, AMapWithoutLayersFinishesAtOnce) {
  Viewer.SetVisibleExtent({0, 0, 10, 10});
  Map->RenderMap(&Viewer, nullptr, UseThreadLoading);
  EXPECT_EQ(Loads, 1);
  EXPECT_EQ(Map->ActiveLayer(), nullptr);
  const TGIS_Extent world = Map->ProjectedExtent();
  EXPECT_EQ(world.XMin, -8.5e307);
  EXPECT_EQ(world.YMax, 8.5e307);
  Map->FullExtent();
  EXPECT_EQ(Map->VisibleExtent().XMax, 10);
  EXPECT_TRUE(Map->ProjectionUsed());  // the map's system was set at the end
}

TEST_F(MapViewerBinding, ActiveLayerRemovingSwappingAndRebuilding) {
  AddThree();
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  qint32 changes = 0, contentChanges = 0;
  Map->OnMapActiveLayerChanged = [&](TVClass_VORE_Map*) { ++changes; };
  Map->OnMapActiveLayerContentChanged = [&](TVClass_VORE_Map*) { ++contentChanges; };
  Map->SetActiveLayer(Layers[2]->TatukLayer());
  Map->SetActiveLayer(Layers[2]->TatukLayer());
  EXPECT_EQ(changes, 1);

  // Rebuilding makes a new kernel layer, keeps the viewer in map order and makes it active.
  EXPECT_TRUE(Map->RefreshActiveLayer(false));
  EXPECT_EQ(Layers[2]->Builds, 2);
  EXPECT_EQ(ViewerLayers(), KernelLayers());
  EXPECT_EQ(Map->ActiveLayer(), Layers[2]->TatukLayer());
  EXPECT_EQ(contentChanges, 1);
  Layers[2]->Refuse = true;
  EXPECT_FALSE(Map->RefreshLayer(Layers[2]->TatukLayer(), true));
  EXPECT_TRUE(Map->RefreshLayer(Layers[2]->TatukLayer(), false));
  TGIS_LayerVector foreign;
  EXPECT_FALSE(Map->RefreshLayer(&foreign, false));

  // Viewer-side settings go back into the stored layers.
  Layers[1]->TatukLayer()->Caption = QStringLiteral("Streets");
  Map->GetCurrentMapSettingsFromGIS(1);
  EXPECT_EQ(Layers[1]->GetDisplayName(), QStringLiteral("Streets"));

  Map->ExchangeLayers(0, 2);
  EXPECT_EQ(Map->GetLayer(0), Layers[2]);
  EXPECT_EQ(ViewerLayers(), KernelLayers());
  Map->ExchangeLayers(0, 7);  // out of range: nothing
  EXPECT_EQ(Map->GetLayer(0), Layers[2]);

  EXPECT_FALSE(Map->RemoveActiveLayer());  // no confirmation without dialogs
  EXPECT_TRUE(Map->RemoveLayerByName(QStringLiteral("STREETS")));
  EXPECT_FALSE(Map->RemoveLayerByName(QStringLiteral("streets")));
  EXPECT_EQ(Map->VORE_Layers()->Count(), 2);
  EXPECT_EQ(ViewerLayers(), KernelLayers());
  EXPECT_EQ(Map->ActiveLayer(), Viewer.Layer(0));
  Map->RemoveVORELayer(0);
  Map->RemoveVORELayer(0);
  EXPECT_TRUE(Viewer.IsEmpty());
  EXPECT_EQ(Map->ActiveLayer(), nullptr);
  EXPECT_FALSE(Map->RefreshActiveLayer(false));
}

TEST_F(MapViewerBinding, ThePreviewSnapshotIsTheViewersPicture) {
  AddThree();
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  Map->FullExtent();
  QImage snapshot;
  ASSERT_TRUE(Map->MapSettings()->GetMapThumb()->GetCurrentMapSnapshot(snapshot));
  EXPECT_EQ(snapshot.size(), QSize(100, 100));
  QImage stored;
  Map->MapSettings()->GetMapThumb()->GetPreviewImage(stored);
  EXPECT_EQ(stored.size(), QSize(100, 100));
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), snapshot.convertToFormat(QImage::Format_RGB32));
  // The right-hand point's red marker stands whole at the middle of the right side, inside
  // the picture by the marker's reach (0..200 over 89 of its 100 pixels).
  EXPECT_EQ(stored.pixel(94, 50) | 0xFF000000, qRgb(255, 0, 0));
  EXPECT_EQ(stored.pixel(5, 50) | 0xFF000000, qRgb(255, 0, 0));
  for (qint32 y = 0; y < 100; ++y)
    for (qint32 x : {0, 99}) EXPECT_NE(stored.pixel(x, y) | 0xFF000000, qRgb(255, 0, 0)) << x << "," << y;
}

TEST_F(MapViewerBinding, TheLayerCacheIsAskedOnlyWhenTheMapUsesIt) {
  AddThree();
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_FALSE(Layers[0]->OnRequestCacheLayer);
  Map->MapSettings()->SetUseLayerCache(true);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  ASSERT_TRUE(Layers[0]->OnRequestCacheLayer);
  // A map without database has no cache: the request answers nothing.
  EXPECT_EQ(Map->CacheDatabase(), nullptr);
  EXPECT_EQ(Layers[0]->OnRequestCacheLayer(1, QStringLiteral("select 1")), nullptr);
}

TEST_F(MapViewerBinding, ExtentsAndZooms) {
  AddThree();
  Add(QStringLiteral("Site"), {QStringLiteral("POLYGON ((0 -50, 400 -50, 400 50, 0 50, 0 -50))")});
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  const TGIS_Extent all = Map->ProjectedExtent();
  EXPECT_EQ(QRectF(all.XMin, all.YMin, all.XMax - all.XMin, all.YMax - all.YMin), QRectF(0, -50, 400, 100));
  // The whole extent in the middle, inside the view by the markers' reach (half a marker
  // of 8 pixels, its outline and a pixel).
  const auto shownWhole = [&] {
    const QPointF topLeft = Viewer.MapToScreen({0, 50}), bottomRight = Viewer.MapToScreen({400, -50});
    return topLeft.x() > 4 && topLeft.x() < 8 && std::abs(bottomRight.x() - (100 - topLeft.x())) < 1e-9 &&
           std::abs(topLeft.y() + bottomRight.y() - 100) < 1e-9;
  };
  Map->FullExtent();
  EXPECT_TRUE(shownWhole());

  // Nothing selected: the view stays; a selected shape is shown with a margin.
  Map->SetActiveLayer(Map->GetLayer(3)->TatukLayer());
  Map->ZoomToSelection();
  EXPECT_TRUE(shownWhole());
  Map->GetLayer(3)->AsVectorLayer()->SetSelected(0, true);
  Map->SetActiveLayer(Layers[1]->TatukLayer());
  Layers[1]->AsVectorLayer()->SetSelected(0, true);
  Map->ZoomToSelection();
  // One point: centred there, the view keeps a size.
  EXPECT_DOUBLE_EQ(Viewer.Center().X, 100);
  EXPECT_GT(Map->CurrentScale(), 1);
  // A layer of one point is centred at 1:1.
  Map->ZoomToLayer();
  EXPECT_EQ(Map->CurrentScale(), 1);
  EXPECT_DOUBLE_EQ(Viewer.Center().X, 100);
  Map->ZoomToShape({0, 0, 200, 200}, 2);
  EXPECT_DOUBLE_EQ(Map->VisibleExtent().XMax - Map->VisibleExtent().XMin, 100);

  auto* start = Map->MapSettings()->GetMapStartView();
  start->SetStartViewType(svt_Userdefined);
  start->SetCenterX(250);
  start->SetCenterY(10);
  start->SetScaleValue(5000);
  Map->ShowStartExtent();
  EXPECT_EQ(Map->CurrentScale(), 5000);
  EXPECT_EQ(Map->GetCenter().X, QStringLiteral("250.00000000"));
  start->SetStartViewType(svt_FullExtent);
  Map->ShowStartExtent();
  EXPECT_TRUE(shownWhole());
}

// A map of one point, or of points a few metres apart, is shown with 100 m around their
// middle, not at an endless zoom or as an empty view.
TEST_F(MapViewerBinding, TheFullExtentOfOnePointShowsItsSurroundings) {
  for (const QString& wkt : {QStringLiteral("POINT (500100 5700200)"), QStringLiteral("MULTIPOINT ((500098 5700200), (500102 5700203))")}) {
    SCOPED_TRACE(wkt.toStdString());
    Add(QStringLiteral("Boreholes"), {wkt});
    Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
    Map->FullExtent();
    const TGIS_Extent v = Map->VisibleExtent();
    EXPECT_NEAR((v.XMin + v.XMax) / 2, 500100, 1e-6);
    EXPECT_NEAR((v.YMin + v.YMax) / 2, wkt.startsWith(u"POINT") ? 5700200 : 5700201.5, 1e-6);
    // 100 m over the view less the markers' reach on both sides.
    EXPECT_GT(v.XMax - v.XMin, 100);
    EXPECT_LT(v.XMax - v.XMin, 115);
    Map->RemoveVORELayer(0);
  }
}

TEST_F(MapViewerBinding, ScaleAndCoordinateTexts) {
  struct Case {
    const char* Text;
    qint32 Scale;
  };
  for (const Case& c : {Case{"1:5000", 5000}, Case{"1:5x", -1}, Case{"5000", -1}, Case{"1:", -1}, Case{"10:25", 25}})
    EXPECT_EQ(TVClass_VORE_Map::ScaleOfText(QString::fromLatin1(c.Text)), c.Scale) << c.Text;
  EXPECT_EQ(Map->CurrentScale(), -1);  // no viewer
  EXPECT_FALSE(Map->ProjectionUsed());

  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  Viewer.SetVisibleExtent({3512345.678, 5000000, 3512445.678, 5000100});
  Map->MapSettings()->SetCoordDisplayDecimals(2);
  const TVClass_VORE_Map::TCoordString mouse = Map->GetMouse(0, 0);
  EXPECT_EQ(mouse.X, QStringLiteral("3512345.68"));
  EXPECT_EQ(mouse.Y, QStringLiteral("5000100.00"));
  EXPECT_EQ(Map->GetCenter().X, QStringLiteral("3512395.68"));
  Viewer.SetScaleAsText(QStringLiteral("1:5000"));
  EXPECT_EQ(Map->CurrentScale(), 5000);
}

}  // namespace
