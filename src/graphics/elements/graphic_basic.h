#pragma once
// TVClass_GraphicBasic: the position record every drawn element keeps as its child
// object 1: the element kind, selection, layer, behaviour (style) bits, the
// rectangle on the paper (world units of 0.1 mm, Y down), minimum sizes, the
// real-world position and size, the header offsets, a name, the anchors that say
// how the element follows a change of the page size, and the coordinate origin.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// Element kinds. The numbers are stored in documents: never renumber.
enum TVL_OType : quint8 {
  VLOT_Null = 0, VLOT_ZoomIn = 1, VLOT_ZoomOut = 2, VLOT_GraphicBasic = 3, VLOT_Free01 = 4,
  VLOT_Vardok3DrawRectangle = 5, VLOT_Free02 = 6, VLOT_Vardok3DrawEllipse = 7, VLOT_Vardok3DrawCircle = 8,
  VLOT_Vardok3DrawText = 9, VLOT_Vardok3DrawLine = 10, VLOT_Vardok3DrawPolyLine = 11, VLOT_PolyEdit = 12,
  VLOT_Vardok3DrawPicture = 13, VLOT_DrawLog = 14, VLOT_DrawWell = 15, VLOT_DrawDepthScale = 16,
  VLOT_DrawGWater = 17, VLOT_DrawSamples = 18, VLOT_DrawVarText = 19, VLOT_GraphicGroup = 20,
  VLOT_DrawRectangle = 21, VLOT_DrawEllipse = 22, VLOT_DrawCircle = 23, VLOT_DrawText = 24, VLOT_DrawLine = 25,
  VLOT_DrawPolyLine = 26, VLOT_DrawPicture = 27, VLOT_SObjectFrame = 28, VLOT_Vardok3DrawLog = 29,
  VLOT_Vardok3DrawWell = 30, VLOT_Vardok3DrawDepthScale = 31, VLOT_Vardok3DrawGWater = 32,
  VLOT_Vardok3DrawSamples = 33, VLOT_Vardok3DrawVarText = 34, VLOT_DrawDataSequence = 35,
  VLOT_Vardok3DrawDataSequence = 36, VLOT_Vardok3Symbol = 37, VLOT_DrawSymbol = 38, VLOT_DrawSymbolLog = 39,
  VLOT_Vardok3DrawSymbolLog = 40, VLOT_DrawVarPicture = 41, VLOT_Free03 = 42, VLOT_DrawVDChart = 43,
  VLOT_Free04 = 44, VLOT_DrawReport = 45, VLOT_DrawSectionHorScale = 46, VLOT_PAN = 47, VLOT_MObjectFrame = 48,
  VLOT_SectionTool = 49, VLOT_DrawGraphicLegend = 50, VLOT_PenTool = 51, VLOT_SitePlan = 52,
  VLOT_DrawSectionObjectInfo = 53,
};

// A set of element kinds: bit n stands for kind n; kinds of 64 or more are in no set.
using TVL_OTypes = quint64;
constexpr TVL_OTypes OTypeSet(std::initializer_list<qint32> AKinds) {
  TVL_OTypes s = 0;
  for (qint32 k : AKinds)
    if (k >= 0 && k < 64) s |= TVL_OTypes(1) << k;
  return s;
}
constexpr bool OTypeInSet(qint32 AKind, TVL_OTypes ASet) { return AKind >= 0 && AKind < 64 && ((ASet >> AKind) & 1); }

enum TGraphicAnchorType : quint8 {
  at_LeftTop = 0, at_Left = 1, at_LeftBottom = 2, at_Top = 3, at_Center = 4, at_Bottom = 5, at_RightTop = 6,
  at_Right = 7, at_RightBottom = 8,
};

// Style bits.
enum : quint16 {
  GBS_DeleteInGroup = 1, GBS_MoveH = 2, GBS_MoveV = 4, GBS_ScaleH = 8, GBS_ScaleV = 16, GBS_Fixed = 32,
  GBS_NotSelectable = 64,
};

