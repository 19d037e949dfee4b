// The texts of a borehole log on one page: layer texts beside the column (or in the
// table), depth texts left of it, the ticks joining texts to their layers, the table
// rules and frames, component texts at their depths and the texts below the last layer.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/real_numbers.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/text_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/draw_log_layout.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"

// Defined here, where draw_text.h is included, so that the writer held in Text is a complete type
// when a context is destroyed.
TLogTextContext::TLogTextContext() = default;
TLogTextContext::~TLogTextContext() = default;

namespace {

// Text-align flags of the depth texts: right and top, right and bottom.
constexpr quint16 kRightTop = 2;
constexpr quint16 kRightBottom = 10;

// Null when the log, its text settings or the options are absent. DrawLayerTexts tests the result
// once and leaves; helpers such as DrawLayerTextBlock dereference it without a further test and so
// rely on being called below that check.
const TVClass_LogTextOptions* TextOptionsOf(const TVClass_Log* P) {
  return P && P->LogText() ? P->LogText()->LogTextOptions() : nullptr;
}
TVClass_Font* FontOf(const TVClass_Log* P) { return P && P->LogText() ? P->LogText()->Schriftart() : nullptr; }
const TVClass_LogTable* TableOf(const TVClass_Log* P) {
  return P && P->LogGraphic() ? P->LogGraphic()->LogTable() : nullptr;
}

TVClass_GrfExpGroup* AddExportGroup(TVClass_GrfExpGroup* ABlock, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                    quint8 ALayer, const QString& AName) {
  auto* g = GrfExpAddElement<TVClass_GrfExpGroup>(ABlock, ALayer);
  if (g) g->SetBaseInfo(X1, Y1, X2, Y2, ALayer, AName);
  return g;
}

// A component text belongs to the layer when its depth lies in the layer, or at the
// log's final depth that ends the layer.
bool SubTextOfLayer(const TLogTextContext& C, const TSVO_SubLayerText& AText, double AMaxDepth) {
  if (AText.TheText.isEmpty()) return false;
  // The depth range is half open, so a text on a shared boundary goes to the lower layer: with
  // layers 0 to 2 and 2 to 5, a text at 2 belongs to the second. The last test admits a text at 5
  // when 5 is AMaxDepth, since no layer follows to take it.
  return (C.DepthTop <= AText.BeiTiefe && AText.BeiTiefe < C.DepthBottom) ||
         (AText.BeiTiefe == C.DepthBottom && C.DepthBottom == AMaxDepth);
}

// The y of a component text: centred on its depth, not above AMinY.
qint32 SubTextY(const TLogTextContext& C, const TSVO_SubLayerText& AText, qint32 AYPos, qint32 AMinY) {
  // With AYPos 100, PageStart 10, OutScale 0.01, LineHeight 30 and a text at depth 12, the depth
  // lies at 100 + 200 and the text starts at 285. If the text before it ends at 300, AMinY wins
  // and the text starts there.
  return std::max(AMinY, AYPos + qint32(Round((AText.BeiTiefe - C.PageStart) / C.OutScale)) - C.LineHeight / 2);
}

}  // namespace

// Tests the depth the text is aligned to: the layer's bottom for alignment 3, its top otherwise.
// Callers pass the layer's full depths, not the part cut to the page, so a layer continued from
// the page before fails here when top aligned. Both page ends count as on the page.
bool TVClass_DrawLog::ReferenceDepthOnPage(const TLogTextContext& C, double AHG, double ALG) const {
  const double d = FTextAlignTC == 3 ? ALG : AHG;
  return C.PageStart <= d && d <= C.PageEnd;
}

// Reads C.OnPage, which must be set for the layer in hand before this is called. OnPage matters
// just when the options ask for texts on one page of a divided layer; otherwise the answer is
// true.
bool TVClass_DrawLog::LayerTextsShown(const TLogTextContext& C) const {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  return !(o && o->TextOnLayerBottomOnly()) || C.OnPage;
}

