// The general-data import: source rows become new objects of one object type, or update
// the objects of a query result found by a text of their general data. The preview table,
// its checks, state columns and protocol are those of the measurement import.

#include <QSet>

#include <algorithm>
#include <iterator>

#include "core/messages.h"
#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_edit_object.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/mes_import_values.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "gis/coordinates/coordinate_checks.h"
#include "model/database/progress_action.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"
#include "model/tables/record_values.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// Values outside the general-data structure: the object's project id and its number.
constexpr qint32 kProjectIDValue = 4711;
// Both keys travel as values of the records themselves: CheckBuildQueryContent sets them,
// CopyKeyValues carries them into the import record, and the write step reads them to load the
// object an update belongs to.
constexpr qint32 kObjectIDValue = 4712;

// Every mode other than VMesImportGenData_NewObjects is handled as an update of existing objects.
bool NewObjects(const TVClass_VMesImport& AImport) { return AImport.ImportMode() == VMesImportGenData_NewObjects; }

// The object-type definitions the import works with; nil when they do not know the type.
const TVClass_ObjectTypeDefinitions* Definitions(const TVClass_VMesImport& AImport) {
  // The type is asked of the database's own definitions first. The global ones step in only for
  // new objects, whose type the database may not know yet; the write step then prepares it there.
  // An update of a type unknown to the database gets nil, and the callers stop.
  const QString type = AImport.ParameterLink()->DataObjectTypeDesc();
  if (!AImport.FDatabase || type.isEmpty()) return nullptr;
  const TVClass_ObjectTypeDefinitions* own = AImport.FDatabase->ObjectTypeDefinitions();
  if (own && own->HasObjectType(type)) return own;
  if (NewObjects(AImport)) {
    const TVClass_ObjectTypeDefinitions* global = GlobalObjectTypeDefinitions();
    if (global && global->HasObjectType(type)) return global;
  }
  return nullptr;
}

// The query content is built with the same structure call as ImportData, so a field has the same
// index in both and a stored record can be taken over as the start of an import record.
std::unique_ptr<TVClass_Table> GeneralDataTable(const TVClass_ObjectTypeDefinitions& ADefinitions, const QString& AType) {
  auto table = TVClass_Table::CreateRoot();
  ADefinitions.GeneralDataBuildTableStructure(AType, table->TableStructure());
  return table;
}

// An unset name counts as not found; callers test for a negative index.
qint32 FieldIndexOf(const TVClass_Table& ATable, const QString& AName) {
  return AName.isEmpty() ? -1 : ATable.FindFieldIndex(AName);
}

// The comparison is exact, including case, and the first match wins, so two source rows with the
// same text find the same object. An empty text finds nothing, which keeps a row without a link
// text from hitting an object whose field is empty.
const TVClass_Record* FindByText(const TVClass_Table& ATable, qint32 AColumn, const QString& AText) {
  if (AColumn < 0 || AText.isEmpty()) return nullptr;
  for (qint32 r = 0; r < ATable.GetRecordCount(); ++r)
    if (ATable.GetRecord(r)->GetValue(AColumn) == AText) return ATable.GetRecord(r);
  return nullptr;
}

TLTO_TabSet GeneralDataTables() {
  TLTO_TabSet tabs;
  tabs.set(1);
  return tabs;
}

// A new object of the import's type in its project, not yet stored.
std::unique_ptr<TVClass_VardokEditObject> NewObject(TVClass_VMesImport& AImport,
                                                    const TVClass_ObjectTypeDefinitions& ADefinitions) {
  // The build uses such an object in both modes as a work object that runs the formulas and rules;
  // the write step makes another one for each object it stores. Without a current project both the
  // project and its GUID stay empty.
  auto object = TVClass_VardokEditObject::CreateRuntime(nullptr);
  const QString project = AImport.CurrentProjectID();
  const QString guid = project.isEmpty() ? QString() : AImport.FDatabase->PROJECT_ProjectGUID(project);
  object->RUNTIME_InitialisationNewInProject(guid, project, 0, &ADefinitions, AImport.ParameterLink()->DataObjectTypeDesc());
  return object;
}

