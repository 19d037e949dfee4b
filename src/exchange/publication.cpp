#include "exchange/publication.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Publication, TV_Vardok, 1184)
