// Building the import table of a measurement import: its structure from the destination
// data type, the existing records that rows may update (one prepared query per distinct
// key, a sorted index per build), one import record per source row with its converted
// values, then the checks and state columns.

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/mes_import_values.h"
#include "exchange/import/sources/import_sources.h"
#include "exchange/import/string_search_ids.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/record.h"
#include "model/tables/record_values.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

bool SameText(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

qint32 FieldIndexOf(const TVClass_Table& ATable, const QString& AName) {
  return AName.isEmpty() ? -1 : ATable.FindFieldIndex(AName);
}

// The run of one build: the source, the destinations of its columns and what the
// steps decide once.
struct TBuildRun {
  TVClass_VMesImport& Import;
  const TVClass_MeasurementDataType& DataType;
  TVardokMeasurementDatabase& MesDatabase;
  TVClass_Table& Source;
  // The source's rows, a batch at a time in Source; the batch's first row is row
  // RowOffset + its index in Source of the whole source.
  TImportRowSource& Rows;
  qint32 RowOffset = 0;
  qint32 LinkColumn = -1;
  bool HasParameterLinks = false;
  bool Matching = false;
  TVClass_DBData_DataType* Loaded = nullptr;
  std::vector<std::unique_ptr<TVMesImportDestinationInfo>> Destinations{};
  // What the conversion of each column's values takes from its field, by source column.
  std::vector<TVMesImportValueTarget> Targets{};
  // The extra columns of a row-per-value source that name an extension item: their line
  // in each value's comment.
  TMesValueExtensionItems ExtensionItems{};
  TVMesImportValueSettings Settings{};
  qint32 RowNumber = 0;  // the source row being built, from 1
  // The options and data-type facts every row asks for, read once: each is a look-up among
  // the definition's properties.
  TVMesImportRecordUpdateType UpdateType = gmirup_Replace;
  bool AddRecords = true;
  bool UseAutoDate = false;
  bool UseAutoName = false;
  QString AutoName{};
  double AutoDate = 0;
  bool WithDateTime = true;
  bool WithName = true;
  bool SampleInfo = false;  // the pseudo data type "$SI": no sample date is asked for
  QString DestinationMesPoint{};
  // The INVID of the link text of the row before: rows of one point mostly come together.
  mutable QString LastLinkText{};
  mutable QString LastINVID{};
  mutable bool HasLastINVID = false;

  bool SampleImport() const { return Import.FSampleTableStructure != nullptr; }
  TVMesImportRecordSearchBy SearchBy() const { return Import.Options()->Records()->SearchBy(); }
  QString RowINVID(const TVClass_Record& ARow) const {
    if (!DestinationMesPoint.isEmpty()) return DestinationMesPoint;
    const QString text = ARow.GetValue(LinkColumn);
    if (!HasLastINVID || text != LastLinkText) {
      LastINVID = Import.MesPointLink()->GetINVID(text);
      LastLinkText = text;
      HasLastINVID = true;
    }
    return LastINVID;
  }
  void ReadOptions() {
    const TVClass_VMesImportOptionsRecords* records = Import.Options()->Records();
    const TVClass_VMesImportOptionsValidation* validation = Import.Options()->Validation();
    UpdateType = records->UpdateType();
    AddRecords = records->AddRecords();
    UseAutoDate = validation->UseAutoDate();
    UseAutoName = validation->UseAutoName();
    if (UseAutoName) AutoName = validation->AutoName();
    if (UseAutoDate) AutoDate = validation->AutoDate();
    WithDateTime = DataType.Option_WithDateTime();
    WithName = DataType.Option_WithName();
    SampleInfo = SameText(DataType.Descriptor(), "$SI");
    DestinationMesPoint = Import.DestinationMesPoint();
  }
};

// ---- Structure --------------------------------------------------------------------------------

void PrepareStructure(TBuildRun& ARun) {
  TVClass_VMesImport& imp = ARun.Import;
  TVClass_Table& data = *imp.ImportData;
  TVClass_FieldDefs* defs = data.FieldDefs();
  ARun.DataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(defs, dtfltp_CompleteTable);
  if (ARun.SampleImport()) {
    if (TVClass_FieldDef* invid = defs->FieldDef(defs->FindFieldIndex(QStringLiteral("INVID"))))
      invid->SetField_Name(QStringLiteral("INVIDMI"));
    const TVClass_FieldDefs* sample = imp.FSampleTableStructure->FieldDefs();
    for (qint32 f = 2; f < sample->Count(); ++f)
      defs->AppendFields(sample, f, f, TAppendFieldsOptions{}, f == 2 ? QString() : QStringLiteral("#"));
  }
  for (qint32 f = 0; f < defs->Count(); ++f)
    defs->FieldDef(f)->ValueCount = imp.ParameterLink()->HasDatabaseParameter(defs->FieldDef(f)->Field_Name()) ? 1 : 0;
  EDIT_PrepareINVIDField(ARun.DataType, data.TableStructure(), TVClass_VMesImportMesPointLink::MesPointDictionary(),
                         false);
  if (TVClass_FieldDef* invid = defs->FieldDef(defs->FindFieldIndex(QStringLiteral("INVID")))) {
    invid->Field_LongLocalizeStrings()->SetupNew(GetMsgText(ARun.SampleImport() ? 2385 : 6681));
    invid->ValueCount = 1;
  }
  defs->SetDisplayLen(QStringLiteral("SMPNAME"), 20);
  defs->RemoveFixedColFlags();
  imp.FINVIDField = data.FindFieldIndex(QStringLiteral("INVID"));
  imp.FINVIDMIField = data.FindFieldIndex(QStringLiteral("INVIDMI"));
  imp.FINVTYPEField = data.FindFieldIndex(QStringLiteral("INVTYPE"));
  imp.FSMPIDField = data.FindFieldIndex(QStringLiteral("SMPID"));
  imp.FPARSMPIDField = data.FindFieldIndex(QStringLiteral("PARSMPID"));
  imp.FSMPNAMEField = data.FindFieldIndex(QStringLiteral("SMPNAME"));
  imp.FSMPDATEField = data.FindFieldIndex(QStringLiteral("SMPDATE"));
  imp.FSMPTIMEField = data.FindFieldIndex(QStringLiteral("SMPTIME"));
  const auto sampleField = [&](const QString& AName) {
    return imp.SupportedSmpFields().contains(AName, Qt::CaseInsensitive) ? data.FindFieldIndex(AName) : -1;
  };
  imp.FINVZBEGField = sampleField(QStringLiteral("#INVZBEG"));
  imp.FINVZENDField = sampleField(QStringLiteral("#INVZEND"));
  imp.FINVNAMEField = sampleField(QStringLiteral("#INVNAME"));
}

void PrepareDestinations(TBuildRun& ARun) {
  TVClass_VMesImport& imp = ARun.Import;
  const TVClass_FieldDefs* sourceDefs = ARun.Source.FieldDefs();
  for (qint32 c = 0; c < sourceDefs->Count(); ++c) {
    auto info = std::make_unique<TVMesImportDestinationInfo>();
    const QString destination =
        imp.ParameterLink()->GetDatabaseFieldInfo(sourceDefs->FieldDef(c)->Field_Name(), info->Converter);
    info->FieldIndex = FieldIndexOf(*imp.ImportData, destination);
    if (info->FieldIndex >= 0) {
      const bool parameter = ARun.DataType.MESPARAM_DATTYPE_HasField(destination);
      const bool sampleField = ARun.SampleImport() && destination.startsWith(u'#') &&
                               imp.FSampleTableStructure->FieldDefs()->FindFieldIndex(destination.mid(1)) >= 0;
      if (parameter || sampleField) ARun.HasParameterLinks = true;
    }
    const TVClass_FieldDef* field = info->FieldIndex >= 0 ? imp.ImportData->FieldDefs()->FieldDef(info->FieldIndex) : nullptr;
    ARun.Targets.push_back(field ? VMESIMPORT_ValueTarget(*field, sourceDefs->FieldDef(c), info->Converter.get())
                                 : TVMesImportValueTarget{});
    ARun.Destinations.push_back(std::move(info));
  }
}

// A row-per-value source keeps its other columns as field definitions in its class data
// and their values as comment lines "column:value"; those linked to an extension item
// fill that item.
void PrepareExtensionItems(TBuildRun& ARun) {
  const auto* extras = dynamic_cast<const TVClass_FieldDefs*>(ARun.Source.GetTableClassData());
  if (!extras) return;
  for (qint32 i = 0; i < extras->Count(); ++i) {
    const QString destination = ARun.Import.ParameterLink()->GetDatabaseFieldName(extras->FieldDef(i)->Field_Name());
    for (const TMesValueExtensionType& t : MesValueExtensionTypes)
      if (destination.compare(QString::fromUtf16(t.MVExt_Type), Qt::CaseInsensitive) == 0) {
        ARun.ExtensionItems.push_back({t.MVExt_Value, t.MVExt_Read, i});
        break;
      }
  }
}

// ---- Matching existing records ----------------------------------------------------------------

bool PrepareSearchColumns(TBuildRun& ARun) {
  TVClass_VMesImport& imp = ARun.Import;
  if (!imp.Options()->Records()->UpdateRecords()) return false;
  const auto sourceColumn = [&](const char* AField) {
    return FieldIndexOf(ARun.Source, imp.ParameterLink()->GetDataSourceFieldName(QLatin1String(AField)));
  };
  switch (ARun.SearchBy()) {
    case gmirsb_SmpDate:
      if (ARun.DataType.Option_WithoutDateTime()) return false;
      imp.FSearchDate = sourceColumn("SMPDATE");
      if (imp.FSearchDate < 0) return false;
      imp.FSearchTime = ARun.DataType.Option_WithoutTime() ? -1 : sourceColumn("SMPTIME");
      return true;
    case gmirsb_SmpName:
      if (ARun.DataType.Option_WithoutName()) return false;
      imp.FSearchName = sourceColumn("SMPNAME");
      return imp.FSearchName >= 0;
    case gmirsb_SmpID:
      imp.FSearchSmpID = sourceColumn("SMPID");
      return imp.FSearchSmpID >= 0;
  }
  return false;
}

QString RowValue(const TVClass_Record& ARow, qint32 AColumn) { return AColumn < 0 ? QString() : ARow.GetValue(AColumn); }

// The key of a source row: with the search-type prefix for the database query (the date
// without time), without it and with the time for the index.
QString RowSearchKey(const TBuildRun& ARun, const TVClass_Record& ARow, const QString& AINVID, bool AForQuery) {
  const TVClass_VMesImport& imp = ARun.Import;
  const TVClass_VMesImportOptionsValidation* v = imp.Options()->Validation();
  QString key = AForQuery ? QString::number(ARun.SearchBy()) + u' ' : QString();
  key += AINVID + u' ';
  switch (ARun.SearchBy()) {
    case gmirsb_SmpName: {
      QString name = RowValue(ARow, imp.FSearchName);
      if (name.isEmpty() && v->UseAutoName()) name = v->AutoName();
      return key + name;
    }
    case gmirsb_SmpID:
      return key + RowValue(ARow, imp.FSearchSmpID);
    case gmirsb_SmpDate:
      break;
  }
  const QString text = RowValue(ARow, imp.FSearchDate);
  if (ARun.DataType.INFO_UseTimeStamp()) {
    if (text.isEmpty() && v->UseAutoDate()) return key + StrFormatDateTimeFull(v->AutoDate());
    return key + VMESIMPORT_ReadDateText(text, imp.DataSource()->DateFormat(), true);
  }
  QString date = VMESIMPORT_ReadDateText(text, imp.DataSource()->DateFormat(), false);
  if (date.isEmpty() && v->UseAutoDate()) date = StrFormatDateDMY(v->AutoDate());
  if (AForQuery) return key + date;
  // The time as the build stores it ("9:05" as 09:05), so that a second run finds what the first
  // wrote; a time that is not read stays as the row has it.
  const QString time = RowValue(ARow, imp.FSearchTime);
  const QString stored = VMESIMPORT_ReadTimeText(time);
  return key + StrDateDMYToSortable(date, stored.isEmpty() ? time.left(5) : stored);
}

// The search value of a loaded record, as the index keeps it.
QString RecordSearchValue(const TBuildRun& ARun, const TVClass_Table& ALoaded, const TVClass_Record& ARecord) {
  const auto value = [&](const char* AField) { return ARecord.GetValue(ALoaded.FindFieldIndex(QLatin1String(AField))); };
  switch (ARun.SearchBy()) {
    case gmirsb_SmpName:
      return value("SMPNAME");
    case gmirsb_SmpID:
      return value("SMPID");
    case gmirsb_SmpDate:
      break;
  }
  if (ARun.DataType.INFO_UseTimeStamp()) return value("SMPDATE");
  return StrDateDMYToSortable(value("SMPDATE"), ARun.DataType.Option_WithoutTime() ? QString() : value("SMPTIME").left(5));
}

// The stored records the rows may update: the SMPIDs of every distinct key, each asked
// once by one prepared statement with bound values, then loaded in one call.
void LoadExistingRecords(TBuildRun& ARun) {
  TVClass_VMesImport& imp = ARun.Import;
  TVDOBASDatabase& gw = *ARun.MesDatabase.Gateway();
  TVClass_DBData_DataType* entry = imp.FDBData_Measurements->DBData_DataTypes()->NeedMesdataDataType(ARun.DataType, true);
  auto work = TVClass_Table::CreateRoot();
  const TVClass_FieldDefs* reg = ARun.MesDatabase.MESREGFields();
  if (!reg || reg->Count() == 0) return;
  work->FieldDefs()->AppendFields(reg, TAppendFieldsOptions{});
  const char* keyName = ARun.SearchBy() == gmirsb_SmpDate ? "SMPDATE" : ARun.SearchBy() == gmirsb_SmpName ? "SMPNAME" : "SMPID";
  const qint32 keyColumn = work->FindFieldIndex(QLatin1String(keyName));
  const qint32 invidColumn = work->FindFieldIndex(QStringLiteral("INVID"));
  const qint32 smpidColumn = work->FindFieldIndex(QStringLiteral("SMPID"));
  if (keyColumn < 0 || invidColumn < 0 || smpidColumn < 0) return;
  std::set<QString> keys;
  // The keys of every row, batch by batch; the build reads the source again from its start.
  ARun.Rows.Rewind();
  TImportBatch batch;
  while (ARun.Rows.NextBatch(VMesImportRecordsPerTransaction, batch))
    for (qint32 r = batch.Begin; r < batch.End; ++r) {
      const TVClass_Record& row = *ARun.Source.GetRecord(r);
      if (row.IsEmpty()) continue;
      const QString invid = ARun.RowINVID(row);
      if (!invid.isEmpty()) keys.insert(RowSearchKey(ARun, row, invid, true));
    }
  ARun.Rows.Rewind();
  if (keys.empty()) return;
  QString descriptor = ARun.DataType.Descriptor();
  descriptor.replace(u'\'', QStringLiteral("''"));
  const QString clause = QStringLiteral("(INVID = :P%1) AND (%2 = :P%3) AND (DAT_TYPE = '%4')")
                             .arg(invidColumn)
                             .arg(QLatin1String(keyName))
                             .arg(keyColumn)
                             .arg(descriptor);
  const QString sql = gw.VDO_CreateSimpleSelect(gw.VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")), false,
                                                QStringLiteral("SMPID"), clause, QString());
  QStringList smpids;
  for (const QString& key : keys) {
    if (entry->SearchConditions.contains(key)) continue;
    entry->SearchConditions.append(key);
    // A one-digit prefix and a blank, 16 characters of INVID and a blank come first.
    const QString value = key.mid(19);
    if (value.isEmpty()) continue;
    work->ClearRecords();
    TVClass_Record* param = work->AppendRecord();
    param->SetValue(invidColumn, key.mid(2, 16));
    param->SetValue(keyColumn, value);
    gw.ReadTableContent(sql, *work, TReadTableContentOptions{});
    for (qint32 i = 0; i < work->GetRecordCount(); ++i) {
      QString id = work->GetRecord(i)->GetValue(smpidColumn);
      if (id.isEmpty()) id = work->GetRecord(i)->GetValue(0);
      if (!id.isEmpty() && !entry->LoadedIDs.contains(id) && !smpids.contains(id)) smpids.append(id);
    }
  }
  if (smpids.isEmpty()) return;
  auto service = TVClass_DBData_Measurements::CreateLocal();
  TVClass_DBData_DataType* temp = service->DBData_DataTypes()->NeedMesdataDataType(ARun.DataType, true);
  temp->LoadDataType(ARun.MesDatabase, ARun.DataType, smpids, (1u << mlopt_LoadExtMesVal) | (1u << mlopt_LoadSMPIds));
  const bool readOnly =
      ARun.MesDatabase.MeasurementDescription()->DATATYPE_COMPLEX_HasReadOnlyConditions(ARun.DataType.Descriptor());
  if (!entry->LoadedDataTypeTable) {
    entry->LoadedDataTypeTable = TVClass_Table::CreateRoot();
    ARun.DataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(entry->LoadedDataTypeTable->FieldDefs(), dtfltp_CompleteTable);
  }
  if (temp->LoadedDataTypeTable)
    for (qint32 i = 0; i < temp->LoadedDataTypeTable->GetRecordCount(); ++i) {
      TVClass_Record* record = temp->LoadedDataTypeTable->GetRecord(i);
      if (readOnly && imp.FDBData_Measurements->RecordHasReadOnlyCondition(ARun.MesDatabase, &ARun.DataType, *record))
        continue;
      entry->LoadedDataTypeTable->AddRecord(record);
    }
  entry->LoadedIDs.append(smpids);
  entry->StateLoaded = true;
}

void BuildSearchIndex(TBuildRun& ARun) {
  TVClass_VMesImport& imp = ARun.Import;
  imp.FSearchIndex->Clear();
  ARun.Loaded = imp.FDBData_Measurements->DBData_DataTypes()->FindLoadedMesdataDataType(ARun.DataType.Descriptor());
  if (!ARun.Loaded || !ARun.Loaded->LoadedDataTypeTable) return;
  const TVClass_Table& loaded = *ARun.Loaded->LoadedDataTypeTable;
  const qint32 invid = loaded.FindFieldIndex(QStringLiteral("INVID"));
  for (qint32 i = 0; i < loaded.GetRecordCount(); ++i) {
    const TVClass_Record& record = *loaded.GetRecord(i);
    imp.FSearchIndex->AddStringID(record.GetValue(invid) + u' ' + RecordSearchValue(ARun, loaded, record), i);
  }
  imp.FSearchIndex->Sort();
  ARun.Matching = loaded.GetRecordCount() > 0;
}

const TVClass_Record* FindExistingRecord(const TBuildRun& ARun, const TVClass_Record& ARow, const QString& AINVID) {
  const qint32 id = ARun.Import.FSearchIndex->FindStringID(RowSearchKey(ARun, ARow, AINVID, false));
  return id < 0 ? nullptr : ARun.Loaded->LoadedDataTypeTable->GetRecord(id);
}

// ---- One record per row -----------------------------------------------------------------------

// The text of an extension item as it is stored; empty when it does not fit the item's kind.
QString ExtensionItemText(const TBuildRun& ARun, const TMesValueExtensionItem& AItem, const QString& AText) {
  switch (AItem.MVExt_Read) {
    case mvert_float:
      return StrIsFloat(AText) ? AText.trimmed().replace(u',', u'.') : QString();
    case mvert_integer:
      return StrIsInt(AText) ? AText.trimmed() : QString();
    case mvert_string:
      return AText;
    case mvert_date:
    case mvert_datetime:
      return VMESIMPORT_ReadDateText(AText, ARun.Settings.DateFormat, false);
  }
  return QString();
}

// The extension of a source value: the items its comment lines name, or else a copy of it.
void ApplyValueExtension(TBuildRun& ARun, TVClass_Record& ARecord, const TVClass_VMesImportRecordInfo& AInfo,
                         qint32 AField, const TMEMClass_RecordValue& ASource, bool AStored) {
  const TMEMClass_MesValueExtension* source = ASource.MesValExt.get();
  if (!source) return;
  // An extension belongs to a value: a field the import leaves empty keeps none.
  TMEMClass_MesValueExtension* destination = ARecord.GetValueExtWrite(AField);
  if (!destination) return;
  const QString comment = source->MesComment();
  if (comment.isEmpty() || ARun.ExtensionItems.empty()) {
    // The source's own extension travels only with a value that is taken.
    if (AStored && source->HasData()) destination->Assign(*source);
    if (!destination->HasData()) ARecord.ValueExtClear(AField);
    return;
  }
  const bool keepExisting =
      AInfo.RecordState() == gmirs_UpdateImport && ARun.Import.Options()->Records()->UpdateType() != gmirup_Replace;
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  const QStringList lines = comment.split(lineBreak);
  for (const TMesValueExtensionItem& item : ARun.ExtensionItems) {
    const QString line = lines.value(item.MVExt_Index);
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) continue;
    const QString text = ExtensionItemText(ARun, item, line.mid(colon + 1));
    if (text.isEmpty()) continue;
    if (keepExisting && !destination->GetExtensionValue(item.MVExt_Value).isEmpty()) continue;
    destination->SetExtensionValue(item.MVExt_Value, text);
  }
  if (!destination->HasData()) ARecord.ValueExtClear(AField);
}

