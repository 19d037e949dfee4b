// The elements a site plan generates in its document: the scene layers, the symbol, label
// and tag line of each stored borehole, their placement, the map frame below the object
// layers, the legend of the symbols in use, and what the document does with its plans
// (page set-up, arranging, breaking off, the quick-view scale).

#include <gtest/gtest.h>

#include <algorithm>

#include "../../elements/element_fixtures.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/section_params.h"
#include "framework/classes/render_context.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"

namespace {

using borehole_pool::kProject;
using S = QString;

// The scenes of a new plan, in order.
enum TDefaultScene : qint32 { kFrame = 0, kSymbol = 1, kTagLine = 2, kName = 3 };

// Base fixture: a root document whose site plan, named "Boreholes", already has its default scenes
// and their layers, plus an open pool with three located boreholes. The tests call the plan's
// steps one at a time, such as BuildObjectElements or CollectLegendItems, so each starts without
// plan objects and adds those it needs through AddObject.
class SitePlanElements : public ::testing::Test {
 protected:
  void SetUp() override {
    InitElementTests();
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    // Easting, then northing. The placement tests count on these values: in their world from
    // 3500000 to 3500500 and 5600000 to 5600400 the three boreholes fall inside the map, and
    // number 1 lies 100 from its left edge and 200 from its top.
    Pool.Locate(1, 3500100, 5600200);
    Pool.Locate(2, 3500400, 5600300);
    Pool.Locate(3, 3500250, 5600050);
    Graphic = TVClass_Graphic::CreateRoot();
    // The plan is part of the document, so this pointer is valid just as long as Graphic lives.
    Plan = Graphic->GetObjectAs<TVClass_SitePlan>(9);
    ASSERT_NE(Plan, nullptr);
    Plan->SetSitePlanName(S("Boreholes"));
    Plan->SitePlanScenes()->CheckDefaultScenes();
    // This has to come before the layer check: a plan that is not being worked on gets no layers,
    // and the scenes would keep layer number 0. The null argument asks for the layers of the whole
    // plan; passing a scene limits the check to that one.
    Plan->WorkStarted = true;
    Plan->CheckSitePlanLayers(nullptr);
  }
  void TearDown() override {
    // The document goes before the pool closes, so the plan objects and the stored boreholes they
    // hold are gone while the database is still open. Plan dangles from here on.
    Graphic.reset();
    Pool.Close();
  }

  // For the scenes of a new plan the index is a TDefaultScene value.
  TVClass_SitePlanScene* Scene(qint32 AIndex) const { return Plan->SitePlanScenes()->Scene(AIndex); }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  // Looks the layer up by its number, not by its place in the list, and gives null when the
  // document has no such layer, which is how a test sees that a layer was removed.
  TVClass_Layer* Layer(qint32 ANumber) const { return Graphic->GetGraphicLayers()->GetLayers()->ByNumber(ANumber); }

  // A plan object of the pool's borehole with its stored object loaded.
  TVClass_SitePlanObject* AddObject(qint32 ANumber) {
    // This enters just the project and borehole number in the plan. Without the stored object
    // loaded in the next step, BuildObjectElements makes nothing for it.
    TVClass_SitePlanObject* object = Plan->SitePlanObjects()->AddObject(kProject, qint16(ANumber));
    // Ownership passes from the loader's pointer to the plan object, which keeps the borehole for
    // as long as it stays in the plan.
    object->VardokObject.reset(Pool.Load(ANumber).release());
    return object;
  }

  // The kinds of the elements on the layer, in list order.
  std::vector<quint8> KindsOnLayer(qint32 ALayer) const {
    // Walks the whole element list and skips empty entries. The result keeps list order and
    // repeats a kind for each element, so comparing it with an expected vector checks number, kind
    // and order at once.
    std::vector<quint8> kinds;
    for (qint32 i = 0; i < List()->Count(); ++i)
      if (const TVClass_GraphicElementar* e = List()->Element(i); e && e->Basic()->Layer() == ALayer)
        kinds.push_back(e->Basic()->Ident());
    return kinds;
  }
  qint32 CountOnLayer(qint32 ALayer) const { return qint32(KindsOnLayer(ALayer).size()); }

  borehole_pool::TBoreholePool Pool;
  // Owns the plan, the layers and the element list that the helpers above reach into.
  std::unique_ptr<TVClass_Graphic> Graphic;
  // Not owned; points into Graphic.
  TVClass_SitePlan* Plan = nullptr;
};

// ---- Layers -------------------------------------------------------------------------------------

TEST_F(SitePlanElements, EveryScenesGetsALayerOfThePlanNamedAfterPlanAndScene) {
  // In the order of TDefaultScene, so that the index i below serves for names and scenes alike.
  const QStringList names = {S("Map frame"), S("Point symbol"), S("Tag line to symbol"), S("Borehole name")};
  ASSERT_EQ(Plan->SitePlanScenes()->Count(), 4);
  QList<qint32> numbers;
  for (qint32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Scene(i)->SceneName(), names[i]);
    // Number 0 means that a scene has no layer.
    ASSERT_NE(Scene(i)->GraphicLayerID(), 0);
    const TVClass_Layer* layer = Layer(Scene(i)->GraphicLayerID());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Name(), S("Boreholes: ") + names[i]);
    EXPECT_TRUE(layer->SitePlanLayer());
    numbers << Scene(i)->GraphicLayerID();
  }
  EXPECT_EQ(Plan->GetLayerNumbers(), numbers);
  // The filter picks by element kind, but the numbers come back in scene order: the symbol scene
  // (1) before the name scene (3), although the set names text first.
  EXPECT_EQ(Plan->GetLayerNumbers(OTypeSet({VLOT_DrawText, VLOT_DrawSymbol})),
            (QList<qint32>{numbers[kSymbol], numbers[kName]}));

  // A renamed scene keeps its layer, which takes the new name.
  Scene(kName)->SetSceneName(S("Label"));
  Plan->CheckSitePlanLayers(Scene(kName));
  EXPECT_EQ(Scene(kName)->GraphicLayerID(), numbers[kName]);
  EXPECT_EQ(Layer(numbers[kName])->Name(), S("Boreholes: Label"));
}

