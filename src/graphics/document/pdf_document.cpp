/*
 * Collects drawn pages in a memory buffer through Qt's PDF writer and hands out the finished bytes
 * after a second pass that sets producer, author and encryption. The calls run in order: BeginDoc,
 * then SetupPage and OutputMeta for each page, then EndDoc, then one of the exports. User settings
 * must be assigned before the pages they affect, since OutputMeta reads FAsImage for each page,
 * while author and passwords are read only at export. Each export runs the finishing pass anew on
 * the same buffer. A separate probe runs a page drawing without output to find out whether it lays
 * pictures.
 */
#include "graphics/document/pdf_document.h"

#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QVariant>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "graphics/document/emf_writer.h"
#include "graphics/document/pdf_finish.h"
#include "drawing/device_context.h"
#include "drawing/raster.h"
#include "framework/persistent/vardok_stream.h"

namespace {
const QString kSettingsKey = QStringLiteral("UserSettings\\");
const QString kSettingsSection = QStringLiteral("PDFSettings");
// Device pixels per inch of the vector pages.
constexpr qint32 kVectorDpi = 600;

// Only builds the error; the caller throws it.
EVardokError PasswordFileError(const QString& AFileName, const QString& AReason) {
  return EVardokError::CreateStr(
      QStringLiteral("The PDF owner password setting \"%1\" cannot be used. %2").arg(AFileName, AReason), EC_IOError);
}

QString NewOwnerPassword() {
  // Letters and digits that are easily confused (I, O, l, 0, 1) are left out, which leaves 57
  // characters. sizeof also counts the closing null, hence the - 1: bounded(57) yields 0 to 56, so
  // the null is never picked.
  static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString password;
  for (qint32 i = 0; i < 32; ++i)
    password += QLatin1Char(kChars[QRandomGenerator::system()->bounded(qint32(sizeof(kChars) - 1))]);
  return password;
}

// Empty when there is no system configuration; callers must test for that before they open the
// file. The name is appended directly, so the folder is expected to end with a separator.
QString OwnerPasswordFile() {
  if (!VardokConfig || !VardokConfig->ConfigSystem()) return QString();
  return VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("PDFOwnerPassword");
}

// The finished bytes of Qt's writer with producer, author and encryption set.
QByteArray FinishWithQpdf(const QByteArray& APdf, const TVardokSynPDFDocument& ADoc) {
  // libqpdf reports failure through std::exception. It is turned into the program's own error
  // here, so callers of the exports need to handle one kind only.
  try {
    TPdfFinishOptions options;
    options.Producer = ADoc.Producer.toStdString();
    options.Author = ADoc.Author.toStdString();
    options.Encrypt = ADoc.Encrypt;
    options.UserPassword = ADoc.UserPassword.toStdString();
    options.OwnerPassword = ADoc.OwnerPassword.toStdString();
    const std::string out = FinishPdfBytes(APdf.constData(), std::size_t(APdf.size()), options);
    return QByteArray(out.data(), qsizetype(out.size()));
  } catch (const std::exception& e) {
    throw EVardokError::CreateStr(QStringLiteral("The PDF document could not be finished: %1").arg(e.what()),
                                  EC_IOError);
  }
}

// A paint device that draws nothing and only notes whether pictures were drawn.
class TPictureProbeEngine : public QPaintEngine {
 public:
  // All features are claimed because QPainter may emulate a missing one by painting an image,
  // which would be counted here as a picture.
  TPictureProbeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { Pictures = true; }
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Pictures = true; }
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { Pictures = true; }
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  Type type() const override { return QPaintEngine::User; }
  bool Pictures = false;
};

class TPictureProbeDevice : public TVirtualPaintDevice {
 public:
  explicit TPictureProbeDevice(QSize ASize) : TVirtualPaintDevice(ASize, 96) {}
  QPaintEngine* paintEngine() const override { return &FEngine; }
  bool Pictures() const { return FEngine.Pictures; }

 private:
  // Mutable because paintEngine() is const but has to return a pointer the painter can change.
  mutable TPictureProbeEngine FEngine;
};
}  // namespace

// ---- Settings --------------------------------------------------------------------------------

