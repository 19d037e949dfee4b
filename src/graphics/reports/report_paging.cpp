// The paging and drawing of a report element: the laid-out report is measured, split
// into pages and placed inside the element; a page draws its header, its lines of cells
// (backgrounds, texts, pictures and bar codes), the separators and the boundary.

#include <QMargins>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/bar_code_options.h"
#include "drawing/bar_codes.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"

namespace {

// QMargins takes left, top, right and bottom in this order. Without a layout all four are 0.
QMargins LayoutMargins(const TVClass_ReportLayout* ALayout) {
  if (!ALayout) return QMargins();
  return QMargins(ALayout->LeftMargin(), ALayout->TopMargin(), ALayout->RightMargin(), ALayout->BottomMargin());
}

// The page size of the graphic, A4 outside one.
TWO_System MeasuringPage(qint32 APageFX, qint32 APageFY) {
  // Lengths are tenths of a millimetre, so A4 is 2100 by 2970. Each side falls back on its own: a
  // width of 0 with a height of 1000 gives 2100 by 1000.
  return TWO_System::CreatePage(APageFX > 0 ? APageFX : 2100, APageFY > 0 ? APageFY : 2970);
}

// The picture type of a column that shows a document of the cell's object.
constexpr quint8 kDocumentPictureType = 6;
// Documents of pictures are prepared as for the screen.
constexpr TADC_PrepareOptions kPrepareForDisplay = 10;

}  // namespace

// ---- Measuring and paging ----------------------------------------------------------------------------

void TVClass_DrawReport::CalcDraw(TVDeviceContext* CalcDC) {
  // The old result is dropped before anything is measured. CalcOK stays false unless the branch
  // with lines runs through without an error, so GetRightInfo does not search pages of a failed
  // run.
  CalcOK = false;
  CalcError = 0;
  FFlexPages->Clear();
  TVClass_Report* report = Report();
  TVClass_GraphicBasic* basic = Basic();
  if (report) report->PrepareColWide();
  if (FGraphicDrawReport && report) FGraphicDrawReport->RefreshColumnDefaults(report->ReportCols());
  if (HasPict() && basic) {
    const TWO_System world = MeasuringPage(GetGraphPageFX(), GetGraphPageFY());
    auto text = TVClass_DrawText::CreateRuntime(this);
    // Texts are laid out at 96 dpi: without a context they are measured on one.
    TVDeviceContext measuring(nullptr, QSize(1, 1), GraphicFontDPI);
    TVDeviceContext& dc = CalcDC ? *CalcDC : measuring;
    const QMargins margins = LayoutMargins(report ? report->ReportLayout() : nullptr);
    qint32 maxWidth = 0;
    // The order is fixed: SplitIntoPages starts its sum at the header heights measured here, and
    // SetAlignOffsets needs the page count and the free height that SplitIntoPages leaves behind.
    FGraphicDrawReport->CalculateHeaderHeight(text.get(), world, dc, margins);
    SplitIntoPages(*text, world, dc, margins, maxWidth);
    // CalcError becomes 4 when StartReportPage reaches the page limit. The pages recorded up to
    // then remain in FFlexPages, but the result does not count as calculated.
    CalcOK = CalcError == 0;
    // The element becomes as wide as its widest line; 50, which is 5 mm, keeps it from having no
    // width.
    basic->SetXWide(maxWidth < 1 ? 50 : maxWidth);
    SetAlignOffsets();
  } else if (DrawHeadersWithoutData() && basic) {
    // Without lines the width comes from the sum of the columns, so that the header alone can be
    // drawn. CalcOK stays false in this case.
    const qint32 sum = report ? report->ReportCols()->GetSumColWidthDynamic(0) : 0;
    basic->SetXWide(sum > 0 ? sum : 50);
  }
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(VLPU_NoMaster);
}

