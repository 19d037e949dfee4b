// The map's mouse tools driven by synthetic input of a host's viewer: clicks and
// rectangles by tool and target mode, the selection state a hit shape gets, clearing
// and inverting, the events, the ids of the selected objects and the full-text flash.

#include <gtest/gtest.h>

#include "gis/maps/map_behavior.h"
#include "map_layers_fixture.h"

namespace {

// Two point layers with a shape under screen point (20, 20) each, a raster layer on top.
class MapSelection : public MapLayersSuite {
 protected:
  // Runs before each test, after the base suite's own SetUp. Order matters: the layers are added
  // from bottom to top, then Render() runs, and the callbacks come last, so both counters start at
  // 0 for the test body.
  void SetUp() override {
    MapLayersSuite::SetUp();
    Lower = Add(QStringLiteral("Lower"), lt_SHP, {QStringLiteral("ID")},
                {{QStringLiteral("POINT (20 80)"), {QStringLiteral("L1")}},
                 {QStringLiteral("POINT (70 30)"), {QStringLiteral("L2")}}});
    Upper = Add(QStringLiteral("Upper"), lt_GEOJSON, {QStringLiteral("ID")},
                {{QStringLiteral("POINT (21 79)"), {QStringLiteral("U1")}},
                 {QStringLiteral("POINT (90 90)"), {QStringLiteral("U2")}}});
    // The raster layer has no shapes to select. It is added last and so lies on top, which gives
    // the tm_TopMost test a layer that has to be passed over.
    auto* raster = Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass());
    static_cast<TVClass_VORE_LayerElementar*>(raster)->GetLayerBasic()->SetLayerType(lt_TIFF);
    Render();
    Settings = TVClass_VORE_Behavior::CreateRoot();
    // The map gets a plain pointer while the fixture keeps the ownership. A test may set it to
    // nullptr to run without user settings.
    Map->GISUserSettings = Settings.get();
    Map->OnMapSelectionChanged = [this](TVClass_VORE_Map*) { ++Changes; };
    Map->OnMapFinishedMouseRectangle = [this](TVClass_VORE_Map*) { ++Rectangles; };
  }
  void Target(TTargetModeEnum AMode) { Settings->GetVORE_BehaviorSelection()->SetTargetMode(AMode); }

  TRowsLayer* Lower = nullptr;
  TRowsLayer* Upper = nullptr;
  std::unique_ptr<TVClass_VORE_Behavior> Settings;
  qint32 Changes = 0;
  qint32 Rectangles = 0;
};

// Walks one map through the target modes without resetting it, so each step starts from the
// selection the previous click left.
TEST_F(MapSelection, AClickSelectsByTheTargetMode) {
  EXPECT_EQ(Map->SelectionTargetMode(), tm_AllLayers);
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Map->MouseDownPos.ScreenPoint, QPoint(20, 20));
  // The view is 100 units high and screen y runs downwards, so screen y 20 is map y 100 - 20 = 80.
  EXPECT_DOUBLE_EQ(Map->MouseDownPos.MapPoint.Y, 80);
  EXPECT_EQ(Selected(Lower), QList<qint32>{0});
  EXPECT_EQ(Selected(Upper), QList<qint32>{0});
  // Both layers changed, but the event comes once per click, not once per layer.
  EXPECT_EQ(Changes, 1);

  // Only the active layer; the others drop their selection.
  Target(tm_ActiveOnly);
  Map->SetActiveLayer(Lower->TatukLayer());
  // Selected directly in the kernel layer, so that the click below has something to drop in a
  // layer that is not active.
  Upper->TatukVectorLayer()->SetSelected(1, true);
  // Screen (70, 70) is map (70, 30), the point L2 with index 1. Lower still has index 0 selected
  // from the first click, so the result {1} also shows that a plain click replaces the selection.
  Map->DoMouseDown(nullptr, false, 70, 70);
  EXPECT_EQ(Selected(Lower), QList<qint32>{1});
  EXPECT_EQ(Selected(Upper), QList<qint32>{});

  // The raster layer on top: the topmost vector layer selects.
  Target(tm_TopMost);
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{});
  EXPECT_EQ(Selected(Upper), QList<qint32>{0});

  // Without user settings: all layers.
  Map->GISUserSettings = nullptr;
  EXPECT_EQ(Map->SelectionTargetMode(), tm_AllLayers);
  // Lower was emptied by the topmost click. It can only get its shape back if the missing settings
  // really mean all layers.
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{0});
  EXPECT_EQ(Changes, 4);
}

