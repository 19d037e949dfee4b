// The figures of the world mapping drawn on an image at two scales and compared
// with reference pictures that a person looked at. A pixel matches when the other
// picture has the same colour within one pixel of it, so a rasterisation that moves
// an edge by a pixel still passes, a missing or extra figure part does not.
// VARDOK_WRITE_REFERENCE=<folder> writes the pictures there instead of comparing.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include "graphics/primitives/device_context.h"
#include "graphics/primitives/world_system.h"
#include "support/gui_test_main.h"

namespace {

// A sheet of 400 x 300 world units with every figure, drawn through the mapping.
void DrawFigures(TVDeviceContext& dc, const TWO_System& w) {
  const TDCPen black = TDCPen::Create(PS_SOLID, 1, 0x000000);
  const TDCPen blue = TDCPen::Create(PS_SOLID, 1, 0xFF0000);
  const TDCBrush yellow = TDCBrush::Solid(0x00FFFF);
  const TDCBrush hatch = TDCBrush::Hatched(HS_DIAGCROSS, 0x008000);
  TDCKeep keep(dc);
  dc.SelectPen(black);
  dc.SelectBrush(yellow);
  w.Ellipse(dc, 10, 10, 90, 60);
  w.Rectangle(dc, 110, 10, 190, 60);
  dc.SelectBrush(TDCBrush::Null());
  w.Rectangle(dc, RectLTRB(120, 20, 180, 50));
  dc.SelectBrush(hatch);
  w.RoundRectangle(dc, 210, 10, 290, 60, 30, 20);
  dc.SelectPen(blue);
  w.Arc(dc, 310, 10, 390, 60, 390, 35, 350, 10);  // right to top: the upper right quarter
  dc.SelectPen(black);
  dc.SelectBrush(yellow);
  w.Chord(dc, 10, 80, 90, 130, 90, 105, 10, 105);  // the upper half and its string
  w.Pie(dc, 110, 80, 190, 130, 190, 105, 150, 130);  // three quarters, open at the lower right
  // The four triangles around one tip each, filled and outlined.
  w.Dreieck(dc, 230, 120, 15, 30, 1, true);  // pointing down
  w.Dreieck(dc, 280, 105, 15, 30, 2, false);  // pointing right
  w.Dreieck(dc, 320, 80, 15, 30, 3, true);  // pointing up
  w.Dreieck(dc, 360, 105, 15, 30, 4, false);  // pointing left
  w.HalfDreieck(dc, 20, 200, 50, 40, true);
  w.Viereck(dc, 110, 160, 180, 170, 170, 210, 100, 200, false);
  w.Circle(dc, 230, 185, 25);
  w.Circle(dc, 270, 185, 0.1);  // below half a pixel: a dot
  dc.SelectPen(blue);
  w.RectangleEdges(dc, 300, 160, 390, 210, 6);
  dc.SelectPen(black);
  w.Line(dc, 10, 230, 390, 290);
  w.Anstrich(dc, 4, 10, 290, 60, 240, 110, 290, 160, 240);
  dc.SelectBrush(TDCBrush::Solid(0x0000FF));
  w.DrawSelectionPoints(dc, RectLTRB(200, 230, 390, 285), 3, AllSelectionCorners);
}

QImage Render(qint32 APixelsPerHundred) {
  // 400 x 300 world units onto a viewport APixelsPerHundred pixels per 100 units, with a margin.
  const qint32 w = 4 * APixelsPerHundred, h = 3 * APixelsPerHundred;
  TVImageDeviceContext dc(w + 10, h + 10);
  const TWO_System world(0, 300, 400, 0, 5, 5 + h, 5 + w, 5, true, Center);
  world.DrawWorldPage(dc);
  DrawFigures(dc, world);
  return dc.TakeImage();
}

// Pixels of A that B has nowhere within one pixel in the same colour.
qint32 Unmatched(const QImage& A, const QImage& B) {
  qint32 n = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x) {
      const QRgb c = A.pixel(x, y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int bx = x + dx, by = y + dy;
          found = bx >= 0 && by >= 0 && bx < B.width() && by < B.height() && B.pixel(bx, by) == c;
        }
      if (!found) ++n;
    }
  return n;
}

}  // namespace

TEST(ReferenceDrawings, TheFiguresMatchTheirPicturesAtTwoScales) {
  const QByteArray out = qgetenv("VARDOK_WRITE_REFERENCE");
  for (qint32 scale : {100, 250}) {
    const QImage image = Render(scale);
    const QString name = QStringLiteral("world_figures_%1.png").arg(scale);
    if (!out.isEmpty()) {
      ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(out)).filePath(name)));
      continue;
    }
    QImage reference(QStringLiteral(VARDOK_TEST_DATA "/graphics/primitives/") + name);
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size()) << name.toStdString();
    EXPECT_EQ(Unmatched(image, reference), 0) << name.toStdString();
    EXPECT_EQ(Unmatched(reference, image), 0) << name.toStdString();
  }
}

TEST(ReferenceDrawings, TheComparisonFindsAMissingFigure) {
  QImage drawn = Render(100);
  QImage without = drawn.copy();
  // Paint over the ellipse: its pixels have no partner any more.
  for (int y = 10; y < 80; ++y)
    for (int x = 10; x < 100; ++x) without.setPixel(x, y, qRgb(255, 255, 255));
  EXPECT_GT(Unmatched(drawn, without), 50) << "the ellipse's outline and fill";
  EXPECT_GT(Unmatched(without, drawn), 50) << "white where the fill was";
  // A shift by one pixel is within the tolerance.
  QImage shifted(drawn.size(), QImage::Format_RGB32);
  shifted.fill(Qt::white);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 1; x < drawn.width(); ++x) shifted.setPixel(x, y, drawn.pixel(x - 1, y));
  EXPECT_EQ(Unmatched(drawn.copy(0, 0, drawn.width() - 1, drawn.height()),
                      shifted.copy(0, 0, drawn.width() - 1, drawn.height())),
            0);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
