// A cross section of the pool's boreholes inside a graphic document: each placed
// borehole gets a layer of its own with one single-object frame holding an element per
// scene, loaded from the database, and the section puts frames and elements on the paper
// by distance along the line and elevation.

#include <gtest/gtest.h>

#include <memory>

#include <QProcess>
#include <QTemporaryDir>

#include "../../elements/element_fixtures.h"
#include "framework/classes/translation_types.h"
#include "core/vardok_error.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/logs/elements/draw_log.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/draw_options.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_hor_scale.h"
#include "graphics/sections/crosssections/section_object_info.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/links/object_type_vars.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_def.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

using borehole_pool::kProject;

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Each test gets its own borehole database, graphic document and query. Tests place boreholes with
// PlaceBoreholes, let the section build its elements through SectionObjectsChanged, and then look
// the results up again through Object, FrameOf and SceneElement. Nothing is drawn or calculated on
// paper until a test calls CalcAllDraw itself.
class SectionFrames : public ::testing::Test {
 protected:
  // Runs once for each suite, and the two fixtures derived from this one inherit it. The
  // translation types are global and outlive a suite, hence the check before creating them; the
  // hooks are emptied by TearDownTestSuite and so are set again every time.
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
    if (!VardokTranslationTypes) CreateVardokTranslationTypes();
    // The scale bar's unit names are the GIS's, lent to the queries as core start does.
    SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  }
  static void TearDownTestSuite() { SetCoordinateTransformationHooks({}); }
  // The pool has to be open before boreholes are relocated in it. A failed ASSERT in SetUp keeps
  // the test body from running, so tests can rely on a database and a linked frame class without
  // checking again.
  void SetUp() override {
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    // The section makes its frames by class id; naming the class links it into the test.
    ASSERT_EQ(GetVardokClass(137), TVClass_SObjectFrame::StaticClass());
    // Along one east-west line: 0, 25 and 60 m from the first.
    Pool.Locate(1, 3500000, 5800000);
    // The first argument is the borehole number, then easting and northing in metres. Equal
    // northings put all three on one straight line, so the distance along the section is simply
    // the difference of the eastings.
    Pool.Locate(2, 3500025, 5800000);
    Pool.Locate(3, 3500060, 5800000);
    // The hits that PlaceBoreholes adds carry kProject, so the query result is told of that
    // project first. The section's project list, used by the test of an object that cannot be
    // loaded, gets its entry by way of this query too.
    Query = TVClass_VQQuery::CreateRoot();
    auto project = TVClass_ProjectParams::CreateRoot();
    project->SetPrjID(kProject);
    project->SetPrjDatabaseName(S("a"));
    Query->GetQueryResult()->CheckAddProject(project.get());
    // The default scenes fill the indexes 0 to 3 that the scene constants below stand for. Tests
    // that add scenes of their own keep the pointer AddScene returns instead of counting on an
    // index.
    Section()->SectionScenes()->CheckDefaultScenes();
    TVClass_SectionParams* params = Section()->SectionParams();
    // Expected paper positions rest on these scales and on the origin 500, 500. Paper units are
    // tenths of a millimetre: at 1:1000 borehole 2, 25 m along, comes to 500 + 250 = 750.
    params->SetHorizontalScale(1000);
    params->ScaleParams()->SetScale(100);
    params->SetXPosition(500);
    params->SetYPosition(500);
  }
  // Takes things down from the user to the used: the document with its section and frames, then
  // the query whose hits were given to the section, and the database last. Leaving this to the
  // members' destructors would release the query before the document.
  void TearDown() override {
    Graphic.reset();
    Query.reset();
    Pool.Close();
  }

  // The section is asked of the document on every call, so a result must not be used once Graphic
  // has been reset.
  TVClass_Section* Section() const { return Graphic->GetObjectAs<TVClass_Section>(8); }

  // The boreholes enter the section as query hits and sit on the vertices of its line.
  void PlaceBoreholes(std::initializer_list<qint32> ANumbers) {
    // The order of the numbers is the order of the vertices, and so the direction of the section:
    // {3, 1} makes borehole 3 the start of the line. Numbers from several calls continue the same
    // line.
    for (const qint32 n : ANumbers) {
      TVClass_VQResultObject* hit = Query->GetQueryResult()->Objects()->AddLocationObject(
          kProject, n, S("Hole ") + QString::number(n));
      // An ASSERT in a helper leaves only the helper. If a hit is refused, the remaining boreholes
      // are not placed, the failure is recorded, and the calling test still goes on.
      TVClass_SectionObject* o = Section()->AddQueryResult(*Query, *hit);
      ASSERT_NE(o, nullptr);
      // The vertex takes the coordinates the section calculated for the object, not the ones given
      // to the pool, so the object lies exactly on the line and counts as placed directly, without
      // projection.
      Section()->SectionPoints()->AddPoint(o->XCalcCoord(), o->YCalcCoord(), 0, 0, kProject, qint16(n));
      o->SetPositionType(spt_direct);
    }
  }

  // The lookup goes by project and location number. After a test changes an object's location
  // number, this no longer finds it under the old one, so such a test has to hold on to the
  // pointer.
  TVClass_SectionObject* Object(qint16 ALocationID) const {
    return Section()->SectionObjects()->ReturnBrg(kProject, ALocationID);
  }

  // Gives null for an object that has no frame. The object itself must exist in the section, since
  // it is dereferenced unchecked.
  TVClass_GraphicGroup* FrameOf(qint16 ALocationID) const {
    return dynamic_cast<TVClass_GraphicGroup*>(Object(ALocationID)->ObjectFrame);
  }

  // The frame's element of the scene; nil when the frame has none.
  TVClass_GraphicElementar* SceneElement(qint16 ALocationID, qint32 ASceneIndex) const {
    // An element belongs to a scene when both its type and its name identifier match the scene's.
    // The type alone would not do: the left and right depth scales, for one, are scenes of their
    // own.
    const TVClass_SectionScene* scene = Section()->SectionScenes()->Scene(ASceneIndex);
    TVClass_GraphicGroup* frame = FrameOf(ALocationID);
    return frame ? frame->GroupObjects()->FindByName(scene->SceneObjectType(), scene->SceneElementNameIdent())
                 : nullptr;
  }

  // Looks at the document's top-level elements only; what lies inside a frame's group is not
  // visited. A borehole with one frame holding a log, a name and a scale therefore counts as 1.
  qint32 FramesOnLayer(qint32 ALayer) const {
    qint32 count = 0;
    const TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
    for (qint32 i = 0; i < list->Count(); ++i)
      if (const TVClass_GraphicElementar* e = list->Element(i);
          e && e->Basic()->Ident() == VLOT_SObjectFrame && e->Basic()->Layer() == ALayer)
        ++count;
    return count;
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_VQQuery> Query;
};

