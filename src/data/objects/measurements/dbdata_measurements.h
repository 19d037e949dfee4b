#pragma once
// Measurement records of a database: the loaded records of one data type
// (TVClass_DBData_DataType, in the in-memory layout INVID 0, INVTYPE 1, SMPID 2,
// SMPNAME 3, SMPDATE 4, SMPTIME 5, PARSMPID 6, VARDOKGUID 7, parameters from 8),
// the loaded data types of a job (TVClass_DBData_DataTypes), and the service that
// writes records (TVClass_DBData_Measurements): one record, whole tables, a
// project; trees of master and detail samples; formulas and rules on records.
//
// Every write runs in a transaction (a savepoint inside the caller's). Ids that
// reach SQL text are checked: SMPIDs are integers, INVIDs are bound or checked.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "data/queries/macro_parser.h"
#include "model/database/command_model.h"
#include "framework/persistent/tv_vardok.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/measurements/sample_count_loader.h"

class TMesBatchCommand;
class TMesParameterTableWriter;
class TTV_ValidInfo;
class TVardokMeasurementDatabase;
class TVClass_MeasurementDataType;
class TVClass_Record;
class TVClass_FieldDefs;
class TVClass_Selectors;
class TVClass_Table;
class TVClass_CalcFormulas;
enum TMESDataModelConversion : quint8;


enum TMESInsertDetailRecordOption : quint8 {
  midro_ClearGuid,
  midro_WithoutRootRecord,
  midro_AddToMesdataDataType,
  midro_ShowProgress,
};
using TMESInsertDetailRecordOptions = quint32;

class TVClass_DBData_DataType : public TV_Vardok {
  VARDOK_CLASS(TVClass_DBData_DataType, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;

  QString FDataTypeDesc;
  bool StateLoaded = false;
  std::unique_ptr<TVClass_Table> LoadedDataTypeTable;
  std::unique_ptr<TVClass_Table> CalculatedComplexTable;
  QStringList SearchConditions;
  QStringList LoadedIDs;

  void InitializeDataType(const TVClass_MeasurementDataType& ADataType, bool AAssignTableStructures);
  // Loads the samples of the ids (INVIDs, or SMPIDs with mlopt_LoadSMPIds; one
  // pattern with the database's wildcards loads all that match). The load appends.
  // ARangeSetting: the load window (its time-range mode restricts the samples to
  // [FLoadMinDate, FLoadMaxDate)); the info of the entry's info loader replaces it.
  void LoadDataType(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                    const QStringList& AIDs, TMESLoadOptions AMESLoadOptions,
                    const TVClass_Selectors* ASelectors = nullptr, const QString& AUnitSystem = QString(),
                    TVClass_MesdataDataTypeInfo* ARangeSetting = nullptr);
  void LoadDataType(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                    const QString& AID, TMESLoadOptions AMESLoadOptions,
                    const TVClass_Selectors* ASelectors = nullptr, const QString& AUnitSystem = QString(),
                    TVClass_MesdataDataTypeInfo* ARangeSetting = nullptr);
  void UnLoadMesdataDataType(bool ARemoveInfoLoader);
  static void GetChildSMPIDs(TVardokMeasurementDatabase& ADatabase, const QString& ADataTypeDescriptor,
                             qint64 AParentSMPID, QStringList& AList);
  void GetLoadedInvidList(QStringList& AList) const;
  // Loads the listed samples again: their records are removed and the reloaded ones appended.
  void RefreshSMPIds(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                     const QStringList& ASMPIDs, TMESLoadOptions AOptions);
  // The class XML in the field of the first loaded record is loaded into the object.
  void VardokClassNeeded(TV_Vardok& AObject, qint32 AFieldIndex) const;
  // Deletes every loaded record whose sample moment is before the start or at or after the end.
  void ReduceToRange(double ARangeStart, double ARangeEnd);

  // The sample-statistics loader of this data type (nil until InitDataTypeInfoLoader).
  // It keeps the data type and the database's gateway: both must outlive it.
  std::unique_ptr<TVClass_MesdataDataTypeInfoLoader> DataTypeInfoLoader;
  // Creates the loader when there is none; its info gets the time-stamp use, the ids
  // and the data type's load options of the global measurement description.
  void InitDataTypeInfoLoader(const TVClass_MeasurementDataType& ADataType, TVardokMeasurementDatabase& ADatabase,
                              const QStringList& AIDs);
  bool ShowMesEditTimeLineRuler() const { return DataTypeInfoLoader != nullptr; }

 private:
  bool LoadMESData(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                   const QStringList& AIDs, TMESLoadOptions AOptions, const TVClass_MesdataDataTypeInfo* AInfo);
  // Whether the records it appended have rising sample ids (shorter before longer, then by
  // character), as the register read mostly gives them.
  bool LoadMESREG(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                  const QStringList& AIDs, TMESLoadOptions AOptions, const TVClass_MesdataDataTypeInfo* AInfo);
  // AFirstRead: the first loaded record the register read appended (those after it are its);
  // AIdsRise: what the register read answered. Whether it gave some value an extension.
  bool LoadMESTables(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                     const QStringList& AIDs, qint32 AFirstRead, bool AIdsRise, TMESLoadOptions AOptions,
                     const TVClass_MesdataDataTypeInfo* AInfo);
  // Sample depth := the sample's top depth in its object + offset / 100.
  void CalculateOffsetDepths(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType);
  void SortAndRegroup(const TVClass_MeasurementDataType& ADataType, const QStringList& AIDs, TMESLoadOptions AOptions);

  // Whether the last LoadMESData read a value extension.
  bool FExtensionsRead = false;
};

class TVClass_DBData_DataTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DBData_DataTypes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DBData_DataType* Item(qint32 AIndex) const;
  TVClass_DBData_DataType* FindMesdataDataType(const QString& ADescriptor) const;
  TVClass_DBData_DataType* NeedMesdataDataType(const TVClass_MeasurementDataType& ADataType,
                                               bool AAssignTableStructures);
  bool HasLoadedMesdataDataType(const QString& ADescriptor) const;
  TVClass_DBData_DataType* FindLoadedMesdataDataType(const QString& ADescriptor) const;
  void UnloadMesdataDataTypes();
};

