#pragma once
// Sample statistics of one measurement data type for a set of measuring points:
// how many samples there are, their first and last date, the window of the most
// recent samples to load at first, and the sample count per date interval of a
// time ruler. The loader reads them from the measurement register.
//
// In this service every step runs synchronously on the calling thread (the
// executor thread that owns the database connection); nothing is handed to
// another thread.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class IVardokRecord;
class TVDODatabase;
class TVClass_MeasurementDataType;

enum TDataTypeLoadMode : quint8 { dtlm_all = 0, dtlm_timerange = 1 };

// One date interval of the ruler: [start, end).
struct TMesdataDataTypeInterval {
  bool FLoaded = false;
  double FIntervalStart = 0.0;
  double FIntervalEnd = 0.0;
  qint32 FRecordCount = 0;
  qint32 FRecordRange = 0;  // frequency class 0 to 3

  double IntervalRange() const { return FIntervalEnd - FIntervalStart; }
  bool IntersectInterval(double AStart, double AEnd) const {
    return !(AEnd < FIntervalStart || AStart >= FIntervalEnd);
  }
};

class TMesdataDataTypeIntervals {
 public:
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  TMesdataDataTypeInterval& At(qint32 Index) { return *FItems.at(static_cast<size_t>(Index)); }
  const TMesdataDataTypeInterval& At(qint32 Index) const { return *FItems.at(static_cast<size_t>(Index)); }
  TMesdataDataTypeInterval& Add();
  void Clear() { FItems.clear(); }
  // Frequency classes from the largest count M: the number of steps i = 0..2 with
  // (M div 3) * i < count; every non-empty interval gets 3 when M is below 3.
  void CalculateRecordRanges();
  // False while an interval is not loaded; else the ranges are calculated.
  bool AllIntervalsLoaded();

 private:
  std::vector<std::unique_ptr<TMesdataDataTypeInterval>> FItems;
};

class TVClass_MesdataDataTypeInfo {
 public:
  TVClass_MesdataDataTypeInfo();

  // ---- Settings ----
  qint32 InitialRecordCount = 5000;
  qint16 IntervalCount = 1000;
  qint16 IntervalSteps = 10;
  qint32 IntervalRange() const { return IntervalSteps > 0 ? IntervalCount / IntervalSteps : IntervalCount; }

  // ---- State ----
  bool FUseTimeStamp = false;
  QStringList FIDs;
  qint32 FStatRecordCount = 0;
  double FStatRecordMinDate = 2147483647.0;
  double FStatRecordMaxDate = -2147483647.0;
  TDataTypeLoadMode FLoadMode = dtlm_all;
  double FLoadMinDate = 0.0;
  double FLoadMaxDate = 0.0;
  TMesdataDataTypeIntervals FIntervals;
  // Sample time stamps read for the current counting step.
  std::unique_ptr<std::vector<double>> FIntervalTable;
  qint32 FIntervalStart = 0;
  qint32 FIntervalEnd = 0;
  qint32 FIntervalPosition = 0;
  double FIntervalCountMinDate = 0.0;
  double FIntervalCountMaxDate = 0.0;
  qint32 FIntervalCountCount = 0;
  bool FIntervalRounded = false;
  bool FUserIntervalChecked = false;
  bool FUserIntervalAssigned = false;
  double FUserIntervalMin = 0.0;
  double FUserIntervalMax = 0.0;
  double FRulerMinDate = 0.0;
  double FRulerMaxDate = 0.0;
  double FRulerRangeMinDate = 0.0;
  double FRulerRangeMaxDate = 0.0;
  bool FRulerRangeMaxDateSet = false;
  std::function<void()> FOnDrawIntervals;
  double FStartLoadTime = 0.0;
  double FEndLoadTime = 0.0;
  // Memory counters are 64-bit: machines have far more than 4 GiB.
  quint64 FStartFreeMem = 0;
  quint64 FStartUsedMem = 0;
  quint64 FEndUsedMem = 0;
  bool FReadInfosStarted = false;
  bool FBuildMesFrequency = true;
  double FRecMemAverage = 0.0;
  double FRecMSecAverage = 0.0;
  qint64 FRecAverageCount = 0;

