/*
 * Holds one stored object as a comparable image, merges a modified image into it and carries the
 * result to the live object. Compare_Reduce strips keys and record states.
 * Compare_HandleAllChanges then pairs tables by descriptor and lets Compare_HandleSimpleTable
 * merge the pairs, which sets WasUpdateC on the tables it changes. SyncBack hands that flag on
 * with the tables. Measurements take a separate path with a fixed order: CheckLoadMeasurements
 * fills FLoadedMeasurements, and CheckAddMeasurements afterwards moves tables out of that list
 * into records.
 */
#include "exchange/compare/vardok_database_object.h"

#include <vector>

#include "core/collections.h"
#include "core/messages.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "framework/persistent/tree_compare.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseObject, TV_Vardok, 1068,
                       {1, "Params", "TVClass_VardokObjectParams"},
                       {2, "ObjectTypeDefinitions", "TVClass_ObjectTypeDefinitions"},
                       {3, "MeasurementDescription", "TVClass_MeasurementDescription"},
                       {4, "DataTables", "TVClass_Tables"})

namespace {

// Follows structure and description without a null test, so the table must have both.
qint32 TableKind(const TVClass_Table* ATable) { return ATable->GetTableStructure()->Description()->Tab_Type(); }

// Detail tables of data sequences and layer versions hang at their master records.
bool IsMasterKind(qint32 AKind) { return AKind == 10 || AKind == 18; }

// Gives null both for a record without class data and for one whose class data is not a table, so
// callers need a single test.
TVClass_Table* ClassDataTable(const TVClass_Record* ARecord) {
  return dynamic_cast<TVClass_Table*>(ARecord->GetRecordClassData());
}

// The record nodes of a result table node (the rows of its table data).
std::vector<TVClass_Record*> ResultRecords(TV_Vardok* AResultTable) {
  // The pointers are not owned: they are valid only as long as the result tree they were collected
  // from.
  std::vector<TVClass_Record*> records;
  if (!AResultTable) return records;
  for (const auto& item : AResultTable->Items()) {
    // IsVardok has to be tested before the static_cast; the dynamic_cast then picks out the table
    // data among the node's items.
    auto* data = item->IsVardok() ? dynamic_cast<TVClass_TableData*>(static_cast<TV_Vardok*>(item.get())) : nullptr;
    if (!data) continue;
    for (const auto& row : data->Items())
      if (row->IsVardok())
        if (auto* r = dynamic_cast<TVClass_Record*>(static_cast<TV_Vardok*>(row.get()))) records.push_back(r);
  }
  return records;
}

// The flag sits on the table data, not on the table; SyncBack reads it there.
void MarkUpdated(TVClass_Table* ATable) { ATable->GetTableData()->WasUpdateC = true; }

}  // namespace

// ---- Life cycle --------------------------------------------------------------------------------

void TVClass_DatabaseObject::InitProperties() {
  inherited::InitProperties();
  // The numbers must agree with the VARDOK_IMPLEMENT_CLASS list above and with the GetObjectAs
  // calls in the getters below.
  InitVardokClass<TVClass_VardokObjectParams>(1);
  InitVardokClass<TVClass_ObjectTypeDefinitions>(2);
  InitVardokClass<TVClass_MeasurementDescription>(3);
  InitVardokClass<TVClass_Tables>(4);
}

void TVClass_DatabaseObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDisplayName.clear();
  // The measurement methods use this list without a null test, so they may run only between this
  // call and FreeRuntimeData.
  FLoadedMeasurements = TVClass_MesdataInvidList::CreateRoot();
}

void TVClass_DatabaseObject::FreeRuntimeData() {
  FLoadedMeasurements.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DatabaseObject::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // Only the display name is taken over here; the loaded measurements stay with the source, whose
  // tables can have just one owner.
  if (const auto* src = dynamic_cast<const TVClass_DatabaseObject*>(Source)) FDisplayName = src->FDisplayName;
}