bool TVClass_DrawReport::StartReportPage(qint32 ALine, qint32& ABegin) {
  FFlexPages->AddPictRange(ABegin, ALine - 1);
  if (FFlexPages->PageCount >= MaxReportPages) {
    CalcError = 4;
    return false;
  }
  ++FFlexPages->PageCount;
  ABegin = ALine;
  return true;
}

// Measures line after line and adds the heights to y until the element's height is passed. With
// height 100, headers of 20 and lines of 30, y runs 50, 80, 110: the third line opens page 2,
// where y starts again at 20 and becomes 50. AMaxLineWidth only grows and is the widest line seen.
void TVClass_DrawReport::SplitIntoPages(TVClass_DrawText& ACalcText, const TWO_System& AWorld,
                                        TVDeviceContext& ACalcDC, const QMargins& AMargins, qint32& AMaxLineWidth) {
  TVClass_GraphicDrawReport& laidOut = *FGraphicDrawReport;
  // The caption copies of an earlier run must go first, otherwise each recalculation would add
  // more of them.
  laidOut.RemoveInsertedDynCaptions();
  const qint32 height = Basic()->YWide();
  // While first is true, no ordinary line stands on the current page yet. A repeat of -1 means
  // that no caption to be repeated has been met.
  qint32 begin = 0, y = laidOut.HeaderHeight1, repeat = -1;
  bool first = true;
  for (qint32 i = 0; i < laidOut.LineCount(); ++i) {
    TVClass_VReportLine* line = laidOut.CalculateSizeOfLine(i, &ACalcText, AWorld, ACalcDC, AMargins);
    if (!line) continue;
    AMaxLineWidth = std::max(AMaxLineWidth, line->GraphicLineWidth);
    // The latest repeating caption wins. Copies go in behind it, so this index stays valid while
    // the list grows.
    if (line->IsRepeatDynCaption) repeat = i;
    if (line->IsNewPageLine) {
      // A page break as the last line would only open an empty page.
      if (i == laidOut.LineCount() - 1) continue;
      // The break line itself becomes the first index of the new page's range, and the lines after
      // it are counted from the second header height.
      if (!StartReportPage(i, begin)) return;
      y = laidOut.HeaderHeight2;
      first = true;
      continue;
    }
    // An ordinary line at the top of a page gets a copy of the last repeating caption above it. If
    // the page begins with a caption of its own, nothing is inserted.
    if (first && repeat >= 0 && !line->IsDynCaption) {
      auto* copy = static_cast<TVClass_VReportLine*>(
          laidOut.Lines()->InsertClassToCollection(i, TVClass_VReportLine::StaticClass()));
      // The copy does not pass through CalculateSizeOfLine in this walk; the height added to y is
      // the one it has after AssignClass.
      copy->AssignClass(laidOut.Line(repeat));
      copy->InsertedDynCaption = true;
      y += copy->GraphicLineHeight;
      // The insertion pushed the ordinary line one place down, so i follows it. The page's range
      // began at the old index and therefore includes the copy.
      ++i;
    }
    // A line higher than the element is cut to it, so that every line fits on a page.
    line->GraphicLineHeight = std::min(line->GraphicLineHeight, height);
    y += line->GraphicLineHeight;
    // The first ordinary line of a page is accepted even if it does not fit beneath the header and
    // caption. Without the test on first, such a line would open one page after another.
    if (y > height && !first) {
      if (!StartReportPage(i, begin)) return;
      // Stepping back cancels the loop's increment, so the same line is measured again as the
      // first of the new page and can get its caption copy there.
      --i;
      y = laidOut.HeaderHeight2;
      first = true;
    } else {
      first = false;
    }
  }
  // The last page is still open when the loop ends. LineCount is read afresh, as inserted copies
  // have made the list longer.
  FFlexPages->AddPictRange(begin, laidOut.LineCount() - 1);
  // This is only the raw free height under the last line, such as 20 for an element of 100 filled
  // to 80. SetAlignOffsets turns it into the real shift.
  VerticalAlignOffset = height - y;
}

