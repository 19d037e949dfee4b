#pragma once
// Plane geometry of the drawing, selection, section and chart code: distances of
// device points, rectangles that grow to contain points, perpendicular feet,
// crossings of lines and segments, rotation of chart points, and the fixed affine
// conversion between the two planar systems of object coordinates.
//
// Device points and rectangles are 32-bit integers: QPoint, and QRect read only
// through left(), top(), right() and bottom() (the stored sides, never its
// width-based helpers). World coordinates are doubles.

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// ---- Device points and rectangles ---------------------------------------------
double CalcPointDistance(const QPoint& a, const QPoint& b);
// Whether p lies in the square of half-width margin around q (sides included).
bool IsPointNearPoint(const QPoint& p, const QPoint& q, qint32 margin);
// Whether a lies within b: the intersection of the two equals a. Rectangles that
// do not intersect (or only touch) have the intersection (0, 0, 0, 0).
bool IsRectInsideRect(const QRect& a, const QRect& b);
// Each side moves out to the smallest / largest of itself and the given coordinates.
void UnionRectPoints(qint32 x1, qint32 y1, qint32 x2, qint32 y2, QRect& rect);
void UnionRectCoords(qint32 left, qint32 top, qint32 right, qint32 bottom, QRect& rect);
// Enlarged to contain the square from (x - r, y - r) to (x + r, y + r).
void UnionRectPointRadius(qint32 x, qint32 y, qint32 r, QRect& rect);

// ---- Lines and segments (world coordinates) --------------------------------------
// The foot of the perpendicular from (px, py) to the line through the segment and
// whether it lies within the segment's bounding box (comparisons by CompareReals,
// bounds included). For a vertical or horizontal segment the foot is set only when
// the result is true.
bool GetPerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py,
                          double& fx, double& fy);
// The y of the line at x and whether it lies between the bounds (by CompareReals).
// A vertical line gives false and leaves y; a horizontal one sets y only when true.
bool CalcLineYAtX(double x1, double y1, double x2, double y2, double x, double bound1,
                  double bound2, double& y);
// The crossing point of two lines, each given by two points. Parallel lines (both
// vertical, or equal slopes) raise message 6082.
QPointF IntersectLines(const QPointF& a1, const QPointF& a2, const QPointF& b1,
                       const QPointF& b2);
// The crossing point of the lines through two segments and whether it lies within
// both segments' bounding boxes (exact comparisons, bounds included). Parallel
// segments give false and leave the point.
bool IntersectLineSegment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& ix, double& iy);
// Rotates counter-clockwise about the origin by the angle in degrees, then shifts.
void RotateAndShiftPoint(double x, double y, double dx, double dy, double angleDeg,
                         double& xOut, double& yOut);

// ---- Fixed conversion of object coordinates ------------------------------------------
// Into the target system (a zone prefix of 3,000,000 is dropped first); 3 decimals.
void TransformCoordinatesAffine(double easting, double northing, double& eastingOut,
                                double& northingOut);
// Back into the source system with the zone prefix; 2 decimals.
void TransformCoordinatesAffineInverse(double easting, double northing, double& eastingOut,
                                       double& northingOut);