// Scene indexes of the default scenes.
constexpr qint32 kLogScene = 0, kNameScene = 1, kLeftScale = 2, kRightScale = 3;

// Checks a first build and then a repeated update. The first has to create layer, frame and scene
// elements for each borehole; the second has to recognise them and leave them in place.
TEST_F(SectionFrames, EveryPlacedBoreholeGetsALayerWithOneLoadedFrame) {
  PlaceBoreholes({1, 2, 3});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  for (const qint16 n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const TVClass_SectionObject* o = Object(n);
    ASSERT_NE(o->GraphicLayerID(), 0);
    EXPECT_EQ(Graphic->LAYER_GetName(o->GraphicLayerID()), S("Cross-section: Hole ") + QString::number(n));
    EXPECT_TRUE(Graphic->LAYER_IsSectionObjectLayer(o->GraphicLayerID()));
    EXPECT_EQ(FramesOnLayer(o->GraphicLayerID()), 1);
    ASSERT_NE(FrameOf(n), nullptr);
    EXPECT_TRUE(FrameOf(n)->Basic()->Style() & 32);
    EXPECT_TRUE(o->CanUsedForConstruction());
    // A frame that keeps its object (no link to the database entry).
    EXPECT_TRUE(dynamic_cast<IVardokSectionObjectFrame*>(o->ObjectFrame)->SECTION_IsDataConnection());
    const TVClass_GraphicElementar* log = SceneElement(n, kLogScene);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Basic()->Layer(), o->GraphicLayerID());
    EXPECT_TRUE(log->Basic()->Style() & 32);
    EXPECT_NE(SceneElement(n, kNameScene), nullptr);
  }
  // A second update finds the frames it made and makes no new ones.
  const qint32 layer = Object(2)->GraphicLayerID();
  // The pointer is kept, not just the count: a frame that was deleted and made again would also
  // leave one frame on the layer, but other elements may still refer to the old one.
  TVClass_GraphicElementar* frame = Object(2)->ObjectFrame;
  Section()->SectionObjectsChanged(socfl_DimensionChanged);
  EXPECT_EQ(Object(2)->GraphicLayerID(), layer);
  EXPECT_EQ(Object(2)->ObjectFrame, frame);
  EXPECT_EQ(FramesOnLayer(layer), 1);
}

// The left scale belongs to the first borehole along the line and the right scale to the last, so
// the middle one has neither. The log and name scenes are not bound to an end.
TEST_F(SectionFrames, SideScenesShowOnlyAtTheirEnd) {
  PlaceBoreholes({1, 2, 3});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  struct TCase {
    qint16 Object;
    bool Left, Right;
  } const cases[] = {{1, true, false}, {2, false, false}, {3, false, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Object);
    EXPECT_EQ(SceneElement(c.Object, kLeftScale) != nullptr, c.Left);
    EXPECT_EQ(SceneElement(c.Object, kRightScale) != nullptr, c.Right);
  }
}

