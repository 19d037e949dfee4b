/*
 * Loads measurement records per object id and data type, keeps them in the map Invids, and turns
 * them into depth rows for data-sequence series. LoadDataGraphic reads several ids at once,
 * MoveRecordsToEntries hands the records to the entry of their id, and the StateLoaded flag keeps
 * later calls from reading them again. MakeMesSondi works on this cache alone, so the load and
 * InitalizeMeasurementDescription have to come first; MakeQuerySondi takes its rows from a query
 * result instead. Both write through the helper TDepthRows, which relies on the order rows are
 * appended, and sort the destination table last. The start of the code fills the function table
 * through which the graphic elements reach these methods.
 */
#include "graphics/charts/mesdata_invid_list.h"

#include <algorithm>
#include <optional>

#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "graphics/elements/element_data.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/measurements/measurement_option_sets.h"
#include "data/objects/persistence/objects_cache.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/record_moves.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MesdataInvidList, TV_Vardok, 1104)

void InstallMesdataServices() {
  // The table is obtained by reference and its slots are assigned, so a repeated call replaces
  // them with equivalent functions. That is why both the start-up constant below and
  // CreateRuntimeData can call this.
  TElementDataServices& s = ElementDataServices();
  s.MesDescription = [](const TVClass_MesdataInvidList* AList) { return AList->MesDescription(); };
  s.LoadMessData = [](TVClass_MesdataInvidList* AList, const QString& ADatabaseName, const QStringList& AInvidList,
                      const QStringList& ADatTypList, const QString& AUnitSystem) {
    // Graphic loads pass both options: the type list is expanded by the sub data types, and the
    // entries are requested without table structures. Field positions of such entries must
    // therefore be looked up with LoadedFieldIndex, not through the table alone.
    AList->LoadDataGraphic(ADatabaseName, AInvidList, ADatTypList,
                           {ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures}, AUnitSystem);
  };
  s.GraphicParamName = [](const TVClass_MeasurementDescription* ADescription, const QString& AGraphicParam) {
    return ADescription->COMPLEX_GetUIGraphicParamName(AGraphicParam);
  };
  s.ComplexParameters = [](const TVClass_MeasurementDescription* ADescription, TVClass_VardokTree* ATree,
                           const QString& AInvType, quint32 AOptions) {
    ADescription->GUI_COMPLEX_BuildParameters(ATree, nullptr, AInvType, QString(), AOptions);
  };
  s.DataTypeFieldNames = [](const TVClass_MeasurementDescription* ADescription, const QString& ADescriptor,
                            const QString& AProgram, quint32 AOptions, QStringList& AStrings) {
    // With a programme name the ADescription argument is ignored. An unknown data type or
    // programme adds no names, and there is no fallback to the complete field list of the type.
    if (!AProgram.isEmpty()) {
      // Programmes are those of the system's description.
      const TVClass_MeasurementDataType* type =
          VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
      if (const TVClass_MesProgram* program = type ? type->MESPROGRAM_Get(AProgram) : nullptr) program->GetFields(AStrings);
      return;
    }
    const TVClass_MeasurementDataType* type = ADescription ? ADescription->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
    if (type) type->FIELDDEFS_GetFieldNames(AStrings, nullptr, AOptions);
  };
  s.MeasurementGraphicText = [](TVClass_MesdataInvidList* AList, const TVClass_LoadedVardokObject* AObject,
                                const TVClass_Table* ATable, const QString& ADatabaseName, const QString& AINVID,
                                bool AAsRTF, qint32 ALanguage, QString& AText) {
    AList->MakeGrfText(AObject ? AObject->LoadedObject : nullptr, ATable, ADatabaseName, AINVID, AAsRTF, ALanguage,
                       AText);
  };
  InstallMesdataReportServices();
}

namespace {
// The lambda runs while this unit's static objects are initialised. The order among units is
// unspecified, so static initialisers elsewhere must not count on the entries being there.
const bool kMesdataServicesInstalled = [] {
  InstallMesdataServices();
  return true;
}();
}  // namespace

