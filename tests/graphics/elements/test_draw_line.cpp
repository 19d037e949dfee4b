// The line element: its normal form, extent, real-world direction and position
// record, hit test, handles, rubber bands, shift and group limits of end-point drags,
// group scaling, snapping, drawing and export, and its stored form.

#include <gtest/gtest.h>

#include "../../drawing/export_fixture.h"
#include "element_fixtures.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_property.h"

namespace {

// These tests check a line element that is stored as a start point and a signed width and height,
// so its end point is the sum of the two. Drags run in two stages: CheckByXByY first limits the
// wanted shift in place, and CornerMove then applies it and brings the line into its normal form.
// Corner 0 stands for the whole line, 1 for the start point and 4 for the end point. Coordinates,
// real-world sizes and device calls are compared as exact numbers, with a recorder in place of a
// real device. The last part covers creation through the graphic and the stored form, including
// attributes that are left out while empty.
class DrawLine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // This value is shared by the whole program, so it is set again before each test. The extent
  // test relies on it: a horizontal line at y = 200 reaches from 196 to 204.
  void SetUp() override { WorldTwoPixels = 4; }
  // A line from (X, Y) by (W, H) as it is stored, without normalising it.
  static std::unique_ptr<TVClass_DrawLine> Stored(qint32 X, qint32 Y, qint32 W, qint32 H) {
    // The single setters are used because SetElementRectangle would turn the line round to its
    // normal form. The extent is then calculated by hand, after all four values are in place.
    auto l = TVClass_DrawLine::CreateRoot();
    TVClass_GraphicBasic* b = l->Basic();
    b->SetXPos(X), b->SetYPos(Y), b->SetXWide(W), b->SetYWide(H);
    l->SetExtention();
    return l;
  }
  // The rectangle is only a carrier for four numbers. Its width and height may be negative, so it
  // must not be normalised or used for geometry.
  static QRect Vector(const TVClass_DrawLine& L) {
    return QRect(L.Basic()->XPos(), L.Basic()->YPos(), L.Basic()->XWide(), L.Basic()->YWide());
  }
};

// With this page the recorded device coordinates come out equal to the world coordinates, so
// expected calls can be written with the element's own numbers.
TWO_System PageWorld() { return TWO_System::CreatePage(2100, 2970); }

}  // namespace

// The normal form has a height that is not negative, and for a horizontal line a width that is not
// negative either. A start at (1000, 1000) with (50, -100) ends at (1050, 900), so the ends are
// exchanged and the vector becomes (-50, 100). A negative width with a positive height is already
// normal, as the last row shows.
TEST_F(DrawLine, RotateWellKeepsBothEndPointsAndMakesYWideAndAHorizontalXWidePositive) {
  const struct {
    QRect Before, After;
  } cases[] = {
      {{1000, 1000, 50, -100}, {1050, 900, -50, 100}},
      {{1000, 1000, -50, -100}, {950, 900, 50, 100}},
      {{100, 100, -50, 0}, {50, 100, 50, 0}},
      {{100, 100, 0, -70}, {100, 30, 0, 70}},
      {{100, 100, -30, 40}, {100, 100, -30, 40}},  // already normal: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Before.x() << "," << c.Before.y() << " by " << c.Before.width() << ","
                                    << c.Before.height());
    auto l = Stored(c.Before.x(), c.Before.y(), c.Before.width(), c.Before.height());
    const QPoint p1 = l->StartPoint(), p2 = l->EndPoint();
    l->RotateWell();
    EXPECT_EQ(Vector(*l), c.After);
    // The ends may be exchanged but neither may move. Comparing the stored numbers alone would not
    // show this rule directly.
    EXPECT_TRUE((l->StartPoint() == p1 && l->EndPoint() == p2) || (l->StartPoint() == p2 && l->EndPoint() == p1));
  }
  // The element rectangle setter brings the line into its normal form too.
  auto l = TVClass_DrawLine::CreateRoot();
  l->SetElementRectangle(QRect(1000, 1000, 50, -100));
  EXPECT_EQ(Vector(*l), QRect(1050, 900, -50, 100));
}