// The converted value into the import record, by its import state.
void ApplyValue(TBuildRun& ARun, TVClass_Record& ARecord, TVClass_VMesImportRecordInfo& AInfo,
                TVMesImportRecordState AState, qint32 AField, const QString& AResult, const TMEMClass_RecordValue& ASource) {
  const TVMesImportRecordUpdateType updateType = ARun.UpdateType;
  bool stored = false;
  if (AState != gmirs_UpdateImport) {
    ARecord.SetValue(AField, AResult);
    if (AState == gmirs_NewImport) ARecord.SetRecordState(trst_new);
    stored = true;
  } else {
    const QString current = ARecord.GetValue(AField);
    const auto localized = [&](const QString& AText) {
      return StrIsFloat(AText) ? StrUseLocaleDecimalSeparator(AText) : AText;
    };
    if (AResult.isEmpty() || AResult == current) {
      // The value stays; its extension items may still be filled.
    } else if (current.isEmpty()) {
      ARecord.SetValue(AField, AResult);
      ARecord.SetRecordState(trst_update);
      AInfo.ValueInfos()->AddUpdateInfo(AField, gmius_New);
      stored = true;
    } else if (updateType == gmirup_Replace) {
      ARecord.SetValue(AField, AResult);
      ARecord.SetRecordState(trst_update);
      AInfo.ValueInfos()->AddUpdateInfo(AField, gmius_Update)->SetOldValue(localized(current));
      stored = true;
    } else {
      AInfo.ValueInfos()->AddUpdateInfo(AField, gmius_NoUpdate)->SetOldValue(localized(AResult));
    }
  }
  ApplyValueExtension(ARun, ARecord, AInfo, AField, ASource, stored);
}

