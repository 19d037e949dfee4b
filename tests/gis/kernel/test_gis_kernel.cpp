// The GIS kernel: parameter texts, coordinate systems and their transformations, the
// memory vector layer with its selection and look-ups, relations, the viewer and the
// pixel layer. Transformations are compared with PROJ's cs2cs (proj-bin).

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/vardok_error.h"
#include "support/error_message.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_relations.h"
#include "gis/kernel/gis_style.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_test_files.h"

namespace {

// Tests the GIS kernel from the bottom up: parameter texts and colours, coordinate systems, the
// memory vector layer, relations between geometries, the viewer and the raster layer. Most tests
// run a table of inputs with expected results through one call. Expected values come from
// hand-made geometry or, for transformations, from the external program cs2cs. Failures are
// checked through the message of the raised error, which this helper returns as text; an empty
// text is taken as "nothing was raised". The rasters are written to temporary folders by the tests
// themselves.
QString Message(const std::function<void()>& f) { return ErrorMessageOf(f); }

// Owns an OGR geometry for the length of a test. It must not be copied, since both copies would
// destroy the same handle. G stays null when the text does not parse, and the destructor allows
// for that.
struct TGeometry {
  OGRGeometryH G = nullptr;
  explicit TGeometry(const char* AWKT) {
    QByteArray text(AWKT);
    // OGR moves the pointer it is given past the text it has read, so it gets a separate cursor
    // while the byte array keeps the memory.
    char* cursor = text.data();
    OGR_G_CreateFromWkt(&cursor, nullptr, &G);
  }
  ~TGeometry() {
    if (G) OGR_G_DestroyGeometry(G);
  }
};

// ---- Parameter texts ----------------------------------------------------------------------

TEST(GISLayerParams, LinesAreKeptAsWrittenAndKnownKeysReadTyped) {
  TGIS_LayerParams p;
  // The text mixes all three line breaks: CRLF, LF and a lone CR. They give six lines, the empty
  // one included, and the final break does not open a seventh.
  p.LoadFromText(QStringLiteral("Marker.Size=120\r\nVendor.Thing=a=b\nno equals sign\n\nArea.Color=red\rMinScale=1e-4\n"));
  EXPECT_EQ(p.Lines().size(), 6);
  // Breaks are written as CRLF between the lines only, so the break at the end of the input is
  // gone.
  EXPECT_EQ(p.SaveToText(), QStringLiteral("Marker.Size=120\r\nVendor.Thing=a=b\r\nno equals sign\r\n\r\nArea.Color=red\r\nMinScale=1e-4"));
  // A last empty line survives writing and reading again.
  TGIS_LayerParams blank;
  // One line and one empty line. Plain joining would give "MinScale=1" and a single break, which
  // reads back as one line, so saving has to mark the last empty line.
  blank.LoadFromText(QStringLiteral("MinScale=1\n\n"));
  EXPECT_EQ(blank.Lines(), QStringList({QStringLiteral("MinScale=1"), QString()}));
  TGIS_LayerParams again;
  again.LoadFromText(blank.SaveToText());
  EXPECT_EQ(again.Lines(), blank.Lines());
  EXPECT_EQ(p.Integer(QStringLiteral("marker.size"), 0), 120);
  // Only the first equals sign separates key and value.
  EXPECT_EQ(p.Text(QStringLiteral("Vendor.Thing")), QStringLiteral("a=b"));
  EXPECT_DOUBLE_EQ(p.Real(QStringLiteral("MinScale"), 0), 1e-4);
  EXPECT_EQ(p.Color(QStringLiteral("Area.Color"), 0), qRgb(255, 0, 0));
  EXPECT_EQ(p.Integer(QStringLiteral("Line.Width"), 7), 7);  // missing: the default

  EXPECT_EQ(TGIS_LayerParams::KnownKey(QStringLiteral("label.field")), TGIS_LayerParams::pkText);
  EXPECT_EQ(TGIS_LayerParams::KnownKey(QStringLiteral("MaxScale")), TGIS_LayerParams::pkReal);
  EXPECT_FALSE(TGIS_LayerParams::KnownKey(QStringLiteral("Vendor.Thing")).has_value());

  // A value that does not parse stays in the text and reads as the default.
  p.SetValue(QStringLiteral("Marker.Size"), QStringLiteral("big"));
  // The default is returned because "big" is no number, yet the text itself is kept for saving.
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.Size"), -1), -1);
  EXPECT_EQ(p.Lines().first(), QStringLiteral("Marker.Size=big"));
  // Setting keeps the line's place and key spelling; a break cannot start a line.
  p.SetValue(QStringLiteral("MARKER.SIZE"), QStringLiteral("1\r\nInjected=1"));
  // Each break character became one space, so CR and LF give two. The line also keeps the key as
  // first written, not as MARKER.SIZE.
  EXPECT_EQ(p.Lines().first(), QStringLiteral("Marker.Size=1  Injected=1"));
  EXPECT_FALSE(p.Value(QStringLiteral("Injected")).has_value());
  p.SetColor(QStringLiteral("Line.Color"), qRgba(1, 2, 3, 4));
  // The order is red, green, blue, alpha; a new key is added at the end. Alpha is written only
  // when the colour is not opaque, as the three-part text for qRgb(0, 128, 255) in the next test
  // shows.
  EXPECT_EQ(p.Lines().last(), QStringLiteral("Line.Color=1:2:3:4"));
  p.SetBoolean(QStringLiteral("Label.Visible"), false);
  EXPECT_FALSE(p.Boolean(QStringLiteral("Label.Visible"), true));
  p.Remove(QStringLiteral("line.color"));
  EXPECT_FALSE(p.Value(QStringLiteral("Line.Color")).has_value());
}

TEST(GISLayerParams, ColoursInEveryWrittenForm) {
  struct Case {
    const char* Text;
    // No value means that the text is not a colour: a part above 255, too few parts, bad digits,
    // or a name outside the known ones.
    std::optional<QRgb> Colour;
  };
  // After "$" the digits run alpha, blue, green, red. "$FF8000" has blue FF, green 80 and red 00,
  // and "$FF" alone is therefore red. "$80FF0000" adds alpha 80 in front; without it the colour is
  // opaque. Nine digits are too many.
  const Case cases[] = {
      {"red", qRgb(255, 0, 0)},           {"Navy", qRgb(0, 0, 128)},         {"0:128:255", qRgb(0, 128, 255)},
      {"0:128:255:10", qRgba(0, 128, 255, 10)}, {"$FF8000", qRgb(0, 0x80, 0xFF)}, {"$80FF0000", qRgba(0, 0, 255, 0x80)},
      {"$FF", qRgb(255, 0, 0)},           {"256:0:0", std::nullopt},         {"1:2", std::nullopt},
      {"a:b:c", std::nullopt},            {"$XYZ", std::nullopt},            {"$123456789", std::nullopt},
      {"12345", std::nullopt},            {"", std::nullopt},                {"orange", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TGIS_LayerParams::ParseColor(QString::fromLatin1(c.Text)), c.Colour) << c.Text;
  EXPECT_EQ(TGIS_LayerParams::ColorToText(qRgb(0, 128, 255)), QStringLiteral("0:128:255"));
  EXPECT_EQ(GISNamedColor(QStringLiteral("FUCHSIA")), 0xFF00FF);
  // The named colours come back without alpha, as the FUCHSIA check shows, which leaves -1 free to
  // mean an unknown name.
  EXPECT_EQ(GISNamedColor(QStringLiteral("pink")), -1);
}

// ---- Coordinate systems --------------------------------------------------------------------

QPointF Cs2cs(qint32 AFrom, qint32 ATo, QPointF AP) {
  QProcess p;
  // Ten decimals keep the rounding of the printed text well below the tolerances used by the
  // tests.
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:%1").arg(AFrom),
                                    QStringLiteral("EPSG:%1").arg(ATo)});
  p.write(QStringLiteral("%1 %2\n").arg(AP.x(), 0, 'f', 10).arg(AP.y(), 0, 'f', 10).toLatin1());
  // cs2cs reads points until its input ends. Without closing the channel it would wait for more,
  // and waitForFinished would run into its limit.
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(20000));
  const QStringList parts = QString::fromLatin1(p.readAllStandardOutput())
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  EXPECT_GE(parts.size(), 2) << "cs2cs (proj-bin) missing?";
  // Missing output gives the point (0, 0), so the caller fails in its comparison instead of
  // reading beyond the list.
  return parts.size() < 2 ? QPointF() : QPointF(parts[0].toDouble(), parts[1].toDouble());
}

