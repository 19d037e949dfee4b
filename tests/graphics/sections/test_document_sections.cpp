// What the document does with its cross sections and site plans as a whole: the page
// set up from the master section's drawn size, the site plans found by name, and the
// extent of the selected elements.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "gis/generators/calculated_loc_type_vars.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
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

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