void CopyRowValues(TBuildRun& ARun, TVClass_Record& ARow, TVClass_Record& ARecord, TVClass_VMesImportRecordInfo& AInfo) {
  const TVClass_FieldDefs* source = ARun.Source.FieldDefs();
  // The state is set before the values and stays while they are copied.
  const TVMesImportRecordState state = AInfo.RecordState();
  for (qint32 i = 0; i < ARow.MEMValues.Count(); ++i) {
    TMEMClass_RecordValue& value = *ARow.GetRecordValueAt(i);
    while (value.Value.Text().endsWith(u' ')) value.Value.Edit().chop(1);
    const qint32 column = value.FieldIndex();
    if (value.Value.isEmpty() || column >= qint32(ARun.Destinations.size())) continue;
    const TVMesImportDestinationInfo& info = *ARun.Destinations[size_t(column)];
    if (info.FieldIndex < 0) continue;
    const TVMesImportValueTarget& target = ARun.Targets[size_t(column)];
    const QString result = VMESIMPORT_ConvertValueTo(value.Value, target, ARun.Settings);
    // A date or time text that no rule reads is an invalid value, not an empty one.
    if (VMESIMPORT_IsUnreadDateTarget(result, target))
      VMESIMPORT_MarkUnreadDate(*AInfo.ValueInfos(), *ARun.Import.ImportData->FieldDefs()->FieldDef(info.FieldIndex),
                                info.FieldIndex, ARun.RowNumber, *source, column, value.Value);
    ApplyValue(ARun, ARecord, AInfo, state, info.FieldIndex, result, value);
  }
}