// Turns free space into offsets. It must run once after each SplitIntoPages, because it halves or
// clears the VerticalAlignOffset found there; a second run would halve a centred offset again.
void TVClass_DrawReport::SetAlignOffsets() {
  const TVClass_Report* report = Report();
  const TVClass_ReportColsDef* definition = report ? report->ReportColsDef() : nullptr;
  HorizontalAlignOffset = 0;
  if (report && definition && report->IsBasic() && !definition->UseReportWidthFixed() &&
      definition->ReportHorizontalAlign() != rha_Left) {
    // The width freed by removed empty columns.
    const TVClass_VReportColumnDefaults* defaults = FGraphicDrawReport->ColumnDefaults();
    // Two removed columns of 30 and 50 free 80: a centred report moves right by 40, any other
    // alignment than left by the full 80.
    for (qint32 i = 0; defaults && i < defaults->Count(); ++i)
      if (const TVClass_ReportColParams* p = defaults->Default(i)->ColParams(); p && p->IsEmptyColumn)
        HorizontalAlignOffset += p->ColumnWidthDynamic;
    if (definition->ReportHorizontalAlign() == rha_Center) HorizontalAlignOffset /= 2;
  }
  const TReportVerticalAlign vertical = definition ? definition->ReportVerticalAlign() : rva_Top;
  // Only a single page that is not a calculated report can be shifted. Of 40 free, centre keeps
  // 20, and what remains after top and centre keeps all 40.
  if (!report || report->IsCalculated() || FFlexPages->PageCount > 1 || vertical == rva_Top)
    VerticalAlignOffset = 0;
  else if (vertical == rva_Center)
    VerticalAlignOffset /= 2;
}

// Chooses the report page for the graphic's current page. On false DrawPage holds the graphic's
// page, which has no report page to show.
bool TVClass_DrawReport::CheckDrawReport(qint32& DrawPage) const {
  DrawPage = GetGraphActPage();
  if (DrawPage <= CALC_GetPageCount()) return true;
  const TVClass_Report* report = Report();
  // A report of one page may be repeated on further pages of the graphic: on graphic page 3 it is
  // then drawn as page 1 again.
  if (CALC_GetPageCount() == 1 && report && report->ReportLayout()->SinglePageContinue()) {
    DrawPage = 1;
    return true;
  }
  return false;
}

// Gives the lower end of the page's lines without the vertical offset, which DrawToDevice adds
// itself. With YPos 50, a header of 20 and two lines of 30 the result is 130.
qint32 TVClass_DrawReport::GetPagePictEnd(qint32 APageNumber) const {
  const TVClass_GraphicBasic* basic = Basic();
  if (!basic) return 0;
  qint32 result = basic->YPos();
  const TVClass_Report* report = Report();
  qint32 page = APageNumber;
  if (page > CALC_GetPageCount()) {
    // The same rule for continued single pages as in CheckDrawReport. A page that shows nothing
    // ends where it starts, at YPos.
    if (CALC_GetPageCount() != 1 || !report || !report->ReportLayout()->SinglePageContinue()) return result;
    page = 1;
  }
  if (!FGraphicDrawReport || page < 1) return result;
  result += page == 1 ? FGraphicDrawReport->HeaderHeight1 : FGraphicDrawReport->HeaderHeight2;
  for (qint32 i = FFlexPages->BeginPic(page); i <= FFlexPages->EndPic(page); ++i)
    if (const TVClass_VReportLine* line = FGraphicDrawReport->Line(i)) result += line->GraphicLineHeight;
  return result;
}

// ---- Extent and editing -------------------------------------------------------------------------------

void TVClass_DrawReport::SetExtention() {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) {
    ExtR = QRect(0, 0, 0, 0);
  } else {
    // Positions and sizes read from a file may sum past the integer range: they wrap as
    // every element's right edge does.
    const qint32 left = qint32(quint32(b->XPos()) + quint32(HorizontalAlignOffset));
    ExtR = RectLTRB(left, b->YPos(), qint32(quint32(left) + quint32(b->XWide())), b->YBottom());
  }
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

