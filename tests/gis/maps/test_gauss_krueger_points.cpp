// Gauss-Krueger strips on the Bessel ellipsoid, 3D point lists with their TIN text, and
// the embedded geometry.

#include <gtest/gtest.h>
#include <proj.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "gis/maps/gauss_krueger.h"
#include "gis/maps/vore_geometry.h"
#include "drawing/world_points_3d.h"
#include "framework/persistent/vardok_stream.h"
#include "support/message_suite.h"

namespace {

// gtest builds a new fixture for each test, so every test starts with its own empty point list and
// its own directory, which is removed with its files afterwards.
class GaussKruegerPoints : public MessageSuite {
 protected:
  // The QFile is closed when it goes out of scope, which flushes the text, so the returned path
  // can be read at once.
  QString WriteFile(const char* AName, const QByteArray& AText) {
    const QString path = Dir.filePath(QString::fromLatin1(AName));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
    return path;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_WorldPoints3D> Points = TVClass_WorldPoints3D::CreateRoot();
};

// PROJ's transverse Mercator on the Bessel ellipsoid for the strip of meridian ALon0.
void ProjGaussKrueger(double ALon0, double ALatitude, double ALongitude, double& AEasting, double& ANorthing) {
  // The false easting carries the strip number in its millions: meridian 12 gives 12 / 3 * 1e6 +
  // 500000 = 4500000. It is formatted with 'f' and no decimals because the default format would
  // shorten it to 4.5e+06.
  const QByteArray definition = QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=%1 +k=1 +x_0=%2 +y_0=0 +ellps=bessel")
                                    .arg(ALon0)
                                    .arg(ALon0 / 3 * 1e6 + 500000, 0, 'f', 0)
                                    .toLatin1();
  PJ* p = proj_create(nullptr, definition.constData());
  ASSERT_NE(p, nullptr);
  // A bare projection string takes longitude before latitude, both in radians. The result is a
  // plain value, so it stays valid after proj_destroy.
  const PJ_COORD c = proj_trans(p, PJ_FWD, proj_coord(proj_torad(ALongitude), proj_torad(ALatitude), 0, 0));
  proj_destroy(p);
  AEasting = c.enu.e;
  ANorthing = c.enu.n;
}

// Cuts off everything below the millions, so an easting of 4603000 gives strip 4.
qint32 StripDigit(double AEasting) { return qint32(AEasting / 1e6); }

}  // namespace

TEST_F(GaussKruegerPoints, TheStripFollowsTheLongitudeOrTheGivenMeridian) {
  // The strip is the meridian divided by 3. Without a given meridian the longitude is divided
  // instead and rounded, with halves going to the even number; a given one wins over the
  // longitude, so 13.5 with meridian 9 lands in strip 3 and not 4.
  const struct {
    double Longitude;
    double Meridian;
    qint32 Strip;
  } cases[] = {
      {13.5, GaussKruegerOwnStrip, 4},  // 4.5 rounds to the even 4
      {16.5, GaussKruegerOwnStrip, 6},  // 5.5 rounds to 6
      {13.4, GaussKruegerOwnStrip, 4},
      {13.6, GaussKruegerOwnStrip, 5},
      {-350, GaussKruegerOwnStrip, 3},  // brought into 0..360 first: 10 degrees
      {13.5, 9, 3},
      {13.5, 369, 3},  // a meridian above 360 is brought down
  };
  for (const auto& c : cases) {
    double e = 0, n = 0;
    // The latitude stays at 52 throughout, as only the longitude and the meridian decide the
    // strip.
    ConvertGeographicToGaussKrueger(52, c.Longitude, c.Meridian, e, n);
    EXPECT_EQ(StripDigit(e), c.Strip) << c.Longitude << " " << c.Meridian;
  }
}

TEST_F(GaussKruegerPoints, TheSeriesAgreeWithProjOnTheBesselEllipsoid) {
  // The meridian column is used for PROJ alone, while the tested function picks its strip itself.
  // Each entry therefore has to be the multiple of 3 that the rounding selects: 11.6 / 3 = 3.87
  // rounds to 4, which is meridian 12.
  const struct {
    double Latitude;
    double Longitude;
    double Meridian;
  } cases[] = {{52, 13.5, 12}, {48.1, 11.6, 12}, {54.3, 9.9, 9}, {50.5, 7.1, 6}, {51, 14.9, 15}};
  for (const auto& c : cases) {
    double e = 0, n = 0, pe = 0, pn = 0;
    ConvertGeographicToGaussKrueger(c.Latitude, c.Longitude, GaussKruegerOwnStrip, e, n);
    ProjGaussKrueger(c.Meridian, c.Latitude, c.Longitude, pe, pn);
    // Eastings and northings are in metres, so the two results may differ by one millimetre.
    EXPECT_NEAR(e, pe, 0.001) << c.Latitude << " " << c.Longitude;
    EXPECT_NEAR(n, pn, 0.001) << c.Latitude << " " << c.Longitude;
    // The one-step inverse comes back to the point.
    double lat = 0, lon = 0;
    ConvertGaussKruegerToGeographic(e, n, lat, lon);
    // In latitude, 1e-7 degrees is about one centimetre on the ground.
    EXPECT_NEAR(lat, c.Latitude, 1e-7) << c.Latitude << " " << c.Longitude;
    EXPECT_NEAR(lon, c.Longitude, 1e-7) << c.Latitude << " " << c.Longitude;
  }
}

TEST_F(GaussKruegerPoints, APointMovesIntoTheStripOfAnotherMeridian) {
  double e = 0, n = 0;
  ConvertGeographicToGaussKrueger(52, 13.5, GaussKruegerOwnStrip, e, n);
  double e2 = 0, n2 = 0;
  // The return value is the meridian the point came from, not the target. Here both are 12, and
  // the coordinates have to come back bit for bit, hence the exact comparison.
  EXPECT_EQ(ConvertGaussKruegerToMeridian(e, n, 12, e2, n2), 12);
  EXPECT_EQ(e2, e);
  EXPECT_EQ(n2, n);

  // The target is now 15, yet 12 is returned again, because the source strip has not changed.
  EXPECT_EQ(ConvertGaussKruegerToMeridian(e, n, 15, e2, n2), 12);
  EXPECT_EQ(StripDigit(e2), 5);
  double pe = 0, pn = 0;
  ProjGaussKrueger(15, 52, 13.5, pe, pn);
  // One centimetre is allowed here instead of one millimetre, since the input is itself a
  // projected point and not the original latitude and longitude.
  EXPECT_NEAR(e2, pe, 0.01);
  EXPECT_NEAR(n2, pn, 0.01);
}

TEST_F(GaussKruegerPoints, TinLinesGivePointsAndTheBoundingBox) {
  const QString path = WriteFile("points.txt",
                                 "1 3500000.5 5800000.25 1.2D+01\n"
                                 "2 3500010 5799990 -3.5\n"
                                 "3 3500020 5800000\n"       // three numbers only
                                 "4 3500020 5800000 1E999\n"  // no finite height
                                 "header line\n"
                                 "END\n");
  TVLU_UngResult r;
  // This point is there to be discarded: the count of 2 after loading shows that the loader
  // empties the list first.
  Points->AddPoint(1, 1, 1);
  Points->LoadFromUngenerateTin(path, r);
  ASSERT_EQ(Points->Count(), 2);
  EXPECT_EQ(Points->Point(0)->X(), 3500000.5);
  EXPECT_EQ(Points->Point(0)->Y(), 5800000.25);
  // The height 1.2D+01 uses a D as exponent letter and has to be read as 1.2 * 10 = 12.
  EXPECT_EQ(Points->Point(0)->Z(), 12);
  EXPECT_EQ(Points->Point(1)->Z(), -3.5);
  EXPECT_EQ(r.PntC, 2);
  EXPECT_EQ(r.MinX, 3500000.5);
  // The box covers accepted points only. The two rejected lines have X = 3500020, which would show
  // up here if they were counted.
  EXPECT_EQ(r.MaxX, 3500010);
  EXPECT_EQ(r.MinY, 5799990);
  EXPECT_EQ(r.MaxY, 5800000.25);
  EXPECT_FALSE(r.OverMaxPP);
  EXPECT_EQ(r.PolyC, 0);
  EXPECT_FALSE(r.HasCoordErr);
  EXPECT_FALSE(r.HasSignDefs);

  // What is written reads back.
  QStringList lines;
  // Points are written with a running number from 1, five decimals and a closing END line, so a
  // change of format breaks this comparison as well as the reading back.
  Points->SaveToUngenerateTin(lines, true);
  EXPECT_EQ(lines, QStringList({QStringLiteral("1 3500000.50000 5800000.25000 12.00000"),
                                QStringLiteral("2 3500010.00000 5799990.00000 -3.50000"), QStringLiteral("END")}));
  auto again = TVClass_WorldPoints3D::CreateRoot();
  again->LoadFromUngenerateTin(WriteFile("again.txt", lines.join(u'\n').toUtf8()), r);
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(again->Point(1)->Y(), 5799990);
}

TEST_F(GaussKruegerPoints, ATinFileKeepsAtMost8193Points) {
  QByteArray text;
  // X equals the running number, so a largest X of 8193 proves that the first 8193 points are kept
  // and the remaining 807 dropped.
  for (int i = 1; i <= 9000; ++i) text += QByteArray::number(i) + " " + QByteArray::number(i) + " 2 3\n";
  TVLU_UngResult r;
  Points->LoadFromUngenerateTin(WriteFile("many.txt", text), r);
  EXPECT_EQ(Points->Count(), 8193);
  EXPECT_EQ(r.PntC, 8193);
  EXPECT_TRUE(r.OverMaxPP);
  EXPECT_EQ(r.MaxX, 8193);
}

TEST_F(GaussKruegerPoints, AnUnreadableOrCancelledTinLeavesNoPoints) {
  TVLU_UngResult r;
  // The list must not be empty beforehand, otherwise the zero counts below would prove nothing
  // about clearing.
  Points->AddPoint(1, 2, 3);
  const QString missing = Dir.filePath(QStringLiteral("missing.txt"));
  try {
    Points->LoadFromUngenerateTin(missing, r);
    // Reached only if the load returns normally, so a missing exception fails the test.
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1686);
    EXPECT_TRUE(HasMessage(e, 1686, {missing}));
  }
  // The old point is gone although the load threw, so a failed load does not keep the previous
  // content.
  EXPECT_EQ(Points->Count(), 0);

