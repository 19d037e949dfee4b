// The pool's boreholes as the site plan of a document, drawn the way a portal request
// draws a page: as the PNG of the image answer and as the PDF rendered back, each compared
// with reference pictures a person looked at.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include "../../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "drawing/palettes.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"
#include "support/portal_image.h"
#include "support/reference_drawings.h"

namespace {

using borehole_pool::kProject;
using S = QString;

class SitePlanDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitElementTests();
    CreateGlobalPalettes();
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    Pool.Locate(1, 3500120, 5600180);
    Pool.Locate(2, 3500410, 5600330);
    Pool.Locate(3, 3500260, 5600060);
  }
  void TearDown() override {
    Pool.Close();
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }

  borehole_pool::TBoreholePool Pool;
  QTemporaryDir Dir;
};

TEST_F(SitePlanDrawing, ThePoolsBoreholesWithFrameGridSymbolsLabelsAndLegend) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_PageParams* page = graphic->GetGraphicPageClass()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* plan = graphic->GetObjectAs<TVClass_SitePlan>(9);
  ASSERT_NE(plan, nullptr);
  plan->SetSitePlanName(S("Boreholes"));
  plan->SitePlanScenes()->CheckDefaultScenes();
  TVClass_SitePlanParams* params = plan->SitePlanParams();
  params->SetKonfigurePage(false);
  params->SetKonfigureProjection(false);
  // 1:2500 on a rounding step of 100 m: the map is 16 x 16 cm.
  params->SetMapScale(2500);
  params->SetXPosition(300);
  params->SetYPosition(200);
  params->SetRoundStep(100);
  auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(plan->SitePlanScenes()->Scene(0)->SceneObject());
  ASSERT_NE(frame, nullptr);
  frame->Grid()->SetGridStep(100);
  plan->SitePlanScenes()->Scene(0)->SetOffsetX(50);
  plan->SitePlanScenes()->Scene(0)->SetOffsetY(50);

  // The legend text of the plan's symbol, as symbols read from data leave it.
  plan->SitePlanScenes()->Scene(1)->SymbolLegendDescriptions = {S("17=Borehole")};
  auto* legend = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Boreholes"));
  legend->Basic()->SetLayer(quint8(graphic->ActLayer()));
  legend->SetElementPosition(2150, 250, 600, 200);

  auto project = TVClass_ProjectParams::CreateRoot();
  project->SetPrjID(kProject);
  project->SetPrjDatabaseName(S("a"));
  for (const qint16 number : {1, 2, 3}) ASSERT_NE(plan->AddSitePlanObject(*project, number), nullptr) << number;
  plan->SitePlanObjects()->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  ASSERT_TRUE(plan->WorkStarted);
  // Every borehole has its symbol, label and tag line, and the legend its one symbol.
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_SitePlanObject* object = plan->SitePlanObjects()->Object(i);
    EXPECT_TRUE(object->IsInFinalPlan) << i;
    EXPECT_EQ(object->GraphicObjects.size(), 3u) << i;
  }
  EXPECT_EQ(plan->LegendItems()->Count(), 1);

  EXPECT_TRUE(MatchesReference(PortalImageOnWhite(*graphic, 1000), "siteplan_boreholes", 0.002, 24));
  const QString pdf = Dir.filePath(QStringLiteral("siteplan.pdf"));
  graphic->WriteToPDF(pdf);
  const QImage rendered = RenderPdfPage(pdf, QStringLiteral("48"));
  ASSERT_FALSE(rendered.isNull()) << "pdftoppm did not render the site plan";
  EXPECT_TRUE(MatchesReference(rendered, "siteplan_boreholes_pdf", 0.03, 48));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
