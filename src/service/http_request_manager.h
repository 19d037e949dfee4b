#pragma once
// The request manager: child 3 of the HTTP server object. It has no stored properties;
// it runs one request at a time and keeps the response caches once requests are routed.

#include "model/framework/tv_vardok.h"

class TVClass_HTTP_RequestManager : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_RequestManager, TV_Vardok)
};

// The builder of portal pages: child 4 of the HTTP server object, no stored properties.
class TVClass_HTTP_HTMLBuilder : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok)
};
