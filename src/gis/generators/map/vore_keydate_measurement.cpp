/*
 * Finds, for each measuring place, the measurement nearest to a key date within a tolerance in
 * days, and shows the results as labelled points in a preview layer. KeyDateSQLTemplate supplies a
 * statement for each database kind, and Execute fills its placeholders and reads the rows into
 * FResultTable on the calling thread. A task then turns the rows into points of a layer that
 * Execute has already added to the preview. One shared error text links the reading, the task body
 * and the finishing step, and GetFinishedMessage reports it or the number of records.
 */
#include "gis/generators/map/vore_keydate_measurement.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_KeyDateMeasurement, TVClass_VORE_GeneratorAbstract, 1389,
                       {1, "ReferenceDate", "TV_PropertyDateTime"},
                       {2, "Tolerance", "TV_PropertyInt32"},
                       {3, "ParameterName", "TV_PropertyString"})

namespace {

const QString kPreviewLayer = QStringLiteral("PreviewLayer");

// The parts of "descriptor:parameter"; both empty without ":".
void SplitParameterName(const QString& AText, QString& ADescriptor, QString& AParameter) {
  // Splits at the first colon only, so "A:B:C" gives "A" and "B:C".
  const qint32 colon = AText.indexOf(u':');
  ADescriptor = colon < 0 ? QString() : AText.left(colon);
  AParameter = colon < 0 ? QString() : AText.mid(colon + 1);
}

// The parameter column as a quoted identifier of the database kind. Columns are made
// unquoted, so the name takes the case the product folds unquoted names to.
QString QuotedColumn(const QString& AName, TVDO_ProviderType AProvider) {
  // Quoting makes the case of the name count, so it has to match the stored one: "No3" becomes
  // [No3] for Access, "no3" for PostgreSQL and "NO3" for the others.
  switch (AProvider) {
    case ProviderType_MSAccess:
      return u'[' + AName + u']';
    case ProviderType_PostGre:
      return u'"' + AName.toLower() + u'"';
    default:
      return u'"' + AName.toUpper() + u'"';
  }
}

}  // namespace


