// Map generators over a preview viewer: layer copies into the preview, the IDW grid with
// its size, values and hints, and contour lines and value polygons made from that grid.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QThread>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ogr_api.h>

#include <QSet>
#include <cmath>

#include "core/messages.h"
#include "gis/generators/map/vore_clipping.h"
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
#include "map_generators_fixture.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

// A named field is copied alone, a field the source lacks gives a copy without fields, and an
// empty name takes the whole field list. The shapes are copied in each case, so a missing field
// costs the attribute but no geometry.
TEST_F(MapGenerators, VectorCopiesTakeTheChosenFieldsAndReplaceTheirName) {
  TVClass_VORE_LayerElementarVector* wells = AddWells(kWells);
  auto* generator = Make<TVClass_VORE_GeneratorAbstract>();
  struct TCase {
    const char* Field;
    QStringList Expected;
  };
  for (const TCase& c : {TCase{"Z", {"Z"}}, TCase{"DEPTH", {}}, TCase{"", {"NAME", "Z"}}}) {
    // Starts at -1, a count no copy can report, so the check below shows that the call has written
    // its out parameter.
    qint32 count = -1;
    TGIS_LayerVector* copy =
        generator->MapPreview_AddVectorLayerCopy(*wells->AsVectorLayer(), QStringLiteral("Copy"), c.Field, count);
    ASSERT_NE(copy, nullptr);
    QStringList fields;
    for (const TGIS_FieldInfo& f : copy->Fields()) fields << f.NewName;
    EXPECT_EQ(fields, c.Expected) << c.Field;
    EXPECT_EQ(count, qint32(kWells.size()));
    EXPECT_EQ(copy->ShapeCount(), qint32(kWells.size()));
    EXPECT_EQ(copy->EPSG(), 25832);
    // The DEPTH copy has no field to read, so the value is compared for the other two cases. Shape
    // 1 is the second well, as shapes count from 0.
    if (!fields.isEmpty()) {
      EXPECT_EQ(copy->FieldValue(1, QStringLiteral("Z")), QStringLiteral("20.000"));
    }
  }
  EXPECT_EQ(Preview.LayerCount(), 1);  // one layer of the name after three copies
  // Copies are input and not a result: they make the generator ready to run but give it nothing to
  // save.
  EXPECT_TRUE(generator->CanExecute());
  EXPECT_FALSE(generator->CanSaveData());
  EXPECT_TRUE(generator->MapPreview_GetLayerParamsText(QStringLiteral("Missing")).isEmpty());
  // Exporting a layer name the preview does not hold is a silent no-op. The missing files prove
  // that no empty file is left behind either.
  const QString tif = Dir.filePath(QStringLiteral("none.tif")), shp = Dir.filePath(QStringLiteral("none.shp"));
  generator->MapPreview_ExportPixelLayer(tif, QStringLiteral("Missing"), TGIS_Extent{0, 0, 1, 1});
  generator->MapPreview_ExportVectorLayer(shp, QStringLiteral("Missing"));
  EXPECT_FALSE(QFileInfo::exists(tif));
  EXPECT_FALSE(QFileInfo::exists(shp));
}

// The hint is the text that tells the user why a run is refused, and an empty string means it may
// start. The steps go from no field, over a method that needs none, to a field that can be checked
// against a source and is not found there.
TEST_F(MapGenerators, InterpolationHintsFollowFieldMethodAndObjectCount) {
  auto* idw = Make<TVClass_VORE_Interpolation>();
  EXPECT_EQ(idw->CanExecuteHint(), GetMsgText(10295));
  idw->SetInterpolationType(eit_HeatMap);
  EXPECT_EQ(idw->CanExecuteHint(), QString());  // the heat map needs no field
  idw->SetInterpolationType(eit_IDW);
  idw->SetNumericFieldName(QStringLiteral("DEPTH"));
  EXPECT_EQ(idw->CanExecuteHint(), QString());  // no source in the preview yet
  // The field name can be judged only after both calls: the first hands over the layer, the second
  // puts the source into the preview. The same DEPTH that passed above is now refused.
  idw->MapPreview_InitByLayer(AddWells(kWells));
  idw->MapPreview_UpdateSources();
  EXPECT_EQ(idw->CanExecuteHint(), GetMsgTextFmt(8472, {QStringLiteral("DEPTH")}));

  // Both sides of the limit: 10000 objects are still accepted and 10001 are refused.
  for (qint32 count : {10000, 10001}) {
    std::vector<TSample> many;
    // The remainder and the integer division lay the points on a lattice 100 wide, so no two share
    // a place: i = 205 lies at (5, 2) and the last one, i = 10000, at (0, 100).
    for (qint32 i = 0; i < count; ++i) many.push_back({double(i % 100), double(i / 100), double(i)});
    auto* large = Make<TVClass_VORE_Interpolation>();
    large->SetNumericFieldName(QStringLiteral("Z"));
    large->MapPreview_InitByLayer(AddWells(many));
    large->MapPreview_UpdateSources();
    EXPECT_EQ(large->ObjectCount(), count);
    EXPECT_EQ(large->CanExecuteHint(), count > 10000 ? GetMsgTextFmt(10310, {QStringLiteral("10000")}) : QString());
  }
}