// Fills one context for the page, then takes one of two ways. With breaks, DrawBreakTexts measures
// and places the whole page before drawing. Otherwise the layers are gathered as rows,
// PlaceLayerTexts may fix their tops, and DrawLayerTextBlock draws them one by one. Both ways
// merely collect the depth texts; WriteDepthTexts writes them at the end, when all boundaries are
// known.
void TVClass_DrawLog::DrawLayerTexts(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock,
                                     const TWO_System& World, TVL_DrawOptions DrawOpt, qint32 Page,
                                     double PageStart, double PageEnd) {
  TVClass_Log* p = LogParams();
  const TVClass_LogTextOptions* o = TextOptionsOf(p);
  const TVClass_GraphicBasic* b = Basic();
  if (!p || !o || !b || !(o->DrawDepth() || o->DrawData()) || !StoredObject()) return;
  // Texts are measured on a device; an export without one measures on a scratch image.
  std::unique_ptr<TVImageDeviceContext> scratch;
  // From here on DrawDC is not null. In an export without a device the drawing calls also go to
  // this one-pixel image, while the export block takes the elements.
  if (!DrawDC) {
    scratch = std::make_unique<TVImageDeviceContext>(1, 1);
    DrawDC = scratch.get();
  }
  TLogTextContext C;
  C.DrawDC = DrawDC;
  C.World = &World;
  C.Options = DrawOpt;
  C.ExportBlock = ExportBlock;
  C.Page = Page;
  C.PageStart = PageStart;
  C.PageEnd = PageEnd;
  // Texts are written without an opaque background while the log draws them.
  FOpaqueText = false;
  C.Text = TVClass_DrawText::CreateRuntime(this);
  C.Text->PrepareSimpleText(this, b->Layer(), FontOf(p));
  // The digits are a sample for measuring: its height serves as the height of the depth texts when
  // WriteDepthTexts stacks them. The width is not used.
  if (TVClass_Font* f = C.Text->Font()) {
    C.LineHeight = f->GetLineHighWorld(World);
    qint32 w = 0;
    f->GetTextExtend(World, QStringLiteral("888.00"), w, C.DepthTextHeight);
  }
  // The cursor below which the next text block may start. It is reset to the top of the element
  // for each page; carrying it over would push the texts of a second page down.
  ScreenActTextBegin = b->YPos();
  C.Bottom = b->YPos() + b->YWide();
  const bool column = !IsTableDrawType();
  const qint32 x = b->XPos(), y = b->YPos();
  // Depth and data texts get export groups of their own only in a column. In a table, or when one
  // kind is switched off, the group is the export block itself, and without an export it is null.
  C.DepthGroup = ExportBlock && column && o->DrawDepth()
                     ? AddExportGroup(ExportBlock, x, y, b->BeginPX(), y + b->YWide(), b->Layer(),
                                      QStringLiteral("DepthText"))
                     : ExportBlock;
  C.DataGroup = ExportBlock && column && o->DrawData()
                    ? AddExportGroup(ExportBlock, x + InnerRight, y, x + b->XWide(), y + b->YWide(), b->Layer(),
                                     QStringLiteral("DataText"))
                    : ExportBlock;
  // In a column the text starts 5 units right of the last tick point. With x 100 and InnerRight 80
  // the ticks bend at 190, 225, 235 and 245 and the text starts at 250.
  C.TextX = column ? x + InnerRight + 70 : x + 20;
  // Both ticks have four points, listed from the column outwards: the data ticks run to the right,
  // the depth ticks to the left of BeginPX. Stroke relies on that order.
  const qint32 ticks[4] = {10, 45, 55, 65}, depths[4] = {10, 30, 40, 50};
  for (qint32 i = 0; i < 4; ++i) {
    C.TickX[i] = x + InnerRight + ticks[i];
    C.DepthX[i] = b->BeginPX() - depths[i];
  }
  // Mirrored about the middle: 0 and 5 are the outer sides, 1 and 4 the bends of the ticks, 2 and
  // 3 the ends of the row boundaries. For x 100 and a width of 200 they are 100, 110, 120, 280,
  // 290 and 300.
  const qint32 table[6] = {x, x + 10, x + 20, x + b->XWide() - 20, x + b->XWide() - 10, x + b->XWide()};
  std::copy(std::begin(table), std::end(table), C.TableX);
  TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  C.Elevation = loaded ? loaded->Elevation() : 0;
  C.ElevationOffset = 0;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) {
    // This exit must set the flag back too, as it was cleared above.
    FOpaqueText = true;
    return;
  }
  // Depth units for one world unit: a depth difference divided by OutScale gives a height on the
  // page.
  C.OutScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  C.Breaks = scale->UserBreak() || scale->AutoBreak();
  C.FlexPages = CALC_GetFlexPages();
  const TVClass_Font* font = FontOf(p);
  const bool angled = font && font->FontAngle() != 0;
  // Placing the page as a whole needs breaks, data texts and an unturned font. A turned text fills
  // its layer instead of being stacked, so it takes the row way below.
  if (FLayerPics && (!IsMaster || C.Breaks || !C.FlexPages) && C.Breaks && o->DrawData() && !angled &&
      FLayerTexts) {
    DrawBreakTexts(C);
  } else if (FLayerPics) {
    // The layers of the page: a master without breaks takes its page's pictures, any other
    // log every picture the page shows.
    const bool pages = IsMaster && !C.Breaks && C.FlexPages;
    std::vector<TLogTextRow> rows;
    // The page's picture numbers are cut to the existing pictures. When the page has none, last is
    // below first and no row is made.
    const qint32 first = pages ? std::max(0, C.FlexPages->BeginPic(Page)) : 0;
    const qint32 last = pages ? std::min(C.FlexPages->EndPic(Page), FLayerPics->Count() - 1) : FLayerPics->Count() - 1;
    for (qint32 i = first; i <= last; ++i) {
      const TSVO_LayerPic& pic = *FLayerPics->Item(i);
      if (pic.DrawType == svoldt_nodraw) continue;
      // The row starts with the layer's full depths and counts as on the page. That stays so for a
      // page made of whole pictures; otherwise the values are replaced by those of the visible
      // part.
      TLogTextRow row{i, 0, 0, pic.HG, pic.LG, pic.LG - pic.HG, true};
      if (!pages) {
        QRect r;
        // This form gives the depths of the visible part and tells whether the page shows the
        // layer. The form called below gives the matching y values; its result is not needed
        // again, as the layer has already been accepted.
        if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, row.DepthTop, row.DepthBottom, r))
          continue;
        row.Length = row.DepthBottom - row.DepthTop;
        // Uses the full depths of the picture, not the cut ones in the row, or a layer continued
        // from another page would pass as starting here.
        row.OnPage = ReferenceDepthOnPage(C, pic.HG, pic.LG);
        CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, row.Top, row.Bottom, true);
      } else if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, row.Top, row.Bottom, true)) {
        continue;
      }
      rows.push_back(row);
    }
    // Either empty, when the cursor alone places the texts, or one top for each row in the same
    // order, which is what lets the loop index tops by k.
    const std::vector<qint32> tops = PlaceLayerTexts(C, rows);
    for (size_t k = 0; k < rows.size(); ++k) {
      const TLogTextRow& row = rows[k];
      // Set before CalculatePlace, whose arguments carry no y of the layer.
      C.LayerTop = ScreenRealPictureBegin = row.Top;
      C.LayerBottom = ScreenActTextEnd = row.Bottom;
      C.OnPage = row.OnPage;
      CalculatePlace(DrawDC, World, row.Index, row.Length, C.LayerText);
      if (!tops.empty()) {
        // The block where the texts' layout put it, the cursor below it as the placing
        // of the block leaves it.
        AlignedTextBlockTop = tops[k];
        // With a block from 200 to 260 in a layer ending at 300, the cursor goes to 300, or to 260
        // when the texts are bottom aligned.
        ScreenActTextBegin = FTextAlignTC == 3 ? tops[k] + ScreenTextBlockHigh
                                               : std::max(C.LayerBottom, tops[k] + ScreenTextBlockHigh);
      }
      C.DepthTop = row.DepthTop;
      C.DepthBottom = row.DepthBottom;
      DrawLayerTextBlock(C);
      C.Drawn = true;
      // Needs the block's final top and height, since component texts start below it, and the
      // row's depths, which decide which of them belong to the layer.
      if (o->DepthRelatedComponents() && (pages || LayerTextsShown(C))) DrawSubLayerTexts(C);
      // The texts below the last layer go on the page where that layer really ends. If it runs
      // from 8 to 14 and the page stops at 10, DepthBottom is 10 and they wait for a later page.
      if (!pages && row.Index == FLayerPics->Count() - 1 && row.DepthBottom == FLayerPics->Item(row.Index)->LG)
        DrawLastLayerTexts(C);
    }
    if (pages && last == FLayerPics->Count() - 1) DrawLastLayerTexts(C);
  }
  // A grid row gets its lower edge when the next row is drawn, so the last one needs this closing
  // call.
  if (C.Drawn && IsGridTable()) DrawTableFrame(C, true);
  WriteDepthTexts(C);
  FOpaqueText = true;
}

