#include "gis/coordinates/format_converter.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

[[noreturn]] void RaiseGIS(const QString& AText) { GISRaise(AText); }

void PrepareGDAL() { GISPrepareGDAL(); }

// A coordinate system by EPSG code with east/longitude first; nil for an unknown code.
OGRSpatialReferenceH CreateEPSGSystem(qint32 AEPSG) {
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  if (AEPSG <= 0 || OSRImportFromEPSG(srs, AEPSG) != OGRERR_NONE) {
    OSRDestroySpatialReference(srs);
    return nullptr;
  }
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

void TransformGeometry(OGRGeometryH AGeometry, qint32 ASource, qint32 ATarget) {
  TGIS_Transformations::Geometry(ASource, ATarget, AGeometry);
}

struct TGeometryOwner {
  OGRGeometryH G = nullptr;
  ~TGeometryOwner() {
    if (G) OGR_G_DestroyGeometry(G);
  }
};

struct TFormat {
  const char* Extension;
  const char* Driver;
  const char* LayerOption;  // nil: none
};

constexpr TFormat kFormats[] = {
    {"json", "GeoJSON", nullptr},        {"geojson", "GeoJSON", nullptr},
    {"shp", "ESRI Shapefile", "ENCODING=UTF-8"}, {"gpkg", "GPKG", nullptr},
    {"kml", "KML", nullptr},             {"gml", "GML", nullptr},
    {"csv", "CSV", "GEOMETRY=AS_WKT"},
};

}  // namespace

QString TEGISFormatConverter::CoordConvertGeometry(const QString& AWKT, qint32 ASourceEPSG, qint32 ATargetEPSG) {
  if (ATargetEPSG == 0 || ATargetEPSG == ASourceEPSG) return AWKT;
  PrepareGDAL();
  QByteArray text = AWKT.toUtf8();
  char* cursor = text.data();
  TGeometryOwner geometry;
  CPLErrorReset();
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &geometry.G) != OGRERR_NONE || !geometry.G)
    RaiseGIS(QStringLiteral("The text is no valid WKT geometry: %1").arg(AWKT.left(80)));
  TransformGeometry(geometry.G, ASourceEPSG, ATargetEPSG);
  char* out = nullptr;
  if (OGR_G_ExportToWkt(geometry.G, &out) != OGRERR_NONE || !out) {
    CPLFree(out);
    RaiseGIS(QStringLiteral("The geometry cannot be written as WKT."));
  }
  const QString result = QString::fromUtf8(out);
  CPLFree(out);
  return result;
}

void TEGISFormatConverter::CoordConvert2D(double& AX, double& AY, qint32 ASourceEPSG, qint32 ATargetEPSG) {
  if (ATargetEPSG == 0 || ATargetEPSG == ASourceEPSG) return;
  TGIS_Transformations::Point(ASourceEPSG, ATargetEPSG, AX, AY);
}

