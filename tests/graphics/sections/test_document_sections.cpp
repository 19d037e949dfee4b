// What the document does with its cross sections and site plans as a whole: the page
// set up from the master section's drawn size, the site plans found by name, and the
// extent of the selected elements.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "core/ini_files.h"
#include "core/ui_graphic_notify.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/ungenerate_import.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/sections/section_layer_infos.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "drawing/graphic_sign.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"

// A frame that counts how often it was asked to refresh its data and keeps the last flag.
class TRefreshCountingFrame : public TVClass_GraphicGroup {
  VARDOK_CLASS(TRefreshCountingFrame, TVClass_GraphicGroup)

 public:
  void DATA_Refresh(bool AClearFrameQueryParams = false) override {
    ++Refreshes;
    ClearedParams = AClearFrameQueryParams;
  }
  qint32 Refreshes = 0;
  bool ClearedParams = false;
};
VARDOK_IMPLEMENT_CLASS(TRefreshCountingFrame, TVClass_GraphicGroup, 0)

namespace {

using S = QString;

class DocumentSections : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  TVClass_Section* Master() const { return Graphic->GetObjectAs<TVClass_Section>(8); }
  TVClass_PageParams* Page() const { return Graphic->GetGraphicPageClass()->GetPageParams(); }
  TVClass_ProjectionParams* Projection() const { return Graphic->GetGraphicPageClass()->GetProjectionParams(); }

  // A placed (or unplaced) object of the section on a new section-object layer.
  qint32 PlaceObject(TVClass_Section* ASection, const char* ALayerName, TSectionPositionType APosition = spt_direct) {
    const qint32 layer = Graphic->LAYER_AddOrRename(0, S(ALayerName), lyo_SectionObjectLayer);
    auto* object = ASection->SectionObjects()->AddClassToCollection<TVClass_SectionObject>();
    object->SetPositionType(APosition);
    object->SetGraphicLayerID(qint16(layer));
    return layer;
  }
  TVClass_Section* AddSubSection() const {
    return Graphic->GetObjectAs<TVClass_Sections>(13)->AddClassToCollection<TVClass_Section>();
  }
  TVClass_Layer* Layer(qint32 ANumber) const { return Graphic->GetGraphicLayers()->GetLayers()->ByNumber(ANumber); }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
};

TEST_F(DocumentSections, ThePageFollowsTheSectionOnlyWhenItsSettingsAskForIt) {
  ASSERT_NE(Master(), nullptr);
  Master()->SchnittLCMM = 2500;
  Master()->SchnittHCMM = 1500;
  Master()->MaxElevation = 120;
  Master()->SectionParams()->SetKonfigurePage(false);
  Master()->SectionParams()->SetKonfigureProjection(true);
  const qint32 width = Page()->GetPageSizeX(), height = Page()->GetPageSizeY();
  const bool projected = Projection()->UseProjection();
  // Off: neither page nor projection change, although the projection is asked for.
  EXPECT_FALSE(Graphic->SECTION_ConfigurePage());
  EXPECT_EQ(Page()->GetPageSizeX(), width);
  EXPECT_EQ(Page()->GetPageSizeY(), height);
  EXPECT_EQ(Projection()->UseProjection(), projected);
  // On: the smallest sheet that holds 25 x 15 cm is A4 turned.
  Master()->SectionParams()->SetKonfigurePage(true);
  EXPECT_TRUE(Graphic->SECTION_ConfigurePage());
  EXPECT_EQ(Page()->GetPageSizeX(), 2970);
  EXPECT_EQ(Page()->GetPageSizeY(), 2100);
  EXPECT_TRUE(Projection()->UseProjection());
  // The same size again changes nothing.
  EXPECT_FALSE(Graphic->SECTION_ConfigurePage());
  EXPECT_FALSE(Graphic->SECTION_Running());
  Master()->WorkStarted = true;
  EXPECT_TRUE(Graphic->SECTION_Running());
}

