/*
 * Turns mouse input into changes of the viewer's zoom and centre. Wheel positions arrive in screen
 * coordinates and are reduced by ScreenOrigin, while presses, moves and releases already come in
 * client pixels.
 */
#include "gis/maps/vardok_gis_viewer.h"

namespace {
// Cursors the hosting application registers.
constexpr qint32 kCursorDrag = 3424;
constexpr qint32 kCursorSelect = 3441;
constexpr qint32 kCursorZoom = 3435;
}  // namespace

TVardok_GisViewerWnd::TVardok_GisViewerWnd()
    : CursorForDrag(kCursorDrag), CursorForSelect(kCursorSelect), CursorForZoom(kCursorZoom) {}

QRect TVardok_GisViewerWnd::GetGISClientRect() const { return QRect(ScreenOrigin, QSize(Width(), Height())); }

void TVardok_GisViewerWnd::ZoomBy(double AFactor, const QPoint& APixel) {
  if (Zoom() <= 0) return;
  // Both points are read before SetZoom, because the pixel maps to another point afterwards. The
  // centre's distance from the fixed point is divided by the factor: fixed X 100, centre X 150 and
  // factor 1.25 give 100 + 50 / 1.25 = 140.
  const TGIS_Point fixed = ScreenToMap(APixel);
  const TGIS_Point center = Center();
  SetZoom(Zoom() * AFactor);
  SetCenter({fixed.X + (center.X - fixed.X) / AFactor, fixed.Y + (center.Y - fixed.Y) / AFactor});
}

void TVardok_GisViewerWnd::MouseZoom(bool ZoomIn, const QPoint& MousePos, bool& Handled) {
  if (IsEmpty()) return;
  // The two factors multiply to 1, so one step in and one step out restore the zoom.
  ZoomBy(ZoomIn ? kZoomInFactor : kZoomOutFactor, MousePos - ScreenOrigin);
  Handled = true;
}

void TVardok_GisViewerWnd::MouseWheelUp(const QPoint& MousePos, bool& Handled) {
  if (GetGISClientRect().contains(MousePos)) MouseZoom(!InvertMouseWheel, MousePos, Handled);
}

void TVardok_GisViewerWnd::MouseWheelDown(const QPoint& MousePos, bool& Handled) {
  if (GetGISClientRect().contains(MousePos)) MouseZoom(InvertMouseWheel, MousePos, Handled);
}

void TVardok_GisViewerWnd::MouseDown(TMouseButton AButton, const QPoint& APixel) {
  if (OnMouseDown) OnMouseDown(AButton, APixel);
  FPanning = Mode == gisDrag && Zoom() > 0;
  if (FPanning) FPanAnchor = ScreenToMap(APixel);
}

void TVardok_GisViewerWnd::MouseMove(const QPoint& APixel) {
  if (!FPanning) return;
  const TGIS_Point under = ScreenToMap(APixel);
  const TGIS_Point center = Center();
  // Moves the centre by the gap between the held point and the one now under the mouse: held X
  // 100, now 90, shifts it by +10. Measuring from the same anchor each time keeps errors from
  // adding up.
  SetCenter({center.X + FPanAnchor.X - under.X, center.Y + FPanAnchor.Y - under.Y});
}

void TVardok_GisViewerWnd::MouseUp(TMouseButton AButton, const QPoint& APixel) {
  // Applies the release position while panning is still on, in case no move was reported there.
  MouseMove(APixel);
  FPanning = false;
  if (OnMouseUp) OnMouseUp(AButton, APixel);
}
