// Symbol, circle and ellipse elements: extents about the centre, names and kinds, the
// circle's own drags, scaling and position record, the centred variants of symbols
// and ellipses, contour regions for screen and printer, contours on a device and in
// the export tree, snapping, rubber bands, and the user symbols of chart designs.

#include <gtest/gtest.h>

#include <limits>

#include "element_fixtures.h"
#include "graphics/elements/draw_circle_ellipse.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/export_fixture.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/grf_export.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

namespace {

// Tests share one initialisation, while each gets a fixture object of its own, so a group or
// circle built in one test cannot leak into the next. The helpers hand out raw pointers; the two
// unique_ptr members keep what stands behind them alive.
class CentredElements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // A group at (100, 100) of 1000 x 1000 holding one element of the kind.
  template <class T>
  T* InGroup(QRect ARect) {
    // Assigning a new group destroys the one before, so an element got from an earlier call must
    // not be used after this one.
    Group = TVClass_GraphicGroup::CreateRoot();
    // The group gets its place before the element is added, because limits on drags and scaling
    // are worked out from the group's rectangle.
    Group->SetElementRectangle(QRect(100, 100, 1000, 1000));
    T* e = Group->GroupObjects()->AddClassToCollection<T>();
    e->SetElementRectangle(ARect);
    return e;
  }
  // The circle about (600, 600) of radius 100, in the group or alone.
  TVClass_DrawCircle* Circle600(bool AInGroup);
  // Owner of the group that InGroup built last; stays null in tests that use free-standing
  // elements.
  std::unique_ptr<TVClass_GraphicGroup> Group;
  // Keeps the circle that Circle600 makes without a group alive, since the caller gets a bare
  // pointer. The next such call replaces it.
  std::unique_ptr<TVClass_DrawCircle> Alone;
};

// Packs the circle into a QRect as centre and size: the width carries the radius, not the
// diameter, and the height is filled with the same value. A MinR of -1 stands for no least radius.
std::unique_ptr<TVClass_DrawCircle> Circle(qint32 X, qint32 Y, qint32 R, qint32 MinR = -1) {
  auto c = TVClass_DrawCircle::CreateRoot();
  c->SetElementRectangle(QRect(X, Y, R, R));
  c->SetMinRadius(MinR);
  return c;
}

TVClass_DrawCircle* CentredElements::Circle600(bool AInGroup) {
  // Both branches give the same circle, so a table row can switch the group on or off and any
  // difference in the result comes from the group's borders.
  if (AInGroup) return InGroup<TVClass_DrawCircle>(QRect(600, 600, 100, 100));
  Alone = Circle(600, 600, 100);
  return Alone.get();
}

// One world unit falls on one device pixel here, so the expected device coordinates below can be
// read as world units.
TWO_System PageWorld() { return TWO_System::CreatePage(2100, 2970); }

// Every edge within a unit: the rasterised ellipse may leave out its outermost row.
bool Near(const QRect& A, const QRect& B) {
  return std::abs(A.left() - B.left()) <= 1 && std::abs(A.top() - B.top()) <= 1 &&
         std::abs(A.right() - B.right()) <= 1 && std::abs(A.bottom() - B.bottom()) <= 1;
}

