/*
 * Holds shapes as OGR geometries, each with a row of texts that runs parallel to the field list.
 * Adding a field extends the existing rows and adding a shape creates a full row, so fields and
 * shapes may be added in any order.
 */
#include "gis/generators/gis_layer_vector.h"

#include <ogr_api.h>

#include "core/vardok_error.h"

// Owns its geometry handle. It is held by unique_ptr because a copy would destroy the same
// geometry twice.
struct TGIS_LayerVector::TShape {
  OGRGeometryH Geometry = nullptr;
  QStringList Values;
  ~TShape() {
    if (Geometry) OGR_G_DestroyGeometry(Geometry);
  }
};

TGIS_LayerVector::TGIS_LayerVector() = default;
// Defined here because unique_ptr can destroy a TShape only where the type is complete.
TGIS_LayerVector::~TGIS_LayerVector() = default;

void TGIS_LayerVector::AddField(const QString& AName, qint32 AWidth) {
  if (FindField(AName) >= 0)
    throw EVardokError::CreateStr(QStringLiteral("The layer already has a field %1.").arg(AName));
  FFields.append({AName, AWidth});
  for (auto& shape : FShapes) shape->Values.append(QString());
}

qint32 TGIS_LayerVector::FindField(const QString& AName) const {
  for (qint32 i = 0; i < FFields.size(); ++i)
    if (FFields[i].Name.compare(AName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

qint32 TGIS_LayerVector::AddShapeFromWKT(const QString& AWKT) {
  if (AWKT.trimmed().isEmpty()) return -1;
  QByteArray text = AWKT.toUtf8();
  // OGR moves this pointer forward while it parses, so it is kept apart from the buffer.
  char* cursor = text.data();
  OGRGeometryH geometry = nullptr;
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &geometry) != OGRERR_NONE || !geometry) return -1;
  // A text such as "POINT EMPTY" parses without error but counts as no shape; no TShape owns the
  // handle yet, so it is destroyed here.
  if (OGR_G_IsEmpty(geometry)) {
    OGR_G_DestroyGeometry(geometry);
    return -1;
  }
  auto shape = std::make_unique<TShape>();
  shape->Geometry = geometry;
  for (qint32 i = 0; i < FFields.size(); ++i) shape->Values.append(QString());
  FShapes.push_back(std::move(shape));
  return qint32(FShapes.size()) - 1;
}

void TGIS_LayerVector::SetFieldValue(qint32 AShape, const QString& AField, const QString& AValue) {
  const qint32 field = FindField(AField);
  if (field < 0) throw EVardokError::CreateStr(QStringLiteral("The layer has no field %1.").arg(AField));
  FShapes.at(size_t(AShape))->Values[field] = AValue;
}

QString TGIS_LayerVector::FieldValue(qint32 AShape, qint32 AField) const {
  // A bad shape index throws, while a bad field index reads as an empty text.
  return FShapes.at(size_t(AShape))->Values.value(AField);
}

OGRGeometryH TGIS_LayerVector::Geometry(qint32 AShape) const { return FShapes.at(size_t(AShape))->Geometry; }
