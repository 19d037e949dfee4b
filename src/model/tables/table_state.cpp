// A table as a whole: the change state an object resets and computes around
// loading and saving, queries over column values, rows filtered by version and
// details id, rows to and from model-object collections, and the GUID clash check
// before objects are copied between projects.

#include <QHash>
#include <stdexcept>

#include "framework/persistent/tv_property.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Covers work on a table as a whole, steered largely by the numeric table type from its
// description. The change-state methods share WasUpdateC and the RecordIDs of the table data.
// Column queries resolve names to indexes first and then scan the rows. Collections become rows
// and return by way of VardokTag, which links a row to its item, with the same property list
// serving as column layout in both directions. The GUID check pairs two tables by GUID and reports
// the matches.
bool TypeIn(qint32 AType, qint32 AFrom, qint32 ATo) { return AType >= AFrom && AType <= ATo; }

qint32 TabType(const TVClass_Table& ATable) { return ATable.GetTableStructure()->Description()->Tab_Type(); }

// Each field from AStart on with its name as the field-name list gives it.
template <class F>
void ForNamedFields(const TVClass_Table& ATable, qint32 AStart, F AVisit) {
  // GetFieldNamesExt fills two parallel lists. The visitor receives the field's index in
  // FieldDefs, not its position k, because the lists can start at AStart.
  QStringList names;
  QList<TVClass_FieldDef*> defs;
  ATable.FieldDefs()->GetFieldNamesExt(names, &defs, 1u << lbtvo_FieldNames, QString(), AStart, -1);
  for (qsizetype k = 0; k < names.size() && k < defs.size(); ++k)
    AVisit(ATable.FieldDefs()->IndexOf(defs[k]), names[k]);
}

// Reached when a property object has none of the handled types; the exception leaves the
// conversion at that point.
[[noreturn]] void UndefinedProperty() { throw std::runtime_error("TV_Table: PropertyType undefined"); }

}  // namespace

// ---- Change state ------------------------------------------------------------------------------

void TVClass_Table::STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs) {
  TVClass_TableData* data = GetTableData();
  data->WasUpdateC = false;
  const qint32 type = TabType(*this);
  // Types 26 to 32 take the short way regardless, types 3 to 8 and 15 only with AHasASBVersions.
  // Type 5 without versions therefore goes on to rebuild its RecordIDs below.
  if (TypeIn(type, 26, 32) || (AHasASBVersions && (TypeIn(type, 3, 8) || type == 15))) {
    data->ResetUpdateFlags();
    return;
  }
  data->RecordIDs_CreateAndResetUpdateFlags();
  if (ADataSeqHasBlobs && type == 11) data->DuplRecIDsLoaded = false;
}

void TVClass_Table::STATE_SetFullUpdateFlags() {
  TVClass_TableData* data = GetTableData();
  for (qint32 i = 0; i < GetRecordCount(); ++i) GetRecord(i)->SetRecordState(trst_update);
  // A table without rows keeps its RecordIDs, though it is still marked as updated.
  if (GetRecordCount() > 0) data->RecordIDs.clear();
  data->WasUpdateC = true;
}

bool TVClass_Table::STATE_CalculateUpdated() {
  TVClass_TableData* data = GetTableData();
  // A table that may not be edited yields false without a look at its RecordIDs. The result is
  // stored too, so it replaces a true value set by STATE_SetFullUpdateFlags.
  data->WasUpdateC = GetTableStructure()->Description()->AllowEdit() && data->RecordIDs_HasDelUpdIns();
  return data->WasUpdateC;
}

// ---- Content queries ---------------------------------------------------------------------------

qint32 TVClass_Table::GetFieldValueCount(qint32 AFieldNr) const {
  qint32 n = 0;
  // Only empty text is left out; a stored "0" counts as content.
  for (qint32 i = 0; i < GetRecordCount(); ++i)
    if (!GetRecord(i)->GetValue(AFieldNr).isEmpty()) ++n;
  return n;
}

bool TVClass_Table::HasFieldValue(qint32 AFieldNr, const QString& AValue) const {
  // The match is on the exact text, including case, and ends at the first hit. A table without
  // rows gives false for whatever value is asked.
  for (qint32 i = 0; i < GetRecordCount(); ++i)
    if (GetRecord(i)->GetValue(AFieldNr) == AValue) return true;
  return false;
}

void TVClass_Table::GetFieldsWithContent(QStringList& AFieldList, qint32 ParameterStart) const {
  AFieldList.clear();
  // Each field costs a full pass over the rows, since the count is taken to the end even though
  // one value would decide.
  ForNamedFields(*this, ParameterStart, [&](qint32 f, const QString& name) {
    if (GetFieldValueCount(f) > 0) AFieldList.append(name);
  });
}