// With a single borehole the first and the last object are the same, so its frame has to hold both
// scales at once.
TEST_F(SectionFrames, AnOnlyObjectShowsBothEnds) {
  PlaceBoreholes({2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_NE(SceneElement(2, kLeftScale), nullptr);
  EXPECT_NE(SceneElement(2, kRightScale), nullptr);
}

TEST_F(SectionFrames, ASectionLogHasABoreholeOfWidth100) {
  PlaceBoreholes({1});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  auto* log = dynamic_cast<TVClass_DrawLog*>(SceneElement(1, kLogScene));
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->TRCBSWide, 100);
}

TEST_F(SectionFrames, ASceneTheObjectNoLongerShowsLeavesItsFrame) {
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  ASSERT_NE(SceneElement(1, kNameScene), nullptr);
  // Takes the scene off one object's own list. The scene itself stays in the section, which is why
  // borehole 2 keeps its name and borehole 1 its log.
  Object(1)->SceneIDs()->DeleteID(Section()->SectionScenes()->Scene(kNameScene)->ID());
  Section()->SectionObjectsChanged(socfl_SceneObjectsChanged);
  EXPECT_EQ(SceneElement(1, kNameScene), nullptr);
  EXPECT_NE(SceneElement(2, kNameScene), nullptr);
  EXPECT_NE(SceneElement(1, kLogScene), nullptr);
}

TEST_F(SectionFrames, AnUnplacedObjectLosesItsLayerAndEverythingOnIt) {
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  // Saved beforehand, because clearing the object sets its layer number to 0 and the old layer
  // could not be checked afterwards.
  const qint32 layer = Object(2)->GraphicLayerID();
  // Changing the position type only marks the object as unplaced; the update that follows removes
  // frame and layer. The object stays in the section and can still be found, now with layer 0 and
  // no frame.
  Object(2)->SetPositionType(spt_none);
  Section()->SectionObjectsChanged(socfl_DeleteObject);
  EXPECT_EQ(Object(2)->GraphicLayerID(), 0);
  EXPECT_EQ(Object(2)->ObjectFrame, nullptr);
  EXPECT_EQ(FramesOnLayer(layer), 0);
  EXPECT_EQ(Graphic->LAYER_GetNumber(S("Cross-section: Hole 2")), -1);
  EXPECT_NE(Object(1)->ObjectFrame, nullptr);
}

TEST_F(SectionFrames, AnObjectThatCannotBeLoadedRaisesTheSectionsMessage) {
  PlaceBoreholes({1});
  // The database no longer holds the object the section placed.
  TObjectLOCRegistry row;
  // The registry row gives object 77 coordinates 10 m along the line, enough to be added and
  // placed like any other. It is entered directly, not as a query hit, and fails only when its
  // frame has to load it from the database.
  row.XCOORD = 3500010;
  row.YCOORD = 5800000;
  TVClass_SectionObject* gone =
      Section()->AddSectionObject(*Section()->ProjectList()->Project(0), 77, row, S("Gone"));
  ASSERT_NE(gone, nullptr);
  Section()->SectionPoints()->AddPoint(gone->XCalcCoord(), gone->YCalcCoord(), 0, 0, kProject, 77);
  gone->SetPositionType(spt_direct);
  try {
    // CheckSectionObjects is called directly and lets the error out as an exception. FAIL returns
    // from the test and does not throw, so reaching it is not mistaken for the expected error by
    // the catch below.
    Section()->CheckSectionObjects(socfl_RecalcAllObjects);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(GetErrorText(e, false).contains(S("A referenced object in the cross-section could not be loaded")))
        << GetErrorText(e, false).toStdString();
  }
}

TEST_F(SectionFrames, WithoutADocumentNothingIsBuilt) {
  // A section created on its own has no document to put layers or frames in. The update must then
  // return quietly and leave even a placed object with layer 0 and no frame.
  auto section = TVClass_Section::CreateRoot();
  section->SectionScenes()->CheckDefaultScenes();
  auto* o = section->SectionObjects()->AddClassToCollection<TVClass_SectionObject>();
  o->SetPositionType(spt_direct);
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_EQ(o->GraphicLayerID(), 0);
  EXPECT_EQ(o->ObjectFrame, nullptr);
}

// ---- Paper layout ------------------------------------------------------------------------------

TEST_F(SectionFrames, ObjectsGoAlongByDistanceAndDownByElevation) {
  // Boreholes 1 and 3 keep the pool's 52.4 m, which becomes the highest elevation and lies at
  // YPosition. Borehole 2 is 52.4 - 50.4 = 2 m lower, at 1:100 that is 200 units down, so its PapY
  // is 500 + 200 = 700.
  Pool.Elevate(2, 50.4);
  PlaceBoreholes({1, 2, 3});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_DOUBLE_EQ(Section()->MaxElevation, 52.4);
  struct TCase {
    qint16 Object;
    qint32 PapX, PapY;
  } const cases[] = {
      // 1:1000 puts a metre at 10 units from XPosition; 1:100 a metre at 100 units down.
      {1, 500, 500},
      {2, 750, 700},
      {3, 1100, 500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Object);
    EXPECT_EQ(Object(c.Object)->PapX, c.PapX);
    EXPECT_EQ(Object(c.Object)->PapY, c.PapY);
  }
  // The name stands above the object's top, the log hangs from it.
  const TVClass_GraphicElementar* name = SceneElement(2, kNameScene);
  ASSERT_NE(name, nullptr);
  // The name's position is the object's paper top less 50 units. The log's own upper left corner
  // lies above the point it hangs from by BasePY, which is why that is subtracted in the log's
  // check below.
  EXPECT_EQ(name->Basic()->YPos(), 700 - 50);
  const TVClass_GraphicElementar* log = SceneElement(2, kLogScene);
  EXPECT_EQ(log->Basic()->YPos(), 700 - log->Basic()->BasePY());
  // The section's extent has to reach beyond the last borehole's axis at 1100 and the lowest top
  // at 700, since scales and logs take up room to the right of and below them.
  EXPECT_GT(Section()->SchnittLCMM, 1100);
  EXPECT_GT(Section()->SchnittHCMM, 700);
}

TEST_F(SectionFrames, AnObjectWithoutElevationTakesTheAverageOfTheOthers) {
  Pool.Elevate(1, 100);
  // An elevation of 9999 counts as none. It must be left out of the average as well as replaced by
  // it: with borehole 2 included the result would be (100 + 9999) / 2 = 5049.5 instead of 100.
  Pool.Elevate(2, 9999);
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_DOUBLE_EQ(Object(1)->Elevation, 100);
  EXPECT_DOUBLE_EQ(Object(2)->Elevation, 100);
}

TEST_F(SectionFrames, TheCutLevelsEndTheFramesDepthRange) {
  // With the ground at 112 m, the level 100 m lies 12 m deep. When both cuts are set the shallower
  // one holds, here 8 m instead of 12. A level of 120 m would give a depth of -8, so the range
  // ends at 0.01 and stays above zero.
  Pool.Elevate(1, 112);
  PlaceBoreholes({1});
  TVClass_SectionParams* params = Section()->SectionParams();
  struct TCase {
    const char* Name;
    bool CutAbsolute;
    double Absolute;
    bool CutGOK;
    double GOK;
    bool AutoRange;
    double RangeTo;
  } const cases[] = {
      {"no cut", false, 0, false, 0, true, 0},
      {"absolute level 100 m", true, 100, false, 0, false, 12},
      {"absolute and 8 m below ground", true, 100, true, 8, false, 8},
      {"8 m below ground only", false, 0, true, 8, false, 8},
      {"a level above the top", true, 120, false, 0, false, 0.01},
  };
  // All four cut settings are written in each round, so no cut is left over from the case before.
  // Without any cut the frame goes back to finding its range by itself, with RangeTo at 0.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    params->SetCutAbsolute(c.CutAbsolute);
    params->SetCutAbsoluteValue(c.Absolute);
    params->SetCutGOK(c.CutGOK);
    params->SetCutGOKValue(c.GOK);
    Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
    const TVClass_ScaleParams* range = FrameOf(1)->INFO_GetScaleParams();
    EXPECT_EQ(range->AutoRange(), c.AutoRange);
    EXPECT_NEAR(range->RangeTo(), c.RangeTo, 1e-9);
  }
}

TEST_F(SectionFrames, FinishingWithALinkRelinksTheFrames) {
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  // The callback answers the question put at finishing: it asks for linked frames through ALink
  // and lets the finishing go on by returning true. Linked frames then report false from
  // SECTION_IsDataConnection, the opposite of a freshly built frame.
  ASSERT_TRUE(Section()->FinishSection(false, [](TV_Vardok*, bool, bool& ALink) {
    ALink = true;
    return true;
  }));
  for (const qint16 n : {1, 2})
    EXPECT_FALSE(dynamic_cast<IVardokSectionObjectFrame*>(Object(n)->ObjectFrame)->SECTION_IsDataConnection()) << n;
}

TEST_F(SectionFrames, AnnotationsSpanThePlacedObjects) {
  TVClass_SectionScenes* scenes = Section()->SectionScenes();
  // These two scenes make one element each for the whole section, not one per borehole. They are
  // therefore looked up with the section's FindSceneElement and not in a frame.
  TVClass_SectionScene* scale = scenes->AddScene(S("Scale"), VLOT_DrawSectionHorScale, ssot_right);
  TVClass_SectionScene* info = scenes->AddScene(S("Info"), VLOT_DrawSectionObjectInfo, ssot_right);
  ASSERT_NE(scale, nullptr);
  ASSERT_NE(info, nullptr);
  PlaceBoreholes({1, 2, 3});
  // The cases build on one another: the second unplaces boreholes 1 and 3 from the state the first
  // one left. Borehole 2 stays at 750, since the line keeps its vertices, and the end is put at
  // 750 + 10 so that the span is not zero.
  struct TCase {
    const char* Name;
    std::initializer_list<qint16> Unplaced;
    qint32 Count, Start, End;
  } const cases[] = {
      {"three objects", {}, 3, 500, 1100},
      // One object left: the annotations still span 10 units.
      {"the middle one alone", {1, 3}, 1, 750, 760},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const qint16 n : c.Unplaced) Object(n)->SetPositionType(spt_none);
    Section()->SectionObjectsChanged(socfl_DeleteObject);
    auto* bar = dynamic_cast<TVClass_DrawSectionHorScale*>(Section()->FindSceneElement(*scale));
    ASSERT_NE(bar, nullptr);
    const TVClass_SectionHorScalePosition* position = bar->SectionHorScale()->SectionHorScalePosition();
    EXPECT_EQ(position->SectionHorScale(), 1000);
    // The bar starts and ends at the first and last object's axis, each moved by an offset from
    // the bar's own settings. XWide is a width, so the right edge is XPos plus XWide.
    EXPECT_EQ(bar->Basic()->XPos(), c.Start + position->StartOffsetX());
    EXPECT_EQ(bar->Basic()->XPos() + bar->Basic()->XWide(), c.End + position->EndOffsetX());
    auto* row = dynamic_cast<TVClass_DrawSectionObjectInfo*>(Section()->FindSceneElement(*info));
    ASSERT_NE(row, nullptr);
    const TVClass_SectionObjectTexts* texts = row->SectionObjectInfo()->SectionObjectTexts();
    // Only placed objects get a text, in their order along the line, so text 0 belongs to the
    // first object still placed.
    ASSERT_EQ(texts->Count(), c.Count);
    EXPECT_EQ(texts->Text(0)->ObjectPosition(), c.Start);
  }
}