// Returns the height of the word-broken text, by which DrawSubLayerTexts moves its next text down;
// an empty text takes no height.
qint32 TVClass_DrawLog::DrawDataText(TLogTextContext& C, const QString& AText, qint32 AY, qint32 AHeight) {
  if (AText.isEmpty()) return 0;
  TVClass_DrawText* t = C.Text.get();
  const TVClass_Font* font = FontOf(LogParams());
  const quint16 align = font ? font->TextAlign() : 0;
  qint32 top = AY, height = AHeight;
  if (font && font->FontAngle() != 0) {
    // A turned text fills its layer.
    top = C.LayerTop;
    height = C.LayerBottom - C.LayerTop;
  }
  qint32 w = 0, h = 0;
  t->CalcTextExtentionWordBreak(*C.DrawDC, *C.World, AText, WideForText(), w, h);
  // The largest qint32 as height means "as high as the text needs" and must not be added to top,
  // which would overflow. A text 45 high at 300 then ends at 345.
  const qint32 bottom = height == 2147483647 ? top + h : top + height;
  t->RectangleTextOut(C.DrawDC, C.DataGroup, *C.World, C.Options, align, true,
                      QRect(QPoint(C.TextX, top), QPoint(C.TextX + WideForText(), bottom)), AText);
  return h;
}