// The box has to be sorted even when the width is negative: from 100 by -300 it runs from -200 to
// 100. A horizontal or vertical line would have a box of zero thickness, so it is widened by
// WorldTwoPixels on both sides. A slanted line gets no such margin.
TEST_F(DrawLine, TheExtentIsTheBoxOfTheEndPointsAndTwoPixelsAroundAStraightLine) {
  const struct {
    QRect Line, Extent;
  } cases[] = {
      {{100, 200, 300, 50}, RectLTRB(100, 200, 400, 250)},
      {{100, 200, -300, 50}, RectLTRB(-200, 200, 100, 250)},
      {{100, 200, 300, 0}, RectLTRB(100, 196, 400, 204)},  // horizontal: WorldTwoPixels above and below
      {{100, 200, 0, 50}, RectLTRB(96, 200, 104, 250)},    // vertical: as much left and right
  };
  for (const auto& c : cases) {
    auto l = Stored(c.Line.x(), c.Line.y(), c.Line.width(), c.Line.height());
    EXPECT_EQ(l->ExtR, c.Extent);
    EXPECT_EQ(l->ScreenRefreshRectangle, c.Extent);
  }
}

// With shift held, the larger part of the vector decides. (100, 20) becomes horizontal, (20, -100)
// vertical, and (100, 90) goes to 45 degrees by raising the smaller part to 100. Signs are kept,
// so (-90, 80) becomes (-90, 90). The rule applies to the resulting vector and not to the drag
// itself.
TEST_F(DrawLine, AShiftDragOfAnEndPointSnapsToHorizontalVerticalOr45Degrees) {
  // The line starts at (0, 0) with the vector (50, 0); the drag would give the vector.
  const struct {
    quint8 Corner;
    QPoint Wanted, Result;
  } cases[] = {
      {4, {100, 20}, {100, 0}},   {4, {100, 90}, {100, 100}}, {4, {20, -100}, {0, -100}},
      {4, {-90, 80}, {-90, 90}},  {1, {100, 20}, {100, 0}},   {1, {100, 90}, {100, 100}},
      {1, {20, -100}, {0, -100}}, {1, {-90, -80}, {-90, -90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Corner) << ": " << c.Wanted.x() << "," << c.Wanted.y());
    auto l = Stored(0, 0, 50, 0);
    // The wanted vector is turned into a drag. For the end point a vector of 100 needs 100 - 50 =
    // 50. For the start point it needs 50 - 100 = -50, because moving the start to the left makes
    // the line longer.
    qint32 x = c.Corner == 4 ? c.Wanted.x() - 50 : 50 - c.Wanted.x();
    qint32 y = c.Corner == 4 ? c.Wanted.y() : -c.Wanted.y();
    l->CheckByXByY(c.Corner, false, true, 5, x, y);
    // This undoes the conversion with the limited drag, so that both corners can be compared with
    // the same kind of expected vector.
    const QPoint vector = c.Corner == 4 ? QPoint(50 + x, y) : QPoint(50 - x, -y);
    EXPECT_EQ(vector, c.Result);
    // Without the shift key the drag is taken as it is.
    qint32 fx = 10, fy = 20;
    l->CheckByXByY(c.Corner, false, false, 5, fx, fy);
    EXPECT_EQ(QPoint(fx, fy), QPoint(10, 20));
  }
  auto l = Stored(0, 0, 50, 0);
  qint32 x = 7, y = 9;
  // Corner 0 moves both ends alike and leaves the vector as it was, so there is no direction to
  // correct.
  l->ShiftKorr(0, false, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(7, 9)) << "moving the whole line is not constrained";
}

