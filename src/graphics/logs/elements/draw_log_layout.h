#pragma once
// Placement rules of the borehole log drawing that need no device: how many blocks an
// interbedded layer is drawn with, how the texts of a log broken into sections find
// their places beside their layers, and how depth texts of close boundaries stack.

#include <QString>
#include <QtGlobal>
#include <limits>
#include <vector>

// The blocks of an interbedded layer AHeight page units high with blocks of
// ABlockHeight: the whole blocks, one more when the rest exceeds half a block, at
// least one.
qint32 LogInterbeddingBlockCount(qint32 AHeight, qint32 ABlockHeight);

// One text block of the section layout: the text, its block (Top..Bottom, Right its
// widest line), the layer's y (RealTop, RealBottom), the depths its depth texts show
// (RHG, RLG) and the layer picture's depths (PicHG, PicLG). LeastTop and GreatestTop
// bound where the block may start: a layer at least a line thick has its text start
// inside it.
struct TSVO_UserBreakText {
  QString TheText;
  bool IsMain = true;
  qint32 MainTop = 0;
  qint32 MainBottom = 0;
  qint32 MainRight = 0;
  qint32 RealTop = 0;
  qint32 RealBottom = 0;
  double RHG = 0;
  double RLG = 0;
  double PicHG = 0;
  double PicLG = 0;
  qint32 LeastTop = std::numeric_limits<qint32>::min();
  qint32 GreatestTop = std::numeric_limits<qint32>::max();
};

// Places the blocks one below the other in their order: each at the top it wants
// (MainTop) or, where the blocks above reach lower, right below them, never above its
// LeastTop nor AMinTop. A block pushed below the top it wants or its GreatestTop, and
// the last one where it would end below ALastBottom, moves up together with the blocks
// above it as far as they can go: first into the nearest free room between them, then
// the next, none of them above its LeastTop or AMinTop. So the texts of thin layers use
// the room left above them before they push the later texts down.
void PlaceBreakTexts(std::vector<TSVO_UserBreakText>& AEntries, qint32 AMinTop, qint32 ALastBottom);

// The places of texts of one height AHeight wanted at AWant (ascending, each the top of
// its text), kept in their order and never above AMinTop: texts closer than their
// height stand as one stack centred on the places they want, so that each stays within
// a text height per neighbour of its place.
std::vector<qint32> StackTexts(const std::vector<qint32>& AWant, qint32 AHeight, qint32 AMinTop);