QString TVClass_DatabaseObject::GetUserClassName() const {
  return FDisplayName.isEmpty() ? GetMsgText(1042) : FDisplayName;
}

void TVClass_DatabaseObject::TreeViewUI_CreateChildNodes() {
  TVClass_Tables* tables = DataTables();
  for (qint32 i = 0; tables && i < tables->Count(); ++i) TreeViewUI_AddChildClass(tables->Table(i));
}

TVClass_VardokObjectParams* TVClass_DatabaseObject::Params() const {
  return GetObjectAs<TVClass_VardokObjectParams>(1);
}
TVClass_ObjectTypeDefinitions* TVClass_DatabaseObject::ObjectTypeDefinitions() const {
  return GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
}
TVClass_MeasurementDescription* TVClass_DatabaseObject::MeasurementDescription() const {
  return GetObjectAs<TVClass_MeasurementDescription>(3);
}
TVClass_Tables* TVClass_DatabaseObject::DataTables() const { return GetObjectAs<TVClass_Tables>(4); }
TVClass_MesdataInvidList* TVClass_DatabaseObject::LoadedMeasurements() const {
  // The static_cast holds because CreateRuntimeData is the only place that fills the pointer, and
  // it always creates this type. After FreeRuntimeData the result is null.
  return static_cast<TVClass_MesdataInvidList*>(FLoadedMeasurements.get());
}

QString TVClass_DatabaseObject::ObjectDescriptor() const {
  const TVClass_ObjectTypeDefinitions* defs = ObjectTypeDefinitions();
  if (!defs || defs->ObjectTypeCount() == 0) return QString();
  const TVClass_ObjectType* first = defs->ObjectTypeAt(0);
  return first ? first->Descriptor() : QString();
}

// The master kinds 10 and 18 are in the set, so master tables are handled both as standard tables
// and through their details. Kind 36, given to attached measurement tables, is not.
bool TVClass_DatabaseObject::IsStandardObjectTableKind(qint32 AKind) {
  return (AKind >= 1 && AKind <= 16) || AKind == 18 || AKind == 19 || AKind == 22 || (AKind >= 25 && AKind <= 34) ||
         AKind == 37;
}

// ---- Comparison --------------------------------------------------------------------------------

void TVClass_DatabaseObject::Compare_Reduce() {
  static const char* const kKeyFields[] = {"INVID", "VARDOKGUID", "PRJ_ID", "LOCID", "RECID"};
  TVClass_Tables* tables = DataTables();
  for (qint32 i = 0; tables && i < tables->Count(); ++i) {
    TVClass_Table* t = tables->Table(i);
    // The positions are collected first and removed in one call, because removing a field at once
    // could shift those found after it.
    TIntegerList drop;
    for (const char* name : kKeyFields)
      if (const qint32 index = t->FindFieldIndex(QString::fromLatin1(name)); index >= 0) drop.Add(index);
    if (drop.Count() > 0) t->RemoveFields(drop);
    const bool master = IsMasterKind(TableKind(t));
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) {
      TVClass_Record* record = t->GetRecord(r);
      record->SetRecordState(trst_read);
      // Detail tables are reached only through the records of a master table; their record states
      // are reset, but their fields are kept.
      if (!master) continue;
      if (TVClass_Table* detail = ClassDataTable(record))
        for (qint32 d = 0; d < detail->GetRecordCount(); ++d) detail->GetRecord(d)->SetRecordState(trst_read);
    }
  }
}