// A line must not shrink to a single point, because it would then have no direction. A drag that
// would make both ends meet is changed in x by the given length of 5.
TEST_F(DrawLine, DraggingOneEndPointOntoTheOtherKeepsALengthOfWorld2) {
  auto l = Stored(0, 0, 100, 50);
  qint32 x = 100, y = 50;
  // The start would land exactly on the end at (100, 50). It is sent to (105, 50) instead, which
  // leaves a horizontal line of length 5.
  l->CheckByXByY(1, false, false, 5, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(105, 50));
  // The check changes only its two arguments, so the line still runs from (0, 0) to (100, 50)
  // here. The end is limited to (5, 0), and the move below then stores that result.
  x = -100, y = -50;
  l->CheckByXByY(4, false, false, 5, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(-95, -50));
  l->CornerMove(nullptr, 4, false, x, y, 5);
  EXPECT_EQ(Vector(*l), QRect(0, 0, 5, 0));
}

// After a move has turned the line round, corners 1 and 4 stand for the other ends. Code that
// continues a drag must not assume that the point it held still has the same corner number.
TEST_F(DrawLine, CornerMovesChangeOneEndPointAndFixedLinesDoNotMove) {
  auto l = Stored(100, 100, 200, 100);
  // The start goes from (100, 100) to (150, 250), below the end at (300, 200). The ends are
  // therefore exchanged: the line now starts at (300, 200) with the vector (-150, 50).
  l->CornerMove(nullptr, 1, false, 50, 150, 0);
  EXPECT_EQ(Vector(*l), QRect(300, 200, -150, 50)) << "start below the end: turned round to its normal form";
  // Because of the exchange this moves the point at (150, 250), which goes to (-150, 300), while
  // the start stays where it was.
  l->CornerMove(nullptr, 4, false, -300, 50, 0);
  EXPECT_EQ(l->StartPoint(), QPoint(300, 200));
  EXPECT_EQ(l->EndPoint(), QPoint(-150, 300));
  // For a fixed line the check sets the drag to zero and gives no other sign, so the line stays in
  // place only if callers use the values it hands back.
  l->AddStyle(GBS_Fixed);
  qint32 x = 30, y = 40;
  l->CheckByXByY(4, false, false, 5, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
}

// The line reaches from (100, 100) to (300, 400) in a group of 1000 by 1000. Moved as a whole it
// can go 100 to the left, 700 to the right and 600 down, and each axis is limited by itself. A
// single end point is limited by its own position, so the start point may go 100 up or left.
TEST_F(DrawLine, InAGroupTheDraggedPointStaysInsideTheGroup) {
  auto group = TVClass_GraphicGroup::CreateRoot();
  group->SetElementRectangle(QRect(0, 0, 1000, 1000));
  auto* l = group->GroupObjects()->AddClassToCollection<TVClass_DrawLine>();
  l->SetElementRectangle(QRect(100, 100, 200, 300));
  const struct {
    quint8 Corner;
    QPoint By, Limited;
  } cases[] = {
      {0, {-500, 0}, {-100, 0}},  {0, {800, 900}, {700, 600}}, {4, {900, 0}, {700, 0}},
      {4, {0, 800}, {0, 600}},    {1, {-300, -300}, {-100, -100}}, {1, {50, 50}, {50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Corner) << ": " << c.By.x() << "," << c.By.y());
    qint32 x = c.By.x(), y = c.By.y();
    l->CheckByXByY(c.Corner, false, false, 5, x, y);
    EXPECT_EQ(QPoint(x, y), c.Limited);
  }
}

// The distance is measured at right angles to the line. (205, 195) lies about 7 from the diagonal
// and hits with a tolerance of 10, while (220, 180) lies about 28 away. (320, 320) is exactly on
// the extended line but past the end, so the box has to be checked as well.
TEST_F(DrawLine, TheHitTestMeasuresToTheSegmentWithinItsBox) {
  auto l = Stored(100, 100, 200, 200);
  const struct {
    QPoint Mouse;
    bool Hit;
  } cases[] = {
      {{200, 200}, true}, {{205, 195}, true}, {{220, 180}, false}, {{320, 320}, false}, {{100, 100}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(l->CheckSelectableOnPoint(c.Mouse, 10), c.Hit) << c.Mouse.x() << "," << c.Mouse.y();
  auto horizontal = Stored(100, 100, 200, 0);
  EXPECT_TRUE(horizontal->CheckSelectableOnPoint(QPoint(150, 105), 10));
  EXPECT_FALSE(horizontal->CheckSelectableOnPoint(QPoint(150, 115), 10));
  // This point has the right height but lies 50 beyond the end at x = 300, so closeness to the
  // endless line is not enough.
  EXPECT_FALSE(horizontal->CheckSelectableOnPoint(QPoint(350, 100), 10));
  auto vertical = Stored(100, 100, 0, 200);
  EXPECT_TRUE(vertical->CheckSelectableOnPoint(QPoint(95, 250), 10));
  EXPECT_FALSE(vertical->CheckSelectableOnPoint(QPoint(100, 50), 10));
}

// With a size of 3 a handle reaches from 97 to 104 around 100, as the far edge is one more than
// the centre plus the size. The position point (-1, -1) covers neither end here, and the same
// value in the anchor list hides nothing either.
TEST_F(DrawLine, HandlesSitOnTheEndPointsUnlessThePositionPointOrAnAnchorCoversThem) {
  auto l = Stored(100, 200, 300, 100);
  const TWO_System world = PageWorld();
  TRecordingDC rec;
  l->SelectionOutline(rec.DC, world, 3, QPoint(-1, -1), {});
  EXPECT_EQ(rec.Named("Rectangle"), (QStringList{"Rectangle 97,197,104,204", "Rectangle 397,297,404,304"}));
  rec.Calls.clear();
  // The position point equals the start point, so only the handle at the end is left. The next
  // case does the same to the end point through an anchor.
  l->SelectionOutline(rec.DC, world, 3, QPoint(100, 200), {QPoint(-1, -1)});
  EXPECT_EQ(rec.Named("Rectangle"), (QStringList{"Rectangle 397,297,404,304"}));
  rec.Calls.clear();
  l->SelectionOutline(rec.DC, world, 3, QPoint(-1, -1), {QPoint(400, 300)});
  EXPECT_EQ(rec.Named("Rectangle"), (QStringList{"Rectangle 97,197,104,204"}));
}

// The drag of (10, 20) is added to both ends for corner 0 and to one end for corners 1 and 4.
// Corner 2 has no meaning for a line, so nothing is drawn for it.
TEST_F(DrawLine, TheRubberBandFollowsTheDraggedPoint) {
  auto l = Stored(100, 200, 300, 100);
  const TWO_System world = PageWorld();
  const struct {
    quint8 Corner;
    QStringList Calls;
  } cases[] = {
      {0, {"MoveTo 110,220", "LineTo 410,320"}},
      {1, {"MoveTo 110,220", "LineTo 400,300"}},
      {4, {"MoveTo 100,200", "LineTo 410,320"}},
      {2, {}},
  };
  for (const auto& c : cases) {
    TRecordingDC rec;
    l->DrawFaks(&rec.DC, 0, world, c.Corner, 10, 20);
    // Calls are collected by name, moves first and then lines, so the expected list says nothing
    // about how they were interleaved.
    EXPECT_EQ(rec.Named("MoveTo") + rec.Named("LineTo"), c.Calls) << int(c.Corner);
  }
}

TEST_F(DrawLine, InAGraphicThePositionRecordHoldsBothPointsAndThePreviewIsALine) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* l = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawLine>();
  l->SetElementRectangle(QRect(100, 200, -50, 300));
  // A page's real-world unit is a hundred of its world units.
  EXPECT_DOUBLE_EQ(l->Basic()->RXWide(), -0.5);
  EXPECT_DOUBLE_EQ(l->Basic()->RYWide(), 3);
  l->SetPosPoint(1, 0, 0, 0);
  // The record belongs to the page and not to the line, and the reference lets the test change it
  // in place for the preview below.
  TVL_ObjPKoord& p = graphic->GetGraphicPageClass()->ObjPosPoint();
  EXPECT_EQ(p.ObjPointType, PPT_Line);
  // The rectangle again only carries four numbers, here the two points. The second is (100 - 50,
  // 200 + 300) = (50, 500), so code that reads it as a width and height would go wrong.
  EXPECT_EQ(QRect(p.ObjPointX1, p.ObjPointY1, p.ObjPointX2, p.ObjPointY2), QRect(100, 200, 50, 500))
      << "the second point is the end point";
  EXPECT_DOUBLE_EQ(p.ObjPointWX2, 0.5);
  EXPECT_DOUBLE_EQ(p.ObjPointWY2, 5);
  p.ChangeStatus = 1;
  p.OldNewPointX1 = 1, p.OldNewPointY1 = 2, p.OldNewPointX2 = 3, p.OldNewPointY2 = 4;
  p.NewPointX1 = 5, p.NewPointY1 = 6, p.NewPointX2 = 7, p.NewPointY2 = 8;
  TRecordingDC rec;
  l->DrawPositionFaks(&rec.DC, PageWorld());
  // Two lines are drawn, the previous position from (1, 2) to (3, 4) and the new one from (5, 6)
  // to (7, 8). Grouping by call name puts both moves before both lines.
  EXPECT_EQ(rec.Named("MoveTo") + rec.Named("LineTo"), (QStringList{"MoveTo 1,2", "MoveTo 5,6", "LineTo 3,4", "LineTo 7,8"}));
  // Without a graphic there is no page: nothing is drawn and the real sizes are 0.
  auto alone = Stored(0, 0, 10, 10);
  alone->CalcWorldCoord();
  EXPECT_DOUBLE_EQ(alone->Basic()->RXWide(), 0);
  TRecordingDC none;
  alone->DrawPositionFaks(&none.DC, PageWorld());
  EXPECT_TRUE(none.Calls.isEmpty());
}

// The old size is read from the group itself, so the line has to be scaled before the group takes
// on its new rectangle.
TEST_F(DrawLine, ItScalesWithItsGroupButNotWithAGroupWithoutSize) {
  auto group = TVClass_GraphicGroup::CreateRoot();
  group->SetElementRectangle(QRect(0, 0, 1000, 1000));
  auto* l = group->GroupObjects()->AddClassToCollection<TVClass_DrawLine>();
  l->SetElementRectangle(QRect(100, 200, -50, 300));
  // The new rectangle is 2000 by 500, which gives the factors 2 and 0.5. The position becomes 1000
  // + 100 * 2 = 1200 and 1000 + 200 * 0.5 = 1100, and the vector (-50, 300) becomes (-100, 150)
  // with its sign kept.
  l->ScaleToNewGroupSize(RectLTRB(1000, 1000, 3000, 1500));
  EXPECT_EQ(Vector(*l), QRect(1200, 1100, -100, 150));
  // A group width of 0 would mean a division by zero. The line then keeps all its values, the
  // vertical ones too, although the height alone would give a usable factor.
  group->SetElementRectangle(QRect(0, 0, 0, 1000));
  l->ScaleToNewGroupSize(RectLTRB(0, 0, 3000, 1500));
  EXPECT_EQ(Vector(*l), QRect(1200, 1100, -100, 150)) << "no factor from a group of zero width";
}

// The mouse at (115, 105) is equally far from both ends, and the start point wins because it is
// tried first. A distance of 20 in x still snaps to the end at (130, 110), while 21 does not.
TEST_F(DrawLine, SnappingFindsTheStartThenTheEndPoint) {
  auto l = Stored(100, 100, 30, 10);
  QPoint p;
  ASSERT_TRUE(l->SnapPoint(QPoint(115, 105), p));
  EXPECT_EQ(p, QPoint(100, 100));
  ASSERT_TRUE(l->SnapPoint(QPoint(150, 110), p));
  EXPECT_EQ(p, QPoint(130, 110));
  EXPECT_FALSE(l->SnapPoint(QPoint(151, 100), p));
}

// The export root decides where the line goes. With null it is drawn on the device, otherwise it
// is added to the export tree and the device receives no call at all.
TEST_F(DrawLine, ItDrawsWithItsOwnPenOrIntoTheExportTree) {
  auto l = Stored(100, 200, 300, -100);
  l->OutLine()->SetColor(0x0000FF);
  // A simple pen is asked for, so that its colour shows up in the recorded SelectPen call checked
  // below.
  l->OutLine()->SetExtendedPen(false);
  l->Basic()->SetLayer(3);
  const TWO_System world = PageWorld();
  TVL_DrawOptions options;
  TRecordingDC rec;
  l->DrawToDevice(&rec.DC, nullptr, world, options);
  EXPECT_EQ(rec.Named("MoveTo"), QStringList{"MoveTo 100,200"});
  EXPECT_EQ(rec.Named("LineTo"), QStringList{"LineTo 400,100"});
  ASSERT_FALSE(rec.Named("SelectPen").isEmpty());
  EXPECT_TRUE(rec.Named("SelectPen").first().contains(",255,")) << rec.Named("SelectPen").first().toStdString();
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TRecordingDC unused;
  l->DrawToDevice(&unused.DC, root.get(), world, options);
  EXPECT_EQ(ExportedElements(*root), QStringList{"O 100,200,400,100"});
  EXPECT_TRUE(unused.Calls.isEmpty());
  l->OutLine()->SetStyle(0);
  TRecordingDC hidden;
  l->DrawToDevice(&hidden.DC, nullptr, world, options);
  EXPECT_TRUE(hidden.Named("LineTo").isEmpty()) << "line style 0 draws nothing";
}

// The vector (-30, 40) is already in normal form, so it has to come back from the stream
// unchanged. The colour and the name differ from the defaults, so they can't match by chance.
TEST_F(DrawLine, ItKeepsItsKindPenAndPointsThroughItsStoredForm) {
  auto l = TVClass_DrawLine::CreateRoot();
  EXPECT_EQ(l->Basic()->Ident(), VLOT_DrawLine);
  EXPECT_EQ(l->GetUserClassName(), "Line");
  EXPECT_EQ(l->GetImageIndex(), 12);
  EXPECT_EQ(l->ATTRIBUTES_GetType(), 2);
  EXPECT_EQ(l->TreeViewUI_DefaultClass(), l->OutLine());
  EXPECT_EQ(l->LineOutLine()->GetUserClassName(), "Properties");
  EXPECT_EQ(l->LineOutLine()->GetClassChangeMsg(), 201);
  EXPECT_EQ(l->OutLine()->Style(), 1) << "the pen has the line defaults";
  l->SetElementRectangle(QRect(10, 20, -30, 40));
  l->OutLine()->SetColor(0x123456);
  l->Basic()->SetElementName(QStringLiteral("Border"));
  auto back = Reloaded(*l);
  EXPECT_EQ(Vector(*back), QRect(10, 20, -30, 40));
  EXPECT_EQ(back->OutLine()->Color(), 0x123456);
  EXPECT_EQ(back->Basic()->Ident(), VLOT_DrawLine);
  EXPECT_EQ(back->GetUserClassName(), "Border");
  EXPECT_EQ(back->GetHelpClassID(nullptr), 1940);
  EXPECT_EQ(back->OutLine()->GetHelpClassID(nullptr), 1952);
}

TEST_F(DrawLine, TheGraphicAddsFixedLinesWithACopyOfTheLine) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0x00FF00);
  line->SetStyle(2);
  // The method is called through the interface, the way code that knows only IVardokGraphic would
  // reach it.
  IVardokGraphic* g = graphic.get();
  TVClass_DrawLine* l = g->OBJECTS_AddLine(graphic->GetGraphicObjects(), 100, 200, 300, 0, 4, line.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 1);
  EXPECT_EQ(Vector(*l), QRect(100, 200, 300, 0));
  EXPECT_EQ(l->Basic()->Layer(), 4);
  EXPECT_TRUE(l->IsFixed());
  EXPECT_EQ(l->OutLine()->Color(), 0x00FF00);
  EXPECT_EQ(l->OutLine()->Style(), 2);
  // The element must hold a line object of its own. If it shared the caller's, a later change of
  // either would alter both, and the caller's pointer would also have to outlive the element.
  EXPECT_NE(l->OutLine(), line.get());
  // Passing no line is allowed, and the new element then keeps the default pen with style 1.
  TVClass_DrawLine* plain = g->OBJECTS_AddLine(graphic->GetGraphicObjects(), 0, 0, 10, 10, 1, nullptr);
  EXPECT_EQ(plain->OutLine()->Style(), 1);
}

