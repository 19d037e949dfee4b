/*
 * Draws one library symbol centred on the element's position, and defines the named symbol entry
 * that a chart design stores with its place and size. The drawn element has no contour code of its
 * own: DrawToDevice turns centre and size into an upper left corner and hands the symbol to
 * SignRegistry. Fill and outline are reached through the symbol, and a missing link in that chain
 * gives null.
 */
#include "graphics/elements/draw_symbol.h"

#include <cstdlib>

#include "graphics/elements/centred_shapes.h"
#include "drawing/graphic_symbol.h"
#include "drawing/grf_export.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawSymbol, TVClass_GraphicElementar, 145,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "Symbol", "TVClass_GraphicSymbol"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserSymbol, TV_Vardok, 648,
                       {1, "Name", "TV_PropertyString"},
                       {2, "RXPos", "TV_PropertyReal"},
                       {3, "RYPos", "TV_PropertyReal"},
                       {4, "RXWide", "TV_PropertyReal"},
                       {5, "RYWide", "TV_PropertyReal"},
                       {6, "Symbol", "TVClass_GraphicSymbol"},
                       {7, "AbsoluteCoords", "TV_PropertyBoolean"},
                       {8, "ClipSymbol", "TV_PropertyBoolean"})

void TVClass_DrawSymbol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_GraphicSymbol>(2, 2);
}

void TVClass_DrawSymbol::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SitePlanSceneOffsetX = SitePlanSceneOffsetY = 0;
}

void TVClass_DrawSymbol::AfterInitProperties() {
  // The ident is set before the inherited step, so the inherited code already finds it in the
  // basic part.
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawSymbol);
  inherited::AfterInitProperties();
}

QString TVClass_DrawSymbol::GetObjName() const { return GetMsgText(1061); }

TV_Vardok* TVClass_DrawSymbol::TreeViewUI_DefaultClass() {
  TVClass_GraphicSymbol* s = Symbol();
  return s ? s->GetSymbolDefs() : nullptr;
}

TVClass_GraphicSymbol* TVClass_DrawSymbol::Symbol() const { return GetObjectAs<TVClass_GraphicSymbol>(2); }

TVClass_SignOutLine* TVClass_DrawSymbol::SignOutLine() const {
  const TVClass_GraphicSymbol* s = Symbol();
  return s ? s->GetSignOutLine() : nullptr;
}

TVClass_Line* TVClass_DrawSymbol::OutLine() const {
  const TVClass_SignOutLine* s = SignOutLine();
  return s ? s->GetOutLine() : nullptr;
}

void TVClass_DrawSymbol::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                      TVL_DrawOptions&) {
  const TVClass_GraphicBasic* b = Basic();
  TVClass_GraphicSymbol* symbol = Symbol();
  // Without the symbol registry nothing is drawn, and no export block is requested either.
  if (!b || !symbol || !SignRegistry) return;
  TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString());
  // Halves are whole numbers: a centre at 500 with a width of 41 gives the left edge 500 - 20 =
  // 480.
  const qint64 left = qint64(b->XPos()) - b->XWide() / 2, top = qint64(b->YPos()) - b->YWide() / 2;
  // The output has one target. An export block switches the device off by passing null; without a
  // block the symbol goes to DrawDC.
  SignRegistry->DrawSymbolToWorld(block ? nullptr : DrawDC, block, *symbol, World, b->Layer(), SaturateInt32(left),
                                  SaturateInt32(top), b->XWide(), b->YWide());
}

bool TVClass_DrawSymbol::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  // The requested width plays no part in the result.
  ObjXWide = 20;
  ObjYBeg = ObjYEnd = 0;
  return true;
}

bool TVClass_DrawSymbol::SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const {
  const qint64 l = ExtR.left(), t = ExtR.top();
  // Half of the difference is added to the left and top edge, in 64 bits, so the sum of two large
  // coordinates cannot overflow.
  const QPoint centre(SaturateInt32(l + (RectRight(ExtR) - l) / 2), SaturateInt32(t + (RectBottom(ExtR) - t) / 2));
  const qint32 tolerance = GraphicInteractionSettings().SnapTolerance;
  // X and Y are tested apart, so the catching area is a square. With a tolerance of 10, a point 10
  // away in both directions still snaps, while 11 in one direction does not; SPoint is then left
  // unchanged.
  if (std::llabs(qint64(centre.x()) - MousePnt.x()) > tolerance ||
      std::llabs(qint64(centre.y()) - MousePnt.y()) > tolerance)
    return false;
  SPoint = centre;
  return true;
}

// ---- User symbols of chart designs -------------------------------------------------------------

void TVClass_UserSymbol::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // Slots 2 to 5 hold the centre and the size. With the centre at 0.5 and 0.5 a new symbol sits in
  // the middle of the chart area.
  for (quint8 i = 2; i <= 5; ++i)
    if (InitProperty<TV_PropertyReal>(i)) SetPVReal(i, 0.5);
  InitVardokClass<TVClass_GraphicSymbol>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
}

QString TVClass_UserSymbol::GetUserClassName() const {
  const QString name = Name();
  // An unnamed entry shows the same text as a drawn symbol element.
  return name.isEmpty() ? GetMsgText(1061) : name;
}

void TVClass_UserSymbol::TreeViewUI_CreateChildNodes() {
  TVClass_GraphicSymbol* s = Symbol();
  TreeViewUI_AddChildNode(s->GetSymbolDefs(), this);
  TreeViewUI_AddChildNode(s->GetSignOutLine(), this);
}

TVClass_GraphicSymbol* TVClass_UserSymbol::Symbol() const { return GetObjectAs<TVClass_GraphicSymbol>(6); }
