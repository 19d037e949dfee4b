// The sample import: records that name an object, describe a sample by its sample-table
// fields and carry measured values; the samples are created once per run and the
// measurement records attached to them.

#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "data/databases/database.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "exchange/import/mes_import_internal.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/id_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"

namespace {

// Both passes below load their objects with this one set, through SampleTable.
TLTO_TabSet SampleLoadTables() {
  TLTO_TabSet tabs;
  for (qint32 t : {1, 8, 9, 10}) tabs.set(size_t(t));
  return tabs;
}

// Depths are compared as numbers, so "1.50" and "1.5" agree. A text that parses to NaN equals only
// another that does; without that test, two rows that both lack a depth could not be matched by
// name.
bool SameDepth(const QString& A, const QString& B) {
  const double a = StrParseFloat(A), b = StrParseFloat(B);
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return CompareReals(a, b) == 0;
}

// The record describes the stored sample row: its depths (fields 3 and 4) and its name (5).
bool MatchesSample(const TVClass_VMesImport& AImport, const TVClass_Record& ARecord, const TVClass_Record& ASample) {
  // With none of the three columns mapped, the tests below would accept every sample, so nothing
  // matches instead.
  if (AImport.FINVZBEGField < 0 && AImport.FINVZENDField < 0 && AImport.FINVNAMEField < 0) return false;
  if (AImport.FINVZBEGField >= 0 && !SameDepth(ARecord.GetValue(AImport.FINVZBEGField), ASample.GetValue(3))) return false;
  if (AImport.FINVZENDField >= 0 && !SameDepth(ARecord.GetValue(AImport.FINVZENDField), ASample.GetValue(4))) return false;
  // A column that is not mapped does not restrict the match: with only the start depth mapped, a
  // record at 1.5 matches a sample starting at 1.5 whatever its end or name. Names match
  // regardless of case.
  return AImport.FINVNAMEField < 0 ||
         ARecord.GetValue(AImport.FINVNAMEField).compare(ASample.GetValue(5), Qt::CaseInsensitive) == 0;
}

// The object of the record's INVID and its sample table; nil when either is missing.
TVClass_Table* SampleTable(TVClass_VMesImport& AImport, TVardokObjectDatabase& AObjects, const TVClass_Record& ARecord,
                           TVClass_VardokObject** AObject = nullptr) {
  TVClass_VardokObject* object =
      AImport.FVardokObjectsCache->FormelVardokObjectNeeded(AObjects, ARecord.GetValue(AImport.FINVIDField), SampleLoadTables());
  // Set before the table is asked for, so the caller gets the object even when the result is nil.
  if (AObject) *AObject = object;
  return object ? object->TABLES_TableNeeded(AImport.FSampleTableStructure->StructureDescriptor()) : nullptr;
}

}  // namespace

// Compares the imported records with the stored samples and changes only the records, never the
// samples. A record marked here leaves the state trst_new, the only one
// VMESIMPORT_ExecuteSampleImport accepts.
void VMESIMPORT_FindExistingSamples(TVClass_VMesImport& AImport) {
  TVardokObjectDatabase objects(AImport.FDatabase);
  TVClass_Table& data = *AImport.ImportData;
  for (qint32 r = 0; r < data.GetRecordCount(); ++r) {
    TVClass_Record& record = *data.GetRecord(r);
    TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&record);
    if (!info || !info->IsImported()) continue;
    TVClass_Table* samples = SampleTable(AImport, objects, record);
    if (!samples) {
      info->SetRecordState(gmirs_ErrorInSampleData);
      record.SetRecordState(trst_read);
      continue;
    }
    const TVClass_FieldDefs* fields = samples->FieldDefs();
    for (qint32 s = 0; s < samples->GetRecordCount(); ++s) {
      const TVClass_Record& sample = *samples->GetRecord(s);
      if (!MatchesSample(AImport, record, sample)) continue;
      for (qint32 f = 0; f < fields->Count(); ++f) {
        // Sample fields stand in the import data under their name with "#" in front, so a sample's
        // INVID would be "#INVID", apart from the record's own INVID. The stored values replace
        // the imported ones; fields without such a column are passed over.
        const qint32 column = data.FindFieldIndex(u'#' + fields->FieldDef(f)->Field_Name());
        if (column >= 0) record.SetValue(column, sample.GetValue(f));
      }
      info->SetRecordState(gmirs_ExistingSampleData);
      record.SetRecordState(trst_read);
    }
  }
}

