/*
 * Writes the two label columns of a well element and works out how wide the depth column must be.
 * The width function also yields the line height, which the drawing function takes to space the
 * depth labels. Drawing makes two passes, depths first and element texts second, each moving its
 * own running y down from ATextStart. The context maps depths to y, and the construction drawing's
 * geometry gives the casing anchors.
 */
#include "graphics/logs/elements/well_labels.h"

#include <algorithm>

#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/text_params.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"

namespace {

// Windows text alignment: right and bottom for depth labels, left and top for texts.
constexpr quint16 kRightBottom = 10;
constexpr quint16 kLeftTop = 0;

bool DrawsDepths(const TVClass_WellText& AWellText) {
  const TVClass_WellTextOptions* o = AWellText.WellTextOptions();
  return o && o->DrawDepth();
}

}  // namespace

// ALineHigh is written only once the font is measured. On both returns of 150 it keeps the
// caller's value, so set it before the call.
qint32 WELL_CalculateDepthLabelWidth(const TWO_System& World, const TVClass_WellText& AWellText, qint32& ALineHigh) {
  if (!DrawsDepths(AWellText) && !AWellText.DataTextOn()) return 150;
  TVClass_Font* font = AWellText.Schriftart();
  if (!font) return 150;
  qint32 wide = 0, high = 0;
  font->GetTextExtend(World, QStringLiteral("888.00"), wide, high);
  ALineHigh = high;
  return wide + 50;
}

void WELL_DrawLabels(const TWellDrawContext& C, const TVClass_WellText& AWellText, qint32 ALineHigh,
                     qint32 ATextStart, qint32& AScreenActTextBegin) {
  // Set ahead of the early return, so the caller gets a position even when nothing is drawn.
  AScreenActTextBegin = ATextStart;
  const bool depths = DrawsDepths(AWellText), data = AWellText.DataTextOn();
  if ((!depths && !data) || !C.DC || !C.Elements) return;
  const qint32 bottomLimit = C.YPos + C.YWide;
  auto writer = TVClass_DrawText::CreateRuntime(C.Element);
  writer->PrepareSimpleText(C.Element, C.Layer, AWellText.Schriftart());
  if (TVClass_TextParams* p = writer->TextParams()) p->SetWordBreak(true);
  writer->BuildExpGroup = false;
  TVL_DrawOptions fallback;
  const TVL_DrawOptions& options = C.DrawOptions ? *C.DrawOptions : fallback;
  // The bottom limit counts on screen only; other output still gets labels pushed below the
  // element.
  auto allowed = [&](qint32 ARunning) { return !C.OnScreen || ARunning <= bottomLimit; };
  const TVClass_Line* ticks = AWellText.TextTicks();
  auto leader = [&](qint32 X1, qint32 Y1, qint32 X2, qint32 X3, qint32 Y3, qint32 X4) {
    if (ticks && ticks->Style() != 0)
      ticks->DrawWorldAnstrich(C.DC, C.ParentClass, *C.World, C.Layer, 4, X1, Y1, X2, Y1, X3, Y3, X4, Y3);
  };
  qint32 running = ATextStart;
  const qint32 beginPX = C.XPos + C.BasePX;

  const TSVO_WellDepthPics& depthTexts = C.Elements->DepthTexts;
  if (depths && depthTexts.Count() > 0) {
    running = ATextStart;
    if (TVClass_Font* f = writer->Font()) f->SetTextAlign(kRightBottom);
    for (qint32 i = 0; i < depthTexts.Count(); ++i) {
      const double d = depthTexts.Item(i);
      if (d < -9998) continue;
      qint32 y = 0, y2 = 0;
      if (!C.CalcLayerY(d, d, y, y2)) continue;
      // Labels hang on their bottom edge, so a full line is added first. From a start of 100 with
      // a line of 30, depths at y 105, 120 and 300 land at 130, 160 and 300.
      running = std::max(y, running + ALineHigh);
      if (!allowed(running)) continue;
      const QString text = C.DepthText ? C.DepthText(d)
                           : C.Element ? C.Element->GetAngleTiefenText(d, C.NNHoehe, C.ElevationOffset, 2)
                                       : QString::number(d, 'f', 2);
      writer->AlignedTextOutFontAlign(C.DC, C.ParentClass, *C.World, options, false, beginPX - 70, running, text,
                                      false);
      leader(beginPX - 10, y, beginPX - 30, beginPX - 40, running, beginPX - 70);
    }
  }

  const TSVO_WellTextPics& texts = C.Elements->ElementTexts;
  if (data && texts.Count() > 0) {
    // The texts stack on their own, so depth labels on the left do not push them down.
    running = ATextStart;
    if (TVClass_Font* f = writer->Font()) f->SetTextAlign(kLeftTop);
    const qint32 left = C.XPos + C.InnerRight + 70, right = C.XPos + C.XWide - 50;
    const qint32 width = right - left;
    TWellConstructionDrawing geometry(C);
    for (qint32 i = 0; i < texts.Count(); ++i) {
      const TSVO_WellTextPic& t = *texts.Item(i);
      if (t.DrawElType == svowpdt_nodraw || t.Beschrift.isEmpty()) continue;
      qint32 y = 0, y2 = 0;
      if (!C.CalcLayerY(t.Teufe, t.Teufe, y, y2)) continue;
      qint32 w = 0, h = 0;
      writer->CalcTextExtentionWordBreak(*C.DC, *C.World, t.Beschrift, width, w, h);
      // A text ends at its depth if there is room, else it starts where the last one ended. With
      // running 100 and height 40, a text at y 200 fills 160 to 200 and one at y 210 then fills
      // 200 to 240.
      const qint32 top = std::max(y - h, running);
      if (!allowed(running)) continue;
      writer->RectangleTextOutFontAlign(C.DC, C.ParentClass, *C.World, options, true,
                                        QRect(QPoint(left, top), QPoint(right, top + h)), t.Beschrift);
      running = top + h;
      const qint32 dx = WELL_Round(t.DeltaX / C.HorScale);
      // The anchor is relative to the element. Align 0 goes half the widened diameter out from the
      // axis: Axis 200, FolgDum 300, Widening 1.2 and HorScale 10 give 218 plus dx. Align 1 and 2
      // read FolgDum as a casing string number instead. If no case applies, the anchor stays just
      // right of the graphic column, without dx.
      qint32 anchor = C.InnerRight + 10;
      if (t.Align == 0 && t.FolgDum != -1)
        anchor = C.Axis + WELL_Round(t.FolgDum * C.Widening / 2 / C.HorScale) + dx;
      else if (t.Align == 1)
        anchor = (t.FolgDum != -1 ? geometry.CasingX(WELL_Round(t.FolgDum), 0) : C.Axis) + dx;
      else if (t.Align == 2)
        anchor = geometry.CasingX(WELL_Round(t.FolgDum), t.HalfDum) + dx;
      // By now running is the text's lower edge, so the leader meets the text at its bottom.
      leader(C.XPos + anchor, y, C.XPos + C.InnerRight + 30, C.XPos + C.InnerRight + 40, running,
             C.XPos + C.InnerRight + 70);
      if (t.DrawMurmel && ticks) ticks->DrawCircle(C.DC, C.ParentClass, *C.World, C.Layer, C.XPos + anchor, y, 5);
    }
  }
  AScreenActTextBegin = running;
}
