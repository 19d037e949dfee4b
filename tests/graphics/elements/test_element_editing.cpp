// Selecting, moving and resizing elements: corner drags, the square of a shift drag,
// the limits of the behaviour bits, the enclosing group and the minimum sizes,
// scaling with the group, following a changed page, snapping and the handles.

#include <gtest/gtest.h>

#include <QStringList>

#include "element_fixtures.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"

namespace {

// Runs element geometry through the calls of a mouse drag and compares the stored rectangles with
// worked-out numbers. A drag has two steps: CheckByXByY cuts the offset down in place to what
// group, style and minimum size allow, and CornerMove then applies the offset it is given. Tests
// that need a border or a group size to scale from take their element from Member(), while the
// others use a free root element, which has no group to limit it.
class ElementEditing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // Position and size as stored in Basic(), so expectations read x, y, width, height and not
  // edges.
  static QRect Rect(const TVClass_GraphicElementar& E) { return E.Basic()->ElementRectangle(); }
  // A group at (100, 100) of 1000 x 1000 with one member.
  TTestElement* Member(QRect ARect) {
    // Assigning a new root destroys the group of an earlier call, so a member pointer from that
    // call must not be used any more.
    Group = TVClass_GraphicGroup::CreateRoot();
    Group->SetElementRectangle(QRect(100, 100, 1000, 1000));
    return AddElement(Group->GroupObjects(), VLOT_DrawRectangle, QStringLiteral("member"), ARect);
  }
  std::unique_ptr<TVClass_GraphicGroup> Group;
};

// The recorded drawing calls below show page coordinates unshifted and unscaled under this world,
// so expected strings can be read straight from the element's rectangle.
TWO_System PageWorld() { return TWO_System::CreatePage(2100, 2970); }

}  // namespace

