#pragma once
// Canvases for drawing tests, and keeping renders for a look: set
// VARDOK_KEEP_RENDERS to a folder and each test's render is saved there as PNG.

#include <QDir>
#include <QImage>
#include <QString>

inline QImage WhiteCanvas(qint32 w, qint32 h) {
  QImage canvas(w, h, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

inline void KeepRender(const QImage& AImage, const char* AName) {
  const QString folder = qEnvironmentVariable("VARDOK_KEEP_RENDERS");
  if (!folder.isEmpty()) AImage.save(QDir(folder).filePath(QString::fromLatin1(AName) + QStringLiteral(".png")));
}

inline qint32 CountNonWhite(const QImage& AImage) {
  qint32 n = 0;
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0; x < AImage.width(); ++x) n += AImage.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

// Pixels of the clear green that curves and bars of the fixtures are drawn in.
inline qint32 CountGreen(const QImage& AImage) {
  qint32 n = 0;
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0; x < AImage.width(); ++x)
      if (const QRgb p = AImage.pixel(x, y); qGreen(p) > 120 && qRed(p) < 90 && qBlue(p) < 90) ++n;
  return n;
}
