/*
 * Maps a world rectangle onto a device viewport and draws figures given in world coordinates.
 * Setup stores both rectangles and derives a signed scale for each axis in world units per pixel,
 * optionally shrinking the viewport so that both axes share one magnitude. The drawing methods
 * convert their points with that mapping and hand whole pixels to the device context. Setup also
 * writes the thread's WorldTwoPixels, so the system set up last on a thread decides its value,
 * including the temporary one in FitRectToAspect. The free functions at the end work out aspect
 * ratios, coordinate divisors and rounded scales.
 */
#include "drawing/world_system.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/real_numbers.h"
#include "drawing/device_context.h"

bool WO_Fitting = true;
// World width of two pixels along X, signed like the X scale and set by Setup. It is 0 on a thread
// until a system has been set up there.
thread_local qint32 WorldTwoPixels = 0;

namespace {

// Halves to the even neighbour, as the processor rounds.
double RoundEven(double v) { return std::nearbyint(v); }

// v rounded to a multiple of 10^k; unchanged when v / 10^k is beyond exact integers.
double RoundToMagnitude(double v, qint32 k) {
  // For k = 2, 1234 becomes 12.34, then 12, then 1200. A tie goes to the even neighbour, so 1250
  // also gives 1200.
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

// World and viewport corners are the same numbers, so both scales are 1 and page units equal
// device units. A page size of 0 keeps scale 1, since Setup widens world and viewport by the same
// step.
TWO_System TWO_System::CreatePage(qint32 PageFX, qint32 PageFY) {
  return TWO_System(0, PageFY, PageFX, 0, 0, PageFY, PageFX, 0, false, UnFit);
}

// The order of corners matters when fitting: the sign of a scale stands for the direction of the
// viewport axis, which holds when X1W is less than X2W and Y1W greater than Y2W. The widening of
// empty ranges follows the same order. CreatePage and FitRectToAspect pass their corners this way.
void TWO_System::Setup(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V,
                       qint32 Y2V, bool Fitting, FitType WhatFit) {
  // Degenerate input is widened instead of dividing by zero (at the end of the
  // integer range toward the other side).
  if (X2V == X1V) X2V = X1V < std::numeric_limits<qint32>::max() ? X1V + 1 : X1V - 1;
  if (Y2V == Y1V) Y2V = Y1V > std::numeric_limits<qint32>::min() ? Y1V - 1 : Y1V + 1;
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
  // The subtraction is done in double because two far apart 32-bit corners could overflow. World 0
  // to 1000 on pixels 0 to 100 gives 10 units per pixel.
  WorldXS = (X2W - X1W) / (double(X2V) - X1V);
  WorldYS = (Y2W - Y1W) / (double(Y2V) - Y1V);
  const double ax = std::fabs(WorldXS), ay = std::fabs(WorldYS);
  // The axis with more world units per pixel keeps its full viewport range; the other takes over
  // that magnitude and needs fewer pixels.
  if (Fitting && ax != ay) {
    if (ax > ay) {
      // n is the number of pixels the Y range needs at the X scale. World 1000 by 500 on 100 by
      // 100 pixels has scales 10 and 5, so n is 500 * 100 / 1000 = 50. With Y1V 100 and Y2V 0,
      // Center gives 75 and 25, LeftLower 50 and 0, RightUpper 100 and 50.
      const qint64 n = RoundToInt32(std::fabs((Y2W - Y1W) * (double(X2V) - X1V) / (X2W - X1W)));
      const qint64 s = WorldYS < 0 ? -1 : 1;
      switch (WhatFit) {
        case LeftLower: WorldVY1 = SaturateInt32(WorldVY2 + s * n); break;
        case Center:
          // div 2 cuts toward zero, as C++ integer division does.
          WorldVY1 = SaturateInt32(Y1V - ((qint64(Y1V) - Y2V - s * n) / 2));
          WorldVY2 = SaturateInt32(WorldVY1 - s * n);
          break;
        case RightUpper: WorldVY2 = SaturateInt32(WorldVY1 - s * n); break;
        case UnFit: break;
      }
      // Set for UnFit too: there the viewport corners stay as given although the scale changes.
      // The sign is kept so the axis does not flip.
      WorldYS = s * ax;
    } else {
      const qint64 n = RoundToInt32(std::fabs((X2W - X1W) * (double(Y2V) - Y1V) / (Y2W - Y1W)));
      const qint64 s = WorldXS < 0 ? -1 : 1;
      switch (WhatFit) {
        case LeftLower: WorldVX2 = SaturateInt32(WorldVX1 + s * n); break;
        case Center:
          WorldVX1 = SaturateInt32(X1V + ((qint64(X2V) - X1V - s * n) / 2));
          WorldVX2 = SaturateInt32(WorldVX1 + s * n);
          break;
        case RightUpper: WorldVX1 = SaturateInt32(WorldVX2 - s * n); break;
        case UnFit: break;
      }
      WorldXS = s * ay;
    }
  }
  // Taken after fitting, when the X scale is final. A scale of 10 gives 20; a scale of 0.1 would
  // round to 0 and is replaced by 2, so the value is not zero after Setup.
  const qint32 two = RoundToInt32(2 * WorldXS);
  WorldTwoPixels = two == 0 ? 2 : two;
}

QRect TWO_System::ConWRect(const QRect& R) const {
  return RectLTRB(ConWX(R.left()), ConWY(R.top()), ConWX(RectRight(R)), ConWY(RectBottom(R)));
}

// The way back from device to world, rounded to whole units. At 10 units per pixel many world
// values share a pixel, so a rectangle sent through ConWRect and back need not return unchanged.
QRect TWO_System::ConRectWI(const QRect& R) const {
  return RectLTRB(RoundToInt32(ConXW(R.left())), RoundToInt32(ConYW(R.top())), RoundToInt32(ConXW(RectRight(R))),
                  RoundToInt32(ConYW(RectBottom(R))));
}

// The corners are converted as given and not sorted, so on an axis with a negative scale the
// minimum comes out larger than the maximum.
TGIS_Extent TWO_System::ConWGisExt(double XMin, double YMin, double XMax, double YMax) const {
  return TGIS_Extent{double(ConWX(XMin)), double(ConWY(YMin)), double(ConWX(XMax)), double(ConWY(YMax))};
}

// Moves a world value by a signed number of pixels and returns the nearest whole world value whose
// device coordinate reaches the target. Direction 0 means X, any other value Y. At 10 units per
// pixel a difference of 3 moves the value by about 30, the exact result depending on how the
// conversion rounds.
qint32 TWO_System::CalulateWorldPix(qint32 WorldValue, qint32 PixelDifference, qint32 Direction) const {
  if (PixelDifference == 0) return WorldValue;
  const double scale = Direction == 0 ? WorldXS : WorldYS;
  auto device = [&](qint64 w) -> qint64 { return Direction == 0 ? ConWX(double(w)) : ConWY(double(w)); };
  const qint64 target = device(WorldValue) + PixelDifference;
  auto reached = [&](qint64 w) { return PixelDifference < 0 ? device(w) <= target : device(w) >= target; };
  // Stepping one world unit at a time toward the target ends at the first value that
  // reaches it; the device coordinate is monotonic in the world value, so a binary
  // search finds the same value in 32 steps. With a negative scale the steps go the
  // other way.
  const bool up = (PixelDifference > 0) == (scale > 0);
  // The search range runs from the start value to the end of the 32-bit range on the side the
  // steps would take.
  qint64 lo = up ? qint64(WorldValue) : qint64(std::numeric_limits<qint32>::min());
  qint64 hi = up ? qint64(std::numeric_limits<qint32>::max()) : qint64(WorldValue);
  if (up) {
    // A target that even the end of the range does not reach yields that end.
    if (!reached(hi)) return qint32(hi);
    while (lo < hi) {
      const qint64 mid = lo + (hi - lo) / 2;
      if (reached(mid)) hi = mid; else lo = mid + 1;
    }
    return qint32(lo);
  }
  if (!reached(lo)) return qint32(lo);
  while (lo < hi) {
    // Rounds the middle up, unlike the search above, because lo is set to mid here. With lo 4 and
    // hi 5, a middle of 4 that reaches the target would leave the range unchanged and the loop
    // would not end.
    const qint64 mid = lo + (hi - lo + 1) / 2;
    if (reached(mid)) lo = mid; else hi = mid - 1;
  }
  return qint32(hi);
}

// The amounts are signed pixel shifts of the single edges, not outward distances: -3 on the left
// and 3 on the right widen the device rectangle by 3 pixels on either side. An amount of 0 leaves
// its edge exactly as it was.
void TWO_System::InflateRect(QRect& Rect, qint32 InflateLeft, qint32 InflateTop, qint32 InflateRight,
                             qint32 InflateBottom) const {
  const qint32 left = CalulateWorldPix(Rect.left(), InflateLeft, 0);
  const qint32 top = CalulateWorldPix(Rect.top(), InflateTop, 1);
  const qint32 right = CalulateWorldPix(RectRight(Rect), InflateRight, 0);
  const qint32 bottom = CalulateWorldPix(RectBottom(Rect), InflateBottom, 1);
  Rect = RectLTRB(left, top, right, bottom);
}

// ---- Drawing --------------------------------------------------------------------------

namespace {
// The exclusive right and bottom edge of a figure box.
qint32 Past(qint32 V) { return SaturateInt32(qint64(V) + 1); }
}  // namespace

void TWO_System::Ellipse(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  ActDC.Ellipse(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)));
}

