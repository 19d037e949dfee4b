#include "gis/coordinates/gis_files.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstring>
#include <vector>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_gdal.h"

namespace {

struct TFormat {
  const char* Extension;
  const char* Driver;
  const char* LayerOption;    // nil: none
  const char* DatasetOption;  // nil: none
};

constexpr TFormat kVectorFormats[] = {
    {"json", "GeoJSON", nullptr, nullptr},
    {"geojson", "GeoJSON", nullptr, nullptr},
    {"shp", "ESRI Shapefile", "ENCODING=UTF-8", nullptr},
    {"gpkg", "GPKG", nullptr, nullptr},
    {"kml", "KML", nullptr, nullptr},
    {"gml", "GML", nullptr, nullptr},
    {"mif", "MapInfo File", nullptr, "FORMAT=MIF"},
    {"tab", "MapInfo File", nullptr, nullptr},
    {"csv", "CSV", "GEOMETRY=AS_WKT", nullptr},
};

const TFormat* FormatOfDriver(const QString& ADriver, const QString& AExtension) {
  for (const TFormat& f : kVectorFormats)
    if (ADriver == QLatin1String(f.Driver) && AExtension == QLatin1String(f.Extension)) return &f;
  for (const TFormat& f : kVectorFormats)
    if (ADriver == QLatin1String(f.Driver)) return &f;
  return nullptr;
}

TGIS_FieldType KernelFieldType(OGRFieldDefnH AField) {
  switch (OGR_Fld_GetType(AField)) {
    case OFTInteger:
      return OGR_Fld_GetSubType(AField) == OFSTBoolean ? gisFieldBoolean : gisFieldNumber;
    case OFTInteger64:
      return gisFieldNumber;
    case OFTReal:
      return gisFieldFloat;
    case OFTDate:
    case OFTDateTime:
      return gisFieldDate;
    default:
      return gisFieldString;
  }
}

QVariant FeatureValue(OGRFeatureH AFeature, int AIndex, TGIS_FieldType AType) {
  switch (AType) {
    case gisFieldNumber:
      return QVariant(qint64(OGR_F_GetFieldAsInteger64(AFeature, AIndex)));
    case gisFieldFloat:
      return QVariant(OGR_F_GetFieldAsDouble(AFeature, AIndex));
    case gisFieldBoolean:
      return QVariant(OGR_F_GetFieldAsInteger(AFeature, AIndex) != 0);
    case gisFieldDate: {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, tz = 0;
      float s = 0;
      if (!OGR_F_GetFieldAsDateTimeEx(AFeature, AIndex, &y, &mo, &d, &h, &mi, &s, &tz)) return QVariant();
      const QDateTime value(QDate(y, mo, d), QTime(h, mi, int(s)));
      return value.isValid() ? QVariant(value) : QVariant();
    }
    default:
      return QVariant(QString::fromUtf8(OGR_F_GetFieldAsString(AFeature, AIndex)));
  }
}

OGRwkbGeometryType FileGeometryType(quint8 AKinds) {
  switch (AKinds) {
    case gisShapePoint:
      return wkbPoint;
    case gisShapeMultiPoint:
      return wkbMultiPoint;
    case gisShapeArc:
      return wkbLineString;
    case gisShapePolygon:
      return wkbPolygon;
    default:
      return wkbUnknown;
  }
}

// The text formats a document held in memory may be read as; none of them reads other
// files or the network.
const char* const kDocumentDrivers[] = {"GeoJSON", "GML", "KML", "CSV", "DXF", nullptr};

}  // namespace

OGRGeometryH GISParseWKT(const QString& AWKT) {
  GISPrepareGDAL();
  QString text = AWKT.trimmed();
  if (text.startsWith(QLatin1String("SRID="), Qt::CaseInsensitive)) text = text.mid(text.indexOf(u';') + 1);
  QByteArray bytes = text.toUtf8();
  char* cursor = bytes.data();
  OGRGeometryH geometry = nullptr;
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &geometry) != OGRERR_NONE || !geometry) {
    if (geometry) OGR_G_DestroyGeometry(geometry);
    qWarning("Not a WKT geometry: %s", qUtf8Printable(AWKT.left(80)));
    return nullptr;
  }
  return geometry;
}

