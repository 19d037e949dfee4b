// The checks of a built import table (plausibility, field check, formulas, change notes),
// the services the import lends the measurement service for formulas, and the three state
// columns a preview filters on and the protocol counts.

#include <algorithm>
#include <vector>

#include "core/messages.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The positions matter: VMESIMPORT_FillStateColumns reads index 0 as the validity column, 1 as the
// update column and 2 as the write column, so a reordering here would put the codes into the wrong
// columns. Adding and removing walk the same list, which keeps the two in step.
const char* const kStateColumns[] = {"MIMPRECVALSTATE", "MIMPRECUPDSTATE", "MIMPRECWRISTATE"};

// Visits the records in table order and passes over those without an import info. IsImported() is
// asked when a record is reached, so a pass sees the state that earlier passes left, not a list
// fixed at the start.
template <typename F>
void ForImportedRecords(TVClass_VMesImport& AImport, F&& AWork) {
  for (qint32 r = 0; r < AImport.ImportData->GetRecordCount(); ++r) {
    TVClass_Record* record = AImport.ImportData->GetRecord(r);
    TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(record);
    if (info && info->IsImported()) AWork(*record, *info);
  }
}

// Does nothing when the table has no field AFrom, so callers need not ask whether the data type
// has that column.
void RenameField(TVClass_Table& ATable, const char* AFrom, const char* ATo) {
  const qint32 f = ATable.FindFieldIndex(QLatin1String(AFrom));
  if (f >= 0) ATable.FieldDefs()->FieldDef(f)->SetField_Name(QLatin1String(ATo));
}

// Counts every state other than gmivs_IsValid, so a value marked gmivs_IsInValidEmpty adds to the
// count just as gmivs_IsInValid does.
qint32 InvalidValueCount(const TVClass_VMesImportRecordValueInfos& AValues) {
  qint32 count = 0;
  for (qint32 i = 0; i < AValues.Count(); ++i)
    if (AValues.Item(i)->ValidState() != gmivs_IsValid) ++count;
  return count;
}

}  // namespace

