// The second half of the object comparison: details of an element on request, and
// taking source data over into the destination objects.

#include <algorithm>
#include <stdexcept>

#include "core/identifiers.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "exchange/compare/vardok_compare_processing.h"
#include "framework/persistent/tree_compare.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Finds the nearest table element above AElement, stepping over main-layer record elements, so a
// sub-layer record also gets its table. Called with a versioned layer table (type 19) it gives the
// enclosing version element. The result is null when no table element lies above, and callers have
// to check for that.
TVClass_VardokCompareElementTable* ParentTable(TVClass_VardokCompareElement* AElement) {
  return dynamic_cast<TVClass_VardokCompareElementTable*>(
      AElement->GetParentClass(TVClass_VardokCompareElementTable::StaticClass()));
}

// Each call site passes a code of its own, so the exception text alone tells which check failed.
// Being noreturn, it lets the code after a check use the pointer without a further test.
[[noreturn]] void InternalError(const char* ACode) { throw std::runtime_error(ACode); }

}  // namespace

// Loads both sides of a pair with the same table types into the objects the caller made.
// ATableTypes is taken by value because it may be extended here. Any single-table restriction has
// to be set on the objects before the call.
void TVClass_VardokCompareProcessing::LoadComparePair(TVClass_VardokCompareObject* ACompare,
                                                      TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                                      std::vector<qint32> ATableTypes) const {
  // Versioned layers (19) are usable only together with their version master records (18), so
  // asking for 19 brings in 18 as well: {19} becomes {19, 18}. A descriptor restriction set by
  // LoadElementTables would name just one of these tables, so it is cleared on both sides. A type
  // already in the list may end up there twice.
  if (std::find(ATableTypes.begin(), ATableTypes.end(), 19) != ATableTypes.end()) {
    ATableTypes.push_back(18);
    ADest->FLoadSingleTableDescriptor.clear();
    ASource->FLoadSingleTableDescriptor.clear();
  }
  LoadObject(FDestinationDatabase, ADest, ACompare->DestProjectID(), ACompare->DestObjectID(), ATableTypes, true);
  LoadObject(FSourceDatabase, ASource, ACompare->SourceProjectID(), ACompare->SourceObjectID(), ATableTypes, true);
}

// Narrows loading to the one table, and where set the one record, that the element stands for,
// then loads the pair. The load record IDs come from the table element, so callers must set them
// first: a record's ID for record details, 0 for the whole table.
void TVClass_VardokCompareProcessing::LoadElementTables(TVClass_VardokCompareObject* ACompare,
                                                        TVClass_VardokCompareElementTable* AElement,
                                                        TVClass_VardokObject* ADest,
                                                        TVClass_VardokObject* ASource) const {
  const auto restrict = [](TVClass_VardokObject* AObject, TClassCompareState AState, const QString& ADescriptor,
                           qint32 ARecordID) {
    // A side marked missing has no table to name, so it gets the marker descriptor "$-" and record
    // ID 0 instead of the element's values. For type 19 LoadComparePair clears the descriptor
    // again, marker included.
    if (AState == ccmpst_MissingClass) {
      AObject->FLoadSingleTableDescriptor = QStringLiteral("$-");
      AObject->FLoadSingleTableRecordID = 0;
    } else {
      AObject->FLoadSingleTableDescriptor = ADescriptor;
      AObject->FLoadSingleTableRecordID = ARecordID;
    }
  };
  restrict(ADest, AElement->DestinationCompareState(), AElement->DestinationDescriptor(),
           AElement->LoadDestinationRecordID());
  restrict(ASource, AElement->SourceCompareState(), AElement->SourceDescriptor(), AElement->LoadSourceRecordID());
  LoadComparePair(ACompare, ADest, ASource, {AElement->TableType()});
}

// Returns the element's table on both sides, and neither pointer is null afterwards. A side
// without the table gets a new one built from the structure descriptor, so callers can treat a
// missing table like an empty one. These tables are added to the loaded objects in memory, and the
// source object is not saved afterwards.
void TVClass_VardokCompareProcessing::FindElementTables(TVClass_VardokCompareElementTable* AElement,
                                                        TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                                        TVClass_Table*& ADestTable, TVClass_Table*& ASourceTable) {
  ADestTable = ADest->TABLES_FindTable(AElement->DestinationDescriptor());
  if (!ADestTable) ADestTable = ADest->TABLES_CreateObjectTable(AElement->StructureDescriptor());
  if (!ADestTable) InternalError("IERR:CMP-A");
  ASourceTable = ASource->TABLES_FindTable(AElement->SourceDescriptor());
  if (!ASourceTable) ASourceTable = ASource->TABLES_CreateObjectTable(AElement->StructureDescriptor());
  if (!ASourceTable) InternalError("IERR:CMP-B");
}

