/*
 * Builds a vector layer's GeoJSON feature collection as one string in memory and then writes it to
 * the file in one go. The GDAL driver supplies the text around the features, taken from an empty
 * collection in a memory file, while the features are appended here. Each feature passes its
 * fields through the number and text writers, then its geometry is taken apart from shape to ring
 * to position. The append functions share the output string and add a complete JSON value at its
 * end, so call order is file order. An error raised while features are appended leaves the target
 * file unopened.
 */
#include "gis/coordinates/geojson_writer.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

constexpr char kFeaturesOpen[] = "\"features\": [\n";

// The collection's text without features, as the GeoJSON driver writes it for the name
// and the system, cut where the features go: its head and its tail.
void CollectionFrame(const QString& AName, qint32 AEPSG, std::string& AHead, std::string& ATail) {
  // A new number per call keeps two calls, also on different threads, from using the same memory
  // file.
  static std::atomic<quint64> counter{0};
  const QByteArray path = "/vsimem/vardok_geojson_" + QByteArray::number(++counter) + ".json";
  GDALDriverH driver = GDALGetDriverByName("GeoJSON");
  if (!driver) throw EVardokError::CreateStr(QStringLiteral("The GIS file format GeoJSON is not available."));
  std::shared_ptr<TGIS_CoordinateSystem> system;
  if (AEPSG != 0) {
    system = GetCoordinateSystemByEPSG(AEPSG);
    if (!system) throw EVardokError::CreateStr(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(AEPSG));
  }
  CPLErrorReset();
  GDALDatasetH ds = GDALCreate(driver, path.constData(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!ds) GISRaise(QStringLiteral("The GeoJSON head cannot be written."));
  const QByteArray name = AName.toUtf8();
  // For code 0 the layer is created with a null system.
  const bool made = GDALDatasetCreateLayer(ds, name.constData(), system ? system->Handle() : nullptr, wkbUnknown, nullptr);
  // Closing makes the driver finish the text, so the buffer can be read only after this.
  GDALClose(ds);
  vsi_l_offset length = 0;
  // With FALSE the buffer still belongs to the memory file; the text is therefore copied before
  // the unlink frees it. The result is checked after the unlink, so a failure leaves no memory
  // file behind.
  GByte* bytes = VSIGetMemFileBuffer(path.constData(), &length, FALSE);
  const std::string text = bytes ? std::string(reinterpret_cast<const char*>(bytes), size_t(length)) : std::string();
  VSIUnlink(path.constData());
  const size_t at = text.find(kFeaturesOpen);
  if (!made || at == std::string::npos) GISRaise(QStringLiteral("The GeoJSON head cannot be written."));
  // sizeof counts the terminating zero, hence the - 1. The head ends just behind the line break
  // after the bracket and the tail starts there, so head + tail without features is the driver's
  // text unchanged.
  AHead = text.substr(0, at + sizeof(kFeaturesOpen) - 1);
  ATail = text.substr(at + sizeof(kFeaturesOpen) - 1);
}

// A number in its shortest form that reads back as the same double; a whole one keeps
// its ".0" so that readers take it for a real number, as the driver writes it.
void AppendReal(std::string& AOut, double AValue) {
  // JSON has no form for NaN or infinity. Coordinates raise here; such field values are left out
  // by WriteGeoJSONFile before they get this far.
  if (!std::isfinite(AValue))
    throw EVardokError::CreateStr(QStringLiteral("A place that is no finite number cannot be written as GeoJSON."));
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), AValue);
  AOut.append(buffer, result.ptr);
  // 5 comes out as "5", without point or exponent, and becomes "5.0"; 100000 comes out as "1e+05"
  // and stays so.
  if (std::find_if(buffer, result.ptr, [](char c) { return c == '.' || c == 'e'; }) == result.ptr) AOut.append(".0");
}

// Writes all digits without a detour over double, so values beyond 2^53 stay exact. The longest
// qint64 has 20 characters with its sign and fits the buffer.
void AppendInteger(std::string& AOut, qint64 AValue) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), AValue);
  AOut.append(buffer, result.ptr);
}

// A JSON string: quotes, backslashes and control characters escaped, all else as UTF-8.
void AppendText(std::string& AOut, const char* AText) {
  static const char kHex[] = "0123456789abcdef";
  AOut.push_back('"');
  for (const char* p = AText; *p; ++p) {
    // Without the unsigned type, the bytes of UTF-8 letters could be negative, count as below 0x20
    // and be escaped as control characters.
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '"': AOut.append("\\\""); break;
      case '\\': AOut.append("\\\\"); break;
      case '\b': AOut.append("\\b"); break;
      case '\f': AOut.append("\\f"); break;
      case '\n': AOut.append("\\n"); break;
      case '\r': AOut.append("\\r"); break;
      case '\t': AOut.append("\\t"); break;
      default:
        if (c < 0x20) {
          AOut.append("\\u00");
          AOut.push_back(kHex[c >> 4]);
          AOut.push_back(kHex[c & 15]);
        } else {
          AOut.push_back(char(c));
        }
    }
  }
  AOut.push_back('"');
}

