/*
 * Inserts ground-water pictures in depth order and defines the layer picture's constructor and
 * destructor.
 */
#include "graphics/logs/log_pictures.h"

#include <algorithm>

#include "model/tables/record.h"

void TSVO_GWaterPics::Insert(std::unique_ptr<TSVO_GWaterPic> APic) {
  // The depth is read first because APic is empty once it has been moved into the list.
  const double depth = APic->LG;
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), depth,
                                   [](double d, const std::unique_ptr<TSVO_GWaterPic>& p) { return d < p->LG; });
  FItems.insert(at, std::move(APic));
}

TSVO_LayerPic::TSVO_LayerPic(double AHG, double ALG, const TLayerSign& AFillSign,
                             const TConsistencyRefs& AConsistencyRefs)
    : HG(AHG), LG(ALG), FillSign(AFillSign), ConsistencyRefs(AConsistencyRefs) {}

// Defaulted here, where TVClass_Record is complete, so the owned VLQParams can be deleted.
TSVO_LayerPic::~TSVO_LayerPic() = default;