// Two separate reasons for making no layer: the first half has a document but no work started, the
// second has work started but no document.
TEST_F(SitePlanElements, APlanNotWorkedOnOrOutsideADocumentMakesNoLayer) {
  Plan->WorkStarted = false;
  TVClass_SitePlanScene* added = Plan->SitePlanScenes()->AddScene(S("Second name"), VLOT_DrawText);
  Plan->CheckSitePlanLayers(added);
  EXPECT_EQ(added->GraphicLayerID(), 0);

  // Created as a root of its own, so it belongs to no document. WorkStarted is set to true below,
  // which leaves the absent document as the one reason for the empty result.
  auto loose = TVClass_SitePlan::CreateRoot();
  loose->SitePlanScenes()->CheckDefaultScenes();
  loose->WorkStarted = true;
  loose->CheckSitePlanLayers(nullptr);
  EXPECT_TRUE(loose->GetLayerNumbers().isEmpty());
}

// ---- The elements of one object -----------------------------------------------------------------

TEST_F(SitePlanElements, AnObjectGetsOneElementPerObjectSceneNamedAfterItsLocation) {
  TVClass_SitePlanObject* object = AddObject(1);
  Plan->BuildObjectElements(*object, nullptr);
  // The name is derived from the stored borehole's location. It is the key by which a later build
  // finds the object's elements again, so it has to be the same on each layer and in each build.
  const QString name = S("$") + object->VardokObject->INVID_GetLocationINVID();
  EXPECT_EQ(Plan->GetObjectElementName(*object), name);
  struct TCase {
    TDefaultScene Scene;
    quint8 Kind;
  };
  for (const TCase& c : {TCase{kSymbol, VLOT_DrawSymbol}, TCase{kTagLine, VLOT_DrawLine}, TCase{kName, VLOT_DrawText}}) {
    SCOPED_TRACE(c.Kind);
    // Searching by kind, name and layer together shows that the element lies on the layer of its
    // own scene, not merely somewhere in the document.
    const TVClass_GraphicElementar* e = List()->FindByNameAndLayer(c.Kind, name, Scene(c.Scene)->GraphicLayerID());
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->Basic()->Style() & 32, 0);
    // The object must also remember the element, since placing and removing work from the object's
    // own list.
    EXPECT_NE(std::find(object->GraphicObjects.begin(), object->GraphicObjects.end(), e), object->GraphicObjects.end());
  }
  EXPECT_EQ(object->GraphicObjects.size(), 3u);
  // The map frame belongs to the plan as a whole and comes from BuildFrameElements, so building an
  // object leaves its layer empty.
  EXPECT_EQ(CountOnLayer(Scene(kFrame)->GraphicLayerID()), 0);

  // Building again finds the same elements instead of adding others.
  const std::vector<TVClass_GraphicElementar*> first = object->GraphicObjects;
  const qint32 count = List()->Count();
  Plan->BuildObjectElements(*object, nullptr);
  EXPECT_EQ(List()->Count(), count);
  // Compares the pointers themselves, so an element deleted and made anew would fail here even
  // with equal counts.
  EXPECT_EQ(object->GraphicObjects, first);
}

// Adds the plan object directly instead of through AddObject, so its stored borehole is not
// loaded. With no location there is no name, and without a name elements could not be found again;
// the build therefore adds nothing to the document.
TEST_F(SitePlanElements, AnObjectWithoutItsStoredObjectGetsNoElements) {
  TVClass_SitePlanObject* object = Plan->SitePlanObjects()->AddObject(kProject, 1);
  Plan->BuildObjectElements(*object, nullptr);
  EXPECT_EQ(List()->Count(), 0);
  EXPECT_TRUE(object->GraphicObjects.empty());
  EXPECT_TRUE(Plan->GetObjectElementName(*object).isEmpty());
}

// One object is built again and again while scene settings change between the builds. Each build
// has to remove what no longer applies as well as add what is absent.
TEST_F(SitePlanElements, ScenesThatNoLongerApplyLoseTheirElementsAtTheNextBuild) {
  TVClass_SitePlanScene* secondLine = Plan->SitePlanScenes()->AddScene(S("Second tag line"), VLOT_DrawLine);
  TVClass_SitePlanObject* object = AddObject(2);
  Plan->BuildObjectElements(*object, nullptr);
  // Of two visible line scenes only the first gives a tag line.
  EXPECT_EQ(KindsOnLayer(Scene(kTagLine)->GraphicLayerID()), std::vector<quint8>{VLOT_DrawLine});
  EXPECT_EQ(CountOnLayer(secondLine->GraphicLayerID()), 0);

  // Change is applied before the build; Left holds the kinds expected on Layer after it.
  struct TCase {
    const char* What;
    std::function<void()> Change;
    qint32 Layer;
    std::vector<quint8> Left;
  };
  // Taken once, before a scene is changed, so that the checks look at the same layers throughout.
  const qint32 nameLayer = Scene(kName)->GraphicLayerID(), lineLayer = Scene(kTagLine)->GraphicLayerID();
  const std::vector<TCase> cases = {
      {"a hidden name scene drops the label", [&] { Scene(kName)->SetVisible(false); }, nameLayer, {}},
      {"the name scene shown again labels again", [&] { Scene(kName)->SetVisible(true); }, nameLayer,
       {VLOT_DrawText}},
      // The hidden first line scene still counts: the second does not take over.
      {"a hidden first line scene drops the tag line", [&] { Scene(kTagLine)->SetVisible(false); }, lineLayer, {}},
  };
  // The cases build on each other and must stay in this order: the second undoes the first, so
  // that the third starts with the label shown and hides the tag line alone.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Change();
    Plan->BuildObjectElements(*object, nullptr);
    EXPECT_EQ(KindsOnLayer(c.Layer), c.Left);
    EXPECT_EQ(CountOnLayer(secondLine->GraphicLayerID()), 0);
    // Each remembered pointer must still be in the document's list; one left over from a deleted
    // element would be used by the next placing or removal.
    for (const TVClass_GraphicElementar* e : object->GraphicObjects) EXPECT_GE(List()->IndexOf(e), 0);
  }
}