TEST_F(DocumentSections, TheMasterSectionsScalesAreMacroVariables) {
  Master()->SectionParams()->SetHorizontalScale(2499.6);
  Master()->SectionParams()->ScaleParams()->SetScale(100);
  TLTO_CalculatedLocTypeVars vars;
  Graphic->INFO_AddMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(72), S("2500"));
  EXPECT_EQ(vars.GetValue(73), S("100"));
  // The master site plan's map scale, 1 : 25000 for a new plan.
  EXPECT_EQ(vars.GetValue(71), S("25000"));
  Graphic->GetObjectAs<TVClass_SitePlan>(9)->SitePlanParams()->SetMapScale(1250.5);
  TLTO_CalculatedLocTypeVars again;
  Graphic->INFO_AddMacroParameters(&again);
  EXPECT_EQ(again.GetValue(71), S("1250"));
}

TEST_F(DocumentSections, SitePlansAreFoundByNameTheMasterFirst) {
  Graphic->GetObjectAs<TVClass_SitePlan>(9)->SetSitePlanName(S("Harbour"));
  auto* plans = Graphic->GetObjectAs<TVClass_Siteplans>(14);
  plans->AddClassToCollection<TVClass_SitePlan>()->SetSitePlanName(S("harbour"));
  plans->AddClassToCollection<TVClass_SitePlan>();
  auto* quay = plans->AddClassToCollection<TVClass_SitePlan>();
  quay->SetSitePlanName(S("Quay"));
  EXPECT_EQ(Graphic->SITEPLAN_FindByName(S("HARBOUR")), Graphic->GetObjectAs<TVClass_SitePlan>(9));
  EXPECT_EQ(Graphic->SITEPLAN_FindByName(S("quay")), quay);
  EXPECT_EQ(Graphic->SITEPLAN_FindByName(S("Dock")), nullptr);
  EXPECT_EQ(Graphic->SITEPLAN_GetNames(), (QStringList{S("Harbour"), S("harbour"), S("Quay")}));
}

TEST_F(DocumentSections, TheExtentOfTheSelectedElements) {
  qint32 l = 0, t = 0, r = 0, b = 0;
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  TTestElement* first = AddElement(list, VLOT_DrawRectangle, S("first"), QRect(100, 200, 300, 100));
  TTestElement* second = AddElement(list, VLOT_DrawRectangle, S("second"), QRect(50, 500, 100, 100));
  AddElement(list, VLOT_DrawRectangle, S("third"), QRect(0, 0, 5000, 5000));
  Graphic->INFO_GetExtent(l, t, r, b);
  EXPECT_EQ(QList<qint32>({l, t, r, b}), QList<qint32>({-1, -1, -1, -1}));
  first->Basic()->SetSelected(true);
  second->Basic()->SetSelected(true);
  Graphic->INFO_GetExtent(l, t, r, b);
  const QRect a = first->CalculateScreenRefreshRectangle(), c = second->CalculateScreenRefreshRectangle();
  EXPECT_EQ(l, std::min(a.left(), c.left()));
  EXPECT_EQ(t, std::min(a.top(), c.top()));
  EXPECT_EQ(r, std::max(a.left() + a.width(), c.left() + c.width()));
  EXPECT_EQ(b, std::max(a.top() + a.height(), c.top() + c.height()));
}

TEST_F(DocumentSections, TheLinkedLegendIsFoundInListOrderAndInsideGroups) {
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  TTestElement* well = AddElement(list, VLOT_DrawText, S("Well"), {}, 1);
  TTestElement* other = AddElement(list, VLOT_DrawText, S("Spring"), {}, 1);
  const auto legendOf = [](TVClass_GraphicObjects* AList, const char* AName, const char* ASource) {
    auto* legend = AddKind<TVClass_DrawGraphicLegend>(AList, VLOT_DrawGraphicLegend, S(AName));
    legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S(ASource));
    return legend;
  };
  TTestGroup* group = AddGroup(list, S("Group"));
  auto* inGroup = legendOf(group->GetGroupObjects(), "in group", "well");
  legendOf(list, "after", "Well");
  // A text element that names the well is no legend.
  AddElement(list, VLOT_DrawText, S("Spring legend"), {}, 1);
  EXPECT_EQ(Graphic->LEGEND_FindLinkedLegend(well), inGroup);
  EXPECT_EQ(Graphic->LEGEND_FindLinkedLegend(other), nullptr);
  EXPECT_EQ(Graphic->LEGEND_FindLinkedLegend(nullptr), nullptr);
}

