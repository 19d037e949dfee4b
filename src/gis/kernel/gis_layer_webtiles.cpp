/*
 * Connects a pixel layer to a tile service in two steps: the constructor stores text and system,
 * and Open parses, checks and connects.
 */
#include "gis/kernel/gis_layer_webtiles.h"

#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_web_access.h"

TGIS_LayerWebTiles::TGIS_LayerWebTiles(const QString& APath) : FServicePath(APath) { SetEPSG(kTileEPSG); }

void TGIS_LayerWebTiles::Open() {
  const TGISTileService service = GISTileServiceOf(FServicePath);
  // Raises before OpenWeb is reached.
  GISCheckWebAddress(service.BaseURL);
  OpenWeb(GISTileServiceSource(service, GISWebCacheFolder()), service.BaseURL);
  // The service description names no other system.
  if (EPSG() == 0) SetEPSG(kTileEPSG);
}
