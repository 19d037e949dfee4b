// The unit an EPSG coordinate system measures in, as the section's scale bar shows it.

#include <gtest/gtest.h>

#include "gis/coordinates/format_converter.h"

namespace {

TEST(CoordinateUnits, EachSystemGivesTheSymbolOfItsUnitOrTheRegistrysName) {
  const struct {
    qint32 EPSG;
    const char* Unit;
  } cases[] = {
      {25832, "m"},                 // UTM zone 32
      {31467, "m"},                 // a Gauss-Krueger strip
      {2263, "ft"},                 // a state plane in US survey feet
      {27700, "m"},                 // a national grid
      {4326, "\u00B0"},             // geographic, in degrees
      {5555, "m"},                  // a compound system: its horizontal part
      {2066, "Clarke's link"},      // a unit without a common symbol keeps its name
      {0, ""},
      {-4326, ""},
      {999999, ""},                 // no registry knows it
  };
  for (const auto& c : cases) EXPECT_EQ(GetEPSGUnitName(c.EPSG), QString::fromUtf8(c.Unit)) << c.EPSG;
}

}  // namespace
