// Reference drawings of the default library's symbols turned by 0, 45 and 90 degrees
// into their boxes (support/reference_images.h): fill commands with the fill brush,
// outline commands without, each box framed in grey.

#include <gtest/gtest.h>

#include <QImage>

#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/symbol_drawing.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"
#include "symbol_fixture.h"

namespace {

// Paints each symbol of the default library into a grid and compares the picture with a stored
// reference image. Columns are symbols and rows are the three angles, so a new symbol widens the
// picture and calls for a new reference.
class SymbolReferences : public SymbolFixture {};

QImage RenderTurnedSymbols(const TVClass_SymbolLib& ALib) {
  constexpr qint32 cell = 100, gap = 8;
  const qint32 angles[] = {0, 450, 900};
  const qint32 columns = ALib.SymbolCount();
  // One extra gap closes the right and bottom sides: three rows take 3 * 108 + 8 = 332 pixels.
  TVImageDeviceContext dc(columns * (cell + gap) + gap, 3 * (cell + gap) + gap);
  const TWO_System world;  // world units are pixels
  TDCSymbolShapeSink sink(dc, world);
  for (qint32 row = 0; row < 3; ++row)
    for (qint32 col = 0; col < columns; ++col) {
      const qint32 x = gap + col * (cell + gap), y = gap + row * (cell + gap);
      TDCKeep keep(dc);
      // The frame is painted first so that the symbol lies on top of it.
      dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0xC0C0C0));
      dc.SelectBrush(TDCBrush::Null());
      world.Rectangle(dc, x, y, x + cell, y + cell);
      const TVClass_BasicSymbol* symbol = ALib.Symbol(col);
      const TSymbolPlacement placement(x, y, cell, cell, angles[row], true);
      dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0x000000));
      dc.SelectBrush(TDCBrush::Solid(0x00C0FF));
      // Fills go before outlines; the other way round a filled shape could cover the lines. The
      // null brush then keeps the outline shapes hollow.
      MakeSymbolCommands(*symbol->FillDrawCommands(), placement, true, sink);
      dc.SelectBrush(TDCBrush::Null());
      MakeSymbolCommands(*symbol->EmptyDrawCommands(), placement, false, sink);
    }
  return dc.TakeImage();
}

TEST_F(SymbolReferences, DefaultSymbolsAtZeroFortyFiveAndNinetyDegrees) {
  auto lib = CreateDefaultSymbolLib();
  ASSERT_GT(lib->SymbolCount(), 0);
  EXPECT_TRUE(MatchesReference(RenderTurnedSymbols(*lib), "symbols_0_45_90"));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
