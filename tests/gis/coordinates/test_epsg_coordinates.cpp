// Coordinate systems by EPSG code, conversions of points and geometries, and the areas
// of use of the codes, checked against the projection library's own tool (cs2cs).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "framework/config/vardok_config.h"
#include "gis/coordinates/format_converter.h"
#include "coordinates_test_support.h"

using projection_tool::Cs2cs;
using projection_tool::TPoint3;

// Neither suite adds state of its own: a test that needs a converter makes one, and whatever a
// test changes for the whole process (message handler, program-data folder, default locale) is put
// back by a helper's destructor or by the test itself. Expected figures come from Cs2cs, which
// takes and gives points east first, as the converter does.
class EPSGCoordinates : public MessageSuite {};
class EPSGBoundings : public MessageSuite {};

namespace {

// Takes exactly one form: a single blank between two numbers, no third coordinate and no "SRID="
// prefix. Any other text fails the test but does not stop it: the captures are then empty and the
// point comes back as (0, 0).
QPointF PointOf(const QString& AWKT) {
  static const QRegularExpression re(QStringLiteral("^POINT \\(([-0-9.e]+) ([-0-9.e]+)\\)$"));
  const auto m = re.match(AWKT);
  EXPECT_TRUE(m.hasMatch()) << AWKT.toStdString();
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// Messages of the log while the object lives.
class TCaptureLog {
 public:
  TCaptureLog() {
    // Emptied before the handler goes in, so the list counts the messages of this object alone.
    // The list is static because a message handler is a plain function pointer and its lambda can
    // capture nothing; two objects alive at once would share it.
    Lines().clear();
    FOld = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& AText) { Lines() << AText; });
  }
  // Until here the messages are only collected and do not reach the earlier handler. The lines
  // stay readable afterwards, until the next object clears them.
  ~TCaptureLog() { qInstallMessageHandler(FOld); }
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  QtMessageHandler FOld = nullptr;
};

// A program-data folder whose CONFIG folder holds the files, for the systems that
// "*.PRJ" files define.
class TConfigFolder {
 public:
  TConfigFolder() {
    // The configuration is a global that another test may have set up already. Only one created
    // here is removed again; an existing one just gets its folder back.
    FOwnConfig = !VardokConfig;
    if (FOwnConfig) VardokConfig = TVClass_VardokConfig::CreateRoot();
    FOldFolder = VardokConfig->ConfigSystem()->ProgramDataFolder();
    QDir(FDir.path()).mkpath(QStringLiteral("CONFIG"));
    VardokConfig->ConfigSystem()->SetProgramDataFolder(FDir.path());
  }
  ~TConfigFolder() {
    // The old folder is put back before the members go, so the configuration no longer points to
    // FDir when the temporary folder is deleted.
    VardokConfig->ConfigSystem()->SetProgramDataFolder(FOldFolder);
    if (FOwnConfig) VardokConfig.reset();
  }
  void Write(const QString& AName, const QByteArray& AText) {
    QFile f(FDir.filePath(QStringLiteral("CONFIG/") + AName));
    // An ASSERT leaves only this method, so after a failed open the test is marked as failed but
    // runs on without the file. On success the file is closed on return, which puts its text on
    // disk before a system is looked up.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
  }

 private:
  QTemporaryDir FDir;
  bool FOwnConfig = false;
  QString FOldFolder;
};

// UTM zone 32 on WGS84 under a code the projection registry does not have.
QByteArray UTMSystem(const char* AName, int ACentralMeridian, int ACode) {
  // The central meridian decides the zone: 9 gives zone 32 (6 * 32 - 183), while 3, 15 and 21 give
  // zones 31, 33 and 34. Files that share a code therefore differ in their coordinates as well as
  // in their names.
  return QStringLiteral(
             "PROJCS[\"%1\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
             "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
             "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",%2],PARAMETER[\"scale_factor\",0.9996],"
             "PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1],"
             "AUTHORITY[\"EPSG\",\"%3\"]]")
      .arg(QLatin1String(AName))
      .arg(ACentralMeridian)
      .arg(ACode)
      .toUtf8();
}

}  // namespace