TEST(GISCoordinateSystems, SystemsByCodeAndByWKT) {
  // Both the code 0 and a code that does not exist give no system rather than an error.
  EXPECT_EQ(TGIS_CoordinateSystem::ByEPSG(0), nullptr);
  EXPECT_EQ(TGIS_CoordinateSystem::ByEPSG(999999), nullptr);
  auto utm = TGIS_CoordinateSystem::ByEPSG(25832);
  ASSERT_NE(utm, nullptr);
  EXPECT_EQ(utm->EPSG(), 25832);
  EXPECT_TRUE(utm->Name().contains(QStringLiteral("UTM zone 32N"))) << utm->Name().toStdString();
  EXPECT_FALSE(utm->IsGeographic());
  EXPECT_TRUE(TGIS_CoordinateSystem::ByEPSG(4326)->IsGeographic());
  // A ".prj" text of the same system is recognised as it.
  auto back = TGIS_CoordinateSystem::FromWKT(utm->WKT());
  ASSERT_NE(back, nullptr);
  // The code is recovered from the text alone, so a written and reread system compares equal by
  // number.
  EXPECT_EQ(back->EPSG(), 25832);
  EXPECT_EQ(TGIS_CoordinateSystem::FromWKT(QStringLiteral("not a system")), nullptr);
  // The ESRI dialect of ".prj" files; names of other inputs (codes, files) are no WKT.
  auto esri = TGIS_CoordinateSystem::FromWKT(QStringLiteral(
      "PROJCS[\"ETRS_1989_UTM_Zone_32N\",GEOGCS[\"GCS_ETRS_1989\",DATUM[\"D_ETRS_1989\",SPHEROID[\"GRS_1980\","
      "6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
      "UNIT[\"Meter\",1.0]]"));
  ASSERT_NE(esri, nullptr);
  // Only the kind is checked for this text, not its code.
  EXPECT_FALSE(esri->IsGeographic());
  // Valid as a code for ByEPSG but not as WKT, so FromWKT must refuse it.
  EXPECT_EQ(TGIS_CoordinateSystem::FromWKT(QStringLiteral("EPSG:25832")), nullptr);
  EXPECT_EQ(TGIS_CoordinateSystem::FromWKT(QStringLiteral("/etc/passwd")), nullptr);
  EXPECT_EQ(TGIS_CoordinateSystem::FromWKT(QString()), nullptr);
  QList<qint32> codes;
  GetAllEPSGCodes(codes);
  EXPECT_TRUE(codes.contains(4326) && codes.contains(25832) && codes.contains(3857));
  // indexOf gives -1 for a missing code, which would pass this comparison; the contains checks
  // above rule that out.
  EXPECT_LT(codes.indexOf(4326), codes.indexOf(25832));  // geographic first
}

