#pragma once
// TVClass_Table: the in-memory table of the system, a table structure and its
// rows. A table owns its structure, or (as a table of a stored object) borrows
// the structure of its descriptor from the nearest ancestor offering
// IVardokObject. This part holds the structure lookup, rows with their defaults,
// table copies and remapping, row emptiness and the searches by key.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/record.h"
#include "core/codes.h"
#include "core/statistics.h"
#include "framework/persistent/collection_options.h"
#include "model/tables/table_data.h"
#include "model/database/table_interfaces.h"

class TIntegerList;
struct TCurvePoint;
class TTV_ValidInfo;
struct TFieldContentCheck;
class TVardokEditSpellChecker;
class TVClass_CompList;
class TVClass_CompListField;
class TVClass_CompListGroup;
class TVClass_CopyGUIDsDiffs;
class TVClass_Dictionary;
class TVClass_FieldDef;
class TVClass_IDList;
class TVClass_Table;
class TVClass_VMesImportDataSourceLDM;
class TWO_System;
class TVDODatabase;

enum TConvertValuesOption : quint8 { usccvop_FormatValues, usccvop_LocalizeDecimalSeparator };
using TConvertValuesOptions = TEnumSet<TConvertValuesOption>;
enum TFieldContentListOption : quint8 { fclop_Trim, fclop_IgnoreEmpty };
using TFieldContentListOptions = TEnumSet<TFieldContentListOption>;
using TTable_GetExtendedValidationInfo =
    std::function<void(TVClass_Table* ATable, TVClass_Record* ARecord, TTV_ValidInfo& AValidInfo)>;

// The rows of a table filtered by version and details id, for a range-based for.
class TTable_RecordEnumerator {
 public:
  TTable_RecordEnumerator(const TVClass_Table* ATable, qint32 AVersionID, qint32 ADetailsID);
  bool MoveNext();
  TVClass_Record* Current() const;
  // Iterator form: the enumerator itself walks, end() is the exhausted state.
  TVClass_Record* operator*() const { return Current(); }
  TTable_RecordEnumerator& operator++() {
    FAtEnd = !MoveNext();
    return *this;
  }
  bool operator!=(const TTable_RecordEnumerator& AOther) const { return FAtEnd != AOther.FAtEnd; }

 private:
  friend class TTable_Records;
  const TVClass_Table* FTable;
  qint32 FVersionID;
  qint32 FVersionIDFieldIndex = -1;
  qint32 FDetailsID;
  qint32 FDetailsIDFieldIndex = -1;
  qint32 FRecordIndex = -1;
  bool FAtEnd = false;
};

class TTable_Records {
 public:
  explicit TTable_Records(const TVClass_Table* ATable) : FTable(ATable) {}
  TTable_RecordEnumerator GetEnumerator() const { return TTable_RecordEnumerator(FTable, FVersionID, FDetailsID); }
  TTable_RecordEnumerator begin() const;
  TTable_RecordEnumerator end() const;
  qint32 FVersionID = -1;
  qint32 FDetailsID = -1;

 private:
  const TVClass_Table* FTable;
};

enum TTimeRange : quint8 {
  tiaxrt_minutes,
  tiaxrt_hours,
  tiaxrt_days,
  tiaxrt_months,
  tiaxrt_years,
  tiaxrt_halfyears,
  tiaxrt_singlemonth,
  tiaxrt_singlehalfyear,
  tiaxrt_allyears,
  tiaxrt_weeks
};
enum TTimeRangePos : quint8 { tiaxp_begin, tiaxp_middle };
class TVClass_FieldDefs;
class TVClass_TableData;
class TVClass_TableStructure;

class TVClass_Table : public TV_Vardok, public IVardokTable {
  VARDOK_CLASS(TVClass_Table, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return DisplayName(); }
  qint32 GetImageIndex() const override;
  QString GetClassKeyText() const override { return TableDescriptor(); }

  // A root table whose own structure is a copy of the catalogue's structure of the
  // descriptor (ASCII case ignored); empty when the catalogue has none.
  static std::unique_ptr<TVClass_Table> CreateFromSystemStructure(const QString& Descriptor);