// The clean-up goes by name and layer together. Two lines lie on the second line scene's layer,
// and just the one carrying this object's name may go, because the layer can also hold elements of
// others.
TEST_F(SitePlanElements, ASecondLineScenesElementOfTheObjectIsDeleted) {
  TVClass_SitePlanScene* secondLine = Plan->SitePlanScenes()->AddScene(S("Second tag line"), VLOT_DrawLine);
  TVClass_SitePlanObject* object = AddObject(3);
  // An element of the object on the second line scene's layer, as an older plan left it.
  auto* stale = List()->AddClassToCollection<TVClass_DrawLine>();
  // Has to match what GetObjectElementName gives for the object, or the build would take the line
  // for someone else's and leave it.
  stale->Basic()->SetElementName(S("$") + object->VardokObject->INVID_GetLocationINVID());
  stale->Basic()->SetLayer(quint8(secondLine->GraphicLayerID()));
  auto* other = List()->AddClassToCollection<TVClass_DrawLine>();
  other->Basic()->SetElementName(S("$someone else"));
  other->Basic()->SetLayer(quint8(secondLine->GraphicLayerID()));
  Plan->BuildObjectElements(*object, nullptr);
  // An index of -1 means that the element is no longer in the list.
  EXPECT_EQ(List()->IndexOf(stale), -1);
  EXPECT_GE(List()->IndexOf(other), 0);
}

TEST_F(SitePlanElements, RemovingTheElementsOfAnObjectLeavesTheOthers) {
  TVClass_SitePlanObject* first = AddObject(1);
  TVClass_SitePlanObject* second = AddObject(2);
  Plan->BuildObjectElements(*first, nullptr);
  Plan->BuildObjectElements(*second, nullptr);
  // Two objects with three elements each: symbol, tag line and label. Removing those of the first
  // leaves 3.
  ASSERT_EQ(List()->Count(), 6);
  Plan->CheckRemoveSceneGraphicObjects(*first);
  EXPECT_TRUE(first->GraphicObjects.empty());
  EXPECT_EQ(List()->Count(), 3);
  for (const TVClass_GraphicElementar* e : second->GraphicObjects) EXPECT_GE(List()->IndexOf(e), 0);
}

// The scene is not taken out of the scene list: it stays at its index, hidden and without a layer,
// so the indices of the other scenes do not shift.
TEST_F(SitePlanElements, RemovingASceneTakesItsElementsAndLayer) {
  TVClass_SitePlanObject* object = AddObject(1);
  Plan->BuildObjectElements(*object, nullptr);
  // Read before the removal, which sets the scene's number to 0; afterwards there would be no way
  // to ask for the old layer.
  const qint32 layer = Scene(kName)->GraphicLayerID();
  Plan->RemoveScene(Scene(kName));
  EXPECT_FALSE(Scene(kName)->Visible());
  EXPECT_EQ(Scene(kName)->GraphicLayerID(), 0);
  EXPECT_EQ(Layer(layer), nullptr);
  EXPECT_EQ(CountOnLayer(layer), 0);
}

// ---- Placement ----------------------------------------------------------------------------------

// A map 500 x 400 at (200, 300) of the world 3500000..3500500 x 5600000..5600400 at 1:10000,
// so that one world unit is one page unit; the objects' elements measured as on screen.
class SitePlanPlacement : public SitePlanElements {
 protected:
  void SetUp() override {
    // The base comes first, since it creates the plan whose parameters are set here.
    SitePlanElements::SetUp();
    TVClass_SitePlanParams* params = Plan->SitePlanParams();
    // Place passes the scale divided by 10000, which gives 1 here. With the coordinate factor 1 a
    // world distance then equals the page distance.
    params->SetMapScale(10000);
    params->SetCoordFactor(1);
    params->SetXPosition(200);
    params->SetYPosition(300);
    params->SetCTPMaxTickLen(10);
    // The four switches start out off, and a test turns on the one it is about. The expected
    // positions below hold for exactly this set.
    params->SetCTPTickToSymbolCenter(false);
    params->SetCTPTextAlignToTick(false);
    params->SetCTPIgnoreOverlapping(false);
    params->SetCTPIgnoreLimits(false);
    SetWorld(3500000, 3500500, 5600000, 5600400);
  }
  // Writes the final limits and the map size straight into the plan, in place of the plan's own
  // calculation. World size can serve as page size just because the scale is one to one: 3500000
  // to 3500500 gives a width of 500.
  void SetWorld(double AMinR, double AMaxR, double AMinH, double AMaxH) {
    TVClass_SitePlanParams* params = Plan->SitePlanParams();
    params->FinalMinR = AMinR;
    params->FinalMaxR = AMaxR;
    params->FinalMinH = AMinH;
    params->FinalMaxH = AMaxH;
    Plan->PlanLCMM = qint32(AMaxR - AMinR);
    Plan->PlanHCMM = qint32(AMaxH - AMinH);
  }
  // The object placed alone: position, elements, then its symbol and label.
  TVClass_SitePlanObject* Place(qint32 ANumber) {
    TVClass_SitePlanObject* object = AddObject(ANumber);
    const TVClass_SitePlanParams* p = Plan->SitePlanParams();
    // Reads the coordinates from the stored borehole by the field names of the plan; the position
    // calculation below depends on them.
    object->RefreshDataFromLocation(0, p->XCoordFieldName(), p->YCoordFieldName());
    // Works on the plan's whole object list, not on this object alone. A test that places several
    // times therefore empties the list in between.
    const auto position = [&] {
      Plan->SitePlanObjects()->CalcFinalPosition(p->FinalMinR, p->FinalMinH, p->FinalMaxR, p->FinalMaxH,
                                                 p->MapScale() / 10000, p->CoordFactor(), p->XPosition(),
                                                 p->YPosition(), p->SouthernHemisphere());
    };
    position();
    TVDeviceContext dc(GlobalDataModule().GetDisplayCanvas(), QSize(100, 100));
    Plan->BuildObjectElements(*object, &dc);
    position();
    Plan->PlaceObjectElements(*object, &dc);
    return object;
  }
  // The two ends of a line, the lower end first (a line keeps its extent either way round).
  static std::pair<QPoint, QPoint> Ends(const TVClass_DrawLine& ALine) {
    const TVClass_GraphicBasic* b = ALine.Basic();
    // The extent may be negative, so the second point can lie on either side of the first.
    const QPoint a(b->XPos(), b->YPos()), z(b->XPos() + b->XWide(), b->YPos() + b->YWide());
    // Page y grows downwards, so the lower end has the larger y; at equal height the right end
    // comes first. A line stored as (316, 484) with extent (9, -9) and one stored as (325, 475)
    // with extent (-9, 9) both give (316, 484), (325, 475).
    return a.y() > z.y() || (a.y() == z.y() && a.x() > z.x()) ? std::pair{a, z} : std::pair{z, a};
  }
  // The object's one element of type T, or null if it has none. A second one is reported as a
  // failure, but the search goes on and returns the last one found.
  template <class T>
  T* Only(const TVClass_SitePlanObject& AObject) const {
    T* found = nullptr;
    for (TVClass_GraphicElementar* e : AObject.GraphicObjects)
      if (auto* t = dynamic_cast<T*>(e)) {
        EXPECT_EQ(found, nullptr) << "more than one";
        found = t;
      }
    return found;
  }
};

