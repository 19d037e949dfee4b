// Geometries between coordinate systems and vector layers into files, checked against
// the projection library's own command-line tool (cs2cs) and GDAL's reader (ogrinfo).

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

// Systems whose official axis order puts north (latitude) first; cs2cs speaks that order.
bool NorthFirst(qint32 AEPSG) { return AEPSG == 31467 || AEPSG == 4326; }

// cs2cs's figures for one point, given and answered east first.
QPointF Cs2cs(qint32 AFrom, qint32 ATo, QPointF AP) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:%1").arg(AFrom),
                                    QStringLiteral("EPSG:%1").arg(ATo)});
  const QPointF in = NorthFirst(AFrom) ? QPointF(AP.y(), AP.x()) : AP;
  p.write(QStringLiteral("%1 %2\n").arg(in.x(), 0, 'f', 10).arg(in.y(), 0, 'f', 10).toLatin1());
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(20000));
  const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                              Qt::SkipEmptyParts);
  EXPECT_GE(parts.size(), 2) << "cs2cs (proj-bin) missing?";
  if (parts.size() < 2) return {};
  const QPointF out(parts[0].toDouble(), parts[1].toDouble());
  return NorthFirst(ATo) ? QPointF(out.y(), out.x()) : out;
}

QPointF PointOf(const QString& AWKT) {
  static const QRegularExpression re(QStringLiteral("^POINT \\(([-0-9.e]+) ([-0-9.e]+)\\)$"));
  const auto m = re.match(AWKT);
  EXPECT_TRUE(m.hasMatch()) << AWKT.toStdString();
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

QString Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.Message();
  }
  return QString();
}

TEST(FormatConverter, PointsMatchTheProjectionToolEastFirst) {
  struct Case {
    qint32 From, To;
    QPointF P;
    double Tolerance;
  };
  const Case cases[] = {
      {31467, 4326, {3500000, 5400000}, 1e-9},      {4326, 31467, {8.998975485, 48.737534874}, 1e-4},
      {31467, 25832, {3512345.67, 5423456.78}, 1e-4}, {25832, 31467, {499924.67, 5398279.45}, 1e-4},
      {25832, 4326, {691000, 5335000}, 1e-9},       {4326, 25832, {13.4, 52.5}, 1e-4},
  };
  for (const Case& c : cases) {
    const QString wkt = QStringLiteral("POINT (%1 %2)").arg(c.P.x(), 0, 'f', 10).arg(c.P.y(), 0, 'f', 10);
    const QPointF got = PointOf(TEGISFormatConverter::CoordConvertGeometry(wkt, c.From, c.To));
    const QPointF want = Cs2cs(c.From, c.To, c.P);
    EXPECT_NEAR(got.x(), want.x(), c.Tolerance) << c.From << "->" << c.To;
    EXPECT_NEAR(got.y(), want.y(), c.Tolerance) << c.From << "->" << c.To;
  }
  // East first: in Württemberg the longitude is about 9, the latitude about 48.7.
  const QPointF lonLat = PointOf(TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (3500000 5400000)"), 31467, 4326));
  EXPECT_NEAR(lonLat.x(), 9.0, 0.01);
  EXPECT_NEAR(lonLat.y(), 48.74, 0.01);
  // The round trip comes back to the start; other kinds of geometry convert as well.
  const QPointF back = PointOf(TEGISFormatConverter::CoordConvertGeometry(
      QStringLiteral("POINT (%1 %2)").arg(lonLat.x(), 0, 'f', 12).arg(lonLat.y(), 0, 'f', 12), 4326, 31467));
  EXPECT_NEAR(back.x(), 3500000, 1e-3);
  EXPECT_NEAR(back.y(), 5400000, 1e-3);
  EXPECT_TRUE(TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("LINESTRING (3500000 5400000,3501000 5401000)"), 31467, 25832)
                  .startsWith(QStringLiteral("LINESTRING (499")));
}

