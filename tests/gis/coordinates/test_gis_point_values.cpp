// Values of GIS files at a point: a terrain raster's cell and a polygon file's field.

#include <gtest/gtest.h>

#include <gdal.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "coordinates_test_support.h"
#include "gis/kernel/gis_layer_pixel.h"

class GISPointValues : public MessageSuite {};

namespace {

// A 4 x 3 terrain of 10 m cells from (1000, 2030) down to (1040, 2000); cell (c, r) holds
// 100 + 10 r + c + 0.7, and cell (3, 2) the no-data value -9999.
QString WriteTerrain(const QTemporaryDir& ADir) {
  GDALAllRegister();
  const QString file = ADir.filePath(QStringLiteral("dgm.tif"));
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  GDALDatasetH ds = GDALCreate(driver, QFile::encodeName(file).constData(), 4, 3, 1, GDT_Float32, nullptr);
  double transform[6] = {1000, 10, 0, 2030, 0, -10};
  GDALSetGeoTransform(ds, transform);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALSetRasterNoDataValue(band, -9999);
  float values[12];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) values[r * 4 + c] = float(100 + 10 * r + c + 0.7);
  values[11] = -9999;
  EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 4, 3, values, 4, 3, GDT_Float32, 0, 0), CE_None);
  GDALClose(ds);
  return file;
}

}  // namespace

TEST_F(GISPointValues, TerrainCellAtPoint) {
  QTemporaryDir dir;
  const QString file = WriteTerrain(dir);
  struct Case {
    double X, Y;
    bool Found;
    double Value;
  };
  const Case cases[] = {
      {1005, 2025, true, 100.7},   // first cell
      {1015, 2005, true, 121.7},   // column 1, row 2
      {1000, 2030, true, 100.7},   // the corner belongs to the first cell
      {1035, 2015, true, 113.7},   // last column
      {1035, 2005, false, 0},      // no-data cell
      {999.9, 2025, false, 0},     // west of the raster
      {1005, 2030.1, false, 0},    // north of it
      {1045, 2005, false, 0},      // east of it
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(ReadRasterValueAtPoint(file, c.X, c.Y, value), c.Found) << c.X << " " << c.Y;
    if (c.Found) { EXPECT_NEAR(value, c.Value, 1e-4) << c.X << " " << c.Y; }
  }
}

TEST_F(GISPointValues, MissingOrForeignFilesRaise) {
  QTemporaryDir dir;
  double value = 0;
  const QString missing = dir.filePath(QStringLiteral("none.tif"));
  try {
    ReadRasterValueAtPoint(missing, 0, 0, value);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
    EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
  }
  const QString text = WriteText(dir.path(), "dgm.tif", "no raster");
  EXPECT_THROW(ReadRasterValueAtPoint(text, 0, 0, value), EVardokError);
  QString field;
  EXPECT_THROW(ReadFieldValueAtPoint(missing, 0, 0, QStringLiteral("POS"), field), EVardokError);
  EXPECT_THROW(ReadFieldValueAtPoint(text, 0, 0, QStringLiteral("POS"), field), EVardokError);
}

TEST_F(GISPointValues, FieldOfPolygonAtPoint) {
  QTemporaryDir dir;
  // Two squares side by side; the eastern one has no value.
  const QString file = WriteText(dir.path(), "pos.geojson", R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"POS":7,"NAME":"west"},
     "geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]]]}},
    {"type":"Feature","properties":{"POS":null,"NAME":"east"},
     "geometry":{"type":"Polygon","coordinates":[[[10,0],[20,0],[20,10],[10,10],[10,0]]]}}]})");
  struct Case {
    double X, Y;
    const char* Fields;
    bool Found;
    const char* Value;
  };
  const Case cases[] = {
      {5, 5, "POS", true, "7"},
      {5, 5, "NONE, NAME", true, "west"},  // the first field the file has
      {15, 5, "POS", false, ""},           // the polygon there has no value
      {15, 5, "NAME", true, "east"},
      {25, 5, "POS", false, ""},           // outside every polygon
      {5, 5, "NONE", false, ""},           // no such field
  };
  for (const Case& c : cases) {
    QString value;
    EXPECT_EQ(ReadFieldValueAtPoint(file, c.X, c.Y, QString::fromLatin1(c.Fields), value), c.Found)
        << c.X << " " << c.Fields;
    EXPECT_EQ(value, QString::fromLatin1(c.Value)) << c.X << " " << c.Fields;
  }
}

