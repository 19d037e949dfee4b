// Placement rules of the borehole log: the blocks of an interbedded layer and the
// moving up of section-layout texts into free gaps.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/logs/elements/draw_log_layout.h"

namespace {

TEST(LogLayout, AnInterbeddedLayerGetsAnExtraBlockForARestAboveHalfABlock) {
  struct {
    qint32 Height, Block, Blocks;
  } const cases[] = {{47, 10, 5}, {44, 10, 4}, {45, 10, 4}, {5, 10, 1}, {0, 10, 1}, {30, 10, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(LogInterbeddingBlockCount(c.Height, c.Block), c.Blocks) << c.Height << " / " << c.Block;
}

// Blocks as (top, bottom) pairs.
std::vector<TSVO_UserBreakText> Blocks(std::initializer_list<std::pair<qint32, qint32>> ABlocks) {
  std::vector<TSVO_UserBreakText> r;
  for (const auto& [top, bottom] : ABlocks) {
    TSVO_UserBreakText e;
    e.MainTop = top;
    e.MainBottom = bottom;
    r.push_back(e);
  }
  return r;
}

TEST(LogLayout, SectionTextsMoveUpIntoTheNearestGapsAsFarAsTheyAllow) {
  struct TCase {
    const char* Name;
    std::vector<TSVO_UserBreakText> Entries;
    qint32 MinTop, LastBottom;
    std::vector<qint32> Tops;
  };
  const TCase cases[] = {
      // 30 below the last layer, a gap of 12 below the second block and 40 above the
      // first: the lower texts move up 12, then all of them the remaining 18.
      {"two gaps", Blocks({{40, 100}, {112, 160}, {160, 230}}), 0, 200, {22, 82, 130}},
      {"one gap too small", Blocks({{0, 100}, {105, 160}, {160, 230}}), 0, 200, {0, 100, 155}},
      {"no gap", Blocks({{0, 100}, {100, 230}}), 0, 200, {0, 100}},
      {"nothing below", Blocks({{50, 100}, {120, 180}}), 0, 200, {50, 120}},
      {"single block", Blocks({{20, 230}}), 0, 200, {0}},
      {"single block at the top", Blocks({{10, 230}}), 10, 200, {10}},
  };
  for (const TCase& c : cases) {
    std::vector<TSVO_UserBreakText> entries = c.Entries;
    MoveBreakTextsUp(entries, c.MinTop, c.LastBottom);
    ASSERT_EQ(entries.size(), c.Tops.size()) << c.Name;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].MainTop, c.Tops[i]) << c.Name << " block " << i;
      EXPECT_EQ(entries[i].MainBottom - entries[i].MainTop, c.Entries[i].MainBottom - c.Entries[i].MainTop)
          << c.Name << " block " << i;
    }
  }
}

}  // namespace
