/*
 * Computes the extent of shapes placed by their centre, draws their drag and placement previews,
 * and builds the elliptic fill region. Both preview functions pick centre and size from the
 * element or the page's position record and leave the drawing to DrawCentredShape, which gets its
 * box from CentredExtent.
 */
#include "graphics/elements/centred_shapes.h"

#include "graphics/elements/graphic_elementar.h"
#include "drawing/device_context.h"
#include "drawing/sign_fill.h"
#include "drawing/world_system.h"

QRect CentredExtent(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide) {
  // The 64-bit halves make the sums below 64-bit too, so they cannot overflow before they are
  // saturated. A width of 5 about 10 gives 8 to 12.
  const qint64 hx = XWide / 2, hy = YWide / 2;
  return RectLTRB(SaturateInt32(XPos - hx), SaturateInt32(YPos - hy), SaturateInt32(XPos + hx),
                  SaturateInt32(YPos + hy));
}

void DrawCentredShape(TVDeviceContext& DC, const TWO_System& World, TCentredShape AShape, qint32 X, qint32 Y,
                      qint32 AWide, qint32 AHigh) {
  // A circle takes AWide as its radius, not its width, and ignores AHigh.
  if (AShape == TCentredShape::Circle) {
    World.Circle(DC, X, Y, AWide);
    return;
  }
  const QRect r = CentredExtent(X, Y, AWide, AHigh);
  if (AShape == TCentredShape::Ellipse)
    World.Ellipse(DC, r.left(), r.top(), RectRight(r), RectBottom(r));
  else
    World.Rectangle(DC, r);
}

void DrawCentredFaks(const TVClass_GraphicElementar& AElement, TVDeviceContext* DC, const TWO_System& World,
                     TCentredShape AShape, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  if (!DC || !b) return;
  // ByX and ByY are a size when a corner is dragged but an offset when the whole element moves.
  // Corner numbers above 4 draw nothing.
  if (ActCorner >= 1 && ActCorner <= 4) {
    DrawCentredShape(*DC, World, AShape, b->XPos(), b->YPos(), ByX, ByY);
  } else if (ActCorner == 0) {
    DrawCentredShape(*DC, World, AShape, SaturateInt32(qint64(b->XPos()) + ByX),
                     SaturateInt32(qint64(b->YPos()) + ByY), b->XWide(), b->YWide());
  }
}

void DrawCentredPositionFaks(const TVClass_GraphicElementar& AElement, TVDeviceContext* DC, const TWO_System& World,
                             TCentredShape AShape) {
  IVardokGraphicPage* page = AElement.GetGraphicPage();
  if (!page || !DC) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    DrawCentredShape(*DC, World, AShape, p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1)
    DrawCentredShape(*DC, World, AShape, p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

QRegion EllipticContourRegion(const QRect& AExtent, TVL_DestType OutDest, const TWO_System& World,
                              qint32& ShadeFactor) {
  ShadeFactor = 1;
  if (OutDest != VLDT_Printer && OutDest != VLDT_HTML) {
    const QRect device(QPoint(World.ConWX(AExtent.left()), World.ConWY(AExtent.top())),
                       QPoint(World.ConWX(RectRight(AExtent)), World.ConWY(RectBottom(AExtent))));
    // The mapping to the device can flip an axis, and QRegion is empty for a rectangle with
    // negative width or height, hence the normalizing.
    return QRegion(device.normalized(), QRegion::Ellipse);
  }
  CalcRectCoordDivisor(AExtent, ShadeFactor);
  // A region the system cannot build (nothing comes back for a rectangle with an
  // area) is tried again one step coarser; the fill scales back by the factor.
  for (;; ++ShadeFactor) {
    const QRect reduced = ShadedWorldRegion(AExtent, ShadeFactor).boundingRect();
    QRegion region(reduced, QRegion::Ellipse);
    // An empty rectangle ends the loop because no coarser step could give it an area. The bound on
    // the factor keeps the increment from overflowing. The caller gets the factor of the last try,
    // which belongs to the returned region.
    if (!region.isEmpty() || reduced.isEmpty() || ShadeFactor >= std::numeric_limits<qint32>::max() / 2)
      return region;
  }
}
