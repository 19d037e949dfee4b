// Creating, adding and deleting stored objects; deleting and copying projects.
//
// Every statement names its table through the connection's prefix (and schema), so
// a database with another table prefix works like the default one. Creating, adding
// and deleting an object are each one transaction on the destination connection.

#include <QDate>
#include <QSqlQuery>

#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/object_registry.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/queries/query.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_holder.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// The highest number OBJECT_GetFreeNumber hands out under one project id; a candidate of 9999
// already makes it try the next id. Automatic numbers therefore fit the four digits
// DeleteMeasurements pads to, and stay clear of the 9999 that PROJECT_Copy gives its temporary
// defaults object.
constexpr qint32 kMaxObjectNumberInProject = 9998;

// Null when the object database hangs under something other than a configured TVClass_Database,
// for example a bare connection. The callers treat null as a normal case and fall back or skip the
// step. The pointer is borrowed, not owned.
TVClass_Database* ParentDatabase(const TVardokObjectDatabase& ADatabase) {
  return dynamic_cast<TVClass_Database*>(ADatabase.ObjectParent());
}

// Without a configured database there is nobody to ask, so adding is allowed. OBJECT_New and
// OBJECT_InsertAsNew call this before they number or change anything.
bool CanAddObjects(const TVardokObjectDatabase& ADatabase, const QString& AProjectID) {
  const TVClass_Database* db = ParentDatabase(ADatabase);
  return !db || db->PROJECT_CanAddObjects(AProjectID);
}

// The configured database answers first; an empty answer counts as "not known" there, and the
// object database then looks the id up itself.
QString ProjectGUIDOf(TVardokObjectDatabase& ADatabase, const QString& AProjectID) {
  if (TVClass_Database* db = ParentDatabase(ADatabase)) {
    const QString guid = db->PROJECT_ProjectGUID(AProjectID);
    if (!guid.isEmpty()) return guid;
  }
  return ADatabase.PROJECT_ProjectGUID(AProjectID);
}

// Only queues the statement: nothing runs until the set is passed to VDO_ExecuteCommandSet. The
// set takes ownership of the command.
void AddStatement(TVDO_DF_ExecuteCommandSet& ASet, const QString& ASQL) {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = ASQL;
  ASet.CommandSet.Add(std::move(cmd));
}

// AName is the table name without the connection's prefix. ACondition goes into the text as it
// stands, so it must be finished SQL with its values already quoted, and it must not be empty.
QString DeleteFrom(TVardokObjectDatabase& ADatabase, const QString& AName, const QString& ACondition) {
  return QStringLiteral("DELETE FROM ") + ADatabase.SQL_GetTableName(AName) + QStringLiteral(" WHERE ") + ACondition;
}

// Takes the name without the prefix, like DeleteFrom, so the same string can be tested here and
// then deleted from.
bool TableExists(TVardokObjectDatabase& ADatabase, const QString& AName) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  return gw->VDO_TableExists(gw->VDO_GetPrefixTabName(AName));
}

// The physical "MES_" tables that can hold rows of an object's measuring points: the
// register and, when the database's measurement description is known, each table of
// every data type.
QStringList MeasurementTables(TVardokObjectDatabase& ADatabase) {
  // The names are candidates taken from the description, not proof that the tables exist;
  // DeleteMeasurements tests each one before it uses it.
  QStringList tables;
  if (TVClass_Database* db = ParentDatabase(ADatabase))
    if (TVClass_MeasurementDescription* md = db->MeasurementDescription())
      for (TVClass_MeasurementDataType* dt : md->COMPLEX_AllDataTypes())
        for (const QString& t : {dt->INFO_TableTab01(), dt->INFO_TableTab02(), dt->INFO_TableTabVal(),
                                 dt->INFO_TableTabTxt(), dt->INFO_TableTabDat()})
          tables.append(QStringLiteral("MES_") + t);
  // Added in every case, so the list is never empty, and added last, so the data tables are
  // cleared before the register.
  tables.append(QStringLiteral("MES_MESREG"));
  return tables;
}

// The measurements of an object (or of a whole project id with AObjectID -1): the rows
// whose INVID begins with the object's project id and number. An open database of the
// collection deletes an object's measurements itself.
void DeleteMeasurements(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  QString pattern = AProjectID;
  // The number is padded to four digits so that the prefix ends exactly at the object: id "AB" and
  // object 7 give "AB0007" plus the joker. Unpadded, the pattern for object 1 would also match the
  // rows of objects 10 to 19.
  if (AObjectID >= 0) pattern += QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0'));
  // Project ids and numbers hold no wildcard characters; the literal is quoted anyway.
  const QString condition =
      QStringLiteral("(INVID LIKE ") + VDO_QuoteSQLText(pattern + gw->MultiJoker(), gw->ProviderType()) +
      QStringLiteral(")");
  TVDO_DF_ExecuteCommandSet set;
  // A statement on a missing table would fail the whole set, and not every database has a table
  // for every data type.
  for (const QString& t : MeasurementTables(ADatabase))
    if (TableExists(ADatabase, t)) AddStatement(set, DeleteFrom(ADatabase, t, condition));
  // With none of the tables present there is nothing to send, and the set is not executed.
  if (set.CommandSet.Count() > 0) gw->VDO_ExecuteCommandSet(set);
}

