// The converter's coordinate services: systems by EPSG code (the projection registry,
// then the "*.PRJ" files of the configuration folder), conversions of points and WKT
// geometries, and the areas of use of the codes.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <proj.h>

#include <QFile>
#include <QStringList>
#include <cmath>
#include <functional>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_relations.h"

// Resolves EPSG codes to coordinate systems, converts points and geometries between them and tests
// points against the codes' areas of use. A converter looks each code up once, keeps the result
// and hands pairs of systems to Transform, which goes through the kernel when the registry knows
// both and through its own GDAL transformation otherwise. Those transformations are keyed by the
// addresses of the cached systems, so the cached systems have to stay where they are as long as
// the converter lives. The area tables come from compiled-in archives and are read at the first
// question about an area. Conversions report failure by false or an empty text and leave their
// output parameters alone.
void InitEPSGAreaResources();

namespace {

constexpr qint32 kWGS84 = 4326;

// Empty as long as no configuration is set; the search for projection files then ends without a
// result.
QString ConfigFolder() {
  return VardokConfig ? VardokConfig->ConfigSystem()->ConfigFolder() : QString();
}

// The system a "*.PRJ" file describes; nil for one that cannot be read or describes none.
std::shared_ptr<TGIS_CoordinateSystem> SystemOfPRJFile(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  // A projection file is a line of WKT: anything far larger is no such file.
  constexpr qint64 kMaxSize = 1 << 20;
  // The limit is 1048576 bytes. It is tested before readAll, so an oversized file is never loaded.
  if (file.size() > kMaxSize) return nullptr;
  try {
    return TGIS_CoordinateSystem::FromWKT(QString::fromUtf8(file.readAll()));
  } catch (const std::exception&) {
    // A text that cannot be read as a system counts as no match, so one bad file does not end the
    // search through the others.
    return nullptr;
  }
}

// The compiled-in archive's first entry.
QByteArray AreaResource(const QString& AName) {
  // This has to come before the open, because the ":/rcdata/" path can only be found once the
  // resource is registered.
  InitEPSGAreaResources();
  QFile file(QStringLiteral(":/rcdata/") + AName);
  if (!file.open(QIODevice::ReadOnly))
    throw EVardokError::CreateStr(QStringLiteral("The resource %1 is missing.").arg(AName));
  QByteArray data = file.readAll();
  // The buffer goes in as the archive and comes back as the unpacked entry.
  UnzipFirstEntryInStream(data);
  return data;
}

}  // namespace

// One coordinate system the converter has used. Systems the projection registry knows
// by their code convert through the kernel's transformations of code pairs; the others
// (read from "*.PRJ" files, or a datum's geographic system without code) through the
// converter's own transformations.
struct TEGISFormatConverter::TSystem {
  // Stays 0 for a geographic system that has no EPSG code of its own.
  qint32 Code = 0;
  // Null marks a code that was looked up without success; such entries stay in the cache but are
  // not handed out.
  std::shared_ptr<TGIS_CoordinateSystem> CS;
  // True only when CS came from the registry by Code. Transform then passes just the code to the
  // kernel, so a system read from a file must not set this, even if it carries a code.
  bool Registry = false;
};

// The registry wins over the files, and among the files the first whose own EPSG code equals AEPSG
// is taken. Without a registry hit each call reads the files again, so repeated conversions should
// go through a converter, which remembers the answer.
std::shared_ptr<TGIS_CoordinateSystem> GetCoordinateSystemByEPSG(qint32 AEPSG) {
  if (AEPSG == 0) return nullptr;
  if (auto cs = TGIS_CoordinateSystem::ByEPSG(AEPSG)) return cs;
  const QString folder = ConfigFolder();
  if (folder.isEmpty()) return nullptr;
  QStringList files;
  CollectFiles(folder, QStringLiteral("*.PRJ"), files, false);
  for (const QString& file : files)
    if (auto cs = SystemOfPRJFile(file); cs && cs->EPSG() == AEPSG) return cs;
  return nullptr;
}

