#pragma once
// A vector layer of the GIS kernel held in memory (an OGR memory layer): typed
// attribute fields and shapes, in the coordinate system of its EPSG code. Each shape
// keeps its uid (its number in the order added, from 1), whether it is selected and
// whether it is hidden (hidden shapes take part in no loop, look-up or relation). A
// deleted shape keeps its place and uid, so later uids stay valid, and is left out
// like a hidden one.
// Loops take an extent and a query in OGR's attribute-filter syntax (SQL WHERE
// clauses); the layer's scope is a permanent query joined to every loop's.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "gis/kernel/gis_layer.h"

typedef void* OGRGeometryH;
typedef void* OGRLayerH;
struct TGISGeometryOwner;

enum TGIS_FieldType : quint8 { gisFieldString, gisFieldNumber, gisFieldFloat, gisFieldDate, gisFieldBoolean };

// Kinds of shapes, as a set of bits (SupportedShapes).
enum TGIS_ShapeKind : quint8 {
  gisShapeNone = 0,
  gisShapePoint = 1,
  gisShapeMultiPoint = 2,
  gisShapeArc = 4,
  gisShapePolygon = 8,
};

// The kind of an OGR geometry; gisShapeNone for nil and kinds the kernel has no shape of.
TGIS_ShapeKind GISShapeKindOf(OGRGeometryH AGeometry);

struct TGIS_FieldInfo {
  // The field's name (the name it is shown and read by).
  QString NewName;
  TGIS_FieldType FieldType = gisFieldString;
  qint32 Width = 0;
  qint32 Decimals = 0;
  // A deleted field keeps its place but is found and listed no more.
  bool Deleted = false;
};

class TGIS_LayerVector : public TGISLayer {
 public:
  using TField = TGIS_FieldInfo;

  TGIS_LayerVector();
  ~TGIS_LayerVector() override;

  // Appends a field; raises when a field of the name (case ignored) exists or the
  // name is empty. A text field of the width by the short form.
  void AddField(const QString& AName, qint32 AWidth) { AddField(AName, gisFieldString, AWidth, 0); }
  void AddField(const QString& AName, TGIS_FieldType AType, qint32 AWidth, qint32 ADecimals);
  // Marks the field deleted; nothing for an unknown name.
  void DeleteField(const QString& AName);
  // Gives the field a new name (type, width and decimals kept); nothing for an unknown
  // name; raises when another field has the new name (case ignored) or it is empty.
  void RenameField(const QString& AName, const QString& ANewName);
  // Every field, deleted ones included, in field order.
  const QList<TGIS_FieldInfo>& Fields() const { return FFields; }
  // The index of the field that is not deleted, -1 when there is none (case ignored).
  qint32 FindField(const QString& AName) const;
  const TGIS_FieldInfo* FieldInfo(const QString& AName) const;

  // Adds the shape the WKT describes, its fields empty; -1 (nothing added) when the
  // text yields no shape or an empty one. Answers the shape's index.
  qint32 AddShapeFromWKT(const QString& AWKT);
  // Adds a copy of the geometry; -1 for a nil or empty one.
  qint32 AddShape(OGRGeometryH AGeometry);
  qint32 AddPoint(double AX, double AY);
  // A point with its fields (field index into Fields, value) set as it is added: a bulk
  // load's one feature write per shape. Raises for an unknown field before adding.
  qint32 AddPoint(double AX, double AY, const QList<QPair<qint32, QVariant>>& AValues);
  qint32 ShapeCount() const { return qint32(FShapes.size()); }
  static qint64 Uid(qint32 AIndex) { return qint64(AIndex) + 1; }
  // The index of the shape with the uid; -1 when there is none.
  qint32 IndexOfUid(qint64 AUid) const;

  // Sets a field of a shape from a text (converted to the field's type; a text that
  // is no value of it leaves the field empty); raises for an unknown field.
  void SetFieldValue(qint32 AShape, const QString& AField, const QString& AValue);
  void SetFieldVariant(qint32 AShape, const QString& AField, const QVariant& AValue);
  // Several fields of one shape at once (field index into Fields, value), read and stored
  // once: a bulk load's one feature round trip per shape. Raises for an unknown field
  // before anything is set.
  void SetFieldVariants(qint32 AShape, const QList<QPair<qint32, QVariant>>& AValues);
  // The value of the field (by index into Fields) as text; empty when not set.
  QString FieldValue(qint32 AShape, qint32 AField) const;
  QString FieldValue(qint32 AShape, const QString& AField) const;
  // The typed value; null when not set or the field is unknown.
  QVariant FieldVariant(qint32 AShape, const QString& AField) const;