QString GISGeometryToWKT(OGRGeometryH AGeometry) {
  char* out = nullptr;
  QString result;
  if (AGeometry && OGR_G_ExportToWkt(AGeometry, &out) == OGRERR_NONE && out) result = QString::fromUtf8(out);
  CPLFree(out);
  return result;
}

QString GISVectorDriverOfFile(const QString& AFileName) {
  const QString extension = ExtractFileExtNoDot(AFileName).toLower();
  for (const TFormat& f : kVectorFormats)
    if (extension == QLatin1String(f.Extension)) return QString::fromLatin1(f.Driver);
  return QString();
}

bool GISIsRasterFile(const QString& AFileName) {
  const QString extension = ExtractFileExtNoDot(AFileName).toLower();
  return extension == QLatin1String("tif") || extension == QLatin1String("tiff");
}

namespace {

std::unique_ptr<TGIS_LayerVector> ReadDataset(const QByteArray& APath, const QString& AName,
                                              const char* const* ADrivers) {
  GISPrepareGDAL();
  GDALDatasetH ds = GDALOpenEx(APath.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, ADrivers, nullptr, nullptr);
  if (!ds) return nullptr;
  struct TClose {
    GDALDatasetH D;
    ~TClose() { GDALClose(D); }
  } close{ds};
  if (GDALDatasetGetLayerCount(ds) < 1) return nullptr;
  OGRLayerH source = GDALDatasetGetLayer(ds, 0);
  if (!source) return nullptr;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->Name = AName;
  layer->Caption = AName;
  if (OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(source)) {
    char* wkt = nullptr;
    if (OSRExportToWkt(srs, &wkt) == OGRERR_NONE && wkt)
      if (auto cs = TGIS_CoordinateSystem::FromWKT(QString::fromUtf8(wkt))) layer->SetEPSG(cs->EPSG());
    CPLFree(wkt);
  }
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(source);
  struct TField {
    int Index;
    QString Name;
    TGIS_FieldType Type;
  };
  std::vector<TField> fields;
  for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i) {
    OGRFieldDefnH field = OGR_FD_GetFieldDefn(defn, i);
    const QString name = QString::fromUtf8(OGR_Fld_GetNameRef(field));
    const TGIS_FieldType type = KernelFieldType(field);
    try {
      layer->AddField(name, type, OGR_Fld_GetWidth(field), OGR_Fld_GetPrecision(field));
      fields.push_back({i, name, type});
    } catch (const EVardokError&) {
      // A second field of the same name (case ignored) or one without name is left out.
    }
  }
  OGR_L_ResetReading(source);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(source)) {
    struct TFree {
      OGRFeatureH F;
      ~TFree() { OGR_F_Destroy(F); }
    } free{feature};
    const qint32 shape = layer->AddShape(OGR_F_GetGeometryRef(feature));
    if (shape < 0) continue;
    for (const TField& f : fields)
      if (OGR_F_IsFieldSetAndNotNull(feature, f.Index))
        layer->SetFieldVariant(shape, f.Name, FeatureValue(feature, f.Index, f.Type));
  }
  return layer;
}

}  // namespace

std::unique_ptr<TGIS_LayerVector> ReadGISVectorDataset(const QString& APath, const QString& AName) {
  // The vector formats a map layer is read from: a VRT and the other formats that name
  // further sources of their own (a connection text, a remote service, another driver)
  // are none of them.
  static const char* const kVectorFileDrivers[] = {"ESRI Shapefile", "GeoJSON", "GPKG", "LIBKML",   "KML",
                                                   "GML",            "CSV",     "DXF",  "MapInfo File", nullptr};
  return ReadDataset(GISLocalPath(APath), AName, kVectorFileDrivers);
}

std::unique_ptr<TGIS_LayerVector> ReadGISVectorLayer(const QByteArray& AData, const QString& AName) {
  static std::atomic<quint64> counter{0};
  const QByteArray path = "/vsimem/vardok_document_" + QByteArray::number(++counter);
  GISPrepareGDAL();
  // The buffer stays ours: GDAL reads it in place and the name is unlinked on every path.
  VSILFILE* file = VSIFileFromMemBuffer(path.constData(),
                                        reinterpret_cast<GByte*>(const_cast<char*>(AData.constData())),
                                        vsi_l_offset(AData.size()), FALSE);
  if (!file) return nullptr;
  VSIFCloseL(file);
  struct TUnlink {
    const QByteArray& P;
    ~TUnlink() { VSIUnlink(P.constData()); }
  } unlink{path};
  return ReadDataset(path, AName, kDocumentDrivers);
}