TEST_F(SectionFrames, TheHorizontalScaleShowsTheUnitOfTheSectionsEPSGSystem) {
  TVClass_SectionScene* scene =
      Section()->SectionScenes()->AddScene(S("Scale"), VLOT_DrawSectionHorScale, ssot_right);
  PlaceBoreholes({1, 2});
  auto* sceneScale = dynamic_cast<TVClass_SectionHorScale*>(scene->SceneObject());
  ASSERT_NE(sceneScale, nullptr);
  // The order of the cases matters. An EPSG system sets both the unit and the automatic type; the
  // two last cases switch the type to manual and must still show the degree sign left by the
  // geographic system before them.
  struct TCase {
    const char* Name;
    TCoordinateHandlingMode Mode;
    quint32 EPSG;
    TSectionHorScaleUnitType Type;
    const char* Symbol;
    const char* Final;
  } const cases[] = {
      {"UTM in metres", chm_UseEPSG, 25832, shscalelu_auto, "m", "m"},
      {"a state plane in US feet", chm_UseEPSG, 2263, shscalelu_auto, "ft", "ft"},
      {"geographic degrees", chm_UseEPSG, 4326, shscalelu_auto, "\u00B0", "\u00B0"},
      // Without an EPSG system the unit typed stays: here the last one shown.
      {"no system", chm_UseEPSG, 0, shscalelu_manual, "\u00B0", "\u00B0"},
      {"no conversion by EPSG", chm_None, 25832, shscalelu_manual, "\u00B0", "\u00B0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Section()->SectionParams()->SetCoordinateHandlingMode(c.Mode);
    Section()->SectionParams()->SetEPSG(c.EPSG);
    Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
    auto* bar = dynamic_cast<TVClass_DrawSectionHorScale*>(Section()->FindSceneElement(*scene));
    ASSERT_NE(bar, nullptr);
    // The element on the paper and the scene's own settings are separate objects, and an update
    // has to bring both to the same unit.
    for (const TVClass_SectionHorScale* settings : {bar->SectionHorScale(), sceneScale}) {
      EXPECT_EQ(settings->SectionHorScaleGraphic()->UnitType(), c.Type);
      EXPECT_EQ(settings->SectionHorScaleGraphic()->UnitSymbol(), S(c.Symbol));
    }
    EXPECT_EQ(bar->FFinalUnitSymbol, S(c.Final));
  }
  EXPECT_EQ(sceneScale->SectionHorScaleGraphic()->FSectionEPSG, 4326) << "the last system shown";
}

TEST_F(SectionFrames, TheProjectionOfThePageComesFromTheLeftmostFramesLog) {
  // The results the projection tests tell apart: 0 for success, 1 when there is no document or no
  // frame, 2 when the leftmost frame has no object or nothing that leads its drawing, 3 when the
  // leading element is not a log, and 4 when the section does not hold the frame's object.
  auto projection = TVClass_ProjectionParams::CreateRoot();
  // No frame in the document yet.
  EXPECT_EQ(Section()->SectionProjectionOK(projection.get()), 1);
  auto alone = TVClass_Section::CreateRoot();
  EXPECT_EQ(alone->SectionProjectionOK(projection.get()), 1) << "no document";

  // Puts borehole 1 lower than its neighbours, 52.4 - 48.5 = 3.9 m, so its paper top lies 390
  // units below the section's YPosition. This shows that the origin comes from the frame's log and
  // not from the section's own start.
  Pool.Elevate(1, 48.5);
  PlaceBoreholes({1, 2, 3});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  Graphic->CalcAllDraw();
  ASSERT_EQ(Section()->SectionProjectionOK(projection.get()), 0);
  // The leftmost frame is borehole 1's, at the start of the line: the axis and top of its
  // log are the paper origin, its ground level the world's.
  EXPECT_EQ(projection->PaperPosX(), Object(1)->PapX);
  EXPECT_EQ(projection->PaperPosY(), Object(1)->PapY);
  // The world height is in hundredths of a metre, 48.5 m being 4850. The scales are divided by 100
  // accordingly: 1:1000 along gives 10 and 1:100 down gives 1.
  EXPECT_DOUBLE_EQ(projection->WorldPosY(), 4850);
  EXPECT_DOUBLE_EQ(projection->ScaleX(), 10);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 1);

  // A frame whose object the section no longer holds.
  TVClass_SectionObject* first = Object(1);
  // The frame still shows borehole 1, but the section now knows the object as 99 and finds none
  // for the frame. The number is put back straight after, as otherwise the check without logs
  // would not be reached with an intact section.
  first->SetLocationID(99);
  EXPECT_EQ(Section()->SectionProjectionOK(projection.get()), 4);
  first->SetLocationID(1);
  // Without their logs the frames have nothing that leads their drawing.
  Section()->DeleteScene(Section()->SectionScenes()->Scene(kLogScene));
  Graphic->CalcAllDraw();
  EXPECT_EQ(Section()->SectionProjectionOK(projection.get()), 2);
}

}  // namespace

// A single-object frame with an object whose drawing an element that is no log leads.
class TNoLogFrame : public TVClass_SObjectFrame {
  // Overrides the two questions the projection puts to a frame: which object it shows and which
  // element leads its drawing. The object is owned here; Master is a plain pointer to an element
  // that lives in the frame's group, and stays null until a test sets it.
  VARDOK_CLASS(TNoLogFrame, TVClass_SObjectFrame)