// Object numbers, types and names of the rows of one project id, by number.
struct TListedObject {
  qint32 LOCID = 0;
  // PRJ_ID is the id the row is really stored under. It can be a further id of the project, so an
  // object has to be loaded with this value and not with the id the list was asked for.
  QString LOCTYPE, LONGNAME, PRJ_ID;
};

// Reads all rows into memory before returning. PROJECT_CopyObjects depends on that: when it copies
// within one database it inserts into the same register while it walks this list.
std::vector<TListedObject> ListObjects(TVardokObjectDatabase& ADatabase, const QString& AProjectID) {
  std::vector<TListedObject> list;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(QString());
  // The id asked for comes first, followed by the project's further ids. The comparison ignores
  // case so that no id is read twice: asked for "ab1" with the project listing "AB1" and "AB2",
  // the result is "ab1", "AB2".
  QStringList ids{AProjectID};
  if (TVClass_Database* db = ParentDatabase(ADatabase))
    if (const TVClass_ProjectParams* p = db->ProjectList()->FindProjectParams(AProjectID))
      for (const QString& id : p->GetPrjIDs()->Strings())
        if (!ids.contains(id, Qt::CaseInsensitive)) ids.append(id);
  // One query per id. The rows are sorted by number within an id, not across the whole list, so
  // numbers can repeat under different ids.
  for (const QString& id : ids) {
    QSqlQuery q(gw->NativeFDConnection());
    gw->VDO_OpenQuery(q, gw->VDO_CreateSimpleSelect(gw->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), false,
                                                    QStringLiteral("LOCID,LOCTYPE,LONGNAME,PRJ_ID"),
                                                    ADatabase.SQL_GetProjectIDCondition(id), QStringLiteral("LOCID")));
    // Type and project id are trimmed because they serve as keys later on; the long name is kept
    // as stored.
    while (q.next())
      list.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString(),
                      q.value(3).toString().trimmed()});
  }
  return list;
}

// Despite the name, the result is used as the next number to give: OBJECT_GetFreeNumber returns it
// unchanged. The query asks for the highest LOCID alone, so gaps left by deleted objects further
// down are not looked for.
qint32 MaxObjectNumber(TVardokObjectDatabase& ADatabase, const QString& AProjectID) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(QString());
  return gw->VDO_GetFreeID(gw->VDO_CreateSimpleSelect(gw->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), false,
                                                      QStringLiteral("MAX(LOCID) AS VCNT"),
                                                      ADatabase.SQL_GetProjectIDCondition(AProjectID), QString()));
}

// Drops the object (every object of the project id with AObjectID -1) from the stored
// object and measurement groups of one owner (a project id or "DBDEF") and stores the
// groups that changed. A group that cannot be read or stored stays as it is.
void RemoveFromGroupsOf(TVClass_Database& ADb, const QString& AOwner, const QString& AProjectID, qint32 AObjectID) {
  auto groups = TVClass_PrjDefItems::CreateRoot();
  try {
    ADb.QUERY_LoadInfo(AOwner, QStringLiteral("(OBJ_DESC = 'LOCGROUP') OR (OBJ_DESC = 'MESGROUP')"), *groups);
  } catch (const std::exception&) {
    // Without the list there is nothing to edit. The caller is not told, because tidying the
    // groups must not turn a finished delete into an error.
    return;
  }
  for (qint32 i = 0; i < groups->Count(); ++i) {
    TVClass_PrjDefItem* item = groups->Item(i);
    try {
      // The list may come without the contents of its items. They are fetched one at a time inside
      // the inner try, so one unreadable group costs only itself.
      if (!item->Obj_Data()) ADb.QUERY_LoadData(AOwner, *item);
      auto* query = dynamic_cast<TVClass_VQQuery*>(item->Obj_Data());
      // Skips items whose data are no query, and groups that did not contain the object; neither
      // is written back.
      if (!query || !query->DeleteResultObj(AProjectID, AObjectID)) continue;
      ADb.QUERY_HandleData(tecmd_update, AOwner, item, groups.get());
    } catch (const std::exception&) {
      // The next group is taken.
    }
  }
}

// The measurement side of an object database: the configured database's own, else
// the bare connection (which holds no measurement description).
std::unique_ptr<TVardokMeasurementDatabase> MeasurementDatabaseOf(TVardokObjectDatabase& ADatabase) {
  if (TVClass_Database* db = ParentDatabase(ADatabase)) return std::make_unique<TVardokMeasurementDatabase>(db);
  return std::make_unique<TVardokMeasurementDatabase>(ADatabase.Gateway(), nullptr, nullptr,
                                                      ADatabase.ObjectTypeDefinitions());
}

// All conditions must hold: no abort is pending, the option is set, and there is a configured
// destination that can use documents. A null destination is tested before it is called and simply
// yields false.
bool DocumentsAsked(TAddObjectOptions AOptions, const TVClass_Database* ADestination) {
  return !GlobalAbortFlag && (AOptions & AddOpt(DocumentOption_HandleDocuments)) && ADestination &&
         ADestination->DOCUMENTS_CanUse();
}

}  // namespace

// Takes an object, or with AObjectID -1 all objects of the id, out of the stored groups. A
// connection without a configured database is left alone. Failures while reading or storing groups
// are swallowed further down, which is why the delete methods call this after their commit.
void TVClass_DBData_Object::OBJECT_RemoveFromStoredGroups(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                         qint32 AObjectID) {
  TVClass_Database* db = ParentDatabase(ADatabase);
  if (!db) return;
  // With -1 the project's own groups are not edited one by one; that call comes from
  // PROJECT_Delete, where the project itself goes. The database-wide groups under "DBDEF" are
  // handled in both cases.
  if (AObjectID != -1) RemoveFromGroupsOf(*db, AProjectID, AProjectID, AObjectID);
  RemoveFromGroupsOf(*db, QStringLiteral("DBDEF"), AProjectID, AObjectID);
}

