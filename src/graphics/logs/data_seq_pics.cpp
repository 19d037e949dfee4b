/*
 * Keeps a list of owned depth pictures in order of their top depth and shifts or scales their
 * depths in place. Insert and Sort share one comparison, so both agree on which tops count as
 * equal.
 */
#include "graphics/logs/data_seq_pics.h"

#include <algorithm>

#include "core/real_numbers.h"

namespace {

bool TopBefore(const std::unique_ptr<TSVO_DataSeqPic>& A, const std::unique_ptr<TSVO_DataSeqPic>& B) {
  return CompareReals(A->HG, B->HG) < 0;
}

}  // namespace

TSVO_DataSeqPic* TSVO_DataSeqPics::Insert(std::unique_ptr<TSVO_DataSeqPic> APic) {
  // upper_bound finds the place only in a sorted list, so call Sort after changing an HG directly
  // and before the next Insert.
  auto at = std::upper_bound(FItems.begin(), FItems.end(), APic, TopBefore);
  return FItems.insert(at, std::move(APic))->get();
}

qint32 TSVO_DataSeqPics::IndexOf(const TSVO_DataSeqPic* APic) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == APic) return qint32(i);
  return -1;
}

std::unique_ptr<TSVO_DataSeqPic> TSVO_DataSeqPics::AtDelete(qint32 AIndex) {
  // An index out of range throws here, before the list is changed; the erase then drops the
  // emptied slot.
  std::unique_ptr<TSVO_DataSeqPic> p = std::move(FItems.at(size_t(AIndex)));
  FItems.erase(FItems.begin() + AIndex);
  return p;
}

void TSVO_DataSeqPics::Sort() { std::stable_sort(FItems.begin(), FItems.end(), TopBefore); }

TSVO_DataSeqPic* TSVO_DataSeqPics::GetByLG(double ALG) const {
  for (const auto& p : FItems)
    if (p->LG == ALG) return p.get();
  return nullptr;
}

void TSVO_DataSeqPics::RecalcBoreholeAngle(double AFactor) {
  for (const auto& p : FItems) {
    p->HG *= AFactor;
    p->LG *= AFactor;
  }
}

void TSVO_DataSeqPics::RecalcElevation(double AOffset) {
  if (CompareReals(AOffset, 0) == 0) return;
  for (const auto& p : FItems) {
    p->HG += AOffset;
    p->LG += AOffset;
  }
}
