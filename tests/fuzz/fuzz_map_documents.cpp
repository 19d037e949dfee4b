// Map documents: the stored "VGM" stream loaded into a map, then what the web service
// does with one: the JSON export, the layer chosen for a layer request, the load errors
// and the typed layer views. Input: the stream bytes.
#include "fuzz_common.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    auto map = TVClass_VORE_Map::CreateRoot();
    TVardokStream s(bytes);
    map->LoadVardokClassFromStream(s);
    map->SaveToJSONExportString();
    TEGISViewer viewer;
    const QString file = fuzz::TempFolder() + QStringLiteral("/layer.json");
    // A layer whose build fails answers its error; the other requests still run.
    for (const char* layer : {"0", "1", "-1"})
      fuzz::Run([&] { map->LayerToJSON(QString::fromLatin1(layer), file, {}, &viewer); });
    QStringList errors;
    map->GetMapLoadErrors(errors);
    TVClass_VORE_Layers* layers = map->VORE_Layers();
    for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->GetStyleLayerConfigString();
    for (TVClass_VORE_LayerElementar* layer : layers->Loop(lt_VardokQuery)) layer->GetLayerBasic()->GetLayerTypeShortDescription();
    layers->TopVectorLayer();
    TVardokStream out;
    map->SaveVardokClassToStream(out);
  });
}
