#include "graphics/logs/elements/well_construction.h"

#include <cmath>

#include "graphics/logs/well_pictures.h"

qint32 WELL_Round(double AValue) {
  if (!std::isfinite(AValue)) return 0;
  return qint32(std::nearbyint(AValue));
}

qint32 TWellConstructionDrawing::CasingX(qint32, double) const { return C.Axis; }
bool TWellConstructionDrawing::CasingExtent(double, double, qint32&, qint32&) const { return false; }
qint32 TWellConstructionDrawing::WallWidth(double) const { return 0; }
void TWellConstructionDrawing::DrawBoreholeSections() {}
void TWellConstructionDrawing::DrawBackFill() {}
void TWellConstructionDrawing::DrawElements(qint32) {}
void TWellConstructionDrawing::DrawCenterLine() {}
void TWellConstructionDrawing::DrawConstruction() {}
bool TWellConstructionDrawing::ElementRect(const TSVO_WellPic&, bool, QRect&) const { return false; }
void TWellConstructionDrawing::DrawElementShape(const TSVO_WellPic&, const QRect&) {}
bool TWellConstructionDrawing::FillExtent(const TSVO_BackFillPic&, qint32&, qint32&) { return false; }
void TWellConstructionDrawing::DrawFillPictures(bool) {}