  // ---- Dates ----
  // A lower bound cut to the minute (time stamps) or the day; an upper bound
  // likewise plus one minute or one day.
  double NormalizeLower(double ADate) const;
  double NormalizeUpper(double ADate) const;
  void SetLoadMinDate(double V) { FLoadMinDate = NormalizeLower(V); }
  void SetLoadMaxDate(double V) { FLoadMaxDate = NormalizeUpper(V); }
  double StatDataRange() const { return FStatRecordMaxDate - FStatRecordMinDate; }
  double IntervalCountRange() const { return FIntervalCountMaxDate - FIntervalCountMinDate; }
  double RulerTimeRange() const { return FRulerMaxDate - FRulerMinDate; }
  bool IntervalCountFinished() const { return FLoadMode != dtlm_timerange || FIntervalPosition < 1; }

  // ---- Intervals ----
  void PrepareIntervals();
  void PrepareIntervalLoad(qint32 AStartInterval, qint32 AEndInterval);
  void CountIntoInterval(double AValue);
  void MarkIntervalsLoaded();
  void FinishIntervalLoad();
  void CalculateIntervalRecordRanges();
  // Records of the data type (SMPDATE column 4, SMPTIME column 5).
  void AssignLoadedDataInfo(const std::vector<const IVardokRecord*>& ALoadedData);
  void AssignRulerRangeLoadedDataInfo(const std::vector<const IVardokRecord*>& ALoadedData);

  // ---- The ruler's view ----
  qint32 IntervalAtPosition(qint32 APosition, qint32 AWidth) const;
  quint32 GetIntervalColor(qint32 APosition, qint32 AWidth) const;
  QString GetIntervalHint(qint32 APosition, qint32 AWidth) const;
  // -1 when an overlapped interval is not counted yet.
  qint32 GetIntervalRecordCount(double AStartDate, double AEndDate) const;

  // ---- Load statistics ----
  qint32 GetRecordMemoryPercent(qint32 ARecordCount) const;
  double GetRecordTimeSeconds(qint32 ARecordCount) const { return FRecMSecAverage * ARecordCount / 1000.0; }
  void CalculateRecordStatistic(qint32 ARecordCount);
  void AdjustLoadMode();
  bool SameLoadInterval(double AMinDate, double AMaxDate) const;

 private:
  qint32 RecordRangeOf(const TMesdataDataTypeInterval& AInterval) const;
};

class TVClass_MesdataDataTypeInfoLoader {
 public:
  TVClass_MesdataDataTypeInfoLoader(const TVClass_MeasurementDataType* ADataType, TVDODatabase* ADatabase);
  // Cancels the counting and waits for a step that runs.
  ~TVClass_MesdataDataTypeInfoLoader();
  TVClass_MesdataDataTypeInfoLoader(const TVClass_MesdataDataTypeInfoLoader&) = delete;
  TVClass_MesdataDataTypeInfoLoader& operator=(const TVClass_MesdataDataTypeInfoLoader&) = delete;

  TVClass_MesdataDataTypeInfo* DataTypeInfo() { return &FInfo; }

  // Reads the statistics and decides the load window and the intervals.
  void Initalize();
  bool CheckAssignLastUserRulerInterval(double AMinDate, double AMaxDate, bool AMaxDateSet);
  // Counts the intervals step by step, most recent first, until all are counted
  // or the counting is cancelled.
  void ReadInfos();
  void Cancel();

  // Queries sent to the database so far (one per batch of 100 identifiers).
  qint32 QueryCount() const { return FQueryCount; }

  static constexpr qint32 IDBatchSize = 100;

 private:
  enum class TQuery { Statistics, WindowCount, IntervalDates };
  void RunQuery(TQuery AQuery);
  void RunStep();

  const TVClass_MeasurementDataType* FDataType;
  TVDODatabase* FDatabase;
  TVClass_MesdataDataTypeInfo FInfo;
  bool FInCancel = false;
  bool FThreadRunning = false;
  qint32 FQueryCount = 0;
};
