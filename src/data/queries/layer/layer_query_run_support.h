#pragma once
// Helpers shared by the runs that rebuild a result list: temporary operations that
// leave their collection in every case, and moving and joining result entries.

#include <memory>

#include "data/queries/layer/layer_query_results.h"
#include "model/framework/tv_vardok.h"

namespace svq_run {

// Frees a temporary operation from its collection when the scope ends.
class TTemporaryOperation {
 public:
  explicit TTemporaryOperation(TV_Vardok* AOperation) : FOperation(AOperation) {}
  TTemporaryOperation(const TTemporaryOperation&) = delete;
  TTemporaryOperation& operator=(const TTemporaryOperation&) = delete;
  ~TTemporaryOperation() {
    if (FOperation) FOperation->RemoveFromCollection();
  }

 private:
  TV_Vardok* FOperation;
};

// The first remaining entry, taken out of the list.
inline std::unique_ptr<TSVO_QMSchicht> TakeFirst(TSVO_QSchichten& AList) { return AList.Schichten.AtDelete(0); }

// The kept entry reaches down to the absorbed one's bottom; with AMoveDetails it also
// takes its detail records. The absorbed entry is freed by its owner.
inline void AbsorbEntry(TSVO_QMSchicht& AKept, TSVO_QMSchicht& AAbsorbed, bool AMoveDetails) {
  AKept.MSchicht.LG = AAbsorbed.MSchicht.LG;
  AKept.MSchicht.RangeLG = AAbsorbed.MSchicht.RangeLG;
  if (AMoveDetails) AKept.MSchicht.MoveGenDetails(&AAbsorbed.MSchicht);
}

}  // namespace svq_run