TEST_F(MapGenerators, TheFieldsOfferedAreTheNumericOnesOfTheActiveLayer) {
  TVClass_VORE_LayerElementarVector* wells = AddWells(kWells);
  auto* idw = Make<TVClass_VORE_Interpolation>();
  // The entry put in beforehand shows that the call leaves the caller's list untouched while there
  // is no map or no active layer, and does not clear it.
  QStringList fields{QStringLiteral("kept")};
  idw->GetPossibleFields(fields);  // no map yet
  EXPECT_EQ(fields, QStringList{QStringLiteral("kept")});
  idw->MapPreview_InitByLayer(wells);
  idw->GetPossibleFields(fields);  // no active layer
  EXPECT_EQ(fields, QStringList{QStringLiteral("kept")});
  // The map shown in a viewer of its own, with the wells active.
  TEGISViewer mapView;
  mapView.Add(wells->AsVectorLayer());
  Map->SetGISView(&mapView);
  Map->SetActiveLayer(wells->AsVectorLayer());
  fields.clear();
  idw->GetPossibleFields(fields);
  EXPECT_EQ(fields, QStringList{QStringLiteral("Z")});  // not the text field NAME
  // The viewer is local to this test while the map belongs to the fixture, so the map lets go of
  // it and the layer is taken out before the viewer is destroyed.
  Map->SetGISView(nullptr);
  mapView.Remove(wells->AsVectorLayer());
}

// The width is fixed at 400 cells and the height follows from the extent's shape: 400 * 50 / 100 =
// 200, which makes cells of 0.25 units. The values are then compared with a direct sum over the
// wells.
TEST_F(MapGenerators, IDWGridIsFourHundredWideAndWeighsByTheCubedDistance) {
  TVClass_VORE_Interpolation* idw = RunIDW(kWells);
  EXPECT_TRUE(idw->GetFinishedMessage().isEmpty()) << idw->GetFinishedMessage().toStdString();
  auto* grid = dynamic_cast<TGIS_LayerPixel*>(Preview.Get(QStringLiteral("ResultGrid")));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->BitWidth(), 400);
  EXPECT_EQ(grid->BitHeight(), 200);  // extent 100 x 50
  EXPECT_EQ(Preview.IndexOf(grid), 0);  // under the points
  EXPECT_TRUE(idw->CanSaveData());
  EXPECT_TRUE(idw->GetDisplaySettings().contains(QStringLiteral("Pixel.Ramp.EndColor")));
  // Cell centres weighed by 1 / d^3, computed here independently.
  for (const TGIS_Point p : {TGIS_Point{0.125, 49.875}, TGIS_Point{50.125, 25.125}, TGIS_Point{80.375, 10.125}}) {
    // The points are cell centres, so the grid holds a value for exactly that place: with 0.25
    // units a cell, 50.125 / 0.25 = 200.5 is the middle of column 200. A well lying on such a
    // point would make d zero and the expected value unusable.
    double num = 0, den = 0;
    for (const TSample& s : kWells) {
      const double d = std::hypot(p.X - s.X, p.Y - s.Y);
      num += s.Z / (d * d * d);
      den += 1 / (d * d * d);
    }
    const std::optional<double> value = grid->Value(p);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, num / den, 1e-4) << p.X << " " << p.Y;
  }
  // Reading the file back shows that the size and the coordinate system survive the export, not
  // merely that a file was written.
  const QString file = Dir.filePath(QStringLiteral("idw.tif"));
  idw->SaveData(file);
  TGIS_LayerPixel saved;
  saved.Open(file);
  EXPECT_EQ(saved.BitWidth(), 400);
  EXPECT_EQ(saved.EPSG(), 25832);
  TFileSuggestionList suggestions;
  idw->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.at(0)->FileName, QStringLiteral("Interpolation (Z)"));
}