void TVClass_PDF_Settings::LoadFromUserSettings() {
  // Each read passes the member's present value as the fallback, so values set before the call
  // survive where an entry is missing.
  Author = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("Author"), Author);
  const qint32 quality = RegReadInteger(kSettingsKey, kSettingsSection, QStringLiteral("Quality"), Quality);
  // Checked before the cast to quint8, which would wrap: 300 would become 44. A value out of range
  // leaves Quality as it was.
  if (quality >= 0 && quality <= 255) Quality = quint8(quality);
  UseEncryption = RegReadBool(kSettingsKey, kSettingsSection, QStringLiteral("UseEncryption"), UseEncryption);
  EncryptionPassword =
      RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("EncryptionPassword"), EncryptionPassword);
  AsImage = RegReadBool(kSettingsKey, kSettingsSection, QStringLiteral("AsImage"), AsImage);
}

QString TVClass_PDF_Settings::GetUserClassName() const { return GetMsgText(11186); }

// Reads the stored password, or makes one on first use. The password has to stay the same between
// calls, so an existing file is never replaced: if it cannot be read or is blank, that is an
// error.
QString PDFOwnerPassword() {
  const QString fileName = OwnerPasswordFile();
  if (fileName.isEmpty()) throw PasswordFileError(QStringLiteral("PDFOwnerPassword"), QStringLiteral("No configuration folder is set."));
  QFile file(fileName);
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly)) throw PasswordFileError(fileName, file.errorString());
    // Trimming allows for a line end left by a text editor.
    const QString password = QString::fromUtf8(file.readAll()).trimmed();
    if (password.isEmpty()) throw PasswordFileError(fileName, QStringLiteral("The file holds no password."));
    // A setting others could read is no secret: it is made the owner's alone.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                              QFileDevice::WriteOther))
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return password;
  }
  const QString password = NewOwnerPassword();
  // NewOnly makes the open fail if the file has appeared since the exists() test, so a password
  // stored meanwhile by another process is not overwritten. A short write counts as failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(password.toUtf8()) != password.toUtf8().size())
    throw PasswordFileError(fileName, file.errorString());
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return password;
}

// ---- The document ----------------------------------------------------------------------------

TVardokSynPDFDocument::TVardokSynPDFDocument() : FBuffer(&FBytes) {
  FBuffer.open(QIODevice::WriteOnly);
  FWriter = std::make_unique<QPdfWriter>(&FBuffer);
  FWriter->setResolution(kVectorDpi);
  FWriter->setPageMargins(QMarginsF(0, 0, 0, 0));
}

// A document dropped before EndDoc still has an active painter, which must end while its writer
// exists.
TVardokSynPDFDocument::~TVardokSynPDFDocument() {
  if (FPainter && FPainter->isActive()) FPainter->end();
}

// The creator entry is set on Qt's writer now, while Producer is only kept here until the
// finishing pass. FIsOpen becomes true only once the painter has begun, so after a failure
// OutputMeta refuses to draw.
void TVardokSynPDFDocument::BeginDoc() {
  Producer = QStringLiteral("Vardok");
  FWriter->setCreator(Producer);
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(FWriter.get()))
    throw EVardokError::CreateStr(QStringLiteral("The PDF document could not be begun."), EC_IOError);
  FIsOpen = true;
}

void TVardokSynPDFDocument::EndDoc() {
  FIsOpen = false;
  // The painter ends before the buffer closes, because the writer puts out the last parts of the
  // PDF when painting ends. FFinished then opens the way for the exports.
  if (FPainter && FPainter->isActive()) FPainter->end();
  FBuffer.close();
  FFinished = true;
}

void TVardokSynPDFDocument::AssignUserPDFSettings() {
  TVClass_PDF_Settings settings;
  settings.LoadFromUserSettings();
  Author = settings.Author;
  Encrypt = settings.UseEncryption;
  // The owner password is fetched only when encryption is on, so its file is not made for a user
  // who never encrypts. An error from there passes on to the caller.
  if (Encrypt) {
    UserPassword = settings.EncryptionPassword;
    OwnerPassword = PDFOwnerPassword();
  }
  FAsImage = settings.AsImage;
}

void TVardokSynPDFDocument::SetupPage(qint32 AWidthMM, qint32 AHeightMM) {
  // Zero or negative lengths are raised to 1 mm so that the page size stays valid.
  const QSizeF size(qMax(AWidthMM, 1), qMax(AHeightMM, 1));
  const bool landscape = AHeightMM < AWidthMM;
  // The page size is given upright and turned by the orientation, so that viewers
  // show a landscape page as such.
  const QPageSize pageSize(landscape ? size.transposed() : size, QPageSize::Millimeter);
  const QPageLayout layout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
  FWriter->setPageLayout(layout);
  FPageMM = QSize(AWidthMM, AHeightMM);
  // The writer already has a first page after BeginDoc, so a new one is started only if a page was
  // set up or drawn since. Calls before BeginDoc set the layout but start no page.
  if (FIsOpen && FPageStarted) FWriter->newPage();
  FPageStarted = FIsOpen;
}

