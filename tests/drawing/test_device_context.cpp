// The device context: figure geometry on an image, the objects it selects and
// restores, clipping, texts, and the record of calls the recording context keeps.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "drawing/device_context.h"
#include "support/gui_test_main.h"

namespace {

bool Inked(const QImage& AImage, int X, int Y) { return AImage.pixel(X, Y) != qRgb(255, 255, 255); }

// The inked columns of one row, as a text of '#' and '.' from X0 to X1.
QString Row(const QImage& AImage, int Y, int X0, int X1) {
  QString s;
  for (int x = X0; x <= X1; ++x) s += Inked(AImage, x, Y) ? QLatin1Char('#') : QLatin1Char('.');
  return s;
}

QString Column(const QImage& AImage, int X, int Y0, int Y1) {
  QString s;
  for (int y = Y0; y <= Y1; ++y) s += Inked(AImage, X, y) ? QLatin1Char('#') : QLatin1Char('.');
  return s;
}

// A logical font of the test face, AHeight pixels to the em.
TDCFont SansFont(qint32 AHeight) {
  TDCFont f;
  f.lfHeight = -AHeight;
  f.lfFaceName = QStringLiteral("DejaVu Sans");
  return f;
}

}  // namespace

TEST(DeviceContext, FiguresKeepTheirRightAndBottomEdgesExclusive) {
  TVImageDeviceContext dc(40, 40);
  dc.MoveTo(2, 2);
  dc.LineTo(8, 2);                // the end point stays blank
  dc.Rectangle(2, 10, 8, 16);     // outline on 2 and 7, 10 and 15
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(TDCBrush::Solid(0x0000FF));
  dc.Rectangle(12, 10, 18, 16);   // without a pen the fill stops one earlier
  dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0));
  const QPoint pts[3] = {{20, 2}, {26, 2}, {26, 8}};
  dc.Polyline(pts, 3);            // the last point stays blank
  dc.FillRect(QRect(30, 10, 4, 3), TDCBrush::Solid(0));
  const QImage im = dc.TakeImage();
  EXPECT_EQ(Row(im, 2, 1, 9), ".######..");
  EXPECT_EQ(Row(im, 10, 1, 9), ".######..");
  EXPECT_EQ(Row(im, 12, 1, 9), ".#....#..");
  EXPECT_EQ(Column(im, 2, 9, 17), ".######..");
  EXPECT_EQ(Row(im, 12, 11, 19), ".#####...");
  EXPECT_EQ(Column(im, 12, 9, 17), ".#####...");
  EXPECT_EQ(im.pixel(13, 12), qRgb(255, 0, 0)) << "red is the low byte";
  EXPECT_EQ(Column(im, 26, 1, 9), ".######..");
  EXPECT_EQ(Row(im, 11, 29, 35), ".####..");
  EXPECT_EQ(Column(im, 31, 9, 14), ".###..");
}

TEST(DeviceContext, PolygonsFillByTheChosenRule) {
  // A five-pointed star drawn in one stroke: its centre is outside by the
  // alternate rule and inside by the winding rule.
  const QPoint star[5] = {{50, 5}, {79, 95}, {2, 38}, {98, 38}, {21, 95}};
  const struct {
    qint32 Mode;
    bool CentreFilled;
  } cases[] = {{ALTERNATE, false}, {WINDING, true}};
  for (const auto& c : cases) {
    TVImageDeviceContext dc(100, 100);
    dc.SelectPen(TDCPen::Null());
    dc.SelectBrush(TDCBrush::Solid(0));
    EXPECT_EQ(dc.SetPolyFillMode(c.Mode), ALTERNATE);
    dc.Polygon(star, 5);
    const QImage im = dc.TakeImage();
    EXPECT_EQ(Inked(im, 50, 55), c.CentreFilled) << c.Mode;
    EXPECT_TRUE(Inked(im, 50, 20)) << "a point of the star";
  }
}