// Returns a number and may replace AProjectID by the id that number belongs to, so callers must
// use the two together. Nothing is reserved here: until the registry row is inserted, another call
// can return the same number.
qint32 TVClass_DBData_Object::OBJECT_GetFreeNumber(TVardokObjectDatabase& ADatabase, QString& AProjectID) {
  TVClass_Database* db = ParentDatabase(ADatabase);
  TVClass_ProjectParams* params = nullptr;
  if (db)
    if (TVClass_DatabaseProject* project = db->PROJECT_Needed(AProjectID)) params = project->ProjectParams();
  QStringList ids;
  if (params) ids = params->GetPrjIDs()->Strings();
  // A project without listed ids, or a connection without project parameters, is numbered under
  // the id passed in.
  if (ids.isEmpty()) ids.append(AProjectID);
  for (const QString& id : ids) {
    const qint32 candidate = MaxObjectNumber(ADatabase, id);
    // The first id with room wins. If the first id yields 9999 and the second 12, the result is 12
    // and AProjectID becomes the second id. A value below 1 is skipped as well.
    if (candidate >= 1 && candidate <= kMaxObjectNumberInProject) {
      AProjectID = id;
      return candidate;
    }
  }
  // Every id of the project is used up: the project gets a further id.
  const QString previous = AProjectID;
  AProjectID = db ? db->PRJMAN_GeneratePrjID() : TVClass_Database::PRJMAN_GeneratePrjIDAt(QDateTime());
  if (params) {
    params->GetPrjIDs()->AddString(AProjectID);
    // The opened project and the project list can hold separate parameter objects for the same
    // project. Both must learn the new id, or later lookups through the list would miss objects
    // stored under it. The comparison keeps the id from being added twice when they are one
    // object.
    if (TVClass_ProjectParams* listed = db->ProjectList()->FindProjectParams(previous))
      if (listed != params) listed->GetPrjIDs()->AddString(AProjectID);
  }
  // The id has just been generated, so its numbering starts at 1.
  return 1;
}

// ---- Creating -----------------------------------------------------------------------------------

qint32 TVClass_DBData_Object::OBJECT_New(TVardokObjectDatabase& ADatabase, const QString& AObjectTypeDesc,
                                         QString& AProjectID, bool AWithLink, const QString& AInv,
                                         const QString& AInvT, bool ADoInitialInsert) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  try {
    if (!CanAddObjects(ADatabase, AProjectID)) throw EVardokError::CreateRes(2011);
    // Done before the transaction begins, because preparing the types may touch table definitions
    // and some products end a transaction on DDL.
    ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectTypeDesc, 1u << otrop_WithoutLoadingDictionaries);
    TVClass_Database* db = ParentDatabase(ADatabase);
    // OBJECT_GetFreeNumber may overwrite AProjectID; the copy is what shows that it did.
    const QString requested = AProjectID;
    const qint32 number = OBJECT_GetFreeNumber(ADatabase, AProjectID);
    // Runs whenever the object ends up under another id than the one asked for, be it a new id or
    // a further one the project already had. A difference in case alone does not count.
    if (db && requested.compare(AProjectID, Qt::CaseInsensitive) != 0) db->SYSINFO_WriteDBVersion(10);
    // The first object of a project under a customer project manager or project-creation
    // procedure: the project parameters become the type's defaults.
    if (number == 1 && db)
      if (TVClass_DatabaseProject* project = db->PROJECT_Needed(AProjectID)) {
        // The order of the two tests matters: a G1BORLOG under that project manager gets its own
        // preparation even if a project-creation procedure is set up too.
        if (StrSameTextAscii(AObjectTypeDesc, QStringLiteral("G1BORLOG")) && db->HasKRELMEProjectManager())
          LOCDEF_PrepareFirstG1BORLOGDefaults(ADatabase, *project->ProjectParams());
        else if (gw->ProjectCreateProcROSQ_WFM())
          LOCDEF_PrepareFirstCustomerDefaults(ADatabase, *project->ProjectParams(), AObjectTypeDesc);
      }
    // Reading the defaults tolerates failures, which must not happen inside the
    // transaction (PostgreSQL then refuses every further statement of it).
    LOCDEF_GetDefaults(ADatabase, AObjectTypeDesc, AProjectID);
    // The registry row and every table are one transaction: a failure leaves no
    // half-made object behind.
    gw->VDO_BeginTransaction();
    // The inner try undoes the database work and passes the error on; the outer one wraps it for
    // the caller. Errors raised before this point thus need no rollback.
    try {
      auto object = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
      object->RUNTIME_InitialisationNewInProject(ProjectGUIDOf(ADatabase, AProjectID), AProjectID, number,
                                                 ADatabase.ObjectTypeDefinitions(), AObjectTypeDesc);
      // The general message text is the fallback name. A default defined for the type's LONGNAME
      // field replaces it unless that default is empty.
      QString name = GetMsgText(2318);
      if (const TVClass_FieldDef* f = ADatabase.ObjectTypeDefinitions()->FindGeneralDataField(
              AObjectTypeDesc, QStringLiteral("LONGNAME")))
        if (!f->Field_Def().isEmpty()) name = f->Field_Def();
      object->GENDATA_SetLongName(name);
      object->RUNTIME_PrepareAfterCreate();
      if (AWithLink) object->TABLES_InsertLink(12, AInv, AInvT);
      // Name and link are set before the rows are marked and the update is calculated, so both
      // steps see the finished content. A value set further down would not be part of that
      // calculation.
      object->TABLES_SetAllUpdStatus();
      object->TABLES_CalculateUpdated();
      // The registry row is written first and in every case. With ADoInitialInsert false the
      // tables of the object are not saved, and the registry row and the key rows below are all
      // that is stored.
      OBJECT_LOCREGCmd(ADatabase, object.get(), tecmd_insert);
      // Saved with no options, whereas OBJECT_InsertAsNew saves with slo_History.
      if (ADoInitialInsert) OBJECT_SaveData(ADatabase, object.get(), 0);
      // Each of these structures gets one row holding just its keys, with RECID 1. The rows are
      // written by direct SQL, inside the same transaction, whether or not the initial save ran.
      // Entries that are no table structure are passed over.
      for (TV_Vardok* item : ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AObjectTypeDesc, 34)) {
        auto* s = dynamic_cast<TVClass_TableStructure*>(item);
        if (!s) continue;
        TVDO_DF_ExecuteCommandSet set;
        AddStatement(set, QStringLiteral("INSERT INTO ") +
                              ADatabase.SQL_GetTableName(QStringLiteral("LOC_") + s->StructureDescriptor()) +
                              QStringLiteral(" (PRJ_ID,LOCID,RECID) VALUES (") +
                              VDO_QuoteSQLText(AProjectID, gw->ProviderType()) + u',' + QString::number(number) +
                              QStringLiteral(",1)"));
        gw->VDO_ExecuteCommandSet(set);
      }
      gw->VDO_CommitTransaction();
    } catch (...) {
      gw->VDO_RollbackTransaction();
      throw;
    }
    // Remembered after the commit, so a failed creation leaves the last used type and layer table
    // as they were. Both globals may be null, in which case this step is skipped.
    if (TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions()) {
      system->LastCreatedObjectType = AObjectTypeDesc;
      if (VardokInputMaskRegistration)
        VardokInputMaskRegistration->LastUsedLayerTable =
            ADatabase.ObjectTypeDefinitions()->FindObjectTypeCoreStructureDescriptor(AObjectTypeDesc, 2);
    }
    return number;
  } catch (const std::exception& e) {
    // This call has to throw: the function has no value to return beyond it.
    RaiseWrappedErrorRes(e, 1, 2013);
  }
}