// The right button borrows the drag mode for as long as it is held, then gives back the mode that
// was set before. Left and middle keep the viewer's own behaviour, so the left button pans just in
// the case that starts in gisDrag.
TEST_F(MapGenerators, TheRightButtonPansTheInterpolationPreviewAndTheModeComesBack) {
  auto* idw = Make<TVClass_VORE_Interpolation>();
  idw->SetNumericFieldName(QStringLiteral("Z"));
  idw->MapPreview_InitByLayer(AddWells(kWells));
  idw->MapPreview_UpdateSources();
  struct TCase {
    TGIS_ViewerMode Start;
    TMouseButton Button;
    TGIS_ViewerMode WhilePressed;
    bool Pans;
  };
  for (const TCase& c : {TCase{gisSelect, mbRight, gisDrag, true},
                         TCase{gisZoom, mbRight, gisDrag, true},
                         TCase{gisSelect, mbLeft, gisSelect, false},
                         TCase{gisZoom, mbMiddle, gisZoom, false},
                         TCase{gisDrag, mbLeft, gisDrag, true}}) {
    SCOPED_TRACE(testing::Message() << "start " << int(c.Start) << ", button " << int(c.Button));
    Preview.Mode = c.Start;
    const TGIS_Extent before = Preview.VisibleExtent();
    const TGIS_Point pressed = Preview.ScreenToMap({100, 100});
    Preview.MouseDown(c.Button, {100, 100});
    EXPECT_EQ(int(Preview.Mode), int(c.WhilePressed));
    // The move stops at (140, 80) but the button is released at (160, 70). The release position
    // must count too, since the pressed map point is looked for there.
    Preview.MouseMove({140, 80});
    Preview.MouseUp(c.Button, {160, 70});
    EXPECT_EQ(int(Preview.Mode), int(c.Start));
    EXPECT_FALSE(Preview.Panning());
    const TGIS_Extent after = Preview.VisibleExtent();
    if (c.Pans) {
      // The map point pressed stays under the mouse.
      const TGIS_Point released = Preview.ScreenToMap({160, 70});
      EXPECT_NEAR(released.X, pressed.X, 1e-6);
      EXPECT_NEAR(released.Y, pressed.Y, 1e-6);
      EXPECT_NEAR(after.XMax - after.XMin, before.XMax - before.XMin, 1e-6);  // the zoom stays
    } else {
      // A button that does not pan must leave the view exactly as it was, whatever the mode.
      EXPECT_DOUBLE_EQ(after.XMin, before.XMin);
      EXPECT_DOUBLE_EQ(after.YMax, before.YMax);
    }
    // Each case starts from the same view, so the shift of one does not add to the next.
    Preview.SetVisibleExtent(before);
  }
  // The preview outlives the generator: its handlers then do nothing.
  Generators.clear();
  Preview.Mode = gisSelect;
  Preview.MouseDown(mbRight, {100, 100});
  EXPECT_EQ(int(Preview.Mode), int(gisSelect));
  // The release has to be harmless without the generator as well, although no press was taken over
  // before it.
  Preview.MouseUp(mbRight, {100, 100});
}

TEST_F(MapGenerators, TheWorkExtentFollowsItsChoice) {
  TVClass_VORE_LayerElementarVector* wells = AddWells(kWells);
  // Together with the wells' 0..100 by 0..50 this gives the map extent below, -200..300 by
  // -100..150, so the whole map and the input extent cannot be mistaken for each other.
  AddWells({{-200, -100, 1}, {300, 150, 2}});  // a second layer widens the map
  // All three have the view's aspect ratio, so the view shows them as they are.
  const TGIS_Extent source{0, 0, 100, 50}, map{-200, -100, 300, 150}, moved{-100, -25, 300, 175};
  struct TCase {
    TEGIS_WorkExtentType Type;
    TGIS_Extent Shown;  // when the source is put into the preview
    TGIS_Extent Later;  // after the user moved the preview
  };
  const auto expectExtent = [](const TGIS_Extent& AGot, const TGIS_Extent& AExpected) {
    EXPECT_NEAR(AGot.XMin, AExpected.XMin, 1e-6);
    EXPECT_NEAR(AGot.YMin, AExpected.YMin, 1e-6);
    EXPECT_NEAR(AGot.XMax, AExpected.XMax, 1e-6);
    EXPECT_NEAR(AGot.YMax, AExpected.YMax, 1e-6);
  };
  // The whole map and the input extent are fixed choices that ignore a later move of the preview.
  // The current view starts at the source and then follows the user, so its extent to use becomes
  // the moved one.
  for (const TCase& c : {TCase{wet_wholeMap, map, map}, TCase{wet_currentView, source, moved},
                         TCase{wet_inputExtent, source, source}}) {
    SCOPED_TRACE(int(c.Type));
    auto* idw = Make<TVClass_VORE_Interpolation>();
    idw->SetNumericFieldName(QStringLiteral("Z"));
    // The choice is made before the sources are put into the preview, because that step sets the
    // extent the preview shows first.
    idw->GetVORE_GeneratorWorkExtent()->SetBorderType(c.Type);
    idw->MapPreview_InitByLayer(wells);
    idw->MapPreview_UpdateSources();
    expectExtent(Preview.VisibleExtent(), c.Shown);
    Preview.SetVisibleExtent(moved);
    expectExtent(idw->GetExtentToUse(), c.Later);
  }
}

