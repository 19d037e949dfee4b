#include "graphics/logs/elements/draw_log_layout.h"

#include <algorithm>

qint32 LogInterbeddingBlockCount(qint32 AHeight, qint32 ABlockHeight) {
  if (ABlockHeight <= 0) return 1;
  qint32 n = AHeight / ABlockHeight;
  if (n == 0) n = 1;
  if (double(AHeight - n * ABlockHeight) > double(ABlockHeight) / 2) ++n;
  return n;
}

void PlaceBreakTexts(std::vector<TSVO_UserBreakText>& AEntries, qint32 AMinTop, qint32 ALastBottom) {
  const auto height = [](const TSVO_UserBreakText& E) { return E.MainBottom - E.MainTop; };
  const auto least = [&](const TSVO_UserBreakText& E) { return std::max(E.LeastTop, AMinTop); };
  qint32 above = AMinTop;
  for (size_t i = 0; i < AEntries.size(); ++i) {
    TSVO_UserBreakText& e = AEntries[i];
    const qint32 h = height(e);
    const qint32 wanted = std::max(e.MainTop, least(e));
    e.MainTop = std::max(wanted, above);
    // A block pushed below the place it wants, or out of its layer, first asks the
    // blocks above it to use the free room above them.
    qint64 limit = std::min(e.GreatestTop, wanted);
    if (i + 1 == AEntries.size()) limit = std::min<qint64>(limit, qint64(ALastBottom) - h);
    if (e.MainTop > limit) {
      // How far the block can go up: the blocks above follow where it closes the free
      // room between them, each no further than its own least top.
      qint64 by = std::min<qint64>(e.MainTop - limit, e.MainTop - least(e));
      qint64 room = 0;
      for (size_t k = i; k-- > 0 && room < by;) {
        room += AEntries[k + 1].MainTop - AEntries[k].MainBottom;
        if (room >= by) break;
        by = std::min<qint64>(by, AEntries[k].MainTop - least(AEntries[k]) + room);
      }
      if (by > 0) {
        room = 0;
        qint32 below = e.MainTop;  // the top of the block below, before it moved
        for (size_t k = i; k-- > 0;) {
          room += below - AEntries[k].MainBottom;
          if (room >= by) break;
          below = AEntries[k].MainTop;
          AEntries[k].MainTop -= qint32(by - room);
          AEntries[k].MainBottom -= qint32(by - room);
        }
        e.MainTop -= qint32(by);
      }
    }
    e.MainBottom = e.MainTop + h;
    above = e.MainBottom;
  }
}

std::vector<qint32> StackTexts(const std::vector<qint32>& AWant, qint32 AHeight, qint32 AMinTop) {
  // Stacks of neighbouring texts: the first text's index, the count and the sum of the
  // places they want; a stack stands centred on the mean of them.
  struct TStack {
    size_t First;
    qint64 Count, Sum, Top;
  };
  std::vector<TStack> stacks;
  const auto place = [&](TStack& S) {
    S.Top = std::max<qint64>(AMinTop, S.Sum / S.Count - (S.Count - 1) * AHeight / 2);
  };
  for (size_t i = 0; i < AWant.size(); ++i) {
    stacks.push_back({i, 1, AWant[i], 0});
    place(stacks.back());
    while (stacks.size() > 1) {
      TStack& prev = stacks[stacks.size() - 2];
      const TStack& last = stacks.back();
      if (prev.Top + prev.Count * AHeight <= last.Top) break;
      prev.Count += last.Count;
      prev.Sum += last.Sum;
      stacks.pop_back();
      place(stacks.back());
    }
  }
  std::vector<qint32> out(AWant.size());
  for (const TStack& s : stacks)
    for (qint64 k = 0; k < s.Count; ++k) out[s.First + size_t(k)] = qint32(s.Top + k * AHeight);
  return out;
}