// Stores the given object as a new one and, if asked, copies its documents and measurements from
// the source, all between one begin and commit on the destination. The object passed in is
// changed: afterwards it carries the new project id and number. ASourceDatabase may be null; then
// the object alone is stored.
void TVClass_DBData_Object::OBJECT_Add(TVardokObjectDatabase* ASourceDatabase,
                                       TVardokObjectDatabase& ADestinationDatabase,
                                       TVClass_VardokObject* AVardokObject, const QString& ADestinationProjectID,
                                       TAddObjectOptions AOptions,
                                       TFormulaCalculationOptions AFormulaCalculationOptions,
                                       const QStringList& SourceObjectTypes) {
  // Kept before the insert, because OBJECT_InsertAsNew gives the object its new identity. The
  // copies below need the old pair to find the source rows and the new pair to write them.
  const QString oldProject = AVardokObject->ProjectID();
  const qint32 oldNumber = AVardokObject->ObjectID();
  // -1 makes OBJECT_InsertAsNew look for a free number itself.
  const qint32 number = (AOptions & AddOpt(ObjectOption_UseObjectID)) ? AVardokObject->ObjectID() : -1;
  TVDOBASDatabase* gw = ADestinationDatabase.Gateway();
  TVClass_Database* source = ASourceDatabase ? ParentDatabase(*ASourceDatabase) : nullptr;
  TVClass_Database* destination = ParentDatabase(ADestinationDatabase);
  try {
    // Table checks run before the transaction: some products end a transaction on DDL.
    ADestinationDatabase.OBJECT_PrepareLinkedObjectTypes(AVardokObject->ObjectDescriptor(), 0);
    // Documents need a configured database on both sides, and the source must have document
    // tables. The answer is settled here because the destination tables may have to be created
    // before the transaction starts.
    const bool documents = source && DocumentsAsked(AOptions, destination) && source->HasDocumentTables();
    if (documents) destination->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    gw->VDO_BeginTransaction();
    try {
      OBJECT_InsertAsNew(ADestinationDatabase, AVardokObject, ADestinationProjectID, number, AOptions,
                         AFormulaCalculationOptions);
      // The abort flag is read again after the insert. An abort at this stage skips the remaining
      // copies, but the object already inserted is still committed.
      if (documents && !GlobalAbortFlag)
        source->DOCUMENTS_CopyADCs(*destination, oldProject, AVardokObject->ProjectID(), oldNumber,
                                   AVardokObject->ObjectID(), AOptions);
      // Tests the object database and not its configured parent: measurements can also come from a
      // bare connection, for which MeasurementDatabaseOf builds a wrapper without a measurement
      // description.
      if (ASourceDatabase && !GlobalAbortFlag && (AOptions & AddOpt(MeasurementOption_HandleMeasurements))) {
        auto from = MeasurementDatabaseOf(*ASourceDatabase);
        auto to = MeasurementDatabaseOf(ADestinationDatabase);
        auto measurements = TVClass_DBData_Measurements::CreateLocal();
        measurements->COMPLEX_CopyObjectMeasurements(*from, *to, AVardokObject->ObjectDescriptor(), oldProject,
                                                     AVardokObject->ProjectID(), oldNumber, AVardokObject->ObjectID(),
                                                     &SourceObjectTypes, AOptions);
      }
      gw->VDO_CommitTransaction();
    } catch (...) {
      gw->VDO_RollbackTransaction();
      throw;
    }
  } catch (const std::exception& e) {
    RaiseWrappedError(e, 1, GetMsgText(2013) + QStringLiteral(" (") + AVardokObject->FVOMClassName + u')', {},
                      EC_VDO_Error);
  }
}