// The records of one sub-type that hang below given parent records (not owned).
class TComplexDataTypeRecords {
 public:
  const TVClass_MeasurementDataType* DataTypeReference = nullptr;
  TVClass_DBData_DataType* MesdataDataTypeReference = nullptr;
  std::vector<TVClass_Record*> RecordReferences;
};

class TComplexDataTypeRecordReferences {
 public:
  QString InfoMsg;
  qint32 TotalRecordCount = 0;
  std::vector<std::unique_ptr<TComplexDataTypeRecords>> Items;
  TComplexDataTypeRecords* FindDataType(const QString& ADescriptor) const;
};

class TVClass_DBData_Measurements : public TV_Vardok {
  VARDOK_CLASS(TVClass_DBData_Measurements, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_DBData_DataTypes* DBData_DataTypes() const { return GetObjectAs<TVClass_DBData_DataTypes>(2); }

  // Results of formula runs, collected over the life of the instance.
  QStringList FCalculatedDataTypes;
  QStringList FFormulaActions;
  std::unique_ptr<TVClass_CalcFormulas> FCalcFormulasResults;
  TMacroParser_OnGetVardokObject FOnGetVardokObject;
  TMacroParser_OnGetVardokObjectDescriptor FOnGetVardokObjectDescriptor;
  TMacroParser_OnGetOriginalRecord FOnGetOriginalRecord;
  TMacroParser_OnGetDataTypeData FOnGetDataTypeData;

  // ---- Storage ----
  // Inserts, updates or deletes one sample record (one transaction).
  void MesRecordAction(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                       TVClass_Record& GRecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions);
  // Writes every record of the table; an abort rolls back and raises "aborted".
  void InsertMesTableData(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                          TVClass_Table& AMesTable, quint16 AActionCaption, TMESSaveOptions ASaveOptions);
  void DeleteProject(TVardokMeasurementDatabase& ADatabase, const QString& AProjectID);
  static qint64 MESREG_GetFreeSMPID(TVardokMeasurementDatabase& ADatabase);
  // A register record (register field list) of the record.
  static std::unique_ptr<TVClass_Table> MESREG_BuildTable(TVardokMeasurementDatabase& ADatabase,
                                                          const TVClass_MeasurementDataType& ADataType);
  static void MESREG_BuildRecord(TVardokMeasurementDatabase& ADatabase, const QString& ADataTypeDescriptor,
                                 const TVClass_Record& ARecord, TVClass_Record& ARegisterRecord);

  // ---- Complex data types ----
  bool COMPLEX_DataTypeLoaded(const TVClass_MeasurementDataType& ARoot) const;
  bool COMPLEX_LoadSubDataTypes(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ARoot,
                                const QStringList& AINVIDs, TMESLoadOptions AOptions);
  void COMPLEX_UnloadSubDataTypes(const TVClass_MeasurementDataType& ARoot);
  void COMPLEX_UnloadComplexDataType(const TVClass_MeasurementDataType& ARoot, bool ARemoveInfoLoader);
  void COMPLEX_CheckDataTypeStructures(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType);
  void COMPLEX_CollectSubDataTypeRecords(const TVClass_MeasurementDataType& ARoot,
                                         const std::vector<TVClass_Record*>& ARootRecords,
                                         TComplexDataTypeRecordReferences& AReferences);
  void COMPLEX_InsertComplexDataTypeRecords(TVardokMeasurementDatabase& ADatabase,
                                            const TVClass_MeasurementDataType& ARoot, const TVClass_Record& ARootRecord,
                                            const TComplexDataTypeRecordReferences& AReferences,
                                            const QString& ADestinationINVID,
                                            TMESInsertDetailRecordOptions AOptions, qint64 APostedRootSMPId);
  TVClass_Record* COMPLEX_GetMasterRecord(const TVClass_MeasurementDataType& AParent, const QString& AMasterKey) const;
  QString COMPLEX_GetMasterRecordINVID(const TVClass_MeasurementDataType& ADetailType,
                                       const TVClass_Record& ADetailRecord) const;

  // ---- Copying an object's measurements, converting the data model ----
  // The loaded entries of the source tree are converted to the units, field list and
  // time-stamp form of the destination tree's types of the same descriptor.
  void COMPLEX_AdaptLoadedSubDataTypes(const TVClass_MeasurementDataType& ASourceRoot,
                                       const TVClass_MeasurementDataType& ADestinationRoot);
  // Copies every measurement of one object to another object (in the same or another
  // database). An abort raises "aborted" (the caller's transaction keeps nothing).
  void COMPLEX_CopyObjectMeasurements(TVardokMeasurementDatabase& ASourceDatabase,
                                      TVardokMeasurementDatabase& ADestinationDatabase,
                                      const QString& ASourceObjectType, const QString& ASourceProjectID,
                                      const QString& ADestinationProjectID, qint32 ASourceObjectID,
                                      qint32 ADestinationObjectID, const QStringList* AObjectTypes,
                                      TAddObjectOptions AOptions);
  // Moves the stored records of the data type into the tables of the other data model;
  // false when it already has that model, cannot have it here, or was cancelled.
  bool ConvertDataModel(TVardokMeasurementDatabase& ADatabase, TVClass_MeasurementDataType& ADataType,
                        TMESDataModelConversion AConversionDirection);

  // ---- Formulas, validation and read-only rules ----
  void ValidateRecordContent(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                             const TVClass_Record& AValidateRecord, TTV_ValidInfo& AValidInfo);
  bool RecordHasReadOnlyCondition(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType* ADataType,
                                  TVClass_Record& GRecord);
  bool DetailRecordHasReadOnlyCondition(TVardokMeasurementDatabase& ADatabase,
                                        const TComplexDataTypeRecordReferences& AReferences);
  void COMPLEX_CalculateSingleRecord(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                                     TVClass_Record& ARecord, qint32 AFieldIndex, bool AFormulasType,
                                     bool AOnRecordDuplicate, bool AOnMasterRecordImport);
  qint32 COMPLEX_CalculateDetailRecords(TVardokMeasurementDatabase& ADatabase,
                                        const TVClass_MeasurementDataType& AMasterType, const TVClass_Record& AMaster);
  void COMPLEX_CalculateMasterRecords(TVardokMeasurementDatabase& ADatabase,
                                      const TVClass_MeasurementDataType& ADetailType, const QString& AMasterKey);
  void COMPLEX_CalculateComplexRecord(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                                      TVClass_Record& ARecord, qint32 AFieldIndex, bool AFormulasType);
  void COMPLEX_NewCodeScanRecord(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                                 TVClass_Record& ARecord, const QString& ACodeScan, qint32& SelectFieldIndex,
                                 bool& RecordComplete);

 private:
  void InitMacroParser(TVClass_MacroParser& AParser, TVardokMeasurementDatabase& ADatabase,
                       const TVClass_MeasurementDataType& ADataType);
  void CollectSub(const TVClass_MeasurementDataType& AType, const std::vector<TVClass_Record*>& AParents,
                  TComplexDataTypeRecordReferences& AReferences);
  void InsertDetails(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& AType,
                     const TComplexDataTypeRecordReferences& AReferences, qint64 AOldParent, qint64 ANewParent,
                     const QString& ADestinationINVID, TMESInsertDetailRecordOptions AOptions, qint64& ANext);
};

// A register column and the measurement record field it takes (-1: the data type's
// descriptor), for the register's field list.
struct TMesRegisterColumn {
  qint32 Register;
  qint32 Source;
};
std::vector<TMesRegisterColumn> MesRegisterColumns(const TVClass_FieldDefs& ARegisterFields);

// Writes single records of one data type: the register and TAB01 tables, their
// commands and the parameter writers are made once and serve every record. Each
// record is its own unit: what fails of it is rolled back, the records before it
// stay. With ARecordsPerTransaction > 0 the writer groups that many records in a
// transaction of its own (committed by Commit, or when the writer ends); within it
// the free SMPID is taken from the register once (then the last written plus 1), and
// new records with new ids are written in batches under one savepoint: a batch that
// fails is rolled back and its records written one by one, so that the records
// before the failing one stay written and the failing record's error travels on.
class TMesRecordWriter {
 public:
  TMesRecordWriter(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                   qint32 ARecordsPerTransaction = 0);
  ~TMesRecordWriter();
  TMesRecordWriter(const TMesRecordWriter&) = delete;
  TMesRecordWriter& operator=(const TMesRecordWriter&) = delete;

