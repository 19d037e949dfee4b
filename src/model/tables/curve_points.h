#pragma once
// A device point of a curve as the curve painters take it, one per row of a point
// table: X and Y in device units, X2 the second X of a range area, Color the colour
// of a colour band, Breaks when the row ends a run of the curve.

#include <QtGlobal>

struct TCurvePoint {
  qint32 X = 0, Y = 0, X2 = 0, Color = 0;
  bool Breaks = false;
};
