/*
 * Runs two bulk jobs over the objects of an executed query. Both use ForEachObject, which loads
 * one object at a time with a chosen set of tables and passes it to a callback. The
 * ground-description export first checks or creates its target table, then replaces the rows of
 * each matching object with rows built from its layers. The data-sequence job deletes an object's
 * stored values, marks the loaded records as new and saves the object back through the loader that
 * read it. Exceptions from loading, inserting or saving are not caught here, so they end the walk
 * at that object.
 */
#include "exchange/publication/object_query_methods.h"

#include <functional>
#include <memory>

#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "model/database/progress_action.h"
#include "model/database/vdo_database.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QueryMethod_ExportGroundDescriptions, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_QueryMethod_ExtractDataSequences, TV_Vardok, 0)

namespace ots = objecttype_structures;

namespace {
// Message numbers shown as the progress caption. The table of built-in methods uses the same two
// numbers as the names of these jobs.
constexpr quint16 kExportGroundDescriptionsMsg = 4294;
constexpr quint16 kUnpackDataSequencesMsg = 2796;

// Loads each result object of the query with the tables of those types and hands it on,
// in order, with progress; an abort ends the walk between objects.
void ForEachObject(TVClass_Database* ADatabase, TVClass_VQQuery* AVQQuery, quint16 ACaption, const TLTO_TabSet& ATabs,
                   const std::function<void(TVardokObjectDatabase& AObjects, TVClass_DBData_Object& ALoader,
                                            TVClass_VardokObject& AObject, const QString& AProjectID,
                                            qint32 AObjectID)>& AWork) {
  // One object database and one loader serve the whole walk, while the object itself is local to
  // one pass of the loop. A callback must therefore not keep a reference to the object after it
  // returns.
  TVardokObjectDatabase objects(ADatabase);
  auto loader = TVClass_DBData_Object::CreateLocal();
  const qint32 count = AVQQuery->ObjectCount();
  VDAction().Start(ACaption, count);
  for (qint32 i = 0; i < count; ++i) {
    const TVClass_VQResultObject* result = AVQQuery->ObjectAt(i);
    VDAction().ActionTxt = result->VisName();
    VDAction().IncProgressPosition();
    // The flag is tested before loading, so an object whose work has begun is always finished.
    // Leaving by break rather than return lets Stop close the progress display that Start opened.
    if (GlobalAbortFlag) break;
    const QString projectID = result->PRJID();
    const qint32 objectID = result->LocationID();
    auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    // The callback can rely only on the tables named in ATabs: the data-sequence job, for example,
    // asks for 10 and 11 and later looks up table 11.
    loader->OBJECT_LoadData(objects, object.get(), projectID, objectID, ATabs, {}, 0);
    AWork(objects, *loader, *object, projectID, objectID);
  }
  VDAction().Stop();
}
}  // namespace

// ---- Ground descriptions ---------------------------------------------------------------

QString TVClass_QueryMethod_ExportGroundDescriptions::ExportTableName(TVClass_Database* ADatabase,
                                                                     const QString& ADescriptionTypeDesc) {
  // Descriptors that differ only after the ":" share a table. Exporting "ABC:1" and then "ABC:2"
  // leaves an object found in both runs with the rows of the second.
  return ADatabase->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("EXP_") + ADescriptionTypeDesc.section(u':', 0, 0));
}

