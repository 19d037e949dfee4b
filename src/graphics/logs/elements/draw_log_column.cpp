#include "graphics/logs/elements/draw_log.h"

void TVClass_DrawLog::DrawLayerColumn(TVDeviceContext*, TVClass_GrfExpGroup*, const TWO_System&, TVL_DrawOptions,
                                      qint32, double, double) {}

void TVClass_DrawLog::FillLayerRect(TLogColumnContext&, const QString&, const QRect&, const TLayerSign&, TVClass_Line*,
                                    TVClass_Line*, bool) {}

void TVClass_DrawLog::DrawLayerPass(TLogColumnContext&, bool) {}

void TVClass_DrawLog::DrawMainLayer(TLogColumnContext&, const TSVO_LayerPic&) {}

void TVClass_DrawLog::DrawLayerBorders(TLogColumnContext&, const TSVO_LayerPic&) {}

void TVClass_DrawLog::DrawSubLayerComponents(TLogColumnContext&, TVClass_Line*, TVClass_Line*, TVClass_Line*, qint32,
                                             bool) {}

void TVClass_DrawLog::DrawInterbedding(TLogColumnContext&, const TSVO_LayerPic&,
                                       const std::vector<const TSVO_ComponentPic*>&, qint32, qint32, TVClass_Line*) {}

void TVClass_DrawLog::DrawSequence(TLogColumnContext&, const TSVO_LayerPic&,
                                   const std::vector<const TSVO_ComponentPic*>&, TVClass_Line*) {}

void TVClass_DrawLog::FillComponentBand(TLogColumnContext&, const TSVO_ComponentPic&, double, double, TVClass_Line*,
                                        qint32, qint32) {}

void TVClass_DrawLog::DrawMixedComponents(TLogColumnContext&, const TSVO_LayerPic&,
                                          const std::vector<const TSVO_ComponentPic*>&, TVClass_Line*) {}

void TVClass_DrawLog::DrawAreaComponents(TLogColumnContext&) {}

void TVClass_DrawLog::DrawSymbolComponents(TLogColumnContext&) {}

void TVClass_DrawLog::DrawFilters(TLogColumnContext&) {}
