/*
 * Computes distances, growing bounds, perpendicular feet, crossings and coordinate conversions as
 * free functions that keep no state between calls. The line functions share one pattern: vertical
 * and horizontal cases are sorted out first, and the rest are solved as y = slope * x + intercept.
 * Perpendicular feet and line heights are tested with CompareReals, while crossings use exact
 * comparison. Results go back through reference parameters, some of which are written even when
 * the function answers false.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/real_numbers.h"
#include "core/vardok_error.h"

namespace {

// Within [min(a, b), max(a, b)], comparing by CompareReals.
bool BetweenReals(double v, double a, double b) {
  // Ordering the bounds first lets callers pass segment ends in either direction.
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  return CompareReals(v, lo) >= 0 && CompareReals(v, hi) <= 0;
}

// Within [min(a, b), max(a, b)], comparing exactly.
bool BetweenExact(double v, double a, double b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}

// Sums of device coordinates are taken in 64 bits and clamped, so that a radius
// near the integer limits cannot wrap the rectangle around.
qint32 ClampToInt32(qint64 v) {
  return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                                std::numeric_limits<qint32>::max()));
}

// Callers must rule out x1 == x2 beforehand, since the division would give an infinity or NaN.
double Slope(double x1, double y1, double x2, double y2) { return (y2 - y1) / (x2 - x1); }

}  // namespace

double CalcPointDistance(const QPoint& a, const QPoint& b) {
  // Converting before subtracting keeps far-apart points from overflowing 32-bit arithmetic.
  const double dx = static_cast<double>(b.x()) - a.x();
  const double dy = static_cast<double>(b.y()) - a.y();
  return std::sqrt(dx * dx + dy * dy);
}

bool IsPointNearPoint(const QPoint& p, const QPoint& q, qint32 margin) {
  // Widened so that q plus or minus the margin cannot overflow. With q.x = 10 and margin 3, x from
  // 7 to 13 passes; a negative margin accepts nothing.
  const qint64 m = margin;
  return static_cast<qint64>(q.x()) - m <= p.x() && p.x() <= static_cast<qint64>(q.x()) + m &&
         static_cast<qint64>(q.y()) - m <= p.y() && p.y() <= static_cast<qint64>(q.y()) + m;
}

bool IsRectInsideRect(const QRect& a, const QRect& b) {
  qint32 l = std::max(a.left(), b.left());
  qint32 t = std::max(a.top(), b.top());
  qint32 r = std::min(a.right(), b.right());
  qint32 bt = std::min(a.bottom(), b.bottom());
  // With no overlap the sides become zero, so the final comparison succeeds only if a itself is
  // (0, 0, 0, 0).
  if (l >= r || t >= bt) l = t = r = bt = 0;
  return l == a.left() && t == a.top() && r == a.right() && bt == a.bottom();
}

void UnionRectPoints(qint32 x1, qint32 y1, qint32 x2, qint32 y2, QRect& rect) {
  // The rectangle's current sides take part, so it must already hold a meaningful area: starting
  // from all zeros would keep the origin inside the result. Each setter moves one side and leaves
  // the opposite one in place.
  rect.setLeft(std::min({rect.left(), x1, x2}));
  rect.setTop(std::min({rect.top(), y1, y2}));
  rect.setRight(std::max({rect.right(), x1, x2}));
  rect.setBottom(std::max({rect.bottom(), y1, y2}));
}

void UnionRectCoords(qint32 left, qint32 top, qint32 right, qint32 bottom, QRect& rect) {
  rect.setLeft(std::min(rect.left(), left));
  rect.setTop(std::min(rect.top(), top));
  rect.setRight(std::max(rect.right(), right));
  rect.setBottom(std::max(rect.bottom(), bottom));
}

void UnionRectPointRadius(qint32 x, qint32 y, qint32 r, QRect& rect) {
  UnionRectCoords(ClampToInt32(static_cast<qint64>(x) - r), ClampToInt32(static_cast<qint64>(y) - r),
                  ClampToInt32(static_cast<qint64>(x) + r), ClampToInt32(static_cast<qint64>(y) + r),
                  rect);
}

bool GetPerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py,
                          double& fx, double& fy) {
  const bool horizontal = CompareReals(y1, y2) == 0;
  const bool vertical = CompareReals(x1, x2) == 0;
  if (!horizontal && !vertical) {
    // The perpendicular has slope -1/k and passes through the point; equating both lines gives fx.
    // For the segment (0,0)-(4,4) and the point (0,4): k = 1, m = -1, c = 4, so the foot is (2,2).
    const double k = Slope(x1, y1, x2, y2);
    const double m = -1.0 / k;
    const double c = py - m * px;
    fx = (c - (y1 - k * x1)) / (k - m);
    fy = c + m * fx;
    // The foot is already stored here, even when it lies beyond the segment's ends.
    return BetweenReals(fx, x1, x2) && BetweenReals(fy, y1, y2);
  }
  if (!horizontal) {  // vertical
    if (!BetweenReals(py, y1, y2)) return false;
    fx = x1;
    fy = py;
    return true;
  }
  // Horizontal, a single point included.
  if (!BetweenReals(px, x1, x2)) return false;
  // For a single point, px has to compare equal to that point's x to get here.
  fx = px;
  fy = y1;
  return true;
}

bool CalcLineYAtX(double x1, double y1, double x2, double y2, double x, double bound1,
                  double bound2, double& y) {
  const bool horizontal = CompareReals(y1, y2) == 0;
  const bool vertical = CompareReals(x1, x2) == 0;
  if (!horizontal && !vertical) {
    const double k = Slope(x1, y1, x2, y2);
    // x is not limited to the span between the two points. The line (0,0)-(4,2) at x = 6 gives y =
    // 3, which is stored even if the bounds reject it.
    y = k * x + (y1 - k * x1);
    return BetweenReals(y, bound1, bound2);
  }
  if (!horizontal) return false;  // vertical: no single y
  if (!BetweenReals(y1, bound1, bound2)) return false;
  y = y1;
  return true;
}

QPointF IntersectLines(const QPointF& a1, const QPointF& a2, const QPointF& b1,
                       const QPointF& b2) {
  const bool aVertical = a1.x() == a2.x();
  const bool bVertical = b1.x() == b2.x();
  if (aVertical && bVertical) throw EVardokError::CreateRes(6082);
  // Handled before any slope of b is taken, because a vertical line has none.
  if (bVertical) {
    const double ka = Slope(a1.x(), a1.y(), a2.x(), a2.y());
    const double ca = a1.y() - ka * a1.x();
    return QPointF(b1.x(), ka * b1.x() + ca);
  }
  const double kb = Slope(b1.x(), b1.y(), b2.x(), b2.y());
  const double cb = b1.y() - kb * b1.x();
  if (aVertical) return QPointF(a1.x(), kb * a1.x() + cb);
  const double ka = Slope(a1.x(), a1.y(), a2.x(), a2.y());
  const double ca = a1.y() - ka * a1.x();
  // Equal slopes would make the divisor below zero; coincident lines end here too.
  if (ka == kb) throw EVardokError::CreateRes(6082);
  const double x = (ca - cb) / (kb - ka);
  return QPointF(x, ka * x + ca);
}

bool IntersectLineSegment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& ix, double& iy) {
  const bool aVertical = x1 == x2;
  const bool bVertical = x3 == x4;
  double px = 0.0;
  double py = 0.0;
  if (!aVertical) {
    const double ka = Slope(x1, y1, x2, y2);
    const double ca = y1 - ka * x1;
    if (bVertical) {
      // The fixed coordinate is copied, not computed: the exact range test at the end would reject
      // a vertical segment's x after the slightest rounding error. The horizontal cases copy y for
      // the same reason.
      px = x3;
      py = ka * x3 + ca;
    } else {
      const double kb = Slope(x3, y3, x4, y4);
      const double cb = y3 - kb * x3;
      const bool aHorizontal = y1 == y2;
      const bool bHorizontal = y3 == y4;
      if (!aHorizontal) {
        if (bHorizontal) {
          px = (y3 - ca) / ka;
          py = y3;
        } else {
          if (ka == kb) return false;
          // For (0,0)-(4,4) and (0,2)-(2,0): ka = 1, ca = 0, kb = -1, cb = 2, so px = 2 / 2 = 1
          // and py = 1.
          px = (cb - ca) / (ka - kb);
          py = kb * px + cb;
        }
      } else {
        if (bHorizontal) return false;
        px = (y1 - cb) / kb;
        py = y1;
      }
    }
  } else {
    if (bVertical) return false;
    const double kb = Slope(x3, y3, x4, y4);
    const double cb = y3 - kb * x3;
    px = x1;
    py = kb * x1 + cb;
  }
  // Stored before the range test, so a false result can still leave the crossing of the extended
  // lines here; only the parallel exits skip this.
  ix = px;
  iy = py;
  return BetweenExact(px, x1, x2) && BetweenExact(py, y1, y2) && BetweenExact(px, x3, x4) &&
         BetweenExact(py, y3, y4);
}

void RotateAndShiftPoint(double x, double y, double dx, double dy, double angleDeg,
                         double& xOut, double& yOut) {
  const double rad = angleDeg * 3.141592653589793 / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  // The shift is added after the rotation and is not rotated itself: (1,0) turned by 90 degrees
  // and shifted by (5,5) lands at about (5,6).
  xOut = x * c - y * s + dx;
  yOut = x * s + y * c + dy;
}

void TransformCoordinatesAffine(double easting, double northing, double& eastingOut,
                                double& northingOut) {
  // Must come before both formulas, as each uses the reduced easting. 3500000 becomes 500000,
  // while 500000 passes unchanged.
  if (easting > 3000000.0) easting -= 3000000.0;
  const double e = easting * 0.999602387 + 85.099 + northing * 7.001e-6;
  const double n = northing * 0.99960273 + 428.115 - easting * 7.223e-6;
  eastingOut = RoundDecimal(e, 3, 0.0, 0);
  northingOut = RoundDecimal(n, 3, 0.0, 0);
}

void TransformCoordinatesAffineInverse(double easting, double northing, double& eastingOut,
                                       double& northingOut) {
  // Expects an easting without the prefix, which is added unconditionally. The coefficients are
  // separate constants, not derived from the forward ones, so changing one direction requires
  // changing the other.
  const double e = easting * 1.000397771 - 85.127 - northing * 7.007e-6 + 3000000.0;
  const double n = northing * 1.000397428 - 428.287 + easting * 7.229e-6;
  eastingOut = RoundDecimal(e, 2, 0.0, 0);
  northingOut = RoundDecimal(n, 2, 0.0, 0);
}
