#pragma once
// TWO_System: the linear mapping of a world rectangle (real coordinates; pages in
// 1/100 cm, world Y growing downward like the device) onto a device viewport, with
// optional aspect fitting. The first world corner maps onto (WorldVX1, WorldVY1),
// the second onto (WorldVX2, WorldVY2). Its drawing operations take world
// coordinates, convert every point and paint with the pen and brush selected in
// the device context; they select nothing themselves.
//
// Conversions are called for every point drawn: inline arithmetic on the fields,
// no allocation. Every real that becomes an integer saturates at the 32-bit range
// and NaN becomes 0, so wild coordinates never reach undefined behaviour.

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/vore_map_interfaces.h"

class TVDeviceContext;

// How the viewport shrinks when fitting keeps the world's aspect ratio.
enum FitType : quint8 { LeftLower = 0, Center = 1, RightUpper = 2, UnFit = 3 };

// Corners of the selection handles; a set of them is the bits 1, 2, 4, 8.
enum TSelectionRectangleCorner : quint8 { src_TopLeft = 0, src_TopRight = 1, src_BottomLeft = 2, src_BottomRight = 3 };
using TSelectionRectangleCorners = quint8;
constexpr TSelectionRectangleCorners SelectionCorner(TSelectionRectangleCorner C) { return quint8(1u << C); }
constexpr TSelectionRectangleCorners AllSelectionCorners = 15;

// The program-wide fitting switch handed to mappings that follow the global setting.
extern bool WO_Fitting;
// The world length of two device pixels of the most recently set-up mapping. The
// service draws on its one executor thread; each thread keeps its own value.
extern thread_local qint32 WorldTwoPixels;