// Page x is 200 + 100 = 300 and page y is 300 + 200 = 500, with y counted from the map's top
// because northings grow upwards. The element also gets the world position, which the quick checks
// at the end compare.
TEST_F(SitePlanPlacement, TheSymbolSitsOnTheObjectsPageAndWorldPosition) {
  // B1 at 3500100, 5600200: 100 right of the map's left and 200 below its top.
  TVClass_SitePlanObject* object = Place(1);
  ASSERT_TRUE(object->IsInFinalPlan);
  EXPECT_EQ(object->FinalPapX, 300);
  EXPECT_EQ(object->FinalPapY, 500);
  const TVClass_DrawSymbol* symbol = Only<TVClass_DrawSymbol>(*object);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Basic()->XPos(), 300);
  EXPECT_EQ(symbol->Basic()->YPos(), 500);
  // The world position is stored as the coordinate times 100: 3500100 becomes 350010000.
  EXPECT_DOUBLE_EQ(symbol->Basic()->RXPos(), 350010000);
  EXPECT_DOUBLE_EQ(symbol->Basic()->RYPos(), 560020000);
}

// The three settings share one label position; they differ in where the tag line starts and in how
// the text is aligned inside its rectangle.
TEST_F(SitePlanPlacement, TheLabelAndTagLineTakeTheFoundPlace) {
  struct TCase {
    const char* What;
    bool TickToSymbolCenter;
    bool AlignToTick;
  };
  for (const TCase& c : {TCase{"tag line towards the label", false, false}, TCase{"tag line to the centre", true, false},
                         TCase{"text aligned to its tag line", false, true}}) {
    SCOPED_TRACE(c.What);
    // Both switches have to be set before Place, which reads them while it searches for the
    // label's position.
    Plan->SitePlanParams()->SetCTPTickToSymbolCenter(c.TickToSymbolCenter);
    Plan->SitePlanParams()->SetCTPTextAlignToTick(c.AlignToTick);
    TVClass_SitePlanObject* object = Place(1);
    EXPECT_TRUE(object->TextPosCalculated);
    EXPECT_FALSE(object->HasRemovedGraphicElements);
    const TVClass_DrawText* text = Only<TVClass_DrawText>(*object);
    const TVClass_DrawLine* line = Only<TVClass_DrawLine>(*object);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_GT(object->CurrentTextW, 0);
    // Free space up and right of the 20 x 20 symbol (300 +- 10, 500 +- 10): direction 1,
    // the label at 11 from the symbol, the tag line from 6 out to 15 out.
    EXPECT_EQ(object->TextRect.Left, 321);
    EXPECT_EQ(object->TextRect.Bottom, 480);
    EXPECT_EQ(text->Basic()->XPos(), 321);
    EXPECT_EQ(text->Basic()->YPos(), object->TextRect.Top);
    EXPECT_EQ(text->Font()->TextAlign(), c.AlignToTick ? 8 : 0);
    // The outer tick runs from 310 + 6 = 316 to 310 + 15 = 325, and upwards from 490 - 6 = 484 to
    // 490 - 15 = 475. With the centre setting the line starts at the symbol's middle and ends
    // where the other one would begin.
    const auto ends = c.TickToSymbolCenter ? std::pair{QPoint(300, 500), QPoint(316, 484)}
                                           : std::pair{QPoint(316, 484), QPoint(325, 475)};
    EXPECT_EQ(Ends(*line), ends);
    // Empties the plan before the document's list, because the plan objects hold pointers to the
    // elements. The next case then places borehole 1 alone and gets new elements.
    Plan->SitePlanObjects()->FreeAll();
    List()->FreeAll();
  }
}

TEST_F(SitePlanPlacement, ARightAlignedLabelMovesByWhatTheRectangleIsWiderThanTheText) {
  // B2 on the map's right edge: only the directions left of it fit, the first is 9
  // (above, ending at the middle, aligned right).
  SetWorld(3500000, 3500400, 5600000, 5600400);
  Plan->SitePlanParams()->SetCTPTextAlignToTick(true);
  // A scene offset shifts the text but not the rectangle found for it, so it turns up as a
  // separate summand in the expected x.
  Scene(kName)->SetOffsetX(20);
  TVClass_SitePlanObject* object = Place(2);
  // The map is now 400 wide, so its right edge lies at 200 + 400 = 600, exactly where borehole 2
  // sits.
  ASSERT_EQ(object->FinalPapX, 600);
  const TVClass_DrawText* text = Only<TVClass_DrawText>(*object);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(object->TextRect.Right, 601);
  EXPECT_EQ(text->Font()->TextAlign(), 10);
  // The rectangle can be wider than the drawn text, and a right-aligned text has to end at the
  // rectangle's right side. With a rectangle of 50 and a text of 46, x would be the left side plus
  // 20 for the offset plus 4.
  EXPECT_EQ(text->Basic()->XPos(),
            object->TextRect.Left + 20 + (object->TextRect.Width() - text->Basic()->XWide()));
}