 public:
  TVClass_GraphicElementar* CALC_GetFrameMaster() const override { return Master; }
  TVClass_LoadedVardokObject* DATA_FrameFirstObject() const override { return Object.get(); }
  TVClass_GraphicElementar* Master = nullptr;
  std::unique_ptr<TVClass_LoadedVardokObject> Object = TVClass_LoadedVardokObject::CreateRoot();
};

VARDOK_IMPLEMENT_CLASS(TNoLogFrame, TVClass_SObjectFrame, 0)

namespace {

TEST_F(SectionFrames, AFrameWithoutALogGivesNoProjection) {
  PlaceBoreholes({1});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  // At x -100 this frame lies left of the section's start at 500 and so is the one the projection
  // is taken from. The identifier is set by hand to make it count as a single-object frame. It has
  // an object and a leading element, so only the missing log remains as the reason for 3.
  auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TNoLogFrame>();
  frame->SetElementPosition(-100, 0, 50, 50);
  frame->Basic()->SetIdent(VLOT_SObjectFrame);
  frame->Master = frame->GetGroupObjects()->AddClassToCollection<TTestElement>();
  auto projection = TVClass_ProjectionParams::CreateRoot();
  EXPECT_EQ(Section()->SectionProjectionOK(projection.get()), 3);
}

TEST_F(SectionFrames, AFrameLeftOfTheSectionThatShowsNoObjectGivesNoProjection) {
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  Graphic->CalcAllDraw();
  auto projection = TVClass_ProjectionParams::CreateRoot();
  ASSERT_EQ(Section()->SectionProjectionOK(projection.get()), 0);
  // A frame of the real class, made by its class number, that was never given an object. The
  // lookup by number returns a general type, hence the cast.
  auto* empty = dynamic_cast<TVClass_GraphicElementar*>(Graphic->GetGraphicObjects()->AddClassToCollection(137));
  ASSERT_NE(empty, nullptr);
  empty->SetElementPosition(-100, 0, 50, 50);
  // Borehole 1's frame would still give a projection, as the result 0 above shows. The leftmost
  // frame alone decides, and there is no falling back on the next one.
  EXPECT_EQ(Section()->SectionProjectionOK(projection.get()), 2);
}

TEST_F(SectionFrames, TheElevationIsRaisedByTheGeneralDataFieldTheSectionNames) {
  // A drilling method that stands for a height in its dictionary.
  auto b1 = Pool.Load(1);
  // The dictionary belongs to the field's definition, not to this one borehole, so the number
  // given to code RC also holds for the object the section loads later.
  TVClass_FieldDef* field = b1->GENDATA_FindField(S("DRILLMTH"));
  ASSERT_NE(field, nullptr);
  TVClass_Dictionary* methods = field->DICT_GetDictionary();
  ASSERT_NE(methods, nullptr);
  TVClass_DictionaryCodeDef* rotary = methods->SEARCH_CodeDef(S("RC"), 0);
  ASSERT_NE(rotary, nullptr);
  // Spaces around the number and a decimal comma have to be accepted: " 1,5 " reads as 1.5 and
  // raises 52.4 to 53.9.
  rotary->SetNorm(S(" 1,5 "));
  PlaceBoreholes({1});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  TVClass_VardokObject* loaded =
      dynamic_cast<IVardokSectionObjectFrame*>(Object(1)->ObjectFrame)->SECTION_LoadedObject();
  ASSERT_NE(loaded, nullptr);
  // The named field's value is added to the 52.4 m of the borehole: 52.4 + 7 = 59.4 and 52.4 - 2.5
  // = 49.9. Text that is no number, a code without one, an empty or an unknown field adds nothing
  // and raises no error.
  struct TCase {
    const char* Name;
    const char* Field;
    const char* Content;
    double Elevation;
  } const cases[] = {
      {"no field", "", "", 52.4},
      {"a number field", "FINDEPTH", "7", 59.4},
      {"a text field without dictionary and no number", "REMARK", "deep", 52.4},
      {"a text field without dictionary", "REMARK", " -2.5 ", 49.9},
      {"a coded field", "DRILLMTH", "RC", 53.9},
      {"a code the dictionary has no number for", "DRILLMTH", "AU", 52.4},
      {"a code the dictionary does not know", "DRILLMTH", "1", 52.4},
      {"an empty field", "DRILLCO", "", 52.4},
      {"a field the object does not have", "NOSUCH", "", 52.4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The content is written to the frame's loaded object in memory, and GetObjectElevation gets
    // that same object, so no update of the section is needed between the cases.
    if (*c.Field) loaded->GENDATA_SetFieldContent(S(c.Field), S(c.Content), true, false);
    Section()->SectionParams()->SetCalculateAbsoluteVar(S(c.Field));
    EXPECT_NEAR(Section()->GetObjectElevation(*loaded), c.Elevation, 1e-9);
  }
}

TEST_F(SectionFrames, VerticalTextsShiftAcrossByTheirAlignment) {
  PlaceBoreholes({1});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  auto* settings = dynamic_cast<TVClass_TextOut*>(Section()->SectionScenes()->Scene(kNameScene)->SceneObject());
  ASSERT_NE(settings, nullptr);
  // Changes the font in the scene's settings, reports the change to the section, and returns the
  // position of borehole 1's name. Each call may move the very element an earlier call returned,
  // so values to be compared must be copied before the next call.
  const auto place = [&](quint16 AAngle, quint16 AAlign) {
    settings->Font()->SetFontAngle(AAngle);
    settings->Font()->SetTextAlign(AAlign);
    Section()->SectionPropChange(settings->Font(), 203);
    return SceneElement(1, kNameScene)->Basic();
  };
  // Each vertical alignment against the same text left-aligned; a level or oblique text
  // aligns itself and is only put above or below.
  struct TCase {
    const char* Name;
    quint16 Angle, Align;
    bool Vertical;
    qint32 Across;  // in halves of the text's width
    bool Below;
  } const cases[] = {
      {"vertical, centred, top", 900, 6, true, -1, false},
      {"vertical, right, top", 900, 2, true, -2, false},
      {"vertical, centred, bottom", 900, 14, true, 1, true},
      {"vertical, right, bottom", 2700, 10, true, 2, true},
      {"oblique, centred, top", 450, 6, false, 0, false},
      {"level, centred, bottom", 0, 14, false, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Keeping only the 8 leaves the top or bottom part and drops the sideways one: 14 becomes 8
    // and 6 becomes 0. The comparison text is thus left-aligned on the same side of the object.
    const TVClass_GraphicBasic* left = place(c.Angle, c.Align & 8);
    const qint32 x = left->XPos(), width = left->XWide();
    const TVClass_GraphicBasic* aligned = place(c.Angle, c.Align);
    EXPECT_EQ(aligned->XWide(), width);
    // A half width is rounded down by the integer division. Level and oblique texts have 0 here,
    // and their position across is not compared.
    const qint32 shift = std::abs(c.Across) == 2 ? width : std::abs(c.Across) == 1 ? width / 2 : 0;
    if (c.Vertical) { EXPECT_EQ(aligned->XPos(), x + (c.Across < 0 ? -shift : shift)) << x << " " << width; }
    if (c.Below)
      EXPECT_EQ(aligned->YPos(), Object(1)->PapY + Section()->SectionScenes()->Scene(kNameScene)->OffsetY() +
                                     Object(1)->PapYWide);
    else if (c.Angle != 0) {
      // Above the object the text's lower edge lies at the scene's offset, so its own height is
      // subtracted from the top.
      EXPECT_EQ(aligned->YPos(), Object(1)->PapY + Section()->SectionScenes()->Scene(kNameScene)->OffsetY() -
                                     aligned->YWide()); }
  }
}

TEST_F(SectionFrames, AChangedSceneSettingReachesEveryElementOfTheScene) {
  PlaceBoreholes({1, 2});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  auto* settings = dynamic_cast<TVClass_TextOut*>(Section()->SectionScenes()->Scene(kNameScene)->SceneObject());
  ASSERT_NE(settings, nullptr);
  // Reads the text of the element on the paper, not of the settings, so it shows whether a change
  // really arrived there. Without an element it gives an empty string.
  const auto textOf = [this](qint16 AObject) {
    auto* text = dynamic_cast<TVClass_DrawText*>(SceneElement(AObject, kNameScene));
    return text ? text->GetTextO()->TextParams()->Text() : QString();
  };
  // The first case writes a new text into the settings but reports action 205, so the elements
  // keep $LONGNAME$ from the build. Actions 203 and 234 carry the settings to both boreholes'
  // elements.
  struct TCase {
    const char* Text;
    qint32 Action;
    const char* Shown;
  } const cases[] = {
      {"$SHORTNAME$", 205, "$LONGNAME$"},  // not a scene change action
      {"$SHORTNAME$", 203, "$SHORTNAME$"},
      {"$NAME$", 234, "$NAME$"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    settings->TextParams()->SetText(S(c.Text));
    Section()->SectionPropChange(settings->TextParams(), c.Action);
    EXPECT_EQ(textOf(1), S(c.Shown));
    EXPECT_EQ(textOf(2), S(c.Shown));
  }
  // A sender outside the scenes changes nothing.
  settings->TextParams()->SetText(S("x"));
  // Action 203 worked for the text settings above, so it is the sender that decides here: the
  // section's own parameters belong to no scene, and the waiting "x" must not reach the elements.
  Section()->SectionPropChange(Section()->SectionParams(), 203);
  EXPECT_EQ(textOf(1), S("$NAME$"));
}

TEST_F(SectionFrames, AReportSceneIsToldWhichOfItsSettingsChanged) {
  TVClass_SectionScene* scene = Section()->SectionScenes()->AddScene(S("Layers"), VLOT_DrawReport, ssot_user);
  ASSERT_NE(scene, nullptr);
  auto* params = dynamic_cast<TVClass_ReportParams*>(scene->SceneObject());
  ASSERT_NE(params, nullptr);
  // The columns a new report brings along are removed before one is added, so each line consists
  // of a single cell and can be compared directly with a depth or a soil name.
  TVClass_ReportCols* columns = params->Report()->ReportCols();
  columns->FreeAll();
  columns->AddColumn()->GetTextParams()->SetText(S("$DEPTH$"));
  PlaceBoreholes({1});
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  auto* report = dynamic_cast<TVClass_DrawReport*>(
      FrameOf(1)->GroupObjects()->FindByName(VLOT_DrawReport, scene->SceneElementNameIdent()));
  ASSERT_NE(report, nullptr);
  // Gives the laid-out lines as they are at the time of the call. A report without a layout gives
  // an empty list, which would fail the comparisons with the depths.
  const auto lines = [report] {
    QStringList text;
    if (const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport())
      laidOut->GetContentSeparated(text, u';', true);
    return text;
  };
  const QStringList depths{S("1.50"), S("4.00"), S("7.00")};
  ASSERT_EQ(lines(), depths);
  // A changed column font only reaches the laid-out report's column defaults.
  columns->Column(0)->GetTextParams()->SetText(S("$SOIL$"));
  // The macro was changed to $SOIL$ just before without being reported. Only the font is reported
  // here, so lines that still show depths prove that the report was not laid out again, while the
  // size 31 proves that the font did arrive.
  columns->Column(0)->Font()->SetFontSize(31);
  Section()->SectionPropChange(columns->Column(0)->Font(), 201);
  EXPECT_EQ(lines(), depths);
  ASSERT_NE(report->GraphicDrawReport(), nullptr);
  EXPECT_EQ(report->GraphicDrawReport()->GetColumnDefault(0)->Font()->FontSize(), 31);
  // A changed cell design lays the report out anew.
  TVClass_VReportCellDesign* design = columns->Column(0)->CellDesigns()->AddDesign();
  // Reporting the design triggers a new layout, and this one also picks up the $SOIL$ set earlier.
  // The three soils in place of the depths are the sign that it took place.
  Section()->SectionPropChange(design, 201);
  EXPECT_EQ(lines(), (QStringList{S("Sand"), S("Clay"), S("Gravel")}));
}

// The borehole type offers the section's calculated distances to its macros.
class SectionObjectInfo : public SectionFrames {
 protected:
  // The extension has to be set before the base SetUp, because that opens the pool and the object
  // types are defined in the process.
  void SetUp() override {
    Pool.ExtendTypes = [](TVClass_ObjectTypeDefinitions& ADefs) {
      TVClass_ObjectType* type = ADefs.FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType));
      ASSERT_NE(type, nullptr);
      // The first entry names std::pair so that the type of the list can be deduced; the others
      // can then be plain braces. Each pair holds the name used in a macro and the value
      // identifying the distance behind it.
      for (const auto& [name, id] :
           {std::pair("Distance", "74"), {"ObjectDistance", "78"}, {"ProjectionDistance", "80"}}) {
        auto* v = type->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
        v->SetDescriptor(S(name));
        v->SetDisplayName(S(name));
        v->SetVarType(1);
        v->SetObjectTypeVarValue(S(id));
      }
    };
    SectionFrames::SetUp();
  }
};

// The straight distances come from the place of borehole 2, 10 m beside the line: the root of 25²
// + 10² is 26.9 and that of 35² + 10² is 36.4. Along the line the same steps are 25 and 35 m.
TEST_F(SectionObjectInfo, EachObjectsTextGivesTheDistancesToTheNextObjectAndToTheLine) {
  // Borehole 2 lies 10 m off the line from 1 to 3 and is projected onto it.
  Pool.Locate(2, 3500025, 5800010);
  TVClass_SectionScene* scene =
      Section()->SectionScenes()->AddScene(S("Distances"), VLOT_DrawSectionObjectInfo, ssot_right);
  auto* settings = dynamic_cast<TVClass_SectionObjectInfo*>(scene->SceneObject());
  ASSERT_NE(settings, nullptr);
  // Three fields divided by upright strokes, with @.2 and @.1 giving the number of decimals. A
  // distance that does not exist leaves its field empty, so the last borehole shows only the two
  // strokes.
  settings->SectionObjectInfoOptions()->SetTextMacro(S("$%Distance@.2$|$%ObjectDistance@.1$|$%ProjectionDistance$"));
  PlaceBoreholes({1, 3});
  // Borehole 2 gets neither a vertex nor a direct position; CheckVerticalIntersection has to find
  // its place on the line between 1 and 3. It is added last and yet is the second text, as the
  // texts follow the line and not the order of adding.
  for (const qint32 n : {2}) {
    TVClass_VQResultObject* hit = Query->GetQueryResult()->Objects()->AddLocationObject(kProject, n, S("Hole 2"));
    TVClass_SectionObject* o = Section()->AddQueryResult(*Query, *hit);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(Section()->CheckVerticalIntersection(*o));
  }
  Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
  auto* row = dynamic_cast<TVClass_DrawSectionObjectInfo*>(Section()->FindSceneElement(*scene));
  ASSERT_NE(row, nullptr);
  const TVClass_SectionObjectTexts* texts = row->SectionObjectInfo()->SectionObjectTexts();
  QStringList shown;
  for (qint32 i = 0; i < texts->Count(); ++i) shown << texts->Text(i)->ObjectText();
  // 25 m along and 26.9 m straight to the projected borehole, which lies 10 m off the
  // line; the last one has no next object.
  EXPECT_EQ(shown, QStringList({S("25.00|26.9|"), S("35.00|36.4|10"), S("||")})) << shown.join(u' ').toStdString();
}

// ---- The drawn section ---------------------------------------------------------------------------

class SectionDrawing : public SectionFrames {
 protected:
  // The three boreholes 1:500 along and 1:100 down, on a portrait page.
  void BuildSection() {
    // Scenes that a test adds must be in the section before this is called. At 1:500 a metre is 20
    // units, so the three boreholes stand at 400, 900 and 1600.
    Pool.Elevate(2, 50.9);
    Pool.Elevate(3, 51.6);
    TVClass_SectionParams* params = Section()->SectionParams();
    params->SetHorizontalScale(500);
    params->SetXPosition(400);
    params->SetYPosition(400);
    PlaceBoreholes({1, 2, 3});
    Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
    Graphic->CalcAllDraw();
    // The content is calculated now: its depth ranges place it.
    Section()->SectionDimensionChanged(socfl_DimensionChanged);
    // The dimension change has moved elements using the depth ranges from the first calculation,
    // so their drawing is calculated once more at the new places.
    Graphic->CalcAllDraw();
  }
  // The text pdftotext reads from the section drawn into an A4 PDF.
  QString PdfText() {
    // The directory and the PDF in it are deleted when this returns, so only the text leaves the
    // function.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("section.pdf"));
    {
      // The device context lives in a block of its own, so the file is finished and closed before
      // pdftotext opens it. The world of 2100 by 2970 tenths of a millimetre is spread over the
      // whole A4 page.
      TVPdfDeviceContext dc(pdf, QSizeF(210, 297), 96);
      const QSize page = dc.DeviceSize();
      Draw(dc, TWO_System(0, 0, 2100, 2970, 0, 0, page.width(), page.height(), false, UnFit));
      EXPECT_TRUE(dc.Finish());
    }
    QProcess text;
    // The dash makes pdftotext write to its standard output. The program has to be installed where
    // the tests run; if it cannot be started, waitForFinished returns false and the test fails.
    text.start(S("pdftotext"), {pdf, S("-")});
    EXPECT_TRUE(text.waitForFinished());
    return QString::fromUtf8(text.readAllStandardOutput());
  }
  // Draws the document's elements straight from its list, clipped to the full page. The picture
  // test and the PDF text tests share it, so they judge the same drawing.
  void Draw(TVDeviceContext& ADC, const TWO_System& AWorld) {
    TVL_DrawOptions options;
    InitDrawOptions(Graphic->ActLayer(), options);
    options.OutDest = VLDT_Printer;
    options.DrawGroup = false;
    options.ClipRect = Graphic->GetFullPageRect();
    Graphic->GetGraphicObjects()->DrawAll(&ADC, nullptr, AWorld, options);
  }
};

TEST_F(SectionDrawing, ThreeBoreholesMatchTheirReferencePicture) {
  BuildSection();
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) { Draw(DC, World); };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2100, 2970), draw, "section_three_boreholes", 0.002));
}

