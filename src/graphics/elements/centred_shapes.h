#pragma once
// What the elements placed by their centre share (symbols, circles, ellipses): the
// extent about the centre, the shape drawn while dragging or placing, and the
// elliptic fill region of round shapes.

#include <QRect>
#include <QRegion>
#include <QtGlobal>

#include "graphics/elements/graphic_elementar.h"
#include "drawing/draw_options.h"

class TVDeviceContext;
class TWO_System;

enum class TCentredShape : quint8 { Rectangle, Ellipse, Circle };

// The extent (left, top, right, bottom) of a box XWide x YWide about the centre; the
// halves truncate toward zero, and the edges saturate at the integer range.
QRect CentredExtent(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide);

// The shape about (X, Y) with the context's pen and brush: a box or ellipse of
// AWide x AHigh, a circle of radius AWide.
void DrawCentredShape(TVDeviceContext& DC, const TWO_System& World, TCentredShape AShape, qint32 X, qint32 Y,
                      qint32 AWide, qint32 AHigh);

// The rubber band of a drag: with a corner (1 to 4) the shape of ByX x ByY (a
// circle of radius ByX) about the centre, without one the shape of its size
// moved by (ByX, ByY).
void DrawCentredFaks(const TVClass_GraphicElementar& AElement, TVDeviceContext* DC, const TWO_System& World,
                     TCentredShape AShape, quint8 ActCorner, qint32 ByX, qint32 ByY);

// The placement preview of the page's position record: the old point while it is
// being changed (status 1 or 2), the new point (status 0 or 1); nothing without a page.
void DrawCentredPositionFaks(const TVClass_GraphicElementar& AElement, TVDeviceContext* DC, const TWO_System& World,
                             TCentredShape AShape);

// The elliptic region of an extent. For the destinations whose regions are built
// in world units (the printer and HTML) the extent is divided by ShadeFactor,
// raised first so that every coordinate lies within +-32000; for the others it is
// the device rectangle of the extent (right and bottom included) and the factor 1.
QRegion EllipticContourRegion(const QRect& AExtent, TVL_DestType OutDest, const TWO_System& World,
                              qint32& ShadeFactor);

// The editing of an element placed by its centre: corner drags give the new full
// width and height, moves and group scaling keep the centre's place, rubber bands
// and placement previews show the kind's shape. The class registry knows the kinds
// as children of TVClass_GraphicElementar; this layer only shares their code.
template <TCentredShape AShape>
class TVCentredElementar : public TVClass_GraphicElementar {
 public:
  // The user's element name, else the kind's name.
  QString GetUserClassName() const override {
    const TVClass_GraphicBasic* b = Basic();
    const QString name = b ? b->ElementName() : QString();
    return name.isEmpty() ? GetObjName() : name;
  }
  // The box about the centre; odd sizes lose their last unit (the halves truncate).
  void SetExtention() override {
    const TVClass_GraphicBasic* b = Basic();
    ExtR = b ? CentredExtent(b->XPos(), b->YPos(), b->XWide(), b->YWide()) : QRect(0, 0, 0, 0);
    ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
  }
  void CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide, qint32& ByX,
                   qint32& ByY) override {
    CheckByXByYEllipse(ActCorner, DrawNewPoly, ShiftPressed, MinWide, ByX, ByY);
  }
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool, qint32 ByX, qint32 ByY, qint32) override {
    if (ActCorner >= 1 && ActCorner <= 4) CornerMoveEllipse(CalcDC, ByX, ByY);
  }
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override {
    SetPosPointEllipse(AMode, ActCorner, ByX, ByY);
  }
  void ScaleToNewGroupSize(const QRect& ANewRect) override { ScaleToNewGroupSizeEllipse(ANewRect); }
  // The shape of ByX x ByY (a circle of radius ByX) about the centre while a corner is
  // dragged, the element's own shape moved by (ByX, ByY) while it moves.
  void DrawFaks(TVDeviceContext* ActDC, qint32, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override {
    DrawCentredFaks(*this, ActDC, World, AShape, ActCorner, ByX, ByY);
  }
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override {
    DrawCentredPositionFaks(*this, FaksDC, World, AShape);
  }

 protected:
  TVCentredElementar() = default;
};