TEST_F(CentredElements, TheExtentLiesAboutTheCentreAndOddSizesLoseTheirLastUnit) {
  // The position record's four fields: a QRect cannot hold a width that runs past the
  // integer range.
  struct Position {
    // With X at top - 10 and a width of 100, a QRect would have to store a right edge of top + 89,
    // which overflows.
    qint32 X, Y, W, H;
  };
  struct Case {
    const char* Kind;
    Position At;
    QRect Extent;
  };
  const qint32 top = std::numeric_limits<qint32>::max();
  // Half the size is cut towards zero and then laid on both sides: 101 gives 50, so 450 to 550. A
  // width of -101 gives -50, so left and right change places and the box stays unnormalised. For
  // the ellipse near the limit, top - 10 + 50 would overflow, so the right edge stops at top while
  // the left is still top - 60.
  const Case cases[] = {
      {"symbol", {500, 300, 101, 60}, RectLTRB(450, 270, 550, 330)},
      {"symbol", {500, 300, -101, 61}, RectLTRB(550, 270, 450, 330)},
      {"ellipse", {500, 300, 101, 60}, RectLTRB(450, 270, 550, 330)},
      {"ellipse", {top - 10, 0, 100, 100}, RectLTRB(top - 60, -50, top, 50)},
      // The circle's radius is XWide; YWide plays no part.
      {"circle", {500, 300, 50, 7}, RectLTRB(450, 250, 550, 350)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    std::unique_ptr<TVClass_GraphicElementar> e;
    // A row whose kind matches none of these three lines would leave e null, so a new kind in the
    // table needs its own line here.
    if (QLatin1String(c.Kind) == QLatin1String("symbol")) e = TVClass_DrawSymbol::CreateRoot();
    if (QLatin1String(c.Kind) == QLatin1String("ellipse")) e = TVClass_DrawEllipse::CreateRoot();
    if (QLatin1String(c.Kind) == QLatin1String("circle")) e = TVClass_DrawCircle::CreateRoot();
    TVClass_GraphicBasic* b = e->Basic();
    ASSERT_NE(b, nullptr);
    b->SetXPos(c.At.X);
    b->SetYPos(c.At.Y);
    b->SetXWide(c.At.W);
    b->SetYWide(c.At.H);
    // Setting the fields one by one goes round SetElementRectangle, so the extent has to be worked
    // out explicitly before it is compared.
    e->SetExtention();
    EXPECT_EQ(e->ExtR, c.Extent);
    EXPECT_EQ(e->ScreenRefreshRectangle, c.Extent);
  }
}

TEST_F(CentredElements, EachKindNamesItselfAndOffersItsSignOrSymbol) {
  auto symbol = TVClass_DrawSymbol::CreateRoot();
  auto circle = TVClass_DrawCircle::CreateRoot();
  auto ellipse = TVClass_DrawEllipse::CreateRoot();
  struct Case {
    TVClass_GraphicElementar* Element;
    quint8 Kind;
    const char* Name;
    qint32 Image;
    // Compared as a pointer: the tree view must be given the element's own symbol or sign
    // definitions, not an equal copy.
    TV_Vardok* Default;
  };
  const Case cases[] = {
      {symbol.get(), VLOT_DrawSymbol, "Symbol", 19, symbol->Symbol()->GetSymbolDefs()},
      {circle.get(), VLOT_DrawCircle, "Circle", 16, circle->SignOutLine()->GetSign()->GetSignDefs()},
      {ellipse.get(), VLOT_DrawEllipse, "Ellipse", 18, ellipse->SignOutLine()->GetSign()->GetSignDefs()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Element->Basic()->Ident(), c.Kind);
    EXPECT_EQ(c.Element->GetUserClassName(), c.Name);
    EXPECT_EQ(c.Element->GetObjName(), c.Name);
    EXPECT_EQ(c.Element->GetImageIndex(), c.Image);
    EXPECT_EQ(c.Element->TreeViewUI_DefaultClass(), c.Default);
    // A given name replaces the kind's name in GetUserClassName, whereas GetObjName goes on
    // returning the kind. The name is set before saving so that the stored form carries it too.
    c.Element->Basic()->SetElementName(QStringLiteral("well 7"));
    EXPECT_EQ(c.Element->GetUserClassName(), "well 7");
    EXPECT_EQ(c.Element->GetObjName(), c.Name);
    // The kind survives the stored form.
    TVardokStream s;
    c.Element->SaveVardokClassToStream(s);
    // Saving leaves the position behind the written data; without going back to 0 the load would
    // start at the end.
    s.SetPosition(0);
    // The new object is made from the runtime class of the saved one, so one loop serves all three
    // kinds. The cast below then gives access to the element's methods.
    auto loaded = TV_Vardok::CreateRoot(c.Element->ClassType());
    loaded->LoadVardokClassFromStream(s);
    auto* e = dynamic_cast<TVClass_GraphicElementar*>(loaded.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Basic()->Ident(), c.Kind);
    EXPECT_EQ(e->GetUserClassName(), "well 7");
  }
  EXPECT_EQ(symbol->SignOutLine(), symbol->Symbol()->GetSignOutLine()) << "a symbol is filled as its symbol";
  EXPECT_EQ(symbol->OutLine(), symbol->Symbol()->GetSignOutLine()->GetOutLine());
  EXPECT_EQ(circle->OutLine(), circle->SignOutLine()->GetOutLine());
}

TEST_F(CentredElements, TheGraphicAddsFixedSymbolsAboutTheirCentreWithACopyOfTheSymbol) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto symbol = TVClass_GraphicSymbol::CreateRoot();
  symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  symbol->GetSymbolDefs()->SetIndex(7);
  IVardokGraphic* g = graphic.get();
  TVClass_DrawSymbol* s = g->OBJECTS_AddSymbol(graphic->GetGraphicObjects(), 300, 200, 60, 40, 3, symbol.get());
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(graphic->GetGraphicObjects()->Count(), 1);
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(0), s);
  EXPECT_EQ(s->Basic()->ElementRectangle(), QRect(300, 200, 60, 40));
  EXPECT_EQ(s->ExtR, RectLTRB(270, 180, 330, 220)) << "the box lies about the centre";
  EXPECT_EQ(s->Basic()->Layer(), 3);
  EXPECT_TRUE(s->IsFixed());
  EXPECT_EQ(s->Symbol()->GetSymbolDefs()->Index(), 7);
  EXPECT_NE(s->Symbol(), symbol.get()) << "a copy";
  // Changing the source after the call tells a real copy from a shared definition: the element
  // must stay at 7 when the source goes to 9.
  symbol->GetSymbolDefs()->SetIndex(9);
  EXPECT_EQ(s->Symbol()->GetSymbolDefs()->Index(), 7);
  // Without a symbol to copy, the element keeps the index that a newly created one has. Comparing
  // with a fresh element avoids fixing that default in the test.
  EXPECT_EQ(g->OBJECTS_AddSymbol(graphic->GetGraphicObjects(), 0, 0, 10, 10, 1, nullptr)->Symbol()->GetSymbolDefs()->Index(),
            TVClass_DrawSymbol::CreateRoot()->Symbol()->GetSymbolDefs()->Index());
  // Without a list there is nowhere to add the element, and the call answers with null.
  EXPECT_EQ(g->OBJECTS_AddSymbol(nullptr, 0, 0, 1, 1, 1, nullptr), nullptr);
}

