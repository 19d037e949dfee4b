#include "graphics/primitives/sjpg_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "core/vardok_error.h"
#include "graphics/primitives/pcx_reader.h"
#include "graphics/primitives/world_system.h"
#include "model/framework/vardok_stream.h"

namespace {
// The decoder of each picture type; PCX has its own reader.
const char* DecoderFormat(TVardokImageFormat AFormat) {
  switch (AFormat) {
    case gifmt_jpeg:
    case gifmt_jpg: return "jpeg";
    case gifmt_bmp: return "bmp";
    case gifmt_png: return "png";
    case gifmt_tiff:
    case gifmt_tif: return "tiff";
    case gifmt_ico: return "ico";
    default: return nullptr;
  }
}

// Pictures above this many pixels are refused: a small file must not decode into
// all memory.
constexpr qint64 kMaxPixels = qint64(1) << 28;
}  // namespace

QString ImageFormatName(TVardokImageFormat AFormat) {
  static const char* const names[] = {"UNKNOWN", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};
  return QString::fromLatin1(AFormat <= gifmt_tif ? names[AFormat] : names[0]);
}

TSJPGImage::~TSJPGImage() = default;

void TSJPGImage::LoadFromReader(TSReader& reader) {
  ImageType = STMIdf_CADGRF.STM_LVLo() >= 15 ? reader.ReadByte() : 1;
  const qint32 count = reader.ReadInt32();
  // The count is checked against the bytes that remain before anything is kept.
  QByteArray bytes = reader.ReadBytes(count);
  ImageData = std::make_unique<TVardokStream>(bytes);
}

void TSJPGImage::Clear() {
  FIntImage = QImage();
  ImageData.reset();
}

void TSJPGImage::LoadFromStream(TVardokStream& Source, TVardokImageFormat SourceType) {
  Clear();
  Source.SetPosition(0);
  FType = SourceType;
  QByteArray bytes = Source.Data().left(Source.Size());
  if (SourceType == gifmt_pcx) {
    QImage image = ReadPCXImage(bytes, kMaxPixels);
    if (image.isNull()) throw EVardokError::CreateResFmt(2816, {ImageFormatName(SourceType)});
    FIntImage = std::move(image);
    return;
  }
  const char* format = DecoderFormat(SourceType);
  if (!format) throw EVardokError::CreateResFmt(2816, {ImageFormatName(SourceType)});
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
    throw EVardokError::CreateResFmt(2816, {ImageFormatName(SourceType)});
  QImage image;
  if (!reader.read(&image) || image.isNull()) throw EVardokError::CreateResFmt(2816, {ImageFormatName(SourceType)});
  FIntImage = std::move(image);
}

bool TSJPGImage::DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, bool Fit) {
  // A picture without width has nothing to draw (and no aspect ratio to fit to).
  if (IsEmpty() || !DrawDC || Width() <= 0 || Height() <= 0) return true;
  if (Fit) CenterFitRect(Height(), Width(), DestRect);
  QImage image = FIntImage;
  if (HasTransparentColor) {
    // The transparent colour is cut out for this draw; the copy mode of plain draws
    // stays what it was.
    const QRgb key = qRgb(TransparentColor & 0xFF, (TransparentColor >> 8) & 0xFF, (TransparentColor >> 16) & 0xFF);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (qint32 y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (qint32 x = 0; x < image.width(); ++x)
        if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
    }
  }
  DrawDC->save();
  DrawDC->setRenderHint(QPainter::SmoothPixmapTransform, true);
  DrawDC->drawImage(DestRect, image);
  DrawDC->restore();
  return true;
}

void TSJPGImage::DrawWithEffects(QPainter* DrawDC, bool Fit, QRect& DestRect) {
  if (Fit && !IsEmpty()) CenterFitRect(Height(), Width(), DestRect);
  // No effect images are prepared by anything yet: the plain picture, already fitted.
  DrawWithoutEffects(DrawDC, DestRect, false);
}