TEST_F(SectionDrawing, TheSectionsLegendItemsNameEachSoilOnce) {
  BuildSection();
  Section()->SectionObjectsChanged(socfl_DimensionChanged);
  const TVClass_LegendItems* items = Section()->LEGEND_GetItems();
  ASSERT_NE(items, nullptr);
  // An empty list would have no duplicates either, so the check below means something only when
  // there are items.
  ASSERT_GT(items->Count(), 0);
  QStringList texts;
  // removeDuplicates returns how many entries it took out, so 0 means that no text was listed
  // twice. It changes the list, and the message on failure therefore shows each text once.
  for (qint32 i = 0; i < items->Count(); ++i) texts << items->Item(i)->Text();
  // Sand and clay are in two boreholes each, yet listed once of each kind.
  EXPECT_EQ(texts.removeDuplicates(), 0) << texts.join(S("|")).toStdString();
}

TEST_F(SectionDrawing, ThePdfNamesEveryBoreholeAndItsElevations) {
  BuildSection();
  const QString content = PdfText();
  // The long names over the logs and the depth scales' ends at both sides.
  for (const char* label : {"Borehole B1", "Borehole B2", "Borehole B3", "52.0", "44.0"})
    EXPECT_TRUE(content.contains(S(label))) << label << " in " << content.toStdString();
}