  QString text = QStringLiteral("1 1 2 3\n2 4 5 6\n");
  // The stream reads from the string through a pointer, so text has to stay alive until the load
  // is done.
  QTextStream stream(&text);
  // The flag is global and has to be cleared right after the call, or later loads in this process
  // would see the cancellation too.
  GlobalAbortFlag = true;
  Points->LoadFromUngenerateTin(stream, r);
  GlobalAbortFlag = false;
  EXPECT_EQ(Points->Count(), 0);
}

TEST_F(GaussKruegerPoints, NumberLinesGivePointsWithoutLimitOrExponentLetters) {
  // Blanks and semicolons both separate numbers, and a fourth number is ignored, so the second
  // line gives (4.5, 5.5, -6). Two numbers are too few. Unlike in the TIN text, a D exponent drops
  // the line, while 1E2 is read as 100.
  Points->AddFromASCII({QStringLiteral("1 2 3"), QStringLiteral("4.5;5.5;-6 7"), QStringLiteral("1 2"),
                        QStringLiteral("1 2 1D2"), QStringLiteral("1E2 2 3")});
  ASSERT_EQ(Points->Count(), 3);
  EXPECT_EQ(Points->Point(1)->X(), 4.5);
  EXPECT_EQ(Points->Point(1)->Z(), -6);
  EXPECT_EQ(Points->Point(2)->X(), 100);
}

