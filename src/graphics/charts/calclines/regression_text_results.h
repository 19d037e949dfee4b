#pragma once
// Positioned result texts: one statistic of the time-line regression above them or of
// the trend line above them (formula, R², F, p, chi-square, critical t and F, t values,
// value range; the fit's formula, correlation, quality and F value). Chi-square and the
// critical values are computed by the regression and buffered here until the next
// calculation clears them.

#include <QString>
#include <limits>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_RegressionChiTestSettings;
class TVClass_RegressionFTestSettings;
class TVClass_RegressionTTestSettings;

enum TRegrResTextType : quint8 {
  rrtt_RegressionFormula,
  rrtt_RSquare,
  rrtt_FValue,
  rrtt_AdjRSquare,
  rrtt_PValue,
  rrtt_ChiSquare,
  rrtt_CriticalT,
  rrtt_FitFormula,
  rrtt_FitCorrCoeff,
  rrtt_FitQuality,
  rrtt_FitFValue,
  rrtt_FitRSquare,
  rrtt_CriticalF,
  rrtt_TValues,
  rrtt_ValStatistics,
};

class TVClass_RegressionTextResult : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionTextResult, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8677); }
  // The name of the statistic; under a regression its texts, under a trend line the fit's.
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  qint32 GetImageIndex() const override { return 21; }

  TRegrResTextType TextType() const { return TRegrResTextType(GetPVByte(1)); }
  void SetTextType(TRegrResTextType V) { SetPVByte(1, V); }
  double RxPos() const { return GetPVReal(2); }
  void SetRxPos(double V) { SetPVReal(2, V); }
  double RyPos() const { return GetPVReal(3); }
  void SetRyPos(double V) { SetPVReal(3, V); }
  bool ClipText() const { return GetPVBoolean(4); }
  void SetClipText(bool V) { SetPVBoolean(4, V); }
  TVClass_Font* Font() const;
  TVClass_RegressionTTestSettings* TTestSettings() const;
  TVClass_RegressionChiTestSettings* ChiTestSettings() const;
  TVClass_RegressionFTestSettings* FTestSettings() const;

  QString DisplayText() const;
  void SetBufferedValue(double AValue) { FBufferedValue = AValue; }
  double BufferedValue() const { return FBufferedValue; }
  void ClearDisplay() { FBufferedValue = std::numeric_limits<double>::quiet_NaN(); }

 private:
  double FBufferedValue = std::numeric_limits<double>::quiet_NaN();
};

class TVClass_RegressionTextResults : public TV_Vardok {
  VARDOK_CLASS(TVClass_RegressionTextResults, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 88; }

  TVClass_RegressionTextResult* TextResult(qint32 AIndex) const {
    return dynamic_cast<TVClass_RegressionTextResult*>(CollectionItemClass(AIndex));
  }
  TVClass_RegressionTextResult* AddTextResult(TRegrResTextType AType);
  void ClearDisplays();
};
