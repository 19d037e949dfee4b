/*
 * Finds picture files, converts QImage pixel formats, writes PNG and rebuilds bitmaps for
 * blitting, cropping and alpha drawing. Formats are named by TPixelFormat: ImagePixelFormat reads
 * the current one back from the image, and ConvertBitmapPixelFormat relies on that answer to skip
 * needless work, so the two must agree. The functions share no state; those that change a bitmap
 * replace the caller's image with a new one.
 */
#include "drawing/raster.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "drawing/device_context.h"
#include "framework/persistent/vardok_stream.h"

namespace {
// The PNG without the chunks of the type; the bytes come from our own writer.
QByteArray WithoutPngChunk(const QByteArray& APng, const char* AType) {
  constexpr qsizetype kSignature = 8;
  QByteArray out = APng.left(kSignature);
  qsizetype at = kSignature;
  // A chunk is a four-byte length, a four-byte type, the data and a four-byte checksum, so 12
  // bytes is the smallest; 9 data bytes give a size of 21.
  while (at + 12 <= APng.size()) {
    const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(APng.constData()) + at);
    const qsizetype size = 12 + qsizetype(length);
    // A length that runs past the end returns the input unchanged, as do leftover bytes after the
    // last chunk.
    if (length > quint32(APng.size()) || at + size > APng.size()) return APng;
    if (APng.mid(at + 4, 4) != AType) out += APng.mid(at, size);
    at += size;
  }
  return at == APng.size() ? out : APng;
}
}  // namespace

TPixelFormat PixelFormatOfBits(qint32 ABits) {
  switch (ABits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
  }
}

TPixelFormat ImagePixelFormat(const QImage& ABitmap) {
  if (ABitmap.isNull()) return pfDevice;
  switch (ABitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    // QImage has no 4-bit format, so the palette size decides: 16 colours read as pf4bit, 17 as
    // pf8bit.
    case QImage::Format_Indexed8: return ABitmap.colorCount() <= 16 ? pf4bit : pf8bit;
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8: return pf8bit;
    case QImage::Format_RGB555: return pf15bit;
    case QImage::Format_RGB16: return pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888: return pf24bit;
    default: return ABitmap.hasAlphaChannel() && ABitmap.depth() == 32 ? pf32bit : pfDevice;
  }
}

QString FindGraphicDisplayFile(const QString& FileName) {
  if (FileName.isEmpty()) return QString();
  const QString exact = FindFileIgnoreCase(FileName);
  if (QFileInfo(exact).isFile()) return exact;
  // The order is the priority: for a missing plan.bmp, an existing plan.EMF wins over plan.PNG.
  for (const char* ext : {".EMF", ".VGF", ".JPEG", ".JPG", ".BMP", ".PNG", ".TIFF", ".ICO", ".PCX", ".TIF"}) {
    const QString name = FindFileIgnoreCase(ChangeFileExtension(FileName, QString::fromLatin1(ext)));
    if (QFileInfo(name).isFile()) return name;
  }
  return QString();
}

void ConvertBitmapPixelFormat(QImage& Bitmap, TPixelFormat PixelFormat) {
  // An image already in the wanted format keeps its own palette and is not dithered again.
  if (Bitmap.isNull() || ImagePixelFormat(Bitmap) == PixelFormat) return;
  switch (PixelFormat) {
    case pf1bit: Bitmap = Bitmap.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither); break;
    case pf4bit: {
      // The sixteen colours of the standard palette.
      static const QList<QRgb> kSixteen = {
          qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),     qRgb(128, 128, 0),
          qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128),   qRgb(128, 128, 128),
          qRgb(192, 192, 192), qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(255, 255, 0),
          qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255),   qRgb(255, 255, 255)};
      // Going through RGB32 drops alpha before the colours are matched; the 16-entry table makes
      // the result read back as pf4bit.
      Bitmap = Bitmap.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, kSixteen,
                                                                              Qt::ThresholdDither);
      break;
    }
    case pf8bit: {
      QImage indexed = Bitmap.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
      // A picture of few colours would read back as 4-bit: its palette is filled up.
      QList<QRgb> colors = indexed.colorTable();
      while (colors.size() <= 16) colors << qRgb(0, 0, 0);
      // Entries are only appended, so the pixel indexes stay valid: 5 colours gain 12 blacks and
      // end at 17.
      indexed.setColorTable(colors);
      Bitmap = indexed;
      break;
    }
    case pf15bit: Bitmap = Bitmap.convertToFormat(QImage::Format_RGB555); break;
    case pf16bit: Bitmap = Bitmap.convertToFormat(QImage::Format_RGB16); break;
    case pf32bit: Bitmap = Bitmap.convertToFormat(QImage::Format_ARGB32); break;
    // pf24bit and pfDevice both end here, and alpha is lost.
    default: Bitmap = Bitmap.convertToFormat(QImage::Format_RGB888); break;
  }
}