// Cancelling ends the run at once for the caller: Running is false when DoCancel returns, and
// neither a grid nor OnDone may follow later.
TEST_F(MapGenerators, ACancelledRunAddsNoGridAndCallsNoOnDone) {
  auto* idw = Make<TVClass_VORE_Interpolation>();
  idw->SetNumericFieldName(QStringLiteral("Z"));
  idw->GetVORE_GeneratorWorkExtent()->SetBorderType(wet_inputExtent);
  idw->MapPreview_InitByLayer(AddWells(kWells));
  idw->MapPreview_UpdateSources();
  qint32 done = 0;
  idw->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { ++done; };
  idw->Execute();
  ASSERT_TRUE(idw->Running());  // the completion waits for the event loop
  idw->DoCancel();
  EXPECT_FALSE(idw->Running());
  // The body's completion, had it not been cancelled, would have come within this time.
  QDeadlineTimer deadline(500);
  // Events are processed while waiting, since a completion that is still queued could be delivered
  // only by the event loop. A plain sleep would let the checks below pass without proving
  // anything.
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Preview.Get(QStringLiteral("ResultGrid")), nullptr);
  EXPECT_FALSE(idw->CanSaveData());
  // A new run after the cancelled one ends as usual.
  idw->Execute();
  ASSERT_TRUE(WaitForGenerator(*idw, 20000));
  // The count is 1 and not 2: the new run reports itself, and the cancelled one does not catch up.
  EXPECT_EQ(done, 1);
  EXPECT_NE(Preview.Get(QStringLiteral("ResultGrid")), nullptr);
}

TEST_F(MapGenerators, InterpolationSettingsAreAFileOfTheirOwnStream) {
  auto* idw = Make<TVClass_VORE_Interpolation>();
  EXPECT_EQ(idw->GetSaveConfigExtension(), GetMsgText(10289));
  idw->SetNumericFieldName(QStringLiteral("Z"));
  idw->SetInterpolationType(eit_Kriging);
  // Parameters of kriging and of IDW are both changed although kriging is the chosen method. The
  // file must keep them both, so that switching the method after loading finds the earlier
  // settings.
  idw->GetVORE_InterpolKriging()->SetSemivariance(sv_Spherical);
  idw->GetVORE_InterpolIDW()->SetExponent(2.5);
  idw->GetVORE_GeneratorWorkExtent()->SetBorderType(wet_wholeMap);
  const QString file = Dir.filePath(QStringLiteral("settings.mic"));
  idw->SaveVardokClassToFile(file);
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("Vardok-VardokEmbeddedGISInterpolation"));
  // The settings are read into a new generator, so the values checked below can come only from the
  // file or from its defaults.
  auto* loaded = Make<TVClass_VORE_Interpolation>();
  loaded->LoadVardokClassFromFile(file, true);
  EXPECT_EQ(loaded->NumericFieldName(), QStringLiteral("Z"));
  EXPECT_EQ(loaded->InterpolationType(), eit_Kriging);
  EXPECT_EQ(loaded->GetVORE_InterpolKriging()->Semivariance(), sv_Spherical);
  EXPECT_DOUBLE_EQ(loaded->GetVORE_InterpolIDW()->Exponent(), 2.5);
  EXPECT_EQ(loaded->GetVORE_GeneratorWorkExtent()->BorderType(), wet_wholeMap);
  EXPECT_EQ(loaded->GetVORE_GeneratorWorkExtent()->PossibleOptions, 7);
}

TEST_F(MapGenerators, TheSettingsTreeShowsTheParametersOfTheMethod) {
  struct TCase {
    TEGIS_InterpolationType Method;
    QStringList Children;
  };
  const QString idw = QStringLiteral("TVClass_VORE_InterpolIDW"), kriging = QStringLiteral("TVClass_VORE_InterpolKriging"),
                extent = QStringLiteral("TVClass_VORE_GeneratorWorkExtent");
  // IDW and kriging bring a node of their own before the work extent. The spline and the heat map
  // have none, so the extent is their single child.
  for (const TCase& c : {TCase{eit_IDW, {idw, extent}}, TCase{eit_Kriging, {kriging, extent}},
                         TCase{eit_Spline, {extent}}, TCase{eit_HeatMap, {extent}}}) {
    auto* settings = Make<TVClass_VORE_Interpolation>();
    settings->SetInterpolationType(c.Method);
    TClassNodeRecorder recorder;
    settings->TreeViewUI_AddRootClassTree(&recorder);
    // The recorder lives for one pass of the loop, while the generator stays with the fixture. The
    // connections are therefore cut before the recorder is destroyed.
    settings->TreeViewUI_ClearChildsConnection();
    settings->TreeViewUI_ClearConnection();
    QStringList children;
    for (const QString& node : recorder.Nodes)
      if (node.startsWith(QStringLiteral("TVClass_VORE_Interpolation/"))) children << node.section(u'/', 1);
    // The node's path after the first slash is compared, so a wrong order or a deeper node would
    // fail as well as a missing one.
    EXPECT_EQ(children, c.Children) << int(c.Method);
  }
}