TEST_F(CentredElements, ACircleDraggedAtACornerGetsItsNewRadius) {
  struct Case {
    const char* What;
    bool InGroup;
    quint8 Corner;
    // The sign depends on the side: corners 1 and 3 lie on the left, where a drag to the right
    // shrinks the circle, while at 2 and 4 it enlarges it. So 80 at corner 1 and -80 at corner 2
    // both make 100 into 20 before the limits apply.
    qint32 ByX;
    // Holds for a circle outside a group, where 20 is raised to 50. Inside a group the same drag
    // stays at 20, and -1 switches the limit off.
    qint32 MinRadius;
    // Applies with or without a group, and wins where it is above the least radius: 100 - 80 = 20
    // becomes 30, although a radius of 5 would be allowed.
    qint32 MinWide;
    // The flags can block the drag altogether. Taking away vertical scaling alone is enough to
    // keep the radius at 100, even for a sideways drag, since a circle cannot change in one
    // direction.
    quint16 Style;
    // In the group the centre at 600 is 500 units from the borders at 100 and 1100, so a drag of
    // 600, which would give 700, ends at 500.
    qint32 Radius;
  };
  // The circle: centre (600, 600), radius 100; the group reaches from 100 to 1100.
  const Case cases[] = {
      {"smaller, outside: the least radius", false, 2, -80, 50, 10, 31, 50},
      {"smaller from the left side", false, 1, 80, 50, 10, 31, 50},
      {"smaller, outside, no least radius", false, 4, -80, -1, 10, 31, 20},
      {"the least size above the least radius", false, 3, 80, 5, 30, 31, 30},
      {"larger", false, 4, 40, 50, 10, 31, 140},
      {"smaller, inside: only the least size", true, 2, -80, 50, 10, 31, 20},
      {"larger, inside: the group's border", true, 4, 600, -1, 10, 31, 500},
      {"fixed", false, 4, 40, -1, 10, 31 | GBS_Fixed, 100},
      {"not scaled vertically", true, 4, 40, -1, 10, 31 & ~GBS_ScaleV, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TVClass_DrawCircle* e = Circle600(c.InGroup);
    e->SetMinRadius(c.MinRadius);
    e->Basic()->SetStyle(c.Style);
    // The 7 differs from every expected radius, so the check on y below shows that it was
    // overwritten with the radius worked out from x.
    qint32 x = c.ByX, y = 7;
    // Both arguments go in as the movement of the mouse and come back as the new radius. A blocked
    // drag comes back as the old radius, 100, not as 0.
    e->CheckByXByY(c.Corner, false, false, c.MinWide, x, y);
    EXPECT_EQ(x, c.Radius);
    EXPECT_EQ(y, c.Radius);
    // CornerMove takes the finished radius from CheckByXByY, not the movement; passing c.ByX here
    // would set a wrong size.
    e->CornerMove(nullptr, c.Corner, false, x, y, c.MinWide);
    EXPECT_EQ(e->Radius(), c.Radius);
    EXPECT_EQ(e->ExtR, RectLTRB(600 - c.Radius, 600 - c.Radius, 600 + c.Radius, 600 + c.Radius));
  }
  // A radius dragged through the centre comes out on the other side.
  auto c = Circle(600, 600, 100);
  // The radius is stored without its sign: -30 becomes 30.
  c->CornerMove(nullptr, 2, false, -30, -30, 0);
  EXPECT_EQ(c->Radius(), 30);
}

TEST_F(CentredElements, AMovedCircleStaysInsideItsGroup) {
  struct Case {
    bool InGroup;
    quint16 Style;
    // The circle covers 500 to 700 and the group 100 to 1100, leaving 400 units on each side. So
    // -600 is cut to -400 and 900 to 400, each axis by itself. Outside a group nothing is cut. A
    // fixed circle gives 0 for both, and a missing move flag clears its own axis.
    QPoint By, Result;
  };
  const Case cases[] = {
      {true, 31, {-600, 20}, {-400, 20}},
      {true, 31, {300, 900}, {300, 400}},
      {false, 31, {-600, 900}, {-600, 900}},
      {false, 31 | GBS_Fixed, {-60, 90}, {0, 0}},
      {false, 31 & ~GBS_MoveH, {-60, 90}, {0, 90}},
      {true, 31 & ~GBS_MoveV, {-60, 90}, {-60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.InGroup << " " << c.Style << " " << c.By.x() << "," << c.By.y());
    TVClass_DrawCircle* e = Circle600(c.InGroup);
    e->Basic()->SetStyle(c.Style);
    qint32 x = c.By.x(), y = c.By.y();
    // Corner 0 moves the whole element, so x and y come back as a movement that may have been
    // shortened, unlike at the other corners, where they come back as a size.
    e->CheckByXByY(0, false, false, 10, x, y);
    EXPECT_EQ(QPoint(x, y), c.Result);
  }
}

TEST_F(CentredElements, TheLeastSizeOfACircleIsItsLeastDiameter) {
  qint32 x = 0, y = 0;
  Circle(0, 0, 100)->GetMinXY(x, y);
  // The -1 for no limit is passed on as it is and not doubled to -2.
  EXPECT_EQ(QPoint(x, y), QPoint(-1, -1));
  Circle(0, 0, 100, 50)->GetMinXY(x, y);
  // A least radius of 50 is reported as the diameter, 100, in both directions.
  EXPECT_EQ(QPoint(x, y), QPoint(100, 100));
  auto symbol = TVClass_DrawSymbol::CreateRoot();
  qint32 w = 0;
  // Both start at 1 so that the zeros expected below prove that the call wrote them.
  double b = 1, en = 1;
  EXPECT_TRUE(symbol->GetMinElWide(500, w, b, en));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(en, 0);
}

TEST_F(CentredElements, ACircleScalesWithItsGroupByTheSmallerFactor) {
  TVClass_DrawCircle* c = InGroup<TVClass_DrawCircle>(QRect(600, 700, 100, 100));
  // Half as wide, twice as high.
  c->ScaleToNewGroupSize(RectLTRB(100, 100, 600, 2100));
  // The old size is read from the group itself, which still has its former rectangle at this
  // point. The centre follows each axis: 100 + 500 / 2 = 350 and 100 + 600 * 2 = 1300. The radius
  // takes the smaller factor, 0.5, to stay round.
  EXPECT_EQ(QPoint(c->Basic()->XPos(), c->Basic()->YPos()), QPoint(350, 1300));
  EXPECT_EQ(c->Radius(), 50);
  EXPECT_EQ(c->ExtR, RectLTRB(300, 1250, 400, 1350));
  // Halves go to the even neighbour: 2.5 becomes 2.
  TVClass_DrawCircle* h = InGroup<TVClass_DrawCircle>(QRect(105, 105, 5, 5));
  h->ScaleToNewGroupSize(RectLTRB(100, 100, 600, 600));
  // The centre lies 5 units inside the group's edge at 100; halved and rounded that is 2, hence
  // 102. The radius of 5 goes the same way.
  EXPECT_EQ(h->Basic()->XPos(), 102);
  EXPECT_EQ(h->Radius(), 2);

  // A group without width gives nothing to scale from; outside a group nothing moves.
  TVClass_DrawCircle* flat = InGroup<TVClass_DrawCircle>(QRect(600, 600, 100, 100));
  // Only the width is zero, yet the circle keeps its vertical place too: one side without extent
  // stops the whole scaling.
  Group->SetElementRectangle(QRect(100, 100, 0, 1000));
  flat->ScaleToNewGroupSize(RectLTRB(0, 0, 500, 500));
  EXPECT_EQ(flat->Basic()->ElementRectangle(), QRect(600, 600, 100, 100));
  auto alone = Circle(600, 600, 100);
  alone->ScaleToNewGroupSize(RectLTRB(0, 0, 50, 50));
  EXPECT_EQ(alone->Radius(), 100);

  // Symbols and ellipses keep their centre in the same place of the group and scale each axis.
  TVClass_DrawEllipse* e = InGroup<TVClass_DrawEllipse>(QRect(600, 700, 200, 100));
  e->ScaleToNewGroupSize(RectLTRB(100, 100, 600, 2100));
  // Here each side takes the factor of its own axis: 200 becomes 100 and 100 becomes 200.
  EXPECT_EQ(e->Basic()->ElementRectangle(), QRect(350, 1300, 100, 200));
  TVClass_DrawSymbol* s = InGroup<TVClass_DrawSymbol>(QRect(600, 700, 200, 100));
  s->ScaleToNewGroupSize(RectLTRB(100, 100, 600, 2100));
  EXPECT_EQ(s->Basic()->ElementRectangle(), QRect(350, 1300, 100, 200));
}

TEST_F(CentredElements, SymbolsAndEllipsesDragToNewFullSizesAboutTheirCentre) {
  auto s = TVClass_DrawSymbol::CreateRoot();
  s->SetElementRectangle(QRect(500, 500, 200, 100));
  qint32 x = 30, y = 10;
  // The centre stays put, so a corner moved by 30 widens the box on both sides: 200 + 2 * 30 = 260
  // and 100 + 2 * 10 = 120. The results are full sizes, ready for CornerMove.
  s->CheckByXByY(4, false, false, 0, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(260, 120));
  s->CornerMove(nullptr, 4, false, x, y, 0);
  EXPECT_EQ(s->Basic()->ElementRectangle(), QRect(500, 500, 260, 120));
  EXPECT_EQ(s->ExtR, RectLTRB(370, 440, 630, 560));
  auto e = TVClass_DrawEllipse::CreateRoot();
  e->SetElementRectangle(QRect(500, 500, 200, 100));
  // The drag below would leave 200 - 2 * 60 = 80, which this raises to 150. The height has no
  // movement and keeps its 100.
  e->Basic()->SetMinXWide(150);
  x = -60, y = 0;
  e->CheckByXByY(2, false, false, 0, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(150, 100)) << "the least width";
}

TEST_F(CentredElements, ThePositionRecordHoldsCentreAndRadius) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* c = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawCircle>();
  c->SetElementRectangle(QRect(400, 500, 60, 60));
  c->CalcWorldCoord();
  // A page's real-world unit is a hundred of its world units.
  EXPECT_DOUBLE_EQ(c->RRadius(), 0.6);
  // A reference into the page's own record, so each SetPosPoint call shows up in it, and assigning
  // to p clears the record for the next row.
  TVL_ObjPKoord& p = c->GetGraphicPage()->ObjPosPoint();
  struct Case {
    // Mode 1 records the circle as it stands and ignores the movement. Mode 2 records where the
    // drag would take it: corner 0 shifts the centre by ByX and ByY, another corner takes ByX as
    // the new radius. The element itself is not changed by either.
    quint8 Mode, Corner;
    qint32 ByX, ByY;
    QPoint Centre;
    qint32 Radius;
  };
  const Case cases[] = {
      {1, 0, 30, 40, {400, 500}, 60},
      {2, 0, 30, 40, {430, 540}, 60},
      {2, 3, 90, 40, {400, 500}, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.Mode) << " " << int(k.Corner));
    p = TVL_ObjPKoord();
    // A marker that must outlast the call.
    p.ObjPointY2 = 77;
    c->SetPosPoint(k.Mode, k.Corner, k.ByX, k.ByY);
    EXPECT_EQ(p.ObjPointType, PPT_Circ);
    EXPECT_EQ(QPoint(p.ObjPointX1, p.ObjPointY1), k.Centre);
    EXPECT_EQ(p.ObjPointX2, k.Radius);
    EXPECT_EQ(p.ObjPointY2, 77) << "a circle has no height of its own";
    EXPECT_DOUBLE_EQ(p.ObjPointWX1, k.Centre.x() / 100.0);
    EXPECT_DOUBLE_EQ(p.ObjPointWY1, k.Centre.y() / 100.0);
    EXPECT_DOUBLE_EQ(p.ObjPointWX2, k.Radius / 100.0);
  }
  c->Basic()->SetStyle(31 | GBS_Fixed);
  c->SetPosPoint(1, 0, 0, 0);
  EXPECT_EQ(p.ObjFixed, 1);
  c->CornerMove(nullptr, 4, false, 75, 75, 0);
  // CornerMove brings the real-world radius up to date by itself: 75 / 100, with no CalcWorldCoord
  // in between.
  EXPECT_DOUBLE_EQ(c->RRadius(), 0.75);

  auto alone = Circle(400, 500, 60);
  // A value other than 0, so that the next check shows it being reset and not merely left at its
  // default.
  alone->SetRRadius(9);
  alone->CalcWorldCoord();
  EXPECT_DOUBLE_EQ(alone->RRadius(), 0) << "without a page";
  alone->SetPosPoint(1, 0, 0, 0);  // nothing to fill, nothing raised
}

