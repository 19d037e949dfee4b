/*
 * Builds symbol transformations by plain value arithmetic: the matrix makers give single steps,
 * MultiplyMatrices joins them into one, and the two transform functions apply the result to a
 * point. Nothing is kept between calls.
 */
#include "drawing/transform_2d.h"

#include <cmath>

#include "drawing/world_system.h"  // RoundToInt32

TRealPoint2D RealPoint(double X, double Y) { return {X, Y}; }
TRealPoint2D PointAdd(const TRealPoint2D& P, const TRealPoint2D& Q) { return {P.X + Q.X, P.Y + Q.Y}; }
TRealPoint2D PointSub(const TRealPoint2D& P, const TRealPoint2D& Q) { return {P.X - Q.X, P.Y - Q.Y}; }
TRealPoint2D PointMul(const TRealPoint2D& P, double S) { return {P.X * S, P.Y * S}; }
TRealPoint2D PointDiv(const TRealPoint2D& P, double S) { return {P.X / S, P.Y / S}; }

// T is the ellipse's parameter and equals the polar angle at the axes or when W equals H. W = 5, H
// = 2 at T = 0 gives (2.5, 0).
TRealPoint2D EllipsePoint(double T, qint32 W, qint32 H) {
  return {std::cos(T) * W / 2.0, std::sin(T) * H / 2.0};
}

TAffineMatrix2D TranslationMatrix(double DX, double DY) { return {1, 0, DX, 0, 1, DY}; }
TAffineMatrix2D ScalingMatrix(double SX, double SY) { return {SX, 0, 0, 0, SY, 0}; }

TAffineMatrix2D RotationMatrix(double T) {
  const double c = std::cos(T), s = std::sin(T);
  return {c, -s, 0, s, c, 0};
}

// Order matters: TranslationMatrix(10, 0) as M and ScalingMatrix(2, 2) as N take (1, 1) to (12,
// 2); swapped, they give (22, 2).
TAffineMatrix2D MultiplyMatrices(const TAffineMatrix2D& M, const TAffineMatrix2D& N) {
  return {M.A * N.A + M.B * N.D,       M.A * N.B + M.B * N.E, M.A * N.C + M.B * N.F + M.C,
          M.D * N.A + M.E * N.D,       M.D * N.B + M.E * N.E, M.D * N.C + M.E * N.F + M.F};
}

TRealPoint2D TransformRealPoint(const TRealPoint2D& P, const TAffineMatrix2D& M) {
  return {M.A * P.X + M.B * P.Y + M.C, M.D * P.X + M.E * P.Y + M.F};
}

QPoint TransformIntPoint(const QPoint& P, const TAffineMatrix2D& M) {
  const TRealPoint2D r = TransformRealPoint({double(P.x()), double(P.y())}, M);
  return {RoundToInt32(r.X), RoundToInt32(r.Y)};
}
