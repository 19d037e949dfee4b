// The geometry editor on a headless viewer of 200 x 150 pixels over 0..200 x 0..150
// map units (one pixel a unit; screen y grows downwards): the kind of a WKT text, the
// work layers, the shape strategies, hit tests, moving, inserting and deleting knots,
// snapping, the mouse flow of the editor and the drawing of the work layers; the tile
// background, the continent outlines and the scale bar of an editor with its own layers.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "gis/editor/geometry_editor.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_layer_webtiles.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_legend_helper.h"
#include "support/reference_images.h"

namespace {

using namespace editor_layers;

// Drives the geometry editor with simulated mouse presses, moves and releases, and checks the
// knots, the work layer shapes and the text that result. The fixture tests share one viewer and
// one editor: a map position becomes a pixel in Screen, goes through the mouse handlers of the
// editor and ends as a knot of its drawing manager. Draw sets the kind, clicks the points in emNew
// and leaves the editor in emModify, where later drags and right clicks find the knots. Results
// are read back through Knots, the shape counts of the layers, GetWKTString and the texts gathered
// in Changes. The plain tests build viewers of their own, because they check how layers are
// created, owned and freed or how an editor is constructed.
struct GeometryEditorTest : ::testing::Test {
  // Made with true, the viewer frees its layers itself. It is declared before Editor and so
  // destroyed after it: the editor holds a pointer to the viewer and must go first.
  TEGISViewer Viewer{true};
  std::unique_ptr<TGeometryEditor> Editor;
  // The text of each change event in order of arrival, an empty text included when the last knot
  // is gone.
  QStringList Changes;
  void SetUp() override {
    Viewer.SetSize(200, 150);
    Viewer.SetVisibleExtent({0, 0, 200, 150});
    Editor = std::make_unique<TGeometryEditor>(&Viewer, lnYes);
    Editor->OnChangeGeometryEvent = [this](const QString& AWKT) { Changes << AWKT; };
  }
  // The result is dereferenced at once, so the name must belong to a layer already in the viewer.
  TGIS_LayerVector& Layer(const QString& AName) { return *EditorLayer(&Viewer, AName); }
  qint32 Shapes(const QString& AName) { return LiveShapeCount(&Layer(AName)); }
  // Map point (x, y) as a screen position.
  static QPoint Screen(double AX, double AY) { return QPoint(qRound(AX), qRound(150 - AY)); }
  // Press and release fall on the same pixel, without a move between them. The shift state names
  // the button on the press and is 0 on the release, when no button is held any more.
  void Click(double AX, double AY, TMouseButton AButton = mbLeft) {
    const QPoint p = Screen(AX, AY);
    Editor->GISMouseDown(AButton, AButton == mbLeft ? ssLeft : ssRight, p.x(), p.y());
    Editor->GISMouseUp(AButton, 0, p.x(), p.y());
  }
  // The press picks what lies under the start, a single move carries it to the target and the
  // release ends it there. Both ends are rounded to whole pixels.
  void Drag(double AFromX, double AFromY, double AToX, double AToY) {
    const QPoint a = Screen(AFromX, AFromY), b = Screen(AToX, AToY);
    Editor->GISMouseDown(mbLeft, ssLeft, a.x(), a.y());
    Editor->GISMouseMove(ssLeft, b.x(), b.y());
    Editor->GISMouseUp(mbLeft, 0, b.x(), b.y());
  }
  // The kind comes before emNew and the clicks, since it decides what a click may add. The points
  // take the same way as real clicks, so snapping applies to them and a kind may refuse some: a
  // second click on a gmPoint adds nothing.
  void Draw(TGeometryMode AMode, std::initializer_list<TGIS_Point> APoints) {
    Editor->SetGeometryMode(AMode);
    Editor->SetEditMode(emNew);
    for (const TGIS_Point& p : APoints) Click(p.X, p.Y);
    Editor->SetEditMode(emModify);
  }
  // Copies the coordinates into plain pairs, so that a whole list can be compared in one
  // expectation, the order of the knots included.
  std::vector<std::pair<double, double>> Knots() const {
    std::vector<std::pair<double, double>> r;
    for (const TKnot& k : Editor->DrawingManager().Knots()) r.emplace_back(k.P.X, k.P.Y);
    return r;
  }
};

using P = std::vector<std::pair<double, double>>;

TEST(GeometryMode, KindOfAWKTText) {
  // The kind named in the text wins even if it is not supported: LINESTRING gives gmLine although
  // this set holds points and polygons. A word that names no kind here, such as CIRCULARSTRING,
  // falls back to the lowest member of the set, gmPoint; an empty set gives gmPoint as well.
  const TSupportedGeometries pointAndPolygon = GeometryBit(gmPoint) | GeometryBit(gmPolygon);
  const struct {
    const char* Text;
    TSupportedGeometries Supported;
    TGeometryMode Expected;
  } cases[] = {
      {"LINESTRING(1 2,3 4)", pointAndPolygon, gmLine},
      {"linestring(1 2,3 4)", pointAndPolygon, gmLine},
      {"CIRCULARSTRING(1 2,3 4,5 6)", pointAndPolygon, gmPoint},
      {"", 0, gmPoint},
      {"POLYGON((0 0,1 0,1 1,0 0))", GeometryBit(gmLine), gmPolygon},
      {"MultiPoint((1 2))", 0, gmMultipoint},
      {"POINT(1 2)", GeometryBit(gmPolygon), gmPoint},
      // Without a bracket, or with a blank before it: the lowest supported kind.
      {"POINT EMPTY", GeometryBit(gmPolygon), gmPolygon},
      {"LINESTRING (1 2,3 4)", GeometryBit(gmMultipoint) | GeometryBit(gmPolygon), gmMultipoint},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TGeometryModeState::getGeometryMode(QString::fromLatin1(c.Text), c.Supported), c.Expected) << c.Text;
}

TEST(EditorWorkLayers, MadeOnceEachInTheirStyles) {
  TEGISViewer viewer(true);
  auto line = std::make_unique<TGIS_LayerVector>();
  line->Name = kLine;
  // From here the viewer owns the layer. It carries nothing but its name, so any style found on it
  // later would have come from the factory.
  viewer.Add(line.release());
  TGeometrierEditor_LayerFactory::CreateWorkLayers(&viewer, 25832);
  // One layer was there and three are added; a second layer named kLine would make it five.
  ASSERT_EQ(viewer.LayerCount(), 4);
  EXPECT_EQ(viewer.Layer(0)->Name, kLine);  // the existing one is left as it is
  EXPECT_TRUE(viewer.Layer(0)->ParamsList.Text(QStringLiteral("Line.Color")).isEmpty());
  EXPECT_EQ(viewer.Layer(1)->Name, kAuxiliary);
  EXPECT_EQ(viewer.Layer(2)->Name, kKnotPoints);
  EXPECT_EQ(viewer.Layer(3)->Name, kMiddlePoints);
  EXPECT_EQ(viewer.Layer(2)->EPSG(), 25832);
  EXPECT_EQ(viewer.Layer(2)->ParamsList.Integer(QStringLiteral("Marker.Size"), 0), -6);
  EXPECT_EQ(viewer.Layer(3)->ParamsList.Color(QStringLiteral("Marker.Color"), 0), 0xFF000080u);
  // The three new layers together cost one repaint of the whole map, not one each.
  EXPECT_EQ(viewer.WholeMapInvalidations(), 1);
  // A legend of the viewer lists only the layer that was there before.
  TVardokVORELegendControl legend;
  // The three added layers are vector layers too, so it is not the option that keeps them out of
  // the legend.
  legend.Options = lo_VectorLayers;
  legend.RebuildLegend(&viewer);
  ASSERT_EQ(legend.Layers.size(), 1);
  EXPECT_EQ(legend.Layers.at(0).Name, viewer.Layer(0)->Caption);

  // A map's viewer frees no layers: its work layers need an owner.
  TEGISViewer mapViewer(false);
  EXPECT_THROW(TGeometrierEditor_LayerFactory::CreateWorkLayers(&mapViewer, 0), std::logic_error);
  {
    std::vector<std::unique_ptr<TGISLayer>> keep;
    TGeometrierEditor_LayerFactory::CreateWorkLayers(&mapViewer, 0, &keep);
    // Four owned layers also show that the refused call above had added none: a layer already
    // present is not made again, and the list would then be shorter.
    EXPECT_EQ(keep.size(), 4u);
    EXPECT_EQ(mapViewer.LayerCount(), 4);
  }
  // The owners ended with the block while the viewer lives on. A destroyed layer takes itself out
  // of its viewer, so no stale pointer stays in the list.
  EXPECT_EQ(mapViewer.LayerCount(), 0);
}

TEST_F(GeometryEditorTest, LineSegmentsGrowKnotByKnot) {
  Editor->SetGeometryMode(gmLine);
  Editor->SetEditMode(emNew);
  Click(10, 10);
  // One click is one knot; a segment and its midpoint need two ends, so the other two layers are
  // still empty.
  EXPECT_EQ(Shapes(kKnotPoints), 1);
  EXPECT_EQ(Shapes(kLine), 0);
  EXPECT_EQ(Shapes(kMiddlePoints), 0);
  Click(50, 10);
  EXPECT_EQ(Shapes(kLine), 1);
  Click(50, 50);
  EXPECT_EQ(Shapes(kLine), 2);  // one shape a segment
  EXPECT_EQ(Shapes(kMiddlePoints), 2);
  EXPECT_TRUE(Editor->Modify());
  // Each of the three clicks reported one change, and the last text holds the complete line, not
  // just the new segment.
  ASSERT_EQ(Changes.size(), 3);
  EXPECT_EQ(Changes.back(), QStringLiteral("LINESTRING(10 10,50 10,50 50)"));
  Editor->GeometryFormat = gfEWKT;
  // The SRID in front of an EWKT text is read from the auxiliary layer; giving this layer another
  // code changes the prefix.
  Viewer.Get(kAuxiliary)->SetEPSG(25832);
  EXPECT_EQ(Editor->GetWKTString(), QStringLiteral("SRID=25832;LINESTRING(10 10,50 10,50 50)"));
  Editor->GeometryFormat = gfJSON;
  EXPECT_TRUE(Editor->GetWKTString().contains(QLatin1String("\"LineString\"")));
}

TEST_F(GeometryEditorTest, PointKeepsOneKnotAndMultipointShowsNoMidpoints) {
  // The second click is ignored: the first knot stays at (10, 10) and is not moved to (60, 60).
  Draw(gmPoint, {{10, 10}, {60, 60}});
  EXPECT_EQ(Knots(), (P{{10, 10}}));
  EXPECT_EQ(Editor->GetWKTString(), QStringLiteral("POINT(10 10)"));
  Editor->ClearLayer();
  Draw(gmMultipoint, {{10, 10}, {60, 60}, {100, 20}});
  EXPECT_EQ(Knots().size(), 3u);
  EXPECT_EQ(Shapes(kMiddlePoints), 0);
  EXPECT_EQ(Editor->GetWKTString(), QStringLiteral("MULTIPOINT((10 10),(60 60),(100 20))"));
  Editor->ClearLayer();
  // Without knots the text is empty, not a WKT text of an empty geometry, and changing the kind
  // does not alter that.
  EXPECT_TRUE(Editor->GetWKTString().isEmpty());
  Editor->SetGeometryMode(gmLine);
  EXPECT_TRUE(Editor->GetWKTString().isEmpty());
}

TEST_F(GeometryEditorTest, PolygonIsRedrawnWholeWithItsClosingMidpoint) {
  Draw(gmPolygon, {{10, 10}, {110, 10}, {110, 110}});
  // A line has one shape a segment, but a polygon is a single shape for the whole ring. Its three
  // midpoints are those of the two drawn edges and of the edge from the last knot back to the
  // first.
  EXPECT_EQ(Shapes(kLine), 1);
  EXPECT_EQ(Shapes(kMiddlePoints), 3);
  EXPECT_EQ(Editor->GetWKTString(), QStringLiteral("POLYGON((10 10,110 10,110 110,10 10))"));
  // The ring read back: its last vertex repeats the first, so three knots.
  Editor->SupportedGeometries = GeometryBit(gmLine);
  // With false as second argument the kind is taken from the text, so the polygon is accepted
  // although only lines are supported at this point.
  Editor->Setup(QStringLiteral("POLYGON((0 0,40 0,40 40,0 0))"), false);
  EXPECT_EQ(Editor->GeometryMode(), gmPolygon);
  EXPECT_EQ(Knots(), (P{{0, 0}, {40, 0}, {40, 40}}));
  EXPECT_EQ(Shapes(kMiddlePoints), 3);
  // An update keeps the kind: the line text is read as no polygon, nothing drawn.
  Editor->Setup(QStringLiteral("LINESTRING(0 0,10 10)"), true);
  EXPECT_EQ(Editor->GeometryMode(), gmPolygon);
  EXPECT_TRUE(Knots().empty());
  // No kind can be read from this text, so the lowest supported one is taken: gmLine, the only one
  // set above.
  Editor->Setup(QStringLiteral("not a geometry"), false);
  EXPECT_EQ(Editor->GeometryMode(), gmLine);
  EXPECT_TRUE(Knots().empty());
}

TEST_F(GeometryEditorTest, AKnotOnTheScreenIsZoomedTo) {
  // Set first because the update below keeps the current kind instead of reading it from the text.
  Editor->SetGeometryMode(gmPoint);
  Editor->Setup(QStringLiteral("POINT(1000 1000)"), true);
  const TGIS_Extent v = Viewer.VisibleExtent();
  // The single knot is widened by 5000 each way and joined to the view.
  EXPECT_LE(v.XMin, 0);
  // 1000 + 5000 = 6000 is the upper bound on both axes and 1000 - 5000 = -4000 the lower one. The
  // old view of 0..200 x 0..150 lies within these. The checks are inequalities, as the view may
  // come out larger than the extent asked for.
  EXPECT_GE(v.XMax, 6000);
  EXPECT_LE(v.YMin, -4000);
  EXPECT_GE(v.YMax, 6000);
}

TEST_F(GeometryEditorTest, InsertingFromMidpointsAndMovingKnots) {
  // Knots A, B, C; the midpoint of B-C is at (100, 50).
  Draw(gmLine, {{20, 20}, {100, 20}, {100, 80}});
  // A drag that starts on a midpoint makes a new knot between the two neighbours and puts it where
  // the button is released: here third in the list, after B and before C.
  Drag(100, 50, 130, 50);
  EXPECT_EQ(Knots(), (P{{20, 20}, {100, 20}, {130, 50}, {100, 80}}));
  // Four knots have three segments, each with a midpoint, so the old midpoint of B-C was replaced
  // by those of the two new segments.
  EXPECT_EQ(Shapes(kLine), 3);
  EXPECT_EQ(Shapes(kMiddlePoints), 3);
  EXPECT_EQ(Changes.back(), QStringLiteral("LINESTRING(20 20,100 20,130 50,100 80)"));
  // Moving a knot keeps the order.
  Drag(20, 20, 30, 10);
  EXPECT_EQ(Knots(), (P{{30, 10}, {100, 20}, {130, 50}, {100, 80}}));
  // A drag from nowhere changes nothing.
  const qsizetype changes = Changes.size();
  // The press is far from every knot and midpoint, so nothing is picked up and no change event is
  // sent on the release.
  Drag(180, 140, 170, 130);
  EXPECT_EQ(Changes.size(), changes);
  EXPECT_EQ(Knots().size(), 4u);
}

TEST_F(GeometryEditorTest, InsertingIntoTheClosingEdgeOfAPolygonAppends) {
  Draw(gmPolygon, {{20, 20}, {120, 20}, {120, 120}});
  // Midpoint of the closing edge (120,120)-(20,20).
  Drag(70, 70, 60, 90);
  // The new knot lies between the last and the first one. In the list that is the end, so the
  // first knot keeps its place as start of the ring.
  EXPECT_EQ(Knots(), (P{{20, 20}, {120, 20}, {120, 120}, {60, 90}}));
  EXPECT_EQ(Shapes(kMiddlePoints), 4);
}

TEST_F(GeometryEditorTest, AKnotWinsOverAMidpointWithinFivePixels) {
  Draw(gmLine, {{20, 20}, {28, 20}});  // the midpoint (24, 20) is 4 pixels from each knot
  TDrawingManager& m = Editor->DrawingManager();
  // x = 22 is 2 pixels from the knot at 20 and 2 pixels from the midpoint at 24. Both are within
  // reach at the same distance, so the result depends on the precedence of knots alone.
  const QPoint p = Screen(22, 20);
  // The call stores what it found, and the queries after it read that state. They describe the
  // latest test and have to follow it.
  ASSERT_TRUE(m.HitThePoint(p.x(), p.y()));
  EXPECT_TRUE(m.HitKnotPoint());
  EXPECT_FALSE(m.HitMidPoint());
  // About 10.2 pixels from the knot at (20, 20) and so out of reach. The miss also clears the
  // earlier hit, which HitShape shows below.
  const QPoint far = Screen(22, 30);
  EXPECT_FALSE(m.HitThePoint(far.x(), far.y()));
  EXPECT_FALSE(m.HitShape().has_value());
  // A move without a hit does nothing.
  m.DoRedraw(TGIS_Point{0, 0}, wrNewCoord);
  EXPECT_EQ(Knots(), (P{{20, 20}, {28, 20}}));
}

TEST_F(GeometryEditorTest, ContextMenuDeletesAndCopies) {
  Draw(gmLine, {{20, 20}, {100, 20}, {100, 80}});
  // Deleting is enabled in emModify, the mode Draw ends with. The loop at the end checks that
  // emEmpty and emNew disable it.
  EXPECT_TRUE(Editor->PopupMenu().ItemEnabled(0));
  const QPoint b = Screen(100, 20);
  // The right press on knot B opens the menu and also marks B as the knot its commands work on.
  Editor->GISMouseDown(mbRight, ssRight, b.x(), b.y());
  Editor->GISMouseUp(mbRight, 0, b.x(), b.y());
  ASSERT_TRUE(Editor->PopupMenu().Shown());
  EXPECT_EQ(Editor->PopupMenu().PopupPosition(), b);
  // Item 2 copies the text and leaves the geometry alone, so B is still in the copied line and is
  // still the marked knot for the next command.
  Editor->PopupMenu().Click(2);
  EXPECT_EQ(Editor->Clipboard, QStringLiteral("LINESTRING(20 20,100 20,100 80)"));
  // Item 0 deletes the knot hit by the right press. A and C are then joined directly, which leaves
  // one segment.
  Editor->PopupMenu().Click(0);
  EXPECT_EQ(Knots(), (P{{20, 20}, {100, 80}}));
  EXPECT_EQ(Changes.back(), QStringLiteral("LINESTRING(20 20,100 80)"));
  EXPECT_EQ(Shapes(kLine), 1);
  // Index 7 selects no item, and ItemNr says so with -1.
  Editor->PopupMenu().Click(7);
  EXPECT_EQ(Editor->PopupMenu().ItemNr(), -1);
  for (TEditMode mode : {emEmpty, emNew}) {
    Editor->SetEditMode(mode);
    EXPECT_FALSE(Editor->PopupMenu().ItemEnabled(0));
  }
}

TEST_F(GeometryEditorTest, DeletingTheOnlyKnotLeavesNothing) {
  Draw(gmLine, {{50, 50}});
  const QPoint p = Screen(50, 50);
  // A press without a release is enough: the menu command works on the hit made by the press.
  Editor->GISMouseDown(mbRight, ssRight, p.x(), p.y());
  Editor->PopupMenu().Click(0);
  EXPECT_TRUE(Knots().empty());
  EXPECT_EQ(Shapes(kKnotPoints), 0);
  EXPECT_EQ(Shapes(kLine), 0);
  // Deleting the last knot is reported as well, with an empty text, so a listener learns that the
  // geometry is gone.
  EXPECT_TRUE(Changes.back().isEmpty());
}

TEST_F(GeometryEditorTest, NoMenuOnAPointAndNoKnotFromOtherClicks) {
  Draw(gmPoint, {{50, 50}});
  const QPoint p = Screen(50, 50);
  // The press hits the knot exactly, yet no menu opens for a single point.
  Editor->GISMouseDown(mbRight, ssRight, p.x(), p.y());
  EXPECT_FALSE(Editor->PopupMenu().Shown());
  Editor->ClearLayer();
  Editor->SetGeometryMode(gmLine);
  Editor->SetEditMode(emNew);
  // Three clicks in emNew, each ruled out for its own reason: the wrong button here, then a viewer
  // mode in which the left button drags or zooms the map. One knot from any of them would fail the
  // check below.
  Click(10, 10, mbRight);
  Editor->ViewerMode = gisDrag;
  Click(20, 20);
  Editor->ViewerMode = gisZoom;
  Click(30, 30);
  EXPECT_TRUE(Knots().empty());
}

TEST_F(GeometryEditorTest, ModeEventsAndARecreatedManager) {
  std::vector<TGeometryMode> modes;
  Editor->OnChangeGeometryModeEvent = [&](TGeometryMode M) { modes.push_back(M); };
  Editor->SetGeometryMode(gmMultipoint);
  Draw(gmLine, {{10, 10}, {20, 20}});
  // Replaces the manager for another kind and drops its knots, but sends no mode event: the list
  // holds the two changes made through SetGeometryMode, the second of them inside Draw.
  Editor->RecreateDrawingManager(gmPolygon);
  EXPECT_EQ(modes, (std::vector<TGeometryMode>{gmMultipoint, gmLine}));
  EXPECT_EQ(Editor->GeometryMode(), gmPolygon);
  EXPECT_TRUE(Knots().empty());
  EXPECT_EQ(Editor->DrawingManager().ShapeObject().ShapeKind(), gisShapePolygon);
  // Unknown shape kinds keep the strategy.
  Editor->DrawingManager().SetShapeModeWorker(gisShapeNone);
  EXPECT_EQ(Editor->DrawingManager().ShapeObject().ShapeKind(), gisShapePolygon);
}

TEST_F(GeometryEditorTest, MousePositionText) {
  QString text;
  Editor->OnChangeMousePositionEvent = [&](const QString& T) { text = T; };
  // Screen y 50 is map y 150 - 50 = 100; x is the same in both.
  Editor->GISMouseMove(0, 20, 50);
  EXPECT_EQ(text, GetMsgText(7739) + QStringLiteral(": X: 20.0000, Y: 100.0000"));
  // The converter replaces both coordinates before they are formatted: 20 / 4 = 5 and 100 +
  // 0.12345 = 100.12345, shown with four decimals as 100.1235.
  Editor->OnMousePosCoordConvert = [](qint32, double AX, double AY, double& X, double& Y) { X = AX / 4, Y = AY + 0.12345; };
  Editor->GISMouseMove(0, 20, 50);
  EXPECT_TRUE(text.endsWith(QLatin1String("X: 5.0000, Y: 100.1235"))) << qPrintable(text);
}

TEST(Snapping, WithinFifteenPixelsAtNinetySixDpi) {
  TEGISViewer viewer(true);
  viewer.SetSize(200, 150);
  viewer.SetVisibleExtent({0, 0, 200, 150});
  auto roads = std::make_unique<TGIS_LayerVector>();
  roads->Name = QStringLiteral("roads");
  // One line with a corner: along y = 100 from x = 0 to 100, then down along x = 100 to y = 0.
  roads->AddShapeFromWKT(QStringLiteral("LINESTRING(0 100,100 100,100 0)"));
  // Kept for the Delete below, since the viewer owns the layer after release.
  TGIS_LayerVector* layer = roads.get();
  viewer.Add(roads.release());
  TSnapping snapping;
  // Screen y 50 is map y 100.
  const struct {
    qint32 X, Y;
    double ExpectX, ExpectY;
  } cases[] = {
      {40, 60, 40, 100},  // 10 px below the line: on it
      {40, 70, 40, 80},   // 20 px: not snapped
      {108, 43, 100, 100}, // beyond the corner: on the vertex
      {110, 120, 100, 30},
  };
  // Screen y 60 is map y 90, returned unchanged although the line is just 10 pixels away.
  EXPECT_EQ(snapping.GetPoint(&viewer, 40, 60).Y, 90);  // snapping off
  snapping.SnappingOnOff(true, QStringLiteral("roads"));
  ASSERT_TRUE(snapping.CanSnapped(&viewer));
  // (108, 43) is map (108, 107), 8 and 7 units past the corner. That is about 10.6 pixels, and the
  // vertex is the nearest point of both segments. (110, 120) is map (110, 30), 10 pixels right of
  // the vertical part, so x alone changes.
  for (const auto& c : cases) {
    const TGIS_Point p = snapping.GetPoint(&viewer, c.X, c.Y);
    EXPECT_DOUBLE_EQ(p.X, c.ExpectX) << c.X << "," << c.Y;
    EXPECT_DOUBLE_EQ(p.Y, c.ExpectY) << c.X << "," << c.Y;
  }
  TGIS_Point point{50, 95};
  // Changes the point in place: y = 95 is 5 away from the line, within the given distance of 10.
  snapping.TryToSnapPoint(&viewer, point, 10);
  EXPECT_DOUBLE_EQ(point.Y, 100);
  snapping.SnappingOnOff(false, QStringLiteral("roads"));
  EXPECT_FALSE(snapping.CanSnapped(&viewer));
  EXPECT_EQ(snapping.AccessedLayer(&viewer), nullptr);
  // A layer taken out of the map (and freed) is no longer snapped to.
  snapping.SnappingOnOff(true, QStringLiteral("roads"));
  // The viewer frees the layer here, so the pointer must not be used afterwards. Snapping is still
  // switched on for the name and has to cope with a layer that no longer exists.
  viewer.Delete(layer);
  EXPECT_FALSE(snapping.CanSnapped(&viewer));
  EXPECT_EQ(snapping.GetPoint(&viewer, 40, 60).Y, 90);
  point = {50, 95};
  snapping.TryToSnapPoint(&viewer, point, 10);
  EXPECT_DOUBLE_EQ(point.Y, 95);
}

TEST_F(GeometryEditorTest, ClicksSnapThroughTheEditor) {
  auto roads = std::make_unique<TGIS_LayerVector>();
  roads->Name = QStringLiteral("Roads");
  roads->AddShapeFromWKT(QStringLiteral("LINESTRING(0 100,200 100)"));
  Viewer.Add(roads.release());
  Editor->SnappingOnOff(true, QStringLiteral("roads"));
  // 92 is 8 pixels below the line at y = 100 and is pulled onto it; 80 is 20 pixels away and
  // stays. The layer is called Roads but asked for as roads, so the name is matched without regard
  // to case.
  Draw(gmLine, {{30, 92}, {60, 80}});
  EXPECT_EQ(Knots(), (P{{30, 100}, {60, 80}}));
}

TEST_F(GeometryEditorTest, WorkLayersDrawInTheEditorsStyles) {
  // The midpoints are (60, 75) and (140, 80). The colour checks below use the first for the marker
  // and the second for the line that runs over it.
  Draw(gmLine, {{20, 30}, {100, 120}, {180, 40}});
  // The settings object is a temporary that ends with this statement, so the editor has to take
  // over the values and not keep a reference.
  Editor->SetShapeProperties(*TVClass_GeoEditor_Behavior::CreateRoot());
  EXPECT_EQ(Layer(kLine).ParamsList.Integer(QStringLiteral("Line.Width"), 0), -2);
  QImage image;
  ASSERT_TRUE(Viewer.RenderVisibleExtent(image));
  // The line lies over the markers: their colours show beside it.
  const auto near = [&](double AX, double AY, QRgb AColour) {
    const QPoint c = Screen(AX, AY);
    // Searches a square of 7 x 7 pixels and allows each colour channel to differ by 40, which
    // leaves room for smoothed edges. The centre must be at least 3 pixels from the border of the
    // image.
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (const QRgb q = image.pixel(c + QPoint(dx, dy)); std::abs(qRed(q) - qRed(AColour)) <= 40 &&
            std::abs(qGreen(q) - qGreen(AColour)) <= 40 && std::abs(qBlue(q) - qBlue(AColour)) <= 40)
          return true;
    return false;
  };
  EXPECT_TRUE(near(20, 30, qRgb(255, 0, 0)));     // a knot
  EXPECT_TRUE(near(60, 75, qRgb(0, 255, 34)));    // a midpoint
  EXPECT_TRUE(near(140, 80, qRgb(0, 0, 238)));    // the line
  // Counter-check at a place away from the line: without it a search that matches everything would
  // pass.
  EXPECT_FALSE(near(20, 120, qRgb(0, 0, 238)));
  EXPECT_TRUE(MatchesReference(image, "gis_editor_work_layers", 0.002, 24));
  // Polygon outlines take the line settings; hidden settings switch the layers off.
  auto hidden = TVClass_GeoEditor_Behavior::CreateRoot();
  hidden->GeoEditor_Marker()->GeoEditor_DisplaySet()->SetVisible(false);
  hidden->GeoEditor_Line()->GeoEditor_DisplaySet()->SetSize(5);
  Editor->SetGeometryMode(gmPolygon);
  Editor->SetShapeProperties(*hidden);
  // A hidden setting leaves the layer in the viewer with its shapes and just makes it inactive.
  EXPECT_FALSE(Layer(kKnotPoints).Active);
  // The size 5 of the line settings is stored negated, as the line width -2 above is.
  EXPECT_EQ(Layer(kLine).ParamsList.Integer(QStringLiteral("Area.OutlineWidth"), 0), -5);
}

TEST(EditorBackgroundLayers, TheTileBackgroundIsTheDefaultServiceInWebMercator) {
  TEGISViewer viewer(true);
  // The returned code is the system of the tiles, which the caller needs for the layers it puts
  // above them.
  EXPECT_EQ(TGeometrierEditor_LayerFactory::CreateBackgroundLayer(&viewer), 3857);
  ASSERT_EQ(viewer.LayerCount(), 1);
  const auto* tiles = dynamic_cast<const TGIS_LayerWebTiles*>(viewer.Layer(0));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->ServicePath(), GetDefaultOSMServiceConfig());
  EXPECT_FALSE(tiles->ServicePath().isEmpty());
  // No host is allowed here: the layer stays, unopened, and draws nothing.
  EXPECT_FALSE(tiles->IsOpen());
  EXPECT_EQ(tiles->EPSG(), 3857);