TEST_F(MapSelection, OtherToolsSelectElsewhereOrNotAtAllButFireTheChange) {
  // Panning hits no shape, yet the click still fires the change event and redraws the selection.
  Map->CurrentMethod = methPan;
  const qint32 invalidated = Viewer.SelectionInvalidations();
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{});
  EXPECT_EQ(Selected(Upper), QList<qint32>{});
  EXPECT_EQ(Changes, 1);
  EXPECT_GT(Viewer.SelectionInvalidations(), invalidated);

  Map->CurrentMethod = methHotlink;
  // The target mode is still all layers, but the hotlink tool looks only in the active layer, so
  // Lower stays empty although L1 lies under the click.
  Map->SetActiveLayer(Upper->TatukLayer());
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{});
  EXPECT_EQ(Selected(Upper), QList<qint32>{0});

  // Cross-section layers only.
  Upper->DeselectAll();
  // The layer type is changed after rendering and still decides the next click, so it is read at
  // click time. Upper remains the active layer, which does not matter to this tool.
  Lower->GetLayerBasic()->SetLayerType(lt_VardokVGF);
  Map->CurrentMethod = methShowCrossSection;
  Map->DoMouseDown(nullptr, false, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{0});
  EXPECT_EQ(Selected(Upper), QList<qint32>{});
  EXPECT_EQ(Changes, 3);
}

TEST_F(MapSelection, TheSelectionStateOfAHitShape) {
  // First checks the decision for a single shape without a click, then the same rule through real
  // clicks.
  TGIS_LayerVector& kernel = *Lower->TatukVectorLayer();
  struct Case {
    TEGIS_SelectionMode Mode;
    bool Shift, WasSelected, Becomes;
  };
  // The columns are mode, Shift, selected before, selected after. In selModeNew a plain hit always
  // selects and Shift toggles: selected becomes unselected and the reverse. The selModeAdd rows
  // all end selected and the selModeRem rows all end unselected, whatever Shift or the old state
  // is.
  for (const Case& c : {Case{selModeNew, false, false, true}, Case{selModeNew, false, true, true},
                        Case{selModeNew, true, false, true}, Case{selModeNew, true, true, false},
                        Case{selModeAdd, true, true, true}, Case{selModeAdd, false, false, true},
                        Case{selModeRem, false, true, false}, Case{selModeRem, true, false, false}}) {
    Map->SelectionMode = c.Mode;
    Map->ShiftHeld = c.Shift;
    // The old state has to be set before each call, because the toggle is computed from it.
    kernel.SetSelected(0, c.WasSelected);
    EXPECT_EQ(Map->GetSelectionFlag(kernel, 0), c.Becomes) << c.Mode << c.Shift << c.WasSelected;
  }
  // A click with Shift toggles and keeps the rest.
  Map->SelectionMode = selModeNew;
  kernel.SetSelected(0, true);
  kernel.SetSelected(1, true);
  // Here Shift comes in as the argument of the click. Shape 0 leaves {0, 1}, giving {1}, and the
  // second click brings it back, while shape 1 is never hit.
  Map->DoMouseDown(nullptr, true, 20, 20);
  EXPECT_EQ(Selected(Lower), QList<qint32>{1});
  Map->DoMouseDown(nullptr, true, 20, 20);
  EXPECT_EQ(Selected(Lower), (QList<qint32>{0, 1}));
}