// Gives the object its new identity in place, then writes its registry row and its tables. It
// begins no transaction of its own; OBJECT_Add calls it within one. An ANewLOCID of 1 or more is
// taken as it stands, so the caller must know it to be free under AProjectID. Anything smaller
// asks for the next free number.
void TVClass_DBData_Object::OBJECT_InsertAsNew(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                               const QString& AProjectID, qint32 ANewLOCID,
                                               TAddObjectOptions AOptions,
                                               TFormulaCalculationOptions AFormulaCalculationOptions) {
  if (!CanAddObjects(ADatabase, AProjectID)) throw EVardokError::CreateRes(2011);
  // A working copy, because the search for a number can move the object to another id of the
  // project. Everything below must use this id, not AProjectID.
  QString projectID = AProjectID;
  qint32 number = ANewLOCID;
  TVClass_Database* db = ParentDatabase(ADatabase);
  if (db) db->PROJECT_Needed(projectID);
  if (number < 1) {
    number = OBJECT_GetFreeNumber(ADatabase, projectID);
    if (db && projectID.compare(AProjectID, Qt::CaseInsensitive) != 0) db->SYSINFO_WriteDBVersion(10);
  }
  // Tells the error path whether a registry row exists, that is, whether there is anything to
  // delete again.
  bool registered = false;
  try {
    AVardokObject->TABLES_SetAllUpdStatus();
    AVardokObject->ParentVardok = ADatabase.ObjectParent();
    AVardokObject->GetParams()->SetProjectGUID(ProjectGUIDOf(ADatabase, projectID));
    // The identity changes before links and formulas are handled, so both work with the new
    // project id and number.
    AVardokObject->INVID_ChangeINVID(projectID, number);
    // 12 is also the number OBJECT_New passes to TABLES_InsertLink. Either the link rows are
    // dropped, or they are rewritten to the new identity; left as they were, they would still
    // carry the old one.
    if (AOptions & AddOpt(ObjectOption_RemoveLink))
      AVardokObject->TABLES_DeleteSpezialTabs(12);
    else
      AVardokObject->INVID_ChangeLinks(projectID, number);
    // The copy gets today's date and not that of its source, written without separators: 7 March
    // 2024 becomes "20240307".
    AVardokObject->CreateDate = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    AVardokObject->RUNTIME_PrepareClassObjects(false);
    // PROJECT_CopyObjects sets this bit when source and destination share a connection. Original
    // and copy then live side by side and must not share GUIDs.
    if (AFormulaCalculationOptions & (1u << trecfcopt_ObjectNewGUIDs))
      AVardokObject->TABLES_BeforeDuplicateObject();
    // Formulas can change values, so the update is calculated after them; the other way round,
    // their results would not be taken into account.
    AVardokObject->TABLES_CalculateObjectFormulas(AFormulaCalculationOptions);
    AVardokObject->TABLES_CalculateUpdated();
    ADatabase.OBJECT_PrepareLinkedObjectTypes(AVardokObject->ObjectDescriptor(), 0);
    OBJECT_LOCREGCmd(ADatabase, AVardokObject, tecmd_insert);
    // Set after the insert has succeeded. If the registry insert itself fails, no delete is
    // attempted.
    registered = true;
    OBJECT_SaveData(ADatabase, AVardokObject, SaveOpt(slo_History));
  } catch (const std::exception& e) {
    QStringList lines;
    try {
      // Throws on purpose and is caught at once: this is how the wrapped error is turned into text
      // lines that can be joined with those of a failing delete.
      RaiseWrappedErrorRes(e, 2, 2035, {AVardokObject->GENDATA_GetLongName()});
    } catch (const std::exception& wrapped) {
      GetErrorLines(wrapped, lines);
    }
    if (registered) {
      try {
        // Measurements are left out because OBJECT_Add copies them after this method has returned,
        // so none have been stored for the new object yet.
        OBJECT_Delete(ADatabase, projectID, number, DelOpt(doopt_WithoutMeasurements));
      } catch (const std::exception& d) {
        QStringList deleteLines;
        GetErrorLines(d, deleteLines);
        // If the clean-up fails as well, its lines stand first and the original error follows;
        // neither hides the other.
        lines = deleteLines + lines;
      }
    }
    throw EVardokError::CreateList(lines);
  }
}

// ---- Deleting -----------------------------------------------------------------------------------

