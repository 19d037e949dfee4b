// A cross section spreads its legend across its section objects with the legend's offsets.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "graphics/sections/section_legend.h"

namespace {

// The legend's own left edge and width are replaced, while its top 1500 and height 300 stay.
TEST(SectionLegend, TheLegendRunsFromTheObjectsStartToTheirEndWithItsOffsets) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* legend = AddElement(graphic->GetGraphicObjects(), VLOT_DrawGraphicLegend, QStringLiteral("legend"),
                                    QRect(0, 1500, 400, 300));
  // First case: 1000 - 200 = 800 is the left edge, 6000 + 200 = 6200 the right, so the width is
  // 5400. The same legend is placed repeatedly, so no earlier position may carry over.
  const struct {
    qint32 Start, End, StartOffset, EndOffset;
    QRect Expected;
  } cases[] = {
      {1000, 6000, -200, 200, QRect(800, 1500, 5400, 300)},
      {1000, 6000, 0, 0, QRect(1000, 1500, 5000, 300)},
      {1000, 6000, 100, -100, QRect(1100, 1500, 4800, 300)},
  };
  for (const auto& c : cases) {
    CrossSectionLegendPlacement(*legend, c.Start, c.End, c.StartOffset, c.EndOffset);
    EXPECT_EQ(legend->ElementRectangle(), c.Expected) << c.Start << " " << c.StartOffset;
  }
}

}  // namespace
