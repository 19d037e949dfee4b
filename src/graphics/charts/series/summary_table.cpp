// The linked summary table of the measurement-data cache: the records of several
// data types of each id side by side, one row per sample, date or depth offset,
// followed by the master data of the object the ids belong to.

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "core/real_numbers.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/record_moves.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Chooses the field whose text joins the records of two data types: the sample name or the sample
// date. A data type with an offset field links by that field instead, whatever this value says.
enum TIDO_LinkType : quint8 { tidolt_smpname = 0, tidolt_smpdate = 1 };

// Serves as sort key and as mark: it puts the data types that describe a state behind the others,
// and parts carrying it never start a row, they only complete rows started by others.
constexpr qint32 kStateIndex = 999;
// Both columns are positions within a data type's own records, not within the summary row, where
// the part's SumStrStart would have to be added.
constexpr qint32 kSMPNAMEColumn = 3;
constexpr qint32 kSMPDATEColumn = 4;

void LogProblem(const QString& AWhat, const QString& AText, const std::exception& AError) {
  qWarning().noquote() << QStringLiteral("Summary table: %1 \"%2\": %3").arg(AWhat, AText, QString::fromUtf8(AError.what()));
}

// The records of one data type for the id being linked. Records are consumed by
// marking them; a queue per link value keeps the unconsumed ones in table order,
// so each lookup of "the first record whose link text is V" costs constant time.
struct TIDO_LinkPart {
  QString DatTypeDesc;
  const TVClass_MeasurementDataType* RootDatType = nullptr;
  // Borrowed: it points to the loaded records, to the joined table kept in the cache entry, or to
  // OwnedData. It is null while the current id has no entry for this data type.
  const TVClass_Table* PartData = nullptr;
  std::unique_ptr<TVClass_Table> OwnedData;  // a selected copy of the loaded records
  // The summary row holds this part's fields in the columns SumStrStart to SumStrStart +
  // PartFieldCnt - 1.
  qint32 SumStrStart = -1;
  qint32 PartFieldCnt = 0;
  // OffsetField and LinkField count from the start of the part's own record. An OffsetField of -1
  // means that the data type has no offset.
  qint32 OffsetField = -1;
  qint32 LinkField = -1;
  qint32 StateIndex = 0;

  // Runs parallel to the records of PartData, so SetData must set its size anew whenever the table
  // changes.
  std::vector<bool> Consumed;
  // Only moves forward within one table. No record before it is unconsumed, so the repeated calls
  // of FirstIndex pass over each record once in total.
  qint32 Cursor = 0;
  std::unordered_map<QString, std::deque<qint32>> ByLink;
  bool Indexed = false;

  // Leaves OwnedData alone, because the table passed in may be the one OwnedData holds.
  void SetData(const TVClass_Table* AData) {
    PartData = AData;
    const qint32 n = AData ? AData->GetRecordCount() : 0;
    Consumed.assign(n, false);
    Cursor = 0;
    ByLink.clear();
    Indexed = false;
  }
  void ClearPartData() {
    PartData = nullptr;
    OwnedData.reset();
    Consumed.clear();
    ByLink.clear();
    Indexed = false;
    Cursor = 0;
  }
  // The first record not consumed yet, or -1.
  qint32 FirstIndex() {
    while (Cursor < static_cast<qint32>(Consumed.size()) && Consumed[Cursor]) ++Cursor;
    // The cursor stays on the record found. Asking again without Consume gives the same index,
    // which lets SearchPartWithData test a part and the caller then fetch the index.
    return Cursor < static_cast<qint32>(Consumed.size()) ? Cursor : -1;
  }
  // The first unconsumed record whose link text is AValue, or -1.
  qint32 FindByLink(const QString& AValue) {
    // The queues are made at the first look-up: a lone part is never looked up.
    if (!Indexed) {
      // Set before the loop, so a part without data is also indexed once, with no queues, and each
      // look-up gives -1.
      Indexed = true;
      for (qint32 i = 0; PartData && i < PartData->GetRecordCount(); ++i)
        ByLink[PartData->GetRecord(i)->GetValue(LinkField)].push_back(i);
    }
    // Consumed records leave their queue only when they reach its front. With records 2 and 5
    // under one text and 2 already used as a leading record, the look-up drops 2 and returns 5.
    const auto it = ByLink.find(AValue);
    if (it == ByLink.end()) return -1;
    std::deque<qint32>& queue = it->second;
    while (!queue.empty() && Consumed[queue.front()]) queue.pop_front();
    return queue.empty() ? -1 : queue.front();
  }
  // Takes only an index that FirstIndex or FindByLink returned; there is no range check. The
  // queues are not touched here, since FindByLink skips marked records by itself.
  void Consume(qint32 AIndex) { Consumed[AIndex] = true; }
};

// The parts ordered by StateIndex; a part goes behind the parts of an equal key.
struct TIDO_Linker {
  std::vector<std::unique_ptr<TIDO_LinkPart>> Parts;
  // The effective type from EffectiveINVIDType, which may differ from the type the caller passed.
  qint32 INVIDType = 0;
  TIDO_LinkType LinkType = tidolt_smpname;
  // Set as soon as one data type has an offset field. Parts without an offset are then no longer
  // joined to rows of other parts, and the rows are sorted by depth.
  bool LinkOffsets = false;
  // This and the following field indexes are columns of the summary table; -1 means that the
  // column was not made, and the code that fills it is skipped.
  qint32 MESCBEGPOFF = -1;
  qint32 MESCGEOLDESC = -1;
  qint32 SMPGEOLDESC_FROM = -1;
  qint32 SMPGEOLDESC_TO = -1;
  qint32 SMPGROUNDUNIT = -1;
  qint32 ZBegField = -1;
  // First column of the object's master data, behind the fields of all parts and the depth column.
  // It stays -1 without an object or without a structure for the type.
  qint32 GenDataStart = -1;
  qint32 AddSortFieldIndex = -1;
  bool AddSortFieldSortUp = true;
  QStringList DTListMain;
  // Every depth column of the parts in table order; the order decides which one supplies a row's
  // depth.
  std::vector<qint32> DepthFields;

