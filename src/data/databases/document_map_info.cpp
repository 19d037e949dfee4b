/*
 * Combines the settings of a map layout with the print data of a map to find the extent to show
 * and its size in the element. Both sides are reached through interface casts, and the accessors
 * fall back to neutral values while one is not connected. DisplayExtent makes the choice that
 * centre, scale and layout rectangle build on. MapScale also reads MapLayoutRect, so
 * RecalcMapLayoutRect has to run first.
 */
#include "data/databases/document_map_info.h"

#include <cmath>

#include "core/real_numbers.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

namespace {
// Missing limits count as lower than any number.
bool Less(double a, double b) { return CompareReals(a, b) < 0; }

// Values TryRound refuses become 0; values beyond 32 bits are held at the nearest limit.
qint32 RoundInt(double v) {
  qint64 r = 0;
  return TryRound(v, r) ? qint32(std::clamp<qint64>(r, INT32_MIN, INT32_MAX)) : 0;
}

double TruncReal(double v) { return std::isfinite(v) ? std::trunc(v) : v; }
}  // namespace

// The cast goes across to the interface, so an object that does not implement it counts as not
// connected.
IVardokVOREMapLayout* TADC_VOREMapInfo::Layout() const {
  return FEGIS_MapLayout ? dynamic_cast<IVardokVOREMapLayout*>(FEGIS_MapLayout) : nullptr;
}

IVardokVOREMapPrint* TADC_VOREMapInfo::Map() const {
  return FVardokMap ? dynamic_cast<IVardokVOREMapPrint*>(FVardokMap) : nullptr;
}

bool TADC_VOREMapInfo::DrawNorthArrow() const { return Layout() && Layout()->NORTHARROW_DrawNorthArrow(); }
bool TADC_VOREMapInfo::DrawScalebar() const { return Layout() && Layout()->SCALEBAR_DrawScaleBar(); }
qint32 TADC_VOREMapInfo::ScalebarX1Pos() const {
  return Layout() ? Layout()->SCALEBAR_X1() + MapLayoutRect.left() : 0;
}
qint32 TADC_VOREMapInfo::ScalebarY1Pos() const { return Layout() ? Layout()->SCALEBAR_Y1() + MapLayoutRect.top() : 0; }
// The width is a percentage of the map rectangle: 25 percent of 800 units gives 200.
qint32 TADC_VOREMapInfo::ScalebarWidth() const {
  return Layout() ? RoundInt(Layout()->SCALEBAR_WidthPercent() / 100.0 * MapLayoutRect.width()) : 0;
}
bool TADC_VOREMapInfo::DrawLegend() const { return Layout() && Layout()->LEGEND_DrawLegend(); }
qint32 TADC_VOREMapInfo::LegendXPos() const { return Layout() ? Layout()->LEGEND_X1() + MapLayoutRect.left() : 0; }
qint32 TADC_VOREMapInfo::LegendYPos() const { return Layout() ? Layout()->LEGEND_Y1() + MapLayoutRect.top() : 0; }
qint32 TADC_VOREMapInfo::LegendXWide() const { return Layout() ? Layout()->LEGEND_XWide() : 0; }
bool TADC_VOREMapInfo::UseUserExtent() const { return Layout() && Layout()->EXTENT_UseUserExtent(); }
TGIS_Extent TADC_VOREMapInfo::UserExtent() const { return Layout() ? Layout()->EXTENT_UserExtent() : TGIS_Extent{}; }
bool TADC_VOREMapInfo::UseUserCenter() const { return Layout() && Layout()->EXTENT_UseUserCenter(); }
TGIS_Extent TADC_VOREMapInfo::UserCenter() const {
  return Layout() ? Layout()->EXTENT_UserCenterExtent() : TGIS_Extent{};
}
bool TADC_VOREMapInfo::RoundMapLimits() const { return Layout() ? Layout()->EXTENT_RoundMapLimits() : true; }
double TADC_VOREMapInfo::RoundStep() const { return Layout() ? Layout()->EXTENT_RoundStep() : 1000; }
TGIS_Extent TADC_VOREMapInfo::PRINT_MapExtent() const { return Map() ? Map()->PRINT_MapExtent() : TGIS_Extent{}; }
QString TADC_VOREMapInfo::PRINT_MapUnits() const { return Map() ? Map()->PRINT_MapUnits() : QString(); }
qint32 TADC_VOREMapInfo::PRINT_MapEPSG() const { return Map() ? Map()->PRINT_MapEPSG() : 0; }