// The box ends one past the converted second corner, so that corner's pixel belongs to the figure:
// pixels 10 and 20 are passed as 10 and 21.
void TWO_System::Rectangle(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  ActDC.Rectangle(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)));
}

void TWO_System::Rectangle(TVDeviceContext& ActDC, const QRect& R) const {
  Rectangle(ActDC, R.left(), R.top(), RectRight(R), RectBottom(R));
}

// X3 and Y3 are sizes, not positions, so they go through ConWS like the radius in Circle and get
// no extra pixel.
void TWO_System::RoundRectangle(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                                double Y3) const {
  ActDC.RoundRect(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)), ConWS(X3), ConWS(Y3));
}

void TWO_System::Line(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  ActDC.MoveTo(ConWX(X1), ConWY(Y1));
  ActDC.LineTo(ConWX(X2), ConWY(Y2));
}

// C is the number of points used: 2 draws one segment, 3 two and 4 three. The path stays open, and
// the first segment is drawn whatever C is.
void TWO_System::Anstrich(TVDeviceContext& ActDC, qint32 C, double X1, double Y1, double X2, double Y2, double X3,
                          double Y3, double X4, double Y4) const {
  ActDC.MoveTo(ConWX(X1), ConWY(Y1));
  ActDC.LineTo(ConWX(X2), ConWY(Y2));
  if (C > 2) ActDC.LineTo(ConWX(X3), ConWY(Y3));
  if (C > 3) ActDC.LineTo(ConWX(X4), ConWY(Y4));
}