void TVClass_DrawReport::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                                  qint32 ByX, qint32 ByY) {
  // Only corner 0 is handled here, with the whole outline shifted by ByX and ByY. The other
  // corners are left to the base class.
  if (ActCorner != 0) {
    inherited::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!ActDC) return;
  // Right and bottom are taken through the helpers because QRect's own right() and bottom() are
  // one less than left plus width and top plus height.
  World.RectangleEdges(*ActDC, ExtR.left() + ByX, ExtR.top() + ByY, RectRight(ExtR) + ByX, RectBottom(ExtR) + ByY, 5);
}

// Gives the element's current width as the minimum and no y range. The return value tells whether
// there is a report to draw, not whether a width was found; without a basic the width is 0.
bool TVClass_DrawReport::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  const TVClass_GraphicBasic* b = Basic();
  ObjXWide = b ? b->XWide() : 0;
  ObjYBeg = ObjYEnd = 0;
  return CanDrawReport();
}

// ---- Drawing ------------------------------------------------------------------------------------------

void TVClass_DrawReport::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                      TVL_DrawOptions& DrawOpt) {
  const bool canDraw = CanDrawReport();
  TVClass_Report* report = Report();
  TVClass_GraphicBasic* basic = Basic();
  if (!basic || !report) return;
  if (!canDraw && !DrawHeadersWithoutData()) {
    if (DrawDC && DrawOptionsShowNoData(DrawOpt)) {
      // Colour references: blue without a database, red when the calculation failed,
      // magenta without lines.
      quint32 colour = 0x00FF00FF;
      // The missing database is tested first, so it decides the colour even if lines are present.
      if (!GetDATA_Database())
        colour = 0x00FF0000;
      else if (HasPict())
        colour = 0x000000FF;
      DrawErrorFaks(DrawDC, World, colour);
    }
    return;
  }
  qint32 page = 1;
  if (!CheckDrawReport(page)) return;

  TV_Vardok* block = ParentClass ? CheckExportBlock(ParentClass, basic->ElementName()) : nullptr;
  auto text = TVClass_DrawText::CreateRuntime(this);
  auto rect = TVClass_DrawRectangle::CreateRuntime(this);
  const TVClass_ReportLayout* layout = report->ReportLayout();
  const QMargins margins = LayoutMargins(layout);
  const qint32 left = basic->XPos() + HorizontalAlignOffset;
  qint32 y = 0;
  bool hasArea = false;
  if (canDraw) {
    // PageLinesTop already includes the vertical offset on page 1, so the lower end below needs it
    // too. With YPos 50, header 20, offset 10 and lines of 60, the area runs from 80 to 140.
    y = PageLinesTop(page);
    const QRect area = RectLTRB(left, y, left + basic->XWide(), GetPagePictEnd(page) + VerticalAlignOffset);
    hasArea = RectBottom(area) > area.top();
    // The background is painted before header, cells and lines, as it would cover them later.
    if (hasArea)
      rect->SimpleBackGroundOut(this, basic->Layer(), DrawDC, block, World, layout->BackGround(), DrawOpt, area);
  }

  if (canDraw) {
    DrawReportHeader(*FGraphicDrawReport, page, *text, *rect, DrawDC, block, World, DrawOpt, margins);
  } else {
    // Only the header: from the report's columns, measured on this device.
    auto headerOnly = TVClass_GraphicDrawReport::CreateRuntime(this);
    // A temporary laid-out report is used, so FGraphicDrawReport is not touched. It needs columns
    // and header before its height can be measured.
    headerOnly->RefreshColumnDefaults(report->ReportCols());
    headerOnly->RefreshHeader(report->ReportHeader());
    TVDeviceContext measuring(nullptr, QSize(1, 1), GraphicFontDPI);
    headerOnly->CalculateHeaderHeight(text.get(), World, DrawDC ? *DrawDC : measuring, margins);
    DrawReportHeader(*headerOnly, page, *text, *rect, DrawDC, block, World, DrawOpt, margins);
  }
  if (!canDraw) return;

  // The loop moves y on to the lower end of the last line; the boundary needs both ends. It
  // encloses the lines only, not the header.
  const qint32 top = y;
  const qint32 last = FFlexPages->EndPic(page);
  for (qint32 i = FFlexPages->BeginPic(page); i <= last; ++i) {
    const TVClass_VReportLine* line = FGraphicDrawReport->Line(i);
    if (!line) continue;
    // The last line of the page is marked so that no horizontal separator is drawn under it, where
    // the boundary runs.
    DrawReportLine(i, i == last, y, *text, *rect, DrawDC, block, World, DrawOpt, margins);
    y += line->GraphicLineHeight;
  }
  if (hasArea)
    if (const TVClass_Line* boundary = layout->Boundaries()) {
      const qint32 right = left + basic->XWide();
      const quint8 layer = basic->Layer();
      boundary->DrawWorld(DrawDC, block, World, layer, left, top, right, top);
      boundary->DrawWorld(DrawDC, block, World, layer, right, top, right, y);
      boundary->DrawWorld(DrawDC, block, World, layer, right, y, left, y);
      boundary->DrawWorld(DrawDC, block, World, layer, left, y, left, top);
    }
}