class TVClass_GraphicBasic : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicBasic, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 24; }
  void InitHelp() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The position editor the owning element names; TVFrame_BasicRectPos without one.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  quint8 Ident() const { return quint8(GetPVWord16(1) & 0xFF); }
  void SetIdent(quint8 V) { SetPVWord16(1, V); }
  bool Selected() const { return GetPVBoolean(2); }
  void SetSelected(bool V) { SetPVBoolean(2, V); }
  quint8 Layer() const { return GetPVByte(3); }
  void SetLayer(quint8 V) { SetPVByte(3, V); }
  quint16 Style() const { return GetPVWord16(4); }
  void SetStyle(quint16 V) { SetPVWord16(4, V); }
  qint32 XPos() const { return GetPVInt32(5); }
  void SetXPos(qint32 V) { SetPVInt32(5, V); }
  qint32 YPos() const { return GetPVInt32(6); }
  void SetYPos(qint32 V) { SetPVInt32(6, V); }
  qint32 XWide() const { return GetPVInt32(7); }
  void SetXWide(qint32 V) { SetPVInt32(7, V); }
  qint32 YWide() const { return GetPVInt32(8); }
  void SetYWide(qint32 V) { SetPVInt32(8, V); }
  qint32 MinXWide() const { return GetPVInt32(9); }
  void SetMinXWide(qint32 V) { SetPVInt32(9, V); }
  qint32 MinYWide() const { return GetPVInt32(10); }
  void SetMinYWide(qint32 V) { SetPVInt32(10, V); }
  double RXPos() const { return GetPVReal(11); }
  void SetRXPos(double V) { SetPVReal(11, V); }
  double RYPos() const { return GetPVReal(12); }
  void SetRYPos(double V) { SetPVReal(12, V); }
  double RXWide() const { return GetPVReal(13); }
  void SetRXWide(double V) { SetPVReal(13, V); }
  double RYWide() const { return GetPVReal(14); }
  void SetRYWide(double V) { SetPVReal(14, V); }
  qint32 BasePX() const { return GetPVInt32(15); }
  void SetBasePX(qint32 V) { SetPVInt32(15, V); }
  qint32 BasePY() const { return GetPVInt32(16); }
  void SetBasePY(qint32 V) { SetPVInt32(16, V); }
  QString ElementName() const { return GetPVString(17); }
  void SetElementName(const QString& V) { SetPVString(17, V); }
  quint8 Anchors() const { return GetPVByte(18); }
  void SetAnchors(quint8 V) { SetPVByte(18, V); }
  bool AnchorDynamic() const { return GetPVBoolean(19); }
  void SetAnchorDynamic(bool V) { SetPVBoolean(19, V); }
  quint8 CoordinateOrigin() const { return GetPVByte(20); }
  void SetCoordinateOrigin(quint8 V) { SetPVByte(20, V); }

  // XPos, YPos, XWide, YWide as QRect's x, y, width and height.
  QRect ElementRectangle() const { return QRect(XPos(), YPos(), XWide(), YWide()); }
  void SetElementRectangle(const QRect& R);
  QPoint XYPos() const { return QPoint(XPos(), YPos()); }
  QPoint XYPosWide() const { return QPoint(XRight(), YBottom()); }
  qint32 XRight() const { return qint32(quint32(XPos()) + quint32(XWide())); }
  void SetXRight(qint32 V) { SetXWide(qint32(quint32(V) - quint32(XPos()))); }
  qint32 YBottom() const { return qint32(quint32(YPos()) + quint32(YWide())); }
  void SetYBottom(qint32 V) { SetYWide(qint32(quint32(V) - quint32(YPos()))); }
  qint32 BeginPX() const { return qint32(quint32(XPos()) + quint32(BasePX())); }
  qint32 BeginPY() const { return qint32(quint32(YPos()) + quint32(BasePY())); }

  bool AnchorLeft() const { return Anchors() & 1; }
  void SetAnchorLeft(bool V) { SetAnchorBit(1, V); }
  bool AnchorTop() const { return Anchors() & 2; }
  void SetAnchorTop(bool V) { SetAnchorBit(2, V); }
  bool AnchorRight() const { return Anchors() & 4; }
  void SetAnchorRight(bool V) { SetAnchorBit(4, V); }
  bool AnchorBottom() const { return Anchors() & 8; }
  void SetAnchorBottom(bool V) { SetAnchorBit(8, V); }
  TGraphicAnchorType AnchorType() const;
  void SetAnchorType(TGraphicAnchorType V);

  bool OriginIsLeft() const;
  bool OriginIsRight() const;
  bool OriginIsCenterX() const;
  bool OriginIsTop() const;
  bool OriginIsBottom() const;
  bool OriginIsCenterY() const;
  // The X part of the origin only (11, 12, 9 or 255), the Y part only (13, 14, 10 or 255).
  quint8 RemoveOriginY() const;
  quint8 RemoveOriginX() const;
  // Follows a change of the page size (new minus old width and height) by the
  // anchors and the origin.
  void CalculatePositionWithOrigin(qint32 XDiff, qint32 YDiff);

 private:
  void SetAnchorBit(quint8 ABit, bool V) { SetAnchors(V ? quint8(Anchors() | ABit) : quint8(Anchors() & ~ABit)); }
};

// Which editor frame edits a position record: plain elements, groups, object frames.
class TVFrame_BasicRectPos : public TVClass_GraphicBasic {
  VARDOK_CLASS(TVFrame_BasicRectPos, TVClass_GraphicBasic)
};
class TVFrame_SimpeGroupPos : public TVClass_GraphicBasic {
  VARDOK_CLASS(TVFrame_SimpeGroupPos, TVClass_GraphicBasic)
};
class TVFrame_ComplexGroupPos : public TVClass_GraphicBasic {
  VARDOK_CLASS(TVFrame_ComplexGroupPos, TVClass_GraphicBasic)
};
