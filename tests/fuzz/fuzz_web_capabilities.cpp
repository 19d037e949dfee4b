// Capabilities documents of web map services as a server sends them: WMTS (one layer and
// tile matrix set chosen by name, format and axis order, its tile addresses and the
// tiles a picture needs) and WMS (the named layers). Input: mode byte (bit 0: inverted
// axes), layer name, matrix set name, format, then the document.
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_wms.h"
#include "gis/kernel/gis_web_tiles.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString layer = in.Text();
  const QString matrixSet = in.Text();
  const QString format = in.Text();
  const QByteArray xml = in.Rest();
  fuzz::Run([&] {
    TGISWMTSService service;
    if (!GISReadWMTSCapabilities(xml, layer, matrixSet, format, mode & 1, service).isEmpty()) return;
    // A read service has usable matrices, coarse to fine.
    if (service.Matrices.empty()) __builtin_trap();
    for (size_t i = 1; i < service.Matrices.size(); ++i)
      if (service.Matrices[i].Resolution > service.Matrices[i - 1].Resolution) __builtin_trap();
    qint64 tiles = 0;
    const TGIS_Extent extent = GISTileMatricesExtent(service.Matrices);
    GISDrawTiles(service.Matrices, extent, QSize(64, 48), [&](const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow, bool&) {
      if (ACol < 0 || ARow < 0 || ACol >= AMatrix.MatrixWidth || ARow >= AMatrix.MatrixHeight) __builtin_trap();
      ++tiles;
      service.TileURL(AMatrix, ACol, ARow);
      return QImage();
    });
    if (tiles > 256) __builtin_trap();
  });
  QList<TGIS_WMSSubLayer> layers;
  GISReadWMSCapabilities(xml, layers);
  for (const TGIS_WMSSubLayer& l : layers)
    if (l.Name.isEmpty()) __builtin_trap();
}
