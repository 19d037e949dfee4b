#pragma once
// The geothermic display options of a log's layer query: one value per layer, per
// depth interval of a comma list, or one value for the whole log down to an end
// depth; and the intervals with their running sums that a run fills.

#include <QString>
#include <QtGlobal>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"

enum TLayerQueryGeothermicDisplay : quint8 { lqgtd_Layers, lqgtd_Intervalls, lqgtd_SingleLog };
enum TLayerQueryGeothermicText : quint8 { lqgtv_specific, lqgtv_sum };

// One depth interval and what was taken into it.
class TGeothermicIntervall : public TObject {
 public:
  TGeothermicIntervall(double AHG, double ALG) : HG(AHG), LG(ALG), MinDepth(ALG), MaxDepth(AHG) {}
  double HG;
  double LG;
  double SummeEntzug = 0;  // value x thickness of the parts taken
  double SummeMaecht = 0;  // thickness of the parts taken
  bool HasErrors = false;
  double MinDepth;  // covered part; a new interval covers nothing
  double MaxDepth;
  qint32 ObjectCount = 0;
  qint32 MaxDistance = 0;

  bool Complete() const;
};

class TVClass_LogLayerQueryGeothermic : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLayerQueryGeothermic, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(6738); }
  QString GetUserClassName() const override { return GetMsgText(3167); }
  qint32 GetImageIndex() const override { return 311; }

  TLayerQueryGeothermicDisplay GeothermicDisplay() const {
    return static_cast<TLayerQueryGeothermicDisplay>(GetPVByte(1));
  }
  void SetGeothermicDisplay(TLayerQueryGeothermicDisplay V) { SetPVByte(1, V); }
  QString Intervalls() const { return GetPVString(2); }
  void SetIntervalls(const QString& V) { SetPVString(2, V); }
  double EndDepth() const { return GetPVReal(3); }
  void SetEndDepth(double V) { SetPVReal(3, V); }
  TLayerQueryGeothermicText GeothermicText() const { return static_cast<TLayerQueryGeothermicText>(GetPVByte(4)); }
  void SetGeothermicText(TLayerQueryGeothermicText V) { SetPVByte(4, V); }
  bool IgnoreUnknownLayers() const { return GetPVBoolean(5); }
  void SetIgnoreUnknownLayers(bool V) { SetPVBoolean(5, V); }

  // Rebuilds the intervals from the display kind; true when there is at least one.
  bool PrepareIntervalls();
  // An object covering Von..Bis can fill a gap at the top or bottom of an interval.
  bool IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const;
  TVardokObjectCollectionBase<TGeothermicIntervall>& CalcIntervalls() { return FCalcIntervalls; }
  const TVardokObjectCollectionBase<TGeothermicIntervall>& CalcIntervalls() const { return FCalcIntervalls; }

 private:
  TVardokObjectCollectionBase<TGeothermicIntervall> FCalcIntervalls;
};