void TVClass_Table::GetUsedFieldsValue(QStringList& AFieldList, const QString& AValue,
                                       qint32 AParameterStart) const {
  AFieldList.clear();
  ForNamedFields(*this, AParameterStart, [&](qint32 f, const QString& name) {
    if (HasFieldValue(f, AValue)) AFieldList.append(name);
  });
}

QString TVClass_Table::GetFieldContentByFieldContent(const QString& AResult, const QString& AField,
                                                     double AContent) const {
  const qint32 result = FindFieldIndex(AResult);
  const qint32 field = FindFieldIndex(AField);
  // An empty result can mean an unknown field, no matching row or an empty cell; callers cannot
  // tell these apart.
  if (result < 0 || field < 0) return QString();
  const TVClass_Record* r = GetTableData()->FindRecordByFieldValue(field, AContent);
  return r ? r->GetValue(result) : QString();
}

qint32 TVClass_Table::GetFieldContentList(const QString& AFieldName, QStringList& AList,
                                          TSVO_TableFieldContentListOptions AListOptions, qint32 AStartRow,
                                          qint32 AEndRow) const {
  const qint32 f = FindFieldIndex(AFieldName);
  // For an unknown field AList is left as it was, not cleared.
  return f < 0 ? 0 : GetTableData()->GetFieldContentList(f, AList, AListOptions, AStartRow, AEndRow);
}

QString TVClass_Table::GetFieldContentText(const QString& AFieldName, TSVO_TableFieldContentListOptions AListOptions,
                                           qint32 AStartRow, qint32 AEndRow) const {
  const qint32 f = FindFieldIndex(AFieldName);
  return f < 0 ? QString() : GetTableData()->GetFieldContentText(f, AListOptions, AStartRow, AEndRow);
}

qint32 TVClass_Table::GetMaxFieldContentLen(const QString& AFieldName) const {
  const qint32 f = FindFieldIndex(AFieldName);
  return f < 0 ? 0 : GetTableData()->GetMaxFieldContentLen(f);
}

// ---- Filtered enumeration ----------------------------------------------------------------------

TTable_RecordEnumerator::TTable_RecordEnumerator(const TVClass_Table* ATable, qint32 AVersionID, qint32 ADetailsID)
    : FTable(ATable), FVersionID(AVersionID), FDetailsID(ADetailsID) {
  // Type 29 is filtered by both ids, type 27 by version only and type 6 by details only. For a
  // type outside these ranges, or a table without the field, the index stays negative and MoveNext
  // skips that test.
  const qint32 type = TabType(*ATable);
  if (type >= 27 && type <= 30) FVersionIDFieldIndex = ATable->FindFieldIndex(QStringLiteral("INTV"));
  if (type == 6 || type == 29) FDetailsIDFieldIndex = ATable->FindFieldIndex(QStringLiteral("TOURID"));
}

bool TTable_RecordEnumerator::MoveNext() {
  // The index moves before the row is read, so Current is meaningful only after MoveNext has
  // returned true. The row count is read anew on each step.
  while (++FRecordIndex < FTable->GetRecordCount()) {
    const TVClass_Record* r = FTable->GetRecord(FRecordIndex);
    if (FVersionIDFieldIndex >= 0 && r->GetValueInt(FVersionIDFieldIndex) != FVersionID) continue;
    if (FDetailsIDFieldIndex >= 0 && r->GetValueInt(FDetailsIDFieldIndex) != FDetailsID) continue;
    return true;
  }
  return false;
}

TVClass_Record* TTable_RecordEnumerator::Current() const { return FTable->GetRecord(FRecordIndex); }

TTable_RecordEnumerator TTable_Records::begin() const {
  TTable_RecordEnumerator e = GetEnumerator();
  // Steps to the first matching row at once, so a range without matches begins already at its end.
  e.FAtEnd = !e.MoveNext();
  return e;
}

TTable_RecordEnumerator TTable_Records::end() const {
  TTable_RecordEnumerator e = GetEnumerator();
  // Carries the end flag alone; no rows are searched.
  e.FAtEnd = true;
  return e;
}

TTable_Records& TVClass_Table::Records(qint32 AVersionID, qint32 ADetailsID) {
  // One object is created on first use and shared by later calls, so a reference kept from an
  // earlier call takes on the ids of the newest one.
  if (!FRecords) FRecords = std::make_unique<TTable_Records>(this);
  FRecords->FVersionID = AVersionID;
  FRecords->FDetailsID = ADetailsID;
  return *FRecords;
}

// ---- Object-tree and comparison hooks ----------------------------------------------------------

bool TVClass_Table::CollectionCompareItemID(QString& AID) {
  AID = TableDescriptor();
  return true;
}

