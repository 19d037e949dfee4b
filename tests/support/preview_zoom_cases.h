#pragma once
// Zooming a plan view of an editor: the factor and the bars of each case after one zoom.

#include <gtest/gtest.h>

#include <QPoint>

#include "drawing/preview_paint_box.h"

struct TPreviewZoomCase {
  const char* Name;
  qint32 Factor;
  // The tool: 1 zooms in, 2 out, any other (pointer 0, pan 3) zooms out as well.
  quint8 Tool;
  QPoint Mouse;
  qint32 HorPos, VerPos;
  qint32 NewFactor, NewHor, NewVer;
};

// AZoom(factor in/out, tool, mouse, bars) zooms the view and answers its new factor.
template <class TZoom>
void ExpectPreviewZoomCases(TZoom AZoom) {
  const TPreviewZoomCase cases[] = {
      {"in from 1", 1, 1, {100, 50}, 10, 10, 2, 110, 60},
      {"in from 128 stays", 128, 1, {100, 50}, 10, 10, 128, 10, 10},
      {"out from 1 stays", 1, 2, {100, 50}, 10, 10, 1, 10, 10},
      {"out from 3 gives 1", 3, 2, {90, 30}, 100, 100, 1, 40, 80},
      {"the pointer zooms out", 4, 0, {100, 60}, 200, 200, 2, 150, 170},
      {"pan zooms out", 4, 3, {100, 60}, 200, 200, 2, 150, 170},
      {"never below 0", 2, 2, {100, 60}, 10, 10, 1, 0, 0},
      {"never past the maximum", 2, 1, {400, 400}, 900, 10, 4, 1000, 410},
  };
  for (const TPreviewZoomCase& c : cases) {
    TPreviewScrollBar hor{c.HorPos, 1000}, ver{c.VerPos, 1000};
    EXPECT_EQ(AZoom(c.Factor, c.Tool, c.Mouse, hor, ver), c.NewFactor) << c.Name;
    EXPECT_EQ(hor.Position, c.NewHor) << c.Name;
    EXPECT_EQ(ver.Position, c.NewVer) << c.Name;
  }
}
