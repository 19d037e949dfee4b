// Library symbols placed into world boxes: the fit factor of turned symbols, the
// mapping of symbol units, every command kind unturned and turned, and the
// device-context sink's calls.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/symbol_drawing.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "symbol_fixture.h"

namespace {

// Checks how symbol commands written as text turn into shapes. OneSymbol builds a library from the
// text, a TSymbolPlacement maps symbol units from 0 to 100 onto a world box, and
// MakeSymbolCommands passes the resulting shapes to a sink. Most expectations compare text lines
// that a recording sink writes with the help of this point formatter. The device test swaps in the
// sink that paints, and compares the calls reaching a recording device context.
QString P(const QPoint& p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

// Writes every shape as a line of world coordinates.
class TRecordingSink : public ISymbolShapeSink {
 public:
  QStringList Shapes;
  void MakeRectangle(const QPoint& P1, const QPoint& P2, bool F) override {
    Shapes << QStringLiteral("Rectangle %1 %2%3").arg(P(P1), P(P2), Fill(F));
  }
  void MakeEllipse(const QPoint& P1, const QPoint& P2, bool F) override {
    Shapes << QStringLiteral("Ellipse %1 %2%3").arg(P(P1), P(P2), Fill(F));
  }
  void MakeLine(const QPoint& P1, const QPoint& P2) override { Shapes << QStringLiteral("Line %1 %2").arg(P(P1), P(P2)); }
  void MakePoly(const QList<QPoint>& Points, bool F) override {
    QString s = QStringLiteral("Poly");
    for (const QPoint& p : Points) s += u' ' + P(p);
    Shapes << s + Fill(F);
    // The points are kept as numbers too, because tests of long rings need their count and
    // extremes rather than the text.
    Polys << Points;
  }
  void MakeArcChordPie(TSymDrawType T, const QPoint& P1, const QPoint& P2, const QPoint& P3, const QPoint& P4) override {
    // The shape kind goes into the text as its enum number, so arc, chord and pie appear as Arc5,
    // Arc6 and Arc7 in the expectations.
    Shapes << QStringLiteral("Arc%1 %2 %3 %4 %5").arg(qint32(T)).arg(P(P1), P(P2), P(P3), P(P4));
  }
  void MakeCircle(const QPoint& C, qint32 R, bool F) override {
    Shapes << QStringLiteral("Circle %1 %2%3").arg(P(C)).arg(R).arg(Fill(F));
  }
  QList<QList<QPoint>> Polys;

 private:
  static QString Fill(bool F) { return F ? QStringLiteral(" filled") : QString(); }
};

class SymbolDrawing : public SymbolFixture {
 protected:
  // Runs one symbol's commands through a placement and returns the recorded lines. A test that
  // also needs the raw polygon points passes its own sink; otherwise a local one is used and only
  // its lines survive.
  static QStringList Shapes(const QStringList& ACommands, const TSymbolPlacement& APlacement, bool AFill = false,
                            TRecordingSink* ASink = nullptr) {
    auto lib = OneSymbol(ACommands);
    TRecordingSink own;
    TRecordingSink& sink = ASink ? *ASink : own;
    const TVClass_BasicSymbol* s = lib->Symbol(0);
    // A symbol keeps filled and outline commands in separate lists, so AFill must agree with the
    // text: commands with the prefix Full need true, the others false. The same flag reaches the
    // sink as the fill state.
    MakeSymbolCommands(AFill ? *s->FillDrawCommands() : *s->EmptyDrawCommands(), APlacement, AFill, sink);
    return sink.Shapes;
  }
};

TEST_F(SymbolDrawing, FitFactorKeepsATurnedSymbolInItsBox) {
  const double r = std::numbers::sqrt2 / 2;
  // The expected factor is 1 / (|cos a| + |sin a|), the inverse of how much a square's bounding
  // box grows when turned. At 30 degrees that is 1 / (0.866 + 0.5) = 0.732, written here through
  // sin 75.
  const std::pair<double, double> cases[] = {{0, 1},     {45, r},   {90, 1},    {-45, r},  {135, r},
                                             {180, 1},   {360, 1},  {-90, 1},   {315, r},
                                             {30, 1 / (std::numbers::sqrt2 * std::sin(75 * std::numbers::pi / 180))}};
  for (const auto& [degrees, s] : cases) EXPECT_NEAR(SymbolRotationFitFactor(degrees), s, 1e-12) << degrees;
  // Placements take tenths of a degree while SymbolRotationFitFactor takes degrees, so 450 is 45
  // degrees. The last argument turns the fit on; without it the scale stays 1 at any of these
  // angles.
  EXPECT_NEAR(TSymbolPlacement(0, 0, 100, 100, 450, true).Scale(), 0.70710678, 1e-8);
  EXPECT_EQ(TSymbolPlacement(0, 0, 100, 100, 900, true).Scale(), 1);
  EXPECT_EQ(TSymbolPlacement(0, 0, 100, 100, 450, false).Scale(), 1);
  EXPECT_FALSE(TSymbolPlacement(0, 0, 100, 100, 0, true).Rotated());
}

TEST_F(SymbolDrawing, SymbolUnitsScaleOntoTheBox) {
  // The third and fourth arguments are width and height, not a second corner. Unit (10, 20) gives
  // 100 + 10 * 4 = 140 and 200 + 20 * 2 = 240.
  const TSymbolPlacement p(100, 200, 400, 200, 0, true);
  EXPECT_EQ(p.Map(0, 0), QPoint(100, 200));
  EXPECT_EQ(p.Map(100, 100), QPoint(500, 400));
  EXPECT_EQ(p.Map(10, 20), QPoint(140, 240));
  // 33 / 100 * 50 = 16.5 rounds to the even 16; 33 / 100 * 70 = 23.1.
  const TSymbolPlacement odd(0, 0, 33, 33, 0, true);
  EXPECT_EQ(odd.Map(50, 70), QPoint(16, 23));
  // A box given right to left or bottom to top mirrors.
  EXPECT_EQ(TSymbolPlacement(100, 100, -100, -50, 0, true).Map(20, 20), QPoint(80, 90));
}

TEST_F(SymbolDrawing, TurnedPointsRotateAboutTheBoxCentre) {
  // Y grows downward: a positive angle turns the right edge's middle to the bottom.
  const TSymbolPlacement quarter(1000, 2000, 200, 200, 900, true);
  EXPECT_EQ(quarter.Map(100, 50), QPoint(1100, 2200));
  EXPECT_EQ(quarter.Map(50, 50), QPoint(1100, 2100));
  // 45 degrees with the fit: the corner (100, 50) lands on the cell's diagonal, half way out.
  const TSymbolPlacement eighth(0, 0, 100, 100, 450, true);
  EXPECT_EQ(eighth.Map(100, 50), QPoint(75, 75));
  // Without the fit the offset of 50 becomes 35.36 along each axis, giving 85; with it the offset
  // shrinks to 25, giving 75.
  EXPECT_EQ(TSymbolPlacement(0, 0, 100, 100, 450, false).Map(100, 50), QPoint(85, 85));
  // Rounding happens in symbol units before the box scale: 75 stays 75, 7.5 times 2.
  EXPECT_EQ(TSymbolPlacement(0, 0, 200, 200, 450, true).Map(100, 50), QPoint(150, 150));
}

TEST_F(SymbolDrawing, UnturnedCommandsKeepTheirKind) {
  // A box twice as wide as high tells the axes apart: X values double and Y values stay.
  const TSymbolPlacement p(0, 0, 200, 100, 0, true);
  struct TCase {
    const char* Command;
    bool Fill;
    const char* Shape;
  };
  // The line's ends come out exchanged: 10,90,90,10 is recorded from 180,10 to 20,90. Arc, chord
  // and pie carry their box first and then the two end points.
  const TCase cases[] = {
      {"FullEllipse=10,20,30,40", true, "Ellipse 20,20 60,40 filled"},
      {"Rectangle=10,20,30,40", false, "Rectangle 20,20 60,40"},
      {"Line=10,90,90,10", false, "Line 180,10 20,90"},
      {"FullPolyLine=0,0,50,100,100,0", true, "Poly 0,0 100,100 200,0 filled"},
      {"Arc=0,0,100,100,100,50,0,50", false, "Arc5 0,0 200,100 200,50 0,50"},
      {"FullChord=0,0,100,100,100,50,0,50", true, "Arc6 0,0 200,100 200,50 0,50"},
      {"Pie=0,0,100,100,100,50,0,50", false, "Arc7 0,0 200,100 200,50 0,50"},
      // The radius follows the narrower side of the box.
      {"FullCircle=50,50,20", true, "Circle 100,50 20 filled"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Shapes({QString::fromLatin1(c.Command)}, p, c.Fill), QStringList{QString::fromLatin1(c.Shape)})
        << c.Command;
}

TEST_F(SymbolDrawing, TurnedRectanglesAndEllipsesBecomePolygons) {
  // A quarter turn takes unit (x, y) to (100 - y, x), so corner (10, 20) becomes (80, 10). The
  // first corner is repeated at the end to close the ring.
  const TSymbolPlacement quarter(0, 0, 100, 100, 900, true);
  EXPECT_EQ(Shapes({QStringLiteral("FullRectangle=10,20,30,40")}, quarter, true),
            QStringList{QStringLiteral("Poly 80,10 80,30 60,30 60,10 80,10 filled")});

  TRecordingSink sink;
  // A box of 300 world units: 60 segments; the ellipse's axes swap with a quarter turn.
  const TSymbolPlacement big(0, 0, 300, 300, 900, true);
  Shapes({QStringLiteral("Ellipse=0,25,100,75")}, big, false, &sink);
  // The assertion must stop the test here, since first() on an empty list is not allowed.
  ASSERT_EQ(sink.Polys.size(), 1);
  const QList<QPoint>& ring = sink.Polys.first();
  ASSERT_EQ(ring.size(), 61);
  EXPECT_EQ(ring.first(), ring.last());
  // Starting from the opposite extremes lets the first point set all four limits.
  qint32 minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (const QPoint& q : ring) {
    minX = std::min(minX, q.x());
    maxX = std::max(maxX, q.x());
    minY = std::min(minY, q.y());
    maxY = std::max(maxY, q.y());
  }
  // In symbol units the ellipse is 100 wide and 50 high. Turned, it spans 25 to 75 across and 0 to
  // 100 down, and three world units per symbol unit give 75 to 225 and 0 to 300.
  EXPECT_EQ(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(QPoint(75, 0), QPoint(225, 300)));

  // Segment counts stay within 20 .. 500.
  const std::pair<qint32, qint32> counts[] = {{10, 21}, {2000, 401}, {50000, 501}};
  for (const auto& [wide, points] : counts) {
    TRecordingSink s;
    Shapes({QStringLiteral("Ellipse=0,0,100,100")}, TSymbolPlacement(0, 0, wide, wide / 2, 300, true), false, &s);
    ASSERT_EQ(s.Polys.size(), 1);
    EXPECT_EQ(s.Polys.first().size(), points) << wide;
  }
}

TEST_F(SymbolDrawing, TurnedArcsKeepAnUprightBoxAndTurnTheirEnds) {
  // At 45 degrees with the fit the box shrinks about its turned centre by 1/sqrt 2.
  const TSymbolPlacement eighth(0, 0, 100, 100, 450, true);
  const QStringList shapes = Shapes({QStringLiteral("Arc=0,0,100,100,100,50,0,50")}, eighth);
  // The half width 50 becomes 35.36, so the box runs from 14.64 to 85.36 and rounds to 15 and 85.
  // The ends are mapped as points, (100, 50) to (75, 75).
  EXPECT_EQ(shapes, QStringList{QStringLiteral("Arc5 15,15 85,85 75,75 25,25")});
  const TSymbolPlacement quarter(0, 0, 100, 100, 900, true);
  // The pie's centre (20, 20) moves to (80, 20), and its 40-unit box is laid upright around that
  // point.
  EXPECT_EQ(Shapes({QStringLiteral("Pie=0,0,40,40,40,20,0,20")}, quarter),
            QStringList{QStringLiteral("Arc7 60,0 100,40 80,40 80,0")});
}

TEST_F(SymbolDrawing, TurnedCirclesMoveTheirCentreAndShrinkWithTheFit) {
  EXPECT_EQ(Shapes({QStringLiteral("Circle=75,50,20")}, TSymbolPlacement(0, 0, 100, 100, 900, true)),
            QStringList{QStringLiteral("Circle 50,75 20")});
  // The centre of the box stays in place under any turn, so just the radius changes: 40 * 0.7071 =
  // 28.28, rounded to 28.
  EXPECT_EQ(Shapes({QStringLiteral("Circle=50,50,40")}, TSymbolPlacement(0, 0, 100, 100, 450, true)),
            QStringList{QStringLiteral("Circle 50,50 28")});
}

TEST_F(SymbolDrawing, DeviceSinkPaintsThroughTheMappingWithTheSelectedObjects) {
  TVRecordingDeviceContext dc;
  // Two pixels per world unit.
  const TWO_System world(0, 0, 100, 100, 0, 0, 200, 200, false, UnFit);
  TDCSymbolShapeSink sink(dc, world);
  auto lib = CreateDefaultSymbolLib();
  // The well: two outline circles with lines, one filled circle.
  const TVClass_BasicSymbol* well = lib->GetSymbolByNumber(13);
  ASSERT_NE(well, nullptr);
  const TSymbolPlacement p(0, 0, 100, 100, 0, true);
  MakeSymbolCommands(*well->EmptyDrawCommands(), p, false, sink);
  MakeSymbolCommands(*well->FillDrawCommands(), p, true, sink);
  // Outlines come first because that list is run first. A circle of radius 40 about 50 covers 10
  // to 90, or 20 to 180 in pixels; the device call takes the right and bottom edges one pixel
  // further, hence 181.
  EXPECT_EQ(dc.Calls, (QStringList{QStringLiteral("Ellipse 20,20,181,181"), QStringLiteral("MoveTo 100,0"),
                                   QStringLiteral("LineTo 100,20"), QStringLiteral("MoveTo 100,180"),
                                   QStringLiteral("LineTo 100,200"), QStringLiteral("Ellipse 80,80,121,121")}));
  // Polygons close when filled and stay open lines otherwise.
  dc.Calls.clear();
  sink.MakePoly({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)}, true);
  sink.MakePoly({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)}, false);
  // A single point paints nothing, which is why the expected list holds two calls for three
  // polygons.
  sink.MakePoly({QPoint(0, 0)}, true);
  EXPECT_EQ(dc.Calls, (QStringList{QStringLiteral("Polygon 0,0 20,0 20,20"), QStringLiteral("Polyline 0,0 20,0 20,20")}));
}

}  // namespace