  TIDO_LinkPart* Insert(std::unique_ptr<TIDO_LinkPart> APart) {
    // With the keys 0 and 999 present, a part with key 2 goes between them, and a second 999 goes
    // to the end. State parts therefore keep their order among themselves.
    const auto at = std::upper_bound(Parts.begin(), Parts.end(), APart->StateIndex,
                                     [](qint32 key, const auto& p) { return key < p->StateIndex; });
    return Parts.insert(at, std::move(APart))->get();
  }
  TIDO_LinkPart* SearchPartWithData() const {
    // The parts are sorted, so the data type listed first leads rows until its records are used
    // up; later types lead only with what was not joined by then.
    for (const auto& p : Parts)
      if (p->StateIndex != kStateIndex && p->FirstIndex() >= 0) return p.get();
    return nullptr;
  }
  void ClearPartData() {
    for (const auto& p : Parts) p->ClearPartData();
  }
};

bool SelectorApplies(const TVClass_Selector* ASelector, const QString& ADescriptor) {
  return ASelector->UndefinedObject() || ASelector->SelectionObject().compare(ADescriptor, Qt::CaseInsensitive) == 0;
}

// Whether the record fulfils every selector of the pre-selection that is unbound or
// bound to the data type. A selector that cannot be evaluated excludes the record.
bool RecordPassesSelectors(const TVClass_PreSelection* APreSelection, const QString& ADescriptor,
                           const TVClass_FieldDefs* AFields, const TVClass_Record* ARecord) {
  // Without a pre-selection or selectors the loop does not run and the record passes.
  const TVClass_Selectors* selectors = APreSelection ? APreSelection->Selectors() : nullptr;
  for (qint32 i = 0; selectors && i < selectors->Count(); ++i) {
    const TVClass_Selector* selector = selectors->Selector(i);
    if (!selector || !SelectorApplies(selector, ADescriptor)) continue;
    QString expression;
    try {
      expression = selector->GetExpression();
      bool unknown = false;
      if (!EvaluateRecordConditionExt(expression, ARecord, AFields, false, unknown)) return false;
    } catch (const std::exception& e) {
      LogProblem(QStringLiteral("selector"), expression.isEmpty() ? selector->ExpressionMacro() : expression, e);
      return false;
    }
  }
  return true;
}

// The field definitions a data type's records carry.
std::unique_ptr<TVClass_FieldDefs> CompleteFields(const TVClass_MeasurementDataType& AType) {
  auto fields = TVClass_FieldDefs::CreateLocal();
  AType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields.get(), dtfltp_CompleteTable);
  return fields;
}

TVClass_FieldDef* AppendFieldCopy(TVClass_Table* ATable, const TVClass_FieldDef* AField) {
  return static_cast<TVClass_FieldDef*>(ATable->FieldDefs()->AddClassCopyToCollection(AField));
}

// A copy of the first depth field under AName, or a floating-point field that allows negatives.
qint32 AddDepthCopy(TVClass_Table* ATable, const TVClass_FieldDef* AFirstDepth, const QString& AName) {
  // The renaming touches only the new field, so the depth field it was copied from keeps its name.
  // The returned index is the last one because new fields go to the end.
  TVClass_FieldDef* f = AFirstDepth ? AppendFieldCopy(ATable, AFirstDepth)
                                    : ATable->FieldDefs()->AddDoubleFieldDef(AName, AName);
  f->SetField_Name(AName);
  f->SetField_PlainLong(AName);
  f->Field_LongLocalizeStrings()->SetupNew(AName);
  return ATable->FieldDefs()->Count() - 1;
}

// Only type 8 is replaced, by the type the object itself reports; without an object it stays 8.
// Structure, master record and field lists must all use this result, or their columns would not
// fit together.
qint32 EffectiveINVIDType(const TVClass_VardokObject* AObject, quint8 AINVIDType) {
  return AINVIDType == 8 && AObject ? AObject->WELL_GetFILTabType() : AINVIDType;
}

