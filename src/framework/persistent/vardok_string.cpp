/*
 * Registers a model class holding one text and sets up its property 1 after the inherited ones.
 */
#include "framework/persistent/vardok_string.h"

VARDOK_IMPLEMENT_CLASS(TVClass_String, TV_Vardok, 927, {1, "StringValue", "TV_PropertyString"})

void TVClass_String::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}
