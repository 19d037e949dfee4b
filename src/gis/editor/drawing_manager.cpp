/*
 * Edits a geometry as a list of knots and redraws its markers in the viewer's editor layers.
 * HitThePoint remembers the marker under the mouse; DoRedraw or DeleteHitPointAndRedraw then
 * changes the list through TPointBehavior and rebuilds the drawing from it. The list is the source
 * for both the drawing and the WKT, with the shape mode deciding how it is read. TSnapping works
 * apart from this, pulling points onto the shapes of one chosen layer.
 */
#include "gis/editor/drawing_manager.h"

#include <algorithm>
#include <cmath>

#include "gis/editor/editor_layers.h"
#include "gis/kernel/gis_viewer.h"

namespace {

// The nearest point of segment A-B to P (its start for a segment of zero length).
TGIS_Point NearestOnSegment(const TGIS_Point& P, const TGIS_Point& A, const TGIS_Point& B) {
  const double dx = B.X - A.X, dy = B.Y - A.Y, len2 = dx * dx + dy * dy;
  if (len2 == 0) return A;
  // The position of P's foot along the segment, 0 at A and 1 at B. For A (0,0), B (10,0) and P
  // (3,4) it is 30 / 100 = 0.3, giving (3,0).
  const double t = ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2;
  if (t <= 0) return A;
  if (t >= 1) return B;
  return {A.X + t * dx, A.Y + t * dy};
}

double Distance(const TGIS_Point& A, const TGIS_Point& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// 225 twips in map units at the viewer's zoom (15 pixels at 96 dpi).
double SnapTolerance(const TEGISViewer* AGis, double AWithoutViewer) {
  if (!AGis || AGis->Zoom() <= 0) return AWithoutViewer;
  // Zoom is pixels per map unit: 15 pixels at zoom 3 are 5 map units.
  return (225.0 * AGis->PPI / 1440.0) / AGis->Zoom();
}

}  // namespace

THitShapeParams TPointFinder::GetHitShapeParams(qint32 aX, qint32 aY) const {
  THitShapeParams r;
  if (!FGIS || FGIS->Zoom() <= 0) return r;
  const TGIS_Point p = FGIS->ScreenToMap(QPoint(aX, aY));
  const double tolerance = 5.0 / FGIS->Zoom();
  // Knots are searched first, so a knot wins over a middle point lying within the same 5 pixels.
  for (const QString& name : {editor_layers::kKnotPoints, editor_layers::kMiddlePoints}) {
    TGIS_LayerVector* layer = EditorLayer(FGIS, name);
    const qint32 found = layer ? layer->Locate(p, tolerance) : -1;
    if (found >= 0) {
      // The marker's own centre is kept, not the clicked place; InsertPoint later finds the
      // segment by it.
      r.Shape = TKnot{layer->Centroid(found), TGIS_LayerVector::Uid(found)};
      (name == editor_layers::kKnotPoints ? r.HitKnotPoint : r.HitMidPoint) = true;
      return r;
    }
  }
  return r;
}

void TPointBehavior::ChangePointTo(const TGIS_Point& aNewPkt, qint64 aUID) {
  const auto it = std::find_if(FMarkerPointsList.begin(), FMarkerPointsList.end(), [&](const TKnot& k) { return k.Uid == aUID; });
  if (it != FMarkerPointsList.end()) it->P = aNewPkt;
}

// The old point only selects the segment; the new one is inserted behind that segment's first
// knot. In the polygon (0,0), (10,0), (10,10), (0,10) an old point (10,5) selects segment 1 and
// inserts at position 2, while (0,5) lies on the closing edge and appends. Of equally near
// segments the last wins. Fewer than two knots leave the list unchanged.
void TPointBehavior::InsertPoint(const TGIS_Point& aOldPnt, const TGIS_Point& aNewPnt, bool aIsPolygon) {
  const size_t n = FMarkerPointsList.size();
  double best = 1e16;
  qint64 chosen = -1;
  const auto consider = [&](size_t AFrom, size_t ATo, qint64 AIndex) {
    const double d = Distance(aOldPnt, NearestOnSegment(aOldPnt, FMarkerPointsList[AFrom].P, FMarkerPointsList[ATo].P));
    if (d <= best) best = d, chosen = AIndex;
  };
  for (size_t i = 0; i + 1 < n; ++i) consider(i, i + 1, qint64(i));
  if (aIsPolygon && n >= 2) consider(n - 1, 0, qint64(n - 1));
  if (chosen < 0) return;
  FMarkerPointsList.insert(FMarkerPointsList.begin() + chosen + 1, TKnot{aNewPnt, 0});
}

void TPointBehavior::DeleteHitPoint(const TKnot& aShape) {
  const auto it = std::find_if(FMarkerPointsList.begin(), FMarkerPointsList.end(), [&](const TKnot& k) { return k.Uid == aShape.Uid; });
  if (it != FMarkerPointsList.end()) FMarkerPointsList.erase(it);
}

TDrawingManager::TDrawingManager(TEGISViewer* aGIS) : FGIS(aGIS), FShapeObject(CreateShapeMode(gisShapeArc, aGIS)) {}

void TDrawingManager::SetShapeModeWorker(TGIS_ShapeKind Value) {
  // A kind without a mode keeps the present one, so FShapeObject is not replaced by nil; Rebuild
  // and WKT dereference it unchecked.
  if (auto mode = CreateShapeMode(Value, FGIS)) FShapeObject = std::move(mode);
}

void TDrawingManager::AddMiddlePoints() { TShapeMultipoints(FGIS).AddMidPoints(FMarkerPointsList); }

bool TDrawingManager::HitThePoint(qint32 aX, qint32 aY) {
  const THitShapeParams hit = TPointFinder(FGIS).GetHitShapeParams(aX, aY);
  FHitShape = hit.Shape;
  FHitKnotPoint = hit.HitKnotPoint;
  FHitMidPoint = hit.HitMidPoint;
  return FHitShape.has_value();
}

void TDrawingManager::DoRedraw(qint32 aX, qint32 aY, TWhyRedraw aWhy) {
  if (FGIS) DoRedraw(FGIS->ScreenToMap(QPoint(aX, aY)), aWhy);
}

// Callers clear the layer first and change the list before this, since the markers are drawn anew
// from it.
void TDrawingManager::Rebuild() {
  TDrawNewShape::DrawNewShape(FMarkerPointsList, *FShapeObject);
  AddMiddlePoints();
}

void TDrawingManager::DoRedraw(const TGIS_Point& aPoint, TWhyRedraw aWhy) {
  // Both changes need the marker of the last hit test.
  if (aWhy == wrEmpty || !FHitShape) return;
  ClearLayer();
  TPointBehavior behavior(FMarkerPointsList);
  // The hit is kept after the redraw, so repeated wrNewCoord calls during a drag go on looking for
  // the same Uid.
  if (aWhy == wrNewCoord)
    behavior.ChangePointTo(aPoint, FHitShape->Uid);
  else
    behavior.InsertPoint(FHitShape->P, aPoint, FShapeObject->ShapeKind() == gisShapePolygon);
  Rebuild();
}

void TDrawingManager::DeleteHitPointAndRedraw() {
  ClearLayer();
  if (FHitShape) TPointBehavior(FMarkerPointsList).DeleteHitPoint(*FHitShape);
  // The knot is gone, so its hit must go too; a later DoRedraw then returns until a new hit test
  // finds a marker.
  FHitShape.reset();
  FHitKnotPoint = FHitMidPoint = false;
  Rebuild();
}

QString TDrawingManager::WKT() { return FShapeObject->GetWktString(FGeometryFormat, FMarkerPointsList); }

void TDrawingManager::SetWKT(const QString& AText) {
  ClearLayer();
  ClearPointList();
  FShapeObject->CreateShapeFromWKT(AText, FMarkerPointsList);
  AddMiddlePoints();
}

void TSnapping::SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer) {
  FSnappingOn = aWithSnapping;
  FAccessedLayer = aWithSnapping ? aAccessedLayer : QString();
}