void TVClass_DatabaseObject::Compare_HandleSimpleTable(TVClass_Table* ABase, TVClass_Table* AModified) {
  if (!ABase || !AModified) return;
  const TVClass_FieldDefs* baseFields = ABase->FieldDefs();
  // Translates field positions by name: map[i] is the place in AModified of base field i, negative
  // if it is absent there. With base fields A, B, C and modified fields C, A the map is 1, -1, 0,
  // so B is neither compared nor overwritten.
  std::vector<qint32> map(static_cast<size_t>(baseFields->Count()));
  for (qint32 i = 0; i < baseFields->Count(); ++i) map[i] = AModified->FindFieldIndex(baseFields->GetFieldName(i));

  auto left = TVClass_VardokCompareResult::CreateLocal();
  auto right = TVClass_VardokCompareResult::CreateLocal();
  ABase->Compare_CompareClasses(AModified, left.get(), right.get());
  TV_Vardok* rightTable = right->Count() > 0 && right->At(0)->IsVardok() ? static_cast<TV_Vardok*>(right->At(0)) : nullptr;

  auto copyMapped = [&](TVClass_Record* ADest, const TVClass_Record* ASource) {
    for (size_t i = 0; i < map.size(); ++i)
      if (map[i] >= 0) ADest->SetValue(static_cast<qint32>(i), ASource->GetValue(map[i]));
  };
  // Records in the right result are read with AModified's field positions, their counterparts with
  // those of ABase.
  for (TVClass_Record* r : ResultRecords(rightTable)) {
    TV_VardokCompare* info = r->Compare_CompareInfo();
    if (!info) continue;
    auto* counterpart = dynamic_cast<TVClass_Record*>(info->CompareResultClass());
    switch (info->CompareState()) {
      case ccmpst_SameClassChildsDifferent: {
        // The counterpart serves only for its RecordID and its old values; the record to change is
        // looked up in ABase itself.
        TVClass_Record* base = counterpart ? ABase->FindRecordByRecordID(counterpart->RecordID) : nullptr;
        if (!base) break;
        // A record with class data is merged through that data, any other record field by field.
        if (TV_Vardok* classData = r->GetRecordClassData()) {
          auto* classTable = dynamic_cast<TVClass_Table*>(classData);
          if (classTable && !classTable->Compare_ClassIdenticalWith(counterpart->GetRecordClassData())) {
            // The record takes ownership of its class data, while classTable belongs to the
            // comparison result, so a separate copy is handed over. Its flag is set here because
            // SyncBack reads it from each detail table.
            auto copy = TVClass_Table::CreateRoot();
            copy->AssignClass(classTable);
            copy->GetTableData()->WasUpdateC = true;
            base->SetRecordClassData(std::move(copy));
          }
        } else {
          bool differs = false;
          for (size_t i = 0; i < map.size() && !differs; ++i)
            differs = map[i] >= 0 && counterpart->ValueText(static_cast<qint32>(i)) != r->ValueText(map[i]);
          if (differs) copyMapped(base, r);
        }
        base->SetRecordState(trst_update);
        MarkUpdated(ABase);
        break;
      }
      case ccmpst_NewClass: {
        // Base fields that AModified lacks keep whatever AppendObjectRecord put into them.
        TVClass_Record* added = ABase->AppendObjectRecord();
        copyMapped(added, r);
        added->SetRecordState(trst_update);
        MarkUpdated(ABase);
        break;
      }
      case ccmpst_MissingClass: {
        TVClass_Record* base = counterpart ? ABase->FindRecordByRecordID(counterpart->RecordID) : nullptr;
        if (!base) break;
        // Only marked here; the loop at the end does the removal, so no record of ABase disappears
        // while results are still being applied.
        base->SetRecordState(trst_delete);
        MarkUpdated(ABase);
        break;
      }
      default:
        break;
    }
  }
  // Runs backwards so that a deletion does not move records still to be visited. With records 1
  // and 2 of four marked, 2 goes first and 1 keeps its place; going forwards, the old record 2
  // would slide to 1 and be skipped. Records that already had the delete state before the merge go
  // as well.
  for (qint32 i = ABase->GetRecordCount() - 1; i >= 0; --i)
    if (ABase->GetRecord(i)->GetRecordState() == trst_delete) ABase->DeleteRecord(i);
}