// The wells lie on one line at Y = 5, so the extent is 100 wide and 0 high and no rows can be
// derived from it. The run must still finish and tell the reason.
TEST_F(MapGenerators, AWorkExtentWithoutHeightEndsWithAMessage) {
  TVClass_VORE_Interpolation* idw = RunIDW({{0, 5, 1}, {50, 5, 2}, {100, 5, 3}});
  EXPECT_FALSE(idw->GetFinishedMessage().isEmpty());
  EXPECT_EQ(Preview.Get(QStringLiteral("ResultGrid")), nullptr);
  EXPECT_FALSE(idw->Running());
}

// 7.125 has an exact binary form, so it is a true half at two decimals: 712.5 goes to the even 712
// and gives 7.12. Rounding halves up would give 7.13, and 13 instead of 12 for 12.5.
TEST_F(MapGenerators, ValuesRoundHalvesToTheEvenNeighbour) {
  struct TCase {
    double Value;
    qint32 Decimals;
    double Expected;
  };
  for (const TCase& c : {TCase{12.5, 0, 12}, TCase{13.5, 0, 14}, TCase{-2.5, 0, -2}, TCase{1.23456, 2, 1.23},
                         TCase{7.125, 2, 7.12}, TCase{42, 0, 42}})
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.Value, c.Decimals), c.Expected) << c.Value;
}

// The IDW grid saved to a file becomes a pixel layer of the map for the vectorisers.
class GridVectorisers : public MapGenerators {
 protected:
  // The grid goes through a file so that the vectorisers get it as they would any pixel layer of
  // the map. The preview is emptied in between, so that what is found there later comes from the
  // generator under test.
  void SetUp() override {
    MapGenerators::SetUp();
    TVClass_VORE_Interpolation* idw = RunIDW(kWells);
    GridFile = Dir.filePath(QStringLiteral("grid.tif"));
    idw->SaveData(GridFile);
    Preview.Clear();
    auto pixel = std::make_unique<TGIS_LayerPixel>();
    pixel->Open(GridFile);
    pixel->Caption = GridFile;
    GridElement = static_cast<TVClass_VORE_LayerElementar*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
    // The layer passes into the element here and pixel is empty afterwards. GridElement itself is
    // a plain pointer to an element in the map's collection, so it must not be used after the map
    // is gone.
    GridElement->SetTatukLayer(std::move(pixel));
  }
  // The values stored on the contour lines of a run over the grid.
  QSet<double> ContourValues(double AInterval, double ABase, quint8 ADecimals) {
    auto* contour = Make<TVClass_VORE_ContourLine>();
    contour->MapPreview_InitByLayer(GridElement);
    // Set after MapPreview_InitByLayer, which gives new settings a spacing and a base proposed for
    // the grid and would overwrite values set earlier.
    contour->SetInterval(AInterval);
    contour->SetBase(ABase);
    contour->SetDecimals(ADecimals);
    contour->MapPreview_UpdateSources();
    contour->Execute();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one. If the layer is missing, the set stays empty and the
    // caller's check fails.
    EXPECT_TRUE(WaitForGenerator(*contour, 20000));
    QSet<double> values;
    if (auto* lines = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("ContourLines"))))
      for (qint32 i = 0; i < lines->ShapeCount(); ++i)
        values.insert(lines->FieldVariant(i, QStringLiteral("LINEVALUE")).toDouble());
    return values;
  }
  QString GridFile;
  TVClass_VORE_LayerElementar* GridElement = nullptr;
};

