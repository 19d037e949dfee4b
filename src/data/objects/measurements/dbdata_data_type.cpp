// Loading the samples of one data type into memory.

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "core/process_values.h"
#include "core/shell_dialogs.h"
#include "core/sql_values.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "data/queries/selectors.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DBData_DataType, TV_Vardok, 1101)
VARDOK_IMPLEMENT_CLASS(TVClass_DBData_DataTypes, TV_Vardok, 1102, {0, "DBData_DataType", "TVClass_DBData_DataType"})

namespace {

constexpr qint32 kBatch = 100;

// Rows are read by explicit column lists in the order of the field list.
QString ColumnList(const TVClass_FieldDefs& AFields) {
  QStringList names;
  for (qint32 i = 0; i < AFields.Count(); ++i) names << AFields.GetFieldName(i);
  return names.join(u',');
}

// The time-range mode of a load window: the table's SMPDATE column and an appended
// copy of it carry the window's start and end as the parameter record of the read.
struct TTimeRangeParams {
  qint32 StartField = -1;
  qint32 EndField = -1;
  QString Condition() const {
    if (EndField < 0) return {};
    return QStringLiteral(" AND ((SMPDATE>=:P%1) AND (SMPDATE<:P%2))").arg(StartField).arg(EndField);
  }
  void AddParameterRecord(TVClass_Table& ATable, const TVClass_MesdataDataTypeInfo* AInfo) const {
    if (EndField < 0) return;
    TVClass_Record* r = ATable.AppendRecord();
    const bool stamp = ATable.FieldDefs()->FieldDef(StartField)->FieldTypeType() == vardft_TimeStamp;
    for (const auto& [field, value] : {std::pair{StartField, AInfo->FLoadMinDate}, std::pair{EndField, AInfo->FLoadMaxDate}})
      stamp ? r->SetValueTimeStamp(field, value) : r->SetValueDate(field, value);
  }
};

TTimeRangeParams PrepareTimeRange(TVClass_Table& ATable, const TVClass_MesdataDataTypeInfo* AInfo) {
  TTimeRangeParams p;
  if (!AInfo || AInfo->FLoadMode != dtlm_timerange) return p;
  TVClass_FieldDefs* fields = ATable.FieldDefs();
  p.StartField = fields->FindFieldIndex(QStringLiteral("SMPDATE"));
  if (p.StartField < 0) return p;
  fields->AddClassCopyToCollection(fields->FieldDef(p.StartField));
  p.EndField = fields->Count() - 1;
  return p;
}

// A table of the fields of AFields that AUsed keeps, in their order: a read selects no
// column its records do not take.
std::unique_ptr<TVClass_Table> TableOfUsedFields(const TVClass_FieldDefs& AFields,
                                                 const std::function<bool(qint32)>& AUsed) {
  auto table = TVClass_Table::CreateRoot();
  for (qint32 i = 0; i < AFields.Count(); ++i)
    if (AUsed(i)) table->FieldDefs()->AddClassCopyToCollection(AFields.FieldDef(i));
  return table;
}

bool HasExponentField(const TVClass_FieldDefs& AFields) {
  const std::vector<quint8> switches = TVClass_Record::MesLoadFieldSwitches(AFields);
  return std::any_of(switches.begin(), switches.end(),
                     [](quint8 ASwitches) { return ASwitches & TVClass_Record::kMesLoadExponent; });
}

// The order of sample ids a register read mostly gives: shorter before longer, then by character.
bool SampleIdBefore(const QString& A, const QString& B) { return A.size() != B.size() ? A.size() < B.size() : A < B; }

// A read's rows handed one at a time, in one reused row, to a handler: a load takes
// each stored row into its own records without first building a table of them all.
class TRowStream final : public IVardokTable {
 public:
  // The handler may take the row's texts: the row is cleared after.
  using THandler = std::function<void(TVClass_Record&)>;
  TRowStream(const TVClass_FieldDefs& AFields, THandler AOnRow) : FOnRow(std::move(AOnRow)) {
    FTable->FieldDefs()->AssignClass(&AFields);
    FRow = FTable->AppendRecord();
  }
  TRowStream(const TRowStream&) = delete;
  TRowStream& operator=(const TRowStream&) = delete;
  ~TRowStream() = default;

  // The rows of the select, each read into the row and handed on before the next.
  void Read(TVDOBASDatabase& AGateway, const QString& ASQL, qint32 AColumns) {
    FPending = false;
    AGateway.VDO_ReadRowsInto(ASQL, *this, AColumns);
    HandPending();
  }