// The sample date and time key a measurement record: an imported record of a data type with
// dates whose date is unreadable or missing, or whose time is unreadable, is not imported, and
// the protocol says where.
void CheckSampleDate(const TBuildRun& ARun, TVClass_Record& ARecord, TVClass_VMesImportRecordInfo& AInfo) {
  const TVClass_VMesImport& imp = ARun.Import;
  const qint32 field = imp.FSMPDATEField;
  if (!AInfo.IsImported() || field < 0 || !ARun.WithDateTime || ARun.SampleInfo) return;
  const auto invalid = [&AInfo](qint32 AField) -> const TVClass_VMesImportRecordValueInfo* {
    const TVClass_VMesImportRecordValueInfo* value = AField >= 0 ? AInfo.ValueInfos()->FindValueInfo(AField) : nullptr;
    return value && value->ValidState() != gmivs_IsValid ? value : nullptr;
  };
  QString message;
  if (const TVClass_VMesImportRecordValueInfo* value = invalid(field)) {
    message = value->ValidMessage();
  } else if (const TVClass_VMesImportRecordValueInfo* time = invalid(imp.FSMPTIMEField)) {
    message = time->ValidMessage();
  } else if (ARecord.GetValue(field).isEmpty()) {
    QString column = imp.ParameterLink()->GetDataSourceFieldName(QStringLiteral("SMPDATE"));
    if (column.isEmpty()) column = imp.ImportData->FieldDefs()->FieldDef(field)->Field_Name();
    message = VMESIMPORT_SourcePlace(ARun.RowNumber, column) + GetMsgLabel(1944) + u' ' + GetMsgText(1637);
    AInfo.ValueInfos()->AddValidInfo(field, gmivs_IsInValidEmpty, message);
  } else {
    return;
  }
  AInfo.SetRecordState(gmirs_NotPlausible);
  AInfo.SetPlausiMessage(message);
  ARecord.SetRecordState(trst_read);
}