TEST_F(DocumentSections, TheSectionOfALayerIsTheMasterBeforeTheSubSections) {
  TVClass_Section* first = AddSubSection();
  TVClass_Section* second = AddSubSection();
  const qint32 shared = PlaceObject(second, "shared");
  first->SectionObjects()->AddClassToCollection<TVClass_SectionObject>()->SetGraphicLayerID(qint16(shared));
  const qint32 own = PlaceObject(second, "own");
  const qint32 unplaced = PlaceObject(Master(), "unplaced", spt_none);
  // An unplaced object owns no layer; the first placed owner wins.
  EXPECT_EQ(Graphic->SECTION_FindByLayer(shared), static_cast<IVardokDocumentSection*>(second));
  EXPECT_EQ(Graphic->SECTION_FindByLayer(unplaced), nullptr);
  PlaceObject(Master(), "master");
  Master()->SectionObjects()->Object(1)->SetGraphicLayerID(qint16(own));
  EXPECT_EQ(Graphic->SECTION_FindByLayer(own), static_cast<IVardokDocumentSection*>(Master()));
  EXPECT_EQ(Master()->GetLayerNumbers(), (QList<qint32>{own}));
}

TEST_F(DocumentSections, TheLayersOfASectionAreShownHiddenAndReordered) {
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  const qint32 a = PlaceObject(Master(), "A"), b = PlaceObject(Master(), "B");
  // An object whose layer was deleted is passed over.
  Master()->SectionObjects()->AddClassToCollection<TVClass_SectionObject>()->SetPositionType(spt_direct);
  Master()->SectionObjects()->Object(2)->SetGraphicLayerID(200);
  const qint32 other = Graphic->LAYER_AddOrRename(0, S("other"), -1);
  AddElement(list, VLOT_DrawRectangle, S("a1"), {}, quint8(a));
  AddElement(list, VLOT_DrawRectangle, S("plain"), {}, quint8(other));
  AddElement(list, VLOT_DrawRectangle, S("b1"), {}, quint8(b));
  const auto names = [list] {
    QStringList n;
    for (qint32 i = 0; i < list->Count(); ++i) n << list->Element(i)->Basic()->ElementName();
    return n;
  };
  Layer(b)->SetVisible(false);
  Graphic->IsBadGraph = false;
  static QList<std::pair<qint32, qint32>> posted;
  posted.clear();
  UIOnGraphicNotify() = [](void*, qint32 AWParam, qint32 ALParam, bool) { posted.append({AWParam, ALParam}); };
  Graphic->SECTION_SetVisibility(Master(), true);
  EXPECT_TRUE(Layer(a)->Visible());
  EXPECT_TRUE(Layer(b)->Visible());
  EXPECT_TRUE(Graphic->GetGraphicLayers()->GetLayers()->LayerVisTab[size_t(b)]);
  EXPECT_TRUE(Graphic->IsBadGraph);
  // Nothing to change: the document stays unchanged.
  Graphic->IsBadGraph = false;
  Graphic->SECTION_SetVisibility(Master(), true);
  EXPECT_FALSE(Graphic->IsBadGraph);
  // Only the change asked for a repaint.
  EXPECT_EQ(posted, (QList<std::pair<qint32, qint32>>{{16, 1}}));
  UIOnGraphicNotify() = nullptr;
  Graphic->SECTION_SetVisibility(Master(), false);
  EXPECT_FALSE(Layer(a)->Visible());
  EXPECT_FALSE(Layer(b)->Visible());
  EXPECT_TRUE(Layer(other)->Visible());

  Graphic->SECTION_Arange(Master(), false);
  EXPECT_EQ(names(), (QStringList{S("b1"), S("a1"), S("plain")}));
  Graphic->SECTION_Arange(Master(), true);
  EXPECT_EQ(names(), (QStringList{S("plain"), S("a1"), S("b1")}));
}

TEST_F(DocumentSections, BreakingOffASectionLeavesItsElementsOnPlainLayers) {
  const qint32 a = PlaceObject(Master(), "A");
  AddElement(Graphic->GetGraphicObjects(), VLOT_DrawRectangle, S("a1"), {}, quint8(a));
  Master()->SectionPoints()->AddPoint(0, 0, 0, 0, S(""), -1);
  Master()->WorkStarted = true;
  ASSERT_TRUE(Graphic->LAYER_IsSectionObjectLayer(a));
  Graphic->SECTION_BreakOff(Master());
  EXPECT_FALSE(Graphic->LAYER_IsSectionObjectLayer(a));
  EXPECT_FALSE(Master()->WorkStarted);
  EXPECT_EQ(Master()->SectionObjects()->Count(), 0);
  EXPECT_EQ(Master()->SectionPoints()->Count(), 0);
  EXPECT_EQ(Graphic->GetGraphicObjects()->Count(), 1);
  EXPECT_EQ(Graphic->SECTION_FindByLayer(a), nullptr);
}

