#pragma once
// TWO_System: the linear mapping of a world rectangle (real coordinates; pages in
// 1/100 cm, world Y growing downward like the device) onto a device viewport, with
// optional aspect fitting. The first world corner maps onto (WorldVX1, WorldVY1),
// the second onto (WorldVX2, WorldVY2).

#include <QRect>
#include <QtGlobal>

// How the viewport shrinks when fitting keeps the world's aspect ratio.
enum FitType : quint8 { LeftLower = 0, Center = 1, RightUpper = 2, UnFit = 3 };

// The program-wide fitting switch handed to mappings that follow the global setting.
extern bool WO_Fitting;
// The world length of two device pixels of the most recently set-up mapping.
extern qint32 WorldTwoPixels;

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

  // World to device; far outside the device range a position is clamped, never wrapped.
  qint32 ConWX(double X) const;
  qint32 ConWY(double Y) const;
  double ConXW(qint32 X) const;
  double ConYW(qint32 Y) const;
  // A world length in pixels: the smaller of both axes, at most 2147483647.
  qint32 ConWS(double S) const;
  // Left, top, right, bottom of the viewport in the page convention.
  QRect ViewPortRectangle() const;
};

// Shrinks the device rectangle R in place to the aspect ratio Width : Height,
// centred in it.
void CenterFitRect(qint32 Height, qint32 Width, QRect& R);
// A map-scale denominator Length x 10000 / N rounded to a magnitude that matches
// its sensitivity to N; 1 when N <= 0.
double CalcRoundedScale(double Length, qint32 N);

// Device rectangles as left, top, right, bottom: QRect's right and bottom are one
// less than the exclusive edges, so these keep the edges the mapping works with.
inline QRect RectLTRB(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}
inline qint32 RectRight(const QRect& R) { return R.left() + R.width(); }
inline qint32 RectBottom(const QRect& R) { return R.top() + R.height(); }
