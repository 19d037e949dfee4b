// The direct GeoJSON writer against the GeoJSON driver: the same layer written both ways
// reads the same with Python's json module, value for value and type for type (names,
// numbers as doubles, texts with quotes, control characters and non-ASCII, null and unset
// values, dates, booleans, shapes without geometry, hidden shapes, empty layers, systems).

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/geojson_writer.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "support/error_message.h"

namespace {

// Python's reading of both files: "same" when every value of the one equals the other's
// with its JSON type (an integer is no real, a real compared as a double), else where they
// differ. Texts that are no strict JSON (NaN, Infinity) fail the reading.
QString PythonCompare(const QString& AOurs, const QString& ADriver) {
  QProcess python;
  // With -c, argv[0] is "-c" itself, so argv[1] is AOurs and argv[2] is ADriver; a difference
  // prints in that order. Each leaf becomes a pair of type name and value, because Python alone
  // takes 1 == 1.0 and True == 1 as equal.
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import json, sys\n"
                               "def bad(c): raise ValueError('not JSON: ' + c)\n"
                               "def load(p): return json.load(open(p, encoding='utf-8'), parse_constant=bad)\n"
                               "def typed(v):\n"
                               "  if isinstance(v, dict): return {k: typed(x) for k, x in v.items()}\n"
                               "  if isinstance(v, list): return [typed(x) for x in v]\n"
                               "  return (type(v).__name__, v)\n"
                               "a, b = typed(load(sys.argv[1])), typed(load(sys.argv[2]))\n"
                               "print('same' if a == b else json.dumps(a) + '\\n against \\n' + json.dumps(b))\n"),
                AOurs, ADriver});
  // Texts returned from here on need only differ from "same": the caller's check then fails and
  // shows them.
  if (!python.waitForFinished(30000)) return QStringLiteral("python did not finish");
  // Both streams are joined, so a Python traceback lands in the test's message and a warning on
  // stderr also breaks the match with "same".
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed() +
         QString::fromUtf8(python.readAllStandardError()).trimmed();
}

// One layer to be written both ways. Fill gets a fresh layer, and EPSG is set after it has run; 0
// stands for no system.
struct TCase {
  const char* Name;
  qint32 EPSG;
  std::function<void(TGIS_LayerVector&)> Fill;
};

// Takes field indexes 0 and 1, so the next field a case adds has index 2. The value lists given to
// AddPoint count on this order.
void TextFields(TGIS_LayerVector& L) {
  L.AddField(QStringLiteral("NAME"), 40);
  L.AddField(QStringLiteral("T.ID"), gisFieldNumber, 10, 0);
}

}  // namespace