// Needed wherever a record is rebuilt from an object, because the two keys are no fields of the
// structure.
void CopyKeyValues(const TVClass_Record& AFrom, TVClass_Record& ATo) {
  ATo.SetValue(kProjectIDValue, AFrom.GetValue(kProjectIDValue));
  ATo.SetValue(kObjectIDValue, AFrom.GetValue(kObjectIDValue));
}

// The record's coordinates as the object will hold them, checked as every road that writes
// coordinates checks them, when the import writes one of them (an update of other fields
// leaves the stored ones as they are): a fault refuses the row, named with its source row; a
// point outside its system's area of use is imported and told in the protocol's summary.
void CheckRecordCoordinates(TVClass_VMesImport& AImport, const TVClass_Record& ARecord,
                            TVClass_VMesImportRecordInfo& AInfo) {
  const TVClass_Table& data = *AImport.ImportData;
  const QString names[3] = {QStringLiteral("XCOORD"), QStringLiteral("YCOORD"), QStringLiteral("EPSG")};
  // Without an EPSG field, or when none of the three fields is linked, nothing is checked. One
  // linked field is enough to check all three, since a new X value must fit the stored Y value and
  // system.
  if (FieldIndexOf(data, names[2]) < 0 ||
      std::none_of(std::begin(names), std::end(names),
                   [&](const QString& AName) { return AImport.ParameterLink()->HasDatabaseParameter(AName); }))
    return;
  // A field the type does not have is checked as an empty text.
  const auto text = [&](const QString& AName) {
    const qint32 f = FieldIndexOf(data, AName);
    return f < 0 ? QString() : ARecord.GetValue(f);
  };
  const TCoordinateFindings findings = CheckCoordinates(text(names[0]), text(names[1]), text(names[2]));
  const QString row = GetMsgText(7611) + u' ' + QString::number(AInfo.SourceRow) + QStringLiteral(": ");
  // Warnings go to the summary and leave the record's state alone; only faults below refuse the
  // row.
  for (const QString& warning : findings.Warnings) AImport.SourceNotes << row + warning;
  if (findings.Faults.isEmpty()) return;
  QStringList lines;
  // A plausibility message set just before is kept as the first line, so the user sees both
  // reasons.
  if (AInfo.RecordState() == gmirs_NotPlausible && !AInfo.PlausiMessage().isEmpty()) lines << AInfo.PlausiMessage();
  for (const QString& fault : findings.Faults) lines << row + fault;
  AInfo.SetRecordState(gmirs_NotPlausible);
  AInfo.SetPlausiMessage(lines.join(QStringLiteral("\r\n")));
}

}  // namespace

// Loads the general data of the query's objects once and keeps it: while FQueryContent exists, a
// further call only sets the database. The write step drops the content when it ends. The database
// has to be set before Definitions is asked, as that returns nil without one.
void TVClass_VMesImport::CheckBuildQueryContent(TVClass_Database* ADataBase, const TVClass_VQQuery* AQuery) {
  FDatabase = ADataBase;
  if (FQueryContent || !AQuery) return;
  const TVClass_ObjectTypeDefinitions* definitions = Definitions(*this);
  if (!definitions) return;
  const QString type = ParameterLink()->DataObjectTypeDesc();
  FQueryContent = GeneralDataTable(*definitions, type);
  TVardokObjectDatabase objects(FDatabase);
  auto service = TVClass_DBData_Object::CreateLocal();
  const qint32 count = AQuery->ObjectCount();
  VDAction().Start(MethodCaptionID(), count + 1);
  for (qint32 i = 0; i < count; ++i) {
    const TVClass_VQResultObject* found = AQuery->ObjectAt(i);
    VDAction().ActionTxt = found->VisName();
    if (GlobalAbortFlag) break;
    const QString project = found->PRJID();
    const qint32 number = found->LocationID();
    // A query result can mix object types. Others are skipped before the costly load, and the type
    // names are compared without regard to case.
    if (FDatabase->OBJECT_GetObjectTypeDesc(project, number).compare(type, Qt::CaseInsensitive) != 0) continue;
    auto object = TVClass_VardokObject::Database_Create(nullptr);
    service->OBJECT_LoadData(objects, object.get(), project, number, GeneralDataTables(), {}, 0);
    // Objects with read-only general data are left out, so a source row naming one of them finds
    // no object and is not imported.
    if (object->GENDATA_ReadOnly()) continue;
    TVClass_Record* record = FQueryContent->AppendRecord();
    object->GENDATA_BuildRecord(FQueryContent.get(), record);
    // The keys are set after the record is built from the object, the same order as in the import
    // build.
    record->SetValue(kProjectIDValue, project);
    record->SetValue(kObjectIDValue, QString::number(number));
  }
  VDAction().Stop();
}

