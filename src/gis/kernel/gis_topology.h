#pragma once
// Topology of the GIS kernel through GEOS: combining two geometries (union,
// intersection, difference, symmetric difference), the convex hull, the buffer, the
// intersection test, and an STRtree index over a list of geometries for pairwise
// tests. Geometries are OGR geometries, both in one coordinate system; results are
// new OGR geometries owned by the caller (OGR_G_DestroyGeometry), nil when empty.

#include <QList>
#include <QtGlobal>
#include <memory>

typedef void* OGRGeometryH;

enum TGIS_TopologyCombineType : quint8 {
  gisTopologyUnion,
  gisTopologyIntersection,
  gisTopologyDifference,
  gisTopologySymmetricalDifference,
};

// An OGR geometry owned by the holder (nil allowed); Reset frees the one held before.
class TGISGeometryHolder {
 public:
  explicit TGISGeometryHolder(OGRGeometryH AGeometry = nullptr) : G(AGeometry) {}
  ~TGISGeometryHolder() { Reset(nullptr); }
  TGISGeometryHolder(const TGISGeometryHolder&) = delete;
  TGISGeometryHolder& operator=(const TGISGeometryHolder&) = delete;
  void Reset(OGRGeometryH AGeometry);
  OGRGeometryH G = nullptr;
};

// Raises for a nil geometry or one GEOS cannot read.
OGRGeometryH GISCombine(OGRGeometryH A, OGRGeometryH B, TGIS_TopologyCombineType AType);
OGRGeometryH GISConvexHull(OGRGeometryH A);
OGRGeometryH GISMakeBuffer(OGRGeometryH A, double ADistance);
bool GISIntersects(OGRGeometryH A, OGRGeometryH B);

// The geometries of a list, indexed by their envelopes: which of them intersect a
// geometry, without testing the ones whose envelope lies apart.
class TGISShapeIndex {
 public:
  // The geometries are read (copied into the index), not taken over.
  explicit TGISShapeIndex(const QList<OGRGeometryH>& AGeometries);
  ~TGISShapeIndex();
  TGISShapeIndex(const TGISShapeIndex&) = delete;
  TGISShapeIndex& operator=(const TGISShapeIndex&) = delete;

  // The positions (into the list given) of the geometries that intersect AGeometry,
  // ascending.
  QList<qint32> Intersecting(OGRGeometryH AGeometry) const;
  // Whether any of them intersects AGeometry.
  bool AnyIntersects(OGRGeometryH AGeometry) const { return !Intersecting(AGeometry).isEmpty(); }

 private:
  struct TData;
  std::unique_ptr<TData> FData;
};