TEST_F(SitePlanPlacement, ALabelWithoutPlaceGoesWithItsTagLineUnlessOverlappingIsAllowed) {
  // A map of 30 x 30 around B1 holds no label.
  SetWorld(3500085, 3500115, 5600185, 5600215);
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    Plan->SitePlanParams()->SetCTPIgnoreOverlapping(allowed);
    TVClass_SitePlanObject* object = Place(1);
    // The flag records that label and tag line were dropped for lack of room. With overlapping
    // allowed the label is placed all the same and nothing is dropped.
    EXPECT_EQ(object->HasRemovedGraphicElements, !allowed);
    EXPECT_EQ(object->TextPosCalculated, allowed);
    EXPECT_NE(Only<TVClass_DrawSymbol>(*object), nullptr);
    EXPECT_EQ(Only<TVClass_DrawText>(*object) != nullptr, allowed);
    EXPECT_EQ(Only<TVClass_DrawLine>(*object) != nullptr, allowed);
    // Counts in the document itself, since the elements must be gone from there and not just from
    // the object's list. The symbol stays in both cases.
    EXPECT_EQ(CountOnLayer(Scene(kName)->GraphicLayerID()), allowed ? 1 : 0);
    EXPECT_EQ(CountOnLayer(Scene(kTagLine)->GraphicLayerID()), allowed ? 1 : 0);
    Plan->SitePlanObjects()->FreeAll();
    List()->FreeAll();
  }
}

// A hidden label is not a label without room: the text size is 0, the removal flag stays unset and
// the tag line is kept.
TEST_F(SitePlanPlacement, AHiddenNameSceneLeavesAnObjectWithoutLabel) {
  Scene(kName)->SetVisible(false);
  TVClass_SitePlanObject* object = Place(1);
  EXPECT_EQ(object->CurrentTextW, 0);
  EXPECT_EQ(object->CurrentTextH, 0);
  EXPECT_FALSE(object->HasRemovedGraphicElements);
  // The tag line of an object without label runs in direction 1.
  const TVClass_DrawLine* line = Only<TVClass_DrawLine>(*object);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Ends(*line), (std::pair{QPoint(316, 484), QPoint(325, 475)}));
}

// CheckSitePlanObjectsProperties adapts the elements to the scenes but runs no new placement, so
// the symbol has to remain the same element at the same position.
TEST_F(SitePlanPlacement, ChangedSceneSettingsRebuildThePlacedObjectsWithoutMovingThem) {
  TVClass_SitePlanObject* object = Place(1);
  const TVClass_DrawSymbol* symbol = Only<TVClass_DrawSymbol>(*object);
  ASSERT_NE(symbol, nullptr);
  // Cleared here so that the true value checked at the end can come from the call under test
  // alone.
  Graphic->IsBadGraph = false;
  Scene(kTagLine)->SetVisible(false);
  Plan->CheckSitePlanObjectsProperties();
  EXPECT_EQ(Only<TVClass_DrawLine>(*object), nullptr);
  EXPECT_EQ(Only<TVClass_DrawSymbol>(*object), symbol);
  EXPECT_EQ(symbol->Basic()->XPos(), 300);
  EXPECT_EQ(symbol->Basic()->YPos(), 500);
  EXPECT_TRUE(Graphic->IsBadGraph);
}

// A pass over all objects finds each object's elements by name as its own build does: an
// element whose name differs in case is found but claimed by no scene, so it goes and a
// new one takes its place; a stale one on a second line scene goes; elements of other
// names stay; the next pass finds the same elements again.
TEST_F(SitePlanPlacement, APassOverAllObjectsFindsTheirElementsAsEachBuildDoes) {
  TVClass_SitePlanScene* secondLine = Plan->SitePlanScenes()->AddScene(S("Second tag line"), VLOT_DrawLine);
  // The added scene needs its layer number now, because elements are planted on that layer before
  // the pass runs.
  Plan->CheckSitePlanLayers(nullptr);
  std::vector<TVClass_SitePlanObject*> objects;
  const TVClass_SitePlanParams* p = Plan->SitePlanParams();
  for (qint32 number : {1, 2, 3}) {
    objects.push_back(AddObject(number));
    // The coordinates are loaded here by hand, as Place does it, since this test leaves the
    // placing to the pass over all objects.
    objects.back()->RefreshDataFromLocation(0, p->XCoordFieldName(), p->YCoordFieldName());
  }
  QStringList names;
  for (const TVClass_SitePlanObject* o : objects) names << Plan->GetObjectElementName(*o);
  const auto add = [&](TVClass_GraphicElementar* AElement, const QString& AName, qint32 ALayer) {
    AElement->Basic()->SetElementName(AName);
    AElement->Basic()->SetLayer(quint8(ALayer));
  };
  // Three planted elements: a symbol of borehole 2 named in lower case, a line of borehole 3 on
  // the second line scene's layer, and a line that belongs to no object.
  add(List()->AddClassToCollection<TVClass_DrawSymbol>(), names[1].toLower(), Scene(kSymbol)->GraphicLayerID());
  add(List()->AddClassToCollection<TVClass_DrawLine>(), names[2], secondLine->GraphicLayerID());
  add(List()->AddClassToCollection<TVClass_DrawLine>(), S("$someone else"), secondLine->GraphicLayerID());
  // The names on a layer, sorted.
  const auto namesOn = [&](qint32 ALayer) {
    QStringList on;
    for (qint32 i = 0; i < List()->Count(); ++i)
      if (const TVClass_GraphicElementar* e = List()->Element(i); e && e->Basic()->Layer() == ALayer)
        on << e->Basic()->ElementName();
    // Sorted because the test is about which names are present; the order on a layer depends on
    // what was replaced.
    on.sort();
    return on;
  };
  TVClass_SitePlanParams* params = Plan->SitePlanParams();
  // With rounding off the limits set below are used as they stand, and all three boreholes lie
  // inside them.
  params->SetRoundMapLimits(false);
  params->SetMinRP(3500000);
  params->SetMaxRP(3500500);
  params->SetMinHP(5600000);
  params->SetMaxHP(5600400);

  Plan->CheckSitePlanObjects(sitecfl_AddObjects);
  for (const TVClass_SitePlanObject* o : objects) ASSERT_TRUE(o->IsInFinalPlan);
  QStringList sorted = names;
  sorted.sort();
  // Exactly one symbol for each object: the lower-case one would show up here as a fourth name or
  // in place of the right one.
  EXPECT_EQ(namesOn(Scene(kSymbol)->GraphicLayerID()), sorted);
  EXPECT_EQ(namesOn(secondLine->GraphicLayerID()), QStringList{S("$someone else")});
  for (size_t i = 0; i < objects.size(); ++i) {
    const TVClass_DrawSymbol* symbol = Only<TVClass_DrawSymbol>(*objects[i]);
    ASSERT_NE(symbol, nullptr) << i;
    EXPECT_EQ(symbol->Basic()->ElementName(), names[qsizetype(i)]);
    for (const TVClass_GraphicElementar* e : objects[i]->GraphicObjects) EXPECT_GE(List()->IndexOf(e), 0);
  }

  // Copies of the pointer lists, since the second pass works on the objects' own lists.
  std::vector<std::vector<TVClass_GraphicElementar*>> before;
  for (const TVClass_SitePlanObject* o : objects) before.push_back(o->GraphicObjects);
  const qint32 count = List()->Count();
  Plan->CheckSitePlanObjects(sitecfl_AddObjects);
  EXPECT_EQ(List()->Count(), count);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->GraphicObjects, before[i]) << i;
}