TEST_F(EPSGCoordinates, EqualCodesGiveTheInputIn2DAnd3D) {
  TEGISFormatConverter converter;
  double x = 0, y = 0, z = 0;
  // Compared with EXPECT_EQ, not with a tolerance: going through a projection and back could
  // change the last digits, so equal codes have to hand the numbers through untouched.
  EXPECT_TRUE(converter.CoordConvert2D(25832, 25832, 512345.678, 5412345.678, x, y));
  EXPECT_EQ(x, 512345.678);
  EXPECT_EQ(y, 5412345.678);
  EXPECT_TRUE(converter.CoordConvert3D(25832, 25832, 512345.678, 5412345.678, 123.25, x, y, z));
  EXPECT_EQ(x, 512345.678);
  EXPECT_EQ(y, 5412345.678);
  EXPECT_EQ(z, 123.25);
  // Even a code no system has: nothing is converted.
  EXPECT_TRUE(converter.CoordConvert2D(999999, 999999, 1.5, 2.5, x, y));
  EXPECT_EQ(x, 1.5);
}

TEST_F(EPSGCoordinates, PointsMatchTheProjectionTool) {
  struct Case {
    qint32 From, To;
    TPoint3 P;
    // In the unit of the target system: 1e-3 is a millimetre for metres, 1e-9 of a degree is about
    // 0.1 mm on the ground. Cs2cs prints ten decimals, just enough for the latter.
    double Tolerance;
  };
  const Case cases[] = {
      {4326, 25832, {9.0, 50.0, 0}, 1e-3},        {4326, 25832, {13.4, 52.5, 0}, 1e-3},
      {4326, 25832, {6.1, 47.3, 0}, 1e-3},        {25832, 4326, {691000, 5335000, 0}, 1e-9},
      {31467, 4326, {3500000, 5400000, 0}, 1e-9}, {31467, 25832, {3512345.67, 5423456.78, 0}, 1e-3},
      {4326, 3857, {9.0, 50.0, 0}, 1e-3},        {4326, 31467, {8.998975485, 48.737534874, 0}, 1e-3},
      {25832, 31467, {499924.67, 5398279.45, 0}, 1e-3},
  };
  TEGISFormatConverter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
    const TPoint3 want = Cs2cs(c.From, c.To, c.P);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(converter.CoordConvert2D(c.From, c.To, c.P.X, c.P.Y, x, y));
    EXPECT_NEAR(x, want.X, c.Tolerance);
    EXPECT_NEAR(y, want.Y, c.Tolerance);
    // 3D: a height goes along (both systems are two-dimensional).
    ASSERT_TRUE(converter.CoordConvert3D(c.From, c.To, c.P.X, c.P.Y, 250.5, x, y, z));
    EXPECT_NEAR(x, want.X, c.Tolerance);
    EXPECT_NEAR(y, want.Y, c.Tolerance);
    EXPECT_NEAR(z, 250.5, 1e-6);
    // The free function converts through a converter of its own.
    ASSERT_TRUE(ConvertCoordinate2D(c.From, c.To, c.P.X, c.P.Y, x, y));
    EXPECT_NEAR(x, want.X, c.Tolerance);
  }
}

TEST_F(EPSGCoordinates, UnusableCodesLeaveTheOutputsUnwritten) {
  TEGISFormatConverter converter;
  struct Case {
    qint32 From, To;
  };
  for (const Case c : {Case{0, 25832}, Case{25832, 0}, Case{999999, 4326}, Case{4326, 999999}, Case{1, 4326}}) {
    // The -7 marks outputs that were never written. With 0 as the start value, a converter that
    // clears its outputs on failure would go unnoticed.
    double x = -7, y = -7, z = -7;
    EXPECT_FALSE(converter.CoordConvert2D(c.From, c.To, 9, 50, x, y)) << c.From << " " << c.To;
    EXPECT_FALSE(converter.CoordConvert3D(c.From, c.To, 9, 50, 1, x, y, z)) << c.From << " " << c.To;
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(z, -7);
  }
  // A point the conversion cannot reach.
  double x = -7, y = -7;
  // Both systems exist here, but latitude 95 lies beyond the pole, so the failure comes from the
  // transformation and not from looking up a code.
  EXPECT_FALSE(converter.CoordConvert2D(4326, 3857, 0, 95, x, y));
  EXPECT_EQ(x, -7);
}

