#pragma once
// TVClass_SignOutLine: a fill (TVClass_GraphicSign) with an outline (TVClass_Line),
// the fill-and-outline property of most drawn elements. Its shapes take world
// coordinates: with a device context they paint through the mapping, with an export
// parent they append hatch and outline elements to the vector-export tree instead.
// Make... operations paint with the pen and brush the caller selected; Draw...
// operations select the outline's pen and the fill's brush around the same work and
// put the previous ones back also when the drawing raises. It also draws the arrow
// heads and the twenty ground-water marks of borehole logs.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_PolyPoints;

class TVClass_SignOutLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_SignOutLine, TV_Vardok)

 public:
  void InitProperties() override;
  // 33 inside a circle, ellipse, polyline or rectangle element, else 35.
  qint32 GetImageIndex() const override;
  QString GetUserClassName() const override;
  quint16 GetClassChangeMsg() const override { return 201; }
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  // Only a pasted sign outline is taken; a symbol's outline takes the pasted fill
  // only when it is a brush sign, since a symbol's fill commands know no vector fill.
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  TVClass_GraphicSign* GetSign() const { return GetObjectAs<TVClass_GraphicSign>(1); }
  TVClass_Line* GetOutLine() const { return GetObjectAs<TVClass_Line>(2); }

  // A symbol's default fill: main sign 1 is sign 1, transparent.
  void PrepareSymbolSignOutLine();
  // A brush sign of style BrushType in AColor on white, marked as set by the user.
  void SetBrushSign(qint32 BrushType, qint32 AColor);
  // Full brush and outline in AColor.
  void SetSolidSingleColor(qint32 AColor);

  // The outline's pen and the fill's brush; the previous ones (and, for a brush sign,
  // the context's colours) are kept for ReleasePenAndBrush. When the brush cannot be
  // made the pen is put back before the error leaves.
  void SelectPenAndBrush(TVDeviceContext& DC, const TWO_System& World);
  void ReleasePenAndBrush(TVDeviceContext& DC);

  // ---- Shapes with the selected pen and brush (or exported) ---------------------------
  void MakeRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                     qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) const;
  void MakeRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                     const QPoint& P1, const QPoint& P2, bool ForceFill) const {
    MakeRectangle(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y(), ForceFill);
  }
  // Left, top, right and bottom of the rectangle (right and bottom exclusive).
  void MakeRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                     const QRect& R, bool ForceFill) const {
    MakeRectangle(DC, ParentClass, World, Layer, R.left(), R.top(), RectRight(R), RectBottom(R), ForceFill);
  }
  // Tip (X1, Y1), half base X2, height Y2; Orient 1 down, 2 right, 3 up, else left.
  void MakeDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                   qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient, bool ForceFill) const;
  void MakeHalfDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                       qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) const;
  // Exported as an outline only: the export tree has no ellipse hatch.
  void MakeEllipse(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                   qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) const;
  void MakeEllipse(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                   const QPoint& P1, const QPoint& P2, bool ForceFill) const {
    MakeEllipse(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y(), ForceFill);
  }
  void MakeCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X,
                  qint32 Y, qint32 R, bool ForceFill) const;
  // ForceFill closes (and fills) the polygon.
  void MakePoly(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                const TVClass_PolyPoints& PolyPoints, bool ForceFill) const;
  // Bounding rectangle, start and end point; the export tree has no pie.
  void MakePie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
               qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const;

  // ---- The same with their own pen and brush --------------------------------------
  void DrawRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                     qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill);
  void DrawRectangle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                     const QRect& R, bool ForceFill) {
    DrawRectangle(DC, ParentClass, World, Layer, R.left(), R.top(), RectRight(R), RectBottom(R), ForceFill);
  }
  void DrawDreieck(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                   qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient, bool ForceFill);
  void DrawCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X,
                  qint32 Y, qint32 R, bool ForceFill);
  void DrawPoly(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                const TVClass_PolyPoints& PolyPoints, bool ForceFill);
  void DrawPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
               qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);

  // An open arrow head with the outline whose tip is (WohinX, WohinY), pointing down
  // when ToDown; Unten first moves the tip down by the head's height. DrawTRC 4 and
  // 24 draw the small head.
  void DrawPfeil(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 DrawTRC,
                 qint32 WohinY, qint32 WohinX, bool ToDown, bool Unten) const;
  // The ground-water mark GWType (0..19) whose triangle tip lies on the water level
  // point (SX, SY); DrawTRC is the size convention (2 the large marks, 4 and 24 the
  // small ones), LegendSymbol adds the parts a legend shows. Types 8 and 9 draw
  // nothing and select nothing.
  void DrawGW(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 DrawTRC,
              qint32 GWType, qint32 SX, qint32 SY, bool LegendSymbol);

 private:
  // Valid between SelectPenAndBrush and ReleasePenAndBrush.
  TDCPen OldPen;
  TDCBrush OldBrush;
  quint32 OldBKC = 0;
  quint32 OldTextC = 0;
  bool FBrushSignSelected = false;
};

// Holds a sign outline's pen and brush on a context for a stretch of drawing and
// releases them at its end, also when the drawing raises; nothing with an export
// parent or without a context.
class TSignOutLinePenAndBrush {
 public:
  TSignOutLinePenAndBrush(TVClass_SignOutLine& AOutline, TVDeviceContext* ADC, TV_Vardok* AParent,
                          const TWO_System& AWorld)
      : FOutline(AOutline), FDC(AParent ? nullptr : ADC) {
    if (FDC) FOutline.SelectPenAndBrush(*FDC, AWorld);
  }
  ~TSignOutLinePenAndBrush() {
    if (FDC) FOutline.ReleasePenAndBrush(*FDC);
  }
  TSignOutLinePenAndBrush(const TSignOutLinePenAndBrush&) = delete;
  TSignOutLinePenAndBrush& operator=(const TSignOutLinePenAndBrush&) = delete;

 private:
  TVClass_SignOutLine& FOutline;
  TVDeviceContext* FDC;
};

// The editor frame of the sign outlines of symbols and symbol-like fills.
class TVFrame_SymbolSignOutLine : public TVClass_SignOutLine {
  VARDOK_CLASS(TVFrame_SymbolSignOutLine, TVClass_SignOutLine)
};