void BuildRecord(TBuildRun& ARun, TVClass_Record& ARow) {
  TVClass_VMesImport& imp = ARun.Import;
  const QString invid = ARun.RowINVID(ARow);
  const TVClass_Record* existing = ARun.Matching && !invid.isEmpty() ? FindExistingRecord(ARun, ARow, invid) : nullptr;
  TVClass_Record* record = imp.ImportData->AppendRecord();
  if (existing) {
    record->AssignValues(existing);
  } else {
    record->SetValue(imp.FINVIDField, invid);
    if (imp.FINVTYPEField >= 0) {
      const TVClass_TableDescription* description =
          ARun.SampleImport() ? imp.FSampleTableStructure->Description() : nullptr;
      record->SetValue(imp.FINVTYPEField, ARun.SampleImport() ? (description ? description->Tab_InvestigationType() : QString())
                                                              : invid.mid(10, 3));
    }
  }
  record->SetRecordState(trst_read);
  auto owned = TVClass_VMesImportRecordInfo::CreateLocal();
  TVClass_VMesImportRecordInfo& info = *owned;
  record->SetRecordClassData(std::move(owned));
  record->VardokTag = &ARow;
  info.SourceRow = ARun.RowNumber;
  if (!ARun.HasParameterLinks) {
    info.SetRecordState(gmirs_WithoutMesParamLink);
  } else if (invid.isEmpty()) {
    info.SetRecordState(gmirs_WithoutMesPointLink);
  } else if (existing) {
    if (ARun.UpdateType == gmirup_Ignore) {
      info.SetRecordState(gmirs_UpdateIgnore);
    } else {
      info.SetRecordState(gmirs_UpdateImport);
      for (qint32 f = imp.FINVIDField; f < imp.ImportData->FieldDefs()->Count(); ++f)
        info.ValueInfos()->AddUpdateInfo(f, gmius_Keep);
    }
  } else {
    info.SetRecordState(ARun.AddRecords ? gmirs_NewImport : gmirs_NewIgnore);
  }
  if (info.RecordState() == gmirs_UpdateIgnore) return;
  if (ARun.HasParameterLinks) CopyRowValues(ARun, ARow, *record, info);
  if (imp.FPARSMPIDField >= 0 && imp.PARSMPID != 0) record->SetValue(imp.FPARSMPIDField, QString::number(imp.PARSMPID));
  if (imp.FSMPDATEField >= 0) {
    if (!ARun.WithDateTime)
      record->SetValue(imp.FSMPDATEField, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    else if (ARun.UseAutoDate && record->GetValue(imp.FSMPDATEField).isEmpty())
      record->SetValue(imp.FSMPDATEField, StrFormatDateDMY(ARun.AutoDate));
  }
  if (imp.FSMPNAMEField >= 0 && ARun.WithName && ARun.UseAutoName && record->GetValue(imp.FSMPNAMEField).isEmpty())
    record->SetValue(imp.FSMPNAMEField, ARun.AutoName);
  if (info.RecordState() != gmirs_NewImport && info.RecordState() != gmirs_UpdateImport) return;
  if (ARun.SampleImport()) {
    info.SetNeedINVZBEG(imp.FINVZBEGField >= 0);
    info.SetNeedINVZEND(imp.FINVZENDField >= 0);
    info.SetNeedINVZNAME(imp.FINVNAMEField >= 0);
    for (qint32 f : {imp.FINVZBEGField, imp.FINVZENDField, imp.FINVNAMEField})
      if (f >= 0 && record->GetValue(f).isEmpty()) {
        info.SetRecordState(gmirs_WithoutSampleData);
        record->SetRecordState(trst_read);
        return;
      }
  } else if (!record->MES_HasData(MESPARAM_DATATYPE_ParameterStart)) {
    info.SetRecordState(gmirs_WithoutData);
    record->SetRecordState(trst_read);
  }
  CheckSampleDate(ARun, *record, info);
}

}  // namespace