TEST(DeviceContext, ArcsRunCounterClockwiseFromTheStartRadial) {
  // The box (10, 10)-(91, 91) has its centre at (50, 50).
  const struct {
    const char* Name;
    QPoint Start, End;
    bool TopRight, TopLeft, BottomLeft, BottomRight;
  } cases[] = {
      {"right to top", {90, 50}, {50, 10}, true, false, false, false},
      {"top to right", {50, 10}, {90, 50}, false, true, true, true},
      {"left to right", {10, 50}, {90, 50}, false, false, true, true},
      {"equal radials", {90, 50}, {90, 50}, true, true, true, true},
  };
  for (const auto& c : cases) {
    TVImageDeviceContext dc(100, 100);
    dc.Arc(10, 10, 91, 91, c.Start.x(), c.Start.y(), c.End.x(), c.End.y());
    const QImage im = dc.TakeImage();
    // Points on the circle at 45 degrees in each quadrant.
    auto near = [&](int x, int y) {
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (Inked(im, x + dx, y + dy)) return true;
      return false;
    };
    EXPECT_EQ(near(78, 22), c.TopRight) << c.Name;
    EXPECT_EQ(near(22, 22), c.TopLeft) << c.Name;
    EXPECT_EQ(near(22, 78), c.BottomLeft) << c.Name;
    EXPECT_EQ(near(78, 78), c.BottomRight) << c.Name;
  }
  // A pie of the right half fills right of the centre only; a chord closes with its string.
  TVImageDeviceContext dc(100, 100);
  dc.SelectBrush(TDCBrush::Solid(0));
  dc.Pie(10, 10, 91, 91, 50, 90, 50, 10);
  const QImage im = dc.TakeImage();
  EXPECT_TRUE(Inked(im, 70, 50));
  EXPECT_FALSE(Inked(im, 30, 50));
}

TEST(DeviceContext, SelectingAnswersThePreviousObjectAndSavedStatesComeBack) {
  TVRecordingDeviceContext dc;
  const TDCPen red = TDCPen::Create(PS_DASH, 1, 0xFF);
  const TDCPen first = dc.SelectPen(red);
  EXPECT_EQ(first, TDCPen::Create(PS_SOLID, 0, 0)) << "a new context has a black one-pixel pen";
  EXPECT_EQ(dc.SelectPen(first), red);
  EXPECT_EQ(dc.SelectBrush(TDCBrush::Null()), TDCBrush::Solid(0xFFFFFF)) << "and a white brush";
  EXPECT_EQ(dc.SetTextColor(0xFF), 0u);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc.SetTextAlign(TA_CENTER | TA_BOTTOM), quint32(TA_LEFT | TA_TOP));

  // A routine that selects its own objects and raises still gives them back.
  const TDCPen before = dc.CurrentPen();
  const qint32 level = dc.SaveDC();
  try {
    TDCKeep keep(dc);
    dc.SelectPen(TDCPen::CreateGeometric(PS_SOLID, 12, 0xFF00, PS_ENDCAP_FLAT, PS_JOIN_MITER));
    dc.SelectBrush(TDCBrush::Hatched(HS_CROSS, 0xFF));
    dc.IntersectClipRect(0, 0, 10, 10);
    dc.SetROP2(R2_XORPEN);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(dc.CurrentPen(), before);
  EXPECT_EQ(dc.CurrentBrush(), TDCBrush::Null());
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  QRegion clip;
  EXPECT_FALSE(dc.GetClipRgn(clip));
  // Levels: positive names a level, negative counts back, a missing one is refused.
  dc.SetBkColor(0x123456);
  EXPECT_EQ(dc.SaveDC(), level + 1);
  dc.SetBkColor(0);
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetBkColor(), 0x123456u);
  EXPECT_TRUE(dc.RestoreDC(level));
  EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
  EXPECT_FALSE(dc.RestoreDC(1));
  EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DeviceContext, ClipRegionsCombineAndLimitTheDrawing) {
  TVImageDeviceContext dc(40, 40);
  QRect box;
  EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
  EXPECT_EQ(box, QRect(0, 0, 40, 40)) << "without a clip the whole device";
  const QRegion left = CreateRectRgn(0, 0, 20, 40);
  EXPECT_EQ(dc.SelectClipRgn(&left), SIMPLEREGION);
  EXPECT_EQ(dc.ExcludeClipRect(0, 0, 10, 10), COMPLEXREGION);
  EXPECT_FALSE(dc.PtVisible(5, 5));
  EXPECT_TRUE(dc.PtVisible(15, 5));
  EXPECT_FALSE(dc.PtVisible(25, 5));
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(TDCBrush::Solid(0));
  dc.Rectangle(0, 0, 41, 41);
  dc.SelectClipRgn(nullptr);
  dc.FillRect(QRect(30, 30, 5, 5), TDCBrush::Solid(0));
  const QImage im = dc.TakeImage();
  EXPECT_FALSE(Inked(im, 5, 5));
  EXPECT_TRUE(Inked(im, 15, 5));
  EXPECT_TRUE(Inked(im, 5, 15));
  EXPECT_FALSE(Inked(im, 25, 5));
  EXPECT_TRUE(Inked(im, 32, 32)) << "the clip is gone";

  const struct {
    qint32 Mode;
    QRect Box;
    qint32 Kind;
  } cases[] = {
      {RGN_AND, QRect(10, 0, 10, 10), SIMPLEREGION},
      {RGN_OR, QRect(0, 0, 30, 10), SIMPLEREGION},
      {RGN_XOR, QRect(0, 0, 30, 10), COMPLEXREGION},
      {RGN_DIFF, QRect(0, 0, 10, 10), SIMPLEREGION},
      {RGN_COPY, QRect(0, 0, 20, 10), SIMPLEREGION},
  };
  for (const auto& c : cases) {
    QRegion r;
    EXPECT_EQ(CombineRgn(r, CreateRectRgn(0, 0, 20, 10), CreateRectRgn(10, 0, 30, 10), c.Mode), c.Kind) << c.Mode;
    EXPECT_EQ(r.boundingRect(), c.Box) << c.Mode;
  }
  const QPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_TRUE(CreatePolygonRgn(tri, 3).contains(QPoint(2, 2)));
  EXPECT_FALSE(CreatePolygonRgn(tri, 3).contains(QPoint(8, 8)));
  EXPECT_EQ(RegionKind(CreatePolygonRgn(tri, 2)), NULLREGION);
}