TEST_F(GridVectorisers, ContourLinesLieOnTheLevelsAndCarryRoundedValues) {
  auto* contour = Make<TVClass_VORE_ContourLine>();
  contour->MapPreview_InitByLayer(GridElement);
  EXPECT_GT(contour->Interval(), 0);  // proposed for the grid (values 10 to 40)
  contour->SetInterval(5);
  contour->SetBase(0);
  contour->SetDecimals(0);
  contour->MapPreview_UpdateSources();
  ASSERT_TRUE(contour->CanExecute());
  contour->Execute();
  // Asked before the event loop has run, so the generator still counts as running and refuses a
  // second start.
  EXPECT_EQ(contour->CanExecuteHint(), GetMsgText(10311));
  ASSERT_TRUE(WaitForGenerator(*contour, 20000));
  EXPECT_TRUE(contour->GetFinishedMessage().isEmpty()) << contour->GetFinishedMessage().toStdString();
  auto* lines = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("ContourLines")));
  ASSERT_NE(lines, nullptr);
  QSet<double> levels;
  for (qint32 i = 0; i < lines->ShapeCount(); ++i) levels.insert(lines->FieldVariant(i, QStringLiteral("LINEVALUE")).toDouble());
  // Every level of the spacing inside the range 10 to 40; the edge levels only where a cell
  // reaches them in single precision.
  EXPECT_TRUE(levels.contains(QSet<double>{15, 20, 25, 30, 35}));
  // The reverse of the check above: no line may carry a value off the spacing or outside the
  // grid's range.
  EXPECT_TRUE((QSet<double>{10, 15, 20, 25, 30, 35, 40}).contains(levels));
  EXPECT_EQ(lines->ParamsList.Text(QStringLiteral("Label.Field")), QStringLiteral("LINEVALUE"));
  // The fallback is the opposite of the expected value, here and in the later check of the hidden
  // labels, so an entry that was not written fails the test instead of passing by default.
  EXPECT_TRUE(lines->ParamsList.Boolean(QStringLiteral("Label.Visible"), false));

  // Without the attribute switch the field stays, empty, and the labels are hidden.
  contour->SetUseAttributeField(false);
  contour->Execute();
  ASSERT_TRUE(WaitForGenerator(*contour, 20000));
  // Fetched again because the second run replaces the layer of this name. The pointer from the
  // first run must not be used any more.
  lines = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("ContourLines")));
  ASSERT_NE(lines, nullptr);
  ASSERT_GT(lines->ShapeCount(), 0);
  EXPECT_GE(lines->FindField(QStringLiteral("LINEVALUE")), 0);
  EXPECT_TRUE(lines->FieldValue(0, QStringLiteral("LINEVALUE")).isEmpty());
  EXPECT_FALSE(lines->ParamsList.Boolean(QStringLiteral("Label.Visible"), true));

  const QString shp = Dir.filePath(QStringLiteral("lines.shp"));
  contour->SaveData(shp);
  EXPECT_TRUE(QFileInfo::exists(shp));
  TFileSuggestionList suggestions;
  contour->GetSuggestionSaveFileNames(suggestions);
  EXPECT_EQ(suggestions.at(0)->FileName, QStringLiteral("grid.tif_contour"));
}

// Lines at the halves 10.5, 11.5, ... stored without decimals go to the even neighbour.
TEST_F(GridVectorisers, HalfLevelsAreStoredAtTheEvenNeighbour) {
  // With base 0.5 and spacing 1 the levels are 11.5, 12.5, 13.5, 14.5 and so on. Halves to even
  // store them as 12, 12, 14, 14, so two neighbouring lines share a value and an odd one shows
  // another rounding rule.
  const QSet<double> stored = ContourValues(1, 0.5, 0);
  EXPECT_TRUE(stored.contains(QSet<double>{12, 14}));  // 12.5 and 13.5 (and 11.5)
  for (double value : stored) EXPECT_EQ(std::fmod(value, 2.0), 0.0) << value;
}

TEST_F(GridVectorisers, StoredSettingsKeepTheirSpacingAndNewOnesTakeTheProposal) {
  auto* stored = Make<TVClass_VORE_ContourLine>();
  stored->SetInterval(7);
  stored->SetBase(3);
  TVardokStream stream;
  stored->SaveVardokClassToStream(stream);
  auto* loaded = Make<TVClass_VORE_ContourLine>();
  // Writing leaves the position at the end of the stream, so it is set back before reading.
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(loaded->WasLoaded());
  auto* fresh = Make<TVClass_VORE_ContourLine>();
  // Both get the same layer after one has been loaded. The proposal for the grid may fill in the
  // new settings but must leave the stored 7 and 3 alone.
  for (TVClass_VORE_ContourLine* contour : {loaded, fresh}) contour->MapPreview_InitByLayer(GridElement);
  EXPECT_DOUBLE_EQ(loaded->Interval(), 7);
  EXPECT_DOUBLE_EQ(loaded->Base(), 3);
  // The grid's values run from about 10 to 40: ten lines about 3 apart.
  EXPECT_DOUBLE_EQ(fresh->Interval(), 2);
  EXPECT_DOUBLE_EQ(fresh->Base(), 10);
}

