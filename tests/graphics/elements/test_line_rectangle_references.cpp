// Reference drawing (support/reference_drawings.h) of line and rectangle elements
// placed through the graphic's factories and drawn through the page's element list:
// lines of several pens and directions, plain, rounded, filled and hatched
// rectangles, on an image and on a PDF page.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

class LineRectangleReferences : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { CreateGlobalPalettes(); }
  void TearDown() override { FreeGlobalPalettes(); }
};

// The page: 1200 x 800 world units (120 x 80 mm).
void Populate(TVClass_Graphic& AGraphic) {
  IVardokGraphic* g = &AGraphic;
  TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  auto pen = TVClass_Line::CreateRoot();
  // Lines: a thin black one, a thick red one, a dashed blue diagonal, a green one stored
  // from its lower end, and a vertical dotted one.
  g->OBJECTS_AddLine(list, 50, 60, 500, 0, 1, pen.get());
  pen->SetColor(0x0000C0);
  pen->SetWidthHMM(50);
  g->OBJECTS_AddLine(list, 50, 120, 500, 0, 1, pen.get());
  pen->SetColor(0xC00000);
  pen->SetWidthHMM(20);
  pen->SetStyle(2);
  g->OBJECTS_AddLine(list, 50, 180, 500, 200, 1, pen.get());
  pen->SetColor(0x008000);
  pen->SetStyle(1);
  g->OBJECTS_AddLine(list, 50, 380, 500, -200, 1, pen.get());
  pen->SetColor(0x000000);
  pen->SetStyle(3);
  pen->SetWidthHMM(10);
  g->OBJECTS_AddLine(list, 600, 60, 0, 320, 1, pen.get());

  // Rectangles: plain, rounded, filled, filled and rounded, hatched.
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(30);
  g->OBJECTS_AddRectangle(list, 700, 60, 200, 120, 1, outline.get());
  g->OBJECTS_AddRectangle(list, 950, 60, 200, 120, 1, outline.get())->Rounded = true;
  outline->SetBrushSign(1, 0x40C0FF);
  g->OBJECTS_AddRectangle(list, 700, 230, 200, 120, 1, outline.get());
  outline->SetSolidSingleColor(0xA05000);
  g->OBJECTS_AddRectangle(list, 950, 230, 200, 120, 1, outline.get())->Rounded = true;
  outline->SetBrushSign(6, 0x0000FF);
  outline->GetOutLine()->SetColor(0x000000);
  g->OBJECTS_AddRectangle(list, 50, 450, 1100, 300, 1, outline.get());
  // A rectangle drawn at once over the hatch, as other elements draw their boxes.
  auto box = TVClass_SignOutLine::CreateRoot();
  box->SetBrushSign(1, 0xFFFFFF);
  box->GetOutLine()->SetColor(0x800080);
  box->GetOutLine()->SetWidthHMM(40);
  g->OBJECTS_AddRectangle(list, 450, 520, 300, 160, 1, box.get())->Rounded = true;
}

}  // namespace

TEST_F(LineRectangleReferences, LinesAndPlainRoundedFilledAndHatchedRectangles) {
  auto graphic = TVClass_Graphic::CreateRoot();
  Populate(*graphic);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.ClipRect = RectLTRB(0, 0, 1200, 800);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(1200, 800),
      [&](TVDeviceContext& DC, const TWO_System& World) {
        graphic->GetGraphicObjects()->DrawAll(&DC, nullptr, World, options);
      },
      "line_rectangle_elements"));
}