const TVClass_MeasurementDataType* VMESIMPORT_DataType(const TVClass_VMesImport& AImport) {
  if (!AImport.FDatabase || !AImport.FDatabase->MeasurementDescription()) return nullptr;
  return AImport.FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(
      AImport.ParameterLink()->DataObjectTypeDesc());
}

TVClass_VMesImportRecordInfo* VMESIMPORT_RecordInfo(const TVClass_Record* ARecord) {
  return ARecord ? dynamic_cast<TVClass_VMesImportRecordInfo*>(ARecord->GetRecordClassData()) : nullptr;
}

namespace {

// The steps a build takes once before its rows: the import table's structure, the
// destinations of the source columns and the stored records rows may update. Then AWork
// with the run; nothing when the input is unusable (ImportData stays empty).
template <typename F>
void WithBuildRun(TVClass_VMesImport& AImport, TVClass_Database* ADataBase, TImportRowSource* ASource, F&& AWork) {
  AImport.FDatabase = ADataBase;
  AImport.CountNewRecords = AImport.CountUpdateRecords = AImport.CountKeepRecords = AImport.CountNoImportRecords =
      AImport.CountInvalidValues = 0;
  AImport.SourceNotes.clear();
  AImport.ImportData = TVClass_Table::CreateRoot();
  if (!ASource || !AImport.FDatabase) return;
  TVClass_Table* AImportTable = &ASource->Table();
  VMESIMPORT_NoteOneColumnSource(AImport, *AImportTable);
  const TVClass_MeasurementDataType* dataType = VMESIMPORT_DataType(AImport);
  if (!dataType) return;
  TVardokMeasurementDatabase mesDatabase(AImport.FDatabase);
  TBuildRun run{AImport, *dataType, mesDatabase, *AImportTable, *ASource};
  if (AImport.DestinationMesPoint().isEmpty()) {
    run.LinkColumn = FieldIndexOf(*AImportTable, AImport.MesPointLink()->LinkField());
    if (run.LinkColumn < 0) {
      AImport.SourceNotes << QStringLiteral("The source has no column \"%1\", which assigns its rows to measuring "
                                            "points: no row was imported.")
                                 .arg(AImport.MesPointLink()->LinkField());
      return;
    }
  }
  if (!SameText(dataType->Descriptor(), "$SI")) mesDatabase.MEASUREMENTS_CheckDataTypeStructures(*dataType);
  run.Settings.DateFormat = AImport.DataSource()->DateFormat();
  run.Settings.CutText = AImport.Options()->Validation()->CutText();
  run.ReadOptions();
  PrepareStructure(run);
  PrepareDestinations(run);
  PrepareExtensionItems(run);
  const bool search = !run.SampleImport() && PrepareSearchColumns(run);
  if (search) {
    LoadExistingRecords(run);
    BuildSearchIndex(run);
  }
  try {
    AWork(run);
  } catch (...) {
    AImport.FSearchIndex->Clear();
    throw;
  }
  AImport.FSearchIndex->Clear();
}

// The records of the rows AFrom up to (not including) ATo of Source into ImportData; the row
// after the last one built (ATo unless an abort stopped the build).
qint32 BuildRows(TBuildRun& ARun, qint32 AFrom, qint32 ATo) {
  TVClass_VMesImport& imp = ARun.Import;
  const qint32 count = ARun.Rows.RowCount();
  for (qint32 r = AFrom; r < ATo; ++r) {
    const qint32 number = ARun.RowOffset + r + 1;
    if (imp.OnPreviewProgress) imp.OnPreviewProgress(number, count);
    if (GlobalAbortFlag) return r;
    TVClass_Record& row = *ARun.Source.GetRecord(r);
    if (row.IsEmpty()) continue;
    ARun.RowNumber = number;
    BuildRecord(ARun, row);
  }
  return ATo;
}

// The checks of the built records and their state columns (without their codes unless
// AForPreview).
void CheckRows(TBuildRun& ARun, bool AForPreview = true) {
  if (ARun.SampleImport()) VMESIMPORT_FindExistingSamples(ARun.Import);
  if (!ARun.Import.Options()->Validation()->IgnorePlausibilityErrors())
    VMESIMPORT_CheckPlausibilities(ARun.Import, ARun.DataType);
  VMESIMPORT_FinishBuild(ARun.Import, ARun.DataType, AForPreview);
}

// Whether the records must be built as one table: the rules and formulas of a data type
// may count over all records of the import.
bool NeedsWholeTable(const TBuildRun& ARun) {
  const TVClass_MeasurementDescription& description = *ARun.MesDatabase.MeasurementDescription();
  const QString descriptor = ARun.DataType.Descriptor();
  return description.DATATYPE_COMPLEX_HasActiveFormulas(descriptor) ||
         (!ARun.Import.Options()->Validation()->IgnorePlausibilityErrors() &&
          description.DATATYPE_COMPLEX_HasValidationConditions(descriptor));
}

}  // namespace