void TVClass_DrawReport::DrawReportHeader(TVClass_GraphicDrawReport& ALaidOut, qint32 APage, TVClass_DrawText& AText,
                                          TVClass_DrawRectangle& ARect, TVDeviceContext* ADC, TV_Vardok* AExpBlock,
                                          const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt,
                                          const QMargins& AMargins) {
  const TVClass_VReportHeader* header = ALaidOut.Header();
  const TVClass_GraphicBasic* basic = Basic();
  // Without RepeatHeader the header appears on page 1 only.
  if (!header || !header->DrawHeader() || (!header->RepeatHeader() && APage != 1)) return;
  const quint8 layer = basic->Layer();
  // The header takes the same offsets as the lines, so both move together when the report is
  // aligned.
  const qint32 left0 = basic->XPos() + HorizontalAlignOffset, top = basic->YPos() + VerticalAlignOffset;
  const qint32 bottom = top + ALaidOut.HeaderHeight1;
  ARect.SimpleRectangleOut(this, layer, ADC, AExpBlock, AWorld, header->Design(), ADrawOpt,
                           RectLTRB(left0, top, left0 + basic->XWide(), bottom));
  AText.PrepareSimpleText(this, layer, header->Font());
  // From here on left is the start of a column's text, not of the column: it already contains the
  // left margin.
  qint32 left = left0 + AMargins.left();
  const qint32 textTop = top + AMargins.top(), textBottom = bottom - AMargins.bottom();
  const TVClass_VReportColumnDefaults* defaults = ALaidOut.ColumnDefaults();
  for (qint32 i = 0; defaults && i < defaults->Count(); ++i) {
    const TVClass_ReportColParams* p = defaults->Default(i)->ColParams();
    if (!p || p->IsEmptyColumn) continue;
    const qint32 next = left + p->ColumnWidthDynamic;
    // Both margins are taken off because next includes the left margin of the following column.
    // From left0 100 with margins of 5 and a width of 40, the text runs from 105 to 135 and the
    // column ends at 140.
    const qint32 right = next - AMargins.left() - AMargins.right();
    if (const QString title = p->FinalTitle(); !title.isEmpty()) {
      AText.TextParams()->SetAsRTF(p->UseRTFColumnTitle());
      // The text width is set for each title before the output, since the columns differ in width.
      AText.Basic()->SetXWide(right - left);
      AText.RectangleTextOutFontAlign(ADC, AExpBlock, AWorld, ADrawOpt, false, RectLTRB(left, textTop, right, textBottom),
                                      title);
    }
    left = next;
    // Left now belongs to the next column, so taking off the margin gives the column border, 140
    // in the example above. The last column gets no line on its right.
    if (i != defaults->Count() - 1 && header->Lines())
      header->Lines()->DrawWorld(ADC, AExpBlock, AWorld, layer, left - AMargins.left(), top, left - AMargins.left(),
                                 bottom);
  }
  // The same text object goes on to the cells, so a last title in RTF must not leave it in that
  // mode.
  AText.TextParams()->SetAsRTF(false);
}