TEST(DeviceContext, DeviceCapsAnswerSizeAndResolution) {
  TVImageDeviceContext dc(960, 480);
  const struct {
    qint32 Index, Value;
  } cases[] = {{HORZRES, 960}, {VERTRES, 480}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZSIZE, 254},
               {VERTSIZE, 127}, {TECHNOLOGY, DT_RASDISPLAY}, {BITSPIXEL, 32}, {1234, 0}};
  for (const auto& c : cases) EXPECT_EQ(dc.GetDeviceCaps(c.Index), c.Value) << c.Index;
  EXPECT_EQ(dc.TakeImage().dotsPerMeterX(), 3780);
}

// The estimate adds the characters' own advances of the selected font, and a font
// selected again (or another one) measures as a context that never saw the first.
TEST(DeviceContext, TextWidthEstimatesAndReselectedFonts) {
  const TDCFont small = SansFont(12), large = SansFont(30);
  TDCFont bold = small;
  bold.lfWeight = FW_BOLD;
  const QString text = QStringLiteral("Sand, fine AVAV To");
  const auto fresh = [&](const TDCFont& AFont) {
    TVDeviceContext dc(nullptr, QSize(1, 1));
    dc.SelectFont(AFont);
    return std::pair{dc.GetTextExtentPoint(text).width(), dc.EstimateTextWidth(text)};
  };
  TVDeviceContext dc(nullptr, QSize(1, 1));
  for (const TDCFont& f : {small, large, small, bold, small, large}) {
    dc.SelectFont(f);
    const auto [width, estimate] = fresh(f);
    EXPECT_EQ(dc.GetTextExtentPoint(text).width(), width) << f.lfHeight << " " << f.lfWeight;
    EXPECT_EQ(dc.EstimateTextWidth(text), estimate) << f.lfHeight << " " << f.lfWeight;
  }
  dc.SelectFont(small);
  EXPECT_EQ(dc.EstimateTextWidth(QString()), 0);
  // Each character counts alone: the estimate is the sum of the single ones, beyond
  // the first characters too.
  qreal sum = 0;
  for (const QChar c : text + QStringLiteral("\u00e4\u0416")) sum += dc.EstimateTextWidth(QStringView(&c, 1));
  EXPECT_DOUBLE_EQ(dc.EstimateTextWidth(text + QStringLiteral("\u00e4\u0416")), sum);
  EXPECT_NEAR(dc.EstimateTextWidth(QStringLiteral("H")), dc.GetTextExtentPoint(QStringLiteral("H")).width(), 1);
  EXPECT_GT(fresh(large).second, 2 * fresh(small).second);
  EXPECT_GT(fresh(bold).first, fresh(small).first);
}

