// The converter's tables and layers: layer structures from table structures, rows as
// point shapes or WKT shapes, GIS files as tables, drawings as shapefiles, values at a
// point, and layers written into files.
#include "gis/coordinates/format_converter.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QImage>
#include <QSqlError>
#include <atomic>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/date_format_settings.h"
#include "core/file_dialogs.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_viewer.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Moves data between the program's tables, GIS layers and GIS files, and reads single values at a
// point. On the way from a table to a layer, CreateStructureFromTable has to create the fields
// before AddPointsToLayer or AddObjectsToLayer adds the shapes, as values without a matching field
// are dropped. Two handlers of the converter take part for points: one may transform the
// coordinates, the other receives each new shape and can fill its attributes. Files are opened as
// vector or pixel layers by CreateGISLayerForFile, and both the import into a table and the point
// queries build on that. Vector exports convert their geometries through a converter while they
// are written.
const QString kGeometryField = QStringLiteral("GEOWKT");

// A folder of that name fails as well, since only regular files pass.
void CheckFileExists(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
}

// The index of the field of exactly that name; -1 when there is none.
qint32 ExactFieldIndex(const TVClass_FieldDefs* ADefs, const QString& AName) {
  // The comparison is case-sensitive, and with duplicate names the first field wins.
  for (qint32 i = 0; i < ADefs->Count(); ++i)
    if (ADefs->GetFieldName(i) == AName) return i;
  return -1;
}

QVariant DateVariant(double AValue, bool AWithTime) {
  TDateTimeParts parts;
  // The value 0 stands for no date and gives null, just like a value that cannot be decoded.
  if (AValue == 0 || !TryDecodeDateTime(AValue, parts)) return QVariant();
  const QDate date(parts.Year, parts.Month, parts.Day);
  if (!AWithTime) return QVariant(date);
  // Fractions of a second are dropped.
  return QVariant(QDateTime(date, QTime(parts.Hour, parts.Minute, parts.Second)));
}

// The row's value of the field, typed for the layer: reals and dates by their value (a
// text in the table's form would not read as one), everything else as the stored text.
QVariant RecordVariant(const TVClass_Record* ARecord, qint32 AIndex, TVardokFieldType AType) {
  // Asked first, so that an empty field stays null instead of arriving as a number or date.
  if (ARecord->GetValueEmpty(AIndex)) return QVariant();
  switch (AType) {
    case vardft_Double: {
      const double value = ARecord->GetValueReal(AIndex);
      return std::isnan(value) ? QVariant() : QVariant(value);
    }
    case vardft_Date:
      return DateVariant(ARecord->GetValueDate(AIndex), false);
    case vardft_TimeStamp:
      return DateVariant(ARecord->GetValueTimeStamp(AIndex), true);
    default:
      // Integers also go this way; the layer gets their text and has to read the number from it.
      return QVariant(ARecord->GetValue(AIndex));
  }
}

// Sets every non-empty field of the row but AExceptIndex on the shape; values the layer
// refuses (no such field, no value of its type) are left out.
void SetShapeValues(TGIS_LayerVector& ALayer, qint32 AShape, const TVClass_Table& ATable, const TVClass_Record& ARecord,
                    qint32 AExceptIndex) {
  // AExceptIndex leaves out the field that already became the geometry; -1 matches no field, so
  // the whole row is copied.
  const TVClass_FieldDefs* defs = ATable.FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i) {
    if (i == AExceptIndex) continue;
    const QVariant value = RecordVariant(&ARecord, i, defs->FieldDef(i)->FieldTypeType());
    if (value.isNull()) continue;
    // The try block is inside the loop so that one refused value does not cost the shape its
    // remaining ones. Exceptions of other types still reach the caller.
    try {
      ALayer.SetFieldVariant(AShape, defs->GetFieldName(i), value);
    } catch (const EVardokError&) {
    }
  }
}