  IVardokRecord* AppendRecord_Intf(qint32) override {
    HandPending();
    FPending = true;
    return FRow;
  }
  IVardokRecord* GetRecord_Intf(qint32) const override { return nullptr; }
  qint32 GetRecordCount() const override { return 0; }
  void DeleteRecord(qint32) override {}
  IVardokRecord* FindRecordByFieldValue(qint32, const QString&) const override { return nullptr; }
  void ClearRecords() override {}
  IVardokFieldDefs* GetFieldDefs_Intf() const override { return FTable->GetFieldDefs_Intf(); }
  // The row is the load's own: its numbers need no text until someone asks for one.
  bool TakesNumbersAsNumbers() const override { return true; }

 private:
  void HandPending() {
    if (!FPending) return;
    FPending = false;
    FOnRow(*FRow);
    FRow->Clear();
  }

  THandler FOnRow;
  std::unique_ptr<TVClass_Table> FTable = TVClass_Table::CreateRoot();
  TVClass_Record* FRow = nullptr;
  bool FPending = false;
};

// The rows of a select over a table of the fields, each handed to AOnRow. A time-range
// window binds its dates through the parameter row of a read table; other reads stream.
void ReadRows(TVDOBASDatabase& AGateway, const QString& ASQL, TVClass_Table& AFields,
              const TTimeRangeParams& ARange, const TVClass_MesdataDataTypeInfo* AInfo,
              const TRowStream::THandler& AOnRow) {
  const qint32 columnCount = AFields.FieldDefs()->Count();
  if (ARange.EndField < 0) {
    TRowStream(*AFields.FieldDefs(), AOnRow).Read(AGateway, ASQL, columnCount);
    return;
  }
  AFields.ClearRecords();
  ARange.AddParameterRecord(AFields, AInfo);
  AGateway.ReadTableContent(ASQL, AFields, columnCount, {});
  for (qint32 i = 0; i < AFields.GetRecordCount(); ++i) AOnRow(*AFields.GetRecord(i));
  AFields.ClearRecords();
}

}  // namespace

const TVClass_MeasurementDataType* GlobalMeasurementDataType(const QString& ADescriptor) {
  return VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ADescriptor)
                                      : nullptr;
}

// ---- TVClass_DBData_DataType ---------------------------------------------------------------

void TVClass_DBData_DataType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  LoadedDataTypeTable = TVClass_Table::CreateRuntime(this);
  CalculatedComplexTable = TVClass_Table::CreateRuntime(this);
  StateLoaded = false;
}

void TVClass_DBData_DataType::FreeRuntimeData() {
  UnLoadMesdataDataType(true);
  CalculatedComplexTable.reset();
  LoadedDataTypeTable.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DBData_DataType::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_DBData_DataType*>(Source);
  if (!s) return;
  FDataTypeDesc = s->FDataTypeDesc;
  StateLoaded = s->StateLoaded;
  LoadedDataTypeTable->AssignClass(s->LoadedDataTypeTable.get());
  CalculatedComplexTable->AssignClass(s->CalculatedComplexTable.get());
}

void TVClass_DBData_DataType::InitializeDataType(const TVClass_MeasurementDataType& ADataType,
                                                 bool AAssignTableStructures) {
  FDataTypeDesc = ADataType.Descriptor();
  if (AAssignTableStructures)
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(LoadedDataTypeTable->FieldDefs(), dtfltp_CompleteTable);
}

void TVClass_DBData_DataType::UnLoadMesdataDataType(bool ARemoveInfoLoader) {
  if (LoadedDataTypeTable) LoadedDataTypeTable->ClearRecords();
  if (ARemoveInfoLoader) DataTypeInfoLoader.reset();
  StateLoaded = false;
}

void TVClass_DBData_DataType::InitDataTypeInfoLoader(const TVClass_MeasurementDataType& ADataType,
                                                     TVardokMeasurementDatabase& ADatabase, const QStringList& AIDs) {
  if (DataTypeInfoLoader) return;
  DataTypeInfoLoader = std::make_unique<TVClass_MesdataDataTypeInfoLoader>(&ADataType, ADatabase.Gateway());
  TVClass_MesdataDataTypeInfo* info = DataTypeInfoLoader->DataTypeInfo();
  info->FUseTimeStamp = ADataType.INFO_UseTimeStamp();
  info->FIDs = AIDs;
  if (const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor())) {
    info->InitialRecordCount = global->LoadOptions()->InitiallyRecordCount();
    info->FBuildMesFrequency = global->LoadOptions()->BuildMesFrequency();
  }
}

void TVClass_DBData_DataType::LoadDataType(TVardokMeasurementDatabase& ADatabase,
                                           const TVClass_MeasurementDataType& ADataType, const QString& AID,
                                           TMESLoadOptions AMESLoadOptions, const TVClass_Selectors* ASelectors,
                                           const QString& AUnitSystem, TVClass_MesdataDataTypeInfo* ARangeSetting) {
  LoadDataType(ADatabase, ADataType, QStringList{AID}, AMESLoadOptions, ASelectors, AUnitSystem, ARangeSetting);
}

