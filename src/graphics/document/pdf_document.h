#pragma once
// TVardokSynPDFDocument: the PDF document the graphic's pages are drawn into, page by
// page, each as a vector drawing or, for large pages, as a picture rasterised at
// 150 dpi. QPdfWriter draws the pages; producer, author and encryption are set
// afterwards on the finished bytes (libqpdf), as Qt's writer fixes its own producer
// and has no encryption.
//
// The owner password of encrypted documents is a setting of the installation: the
// file "PDFOwnerPassword" in the configuration folder, readable by its owner only,
// made with a random password when encryption first needs it.

#include <QBuffer>
#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "drawing/raster.h"

class QPainter;
class QPdfWriter;
class TVDeviceContext;
class TVardokStream;

// The user's PDF settings ("UserSettings\" "PDFSettings"); a missing entry keeps
// the default.
class TVClass_PDF_Settings {
 public:
  QString Author;
  quint8 Quality = 80;
  bool UseEncryption = false;
  QString EncryptionPassword;
  bool AsImage = false;

  void LoadFromUserSettings();
  QString GetUserClassName() const;
};

// The configured owner password; made and stored (mode 0600) when there is none yet.
// Raises an input/output error when the setting can be neither read nor written.
QString PDFOwnerPassword();

class TVardokSynPDFDocument {
 public:
  // Draws one page onto the device; ADeviceRect is the page's whole area on it.
  using TPageDrawing = std::function<void(TVDeviceContext& DC, const QRect& ADeviceRect)>;

  TVardokSynPDFDocument();
  ~TVardokSynPDFDocument();
  TVardokSynPDFDocument(const TVardokSynPDFDocument&) = delete;
  TVardokSynPDFDocument& operator=(const TVardokSynPDFDocument&) = delete;

  // Sets the producer "Vardok", begins the document.
  void BeginDoc();
  void EndDoc();
  // Author, encryption (the user's password and the configured owner
  // password) and rasterised pages from the user's settings.
  void AssignUserPDFSettings();
  // A new page of that size (landscape when wider than high).
  void SetupPage(qint32 AWidthMM, qint32 AHeightMM);
  // Draws the page set up last: rasterised when FAsImage, when it has pictures and is
  // a portrait page above 210 x 297 mm, or when it is a landscape page above
  // 297 x 210 mm; else as vectors.
  void OutputMeta(QSize APaperSizeMM, const TPageDrawing& ADraw, bool AHasPictures);
  // Whether OutputMeta rasterises a page of that size.
  bool PageIsRasterised(QSize APaperSizeMM, bool AHasPictures) const;
  // The finished document; EndDoc first.
  QByteArray ExportToBytes() const;
  void ExportToStream(TVardokStream& AStream) const;
  // Written through a temporary file that replaces the target only when complete.
  void ExportToFile(const QString& AFileName) const;

  bool FIsOpen = false;
  bool FAsImage = false;
  QString Producer;
  QString Author;
  QString UserPassword;
  QString OwnerPassword;
  bool Encrypt = false;
  // Pages rasterised so far (each page counts once).
  qint32 RasterisedPages = 0;
  // Raster resolution of large pages.
  static constexpr qint32 kRasterDpi = 150;
  // The most pixels a page picture may take; a larger one counts as no room for it.
  qint64 MaxRasterPixels = kMaxBitmapPixels;

 private:
  QByteArray FBytes;
  QBuffer FBuffer;
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<QPainter> FPainter;
  QSize FPageMM;
  bool FPageStarted = false;
  bool FFinished = false;
};

// Whether the drawing of a page lays pictures on it (drawn on a device that paints
// nothing).
bool PageDrawingHasPictures(QSize ADeviceSize, const TVardokSynPDFDocument::TPageDrawing& ADraw);