// The link list is cleared first, so it ends up empty when the table, the query content or one of
// the two link fields is missing.
void TVClass_VMesImport::BuildObjectTypeLinkPreview(const TVClass_Table* ImportTable) {
  TVClass_Table* links = MesPointLink()->LinkItems();
  links->ClearRecords();
  if (!ImportTable || !FQueryContent) return;
  const qint32 linkColumn = FieldIndexOf(*ImportTable, MesPointLink()->LinkField());
  const qint32 compareColumn = FieldIndexOf(*FQueryContent, MesPointLink()->GenDataField());
  if (linkColumn < 0 || compareColumn < 0) return;
  // Each object is paired with one row at most. With the source texts A, A and a single object A,
  // the first row gets the link A to A and the second an empty value beside its A.
  std::vector<bool> used(size_t(FQueryContent->GetRecordCount()), false);
  // A preview only: the build looks up every row itself and does not read these links.
  const qint32 rows = std::min(ImportTable->GetRecordCount(), 20);
  for (qint32 r = 0; r < rows; ++r) {
    const QString text = ImportTable->GetRecord(r)->GetValue(linkColumn);
    if (text.isEmpty()) continue;
    QString value;
    for (qint32 q = 0; q < FQueryContent->GetRecordCount(); ++q)
      if (!used[size_t(q)] && FQueryContent->GetRecord(q)->GetValue(compareColumn) == text) {
        used[size_t(q)] = true;
        value = text;
        break;
      }
    MesPointLink()->AddLink(value, text);
  }
}

// Goes through all rows, not just those of the preview, and stops at the first repeated text.
// Empty texts are no duplicates, since they link to no object.
bool TVClass_VMesImport::HasDuplicateObjectTypeLinkItems(const TVClass_Table* ImportTable) const {
  if (!ImportTable) return false;
  const qint32 linkColumn = FieldIndexOf(*ImportTable, MesPointLink()->LinkField());
  if (linkColumn < 0) return false;
  QSet<QString> seen;
  for (qint32 r = 0; r < ImportTable->GetRecordCount(); ++r) {
    const QString text = ImportTable->GetRecord(r)->GetValue(linkColumn);
    if (text.isEmpty()) continue;
    if (seen.contains(text)) return true;
    seen.insert(text);
  }
  return false;
}

