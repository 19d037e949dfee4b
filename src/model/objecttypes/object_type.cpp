#include "model/objecttypes/object_type.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectType, TV_Vardok, 818)
