/*
 * Distances become pixels through a checked division, and one zoom step changes the factor and
 * both bar positions together.
 */
#include "drawing/preview_paint_box.h"

#include <cmath>

#include "drawing/device_context.h"
#include "drawing/world_system.h"

void SetPreviewPenColor(TVDeviceContext& ACanvas, quint32 AColor) {
  TDCPen pen = ACanvas.CurrentPen();
  pen.Color = AColor;
  ACanvas.SelectPen(pen);
}

bool PreviewPixel(double ADistance, double AScale, qint32& APixel) {
  if (AScale == 0) return false;
  const double v = std::nearbyint(ADistance / AScale);
  // Tested before the cast, since converting a double outside the qint32 range is undefined.
  if (!std::isfinite(v) || v >= 2147483647.0 || v < -2147483648.0) return false;
  APixel = qint32(v);
  return true;
}

void PreviewZoom(qint32& AFactor, bool AZoomIn, const QPoint& AMouse, TPreviewScrollBar& HorSB,
                 TPreviewScrollBar& VerSB) {
  const qint32 old = AFactor;
  AFactor = AZoomIn ? qMin(128, old * 2) : qMax(1, old / 2);
  // With the mouse at 100 and the factor going from 2 to 4, nx is 200 and the bar moves by 100.
  const qint64 nx = RoundToInt32(double(AMouse.x()) / old * AFactor);
  const qint64 ny = RoundToInt32(double(AMouse.y()) / old * AFactor);
  HorSB.SetClampedPosition(qint64(HorSB.Position) + (nx - AMouse.x()));
  VerSB.SetClampedPosition(qint64(VerSB.Position) + (ny - AMouse.y()));
}
