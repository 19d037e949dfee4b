/*
 * Wraps OGR coordinate systems and converts points, geometries and extents between EPSG codes. A
 * system object is made from a code or from WKT and owns its OGR handle. The conversions share one
 * process-wide cache of transformations and hold its lock for the whole conversion, not just for
 * the lookup, so they run one after another. Failed conversions are raised as errors, whereas a
 * system that cannot be read comes back as nil.
 */
#include "gis/kernel/coordinate_systems.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <proj.h>

#include <QByteArray>
#include <cmath>
#include <map>
#include <mutex>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer.h"

namespace {

void AppendCodes(PJ_CONTEXT* AContext, PJ_TYPE AType, QList<qint32>& AList) {
  PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
  if (!params) return;
  // The parameters merely borrow this array, so it has to live until the query is over.
  PJ_TYPE types[] = {AType};
  params->types = types;
  params->typesCount = 1;
  int count = 0;
  PROJ_CRS_INFO** infos = proj_get_crs_info_list_from_database(AContext, "EPSG", params, &count);
  for (int i = 0; infos && i < count; ++i) {
    bool ok = false;
    // Codes come as text; one that is not a plain number is left out.
    const qint32 code = QByteArray(infos[i]->code).toInt(&ok);
    if (ok) AList.append(code);
  }
  proj_crs_info_list_destroy(infos);
  proj_get_crs_list_parameters_destroy(params);
}

// A new OGR system of the code with east/longitude first; nil for an unknown code.
OGRSpatialReferenceH CreateEPSGSystem(qint32 AEPSG) {
  if (AEPSG <= 0) return nullptr;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  if (OSRImportFromEPSG(srs, AEPSG) != OGRERR_NONE) {
    OSRDestroySpatialReference(srs);
    return nullptr;
  }
  // Without this, EPSG:4326 would follow the axis order of its authority and take latitude first,
  // so x and y would change places.
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

// Keeps one transformation per ordered pair, so 4326 to 3857 and 3857 to 4326 are two entries.
// Entries stay until the cache is destroyed. A transformation object must not be used by two
// threads at once, which is why Lock is public: callers take it before Get and keep it while they
// use the returned handle.
class TTransformationCache {
 public:
  ~TTransformationCache() {
    for (auto& [pair, ct] : FItems) OCTDestroyCoordinateTransformation(ct);
  }
  std::mutex Lock;
  // Under Lock.
  OGRCoordinateTransformationH Get(qint32 ASource, qint32 ATarget) {
    const auto key = std::make_pair(ASource, ATarget);
    if (auto it = FItems.find(key); it != FItems.end()) return it->second;
    GISPrepareGDAL();
    CPLErrorReset();
    OGRSpatialReferenceH from = CreateEPSGSystem(ASource);
    // GISRaise does not return, so nothing is stored for a failed pair and the next call tries it
    // again.
    if (!from) GISRaise(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(ASource));
    OGRSpatialReferenceH to = CreateEPSGSystem(ATarget);
    if (!to) {
      OSRDestroySpatialReference(from);
      GISRaise(QStringLiteral("The coordinate system EPSG:%1 is not known.").arg(ATarget));
    }
    OGRCoordinateTransformationH ct = OCTNewCoordinateTransformation(from, to);
    // The transformation works on its own copies of both systems, so these are released whether or
    // not it could be made.
    OSRDestroySpatialReference(from);
    OSRDestroySpatialReference(to);
    if (!ct)
      GISRaise(QStringLiteral("There is no transformation from EPSG:%1 to EPSG:%2.").arg(ASource).arg(ATarget));
    FItems.emplace(key, ct);
    return ct;
  }
  qint32 Count() const { return qint32(FItems.size()); }

 private:
  std::map<std::pair<qint32, qint32>, OGRCoordinateTransformationH> FItems;
};

TTransformationCache& Cache() {
  // Created on first use; the language makes this initialisation safe against several threads
  // arriving together.
  static TTransformationCache cache;
  return cache;
}

// A code of zero or less counts as no system, and coordinates then pass through as they are: from
// 0 to 3857 the point (10, 20) stays (10, 20).
bool Unchanged(qint32 ASource, qint32 ATarget) { return ASource <= 0 || ATarget <= 0 || ASource == ATarget; }

[[noreturn]] void RaisePoint(qint32 ASource, qint32 ATarget) {
  GISRaise(QStringLiteral("The point cannot be transformed from EPSG:%1 to EPSG:%2.").arg(ASource).arg(ATarget));
}

}  // namespace

// Appends to the list without clearing it. The codes come grouped by kind, geographic before
// projected, not sorted by number.
void GetAllEPSGCodes(QList<qint32>& AList) {
  PJ_CONTEXT* context = proj_context_create();
  if (!context) return;
  AppendCodes(context, PJ_TYPE_GEOGRAPHIC_2D_CRS, AList);
  AppendCodes(context, PJ_TYPE_GEOGRAPHIC_3D_CRS, AList);
  AppendCodes(context, PJ_TYPE_PROJECTED_CRS, AList);
  proj_context_destroy(context);
}

std::shared_ptr<TGIS_CoordinateSystem> TGIS_CoordinateSystem::ByEPSG(qint32 AEPSG) {
  GISPrepareGDAL();
  OGRSpatialReferenceH srs = CreateEPSGSystem(AEPSG);
  if (!srs) return nullptr;
  // The new object takes over the handle and destroys it in its destructor.
  return std::shared_ptr<TGIS_CoordinateSystem>(new TGIS_CoordinateSystem(srs, AEPSG));
}

std::shared_ptr<TGIS_CoordinateSystem> TGIS_CoordinateSystem::FromWKT(const QString& AWKT) {
  GISPrepareGDAL();
  const QByteArray text = AWKT.trimmed().toUtf8();
  if (text.isEmpty()) return nullptr;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  // Only WKT is read: the general user-input reader would also open files and fetch URLs
  // named in the text. ".prj" files hold the ESRI dialect as often as OGC WKT.
  QByteArray wkt = text;
  // The reader moves this pointer forward while parsing, so the start of the buffer is kept
  // separately in wkt.
  char* cursor = wkt.data();
  bool ok = OSRImportFromWkt(srs, &cursor) == OGRERR_NONE;
  if (!ok) {
    QByteArray esri = text;
    // The ESRI reader expects a null-terminated list of lines; the whole text is passed as a
    // single one, from a fresh copy.
    char* lines[] = {esri.data(), nullptr};
    ok = OSRImportFromESRI(srs, lines) == OGRERR_NONE;
  }
  if (!ok) {
    OSRDestroySpatialReference(srs);
    return nullptr;
  }
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  // Stays 0 when the system cannot be identified or its code comes from another authority, as with
  // ESRI codes. Such a system is still returned and usable through its handle.
  qint32 epsg = 0;
  OSRAutoIdentifyEPSG(srs);
  const char* authority = OSRGetAuthorityName(srs, nullptr);
  const char* code = OSRGetAuthorityCode(srs, nullptr);
  if (authority && code && QByteArray(authority).compare("EPSG", Qt::CaseInsensitive) == 0) epsg = QByteArray(code).toInt();
  return std::shared_ptr<TGIS_CoordinateSystem>(new TGIS_CoordinateSystem(srs, epsg));
}

TGIS_CoordinateSystem::~TGIS_CoordinateSystem() {
  if (FHandle) OSRDestroySpatialReference(FHandle);
}

QString TGIS_CoordinateSystem::Name() const { return QString::fromUtf8(OSRGetName(FHandle)); }

QString TGIS_CoordinateSystem::WKT() const {
  char* out = nullptr;
  if (OSRExportToWkt(FHandle, &out) != OGRERR_NONE) {
    // The text is allocated by GDAL and has to be released with CPLFree, on the failure path as
    // well.
    CPLFree(out);
    return QString();
  }
  const QString result = QString::fromUtf8(out);
  CPLFree(out);
  return result;
}

bool TGIS_CoordinateSystem::IsGeographic() const { return OSRIsGeographic(FHandle) != 0; }

void TGIS_Transformations::Point(qint32 ASourceEPSG, qint32 ATargetEPSG, double& AX, double& AY) {
  Points(ASourceEPSG, ATargetEPSG, 1, &AX, &AY);
}

void TGIS_Transformations::Points(qint32 ASourceEPSG, qint32 ATargetEPSG, qint32 ACount, double* AX, double* AY) {
  Points3D(ASourceEPSG, ATargetEPSG, ACount, AX, AY, nullptr);
}

void TGIS_Transformations::Points3D(qint32 ASourceEPSG, qint32 ATargetEPSG, qint32 ACount, double* AX, double* AY,
                                    double* AZ) {
  // Answered before the lock is taken, so calls with nothing to convert do not wait for others.
  if (Unchanged(ASourceEPSG, ATargetEPSG) || ACount <= 0) return;
  TTransformationCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  OGRCoordinateTransformationH ct = cache.Get(ASourceEPSG, ATargetEPSG);
  // Converted in copies, so that all or none are written; one point needs no heap.
  double x1 = AX[0], y1 = AY[0], z1 = AZ ? AZ[0] : 0;
  std::vector<double> x, y, z;
  // Without heights pz stays null, which makes the transformation two-dimensional.
  double *px = &x1, *py = &y1, *pz = AZ ? &z1 : nullptr;
  if (ACount > 1) {
    x.assign(AX, AX + ACount);
    y.assign(AY, AY + ACount);
    if (AZ) z.assign(AZ, AZ + ACount);
    px = x.data();
    py = y.data();
    pz = AZ ? z.data() : nullptr;
  }
  CPLErrorReset();
  if (!OCTTransform(ct, ACount, px, py, pz)) RaisePoint(ASourceEPSG, ATargetEPSG);
  // A coordinate can come back infinite for a point outside the target's range. The whole batch is
  // checked before anything is copied back: if the second of three points fails, the caller's
  // three points keep their old values.
  for (qint32 i = 0; i < ACount; ++i)
    if (!std::isfinite(px[i]) || !std::isfinite(py[i]) || (pz && !std::isfinite(pz[i])))
      RaisePoint(ASourceEPSG, ATargetEPSG);
  std::copy(px, px + ACount, AX);
  std::copy(py, py + ACount, AY);
  if (AZ) std::copy(pz, pz + ACount, AZ);
}

// Unlike Points3D, this works directly on the caller's geometry instead of on a copy.
void TGIS_Transformations::Geometry(qint32 ASourceEPSG, qint32 ATargetEPSG, OGRGeometryH AGeometry) {
  if (Unchanged(ASourceEPSG, ATargetEPSG) || !AGeometry) return;
  TTransformationCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  OGRCoordinateTransformationH ct = cache.Get(ASourceEPSG, ATargetEPSG);
  CPLErrorReset();
  if (OGR_G_Transform(AGeometry, ct) != OGRERR_NONE)
    GISRaise(QStringLiteral("The geometry cannot be transformed from EPSG:%1 to EPSG:%2.").arg(ASourceEPSG).arg(ATargetEPSG));
}

TGIS_Extent TGIS_Transformations::Extent(qint32 ASourceEPSG, qint32 ATargetEPSG, const TGIS_Extent& AExtent) {
  if (Unchanged(ASourceEPSG, ATargetEPSG) || GISExtentIsEmpty(AExtent)) return AExtent;
  TTransformationCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  OGRCoordinateTransformationH ct = cache.Get(ASourceEPSG, ATargetEPSG);
  TGIS_Extent result;
  CPLErrorReset();
  // Straight edges can become curved in the target system, so the corners alone could give too
  // small a box. With 21 extra points along each edge the bulges are taken into account.
  if (!OCTTransformBounds(ct, AExtent.XMin, AExtent.YMin, AExtent.XMax, AExtent.YMax, &result.XMin, &result.YMin,
                          &result.XMax, &result.YMax, 21))
    RaisePoint(ASourceEPSG, ATargetEPSG);
  return result;
}

// Counts directions separately: converting from 4326 to 3857 and back again adds two.
qint32 TGIS_Transformations::CachedPairCount() {
  TTransformationCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.Lock);
  return cache.Count();
}