// The levels of our lines are those gdal_contour draws on the same grid with the same spacing.
TEST_F(GridVectorisers, ContourLevelsEqualThoseOfGdalContour) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
  if (program.isEmpty()) GTEST_SKIP() << "gdal_contour is not installed";
  for (const double interval : {2.5, 5.0}) {
    SCOPED_TRACE(interval);
    auto* contour = Make<TVClass_VORE_ContourLine>();
    contour->MapPreview_InitByLayer(GridElement);
    contour->SetInterval(interval);
    contour->SetBase(0);
    // One decimal is needed for the spacing of 2.5: without decimals the level 12.5 would be
    // stored as 12 and could not match the reference.
    contour->SetDecimals(1);
    contour->MapPreview_UpdateSources();
    contour->Execute();
    ASSERT_TRUE(WaitForGenerator(*contour, 20000));
    auto* lines = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("ContourLines")));
    ASSERT_NE(lines, nullptr);
    QSet<double> ours;
    for (qint32 i = 0; i < lines->ShapeCount(); ++i) ours.insert(lines->FieldVariant(i, QStringLiteral("LINEVALUE")).toDouble());

    // The spacing is part of the name, so the second pass writes a file of its own and does not
    // meet the one from the first.
    const QString reference = Dir.filePath(QStringLiteral("gdal_%1.shp").arg(interval));
    // The base of 0 set above corresponds to -off 0, so both sides draw their levels from the same
    // origin. The call waits for the program and returns its exit code, 0 on success.
    ASSERT_EQ(QProcess::execute(program, {QStringLiteral("-q"), QStringLiteral("-a"), QStringLiteral("ELEV"),
                                          QStringLiteral("-i"), QString::number(interval), QStringLiteral("-off"),
                                          QStringLiteral("0"), GridFile, reference}),
              0);
    QSet<double> theirs;
    OGRDataSourceH source = OGROpen(reference.toUtf8().constData(), 0, nullptr);
    ASSERT_NE(source, nullptr);
    OGRLayerH layer = OGR_DS_GetLayer(source, 0);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
      theirs.insert(OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "ELEV")));
      // OGR hands each feature to the caller, who has to free it. The layer belongs to the data
      // source and is not freed separately.
      OGR_F_Destroy(feature);
    }
    OGR_DS_Destroy(source);
    // Two empty sets would be equal too, so the reference must have found lines before the
    // comparison means anything.
    EXPECT_FALSE(theirs.isEmpty());
    EXPECT_EQ(ours, theirs);
  }
}

// Neither generator has been given a layer, so the spacing and the tolerance are judged on their
// own. Zero is refused like a negative value.
TEST_F(GridVectorisers, SpacingAndToleranceMustBePositive) {
  auto* contour = Make<TVClass_VORE_ContourLine>();
  auto* polygons = Make<TVClass_VORE_Polygonizer>();
  for (double value : {0.0, -1.0}) {
    contour->SetInterval(value);
    polygons->SetTolerance(value);
    EXPECT_EQ(contour->CanExecuteHint(), GetMsgText(10296));
    EXPECT_EQ(polygons->CanExecuteHint(), GetMsgText(11109));
  }
}

