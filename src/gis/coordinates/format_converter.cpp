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
#include <map>
#include <mutex>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "gis/generators/gis_layer_vector.h"

namespace {

[[noreturn]] void RaiseGIS(const QString& AText) {
  const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
  throw EVardokError::CreateStr(detail.isEmpty() ? AText : AText + QStringLiteral(" (") + detail + u')');
}

// GDAL's messages reach our errors, not the standard error stream.
void PrepareGDAL() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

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

// One transformation per pair of codes for the life of the process. A transformation
// object is not safe to share between threads: it is used under the cache's lock.
class TTransformationCache {
 public:
  ~TTransformationCache() {
    for (auto& [pair, ct] : FItems) OCTDestroyCoordinateTransformation(ct);
  }
  std::mutex Lock;
  // Under Lock; raises for an unknown code or a pair without transformation.
  OGRCoordinateTransformationH Get(qint32 ASource, qint32 ATarget) {
    const auto key = std::make_pair(ASource, ATarget);
    if (auto it = FItems.find(key); it != FItems.end()) return it->second;
    CPLErrorReset();
    OGRSpatialReferenceH from = CreateEPSGSystem(ASource);
    if (!from) RaiseGIS(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(ASource));
    OGRSpatialReferenceH to = CreateEPSGSystem(ATarget);
    if (!to) {
      OSRDestroySpatialReference(from);
      RaiseGIS(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(ATarget));
    }
    OGRCoordinateTransformationH ct = OCTNewCoordinateTransformation(from, to);
    OSRDestroySpatialReference(from);
    OSRDestroySpatialReference(to);
    if (!ct)
      RaiseGIS(QStringLiteral("There is no transformation from EPSG:%1 to EPSG:%2.").arg(ASource).arg(ATarget));
    FItems.emplace(key, ct);
    return ct;
  }

 private:
  std::map<std::pair<qint32, qint32>, OGRCoordinateTransformationH> FItems;
};

TTransformationCache& Transformations() {
  static TTransformationCache cache;
  return cache;
}

// Transforms the geometry in place.
void TransformGeometry(OGRGeometryH AGeometry, qint32 ASource, qint32 ATarget) {
  TTransformationCache& cache = Transformations();
  std::lock_guard<std::mutex> guard(cache.Lock);
  OGRCoordinateTransformationH ct = cache.Get(ASource, ATarget);
  CPLErrorReset();
  if (OGR_G_Transform(AGeometry, ct) != OGRERR_NONE)
    RaiseGIS(QStringLiteral("The geometry cannot be transformed from EPSG:%1 to EPSG:%2.").arg(ASource).arg(ATarget));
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
  PrepareGDAL();
  TTransformationCache& cache = Transformations();
  std::lock_guard<std::mutex> guard(cache.Lock);
  OGRCoordinateTransformationH ct = cache.Get(ASourceEPSG, ATargetEPSG);
  double x = AX, y = AY;
  CPLErrorReset();
  if (!OCTTransform(ct, 1, &x, &y, nullptr) || !std::isfinite(x) || !std::isfinite(y))
    RaiseGIS(QStringLiteral("The point cannot be transformed from EPSG:%1 to EPSG:%2.").arg(ASourceEPSG).arg(ATargetEPSG));
  AX = x;
  AY = y;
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
    for (const TGIS_LayerVector::TField& f : ALayer.Fields()) {
      OGRFieldDefnH field = OGR_Fld_Create(f.Name.toUtf8().constData(), OFTString);
      if (f.Width > 0) OGR_Fld_SetWidth(field, f.Width);
      const OGRErr err = OGR_L_CreateField(layer, field, TRUE);
      OGR_Fld_Destroy(field);
      if (err != OGRERR_NONE) RaiseGIS(QStringLiteral("The field %1 cannot be written to %2.").arg(f.Name, AFileName));
    }
    const bool transaction = GDALDatasetStartTransaction(ds, FALSE) == OGRERR_NONE;
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (qint32 i = 0; i < ALayer.ShapeCount(); ++i) {
      OGRFeatureH feature = OGR_F_Create(defn);
      for (qint32 f = 0; f < ALayer.Fields().size(); ++f)
        OGR_F_SetFieldString(feature, f, ALayer.FieldValue(i, f).toUtf8().constData());
      OGRGeometryH geometry = OGR_G_Clone(ALayer.Geometry(i));
      try {
        if (source > 0 && target != source) TransformGeometry(geometry, source, target);
      } catch (...) {
        OGR_G_DestroyGeometry(geometry);
        OGR_F_Destroy(feature);
        throw;
      }
      OGR_F_SetGeometryDirectly(feature, geometry);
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
