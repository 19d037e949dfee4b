#include "graphics/charts/chart_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDChartAxis, TV_Vardok, 349)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartXY, TV_Vardok, 348)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartCircle, TV_Vardok, 1152)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangle, TV_Vardok, 311)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok, 1421)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartHistogram, TV_Vardok, 1419)
VARDOK_IMPLEMENT_CLASS(TVClass_XAxisHistogram, TV_Vardok, 1417)
