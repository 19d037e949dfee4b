#pragma once
// The settings tree of a well drawing: the horizontal scale with the width rule and
// the copy of its values from the last calculation (so a change of scale can keep the
// well's axis in place), the construction version drawn, the graphic options, texts
// and piezometers.

#include "drawing/well_text_settings.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_WellGraphicOptions;
class TVClass_WellTextOptions;
class TVClass_Font;
class TVClass_Line;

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
  // Scale / 10 taken as millimetres, in the unit AUnitsymbol; unchanged for "mm" or
  // when the unit system knows no conversion.
  double GetOutHorScaleUCS(const QString& AUnitsymbol) const;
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

class TVClass_WellSourceOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_WellSourceOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1337); }
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // The well-construction version drawn.
  QString WellSource_VersionName() const { return GetPVString(1); }
  void SetWellSource_VersionName(const QString& V) { SetPVString(1, V); }
  quint16 MFrameObjIndex() const { return GetPVWord16(2); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(2, V); }
  // The version interval used when the object has versions.
  qint32 WellSource_Intv() const { return GetPVInt32(3); }
  void SetWellSource_Intv(qint32 V) { SetPVInt32(3, V); }
};

class TVClass_Well : public TV_Vardok {
  VARDOK_CLASS(TVClass_Well, TV_Vardok)

 public:
  void InitProperties() override;
  // With the help ids of the graphic options, texts and piezometers.
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The enclosing graphic's scale first, then the children.
  void TreeViewUI_CreateChildNodes() override;

  TVClass_WellHorScale* WellHorScale() const { return GetObjectAs<TVClass_WellHorScale>(2); }
  TVClass_WellSourceOptions* WellSourceOptions() const { return GetObjectAs<TVClass_WellSourceOptions>(3); }
  TVClass_WellGraphicOptions* WellGraphicOptions() const;
  TVClass_WellText* WellText() const { return GetObjectAs<TVClass_WellText>(5); }
  TVClass_Piezometers* Piezometers() const { return GetObjectAs<TVClass_Piezometers>(6); }
  // The sign and symbol libraries of the well's translation type; errors are ignored.
  void LoadSgnSymTabs();
};
