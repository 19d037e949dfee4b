#pragma once
// The options every draw call of the element framework carries: where the drawing
// goes and which elements take part. Plain values, copied into nested calls.

#include <QRect>
#include <QtGlobal>

enum TVL_DestType : quint8 { VLDT_Screen = 0, VLDT_Printer = 1, VLDT_DXF = 2, VLDT_HTML = 3 };

struct TVL_DrawOptions {
  TVL_DestType OutDest = VLDT_Screen;
  bool NoDataScreen = true;
  bool NoDataOther = false;
  bool DrawGroup = true;
  bool DrawEmptyFrames = true;
  quint8 ActLayer = 0;
  qint32 OnlyLayer = -1;
  bool OnlyPolys = false;
  bool UsePrj = true;
  bool PolyKnoten = false;
  bool DrawOnlySelected = false;
  bool DrawAsFaks = false;
  // The world rectangle being drawn (0, 0, 0, 0: nothing yet).
  QRect ClipRect{0, 0, 0, 0};
};

// Every field at its default, the given active layer and an empty clip rectangle.
void InitDrawOptions(quint8 ActLayer, TVL_DrawOptions& Options);
// Whether elements whose calculation failed show their no-data mark.
bool DrawOptionsShowNoData(const TVL_DrawOptions& Options);