TEST_F(CentredElements, RoundContoursBecomeEllipticRegionsScaledDownForFarPrinting) {
  const TWO_System world = PageWorld();
  auto c = Circle(500, 500, 100);
  qint32 shade = 0;
  // The region comes back as an optional, and value() throws if there is none. The last argument
  // receives the divisor by which the region was scaled down.
  QRegion r = c->GetObjectContureRegion(VLDT_Screen, world, shade).value();
  EXPECT_EQ(shade, 1);
  EXPECT_PRED2(Near, r.boundingRect(), QRect(QPoint(400, 400), QPoint(600, 600))) << "right and bottom included";
  EXPECT_TRUE(r.contains(QPoint(500, 500)));
  EXPECT_FALSE(r.contains(QPoint(405, 405))) << "a corner of the box lies outside the ellipse";
  r = c->GetObjectContureRegion(VLDT_Printer, world, shade).value();
  EXPECT_EQ(shade, 1);
  EXPECT_PRED2(Near, r.boundingRect(), QRect(QPoint(400, 400), QPoint(599, 599))) << "world units";

  auto e = TVClass_DrawEllipse::CreateRoot();
  e->SetElementRectangle(QRect(100000, -70000, 4000, 2000));
  for (TVL_DestType dest : {VLDT_Printer, VLDT_HTML}) {
    // The farthest edge, 100000 + 2000, sets the divisor for both axes. Divided by 4, the centre
    // is (25000, -17500) and the half sizes are 500 and 250, so the box runs from 24500 to 25499
    // and from -17750 to -17251, its last row and column left out.
    r = e->GetObjectContureRegion(dest, world, shade).value();
    EXPECT_EQ(shade, 4) << "102000 / 32000 + 1";
    EXPECT_PRED2(Near, r.boundingRect(), QRect(QPoint(24500, -17750), QPoint(25499, -17251)));
  }
  // The same distant ellipse is not scaled down here, so a caller has to use the returned divisor
  // and not assume one from the coordinates.
  r = e->GetObjectContureRegion(VLDT_DXF, world, shade).value();
  EXPECT_EQ(shade, 1) << "device pixels for DXF";
}