namespace {

// The coordinate system of a system, of its horizontal part for a compound one; nil
// when it has none. The caller destroys it.
PJ* HorizontalCoordinateSystem(PJ_CONTEXT* ACtx, PJ* ACrs) {
  // A compound system has no coordinate system of its own; its part 0 is the horizontal one. The
  // returned object is independent of that part, which can therefore be destroyed before
  // returning.
  if (proj_get_type(ACrs) == PJ_TYPE_COMPOUND_CRS) {
    PJ* horizontal = proj_crs_get_sub_crs(ACtx, ACrs, 0);
    if (!horizontal) return nullptr;
    PJ* cs = proj_crs_get_coordinate_system(ACtx, horizontal);
    proj_destroy(horizontal);
    return cs;
  }
  return proj_crs_get_coordinate_system(ACtx, ACrs);
}

// The unit of the first horizontal axis of the registry's system: its common symbol
// ("m", "km", "ft", "°") or the registry's name; empty for an unknown code. With
// AProjectedOrGeographic, empty for a system that is neither.
QString UnitOfSystem(qint32 AEPSG, bool AProjectedOrGeographic) {
  if (AEPSG <= 0) return QString();
  // The context belongs to this call alone. It is destroyed last, after the objects created in it.
  PJ_CONTEXT* ctx = proj_context_create();
  const QByteArray code = QByteArray::number(AEPSG);
  PJ* crs = proj_create_from_database(ctx, "EPSG", code.constData(), PJ_CATEGORY_CRS, 0, nullptr);
  const PJ_TYPE type = crs ? proj_get_type(crs) : PJ_TYPE_UNKNOWN;
  const bool wanted = !AProjectedOrGeographic || type == PJ_TYPE_PROJECTED_CRS ||
                      type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
  PJ* cs = crs && wanted ? HorizontalCoordinateSystem(ctx, crs) : nullptr;
  const char* unitName = nullptr;
  const char* unitAuthority = nullptr;
  const char* unitCode = nullptr;
  const bool known = cs && proj_cs_get_axis_info(ctx, cs, 0, nullptr, nullptr, nullptr, nullptr, &unitName,
                                                 &unitAuthority, &unitCode);
  QString result;
  if (known) {
    // The scale bar of a section reads these symbols (and turns "m" into "km", "ft" into "mi").
    static const struct {
      const char* Code;
      const char* Symbol;
    } kSymbols[] = {{"9001", "m"}, {"9036", "km"}, {"9002", "ft"}, {"9003", "ft"}, {"9102", "\u00B0"},
                    {"9122", "\u00B0"}};
    // The registry's name is the fallback and a known unit code replaces it. For 25832 the unit
    // code is 9001 and the result "m"; for 4326 it is 9122 and the result is the degree sign.
    result = QString::fromUtf8(unitName ? unitName : "");
    if (unitAuthority && unitCode && qstrcmp(unitAuthority, "EPSG") == 0)
      for (const auto& s : kSymbols)
        if (qstrcmp(unitCode, s.Code) == 0) result = QString::fromUtf8(s.Symbol);
  }
  // The unit texts belong to the PROJ objects, so they have been copied into the result before
  // these are released.
  if (cs) proj_destroy(cs);
  if (crs) proj_destroy(crs);
  proj_context_destroy(ctx);
  return result;
}

}  // namespace

// Gives a unit only for projected and geographic systems. The geocentric code 4978 and the
// compound code 7415 are neither, so both give an empty text here.
QString GetEPSGUnitSymbol(qint32 AEPSG) { return UnitOfSystem(AEPSG, true); }

// Takes any type of system, so 4978 and 7415 give "m" here. Despite the name, the common units
// come back as symbols as well.
QString GetEPSGUnitName(qint32 AEPSG) { return UnitOfSystem(AEPSG, false); }

// The converter and its caches last for this one call. A caller with many points should keep a
// converter of its own, above all for codes that are found only in projection files.
bool ConvertCoordinate2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX, double& OutY) {
  TEGISFormatConverter converter;
  return converter.CoordConvert2D(ASourceEPSG, ADestEPSG, AX, AY, OutX, OutY);
}

void GetAllKernelEPSGCodes(QList<qint32>& AList) { GetAllEPSGCodes(AList); }

// ---- The converter's systems and transformations ----------------------------------------