  TEGISViewer mapViewer(false);
  EXPECT_THROW(TGeometrierEditor_LayerFactory::CreateBackgroundLayer(&mapViewer), std::logic_error);
  EXPECT_EQ(mapViewer.LayerCount(), 0);
  // Declared after the viewer and so destroyed before it: the tile layer goes while its viewer
  // still exists.
  TEditorLayerKeeper keep;
  EXPECT_EQ(TGeometrierEditor_LayerFactory::CreateBackgroundLayer(&mapViewer, &keep), 3857);
  EXPECT_EQ(keep.size(), 1u);
  EXPECT_EQ(mapViewer.LayerCount(), 1);
}

TEST(EditorBackgroundLayers, ContinentOutlinesFromAGeoJSONStream) {
  const struct {
    const char* Text;
    qint32 Shapes;  // -1: the stream is refused
  } cases[] = {
      {R"({"type":"FeatureCollection","features":[)"
       R"({"type":"Feature","properties":{"NAME":"Africa"},"geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,0]]]}},)"
       R"({"type":"Feature","properties":{"NAME":"Europe"},"geometry":{"type":"Polygon","coordinates":[[[0,40],[10,40],[10,50],[0,40]]]}}]})",
       2},
      {"  \n{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}", 1},
      // Other formats GDAL reads from memory are no GeoJSON.
      {"<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><Point>"
       "<coordinates>1,2</coordinates></Point></Placemark></kml>",
       -1},
      {"WKT,NAME\n\"POINT(1 2)\",a\n", -1},
      {"{\"type\":\"FeatureCollection\",", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    TEGISViewer viewer(true);
    // The four work layers are the base of the counts below: 4 after a refused stream, 5 after an
    // accepted one.
    TGeometrierEditor_LayerFactory::CreateWorkLayers(&viewer, 4326);
    QByteArray bytes(c.Text);
    // The buffer reads from bytes without copying them, so bytes has to live as long as the
    // stream.
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    if (c.Shapes < 0) {
      EXPECT_THROW(TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(&viewer, stream), EVardokError)
          << c.Text;
      // A refused stream leaves no half-built layer behind in the viewer.
      EXPECT_EQ(viewer.LayerCount(), 4) << c.Text;
      continue;
    }
    TGIS_LayerVector* layer = TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(&viewer, stream);
    ASSERT_NE(layer, nullptr) << c.Text;
    EXPECT_EQ(viewer.LayerCount(), 5);
    // The outlines are added after the work layers, and they arrive switched off: showing them is
    // a separate step.
    EXPECT_EQ(viewer.Layer(4), layer);
    EXPECT_FALSE(layer->Active);
    EXPECT_EQ(LiveShapeCount(layer), c.Shapes);
    EXPECT_EQ(layer->EPSG(), 4326);
  }
}