bool IsSampleStructure(const QString& ADescriptor) {
  for (const char* d : {"G1SAMPLE", "GTSAMPLE", "UGSAMPLE"})
    if (ADescriptor.compare(QLatin1String(d), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Builds the columns in a fixed order: the fields of each part, the combined depth column, then
// the object's master data and, for samples, the ground description. The linker records the
// positions that the row-building functions later write to. False means that there is no structure
// to fill, and the caller stops.
bool PrepareLinkedStructure(const TVClass_MeasurementDescription& ADescription, TVClass_VardokObject* AObject,
                            quint8 AINVIDType, const QStringList& ADatTypes, TSVO_InterpretationTypes AOptions,
                            TIDO_Linker& ALinker, TVClass_Table* ATable) {
  const qint32 type = EffectiveINVIDType(AObject, AINVIDType);
  if (TVClass_TableDescription* d = ATable->TableStructure()->Description()) d->SetTab_Type(static_cast<quint16>(type));
  ATable->FieldDefs()->Clear();
  // The types 1, 8 and 31 link by date and type 9 by name. Other types end here, with the field
  // list already emptied.
  if (type == 1 || type == 8 || type == 31)
    ALinker.LinkType = tidolt_smpdate;
  else if (type == 9)
    ALinker.LinkType = tidolt_smpname;
  else
    return false;
  ALinker.INVIDType = type;
  const_cast<TVClass_MeasurementDescription&>(ADescription).COMPLEX_PrepareJoin(ADatTypes, ALinker.DTListMain);
  bool result = false;
  const TVClass_FieldDef* firstDepth = nullptr;
  qint32 columns = 0;
  for (qint32 i = 0; i < ALinker.DTListMain.size(); ++i) {
    const TVClass_MeasurementDataType* root = ADescription.DATATYPE_ROOT_FindDataType(ALinker.DTListMain[i]);
    // A listed type without a root definition is skipped and takes no columns, so the parts may be
    // fewer than the list entries.
    if (!root) continue;
    auto part = std::make_unique<TIDO_LinkPart>();
    part->DatTypeDesc = root->Descriptor();
    part->RootDatType = root;
    // The position in the joined list becomes the rank for leading rows; state types drop out of
    // that ranking.
    part->StateIndex = root->Option_DescribeStateOrDefaults() ? kStateIndex : i;
    // With selected sub-types the part takes the fields of the joined structure, whose records
    // CalculateComplexTable builds later; otherwise it takes the type's own complete field list.
    const bool complex = root->ComplexDataTypeJoin.HasSelectedSubs && root->ComplexDataTypeJoin.ComplexStructure;
    std::unique_ptr<TVClass_FieldDefs> own = complex ? nullptr : CompleteFields(*root);
    const TVClass_FieldDefs* fields = complex ? root->ComplexDataTypeJoin.ComplexStructure->FieldDefs() : own.get();
    for (qint32 k = 0; k < fields->Count(); ++k) {
      const TVClass_FieldDef* source = fields->FieldDef(k);
      TVClass_FieldDef* copy = AppendFieldCopy(ATable, source);
      if (source->IsDEPTHField()) {
        ALinker.DepthFields.push_back(ATable->FieldDefs()->Count() - 1);
        // The table's own copy: the data type's field list lives only for this part.
        if (!firstDepth) firstDepth = copy;
      }
      // The prefix keeps equal field names of different data types apart: SMPNAME of a type ABC
      // becomes ABC:SMPNAME. Fields of a joined structure keep the names they have there.
      if (!complex) copy->SetField_Name(root->Descriptor() + QLatin1Char(':') + source->Field_Name());
      // Only the first offset field of a part counts, and k is its position in the part's record,
      // which is how LinkField is read.
      if (part->OffsetField < 0 && source->IsMesParamOffset()) {
        part->OffsetField = k;
        ALinker.LinkOffsets = true;
      }
    }
    // The start is the sum of the fields before. Parts of 6 and 4 fields start at 0 and 6, the
    // depth column gets index 10, and the object's data begins at 11.
    part->SumStrStart = columns;
    part->PartFieldCnt = fields->Count();
    columns += fields->Count();
    part->LinkField = part->OffsetField >= 0                   ? part->OffsetField
                      : ALinker.LinkType == tidolt_smpdate ? kSMPDATEColumn
                                                           : kSMPNAMEColumn;
    ALinker.Insert(std::move(part));
  }
  // The combined depth column exists only if the parts brought fields. It must precede the
  // object's data, whose start is taken from the field count further down.
  if (ATable->FieldDefs()->Count() > 0) {
    result = true;
    ALinker.MESCBEGPOFF = AddDepthCopy(ATable, firstDepth, QStringLiteral("___:%BEG+OFF"));
  }
  // Without an object the table holds measurements only, and GenDataStart and ZBegField stay -1.
  if (!AObject) return result;
  const TVClass_TableStructure* structure = AObject->TABLES_FindDataStructure(type, false);
  if (!structure) return result;
  ALinker.GenDataStart = ATable->FieldDefs()->Count();
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  if (type == 1) {
    // Type 1 spreads its master data over several structures. BuildInvidRows walks the same list
    // in the same order to find the columns of each, so the two loops must stay alike.
    for (const TVClass_TableStructure* s : AObject->ObjectTypeDataStructures(1)) defs->AppendFields(s->FieldDefs(), {});
    ALinker.ZBegField = defs->FindFieldIndex(QStringLiteral("ZCOORDB"));
    return true;
  }
  defs->AppendFields(structure->FieldDefs(), {});
  ALinker.ZBegField = defs->FindFieldIndex(QStringLiteral("INVZBEG"));
  // Only sample structures get the ground description columns. For others MESCGEOLDESC stays -1,
  // and AddGroundDescriptionToRows returns at once.
  if (IsSampleStructure(structure->StructureDescriptor())) {
    defs->AddMemoFieldDef(QStringLiteral("%GEOLDESC"), QStringLiteral("%GEOLDESC"));
    ALinker.MESCGEOLDESC = defs->Count() - 1;
    ALinker.SMPGEOLDESC_FROM = AddDepthCopy(ATable, firstDepth, QStringLiteral("%GEOLDESC_FROM"));
    ALinker.SMPGEOLDESC_TO = AddDepthCopy(ATable, firstDepth, QStringLiteral("%GEOLDESC_TO"));
    defs->AddTextFieldDef(QStringLiteral("%GEOLDESC_GROUNDUNIT"), 50, QStringLiteral("%GEOLDESC_GROUNDUNIT"));
    ALinker.SMPGROUNDUNIT = defs->Count() - 1;
    if (AOptions.Contains(tsvo_TranslateSpecialStyleSheets) && VardokUGLConfigs && AObject->VardokObjectDefinitions())
      VardokUGLConfigs->AddSpecialTranslationStyleFields(
          AObject->VardokObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor(), defs);
  }
  return true;
}

// Walks down the selected sub-types depth first. It writes the record's own columns into the row,
// then calls itself for each child record; a record without a matching child ends the branch and
// adds the row. A parent with two children of one sub-type and one of another, all without
// children, gives three rows, not a combination of both sub-types.
void JoinComplexRecord(const TVClass_MeasurementDataType& AType, const TVClass_DBData_Measurements& AData,
                       const TVClass_PreSelection* APreSelection, TSVO_InterpretationTypes AOptions,
                       const TVClass_Record* ARecord, TVClass_Record* ARow, TVClass_Table* AComplex) {
  const TComplexDataTypeJoin& join = AType.ComplexDataTypeJoin;
  // Both ends belong to the range: start 4 and end 9 make 6 columns.
  const qint32 count = join.DataTypeEnd - join.DataTypeStart + 1;
  ARow->AddValues(ARecord, count, join.DataTypeStart, AOptions.Contains(tsvo_AppendExtMesData));
  bool joined = false;
  // A type without an id column cannot have children: the group list stays null, both loops are
  // skipped and the row is added as it is.
  const TVClass_MeasurementDataTypeGroups* groups = join.DataTypeSMPID != -1 ? AType.MeasurementDataTypeGroups() : nullptr;
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const TVClass_MeasurementDataTypes* types = groups->Group(g)->MeasurementDataTypes();
    for (qint32 t = 0; types && t < types->Count(); ++t) {
      const TVClass_MeasurementDataType* sub = types->DataType(t);
      if (!sub || !sub->ComplexDataTypeJoin.Selected || sub->ComplexDataTypeJoin.DataTypeParentSMPID == -1) continue;
      const TVClass_DBData_DataType* entry = AData.DBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
      const TVClass_Table* records = entry && entry->StateLoaded ? entry->LoadedDataTypeTable.get() : nullptr;
      if (!records) continue;
      // Selectors are checked against the sub-type's own record, so they need its own field list
      // and not that of the joined row.
      const auto fields = CompleteFields(*sub);
      for (qint32 r = 0; r < records->GetRecordCount(); ++r) {
        const TVClass_Record* sr = records->GetRecord(r);
        if (!RecordPassesSelectors(APreSelection, sub->Descriptor(), fields.get(), sr)) continue;
        // The two indexes belong to different records: the parent id is read from the child's
        // record, the id from the joined row, where the parent's columns already stand.
        if (sr->GetValueInt(sub->ComplexDataTypeJoin.DataTypeParentSMPID) != ARow->GetValueInt(join.DataTypeSMPID))
          continue;
        // Cuts the row back to the columns up to this record's own. Otherwise the values of the
        // previous child, or of its children, would stay in the row of the next one.
        ARow->RemoveColumns(join.DataTypeStart + count);
        JoinComplexRecord(*sub, AData, APreSelection, AOptions, sr, ARow, AComplex);
        joined = true;
      }
    }
  }
  // Without this a parent that has no matching child would be missing from the result; with a
  // child the deeper calls have already added the rows.
  if (!joined) AComplex->AddRecord(ARow);
}

void CalculateComplexTable(const TVClass_MeasurementDataType& ARoot, const TVClass_DBData_Measurements& AData,
                           const TVClass_PreSelection* APreSelection, TSVO_InterpretationTypes AOptions) {
  TVClass_DBData_DataType* entry = AData.DBData_DataTypes()->FindMesdataDataType(ARoot.Descriptor());
  if (!entry) return;
  // The joined table is built anew on each call, since it depends on the selectors. It belongs to
  // the cache entry, and replacing it ends the life of the previous table, so no pointer into that
  // one may be kept.
  entry->CalculatedComplexTable = TVClass_Table::CreateRoot();
  TVClass_Table* complex = entry->CalculatedComplexTable.get();
  complex->GetTableStructure()->AssignClass(ARoot.ComplexDataTypeJoin.ComplexStructure.get());
  const TVClass_Table* loaded = entry->LoadedDataTypeTable.get();
  const auto fields = CompleteFields(ARoot);
  for (qint32 i = 0; loaded && i < loaded->GetRecordCount(); ++i) {
    const TVClass_Record* r = loaded->GetRecord(i);
    // A root record that fails drops out together with its children, as the descent starts only
    // from records that pass.
    if (!RecordPassesSelectors(APreSelection, ARoot.Descriptor(), fields.get(), r)) continue;
    // Each root record starts with a fresh row, so no values of the previous record can remain in
    // it.
    auto row = TVClass_Record::CreateRoot();
    JoinComplexRecord(ARoot, AData, APreSelection, AOptions, r, row.get(), complex);
  }
}

// The loaded records of the part's data type for the id, reduced by the selectors
// that concern it.
void FillPartData(TIDO_LinkPart& APart, TVClass_DBData_DataType& AEntry, const TVClass_PreSelection* APreSelection) {
  const TVClass_Table* loaded = AEntry.LoadedDataTypeTable.get();
  // With no selector concerning this type the part reads the loaded records directly and no copy
  // is made.
  if (!loaded || !APreSelection || !APreSelection->HasRelatedSelection(APart.DatTypeDesc)) {
    APart.SetData(loaded);
    return;
  }
  // The selection reduces the table it works on, so it runs on a copy; the loaded records stay
  // complete for other calls.
  APart.OwnedData = TVClass_Table::CreateLocal();
  APart.OwnedData->AssignClass(loaded);
  const auto fields = CompleteFields(*APart.RootDatType);
  const TVClass_Selectors* selectors = APreSelection->Selectors();
  for (qint32 i = 0; selectors && i < selectors->Count(); ++i) {
    const TVClass_Selector* selector = selectors->Selector(i);
    if (!selector || !SelectorApplies(selector, APart.DatTypeDesc)) continue;
    QString expression;
    try {
      expression = selector->GetExpression();
      APart.OwnedData->GetTableData()->MakeSelection(fields.get(), expression, u'%', u'_');
    } catch (const std::exception& e) {
      LogProblem(QStringLiteral("selection of ") + APart.DatTypeDesc,
                 expression.isEmpty() ? selector->ExpressionMacro() : expression, e);
      break;
    }
  }
  APart.SetData(APart.OwnedData.get());
}

// Joins the records like a full outer join that uses each record of a normal part once. If one
// part has the links P1 and P2 and the next has P2 and P3, the rows are P1 alone, P2 with both,
// and P3 alone. Two P1 records facing a single P1 get two rows, and only the first is completed.
// False means that there are no parts or no measurement data for the id; true may still come with
// no rows.
bool LinkMeasurementRows(const TVClass_MesdataInvidList& AList, TIDO_Linker& ALinker, const QString& AINVID,
                         const TVClass_PreSelection* APreSelection, TSVO_InterpretationTypes AOptions,
                         TVClass_Table* ATable) {
  const TVClass_DBData_Measurements* data = AList.GetInvidMesdataData(AINVID);
  if (ALinker.Parts.empty() || !data) return false;
  for (const auto& part : ALinker.Parts) {
    TVClass_DBData_DataType* entry = data->DBData_DataTypes()->FindMesdataDataType(part->DatTypeDesc);
    // The part then keeps no data for this id. That relies on ClearPartData having emptied it
    // after the previous id.
    if (!entry) continue;
    if (part->RootDatType->ComplexDataTypeJoin.HasSelectedSubs && part->RootDatType->ComplexDataTypeJoin.ComplexStructure) {
      CalculateComplexTable(*part->RootDatType, *data, APreSelection, AOptions);
      part->SetData(entry->CalculatedComplexTable.get());
    } else {
      FillPartData(*part, *entry, APreSelection);
    }
  }
  const bool withExt = AOptions.Contains(tsvo_AppendExtMesData);
  // Each pass consumes the leading record, so the loop ends once no part that can lead has a
  // record left.
  while (TIDO_LinkPart* lead = ALinker.SearchPartWithData()) {
    TVClass_Record* row = ATable->AppendRecord();
    const qint32 first = lead->FirstIndex();
    const TVClass_Record* leading = lead->PartData->GetRecord(first);
    row->AddValues(leading, lead->PartFieldCnt, lead->SumStrStart, withExt);
    const QString link = leading->GetValue(lead->LinkField);
    // The offset serves as a first value for the depth; the loop after the join replaces it if the
    // row has a filled depth field.
    if (lead->OffsetField >= 0 && ALinker.MESCBEGPOFF >= 0) row->SetValue(ALinker.MESCBEGPOFF, link);
    lead->Consume(first);
    // A record with an empty link text gets a row of its own, as empty texts would otherwise join
    // unrelated records.
    if (ALinker.Parts.size() == 1 || link.isEmpty()) continue;
    for (const auto& part : ALinker.Parts) {
      if (part.get() == lead || !part->PartData) continue;
      // The link text may be an offset here, which cannot be compared with the name or date of a
      // part that has none. Normal parts skipped here start rows of their own later.
      if (ALinker.LinkOffsets && part->OffsetField < 0) continue;
      if (part->StateIndex == kStateIndex) {
        const TVClass_Record* state = nullptr;
        // A state remains in force until a newer one, so a date link also accepts a record from an
        // earlier date; a name link needs the same text.
        if (ALinker.LinkType == tidolt_smpdate) {
          state = part->PartData->GetTableData()->FindRecordByOrBeforeDate(part->LinkField,
                                                                             leading->GetValueDate(lead->LinkField));
        } else {
          const qint32 at = part->FindByLink(link);
          state = at >= 0 ? part->PartData->GetRecord(at) : nullptr;
        }
        // State records are not consumed, so one of them can complete any number of rows.
        if (state) row->AddValues(state, part->PartFieldCnt, part->SumStrStart, withExt);
        continue;
      }
      const qint32 at = part->FindByLink(link);
      if (at < 0) continue;
      row->AddValues(part->PartData->GetRecord(at), part->PartFieldCnt, part->SumStrStart, withExt);
      part->Consume(at);
    }
  }
  // The linker is used for the next id too. Records left here would be joined to that id if it had
  // no entry for the data type.
  ALinker.ClearPartData();
  if (ALinker.MESCBEGPOFF >= 0) {
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      TVClass_Record* row = ATable->GetRecord(i);
      // The first filled depth column in table order wins: with the first empty and the second
      // holding 2.50, the row gets 2.50. If all are empty, the value set during the join stays.
      for (const qint32 depth : ALinker.DepthFields)
        if (!row->GetValue(depth).isEmpty()) {
          row->SetValue(ALinker.MESCBEGPOFF, row->GetValue(depth));
          break;
        }
    }
  }
  return true;
}

// The object's row of the id: the first record of its own data, or the row whose INVID is the id.
const TVClass_Record* MasterRecord(const TVClass_Table* AObjectTable, qint32 AINVIDType, const QString& AINVID) {
  if (!AObjectTable || AObjectTable->GetRecordCount() == 0) return nullptr;
  // For type 1 the table is taken to belong to the object itself, so the id is not compared.
  if (AINVIDType == 1) return AObjectTable->GetRecord(0);
  if (AINVIDType != 8 && AINVIDType != 9 && AINVIDType != 31) return nullptr;
  // If the table has no INVID field the loop does not run and there is no master record.
  const qint32 field = AObjectTable->FindFieldIndex(QStringLiteral("INVID"));
  for (qint32 i = 0; field >= 0 && i < AObjectTable->GetRecordCount(); ++i)
    if (AObjectTable->GetRecord(i)->GetValue(field) == AINVID) return AObjectTable->GetRecord(i);
  return nullptr;
}

// The ground description of each sample row: the main layer's ground unit at the row's
// depth and the sample's own layer there, with its description, top and bottom; with
// empty rows asked for, every layer of the sample no row met gets a row of its own.
void AddGroundDescriptionToRows(TVClass_VardokObject& AObject, const TIDO_Linker& ALinker, const QString& AINVID,
                                const TVClass_Record& AMaster, qint32 AMasterFieldCount,
                                TSVO_InterpretationTypes AOptions, const QString& ADatasourceDesc,
                                TVClass_Table* ATable) {
  // Needs rows of type 9 with both a depth column and a description column; a table made without
  // an object or for another structure has nothing to fill.
  if (ALinker.INVIDType != 9 || ALinker.MESCBEGPOFF < 0 || ALinker.MESCGEOLDESC < 0) return;
  const TVClass_ObjectTypeDefinitions* defs = AObject.VardokObjectDefinitions();
  QString source = defs ? defs->GroundDescription_GetObjectStructureDescriptor() : QString();
  // The part after the first colon names the variant: for ->SMPREP:X a source S becomes S:X.
  if (ADatasourceDesc.startsWith(QLatin1String("->SMPREP:")))
    source += QLatin1Char(':') + ADatasourceDesc.mid(ADatasourceDesc.indexOf(u':') + 1);
  auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(AObject.TABLES_FindLayerDataClass(source));
  if (!borehole) return;
  TVClass_UGL_SampleData* samples = borehole->SampleData();
  // The flags sit on the layers and outlast a call. Without the reset, a layer reported earlier
  // would be taken as already shown and get no row of its own below.
  samples->ResetWasAddedToReportFlag();
  const bool translate = AOptions.Contains(tsvo_TranslateSpecialStyleSheets);
  auto describe = [&](TVClass_UGL_Layer* ALayer, TVClass_Record* ARow) {
    ARow->SetValue(ALinker.MESCGEOLDESC, ALayer->Description());
    if (ALinker.SMPGEOLDESC_FROM >= 0) ARow->SetValueReal(ALinker.SMPGEOLDESC_FROM, ALayer->TopSampleLayer(), 2);
    if (ALinker.SMPGEOLDESC_TO >= 0) ARow->SetValueReal(ALinker.SMPGEOLDESC_TO, ALayer->BottomSampleLayer(), 2);
    ALayer->WasAddedToReport = true;
  };
  for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
    TVClass_Record* row = ATable->GetRecord(i);
    const double depth = row->GetValueReal(ALinker.MESCBEGPOFF);
    // Without a depth neither the main layer nor the sample's layer can be looked up, so the row
    // keeps its description columns empty.
    if (std::isnan(depth)) continue;
    if (ALinker.ZBegField >= 0 && ALinker.SMPGROUNDUNIT >= 0) {
      // A row at the sample's top takes the layer below a boundary there.
      const double at = CompareReals(depth, row->GetValueReal(ALinker.ZBegField)) == 0 ? depth + 0.01 : depth;
      // Only this search uses the shifted depth: with the sample's top at 3.00, a row at 3.00 is
      // looked up at 3.01. The sample's own layer is found with the unchanged depth.
      if (const TVClass_UGL_Layer* main = borehole->LayerData()->FindMainLayerByDepth(at))
        row->SetValue(ALinker.SMPGROUNDUNIT, main->GroundUnit());
    }
    TVClass_UGL_Layer* layer =
        samples->FindLayerByFromDepth(AINVID, depth, AOptions.Contains(tsvo_SampleGroundDescriptionAtTop));
    if (!layer) continue;
    describe(layer, row);
    if (translate) borehole->TranslateSpecialStyles(layer, ATable->GetTableStructure(), row);
  }
  // Must follow the loop over the rows, which marks the layers already shown.
  if (!AOptions.Contains(tsvo_AddEmptyMesDS)) return;
  const TVClass_UGL_Samples* list = samples->UGL_Samples();
  for (qint32 s = 0; s < list->Count(); ++s) {
    const TVClass_UGL_Sample* sample = list->Item(s);
    if (!sample || sample->INVID().compare(AINVID, Qt::CaseInsensitive) != 0) continue;
    const TVClass_UGL_Layers* layers = sample->LayerData()->UGL_Layers();
    for (qint32 k = 0; k < layers->Count(); ++k) {
      TVClass_UGL_Layer* layer = layers->Item(k);
      if (!layer || layer->WasAddedToReport) continue;
      TVClass_Record* row = ATable->AppendRecord();
      // These rows are made after the master data was spread over the table, so they have to
      // receive it here themselves.
      if (ALinker.GenDataStart >= 0) row->AddValues(&AMaster, AMasterFieldCount, ALinker.GenDataStart, false);
      describe(layer, row);
      row->SetValueReal(ALinker.MESCBEGPOFF, layer->TopSampleLayer());
    }
  }
}

