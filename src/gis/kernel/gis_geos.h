#pragma once
// The kernel's bridge between OGR geometries and GEOS, shared by its relation and
// topology operations: a GEOS context per thread (the re-entrant interface needs no
// lock) and the conversions both ways through WKB.

#include <geos_c.h>

typedef void* OGRGeometryH;

GEOSContextHandle_t GISGeosContext();

// A GEOS copy of an OGR geometry, freed with the holder. Raises for a nil geometry or
// one GEOS cannot read.
struct TGISGeos {
  GEOSGeometry* G = nullptr;
  explicit TGISGeos(OGRGeometryH AGeometry);
  // Takes over a geometry GEOS made (nil allowed).
  explicit TGISGeos(GEOSGeometry* AGeometry) : G(AGeometry) {}
  ~TGISGeos();
  TGISGeos(const TGISGeos&) = delete;
  TGISGeos& operator=(const TGISGeos&) = delete;
};

// A new OGR geometry of the GEOS one, owned by the caller; nil for nil or an empty one.
OGRGeometryH GISGeosToOGR(const GEOSGeometry* AGeometry);
