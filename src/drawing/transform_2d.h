#pragma once
// Plane points of reals and the 2 x 3 affine matrices that turn symbols about the
// centre of their box: x' = A*x + B*y + C, y' = D*x + E*y + F. Angles in radians.

#include <QPoint>
#include <QtGlobal>

struct TRealPoint2D {
  double X = 0;
  double Y = 0;
  bool operator==(const TRealPoint2D&) const = default;
};

struct TAffineMatrix2D {
  double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;
  bool operator==(const TAffineMatrix2D&) const = default;
};

TRealPoint2D RealPoint(double X, double Y);
TRealPoint2D PointAdd(const TRealPoint2D& P, const TRealPoint2D& Q);
TRealPoint2D PointSub(const TRealPoint2D& P, const TRealPoint2D& Q);
TRealPoint2D PointMul(const TRealPoint2D& P, double S);
TRealPoint2D PointDiv(const TRealPoint2D& P, double S);
// The point at parameter T of the ellipse with diameters W and H about the origin.
TRealPoint2D EllipsePoint(double T, qint32 W, qint32 H);

TAffineMatrix2D TranslationMatrix(double DX, double DY);
TAffineMatrix2D ScalingMatrix(double SX, double SY);
TAffineMatrix2D RotationMatrix(double T);
// N first, then M.
TAffineMatrix2D MultiplyMatrices(const TAffineMatrix2D& M, const TAffineMatrix2D& N);
TRealPoint2D TransformRealPoint(const TRealPoint2D& P, const TAffineMatrix2D& M);
// Each coordinate rounded half to even (saturated at the 32-bit range).
QPoint TransformIntPoint(const QPoint& P, const TAffineMatrix2D& M);