// Fills the table of one id in a fixed order: linked rows, master data, depth of an empty row,
// ground description, sorting. The table must hold no other id's rows, because most steps work on
// all of its records.
bool BuildInvidRows(const TVClass_MesdataInvidList& AList, TVClass_VardokObject* AObject, TIDO_Linker& ALinker,
                    const QString& AINVID, const TVClass_PreSelection* APreSelection,
                    TSVO_InterpretationTypes AOptions, const QString& ADatasourceDesc, TVClass_Table* ATable) {
  if (!AObject) return LinkMeasurementRows(AList, ALinker, AINVID, APreSelection, AOptions, ATable);
  const TVClass_Table* objectTable = AObject->TABLES_FindTableByType(ALinker.INVIDType);
  const TVClass_Record* master = MasterRecord(objectTable, ALinker.INVIDType, AINVID);
  // With an object given, an id without a master row gets no rows, even if measurements are loaded
  // for it.
  if (!master) return false;
  if (!LinkMeasurementRows(AList, ALinker, AINVID, APreSelection, AOptions, ATable)) return false;
  if (ATable->GetRecordCount() == 0 && !AOptions.Contains(tsvo_AddEmptyMesDS)) return true;
  TVClass_Record* empty = nullptr;
  // With tsvo_AddEmptyMesDS an id whose data gave no row still appears once, with its master data
  // only.
  if (ATable->GetRecordCount() == 0) empty = ATable->AppendRecord();
  if (ALinker.GenDataStart >= 0) {
    if (ALinker.INVIDType == 1) {
      qint32 start = ALinker.GenDataStart;
      for (const TVClass_TableStructure* s : AObject->ObjectTypeDataStructures(1)) {
        const TVClass_Table* t = AObject->TABLES_FindTable(s->StructureDescriptor());
        if (t && t->GetRecordCount() > 0) ATable->AddValuesToAllRecords(t->GetRecord(0), s->FieldDefs()->Count(), start, false);
        // The start moves on even if a structure has no record. With blocks of 5 and 7 fields from
        // column 11, the second begins at 16, whether or not the first was filled.
        start += s->FieldDefs()->Count();
      }
    } else {
      ATable->AddValuesToAllRecords(master, objectTable->FieldDefs()->Count(), ALinker.GenDataStart, false);
    }
  }
  // The start depth is read from the master data in the row itself, so this must come after that
  // data was added and before the ground description, which looks layers up by this depth.
  if (empty && ALinker.MESCBEGPOFF >= 0 && ALinker.ZBegField >= 0)
    empty->SetValue(ALinker.MESCBEGPOFF, empty->GetValue(ALinker.ZBegField));
  AddGroundDescriptionToRows(*AObject, ALinker, AINVID, *master, objectTable->FieldDefs()->Count(), AOptions,
                             ADatasourceDesc, ATable);
  // Sorting comes last because the ground description may have appended rows. With offsets the
  // depth is the first key and the additional field the second; otherwise only the additional
  // field sorts, if one was found.
  if (ALinker.LinkOffsets && ALinker.MESCBEGPOFF >= 0)
    ATable->SortByField(ALinker.MESCBEGPOFF, ALinker.AddSortFieldIndex, false, !ALinker.AddSortFieldSortUp);
  else if (ALinker.AddSortFieldIndex >= 0)
    ATable->SortByField(ALinker.AddSortFieldIndex, -1, !ALinker.AddSortFieldSortUp);
  return true;
}

}  // namespace

