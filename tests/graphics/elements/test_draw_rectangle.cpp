// The rectangle element: its contour plain and rounded, its export, the direct
// output other elements draw boxes with, the graphic's factory and its stored form.

#include <gtest/gtest.h>

#include "../../drawing/export_fixture.h"
#include "element_fixtures.h"
#include "graphics/elements/draw_rectangle.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

namespace {

// Places rectangles and compares what they draw or export with literal call texts and coordinate
// lists. A rectangle is drawn either as an element with its own sign outline or directly through
// the Simple... calls, which first set its place, layer and outline and then output it at once.
// Device output and export give different right and bottom values for the same rectangle, the
// device calls being one unit larger. Further tests cover rectangles added through the graphic's
// interface and the stored form.
class DrawRectangle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  static std::unique_ptr<TVClass_DrawRectangle> At(QRect R) {
    auto r = TVClass_DrawRectangle::CreateRoot();
    r->SetElementRectangle(R);
    return r;
  }
};

// On this page the recorded device coordinates equal the element's own units, so expected calls
// can be worked out directly from the rectangles.
TWO_System PageWorld() { return TWO_System::CreatePage(2100, 2970); }

}  // namespace

// The cases give left, top, width and height. Right and bottom of the call lie one unit beyond the
// extent: 100 + 300 + 1 = 401 and 200 + 120 + 1 = 321. The corner is the shorter side divided by 4
// in whole numbers: 120 gives 30, and 3 gives 0, so a tiny rounded rectangle still makes a
// RoundRect call but with square corners.
TEST_F(DrawRectangle, TheContourIsTheExtentWithCornersOfAQuarterOfTheShorterSideWhenRounded) {
  const struct {
    QRect Rect;
    bool Rounded;
    QString Call;
  } cases[] = {
      {{100, 200, 300, 120}, false, "Rectangle 100,200,401,321"},
      {{100, 200, 300, 120}, true, "RoundRect 100,200,401,321,30,30"},
      {{0, 0, 40, 400}, true, "RoundRect 0,0,41,401,10,10"},
      {{0, 0, 3, 3}, true, "RoundRect 0,0,4,4,0,0"},
  };
  for (const auto& c : cases) {
    auto r = At(c.Rect);
    r->Rounded = c.Rounded;
    TRecordingDC rec;
    r->DrawObjectContureToDevice(rec.DC, PageWorld(), SOO_FillAndOutLine);
    // Compares the complete list of calls: the contour alone selects no pen or brush, which is
    // left to the caller.
    EXPECT_EQ(rec.Calls, QStringList{c.Call}) << rec.Calls.join(';').toStdString();
  }
  EXPECT_FALSE(TVClass_DrawRectangle::CreateRoot()->Rounded) << "a new rectangle has square corners";
}

TEST_F(DrawRectangle, TheContourAndAHatchAreExportedOnTheElementsLayer) {
  auto r = At({100, 200, 300, 120});
  r->Basic()->SetLayer(2);
  r->SignOutLine()->SetBrushSign(1, 0x0000FF);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  r->DrawObjectContureToIO(root.get(), SOO_OutLine);
  r->DrawObjectHatchToIO(root.get());
  // The export keeps the true corners, 400 and 320, without the extra unit of the device calls,
  // and runs from the top left along the top side.
  EXPECT_EQ(ExportedElements(*root), (QStringList{"C 100,200,400,200,400,320,100,320", "H 100,200,400,200,400,320,100,320"}))
      << ExportedElements(*root).join(';').toStdString();
  // The cast in the loop is unchecked. It relies on both calls adding plain elements directly to
  // the root, not a nested group.
  for (qint32 i = 0; i < root->Elements()->Count(); ++i)
    EXPECT_EQ(static_cast<const TVClass_GrfExpElement*>(root->Elements()->CollectionItemClass(i))->GrfExpBaseInfo()->Layer(), 2);
}

