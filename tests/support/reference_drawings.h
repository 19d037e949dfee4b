#pragma once
// A drawing compared with its reference pictures twice: painted onto an image at 96
// dpi, and written into a PDF page of the same size that pdftoppm renders back at 96
// dpi ("<name>_pdf"). The PDF is anti-aliased by the renderer, so its edges may go
// without a partner: it is compared with its own tolerance.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "support/reference_images.h"

using TReferenceDrawing = std::function<void(TVDeviceContext&, const TWO_System&)>;

// The PDF rendered back as an image of its one page; a null image when that fails.
inline QImage RenderPdfPage(const QString& APdf, const QString& AResolution = QStringLiteral("96")) {
  const QString stem = APdf + QStringLiteral(".page");
  if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), AResolution, QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), APdf, stem}) != 0)
    return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The drawing on one PDF page of AWorldSize world units (0.1 mm) at ADpi; false when the
// file was not written.
inline bool WriteDrawingPdf(const QString& APdf, QSize AWorldSize, qint32 ADpi, const TReferenceDrawing& ADraw) {
  TVPdfDeviceContext pdc(APdf, QSizeF(AWorldSize) / 10, ADpi);
  const QSize page = pdc.DeviceSize();
  ADraw(pdc, TWO_System(0, 0, AWorldSize.width(), AWorldSize.height(), 0, 0, page.width(), page.height(), false,
                        UnFit));
  return pdc.Finish();
}

// AWorldSize in world units of 0.1 mm, mapped from (0, 0) onto the whole page.
inline ::testing::AssertionResult MatchesReferenceOnImageAndPdf(QSize AWorldSize, const TReferenceDrawing& ADraw,
                                                                 const char* AName, double AImageShare = 0.0,
                                                                 qint32 AImageTolerance = 8, double APdfShare = 0.03,
                                                                 qint32 APdfTolerance = 48) {
  const QSize pixels(qRound(AWorldSize.width() * 96 / 254.0), qRound(AWorldSize.height() * 96 / 254.0));
  TVImageDeviceContext dc(pixels.width(), pixels.height());
  ADraw(dc, TWO_System(0, 0, AWorldSize.width(), AWorldSize.height(), 0, 0, pixels.width(), pixels.height(), false,
                       UnFit));
  ::testing::AssertionResult image = MatchesReference(dc.TakeImage(), AName, AImageShare, AImageTolerance);
  if (!image) return image;

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("drawing.pdf"));
  if (!WriteDrawingPdf(pdf, AWorldSize, 96, ADraw))
    return ::testing::AssertionFailure() << "the PDF of " << AName << " was not written";
  const QImage rendered = RenderPdfPage(pdf);
  if (rendered.isNull()) return ::testing::AssertionFailure() << "pdftoppm did not render " << AName;
  const std::string pdfName = std::string(AName) + "_pdf";
  return MatchesReference(rendered, pdfName.c_str(), APdfShare, APdfTolerance);
}