TEST_F(MapSelection, ARectangleSelectsInItsLayersOrEndsAnAreaTool) {
  // A rectangle with equal corners is a click without dragging and must do nothing. QRect counts
  // both corners as inside, so its width is 1 here and isEmpty() would not detect the case.
  Map->DoMouseRect(false, QRect(QPoint(30, 30), QPoint(30, 30)));
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Rectangles, 0);

  // From (0, 0) to (75, 75) on screen: map x 0 to 75, y 25 to 100.
  Map->DoMouseRect(false, QRect(QPoint(0, 0), QPoint(75, 75)));
  const TGIS_Extent e = Map->MouseSelRect.MapRect;
  // The extent is taken from the corner points: 75 units wide, not the 76 that QRect::width()
  // gives.
  EXPECT_EQ(QRectF(e.XMin, e.YMin, e.XMax - e.XMin, e.YMax - e.YMin), QRectF(0, 25, 75, 75));
  // L2 at (70, 30) is just inside, since the rectangle reaches down to y 25. U2 at (90, 90) is
  // outside because x ends at 75.
  EXPECT_EQ(Selected(Lower), (QList<qint32>{0, 1}));
  EXPECT_EQ(Selected(Upper), QList<qint32>{0});
  EXPECT_EQ(Changes, 1);

  Target(tm_ActiveOnly);
  Map->SetActiveLayer(Upper->TatukLayer());
  // Map x 60 to 99 and y 80 to 100, which holds only U2.
  Map->DoMouseRect(false, QRect(QPoint(60, 0), QPoint(99, 20)));
  EXPECT_EQ(Selected(Upper), QList<qint32>{1});
  // Unlike a click in this mode, a rectangle leaves the selection of the other layers alone.
  EXPECT_EQ(Selected(Lower), (QList<qint32>{0, 1}));

  Target(tm_TopMost);
  Map->DoMouseRect(false, QRect(QPoint(0, 0), QPoint(30, 30)));
  EXPECT_EQ(Selected(Upper), QList<qint32>{0});

  const qint32 topmost = Viewer.TopmostInvalidations();
  // These tools only need the area: each rectangle fires the finished event and redraws the
  // topmost level once, without touching the selection.
  for (TEGIS_CurrentMethod tool : {methElevationData, methOSMImageData}) {
    Map->CurrentMethod = tool;
    Map->DoMouseRect(false, QRect(QPoint(0, 0), QPoint(10, 10)));
  }
  EXPECT_EQ(Rectangles, 2);
  EXPECT_EQ(Viewer.TopmostInvalidations(), topmost + 2);
  Map->CurrentMethod = methZoom;
  Map->DoMouseRect(false, QRect(QPoint(0, 0), QPoint(10, 10)));
  // Only the three selecting rectangles count. The zoom tool's rectangle fires neither event.
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Rectangles, 2);
}

TEST_F(MapSelection, ClearingAndInverting) {
  Lower->TatukVectorLayer()->SetSelected(0, true);
  Upper->TatukVectorLayer()->SetSelected(1, true);
  Map->SetActiveLayer(Lower->TatukLayer());
  // Inverts the active layer only: Lower goes from {0} to {1}, while Upper keeps {1}.
  Map->InvertSelection();
  EXPECT_EQ(Selected(Lower), QList<qint32>{1});
  EXPECT_EQ(Selected(Upper), QList<qint32>{1});
  // Shift held: nothing needs dropping.
  Map->ShiftHeld = true;
  Map->ClearSelectionIfNessesary();
  EXPECT_EQ(Selected(Lower), QList<qint32>{1});
  Map->ShiftHeld = false;
  Map->ClearSelectionIfNessesary();
  EXPECT_EQ(Selected(Lower), QList<qint32>{});
  // Gives ClearSelection something to drop in a layer that is not active, whatever the call before
  // has left there.
  Upper->TatukVectorLayer()->SetSelected(0, true);
  Map->ClearSelection();
  EXPECT_EQ(Selected(Upper), QList<qint32>{});
  EXPECT_EQ(Changes, 4);
}

// Where the ids of each layer kind go, and the message when several query layers with
// layouts for several objects have selected objects.
class MapSelectedIDs : public MapLayersSuite {
 protected:
  // Adds a layer with one point whose only field holds the id, and names that field as the id
  // field. It selects nothing; the test does that after Render().
  TRowsLayer* AddSelected(const char* AName, TEGISLayerType AType, const char* AIDField, const char* AID) {
    TRowsLayer* layer = Add(QString::fromLatin1(AName), AType, {QString::fromLatin1(AIDField)},
                            {{QStringLiteral("POINT (1 1)"), {QString::fromLatin1(AID)}}});
    layer->IDField = QString::fromLatin1(AIDField);
    return layer;
  }
};