void AppendPosition(std::string& AOut, OGRGeometryH AGeometry, int APoint, bool A3D) {
  AOut.append("[ ");
  AppendReal(AOut, OGR_G_GetX(AGeometry, APoint));
  AOut.append(", ");
  AppendReal(AOut, OGR_G_GetY(AGeometry, APoint));
  if (A3D) {
    AOut.append(", ");
    AppendReal(AOut, OGR_G_GetZ(AGeometry, APoint));
  }
  AOut.append(" ]");
}

// A line without points gives an array without elements, which is still valid JSON.
void AppendPositions(std::string& AOut, OGRGeometryH ACurve, bool A3D) {
  AOut.append("[ ");
  for (int i = 0, n = OGR_G_GetPointCount(ACurve); i < n; ++i) {
    if (i > 0) AOut.append(", ");
    AppendPosition(AOut, ACurve, i, A3D);
  }
  AOut.append(" ]");
}

// OGR keeps the outer ring at index 0 and the holes after it, the order GeoJSON expects as well.
void AppendRings(std::string& AOut, OGRGeometryH APolygon, bool A3D) {
  AOut.append("[ ");
  for (int i = 0, n = OGR_G_GetGeometryCount(APolygon); i < n; ++i) {
    if (i > 0) AOut.append(", ");
    AppendPositions(AOut, OGR_G_GetGeometryRef(APolygon, i), A3D);
  }
  AOut.append(" ]");
}

// The members of a multi-shape, each by AAppend.
template <typename TAppend>
void AppendMembers(std::string& AOut, OGRGeometryH AGeometry, TAppend AAppend) {
  AOut.append("[ ");
  for (int i = 0, n = OGR_G_GetGeometryCount(AGeometry); i < n; ++i) {
    if (i > 0) AOut.append(", ");
    AAppend(OGR_G_GetGeometryRef(AGeometry, i));
  }
  AOut.append(" ]");
}

void AppendLinearGeometry(std::string& AOut, OGRGeometryH AGeometry) {
  // Asked once of the whole shape and handed down, so that all positions of a shape have the same
  // number of values.
  const bool is3D = OGR_G_Is3D(AGeometry);
  auto head = [&](const char* AType, const char* AMember) {
    AOut.append("{ \"type\": \"").append(AType).append("\", \"").append(AMember).append("\": ");
  };
  // Flattening drops the Z and M marks of the kind, so a 3D point takes the same case as a flat
  // one; M values are not written. A kind without a case raises.
  switch (wkbFlatten(OGR_G_GetGeometryType(AGeometry))) {
    case wkbPoint:
      head("Point", "coordinates");
      // An empty point has no position to read.
      if (OGR_G_IsEmpty(AGeometry))
        AOut.append("[ ]");
      else
        AppendPosition(AOut, AGeometry, 0, is3D);
      break;
    case wkbLineString:
      head("LineString", "coordinates");
      AppendPositions(AOut, AGeometry, is3D);
      break;
    case wkbPolygon:
      head("Polygon", "coordinates");
      AppendRings(AOut, AGeometry, is3D);
      break;
    case wkbMultiPoint:
      head("MultiPoint", "coordinates");
      AppendMembers(AOut, AGeometry, [&](OGRGeometryH G) { AppendPosition(AOut, G, 0, is3D); });
      break;
    case wkbMultiLineString:
      head("MultiLineString", "coordinates");
      AppendMembers(AOut, AGeometry, [&](OGRGeometryH G) { AppendPositions(AOut, G, is3D); });
      break;
    case wkbMultiPolygon:
      head("MultiPolygon", "coordinates");
      AppendMembers(AOut, AGeometry, [&](OGRGeometryH G) { AppendRings(AOut, G, is3D); });
      break;
    default:
      throw EVardokError::CreateStr(QStringLiteral("A shape of the kind %1 cannot be written as GeoJSON.")
                                        .arg(QString::fromUtf8(OGR_G_GetGeometryName(AGeometry))));
  }
  AOut.append(" }");
}

// GeoJSON knows straight lines only: arcs go as the lines that approximate them.
void AppendGeometry(std::string& AOut, OGRGeometryH AGeometry) {
  if (!OGR_GT_IsNonLinear(OGR_G_GetGeometryType(AGeometry))) return AppendLinearGeometry(AOut, AGeometry);
  // The angle 0 leaves the step along the arcs to OGR's default. The result is a new geometry
  // apart from the feature's own, so it needs an owner; a curve polygon, for example, arrives as a
  // plain polygon.
  TGISGeometryOwner linear(OGR_G_GetLinearGeometry(AGeometry, 0, nullptr));
  if (!linear.G) throw EVardokError::CreateStr(QStringLiteral("A curved shape cannot be written as GeoJSON."));
  AppendLinearGeometry(AOut, linear.G);
}

