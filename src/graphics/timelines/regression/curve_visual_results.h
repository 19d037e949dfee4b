#pragma once
// Confining bands of a fitted line: TVClass_CurveVisualResult describes one pair
// (level, side, calculation mode, line, symbol, legend name) and holds the two band
// point tables at run time (field 0 x, field 1 y); TVClass_CurveVisualResults is their
// owned collection. Each owner (trend line, time-line regression, generator) fills the
// tables by its own rule.

#include <QString>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_Line;
class TVClass_DataSeqSymbol;
class TVClass_RegressionMesValueEvents;
class TVClass_Table;
class TVClass_VDTimeLineYAxis;

enum TLevelType : quint8 { tlt_LowBand, tlt_HighBand, tlt_BothBand };
enum TCalculationMode : quint8 { clm_ConfidenceKestel, clm_ConfidenceBand, clm_PredictionBand, clm_ToleranceBand };

class TVClass_CurveVisualResult : public TV_Vardok {
  VARDOK_CLASS(TVClass_CurveVisualResult, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(8669); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 437; }
  TVardokVariant GetSortValue() const override;

  bool ShowLine() const { return GetPVBoolean(1); }
  void SetShowLine(bool V) { SetPVBoolean(1, V); }
  bool ShowSymbol() const { return GetPVBoolean(2); }
  void SetShowSymbol(bool V) { SetPVBoolean(2, V); }
  TVClass_Line* CurveLine() const;
  TVClass_DataSeqSymbol* CurveSymbol() const;
  bool ShowInLegend() const { return GetPVBoolean(5); }
  void SetShowInLegend(bool V) { SetPVBoolean(5, V); }
  double LevelValue() const { return GetPVReal(6); }
  void SetLevelValue(double V) { SetPVReal(6, V); }
  TLevelType LevelType() const { return TLevelType(GetPVByte(7)); }
  void SetLevelType(TLevelType V) { SetPVByte(7, V); }
  QString DisplayName() const { return GetPVString(8); }
  void SetDisplayName(const QString& V) { SetPVString(8, V); }
  TCalculationMode CalculationMode() const { return TCalculationMode(GetPVByte(10)); }
  void SetCalculationMode(TCalculationMode V) { SetPVByte(10, V); }
  // Checked against the band values by the owner of the band.
  TVClass_RegressionMesValueEvents* MesValueEvents() const;

  bool ShowHighBand() const { return LevelType() == tlt_HighBand || LevelType() == tlt_BothBand; }
  bool ShowLowBand() const { return LevelType() == tlt_LowBand || LevelType() == tlt_BothBand; }
  // Made on first access while the band is shown; otherwise the existing table or nil.
  TVClass_Table* TABLE_HighBand();
  TVClass_Table* TABLE_LowBand();
  void ClearDisplay();

 private:
  bool FNewCreated = false;
  std::unique_ptr<TVClass_Table> FHighBandPics;
  std::unique_ptr<TVClass_Table> FLowBandPics;
};

class TVClass_CurveVisualResults : public TV_Vardok {
  VARDOK_CLASS(TVClass_CurveVisualResults, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 421; }

  TVClass_CurveVisualResult* CurveVisualResult(qint32 AIndex) const {
    return dynamic_cast<TVClass_CurveVisualResult*>(CollectionItemClass(AIndex));
  }
  void ClearDisplays();
  // Field 0 of every shown band point becomes (x - StartDTValue) / AxisScale.
  void NormiereDisplayXResults(double AStartDTValue, double AAxisScale);
  // Field 1 of every shown band point normalised with the axis's value-axis parameters.
  void NormiereDisplayYResults(TVClass_VDTimeLineYAxis* AYAxis);

 private:
  // Every shown band table of every item.
  void ForEachShownBand(const std::function<void(TVClass_Table*)>& AProc);
};
