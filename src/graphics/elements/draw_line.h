#pragma once
// TVClass_DrawLine: a straight line of a page from its start point (XPos, YPos) to
// its end point (XPos + XWide, YPos + YWide) with its own pen (TVClass_OutLine).
// XWide may be negative; the normal form keeps YWide >= 0 and, for a horizontal
// line, XWide >= 0 (RotateWell), without moving either end point. The line edits
// by its two end points (corner 1 the start, 4 the end) instead of a rectangle.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "graphics/elements/graphic_elementar.h"

class TVClass_Line;

// The pen holder of a line element.
class TVClass_OutLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_OutLine, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 201; }
  TVClass_Line* GetLine() const;
};

class TVClass_DrawLine : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawLine, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // An attribute object without values is not written; it is back after storing.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 12; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  IVardokElementAttributes* Attributes() const override;
  void SetElementRectangle(const QRect& Value) override;
  TVClass_Line* OutLine() const override;
  // Near the segment between the two end points, within SelWide in both directions.
  bool CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const override;
  // A handle at each end point not covered by the position point or an anchor point.
  void SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide, const QPoint& PositionPoint,
                        const std::vector<QPoint>& AnchorPoints) override;
  // The line's own pen, or an export line into ParentClass; the options are not read.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void DrawFaks(TVDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // The box of the two end points; a horizontal or vertical line is WorldTwoPixels thick
  // on either side.
  void SetExtention() override;
  // The real-world size carries the line's direction on the page's axes.
  void CalcWorldCoord() override;
  // With the shift key: horizontal, vertical or at 45 degrees.
  void ShiftKorr(quint8 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) override;
  void CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                   qint32& ByY) override;
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  // Nothing for a group without width or height.
  void ScaleToNewGroupSize(const QRect& ANewRect) override;
  // The start point, then the end point, within the snap tolerance.
  bool SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const override;
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;
  QString GetObjName() const override;
  qint32 ATTRIBUTES_GetType() const override { return 2; }

  // Child 2.
  TVClass_OutLine* LineOutLine() const;
  // The normal form with the same two end points.
  void RotateWell();
  QPoint StartPoint() const;
  QPoint EndPoint() const;

  // The attribute object while it is detached for storing; owned then.
  TV_Vardok* SavedAttributes = nullptr;
};