TEST_F(CentredElements, ContoursAreDrawnWithTheSelectedPenAndBrushAndExportedAsTheirOutline) {
  TRecordingDC rec;
  const TWO_System world = PageWorld();
  auto c = Circle(500, 600, 100);
  c->DrawObjectContureToDevice(rec.DC, world, SOO_FillAndOutLine);
  auto e = TVClass_DrawEllipse::CreateRoot();
  e->SetElementRectangle(QRect(500, 600, 200, 100));
  e->DrawObjectContureToDevice(rec.DC, world, SOO_FillAndOutLine);
  // Ten world units a pixel: a radius of 3 is below one pixel and becomes a 2 x 2 dot.
  const TWO_System coarse(0, 0, 2100, 2970, 0, 0, 210, 297, false, UnFit);
  auto dot = Circle(500, 600, 3);
  dot->DrawObjectContureToDevice(rec.DC, coarse, SOO_FillAndOutLine);
  // The right and bottom edges passed to the device are one past the last pixel: 500 + 100 becomes
  // 601. The dot's centre falls on (50, 60), and one pixel to each side gives 49 to 51 and 59 to
  // 61.
  EXPECT_EQ(rec.Named(QStringLiteral("Ellipse")),
            QStringList({"Ellipse 400,500,601,701", "Ellipse 400,550,601,651", "Ellipse 49,59,51,61"}));

  auto root = TVClass_GrfExpGroup::CreateRoot();
  c->Basic()->SetLayer(3);
  c->DrawObjectContureToIO(root.get(), SOO_FillAndOutLine);
  e->DrawObjectContureToIO(root.get(), SOO_FillAndOutLine);
  // The circle is written as centre and radius, the ellipse as the corners of its box, 500 -/+ 100
  // and 600 -/+ 50.
  EXPECT_EQ(ExportedElements(*root), QStringList({"R 500,600,100", "E 400,550,600,650"}));
}

