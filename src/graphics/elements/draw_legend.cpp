/*
 * Turns the legend items of another element into a laid-out block and later into drawable
 * elements. A calculation finds the link target, copies its items into the run-time list, measures
 * their texts and lets the layout write the positions into that copy, together with the element's
 * size and the two alignment offsets. Drawing reads the copy and the offsets without recomputing
 * them, so a calculation has to come before it. Lookups through the settings child yield an empty
 * name or null when it is absent, and the callers here treat that as having no source.
 */
#include "graphics/elements/draw_legend.h"

#include <algorithm>

#include "core/messages.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

// The child numbers 1 and 2 are the ones InitProperties fills and GraphicLegend() reads; they have
// to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawGraphicLegend, TVClass_GraphicElementar, 485,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "GraphicLegend", "TVClass_GraphicLegend"})

namespace {
// The data-sequence symbol lives above this library: it is read by its class name,
// its symbol reference (child 1) and its size (2, 3; -1 takes the box's).
bool IsDataSeqSymbol(const TV_Vardok* O) { return O && O->ClassName() == QLatin1String("TVClass_DataSeqSymbol"); }
}  // namespace

void TVClass_DrawGraphicLegend::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_GraphicLegend>(2, 2);
}

// The list exists, still without copied items, from here until FreeRuntimeData. That is why the
// layout and drawing code dereferences it without a test.
void TVClass_DrawGraphicLegend::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  m_RuntimeLegendItems = TVClass_LegendItems::CreateRuntime(this);
  m_Rahmen = QRect();
  m_XDiff1 = 0;
  m_XDiff2 = 0;
}

// The list was created with this element as its argument, so it goes before the base gives up its
// own run-time data.
void TVClass_DrawGraphicLegend::FreeRuntimeData() {
  m_RuntimeLegendItems.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawGraphicLegend::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawGraphicLegend);
}

QString TVClass_DrawGraphicLegend::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1335) : name;
}

QString TVClass_DrawGraphicLegend::GetObjName() const { return GetMsgText(1335); }

TV_Vardok* TVClass_DrawGraphicLegend::TreeViewUI_DefaultClass() {
  const TVClass_GraphicLegend* legend = GraphicLegend();
  return legend ? legend->LegendOptions() : nullptr;
}

void TVClass_DrawGraphicLegend::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_GraphicLegend* TVClass_DrawGraphicLegend::GraphicLegend() const {
  return GetObjectAs<TVClass_GraphicLegend>(2);
}

// ---- Source ---------------------------------------------------------------------------------------

QString TVClass_DrawGraphicLegend::GetLink_LinkToName() const {
  // The source name is kept in the legend options, two levels below this element. If either level
  // is missing the name is empty, which GetProblemInfo reports as no source chosen.
  const TVClass_GraphicLegend* legend = GraphicLegend();
  const TVClass_LegendOptions* options = legend ? legend->LegendOptions() : nullptr;
  return options ? options->SourceElementName() : QString();
}

// An empty name matches nothing, so a legend without a source does not count as linked to an
// unnamed element. Case is ignored: "Log1" matches "LOG1".
bool TVClass_DrawGraphicLegend::Link_IsLinkedTo(const QString& ACompareName) const {
  return !ACompareName.isEmpty() && ACompareName.compare(Link_LinkToName(), Qt::CaseInsensitive) == 0;
}

// The cast gives null both when there is no link target and when the target does not produce
// legend items. The returned list is still the producer's; CalcDraw works on a copy.
TVClass_LegendItems* TVClass_DrawGraphicLegend::FindLegendItems() const {
  const auto* producer = dynamic_cast<const IVardokLegendItemProducer*>(Link_GetLinkTo());
  return producer ? producer->LEGEND_GetItems() : nullptr;
}

bool TVClass_DrawGraphicLegend::KeepsBottomEdge() const {
  const TVClass_GraphicBasic* b = Basic();
  return b && b->AnchorBottom() && !b->AnchorTop();
}

