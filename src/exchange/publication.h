#pragma once
// TVClass_Publication: a publication job. The multi-language text it holds as
// child ident 3 is edited as a memo.

#include "model/framework/tv_vardok.h"

class TVClass_Publication : public TV_Vardok {
  VARDOK_CLASS(TVClass_Publication, TV_Vardok)
};