// FMesDescription exists from here until FreeRuntimeData. InitalizeMeasurementDescription
// dereferences it without a test, so it may be called only in between.
void TVClass_MesdataInvidList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  InstallMesdataServices();
  FMesDescription = TVClass_MeasurementDescription::CreateRuntime();
}

// Own data goes before the inherited part, the reverse of the creation order. Pointers obtained
// from GetInvidMesdataData dangle afterwards.
void TVClass_MesdataInvidList::FreeRuntimeData() {
  Invids.clear();
  FMesDescription.reset();
  inherited::FreeRuntimeData();
}

// The unit system is applied after the copy and to the copy, so the description passed in keeps
// its own structure. A null description leaves the one assigned earlier in place.
void TVClass_MesdataInvidList::InitalizeMeasurementDescription(
    const TVClass_MeasurementDescription* AMeasurementDescription, const QString& AUnitSystem) {
  if (!AMeasurementDescription) return;
  FMesDescription->AssignClass(AMeasurementDescription);
  if (TVClass_MeasurementDataTypes* types = FMesDescription->DataTypes())
    types->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

// For each project and data type this collects the ids whose entry is not loaded yet, reads them
// together into a temporary data type and distributes the records. Calling it again with a longer
// id list therefore reads just what is new.
void TVClass_MesdataInvidList::LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                                               const QStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               const QString& AUnitSystem) {
  TVClass_Database* db = VardokDatabases()->FindDataBase(ADatabaseName);
  if (!db || !db->MeasurementDescription()) return;
  // Types are resolved with the database's own description, not with the prepared copy in
  // FMesDescription. Cache and readers meet through the descriptor text, so it has to be the same
  // in both.
  TVClass_MeasurementDescription* description = db->MeasurementDescription();
  // The ids by project, projects in the order of their first id.
  std::vector<std::pair<QString, QStringList>> projects;
  for (const QString& id : AInvidList) {
    // The project is the first six characters of the id; a shorter id is its own project. For
    // example P00001A, P00002B, P00001C give P00001 with A and C, then P00002 with B.
    const QString project = id.left(6);
    auto it = std::find_if(projects.begin(), projects.end(), [&](const auto& p) { return p.first == project; });
    // Inserting can move the vector's storage, so the iterator returned by insert must be used
    // from here on.
    if (it == projects.end()) it = projects.insert(projects.end(), {project, {}});
    it->second.append(id);
  }
  // A copy is needed because the expansion below changes the list it is given, while the caller's
  // list is const.
  QStringList dataTypes = ADatTypList;
  if (ALoadOptions.Contains(ivllo_LoadComplexSubDatTypes)) description->COMPLEX_CreateComplexList(dataTypes);
  TVardokMeasurementDatabase gateway(db);
  // A cancel stops before the next project or load; what was loaded stays loaded.
  for (const auto& [project, ids] : projects) {
    if (GlobalAbortFlag) return;
    for (const QString& descriptor : dataTypes) {
      const TVClass_MeasurementDataType* type = description->DATATYPE_COMPLEX_FindDataType(descriptor);
      if (!type) continue;
      QStringList toLoad;
      std::vector<TVClass_DBData_DataType*> entries;
      for (const QString& id : ids) {
        // operator[] creates the slot on first use, and the container behind it is made once. The
        // entry pointers collected below stay usable while more ids are added, because each
        // container lives on the heap behind its unique_ptr.
        std::unique_ptr<TVClass_DBData_Measurements>& data = Invids[id];
        if (!data) {
          data = TVClass_DBData_Measurements::CreateRoot();
          data->SetPVString(1, id);
        }
        TVClass_DBData_DataType* entry = data->DBData_DataTypes()->NeedMesdataDataType(
            *type, !ALoadOptions.Contains(ivllo_WithoutTableStructures));
        if (entry && !entry->StateLoaded) {
          toLoad.append(id);
          entries.push_back(entry);
        }
      }
      // A cancel at this point leaves the new entries with StateLoaded unset, so the next call
      // picks them up again.
      if (GlobalAbortFlag) return;
      if (toLoad.isEmpty()) continue;
      auto loaded = TVClass_DBData_DataType::CreateRoot();
      loaded->InitializeDataType(*type, true);
      loaded->LoadDataType(gateway, *type, toLoad, (1u << mlopt_LoadExtMesVal) | (1u << mlopt_InterpreteNumeric), nullptr,
                           AUnitSystem);
      if (TVClass_Table* source = loaded->LoadedDataTypeTable.get()) MoveRecordsToEntries(*source, *type);
      // Ids for which the read returned no record are marked as well; otherwise every later call
      // would query them again. The flag is set after the records have moved, so an exception from
      // the load leaves the entries open for another attempt.
      for (TVClass_DBData_DataType* entry : entries) entry->StateLoaded = true;
    }
  }
}

