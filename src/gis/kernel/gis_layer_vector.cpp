/*
 * Keeps a vector layer in two stores that must agree: an in-memory GDAL dataset with the
 * geometries and field values, and FShapes with the kind, extent and flags of the shapes. AddShape
 * writes to both, and the place in FShapes is tied to the feature id by which later calls find the
 * shape. Field values are changed by fetching a feature, altering it and storing it back. Fields
 * have two numberings, the lasting one of FFields and OGR's, which shifts on deletion, so
 * positions are looked up by name or taken from a cache. Loop selects shapes by extent and query
 * for Locate and FindRelated.
 */
#include "gis/kernel/gis_layer_vector.h"

#include "gis/kernel/gis_viewer.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/vardok_error.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_relations.h"

namespace {

// Owns a feature and destroys it at the end of the scope, also when an exception passes through.
struct TFeature {
  OGRFeatureH F = nullptr;
  explicit TFeature(OGRFeatureH AF) : F(AF) {}
  ~TFeature() {
    if (F) OGR_F_Destroy(F);
  }
  // A copy would destroy the same feature a second time.
  TFeature(const TFeature&) = delete;
  TFeature& operator=(const TFeature&) = delete;
};

using TGeometry = TGISGeometryOwner;

// The layer's kind for an OGR geometry type, single and multi forms of lines and polygons
// together. Types not listed, geometry collections among them, give gisShapeNone, and AddShape
// refuses those.
TGIS_ShapeKind KindOf(OGRGeometryH G) {
  if (!G) return gisShapeNone;
  // Flattening strips the Z and M variants: a point with a height counts as wkbPoint.
  switch (wkbFlatten(OGR_G_GetGeometryType(G))) {
    case wkbPoint:
      return gisShapePoint;
    case wkbMultiPoint:
      return gisShapeMultiPoint;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      return gisShapeArc;
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
      return gisShapePolygon;
    default:
      return gisShapeNone;
  }
}

// Borders count as meeting: an extent ending at X 10 meets one starting at X 10. Points, whose
// extents have no width or height, are found this way too. A value that is no number makes the
// comparison false.
bool Meets(const TGIS_Extent& A, const TGIS_Extent& B) {
  return A.XMin <= B.XMax && B.XMin <= A.XMax && A.YMin <= B.YMax && B.YMin <= A.YMax;
}

}  // namespace

// Makes KindOf, which is local to this source, callable from elsewhere.
TGIS_ShapeKind GISShapeKindOf(OGRGeometryH AGeometry) { return KindOf(AGeometry); }

namespace {

// Booleans are stored as integers, which AddField marks with the boolean subtype; types without a
// case of their own are stored as text.
OGRFieldType OGRTypeOf(TGIS_FieldType AType) {
  switch (AType) {
    case gisFieldNumber:
      return OFTInteger64;
    case gisFieldFloat:
      return OFTReal;
    case gisFieldDate:
      return OFTDateTime;
    case gisFieldBoolean:
      return OFTInteger;
    default:
      return OFTString;
  }
}

}  // namespace

// Owns the dataset. The layer handle belongs to the dataset and is gone once that is closed, so it
// is never released by itself.
struct TGIS_LayerVector::TData {
  GDALDatasetH Dataset = nullptr;
  OGRLayerH Layer = nullptr;
  ~TData() {
    if (Dataset) GDALClose(Dataset);
  }
};

// When a step raises, FData has already been built and closes whatever dataset was created.
TGIS_LayerVector::TGIS_LayerVector() : FData(std::make_unique<TData>()) {
  GISPrepareGDAL();
  GDALDriverH driver = GDALGetDriverByName("Memory");
  if (!driver) GISRaise(QStringLiteral("The memory layers of the GIS kernel are not available."));
  FData->Dataset = GDALCreate(driver, "", 0, 0, 0, GDT_Unknown, nullptr);
  if (!FData->Dataset) GISRaise(QStringLiteral("A memory layer cannot be created."));
  // wkbUnknown lets one layer hold points, lines and polygons side by side.
  FData->Layer = GDALDatasetCreateLayer(FData->Dataset, "layer", nullptr, wkbUnknown, nullptr);
  if (!FData->Layer) GISRaise(QStringLiteral("A memory layer cannot be created."));
}

