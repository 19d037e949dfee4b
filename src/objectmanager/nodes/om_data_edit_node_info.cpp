/*
 * Backs the node info with two stored properties, numbered 2 and 3 as the accessors expect, and a
 * runtime-only root of investigation types.
 */
#include "objectmanager/nodes/om_data_edit_node_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DataEditNodeInfo, TV_Vardok, 1090,
                       {2, "NodeReadOnly", "TV_PropertyBoolean"},
                       {3, "NodeObjectType", "TV_PropertyString"})

void TVClass_DataEditNodeInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_DataEditNodeInfo::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FNodeInvTypes = TVClass_MESEditInvTypes::CreateRoot();
}

void TVClass_DataEditNodeInfo::FreeRuntimeData() {
  // The own object goes before the inherited data, the reverse of CreateRuntimeData.
  FNodeInvTypes.reset();
  inherited::FreeRuntimeData();
}
