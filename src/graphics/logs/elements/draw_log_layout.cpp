#include "graphics/logs/elements/draw_log_layout.h"

#include <algorithm>

qint32 LogInterbeddingBlockCount(qint32 AHeight, qint32 ABlockHeight) {
  if (ABlockHeight <= 0) return 1;
  qint32 n = AHeight / ABlockHeight;
  if (n == 0) n = 1;
  if (double(AHeight - n * ABlockHeight) > double(ABlockHeight) / 2) ++n;
  return n;
}

void MoveBreakTextsUp(std::vector<TSVO_UserBreakText>& AEntries, qint32 AMinTop, qint32 ALastBottom) {
  if (AEntries.empty()) return;
  auto moveUp = [&](size_t AFrom, qint32 ABy) {
    for (size_t i = AFrom; i < AEntries.size(); ++i) {
      AEntries[i].MainTop -= ABy;
      AEntries[i].MainBottom -= ABy;
    }
  };
  if (AEntries.size() == 1) {
    TSVO_UserBreakText& e = AEntries.front();
    const qint32 d = std::min(e.MainBottom - ALastBottom, e.MainTop - AMinTop);
    if (d > 0) moveUp(0, d);
    return;
  }
  // Every move closes a gap or ends the overflow, so the loop ends.
  while (AEntries.back().MainBottom > ALastBottom) {
    bool moved = false;
    for (qint32 k = qint32(AEntries.size()) - 2; k >= -1; --k) {
      const qint32 above = k < 0 ? AMinTop : AEntries[size_t(k)].MainBottom;
      const qint32 gap = AEntries[size_t(k + 1)].MainTop - above;
      if (gap <= 0) continue;
      moveUp(size_t(k + 1), std::min(AEntries.back().MainBottom - ALastBottom, gap));
      moved = true;
      break;
    }
    if (!moved) return;
  }
}