// Draws each cell in the order background, content, separators, so the separators lie on top of
// neighbouring fills.
void TVClass_DrawReport::DrawReportLine(qint32 ALineIndex, bool ALastOnPage, qint32 AY, TVClass_DrawText& AText,
                                        TVClass_DrawRectangle& ARect, TVDeviceContext* ADC, TV_Vardok* AExpBlock,
                                        const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt,
                                        const QMargins& AMargins) {
  const TVClass_VReportLine* line = FGraphicDrawReport->Line(ALineIndex);
  const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
  const TVClass_ReportLayout* layout = Report()->ReportLayout();
  const quint8 layer = Basic()->Layer();
  ForEachDrawnCell(ALineIndex, AY, [&](qint32 c, const TVClass_VReportCell& cell,
                                       const TVClass_VReportColumnDefault* d, const QRect& cellRect) {
    const qint32 x = cellRect.left(), w = cellRect.width(), h = cellRect.height();
    const TVReportCellType type = cell.CellType();
    if (type != rpct_Picture) {
      if (const TVClass_GraphicCellDesign* design = cell.CellDesign()) {
        QRect r = cellRect;
        // A cell of type rpct_SimpleBottomWide is filled in its exact rectangle. The others are
        // adjusted first, depending on whether the background has an outline; an outline with
        // style 0 counts as none.
        if (type != rpct_SimpleBottomWide) {
          const TVClass_SignOutLine* back = design->BackGround();
          const bool outlined = back && back->GetOutLine() && back->GetOutLine()->Style() != 0;
          AWorld.InflateRect(r, 1, 1, outlined ? -1 : 0, outlined ? -1 : 0);
        }
        ARect.SimpleRectangleOut(this, layer, ADC, AExpBlock, AWorld, design->BackGround(), ADrawOpt, r);
      }
      // An empty line still shows its background, only the text is left out.
      if (type != rpct_EmptyLine) DrawCellText(cell, d, cellRect, AText, ADC, AExpBlock, AWorld, ADrawOpt, AMargins);
    } else if (d) {
      // A picture cell without a column default draws nothing here, but keeps its separators
      // below.
      DrawPictureCell(cell, *d, cellRect, ADC, AWorld, ADrawOpt, AMargins);
    }
    // Simple and picture cells have both separators, rpct_SimpleLeft only the vertical one, and
    // the two bottom types only the horizontal one.
    const bool vertical = type == rpct_Simple || type == rpct_SimpleLeft || type == rpct_Picture;
    if (vertical && c != cells->Count() - 1)
      layout->VerLines()->DrawWorld(ADC, AExpBlock, AWorld, layer, x + w, AY, x + w, AY + h);
    const bool horizontal =
        type == rpct_Simple || type == rpct_SimpleBottom || type == rpct_SimpleBottomWide || type == rpct_Picture;
    if (horizontal && !ALastOnPage)
      layout->HorLines()->DrawWorld(ADC, AExpBlock, AWorld, layer, x, AY + h, x + w, AY + h);
  });
}