void TVClass_VORE_KeyDateMeasurement::InitProperties() {
  inherited::InitProperties();
  // Midnight of the current day, so that the default carries no time of day.
  if (InitProperty<TV_PropertyDateTime>(1))
    SetReferenceDate(DateTimeValueFromQt(QDateTime(QDate::currentDate(), QTime(0, 0))));
  // Days on either side of the key date: with 1 and the 15th, measurements from the 14th to the
  // 16th qualify.
  if (InitProperty<TV_PropertyInt32>(2)) SetTolerance(1);
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_VORE_KeyDateMeasurement::GetUserClassName() const { return GetMsgText(10305); }

// The column names in the outer SELECT are a contract with Execute, which reads XCOORD, YCOORD,
// EPSG and INVID for the points and LONGNAME and SMPDATE for the label. An empty answer means that
// the database kind is not supported, and CanExecuteHint relies on this.
QString TVClass_VORE_KeyDateMeasurement::KeyDateSQLTemplate(TVDO_ProviderType AProvider) {
  switch (AProvider) {
    // Access has no window functions, so the nearest measurement is found in two steps: t1 takes
    // the smallest distance per INVID, and the join with t2 on INVID and DIST brings back the full
    // row. Two measurements equally far from the key date both come through. The place is reached
    // by way of the file registry, with LOCID and PRJ_ID.
    case ProviderType_MSAccess:
      // The file registry is joined by its placeholder, so prefixes and owners reach it.
      return QStringLiteral(
          "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
          "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT TABFIL.PRJ_ID, TABFIL.LOCID, TABFIL.INVID, TABMES.INVID, "
          "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT t2.* FROM (SELECT INVID, MIN(ABS(DateValue('<#KEYDATE>') - "
          "SMPDATE)) AS DIST FROM <#MESTABLE> WHERE SMPDATE >= DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= "
          "DateValue('<#KEYDATE>')+ <#TOLERANCE> GROUP BY INVID) AS t1 LEFT JOIN (SELECT INVID, SMPDATE, "
          "ABS(DateValue('<#KEYDATE>') - SMPDATE) AS DIST, <#MESPARAM> FROM <#MESTABLE> WHERE SMPDATE >= "
          "DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= DateValue('<#KEYDATE>')+ <#TOLERANCE>) AS t2 ON "
          "t1.INVID = t2.INVID AND t1.DIST = t2.DIST) AS TABMES LEFT JOIN (SELECT <#FILREG>.PRJ_ID, <#FILREG>.LOCID, "
          "<#FILREG>.INVID FROM (SELECT INVID, MIN(ABS(DateValue('<#KEYDATE>') - SMPDATE)) AS DIST FROM <#MESTABLE> "
          "WHERE SMPDATE >= DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= DateValue('<#KEYDATE>')+ "
          "<#TOLERANCE> GROUP BY INVID) AS t3 LEFT JOIN <#FILREG> ON t3.INVID = <#FILREG>.INVID) AS TABFIL ON "
          "TABFIL.INVID = TABMES.INVID) AS TABVAL LEFT JOIN <#LOCREG> ON TABVAL.LOCID =<#LOCREG>.LOCID AND "
          "TABVAL.PRJ_ID = <#LOCREG>.PRJ_ID");
    // The distance includes the time of day, counted from the key date at 00:00: a sample of the
    // 14th at 20:00 is 4 hours from the 15th and beats one of the 15th at 06:00. RANK gives equal
    // distances the same rank, so ties yield several rows. Places are joined on the first ten
    // characters of INVID.
    case ProviderType_Oracle:
      return QStringLiteral(
          "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, <#MESPARAM>, "
          "TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (select invid, smpdate, smptime, "
          "RANK() OVER (PARTITION BY INVID ORDER BY ABS(to_date('<#KEYDATE> 00:00', 'DD.MM.YY HH24:MI')- "
          "to_date(smpdate||' '||smptime, 'DD.MM.YY HH24:MI'))) as ranking, <#MESPARAM> from <#MESTABLE> where "
          "smpdate between to_date('<#KEYDATE>','DD.MM.YYYY')-<#TOLERANCE> and "
          "to_date('<#KEYDATE>','DD.MM.YYYY')+<#TOLERANCE> AND <#MESPARAM> IS NOT NULL) WHERE ranking = 1) TABMES "
          "Left JOIN <#LOCREG> ON SUBSTR(<#LOCREG>.INVID,1,10) = SUBSTR(TABMES.INVID,1,10)");
    // ROW_NUMBER lets exactly one row per INVID through, even when two are equally near; which of
    // them is left open. The NOT NULL condition works before the ranking, so a nearer measurement
    // without a value does not hide one that has a value.
    case ProviderType_PostGre:
      // Ranked by the whole distance in days: the day part of an age restarts every month.
      return QStringLiteral(
          "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
          "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (SELECT INVID, "
          "SMPDATE, SMPTIME, <#MESPARAM>, ROW_NUMBER() OVER (PARTITION BY INVID ORDER BY "
          "ABS(to_date('<#KEYDATE>','DD.MM.YYYY') - CAST(smpdate AS DATE))) as ranking FROM <#MESTABLE> WHERE smpdate "
          "between to_date('<#KEYDATE>','DD.MM.YYYY')-<#TOLERANCE> and to_date('<#KEYDATE>','DD.MM.YYYY')+<#TOLERANCE> "
          "AND <#MESPARAM> IS NOT NULL) AS t1 WHERE ranking = 1) TABMES Left JOIN <#LOCREG> ON "
          "SUBSTR(<#LOCREG>.INVID,1,10) = SUBSTR(TABMES.INVID,1,10)");
    // The key date is cut up by position: '15.03.2024' gives '2024' from place 7, '03' from place
    // 4 and '15' from place 1, joined to '2024-03-15'. This needs the two-digit day and month that
    // Execute writes.
    case ProviderType_SQLite:
      // The PostgreSQL form in SQLite's words: dates are "yyyy-mm-dd" texts (with a time),
      // the key date "DD.MM.YYYY" is turned into one, and whole days are the distance.
      return QStringLiteral(
          "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
          "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (SELECT INVID, "
          "SMPDATE, SMPTIME, <#MESPARAM>, ROW_NUMBER() OVER (PARTITION BY INVID ORDER BY "
          "ABS(julianday(date(SMPDATE)) - julianday(substr('<#KEYDATE>',7,4)||'-'||substr('<#KEYDATE>',4,2)||'-'||"
          "substr('<#KEYDATE>',1,2)))) AS ranking FROM <#MESTABLE> WHERE julianday(date(SMPDATE)) BETWEEN "
          "julianday(substr('<#KEYDATE>',7,4)||'-'||substr('<#KEYDATE>',4,2)||'-'||substr('<#KEYDATE>',1,2))-"
          "<#TOLERANCE> AND julianday(substr('<#KEYDATE>',7,4)||'-'||substr('<#KEYDATE>',4,2)||'-'||"
          "substr('<#KEYDATE>',1,2))+<#TOLERANCE> AND <#MESPARAM> IS NOT NULL) AS t1 WHERE ranking = 1) TABMES "
          "LEFT JOIN <#LOCREG> ON SUBSTR(<#LOCREG>.INVID,1,10) = SUBSTR(TABMES.INVID,1,10)");
    default:
      return QString();
  }
}

// Answers the first obstacle found, or an empty text if there is none. The order matters, since
// later checks use what earlier ones have established.
QString TVClass_VORE_KeyDateMeasurement::CanExecuteHint() {
  if (Running()) return GetMsgText(10311);
  TVClass_Database* db = ParentMap ? ParentMap->Database() : nullptr;
  const TVDO_ProviderType provider = db && db->VDODatabase() ? db->VDODatabase()->GetProviderType() : ProviderType_Unknown;
  // Also covers a missing map or database: the provider is then unknown and has no template. That
  // is why db can be used without a null test from here on.
  if (KeyDateSQLTemplate(provider).isEmpty()) return GetMsgText(10307);
  QString descriptor, parameter;
  SplitParameterName(ParameterName(), descriptor, parameter);
  const TVClass_MeasurementDataType* dataType =
      db->MeasurementDescription() ? db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(descriptor) : nullptr;
  if (!dataType) return GetMsgTextFmt(6852, {descriptor});
  if (dataType->Option_LDM()) return GetMsgText(10308);
  const TVClass_FieldDef* field = dataType->FIELDDEFS_DATTYPE_FindFieldDef(parameter);
  if (!field) return GetMsgTextFmt(10330, {parameter});
  if (!field->IsNumeric()) return GetMsgText(10331);
  return QString();
}

// The statement runs here on the calling thread; only the building of points goes into the task.
// Even when reading fails the task is started, so that each run that got past the first check ends
// in the same finishing step.
void TVClass_VORE_KeyDateMeasurement::Execute() {
  // The checks stand again here: the parameter goes into the statement.
  if (!PreviewGIS || !CanExecute()) return;
  SetRunning(true);
  FExceptionMessage.clear();
  FLastSQL.clear();
  // The pointers followed from here on without a test are those CanExecuteHint checks for null, so
  // a change there has to be matched here.
  TVClass_Database* db = ParentMap->Database();
  TVDOBASDatabase* gateway = db->VDODatabase();
  const TVDO_ProviderType provider = gateway->GetProviderType();
  QString descriptor, parameter;
  SplitParameterName(ParameterName(), descriptor, parameter);
  const TVClass_MeasurementDataType* dataType = db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(descriptor);
  // Takes the name from the field definition that was found, not the text of the ParameterName
  // property, so only a known column gets into the statement.
  const QString column = QuotedColumn(dataType->FIELDDEFS_DATTYPE_FindFieldDef(parameter)->Field_Name(), provider);

  TDateTimeParts parts;
  QString keyDate;
  // Padded to a fixed width, as the templates expect DD.MM.YYYY: 5 March 2024 becomes
  // "05.03.2024". If the date cannot be decoded, keyDate stays empty.
  if (TryDecodeDateTime(ReferenceDate(), parts))
    keyDate = QStringLiteral("%1.%2.%3")
                  .arg(parts.Day, 2, 10, QChar(u'0'))
                  .arg(parts.Month, 2, 10, QChar(u'0'))
                  .arg(parts.Year, 4, 10, QChar(u'0'));

  DeletePreviewLayer(kPreviewLayer);
  auto owned = std::make_unique<TGIS_LayerVector>();
  owned->Name = owned->Caption = kPreviewLayer;
  // The layer uses the map's coordinate system, and the task converts each point into it; 0 stands
  // for a map without settings.
  const qint32 mapEPSG = ParentMap->MapSettings() ? qint32(ParentMap->MapSettings()->EPSGCode()) : 0;
  owned->SetEPSG(mapEPSG);
  // The preview takes over the ownership; the raw pointer is kept for the task, which fills the
  // layer later.
  TGIS_LayerVector* layer = owned.get();
  AddPreviewLayer(std::move(owned));

  // Each replace call exchanges all occurrences, so the placeholders must be spelled here exactly
  // as in the templates.
  QString sql = KeyDateSQLTemplate(provider);
  sql.replace(QStringLiteral("<#LOCREG>"), gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")));
  sql.replace(QStringLiteral("<#FILREG>"), gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_FILREG")));
  // The measurement table depends on the data type: its name is "MES_" followed by the type's own
  // table part, with the schema prefix of the database in front.
  sql.replace(QStringLiteral("<#MESTABLE>"),
              gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("MES_") + dataType->INFO_TableTab01()));
  sql.replace(QStringLiteral("<#KEYDATE>"), keyDate);
  sql.replace(QStringLiteral("<#MESPARAM>"), column);
  sql.replace(QStringLiteral("<#TOLERANCE>"), QString::number(Tolerance()));
  // Stored before the statement runs, so the text is at hand after a failed read too.
  FLastSQL = sql;

  // A new table for each run. The member keeps it for the record count in GetFinishedMessage,
  // while the task holds its own reference.
  FResultTable = TVClass_Table::CreateRoot();
  auto table = FResultTable;
  // Shared because Execute may have returned before the task body and the finishing step use it.
  auto error = std::make_shared<QString>();
  try {
    gateway->ReadUnstructuredTableData(sql, *table, TReadTableContentOptions{});
    // Unquoted names come back in the case the product folds them to; the statement's
    // own names are upper case.
    TVClass_FieldDefs* defs = table->FieldDefs();
    // The names must be upper case before the layer is built, because its fields are made from
    // this table and XCOORD, YCOORD and the others are asked for in that form.
    for (qint32 i = 0; i < defs->Count(); ++i) defs->FieldDef(i)->SetField_Name(defs->FieldDef(i)->Field_Name().toUpper());
  } catch (const std::exception& e) {
    *error = QString::fromUtf8(e.what());
  }
  // Names in braces stand for fields of the point. For the parameter NO3 the second line of the
  // label reads {SMPDATE}: {NO3}.
  const QString label = QStringLiteral("<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {") + parameter + u'}';
  TEGISViewer* viewer = PreviewGIS;
  StartTask(
      [table, layer, viewer, mapEPSG, label, error]() {
        // After a failed read there is nothing to convert; the layer stays empty and the finishing
        // step reports the error.
        if (!error->isEmpty()) return;
        TEGISViewerLock lock(viewer);
        try {
          TEGISFormatConverter converter;
          // Copies the attributes of a record to the point made from it. The index i means the
          // same column in the record and in the field definitions.
          converter.FOnShapeAdded = [table](TVClass_Record* ARecord, TGIS_LayerVector* ALayer, qint32 AShape) {
            const TVClass_FieldDefs* defs = table->FieldDefs();
            for (qint32 i = 0; i < defs->Count(); ++i) {
              const QString value = ARecord->GetValue(i);
              const QString name = defs->FieldDef(i)->Field_Name();
              // Empty values are left out, so the field of the point stays unset instead of
              // receiving an empty text.
              if (value.isEmpty() || ALayer->FindField(name) < 0) continue;
              // A date's text is in the user's format, which the layer cannot read: it
              // takes the date itself.
              TDateTimeParts parts;
              const TVardokFieldType kind = defs->FieldDef(i)->FieldTypeType();
              // If the date cannot be decoded, the field falls through to the branch below and
              // gets the text after all.
              if ((kind == vardft_Date || kind == vardft_TimeStamp) && TryDecodeDateTime(ARecord->GetValueDate(i), parts))
                ALayer->SetFieldVariant(AShape, name,
                                        QDateTime(QDate(parts.Year, parts.Month, parts.Day),
                                                  QTime(parts.Hour, parts.Minute, parts.Second)));
              else
                ALayer->SetFieldValue(AShape, name, value);
            }
          };
          converter.FOnShapeTransformCoordinate = [mapEPSG](double& AX, double& AY, qint32 ASourceEPSG) {
            // The conversion writes into separate variables, so that a failed one leaves the point
            // at its original coordinates.
            double x = AX, y = AY;
            if (ConvertCoordinate2D(ASourceEPSG, mapEPSG, AX, AY, x, y)) {
              AX = x;
              AY = y;
            }
          };
          // The fields must exist before the points are added, since FOnShapeAdded passes over
          // each column the layer does not know. Both callbacks have to be assigned by then as
          // well.
          converter.CreateStructureFromTable(table.get(), layer);
          converter.AddPointsToLayer(table.get(), layer, QStringLiteral("XCOORD"), QStringLiteral("YCOORD"),
                                     QStringLiteral("EPSG"), QStringLiteral("INVID"));
          TGIS_LayerParams& params = layer->ParamsList;
          params.SetValue(QStringLiteral("Label.Value"), label);
          params.SetBoolean(QStringLiteral("Label.Visible"), true);
          params.SetColor(QStringLiteral("Label.Color"), 0xFFC0C0C0);
          params.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
          viewer->InvalidateWholeMap();
        } catch (const std::exception& e) {
          *error = QString::fromUtf8(e.what());
        }
      },
      [this, error]() {
        // Runs after success and failure alike. The text is stored before internal_doFinish so
        // that GetFinishedMessage already answers for this run.
        FExceptionMessage = *error;
        internal_doFinish();
      });
}

// An error takes precedence over the count. The number is that of the records read, and 0 if no
// run has taken place yet.
QString TVClass_VORE_KeyDateMeasurement::GetFinishedMessage() {
  if (!FExceptionMessage.isEmpty()) return FExceptionMessage;
  return GetMsgTextFmt(10306, {FResultTable ? FResultTable->GetRecordCount() : 0});
}

// Asks only whether the layer exists. Execute adds it before reading, so a run without any hits
// also answers true.
bool TVClass_VORE_KeyDateMeasurement::CanSaveData() { return PreviewLayer(kPreviewLayer) != nullptr; }

void TVClass_VORE_KeyDateMeasurement::SaveData(const QString& AFileName) {
  MapPreview_ExportVectorLayer(AFileName, kPreviewLayer);
}

QString TVClass_VORE_KeyDateMeasurement::GetSaveDataDescription() { return GetMsgText(1374) + QStringLiteral("..."); }

void TVClass_VORE_KeyDateMeasurement::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  AList.append(std::make_shared<TFileSuggestion>(GetMsgText(10305) + QStringLiteral(" (") + ParameterName() + u')',
                                                 GetMsgText(5756)));
}

QString TVClass_VORE_KeyDateMeasurement::GetDisplaySettings() { return MapPreview_GetLayerParamsText(kPreviewLayer); }
