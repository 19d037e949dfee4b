#pragma once
// TVClass_DBData_Object: the one service through which stored objects travel
// between memory and a database: registry rows, loading, saving and the project
// defaults of object types. It keeps no per-object state; every operation takes
// the database and the object.
//
// Stored layout: the rows of an object live in "LOC_" + structure descriptor
// (PRJ_ID first, then the structure's fields, LOCID and RECID leading), project
// defaults in "DEF_" + descriptor (object number 9999), history rows in "HIS_" +
// descriptor, one row per object in LOC_LOCREG, per filter in LOC_FILREG and per
// sample in LOC_PRBREG. Class data and data-sequence values are zipped blobs.

#include <QString>
#include <QVariant>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "model/database/command_model.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/calc_formulas.h"
#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/object_type_definitions_cache_intf.h"

class TVClass_FieldDefs;
class TVClass_VardokObjectsCache;
class TVClass_ProjectParams;
class TVClass_ObjectTypeDefinitionsCache;
class TVClass_Table;
class TVClass_ProjectParams;

enum TObjectLoadOption : quint8 {
  oblopt_LockMeasurementPoints = 0,
  oblopt_LoadTabsDictionaries = 1,
  oblopt_RemoveParameterViews = 2,
  oblopt_NoRegisterDictionaries = 3,
  oblopt_WithoutGeneralDataDefaults = 4,
};
using TObjectLoadOptions = quint8;  // bit = option

// When measuring points are marked as locked: on load, or for an object being edited
// (then the piezometer version tables too).
enum TPJO_LockInvMode : quint8 { lim_OnLoad, lim_OnRuntime };

enum TPJO_SaveLOCOption : quint8 {
  slo_CalcUpdateFlags = 0,
  slo_History = 1,
  slo_ExtractDSBlobs = 2,
};
using TPJO_SaveLOCOptions = quint8;  // bit = option
inline constexpr TPJO_SaveLOCOptions SaveOpt(TPJO_SaveLOCOption A) { return TPJO_SaveLOCOptions(1u << A); }
inline constexpr TObjectLoadOptions LoadOpt(TObjectLoadOption A) { return TObjectLoadOptions(1u << A); }

// Options of adding an object to a project (object_create_delete.cpp): TAddObjectOption.
inline constexpr TAddObjectOptions AddOpt(TAddObjectOption A) { return TAddObjectOptions(1u << A); }

enum TPJ_DeleteObjectOption : quint8 {
  doopt_CheckRemoveObjectFromGroups = 0,
  doopt_WithoutMeasurements = 1,
};
using TPJ_DeleteObjectOptions = quint8;  // bit = option
inline constexpr TPJ_DeleteObjectOptions DelOpt(TPJ_DeleteObjectOption A) { return TPJ_DeleteObjectOptions(1u << A); }

// How OBJECT_ReadMesPointNames names the points: "INVID<tab>name<tab>raw name" for
// later lookups, or the display names alone.
enum TMesPointNameListType : quint8 { mponlt_dictionary = 0, mponlt_simple = 1 };

// The outcome of a run of one load-change-save step over many objects.
struct TObjectBulkRun {
  qint32 Total = 0;
  qint32 Succeeded = 0;
  // Set when the abort flag stopped the run (before an object or during one).
  bool Aborted = false;
  // One line "project id/number: error" per failed object.
  QStringList Failures;
  // "aborted" for a stopped run, else "n of m objects succeeded".
  QString Report() const;
};

class TVClass_DBData_Object : public TV_Vardok, public IVardokObjectTypeDefinitionsCache {
  VARDOK_CLASS(TVClass_DBData_Object, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // ---- Caches (created on demand by the holder that wants them) ----
  void InitVardokObjectsCache();
  // Nil before InitVardokObjectsCache.
  TVClass_VardokObjectsCache* VardokObjectsCache() const;
  TVClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const;
  // IVardokObjectTypeDefinitionsCache: forwards to the definitions cache; nothing
  // (nil) while it is not created.
  void ClearObjectTypeDefinitionsCache() override;
  TVClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TVClass_ObjectTypeDefinitions* ASource,
                                                                   quint8 ACacheOptions, QString& AGUID) override;
  TVClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override;

  // ---- Registry row ----
  void OBJECT_LOCREGCmd(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                        TExeCmdAction ACmdAction);

