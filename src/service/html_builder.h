#pragma once
// The builder of portal pages: child 4 of the HTTP server object, no stored properties.

#include "model/framework/tv_vardok.h"

class TVClass_HTTP_HTMLBuilder : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok)
};