// The plan is not told when the document deletes a layer's elements, so the object still holds a
// pointer to its label. PlaceObjectElements has to drop such pointers before it uses the list; the
// next build then makes the label anew.
TEST_F(SitePlanPlacement, ElementsTheDocumentDeletedOnItsOwnAreForgotten) {
  TVClass_SitePlanObject* object = Place(1);
  Graphic->OBJECTS_DeleteByLayer(Scene(kName)->GraphicLayerID());
  Plan->PlaceObjectElements(*object, nullptr);
  EXPECT_EQ(object->GraphicObjects.size(), 2u);
  EXPECT_EQ(Only<TVClass_DrawText>(*object), nullptr);
  Plan->BuildObjectElements(*object, nullptr);
  EXPECT_EQ(object->GraphicObjects.size(), 3u);
  EXPECT_EQ(CountOnLayer(Scene(kName)->GraphicLayerID()), 1);
}

// A sub plan blocks the page set-up of the master as soon as it has objects, and may not set up
// the page itself. Once its objects are gone, the master may do so again.
TEST_F(SitePlanElements, OnlyTheMasterWithoutPlacedSubPlansSetsThePageUp) {
  TVClass_SitePlanParams* params = Plan->SitePlanParams();
  params->SetKonfigurePage(true);
  params->SetKonfigureProjection(false);
  Plan->PlanLCMM = 3600;
  Plan->PlanHCMM = 2400;
  TVClass_PageParams* page = Graphic->GetGraphicPageClass()->GetPageParams();
  auto* sub = Graphic->GetObjectAs<TVClass_Siteplans>(14)->AddClassToCollection<TVClass_SitePlan>();
  // An entry without a loaded borehole is enough, as what counts here is that the sub plan's list
  // is not empty.
  sub->SitePlanObjects()->AddObject(kProject, 2);
  const qint32 width = page->GetPageSizeX();
  EXPECT_FALSE(Plan->AllowPreparePage());
  Plan->PreparePage();
  // PreparePage checks the permission itself: called while it is refused, it leaves the page as it
  // was.
  EXPECT_EQ(page->GetPageSizeX(), width);
  EXPECT_FALSE(sub->AllowPreparePage());

  sub->SitePlanObjects()->FreeAll();
  EXPECT_TRUE(Plan->AllowPreparePage());
  Plan->PreparePage();
  EXPECT_EQ(page->GetPageSizeX(), 4200);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
}

// ---- Frame --------------------------------------------------------------------------------------

TEST_F(SitePlanPlacement, TheFrameIsRegeneratedBelowTheObjectLayers) {
  auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(Scene(kFrame)->SceneObject());
  ASSERT_NE(frame, nullptr);
  // On a map of 500 x 400 a step of 100 gives inner lines at 100 to 400 across and 100 to 300
  // upwards. Counting the edges too there are six eastings and five northings to label, which
  // makes 55 elements in all.
  frame->Grid()->SetGridStep(100);
  // Placed before the frame is built, so that the object's elements are already in the list and
  // the frame has to be put in front of them.
  Place(1);

  Plan->BuildFrameElements();
  const qint32 frameLayer = Scene(kFrame)->GraphicLayerID();
  const qint32 frameCount = CountOnLayer(frameLayer);
  // Four borders, four vertical and three horizontal grid lines, and a text with its tick
  // at each of the six eastings above and below and the five northings left and right.
  EXPECT_EQ(frameCount, 4 + 4 + 3 + 2 * 2 * 6 + 2 * 2 * 5);
  // A second build replaces the frame's elements; if it added to them the count would double.
  Plan->BuildFrameElements();
  EXPECT_EQ(CountOnLayer(frameLayer), frameCount);
  // Every frame element comes before the elements of the object layers.
  qint32 lastFrame = -1, firstObject = List()->Count();
  for (qint32 i = 0; i < List()->Count(); ++i) {
    if (List()->Element(i)->Basic()->Layer() == frameLayer)
      lastFrame = i;
    else
      firstObject = std::min(firstObject, i);
  }
  EXPECT_LT(lastFrame, firstObject);
  // The object layers follow in scene order: the name on top.
  EXPECT_EQ(List()->Element(List()->Count() - 1)->Basic()->Layer(), Scene(kName)->GraphicLayerID());

  Scene(kFrame)->SetVisible(false);
  Plan->BuildFrameElements();
  EXPECT_EQ(CountOnLayer(frameLayer), 0);
}

