#pragma once
// The drawing manager owns the knots of the geometry being edited and the current
// shape strategy: it adds knots, hit-tests the markers, moves, inserts and deletes
// knots and redraws. Snapping turns a mouse position into a point on a chosen vector
// layer's geometry when it lies within 225 twips (15 pixels at 96 dpi).

#include <memory>
#include <optional>

#include "gis/editor/geometry_mode.h"
#include "gis/editor/shape_modes.h"

class TEGISViewer;

struct THitShapeParams {
  std::optional<TKnot> Shape;
  bool HitKnotPoint = false;
  bool HitMidPoint = false;
};

class TPointFinder {
 public:
  explicit TPointFinder(TEGISViewer* AGIS) : FGIS(AGIS) {}
  // The knot marker, else the midpoint marker, within 5 pixels of the position.
  THitShapeParams GetHitShapeParams(qint32 aX, qint32 aY) const;

 private:
  TEGISViewer* FGIS;
};

class TPointBehavior {
 public:
  explicit TPointBehavior(TKnotList& AList) : FMarkerPointsList(AList) {}
  // Moves the first knot of the uid; nothing when none has it.
  void ChangePointTo(const TGIS_Point& aNewPkt, qint64 aUID);
  // Inserts the new point into the segment nearest to the old one (the closing edge
  // of a polygon too; on equal distances the later segment).
  void InsertPoint(const TGIS_Point& aOldPnt, const TGIS_Point& aNewPnt, bool aIsPolygon);
  void DeleteHitPoint(const TKnot& aShape);

 private:
  TKnotList& FMarkerPointsList;
};

class TDrawingManager {
 public:
  explicit TDrawingManager(TEGISViewer* aGIS);
  // Point, MultiPoint, Arc or Polygon; any other kind keeps the strategy.
  void SetShapeModeWorker(TGIS_ShapeKind Value);
  void AddPoint(qint32 aX, qint32 aY) { FShapeObject->AddPoint(aX, aY, FMarkerPointsList); }
  void AddPoint(const TGIS_Point& aPoint) { FShapeObject->AddPoint(aPoint, FMarkerPointsList); }
  void AddMiddlePoints();
  void ClearLayer() { FShapeObject->ClearLayer(); }
  void ClearPointList() { FMarkerPointsList.clear(); }
  bool HitThePoint(qint32 aX, qint32 aY);
  void DoRedraw(qint32 aX, qint32 aY, TWhyRedraw aWhy);
  void DoRedraw(const TGIS_Point& aPoint, TWhyRedraw aWhy);
  void DeleteHitPointAndRedraw();
  QString WKT();
  void SetWKT(const QString& AText);

  TGeometryFormat FGeometryFormat = gfWKT;
  const TKnotList& Knots() const { return FMarkerPointsList; }
  const std::optional<TKnot>& HitShape() const { return FHitShape; }
  bool HitKnotPoint() const { return FHitKnotPoint; }
  bool HitMidPoint() const { return FHitMidPoint; }
  IShapeCommand& ShapeObject() const { return *FShapeObject; }

 private:
  void Rebuild();
  TEGISViewer* FGIS;
  std::shared_ptr<IShapeCommand> FShapeObject;
  TKnotList FMarkerPointsList;
  std::optional<TKnot> FHitShape;
  bool FHitKnotPoint = false;
  bool FHitMidPoint = false;
};

class TSnapping {
 public:
  // On with the layer of that name, or off (the name forgotten). The layer is looked up
  // in the viewer of each call, so one taken out of the map is simply not snapped to.
  void SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer);
  bool CanSnapped(const TEGISViewer* aGis) const { return FSnappingOn && AccessedLayer(aGis); }
  // The vector layer of the name in the viewer; none when snapping is off.
  TGIS_LayerVector* AccessedLayer(const TEGISViewer* aGis) const;
  // The map point of the screen position, moved onto the nearest segment of the
  // accessed layer's nearest shape when that lies within the tolerance.
  TGIS_Point GetPoint(const TEGISViewer* aGis, qint32 aX, qint32 aY) const;
  // Moves the point onto the accessed layer's shape found within aPrec of it.
  void TryToSnapPoint(const TEGISViewer* aGis, TGIS_Point& aShape, double aPrec) const;

 private:
  // The nearest point of the shape's segments strictly within the tolerance.
  static std::optional<TGIS_Point> NearestOnShape(const TGIS_LayerVector& ALayer, qint32 AShape, const TGIS_Point& APoint,
                                                  double ATolerance);
  bool FSnappingOn = false;
  QString FAccessedLayer;
};
