#pragma once
// TVClass_ObjectType: one object type (borehole, well, measuring point, ...) of
// the object-type definitions. Lower layers recognise it by its class id 818 only:
// texts and lists held directly by an object type are captioned as its display
// name and its tables.

#include "model/framework/tv_vardok.h"

class TVClass_ObjectType : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectType, TV_Vardok)
};