  // ---- Structure ----
  // The own structure, else the one the enclosing stored object has for
  // DataDescriptor; raises std::runtime_error when there is neither.
  TVClass_TableStructure* GetTableStructure() const;
  TVClass_TableStructure* TableStructure() const { return GetTableStructure(); }
  void ClearTableStructureInstance();
  TVClass_FieldDefs* FieldDefs() const;
  qint32 FindFieldIndex(const QString& FieldName) const;
  TVClass_TableData* GetTableData() const;
  TV_Vardok* GetTableClassData() const;
  void SetTableClassData(std::unique_ptr<TV_Vardok> Value);
  bool GetEmptyTableClassData() const;
  QString DataDescriptor() const { return GetPVString(4); }
  void SetDataDescriptor(const QString& V) { SetPVString(4, V); }
  QString TableDescriptor() const;
  QString StructureDescriptor() const;
  QString DisplayName() const;
  qint32 GetFieldDefsCount_Intf() const;

  // ---- Rows ----
  qint32 GetRecordCount() const override;
  TVClass_Record* GetRecord(qint32 AIndex) const;
  TVClass_Record* FindRecord(qint32 AIndex) const;
  IVardokRecord* GetRecord_Intf(qint32 AIndex) const override { return GetRecord(AIndex); }
  TVClass_Record* AppendRecord();
  IVardokRecord* AppendRecord_Intf(qint32 ARecordID) override;
  // A new row with the first free record id, the defaults and state trst_update.
  TVClass_Record* AppendObjectRecord();
  TVClass_Record* InsertObjectRecord(qint32 AInsertIndex);
  bool ObjectRecordNeeded(qint32 ARecordIndex, bool ADoInsert);
  // Fills the empty fields from index 2 on with their default texts; true when a
  // defaulted field is also a column of the object registry.
  bool SetDefaultValues(TVClass_Record* ADestinationRecord);
  TVClass_Record* AddRecord(const TVClass_Record* ASourceRecord);
  void DeleteRecord(qint32 AIndex) override;
  void DeleteObjectRecord(TVClass_Record* ARecord);
  void DeleteLastEmptyRecords();
  bool RecordEmpty(const TVClass_Record* ARecord) const;
  bool RecordEmpty(qint32 AIndex) const { return RecordEmpty(FindRecord(AIndex)); }
  QString GetRecordFieldData(qint32 ARecordIndex, qint32 AFieldIndex) const;
  void ChangeRecordFieldData(qint32 ARecordIndex, qint32 AFieldIndex, const QString& ANewValue);
  void ClearRecords() override;

  // ---- Columns and copies ----
  qint32 GetRecordCountByField(const QString& AFieldName) const;
  bool IsEmptyColumn(qint32 AFieldIndex) const;
  void ClearColumn(qint32 AFieldIndex);
  void RemoveColumn(qint32 AFieldIndex);
  void RemoveFields(const TIntegerList& AFields);
  void MapToStructure(const TVClass_FieldDefs* ADestinationFieldDefs);
  bool AppendTable(TVClass_Table* ATable, bool ADoStructureCheck);
  void AppendTableByStructure(const TVClass_Table* ASourceTable);