// Extents are kept by font and text: each one is what a bare measurement on the 96-dpi
// measuring device gives, whatever was measured before in this or another font, also
// after more texts than are kept.
TEST(DeviceContext, KeptTextExtentsAreTheMeasuredOnes) {
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(3780);
  device.setDotsPerMeterY(3780);
  TDCFont italic = SansFont(14);
  italic.lfItalic = 1;
  const TDCFont fonts[] = {SansFont(12), SansFont(30), italic, SansFont(12)};
  TVDeviceContext dc(nullptr, QSize(1, 1));
  const auto bare = [&](const TDCFont& AFont, const QString& AText) {
    const QFontMetrics m(dc.QtFont(AFont), &device);
    return QSize(m.horizontalAdvance(AText), m.height());
  };
  const QStringList texts = {QStringLiteral("888.00"), QStringLiteral("Hole 12"), QStringLiteral("Sand, fine AVAV To")};
  for (qint32 round = 0; round < 2; ++round) {
    for (const TDCFont& f : fonts) {
      dc.SelectFont(f);
      for (const QString& text : texts)
        EXPECT_EQ(dc.GetTextExtentPoint(text), bare(f, text)) << f.lfHeight << " " << text.toStdString();
    }
    // More distinct texts than are kept: the list starts again, the answers stay.
    dc.SelectFont(fonts[0]);
    for (qint32 i = 0; i < 5000; ++i) dc.GetTextExtentPoint(QString::number(i));
    EXPECT_EQ(dc.GetTextExtentPoint(QStringLiteral("4999")), bare(fonts[0], QStringLiteral("4999")));
  }
}

TEST(DeviceContext, TextsFollowTheAlignmentAndTheBackgroundMode) {
  TDCFont font;
  font.lfHeight = -20;
  font.lfFaceName = QStringLiteral("DejaVu Sans");
  TVImageDeviceContext dc(200, 100);
  dc.SelectFont(font);
  const TDCTextMetric m = dc.GetTextMetrics();
  EXPECT_GT(m.Ascent, 10);
  EXPECT_EQ(m.Height, m.Ascent + m.Descent);
  const QSize extent = dc.GetTextExtentPoint(QStringLiteral("HHHH"));
  EXPECT_GT(extent.width(), 30);
  EXPECT_EQ(dc.GetTextExtentPoint(QString()).width(), 0);
  // Right and bottom aligned at (100, 50): the text lies left of and above the point.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  dc.TextOut(100, 50, QStringLiteral("HHHH"));
  QImage im = dc.TakeImage();
  bool leftAbove = false, rightOrBelow = false;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Inked(im, x, y)) (x < 100 && y < 50 ? leftAbove : rightOrBelow) = true;
  EXPECT_TRUE(leftAbove);
  EXPECT_FALSE(rightOrBelow);
  // An opaque background fills the text cell.
  TVImageDeviceContext opaque(200, 100);
  opaque.SelectFont(font);
  opaque.SetBkColor(0x00FF00);
  opaque.TextOut(10, 10, QStringLiteral("."));
  im = opaque.TakeImage();
  EXPECT_EQ(im.pixel(11, 12), qRgb(0, 255, 0));
}

// Texts come out in the context's font whatever the painter held before: a text of
// another font drawn first, or a font set on the painter between two texts. The owner
// gets its own font back when the context lets the painter go.
TEST(DeviceContext, TextsKeepTheSelectedFontWhateverThePainterHeld) {
  const TDCFont small = SansFont(12), large = SansFont(30);
  const QString text = QStringLiteral("AVAV To");
  const auto alone = [&](const TDCFont& AFont) {
    TVImageDeviceContext dc(200, 60);
    dc.SelectFont(AFont);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(5, 5, text);
    return dc.TakeImage();
  };
  const QImage smallAlone = alone(small), largeAlone = alone(large);
  ASSERT_NE(smallAlone, largeAlone);
  struct TCase {
    const char* Name;
    const TDCFont& Before;
    bool OwnerSetsFont;
    const TDCFont& After;
    const QImage& Expected;
  };
  const TCase cases[] = {
      {"large, then small", large, false, small, smallAlone},
      {"small, then large", small, false, large, largeAlone},
      {"small, the owner's font, small", small, true, small, smallAlone},
      {"large, the owner's font, large", large, true, large, largeAlone},
  };
  for (const TCase& c : cases) {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    const QFont own = painter.font();
    {
      TVDeviceContext dc(&painter, image.size());
      dc.SetBkMode(TRANSPARENT);
      dc.SelectFont(c.Before);
      dc.TextOut(5, 5, text);
      painter.fillRect(image.rect(), Qt::white);
      if (c.OwnerSetsFont) painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 16));
      dc.SelectFont(c.After);
      dc.TextOut(5, 5, text);
    }
    EXPECT_EQ(painter.font(), own) << c.Name;
    painter.end();
    EXPECT_EQ(image, c.Expected) << c.Name;
  }
}

