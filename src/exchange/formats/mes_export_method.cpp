/*
 * Writes the measurement records of the chosen measuring points to one workbook or one CSV file.
 * Execute looks up the data type by its stored descriptor; the exporter for the chosen format then
 * has CollectPoints turn the node into points, one register flag and optional selectors, and loads
 * a fresh table per point with LoadPointData. That load lays out the columns, fills them by name,
 * drops the unwanted ones, converts the units and can put the visible name in front. Points
 * without records give no table and are skipped. The run shares FExportCount and watches the
 * global abort flag after each load.
 */
#include "exchange/formats/mes_export_method.h"

#include "core/collections.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/publication/excel_tables.h"
#include "objectmanager/publication_node_access.h"
#include "model/database/access_driver.h"
#include "model/database/progress_action.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type_units.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// The number before each name is the one InitProperties creates the property under and the
// header's accessors read it by, so the three places change together.
VARDOK_IMPLEMENT_CLASS(TVClass_ExportOptions_Excel, TV_Vardok, 1250,
                       {1, "OutFileName", "TV_PropertyString"},
                       {2, "HeaderType", "TV_PropertyByte"},
                       {3, "MesPointWorkSheets", "TV_PropertyByte"},
                       {4, "StartExcel", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ExportOptions_Access, TV_Vardok, 1341,
                       {1, "OutFileName", "TV_PropertyString"},
                       {2, "Tablename", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ExportOptions_CSV, TV_Vardok, 1344,
                       {1, "OutFileName", "TV_PropertyString"},
                       {2, "HeaderType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportMES, TVClass_PublicationMethod, 1249,
                       {6, "DataTypeDescriptor", "TV_PropertyString"},
                       {7, "OutputFormat", "TV_PropertyByte"},
                       {8, "ExportIdFields", "TV_PropertyByte"},
                       {9, "ExportOptions_Excel", "TVClass_ExportOptions_Excel"},
                       {10, "ExportOptions_Access", "TVClass_ExportOptions_Access"},
                       {11, "ExportOptions_CSV", "TVClass_ExportOptions_CSV"},
                       {14, "UnitSystem", "TV_PropertyString"},
                       {15, "ExportObjectFields", "TV_PropertyByte"},
                       {16, "ExportVisName", "TV_PropertyByte"})

namespace {
// ReadSettings and WriteSettings use the same keys below these names; the Excel options have a
// section of their own.
const QString kSubKey = QStringLiteral("ChildWindows\\");
const QString kSection = QStringLiteral("MesExport");
const QString kExcelSection = QStringLiteral("MesExport\\Excel");

// This is also the order in which the object columns lead the export. FillObjectFields lists the
// same names again, so a field added here gets its registry value only once it is added there too.
const char* const kLocRegFields[] = {"PRJ_ID", "LOCID", "INVID", "SHORTNAME", "LONGNAME",
                                     "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE"};

QString L(const char* AText) { return QString::fromLatin1(AText); }

// The column of a LOCREG field in the export: its INVID stands beside the record's own.
QString ExportName(const char* ALocRegField) {
  // "INVID" becomes "LOCREG_INVID"; a name such as "SHORTNAME" is returned unchanged.
  return qstrcmp(ALocRegField, "INVID") == 0 ? QStringLiteral("LOCREG_INVID") : L(ALocRegField);
}

// A null source copies nothing. A name the source lacks, or the target already has, is skipped, so
// the first definition of a name wins.
void CopyFields(const TVClass_FieldDefs* ASource, std::initializer_list<const char*> ANames, TVClass_FieldDefs& ATo) {
  for (const char* name : ANames) {
    const qint32 i = ASource ? ASource->FindFieldIndex(L(name)) : -1;
    if (i < 0 || ATo.FindFieldIndex(L(name)) >= 0) continue;
    ATo.AddClassCopyToCollection(ASource->FieldDef(i));
  }
}

// Null when there is no system structure under the descriptor; both users then carry on as with an
// empty field list.
const TVClass_FieldDefs* SystemFields(const char* ADescriptor) {
  const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(L(ADescriptor));
  return s ? s->FieldDefs() : nullptr;
}

// AINVType is the three-character piece of an INVID starting at index 10. Without a description
// the result is mprt_Unknown, which leads to no register row.
TMesPointRegType RegisterTypeOf(const TVClass_MeasurementDescription* ADescription, const QString& AINVType) {
  return ADescription ? ADescription->InvTypes()->GetRegType(AINVType) : mprt_Unknown;
}

// The table takes the field list as its structure; values follow their field by name.
void Restructure(TVClass_Table& ATable, const TVClass_FieldDefs& AFields) {
  // Both callers pass a list that is destroyed when they return, so the table must not keep
  // AFields itself.
  ATable.MapToStructure(&AFields);
  ATable.FieldDefs()->AssignClass(&AFields);
}

// Gives every row the same value. A missing column is passed over, so callers need not know which
// fields BuildExportFields found.
void SetByName(TVClass_Table& ATable, const QString& AField, const QString& AValue) {
  const qint32 f = ATable.FindFieldIndex(AField);
  if (f < 0) return;
  for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) ATable.GetRecord(r)->SetValue(f, AValue);
}
}  // namespace

void TVClass_ExportOptions_Excel::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  // The setters write into the properties created above and must therefore follow them.
  SetHeaderType(meh_Shortname);
  SetStartExcel(true);
}

void TVClass_ExportOptions_Access::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_ExportOptions_CSV::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  SetHeaderType(meh_Shortname);
}