void TVClass_DrawReport::DrawCellText(const TVClass_VReportCell& ACell, const TVClass_VReportColumnDefault* ADefault,
                                      const QRect& ACellRect, TVClass_DrawText& AText, TVDeviceContext* ADC,
                                      TV_Vardok* AExpBlock, const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt,
                                      const QMargins& AMargins) {
  const QString content = ACell.CellText();
  if (content.isEmpty()) return;
  quint8 vertical = 0, horizontal = 0;
  const TVClass_GraphicCellDesign* design = ACell.CellDesign();
  // A font in the cell's own design replaces the column's font and also its alignment. With
  // neither, the text object keeps the font it had and the text goes to the upper left.
  if (design && design->Font()) {
    AText.PrepareSimpleText(this, Basic()->Layer(), design->Font());
    vertical = design->Font()->SpecialVerAlign();
    horizontal = design->Font()->SpecialHorAlign();
  } else if (ADefault && ADefault->ColParams()) {
    AText.PrepareSimpleText(this, Basic()->Layer(), ADefault->Font());
    vertical = ADefault->ColParams()->VerAlign();
    horizontal = ADefault->ColParams()->HorAlign();
  }
  TVClass_TextParams* params = AText.TextParams();
  params->SetAsRTF(false);
  params->SetWordBreak(true);
  const qint32 w = ACellRect.width(), h = ACellRect.height();
  AText.Basic()->SetXPos(0);
  // The width inside the margins must be set before the text is measured, because with word break
  // it decides the number of lines and so the height.
  AText.Basic()->SetXWide(w - AMargins.left() - AMargins.right());
  // The link colour is put on the font chosen above, so it has to come after PrepareSimpleText.
  if (ACell.HasTrueLink && AText.Font()) AText.Font()->SetFontColor(qint32(ACell.TrueLinkColor));
  quint16 flags = 0;
  qint32 y = ACellRect.top() + AMargins.top();
  if (vertical == 1) {
    // Centring needs the height of the wrapped text. Without a device, as in a pure export, it is
    // measured on a context of its own.
    TVDeviceContext measuring(nullptr, QSize(1, 1), GraphicFontDPI);
    TVDeviceContext& dc = ADC ? *ADC : measuring;
    qint32 tw = 0, th = 0, widest = 0;
    AText.OutPutText = content;
    if (TVClass_Font* font = AText.Font()) {
      font->SelectFont(&AWorld, dc, DrawTextBackgroundRects, false);
      AText.CalcExtention(dc, AWorld, tw, th, widest);
      font->ReleaseFont(dc);
    }
    // A text of 20 in a cell of 60 starts 20 below the cell's top. The margins play no part in
    // this case.
    y = ACellRect.top() + (h - th) / 2;
  } else if (vertical == 2) {
    // With TA_BOTTOM y is the lower edge of the text, so no measuring is needed.
    y = ACellRect.top() + h - AMargins.bottom();
    flags = TA_BOTTOM;
  }
  qint32 x = ACellRect.left() + AMargins.left();
  if (horizontal == 1) {
    // With TA_CENTER x is the middle of the text. A cell at 100 with width 60 and margins of 5 has
    // its text from 105 to 155 and x at 130.
    x += AText.Basic()->XWide() / 2;
    flags |= TA_CENTER;
  } else if (horizontal == 2) {
    x = ACellRect.left() + w - AMargins.right();
    flags |= TA_RIGHT;
  }
  AText.AlignedTextOut(ADC, AExpBlock, AWorld, ADrawOpt, flags, true, x, y, content, false);
}

// The returned document belongs to AList, so the caller has to keep that list as long as it uses
// the pointer. Null means that a service, the cache, the database or the document is absent.
TVClass_DocumentItem* TVClass_DrawReport::FindCellDocument(const TVClass_VReportCell& ACell,
                                                           std::unique_ptr<TV_Vardok>& AList) const {
  TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  TVClass_Database* database = GetDATA_Database();
  const TElementDataServices& s = ElementDataServices();
  if (!cache || !database || !s.DocumentsNeedSet || !s.DocumentsFillList) return nullptr;
  TADCGraphicADCs documents;
  ACell.GetDocumentLink(documents.ADCObjectsPRJID, documents.ADCObjectsINVID);
  s.DocumentsNeedSet(cache, database, documents.ADCObjectsPRJID, documents.ADCObjectsINVID);
  s.DocumentsFillList(cache, ACell.CellDocumentName(), documents);
  AList = std::move(documents.ADCList);
  // Only the first document of the list is shown; an item of another class counts as not found.
  auto* document = AList ? dynamic_cast<TVClass_DocumentItem*>(AList->CollectionItemClass(0)) : nullptr;
  if (!document) return nullptr;
  if (s.DocumentsFindCachedData) s.DocumentsFindCachedData(cache, *document);
  qint32 w = 0, h = 0;
  // Preparing is left out if the cached data already gave an image size or a prepared document. A
  // fresh result goes into the cache for later drawings.
  if (!document->GetImageSize(w, h) && !document->PreparedVardok()) {
    database->DOCUMENTS_ADCPrepare(*document, kPrepareForDisplay);
    if (s.DocumentsCacheData) s.DocumentsCacheData(cache, *document);
  }
  return document;
}