TEST_F(GaussKruegerPoints, AGeometryIsStoredUnderItsOwnHeader) {
  auto geometry = TVClass_VORE_Geometry::CreateRoot();
  EXPECT_EQ(geometry->GeometryType(), gbt_polygon);
  ASSERT_NE(geometry->WorldPoints3D(), nullptr);
  EXPECT_EQ(geometry->WorldPoints3D()->Count(), 0);
  // The type is moved away from the polygon default, so that the loaded object can show a line
  // only if the type was really stored.
  geometry->SetGeometryType(gbt_line);
  geometry->WorldPoints3D()->AddPoint(1, 2, 3);
  geometry->WorldPoints3D()->AddPoint(4, 5, 6);
  TVardokStream s;
  geometry->SaveVardokClassToStream(s);
  // The class name has to appear literally in the stored bytes; stored data depends on it, so
  // renaming it would change the format.
  EXPECT_TRUE(s.Data().contains(QByteArray("Vardok-VardokEmbeddedGISGeometry")));
  auto loaded = TVClass_VORE_Geometry::CreateRoot();
  TVardokStream in(s.Data());
  loaded->LoadVardokClassFromStream(in);
  EXPECT_EQ(loaded->GeometryType(), gbt_line);
  ASSERT_EQ(loaded->WorldPoints3D()->Count(), 2);
  EXPECT_EQ(loaded->WorldPoints3D()->Point(1)->Y(), 5);
}
