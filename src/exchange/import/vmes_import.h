#pragma once
// TVClass_VMesImport: everything that describes one measurement import, stored as one
// object tree ("VARDOK-MESIMPORTCFG"): where the rows come from (DataSource), how rows
// are assigned to measuring points (MesPointLink), how source columns are assigned to
// database parameters (ParameterLink) and the import options. The same object carries
// the run-time state of the import engine (preview table, counters, protocol); none of
// that is stored. The definition owns its children and every run-time member it creates;
// FDatabase is only borrowed.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "core/collections.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/objects_cache.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"
#include "exchange/import/mes_import_protocol.h"
#include "exchange/import/string_search_ids.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

class TImportRowSource;
class TVClass_Database;
class TVClass_VMesImportDataSourceLDM;
class TVClass_VMesImportMesPointLink;
class TVClass_VMesImportParameterLink;
class TVClass_MesImport;
class TVClass_VQQuery;
class TVClass_VardokObject;

// Stored by ordinal: the order of every enumeration below is fixed.
enum TVMesImportFormat : quint8 { gmipfo_sdm, gmipfo_ldm, gmipfo_octoware };
enum TVMesImportRecordSearchBy : quint8 { gmirsb_SmpDate, gmirsb_SmpName, gmirsb_SmpID };
enum TVMesImportRecordUpdateType : quint8 { gmirup_Replace, gmirup_Extend, gmirup_Ignore };
enum TVMesImportMode : quint8 {
  VMesImport_Undefined,
  VMesImportMesData_MesData,
  VMesImportMesData_Samples,
  VMesImportGenData_NewObjects,
  VMesImportGenData_UpdateObjects
};
enum TVMesImportLoadConfig : quint8 { gmilcfg_DataSource, gmilcfg_MesPointLinks, gmilcfg_ParameterLinks, gmilcfg_Options };
using TVMesImportLoadConfigs = TEnumSet<TVMesImportLoadConfig>;

// Records per transaction of the write step. Each commit waits for the disk (a few ms on
// SQLite), so a transaction holds several of the writer's batches; it stays short enough
// (tens of ms) not to keep other writers of the database waiting long.
inline constexpr qint32 VMesImportRecordsPerTransaction = 2000;

// Called for every source row while the preview is built.
using TVMesPreviewProgress = std::function<void(qint32 ADoneCount, qint32 ACount)>;

// Where the values of one source column go: the column of ImportData (-1: not linked)
// and the unit conversion they need (nil: none). The info owns its conversion.
class TVMesImportDestinationInfo : public TObject {
 public:
  TVMesImportDestinationInfo();
  ~TVMesImportDestinationInfo() override;
  qint32 FieldIndex = -1;
  std::unique_ptr<TAffineConstant> Converter;
};
// One info per source column, in column order; frees its items.
using TVMesImportDestinationInfos = TVardokObjectCollectionBase<TVMesImportDestinationInfo>;

// A view filter of the preview table: the state column, its code and the message of its title.
struct TVMesImportRecStateFilter {
  const char* FieldName;
  qint32 Code;
  qint32 LongText;
};
inline constexpr std::array<TVMesImportRecStateFilter, 9> VMesImportRecStateFilters{{
    {"", 0, 5195},
    {"MIMPRECWRISTATE", 1, 8926},
    {"MIMPRECWRISTATE", 2, 8927},
    {"MIMPRECWRISTATE", 3, 8928},
    {"MIMPRECWRISTATE", 4, 8925},
    {"MIMPRECVALSTATE", 1, 8921},
    {"MIMPRECVALSTATE", 2, 8922},
    {"MIMPRECUPDSTATE", 1, 8920},
    {"MIMPRECUPDSTATE", 2, 8924},
}};

