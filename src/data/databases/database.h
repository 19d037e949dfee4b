#pragma once
// One configured database of the system: its connection, the system tables it must
// have, its own copies of the object-type and measurement definitions, its projects,
// the caches of its object rows and details, and its table-name cache.
//
// The operations are grouped by prefix and spread over one source file per group:
// INIT_ and the open sequence (database.cpp), SQL_, FILE_, TABLE_, SYSINFO_
// (database_sql.cpp), STRUCTURE_ (database_schema.cpp), DICTIONARY_
// (database_dictionaries.cpp), PRJMAN_ (database_prjman.cpp, database_project_list.cpp),
// PROJECT_ (database_projects.cpp), OBJECT_ and INFO_ (database_objects.cpp). The
// steps of the open sequence that object types, measurements, stored queries, layer
// queries and documents add are in database_open_steps.cpp.
//
// Threads: one thread uses a database at a time; the web service opens it under the
// collection's lock. Only the table-name cache has a lock of its own.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <bitset>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/config/document_settings.h"
#include "data/databases/document_types.h"
#include "data/databases/database_objecttypes.h"
#include "data/databases/database_query_model.h"
#include "data/databases/database_structure_update.h"
#include "data/databases/object_details.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_manager.h"
#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "framework/persistent/tv_vardok.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_holder.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

#include "model/database/vdo_database.h"

class TADCAliasNames;
class TVClass_DocumentItem;
class TVClass_DocumentItems;
class TVClass_DocumentLinks;
class TVClass_DocumentLinksChangeInfo;
class TVClass_DocumentsOfObject;
class TVClass_DocumentsOfObjects;
class TVClass_DocumentStructureNode;
class TVClass_Record;
class TVClass_DatabaseProject;
class TVClass_DatabaseProjectsCache;
class TVClass_Dictionary;
class TVClass_DictionaryRegistrationItem;
class TVClass_FieldDefs;
class TVClass_MeasurementDescription;
class TVClass_MESEditInvTypes;
class TVClass_CopyGUIDsDiffs;
class TVClass_PrjDefItem;
class TVClass_PrjDefItems;
class TVClass_ObjectTypeDefinitions;
class TVClass_ObjectTypeUpdates;
class TVClass_ObjectTypeVersionOptionSets;
class TVClass_ProjectList;
class TVClass_ProjectParams;
class TVClass_Table;
class TVClass_TableStructure;
class TVClass_TableStructures;
class TVClass_UserRights;
class TVardokProjectManager;

// The GUID column of the project table and the registry.
inline constexpr const char* kProjectTableName = "LOCPRMGR";
inline constexpr const char* kProjectGUIDField = "VARDOKGUID";
// The length of that column: a GUID in braces.
inline constexpr qint32 kProjectGUIDLength = 38;
inline constexpr const char* kRegistryProjectGUIDField = "ProjectGUID";
// The highest database version this system opens, and the version it writes.
inline constexpr qint32 kMaxDatabaseVersion = 10;
inline constexpr qint32 kSystemDatabaseVersion = 9;

class TVClass_Database : public TV_Vardok, public IVardokDatabase {
  VARDOK_CLASS(TVClass_Database, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 15; }
  QString GetClassKeyText() const override { return DatabaseName(); }

  // ---- Properties and public fields ----------------------------------------------------
  QString DatabaseName() const { return GetPVString(1); }
  void SetDatabaseName(const QString& V) { SetPVString(1, V); }
  TVClass_ProjectList* ProjectList() const;
  TVClass_DatabaseProjectsCache* DatabaseProjectsCache() const;
  // The gateway; nil before INIT_CreatePhysicalLink. Owned by the item.
  TVDOBASDatabase* VDODatabase() const { return FVDODatabase.get(); }
  // The folder of the connection's database file, without a trailing delimiter.
  QString DBRootFolder() const;
  bool VOMVisible() const;
  bool DuplicateName = false;
  bool FVOMVisible = true;

  // The database's own definitions and caches (empty while closed).
  TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const { return FObjectTypeDefinitions.get(); }
  TVClass_MeasurementDescription* MeasurementDescription() const { return FMeasurementDescription.get(); }
  TVClass_TableStructures* DatabaseStructures() const { return FDatabaseStructures.get(); }
  TVClass_UserRights* UserRights() const { return FUserRights.get(); }
  TVClass_ObjectRegistry* ObjectRegistry() const { return FObjectRegistry.get(); }
  TVClass_ObjectDetails* ObjectDetailsMeasurements() const { return FObjectDetailsMeasurements.get(); }
  TVClass_ObjectDetails* ObjectDetailsDocuments() const { return FObjectDetailsDocuments.get(); }
  TVClass_Table* SysInfo() const { return FSysInfo.get(); }
  TVClass_ObjectTypeVersionOptionSets* ObjectTypeVersionSets() const { return FObjectTypeVersionSets.get(); }
  TVClass_ObjectTypeUpdates* ObjectTypeUpdates() const { return FObjectTypeUpdates.get(); }
  TVardokProjectManager* ProjectManager() const { return FProjectManager.get(); }
  TADCAliasNames* DocumentAliasNames() const { return FDocumentAliasNames.get(); }
  QStringList& DatDictObjectTypes() { return FDatDictObjectTypes; }
  bool HasDocumentTables() const { return FHasDocumentTables; }
  void SetHasDocumentTables(bool V) { FHasDocumentTables = V; }
  bool HasLayerQueryTables() const { return FHasLayerQueryTables; }
  void SetHasLayerQueryTables(bool V) { FHasLayerQueryTables = V; }
  bool LastSaveObjectFailed() const { return FLastSaveObjectFailed; }
  void SetLastSaveObjectFailed(bool V) { FLastSaveObjectFailed = V; }
  qint32 CheckedDBVersion() const { return FCheckedDBVersion; }
  qint32 MESREGField_PARSMPID = -1;
  qint32 MESREGField_VARDOKGUID = -1;
  qint32 LOCTYPESField_GENVERS = -1;