// Defined here because TData, which the destructor must destroy, is complete only in this source.
TGIS_LayerVector::~TGIS_LayerVector() = default;

OGRLayerH TGIS_LayerVector::Handle() const { return FData->Layer; }

void TGIS_LayerVector::AddField(const QString& AName, TGIS_FieldType AType, qint32 AWidth, qint32 ADecimals) {
  const QString name = AName.trimmed();
  if (name.isEmpty()) throw EVardokError::CreateStr(QStringLiteral("A field of a layer needs a name."));
  // Both lists are searched, so a name that either the layer or OGR already uses is refused.
  if (FindField(name) >= 0 || OGRFieldIndex(name) >= 0)
    throw EVardokError::CreateStr(QStringLiteral("The layer already has a field %1.").arg(name));
  OGRFieldDefnH field = OGR_Fld_Create(name.toUtf8().constData(), OGRTypeOf(AType));
  if (AType == gisFieldBoolean) OGR_Fld_SetSubType(field, OFSTBoolean);
  // Widths are passed on only when positive, and not for dates and booleans; decimals go to float
  // fields alone.
  if (AWidth > 0 && AType != gisFieldDate && AType != gisFieldBoolean) OGR_Fld_SetWidth(field, AWidth);
  if (AType == gisFieldFloat && ADecimals > 0) OGR_Fld_SetPrecision(field, ADecimals);
  // Clears GDAL's last error, so that what is recorded afterwards comes from the call below.
  CPLErrorReset();
  const OGRErr err = OGR_L_CreateField(FData->Layer, field, TRUE);
  // The layer keeps its own copy of the definition. Freeing this one before the check covers the
  // failing path too.
  OGR_Fld_Destroy(field);
  if (err != OGRERR_NONE) GISRaise(QStringLiteral("The field %1 cannot be added to the layer.").arg(name));
  // Recorded only after OGR has accepted the field, so a failure leaves FFields as it was.
  FFields.append({name, AType, AWidth, ADecimals, false});
  FOgrIndexes.clear();
}

// An unknown name is ignored.
void TGIS_LayerVector::DeleteField(const QString& AName) {
  const qint32 i = FindField(AName);
  if (i < 0) return;
  const qint32 ogr = OGRFieldIndex(AName);
  if (ogr >= 0) OGR_L_DeleteField(FData->Layer, ogr);
  // The entry stays in the list, marked, so that field indexes held by callers keep their meaning.
  // Deleting field 1 of three leaves field 2 at 2 here, while OGR moves it down to 1.
  FFields[i].Deleted = true;
  // OGR's later fields have moved down by one, so cached positions would point at the wrong
  // columns.
  FOgrIndexes.clear();
}

void TGIS_LayerVector::RenameField(const QString& AName, const QString& ANewName) {
  const qint32 i = FindField(AName);
  if (i < 0) return;
  const QString name = ANewName.trimmed();
  if (name.isEmpty()) throw EVardokError::CreateStr(QStringLiteral("A field of a layer needs a name."));
  // A change of case alone, such as "name" to "Name", would find the field itself and be taken for
  // a clash, so it skips the check.
  if (name.compare(FFields[i].NewName, Qt::CaseInsensitive) != 0 && (FindField(name) >= 0 || OGRFieldIndex(name) >= 0))
    throw EVardokError::CreateStr(QStringLiteral("The layer already has a field %1.").arg(name));
  const qint32 ogr = OGRFieldIndex(FFields[i].NewName);
  // Only the name of this definition is used, because of ALTER_NAME_FLAG; its text type does not
  // touch the field's own type.
  OGRFieldDefnH field = OGR_Fld_Create(name.toUtf8().constData(), OFTString);
  CPLErrorReset();
  const OGRErr err = OGR_L_AlterFieldDefn(FData->Layer, ogr, field, ALTER_NAME_FLAG);
  OGR_Fld_Destroy(field);
  if (err != OGRERR_NONE) GISRaise(QStringLiteral("The field %1 cannot be renamed.").arg(FFields[i].NewName));
  FFields[i].NewName = name;
  FOgrIndexes.clear();
}

