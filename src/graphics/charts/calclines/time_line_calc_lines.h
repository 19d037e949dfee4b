#pragma once
// Calculated lines of a time-line or XY chart series: horizontal lines at a statistic of
// the series' values or at an object macro, and trend curves fitted to its points.
// TVClass_VDTimeLineSpecial is one line; a trend line owns its fitted curve
// (CalcResultPictures, field 0 x, field 1 y), its confining bands and result texts.
// TVClass_VDTimeLineSpecials is the owned collection the chart walks in order. Every
// run-time result holds the last chart calculation.

#include <QString>
#include <limits>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TSummaryStatisticResults;
class TVClass_CurveVisualResults;
class TVClass_Line;
class TVClass_LocalizeStrings;
class TVClass_RegressionTextResults;
class TVClass_Table;
class TVClass_ValueAxisParams;
class TVClass_VardokObject;

enum TtlsLine : quint8 {
  tlsl_min,
  tlsl_mean,
  tlsl_max,
  tlsl_macro,
  tlsl_median,
  tlsl_TrendLinear,
  tlsl_TrendExponentiell,
  tlsl_TrendLogarithmisch,
  tlsl_TrendPolynomisch2,
  tlsl_TrendPolynomisch3,
  tlsl_weightedAvarage,
};
enum TtlsCOpt : quint8 { tlslo_show, tlslo_full };

struct TTrendLineInfo {
  QString Formula;
  QString CorrCoeff;
  QString FitQuality;
  QString FStatistic;
};

class TVClass_VDTimeLineSpecial : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineSpecial, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TtlsLine SLineType() const { return TtlsLine(GetPVByte(1)); }
  void SetSLineType(TtlsLine V) { SetPVByte(1, V); }
  TtlsCOpt CalcTimeRange() const { return TtlsCOpt(GetPVByte(2)); }
  void SetCalcTimeRange(TtlsCOpt V) { SetPVByte(2, V); }
  TVClass_Line* Line() const;
  QString Macro() const;
  void SetMacro(const QString& V);
  QString LegendText() const;
  void SetLegendText(const QString& V);
  bool ShowLine() const { return GetPVBoolean(6); }
  void SetShowLine(bool V) { SetPVBoolean(6, V); }
  bool ShowInLegend() const { return GetPVBoolean(7); }
  void SetShowInLegend(bool V) { SetPVBoolean(7, V); }
  TVClass_CurveVisualResults* CurveVisualResults() const;
  TVClass_RegressionTextResults* RegressionTextResults() const;
  TVClass_LocalizeStrings* Macro_LocalizeStrings() const;
  TVClass_LocalizeStrings* LegendText_LocalizeStrings() const;

  bool IsTrendLine() const;
  // Fits the trend to the points (field 0 x, field 1 y); nothing for other lines. The x
  // range holds only for lines over the shown range; ReSortX fits a sorted copy.
  void CalculateTrends(TVClass_Table* SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void CalculateLegendText(const TVClass_Table* SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                           const TSummaryStatisticResults& RangeStatisticResults);
  void NormiereTrendLine(TVClass_ValueAxisParams* AXAxisParams, TVClass_ValueAxisParams* AYAxisParams);
  // The parent graphic element.
  void* GetFrameInfoHandler() override;

  const TTrendLineInfo& TrendLineInfo() const { return FTrendLineInfo; }
  QString LegendMakroText() const { return FLegendMakroText; }

  double MacroValue = std::numeric_limits<double>::quiet_NaN();
  double NMacroValue = std::numeric_limits<double>::quiet_NaN();
  bool MacroValueOK = false;
  std::unique_ptr<TVClass_Table> CalcResultPictures;

 private:
  bool UnderChartSerie() const;

  TTrendLineInfo FTrendLineInfo;
  QString FLegendMakroText;
};

class TVClass_VDTimeLineSpecials : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineSpecials, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 140; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDTimeLineSpecial* Special(qint32 AIndex) const {
    return dynamic_cast<TVClass_VDTimeLineSpecial*>(CollectionItemClass(AIndex));
  }
  TVClass_VDTimeLineSpecial* AddSpecial(TtlsLine AType);

  void CalculateMacros(TVClass_VardokObject* VardokObject);
  void NormiereMacros(TVClass_ValueAxisParams* ValueAxisParams);
  // AMin/AMax over the shown numeric macro lines; false (and 1.7e38 / -1.7e38) when none.
  bool GesamtMacroMinMax(double& AMin, double& AMax) const;
  void CalculateTrends(TVClass_Table* SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void NormiereTrendLines(TVClass_ValueAxisParams* AXAxisParams, TVClass_ValueAxisParams* AYAxisParams);
  void CalculateLegendsText(const TVClass_Table* SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                            const TSummaryStatisticResults& RangeStatisticResults);
  bool HasTimeRangeUser() const;
};
