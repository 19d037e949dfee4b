#pragma once
// TVClass_MaskItem_Edit: the edit item of an input mask. Its multi-language texts
// are recognised by their child ident: 14 the property description, 15 texts that
// are edited as memos, any other ident help texts.

#include "model/framework/tv_vardok.h"

class TVClass_MaskItem_Edit : public TV_Vardok {
  VARDOK_CLASS(TVClass_MaskItem_Edit, TV_Vardok)
};
