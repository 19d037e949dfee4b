#pragma once
// Helpers shared by the runs that rebuild a result list: temporary operations that
// leave their collection in every case, and moving and joining result entries.

#include <memory>
#include <set>

#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_results.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/tv_vardok.h"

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

// Walking from the top, an entry is joined into the entry kept before it while AJoins
// (kept, next) holds; with AMoveDetails the kept entry takes the detail records too.
template <class Joins>
void MergeNeighbours(TSVO_QSchichten& AResult, bool AMoveDetails, Joins AJoins) {
  TSVO_QSchichten merged;
  while (AResult.Schichten.Count() > 0) {
    std::unique_ptr<TSVO_QMSchicht> e = TakeFirst(AResult);
    if (merged.Schichten.Count() > 0 && AJoins(merged.Schichten.Last()->MSchicht, e->MSchicht))
      AbsorbEntry(*merged.Schichten.Last(), *e, AMoveDetails);
    else
      merged.Schichten.Add(std::move(e));
  }
  AResult.AddFrom(merged);
}

// The items an operation names: every item of the collection when it applies to all,
// else the listed ones that exist, in list order.
template <class Item, class Collection, class Find, class Use>
void ForEachOperationItem(const TVClass_SVQ_Operation& AOperation, const Collection* AAll, Find AFind, Use AUse) {
  if (AOperation.OperationID0()) {
    for (qint32 i = 0; i < AAll->Count(); ++i)
      if (Item* item = AAll->Item(i)) AUse(item);
    return;
  }
  for (qint32 i = 0; i < AOperation.IDs()->Count(); ++i)
    if (Item* item = AFind(AOperation.IDs()->GetID(i))) AUse(item);
}

// A temporary operation of the ids, added to the collection.
inline TVClass_SVQ_Operation* AddTemporaryOperation(TV_Vardok* ACollection, const std::set<qint32>& AIDs) {
  auto* o = ACollection->AddClassToCollection<TVClass_SVQ_Operation>();
  for (qint32 id : AIDs) o->IDs()->AddID(id);
  return o;
}

// The occurrence's storey is not among the allowed ones (an empty list allows all).
inline bool StoreyRefused(const TVClass_SVQ_Stockwerk* AStoreys, qint32 AStockNr) {
  const TVClass_IDList* list = AStoreys->StockwerkList();
  return list->Count() > 0 && !list->HasID(AStockNr);
}

}  // namespace svq_run