void TVClass_DatabaseObject::Compare_HandleAllChanges(TVClass_DatabaseObject* AModified) {
  TVClass_Tables* modifiedTables = AModified ? AModified->DataTables() : nullptr;
  TVClass_Tables* own = DataTables();
  for (qint32 i = 0; modifiedTables && own && i < modifiedTables->Count(); ++i) {
    TVClass_Table* modified = modifiedTables->Table(i);
    TVClass_Table* base = own->FindTableByDescriptor(modified->TableDescriptor());
    // A table this image lacks has no base to merge into.
    if (!base) continue;
    const qint32 kind = TableKind(modified);
    if (IsStandardObjectTableKind(kind)) Compare_HandleSimpleTable(base, modified);
    if (!IsMasterKind(kind)) continue;
    for (qint32 r = 0; r < modified->GetRecordCount(); ++r) {
      TVClass_Table* detail = ClassDataTable(modified->GetRecord(r));
      TV_VardokCompare* info = detail ? detail->Compare_CompareInfo() : nullptr;
      auto* version = info ? dynamic_cast<TVClass_Table*>(info->CompareClass()) : nullptr;
      if (version) Compare_HandleSimpleTable(detail, version);
    }
  }
}

// ---- Synchronisation ---------------------------------------------------------------------------

void TVClass_DatabaseObject::SyncBack(TVClass_VardokObject* AObject) {
  TVClass_Tables* tables = DataTables();
  TVClass_Tables* destination = AObject ? AObject->GetDataTables() : nullptr;
  for (qint32 i = 0; tables && destination && i < tables->Count(); ++i) {
    TVClass_Table* t = tables->Table(i);
    const qint32 kind = TableKind(t);
    if (IsStandardObjectTableKind(kind)) {
      // A table of the descriptor the object already holds is replaced in place: a
      // second one would be saved beside it, and the flag would go to the old one.
      TVClass_Table* copy = nullptr;
      if (TVClass_Table* old = destination->FindTableByDescriptor(t->TableDescriptor())) {
        // The index must be read before AtFree, after which old no longer exists. Inserting at the
        // same index keeps the order of the object's tables.
        const qint32 index = destination->IndexOf(old);
        destination->AtFree(index);
        copy = static_cast<TVClass_Table*>(destination->InsertClassCopyToCollection(index, t));
      } else {
        copy = static_cast<TVClass_Table*>(destination->AddClassCopyToCollection(t));
      }
      copy->GetTableData()->WasUpdateC = t->GetTableData()->WasUpdateC;
    }
    if (!IsMasterKind(kind)) continue;
    // Only kinds 10 and 18 get this far, so anything other than 10 is 18.
    const TCategorieTableType category = kind == 10 ? CatT_DataSequence : CatT_LayerDescription;
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) {
      const TVClass_Record* record = t->GetRecord(r);
      TVClass_Table* detail = ClassDataTable(record);
      if (!detail) continue;
      // The detail table is found by category and master record id, and added if the object has
      // none yet.
      TVClass_Table* temp = AObject->TTABS_FindTempTable(category, record->RecordID);
      if (!temp) temp = AObject->TTABS_AddTempTable(category, record->RecordID, QString());
      if (!temp) continue;
      // AssignClass overwrites the table with the image's detail, so the live table's own
      // descriptor is saved first and then restored in both the data and the structure
      // description.
      const QString descriptor = temp->TableDescriptor();
      temp->AssignClass(detail);
      temp->SetDataDescriptor(descriptor);
      if (auto* own = temp->GetObjectAs<TVClass_TableStructure>(1)) own->Description()->SetTab_Desc(descriptor);
      temp->GetTableData()->WasUpdateC = detail->GetTableData()->WasUpdateC;
    }
    // Runs once per master table, after all its details are in place, so that the summary is built
    // from the new contents.
    AObject->TTABS_UpdateSummaryTable(category);
  }
}

