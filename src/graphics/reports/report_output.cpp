// What a report element gives to the rest of the system: AGS rows, portal text, link
// areas over the drawn cells, legend items of its columns and the line under a point.
// Areas and hit tests walk the lines as the drawing places them (report_paging.cpp).

#include <QStringList>

#include "framework/classes/vardok_rtf.h"
#include "core/number_text.h"
#include "core/text_search.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/links/portal_links.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/link_map.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"

namespace {

// Table types of layer tables: the line under a point names a layer there.
constexpr qint32 kLayerTableType = 2;
constexpr qint32 kExtraLayerTableType = 19;

}  // namespace

namespace {

// The AGS header lines column 0's title holds, once per export (while the counter is 0);
// the second line's comma-separated names give the counter.
QStringList AGSHeaderLines(const TVClass_Report* AReport, qint32& AColumnCounter) {
  const TVClass_ReportCols* columns = AReport ? AReport->ReportCols() : nullptr;
  const TVClass_ReportCol* first = columns && columns->Count() > 0 ? columns->Column(0) : nullptr;
  const TVClass_ReportColParams* params = first ? first->GetColParams() : nullptr;
  QStringList header;
  // The header is built only while the counter is 0. Every missing link in the column chain above
  // ends here too, so an absent report or a report without columns gives an empty list.
  if (AColumnCounter != 0 || !params) return header;
  StrSplit(params->FinalTitle(), u'\r', header, true, true);
  // With a second line naming three columns the counter becomes 3, so the next call with the same
  // counter returns nothing. A title of a single line leaves the counter at 0, and the next call
  // returns that line again.
  if (header.size() >= 2) {
    QStringList names;
    AColumnCounter = StrSplit(header.at(1), u',', names, true, true);
  }
  return header;
}

}  // namespace

// Appends to ALines and clears nothing, so several elements can write into one export as long as
// they share the counter.
void TVClass_DrawReport::IntExportToAGS(QStringList& ALines, qint32& AColumnCounter) const {
  if (!FGraphicDrawReport) return;
  // The first column's title carries the AGS header of the export.
  ALines << AGSHeaderLines(Report(), AColumnCounter);
  // The comma is fixed by the format here, whereas PORTAL_RenderText follows the locale.
  FGraphicDrawReport->GetContentSeparated(ALines, u',', false);
}

// The same export as IntExportToAGS, but in separate fields. Only the header lines have to be
// split here, as GetContentCells adds its rows to ARows directly.
void TVClass_DrawReport::IntExportToAGSRows(QList<QStringList>& ARows, qint32& AColumnCounter) const {
  if (!FGraphicDrawReport) return;
  for (const QString& line : AGSHeaderLines(Report(), AColumnCounter)) {
    QStringList fields;
    // The pair of quotes is stripped after the split: "ABC" with quotes has five characters and
    // keeps the middle three. The size test leaves a field of one lone quote as it is.
    StrSplit(line, u',', fields, false, true);
    // A header written with its quotes gives the same names.
    for (QString& field : fields)
      if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) field = field.mid(1, field.size() - 2);
    ARows << fields;
  }
  FGraphicDrawReport->GetContentCells(ARows);
}

QString TVClass_DrawReport::PORTAL_RenderText() {
  if (!FGraphicDrawReport) return QString();
  const QString separator = LocaleListSeparator();
  QStringList lines;
  // Only the first character of the locale's list separator is used, and a semicolon stands in
  // when the locale gives none.
  FGraphicDrawReport->GetContentSeparated(lines, separator.isEmpty() ? QChar(u';') : separator.at(0), false);
  QString text;
  // The last line gets its line end as well, so text that is not empty always closes with CR LF.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

// The y at which the first line of a page starts. With YPos 100, HeaderHeight1 30 and an offset of
// 20, page 1 starts at 150; with HeaderHeight2 30, page 2 starts at 130, because the vertical
// alignment moves page 1 only.
qint32 TVClass_DrawReport::PageLinesTop(qint32 APage) const {
  const TVClass_GraphicBasic* basic = Basic();
  if (!basic || !FGraphicDrawReport) return basic ? basic->YPos() : 0;
  return basic->YPos() +
         (APage == 1 ? FGraphicDrawReport->HeaderHeight1 + VerticalAlignOffset : FGraphicDrawReport->HeaderHeight2);
}

// The one walk over a line's cells that both the drawing and the link map use, so link areas match
// the drawn cells. AVisit gets the index within the line, which also counts skipped cells, and a
// column default that may be null.
void TVClass_DrawReport::ForEachDrawnCell(
    qint32 ALineIndex, qint32 AY,
    const std::function<void(qint32, const TVClass_VReportCell&, const TVClass_VReportColumnDefault*, const QRect&)>&
        AVisit) const {
  const TVClass_VReportLine* line = FGraphicDrawReport ? FGraphicDrawReport->Line(ALineIndex) : nullptr;
  const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
  const TVClass_GraphicBasic* basic = Basic();
  if (!cells || !basic) return;
  const qint32 h = line->GraphicLineHeight;
  qint32 x = basic->XPos() + HorizontalAlignOffset;
  for (qint32 c = 0; c < cells->Count(); ++c) {
    const TVClass_VReportCell* cell = cells->Cell(c);
    const TVClass_VReportColumnDefault* d = FGraphicDrawReport->GetColumnDefault(c);
    // A skipped cell does not advance x, so the cells after it close up. With widths 40, empty and
    // 60, the third cell starts 40 from the left.
    if (!cell || (d && d->ColParams() && d->ColParams()->IsEmptyColumn)) continue;
    const qint32 w = FGraphicDrawReport->GetCellWide(c, cell);
    AVisit(c, *cell, d, RectLTRB(x, AY, x + w, AY + h));
    x += w;
  }
}

void TVClass_DrawReport::PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) {
  qint32 page = 1;
  // CheckDrawReport sets the page: a graphic page beyond the report may be mapped back to page 1,
  // and the areas must then follow that page's lines.
  if (!LinkMapItems || !CanDrawReport() || !CheckDrawReport(page)) return;
  qint32 y = PageLinesTop(page);
  for (qint32 i = FFlexPages->BeginPic(page); i <= FFlexPages->EndPic(page); ++i) {
    const TVClass_VReportLine* line = FGraphicDrawReport->Line(i);
    if (!line) continue;
    ForEachDrawnCell(i, y, [&](qint32, const TVClass_VReportCell& ACell, const TVClass_VReportColumnDefault*,
                               const QRect& ARect) {
      const TVClass_VLLinkParams* link = ACell.VLLinkParams();
      if (!link || link->URLParams().isEmpty()) return;
      TVClass_LinkMapItem* item = LinkMapItems->AddLinkItem(World, ARect, *link, ACell.CellText());
      item->SetClientJumpPageNumber(quint16(link->ClientJumpPageNumber));
    });
    // The height is added for lines without links too, otherwise the areas further down would lie
    // too high.
    y += line->GraphicLineHeight;
  }
}