// The source table: its name, whether its first line names the columns, the pattern its
// dates are read with and its layout.
class TVClass_VMesImportDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportDataSource, TV_Vardok)

 public:
  void InitProperties() override;

  QString TableName() const { return GetPVString(1); }
  void SetTableName(const QString& V) { SetPVString(1, V); }
  bool FirstLineHeader() const { return GetPVBoolean(2); }
  void SetFirstLineHeader(bool V) { SetPVBoolean(2, V); }
  QString DateFormat() const { return GetPVString(3); }
  void SetDateFormat(const QString& V) { SetPVString(3, V); }
  TVMesImportFormat ImportFormat() const { return TVMesImportFormat(GetPropertyValueEnum(4).ToInt32()); }
  void SetImportFormat(TVMesImportFormat V) { SetPropertyValueEnum(4, TVardokVariant(quint8(V))); }
  TVClass_VMesImportDataSourceLDM* OptionsLDM() const;

  // The user's date order ("DD", "MM", "YYYY") joined by the locale's date separator.
  static QString DefaultDateFormat();
};

class TVClass_VMesImportOptionsValidation : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportOptionsValidation, TV_Vardok)

 public:
  void InitProperties() override;

  bool CutText() const { return GetPVBoolean(2); }
  void SetCutText(bool V) { SetPVBoolean(2, V); }
  bool IgnorePlausibilityErrors() const { return GetPVBoolean(3); }
  void SetIgnorePlausibilityErrors(bool V) { SetPVBoolean(3, V); }
  bool UseAutoDate() const { return GetPVBoolean(4); }
  void SetUseAutoDate(bool V) { SetPVBoolean(4, V); }
  double AutoDate() const { return GetPVTDateTime(5); }
  void SetAutoDate(double V) { SetPVTDateTime(5, V); }
  bool UseAutoName() const { return GetPVBoolean(6); }
  void SetUseAutoName(bool V) { SetPVBoolean(6, V); }
  QString AutoName() const { return GetPVString(7); }
  void SetAutoName(const QString& V) { SetPVString(7, V); }
  bool DetailProtocol() const { return GetPVBoolean(8); }
  void SetDetailProtocol(bool V) { SetPVBoolean(8, V); }
  bool CalcRecordChanges() const { return GetPVBoolean(9); }
  void SetCalcRecordChanges(bool V) { SetPVBoolean(9, V); }

  // For an editor only; the import does not read them.
  bool CalcRecordChangesEnabled = false;
  std::function<void()> OnOptionsValidationChanged;
};

class TVClass_VMesImportOptionsRecords : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportOptionsRecords, TV_Vardok)

 public:
  void InitProperties() override;

  bool AddRecords() const { return GetPVBoolean(1); }
  void SetAddRecords(bool V) { SetPVBoolean(1, V); }
  bool UpdateRecords() const { return GetPVBoolean(2); }
  void SetUpdateRecords(bool V) { SetPVBoolean(2, V); }
  TVMesImportRecordSearchBy SearchBy() const { return TVMesImportRecordSearchBy(GetPropertyValueEnum(3).ToInt32()); }
  void SetSearchBy(TVMesImportRecordSearchBy V) { SetPropertyValueEnum(3, TVardokVariant(quint8(V))); }
  TVMesImportRecordUpdateType UpdateType() const { return TVMesImportRecordUpdateType(GetPropertyValueEnum(4).ToInt32()); }
  void SetUpdateType(TVMesImportRecordUpdateType V) { SetPropertyValueEnum(4, TVardokVariant(quint8(V))); }
};

class TVClass_VMesImportOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 374; }

  TVClass_VMesImportOptionsValidation* Validation() const;
  TVClass_VMesImportOptionsRecords* Records() const;
};