void TVClass_DBData_Object::OBJECT_Delete(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                          qint32 AObjectID, TPJ_DeleteObjectOptions Options) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  try {
    TObjectLOCRegistry row;
    // An object without a registry row is not an error. Its type stays empty, so its own tables
    // cannot be determined, but measurements, documents and the register rows are still deleted.
    const bool known = ADatabase.OBJECT_ReadLOCREG(AProjectID, AObjectID, row);
    const QString type = row.LOCTYPE;
    const QString condition = ADatabase.SQL_GetObjectIDCondition(AProjectID, AObjectID);
    if (known && !type.isEmpty()) {
      ADatabase.OBJECT_PrepareLinkedObjectTypes(type, 0);
      // These two types are loaded so that their class data can react to the deletion. That must
      // happen while the rows still exist, hence before the transaction that removes them.
      if (StrSameTextAscii(type, QStringLiteral("G1GRANLY")) || StrSameTextAscii(type, QStringLiteral("G1GRPANL"))) {
        auto temp = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
        OBJECT_LoadData(ADatabase, temp.get(), AProjectID, AObjectID);
        if (TVClass_Table* t = temp->GENDATA_GetVardokClassTable())
          if (TV_Vardok* data = t->GetTableClassData()) data->VObjectClassData_ObjectDeleted();
      }
    }
    // All rows of the object go in one transaction, so a failure leaves it whole.
    gw->VDO_BeginTransaction();
    try {
      // A configured database deletes the measurements itself; for a bare connection the
      // statements are built here.
      if (!(Options & DelOpt(doopt_WithoutMeasurements))) {
        if (TVClass_Database* db = ParentDatabase(ADatabase))
          db->MEASUREMENTS_DeleteObject(AProjectID, AObjectID);
        else
          DeleteMeasurements(ADatabase, AProjectID, AObjectID);
      }
      if (TVClass_Database* db = ParentDatabase(ADatabase)) db->DOCUMENTS_DeleteDocumentsOfObject(AProjectID, AObjectID);
      TVDO_DF_ExecuteCommandSet tables;
      if (!type.isEmpty()) {
        const TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
        for (TV_Vardok* item : defs->ObjectTypeCoreStructures(type, -1)) {
          auto* s = dynamic_cast<TVClass_TableStructure*>(item);
          if (!s) continue;
          const QString desc = s->StructureDescriptor();
          AddStatement(tables, DeleteFrom(ADatabase, QStringLiteral("LOC_") + desc, condition));
          // The history table is addressed only if it is known to exist. The LOC_ tables are not
          // tested one by one, since the type was prepared above.
          if (defs->HasCheckedHistoryTable(desc))
            AddStatement(tables, DeleteFrom(ADatabase, QStringLiteral("HIS_") + desc, condition));
        }
      }
      if (tables.CommandSet.Count() > 0) gw->VDO_ExecuteCommandSet(tables);
      // The registers go after the tables, and LOC_LOCREG last: it is the row from which the
      // object's type, and with it the list of its tables, is read.
      TVDO_DF_ExecuteCommandSet registers;
      for (const char* r : {"LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"})
        AddStatement(registers, DeleteFrom(ADatabase, QString::fromLatin1(r), condition));
      gw->VDO_ExecuteCommandSet(registers);
      gw->VDO_CommitTransaction();
    } catch (...) {
      gw->VDO_RollbackTransaction();
      throw;
    }
    // The cached registry entry goes after the commit. A delete that was rolled back keeps its
    // entry, and the cache still matches the database.
    if (TVClass_Database* db = ParentDatabase(ADatabase)) {
      if (TVClass_ObjectRegistry* cache = db->ObjectRegistry())
        cache->DeleteLOCRegistryItem(db->PROJECT_ProjectGUID(AProjectID), AProjectID, AObjectID);
      db->SetLastSaveObjectFailed(false);
    }
    ADatabase.FLastSaveObjectFailed = false;
    // Only an object that is gone leaves its groups; a failed delete keeps it in them.
    if (Options & DelOpt(doopt_CheckRemoveObjectFromGroups)) OBJECT_RemoveFromStoredGroups(ADatabase, AProjectID, AObjectID);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 2029, {AObjectID});
  }
}