TEGISFormatConverter::TSystem* TEGISFormatConverter::SourceSystem(qint32 AEPSG) {
  // Code 0 means no system and gets no cache entry.
  if (AEPSG == 0) return nullptr;
  auto it = FCSLayerCache.find(AEPSG);
  if (it == FCSLayerCache.end()) {
    auto system = std::make_unique<TSystem>();
    system->Code = AEPSG;
    // The registry is asked here first, although the next lookup would ask it too, because only
    // this answer tells whether Registry may be set.
    system->CS = TGIS_CoordinateSystem::ByEPSG(AEPSG);
    system->Registry = system->CS != nullptr;
    if (!system->CS) system->CS = GetCoordinateSystemByEPSG(AEPSG);
    // An unknown code is remembered too, so it is not searched for again.
    it = FCSLayerCache.emplace(AEPSG, std::move(system)).first;
  }
  // A remembered failure gives null like code 0. The pointer belongs to the cache and stays valid
  // while the cache grows, since the entries are held by unique_ptr; the transformation keys rely
  // on that.
  return it->second->CS ? it->second.get() : nullptr;
}

// Gives WGS 84 or the geographic system on the source's own datum; 25832, for example, leads to
// 4258. The result belongs to the converter, and null means that the source is unknown or no
// geographic system could be derived.
TEGISFormatConverter::TSystem* TEGISFormatConverter::GeographicSystem(qint32 AEPSG, bool AWGS84) {
  if (AWGS84) return SourceSystem(kWGS84);
  TSystem* source = SourceSystem(AEPSG);
  if (!source) return nullptr;
  const auto key = std::make_pair(AEPSG, AWGS84);
  auto it = FGeographicSystems.find(key);
  if (it == FGeographicSystems.end()) {
    auto system = std::make_unique<TSystem>();
    OGRSpatialReferenceH geog = OSRCloneGeogCS(source->CS->Handle());
    if (geog) {
      const char* authority = OSRGetAuthorityName(geog, nullptr);
      const char* code = OSRGetAuthorityCode(geog, nullptr);
      // A code counts only if its authority is EPSG; the number of another authority would name a
      // different system in the registry.
      const qint32 geogCode =
          authority && code && QByteArray(authority).compare("EPSG", Qt::CaseInsensitive) == 0 ? QByteArray(code).toInt() : 0;
      // The registry's version is taken only when the source is from the registry itself. A source
      // from a file keeps the datum as that file describes it, even if its geographic part carries
      // an EPSG code.
      if (source->Registry && geogCode > 0) system->CS = TGIS_CoordinateSystem::ByEPSG(geogCode);
      if (system->CS) {
        system->Code = geogCode;
        system->Registry = true;
      } else {
        // Without a registry system the clone goes through WKT into a system of its own. Registry
        // stays false, so Transform works with the handle instead of the code. GDAL allocates the
        // text, hence CPLFree, which also accepts null.
        char* wkt = nullptr;
        if (OSRExportToWkt(geog, &wkt) == OGRERR_NONE && wkt) system->CS = TGIS_CoordinateSystem::FromWKT(QString::fromUtf8(wkt));
        CPLFree(wkt);
        system->Code = geogCode;
      }
      OSRDestroySpatialReference(geog);
    }
    // A failed derivation is stored too, so it is not tried again for this code.
    it = FGeographicSystems.emplace(key, std::move(system)).first;
  }
  return it->second->CS ? it->second.get() : nullptr;
}