void TVClass_Table::TreeViewUI_CreateChildNodes() {
  const qint32 type = TabType(*this);
  // These types show no rows in the tree. Types 10 and 18 show the object behind the row instead,
  // and rows lacking one are left out.
  if (type == 1 || type == 11 || type == 36) return;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    if (type == 10 || type == 18) {
      if (TV_Vardok* data = r->GetRecordClassData()) TreeViewUI_AddChildClass(data);
    } else {
      TreeViewUI_AddChildClass(r);
    }
  }
}

// ---- Collections to rows and back --------------------------------------------------------------

void TVClass_Table::CollectionClassToTable(TV_Vardok* AVardokCollectionClass, const QList<qint32>& AProperties) {
  if (!AVardokCollectionClass) return;
  for (qint32 i = 0; i < AVardokCollectionClass->Count(); ++i) {
    TV_Vardok* item = AVardokCollectionClass->CollectionItemClass(i);
    // A missing item ends the whole transfer; the items after it get no rows.
    if (!item) break;
    TVClass_Record* record = AppendRecord();
    // Column k holds property AProperties[k], so the order of the list is the column layout, and
    // CollectionTableToClass needs the same order.
    for (qint32 k = 0; k < AProperties.size(); ++k) {
      TV_Object* o = item->GetObject(AProperties[k]);
      // Skipped properties leave their column unset; the later columns do not move up.
      if (!o || o->IsVardok()) continue;
      const qint32 id = AProperties[k];
      // Unsigned 32-bit values are stored as reals because they reach 4294967295, beyond the
      // signed limit of 2147483647, and a double holds them exactly.
      if (dynamic_cast<TV_PropertyString*>(o) || dynamic_cast<TV_PropertyMemo*>(o))
        record->SetValue(k, item->GetPVString(id));
      else if (dynamic_cast<TV_PropertyDateTime*>(o) || dynamic_cast<TV_PropertyReal*>(o))
        record->SetValueReal(k, item->GetPVReal(id));
      else if (dynamic_cast<TV_PropertyInt32*>(o) || dynamic_cast<TV_PropertyByte*>(o) ||
               dynamic_cast<TV_PropertyWord16*>(o) || dynamic_cast<TV_PropertyInt16*>(o))
        record->SetValueInt(k, item->GetPVInt32(id));
      else if (dynamic_cast<TV_PropertyWord32*>(o))
        record->SetValueReal(k, double(item->GetPVWord32(id)), 0);
      else
        UndefinedProperty();
    }
    // Runs after the columns are filled, so the item can add to or replace what the loop wrote.
    item->CollectionItemToRecord(record);
    // The row does not own the item. The tag lets CollectionTableToClass find the item again, so
    // the item has to outlive its use there.
    record->VardokTag = item;
  }
}

void TVClass_Table::CollectionTableToClass(TV_Vardok* AVardokCollectionClass, const QList<qint32>& AProperties) {
  if (!AVardokCollectionClass) return;
  TCollectionOptions options;
  AVardokCollectionClass->GetCollectionClassInfo(options);
  if (!options.CollectionClass) return;
  // The new items are built under a separate root because the tags still refer to the old ones. An
  // exception during the loop also leaves the existing collection as it was.
  auto fresh = TV_Vardok::CreateRoot(AVardokCollectionClass->ClassType());
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    TVClass_Record* record = GetRecord(r);
    TV_Vardok* item = fresh->AddClassToCollection(options.CollectionClass);
    const auto* tagged = static_cast<const TV_Vardok*>(record->VardokTag);
    // Starting from the tagged item brings along what the columns do not hold; the loop below then
    // overwrites the listed properties. An untagged row, or one tagged with another class, starts
    // from a new item.
    if (tagged && tagged->InheritsFrom(options.CollectionClass)) item->AssignClass(tagged);
    for (qint32 k = 0; k < AProperties.size(); ++k) {
      TV_Object* o = item->GetObject(AProperties[k]);
      if (!o || o->IsVardok()) continue;
      const qint32 id = AProperties[k];
      if (dynamic_cast<TV_PropertyString*>(o) || dynamic_cast<TV_PropertyMemo*>(o))
        item->SetPVString(id, record->GetValue(k));
      else if (dynamic_cast<TV_PropertyDateTime*>(o) || dynamic_cast<TV_PropertyReal*>(o))
        item->SetPVReal(id, record->GetValueReal(k));
      else if (dynamic_cast<TV_PropertyWord32*>(o))
        item->SetPVWord32(id, quint32(record->GetValueRealZero(k)));
      else if (dynamic_cast<TV_PropertyInt32*>(o))
        item->SetPVInt32(id, record->GetValueInt(k));
      else if (dynamic_cast<TV_PropertyByte*>(o))
        item->SetPVByte(id, quint8(record->GetValueInt(k)));
      else if (dynamic_cast<TV_PropertyWord16*>(o))
        item->SetPVWord16(id, quint16(record->GetValueInt(k)));
      else if (dynamic_cast<TV_PropertyInt16*>(o))
        item->SetPVInt16(id, qint16(record->GetValueInt(k)));
      else
        UndefinedProperty();
    }
    // Comes last so that the item sees its properties already set.
    item->CollectionItemFromRecord(record);
  }
  // Tags point at the old items until they are replaced below.
  for (qint32 r = 0; r < GetRecordCount(); ++r) GetRecord(r)->VardokTag = nullptr;
  // The old items may go only now, when the fresh ones no longer need them as a source and no tag
  // refers to them.
  AVardokCollectionClass->FreeAll();
  AVardokCollectionClass->AssignClass(fresh.get());
  // One item was added per row in row order, so position r pairs them again. The second bound
  // covers a collection that ends up shorter than the table.
  for (qint32 r = 0; r < GetRecordCount() && r < AVardokCollectionClass->Count(); ++r)
    GetRecord(r)->VardokTag = AVardokCollectionClass->CollectionItemClass(r);
}

