// The overlay control of a map: which objects of the active query layers get
// mini-layout pictures (in view and shown at the viewer's scale, or by ids), drawing
// them, and the look-ups by mini-layout name.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "gis/maps/overlay_control.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "map_layers_fixture.h"

namespace {

// A blank layout page of 25.4 x 12.7 cm: pictures of 100 x 50 pixels at the viewer's 10 dpi.
class OverlayControl : public MapLayersSuite {
 protected:
  void SetUp() override {
    MapLayersSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    auto layout = TVClass_Graphic::CreateRoot();
    layout->SetIsLayout(true);
    layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(2540);
    layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(1270);
    LayoutFile = Dir.filePath(QStringLiteral("Log.short.vlo"));
    layout->SaveToFile(LayoutFile);
    // The control hands this resolution on to the mini layouts, and the size of their pictures
    // follows from it.
    Viewer.PPI = 10;
  }
  // A query layer of objects "A" at (10, 90) and "B" at (90, 10), with mini layouts of
  // the file names given.
  TRowsLayer* AddQueryLayer(const char* AName, QStringList AMiniLayoutFiles) {
    // The row order gives the shape numbers, A 0 and B 1. Layout files are only named here and
    // need not exist.
    TRowsLayer* layer = Add(QString::fromLatin1(AName), lt_VardokQuery, {QStringLiteral("INVID")},
                            {{QStringLiteral("POINT (10 90)"), {QStringLiteral("A")}},
                             {QStringLiteral("POINT (90 10)"), {QStringLiteral("B")}}});
    layer->IDField = QStringLiteral("INVID");
    layer->Config = TVClass_VORE_LayerConfig::CreateRoot();
    for (const QString& file : AMiniLayoutFiles) {
      auto* mini = layer->Config->MiniLayouts()->AddClassToCollection<TVClass_VORE_MiniLayout>();
      mini->SetFileName(file);
    }
    return layer;
  }
  // Rendering comes first, as the map has no control before it, so the tests add their layers
  // before this call. The handlers are attached afterwards, so Events holds only what later calls
  // cause.
  TVardokVOREOverlayControl* Control() {
    Render();
    TVardokVOREOverlayControl* control = Map->OverlayHelper();
    EXPECT_NE(control, nullptr);
    control->OnOverlayImageCreate = [this](const QString& AName, TEGISOverlayObject& AObject) {
      Events << QStringLiteral("create ") + AName + u' ' + AObject.INVID;
    };
    control->OnOverlayImageRemove = [this](const QString& AName, TEGISOverlayObject& AObject) {
      Events << QStringLiteral("remove ") + AName + u' ' + AObject.INVID;
    };
    return control;
  }
  static QStringList Held(const TRowsLayer* ALayer, qint32 AMini = 0) {
    QStringList ids;
    const TVClass_VORE_MiniLayout* mini = ALayer->MiniLayouts()->Item(AMini);
    for (qint32 i = 0; i < mini->OverlayCount(); ++i) ids << mini->Overlay(i)->INVID;
    return ids;
  }

  QTemporaryDir Dir;
  QString LayoutFile;
  QStringList Events;
};

// CreateFromMap gives null for a null pointer and for a class other than a map, so a caller has to
// check its result.
TEST_F(OverlayControl, OnlyAMapMakesAControl) {
  auto layers = TVClass_VORE_Layers::CreateRoot();
  EXPECT_EQ(TVardokVOREOverlayControl::CreateFromMap(layers.get()), nullptr);
  EXPECT_EQ(TVardokVOREOverlayControl::CreateFromMap(nullptr), nullptr);
  auto control = TVardokVOREOverlayControl::CreateFromMap(Map.get());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->DPI(), 96);  // the map has no viewer yet
  EXPECT_FALSE(control->HasOverlays());
  EXPECT_EQ(Map->OverlayHelper(), nullptr);  // made at the first render
}

// The fixture's map, left in its default mode, has its control on after the load. A map in layout
// mode gets a control from its first render as well, but one that is off.
TEST_F(OverlayControl, AFinishedLoadSwitchesTheControlOnOutsideLayouts) {
  AddQueryLayer("Wells", {LayoutFile});
  EXPECT_TRUE(Control()->Active());
  auto printed = TVClass_VORE_Map::CreateRoot();
  printed->MapMode = emm_Layout;
  TEGISViewer viewer;
  printed->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_NE(printed->OverlayHelper(), nullptr);
  EXPECT_FALSE(printed->OverlayHelper()->Active());
}