void TVClass_PublicationMethodExportMES::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  // The three option objects are created whatever the output format, because GetExecuteEnabled,
  // ReadSettings and the exporters use them without a null test.
  InitVardokClass<TVClass_ExportOptions_Excel>(9);
  InitVardokClass<TVClass_ExportOptions_Access>(10);
  InitVardokClass<TVClass_ExportOptions_CSV>(11);
  InitProperty<TV_PropertyString>(14);
  InitProperty<TV_PropertyByte>(15);
  InitProperty<TV_PropertyByte>(16);
  SetOutputFormat(meff_Excel);
  // ReadSettings falls back on this value when the registry holds none; the output format is not
  // among the settings it reads.
  SetExportObjectFields(true);
}

void TVClass_PublicationMethodExportMES::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FExportCount = 0;
  // While its descriptor is empty, BuildExportFields ignores the selection and takes the loaded
  // fields.
  FParameterSelection = TVClass_MeasurementDataType::CreateRoot();
}

void TVClass_PublicationMethodExportMES::FreeRuntimeData() {
  FParameterSelection.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_PublicationMethodExportMES::GetUserClassName() const { return GetMsgText(7206); }

// Tests that the names needed for the format are filled in, not that the descriptor can be found:
// Execute does that lookup. CSV needs a file name, Access a file and a table name, and a
// user-defined format is not enabled.
bool TVClass_PublicationMethodExportMES::GetExecuteEnabled() const {
  if (DataTypeDescriptor().isEmpty()) return false;
  switch (GetOutputFormat()) {
    case meff_Excel: return !GetExportOptions_Excel()->OutFileName().isEmpty();
    case meff_Access:
      return !GetExportOptions_Access()->OutFileName().isEmpty() && !GetExportOptions_Access()->Tablename().isEmpty();
    case meff_CSV: return !GetExportOptions_CSV()->OutFileName().isEmpty();
    default: return false;
  }
}

// The values are set one after the other, so a read that throws midway keeps those set before it
// and skips the later ones.
void TVClass_PublicationMethodExportMES::ReadSettings() {
  try {
    SetDataTypeDescriptor(RegReadString(kSubKey, kSection, QStringLiteral("DATATYPE"), DataTypeDescriptor()));
    SetExportIdFields(RegReadBool(kSubKey, kSection, QStringLiteral("ExportIDFields"), ExportIdFields()));
    SetExportObjectFields(RegReadBool(kSubKey, kSection, QStringLiteral("ExportObjectFields"), ExportObjectFields()));
    TVClass_ExportOptions_Excel* excel = GetExportOptions_Excel();
    const qint32 header = RegReadInteger(kSubKey, kExcelSection, QStringLiteral("HeaderType"), meh_None);
    // The number is tested before the cast: one outside meh_None to meh_UserDefined becomes
    // meh_None instead of an undefined header type.
    excel->SetHeaderType(header >= meh_None && header <= meh_UserDefined ? TExportHeaderType(header) : meh_None);
    excel->SetMesPointWorkSheets(
        RegReadBool(kSubKey, kExcelSection, QStringLiteral("MesPointWorkSheets"), excel->MesPointWorkSheets()));
    excel->SetStartExcel(RegReadBool(kSubKey, kExcelSection, QStringLiteral("StartExcel"), excel->StartExcel()));
  } catch (const std::exception&) {
    // Unreadable settings leave the values as they were.
  }
}

// Output format, file names, unit system, visible-name switch and CSV header type are not stored
// here; they last only as long as the method's own properties.
void TVClass_PublicationMethodExportMES::WriteSettings() const {
  RegWriteString(kSubKey, kSection, QStringLiteral("DATATYPE"), DataTypeDescriptor());
  RegWriteBool(kSubKey, kSection, QStringLiteral("ExportIDFields"), ExportIdFields());
  RegWriteBool(kSubKey, kSection, QStringLiteral("ExportObjectFields"), ExportObjectFields());
  const TVClass_ExportOptions_Excel* excel = GetExportOptions_Excel();
  RegWriteInteger(kSubKey, kExcelSection, QStringLiteral("HeaderType"), excel->GetHeaderType());
  RegWriteBool(kSubKey, kExcelSection, QStringLiteral("MesPointWorkSheets"), excel->MesPointWorkSheets());
  RegWriteBool(kSubKey, kExcelSection, QStringLiteral("StartExcel"), excel->StartExcel());
}

void TVClass_PublicationMethodExportMES::Execute() {
  // Reset before the lookup, so a run that ends early does not show the count of the one before.
  FExportCount = 0;
  const TVClass_MeasurementDescription* description = Database ? Database->MeasurementDescription() : nullptr;
  const TVClass_MeasurementDataType* type =
      description ? description->DATATYPE_ROOT_FindDataType(DataTypeDescriptor()) : nullptr;
  // A missing database, missing description or unknown descriptor ends the run quietly, and the
  // settings are not written.
  if (!type) return;
  switch (GetOutputFormat()) {
    case meff_Excel: ExportToExcel(*type); break;
    case meff_Access:
      // Nothing here writes Access files: the run ends with the error, never as done.
      VDO_RaiseAccessNotWritable();
    case meff_CSV: ExportToCSV(*type); break;
    case meff_UserDefined: break;
  }
  // Also reached when an exporter returned early, for instance after an abort or without points,
  // but not when it threw.
  WriteSettings();
}

// False means that the node access is not set up or refused the object; true can still come with
// an empty list. The outputs are reset first, so a refusal leaves nothing from an earlier call.
// The object pointers are borrowed from the node access.
bool TVClass_PublicationMethodExportMES::CollectPoints(QList<TPoint>& APoints, bool& ARegister,
                                                       const TVClass_Selectors*& ASelectors) const {
  APoints.clear();
  ARegister = false;
  ASelectors = nullptr;
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  TPublicationMesPoints points;
  if (!access.MesPoints || !access.MesPoints(VOMClass, points)) return false;
  const TVClass_MeasurementDescription* description = Database->MeasurementDescription();
  for (const TVClass_VQResultObject* object : points.Points) {
    APoints.append({object, object->VisName()});
    if (points.SinglePoint) {
      // Characters 11 to 13 of the INVID name the type of the point, and filter and sample points
      // are the two with a register row.
      const TMesPointRegType reg = RegisterTypeOf(description, object->INVID().mid(10, 3));
      ARegister = reg == mprt_FilReg || reg == mprt_PrbReg;
    }
  }
  // For a query its objects decide together. One flag serves the whole run, so the tables of all
  // points get the same register columns and can be stacked.
  if (points.Query) ARegister = points.Query->ObjectsHasFILPRBRegType(description);
  ASelectors = points.Selectors;
  return true;
}

// Returns null when the data type has no entry or the point has no records; both exporters skip
// such a point. The caller owns the table.
std::unique_ptr<TVClass_Table> TVClass_PublicationMethodExportMES::LoadPointData(
    const TVClass_MeasurementDataType& ADataType, const TPoint& APoint, bool ARegister,
    const TVClass_Selectors* ASelectors) const {
  const QString invid = APoint.Object->INVID();
  auto container = TVClass_DBData_Measurements::CreateLocal();
  TVClass_DBData_DataType* entry = container->DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  if (!entry) return nullptr;
  TVardokMeasurementDatabase gateway(Database);
  // The load options are a bit mask, so the enum value is used as a bit position.
  entry->LoadDataType(gateway, ADataType, invid, TMESLoadOptions(1u << mlopt_SortByDepth), ASelectors);
  // The entry belongs to the local container and ends with this method, so the table is moved out
  // of it first.
  std::unique_ptr<TVClass_Table> table = std::move(entry->LoadedDataTypeTable);
  if (!table || table->GetRecordCount() == 0) return nullptr;
  // The table outlives the loader it was made under.
  table->ParentVardok = nullptr;
  // The columns must exist before FillObjectFields can set values by name.
  BuildExportFields(*table, ARegister);
  FillObjectFields(*table, ADataType, invid, ARegister);
  // Converted after the registry values are in, so that heights and coordinates pass through the
  // same conversion as the measurements.
  table->UNITSYSTEM_ConvertValues(UnitSystem(), TConvertValuesOptions());
  if (ExportVisName()) AddVisName(*table, APoint.VisName);
  return table;
}

// Puts together the column list: registry fields, then register fields, then those of the
// measurement. A measurement field whose name is already taken is not added twice.
void TVClass_PublicationMethodExportMES::BuildExportFields(TVClass_Table& ATable, bool ARegister) const {
  auto fields = TVClass_FieldDefs::CreateRoot();
  const TVClass_FieldDefs* locreg = SystemFields("LOCREG");
  for (const char* name : kLocRegFields) {
    const qint32 i = locreg ? locreg->FindFieldIndex(L(name)) : -1;
    if (i < 0) continue;
    fields->AddClassCopyToCollection(locreg->FieldDef(i));
    // Renamed at once, so that the name INVID is free again and the record's own INVID gets its
    // own column further down.
    if (ExportName(name) != L(name)) fields->RenameField(L(name), ExportName(name));
  }
  // The definitions come from FILREG for sample points as well; FillObjectFields reads both
  // register tables under these three names.
  if (ARegister) CopyFields(SystemFields("FILREG"), {"INVNAME", "INVZBEG", "INVZEND"}, *fields);
  // The height and depth columns get their units from the object type definitions, if the database
  // has them, before the table takes the list and LoadPointData converts the values.
  if (const TVClass_ObjectTypeDefinitions* defs = Database->ObjectTypeDefinitions())
    for (const char* name : {"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"})
      ApplyDepthRegisterFieldUnits(*defs, fields->FindFieldDef(L(name)));
  const TVClass_FieldDefs* loaded = ATable.FieldDefs();
  // With a selection, the identifying sample fields and its parameters replace the full field
  // list. A selected parameter that the loaded table lacks still gets a column.
  if (FParameterSelection && !FParameterSelection->Descriptor().isEmpty()) {
    CopyFields(loaded, {"INVID", "SMPNAME", "SMPDATE", "SMPTIME"}, *fields);
    auto parameters = TVClass_FieldDefs::CreateRoot();
    FParameterSelection->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(parameters.get(), dtfltp_ParametersOnly);
    for (qint32 i = 0; i < parameters->Count(); ++i)
      if (fields->FindFieldIndex(parameters->GetFieldName(i)) < 0) fields->AddClassCopyToCollection(parameters->FieldDef(i));
  } else {
    for (qint32 i = 0; i < loaded->Count(); ++i)
      if (fields->FindFieldIndex(loaded->GetFieldName(i)) < 0) fields->AddClassCopyToCollection(loaded->FieldDef(i));
  }
  // The definitions were copied from several structures, so they are renumbered before the table
  // takes them.
  fields->RenumberFieldCnt();
  Restructure(ATable, *fields);
}

// Writes the object's register and registry values into every row, then removes the columns the
// data type or the options rule out. Removal comes last because filling and removing both go by
// the full set of names.
void TVClass_PublicationMethodExportMES::FillObjectFields(TVClass_Table& ATable,
                                                          const TVClass_MeasurementDataType& ADataType,
                                                          const QString& AINVID, bool ARegister) const {
  TVDOBASDatabase* gateway = Database->VDODatabase();
  // Values go by field name: a missing column shifts nothing.
  auto copyFirstRow = [&](const QString& ATableName, const QString& AFields, const QString& ACondition,
                          std::initializer_list<std::pair<const char*, QString>> AColumns) {
    auto read = TVClass_Table::CreateRoot();
    gateway->ReadUnstructuredTableData(gateway->VDO_GetPrefixTabName(ATableName), AFields, ACondition, QString(),
                                       false, *read, {});
    // No row found leaves the columns as they are; of several rows the first counts.
    if (read->GetRecordCount() == 0) return;
    const TVClass_Record* row = read->GetRecord(0);
    for (const auto& [source, target] : AColumns) {
      const qint32 f = read->FindFieldIndex(L(source));
      if (f >= 0) SetByName(ATable, target, row->GetValue(f));
    }
  };
  if (ARegister) {
    // ARegister holds for the run, so this point's own type is looked up again: in a mixed query a
    // point of another type keeps the columns but gets no register row.
    const TMesPointRegType reg = RegisterTypeOf(Database->MeasurementDescription(), AINVID.mid(10, 3));
    if (reg == mprt_FilReg || reg == mprt_PrbReg) {
      QString quoted = AINVID;
      // Quotes are doubled for the SQL literal: A'B is sent as A''B.
      quoted.replace(u'\'', QStringLiteral("''"));
      copyFirstRow(reg == mprt_FilReg ? QStringLiteral("LOC_FILREG") : QStringLiteral("LOC_PRBREG"),
                   QStringLiteral("INVNAME,INVZBEG,INVZEND"), QStringLiteral("INVID = '") + quoted + u'\'',
                   {{"INVNAME", L("INVNAME")}, {"INVZBEG", L("INVZBEG")}, {"INVZEND", L("INVZEND")}});
    }
  }
  bool ok = false;
  // An INVID such as P000010042XYZ splits into P00001 for the condition, 0042 read as the number
  // 42, and the type XYZ.
  const qint32 objectNumber = AINVID.mid(6, 4).toInt(&ok);
  // If those four characters are no number, the registry is not read and the rows go out without
  // its values. INVID is stored as LOCREG_INVID, so the record's own one is not overwritten.
  if (ok)
    copyFirstRow(QStringLiteral("LOC_LOCREG"), QStringLiteral("PRJ_ID,LOCID,INVID,SHORTNAME,LONGNAME,XCOORD,YCOORD,ZCOORDB,ZCOORDE"),
                 gateway->SQL_GetObjectIDCondition(AINVID.left(6), objectNumber),
                 {{"PRJ_ID", L("PRJ_ID")}, {"LOCID", L("LOCID")}, {"INVID", L("LOCREG_INVID")},
                  {"SHORTNAME", L("SHORTNAME")}, {"LONGNAME", L("LONGNAME")}, {"XCOORD", L("XCOORD")},
                  {"YCOORD", L("YCOORD")}, {"ZCOORDB", L("ZCOORDB")}, {"ZCOORDE", L("ZCOORDE")}});
  QStringList remove = {QStringLiteral("INVTYPE"), QStringLiteral("PARSMPID")};
  if (ADataType.Option_WithoutName()) remove << QStringLiteral("SMPNAME");
  // Without date and time both columns go; without time, or with a time stamp, just SMPTIME goes
  // and the date stays.
  if (ADataType.Option_WithoutDateTime())
    remove << QStringLiteral("SMPDATE") << QStringLiteral("SMPTIME");
  else if (ADataType.Option_WithoutTime() || ADataType.Option_UseTimpStamp())
    remove << QStringLiteral("SMPTIME");
  if (!ExportIdFields())
    for (const char* name : {"INVID", "SMPID", "VARDOKGUID", "LOCREG_INVID", "PRJ_ID", "LOCID"}) remove << L(name);
  // LONGNAME and INVNAME are not on this list and stay in the export.
  if (!ExportObjectFields())
    for (const char* name : {"INVZBEG", "INVZEND", "SHORTNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE"})
      remove << L(name);
  // Positions are gathered first and removed in one call, since removing them singly would shift
  // those still to come. The test for duplicates keeps a position from being listed twice.
  TIntegerList indexes;
  for (const QString& name : remove)
    if (const qint32 f = ATable.FindFieldIndex(name); f >= 0 && !indexes.Contains(f)) indexes.Add(f);
  if (indexes.Count() > 0) ATable.RemoveFields(indexes);
  // A unique index could still refer to a column that has just been removed.
  ATable.FieldDefs()->RemoveUniqueIndexes();
}

// Added definitions go to the end of a list, so a new list is begun with VISNAME and the present
// columns are appended to it.
void TVClass_PublicationMethodExportMES::AddVisName(TVClass_Table& ATable, const QString& AVisName) {
  auto fields = TVClass_FieldDefs::CreateRoot();
  fields->AddTextFieldDef(QStringLiteral("VISNAME"), 254, GetMsgText(5519));
  const TVClass_FieldDefs* current = ATable.FieldDefs();
  for (qint32 i = 0; i < current->Count(); ++i) fields->AddClassCopyToCollection(current->FieldDef(i));
  fields->RenumberFieldCnt();
  Restructure(ATable, *fields);
  // The column exists only after the restructuring, so its value is set last.
  SetByName(ATable, QStringLiteral("VISNAME"), AVisName);
}

// Writes either one worksheet per point or one sheet with the points below one another.
void TVClass_PublicationMethodExportMES::ExportToExcel(const TVClass_MeasurementDataType& ADataType) {
  QList<TPoint> points;
  bool registerFlag = false;
  const TVClass_Selectors* selectors = nullptr;
  if (!CollectPoints(points, registerFlag, selectors)) return;
  TExcelAdapter book;
  const TVClass_ExportOptions_Excel* options = GetExportOptions_Excel();
  const TExportHeaderType header = options->GetHeaderType();
  const bool perPoint = options->MesPointWorkSheets();
  // Counts the tables written, not the points: if the first of three points has no records, the
  // second gets sheet 0, or the header in single-sheet mode, and no empty sheet is left.
  qint32 sheet = 0;
  bool aborted = false;
  for (const TPoint& point : points) {
    std::unique_ptr<TVClass_Table> table = LoadPointData(ADataType, point, registerFlag, selectors);
    // Tested before the table is used, because an abort may have cut the load short.
    if (GlobalAbortFlag) {
      aborted = true;
      break;
    }
    if (!table) continue;
    if (perPoint) {
      book.SetActiveWorksheet(sheet);
      book.SetActiveWorkSheetCaption(point.VisName);
      // The row position belongs to the adapter and not to the sheet, so it is set back to the top
      // for a new sheet.
      book.RowIndex = 0;
      ExcelConnectTable(book, table.get(), header, UnitSystem());
      book.ApplyBestFit();
    } else {
      ExcelConnectTable(book, table.get(), sheet == 0 ? header : meh_None, UnitSystem());
    }
    ++sheet;
    FExportCount += table->GetRecordCount();
  }
  // An aborted run saves and opens no file; records counted up to then stay in FExportCount.
  if (aborted) return;
  // On a single sheet the widths are fitted once, after the last rows are in.
  if (!perPoint) book.ApplyBestFit();
  // Saved even when no point had records, unlike the CSV export.
  book.SaveToFile(options->OutFileName());
  if (options->StartExcel()) TExcelAdapter::CheckShowExcelFile(options->OutFileName());
}

// Gathers the tables in memory and writes once at the end, so an abort leaves no partial file.
void TVClass_PublicationMethodExportMES::ExportToCSV(const TVClass_MeasurementDataType& ADataType) {
  QList<TPoint> points;
  bool registerFlag = false;
  const TVClass_Selectors* selectors = nullptr;
  if (!CollectPoints(points, registerFlag, selectors)) return;
  std::unique_ptr<TVClass_Table> collected;
  for (const TPoint& point : points) {
    std::unique_ptr<TVClass_Table> table = LoadPointData(ADataType, point, registerFlag, selectors);
    if (GlobalAbortFlag) return;
    if (!table) continue;
    FExportCount += table->GetRecordCount();
    // The first table with records is kept and sets the columns. The others are built from the
    // same data type, flag and options and are appended to it.
    if (!collected)
      collected = std::move(table);
    else
      collected->AppendTable(table.get(), false);
  }
  // Without records nothing is written, and an existing file of that name stays as it is.
  if (collected) collected->SaveToSimpleCSV(GetExportOptions_CSV()->OutFileName(), GetExportOptions_CSV()->GetHeaderType(), UnitSystem());
}
