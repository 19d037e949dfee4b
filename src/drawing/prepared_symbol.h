#pragma once
// A symbol of a symbol library made ready once for drawing at many places. The
// library look-up and the fill-and-outline objects of its box, its filled and its
// empty shapes are set up when it is made; each place then only maps the symbol's
// commands and paints them, with the very calls a single symbol makes, so the pixels
// are the same. Symbols of the special libraries draw their marks through the sign
// registry at each place. The prepared symbol reads the graphic symbol once: a change
// to it afterwards needs a new one.

#include <QPoint>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "drawing/symbol_drawing.h"

class TSGN_SgnReg;
class TVClass_BasicSymbol;
class TVClass_GraphicSymbol;
class TVClass_SignOutLine;
class TVClass_SingleSymbol;
class TVDeviceContext;
class TV_Vardok;
class TWO_System;

// The library symbol a reference names: its number in its library, else the library's
// first symbol; nil when the library is not loaded or holds none.
const TVClass_BasicSymbol* FindReferencedSymbol(const TVClass_SingleSymbol& ADefs);

class TPreparedSymbol {
 public:
  TPreparedSymbol(TSGN_SgnReg& ARegistry, TVClass_GraphicSymbol& AGraphicSymbol);
  ~TPreparedSymbol();
  TPreparedSymbol(const TPreparedSymbol&) = delete;
  TPreparedSymbol& operator=(const TPreparedSymbol&) = delete;

  // The symbol in the world box (X, Y) .. (X + XWide, Y + YWide); errors are
  // swallowed: a symbol never stops a page.
  void Draw(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
            qint32 XWide, qint32 YWide) const;
  // The symbol at each box (P.x, P.y) .. (P.x + XWide, P.y + YWide) in turn, as Draw at
  // each would paint it. A symbol painted with one pen and brush only (no opaque box,
  // filled or empty shapes alone) selects them once for all boxes on a context.
  void DrawEach(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                const std::vector<QPoint>& ACorners, qint32 XWide, qint32 YWide) const;

 private:
  enum class TKind : quint8 { None, Special, Library };
  TSGN_SgnReg& FRegistry;
  TVClass_GraphicSymbol& FGraphicSymbol;
  TKind FKind = TKind::None;
  const TVClass_BasicSymbol* FSymbol = nullptr;
  qint32 FAngle = 0;
  bool FScaleRotated = false;
  // The white box under an opaque symbol (nil for a transparent one), the pen and
  // brush of the filled shapes and those of the empty shapes (nil when there are none).
  std::unique_ptr<TVClass_SignOutLine> FBox, FFill, FEmpty;
  // The symbol's filled and empty commands, read once.
  TSymbolCommands FFillCommands, FEmptyCommands;
};
