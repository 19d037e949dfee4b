/*
 * Defines the stored tree of an import definition, its defaults for new definitions, and the setup
 * and release of the engine's run-time state. InitProperties builds the tree level by level: the
 * definition creates its four children, and the options create their validation and record parts.
 * The accessors then reach these children by property number. CreateRuntimeData makes the helper
 * objects the import works with and ties the measurement service back to this definition;
 * FreeRuntimeData drops them together with whatever a run has left behind.
 */
#include "exchange/import/vmes_import.h"
#include "exchange/import/mes_import_internal.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/messages.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/objects_cache.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// The number in each property entry is the key that InitProperties and the typed accessors use for
// it, so a changed number must be changed in all these places together. The numbers need not start
// at 1: the validation options begin at 2.
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImport, TV_Vardok, 1150,
                       {1, "DataSource", "TVClass_VMesImportDataSource"},
                       {2, "MesPointLink", "TVClass_VMesImportMesPointLink"},
                       {3, "ParameterLink", "TVClass_VMesImportParameterLink"},
                       {4, "Options", "TVClass_VMesImportOptions"},
                       {5, "DestinationMesPoint", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportDataSource, TV_Vardok, 1155,
                       {1, "TableName", "TV_PropertyString"},
                       {2, "FirstLineHeader", "TV_PropertyByte"},
                       {3, "DateFormat", "TV_PropertyString"},
                       {4, "ImportFormat", "TV_PropertyByte"},
                       {5, "OptionsLDM", "TVClass_VMesImportDataSourceLDM"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportOptions, TV_Vardok, 1158,
                       {1, "Validation", "TVClass_VMesImportOptionsValidation"},
                       {2, "Records", "TVClass_VMesImportOptionsRecords"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportOptionsValidation, TV_Vardok, 1162,
                       {2, "CutText", "TV_PropertyByte"},
                       {3, "IgnorePlausibilityErrors", "TV_PropertyByte"},
                       {4, "UseAutoDate", "TV_PropertyByte"},
                       {5, "AutoDate", "TV_PropertyDateTime"},
                       {6, "UseAutoName", "TV_PropertyByte"},
                       {7, "AutoName", "TV_PropertyString"},
                       {8, "DetailProtocol", "TV_PropertyByte"},
                       {9, "CalcRecordChanges", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportOptionsRecords, TV_Vardok, 1163,
                       {1, "AddRecords", "TV_PropertyByte"},
                       {2, "UpdateRecords", "TV_PropertyByte"},
                       {3, "SearchBy", "TV_PropertyByte"},
                       {4, "UpdateType", "TV_PropertyByte"})

TVMesImportDestinationInfo::TVMesImportDestinationInfo() = default;
TVMesImportDestinationInfo::~TVMesImportDestinationInfo() = default;

// ---- Data source -------------------------------------------------------------------------------

QString TVClass_VMesImportDataSource::DefaultDateFormat() {
  // The order pattern is written with slashes, and each one is replaced by the locale's separator.
  // DD/MM/YYYY with a dot as separator becomes DD.MM.YYYY.
  QString format = DateOrderFormat;
  format.replace(QLatin1Char('/'), DateFormatSettings()->DateSeparator);
  return format;
}

void TVClass_VMesImportDataSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // InitProperty reports whether the property was newly created. The default is set only then, so
  // a value already stored, such as a header flag switched off, is not overwritten on loading.
  if (InitProperty<TV_PropertyByte>(2)) SetFirstLineHeader(true);
  if (InitProperty<TV_PropertyString>(3)) SetDateFormat(DefaultDateFormat());
  if (InitProperty<TV_PropertyByte>(4)) SetImportFormat(gmipfo_sdm);
  InitVardokClass<TVClass_VMesImportDataSourceLDM>(5);
}

TVClass_VMesImportDataSourceLDM* TVClass_VMesImportDataSource::OptionsLDM() const {
  return GetObjectAs<TVClass_VMesImportDataSourceLDM>(5);
}

// ---- Options -----------------------------------------------------------------------------------

void TVClass_VMesImportOptionsValidation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  // Only a new definition takes the current time; a loaded one keeps its stored date.
  if (InitProperty<TV_PropertyDateTime>(5)) SetAutoDate(DateTimeValueFromQt(QDateTime::currentDateTime()));
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
}

// New definitions add records, match them by sample date and replace values on update.
// UpdateRecords gets no explicit default here, unlike its neighbours.
void TVClass_VMesImportOptionsRecords::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetAddRecords(true);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetSearchBy(gmirsb_SmpDate);
  if (InitProperty<TV_PropertyByte>(4)) SetUpdateType(gmirup_Replace);
}

void TVClass_VMesImportOptions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VMesImportOptionsValidation>(1);
  InitVardokClass<TVClass_VMesImportOptionsRecords>(2);
}

QString TVClass_VMesImportOptions::GetUserClassName() const { return GetMsgText(2303); }

TVClass_VMesImportOptionsValidation* TVClass_VMesImportOptions::Validation() const {
  return GetObjectAs<TVClass_VMesImportOptionsValidation>(1);
}