void TVClass_DBData_DataType::LoadDataType(TVardokMeasurementDatabase& ADatabase,
                                           const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                                           TMESLoadOptions AMESLoadOptions, const TVClass_Selectors* ASelectors,
                                           const QString& AUnitSystem, TVClass_MesdataDataTypeInfo* ARangeSetting) {
  TVClass_MesdataDataTypeInfo* info = DataTypeInfoLoader ? DataTypeInfoLoader->DataTypeInfo() : ARangeSetting;
  if (DataTypeInfoLoader) {
    info->FStartLoadTime = DateTimeValueFromQt(QDateTime::currentDateTime());
    info->FStartFreeMem = quint64(quint32(GetFreeMemorySize()));
    info->FStartUsedMem = quint64(quint32(GetAllocatedMemorySize()));
  }
  const bool heldRecords = LoadedDataTypeTable->GetRecordCount() > 0;
  if (!LoadMESData(ADatabase, ADataType, AIDs, AMESLoadOptions, info)) {
    UnLoadMesdataDataType(!(AMESLoadOptions & (1u << mlopt_IntervalChanged)));
    return;
  }
  TVClass_Table& table = *LoadedDataTypeTable;
  for (qint32 i = 0; ASelectors && i < ASelectors->Count(); ++i) {
    const TVClass_Selector* s = ASelectors->Selector(i);
    if (!s->SelectionObject().isEmpty() && s->SelectionObject().compare(FDataTypeDesc, Qt::CaseInsensitive) != 0)
      continue;
    const QString multi = ADatabase.Gateway()->MultiJoker(), single = ADatabase.Gateway()->SingleJoker();
    table.MakeSelection(s->GetExpression(), multi.isEmpty() ? u'%' : multi.at(0), single.isEmpty() ? u'_' : single.at(0));
  }
  if (ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex() != -1) CalculateOffsetDepths(ADatabase, ADataType);
  if (!AUnitSystem.isEmpty()) table.UNITSYSTEM_ConvertValues(AUnitSystem, {});
  // The internal form differs only for exponent fields and for values with an extension: a
  // load into an empty table that read neither has nothing to rewrite in its records.
  if ((AMESLoadOptions & (1u << mlopt_InterpreteNumeric)) &&
      (heldRecords || FExtensionsRead || HasExponentField(*table.FieldDefs())))
    table.MakeMesLoadInterpretation();
  if ((AMESLoadOptions & (1u << mlopt_SortByDepth)) && ADataType.MESPARAM_DATTYPE_HasOffsetField()) {
    qint32 depth = table.FindFieldIndex(QStringLiteral("DEPTH"));
    if (depth < 0) depth = table.FindFieldIndex(QStringLiteral("VDEPTH"));
    if (depth >= 0) table.SortByField(depth);
  }
  if (DataTypeInfoLoader) {
    info->FEndLoadTime = DateTimeValueFromQt(QDateTime::currentDateTime());
    info->FEndUsedMem = quint64(quint32(GetAllocatedMemorySize()));
    info->CalculateRecordStatistic(table.GetRecordCount());
  }
  StateLoaded = true;
}

bool TVClass_DBData_DataType::LoadMESData(TVardokMeasurementDatabase& ADatabase,
                                          const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                                          TMESLoadOptions AOptions, const TVClass_MesdataDataTypeInfo* AInfo) {
  FExtensionsRead = false;
  if (AIDs.isEmpty()) return true;
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  if (LoadedDataTypeTable->FieldDefs()->Count() == 0)
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(LoadedDataTypeTable->FieldDefs(), dtfltp_CompleteTable);
  // The loaded table presents itself as the data type (table type 17).
  TVClass_TableDescription* description = LoadedDataTypeTable->GetTableStructure()->Description();
  description->DisplayName_LocalizeStrings()->AssignClass(ADataType.DisplayName_LocalizeStrings());
  description->SetTab_Desc(ADataType.Descriptor());
  description->SetTab_Type(17);
  const qint32 firstRead = LoadedDataTypeTable->GetRecordCount();
  const bool idsRise = LoadMESREG(ADatabase, ADataType, AIDs, AOptions, AInfo);
  if (GlobalAbortFlag) return false;
  if (LoadedDataTypeTable->GetRecordCount() > 0) {
    QStringList ids = AIDs;
    if (ADatabase.Gateway()->VDO_StringContainsWildCard(AIDs.first())) {
      ids.clear();
      const qint32 field = (AOptions & (1u << mlopt_LoadSMPIds)) ? 2 : 0;
      for (qint32 i = 0; i < LoadedDataTypeTable->GetRecordCount(); ++i) {
        const QString v = LoadedDataTypeTable->GetRecord(i)->GetValue(field);
        if (!ids.contains(v)) ids.append(v);
      }
    }
    FExtensionsRead = LoadMESTables(ADatabase, ADataType, ids, firstRead, idsRise, AOptions, AInfo);
    if (GlobalAbortFlag) {
      LoadedDataTypeTable->ClearRecords();
      return false;
    }
    SortAndRegroup(ADataType, AIDs, AOptions);
  }
  return true;
}