TEST_F(EPSGCoordinates, GeometriesConvertOrGiveAnEmptyResult) {
  TEGISFormatConverter converter;
  const QString text = QStringLiteral("POINT (3500000.5 5400000.25)");
  // 0 means different things on the two sides: as the target it asks for no conversion and the
  // text comes back, as the source it leaves the text without a system and the result is empty.
  EXPECT_EQ(converter.CoordConvertGeometry(text, 31467, 0), text);
  EXPECT_EQ(converter.CoordConvertGeometry(text, 31467, 31467), text);
  // Equal codes return the text before it is parsed, so even text that is no geometry passes
  // through.
  EXPECT_EQ(converter.CoordConvertGeometry(QStringLiteral("not parsed"), 4326, 4326), QStringLiteral("not parsed"));
  EXPECT_EQ(converter.CoordConvertGeometry(text, 0, 4326), QString());
  EXPECT_EQ(converter.CoordConvertGeometry(text, 999999, 4326), QString());
  EXPECT_EQ(converter.CoordConvertGeometry(text, 31467, 123), QString());
  {
    // Each text that cannot be parsed has to log exactly one message. The block keeps the count to
    // these two calls and gives the log back before the conversions below.
    TCaptureLog log;
    EXPECT_EQ(converter.CoordConvertGeometry(QStringLiteral("POINT (1 2"), 31467, 4326), QString());
    EXPECT_EQ(converter.CoordConvertGeometry(QStringLiteral("POLYGON wrong"), 31467, 4326), QString());
    ASSERT_EQ(TCaptureLog::Lines().size(), 2);
    EXPECT_TRUE(TCaptureLog::Lines()[0].contains(QStringLiteral("POINT (1 2"))) << TCaptureLog::Lines()[0].toStdString();
  }

  const TPoint3 want = Cs2cs(31467, 4326, {3500000, 5400000, 0});
  const QPointF lonLat = PointOf(converter.CoordConvertGeometry(QStringLiteral("POINT (3500000 5400000)"), 31467, 4326));
  EXPECT_NEAR(lonLat.x(), want.X, 1e-9);
  EXPECT_NEAR(lonLat.y(), want.Y, 1e-9);
  // East first: in Württemberg the longitude is about 9, the latitude about 48.7.
  EXPECT_NEAR(lonLat.x(), 9.0, 0.01);
  // EWKT names its system in front; the text's code is not used.
  EXPECT_EQ(PointOf(converter.CoordConvertGeometry(QStringLiteral("SRID=31467;POINT (3500000 5400000)"), 31467, 4326)),
            lonLat);
  // Easting 3500000 is the strip's central meridian, 9° E, which UTM zone 32 has at 500000. The
  // change of datum moves the point some 75 m west, hence an easting that begins with 499.
  EXPECT_TRUE(converter.CoordConvertGeometry(QStringLiteral("LINESTRING (3500000 5400000,3501000 5401000)"), 31467, 25832)
                  .startsWith(QStringLiteral("LINESTRING (499")));
  const QString polygon =
      converter.CoordConvertGeometry(QStringLiteral("POLYGON ((9 50,9.1 50,9.1 50.1,9 50,9 50))"), 4326, 25832);
  // 9° E is the central meridian of UTM zone 32, so the first corner gets the false easting of
  // 500000; the northing checked next belongs to latitude 50.
  EXPECT_TRUE(polygon.startsWith(QStringLiteral("POLYGON ((500000"))) << polygon.toStdString();
  EXPECT_TRUE(polygon.contains(QStringLiteral(" 5538630.70"))) << polygon.toStdString();
}

TEST_F(EPSGCoordinates, CodesDiffer) {
  struct Case {
    qint32 A, B;
    bool Differ;
  };
  // 0 stands for "no system given" and differs from nothing, not even from 4326. A false answer
  // therefore does not prove that both codes name the same system.
  const Case cases[] = {{0, 4326, false}, {4326, 0, false}, {0, 0, false}, {4326, 4326, false}, {4326, 25832, true}};
  for (const Case& c : cases) EXPECT_EQ(EPSGCodesDiffer(c.A, c.B), c.Differ) << c.A << " " << c.B;
}