namespace {

// The fields of both are the same, one for one: names, types, widths and precisions, and
// so is the number of geometry fields.
bool SameFields(OGRFeatureDefnH A, OGRFeatureDefnH B) {
  if (OGR_FD_GetFieldCount(A) != OGR_FD_GetFieldCount(B) || OGR_FD_GetGeomFieldCount(A) != OGR_FD_GetGeomFieldCount(B))
    return false;
  for (int i = 0; i < OGR_FD_GetFieldCount(A); ++i) {
    OGRFieldDefnH a = OGR_FD_GetFieldDefn(A, i), b = OGR_FD_GetFieldDefn(B, i);
    if (std::strcmp(OGR_Fld_GetNameRef(a), OGR_Fld_GetNameRef(b)) != 0 || OGR_Fld_GetType(a) != OGR_Fld_GetType(b) ||
        OGR_Fld_GetSubType(a) != OGR_Fld_GetSubType(b) || OGR_Fld_GetWidth(a) != OGR_Fld_GetWidth(b) ||
        OGR_Fld_GetPrecision(a) != OGR_Fld_GetPrecision(b))
      return false;
  }
  return true;
}

}  // namespace

void CheckGeoJSONSystem(const TGIS_LayerVector& ALayer, qint32 AFileEPSG, const QString& AFileName) {
  if (AFileEPSG == 0 && ALayer.ShapeCount() > 0)
    throw EVardokError::CreateStr(
        QStringLiteral("The shapes have no coordinate system, so the GeoJSON file %1 cannot name one; without it they "
                       "would be read as WGS 84 degrees. Give the objects or the map a coordinate system.")
            .arg(AFileName));
}