TEST_F(CentredElements, RubberBandsAndPlacementPreviewsKeepTheCentre) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  auto* s = list->AddClassToCollection<TVClass_DrawSymbol>();
  s->SetElementRectangle(QRect(500, 500, 100, 60));
  auto* c = list->AddClassToCollection<TVClass_DrawCircle>();
  c->SetElementRectangle(QRect(500, 500, 100, 100));
  auto* e = list->AddClassToCollection<TVClass_DrawEllipse>();
  e->SetElementRectangle(QRect(500, 500, 100, 60));
  const TWO_System world = PageWorld();
  TRecordingDC rec;
  // At a corner the last two arguments are the new full size, so 200 x 80 about (500, 500) gives
  // 400 to 600 and 460 to 540. With corner 0 they are a movement and the old size is drawn about
  // the shifted centre. For a circle the corner value is the radius.
  s->DrawFaks(&rec.DC, 0, world, 2, 200, 80);
  s->DrawFaks(&rec.DC, 0, world, 0, 10, 20);
  c->DrawFaks(&rec.DC, 0, world, 3, 40, 40);
  c->DrawFaks(&rec.DC, 0, world, 0, 10, 20);
  e->DrawFaks(&rec.DC, 0, world, 4, 200, 80);
  EXPECT_EQ(rec.Calls, QStringList({"Rectangle 400,460,601,541", "Rectangle 460,490,561,551", "Ellipse 460,460,541,541",
                                    "Ellipse 410,420,611,621", "Ellipse 400,460,601,541"}));

  TVL_ObjPKoord& p = graphic->GetGraphicPage()->ObjPosPoint();
  // The same fields mean different things to each kind: to the circle X2 is a radius, so 40 draws
  // 260 to 340, while symbols and ellipses read X2 and Y2 as full width and height, so 40 x 20
  // draws 280 to 320 and 290 to 310.
  p.OldNewPointX1 = 300, p.OldNewPointY1 = 300, p.OldNewPointX2 = 40, p.OldNewPointY2 = 20;
  p.NewPointX1 = 700, p.NewPointY1 = 700, p.NewPointX2 = 20, p.NewPointY2 = 40;
  struct Case {
    // Chooses the bands: 0 draws the new place, 1 the old and then the new, 2 the old alone and 3
    // neither.
    quint8 Status;
    QStringList Calls;
  };
  const Case cases[] = {
      {0, {"Ellipse 680,680,721,721"}},
      {1, {"Ellipse 260,260,341,341", "Ellipse 680,680,721,721"}},
      {2, {"Ellipse 260,260,341,341"}},
      {3, {}},
  };
  for (const Case& k : cases) {
    // The recorder collects calls across draws, so it is emptied before each row.
    rec.Calls.clear();
    p.ChangeStatus = k.Status;
    c->DrawPositionFaks(&rec.DC, world);
    EXPECT_EQ(rec.Calls, k.Calls) << int(k.Status);
  }
  rec.Calls.clear();
  p.ChangeStatus = 1;
  s->DrawPositionFaks(&rec.DC, world);
  e->DrawPositionFaks(&rec.DC, world);
  EXPECT_EQ(rec.Calls, QStringList({"Rectangle 280,290,321,311", "Rectangle 690,680,711,721", "Ellipse 280,290,321,311",
                                    "Ellipse 690,680,711,721"}));
  auto alone = TVClass_DrawSymbol::CreateRoot();
  rec.Calls.clear();
  alone->DrawPositionFaks(&rec.DC, world);
  EXPECT_TRUE(rec.Calls.isEmpty()) << "nothing without a page";
}