TEST_F(EPSGCoordinates, UnitSymbols) {
  struct Case {
    qint32 Code;
    const char* Symbol;
  };
  const Case cases[] = {{25832, "m"}, {31467, "m"}, {4326, "°"}, {2249, "ft"},
                        {5703, ""},   {0, ""},       {999999, ""}};
  // Code 0 and an unknown code give an empty text, not an error. The symbols are read as UTF-8
  // because "°" takes more than one byte there.
  for (const Case& c : cases) EXPECT_EQ(GetEPSGUnitSymbol(c.Code), QString::fromUtf8(c.Symbol)) << c.Code;
}

TEST_F(EPSGCoordinates, SystemsOfTheRegistryAndOfProjectionFiles) {
  EXPECT_EQ(GetCoordinateSystemByEPSG(0), nullptr);
  ASSERT_NE(GetCoordinateSystemByEPSG(25832), nullptr);
  EXPECT_EQ(GetCoordinateSystemByEPSG(25832)->EPSG(), 25832);
  // Asked before the folder has any file for this code. The same code is found further down, so a
  // failed lookup must not be remembered as final.
  EXPECT_EQ(GetCoordinateSystemByEPSG(990001), nullptr);

  TConfigFolder config;
  // Sorted without regard to case: "a_utm.PRJ" before "B_utm.prj"; a file that
  // describes no system and one of another code are passed over.
  config.Write(QStringLiteral("0_broken.prj"), "PROJCS[\"half");
  config.Write(QStringLiteral("1_other.prj"), UTMSystem("Other", 3, 990002));
  config.Write(QStringLiteral("B_utm.prj"), UTMSystem("Second", 15, 990001));
  // Plain byte order would put "B" (66) before "a" (97) and give "Second". The upper-case
  // extension has to be accepted too.
  config.Write(QStringLiteral("a_utm.PRJ"), UTMSystem("First", 9, 990001));
  config.Write(QStringLiteral("c_utm.txt"), UTMSystem("Not a projection file", 21, 990001));
  const auto cs = GetCoordinateSystemByEPSG(990001);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->EPSG(), 990001);
  EXPECT_EQ(cs->Name(), QStringLiteral("First"));
  EXPECT_EQ(GetCoordinateSystemByEPSG(990002)->Name(), QStringLiteral("Other"));
  EXPECT_EQ(GetCoordinateSystemByEPSG(990003), nullptr);
  // The registry comes first.
  EXPECT_EQ(GetCoordinateSystemByEPSG(25832)->EPSG(), 25832);

  // The file's system converts like the registry's UTM zone 32 on WGS84 (central meridian 9).
  TEGISFormatConverter converter;
  double x = 0, y = 0, ux = 0, uy = 0, z = 0;
  ASSERT_TRUE(converter.CoordConvert2D(4326, 990001, 9.5, 50.25, x, y));
  ASSERT_TRUE(converter.CoordConvert2D(4326, 32632, 9.5, 50.25, ux, uy));
  EXPECT_NEAR(x, ux, 1e-6);
  EXPECT_NEAR(y, uy, 1e-6);
  // x and y are input and output of the same call, so both have to be read before either is
  // written. They hold degrees afterwards, which is why the geometry below is compared with ux and
  // uy.
  ASSERT_TRUE(converter.CoordConvert3D(990001, 4326, x, y, 12, x, y, z));
  EXPECT_NEAR(x, 9.5, 1e-9);
  EXPECT_NEAR(y, 50.25, 1e-9);
  EXPECT_NEAR(z, 12, 1e-6);
  const QPointF p = PointOf(converter.CoordConvertGeometry(QStringLiteral("POINT (9.5 50.25)"), 4326, 990001));
  EXPECT_NEAR(p.x(), ux, 1e-6);
  EXPECT_NEAR(p.y(), uy, 1e-6);
  EXPECT_EQ(converter.CoordConvertGeometry(QStringLiteral("POINT (9.5 50.25)"), 4326, 990003), QString());
}

