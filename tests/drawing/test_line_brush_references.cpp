// Reference drawings (support/reference_images.h) of the brush styles of the
// standard palette, the pen styles of lines at two widths and the consistency
// patterns of lines.

#include <gtest/gtest.h>

#include <QImage>

#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "palette_fixture.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

namespace {

class LineAndBrushReferences : public TWithGlobalPalettes {};

TEST_F(LineAndBrushReferences, BrushStylesOneToNineteen) {
  // Five columns of 64 x 44 pixels: dark blue signs on a light yellow full colour,
  // each cell outlined in black.
  TVImageDeviceContext dc(5 * 64, 4 * 44);
  dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0x000000));
  for (qint32 s = 1; s <= 19; ++s) {
    const qint32 x = ((s - 1) % 5) * 64 + 2, y = ((s - 1) / 5) * 44 + 2;
    quint32 oldBk = 0, oldText = 0;
    const TDCBrush brush = GlobalBrushStylePalette->CreateStyleBrush(dc, s, 0x80FFFF, 0x800000, oldBk, oldText);
    const TDCBrush previous = dc.SelectBrush(brush);
    dc.Rectangle(x, y, x + 60, y + 40);
    dc.SelectBrush(previous);
    TVClass_BrushStylePalette::ReleaseStyleBrush(dc, oldBk, oldText);
  }
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "brush_styles"));
}

TEST_F(LineAndBrushReferences, PenStylesAtTwoWidths) {
  TVImageDeviceContext dc(300, 200);
  // A page of one world unit (0.1 mm) a pixel.
  const TWO_System page = TWO_System::CreatePage(300, 200);
  auto line = TVClass_Line::CreateRoot();
  // Styles 0 (nothing) to 5 at 0.1 mm, blue and black by turns.
  for (quint8 s = 0; s <= 5; ++s) {
    line->SetStyle(s);
    line->SetColor(s % 2 ? 0x000000 : 0xC00000);
    line->DrawDCWorld(dc, page, 10, 10 + s * 10, 290, 10 + s * 10);
  }
  // Styles 1 to 5 at 0.5 mm: round ends on every dash.
  line->SetWidthHMM(50);
  for (quint8 s = 1; s <= 5; ++s) {
    line->SetStyle(s);
    line->DrawDCWorld(dc, page, 10, 70 + s * 12, 290, 70 + s * 12);
  }
  // Plain pens keep their pixels: dashed at one pixel, solid from two pixels on.
  line->SetExtendedPen(false);
  line->SetColor(0x0000C0);
  line->SetStyle(2);
  line->SetWidth(1);
  line->DrawDCWorld(dc, page, 10, 150, 290, 150);
  line->SetWidth(2);
  line->DrawDCWorld(dc, page, 10, 160, 290, 160);
  // At two pixels a world unit the dashes and the width of a 0.1 mm line double.
  const TWO_System twice(0, 0, 150, 100, 0, 0, 300, 200, false, UnFit);
  line->SetExtendedPen(true);
  line->SetWidthHMM(10);
  line->SetStyle(4);
  line->SetColor(0x008000);
  line->DrawDCWorld(dc, twice, 5, 90, 145, 90);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "pen_styles"));
}

TEST_F(LineAndBrushReferences, ConsistencyPatterns) {
  // The fourteen patterns in columns 20 world units apart over 100 units at two
  // pixels a unit; then doubled ones, a wave with its second column dotted and
  // three waves.
  TVImageDeviceContext dc(920, 220);
  const TWO_System world(0, 0, 460, 110, 0, 0, 920, 220, false, UnFit);
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0x004080);
  for (quint8 type = 1; type <= 14; ++type)
    line->DrawWorldSpecial(&dc, nullptr, world, 1, type, 10 + (type - 1) * 20, 5, 105, 10, 20, 5, false, false, false);
  qint32 x = 290;
  for (quint8 type : {1, 2, 3, 4, 6, 9}) {
    line->DrawWorldSpecial(&dc, nullptr, world, 1, type, x, 5, 105, 10, 20, 5, true, false, false);
    x += 20;
  }
  line->DrawWorldSpecial(&dc, nullptr, world, 1, 3, x, 5, 105, 10, 20, 5, true, true, false);
  line->DrawWorldSpecial(&dc, nullptr, world, 1, 3, x + 20, 5, 105, 10, 20, 5, false, false, true);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "line_patterns"));
}

}  // namespace