// Looks up the element's record on each side by record ID. A side marked missing yields null or a
// new record, depending on AAction. The tables must come from FindElementTables and belong to the
// same element.
void TVClass_VardokCompareProcessing::FindElementRecords(TVClass_VardokCompareElementRecord* AElement,
                                                         TVClass_Table* ADestTable, TVClass_Table* ASourceTable,
                                                         TCompareElementAction AAction, TVClass_Record*& ADestRecord,
                                                         TVClass_Record*& ASourceRecord) const {
  // Just the actions that write values need a record on both sides. With Nothing (viewing details)
  // or DeleteDest, a missing side stays null and no record is created.
  const bool create = AAction == CmpElAction_Source2Dest || AAction == CmpElAction_Assign ||
                      AAction == CmpElAction_UpdateDetails;
  const auto find = [&](TVClass_Table* ATable, qint32 ARecordID, TClassCompareState AState,
                        TVClass_Database* ADatabase, bool ADestination) -> TVClass_Record* {
    if (TVClass_Record* r = ATable->FindRecordByRecordID(ARecordID)) return r;
    // The compare tree holds IDs from an earlier load. If a side was present then and its record
    // cannot be found now, the tree no longer matches the data, so the update stops with a message
    // naming the database instead of creating a second record.
    if (AState != ccmpst_MissingClass)
      throw EVardokError(6156,
                         GetMsgTextFmt(6156, {QStringLiteral("\"") + (ADatabase ? ADatabase->DatabaseName() : QString()) +
                                                  QStringLiteral("\"")}) +
                             QStringLiteral("\r\n\r\n") + GetMsgText(6163));
    if (!create) return nullptr;
    TVClass_Record* r = NewElementRecord(AElement, ATable, ADestination);
    // The new ID goes into the element at once, because later steps find the record through it: a
    // sub-layer created next looks up its main layer by the parent element's record ID.
    if (ADestination)
      AElement->SetDestinationRecordID(r->RecordID);
    else
      AElement->SetSourceRecordID(r->RecordID);
    return r;
  };
  ADestRecord = find(ADestTable, AElement->DestinationRecordID(), AElement->DestinationCompareState(),
                     FDestinationDatabase, true);
  ASourceRecord =
      find(ASourceTable, AElement->SourceRecordID(), AElement->SourceCompareState(), FSourceDatabase, false);
}

// Creates the record in the way its type requires. Main layers and sub-layers are created as layer
// records and may get another record ID below. Any other record is simply appended and returned
// early with the ID it was given.
TVClass_Record* TVClass_VardokCompareProcessing::NewElementRecord(TVClass_VardokCompareElementRecord* AElement,
                                                                 TVClass_Table* ATable, bool ADestination) {
  TVClass_Record* r = nullptr;
  if (AElement->RecordType() == CmpRecType_ComponentMainLayer) {
    // The first argument is the depth layer ID of the main layer to attach to; -1 means there is
    // none, so the record becomes a main layer itself. The sub-layer branch passes the real ID of
    // its main layer instead.
    r = ATable->CreateLayerRecord(-1, -1);
  } else if (AElement->RecordType() == CmpRecType_ComponentSubLayer) {
    auto* parent = dynamic_cast<TVClass_VardokCompareElementRecord*>(
        AElement->GetParentClass(TVClass_VardokCompareElementRecord::StaticClass()));
    // A sub-layer cannot be placed without its main layer, so the parent element and its record on
    // the same side must both exist. UpdateRecordElement creates a missing destination main layer
    // before it gets here.
    if (!parent) InternalError("IERR:CMP-C");
    const TVClass_Record* main =
        ATable->FindRecordByRecordID(ADestination ? parent->DestinationRecordID() : parent->SourceRecordID());
    if (!main) InternalError("IERR:CMP-D");
    r = ATable->CreateLayerRecord(main->GetValueInt(ATable->GetTableStructure()->GetDepthLayerIDFld()), -1);
  } else {
    return ATable->AppendObjectRecord();
  }
  // Layer records of an object with versioned layers take ids free in the versioned table too.
  if (auto* object = dynamic_cast<TVClass_VardokObject*>(ATable->GetParentClass(TVClass_VardokObject::StaticClass())))
    if (const TVClass_Table* versioned = object->TABLES_FindTableByType(19); versioned && versioned != ATable)
      r->RecordID = versioned->GetTableData()->RecordIDs_GetFreeRecordID();
  return r;
}