// Decides whether a row with an unusable geometry is passed over or ends the import. The test is a
// case-sensitive prefix: "LINE" covers LINESTRING, while MULTILINESTRING, MULTIPOLYGON,
// GEOMETRYCOLLECTION and a text with a leading blank do not match.
bool StartsWithSkippedKind(const QString& AWKT) {
  for (const char* kind : {"POINT", "MULTIPOINT", "LINE", "POLYGON"})
    if (AWKT.startsWith(QLatin1String(kind))) return true;
  return false;
}

}  // namespace

// ---- Tables and layers ----------------------------------------------------------------------

void TEGISFormatConverter::CreateStructureFromTable(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer) const {
  const TVClass_FieldDefs* defs = ATable->FieldDefs();
  const qint32 geometry = defs->FindAnyFieldIndex(kGeometryField);
  for (qint32 i = 0; i < defs->Count(); ++i) {
    // The geometry text becomes the shape itself and would only be repeated as an attribute.
    // Without such a field the index matches no column.
    if (i == geometry) continue;
    const TVClass_FieldDef* def = defs->FieldDef(i);
    switch (def->FieldTypeType()) {
      case vardft_Text:
        AVectorLayer->AddField(def->Field_Name(), gisFieldString, def->Field_Len(), 0);
        break;
      case vardft_Int:
        AVectorLayer->AddField(def->Field_Name(), gisFieldNumber, def->Field_Len(), 0);
        break;
      case vardft_Double:
        AVectorLayer->AddField(def->Field_Name(), gisFieldFloat, def->Field_Len(), def->Field_Dec());
        break;
      case vardft_Date:
      case vardft_TimeStamp:
        // Both date types share the layer's one date type, which takes neither width nor decimals.
        AVectorLayer->AddField(def->Field_Name(), gisFieldDate, 0, 0);
        break;
      default:
        // A type not listed gets no field, so its values are left out later when the rows are
        // copied.
        break;
    }
  }
}

void TEGISFormatConverter::AddPointsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer,
                                            const QString& AXField, const QString& AYField, const QString& AEPSGField,
                                            const QString& /*AObjectIDField*/) {
  // The object id field has no influence on the result.
  AddPointsToLayer(ATable, AVectorLayer, AXField, AYField, AEPSGField);
}

void TEGISFormatConverter::AddPointsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer,
                                            const QString& AXField, const QString& AYField, const QString& AEPSGField) {
  const TVClass_FieldDefs* defs = ATable->FieldDefs();
  const qint32 xField = ExactFieldIndex(defs, AXField);
  // Missing coordinate fields are an error, raised before any shape is added. A missing EPSG field
  // is tolerated below and only switches the transformation off.
  if (xField < 0) throw EVardokError::CreateResFmt(8133, {AVectorLayer->Caption, AXField});
  const qint32 yField = ExactFieldIndex(defs, AYField);
  if (yField < 0) throw EVardokError::CreateResFmt(8133, {AVectorLayer->Caption, AYField});
  const qint32 epsgField = AEPSGField.isEmpty() ? -1 : ExactFieldIndex(defs, AEPSGField);
  for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
    TVClass_Record* record = ATable->GetRecord(r);
    double x = record->GetValueReal(xField);
    double y = record->GetValueReal(yField);
    // Coordinates are transformed only if the table has the code field and a handler is set;
    // otherwise they go in as stored. Codes 0 and 1 stand for no system and are passed by.
    if (epsgField >= 0 && FOnShapeTransformCoordinate) {
      const qint32 code = record->GetValueInt(epsgField);
      if (code > 1) FOnShapeTransformCoordinate(x, y, code);
    }
    // A row without a usable point gives no shape (the layer takes none).
    const qint32 shape = AVectorLayer->AddPoint(x, y);
    if (shape < 0) continue;
    // Reached only for rows that gave a shape. This method sets no attributes itself; without a
    // handler the layer holds bare points.
    if (FOnShapeAdded) FOnShapeAdded(record, AVectorLayer, shape);
  }
}