class TVClass_VMesImport : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VMesImport, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_VMesImportDataSource* DataSource() const;
  TVClass_VMesImportMesPointLink* MesPointLink() const;
  TVClass_VMesImportParameterLink* ParameterLink() const;
  TVClass_VMesImportOptions* Options() const;
  QString DestinationMesPoint() const { return GetPVString(5); }
  void SetDestinationMesPoint(const QString& V) { SetPVString(5, V); }

  // Typed accessors of the enumerations of the children.
  TVMesImportFormat ImportFormat() const;
  void SetImportFormat(TVMesImportFormat V);
  TVMesImportRecordSearchBy SearchBy() const;
  void SetSearchBy(TVMesImportRecordSearchBy V);
  TVMesImportRecordUpdateType UpdateType() const;
  void SetUpdateType(TVMesImportRecordUpdateType V);

  TVMesImportMode ImportMode() const { return FImportMode; }
  void SetImportMode(TVMesImportMode V) { FImportMode = V; }
  // The message id of the import's title by ImportMode.
  quint16 MethodCaptionID() const;

  QString CurrentProjectID() const { return FCurrentProjectID; }
  void SetCurrentProjectID(const QString& V) { FCurrentProjectID = V; }
  TVClass_Table* QueryContent() const { return FQueryContent.get(); }
  TVClass_TableStructure* SampleTableStructure() const { return FSampleTableStructure.get(); }
  void SetSampleTableStructure(std::unique_ptr<TVClass_TableStructure> V);
  const QStringList& SupportedSmpFields() const { return FSupportedSmpFields; }
  TVMesPreviewProgress OnPreviewProgress;

  // Results of the parameter text.
  QString ParamsImportFile() const { return FParamsImportFile; }
  QString ParamsImportTable() const { return FParamsImportTable; }
  QString ParamsImpRepFile() const { return FParamsImpRepFile; }
  bool ParamsFirstLineHeader() const { return FParamsFirstLineHeader; }

  // Reads an import job given as ini text (sections "Params", "DataSource",
  // "MesPointLink", "ParameterLink", "ImportOptions"). Problems become message lines in
  // ErrorMessages and end the operation; only failures of other services raise. Database
  // is opened from the text when nil. The password in the text only opens the database.
  void InitializeFromParams(TVClass_Database*& Database, const QString& Params, QStringList& ErrorMessages);
  // Converts an older definition into this one; links are appended.
  void AssignDefinitions(const TVClass_MesImport& MesImport);

  // ---- Building and writing the import table ----
  // One import record per source row of ImportTable (which must outlive ImportData),
  // checked and marked with the state columns; an unusable input leaves it empty.
  void BuildDataTypeImportData(TVClass_Database* DataBase, TVClass_Table* ImportTable);
  // The protocol of the current ImportData without writing.
  void ProtocolPreview(TVClass_Table* ImportTable);
  // Writes the records to be imported and fills the protocol; false after an abort.
  // Database errors propagate; the records written before stay written.
  bool ExecuteDataTypeImportData(TVClass_Table* ImportTable);
  // The build and the write in one, in batches of ARowsPerBatch source rows: each batch's
  // records are built, checked, written and committed before the next is built, so that the
  // import holds one batch at a time (the default is the records the write step commits
  // together, so that a batch of new records ends where their transaction does). The same records are written as by the build and the
  // write, numbered alike in the protocol, whose header counts all of them. Where the data
  // type's rules or formulas may look at every record of the import (or samples are
  // imported), the whole table is one batch. Afterwards ImportData holds the last batch;
  // errors propagate as from the write.
  bool ImportDataTypeData(TVClass_Database* DataBase, TVClass_Table* ImportTable, qint32 ARowsPerBatch = VMesImportRecordsPerTransaction);
  // The same over a source read a batch at a time (the delimited source holds one batch of
  // rows, never the whole text or table); where one batch is needed the source is read whole.
  bool ImportDataTypeData(TVClass_Database* DataBase, TImportRowSource& ASource,
                          qint32 ARowsPerBatch = VMesImportRecordsPerTransaction);
  // Copies the measurement data of SourceObject (its own points, filters or measuring
  // points, samples) into the same points of DestinationObject in DestinationDatabase,
  // one build and write per data type both databases hold. A point kind whose
  // investigation type the destination does not know is passed over. ImportProtocol
  // holds the protocol of the last data type written; errors propagate.
  void AddDataToArchive(TVClass_Database* SourceDatabase, TVClass_Database* DestinationDatabase,
                        TVClass_VardokObject* SourceObject, TVClass_VardokObject* DestinationObject);
  // ---- General-data import ----
  // QueryContent from the objects of the query's result (once; kept until written).
  void CheckBuildQueryContent(TVClass_Database* ADataBase, const TVClass_VQQuery* AQuery);
  // Proposed links of the first 20 source rows, each object's text used at most once.
  void BuildObjectTypeLinkPreview(const TVClass_Table* ImportTable);
  bool HasDuplicateObjectTypeLinkItems(const TVClass_Table* ImportTable) const;
  void BuildObjectTypeImportData(TVClass_Database* DataBase, TVClass_Table* ImportTable);
  // Creates or updates the objects; new objects join AResultGroup (a query; may be nil).
  // False after an abort; errors propagate, objects written before stay.
  bool ExecuteObjectTypeImportData(TVClass_Table* ImportTable, TV_Vardok* AResultGroup);
  // Fills SupportedSmpFields with the editable sample fields of the object type.
  void PrepareSampleDataStructure(TVClass_Database* ADataBase, const QString& AObjectTypeDesc);

  // ---- Run-time state of the import engine (not stored) ----
  std::unique_ptr<TVClass_StringSearchIDs> FSearchIndex;
  TVMesImportMode FImportMode = VMesImport_Undefined;
  TVClass_Database* FDatabase = nullptr;
  std::unique_ptr<TVClass_DBData_Measurements> FDBData_Measurements;
  std::unique_ptr<TVClass_DBData_Object> FDBData_Object;
  std::unique_ptr<TVClass_VardokObjectsCache> FVardokObjectsCache;
  std::unique_ptr<TVClass_Table> FQueryContent;
  std::unique_ptr<TVClass_TableStructure> FSampleTableStructure;
  QStringList FSupportedSmpFields;
  qint32 FSearchDate = -1;
  qint32 FSearchTime = -1;
  qint32 FSearchName = -1;
  qint32 FSearchSmpID = -1;
  qint32 FINVIDField = -1;
  qint32 FINVIDMIField = -1;
  qint32 FINVTYPEField = -1;
  qint32 FSMPIDField = -1;
  qint32 FPARSMPIDField = -1;
  qint32 FSMPNAMEField = -1;
  qint32 FSMPDATEField = -1;
  qint32 FSMPTIMEField = -1;
  qint32 FINVZBEGField = -1;
  qint32 FINVZENDField = -1;
  qint32 FINVNAMEField = -1;
  QString FCurrentFormulaRecINVID;
  QString FCurrentProjectID;
  QString FParamsImportFile;
  QString FParamsImportTable;
  QString FParamsImpRepFile;
  bool FParamsFirstLineHeader = false;
  std::unique_ptr<TVClass_Table> ImportData;
  qint32 CountNewRecords = 0;
  qint32 CountUpdateRecords = 0;
  qint32 CountKeepRecords = 0;
  qint32 CountNoImportRecords = 0;
  // Values of the last build marked invalid (unreadable numbers and dates, missing keys).
  qint32 CountInvalidValues = 0;
  // Why the last build could not take the source's rows as they came (a source of one column
  // read by another separator than its lines have, a missing link column): lines of the
  // protocol's summary.
  QStringList SourceNotes;
  TVMesImportLoadConfigs LoadConfigs{gmilcfg_DataSource, gmilcfg_MesPointLinks, gmilcfg_ParameterLinks,
                                     gmilcfg_Options};
  // The lines of the last import's protocol (kept compactly: millions of records write it).
  TVMesImportProtocol ImportProtocol;
  qint32 PARSMPID = 0;

 private:
  // The object-type descriptor of a measuring point, for the measurement service.
  QString GetMesPointObjectDescriptor(const QString& AINVID);
};
