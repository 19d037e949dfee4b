// The fixed background drawings of the ternary, Piper, Durov and genesis charts:
// percentage grids, outlines, percentage labels and parameter names in chart units.
#include <vector>

#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/primitives/line.h"

void TVClass_DrawVDChart::DrawTriangleTemplate(TVDeviceContext*, TV_Vardok*, const TWO_System&, const TWO_System&,
                                               const TVL_DrawOptions&) {}
void TVClass_DrawVDChart::DrawPiperTemplate(TVDeviceContext*, TV_Vardok*, const TWO_System&, const TWO_System&,
                                            const TVL_DrawOptions&) {}
void TVClass_DrawVDChart::DrawDurovTemplate(TVDeviceContext*, TV_Vardok*, const TWO_System&, const TWO_System&,
                                            const TVL_DrawOptions&) {}
void TVClass_DrawVDChart::DrawGeneseTemplate(TVDeviceContext*, TV_Vardok*, const TWO_System&, const TWO_System&,
                                             const TVL_DrawOptions&) {}