void TEGISFormatConverter::AddObjectsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer,
                                             qint32 AWKTGEOMIdx, const QString& AEPSGField,
                                             const QString& /*AObjectIDField*/, qint32 AMapEPSGCode) {
  // The layer gets the map's system, and shapes in another system are converted to it below before
  // they are added.
  AVectorLayer->SetEPSG(AMapEPSGCode);
  // Without the field the source code is 0 for all rows, so no shape is converted.
  const qint32 epsgField = AEPSGField.isEmpty() ? -1 : ATable->FindFieldIndex(AEPSGField);
  for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
    const TVClass_Record* record = ATable->GetRecord(r);
    const QString wkt = record->GetValue(AWKTGEOMIdx);
    // A row without a geometry is passed over silently, whatever else it holds.
    if (wkt.isEmpty()) continue;
    try {
      const qint32 source = epsgField >= 0 ? record->GetValueInt(epsgField) : 0;
      OGRGeometryH geometry = GISParseWKT(wkt);
      if (!geometry) throw EVardokError::CreateStr(QStringLiteral("Not a WKT geometry."));
      struct TFree {
        OGRGeometryH G;
        // Releases the parsed geometry on every way out of the block, including the throws below.
        ~TFree() { OGR_G_DestroyGeometry(G); }
      } free{geometry};
      // Codes 0 and 1 name no system: such shapes are taken as they stand.
      if (source > 1 && EPSGCodesDiffer(source, AMapEPSGCode) && !ConvertGeometry(geometry, source, AMapEPSGCode))
        throw EVardokError::CreateStr(QStringLiteral("The geometry cannot be converted."));
      const qint32 shape = AVectorLayer->AddShape(geometry);
      // This and the other throws in the block do not leave the method directly; the handler below
      // turns them into a skipped row or the message for the user.
      if (shape < 0) throw EVardokError::CreateStr(QStringLiteral("The layer takes no such shape."));
      SetShapeValues(*AVectorLayer, shape, *ATable, *record, AWKTGEOMIdx);
    } catch (const std::exception&) {
      // A broken "POLYGON((0 0" is skipped, whereas a broken "MULTIPOLYGON((" or a text that is no
      // geometry at all stops the import. The message counts rows from 0, and the shapes added
      // before stay in the layer.
      if (!StartsWithSkippedKind(wkt))
        throw EVardokError::CreateResFmt(11176, {AVectorLayer->Caption, QString::number(r), wkt});
    }
  }
}

void TEGISFormatConverter::DoConvertion(const TVClass_Table* ASourceTable, TFormatDestination ADestType,
                                        const QString& AXField, const QString& AYField, const QString& ADestFileName) {
  TGIS_LayerVector layer;
  CreateStructureFromTable(ASourceTable, &layer);
  if (ADestType != fd_PointShape) return;
  // The handler copies the row onto its shape for this call only.
  struct TRestore {
    TShapeAddedEvent& Event;
    TShapeAddedEvent Saved;
    // Puts the caller's handler back on every way out, also when adding or writing throws.
    ~TRestore() { Event = std::move(Saved); }
  } restore{FOnShapeAdded, std::move(FOnShapeAdded)};
  FOnShapeAdded = [ASourceTable](TVClass_Record* ARecord, TGIS_LayerVector* ALayer, qint32 AShape) {
    // With -1 the geometry text is offered too, but the layer has no field for it and it is left
    // out.
    SetShapeValues(*ALayer, AShape, *ASourceTable, *ARecord, -1);
  };
  // No EPSG field is named, so the coordinates are written as stored even if a transformation
  // handler is set.
  AddPointsToLayer(ASourceTable, &layer, AXField, AYField, QString());
  WriteGISVectorFile(layer, ADestFileName, QStringLiteral("ESRI Shapefile"), layer.EPSG(), gisShapePoint, nullptr);
}