// Runs the validation conditions of the data type over the imported records. Without any condition
// it returns before touching a record.
void VMESIMPORT_CheckPlausibilities(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType) {
  TVardokMeasurementDatabase mesDatabase(AImport.FDatabase);
  if (!mesDatabase.MeasurementDescription()->DATATYPE_COMPLEX_HasValidationConditions(ADataType.Descriptor())) return;
  ForImportedRecords(AImport, [&](TVClass_Record& ARecord, TVClass_VMesImportRecordInfo& AInfo) {
    // Declared inside the loop body so that each record starts with a fresh result and no message
    // carries over from the one before.
    TTV_ValidInfo valid;
    AImport.FDBData_Measurements->ValidateRecordContent(mesDatabase, ADataType, ARecord, valid);
    if (valid.IsValid) return;
    AInfo.SetRecordState(gmirs_NotPlausible);
    // Shortens blank lines between messages: "a", two line breaks, "b" becomes "a", one line
    // break, "b". The replacement is a single pass, so three breaks in a row still leave two.
    AInfo.SetPlausiMessage(QString(valid.ErrorMessage).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n")));
  });
}

// Both hooks keep a plain pointer to AImport, so the import has to outlive every call the
// measurement service makes through them. They read its fields at call time, which is how the
// record currently being calculated reaches them.
void VMESIMPORT_SetMeasurementHooks(TVClass_VMesImport& AImport) {
  TVClass_VMesImport* import = &AImport;
  AImport.FDBData_Measurements->FOnGetOriginalRecord = [import](TVClass_MacroParser*,
                                                                const TVClass_Record* ARecord) -> const TVClass_Record* {
    const TVClass_MeasurementDataType* dataType = VMESIMPORT_DataType(*import);
    // A null answer means there is no original to compare with. That covers an import without an
    // SMPID field as well as a record whose SMPID is empty.
    if (!ARecord || !dataType || import->FSMPIDField < 0) return nullptr;
    const QString smpid = ARecord->GetValue(import->FSMPIDField);
    if (smpid.isEmpty()) return nullptr;
    // Only looks among what is already loaded; this hook starts no load of its own. The record it
    // returns belongs to that loaded table and is valid only as long as the table is.
    TVClass_DBData_DataType* entry =
        import->FDBData_Measurements->DBData_DataTypes()->FindLoadedMesdataDataType(dataType->Descriptor());
    if (!entry || !entry->LoadedDataTypeTable) return nullptr;
    const TVClass_Table& loaded = *entry->LoadedDataTypeTable;
    const qint32 column = loaded.FindFieldIndex(QStringLiteral("SMPID"));
    for (qint32 i = 0; i < loaded.GetRecordCount(); ++i)
      if (loaded.GetRecord(i)->GetValue(column) == smpid) return loaded.GetRecord(i);
    return nullptr;
  };
  AImport.FDBData_Measurements->FOnGetDataTypeData = [import](TVClass_MacroParser*, const QString&,
                                                              const QString& ARelated) -> const TVClass_Table* {
    if (!import->FDatabase || !import->FDatabase->MeasurementDescription()) return nullptr;
    const TVClass_MeasurementDataType* dataType =
        import->FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(ARelated);
    if (!dataType) return nullptr;
    TVClass_DBData_DataType* entry = import->FDBData_Measurements->DBData_DataTypes()->NeedMesdataDataType(*dataType, true);
    // Set by the formula loop in VMESIMPORT_FinishBuild before each calculation. When it is empty
    // nothing is loaded, and the hook returns whatever table the entry already has, which may be
    // null.
    const QString invid = import->FCurrentFormulaRecINVID;
    // LoadedIDs keeps the rows of one INVID from being added twice. For imported records with the
    // INVIDs A, A, B, the first A and the B load, the second A is answered from the table, which
    // then holds the rows of both.
    if (!invid.isEmpty() && !entry->LoadedIDs.contains(invid)) {
      TVardokMeasurementDatabase mesDatabase(import->FDatabase);
      // The load runs in a separate local service, so the rows gathered in the entry for other
      // INVIDs stay as they are and the new ones are appended below.
      auto service = TVClass_DBData_Measurements::CreateLocal();
      TVClass_DBData_DataType* temp = service->DBData_DataTypes()->NeedMesdataDataType(*dataType, true);
      temp->LoadDataType(mesDatabase, *dataType, invid, 1u << mlopt_LoadExtMesVal);
      // Created with the complete field set at the first load only; later INVIDs add their rows to
      // the same table.
      if (!entry->LoadedDataTypeTable) {
        entry->LoadedDataTypeTable = TVClass_Table::CreateRoot();
        dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(entry->LoadedDataTypeTable->FieldDefs(), dtfltp_CompleteTable);
      }
      if (temp->LoadedDataTypeTable)
        for (qint32 i = 0; i < temp->LoadedDataTypeTable->GetRecordCount(); ++i)
          entry->LoadedDataTypeTable->AddRecord(temp->LoadedDataTypeTable->GetRecord(i));
      entry->StateLoaded = true;
      // Noted even when the load brought no rows, so an INVID without data is not queried again
      // for each further formula.
      entry->LoadedIDs.append(invid);
    }
    return entry->LoadedDataTypeTable.get();
  };
}

// The order of the steps counts: the field check marks values, the text check reads those marks,
// formulas then complete the records, and the change notes compare the completed records. The
// state columns come last, so neither the field check nor the formulas meet them.
void VMESIMPORT_FinishBuild(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                            bool AForPreview) {
  TVClass_Table& data = *AImport.ImportData;
  // The field check leaves out the key columns and what the data type does not have.
  auto ignoreList = TVClass_IDList::CreateLocal();
  TVClass_IDList& ignore = *ignoreList;
  // Fields the table lacks are skipped, so no index of -1 gets into the list.
  const auto leaveOut = [&](const char* AName) {
    const qint32 f = data.FindFieldIndex(QLatin1String(AName));
    if (f >= 0) ignore.AddID(f);
  };
  for (const char* name : {"INVID", "INVIDMI", "INVTYPE", "SMPID"}) leaveOut(name);
  if (ADataType.Option_WithoutName()) leaveOut("SMPNAME");
  // SMPTIME is still found under this name here, because VMESIMPORT_AddStateColumns renames it
  // only at the end of the build.
  if (ADataType.Option_WithoutDateTime()) {
    leaveOut("SMPDATE");
    leaveOut("SMPTIME");
  } else if (ADataType.Option_WithoutTime()) {
    leaveOut("SMPTIME");
  }
  VMESIMPORT_ValidateImportData(AImport, ignore);
  VMESIMPORT_RefuseOverlongTexts(AImport);

  TVardokMeasurementDatabase mesDatabase(AImport.FDatabase);
  if (mesDatabase.MeasurementDescription()->DATATYPE_COMPLEX_HasActiveFormulas(ADataType.Descriptor()))
    ForImportedRecords(AImport, [&](TVClass_Record& ARecord, TVClass_VMesImportRecordInfo&) {
      // Must be set before the calculation: the hook for data type data reads it to decide which
      // INVID's rows a formula needs.
      AImport.FCurrentFormulaRecINVID = ARecord.GetValue(AImport.FINVIDField);
      // The state is saved and put back so that calculating a formula cannot change whether the
      // record counts as new, updated or kept when the state columns are filled.
      const TRecordState state = ARecord.GetRecordState();
      AImport.FDBData_Measurements->COMPLEX_CalculateSingleRecord(mesDatabase, ADataType, ARecord, -1, false, false, true);
      ARecord.SetRecordState(state);
    });

  if (AImport.Options()->Validation()->CalcRecordChanges() && ADataType.Option_RecordChangeProtocol()) {
    QString user = mesDatabase.Gateway()->VDO_GetObjOwner();
    // The login name stands in when the database gives no object owner.
    if (user.isEmpty()) user = GetLoginUserName();
    const auto& original = AImport.FDBData_Measurements->FOnGetOriginalRecord;
    ForImportedRecords(AImport, [&](TVClass_Record& ARecord, TVClass_VMesImportRecordInfo&) {
      // A record without a loaded original is passed with null, as it is when no hook is set.
      ARecord.MES_ChangeProtocol(original ? original(nullptr, &ARecord) : nullptr, user);
    });
  }
  VMESIMPORT_AddStateColumns(AImport);
  VMESIMPORT_FillStateColumns(AImport, AForPreview);
}

// Extends the caller's AIgnore before the check, so the list comes back longer than it was handed
// in.
void VMESIMPORT_ValidateImportData(TVClass_VMesImport& AImport, TVClass_IDList& AIgnore) {
  TVClass_Table& data = *AImport.ImportData;
  const TVClass_FieldDefs* defs = data.FieldDefs();
  // A field that no record holds a value of passes the check in every record unless it is
  // required (an empty value is checked for nothing else): it is left out rather than looked at
  // record by record.
  std::vector<bool> held(size_t(defs->Count()), false);
  // Walks only the values the records hold, not every field of every record. If fields 0 and 3 of
  // five are held, then 1, 2 and 4 are left out below, except those that are required.
  for (qint32 r = 0; r < data.GetRecordCount(); ++r) {
    const TVClass_Record& record = *data.GetRecord(r);
    for (qint32 i = 0; i < record.MEMValues.Count(); ++i) {
      const qint32 f = record.GetRecordValueAt(i)->FieldIndex();
      if (f >= 0 && f < qint32(held.size())) held[size_t(f)] = true;
    }
  }
  for (qint32 f = 0; f < defs->Count(); ++f)
    if (!held[size_t(f)] && !defs->FieldDef(f)->IsRequired() && !AIgnore.HasID(f)) AIgnore.AddID(f);
  // The records refused as not plausible are checked too: the protocol names every invalid value.
  data.EDIT_ValidateImportData(&AIgnore, true);
}

void VMESIMPORT_RefuseOverlongTexts(TVClass_VMesImport& AImport) {
  const TVClass_FieldDefs* defs = AImport.ImportData->FieldDefs();
  // The text fields with a length, read once for all records.
  std::vector<std::pair<qint32, qint32>> texts;
  for (qint32 f = 0; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    // A length of 0 or less sets no limit, so such fields are not collected.
    if (def->FieldTypeType() == vardft_Text && def->Field_Len() > 0) texts.emplace_back(f, def->Field_Len());
  }
  // Written without the text the record would lose it; written cut, it would say less than the
  // source does. Left unwritten, it can be imported again once the text fits.
  ForImportedRecords(AImport, [&](TVClass_Record& ARecord, TVClass_VMesImportRecordInfo& AInfo) {
    // Only a value the field check marked can be refused: a record without marks has none.
    if (AInfo.ValueInfos()->Count() == 0) return;
    for (const auto& [f, len] : texts) {
      // Both tests must hold for a refusal. With a length of 20, a text of 20 characters passes;
      // one of 21 is refused only if the field check also marked it invalid. The first such field
      // supplies the message and ends the work on the record.
      if (StrCharacterCount(ARecord.GetValue(f)) <= len) continue;
      const TVClass_VMesImportRecordValueInfo* value = AInfo.ValueInfos()->FindValueInfo(f);
      if (!value || value->ValidState() == gmivs_IsValid) continue;
      AInfo.SetRecordState(gmirs_NotPlausible);
      AInfo.SetPlausiMessage(VMESIMPORT_InvalidValueLine(AImport, ARecord, AInfo, *value));
      ARecord.SetRecordState(trst_read);
      return;
    }
  });
}

void VMESIMPORT_AddStateColumns(TVClass_VMesImport& AImport) {
  TVClass_Table& data = *AImport.ImportData;
  // VMESIMPORT_RemoveStateColumns reverses this rename and the change of the date fields to text,
  // so the two functions belong together as a pair.
  RenameField(data, "SMPTIME", "_SMPTIME");
  data.FieldDefs()->SetDateFieldDefToString();
  for (const char* name : kStateColumns) data.FieldDefs()->AddTextFieldDef(QLatin1String(name), 5, GetMsgText(5990));
}

// Needs the columns from VMESIMPORT_AddStateColumns. The write column gets 1 for new, 2 for
// updated, 3 for kept and 4 for not imported. The counters are added to and not reset here, so
// they must start at zero for the totals to describe one build.
void VMESIMPORT_FillStateColumns(TVClass_VMesImport& AImport, bool AValues) {
  TVClass_Table& data = *AImport.ImportData;
  const qint32 valState = data.FindFieldIndex(QLatin1String(kStateColumns[0]));
  const qint32 updState = data.FindFieldIndex(QLatin1String(kStateColumns[1]));
  const qint32 wriState = data.FindFieldIndex(QLatin1String(kStateColumns[2]));
  // Without AValues only the counters: the states go before anyone reads them.
  const auto set = [AValues](TVClass_Record& ARecord, qint32 AField, const QString& ACode) {
    if (AValues) ARecord.SetValue(AField, ACode);
  };
  for (qint32 r = 0; r < data.GetRecordCount(); ++r) {
    TVClass_Record& record = *data.GetRecord(r);
    const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&record);
    const TRecordState state = record.GetRecordState();
    // Counted ahead of the branches, so invalid values of refused, kept and deleted records are
    // part of the total too.
    if (info) AImport.CountInvalidValues += InvalidValueCount(*info->ValueInfos());
    if (info && info->IsImported()) {
      // A record marked for deletion gets no code and adds to none of the record counters.
      if (state == trst_delete) continue;
      if (state == trst_read) {
        set(record, wriState, QStringLiteral("3"));
        ++AImport.CountKeepRecords;
        continue;
      }
      const bool isNew = state == trst_new;
      set(record, wriState, isNew ? QStringLiteral("1") : QStringLiteral("2"));
      ++(isNew ? AImport.CountNewRecords : AImport.CountUpdateRecords);
      // One invalid value outweighs any number of invalid empty ones: a record with both gets 1,
      // not 2. In the update column gmius_Update likewise wins over gmius_NoUpdate, and a record
      // with neither leaves it unset.
      const TVClass_VMesImportRecordValueInfos* values = info->ValueInfos();
      set(record, valState, values->HasValidState(gmivs_IsInValid)        ? QStringLiteral("1")
                                : values->HasValidState(gmivs_IsInValidEmpty) ? QStringLiteral("2")
                                                                              : QStringLiteral("0"));
      if (values->HasUpdateState(gmius_Update))
        set(record, updState, QStringLiteral("1"));
      else if (values->HasUpdateState(gmius_NoUpdate))
        set(record, updState, QStringLiteral("2"));
      continue;
    }
    set(record, wriState, QStringLiteral("4"));
    ++AImport.CountNoImportRecords;
    // Records without an info also end up here and are counted as not imported, but only one
    // refused as not plausible is shown as invalid.
    if (info && info->RecordState() == gmirs_NotPlausible) set(record, valState, QStringLiteral("1"));
  }
}

