#pragma once
// The small plan views of the editors (section overview, site-plan preview) draw in
// pixels on a canvas of a given client size and scroll with two bars. The service has no
// window: the canvas is any device context (an image, or one that records), the bars are
// their positions and ranges.

#include <QPoint>
#include <QRect>
#include <QtGlobal>

class TVDeviceContext;

struct TPreviewPaintBox {
  TVDeviceContext& Canvas;
  qint32 Width = 0;
  qint32 Height = 0;
  // Where the client area's top-left corner lies on the screen.
  QPoint ScreenOrigin;

  // A plan keeps 20 pixels free on every side: a canvas of 40 or less has no scale.
  bool HasPlanArea() const { return Width > 40 && Height > 40; }
  QRect ClientRect() const { return QRect(0, 0, Width, Height); }
  // Left and top inclusive, right and bottom exclusive.
  bool ContainsScreenPoint(const QPoint& AScreen) const {
    return AScreen.x() >= ScreenOrigin.x() && AScreen.y() >= ScreenOrigin.y() &&
           AScreen.x() < ScreenOrigin.x() + Width && AScreen.y() < ScreenOrigin.y() + Height;
  }
  QPoint ScreenToClient(const QPoint& AScreen) const { return AScreen - ScreenOrigin; }
};

struct TPreviewScrollBar {
  qint32 Position = 0;
  qint32 Max = 0;
  void SetClampedPosition(qint64 APosition) {
    Position = qint32(qBound<qint64>(0, APosition, qMax<qint64>(0, Max)));
  }
};

// The canvas's pen keeps its style and width and takes the colour.
void SetPreviewPenColor(TVDeviceContext& ACanvas, quint32 AColor);
// round(ADistance / AScale) as a pixel; false for a zero scale, a value that is no number
// or one outside the 32-bit range.
bool PreviewPixel(double ADistance, double AScale, qint32& APixel);

// The zoom factor of a plan view doubles up to 128 zooming in and halves down to 1 else;
// the bars move so that the point under the mouse stays, within 0 and their maximum.
void PreviewZoom(qint32& AFactor, bool AZoomIn, const QPoint& AMouse, TPreviewScrollBar& HorSB,
                 TPreviewScrollBar& VerSB);