void TVClass_DrawLog::DrawLayerTextBlock(TLogTextContext& C) {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  // On the screen a row is skipped once the cursor has passed the element's lower end. Other
  // outputs and logs with breaks still get it.
  if (C.Options.OutDest == VLDT_Screen && !C.Breaks && ScreenActTextBegin > C.Bottom) return;
  const bool shownData = o->DrawData() && LayerTextsShown(C) && !C.LayerText.isEmpty();
  // The shape goes out before its text, so the text lies on top of it.
  if (IsShapeTable() && shownData) DrawTableFrame(C, false);
  if (shownData) DrawDataText(C, C.LayerText, AlignedTextBlockTop, ScreenTextBlockHigh);
  if (DrawsDataTexts() && LayerTextsShown(C)) DrawDataTextTick(C);
  // Must come before the Prev values are overwritten: it draws the lower edge and the sides of the
  // row before from them.
  if (IsGridTable()) DrawTableFrame(C, false);
  C.PrevBottom = C.LayerBottom;
  C.PrevTop = C.LayerTop;
  // The row's lower edge on the text side. For a layer ending at 300 with a block from 280 to 340
  // and the cursor at 340 it is 340; a block that stays within the layer leaves it at 300.
  C.PrevTextBottom =
      C.LayerBottom < ScreenActTextBegin ? AlignedTextBlockTop + ScreenTextBlockHigh : C.LayerBottom;
  if (DrawsDepthTexts() && LayerTextsShown(C)) DrawDepthTexts(C);
}

namespace {

// Draws level from AX[0] to AX[1] at Y1, slanting to AX[2], then level to AX[3] at Y3. Y1 is the
// layer's side and Y3 the text's, so equal values give a straight tick. A null line or style 0
// draws nothing.
void Stroke(const TVClass_Line* ALine, TLogTextContext& C, TVClass_GrfExpGroup* AGroup, quint8 ALayer,
            const qint32 (&AX)[4], qint32 Y1, qint32 Y3) {
  if (ALine && ALine->Style() != 0)
    ALine->DrawWorldAnstrich(C.DrawDC, AGroup, *C.World, ALayer, 4, AX[0], Y1, AX[1], Y1, AX[2], Y3, AX[3], Y3);
}

}  // namespace

// Joins the layer to its text block according to the alignment: top to top for 1, bottom to the
// block's end or the layer's bottom for 2, bottom to bottom for 3. Bottom aligned, a layer ending
// at 300 with a block from 250 to 320 gets a tick from 300 down to 320.
void TVClass_DrawLog::DrawDataTextTick(TLogTextContext& C) {
  const TVClass_Line* line = TextOptionsOf(LogParams())->TextTicks();
  const quint8 layer = Basic()->Layer();
  qint32 y1 = C.LayerTop, y3 = AlignedTextBlockTop;
  if (FTextAlignTC == 2) {
    // Centred texts have ticks at the layer bottoms, so the upper edge of the layer that opens the
    // page needs this extra level tick.
    if (C.PageStart == C.DepthTop) Stroke(line, C, C.DataGroup, layer, C.TickX, ScreenRealPictureBegin, ScreenRealPictureBegin);
    y1 = C.LayerBottom;
    y3 = C.LayerBottom < ScreenActTextBegin ? AlignedTextBlockTop + ScreenTextBlockHigh : C.LayerBottom;
  } else if (FTextAlignTC == 3) {
    y1 = C.LayerBottom;
    y3 = AlignedTextBlockTop + ScreenTextBlockHigh;
  }
  Stroke(line, C, C.DataGroup, layer, C.TickX, y1, y3);
}

// A depth text stays at its boundary: below it when it is written top aligned, above it
// bottom aligned. Only close boundaries move their texts apart (WriteDepthTexts).
void TVClass_DrawLog::DrawDepthTexts(TLogTextContext& C) {
  switch (FTextAlignTC) {
    case 1:
      // A top inside the page is written in any case. One at the page start may be just the cut of
      // a continued layer: for a layer from 8 to 12 on a page from 10, the depth 10 is left out
      // when texts are shown on one page only. DrawBreakTexts relies on this test, as it calls
      // without one of its own.
      if (C.DepthTop > C.PageStart || (C.DepthTop == C.PageStart && LayerTextsShown(C)))
        AddDepthText(C, C.DepthTop, C.LayerTop, kRightTop);
      break;
    case 2:
      // Centred texts number the bottoms, so the top of the page's first layer has to be added
      // once.
      if (C.DepthTop == C.PageStart && LayerTextsShown(C)) AddDepthText(C, C.DepthTop, C.LayerTop, kRightTop);
      AddDepthText(C, C.DepthBottom, C.LayerBottom, kRightTop);
      break;
    default:
      // The same rule as for tops, mirrored: a bottom equal to the page end may be a cut and
      // depends on LayerTextsShown.
      if (C.DepthBottom < C.PageEnd || (C.DepthBottom == C.PageEnd && LayerTextsShown(C)))
        AddDepthText(C, C.DepthBottom, C.LayerBottom, kRightBottom);
      break;
  }
}