TEST_F(SectionDrawing, ThePdfShowsTheHorizontalScaleOverTheBoreholes) {
  // Added before BuildSection so that the update in there already makes the scale and places it
  // with the boreholes.
  Section()->SectionScenes()->AddScene(S("Scale"), VLOT_DrawSectionHorScale, ssot_right);
  BuildSection();
  const QString content = PdfText();
  // 1:500 and a wished bar of 500 units: 25 m rounds up to a bar of 50 m, halved.
  for (const char* label : {"Borehole B1", "Borehole B2", "Borehole B3", "0", "25", "50 m"})
    EXPECT_TRUE(content.contains(S(label))) << label << " in " << content.toStdString();
}

// A layout's section is fitted to its page: each scale grows along the series 1, 2, 2.5
// and 5 times a power of ten from the section's own until the content and the annotations
// below it fit inside the page's margin of 150 units; a scale that fits already stays.
TEST_F(SectionDrawing, TheScalesGrowUntilTheSectionFitsThePage) {
  Pool.Elevate(2, 50.9);
  Pool.Elevate(3, 51.6);
  PlaceBoreholes({1, 2, 3});
  // From 1:200 the series goes on with 250 and 500. 60 m are 2,400 units at 1:250 and 1,200 at
  // 1:500, which fits. Downwards, 8.4 m are 840 units at 1:100 and 420 at 1:200.
  const struct {
    double OwnAcross, OwnDown;
    qint32 Top;
    double Across, Down;
  } cases[] = {
      // 60 m in the 1,250 units right of x 400 less the right scale beside the last log:
      // 1:250 would take 2,400.
      {200, 100, 400, 500, 100},
      {1000, 100, 400, 1000, 100},
      // From y 2,300 the 8.4 m from 52.0 down to 43.6 m have 470 units less the 50 below.
      {200, 100, 2300, 500, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.OwnAcross << " " << c.OwnDown << " " << c.Top);
    // An A4 page that the section leaves as it is.
    Graphic->SetNewPage(2100, 2970);
    TVClass_SectionParams* params = Section()->SectionParams();
    params->SetKonfigurePage(false);
    // FitScalesToPage writes the scales it found back into these parameters. Each case has to set
    // its own again, or it would start from the result of the one before.
    params->SetHorizontalScale(c.OwnAcross);
    params->ScaleParams()->SetScale(quint32(c.OwnDown));
    params->SetXPosition(400);
    params->SetYPosition(c.Top);
    Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
    Graphic->CalcAllDraw();
    Section()->SectionObjectsChanged(socfl_DimensionChanged);
    Graphic->CalcAllDraw();
    Section()->FitScalesToPage();
    EXPECT_EQ(params->HorizontalScale(), c.Across);
    EXPECT_EQ(params->ScaleParams()->Scale(), quint32(c.Down));
    // Besides the scales, the result on the paper is checked: the section's lower end and the
    // right edge of the last borehole's scale both have to stay clear of the margin.
    EXPECT_LE(Section()->FSectionInnerHeight, Graphic->GetPageSizeY() - 150);
    EXPECT_LE(SceneElement(3, kRightScale)->Basic()->XPos() + SceneElement(3, kRightScale)->Basic()->XWide(),
              Graphic->GetPageSizeX() - 150);
  }
}