// Pictures go to the device only; no export block reaches this method, so without a device there
// is nothing to do.
void TVClass_DrawReport::DrawPictureCell(const TVClass_VReportCell& ACell, const TVClass_VReportColumnDefault& ADefault,
                                         const QRect& ACellRect, TVDeviceContext* ADC, const TWO_System& AWorld,
                                         const TVL_DrawOptions& ADrawOpt, const QMargins& AMargins) {
  const TVClass_ReportColParams* params = ADefault.ColParams();
  const QString name = ACell.CellDocumentName();
  if (!params || name.isEmpty() || !ADC) return;
  QRect r = ACellRect;
  // If other cells made the row higher, a column without automatic height keeps its picture at the
  // minimum: in a row of 80 with a minimum of 30, 50 remain free for the alignment.
  if (!params->AutoRowHeight() && r.height() > params->MinRowHeight()) r.setHeight(params->MinRowHeight());
  const bool isDocument = params->PictureType() == kDocumentPictureType;
  std::unique_ptr<TV_Vardok> list;
  TVClass_DocumentItem* document = nullptr;
  if (isDocument) {
    // A document that is not found or cannot be prepared leaves the cell empty.
    document = FindCellDocument(ACell, list);
    if (!document) return;
    if (qint32 w = 0, h = 0; document->GetImageSize(w, h) && w > 0 && h > 0) {
      QRect fitted = r;
      CenterFitRect(h, w, fitted);
      // Only the fitted height is taken over, the width stays that of the cell. The alignment then
      // shifts the picture by its real height.
      r.setHeight(fitted.height());
    }
  }
  // The picture sits in the cell by the column's vertical alignment, inside the margins.
  const qint32 free = ACellRect.height() - r.height();
  // Of 50 free, centring moves the picture down by 25 and bottom alignment by 50.
  if (free > 0 && params->VerAlign() == 1) r.translate(0, free / 2);
  if (free > 0 && params->VerAlign() == 2) r.translate(0, free);
  r = RectLTRB(r.left() + AMargins.left(), r.top() + AMargins.top(), RectRight(r) - AMargins.right(),
               RectBottom(r) - AMargins.bottom());
  QRect device = AWorld.ConWRect(r);
  // One device pixel is left on each side, towards the separators at the cell's edges.
  device = RectLTRB(device.left() + 1, device.top() + 1, RectRight(device) - 1, RectBottom(device) - 1);
  if (isDocument) {
    // 254 units are 25.4 mm, one inch, so the difference is the device's resolution. The absolute
    // value keeps it positive whichever way x runs.
    const qint32 pixelsPerInch = std::abs(AWorld.ConWX(254) - AWorld.ConWX(0));
    document->StrBlt(ADC->Painter(), device, AWorld.ConWRect(ADrawOpt.ClipRect), true, true, pixelsPerInch);
    return;
  }
  // For a bar code the document name of the cell is the encoded content. Without options it is an
  // EAN13 code with its text, no rotation and colour 0.
  const TVClass_PictureBarCodeOptions* o = params->PictureBarCodeOptions();
  DrawBarCodeToDC(*ADC, device, name, o ? o->BarCodeSymbology() : CodeEAN13, o ? o->ShowText() : true,
                  o ? o->RendererRotation() : 0, o ? o->Color() : 0);
}
