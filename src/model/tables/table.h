#pragma once
// TVClass_Table: the in-memory table of the system, a table structure and its
// rows. A table owns its structure, or (as a table of a stored object) borrows
// the structure of its descriptor from the nearest ancestor offering
// IVardokObject. This part holds the structure lookup, rows with their defaults,
// table copies and remapping, row emptiness and the searches by key.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "model/framework/tv_vardok.h"
#include "model/tables/record.h"
#include "core/statistics.h"
#include "model/tables/table_interfaces.h"

class TIntegerList;
class TVClass_FieldDef;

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

  // ---- INVID and free ids ----
  void ChangeINVID(const QString& ANewProjectID, qint32 ANewObjectID);
  void RemoveRecordsNotInINVIDList(const QStringList* AINVIDList, const QString& ALocationINVID);
  // The first free (AUseGap) or next free number after the last "-" of the id texts
  // of the group's rows; 1 when a field does not exist.
  qint32 GetFreeID(const QString& AGroupField, const QString& AGroupValue, const QString& AIDField,
                   const TVClass_Record* AExcludeRecord, bool AUseGap) const;
};
