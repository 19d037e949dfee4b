#pragma once
// TVardokPrinter: the one printer of the program. The service has no printer device:
// this is a fixed virtual printer (A4 portrait paper, 600 dots per inch, the whole
// paper printable) whose pages are written as a PDF document through the graphic's
// PDF writer. Its paper can be changed like a printer's paper; the print dialog, the
// print preview and the clipboard need a user interface and are not offered.

#include <QPoint>
#include <QString>
#include <memory>

#include "graphics/document/pdf_document.h"

class TPrinterParams {
 public:
  QPoint PrintableSize;  // 1/100 cm
  QPoint PaperSize;      // 1/100 cm
  QPoint Resolution;     // printer pixels of the printable area
  qint32 PageFIndex = 0;
  qint32 PageFOrient = 0;
  // The printable area's offset from the paper corner in 1/100 cm.
  QPoint Offset() const { return FOffset; }

 private:
  friend class TVardokPrinter;
  QPoint FOffset;
};

// The device capabilities a printer answers (the names of the Windows device queries).
struct TVirtualPrinterCaps {
  qint32 HORZSIZE = 210;  // mm
  qint32 VERTSIZE = 297;
  qint32 HORZRES = 4961;  // pixels
  qint32 VERTRES = 7016;
  qint32 LOGPIXELSX = 600;
  qint32 LOGPIXELSY = 600;
  qint32 PHYSICALWIDTH = 4961;
  qint32 PHYSICALHEIGHT = 7016;
  qint32 PHYSICALOFFSETX = 0;
  qint32 PHYSICALOFFSETY = 0;
};

class TVardokPrinter {
 public:
  TVardokPrinter();
  ~TVardokPrinter();
  TVardokPrinter(const TVardokPrinter&) = delete;
  TVardokPrinter& operator=(const TVardokPrinter&) = delete;

  TPrinterParams& GetPrinterParams();
  qint32 GetPixX();
  qint32 GetPixY();
  // True when the size differs from the current paper; the paper is applied in any case.
  bool SetPageParams(qint32 APaperWidth, qint32 APaperHeight);
  void ApplyPaperSize(qint32 AWidth, qint32 AHeight);
  // A from-page below 1 or beyond the count becomes 1, such a to-page the count.
  void CheckFromToPageNumbers(qint32 APageCount);

  void BeginDoc();
  // Ends the job: the PDF is kept (Document) and written to OutputFileName when set.
  void EndDoc();
  // The next drawing goes onto a new page; a page that is never drawn on is not written.
  void NewPage();
  void AbortDOC();
  // Draws onto the current page.
  void DrawPage(const TVardokSynPDFDocument::TPageDrawing& ADraw);
  bool Printing() const { return FDocument != nullptr; }
  QString GetTitle() const { return FTitle; }
  void SetTitle(const QString& V) { FTitle = V; }

  bool FCancelPrintPreview = false;
  std::unique_ptr<TPrinterParams> FPrinterParams;
  qint32 FFromPage = 0;
  qint32 FToPage = 0;
  // What the virtual device answers; its paper follows ApplyPaperSize.
  TVirtualPrinterCaps Caps;
  QString OutputFileName;
  // The last finished job.
  QByteArray Document;
  // Pages written by the last job and paper resets of the current one.
  qint32 PagesPrinted = 0;
  qint32 PageResets = 0;

 private:
  QString FTitle;
  std::unique_ptr<TVardokSynPDFDocument> FDocument;
  bool FPageSetUp = false;
};

// The program's printer, made on first use.
TVardokPrinter& VardokPrinter();