void TVClass_MesdataInvidList::MoveRecordsToEntries(TVClass_Table& ASource,
                                                    const TVClass_MeasurementDataType& AType) const {
  // Each record moves to the entry of its id (column 0), in the order read: copying
  // every record and freeing the loaded ones cost more than the read itself. Records
  // whose id has no entry are freed here.
  QString lastID;
  // The target is kept across a run of equal ids: A, A, B, A costs three lookups. Broken runs
  // still reach the right entry, they just cost more. While an id has no entry the target is null
  // and the lookup is repeated for its next record.
  TVClass_Table* target = nullptr;
  for (std::unique_ptr<TVClass_Record>& record : TakeRecords(ASource)) {
    const QString id = record->GetValue(0);
    // The records of one id come together: look its entry up once per run of them.
    if (!target || id != lastID) {
      lastID = id;
      const TVClass_DBData_Measurements* data = GetInvidMesdataData(id);
      TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(AType.Descriptor()) : nullptr;
      target = entry ? entry->LoadedDataTypeTable.get() : nullptr;
    }
    if (target) AdoptRecord(*target, std::move(record));
  }
}

// Uses find instead of operator[], so asking for an unknown id does not create an empty slot. The
// pointer is valid until UnloadData or FreeRuntimeData.
TVClass_DBData_Measurements* TVClass_MesdataInvidList::GetInvidMesdataData(const QString& AInvid) const {
  const auto it = Invids.find(AInvid);
  return it == Invids.end() ? nullptr : it->second.get();
}

// Reads from the cache and triggers no load, so the data type must have been loaded for the sample
// before. The caller owns the result, which is independent of the cached record.
std::unique_ptr<TVClass_GrainMain> TVClass_MesdataInvidList::GetGrainMain(const QString& INVID,
                                                                          qint32 AG78GRZResultIndex) const {
  const TVClass_DBData_Measurements* data = GetInvidMesdataData(INVID);
  const TVClass_DBData_DataType* entry =
      data ? data->DBData_DataTypes()->FindMesdataDataType(
                 QString::fromUtf16(TVClass_MeasurementDescription::SystemDataTypeDescriptor))
           : nullptr;
  const TVClass_Table* table = entry ? entry->LoadedDataTypeTable.get() : nullptr;
  if (!table || table->GetRecordCount() == 0) return nullptr;
  const QString xml = table->GetRecord(0)->GetValue(AG78GRZResultIndex);
  if (xml.isEmpty()) return nullptr;
  auto grain = TVClass_GrainMain::CreateRoot();
  try {
    grain->LoadFromClassXMLString(xml);
  } catch (const std::exception&) {
    // A broken stored text is no analysis.
    return nullptr;
  }
  return grain;
}

// The StateLoaded flags vanish with the entries, so the next LoadDataGraphic reads everything
// anew. The measurement description stays prepared.
void TVClass_MesdataInvidList::UnloadData() { Invids.clear(); }

// ---- Depth tables of data-sequence series
// ---------------------------------------------------------------------

