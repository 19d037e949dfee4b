#include "graphics/logs/elements/well_settings.h"

#include <cmath>

VARDOK_IMPLEMENT_CLASS(TVClass_WellHorScale, TV_Vardok, 265,
                       {1, "Scale", "TV_PropertyWord16"},
                       {2, "UseConstantWide", "TV_PropertyBoolean"},
                       {3, "ConstantWide", "TV_PropertyWord16"},
                       {4, "BoreHolePercent", "TV_PropertyInt16"},
                       {5, "LastGraphicWidth", "TV_PropertyInt16"},
                       {6, "UseCenterAxis", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_Well, TV_Vardok, 263, {2, "WellHorScale", "TVClass_WellHorScale"})

namespace {

qint32 WellWidth(quint16 AScale, bool AUseConstantWide, quint16 AConstantWide, qint16 APercent, qint32 AMaxDiameter) {
  if (AUseConstantWide) return AConstantWide;
  if (AScale < 1) return 10;
  // Ties go to the even neighbour, as every rounding of the well drawing does.
  return qint32(std::nearbyint(AMaxDiameter * (APercent / 100.0 + 1) / (AScale / 10.0)));
}

}  // namespace

void TVClass_WellHorScale::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord16>(1)) SetScale(10);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyWord16>(3)) SetConstantWide(100);
  InitProperty<TV_PropertyInt16>(4);
  if (InitProperty<TV_PropertyInt16>(5)) SetLastGraphicWidth(-1);
  InitProperty<TV_PropertyByte>(6);
}

void TVClass_WellHorScale::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FOldScale = 0;
  FOldUseConstantWide = false;
  FOldConstantWide = 0;
  FOldBoreHolePercent = 0;
}

void TVClass_WellHorScale::SaveParams() {
  FOldScale = Scale();
  FOldUseConstantWide = UseConstantWide();
  FOldConstantWide = ConstantWide();
  FOldBoreHolePercent = BoreHolePercent();
}

bool TVClass_WellHorScale::ParamsChanged() const {
  return FOldScale != Scale() || FOldUseConstantWide != UseConstantWide() || FOldConstantWide != ConstantWide() ||
         FOldBoreHolePercent != BoreHolePercent();
}

qint32 TVClass_WellHorScale::CalculateCurrentWidth(qint32 AMaxDiameter) const {
  return WellWidth(Scale(), UseConstantWide(), ConstantWide(), BoreHolePercent(), AMaxDiameter);
}

qint32 TVClass_WellHorScale::CalculatePreviousWidth(qint32 AMaxDiameter) const {
  return WellWidth(FOldScale, FOldUseConstantWide, FOldConstantWide, FOldBoreHolePercent, AMaxDiameter);
}

void TVClass_Well::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_WellHorScale>(2, 2);
}