void VMESIMPORT_RemoveStateColumns(TVClass_VMesImport& AImport) {
  TVClass_Table& data = *AImport.ImportData;
  // Comes before the type loop, which matches fields by name and would not find "_SMPTIME" among
  // the link fields if they call it "SMPTIME".
  RenameField(data, "_SMPTIME", "SMPTIME");
  const TVClass_FieldDefs* linkFields = AImport.ParameterLink()->DataObjectTypeFields.get();
  TVClass_FieldDefs* defs = data.FieldDefs();
  for (qint32 f = 0; linkFields && f < defs->Count(); ++f) {
    const qint32 l = linkFields->FindFieldIndex(defs->FieldDef(f)->Field_Name());
    if (l < 0) continue;
    const TVardokFieldType kind = linkFields->FieldDef(l)->GetFieldTypeType();
    // The link fields supply the date and timestamp types again by name. Fields they don't know,
    // or all fields when there are no link fields, keep the type they have.
    if (kind == vardft_Date || kind == vardft_TimeStamp) defs->FieldDef(f)->SetField_Type(linkFields->FieldDef(l)->Field_Type());
  }
  // The state columns go in one walk over the rows: the values behind them move down.
  std::vector<qint32> gone;
  for (const char* name : kStateColumns) {
    const qint32 f = data.FindFieldIndex(QLatin1String(name));
    if (f >= 0) gone.push_back(f);
  }
  if (gone.empty()) return;
  std::sort(gone.begin(), gone.end());
  // Goes from the highest index down, so that removing one definition does not shift the ones
  // still to be removed.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) defs->FreeCollectionItem(defs->FieldDef(*it));
  defs->RenumberFieldCnt();
  // Translates an old field index into the new one, with -1 for a removed column. If 7, 8 and 9
  // go, 5 stays 5, 8 gives -1 and 10 becomes 7.
  const auto map = [&gone](quint16 AField) -> qint64 {
    qint64 below = 0;
    for (const qint32 g : gone) {
      if (AField == g) return -1;
      if (AField > g) ++below;
    }
    return AField - below;
  };
  // Values carry their field index, so every record has to follow the shortened definitions;
  // otherwise values behind the removed columns would belong to the wrong field.
  for (qint32 r = 0; r < data.GetRecordCount(); ++r) data.GetRecord(r)->MEMValues.RemapFieldIndexes(map);
}
