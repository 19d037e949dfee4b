/*
 * Computes picture effects pixel by pixel on the scan lines of QImages. The shadow goes from an
 * alpha mask through repeated grey blurs to a coloured image that PremultiplyImage finishes;
 * colouring ends in the same step when the picture has alpha. The vignette premultiplies first,
 * then softens the border strips and scales them down. The two filters write into the image they
 * are given, the other functions return a new one.
 */
#include "drawing/picture_effects.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "drawing/font.h"
#include "drawing/raster.h"

namespace {
// t[a][c] = a * c div 255, so that every effect premultiplies alike.
const std::array<std::array<quint8, 256>, 256>& PremultiplyTable() {
  // Built once, on first use. The division truncates: a = 128 and c = 200 give 25600 / 255 = 100.
  static const auto table = [] {
    std::array<std::array<quint8, 256>, 256> t{};
    for (qint32 a = 0; a < 256; ++a)
      for (qint32 c = 0; c < 256; ++c) t[a][c] = quint8(a * c / 255);
    return t;
  }();
  return table;
}

QRgb* Row(QImage& AImage, qint32 y) { return reinterpret_cast<QRgb*>(AImage.scanLine(y)); }
const QRgb* Row(const QImage& AImage, qint32 y) { return reinterpret_cast<const QRgb*>(AImage.constScanLine(y)); }
}  // namespace

QImage PremultiplyImage(const QImage& AImage, std::optional<QRgb> AKeyColor) {
  QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
  const auto& t = PremultiplyTable();
  for (qint32 y = 0; y < image.height(); ++y) {
    QRgb* line = Row(image, y);
    for (qint32 x = 0; x < image.width(); ++x) {
      QRgb p = line[x];
      qint32 a = qAlpha(p);
      // The key test ignores the pixel's own alpha. With a = 0 the table yields 0 for each
      // channel, so a key pixel ends as 0.
      if (AKeyColor && (p & 0x00FFFFFF) == (*AKeyColor & 0x00FFFFFF)) a = 0;
      line[x] = qRgba(t[a][qRed(p)], t[a][qGreen(p)], t[a][qBlue(p)], a);
    }
  }
  // The bytes are premultiplied now: the image only changes its name.
  image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  return image;
}

void GaussianBlurGrey(QImage& AGrey) {
  const qint32 w = AGrey.width(), h = AGrey.height();
  if (w == 0 || h == 0) return;
  // Separable 1 2 1: rows into a wide buffer, then columns back into the image.
  std::vector<qint32> rows(size_t(w) * h);
  for (qint32 y = 0; y < h; ++y) {
    const uchar* s = AGrey.constScanLine(y);
    // At the edges the missing neighbour is the edge pixel itself. A sum can reach 4 * 255 = 1020,
    // too much for a byte.
    for (qint32 x = 0; x < w; ++x) rows[size_t(y) * w + x] = s[std::max(x - 1, 0)] + 2 * s[x] + s[std::min(x + 1, w - 1)];
  }
  for (qint32 y = 0; y < h; ++y) {
    uchar* d = AGrey.scanLine(y);
    const qint32* up = &rows[size_t(std::max(y - 1, 0)) * w];
    const qint32* mid = &rows[size_t(y) * w];
    const qint32* down = &rows[size_t(std::min(y + 1, h - 1)) * w];
    // The weights add up to 16 and the 8 rounds to nearest. White stays white: (4 * 1020 + 8) / 16
    // = 255.
    for (qint32 x = 0; x < w; ++x) d[x] = uchar((up[x] + 2 * mid[x] + down[x] + 8) / 16);
  }
}

void AverageFilter(QImage& AImage, const QRect& R) {
  const QRect area = R.intersected(AImage.rect());
  if (area.isEmpty()) return;
  // The sums must read unfiltered neighbours, so they come from a copy and not from the image
  // being written.
  const QImage source = AImage.copy();
  const qint32 w = source.width(), h = source.height();
  for (qint32 y = area.top(); y <= area.bottom(); ++y) {
    QRgb* line = Row(AImage, y);
    for (qint32 x = area.left(); x <= area.right(); ++x) {
      qint32 sum[4] = {0, 0, 0, 0};
      for (qint32 dy = -1; dy <= 1; ++dy) {
        const QRgb* s = Row(source, std::clamp(y + dy, 0, h - 1));
        for (qint32 dx = -1; dx <= 1; ++dx) {
          const QRgb p = s[std::clamp(x + dx, 0, w - 1)];
          sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
        }
      }
      line[x] = qRgba((sum[0] + 4) / 9, (sum[1] + 4) / 9, (sum[2] + 4) / 9, (sum[3] + 4) / 9);
    }
  }
}

