#pragma once
// A vector layer held in memory: named text fields and shapes made from WKT, in the
// coordinate system of its EPSG code. The map answers fill one and write it to a file.
// The layer owns its geometries.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "gis/generators/gis_layer.h"

typedef void* OGRGeometryH;

class TGIS_LayerVector : public TGISLayer {
 public:
  struct TField {
    QString Name;
    qint32 Width = 0;
  };

  TGIS_LayerVector();
  ~TGIS_LayerVector() override;

  // The layer's coordinate system; 0: none.
  qint32 EPSG() const { return FEPSG; }
  void SetEPSG(qint32 AEPSG) { FEPSG = AEPSG; }

  // Appends a text field of the width; raises when the name is taken (case ignored).
  void AddField(const QString& AName, qint32 AWidth);
  const QList<TField>& Fields() const { return FFields; }
  // The field's index, -1 when there is none (case ignored).
  qint32 FindField(const QString& AName) const;

  // Adds the shape the WKT describes, its fields empty; -1 (nothing added) when the
  // text yields no shape.
  qint32 AddShapeFromWKT(const QString& AWKT);
  qint32 ShapeCount() const { return qint32(FShapes.size()); }
  // Sets a field of a shape; raises for an unknown field.
  void SetFieldValue(qint32 AShape, const QString& AField, const QString& AValue);
  QString FieldValue(qint32 AShape, qint32 AField) const;
  // The shape's geometry, still owned by the layer.
  OGRGeometryH Geometry(qint32 AShape) const;

 private:
  struct TShape;
  QList<TField> FFields;
  std::vector<std::unique_ptr<TShape>> FShapes;
  qint32 FEPSG = 0;
};
