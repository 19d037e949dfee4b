#pragma once
// What the drawing tests of report elements share: a layout ruled like a printed table,
// and the texts of a page drawn into a PDF, read back by pdftotext.

#include <QProcess>
#include <QTemporaryDir>

#include "drawing/line.h"
#include "graphics/reports/report.h"
#include "support/reference_drawings.h"

// Small margins, solid boundaries (3 mm wide), horizontal and vertical lines.
inline void RuleLikeAPrintedTable(TVClass_ReportLayout& ALayout) {
  ALayout.SetLeftMargin(10);
  ALayout.SetRightMargin(10);
  ALayout.SetTopMargin(8);
  ALayout.SetBottomMargin(8);
  for (TVClass_Line* line : {ALayout.Boundaries(), ALayout.HorLines(), ALayout.VerLines()}) line->SetStyle(1);
  ALayout.Boundaries()->SetWidthHMM(30);
}

// The texts of a page of APageSize world units (0.1 mm) drawn at 300 dpi; empty when
// the PDF cannot be written or read.
inline QString PdfPageText(QSize APageSize, const TReferenceDrawing& ADraw) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  if (!WriteDrawingPdf(pdf, APageSize, 300, ADraw)) return QString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
