/*
 * Registers the font class with its property ids 1, 7 and 9 and creates those properties, which
 * the header's accessors read by number.
 */
#include "graphics/primitives/font.h"

#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Font, TV_Vardok, 107,
                       {1, "FontName", "TV_PropertyString"},
                       {7, "FontColor", "TV_PropertyInt32"},
                       {9, "TextAlign", "TV_PropertyWord16"})

void TVClass_Font::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(7);
  InitProperty<TV_PropertyWord16>(9);
}