  // Inserts, updates or deletes the record (see TVClass_DBData_Measurements::MesRecordAction);
  // a grouped writer may hold a new record back until its batch is written.
  void Write(TVClass_Record& GRecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions);
  // Writes the records held back and commits the writer's open transaction.
  void Commit();
  // After an error: the record whose write failed (nil when none did).
  const TVClass_Record* FailedRecord() const { return FFailedRecord; }

 private:
  struct TCommandTemplate {
    bool Built = false;
    std::vector<std::unique_ptr<TVDO_DF_ExecuteCommand>> Parts;
  };
  // A held-back record with the values it had before it got its ids.
  struct TPendingRecord {
    TVClass_Record* Record;
    QString SMPID;
    QString GUID;
  };
  void WriteSingle(TVClass_Record& GRecord, TExeCmdAction ACmdAction, TMESSaveOptions ASaveOptions);
  void HoldBack(TVClass_Record& GRecord);
  void WritePending();
  void CountGroupRecord();
  void AddRowCommands(TCommandTemplate& ATemplate, TExeCmdAction ACmdAction, const TVClass_Record& ARow,
                      TVDO_DF_ExecuteCommandSet& ASet, const QString& ATableDescriptor,
                      const TVClass_FieldDefs& AFields, bool ASplit);
  void MoveParameterRows(TVDO_DF_ExecuteCommandSet& ASet);
  qint64 NextSMPID();

  TVardokMeasurementDatabase& FDatabase;
  const TVClass_MeasurementDataType& FDataType;
  qint32 FRecordsPerTransaction;
  qint32 FBatchSize;
  qint32 FOpenRecords = 0;
  bool FOwnTransaction = false;
  qint64 FNextSMPID = 0;
  const TVClass_Record* FFailedRecord = nullptr;
  std::unique_ptr<TVClass_Table> FRegister;
  std::vector<TMesRegisterColumn> FRegisterColumns;
  std::unique_ptr<TVClass_Table> FTab01;
  TCommandTemplate FRegisterCommands[2];
  TCommandTemplate FTab01Commands[2];
  // The value tables in write order, each with its writer.
  std::vector<std::pair<QString, std::unique_ptr<TMesParameterTableWriter>>> FParameterWriters;
  // The batch of held-back records and its register and TAB01 rows.
  std::vector<TPendingRecord> FPending;
  std::unique_ptr<TMesBatchCommand> FRegisterBatch;
  std::unique_ptr<TMesBatchCommand> FTab01Batch;
};

// The global measurement description's data type of the descriptor (formulas and
// rules are always taken from there); nil when there is none.
const TVClass_MeasurementDataType* GlobalMeasurementDataType(const QString& ADescriptor);
