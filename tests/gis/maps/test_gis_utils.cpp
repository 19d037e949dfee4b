// The GIS helpers: legend colour texts in every form, screen points in map
// coordinates, layers by name, and nested polygons turned into holed ones.

#include <gtest/gtest.h>

#include <ogr_api.h>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_relations.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/gis_utils.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The expected result for one text. The channels are held as int and the results are cast
// likewise, so that a mismatch prints as a number and not as a character.
struct TColorCase {
  const char* Text;
  int Alpha, Red, Green, Blue;
  bool Successful;
};

TEST(GisColors, EveryFormOfAColourText) {
  // Parts between colons are red, green, blue and an optional alpha, 255 if absent; a fifth part
  // is ignored. Each keeps only its low eight bits, so 256, 257 and -1 become 0, 1 and 255. A
  // single number holds red in its lowest byte: 65280 is $00FF00, pure green. Names must match in
  // case, and every failure leaves all channels at 0, alpha included.
  const TColorCase cases[] = {
      {"255:0:0", 255, 255, 0, 0, true},
      {"0:0:255:128", 128, 0, 0, 255, true},
      {"1:2", 0, 0, 0, 0, false},
      {"1:x:3", 0, 0, 0, 0, false},
      {"256:257:-1", 255, 0, 1, 255, true},
      {"1:2:3:4:5", 4, 1, 2, 3, true},
      {"$10:2:3", 255, 16, 2, 3, true},
      {"255", 255, 255, 0, 0, true},
      {"65280", 255, 0, 255, 0, true},
      {"$0000FF", 255, 255, 0, 0, true},
      {"$FF0000", 255, 0, 0, 255, true},
      {"$GG", 0, 0, 0, 0, false},
      {"RED", 255, 255, 0, 0, true},
      {"red", 0, 0, 0, 0, false},
      {"SkyBlue", 255, 0xA6, 0xCA, 0xF0, true},
      {"MedGray", 255, 0xA0, 0xA0, 0xA4, true},
      {"YELLOW", 255, 255, 255, 0, true},
      {"", 0, 0, 0, 0, false},
      {"clRed", 0, 0, 0, 0, false},
  };
  const TImageFromColorValues colors;
  for (const TColorCase& c : cases) {
    const TColorValuesResult r = colors.GetColorFrom(S(c.Text));
    EXPECT_EQ(r.Successful, c.Successful) << c.Text;
    EXPECT_EQ(int(r.Alpha), c.Alpha) << c.Text;
    EXPECT_EQ(int(r.Red), c.Red) << c.Text;
    EXPECT_EQ(int(r.Green), c.Green) << c.Text;
    EXPECT_EQ(int(r.Blue), c.Blue) << c.Text;
  }
}

TEST(GisColors, ColourStringsTakeValuesAndIdentifiers) {
  const TImageFromColorValues colors;
  // This entry point accepts the cl identifiers that GetColorFrom refuses in the table above.
  const TColorValuesResult ident = colors.GetColorFromColorString(S("clRed"));
  EXPECT_TRUE(ident.Successful);
  EXPECT_EQ(int(ident.Red), 255);
  EXPECT_EQ(int(ident.Blue), 0);
  EXPECT_EQ(int(colors.GetColorFromColorString(S("clNavy")).Blue), 128);
  const TColorValuesResult hex = colors.GetColorFromHex(S("$00FF00"));
  EXPECT_TRUE(hex.Successful);
  EXPECT_EQ(int(hex.Green), 255);
  const TColorValuesResult bad = colors.GetColorFromHex(S("nothing"));
  EXPECT_FALSE(bad.Successful);
  EXPECT_EQ(int(bad.Alpha) + bad.Red + bad.Green + bad.Blue, 0);
}

TEST(GisHelper, ScreenPointsAndLayersOfAViewer) {
  // Without a viewer the helpers return a zero X and a null layer, so callers need no check of
  // their own.
  EXPECT_EQ(TGisHelper::GetScreenToMapGisPoint(nullptr, 5, 5).X, 0);
  EXPECT_EQ(TGisHelper::getLayerByName(nullptr, S("A")), nullptr);
  TEGISViewer viewer(true);
  // 200 x 100 pixels show 200 x 100 map units, so one pixel is one unit. Screen rows run down
  // while map Y runs up: pixel (50, 25) is 1000 + 50 = 1050 and 2100 - 25 = 2075.
  viewer.SetSize(200, 100);
  viewer.SetVisibleExtent({1000, 2000, 1200, 2100});
  const TGIS_Point topLeft = TGisHelper::GetScreenToMapGisPoint(&viewer, 0, 0);
  EXPECT_DOUBLE_EQ(topLeft.X, 1000);
  EXPECT_DOUBLE_EQ(topLeft.Y, 2100);
  const TGIS_Point p = TGisHelper::GetScreenToMapGisPoint(&viewer, 50, 25);
  EXPECT_DOUBLE_EQ(p.X, 1050);
  EXPECT_DOUBLE_EQ(p.Y, 2075);

  auto* roads = new TGIS_LayerVector();
  roads->Name = S("Roads");
  viewer.Add(roads);
  auto* relief = new TGIS_LayerPixel();
  relief->Name = S("Relief");
  viewer.Add(relief);
  // The name is compared without regard to case, but only vector layers are found: the pixel layer
  // stays hidden even under its exact name.
  EXPECT_EQ(TGisHelper::getLayerByName(&viewer, S("roads")), roads);
  EXPECT_EQ(TGisHelper::getLayerByName(&viewer, S("Relief")), nullptr);
  EXPECT_EQ(TGisHelper::getLayerByName(&viewer, S("Rivers")), nullptr);
}