TEST(GeoJSONWriter, ReadsAsTheDriversFile) {
  ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/bin/python3")));
  const TCase cases[] = {
      {"points in metres", 3857,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         L.AddField(QStringLiteral("DEPTH"), gisFieldFloat, 12, 3);
         // The factor is 64-bit because the product leaves the 32-bit range from i = 3 on
         // (3000000021). DEPTH mixes whole and broken reals: i = 3 gives -4.0, i = 4 gives
         // -3.666...
         for (qint32 i = 0; i < 50; ++i)
           L.AddPoint(1150720.885610053 + i * 37.5 / 7, 6081260.656993426 - i * 41.25 / 3,
                      {{0, QStringLiteral("B%1").arg(i)}, {1, qint64(i) * 1000000007LL}, {2, i / 3.0 - 5}});
       }},
      {"whole, tiny and huge reals", 25832,
       [](TGIS_LayerVector& L) {
         L.AddField(QStringLiteral("V"), gisFieldFloat, 20, 6);
         // The whole values must come out as reals: a plain 1 would be read as an int and differ
         // from 1.0. 5e-324 is the smallest positive double.
         const double values[] = {0, 1, -1, 600037, 0.1, 1e-7, 1e21, 123456789012345680.0, -2.5e-300, 5e-324};
         for (double v : values) L.AddPoint(600037.5, 5300041.25, {{0, v}});
       }},
      {"texts", 25832,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         // JSON demands an escape below 0x20 but not for 0x7f. The emoji takes two UTF-16 units in
         // a QString, and the empty text must stay distinct from null.
         const char* texts[] = {"a\"b\\c/d", "tab\there\nnew\rline", "\x01\x1f\x7f", "Grüße ÄÖÜ ß €", "日本 😀", "", " "};
         for (const char* t : texts) L.AddPoint(600000, 5300000, {{0, QString::fromUtf8(t)}});
       }},
      {"null, unset, dates and booleans", 25832,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         L.AddField(QStringLiteral("WHEN"), gisFieldDate, 0, 0);
         L.AddField(QStringLiteral("OK"), gisFieldBoolean, 0, 0);
         L.AddPoint(1, 2, {{2, QDateTime(QDate(2024, 5, 17), QTime(8, 30, 5), Qt::UTC)}, {3, true}});
         // NAME is given an invalid QVariant while T.ID and WHEN are not given at all, so one
         // shape holds both kinds of missing value.
         L.AddPoint(3, 4, {{0, QVariant()}, {3, false}});
         const qint32 s = L.AddPoint(5, 6);
         L.SetFieldValue(s, QStringLiteral("T.ID"), QStringLiteral("no number"));
         L.SetFieldVariant(s, QStringLiteral("WHEN"), QDate(1899, 12, 30));
       }},
      {"lines, polygons, multi-shapes, curves and 3D", 31467,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         // The CIRCULARSTRING is a half circle of radius 100 around (3500100, 5500000), so both
         // writers have to agree on how a curve is put into GeoJSON, which has no arcs.
         for (const char* wkt : {"LINESTRING (3500000 5500000, 3500010.5 5500020.25)",
                                 "POLYGON ((0 0, 10 0, 10 10, 0 0), (1 1, 2 1, 2 2, 1 1))",
                                 "MULTIPOINT ((1 2), (3 4))", "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))",
                                 "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5)))",
                                 "CIRCULARSTRING (3500000 5500000, 3500100 5500100, 3500200 5500000)", "POINT Z (3500000 5500000 123.25)",
                                 "LINESTRING Z (0 0 1, 1 1 2)"})
{
             const qint32 shape = L.AddShapeFromWKT(QString::fromLatin1(wkt));
             // ASSERT leaves only this lambda, not the test: the failure is recorded, and the
             // comparison still runs with the shapes added so far.
             ASSERT_GE(shape, 0) << wkt;
             L.SetFieldVariant(shape, QStringLiteral("NAME"), QString::fromLatin1(wkt));
           }
       }},
      {"hidden and deleted shapes, degrees", 4326,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         for (qint32 i = 0; i < 6; ++i) L.AddPoint(7.5 + i, 51.25 + i, {{1, i}});
         // Hidden before the deletion, so index 1 means the second point whatever DeleteShape does
         // to later indexes.
         L.SetHidden(1, true);
         L.DeleteShape(3);
       }},
      {"values that are no finite number", 3857,
       [](TGIS_LayerVector& L) {
         L.AddField(QStringLiteral("V"), gisFieldFloat, 20, 6);
         for (const char* text : {"inf", "-inf", "nan", "1e999", "2.5"})
           L.SetFieldValue(L.AddPoint(1, 2), QStringLiteral("V"), QString::fromLatin1(text));
       }},
      {"no fields", 3857, [](TGIS_LayerVector& L) { L.AddPoint(1, 2); }},
      {"a field deleted", 3857,
       [](TGIS_LayerVector& L) {
         TextFields(L);
         L.AddField(QStringLiteral("XCOORD"), gisFieldFloat, 12, 3);
         L.AddPoint(1, 2, {{0, QStringLiteral("kept")}, {2, 1.5}});
         // Deleted after a shape has a value in it, and as the last field, so NAME and T.ID keep
         // their places.
         L.DeleteField(QStringLiteral("XCOORD"));
       }},
      {"empty layer", 3857, [](TGIS_LayerVector& L) { TextFields(L); }},
      {"empty layer without system", 0, [](TGIS_LayerVector& L) { TextFields(L); }},
  };
  QTemporaryDir dir;
  // Two folders let both files bear the same name, so nothing derived from the file name can make
  // them differ.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("driver")) && QDir(dir.path()).mkpath(QStringLiteral("ours")));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGIS_LayerVector layer;
    c.Fill(layer);
    layer.SetEPSG(c.EPSG);
    QString driverFile = dir.filePath(QStringLiteral("driver/layer.json"));
    const QString oursFile = dir.filePath(QStringLiteral("ours/layer.json"));
    ASSERT_TRUE(ExportGISLayerToFile(layer, gisExportJSON, driverFile, 0));
    WriteGeoJSONFile(layer, oursFile);
    EXPECT_EQ(PythonCompare(oursFile, driverFile).toStdString(), "same");
  }
}

TEST(GeoJSONWriter, RefusesShapesWithoutSystemAndReplacesTheFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("answer.json"));
  TGIS_LayerVector layer;
  layer.AddPoint(1, 2);
  // Only a layer with shapes is refused; the empty layer without a system in the test above is
  // written.
  EXPECT_TRUE(ErrorMessageOf([&] { WriteGeoJSONFile(layer, file); }).contains(QStringLiteral("no coordinate system")));
  EXPECT_FALSE(QFile::exists(file));
  // The worker's temporary file of the answer is there, longer than the answer, before it.
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(QByteArray(100000, 'x')) == 100000);
  // Closing flushes the buffer, so all 100000 bytes are on disk before the writer replaces them.
  old.close();
  layer.SetEPSG(3857);
  WriteGeoJSONFile(layer, file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray text = old.readAll();
  // Any rest of the old content would show as an x. This holds only while the answer has no x of
  // its own, so a field or name with that letter would break the check.
  EXPECT_FALSE(text.contains('x'));
  EXPECT_TRUE(text.contains("\"coordinates\": [ 1.0, 2.0 ]")) << text.toStdString();
}

// Places in degrees keep every digit of their doubles, where the driver's fifteen decimals
// would drop the last ones of a small value.
TEST(GeoJSONWriter, WritesPlacesAsTheSameDoubles) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("answer.json"));
  const double xs[] = {7.123456789012345, -0.1, 1.0000000000000002e-5, 5e-324, 179.99999999999997};
  const double ys[] = {51.00000000000001, 1e-20, -89.99999999999999, 2.2250738585072014e-308, 0.30000000000000004};
  TGIS_LayerVector layer;
  for (size_t i = 0; i < std::size(xs); ++i) layer.AddPoint(xs[i], ys[i]);
  layer.SetEPSG(4326);
  WriteGeoJSONFile(layer, file);
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QJsonArray features = QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("features")).toArray();
  // A file that does not parse, or lacks "features", gives an empty array and stops here.
  ASSERT_EQ(features.size(), qsizetype(std::size(xs)));
  for (qsizetype i = 0; i < features.size(); ++i) {
    const QJsonArray at = features.at(i).toObject().value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
    // Compared exactly on purpose: a tolerance would hide the lost last digits. The features must
    // also come in the order the points were added.
    EXPECT_EQ(at.at(0).toDouble(), xs[i]);
    EXPECT_EQ(at.at(1).toDouble(), ys[i]);
  }
}
