/*
 * Registers and fills the settings tree of a well drawing and turns a largest diameter into the
 * width of the graphic column. TVClass_Well holds its groups of settings as child objects in
 * numbered slots. The scale object keeps its current values as properties and those of the last
 * SaveParams in plain fields. Both sets go through the same width rule, so a caller can compare
 * the widths before and after a change.
 */
#include "graphics/logs/elements/well_settings.h"

#include <cmath>

#include "graphics/elements/graphic_elementar.h"
#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/well_graphic_options.h"
#include "model/dictionaries/unit_system.h"

// The numbers are the property slots that InitProperties and the accessors in the header use, so
// all of them must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_WellHorScale, TV_Vardok, 265,
                       {1, "Scale", "TV_PropertyWord16"},
                       {2, "UseConstantWide", "TV_PropertyBoolean"},
                       {3, "ConstantWide", "TV_PropertyWord16"},
                       {4, "BoreHolePercent", "TV_PropertyInt16"},
                       {5, "LastGraphicWidth", "TV_PropertyInt16"},
                       {6, "UseCenterAxis", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_WellSourceOptions, TV_Vardok, 266,
                       {1, "WellSource_VersionName", "TV_PropertyString"},
                       {2, "MFrameObjIndex", "TV_PropertyWord16"},
                       {3, "WellSource_Intv", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_Well, TV_Vardok, 263,
                       {2, "WellHorScale", "TVClass_WellHorScale"},
                       {3, "WellSourceOptions", "TVClass_WellSourceOptions"},
                       {4, "WellGraphicOptions", "TVClass_WellGraphicOptions"},
                       {5, "WellText", "TVClass_WellText"},
                       {6, "Piezometers", "TVClass_Piezometers"})

namespace {

// The constant width wins even over a scale of 0; the scale test then keeps the divisor above
// zero. A diameter of 400 with 20 percent and scale 25 gives 400 * 1.2 / 2.5 = 192.
qint32 WellWidth(quint16 AScale, bool AUseConstantWide, quint16 AConstantWide, qint16 APercent, qint32 AMaxDiameter) {
  if (AUseConstantWide) return AConstantWide;
  if (AScale < 1) return 10;
  // Ties go to the even neighbour, as every rounding of the well drawing does.
  return qint32(std::nearbyint(AMaxDiameter * (APercent / 100.0 + 1) / (AScale / 10.0)));
}

}  // namespace

void TVClass_WellHorScale::InitProperties() {
  inherited::InitProperties();
  // Scale 10 makes the divisor 1, so by default one millimetre of diameter is one world unit.
  if (InitProperty<TV_PropertyWord16>(1)) SetScale(10);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyWord16>(3)) SetConstantWide(100);
  InitProperty<TV_PropertyInt16>(4);
  if (InitProperty<TV_PropertyInt16>(5)) SetLastGraphicWidth(-1);
  InitProperty<TV_PropertyByte>(6);
}

// With a saved scale of 0 and the switch off, the previous width is 10 for any diameter until
// SaveParams runs.
void TVClass_WellHorScale::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FOldScale = 0;
  FOldUseConstantWide = false;
  FOldConstantWide = 0;
  FOldBoreHolePercent = 0;
}

// Afterwards the previous width equals the current one for the same diameter, so read the previous
// width before this call.
void TVClass_WellHorScale::SaveParams() {
  FOldScale = Scale();
  FOldUseConstantWide = UseConstantWide();
  FOldConstantWide = ConstantWide();
  FOldBoreHolePercent = BoreHolePercent();
}

// ConstantWide counts even while its switch is off, so true does not prove that the width differs.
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

double TVClass_WellHorScale::GetOutHorScaleUCS(const QString& AUnitsymbol) const {
  const double millimetres = Scale() / 10.0;
  // Preset so that the millimetre value stands when no conversion takes place. Scale 25 is 2.5 mm,
  // which is 0.25 in "cm".
  double result = millimetres;
  if (AUnitsymbol != u"mm" && VardokUnitSystem) VardokUnitSystem->Convert(QStringLiteral("mm"), AUnitsymbol, millimetres, result);
  return result;
}

void TVClass_WellSourceOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyWord16>(2)) SetMFrameObjIndex(1);
  InitProperty<TV_PropertyInt32>(3);
}

void TVClass_Well::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_WellHorScale>(2, 2);
  InitVardokClass<TVClass_WellSourceOptions>(3, 3);
  InitVardokClass<TVClass_WellGraphicOptions>(4, 4);
  InitVardokClass<TVClass_WellText>(5, 5);
  InitVardokClass<TVClass_Piezometers>(6, 6);
}

// Needs the children made in InitProperties: of the objects used here, only Lines() is tested for
// null.
void TVClass_Well::InitHelp() {
  SetHelpClassID(1330);
  WellGraphicOptions()->SetHelpClassID(1338);
  if (TV_Vardok* lines = WellGraphicOptions()->Lines()) lines->SetHelpClassID(1343);
  WellText()->SetHelpClassID(1341);
  Piezometers()->SetHelpClassID(1357);
}

// Defined here, where the full class is included; the header only declares its name.
TVClass_WellGraphicOptions* TVClass_Well::WellGraphicOptions() const {
  return GetObjectAs<TVClass_WellGraphicOptions>(4);
}

void TVClass_Well::TreeViewUI_CreateChildNodes() {
  AddGraphicScaleNode(*this, 1333);
  for (TV_Vardok* child : std::initializer_list<TV_Vardok*>{WellHorScale(), WellSourceOptions(), WellGraphicOptions(),
                                                             WellText(), Piezometers()})
    TreeViewUI_AddChildClass(child);
}

// The translation type is read from the graphic options at each call, so those must exist by then.
void TVClass_Well::LoadSgnSymTabs() { LoadSgnSymTabsOfTRC(WellGraphicOptions()->WellTRC()); }
