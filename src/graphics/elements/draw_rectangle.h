#pragma once
// TVClass_DrawRectangle: a filled, outlined rectangle of a page, optionally with
// rounded corners. It is also the tool with which other elements draw framed or
// filled boxes at once (text borders, log tables, report cells): a temporary
// rectangle placed and drawn by SimpleRectangleOut or SimpleBackGroundOut. Fill,
// outline and export go through the base class's fill-and-outline road; the
// rectangle supplies its contour.

#include <QRect>
#include <QString>

#include "graphics/elements/graphic_elementar.h"

class TVClass_GraphicSign;

class TVClass_DrawRectangle : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawRectangle, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 15; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  TVClass_SignOutLine* SignOutLine() const override;
  TVClass_Line* OutLine() const override;
  // The extent with the pen and brush selected; rounded corners of a quarter of the
  // shorter side.
  void DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TV_Vardok* ParentClass, quint8 Options) override;
  void DrawObjectHatchToIO(TV_Vardok* ParentClass) override;
  QString GetObjName() const override;

  // Places the rectangle on ARect (left, top, right, bottom) and layer, takes a copy of
  // the sign outline when one is given, and draws it on DrawDC or into AExpBlock.
  void SimpleRectangleOut(TV_Vardok* AParentVardok, quint8 Layer, TVDeviceContext* DrawDC, TV_Vardok* AExpBlock,
                          const TWO_System& World, const TVClass_SignOutLine* ASignOutLine,
                          const TVL_DrawOptions& DrawOpt, const QRect& ARect);
  // The same without outline, filled with a copy of ABackGround when one is given.
  void SimpleBackGroundOut(TV_Vardok* AParentVardok, quint8 Layer, TVDeviceContext* DrawDC, TV_Vardok* AExpBlock,
                           const TWO_System& World, const TVClass_GraphicSign* ABackGround,
                           const TVL_DrawOptions& DrawOpt, const QRect& ARect);

  // Not stored: callers that want a rounded box set it on the rectangle they draw with.
  bool Rounded = false;

 private:
  void PlaceForOutput(TV_Vardok* AParentVardok, quint8 Layer, const QRect& ARect);
};
