#pragma once
// Where a picture stands against its anchor point: the corner (or edge centre, or
// centre) of the picture that lies on the point. Mini layouts and a layout's map
// overlays share it.

#include <QtGlobal>

enum TPlacementCorner : quint8 {
  pc_TopLeft,
  pc_TopCenter,
  pc_TopRight,
  pc_CenterLeft,
  pc_CenterCenter,
  pc_CenterRight,
  pc_BottomLeft,
  pc_BottomCenter,
  pc_BottomRight
};
