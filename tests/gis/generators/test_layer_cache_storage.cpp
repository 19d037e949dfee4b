// Kernel vector layers written into an SQLite cache file and read back, and the default
// style of point layers.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <limits>

#include "gis/generators/layer_cache_storage.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

// Writes small vector layers into a temporary SQLite file, reads them back under the name "L_"
// plus the hash, and compares shapes, fields and coordinate system. The sample layer built here
// carries the awkward cases: a deleted field, a text with quotes, a value that was never set and a
// hidden shape. Further tests cover replacing a stored layer, input that yields no layer, and the
// default point style. The caller owns the returned layer.
std::unique_ptr<TGIS_LayerVector> Sample() {
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(3857);
  layer->AddField(QStringLiteral("NAME"), gisFieldString, 20, 0);
  layer->AddField(QStringLiteral("DEPTH"), gisFieldFloat, 10, 2);
  layer->AddField(QStringLiteral("GONE"), gisFieldString, 5, 0);
  layer->DeleteField(QStringLiteral("GONE"));
  const qint32 a = layer->AddPoint(1287688.35, 6160000.5);
  layer->SetFieldValue(a, QStringLiteral("NAME"), QStringLiteral("B 'one'"));
  layer->SetFieldValue(a, QStringLiteral("DEPTH"), QStringLiteral("12.25"));
  const qint32 b = layer->AddShapeFromWKT(QStringLiteral("POLYGON ((0 0, 10 0, 10 10, 0 0))"));
  layer->SetFieldValue(b, QStringLiteral("NAME"), QStringLiteral("Area"));
  const qint32 hidden = layer->AddPoint(5, 5);
  layer->SetHidden(hidden, true);
  return layer;
}

TEST(LayerCacheStorage, ShapesFieldsAndSystemComeBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("MapCache_1.db"));
  auto layer = Sample();
  QList<qint32> positions;
  ASSERT_TRUE(WriteLayerToCacheDatabase(5, layer.get(), file, [&](qint32 APos, qint32 AEnd, bool&) {
    positions.append(APos);
    // The end value counts all three shapes, the hidden one included, although only two are
    // stored.
    EXPECT_EQ(AEnd, 3);
  }));
  EXPECT_EQ(positions.last(), 3);
  auto back = ReadLayerFromCacheDatabase(QStringLiteral("L_5"), file);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->EPSG(), 3857);
  ASSERT_EQ(back->ShapeCount(), 2);  // the hidden shape is not stored
  EXPECT_EQ(back->FindField(QStringLiteral("GONE")), -1);
  EXPECT_EQ(back->FieldInfo(QStringLiteral("DEPTH"))->FieldType, gisFieldFloat);
  // The single quotes must survive the way through SQL unchanged.
  EXPECT_EQ(back->FieldValue(0, QStringLiteral("NAME")), QStringLiteral("B 'one'"));
  EXPECT_DOUBLE_EQ(back->FieldVariant(0, QStringLiteral("DEPTH")).toDouble(), 12.25);
  EXPECT_EQ(back->GeometryWKT(0), layer->GeometryWKT(0));
  EXPECT_EQ(back->GeometryWKT(1), layer->GeometryWKT(1));
  // The second shape never got a depth, and it must come back empty rather than as 0.
  EXPECT_TRUE(back->FieldValue(1, QStringLiteral("DEPTH")).isEmpty());

  // The tables the cache checks, and the registry row.
  {
    // Database and query live in their own block because Qt wants both gone before removeDatabase
    // drops the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    for (const char* t : {"L_5_GEO", "L_5_FEA", "L_5_IDX", "ttkGISLayerSQL"})
      EXPECT_TRUE(db.tables().contains(QString::fromLatin1(t))) << t;
    QSqlQuery q(QStringLiteral("SELECT COUNT(NAME) FROM ttkGISLayerSQL WHERE NAME='L_5'"), db);
    ASSERT_TRUE(q.next());
    // COUNT(NAME) must be 1: the registry holds one row for the stored layer.
    EXPECT_EQ(q.value(0).toInt(), 1);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("check"));

  // Writing again replaces the stored layer.
  auto one = std::make_unique<TGIS_LayerVector>();
  one->AddPoint(1, 2);
  ASSERT_TRUE(WriteLayerToCacheDatabase(5, one.get(), file));
  // One shape instead of the earlier two shows that the old rows were replaced and not added to.
  EXPECT_EQ(ReadLayerFromCacheDatabase(QStringLiteral("L_5"), file)->ShapeCount(), 1);
  // The smallest hash keeps its sign.
  ASSERT_TRUE(WriteLayerToCacheDatabase(std::numeric_limits<qint32>::min(), one.get(), file));
  EXPECT_NE(ReadLayerFromCacheDatabase(QStringLiteral("L_-2147483648"), file), nullptr);
}

TEST(LayerCacheStorage, WhatIsNoStoredLayer) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("c.db"));
  TGIS_LayerPixel pixel;
  // A pixel layer has no shapes to store, so the call returns false.
  EXPECT_FALSE(WriteLayerToCacheDatabase(1, &pixel, file));
  EXPECT_EQ(ReadLayerFromCacheDatabase(QStringLiteral("L_1"), file), nullptr);  // no file
  auto layer = Sample();
  ASSERT_TRUE(WriteLayerToCacheDatabase(1, layer.get(), file));
  EXPECT_EQ(ReadLayerFromCacheDatabase(QStringLiteral("L_2"), file), nullptr);
  // The name is looked up as a whole, so quote and condition are merely part of a name that no
  // layer has.
  EXPECT_EQ(ReadLayerFromCacheDatabase(QStringLiteral("L_1\" OR 1=1 --"), file), nullptr);
}

TEST(LayerCacheStorage, DefaultPointStyle) {
  TGIS_LayerVector layer;
  // One setting that the style replaces, 3 by 120, and one unknown key that it has to leave alone.
  layer.ParamsList.LoadFromText(QStringLiteral("Marker.Size=3\r\nMyKey=kept"));
  SetDefaultPointLayerStyle(layer);
  const TGIS_LayerParams& p = layer.ParamsList;
  EXPECT_EQ(p.Text(QStringLiteral("Marker.Style")), QStringLiteral("Circle"));
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.Size"), 0), 120);
  // The value is negative, so it must be read as a signed number.
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.SmartSize"), 0), -8);
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.OutlineWidth"), 0), 2);
  EXPECT_EQ(p.Color(QStringLiteral("Line.OutlineColor"), 0), 0xFF000000u);
  EXPECT_EQ(p.Color(QStringLiteral("Label.Color"), 0), 0xFFD3D3D3u);
  EXPECT_EQ(p.Text(QStringLiteral("MyKey")), QStringLiteral("kept"));
}

}  // namespace
