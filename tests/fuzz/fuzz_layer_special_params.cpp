// Special parameter texts of document layers (stored with a map): the web kinds'
// service address, layer names, forced reference system and WMTS layer text, and the
// kernel's service descriptions made of them. No host is allowed, so every web layer
// stays closed. Input: a byte choosing the kind (and whether the layer has a document
// address), then the text.
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/maps/vore_layer_document.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString text = QString::fromUtf8(in.Rest());
  const TEGISLayerType kinds[] = {lt_WMS, lt_WMS, lt_WMTS, lt_TMS};
  fuzz::Run([&] {
    TEGISLayerLoaderADC_Simple worker(nullptr);
    worker.FLayerType = kinds[mode % 4];
    if (mode % 4 == 1) worker.FFileName = QStringLiteral("https://maps.example/wms");
    worker.FSpecialParamString = text;
    worker.PrepareLayer();
    const auto* layer = dynamic_cast<const TGIS_LayerPixel*>(worker.TatukLayer());
    if (!layer || layer->IsOpen()) __builtin_trap();
    if (worker.FLayerType == lt_WMTS && !worker.WebPath.startsWith(QStringLiteral("[TatukGIS Layer]\r\nStorage=WMTS")))
      __builtin_trap();
    if (worker.FLayerType == lt_TMS && worker.WebPath != text) __builtin_trap();
    if (mode % 4 == 1 && (!worker.WebPath.startsWith(worker.FFileName) || worker.WebUseLayers != QStringList{text}))
      __builtin_trap();
  });
}
