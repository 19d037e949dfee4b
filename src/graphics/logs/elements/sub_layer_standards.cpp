/*
 * Holds the settings tree for sub-layers drawn under several standards. The root stores the chosen
 * standard and owns a settings branch for each family of standards, so changing the standard only
 * changes which branch is read. Callers ask the root for area or symbol values; it maps the
 * standard to a branch and reads property numbers common to the branch classes, giving false, 0 or
 * null where the standard has no such branch. The standard is found from an object-type code in a
 * fixed table, which also feeds the chooser's list. The children must exist before help ids are
 * set.
 */
#include "graphics/logs/elements/sub_layer_standards.h"

#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"

// One property layout for the five area classes. The root reads areas through a plain TV_Vardok
// pointer by these numbers, so a class with another order would return wrong values without any
// compile error.
#define VARDOK_SUBLAYER_AREA_ATTRIBUTES                \
  {1, "DrawLayers", "TV_PropertyBoolean"},             \
      {2, "LayerSignLevel", "TVClass_LayerSignLevel"}, \
      {3, "LayerBorders", "TVClass_LayerBorders"}, {4, "XOffset", "TV_PropertyInt16"}
// The layout of both symbol classes. XOffset is number 5 here but 4 in the area layout, so the
// numbers of the two groups must not be mixed.
#define VARDOK_SUBLAYER_SYMBOL_ATTRIBUTES                                                               \
  {1, "DrawSymbols", "TV_PropertyBoolean"}, {2, "SymbolSignOutLine", "TVClass_SignOutLine"},            \
      {3, "XWide", "TV_PropertyInt16"}, {4, "YWide", "TV_PropertyInt16"}, {5, "XOffset", "TV_PropertyInt16"}