bool TVClass_DBData_DataType::LoadMESREG(TVardokMeasurementDatabase& ADatabase,
                                         const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                                         TMESLoadOptions AOptions,
                                         const TVClass_MesdataDataTypeInfo* AInfo) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  const bool wildcard = gw.VDO_StringContainsWildCard(AIDs.first());
  if (wildcard && AIDs.size() > 1) throw std::runtime_error("Internal Error: 5A51/150212");
  const bool bySMPID = AOptions & (1u << mlopt_LoadSMPIds);
  // The register's columns of the loaded records' fields 0 to 7; only those are read (its
  // data type the condition fixes), in the register's order.
  static constexpr const char* kTaken[] = {"INVID",   "INV_TYPE", "SMPID",    "SMPNAME",
                                           "SMPDATE", "SMPTIME",  "PARSMPID", "VARDOKGUID"};
  const auto full = TVClass_DBData_Measurements::MESREG_BuildTable(ADatabase, ADataType);
  std::vector<bool> taken(size_t(full->FieldDefs()->Count()), false);
  for (const char* name : kTaken)
    if (const qint32 i = full->FindFieldIndex(QString::fromLatin1(name)); i >= 0) taken[size_t(i)] = true;
  const auto reg = TableOfUsedFields(*full->FieldDefs(), [&](qint32 I) { return taken[size_t(I)]; });
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor());
  const bool down = global && global->SortField().isEmpty() && global->SortFieldDown();
  QString order = down ? QStringLiteral("INVID,SMPDATE DESC") : QStringLiteral("INVID,SMPDATE");
  if (!ADataType.INFO_UseTimeStamp()) order += down ? QStringLiteral(",SMPTIME DESC") : QStringLiteral(",SMPTIME");
  const QString typeCondition = QStringLiteral("(DAT_TYPE = ") + StrQuoteSQLText(ADataType.Descriptor()) + u')';
  const TVClass_FieldDefs* rf = reg->FieldDefs();
  const QString columns = ColumnList(*rf);
  // The columns read of the loaded records' fields 0 to 7 (-1: none).
  std::array<qint32, 8> from{};
  for (size_t k = 0; k < from.size(); ++k) from[k] = rf->FindFieldIndex(QString::fromLatin1(kTaken[k]));
  const TTimeRangeParams range = PrepareTimeRange(*reg, AInfo);
  // A text equal to the previous record's (the id, its type, often date and time) is
  // shared with it rather than kept once more per record; any other is taken from the
  // row, which is cleared after.
  const TVClass_Record* previous = nullptr;
  static const QString kNone;
  // Whether the sample ids rise, judged while each record is new (a walk over all of
  // them afterwards waits on every record once more).
  bool rising = true;
  auto takeRow = [&](TVClass_Record& r) {
    if (GlobalAbortFlag) return;
    TVClass_Record* m = LoadedDataTypeTable->AppendRecord();
    for (qint32 f = 0; f < qint32(from.size()); ++f) {
      if (from[size_t(f)] < 0) continue;
      TMEMClass_RecordValue* v = r.MEMValues.GetRecordValue(from[size_t(f)]);
      if (!v || v->Value.isEmpty()) continue;
      // The record is new and each field comes once: appended without a search.
      if (const QString& before = previous ? previous->ValueText(f) : kNone; v->Value == before)
        m->AddValue(f, before);
      else
        m->AddValue(f, std::move(v->Value.Edit()));
    }
    m->SetRecordState(trst_read);
    rising = rising && (!previous || SampleIdBefore(previous->ValueText(2), m->ValueText(2)));
    previous = m;
  };
  for (qint32 start = 0; start < AIDs.size() && !GlobalAbortFlag; start += kBatch) {
    const QStringList batch = AIDs.mid(start, kBatch);
    QString ids;
    if (wildcard) {
      // The pattern is a literal of its own: quotes are doubled.
      ids = QStringLiteral("INVID LIKE ") + StrQuoteSQLText(batch.first().left(16));
    } else {
      ids = bySMPID ? TVClass_MeasurementDescription::SQL_GetClauselSMPIDList(batch)
                    : TVClass_MeasurementDescription::SQL_GetClauselINVIDList(batch);
    }
    const QString sql = gw.VDO_CreateSimpleSelect(ADatabase.TableName(QStringLiteral("MESREG")), false, columns,
                                                  u'(' + ids + QStringLiteral(") AND ") + typeCondition +
                                                      range.Condition(),
                                                  order);
    ReadRows(gw, sql, *reg, range, AInfo, takeRow);
  }
  if (GlobalAbortFlag) LoadedDataTypeTable->ClearRecords();
  return rising;
}

