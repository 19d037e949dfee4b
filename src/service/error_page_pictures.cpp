/*
 * Draws one of two 64 by 64 pixel pictures in memory and returns it encoded as PNG. The requested
 * name selects the drawing routine, which paints onto a transparent image owned by
 * ErrorPagePicture. Nothing is kept between calls, so each call draws and encodes afresh.
 */
#include "service/error_page_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 64;

// A borehole column through coloured ground layers.
void DrawLogo(QPainter& APainter) {
  const QColor layers[] = {QColor(0xC8, 0xA0, 0x64), QColor(0xE6, 0xD2, 0x8C), QColor(0x96, 0x8C, 0x78),
                           QColor(0x64, 0x78, 0x8C)};
  QPainterPath frame;
  frame.addRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 10, 10);
  APainter.setClipPath(frame);
  const int band = (kSize - 4) / 4;
  // With kSize 64 a band is 15 high and starts at 2, 17, 32 or 47. The extra pixel overlaps the
  // next band, and the clip cuts off what the last one has below the frame.
  for (int i = 0; i < 4; ++i) APainter.fillRect(QRect(2, 2 + i * band, kSize - 4, band + 1), layers[i]);
  APainter.setClipping(false);
  APainter.setPen(QPen(QColor(0x20, 0x30, 0x40), 2));
  APainter.setBrush(Qt::NoBrush);
  APainter.drawPath(frame);
  APainter.fillRect(QRect(kSize / 2 - 4, 8, 8, kSize - 18), QColor(0x20, 0x30, 0x40));
  APainter.setBrush(QColor(0x30, 0x80, 0xD0));
  APainter.setPen(Qt::NoPen);
  APainter.drawEllipse(QPointF(kSize / 2.0, kSize - 12), 6, 6);
}

// A red disc with a white exclamation mark.
void DrawError(QPainter& APainter) {
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(QColor(0xC8, 0x28, 0x28));
  APainter.drawEllipse(QRectF(2, 2, kSize - 4, kSize - 4));
  APainter.setBrush(Qt::white);
  APainter.drawRoundedRect(QRectF(kSize / 2.0 - 4, 12, 8, 28), 3, 3);
  APainter.drawEllipse(QPointF(kSize / 2.0, 49), 4.5, 4.5);
}

}  // namespace

QByteArray ErrorPagePicture(const QString& AName) {
  const bool logo = AName.compare(QLatin1String("logo"), Qt::CaseInsensitive) == 0;
  if (!logo && AName.compare(QLatin1String("error"), Qt::CaseInsensitive) != 0) return QByteArray();
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter, so its work on the image is finished before the image is
    // encoded.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (logo)
      DrawLogo(painter);
    else
      DrawError(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