// Points 3 and 4 are plain points and not edges of the box, so they are converted without the
// extra pixel. Chord and Pie do the same.
void TWO_System::Arc(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                     double X4, double Y4) const {
  ActDC.Arc(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)), ConWX(X3), ConWY(Y3), ConWX(X4), ConWY(Y4));
}

void TWO_System::Chord(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                       double X4, double Y4) const {
  ActDC.Chord(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)), ConWX(X3), ConWY(Y3), ConWX(X4), ConWY(Y4));
}

void TWO_System::Pie(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                     double X4, double Y4) const {
  ActDC.Pie(ConWX(X1), ConWY(Y1), Past(ConWX(X2)), Past(ConWY(Y2)), ConWX(X3), ConWY(Y3), ConWX(X4), ConWY(Y4));
}

// The box is 2r + 1 pixels wide, which puts the centre on a pixel: x 100 with r 5 runs from 95 to
// 106, the end excluded. A radius that converts to 0 gets a box from x - 1 to x + 1, so a tiny
// circle still leaves a dot.
void TWO_System::Circle(TVDeviceContext& ActDC, double X, double Y, double Radius) const {
  const qint64 r = ConWS(Radius), x = ConWX(X), y = ConWY(Y);
  if (r == 0)
    ActDC.Ellipse(SaturateInt32(x - 1), SaturateInt32(y - 1), SaturateInt32(x + 1), SaturateInt32(y + 1));
  else
    ActDC.Ellipse(SaturateInt32(x - r), SaturateInt32(y - r), SaturateInt32(x + r + 1), SaturateInt32(y + r + 1));
}