// Neighbouring logs have their like layers joined, in the order both have them, by polygons
// between their facing column edges, filled with the layers' sign.
TEST_F(SectionDrawing, LikeLayersOfNeighboursAreLinkedInTheirOrder) {
  const struct {
    std::vector<qint32> Boreholes;
    qint32 Links;
  } cases[] = {
      // B1 (sand, clay, gravel) beside B3 (sand, peat, clay): the sand and the clay, and
      // B3's peat between them closed as a wedge of its own.
      {{1, 3}, 3},
      // B2 (made ground, silt) between them shares no layer with either.
      {{1, 2, 3}, 0},
      // B3 beside B1 the other way round: the same two and the wedge.
      {{3, 1}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Links);
    // All cases share one document. The elements of the previous case are removed while the
    // section still holds the objects they belong to, and only then is the placing discarded; in
    // the first case there is nothing to remove.
    TVClass_SectionObjects* objects = Section()->SectionObjects();
    for (qint32 i = 0; i < objects->Count(); ++i) Section()->CheckRemoveGraphicObjects(*objects->Object(i));
    Section()->FreePlacingWork();
    for (const qint32 n : c.Boreholes) PlaceBoreholes({n});
    Section()->SectionObjectsChanged(socfl_RecalcAllObjects);
    Graphic->CalcAllDraw();
    Section()->SectionDimensionChanged(socfl_DimensionChanged);
    Graphic->CalcAllDraw();
    // Linking comes last, because the polygons run between column edges that are known only once
    // the logs have been placed and calculated.
    Section()->LinkNeighbouringLayers();
    std::vector<const TVClass_DrawPolyLine*> links;
    // Links are recognised by their layer. A layer number of 0 means the section has none for
    // links, so it is ruled out; otherwise polylines on layer 0 would be counted in the case that
    // expects no links.
    const TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
    for (qint32 i = 0; i < list->Count(); ++i)
      if (const auto* p = dynamic_cast<const TVClass_DrawPolyLine*>(list->Element(i));
          p && Section()->LayerLinkLayer != 0 && p->Basic()->Layer() == Section()->LayerLinkLayer)
        links.push_back(p);
    ASSERT_EQ(qint32(links.size()), c.Links);
    // Between the first two logs, closed, with a vector sign.
    const auto* left = dynamic_cast<const TVClass_DrawLog*>(SceneElement(qint16(c.Boreholes[0]), kLogScene));
    const auto* right = dynamic_cast<const TVClass_DrawLog*>(SceneElement(qint16(c.Boreholes[1]), kLogScene));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The smaller and the larger start are taken whatever the order of the boreholes, so the same
    // limits serve for {1, 3} and {3, 1}.
    const qint32 from = std::min(left->Basic()->BeginPX(), right->Basic()->BeginPX());
    const qint32 to = std::max(left->Basic()->BeginPX(), right->Basic()->BeginPX()) + 100;
    for (const TVClass_DrawPolyLine* link : links) {
      // An ordinary link has 4 corners plus the repeated first one, 5 points in all; a wedge has 3
      // corners and so 4 points.
      const QList<QPoint> points = link->PolyPoints()->Points();
      // Four corners and the first again; a wedge's tip is one point.
      ASSERT_GE(points.size(), 4);
      ASSERT_LE(points.size(), 5);
      for (const QPoint& p : points) {
        EXPECT_GE(p.x(), from);
        EXPECT_LE(p.x(), to);
      }
      EXPECT_EQ(points.first(), points.last());
      EXPECT_EQ(link->SignOutLine()->GetSign()->GetSignDefs()->GetSignType(), FTVL_Vector);
    }
    // Links are drawn first, under everything else.
    if (!links.empty()) {
      EXPECT_EQ(list->Element(0)->Basic()->Layer(), Section()->LayerLinkLayer);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
