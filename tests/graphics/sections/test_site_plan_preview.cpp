// The site plan's preview map in the editor: its scale, the objects' extent, the final
// frame with the rounding grid, the objects' pixels in both hemispheres, what it draws
// where, and zooming.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "drawing/device_context.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/gui_test_main.h"
#include "support/preview_zoom_cases.h"
#include "support/reference_images.h"

namespace {

QStringList Figures(const QStringList& ACalls) {
  QStringList out;
  for (const QString& c : ACalls)
    if (!c.startsWith(QLatin1String("Select"))) out << c;
  return out;
}

class SitePlanPreview : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Plan = TVClass_SitePlan::CreateRoot();
    Add(1000, 5000, "B1");
    Add(1400, 5100, "B2");
    // The extent and the final frame as the plan's frame computation leaves them.
    TVClass_SitePlanObjects* objects = Plan->SitePlanObjects();
    objects->ObjectsMinR = 1000;
    objects->ObjectsMaxR = 1400;
    objects->ObjectsMinH = 5000;
    objects->ObjectsMaxH = 5100;
    TVClass_SitePlanParams* params = Plan->SitePlanParams();
    params->FinalMinR = 900;
    params->FinalMaxR = 1500;
    params->FinalMinH = 4900;
    params->FinalMaxH = 5300;
    params->SetRoundStep(200);
    Dc.SetRecord(&Dc.Calls);
  }
  TVClass_SitePlanObject* Add(double AX, double AY, const char* AName) {
    TVClass_SitePlanObject* o = Plan->SitePlanObjects()->AddObject(QStringLiteral("PRJ001"), 1);
    o->SetXCalcCoord(AX);
    o->SetYCalcCoord(AY);
    o->SetLongName(QString::fromUtf8(AName));
    return o;
  }

  std::unique_ptr<TVClass_SitePlan> Plan;
  TVRecordingDeviceContext Dc;
  // 200 x 100 pixels of plan.
  TPreviewPaintBox Map{Dc, 240, 140, {}};
};

}  // namespace

// The shown range 870..1530 x 4870..5330 (a margin of 600 / 20 = 30) on 200 x 100 pixels:
// 4.6 world units per pixel.
TEST_F(SitePlanPreview, TheFrameShowsTheObjectsExtentTheFinalFrameAndItsGrid) {
  struct TCase {
    const char* Name;
    bool South, Grid;
    double Step;
    qint32 Factor;
    double Scale;
    QStringList Figures;
    QPoint FirstObject;
  } cases[] = {
      {"north up", false, false, 200, 1, 4.6,
       {"Rectangle 28,50,115,72", "Rectangle 7,7,137,94"}, {28, 72}},
      // The final frame keeps its top from the largest northing; the objects come from the smallest.
      {"southern hemisphere", true, false, 200, 1, 4.6,
       {"Rectangle 28,28,115,50", "Rectangle 7,7,137,94"}, {28, 28}},
      // Lines at 0, 200 and 400 from the frame's left and top; the one on the far edge is left out.
      {"rounding grid", false, true, 200, 1, 4.6,
       {"Rectangle 28,50,115,72", "Rectangle 7,7,137,94", "MoveTo 7,7", "LineTo 7,94", "MoveTo 50,7",
        "LineTo 50,94", "MoveTo 94,7", "LineTo 94,94", "MoveTo 7,7", "LineTo 137,7", "MoveTo 7,50",
        "LineTo 137,50"},
       {28, 72}},
      {"no rounding step, no grid", false, true, 0, 1, 4.6,
       {"Rectangle 28,50,115,72", "Rectangle 7,7,137,94"}, {28, 72}},
      {"zoomed twice", false, false, 200, 2, 2.3,
       {"Rectangle 57,100,231,143", "Rectangle 13,13,274,187"}, {57, 143}},
  };
  for (const TCase& c : cases) {
    Plan->SitePlanParams()->SetSouthernHemisphere(c.South);
    Plan->SitePlanParams()->SetRoundStep(c.Step);
    Plan->PrevShowGitt = c.Grid;
    Plan->MapScaleFactor = c.Factor;
    Dc.Calls.clear();
    Plan->DrawMapFrame(0, 0, Map);
    EXPECT_DOUBLE_EQ(Plan->MapScreenScale, c.Scale) << c.Name;
    EXPECT_EQ(Figures(Dc.Calls), c.Figures) << c.Name << "\n" << Dc.Calls.join('\n').toStdString();
    const TVClass_SitePlanObject* first = Plan->SitePlanObjects()->Object(0);
    EXPECT_EQ(QPoint(first->MapPapX, first->MapPapY), c.FirstObject) << c.Name;
  }
  // The origin is the negative scroll position.
  Plan->MapScaleFactor = 1;
  Plan->PrevShowGitt = false;
  Plan->SitePlanParams()->SetSouthernHemisphere(false);
  Dc.Calls.clear();
  Plan->DrawMapFrame(-10, 5, Map);
  EXPECT_EQ(Figures(Dc.Calls), (QStringList{"Rectangle 18,55,105,77", "Rectangle -3,12,127,99"}));
}