// Works on copies and writes AX, AY and AZ back only after success, so a failed call leaves the
// caller's point as it was. Without Use3D the height takes part as 0 and AZ is not written.
bool TEGISFormatConverter::Transform(TSystem& AFrom, TSystem& ATo, bool Use3D, double& AX, double& AY, double& AZ) {
  double x = AX, y = AY, z = Use3D ? AZ : 0;
  if (AFrom.Registry && ATo.Registry) {
    if (AFrom.Code == ATo.Code) return true;
    try {
      if (Use3D)
        TGIS_Transformations::Points3D(AFrom.Code, ATo.Code, 1, &x, &y, &z);
      else
        TGIS_Transformations::Point(AFrom.Code, ATo.Code, x, y);
    } catch (const std::exception&) {
      return false;
    }
  } else {
    // The key has a direction: from A to B and from B to A are two transformations. A creation
    // that failed is stored as null and answers false from then on without another attempt.
    const auto key = std::make_pair(static_cast<const TSystem*>(&AFrom), static_cast<const TSystem*>(&ATo));
    auto it = FTransformations.find(key);
    if (it == FTransformations.end()) {
      GISPrepareGDAL();
      it = FTransformations.emplace(key, OCTNewCoordinateTransformation(AFrom.CS->Handle(), ATo.CS->Handle())).first;
    }
    if (!it->second) return false;
    if (!OCTTransform(static_cast<OGRCoordinateTransformationH>(it->second), 1, &x, &y, Use3D ? &z : nullptr))
      return false;
    // An infinite or NaN result counts as a failure even if the call itself reported success.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  }
  AX = x;
  AY = y;
  if (Use3D) AZ = z;
  return true;
}

void TEGISFormatConverter::FreeTransformations() {
  // Null entries come from failed creations and have nothing to release. Clearing the map keeps a
  // second call from destroying the same handles again.
  for (auto& [pair, ct] : FTransformations)
    if (ct) OCTDestroyCoordinateTransformation(static_cast<OGRCoordinateTransformationH>(ct));
  FTransformations.clear();
}

// ---- Points and geometries ----------------------------------------------------------------

bool TEGISFormatConverter::CoordConvert(bool Use3D, qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY,
                                        double AZ, double& OutX, double& OutY, double& OutZ) {
  // Equal codes return the input without looking the code up, so a conversion from 0 to 0, or
  // between two equal unknown codes, succeeds.
  if (ASourceEPSG == ADestEPSG) {
    OutX = AX;
    OutY = AY;
    OutZ = Use3D ? AZ : 0;
    return true;
  }
  TSystem* destination = SourceSystem(ADestEPSG);
  if (!destination) return false;
  TSystem* source = SourceSystem(ASourceEPSG);
  if (!source) return false;
  double x = AX, y = AY, z = AZ;
  if (!Transform(*source, *destination, Use3D, x, y, z)) return false;
  OutX = x;
  OutY = y;
  OutZ = Use3D ? z : 0;
  return true;
}

bool TEGISFormatConverter::CoordConvert2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX,
                                          double& OutY) {
  // Takes the height that CoordConvert writes, which is 0 in the 2D case, and is then dropped.
  double z = 0;
  return CoordConvert(false, ASourceEPSG, ADestEPSG, AX, AY, 0, OutX, OutY, z);
}

bool TEGISFormatConverter::CoordConvert3D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ,
                                          double& OutX, double& OutY, double& OutZ) {
  return CoordConvert(true, ASourceEPSG, ADestEPSG, AX, AY, AZ, OutX, OutY, OutZ);
}

namespace {
using TGeometryOwner = TGISGeometryOwner;
}  // namespace

QString TEGISFormatConverter::CoordConvertGeometry(const QString& AWKTString, qint32 ASourceEPSG, qint32 ADestEPSG) {
  // With no target system or equal codes the text comes back as it is, without being parsed, so it
  // need not even be valid WKT.
  if (ADestEPSG == 0 || ASourceEPSG == ADestEPSG) return AWKTString;
  // Tests both codes before the costlier parsing. An empty result stands for an unknown code, an
  // unreadable text or a failed conversion alike.
  if (!SourceSystem(ASourceEPSG) || !SourceSystem(ADestEPSG)) return QString();
  TGeometryOwner geometry;
  geometry.G = GISParseWKT(AWKTString);
  if (!geometry.G || !ConvertGeometry(geometry.G, ASourceEPSG, ADestEPSG)) return QString();
  return GISGeometryToWKT(geometry.G);
}

// Changes AGeometry in place. If the point-by-point way fails midway, the points before the
// failing one are already converted, so a geometry that got false must be discarded, as
// CoordConvertGeometry does.
bool TEGISFormatConverter::ConvertGeometry(OGRGeometryH AGeometry, qint32 ASourceEPSG, qint32 ADestEPSG) {
  if (!AGeometry) return false;
  if (ASourceEPSG == ADestEPSG) return true;
  TSystem* source = SourceSystem(ASourceEPSG);
  TSystem* destination = SourceSystem(ADestEPSG);
  if (!source || !destination) return false;
  if (source->Registry && destination->Registry) {
    try {
      TGIS_Transformations::Geometry(source->Code, destination->Code, AGeometry);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Point by point through the converter's transformation of the pair.
  std::function<bool(OGRGeometryH)> convert = [&](OGRGeometryH G) {
    // Polygons and collections hold their points in their parts: a polygon with one hole is walked
    // as two rings. The parts are borrowed references and must not be destroyed. An empty geometry
    // has neither parts nor points and counts as converted.
    const int parts = OGR_G_GetGeometryCount(G);
    if (parts > 0) {
      for (int i = 0; i < parts; ++i)
        if (!convert(OGR_G_GetGeometryRef(G, i))) return false;
      return true;
    }
    // SetPoint would give a flat geometry a height, so 2D points are written back with
    // SetPoint_2D.
    const bool is3D = OGR_G_CoordinateDimension(G) == 3;
    for (int i = 0; i < OGR_G_GetPointCount(G); ++i) {
      double x = OGR_G_GetX(G, i), y = OGR_G_GetY(G, i), z = OGR_G_GetZ(G, i);
      if (!Transform(*source, *destination, is3D, x, y, z)) return false;
      if (is3D)
        OGR_G_SetPoint(G, i, x, y, z);
      else
        OGR_G_SetPoint_2D(G, i, x, y);
    }
    return true;
  };
  return convert(AGeometry);
}

bool TEGISFormatConverter::Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double& OutX, double& OutY,
                                             qint32 EPSGCode) {
  // Serves as input and output alike; ToGeographic does not write the height in the 2D case.
  double z = 0;
  return ToGeographic(false, ADestSystem, AX, AY, z, OutX, OutY, z, EPSGCode);
}

bool TEGISFormatConverter::Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX,
                                             double& OutY, double& OutZ, qint32 EPSGCode) {
  return ToGeographic(true, ADestSystem, AX, AY, AZ, OutX, OutY, OutZ, EPSGCode);
}