// Deletes a project with everything stored under any of its ids. The project's parameters go
// first, the rows follow in one transaction, and groups, cache and project list are adjusted after
// the commit. If a step after the first fails, the parameters are inserted again and the error is
// passed on.
void TVClass_DBData_Object::PROJECT_Delete(TVardokObjectDatabase& ADatabase,
                                           const TVClass_ProjectParams& ProjectParams) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  TVClass_Database* db = ParentDatabase(ADatabase);
  const QString main = ProjectParams.PrjID();
  // Every id of the project: rows stored under its further ids go as well.
  QStringList ids{main};
  // The main id stays first; empty ids and repeats in another case are left out, so each id is
  // handled once.
  for (const QString& id : ProjectParams.GetPrjIDs()->Strings())
    if (!id.isEmpty() && !ids.contains(id, Qt::CaseInsensitive)) ids.append(id);
  QStringList conditions;
  // A single id gives its plain condition; two give "(A OR B)". The brackets keep the OR together
  // wherever the condition is placed.
  for (const QString& id : ids) conditions.append(ADatabase.SQL_GetProjectIDCondition(id));
  const QString condition = conditions.size() == 1 ? conditions.first()
                                                   : u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
  // Stands before the try block: if this step itself fails, nothing has been removed and nothing
  // is inserted again. It also lies outside the transaction, so a rollback does not restore it and
  // the outer catch has to.
  if (db) db->PRJMAN_HandleProjectParams(tecmd_delete, ProjectParams);
  try {
    try {
      gw->VDO_BeginTransaction();
      try {
        for (const QString& id : ids) DeleteMeasurements(ADatabase, id, -1);
        TVDO_DF_ExecuteCommandSet set;
        const TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
        // Goes through every structure the definitions know, not just those of the types used in
        // the project. Many of the tables may never have been created, hence the test for each
        // name.
        for (qint32 i = 0; i < defs->CoreStructureCount(); ++i) {
          auto* s = dynamic_cast<TVClass_TableStructure*>(defs->CoreStructureAt(i));
          if (!s) continue;
          const QString desc = s->StructureDescriptor();
          const TVClass_TableDescription* d = s->Description();
          QStringList names{QStringLiteral("LOC_") + desc};
          // A DEF_ table is looked for only with table type 1 that is not class data, a HIS_ table
          // only where the description has a history.
          if (d->Tab_Type() == 1 && !d->IsClassData()) names.append(QStringLiteral("DEF_") + desc);
          if (d->HasHistory()) names.append(QStringLiteral("HIS_") + desc);
          for (const QString& n : names)
            if (TableExists(ADatabase, n)) AddStatement(set, DeleteFrom(ADatabase, n, condition));
        }
        for (const char* r : {"SYS_PRJDEFS", "LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"})
          if (TableExists(ADatabase, QString::fromLatin1(r)))
            AddStatement(set, DeleteFrom(ADatabase, QString::fromLatin1(r), condition));
        if (set.CommandSet.Count() > 0) gw->VDO_ExecuteCommandSet(set);
        // -1 stands for all objects of the id, as it does for the measurements above.
        if (db)
          for (const QString& id : ids) db->DOCUMENTS_DeleteDocumentsOfObject(id, -1);
        gw->VDO_CommitTransaction();
      } catch (...) {
        gw->VDO_RollbackTransaction();
        throw;
      }
      // The database-wide groups lose the project's objects once its rows are gone.
      for (const QString& id : ids) OBJECT_RemoveFromStoredGroups(ADatabase, id, -1);
      if (db) {
        // The cache is keyed by the project GUID, the project list by the main id.
        if (TVClass_ObjectRegistry* cache = db->ObjectRegistry()) cache->DeleteProject(ProjectParams.PrjGUID());
        db->ProjectList()->RemoveProjectParams(main);
      }
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 2, 2032, {main, ProjectParams.PrjName()});
    }
  } catch (...) {
    if (db) db->PRJMAN_HandleProjectParams(tecmd_insert, ProjectParams);
    throw;
  }
}

// ---- Copying --------------------------------------------------------------------------------------

void TVClass_DBData_Object::PROJECT_CopyObjects(TVardokObjectDatabase& ASourceDatabase,
                                                TVardokObjectDatabase& ADestinationDatabase,
                                                const QString& ASourceProjectID,
                                                const QString& ADestinationProjectID,
                                                const QStringList& AObjectTypes, TAddObjectOptions AOptions) {
  // "Same database" means the same connection object on both sides. Two separate connections to
  // one database count as different.
  const bool sameDatabase = ASourceDatabase.Gateway() == ADestinationDatabase.Gateway();
  TFormulaCalculationOptions formulaOptions = 1u << trecfcopt_ObjectTable;
  if (sameDatabase) formulaOptions |= 1u << trecfcopt_ObjectNewGUIDs;
  // AObjectTypes does not filter this list: objects of every type are copied, and the names are
  // merely handed on for the measurement copy.
  for (const TListedObject& listed : ListObjects(ASourceDatabase, ASourceProjectID)) {
    // Every OBJECT_Add commits on its own, so an abort, or an error later in the list, leaves the
    // objects copied so far in the destination.
    if (GlobalAbortFlag) break;
    auto source = TVClass_VardokObject::Database_Create(ASourceDatabase.ObjectParent());
    // Uses the id of the row, since the project's objects can be spread over several ids.
    OBJECT_LoadData(ASourceDatabase, source.get(), listed.PRJ_ID, listed.LOCID);
    if (source->HALDEN_IsResultObject()) continue;
    ADestinationDatabase.OBJECT_PrepareLinkedObjectTypes(source->ObjectDescriptor(), 0);
    if (sameDatabase) {
      // Within one database the loaded object can be stored directly: OBJECT_Add turns it into the
      // new object, and it is not used again.
      OBJECT_Add(&ASourceDatabase, ADestinationDatabase, source.get(), ADestinationProjectID, AOptions,
                 formulaOptions, AObjectTypes);
      continue;
    }
    auto destination = TVClass_VardokObject::Database_Create(ADestinationDatabase.ObjectParent());
    destination->RUNTIME_InitialisationNewInProject(QString(), ADestinationProjectID, listed.LOCID,
                                                    ADestinationDatabase.ObjectTypeDefinitions(),
                                                    source->ObjectDescriptor());
    // Two databases can define the same type differently. The content is therefore transferred
    // into an object built from the destination's definitions, instead of writing the source's
    // structures there.
    source->IMPORT_AssignObjectTypeVersions(destination.get(), ADestinationDatabase.ObjectTypeDefinitions(), true);
    destination->LocRegOptions = source->LocRegOptions;
    OBJECT_Add(&ASourceDatabase, ADestinationDatabase, destination.get(), ADestinationProjectID, AOptions,
               formulaOptions, AObjectTypes);
  }
}

