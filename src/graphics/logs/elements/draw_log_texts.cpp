#include "graphics/logs/elements/draw_log.h"

#include "graphics/elements/draw_text.h"

TLogTextContext::TLogTextContext() = default;
TLogTextContext::~TLogTextContext() = default;

void TVClass_DrawLog::DrawLayerTexts(TVDeviceContext*, TVClass_GrfExpGroup*, const TWO_System&, TVL_DrawOptions,
                                     qint32, double, double) {}

qint32 TVClass_DrawLog::DrawDataText(TLogTextContext&, const QString&, qint32, qint32) { return 0; }

void TVClass_DrawLog::DrawLayerTextBlock(TLogTextContext&) {}

void TVClass_DrawLog::DrawDataTextTick(TLogTextContext&) {}

void TVClass_DrawLog::DrawDepthTexts(TLogTextContext&) {}

void TVClass_DrawLog::DrawLastLayerTexts(TLogTextContext&) {}

void TVClass_DrawLog::DrawSubLayerTexts(TLogTextContext&) {}

void TVClass_DrawLog::DrawTableFrame(TLogTextContext&, bool) {}

void TVClass_DrawLog::DrawTableBoundary(TLogTextContext&, qint32) {}

void TVClass_DrawLog::DrawTableTicks(TLogTextContext&, qint32, qint32) {}

void TVClass_DrawLog::DrawTableSides(TLogTextContext&, qint32, qint32) {}

void TVClass_DrawLog::DrawBreakTexts(TLogTextContext&) {}

bool TVClass_DrawLog::ReferenceDepthOnPage(const TLogTextContext&, double, double) const { return false; }

bool TVClass_DrawLog::LayerTextsShown(const TLogTextContext&) const { return false; }