void TEGISFormatConverter::GISFileToTable(const QString& AShapeFileName, TVClass_Table* ATable) {
  CheckFileExists(AShapeFileName);
  const std::unique_ptr<TGISLayer> file = CreateGISLayerForFile(AShapeFileName, QStringLiteral("Dummy"));
  auto* layer = dynamic_cast<TGIS_LayerVector*>(file.get());
  // A pixel file, or one that cannot be opened as a layer, leaves the table without new fields and
  // rows.
  if (!layer) return;
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  // The table must come without fields: the rows below write X and Y into columns 0 and 1 and
  // count the attributes from column 2.
  defs->AddDoubleFieldDef(QStringLiteral("XCOORD"), QString());
  defs->AddDoubleFieldDef(QStringLiteral("YCOORD"), QString());
  // Maps table columns to layer fields, since deleted fields take no column. With the fields A, B
  // (deleted) and C it holds 0 and 2, so C is entry 1 and lands in column 3.
  QList<qint32> fields;
  for (qint32 i = 0; i < layer->Fields().size(); ++i) {
    const TGIS_FieldInfo& info = layer->Fields()[i];
    if (info.Deleted) continue;
    switch (info.FieldType) {
      case gisFieldString:
        // A table's text holds at most 255 characters; a width the file does not give
        // takes all of them, so that no value is cut.
        defs->AddTextFieldDef(info.NewName, info.Width > 0 && info.Width <= 255 ? info.Width : 255, QString());
        break;
      case gisFieldNumber:
      case gisFieldBoolean:
        defs->AddIntFieldDef(info.NewName, QString());
        break;
      case gisFieldFloat:
        defs->AddDoubleFieldDef(info.NewName, QString());
        break;
      case gisFieldDate:
        defs->AddDateFieldDef(info.NewName, QString());
        break;
    }
    fields.append(i);
  }
  for (qint32 shape = 0; shape < layer->ShapeCount(); ++shape) {
    TVClass_Record* record = ATable->AppendRecord();
    // Lines and polygons are reduced to their centroid; their geometry itself does not reach the
    // table.
    const TGIS_Point centroid = layer->Centroid(shape);
    record->SetValueReal(0, centroid.X);
    record->SetValueReal(1, centroid.Y);
    for (qint32 i = 0; i < fields.size(); ++i) {
      const TGIS_FieldInfo& info = layer->Fields()[fields[i]];
      const QVariant value = layer->FieldVariant(shape, info.NewName);
      // A missing value leaves the column empty instead of writing 0.
      if (value.isNull()) continue;
      const qint32 target = i + 2;
      switch (info.FieldType) {
        case gisFieldNumber:
          // Written as the text of a 64-bit number, so that 3000000000 is not narrowed to 32 bits
          // on the way.
          record->SetValue(target, QString::number(value.toLongLong()));
          break;
        case gisFieldBoolean:
          record->SetValueInt(target, value.toBool() ? 1 : 0);
          break;
        case gisFieldFloat:
          record->SetValueReal(target, value.toDouble());
          break;
        case gisFieldDate: {
          // The table field is a plain date, so a time of day is dropped. An invalid date leaves
          // the column empty.
          const QDate date = value.toDateTime().date();
          double encoded = 0;
          if (date.isValid() && TryEncodeDateParts(date.year(), date.month(), date.day(), encoded))
            record->SetValueDate(target, encoded);
          break;
        }
        default:
          record->SetValue(target, value.toString());
      }
    }
  }
}