// Works in three stages: match or create samples in memory, save the changed objects, then write
// the measurement records. The order matters, since the last stage needs the sample INVID that the
// first puts into each record. Returns false only on a user abort; an exception is passed on after
// the clean-up.
bool VMESIMPORT_ExecuteSampleImport(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                                    TVClass_Table* /*AImportTable*/) {
  TVClass_Table& data = *AImport.ImportData;
  TVardokObjectDatabase objects(AImport.FDatabase);
  TVardokMeasurementDatabase mesDatabase(AImport.FDatabase);
  VDAction().Start(6125, AImport.CountNewRecords + AImport.CountUpdateRecords);
  bool aborted = false;
  // Runs on the normal, the aborted and the exceptional way out. The cache is cleared only here
  // because the object pointers collected in changed come from it.
  const auto finish = [&] {
    VDAction().Stop();
    AImport.FDBData_Measurements->DBData_DataTypes()->UnloadMesdataDataTypes();
    AImport.FVardokObjectsCache->ClearCache();
  };
  try {
    const TVClass_FieldDefs* sampleFields = AImport.FSampleTableStructure->FieldDefs();
    // Indexed by sample field, -1 where the import has no such column: columns[3] is the data
    // column that fills sample field 3.
    std::vector<qint32> columns;
    for (qint32 f = 0; f < sampleFields->Count(); ++f)
      columns.push_back(data.FindFieldIndex(u'#' + sampleFields->FieldDef(f)->Field_Name()));
    std::vector<TVClass_VardokObject*> changed;
    std::vector<TVClass_Record*> written;
    const TMesImportRecordTexts texts;
    for (qint32 r = 0; r < data.GetRecordCount(); ++r) {
      TVClass_Record& record = *data.GetRecord(r);
      // Called ahead of the filter, so records that are not imported reach the protocol too; rows
      // count from 1.
      VMESIMPORT_ProtocolRecord(AImport, record, r + 1, MESPARAM_DATATYPE_ParameterStart, false, texts);
      const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&record);
      if (!info || !info->IsImported() || record.GetRecordState() != trst_new) continue;
      VDAction().ActionTxt = texts.ProgressText(qint32(written.size()) + 1, VDAction().Max);
      // An abort in this loop saves nothing: new samples exist only in memory so far, and both
      // later stages test aborted.
      if (GlobalAbortFlag) {
        aborted = true;
        break;
      }
      // Has to precede SampleTable and MatchesSample, which read the record's values to choose the
      // object and the sample.
      ClearInvalidValues(&record);
      TVClass_VardokObject* object = nullptr;
      TVClass_Table* samples = SampleTable(AImport, objects, record, &object);
      if (!samples) continue;
      // Added before the search, so records with an existing sample also get their measurement
      // written.
      written.push_back(&record);
      const TVClass_Record* existing = nullptr;
      // The search includes samples appended by earlier records of this run: two rows with the
      // same object, depths and name create one sample, and the second takes the INVID of the
      // first.
      for (qint32 s = 0; s < samples->GetRecordCount() && !existing; ++s)
        if (MatchesSample(AImport, record, *samples->GetRecord(s))) existing = samples->GetRecord(s);
      if (existing) {
        record.SetValue(AImport.FINVIDMIField, existing->GetValue(2));
        continue;
      }
      const QString invid = object->TABLES_GetNewInvID(samples, 2);
      TVClass_Record* sample = samples->AppendObjectRecord();
      for (qint32 f = 0; f < sampleFields->Count(); ++f)
        if (columns[size_t(f)] >= 0) sample->SetValue(f, record.GetValue(columns[size_t(f)]));
      // Must follow the copy loop, which could fill field 2 from a "#" column and so replace the
      // new INVID.
      sample->SetValue(2, invid);
      record.SetValue(AImport.FINVIDMIField, invid);
      // An object with several new samples is listed once and therefore saved once.
      if (std::find(changed.begin(), changed.end(), object) == changed.end()) changed.push_back(object);
    }
    auto objectService = TVClass_DBData_Object::CreateLocal();
    for (size_t i = 0; !aborted && i < changed.size(); ++i) {
      VDAction().ActionTxt = changed[i]->GENDATA_GetLongName();
      if (GlobalAbortFlag) {
        aborted = true;
        break;
      }
      // Calculated before saving, so that the saved data include the results.
      changed[i]->TABLES_CalculateObjectFormulas(1024);
      objectService->OBJECT_SaveData(objects, changed[i], TPJO_SaveLOCOptions(3));
    }
    // For the data type "$SI" the samples themselves are the whole import, and no measurement
    // records follow.
    if (!aborted && ADataType.Descriptor().compare(QLatin1String("$SI"), Qt::CaseInsensitive) != 0) {
      // The measurement records carry the sample INVIDs.
      data.FieldDefs()->FieldDef(AImport.FINVIDField)->SetField_Name(QStringLiteral("$INVID"));
      // Fields are matched by name below, so after the swap "INVID" finds the column with the
      // sample's INVID and no longer the object's. The old holder is renamed first, so the two
      // columns never share the name.
      data.FieldDefs()->FieldDef(AImport.FINVIDMIField)->SetField_Name(QStringLiteral("INVID"));
      auto work = TVClass_Table::CreateRoot();
      ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(work->FieldDefs(), dtfltp_CompleteTable);
      const TVClass_FieldDefs* workFields = work->FieldDefs();
      for (qint32 i = 0; i < qint32(written.size()); ++i) {
        VDAction().ActionTxt = texts.ProgressText(i + 1, VDAction().Max);
        if (GlobalAbortFlag) {
          aborted = true;
          break;
        }
        TVClass_Record* target = work->AppendRecord();
        for (qint32 f = 0; f < workFields->Count(); ++f) {
          // Looked up after the renaming; a field of the data type without a column in the import
          // is not set.
          const qint32 column = data.FindFieldIndex(workFields->FieldDef(f)->Field_Name());
          if (column >= 0) target->CopyValue(written[size_t(i)], column, f);
        }
        AImport.FDBData_Measurements->MesRecordAction(mesDatabase, ADataType, *target, tecmd_insert, 0);
        // The work table holds one row at a time, so target is not to be used after this.
        work->ClearRecords();
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  // Comes before the protocol is closed; after an exception the protocol is not closed here.
  finish();
  VMESIMPORT_ProtocolClose(AImport, aborted);
  return !aborted;
}

// Collects the sample fields an import may fill, with the same "#" names by which the two
// functions above find their columns. Names are added to those already in FSupportedSmpFields.
void TVClass_VMesImport::PrepareSampleDataStructure(TVClass_Database* ADataBase, const QString& AObjectTypeDesc) {
  if (!ADataBase || !ADataBase->ObjectTypeDefinitions() || !FSampleTableStructure) return;
  auto list = TVClass_IDList::CreateLocal();
  ADataBase->ObjectTypeDefinitions()->PrepareGridFldIndexes(AObjectTypeDesc, FSampleTableStructure.get(), list.get());
  const TVClass_FieldDefs* fields = FSampleTableStructure->FieldDefs();
  for (qint32 i = 0; i < list->Count(); ++i) {
    const qint32 f = list->GetID(i);
    // The list gives field indexes: those outside the structure are skipped before FieldDef is
    // asked, and read-only fields are not offered.
    if (f < 0 || f >= fields->Count() || fields->FieldDef(f)->IsReadOnly()) continue;
    FSupportedSmpFields.append(u'#' + fields->FieldDef(f)->Field_Name());
  }
}