// Round half to even, saturated at the 32-bit range; NaN gives 0.
inline qint32 RoundToInt32(double V) {
  if (!(V == V)) return 0;
  const double r = std::nearbyint(V);
  if (r >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (r <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return static_cast<qint32>(r);
}
// The same with the integer part only (toward zero).
inline qint32 TruncToInt32(double V) {
  if (!(V == V)) return 0;
  if (V >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (V <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return static_cast<qint32>(V);
}
// Origin + round(Distance), saturated; a NaN distance counts as 0.
inline qint32 DeviceCoord(qint32 Origin, double Distance) {
  if (!(Distance == Distance)) return Origin;
  return RoundToInt32(double(Origin) + std::nearbyint(Distance));
}
// A 64-bit sum saturated at the 32-bit range.
inline qint32 SaturateInt32(qint64 V) {
  if (V > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  if (V < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
  return static_cast<qint32>(V);
}

class TWO_System {
 public:
  // The identity: world units are device units, origin at the origin.
  TWO_System() = default;
  TWO_System(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V, qint32 Y2V,
             bool Fitting, FitType WhatFit);
  // A page of PageFX x PageFY world units mapped one to one onto a viewport of that size.
  static TWO_System CreatePage(qint32 PageFX, qint32 PageFY);

  void Setup(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V, qint32 Y2V,
             bool Fitting, FitType WhatFit);

  double WorldX1 = 0, WorldY1 = 0, WorldX2 = 1, WorldY2 = 1;
  // World units per device pixel (signed).
  double WorldXS = 1, WorldYS = 1;
  qint32 WorldVX1 = 0, WorldVY1 = 0, WorldVX2 = 1, WorldVY2 = 1;

  // ---- Conversions -----------------------------------------------------------------
  qint32 ConWX(double X) const { return DeviceCoord(WorldVX1, (X - WorldX1) / WorldXS); }
  qint32 ConWY(double Y) const { return DeviceCoord(WorldVY1, (Y - WorldY1) / WorldYS); }
  QPoint ConWPoint(double X, double Y) const { return QPoint(ConWX(X), ConWY(Y)); }
  double ConXW(qint32 X) const { return (double(X) - WorldVX1) * WorldXS + WorldX1; }
  double ConYW(qint32 Y) const { return (double(Y) - WorldVY1) * WorldYS + WorldY1; }
  // A world length in pixels: the smaller of both axes, at most 2147483647.
  qint32 ConWS(double S) const {
    const double x = std::nearbyint(S / WorldXS), y = std::nearbyint(S / WorldYS);
    return RoundToInt32(x < y ? x : y);
  }
  // A pixel length in world units (the X scale).
  double ConToW(qint32 S) const { return S * WorldXS; }
  // An integer world rectangle (left, top, right, bottom) in device coordinates.
  QRect ConWRect(const QRect& R) const;
  // A device rectangle in integer world coordinates.
  QRect ConRectWI(const QRect& R) const;
  TGIS_Extent ConWGisExt(double XMin, double YMin, double XMax, double YMax) const;
  // Left, top, right, bottom of the viewport in the page convention.
  QRect ViewPortRectangle() const;
  // The integer world value whose device coordinate lies PixelDifference pixels
  // beyond that of WorldValue; Direction 0 in X, otherwise in Y.
  qint32 CalulateWorldPix(qint32 WorldValue, qint32 PixelDifference, qint32 Direction) const;
  // Moves each edge of an integer world rectangle by its own signed pixel count.
  void InflateRect(QRect& Rect, qint32 InflateLeft, qint32 InflateTop, qint32 InflateRight,
                   qint32 InflateBottom) const;

  // ---- Drawing with the selected pen and brush ----------------------------------------
  void Ellipse(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Rectangle(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  // An integer world rectangle given as left, top, right, bottom.
  void Rectangle(TVDeviceContext& ActDC, const QRect& R) const;
  void RoundRectangle(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                      double Y3) const;
  void Line(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  // An open polyline of C points (2 to 4).
  void Anstrich(TVDeviceContext& ActDC, qint32 C, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                double X4, double Y4) const;
  void Arc(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
           double Y4) const;
  void Chord(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
             double Y4) const;
  void Pie(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
           double Y4) const;
  void Circle(TVDeviceContext& ActDC, double X, double Y, double Radius) const;
  // Only the four corner angles, each leg WWide pixels.
  void RectangleEdges(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, qint32 WWide) const;
  // An isosceles triangle: tip (X1, Y1), half base X2, height Y2; Orient 1 down,
  // 2 right, 3 up, otherwise left. Voll fills it.
  void Dreieck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, qint32 Orient, bool Voll) const;
  void HalfDreieck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, bool Voll) const;
  void Viereck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
               double Y4, bool Voll) const;
  // The viewport's frame with a shadow to the right and below.
  void DrawWorldPage(TVDeviceContext& ActDC) const;
  // Square handles of half size SelRWide at the chosen corners of an integer world rectangle.
  void DrawSelectionPoints(TVDeviceContext& DrawDC, const QRect& SelRect, qint32 SelRWide,
                           TSelectionRectangleCorners Corners) const;

 private:
  // A closed polygon (filled) or its closed outline.
  void PolyFigure(TVDeviceContext& ActDC, QPoint* Points, qint32 Count, bool Voll) const;
};

// Divisor becomes at least trunc(|c| / 32000) + 1 for every coordinate of the
// rectangle (left, top, right, bottom), so that dividing brings each below 32000.
void CalcRectCoordDivisor(const QRect& Rect, qint32& Divisor);
void CalcCoordDivisor(qint32 C, qint32& Divisor);
// Shrinks the device rectangle R in place to the aspect ratio Width : Height,
// centred in it.
void CenterFitRect(qint32 Height, qint32 Width, QRect& R);
// The same with a chosen fitting mode.
void FitRectToAspect(qint32 Height, qint32 Width, FitType WhatFit, QRect& R);
// Widens the extent about its centre to the aspect ratio W : H; false (outputs =
// inputs) for an extent without width or height.
bool AdjustExtentToAspect(double X1, double X2, double Y1, double Y2, double W, double H, double& NX1, double& NX2,
                          double& NY1, double& NY2);
// A map-scale denominator Length x 10000 / N rounded to a magnitude that matches
// its sensitivity to N; 1 when N <= 0.
double CalcRoundedScale(double Length, qint32 N);

// Device rectangles as left, top, right, bottom: QRect's right and bottom are one
// less than the exclusive edges, so these keep the edges the mapping works with.
// Edges wrap like the element's right and bottom (XRight, YBottom) at the end of the range.
inline QRect RectLTRB(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  return QRect(QPoint(Left, Top), QPoint(qint32(quint32(Right) - 1u), qint32(quint32(Bottom) - 1u)));
}
// Taken in 64 bits: a rectangle reaching the end of the integer range has no 32-bit width.
inline qint32 RectRight(const QRect& R) {
  return qint32(std::min<qint64>(qint64(R.right()) + 1, std::numeric_limits<qint32>::max()));
}
inline qint32 RectBottom(const QRect& R) {
  return qint32(std::min<qint64>(qint64(R.bottom()) + 1, std::numeric_limits<qint32>::max()));
}