// Copies the objects first, then the defaults of the given types, the stored queries and groups,
// and finally the project's own documents. There is no transaction around the whole. Failing
// defaults are skipped per type, while an error in another step ends the copy.
void TVClass_DBData_Object::PROJECT_Copy(TVardokObjectDatabase& ASourceDatabase,
                                         TVardokObjectDatabase& ADestinationDatabase,
                                         const QString& ASourceProjectID, const QString& ADestinationProjectID,
                                         const QStringList& AObjectTypes, const QStringList& ARemoveLayerVersions,
                                         TAddObjectOptions AOptions) {
  Q_UNUSED(ARemoveLayerVersions);  // accepted and not used, as the callers expect
  PROJECT_CopyObjects(ASourceDatabase, ADestinationDatabase, ASourceProjectID, ADestinationProjectID, AObjectTypes,
                      AOptions);
  const bool sameDatabase = ASourceDatabase.Gateway() == ADestinationDatabase.Gateway();
  for (const QString& type : AObjectTypes) {
    // An abort here also leaves out the queries, groups and documents below.
    if (GlobalAbortFlag) return;
    try {
      ASourceDatabase.OBJECT_PrepareLinkedObjectTypes(type, 0);
      auto source = TVClass_VardokObject::Database_Create(ASourceDatabase.ObjectParent());
      // A false result means there are no defaults to copy for this type; the next one is taken.
      if (!LOCDEF_LoadDefaults(ASourceDatabase, ASourceProjectID, type, source.get())) continue;
      source->GENDATA_SetDefaults(ASourceDatabase.ObjectTypeDefinitions());
      ADestinationDatabase.OBJECT_PrepareLinkedObjectTypes(type, 0);
      if (sameDatabase) {
        LOCDEF_SetDefaults(ADestinationDatabase, ADestinationProjectID, source.get(), true);
        continue;
      }
      auto destination = TVClass_VardokObject::Database_Create(ADestinationDatabase.ObjectParent());
      // 9999 lies just above the highest automatic number, so this temporary object does not carry
      // the number of an automatically numbered one.
      destination->RUNTIME_Initialisation(ADestinationProjectID, 9999, ADestinationDatabase.ObjectTypeDefinitions(),
                                          type);
      source->IMPORT_AssignObjectTypeVersions(destination.get(), ADestinationDatabase.ObjectTypeDefinitions(), true);
      LOCDEF_SetDefaults(ADestinationDatabase, ADestinationProjectID, destination.get(), true);
    } catch (...) {
      // A type whose defaults cannot be copied is left out; the others go on.
    }
  }
  // The project's stored queries and groups.
  TVClass_Database* source = ParentDatabase(ASourceDatabase);
  TVClass_Database* destination = ParentDatabase(ADestinationDatabase);
  // Queries, groups and documents belong to configured databases; with a bare connection on either
  // side the copy ends here.
  if (GlobalAbortFlag || !source || !destination) return;
  auto definitions = TVClass_PrjDefItems::CreateRoot();
  source->QUERY_LoadInfo(ASourceProjectID, QString(), *definitions);
  source->QUERY_CopyDEFs(*definitions, *destination, ASourceProjectID, ADestinationProjectID);
  // The project's own documents.
  if (DocumentsAsked(AOptions, destination))
    source->DOCUMENTS_CopyADCs(*destination, ASourceProjectID, ADestinationProjectID, -1, -1, 0);
}

// Sets up a new project in the destination and fills it through PROJECT_Copy. The project is
// closed again on success and on failure; after a failure, whatever was already stored in the
// destination is not removed here.
void TVClass_DBData_Object::PROJECT_CopyToSendData(TVardokObjectDatabase& ASourceDatabase,
                                                   TVardokObjectDatabase& ADestinationDatabase,
                                                   const TVClass_ProjectParams& SourceProject,
                                                   TAddObjectOptions AOptions) {
  TVClass_Database* source = ParentDatabase(ASourceDatabase);
  TVClass_Database* destination = ParentDatabase(ADestinationDatabase);
  if (!source || !destination)
    throw EVardokError::CreateStr(QStringLiteral("A project is sent only between configured databases."));
  TVClass_DatabaseProject* project = destination->PROJECT_Add();
  try {
    TVClass_ProjectParams* params = project->ProjectParams();
    // Takes over all parameters of the source project. The database name has to be set after this,
    // or the source's name would overwrite it.
    params->AssignClass(&SourceProject);
    params->SetPrjDatabaseName(destination->DatabaseName());
    destination->PROJECT_Create(*params);
    destination->PROJECT_Open(*project);
    // The destination must know the data types before PROJECT_Copy brings measurements that use
    // them.
    if (AOptions & AddOpt(MeasurementOption_HandleMeasurements))
      destination->MEASUREMENTS_AddDataTypes(*source, SourceProject.PrjID());
    QStringList types;
    source->OBJECTTYPE_GetObjectTypes(types, SourceProject.PrjID());
    // The destination id is read from the new project's parameters after it was created, not
    // assumed to equal the source id.
    PROJECT_Copy(ASourceDatabase, ADestinationDatabase, SourceProject.PrjID(), params->PrjID(), types, {}, AOptions);
  } catch (...) {
    destination->PROJECT_Close(project);
    throw;
  }
  destination->PROJECT_Close(project);
}
