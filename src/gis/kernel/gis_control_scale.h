#pragma once
// The scale bar control of a viewer: where it sits on its parent window, in which units
// it measures and whether it is shown. The viewer is headless, so the control is the
// settings its owner lays out and draws.

#include <QRgb>
#include <QString>
#include <QtGlobal>

class TEGISViewer;

class TGIS_ControlScale {
 public:
  QString Name;
  // Position and size in pixels on the parent.
  qint32 Left = 0, Top = 0, Width = 0, Height = 0;
  // Kept at the parent's right and bottom edge when the parent is resized.
  bool AnchorRight = false, AnchorBottom = false;
  bool Bevel = true;
  // The units the bar is labelled in, by their EPSG unit code.
  qint32 UnitsEPSG = 0;
  QRgb Color = 0xFFFFFFFF;
  bool Transparent = false;
  bool Visible = true;
  // The viewer whose scale the bar shows (not owned).
  TEGISViewer* GIS_Viewer = nullptr;
};