// Collects the text without drawing it. The depth is turned into text here, with the elevation and
// the decimals, so texts are compared as they will be read.
void TVClass_DrawLog::AddDepthText(TLogTextContext& C, double ADepth, qint32 AY, quint16 AAlign) {
  const QString text = GetAngleTiefenText(ADepth, C.Elevation, C.ElevationOffset, FDepthDecimals);
  // A boundary written twice (a centred log's last bottom) keeps one text.
  for (const TLogTextContext::TDepthText& t : C.DepthTexts)
    if (t.Boundary == AY && t.Text == text) return;
  C.DepthTexts.push_back({text, AY, AAlign});
}

// Sorts the collected texts by boundary, lets StackTexts find their tops and joins each text to
// its boundary by a tick. One alignment yields one kind of align flag for the whole page, so the
// order of the boundaries is also the order of the wanted tops.
void TVClass_DrawLog::WriteDepthTexts(TLogTextContext& C) {
  if (C.DepthTexts.empty()) return;
  std::stable_sort(C.DepthTexts.begin(), C.DepthTexts.end(),
                   [](const TLogTextContext::TDepthText& A, const TLogTextContext::TDepthText& B) {
                     return A.Boundary < B.Boundary;
                   });
  const qint32 h = C.DepthTextHeight;
  const auto topOf = [&](const TLogTextContext::TDepthText& T) {
    // StackTexts works with tops, but a bottom-aligned text is anchored at its lower edge: at
    // boundary 200 and height 30 its top is 170.
    return T.Align == kRightBottom ? T.Boundary - h : T.Boundary;
  };
  std::vector<qint32> want;
  for (const TLogTextContext::TDepthText& t : C.DepthTexts) want.push_back(topOf(t));
  const std::vector<qint32> tops = StackTexts(want, h, Basic()->YPos());
  const TVClass_Line* line = TextOptionsOf(LogParams())->TextTicks();
  const quint8 layer = Basic()->Layer();
  for (size_t i = 0; i < C.DepthTexts.size(); ++i) {
    const TLogTextContext::TDepthText& t = C.DepthTexts[i];
    // Back from the top to the anchor. If that text was moved to 185, it is anchored at 215 and
    // its tick runs from 200 to 215.
    const qint32 y = tops[i] + (t.Align == kRightBottom ? h : 0);
    // The right edge of the text, BeginPX less 50, is also the last point in DepthX, so tick and
    // text meet there. Change both together.
    C.Text->AlignedTextOut(C.DrawDC, C.DepthGroup, *C.World, C.Options, t.Align, false, Basic()->BeginPX() - 50, y,
                           t.Text, false);
    Stroke(line, C, C.DepthGroup, layer, C.DepthX, t.Boundary, y);
  }
  C.DepthTexts.clear();
}

void TVClass_DrawLog::DrawLastLayerTexts(TLogTextContext& C) {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  const quint8 layer = Basic()->Layer();
  if (o->DrawData() && FNullBased && FLayerPics) {
    // The index one past the last picture asks for the text that belongs below the last layer of a
    // null-based log.
    C.LayerText = GetLayerText(FLayerPics->Count());
    if (!C.LayerText.isEmpty()) {
      DrawDataText(C, C.LayerText, ScreenActTextBegin, ScreenTextBlockHigh);
      if (!IsTableDrawType()) Stroke(o->TextTicks(), C, C.DataGroup, layer, C.TickX, C.LayerBottom, ScreenActTextBegin);
    }
  }
  // Alignment 1 has written just the tops, so the final depth is still open. Alignment 2 has it
  // already, and AddDepthText drops the repeat. Alignment 3 needs nothing, as it numbers the
  // bottoms.
  if (DrawsDepthTexts() && (FTextAlignTC == 1 || FTextAlignTC == 2))
    AddDepthText(C, C.DepthBottom, C.LayerBottom, kRightTop);
}

// Walks the texts with a as the end of what is already written. If the block ends at 200, a text
// wanted at 180 moves to 200; being 30 high it sets a to 230, and one wanted at 250 stays there.
// Since a does not go back, the texts follow one another in list order.
void TVClass_DrawLog::DrawSubLayerTexts(TLogTextContext& C) {
  if (!FSubLayerTexts) return;
  qint32 a = AlignedTextBlockTop + ScreenTextBlockHigh;
  const double maxDepth = LayerBottom();
  for (qint32 i = 0; i < FSubLayerTexts->Count(); ++i) {
    const TSVO_SubLayerText& t = *FSubLayerTexts->Item(i);
    if (!SubTextOfLayer(C, t, maxDepth)) continue;
    const qint32 y = SubTextY(C, t, Basic()->YPos(), a);
    a = y + DrawDataText(C, t.TheText, y, 2147483647);
  }
  // Moves the cursor down when component texts reach past it, so the next layer's text starts
  // below them.
  ScreenActTextBegin = std::max(ScreenActTextBegin, a);
}

