#pragma once
// The labels of a well element: depth labels left of the graphic column and element
// texts right of it, pushed down so that none overlaps the one before, each tied to
// its depth by a leader.

#include <QtGlobal>

#include "graphics/logs/elements/well_construction.h"

class TVClass_WellText;

// The width of the depth label column: "888.00" in the well font plus 50 when depth
// or data texts are drawn, else 150. ALineHigh gets the height of one line.
qint32 WELL_CalculateDepthLabelWidth(const TWO_System& World, const TVClass_WellText& AWellText, qint32& ALineHigh);

// Writes the depth labels and element texts. ATextStart is where the running text
// position starts (the element's top, moved by the base offset); the position after
// the last text is left in AScreenActTextBegin.
void WELL_DrawLabels(const TWellDrawContext& C, const TVClass_WellText& AWellText, qint32 ALineHigh,
                     qint32 ATextStart, qint32& AScreenActTextBegin);
