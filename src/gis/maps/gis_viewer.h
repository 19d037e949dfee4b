#pragma once
// The GIS viewer a map is shown in: its coordinate system and its layers' drawing.
// The web portal makes one per map request; it does not own the map's layers.

#include <QtGlobal>

class QImage;

class TEGISViewer {
 public:
  // The viewer's coordinate system by EPSG code; 0: the kernel's empty system.
  qint32 EPSG() const { return FEPSG; }
  void SetEPSG(qint32 AEPSG) { FEPSG = AEPSG; }
  // Layers shown; a viewer without layers draws nothing.
  qint32 LayerCount() const { return FLayerCount; }
  bool IsEmpty() const { return FLayerCount == 0; }
  // Draws the visible extent into the image at its size; false when nothing was drawn.
  bool RenderVisibleExtent(QImage& AImage);

 private:
  qint32 FEPSG = 0;
  qint32 FLayerCount = 0;
};