TEST(DeviceContext, RasterOperationsAndBlockTransfers) {
  TVImageDeviceContext dc(20, 20);
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(TDCBrush::Solid(0));
  dc.SetROP2(R2_NOTXORPEN);
  // Drawn twice, an outline in not-xor mode leaves the picture as it was.
  dc.Rectangle(2, 2, 11, 11);
  dc.Rectangle(2, 2, 11, 11);
  dc.SetROP2(R2_COPYPEN);
  dc.InvertRect(QRect(0, 0, 2, 2));
  QImage src(2, 2, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 255));
  dc.StretchBlt(QRect(10, 10, 6, 6), src, QRect(0, 0, 2, 2));
  const QImage im = dc.TakeImage();
  EXPECT_FALSE(Inked(im, 5, 5));
  EXPECT_EQ(im.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(im.pixel(12, 12), qRgb(0, 0, 255));
  EXPECT_EQ(im.pixel(16, 16), qRgb(255, 255, 255));
}

TEST(DeviceContext, WildCoordinatesDrawWithoutFailing) {
  const qint32 big = std::numeric_limits<qint32>::max(), small = std::numeric_limits<qint32>::min();
  TVImageDeviceContext dc(50, 50);
  dc.SelectBrush(TDCBrush::Solid(0));
  dc.Rectangle(small, small, big, big);
  dc.Ellipse(small, small, big, big);
  dc.RoundRect(small, small, big, big, big, big);
  dc.Arc(small, small, big, big, 0, 0, big, small);
  dc.Pie(small, 0, big, 10, 0, 0, 0, 0);
  const QPoint pts[3] = {{small, 5}, {big, 30}, {10, big}};
  dc.Polygon(pts, 3);
  dc.Polyline(pts, 3);
  dc.SelectPen(TDCPen::CreateGeometric(PS_USERSTYLE, 9, 0, PS_ENDCAP_SQUARE, PS_JOIN_BEVEL, {5, 3, 1}));
  dc.Polyline(pts, 3);
  dc.MoveTo(small, small);
  dc.LineTo(big, big);
  dc.Arc(0, 0, 0, 0, 0, 0, 0, 0);
  dc.Polygon(pts, 0);
  EXPECT_FALSE(dc.TakeImage().isNull());
}

TEST(DeviceContext, TheRecordHoldsEveryCallInDeviceCoordinates) {
  TVRecordingDeviceContext dc(QSize(100, 50));
  dc.SelectPen(TDCPen::Create(PS_DOT, 1, 255));
  dc.SelectBrush(TDCBrush::Hatched(HS_BDIAGONAL, 0xFF00));
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  const QPoint pts[2] = {{5, 6}, {7, 8}};
  dc.Polyline(pts, 2);
  dc.Rectangle(1, 2, 3, 4);
  dc.Ellipse(-1, -2, 3, 4);
  dc.Chord(0, 0, 10, 10, 10, 5, 0, 5);
  dc.TextOut(4, 5, QStringLiteral("Abc"));
  const QStringList expected = {
      "SelectPen 2,1,255,0", "SelectBrush 2,65280,3", "MoveTo 1,2", "LineTo 3,4", "Polyline 5,6 7,8",
      "Rectangle 1,2,3,4",   "Ellipse -1,-2,3,4",     "Chord 0,0,10,10,10,5,0,5", "TextOut 4,5 Abc",
  };
  EXPECT_EQ(dc.Calls, expected);
  // Any context records when asked, and stops again.
  TVImageDeviceContext image(10, 10);
  QStringList calls;
  image.SetRecord(&calls);
  image.Rectangle(0, 0, 5, 5);
  image.SetRecord(nullptr);
  image.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(calls, QStringList{"Rectangle 0,0,5,5"});
  EXPECT_TRUE(Inked(image.TakeImage(), 0, 0));
}

TEST(DeviceContext, APainterTakenOverGetsItsStateBack) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(5, 5);
  painter.setPen(QPen(Qt::red, 3));
  {
    TVDeviceContext dc(&painter, image.size());
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    dc.SetROP2(R2_NOTXORPEN);  // black on white stays black
    dc.SetWorldTransform(QTransform::fromScale(2, 2));
    dc.Rectangle(0, 0, 3, 3);  // within the painter's own translation
  }
  EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
  EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(5, 5));
  EXPECT_EQ(painter.pen().width(), 3);
  painter.end();
  EXPECT_TRUE(Inked(image, 5, 5));
  EXPECT_TRUE(Inked(image, 9, 9));
  EXPECT_FALSE(Inked(image, 4, 4));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