// Carries out the element's action on the destination record in memory and brings the element's
// compare state in line. Nothing is saved here. A null source record counts as empty values, so
// copying from it clears the fields.
void TVClass_VardokCompareProcessing::ApplyRecordAction(TVClass_VardokCompareElementRecord* AElement,
                                                        TVClass_Table* ADestTable, TVClass_Record* ADestRecord,
                                                        const TVClass_Record* ASourceRecord) {
  switch (AElement->ElementAction()) {
    case CmpElAction_UpdateDetails: {
      if (!ADestRecord) break;
      // Details are taken over field by field: each value element carries its own action, and
      // fields whose value element has neither copy nor delete keep the destination's value. The
      // value elements must have been built before, otherwise this loop changes nothing.
      for (TV_Vardok* item : AElement->ChildClassElements(TVClass_VardokCompareElementRecordValue::StaticClass())) {
        auto* v = static_cast<TVClass_VardokCompareElementRecordValue*>(item);
        if (v->ElementAction() == CmpElAction_Source2Dest) {
          const QString value = ASourceRecord ? ASourceRecord->GetValue(v->FieldIndex()) : QString();
          ADestRecord->SetValue(v->FieldIndex(), value);
          ADestRecord->SetRecordState(trst_update);
          v->SetDestValue(value);
          v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
        } else if (v->ElementAction() == CmpElAction_DeleteDest) {
          ADestRecord->SetValue(v->FieldIndex(), QString());
          ADestRecord->SetRecordState(trst_update);
          v->SetDestValue(QString());
          v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
        }
      }
      // Other fields may still differ after a partial update, so the record's state is worked out
      // again from its values rather than simply set to equal.
      AElement->CheckRecordSameClassState();
      break;
    }
    case CmpElAction_Source2Dest:
    case CmpElAction_Assign: {
      if (!ADestRecord) break;
      const TVClass_FieldDefs* fields = ADestTable->FieldDefs();
      // Copying starts at field 2, so fields 0 and 1 keep the destination's values. VARDOKGUID,
      // INTV and LAYERID are skipped as well: they belong to the destination record, and copying
      // them would give it the source's GUID and layer ID.
      for (qint32 i = 2; i < fields->Count(); ++i) {
        const QString name = fields->GetFieldName(i);
        if (name == u"VARDOKGUID" || name == u"INTV" || name == u"LAYERID") continue;
        ADestRecord->SetValue(i, ASourceRecord ? ASourceRecord->GetValue(i) : QString());
      }
      ADestRecord->SetRecordState(trst_update);
      AElement->AfterFullUpdateRecord(ccmpst_SameClass);
      break;
    }
    case CmpElAction_DeleteDest:
      // The record may already be absent, in which case only the element's state changes. Marking
      // the destination side as missing lets CloseRecordCompareView drop the element when the
      // source has no record either.
      if (ADestRecord) ADestTable->DeleteObjectRecord(ADestRecord);
      AElement->AfterFullUpdateRecord(ccmpst_MissingClass);
      break;
    default:
      break;
  }
}

// Creates the version in the destination and points the version element, its layer table element
// and its master record element at it. Without these new names and IDs, the lookups that follow
// would still search under the old descriptor. The layer records themselves are copied later by
// the caller's own action.
void TVClass_VardokCompareProcessing::TakeOverVersion(TVClass_VardokCompareElementTable* AVersion,
                                                      TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  const QString added = ADest->LAYERS_AddSourceVersion(ASource, AVersion->SourceLayerVersionDesc());
  if (added.isEmpty()) return;
  // The destination names the version by the number it gave it, so later copies into this
  // version stamp that number.
  AVersion->SetDestinationLayerVersionDesc(added);
  if (TVClass_VardokCompareElementTable* layers = AVersion->GetLayerVersionTable()) {
    // FindElementTables searches by this descriptor, so it must name the new versioned table
    // before any layer is copied; otherwise the lookup misses that table and creates another.
    layers->SetDestinationDescriptor(added);
    layers->SetDestinationLayerVersionDesc(added);
  }
  if (TVClass_VardokCompareElementRecord* master = AVersion->GetLayerVersionMasterRecord()) {
    if (const TVClass_Record* r = ADest->LAYERS_FindLayerVersionMasterRecord(added))
      master->SetDestinationRecordID(r->RecordID);
    master->AfterFullUpdateRecord(ccmpst_SameClass);
  }
  AVersion->CheckCompareState();
}

