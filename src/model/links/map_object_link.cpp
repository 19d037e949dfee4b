/*
 * Sets up a map layer's link object with its layer name and condition links, and fetches the layer
 * names on offer from the map layout above it.
 */
#include "model/links/map_object_link.h"

#include "core/messages.h"
#include "model/links/portal_links.h"
#include "drawing/vore_map_interfaces.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapObjectLink, TV_Vardok, 1239,
                       {1, "ConnectionLayer", "TV_PropertyString"},
                       {2, "VLConditionLinks", "TVClass_VLConditionLinks"})

void TVClass_VORE_MapObjectLink::InitProperties() {
  // The ids 1 and 2 must match the property table above, as the accessors read by number.
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VLConditionLinks>(2);
}

QString TVClass_VORE_MapObjectLink::GetUserClassName() const { return GetMsgText(8877); }

TVClass_VLConditionLinks* TVClass_VORE_MapObjectLink::VLConditionLinks() const {
  return GetObjectAs<TVClass_VLConditionLinks>(2);
}

void TVClass_VORE_MapObjectLink::GetMapLayerNames(QStringList& AList) const {
  AList.clear();
  IVardokVOREMapLayout* layout = nullptr;
  // Outside a map layout, or before run-time information exists, the list stays empty.
  if (!ParentSupports(layout)) return;
  if (const TMapRuntimeInformation* info = layout->MapLayout_RuntimeInformation()) AList = info->PossiblePortalLinkLayers;
}
