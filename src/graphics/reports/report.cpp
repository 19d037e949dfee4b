#include "graphics/reports/report.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Report, TV_Vardok, 249)