bool TVClass_DBData_DataType::LoadMESTables(TVardokMeasurementDatabase& ADatabase,
                                            const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                                            qint32 AFirstRead, bool AIdsRise, TMESLoadOptions AOptions,
                                            const TVClass_MesdataDataTypeInfo* AInfo) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  const bool bySMPID = AOptions & (1u << mlopt_LoadSMPIds);
  const bool withExt = AOptions & (1u << mlopt_LoadExtMesVal);
  QHash<quint32, qint32> paramMap;
  ADataType.FIELDDEFS_GetParamIDMap(paramMap);
  TVClass_Table& loaded = *LoadedDataTypeTable;
  const QString wildcardPattern = gw.VDO_StringContainsWildCard(AIDs.first()) ? AIDs.first() : QString();

  // The rows of a value table of the condition, each handed to the handler AOnRowOf makes
  // for the fields read and the table's own; ATimeRange: the table's SMPDATE restricted to
  // the load window (TAB01); AUsed (when given) the table's columns read.
  using TUsedColumn = std::function<bool(const TVClass_FieldDefs&, qint32)>;
  auto readRows = [&](const QString& ADescriptor, const QString& ACondition, bool AOrdered, bool ATimeRange,
                      const TUsedColumn& AUsed, auto&& AOnRowOf) {
    const TVClass_FieldDefs* f = ADatabase.DataTypeTableFields(ADescriptor);
    if (!f) return;
    std::unique_ptr<TVClass_Table> t;
    if (AUsed) {
      t = TableOfUsedFields(*f, [&](qint32 I) { return AUsed(*f, I); });
    } else {
      t = TVClass_Table::CreateRoot();
      t->FieldDefs()->AssignClass(f);
    }
    const QString columns = ColumnList(*t->FieldDefs());
    if (ADataType.INFO_UseTimeStamp())
      if (TVClass_FieldDef* date = t->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")))
        date->SetFieldTypeType(vardft_TimeStamp);
    const TTimeRangeParams range = ATimeRange ? PrepareTimeRange(*t, AInfo) : TTimeRangeParams{};
    const QString sql = gw.VDO_CreateSimpleSelect(ADatabase.TableName(ADescriptor), false, columns,
                                                  ACondition + range.Condition(),
                                                  AOrdered ? QStringLiteral("SMPID") : QString());
    ReadRows(gw, sql, *t, range, AInfo, AOnRowOf(*t->FieldDefs(), *f));
  };
  // The loaded record of a stored row's sample; nil for a sample not loaded. The value
  // rows mostly come in the register's order: when each loaded record has a sample id of
  // its own, the record of the last row and the one after it are tried first. The
  // register read mostly gives the ids in ascending order (shorter before longer, then
  // by character), which makes them distinct and lets a binary search find the rest;
  // otherwise an id's record is the last of the read ones that carries it, by hash.
  const qint32 loadedCount = loaded.GetRecordCount();
  const auto idOf = [&](qint32 I) -> const QString& { return loaded.GetRecord(I)->ValueText(2); };
  // With the register's records alone loaded, the register read tells whether their ids rise.
  const bool ascending = AFirstRead == 0 && AIdsRise;
  QHash<QString, qint32> byId;
  if (!ascending)
    for (qint32 i = AFirstRead; i < loadedCount; ++i) byId.insert(loaded.GetRecord(i)->GetValue(2), i);
  const bool ownIds = ascending || (AFirstRead == 0 && byId.size() == loadedCount);
  qint32 last = -1;
  auto loadedOf = [&](const TVClass_Record& ARow, qint32 ASMPIDField) -> TVClass_Record* {
    const QString& id = ARow.ValueText(ASMPIDField);
    for (qint32 i = qMax(last, 0); ownIds && i <= last + 1 && i < loadedCount; ++i)
      if (TVClass_Record* m = loaded.GetRecord(i); m->ValueText(2) == id) {
        last = i;
        return m;
      }
    if (ascending) {
      qint32 lo = 0, hi = loadedCount;
      while (lo < hi) {
        const qint32 mid = lo + (hi - lo) / 2;
        if (SampleIdBefore(idOf(mid), id)) lo = mid + 1;
        else hi = mid;
      }
      if (lo == loadedCount || idOf(lo) != id) return nullptr;
      last = lo;
      return loaded.GetRecord(lo);
    }
    const auto pos = byId.constFind(id);
    if (pos == byId.constEnd()) return nullptr;
    last = *pos;
    return loaded.GetRecord(*pos);
  };
  // One parameter's value per row (TABVAL, TABTXT, TABDAT, TAB02).
  bool extensionsRead = false;
  auto parameterRows = [&](const TVClass_FieldDefs& AFields, const TVClass_FieldDefs&) -> TRowStream::THandler {
    const qint32 fSMPID = AFields.FindFieldIndex(QStringLiteral("SMPID"));
    const qint32 fDesc = AFields.FindFieldIndex(QStringLiteral("PARAM_DESC"));
    qint32 fValue = -1;
    for (const char* v : {"MESVALUE", "MESTEXT", "MESDATE"})
      if (fValue < 0) fValue = AFields.FindFieldIndex(QString::fromLatin1(v));
    std::vector<std::pair<qint32, qint32>> ext;  // column, item
    for (qint32 c = 0; withExt && c < AFields.Count(); ++c) {
      const QString name = AFields.GetFieldName(c);
      for (const TMesValueExtensionType& t : MesValueExtensionTypes)
        if (c != fValue && name.compare(QString::fromUtf16(t.MVExt_Type), Qt::CaseInsensitive) == 0)
          ext.emplace_back(c, t.MVExt_Value);
    }
    return [&, fSMPID, fDesc, fValue, ext](const TVClass_Record& r) {
      bool ok = false;
      const quint32 id = r.ValueText(fDesc).mid(3, 5).toUInt(&ok);
      if (!ok || id < 1 || !paramMap.contains(id)) return;
      TVClass_Record* m = loadedOf(r, fSMPID);
      if (!m) return;
      const qint32 field = paramMap.value(id);
      // The first row's value wins; the marks are taken all the same, as a sample row of the
      // small data model holds the value and its value row only the marks.
      if (fValue >= 0 && m->ValueText(field).isEmpty()) m->SetValue(field, r.ValueText(fValue));
      for (const auto& [column, item] : ext) {
        const QString& v = r.ValueText(column);
        if (v.isEmpty() || v == u"0") continue;
        m->GetValueExtWrite(field)->SetExtensionValue(item, v);
        extensionsRead = true;
      }
    };
  };
  // The sample's values side by side (TAB01): stored column c is loaded field c + 2; of the
  // sample's own columns (0 to 5) only its id and date (for a load window) are read.
  const auto sampleColumn = [](const TVClass_FieldDefs& AStored, qint32 AColumn) {
    const QString& name = AStored.GetFieldName(AColumn);
    return AColumn >= 6 || name.compare(u"SMPID", Qt::CaseInsensitive) == 0 ||
           name.compare(u"SMPDATE", Qt::CaseInsensitive) == 0;
  };
  // The loaded records that took a row of values in this read: a register record holds
  // fields 0 to 7 only, so its first row's values are appended without a search.
  std::vector<bool> filled(size_t(loadedCount), false);
  auto sampleRows = [&](const TVClass_FieldDefs& AFields, const TVClass_FieldDefs& AStored) -> TRowStream::THandler {
    const qint32 fSMPID = AFields.FindFieldIndex(QStringLiteral("SMPID"));
    // The loaded field of each column read; -1 for the sample's own.
    std::vector<qint32> target(size_t(AFields.Count()), -1);
    for (qint32 k = 0; k < AFields.Count(); ++k)
      if (const qint32 c = AStored.FindFieldIndex(AFields.GetFieldName(k)); c >= 6) target[size_t(k)] = c + 2;
    return [&, fSMPID, target](const TVClass_Record& r) {
      TVClass_Record* m = loadedOf(r, fSMPID);
      if (!m) return;
      const bool fresh = last >= AFirstRead && !filled[size_t(last)];
      if (fresh) filled[size_t(last)] = true;
      for (qint32 i = 0; i < r.ValueCount(); ++i) {
        const TMEMClass_RecordValue* v = r.GetRecordValueAt(i);
        const qint32 field = v->FieldIndex() < target.size() ? target[v->FieldIndex()] : -1;
        if (field < 0 || v->Value.isEmpty()) continue;
        // The value as it is kept: a number read stays a number.
        if (fresh) {
          m->AddRecordValue(field, QString());
          m->GetRecordValueAt(m->ValueCount() - 1)->Value = v->Value;
        } else {
          m->ValueNeeded(field)->Value = v->Value;
        }
      }
    };
  };

  for (qint32 start = 0; start < AIDs.size() && !GlobalAbortFlag; start += kBatch) {
    const QStringList batch = AIDs.mid(start, kBatch);
    QString condition;
    if (!wildcardPattern.isEmpty()) condition = QStringLiteral("INVID LIKE ") + StrQuoteSQLText(wildcardPattern.left(16));
    else condition = bySMPID ? TVClass_MeasurementDescription::SQL_GetClauselSMPIDList(batch)
                             : TVClass_MeasurementDescription::SQL_GetClauselINVIDList(batch);
    condition = u'(' + condition + u')';
    if (ADataType.Option_SDM()) {
      readRows(ADataType.INFO_TableTab01(), condition, false, true, sampleColumn, sampleRows);
      if (withExt) readRows(ADataType.INFO_TableTab02(), condition, true, false, nullptr, parameterRows);
    } else {
      for (const QString& t : {ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(), ADataType.INFO_TableTabDat()})
        readRows(t, condition, true, false, nullptr, parameterRows);
    }
    if (!wildcardPattern.isEmpty()) break;
  }
  return extensionsRead;
}

