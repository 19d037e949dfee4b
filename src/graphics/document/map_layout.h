#pragma once
// The map layout of a picture element that shows a map document: which part of
// the map is shown (user extent or user centre, rounded limits) and where north
// arrow, scale bar and legend go. The map information of the document item and the
// map document read it through IVardokVOREMapLayout.

#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

#include "model/links/map_object_link.h"
#include "drawing/vore_map_interfaces.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_Line;
class TVClass_SignOutLine;
class TVClass_GraphicObjects;
class TVClass_VORE_OverlayManager;
class TVClass_SitePlanFrames;
class TVClass_VLConditionLinks;
class TVardokVORELegend;

// What the element that shows a map offers the map layout inside it: the display
// information of its current map document; nil while it shows none.
class IVardokVOREMapInfoSource {
 public:
  virtual IVardokVOREMapInfo* VORE_GetMapInfo() const = 0;

 protected:
  ~IVardokVOREMapInfoSource() = default;
};

// The length a scale-bar segment shows: only the leading significant digit of AWanted
// stays (347.5 gives 300, 0.0456 gives 0.04, 1.5E-5 gives 1E-5).
double ScaleBarSegmentLength(double AWanted);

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

  // The map information of the nearest enclosing element that shows a map; nil when none.
  IVardokVOREMapInfo* GetVOREMapInfo() const;
  // The centre of the map information's display extent; 0 without one.
  double CenterX() const;
  double CenterY() const;
  // Move the centre extent so that its centre moves by the difference to the centre now.
  void SetCenterX(double AX);
  void SetCenterY(double AY);
  // The centre extent at 1 : AScale about the current centre; nothing for 0 or
  // without map information.
  void SetCenterScale(double AScale);
  // The centre extent becomes AExtent widened about its centre to the aspect ratio of
  // the enclosing element; without an extent the display extent is taken. Nothing
  // without element or map information, or for an extent without width or height.
  void AdjustUserCenter(const TGIS_Extent& AExtent);
  void AdjustUserCenter();
};

class TVClass_VORE_MapLegend_LayerOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapLegend_LayerOptions, TV_Vardok)

 public:
  void InitProperties() override;
  bool DrawSeparatorLine() const { return GetPVBoolean(1); }
  void SetDrawSeparatorLine(bool V) { SetPVBoolean(1, V); }
  TVClass_Font* Font() const;
  TVClass_Line* Line() const;
  qint16 XShift() const { return GetPVInt16(4); }
  bool ShowLayerNames() const { return GetPVBoolean(5); }
  void SetShowLayerNames(bool V) { SetPVBoolean(5, V); }
};

class TVClass_VORE_MapLegend_ItemOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapLegend_ItemOptions, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_Font* Font() const;
  qint16 XShift() const { return GetPVInt16(2); }
  qint16 ImageSize() const { return GetPVInt16(3); }
  void SetImageSize(qint16 V) { SetPVInt16(3, V); }
};

class TVClass_VORE_MapLegend : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapLegend, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  TVClass_VORE_MapLegend_LayerOptions* LayerOptions() const;
  TVClass_VORE_MapLegend_ItemOptions* ItemOptions() const;
  TVClass_SignOutLine* Background() const;
  // Remembers the map's legend (borrowed for one drawing) and its rectangle, and sets
  // the legend's symbol size from its resolution and ImageSize.
  void ConnectCurrentLegend(TVardokVORELegend* ALegend, const QRect& ARect);
  TVardokVORELegend* CurrentLegend() const { return FCurrentLegend; }
  QRect LegendRect() const { return FLegendRect; }
  // Background, layer headings, separator lines and items of the connected legend,
  // made through the graphic document above; nothing without one of them.
  void GetElementList(TVClass_GraphicObjects* AElementList, quint8 ALayer);
  bool DrawLegend() const { return GetPVBoolean(1); }
  void SetDrawLegend(bool V) { SetPVBoolean(1, V); }
  qint16 XOffset() const { return GetPVInt16(2); }
  void SetXOffset(qint16 V) { SetPVInt16(2, V); }
  qint16 YOffset() const { return GetPVInt16(3); }
  void SetYOffset(qint16 V) { SetPVInt16(3, V); }
  qint16 XWide() const { return GetPVInt16(4); }
  void SetXWide(qint16 V) { SetPVInt16(4, V); }

 private:
  TVardokVORELegend* FCurrentLegend = nullptr;
  QRect FLegendRect;
};

enum TScaleBarAlignment : quint8 { sba_Left = 0, sba_Right = 1, sba_Center = 2 };

class TVClass_ScaleBar : public TV_Vardok {
  VARDOK_CLASS(TVClass_ScaleBar, TV_Vardok)

 public:
  void InitProperties() override;
  quint8 Dividers() const { return GetPVByte(1); }
  void SetDividers(quint8 V) { SetPVByte(1, V); }
  QString MapUnits() const { return GetPVString(2); }
  quint8 Alignment() const { return GetPVByte(3); }
  void SetAlignment(quint8 V) { SetPVByte(3, V); }
};

