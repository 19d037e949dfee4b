#pragma once
// A web-tiles layer of the GIS kernel: a pixel layer on a tile service in Web Mercator,
// made from the service's layer text ("Url1=", "Format=" lines). The layer knows its
// text and its system before anything is fetched; Open connects it to the service.

#include <QString>

#include "gis/kernel/gis_layer_pixel.h"

class TGIS_LayerWebTiles : public TGIS_LayerPixel {
 public:
  // The system of every tile service (Web Mercator).
  static constexpr qint32 kTileEPSG = 3857;

  explicit TGIS_LayerWebTiles(const QString& APath);
  // The layer text the layer was made from.
  QString ServicePath() const { return FServicePath; }
  // Opens the tile service; raises when its host is not on the allow-list or it cannot
  // be opened. A layer that is not open draws nothing.
  void Open();

 private:
  QString FServicePath;
};