// The classes built from the two lists differ only in name and class number here; their differing
// defaults are passed in by the implementation macros further down.
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersWUMPLayers, TV_Vardok, 234, VARDOK_SUBLAYER_AREA_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG1Layers, TV_Vardok, 273, VARDOK_SUBLAYER_AREA_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG3Layers, TV_Vardok, 592, VARDOK_SUBLAYER_AREA_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersR1Layers, TV_Vardok, 609, VARDOK_SUBLAYER_AREA_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersZ1Layers, TV_Vardok, 628, VARDOK_SUBLAYER_AREA_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersWUMPSymbols, TV_Vardok, 235, VARDOK_SUBLAYER_SYMBOL_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersZ1Symbols, TV_Vardok, 627, VARDOK_SUBLAYER_SYMBOL_ATTRIBUTES)
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersWUMP, TV_Vardok, 233,
                       {1, "SubLayersWUMPSymbols", "TVClass_SubLayersWUMPSymbols"},
                       {2, "SubLayersWUMPLayers", "TVClass_SubLayersWUMPLayers"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersZ1, TV_Vardok, 629,
                       {1, "SubLayersZ1Symbols", "TVClass_SubLayersZ1Symbols"},
                       {2, "SubLayersZ1Layers", "TVClass_SubLayersZ1Layers"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG3, TV_Vardok, 591, {1, "SubLayersG3Layers", "TVClass_SubLayersG3Layers"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersR1, TV_Vardok, 608, {1, "SubLayersR1Layers", "TVClass_SubLayersR1Layers"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersKORVALParams, TV_Vardok, 237,
                       {1, "MaxAnzahl", "TV_PropertyByte"},
                       {2, "MinProzent", "TV_PropertyByte"},
                       {3, "MinBlockHeight", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersKORVALLines, TV_Vardok, 238,
                       {1, "Wechselfolge", "TVClass_Line"},
                       {2, "Abfolge", "TVClass_Line"},
                       {3, "Mischgestein", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersKORVAL, TV_Vardok, 239,
                       {1, "SubLayersKORVALParams", "TVClass_SubLayersKORVALParams"},
                       {2, "SubLayersKORVALLines", "TVClass_SubLayersKORVALLines"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG1InterbeddingParams, TV_Vardok, 606,
                       {1, "MaxAnzahl", "TV_PropertyByte"},
                       {2, "MinBlockHeight", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG1InterbeddingLines, TV_Vardok, 607, {1, "Wechselfolge", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG1Interbedding, TV_Vardok, 605,
                       {1, "SubLayersG1InterbeddingParams", "TVClass_SubLayersG1InterbeddingParams"},
                       {2, "SubLayersG1InterbeddingLines", "TVClass_SubLayersG1InterbeddingLines"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayersG1, TV_Vardok, 274,
                       {1, "SubLayersG1Layers", "TVClass_SubLayersG1Layers"},
                       {2, "SubLayersG1Interbedding", "TVClass_SubLayersG1Interbedding"})
VARDOK_IMPLEMENT_CLASS(TVClass_SubLayers, TV_Vardok, 193,
                       {1, "DrawSubLayers", "TV_PropertyBoolean"},
                       {2, "ConfigType", "TV_PropertyByte"},
                       {3, "SubLayersWUMP", "TVClass_SubLayersWUMP"},
                       {4, "SubLayersKORVAL", "TVClass_SubLayersKORVAL"},
                       {5, "SubLayersG1", "TVClass_SubLayersG1"},
                       {6, "SubLayersG3", "TVClass_SubLayersG3"},
                       {7, "SubLayersR1", "TVClass_SubLayersR1"},
                       {8, "SubLayersZ1", "TVClass_SubLayersZ1"})

#undef VARDOK_SUBLAYER_AREA_ATTRIBUTES
#undef VARDOK_SUBLAYER_SYMBOL_ATTRIBUTES

namespace {

// The four area properties with the border styles of a new LayerBorders child.
void InitAreaProperties(TV_Vardok& AArea, quint8 ASidesStyle, quint8 ABoundariesStyle) {
  // Drawing is on for a new area, while the root's own DrawSubLayers starts off, so a new tree
  // still shows no area node until that is switched on.
  InitBoolean(AArea, 1, true);
  AArea.InitVardokClass<TVClass_LayerSignLevel>(2, 1);
  // True only for a child created just now, so border styles from a loaded tree are not reset. The
  // child is then fetched by its number to set the styles.
  if (AArea.InitVardokClass<TVClass_LayerBorders>(3, 2)) {
    auto* borders = AArea.GetObjectAs<TVClass_LayerBorders>(3);
    borders->Sides()->SetStyle(ASidesStyle);
    borders->Boundaries()->SetStyle(ABoundariesStyle);
  }
  // No default is written for the offset, unlike for the symbols, whose offset comes in as a
  // parameter.
  AArea.InitProperty<TV_PropertyInt16>(4);
}

// Sets up the properties common to both symbol classes; the starting offset is the one value in
// which they differ, 80 for WUMP and 0 for Z1.
void InitSymbolProperties(TV_Vardok& ASymbols, qint16 AXOffset) {
  InitBoolean(ASymbols, 1, true);
  // The outline is prepared just once, on creation; doing it on each load could replace what the
  // user has stored.
  if (ASymbols.InitVardokClass<TVClass_SignOutLine>(2))
    ASymbols.GetObjectAs<TVClass_SignOutLine>(2)->PrepareSymbolSignOutLine();
  // Width and height both start at 40, each tested on its own, so a tree that stores only the
  // width 60 ends up with 60 by 40.
  if (ASymbols.InitProperty<TV_PropertyInt16>(3)) ASymbols.SetPVInt16(3, 40);
  if (ASymbols.InitProperty<TV_PropertyInt16>(4)) ASymbols.SetPVInt16(4, 40);
  if (ASymbols.InitProperty<TV_PropertyInt16>(5)) ASymbols.SetPVInt16(5, AXOffset);
}

// A line child whose new style differs from a new line's 1.
void InitLine(TV_Vardok& AOwner, quint8 AIdent, quint8 AStyle, qint32 ASortID = -1) {
  // The style is set only on a line created here, so a loaded line keeps its own. ASortID is
  // passed through, with -1 when the caller gives none.
  if (AOwner.InitVardokClass<TVClass_Line>(AIdent, ASortID)) AOwner.GetObjectAs<TVClass_Line>(AIdent)->SetStyle(AStyle);
}

// An area node's help, with those of its sign levels and borders.
void SetAreaHelp(TV_Vardok* AArea) {
  // Works for any of the five area classes because sign levels and borders are numbers 2 and 3 in
  // each. Neither the node nor its children are checked for null.
  AArea->SetHelpClassID(3129);
  AArea->GetObjectAs<TVClass_LayerSignLevel>(2)->SetHelpClassID(3136);
  AArea->GetObjectAs<TVClass_LayerBorders>(3)->SetHelpClassID(3138);
}

// Number 2 is the outline in both symbol classes, but the sign levels in an area class, so this
// must be given symbol nodes only.
void SetSymbolHelp(TV_Vardok* ASymbols) {
  ASymbols->SetHelpClassID(3128);
  ASymbols->GetObjectAs<TVClass_SignOutLine>(2)->SetHelpClassID(3130);
}

// Ties an object-type code to its standard. With listed false a code is still recognised when a
// descriptor is looked up but is not offered in the chooser, as with GTBORLOG, which counts as
// slcft_g1.
struct TStandardCode {
  const char* code;
  TSubLayerConfigType standard;
  bool listed;
};

// The object-type codes of the standards, in the order of the chooser's list.
constexpr TStandardCode kStandardCodes[] = {
    {"ABDBWUMP", slcft_wump, true},     {"TIRBOLK", slcft_wump, true},
    {"BOKORVAL", slcft_korval, true},   {"G1BORLOG", slcft_g1, true},
    {"GTBORLOG", slcft_g1, false},      {"UGBORLOG", slcft_g1, false},
    {"G3BORLOG", slcft_g3, true},       {"MEBORLOG", slcft_me, true},
    {"R1BORLOG", slcft_r1, true},       {"Z1BORLOG", slcft_z1, true},
    {"YEMENOBJ", slcft_jemen, true},    {"ENISOBOR", slcft_ENISO, true},
    {"ENISO002", slcft_ENISO002, true}, {"OENB4400", slcft_OENB4400, true},
    {"HOPRAX", slcft_sep3, true},       {"ABDBSEP3", slcft_sep3, true},
};

// Names the six standards that share the Z1 branch. AreaSettings and SymbolSettings both rely on
// it, so a standard added here gets areas and symbols at once, while one left out has no symbols
// unless it is slcft_wump.
bool IsZ1Group(TSubLayerConfigType AType) {
  switch (AType) {
    case slcft_z1:
    case slcft_jemen:
    case slcft_ENISO:
    case slcft_sep3:
    case slcft_OENB4400:
    case slcft_ENISO002:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- Areas and symbols ----------------------------------------------------------------------

#define VARDOK_SUBLAYER_AREA_IMPL(Class, Sides, Boundaries)                                                   \
  void Class::InitProperties() {                                                                              \
    inherited::InitProperties();                                                                              \
    InitAreaProperties(*this, Sides, Boundaries);                                                             \
  }                                                                                                           \
  TVClass_LayerSignLevel* Class::LayerSignLevel() const { return GetObjectAs<TVClass_LayerSignLevel>(2); } \
  TVClass_LayerBorders* Class::LayerBorders() const { return GetObjectAs<TVClass_LayerBorders>(3); }

// The two numbers are the styles a new area gives its side lines and its boundary lines, in that
// order: G1 starts with sides 1 and boundaries 0, WUMP and Z1 the other way round, G3 and R1 with
// 0 for both.
VARDOK_SUBLAYER_AREA_IMPL(TVClass_SubLayersWUMPLayers, 0, 1)
VARDOK_SUBLAYER_AREA_IMPL(TVClass_SubLayersG1Layers, 1, 0)
VARDOK_SUBLAYER_AREA_IMPL(TVClass_SubLayersG3Layers, 0, 0)
VARDOK_SUBLAYER_AREA_IMPL(TVClass_SubLayersR1Layers, 0, 0)
VARDOK_SUBLAYER_AREA_IMPL(TVClass_SubLayersZ1Layers, 0, 1)
#undef VARDOK_SUBLAYER_AREA_IMPL

#define VARDOK_SUBLAYER_SYMBOL_IMPL(Class, XOffsetDefault)                                                          \
  void Class::InitProperties() {                                                                                   \
    inherited::InitProperties();                                                                                   \
    InitSymbolProperties(*this, XOffsetDefault);                                                                   \
  }                                                                                                                \
  TVClass_SignOutLine* Class::SymbolSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }           \
  void Class::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(SymbolSignOutLine()); }

VARDOK_SUBLAYER_SYMBOL_IMPL(TVClass_SubLayersWUMPSymbols, 80)
VARDOK_SUBLAYER_SYMBOL_IMPL(TVClass_SubLayersZ1Symbols, 0)
#undef VARDOK_SUBLAYER_SYMBOL_IMPL

// ---- Standard containers --------------------------------------------------------------------

void TVClass_SubLayersWUMP::InitProperties() {
  inherited::InitProperties();
  // The first argument is the property number that the getters below use, the second the sort id;
  // here they happen to be equal.
  InitVardokClass<TVClass_SubLayersWUMPSymbols>(1, 1);
  InitVardokClass<TVClass_SubLayersWUMPLayers>(2, 2);
}
TVClass_SubLayersWUMPSymbols* TVClass_SubLayersWUMP::SubLayersWUMPSymbols() const {
  return GetObjectAs<TVClass_SubLayersWUMPSymbols>(1);
}
TVClass_SubLayersWUMPLayers* TVClass_SubLayersWUMP::SubLayersWUMPLayers() const {
  return GetObjectAs<TVClass_SubLayersWUMPLayers>(2);
}

void TVClass_SubLayersZ1::InitProperties() {
  inherited::InitProperties();
  // Same shape as the WUMP container, but this branch serves every standard in IsZ1Group, so a
  // changed default reaches all six.
  InitVardokClass<TVClass_SubLayersZ1Symbols>(1, 1);
  InitVardokClass<TVClass_SubLayersZ1Layers>(2, 2);
}
TVClass_SubLayersZ1Symbols* TVClass_SubLayersZ1::SubLayersZ1Symbols() const {
  return GetObjectAs<TVClass_SubLayersZ1Symbols>(1);
}
TVClass_SubLayersZ1Layers* TVClass_SubLayersZ1::SubLayersZ1Layers() const {
  return GetObjectAs<TVClass_SubLayersZ1Layers>(2);
}

void TVClass_SubLayersG3::InitProperties() {
  inherited::InitProperties();
  // Only areas exist here, so SymbolSettings has no case for this branch. AreaSettings uses it for
  // slcft_me as well as slcft_g3.
  InitVardokClass<TVClass_SubLayersG3Layers>(1, 1);
}
TVClass_SubLayersG3Layers* TVClass_SubLayersG3::SubLayersG3Layers() const {
  return GetObjectAs<TVClass_SubLayersG3Layers>(1);
}

void TVClass_SubLayersR1::InitProperties() {
  inherited::InitProperties();
  // Created without an explicit sort id, unlike the layers of G3.
  InitVardokClass<TVClass_SubLayersR1Layers>(1);
}
TVClass_SubLayersR1Layers* TVClass_SubLayersR1::SubLayersR1Layers() const {
  return GetObjectAs<TVClass_SubLayersR1Layers>(1);
}

// ---- Interbedding ---------------------------------------------------------------------------

void TVClass_SubLayersKORVALParams::InitProperties() {
  inherited::InitProperties();
  // Each default is written only when its property was missing, so a stored 0 remains 0. The count
  // and the percentage are bytes and can hold at most 255; the block height has 16 bits.
  if (InitProperty<TV_PropertyByte>(1)) SetMaxAnzahl(3);
  if (InitProperty<TV_PropertyByte>(2)) SetMinProzent(10);
  if (InitProperty<TV_PropertyWord16>(3)) SetMinBlockHeight(200);
}

void TVClass_SubLayersKORVALLines::InitProperties() {
  inherited::InitProperties();
  // The arguments are property number and style: of the three new lines, the first and third get
  // style 3 and the second style 0.
  InitLine(*this, 1, 3);
  InitLine(*this, 2, 0);
  InitLine(*this, 3, 3);
}
TVClass_Line* TVClass_SubLayersKORVALLines::Wechselfolge() const { return GetObjectAs<TVClass_Line>(1); }
TVClass_Line* TVClass_SubLayersKORVALLines::Abfolge() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_SubLayersKORVALLines::Mischgestein() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_SubLayersKORVAL::InitProperties() {
  inherited::InitProperties();
  // This branch has parameters and lines but no layers child, which is why AreaSettings returns
  // null for slcft_korval and the editor adds the whole container instead.
  InitVardokClass<TVClass_SubLayersKORVALParams>(1);
  InitVardokClass<TVClass_SubLayersKORVALLines>(2, 1);
}
TVClass_SubLayersKORVALParams* TVClass_SubLayersKORVAL::SubLayersKORVALParams() const {
  return GetObjectAs<TVClass_SubLayersKORVALParams>(1);
}
TVClass_SubLayersKORVALLines* TVClass_SubLayersKORVAL::SubLayersKORVALLines() const {
  return GetObjectAs<TVClass_SubLayersKORVALLines>(2);
}

void TVClass_SubLayersG1InterbeddingParams::InitProperties() {
  inherited::InitProperties();
  // Starts with the same count and block height as the KORVAL parameters but has no percentage, so
  // the block height is property 2 here and 3 there.
  if (InitProperty<TV_PropertyByte>(1)) SetMaxAnzahl(3);
  if (InitProperty<TV_PropertyWord16>(2)) SetMinBlockHeight(200);
}

void TVClass_SubLayersG1InterbeddingLines::InitProperties() {
  inherited::InitProperties();
  // The single line gets style 3, like the line of the same name in the KORVAL branch.
  InitLine(*this, 1, 3);
}
TVClass_Line* TVClass_SubLayersG1InterbeddingLines::Wechselfolge() const { return GetObjectAs<TVClass_Line>(1); }

void TVClass_SubLayersG1Interbedding::InitProperties() {
  inherited::InitProperties();
  // The order of parameters and lines mirrors the KORVAL container, yet the classes are separate,
  // so values set in one branch do not appear in the other.
  InitVardokClass<TVClass_SubLayersG1InterbeddingParams>(1);
  InitVardokClass<TVClass_SubLayersG1InterbeddingLines>(2, 1);
}
TVClass_SubLayersG1InterbeddingParams* TVClass_SubLayersG1Interbedding::SubLayersG1InterbeddingParams() const {
  return GetObjectAs<TVClass_SubLayersG1InterbeddingParams>(1);
}
TVClass_SubLayersG1InterbeddingLines* TVClass_SubLayersG1Interbedding::SubLayersG1InterbeddingLines() const {
  return GetObjectAs<TVClass_SubLayersG1InterbeddingLines>(2);
}

void TVClass_SubLayersG1::InitProperties() {
  inherited::InitProperties();
  // Layers and interbedding are separate children because the editor shows them under different
  // conditions; see TreeViewUI_CreateChildNodes.
  InitVardokClass<TVClass_SubLayersG1Layers>(1);
  InitVardokClass<TVClass_SubLayersG1Interbedding>(2);
}
TVClass_SubLayersG1Layers* TVClass_SubLayersG1::SubLayersG1Layers() const {
  return GetObjectAs<TVClass_SubLayersG1Layers>(1);
}
TVClass_SubLayersG1Interbedding* TVClass_SubLayersG1::SubLayersG1Interbedding() const {
  return GetObjectAs<TVClass_SubLayersG1Interbedding>(2);
}

// ---- Sub-layers -----------------------------------------------------------------------------

void TVClass_SubLayers::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, false);
  InitProperty<TV_PropertyByte>(2);
  // All six branches are created whichever standard is set. InitHelp and the settings lookups use
  // them unchecked, and the values of a branch survive while another standard is chosen.
  InitVardokClass<TVClass_SubLayersWUMP>(3);
  InitVardokClass<TVClass_SubLayersKORVAL>(4);
  InitVardokClass<TVClass_SubLayersG1>(5);
  InitVardokClass<TVClass_SubLayersG3>(6);
  InitVardokClass<TVClass_SubLayersR1>(7);
  InitVardokClass<TVClass_SubLayersZ1>(8);
}

void TVClass_SubLayers::InitHelp() {
  SetHelpClassID(3051);
  // The KORVAL container is left out of this list since it gets a help id of its own further down.
  for (TV_Vardok* c : std::initializer_list<TV_Vardok*>{SubLayersWUMP(), SubLayersG1(), SubLayersG3(), SubLayersR1(),
                                                         SubLayersZ1()})
    c->SetHelpClassID(3051);
  // From here on the chained getters need each container and its children to exist, so
  // InitProperties must have run before.
  SetAreaHelp(SubLayersWUMP()->SubLayersWUMPLayers());
  SetAreaHelp(SubLayersG1()->SubLayersG1Layers());
  SetAreaHelp(SubLayersG3()->SubLayersG3Layers());
  SetAreaHelp(SubLayersR1()->SubLayersR1Layers());
  SetAreaHelp(SubLayersZ1()->SubLayersZ1Layers());
  SetSymbolHelp(SubLayersWUMP()->SubLayersWUMPSymbols());
  SetSymbolHelp(SubLayersZ1()->SubLayersZ1Symbols());
  SubLayersKORVAL()->SetHelpClassID(4173);
  SubLayersKORVAL()->SubLayersKORVALLines()->SetHelpClassID(4175);
  // The interbedding node hangs below G1 and is not reached by SetAreaHelp, so it and its lines
  // are given their ids one by one.
  SubLayersG1()->SubLayersG1Interbedding()->SetHelpClassID(5422);
  SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingLines()->SetHelpClassID(5424);
}

QString TVClass_SubLayers::GetUserClassName() const {
  return GetMsgText(5866) + QStringLiteral(" / ") + GetMsgText(3150);
}

TVClass_SubLayersWUMP* TVClass_SubLayers::SubLayersWUMP() const { return GetObjectAs<TVClass_SubLayersWUMP>(3); }
TVClass_SubLayersKORVAL* TVClass_SubLayers::SubLayersKORVAL() const { return GetObjectAs<TVClass_SubLayersKORVAL>(4); }
TVClass_SubLayersG1* TVClass_SubLayers::SubLayersG1() const { return GetObjectAs<TVClass_SubLayersG1>(5); }
TVClass_SubLayersG3* TVClass_SubLayers::SubLayersG3() const { return GetObjectAs<TVClass_SubLayersG3>(6); }
TVClass_SubLayersR1* TVClass_SubLayers::SubLayersR1() const { return GetObjectAs<TVClass_SubLayersR1>(7); }
TVClass_SubLayersZ1* TVClass_SubLayers::SubLayersZ1() const { return GetObjectAs<TVClass_SubLayersZ1>(8); }

// Looks the descriptor up in kStandardCodes regardless of case and stores the result: "gtborlog"
// matches GTBORLOG and sets slcft_g1, although that code is not listed in the chooser.
void TVClass_SubLayers::SetConfigTypeByDesc(const QString& ADesc) {
  // An unknown descriptor leaves this value in place, and it then replaces whichever standard was
  // set before.
  TSubLayerConfigType found = slcft_empty;
  for (const TStandardCode& c : kStandardCodes)
    if (ADesc.compare(QLatin1String(c.code), Qt::CaseInsensitive) == 0) {
      found = c.standard;
      break;
    }
  SetConfigType(found);
}

// Changes the object as well: the standard found is stored first and then read back, so a call
// made only to ask still switches the settings in use.
TSubLayerConfigType TVClass_SubLayers::GetConfigTypeByDesc(const QString& ADesc) {
  SetConfigTypeByDesc(ADesc);
  return ConfigType();
}

// Fills the chooser and returns the position of the current standard. AList should come in empty,
// because the result 0 stands for the blank first entry while a match reports its absolute
// position in the list.
qint32 TVClass_SubLayers::GetConfigTypeList(QStringList& AList) const {
  AList.append(QString());
  qint32 index = 0;
  const TVClass_ObjectTypeDefinitions* definitions = GlobalObjectTypeDefinitions();
  for (const TStandardCode& c : kStandardCodes) {
    // Without definitions each code is skipped, so just the blank entry is left and the result is
    // 0.
    if (!c.listed || !definitions) continue;
    const TVClass_ObjectType* type = definitions->FindObjectType(QLatin1String(c.code), false);
    // A standard whose object type is not defined gets no entry; if it is the current one, the
    // result stays 0 although a standard is set.
    if (!type) continue;
    AList.append(type->DisplayNameCLDefault() + QStringLiteral(" [") + type->Descriptor() + QStringLiteral("]"));
    // Taken from the list's size, not from the table position, since skipped codes leave no gap:
    // for slcft_korval the result is 3 when both codes before BOKORVAL were added, and 2 when one
    // was missing.
    if (c.standard == ConfigType()) index = qint32(AList.size()) - 1;
  }
  return index;
}

// Picks the area node for the current standard. The Z1 group is tested first, so slcft_ENISO gives
// the Z1 layers and the switch needs no cases for that group. The result is null for slcft_empty
// and slcft_korval, and callers must test for it.
TV_Vardok* TVClass_SubLayers::AreaSettings() const {
  const TSubLayerConfigType type = ConfigType();
  if (IsZ1Group(type)) return SubLayersZ1()->SubLayersZ1Layers();
  switch (type) {
    case slcft_wump: return SubLayersWUMP()->SubLayersWUMPLayers();
    case slcft_g1: return SubLayersG1()->SubLayersG1Layers();
    case slcft_g3:
    case slcft_me: return SubLayersG3()->SubLayersG3Layers();
    case slcft_r1: return SubLayersR1()->SubLayersR1Layers();
    default: return nullptr;
  }
}

// Only slcft_wump and the Z1 group have symbols; slcft_g1, for example, gives null, and the symbol
// getters below then return false, 0 or null.
TV_Vardok* TVClass_SubLayers::SymbolSettings() const {
  const TSubLayerConfigType type = ConfigType();
  if (type == slcft_wump) return SubLayersWUMP()->SubLayersWUMPSymbols();
  if (IsZ1Group(type)) return SubLayersZ1()->SubLayersZ1Symbols();
  return nullptr;
}

// The area classes share their property numbers, as do the symbol classes.
bool TVClass_SubLayers::DrawAreaComponents() const {
  const TV_Vardok* a = AreaSettings();
  // Number 1 is DrawLayers in each area class. The root's DrawSubLayers is not considered here, so
  // a caller that needs both has to test both.
  return a && a->GetPVBoolean(1);
}
qint32 TVClass_SubLayers::AreaXOffset() const {
  const TV_Vardok* a = AreaSettings();
  // A result of 0 can mean either a stored offset of 0 or a standard without areas.
  return a ? a->GetPVInt16(4) : 0;
}
TVClass_LayerBorders* TVClass_SubLayers::AreaLayerBorders() const {
  const TV_Vardok* a = AreaSettings();
  return a ? a->GetObjectAs<TVClass_LayerBorders>(3) : nullptr;
}
bool TVClass_SubLayers::DrawSymbolComponents() const {
  const TV_Vardok* s = SymbolSettings();
  // Reads DrawSymbols, which is also number 1 but belongs to the symbol node, so areas and symbols
  // are switched separately.
  return s && s->GetPVBoolean(1);
}
TVClass_SignOutLine* TVClass_SubLayers::SymbolSignOutLine() const {
  const TV_Vardok* s = SymbolSettings();
  return s ? s->GetObjectAs<TVClass_SignOutLine>(2) : nullptr;
}
qint32 TVClass_SubLayers::SymbolXWide() const {
  const TV_Vardok* s = SymbolSettings();
  return s ? s->GetPVInt16(3) : 0;
}
qint32 TVClass_SubLayers::SymbolYWide() const {
  const TV_Vardok* s = SymbolSettings();
  return s ? s->GetPVInt16(4) : 0;
}
qint32 TVClass_SubLayers::SymbolXOffset() const {
  const TV_Vardok* s = SymbolSettings();
  // Number 5, not the 4 that AreaXOffset reads; in a symbol node 4 is the height.
  return s ? s->GetPVInt16(5) : 0;
}

void TVClass_SubLayers::TreeViewUI_CreateChildNodes() {
  const TSubLayerConfigType type = ConfigType();
  // G1 is handled apart because its interbedding node appears even with DrawSubLayers off; only
  // the layers node depends on that switch.
  if (type == slcft_g1) {
    TreeViewUI_AddChildClass(SubLayersG1()->SubLayersG1Interbedding());
    if (DrawSubLayers()) TreeViewUI_AddChildClass(SubLayersG1()->SubLayersG1Layers());
    return;
  }
  if (!DrawSubLayers()) return;
  // Symbols come before areas, and a null result adds no node: slcft_r1 shows its areas alone,
  // slcft_wump shows both.
  if (TV_Vardok* symbols = SymbolSettings()) TreeViewUI_AddChildClass(symbols);
  // AreaSettings has nothing for KORVAL, so without this case its parameters and lines could not
  // be reached from the editor's tree.
  if (type == slcft_korval)
    TreeViewUI_AddChildClass(SubLayersKORVAL());
  else if (TV_Vardok* areas = AreaSettings())
    TreeViewUI_AddChildClass(areas);
}