namespace {

// A depth where an interval would otherwise start and end: a point is drawn from just above it.
constexpr double kPointOffset = 0.0001;

// An optional keeps a text that is no number apart from a real depth of 0, which the callers treat
// differently.
std::optional<double> Number(const QString& AText) {
  bool ok = false;
  const double v = StrParseFloatOk(AText.trimmed(), ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// The rows of a destination table as they are made: depth, value, angle; a start
// row holds only its depth. Depths outside the pre-selection's depth selection of
// the object are left out where the rules check them.
class TDepthRows {
 public:
  TDepthRows(const TVClass_VardokObject* AObject, const TVClass_PreSelection* APreSelection, TVClass_Table* ADest)
      : FObject(AObject), FPreSelection(APreSelection), FDest(ADest) {}

  // Without an object there is no depth selection to ask, so every depth passes.
  bool Check(double ADepth) const { return !FObject || FObject->LAYERS_CheckDepthSelection(FPreSelection, ADepth); }
  // The depth text is stored as given. Label and angle are written only when the destination has a
  // third and a fourth field, so a table with just depth and value can be filled too.
  void Add(const QString& ADepth, const QString& AValue = QString(), const QString& AAngle = QString()) {
    TVClass_Record* r = FDest->AppendObjectRecord();
    r->SetValue(0, ADepth);
    if (!AValue.isEmpty()) r->SetValue(1, AValue);
    // A start row holds only its depth; rows with a value carry the source row's label.
    if (!AValue.isEmpty() && !Label.isEmpty() && FDest->FieldDefs()->Count() > 2) r->SetValue(2, Label);
    if (!AAngle.isEmpty() && FDest->FieldDefs()->Count() > 3) r->SetValue(3, AAngle);
  }
  // The label of the source row being added.
  QString Label;
  void Add(double ADepth, const QString& AValue = QString(), const QString& AAngle = QString()) {
    // Four decimals are the least that keep the point offset visible: a start row for 12.5 becomes
    // 12.4999, whereas three decimals would round it back onto the point.
    Add(StrFormatFloatFixed(ADepth, 4), AValue, AAngle);
  }
  // The last row ends at ATop, so an interval starting there needs no start row.
  bool LastEndsAt(double ATop) const {
    // Looks at the row appended last, including one that was in the table before this helper was
    // made. Intervals 0 to 2 and 2 to 5 thus give three rows, 0, 2 and 5, instead of four. Sorting
    // between two additions would break this test.
    const qint32 n = FDest->GetRecordCount();
    const std::optional<double> last = n > 0 ? Number(FDest->GetRecord(n - 1)->GetValue(0)) : std::nullopt;
    return last && CompareReals(*last, ATop) == 0;
  }
  // A point at ABottom: from just above it, or the single row 0.0001 at 0.
  void Point(double ABottom, const QString& AValue, const QString& AAngle) {
    if (!Check(ABottom)) return;
    // At depth 0 a start row would lie at -0.0001, above the zero depth, so the value is moved to
    // 0.0001 and gets no start row.
    if (CompareReals(ABottom, 0) == 0) {
      Add(kPointOffset, AValue, AAngle);
      return;
    }
    // A point at 3 gives an empty row at 2.9999 and the value at 3. If the preceding row already
    // ends at 3, the start row is omitted, because it would fall inside the interval before it.
    if (!LastEndsAt(ABottom)) Add(ABottom - kPointOffset);
    Add(ABottom, AValue, AAngle);
  }
  // The interval ATop .. ABottom with its start row.
  void Interval(double ATop, double ABottom, const QString& AValue, const QString& AAngle) {
    // The bottom alone decides. An interval whose top lies outside the selection is kept whole,
    // not cut at the limit.
    if (!Check(ABottom)) return;
    if (!LastEndsAt(ATop)) Add(ATop);
    Add(ABottom, AValue, AAngle);
  }
  void SortByDepth() { FDest->SortByField(0); }

 private:
  // All three pointers are borrowed, so object, pre-selection and table must outlive the helper,
  // which its users create for a single call.
  const TVClass_VardokObject* FObject;
  const TVClass_PreSelection* FPreSelection;
  TVClass_Table* FDest;
};

// The label macro translated against the source row as displayed; empty without a
// stored object or a macro.
QString DepthRowLabel(TVClass_VardokObject* AObject, const QString& AMacro, const TVClass_Record& ARecord,
                      const TVClass_Table& ASource, bool AInterpret = true) {
  if (!AObject || AMacro.isEmpty()) return QString();
  // Interpretation changes the row it is called on. Working on a copy keeps the cached record as
  // loaded for the other readers.
  std::unique_ptr<TV_Vardok> copy = ARecord.CreateCopy();
  auto* row = static_cast<TVClass_Record*>(copy.get());
  if (AInterpret) row->MakeInterpretation(ASource.FieldDefs(), {tsvo_DoInterpret});
  // A global language of 0 counts as not set, and the object's own language is used.
  const qint32 language = CurrentTranslateLanguage != 0 ? qint32(CurrentTranslateLanguage) : AObject->GetLanguageID();
  return AObject->TRANSLATE_RecordData(AMacro, language, CurrentUnitSystemID(), row, ASource.GetTableStructure(),
                                       TSVO_TransOpts{to_UseChar13});
}

// The position of a data type's field in its loaded records: by the table's own
// fields, else by the data type's complete field list (loads without structures
// carry the values by that position); -1 when the type has no such field.
qint32 LoadedFieldIndex(const TVClass_Table& ATable, const TVClass_MeasurementDataType& AType, const QString& AField) {
  if (AField.isEmpty()) return -1;
  if (ATable.FieldDefs()->Count() > 0) return ATable.FindFieldIndex(AField);
  auto fields = TVClass_FieldDefs::CreateLocal();
  AType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields.get(), dtfltp_CompleteTable);
  return fields->FindFieldIndex(AField);
}

// "DT:FIELD" without its data type when it names the type ADescriptor; empty otherwise.
QString FieldOfType(const QString& AParam, const QString& ADescriptor) {
  // Splits at the first colon, so the field part may contain another one. "DT: FIELD" with
  // descriptor "dt" gives "FIELD". A parameter of a different type gives an empty text, which
  // leads to index -1 later instead of a column read from the wrong table.
  const qint32 colon = AParam.indexOf(QLatin1Char(':'));
  if (colon < 0 || AParam.left(colon).trimmed().compare(ADescriptor, Qt::CaseInsensitive) != 0) return QString();
  return AParam.mid(colon + 1).trimmed();
}

// The row of the id in the table (its INVID field); nil when none.
const TVClass_Record* RecordOfINVID(const TVClass_Table* ATable, const QString& AINVID) {
  // A missing table or a table without INVID gives -1, which also keeps the loop from running. The
  // first match wins, and upper and lower case count as different.
  const qint32 field = ATable ? ATable->FindFieldIndex(QStringLiteral("INVID")) : -1;
  for (qint32 i = 0; field >= 0 && i < ATable->GetRecordCount(); ++i)
    if (ATable->GetRecord(i)->GetValue(field) == AINVID) return ATable->GetRecord(i);
  return nullptr;
}

}  // namespace

// Resolves the parameter to one data type and field, then walks the ids. Measuring points give a
// row per record at its own depth; samples and filters combine one cached value with depths from
// the object's table. Ids without cached data are skipped silently, so a forgotten load shows up
// as an empty result.
void TVClass_MesdataInvidList::MakeMesSondi(TVClass_VardokObject* AVardokObject, const QString& AMesParamName,
                                            const QString& AOptionalZEndFieldName,
                                            const QString& AOptionalZBegFieldName, const QString& AAngleParam,
                                            const QString& AOptionalLabelMacro, TSV_DataSequenceSource ADataSequenceSource,
                                            const QStringList& AINVIDList, const QStringList&,
                                            const TVClass_PreSelection* APreSelection, quint8 APunktDarstellung,
                                            TVClass_Table* ADestTable, TDataSeqDrawType ADrawType) {
  if (AINVIDList.isEmpty() || !ADestTable || !FMesDescription) return;
  QString param;
  const TVClass_MeasurementDataType* type = FMesDescription->COMPLEX_HasSndMesParam(AMesParamName, param);
  if (!type) return;
  const QString field = FieldOfType(param, type->Descriptor());
  const QString angleField = FieldOfType(AAngleParam, type->Descriptor());
  const bool perPoint = ADataSequenceSource == dsqsource_MESSamples || ADataSequenceSource == dsqsource_MESFilters;
  // Samples and filters take their depths from their row in the object's table.
  const TVClass_Table* points = nullptr;
  // Without an object this stays null, no row is found for the ids, and samples and filters then
  // give nothing.
  if (perPoint && AVardokObject)
    points = AVardokObject->TABLES_FindTableByType(ADataSequenceSource == dsqsource_MESSamples
                                                       ? 9
                                                       : AVardokObject->WELL_GetFILTabType());
  const QString topName = AOptionalZBegFieldName.isEmpty() ? QStringLiteral("INVZBEG") : AOptionalZBegFieldName;
  const QString bottomName = AOptionalZEndFieldName.isEmpty() ? QStringLiteral("INVZEND") : AOptionalZEndFieldName;
  const bool bars = ADrawType == dsqdt_bar || ADrawType == dsqdt_table;
  TDepthRows rows(AVardokObject, APreSelection, ADestTable);
  for (const QString& invid : AINVIDList) {
    const TVClass_DBData_Measurements* data = GetInvidMesdataData(invid);
    const TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(type->Descriptor()) : nullptr;
    const TVClass_Table* loaded = entry ? entry->LoadedDataTypeTable.get() : nullptr;
    const qint32 value = loaded ? LoadedFieldIndex(*loaded, *type, field) : -1;
    // A missing table has already led to -1, so testing value first protects the access to loaded.
    if (value < 0 || loaded->GetRecordCount() == 0) continue;
    const qint32 angle = LoadedFieldIndex(*loaded, *type, angleField);
    auto angleOf = [&](const TVClass_Record* r) { return angle >= 0 ? r->GetValue(angle) : QString(); };
    if (!perPoint) {
      // A measuring point's records lie at the depth of their own depth field.
      qint32 depth = LoadedFieldIndex(*loaded, *type, QStringLiteral("DEPTH"));
      if (depth < 0) depth = LoadedFieldIndex(*loaded, *type, QStringLiteral("GDEPTH"));
      if (depth < 0) continue;
      std::vector<std::pair<double, const TVClass_Record*>> sorted;
      // Records whose depth is no number are dropped here.
      for (qint32 i = 0; i < loaded->GetRecordCount(); ++i)
        if (const std::optional<double> d = Number(loaded->GetRecord(i)->GetValue(depth)))
          sorted.emplace_back(*d, loaded->GetRecord(i));
      // The stable sort keeps records of equal depth in the order they were loaded.
      std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [d, r] : sorted)
        if (rows.Check(d)) {
          rows.Label = DepthRowLabel(AVardokObject, AOptionalLabelMacro, *r, *loaded);
          // The depth goes out as the stored text, not reformatted to four decimals like the
          // computed depths.
          rows.Add(r->GetValue(depth), r->GetValue(value), angleOf(r));
        }
      continue;
    }
    // One value per sample or filter: its last record that holds one.
    const TVClass_Record* last = nullptr;
    // Runs backwards and stops at the first filled value, so empty records at the end do not hide
    // an earlier result.
    for (qint32 i = loaded->GetRecordCount() - 1; i >= 0 && !last; --i)
      if (!loaded->GetRecord(i)->GetValue(value).trimmed().isEmpty()) last = loaded->GetRecord(i);
    const TVClass_Record* point = RecordOfINVID(points, invid);
    if (!last || !point) continue;
    const qint32 topField = points->FindFieldIndex(topName);
    const qint32 bottomField = points->FindFieldIndex(bottomName);
    const std::optional<double> bottom = bottomField >= 0 ? Number(point->GetValue(bottomField)) : std::nullopt;
    const std::optional<double> top = topField >= 0 ? Number(point->GetValue(topField)) : std::nullopt;
    const QString v = last->GetValue(value);
    const QString a = angleOf(last);
    rows.Label = DepthRowLabel(AVardokObject, AOptionalLabelMacro, *last, *loaded);
    if (!bottom) continue;
    const double lower = *bottom;
    if (!top) {
      // Without a top the value stands just above the bottom.
      rows.Add(lower - kPointOffset);
      rows.Add(lower, v, a);
      continue;
    }
    const double upper = *top;
    // Equal top and bottom are handled as a point for every draw type, since an interval without
    // thickness would put start and end row at the same depth.
    if (CompareReals(upper, lower) == 0) {
      rows.Point(lower, v, a);
    } else if (bars) {
      rows.Interval(upper, lower, v, a);
    } else {
      // With top 2 and bottom 6, setting 1 gives 2 + (6 - 2) / 2 = 4, setting 2 gives 2 and other
      // settings give 6. The depth selection is tested at this depth, not at the bottom.
      const double at = APunktDarstellung == 1 ? upper + (lower - upper) / 2 : APunktDarstellung == 2 ? upper : lower;
      if (rows.Check(at)) rows.Add(at, v, a);
    }
  }
  // The ids arrive in list order, not by depth. Sorting waits until the last id because LastEndsAt
  // depends on the order of appending.
  rows.SortByDepth();
}

