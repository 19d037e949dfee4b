/*
 * Carries geometries between OGR and GEOS as little-endian WKB, so neither library handles the
 * other's objects. Each thread makes its GEOS context on first use and finishes it when the thread
 * ends.
 */
#include "gis/kernel/gis_geos.h"

#include <ogr_api.h>

#include <QString>
#include <vector>

#include "core/vardok_error.h"

GEOSContextHandle_t GISGeosContext() {
  thread_local struct TContext {
    GEOSContextHandle_t H = GEOS_init_r();
    ~TContext() { GEOS_finish_r(H); }
  } context;
  return context.H;
}

TGISGeos::TGISGeos(OGRGeometryH AGeometry) {
  if (!AGeometry) throw EVardokError::CreateStr(QStringLiteral("A spatial operation needs a geometry."));
  std::vector<unsigned char> wkb(size_t(OGR_G_WkbSize(AGeometry)));
  OGR_G_ExportToWkb(AGeometry, wkbNDR, wkb.data());
  G = GEOSGeomFromWKB_buf_r(GISGeosContext(), wkb.data(), wkb.size());
  if (!G) throw EVardokError::CreateStr(QStringLiteral("The geometry cannot be related."));
}

TGISGeos::~TGISGeos() {
  if (G) GEOSGeom_destroy_r(GISGeosContext(), G);
}

OGRGeometryH GISGeosToOGR(const GEOSGeometry* AGeometry) {
  // GEOSisEmpty_r answers 1 for an empty geometry and 2 for an exception; both give nil.
  if (!AGeometry || GEOSisEmpty_r(GISGeosContext(), AGeometry) != 0) return nullptr;
  GEOSWKBWriter* writer = GEOSWKBWriter_create_r(GISGeosContext());
  GEOSWKBWriter_setByteOrder_r(GISGeosContext(), writer, GEOS_WKB_NDR);
  size_t size = 0;
  unsigned char* wkb = GEOSWKBWriter_write_r(GISGeosContext(), writer, AGeometry, &size);
  GEOSWKBWriter_destroy_r(GISGeosContext(), writer);
  if (!wkb) return nullptr;
  OGRGeometryH result = nullptr;
  const OGRErr err = OGR_G_CreateFromWkbEx(wkb, nullptr, &result, size_t(size));
  // The buffer was allocated by GEOS, so GEOS frees it, whether or not OGR could build its
  // geometry from it.
  GEOSFree_r(GISGeosContext(), wkb);
  if (err != OGRERR_NONE) {
    if (result) OGR_G_DestroyGeometry(result);
    return nullptr;
  }
  return result;
}
