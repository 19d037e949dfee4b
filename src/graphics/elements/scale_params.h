#pragma once
// TVClass_ScaleParams: the vertical (depth) scale of the depth-bound elements of a
// graphic: the denominator 1:Scale, the shown depth range, page breaks, the borehole
// inclination and the units of range and paper. Page units are 1/100 cm; the range
// and break values are turned into metres on demand through the global unit system.
// Files of an older generation kept a combined scale unit factor; it is converted
// into the current form after creation and after loading.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

// The combined unit factor of older files (property 17).
enum TScaleUnitFactor : quint8 { scuf_cmcm = 0, scuf_cmft = 1, scuf_inft = 2, scuf_mft = 3, scuf_ignore = 4 };
// The unit of the paper side of the scale (property 18).
enum TScaleUnit : quint8 { su_cm = 0, su_m = 1, su_in = 2, su_ft = 3 };

// The inclination settings node below the scale parameters; it carries no data.
class TVClass_ScaleParamsAngle : public TV_Vardok {
  VARDOK_CLASS(TVClass_ScaleParamsAngle, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 399; }
  qint32 GetHelpClassID(TV_Vardok* ReferenzType) const override;
  quint16 GetClassChangeMsg() const override { return 207; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
};

class TVClass_ScaleParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ScaleParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(3035); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 5; }
  quint16 GetClassChangeMsg() const override { return 206; }
  // The inclination node is the only child node, except in compare mode.
  void TreeViewUI_CreateChildNodes() override;

  quint32 Scale() const { return GetPVWord32(1); }
  void SetScale(quint32 V) { SetPVWord32(1, V); }
  bool AutoScale() const { return GetPVBoolean(2); }
  void SetAutoScale(bool V) { SetPVBoolean(2, V); }
  bool FitToPage() const { return GetPVBoolean(3); }
  void SetFitToPage(bool V) { SetPVBoolean(3, V); }
  QString ScaleField() const { return GetPVString(4); }
  void SetScaleField(const QString& V) { SetPVString(4, V); }
  double RangeFrom() const { return GetPVReal(5); }
  void SetRangeFrom(double V) { SetPVReal(5, V); }
  double RangeTo() const { return GetPVReal(6); }
  void SetRangeTo(double V) { SetPVReal(6, V); }
  bool AutoRange() const { return GetPVBoolean(7); }
  void SetAutoRange(bool V) { SetPVBoolean(7, V); }
  bool UserBreak() const { return GetPVBoolean(8); }
  void SetUserBreak(bool V) { SetPVBoolean(8, V); }
  double UserBreakBy() const { return GetPVReal(9); }
  void SetUserBreakBy(double V) { SetPVReal(9, V); }
  bool AutoBreak() const { return GetPVBoolean(10); }
  void SetAutoBreak(bool V) { SetPVBoolean(10, V); }
  QString AngleField() const { return GetPVString(11); }
  void SetAngleField(const QString& V) { SetPVString(11, V); }
  bool UseAngleInGraphic() const { return GetPVBoolean(12); }
  void SetUseAngleInGraphic(bool V) { SetPVBoolean(12, V); }
  bool AngleNullHorizontal() const { return GetPVBoolean(13); }
  void SetAngleNullHorizontal(bool V) { SetPVBoolean(13, V); }
  bool StartOnDataSequence() const { return GetPVBoolean(14); }
  void SetStartOnDataSequence(bool V) { SetPVBoolean(14, V); }
  bool MoveNullBase() const { return GetPVBoolean(15); }
  void SetMoveNullBase(bool V) { SetPVBoolean(15, V); }
  double ScaleFactor() const { return GetPVReal(16); }
  void SetScaleFactor(double V) { SetPVReal(16, V); }
  TScaleUnitFactor ScaleUnitFactor() const;
  void SetScaleUnitFactor(TScaleUnitFactor V) { SetPropertyValueEnum(17, quint8(V)); }
  TScaleUnit ScaleBaseFactor() const;
  void SetScaleBaseFactor(TScaleUnit V) { SetPropertyValueEnum(18, quint8(V)); }
  QString ScalePaperUnitSymbol() const { return GetPVString(19); }
  void SetScalePaperUnitSymbol(const QString& V) { SetPVString(19, V); }
  QString ScaleUnitSymbol() const { return GetPVString(20); }
  void SetScaleUnitSymbol(const QString& V) { SetPVString(20, V); }

  // "cm/cm", "cm/ft", "in/ft", "m/ft", empty for scuf_ignore.
  QString ScaleUnitFactorName() const;
  // "cm", "m", "in", "ft".
  QString ScaleBaseFactorName() const;
  // ScaleFactor differs from 1 and is above 0.
  bool UseFactor() const;
  // Metres of depth per page unit: Scale (times ScaleFactor when it applies) over the
  // centimetres of the paper unit and 10000.
  double GraphicOutScale() const;
  // Depth units per page unit for depths given in ADepthUnitSymbol; ScaleFactor does
  // not enter. A unit the unit system cannot turn into metres counts as metres.
  double GetGraphicOutScaleUCS(const QString& ADepthUnitSymbol) const;
  // RangeFrom in metres (the stored value when the unit system knows no conversion).
  double RangeFinalFrom() const;
  // RangeTo in metres, divided by ScaleFactor when it applies.
  double RangeFinalTo() const;
  // UserBreakBy in metres; the argument does not change the result.
  double GetUCSUserBreakBy(const QString& ADepthUnitSymbol) const;

  TVClass_ScaleParamsAngle* AngleOptions() const { return FAngleOptions.get(); }
  // The cosine of the borehole inclination, set by the elements.
  double AngleFactor = 1.0;
  // The greatest depth of the frame, shown instead of RangeFinalTo with AutoRange.
  double MaxFrameDepth = 0.0;

 private:
  // A value in ScaleUnitSymbol, in metres.
  double ToMetres(double AValue) const;
  std::unique_ptr<TVClass_ScaleParamsAngle> FAngleOptions;
};