// A source of one column whose heading (or first value, without a heading) holds a separator
// of delimited text: its lines were split by another separator than theirs, so that each is
// one value, and the summary says so.
void VMESIMPORT_NoteOneColumnSource(TVClass_VMesImport& AImport, const TVClass_Table& ASource) {
  if (ASource.FieldDefs()->Count() != 1) return;
  const bool header = AImport.DataSource()->FirstLineHeader();
  QString sample = header ? ASource.FieldDefs()->FieldDef(0)->Field_Name() : QString();
  if (!header && ASource.GetRecordCount() > 0) sample = ASource.GetRecord(0)->GetValue(0);
  const struct {
    QChar Separator;
    const char* Name;
  } separators[] = {{u';', "\";\""}, {u',', "\",\""}, {u'\t', "the tab"}, {u'|', "\"|\""}};
  for (const auto& s : separators)
    if (sample.contains(s.Separator)) {
      AImport.SourceNotes << QStringLiteral("The source was read as one column, although its lines hold %1 (\"%2\"): "
                                            "its separator is not the one it was read by, so none of its values "
                                            "reached a column of the import.")
                                 .arg(QLatin1String(s.Name), StrTruncateEllipsis(sample, 50));
      return;
    }
}

void TVClass_VMesImport::BuildDataTypeImportData(TVClass_Database* DataBase, TVClass_Table* ImportTable) {
  std::optional<TImportTableSource> source;
  if (ImportTable) source.emplace(*ImportTable);
  WithBuildRun(*this, DataBase, source ? &*source : nullptr, [](TBuildRun& ARun) {
    BuildRows(ARun, 0, ARun.Source.GetRecordCount());
    CheckRows(ARun);
  });
}