TEST(FormatConverter, SameOrNoTargetLeavesTheTextAndBadInputIsAClearError) {
  const QString text = QStringLiteral("POINT (3500000.5 5400000.25)");
  EXPECT_EQ(TEGISFormatConverter::CoordConvertGeometry(text, 31467, 0), text);
  EXPECT_EQ(TEGISFormatConverter::CoordConvertGeometry(text, 31467, 31467), text);
  EXPECT_EQ(TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("not parsed"), 4326, 4326), QStringLiteral("not parsed"));

  EXPECT_TRUE(Message([] { TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (1 2"), 31467, 4326); })
                  .startsWith(QStringLiteral("The text is no valid WKT geometry")));
  EXPECT_TRUE(Message([] { TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POLYGON wrong"), 31467, 4326); })
                  .startsWith(QStringLiteral("The text is no valid WKT geometry")));
  EXPECT_TRUE(Message([] { TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (1 2)"), 999999, 4326); })
                  .contains(QStringLiteral("EPSG:999999 is not known")));
  EXPECT_TRUE(Message([] { TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (1 2)"), 4326, 123); })
                  .contains(QStringLiteral("EPSG:123 is not known")));
  // A failed pair is not kept as usable: asking again fails again.
  EXPECT_FALSE(Message([] { TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (1 2)"), 999999, 4326); }).isEmpty());
}

// ogrinfo's listing of every feature of the file.
QString OgrInfo(const QString& AFile) {
  QProcess p;
  p.start(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), AFile});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(FormatConverter, LayersAreWrittenInTheFormatOfTheExtensionAndReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGIS_LayerVector layer;
  layer.SetEPSG(31467);
  layer.AddField(QStringLiteral("ObjectID"), 32);
  layer.AddField(QStringLiteral("NAME"), 255);
  EXPECT_FALSE(Message([&] { layer.AddField(QStringLiteral("name"), 10); }).isEmpty());
  EXPECT_EQ(layer.AddShapeFromWKT(QString()), -1);
  EXPECT_EQ(layer.AddShapeFromWKT(QStringLiteral("POINT (1")), -1);
  const qint32 a = layer.AddShapeFromWKT(QStringLiteral("POINT (3500000 5400000)"));
  const qint32 b = layer.AddShapeFromWKT(QStringLiteral("POINT (3512345.67 5423456.78)"));
  ASSERT_EQ(layer.ShapeCount(), 2);
  layer.SetFieldValue(a, QStringLiteral("ObjectID"), QStringLiteral("A1B2"));
  layer.SetFieldValue(a, QStringLiteral("NAME"), QStringLiteral("Brunnen Süd"));
  layer.SetFieldValue(b, QStringLiteral("objectid"), QStringLiteral("C3D4"));
  layer.SetFieldValue(b, QStringLiteral("NAME"), QStringLiteral("B 'quoted'"));
  EXPECT_FALSE(Message([&] { layer.SetFieldValue(a, QStringLiteral("NONE"), QString()); }).isEmpty());
  const QPointF lonLat = PointOf(TEGISFormatConverter::CoordConvertGeometry(QStringLiteral("POINT (3500000 5400000)"), 31467, 4326));

  for (const char* ext : {"json", "shp", "gpkg", "kml"}) {
    SCOPED_TRACE(ext);
    const QString file = dir.filePath(QStringLiteral("layer.") + QLatin1String(ext));
    const QString side = dir.filePath(QStringLiteral("layer.fld"));
    QFile fld(side);
    ASSERT_TRUE(fld.open(QIODevice::WriteOnly));
    fld.close();
    // A file already there (the worker's empty temporary file) is replaced.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    EXPECT_TRUE(ExportGISLayerToFile(layer, file, 4326));
    EXPECT_FALSE(QFile::exists(side));
    const QString info = OgrInfo(file);
    EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Brunnen Süd"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("B 'quoted'")));
    EXPECT_TRUE(info.contains(QStringLiteral("A1B2")));
    const QRegularExpression point(QStringLiteral("POINT \\(([-0-9.]+) ([-0-9.]+)"));
    const auto m = point.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), lonLat.x(), 1e-6);
    EXPECT_NEAR(m.captured(2).toDouble(), lonLat.y(), 1e-6);
  }

  // Target 0 keeps the layer's own system.
  const QString kept = dir.filePath(QStringLiteral("kept.json"));
  EXPECT_TRUE(ExportGISLayerToFile(layer, kept, 0));
  EXPECT_TRUE(OgrInfo(kept).contains(QStringLiteral("POINT (3500000 5400000)")));
  EXPECT_TRUE(Message([&] { ExportGISLayerToFile(layer, dir.filePath(QStringLiteral("x.unknown")), 4326); })
                  .contains(QStringLiteral("No GIS file format")));
  EXPECT_FALSE(Message([&] { ExportGISLayerToFile(layer, dir.filePath(QStringLiteral("no/such/folder/x.json")), 4326); })
                   .isEmpty());
}

}  // namespace