// A legend outside a group leaves at the first test, and one inside a group recalculates only when
// the group's element asks for it.
void TVClass_DrawGraphicLegend::CheckLegendCalcDraw() {
  IVardokGraphicGroup* group = nullptr;
  if (!GetGraphicGroupInterface(group)) return;
  const auto* groupElement = dynamic_cast<const TVClass_GraphicElementar*>(group);
  if (groupElement && groupElement->INFO_NeedLegendReCalc()) CalcDrawCanvas();
}

// ---- Calculation --------------------------------------------------------------------------------

void TVClass_DrawGraphicLegend::CalcDraw(TVDeviceContext* CalcDC) {
  // Cleared first, so that a lost source does not leave the result of an earlier calculation
  // standing; LayoutItems sets it again. Without a source the stored position and size are not
  // touched here.
  CalcOK = false;
  if (const TVClass_LegendItems* source = FindLegendItems(); source && GraphicLegend()) {
    // Registered before the layout changes the size, while the rectangle still describes the
    // former extent.
    AddRectToUpdNew(ScreenRefreshRectangle);
    // The following steps write sizes and positions into the items, so they need a copy: the
    // source may feed other legends.
    m_RuntimeLegendItems->AssignClass(source);
    MeasureItems(CalcDC);
    LayoutItems();
  }
  // Runs after the layout so that the base works with the new position and size.
  inherited::CalcDraw(CalcDC);
}

// Uses a temporary text element as a measuring tool; it is not added to the page and ends with
// this method. CalcDraw has already checked that GraphicLegend() exists.
void TVClass_DrawGraphicLegend::MeasureItems(TVDeviceContext* CalcDC) {
  const TVClass_LegendItemStructure* structure = GraphicLegend()->LegendItemStructure();
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  auto text = TVClass_DrawText::CreateRuntime(this);
  text->PrepareSimpleText(this, Basic()->Layer(), structure ? structure->Font() : nullptr);
  // Without a font nothing is measured, and LayoutItems goes on with the sizes the items already
  // hold.
  TVClass_Font* font = text->Font();
  if (!font) return;
  // Texts are laid out at 96 dpi: without a context the texts are measured on one.
  TVDeviceContext measuring(nullptr, QSize(1, 1), GraphicFontDPI);
  TVDeviceContext& dc = CalcDC ? *CalcDC : measuring;
  font->SelectFont(&world, dc, DrawTextBackgroundRects, false);
  // Releases the font on every way out, exceptions included. It is declared after the text element
  // and the fallback context, so it is destroyed before them and both references are still valid.
  struct TRelease {
    TVClass_Font& Font;
    TVDeviceContext& DC;
    ~TRelease() { Font.ReleaseFont(DC); }
  } release{*font, dc};
  // An empty text takes no room (the text element would measure its placeholder).
  const auto measure = [&](const QString& AText, qint32& AXWide, qint32& AYWide) {
    AXWide = AYWide = 0;
    if (!AText.isEmpty()) text->CalcTextExtentionNoWordBreak(dc, world, AText, AXWide, AYWide);
  };
  for (qint32 i = 0; i < m_RuntimeLegendItems->Count(); ++i) {
    TVClass_LegendItem* item = m_RuntimeLegendItems->Item(i);
    if (!item) continue;
    measure(item->Text(), item->TextSizeX, item->TextSizeY);
    if (item->HasTextSymbol()) {
      // The static cast has no check of its own: it relies on HasTextSymbol() having established
      // that symbol 0 is a text symbol.
      const auto* symbolText = static_cast<const TVClass_SymbolText*>(item->LegendSymbols()->CollectionItemClass(0));
      measure(symbolText->SymbolStringValue(), item->SymbolTextSizeX, item->SymbolTextSizeY);
    }
  }
}

