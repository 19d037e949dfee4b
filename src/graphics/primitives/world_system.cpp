/*
 * Converts between real world coordinates and whole device pixels, and shrinks viewports to a
 * world's aspect ratio. Setup stores both rectangles and derives one signed scale per axis; the
 * Con functions only read those values. Results bound for the device are rounded with halves going
 * to the even neighbour, and extreme values are clamped. CenterFitRect builds a temporary mapping
 * just to obtain its fitted viewport, and even that one overwrites the global WorldTwoPixels.
 */
#include "graphics/primitives/world_system.h"

#include <cmath>
#include <QString>
#include <algorithm>
#include <limits>

bool WO_Fitting = true;
qint32 WorldTwoPixels = 0;

namespace {

// Halves to the even neighbour, as the processor rounds.
double RoundEven(double v) { return std::nearbyint(v); }

// A zero scale counts as 1. Origin 10, distance 25 and scale 10 give 2.5, which rounds to 2, so
// the result is 12.
qint32 ToDevice(qint32 Origin, double Distance, double Scale) {
  const double d = RoundEven(Distance / (Scale == 0 ? 1.0 : Scale));
  // Far outside the device range a position is clamped, never wrapped.
  const double limit = std::numeric_limits<qint32>::max() / 2.0;
  // The negated comparison also catches NaN, which ends at the low limit instead of reaching the
  // integer cast.
  if (!(d > -limit)) return static_cast<qint32>(Origin - limit);
  if (d > limit) return static_cast<qint32>(Origin + limit);
  return Origin + static_cast<qint32>(d);
}

qint32 RoundToInt(double v) {
  const double r = RoundEven(v);
  if (!(r > std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  if (r > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  return static_cast<qint32>(r);
}

// v rounded to a multiple of 10^k; unchanged when v / 10^k is beyond exact integers.
double RoundToMagnitude(double v, qint32 k) {
  const double p = std::pow(10.0, k);
  const double q = v / p;
  if (std::fabs(q) >= 4503599627370496.0) return v;
  return RoundEven(q) * p;
}

}  // namespace

TWO_System::TWO_System(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V,
                       qint32 Y2V, bool Fitting, FitType WhatFit) {
  Setup(X1W, Y1W, X2W, Y2W, X1V, Y1V, X2V, Y2V, Fitting, WhatFit);
}

TWO_System TWO_System::CreatePage(qint32 PageFX, qint32 PageFY) {
  // World and viewport get the same corners, so both scales are 1. A page size of 0 keeps that,
  // because Setup moves world and device corners apart by the same single unit.
  return TWO_System(0, PageFY, PageFX, 0, 0, PageFY, PageFX, 0, false, UnFit);
}

void TWO_System::Setup(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V,
                       qint32 Y2V, bool Fitting, FitType WhatFit) {
  // Coinciding corners are moved one unit apart, the second to the right in X and to the smaller
  // value in Y; otherwise the scales below would divide by zero.
  if (X2V == X1V) X2V = X1V + 1;
  if (Y2V == Y1V) Y2V = Y1V - 1;
  if (X2W == X1W) X2W = X1W + 1.0;
  if (Y2W == Y1W) Y2W = Y1W - 1.0;
  WorldX1 = X1W;
  WorldY1 = Y1W;
  WorldX2 = X2W;
  WorldY2 = Y2W;
  WorldVX1 = X1V;
  WorldVY1 = Y1V;
  WorldVX2 = X2V;
  WorldVY2 = Y2V;
  WorldXS = (X2W - X1W) / double(qint64(X2V) - X1V);
  WorldYS = (Y2W - Y1W) / double(qint64(Y2V) - Y1V);
  const double ax = std::fabs(WorldXS), ay = std::fabs(WorldYS);
  // The axis with more world units per pixel keeps its viewport and the other shrinks to n pixels.
  // A world of 200 x 100 on 100 x 100 pixels has scales 2 and 1, so n is 50 and Center places Y
  // from 25 to 75.
  if (Fitting && ax != ay) {
    if (ax > ay) {
      const qint32 n = RoundToInt(std::fabs((Y2W - Y1W) * (double(X2V) - X1V) / (X2W - X1W)));
      const qint32 s = WorldYS < 0 ? -1 : 1;
      switch (WhatFit) {
        case LeftLower: WorldVY1 = WorldVY2 + s * n; break;
        case Center:
          WorldVY1 = Y1V - ((Y1V - Y2V - s * n) / 2);
          WorldVY2 = WorldVY1 - s * n;
          break;
        case RightUpper: WorldVY2 = WorldVY1 - s * n; break;
        case UnFit: break;
      }
      // The scale is copied from the other axis, not recomputed from the rounded n, so both stay
      // exactly equal in size. This happens for UnFit too, although its viewport stays as given.
      WorldYS = s * ax;
    } else {
      const qint32 n = RoundToInt(std::fabs((X2W - X1W) * (double(Y2V) - Y1V) / (Y2W - Y1W)));
      const qint32 s = WorldXS < 0 ? -1 : 1;
      switch (WhatFit) {
        case LeftLower: WorldVX2 = WorldVX1 + s * n; break;
        case Center:
          WorldVX1 = X1V + ((X2V - X1V - s * n) / 2);
          WorldVX2 = WorldVX1 + s * n;
          break;
        case RightUpper: WorldVX1 = WorldVX2 - s * n; break;
        case UnFit: break;
      }
      WorldXS = s * ay;
    }
  }
  // Never 0: an X scale of 0.1 gives 0.2, which rounds to 0 and is replaced by 2.
  const qint32 two = RoundToInt(2 * WorldXS);
  WorldTwoPixels = two == 0 ? 2 : two;
}

qint32 TWO_System::ConWX(double X) const { return ToDevice(WorldVX1, X - WorldX1, WorldXS); }

qint32 TWO_System::ConWY(double Y) const { return ToDevice(WorldVY1, Y - WorldY1, WorldYS); }

double TWO_System::ConXW(qint32 X) const { return (double(X) - WorldVX1) * WorldXS + WorldX1; }

double TWO_System::ConYW(qint32 Y) const { return (double(Y) - WorldVY1) * WorldYS + WorldY1; }

qint32 TWO_System::ConWS(double S) const {
  const double x = RoundEven(S / WorldXS), y = RoundEven(S / WorldYS);
  const double m = x < y ? x : y;
  if (m > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  return RoundToInt(m);
}

QRect TWO_System::ViewPortRectangle() const { return RectLTRB(WorldVX1, WorldVY2, WorldVX2, WorldVY1); }

void CenterFitRect(qint32 Height, qint32 Width, QRect& R) {
  // The bottom edge goes in as the first Y corner and the top as the second, the order
  // ViewPortRectangle expects when it turns the corners back into a rectangle.
  const TWO_System w(0, Height, Width, 0, R.left(), RectBottom(R), RectRight(R), R.top(), true, Center);
  R = w.ViewPortRectangle();
}

double CalcRoundedScale(double Length, qint32 N) {
  // Without a device length there is no scale to round: the rounding below would
  // turn the denominator 1 into 0.
  if (N <= 0) return 1;
  // The spread to the denominators for N - 1 and N + 1 decides how many digits are dropped. Length
  // 100 and N 300 give 3333, with neighbours 3344 and 3322; the difference 11 has two digits, so
  // the result is 3300.
  const double s = RoundEven(Length * 10000 / N);
  const double a = N >= 2 ? RoundEven(Length * 10000 / (N - 1)) : s;
  const double b = RoundEven(Length * 10000 / (double(N) + 1));
  const double d = std::max(RoundEven(std::fabs(a - s)), RoundEven(std::fabs(b - s)));
  if (!std::isfinite(d) || !std::isfinite(s)) return s;
  const qint32 k = d < 1e18 ? qint32(QString::number(qint64(d)).size()) : qint32(std::floor(std::log10(d))) + 1;
  return RoundToMagnitude(s, k);
}