void TEGISFormatConverter::DXF2SHP(const QString& ADXFFileName, const QString& ASHPFileName, TGIS_ShapeKind AShapeType,
                                   bool AConvertPolyToLine) {
  CheckFileExists(ADXFFileName);
  std::unique_ptr<TGIS_LayerVector> drawing = ReadGISVectorDataset(ADXFFileName, QStringLiteral("DXF"));
  if (!drawing) throw EVardokError::CreateStr(QStringLiteral("The file %1 is no drawing.").arg(ADXFFileName));
  if (AConvertPolyToLine && AShapeType == gisShapeArc) {
    // The outlines of the polygons join the lines, with the polygons' attributes.
    const qint32 count = drawing->ShapeCount();
    // The count is taken before the loop because AddShape makes the layer longer; the new outlines
    // are not visited.
    for (qint32 i = 0; i < count; ++i) {
      if (drawing->ShapeKind(i) != gisShapePolygon) continue;
      OGRGeometryH polygon = drawing->CloneGeometry(i);
      // GDAL takes the polygon over here, so only the outline is destroyed afterwards. A polygon
      // with one hole becomes a multi-line of two lines.
      OGRGeometryH outline = OGR_G_ForceToMultiLineString(polygon);
      const qint32 shape = drawing->AddShape(outline);
      OGR_G_DestroyGeometry(outline);
      if (shape < 0) continue;
      for (const TGIS_FieldInfo& info : drawing->Fields())
        if (!info.Deleted) drawing->SetFieldVariant(shape, info.NewName, drawing->FieldVariant(i, info.NewName));
    }
  }
  // The source polygons are still in the drawing at this point; AShapeType tells the writer which
  // kind of shape the file is for.
  WriteGISVectorFile(*drawing, ASHPFileName, QStringLiteral("ESRI Shapefile"), drawing->EPSG(), AShapeType, nullptr);
}

// ---- Values at a point ----------------------------------------------------------------------

bool TEGISFormatConverter::GetFieldValueFromLayer(double X, double Y, TGISLayer* ALayer, const QVariantList& AArgs,
                                                  QVariant& AOutVal, qint32 ASourceEPSG) {
  // The first argument chooses the field or band, so an empty list cannot be answered.
  if (!ALayer || AArgs.isEmpty()) return false;
  double x = X, y = Y;
  // The point has to be in the layer's system before it is looked up; if it cannot be converted,
  // there is no answer.
  if (EPSGCodesDiffer(ASourceEPSG, ALayer->EPSG()) && !CoordConvert2D(ASourceEPSG, ALayer->EPSG(), X, Y, x, y))
    return false;
  if (auto* vector = dynamic_cast<TGIS_LayerVector*>(ALayer)) {
    // Searches with a tolerance of 0.
    const qint32 shape = vector->Locate(TGIS_Point{x, y}, 0);
    if (shape < 0) return false;
    // The argument is the field's name. True means that a shape was found; its value may still be
    // null.
    AOutVal = vector->FieldVariant(shape, AArgs.first().toString());
    return true;
  }
  if (auto* pixel = dynamic_cast<TGIS_LayerPixel*>(ALayer)) {
    // The argument counts the bands from 0.
    if (const auto value = pixel->Value(TGIS_Point{x, y}, AArgs.first().toInt() + 1)) AOutVal = *value;
    // True even where the raster has no value; AOutVal then keeps what the caller put in, so it
    // should go in as null.
    return true;
  }
  return false;
}

bool TEGISFormatConverter::GetFieldValueFromGISFile(double X, double Y, const QString& AFileName,
                                                    const QVariantList& AArgs, QVariant& AOutVal, qint32 ASourceEPSG) {
  CheckFileExists(AFileName);
  // The file is opened anew for each call. For many points it is cheaper to open the layer once
  // and ask GetFieldValueFromLayer.
  const std::unique_ptr<TGISLayer> layer = CreateGISLayerForFile(AFileName, QStringLiteral("Dummy"));
  if (!layer) throw EVardokError::CreateStr(QStringLiteral("The file %1 is no GIS file.").arg(AFileName));
  return GetFieldValueFromLayer(X, Y, layer.get(), AArgs, AOutVal, ASourceEPSG);
}

