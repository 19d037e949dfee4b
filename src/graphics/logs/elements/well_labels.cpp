#include "graphics/logs/elements/well_labels.h"

#include "graphics/primitives/well_text_settings.h"

qint32 WELL_CalculateDepthLabelWidth(const TWO_System&, const TVClass_WellText&, qint32& ALineHigh) {
  ALineHigh = 0;
  return 150;
}

void WELL_DrawLabels(const TWellDrawContext&, const TVClass_WellText&, qint32, qint32 ATextStart,
                     qint32& AScreenActTextBegin) {
  AScreenActTextBegin = ATextStart;
}
