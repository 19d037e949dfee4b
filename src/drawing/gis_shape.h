#pragma once
// A shape of the GIS kernel as the point lists meet it: a polygon or an arc made of
// parts of 3-D points, and its intersection with a rectangle. Clipping goes through
// GEOS.

#include <QList>
#include <QtGlobal>
#include <memory>

#include "drawing/vore_map_interfaces.h"  // TGIS_Extent

struct TGIS_Point3D {
  double X = 0, Y = 0, Z = 0;
};

enum TGIS_ShapeType : quint8 { gisShapeTypeArc, gisShapeTypePolygon };

class TGIS_Shape {
 public:
  explicit TGIS_Shape(TGIS_ShapeType AType) : FType(AType) {}

  TGIS_ShapeType ShapeType() const { return FType; }
  // A new empty part; points are added to the last one.
  void AddPart() { FParts.append(QList<TGIS_Point3D>()); }
  // Starts a part when there is none.
  void AddPoint(double X, double Y, double Z = 0);
  qint32 GetNumParts() const { return qint32(FParts.size()); }
  const QList<TGIS_Point3D>& GetPart(qint32 Index) const { return FParts.at(Index); }

  // What of the shape lies inside the rectangle, of the same kind; nullptr when
  // nothing does. A polygon's first part is its outline, later parts are holes;
  // self-crossing outlines are made valid first. Result rings do not repeat their
  // first point (point lists close polygons themselves).
  std::unique_ptr<TGIS_Shape> Intersection(const TGIS_Extent& AClip) const;

 private:
  TGIS_ShapeType FType;
  QList<QList<TGIS_Point3D>> FParts;
};