TEST_F(CentredElements, TheCentreOfASymbolCatchesTheMouse) {
  auto s = TVClass_DrawSymbol::CreateRoot();
  s->SetElementRectangle(QRect(500, 300, 101, 61));
  struct Case {
    QPoint Mouse;
    bool Snaps;
  };
  // The catch reaches 20 units along each axis, taken separately: (520, 280) still snaps although
  // it is about 28 units away in a straight line, and 521 does not. The corner of the box at (450,
  // 270) has no pull of its own.
  const Case cases[] = {{{500, 300}, true}, {{520, 280}, true}, {{521, 300}, false}, {{500, 321}, false},
                        {{450, 270}, false}};
  for (const Case& c : cases) {
    // A point that no row expects as a snap, which shows that a miss leaves the output argument
    // untouched.
    QPoint snapped(-1, -1);
    EXPECT_EQ(s->SnapPoint(c.Mouse, snapped), c.Snaps) << c.Mouse.x() << "," << c.Mouse.y();
    EXPECT_EQ(snapped, c.Snaps ? QPoint(500, 300) : QPoint(-1, -1));
  }
}

// ---- User symbols of chart designs ----------------------------------------------------------------

TEST_F(CentredElements, AUserSymbolSitsInTheMiddleOfTheChartUntilPlaced) {
  auto u = TVClass_UserSymbol::CreateRoot();
  EXPECT_DOUBLE_EQ(u->RXPos(), 0.5);
  EXPECT_DOUBLE_EQ(u->RYPos(), 0.5);
  EXPECT_DOUBLE_EQ(u->RXWide(), 0.5);
  EXPECT_DOUBLE_EQ(u->RYWide(), 0.5);
  EXPECT_FALSE(u->AbsoluteCoords());
  EXPECT_FALSE(u->ClipSymbol());
  // With no name set, the kind's name is shown; the name given below takes its place and is stored
  // with the symbol.
  EXPECT_EQ(u->GetUserClassName(), "Symbol");
  EXPECT_EQ(u->GetImageIndex(), 19);
  EXPECT_EQ(u->GetClassChangeMsg(), 201);
  u->SetName(QStringLiteral("Spring"));
  // Only the horizontal position is changed, so the reloaded object shows both a stored value,
  // 0.25, and an untouched default, 0.5.
  u->SetRXPos(0.25);
  u->SetAbsoluteCoords(true);
  u->Symbol()->GetSymbolDefs()->SetIndex(8);
  auto loaded = Reloaded(*u);
  EXPECT_EQ(loaded->GetUserClassName(), "Spring");
  EXPECT_DOUBLE_EQ(loaded->RXPos(), 0.25);
  EXPECT_DOUBLE_EQ(loaded->RYPos(), 0.5);
  EXPECT_TRUE(loaded->AbsoluteCoords());
  EXPECT_EQ(loaded->Symbol()->GetSymbolDefs()->Index(), 8);
}

}  // namespace
