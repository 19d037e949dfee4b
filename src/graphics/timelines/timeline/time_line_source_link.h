#pragma once
// Links from a regression, generator or checked fixed line to the data series of the same
// chart: how the values of a source series are paired with the times of a master series
// (shift, time frame, excluded slots), the single-variable curve fit of a link and the
// model over all links. Excluded time slots are stored per link.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/timelines/regression/curve_fit_calculator.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/table.h"

class TVClass_Record;
class TVClass_VDTimeLineSerie;
class TVClass_VDTimeLineRegression;

enum TTimeSlotDirection : quint8 { tisldir_both, tisldir_backward };
enum TValueType : quint8 { vt_Ignore, vt_Match, vt_Merge };

// A count of time units added to a date-time: minutes and hours exactly, days as 24
// hours, months by the calendar, years as 12 months; other units add nothing.
double AddTimeUnits(double ADateTime, qint32 ACount, TTimeRange AUnit);

// The number a numeric work-table cell gives back for AValue: the cell's text keeps 12
// significant digits, so a value read from it is AValue rounded to those (ties away
// from zero). Worked out on the number itself, without the text.
double WorkCellValue(double AValue);

// A stored real of a point row, as the row reads it.
double PointReal(const TVClass_Record& ARow, qint32 AField);
// The reals of the fields AFields[0..ACount) of a point row, each as PointReal gives it,
// found in one walk over the row's values into AOut.
void PointReals(const TVClass_Record& ARow, const qint32* AFields, double* AOut, size_t ACount);
// The same for every row of ARows in order: AOut gets ACount reals a row. With AWatch
// the rows' value lists and values are marked for TRecordValueWatch.
void PointRealsOfRows(const TVClass_TableData& ARows, const qint32* AFields, size_t ACount, std::vector<double>& AOut,
                      bool AWatch = false);

// The point reals of a table's rows (PointRealsOfRows) kept from one calculation to the
// next: read again only when the table holds other rows than at the last read or a value
// of those rows changed since (TRecordValueWatch; the read marks what it reads).
class TPointRealsCache {
 public:
  const std::vector<double>& Reals(const TVClass_TableData& ARows, const qint32* AFields, size_t ACount);
  // The same reals each as its work-table cell gives it back (WorkCellValue), made once
  // per read.
  const std::vector<double>& CellValues();
  // The rows in the order of their cell values of field AField (its place among the
  // fields read), as SortPointsByX orders them: ties and zeros in row order, no number
  // last. Made once per read.
  const std::vector<qint32>& RowsByCellValue(size_t AField);
  // The reals of the first field ascend from row to row (no number among them). Found
  // once per read.
  bool FirstAscending();

 private:
  std::vector<const void*> FRows;
  std::vector<qint32> FFields;
  quint64 FStamp = 0;
  bool FRead = false;
  bool FCellsMade = false;
  qint8 FAscending = -1;  // unknown
  std::vector<double> FReals;
  std::vector<double> FCells;
  size_t FOrderField = size_t(-1);
  std::vector<qint32> FOrder;
};

// The work rows of a pairing as numbers, one column per work-table field in the
// table's order ("DATUM" first), each value as its cell would give it back. A column
// shorter than the rows is unset: its cells are empty.
struct TWorkColumns {
  std::vector<std::vector<double>> Fields;
  // For a column a source link paired: per row the source point (its place among the
  // link's kept points) whose value the row took, -1 for a mean or a carried value.
  // Unset (shorter than the rows) for the other columns.
  std::vector<std::vector<qint32>> Points;

  size_t RowCount() const { return Fields.empty() ? 0 : Fields[0].size(); }
  bool IsSet(size_t AField) const { return AField < Fields.size() && Fields[AField].size() == RowCount(); }
  // Drops the rows marked false from every set column.
  void KeepRows(const std::vector<char>& AKeep);
  // Row ARow into a record of the work table's layout: every set field.
  void ToRecord(size_t ARow, TVClass_Record* ARecord) const;
};

class TVClass_Regression_ExcludeTimeSlot : public TV_Vardok {
  VARDOK_CLASS(TVClass_Regression_ExcludeTimeSlot, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_Regression_ExcludeTimeSlot)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 139; }

  double StartDateTime() const { return GetPVTDateTime(1); }
  void SetStartDateTime(double V) { SetPVTDateTime(1, V); }
  double EndDateTime() const { return GetPVTDateTime(2); }
  void SetEndDateTime(double V) { SetPVTDateTime(2, V); }
};

