// The twelve pattern bitmaps of the brush-style palette, 8 x 8 pixels: "#" is a set
// bit (drawn in the sign colour), "." a clear one (the background colour).
#include <QImage>
#include <QString>

#include "drawing/palettes.h"

namespace {
struct THatchPattern {
  const char* Name;
  const char* Rows[8];
};

constexpr THatchPattern kPatterns[] = {
    {"Left2", {"#...#...", ".#...#..", "..#...#.", "...#...#", "#...#...", ".#...#..", "..#...#.", "...#...#"}},
    {"Right2", {"...#...#", "..#...#.", ".#...#..", "#...#...", "...#...#", "..#...#.", ".#...#..", "#...#..."}},
    {"Down2", {"#...#...", "#...#...", "#...#...", "#...#...", "#...#...", "#...#...", "#...#...", "#...#..."}},
    {"Up2", {"########", "........", "........", "........", "########", "........", "........", "........"}},
    {"Dot1", {"#.......", "........", "........", "........", "........", "........", "........", "........"}},
    {"Dot2", {"#.......", "........", "........", "........", "....#...", "........", "........", "........"}},
    {"Dot3", {"#...#...", "........", "........", "........", "#...#...", "........", "........", "........"}},
    {"Dot4", {"#...#...", "........", "..#...#.", "........", "#...#...", "........", "..#...#.", "........"}},
    {"Dot5", {"#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........", "#.#.#.#.", "........"}},
    {"Dot6", {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}},
    {"Block", {"####....", "####....", "####....", "####....", "....####", "....####", "....####", "....####"}},
    {"Wand", {"########", "#.......", "#.......", "#.......", "########", "....#...", "....#...", "....#..."}},
};
}  // namespace

QImage HatchPatternBitmap(const QString& AName) {
  for (const THatchPattern& p : kPatterns) {
    if (AName.compare(QLatin1String(p.Name), Qt::CaseInsensitive) != 0) continue;
    QImage image(8, 8, QImage::Format_MonoLSB);
    // Index 1 is a set bit: Qt paints a bitmap brush's set bits in the brush colour.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(x, y, p.Rows[y][x] == '#' ? 1 : 0);
    return image;
  }
  return QImage();
}