TEST_F(ElementEditing, DraggingACornerMovesItsEdgesAndFlipsARectangleDraggedPastItself) {
  struct Case {
    // Corners count 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right; 5 is no corner and
    // must leave the rectangle alone.
    quint8 Corner;
    QPoint By;
    qint32 MinWide;
    QRect Result;
  };
  // In the first case the right edge goes from 200 to -100 and so passes the left edge at 0; the
  // two swap, giving x -100 and width 100. With a least size of 150 both sides of that 100 x 100
  // result are raised, growing right and down from the new top-left.
  const Case cases[] = {
      {4, {-300, 0}, 0, {-100, 0, 100, 100}},  // 100 wide again, 100 further left
      {4, {-300, 0}, 150, {-100, 0, 150, 150}},
      {4, {20, 10}, 0, {0, 0, 220, 110}},
      {1, {50, 20}, 0, {50, 20, 150, 80}},
      {2, {30, -20}, 0, {0, -20, 230, 120}},
      {3, {-30, 40}, 0, {-30, 0, 230, 140}},
      {1, {0, 150}, 0, {0, 100, 200, 50}},
      {5, {50, 50}, 0, {0, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    // The cast matters because a quint8 is streamed as a character, not as a number.
    SCOPED_TRACE(testing::Message() << int(c.Corner) << " by " << c.By.x() << "," << c.By.y());
    auto e = TTestElement::CreateRoot();
    e->SetElementRectangle(QRect(0, 0, 200, 100));
    e->CornerMove(nullptr, c.Corner, false, c.By.x(), c.By.y(), c.MinWide);
    EXPECT_EQ(Rect(*e), c.Result);
    // ExtR must follow each change of the rectangle. Its right and bottom are x + width and y +
    // height, one more than QRect::right() and QRect::bottom() would give.
    EXPECT_EQ(e->ExtR, RectLTRB(c.Result.x(), c.Result.y(), c.Result.x() + c.Result.width(),
                                c.Result.y() + c.Result.height()));
  }
}

TEST_F(ElementEditing, AShiftDragMakesASquareAtTheOppositeCorner) {
  struct Case {
    quint8 Corner;
    QPoint By, Limited;
    QRect Result;
  };
  // The side of the square is the new height here, the smaller of the two sides. For corner 4 the
  // 100 x 50 element would become 120 x 60; the side is 60, so the x offset turns from 20 into 60
  // - 100 = -40. For corners 1 and 3 the left edge moves, so a narrower element means a positive x
  // offset.
  const Case cases[] = {
      {4, {20, 10}, {-40, 10}, {0, 0, 60, 60}},
      {1, {10, 0}, {50, 0}, {50, 0, 50, 50}},
      {2, {0, -30}, {-20, -30}, {0, -30, 80, 80}},
      {3, {-10, 10}, {40, 10}, {40, 0, 60, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Corner));
    auto e = TTestElement::CreateRoot();
    e->SetElementRectangle(QRect(0, 0, 100, 50));
    qint32 x = c.By.x(), y = c.By.y();
    // The third argument asks for the square, and x and y are both input and result. The limited
    // offset then goes into CornerMove, so the two methods must agree on which edges a corner
    // moves.
    e->CheckByXByY(c.Corner, false, true, 0, x, y);
    EXPECT_EQ(QPoint(x, y), c.Limited);
    e->CornerMove(nullptr, c.Corner, false, x, y, 0);
    EXPECT_EQ(Rect(*e), c.Result);
  }
}

TEST_F(ElementEditing, ADragStopsAtTheGroupBorderAndAtTheMinimumSize) {
  struct Case {
    const char* What;
    // Corner 0 stands for moving the whole element; both of its edges on an axis then count
    // against the border.
    quint8 Corner;
    QPoint By, Limited;
  };
  // The member lies 20 right of and 100 below the group's top-left corner, 100 x 100.
  const Case cases[] = {
      {"move left", 0, {-50, 0}, {-20, 0}},
      {"move right", 0, {1000, 0}, {880, 0}},
      {"move up", 0, {0, -150}, {0, -100}},
      {"move down", 0, {0, 900}, {0, 800}},
      {"left edge", 1, {-50, -150}, {-20, -100}},
      {"right edge", 4, {1000, 1000}, {880, 800}},
      {"inside", 0, {10, 10}, {10, 10}},
  };
  // The group spans 100 to 1100 on both axes and the member 120 to 220 by 200 to 300. The room to
  // the right is therefore 1100 - 220 = 880, and below it is 1100 - 300 = 800.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TTestElement* m = Member(QRect(120, 200, 100, 100));
    qint32 x = c.By.x(), y = c.By.y();
    m->CheckByXByY(c.Corner, false, false, 0, x, y);
    EXPECT_EQ(QPoint(x, y), c.Limited);
  }
  TTestElement* m = Member(QRect(120, 200, 100, 100));
  // From 100 x 100 the width may lose 20 and the height 40. Dragging corner 4 inwards gives
  // negative offsets, dragging corner 1 inwards positive ones, so the same limits appear with
  // opposite signs.
  m->Basic()->SetMinXWide(80);
  m->Basic()->SetMinYWide(60);
  qint32 x = -50, y = -70;
  m->CheckByXByY(4, false, false, 0, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(-20, -40)) << "shrinking the right and bottom edges";
  x = 50, y = 70;
  m->CheckByXByY(1, false, false, 0, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(20, 40)) << "shrinking the left and top edges";
}

TEST_F(ElementEditing, BehaviourBitsKeepWhatTheElementMayDo) {
  struct Case {
    const char* What;
    quint16 Style;
    quint8 Corner;
    QPoint Limited;
  };
  // The move bits decide for corner 0 and the scale bits for a real corner, each axis on its own.
  // A missing bit sets the offset of its axis to 0 and leaves the other axis as it was, so the
  // last case keeps 40 vertically and loses 30 horizontally.
  const Case cases[] = {
      {"fixed, move", GBS_Fixed | 31, 0, {0, 0}},
      {"fixed, corner", GBS_Fixed | 31, 4, {0, 0}},
      {"horizontal only", GBS_MoveH | GBS_ScaleH, 0, {30, 0}},
      {"moves, does not scale", GBS_MoveH | GBS_MoveV, 0, {30, 40}},
      {"moves, does not scale, corner", GBS_MoveH | GBS_MoveV, 4, {0, 0}},
      {"scales vertically", GBS_MoveH | GBS_MoveV | GBS_ScaleV, 4, {0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto e = TTestElement::CreateRoot();
    e->SetElementRectangle(QRect(0, 0, 100, 100));
    e->Basic()->SetStyle(c.Style);
    // Different values for x and y show which axis was let through.
    qint32 x = 30, y = 40;
    e->CheckByXByY(c.Corner, false, false, 0, x, y);
    EXPECT_EQ(QPoint(x, y), c.Limited);
  }
}

TEST_F(ElementEditing, CentredElementsDragToNewFullSizes) {
  // For these elements the stored position is the centre, not the top-left corner.
  auto e = TTestElement::CreateRoot();
  e->SetElementRectangle(QRect(500, 500, 200, 100));
  // The offsets go in and full sizes come out. The centre stays, so a corner drag counts twice:
  // 200 + 2 * 30 = 260 and 100 + 2 * 10 = 120.
  qint32 x = 30, y = 10;
  e->CheckByXByYEllipse(4, false, false, 0, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(260, 120));
  // Corner 1 moved inwards subtracts: 200 - 2 * 150 = -100 and 100 - 2 * 10 = 80.
  x = 150, y = 10;
  e->CheckByXByYEllipse(1, false, false, 20, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(-100, 80)) << "a flipped width keeps its sign";
  // 200 - 2 * 110 = -20 is smaller in amount than the least size 30, so it becomes -30.
  x = 110, y = 0;
  e->CheckByXByYEllipse(1, false, false, 30, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(-30, 100)) << "raised to the least size, keeping the sign";
  // Takes the full sizes from the check, not offsets, and drops the sign: -100 is stored as width
  // 100.
  e->CornerMoveEllipse(nullptr, -100, 80);
  EXPECT_EQ(Rect(*e), QRect(500, 500, 100, 80)) << "the centre stays";
}

TEST_F(ElementEditing, MembersScaleWithTheirGroupUnlessTheyMayNot) {
  TTestElement* m = Member(QRect(200, 200, 100, 100));
  Group->SetExtention();
  // The group goes from 1000 x 1000 to 2000 x 500, factors 2 and 0.5. The member's distance of 100
  // from the group's corner becomes 200 and 50, which gives position 300, 150.
  m->ScaleToNewGroupSize(RectLTRB(100, 100, 2100, 600));
  EXPECT_EQ(Rect(*m), QRect(300, 150, 200, 50));
  // Not scaling horizontally: the width stays, the position follows.
  m = Member(QRect(200, 200, 100, 100));
  m->Basic()->SetStyle(GBS_MoveH | GBS_MoveV | GBS_ScaleV);
  m->ScaleToNewGroupSize(RectLTRB(100, 100, 2100, 2100));
  EXPECT_EQ(Rect(*m), QRect(300, 300, 100, 200));
  // A member that would stick out is pushed back inside.
  m = Member(QRect(1000, 200, 100, 100));
  // The group keeps its size, but the minimum raises the width from 100 to 300. Starting at 1000
  // the member would end at 1300, so it moves left to 1100 - 300 = 800.
  m->Basic()->SetMinXWide(300);
  m->ScaleToNewGroupSize(RectLTRB(100, 100, 1100, 1100));
  EXPECT_EQ(Rect(*m), QRect(800, 200, 300, 100));
  // From a group without width there is nothing to scale from.
  m = Member(QRect(200, 200, 100, 100));
  // A zero width allows no factor, and the call then does nothing at all: the height stays 100
  // too, although the group's height would go from 1000 to 500.
  Group->SetElementRectangle(QRect(100, 100, 0, 1000));
  m->ScaleToNewGroupSize(RectLTRB(100, 100, 600, 600));
  EXPECT_EQ(Rect(*m), QRect(200, 200, 100, 100));
  auto outside = TTestElement::CreateRoot();
  outside->SetElementRectangle(QRect(1, 2, 3, 4));
  outside->ScaleToNewGroupSize(RectLTRB(0, 0, 10, 10));
  EXPECT_EQ(Rect(*outside), QRect(1, 2, 3, 4)) << "outside a group";
}

TEST_F(ElementEditing, ANewPageSizeIsFollowedByTheAnchors) {
  struct Case {
    const char* What;
    quint8 Anchors;
    bool Dynamic;
    QRect Result;
  };
  // The page grows in width alone, from 2100 to 2970, so the expected values either use this
  // factor or the difference of 870.
  const double f = 2970.0 / 2100.0;
  const Case cases[] = {
      {"left and right, scaled", 5, true, {qRound(210 * f), 100, qRound(420 * f), 50}},
      {"right, scaled", 4, true, {qRound(630 * f) - 420, 100, 420, 50}},
      {"neither side, centred", 2, true, {210 + 435, 100, 420, 50}},
      {"left, top and right, fixed", 7, false, {210, 100, 420 + 870, 50}},
      {"left, fixed", 3, false, {210, 100, 420, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto e = TTestElement::CreateRoot();
    e->SetElementRectangle(QRect(210, 100, 420, 50));
    // The anchors are bits: 1 left, 2 top, 4 right. Scaled anchors multiply the edge they hold, so
    // a right edge at 630 goes to 891 and the width of 420 is taken off again. Fixed anchors keep
    // the distance in units, so left and right together widen the element by 870. With neither
    // side it shifts by half the growth, 435.
    e->Basic()->SetAnchors(c.Anchors);
    e->Basic()->SetAnchorDynamic(c.Dynamic);
    // The question leaves the element unchanged; the next call does the moving.
    EXPECT_TRUE(e->PageSizeCanChange(2100, 2970, 2970, 2970));
    e->PageSizeChanged(2100, 2970, 2970, 2970);
    EXPECT_EQ(Rect(*e), c.Result);
  }
}

TEST_F(ElementEditing, APageMayNotShrinkBelowAnAnchoredElement) {
  struct Case {
    const char* What;
    quint8 Anchors;
    qint32 NewWidth;
    bool Can;
  };
  // The element spans 1500 to 2000 of a page 2100 wide.
  const Case cases[] = {
      {"left only, sticks out", 3, 1900, false},
      {"left only, fits", 3, 2000, true},
      {"left and right, no width left", 7, 1500, false},
      {"left and right, narrower", 7, 1700, true},
      {"right only, leaves the page", 6, 500, false},
      {"right only", 6, 1200, true},
      {"neither side", 2, 100, true},
  };
  // Left only needs the right edge at 2000 to fit, and an exact fit counts. Left and right take
  // the loss from the width of 500: 600 less leaves nothing, 400 less leaves 100. Right only
  // shifts the element: 1600 less puts its left edge at -100, 900 less at 600.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto e = TTestElement::CreateRoot();
    e->SetElementRectangle(QRect(1500, 100, 500, 50));
    e->Basic()->SetAnchors(c.Anchors);
    EXPECT_EQ(e->PageSizeCanChange(2100, 2970, c.NewWidth, 2970), c.Can);
  }
}

TEST_F(ElementEditing, MovingTellsTheGroupUnlessOnlyHorizontal) {
  auto group = TTestGroup::CreateRoot();
  TTestElement* m = AddElement(group->GetGroupObjects(), VLOT_DrawRectangle, QStringLiteral("m"), QRect(0, 0, 10, 10));
  m->MoveBy(5, 7);
  EXPECT_EQ(Rect(*m), QRect(5, 7, 10, 10));
  ASSERT_EQ(group->Updates.size(), 1u);
  EXPECT_EQ(group->Updates[0].second, VLPU_Move);
  // With the flag set a move leaves out its vertical part: x goes from 5 to 10, y stays 7, and the
  // group gets no second update.
  m->WasVertMoved = true;
  m->MoveBy(5, 7);
  EXPECT_EQ(Rect(*m), QRect(10, 7, 10, 10));
  EXPECT_EQ(group->Updates.size(), 1u);
  m->ResetMoveStatus();
  EXPECT_FALSE(m->WasVertMoved);
}

TEST_F(ElementEditing, SnappingFindsTheFirstCornerWithinTheTolerance) {
  auto e = TTestElement::CreateRoot();
  e->SetElementRectangle(QRect(100, 100, 30, 30));
  QPoint p;
  // The corner at 130, 100 is 10 and 5 away. The next two points narrow the tolerance to at least
  // 15 and under 21, taken per axis: 115, 115 snaps although it lies about 21.2 from the corner in
  // a straight line, while 151, 100 at 21 does not.
  ASSERT_TRUE(e->SnapPoint(QPoint(140, 95), p));
  EXPECT_EQ(p, QPoint(130, 100));
  ASSERT_TRUE(e->SnapPoint(QPoint(115, 115), p));
  EXPECT_EQ(p, QPoint(100, 100)) << "the top-left is tested first";
  EXPECT_FALSE(e->SnapPoint(QPoint(151, 100), p));
}

TEST_F(ElementEditing, SelectingDrawsTheHandlesOnceAndAnchorPointsReplaceAHandle) {
  auto e = TTestElement::CreateRoot();
  e->SetElementRectangle(QRect(100, 200, 300, 400));
  TRecordingDC rec;
  const TWO_System world = PageWorld();
  e->SetSelection(&rec.DC, &world, 1, true, true);
  EXPECT_TRUE(e->Basic()->Selected());
  // Each handle reaches from 3 before the corner to 4 after it, and they come in the order of the
  // corner numbers.
  EXPECT_EQ(rec.Named("Rectangle"),
            (QStringList{"Rectangle 97,197,104,204", "Rectangle 397,197,404,204", "Rectangle 97,597,104,604",
                         "Rectangle 397,597,404,604"}));
  EXPECT_EQ(rec.Named("SetROP2").value(0), "SetROP2 10") << "drawn inverting";
  rec.Calls.clear();
  // Inverted drawing erases itself when repeated, so selecting again must not draw, or the handles
  // would vanish.
  e->SetSelection(&rec.DC, &world, 1, true, true);
  EXPECT_TRUE(rec.Calls.isEmpty()) << "already selected: nothing drawn";
  // Anchors 3 (left and top): the top-left corner has the anchor mark instead of a handle.
  e->SelectionOutline(rec.DC, world, 3, QPoint(-1, -1), e->AnchorPoints());
  // The recorder was still empty before the outline, so these three handles come from that call
  // alone.
  EXPECT_EQ(rec.Named("Rectangle").size(), 3);
  EXPECT_FALSE(rec.Named("Rectangle").contains("Rectangle 97,197,104,204"));
  e->SetSelection(&rec.DC, &world, 2, false, false);
  EXPECT_TRUE(e->Basic()->Selected()) << "another layer is not touched";
}

TEST_F(ElementEditing, AFixedElementShowsTheFixedSelectionColours) {
  auto e = TTestElement::CreateRoot();
  EXPECT_EQ(e->GetSelectionColor(), 0xC0C0C0u);
  e->AddStyle(GBS_Fixed);
  EXPECT_EQ(e->GetSelectionColor(), 0x50A7FFu);
  // This colour has a counterpart for fixed elements, as the default has; 0x123456 has none and
  // comes back unchanged.
  e->SelectionColor = 0xFF6060;
  EXPECT_EQ(e->GetSelectionColor(), 0xFF0000u);
  e->SelectionColor = 0x123456;
  EXPECT_EQ(e->GetSelectionColor(), 0x123456u);
}

TEST_F(ElementEditing, TheDragOutlineAndThePositionRecordFollowTheDrag) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* e = AddElement(graphic->GetGraphicObjects(), VLOT_DrawRectangle, QStringLiteral("e"),
                               QRect(100, 200, 300, 400));
  TRecordingDC rec;
  const TWO_System world = PageWorld();
  // Corner 2 moves the right and top edges: 400 + 50 and 200 - 20. The recorded right and bottom
  // are one more than the edges, 451 and 601.
  e->DrawFaks(&rec.DC, 0, world, 2, 50, -20);
  EXPECT_EQ(rec.Calls.value(0), "Rectangle 100,180,451,601");
  e->SetPosPoint(2, 4, 50, 60);
  const TVL_ObjPKoord& p = e->GetGraphicPage()->ObjPosPoint();
  EXPECT_EQ(p.ObjPointType, PPT_Rect);
  // The QRect merely bundles four numbers: the second pair of the record is width and height, 300
  // + 50 and 400 + 60.
  EXPECT_EQ(QRect(p.ObjPointX1, p.ObjPointY1, p.ObjPointX2, p.ObjPointY2), QRect(100, 200, 350, 460));
  // The page's default projection: a hundredth of a world unit per page unit.
  EXPECT_DOUBLE_EQ(p.ObjPointWX2, 3.5);
  // The drag was only shown and recorded, so the real-world width still comes from the stored 300
  // units, which gives 3.
  e->CalcWorldCoord();
  EXPECT_DOUBLE_EQ(e->Basic()->RXWide(), 3);
  auto outside = TTestElement::CreateRoot();
  // A value left from before must be cleared, not kept.
  outside->Basic()->SetRXPos(5);
  outside->CalcWorldCoord();
  EXPECT_DOUBLE_EQ(outside->Basic()->RXPos(), 0) << "no page: no real-world position";
}