class TVClass_Regression_ExcludeTimeSlots : public TV_Vardok {
  VARDOK_CLASS(TVClass_Regression_ExcludeTimeSlots, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void FreeRuntimeData() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  qint32 GetImageIndex() const override { return 511; }

  TVClass_Regression_ExcludeTimeSlot* TimeSlot(qint32 AIndex) const {
    return dynamic_cast<TVClass_Regression_ExcludeTimeSlot*>(CollectionItemClass(AIndex));
  }
  TVClass_Regression_ExcludeTimeSlot* AddTimeSlot(double AStart, double AEnd);
  // The slots as an editable table (from, to); made after loading.
  TVClass_Table* TimeSlotTable() const { return FTimeSlotTable.get(); }
  // The slots rebuilt from the table: a reversed record is swapped, an empty one dropped.
  void TableToClass();

 private:
  std::unique_ptr<TVClass_Table> FTimeSlotTable;
};

class TVClass_Regression_ExcludeSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_Regression_ExcludeSettings, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 505; }

  TVClass_Regression_ExcludeTimeSlots* Regression_ExcludeTimeSlots() const {
    return GetObjectAs<TVClass_Regression_ExcludeTimeSlots>(1);
  }
  void SaveSettings() { Regression_ExcludeTimeSlots()->TableToClass(); }
  // Start <= time <= end of some slot.
  bool InSlot(double ADateTime) const;
};

struct TFittingResults {
  qint32 BestPolynomGrad = 0;
  double CoeffArray[10];
};

struct TInputValueInfo {
  qint32 FIgnoredValueCount = 0;
  qint32 FMatchingValueCount = 0;
  qint32 FMergedValueCount = 0;
};

struct TSourceObjectInfo {
  QString INVID;
  QString PRJID;
  QString UsedParam;
  QString ObjName;
  QString ProblemText;
};

using TMissingParamEvent = std::function<void(TVClass_Record* ARecord, const QString& AMissingParamName)>;
using TMergedParamEvent = std::function<void(TVClass_Record* ARecord, const QString& AParamName, qint32 ARecordCount,
                                             const QString& AComment, double AMergedValue)>;