// ---- Measurements ------------------------------------------------------------------------------

void TVClass_DatabaseObject::CheckLoadMeasurements(TVClass_Database* ADatabase, TVClass_VardokObject* AObject) {
  if (!ADatabase || !AObject || !ADatabase->MeasurementDescription()) return;
  // Each table type is checked by itself: one without an inventory type, points or data types is
  // skipped and the others still load.
  for (const qint32 tableType : {1, 9, 8}) {
    const QString invType = AObject->INVID_GetTableInvType(tableType);
    if (invType.isEmpty()) continue;
    QStringList invids;
    AObject->INVID_PrepareINVIDs(tableType, invids);
    if (invids.isEmpty()) continue;
    QStringList dataTypes;
    ADatabase->MeasurementDescription()->InvTypes()->API_GetDataTypesForInvType(invType, dataTypes, mprt_Unknown);
    if (dataTypes.isEmpty()) continue;
    LoadedMeasurements()->LoadDataGraphic(ADatabase->DatabaseName(), invids, dataTypes, {}, QString());
  }
}

void TVClass_DatabaseObject::CheckAddMeasurements(TVClass_Database* ADatabase, TVClass_VardokObject* AObject,
                                                  qint32 ATableType, TVClass_Record* ADestRecord) {
  if (!ADatabase || !AObject || !ADestRecord || !ADatabase->MeasurementDescription()) return;
  const QString invType = AObject->INVID_GetTableInvType(ATableType);
  if (invType.isEmpty()) return;
  // Stays empty for table types other than 1, 8 and 9, which ends the call below. For 8 and 9 the
  // record must still have its INVID field, which Compare_Reduce drops.
  QString invid;
  if (ATableType == 1)
    invid = AObject->INVID_GetLocationINVID();
  else if (ATableType == 8 || ATableType == 9)
    invid = ADestRecord->GetValue(QStringLiteral("INVID"));
  if (invid.isEmpty()) return;
  TVClass_DBData_Measurements* loaded = LoadedMeasurements()->GetInvidMesdataData(invid);
  if (!loaded || !loaded->DBData_DataTypes()) return;
  QStringList dataTypes;
  ADatabase->MeasurementDescription()->InvTypes()->API_GetDataTypesForInvType(invType, dataTypes, mprt_Unknown);
  // Finds a data type only while its table is present and has records. A table moved out earlier
  // leaves a null pointer, so a second call for the same point, or a repeated data type, finds
  // nothing.
  auto loadedTable = [&](const QString& ADataType) -> TVClass_DBData_DataType* {
    TVClass_DBData_DataType* d = loaded->DBData_DataTypes()->FindMesdataDataType(ADataType);
    return d && d->LoadedDataTypeTable && d->LoadedDataTypeTable->GetRecordCount() > 0 ? d : nullptr;
  };
  // Decided before the record is touched: without any table to attach, it keeps its present class
  // data.
  bool any = false;
  for (const QString& dt : dataTypes) any = any || loadedTable(dt);
  if (!any) return;
  auto holder = TVClass_Tables::CreateRoot();
  // Taken before the move, which empties holder; from then on the record owns the collection and
  // target only points to it.
  TVClass_Tables* target = holder.get();
  ADestRecord->SetRecordClassData(std::move(holder));
  for (const QString& dt : dataTypes) {
    TVClass_DBData_DataType* d = loadedTable(dt);
    if (!d) continue;
    // The table moves: each measurement table belongs to one record only.
    std::unique_ptr<TVClass_Table> table = std::move(d->LoadedDataTypeTable);
    // The data type becomes the descriptor, which tells the tables of one record apart.
    table->GetTableStructure()->Description()->SetTab_Desc(dt);
    table->GetTableStructure()->Description()->SetTab_Type(36);
    table->ParentVardok = target;
    target->Insert(std::move(table));
  }
}