TEST_F(GridVectorisers, PolygonsCoverTheGridByValueClasses) {
  auto* polygons = Make<TVClass_VORE_Polygonizer>();
  polygons->MapPreview_InitByLayer(GridElement);
  polygons->MapPreview_UpdateSources();
  polygons->SetTolerance(10);
  polygons->SetDecimals(0);
  polygons->Execute();
  EXPECT_EQ(polygons->CanExecuteHint(), GetMsgText(10311));
  ASSERT_TRUE(WaitForGenerator(*polygons, 20000));
  EXPECT_EQ(polygons->CanExecuteHint(), QString());
  EXPECT_TRUE(polygons->GetFinishedMessage().isEmpty()) << polygons->GetFinishedMessage().toStdString();
  auto* layer = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("Polygons")));
  ASSERT_NE(layer, nullptr);
  QList<double> values;
  double area = 0;
  for (qint32 i = 0; i < layer->ShapeCount(); ++i) {
    values << layer->FieldVariant(i, QStringLiteral("AREAVALUE")).toDouble();
    // CloneGeometry hands out a copy, and the owner object frees it at the end of each pass.
    TGISGeometryOwner g(layer->CloneGeometry(i));
    area += OGR_G_Area(g.G);
  }
  EXPECT_EQ(values, (QList<double>{10, 20, 30, 40}));  // one shape per class without splitting
  // The classes together cover the 100 x 50 extent exactly: a gap between them would make the sum
  // smaller than 5000, an overlap larger.
  EXPECT_NEAR(area, 100.0 * 50.0, 1e-6);
  EXPECT_EQ(layer->Transparency, 50);
  EXPECT_EQ(layer->ParamsList.Color(QStringLiteral("Area.OutlineColor"), 0), 0xFF000000u);
  EXPECT_TRUE(layer->ParamsList.Boolean(QStringLiteral("Label.Visible"), false));

  // Split, every part is a shape of its own and the second run replaces the first.
  polygons->SetSplitShapes(true);
  polygons->Execute();
  ASSERT_TRUE(WaitForGenerator(*polygons, 20000));
  layer = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("Polygons")));
  ASSERT_NE(layer, nullptr);
  QSet<double> classes;
  double splitArea = 0;
  for (qint32 i = 0; i < layer->ShapeCount(); ++i) {
    classes.insert(layer->FieldVariant(i, QStringLiteral("AREAVALUE")).toDouble());
    TGISGeometryOwner g(layer->CloneGeometry(i));
    // Flattening drops the dimension flags from the type, so this tells a single polygon from a
    // multipolygon whether or not it has heights.
    EXPECT_EQ(wkbFlatten(OGR_G_GetGeometryType(g.G)), wkbPolygon);
    splitArea += OGR_G_Area(g.G);
  }
  // A class may now fall into several parts, so there are at least four shapes and the values are
  // gathered in a set. The area must not change by splitting.
  EXPECT_GE(layer->ShapeCount(), 4);
  EXPECT_EQ(classes, (QSet<double>{10, 20, 30, 40}));
  EXPECT_NEAR(splitArea, 100.0 * 50.0, 1e-6);
}

// Cells without data (the grid cut to a triangle) give polygons only when asked to.
TEST_F(GridVectorisers, EmptyCellsMakePolygonsOnlyWhenNotIgnored) {
  AddLayer(QStringLiteral("Areas"), {{"POLYGON ((10 10, 60 10, 10 40, 10 10))", 1}});
  auto* clip = Make<TVClass_VORE_Clipping>();
  clip->MapPreview_InitByLayer(GridElement);
  clip->SetPolygonLayerName(QStringLiteral("Areas"));
  clip->MapPreview_UpdateSources();
  Preview.SetVisibleExtent(TGIS_Extent{0, 0, 100, 50});
  // The click picks the polygon to cut with: x = 80 / 4 = 20 and, counted down from the top edge,
  // y = 50 - 120 / 4 = 20. It comes after the extent is set, since another view would put the same
  // pixel elsewhere on the map.
  Preview.MouseDown(mbLeft, {80, 120});  // (20, 20) at 4 pixels a unit
  ASSERT_TRUE(clip->CanExecute()) << clip->CanExecuteHint().toStdString();
  clip->Execute();
  const QString cutFile = Dir.filePath(QStringLiteral("cut.tif"));
  // Saved straight after Execute without waiting, unlike the other generators here: the cut is
  // complete when that call returns.
  clip->SaveData(cutFile);
  Preview.Clear();
  auto pixel = std::make_unique<TGIS_LayerPixel>();
  pixel->Open(cutFile);
  auto* cut = static_cast<TVClass_VORE_LayerElementar*>(
      Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
  cut->SetTatukLayer(std::move(pixel));

  struct TCase {
    bool IgnoreNoData;
    double MinArea, MaxArea;  // the triangle is 750; the saved grid 60 x 30, the view's shape about it
  };
  // The triangle's area is 50 * 30 / 2 = 750. The range is wide because cells on its slanting side
  // are kept or dropped whole. With the empty cells included, the full rectangle counts, 60 * 30 =
  // 1800.
  for (const TCase& c : {TCase{true, 700, 800}, TCase{false, 1790, 1810}}) {
    auto* polygons = Make<TVClass_VORE_Polygonizer>();
    polygons->MapPreview_InitByLayer(cut);
    polygons->MapPreview_UpdateSources();
    polygons->SetTolerance(10);
    polygons->SetIgnoreNoData(c.IgnoreNoData);
    polygons->Execute();
    ASSERT_TRUE(WaitForGenerator(*polygons, 20000));
    auto* layer = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("Polygons")));
    ASSERT_NE(layer, nullptr);
    double area = 0;
    for (qint32 i = 0; i < layer->ShapeCount(); ++i) {
      TGISGeometryOwner g(layer->CloneGeometry(i));
      area += OGR_G_Area(g.G);
    }
    EXPECT_GT(area, c.MinArea) << c.IgnoreNoData;
    EXPECT_LT(area, c.MaxArea) << c.IgnoreNoData;
    // Removes this case's polygons, so the next one cannot find them in place of its own result.
    Preview.Clear();
  }
}

}  // namespace
