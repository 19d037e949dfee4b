// The master site plan of older graphics: its boreholes, projects, map settings and scenes,
// converted directly and read through the graphic's stream loader, and damaged streams.

#include <gtest/gtest.h>

#include "../../elements/element_fixtures.h"
#include "core/vardok_error.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/legacy_site_plan_import.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/vardok_stream.h"
#include "support/gui_test_main.h"
#include "support/legacy_graphic_streams.h"

namespace {

using S = QString;
namespace ls = legacy_streams;

// The fixture pairs a builder for the bytes of an older graphic with a loader, so the stream tests
// take the path of a real document, LoadVardokClassFromStream. The first test uses neither: it
// fills a TVLO_Plan by hand and calls ImportLegacySitePlan directly.
class LegacySitePlanImport : public ::testing::Test {
 protected:
  // The older stream classes are registered once, before the first test of the suite, so they are
  // known by the time Load meets them in a stream.
  static void SetUpTestSuite() {
    InitElementTests();
    RegisterLegacyStreamClasses();
  }
  // Whatever the loader throws passes through to the caller, which the damaged-stream test relies
  // on; the partly filled graphic is freed by its unique_ptr on the way.
  static std::unique_ptr<TVClass_Graphic> Load(const QByteArray& ABytes) {
    auto g = TVClass_Graphic::CreateRoot();
    TVardokStream s(ABytes);
    g->LoadVardokClassFromStream(s);
    return g;
  }
  // The boreholes are written as B2, B1, B3, neither rising nor falling by easting, so an import
  // that kept the stored order would fail the order check. The settings are positional. Read back
  // they are meridian 12, rounding on with step 500, scale 25000, position 100/200, page on,
  // projection off, tick length 20, limits ignored, overlapping not ignored, ticks to the symbol
  // centre and southern hemisphere.
  static QByteArray PlanGraphic() {
    return ls::Graphic(15, "Plan", {}, 0, {},
                       ls::Plan({{"P1", 5, "B2", "Borehole 2", 3500300, 5600100},
                                 {"P2", 4, "B1", "Borehole 1", 3500200, 5600000},
                                 {"P1", 6, "B3", "Borehole 3", 3500400, 5600200}},
                                {{"P1", "Harbour"}, {"P2", "Dock"}},
                                {12, true, 500, 25000, 100, 200, true, false, 20, true, false, true, true}));
  }
};

TEST_F(LegacySitePlanImport, TheObjectsProjectsSettingsAndScenesReplaceThePlansOwn) {
  auto plan = TVClass_SitePlan::CreateRoot();
  // The plan starts with an object, a project and a scene of its own, so the checks can tell
  // replacing from appending: the object and the scene must be gone afterwards, the project must
  // stay.
  plan->SitePlanObjects()->AddObject(S("OLD001"), 1);
  plan->ProjectList()->AddClassToCollection<TVClass_ProjectParams>()->SetPrjID(S("OLD001"));
  plan->SitePlanScenes()->AddScene(S("old"), VLOT_DrawLine);

  TVLO_Plan legacy;
  legacy.BrgList = std::make_unique<TVLO_LPBrgL>();
  // Eastings 300, 900 and 500 for boreholes 7, 8 and 9 must come out as 8, 9, 7, because the plan
  // orders by falling easting. Borehole 9 names P2, which the project list below does not hold; it
  // is imported with that ID all the same.
  const struct {
    const char* Project;
    qint16 LocID;
    double X;
  } boreholes[] = {{"P1", 7, 300}, {"P1", 8, 900}, {"P2", 9, 500}};
  for (const auto& b : boreholes) {
    auto* l = new TVLO_LPBrg();
    l->PrjID = S(b.Project);
    l->LocID = b.LocID;
    l->XCoord = b.X;
    l->YCoord = 40;
    // The corrected pair lies 1 above the raw pair, so a mix-up of XCoord with XCoordKorr shows in
    // the expected values.
    l->XCoordKorr = b.X + 1;
    l->YCoordKorr = 41;
    l->ShortName = S("S%1").arg(b.LocID);
    l->LongName = S("Long %1").arg(b.LocID);
    legacy.BrgList->Insert(l);
  }
  legacy.PrjList = std::make_unique<TColl>();
  auto* project = new TPJO_BasicPrjParam();
  project->PrjId = S("P1");
  project->PrjName = S("Harbour");
  legacy.PrjList->Insert(project);
  legacy.Scenen = std::make_unique<TVLO_PScenen>();
  legacy.Scenen->SceneList = std::make_unique<TColl>();
  auto* label = new TVLO_PScene();
  label->ScName = S("label");
  label->ScType = VLOT_Vardok3DrawVarText;
  label->OffX = 12;
  legacy.Scenen->SceneList->Insert(label);
  // The numeric settings all differ from each other, so a value copied into the wrong setting is
  // noticed; the negative PosY also checks that the sign survives.
  legacy.MapScale = 5000;
  legacy.Meridian = 9;
  legacy.RoundEcken = true;
  legacy.StepWide = 250;
  legacy.Sueden = true;
  legacy.DPBZIgnLimit = true;
  legacy.DPBZOver = true;
  legacy.DPBZAnWide = 30;
  legacy.DPBZCenter = false;
  legacy.PosX = 150;
  legacy.PosY = -50;
  legacy.KonfPage = true;
  legacy.KonfPrj = true;

  ImportLegacySitePlan(legacy, *plan);

  TVClass_SitePlanObjects* objects = plan->SitePlanObjects();
  // A count of 3 rather than 4 proves that OLD001 was dropped. It is an ASSERT because the loop
  // below indexes the objects.
  ASSERT_EQ(objects->Count(), 3);
  const struct {
    qint16 LocID;
    const char* Project;
    double X;
  } expected[] = {{8, "P1", 900}, {9, "P2", 500}, {7, "P1", 300}};
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_SitePlanObject* o = objects->Object(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(o->LocationID(), expected[i].LocID);
    EXPECT_EQ(o->ProjectID(), S(expected[i].Project));
    EXPECT_EQ(o->ShortName(), S("S%1").arg(expected[i].LocID));
    EXPECT_EQ(o->LongName(), S("Long %1").arg(expected[i].LocID));
    EXPECT_DOUBLE_EQ(o->XCoord(), expected[i].X);
    EXPECT_DOUBLE_EQ(o->YCoord(), 40);
    EXPECT_DOUBLE_EQ(o->XCalcCoord(), expected[i].X + 1);
    EXPECT_DOUBLE_EQ(o->YCalcCoord(), 41);
  }
  // The extent comes from the corrected eastings: 300 + 1 and 900 + 1, not 300 and 900.
  EXPECT_DOUBLE_EQ(objects->ObjectsMinR, 301);
  EXPECT_DOUBLE_EQ(objects->ObjectsMaxR, 901);

  // Projects are appended.
  ASSERT_EQ(plan->ProjectList()->Count(), 2);
  EXPECT_EQ(plan->ProjectList()->Project(0)->PrjID(), S("OLD001"));
  EXPECT_EQ(plan->ProjectList()->Project(1)->PrjID(), S("P1"));
  EXPECT_EQ(plan->ProjectList()->Project(1)->PrjName(), S("Harbour"));

  const TVClass_SitePlanParams* p = plan->SitePlanParams();
  EXPECT_DOUBLE_EQ(p->MapScale(), 5000);
  EXPECT_DOUBLE_EQ(p->Meridian(), 9);
  EXPECT_TRUE(p->RoundMapLimits());
  EXPECT_DOUBLE_EQ(p->RoundStep(), 250);
  EXPECT_TRUE(p->SouthernHemisphere());
  EXPECT_TRUE(p->CTPIgnoreLimits());
  EXPECT_TRUE(p->CTPIgnoreOverlapping());
  EXPECT_EQ(p->CTPMaxTickLen(), 30);
  EXPECT_FALSE(p->CTPTickToSymbolCenter());
  EXPECT_EQ(p->XPosition(), 150);
  EXPECT_EQ(p->YPosition(), -50);
  EXPECT_TRUE(p->KonfigurePage());
  EXPECT_TRUE(p->KonfigureProjection());

  // The older variable text is a text scene.
  ASSERT_EQ(plan->SitePlanScenes()->Count(), 1);
  EXPECT_EQ(plan->SitePlanScenes()->Scene(0)->SceneName(), S("label"));
  EXPECT_EQ(plan->SitePlanScenes()->Scene(0)->SceneType(), VLOT_DrawText);
  EXPECT_EQ(plan->SitePlanScenes()->Scene(0)->OffsetX(), 12);

  // A plan without boreholes, projects and scenes empties the objects and keeps the rest.
  TVLO_Plan bare;
  // The lists of this plan are null. The import must accept that, and it still copies the plain
  // settings, so the map scale of 5000 set before becomes 0.
  ImportLegacySitePlan(bare, *plan);
  EXPECT_EQ(plan->SitePlanObjects()->Count(), 0);
  EXPECT_EQ(plan->ProjectList()->Count(), 2);
  EXPECT_EQ(plan->SitePlanScenes()->Count(), 1);
  EXPECT_DOUBLE_EQ(plan->SitePlanParams()->MapScale(), 0);
}

TEST_F(LegacySitePlanImport, TheMasterSitePlanOfAGraphicStream) {
  const auto g = Load(PlanGraphic());
  // The pointer belongs to the graphic, so g has to stay alive as long as plan is used.
  auto* plan = g->GetObjectAs<TVClass_SitePlan>(9);
  ASSERT_NE(plan, nullptr);
  TVClass_SitePlanObjects* objects = plan->SitePlanObjects();
  ASSERT_EQ(objects->Count(), 3);
  const struct {
    qint16 LocID;
    const char* Project;
    const char* LongName;
    double X, Y;
  } expected[] = {{6, "P1", "Borehole 3", 3500400, 5600200},
                  {5, "P1", "Borehole 2", 3500300, 5600100},
                  {4, "P2", "Borehole 1", 3500200, 5600000}};
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_SitePlanObject* o = objects->Object(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(o->LocationID(), expected[i].LocID);
    EXPECT_EQ(o->ProjectID(), S(expected[i].Project));
    EXPECT_EQ(o->LongName(), S(expected[i].LongName));
    EXPECT_DOUBLE_EQ(o->XCoord(), expected[i].X);
    EXPECT_DOUBLE_EQ(o->YCoord(), expected[i].Y);
    // PlanGraphic passes no corrected coordinates; the stream carries a pair 100 lower on both
    // axes, and the import must take that pair instead of repeating the raw one.
    EXPECT_DOUBLE_EQ(o->XCalcCoord(), expected[i].X - 100);
    EXPECT_DOUBLE_EQ(o->YCalcCoord(), expected[i].Y - 100);
  }
  ASSERT_EQ(plan->ProjectList()->Count(), 2);
  EXPECT_EQ(plan->ProjectList()->Project(1)->PrjID(), S("P2"));
  EXPECT_EQ(plan->ProjectList()->Project(1)->PrjName(), S("Dock"));
  const TVClass_SitePlanParams* p = plan->SitePlanParams();
  EXPECT_DOUBLE_EQ(p->Meridian(), 12);
  EXPECT_TRUE(p->RoundMapLimits());
  EXPECT_DOUBLE_EQ(p->RoundStep(), 500);
  EXPECT_DOUBLE_EQ(p->MapScale(), 25000);
  EXPECT_EQ(p->XPosition(), 100);
  EXPECT_EQ(p->YPosition(), 200);
  EXPECT_TRUE(p->KonfigurePage());
  EXPECT_FALSE(p->KonfigureProjection());
  EXPECT_EQ(p->CTPMaxTickLen(), 20);
  EXPECT_TRUE(p->CTPIgnoreLimits());
  EXPECT_FALSE(p->CTPIgnoreOverlapping());
  EXPECT_TRUE(p->CTPTickToSymbolCenter());
  EXPECT_TRUE(p->SouthernHemisphere());

  // The plan is stored in the current form and read back as such.
  TVardokStream stored;
  g->SaveVardokClassToStream(stored);
  // Writing leaves the stream at its end, so it is rewound before the second graphic reads it.
  stored.SetPosition(0);
  auto back = TVClass_Graphic::CreateRoot();
  back->LoadVardokClassFromStream(stored);
  auto* again = back->GetObjectAs<TVClass_SitePlan>(9);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->SitePlanObjects()->Count(), 3);
  // The first object is still borehole 6, and its corrected easting is 3500400 - 100, so neither
  // the order nor the corrected value is lost in the current form.
  EXPECT_DOUBLE_EQ(again->SitePlanObjects()->Object(0)->XCalcCoord(), 3500300);
  EXPECT_DOUBLE_EQ(again->SitePlanParams()->Meridian(), 12);
}

TEST_F(LegacySitePlanImport, ADamagedSitePlanStreamRaises) {
  const QByteArray good = PlanGraphic();
  // The control case: the uncut bytes load, so the exceptions below are due to the cut alone.
  ASSERT_NO_THROW(Load(good));
  // The cuts run from a single lost byte to 150, so the stream ends at different depths of the
  // stored plan. Even one lost byte has to raise instead of giving a shortened plan.
  for (qsizetype cut : {good.size() - 1, good.size() - 10, good.size() - 60, good.size() - 150}) {
    EXPECT_THROW(Load(good.left(cut)), EVardokError) << cut;
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
