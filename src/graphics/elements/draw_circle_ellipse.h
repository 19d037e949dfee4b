#pragma once
// The round elements, placed by their centre (XPos, YPos) and painted as a contour
// filled and outlined through their sign outline (child 2): TVClass_DrawEllipse
// fills the box XWide x YWide, TVClass_DrawCircle keeps its radius in XWide and its
// least radius in MinXWide (-1: none); the radius in real-world units of the page
// is RXWide.

#include <QRegion>
#include <optional>
#include <QString>
#include <QtGlobal>

#include "graphics/elements/centred_shapes.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"

// What the two round kinds share: the position record (child 1), the sign outline
// (child 2) with its outline pen, the sign offered in the object tree, and the
// elliptic fill region of the extent.
template <TCentredShape AShape>
class TVRoundElementar : public TVCentredElementar<AShape> {
 public:
  void InitProperties() override {
    TVClass_GraphicElementar::InitProperties();
    this->template InitVardokClass<TVClass_GraphicBasic>(1, 1);
    this->template InitVardokClass<TVClass_SignOutLine>(2, 2);
  }
  TVClass_SignOutLine* SignOutLine() const override { return this->template GetObjectAs<TVClass_SignOutLine>(2); }
  TVClass_Line* OutLine() const override {
    const TVClass_SignOutLine* s = SignOutLine();
    return s ? s->GetOutLine() : nullptr;
  }
  TV_Vardok* TreeViewUI_DefaultClass() override {
    const TVClass_SignOutLine* s = SignOutLine();
    return s ? s->GetSign()->GetSignDefs() : nullptr;
  }
  // For the printer and HTML in world units divided by ShadeFactor, else in device pixels.
  std::optional<QRegion> GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                qint32& ShadeFactor) const override {
    return EllipticContourRegion(this->ExtR, OutDest, World, ShadeFactor);
  }

 protected:
  TVRoundElementar() = default;
};

class TVClass_DrawEllipse : public TVRoundElementar<TCentredShape::Ellipse> {
  VARDOK_CLASS(TVClass_DrawEllipse, TVClass_GraphicElementar)

 public:
  void AfterInitProperties() override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 18; }

  // The contour with the context's pen and brush, its export through the outline,
  // and its fill region.
  void DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TV_Vardok* ParentClass, quint8 Options) override;
};

class TVClass_DrawCircle : public TVRoundElementar<TCentredShape::Circle> {
  VARDOK_CLASS(TVClass_DrawCircle, TVClass_GraphicElementar)

 public:
  void AfterInitProperties() override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 16; }

  qint32 Radius() const;
  void SetRadius(qint32 V);
  qint32 MinRadius() const;
  void SetMinRadius(qint32 V);
  double RRadius() const;
  void SetRRadius(double V);

  void SetExtention() override;
  void DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TV_Vardok* ParentClass, quint8 Options) override;
  // The base's, and the radius in real-world units from the page's scale.
  void CalcWorldCoord() override;
  // (-1, -1) without a least radius, else its diameter both ways.
  void GetMinXY(qint32& AMinX, qint32& AMinY) const override;

  // A corner drag turns into the new radius in ByX and ByY: within the group's
  // rectangle inside a group, else at least MinRadius; both at least MinWide. A move
  // keeps the circle inside its group.
  void CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide, qint32& ByX,
                   qint32& ByY) override;
  // ByX is the new radius.
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 MinWide) override;
  // Centre and radius into the page's position record; in mode 2 with the drag.
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;
  // Centre moved and radius scaled by the smaller factor; a group without width or
  // height leaves the circle as it is.
  void ScaleToNewGroupSize(const QRect& ANewRect) override;
};