// Finds the largest text and symbol sizes, has the positions calculated from them, then fits the
// element around the result. It needs the sizes from MeasureItems.
void TVClass_DrawGraphicLegend::LayoutItems() {
  const TVClass_GraphicLegend& legend = *GraphicLegend();
  const TVClass_LegendOptions* options = legend.LegendOptions();
  TVClass_LegendItems& items = *m_RuntimeLegendItems;
  // The loop can only raise these maxima, so a value left from an earlier layout would keep the
  // symbol column too wide.
  items.TextSymbolX = 0;
  items.TextSymbolY = 0;
  qint32 maxX = 0, maxY = 0;
  for (qint32 i = 0; i < items.Count(); ++i) {
    TVClass_LegendItem* item = items.Item(i);
    if (!item) continue;
    // The fixed width replaces the measured one, whether narrower or wider. Drawing later wraps
    // the text to the width of the resulting rectangle.
    if (options->UseFixedWidth()) item->TextSizeX = options->FixedWidth();
    maxX = std::max(maxX, item->TextSizeX);
    maxY = std::max(maxY, item->TextSizeY);
    if (item->HasTextSymbol()) {
      items.TextSymbolX = std::max(items.TextSymbolX, item->SymbolTextSizeX);
      items.TextSymbolY = std::max(items.TextSymbolY, item->SymbolTextSizeY);
    }
  }
  TVClass_GraphicBasic* b = Basic();
  // These go in as the current size and hold the laid-out size after the call.
  qint32 sizeX = b->XWide(), sizeY = b->YWide();
  items.CalculatePositions(legend, sizeX, sizeY, maxX, maxY);
  // The element only grows in width; its height always follows the layout.
  if (b->XWide() < sizeX) b->SetXWide(sizeX);
  // Read before the height changes, because the old bottom edge is needed afterwards. With a top
  // of 1000 and a height of 400 the bottom is 1400; a new height of 600 then moves the top to 800.
  const qint32 bottom = b->YBottom();
  b->SetYWide(sizeY);
  if (KeepsBottomEdge()) b->SetYPos(bottom - sizeY);
  // Built after the top may have moved. It starts at the element's left edge: the alignment shift
  // is not included.
  m_Rahmen = RectLTRB(b->XPos(), b->YPos(), b->XPos() + sizeX, b->YPos() + sizeY);
  const qint32 spare = b->XWide() - sizeX;
  // Drawing adds m_XDiff1 to the left edge and m_XDiff2 - m_XDiff1 to the width. For an element
  // 3000 wide and a block of 2400, spare is 600: centred gives 300 and -300, right gives 600 and
  // 0, left gives 0 and -600. The frame is 2400 wide in all three cases. Centring an odd spare
  // leaves the frame one unit wider than the block.
  switch (options->Align()) {
    case 1:
      m_XDiff1 = spare / 2;
      m_XDiff2 = -m_XDiff1;
      break;
    case 2:
      m_XDiff1 = spare;
      m_XDiff2 = 0;
      break;
    default:
      m_XDiff1 = 0;
      m_XDiff2 = -spare;
  }
  // A source with an empty list still gets a size, but the legend does not count as calculated.
  CalcOK = items.Count() > 0;
}

// ---- Drawing ------------------------------------------------------------------------------------