// Draws four L-shaped corner marks instead of a full frame. WWide is in pixels and does not scale.
// Each mark starts w pixels from its corner and ends w + 1 pixels away on the other leg. The marks
// point inward when the first corner converts to the upper left and the second to the lower right.
void TWO_System::RectangleEdges(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                                qint32 WWide) const {
  const qint64 x1 = ConWX(X1), y1 = ConWY(Y1), x2 = ConWX(X2), y2 = ConWY(Y2), w = WWide;
  auto P = [](qint64 x, qint64 y) { return QPoint(SaturateInt32(x), SaturateInt32(y)); };
  const QPoint legs[4][3] = {
      {P(x1, y1 + w), P(x1, y1), P(x1 + w + 1, y1)},
      {P(x2 - w, y1), P(x2, y1), P(x2, y1 + w + 1)},
      {P(x2, y2 - w), P(x2, y2), P(x2 - w - 1, y2)},
      {P(x1 + w, y2), P(x1, y2), P(x1, y2 - w - 1)},
  };
  for (const auto& leg : legs) ActDC.Polyline(leg, 3);
}

void TWO_System::PolyFigure(TVDeviceContext& ActDC, QPoint* Points, qint32 Count, bool Voll) const {
  // Points holds Count corners and room for the first one again.
  Points[Count] = Points[0];
  // Polygon closes the figure itself and gets Count corners; Polyline does not, so it also gets
  // the repeated first corner.
  if (Voll)
    ActDC.Polygon(Points, Count);
  else
    ActDC.Polyline(Points, Count + 1);
}

// X1, Y1 is the tip, X2 half the base and Y2 the height. With the tip at 0, 0, X2 = 2 and Y2 = 5,
// Orient 1 puts the base at y = -5 from x = 2 to -2, and Orient 2 puts it at x = -5 from y = -2 to
// 2. Orient 3 mirrors 1, and any other value mirrors 2.
void TWO_System::Dreieck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, qint32 Orient,
                         bool Voll) const {
  double bx1, by1, bx2, by2;
  switch (Orient) {
    case 1: bx1 = X1 + X2, by1 = Y1 - Y2, bx2 = X1 - X2, by2 = Y1 - Y2; break;
    case 2: bx1 = X1 - Y2, by1 = Y1 - X2, bx2 = X1 - Y2, by2 = Y1 + X2; break;
    case 3: bx1 = X1 + X2, by1 = Y1 + Y2, bx2 = X1 - X2, by2 = Y1 + Y2; break;
    default: bx1 = X1 + Y2, by1 = Y1 - X2, bx2 = X1 + Y2, by2 = Y1 + X2; break;
  }
  QPoint p[4] = {ConWPoint(X1, Y1), ConWPoint(bx1, by1), ConWPoint(bx2, by2)};
  PolyFigure(ActDC, p, 3, Voll);
}