// ---- Legend -------------------------------------------------------------------------------------

class SitePlanLegend : public SitePlanElements {
 protected:
  void SetUp() override {
    SitePlanElements::SetUp();
    Legend = List()->AddClassToCollection<TVClass_DrawGraphicLegend>();
    // The source name links a legend to its plan: it has to equal the plan's name for
    // CollectLegendItems to list anything.
    Legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Boreholes"));
  }
  // Builds the object's elements with the symbol number of the symbol scene.
  void BuildWithSymbol(qint32 ANumber, quint16 AIndex, TDefaultScene AScene = kSymbol) {
    auto* symbol = dynamic_cast<TVClass_SitePlanSymbol*>(Scene(AScene)->SceneObject());
    ASSERT_NE(symbol, nullptr);
    // The symbol number belongs to the scene, not to the borehole. It is set just before each
    // build, and elements built earlier keep theirs, which is how one plan comes to show several
    // symbols.
    symbol->SymbolType()->SetIndex(AIndex);
    Plan->BuildObjectElements(*AddObject(ANumber), nullptr);
  }
  // The legend's texts and symbol numbers, in order.
  std::vector<std::pair<std::string, quint16>> Items() const {
    std::vector<std::pair<std::string, quint16>> items;
    const TVClass_LegendItems* legend = Plan->LegendItems();
    for (qint32 i = 0; i < legend->Count(); ++i) {
      const TVClass_LegendItem* item = legend->Item(i);
      // Just the first symbol of a legend item is looked at. An item without one is reported with
      // number 0, so a test sees it as a wrong number instead of failing on a null pointer.
      const TV_Vardok* symbol = item->LegendSymbols()->CollectionItemClass(0);
      const auto* graphic = symbol ? symbol->GetObjectAs<TVClass_GraphicSymbol>(1) : nullptr;
      items.emplace_back(item->Text().toStdString(), graphic ? graphic->GetSymbolDefs()->Index() : 0);
    }
    return items;
  }

  TVClass_DrawGraphicLegend* Legend = nullptr;
};

TEST_F(SitePlanLegend, EachSymbolOnceInDrawingOrderWithItsDescription) {
  Scene(kSymbol)->SymbolLegendDescriptions = {S("17=Borehole"), S("5=Well"), S("9=Spring")};
  // Entries have the form number=position and are matched to the symbols by number. Sorting by
  // position gives 9 (0), 5 (1), 17 (2), which differs from both the building order and the
  // numeric order.
  Scene(kSymbol)->SymbolLegendOrders = {S("17=2"), S("5=1"), S("9=no order")};
  BuildWithSymbol(1, 17);
  BuildWithSymbol(2, 5);
  // The second borehole with symbol 17; the legend must still show that symbol once.
  BuildWithSymbol(3, 17);
  BuildWithSymbol(Pool.AddLayeredBorehole(2), 9);
  Plan->CollectLegendItems();
  // An order that is no number counts as 0.
  EXPECT_EQ(Items(),
            (std::vector<std::pair<std::string, quint16>>{{"Spring", 9}, {"Well", 5}, {"Borehole", 17}}));
}

// Follows the same symbol scene before and after the first one is hidden. Unlike with tag lines,
// where a hidden first scene still counts, here the next visible scene takes over.
TEST_F(SitePlanLegend, OnlyTheFirstVisibleSymbolSceneIsListed) {
  TVClass_SitePlanScene* second = Plan->SitePlanScenes()->AddScene(S("Second symbol"), VLOT_DrawSymbol);
  Plan->CheckSitePlanLayers(second);
  dynamic_cast<TVClass_SitePlanSymbol*>(second->SceneObject())->SymbolType()->SetIndex(30);
  BuildWithSymbol(1, 17);
  Plan->CollectLegendItems();
  // The text is empty because this test gives the scene no legend descriptions.
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, quint16>>{{"", 17}}));

  // With the first one hidden the second is the first visible one.
  Scene(kSymbol)->SetVisible(false);
  // The object has to be built again before collecting, so that its symbol comes from the second
  // scene.
  Plan->BuildObjectElements(*Plan->SitePlanObjects()->Object(0), nullptr);
  Plan->CollectLegendItems();
  EXPECT_EQ(Items(), (std::vector<std::pair<std::string, quint16>>{{"", 30}}));
}

// Pointing the legend at another plan's name cuts the link, so nothing is collected although a
// symbol is in use. The lookup by name ignores case, as the last check shows.
TEST_F(SitePlanLegend, WithoutALinkedLegendTheListStaysEmpty) {
  BuildWithSymbol(1, 17);
  Legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Another plan"));
  Plan->CollectLegendItems();
  EXPECT_EQ(Plan->LegendItems()->Count(), 0);
  EXPECT_EQ(Graphic->FindLegendElement(S("Boreholes")), nullptr);
  EXPECT_EQ(Graphic->FindLegendElement(S("another PLAN")), Legend);
}

// ---- What the document does with its plans -----------------------------------------------------

TEST_F(SitePlanElements, OnlySubSitePlansAreAskedForObjects) {
  AddObject(1);
  // The master has an object of its own, yet the document's question still gives false: it looks
  // at the sub plans, and an empty sub plan does not count either.
  EXPECT_TRUE(Plan->HasSitePlanObjects());
  EXPECT_FALSE(Graphic->SITEPLAN_HasObjects());
  auto* sub = Graphic->GetObjectAs<TVClass_Siteplans>(14)->AddClassToCollection<TVClass_SitePlan>();
  EXPECT_FALSE(Graphic->SITEPLAN_HasObjects());
  sub->SitePlanObjects()->AddObject(kProject, 2);
  EXPECT_TRUE(Graphic->SITEPLAN_HasObjects());
}