bool TEGISFormatConverter::GetFieldValueFromGISFile(double X, double Y, TGISLayer* ALayer, const QVariantList& AArgs,
                                                    QVariant& AOutVal, qint32 ASourceEPSG) {
  // Unlike the overload for file names, this one answers for vector layers only; a pixel layer
  // gives false.
  if (!dynamic_cast<TGIS_LayerVector*>(ALayer)) return false;
  return GetFieldValueFromLayer(X, Y, ALayer, AArgs, AOutVal, ASourceEPSG);
}

// ---- Layers and files -----------------------------------------------------------------------

std::unique_ptr<TGISLayer> CreateGISLayerForFile(const QString& AFileName, const QString& AName) {
  CheckFileExists(AFileName);
  // Raster files skip the vector attempt. Any other file that does not read as vector data is
  // still tried as a raster below.
  if (!GISIsRasterFile(AFileName))
    if (std::unique_ptr<TGIS_LayerVector> vector = ReadGISVectorDataset(AFileName, AName)) return vector;
  auto pixel = std::make_unique<TGIS_LayerPixel>();
  try {
    pixel->Open(AFileName);
  } catch (const EVardokError&) {
    // Null means that the file is neither; a missing file has already raised its own error.
    // Callers have to test the result.
    return nullptr;
  }
  pixel->Name = AName;
  pixel->Caption = AName;
  return pixel;
}

bool ReadRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue) {
  CheckFileExists(AFileName);
  TGIS_LayerPixel layer;
  layer.Open(AFileName);
  // Reads band 1, with the point taken in the raster's own system.
  const std::optional<double> value = layer.Value(TGIS_Point{AX, AY}, 1);
  // False means no usable value at the point, and AValue is then untouched. A raster that cannot
  // be opened raises an exception instead.
  if (!value || !std::isfinite(*value)) return false;
  AValue = *value;
  return true;
}

bool ReadFieldValueAtPoint(const QString& AFileName, double AX, double AY, const QString& AFieldNames,
                           QString& AValue) {
  AValue.clear();
  CheckFileExists(AFileName);
  const std::unique_ptr<TGIS_LayerVector> layer = ReadGISVectorDataset(AFileName, QStringLiteral("Dummy"));
  if (!layer) throw EVardokError::CreateStr(QStringLiteral("The file %1 is no vector file.").arg(AFileName));
  // The names are alternatives in order of preference, and the first one the layer has decides.
  // With "HEIGHT,ELEV" and both fields present, an empty HEIGHT at the point gives false without a
  // look at ELEV.
  for (const QString& name : AFieldNames.split(u',', Qt::SkipEmptyParts)) {
    if (layer->FindField(name.trimmed()) < 0) continue;
    TEGISFormatConverter converter;
    QVariant value;
    if (!converter.GetFieldValueFromLayer(AX, AY, layer.get(), {name.trimmed()}, value, 0) || value.isNull()) return false;
    AValue = value.toString();
    return true;
  }
  return false;
}

namespace {

struct TExportKind {
  qint32 Kind;
  // The number of the message text that holds the file dialog's filter for this kind.
  quint16 Filter;
};

constexpr TExportKind kExportKinds[] = {{gisExportKML, 8526}, {gisExportTIF, 8527}, {gisExportSHP, 5756},
                                        {gisExportGML, 8520}, {gisExportMIF, 8523}, {gisExportJSON, 5003}};

void ExportPixelLayer(const TGIS_LayerPixel& ALayer, const QString& AFileName) {
  GISPrepareGDAL();
  // The copy is made from the layer's file, not from the layer in memory, so display settings do
  // not reach the export.
  GDALDatasetH source = GISOpenLocalRaster(ALayer.Path());
  if (!source) GISRaise(QStringLiteral("The raster %1 cannot be read.").arg(ALayer.Path()));
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  // Clears errors left from earlier GDAL calls, so that they are not taken for the outcome of this
  // copy.
  CPLErrorReset();
  GDALDatasetH target = driver ? GDALCreateCopy(driver, GISLocalPath(AFileName).constData(), source, FALSE, nullptr,
                                                nullptr, nullptr)
                               : nullptr;
  // Closed before the result is tested, so the source is released on failure too.
  GDALClose(source);
  if (!target) GISRaise(QStringLiteral("The file %1 cannot be written.").arg(AFileName));
  // Closing also writes out what GDAL still holds in its buffers, so the file is complete only
  // after this.
  GDALClose(target);
}

}  // namespace