// The half of Dreieck with Orient 1 on the X1 + X2 side, with its right angle at X1, Y1 - Y2.
void TWO_System::HalfDreieck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, bool Voll) const {
  QPoint p[4] = {ConWPoint(X1, Y1), ConWPoint(X1 + X2, Y1 - Y2), ConWPoint(X1, Y1 - Y2)};
  PolyFigure(ActDC, p, 3, Voll);
}

void TWO_System::Viereck(TVDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                         double X4, double Y4, bool Voll) const {
  // The fifth element is the room PolyFigure needs to repeat the first corner. The corners are
  // joined in the order given.
  QPoint p[5] = {ConWPoint(X1, Y1), ConWPoint(X2, Y2), ConWPoint(X3, Y3), ConWPoint(X4, Y4)};
  PolyFigure(ActDC, p, 4, Voll);
}

// Works on the viewport corners directly, so line widths and offsets are pixels at any scale. The
// shadow is two lines along the right and two along the bottom, started one or two pixels in from
// the far corners so that it looks offset from the page.
void TWO_System::DrawWorldPage(TVDeviceContext& ActDC) const {
  const qint64 vx1 = WorldVX1, vy1 = WorldVY1, vx2 = WorldVX2, vy2 = WorldVY2;
  auto P = [](qint64 x, qint64 y) { return QPoint(SaturateInt32(x), SaturateInt32(y)); };
  const QPoint frame[5] = {P(vx1, vy2), P(vx2, vy2), P(vx2, vy1), P(vx1, vy1), P(vx1, vy2)};
  ActDC.Polyline(frame, 5);
  const QPoint shadow[4][2] = {
      {P(vx2, vy2 + 1), P(vx2, vy1)},
      {P(vx2 + 1, vy2 + 1), P(vx2 + 1, vy1)},
      {P(vx1 + 1, vy1), P(vx2 + 2, vy1)},
      {P(vx1 + 2, vy1 + 1), P(vx2 + 2, vy1 + 1)},
  };
  for (const auto& l : shadow) {
    ActDC.MoveTo(l[0].x(), l[0].y());
    ActDC.LineTo(l[1].x(), l[1].y());
  }
}

void TWO_System::DrawSelectionPoints(TVDeviceContext& DrawDC, const QRect& SelRect, qint32 SelRWide,
                                     TSelectionRectangleCorners Corners) const {
  const qint32 x1 = ConWX(SelRect.left()), y1 = ConWY(SelRect.top()), x2 = ConWX(RectRight(SelRect)),
               y2 = ConWY(RectBottom(SelRect));
  // The order has to match the values of TSelectionRectangleCorner, because the loop index is cast
  // to it: first corner, X swapped, Y swapped, both swapped.
  const QPoint corners[4] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
  const qint64 w = SelRWide;
  for (qint32 c = 0; c < 4; ++c) {
    if (!(Corners & SelectionCorner(TSelectionRectangleCorner(c)))) continue;
    const qint64 x = corners[c].x(), y = corners[c].y();
    // Each handle is 2w + 1 pixels wide around its corner: w 2 at x 50 gives 48 to 53, the end
    // excluded. The size does not follow the scale.
    DrawDC.Rectangle(SaturateInt32(x - w), SaturateInt32(y - w), SaturateInt32(x + w + 1), SaturateInt32(y + w + 1));
  }
}

// WorldVY2 goes in as the top and WorldVY1 as the bottom. After a fitted Setup this is the
// shrunken viewport.
QRect TWO_System::ViewPortRectangle() const { return RectLTRB(WorldVX1, WorldVY2, WorldVX2, WorldVY1); }