void TVClass_DrawReport::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  // Clearing before the checks means a repeated call does not double the items, and a report that
  // is no longer basic ends with an empty legend.
  FLegendItems->FreeAll();
  const TVClass_Report* report = Report();
  if (!report || !report->IsBasic()) return;
  const TVClass_ReportCols* columns = report->ReportCols();
  for (qint32 i = 0; columns && i < columns->Count(); ++i) {
    const TVClass_ReportCol* column = columns->Column(i);
    const TVClass_ReportColParams* params = column ? column->GetColParams() : nullptr;
    if (!params) continue;
    const TVClass_ReportColLegendText* legend = column->ReportColLegendText();
    // A column removed as empty keeps its legend item only if its legend text asks to be shown
    // always.
    if (params->IsEmptyColumn && !(legend && legend->ShowAlways())) continue;
    // The symbol below is set to plain text, so an RTF title has to be converted first.
    const QString title =
        params->UseRTFColumnTitle() ? RTFToPlainText(params->ColumnTitleRTF(), true) : params->ColumnTitle();
    if (title.isEmpty()) continue;
    TVClass_LegendItem* item = FLegendItems->AddItem(legend ? legend->LegendText() : QString(), legit_NotSpecified);
    auto* symbol = item->LegendSymbols()->AddClassToCollection<TVClass_SymbolText>();
    symbol->SetUseRTFText(false);
    symbol->SetSymbolStringValue(title);
  }
}

TVL_RightInfo TVClass_DrawReport::GetRightInfo(qint32 APage, const QPoint& MousePnt) const {
  TVL_RightInfo info = inherited::GetRightInfo(APage, MousePnt);
  const TVClass_Report* report = Report();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  const TVClass_GraphicBasic* basic = Basic();
  if (!CalcOK || !FGraphicDrawReport || !report || !report->IsBasic() || !basic || APage < 1 ||
      APage > CALC_GetPageCount() || !loaded)
    return info;
  // The text is filled in before any line is searched, so it is returned even if the point hits no
  // line or the table is of another type.
  info.Text = GetFinalLogDataSourceDesc(report->ReportDataSource()->DataSource());
  const qint32 type = loaded->LoadedObject ? loaded->LoadedObject->TABLES_FindDataStructureType(info.Text) : 0;
  if (type != kLayerTableType && type != kExtraLayerTableType) return info;
  const qint32 left = basic->XPos() + HorizontalAlignOffset, right = left + basic->XWide();
  qint32 y = PageLinesTop(APage);
  for (qint32 i = FFlexPages->BeginPic(APage); i <= FFlexPages->EndPic(APage); ++i) {
    const TVClass_VReportLine* line = FGraphicDrawReport->Line(i);
    if (!line) continue;
    const QRect r = RectLTRB(left, y, right, y + line->GraphicLineHeight);
    // Right and bottom edges are excluded, so a point on the border of two lines belongs to the
    // lower one only.
    if (MousePnt.x() >= left && MousePnt.x() < right && MousePnt.y() >= y && MousePnt.y() < RectBottom(r)) {
      // The line number is counted from 1 over the whole report, not per page: index 0 gives 1.
      info.Parameter = i + 1;
      info.Rectangle = r;
      break;
    }
    y += line->GraphicLineHeight;
  }
  return info;
}
