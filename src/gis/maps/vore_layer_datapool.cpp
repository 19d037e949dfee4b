#include "gis/maps/vore_layer_datapool.h"

#include "model/framework/class_registry.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerVardokDatapool, TVClass_VORE_LayerElementarVector, 1722,
                       {2, "LayerEPSGCode", "TV_PropertyWord32"})

void TVClass_VORE_LayerVardokDatapool::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(2);
}

void TVClass_VORE_LayerVardokDatapool::AfterInitProperties() {
  inherited::AfterInitProperties();
  GetLayerBasic()->SetLayerType(lt_VardokDatapool);
}