// Raises Divisor so that C divided by it stays below 32000 in magnitude: 31999 needs 1, 32000
// needs 2 and 70000 needs 3. It does not lower Divisor, so calls can be chained over many
// coordinates, starting from 1. The 64-bit step lets abs take the smallest 32-bit value.
void CalcCoordDivisor(qint32 C, qint32& Divisor) {
  const qint64 d = std::abs(qint64(C)) / 32000 + 1;
  if (d > Divisor) Divisor = qint32(d);
}

void CalcRectCoordDivisor(const QRect& Rect, qint32& Divisor) {
  CalcCoordDivisor(Rect.left(), Divisor);
  CalcCoordDivisor(Rect.top(), Divisor);
  CalcCoordDivisor(RectRight(Rect), Divisor);
  CalcCoordDivisor(RectBottom(Rect), Divisor);
}

// Borrows the fitting in Setup and reads back just the viewport. Height comes before Width. Height
// 1000 and Width 500 centred in a square from 0 to 100 leave x from 25 to 75 and the full height.
void FitRectToAspect(qint32 Height, qint32 Width, FitType WhatFit, QRect& R) {
  const TWO_System w(0, Height, Width, 0, R.left(), RectBottom(R), RectRight(R), R.top(), true, WhatFit);
  R = w.ViewPortRectangle();
}

void CenterFitRect(qint32 Height, qint32 Width, QRect& R) { FitRectToAspect(Height, Width, Center, R); }

// Enlarges one side of the extent about its middle until it has the ratio W to H, which both have
// to be positive. An extent of 0 to 100 on both axes with W 200 and H 100 gets X from -50 to 150
// and keeps Y. The outputs are filled with the inputs first, so they are usable when a zero width
// or height returns false.
bool AdjustExtentToAspect(double X1, double X2, double Y1, double Y2, double W, double H, double& NX1, double& NX2,
                          double& NY1, double& NY2) {
  NX1 = X1;
  NX2 = X2;
  NY1 = Y1;
  NY2 = Y2;
  const double dx = X2 - X1, dy = Y2 - Y1;
  if (CompareReals(dx, 0) == 0 || CompareReals(dy, 0) == 0) return false;
  const double fx = W / dx, fy = H / dy;
  if (fy > fx) {
    const double half = (dx * H / W) / 2;
    NY1 = Y1 + dy / 2 - half;
    NY2 = Y1 + dy / 2 + half;
  } else if (fx > fy) {
    const double half = (dy * W / H) / 2;
    NX1 = X1 + dx / 2 - half;
    NX2 = X1 + dx / 2 + half;
  }
  return true;
}

// Rounds the scale to what the device length can resolve. It compares the value for N with those
// for one unit less and one more, and rounds to the power of ten given by the digit count of the
// larger difference. Length 12 and N 97 give 1237, with neighbours 1250 and 1224; the difference
// 13 has two digits, so the result is 1200.
double CalcRoundedScale(double Length, qint32 N) {
  // Without a device length there is no scale to round: the rounding below would
  // turn the denominator 1 into 0.
  if (N <= 0) return 1;
  const double s = RoundEven(Length * 10000 / N);
  // N = 1 has no shorter neighbour to divide by, so s stands in and only the longer one counts.
  const double a = N >= 2 ? RoundEven(Length * 10000 / (N - 1)) : s;
  const double b = RoundEven(Length * 10000 / (double(N) + 1));
  const double d = std::max(RoundEven(std::fabs(a - s)), RoundEven(std::fabs(b - s)));
  if (!std::isfinite(d) || !std::isfinite(s)) return s;
  // Below 1e18 the difference fits a 64-bit integer and its digits are counted as text; larger
  // ones use the logarithm. A difference of 0 still counts as one digit, so the rounding is at
  // least to tens.
  const qint32 k = d < 1e18 ? qint32(QString::number(qint64(d)).size()) : qint32(std::floor(std::log10(d))) + 1;
  return RoundToMagnitude(s, k);
}
