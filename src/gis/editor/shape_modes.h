#pragma once
// Drawing strategies, one per geometry kind, that turn the list of knots into what
// the work layers show (knot markers, segments or the polygon, midpoint markers),
// build the list from a WKT text and write the geometry as WKT, EWKT or GeoJSON.
// The list belongs to the drawing manager; a strategy adds to it and clears it.

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "gis/editor/geometry_mode.h"
#include "gis/kernel/gis_layer.h"
#include "gis/kernel/gis_layer_vector.h"

class TEGISViewer;

// One knot: its vertex in map units and the uid of its marker on the knot layer
// (0 for a knot not drawn yet).
struct TKnot {
  TGIS_Point P;
  qint64 Uid = 0;
};
using TKnotList = std::vector<TKnot>;

class IShapeCommand {
 public:
  virtual ~IShapeCommand() = default;
  // A knot at a screen position (pixels).
  virtual void AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) = 0;
  // A knot at a map position.
  virtual void AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) = 0;
  virtual void ClearLayer() = 0;
  // Replaces the knots by the vertices of the geometry and draws it.
  virtual void CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) = 0;
  virtual QString GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) = 0;
  // The kernel shape kind the strategy builds.
  virtual TGIS_ShapeKind ShapeKind() const = 0;
};

class TShapeBase : public IShapeCommand {
 public:
  explicit TShapeBase(TEGISViewer* AGIS);
  void ClearLayer() override;

 protected:
  void AddKnot(const TGIS_Point& APoint, TKnotList& AList, bool ARedraw);
  TGIS_Point ScreenToMap(qint32 AX, qint32 AY) const;
  void Redraw();
  // Empties the layer and adds the shape of the text; nothing for a text that is no
  // geometry or without the layer.
  void LoadWKTIntoLayer(const QString& AWKT, TGIS_LayerVector* ALayer);
  void CollectPointShapes(TGIS_LayerVector* ALayer, TKnotList& AList);
  // The vertices of the layer's shapes of the kind, in order; the layer is emptied.
  std::vector<TGIS_Point> CollectVertices(TGIS_LayerVector* ALayer, TGIS_ShapeKind AKind);
  void ZoomToKnots();
  // The geometry of the text written in the format; empty for text that is no geometry.
  static QString Export(const QString& AWKT, TGeometryFormat AFormat, qint32 AEPSG);
  // Knots of the list through the aux layer, written in the format (multipoint, line).
  QString ExportKnotsThroughAuxiliary(const QString& AWKT, TGeometryFormat AFormat);

  TEGISViewer* FGIS;
  TGIS_LayerVector* FKnotPointLayer;
  TGIS_LayerVector* FLinieLayer;
  TGIS_LayerVector* FMultipointsLayer;
  TGIS_LayerVector* FAuxiliaryLayer;
};

class TShapePoint : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) override;
  void AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) override;
  void CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) override;
  QString GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) override;
  TGIS_ShapeKind ShapeKind() const override { return gisShapePoint; }
};

class TShapeMultipoints : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  void AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) override;
  void AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) override;
  void CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) override;
  QString GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) override;
  TGIS_ShapeKind ShapeKind() const override { return gisShapeMultiPoint; }
  // Rebuilds the midpoint markers: one between each pair of neighbouring knots, and
  // one closing the ring when the line layer shows a polygon.
  void AddMidPoints(const TKnotList& aKnotPointsList);

 protected:
  // Multipoint, line and polygon: the vertices of the text's shapes of the kind are
  // re-added as knots through AddPoint (ADropLast: a ring's repeated last vertex).
  void RebuildFromWKT(const QString& AWKT, TKnotList& AList, TGIS_ShapeKind AKind, bool ADropLast);
};

class TShapeLine : public TShapeMultipoints {
 public:
  using TShapeMultipoints::TShapeMultipoints;
  void AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) override;
  void AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) override;
  void CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) override;
  QString GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) override;
  TGIS_ShapeKind ShapeKind() const override { return gisShapeArc; }
};

class TShapePolygon : public TShapeMultipoints {
 public:
  using TShapeMultipoints::TShapeMultipoints;
  void AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) override;
  void AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) override;
  void CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) override;
  QString GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) override;
  TGIS_ShapeKind ShapeKind() const override { return gisShapePolygon; }
};

// The strategy of a kernel shape kind; nil for any other kind.
std::shared_ptr<IShapeCommand> CreateShapeMode(TGIS_ShapeKind AKind, TEGISViewer* AGIS);

class TDrawNewShape {
 public:
  // Re-adds every knot of the list through the strategy, so the list ends with fresh
  // knots and the strategy draws its segments or polygon again.
  static void DrawNewShape(TKnotList& aPointList, IShapeCommand& FShapeObject);
};

// The vertex sequences of a geometry text, one per part (ring, line, point); empty
// for text that is no geometry.
std::vector<std::vector<TGIS_Point>> GeometryParts(const QString& AWKT);
QString PointWKTText(const TGIS_Point& P);