TEST_F(EPSGCoordinates, GeographicCoordinatesOfTheDatumOrOfWGS84) {
  TEGISFormatConverter converter;
  const TPoint3 point{3500000, 5400000, 100};
  // 4314 is the geographic system on the datum of 31467, so this is the expected result for
  // DCS_GeoCS; the 4326 figures are the one for DSC_WGS84.
  const TPoint3 datum = Cs2cs(31467, 4314, point);
  const TPoint3 wgs84 = Cs2cs(31467, 4326, point);
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(converter.Coord2SystemCoord(DCS_GeoCS, point.X, point.Y, x, y, 31467));
  EXPECT_NEAR(x, datum.X, 1e-9);
  EXPECT_NEAR(y, datum.Y, 1e-9);
  ASSERT_TRUE(converter.Coord2SystemCoord(DSC_WGS84, point.X, point.Y, point.Z, x, y, z, 31467));
  EXPECT_NEAR(x, wgs84.X, 1e-9);
  EXPECT_NEAR(y, wgs84.Y, 1e-9);
  // The datums differ by some 100 m here.
  EXPECT_GT(std::abs(datum.X - wgs84.X), 1e-4);
  // A geographic system's own datum: the point stays.
  ASSERT_TRUE(converter.Coord2SystemCoord(DCS_GeoCS, 9.5, 50.25, x, y, 4326));
  EXPECT_NEAR(x, 9.5, 1e-12);
  double ux = -7, uy = -7;
  EXPECT_FALSE(converter.Coord2SystemCoord(DSC_WGS84, 1, 2, ux, uy, 0));
  EXPECT_FALSE(converter.Coord2SystemCoord(DCS_GeoCS, 1, 2, ux, uy, 999999));
  EXPECT_EQ(ux, -7);
}

TEST_F(EPSGCoordinates, CentroidOfAWKTAtSinglePrecision) {
  TEGISFormatConverter converter;
  // Floats of this size are coarse: steps of 0.25 near 3500000 and 0.5 near 5400000, so the point
  // becomes (3500000.25, 5400000.5). The result is no basis for exact coordinates.
  EXPECT_EQ(converter.WKTPointToPointF(QStringLiteral("POINT (3500000.3 5400000.7)")),
            QPointF(float(3500000.3), float(5400000.7)));
  // The centroid of the area, not the mean of the listed corners: with the repeated first corner
  // that mean would be (1.6, 0.8).
  EXPECT_EQ(converter.WKTPointToPointF(QStringLiteral("POLYGON ((0 0,4 0,4 2,0 2,0 0))")), QPointF(2, 1));
  TCaptureLog log;
  // A text that cannot be parsed gives (0, 0), which a caller cannot tell from a real point at the
  // origin.
  EXPECT_EQ(converter.WKTPointToPointF(QStringLiteral("POINT (1")), QPointF());
}

TEST_F(EPSGCoordinates, KernelCodesGeographicFirst) {
  QList<qint32> codes;
  GetAllKernelEPSGCodes(codes);
  // Both codes have to be present before their places are compared: indexOf gives -1 for a missing
  // 4326, and that would pass as "first".
  ASSERT_TRUE(codes.contains(4326));
  ASSERT_TRUE(codes.contains(25832));
  EXPECT_LT(codes.indexOf(4326), codes.indexOf(25832));
}

TEST_F(EPSGBoundings, ExtentsOfTheAreasOfUse) {
  TEGISFormatConverter converter;
  const TGIS_Extent e = converter.EPSGBoundings_GetExtent(2000);
  EXPECT_EQ(e.XMin, -63.22);
  EXPECT_EQ(e.YMin, 18.11);
  EXPECT_EQ(e.XMax, -62.92);
  EXPECT_EQ(e.YMax, 18.33);
  for (qint32 code : {0, 1, 999999}) {
    const TGIS_Extent none = converter.EPSGBoundings_GetExtent(code);
    // -1 in all four bounds means "no area known". A single -1 proves nothing, since it is also a
    // valid coordinate.
    EXPECT_EQ(none.XMin, -1);
    EXPECT_EQ(none.YMin, -1);
    EXPECT_EQ(none.XMax, -1);
    EXPECT_EQ(none.YMax, -1);
  }
  // Thousands of codes, from the projection library's database.
  EXPECT_GT(converter.EPSGBoundings().size(), 5000);
  EXPECT_TRUE(converter.EPSGBoundings().contains(25832));
}

