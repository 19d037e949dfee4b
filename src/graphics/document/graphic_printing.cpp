/*
 * Prints a graphic page by page into a PDF, passes page previews to a callback, and exports the
 * reports held in its groups as AGS text or spreadsheet cells. The printer is a model: paper setup
 * writes device figures into Caps, and paper size, resolution and offsets are worked out from them
 * on request. A job runs from BeginDoc through PrintGraph, which calls DrawPage for each page, to
 * EndDoc, which leaves the finished bytes in Document. Printing and preview both switch the
 * graphic's active page and restore it afterwards, and both advance the running page number
 * G4_ActPrnPage.
 */
#include "graphics/document/graphic_printing.h"

#include <algorithm>

#include "framework/config/paper_sizes.h"
#include "core/real_numbers.h"
#include "core/spreadsheets/excel_adapter.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/draw_report_export.h"
#include "graphics/reports/report.h"

// ---- Printer ----------------------------------------------------------------------------------

TVardokPrinter::TVardokPrinter() : FPrinterParams(std::make_unique<TPrinterParams>()) {}

TVardokPrinter::~TVardokPrinter() = default;

// One instance, created on first use, serves every caller, so paper, page range and output file
// name carry over from one job to the next.
TVardokPrinter& VardokPrinter() {
  static TVardokPrinter printer;
  return printer;
}

// Recalculates everything from Caps and returns a reference to the one shared object, so a later
// call overwrites what an earlier caller still refers to. Sizes are in tenths of a millimetre:
// 4961 pixels at 600 per inch give 4961 / 600 * 254, rounded to 2100.
TPrinterParams& TVardokPrinter::GetPrinterParams() {
  TPrinterParams& p = *FPrinterParams;
  p.PrintableSize = QPoint(Caps.HORZSIZE * 10, Caps.VERTSIZE * 10);
  p.Resolution = QPoint(Caps.HORZRES, Caps.VERTRES);
  p.PaperSize = QPoint(qint32(Round(double(Caps.PHYSICALWIDTH) / Caps.LOGPIXELSX * 254)),
                       qint32(Round(double(Caps.PHYSICALHEIGHT) / Caps.LOGPIXELSY * 254)));
  qint32 code = -1, orientation = 1;
  // The pixel-derived size can be off by a rounding step, so it is replaced by the exact size from
  // the paper table; without a table entry the printable size stands in.
  FindPaperCodeForSize(p.PaperSize.x(), p.PaperSize.y(), code, orientation);
  qint32 w = 0, h = 0;
  if (GetPaperSizeForCode(code, orientation == 2, w, h))
    p.PaperSize = QPoint(w, h);
  else
    p.PaperSize = p.PrintableSize;
  p.FOffset = QPoint(qint32(Round(double(Caps.PHYSICALOFFSETX) / Caps.LOGPIXELSX * 254)),
                     qint32(Round(double(Caps.PHYSICALOFFSETY) / Caps.LOGPIXELSY * 254)));
  return p;
}

// Pixels per tenth of a millimetre as a whole number: 4961 pixels over 2100 give 2.36, returned as
// 2.
qint32 TVardokPrinter::GetPixX() {
  const TPrinterParams& p = GetPrinterParams();
  return qint32(Round(double(p.Resolution.x()) / p.PrintableSize.x()));
}

qint32 TVardokPrinter::GetPixY() {
  const TPrinterParams& p = GetPrinterParams();
  return qint32(Round(double(p.Resolution.y()) / p.PrintableSize.y()));
}

bool TVardokPrinter::SetPageParams(qint32 APaperWidth, qint32 APaperHeight) {
  // Copied before ApplyPaperSize changes Caps, since the answer compares the old paper with the
  // new one. The paper is applied even when nothing differs, which also ends the current page.
  const QPoint current = GetPrinterParams().PaperSize;
  const bool differs = current != QPoint(APaperWidth, APaperHeight);
  ApplyPaperSize(APaperWidth, APaperHeight);
  return differs;
}