TEST(GISCoordinateSystems, TransformationsMatchPROJEastFirstAndAreMadeOncePerPair) {
  // 4326 is latitude first officially; the kernel takes longitude first.
  struct Case {
    qint32 From, To;
    QPointF P;
    QPointF Cs2csIn;  // the point in cs2cs's (official) order
    // Set when the target is 4326: cs2cs then prints latitude first, and the test swaps its result
    // to compare it with the kernel's longitude first.
    bool Cs2csOutSwapped;
  };
  const Case cases[] = {
      {25832, 3857, {565000.5, 5934000.25}, {565000.5, 5934000.25}, false},
      {4326, 25832, {9.5, 53.5}, {53.5, 9.5}, false},
      {25832, 4326, {565000, 5934000}, {565000, 5934000}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    double x = c.P.x(), y = c.P.y();
    TGIS_Transformations::Point(c.From, c.To, x, y);
    QPointF expected = Cs2cs(c.From, c.To, c.Cs2csIn);
    if (c.Cs2csOutSwapped) expected = QPointF(expected.y(), expected.x());
    // Both limits are about a millimetre on the ground: 1e-3 metres, or 1e-8 degrees at some 111
    // km per degree.
    const double tolerance = c.To == 4326 ? 1e-8 : 1e-3;
    EXPECT_NEAR(x, expected.x(), tolerance);
    EXPECT_NEAR(y, expected.y(), tolerance);
  }
  // The loop has already used 25832 to 3857, so the two calls below must find that transformation
  // and leave the count as it is.
  const qint32 pairs = TGIS_Transformations::CachedPairCount();
  double xs[] = {565000, 566000}, ys[] = {5934000, 5935000};
  TGIS_Transformations::Points(25832, 3857, 2, xs, ys);
  TGIS_Transformations::Points(25832, 3857, 2, xs, ys);
  EXPECT_EQ(TGIS_Transformations::CachedPairCount(), pairs);
  double x = 1, y = 2;
  // Equal systems leave the point alone, and so does the code 0, where nothing is known to convert
  // from.
  TGIS_Transformations::Point(3857, 3857, x, y);
  TGIS_Transformations::Point(0, 3857, x, y);
  EXPECT_EQ(QPointF(x, y), QPointF(1, 2));
  // The message has to name the code that could not be resolved.
  EXPECT_TRUE(Message([&] { TGIS_Transformations::Point(25832, 999999, x, y); }).contains(QStringLiteral("EPSG:999999")));
  // Outside the projection's reach: an error, not infinite figures.
  double far = 0, pole = 91;
  EXPECT_FALSE(Message([&] { TGIS_Transformations::Point(4326, 3857, far, pole); }).isEmpty());

  // An extent comes back covering the converted corners.
  const TGIS_Extent e = TGIS_Transformations::Extent(25832, 4326, {565000, 5934000, 566000, 5935000});
  // The north-west corner. Grid north and true north differ, so the box in degrees is set by
  // different corners of the square and has to be checked against a converted one.
  double cx = 565000, cy = 5935000;
  TGIS_Transformations::Point(25832, 4326, cx, cy);
  EXPECT_LE(e.XMin, cx);
  EXPECT_GE(e.YMax, cy);
  // One kilometre at this latitude is about 0.015 degrees wide, so 0.1 excludes swapped axes or an
  // extent grown far too large.
  EXPECT_LT(e.XMax - e.XMin, 0.1);
}

// ---- Vector layer ---------------------------------------------------------------------------

class GISLayerVector : public ::testing::Test {
 protected:
  // The tests rely on these positions: NAME is field 0, DEPTH 1 and COUNT 2. COUNT is ten times
  // the shape index, that is 0, 10, 20 and 30, and DEPTH is set for shape 0 only, so the others
  // serve as shapes without a value.
  void SetUp() override {
    Layer.SetEPSG(25832);
    Layer.AddField(QStringLiteral("NAME"), 40);
    Layer.AddField(QStringLiteral("DEPTH"), gisFieldFloat, 10, 2);
    Layer.AddField(QStringLiteral("COUNT"), gisFieldNumber, 8, 0);
    // 0: a point, 1: a line, 2: a unit square, 3: a point inside the square
    for (const char* wkt : {"POINT (10 10)", "LINESTRING (0 20, 20 20)", "POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))",
                            "POINT (0.5 0.5)"})
      ASSERT_GE(Layer.AddShapeFromWKT(QString::fromLatin1(wkt)), 0);
    const char* names[] = {"well", "pipe", "site", "probe"};
    for (qint32 i = 0; i < 4; ++i) {
      Layer.SetFieldValue(i, QStringLiteral("NAME"), QString::fromLatin1(names[i]));
      Layer.SetFieldValue(i, QStringLiteral("COUNT"), QString::number(i * 10));
    }
    Layer.SetFieldVariant(0, QStringLiteral("DEPTH"), 12.5);
  }
  TGIS_LayerVector Layer;
};

TEST_F(GISLayerVector, ShapesKeepUidsAndTypedFields) {
  EXPECT_EQ(Layer.ShapeCount(), 4);
  // A uid is the index plus 1. With four shapes the uids run from 1 to 4, so 0 and 5 are not
  // found.
  EXPECT_EQ(TGIS_LayerVector::Uid(0), 1);
  EXPECT_EQ(Layer.IndexOfUid(4), 3);
  EXPECT_EQ(Layer.IndexOfUid(0), -1);
  EXPECT_EQ(Layer.IndexOfUid(5), -1);
  // An empty geometry, a broken text and a blank one are reported by -1, not by an error, and
  // leave the count unchanged.
  EXPECT_EQ(Layer.AddShapeFromWKT(QStringLiteral("POINT EMPTY")), -1);
  EXPECT_EQ(Layer.AddShapeFromWKT(QStringLiteral("POINT (1")), -1);
  EXPECT_EQ(Layer.AddShapeFromWKT(QStringLiteral("  ")), -1);
  EXPECT_EQ(Layer.ShapeCount(), 4);

  EXPECT_EQ(Layer.FieldValue(1, QStringLiteral("name")), QStringLiteral("pipe"));
  EXPECT_EQ(Layer.FieldVariant(2, QStringLiteral("COUNT")), QVariant(qint64(20)));
  EXPECT_EQ(Layer.FieldVariant(0, QStringLiteral("DEPTH")), QVariant(12.5));
  EXPECT_FALSE(Layer.FieldVariant(1, QStringLiteral("DEPTH")).isValid());  // never set
  // A text that is no value of the field's type leaves it empty.
  Layer.SetFieldValue(1, QStringLiteral("COUNT"), QStringLiteral("many"));
  // The former value 10 is gone: a text that does not parse clears the field rather than keeping
  // what was there.
  EXPECT_EQ(Layer.FieldValue(1, QStringLiteral("COUNT")), QString());
  EXPECT_FALSE(Message([&] { Layer.SetFieldValue(0, QStringLiteral("NONE"), QString()); }).isEmpty());
  // Field names are compared without regard to case, so "name" collides with NAME.
  EXPECT_FALSE(Message([&] { Layer.AddField(QStringLiteral("name"), 5); }).isEmpty());
  EXPECT_FALSE(Message([&] { Layer.AddField(QStringLiteral(" "), 5); }).isEmpty());
  // A field added later is there, empty, for the shapes already in the layer.
  Layer.AddField(QStringLiteral("WHEN"), gisFieldDate, 0, 0);
  EXPECT_EQ(Layer.FieldValue(3, QStringLiteral("WHEN")), QString());
  Layer.SetFieldValue(3, QStringLiteral("WHEN"), QStringLiteral("2024-05-06T07:08:09"));
  EXPECT_EQ(Layer.FieldVariant(3, QStringLiteral("WHEN")).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
  // A deleted field is found no more but keeps its place in the list.
  Layer.DeleteField(QStringLiteral("DEPTH"));
  EXPECT_EQ(Layer.FindField(QStringLiteral("DEPTH")), -1);
  // The place has to stay because callers hold field indexes: COUNT is still field 2 after field 1
  // is deleted.
  EXPECT_TRUE(Layer.Fields()[1].Deleted);
  EXPECT_EQ(Layer.FieldValue(0, 1), QString());
  EXPECT_EQ(Layer.FieldValue(0, 2), QStringLiteral("0"));

  // The kinds found in the layer are combined as bits, so one value can report points, lines and
  // polygons together.
  EXPECT_EQ(Layer.SupportedShapes(), gisShapePoint | gisShapeArc | gisShapePolygon);
  EXPECT_EQ(Layer.ShapeKind(2), gisShapePolygon);
  const TGIS_Extent e = Layer.Extent();
  // The line gives the x range 0 to 20 and the top 20, the square the bottom 0; the points lie
  // inside.
  EXPECT_EQ(QRectF(e.XMin, e.YMin, e.XMax - e.XMin, e.YMax - e.YMin), QRectF(0, 0, 20, 20));
  EXPECT_EQ(Layer.GeometryWKT(1), QStringLiteral("LINESTRING (0 20,20 20)"));
  const TGIS_Point c = Layer.Centroid(2);
  EXPECT_EQ(QPointF(c.X, c.Y), QPointF(0.5, 0.5));
}

TEST_F(GISLayerVector, BulkFieldWritesMatchSingleOnesAlsoAfterFieldsChange) {
  // These indexes are taken once and used again after a field was deleted and another renamed,
  // which works only because deleted fields keep their place.
  const qint32 name = Layer.FindField(QStringLiteral("NAME")), depth = Layer.FindField(QStringLiteral("DEPTH")),
               count = Layer.FindField(QStringLiteral("COUNT"));
  const qint32 added = Layer.AddPoint(3, 4, {{name, QStringLiteral("bore")}, {depth, 7.25}, {count, QStringLiteral("x")}});
  ASSERT_EQ(added, 4);
  EXPECT_EQ(Layer.FieldValue(added, QStringLiteral("NAME")), QStringLiteral("bore"));
  EXPECT_EQ(Layer.FieldVariant(added, QStringLiteral("DEPTH")), QVariant(7.25));
  EXPECT_EQ(Layer.FieldValue(added, QStringLiteral("COUNT")), QString());  // no number: left empty
  EXPECT_EQ(Layer.GeometryWKT(added), QStringLiteral("POINT (3 4)"));
  // An unknown field adds nothing; a point that is not finite neither.
  EXPECT_FALSE(Message([&] { Layer.AddPoint(1, 1, {{name, QStringLiteral("a")}, {99, 1}}); }).isEmpty());
  EXPECT_EQ(Layer.AddPoint(std::nan(""), 1, {{name, QStringLiteral("a")}}), -1);
  // Four shapes from the fixture plus the first added point: neither refused call left a shape
  // behind.
  EXPECT_EQ(Layer.ShapeCount(), 5);

  Layer.SetFieldVariants(1, {{name, QStringLiteral("duct")}, {count, QStringLiteral("12")}});
  EXPECT_EQ(Layer.FieldValue(1, QStringLiteral("NAME")), QStringLiteral("duct"));
  EXPECT_EQ(Layer.FieldVariant(1, QStringLiteral("COUNT")), QVariant(qint64(12)));
  EXPECT_FALSE(Message([&] { Layer.SetFieldVariants(1, {{name, QStringLiteral("lost")}, {-1, 1}}); }).isEmpty());
  // The valid NAME stood before the bad index -1, so all indexes must be checked before the first
  // value is written.
  EXPECT_EQ(Layer.FieldValue(1, QStringLiteral("NAME")), QStringLiteral("duct"));  // nothing set

  // After a field is deleted and another renamed, values still land in their own field.
  Layer.DeleteField(QStringLiteral("DEPTH"));
  // The index in count stays valid, since renaming changes only the name.
  Layer.RenameField(QStringLiteral("COUNT"), QStringLiteral("HITS"));
  const qint32 moved = Layer.AddPoint(5, 6, {{name, QStringLiteral("late")}, {count, QStringLiteral("3")}});
  EXPECT_EQ(Layer.FieldValue(moved, QStringLiteral("NAME")), QStringLiteral("late"));
  EXPECT_EQ(Layer.FieldVariant(moved, QStringLiteral("HITS")), QVariant(qint64(3)));
  // The index of a deleted field is refused like an unknown one, though its entry is still in the
  // list.
  EXPECT_FALSE(Message([&] { Layer.AddPoint(1, 1, {{depth, 1.0}}); }).isEmpty());
}

TEST_F(GISLayerVector, LoopsTakeExtentQueryScopeAndLeaveHiddenShapesOut) {
  struct Case {
    TGIS_Extent Extent;
    const char* Query;
    QList<qint32> Shapes;
  };
  const Case cases[] = {
      {GISWholeWorld(), "", {0, 1, 2, 3}},
      {{-1, -1, 2, 2}, "", {2, 3}},
      {{9, 19, 11, 21}, "", {1}},  // meets the line's extent only
      {GISWholeWorld(), "NAME = 'site' OR COUNT >= 30", {2, 3}},
      {{-1, -1, 2, 2}, "NAME LIKE 'p%'", {3}},
      {GISWholeWorld(), "NAME = 'none'", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Layer.Loop(c.Extent, QString::fromLatin1(c.Query)), c.Shapes) << c.Query;

  Layer.SetScope(QStringLiteral("COUNT > 0"));
  EXPECT_EQ(Layer.Loop(GISWholeWorld()), (QList<qint32>{1, 2, 3}));
  // Scope and query must both hold: "well" matches the query, but its COUNT is 0.
  EXPECT_EQ(Layer.Loop(GISWholeWorld(), QStringLiteral("NAME = 'well' OR NAME = 'site'")), QList<qint32>{2});
  Layer.SetScope(QString());
  Layer.SetHidden(3, true);
  EXPECT_EQ(Layer.Loop(GISWholeWorld()), (QList<qint32>{0, 1, 2}));
  // Hiding wins over a query that matches: the probe is hidden, so the result is empty.
  EXPECT_EQ(Layer.Loop(GISWholeWorld(), QStringLiteral("NAME = 'probe'")), QList<qint32>{});
  EXPECT_TRUE(Message([&] { Layer.Loop(GISWholeWorld(), QStringLiteral("NAME = = 'x'")); }).contains(QStringLiteral("query")));
  // The failed query is not left on the layer.
  EXPECT_EQ(Layer.Loop(GISWholeWorld()).size(), 3);
}

TEST_F(GISLayerVector, ShapesWithoutAValueAreFoundWhateverTheirStateAndFieldName) {
  // 0 holds an empty text and 1 no name; 2 no depth; hidden 3 and the scope count too.
  Layer.SetFieldValue(0, QStringLiteral("NAME"), QStringLiteral(""));
  Layer.SetFieldValue(1, QStringLiteral("NAME"), QString());
  Layer.SetHidden(3, true);
  // The scope alone would leave shapes 2 and 3, yet the search below has to return 0 and 1 as
  // well.
  Layer.SetScope(QStringLiteral("COUNT > 10"));
  Layer.AddField(QStringLiteral("ODD \"NAME\""), 10);  // no plain filter name: read shape by shape
  Layer.SetFieldValue(2, QStringLiteral("ODD \"NAME\""), QStringLiteral("x"));
  struct Case {
    const char* Field;
    QList<qint32> Shapes;
  };
  // Field names match in any case. DEPTH was set for shape 0 only, so the other three are listed;
  // COUNT is set everywhere and gives none. An unknown field gives an empty list, not every shape.
  const Case cases[] = {
      {"NAME", {0, 1}},
      {"name", {0, 1}},
      {"DEPTH", {1, 2, 3}},
      {"COUNT", {}},
      {"ODD \"NAME\"", {0, 1, 3}},
      {"NONE", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Layer.ShapesWithoutValue(QString::fromLatin1(c.Field)), c.Shapes) << c.Field;
  // The filter is not left on the layer.
  Layer.SetScope(QString());
  // The four shapes less the hidden one; a filter left behind would show fewer.
  EXPECT_EQ(Layer.Loop(GISWholeWorld()).size(), 3);
}

TEST_F(GISLayerVector, SelectionLocateAndRelations) {
  Layer.SetSelected(1, true);
  Layer.SetSelected(2, true);
  EXPECT_TRUE(Layer.IsSelected(1));
  Layer.DeselectAll();
  EXPECT_FALSE(Layer.IsSelected(1) || Layer.IsSelected(2));

  struct Case {
    TGIS_Point P;
    // The largest distance at which a shape still counts as hit. The line at y 20 is found from y
    // 21 with 1.5 (distance 1) but not from y 23 (distance 3). With 0 the point has to lie on or
    // in the shape.
    double Tolerance;
    qint32 Shape;
  };
  const Case cases[] = {
      {{10.5, 10}, 1, 0},   {{10, 21}, 1.5, 1}, {{10, 23}, 1.5, -1},
      {{0.5, 0.6}, 0.2, 2},   // inside the square: distance 0, nearer than the point in it
      {{0.5, 0.5}, 0, 2},     // both at distance 0: the first wins
      {{0.9, 0.1}, 0, 2},   {{5, 5}, 1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Layer.Locate(c.P, c.Tolerance), c.Shape) << c.P.X << " " << c.P.Y;

  // A square touching the unit square at its edge is not disjoint from it.
  TGeometry touching("POLYGON ((1 0, 2 0, 2 1, 1 1, 1 0))");
  // The pattern means disjoint, and true asks for the shapes where it does not hold. Only the unit
  // square meets the touching one.
  EXPECT_EQ(Layer.FindRelated(touching.G, QStringLiteral("FF*FF****"), true), QList<qint32>{2});
  // The first T asks for common interior, and squares that share just an edge have none.
  EXPECT_EQ(Layer.FindRelated(touching.G, QStringLiteral("T********"), false), QList<qint32>{});
  TGeometry cover("POLYGON ((-1 -1, 30 -1, 30 30, -1 30, -1 -1))");
  // "Within" is not symmetric, so this also fixes the order: the layer's shape is the first
  // geometry and the given one the second.
  EXPECT_EQ(Layer.FindRelated(cover.G, QStringLiteral("T*F**F***"), false), (QList<qint32>{0, 1, 2, 3}));  // within
}

TEST(GISRelations, PatternsAndDistances) {
  TGeometry square("POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))");
  TGeometry edge("POLYGON ((1 0, 2 0, 2 1, 1 1, 1 0))");
  TGeometry far("POINT (5 1)");
  struct Case {
    OGRGeometryH B;
    const char* Pattern;
    bool Holds;
  };
  // The nine characters compare interior, boundary and exterior of the first geometry with those
  // of the second. "F***T****" means no common interior but meeting boundaries, which holds at the
  // shared edge. Shorter patterns such as "ff*ff" and small letters are accepted, the missing
  // places counting as "*".
  const Case cases[] = {
      {edge.G, "FF*FF****", false}, {far.G, "FF*FF****", true}, {edge.G, "F***T****", true},
      {square.G, "T*F**FFF*", true}, {edge.G, "t", false},      {far.G, "ff*ff", true},
  };
  for (const Case& c : cases) EXPECT_EQ(GISRelate(square.G, c.B, QString::fromLatin1(c.Pattern)), c.Holds) << c.Pattern;
  // No character at all, ten characters and an unknown letter are errors, not patterns that fail
  // to match.
  for (const char* bad : {"", "TTTTTTTTTT", "X********"})
    EXPECT_TRUE(Message([&] { GISRelate(square.G, edge.G, QString::fromLatin1(bad)); }).contains(QStringLiteral("pattern")))
        << bad;
  EXPECT_FALSE(Message([&] { GISRelate(nullptr, edge.G, QStringLiteral("T")); }).isEmpty());
  // From the edge x = 1 to the point at x = 5, at the same height y = 1.
  EXPECT_DOUBLE_EQ(GISDistance(square.G, far.G), 4);
  EXPECT_DOUBLE_EQ(GISDistance(square.G, edge.G), 0);
}

// ---- Viewer ---------------------------------------------------------------------------------

TEST(GISViewer, LayersExtentAndZoom) {
  auto* owned = new TGIS_LayerVector;
  owned->Name = QStringLiteral("{A}");
  TGIS_LayerVector kept;
  kept.Name = QStringLiteral("{B}");
  {
    // True makes the viewer the owner of the layers still in it when it is destroyed, so owned is
    // never deleted by the test.
    TEGISViewer viewer(true);
    viewer.Add(owned);
    viewer.Add(&kept);
    EXPECT_EQ(viewer.LayerCount(), 2);
    EXPECT_EQ(viewer.Get(QStringLiteral("{b}")), &kept);
    EXPECT_EQ(owned->Viewer(), &viewer);
    // A layer can be in one viewer only, and only once: adding it again is an error here as it is
    // in the second viewer.
    EXPECT_FALSE(Message([&] { viewer.Add(&kept); }).isEmpty());
    TEGISViewer other;
    EXPECT_FALSE(Message([&] { other.Add(&kept); }).isEmpty());
    // This layer lives on the stack and has to leave before the owning viewer ends, which would
    // otherwise delete it.
    viewer.Remove(&kept);
    EXPECT_EQ(kept.Viewer(), nullptr);
    EXPECT_EQ(viewer.IndexOf(&kept), -1);
  }  // the owning viewer freed its layer (the leak check sees it)

  TEGISViewer viewer;
  {
    TGIS_LayerVector transient;
    // The layer is destroyed while the viewer still lists it. It has to take itself out, or the
    // viewer would keep a dangling pointer.
    viewer.Add(&transient);
    EXPECT_EQ(viewer.LayerCount(), 1);
  }  // a freed layer leaves the viewer
  EXPECT_TRUE(viewer.IsEmpty());

  viewer.SetSize(200, 100);
  // With a size but no visible extent yet there is no scale, and 0 stands for that.
  EXPECT_EQ(viewer.Zoom(), 0);
  viewer.SetVisibleExtent({0, 0, 10, 10});  // widened to the view's 2:1
  const TGIS_Extent e = viewer.VisibleExtent();
  // The height of 10 units on 100 pixels gives zoom 10. The 200 pixels of width then show 20 units
  // around the centre 5, from -5 to 15.
  EXPECT_EQ(QRectF(e.XMin, e.YMin, e.XMax - e.XMin, e.YMax - e.YMin), QRectF(-5, 0, 20, 10));
  EXPECT_DOUBLE_EQ(viewer.Zoom(), 10);
  viewer.SetZoom(20);
  EXPECT_EQ(QPointF(viewer.Center().X, viewer.Center().Y), QPointF(5, 5));
  // At zoom 20 the 200 pixels show 10 units, and the centre stays where it was.
  EXPECT_DOUBLE_EQ(viewer.VisibleExtent().XMax - viewer.VisibleExtent().XMin, 10);
  viewer.SetCenter({100, 200});
  // The 100 pixels of height show 5 units at zoom 20, so the bottom is 200 less 2.5.
  EXPECT_DOUBLE_EQ(viewer.VisibleExtent().YMin, 197.5);
  viewer.Lock();
  // Locks are counted: two calls need two Unlocks, and after the first the viewer is still locked.
  viewer.Lock();
  viewer.Unlock();
  EXPECT_TRUE(viewer.IsLocked());
  viewer.Unlock();
  // One Unlock more than there were Locks is tolerated and leaves the viewer unlocked.
  viewer.Unlock();
  EXPECT_FALSE(viewer.IsLocked());
}

// ---- Pixel layer ----------------------------------------------------------------------------

TEST(GISLayerPixel, CellsOfAGeoreferencedRaster) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("dem.tif"));
  {
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(file).constData(), 4, 3, 1, GDT_Float32, nullptr);
    ASSERT_NE(ds, nullptr);
    // Upper left corner (1000, 2000) with cells of 10 units, y running downwards. Four columns and
    // three rows cover x 1000 to 1040 and y 1970 to 2000.
    double transform[] = {1000, 10, 0, 2000, 0, -10};
    GDALSetGeoTransform(ds, transform);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    GDALSetSpatialRef(ds, srs);
    OSRDestroySpatialReference(srs);
    float cells[12];
    // The cells are numbered row by row from the top left, so a value read back tells its cell:
    // row times 4 plus column.
    for (int i = 0; i < 12; ++i) cells[i] = float(i);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    GDALSetRasterNoDataValue(band, 5);
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 4, 3, cells, 4, 3, GDT_Float32, 0, 0), CE_None);
    // Closing writes the file out, so it has to happen before the layer opens it.
    GDALClose(ds);
  }
  TGIS_LayerPixel layer;
  EXPECT_FALSE(layer.IsOpen());
  // Asking a layer without a raster gives no value instead of an error.
  EXPECT_FALSE(layer.Value({1005, 1995}).has_value());
  layer.Open(file);
  EXPECT_EQ(layer.EPSG(), 25832);
  EXPECT_EQ(layer.Caption, QStringLiteral("dem"));
  EXPECT_EQ(layer.BitWidth(), 4);
  EXPECT_EQ(layer.BitHeight(), 3);
  const TGIS_Extent e = layer.Extent();
  EXPECT_EQ(QRectF(e.XMin, e.YMin, e.XMax - e.XMin, e.YMax - e.YMin), QRectF(1000, 1970, 40, 30));
  struct Case {
    TGIS_Point P;
    std::optional<double> Value;
  };
  // (1035, 1975) lies in column 3 of row 2 and holds 2 * 4 + 3 = 11. (1015, 1985) is column 1 of
  // row 1, the cell with 5. The last three points lie just left of, above and right of the raster.
  const Case cases[] = {
      {{1005, 1995}, 0}, {{1035, 1975}, 11}, {{1015, 1985}, std::nullopt},  // cell 5 holds the no-data value
      {{999, 1995}, std::nullopt}, {{1005, 2001}, std::nullopt}, {{1041, 1975}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(layer.Value(c.P), c.Value) << c.P.X << " " << c.P.Y;
  // The raster has one band, so asking for band 2 gives no value.
  EXPECT_FALSE(layer.Value({1005, 1995}, 2).has_value());

  EXPECT_TRUE(Message([&] { layer.Open(dir.filePath(QStringLiteral("none.tif"))); }).contains(QStringLiteral("none.tif")));
  QFile text(dir.filePath(QStringLiteral("text.tif")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("no raster");
  text.close();
  // Here the file exists, so the error comes from its content and not from a missing path.
  EXPECT_FALSE(Message([&] { layer.Open(text.fileName()); }).isEmpty());
  EXPECT_EQ(layer.Path(), file);  // a failed open keeps the raster that was open
}

// A raster format that is no map picture is not opened, even when GDAL could read it: a
// grid-shift table of 2 x 2 nodes.
TEST(GISLayerPixel, OnlyMapRasterFormatsAreOpened) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("shift.ct2"));
  QByteArray table(160, '\0');
  table.replace(0, 9, "CTABLE V2");
  const double origin[4] = {0.1, 0.8, 0.01, 0.01};
  const qint32 size[2] = {2, 2};
  // The four doubles take the 32 bytes from 96 to 128, where the two node counts follow. The data
  // after the 160-byte header has eight zero bytes for each of the four nodes.
  memcpy(table.data() + 96, origin, sizeof origin);
  memcpy(table.data() + 128, size, sizeof size);
  table.append(QByteArray(2 * 2 * 8, '\0'));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(table);
  out.close();
  GISPrepareGDAL();
  // Shows that GDAL itself can read the file, so the error below comes from the layer's choice of
  // formats and not from a broken file.
  GDALDatasetH readable = GDALOpen(QFile::encodeName(file).constData(), GA_ReadOnly);
  ASSERT_NE(readable, nullptr) << "GDAL reads the table";
  GDALClose(readable);
  TGIS_LayerPixel layer;
  EXPECT_THROW(layer.Open(file), EVardokError);
  EXPECT_FALSE(layer.IsOpen());
}

// A raster in another system than the map is warped into the map's; a rotated one is
// turned north up in its own.
TEST(GISLayerPixel, ARasterInAnotherSystemOrRotatedIsWarpedWhereItBelongs) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("utm.tif"));
  // A kilometre square of 10 m cells: red west half, blue east half.
  WriteRGBGeoTIFF(file, 25832, 500000, 5701000, 10, 100, 100,
                  [](qint32 c, qint32) { return c < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
  TGIS_LayerPixel layer;
  layer.Open(file);
  const TGIS_Extent own = layer.Extent();
  // The extent is converted by the kernel itself, so the picture asked for is the box around the
  // warped square.
  const TGIS_Extent web = TGIS_Transformations::Extent(25832, 3857, own);
  // Share of the pixels that are not fully transparent, between 0 and 1. It tells how much of a
  // picture the raster covers, whatever its colours.
  const auto opaqueShare = [](const QImage& AImage) {
    qint64 n = 0;
    for (int y = 0; y < AImage.height(); ++y)
      for (int x = 0; x < AImage.width(); ++x) n += qAlpha(AImage.pixel(x, y)) > 0;
    return double(n) / (double(AImage.width()) * AImage.height());
  };
  const QImage warped = layer.Picture(web, QSize(200, 200), 3857);
  ASSERT_FALSE(warped.isNull());
  // The square fills nearly all of the extent that holds it on the map.
  EXPECT_GT(opaqueShare(warped), 0.9);
  // Columns 50 and 150 of 200 lie in the middle of the two halves, away from the colour seam,
  // which warping may tilt or blur.
  EXPECT_EQ(warped.pixel(50, 100), qRgb(255, 0, 0));
  EXPECT_EQ(warped.pixel(150, 100), qRgb(0, 0, 255));
  // Its own system draws unwarped; a map elsewhere shows none of it.
  EXPECT_EQ(layer.Picture(own, QSize(100, 100), 25832).pixel(25, 50), qRgb(255, 0, 0));
  const QImage away = layer.Picture({web.XMin + 1e6, web.YMin, web.XMax + 1e6, web.YMax}, QSize(50, 50), 3857);
  // No picture and a fully transparent one are equally right for a place without data.
  EXPECT_TRUE(away.isNull() || opaqueShare(away) == 0);

  // Ten cells turned by 30 degrees about their corner.
  const QString turned = dir.filePath(QStringLiteral("turned.tif"));
  WriteRGBGeoTIFF(turned, 25832, 0, 0, 1, 10, 10, [](qint32, qint32) { return qRgb(0, 160, 0); });
  {
    GDALDatasetH ds = GDALOpen(QFile::encodeName(turned).constData(), GA_Update);
    ASSERT_NE(ds, nullptr);
    const double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
    // One column moves by (cos 30, sin 30) and one row by (sin 30, -cos 30), so the cells stay
    // square with side 1 while the grid turns about (50, 50).
    double transform[] = {50, c, sn, 50, sn, -c};
    GDALSetGeoTransform(ds, transform);
    GDALClose(ds);
  }
  TGIS_LayerPixel rotated;
  rotated.Open(turned);
  const QImage picture = rotated.Picture(rotated.Extent(), QSize(100, 100), 25832);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixel(50, 50), qRgb(0, 160, 0));
  EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0) << "the corner of the box around the turned square";
  // The turned square has the area 100 in a box of side 10 * (0.866 + 0.5) = 13.66, so it fills
  // about 0.54 of it. The limit 0.45 leaves room for the edges.
  EXPECT_GT(opaqueShare(picture), 0.45);
}