TEST(EditorBackgroundLayers, AnOwnViewerGetsTilesWorkLayersAndAScaleBar) {
  // Without a viewer the editor makes its own in the given size and takes the system of the tile
  // background, 3857, for itself and its work layers.
  TGeometryEditor editor(nullptr, lnYes, QSize(800, 600));
  TEGISViewer& viewer = *editor.GIS();
  EXPECT_EQ(editor.EPSG(), 3857);
  EXPECT_EQ(viewer.Width(), 800);
  ASSERT_EQ(viewer.LayerCount(), 5);
  EXPECT_NE(dynamic_cast<const TGIS_LayerWebTiles*>(viewer.Layer(0)), nullptr);  // the bottom layer
  const TEditorLayers names;
  const QString work[] = {names.hilfsLayer, names.knotPointsLayer, names.midPointsLayer, names.layerLineVector};
  // Index 0 is the tile layer, so the work layers follow at i + 1 in this fixed order.
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_EQ(viewer.Layer(i + 1)->Name, work[i]);
    EXPECT_EQ(viewer.Layer(i + 1)->EPSG(), 3857);
  }
  // A lock left over from building the layers would keep the viewer from repainting.
  EXPECT_FALSE(viewer.IsLocked());

  TGIS_ControlScale* scale = editor.ControlScale();
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->Name, QStringLiteral("GIS_ControlScale1"));
  // The bar is placed from the right and lower edges: 800 - 330 = 470 and 600 - 50 = 550.
  EXPECT_EQ(QRect(scale->Left, scale->Top, scale->Width, scale->Height), QRect(470, 550, 300, 20));
  EXPECT_TRUE(scale->AnchorRight && scale->AnchorBottom && scale->Transparent && scale->Visible);
  EXPECT_FALSE(scale->Bevel);
  EXPECT_EQ(scale->UnitsEPSG, 904201);
  EXPECT_EQ(scale->GIS_Viewer, &viewer);
  // Building the editor may already have caused repaints, so the one for the new unit is counted
  // from here.
  const qint32 repaints = viewer.WholeMapInvalidations();
  editor.SetScaleUnit(9001);
  EXPECT_EQ(scale->UnitsEPSG, 9001);
  EXPECT_EQ(viewer.WholeMapInvalidations(), repaints + 1);
  editor.ToggleControlScaleVisible();
  EXPECT_FALSE(scale->Visible);
  editor.ToggleControlScaleVisible();
  EXPECT_TRUE(scale->Visible);

  // Without its own layers the editor has no scale bar: both operations do nothing.
  TEGISViewer mapViewer(true);
  TGeometryEditor foreign(&mapViewer, lnNo);
  EXPECT_EQ(foreign.ControlScale(), nullptr);
  foreign.SetScaleUnit(9001);
  foreign.ToggleControlScaleVisible();
  EXPECT_EQ(mapViewer.WholeMapInvalidations(), 0);
  EXPECT_EQ(mapViewer.LayerCount(), 0);
}

