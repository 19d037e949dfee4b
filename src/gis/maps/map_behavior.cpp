/*
 * Registers six persistent settings classes and fills them with defaults: one root object and the
 * five child objects it holds. InitProperties creates each property or child under a numeric
 * ident, and the getters later fetch it by the same ident, so the two have to agree. The root also
 * builds the tree of settings nodes. ObjectMapsInstallation is the shared switch for the
 * object-map settings: it decides whether their node is shown and whether their paths are
 * validated. The three target mode helpers translate between stored mode, caption and list
 * position through one table.
 */
#include "gis/maps/map_behavior.h"

#include <QDir>
#include <QFileInfo>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

// The first number in each entry is the ident used with InitProperty, InitVardokClass, GetPVByte
// and FindChildObject. Changing one here means changing it in InitProperties and in the getters of
// the class too.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Behavior, TV_Vardok, 960,
                       {1, "ShowScalebar", "TV_PropertyByte"},
                       {2, "VORE_BehaviorSelection", "TVClass_VORE_BehaviorSelection"},
                       {3, "VORE_BehaviorSearchMarker", "TVClass_VORE_BehaviorSearchMarker"},
                       {4, "VORE_BehaviorQuickSearch", "TVClass_VORE_BehaviorQuickSearch"},
                       {5, "AntiAliasing", "TV_PropertyByte"},
                       {6, "FlashOnVOMHit", "TV_PropertyByte"},
                       {7, "VORE_BehaviorTavelSubMap", "TVClass_VORE_BehaviorTavelSubMap"},
                       {8, "VORE_BehaviorScaleOptions", "TVClass_VORE_BehaviorScaleOptions"},
                       {9, "InvertMouseWheel", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BehaviorSelection, TV_Vardok, 961,
                       {1, "InsertMode", "TV_PropertyByte"},
                       {2, "TargetMode", "TV_PropertyByte"},
                       {3, "Geometry", "TV_PropertyByte"},
                       {4, "Color", "TV_PropertyInt32"},
                       {5, "ShowOnlySelectionOutline", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BehaviorSearchMarker, TV_Vardok, 962, {1, "CrossColor", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BehaviorQuickSearch, TV_Vardok, 968,
                       {1, "UseFlash", "TV_PropertyByte"},
                       {2, "UseSelect", "TV_PropertyByte"},
                       {3, "UseZoom", "TV_PropertyByte"},
                       {4, "ZoomPercent", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BehaviorTavelSubMap, TV_Vardok, 1024,
                       {1, "SourceFolder", "TV_PropertyString"},
                       {2, "MappingShape", "TV_PropertyString"},
                       {3, "MappingField", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BehaviorScaleOptions, TV_Vardok, 1376, {1, "ScaleUnitOption", "TV_PropertyByte"})

namespace {

struct TTargetRow {
  TTargetModeEnum Mode;
  quint16 Caption;
};
// Row order is the order of the captions in FillSelectionTargets and the index returned by
// GetCurrentTargetModeIndex. Keeping all three on this table makes a list position and a mode
// match.
constexpr TTargetRow kTargets[] = {{tm_AllLayers, 4998}, {tm_ActiveOnly, 4997}, {tm_TopMost, 4872}};

// The default is written only when InitProperty returns true; otherwise the byte is left as it is.
void InitByte(TV_Vardok& AOwner, qint32 AIdent, quint8 ADefault) {
  if (AOwner.InitProperty<TV_PropertyByte>(AIdent)) AOwner.SetPVByte(AIdent, ADefault);
}

}  // namespace

// Without a configuration or its special functions the answer is false, so callers need no null
// check of their own.
bool ObjectMapsInstallation() {
  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  return special && special->NetworkTavel();
}

// ---- Selection ---------------------------------------------------------------------------------

void TVClass_VORE_BehaviorSelection::InitProperties() {
  inherited::InitProperties();
  InitByte(*this, 1, 0);
  InitByte(*this, 2, tm_AllLayers);
  InitByte(*this, 3, 0);
  // With red in the low byte, 0x0050A7FF is red 255, green 167 and blue 80.
  if (InitProperty<TV_PropertyInt32>(4)) SetColor(0x0050A7FF);
  InitByte(*this, 5, 0);
}

QString TVClass_VORE_BehaviorSelection::GetUserClassName() const { return GetMsgText(5077); }

void TVClass_VORE_BehaviorSelection::FillSelectionTargets(QStringList& AList) {
  AList.clear();
  for (const TTargetRow& row : kTargets) AList.append(GetMsgText(row.Caption));
}

// Compares against the message texts as they read now, so a caption taken from
// FillSelectionTargets finds its mode as long as the texts have not changed in between.
TTargetModeEnum TVClass_VORE_BehaviorSelection::GetTargetModeEnumByName(const QString& AName) {
  for (const TTargetRow& row : kTargets)
    if (GetMsgText(row.Caption).compare(AName, Qt::CaseInsensitive) == 0) return row.Mode;
  return tm_AllLayers;
}

// TargetMode casts the stored byte without a range check. A stored 2 is tm_TopMost and gives index
// 2, while a stored 7 matches no row and gives -1, which a caller must handle before using it as
// an index.
qint32 TVClass_VORE_BehaviorSelection::GetCurrentTargetModeIndex() const {
  for (qint32 i = 0; i < qint32(std::size(kTargets)); ++i)
    if (kTargets[i].Mode == TargetMode()) return i;
  return -1;
}

// ---- Search marker, quick search, scale options -------------------------------------------------

void TVClass_VORE_BehaviorSearchMarker::InitProperties() {
  inherited::InitProperties();
  // 255 sets only the low byte, which is pure red.
  if (InitProperty<TV_PropertyInt32>(1)) SetPVInt32(1, 255);
}

QString TVClass_VORE_BehaviorSearchMarker::GetUserClassName() const { return GetMsgText(10061); }

void TVClass_VORE_BehaviorQuickSearch::InitProperties() {
  inherited::InitProperties();
  InitByte(*this, 1, 1);
  InitByte(*this, 2, 0);
  InitByte(*this, 3, 1);
  InitByte(*this, 4, 75);
}

QString TVClass_VORE_BehaviorQuickSearch::GetUserClassName() const { return GetMsgText(8164); }

void TVClass_VORE_BehaviorScaleOptions::InitProperties() {
  inherited::InitProperties();
  InitByte(*this, 1, suo_UseMapUnitsystem);
}

QString TVClass_VORE_BehaviorScaleOptions::GetUserClassName() const { return GetMsgText(10231); }

// ---- Object maps --------------------------------------------------------------------------------

void TVClass_VORE_BehaviorTavelSubMap::InitProperties() {
  inherited::InitProperties();
  // No default is written here. ClassIsValid reports an empty value in any of the three as an
  // error once object maps are in use.
  for (qint32 ident : {1, 2, 3}) InitProperty<TV_PropertyString>(ident);
}

QString TVClass_VORE_BehaviorTavelSubMap::GetUserClassName() const { return GetMsgText(8211); }

// The checks run in the order folder, shape file, field name, and only the first failure is
// reported. ValidInfo may be null when only the result matters. On success it is left untouched,
// so IsValid must already be true when the caller passes it in.
bool TVClass_VORE_BehaviorTavelSubMap::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* ValidInfo) {
  if (!ObjectMapsInstallation()) return true;
  QString error;
  if (SourceFolder().isEmpty() || !QFileInfo(SourceFolder()).isDir())
    error = GetMsgTextFmt(8212, {SourceFolder()});
  else if (MappingShape().isEmpty() || !QFileInfo(MappingShape()).isFile())
    error = GetMsgTextFmt(3692, {MappingShape()});
  else if (MappingField().isEmpty())
    error = GetMsgText(8213);
  if (error.isEmpty()) return true;
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->InvalidClass = this;
    ValidInfo->ErrorMessage = error;
  }
  return false;
}

// ---- Root ---------------------------------------------------------------------------------------

void TVClass_VORE_Behavior::InitProperties() {
  inherited::InitProperties();
  InitByte(*this, 1, 1);
  InitVardokClass<TVClass_VORE_BehaviorSelection>(2);
  InitVardokClass<TVClass_VORE_BehaviorSearchMarker>(3);
  InitVardokClass<TVClass_VORE_BehaviorQuickSearch>(4);
  InitByte(*this, 5, 0);
  InitByte(*this, 6, 1);
  // Created in every installation, unlike its tree node, which depends on ObjectMapsInstallation.
  InitVardokClass<TVClass_VORE_BehaviorTavelSubMap>(7);
  InitVardokClass<TVClass_VORE_BehaviorScaleOptions>(8);
  InitByte(*this, 9, 0);
}

QString TVClass_VORE_Behavior::GetUserClassName() const { return GetMsgText(1545); }

void TVClass_VORE_Behavior::TreeViewUI_CreateChildNodes() {
  // The order of these calls is separate from the idents: scale options has ident 8 but is added
  // first.
  TreeViewUI_AddChildClass(GetVORE_BehaviorScaleOptions());
  TreeViewUI_AddChildClass(GetVORE_BehaviorSelection());
  TreeViewUI_AddChildClass(GetVORE_BehaviorQuickSearch());
  TreeViewUI_AddChildClass(GetVORE_BehaviorSeachMarker());
  if (ObjectMapsInstallation()) TreeViewUI_AddChildClass(GetVORE_BehaviorTavelSubMap());
}

// The result is null when ident 2 holds no object or one of another class; the same goes for the
// getters below with their own idents.
TVClass_VORE_BehaviorSelection* TVClass_VORE_Behavior::GetVORE_BehaviorSelection() const {
  return dynamic_cast<TVClass_VORE_BehaviorSelection*>(FindChildObject(2));
}
TVClass_VORE_BehaviorSearchMarker* TVClass_VORE_Behavior::GetVORE_BehaviorSeachMarker() const {
  return dynamic_cast<TVClass_VORE_BehaviorSearchMarker*>(FindChildObject(3));
}
TVClass_VORE_BehaviorQuickSearch* TVClass_VORE_Behavior::GetVORE_BehaviorQuickSearch() const {
  return dynamic_cast<TVClass_VORE_BehaviorQuickSearch*>(FindChildObject(4));
}
TVClass_VORE_BehaviorTavelSubMap* TVClass_VORE_Behavior::GetVORE_BehaviorTavelSubMap() const {
  return dynamic_cast<TVClass_VORE_BehaviorTavelSubMap*>(FindChildObject(7));
}
TVClass_VORE_BehaviorScaleOptions* TVClass_VORE_Behavior::GetVORE_BehaviorScaleOptions() const {
  return dynamic_cast<TVClass_VORE_BehaviorScaleOptions*>(FindChildObject(8));
}
