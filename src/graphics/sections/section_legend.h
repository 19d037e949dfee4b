#pragma once
// Where a cross section puts the legend elements of its legend scenes: across the
// section objects, from their start plus the legend's start offset to their end
// plus its end offset (world units; the offsets of the scene's legend settings).

#include <QtGlobal>

class TVClass_GraphicElementar;

// The legend keeps its top and height, and is calculated anew on its render canvas.
void CrossSectionLegendPlacement(TVClass_GraphicElementar& ALegend, qint32 ASectionObjectsStart,
                                 qint32 ASectionObjectsEnd, qint32 ALegendStartOffsetX, qint32 ALegendEndOffsetX);