TGIS_LayerVector* TSnapping::AccessedLayer(const TEGISViewer* aGis) const {
  return FSnappingOn && !FAccessedLayer.isEmpty() ? EditorLayer(aGis, FAccessedLayer) : nullptr;
}

// Looks through all segments of all parts for the point nearest to APoint. The result is empty
// when none is strictly closer than the tolerance.
std::optional<TGIS_Point> TSnapping::NearestOnShape(const TGIS_LayerVector& ALayer, qint32 AShape, const TGIS_Point& APoint,
                                                   double ATolerance) {
  std::optional<TGIS_Point> best;
  double minimum = 1.7e308;
  for (const auto& part : GeometryParts(ALayer.GeometryWKT(AShape))) {
    // A part of one vertex (a point) is its own candidate.
    const size_t segments = part.size() > 1 ? part.size() - 1 : part.size();
    for (size_t k = 0; k < segments; ++k) {
      // The clamped index makes a single vertex both ends of a zero-length segment, for which
      // NearestOnSegment returns the vertex itself.
      const TGIS_Point c = NearestOnSegment(APoint, part[k], part[std::min(k + 1, part.size() - 1)]);
      const double d = Distance(APoint, c);
      if (d < minimum && d < ATolerance) minimum = d, best = c;
    }
  }
  return best;
}

TGIS_Point TSnapping::GetPoint(const TEGISViewer* aGis, qint32 aX, qint32 aY) const {
  // Without a viewer the pixel coordinates are taken as map coordinates unchanged.
  const TGIS_Point p = aGis ? aGis->ScreenToMap(QPoint(aX, aY)) : TGIS_Point{double(aX), double(aY)};
  const TGIS_LayerVector* layer = AccessedLayer(aGis);
  if (!layer) return p;
  const double tolerance = SnapTolerance(aGis, 5);
  const qint32 shape = layer->Locate(p, tolerance);
  if (shape < 0) return p;
  return NearestOnShape(*layer, shape, p, tolerance).value_or(p);
}

// Two distances apply: aPrec finds the shape, the viewer's snap tolerance limits the move. With an
// aPrec of 10 and a tolerance of 5, a shape 8 units away may be found but the point stays where it
// is.
void TSnapping::TryToSnapPoint(const TEGISViewer* aGis, TGIS_Point& aShape, double aPrec) const {
  const TGIS_LayerVector* layer = AccessedLayer(aGis);
  if (!layer) return;
  const qint32 shape = layer->Locate(aShape, aPrec);
  if (shape < 0) return;
  if (const auto snapped = NearestOnShape(*layer, shape, aShape, SnapTolerance(aGis, 10))) aShape = *snapped;
}
