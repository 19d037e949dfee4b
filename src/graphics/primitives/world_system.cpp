#include "graphics/primitives/world_system.h"

#include <cmath>
#include <limits>

namespace {

qint32 ToDevice(qint32 Origin, double Distance, double Scale) {
  const double d = std::round(Distance / (Scale == 0 ? 1.0 : Scale));
  // Far outside the device range a position is clamped, never wrapped.
  const double limit = std::numeric_limits<qint32>::max() / 2.0;
  if (!(d > -limit)) return static_cast<qint32>(Origin - limit);
  if (d > limit) return static_cast<qint32>(Origin + limit);
  return Origin + static_cast<qint32>(d);
}

}  // namespace

qint32 TWO_System::ConWX(double X) const { return ToDevice(ViewportOriginX, X - WorldOriginX, Scale); }

qint32 TWO_System::ConWY(double Y) const { return ToDevice(ViewportOriginY, Y - WorldOriginY, Scale); }