void WriteGISVectorFile(const TGIS_LayerVector& ALayer, const QString& AFileName, const QString& ADriver,
                        qint32 AFileEPSG, quint8 AKinds, const TGISGeometryConversion& AConvert) {
  GISPrepareGDAL();
  const QByteArray driverName = ADriver.toLatin1();
  GDALDriverH driver = GDALGetDriverByName(driverName.constData());
  if (!driver) throw EVardokError::CreateStr(QStringLiteral("The GIS file format %1 is not available.").arg(ADriver));
  const TFormat* format = FormatOfDriver(ADriver, ExtractFileExtNoDot(AFileName).toLower());
  // Refused before a file is made.
  if (ADriver == u"GeoJSON") CheckGeoJSONSystem(ALayer, AFileEPSG, AFileName);
  const QByteArray path = GISLocalPath(AFileName);
  // A file of that name (the worker's empty temporary file, an earlier export) is replaced.
  if (QFileInfo::exists(AFileName)) {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const bool deleted = GDALDeleteDataset(driver, path.constData()) == CE_None;
    CPLPopErrorHandler();
    if (!deleted) QFile::remove(AFileName);
  }
  // The files of the name beside it before the save: a failed save removes what it added
  // (a MapInfo file's .mid, a shapefile's .dbf and .shx).
  const QFileInfo target(AFileName);
  const QStringList siblingPattern{target.completeBaseName() + QStringLiteral(".*")};
  const QStringList before = target.dir().entryList(siblingPattern, QDir::Files);
  char** dsOptions = format && format->DatasetOption ? CSLAddString(nullptr, format->DatasetOption) : nullptr;
  CPLErrorReset();
  GDALDatasetH ds = GDALCreate(driver, path.constData(), 0, 0, 0, GDT_Unknown, dsOptions);
  CSLDestroy(dsOptions);
  if (!ds) GISRaise(QStringLiteral("The file %1 cannot be created.").arg(AFileName));
  bool closed = false;
  auto close = [&] {
    if (!closed) GDALClose(ds);
    closed = true;
  };
  try {
    std::shared_ptr<TGIS_CoordinateSystem> system;
    if (AFileEPSG != 0) {
      system = GetCoordinateSystemByEPSG(AFileEPSG);
      if (!system) throw EVardokError::CreateStr(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(AFileEPSG));
    }
    char** options = format && format->LayerOption ? CSLAddString(nullptr, format->LayerOption) : nullptr;
    const QByteArray layerName = QFileInfo(AFileName).completeBaseName().toUtf8();
    OGRLayerH target = GDALDatasetCreateLayer(ds, layerName.constData(), system ? system->Handle() : nullptr,
                                              FileGeometryType(AKinds), options);
    CSLDestroy(options);
    if (!target) GISRaise(QStringLiteral("The layer of the file %1 cannot be created.").arg(AFileName));
    OGRLayerH source = ALayer.Handle();
    OGRFeatureDefnH sourceDefn = OGR_L_GetLayerDefn(source);
    std::vector<int> map;
    for (int i = 0; i < OGR_FD_GetFieldCount(sourceDefn); ++i) {
      if (OGR_L_CreateField(target, OGR_FD_GetFieldDefn(sourceDefn, i), TRUE) != OGRERR_NONE)
        GISRaise(QStringLiteral("The field %1 cannot be written to %2.")
                     .arg(QString::fromUtf8(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(sourceDefn, i))), AFileName));
      map.push_back(i);
    }
    const bool transaction = GDALDatasetStartTransaction(ds, FALSE) == OGRERR_NONE;
    OGRFeatureDefnH targetDefn = OGR_L_GetLayerDefn(target);
    struct TFree {
      OGRFeatureH F;
      ~TFree() {
        if (F) OGR_F_Destroy(F);
      }
    };
    // One target feature for all shapes: each copy sets all its fields, its geometry and
    // clears its id, as a new feature would have them.
    TFree targetFeature{OGR_F_Create(targetDefn)};
    // A GeoJSON file writes a feature by its own fields: where the file took the layer's
    // fields as they are, the shape read from the layer (a copy already) is written
    // itself, without its id, instead of being copied once more.
    const bool asRead = ADriver == u"GeoJSON" && SameFields(sourceDefn, targetDefn);
    // The copy refuses a missing field map, also for a layer without fields (the
    // triangulation's cells): it then gets one that maps nothing.
    const int noFields = -1;
    const int* fieldMap = map.empty() ? &noFields : map.data();
    OGR_L_ResetReading(source);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(source)) {
      TFree sourceFeature{feature};
      if (AKinds != 0 && !(GISShapeKindOf(OGR_F_GetGeometryRef(feature)) & AKinds)) continue;
      // Hidden and deleted shapes are not part of what the layer shows, so they are not
      // written either (an emptied shape first in a shapefile would also set its kind).
      if (const qint32 shape = ALayer.IndexOfUid(OGR_F_GetFID(feature));
          shape >= 0 && (ALayer.IsHidden(shape) || ALayer.IsDeleted(shape)))
        continue;
      OGRFeatureH written = feature;
      if (asRead) {
        OGR_F_SetFID(feature, OGRNullFID);
      } else {
        if (OGR_F_SetFromWithMap(targetFeature.F, feature, TRUE, fieldMap) != OGRERR_NONE)
          GISRaise(QStringLiteral("A shape cannot be copied for %1.").arg(AFileName));
        written = targetFeature.F;
      }
      OGRGeometryH geometry = OGR_F_GetGeometryRef(written);
      // Every shape chosen reaches the file with its geometry, or the save fails.
      if (OGR_F_GetGeometryRef(feature) && !geometry)
        throw EVardokError::CreateStr(QStringLiteral("A shape lost its geometry on its way to %1.").arg(AFileName));
      if (geometry && AConvert && !AConvert(geometry))
        throw EVardokError::CreateStr(QStringLiteral("A shape cannot be converted into the system of %1.").arg(AFileName));
      if (OGR_L_CreateFeature(target, written) != OGRERR_NONE)
        GISRaise(QStringLiteral("A shape cannot be written to %1.").arg(AFileName));
    }
    if (transaction && GDALDatasetCommitTransaction(ds) != OGRERR_NONE)
      GISRaise(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
    CPLErrorReset();
    close();
    if (CPLGetLastErrorType() >= CE_Failure) GISRaise(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
  } catch (...) {
    close();
    // What was written up to the fault is no file of the layer: a reader would take it
    // for one with fewer shapes.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    if (GDALDeleteDataset(driver, path.constData()) != CE_None) QFile::remove(AFileName);
    CPLPopErrorHandler();
    for (const QString& name : target.dir().entryList(siblingPattern, QDir::Files))
      if (!before.contains(name)) QFile::remove(target.dir().filePath(name));
    throw;
  }
}