void TVClass_DBData_DataType::SortAndRegroup(const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs,
                                             TMESLoadOptions AOptions) {
  TVClass_Table& table = *LoadedDataTypeTable;
  const qint32 offset = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  if (offset >= 0) {
    table.SortByField(0, offset);
  } else if (const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor());
             global && !global->SortField().isEmpty()) {
    const qint32 field = table.FindFieldIndex(StrGetLastEnclosed(global->SortField(), u'[', u']'));
    if (field >= 0) table.SortByField(0, field, global->SortFieldDown(), false);
  }
  if (AIDs.size() <= 1) return;
  // The records in the order of the id list; records of no id are dropped.
  const qint32 field = (AOptions & (1u << mlopt_LoadSMPIds)) ? 2 : 0;
  const qint32 n = table.GetRecordCount();
  QHash<QString, QList<qint32>> byId;
  for (qint32 i = 0; i < n; ++i) byId[table.GetRecord(i)->GetValue(field)].append(i);
  std::vector<qint32> order;
  for (const QString& id : AIDs) {
    for (qint32 i : byId.value(id)) order.push_back(i);
    byId.remove(id);
  }
  auto regrouped = TVClass_Table::CreateRoot();
  regrouped->FieldDefs()->AssignClass(table.FieldDefs());
  for (qint32 i : order) regrouped->AddRecord(table.GetRecord(i));
  table.ClearRecords();
  for (qint32 i = 0; i < regrouped->GetRecordCount(); ++i) table.AddRecord(regrouped->GetRecord(i));
}

