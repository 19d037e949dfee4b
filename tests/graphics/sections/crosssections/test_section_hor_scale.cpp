// The horizontal scale bar and the distance ruler of a cross section: the rounded bar
// length and its unit, and the plain elements both generate through the graphic
// document, in their order.

#include <gtest/gtest.h>

#include "graphics/elements/element_fixtures.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/sections/crosssections/section_hor_scale.h"
#include "graphics/sections/crosssections/section_object_info.h"
#include "support/gui_test_main.h"

namespace {

// The generated elements as "L x,y w,h", "R x,y w,h" and "T x,y align text", a text at
// the point its alignment names (a measured text's record holds its box).
QStringList Describe(const TVClass_GraphicObjects& AList) {
  // The strings keep the order of the list, so comparing the result checks the drawing order as
  // well as the geometry.
  QStringList out;
  for (qint32 i = 0; i < AList.Count(); ++i) {
    TVClass_GraphicElementar* e = AList.Element(i);
    const TVClass_GraphicBasic* b = e->Basic();
    const QString at = QStringLiteral("%1,%2").arg(b->XPos()).arg(b->YPos());
    const QString size = QStringLiteral("%1,%2").arg(b->XWide()).arg(b->YWide());
    // The branch on the class is a run-time cast, because the list hands out the common base type.
    // A class outside the three known ones falls through to its object name, so an unexpected
    // element still shows up in a failed comparison.
    if (auto* t = dynamic_cast<TVClass_DrawText*>(e)) {
      // The alignment is a bit set: 2 is right, 6 is centred, 8 is bottom, and no bit is left or
      // top. 14 is 8 + 6, so a text with 14 is centred and stands on its point.
      const quint16 align = t->Font()->TextAlign();
      // Centred has to be tested before right, because 6 contains the bit 2. A box at x 200 and
      // 100 wide gives 250 when centred, 300 when right-aligned and 200 when left-aligned.
      const qint32 x = (align & 6) == 6 ? b->XPos() + b->XWide() / 2 : (align & 2) ? b->XPos() + b->XWide() : b->XPos();
      const qint32 y = (align & 8) ? b->YPos() + b->YWide() : b->YPos();
      out << QStringLiteral("T %1,%2 %3 %4").arg(x).arg(y).arg(align).arg(t->TextParams()->Text());
    }
    else if (dynamic_cast<TVClass_DrawLine*>(e))
      out << QStringLiteral("L %1 %2").arg(at, size);
    else if (dynamic_cast<TVClass_DrawRectangle*>(e))
      out << QStringLiteral("R %1 %2").arg(at, size);
    else
      out << e->GetObjName();
  }
  return out;
}

// Holds the graphic document that Add fills and that Generated draws against. The elements live in
// the document's own collection, so the tests keep bare pointers and never delete them.
class SectionElements : public ::testing::Test {
 protected:
  // Runs once for the whole suite, before the first SetUp.
  static void SetUpTestSuite() { InitElementTests(); }
  // A new document for each test, so elements added by one test can't reach the next.
  void SetUp() override { Graphic = TVClass_Graphic::CreateRoot(); }
  // Creates an element of class E inside the document and gives it layer 1 and the passed
  // rectangle. Settings and CalcDraw are left to the test, since what is computed depends on both.
  template <class E>
  E* Add(qint32 AX, qint32 AY, qint32 AW, qint32 AH) {
    auto* e = Graphic->GetGraphicObjects()->AddClassToCollection<E>();
    e->Basic()->SetLayer(1);
    e->Basic()->SetXPos(AX);
    e->Basic()->SetYPos(AY);
    e->Basic()->SetXWide(AW);
    e->Basic()->SetYWide(AH);
    return e;
  }
  // Collects what the element would draw in a temporary list tied to the document, on a page of
  // 2100 by 2970, and returns it as text. The tests run CalcDraw on the element first.
  QStringList Generated(TVClass_GraphicElementar& AElement) const {
    auto list = TVClass_GraphicObjects::CreateRuntime(Graphic.get());
    AElement.DRAW_GetElementList(list.get(), TWO_System::CreatePage(2100, 2970), 1);
    return Describe(*list);
  }
  std::unique_ptr<TVClass_Graphic> Graphic;
};

// Drawing units are tenths of a millimetre, so one unit covers Scale / 10000 ground units,
// whatever the unit symbol. MinWidth 500 at 1:1500 covers 75, which rounds up to 100, and 100 *
// 10000 / 1500 gives the length 667.
TEST_F(SectionElements, TheBarIsANiceGroundLengthInTheLargerUnitWhereItReachesIt) {
  const struct {
    double Scale;
    qint16 MinWidth;
    const char* Unit;
    // Counted in the final unit, not in the one that was set. At 1:50000 the minimum covers 2500
    // m, which goes up to 5 km, so 2.5 is not one of the nice values; 5000 * 10000 / 50000 gives
    // 1000.
    double Units;
    // Follows from the rounded value, so it is at least MinWidth in the rows with a bar. For
    // miles, 2 * 5280 = 10560 ft at 1:200000 gives 528.
    qint32 Length;
    const char* Final;
  } cases[] = {
      {1000, 500, "m", 50, 500, "m"},
      {25000, 500, "m", 2, 800, "km"},  // 1250 m: the nice value 2000 m is 2 km
      {1500, 500, "ft", 100, 667, "ft"},
      {100000, 500, "ft", 5000, 500, "ft"},  // 5000 ft stays below a mile
      {200000, 500, "ft", 2, 528, "mi"},     // 10000 ft: 1.89 mi rounds up to 2
      {2000, 500, "\u043C", 100, 500, "\u043C"},
      {50000, 500, "\u043C", 5, 1000, "\u043A\u043C"},
      {1000, 500, "yd", 50, 500, "yd"},  // any other unit as it is
      {0, 500, "m", 0, 0, ""},           // a scale no section has set up: no bar
  };
  for (const auto& c : cases) {
    // A new element per row, so no result of an earlier row can be taken for this one's.
    auto* scale = Add<TVClass_DrawSectionHorScale>(0, 0, 1000, 75);
    scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(c.Scale);
    scale->SectionHorScale()->SectionHorScalePosition()->SetMinWidth(c.MinWidth);
    // The symbols go through UTF-8 because two of the rows use Cyrillic letters, which Latin-1
    // can't hold.
    scale->SectionHorScale()->SectionHorScaleGraphic()->SetUnitSymbol(QString::fromUtf8(c.Unit));
    // Has to follow the setters: it derives the display units, the length and the final symbol
    // from them.
    scale->CalcDraw(nullptr);
    // Holds for the row with scale 0 too: having no bar is a valid result of the calculation, not
    // a failure.
    EXPECT_TRUE(scale->CalcOK) << c.Scale;
    EXPECT_DOUBLE_EQ(scale->FDisplayWorldUnits, c.Units) << c.Scale << c.Unit;
    EXPECT_EQ(scale->FDisplayLength, c.Length) << c.Scale << c.Unit;
    EXPECT_EQ(scale->FFinalUnitSymbol, QString::fromUtf8(c.Final)) << c.Scale << c.Unit;
  }
  // An element whose scale was never set behaves like the row with 0: it generates nothing, not
  // even the base line.
  auto* unset = Add<TVClass_DrawSectionHorScale>(0, 0, 1000, 75);
  unset->CalcDraw(nullptr);
  EXPECT_TRUE(Generated(*unset).isEmpty());
}

// The order is base line, then ticks with their labels from left to right, then the blocks, and
// last the end tick with its label. The end label alone carries the unit. With labels on top the
// base line lies on the lower edge (y 75) and the ticks reach up to 45; at the bottom it lies on y
// 0 and they reach down to 30. A label keeps 5 units from its tick.
TEST_F(SectionElements, TheBarDrawsTicksLabelsAndBlocksByDivisionsStyleAndLabelPlace) {
  using Q = QStringList;
  const struct {
    qint16 Divisions;
    // The rectangles style has ticks of 30 and fills the divisions alternately with a plain line
    // and a block 10 high, starting with the line. The simple style has ticks of 20 and no blocks.
    TSectionHorScaleStyle Style;
    TSectionHorScaleLabelPos Pos;
    qint16 Relative;
    QStringList Elements;
  } cases[] = {
      // 1:1000, bar 50 m over 500 in an element 500 wide and 75 high at (0, 0).
      {2, shscales_rectangles, shscalel_top, 100,
       Q{"L 0,75 500,0", "L 0,45 0,30", "T 0,40 14 0", "L 250,45 0,30", "T 250,40 14 25", "L 0,65 250,0",
         "R 250,65 250,10", "L 500,45 0,30", "T 500,40 14 50 m"}},
      {2, shscales_simple, shscalel_bottom, 100,
       Q{"L 0,0 500,0", "L 0,0 0,20", "T 0,25 6 0", "L 250,0 0,20", "T 250,25 6 25", "L 500,0 0,20",
         "T 500,25 6 50 m"}},
      {4, shscales_rectangles, shscalel_bottom, 100,
       Q{"L 0,0 500,0", "L 0,0 0,30", "T 0,35 6 0", "L 125,0 0,30", "T 125,35 6 12.5", "L 250,0 0,30",
         "T 250,35 6 25", "L 375,0 0,30", "T 375,35 6 37.5", "L 0,10 125,0", "R 125,0 125,10", "L 250,10 125,0",
         "R 375,0 125,10", "L 500,0 0,30", "T 500,35 6 50 m"}},
      // Any other count: the bar with its end ticks only.
      {3, shscales_rectangles, shscalel_top, 100,
       Q{"L 0,75 500,0", "L 0,45 0,30", "T 0,40 14 0", "L 500,45 0,30", "T 500,40 14 50 m"}},
  };
  for (const auto& c : cases) {
    // As wide as the bar, so no free space shifts it and x equals the position along the bar:
    // division 1 of 4 is at 500 / 4 = 125 and is labelled 50 / 4 = 12.5.
    auto* scale = Add<TVClass_DrawSectionHorScale>(0, 0, 500, 75);
    // The minimum width stays at its default here, which gives the 50 m bar at 1:1000.
    scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(1000);
    TVClass_SectionHorScaleGraphic* g = scale->SectionHorScale()->SectionHorScaleGraphic();
    g->SetDivisions(c.Divisions);
    g->SetScaleStyle(c.Style);
    g->SetLabelPos(c.Pos);
    scale->CalcDraw(nullptr);
    EXPECT_EQ(Generated(*scale), c.Elements) << c.Divisions << ' ' << Generated(*scale).join('|').toStdString();
  }
}

// The relative position is a percentage of the free width. An element 1000 wide with a bar of 500
// leaves 500, so 50 moves the bar by 250 from the left edge at 100 to 350, and 100 moves it to
// 600.
TEST_F(SectionElements, TheBarSitsLeftCentredOrRightInAWiderElement) {
  const struct {
    qint16 Relative;
    const char* BaseLine;
  } cases[] = {{0, "L 100,75 500,0"}, {50, "L 350,75 500,0"}, {100, "L 600,75 500,0"}};
  for (const auto& c : cases) {
    auto* scale = Add<TVClass_DrawSectionHorScale>(100, 0, 1000, 75);
    scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(1000);
    scale->SectionHorScale()->SectionHorScalePosition()->SetRelativeHorPosition(c.Relative);
    scale->CalcDraw(nullptr);
    const QStringList elements = Generated(*scale);
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(elements.isEmpty());
    // The base line comes first and spans the bar, so its x tells where the whole bar sits.
    EXPECT_EQ(elements.first(), QString::fromLatin1(c.BaseLine)) << c.Relative;
  }
}

// Between objects, a text is centred halfway to the next object: (1000 + 1600) / 2 = 1300 and
// (1600 + 2600) / 2 = 2100. The last one has no next object and stays at its own 2600. Below
// objects, each text sits at its object's position and there are no separator lines.
TEST_F(SectionElements, TheRulerWritesATextPerObjectBetweenOrBelowTheObjects) {
  using Q = QStringList;
  const struct {
    TSectionObjectInfoTextPosition Position;
    QStringList Texts;
    // The "@" stands for the y of the texts, which is known only after the ruler has measured
    // them.
    QStringList Objects;  // after the band and the caption
  } cases[] = {
      {spoitp_BetweenObjects, Q{"6.00", "10.00", "x"},
       Q{"T 1300,@ 6 6.00", "L 1000,0 0,100", "T 2100,@ 6 10.00", "L 1600,0 0,100", "T 2600,@ 6 x",
         "L 2600,0 0,100"}},
      {spoitp_BelowObject, Q{"6.00", "10.00", "x"}, Q{"T 1000,@ 6 6.00", "T 1600,@ 6 10.00", "T 2600,@ 6 x"}},
      // An empty text is left out, its separator line is not.
      {spoitp_BetweenObjects, Q{"6.00", "", ""},
       Q{"T 1300,@ 6 6.00", "L 1000,0 0,100", "L 1600,0 0,100", "L 2600,0 0,100"}},
  };
  for (const auto& c : cases) {
    auto* ruler = Add<TVClass_DrawSectionObjectInfo>(800, 0, 2000, 100);
    TVClass_SectionObjectInfo* info = ruler->SectionObjectInfo();
    info->SectionObjectInfoOptions()->SetTextPositionType(c.Position);
    // Object positions are page coordinates, not offsets from the ruler's left edge at 800: the
    // separator of the first object is drawn at x 1000.
    const qint32 positions[] = {1000, 1600, 2600};
    for (qint32 i = 0; i < 3; ++i) info->SectionObjectTexts()->AddText(positions[i], c.Texts[i]);
    ruler->CalcDraw(nullptr);
    EXPECT_TRUE(ruler->CalcOK);
    const QStringList elements = Generated(*ruler);
    // Guards the two index accesses below, for the band and the caption.
    ASSERT_GE(elements.size(), 2);
    EXPECT_EQ(elements[0], QStringLiteral("R 800,0 2000,100"));
    ASSERT_GT(ruler->FLastTextHeight, 0);
    // The text height comes from the font at run time, so y is worked out from it: the texts are
    // centred in the band of 100, and a height of 30 would give 35.
    const QString y = QString::number((100 - ruler->FLastTextHeight) / 2);
    EXPECT_EQ(elements[1], QStringLiteral("T 810,%1 0 Distance:").arg(y));
    // A copy, because the replacement works in place and the table is const.
    QStringList expected = c.Objects;
    expected.replaceInStrings(QStringLiteral("@"), y);
    EXPECT_EQ(elements.mid(2), expected) << elements.join('|').toStdString();
  }
}

// Both elements get content first, a valid scale and a text, so an empty list can only come from
// the missing document. CreateRoot leaves the elements without a parent.
TEST_F(SectionElements, WithoutAGraphicDocumentNothingIsGenerated) {
  auto scale = TVClass_DrawSectionHorScale::CreateRoot();
  scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(1000);
  scale->CalcDraw(nullptr);
  auto ruler = TVClass_DrawSectionObjectInfo::CreateRoot();
  ruler->SectionObjectInfo()->SectionObjectTexts()->AddText(1000, QStringLiteral("6.00"));
  // The casts give both pointers one common type, which the braced list of a range-based for
  // needs.
  for (TVClass_GraphicElementar* e : {static_cast<TVClass_GraphicElementar*>(scale.get()),
                                      static_cast<TVClass_GraphicElementar*>(ruler.get())}) {
    auto list = TVClass_GraphicObjects::CreateRoot();
    e->DRAW_GetElementList(list.get(), TWO_System::CreatePage(2100, 2970), 1);
    EXPECT_EQ(list->Count(), 0) << e->GetObjName().toStdString();
  }
}

TEST_F(SectionElements, BothElementsKeepTheirKindAndNamesAndRefreshAroundTheBar) {
  auto* scale = Add<TVClass_DrawSectionHorScale>(100, 200, 500, 75);
  auto* ruler = Add<TVClass_DrawSectionObjectInfo>(0, 0, 100, 100);
  EXPECT_EQ(scale->Basic()->Ident(), VLOT_DrawSectionHorScale);
  EXPECT_EQ(ruler->Basic()->Ident(), VLOT_DrawSectionObjectInfo);
  EXPECT_EQ(scale->GetObjName(), QStringLiteral("Horizontal scale"));
  EXPECT_EQ(ruler->GetObjName(), QStringLiteral("Distance ruler"));
  EXPECT_EQ(ruler->SectionObjectInfo()->SectionObjectInfoOptions()->TextMacro(), QStringLiteral("$%Distance@.2$"));
  scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(1000);
  scale->CalcDraw(nullptr);
  const QRect extent = scale->ExtR;
  // adjusted() moves the corners, so the rectangle grows by 100 on the left and right and by 50
  // above and below. The end labels are centred on the ends of the bar and so reach beyond it.
  EXPECT_EQ(scale->CalculateScreenRefreshRectangle(), extent.adjusted(-100, -50, 100, 50));
  for (TVClass_GraphicElementar* e : {static_cast<TVClass_GraphicElementar*>(scale), static_cast<TVClass_GraphicElementar*>(ruler)}) {
    // The -1 values differ from the expected results, so the check shows that all three outputs
    // are really written.
    qint32 wide = -1;
    double beg = -1, end = -1;
    EXPECT_TRUE(e->GetMinElWide(700, wide, beg, end));
    EXPECT_EQ(std::tuple(wide, beg, end), std::tuple(20, 0.0, 0.0));
  }
}

}  // namespace
// The program brings its own main, which runs the tests through the GUI test support.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