// Compares trimmed names without regard to case and passes over deleted entries, so a deleted name
// can be used again by a new field. The result indexes FFields, not OGR's columns.
qint32 TGIS_LayerVector::FindField(const QString& AName) const {
  const QString name = AName.trimmed();
  for (qint32 i = 0; i < FFields.size(); ++i)
    if (!FFields[i].Deleted && FFields[i].NewName.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The pointer leads into FFields and should not be kept across AddField, which may move the
// entries.
const TGIS_FieldInfo* TGIS_LayerVector::FieldInfo(const QString& AName) const {
  const qint32 i = FindField(AName);
  return i < 0 ? nullptr : &FFields[i];
}

// The column in OGR's own numbering, or -1. It holds only until a field is deleted.
qint32 TGIS_LayerVector::OGRFieldIndex(const QString& AField) const {
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(FData->Layer);
  const QString trimmed = AField.trimmed();
  const QByteArray name = trimmed.toUtf8();
  // GDAL's own look-up ignores ASCII case only; a name it misses is compared in full.
  const int quick = OGR_FD_GetFieldIndex(defn, name.constData());
  if (quick >= 0 &&
      QString::fromUtf8(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(defn, quick))).compare(trimmed, Qt::CaseInsensitive) == 0)
    return quick;
  // Finds names that differ in the case of other letters: "ÄREA" for a field "ärea".
  for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i)
    if (QString::fromUtf8(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(defn, i))).compare(trimmed, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Remembers the OGR column per field, so bulk writes need not search by name for each shape.
// AField must be a valid index of FFields; the callers here check it first.
qint32 TGIS_LayerVector::OGRIndexOfField(qint32 AField) const {
  // -2 means not looked up yet, as -1 already means not found. AddField, DeleteField and
  // RenameField empty the cache, and the differing size then causes a fresh start here.
  if (FOgrIndexes.size() != size_t(FFields.size())) FOgrIndexes.assign(size_t(FFields.size()), -2);
  qint32& index = FOgrIndexes[size_t(AField)];
  if (index == -2) index = OGRFieldIndex(FFields[AField].NewName);
  return index;
}

// Returns the new shape's index, or -1 for empty or unreadable text and for a geometry AddShape
// refuses.
qint32 TGIS_LayerVector::AddShapeFromWKT(const QString& AWKT) {
  if (AWKT.trimmed().isEmpty()) return -1;
  GISPrepareGDAL();
  QByteArray text = AWKT.toUtf8();
  // The parser moves the cursor forward through the text, so it gets a separate pointer into a
  // buffer that outlives the call.
  char* cursor = text.data();
  OGRGeometryH geometry = nullptr;
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &geometry) != OGRERR_NONE || !geometry) {
    if (geometry) OGR_G_DestroyGeometry(geometry);
    return -1;
  }
  // AddShape without an owner copies the geometry, so this one still has to be freed here.
  TGeometry owner(geometry);
  return AddShape(geometry);
}

// Hands the point over instead of copying it. If AddShape refuses it, for instance for an infinite
// coordinate, the point stays with its owner and is freed here.
qint32 TGIS_LayerVector::AddPoint(double AX, double AY) {
  TGeometry point(OGR_G_CreateGeometry(wkbPoint));
  OGR_G_SetPoint_2D(point.G, 0, AX, AY);
  return AddShape(point.G, nullptr, &point);
}

namespace {
// Declared ahead because AddPoint below uses it before its definition.
void ApplyFieldValue(OGRFeatureH AFeature, int AOgr, const TGIS_FieldInfo& AInfo, const QVariant& AValue);
}  // namespace

