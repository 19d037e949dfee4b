/*
 * Turns the result of a stored query, or a table handed in, into a vector layer on the map viewer.
 * TEGISLoaderQuery::Execute drives the steps in a fixed order: DoPrepareQuery fills FTable, a
 * layer is prepared and added to the viewer, then CreateShapesOnLayer makes fields and shapes from
 * the table. While the query is being prepared, BeforeExecuteSQL may obtain a cached layer for the
 * same statement; that layer then takes the place of a new one and no shapes are built. Geometry
 * comes from a GEOWKT column if the table has one, otherwise from the X and Y columns.
 */
#include "gis/querylayers/loader_query.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/gis_query.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "gis/maps/layer_config.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/generators/layer_styles.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/statement_hash.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_values.h"
#include "model/tables/table.h"

namespace {

// A code column holds numbers of any size; one that is no 32-bit code counts as none.
qint32 EPSGCodeOf(const TVClass_Record& ARecord, qint32 AColumn) {
  const double v = ARecord.GetValueRealZero(AColumn);
  // The test is written as a negation so that NaN, which fails every comparison, is caught too;
  // converting NaN or an oversized double to qint32 would be undefined. Callers read 0 as "no
  // code".
  if (!(v >= 0 && v <= double(std::numeric_limits<qint32>::max()))) return 0;
  return qint32(v);
}


const QString kGeoWKT = QStringLiteral("GEOWKT");

// A number as the database gave it: a read's double whole (the short text a row makes of
// it keeps 12 digits), any other value as its text reads.
double StoredNumber(const TRecordValueText& AValue) {
  double number = 0;
  if (AValue.ShortNumber(number)) return number;
  bool ok = false;
  if (AValue.HoldsNumber()) number = AValue.Number(ok);
  // When the value holds no number, ok is still false and the text is parsed instead.
  return ok ? number : StrParseFloat(AValue.Text());
}

// The place of a coordinate column the same way, NaN for none.
double StoredCoordinate(const TVClass_Record& ARecord, qint32 AColumn) {
  const TMEMClass_RecordValue* value = ARecord.MEMValues.GetRecordValue(AColumn);
  double number = 0;
  return value && value->Value.ShortNumber(number) ? number : ARecord.GetValueReal(AColumn);
}

// The display name and the GUID of the layer's stored settings.
constexpr quint8 kBasicDisplayName = 3;
constexpr quint8 kBasicGUID = 15;

}  // namespace

// ---- TEGISLayerLoaderQuery_Simple -----------------------------------------------------------

TEGISLayerLoaderQuery_Simple::TEGISLayerLoaderQuery_Simple(TEGISViewer* AViewer)
    : FViewer(AViewer), FTable(TVClass_Table::CreateRoot()) {}

namespace {

// A day number (days since 1899-12-30) as a date-time.
QDateTime DateTimeOfDays(double ADays) {
  // Rounding to whole milliseconds keeps a product that falls just short from losing one: 2.25
  // days gives 194400000 ms, two days and six hours.
  return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(ADays * 86400000.0)));
}

// The kernel field of a table column: text, integer and real numbers, dates; nothing for
// other kinds (memos, blobs).
bool KernelFieldOf(const TVClass_FieldDef& ADef, TGIS_FieldType& AType) {
  switch (ADef.FieldTypeType()) {
    case vardft_Text: AType = gisFieldString; return true;
    case vardft_Int: AType = gisFieldNumber; return true;
    case vardft_Double: AType = gisFieldFloat; return true;
    case vardft_Date:
    case vardft_TimeStamp: AType = gisFieldDate; return true;
    default: return false;
  }
}