TEST_F(OverlayControl, TheObjectsInViewGetPicturesAndLeaveWithTheView) {
  TRowsLayer* layer = AddQueryLayer("Wells", {LayoutFile});
  TVardokVOREOverlayControl* control = Control();
  QStringList created;
  control->OnImageCreated = [&](const QString& AName, const TVardokVOREOverlayObject& AObject) {
    created << AName + u' ' + AObject.ObjectID + u' ' + QString::number(AObject.CentroidX);
  };
  const qint32 repaints = Viewer.WholeMapInvalidations();
  // The control is on already after the load, yet setting it again rebuilds the pictures, with a
  // single repaint of the whole map for both of them.
  control->SetActive(true);
  EXPECT_TRUE(control->Active());
  EXPECT_EQ(Held(layer), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(created, (QStringList{QStringLiteral("Log A 10"), QStringLiteral("Log B 90")}));
  EXPECT_EQ(Viewer.WholeMapInvalidations(), repaints + 1);
  EXPECT_EQ(layer->MiniLayouts()->Item(0)->DPI(), 10);
  EXPECT_TRUE(control->HasOverlays());

  // The view moves: B leaves; a viewer change rebuilds in interactive mode only.
  Events.clear();
  // The extent holds A at (10, 90) but not B at (90, 10). Event 2 leaves the pictures as they are;
  // event 1 is the one that rebuilds.
  Viewer.SetVisibleExtent({0, 50, 50, 100});
  control->SubscribedEvent(2);
  EXPECT_EQ(Held(layer).size(), 2);
  control->SubscribedEvent(1);
  EXPECT_EQ(Held(layer), QStringList{QStringLiteral("A")});
  EXPECT_EQ(Events, QStringList{QStringLiteral("remove Log B")});

  // Layout mode uses its own extent.
  control->SetMapMode(emm_Layout);
  // This extent holds only B. In layout mode event 1 changes nothing, so A stays until
  // RebuildOverlays is called; the mini layout then has the map's mode too.
  control->DisplayExtent = {50, 0, 100, 50};
  control->SubscribedEvent(1);
  EXPECT_EQ(Held(layer), QStringList{QStringLiteral("A")});
  control->RebuildOverlays(nullptr);
  EXPECT_EQ(Held(layer), QStringList{QStringLiteral("B")});
  EXPECT_EQ(layer->MiniLayouts()->Item(0)->MapMode(), emm_Layout);
}

TEST_F(OverlayControl, AnIDListPassesByTheScaleAndKeepsItsOrder) {
  TRowsLayer* layer = AddQueryLayer("Wells", {LayoutFile});
  TVardokVOREOverlayControl* control = Control();
  // The layer shows between 1:1000 and 1:5000; the view is at 1:10000.
  layer->TatukVectorLayer()->ParamsList.SetReal(QStringLiteral("MinScale"), 1.0 / 5000);
  layer->TatukVectorLayer()->ParamsList.SetReal(QStringLiteral("MaxScale"), 1.0 / 1000);
  Viewer.SetScaleAsText(QStringLiteral("1:10000"));
  Viewer.SetCenter({50, 50});
  control->RebuildOverlays(nullptr);
  EXPECT_EQ(Held(layer), QStringList{});
  // Even the whole world gives nothing here: the scale is checked apart from the extent. 1:2000
  // lies within the layer's range and gives both objects.
  EXPECT_TRUE(control->CollectInExtent(GISWholeWorld(), *layer).isEmpty());
  Viewer.SetScaleAsText(QStringLiteral("1:2000"));
  EXPECT_EQ(control->CollectInExtent(GISWholeWorld(), *layer).size(), 2);

  const QStringList ids{QStringLiteral("B"), QStringLiteral("none"), QStringLiteral("x' OR '1'='1"),
                        QStringLiteral("A")};
  // The result follows the order of the id list, not of the rows, so B with shape 1 comes first.
  // Ids without an object are left out, and the one with quotes is taken as plain text and matches
  // nothing.
  const TEGISOverlayRequest request = TVardokVOREOverlayControl::CollectByIDs(ids, *layer);
  ASSERT_EQ(request.size(), 2);
  EXPECT_EQ(request[0].first, QStringLiteral("B"));
  EXPECT_EQ(request[0].second.Shape, 1);
  EXPECT_EQ(request[1].first, QStringLiteral("A"));
  // At that scale the two pictures would cover each other: let them.
  Viewer.SetScaleAsText(QStringLiteral("1:10000"));
  // A limit of 100 rejects no overlap; with the default of 70 the second picture could be refused
  // and hide that the id list passes by the scale.
  layer->MiniLayouts()->Item(0)->SetOverlapValue(100);
  control->RebuildOverlays(&ids);
  EXPECT_EQ(Held(layer), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
}

// Both layers have a mini layout named Log, with different corners. The look-ups by name take the
// first match in layer order, even of an inactive layer.
TEST_F(OverlayControl, LookUpsByNameAndInactiveLayers) {
  TRowsLayer* first = AddQueryLayer("First", {LayoutFile});
  TRowsLayer* second = AddQueryLayer("Second", {Dir.filePath(QStringLiteral("Site.vlo")), LayoutFile});
  first->MiniLayouts()->Item(0)->SetPlacementCorner(pc_BottomRight);
  second->MiniLayouts()->Item(1)->SetPlacementCorner(pc_CenterCenter);
  first->SetActive(false);
  TVardokVOREOverlayControl* control = Control();
  EXPECT_EQ(control->OverlayPlacementByName(QStringLiteral("Log")), pc_BottomRight);
  EXPECT_EQ(control->OverlayPlacementByName(QStringLiteral("Site")), pc_TopLeft);  // a name of no file yet
  // An unknown name gives pc_TopLeft, which is also the default corner, so the result does not
  // tell the two apart.
  EXPECT_EQ(control->OverlayPlacementByName(QStringLiteral("None")), pc_TopLeft);
  EXPECT_EQ(control->FindMiniLayout(QStringLiteral("Log")), first->MiniLayouts()->Item(0));

  control->RebuildOverlays(nullptr);
  EXPECT_EQ(Held(first), QStringList{});
  EXPECT_EQ(Held(second, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  // "Log" is the inactive layer's: its pictures are none.
  EXPECT_EQ(control->FindActiveOverlayObject(QStringLiteral("Log"), QStringLiteral("A")), nullptr);
  // Once the first layer's mini layout is called Other, the second layer's Log is the first match
  // and its object is found, with ids compared ignoring case.
  first->MiniLayouts()->Item(0)->SetFileName(Dir.filePath(QStringLiteral("Other.vlo")));
  const TVardokVOREOverlayObject* a = control->FindActiveOverlayObject(QStringLiteral("Log"), QStringLiteral("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ObjectID, QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(a->CentroidY, 90);
  EXPECT_EQ(a->Image.size(), QSize(100, 50));
  EXPECT_EQ(control->FindActiveOverlayObject(QStringLiteral("Log"), QStringLiteral("C")), nullptr);

  // Odd start values show that an unknown name leaves the outputs untouched, in both overloads; a
  // caller has to set its own defaults first.
  qint32 x = -5, y = -6;
  control->OverlayDimensionByName(QStringLiteral("None"), x, y);
  EXPECT_EQ(x, -5);
  EXPECT_EQ(y, -6);
  control->OverlayDimensionByName(QStringLiteral("Log"), x, y);
  EXPECT_EQ(x, 2540);
  EXPECT_EQ(y, 1270);
  QSize size(3, 4);
  control->OverlayDimensionByName(QStringLiteral("None"), size);
  EXPECT_EQ(size, QSize(3, 4));

  // Presence counts active layers' active mini layouts only.
  EXPECT_TRUE(control->HasOverlays());
  second->MiniLayouts()->Item(0)->SetActive(false);
  EXPECT_TRUE(control->HasOverlays());
  second->MiniLayouts()->Item(1)->SetActive(false);
  EXPECT_FALSE(control->HasOverlays());
}

// The handler moves the view to A alone and starts a rebuild. Had the inner one run, B would be
// gone; it returns at once and the outer one goes on with the objects it had collected, so the
// handler runs twice, for A and B.
TEST_F(OverlayControl, ARebuildStartedWithinARebuildReturnsAtOnce) {
  TRowsLayer* layer = AddQueryLayer("Wells", {LayoutFile});
  TVardokVOREOverlayControl* control = Control();
  qint32 nested = 0;
  control->OnOverlayImageCreate = [&](const QString&, TEGISOverlayObject&) {
    ++nested;
    Viewer.SetVisibleExtent({0, 50, 50, 100});
    control->RebuildOverlays(nullptr);
  };
  control->RebuildOverlays(nullptr);
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(Held(layer), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(OverlayControl, ThePicturesAreDrawnAtTheirObjects) {
  TRowsLayer* layer = AddQueryLayer("Wells", {LayoutFile});
  layer->MiniLayouts()->Item(0)->SetDrawOutLine(true);
  TVardokVOREOverlayControl* control = Control();
  control->RebuildOverlays(nullptr);
  QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&picture);
    control->RedrawOverlays(painter);
  }
  // A's framed page stands with its top-left corner on A's screen point (10, 10).
  EXPECT_EQ(picture.pixel(10, 10), qRgb(0, 0, 0));
  // The picture is 50 pixels high, so its last row is 10 + 49 = 59.
  EXPECT_EQ(picture.pixel(10, 59), qRgb(0, 0, 0));
  EXPECT_EQ(qAlpha(picture.pixel(9, 9)), 0);
  // Inside the frame the page's white was removed, so nothing is painted.
  EXPECT_EQ(qAlpha(picture.pixel(40, 30)), 0);
  // No rebuild is asked for after this, so it is the drawing that leaves out an inactive layer.
  layer->SetActive(false);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    control->RedrawOverlays(painter);
  }
  EXPECT_EQ(qAlpha(picture.pixel(10, 10)), 0);
}

}  // namespace