TEST_F(EPSGBoundings, TheTableTextSkipsItsHeaderAndDamagedLines) {
  // The user's locale has no say in the numbers.
  const QLocale saved;
  // In German the comma is the decimal sign and the point groups thousands, so a reader that
  // followed the locale would misread "18.11".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QHash<qint32, TGIS_Extent> boundings;
  ReadEPSGBoundings(QStringLiteral("\uFEFFcoord_ref_sys_code,AREA_SOUTH_BOUND_LAT,AREA_NORTH_BOUND_LAT,"
                                   "AREA_WEST_BOUND_LON,AREA_EAST_BOUND_LON\r\n"
                                   "2000,18.11,18.33,-63.22,-62.92\r\n"
                                   "abc,1,2,3,4\r\n"
                                   "7,1,x,3,4\r\n"
                                   "8,1,2,3\r\n"
                                   "\r\n"
                                   "9, 1.5 ,2,3,4,extra\n"
                                   "3000000000,1,2,3,4\n"),
                    boundings);
  ASSERT_EQ(boundings.size(), 2);
  EXPECT_EQ(boundings.value(2000).XMin, -63.22);
  EXPECT_EQ(boundings.value(2000).YMax, 18.33);
  EXPECT_EQ(boundings.value(9).YMin, 1.5);
  EXPECT_EQ(boundings.value(9).XMax, 4);
  // Has to run while the German locale is still set: the converted text must keep its decimal
  // points as well.
  EXPECT_EQ(TEGISFormatConverter().CoordConvertGeometry(QStringLiteral("POINT (9.5 50.25)"), 4326, 4258),
            QStringLiteral("POINT (9.5 50.25)"));
  QLocale::setDefault(saved);
}

TEST_F(EPSGBoundings, PointsInTheRectangleAndInThePolygonOfTheArea) {
  TEGISFormatConverter converter;
  struct Case {
    double X, Y;
    qint32 Code;
    bool Valid;
  };
  // The points are given east first in the units of their own system, degrees or metres. For 4269
  // the west bound (167.65) is greater than the east bound (-40.73), so a plain "west <= x <=
  // east" would refuse -100 and 170 too. Easting 900000 is 400 km east of 9° E, at roughly 14.5°
  // E.
  const Case cases[] = {
      {-63.0, 18.2, 4326, true},        // WGS84's area is the world
      {-180, -90, 4326, true},          // its border belongs to it
      {180.5, 0, 4326, false},          //
      {500000, 5500000, 25832, true},   // UTM 32 at 9° E
      {900000, 5500000, 25832, false},  // east of 12° E
      {3500000, 5400000, 31467, true},  //
      {1, 2, 999999, false},            // no system, no area
      {1, 2, 0, false},                 //
      {-100, 40, 4269, true},           // NAD83's area runs from 167.65° E across 180 to 40.73° W
      {170, 50, 4269, true},            //
      {0, 50, 4269, false},             //
  };
  for (const Case& c : cases) {
    // The rectangle and the polygon have to agree in each case, including the area across 180°.
    EXPECT_EQ(converter.EPSGBoundings_ValidatePoint(c.X, c.Y, c.Code), c.Valid) << c.X << " " << c.Code;
    EXPECT_EQ(converter.EPSGBoundings_ValidatePointInPolygon(c.X, c.Y, c.Code), c.Valid) << c.X << " " << c.Code;
  }
  // Anguilla's area, the point given in its own system: inside and outside.
  double x = 0, y = 0;
  ASSERT_TRUE(converter.CoordConvert2D(4326, 2000, -63.0, 18.2, x, y));
  EXPECT_TRUE(converter.EPSGBoundings_ValidatePointInPolygon(x, y, 2000));
  EXPECT_TRUE(converter.EPSGBoundings_ValidatePoint(x, y, 2000));
  // Latitude 18.2 stays within 18.11 to 18.33, so only the longitude puts this point outside:
  // -62.5 lies east of the bound at -62.92.
  ASSERT_TRUE(converter.CoordConvert2D(4326, 2000, -62.5, 18.2, x, y));
  EXPECT_FALSE(converter.EPSGBoundings_ValidatePointInPolygon(x, y, 2000));
  EXPECT_FALSE(converter.EPSGBoundings_ValidatePoint(x, y, 2000));
}
