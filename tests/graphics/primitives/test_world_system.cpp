// World to device coordinates: origin, scale and rounding.

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/primitives/world_system.h"

TEST(WorldSystem, WorldToDevice) {
  TWO_System s;
  s.ViewportOriginX = 100;
  s.ViewportOriginY = 50;
  s.WorldOriginX = 10;
  s.WorldOriginY = -5;
  s.Scale = 0.5;
  const struct {
    double World;
    qint32 X, Y;
  } cases[] = {
      {10, 100, 80},
      {10.2, 100, 80},    // 0.4 and 30.4 device units round down
      {10.3, 101, 81},    // 0.6 and 30.6 round up
      {0, 80, 60},
      {-5, 70, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.ConWX(c.World), c.X) << c.World;
    EXPECT_EQ(s.ConWY(c.World), c.Y) << c.World;
  }
  s.Scale = 0;  // taken as 1
  EXPECT_EQ(s.ConWX(12), 102);
  EXPECT_GT(s.ConWX(1e300), 100);  // clamped, not wrapped
  EXPECT_LT(s.ConWX(NAN), 100);
}