TVClass_VMesImportOptionsRecords* TVClass_VMesImportOptions::Records() const {
  return GetObjectAs<TVClass_VMesImportOptionsRecords>(2);
}

// ---- Definition ----------------------------------------------------------------------------------

void TVClass_VMesImport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VMesImportDataSource>(1);
  InitVardokClass<TVClass_VMesImportMesPointLink>(2);
  InitVardokClass<TVClass_VMesImportParameterLink>(3);
  InitVardokClass<TVClass_VMesImportOptions>(4);
  InitProperty<TV_PropertyString>(5);
}

// Starts each run-time life with no mode and no database. ImportData, the query content and the
// sample structure are not created here; they stay empty until a later step fills them.
void TVClass_VMesImport::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FImportMode = VMesImport_Undefined;
  FDatabase = nullptr;
  FDBData_Measurements = TVClass_DBData_Measurements::CreateRoot();
  FDBData_Object = TVClass_DBData_Object::CreateRoot();
  FVardokObjectsCache = TVClass_VardokObjectsCache::CreateRoot();
  FSearchIndex = TVClass_StringSearchIDs::CreateRoot();
  VMESIMPORT_SetMeasurementHooks(*this);
  // The callback captures this definition, which owns the measurement service, so the service must
  // not be handed on to live longer than it. FDatabase is read when the callback runs, not now,
  // and therefore a database set after this point is the one used.
  FDBData_Measurements->FOnGetVardokObjectDescriptor = [this](TVClass_MacroParser*, const QString& AINVID) {
    return GetMesPointObjectDescriptor(AINVID);
  };
  ImportProtocol.clear();
}

// Releases the owned run-time objects before the base class frees its own part. FDatabase is left
// alone because it is only borrowed.
void TVClass_VMesImport::FreeRuntimeData() {
  ImportData.reset();
  FSampleTableStructure.reset();
  FDBData_Measurements.reset();
  FDBData_Object.reset();
  FQueryContent.reset();
  FVardokObjectsCache.reset();
  FSearchIndex.reset();
  FSupportedSmpFields.clear();
  ImportProtocol.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_VMesImport::GetUserClassName() const { return GetMsgText(3219); }

TSTMIdf TVClass_VMesImport::GetStmIdf(quint16& OldStreamClassID) {
  // The output argument is written on every call, so callers need not preset it.
  OldStreamClassID = 0;
  return STMIdf_MESIMPORTCFG;
}

TVClass_VMesImportDataSource* TVClass_VMesImport::DataSource() const {
  return GetObjectAs<TVClass_VMesImportDataSource>(1);
}

TVClass_VMesImportMesPointLink* TVClass_VMesImport::MesPointLink() const {
  return GetObjectAs<TVClass_VMesImportMesPointLink>(2);
}

TVClass_VMesImportParameterLink* TVClass_VMesImport::ParameterLink() const {
  return GetObjectAs<TVClass_VMesImportParameterLink>(3);
}

TVClass_VMesImportOptions* TVClass_VMesImport::Options() const { return GetObjectAs<TVClass_VMesImportOptions>(4); }

// These shortcuts read and write the child objects directly and keep no copy, so a change made
// through either way is seen by both. They do not check for a missing child: InitProperties must
// have run first.
TVMesImportFormat TVClass_VMesImport::ImportFormat() const { return DataSource()->ImportFormat(); }
void TVClass_VMesImport::SetImportFormat(TVMesImportFormat V) { DataSource()->SetImportFormat(V); }
TVMesImportRecordSearchBy TVClass_VMesImport::SearchBy() const { return Options()->Records()->SearchBy(); }
void TVClass_VMesImport::SetSearchBy(TVMesImportRecordSearchBy V) { Options()->Records()->SetSearchBy(V); }
TVMesImportRecordUpdateType TVClass_VMesImport::UpdateType() const { return Options()->Records()->UpdateType(); }
void TVClass_VMesImport::SetUpdateType(TVMesImportRecordUpdateType V) { Options()->Records()->SetUpdateType(V); }

quint16 TVClass_VMesImport::MethodCaptionID() const {
  switch (FImportMode) {
    case VMesImportMesData_Samples:
      return 6125;
    case VMesImportGenData_NewObjects:
      return 4143;
    case VMesImportGenData_UpdateObjects:
      return 4034;
    // The undefined mode and the plain measurement data mode share this title.
    default:
      return 7125;
  }
}

// Takes ownership and destroys the structure held before, so pointers obtained earlier from
// SampleTableStructure become invalid. Passing null just clears it.
void TVClass_VMesImport::SetSampleTableStructure(std::unique_ptr<TVClass_TableStructure> V) {
  FSampleTableStructure = std::move(V);
}

QString TVClass_VMesImport::GetMesPointObjectDescriptor(const QString& AINVID) {
  // The lookup is left to the link definition, since it holds how rows are assigned to measuring
  // points; only the current database is added here.
  return MesPointLink()->GetMesPointObjectDescriptor(FDatabase, AINVID);
}
