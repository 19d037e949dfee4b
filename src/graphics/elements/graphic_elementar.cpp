#include "graphics/elements/graphic_elementar.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicElementar, TV_Vardok, 110)
