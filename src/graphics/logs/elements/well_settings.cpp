#include "graphics/logs/elements/well_settings.h"

#include <cmath>

#include "graphics/elements/graphic_elementar.h"
#include "graphics/logs/elements/log_settings_common.h"
#include "graphics/primitives/font.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/well_graphic_options.h"
#include "model/dictionaries/unit_system.h"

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
VARDOK_IMPLEMENT_CLASS(TVClass_WellTableText, TV_Vardok, 269,
                       {1, "DrawText", "TV_PropertyBoolean"},
                       {2, "TextType", "TV_PropertyByte"},
                       {3, "TextMacro", "TV_PropertyString"},
                       {4, "TickAlign", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_WellText, TV_Vardok, 270,
                       {1, "WellTextOptions", "TVClass_WellTextOptions"},
                       {2, "Schriftart", "TVClass_Font"},
                       {3, "TextBorehole", "TVClass_WellTableText"},
                       {4, "TextBackfill", "TVClass_WellTableText"},
                       {5, "TextWellDesign", "TVClass_WellTableText"},
                       {6, "TextSpecial", "TVClass_WellTableText"},
                       {7, "TextFilter", "TVClass_WellTableText"},
                       {8, "TextTicks", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_Piezometers, TV_Vardok, 272)
VARDOK_IMPLEMENT_CLASS(TVClass_Well, TV_Vardok, 263,
                       {2, "WellHorScale", "TVClass_WellHorScale"},
                       {3, "WellSourceOptions", "TVClass_WellSourceOptions"},
                       {4, "WellGraphicOptions", "TVClass_WellGraphicOptions"},
                       {5, "WellText", "TVClass_WellText"},
                       {6, "Piezometers", "TVClass_Piezometers"})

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

double TVClass_WellHorScale::GetOutHorScaleUCS(const QString& AUnitsymbol) const {
  const double millimetres = Scale() / 10.0;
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

void TVClass_Well::InitHelp() {
  SetHelpClassID(1330);
  WellGraphicOptions()->SetHelpClassID(1338);
  if (TV_Vardok* lines = WellGraphicOptions()->Lines()) lines->SetHelpClassID(1343);
  WellText()->SetHelpClassID(1341);
  Piezometers()->SetHelpClassID(1357);
}

TVClass_WellGraphicOptions* TVClass_Well::WellGraphicOptions() const {
  return GetObjectAs<TVClass_WellGraphicOptions>(4);
}

void TVClass_Well::TreeViewUI_CreateChildNodes() {
  AddGraphicScaleNode(*this, 1333);
  for (TV_Vardok* child : std::initializer_list<TV_Vardok*>{WellHorScale(), WellSourceOptions(), WellGraphicOptions(),
                                                             WellText(), Piezometers()})
    TreeViewUI_AddChildClass(child);
}

void TVClass_Well::LoadSgnSymTabs() { LoadSgnSymTabsOfTRC(WellGraphicOptions()->WellTRC()); }

// ---- Well texts ----------------------------------------------------------------------------------

namespace {
// The table texts by identity 3 to 7: their names and table types.
constexpr quint16 kTableTextNames[] = {1132, 1133, 1134, 1135, 1136};
}  // namespace

void TVClass_WellTableText::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, true);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
}

quint8 TVClass_WellTableText::TabType() const {
  const quint8 ident = Ident();
  return ident >= 3 && ident <= 7 ? quint8(ident + 1) : 0;
}

QString TVClass_WellTableText::GetUserClassName() const {
  const quint8 ident = Ident();
  return GetMsgText(ident >= 3 && ident <= 7 ? kTableTextNames[ident - 3] : 1136);
}

void* TVClass_WellTableText::GetFrameInfoHandler() { return GetParentClass(TVClass_GraphicElementar::StaticClass()); }

void TVClass_WellText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_WellTextOptions>(1);
  InitVardokClass<TVClass_Font>(2);
  for (quint8 ident = 3; ident <= 7; ++ident) InitVardokClass<TVClass_WellTableText>(ident, ident - 2);
  InitVardokClass<TVClass_Line>(8, 6);
}

void TVClass_WellText::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_Font* font = Schriftart();
  if (!font) return;
  for (TVClass_WellTableText* text : {TextBorehole(), TextBackfill(), TextWellDesign(), TextSpecial(), TextFilter()})
    if (text) font->CheckCyrillicProperty(text, 3);
}

TVClass_WellTextOptions* TVClass_WellText::WellTextOptions() const { return GetObjectAs<TVClass_WellTextOptions>(1); }

TVClass_Font* TVClass_WellText::Schriftart() const { return GetObjectAs<TVClass_Font>(2); }

TVClass_Line* TVClass_WellText::TextTicks() const { return GetObjectAs<TVClass_Line>(8); }

bool TVClass_WellText::DataTextOn() const {
  const TVClass_WellTextOptions* options = WellTextOptions();
  if (!options || !options->DrawData()) return false;
  for (const TVClass_WellTableText* text : {TextBorehole(), TextBackfill(), TextWellDesign(), TextSpecial(), TextFilter()})
    if (text && text->DrawText()) return true;
  return false;
}
