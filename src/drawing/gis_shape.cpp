/*
 * Clips a polygon or line shape to a rectangular extent with the GEOS library and builds shapes
 * point by point. Intersection turns the shape's parts into GEOS geometries, cuts them with the
 * rectangle and lets CollectParts copy the matching pieces into a new shape. Everything GEOS makes
 * on the way lives in one context that ends with the call, so the result holds only copied
 * coordinates. Heights don't take part: only X and Y go in and come back.
 */
#include "drawing/gis_shape.h"

#include <geos_c.h>

#include <vector>

namespace {
// One GEOS context a call; geometries made in it are freed with it.
class TGeos {
 public:
  TGeos() : FHandle(GEOS_init_r()) {}
  // Geometries must go before the context, since destroying them needs its handle.
  ~TGeos() {
    for (GEOSGeometry* g : FOwned) GEOSGeom_destroy_r(FHandle, g);
    GEOS_finish_r(FHandle);
  }
  TGeos(const TGeos&) = delete;
  TGeos& operator=(const TGeos&) = delete;
  GEOSContextHandle_t Handle() const { return FHandle; }
  // Keeps the geometry to be freed at the end; nullptr passes through.
  GEOSGeometry* Own(GEOSGeometry* AGeometry) {
    if (AGeometry) FOwned.push_back(AGeometry);
    return AGeometry;
  }

 private:
  GEOSContextHandle_t FHandle;
  std::vector<GEOSGeometry*> FOwned;
};

// With ACloseRing set, APoints must not be empty, as its first and last points are compared. A
// square given as 4 corners yields 5 coordinates; one that already repeats its first corner stays
// at 5.
GEOSCoordSequence* Sequence(GEOSContextHandle_t h, const QList<TGIS_Point3D>& APoints, bool ACloseRing) {
  const bool close = ACloseRing && (APoints.first().X != APoints.last().X || APoints.first().Y != APoints.last().Y);
  const unsigned n = unsigned(APoints.size()) + (close ? 1 : 0);
  GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, n, 2);
  for (unsigned i = 0; i < unsigned(APoints.size()); ++i) GEOSCoordSeq_setXY_r(h, s, i, APoints[qsizetype(i)].X, APoints[qsizetype(i)].Y);
  if (close) GEOSCoordSeq_setXY_r(h, s, n - 1, APoints.first().X, APoints.first().Y);
  return s;
}

// A ring of at least three corners (closed: four coordinates); else nullptr.
GEOSGeometry* Ring(GEOSContextHandle_t h, const QList<TGIS_Point3D>& APoints) {
  if (APoints.size() < 3) return nullptr;
  return GEOSGeom_createLinearRing_r(h, Sequence(h, APoints, true));
}

void AddPart(TGIS_Shape& AShape, GEOSContextHandle_t h, const GEOSGeometry* ALine, bool ARing) {
  const GEOSCoordSequence* s = GEOSGeom_getCoordSeq_r(h, ALine);
  unsigned n = 0;
  if (!s || !GEOSCoordSeq_getSize_r(h, s, &n) || n == 0) return;
  // GEOS repeats the first corner at the end of a ring; the shape stores it once, so 5 coordinates
  // become 4 points.
  if (ARing && n > 1) --n;
  AShape.AddPart();
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0;
    GEOSCoordSeq_getXY_r(h, s, i, &x, &y);
    AShape.AddPoint(x, y);
  }
}

// The parts of the result that are of the shape's kind: rings of polygons, or lines.
void CollectParts(TGIS_Shape& AShape, GEOSContextHandle_t h, const GEOSGeometry* AGeometry) {
  switch (GEOSGeomTypeId_r(h, AGeometry)) {
    case GEOS_POLYGON:
      if (AShape.ShapeType() != gisShapeTypePolygon) return;
      AddPart(AShape, h, GEOSGetExteriorRing_r(h, AGeometry), true);
      for (int i = 0; i < GEOSGetNumInteriorRings_r(h, AGeometry); ++i)
        AddPart(AShape, h, GEOSGetInteriorRingN_r(h, AGeometry, i), true);
      return;
    case GEOS_LINESTRING:
      if (AShape.ShapeType() == gisShapeTypeArc) AddPart(AShape, h, AGeometry, false);
      return;
    case GEOS_MULTIPOLYGON:
    case GEOS_MULTILINESTRING:
    case GEOS_GEOMETRYCOLLECTION:
      for (int i = 0; i < GEOSGetNumGeometries_r(h, AGeometry); ++i)
        CollectParts(AShape, h, GEOSGetGeometryN_r(h, AGeometry, i));
      return;
    default: return;
  }
}
}  // namespace

void TGIS_Shape::AddPoint(double X, double Y, double Z) {
  if (FParts.isEmpty()) AddPart();
  FParts.last().append(TGIS_Point3D{X, Y, Z});
}

std::unique_ptr<TGIS_Shape> TGIS_Shape::Intersection(const TGIS_Extent& AClip) const {
  // An inverted extent gives no result, while one of zero width or height still passes.
  if (AClip.XMax < AClip.XMin || AClip.YMax < AClip.YMin) return nullptr;
  TGeos geos;
  GEOSContextHandle_t h = geos.Handle();
  GEOSGeometry* geometry = nullptr;
  if (FType == gisShapeTypePolygon) {
    // The first part is the outer ring and the later ones are holes. Too short an outer ring ends
    // the call; too short a hole is just left out.
    if (FParts.isEmpty()) return nullptr;
    GEOSGeometry* shell = Ring(h, FParts.first());
    if (!shell) return nullptr;
    std::vector<GEOSGeometry*> holes;
    for (qsizetype i = 1; i < FParts.size(); ++i)
      if (GEOSGeometry* hole = Ring(h, FParts[i])) holes.push_back(hole);
    GEOSGeometry* polygon = geos.Own(GEOSGeom_createPolygon_r(h, shell, holes.data(), unsigned(holes.size())));
    if (!polygon) return nullptr;
    // An outline that crosses itself is no polygon to intersect until it is made valid.
    geometry = GEOSisValid_r(h, polygon) == 1 ? polygon : geos.Own(GEOSMakeValid_r(h, polygon));
  } else {
    // Parts with fewer than two points are skipped.
    std::vector<GEOSGeometry*> lines;
    for (const QList<TGIS_Point3D>& part : FParts)
      if (part.size() >= 2) lines.push_back(GEOSGeom_createLineString_r(h, Sequence(h, part, false)));
    if (lines.empty()) return nullptr;
    geometry = geos.Own(GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size())));
  }
  if (!geometry) return nullptr;
  GEOSGeometry* clip = geos.Own(GEOSGeom_createRectangle_r(h, AClip.XMin, AClip.YMin, AClip.XMax, AClip.YMax));
  GEOSGeometry* cut = clip ? geos.Own(GEOSIntersection_r(h, geometry, clip)) : nullptr;
  if (!cut || GEOSisEmpty_r(h, cut) == 1) return nullptr;
  auto result = std::make_unique<TGIS_Shape>(FType);
  CollectParts(*result, h, cut);
  // The cut may be non-empty yet hold nothing of the shape's kind, so callers get nullptr rather
  // than a shape without parts.
  if (result->GetNumParts() == 0) return nullptr;
  return result;
}
