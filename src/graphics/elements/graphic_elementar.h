#pragma once
// TVClass_GraphicElementar: the base class of every drawn element. Settings
// objects inside an element find it as their nearest drawn ancestor
// (TV_Vardok::GetParentGraphicElementar).

#include "model/framework/tv_vardok.h"

class TVClass_GraphicElementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicElementar, TV_Vardok)
};
