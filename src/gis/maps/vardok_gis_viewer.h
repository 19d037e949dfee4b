#pragma once
// The system's own map window as a model without a window: the kernel viewer with
// animations off, the cursor ids of the hosting application for dragging, selecting
// and zooming, and mouse-wheel zooming about the mouse position with a switchable
// wheel direction. The window's client area sits at ScreenOrigin on the screen.

#include <QPoint>
#include <QRect>
#include <functional>

#include "gis/kernel/gis_viewer.h"

class TVardok_GisViewerWnd : public TEGISViewer {
 public:
  static constexpr double kZoomInFactor = 1.25;
  static constexpr double kZoomOutFactor = 0.8;

  TVardok_GisViewerWnd();

  bool UseAnimations = false;
  // When true, wheel-up zooms out and wheel-down zooms in.
  bool InvertMouseWheel = false;
  qint32 CursorForDrag = 0;
  qint32 CursorForSelect = 0;
  qint32 CursorForZoom = 0;
  // Where the top-left pixel of the client area is on the screen.
  QPoint ScreenOrigin;

  // The client area in screen coordinates.
  QRect GetGISClientRect() const;
  // Zooms about the screen point by 1.25 (in) or 0.8 (out); nothing for a viewer
  // without layers.
  void MouseZoom(bool ZoomIn, const QPoint& MousePos, bool& Handled);
  // The wheel handlers: positions in screen coordinates; outside the client area the
  // event stays unhandled.
  void MouseWheelUp(const QPoint& MousePos, bool& Handled);
  void MouseWheelDown(const QPoint& MousePos, bool& Handled);

  // What pressing a button in the window does besides calling the handlers: nothing of
  // its own (Select, Zoom: the handlers and tools decide) or panning (Drag).
  TGIS_ViewerMode Mode = gisSelect;
  // Called for the window's presses and releases (client pixels from the top left).
  std::function<void(TMouseButton, const QPoint&)> OnMouseDown;
  std::function<void(TMouseButton, const QPoint&)> OnMouseUp;
  // The window's mouse input, client pixels. A press calls OnMouseDown first, so that a
  // handler may change the mode; a press in Drag mode then holds the map point under
  // the mouse, which follows every move until the release. A release ends the panning,
  // then calls OnMouseUp.
  void MouseDown(TMouseButton AButton, const QPoint& APixel);
  void MouseMove(const QPoint& APixel);
  void MouseUp(TMouseButton AButton, const QPoint& APixel);
  bool Panning() const { return FPanning; }

 private:
  bool FPanning = false;
  TGIS_Point FPanAnchor;
  // Zooms by the factor keeping the map point under the pixel where it is.
  void ZoomBy(double AFactor, const QPoint& APixel);
};