bool TVClass_VMesImport::ImportDataTypeData(TVClass_Database* DataBase, TVClass_Table* ImportTable,
                                            qint32 ARowsPerBatch) {
  if (!ImportTable) {
    BuildDataTypeImportData(DataBase, ImportTable);
    return ExecuteDataTypeImportData(ImportTable);
  }
  TImportTableSource source(*ImportTable);
  return ImportDataTypeData(DataBase, source, ARowsPerBatch);
}

bool TVClass_VMesImport::ImportDataTypeData(TVClass_Database* DataBase, TImportRowSource& ASource,
                                            qint32 ARowsPerBatch) {
  ASource.Rewind();
  if (FSampleTableStructure) {
    // The sample step looks at every record of the import at once: the whole source is one table.
    TImportBatch whole;
    ASource.NextBatch(std::numeric_limits<qint32>::max(), whole);
    BuildDataTypeImportData(DataBase, &ASource.Table());
    return ExecuteDataTypeImportData(&ASource.Table());
  }
  bool completed = true;
  bool streamed = false;
  WithBuildRun(*this, DataBase, &ASource, [&](TBuildRun& ARun) {
    streamed = true;
    const qint32 perBatch = NeedsWholeTable(ARun) ? std::numeric_limits<qint32>::max() : std::max(ARowsPerBatch, 1);
    const qint32 rows = ASource.RowsWithValues();
    VMESIMPORT_ProtocolHeader(*this);
    // Some five lines a record: the protocol grows once, not by copies of itself.
    ImportProtocol.reserve(ImportProtocol.size() + 5 * qsizetype(rows) + 1);
    bool first = true;
    bool buildAborted = false;
    ASource.Rewind();
    const auto nextBatch = [&]() -> bool {
      TImportBatch batch;
      if (buildAborted || !ASource.NextBatch(perBatch, batch)) return false;
      if (!std::exchange(first, false)) {
        // The records of the batch before are written: they go, and the next batch gets a
        // fresh table of the same structure.
        ImportData = TVClass_Table::CreateRoot();
        PrepareStructure(ARun);
      }
      ARun.RowOffset = batch.First - batch.Begin;
      buildAborted = BuildRows(ARun, batch.Begin, batch.End) < batch.End;
      // The batch is written next: its state columns go again unread.
      CheckRows(ARun, false);
      VMESIMPORT_RemoveStateColumns(*this);
      return true;
    };
    try {
      // The progress counts the rows that may be written: the records are known batch by batch.
      completed = VMESIMPORT_WriteBatches(*this, ARun.DataType, rows, nextBatch) && !buildAborted;
    } catch (...) {
      VMESIMPORT_ProtocolHeaderCounts(*this);
      throw;
    }
    VMESIMPORT_ProtocolHeaderCounts(*this);
    VMESIMPORT_ProtocolClose(*this, !completed);
  });
  // Without a usable input only the protocol's header and end are written, as after a build.
  return streamed ? completed : ExecuteDataTypeImportData(&ASource.Table());
}