void TVClass_QueryMethod_ExportGroundDescriptions::Execute(TVClass_Database* ADatabase, TVClass_VQQuery* AVQQuery,
                                                           const QString& ADescriptionTypeDesc) {
  const TVClass_TableStructure* shape = SystemStructures()->GetSystemStructure(QStringLiteral("EXPG1GD"));
  if (!shape || !ADatabase || !AVQQuery) return;
  TVDOBASDatabase* gateway = ADatabase->VDODatabase();
  const QString groundDescription = ADescriptionTypeDesc.section(u':', 0, 0);
  const QString tableName = ExportTableName(ADatabase, ADescriptionTypeDesc);
  // The check gives the columns their physical types, which the inserted rows bind by.
  auto fields = TVClass_FieldDefs::CreateRoot();
  // The definitions are copied from the shape on every call, so a second attempt does not start
  // from what a failed check left in them.
  auto checkTable = [&] {
    fields->AssignClass(shape->FieldDefs());
    gateway->CheckTableInDB(tableName, tddl_CheckOrCreate, *fields, TCheckTableOptions());
  };
  try {
    checkTable();
  } catch (const std::exception&) {
    // A table of another shape (an older export) is made again.
    gateway->DoNotUse_DropTableInDB(tableName);
    // A second failure is not caught and ends the export before any object is loaded.
    checkTable();
  }

  ForEachObject(ADatabase, AVQQuery, kExportGroundDescriptionsMsg, MakeTabSet({2, 18, 19}),
                [&](TVardokObjectDatabase&, TVClass_DBData_Object&, TVClass_VardokObject& AObject,
                    const QString& projectID, qint32 objectID) {
    const TVClass_ObjectTypeDefinitions* defs = AObject.VardokObjectDefinitions();
    const QString own = defs ? defs->GroundDescription_GetObjectStructureDescriptor() : QString();
    // This test stands before the delete, so an object of another ground description keeps
    // whatever rows the table holds for it.
    if (own.compare(groundDescription, Qt::CaseInsensitive) != 0) return;
    // Deleting before the layers are looked up means that an object which has lost its layers also
    // loses its old rows.
    gateway->DeleteTableData(tableName, gateway->SQL_GetObjectIDCondition(projectID, objectID));
    // The lookup takes the full descriptor with any part after ":", whereas the type test above
    // used the part before it.
    const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(AObject.TABLES_FindLayerDataClass(ADescriptionTypeDesc));
    const TVClass_UGL_Layers* layers = borehole && borehole->LayerData() ? borehole->LayerData()->UGL_Layers() : nullptr;
    if (!layers || layers->Count() == 0) return;
    auto rows = TVClass_Table::CreateRoot();
    rows->GetTableStructure()->AssignClass(shape);
    rows->FieldDefs()->AssignClass(fields.get());
    for (qint32 l = 0; l < layers->Count(); ++l) {
      const TVClass_UGL_Layer* layer = layers->Item(l);
      TVClass_Record* r = rows->AppendRecord();
      r->SetValue(QStringLiteral("PRJ_ID"), projectID);
      r->SetValueInt(QStringLiteral("LOCID"), objectID);
      // Numbering restarts for every object: three layers get 1, 2 and 3, so a row is told apart
      // by project, object and this number together.
      r->SetValueInt(QStringLiteral("RECID"), l + 1);
      r->SetValueReal(QStringLiteral("DEPTHFROM"), layer->Top(), 4);
      r->SetValueReal(QStringLiteral("DEPTHTO"), layer->Bottom(), 4);
      r->SetValue(QStringLiteral("GROUNDUNIT"), layer->GroundUnit());
      // A layer without a symbol of its own shows its ground unit in this column.
      r->SetValue(QStringLiteral("UNITSYMBOL"), layer->UnitSymbol().isEmpty() ? layer->GroundUnit() : layer->UnitSymbol());
      r->SetValue(QStringLiteral("GEOLDESC"), layer->DescriptionWithoutLF());
    }
    gateway->InsertTableData(tableName, *rows, true);
  });
}

// ---- Data sequences --------------------------------------------------------------------

void TVClass_QueryMethod_ExtractDataSequences::Execute(TVClass_Database* ADatabase, TVClass_VQQuery* AVQQuery) {
  if (!ADatabase || !AVQQuery || !ADatabase->ObjectTypeDefinitions()) return;
  const TVClass_ObjectTypeDefinitions* defs = ADatabase->ObjectTypeDefinitions();
  ForEachObject(ADatabase, AVQQuery, kUnpackDataSequencesMsg, MakeTabSet({10, 11}),
                [&](TVardokObjectDatabase& AObjects, TVClass_DBData_Object& ALoader, TVClass_VardokObject& AObject,
                    const QString& projectID, qint32 objectID) {
    // Each object's own type names its value table: objects of several types are each
    // written into theirs. A type without data sequences has nothing to unpack.
    const QString type = AObject.ObjectDescriptor();
    const TV_Vardok* values = defs->FindObjectTypeCoreStructure(type, 11);
    const TV_Vardok* sequences = defs->FindObjectTypeCoreStructure(type, 10);
    // Leaving here, before the delete, keeps the stored values of types that do not qualify.
    if (!values || !sequences || !ots::HasOption(sequences, ots::optIsMainTab)) return;
    // The object was loaded before this delete, so the save below works from the copy in memory
    // and not from the rows removed here.
    ADatabase->DATASEQ_DeleteSndData(ots::Descriptor(values), projectID, objectID);
    TVClass_Table* table = AObject.TABLES_FindTableByType(11);
    if (!AObject.DATASEQ_HasBlobs() || !table) return;
    // The stored rows of these records are gone, so each is marked new for the save to insert it
    // instead of updating a row.
    for (qint32 r = 0; r < table->GetRecordCount(); ++r) table->GetRecord(r)->SetRecordState(trst_new);
    table->GetTableData()->WasUpdateC = true;
    // The unpacking itself happens inside the save, requested by this option; the lines above only
    // prepare the records for it.
    ALoader.OBJECT_SaveData(AObjects, &AObject, SaveOpt(slo_ExtractDSBlobs));
  });
}