// Serves two kinds of table. A grid is drawn one row late, because a row's lower edge depends on
// where its text ended; the other types put a shape around the current text block and ignore
// AClosing.
void TVClass_DrawLog::DrawTableFrame(TLogTextContext& C, bool AClosing) {
  const TVClass_LogTable* table = TableOf(LogParams());
  if (!table) return;
  if (table->TableType() == dlogtt_table) {
    // A PrevTop of -1 says that no row has been drawn yet. For rows A and B the first call draws
    // the top edge of A, the second the bottom and sides of A, and the closing call those of B.
    if (C.PrevTop != -1 || AClosing) {
      DrawTableBoundary(C, C.PrevTextBottom);
      DrawTableTicks(C, C.PrevBottom, C.PrevTextBottom);
      DrawTableSides(C, C.PrevTop, C.PrevBottom);
    } else {
      DrawTableBoundary(C, C.LayerTop);
      DrawTableTicks(C, C.LayerTop, C.LayerTop);
    }
    return;
  }
  const TVClass_Font* font = FontOf(LogParams());
  qint32 x0 = C.TextX;
  // Follows the text inside its field: a text 100 wide in a field of 300 is framed 100 further
  // right when centred and 200 when right aligned.
  if (font && font->TextAlignCenter()) x0 += WideForText() / 2 - RealMLineTextXWide / 2;
  if (font && font->TextAlignRight()) x0 += WideForText() - RealMLineTextXWide;
  // QRect takes width and height here, so 8 more in size with 4 less at the start leaves a margin
  // of 4 on all sides.
  const QRect frame(x0 - 4, AlignedTextBlockTop - 4, RealMLineTextXWide + 8, ScreenTextBlockHigh + 8);
  const quint8 layer = Basic()->Layer();
  if (table->TableType() == dlogtt_circle) {
    // The frame's circle: centred on the block, through its corners.
    const qint32 r = qint32(Round(std::sqrt(double(frame.width()) * frame.width() +
                                            double(frame.height()) * frame.height()) / 2));
    if (const TVClass_SignOutLine* outline = table->SignOutLine())
      if (const TVClass_Line* line = outline->GetOutLine())
        line->MakeCircle(C.DrawDC, C.ExportBlock, *C.World, layer, frame.center().x(), frame.center().y(), r, false);
    return;
  }
  auto rect = TVClass_DrawRectangle::CreateRuntime(this);
  rect->Rounded = table->TableType() == dlogtt_roundrectangle;
  rect->SimpleRectangleOut(this, layer, C.DrawDC, C.ExportBlock, *C.World, table->SignOutLine(), C.Options,
                           QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), frame.bottom())));
}

void TVClass_DrawLog::DrawTableBoundary(TLogTextContext& C, qint32 AY) {
  const TVClass_LogTable* table = TableOf(LogParams());
  const TVClass_Line* line = table ? table->Boundaries() : nullptr;
  if (line && line->Style() != 0)
    line->DrawWorld(C.DrawDC, C.ExportBlock, *C.World, Basic()->Layer(), C.TableX[2], AY, C.TableX[3], AY);
}

// AY1 is the y at the table's outer sides, where the layer ends, AY2 the y of the row boundary.
// The ticks bend between them on both sides, so a row stretched by a long text stays joined to its
// layer. The last pair of coordinates is unused with three points.
void TVClass_DrawLog::DrawTableTicks(TLogTextContext& C, qint32 AY1, qint32 AY2) {
  const TVClass_LogTable* table = TableOf(LogParams());
  const TVClass_Line* line = table ? table->Ticks() : nullptr;
  if (!line || line->Style() == 0) return;
  const quint8 layer = Basic()->Layer();
  line->DrawWorldAnstrich(C.DrawDC, C.ExportBlock, *C.World, layer, 3, C.TableX[0], AY1, C.TableX[1], AY1,
                          C.TableX[2], AY2, 0, 0);
  line->DrawWorldAnstrich(C.DrawDC, C.ExportBlock, *C.World, layer, 3, C.TableX[3], AY2, C.TableX[4], AY1,
                          C.TableX[5], AY1, 0, 0);
}

void TVClass_DrawLog::DrawTableSides(TLogTextContext& C, qint32 AY1, qint32 AY2) {
  const TVClass_LogTable* table = TableOf(LogParams());
  const TVClass_Line* line = table ? table->Sides() : nullptr;
  if (!line || line->Style() == 0) return;
  const quint8 layer = Basic()->Layer();
  line->DrawWorld(C.DrawDC, C.ExportBlock, *C.World, layer, C.TableX[0], AY1, C.TableX[0], AY2);
  line->DrawWorld(C.DrawDC, C.ExportBlock, *C.World, layer, C.TableX[5], AY1, C.TableX[5], AY2);
}