// The field's value as the driver writes it (unset fields are left out, empty ones null).
void AppendProperty(std::string& AOut, OGRFeatureH AFeature, OGRFieldDefnH AField, int AIndex) {
  // Asked first because the getters return 0 or an empty text for a null field, which would look
  // like a real value.
  if (OGR_F_IsFieldNull(AFeature, AIndex)) {
    AOut.append("null");
    return;
  }
  switch (OGR_Fld_GetType(AField)) {
    case OFTInteger:
      if (OGR_Fld_GetSubType(AField) == OFSTBoolean)
        AOut.append(OGR_F_GetFieldAsInteger(AFeature, AIndex) ? "true" : "false");
      else
        AppendInteger(AOut, OGR_F_GetFieldAsInteger(AFeature, AIndex));
      break;
    case OFTInteger64:
      AppendInteger(AOut, OGR_F_GetFieldAsInteger64(AFeature, AIndex));
      break;
    case OFTReal:
      AppendReal(AOut, OGR_F_GetFieldAsDouble(AFeature, AIndex));
      break;
    case OFTDate:
    case OFTTime:
    case OFTDateTime: {
      // The driver's form of dates: "2024-05-17T08:30:00".
      std::string text = OGR_F_GetFieldAsString(AFeature, AIndex);
      // OGR gives "2024/05/17 08:30:00"; slashes become dashes and the blank becomes the T.
      for (char& c : text) c = c == '/' ? '-' : c == ' ' ? 'T' : c;
      AppendText(AOut, text.c_str());
      break;
    }
    default:
      AppendText(AOut, OGR_F_GetFieldAsString(AFeature, AIndex));
  }
}

}  // namespace

void WriteGeoJSONFile(const TGIS_LayerVector& ALayer, const QString& AFileName) {
  GISPrepareGDAL();
  const qint32 epsg = ALayer.EPSG();
  CheckGeoJSONSystem(ALayer, epsg, AFileName);
  std::string out, tail;
  // The head goes straight into the output, and the tail waits until the features are in. The
  // collection is named after the file without its last extension: "wells.2024.json" gives
  // "wells.2024".
  CollectionFrame(QFileInfo(AFileName).completeBaseName(), epsg, out, tail);
  OGRLayerH source = ALayer.Handle();
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(source);
  const int fieldCount = OGR_FD_GetFieldCount(defn);
  // The names written once, each with its separator.
  std::vector<std::string> names;
  std::vector<bool> realFields;
  for (int i = 0; i < fieldCount; ++i) {
    realFields.push_back(OGR_Fld_GetType(OGR_FD_GetFieldDefn(defn, i)) == OFTReal);
    std::string name;
    AppendText(name, OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(defn, i)));
    names.push_back(std::move(name.append(": ")));
  }
  // An estimate that saves reallocations, not a limit: 1000 shapes with 5 fields reserve 1000 *
  // (140 + 120) = 260000 bytes more.
  out.reserve(out.size() + size_t(ALayer.ShapeCount()) * (140 + 24 * size_t(fieldCount)));
  bool first = true;
  // The reading position belongs to the layer, so an earlier, unfinished reading would otherwise
  // make this one start in the middle.
  OGR_L_ResetReading(source);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(source)) {
    // The caller owns each feature read; this frees it on every way out of the pass, including the
    // skip below and an exception.
    struct TFree {
      OGRFeatureH F;
      ~TFree() { OGR_F_Destroy(F); }
    } owner{feature};
    // Hidden and deleted shapes are not part of what the layer shows.
    if (const qint32 shape = ALayer.IndexOfUid(OGR_F_GetFID(feature));
        shape >= 0 && (ALayer.IsHidden(shape) || ALayer.IsDeleted(shape)))
      continue;
    // Placed after the skip, so that a skipped first shape leaves no leading comma.
    if (!first) out.append(",\n");
    first = false;
    out.append("{ \"type\": \"Feature\", \"properties\": { ");
    bool firstField = true;
    for (int i = 0; i < fieldCount; ++i) {
      // A real that is no finite number is no JSON number: left out, as the driver does.
      if (!OGR_F_IsFieldSet(feature, i) ||
          (realFields[size_t(i)] && !OGR_F_IsFieldNull(feature, i) && !std::isfinite(OGR_F_GetFieldAsDouble(feature, i))))
        continue;
      if (!firstField) out.append(", ");
      firstField = false;
      out.append(names[size_t(i)]);
      AppendProperty(out, feature, OGR_FD_GetFieldDefn(defn, i), i);
    }
    // The opening brace already brought a blank, so without fields the result is "{ }".
    out.append(firstField ? "}, \"geometry\": " : " }, \"geometry\": ");
    if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature))
      AppendGeometry(out, geometry);
    else
      out.append("null");
    out.append(" }");
  }
  out.append(tail);
  // Opened without text mode, so line breaks stay as built. The flush belongs to the check because
  // a full disk may show only when buffered bytes go out. On failure the file is closed before
  // removal, as Windows does not delete an open one.
  QFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.data(), qint64(out.size())) != qint64(out.size()) ||
      !file.flush()) {
    file.close();
    QFile::remove(AFileName);
    throw EVardokError::CreateStr(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
  }
}
