#include "graphics/logs/elements/sub_layer_standards.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SubLayers, TV_Vardok, 193)