void TVardokPrinter::ApplyPaperSize(qint32 AWidth, qint32 AHeight) {
  qint32 code = -1, orientation = 1;
  FindPaperCodeForSize(AWidth, AHeight, code, orientation);
  // The device mode counts in tenths of a millimetre: width the smaller side.
  const qint32 paperWidth = std::min(AWidth, AHeight), paperLength = std::max(AWidth, AHeight);
  const bool landscape = orientation == 2;
  // The orientation found for the size, not the order of the arguments, decides which side runs
  // across. Landscape 2970 by 2100 gives across 2970, hence HORZSIZE 297.
  const qint32 across = landscape ? paperLength : paperWidth, down = landscape ? paperWidth : paperLength;
  Caps.HORZSIZE = qint32(Round(across / 10.0));
  Caps.VERTSIZE = qint32(Round(down / 10.0));
  // Printable and physical pixels are set equal and the offsets to zero, so the whole sheet counts
  // as printable after this call.
  Caps.PHYSICALWIDTH = Caps.HORZRES = qint32(Round(across / 254.0 * Caps.LOGPIXELSX));
  Caps.PHYSICALHEIGHT = Caps.VERTRES = qint32(Round(down / 254.0 * Caps.LOGPIXELSY));
  Caps.PHYSICALOFFSETX = Caps.PHYSICALOFFSETY = 0;
  // The current page ends and the next one starts with the new paper.
  FPageSetUp = false;
  ++PageResets;
}

// Each bound is corrected on its own and stored: for 5 pages, 0 to 9 becomes 1 to 5. A start above
// the end is kept, and PrintGraph then prints nothing.
void TVardokPrinter::CheckFromToPageNumbers(qint32 APageCount) {
  if (FFromPage < 1 || FFromPage > APageCount) FFromPage = 1;
  if (FToPage < 1 || FToPage > APageCount) FToPage = APageCount;
}

void TVardokPrinter::BeginDoc() {
  FDocument = std::make_unique<TVardokSynPDFDocument>();
  FPageSetUp = false;
  PagesPrinted = 0;
  PageResets = 0;
}

// Only lowers the flag; the sheet is set up by the next DrawPage, so a call after the last page
// adds no blank one.
void TVardokPrinter::NewPage() { FPageSetUp = false; }

void TVardokPrinter::DrawPage(const TVardokSynPDFDocument::TPageDrawing& ADraw) {
  // Starts a job by itself if none is open. Repeated calls without NewPage draw onto the same
  // sheet.
  if (!FDocument) BeginDoc();
  const QPoint paper = GetPrinterParams().PaperSize;
  // Whole millimetres, with the remainder cut off: 2159 becomes 215.
  const QSize paperMM(paper.x() / 10, paper.y() / 10);
  if (!FPageSetUp) {
    // The page size is set before the document is opened, so the first page already has the right
    // format.
    FDocument->SetupPage(paperMM.width(), paperMM.height());
    if (!FDocument->FIsOpen) FDocument->BeginDoc();
    FPageSetUp = true;
    ++PagesPrinted;
  }
  FDocument->OutputMeta(paperMM, ADraw, false);
}

void TVardokPrinter::EndDoc() {
  if (!FDocument) return;
  // Taken out of the member first, so the printer holds no half-finished job if the export throws.
  // Document is emptied before the open check, so a job without pages leaves no bytes from an
  // earlier one.
  std::unique_ptr<TVardokSynPDFDocument> document = std::move(FDocument);
  Document.clear();
  if (!document->FIsOpen) return;
  document->EndDoc();
  Document = document->ExportToBytes();
  if (!OutputFileName.isEmpty()) document->ExportToFile(OutputFileName);
}

// Drops the job without output; Document keeps the bytes of the last finished one.
void TVardokPrinter::AbortDOC() {
  FDocument.reset();
  FPageSetUp = false;
}

// ---- Printing the document --------------------------------------------------------------------