TSVO_UserBreakText TVClass_DrawLog::LayerTextBlock(TLogTextContext& C, const QString& AText, qint32 AAreaTop,
                                                   qint32 AAreaBottom, bool AInLayer) {
  // The block measured at the text width, word-broken, and wanted where the alignment
  // puts it in its area. A layer at least a line thick has its text start inside it; the
  // depth texts keep to the boundaries on their own.
  qint32 widest = 0, h = 0;
  if (!AText.isEmpty()) C.Text->CalcTextExtentionWordBreak(*C.DrawDC, *C.World, AText, WideForText(), widest, h);
  qint32 top = AAreaTop;
  // An area from 100 to 200 with a text 40 high gives a top of 130. A text higher than its area
  // starts above it: 140 high gives 80.
  if (FTextAlignTC == 2) top = AAreaTop + (AAreaBottom - AAreaTop - h) / 2;
  if (FTextAlignTC == 3) top = AAreaBottom - h;
  // The four zeros are the visible and the full depths of the layer, which DrawBreakTexts fills in
  // afterwards.
  TSVO_UserBreakText block{AText, true, top, top + h, widest, AAreaTop, AAreaBottom, 0, 0, 0, 0};
  // With an area from 100 to 200 and a line of 30 the top may lie between 100 and 170, so at least
  // a line's height is left in the layer. The test on the thickness also keeps GreatestTop from
  // falling below LeastTop.
  if (AInLayer && h > 0 && AAreaBottom - AAreaTop >= C.LineHeight) {
    block.LeastTop = AAreaTop;
    block.GreatestTop = AAreaBottom - C.LineHeight;
  }
  return block;
}

// Measures the blocks of all rows first and has PlaceBreakTexts arrange them together, so that a
// block can take account of its neighbours. An empty result tells the caller to stay with the
// cursor.
std::vector<qint32> TVClass_DrawLog::PlaceLayerTexts(TLogTextContext& C, const std::vector<TLogTextRow>& ARows) {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  TVClass_Font* font = FontOf(LogParams());
  // Component texts follow their layer's block by the cursor, and a table ties its rows to
  // it: those keep the cursor alone.
  if (ARows.empty() || !font || font->FontAngle() != 0 || !o->DrawData() || !FLayerTexts || IsTableDrawType() ||
      o->DepthRelatedComponents())
    return {};
  font->SelectFont(C.World, *C.DrawDC, false, false);
  std::vector<TSVO_UserBreakText> blocks;
  for (const TLogTextRow& row : ARows) {
    // Set for LayerTextsShown just below; DrawLayerTexts sets it again for each row when drawing.
    C.OnPage = row.OnPage;
    // A hidden text still gives a block, of no height, so blocks and rows keep the same count and
    // order.
    blocks.push_back(LayerTextBlock(C, LayerTextsShown(C) ? GetLayerText(row.Index) : QString(), row.Top,
                                    row.Bottom, true));
  }
  font->ReleaseFont(*C.DrawDC);
  // The blocks are bounded above by the first row's top and have no lower bound.
  PlaceBreakTexts(blocks, ARows.front().Top, std::numeric_limits<qint32>::max());
  std::vector<qint32> tops;
  for (const TSVO_UserBreakText& b : blocks) tops.push_back(b.MainTop);
  return tops;
}