// ---- GUID clashes ------------------------------------------------------------------------------

bool TVClass_Table::VardokGUIDSOK(const TVClass_Table* ASourceTable, TVClass_CopyGUIDsDiffs* ADiffs) const {
  // True means that no GUID clash was found, which includes the cases where there is nothing to
  // compare.
  if (!ASourceTable || !ADiffs) return true;
  auto both = [&](const char* n) {
    return FindFieldIndex(QString::fromLatin1(n)) >= 0 && ASourceTable->FindFieldIndex(QString::fromLatin1(n)) >= 0;
  };
  // The name column must exist in both tables, and LONGNAME wins if both names qualify. The choice
  // also sets the object type, 1 for LONGNAME and 0 for PRJ_NAME.
  const QString nameField = both("LONGNAME") ? QStringLiteral("LONGNAME")
                            : both("PRJ_NAME") ? QStringLiteral("PRJ_NAME")
                                               : QString();
  if (nameField.isEmpty()) return true;
  const quint8 typeObject = nameField == u"LONGNAME" ? 1 : 0;
  const QString guidField = QStringLiteral("VARDOKGUID");

  // Owns the candidates, while the hash merely points at them, so it has to live as long as the
  // hash is used.
  auto temp = TVClass_CopyGUIDsDiffs::CreateRoot();
  QHash<QString, TVClass_CopyGUIDsDiff*> byGuid;
  const qint32 ownGuid = FindFieldIndex(guidField), ownName = FindFieldIndex(nameField);
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const QString guid = GetRecord(i)->GetValue(ownGuid);
    // Rows without a GUID cannot clash and are left out on both sides.
    if (guid.isEmpty()) continue;
    auto* item = temp->AddClassToCollection<TVClass_CopyGUIDsDiff>();
    item->SetTypeObject(typeObject);
    item->SetGUID(guid);
    item->SetDestName(GetRecord(i)->GetValue(ownName));
    // With a GUID repeated in this table, the first row stands for it. Later ones stay in temp
    // unmarked and are not reported.
    if (!byGuid.contains(guid)) byGuid.insert(guid, item);
  }
  const qint32 srcGuid = ASourceTable->FindFieldIndex(guidField), srcName = ASourceTable->FindFieldIndex(nameField);
  for (qint32 i = 0; i < ASourceTable->GetRecordCount(); ++i) {
    const QString guid = ASourceTable->GetRecord(i)->GetValue(srcGuid);
    TVClass_CopyGUIDsDiff* item = guid.isEmpty() ? nullptr : byGuid.value(guid);
    if (!item) continue;
    // If the source repeats a GUID, the name from its last such row remains.
    item->SetSourceName(ASourceTable->GetRecord(i)->GetValue(srcName));
    item->SetIsEqualGUID(true);
  }
  bool ok = true;
  for (qint32 i = 0; i < temp->Count(); ++i) {
    const TVClass_CopyGUIDsDiff* item = temp->Item(i);
    // Own GUIDs A and B against source GUIDs B and C leave one entry, for B, and the result is
    // false. Entries are added to ADiffs without clearing what it already holds.
    if (!item || !item->IsEqualGUID()) continue;
    auto* copy = ADiffs->AddClassToCollection<TVClass_CopyGUIDsDiff>();
    copy->AssignClass(item);
    copy->SetIsEqualGUID(true);
    ok = false;
  }
  return ok;
}
