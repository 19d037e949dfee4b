#pragma once
// What a map layout and a map document offer to the display information of a map
// document drawn inside a picture: the layout's placement of scale bar, north arrow
// and legend and its extent settings, the map's print extent, units and EPSG code.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/collections.h"

class TVClass_VORE_MapLayoutExtent;
class TVClass_SitePlanFrames;
class TVClass_VORE_MapNorthArrow;
class TVClass_VORE_MapScaleBar;
class TVClass_VORE_MapLegend;
class TVClass_VORE_OverlayManager;

// The GIS kernel's extent: four reals.
struct TGIS_Extent {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

class IVardokVOREMapLayout {
 public:
  static constexpr const char* IID = "{5B0C6E47-1F0B-4E33-9C7A-2A41C8D3E6F1}";
  virtual bool SCALEBAR_DrawScaleBar() = 0;
  virtual bool NORTHARROW_DrawNorthArrow() = 0;
  virtual qint32 SCALEBAR_X1() = 0;
  virtual qint32 SCALEBAR_Y1() = 0;
  virtual qint32 SCALEBAR_WidthPercent() = 0;
  virtual bool LEGEND_DrawLegend() = 0;
  virtual qint32 LEGEND_X1() = 0;
  virtual qint32 LEGEND_Y1() = 0;
  virtual qint32 LEGEND_XWide() = 0;
  virtual bool EXTENT_UseUserExtent() = 0;
  virtual bool EXTENT_UseUserCenter() = 0;
  virtual TGIS_Extent EXTENT_UserExtent() = 0;
  virtual TGIS_Extent EXTENT_UserCenterExtent() = 0;
  virtual bool EXTENT_RoundMapLimits() = 0;
  virtual double EXTENT_RoundStep() = 0;
  virtual TVClass_VORE_MapLayoutExtent* MapLayout_Extent() = 0;
  virtual class TMapRuntimeInformation* MapLayout_RuntimeInformation() = 0;
  virtual TVClass_SitePlanFrames* MapLayout_SitePlanFrames() = 0;
  virtual TVClass_VORE_MapNorthArrow* MapLayout_NorthArrow() = 0;
  virtual TVClass_VORE_MapScaleBar* MapLayout_ScaleBar() = 0;
  virtual TVClass_VORE_MapLegend* MapLayout_Legend() = 0;
  virtual TVClass_VORE_OverlayManager* MapLayout_OverlayManager() = 0;
  // The north arrow's angle (degrees) and the point the map turns about for the extent.
  virtual qint32 NORTHARROW_Angle() = 0;
  virtual bool NORTHARROW_GetRotationPoint(const TGIS_Extent& AExtent, double& X, double& Y) = 0;
  // Hands the map's legend and its rectangle to the layout's legend settings.
  virtual void LEGEND_ConnectCurrentLegend(class TVardokVORELegend* ALegend, const QRect& ARect) = 0;

 protected:
  ~IVardokVOREMapLayout() = default;
};

// What a map layout keeps in memory beside its stored settings, never stored: the map
// layers that may carry portal links and the layout's simple links (owned).
class TMapRuntimeInformation {
 public:
  QStringList PossiblePortalLinkLayers;
  TVardokObjectCollection& SimpleLinks() { return FSimpleLinks; }

 private:
  TVardokObjectCollection FSimpleLinks;
};

class IVardokVOREMapPrint {
 public:
  static constexpr const char* IID = "{9E3A1D52-7C64-4B8F-A0E2-3F5D9B7C1A84}";
  virtual TGIS_Extent PRINT_MapExtent() = 0;
  virtual QString PRINT_MapUnits() = 0;
  virtual qint32 PRINT_MapEPSG() = 0;

 protected:
  ~IVardokVOREMapPrint() = default;
};

// The display information of a map drawn inside a picture element, as the layout's
// elements read it: the extent shown, the map's rectangle inside the element (1/100 cm),
// the scale and the map's print settings.
class IVardokVOREMapInfo {
 public:
  virtual TGIS_Extent DisplayExtent() const = 0;
  virtual TGIS_Extent PRINT_MapExtent() const = 0;
  virtual QString PRINT_MapUnits() const = 0;
  virtual qint32 PRINT_MapEPSG() const = 0;
  virtual QRect GetMapLayoutRect() const = 0;
  virtual void RecalcMapLayoutRect(const QRect& AElementExtRect) = 0;
  virtual void SetMapLayoutWidth(qint32 AWidth) = 0;
  virtual qint32 ScalebarWidth() const = 0;
  virtual double MapScale() const = 0;
  virtual void CalculateScaleSize(double AScale, qint32& Width, qint32& Height) const = 0;
  virtual void SetUseScreenBuffer(bool AUse) = 0;

 protected:
  ~IVardokVOREMapInfo() = default;
};