void TVClass_MesdataInvidList::MakeQuerySondi(TVClass_VardokObject* AVardokObject,
                                              TVClass_VQSingleQuery* ASourceSingleQuery,
                                              TVQResultObjectType AActFrameObjectType,
                                              const QString& AActFrameObjectID, const QString& AMesParamName,
                                              const QString& ADepthFieldName, const QString& AOptionalZBegFieldName,
                                              const QString& AOptionalLabelMacro, TSV_DataSequenceSource,
                                              const TVClass_PreSelection* APreSelection,
                                              TVClass_LegendMacros* ALegendMacros, TVClass_Table* ADestTable) {
  if (!ASourceSingleQuery || !ADestTable) return;
  auto source = TVClass_Table::CreateLocal();
  ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AActFrameObjectID, APreSelection, QString(),
                                        TSVO_InterpretationTypes{tsvo_DoInterpret}, source.get());
  const qint32 depth = source->FindFieldIndex(ADepthFieldName);
  const qint32 value = source->FindFieldIndex(AMesParamName);
  // Returning here also skips the legend texts, which are resolved against the result's rows at
  // the end.
  if (source->GetRecordCount() == 0 || depth < 0 || value < 0) return;
  // A top field that is named but absent from the result gives -1 as well, and the rows are then
  // treated as plain depths without intervals.
  const qint32 top = AOptionalZBegFieldName.isEmpty() ? -1 : source->FindFieldIndex(AOptionalZBegFieldName);
  std::vector<std::pair<double, const TVClass_Record*>> sorted;
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    const TVClass_Record* r = source->GetRecord(i);
    const std::optional<double> d = Number(r->GetValue(depth));
    // A depth that is no number sorts as 0. The record pointers refer to the local source table,
    // which must therefore stay unchanged until the loop below is done.
    sorted.emplace_back(d.value_or(0), r);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TDepthRows rows(AVardokObject, APreSelection, ADestTable);
  for (const auto& [d, r] : sorted) {
    // The query's rows were read for display already.
    rows.Label = DepthRowLabel(AVardokObject, AOptionalLabelMacro, *r, *source, false);
    if (top < 0) {
      if (rows.Check(d)) rows.Add(r->GetValue(depth), r->GetValue(value));
      continue;
    }
    const std::optional<double> t = Number(r->GetValue(top));
    // The bottom is parsed again instead of taking d, because d cannot tell a missing depth from
    // 0. Interval rows lacking either depth are left out.
    const std::optional<double> b = Number(r->GetValue(depth));
    if (!t || !b) continue;
    if (CompareReals(*t, *b) == 0)
      rows.Point(*b, r->GetValue(value), QString());
    else
      rows.Interval(*t, *b, r->GetValue(value), QString());
  }
  rows.SortByDepth();
  // The measurement parameter goes in as X parameter and the Y parameter stays empty. The source
  // table is still alive here and supplies the row the texts are translated against.
  ResolveSeriesLegendTexts(AVardokObject, CurrentUnitSystemID(), ASourceSingleQuery, 0, QString(), nullptr, APreSelection,
                           AMesParamName, QString(), ALegendMacros, nullptr, source.get());
}