TEST_F(SitePlanElements, ThePageFollowsTheMapOnlyWhenTheSettingsAskForIt) {
  TVClass_SitePlanParams* params = Plan->SitePlanParams();
  params->SetXPosition(200);
  params->SetYPosition(300);
  params->SetMapScale(25000);
  // Lowest easting and highest northing are the map's upper left corner, the point that the
  // projection ties to the map's position on the page.
  params->FinalMinR = 3500000;
  params->FinalMaxH = 5601200;
  Plan->PlanLCMM = 3600;
  Plan->PlanHCMM = 2400;
  TVClass_PageParams* page = Graphic->GetGraphicPageClass()->GetPageParams();
  TVClass_ProjectionParams* projection = Graphic->GetGraphicPageClass()->GetProjectionParams();
  const qint32 width = page->GetPageSizeX(), height = page->GetPageSizeY();

  params->SetKonfigurePage(false);
  // Asking for the projection alone has no effect: as long as the page set-up is off, neither page
  // nor projection changes.
  params->SetKonfigureProjection(true);
  EXPECT_FALSE(Graphic->SITEPLAN_ConfigurePage());
  EXPECT_EQ(page->GetPageSizeX(), width);
  EXPECT_EQ(page->GetPageSizeY(), height);
  EXPECT_FALSE(projection->UseProjection());

  // 38 x 27 cm: the smallest sheet that holds it is A3 landscape.
  params->SetKonfigurePage(true);
  // The result tells whether the page was changed, so the repeated call at the end gives false.
  EXPECT_TRUE(Graphic->SITEPLAN_ConfigurePage());
  EXPECT_EQ(page->GetPageSizeX(), 4200);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  EXPECT_EQ(projection->PaperPosX(), 200);
  EXPECT_EQ(projection->PaperPosY(), 300);
  EXPECT_DOUBLE_EQ(projection->WorldPosX(), 350000000);
  EXPECT_DOUBLE_EQ(projection->WorldPosY(), 560120000);
  // The projection's scale is the map scale over 100: 25000 gives 250.
  EXPECT_DOUBLE_EQ(projection->ScaleX(), 250);
  EXPECT_DOUBLE_EQ(projection->ScaleY(), 250);
  EXPECT_TRUE(projection->XDirectionRight());
  // Northings grow upwards while page y grows downwards, so the vertical direction is reversed.
  EXPECT_FALSE(projection->YDirectionDown());
  EXPECT_TRUE(projection->UseProjection());
  // The same size again changes nothing.
  EXPECT_FALSE(Graphic->SITEPLAN_ConfigurePage());
}

// Arranging moves the plan's three elements as a block. With true they go to the end of the list
// and are drawn last, leaving the two foreign lines at 0 and 1; with false they go to the start
// and the lines end up at 3 and 4. The lines keep their order between themselves.
TEST_F(SitePlanElements, ArrangingMovesThePlansLayersToTheFrontOrBack) {
  auto* before = List()->AddClassToCollection<TVClass_DrawLine>();
  TVClass_SitePlanObject* object = AddObject(1);
  Plan->BuildObjectElements(*object, nullptr);
  auto* after = List()->AddClassToCollection<TVClass_DrawLine>();
  Graphic->SITEPLAN_Arange(Plan, true);
  EXPECT_EQ(List()->IndexOf(before), 0);
  EXPECT_EQ(List()->IndexOf(after), 1);
  Graphic->SITEPLAN_Arange(Plan, false);
  EXPECT_EQ(List()->IndexOf(before), List()->Count() - 2);
  EXPECT_EQ(List()->IndexOf(after), List()->Count() - 1);
}

// Breaking off ends the plan's hold on its drawing without changing the picture: objects and
// projects are emptied, while the elements and their layers stay in the document and the layers
// lose their site plan mark.
TEST_F(SitePlanElements, BreakingOffLeavesTheElementsOnPlainLayers) {
  TVClass_SitePlanObject* object = AddObject(1);
  Plan->BuildObjectElements(*object, nullptr);
  Plan->ProjectList()->AddClassToCollection<TVClass_ProjectParams>()->SetPrjID(kProject);
  const qint32 elements = List()->Count();
  Graphic->SITEPLAN_BreakOff(Plan);
  EXPECT_FALSE(Plan->WorkStarted);
  EXPECT_EQ(Plan->SitePlanObjects()->Count(), 0);
  EXPECT_EQ(Plan->ProjectList()->Count(), 0);
  EXPECT_EQ(List()->Count(), elements);
  for (qint32 number : Plan->GetLayerNumbers()) EXPECT_FALSE(Layer(number)->SitePlanLayer()) << number;
}

TEST_F(SitePlanElements, TheQuickViewScaleTakesThePlansScaleAndStart) {
  TVClass_SitePlanParams* params = Plan->SitePlanParams();
  params->SetMapScale(5000);
  params->FinalMinR = 3500100;
  params->FinalMinH = 5600050;
  params->FitStepWide = 250;
  // Without the quick-view element nothing happens.
  Graphic->SITEPLAN_UpdateQVScale(Plan);
  TVClass_QVConfigs* settings = Graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses()->QVConfigs();
  auto* scale = settings->AddClassToCollection<TVClass_QVC_SiteplanScale>();
  // The value a new scale starts with. It differs from the plan's 5000, so the next check shows
  // that the update really wrote it.
  EXPECT_DOUBLE_EQ(scale->MapScale(), 25000);
  Graphic->SITEPLAN_UpdateQVScale(Plan);
  EXPECT_DOUBLE_EQ(scale->MapScale(), 5000);
  EXPECT_DOUBLE_EQ(scale->MinX(), 3500100);
  EXPECT_DOUBLE_EQ(scale->MinY(), 5600050);
  // Comes from the plan's FitStepWide, not from its grid or rounding step.
  EXPECT_DOUBLE_EQ(scale->StartStep, 250);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