// A square page counts as portrait. With FAsImage off, 297 x 420 mm is rasterised only with
// pictures, 420 x 297 mm even without them, and 297 x 210 mm stays vector because both limits are
// exclusive.
bool TVardokSynPDFDocument::PageIsRasterised(QSize APaperSizeMM, bool AHasPictures) const {
  const qint32 w = APaperSizeMM.width(), h = APaperSizeMM.height();
  const bool landscape = h < w;
  if (FAsImage) return true;
  if (!landscape) return AHasPictures && (w > 210 || h > 297);
  return w > 297 || h > 210;
}

void TVardokSynPDFDocument::OutputMeta(QSize APaperSizeMM, const TPageDrawing& ADraw, bool AHasPictures) {
  if (!FIsOpen || !FPainter) throw EVardokError::CreateStr(QStringLiteral("The PDF document is not open."), EC_IOError);
  // Also set here, so that a page drawn without SetupPage is followed by a new page at the next
  // SetupPage.
  FPageStarted = true;
  const QRect pageRect(0, 0, FWriter->width(), FWriter->height());
  if (!PageIsRasterised(APaperSizeMM, AHasPictures)) {
    TVDeviceContext dc(FPainter.get(), pageRect.size(), kVectorDpi, DT_RASPRINTER);
    ADraw(dc, pageRect);
    return;
  }
  // The page as a picture of its size in printer pixels; one retry at half size when
  // there is no room for it.
  QSize pixels(qMax(1, qRound(APaperSizeMM.width() / 25.4 * kRasterDpi)),
               qMax(1, qRound(APaperSizeMM.height() / 25.4 * kRasterDpi)));
  QImage image;
  // A 420 x 297 mm page gives 2480 x 1754 pixels at 150 dpi; if that yields no image, the second
  // attempt uses 1240 x 877. ADraw may therefore run twice for one page and must be repeatable.
  for (qint32 attempt = 0; attempt < 2 && image.isNull(); ++attempt) {
    // Multiplied in 64 bits, since the product of two large sides can overflow 32 bits.
    if (qint64(pixels.width()) * pixels.height() <= MaxRasterPixels) {
      TVImageDeviceContext dc(pixels.width(), pixels.height());
      if (dc.Painter() && dc.Painter()->isActive()) {
        ADraw(dc, QRect(QPoint(0, 0), pixels));
        image = dc.TakeImage();
      }
    }
    if (image.isNull()) pixels = QSize(qMax(1, pixels.width() / 2), qMax(1, pixels.height() / 2));
  }
  if (image.isNull()) throw EVardokError::CreateResFmt(2816, {QStringLiteral("PDF")});
  // Stretched over the whole page, so a half-size picture costs sharpness but not page size.
  FPainter->drawImage(QRectF(pageRect), image);
  ++RasterisedPages;
}

QByteArray TVardokSynPDFDocument::ExportToBytes() const {
  if (!FFinished) throw EVardokError::CreateStr(QStringLiteral("The PDF document is not finished."), EC_IOError);
  return FinishWithQpdf(FBytes, *this);
}

void TVardokSynPDFDocument::ExportToStream(TVardokStream& AStream) const {
  const QByteArray bytes = ExportToBytes();
  AStream.Write(bytes.constData(), bytes.size());
}

void TVardokSynPDFDocument::ExportToFile(const QString& AFileName) const {
  SaveVariantBytesToFile(AFileName, QVariant(ExportToBytes()));
}

// ADraw is really run, so whatever else it does besides painting happens here as well.
bool PageDrawingHasPictures(QSize ADeviceSize, const TVardokSynPDFDocument::TPageDrawing& ADraw) {
  TPictureProbeDevice device(ADeviceSize);
  QPainter painter(&device);
  {
    // The inner block destroys the device context before its painter ends.
    TVDeviceContext dc(&painter, ADeviceSize, 96, DT_RASPRINTER);
    ADraw(dc, QRect(QPoint(0, 0), ADeviceSize));
  }
  painter.end();
  return device.Pictures();
}
