// Writes the nine map pin images ("GISPINYELLOW1" to "GISPINYELLOW9"): 32 by 32 pixels
// with an alpha channel, a yellow pin whose head carries its number and whose point
// is the lower left corner, so a pin drawn with its top left corner 32 pixels above a
// position stands on it. The digits come from a small pixel font of our own, so the
// images need no installed font and are the same on every build machine.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

// 3 by 5 pixel digits 1 to 9, one row per entry, bit 2 the left column.
constexpr unsigned char kDigits[9][5] = {
    {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

QImage PinImage(int ANumber) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The needle from the head down to the lower left corner.
  p.setPen(QPen(QColor(70, 70, 70), 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(1.0, 31.0), QPointF(12.0, 20.0));
  // The head.
  p.setPen(QPen(QColor(120, 90, 0), 1.5));
  p.setBrush(QColor(255, 214, 0));
  p.drawEllipse(QPointF(19.0, 13.0), 11.5, 11.5);
  // The number, each font pixel drawn as a 2 by 2 block centred in the head.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const auto& digit = kDigits[ANumber - 1];
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col)
      if (digit[row] & (4 >> col)) p.drawRect(16 + col * 2, 8 + row * 2, 2, 2);
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  for (int n = 1; n <= 9; ++n) {
    const QString file = folder + QStringLiteral("/GISPINYELLOW%1.png").arg(n);
    if (!PinImage(n).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