void TVClass_Graphic::PrintGraph(TVardokPrinter& APrinter) {
  TVL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = VLDT_Printer;
  options.DrawGroup = false;
  options.DrawEmptyFrames = !IsQuickLayout();
  const qint32 count = GetGraphicPageClass() ? GetGraphicPageClass()->PageInformation().PageCount : 1;
  APrinter.CheckFromToPageNumbers(count);
  const qint32 activePage = GetActiveGraphPage();
  try {
    for (qint32 page = APrinter.FFromPage; page <= APrinter.FToPage; ++page) {
      SetActiveGraphPage(page);
      const TPrinterParams& p = APrinter.GetPrinterParams();
      // The unprintable margin is taken as equal on both sides of the paper.
      const qint32 a = p.PaperSize.x() > p.PrintableSize.x()
                           ? qint32(double(p.Resolution.x()) / p.PrintableSize.x() *
                                    (p.PaperSize.x() - p.PrintableSize.x()) / 2)
                           : 0;
      const qint32 b = p.PaperSize.y() > p.PrintableSize.y()
                           ? qint32(double(p.Resolution.y()) / p.PrintableSize.y() *
                                    (p.PaperSize.y() - p.PrintableSize.y()) / 2)
                           : 0;
      // Copies, because DrawPage calls GetPrinterParams again and that rewrites the object behind
      // p.
      const QPoint paper = p.PaperSize, resolution = p.Resolution;
      APrinter.DrawPage([&](TVDeviceContext& DC, const QRect& ADevice) {
        // Printer pixels scaled onto the page's device rectangle.
        const double sx = double(ADevice.width()) / resolution.x(), sy = double(ADevice.height()) / resolution.y();
        // The world spans the whole paper but the device rectangle only the printable part, so the
        // edges are pushed out by the margins. With a = 100 and sx = 0.5 the left edge lies 50
        // units outside.
        const TWO_System world(0, paper.y(), paper.x(), 0, ADevice.left() - qint32(a * sx),
                               ADevice.top() + qint32((resolution.y() + b) * sy),
                               ADevice.left() + qint32((resolution.x() + a) * sx), ADevice.top() - qint32(b * sy),
                               false, Center);
        if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->DrawAll(&DC, nullptr, world, options);
      });
      // Compared with the graphic's page count, not the end of the range. After the graphic's
      // final page the sheet stays open, so a caller adding another graphic must call NewPage
      // first.
      if (page != count) APrinter.NewPage();
      ++G4_ActPrnPage;
    }
  } catch (...) {
    SetActiveGraphPage(activePage);
    throw;
  }
  SetActiveGraphPage(activePage);
}

void TVClass_Graphic::PrintPreviewGraph(qint32 /*AIgnored*/, const QString& AObjectName, qint32 AObjectIndex) {
  const qint32 count = GetGraphicPageClass() ? GetGraphicPageClass()->PageInformation().PageCount : 1;
  const qint32 activePage = GetActiveGraphPage();
  try {
    for (qint32 page = 1; page <= count; ++page) {
      if (FInternalPrintEvent_OnPageRendered) {
        // The page is activated before the copy and metafile are made, and both are then handed
        // over to the callback. Without a callback only the page number advances.
        SetActiveGraphPage(page);
        auto copy = TVClass_Graphic::CreateRoot();
        copy->AssignClass(this);
        copy->ParentVardok = ParentVardok;
        QByteArray metafile = GetMetaFile(TCreateMetaFileOptions(CrMO_DrawAll | CrMO_UsePageExtend));
        FInternalPrintEvent_OnPageRendered(std::move(metafile), std::move(copy), GetPageSizeX(), GetPageSizeY(),
                                           Description(), page, count, AObjectName, AObjectIndex);
      }
      ++G4_ActPrnPage;
    }
  } catch (...) {
    SetActiveGraphPage(activePage);
    throw;
  }
  SetActiveGraphPage(activePage);
}

// Numbers the pages from the given start and returns the next free number: starting at 5 with
// three pages printed gives 8. The counter goes back to 1 even when printing throws.
qint32 TVClass_Graphic::PrintLayoutPrintPageNumber(TVardokPrinter& APrinter, qint32 AFirstPrnPage) {
  G4_ActPrnPage = AFirstPrnPage;
  try {
    PrintGraph(APrinter);
  } catch (...) {
    G4_ActPrnPage = 1;
    throw;
  }
  const qint32 next = G4_ActPrnPage;
  G4_ActPrnPage = 1;
  return next;
}

// ---- AGS and spreadsheet exports ----------------------------------------------------------------