// The knots are taken in the viewer's units; work layers in the tiles' system would draw
// them converted, far off the place clicked.
TEST(EditorBackgroundLayers, AGivenViewerKeepsItsSystemForTheKnots) {
  TEGISViewer viewer(true);
  // Must come before the editor is made, because its constructor gives the work layers the system
  // the viewer has at that moment.
  viewer.SetEPSG(25832);
  viewer.SetSize(200, 150);
  viewer.SetVisibleExtent({500000, 5700000, 500200, 5700150});
  TGeometryEditor editor(&viewer, lnYes);
  ASSERT_NE(EditorLayer(&viewer, kKnotPoints), nullptr);
  EXPECT_EQ(EditorLayer(&viewer, kKnotPoints)->EPSG(), 25832);
  // The offset of 330 is not limited to the width: in a viewer of 200 pixels the bar starts at
  // -130, left of the visible area.
  EXPECT_EQ(editor.ControlScale()->Left, 200 - 330);
  editor.SetGeometryMode(gmPoint);
  editor.SetEditMode(emNew);
  // Pixel (50, 100) is the map point (500050, 5700050). The marker must come out on the same
  // pixel, which holds only if the knot layer draws without a conversion.
  editor.GISMouseDown(mbLeft, ssLeft, 50, 100);
  editor.GISMouseUp(mbLeft, 0, 50, 100);
  QImage image;
  ASSERT_TRUE(viewer.RenderVisibleExtent(image));
  const QRgb marker = image.pixel(50, 100);
  EXPECT_GT(qRed(marker), 200);
  EXPECT_LT(qGreen(marker), 60);
}