void TVClass_DrawGraphicLegend::DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System&, quint8 Layer) {
  IVardokGraphic* g = Graphic();
  auto* list = dynamic_cast<TVClass_GraphicObjects*>(ElementList);
  const TVClass_GraphicLegend* legend = GraphicLegend();
  if (!g || !list || !legend) return;
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_LegendItemStructure* structure = legend->LegendItemStructure();
  // The frame first, so that everything draws over it.
  g->OBJECTS_AddRectangle(list, b->XPos() + m_XDiff1, b->YPos(), b->XWide() + m_XDiff2 - m_XDiff1, b->YWide(), Layer,
                          legend->SignOutline());
  // Item rectangles are relative to the block's top left corner, so this origin, already shifted
  // for the alignment, is added to each of them.
  const qint32 x0 = b->XPos() + m_XDiff1, y0 = b->YPos();
  const TVClass_Font* font = structure->Font();
  const bool fixedWidth = legend->LegendOptions()->UseFixedWidth();
  // A text in the structure's font and alignment; with a fixed width it is wrapped to AWidth.
  const auto addText = [&](qint32 AX, qint32 AY, const QString& AText, qint32 AWidth, bool AFramed) {
    TVClass_DrawText* t = g->OBJECTS_AddText(list, AX, AY, Layer, AText, font ? font->TextAlign() : 0, font);
    if (!t) return;
    if (AFramed)
      if (TVClass_TextOut* out = t->GetTextO())
        if (TVClass_TextFrame* frame = out->TextFrame()) frame->AssignClass(structure->TextFrame());
    if (fixedWidth) {
      // Word break and width have to be set before CalcDraw, which then works out the wrapped
      // text.
      if (TVClass_TextParams* p = t->TextParams()) p->SetWordBreak(true);
      t->Basic()->SetXWide(AWidth);
      // The render canvas may not call back; the flag notices that, and the text is then
      // calculated without a context.
      bool measured = false;
      WithRenderCanvas([&](TVDeviceContext* ADC) {
        t->CalcDraw(ADC);
        measured = true;
      });
      if (!measured) t->CalcDraw(nullptr);
    }
    // The frame margins widen the area the text repaints.
    t->ScreenRefreshRectangle = t->CalculateScreenRefreshRectangle();
  };
  const TVClass_LegendItems& items = *m_RuntimeLegendItems;
  for (qint32 i = 0; i < items.Count(); ++i) {
    TVClass_LegendItem* item = items.Item(i);
    if (!item) continue;
    // The item's text comes before its symbols.
    if (!item->Text().isEmpty())
      addText(x0 + item->TextRect.left(), y0 + item->TextRect.top(), item->Text(), item->TextRect.width(), true);
    const TVClass_LegendSymbols* symbols = item->LegendSymbols();
    for (qint32 k = 0; symbols && k < symbols->Count(); ++k) {
      TV_Vardok* symbol = symbols->CollectionItemClass(k);
      const qint32 x = x0 + item->SymbolRect.left(), y = y0 + item->SymbolRect.top();
      const qint32 w = item->SymbolRect.width(), h = item->SymbolRect.height();
      // The symbol's type decides which factory is used; a symbol of another type adds nothing.
      if (const auto* outline = dynamic_cast<const TVClass_SignOutLine*>(symbol)) {
        g->OBJECTS_AddRectangle(list, x, y, w, h, Layer, outline);
      } else if (const auto* line = dynamic_cast<const TVClass_Line*>(symbol)) {
        // A horizontal line through the middle of the symbol box: with a height of 300 it runs at
        // y + 150, over the full width.
        g->OBJECTS_AddLine(list, x, y + h / 2, w, 0, Layer, line);
      } else if (IsDataSeqSymbol(symbol)) {
        auto* graphicSymbol = symbol->GetObjectAs<TVClass_GraphicSymbol>(1);
        if (!graphicSymbol) continue;
        if (TVClass_SingleSymbol* defs = graphicSymbol->GetSymbolDefs()) defs->SetScaleRotatedSymbol(false);
        const qint16 sw = symbol->GetPVInt16(2), sh = symbol->GetPVInt16(3);
        // The centre comes from the symbol size in the structure, the extent from the symbol or
        // the item's box. In a box of 400 x 300, a symbol with sizes 200 and -1 is drawn 200 x
        // 300.
        g->OBJECTS_AddSymbol(list, x + structure->SymbolWidth() / 2, y + structure->SymbolHeight() / 2,
                             sw == -1 ? w : sw, sh == -1 ? h : sh, Layer, graphicSymbol);
      } else if (const auto* symbolText = dynamic_cast<const TVClass_SymbolText*>(symbol)) {
        addText(x, y, symbolText->SymbolStringValue(), w, false);
      }
    }
  }
}

void TVClass_DrawGraphicLegend::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // Tested first and left at once: without a name there are no items either, and the second
  // message would replace the more exact one.
  if (Link_LinkToName().isEmpty()) {
    ProblemInfo.TheProblem = 3868;
    ProblemInfo.TheLoesung = 3869;
    return;
  }
  // Asks the source itself, not the run-time copy, so the answer does not depend on an earlier
  // calculation. An unresolved name, a target that produces no items and an empty list give the
  // same message.
  const TVClass_LegendItems* source = FindLegendItems();
  if (!source || source->Count() == 0) {
    ProblemInfo.TheProblem = 3870;
    ProblemInfo.TheLoesung = 3871;
  }
}