void TVClass_MesdataInvidList::MakeSummaryTable(TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                                const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                                const TVClass_PreSelection* APreSelection,
                                                const QString& ATableSelectionString,
                                                TSVO_InterpretationTypes AOptions, TVClass_Table* AResultTable,
                                                const QString& ADatasourceDesc, const QString& AAddSortField,
                                                bool ASortFieldSortUp) const {
  // The result is emptied before the remaining checks, so a call without ids or without a
  // description leaves an empty table and not the previous content.
  if (!AResultTable) return;
  AResultTable->ClearRecords();
  AResultTable->FieldDefs()->Clear();
  if (AINVIDList.isEmpty() || !FMesDescription) return;
  TIDO_Linker linker;
  if (!PrepareLinkedStructure(*FMesDescription, AVardokObject, AINVIDType, ADATTYPESList, AOptions, linker,
                              AResultTable))
    return;
  // The name can only be looked up once the structure is complete, as it may be a field of a part
  // or of the object.
  linker.AddSortFieldIndex = AAddSortField.isEmpty() ? -1 : AResultTable->FieldDefs()->FindFieldIndex(AAddSortField);
  linker.AddSortFieldSortUp = ASortFieldSortUp;
  // Each id is built and sorted in a table of its own. The result therefore follows the order of
  // the id list, and sorting works only within an id.
  for (const QString& invid : AINVIDList) {
    auto rows = TVClass_Table::CreateLocal();
    // The rows need the same columns as the result, since the linker's indexes were taken from the
    // result table and the records later move there.
    rows->GetTableStructure()->AssignClass(AResultTable->GetTableStructure());
    BuildInvidRows(*this, AVardokObject, linker, invid, APreSelection, AOptions, ADatasourceDesc, rows.get());
    // The id's rows are made for the result only: they move there, uncopied.
    MoveAllRecords(*rows, *AResultTable);
  }
  // Both selections run after all ids are joined, and the interpretation follows them, so they
  // compare the uninterpreted values.
  if (AOptions.Contains(tsvo_MakeLayerSelection))
    CheckDepthSelection(AResultTable->FieldDefs()->SAMPLES_GetBestZEndField(linker.LinkOffsets), APreSelection,
                        AVardokObject, AResultTable);
  if (!ATableSelectionString.trimmed().isEmpty()) {
    try {
      AResultTable->MakeSelection(ATableSelectionString, u'%', u'_');
    } catch (const std::exception& e) {
      LogProblem(QStringLiteral("table selection"), ATableSelectionString, e);
    }
  }
  if (AOptions.Contains(tsvo_DoInterpret)) AResultTable->MakeInterpretation(AOptions);
}