// Does what a record update needs at version level first. Returning true means the version step
// was the whole update and the caller must stop; false means the record's own action still has to
// run.
bool TVClass_VardokCompareProcessing::PrepareVersionUpdate(TVClass_VardokCompareElementRecord* AElement,
                                                           TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  TVClass_VardokCompareElementTable* parent = ParentTable(AElement);
  if (!parent) return false;
  const TCompareElementAction action = AElement->ElementAction();
  if (action == CmpElAction_DeleteDest) {
    if (AElement->RecordType() == CmpRecType_Master && parent->TableType() == 18)
      if (TVClass_VardokCompareElementTable* layers = parent->GetLayerVersionTable()) {
        // Deleting a version's master record first empties its versioned layer table, while the
        // version can still be found by its name. The action is set on the layer element only for
        // this call and then reset, so it does not run again later. The false returned below lets
        // the master record itself be deleted next.
        layers->SetElementAction(CmpElAction_DeleteDest);
        UpdateTableElement(layers, ADest, ASource);
        layers->SetElementAction(CmpElAction_Nothing);
      }
    return false;
  }
  if (action == CmpElAction_Nothing) return false;
  // A master record missing in the destination is not copied field by field: taking over the
  // version already creates it, and a second copy would add another.
  if (parent->TableType() == 18 && AElement->DestinationCompareState() == ccmpst_MissingClass) {
    TakeOverVersion(parent, ADest, ASource);
    return true;
  }
  // A single layer can be chosen although the destination lacks its version. The version is then
  // created first, and false is returned so that the layer itself is still copied into the new
  // table.
  if (parent->TableType() == 19)
    if (auto* version = ParentTable(parent);
        version && !ADest->LAYERS_FindLayerVersionMasterRecord(version->DestinationLayerVersionDesc()))
      TakeOverVersion(version, ADest, ASource);
  return false;
}

// Updates one record element in a fixed order: version steps, missing main layer, table and record
// lookup, action, then the parent's state. The lookups come after the version steps because
// TakeOverVersion changes the destination descriptor they use.
void TVClass_VardokCompareProcessing::UpdateRecordElement(TVClass_VardokCompareElementRecord* AElement,
                                                          TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  if (PrepareVersionUpdate(AElement, ADest, ASource)) return;
  // A sub-layer whose main layer the destination lacks needs that main layer first.
  if (AElement->RecordType() == CmpRecType_ComponentSubLayer && AElement->ElementAction() != CmpElAction_DeleteDest &&
      AElement->ElementAction() != CmpElAction_Nothing)
    if (auto* main = dynamic_cast<TVClass_VardokCompareElementRecord*>(
            AElement->GetParentClass(TVClass_VardokCompareElementRecord::StaticClass()));
        main && main->DestinationCompareState() == ccmpst_MissingClass) {
      // The main layer is copied by a recursive call with a temporary action. That call stores the
      // new main record's ID in its element, which NewElementRecord then needs to attach this
      // sub-layer. The action is reset so that the main layer is not copied again on its account.
      main->SetElementAction(CmpElAction_Source2Dest);
      UpdateRecordElement(main, ADest, ASource);
      main->SetElementAction(CmpElAction_Nothing);
    }
  TVClass_VardokCompareElementTable* parent = ParentTable(AElement);
  if (!parent) return;
  TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
  FindElementTables(parent, ADest, ASource, destTable, sourceTable);
  TVClass_Record *destRecord = nullptr, *sourceRecord = nullptr;
  FindElementRecords(AElement, destTable, sourceTable, AElement->ElementAction(), destRecord, sourceRecord);
  ApplyRecordAction(AElement, destTable, destRecord, sourceRecord);
  // The summary table is built from the versioned layers, so it has to be refreshed after a change
  // to one of them.
  if (parent->TableType() == 19) ADest->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  parent->CheckCompareState();
}