// The column of the name: its full name, else the part after its first "." (the table
// model's rule), else the part after its last "." (a column of a table named with its
// owner, "owner.table.field").
qint32 ColumnIndex(const TVClass_FieldDefs& ADefs, const QString& AName) {
  if (AName.isEmpty()) return -1;
  const qint32 index = ADefs.FindAnyFieldIndex(AName);
  if (index >= 0) return index;
  for (qint32 i = 0; i < ADefs.Count(); ++i) {
    const QString name = ADefs.FieldDef(i)->Field_Name();
    // Without a "." lastIndexOf gives -1 and the whole name is compared. "own.tab.XCOORD" is found
    // by "xcoord"; if several columns match, the first one wins.
    if (name.mid(name.lastIndexOf(u'.') + 1).compare(AName, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace

TEGISLayerLoaderQuery_Simple::~TEGISLayerLoaderQuery_Simple() {
  // A layer nobody took over leaves the viewer before it is freed.
  if (FTatukLayer && FTatukLayer->Viewer()) FTatukLayer->Viewer()->Remove(FTatukLayer.get());
}

QString TEGISLayerLoaderQuery_Simple::DisplayName() const {
  return LayerBasic ? LayerBasic->GetPVString(kBasicDisplayName) : QString();
}

QString TEGISLayerLoaderQuery_Simple::LayerGUID() const {
  return LayerBasic ? LayerBasic->GetPVString(kBasicGUID) : QString();
}

// Works on a copy because DoPrepareQuery writes TemplateObjID into the query. Passing null just
// drops the former copy.
void TEGISLayerLoaderQuery_Simple::SetSourceQueryCopy(const TVClass_VQQuery* AQuery) {
  FSourceQuery.reset();
  if (!AQuery) return;
  std::unique_ptr<TV_Vardok> copy = AQuery->CreateCopy();
  FSourceQuery.reset(static_cast<TVClass_VQQuery*>(copy.release()));
}

// Fills a fresh FTable from one of three sources: a foreign table, which wins over any query, a
// single SQL query, or a group of listed objects. Only the SQL branch sets the names of the
// coordinate, code and INVID columns; in the others these fields keep the values they had.
void TEGISLayerLoaderQuery_Simple::DoPrepareQuery() {
  FTable = TVClass_Table::CreateRoot();
  // The loader alone reads the table, for the numbers of the places and fields.
  FTable->SetTakesNumbersAsNumbers(true);
  if (FSourceQuery) FSourceQuery->TemplateObjID = TemplateObjID;
  if (ForeignTable) {
    FTable->AssignClass(ForeignTable);
    return;
  }
  if (!FSourceQuery) return;
  switch (FSourceQuery->GetQueryExecuteType()) {
    case gqqet_sqlselect: {
      TVClass_VQSingleQuery* single = FSourceQuery->FirstSingleQuery();
      if (!single) return;
      TVClass_VQTemplateDestFields* d = single->GetTemplateDestFields();
      XField = d->DestXCOORDField();
      YField = d->DestYCOORDField();
      INVIDField = d->DestINVIDField();
      WKTField = d->DestWKTField();
      EPSGField = d->DestEPSGField();
      ExecuteSingleQuery(single, FTable.get());
      break;
    }
    // A group is read object by object, taking the first record found for each location. Objects
    // without a record are passed over, and the first one that has a record supplies the column
    // definitions for the whole table, so these must be in place before AddRecord.
    case gqqet_group: {
      if (!SourceDatabase) return;
      auto scratch = TVClass_Table::CreateRoot();
      for (qint32 i = 0; i < FSourceQuery->ObjectCount(); ++i) {
        TVClass_VQResultObject* object = FSourceQuery->ObjectAt(i);
        if (!object) continue;
        scratch = TVClass_Table::CreateRoot();
        SourceDatabase->OBJECT_ReadREGTable(QStringLiteral("LOC_LOCREG"), *scratch, object->PRJID(),
                                            object->LocationID(), true, QString());
        if (scratch->GetRecordCount() == 0) continue;
        if (FTable->FieldDefs()->Count() == 0) FTable->FieldDefs()->AssignClass(scratch->FieldDefs());
        FTable->AddRecord(scratch->GetRecord(0));
      }
      break;
    }
  }
}

// An empty TemplateObjID makes the query database-wide, and then the project id is left empty as
// well. A query that reports failure raises error 4860 with the layer's display name.
void TEGISLayerLoaderQuery_Simple::ExecuteSingleQuery(TVClass_VQSingleQuery* AVQSingleQuery, TVClass_Table* ATable) {
  const bool databaseWide = TemplateObjID.isEmpty();
  const QString projectID = databaseWide ? QString() : SourcePrjID;
  std::unique_ptr<TVClass_VQGISQuery> query = TVClass_VQGISQuery::CreateLocal();
  query->OnBeforeExecuteSQL = OnBeforeExecuteSQL;
  if (!query->GetGISResultTable(SourceDatabase, AVQSingleQuery, projectID, ATable, databaseWide))
    throw EVardokError::CreateResFmt(4860, {DisplayName()});
}

// Any standard exception here is swallowed and leaves FTatukLayer null; DoAddToGISView and
// CreateShapesOnLayer then do nothing. The layer is built in a local variable, so a half-prepared
// one never reaches the member.
void TEGISLayerLoaderQuery_Simple::Layer_PrepareNewLayer() {
  ErrorDescription.clear();
  FTatukLayer.reset();
  try {
    auto layer = std::make_unique<TGIS_LayerVector>();
    Layer_AddInitialLayerStyle(*layer);
    layer->Name = LayerGUID();
    layer->Caption = DisplayName();
    layer->CodePage = 65001;
    FTatukLayer = std::move(layer);
  } catch (const std::exception&) {
    FTatukLayer.reset();
  }
}

// A cached layer brings its shapes along but gets this loader's style, name and caption, since it
// may have been cached under others. Null is accepted and leaves the loader without a layer.
void TEGISLayerLoaderQuery_Simple::Layer_PrepareCacheLayer(std::unique_ptr<TGIS_LayerVector> ALayer) {
  ErrorDescription.clear();
  if (ALayer) {
    Layer_AddInitialLayerStyle(*ALayer);
    ALayer->Name = LayerGUID();
    ALayer->Caption = DisplayName();
  }
  FTatukLayer = std::move(ALayer);
}

void TEGISLayerLoaderQuery_Simple::Layer_AddInitialLayerStyle(TGIS_LayerVector& ALayer) {
  // The default style and label apply only to a layer that was not loaded before and whose query
  // carries no stored layer configuration; otherwise they would override settings that already
  // exist.
  if (WasLoaded || !FSourceQuery) return;
  const auto* config = dynamic_cast<const TVClass_VORE_LayerConfig*>(FSourceQuery->GetVORE_LayerConfig());
  if (config && !config->LayerConfigString().isEmpty()) return;
  SetDefaultPointLayerStyle(ALayer);
  ALayer.ParamsList.SetValue(QStringLiteral("Label.Field"), FSourceQuery->GetQueryLabelMacro(true));
  ALayer.ParamsList.SetInteger(QStringLiteral("Label.OutlineWidth"), 2);
}

void TEGISLayerLoaderQuery_Simple::DoAddToGISView() {
  // The viewer gets a plain pointer while FTatukLayer stays the owner, which is why the destructor
  // takes the layer out again. The Viewer() test keeps a layer from being added twice.
  if (FTatukLayer && FViewer && !FTatukLayer->Viewer()) FViewer->Add(FTatukLayer.get());
}

// Creates the layer's fields first and the shapes after them, because FieldValuesOf looks up each
// column's field index in the layer when the first shape is made.
void TEGISLayerLoaderQuery_Simple::CreateShapesOnLayer() {
  if (!FTatukLayer) return;
  TVClass_FieldDefs* defs = FTable->FieldDefs();
  const qint32 wkt = ColumnIndex(*defs, kGeoWKT);
  HasWKTGeometry = wkt >= 0;
  const bool hasEPSG = !EPSGField.isEmpty() && ColumnIndex(*defs, EPSGField) >= 0;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const TVClass_FieldDef* d = defs->FieldDef(i);
    TGIS_FieldType type = gisFieldString;
    // The geometry column itself and kinds the kernel has no field for get no field; their values
    // are later left out because the field look-up fails.
    if (d->Field_Name() == kGeoWKT || d->Field_Name().endsWith(u'.' + kGeoWKT) || !KernelFieldOf(*d, type)) continue;
    if (FTatukLayer->FindField(d->Field_Name()) < 0)
      FTatukLayer->AddField(d->Field_Name(), type, d->Field_Len(), type == gisFieldFloat ? d->Field_Dec() : 0);
  }
  // An empty column map makes FieldValuesOf rebuild it; an old map of equal size would be taken as
  // valid and could point to the fields of another layer.
  FFieldColumns.clear();
  // A geometry column takes precedence over coordinates. Points are converted only if record codes
  // are to be used, the map has a positive code and the table has a code column.
  if (HasWKTGeometry)
    AddObjectsToLayer(wkt, hasEPSG);
  else
    AddPointsToLayer(UseEPSGRecordValues && MapEPSGCode > 0 && hasEPSG, hasEPSG);
}

void TEGISLayerLoaderQuery_Simple::AddPointsToLayer(bool ATransform, bool AHasEPSGColumn) {
  TVClass_FieldDefs* defs = FTable->FieldDefs();
  const qint32 x = ColumnIndex(*defs, XField);
  const qint32 y = ColumnIndex(*defs, YField);
  // A missing coordinate column ends the load with error 8133, whereas a single row without
  // coordinates is merely skipped below.
  if (x < 0) throw EVardokError::CreateResFmt(8133, {XField, DisplayName()});
  if (y < 0) throw EVardokError::CreateResFmt(8133, {YField, DisplayName()});
  const qint32 epsg = AHasEPSGColumn ? ColumnIndex(*defs, EPSGField) : -1;
  // The places first, then converted a run of rows of one system at a time (one call
  // for the usual layer of one system instead of one per point), then the shapes.
  const qint32 count = FTable->GetRecordCount();
  // The four lists run in parallel: entry i of each belongs to the same row, so a row is either
  // added to all of them or to none.
  std::vector<const TVClass_Record*> rows;
  std::vector<double> xs, ys;
  std::vector<qint32> codes;
  rows.reserve(size_t(count)), xs.reserve(size_t(count)), ys.reserve(size_t(count)), codes.reserve(size_t(count));
  // Rows mostly share one code: a code kept as text is read as a number only when the
  // text changes; one kept as a number is taken as it is.
  QString lastCodeText;
  qint32 lastCode = 0;
  bool anyCode = false;
  for (qint32 r = 0; r < count; ++r) {
    const TVClass_Record* record = FTable->GetRecord(r);
    const double px = StoredCoordinate(*record, x);
    const double py = StoredCoordinate(*record, y);
    if (std::isnan(px) || std::isnan(py)) continue;
    qint32 code = 0;
    if (epsg >= 0) {
      const TMEMClass_RecordValue* value = record->MEMValues.GetRecordValue(epsg);
      if (value && value->Value.HoldsNumber()) {
        code = EPSGCodeOf(*record, epsg);
      } else {
        // anyCode forces the first read, since an empty first text would otherwise equal the
        // initial lastCodeText.
        if (!anyCode || record->ValueText(epsg) != lastCodeText) {
          lastCodeText = record->ValueText(epsg);
          lastCode = EPSGCodeOf(*record, epsg);
          anyCode = true;
        }
        code = lastCode;
      }
      // Reduces every code that needs no conversion to 0: no code, code 1, the map's own code, or
      // conversion switched off. With map code 25832, rows coded 25832 and 4326 become 0 and 4326.
      if (!(code > 1 && ATransform && MapEPSGCode != 0 && MapEPSGCode != code)) code = 0;
    }
    rows.push_back(record), xs.push_back(px), ys.push_back(py), codes.push_back(code);
  }
  // The values as read, for the coordinate columns' own fields.
  const std::vector<double> readXs = xs, readYs = ys;
  // Each pass handles one run of neighbouring rows with equal codes. Codes 4326, 4326, 0, 4326
  // form three runs: rows 0 to 1 and row 3 are converted in place, row 2 stays as read. Row order
  // is kept, so equal codes further apart are converted in separate calls.
  for (size_t start = 0; start < rows.size();) {
    size_t end = start + 1;
    while (end < rows.size() && codes[end] == codes[start]) ++end;
    if (codes[start] != 0)
      TGIS_Transformations::Points(codes[start], MapEPSGCode, qint32(end - start), xs.data() + start, ys.data() + start);
    start = end;
  }
  QList<QPair<qint32, QVariant>> values;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The shape lies at the converted place, while the fields of the X and Y columns show the
    // numbers as they were read.
    FieldValuesOf(*rows[i], values, {x, readXs[i]}, {y, readYs[i]});
    FTatukLayer->AddPoint(xs[i], ys[i], values);
  }
  // The layer's own code comes first, then the map's code if record codes are in use; otherwise
  // the layer is given 0.
  qint32 system = 0;
  if (LayerEPSGCode != 0)
    system = LayerEPSGCode;
  else if (UseEPSGRecordValues && AHasEPSGColumn && MapEPSGCode != 0)
    system = MapEPSGCode;
  FTatukLayer->SetEPSG(system);
}

// The layer takes the map's system at the start because each geometry is converted to MapEPSGCode
// before it is added. Rows with blank geometry give no shape.
void TEGISLayerLoaderQuery_Simple::AddObjectsToLayer(qint32 AWKTColumn, bool AHasEPSGColumn) {
  FTatukLayer->SetEPSG(MapEPSGCode);
  const qint32 epsg = AHasEPSGColumn ? ColumnIndex(*FTable->FieldDefs(), EPSGField) : -1;
  TEGISFormatConverter converter;
  for (qint32 r = 0; r < FTable->GetRecordCount(); ++r) {
    const TVClass_Record* record = FTable->GetRecord(r);
    const QString text = record->GetValue(AWKTColumn);
    if (text.trimmed().isEmpty()) continue;
    const qint32 code = epsg >= 0 ? EPSGCodeOf(*record, epsg) : 0;
    qint32 shape = -1;
    try {
      shape = FTatukLayer->AddShapeFromWKT(converter.CoordConvertGeometry(text, code, MapEPSGCode));
    } catch (const std::exception&) {
      // A conversion that throws is treated like text the layer rejects: both arrive at the test
      // below with a negative shape.
      shape = -1;
    }
    if (shape < 0) {
      // A failed geometry of a listed kind is passed over silently; any other text raises 11176
      // and ends the load. Only the beginning is compared, so "LINESTRING" counts as "LINE", while
      // "MULTIPOLYGON" matches none of them.
      for (const char* kind : {"POINT", "MULTIPOINT", "LINE", "POLYGON"})
        if (text.startsWith(QString::fromLatin1(kind))) goto skipped;
      throw EVardokError::CreateResFmt(11176, {DisplayName(), r, text});
    }
    AddFieldDataToShape(*record, shape);
  skipped:;
  }
}

// Fills AValues with pairs of layer field index and value in column order, leaving out columns
// without a field and empty values. AddFieldDataToShape relies on this order. AX and AY carry
// coordinates already read, so that they are not read again.
void TEGISLayerLoaderQuery_Simple::FieldValuesOf(const TVClass_Record& ARecord, QList<QPair<qint32, QVariant>>& AValues,
                                                 TLoaderReadReal AX, TLoaderReadReal AY) {
  TVClass_FieldDefs* defs = FTable->FieldDefs();
  // The layer field of each column, looked up once per layer build rather than per value.
  if (FFieldColumns.size() != defs->Count()) {
    FFieldColumns.resize(defs->Count());
    FFieldTypes.resize(defs->Count());
    for (qint32 i = 0; i < defs->Count(); ++i) {
      const TVClass_FieldDef* d = defs->FieldDef(i);
      const QString name = d->Field_Name();
      // A negative index marks a column whose values are not passed to the layer.
      FFieldColumns[i] = name.contains(kGeoWKT) ? -1 : FTatukLayer->FindField(name);
      FFieldTypes[i] = d->FieldTypeType();
    }
  }
  // The record's values by column in one pass over them, instead of a search of them
  // per column; the first value of a column counts, as a look-up finds it.
  FValueOf.assign(size_t(FFieldColumns.size()), nullptr);
  for (qint32 k = 0; k < ARecord.ValueCount(); ++k)
    if (const TMEMClass_RecordValue* v = ARecord.GetRecordValueAt(k);
        v && v->FieldIndex() < FValueOf.size() && !FValueOf[v->FieldIndex()])
      FValueOf[v->FieldIndex()] = &v->Value;
  AValues.resize(0);
  AValues.reserve(FFieldColumns.size());
  for (qint32 i = 0; i < FFieldColumns.size(); ++i) {
    const TRecordValueText* value = FValueOf[size_t(i)];
    // An empty value produces no pair at all, so the field stays unset instead of receiving an
    // empty text or 0.
    if (FFieldColumns[i] < 0 || !value || value->isEmpty()) continue;
    switch (FFieldTypes[i]) {
      case vardft_Date:
      case vardft_TimeStamp:
        AValues.append({FFieldColumns[i], DateTimeOfDays(ARecord.GetValueDate(i))});
        break;
      case vardft_Double: {
        // Numbers read earlier are used only where the coordinate column is of the double kind;
        // whole-number or text columns take their own branches.
        const double number = i == AX.Column ? AX.Value : i == AY.Column ? AY.Value : StoredNumber(*value);
        AValues.append({FFieldColumns[i], number});
        break;
      }
      case vardft_Int:
        // A whole number kept as one goes as the number its digits give.
        if (qint64 whole = 0; value->ShortWholeNumber(whole)) {
          AValues.append({FFieldColumns[i], whole});
          break;
        }
        // A value not kept as a short whole number goes over as its text.
        AValues.append({FFieldColumns[i], value->Text()});
        break;
      default:
        AValues.append({FFieldColumns[i], value->Text()});
    }
  }
}

// Tries all values in one call and falls back to single calls only after a failure, so the usual
// record costs one call and a bad value does not cost the record its other ones.
void TEGISLayerLoaderQuery_Simple::AddFieldDataToShape(const TVClass_Record& ARecord, qint32 AShape) {
  TVClass_FieldDefs* defs = FTable->FieldDefs();
  QList<QPair<qint32, QVariant>> values;
  FieldValuesOf(ARecord, values);
  try {
    FTatukLayer->SetFieldVariants(AShape, values);
    return;
  } catch (const std::exception&) {
  }
  // One value failed: set them one by one so that each failing value is reported.
  const qint32 invid = ColumnIndex(*defs, INVIDField);
  // i walks the columns and v the packed values; the skip test must match the one in FieldValuesOf
  // or values would land in the wrong fields. With columns A, B, C and B empty, values[0] belongs
  // to A and values[1] to C.
  for (qint32 i = 0, v = 0; i < defs->Count() && v < values.size(); ++i) {
    if (FFieldColumns[i] < 0 || ARecord.GetValue(i).isEmpty()) continue;
    const TVClass_FieldDef* d = defs->FieldDef(i);
    try {
      FTatukLayer->SetFieldVariant(AShape, d->Field_Name(), values[v].second);
    } catch (const std::exception&) {
      ErrorDescription += GetMsgTextFmt(8425, {invid >= 0 ? ARecord.GetValue(invid) : QString(), d->Field_Name(),
                                               d->Field_Name(), ARecord.GetValue(i)}) +
                          QStringLiteral("\r\n");
    }
    // Advances after a failed value too, since that value has also used up its place in the list.
    ++v;
  }
}

// ---- TEGISLoaderQuery ---------------------------------------------------------------------

TEGISLoaderQuery::TEGISLoaderQuery(TEGISViewer* AViewer)
    : FSimple(std::make_unique<TEGISLayerLoaderQuery_Simple>(AViewer)) {
  // The callback may hold this because FSimple is owned by this object and goes with it.
  FSimple->OnBeforeExecuteSQL = [this](const QString& ASQL, bool& ADoExecute) { BeforeExecuteSQL(ASQL, ADoExecute); };
}

TEGISLoaderQuery::~TEGISLoaderQuery() = default;

qint32 TEGISLoaderQuery::StatementHash() const {
  return FSQLStatement.isEmpty() ? 0 : VORE_StatementHash(FSQLStatement);
}

// Runs while FSimple prepares its query, just before the statement would be executed. A layer
// returned by OnRequestCacheLayer switches the execution off and waits in FCacheLayer for Execute;
// the earlier one is dropped first so that it cannot serve a different statement.
void TEGISLoaderQuery::BeforeExecuteSQL(const QString& ASQLStatement, bool& ADoExecute) {
  FSQLStatement = ASQLStatement;
  FCacheLayer.reset();
  if (OnRequestCacheLayer) FCacheLayer = OnRequestCacheLayer(VORE_StatementHashAbs(StatementHash()), FSQLStatement);
  ADoExecute = FCacheLayer == nullptr;
}

void TEGISLoaderQuery::Execute() {
  bool failed = false;
  try {
    FSimple->DoPrepareQuery();
  } catch (const std::exception& e) {
    // A failure while preparing a layer that was not loaded before goes to the caller. A loaded
    // one continues with the error text kept, so that the map still gets its layer, though without
    // shapes.
    if (!FSimple->WasLoaded) throw;
    failed = true;
    FPrepareFailure = std::current_exception();
    const QString name = FSimple->LayerBasic ? FSimple->LayerBasic->GetPVString(kBasicDisplayName) : QString();
    FSimple->ErrorDescription = GetMsgTextFmt(4876, {name}) + QStringLiteral("\r\n\r\n") + GetErrorText(e, true);
  }
  if (FCacheLayer) {
    FSimple->Layer_PrepareCacheLayer(std::move(FCacheLayer));
    FSimple->DoAddToGISView();
  } else {
    // Layer_PrepareNewLayer clears ErrorDescription, so the failure text is saved across the call.
    const QString kept = FSimple->ErrorDescription;
    FSimple->Layer_PrepareNewLayer();
    if (failed) FSimple->ErrorDescription = kept;
    FSimple->DoAddToGISView();
    // After a failure the table may be empty or half filled, so no shapes are made from it.
    if (!failed) FSimple->CreateShapesOnLayer();
  }
  // Also called after a failure that was kept, but not when an exception leaves Execute.
  if (OnLoaded) OnLoaded(this);
}