  // A copy of the shape's geometry, owned by the caller (OGR_G_DestroyGeometry).
  OGRGeometryH CloneGeometry(qint32 AShape) const;
  // The shape as WKT.
  QString GeometryWKT(qint32 AShape) const;
  TGIS_ShapeKind ShapeKind(qint32 AShape) const { return FShapes.at(size_t(AShape)).Kind; }
  TGIS_Extent ShapeExtent(qint32 AShape) const { return FShapes.at(size_t(AShape)).Extent; }
  TGIS_Point Centroid(qint32 AShape) const;
  // Has the viewer the layer is shown in flash the shape; nothing outside a viewer.
  void Flash(qint32 AShape) const;

  bool IsSelected(qint32 AShape) const { return FShapes.at(size_t(AShape)).Selected; }
  void SetSelected(qint32 AShape, bool AValue) { FShapes.at(size_t(AShape)).Selected = AValue; }
  void DeselectAll();
  bool IsHidden(qint32 AShape) const { return FShapes.at(size_t(AShape)).Hidden; }
  void SetHidden(qint32 AShape, bool AValue) { FShapes.at(size_t(AShape)).Hidden = AValue; }
  bool IsDeleted(qint32 AShape) const { return FShapes.at(size_t(AShape)).Deleted; }
  // Marks the shape deleted and empties its geometry; nothing for an unknown index.
  void DeleteShape(qint32 AShape);

  // The permanent filter of the layer (a query as for Loop); empty: none.
  QString Scope() const { return FScope; }
  void SetScope(const QString& AScope) { FScope = AScope; }
  // The kinds of shapes the layer holds (bits of TGIS_ShapeKind).
  quint8 SupportedShapes() const;
  TGIS_Extent Extent() const override;

  // The indexes of the shapes that are not hidden, whose extent meets AExtent and
  // that fulfil the scope and AQuery (empty: all), in the order added. Raises for a
  // query OGR cannot read.
  QList<qint32> Loop(const TGIS_Extent& AExtent, const QString& AQuery = QString()) const;
  // The indexes of all shapes (hidden ones and those outside the scope too) whose
  // field AField holds no value: none set, or an empty text. Empty for an unknown field.
  QList<qint32> ShapesWithoutValue(const QString& AField) const;
  // The shape nearest to the point within the distance; -1 when there is none.
  qint32 Locate(const TGIS_Point& APoint, double ATolerance) const;
  // The shapes of Loop(extent of AGeometry) for which the relation of the pattern
  // (DE-9IM, "*" any) between the shape and AGeometry holds, negated with ANegate.
  QList<qint32> FindRelated(OGRGeometryH AGeometry, const QString& APattern, bool ANegate) const;

  // The OGR layer that holds the shapes (owned here) for writers that copy it whole.
  OGRLayerH Handle() const;

 private:
  struct TShapeState {
    TGIS_ShapeKind Kind = gisShapeNone;
    TGIS_Extent Extent;
    bool Selected = false;
    bool Hidden = false;
    bool Deleted = false;
  };
  struct TData;
  // The OGR feature of the shape, owned by the caller.
  void* Feature(qint32 AShape) const;
  void StoreFeature(void* AFeature) const;
  qint32 OGRFieldIndex(const QString& AField) const;
  // The layer index of a field (index into Fields), kept until the fields change.
  qint32 OGRIndexOfField(qint32 AField) const;
  // Adds the shape, AFill setting the new feature's fields before it is written. With
  // AOwner (holding AGeometry) the feature takes the geometry instead of a copy of it.
  qint32 AddShape(OGRGeometryH AGeometry, const std::function<void(void*)>& AFill,
                  TGISGeometryOwner* AOwner = nullptr);
  mutable std::vector<qint32> FOgrIndexes;
  std::unique_ptr<TData> FData;
  QList<TGIS_FieldInfo> FFields;
  std::vector<TShapeState> FShapes;
  QString FScope;
};