void TVClass_DBData_DataType::CalculateOffsetDepths(TVardokMeasurementDatabase& ADatabase,
                                                    const TVClass_MeasurementDataType& ADataType) {
  TVClass_Table& table = *LoadedDataTypeTable;
  const qint32 offset = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  qint32 depth = table.FindFieldIndex(QStringLiteral("DEPTH"));
  if (depth < 0) depth = table.FindFieldIndex(QStringLiteral("VDEPTH"));
  const qint32 invid = table.FindFieldIndex(QStringLiteral("INVID"));
  if (table.GetRecordCount() == 0 || offset < 0 || depth < 0 || invid < 0) return;
  const TVClass_ObjectTypeDefinitions* definitions =
      ADatabase.ObjectTypeDefinitions() ? ADatabase.ObjectTypeDefinitions() : GlobalObjectTypeDefinitions();
  std::unique_ptr<TVardokObjectDatabase> objects =
      ADatabase.Database() ? std::make_unique<TVardokObjectDatabase>(ADatabase.Database())
                           : std::make_unique<TVardokObjectDatabase>(ADatabase.Gateway(), definitions);
  auto cache = TVClass_VardokObjectsCache::CreateRoot();
  const TLTO_TabSet samples = MakeTabSet({9});
  // An object without a registry row has no samples: its records keep their depth.
  QHash<QString, bool> registered;
  for (qint32 i = 0; i < table.GetRecordCount(); ++i) {
    TVClass_Record* r = table.GetRecord(i);
    const QString id = r->GetValue(invid);
    QString project;
    qint32 number = 0;
    if (!SplitObjectKey(id, project, number)) continue;
    const QString key = id.left(10);
    if (!registered.contains(key)) {
      TObjectLOCRegistry row;
      registered.insert(key, objects->OBJECT_ReadLOCREG(project, number, row));
    }
    if (!registered.value(key)) continue;
    TVClass_VardokObject* object = cache->FormelVardokObjectNeeded(*objects, id, samples);
    if (!object) continue;
    for (TVClass_Table* t : object->ObjectDataTables()) {
      if (t->GetTableStructure()->Description()->Tab_Type() != 9) continue;
      const TVClass_Record* sample = t->FindRecordByINVID(id);
      if (!sample) continue;
      const double top = sample->GetValueReal(QStringLiteral("INVZBEG"));
      const double cm = r->GetValueReal(offset);
      if (std::isfinite(top) && std::isfinite(cm)) r->SetValueReal(depth, top + cm / 100.0);
      break;
    }
  }
}

