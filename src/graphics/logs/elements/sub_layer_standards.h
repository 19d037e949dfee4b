#pragma once
// The sub-layer part of a log's layer column. So far only the node itself, so
// that logs holding it load and store it.

#include "model/framework/tv_vardok.h"

class TVClass_SubLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayers, TV_Vardok)
};
