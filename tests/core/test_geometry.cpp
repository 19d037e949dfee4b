/*
 * Checks the plane geometry helpers: distances and rectangles in whole device units, then lines,
 * segments and point transformations in floating point. Most tests walk a table of inputs and
 * expected results. Where a function may leave its output untouched, the output is preset to -99
 * and the table holds NaN as the mark for "not set". This matters because some functions write a
 * point even when they return false.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry.h"
#include "core/vardok_error.h"

namespace {

// Built from two corners because QRect then keeps right and bottom exactly as given; with a width
// and height, right() would be left + width - 1.
QRect Sides(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); }

void ExpectSides(const QRect& r, int l, int t, int rt, int b) {
  EXPECT_EQ(r.left(), l);
  EXPECT_EQ(r.top(), t);
  EXPECT_EQ(r.right(), rt);
  EXPECT_EQ(r.bottom(), b);
}

TEST(GeometryDevice, DistanceAndNearness) {
  EXPECT_DOUBLE_EQ(CalcPointDistance(QPoint(0, 0), QPoint(3, 4)), 5.0);
  // No integer overflow for points far apart.
  EXPECT_DOUBLE_EQ(CalcPointDistance(QPoint(-2000000000, 0), QPoint(2000000000, 0)), 4e9);
  // Nearness is tested for each axis alone: both differ by 2, which passes with radius 2 although
  // the true distance is about 2.83.
  EXPECT_TRUE(IsPointNearPoint(QPoint(10, 10), QPoint(12, 8), 2));
  EXPECT_FALSE(IsPointNearPoint(QPoint(10, 10), QPoint(12, 8), 1));
  // One axis is enough to fail: y differs by 3.
  EXPECT_FALSE(IsPointNearPoint(QPoint(10, 11), QPoint(12, 8), 2));
}

TEST(GeometryDevice, RectInsideRect) {
  struct Case {
    QRect a, b;
    bool inside;
  };
  // Equal rectangles count as inside. One without width is not inside even when it lies within the
  // other, as its intersection is all zeros and differs from it. The rectangle (0, 0, 0, 0) passes
  // because it happens to equal that result.
  const Case cases[] = {
      {Sides(2, 2, 5, 5), Sides(0, 0, 10, 10), true},
      {Sides(0, 0, 10, 10), Sides(0, 0, 10, 10), true},
      {Sides(5, 5, 15, 15), Sides(0, 0, 10, 10), false},
      {Sides(20, 20, 30, 30), Sides(0, 0, 10, 10), false},
      // Degenerate rectangles have an empty intersection (0, 0, 0, 0).
      {Sides(3, 3, 3, 8), Sides(0, 0, 10, 10), false},
      {Sides(0, 0, 0, 0), Sides(0, 0, 10, 10), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRectInsideRect(c.a, c.b), c.inside) << c.a.left() << "," << c.a.top();
}

TEST(GeometryDevice, RectanglesGrowOutwardsOnly) {
  QRect r = Sides(0, 0, 10, 10);
  // The two points may come in any order: x gives the new sides -3 and 12, while y (5 and 4)
  // already lies within 0 to 10. The same rectangle goes on through the steps below.
  UnionRectPoints(12, 5, -3, 4, r);
  ExpectSides(r, -3, 0, 12, 10);
  UnionRectCoords(1, -5, 5, 20, r);
  ExpectSides(r, -3, -5, 12, 20);
  // The circle spans x 16 to 24 and y -4 to 4, so only the right side moves.
  UnionRectPointRadius(20, 0, 4, r);
  ExpectSides(r, -3, -5, 24, 20);
  // A radius beyond the integer range clamps instead of wrapping.
  UnionRectPointRadius(0, 0, 2147483647, r);
  ExpectSides(r, -2147483647, -2147483647, 2147483647, 2147483647);
}

TEST(GeometryLines, PerpendicularFoot) {
  struct Case {
    double x1, y1, x2, y2, px, py;
    bool result;
    double fx, fy;  // NaN: the foot is not set
  };
  const double U = std::nan("");
  // For the point (30, 0) the foot on the diagonal is (15, 15), beyond the end at (10, 10): the
  // result is false but the foot is written. Vertical and horizontal lines differ, as they leave
  // the foot alone when it falls outside.
  const Case cases[] = {
      {0, 0, 10, 10, 10, 0, true, 5, 5},
      {0, 0, 10, 10, 20, 0, true, 10, 10},
      {0, 0, 10, 10, 30, 0, false, 15, 15},  // set even when outside
      {5, 0, 5, 10, 9, 4, true, 5, 4},       // vertical
      {5, 0, 5, 10, 9, 11, false, U, U},
      {0, 3, 10, 3, 4, 9, true, 4, 3},  // horizontal
      {0, 3, 10, 3, -1, 9, false, U, U},
      {2, 2, 2, 2, 2, 7, true, 2, 2},  // a single point counts as horizontal
  };
  for (const Case& c : cases) {
    double fx = -99, fy = -99;
    EXPECT_EQ(GetPerpendicularFoot(c.x1, c.y1, c.x2, c.y2, c.px, c.py, fx, fy), c.result)
        << c.px << "," << c.py;
    // Tested with isnan, since NaN doesn't compare equal even to itself.
    if (std::isnan(c.fx)) {
      EXPECT_EQ(fx, -99);
      EXPECT_EQ(fy, -99);
    } else {
      EXPECT_NEAR(fx, c.fx, 1e-9);
      EXPECT_NEAR(fy, c.fy, 1e-9);
    }
  }
}

TEST(GeometryLines, LineYAtX) {
  double y = -99;
  // The line rises by 0.5 per unit, so x = 4 gives y = 2, which lies between the bounds 0 and 10.
  EXPECT_TRUE(CalcLineYAtX(0, 0, 10, 5, 4, 0, 10, y));
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_FALSE(CalcLineYAtX(0, 0, 10, 5, 30, 10, 0, y));  // bounds in either order
  EXPECT_DOUBLE_EQ(y, 15);                               // y set either way
  y = -99;
  // A vertical line has no single y for an x, so the output stays untouched.
  EXPECT_FALSE(CalcLineYAtX(3, 0, 3, 5, 3, 0, 10, y));  // vertical
  EXPECT_EQ(y, -99);
  // On a horizontal line x doesn't matter, even far beyond its points.
  EXPECT_TRUE(CalcLineYAtX(0, 4, 10, 4, 100, 0, 10, y));  // horizontal
  EXPECT_EQ(y, 4);
  y = -99;
  // Outside the bounds a horizontal line leaves y alone, whereas the sloped line above did set it.
  EXPECT_FALSE(CalcLineYAtX(0, 40, 10, 40, 1, 0, 10, y));
  EXPECT_EQ(y, -99);
}

TEST(GeometryLines, IntersectLines) {
  const QPointF p = IntersectLines(QPointF(0, 0), QPointF(2, 2), QPointF(0, 2), QPointF(2, 0));
  EXPECT_DOUBLE_EQ(p.x(), 1);
  EXPECT_DOUBLE_EQ(p.y(), 1);
  // The first line is y = 2x + 1, which gives 7 at x = 3. That lies beyond its second point, so
  // the points define endless lines and not segments.
  const QPointF v = IntersectLines(QPointF(0, 1), QPointF(2, 5), QPointF(3, -7), QPointF(3, 9));
  EXPECT_DOUBLE_EQ(v.x(), 3);
  EXPECT_DOUBLE_EQ(v.y(), 7);
  // The same with the vertical line first, as either one may have no slope: 2 * -1 + 1 = -1.
  const QPointF w = IntersectLines(QPointF(-1, -7), QPointF(-1, 9), QPointF(0, 1), QPointF(2, 5));
  EXPECT_DOUBLE_EQ(w.x(), -1);
  EXPECT_DOUBLE_EQ(w.y(), -1);

  // Parallel lines and two vertical lines have no crossing.
  const QPointF parallel[][4] = {
      {QPointF(0, 0), QPointF(1, 1), QPointF(0, 1), QPointF(1, 2)},
      {QPointF(1, 0), QPointF(1, 1), QPointF(4, 1), QPointF(4, 2)},
  };
  for (const auto& l : parallel) {
    try {
      IntersectLines(l[0], l[1], l[2], l[3]);
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 6082);
    }
  }
}

TEST(GeometryLines, IntersectSegments) {
  struct Case {
    // Two segments one after the other, each as x1, y1, x2, y2.
    double s[8];
    bool result;
    double x, y;  // NaN: point not set
  };
  const double U = std::nan("");
  // False has two meanings here. If the lines cross outside a segment, as at (3, 3) in the second
  // case, the point is still set; if they are parallel, it isn't. Callers must therefore look at
  // the result before they use the point.
  const Case cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, true, 1, 1},
      {{0, 0, 2, 2, 3, 0, 3, 5}, false, 3, 3},     // crossing outside the first segment
      {{0, 0, 4, 2, 0, 1, 4, 1}, true, 2, 1},      // second horizontal
      {{0, 1, 4, 1, 1, 0, 3, 2}, true, 2, 1},      // first horizontal
      {{2, 0, 2, 4, 0, 0, 4, 4}, true, 2, 2},      // first vertical
      {{0, 0, 1, 1, 0, 1, 1, 2}, false, U, U},     // parallel
      {{0, 1, 4, 1, 0, 3, 4, 3}, false, U, U},     // both horizontal
      {{1, 0, 1, 4, 3, 0, 3, 4}, false, U, U},     // both vertical
      {{0, 0, 2, 2, 2, 2, 4, 0}, true, 2, 2},      // touching end points count
  };
  for (const Case& c : cases) {
    double x = -99, y = -99;
    EXPECT_EQ(IntersectLineSegment(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6],
                                   c.s[7], x, y),
              c.result)
        << c.s[0] << "," << c.s[1] << "," << c.s[2] << "," << c.s[3];
    if (std::isnan(c.x)) {
      EXPECT_EQ(x, -99);
    } else {
      EXPECT_DOUBLE_EQ(x, c.x);
      EXPECT_DOUBLE_EQ(y, c.y);
    }
  }
}

TEST(GeometryPoints, RotateAndShift) {
  double x = 0, y = 0;
  // Angles are in degrees and turn from the x axis towards the y axis, so (1, 0) becomes (0, 1).
  // The tolerance is needed because the cosine of 90 degrees isn't exactly 0 in floating point.
  RotateAndShiftPoint(1, 0, 0, 0, 90, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  RotateAndShiftPoint(1, 0, 5, 5, 0, x, y);
  EXPECT_DOUBLE_EQ(x, 6);
  EXPECT_DOUBLE_EQ(y, 5);
  RotateAndShiftPoint(2, 1, 0, 0, 180, x, y);
  EXPECT_NEAR(x, -2, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
}

TEST(GeometryPoints, AffineTransformation) {
  struct Case {
    double e, n, eOut, nOut;
  };
  // The first two eastings differ by 3000000 and must give the same result, so that part is taken
  // off before the conversion.
  const Case cases[] = {
      {4500000.0, 5500000.0, 1499527.185, 5498232.296},
      {1500000.0, 5500000.0, 1499527.185, 5498232.296},  // no zone prefix: same result
      {3512345.5, 5801234.25, 512267.498, 5799354.008},
  };
  for (const Case& c : cases) {
    double e = 0, n = 0;
    TransformCoordinatesAffine(c.e, c.n, e, n);
    // Compares to within a few units in the last place, so the function has to deliver values
    // rounded to three decimals like those in the table.
    EXPECT_DOUBLE_EQ(e, c.eOut) << c.e;
    EXPECT_DOUBLE_EQ(n, c.nOut) << c.e;
  }
  // The inverse adds the prefix back and nearly undoes the conversion (2 decimals).
  double e = 0, n = 0;
  // The input doesn't tell whether the easting had a prefix: both 4500000 and 1500000 lead to it,
  // and the inverse returns the prefixed one.
  TransformCoordinatesAffineInverse(1499527.185, 5498232.296, e, n);
  EXPECT_DOUBLE_EQ(e, 4500000.0);
  EXPECT_DOUBLE_EQ(n, 5500000.0);
}

}  // namespace
