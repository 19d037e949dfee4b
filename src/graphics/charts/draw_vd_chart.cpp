#include "graphics/charts/draw_vd_chart.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawVDChart, TVClass_GraphicElementar, 241, {1, "Basic", "TVClass_GraphicBasic"})

void TVClass_DrawVDChart::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
}

void TVClass_DrawVDChart::AfterInitProperties() {
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawVDChart);
  inherited::AfterInitProperties();
}

void TVClass_DrawVDChart::CalculateLegend(qint32, TSVO_DataSeqPics*) {}
