/*
 * Implements two object model classes that list no properties here.
 */
#include "service/http_request_manager.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_RequestManager, TV_Vardok, 1229)
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok, 1343)
