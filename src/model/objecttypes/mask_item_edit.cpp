#include "model/objecttypes/mask_item_edit.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MaskItem_Edit, TV_Vardok, 637)
