#pragma once
// The settings of a well drawing as far as its width reaches: the horizontal
// scale with the width rule and the copy of its values from the last
// calculation, so a change of scale can keep the well's axis in place.

#include "model/framework/tv_vardok.h"

class TVClass_WellHorScale : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellHorScale, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(3239); }
  qint32 GetImageIndex() const override { return 80; }
  quint16 GetClassChangeMsg() const override { return 212; }
  void InitHelp() override { SetHelpClassID(1335); }

  // A diameter d (mm) is drawn d / (Scale / 10) world units wide.
  quint16 Scale() const { return GetPVWord16(1); }
  void SetScale(quint16 V) { SetPVWord16(1, V); }
  bool UseConstantWide() const { return GetPVBoolean(2); }
  void SetUseConstantWide(bool V) { SetPVBoolean(2, V); }
  quint16 ConstantWide() const { return GetPVWord16(3); }
  void SetConstantWide(quint16 V) { SetPVWord16(3, V); }
  qint16 BoreHolePercent() const { return GetPVInt16(4); }
  void SetBoreHolePercent(qint16 V) { SetPVInt16(4, V); }
  // The width of the last calculation; -1 before the first.
  qint16 LastGraphicWidth() const { return GetPVInt16(5); }
  void SetLastGraphicWidth(qint16 V) { SetPVInt16(5, V); }
  bool UseCenterAxis() const { return GetPVBoolean(6); }
  void SetUseCenterAxis(bool V) { SetPVBoolean(6, V); }

  double GetBlFactor() const { return BoreHolePercent() / 100.0 + 1; }
  // Keeps scale, switch, constant width and percent as the previous values.
  void SaveParams();
  bool ParamsChanged() const;
  // The width of the graphic column for the largest diameter, with the current
  // or the saved values: the constant width when switched on, 10 for a scale
  // below 1.
  qint32 CalculateCurrentWidth(qint32 AMaxDiameter) const;
  qint32 CalculatePreviousWidth(qint32 AMaxDiameter) const;

  // The saved values (not stored).
  quint16 FOldScale = 0;
  bool FOldUseConstantWide = false;
  quint16 FOldConstantWide = 0;
  qint16 FOldBoreHolePercent = 0;
};

class TVClass_Well : public TV_Vardok {
  VARDOK_CLASS(TVClass_Well, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_WellHorScale* WellHorScale() const { return GetObjectAs<TVClass_WellHorScale>(2); }
};