class TVClass_TimeLineSourceLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_TimeLineSourceLink, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;

  QString SourceSeriesName() const { return GetPVString(1); }
  void SetSourceSeriesName(const QString& V) { SetPVString(1, V); }
  qint32 TimeShift() const { return GetPVInt32(2); }
  void SetTimeShift(qint32 V) { SetPVInt32(2, V); }
  TTimeRange TimeShiftType() const { return TTimeRange(GetPVByte(3)); }
  void SetTimeShiftType(TTimeRange V) { SetPVByte(3, V); }
  TCurveFitType CurveFitType() const { return TCurveFitType(GetPVByte(4)); }
  void SetCurveFitType(TCurveFitType V) { SetPVByte(4, V); }
  bool AutoCurveFit() const { return GetPVBoolean(5); }
  void SetAutoCurveFit(bool V) { SetPVBoolean(5, V); }
  quint8 PolynomGrad() const { return GetPVByte(6); }
  void SetPolynomGrad(quint8 V) { SetPVByte(6, V); }
  // The coefficient store has room for degree 9 at most.
  quint8 MaxPolynomGrad() const { return qMin<quint8>(GetPVByte(7), 9); }
  void SetMaxPolynomGrad(quint8 V) { SetPVByte(7, V); }
  qint32 TimeSlot() const { return GetPVInt32(8); }
  void SetTimeSlot(qint32 V) { SetPVInt32(8, V); }
  TTimeRange TimeSlotType() const { return TTimeRange(GetPVByte(9)); }
  void SetTimeSlotType(TTimeRange V) { SetPVByte(9, V); }
  TTimeSlotDirection TimeSlotDirection() const { return TTimeSlotDirection(GetPVByte(10)); }
  void SetTimeSlotDirection(TTimeSlotDirection V) { SetPVByte(10, V); }
  qint32 TimeSlotLastMesExtend() const { return GetPVInt32(11); }
  void SetTimeSlotLastMesExtend(qint32 V) { SetPVInt32(11, V); }
  TTimeRange TimeSlotLastMesExtendType() const { return TTimeRange(GetPVByte(12)); }
  void SetTimeSlotLastMesExtendType(TTimeRange V) { SetPVByte(12, V); }
  TVClass_Regression_ExcludeSettings* ExcludeSettings() const {
    return GetObjectAs<TVClass_Regression_ExcludeSettings>(13);
  }
  double MultiLineRegrCoeff() const { return GetPVReal(14); }
  void SetMultiLineRegrCoeff(double V) { SetPVReal(14, V); }

  bool IsMasterSource() const;
  TVClass_VDTimeLineRegression* Regression() const;
  TVClass_VDTimeLineSerie* SourceSerie() const;
  void GetAllPossibleSourceSeriesNames(QStringList& AList) const;

  double ShiftDateTime(double AInputDataTime) const;
  void GetTimeFrame(double AMasterDateTime, double& ATimeFrameStart, double& ATimeFrameStop) const;
  bool DateTimeInExcludeSlots(double ADateTime) const { return ExcludeSettings()->InSlot(ADateTime); }

  // Pairs the source series with the work rows (column "DATUM"): a row gets the value,
  // or the mean of the values, in its frame; a row without one is deleted.
  void Merge2Series(TVClass_Table* AResultTable);
  // The same pairing on the work rows as numbers: the link's column gets the values.
  void Merge2Series(TWorkColumns& AColumns);
  // The pairs (AXs[row], AYs[row]) of the work rows in the order of a stable sort by x
  // (SortPointsByX), when each row's x is the value of a source point of its own, the
  // points ascending with the rows (ARowPoints: TWorkColumns::Points of the link's column):
  // the kept points' own order by value gives it without a sort. False, APairs untouched,
  // otherwise.
  bool PairsByValue(const std::vector<qint32>& ARowPoints, const std::vector<double>& AXs, const std::vector<double>& AYs,
                    std::vector<std::pair<double, double>>& APairs);
  bool AppendUsableRecord(const std::vector<std::pair<double, double>>& AUseableValues, TVClass_Record* ADestRecord);
  void RegisterInputValue(TValueType AValueType);

  // ACurveFitObject holds the pairs (x the source value, y the master value).
  void FitCurve_DoCalculate(TCurveFitCalculator& ACurveFitObject, double& AFitValue, TCurveFitType& AFitResultType);
  double FitCurve_GetY(double AXValue) const;
  QString FitCurve_Formula() const;
  double GetFitCurve_Coeff(qint32 AIndex) const;
  qint32 BestPolynomGrad() const { return FFittingResults.BestPolynomGrad; }
  void ClearFitCurveCoeff();

  bool CollectSourceObjectInfo();

  TFittingResults FFittingResults;
  qint32 FRegrTableFieldIndex = -1;
  TInputValueInfo FInputValueInfo;
  std::unique_ptr<TSourceObjectInfo> FSourceObjectInfo;
  TMissingParamEvent FOnMissingParam;
  TMergedParamEvent FOnMergedParam;
  // The points of the series this link reads (the master's for the master link).
  TPointRealsCache FPointReals;
  // The rows a pairing keeps, its room kept from one pairing to the next.
  std::vector<char> FKeep;

 private:
  // The pairing itself: AUse gets each master row's usable source points, in row order,
  // and, when they are a single source point, that point's place among the kept points
  // (else -1). ASingle(row, place, time, value) may take a row of one source point instead.
  template <class TUse, class TSingle>
  void PairPoints(const std::vector<double>& AMasterTimes, TUse AUse, TSingle ASingle);
  // Counts and reports a row's usable values; false without any, else AStore gets the
  // one value or their mean. ARecord gives the row for the events.
  template <class TStore, class TRecord>
  bool TakeUsableValue(const std::vector<std::pair<double, double>>& AUseableValues, const TStore& AStore,
                       const TRecord& ARecord);
  // One trial of the fit: the coefficients into CoeffArray; accepted when better.
  bool Trial(TCurveFitCalculator& AFit, TCurveFitType AType, double& AFitValue, TCurveFitType& AFitResultType);
};

class TVClass_TimeLineSourceLinks : public TV_Vardok {
  VARDOK_CLASS(TVClass_TimeLineSourceLinks, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_TimeLineSourceLink* Link(qint32 AIndex) const {
    return dynamic_cast<TVClass_TimeLineSourceLink*>(CollectionItemClass(AIndex));
  }
  TVClass_TimeLineSourceLink* AddLink(const QString& ASourceSeriesName);

  void AttachSourceStructuresToTable(TVClass_Table* ATable);
  bool SourcesOK(QString& ARegressionSouceName) const;
  void DoPrepareInputValues(TVClass_Table* AInputTable) const;
  void DoPrepareInputValues(TWorkColumns& AColumns) const;
  double GetGeneratorValue(const TVClass_Record* ARecord_Intf, qint32 ADateFieldIndex,
                           double AConstantCoefficent) const;
  QString GetRegressionFormula(double AConstantCoefficent) const;
};
