#pragma once
// TWO_System: the mapping of world coordinates to device coordinates of a
// drawing. A world position is measured from the world origin, divided by the
// scale (world units per device unit), rounded and placed from the viewport origin.

#include <QtGlobal>

class TWO_System {
 public:
  // The device point of the world origin.
  qint32 ViewportOriginX = 0;
  qint32 ViewportOriginY = 0;
  // The world point shown at the viewport origin.
  double WorldOriginX = 0;
  double WorldOriginY = 0;
  // World units per device unit; a scale of 0 is taken as 1.
  double Scale = 1;

  qint32 ConWX(double X) const;
  qint32 ConWY(double Y) const;
};