// Builds ImportData row by row. A record starts with a new object's values or the stored ones, the
// converted source values are laid over them, and the result passes through a work object that
// calculates formulas and checks plausibility. The field check, the length check and the state
// columns follow once all records stand. Rows that cannot be imported stay in the table with a
// state that says why.
void TVClass_VMesImport::BuildObjectTypeImportData(TVClass_Database* DataBase, TVClass_Table* ImportTable) {
  FDatabase = DataBase;
  CountNewRecords = CountUpdateRecords = CountKeepRecords = CountNoImportRecords = CountInvalidValues = 0;
  SourceNotes.clear();
  // The old result is replaced before any early return, so a build that cannot run leaves an empty
  // table rather than the rows of the last one.
  ImportData = TVClass_Table::CreateRoot();
  if (!ImportTable) return;
  VMESIMPORT_NoteOneColumnSource(*this, *ImportTable);
  const TVClass_ObjectTypeDefinitions* definitions = Definitions(*this);
  // An update needs the query content, so CheckBuildQueryContent must have run before; new objects
  // do without it.
  if (!definitions || (!NewObjects(*this) && !FQueryContent)) return;
  const QString type = ParameterLink()->DataObjectTypeDesc();
  definitions->GeneralDataBuildTableStructure(type, ImportData->TableStructure());
  TVClass_FieldDefs* defs = ImportData->FieldDefs();
  // ValueCount is 1 for a field the import has a link for and 0 for the others.
  for (qint32 f = 0; f < defs->Count(); ++f)
    defs->FieldDef(f)->ValueCount = ParameterLink()->HasDatabaseParameter(defs->FieldDef(f)->Field_Name()) ? 1 : 0;
  defs->RemoveFixedColFlags();

  const qint32 linkColumn = FieldIndexOf(*ImportTable, MesPointLink()->LinkField());
  const qint32 compareColumn = FQueryContent ? FieldIndexOf(*FQueryContent, MesPointLink()->GenDataField()) : -1;
  // One entry per source column, unlinked ones included with a negative field index, so that a
  // source column number is directly the index into this list.
  std::vector<std::unique_ptr<TVMesImportDestinationInfo>> destinations;
  bool hasLinks = false;
  const TVClass_FieldDefs* sourceDefs = ImportTable->FieldDefs();
  for (qint32 c = 0; c < sourceDefs->Count(); ++c) {
    auto info = std::make_unique<TVMesImportDestinationInfo>();
    info->FieldIndex =
        FieldIndexOf(*ImportData, ParameterLink()->GetDatabaseFieldInfo(sourceDefs->FieldDef(c)->Field_Name(), info->Converter));
    hasLinks = hasLinks || info->FieldIndex >= 0;
    destinations.push_back(std::move(info));
  }
  TVardokObjectDatabase objects(FDatabase);
  auto service = TVClass_DBData_Object::CreateLocal();
  service->LOCDEF_NeedDefaults(objects, type, CurrentProjectID());
  TVMesImportValueSettings settings;
  settings.DateFormat = DataSource()->DateFormat();
  settings.CutText = Options()->Validation()->CutText();

  const qint32 count = ImportTable->GetRecordCount();
  for (qint32 r = 0; r < count; ++r) {
    if (OnPreviewProgress) OnPreviewProgress(r + 1, count);
    if (GlobalAbortFlag) break;
    TVClass_Record& row = *ImportTable->GetRecord(r);
    // Empty rows make no record, so record numbers and source rows drift apart. If row 2 of three
    // is empty, row 3 becomes the second record, and SourceRow still says 3 for the messages.
    if (row.IsEmpty()) continue;
    TVClass_Record* record = ImportData->AppendRecord();
    record->SetRecordState(trst_read);
    auto owned = TVClass_VMesImportRecordInfo::CreateLocal();
    // The reference stays valid after the move below: ownership goes to the record, the info
    // object itself stays where it is.
    TVClass_VMesImportRecordInfo& info = *owned;
    record->SetRecordClassData(std::move(owned));
    // The record points at its source row without copying it, so the import table must outlive
    // each use of the tag.
    record->VardokTag = &row;
    info.SourceRow = r + 1;
    // When no source column leads to a field of the type, every row is listed with this state and
    // nothing is converted.
    if (!hasLinks) {
      info.SetRecordState(gmirs_WithoutMesParamLink);
      continue;
    }
    std::unique_ptr<TVClass_VardokEditObject> object = NewObject(*this, *definitions);
    const TVClass_Record* existing = nullptr;
    if (NewObjects(*this)) {
      // The values a prepared new object already holds enter the record first; source values
      // overwrite them below, and fields without a source value keep them.
      object->RUNTIME_PrepareAfterCreate();
      object->GENDATA_BuildRecord(ImportData.get(), record);
      info.SetRecordState(gmirs_NewImport);
    } else {
      // Without a link column the text is empty and finds nothing, so every row ends in the branch
      // without an object.
      existing = FindByText(*FQueryContent, compareColumn, linkColumn < 0 ? QString() : row.GetValue(linkColumn));
      if (existing) {
        record->AssignValues(existing);
        info.SetRecordState(gmirs_UpdateImport);
        // All fields start out as kept, since the record now holds just the stored values.
        for (qint32 f = 0; f < defs->Count(); ++f) info.ValueInfos()->AddUpdateInfo(f, gmius_Keep);
      } else {
        // The source values of such a row are still converted for the preview, but it leaves the
        // loop before formulas and checks and stays at trst_read, which the write step skips.
        info.SetRecordState(gmirs_WithoutMesPointLink);
      }
    }
    for (qint32 i = 0; i < row.MEMValues.Count(); ++i) {
      // Trailing spaces are cut in the source table itself. A value of nothing but spaces becomes
      // empty and is skipped next.
      TMEMClass_RecordValue& value = *row.GetRecordValueAt(i);
      while (value.Value.Text().endsWith(u' ')) value.Value.Edit().chop(1);
      const qint32 column = value.FieldIndex();
      // An empty source value overwrites nothing: an update keeps the stored value, a new object
      // its preset one.
      if (value.Value.isEmpty() || column >= qint32(destinations.size())) continue;
      const TVMesImportDestinationInfo& destination = *destinations[size_t(column)];
      if (destination.FieldIndex < 0) continue;
      const QString result =
          VMESIMPORT_ConvertValue(value.Value, *defs->FieldDef(destination.FieldIndex),
                                  column < sourceDefs->Count() ? sourceDefs->FieldDef(column) : nullptr,
                                  destination.Converter.get(), settings);
      // An unread date is marked and leaves the field as it is: an update keeps the stored date.
      const TVClass_FieldDef& field = *defs->FieldDef(destination.FieldIndex);
      if (VMESIMPORT_IsUnreadDate(result, field)) {
        VMESIMPORT_MarkUnreadDate(*info.ValueInfos(), field, destination.FieldIndex, r + 1, *sourceDefs, column,
                                  value.Value);
        continue;
      }
      // If two source columns lead to the same field, the later one in the row's values wins.
      record->SetValue(destination.FieldIndex, result);
    }
    if (info.RecordState() != gmirs_NewImport && info.RecordState() != gmirs_UpdateImport) continue;
    record->SetRecordState(NewObjects(*this) ? trst_new : trst_update);
    // The values go into the object, are calculated there and are read back into the record below,
    // so the preview shows the formula results too.
    object->GENDATA_UpdateRecord(ImportData.get(), record, true);
    // The object's main general-data record: its formulas and rules are the record's.
    TVClass_Table* general = nullptr;
    const TVClass_TableStructure* mainStructure = object->TABLES_FindGenDataStructure();
    TVClass_Record* objectRecord =
        mainStructure ? object->GENDATA_FindRecord(mainStructure->StructureDescriptor(), general) : nullptr;
    if (general && objectRecord) {
      // The formula run must not change the record's state, so it is put back afterwards; the same
      // is done for the import record when it is rebuilt.
      const TRecordState state = objectRecord->GetRecordState();
      object->TABLES_CalculateRecordFormulas(general, objectRecord, -1, nullptr, 144);
      objectRecord->SetRecordState(state);
    }
    const TRecordState state = record->GetRecordState();
    object->GENDATA_BuildRecord(ImportData.get(), record);
    record->SetRecordState(state);
    // The keys are copied again after the rebuild because the write step finds the stored object
    // by them.
    if (existing) CopyKeyValues(*existing, *record);
    if (!Options()->Validation()->IgnorePlausibilityErrors() && general && objectRecord) {
      TTV_ValidInfo valid;
      object->Edit_ValidateRecordPlausibilities(general, objectRecord, valid, pt_Error);
      if (!valid.IsValid) {
        info.SetRecordState(gmirs_NotPlausible);
        // Blank lines between messages are removed, so each message takes one line of the
        // protocol.
        info.SetPlausiMessage(QString(valid.ErrorMessage).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n")));
      }
    }
    // Comes after the formulas, so that calculated coordinates are checked as well, and after the
    // plausibility check, whose message it keeps.
    CheckRecordCoordinates(*this, *record, info);
  }
  // The list is empty: this import names no field for the check to leave out.
  auto ignore = TVClass_IDList::CreateLocal();
  VMESIMPORT_ValidateImportData(*this, *ignore);
  VMESIMPORT_RefuseOverlongTexts(*this);
  // The state columns come last, after the checks that decide the states, and filling them also
  // sets the counters the write step takes its progress range from.
  VMESIMPORT_AddStateColumns(*this);
  VMESIMPORT_FillStateColumns(*this);
}

// Writes what the last build left in ImportData; the source table is not needed. Returns false
// only after an abort, and true also when there is nothing to write, with just the protocol's
// header made.
bool TVClass_VMesImport::ExecuteObjectTypeImportData(TVClass_Table* /*ImportTable*/, TV_Vardok* AResultGroup) {
  VMESIMPORT_ProtocolHeader(*this);
  const TVClass_ObjectTypeDefinitions* definitions = Definitions(*this);
  if (!ImportData || !definitions) return true;
  // Removing the state columns renumbers the values behind them: keep the object keys.
  std::vector<std::pair<QString, qint32>> keys;
  // Removing columns leaves the records in place, so the list can be read by record number. New
  // objects have no number; theirs reads as 0 and is not used.
  for (qint32 r = 0; r < ImportData->GetRecordCount(); ++r)
    keys.emplace_back(ImportData->GetRecord(r)->GetValue(kProjectIDValue),
                      ImportData->GetRecord(r)->GetValue(kObjectIDValue).toInt());
  VMESIMPORT_RemoveStateColumns(*this);
  const QString type = ParameterLink()->DataObjectTypeDesc();
  if (CurrentProjectID().isEmpty()) FDatabase->STRUCTURE_PrepareDatabase();
  FDatabase->OBJECT_PrepareLinkedObjectTypes(type, GlobalObjectTypeDefinitions(), CurrentProjectID(), 0);
  // Opened after the types are prepared, because new objects take their definitions from here.
  TVardokObjectDatabase objects(FDatabase);
  auto service = TVClass_DBData_Object::CreateLocal();
  VDAction().Start(7123, CountNewRecords + CountUpdateRecords);
  bool aborted = false;
  qint32 written = 0;
  // Runs after success, abort and error alike. The query content is dropped because the stored
  // objects may have changed, so the next import has to load it anew.
  const auto finish = [&] {
    VDAction().Stop();
    FQueryContent.reset();
  };
  const TMesImportRecordTexts texts;
  try {
    for (qint32 r = 0; r < ImportData->GetRecordCount(); ++r) {
      TVClass_Record& record = *ImportData->GetRecord(r);
      // The protocol lines come before the write: if storing fails, the protocol ends at the
      // record that caused it. Refused records get their lines here too and are then skipped.
      VMESIMPORT_ProtocolRecord(*this, record, r + 1, 2, true, texts);
      const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&record);
      const TRecordState state = record.GetRecordState();
      if (!info || !info->IsImported() || (state != trst_new && state != trst_update)) continue;
      // Done after the protocol lines, which still need the invalid values.
      ClearInvalidValues(&record);
      if (state == trst_new) {
        std::unique_ptr<TVClass_VardokEditObject> object = NewObject(*this, *objects.ObjectTypeDefinitions());
        object->RUNTIME_PrepareAfterCreate();
        object->GENDATA_UpdateRecord(ImportData.get(), &record, true);
        service->OBJECT_Add(nullptr, objects, object.get(), CurrentProjectID(), 0, 1168, {});
        // The object joins the result group after it is stored, under the project and number it
        // has by then.
        if (AResultGroup)
          FDatabase->QUERY_CheckAddGroupLocationObject(*AResultGroup, object->ProjectID(), object->ObjectID(),
                                                       object->GENDATA_GetLongName());
      } else {
        // An update is applied to a freshly loaded object, not to the build's work object.
        auto object = TVClass_VardokObject::Database_Create(nullptr);
        service->OBJECT_LoadData(objects, object.get(), keys[size_t(r)].first, keys[size_t(r)].second,
                                 GeneralDataTables(), {}, 0);
        object->GENDATA_UpdateRecord(ImportData.get(), &record, UpdateType() == gmirup_Replace);
        service->OBJECT_SaveData(objects, object.get(), TPJO_SaveLOCOptions(3));
      }
      VDAction().ActionTxt = texts.ProgressText(++written, VDAction().Max);
      // The abort is tested after a record is complete, so no object is left half written and
      // those before it stay stored.
      if (GlobalAbortFlag) {
        aborted = true;
        break;
      }
    }
  } catch (...) {
    // The progress is ended and the query content released before the error goes on to the caller;
    // no closing line is written.
    finish();
    throw;
  }
  finish();
  VMESIMPORT_ProtocolClose(*this, aborted);
  return !aborted;
}
