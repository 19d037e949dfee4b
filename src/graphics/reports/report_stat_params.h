#pragma once
// The parameters of a report statistic: one measured field each, whose values are
// collected from the rows the statistic feeds, grouped by the statistic's time period
// and written as one result line per group (counts, mean, extremes, median, spread,
// sum, first and last value with their dates, time-weighted mean). Values below zero
// are codes of the measurement data: -99 not detectable, -88 not definable, other
// negatives below a detection limit (unless the field allows negative values).

#include <QString>
#include <span>

#include "core/collections.h"
#include "graphics/reports/report_calc_fields.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Record;
class TVClass_Table;
class TVClass_ReportStat;

enum TBlankDataType : quint8 { repStat_InsertBlankData, repStat_NoBlankData };
enum TNoDataDisplayType : quint8 { repStat_ShowZero, repStat_ShowEmpty, repStat_DontShow };

// The 24 result fields every parameter writes, from the statistic's first result field on.
std::span<const TReportCalcField> ReportStatResultFields();

// One collected value.
class TValObj : public TObject {
 public:
  double Wert = 0;
  // A usable number (not a code, not below a detection limit, not blank).
  bool IsNormalValue = false;
  // The start of the value's period: the grouping key.
  double DT = 0;
  // The value's own sampling date and time.
  double OriDT = 0;
};

enum TSortedDateTimeValuesCompareType : quint8 { sdtvct_dt, sdtvct_oridt };

// Values sorted by period or by sampling time; equal keys keep their arrival order.
// Date-times less than a millisecond apart count as equal.
template <TVardokOwnership O>
class TSortedDateTimeValuesOf : public TVardokObjectSortedCollection<TValObj, O> {
 public:
  explicit TSortedDateTimeValuesOf(TSortedDateTimeValuesCompareType ACompareType)
      : TVardokObjectSortedCollection<TValObj, O>(ACompareType == sdtvct_dt ? CompareDT : CompareOriDT) {}

  static int CompareDateTimes(double A, double B);

 private:
  static int CompareDT(const TValObj* A, const TValObj* B) { return CompareDateTimes(A->DT, B->DT); }
  static int CompareOriDT(const TValObj* A, const TValObj* B) { return CompareDateTimes(A->OriDT, B->OriDT); }
};
using TSortedDateTimeValues = TSortedDateTimeValuesOf<TVardokOwnership::Owning>;

template <TVardokOwnership O>
int TSortedDateTimeValuesOf<O>::CompareDateTimes(double A, double B) {
  constexpr double kOneMillisecond = 1.0 / 86400000.0;
  if (A < B - kOneMillisecond) return -1;
  if (A > B + kOneMillisecond) return 1;
  return 0;
}

// Whether a parameter without values still gets a line, and how zero counters show.
class TVClass_ReportStatBlankDataOption : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportStatBlankDataOption, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 257; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TBlankDataType BlankStatistikData() const { return TBlankDataType(GetPVByte(1)); }
  void SetBlankStatistikData(TBlankDataType V) { SetPVByte(1, V); }
  TNoDataDisplayType ShowZeroCounter() const { return TNoDataDisplayType(GetPVByte(2)); }
  void SetShowZeroCounter(TNoDataDisplayType V) { SetPVByte(2, V); }
};

class TVClass_ReportStatParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportStatParam, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override { ClearStatValues(); }
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString ParameterName() const { return GetPVString(1); }
  void SetParameterName(const QString& V) { SetPVString(1, V); }
  bool UseDetectionLimitFactor() const { return GetPVBoolean(2); }
  void SetUseDetectionLimitFactor(bool V) { SetPVBoolean(2, V); }
  double DetectionLimitFactor() const { return GetPVReal(3); }
  void SetDetectionLimitFactor(double V) { SetPVReal(3, V); }

  qint32 FldNrInSummTab() const { return FFldNrInSummTab; }
  qint32 FldNrDate() const { return FFldNrDate; }
  qint32 FldNrTime() const { return FFldNrTime; }
  qint32 FldDisplayDecimals() const { return FFldDisplayDecimals; }
  bool FldAllowNegative() const { return FFldAllowNegative; }
  QString FldLong() const { return FFldLong; }
  QString FldName() const { return FFldName; }
  QString FldUnit() const { return FFldUnit; }
  const TSortedDateTimeValues* ValueColl() const { return FValueColl.get(); }

  QString GetUIMesParamName() const;
  // Unbinds the parameter and frees the collected values.
  void ClearStatValues();
  // Collects the value of a data-table record.
  void AddMESVal(const TVClass_Record* ARecord);
  // Writes this parameter's result lines into AResultTable, the result block from
  // AStatStart on; AStammDS (may be nil) is the master record of ASourceTable's object,
  // AMinDT the earliest sampling date of the statistic.
  void AppendCalcResults(TVClass_Table* AResultTable, const TVClass_Table* ASourceTable,
                         const TVClass_Record* AStammDS, qint32 AStatStart, double AMinDT, double AMaxDT);

 private:
  // The statistic binds its parameters to the fields of each data table.
  friend class TVClass_ReportStat;

  TVClass_ReportStat* OwningStatistic() const;
  void FilterStatValues(const TVClass_ReportStat& AStat, double AMinDT);
  TVClass_Record* AppendCalcResultLine(const TVClass_ReportStat& AStat, TVClass_Table* AResultTable,
                                       const TVClass_Table* ASourceTable, const TVClass_Record* AStammDS,
                                       qint32 AStatStart) const;
  template <class TGroup>
  void WriteGroup(const TVClass_ReportStat& AStat, const TGroup& AGroup, TVClass_Table* AResultTable,
                  const TVClass_Table* ASourceTable, const TVClass_Record* AStammDS, qint32 AStatStart) const;
  QString ValueText(const TValObj& AEntry) const;

  std::unique_ptr<TSortedDateTimeValues> FValueColl;
  qint32 FFldNrInSummTab = -1;
  qint32 FFldNrDate = -1;
  qint32 FFldNrTime = -1;
  qint32 FFldDisplayDecimals = 2;
  bool FFldAllowNegative = false;
  QString FFldLong;
  QString FFldName;
  QString FFldUnit;
};

class TVClass_ReportStatParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportStatParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportStatParam* Param(qint32 AIndex) const;
  TVClass_ReportStatParam* AddParam(const QString& AParameterName);
};

class TVClass_ReportStatAutoParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportStatAutoParams, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_ReportStatParams* Params() const { return GetObjectAs<TVClass_ReportStatParams>(1); }
};