QImage MakeShadowImage(const QImage& APicture, qint32 APasses, quint32 AColor) {
  const qint32 w = APicture.width(), h = APicture.height();
  constexpr qint32 kBorder = 15;
  // The outline: where the picture is opaque the mask is 0; a picture without alpha
  // casts the shadow of its whole box.
  QImage grey(w + 2 * kBorder, h + 2 * kBorder, QImage::Format_Grayscale8);
  grey.fill(255);
  const bool alpha = ImagePixelFormat(APicture) == pf32bit;
  const QImage argb = alpha ? APicture.convertToFormat(QImage::Format_ARGB32) : QImage();
  for (qint32 y = 0; y < h; ++y) {
    uchar* d = grey.scanLine(y + kBorder) + kBorder;
    if (!alpha) {
      std::memset(d, 0, size_t(w));
      continue;
    }
    const QRgb* s = Row(argb, y);
    for (qint32 x = 0; x < w; ++x) d[x] = uchar(255 - qAlpha(s[x]));
  }
  for (qint32 i = 0; i < APasses; ++i) GaussianBlurGrey(grey);
  // Red sits in the low byte of AColor, unlike in a QRgb: 0x000000FF is pure red.
  const QRgb color = qRgb(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
  QImage result(grey.size(), QImage::Format_ARGB32);
  for (qint32 y = 0; y < grey.height(); ++y) {
    const uchar* s = grey.constScanLine(y);
    QRgb* d = Row(result, y);
    for (qint32 x = 0; x < grey.width(); ++x) {
      // Light pixels stay white and vanish through the white key below.
      const QRgb rgb = s[x] < 250 ? color : qRgb(255, 255, 255);
      // The mask's darkness becomes alpha: grey 55 gives 200. Grey 250 and above turned white, so
      // alphas of 5 and less drop to 0 through the key.
      d[x] = (rgb & 0x00FFFFFF) | (quint32(255 - s[x]) << 24);
    }
  }
  return PremultiplyImage(result, qRgb(255, 255, 255));
}

QImage MakeColoringImage(const QImage& APicture, quint8 AHue, quint8 ASaturation, qint32 ABrightness) {
  const bool alpha = ImagePixelFormat(APicture) == pf32bit;
  QImage image = APicture.convertToFormat(QImage::Format_ARGB32);
  // The hue byte spans the colour circle.
  const qint32 hue = AHue * 360 / 256;
  for (qint32 y = 0; y < image.height(); ++y) {
    QRgb* line = Row(image, y);
    for (qint32 x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // ABrightness may push the grey out of range, hence the clamp. The hue needs none: the
      // largest byte gives 255 * 360 / 256 = 358, still below 360.
      const qint32 value = std::clamp(qGray(p) + ABrightness, 0, 255);
      const QRgb rgb = QColor::fromHsv(hue, ASaturation, value).rgb();
      line[x] = (rgb & 0x00FFFFFF) | (alpha ? p & 0xFF000000 : 0xFF000000);
    }
  }
  if (alpha) return PremultiplyImage(image, std::nullopt);
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage MakeVignetteImage(const QImage& ABase, qint32 ADimension) {
  QImage image = ABase.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const qint32 w = image.width(), h = image.height(), D = ADimension;
  // D is a divisor further down, so zero or less must leave here.
  if (D <= 0 || w == 0 || h == 0) return image;
  // The border strips are softened first: top, bottom, left (one column narrower), right.
  AverageFilter(image, QRect(0, 0, w, D));
  AverageFilter(image, QRect(0, h - D, w, D));
  AverageFilter(image, QRect(0, 0, D - 1, h));
  AverageFilter(image, QRect(w - D, 0, D, h));
  // The distance into the border along one axis; none inside.
  auto edge = [D](qint32 i, qint32 n) -> std::optional<qint32> {
    // With n = 100 and D = 10, i = 3 gives 3, i = 50 gives none and i = 97 gives 2.
    if (i < D) return i;
    if (i < n - D) return std::nullopt;
    return n - i - 1;
  };
  for (qint32 y = 0; y < h; ++y) {
    QRgb* line = Row(image, y);
    const std::optional<qint32> ey = edge(y, h);
    for (qint32 x = 0; x < w; ++x) {
      const std::optional<qint32> ex = edge(x, w);
      if (!ey && !ex) continue;
      qint32 v;
      if (ey && ex) {
        const double distance = std::hypot(double(D - *ey), double(D - *ex));
        // In a corner the fade is round, measured from the inner corner of the border. With D = 10
        // the outermost pixel is 14 away, which gives 255 - 357 = -102 and is raised to 0 below.
        v = 255 - MulDiv(qint32(std::nearbyint(distance)), 255, D);
      } else {
        v = MulDiv(ey ? *ey : *ex, 255, D);
      }
      if (v == 255) continue;
      v = v < 0 ? 0 : (v > 255 ? 254 : v);
      const QRgb p = line[x];
      // Colour shrinks together with alpha, so an opaque pixel stays premultiplied: red 200 at v =
      // 102 becomes 80.
      line[x] = qRgba(qRed(p) * v / 255, qGreen(p) * v / 255, qBlue(p) * v / 255, v);
    }
  }
  return image;
}