TEST_F(DrawRectangle, DirectOutputPlacesTheRectangleAndTakesCopiesOfWhatItIsGiven) {
  auto r = TVClass_DrawRectangle::CreateRoot();
  auto graphic = TVClass_Graphic::CreateRoot();
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetColor(0x0000FF);
  TVL_DrawOptions options;
  TRecordingDC rec;
  // The rectangle is given by its edges, while the element keeps position and size: 110 - 10 = 100
  // wide and 70 - 20 = 50 high.
  r->SimpleRectangleOut(graphic.get(), 3, &rec.DC, nullptr, PageWorld(), outline.get(), options,
                        RectLTRB(10, 20, 110, 70));
  EXPECT_EQ(r->ParentVardok, graphic.get());
  EXPECT_EQ(r->Basic()->ElementRectangle(), QRect(10, 20, 100, 50));
  EXPECT_EQ(r->Basic()->Layer(), 3);
  EXPECT_EQ(r->ExtR, RectLTRB(10, 20, 110, 70));
  EXPECT_EQ(r->OutLine()->Color(), 0x0000FF);
  // The colour has arrived but the object is a different one, so the rectangle does not depend on
  // the outline it was given.
  EXPECT_NE(r->SignOutLine(), outline.get());
  EXPECT_EQ(rec.Named("Rectangle"), QStringList{"Rectangle 10,20,111,71"}) << "drawn at once";
  ASSERT_FALSE(rec.Named("SelectPen").isEmpty());
  // The colour 0x0000FF appears in the recorded pen as decimal 255.
  EXPECT_TRUE(rec.Named("SelectPen").first().contains(",255,")) << rec.Named("SelectPen").first().toStdString();
  // Into an export block instead of the device.
  auto block = TVClass_GrfExpGroup::CreateRoot();
  TRecordingDC unused;
  // Both a device and a block are passed; the block takes precedence and the device gets no
  // rectangle.
  r->SimpleRectangleOut(graphic.get(), 3, &unused.DC, block.get(), PageWorld(), outline.get(), options,
                        RectLTRB(10, 20, 110, 70));
  EXPECT_TRUE(unused.Named("Rectangle").isEmpty());
  EXPECT_TRUE(ExportedElements(*block).contains("C 10,20,110,20,110,70,10,70")) << ExportedElements(*block).join(';').toStdString();
  rec.Calls.clear();
  // Without a sign outline the rectangle keeps its own.
  r->OutLine()->SetColor(0x00FF00);
  // The green set just before must survive, which shows that a null outline neither resets nor
  // replaces the earlier one.
  r->SimpleRectangleOut(graphic.get(), 1, &rec.DC, nullptr, PageWorld(), nullptr, options, RectLTRB(0, 0, 5, 5));
  EXPECT_EQ(r->OutLine()->Color(), 0x00FF00);
  // A background has no outline, and a nil background keeps the fill as it was.
  auto background = TVClass_GraphicSign::CreateRoot();
  background->GetColors()->SetBackColor(0x00FFFF);
  rec.Calls.clear();
  r->SimpleBackGroundOut(graphic.get(), 1, &rec.DC, nullptr, PageWorld(), background.get(), options,
                         RectLTRB(0, 0, 5, 5));
  // The style is changed on the rectangle itself, so after a background output it has no outline
  // until one is set again.
  EXPECT_EQ(r->OutLine()->Style(), 0);
  EXPECT_EQ(r->SignOutLine()->GetSign()->GetColors()->BackColor(), 0x00FFFF);
  EXPECT_FALSE(rec.Named("Rectangle").isEmpty());
  // value(0) gives an empty string if no pen was selected, so the check fails instead of reading
  // past the list.
  EXPECT_TRUE(rec.Named("SelectPen").value(0).startsWith("SelectPen 5,")) << "no outline";
  r->SimpleBackGroundOut(graphic.get(), 1, &rec.DC, nullptr, PageWorld(), nullptr, options, RectLTRB(0, 0, 5, 5));
  EXPECT_EQ(r->SignOutLine()->GetSign()->GetColors()->BackColor(), 0x00FFFF);
}

TEST_F(DrawRectangle, TheGraphicAddsFixedRectanglesWithACopyOfTheSignOutline) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetColor(0x0000FF);
  IVardokGraphic* g = graphic.get();
  // Here the four numbers are left, top, width and height, unlike the edges the direct output
  // takes.
  TVClass_DrawRectangle* r = g->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 10, 20, 300, 40, 2, outline.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 1);
  EXPECT_EQ(r->Basic()->ElementRectangle(), QRect(10, 20, 300, 40));
  EXPECT_EQ(r->Basic()->Layer(), 2);
  EXPECT_TRUE(r->IsFixed());
  EXPECT_EQ(r->OutLine()->Color(), 0x0000FF);
  // Without a collection to add to, nothing is created and the result is null, so callers have to
  // check it.
  EXPECT_EQ(g->OBJECTS_AddRectangle(nullptr, 0, 0, 1, 1, 1, nullptr), nullptr);
}

TEST_F(DrawRectangle, ItKeepsItsKindAndSignOutlineThroughItsStoredForm) {
  auto r = At({1, 2, 3, 4});
  EXPECT_EQ(r->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_EQ(r->GetUserClassName(), "Rectangle");
  EXPECT_EQ(r->GetImageIndex(), 15);
  EXPECT_EQ(r->TreeViewUI_DefaultClass(), r->SignOutLine()->GetSign()->GetSignDefs());
  r->OutLine()->SetColor(0x123456);
  // Set before storing so that the check below means something: a loaded rectangle starts with
  // square corners again.
  r->Rounded = true;
  auto back = Reloaded(*r);
  EXPECT_EQ(back->Basic()->ElementRectangle(), QRect(1, 2, 3, 4));
  EXPECT_EQ(back->OutLine()->Color(), 0x123456);
  EXPECT_FALSE(back->Rounded) << "rounding is not stored";
  // The rectangle and its outline answer with different help numbers, so help can be opened for
  // either part.
  EXPECT_EQ(back->GetHelpClassID(nullptr), 490);
  EXPECT_EQ(back->OutLine()->GetHelpClassID(nullptr), 506);
}
