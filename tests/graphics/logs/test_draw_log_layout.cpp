// Placement rules of the borehole log: the blocks of an interbedded layer, the places of
// section-layout texts beside their layers and the stacks of close depth texts.

#include <gtest/gtest.h>

#include <array>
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

// Blocks as (wanted top, height, least top, greatest top); a least top of -1 for a thin
// layer's text, which may start anywhere.
std::vector<TSVO_UserBreakText> LayerBlocks(std::initializer_list<std::array<qint32, 4>> ABlocks) {
  std::vector<TSVO_UserBreakText> r;
  for (const auto& [top, height, least, greatest] : ABlocks) {
    TSVO_UserBreakText e;
    e.MainTop = top;
    e.MainBottom = top + height;
    if (least >= 0) {
      e.LeastTop = least;
      e.GreatestTop = greatest;
    }
    r.push_back(e);
  }
  return r;
}

// Section-layout texts that overflow the last layer move up into the nearest gaps as far
// as they allow; a thick layer's text starts inside its layer, the texts of thin layers
// above it making way into the free room above them, never above a thick layer's top.
TEST(LogLayout, SectionTextsFindTheirPlacesBesideTheirLayers) {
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
      // A thick layer 100..300 (its text 30 high starts by 270) after three thin layers'
      // texts of 40 each wanted from 60 on: they move up into the room above them, the
      // thick layer's text stays at its top.
      {"thin texts make way",
       LayerBlocks({{0, 20, 0, 50}, {60, 40, -1, 0}, {70, 40, -1, 0}, {80, 40, -1, 0}, {100, 30, 100, 270}}), 0, 1000,
       {0, 20, 60, 100, 140}},
      // The room above reaches for part of the way only: the thin texts move up as far as
      // the thick layer above them lets them, the next thick text starts at the end of
      // its layer's room.
      {"no room enough",
       LayerBlocks({{0, 30, 0, 90}, {100, 50, -1, 0}, {110, 50, -1, 0}, {120, 30, 120, 130}}), 0, 1000,
       {0, 30, 80, 130}},
      // A thick text pushed below its greatest top by a thick one above it, that may
      // not move up, stays pushed.
      {"pushed by a thick text", LayerBlocks({{0, 100, 0, 20}, {50, 20, 50, 60}}), 0, 1000, {0, 100}},
      // A wanted place below the blocks above is kept.
      {"room between", LayerBlocks({{0, 20, 0, 50}, {200, 20, 200, 280}}), 0, 1000, {0, 200}},
  };
  for (const TCase& c : cases) {
    std::vector<TSVO_UserBreakText> entries = c.Entries;
    PlaceBreakTexts(entries, c.MinTop, c.LastBottom);
    ASSERT_EQ(entries.size(), c.Tops.size()) << c.Name;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].MainTop, c.Tops[i]) << c.Name << " block " << i;
      EXPECT_EQ(entries[i].MainBottom - entries[i].MainTop, c.Entries[i].MainBottom - c.Entries[i].MainTop)
          << c.Name << " block " << i;
    }
  }
}

// Depth texts of close boundaries stack centred on their places, each within a text
// height per neighbour of its own; texts far apart stay where they are.
TEST(LogLayout, DepthTextsOfCloseBoundariesStackBesideThem) {
  const struct {
    const char* Name;
    std::vector<qint32> Want;
    qint32 MinTop;
    std::vector<qint32> Tops;
  } cases[] = {
      {"apart", {0, 100, 200}, 0, {0, 100, 200}},
      {"two close", {100, 110}, 0, {85, 125}},
      {"three at one place", {300, 300, 300}, 0, {260, 300, 340}},
      {"a chain", {100, 120, 140, 400}, 0, {80, 120, 160, 400}},
      {"chains that meet", {100, 110, 170, 180}, 0, {80, 120, 160, 200}},
      {"at the top", {0, 5}, 0, {0, 40}},
  };
  for (const auto& c : cases) {
    const std::vector<qint32> tops = StackTexts(c.Want, 40, c.MinTop);
    EXPECT_EQ(tops, c.Tops) << c.Name;
    for (size_t i = 0; i < tops.size(); ++i) {
      if (i > 0) {
        EXPECT_GE(tops[i] - tops[i - 1], 40) << c.Name;
      }
      // Off by at most a text height per text of its stack beside it.
      EXPECT_LE(std::abs(tops[i] - c.Want[i]), 40 * qint32(c.Want.size() - 1)) << c.Name;
    }
  }
}

}  // namespace
