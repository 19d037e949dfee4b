#pragma once
// The regression of a time-line series: the values of a master series predicted from up
// to six influencing series of the same chart by a multiple linear model. The influencing
// values are paired with the master dates by the source links; problems are collected as
// warnings and, with the detail protocol, written to log files below the log root.

#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "graphics/timelines/regression/sdl_vectors.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_CurveVisualResults;
class TVClass_RegressionTextResults;
class TRegression;
class TVClass_Table;
class TVClass_TimeLineSourceLink;
class TVClass_TimeLineSourceLinks;
class TVClass_VDTimeLineSerie;

enum TRegressionWarningType : quint8 { ret_unknown, ret_SourceSerie, ret_SourceData, ret_NoResidualStatAvail };

// The folder regression logs are written below: "REGRESSIONLOGS" in the program-data folder.
QString RegressionLogRoot();

class TRegresionTextResultValues {
 public:
  void Clear();
  double FRSquare = std::numeric_limits<double>::quiet_NaN();
  double FRSquareAdj = std::numeric_limits<double>::quiet_NaN();
  double FFStatistic = std::numeric_limits<double>::quiet_NaN();
  double FPValue = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> FTValues;
};

class TVClass_RegressionWarning : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionWarning, TV_Vardok)

 public:
  void InitProperties() override;
  TRegressionWarningType ErrorType() const { return TRegressionWarningType(GetPVByte(1)); }
  void SetErrorType(TRegressionWarningType V) { SetPVByte(1, V); }
  QString Description() const { return GetPVString(2); }
  void SetDescription(const QString& V) { SetPVString(2, V); }
};

class TVClass_RegressionLogOptions;

class TVClass_RegressionWarningList : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionWarningList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_RegressionWarning* Warning(qint32 AIndex) const {
    return dynamic_cast<TVClass_RegressionWarning*>(CollectionItemClass(AIndex));
  }
  void InitNewCalulation(const TVClass_RegressionLogOptions* ALogOptions);
  void AddError(TRegressionWarningType AErrorType, const QString& ADescription);
  void AddPreProcessMessage(const QString& AMessage) const;
  void LogInputValues(const TVClass_Table* ATable) const;
  void LogInvolvedMeasures(const TVClass_Table* ATable) const;
  QString ErrorText() const;

  QString FWarningsLogName, FMatchLogName, FInputLogName, FInvolveLogName;
};

class TVClass_RegressionLogOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionLogOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 203; }

  // Relative to the log root; absolute paths and ".." are refused.
  QString LogFolder() const { return GetPVString(1); }
  void SetLogFolder(const QString& V) { SetPVString(1, V); }
  bool LogMissingInfluencingParam() const { return GetPVBoolean(2); }
  void SetLogMissingInfluencingParam(bool V) { SetPVBoolean(2, V); }
  bool LogMergedInfluencingParams() const { return GetPVBoolean(3); }
  void SetLogMergedInfluencingParams(bool V) { SetPVBoolean(3, V); }
  bool LogUsedInputValues() const { return GetPVBoolean(4); }
  void SetLogUsedInputValues(bool V) { SetPVBoolean(4, V); }
  bool LogWarnings() const { return GetPVBoolean(5); }
  void SetLogWarnings(bool V) { SetPVBoolean(5, V); }

  // The folder below the log root; empty when LogFolder is empty, absolute, climbs out
  // with ".." or does not exist.
  QString ResolvedLogFolder() const;
  bool CanLog() const;
  bool CanLogWarnigns() const { return CanLog() && LogWarnings(); }
  bool CanLogParamEvents() const {
    return CanLog() && (LogMissingInfluencingParam() || LogMergedInfluencingParams());
  }
  bool CanLogInputValues() const { return CanLog() && LogUsedInputValues(); }
  // With CheckNeeded a missing or refused folder raises error 8212. A new prefix per
  // calculation; a prefix whose files exist already gets a running number.
  void CheckGenerateLogFileName(bool CheckNeeded);

  QString FLogFileName;
};

class TVClass_VDTimeLineRegression : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineRegression, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(8653); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 319; }

  TVClass_TimeLineSourceLink* RegressionMasterSource() const;
  TVClass_TimeLineSourceLinks* RegressionSources() const;
  TVClass_CurveVisualResults* CurveVisualResults() const;
  TVClass_RegressionTextResults* RegressionTextResults() const;
  bool UseDetailProtocol() const { return GetPVBoolean(7); }
  void SetUseDetailProtocol(bool V) { SetPVBoolean(7, V); }
  TVClass_RegressionLogOptions* RegressionLogOptions() const { return GetObjectAs<TVClass_RegressionLogOptions>(8); }

  void CalcRegression();
  void SetDependentSeriesTimeRanges();
  // The data-source type of the master link's series; -1 without link, series or source.
  qint32 DestDataSourceType() const;
  void ClearGraphicResults();

  QString RSquare() const;
  QString RSquareAdj() const;
  QString FStatistic() const;
  QString PValue() const;
  QString TValues() const;
  QString ValStatistics() const;
  QString RegressionFormula() const;

  TVClass_RegressionWarningList* RegressionLOG() const { return FRegressionLOG.get(); }
  // The paired rows; filled from the numbers on first use after a calculation.
  TVClass_Table* RegrWorkTable() const;
  TVClass_Table* PairResults() const { return FPairResults.get(); }
  const TRegresionTextResultValues& TextResultValues() const { return FRegrTextResultValues; }
  double KonstCoeff() const { return FRegrResult_KonstCoeff; }
  double StartDateTime() const { return FStartDateTime; }
  // The residual degrees of freedom of the last fit; -1 when none was made.
  qint32 ResidualDOF() const { return FResidualDOF; }

  // Receives the events of the bands for every paired date. Unset while a chart is only
  // drawn: whoever checks measurements with a regression sets it, and any writing it
  // does is its own.
  TValueCheckEvent OnConfidenceCheck;
  std::function<void(qint32 ASMPID, const QString& AMissingParamName)> OnMissingInfluencingParamEvent;
  std::function<void(qint32 ASMPID, const QString& ASourceParam, double AMergedValue, qint32 AMergedCount)>
      OnMergedInfluencingParamValuesEvent;

 private:
  TVClass_VDTimeLineSerie* ParentSerie() const;
  bool RegressionEventsEnabled() const;
  void BuildWorkStructures();
  void CalcPairResults();
  // AEvents: regression events are enabled, so the work table carries sample ids.
  void CalcModel(bool AEvents);
  // The chi-square and critical values of the result texts; a warning per text when
  // the fit has no residual statistics.
  void SetTextBufferedValues(TRegression& ARegression);

  TRegresionTextResultValues FRegrTextResultValues;
  std::unique_ptr<TVClass_Table> FPairResults;
  // The rows are worked on as numbers; the table shows them when asked for.
  void FillWorkTable() const;
  TWorkColumns FWork;
  // The model's design matrix, its room kept for the next calculation.
  TMatrix FDesign;
  mutable bool FWorkTableFilled = true;
  std::unique_ptr<TVClass_Table> FRegrWorkTable;
  std::unique_ptr<TVClass_Table> FReportTable;
  std::unique_ptr<TVClass_RegressionWarningList> FRegressionLOG;
  double FRegrResult_KonstCoeff = std::numeric_limits<double>::quiet_NaN();
  double FStartDateTime = std::numeric_limits<double>::quiet_NaN();
  qint32 FResidualDOF = -1;
};