class TVClass_ScaleBarText : public TV_Vardok {
  VARDOK_CLASS(TVClass_ScaleBarText, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_Font* Font() const;
};

class TVClass_ScaleBarParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ScaleBarParams, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_ScaleBar* ScaleBar() const;
  TVClass_ScaleBarText* ScaleBarText() const;
  TVClass_SignOutLine* FirstBar() const;
  TVClass_SignOutLine* SecondBar() const;
  // Whether the bars were made new rather than loaded (then black and white).
  bool InitFirstBar = false;
  bool InitSecondBar = false;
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
  TVClass_ScaleBarParams* ScaleBarParams() const;
  // The bar's segments and its label for the map extent from AXMin to AXMax shown
  // AMapWidth wide, the bar about AScaleBarWidth wide, made through the graphic
  // document above; nothing without one. X1 and Y1 count from AOrigin, the map
  // rectangle's top left, as the legend's offsets do.
  void GetElementList(TVClass_GraphicObjects* AElementList, quint8 ALayer, double AXMin, double AXMax,
                      qint32 AMapWidth, qint32 AScaleBarWidth, const QString& AUnitText, QPoint AOrigin = {});
};

enum TRotationPointType : quint8 { rpt_CurrentViewCenter = 0, rpt_UserPoint = 1 };

class TVClass_VORE_MapNorthArrow : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapNorthArrow, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_MapNorthArrow)

 public:
  void InitProperties() override;
  bool DrawNorthArrow() const { return GetPVBoolean(1); }
  void SetDrawNorthArrow(bool V) { SetPVBoolean(1, V); }
  qint16 X1() const { return GetPVInt16(2); }
  qint16 Y1() const { return GetPVInt16(3); }
  qint16 Width() const { return GetPVInt16(4); }
  qint16 Height() const { return GetPVInt16(5); }
  void SetX1(qint16 V) { SetPVInt16(2, V); }
  void SetY1(qint16 V) { SetPVInt16(3, V); }
  void SetWidth(qint16 V) { SetPVInt16(4, V); }
  void SetHeight(qint16 V) { SetPVInt16(5, V); }
  qint32 Angle() const { return GetPVInt32(6); }
  void SetAngle(qint32 V) { SetPVInt32(6, V); }
  quint8 RotationType() const { return GetPVByte(7); }
  double UserRotationPointX() const { return GetPVReal(8); }
  double UserRotationPointY() const { return GetPVReal(9); }
  // The point the map turns about: the extent's centre or the user's point.
  bool GetRotationPoint(const TGIS_Extent& AFullExtent, double& X, double& Y) const;
};

class TVClass_VORE_MapObjectLinks : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapObjectLinks, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 269; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_VORE_MapLayout : public TV_Vardok, public IVardokVOREMapLayout {
  VARDOK_CLASS(TVClass_VORE_MapLayout, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VORE_MapLayoutExtent* Extent() const;
  TVClass_VORE_MapLegend* Legend() const;
  TVClass_VORE_MapScaleBar* ScaleBar() const;
  TVClass_VORE_MapNorthArrow* NorthArrow() const;
  TVClass_VORE_OverlayManager* OverlayManager() const;
  TVClass_SitePlanFrames* Frames() const;
  TVClass_VORE_MapObjectLinks* MapObjectLinks() const;
  // A layout with map object links builds portal information unless it lies in a
  // picture of a graphic without portal functions.
  bool NeedBuildPortalInformation() const;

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
  TVClass_VORE_MapLayoutExtent* MapLayout_Extent() override { return Extent(); }
  TMapRuntimeInformation* MapLayout_RuntimeInformation() override { return FMapRuntimeInformation.get(); }
  TVClass_SitePlanFrames* MapLayout_SitePlanFrames() override { return Frames(); }
  TVClass_VORE_MapNorthArrow* MapLayout_NorthArrow() override { return NorthArrow(); }
  TVClass_VORE_MapScaleBar* MapLayout_ScaleBar() override { return ScaleBar(); }
  TVClass_VORE_MapLegend* MapLayout_Legend() override { return Legend(); }
  TVClass_VORE_OverlayManager* MapLayout_OverlayManager() override { return OverlayManager(); }
  qint32 NORTHARROW_Angle() override { return NorthArrow()->Angle(); }
  bool NORTHARROW_GetRotationPoint(const TGIS_Extent& AExtent, double& X, double& Y) override {
    return NorthArrow()->GetRotationPoint(AExtent, X, Y);
  }
  void LEGEND_ConnectCurrentLegend(TVardokVORELegend* ALegend, const QRect& ARect) override {
    Legend()->ConnectCurrentLegend(ALegend, ARect);
  }

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

 private:
  std::unique_ptr<TMapRuntimeInformation> FMapRuntimeInformation;
};