// General data has no table element above it, so both sides are laid out as two rows of a local
// table, row 0 the destination and row 1 the source. The usual record action then works on row 0,
// and the result is written back into the destination object.
void TVClass_VardokCompareProcessing::UpdateGeneralDataElement(TVClass_VardokCompareElementRecord* AElement,
                                                               TVClass_VardokObject* ADest,
                                                               TVClass_VardokObject* ASource) {
  auto table = TVClass_Table::CreateLocal();
  BuildGeneralDataTable(ADest, ASource, table.get());
  TVClass_Record* dest = table->GetRecord(0);
  // Deleting the general data is not offered: the object cannot lose its general data.
  if (AElement->ElementAction() == CmpElAction_DeleteDest) return;
  ApplyRecordAction(AElement, table.get(), dest, table->GetRecord(1));
  ADest->GENDATA_UpdateRecord(table->GetRecord(0), table.get(), nullptr);
}

// Replaces the whole content of the destination table; records are not matched or merged, and an
// empty source leaves it empty. AVersion is the version number to stamp on each copy, or -1 for
// tables without versions.
void TVClass_VardokCompareProcessing::CopyTableRecords(TVClass_Table* ADest, const TVClass_Table* ASource,
                                                       qint32 AVersion) const {
  while (ADest->GetRecordCount() > 0) ADest->DeleteObjectRecord(ADest->GetRecord(ADest->GetRecordCount() - 1));
  // A negative index means the table has no GUID field, and the GUID step is then skipped.
  const qint32 guid = ADest->FindFieldIndex(QStringLiteral("VARDOKGUID"));
  // Within one database a copied record is a new record and needs its own GUID.
  const bool sameDatabase = FDestinationDatabase == FSourceDatabase;
  for (qint32 i = 0; i < ASource->GetRecordCount(); ++i) {
    TVClass_Record* r = ADest->AppendObjectRecord();
    r->AssignValues(ASource->GetRecord(i));
    if (guid >= 0 && sameDatabase) r->SetValue(guid, CreateGUIDString());
    // The stamp must follow AssignValues, which brings along the source's version number. If the
    // source calls its version 1 and the destination calls it 3, field 2 changes from 1 to 3, so
    // the copies belong to the destination's version.
    if (AVersion != -1) r->SetValueInt(2, AVersion);
    r->SetRecordState(trst_update);
  }
}