TEST(GISLayerPixel, TheCuttingPolygonBoundsWhatIsDrawn) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grey.tif"));
  // Upper left corner (0, 100) and cells of size 1, so the raster covers 0 to 100 both ways and
  // each picture pixel is one cell.
  WriteRGBGeoTIFF(file, 25832, 0, 100, 1, 100, 100, [](qint32, qint32) { return qRgb(200, 200, 200); });
  TGIS_LayerPixel layer;
  layer.Open(file);
  const TGIS_Extent all{0, 0, 100, 100};
  struct Case {
    const char* Name;
    QPolygonF Polygon;
    QPoint Inside, Outside;  // picture pixels (y down); Outside (-1, -1): none
  };
  // Picture rows count from the top: pixel (10, 80) is about x 10, y 20 and inside the triangle
  // below x + y = 100, while (90, 20) is about x 90, y 80 and outside. Fewer than three corners
  // bound nothing, so the whole raster is drawn.
  const Case cases[] = {
      {"none", {}, {50, 50}, {-1, -1}},
      {"two corners are no polygon", {{QPointF(0, 0), QPointF(10, 10)}}, {90, 90}, {-1, -1}},
      // Layer y 0..50 is the lower half of the picture.
      {"rectangle", {{QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}}, {50, 75}, {50, 25}},
      {"triangle", {{QPointF(0, 0), QPointF(100, 0), QPointF(0, 100)}}, {10, 80}, {90, 20}},
      {"beyond the raster", {{QPointF(-50, -50), QPointF(150, -50), QPointF(150, 150), QPointF(-50, 150)}}, {1, 1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // The same open layer is used for all rows, so a changed polygon must take effect without
    // opening the raster again.
    layer.CuttingPolygon = c.Polygon;
    const QImage picture = layer.Picture(all, QSize(100, 100));
    ASSERT_FALSE(picture.isNull()) << c.Name;
    EXPECT_EQ(picture.pixel(c.Inside), qRgba(200, 200, 200, 255)) << c.Name;
    if (c.Outside.x() >= 0) { EXPECT_EQ(qAlpha(picture.pixel(c.Outside)), 0) << c.Name; }
    // Cells are read everywhere, drawn or not.
    EXPECT_EQ(layer.Value({95, 95}), 200) << c.Name;
  }
}

}  // namespace
