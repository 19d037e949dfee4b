/*
 * Builds a page rectangle from a basic part, which holds position, size and layer, and a sign
 * outline, which holds fill and line. The contour methods read only the extent ExtR, as a shape on
 * a device, an exported outline or an exported hatch, so ExtR has to be refreshed with
 * SetExtention after the basic part changes. The direct output methods keep that order: they place
 * the rectangle, copy the wanted style into it and then call DrawToDevice.
 */
#include "graphics/elements/draw_rectangle.h"

#include <algorithm>

#include "core/messages.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawRectangle, TVClass_GraphicElementar, 111,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})

void TVClass_DrawRectangle::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_SignOutLine>(2, 2);
}

void TVClass_DrawRectangle::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  Rounded = false;
}

void TVClass_DrawRectangle::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawRectangle);
}

void TVClass_DrawRectangle::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(490);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(492);
  TVClass_SignOutLine* s = SignOutLine();
  // The remaining parts hang below the sign outline, so a missing sign outline or sign ends the
  // walk down the tree.
  if (!s) return;
  s->SetHelpClassID(494);
  if (TVClass_Line* l = s->GetOutLine()) l->SetHelpClassID(506);
  TVClass_GraphicSign* sign = s->GetSign();
  if (!sign) return;
  sign->SetHelpClassID(496);
  if (TV_Vardok* definitions = sign->GetSignDefs()) definitions->SetHelpClassID(502);
  if (TV_Vardok* colours = sign->GetColors()) colours->SetHelpClassID(504);
}

QString TVClass_DrawRectangle::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  // An unnamed rectangle falls back to the text that GetObjName gives.
  return name.isEmpty() ? GetMsgText(1004) : name;
}

QString TVClass_DrawRectangle::GetObjName() const { return GetMsgText(1004); }

void TVClass_DrawRectangle::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  // The caller's record is reset to its default values, whatever class the clipboard holds.
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_DrawRectangle::TreeViewUI_DefaultClass() {
  const TVClass_SignOutLine* s = SignOutLine();
  const TVClass_GraphicSign* sign = s ? s->GetSign() : nullptr;
  return sign ? sign->GetSignDefs() : nullptr;
}

TVClass_SignOutLine* TVClass_DrawRectangle::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }

TVClass_Line* TVClass_DrawRectangle::OutLine() const {
  const TVClass_SignOutLine* s = SignOutLine();
  return s ? s->GetOutLine() : nullptr;
}

void TVClass_DrawRectangle::DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8) {
  const qint32 l = ExtR.left(), t = ExtR.top(), r = RectRight(ExtR), b = RectBottom(ExtR);
  if (!Rounded) {
    World.Rectangle(DrawDC, l, t, r, b);
    return;
  }
  // The sides are subtracted in 64 bits, so far apart corners cannot overflow. A box of 400 by 100
  // has 100 as its shorter side and gets 100 / 4 = 25 for both radii.
  const qint64 radius = std::min(qint64(r) - l, qint64(b) - t) / 4;
  World.RoundRectangle(DrawDC, l, t, r, b, double(radius), double(radius));
}

void TVClass_DrawRectangle::DrawObjectContureToIO(TV_Vardok* ParentClass, quint8) {
  const TVClass_Line* line = OutLine();
  const TVClass_GraphicBasic* b = Basic();
  if (line && b)
    line->GRFIO_AddRectangle(ParentClass, b->Layer(), ExtR.left(), ExtR.top(), RectRight(ExtR), RectBottom(ExtR));
}

void TVClass_DrawRectangle::DrawObjectHatchToIO(TV_Vardok* ParentClass) {
  const TVClass_SignOutLine* s = SignOutLine();
  const TVClass_GraphicSign* sign = s ? s->GetSign() : nullptr;
  const TVClass_GraphicBasic* b = Basic();
  if (sign && b) sign->GRFIO_AddRectangleHatch(ParentClass, b->Layer(), ExtR);
}

// ---- Direct output ------------------------------------------------------------------------------

void TVClass_DrawRectangle::PlaceForOutput(TV_Vardok* AParentVardok, quint8 Layer, const QRect& ARect) {
  ParentVardok = AParentVardok;
  TVClass_GraphicBasic* b = Basic();
  // The parent is already set at this point; everything after it needs the basic part.
  if (!b) return;
  b->SetXPos(ARect.left());
  b->SetYPos(ARect.top());
  // ARect from left 100 to right 350 gives the width 250. The difference is formed in 64 bits and
  // then limited to the 32-bit range.
  b->SetXWide(SaturateInt32(qint64(RectRight(ARect)) - ARect.left()));
  b->SetYWide(SaturateInt32(qint64(RectBottom(ARect)) - ARect.top()));
  b->SetLayer(Layer);
  // This comes last so that ExtR follows the position and size just stored; the contour methods
  // would otherwise use the extent of the previous output.
  SetExtention();
}

void TVClass_DrawRectangle::SimpleRectangleOut(TV_Vardok* AParentVardok, quint8 Layer, TVDeviceContext* DrawDC,
                                               TV_Vardok* AExpBlock, const TWO_System& World,
                                               const TVClass_SignOutLine* ASignOutLine, const TVL_DrawOptions& DrawOpt,
                                               const QRect& ARect) {
  PlaceForOutput(AParentVardok, Layer, ARect);
  // Without a given sign outline the rectangle keeps its own. A text border relies on this: it
  // copies its line into the rectangle first and passes null here.
  if (ASignOutLine)
    if (TVClass_SignOutLine* s = SignOutLine()) s->AssignClass(ASignOutLine);
  // DrawToDevice takes its options by a changeable reference, so it works on a copy and the
  // caller's options stay as they are.
  TVL_DrawOptions options = DrawOpt;
  DrawToDevice(DrawDC, AExpBlock, World, options);
}

void TVClass_DrawRectangle::SimpleBackGroundOut(TV_Vardok* AParentVardok, quint8 Layer, TVDeviceContext* DrawDC,
                                                TV_Vardok* AExpBlock, const TWO_System& World,
                                                const TVClass_GraphicSign* ABackGround, const TVL_DrawOptions& DrawOpt,
                                                const QRect& ARect) {
  PlaceForOutput(AParentVardok, Layer, ARect);
  // Style 0 means no line. The setting stays in the rectangle, so a later SimpleRectangleOut
  // without a sign outline on the same object has no outline either.
  if (TVClass_Line* line = OutLine()) line->SetStyle(0);
  if (ABackGround)
    if (TVClass_SignOutLine* s = SignOutLine(); s && s->GetSign()) s->GetSign()->AssignClass(ABackGround);
  TVL_DrawOptions options = DrawOpt;
  DrawToDevice(DrawDC, AExpBlock, World, options);
}
