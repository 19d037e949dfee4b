#pragma once
// The symbol setting of data sequences and legends: a library symbol with its own
// size in world units (20 x 20 when new), where -1 takes the width or height of the
// box it is drawn in.

#include "drawing/graphic_symbol.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_DataSeqSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // Symbol inside a curve result, else symbols.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_GraphicSymbol* Symbol() const { return GetObjectAs<TVClass_GraphicSymbol>(1); }
  qint16 XWide() const { return GetPVInt16(2); }
  void SetXWide(qint16 V) { SetPVInt16(2, V); }
  qint16 YWide() const { return GetPVInt16(3); }
  void SetYWide(qint16 V) { SetPVInt16(3, V); }
  // The size drawn in a box of ABoxWidth x ABoxHeight: each -1 becomes the box's.
  qint32 WidthIn(qint32 ABoxWidth) const { return XWide() == -1 ? ABoxWidth : XWide(); }
  qint32 HeightIn(qint32 ABoxHeight) const { return YWide() == -1 ? ABoxHeight : YWide(); }
};