TEST_F(DocumentSections, FinishingAsksEachSectionThatNeedsTheDialogUntilOneRefuses) {
  // A section needs the dialog while placing, with a placed object, a report scene and
  // no link to the objects yet.
  const auto needing = [this](TVClass_Section* ASection) {
    PlaceObject(ASection, "object");
    ASection->SectionScenes()->AddScene(S("Report"), VLOT_DrawReport, ssot_user);
    ASection->WorkStarted = true;
  };
  TVClass_Section* sub = AddSubSection();
  TVClass_Section* quiet = AddSubSection();
  needing(Master());
  needing(sub);
  PlaceObject(quiet, "quiet");
  quiet->WorkStarted = true;
  ASSERT_TRUE(Master()->MustShowFinishSectionDialog());
  EXPECT_FALSE(quiet->MustShowFinishSectionDialog());

  QList<TV_Vardok*> asked;
  bool answer = false;
  const TSectionFinishDialog dialog = [&](TV_Vardok* ASender, bool AAllowEmbedd, bool& ALinkToObjects) {
    asked << ASender;
    // A report needs the link: embedding is not offered and the link is proposed.
    EXPECT_FALSE(AAllowEmbedd);
    EXPECT_TRUE(ALinkToObjects);
    return answer;
  };
  // The master refuses: the sub-sections are not asked, and the master keeps the link
  // its report needs, so it is not asked again.
  EXPECT_FALSE(Graphic->SECTION_Finish(dialog));
  EXPECT_EQ(asked, (QList<TV_Vardok*>{Master()}));
  EXPECT_TRUE(Master()->SectionParams()->LinkToObjects());
  EXPECT_EQ(Master()->SectionObjects()->LoadedUsedObjectCount, 0);
  asked.clear();
  answer = true;
  EXPECT_TRUE(Graphic->SECTION_Finish(dialog));
  EXPECT_EQ(asked, (QList<TV_Vardok*>{sub}));
  EXPECT_TRUE(sub->SectionParams()->LinkToObjects());
  EXPECT_EQ(sub->SectionObjects()->LoadedUsedObjectCount, 1);
  // Linked now, neither needs the dialog again.
  asked.clear();
  EXPECT_TRUE(Graphic->SECTION_Finish(dialog));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(DocumentSections, ADrawnLegendBreaksUpIntoItsPartsWithAnUndoStep) {
  const TVL_GraphicEditorOptions options = GraphicEditorOptions();
  GraphicEditorOptions().MaxBackSteps = 6;
  Graphic->TheSize = 0;
  Graphic->PrepareBackFunction();
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  AddKind<TVClass_DrawRectangle>(list, VLOT_DrawRectangle, S("before"));
  auto* legend = AddKind<TVClass_DrawGraphicLegend>(list, VLOT_DrawGraphicLegend, S("legend"), QRect(100, 200, 800, 400), 3);
  legend->Basic()->SetSelected(true);
  const qint32 steps = Graphic->GetBackStepCount();
  EXPECT_TRUE(Graphic->LEGEND_BreakOff(legend));
  ASSERT_EQ(list->Count(), 2);
  // Its frame stays as a plain rectangle on the legend's layer.
  const TVClass_GraphicElementar* frame = list->Element(1);
  EXPECT_EQ(frame->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_EQ(frame->Basic()->Layer(), 3);
  EXPECT_EQ(QRect(frame->Basic()->XPos(), frame->Basic()->YPos(), frame->Basic()->XWide(), frame->Basic()->YWide()),
            QRect(100, 200, 800, 400));
  EXPECT_TRUE(Graphic->IsBadGraph);
  EXPECT_EQ(Graphic->GetBackStepCount(), steps + 1);
  EXPECT_TRUE(Graphic->GetBackStepMenuName().contains(S("Break up legend")));
  // Anything that is no drawn element is left alone.
  EXPECT_FALSE(Graphic->LEGEND_BreakOff(Graphic->GetGraphicPageClass()));
  EXPECT_FALSE(Graphic->LEGEND_BreakOff(nullptr));
  GraphicEditorOptions() = options;
}

TEST_F(DocumentSections, ALegendInsideASectionIsBrokenOffByTheSection) {
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  // Beside the default scenes of the section.
  const qint32 scenes = Master()->SectionScenes()->Count();
  TVClass_SectionScene* scene = Master()->SectionScenes()->AddScene(S("Legend"), VLOT_DrawGraphicLegend, ssot_user);
  ASSERT_NE(scene->SceneObject(), nullptr);
  ASSERT_EQ(scene->SceneObjectType(), VLOT_DrawGraphicLegend);
  const quint8 id = scene->ID();
  ASSERT_EQ(id, scenes + 1);
  // The element the section made for the scene.
  auto* legend = AddKind<TVClass_DrawGraphicLegend>(list, VLOT_DrawGraphicLegend, S("legend"), QRect(0, 0, 500, 300), 4);
  scene->FrameInfoHandler = legend;
  const qint32 steps = Graphic->GetBackStepCount();
  EXPECT_FALSE(Graphic->LEGEND_BreakOff(scene->SceneObject()));
  // The parts land on the active layer; scene and element are gone, no undo step.
  EXPECT_EQ(Master()->SectionScenes()->Count(), scenes);
  EXPECT_EQ(Master()->SectionScenes()->FindSceneByID(id), nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Element(0)->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_EQ(list->Element(0)->Basic()->Layer(), Graphic->ActLayer());
  EXPECT_EQ(Graphic->GetBackStepCount(), steps);
}

TEST_F(DocumentSections, AFullRecalculationRefreshesEveryTopLevelFrame) {
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  auto* first = list->AddClassToCollection<TRefreshCountingFrame>();
  AddElement(list, VLOT_DrawRectangle, S("plain"));
  auto* second = list->AddClassToCollection<TRefreshCountingFrame>();
  auto* inner = second->GroupObjects()->AddClassToCollection<TRefreshCountingFrame>();
  Graphic->FullReCalculation(true);
  EXPECT_EQ(first->Refreshes, 1);
  EXPECT_EQ(second->Refreshes, 1);
  // A frame refreshes its own members.
  EXPECT_EQ(inner->Refreshes, 0);
  // The flag reaches every frame as it was given.
  for (const bool clear : {true, false}) {
    Graphic->FullReCalculation(clear);
    EXPECT_EQ(first->ClearedParams, clear);
    EXPECT_EQ(second->ClearedParams, clear);
  }
}

TEST(WorldPointsFromText, TheFirstThreeNumbersOfALineMakeAPoint) {
  const QList<std::array<double, 3>> points = WorldPointsFromASCII(
      {S("P=3500.5 5800.25 12"), S("1 2"), S("x;y;z"), S("-1,-2.5,3e2,99"), S("1 2 1e999"), S("7 8 9")});
  const QList<std::array<double, 3>> expected = {{3500.5, 5800.25, 12}, {-1, -2.5, 300}, {7, 8, 9}};
  EXPECT_EQ(points, expected);
}

TEST_F(DocumentSections, LayersOfTheLayerDataAreCutIntoTheMasterSection) {
  const QStringList data = {S("[HEADER]"),  S("Name=Model"),   S("Rows=2"),     S("[LAYER_1]"), S("P=50 5 110"),
                            S("Q=100 -3 100"), S("R=150 0 100"), S("[LAYER_2]"), S("P=50 0 100"),
                            S("[layer_3]"), S("P=10 0 100"),   S("Q=20 0 100"), S("[LAYER_4]"), S("P=200 0 1"),
                            S("Q=300 0 1"), S("[LAYER_5]"),    S("P=0 0 120"),  S("Q=100 0 120")};
  auto infos = TVClass_SectionLayerInfos::CreateRoot();
  infos->AddInfo(S("Model"));
  infos->AddInfo(S("Clay"))->SignOutLine()->GetSign()->GetColors()->SetSignColor(0x0000FF);
  // Without a section line nothing is cut.
  EXPECT_EQ(Graphic->SECTION_LoadLayers(data, infos.get()), 0);
  EXPECT_EQ(Graphic->GetGraphicObjects()->Count(), 0);
  // A line of 100 m at 1 : 1000 from paper x 100; 120 m at paper y 200, 0.1 m a paper unit.
  Master()->SectionPoints()->AddPoint(0, 0, 0, 0, S(""), -1);
  Master()->SectionPoints()->AddPoint(100, 0, 0, 0, S(""), -1);
  Master()->SectionParams()->SetHorizontalScale(1000);
  Projection()->SetPaperPosX(100);
  Projection()->SetPaperPosY(200);
  Projection()->SetWorldPosY(12000);
  Projection()->SetScaleY(10);
  // A single line, a lower-case name and a layer beside the line add nothing; the last
  // layer has no info of its own and stays unnamed.
  EXPECT_EQ(Graphic->SECTION_LoadLayers(data, infos.get()), 2);
  const TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  ASSERT_EQ(list->Count(), 2);
  const struct {
    const char* Name;
    QList<QPoint> Points;
  } cases[] = {{"Clay", {QPoint(600, 300), QPoint(1100, 400)}}, {"", {QPoint(100, 200), QPoint(1100, 200)}}};
  for (qint32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* poly = dynamic_cast<const TVClass_DrawPolyLine*>(list->Element(i));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->Basic()->ElementName(), S(cases[i].Name));
    EXPECT_TRUE(poly->Basic()->Style() & GBS_Fixed);
    EXPECT_EQ(poly->Basic()->Layer(), Graphic->ActLayer());
    EXPECT_EQ(poly->PolyPoints()->Points(), cases[i].Points);
  }
  EXPECT_EQ(dynamic_cast<const TVClass_DrawPolyLine*>(list->Element(0))->SignOutLine()->GetSign()->GetColors()->SignColor(),
            0x0000FF);
  // Without infos the layers come unnamed.
  EXPECT_EQ(Graphic->SECTION_LoadLayers(data, nullptr), 2);
  EXPECT_EQ(list->Element(2)->Basic()->ElementName(), S(""));
}


TEST_F(DocumentSections, ThePageKeepsItsSizeWhenAnElementCannotFollowIt) {
  Page()->SetPageSizeX(4200);
  Page()->SetPageSizeY(2970);
  Master()->SchnittLCMM = 2500;
  Master()->SchnittHCMM = 1500;
  Master()->SectionParams()->SetKonfigurePage(true);
  // Held at its left edge, the element would stick out of an A4 page turned.
  TTestElement* wide = AddElement(Graphic->GetGraphicObjects(), VLOT_DrawRectangle, S("wide"), QRect(3500, 100, 400, 50));
  wide->Basic()->SetAnchors(3);
  static QList<std::pair<qint32, qint32>> posted;
  posted.clear();
  UIOnGraphicNotify() = [](void*, qint32 AWParam, qint32 ALParam, bool) { posted.append({AWParam, ALParam}); };
  EXPECT_FALSE(Graphic->SECTION_ConfigurePage());
  EXPECT_EQ(Page()->GetPageSizeX(), 4200);
  EXPECT_EQ(Page()->GetPageSizeY(), 2970);
  EXPECT_FALSE(posted.contains(std::pair{34, 0}));
  // Free to move, it lets the page change, and the view hears of the new page size.
  wide->Basic()->SetAnchors(2);
  EXPECT_TRUE(Graphic->SECTION_ConfigurePage());
  EXPECT_EQ(Page()->GetPageSizeX(), 2970);
  EXPECT_EQ(Page()->GetPageSizeY(), 2100);
  EXPECT_TRUE(posted.contains(std::pair{34, 0}));
  UIOnGraphicNotify() = nullptr;
}

TEST_F(DocumentSections, TheFinishDialogAndPlacedObjectsOfTheSections) {
  TVClass_Section* sub = AddSubSection();
  EXPECT_FALSE(Graphic->SECTION_MustShowFinishDialog());
  EXPECT_FALSE(Graphic->SECTION_HasPlacedObjects());
  // The master's placed object does not count, nor does an unplaced one of a sub-section.
  PlaceObject(Master(), "master object");
  PlaceObject(sub, "unplaced", spt_none);
  EXPECT_FALSE(Graphic->SECTION_HasPlacedObjects());
  PlaceObject(sub, "placed");
  EXPECT_TRUE(Graphic->SECTION_HasPlacedObjects());
  // A section needs the dialog while placing with a report scene and no link yet; the
  // master or any sub-section is enough.
  const struct {
    const char* Name;
    bool Master, Sub;
  } cases[] = {{"neither", false, false}, {"the master", true, false}, {"a sub-section", false, true}};
  sub->SectionScenes()->AddScene(S("Report"), VLOT_DrawReport, ssot_user);
  Master()->SectionScenes()->AddScene(S("Report"), VLOT_DrawReport, ssot_user);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Master()->WorkStarted = c.Master;
    sub->WorkStarted = c.Sub;
    ASSERT_EQ(Master()->MustShowFinishSectionDialog(), c.Master);
    ASSERT_EQ(sub->MustShowFinishSectionDialog(), c.Sub);
    EXPECT_EQ(Graphic->SECTION_MustShowFinishDialog(), c.Master || c.Sub);
  }
}

TEST_F(DocumentSections, AZoomedSectionGetsItsPrintFrameBetweenThePointsOnTheLine) {
  // A line of 100 m at 1 : 1000 from paper x 100: 1 m is 10 paper units.
  Master()->SectionPoints()->AddPoint(0, 0, 0, 0, S(""), -1);
  Master()->SectionPoints()->AddPoint(100, 0, 0, 0, S(""), -1);
  Master()->SectionParams()->SetHorizontalScale(1000);
  Projection()->SetPaperPosX(100);
  const auto params = [](const QStringList& ALines) {
    auto ini = std::make_unique<TMemIniFile>();
    ini->SetStrings(QStringList{S("[Method]")} + ALines);
    return ini;
  };
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  EXPECT_EQ(Graphic->COM_OpenGraphicFile(*params({S("Name=Print")})), nullptr);
  EXPECT_EQ(list->Count(), 0);
  AddElement(list, VLOT_DrawLine, S("system print frame Top"), QRect(0, 400, 100, 0));
  AddElement(list, VLOT_DrawLine, S("system print frame Bottom"), QRect(0, 1800, 100, 0));
  TVClass_GraphicElementar* frame = Graphic->COM_OpenGraphicFile(
      *params({S("Name=zoomcrosssection"), S("X1=20"), S("Y1=3"), S("X2=80,5"), S("Y2=-2"), S("Resolution=600")}));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_EQ(frame->Basic()->ElementName(), S("system print frame"));
  EXPECT_EQ(QRect(frame->Basic()->XPos(), frame->Basic()->YPos(), frame->Basic()->XWide(), frame->Basic()->YWide()),
            QRect(300, 400, 605, 1400));
  EXPECT_FALSE(frame->Basic()->Style() & GBS_Fixed);
  const auto* rect = dynamic_cast<TVClass_DrawRectangle*>(frame);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->SignOutLine()->GetOutLine()->Color(), 255);
  EXPECT_EQ(rect->SignOutLine()->GetOutLine()->WidthHMM(), 100);
  EXPECT_TRUE(frame->Basic()->Selected());
  EXPECT_EQ(Graphic->G4_SelectedElement, frame);
  EXPECT_EQ(Graphic->PrintFrameResolution, 600);
  // The frame sits on its own layer, shown and active.
  const TVClass_Layer* layer = Graphic->GetGraphicLayers()->GetLayers()->ByNumber(frame->Basic()->Layer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Name(), S("system print frame"));
  EXPECT_TRUE(layer->Visible());
  EXPECT_EQ(Graphic->ActLayer(), frame->Basic()->Layer());
  // Asked again, the same rectangle takes the new place: a point beyond the line's end
  // reaches the page's right edge, without the lines the frame spans the page's height,
  // and the resolution falls back to 1000.
  list->AtFree(1);
  list->AtFree(0);
  EXPECT_EQ(Graphic->COM_OpenGraphicFile(*params({S("Name=ZoomCrossSection"), S("X1=50"), S("X2=500"), S("Y2=300")})),
            frame);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(QRect(frame->Basic()->XPos(), frame->Basic()->YPos(), frame->Basic()->XWide(), frame->Basic()->YWide()),
            QRect(600, 0, Page()->GetPageSizeX() - 600, Page()->GetPageSizeY()));
  EXPECT_EQ(Graphic->PrintFrameResolution, 1000);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