bool TADC_VOREMapInfo::HasUserExtent() const {
  if (!UseUserExtent()) return false;
  const TGIS_Extent e = UserExtent();
  return Less(e.XMin, e.XMax) && Less(e.YMin, e.YMax);
}

bool TADC_VOREMapInfo::HasUserCenter() const {
  if (!UseUserCenter()) return false;
  const TGIS_Extent e = UserCenter();
  return Less(e.XMin, e.XMax) && Less(e.YMin, e.YMax);
}

// Cuts to a multiple of the step: with step 1000, 2600 becomes 2000. A step that is not above zero
// turns rounding off.
double TADC_VOREMapInfo::CheckRoundExtentMin(double Value) const {
  const double s = RoundStep();
  if (!RoundMapLimits() || !(s > 0)) return Value;
  return TruncReal(Value / s) * s;
}

// With step 1000, 2600 becomes 3000. Subtracting 1 first keeps an exact limit in place: 3000 gives
// 2 full steps plus one, again 3000.
double TADC_VOREMapInfo::CheckRoundExtentMax(double Value) const {
  const double s = RoundStep();
  if (!RoundMapLimits() || !(s > 0)) return Value;
  return TruncReal((Value - 1) / s) * s + s;
}

// A valid user extent wins over a user centre, and the print extent is the last choice. The centre
// extent is returned unrounded.
TGIS_Extent TADC_VOREMapInfo::DisplayExtent() const {
  if (HasUserCenter() && !HasUserExtent()) return UserCenter();
  const TGIS_Extent e = HasUserExtent() ? UserExtent() : PRINT_MapExtent();
  return TGIS_Extent{CheckRoundExtentMin(e.XMin), CheckRoundExtentMin(e.YMin), CheckRoundExtentMax(e.XMax),
                     CheckRoundExtentMax(e.YMax)};
}

double TADC_VOREMapInfo::GetCenterX() const {
  const TGIS_Extent e = DisplayExtent();
  return e.XMin + (e.XMax - e.XMin) / 2;
}

double TADC_VOREMapInfo::GetCenterY() const {
  const TGIS_Extent e = DisplayExtent();
  return e.YMin + (e.YMax - e.YMin) / 2;
}

double TADC_VOREMapInfo::MapScale() const {
  const TGIS_Extent e = DisplayExtent();
  return CalcRoundedScale(e.XMax - e.XMin, MapLayoutRect.width());
}

void TADC_VOREMapInfo::RecalcMapLayoutRect(const QRect& AElementExtRect) {
  const TGIS_Extent e = DisplayExtent();
  // Only width and height enter the fitting, so the map's position in the world has no influence
  // on the rectangle.
  const double w = e.XMax - e.XMin, h = e.YMax - e.YMin;
  const TWO_System world(0, h, w, 0, AElementExtRect.left(), RectBottom(AElementExtRect), RectRight(AElementExtRect),
                         AElementExtRect.top(), WO_Fitting, Center);
  MapLayoutRect = world.ViewPortRectangle();
}

void TADC_VOREMapInfo::CalculateScaleSize(double AScale, qint32& Width, qint32& Height) const {
  if (AScale == 0) return;
  const TGIS_Extent e = DisplayExtent();
  // Dividing by 10000 turns metres into 1/100 cm: 2500 m at 1 : 25000 is 2500 / 2.5 = 1000 units,
  // or 10 cm.
  Width = RoundInt((e.XMax - e.XMin) / (AScale / 10000));
  Height = RoundInt((e.YMax - e.YMin) / (AScale / 10000));
}