void TVClass_MesdataInvidList::MakeSummaryTableForInvid(TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                                        const QString& AINVID, const QStringList& ADATTYPESList,
                                                        const TVClass_PreSelection* APreSelection,
                                                        const QString& ATableSelectionString,
                                                        TSVO_InterpretationTypes AOptions,
                                                        TVClass_Table* AResultTable) const {
  // A list of one id; the target table is cleared and given its structure anew, as for any list.
  MakeSummaryTable(AVardokObject, AINVIDType, {AINVID}, ADATTYPESList, APreSelection, ATableSelectionString, AOptions,
                   AResultTable, QString(), QString(), true);
}

// Handles the case in which the summary would only repeat the loaded records of a single data
// type. True means that ARows points to those records in the order of the ids, with nothing copied
// or joined; they belong to the cached tables and are valid only as long as these. False means
// that the full summary table is needed or that the input gives none, and AFields may then be
// partly filled.
bool TVClass_MesdataInvidList::PlainSummaryRows(TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                                const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                                const TVClass_PreSelection* APreSelection,
                                                const QString& ATableSelectionString, TVClass_FieldDefs* AFields,
                                                std::vector<const TVClass_Record*>& ARows) const {
  ARows.clear();
  if (!AFields || AINVIDList.isEmpty() || !FMesDescription || !ATableSelectionString.trimmed().isEmpty()) return false;
  const qint32 type = EffectiveINVIDType(AVardokObject, AINVIDType);
  if (type != 1 && type != 8 && type != 9 && type != 31) return false;
  // The same join the summary table prepares.
  QStringList roots;
  FMesDescription->COMPLEX_PrepareJoin(ADATTYPESList, roots);
  // Several data types would have to be linked, which makes new rows.
  if (roots.size() != 1) return false;
  const TVClass_MeasurementDataType* root = FMesDescription->DATATYPE_ROOT_FindDataType(roots.first());
  // A state type never starts a row, so on its own it would give an empty summary and not its
  // records.
  if (!root || root->Option_DescribeStateOrDefaults()) return false;
  if (root->ComplexDataTypeJoin.HasSelectedSubs && root->ComplexDataTypeJoin.ComplexStructure) return false;
  // Each kind of selection would drop rows, while this method hands over every loaded record of an
  // id.
  if (APreSelection && APreSelection->HasRelatedSelection(root->Descriptor())) return false;
  if (AVardokObject && AVardokObject->LAYERS_HasDepthSelection(APreSelection)) return false;
  AFields->Clear();
  root->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(AFields, dtfltp_CompleteTable);
  if (AFields->Count() == 0) return false;
  for (qint32 k = 0; k < AFields->Count(); ++k) {
    TVClass_FieldDef* field = AFields->FieldDef(k);
    // Offsets link and sort the rows by depth.
    if (field->IsMesParamOffset()) return false;
    // The same names as in the linked structure, so fields can be addressed alike whichever way
    // the rows were made.
    field->SetField_Name(root->Descriptor() + QLatin1Char(':') + field->Field_Name());
  }
  const TVClass_Table* objectTable = AVardokObject ? AVardokObject->TABLES_FindTableByType(type) : nullptr;
  for (const QString& invid : AINVIDList) {
    // With a stored object an id without its row there has no rows.
    if (AVardokObject && !MasterRecord(objectTable, type, invid)) continue;
    // An id without cached data or without this data type adds no records; the result is still
    // true.
    const TVClass_DBData_Measurements* data = GetInvidMesdataData(invid);
    const TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(root->Descriptor()) : nullptr;
    const TVClass_Table* loaded = entry ? entry->LoadedDataTypeTable.get() : nullptr;
    for (qint32 i = 0; loaded && i < loaded->GetRecordCount(); ++i) ARows.push_back(loaded->GetRecord(i));
  }
  return true;
}

