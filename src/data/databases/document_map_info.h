#pragma once
// The display information of a map document drawn inside a picture element: it
// joins the element's map layout (user extent or centre, limit rounding, placement
// of scale bar, north arrow and legend) and the map document (print extent, units,
// EPSG code) and computes the extent to show, the map's rectangle inside the
// element and the map scale. Owned by its document item; never stored.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include "core/collections.h"
#include "drawing/vore_map_interfaces.h"

class TV_Vardok;

class TADC_VOREMapInfo : public TObject, public IVardokVOREMapInfo {
 public:
  // Neither connection is owned; connecting again replaces the reference.
  void ConnectMap(TV_Vardok* AVardokMap) { FVardokMap = AVardokMap; }
  void ConnectLayout(TV_Vardok* AMapLayout) { FEGIS_MapLayout = AMapLayout; }
  TV_Vardok* VORE_MapLayout() const { return FEGIS_MapLayout; }
  TV_Vardok* VardokMap() const { return FVardokMap; }

  TGIS_Extent PrintExtent;
  // Element units (1/100 cm); set by RecalcMapLayoutRect.
  QRect MapLayoutRect{0, 0, 0, 0};
  bool UseScreenBuffer = true;

  bool DrawNorthArrow() const;
  bool DrawScalebar() const;
  qint32 ScalebarX1Pos() const;
  qint32 ScalebarY1Pos() const;
  qint32 ScalebarWidth() const override;
  bool DrawLegend() const;
  qint32 LegendXPos() const;
  qint32 LegendYPos() const;
  qint32 LegendXWide() const;
  bool UseUserExtent() const;
  TGIS_Extent UserExtent() const;
  bool UseUserCenter() const;
  TGIS_Extent UserCenter() const;
  bool RoundMapLimits() const;
  double RoundStep() const;
  TGIS_Extent PRINT_MapExtent() const override;
  QString PRINT_MapUnits() const override;
  qint32 PRINT_MapEPSG() const override;

  bool HasUserExtent() const;
  bool HasUserCenter() const;
  double CheckRoundExtentMin(double Value) const;
  double CheckRoundExtentMax(double Value) const;
  TGIS_Extent DisplayExtent() const override;
  double GetCenterX() const;
  double GetCenterY() const;
  double MapScale() const override;
  void RecalcMapLayoutRect(const QRect& AElementExtRect) override;
  void SetMapLayoutWidth(qint32 AWidth) override { MapLayoutRect.setWidth(AWidth); }
  // The size in element units the display extent takes at 1 : AScale; scale 0
  // leaves the outputs as they are.
  void CalculateScaleSize(double AScale, qint32& Width, qint32& Height) const override;
  QRect GetMapLayoutRect() const override { return MapLayoutRect; }
  void SetUseScreenBuffer(bool AUse) override { UseScreenBuffer = AUse; }

 private:
  IVardokVOREMapLayout* Layout() const;
  IVardokVOREMapPrint* Map() const;
  TV_Vardok* FEGIS_MapLayout = nullptr;
  TV_Vardok* FVardokMap = nullptr;
};