bool TEGISFormatConverter::ToGeographic(bool Use3D, TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX,
                                        double& OutY, double& OutZ, qint32 EPSGCode) {
  TSystem* source = SourceSystem(EPSGCode);
  if (!source) return false;
  TSystem* destination = GeographicSystem(EPSGCode, ADestSystem == DSC_WGS84);
  if (!destination) return false;
  double x = AX, y = AY, z = AZ;
  // A source that is already geographic needs no transformation. For 4258 the derived system is a
  // second object with the same code, so comparing pointers is not enough. Codes are compared only
  // between registry systems, since a file may describe its code differently.
  const bool same = destination == source || (source->Registry && destination->Registry && source->Code == destination->Code);
  if (!same && !Transform(*source, *destination, Use3D, x, y, z)) return false;
  OutX = x;
  OutY = y;
  if (Use3D) OutZ = z;
  return true;
}

QPointF TEGISFormatConverter::WKTPointToPointF(const QString& AWKTPoint) const {
  TGeometryOwner geometry;
  geometry.G = GISParseWKT(AWKTPoint);
  // An unreadable or empty geometry gives the point (0, 0), which a caller cannot tell from a real
  // point there.
  if (!geometry.G || OGR_G_IsEmpty(geometry.G)) return QPointF();
  TGeometryOwner centroid;
  centroid.G = OGR_G_CreateGeometry(wkbPoint);
  if (OGR_G_Centroid(geometry.G, centroid.G) != OGRERR_NONE) return QPointF();
  // The narrowing to float costs digits with large values: between 4194304 and 8388608 the step is
  // 0.5, so 5934567.25 becomes 5934567.
  return QPointF(float(OGR_G_GetX(centroid.G, 0)), float(OGR_G_GetY(centroid.G, 0)));
}

// ---- Areas of use -------------------------------------------------------------------------

void ReadEPSGBoundings(const QString& AText, QHash<qint32, TGIS_Extent>& ABoundings) {
  // Each line holds code, south, north, west, east: "4326,-90,90,-180,180" gives YMin -90, YMax
  // 90, XMin -180, XMax 180. Shorter lines and lines without a numeric code are skipped, further
  // columns are ignored.
  for (QStringView line : QStringView(AText).split(u'\n')) {
    // Trimming does not remove a byte order mark, and with it the first code would not read as a
    // number.
    if (line.startsWith(u'\xFEFF')) line = line.mid(1);
    const QList<QStringView> parts = line.trimmed().split(u',');
    if (parts.size() < 5) continue;
    bool ok = false;
    const qint32 code = parts[0].trimmed().toInt(&ok);
    if (!ok) continue;
    TGIS_Extent extent;
    extent.YMin = StrParseFloat(parts[1].toString());
    extent.YMax = StrParseFloat(parts[2].toString());
    extent.XMin = StrParseFloat(parts[3].toString());
    extent.XMax = StrParseFloat(parts[4].toString());
    if (std::isnan(extent.XMin) || std::isnan(extent.YMin) || std::isnan(extent.XMax) || std::isnan(extent.YMax))
      continue;
    // If a code occurs twice, the later line replaces the earlier one.
    ABoundings.insert(code, extent);
  }
}