bool ExportGISLayerToFile(const TGISLayer& ALayer, qint32 AExportKind, QString& AFileName, qint32 ATargetEPSG) {
  // AExportKind matters only here, for the dialog's filter. With a name given, the format follows
  // from the name. The name chosen in the dialog goes back to the caller through AFileName.
  if (AFileName.isEmpty()) {
    const TExportKind* kind = nullptr;
    for (const TExportKind& k : kExportKinds)
      if (k.Kind == AExportKind) kind = &k;
    // An unknown kind or a cancelled dialog gives false; failures while writing raise exceptions.
    if (!kind || !ExecuteSaveFileDialog(GetMsgText(kind->Filter), AFileName, QStringLiteral("ExportMapLayer"), false))
      return false;
  }
  if (const auto* vector = dynamic_cast<const TGIS_LayerVector*>(&ALayer)) {
    const QString driver = GISVectorDriverOfFile(AFileName);
    if (driver.isEmpty())
      throw EVardokError::CreateStr(QStringLiteral("No GIS file format is known for the file %1.").arg(AFileName));
    const qint32 source = vector->EPSG();
    // Target 0 keeps the layer's own system. The target applies to vector layers only; a raster is
    // copied in the system it has.
    const qint32 target = ATargetEPSG != 0 ? ATargetEPSG : source;
    TEGISFormatConverter converter;
    WriteGISVectorFile(*vector, AFileName, driver, target, 0, [&](OGRGeometryH AGeometry) {
      // Equal systems need no conversion. Otherwise the geometry is changed in place, and false
      // tells the writer that it could not be converted.
      return !EPSGCodesDiffer(source, target) || converter.ConvertGeometry(AGeometry, source, target);
    });
  } else if (const auto* pixel = dynamic_cast<const TGIS_LayerPixel*>(&ALayer)) {
    if (!GISIsRasterFile(AFileName))
      throw EVardokError::CreateStr(QStringLiteral("A pixel layer cannot be written into %1.").arg(AFileName));
    ExportPixelLayer(*pixel, AFileName);
  } else {
    throw EVardokError::CreateStr(QStringLiteral("The layer cannot be written into %1.").arg(AFileName));
  }
  // Clears away a companion such as "a.shp.fld"; if there is none, the failed removal has no
  // effect.
  QFile::remove(AFileName + QStringLiteral(".fld"));
  return true;
}

bool ExportGISLayerToMapCache(qint32 ACacheLayerNumber, const TGISLayer& ALayer, const QString& ADatabaseFileName,
                              const TGIS_BusyEvent& ABusyEvent) {
  const auto* vector = dynamic_cast<const TGIS_LayerVector*>(&ALayer);
  if (!vector) return false;
  static std::atomic<quint64> counter{0};
  // Qt keeps its connections in one table by name, so a repeated name would replace a connection
  // still in use. The atomic counter keeps the names apart across threads as well.
  const QString connection = QStringLiteral("vardok_map_cache_export_%1").arg(++counter);
  // The connection is removed on every path, after the last handle to it is gone.
  struct TRemove {
    const QString& Name;
    ~TRemove() { QSqlDatabase::removeDatabase(Name); }
  } remove{connection};
  // Declared after the remover, so this handle is destroyed before it; Qt wants no handle left
  // when a connection is removed.
  QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  database.setDatabaseName(ADatabaseFileName);
  if (!database.open())
    throw EVardokError::CreateStr(
        QStringLiteral("The map cache %1 cannot be opened (%2).").arg(ADatabaseFileName, database.lastError().text()));
  // Cache layer 3 goes into the table "L_3".
  WriteLayerToCacheDatabase(database, *vector, QStringLiteral("L_%1").arg(ACacheLayerNumber), QString(), ABusyEvent);
  database.close();
  return true;
}