  // ---- Life cycle (database.cpp) ---------------------------------------------------------
  void INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  // True at once when open; else stores the login and runs the open sequence.
  bool INIT_OpenPhysicalLink(const QString& AUserName, const QString& APassword, bool ASkipLogin);
  // With the stored settings, the login allowed.
  bool INIT_OpenPhysicalLink();
  void INIT_LoadProjectList();
  // The login the connection was opened with: a digest of user name and password (never
  // the password itself); empty when it was opened with the stored settings.
  QByteArray OpenedLogin() const { return FOpenedLogin; }
  // The digest of a login.
  static QByteArray LoginDigest(const QString& AUserName, const QString& APassword);
  bool INIT_CheckObjectTypeVersions();
  bool INIT_CollectObjectTypeUpdates();
  // The open sequence; false when the database is refused (it is then closed).
  bool VardokOpen(bool SkipLogin, const QString& AMDBFileName, bool ACheckObjectTypes);
  void VardokOpenObjectTypeUpdate(bool ASkipLogin, const QString& AMDBFileName);
  void VardokClose();
  void CheckUniqueLocationID(bool AIsEmptyDatabase);
  void ResetOwnedModels();

  // ---- SQL, tables, system information (database_sql.cpp) ---------------------------------
  QString SQL_GetTableName(const QString& InTabName) const;
  void SQL_GetValueList(const QString& APrjID, const QString& Pool, const QString& TabField,
                        const QString& Clausel, bool Distinct, QStringList& ValueList);
  QString FILE_CheckDBRoot(const QString& AFileName) const;
  bool TABLE_SetStructureFromDatabaseStructure(const QString& ADescriptor, TVClass_Table& ATable) const;
  std::unique_ptr<TVClass_Table> TABLE_CreateFromSystemStructure(const QString& ADescriptor) const;
  bool TABLE_Exists(const QString& ATableName);
  bool TABLE_IsInNameCache(const QString& ATableName) const;
  void TABLE_RefreshNameCache(const QString& ATableName);
  void TABLE_DropInDB(const QString& APrefixTableName);
  void SYSINFO_WriteDBVersion(qint32 Version);
  void SYSINFO_WriteProjectStructureExt(const TVClass_FieldDefs* AFieldDefs);
  void SYSINFO_CheckDBVersion();
  void SYSINFO_Read();
  void SYSINFO_Initialize();
  void SYSINFO_AssignStructure();

  // ---- Schema (database_schema.cpp) ---------------------------------------------------------
  void STRUCTURE_PrepareDatabase();
  void STRUCTURE_CheckSystemTable(const QString& APrefix, const QString& ADescriptor,
                                  TDDLAction ADDLAction, TCheckTableOptions AOptions,
                                  const QString& ACombinationIndexDefs = QString());
  void STRUCTURE_CheckSystemTables(bool ACreate);
  void STRUCTURE_CheckTextFieldLengths(const TVClass_TableStructure& S, const QString& ATableName,
                                       TVDO_DF_TabDef& ATabDef, const QStringList& AIndexDefs);
  void STRUCTURE_CreateMESREG();
  void STRUCTURE_AddProjectGUIDField();
  bool STRUCTURE_FillMissingGUIDs(const QString& ATableName, const QString& ADescriptor,
                                  const QString& AIdFieldName);
  bool STRUCTURE_FillMissingDocumentGUIDs();
  void STRUCTURE_FillLOCREGProjectGUIDs();
  void STRUCTURE_ConvertDynamicUnits();
  void STRUCTURE_TakeOverUnits();
  // The statement that copies the project GUIDs into the registry rows.
  QString STRUCTURE_LOCREGProjectGUIDStatement() const;

  // ---- Dictionaries (database_dictionaries.cpp) ------------------------------------------------
  void DICTIONARY_LoadDictionaries(const QStringList& DictionariesList, qint32 DictionaryLoadOptions);
  TVClass_Dictionary* DICTIONARY_LoadDictionary(const QString& DictionaryDesc, qint32 DictionaryLoadOptions);
  TVClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(const QString& ADescriptor);
  void DICTIONARY_LoadObjectTypeDictionaries(const QString& AObjectTypeDescriptor,
                                             qint32 ADictionaryLoadOptions,
                                             const std::bitset<256>& ALoadTabs,
                                             const std::bitset<256>& ASkipTabs);
  void DICTIONARY_LoadDataTypesDictionaries();
  void DICTIONARY_CheckLoadKRBBDictionaries();
  void DICTIONARY_RefreshDBDictionaries(const QStringList& ADictionaryList);
  void DICTIONARY_CheckReLoadDBObjectTypeDictionaries(const QString& Descriptor);
  void DICTIONARY_RefreshExternalDBDictionaries();
  TVClass_Dictionary* DICTIONARY_CreateInMemDatabaseDictionary(
      const QString& DicDesc, const QString& DicName, qint32 Trc, const QString& Dic_ExtTab,
      const QString& Dic_ExtTabCode, const QString& Dic_ExtTabLong, const QString& Dic_ExtTabNorm);
  void DICTIONARY_FillFromDatabase(TVClass_DictionaryRegistrationItem& ARegistrationItem,
                                   TVClass_Dictionary& ADictionary);

  // ---- Project ids and the project table (database_prjman.cpp) ------------------------------------
  // The id of the given local time (now when invalid); see PRJMAN_GeneratePrjID.
  static QString PRJMAN_GeneratePrjIDAt(const QDateTime& ALocalTime);
  QString PRJMAN_GeneratePrjID() const;
  // A generated id that no project of the table has and that this process has not handed
  // out before: ids of one second are equal, so a burst takes the ids of the following
  // seconds.
  QString PRJMAN_GenerateFreePrjID();
  bool PRJMAN_PrepareProjectParams(TVClass_ProjectParams& ProjectParams, const QString& AID,
                                   const QString& AName, const QString& AAutor, const QString& AAlias,
                                   const QString& AReport, const QString& ATitle,
                                   const QString& AClient, const QString& AGeoPos,
                                   const QString& AKRBBClient, const QString& AKRBBContractor,
                                   const QString& AKRBBLTP, QString& ErrorMsg);
  bool PRJMAN_PrjIdExists(const QString& PrjID);
  void PRJMAN_PrjIdExist(const QString& PrjID);
  void PRJMAN_Prepare();
  bool PRJMAN_CheckProjectTable();
  void PRJMAN_ExtendProjectTable(TVClass_TableStructure& Structure);
  void PRJMAN_HandleProjectParams(TExeCmdAction ACmdAction, const TVClass_ProjectParams& AProjectParams);
  bool HasKRELMEProjectManager() const;

