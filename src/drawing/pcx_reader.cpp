/*
 * Decodes a run-length encoded PCX file held in memory into a QImage. The header is checked first,
 * then the palette is read, and each scan line is unpacked into a buffer from which its pixels are
 * built. Unsupported layouts, oversized pictures and data that end early give a null image, never
 * a partial one.
 */
#include "drawing/pcx_reader.h"

#include <QtEndian>
#include <vector>

namespace {
constexpr qsizetype kHeaderSize = 128;

quint16 Word(const QByteArray& A, qsizetype AOffset) {
  return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(A.constData()) + AOffset);
}
}  // namespace

QImage ReadPCXImage(const QByteArray& AData, qint64 AMaxPixels) {
  if (AData.size() < kHeaderSize || quint8(AData[0]) != 0x0A || quint8(AData[2]) != 1) return QImage();
  const qint32 bits = quint8(AData[3]);
  const qint32 planes = quint8(AData[65]);
  const qint32 xmin = Word(AData, 4), ymin = Word(AData, 6), xmax = Word(AData, 8), ymax = Word(AData, 10);
  const qint32 bytesPerLine = Word(AData, 66);
  if (xmax < xmin || ymax < ymin) return QImage();
  // The bounds are inclusive: xmin 0 and xmax 639 give a width of 640.
  const qint32 width = xmax - xmin + 1, height = ymax - ymin + 1;
  if (qint64(width) * height > AMaxPixels) return QImage();
  const bool mono = bits == 1 && planes == 1, ega = bits == 1 && planes == 4;
  const bool indexed = bits == 8 && planes == 1, rgb = bits == 8 && planes == 3;
  if (!mono && !ega && !indexed && !rgb) return QImage();
  // Each plane's line must cover the full width, or the pixel loops would read past their plane.
  // Ten 1-bit pixels need at least 2 bytes.
  if (qint64(bytesPerLine) * 8 < qint64(width) * bits || bytesPerLine == 0) return QImage();
  // The run-length data of one scan line holds every plane's bytes in turn.
  const qint64 lineBytes = qint64(bytesPerLine) * planes;
  const uchar* in = reinterpret_cast<const uchar*>(AData.constData());
  qsizetype pos = kHeaderSize;
  qsizetype end = AData.size();
  QList<QRgb> palette;
  if (indexed) {
    // The 256 colours follow the picture data behind a 12 marker byte.
    if (AData.size() < kHeaderSize + 769 || in[AData.size() - 769] != 0x0C) return QImage();
    // Ending the picture data at the marker keeps the decoder from reading palette bytes as runs.
    end = AData.size() - 769;
    for (qint32 i = 0; i < 256; ++i) {
      const uchar* c = in + end + 1 + 3 * i;
      palette << qRgb(c[0], c[1], c[2]);
    }
  } else if (ega) {
    for (qint32 i = 0; i < 16; ++i) palette << qRgb(in[16 + 3 * i], in[17 + 3 * i], in[18 + 3 * i]);
  }
  QImage image(width, height, rgb ? QImage::Format_RGB32 : QImage::Format_Indexed8);
  if (image.isNull()) return QImage();
  if (mono) palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  if (!rgb) image.setColorTable(palette);
  std::vector<uchar> line(static_cast<size_t>(lineBytes));
  for (qint32 y = 0; y < height; ++y) {
    qint64 filled = 0;
    while (filled < lineBytes) {
      if (pos >= end) return QImage();
      uchar b = in[pos++];
      qint64 run = 1;
      // Two set top bits mark a run, with the count in the low six: 0xC5 0x20 writes 0x20 five
      // times. A count of 0 writes nothing but still consumes two bytes, so the loop always ends.
      if ((b & 0xC0) == 0xC0) {
        run = b & 0x3F;
        if (pos >= end) return QImage();
        b = in[pos++];
      }
      // A run may not reach past the scan line.
      run = std::min(run, lineBytes - filled);
      std::fill_n(line.begin() + filled, run, b);
      filled += run;
    }
    if (rgb) {
      QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (qint32 x = 0; x < width; ++x)
        out[x] = qRgb(line[size_t(x)], line[size_t(bytesPerLine + x)], line[size_t(2 * bytesPerLine + x)]);
    } else if (indexed) {
      std::copy_n(line.begin(), width, image.scanLine(y));
    } else {
      uchar* out = image.scanLine(y);
      for (qint32 x = 0; x < width; ++x) {
        qint32 v = 0;
        // Plane p supplies bit p of the colour index, leftmost pixel in the highest bit. For x =
        // 10 that is byte 1, shifted right by 5.
        for (qint32 p = 0; p < planes; ++p)
          v |= ((line[size_t(p * bytesPerLine + x / 8)] >> (7 - x % 8)) & 1) << p;
        out[x] = uchar(v);
      }
    }
  }
  return image;
}