// Updates a table as a whole. For versioned layers (19) the enclosing version element decides
// which table is meant and whether the version must be created first; other tables are handled
// without any version step.
void TVClass_VardokCompareProcessing::UpdateTableElement(TVClass_VardokCompareElementTable* AElement,
                                                         TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  if (AElement->TableType() == 19) {
    // Versioned layer tables follow their version element.
    TVClass_VardokCompareElementTable* version = ParentTable(AElement);
    if (AElement->ElementAction() == CmpElAction_DeleteDest) {
      if (!version) InternalError("IERR:CMP-G");
      // The table is looked up under the version's current destination name. Only its records are
      // deleted, and a table that is not there needs no work.
      if (TVClass_Table* t = ADest->TABLES_FindTable(version->DestinationLayerVersionDesc()))
        while (t->GetRecordCount() > 0) t->DeleteObjectRecord(t->GetRecord(t->GetRecordCount() - 1));
    } else if (AElement->ElementAction() != CmpElAction_Nothing) {
      if (!version) InternalError("IERR:CMP-E");
      // Layers cannot be copied before their version exists in the destination. Running the master
      // record through UpdateRecordElement creates the version and updates the names on the
      // elements, which the number and table lookups below rely on.
      if (!ADest->LAYERS_FindLayerVersionMasterRecord(version->DestinationLayerVersionDesc())) {
        TVClass_VardokCompareElementRecord* master = version->GetLayerVersionMasterRecord();
        if (!master) InternalError("IERR:CMP-F");
        master->SetElementAction(CmpElAction_Source2Dest);
        UpdateRecordElement(master, ADest, ASource);
        master->SetElementAction(CmpElAction_Nothing);
      }
      // The number is read only now, because taking over the version may have changed the
      // destination name from which it is derived.
      const qint32 number = TVClass_VardokObject::CATTABS_GetTableVersion(
          ADest->TABLES_GetDataTableDescriptorFromDisplayDataSource(version->DestinationLayerVersionDesc()));
      TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
      FindElementTables(AElement, ADest, ASource, destTable, sourceTable);
      CopyTableRecords(destTable, sourceTable, number);
    }
    ADest->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  } else if (AElement->ElementAction() != CmpElAction_Nothing) {
    // An element without action leaves the destination table as it is.
    TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
    FindElementTables(AElement, ADest, ASource, destTable, sourceTable);
    CopyTableRecords(destTable, sourceTable, -1);
  }
  AElement->ChildCompareElements()->TreeViewUI_RemoveChildNodes();
  AElement->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

// Uses a temporary table element, which is not part of the compare tree, to reuse the table
// loading and lookup for a ground-description element. Both sides share one descriptor. Without a
// compare object nothing is loaded, so ADest and ASource must already hold the table, as they do
// in UpdateCompareObject.
void TVClass_VardokCompareProcessing::FindElementGroundDescriptions(
    TVClass_VardokCompareObject* ACompare, TVClass_VardokCompareElementClass* AElement, TVClass_VardokObject* ADest,
    TVClass_VardokObject* ASource, TVClass_UGL_ObjectGroundDescription*& ADestDescription,
    TVClass_UGL_ObjectGroundDescription*& ASourceDescription) const {
  auto table = TVClass_VardokCompareElementTable::CreateLocal();
  table->SetTableType(AElement->TableType());
  table->SetDestinationDescriptor(AElement->Descriptor());
  table->SetSourceDescriptor(AElement->Descriptor());
  // Record ID 0 asks for the whole table, since the ground description belongs to the table and
  // not to one of its records.
  table->SetLoadDestinationRecordID(0);
  table->SetLoadSourceRecordID(0);
  if (ACompare) LoadElementTables(ACompare, table.get(), ADest, ASource);
  TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
  FindElementTables(table.get(), ADest, ASource, destTable, sourceTable);
  // A table made here for a side that had none carries a new empty ground description.
  ADestDescription = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(destTable->GetTableClassData());
  if (!ADestDescription) InternalError("IERR:CMP-H");
  ASourceDescription = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(sourceTable->GetTableClassData());
  if (!ASourceDescription) InternalError("IERR:CMP-I");
}

// Updates one borehole inside the destination's ground description, matched by its description
// type macro. The three copying actions all replace the complete borehole. If the source has none
// of this type, the destination keeps what it has.
void TVClass_VardokCompareProcessing::UpdateClassElement(TVClass_VardokCompareElementClass* AElement,
                                                         TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  TVClass_UGL_ObjectGroundDescription *dest = nullptr, *source = nullptr;
  FindElementGroundDescriptions(nullptr, AElement, ADest, ASource, dest, source);
  TVClass_UGL_Boreholes* boreholes = dest->UGL_Boreholes();
  TVClass_UGL_Borehole* destBorehole = boreholes->FindByDescriptionTypeMacro(AElement->SearchID());
  switch (AElement->ElementAction()) {
    case CmpElAction_DeleteDest:
      if (destBorehole) boreholes->FreeCollectionItem(destBorehole);
      break;
    case CmpElAction_Source2Dest:
    case CmpElAction_Assign:
    case CmpElAction_UpdateDetails:
      if (const TVClass_UGL_Borehole* s = source->UGL_Boreholes()->FindByDescriptionTypeMacro(AElement->SearchID())) {
        if (!destBorehole) destBorehole = boreholes->AddClassToCollection<TVClass_UGL_Borehole>();
        destBorehole->AssignClass(s);
        // Within one database the copy is a second borehole and needs layer GUIDs of its own.
        if (FDestinationDatabase == FSourceDatabase) destBorehole->BuildGUIDS(false);
      }
      break;
    default:
      break;
  }
  // The borehole changes inside the ground description without any record being marked as updated,
  // so the table data has to be flagged separately.
  if (TVClass_Table* t = ADest->TABLES_FindTable(AElement->Descriptor())) t->GetTableData()->WasUpdateC = true;
  AElement->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

// Loads and compares the two boreholes and returns the compared destination copy. Unlike record
// and table details, the loaded objects and results are kept in members, since the returned
// element belongs to the result and is used after this call. The pointer is valid until the next
// ClearDetail.
TV_Vardok* TVClass_VardokCompareProcessing::PrepareClassDetails(TVClass_VardokCompareObject* ACompare,
                                                               TVClass_VardokCompareElementClass* AElement) {
  ClearDetail();
  FDetailDestinationVardokClass = NewObject(FDestinationDatabase);
  FDetailSourceVardokClass = NewObject(FSourceDatabase);
  TVClass_UGL_ObjectGroundDescription *dest = nullptr, *source = nullptr;
  FindElementGroundDescriptions(ACompare, AElement, FDetailDestinationVardokClass.get(), FDetailSourceVardokClass.get(),
                                dest, source);
  const auto borehole = [&](TVClass_UGL_ObjectGroundDescription* ADescription) {
    TVClass_UGL_Borehole* b = ADescription->UGL_Boreholes()->FindByDescriptionTypeMacro(AElement->SearchID());
    // A side without this borehole gets an empty one, so the comparison has two partners and
    // everything on the other side shows up as a difference. The addition stays in the detail
    // copy, which this method does not save.
    if (!b) b = ADescription->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    b->BuildGUIDS(true);
    return b;
  };
  TVClass_UGL_Borehole* d = borehole(dest);
  TVClass_UGL_Borehole* s = borehole(source);
  FCompareDestinationClass = TVClass_VardokCompareResult::CreateLocal();
  FCompareSourceClass = TVClass_VardokCompareResult::CreateLocal();
  d->Compare_CompareClasses(s, FCompareDestinationClass.get(), FCompareSourceClass.get());
  // An empty result, or a first entry that is not a class instance, leaves nothing to show, and
  // the caller gets null.
  if (FCompareDestinationClass->Count() == 0 || !FCompareDestinationClass->At(0)->IsVardok()) return nullptr;
  return static_cast<TV_Vardok*>(FCompareDestinationClass->At(0));
}

// Loads the pair once, applies the elements in list order, recalculates the formulas and saves the
// destination once. If a step throws, the save is not reached, but elements handled before it
// already carry their new state in the compare tree.
void TVClass_VardokCompareProcessing::UpdateCompareObject(TVClass_VardokCompareObject* ACompareObject,
                                                          const TCompareElementList& AElements) {
  // Type 1 is always loaded; general-data elements need it, and having no table element above them
  // they add no type of their own. For a version's master record the list becomes {1, 18, 19}, and
  // LoadComparePair then appends 18 once more.
  std::vector<qint32> types{1};
  for (TVClass_VardokCompareElement* e : AElements) {
    if (auto* t = dynamic_cast<TVClass_VardokCompareElementTable*>(e))
      types.push_back(t->TableType());
    else if (auto* c = dynamic_cast<TVClass_VardokCompareElementClass*>(e))
      types.push_back(c->TableType());
    else if (auto* parent = ParentTable(e))
      types.push_back(parent->TableType());
  }
  // A version's master record and its layers are updated together: deleting or taking over
  // the master needs the versioned layers loaded too.
  if (std::find(types.begin(), types.end(), 18) != types.end()) types.push_back(19);
  auto dest = NewObject(FDestinationDatabase);
  auto source = NewObject(FSourceDatabase);
  LoadComparePair(ACompareObject, dest.get(), source.get(), types);
  for (TVClass_VardokCompareElement* e : AElements) {
    if (auto* r = dynamic_cast<TVClass_VardokCompareElementRecord*>(e)) {
      if (r->RecordType() == CmpRecType_GeneralData)
        UpdateGeneralDataElement(r, dest.get(), source.get());
      else
        UpdateRecordElement(r, dest.get(), source.get());
    } else if (auto* t = dynamic_cast<TVClass_VardokCompareElementTable*>(e)) {
      UpdateTableElement(t, dest.get(), source.get());
    } else if (auto* c = dynamic_cast<TVClass_VardokCompareElementClass*>(e)) {
      UpdateClassElement(c, dest.get(), source.get());
    }
  }
  // Formulas depend on the values just taken over, so they are calculated after the last element
  // and before saving. The options are bit numbers, each shifted into a mask.
  dest->TABLES_CalculateObjectFormulas(
      TFormulaCalculationOptions((1u << trecfcopt_ObjectTable) | (1u << trecfcopt_ObjectIgnoreEventFields)));
  TVardokObjectDatabase db(FDestinationDatabase);
  auto service = TVClass_DBData_Object::CreateLocal();
  service->OBJECT_SaveData(db, dest.get(), 3);
}

// Updates a single element with a complete load and save of its own. For several elements of one
// object, UpdateCompareObject with the full list does this only once. An element outside a compare
// object is ignored.
void TVClass_VardokCompareProcessing::UpdateCompareElement(TVClass_VardokCompareElement* AElement) {
  auto* compare = dynamic_cast<TVClass_VardokCompareObject*>(
      AElement->GetParentClass(TVClass_VardokCompareObject::StaticClass()));
  if (!compare) return;
  UpdateCompareObject(compare, {AElement});
}

// Loads the data behind one element and fills its child elements on request. For records and
// tables the loaded pair is local and destroyed on return, so child elements must not keep
// pointers into it. The result is null when the element cannot be shown.
TV_Vardok* TVClass_VardokCompareProcessing::PrepareElementDetails(TVClass_VardokCompareObject* ACompareObject,
                                                                 TVClass_VardokCompareElement* AElement) {
  if (auto* r = dynamic_cast<TVClass_VardokCompareElementRecord*>(AElement)) {
    auto dest = NewObject(FDestinationDatabase);
    auto source = NewObject(FSourceDatabase);
    if (r->RecordType() == CmpRecType_GeneralData) {
      LoadComparePair(ACompareObject, dest.get(), source.get(), {1});
      auto table = TVClass_Table::CreateLocal();
      BuildGeneralDataTable(dest.get(), source.get(), table.get());
      BuildRecordValueElements(r, table.get(), table->GetRecord(0), table->GetRecord(1));
      return r;
    }
    TVClass_VardokCompareElementTable* parent = ParentTable(r);
    if (!parent) return nullptr;
    // LoadElementTables reads the record IDs from the table element, so they are set there first
    // and only this record is asked for. They stay set afterwards.
    parent->SetLoadDestinationRecordID(r->DestinationRecordID());
    parent->SetLoadSourceRecordID(r->SourceRecordID());
    LoadElementTables(ACompareObject, parent, dest.get(), source.get());
    TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
    FindElementTables(parent, dest.get(), source.get(), destTable, sourceTable);
    TVClass_Record *destRecord = nullptr, *sourceRecord = nullptr;
    // Passing Nothing keeps viewing free of side effects: a missing side remains null instead of
    // becoming a new record whose ID would be stored in the element.
    FindElementRecords(r, destTable, sourceTable, CmpElAction_Nothing, destRecord, sourceRecord);
    BuildRecordValueElements(r, destTable, destRecord, sourceRecord);
    return r;
  }
  if (auto* t = dynamic_cast<TVClass_VardokCompareElementTable*>(AElement)) {
    auto dest = NewObject(FDestinationDatabase);
    auto source = NewObject(FSourceDatabase);
    // Earlier record details may have left an ID on this element. After viewing record 42, for
    // example, the table would be loaded for that record alone unless both IDs went back to 0.
    t->SetLoadDestinationRecordID(0);
    t->SetLoadSourceRecordID(0);
    LoadElementTables(ACompareObject, t, dest.get(), source.get());
    TVClass_Table *destTable = nullptr, *sourceTable = nullptr;
    FindElementTables(t, dest.get(), source.get(), destTable, sourceTable);
    if (destTable->GetTableStructure()->Description()->IsLayerDataTableWithComponents())
      CompareComponentLayers(destTable, sourceTable, t);
    else
      BuildTableRecordElements(t, destTable, sourceTable);
    return t;
  }
  if (auto* c = dynamic_cast<TVClass_VardokCompareElementClass*>(AElement)) return PrepareClassDetails(ACompareObject, c);
  return nullptr;
}

// Drops the value elements that PrepareElementDetails added, then refreshes the icon, since
// updates made in the view may have changed the state.
void TVClass_VardokCompareProcessing::CloseRecordCompareView(TVClass_VardokCompareElementRecord* AElement) {
  AElement->RemoveChildCompareElements(TVClass_VardokCompareElementRecordValue::StaticClass());
  AElement->TreeViewUI_RefreshImage();
  // A record missing on both sides has nothing left to compare. This happens when a record found
  // only in the destination was deleted there. The node is removed last, and AElement is not used
  // after that.
  if (AElement->DestinationCompareState() == ccmpst_MissingClass &&
      AElement->SourceCompareState() == ccmpst_MissingClass && AElement->ParentVardok)
    AElement->ParentVardok->TreeViewUI_RemoveChildNode(AElement);
}

// Elements of deleted records are removed first, so the table's state is then worked out from the
// remaining ones.
void TVClass_VardokCompareProcessing::AfterUpdateRecords(TVClass_VardokCompareElementTable* AElement) {
  AElement->RemoveDeletedDestChilds();
  AElement->CheckCompareState();
}
