/*
 * Turns documents into references of a new cross-section layer, names it and lets the map build it
 * in thread mode. The references must be in place first, since the build walks them.
 */
#include "gis/sectionlayers/section_layer_add.h"

#include "core/messages.h"
#include "data/databases/document_item.h"
#include "gis/maps/vore_map.h"
#include "gis/sectionlayers/vore_layer_section.h"

void PrepareCrossSectionFromDoc(TVClass_VORE_Map& AMap, const TVClass_DocumentItem* ADoc) {
  // The type is compared without regard to case, and before a layer is added.
  if (!ADoc || ADoc->ADC_TYPE().compare(QLatin1String("VGF"), Qt::CaseInsensitive) != 0) return;
  auto* layer = AMap.VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerCrossSection>();
  layer->AddDocReference(*ADoc);
  layer->SetDisplayName(ADoc->ADC_NAME());
  AMap.BuildAddedLayer(layer, UseThreadLoading, true);
}

TVClass_VORE_LayerCrossSection* PrepareCrossSectionFromMultiDoc(TVClass_VORE_Map& AMap,
                                                                const std::vector<const TVClass_DocumentItem*>& ADocList) {
  auto* layer = AMap.VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerCrossSection>();
  // Nil entries are skipped; an empty list still adds and builds a layer, with no references.
  for (const TVClass_DocumentItem* doc : ADocList)
    if (doc) layer->AddDocReference(*doc);
  layer->SetDisplayName(GetMsgText(4310));
  AMap.BuildAddedLayer(layer, UseThreadLoading, true);
  return AMap.ContainsLayer(layer) ? layer : nullptr;
}
