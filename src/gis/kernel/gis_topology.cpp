/*
 * Converts OGR geometries to GEOS ones, runs the GEOS operation on them and turns a resulting
 * geometry back into an OGR one. The index works in two stages: a tree of envelopes picks
 * candidates, then an exact test on the converted geometries confirms them.
 */
#include "gis/kernel/gis_topology.h"

#include <ogr_api.h>

#include <algorithm>
#include <vector>

#include "core/vardok_error.h"
#include "gis/kernel/gis_geos.h"

namespace {

OGRGeometryH Result(GEOSGeometry* AGeometry) {
  const TGISGeos held(AGeometry);
  return GISGeosToOGR(held.G);
}

}  // namespace

void TGISGeometryHolder::Reset(OGRGeometryH AGeometry) {
  // Resetting to the handle already held must not free it, or G would point at a destroyed
  // geometry.
  if (G && G != AGeometry) OGR_G_DestroyGeometry(G);
  G = AGeometry;
}

OGRGeometryH GISCombine(OGRGeometryH A, OGRGeometryH B, TGIS_TopologyCombineType AType) {
  const TGISGeos a(A), b(B);
  GEOSContextHandle_t h = GISGeosContext();
  switch (AType) {
    case gisTopologyUnion: return Result(GEOSUnion_r(h, a.G, b.G));
    case gisTopologyIntersection: return Result(GEOSIntersection_r(h, a.G, b.G));
    case gisTopologyDifference: return Result(GEOSDifference_r(h, a.G, b.G));
    case gisTopologySymmetricalDifference: return Result(GEOSSymDifference_r(h, a.G, b.G));
  }
  return nullptr;
}

OGRGeometryH GISConvexHull(OGRGeometryH A) {
  const TGISGeos a(A);
  return Result(GEOSConvexHull_r(GISGeosContext(), a.G));
}

OGRGeometryH GISMakeBuffer(OGRGeometryH A, double ADistance) {
  const TGISGeos a(A);
  // Eight segments per quarter circle, the kernel's usual rounding.
  return Result(GEOSBuffer_r(GISGeosContext(), a.G, ADistance, 8));
}

bool GISIntersects(OGRGeometryH A, OGRGeometryH B) {
  const TGISGeos a(A), b(B);
  const char r = GEOSIntersects_r(GISGeosContext(), a.G, b.G);
  // GEOS answers 0 for no, 1 for yes and 2 for a failure; without this check a failure would pass
  // as "no".
  if (r == 2) throw EVardokError::CreateStr(QStringLiteral("The spatial relation cannot be computed."));
  return r == 1;
}

// ---- Index ------------------------------------------------------------------------------------

struct TGISShapeIndex::TData {
  std::vector<std::unique_ptr<TGISGeos>> Geometries;
  // The positions the tree hands back point into this array.
  std::vector<qint32> Positions;
  GEOSSTRtree* Tree = nullptr;
  // This body runs before the members are destroyed, so the tree goes while the geometries and
  // positions it refers to still exist.
  ~TData() {
    if (Tree) GEOSSTRtree_destroy_r(GISGeosContext(), Tree);
  }
};

TGISShapeIndex::TGISShapeIndex(const QList<OGRGeometryH>& AGeometries) : FData(std::make_unique<TData>()) {
  GEOSContextHandle_t h = GISGeosContext();
  // The array gets its full size before the first insert; growing it later could move it and leave
  // the tree with dangling pointers.
  FData->Positions.resize(size_t(AGeometries.size()));
  FData->Tree = GEOSSTRtree_create_r(h, 10);
  // Everything is inserted here because a GEOS STRtree takes no more items once it has been
  // queried.
  for (qint32 i = 0; i < AGeometries.size(); ++i) {
    FData->Geometries.push_back(std::make_unique<TGISGeos>(AGeometries[i]));
    FData->Positions[size_t(i)] = i;
    GEOSSTRtree_insert_r(h, FData->Tree, FData->Geometries.back()->G, &FData->Positions[size_t(i)]);
  }
}

// Defined here, where TData is complete, as unique_ptr needs that to delete it.
TGISShapeIndex::~TGISShapeIndex() = default;

QList<qint32> TGISShapeIndex::Intersecting(OGRGeometryH AGeometry) const {
  GEOSContextHandle_t h = GISGeosContext();
  const TGISGeos probe(AGeometry);
  std::vector<qint32> candidates;
  // The callback captures nothing, so it converts to the C function pointer GEOS expects; the
  // vector travels as user data.
  GEOSSTRtree_query_r(
      h, FData->Tree, probe.G,
      [](void* AItem, void* AUser) { static_cast<std::vector<qint32>*>(AUser)->push_back(*static_cast<qint32*>(AItem)); },
      &candidates);
  // The tree reports in its own order; sorting restores the order of the list.
  std::sort(candidates.begin(), candidates.end());
  QList<qint32> result;
  for (qint32 i : candidates) {
    const char r = GEOSIntersects_r(h, FData->Geometries[size_t(i)]->G, probe.G);
    if (r == 2) throw EVardokError::CreateStr(QStringLiteral("The spatial relation cannot be computed."));
    if (r == 1) result << i;
  }
  return result;
}