void TVClass_DBData_DataType::GetChildSMPIDs(TVardokMeasurementDatabase& ADatabase, const QString& ADataTypeDescriptor,
                                             qint64 AParentSMPID, QStringList& AList) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  ADatabase.MESREGFields();
  const QString sql = gw.VDO_CreateSimpleSelect(
      ADatabase.TableName(QStringLiteral("MESREG")), false, QStringLiteral("SMPID"),
      QStringLiteral("(PARSMPID=") + QString::number(AParentSMPID) + QStringLiteral(") AND (DAT_TYPE=") +
          StrQuoteSQLText(ADataTypeDescriptor) + u')',
      QString());
  gw.ReadFieldValues(sql, AList);
}

void TVClass_DBData_DataType::GetLoadedInvidList(QStringList& AList) const {
  for (qint32 i = 0; i < LoadedDataTypeTable->GetRecordCount(); ++i) {
    const QString invid = LoadedDataTypeTable->GetRecord(i)->GetValue(0);
    if (!AList.contains(invid)) AList.append(invid);
  }
}

void TVClass_DBData_DataType::RefreshSMPIds(TVardokMeasurementDatabase& ADatabase,
                                            const TVClass_MeasurementDataType& ADataType, const QStringList& ASMPIDs,
                                            TMESLoadOptions AOptions) {
  TVClass_Table& table = *LoadedDataTypeTable;
  for (qint32 i = table.GetRecordCount() - 1; i >= 0; --i)
    if (ASMPIDs.contains(table.GetRecord(i)->GetValue(2), Qt::CaseInsensitive)) table.DeleteRecord(i);
  auto fresh = TVClass_DBData_DataType::CreateLocal();
  fresh->InitializeDataType(ADataType, true);
  fresh->LoadDataType(ADatabase, ADataType, ASMPIDs, AOptions | (1u << mlopt_LoadSMPIds));
  for (qint32 i = 0; i < fresh->LoadedDataTypeTable->GetRecordCount(); ++i)
    table.AddRecord(fresh->LoadedDataTypeTable->GetRecord(i));
}

void TVClass_DBData_DataType::VardokClassNeeded(TV_Vardok& AObject, qint32 AFieldIndex) const {
  if (LoadedDataTypeTable->GetRecordCount() == 0) return;
  const QString xml = LoadedDataTypeTable->GetRecord(0)->GetValue(AFieldIndex);
  if (!xml.isEmpty()) AObject.LoadFromClassXMLString(xml);
}

void TVClass_DBData_DataType::ReduceToRange(double ARangeStart, double ARangeEnd) {
  TVClass_Table& table = *LoadedDataTypeTable;
  for (qint32 i = table.GetRecordCount() - 1; i >= 0; --i) {
    const double t = table.GetRecord(i)->GetValueTimeStamp(4, 5);
    if (t < ARangeStart || t >= ARangeEnd) table.DeleteRecord(i);
  }
}

// ---- TVClass_DBData_DataTypes --------------------------------------------------------------

void TVClass_DBData_DataTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DBData_DataType::StaticClass());
}

void TVClass_DBData_DataTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DBData_DataType::StaticClass();
}

TVClass_DBData_DataType* TVClass_DBData_DataTypes::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_DBData_DataType*>(CollectionItemClass(AIndex));
}

TVClass_DBData_DataType* TVClass_DBData_DataTypes::FindMesdataDataType(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Item(i)->FDataTypeDesc.compare(ADescriptor, Qt::CaseInsensitive) == 0) return Item(i);
  return nullptr;
}

TVClass_DBData_DataType* TVClass_DBData_DataTypes::NeedMesdataDataType(const TVClass_MeasurementDataType& ADataType,
                                                                       bool AAssignTableStructures) {
  if (TVClass_DBData_DataType* e = FindMesdataDataType(ADataType.Descriptor())) return e;
  auto* e = AddClassToCollection<TVClass_DBData_DataType>();
  e->InitializeDataType(ADataType, AAssignTableStructures);
  return e;
}

bool TVClass_DBData_DataTypes::HasLoadedMesdataDataType(const QString& ADescriptor) const {
  const TVClass_DBData_DataType* e = FindMesdataDataType(ADescriptor);
  return e && e->StateLoaded;
}

TVClass_DBData_DataType* TVClass_DBData_DataTypes::FindLoadedMesdataDataType(const QString& ADescriptor) const {
  TVClass_DBData_DataType* e = FindMesdataDataType(ADescriptor);
  return e && e->StateLoaded ? e : nullptr;
}

void TVClass_DBData_DataTypes::UnloadMesdataDataTypes() {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->UnLoadMesdataDataType(true);
}