  // ---- Searches by key ----
  TVClass_Record* GetRecord(const QString& AFieldName, const QString& AValue) const;
  TVClass_Record* FindRecordByString(const QString& ASearchValue, const QString& AFieldName) const;
  TVClass_Record* FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName) const;
  TVClass_Record* FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName, qint32& ARecordIndex) const;
  TVClass_Record* FindRecordByINVID(const QString& ASearchINVID) const;
  TVClass_Record* FindRecordByINVID(const QString& ASearchINVID, qint32& AIndex) const;
  TVClass_Record* FindRecordByRecordID(qint32 ARecordID) const;
  IVardokRecord* FindRecordByFieldValue(qint32 AFieldIndex, const QString& AValue) const override;
  IVardokFieldDefs* GetFieldDefs_Intf() const override;
  // A table that one thread fills and reads for the numbers (a layer's attribute table)
  // takes the numbers a read gives as numbers, their texts made when first asked for.
  bool TakesNumbersAsNumbers() const override { return FTakesNumbersAsNumbers; }
  bool TakesWholeNumbersAsNumbers() const override { return FTakesNumbersAsNumbers; }
  void SetTakesNumbersAsNumbers(bool AValue) { FTakesNumbersAsNumbers = AValue; }

  // ---- Layer rows (a main layer has counter 0, its components share its layer id) ----
  // A new row (appended for APosition -1) as a new main layer (ALayerID -1) or as
  // the next component of ALayerID; versioned layer tables get their version number.
  TVClass_Record* CreateLayerRecord(qint32 ALayerID, qint32 APosition);
  qint32 GetTypeDependedRecordCount(qint32 ALayerID = -1) const;
  TVClass_Record* FindRecord(qint32 AIndex, qint32 ALayerID, qint32 ALayerIDFld, qint32 ALayerCntFld) const;
  TVClass_Record* FindTypeDependedRecord(qint32 AIndex) const;
  TVClass_Record* FindMainRecord(qint32 ALayerID, qint32 ALayerIDFld, qint32 ALayerCntFld, qint32& AIndex) const;
  TVClass_Record* FindMainRecord(TVClass_Record* AGRecord, qint32& AMainIndex) const;
  bool FindLayerRecord(qint32 ARecordIndex, qint32 ALayerIDFld, qint32 ALayerCntFld, qint32& ALayerID,
                       qint32& AMainDS, qint32& ASubDS) const;
  TVClass_Record* FindPreviousMainRecord(qint32 ALayerID, qint32 ALayerIDFld, qint32 ALayerCntFld) const;
  void GetLayerTopBottom(const TVClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo,
                         bool& ATopCalculated, bool& ABottomCalculated) const;
  void GetLayerTopBottom(const TVClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo) const;
  bool CheckLayerRecordRange(const TVClass_Record* ALayerRecord, qint32 I, bool IsNullBased, bool IsDepthNumb,
                             qint32 DepthFromFld, qint32 DepthToFld, double& ADepthFrom, double& ADepthTo) const;

  // ---- Measurement rows by sample moment ----
  // One "|"-separated SMPID list per group of rows sharing a sample moment, and per
  // group its description with the member count.
  void FindMultipleMesRecords(QStringList& AList, QStringList& ANameList, bool AUseSmpName) const;
  // The rows named by the SMPIDs of one list entry; the rows stay the table's.
  void GetMultipleMesRecords(const QString& AListEntry, std::vector<TVClass_Record*>& ARecords) const;
  void FindBoundRecords(double ASearchDateTime, const QString& AINVID, TVClass_Record*& ABeforeRecord,
                        TVClass_Record*& AExactRecord, TVClass_Record*& AAfterRecord) const;

  // ---- Sorting and statistics ----
  // Ascending by one column compared by the type letter ("C", "M", "D", "N"; any
  // other letter compares equal); SortID := the new 1-based position.
  void SortBySingleField(qint32 AFieldIndex, QChar AFldType);
  // By one or two columns, each compared by its field's type letter, equal values
  // decided by SortID; SortID stays. A second column that does not exist raises
  // the index error before anything moves.
  void SortByField(qint32 AFieldNr1, qint32 AFieldNr2 = -1, bool ADownSort1 = false, bool ADownSort2 = false);
  // Adds to AStatisticResults (not reset here) every numeric value of the column.
  void CalculateFieldStatistic(qint32 AFieldIndex, bool AAllowNegativeValue,
                               TSummaryStatisticResults& AStatisticResults,
                               const TVClass_Record* AExcludeRecord) const;
  void CalculateParameterStatistic(qint32 ATimeXFieldIndex, qint32 AStatisticFieldIndex,
                                   TSummaryStatisticResults& AStatisticResults, double& AGlobalTimeXMin,
                                   double& AGlobalTimeXMax) const;
  qint32 CalculateRangeStatistic(qint32 ATimeXFieldIndex, qint32 AStatisticFieldIndex,
                                 TSummaryStatisticResults& AStatisticResults, bool AUseNormValues) const;
  double CalculatePercentil(qint32 AFieldIndex, double APercent) const;
  // The text of a statistic keyword ("MIN", "MEAN", "COUNT", "PERCENTIL", ...) over the column.
  QString CalculateStatisticMacro(const TVClass_FieldDef* AFieldDef, qint32 AFieldIndex,
                                  const QString& AStatisticName, const QString& AOptionalFormat,
                                  const TVClass_Record* AExcludeRecord) const;
  // Aggregates the value column of this date-sorted table per period into AResultTable.
  void CalculateTimeStatistic(TStatisticMethods AStatisticMethods, TTimeRange ATimeRange,
                              TTimeRangePos ATimeRangePos, qint32 AStartMonth, TVClass_Table* AResultTable,
                              qint32 ADateField, qint32 AValueField, qint32 AResultFieldMean,
                              qint32 AResultFieldSum, qint32 AResultFieldMin, qint32 AResultFieldMinDate,
                              qint32 AResultFieldMax, qint32 AResultFieldMaxDate, qint32 AResultFieldMedian) const;

  // Makes this table a copy of ASourceTable under the source's parent, keeps the rows
  // of the listed INVIDs (when a list is given) and applies each selector in turn
  // (a failing selector is ignored).
  void PrepareDataForCalulation(const TVClass_Table* ASourceTable, const QStringList* AINVIDList,
                                const QString& ALocationINVID, const QStringList& ASelectors);
  void PrepareDataForCalulation(const TVClass_Table* ASourceTable, const QStringList& ASelectors) {
    PrepareDataForCalulation(ASourceTable, nullptr, QString(), ASelectors);
  }

  // ---- Field validation (table_validation.cpp) ----
  // Set by an editor to add its own findings before the dictionary and list checks.
  TTable_GetExtendedValidationInfo OnGetExtendedValidationInfo;
  // The typed text of field InFieldIndex (interactive mode); AEditContent comes back
  // empty unless the dictionary check hands the text the editor is to show.
  void Edit_ValidateFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo, QString& AEditContent);
  // The stored value of field InFieldIndex (record mode).
  void Edit_ValidateStaticFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo);
  void EDIT_ValidateStaticRecordContent(TVClass_Record* AValidateRecord, const TVClass_IDList* AFields,
                                        TTV_ValidInfo& AValidInfo);
  // With AWithRefused the records an import refused as not plausible are checked as well,
  // so that their invalid values are named too; they stay refused.
  void EDIT_ValidateImportData(const TVClass_IDList* AIgnoreFields, bool AWithRefused = false);
  void Edit_SpellFieldContent(TVardokEditSpellChecker& AEditSpellChecker, TTV_ValidInfo& AValidInfo);
  // False when another row has the same bottom depth (as a number).
  bool Edit_ValidDuplicateDepths(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo,
                                 const QString& ACurrentDepth);

  // ---- Editing hooks (table_editing.cpp) ----
  QString Edit_ContentToEditControl(const TVClass_Record* AEditRecord, qint32 AFieldIndex) const;
  QString Edit_ContentToDisplayControl(const TVClass_Record* AEditRecord, qint32 AFieldIndex) const;
  bool Edit_ContentFromControl(TVClass_Record* AEditRecord, qint32 AFieldIndex, const QString& AEditContent,
                               double AEditDateTime, TVClass_IDList* AUpdateFields);
  void EDIT_PrepareGridFields(TVClass_IDList& AGridFields, qint32& AFixedCols) const;
  bool EDIT_CanEditField(qint32 AFieldIndex) const;
  void Edit_FieldContentChanged(TVClass_Record* AEditRecord, qint32 AFieldIndex, TVClass_IDList& ACalculatedFields,
                                QString& ACalculationMessage);
  void BeforeDuplicateObject();
  void Edit_AfterRecordDuplicate(TVClass_Record* AEditRecord);
  void Edit_AfterRecordsDuplicate();
  void Edit_BeforeInsertRecord(const TVClass_Record* ACurrentRecord);
  // The proposed sample name of the row; empty when there is none.
  QString Edit_GetNewG1TestID(const TVClass_Record* AEditRecord) const;
  bool Edit_ReplaceTableContentInDB() const;
  // Replaces the object's stored rows of this table: one delete, then inserts of at
  // most 500 rows per command set, all in one transaction, so a failing insert
  // leaves the stored rows as they were.
  void Edit_WriteReplacedContentToDB(TVDODatabase& ADatabase, const QString& AFinalTableName,
                                     const QString& AWhereClausel, const QString& APRJID, bool AOneTableSet,
                                     qint32 ALOCID) const;
  qint32 DetailRecordCount(qint32 ADetailKeyIndex, const QString& AMasterKey) const;
  TVClass_Record* FindDetailRecord(qint32 ARecordIndex, qint32 ADetailKeyIndex, const QString& AMasterKey) const;
  qint32 GetDetailRecordIndex(const TVClass_Record* ADetailRecord, qint32 ADetailKeyIndex,
                              const QString& AMasterKey) const;

  // ---- Value transformations and selections (table_transform.cpp) ----
  void UNITSYSTEM_ConvertValues(const QString& AUnitSystem, TConvertValuesOptions AConvertValuesOptions);
  // Converts the values of the source table into this table's units (in the source).
  void UNITSYSTEM_ConvertSourceValues(TVClass_Table* ASourceTable) const;
  void MakeInterpretation(TSVO_InterpretationTypes AWhatToDo);
  void MakeMesLoadInterpretation();
  void RecodeInputCodes();
  void CalculateSimpleParamFormel(const QString& AFormel, qint32 AParamField);
  void AddValuesToAllRecords(const TVClass_Record* ASource, qint32 ASourceCount, qint32 AStartIndex,
                             bool ACopyExtMesData);
  void BuildSMPDATTIM();
  void ConvertXLSDates();
  void MakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker);
  void TryMakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker);
  // Copies of the rows that fulfil the selection, appended to the emptied ADstTable.
  void GetSelection(const QString& ASelection, TVClass_Table* ADstTable, QChar AMultiJoker,
                    QChar ASingleJoker) const;

  // ---- Series preparation (table_series.cpp) ----
  void CalculateCurvePoints(const TWO_System& AWorld, TVClass_Table* ACurvePoints, bool ADrawStair,
                            bool ADrawToChartEnd) const;
  // The same points straight into an array, for painters that need no rows.
  void CalculateCurvePoints(const TWO_System& AWorld, std::vector<TCurvePoint>& ACurvePoints, bool ADrawStair,
                            bool ADrawToChartEnd) const;
  void SelectByMesFrequency(qint32 ADateField, bool AGreaterEqual, double AStartValue, bool ALessEqual,
                            double AStopValue);
  void Normiere(qint32 AColumnIndex, double& AUsedScale, double& AMinVal);
  void Normiere(qint32 AColumnIndex);

  // ---- Change state, content queries and enumeration (table_state.cpp) ----
  void STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs);
  void STATE_SetFullUpdateFlags();
  bool STATE_CalculateUpdated();
  qint32 GetFieldValueCount(qint32 AFieldNr) const;
  bool HasFieldValue(qint32 AFieldNr, const QString& AValue) const;
  void GetFieldsWithContent(QStringList& AFieldList, qint32 ParameterStart) const;
  void GetUsedFieldsValue(QStringList& AFieldList, const QString& AValue, qint32 AParameterStart) const;
  QString GetFieldContentByFieldContent(const QString& AResult, const QString& AField, double AContent) const;
  qint32 GetFieldContentList(const QString& AFieldName, QStringList& AList,
                             TSVO_TableFieldContentListOptions AListOptions, qint32 AStartRow = -1,
                             qint32 AEndRow = -1) const;
  QString GetFieldContentText(const QString& AFieldName, TSVO_TableFieldContentListOptions AListOptions,
                              qint32 AStartRow = -1, qint32 AEndRow = -1) const;
  qint32 GetMaxFieldContentLen(const QString& AFieldName) const;
  // The one filter object of the table, set to the ids (-1 for an omitted one).
  TTable_Records& Records(qint32 AVersionID = -1, qint32 ADetailsID = -1);
  bool GetDisplayCompareFrame() const override { return true; }
  bool CollectionCompareItemID(QString& AID) override;
  void TreeViewUI_CreateChildNodes() override;
  void CollectionClassToTable(TV_Vardok* AVardokCollectionClass, const QList<qint32>& AProperties);
  void CollectionTableToClass(TV_Vardok* AVardokCollectionClass, const QList<qint32>& AProperties);
  bool VardokGUIDSOK(const TVClass_Table* ASourceTable, TVClass_CopyGUIDsDiffs* ADiffs) const;

  // ---- Text import and export (table_text.cpp) ----
  // Delimited lines into text columns; a field in double quotes may hold the
  // delimiter, doubled quotes and line breaks.
  void ReadFromASCII(const QStringList& AASCIIData, QChar ADelimiter, bool AHasHeader);
  void ReadFromASCII(const QString& AFileName, QChar ADelimiter, bool AHasHeader);
  // Delimited lines; a value holding the delimiter, a quote or a line break is
  // written in double quotes with inner quotes doubled.
  void CreateASCII(QStringList& ADestination, QChar ADelimiter, TExportHeaderType AHeaderType,
                   const QString& AUnitSystem) const;
  // The lines with the locale's list separator, in UTF-8 after its mark.
  void SaveToSimpleCSV(const QString& AFileName, TExportHeaderType AHeaderType, const QString& AUnitSystem) const;
  void SaveMaximaMatrix(const QString& AFileName) const;
  // Writes the diagnostic dump into the program's own temporary folder; the file path.
  QString DebugTable() const;
  // Appends a row per non-empty line "depth<TAB>value" (fields 2 to 4, the line number
  // as record id). True when the added rows' depths ascend as the numeric order check
  // reads them (CompareReals of the numbers, a missing depth read as no number).
  bool AddDataSequenceBlobString(qint32 ASNDID, const QString& ABlobString);
  bool TransformLDMTable(const TVClass_Table* ASourceTable, const TVClass_VMesImportDataSourceLDM* AOptions);
  bool TransformOctowareTable(const QString& AFileName);
  void FieldValuesToStrings(qint32 AFieldIndex, QStringList& AList, TFieldContentListOptions AListOptions) const;
  QString FieldValuesToString(qint32 AFieldIndex, QChar ADelimiter) const;
  QString FieldValuesToString(qint32 AFieldIndex, qint32 ADecimals, QChar ADelimiter) const;

  // ---- Dictionary tables (table_dictionary.cpp) ----
  void DICTIONARY_FillFromTable(TVClass_Dictionary* ADictionary, bool AReadNorm) const;
  // The loaded dictionary of the descriptor, else one made from this table's rows as
  // the registration of that database dictionary describes them; nil when there is none.
  TVClass_Dictionary* DICTIONARY_LoadDatabaseDictionary(const QString& ADictionaryDescriptor) const;
  void Dictionary_BuildTable(const TVClass_Dictionary* ADictionary, bool AForDictionaryEdit);
  void Dictionary_RefreshCodes(TVClass_Dictionary* ADictionary, qint32 ACodeTextIdx, qint32 ALongTextIdx,
                               qint32 ANormTextIdx, qint32 ACategoriesIdx, qint32 ADefaultCodeBaseOptions,
                               const QString& AInputCategoriesCodes, bool ASEP3Mode, QStringList* AErrors) const;

  // ---- List comparison (table_list_compare.cpp) ----
  QString LISTCOMPARE_ClassificateRecord(const TVClass_CompListGroup* ACompListGroup,
                                         const TVClass_Record* ARecord) const;
  bool LISTCOMPARE_CalculateField(const TVClass_CompListGroup* ACompListGroup, const TVClass_Record* ARecord,
                                  const TVClass_FieldDef* AField, qint32 AFieldIndex,
                                  const TVClass_CompListField* CompListField, TVClass_Record* CompareResult) const;
  bool LISTCOMPARE_CalculateField(const TVClass_CompListGroup* ACompListGroup, const TVClass_Record* ARecord,
                                  const TVClass_FieldDef* AField, qint32 AFieldIndex,
                                  const TVClass_CompListField* CompListField) const;
  void LISTCOMPARE_CalculateRecord(const TVClass_CompListGroup* ACompListGroup, const TVClass_CompList* ACompList,
                                   const TVClass_Record* ARecord, const TVClass_FieldDefs* ARecordFieldDefs,
                                   const QStringList& ACalculateFields);

  // ---- INVID and free ids ----
  void ChangeINVID(const QString& ANewProjectID, qint32 ANewObjectID);
  void RemoveRecordsNotInINVIDList(const QStringList* AINVIDList, const QString& ALocationINVID);
  // The first free (AUseGap) or next free number after the last "-" of the id texts
  // of the group's rows; 1 when a field does not exist.
  qint32 GetFreeID(const QString& AGroupField, const QString& AGroupValue, const QString& AIDField,
                   const TVClass_Record* AExcludeRecord, bool AUseGap) const;
 private:
  // AHeading, when given, is the start of the finding's text ("field: name", "content: ")
  // that a caller checking many rows made once per field.
  void Edit_DoValidateFieldContent(TVClass_Record* AValidateRecord, TTV_ValidInfo& AValidInfo, QString& AContent,
                                   bool ACheckRecordContent, const QString* AHeading = nullptr);
  // The same check with what it takes from the field's definition read beforehand.
  void Edit_CheckFieldContent(const TFieldContentCheck& ACheck, TVClass_Record* AValidateRecord,
                              TTV_ValidInfo& AValidInfo, QString& AContent, bool ACheckRecordContent,
                              const QString* AHeading);
  TFieldContentCheck Edit_FieldContentCheck(qint32 AFieldIndex);
  void Edit_ContentToControlTexts(const TVClass_Record* AEditRecord, qint32 AFieldIndex, QString& AEditText,
                                  QString& ADisplayText) const;
  std::unique_ptr<TTable_Records> FRecords;
  bool FTakesNumbersAsNumbers = false;
};