// The first corner is repeated at the end because a WKT ring has to be closed.
QString Square(double x0, double y0, double size) {
  return QStringLiteral("POLYGON ((%1 %2,%3 %2,%3 %4,%1 %4,%1 %2))").arg(x0).arg(y0).arg(x0 + size).arg(y0 + size);
}

// Works on a copy of the shape's geometry, held by the owner object. Holes are subtracted, which
// is what lets the tests recognise a holed polygon by its area.
double Area(const TGIS_LayerVector& ALayer, qint32 AShape) {
  TGISGeometryOwner g(ALayer.CloneGeometry(AShape));
  return OGR_G_Area(g.G);
}

// Deleted shapes keep their index and still count in ShapeCount, so they have to be filtered out
// one by one. The result is in ascending order, with the newest shapes last.
QList<qint32> LiveShapes(const TGIS_LayerVector& ALayer) {
  QList<qint32> live;
  for (qint32 i = 0; i < ALayer.ShapeCount(); ++i)
    if (!ALayer.IsDeleted(i)) live << i;
  return live;
}

TEST(GisHelper, AContainingPolygonGetsAHoleAndIsDeleted) {
  TGIS_LayerVector layer;
  layer.AddField(S("NAME"), 20);
  // Adding a shape returns its index, which is used at once to name it. The four squares get
  // indices 0 to 3, with the containing one first.
  layer.SetFieldValue(layer.AddShapeFromWKT(Square(0, 0, 10)), S("NAME"), S("big"));
  layer.SetFieldValue(layer.AddShapeFromWKT(Square(2, 2, 2)), S("NAME"), S("small"));
  layer.SetFieldValue(layer.AddShapeFromWKT(Square(6, 6, 2)), S("NAME"), S("other"));
  layer.SetFieldValue(layer.AddShapeFromWKT(Square(20, 20, 1)), S("NAME"), S("apart"));
  TGisHelper::RemoveOverlappings(&layer);
  const QList<qint32> live = LiveShapes(layer);
  // The three smaller squares stay as they are, and one holed replacement stands in for the
  // deleted big one. Being new, it comes last and has to carry over the NAME of the original.
  ASSERT_EQ(live.size(), 4);
  EXPECT_TRUE(layer.IsDeleted(0));
  EXPECT_EQ(layer.FieldValue(live[0], S("NAME")), S("small"));
  EXPECT_EQ(layer.FieldValue(live[2], S("NAME")), S("apart"));
  // The big square, holed by both smaller ones, in the last pass's shape.
  EXPECT_EQ(layer.FieldValue(live[3], S("NAME")), S("big"));
  EXPECT_DOUBLE_EQ(Area(layer, live[3]), 100 - 4 - 4);
  EXPECT_EQ(layer.IndexOfUid(layer.Uid(live[3])), live[3]);
  // Deleted shapes take part in no loop and no extent.
  EXPECT_EQ(layer.Loop(layer.Extent()), live);
  // Only the replacement reaches down to 0, so the extent shows that it is included.
  EXPECT_DOUBLE_EQ(layer.Extent().XMin, 0);
  // The point (3, 3) lies in the hole of the big polygon, so only the small square can be found
  // there.
  EXPECT_EQ(layer.Locate({3, 3}, 0), live[0]);

  // Nothing contained: nothing changes.
  const qint32 count = layer.ShapeCount();
  // The count includes deleted shapes, so even a shape replaced by an equal one would raise it.
  TGisHelper::RemoveOverlappings(&layer);
  EXPECT_EQ(layer.ShapeCount(), count);
  TGisHelper::RemoveOverlappings(nullptr);
}

TEST(GisHelper, TwoShapesOfOneAreaEndThePassAndTheRepetition) {
  TGIS_LayerVector layer;
  layer.AddShapeFromWKT(Square(0, 0, 10));
  layer.AddShapeFromWKT(Square(2, 2, 2));
  // Two identical squares, neither of which may be holed or deleted on account of the other.
  layer.AddShapeFromWKT(Square(20, 20, 5));
  layer.AddShapeFromWKT(Square(20, 20, 5));
  TGisHelper::RemoveOverlappings(&layer);
  // The first pass replaced the big square before it met the pair; that square is
  // deleted all the same, and the passes end.
  const QList<qint32> live = LiveShapes(layer);
  // Left are the small square, both twins and the holed replacement, whose area is 100 - 4 = 96.
  ASSERT_EQ(live.size(), 4);
  EXPECT_TRUE(layer.IsDeleted(0));
  EXPECT_DOUBLE_EQ(Area(layer, live.last()), 96);
}

}  // namespace
