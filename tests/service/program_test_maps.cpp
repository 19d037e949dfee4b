// The map answers as a portal's client reads them, through the built program over HTTP on
// a fresh data folder (SQLite, and the PostgreSQL test server when VARDOK_TEST_SERVER says
// so): the data pool's points where the boreholes were stored, and the errors of the JSON
// API's map requests as JSON with their status and reason.

#include "first_steps_fixture.h"

#include "gis/coordinates/format_converter.h"

namespace {

// GetAutoMap hands each borehole back at the point it was stored at: converted back from
// WGS 84 into the system it was posted in, within a millimetre, also where a single
// precision number would be a quarter of a metre off (UTM and Gauss-Krüger northings).
TEST_F(FirstStepsProgram, TheAutoMapKeepsTheStoredPointsToTheMillimetre) {
  const std::string project = StartWithProject("Millimetres");
  ASSERT_FALSE(project.empty());
  struct TStored {
    const char* Name;
    double X, Y;
    qint32 EPSG;
  };
  const TStored stored[] = {
      {"UTM", 691000.123, 5335000.377, 25832},
      {"GK", 3512345.679, 5423456.789, 31467},
      {"UTM far north", 500000.001, 7999999.749, 25832},
      {"Degrees", 9.4734123, 51.3064456, 4326},
  };
  for (const TStored& s : stored)
    ASSERT_FALSE(NewBorehole(project, {{"SHORTNAME", s.Name}, {"XCOORD", s.X}, {"YCOORD", s.Y}, {"EPSG", s.EPSG}})
                     .isEmpty())
        << s.Name;
  const auto answer = Get(QStringLiteral("/api/GetAutoMap"));
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
  const json pool = Parse(answer.second);
  ASSERT_TRUE(pool.is_object()) << answer.second.toStdString();
  std::map<std::string, json> points;
  for (const json& f : pool["features"]) points[Text(f["properties"]["SHORTNAME"])] = f["geometry"]["coordinates"];
  TEGISFormatConverter converter;
  for (const TStored& s : stored) {
    SCOPED_TRACE(s.Name);
    ASSERT_EQ(points.count(s.Name), 1u) << pool.dump();
    const json& c = points[s.Name];
    double x = 0, y = 0;
    ASSERT_TRUE(converter.CoordConvert2D(4326, s.EPSG, c[0].get<double>(), c[1].get<double>(), x, y));
    // A metre is 1e-5 degrees.
    const double tolerance = s.EPSG == 4326 ? 1e-8 : 1e-3;
    EXPECT_NEAR(x, s.X, tolerance);
    EXPECT_NEAR(y, s.Y, tolerance);
  }
}

// Under /api/ a map, a preview or a layer that is not there answers 404 with the JSON error
// body that names it; the portal's /GetMap keeps its error page. The data pool's layer has
// no GeoJSON of its own: its answer is empty, as the API description says.
TEST_F(FirstStepsProgram, MapRequestsOfTheAPIAnswerTheirErrorsAsJSON) {
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const TJSONErrorCase cases[] = {
      {"/api/GetMap?MapName=NoSuchMap", "404", "The map NoSuchMap could not be found."},
      {"/api/GetMapThumb?MapName=NoSuchMap", "404", "The map NoSuchMap could not be found."},
      {"/api/GetMap?MapName=Boreholes&LAYER=7", "404", "layer 7 of the map Boreholes"},
      {"/api/GetMap?MapName=Boreholes&LAYER=Wells", "404", "layer Wells of the map Boreholes"},
      {"/api/GetMap?LAYER=0", "400", "MapName"},
  };
  for (const TJSONErrorCase& c : cases) {
    SCOPED_TRACE(c.Path);
    ExpectJSONError(Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                          Program.Base() + QString::fromLatin1(c.Path)}),
                    c.Status, c.Reason);
  }
  const auto pool = Get(QStringLiteral("/api/GetMap?MapName=Boreholes&LAYER=0"));
  EXPECT_EQ(pool.first, QStringLiteral("200"));
  EXPECT_TRUE(pool.second.isEmpty()) << pool.second.toStdString();
  const auto page = Get(QStringLiteral("/GetMap?MapName=NoSuchMap"));
  EXPECT_EQ(page.first, QStringLiteral("404"));
  EXPECT_TRUE(page.second.contains("<title>Error page</title>")) << page.second.toStdString();
}

}  // namespace
