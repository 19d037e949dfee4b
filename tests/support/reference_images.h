#pragma once
// Drawings compared with reference pictures in tests/data/drawing that a
// person looked at. A pixel matches when the other picture has a colour within
// AChannelTolerance of it (per channel) within one pixel, so a rasterisation that
// moves an edge by a pixel passes and a missing or extra figure part does not;
// AMaxUnmatchedShare of the pixels may still go without a partner (the glyph shapes
// of another font version). With VARDOK_WRITE_REFERENCE=<folder> the pictures are
// written there instead, for a person to look at before they replace the old ones.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>

#include "support/render_check.h"

// Pixels of A that B has nowhere within one pixel in a colour within the tolerance.
inline qint64 UnmatchedPixels(const QImage& A, const QImage& B, qint32 AChannelTolerance = 0) {
  const QImage a = A.convertToFormat(QImage::Format_RGB32), b = B.convertToFormat(QImage::Format_RGB32);
  const auto near = [&](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= AChannelTolerance && std::abs(qGreen(p) - qGreen(q)) <= AChannelTolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= AChannelTolerance;
  };
  qint64 n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb c = a.pixel(x, y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int bx = x + dx, by = y + dy;
          found = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() && near(b.pixel(bx, by), c);
        }
      n += !found;
    }
  return n;
}

inline ::testing::AssertionResult MatchesReference(const QImage& ARender, const char* AName,
                                                    double AMaxUnmatchedShare = 0.0, qint32 AChannelTolerance = 0) {
  KeepRender(ARender, AName);
  const QString name = QString::fromLatin1(AName) + QStringLiteral(".png");
  const QByteArray out = qgetenv("VARDOK_WRITE_REFERENCE");
  if (!out.isEmpty()) {
    if (!ARender.save(QDir(QString::fromLocal8Bit(out)).filePath(name)))
      return ::testing::AssertionFailure() << "cannot write " << name.toStdString();
    return ::testing::AssertionSuccess();
  }
  const QImage reference(QStringLiteral(VARDOK_TEST_DATA "/drawing/") + name);
  if (reference.isNull()) return ::testing::AssertionFailure() << "no reference picture " << name.toStdString();
  if (reference.size() != ARender.size())
    return ::testing::AssertionFailure() << name.toStdString() << ": the size differs";
  const qint64 allowed = qint64(AMaxUnmatchedShare * ARender.width() * ARender.height());
  const qint64 a = UnmatchedPixels(ARender, reference, AChannelTolerance);
  const qint64 b = UnmatchedPixels(reference, ARender, AChannelTolerance);
  if (a > allowed || b > allowed)
    return ::testing::AssertionFailure() << name.toStdString() << ": " << a << " drawn and " << b
                                         << " reference pixels without a partner (" << allowed << " allowed)";
  return ::testing::AssertionSuccess();
}