  // ---- Project list (database_project_list.cpp) ---------------------------------------------------
  void PRJMAN_ReadProjectList(TVClass_ProjectList& AProjectList, bool IgnoreDBProp, bool IgnoreConfigWhere);
  void PRJMAN_LoadProjectList(TVClass_ProjectList& AProjectList, bool IgnoreConfigWhere);
  QString PRJMAN_GetProjectListSource();
  void PRJMAN_AddRegisteredProjectIDs(TVClass_ProjectList& AProjectList);
  qint32 PRJMAN_GetOrder() const;
  qint32 PRJMAN_GetCaption() const;
  QString PRJMAN_GetWhere() const;
  QString PRJMAN_GetVisDef() const;
  QString PRJMAN_GetVOMNodeText(const TVClass_ProjectParams& ProjectParams) const;
  void PRJMAN_FillProjectListView(TVE_CustomListViewHandler* ListViewHandler);

  // ---- Projects (database_projects.cpp) ------------------------------------------------------------
  TVClass_DatabaseProject* PROJECT_Add();
  TVClass_DatabaseProject* PROJECT_Add(const QString& ProjectID);
  TVClass_DatabaseProject* PROJECT_Needed(TVClass_ProjectParams& AProjectParams);
  // Raises 2466 for an id no project of the database has.
  TVClass_DatabaseProject* PROJECT_Needed(const QString& ProjectID);
  // Whether a project has the id (its main id or a further one); true where the database
  // keeps no project list to ask.
  bool PROJECT_IdExists(const QString& ProjectID);
  void PROJECT_Open(TVClass_DatabaseProject& Project);
  void PROJECT_Close(const QString& ProjectID);
  void PROJECT_Close(TVClass_DatabaseProject* DatabaseProject);
  void PROJECT_CloseAll();
  void PROJECT_Create(TVClass_ProjectParams& ProjectParams);
  void PROJECT_GetROSQ_WFM_Info(TVClass_ProjectParams& ProjectParams);
  QString PROJECT_ProjectGUID(const QString& APrjID) const;
  QString PROJECT_FindProjectGUID(const QString& APrjID) const override;
  void PROJECT_GetLocationList(const QString& APrjID, TVClass_Table& ALocationList);
  bool PROJECT_IsReadOnly(const QString& AProjectID) const;
  bool PROJECT_CanExportObjects(const QString& AProjectID) const;
  bool PROJECT_CanAddObjects(const QString& AProjectID) const;
  bool PROJECT_CanImportObjects(const QString& AProjectID) const;
  bool PROJECT_CanDeleteObjects(const QString& AProjectID) const;
  bool PROJECT_CanEditMesData(const QString& AProjectID) const;
  bool PROJECT_CanEditDocuments(const QString& AProjectID) const;
  bool PROJECT_CanEditQueries(const QString& AProjectID) const;