  // ---- Saving ----
  // One transaction: every write of the object or none.
  void OBJECT_SaveData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                       TPJO_SaveLOCOptions SaveOptions);
  void OBJECT_RecordAction(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                           TVClass_Table* ATable, TVClass_Record* ARecord, TExeCmdAction CmdAction,
                           const QString& APool);
  void WriteObjectTables(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                         const TLTO_TabSet& TableTypes, TPJO_SaveLOCOptions SaveOptions, const QString& TablePrefix);
  // Deletions, then updates, then insertions of one table into the command set. The inserted
  // rows are filled from the table's records while the set runs: the table must outlive it.
  void WriteChangedRows(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID,
                        const QString& ATableName, TVClass_Table* ATable, const TVClass_FieldDefs* AFields,
                        TVDO_DF_ExecuteCommandSet& ACommandSet, qint32 ALastField);
  // Appends one statement (several for a split update) and returns the first.
  TVDO_DF_ExecuteCommand* BuildRowCommand(TVardokObjectDatabase& ADatabase, TExeCmdAction AAction,
                                          TVDO_DF_ExecuteCommandSet& ACommandSet, const QString& ATableName,
                                          const QString& AProjectID, qint32 AObjectID, qint32 ARecordID,
                                          const TVClass_FieldDefs* AFields, bool ASplit, qint32 ALastField);
  // Deletes the object's rows and inserts all records anew, in blocks of 500; inside
  // a transaction, so a failed insert keeps the old rows.
  void ReplaceTableRows(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID,
                        const QString& ATableName, const TVClass_Table* ATable, const TVClass_FieldDefs* AFields,
                        qint32 ALastField);

  // ---- Loading ----
  void OBJECT_LoadData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                       const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                       const TLTO_TabSet& ASkipTabs, TObjectLoadOptions AObjectLoadOptions,
                       const QString& AUnitSystem = QString());
  void OBJECT_LoadData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                       const QString& AProjectID, qint32 AObjectID) {
    OBJECT_LoadData(ADatabase, AVardokObject, AProjectID, AObjectID, {}, {}, 0);
  }
  // Reads the data sequences of an object loaded without them, once; with a unit
  // system (GUID or name; an unknown one raises 8713) their values are converted into it.
  void OBJECT_CheckLoadDataSeqData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                   const QString& AUnitSystem = QString());
  // Marks the measuring points (and samples) that have measurements or documents.
  void OBJECT_MarkLockedINV(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                            TPJO_LockInvMode ALockInvMode);
  // The marking itself, from the lists of INVIDs with measurements and with documents.
  static void MarkLockedRecords(TVClass_VardokObject* AVardokObject, const QStringList& AMeasured,
                                const QStringList& ADocumented, TPJO_LockInvMode ALockInvMode);
  void OBJECT_RefreshGeneralDataFromDatabase(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject);
  // ALoadedTexts, when given, takes the data sequences' lines as read from their blobs
  // when the value rows were made from them in that order (empty otherwise).
  bool ReadObjectTables(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                        const TLTO_TabSet& LoadTabs, const TLTO_TabSet& SkipTabs, const QString& TablePrefix,
                        std::vector<TLoadedSequenceText>* ALoadedTexts = nullptr);

  // ---- Project defaults ----
  bool LOCDEF_LoadDefaults(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                           const QString& ObjectDescriptor, TVClass_VardokObject* AVardokObject);
  void LOCDEF_SetDefaults(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                          TVClass_VardokObject* AVardokObject, bool WithStore);
  void LOCDEF_GetDefaults(TVardokObjectDatabase& ADatabase, const QString& AObjectDescriptor,
                          const QString& AProjectID);
  void LOCDEF_NeedDefaults(TVardokObjectDatabase& ADatabase, const QString& AObjectDescriptor,
                           const QString& AProjectID);
  // The first "G1BORLOG" object of a project under the customer project manager: the
  // project parameters become the type's defaults. Failures are ignored.
  void LOCDEF_PrepareFirstG1BORLOGDefaults(TVardokObjectDatabase& ADatabase, const TVClass_ProjectParams& AProjectParams);
  // The same for the first object of the types "IBBORSND", "BROBORHL", "BORSND02" under
  // the customer project-creation procedure; other types: nothing.
  void LOCDEF_PrepareFirstCustomerDefaults(TVardokObjectDatabase& ADatabase, const TVClass_ProjectParams& AProjectParams,
                                           const QString& AObjectType);
  // Writes the project parameters into the general data of every "G1BORLOG" object of
  // the project (stops when the abort flag is set).
  void OBJECT_ReplaceKRELMEGeneralData(TVardokObjectDatabase& ADatabase, const TVClass_ProjectParams& AProjectParams);
  // The lines "name=value" written by it: PROJNAME, AUTHOR, then REPORTNO, PROJTITLE,
  // CLIENT, GEOGRZONE from the enhanced project parameters that exist.
  static QStringList OBJECT_KRELMEGeneralDataLines(const TVClass_ProjectParams& AProjectParams);
  // Lines "name=value": loads the general data, sets the fields, saves with history.
  void OBJECT_ReplaceObjectGeneralData(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                       qint32 AObjectID, const QStringList& Replaces);

  // ---- Creating, adding, deleting objects; deleting and copying projects (object_create_delete.cpp) ----
  // The new object's number; AProjectID comes back as the project id used.
  qint32 OBJECT_New(TVardokObjectDatabase& ADatabase, const QString& AObjectTypeDesc, QString& AProjectID,
                    bool AWithLink, const QString& AInv, const QString& AInvT, bool ADoInitialInsert);
  qint32 OBJECT_New(TVardokObjectDatabase& ADatabase, const QString& AObjectTypeDesc, QString& AProjectID) {
    return OBJECT_New(ADatabase, AObjectTypeDesc, AProjectID, false, QString(), QString(), true);
  }
  qint32 OBJECT_NewToProject(TVardokObjectDatabase& ADatabase, const QString& AObjectTypeDesc,
                             const QString& AProjectID) {
    QString id = AProjectID;
    return OBJECT_New(ADatabase, AObjectTypeDesc, id);
  }
  // ASourceDatabase may be nil (then no documents or measurements are copied).
  void OBJECT_Add(TVardokObjectDatabase* ASourceDatabase, TVardokObjectDatabase& ADestinationDatabase,
                  TVClass_VardokObject* AVardokObject, const QString& ADestinationProjectID,
                  TAddObjectOptions AOptions, TFormulaCalculationOptions AFormulaCalculationOptions,
                  const QStringList& SourceObjectTypes);
  // ANewLOCID below 1 asks for a free number.
  void OBJECT_InsertAsNew(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                          const QString& AProjectID, qint32 ANewLOCID, TAddObjectOptions AOptions,
                          TFormulaCalculationOptions AFormulaCalculationOptions);
  void OBJECT_Delete(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID,
                     TPJ_DeleteObjectOptions Options);
  void PROJECT_Delete(TVardokObjectDatabase& ADatabase, const TVClass_ProjectParams& ProjectParams);
  void PROJECT_Copy(TVardokObjectDatabase& ASourceDatabase, TVardokObjectDatabase& ADestinationDatabase,
                    const QString& ASourceProjectID, const QString& ADestinationProjectID,
                    const QStringList& AObjectTypes, const QStringList& ARemoveLayerVersions,
                    TAddObjectOptions AOptions);
  void PROJECT_CopyObjects(TVardokObjectDatabase& ASourceDatabase, TVardokObjectDatabase& ADestinationDatabase,
                           const QString& ASourceProjectID, const QString& ADestinationProjectID,
                           const QStringList& AObjectTypes, TAddObjectOptions AOptions);
  // A new project in the destination with the source project's parameters, then the
  // project copied into it with every object type the source project uses.
  void PROJECT_CopyToSendData(TVardokObjectDatabase& ASourceDatabase, TVardokObjectDatabase& ADestinationDatabase,
                              const TVClass_ProjectParams& SourceProject, TAddObjectOptions AOptions);
  // Drops the object (all objects of the project id with AObjectID -1) from the stored
  // object and measurement groups: those of the project id (not for -1), then the
  // database's own; a group that fails is skipped.
  void OBJECT_RemoveFromStoredGroups(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // The free object number (1 to 9998) over the project's ids in order; a project whose
  // ids are all used gets a further id, handed back in AProjectID.
  qint32 OBJECT_GetFreeNumber(TVardokObjectDatabase& ADatabase, QString& AProjectID);

  // ---- Object questions and load-change-save steps (dbdata_object_queries.cpp) ----
  // The general-data field "VARDOKGUID".
  QString OBJECT_GetGUID(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // The interpretation groups of the SEP3 layer tables (object -1: of the whole project)
  // into the list; the ident field's value of the object.
  QString OBJECT_ReadSEP3LayerVersions(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                       qint32 AObjectID, QStringList& AVersionList, const QString& AIdentFieldName);
  // Recalculates the object's formulas (object tables, event fields left alone) and saves.
  void OBJECT_CalculateFormulas(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // Writes every data sequence of the object as its blob.
  void OBJECT_ConvertSndToBlob(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID);
  // Regenerates the ground-description texts of the layer table's class data and saves.
  void OBJECT_CalculateGeolDesc(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                bool AOverwriteUser);
  bool HALDEN_HasResultObject(TVardokObjectDatabase& ADatabase, const QString& AResultGUID);
  // The measuring points of the object of the register type, as INVIDs and names of
  // equal count. A first entry already in AINVIDs selects that one point; a sample type
  // number other than 0 keeps the samples whose sign code has that type.
  void OBJECT_ReadMesPointNames(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                TMesPointRegType AInvTypeRegType, qint32 ASampleTypeNumber, QStringList& AINVIDs,
                                QStringList& AINVIDNames, TMesPointNameListType AListType);
  // The foundation-analysis objects of the type (of the result AObjectGUID when given,
  // else of the project; AHaldenObjectOpt 0 = any option), by long name: the loaded
  // objects, or copies of their general-data class data.
  void HALDEN_ReadObjects(TVardokObjectDatabase& ADatabase, const QString& AProjectID, const QString& ADescriptor,
                          std::vector<std::unique_ptr<TV_Vardok>>& AObjects, qint32 AHaldenObjectOpt,
                          const QString& AObjectGUID, bool AVardokObjectsInResult);

  // ---- Bulk runs (dbdata_object_bulk.cpp) ----
  // Runs the step for each object (project id, number) in order. Every step saves its
  // object in a transaction of its own: a failing object is reported and left as it was,
  // the others keep their changes. The abort flag stops the run before the next object.
  using TObjectStep = std::function<void(TVardokObjectDatabase& ADatabase, const QString& AProjectID, qint32 AObjectID)>;
  TObjectBulkRun OBJECT_BulkRun(TVardokObjectDatabase& ADatabase, const std::vector<std::pair<QString, qint32>>& AObjects,
                                const TObjectStep& AStep);

 private:
  // The zipped sequence blobs read with their register's rows (dbdata_object.cpp).
  struct TSequenceBlobs;
  // ABindValues: the values of the condition's parameters ":P0", ":P1", ...; ABlobs, when
  // given, takes the register rows' blobs by sequence id.
  bool ReadOneTable(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                    TVClass_TableStructure* AStructure, const QString& ACondition, const QString& ATablePrefix,
                    const QVariantList& ABindValues = {}, TSequenceBlobs* ABlobs = nullptr);
  // ABlobs: the blobs read with the register's rows, when they were; any other sequence's
  // blob is read on its own.
  void FillDataSequencesFromBlobs(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                  std::vector<TLoadedSequenceText>* ALoadedTexts,
                                  const TSequenceBlobs* ABlobs = nullptr);
  // Layers of the customer load procedure "KORVAL": versions from its type table,
  // layers and sub-layers from its layer tables.
  void ReadCustomerLayers(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject);
  // Reads the type's defaults of the project, sets the fields and stores them again;
  // every failure is swallowed.
  void StoreProjectDefaults(TVardokObjectDatabase& ADatabase, const TVClass_ProjectParams& AProjectParams,
                            const QString& AObjectType, const std::vector<std::pair<QString, QString>>& AFields);
  void ReadClassData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                     TVClass_TableStructure* AStructure);
  void WriteDataSequenceBlobs(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject);
  void WriteClassDataBlob(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                          TVClass_TableStructure* AStructure);
  void WriteHistoryRows(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                        TVClass_Table* ATable, TVClass_TableStructure* AStructure, const QString& ATableName);
  void SaveDataInTransaction(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                             TPJO_SaveLOCOptions SaveOptions);

  // Run-time children: their parent is this service, so cached objects find the
  // shared definitions through it.
  std::unique_ptr<TV_Vardok> FVardokObjectsCache;
  std::unique_ptr<TV_Vardok> FObjectTypeDefinitionsCache;
};