// Works in three steps: gather an entry for each visible layer, followed by its component texts;
// let PlaceBreakTexts settle the tops; then draw texts, ticks, table rules and depth texts from
// the entries. The font is selected for the whole time and must be released at the end.
void TVClass_DrawLog::DrawBreakTexts(TLogTextContext& C) {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  TVClass_Font* font = FontOf(LogParams());
  if (!FLayerPics || !font) return;
  font->SelectFont(C.World, *C.DrawDC, false, false);
  std::vector<TSVO_UserBreakText> entries;
  qint32 minTop = 2147483647, lastBottom = 0;
  const qint32 count = FLayerPics->Count();
  const double maxDepth = LayerBottom();
  // A null-based log has one more round, which borrows the last picture for the text below it.
  for (qint32 index = 0; index < count + (FNullBased ? 1 : 0); ++index) {
    const bool extra = index == count;
    const TSVO_LayerPic& pic = *FLayerPics->Item(extra ? count - 1 : index);
    if (pic.DrawType == svoldt_nodraw) continue;
    double newHG = 0, newLG = 0;
    QRect r;
    if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, newHG, newLG, r)) continue;
    qint32 areaTop = r.top(), areaBottom = r.bottom();
    // This entry gets an area one line high under the last layer and a depth range of no
    // thickness. The drawing loop recognises it by those equal depths.
    if (extra) {
      areaTop = r.bottom();
      areaBottom = r.bottom() + C.LineHeight;
      C.DepthTop = newLG;
    } else {
      lastBottom = r.bottom();
      C.DepthTop = newHG;
    }
    C.DepthBottom = newLG;
    minTop = std::min(minTop, areaTop);
    C.LayerText = GetLayerText(index);
    C.OnPage = ReferenceDepthOnPage(C, pic.HG, pic.LG);
    // The entry is kept with an empty text, because its layer still takes part in the ticks, rules
    // and depth texts.
    if (!LayerTextsShown(C)) C.LayerText.clear();
    TSVO_UserBreakText entry = LayerTextBlock(C, C.LayerText, areaTop, areaBottom, !extra);
    entry.RHG = C.DepthTop;
    entry.RLG = C.DepthBottom;
    entry.PicHG = pic.HG;
    entry.PicLG = pic.LG;
    entries.push_back(entry);
    if (o->DepthRelatedComponents() && FSubLayerTexts && LayerTextsShown(C))
      for (qint32 k = 0; k < FSubLayerTexts->Count(); ++k) {
        const TSVO_SubLayerText& t = *FSubLayerTexts->Item(k);
        if (!SubTextOfLayer(C, t, maxDepth)) continue;
        qint32 sw = 0, sh = 0;
        C.Text->CalcTextExtentionWordBreak(*C.DrawDC, *C.World, t.TheText, WideForText(), sw, sh);
        // The entry at the back is the layer's block or the component text added last, so each of
        // these texts is wanted below the one before.
        const qint32 y = SubTextY(C, t, Basic()->YPos(), entries.back().MainBottom);
        // Not a main entry: its real edges stay 0 and are not read. The picture's depths are
        // needed for the page test when it is drawn.
        entries.push_back({t.TheText, false, y, y + sh, sw, 0, 0, 0, 0, pic.HG, pic.LG});
      }
  }
  PlaceBreakTexts(entries, minTop, lastBottom);
  qint32 prevEnd = 0, sideEnd = 0;
  bool first = true;
  for (const TSVO_UserBreakText& e : entries) {
    // DrawTableFrame and the closing steps read these members, so they must describe the current
    // entry before anything is drawn for it.
    AlignedTextBlockTop = e.MainTop;
    ScreenActTextBegin = e.MainBottom;
    ScreenTextBlockHigh = e.MainBottom - e.MainTop;
    RealMLineTextXWide = e.MainRight;
    if (IsShapeTable() && !e.TheText.isEmpty()) DrawTableFrame(C, false);
    C.OnPage = ReferenceDepthOnPage(C, e.PicHG, e.PicLG);
    if (LayerTextsShown(C)) DrawDataText(C, e.TheText, e.MainTop, ScreenTextBlockHigh);
    if (e.IsMain) {
      C.LayerTop = e.RealTop;
      C.LayerBottom = e.RealBottom;
      // The height of the rule between two texts: the higher of layer top and text top, but not
      // above the end of the text before. With a layer top of 300, a text top of 320 and an
      // earlier text ending at 310 it is 310.
      const qint32 j = std::max(std::min(e.RealTop, e.MainTop), prevEnd);
      if (DrawsDataTexts()) {
        if (!first)
          Stroke(o->TextTicks(), C, C.DataGroup, Basic()->Layer(), C.TickX, C.LayerTop, j);
        else if (FTextAlignTC != 3 && LayerTextsShown(C))
          Stroke(o->TextTicks(), C, C.DataGroup, Basic()->Layer(), C.TickX, minTop, minTop);
      }
      if (IsGridTable()) {
        DrawTableBoundary(C, first ? minTop : j);
        DrawTableTicks(C, first ? minTop : C.LayerTop, first ? minTop : j);
        DrawTableSides(C, C.LayerTop, C.LayerBottom);
        sideEnd = C.LayerBottom;
      }
      if (DrawsDepthTexts()) {
        C.DepthTop = e.RHG;
        C.DepthBottom = e.RLG;
        // The entry below the last layer has equal depths. For alignments 2 and 3 the layer itself
        // has written that bottom; for 1 this entry supplies it as its top.
        const bool extraEntry = FNullBased && e.RHG == e.RLG;
        if (!(extraEntry && (FTextAlignTC == 2 || FTextAlignTC == 3))) DrawDepthTexts(C);
      }
      first = false;
    }
    prevEnd = e.MainBottom;
  }
  if (IsGridTable()) {
    // A last text may run past its layer. If the layer ends at 500 and the text at 540, the sides
    // are drawn on from 500 and the table closes at 540.
    lastBottom = std::max(lastBottom, AlignedTextBlockTop + ScreenTextBlockHigh);
    if (sideEnd != lastBottom) DrawTableSides(C, sideEnd, lastBottom);
    DrawTableBoundary(C, lastBottom);
    DrawTableTicks(C, lastBottom, lastBottom);
  }
  // Ticks in the loop stand at the layer tops, so the last bottom gets its own unless the texts
  // are top aligned.
  if (DrawsDataTexts() && LayerTextsShown(C) && FTextAlignTC != 1)
    Stroke(o->TextTicks(), C, C.DataGroup, Basic()->Layer(), C.TickX, C.LayerBottom, C.LayerBottom);
  font->ReleaseFont(*C.DrawDC);
}
