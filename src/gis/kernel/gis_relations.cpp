#include "gis/kernel/gis_relations.h"

#include <geos_c.h>
#include <ogr_api.h>

#include <QByteArray>
#include <vector>

#include "core/vardok_error.h"

namespace {

// One GEOS context per thread: the re-entrant interface needs no lock.
GEOSContextHandle_t Context() {
  thread_local struct TContext {
    GEOSContextHandle_t H = GEOS_init_r();
    ~TContext() { GEOS_finish_r(H); }
  } context;
  return context.H;
}

struct TGeos {
  GEOSGeometry* G = nullptr;
  explicit TGeos(OGRGeometryH AGeometry) {
    if (!AGeometry) throw EVardokError::CreateStr(QStringLiteral("A spatial relation needs two geometries."));
    std::vector<unsigned char> wkb(size_t(OGR_G_WkbSize(AGeometry)));
    OGR_G_ExportToWkb(AGeometry, wkbNDR, wkb.data());
    G = GEOSGeomFromWKB_buf_r(Context(), wkb.data(), wkb.size());
    if (!G) throw EVardokError::CreateStr(QStringLiteral("The geometry cannot be related."));
  }
  ~TGeos() {
    if (G) GEOSGeom_destroy_r(Context(), G);
  }
  TGeos(const TGeos&) = delete;
  TGeos& operator=(const TGeos&) = delete;
};

QByteArray CheckedPattern(const QString& APattern) {
  const QByteArray p = APattern.trimmed().toUpper().toLatin1();
  bool valid = !p.isEmpty() && p.size() <= 9;
  for (char c : p)
    if (!QByteArray("TF*012").contains(c)) valid = false;
  if (!valid) throw EVardokError::CreateStr(QStringLiteral("The relation pattern %1 is not valid.").arg(APattern));
  return p.leftJustified(9, '*');
}

}  // namespace

bool GISRelate(OGRGeometryH A, OGRGeometryH B, const QString& APattern) {
  const QByteArray pattern = CheckedPattern(APattern);
  TGeos a(A), b(B);
  const char result = GEOSRelatePattern_r(Context(), a.G, b.G, pattern.constData());
  if (result == 2) throw EVardokError::CreateStr(QStringLiteral("The spatial relation cannot be computed."));
  return result == 1;
}

double GISDistance(OGRGeometryH A, OGRGeometryH B) {
  TGeos a(A), b(B);
  double d = 0;
  if (!GEOSDistance_r(Context(), a.G, b.G, &d)) throw EVardokError::CreateStr(QStringLiteral("The distance cannot be computed."));
  return d;
}
