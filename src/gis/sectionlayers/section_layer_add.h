#pragma once
// Adding cross-section layers to a map: the section lines of one cross-section document
// ("VGF"), or of a list of documents. The layer builds with the map's added-layer
// handling, which removes it again when its build fails.

#include <vector>

class TVClass_DocumentItem;
class TVClass_VORE_LayerCrossSection;
class TVClass_VORE_Map;

// Nothing for a nil document or another type than "VGF".
void PrepareCrossSectionFromDoc(TVClass_VORE_Map& AMap, const TVClass_DocumentItem* ADoc);
// One reference per document, in list order, named "Cross sections" (4310); nil when
// the layer failed.
TVClass_VORE_LayerCrossSection* PrepareCrossSectionFromMultiDoc(TVClass_VORE_Map& AMap,
                                                                const std::vector<const TVClass_DocumentItem*>& ADocList);