TEST_F(MapSelectedIDs, EachLayerKindFillsItsList) {
  TRowsLayer* q1 = AddSelected("Objects", lt_VardokQuery, "INVID", "17");
  q1->Target = sit_Objects;
  q1->Favoured = true;
  TRowsLayer* q2 = AddSelected("Measurements", lt_VardokQuery, "MESID", "m5");
  q2->Target = sit_Measurements;
  q2->Favoured = true;
  TRowsLayer* q3 = AddSelected("Other results", lt_VardokQuery, "X", "x");
  // Has a selected object too, but its id "x" must appear in none of the lists.
  q3->Target = sit_None;
  q3->Favoured = true;
  AddSelected("Sections", lt_VardokVGF, "ADCID", "d1");
  // For shape files the id field decides: adc_id goes to the third list, gis_uid to none, and
  // another name such as WELL to the first.
  AddSelected("Documents", lt_SHP, "adc_id", "d2");
  AddSelected("Plain", lt_SHP, "gis_uid", "g1");
  AddSelected("Wells", lt_SHP, "WELL", "w1");
  AddSelected("Json", lt_GEOJSON, "ID", "j1");
  Render();
  for (qint32 i = 0; i < Map->VORE_Layers()->Count(); ++i)
    static_cast<TRowsLayer*>(Map->GetLayer(i))->SelectShape(0, true);
  QStringList messages;
  Map->OnMapMessage = [&](TVClass_VORE_Map*, const QString& AText) { messages << AText; };
  // The old entry must be gone afterwards, since the call empties the lists before filling them.
  QStringList loc{QStringLiteral("stale")}, mes, adc;
  Map->GetSelectedObjectIDs(loc, mes, adc);
  EXPECT_EQ(loc, (QStringList{QStringLiteral("17"), QStringLiteral("w1")}));
  EXPECT_EQ(mes, QStringList{QStringLiteral("m5")});
  EXPECT_EQ(adc, (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
  // After the second query layer with layouts and after each layer that follows.
  EXPECT_EQ(messages.size(), 7);
  // value(0) gives an empty string for an empty list, so a missing message fails the test instead
  // of crashing it.
  EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("There are several possible layouts")));

  // One query layer with layouts: no message.
  q2->DeselectAll();
  messages.clear();
  // The layer with sit_None still has its selected shape and Favoured set, so such a layer does
  // not count towards the message.
  Map->GetSelectedObjectIDs(loc, mes, adc);
  EXPECT_EQ(mes, QStringList{});
  EXPECT_EQ(messages.size(), 0);
}

// Flashable holds the texts a layer can find, Flashed the texts it was asked for. The search stops
// at the first layer that finds the text.
TEST_F(MapSelectedIDs, TheFullTextFlashAsksTheActiveQueryLayersInOrder) {
  TRowsLayer* off = AddSelected("Off", lt_VardokQuery, "INVID", "1");
  off->Flashable = {QStringLiteral("B 7")};
  off->SetActive(false);
  TRowsLayer* first = AddSelected("First", lt_VardokQuery, "INVID", "2");
  TRowsLayer* second = AddSelected("Second", lt_VardokQuery, "INVID", "3");
  second->Flashable = {QStringLiteral("B 7")};
  TRowsLayer* third = AddSelected("Third", lt_VardokQuery, "INVID", "4");
  third->Flashable = {QStringLiteral("B 7")};
  TRowsLayer* shapes = AddSelected("Shapes", lt_SHP, "INVID", "5");
  shapes->Flashable = {QStringLiteral("B 7")};
  Render();
  EXPECT_TRUE(Map->DoFullSearch(QStringLiteral("B 7")));
  EXPECT_EQ(off->Flashed, QStringList{});
  // Asked without success, so the search went on to the second layer, whose hit kept the third
  // from being asked.
  EXPECT_EQ(first->Flashed, QStringList{QStringLiteral("B 7")});
  EXPECT_EQ(second->Flashed, QStringList{QStringLiteral("B 7")});
  EXPECT_EQ(third->Flashed, QStringList{});
  EXPECT_FALSE(Map->DoFullSearch(QStringLiteral("none")));
  // Checked after both searches: even when no query layer finds the text, the shape layer is not
  // tried.
  EXPECT_EQ(shapes->Flashed, QStringList{});
}

}  // namespace