// Zooms of the viewer reach the editor's owner, except the zoom to a geometry being loaded.
TEST(EditorZoomEvents, TheViewersZoomsReachTheOwnerOutsideSetup) {
  TGeometryEditor editor(nullptr, lnYes, QSize(400, 300));
  TVardok_GisViewerWnd* window = editor.OwnWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<TEGISViewer*>(window), editor.GIS());
  EXPECT_EQ(window->CursorForSelect, 0);
  // Done before the handler is set, so this change of the view is not counted.
  window->SetVisibleExtent({0, 0, 4000, 3000});
  qint32 zooms = 0;
  editor.OnZoomChange = [&](TGeometryEditor& AEditor) {
    EXPECT_EQ(&AEditor, &editor);
    ++zooms;
  };
  editor.SupportedGeometries = GeometryBit(gmPolygon);
  editor.Setup(QStringLiteral("POLYGON((100000 100000,120000 100000,120000 130000,100000 100000))"), false);
  EXPECT_EQ(editor.GeometryMode(), gmPolygon);
  ASSERT_GT(window->VisibleExtent().XMax, 100000);  // zoomed out to the knots, unreported
  // Loading zoomed the view out, but zooms inside Setup are held back from the owner.
  EXPECT_EQ(zooms, 0);
  bool handled = false;
  window->MouseWheelUp(QPoint(200, 150), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(zooms, 1);
  window->SetCenter({0, 0});  // moving is no zoom
  // Brings the count from one to two. Had SetCenter above been reported as a zoom, it would be
  // three.
  editor.SetZoom(editor.Zoom() * 2);
  EXPECT_EQ(zooms, 2);
}

