// What the document does with its cross sections and site plans as a whole: the page
// set up from the master section's drawn size, the site plans found by name, and the
// extent of the selected elements.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "gis/generators/calculated_loc_type_vars.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/ungenerate_import.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/section_layer_infos.h"
#include "graphics/primitives/graphic_sign.h"
#include "graphics/primitives/poly_points.h"
#include "graphics/primitives/sign_outline.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

class DocumentSections : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  TVClass_Section* Master() const { return Graphic->GetObjectAs<TVClass_Section>(8); }
  TVClass_PageParams* Page() const { return Graphic->GetGraphicPageClass()->GetPageParams(); }
  TVClass_ProjectionParams* Projection() const { return Graphic->GetGraphicPageClass()->GetProjectionParams(); }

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

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
