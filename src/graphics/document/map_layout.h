#pragma once
// The map layout of a picture element that shows a map document: which part of
// the map is shown (user extent or user centre, rounded limits) and where north
// arrow, scale bar and legend go. The map information of the document item and the
// map document read it through IVardokVOREMapLayout.

#include "graphics/primitives/vore_map_interfaces.h"
#include "model/framework/tv_vardok.h"

class TVClass_VORE_MapLayoutExtent : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapLayoutExtent, TV_Vardok)

 public:
  void InitProperties() override;
  TGIS_Extent UserExtent() const;
  void SetUserExtent(const TGIS_Extent& E);
  bool UseUserExtent() const { return GetPVBoolean(5); }
  void SetUseUserExtent(bool V) { SetPVBoolean(5, V); }
  bool RoundMapLimits() const { return GetPVBoolean(6); }
  void SetRoundMapLimits(bool V) { SetPVBoolean(6, V); }
  double RoundStep() const { return GetPVReal(7); }
  void SetRoundStep(double V) { SetPVReal(7, V); }
  bool KeepScale() const { return GetPVBoolean(8); }
  bool UseUserCenter() const { return GetPVBoolean(9); }
  void SetUseUserCenter(bool V) { SetPVBoolean(9, V); }
  TGIS_Extent UserCenterExtent() const;
  void SetUserCenterExtent(const TGIS_Extent& E);
  QString XCoordMacro() const { return GetPVString(14); }
  QString YCoordMacro() const { return GetPVString(15); }
  QString EPSGMacro() const { return GetPVString(16); }
};

class TVClass_VORE_MapLegend : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapLegend, TV_Vardok)

 public:
  void InitProperties() override;
  bool DrawLegend() const { return GetPVBoolean(1); }
  void SetDrawLegend(bool V) { SetPVBoolean(1, V); }
  qint16 XOffset() const { return GetPVInt16(2); }
  void SetXOffset(qint16 V) { SetPVInt16(2, V); }
  qint16 YOffset() const { return GetPVInt16(3); }
  void SetYOffset(qint16 V) { SetPVInt16(3, V); }
  qint16 XWide() const { return GetPVInt16(4); }
  void SetXWide(qint16 V) { SetPVInt16(4, V); }
};

class TVClass_VORE_MapScaleBar : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapScaleBar, TV_Vardok)

 public:
  void InitProperties() override;
  bool DrawScaleBar() const { return GetPVBoolean(1); }
  void SetDrawScaleBar(bool V) { SetPVBoolean(1, V); }
  qint16 X1() const { return GetPVInt16(2); }
  void SetX1(qint16 V) { SetPVInt16(2, V); }
  qint16 Y1() const { return GetPVInt16(3); }
  void SetY1(qint16 V) { SetPVInt16(3, V); }
  qint16 ScaleBarHeight() const { return GetPVInt16(4); }
  qint16 ScaleBarWidthPercent() const { return GetPVInt16(6); }
  void SetScaleBarWidthPercent(qint16 V) { SetPVInt16(6, V); }
};

enum TRotationPointType : quint8 { rpt_CurrentViewCenter = 0, rpt_UserPoint = 1 };

class TVClass_VORE_MapNorthArrow : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapNorthArrow, TV_Vardok)

 public:
  void InitProperties() override;
  bool DrawNorthArrow() const { return GetPVBoolean(1); }
  void SetDrawNorthArrow(bool V) { SetPVBoolean(1, V); }
  qint16 X1() const { return GetPVInt16(2); }
  qint16 Y1() const { return GetPVInt16(3); }
  qint16 Width() const { return GetPVInt16(4); }
  qint16 Height() const { return GetPVInt16(5); }
  qint32 Angle() const { return GetPVInt32(6); }
  void SetAngle(qint32 V) { SetPVInt32(6, V); }
  quint8 RotationType() const { return GetPVByte(7); }
  double UserRotationPointX() const { return GetPVReal(8); }
  double UserRotationPointY() const { return GetPVReal(9); }
  // The point the map turns about: the extent's centre or the user's point.
  bool GetRotationPoint(const TGIS_Extent& AFullExtent, double& X, double& Y) const;
};

class TVClass_VORE_MapLayout : public TV_Vardok, public IVardokVOREMapLayout {
  VARDOK_CLASS(TVClass_VORE_MapLayout, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VORE_MapLayoutExtent* Extent() const;
  TVClass_VORE_MapLegend* Legend() const;
  TVClass_VORE_MapScaleBar* ScaleBar() const;
  TVClass_VORE_MapNorthArrow* NorthArrow() const;

  bool SCALEBAR_DrawScaleBar() override { return ScaleBar()->DrawScaleBar(); }
  bool NORTHARROW_DrawNorthArrow() override { return NorthArrow()->DrawNorthArrow(); }
  qint32 SCALEBAR_X1() override { return ScaleBar()->X1(); }
  qint32 SCALEBAR_Y1() override { return ScaleBar()->Y1(); }
  qint32 SCALEBAR_WidthPercent() override { return ScaleBar()->ScaleBarWidthPercent(); }
  bool LEGEND_DrawLegend() override { return Legend()->DrawLegend(); }
  qint32 LEGEND_X1() override { return Legend()->XOffset(); }
  qint32 LEGEND_Y1() override { return Legend()->YOffset(); }
  qint32 LEGEND_XWide() override { return Legend()->XWide(); }
  bool EXTENT_UseUserExtent() override { return Extent()->UseUserExtent(); }
  bool EXTENT_UseUserCenter() override { return Extent()->UseUserCenter(); }
  TGIS_Extent EXTENT_UserExtent() override { return Extent()->UserExtent(); }
  TGIS_Extent EXTENT_UserCenterExtent() override { return Extent()->UserCenterExtent(); }
  bool EXTENT_RoundMapLimits() override { return Extent()->RoundMapLimits(); }
  double EXTENT_RoundStep() override { return Extent()->RoundStep(); }
};