// The attribute record of elements comes with the attribute binding above this
// library; a stand-in with one value is enough to see how a line stores it.
// A stand-in under the product class's name, in a namespace of its own: programs that load
// the whole product library have the real class as well.
namespace standin {
// The line reaches this class through the interface only. It sets the attribute kind when it
// creates the record, and asks whether the record is empty before storing.
class TVClass_GraphicElementAttributes : public TV_Vardok, public IVardokElementAttributes {
  VARDOK_CLASS(TVClass_GraphicElementAttributes, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // The single string in property 1 is the whole record: while it is empty the record counts as
    // empty, and clearing the record sets it back to an empty string.
    InitProperty<TV_PropertyString>(1);
  }
  qint32 AttributeType() const override { return Type; }
  void SetAttributeType(qint32 AType) override { Type = AType; }
  void ClearAttributeRecord() override { SetPVString(1, QString()); }
  bool AttributeRecordEmpty() const override { return GetPVString(1).isEmpty(); }
  qint32 Type = 0;
};
// The cast in the test below succeeds only if the line's property 3 was filled with an object of
// this registered class.
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicElementAttributes, TV_Vardok, 510, {1, "Values", "TV_PropertyString"})
}  // namespace standin
using standin::TVClass_GraphicElementAttributes;

// Before storing, an empty record is taken out of property 3 and parked in SavedAttributes, and
// afterwards it is put back. The two calls belong together: without the second one the line would
// be left without its attribute object.
TEST_F(DrawLine, EmptyAttributesAreLeftOutOfTheStoredFormAndComeBackAfterStoring) {
  auto l = TVClass_DrawLine::CreateRoot();
  auto* attributes = dynamic_cast<TVClass_GraphicElementAttributes*>(l->GetObjectAs<TV_Vardok>(3));
  ASSERT_NE(attributes, nullptr);
  EXPECT_EQ(l->Attributes(), attributes);
  EXPECT_EQ(attributes->Type, 2) << "made for the attribute kind of lines";
  l->BeforeTVStore();
  EXPECT_EQ(l->GetObject(3), nullptr) << "not written";
  EXPECT_EQ(l->SavedAttributes, attributes);
  l->AfterTVStore();
  // The very same object must return, not a new one, so that pointers held elsewhere stay good
  // across a save.
  EXPECT_EQ(l->GetObjectAs<TV_Vardok>(3), attributes);
  EXPECT_EQ(l->SavedAttributes, nullptr);
  TVardokStream empty;
  // Saving to a stream runs both steps by itself, so callers needn't do so around it.
  l->SaveVardokClassToStream(empty);
  EXPECT_EQ(l->GetObjectAs<TV_Vardok>(3), attributes) << "still there after storing";
  attributes->SetPVString(1, QStringLiteral("pipe"));
  // With a value in it the record stays in its property and is written along. The larger stream
  // and the reloaded "pipe" confirm this.
  l->BeforeTVStore();
  EXPECT_EQ(l->GetObjectAs<TV_Vardok>(3), attributes) << "values are written";
  l->AfterTVStore();
  TVardokStream filled;
  l->SaveVardokClassToStream(filled);
  EXPECT_GT(filled.Size(), empty.Size());
  auto back = Reloaded(*l);
  EXPECT_EQ(back->GetObjectAs<TV_Vardok>(3)->GetPVString(1), "pipe");
}
