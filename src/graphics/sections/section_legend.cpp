/*
 * Stretches a legend across the section objects: start 100 and end 900 with offsets -20 and 30
 * give left 80 and width 850, before its drawing is calculated.
 */
#include "graphics/sections/section_legend.h"

#include "graphics/elements/graphic_elementar.h"

void CrossSectionLegendPlacement(TVClass_GraphicElementar& ALegend, qint32 ASectionObjectsStart,
                                 qint32 ASectionObjectsEnd, qint32 ALegendStartOffsetX, qint32 ALegendEndOffsetX) {
  const QRect r = ALegend.ElementRectangle();
  const qint32 left = ASectionObjectsStart + ALegendStartOffsetX;
  const qint32 right = ASectionObjectsEnd + ALegendEndOffsetX;
  ALegend.SetElementPosition(left, r.y(), right - left, r.height());
  ALegend.CalcDrawCanvas();
}
