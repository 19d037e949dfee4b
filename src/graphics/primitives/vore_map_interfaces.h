#pragma once
// What a map layout and a map document offer to the display information of a map
// document drawn inside a picture: the layout's placement of scale bar, north arrow
// and legend and its extent settings, the map's print extent, units and EPSG code.

#include <QString>
#include <QtGlobal>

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

 protected:
  ~IVardokVOREMapLayout() = default;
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