void TVClass_MesdataInvidList::AppendObjectDataStructures(const TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                                          TVClass_Table* ATable) {
  if (!AVardokObject || !ATable) return;
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  const qint32 type = EffectiveINVIDType(AVardokObject, AINVIDType);
  // A missing structure is passed over, so the table simply gets no columns for it.
  auto appendFirst = [&](qint32 ATableType) {
    if (const TVClass_TableStructure* s = AVardokObject->TABLES_FindDataStructure(ATableType, false))
      defs->AppendFields(s->FieldDefs(), {});
  };
  // The second test of type 8 looks at the value the caller passed: such an id keeps to the single
  // structure of its effective type, even if the object reports a type not listed here.
  if (type == 8 || type == 9 || type == 31 || AINVIDType == 8) {
    appendFirst(type);
    return;
  }
  // Type 0 does not return here: it gets the structures of types 0 and 9 and then also those of
  // type 1. Other types not handled above get only the latter.
  if (type == 0) {
    appendFirst(0);
    appendFirst(9);
  }
  for (const TVClass_TableStructure* s : AVardokObject->ObjectTypeDataStructures(1)) defs->AppendFields(s->FieldDefs(), {});
}

void TVClass_MesdataInvidList::CheckDepthSelection(qint32 ADepthToField, const TVClass_PreSelection* APreSelection,
                                                   const TVClass_VardokObject* AVardokObject,
                                                   TVClass_Table* AResultTable) {
  // Without an end-depth field, an object or a depth selection, all rows stay.
  if (ADepthToField < 0 || !AVardokObject || !AResultTable || !AVardokObject->LAYERS_HasDepthSelection(APreSelection))
    return;
  // Runs backwards because deleting a record moves up those behind it; going forwards, the record
  // after a deleted one would be skipped.
  for (qint32 i = AResultTable->GetRecordCount() - 1; i >= 0; --i)
    if (!AVardokObject->LAYERS_CheckDepthSelection(APreSelection, AResultTable->GetRecord(i)->GetValueReal(ADepthToField)))
      AResultTable->DeleteRecord(i);
}