  // ---- Object registry (database_objects.cpp) ---------------------------------------------------------
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(const QString& AProjectID, qint32 AObjectID);
  // Nil when the INVID gives no project id and non-zero object number.
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(const QString& AINVID);
  QString OBJECT_GetObjectTypeDesc(const QString& AProjectID, qint32 AObjectID);
  QString OBJECT_GetObjectTypeDesc(const QString& AINVID);
  void OBJECT_ReadREGTable(const QString& REGTableName, TVClass_Table& DestinationTable,
                           const QString& AProjectID, qint32 AObjectID, bool AExpand,
                           const QString& SelectINVID);
  void OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID, TObjectLOCRegistry& LOCRegistry,
                         const QString& ASelectINVID);
  void OBJECT_ReadProjectLOCREG(const QString& APrjID);

  // ---- Information (database_objects.cpp) ------------------------------------------------------------
  bool INFO_TableHasRecords(const QString& ATableName, const QString& AFieldName, const QString& ACondition);
  bool INFO_LocationHasINV(const QString& APRJID, qint32 ALocID);
  bool INFO_MesPointHasINV(const QString& AINVID);
  bool INFO_LocationHasADC(const QString& APRJID, qint32 ALocID);
  bool INFO_MesPointHasADC(const QString& AINVID);
  bool INFO_ProjektHasADC(const QString& APRJID);
  bool INFO_DataBaseHasADC();
  bool INFO_LocationHasDataByTabTypes(const QString& APRJID, const QString& AObjectTypeDescriptor,
                                      qint32 ALocID, const QList<qint32>& ATabTypes);
  void INFO_RefreshObjectMeasurementDetails(const QString& AProjectID, qint32 AObjectID);
  qint32 INFO_ObjectDetailsINVIDs(const QString& AProjectID, qint32 AObjectID, QStringList& AList);
  qint32 INFO_ObjectDetailsINVIDs_Tavel(const QString& AProjectID, qint32 AObjectID,
                                        QStringList& AList, const QString& ARegTyp);
  qint32 INFO_ObjectDetailsADCIDs(const QString& AProjectID, qint32 AObjectID, QStringList& AList);
  void INFO_PrepareObjectDetails();
  bool INFO_CheckConfigConditions(const QStringList& Conditions);
  void INFO_GetPluginParams(QStringList& Params, const QStringList& ObjectIDs, const QString& PluginModul) const;
  bool INFO_DetailsInObjectManager() const;
  bool INFO_IsEmptyDatabase() const;
  bool INFO_LocEditPELKA() const;
  bool INFO_LocEditQARN() const;
  bool INFO_LocEditWUMP() const;
  bool INFO_StateIsReadOnly() const;
  bool INFO_StateQueriesOnly() const;
  bool INFO_StateEditExistingDataOnly() const;
  bool INFO_StateAllowCopyProject() const;
  bool INFO_StateAllowDataTypeManager() const;
  bool INFO_StateProjectCreateDelete() const;
  bool INFO_StateNeedUserRights() const;
  bool INFO_ObjectDataReadOnly() const;
  bool INFO_DocumentsReadOnly() const;
  bool INFO_AllowAddObject() const;
  bool INFO_AllowDeleteObject() const;
  bool INFO_AllowDuplicateObject() const;
  bool INFO_AllowProjectCreate() const;
  bool INFO_AllowProjectDelete() const;

  // ---- Steps of the open sequence that later parts fill (database_open_steps.cpp) ------------------
  void OBJECTTYPE_ReloadSystemData();
  void OBJECTTYPE_PrepareLOCTYPESFields();
  // False with the errors when the data-sequence registration is damaged.
  bool OBJECT_CheckDataSequenceRegistration(QStringList& AErrors);
  bool HasImperialObjects();
  void QUERY_LoadDatabaseQueries();
  void LAYERQUERIES_CheckTables(bool AIsEmptyDatabase);
  void DOCUMENTS_CheckTablesOnOpen(bool AIsEmptyDatabase);
  // The project's stored definitions (opening a project).
  void QUERY_LoadProjectInfo(TVClass_DatabaseProject& Project);
  // Unit take-over: the measurement and object-type system rows of one field or structure.
  void MEASUREMENTS_MESSTRS_FIELDUPDATE(const QString& ADataTypeDescriptor, const QString& AFieldName);

  // ---- Object-type system tables and registration (database_objecttypes.cpp) ---------------
  // Appends the object types of the four system tables (APathRoot: the prefixed "SYS_")
  // to the definitions; inconsistent tables raise 1904/1905/1906/1886 inside 1907.
  void OBJECTTYPE_LoadSystemData(const QString& APathRoot, bool ACallFromLTPCreator);
  bool OBJECTTYPE_SystemTablesHaveObjectType(const QString& AObjectType);
  // All rows of one type of the (private copy of) definitions, in one transaction.
  void OBJECTTYPE_InsertObjectTypeRows(const QString& AObjectType, TVClass_ObjectTypeDefinitions& ADefinitions);
  void OBJECTTYPE_InsertLOCTABS(const QString& AObjectType, const QString& ATabDesc);
  void OBJECTTYPE_LOCTABTY(TExeCmdAction ACmdAction, const TVClass_TableStructure& ANewStructure,
                           const TVClass_TableStructure* AOldStructure);
  void OBJECTTYPE_InsertLOCSTRS(const QString& ATableDesc, const TVClass_FieldDef& ANewFieldDef);
  void OBJECTTYPE_UpdateLOCTYPES(const QString& ADescriptor, quint32 AOptValue, const QString& AVersionStr,
                                 const QString& AName);
  // The row of a type of the database's definitions, with its options, version and name.
  void OBJECTTYPE_UpdateLOCTYPES(const QString& AObjectTypeDescriptor);
  void OBJECTTYPE_UpdateLOCREG(const QString& AINVID, qint32 AOptValue);
  void OBJECTTYPE_GetObjectTypes(QStringList& AObjectTypesList, const QString& AProjectID);
  void OBJECTTYPE_LOCSTRS(TExeCmdAction ACmdAction, const TVClass_TableStructure& AStructure);
  void OBJECTTYPE_LOCSTRS(TExeCmdAction AAction, const QString& AStructureDescriptor);
  // True when the type was new to the database's definitions.
  bool OBJECTTYPE_Register(const QString& AObjectType, const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                           TObjectTypeRegisterOptions AOptions, const std::bitset<256>& ALoadTabs,
                           const std::bitset<256>& ASkipTabs);
  void OBJECT_PrepareObjectType(const QString& AObjectType, const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                                const QString& AProjectID, TObjectTypeRegisterOptions AOptions,
                                const std::bitset<256>& ALoadTabs, const std::bitset<256>& ASkipTabs);
  // The type and its linked types become usable: registered, tables checked,
  // dictionaries loaded (nil source: the system definitions).
  void OBJECT_PrepareLinkedObjectTypes(const QString& AObjectType,
                                       const TVClass_ObjectTypeDefinitions* ASourceDefinitions = nullptr,
                                       const QString& AProjectID = QString(), TObjectTypeRegisterOptions AOptions = 0,
                                       const std::bitset<256>& ALoadTabs = {}, const std::bitset<256>& ASkipTabs = {});
  void OBJECTTYPE_CheckObjectTypeTables(const QString& AObjectType, const QString& APrefix, bool AWithPrjID);
  void OBJECTTYPE_CheckObjectTypeLOCTables(const QString& AObjectType);
  void OBJECTTYPE_CheckObjectTypeADCTables(const QString& AObjectType);

  // ---- Object-type structure update (database_structure_update.cpp) -------------------------
  // Brings the tables, columns and system rows of the type up to the system's definition.
  // Every refused column change (a filled column of another type) raises 10503 before
  // anything is altered; each table's change runs in a transaction of its own (on a
  // product whose DDL ends transactions: its columns first, then its rows). The
  // database's definitions are read again from the system rows afterwards.
  void STRUCTURE_DoUpdate(const QString& AObjectTypeDescriptor);
  // An estimate of the work of STRUCTURE_DoUpdate; the actions needed afterwards are added.
  qint32 STRUCTURE_CheckEffort(const QString& AObjectTypeDescriptor, bool AIncludeFormulas,
                               TAfterDBObjectTypeUpdateActions& ARequiredActions);
  // Checks (creating what is missing) the type's document or object tables.
  void STRUCTURE_CheckObjectTypeTables(const QString& AObjectTypeDescriptor);
  // Whether the main table of the structure holds a value in the column; ATableName
  // receives the table's name.
  bool STRUCTURE_FieldHasValues(bool AIsDocumentTable, const QString& ADescriptor, const QString& AFieldName,
                                QString& ATableName);
  // Takes over the measurement data types the system type declares: missing ones and
  // missing sub-types are added, grown or new parameters reach their TAB01 table and rows.
  void OBJECTTYPE_UpdateSystemDataTypes(const TVClass_ObjectType& ASysObjectType);

  // ---- Measurement system tables (database_measurements.cpp) -------------------------------------
  // Rebuilds the description from the tables; failures come inside 6864.
  void MEASUREMENTS_LoadSystemData();
  bool MEASUREMENTS_DataTypeExist(const QString& ADataTypeDescriptor);
  void MEASUREMENTS_SystemMeasurementDescriptionChanged();
  void MEASUREMENTS_INVTYPESTABS(TExeCmdAction ACmdAction, const QString& ADataTypeDescriptor);
  void MEASUREMENTS_DATTYPES(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_STFGRP(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_MESSTRS(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_DATRELAT(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  // Rewrites the row of one parameter; AOldFieldDef (may be nil) becomes a copy of the new.
  void MEASUREMENTS_MESSTRS_FIELDUPDATE(const TVClass_MeasurementDataType& ADataType, TVClass_FieldDef* AOldFieldDef,
                                        const TVClass_FieldDef& ANewFieldDef);
  // The parameter descriptor (data type + five-digit id); an id of 100000 or more
  // is refused.
  static QString MEASUREMENTS_ParamDescriptor(const QString& ADataTypeDescriptor, const TVClass_FieldDef& AField);

  // ---- Measurement data-type tables (database_datatype_tables.cpp) -------------------------------
  // The table descriptors of the data type's model, in creation order.
  static QStringList MEASUREMENTS_DataTypeTableNames(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_CreateDataTypeTables(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_CheckDataTypeStructures(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_DeleteDataTypeTables(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_RemoveUselessStructures();
  TVClass_TableStructure* MEASUREMENTS_GetExtMesValStructure(const TVClass_MeasurementDataType& ADataType,
                                                             QChar AFieldType);
  QString MEASUREMENTS_GetParameterTableName(const TVClass_MeasurementDataType& ADataType,
                                             const TVClass_FieldDef& AField) const;
  bool MEASUREMENTS_CheckDataModelSize(TVClass_MeasurementDataType& ADataType);
  bool MEASUREMENTS_DataBaseNeedMESREGExtension(const TVClass_MeasurementDataType& ADataType) const;
  void MEASUREMENTS_DataTypeCheckMESREGExtension(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_ReadMESREGFieldIndexes();
  bool MEASUREMENTS_MESREGHasTimeStamp() const;
  void MEASUREMENTS_ExtendDataType(const TVClass_MeasurementDataType& ASourceDataType,
                                   const TVClass_FieldDefs* ASelectedFields);
  void MEASUREMENTS_DropDataTypeFields(TVClass_MeasurementDataType& ADataType, const TVClass_FieldDefs& ADropFields);

  // ---- Adding and removing data types (database_datatypes.cpp) -----------------------------------
  bool MEASUREMENTS_AddDataTypeToDatabase(TVClass_MeasurementDataType& ADataType, TMESAddDataTypeOptions AOptions);
  // The root with its complex; any failure removes every table, row and description
  // entry of the complex again.
  bool MEASUREMENTS_ROOT_AddDataType(const TVClass_MeasurementDataType& ASourceDataType, TMESAddDataTypeOptions AOptions,
                                     const QStringList* AValidInvTypes, const QStringList* ASelectedFields);
  void MEASUREMENTS_DeleteDataType(TVClass_MeasurementDataType* ADataType);
  void MEASUREMENTS_ExtendDataTypeCOMPLEX(const QString& ARootSourceDataTypeDesc);
  void MEASUREMENTS_AddComplexSubDataTypes(const TVClass_MeasurementDataType& ADataType, const QStringList* AValidInvTypes);
  void MEASUREMENTS_AddObjectTypeSystemDataTypes(const QString& AObjectTypeDescriptor);
  void MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(const QString& AObjectTypeDesc);
  void MEASUREMENTS_AddObjectTypeMesProgDataTypes(const QString& AObjectType);
  void MEASUREMENTS_AddDataTypes(TVClass_Database& ASourceDatabase, const QString& AProjectID);
  void MEASUREMENTS_ExtendObjectsDataTypes(const QStringList& AObjectTypes, TVClass_Database& ASourceDatabase,
                                           TAddObjectOptions AAddObjectOptions);
  void MEASUREMENTS_ExtendObjectDataType(const TVClass_MeasurementDataType& ASourceDataType,
                                         const QStringList& AValidInvTypes, TAddObjectOptions AAddObjectOptions);

  // ---- Stored project definitions (database_definitions.cpp) -------------------------------------
  // The database's own definitions (owner "DBDEF"), read at open.
  TVClass_PrjDefItems* DatabaseQueries();
  void QUERY_LoadInfo(const QString& APRJ_ID, const QString& AExtClausel, TVClass_PrjDefItems& ADestPrjDef);
  void QUERY_LoadData(const QString& APRJ_ID, TVClass_PrjDefItem& APrjDefItem);
  // AOwner: a project id or "DBDEF". A delete frees the item (removed from AFromPrjDefs).
  void QUERY_HandleData(TExeCmdAction ACmdAction, const QString& AOwner, TVClass_PrjDefItem*& APrjDefItem,
                        TVClass_PrjDefItems* AFromPrjDefs);
  qint32 QUERY_GetFirstFreeID();
  TVClass_PrjDefItem* QUERY_AddQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName,
                                     const QString& APool, TVClass_PrjDefItems& ADestination);
  TVClass_PrjDefItem* QUERY_AddQuery(const TV_Vardok& AQuery, const QString& APool, TVClass_PrjDefItems& ADestination);
  TVClass_PrjDefItem* QUERY_AddDatabaseQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName);
  void QUERY_CopyDEFs(TVClass_PrjDefItems& APrjDefItems, TVClass_Database& ADestinationDatabase,
                      const QString& ASourcePRJID, const QString& ADestPRJID);
  void QUERY_CopyDatabaseDEFs(TVClass_Database& ADestinationDatabase);

  // ---- Default project queries and system queries (database_default_queries.cpp) -----------------
  // A query is seen here as a TV_Vardok; the query model does the rest (database_query_model.h).
  // The project's list of default and stored queries, created when missing.
  TVClass_PrjDefItems& PROJECT_Queries(TVClass_DatabaseProject& Project);
  void PROJECT_BuildDefaultQueries(TVClass_DatabaseProject& Project);
  // All objects, each object type, then each investigation type by display name.
  void PROJECT_BuildDefaultQueries(const QString& APrjID, TVClass_PrjDefItems& AItems);
  void PROJECT_AddObjectTypeQuery(const QString& ObjectTypeDesc, TVClass_PrjDefItems& AItems);
  void PROJECT_AddInvTypeQuery(const QString& InvTypeDesc, TVClass_PrjDefItems& AItems);
  void PROJECT_AddObjectTypeInvTypeQueries(const QString& AObjectTypeDescriptor, TVClass_PrjDefItems& AItems);
  bool QUERY_HasNodeQueries(TVQ_QueryParentNodeType ParentNodeType);
  bool QUERY_IsNodeSysExecuteQuery(const TV_Vardok& AQuery, TVQ_QueryParentNodeType ParentNodeType);
  bool QUERY_CanAddQueryToVOM(const TV_Vardok& AVQQuery, TVQ_QueryParentNodeType ParentNodeType,
                              TVQ_QueryResultTypes ResultTypes, const QString& ACondition);
  // The query of the first system query that replaces the default query AName; nil when none.
  TV_Vardok* QUERY_FindReplaceDefaultQuery(TVQ_QueryResultTypes ResultTypes, const QString& AName);
  bool QUERY_AddVOMDatabaseQueries() const;
  QString QUERY_GetVOMName(const TVClass_PrjDefItem* APrjDefItem) const;
  void QUERY_Execute(TV_Vardok& AVQQuery, const TVClass_ProjectParams* ProjectParams,
                     TVQ_ParamsSourceOptions ParamsSourceOptions, const QString& AUnitSystem,
                     TConvertValuesOptions ConvertValuesOptions);
  // False when the group already holds the object; else opens the project and adds it.
  bool QUERY_CheckAddGroupLocationObject(TV_Vardok& AVQQuery, const QString& AProjectID, qint32 AObjectID,
                                         const QString& AName);

  // ---- Object numbering, checks and repairs (database_object_checks.cpp) -------------------------
  qint32 OBJECT_GetNextARNUM(const QString& AObjectDescriptor, const QString& AINVID, const QString& ATK25,
                             const QString& AARFACHExt);
  bool OBJECT_HasARNUM(const QString& AObjectDescriptor, const QString& AINVID, const QString& ATK25,
                       const QString& AARFACHExt, const QString& AARNUM);
  bool OBJECT_HasENWNR(const QString& AObjectDescriptor, const QString& AINVID, const QString& AENWNR,
                       const QString& ALFDENWNR);
  bool OBJECT_HasDuplicateCoordinates(const QString& AINVID, double AXCoord, double AYCoord, QString& ALongName);
  void OBJECT_GetHeadTabGUIDs(QMap<QString, quint8>& AGUIDList);
  bool OBJECT_VardokGUIDSOK(TVClass_Database& ASourceDB, TVClass_CopyGUIDsDiffs& ADiffs, const QString& APRJID);
  QString OBJECT_ReadDataSequenceBlob(const QString& APrjID, qint32 AObjectID, qint32 ADataSequenceID,
                                      const QString& ARegTableDesc);
  // Each duplicated (PRJ_ID, LOCID, SNDID) group becomes one row in a transaction of
  // its own: the longest SNDDATA, every other column's first non-empty value.
  void OBJECT_RepairDataSequences();

  // ---- Measurement data of objects (database_measurement_data.cpp) -------------------------------
  // "(DAT_TYPE = 'd') AND (ids)"; empty for no ids. Ids are literals (INVIDs) or
  // numbers (sample ids, anything else refused).
  QString MEASUREMENTS_GetIDConditionMESREG(const QStringList& AIDs, const QString& ADataTypeDescriptor,
                                            TMESLoadOptions AOptions) const;
  void MEASUREMENTS_CMD_LDMMapping(const QString& ALDMTabName, TMesValueExtensionItems& AItems, qint32& AINVIDIndex,
                                   qint32& ASMPIDIndex, qint32& APARAMDESCIndex, qint32& AVALUEIndex) const;
  qint32 MEASUREMENTS_CountRecords(const TVClass_MeasurementDataType& ADataType);
  qint32 MEASUREMENTS_CountRecords(const QString& ADataTypeDesc, const QString& AInvTypeDesc);
  qint32 MEASUREMENTS_CountFieldValues(const TVClass_MeasurementDataType& ADataType, const QString& AFieldName);
  TVDO_DF_ExecuteCommand* MEASUREMENTS_CMD_DELETEWHERE(TVDO_DF_ExecuteCommandSet& ASet, const QString& ATableName,
                                                       const QString& AWhere);
  void MEASUREMENTS_DeleteMESREGData(const QString& AWhere);
  void MEASUREMENTS_ROOT_DeleteData(const TVClass_MeasurementDataType& ARootDataType, const QString& AWhere);
  void MEASUREMENTS_DeleteObject(const QString& AProjectID, qint32 AObjectID);
  void MEASUREMENTS_ChangeINVID(const QString& AObjectTypeDesc, const QString& AOldINVID, const QString& ANewINVID);
  void MEASUREMENTS_GetInvTypes(const QString& AObjectTypeDesc, TVClass_MESEditInvTypes& AInvTypes);

  // ---- Documents (database_documents*.cpp) ------------------------------------------------------
  void DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction DDLAction);
  bool DOCUMENTS_CanUse() const;
  TVClass_DatabaseSettingsDocuments* DOCUMENTS_GetObjectTypeDefs() const;
  bool DOCUMENTS_AllowOnNode(TADCObjectNode Node) const;
  bool DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode Node) const;
  bool DOCUMENTS_CheckDocumentRefresh() const;
  void DOCUMENTS_GetTypeInfo(const QString& AType, TADCAddObjectInfo& AddInfo) const;
  qint32 DOCUMENTS_MaxDocumentSize(const QString& AType) const;
  const QStringList* DOCUMENTS_GetDefaultTree(TADC_TreeEntryType LinkType) const;
  void DOCUMENTS_GetAliasNames();
  void DOCUMENTS_ReadAliasNames(TVClass_Table& AliasTab);
  QString DOCUMENTS_GetDocumentFileName(const QString& AFileName) const;
  // The physical file of a linked document, for every road that reads one (shown and
  // sent documents, previews, pictures, log images, map and section layers): raises 1632
  // when it does not lie below the document folders (LinkedFileInDocumentFolders).
  QString DOCUMENTS_LinkedFileName(const QString& AStoredFileName) const;
  QString DOCUMENTS_GetAliasFileName(const QString& AFileName) const;
  // Reading.
  void DOCUMENTS_DocumentItemFromRecord(TVClass_DocumentItem& ADocumentItem, const TVClass_Record& ARecord,
                                        const QString& AProjectID, const QString& AINVID,
                                        qint32 AGUIDFldIndex) const;
  void DOCUMENTS_ReadADCData(TVClass_Table& ADCDataTable, const QStringList& AIDList);
  void DOCUMENTS_ReadADCDataTable(TVClass_Table& DestTable);
  void DOCUMENTS_ReadADCDataOfLinks(TVClass_Table& ADCDataTable, const TVClass_DocumentLinks& ALinks);
  void DOCUMENTS_ReadDocumentItems(const QStringList& AIDList, TVClass_DocumentItems& ADocumentItems);
  std::unique_ptr<TVClass_DocumentItem> DOCUMENTS_ReadDocumentItem(qint32 ADC_ID);
  qint32 DOCUMENTS_ReadDocumentLinks(const QString& AProjectID, qint32 AObjectID, TVClass_DocumentLinks& ALinks);
  qint32 DOCUMENTS_ReadLinkedDocumentIDs(const QString& ACondition, QStringList& AList);
  // The owners a document is filed under: object ids, "PROJECT" and "DATABASE" for the
  // project and database levels.
  QStringList DOCUMENTS_DocumentOwners(qint32 ADC_ID);
  void DOCUMENTS_ReadDocumentItemsOfObject(TVClass_DocumentsOfObject& DocumentsOfObject);
  void DOCUMENTS_ReadDocumentsOfObjects(const QString& AProjectID, qint32 AObjectID, TVClass_DocumentLinks& ALinks,
                                        TVClass_Table& ADataTable, TVClass_DocumentsOfObjects& DocumentsOfObjects,
                                        bool WithItems);
  void DOCUMENTS_ReadDocumentsOfObject(TVClass_DocumentsOfObject& DocumentsOfObject);
  void DOCUMENTS_HandleStructure(TExeCmdAction CmdAction, TVClass_DocumentsOfObject& ADocumentsOfObject);
  void DOCUMENTS_InitializeDocumentStructure(TVClass_DocumentsOfObject& DocumentsOfObject);
  void DOCUMENTS_LoadDocumentDescription(TVClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_ReadDocumentData(TVClass_DocumentItem& ADocumentItem, bool DoUnZip);
  void DOCUMENTS_GetLinkedDocumentFileNames(QStringList& FileList, bool ShortPath);
  // Writing.
  void DOCUMENTS_AddDocument(TVClass_DocumentItem& ADocumentItem, bool AddData);
  void DOCUMENTS_HandleDocumentData(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem, bool AddData);
  void DOCUMENTS_StoreDocumentData(TVClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_HandleDocumentLink(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_HandleDescription(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_AddPhoto(TVClass_DocumentsOfObject& ADocumentsOfObject, TVClass_DocumentStructureNode* ParentFolder,
                          const QString& PhotoName, const QByteArray& PhotoData);
  std::unique_ptr<TVClass_DocumentItem> DOCUMENTS_InsertLink(TVClass_DocumentsOfObject& AParentFolder,
                                                             const QString& AInputName,
                                                             const QString& ADocDescriptor, bool IsWebLink);
  bool DOCUMENTS_UpdateDocumentData(TVClass_DocumentItem& ADocumentItem, const QByteArray& NewData, double NewDate);
  void DOCUMENTS_DeleteDocument(TVClass_DocumentItem& ADocumentItem);
  void DOCUMENTS_DeleteDocumentsOfObject(const QString& AProjectID, qint32 AObjectID);
  void DOCUMENTS_ChangeDocumentsLinks(const QList<qint32>& ADocumentIDList,
                                      TVClass_DocumentsOfObject& SourceDocumentsOfObject,
                                      TVClass_DocumentsOfObject& DestDocumentsOfObject);
  void DOCUMENTS_CheckAlreadyInserted(const TVClass_DocumentsOfObject* DocumentsOfObject, const QStringList& AInList,
                                      QStringList& AResultList, QStringList& AAlreadyInList) const;
  qint32 DOCUMENTS_CheckAlreadyInsertedFile(const TVClass_DocumentsOfObject& DocumentsOfObject,
                                            const QString& AFileName) const;
  // Preparing for drawing (database_documents_prepare.cpp). Preparing raises only with
  // AdcPo_RaiseException; a failure is shown through the item's info record.
  void DOCUMENTS_ADCPrepare(TVClass_DocumentItem& ADocumentItem, TADC_PrepareOptions PrepareOptions);
  void DOCUMENTS_PrepareDocumentItemsData(TVClass_DocumentItems& ADocumentItems, TADC_PrepareOptions PrepareOptions);
  // Items without a calibration (no description structure, no depth columns, equal
  // depths) are removed from the list and freed. AUnitSystem empty: stored units.
  void DOCUMENTS_LoadBoreholeImageDescriptions(TVClass_DocumentItems& ADocumentItems, const QString& AUnitSystem);
  // Showing and saving (database_documents_show.cpp).
  QString DOCUMENTS_ADCPrepareOLE(TVClass_DocumentItem& ADocumentItem, bool RememberTempFile);
  // The document a portal asks for: found by id, else by name at the object, project
  // and database levels of the link, links followed; raises 1370 when none is found.
  // An object's document is found by its id only together with that object's id.
  std::unique_ptr<TVClass_DocumentItem> DOCUMENTS_FindDocument(const QString& LinkObjectID,
                                                               const QString& DocumentName, bool& AFoundByID);
  // ACopyWanted, given the answer without its file, tells whether a document kept in the
  // database is copied out (else the answer names no file).
  using TADCCopyWanted = std::function<bool(const TADCShowDocumentAnswer&)>;
  TADCShowDocumentAnswer DOCUMENTS_ShowDocument(const QString& LinkObjectID, const QString& DocumentName,
                                                bool BuildPortalParams, const TADCCopyWanted& ACopyWanted = {});
  void DOCUMENTS_DisplayDocument(TVClass_DocumentItem* ADocumentItem);
  void DOCUMENTS_SaveAs(TVClass_DocumentItem& DocumentItem, const QString& AFileName);
  void DOCUMENTS_GetVOREDocInfo(TVClass_DocumentItem& DocumentItem, QString& ADisplayOption);
  void DOCUMENTS_SetVOREDocInfo(TVClass_DocumentItem& DocumentItem, const QString& ADisplayOption);
  qint32 DOCUMENTS_GetADCIDByMapName(const QString& AMapName);
  // Copying (database_documents_copy.cpp), called on the source. SProjectID empty: the
  // database level; SObjectID -1: the project with all its objects; DProjectID empty
  // keeps the links. AOptions: object copying's options; the document ones are read.
  void DOCUMENTS_CopyADCs(TVClass_Database& DestinationDatabase, const QString& SProjectID,
                          const QString& DProjectID, qint32 SObjectID, qint32 DObjectID,
                          TAddObjectOptions AOptions);
  void DOCUMENTS_CopyDataBaseADCs(TVClass_Database& DestinationDatabase);
  // Called on the destination: adds the aliases it lacks.
  void DOCUMENTS_CopyAliasNames(const TADCAliasNames& AAliases);

  // ---- Layer-query tables and small lookups (database_layer_queries.cpp) ----------------------------
  void LAYERQUERIES_PrepareTables(TDDLAction DDLAction);
  void LAYERQUERIES_GetExecutedQueries(TVClass_Table& ADestTable);
  void LAYERQUERIES_DeleteExecutedQuery(qint32 AQueryID);
  void TABLES_VLQLayers(TVClass_Table* AResultTable, qint32 ALocID, const QString& APrjID);
  double PELKA_GetHoehe(const QString& X, const QString& Y, QString& AText);
  QString PELKA_GetGemarkung(const QString& X, const QString& Y);
  void DATASEQ_DeleteSndData(const QString& ASndDataTableDesc, const QString& APrjID, qint32 ALocID);
  void GetENISO0002FilData(QStringList& AInvIDList);

 private:
  // The registered structure of a document table; nil while the tables are unknown.
  TVClass_TableStructure* DOCUMENTS_Structure(const QString& ADescriptor) const;
  // A table shaped by the registered structure; nil when none is registered.
  std::unique_ptr<TVClass_Table> DOCUMENTS_Table(const QString& ADescriptor) const;
  QString DOCUMENTS_PrefixedTable(const QString& ADescriptor) const;
  // The description structure of a document-description object type (kind 33), its
  // table made sure; nil when the type has none.
  TVClass_TableStructure* DOCUMENTS_DescriptionStructure(const QString& ADesc, QString& ADescriptor);
  void DOCUMENTS_PrepareCopiedItem(TVClass_DocumentItem& AItem, TVClass_DocumentLinksChangeInfo& AInfo,
                                   const QString& DProjectID, qint32 DObjectID);
  // Stores the item's data as they are and updates its row.
  void DOCUMENTS_ReplaceStoredData(TVClass_DocumentItem& AItem);
  std::unique_ptr<TVClass_DocumentItem> DOCUMENTS_SearchByName(TVClass_DocumentsOfObject& ASet, qint32 ALevel,
                                                               const QString& ALinkObjectID, const QString& AName);
  void CreateOwnedModels();
  void FreeOwnedModels();
  // The open sequence from step 2 on (the connection is open).
  bool VardokOpenSteps(bool ACheckObjectTypes);
  // The registered structure of the project table; nil when not registered.
  TVClass_TableStructure* PRJMAN_Structure() const;
  // "((PRJ_ID = 'owner') AND (OBJ_ID = n))".
  QString QUERY_DefinitionCondition(const QString& AOwner, qint32 AIdent) const;
  // The join of the type's main general-data table with the registry.
  QString OBJECT_MainTableJoin(const QString& AObjectDescriptor) const;
  // The data-sequence tables (table type 10) of all object types.
  QStringList OBJECT_DataSequenceTables() const;
  // Helpers of the measurement writers.
  const TVClass_TableStructure* MEASUREMENTS_Structure(const QString& ADescriptor) const;
  void MEASUREMENTS_RebuildComplexDataTypes(const TVClass_Table& ARelations);
  TVDO_DF_ExecuteCommand* MEASUREMENTS_InsertCommand(TVDO_DF_ExecuteCommandSet& ASet, const QString& ADescriptor,
                                                     TExeCmdAction AAction, const QString& AKey);
  void MEASUREMENTS_DeleteCommand(TVDO_DF_ExecuteCommandSet& ASet, const QString& ADescriptor,
                                  const QString& ACondition);
  void MEASUREMENTS_RunSet(TVDO_DF_ExecuteCommandSet& ASet);
  void MEASUREMENTS_CheckTimeStampVersion(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_InsertDataTypeRows(const TVClass_MeasurementDataType& ADataType);
  // Runs the body in a transaction of the gateway; a failure rolls back and passes on.
  void RunInTransaction(const std::function<void()>& ABody);
  bool MEASUREMENTS_MergeDataType(const TVClass_MeasurementDataType& ASource, TVClass_MeasurementDataType& ATarget,
                                  TAddObjectOptions AAddObjectOptions);

  // Structure update helpers (database_structure_update.cpp). A table's column changes
  // and its system rows in one transaction, or, where DDL ends transactions, the
  // columns first and the rows in a transaction after them.
  void STRUCTURE_RunChange(const std::function<void()>& AColumns, const std::function<void()>& ARows);
  // Adds the column when it is missing, or changes it to the field's type.
  void STRUCTURE_ChangeColumn(const QString& ATable, const TVClass_FieldDef& AField, bool AAdd);
  bool STRUCTURE_ColumnHasValues(const QString& ATable, const QString& AFieldName);
  void STRUCTURE_ReloadObjectTypes();

  std::unique_ptr<TVDOBASDatabase> FVDODatabase;
  std::unique_ptr<TVClass_ObjectTypeVersionOptionSets> FObjectTypeVersionSets;
  std::unique_ptr<TVardokProjectManager> FProjectManager;
  mutable std::mutex FTableNameCacheLock;
  QStringList FTableNameCache;

  bool FLastSaveObjectFailed = false;
  bool FHasDocumentTables = false;
  bool FHasLayerQueryTables = false;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FObjectTypeDefinitions;
  std::unique_ptr<TVClass_MeasurementDescription> FMeasurementDescription;
  std::unique_ptr<TVClass_TableStructures> FDatabaseStructures;
  std::unique_ptr<TV_Vardok> FDatabaseQueries;
  std::unique_ptr<TVClass_UserRights> FUserRights;
  std::unique_ptr<TVClass_ObjectRegistry> FObjectRegistry;
  std::unique_ptr<TVClass_ObjectDetails> FObjectDetailsMeasurements;
  std::unique_ptr<TVClass_ObjectDetails> FObjectDetailsDocuments;
  std::unique_ptr<TVClass_Table> FSysInfo;
  bool FIsInitializedSysInfo = false;
  QStringList FDatDictObjectTypes;
  // Shared so that this header needs no definition of the alias list.
  std::shared_ptr<TADCAliasNames> FDocumentAliasNames;
  std::unique_ptr<TVClass_ObjectTypeUpdates> FObjectTypeUpdates;
  qint32 FCheckedDBVersion = 0;
  QByteArray FOpenedLogin;
};

// The text of one stored data sequence: the zipped SNDDATA of its register row (table
// "LOC_" + ARegTableDesc, rows chosen by AObjectCondition), empty when there is none.
QString DATASEQ_ReadStoredText(TVDOBASDatabase& AGateway, const QString& ARegTableDesc,
                               const QString& AObjectCondition, qint32 ADataSequenceID);