// Adds a point with its values in a single write. The pairs hold indexes of FFields; an unknown or
// deleted one raises before anything is created.
qint32 TGIS_LayerVector::AddPoint(double AX, double AY, const QList<QPair<qint32, QVariant>>& AValues) {
  QVarLengthArray<qint32, 32> ogr;
  for (const auto& [field, value] : AValues) {
    if (field < 0 || field >= FFields.size() || FFields[field].Deleted)
      throw EVardokError::CreateStr(QStringLiteral("The layer has no field %1.").arg(field));
    ogr.append(OGRIndexOfField(field));
  }
  TGeometry point(OGR_G_CreateGeometry(wkbPoint));
  OGR_G_SetPoint_2D(point.G, 0, AX, AY);
  // The fill holds one pointer, which the function keeps in place: a bulk load makes no
  // allocation for it per point.
  const auto fill = [&](OGRFeatureH AFeature) {
    // ogr[i] is the column for AValues[i]; the two lists run in step.
    for (qsizetype i = 0; i < AValues.size(); ++i) ApplyFieldValue(AFeature, ogr[i], FFields[AValues[i].first], AValues[i].second);
  };
  return AddShape(
      point.G, [f = &fill](void* AFeature) { (*f)(static_cast<OGRFeatureH>(AFeature)); }, &point);
}

qint32 TGIS_LayerVector::AddShape(OGRGeometryH AGeometry) { return AddShape(AGeometry, nullptr); }

// Appends a shape and returns its index, or -1 for a null, empty or unsupported geometry or one
// without a finite extent. AFill may set field values before the feature is stored. With AOwner
// given, AGeometry must be the geometry it holds, and the layer takes it over.
qint32 TGIS_LayerVector::AddShape(OGRGeometryH AGeometry, const std::function<void(void*)>& AFill,
                                  TGISGeometryOwner* AOwner) {
  if (!AGeometry || OGR_G_IsEmpty(AGeometry)) return -1;
  const TGIS_ShapeKind kind = KindOf(AGeometry);
  if (kind == gisShapeNone) return -1;
  OGREnvelope e;
  OGR_G_GetEnvelope(AGeometry, &e);
  if (!std::isfinite(e.MinX) || !std::isfinite(e.MinY) || !std::isfinite(e.MaxX) || !std::isfinite(e.MaxY)) return -1;
  const qint32 index = ShapeCount();
  TFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(FData->Layer)));
  // The id follows from the index the shape is about to get, which is what lets IndexOfUid find
  // the way back.
  OGR_F_SetFID(feature.F, Uid(index));
  if (AOwner) {
    OGR_F_SetGeometryDirectly(feature.F, AGeometry);
    // The feature now owns the geometry; the owner must let go or it would be freed twice.
    AOwner->G = nullptr;
  } else {
    OGR_F_SetGeometry(feature.F, AGeometry);
  }
  if (AFill) AFill(feature.F);
  CPLErrorReset();
  if (OGR_L_CreateFeature(FData->Layer, feature.F) != OGRERR_NONE) GISRaise(QStringLiteral("A shape cannot be added to the layer."));
  TShapeState state;
  state.Kind = kind;
  state.Extent = {e.MinX, e.MinY, e.MaxX, e.MaxY};
  // Comes after the feature is stored: when storing raises, no state is left without a feature,
  // and the next shape gets this index.
  FShapes.push_back(state);
  return index;
}

// Ids start at 1, so id 3 is shape 2. The range is tested in 64 bits before narrowing, and ids
// outside it, such as OGR's -1 for none, give -1.
qint32 TGIS_LayerVector::IndexOfUid(qint64 AUid) const {
  return AUid >= 1 && AUid <= qint64(FShapes.size()) ? qint32(AUid - 1) : -1;
}

// Returns a feature the caller must destroy; the callers here wrap it in TFeature. Changes to it
// reach the layer only through StoreFeature. An index out of range raises.
void* TGIS_LayerVector::Feature(qint32 AShape) const {
  if (AShape < 0 || AShape >= ShapeCount()) throw EVardokError::CreateStr(QStringLiteral("The layer has no shape %1.").arg(AShape));
  OGRFeatureH f = OGR_L_GetFeature(FData->Layer, Uid(AShape));
  if (!f) GISRaise(QStringLiteral("The shape %1 cannot be read.").arg(AShape));
  return f;
}

// Replaces the stored feature having the same id, so AFeature should come from Feature with its id
// untouched.
void TGIS_LayerVector::StoreFeature(void* AFeature) const {
  CPLErrorReset();
  if (OGR_L_SetFeature(FData->Layer, static_cast<OGRFeatureH>(AFeature)) != OGRERR_NONE)
    GISRaise(QStringLiteral("A shape of the layer cannot be changed."));
}