TEST_F(GISPointValues, ValuesOfLayersAtAPointInAnotherSystem) {
  QTemporaryDir dir;
  TEGISFormatConverter converter;
  // A square in UTM 32 around 9° E 50° N, asked for in degrees.
  double x0 = 0, y0 = 0;
  ASSERT_TRUE(converter.CoordConvert2D(4326, 25832, 9.0, 50.0, x0, y0));
  const QString json = WriteText(dir.path(), "square.geojson",
                                 QStringLiteral(R"({"type":"FeatureCollection","crs":{"type":"name","properties":{"name":"EPSG:25832"}},
    "features":[{"type":"Feature","properties":{"POS":7},
     "geometry":{"type":"Polygon","coordinates":[[[%1,%2],[%3,%2],[%3,%4],[%1,%4],[%1,%2]]]}}]})")
                                     .arg(x0 - 100, 0, 'f', 3)
                                     .arg(y0 - 100, 0, 'f', 3)
                                     .arg(x0 + 100, 0, 'f', 3)
                                     .arg(y0 + 100, 0, 'f', 3)
                                     .toUtf8()
                                     .constData());
  const std::unique_ptr<TGISLayer> layer = CreateGISLayerForFile(json, QStringLiteral("Dummy"));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->EPSG(), 25832);
  struct Case {
    double X, Y;
    qint32 EPSG;
    bool Found;
  };
  const Case cases[] = {
      {9.0, 50.0, 4326, true},   // converted into the layer's system
      {9.01, 50.0, 4326, false}, // some 700 m east
      {x0, y0, 25832, true},     // the layer's own system
      {x0, y0, 0, true},         // 0: taken as the layer's
      {9.0, 50.0, 0, false},     //
      {9.0, 50.0, 999999, false},  // a code no system has
  };
  for (const Case& c : cases) {
    QVariant value;
    EXPECT_EQ(converter.GetFieldValueFromLayer(c.X, c.Y, layer.get(), {QStringLiteral("POS")}, value, c.EPSG), c.Found)
        << c.X << " " << c.EPSG;
    if (c.Found) { EXPECT_EQ(value.toInt(), 7); }
    QVariant fromFile;
    EXPECT_EQ(converter.GetFieldValueFromGISFile(c.X, c.Y, json, {QStringLiteral("POS")}, fromFile, c.EPSG), c.Found);
    EXPECT_EQ(fromFile, value);
  }

  // Pixel layers: the band counted from 0; true wherever the point is.
  const QString terrain = WriteTerrain(dir);
  const std::unique_ptr<TGISLayer> pixel = CreateGISLayerForFile(terrain, QStringLiteral("Dummy"));
  ASSERT_NE(dynamic_cast<TGIS_LayerPixel*>(pixel.get()), nullptr);
  QVariant cell;
  EXPECT_TRUE(converter.GetFieldValueFromLayer(1015, 2005, pixel.get(), {0}, cell, 0));
  EXPECT_NEAR(cell.toDouble(), 121.7, 1e-4);
  QVariant outside;
  EXPECT_TRUE(converter.GetFieldValueFromLayer(5000, 5000, pixel.get(), {0}, outside, 0));
  EXPECT_FALSE(outside.isValid());
  EXPECT_TRUE(converter.GetFieldValueFromGISFile(1015, 2005, terrain, {0}, cell, 0));
  // The form with a layer answers for vector layers only.
  EXPECT_FALSE(converter.GetFieldValueFromGISFile(1015, 2005, pixel.get(), {0}, cell, 0));
  EXPECT_TRUE(converter.GetFieldValueFromGISFile(x0, y0, layer.get(), {QStringLiteral("POS")}, cell, 0));

  try {
    converter.GetFieldValueFromGISFile(0, 0, dir.filePath(QStringLiteral("none.shp")), {QStringLiteral("POS")}, cell, 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
  }
  const QString text = WriteText(dir.path(), "notes.txt", "\x01\x02 nothing of GIS");
  EXPECT_THROW(converter.GetFieldValueFromGISFile(0, 0, text, {QStringLiteral("POS")}, cell, 0), EVardokError);
}