namespace {

// The report elements that are direct children of a top-level group (of an object frame
// with AFramesOnly), in list order.
QList<TVClass_DrawReport*> GroupReports(const TVClass_Graphic& AGraphic, bool AFramesOnly) {
  QList<TVClass_DrawReport*> reports;
  TVClass_GraphicObjects* top = AGraphic.GetGraphicObjects();
  for (qint32 i = 0; top && i < top->Count(); ++i) {
    TVClass_GraphicElementar* element = top->Element(i);
    auto* group = dynamic_cast<IVardokGraphicGroup*>(element);
    TVClass_GraphicObjects* children = group ? group->GetGroupObjects() : nullptr;
    if (!children) continue;
    // An element without Basic gets kind 0 rather than being dereferenced.
    const quint8 kind = element->Basic() ? element->Basic()->Ident() : 0;
    if (AFramesOnly && kind != VLOT_SObjectFrame && kind != VLOT_MObjectFrame) continue;
    for (qint32 c = 0; c < children->Count(); ++c)
      if (auto* report = dynamic_cast<TVClass_DrawReport*>(children->Element(c))) reports << report;
  }
  return reports;
}

// Appends to the present name, so calling it twice with X turns A into A:X and then A:X:X.
void ExtendReportDataSource(TVClass_DrawReport& AReport, const QString& ADataSource) {
  TVClass_Report* report = AReport.Report();
  TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  if (source) source->SetDataSource(source->GetDataSource() + u':' + ADataSource);
}

}  // namespace

void TVClass_Graphic::ExportAGSSetDatasource(const QString& ADataSource) {
  if (ADataSource.isEmpty()) return;
  for (TVClass_DrawReport* report : GroupReports(*this, false))
    if (report->Basic() &&
        report->Basic()->ElementName().endsWith(QStringLiteral("AGSExportChangeDatasource"), Qt::CaseInsensitive))
      ExtendReportDataSource(*report, ADataSource);
}

void TVClass_Graphic::ExportAGS(QStringList& ALines, const QString& ADataSource) {
  QStringList collected;
  qint32 columns = 0;
  for (TVClass_DrawReport* report : GroupReports(*this, false)) {
    if (!ADataSource.isEmpty()) ExtendReportDataSource(*report, ADataSource);
    report->IntExportToAGS(collected, columns);
  }
  // Gathered separately so that a result of four lines or fewer can be dropped with ALines
  // untouched; a longer one is set off from earlier text by an empty line. The column count is
  // shared by all reports of the call.
  if (collected.size() <= 4) return;
  if (!ALines.isEmpty()) ALines << QString();
  ALines << collected;
}

// Rows go straight into ARows, with no minimum size and no separator.
void TVClass_Graphic::ExportAGSRows(QList<QStringList>& ARows, const QString& ADataSource) {
  qint32 columns = 0;
  for (TVClass_DrawReport* report : GroupReports(*this, false)) {
    if (!ADataSource.isEmpty()) ExtendReportDataSource(*report, ADataSource);
    report->IntExportToAGSRows(ARows, columns);
  }
}

// Target 1 gives each report its own sheet and returns ALineIndex unchanged. Target 3 writes only
// reports with a GraphicDrawReport, from the top of the first sheet. Other targets stack the
// reports there, each starting at the line the previous one returned.
qint32 TVClass_Graphic::ExportExcel(qint32 ATarget, TExcelAdapter* AMasterWorkbook, qint32 ALineIndex,
                                    const QString& AFileName, bool AShow) {
  std::unique_ptr<TExcelAdapter> own;
  TExcelAdapter* book = AMasterWorkbook;
  if (!book) {
    own = std::make_unique<TExcelAdapter>();
    book = own.get();
  }
  qint32 result = ALineIndex;
  qint32 sheet = 0;
  for (TVClass_DrawReport* report : GroupReports(*this, true)) {
    if (ATarget == 1) {
      ExportDrawReportToExcel(*report, *book, sheet, 0);
      ++sheet;
    } else if (ATarget == 3) {
      if (report->GraphicDrawReport()) result = ExportDrawReportToExcel(*report, *book, 0, 0);
    } else {
      result = ExportDrawReportToExcel(*report, *book, 0, result);
    }
  }
  // A workbook passed in is left for the caller to save, and AFileName and AShow are ignored.
  if (AMasterWorkbook) return result;
  book->SetActiveWorksheet(0);
  book->SaveToFile(AFileName);
  if (AShow) TExcelAdapter::CheckShowExcelFile(AFileName);
  return result;
}