void RenameLayerFieldsToLastPart(TGIS_LayerVector& ALayer) {
  // Works on a copy, because renaming changes the layer's list while the loop runs.
  const QList<TGIS_FieldInfo> fields = ALayer.Fields();
  for (const TGIS_FieldInfo& info : fields) {
    if (info.Deleted) continue;
    const qsizetype dot = info.NewName.lastIndexOf(u'.');
    // "OBJ.NAME" becomes "NAME" and "A.B.C" becomes "C"; names without a dot stay.
    if (dot >= 0) ALayer.RenameField(info.NewName, info.NewName.mid(dot + 1));
  }
}

void SetDefaultPointLayerStyle(TGISLayer& ALayer) {
  TGIS_LayerParams& params = ALayer.ParamsList;
  params.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
  params.SetInteger(QStringLiteral("Marker.Size"), 120);
  params.SetInteger(QStringLiteral("Marker.SmartSize"), -8);
  params.SetInteger(QStringLiteral("Marker.OutlineWidth"), 2);
  params.SetColor(QStringLiteral("Line.OutlineColor"), qRgba(0, 0, 0, 0xFF));
  params.SetColor(QStringLiteral("Label.Color"), qRgba(0xD3, 0xD3, 0xD3, 0xFF));
}

void RenderMapExtentToBitmap(TEGISViewer& AViewer, const TGIS_Extent& AExtent, QImage& ABitmap, bool AKeepResolution) {
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  // An empty, inverted, infinite or NaN extent leaves the bitmap as it was.
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return;
  const double r = h / w;
  // The picture takes the extent's proportions, not the bitmap's. For a bitmap of 800 x 600, an
  // extent of 200 x 100 gives 800 x 400 and one of 100 x 200 gives 300 x 600. An extent of 200 x
  // 190 gives 800 x 760, so the result can be higher than the bitmap passed in.
  double width = ABitmap.width(), height = ABitmap.height();
  if (r < 1)
    height = std::round(r * width);
  else
    width = std::round(height / r);
  // At least one pixel each way, at most what an image can hold.
  const int outWidth = int(std::clamp(width, 1.0, 32767.0)), outHeight = int(std::clamp(height, 1.0, 32767.0));
  qint32 ppi = AViewer.PPI;
  if (AKeepResolution) {
    // Scales the resolution with the picture's width: at 96 PPI, a viewer 1600 wide and a picture
    // 800 wide give 48. A viewer of width 0 makes the quotient infinite, which the range test
    // below turns away, so the viewer's own value stays.
    const double scaled = std::round(double(AViewer.PPI) / (double(AViewer.Width()) / double(outWidth)));
    if (scaled >= 1 && scaled <= 1e6) ppi = qint32(scaled);
  }
  // The viewer draws at that resolution for this picture only.
  const qint32 viewerPPI = AViewer.PPI;
  AViewer.PPI = ppi;
  QImage picture(outWidth, outHeight, QImage::Format_ARGB32_Premultiplied);
  try {
    AViewer.RenderExtent(picture, AExtent);
  } catch (...) {
    // The viewer is shared with the screen, so its resolution has to come back even when rendering
    // fails.
    AViewer.PPI = viewerPPI;
    throw;
  }
  AViewer.PPI = viewerPPI;
  // Assigned only after a successful rendering; if it throws, the caller keeps the old picture.
  ABitmap = picture;
}