void TGIS_LayerVector::SetFieldValue(qint32 AShape, const QString& AField, const QString& AValue) {
  // A null string clears the field. An empty one is passed on as text: a text field stores it as
  // empty text, while a number field ends up null because it does not parse.
  SetFieldVariant(AShape, AField, AValue.isNull() ? QVariant() : QVariant(AValue));
}

namespace {

// The value converted to the field's type; a value that is none of it leaves the field empty.
void ApplyFieldValue(OGRFeatureH AFeature, int AOgr, const TGIS_FieldInfo& AInfo, const QVariant& AValue) {
  bool set = AValue.isValid() && !AValue.isNull();
  if (set) switch (AInfo.FieldType) {
      case gisFieldNumber: {
        // Values of other types go through their text: 3.5 or "abc" is no whole number and leaves
        // the field null, while " 42 " is stored as 42.
        bool ok = AValue.typeId() == QMetaType::LongLong || AValue.typeId() == QMetaType::Int;
        // A whole number goes in as it is; any other value as the number its text gives.
        const qint64 v = ok ? AValue.toLongLong() : AValue.toString().trimmed().toLongLong(&ok);
        if (ok) OGR_F_SetFieldInteger64(AFeature, AOgr, v);
        set = ok;
        break;
      }
      case gisFieldFloat: {
        bool ok = false;
        // Text is read with a decimal point whatever the locale, so "3,5" leaves the field null.
        const double v = AValue.typeId() == QMetaType::Double ? AValue.toDouble() : AValue.toString().trimmed().toDouble(&ok);
        if (AValue.typeId() == QMetaType::Double) ok = std::isfinite(v);
        if (ok) OGR_F_SetFieldDouble(AFeature, AOgr, v);
        set = ok;
        break;
      }
      case gisFieldBoolean: {
        const QString t = AValue.toString().trimmed();
        // Text other than "1" or "true" is stored as false, not as null.
        const bool yes = AValue.typeId() == QMetaType::Bool ? AValue.toBool()
                                                             : (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        OGR_F_SetFieldInteger(AFeature, AOgr, yes ? 1 : 0);
        break;
      }
      case gisFieldDate: {
        // A plain date becomes the start of that day; what Qt cannot convert directly is tried
        // once more as ISO text.
        QDateTime dt = AValue.typeId() == QMetaType::QDate ? AValue.toDate().startOfDay() : AValue.toDateTime();
        if (!dt.isValid()) dt = QDateTime::fromString(AValue.toString().trimmed(), Qt::ISODate);
        if (dt.isValid())
          OGR_F_SetFieldDateTime(AFeature, AOgr, dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                 dt.time().minute(), dt.time().second(), 0);
        set = dt.isValid();
        break;
      }
      default:
        OGR_F_SetFieldString(AFeature, AOgr, AValue.toString().toUtf8().constData());
    }
  // Writes an explicit null, so a value that does not convert also removes the one stored before.
  if (!set) OGR_F_SetFieldNull(AFeature, AOgr);
}

}  // namespace

// Raises for an unknown field, while the reading methods return an empty result for one.
void TGIS_LayerVector::SetFieldVariant(qint32 AShape, const QString& AField, const QVariant& AValue) {
  const qint32 field = FindField(AField);
  if (field < 0) throw EVardokError::CreateStr(QStringLiteral("The layer has no field %1.").arg(AField));
  const qint32 ogr = OGRFieldIndex(AField);
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  ApplyFieldValue(feature.F, ogr, FFields[field], AValue);
  StoreFeature(feature.F);
}

// Sets several fields with one read and one write of the shape. All indexes are checked first, so
// a bad one raises before the shape is touched. For a field named twice the last value stays.
void TGIS_LayerVector::SetFieldVariants(qint32 AShape, const QList<QPair<qint32, QVariant>>& AValues) {
  QVarLengthArray<qint32, 32> ogr;
  for (const auto& [field, value] : AValues) {
    if (field < 0 || field >= FFields.size() || FFields[field].Deleted)
      throw EVardokError::CreateStr(QStringLiteral("The layer has no field %1.").arg(field));
    ogr.append(OGRIndexOfField(field));
  }
  if (AValues.isEmpty()) return;
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  for (qsizetype i = 0; i < AValues.size(); ++i)
    ApplyFieldValue(feature.F, ogr[i], FFields[AValues[i].first], AValues[i].second);
  StoreFeature(feature.F);
}

// Takes an index of FFields; one out of range or deleted gives a null string.
QString TGIS_LayerVector::FieldValue(qint32 AShape, qint32 AField) const {
  if (AField < 0 || AField >= FFields.size() || FFields[AField].Deleted) return QString();
  return FieldValue(AShape, FFields[AField].NewName);
}

// A field without a value gives a null string, stored empty text an empty one that is not null.
// The field is looked up before the shape, so a bad shape index raises only for a known field.
QString TGIS_LayerVector::FieldValue(qint32 AShape, const QString& AField) const {
  if (FindField(AField) < 0) return QString();
  const qint32 ogr = OGRFieldIndex(AField);
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  if (!OGR_F_IsFieldSetAndNotNull(feature.F, ogr)) return QString();
  return QString::fromUtf8(OGR_F_GetFieldAsString(feature.F, ogr));
}

// The value in the type declared in FFields, or an invalid variant for an unknown field or one
// without a value.
QVariant TGIS_LayerVector::FieldVariant(qint32 AShape, const QString& AField) const {
  const qint32 field = FindField(AField);
  if (field < 0) return QVariant();
  const qint32 ogr = OGRFieldIndex(AField);
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  if (!OGR_F_IsFieldSetAndNotNull(feature.F, ogr)) return QVariant();
  switch (FFields[field].FieldType) {
    case gisFieldNumber:
      return QVariant(qint64(OGR_F_GetFieldAsInteger64(feature.F, ogr)));
    case gisFieldFloat:
      return QVariant(OGR_F_GetFieldAsDouble(feature.F, ogr));
    case gisFieldBoolean:
      return QVariant(OGR_F_GetFieldAsInteger(feature.F, ogr) != 0);
    case gisFieldDate: {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, tz = 0;
      float s = 0;
      OGR_F_GetFieldAsDateTimeEx(feature.F, ogr, &y, &mo, &d, &h, &mi, &s, &tz);
      // Fractions of a second and the zone flag are dropped, matching ApplyFieldValue, which
      // writes whole seconds and no zone.
      return QVariant(QDateTime(QDate(y, mo, d), QTime(h, mi, int(s))));
    }
    default:
      return QVariant(QString::fromUtf8(OGR_F_GetFieldAsString(feature.F, ogr)));
  }
}

// Takes the geometry out of a temporary feature, which leaves the layer unchanged. The caller owns
// the result; it is null for a deleted shape.
OGRGeometryH TGIS_LayerVector::CloneGeometry(qint32 AShape) const {
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  return OGR_F_StealGeometry(feature.F);
}

QString TGIS_LayerVector::GeometryWKT(qint32 AShape) const {
  TGeometry geometry(CloneGeometry(AShape));
  char* out = nullptr;
  if (!geometry.G || OGR_G_ExportToWkt(geometry.G, &out) != OGRERR_NONE) {
    // GDAL allocates the text, so it is released with CPLFree on both paths; a null pointer does
    // no harm there.
    CPLFree(out);
    return QString();
  }
  const QString wkt = QString::fromUtf8(out);
  CPLFree(out);
  return wkt;
}

// Does nothing while the layer has no viewer or the index is out of range.
void TGIS_LayerVector::Flash(qint32 AShape) const {
  if (Viewer() && AShape >= 0 && AShape < ShapeCount()) Viewer()->Flash(this, AShape);
}

// For a concave or ring-shaped polygon the centroid may lie outside the shape.
TGIS_Point TGIS_LayerVector::Centroid(qint32 AShape) const {
  TGeometry geometry(CloneGeometry(AShape));
  TGeometry centroid(OGR_G_CreateGeometry(wkbPoint));
  if (OGR_G_Centroid(geometry.G, centroid.G) != OGRERR_NONE) {
    // Without a centroid the middle of the extent stands in: X 0 to 10 and Y 20 to 40 give (5,
    // 30).
    const TGIS_Extent e = ShapeExtent(AShape);
    return {(e.XMin + e.XMax) / 2, (e.YMin + e.YMax) / 2};
  }
  return {OGR_G_GetX(centroid.G, 0), OGR_G_GetY(centroid.G, 0)};
}

// The slot and the feature stay, so later shapes keep their indexes and ids. Only the geometry
// goes; the field values remain stored. Repeating the call or passing an index out of range does
// nothing.
void TGIS_LayerVector::DeleteShape(qint32 AShape) {
  if (AShape < 0 || AShape >= ShapeCount() || FShapes[size_t(AShape)].Deleted) return;
  TFeature feature(static_cast<OGRFeatureH>(Feature(AShape)));
  OGR_F_SetGeometryDirectly(feature.F, nullptr);
  StoreFeature(feature.F);
  // Changed after the store, so a failed write leaves the shape as it was.
  TShapeState& s = FShapes[size_t(AShape)];
  s.Deleted = true;
  s.Selected = false;
  s.Kind = gisShapeNone;
  s.Extent = TGIS_Extent{};
}

void TGIS_LayerVector::DeselectAll() {
  for (TShapeState& s : FShapes) s.Selected = false;
}

quint8 TGIS_LayerVector::SupportedShapes() const {
  quint8 kinds = gisShapeNone;
  // Deleted shapes carry gisShapeNone, the value the mask starts from, and so add nothing.
  for (const TShapeState& s : FShapes) kinds |= s.Kind;
  return kinds;
}

// Hidden shapes count, deleted ones do not. Without shapes the result is a default extent.
TGIS_Extent TGIS_LayerVector::Extent() const {
  bool any = false;
  TGIS_Extent e{};
  for (const TShapeState& s : FShapes) {
    if (s.Deleted) continue;
    if (!any) {
      // Starts from the first shape, since a default extent would otherwise be drawn into the
      // result.
      e = s.Extent;
      any = true;
    }
    e.XMin = std::min(e.XMin, s.Extent.XMin);
    e.YMin = std::min(e.YMin, s.Extent.YMin);
    e.XMax = std::max(e.XMax, s.Extent.XMax);
    e.YMax = std::max(e.YMax, s.Extent.YMax);
  }
  return e;
}

// Indexes, in ascending order, of the shapes that are neither hidden nor deleted, meet the extent
// and satisfy both FScope and the query. Extents are compared, not outlines. The list is complete
// before it is returned, so callers may read or change shapes while walking it.
QList<qint32> TGIS_LayerVector::Loop(const TGIS_Extent& AExtent, const QString& AQuery) const {
  QList<qint32> result;
  QStringList parts;
  // The brackets keep an OR inside its part: scope a=1 OR b=2 with query c=3 becomes (a=1 OR b=2)
  // AND (c=3).
  if (!FScope.trimmed().isEmpty()) parts << u'(' + FScope + u')';
  if (!AQuery.trimmed().isEmpty()) parts << u'(' + AQuery + u')';
  // With no condition the states in memory are enough and no feature is read.
  if (parts.isEmpty()) {
    for (qint32 i = 0; i < ShapeCount(); ++i)
      if (!FShapes[size_t(i)].Hidden && !FShapes[size_t(i)].Deleted && Meets(FShapes[size_t(i)].Extent, AExtent)) result.append(i);
    return result;
  }
  CPLErrorReset();
  if (OGR_L_SetAttributeFilter(FData->Layer, parts.join(QStringLiteral(" AND ")).toUtf8().constData()) != OGRERR_NONE) {
    // The filter belongs to the layer and outlasts this call, so it is removed before raising, as
    // it is after a normal reading.
    OGR_L_SetAttributeFilter(FData->Layer, nullptr);
    GISRaise(QStringLiteral("The query %1 cannot be used on the layer.").arg(parts.join(QStringLiteral(" AND "))));
  }
  OGR_L_ResetReading(FData->Layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(FData->Layer)) {
    const qint32 i = IndexOfUid(OGR_F_GetFID(f));
    OGR_F_Destroy(f);
    if (i >= 0 && !FShapes[size_t(i)].Hidden && !FShapes[size_t(i)].Deleted && Meets(FShapes[size_t(i)].Extent, AExtent)) result.append(i);
  }
  OGR_L_SetAttributeFilter(FData->Layer, nullptr);
  // Gives the same ascending order as the path without a query, whatever order OGR reads in.
  std::sort(result.begin(), result.end());
  return result;
}

// Indexes of the shapes whose field is null or, for text, empty. Neither FScope nor an extent
// narrows the search, and an unknown field gives an empty list.
QList<qint32> TGIS_LayerVector::ShapesWithoutValue(const QString& AField) const {
  QList<qint32> result;
  if (FindField(AField) < 0) return result;
  OGRFieldDefnH field = OGR_FD_GetFieldDefn(OGR_L_GetLayerDefn(FData->Layer), OGRFieldIndex(AField));
  const QByteArray name = field ? QByteArray(OGR_Fld_GetNameRef(field)) : QByteArray();
  // OGR's filter looks at the stored shapes in place and copies only the ones it
  // finds; a name the filter syntax cannot quote plainly is read shape by shape.
  const QByteArray quoted = '"' + name + '"';
  const bool text = field && OGR_Fld_GetType(field) == OFTString;
  // Only text is compared with ''; for the other types a missing value is a null.
  const QByteArray query = quoted + " IS NULL" + (text ? " OR " + quoted + " = ''" : QByteArray());
  CPLErrorReset();
  if (!name.isEmpty() && !name.contains('"') && !name.contains('\\') &&
      OGR_L_SetAttributeFilter(FData->Layer, query.constData()) == OGRERR_NONE) {
    OGR_L_ResetReading(FData->Layer);
    while (OGRFeatureH f = OGR_L_GetNextFeature(FData->Layer)) {
      const qint32 i = IndexOfUid(OGR_F_GetFID(f));
      OGR_F_Destroy(f);
      if (i >= 0) result.append(i);
    }
    OGR_L_SetAttributeFilter(FData->Layer, nullptr);
    std::sort(result.begin(), result.end());
    return result;
  }
  // Reached when the name cannot be quoted or the filter was refused; no filter may stay behind on
  // the layer.
  OGR_L_SetAttributeFilter(FData->Layer, nullptr);
  for (qint32 i = 0; i < ShapeCount(); ++i)
    if (FieldValue(i, AField).isEmpty()) result.append(i);
  return result;
}

// The nearest shape within the tolerance, or -1; at equal distances the lower index wins. Shapes
// that Loop leaves out, hidden ones or those outside FScope, are not found.
qint32 TGIS_LayerVector::Locate(const TGIS_Point& APoint, double ATolerance) const {
  // Written as a negation so that a tolerance that is no number is refused along with negative
  // ones.
  if (!(ATolerance >= 0)) return -1;
  const TGIS_Extent around{APoint.X - ATolerance, APoint.Y - ATolerance, APoint.X + ATolerance, APoint.Y + ATolerance};
  TGeometry point(OGR_G_CreateGeometry(wkbPoint));
  OGR_G_SetPoint_2D(point.G, 0, APoint.X, APoint.Y);
  qint32 best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (qint32 i : Loop(around)) {
    TGeometry g(CloneGeometry(i));
    const double d = GISDistance(g.G, point.G);
    // The square search box reaches further than the tolerance: with 5, a point 4 away in both X
    // and Y is in the box but about 5.66 off, and is dropped here.
    if (d <= ATolerance && d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// The shape of the layer is the first geometry of the relation and AGeometry the second, which
// matters for patterns that are not symmetric. A null geometry gives an empty list.
QList<qint32> TGIS_LayerVector::FindRelated(OGRGeometryH AGeometry, const QString& APattern, bool ANegate) const {
  QList<qint32> result;
  if (!AGeometry) return result;
  OGREnvelope e;
  OGR_G_GetEnvelope(AGeometry, &e);
  for (qint32 i : Loop(TGIS_Extent{e.MinX, e.MinY, e.MaxX, e.MaxY})) {
    TGeometry g(CloneGeometry(i));
    // ANegate turns the test round, but only among the shapes Loop returned, whose extents meet
    // that of AGeometry.
    if (GISRelate(g.G, AGeometry, APattern) != ANegate) result.append(i);
  }
  return result;
}