void SaveBitmapAsPNG(const QImage& Bitmap, qint32 PixelsPerUnit, TVardokStream& Stream) {
  QImage image = Bitmap.convertToFormat(QImage::Format_ARGB32);
  // Pure white becomes fully transparent whatever its alpha was: 0xFFFFFFFF turns into 0x00FFFFFF,
  // while 0xFFFFFFFE stays as it is.
  for (qint32 y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (qint32 x = 0; x < image.width(); ++x)
      if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF) line[x] = 0x00FFFFFF;
  }
  if (PixelsPerUnit > 0) {
    image.setDotsPerMeterX(PixelsPerUnit);
    image.setDotsPerMeterY(PixelsPerUnit);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) throw EVardokError::CreateResFmt(2816, {QStringLiteral("PNG")});
  // The writer always states a resolution; without one the chunk is left out.
  if (PixelsPerUnit == 0) bytes = WithoutPngChunk(bytes, "pHYs");
  Stream.Write(bytes.constData(), bytes.size());
}

void BlitBitmapToDC(TVDeviceContext& DC, const QImage& Bitmap, const QRect& R, qint32 Rop) {
  // The source rectangle has the size of R, so pixels are taken one to one from the bitmap's
  // top-left corner and never scaled.
  DC.StretchBlt(R, Bitmap, QRect(0, 0, R.width(), R.height()), Rop);
}

void CropBitmap(QImage& Bitmap, qint32 X, qint32 Y, qint32 W, qint32 H) {
  Bitmap = Bitmap.copy(X, Y, std::max(W, 0), std::max(H, 0));
}

void PrepareAlphaBitmap(QImage& Bitmap, qint32 W, qint32 H) {
  W = std::max(W, 0);
  H = std::max(H, 0);
  // Multiplied in 64 bits, because 65536 x 65536 would overflow 32, and checked before any memory
  // is requested.
  if (qint64(W) * H > kMaxBitmapPixels)
    throw EVardokError::CreateResFmt(2816, {QStringLiteral("%1 x %2").arg(W).arg(H)});
  if (W == 0 || H == 0) {
    Bitmap = QImage();
    return;
  }
  QImage result(W, H, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the area the old picture does not cover must be
  // cleared.
  result.fill(Qt::transparent);
  if (!Bitmap.isNull()) {
    QPainter p(&result);
    // Source mode copies colour and alpha as they are instead of blending them; a larger picture
    // is cut at the right and bottom.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, Bitmap);
  }
  Bitmap = result;
}

// The old picture gives only its size; its pixels are discarded.
void FillImageWithColor(QImage& Image, quint8 R, quint8 G, quint8 B, quint8 A) {
  QImage result(Image.size(), QImage::Format_ARGB32_Premultiplied);
  if (result.isNull()) {
    Image = QImage();
    return;
  }
  result.fill(Qt::transparent);
  QPainter p(&result);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(QRectF(result.rect()), QColor(R, G, B, A));
  // Ended before the assignment, since assigning an image that is still being painted on makes a
  // deep copy.
  p.end();
  Image = result;
}
