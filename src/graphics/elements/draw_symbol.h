#pragma once
// TVClass_DrawSymbol: one library symbol drawn in a box whose centre is the
// position (XPos, YPos) of the element; the box is XWide x YWide world units. The
// element's fill and outline are those of its symbol. Charts place the symbols of
// their designs (TVClass_UserSymbol) in fractions of the chart area and draw each
// through a temporary symbol element.

#include <QString>
#include <QtGlobal>

#include "graphics/elements/centred_shapes.h"

class TVClass_DrawSymbol : public TVCentredElementar<TCentredShape::Rectangle> {
  VARDOK_CLASS(TVClass_DrawSymbol, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 19; }
  TV_Vardok* TreeViewUI_DefaultClass() override;

  TVClass_GraphicSymbol* Symbol() const override;
  TVClass_SignOutLine* SignOutLine() const override;
  TVClass_Line* OutLine() const override;

  // The symbol in its box on the element's layer, into an export block of its own
  // when an export group is given.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // Always at least 20 wide.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // The centre of the box catches the mouse within the snap tolerance.
  bool SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const override;

  // Offsets a site plan gives the element; the element itself does not use them.
  qint32 SitePlanSceneOffsetX = 0;
  qint32 SitePlanSceneOffsetY = 0;
};

// A symbol a chart design places: its centre as fractions of the chart area (or
// chart values with AbsoluteCoords) and its size in the chart's coordinates.
class TVClass_UserSymbol : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserSymbol, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 19; }
  quint16 GetClassChangeMsg() const override { return 201; }
  // The symbol reference and its fill and outline.
  void TreeViewUI_CreateChildNodes() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  double RXPos() const { return GetPVReal(2); }
  void SetRXPos(double V) { SetPVReal(2, V); }
  double RYPos() const { return GetPVReal(3); }
  void SetRYPos(double V) { SetPVReal(3, V); }
  double RXWide() const { return GetPVReal(4); }
  void SetRXWide(double V) { SetPVReal(4, V); }
  double RYWide() const { return GetPVReal(5); }
  void SetRYWide(double V) { SetPVReal(5, V); }
  TVClass_GraphicSymbol* Symbol() const;
  bool AbsoluteCoords() const { return GetPVBoolean(7); }
  void SetAbsoluteCoords(bool V) { SetPVBoolean(7, V); }
  bool ClipSymbol() const { return GetPVBoolean(8); }
  void SetClipSymbol(bool V) { SetPVBoolean(8, V); }
};