TEST(EditorZoomEvents, AGivenViewerGetsItsHandlersBackFromTheEditor) {
  TEGISViewer viewer(true);
  viewer.SetVisibleExtent({0, 0, 640, 480});
  qint32 ownZooms = 0, editorZooms = 0;
  // Set before the editor exists, so the editor finds a handler to put aside and to restore.
  viewer.OnZoomChange = [&] { ++ownZooms; };
  {
    // The block ends the life of the editor: while it lives its handler takes the place of the
    // viewer's, and its destructor puts the earlier one back.
    TGeometryEditor editor(&viewer, lnYes);
    editor.OnZoomChange = [&](TGeometryEditor&) { ++editorZooms; };
    viewer.SetZoom(2);
    EXPECT_EQ(editorZooms, 1);
    EXPECT_EQ(ownZooms, 0);
  }
  viewer.SetZoom(4);
  EXPECT_EQ(ownZooms, 1);
  EXPECT_EQ(editorZooms, 1);
  // An editor on layers its owner provides leaves the viewer's zoom handler alone.
  TGeometryEditor lnNoEditor(&viewer, lnNo);
  // The zooms 2, 4 and 8 differ, so each call is a real change. Here the viewer's own count goes
  // from 1 to 2.
  viewer.SetZoom(8);
  EXPECT_EQ(ownZooms, 2);
}

TEST_F(GeometryEditorTest, BusyWhileTheViewerDraws) {
  std::vector<bool> busy;
  // The editor has put its own paint handler on the viewer. The test wraps it and calls it from
  // the wrapper, so the editor's painting still takes place.
  const auto editorsPaint = Viewer.OnPaintExtra;
  Viewer.OnPaintExtra = [&](QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize) {
    busy.push_back(Editor->Busy());
    editorsPaint(APainter, AExtent, ASize);
  };
  EXPECT_FALSE(Editor->Busy());
  QImage image;
  ASSERT_TRUE(Viewer.RenderVisibleExtent(image));
  // One entry: the handler ran once for the image, and the editor was busy during that time.
  EXPECT_EQ(busy, std::vector<bool>{true});
  EXPECT_FALSE(Editor->Busy());
  // Visibility and zoom are the viewer's.
  Editor->SetVisible(false);
  EXPECT_FALSE(Viewer.Visible);
  Editor->SetZoom(2);
  EXPECT_DOUBLE_EQ(Viewer.Zoom(), 2);
  EXPECT_DOUBLE_EQ(Editor->Zoom(), 2);
}

}  // namespace
