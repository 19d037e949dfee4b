#pragma once
// Drawing of kernel layers with QPainter: vector layers shape by shape in their style
// (gis_style.h keys), pixel layers as pictures read at output size. Sizes in a style
// count twips (1/1440 inch) when positive and pixels when negative.

#include <QRgb>
#include <QSize>

#include "gis/kernel/gis_layer.h"

class QPainter;

struct TGISRenderContext {
  // The map extent of the whole picture, in the viewer's system.
  TGIS_Extent Extent;
  QSize Size;
  qint32 ViewerEPSG = 0;
  qint32 PPI = 96;
  QRgb SelectionColor = 0xFFFF0000;
};

// Draws the layer when it is active, visible and not fully transparent. A layer whose
// system the viewer's cannot reach draws nothing.
void GISDrawLayer(QPainter& APainter, const TGISLayer& ALayer, const TGISRenderContext& AContext);

// A style size in pixels at the resolution: positive sizes are twips, negative ones
// pixels of a 96-dpi screen.
double GISSizeToPixels(qint32 ASize, qint32 APPI);

// How far the layer's drawing reaches beyond its shapes' coordinates, in pixels at the
// resolution: half a marker with its outline, half an outline or line width; 0 for a
// layer that is not a vector layer.
double GISLayerReachPixels(const TGISLayer& ALayer, qint32 APPI);