bool ExportGISLayerToFile(const TGIS_LayerVector& ALayer, const QString& AFileName, qint32 ATargetEPSG) {
  PrepareGDAL();
  const QString extension = ExtractFileExtNoDot(AFileName).toLower();
  const TFormat* format = nullptr;
  for (const TFormat& f : kFormats)
    if (extension == QLatin1String(f.Extension)) format = &f;
  if (!format) throw EVardokError::CreateStr(QStringLiteral("No GIS file format is known for the file %1.").arg(AFileName));
  GDALDriverH driver = GDALGetDriverByName(format->Driver);
  if (!driver) throw EVardokError::CreateStr(QStringLiteral("The GIS file format %1 is not available.").arg(QLatin1String(format->Driver)));

  const qint32 source = ALayer.EPSG();
  const qint32 target = ATargetEPSG == 0 ? source : ATargetEPSG;
  const QByteArray path = QFile::encodeName(AFileName);
  // A file of that name (the worker's empty temporary file, an earlier export) is replaced.
  if (QFileInfo::exists(AFileName)) {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const bool deleted = GDALDeleteDataset(driver, path.constData()) == CE_None;
    CPLPopErrorHandler();
    if (!deleted) QFile::remove(AFileName);
  }
  CPLErrorReset();
  GDALDatasetH ds = GDALCreate(driver, path.constData(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!ds) RaiseGIS(QStringLiteral("The file %1 cannot be created.").arg(AFileName));
  bool closed = false;
  auto close = [&] {
    if (!closed) GDALClose(ds);
    closed = true;
  };
  try {
    OGRSpatialReferenceH srs = target > 0 ? CreateEPSGSystem(target) : nullptr;
    if (target > 0 && !srs) RaiseGIS(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(target));
    char** options = format->LayerOption ? CSLAddString(nullptr, format->LayerOption) : nullptr;
    const QByteArray layerName = QFileInfo(AFileName).completeBaseName().toUtf8();
    OGRLayerH layer = GDALDatasetCreateLayer(ds, layerName.constData(), srs, wkbUnknown, options);
    CSLDestroy(options);
    if (srs) OSRRelease(srs);
    if (!layer) RaiseGIS(QStringLiteral("The layer of the file %1 cannot be created.").arg(AFileName));
    OGRFeatureDefnH sourceDefn = OGR_L_GetLayerDefn(ALayer.Handle());
    for (int f = 0; f < OGR_FD_GetFieldCount(sourceDefn); ++f) {
      const OGRErr err = OGR_L_CreateField(layer, OGR_FD_GetFieldDefn(sourceDefn, f), TRUE);
      if (err != OGRERR_NONE)
        RaiseGIS(QStringLiteral("The field %1 cannot be written to %2.")
                     .arg(QString::fromUtf8(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(sourceDefn, f))), AFileName));
    }
    const bool transaction = GDALDatasetStartTransaction(ds, FALSE) == OGRERR_NONE;
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    OGRLayerH sourceLayer = ALayer.Handle();
    OGR_L_ResetReading(sourceLayer);
    while (OGRFeatureH input = OGR_L_GetNextFeature(sourceLayer)) {
      const qint32 shape = ALayer.IndexOfUid(OGR_F_GetFID(input));
      if (shape < 0 || ALayer.IsHidden(shape)) {
        OGR_F_Destroy(input);
        continue;
      }
      OGRFeatureH feature = OGR_F_Create(defn);
      OGR_F_SetFrom(feature, input, TRUE);
      OGR_F_Destroy(input);
      OGR_F_SetFID(feature, OGRNullFID);
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
      try {
        if (geometry && source > 0 && target != source) TransformGeometry(geometry, source, target);
      } catch (...) {
        OGR_F_Destroy(feature);
        throw;
      }
      const OGRErr err = OGR_L_CreateFeature(layer, feature);
      OGR_F_Destroy(feature);
      if (err != OGRERR_NONE) RaiseGIS(QStringLiteral("A shape cannot be written to %1.").arg(AFileName));
    }
    if (transaction && GDALDatasetCommitTransaction(ds) != OGRERR_NONE)
      RaiseGIS(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
    CPLErrorReset();
    close();
    if (CPLGetLastErrorType() >= CE_Failure) RaiseGIS(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
  } catch (...) {
    close();
    throw;
  }
  QFile::remove(ChangeFileExtension(AFileName, QStringLiteral(".fld")));
  return true;
}

namespace {

void CheckFileExists(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
}

}  // namespace

bool TEGISFormatConverter::GetFieldValueFromGISFile(double AX, double AY, const QString& AFileName,
                                                    const QString& AFieldNames, QString& AValue) {
  AValue.clear();
  CheckFileExists(AFileName);
  PrepareGDAL();
  GDALDatasetH ds = GDALOpenEx(QFile::encodeName(AFileName).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                               nullptr, nullptr, nullptr);
  if (!ds) RaiseGIS(QStringLiteral("Cannot open the GIS file ") + AFileName);
  bool found = false;
  OGRLayerH layer = GDALDatasetGetLayerCount(ds) > 0 ? GDALDatasetGetLayer(ds, 0) : nullptr;
  qint32 field = -1;
  if (layer) {
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (const QString& name : AFieldNames.split(u',', Qt::SkipEmptyParts)) {
      field = OGR_FD_GetFieldIndex(defn, name.trimmed().toUtf8().constData());
      if (field >= 0) break;
    }
  }
  if (layer && field >= 0) {
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, AX, AY);
    OGR_L_SetSpatialFilter(layer, point);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
      if (geometry && OGR_G_Contains(geometry, point) && OGR_F_IsFieldSetAndNotNull(feature, field)) {
        AValue = QString::fromUtf8(OGR_F_GetFieldAsString(feature, field));
        found = true;
      }
      OGR_F_Destroy(feature);
      if (found) break;
    }
    OGR_L_SetSpatialFilter(layer, nullptr);
    OGR_G_DestroyGeometry(point);
  }
  GDALClose(ds);
  return found;
}

bool ReadRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue) {
  CheckFileExists(AFileName);
  PrepareGDAL();
  GDALDatasetH ds = GDALOpenEx(QFile::encodeName(AFileName).constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr,
                               nullptr, nullptr);
  if (!ds) RaiseGIS(QStringLiteral("Cannot open the terrain model ") + AFileName);
  bool ok = false;
  double transform[6];
  double inverse[6];
  if (GDALGetRasterCount(ds) > 0 && GDALGetGeoTransform(ds, transform) == CE_None &&
      GDALInvGeoTransform(transform, inverse)) {
    const double px = inverse[0] + inverse[1] * AX + inverse[2] * AY;
    const double py = inverse[3] + inverse[4] * AX + inverse[5] * AY;
    // Truncation toward zero would take -0.5 into column 0.
    const int col = int(std::floor(px));
    const int row = int(std::floor(py));
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    if (col >= 0 && row >= 0 && col < GDALGetRasterXSize(ds) && row < GDALGetRasterYSize(ds)) {
      double value = 0;
      if (GDALRasterIO(band, GF_Read, col, row, 1, 1, &value, 1, 1, GDT_Float64, 0, 0) == CE_None) {
        int hasNoData = 0;
        const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
        ok = !(hasNoData && value == noData) && std::isfinite(value);
        if (ok) AValue = value;
      }
    }
  }
  GDALClose(ds);
  return ok;
}