TEST_F(SitePlanPreview, ObjectsInsideTheCanvasAreDrawnWithTheirNames) {
  Plan->SitePlanObjects()->Object(1)->SetLongName(QString());
  Plan->CalcMapPositions(1000, 5000, 5100, 1);
  // B1 at (0, 100): on the left edge; B2 at (400, 0): outside and on the top edge.
  Plan->DrawMapObjects(0, 0, Map);
  EXPECT_TRUE(Figures(Dc.Calls).isEmpty());
  Dc.Calls.clear();
  Plan->DrawMapObjects(10, 10, Map);
  EXPECT_EQ(Figures(Dc.Calls), (QStringList{"Ellipse 7,107,13,113", "TextOut 3,94 B1"}));
  Plan->PrevShowNames = false;
  Dc.Calls.clear();
  Plan->DrawMapObjects(-300, 10, Map);
  EXPECT_EQ(Figures(Dc.Calls), QStringList{"Ellipse 97,7,103,13"});

  // The southern hemisphere counts from the smallest northing; a scale of 0 gives 0.
  Plan->SitePlanParams()->SetSouthernHemisphere(true);
  Plan->CalcMapPositions(1000, 5000, 5100, 2);
  EXPECT_EQ(Plan->SitePlanObjects()->Object(1)->MapPapY, 50);
  Plan->CalcMapPositions(1000, 5000, 5100, 0);
  EXPECT_EQ(Plan->SitePlanObjects()->Object(1)->MapPapX, 0);
  EXPECT_EQ(Plan->SitePlanObjects()->Object(1)->MapPapY, 0);

  // A canvas of 40 pixels or less draws nothing.
  Dc.Calls.clear();
  TPreviewPaintBox tiny{Dc, 240, 40, {}};
  Plan->DrawMapFrame(0, 0, tiny);
  Plan->DrawMapObjects(0, 0, tiny);
  EXPECT_TRUE(Figures(Dc.Calls).isEmpty());
}

TEST_F(SitePlanPreview, ZoomKeepsThePointUnderTheMouseWithinTheBars) {
  ExpectPreviewZoomCases([&](qint32 AFactor, quint8 ATool, const QPoint& AMouse, TPreviewScrollBar& AHor,
                             TPreviewScrollBar& AVer) {
    Plan->MapScaleFactor = AFactor;
    Plan->MapZoom(TSitePlanMapToolType(ATool), AMouse, AHor, AVer);
    return Plan->MapScaleFactor;
  });
}

TEST_F(SitePlanPreview, APreviewDrawsAsLookedAt) {
  Add(1200, 5050, "B3");
  TVImageDeviceContext dc(320, 200);
  TDCFont font;
  font.lfHeight = -11;
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  TPreviewPaintBox map{dc, 320, 200, {}};
  Plan->PrevShowGitt = true;
  Plan->ClearMap(map);
  Plan->DrawMapFrame(20, 20, map);
  Plan->DrawMapObjects(20, 20, map);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "site_plan_preview", 0.01, 24));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
