/*
 * Puts small GIS inputs on disk so that map tests can read real files instead of mocked layers.
 * Both writers follow the same path: prepare GDAL, create the dataset, attach the system of the
 * given EPSG code, write the content and close. The file is complete only after the close, so it
 * should be opened for reading once the writer has returned. The writers share no state, and
 * failures are reported as gtest failures in the calling test.
 */
#pragma once
// GIS files the map tests read, written through GDAL: polygon shapefiles with the
// fields INVID and NAME, and georeferenced RGB GeoTIFFs.

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QColor>
#include <QFile>
#include <QString>
#include <functional>
#include <vector>

#include "gis/kernel/gis_gdal.h"

// WKT has to describe a polygon, because the layer is created as wkbPolygon.
struct TTestShape {
  QString Invid, Name, WKT;
};

inline void WritePolygonShapefile(const QString& AFileName, qint32 AEPSG, const std::vector<TTestShape>& AShapes) {
  GISPrepareGDAL();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), QFile::encodeName(AFileName).constData(), 0, 0,
                               0, GDT_Unknown, nullptr);
  // ASSERT_NE leaves only this function, which is why the writer has to return void.
  ASSERT_NE(ds, nullptr);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, AEPSG);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "shapes", srs, wkbPolygon, nullptr);
  OSRDestroySpatialReference(srs);
  // The creation order fixes the field indices: INVID becomes 0 and NAME becomes 1, the numbers
  // used when the features are filled.
  for (const char* name : {"INVID", "NAME"}) {
    OGRFieldDefnH field = OGR_Fld_Create(name, OFTString);
    OGR_Fld_SetWidth(field, 20);
    OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
  }
  for (const TTestShape& s : AShapes) {
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(feature, 0, s.Invid.toUtf8().constData());
    OGR_F_SetFieldString(feature, 1, s.Name.toUtf8().constData());
    // The byte array has to outlive the parse, since text points into it. GDAL moves that pointer
    // forward and leaves the characters alone, so casting the const away is harmless.
    const QByteArray wkt = s.WKT.toLatin1();
    char* text = const_cast<char*>(wkt.constData());
    OGRGeometryH geometry = nullptr;
    OGR_G_CreateFromWkt(&text, nullptr, &geometry);
    // The feature takes over the geometry, so OGR_F_Destroy frees both and the geometry must not
    // be destroyed separately.
    OGR_F_SetGeometryDirectly(feature, geometry);
    EXPECT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE) << s.Invid.toStdString();
    OGR_F_Destroy(feature);
  }
  GDALClose(ds);
}

// AColumns x ARows cells of ACellSize from the top left (AX, AY); each cell's colour
// from AColour(column, row).
inline void WriteRGBGeoTIFF(const QString& AFileName, qint32 AEPSG, double AX, double AY, double ACellSize,
                            qint32 AColumns, qint32 ARows, const std::function<QRgb(qint32, qint32)>& AColour) {
  GISPrepareGDAL();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(AFileName).constData(), AColumns, ARows,
                               3, GDT_Byte, nullptr);
  ASSERT_NE(ds, nullptr);
  // The row step is negative because rows run downwards from the top edge. With AY = 2000 and
  // cells of 10, row 3 starts at 2000 - 3 * 10 = 1970.
  double transform[6] = {AX, ACellSize, 0, AY, 0, -ACellSize};
  GDALSetGeoTransform(ds, transform);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, AEPSG);
  GDALSetSpatialRef(ds, srs);
  OSRDestroySpatialReference(srs);
  // One buffer serves all three bands in turn; each pass overwrites every cell before it is
  // written out.
  std::vector<GByte> band(size_t(AColumns) * size_t(ARows));
  for (int b = 0; b < 3; ++b) {
    for (qint32 r = 0; r < ARows; ++r)
      for (qint32 c = 0; c < AColumns; ++c) {
        // AColour is asked once per band, three times for each cell, so it has to give the same
        // colour for the same cell every time.
        const QRgb colour = AColour(c, r);
        band[size_t(r) * size_t(AColumns) + size_t(c)] = GByte(b == 0 ? qRed(colour) : b == 1 ? qGreen(colour) : qBlue(colour));
      }
    GDALRasterBandH h = GDALGetRasterBand(ds, b + 1);
    GDALSetRasterColorInterpretation(h, b == 0 ? GCI_RedBand : b == 1 ? GCI_GreenBand : GCI_BlueBand);
    EXPECT_EQ(GDALRasterIO(h, GF_Write, 0, 0, AColumns, ARows, band.data(), AColumns, ARows, GDT_Byte, 0, 0), CE_None);
  }
  GDALClose(ds);
}
