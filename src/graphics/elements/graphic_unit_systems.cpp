/*
 * Registers a persistent settings class of four numbered properties and creates them. The number
 * is the only link between the registration table, InitProperties and the header's accessors, so a
 * changed number must change in all three.
 */
#include "graphics/elements/graphic_unit_systems.h"

#include "core/messages.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicUnitSystems, TV_Vardok, 1280,
                       {1, "UnitSystemFixed", "TV_PropertyBoolean"},
                       {2, "UnitSystemGUIDs", "TVClass_StringList"},
                       {3, "DefaultUnitSystem", "TV_PropertyString"},
                       {4, "AllowQuickConfig", "TV_PropertyBoolean"})

void TVClass_GraphicUnitSystems::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_StringList>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_GraphicUnitSystems::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The flag is a plain member outside the property table, so it is set by hand once the
  // properties stand.
  QVCDefaultUnitSystemChanged = false;
}

QString TVClass_GraphicUnitSystems::GetUserClassName() const { return GetMsgText(8385); }

TVClass_StringList* TVClass_GraphicUnitSystems::UnitSystemGUIDs() const { return GetObjectAs<TVClass_StringList>(2); }
