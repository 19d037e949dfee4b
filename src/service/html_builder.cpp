#include "service/html_builder.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok, 1343)