const QHash<qint32, TGIS_Extent>& TEGISFormatConverter::EPSGBoundings() {
  // The table is filled locally and stored only when complete, so an exception while reading
  // leaves the member unset and the next call tries again.
  if (!FEPSGBoundings) {
    auto boundings = std::make_unique<QHash<qint32, TGIS_Extent>>();
    ReadEPSGBoundings(QString::fromUtf8(AreaResource(QStringLiteral("EPSGBoundings"))), *boundings);
    FEPSGBoundings = std::move(boundings);
  }
  return *FEPSGBoundings;
}

TGIS_Extent TEGISFormatConverter::EPSGBoundings_GetExtent(qint32 AEPSGCode) {
  // A code without an entry gives the extent whose four bounds are all -1.
  return EPSGBoundings().value(AEPSGCode, TGIS_Extent{-1, -1, -1, -1});
}

bool TEGISFormatConverter::EPSGBoundings_ValidatePoint(double AX, double AY, qint32 AEPSG) {
  double x = AX, y = AY;
  // The bounds are in WGS 84 degrees, so the point is converted first; one that cannot be
  // converted counts as outside.
  if (AEPSG != kWGS84 && !CoordConvert2D(AEPSG, kWGS84, AX, AY, x, y)) return false;
  const TGIS_Extent e = EPSGBoundings_GetExtent(AEPSG);
  // The negated form also turns NaN away. The bounds themselves belong to the area.
  if (!(e.YMin <= y && y <= e.YMax)) return false;
  // An area across the antimeridian runs from its west bound east to 180 and on from -180.
  if (e.XMin > e.XMax) return e.XMin <= x || x <= e.XMax;
  return e.XMin <= x && x <= e.XMax;
}

// The polygon document read into a layer once per converter, with the shapes of each code.
struct TEGISFormatConverter::TPolygons {
  // Null when the document could not be read as a layer. The code table is then empty, each code
  // answers false, and this converter does not read the document again.
  std::unique_ptr<TGIS_LayerVector> Layer;
  // The numbers are shape indexes in Layer and are valid only for it.
  QHash<qint32, QList<qint32>> ShapesOfCode;
};

bool TEGISFormatConverter::EPSGBoundings_ValidatePointInPolygon(double AX, double AY, qint32 AEPSG) {
  double x = AX, y = AY;
  if (AEPSG != kWGS84 && !CoordConvert2D(AEPSG, kWGS84, AX, AY, x, y)) return false;
  if (!FEPSGPolygons) {
    auto polygons = std::make_unique<TPolygons>();
    polygons->Layer = ReadGISVectorLayer(AreaResource(QStringLiteral("EPSGPolygons")), QStringLiteral("EPSGPolygons"));
    if (polygons->Layer) {
      const qint32 field = polygons->Layer->FindField(QStringLiteral("EPSG"));
      // Without an EPSG field the loop does not run. Shapes whose field holds no integer are left
      // out.
      for (qint32 i = 0; field >= 0 && i < polygons->Layer->ShapeCount(); ++i) {
        bool ok = false;
        const qint32 code = polygons->Layer->FieldValue(i, field).trimmed().toInt(&ok);
        if (ok) polygons->ShapesOfCode[code].append(i);
      }
    }
    FEPSGPolygons = std::move(polygons);
  }
  const QList<qint32> shapes = FEPSGPolygons->ShapesOfCode.value(AEPSG);
  if (shapes.isEmpty()) return false;
  TGeometryOwner point;
  point.G = OGR_G_CreateGeometry(wkbPoint);
  OGR_G_SetPoint_2D(point.G, 0, x, y);
  // A code may have several shapes, and one that holds the point is enough. "FF*FF****" is the
  // pattern of disjoint geometries, so its negation covers points inside and on the border: there
  // the point meets the polygon's boundary and the second F fails.
  for (qint32 shape : shapes) {
    TGeometryOwner polygon;
    polygon.G = FEPSGPolygons->Layer->CloneGeometry(shape);
    // The border belongs to the area, as with the rectangles.
    if (polygon.G && !GISRelate(point.G, polygon.G, QStringLiteral("FF*FF****"))) return true;
  }
  return false;
}

// ---- Life ---------------------------------------------------------------------------------

TEGISFormatConverter::TEGISFormatConverter() = default;

// Has to stand in this file, where TSystem and TPolygons are complete, because the members own
// them by unique_ptr. The GDAL handles are plain pointers and need the explicit release.
TEGISFormatConverter::~TEGISFormatConverter() { FreeTransformations(); }
