#include "graphics/logs/elements/borehole_document_settings.h"

VARDOK_IMPLEMENT_CLASS(TVClass_LogBoreholeDocuments, TV_Vardok, 729)
