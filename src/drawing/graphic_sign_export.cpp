// The export adders of graphic signs: one hatch element with a copy of the sign.
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/poly_points.h"
#include "drawing/world_system.h"  // RectRight, RectBottom

namespace {
// The element is already in the export tree when this returns, so a caller must turn down unusable
// input before calling. A null result means that the parent is null or has no element collection;
// the adders below then add nothing.
TVClass_GrfExpPoints* AddHatch(const TVClass_GraphicSign& ASign, TV_Vardok* AGRFIOClass, quint8 Layer) {
  auto* e = GrfExpAddElement<TVClass_GrfExpHatch>(AGRFIOClass, Layer);
  if (!e) return nullptr;
  e->GraphicSign()->AssignClass(&ASign);
  return e->GrfExpBaseInfo()->Points();
}
}  // namespace

void TVClass_GraphicSign::GRFIO_AddRectangleHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                                                  qint32 X2, qint32 Y2) const {
  if (TVClass_GrfExpPoints* p = AddHatch(*this, AGRFIOClass, Layer)) p->AddRectangle(X1, Y1, X2, Y2);
}

void TVClass_GraphicSign::GRFIO_AddRectangleHatch(TV_Vardok* AGRFIOClass, quint8 Layer, const QRect& R) const {
  // QRect::right() and bottom() give left + width - 1 and top + height - 1 by Qt's convention, so
  // the far corner is taken through RectRight and RectBottom instead.
  GRFIO_AddRectangleHatch(AGRFIOClass, Layer, R.left(), R.top(), RectRight(R), RectBottom(R));
}

void TVClass_GraphicSign::GRFIO_AddDreieckHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                                                qint32 Y2, qint32 Orient) const {
  // Here X2 and Y2 are the half base and the height measured from the apex (X1, Y1), not a second
  // corner.
  if (TVClass_GrfExpPoints* p = AddHatch(*this, AGRFIOClass, Layer)) p->AddDreieck(X1, Y1, X2, Y2, Orient);
}

void TVClass_GraphicSign::GRFIO_AddHalfDreieckHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                                                    qint32 X2, qint32 Y2) const {
  if (TVClass_GrfExpPoints* p = AddHatch(*this, AGRFIOClass, Layer)) p->AddHalfDreieck(X1, Y1, X2, Y2);
}

void TVClass_GraphicSign::GRFIO_AddPolylineHatch(TV_Vardok* AGRFIOClass, quint8 Layer,
                                                 const TVClass_PolyPoints& PolyPoints) const {
  // Tested before AddHatch, because a later return would leave a hatch without points in the tree.
  if (PolyPoints.Count() < 3) return;
  if (TVClass_GrfExpPoints* p = AddHatch(*this, AGRFIOClass, Layer))
    for (const QPoint& pt : PolyPoints.Points()) {
      // The list is flat, so x must go in directly before its y.
      p->AddPoint(pt.x());
      p->AddPoint(pt.y());
    }
}
