#pragma once
// Placement rules of the borehole log drawing that need no device: how many blocks an
// interbedded layer is drawn with, and how the texts of a log broken into sections
// move up into free gaps.

#include <QString>
#include <QtGlobal>
#include <vector>

// The blocks of an interbedded layer AHeight page units high with blocks of
// ABlockHeight: the whole blocks, one more when the rest exceeds half a block, at
// least one.
qint32 LogInterbeddingBlockCount(qint32 AHeight, qint32 ABlockHeight);

// One text block of the section layout: the text, its block (Top..Bottom, Right its
// widest line), the layer's y (RealTop, RealBottom), the depths its depth texts show
// (RHG, RLG) and the layer picture's depths (PicHG, PicLG).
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
};

// Moves the blocks up while the last one ends below ALastBottom: into the nearest free
// gap above it (between two blocks, or between AMinTop and the first), each time by
// the overflow but at most the gap; a single block moves up by the overflow but not
// above AMinTop.
void MoveBreakTextsUp(std::vector<TSVO_UserBreakText>& AEntries, qint32 AMinTop, qint32 ALastBottom);
