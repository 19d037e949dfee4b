// Picture effects (shadow, colouring, vignette, transparency) and how they are
// prepared and drawn; turning pictures, PNG in and out, and the raster routines of
// the picture module.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "drawing/device_context.h"
#include "drawing/picture_effects.h"
#include "drawing/raster.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/vardok_stream.h"
#include "support/reference_images.h"
#include "support/message_suite.h"
#include "support/render_check.h"

namespace {

// Builds small pictures in memory, runs them through the effect functions and the picture holder,
// and checks pixels, sizes and formats of the results. The first tests call the image functions
// directly; the next ones go through the holder, where Prepare calls build and keep an effect
// image and DrawWithEffects paints from those kept. Within the holder the effects chain, colouring
// feeding the vignette and the vignette the transparency, while the shadow stands apart. The last
// tests cover turning, PNG in and out, pixel formats, block copies and the search for a display
// file.
class PictureEffects : public MessageSuite {};

QByteArray Png(const QImage& AImage) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  AImage.save(&b, "png");
  return bytes;
}

// A W x H picture: left half red, right half blue.
QImage TwoColours(qint32 W = 40, qint32 H = 20, QImage::Format AFormat = QImage::Format_RGB32) {
  QImage image(W, H, AFormat);
  image.fill(Qt::blue);
  // The painter is a temporary that ends with the statement, so the image is free to be returned.
  // With an odd W the division gives the extra column to blue.
  QPainter(&image).fillRect(0, 0, W / 2, H, Qt::red);
  return image;
}

// An opaque square of one colour in the middle of a transparent picture.
QImage Badge(qint32 ASize, QColor AColor) {
  QImage image(ASize, ASize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The opaque part runs from a quarter to three quarters of the size: pixels 10 to 29 for 40, 4
  // to 11 for 16, 2 to 5 for 8.
  QPainter(&image).fillRect(ASize / 4, ASize / 4, ASize / 2, ASize / 2, AColor);
  return image;
}

// The holder with a decoded picture.
void Hold(TSJPGImage& AHolder, const QImage& AImage) {
  // Going through PNG bytes gives the holder a PNG picture, the kind that PreparePictureEffects
  // reloads from its data.
  TVardokStream s(Png(AImage));
  AHolder.LoadFromStream(s, vifmt_png);
}

// The raw (premultiplied) bytes of one pixel of a 32-bit image.
QRgb Raw(const QImage& AImage, qint32 x, qint32 y) {
  // Holds for 32-bit formats only, as x counts whole QRgb values along the line. The bytes come
  // back as stored, without dividing the colour by the alpha as pixelColor does.
  return reinterpret_cast<const QRgb*>(AImage.constScanLine(y))[x];
}

QImage Drawn(TSJPGImage& AHolder, QSize ACanvas, QRect ADest, bool AFit = false) {
  QImage canvas = WhiteCanvas(ACanvas.width(), ACanvas.height());
  QPainter p(&canvas);
  AHolder.DrawWithEffects(&p, AFit, ADest);
  p.end();
  return canvas;
}

// ---- Premultiplied alpha and the effect images ------------------------------------------

TEST_F(PictureEffects, PremultiplyingUsesTheIntegerTableAndClearsTheKeyColour) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(200, 100, 50, 128));
  image.setPixel(1, 0, qRgba(255, 255, 255, 255));
  image.setPixel(2, 0, qRgba(10, 20, 30, 0));
  const QImage plain = PremultiplyImage(image, std::nullopt);
  EXPECT_EQ(plain.format(), QImage::Format_ARGB32_Premultiplied);
  // 200 * 128 / 255 = 100.4, while 100 gives 50.2 and 50 gives 25.1; the integer result drops the
  // fraction.
  EXPECT_EQ(Raw(plain, 0, 0), qRgba(100, 50, 25, 128)) << "a * c div 255";
  EXPECT_EQ(Raw(plain, 1, 0), qRgba(255, 255, 255, 255));
  EXPECT_EQ(Raw(plain, 2, 0), qRgba(0, 0, 0, 0));
  const QImage keyed = PremultiplyImage(image, qRgb(255, 255, 255));
  EXPECT_EQ(Raw(keyed, 1, 0), qRgba(0, 0, 0, 0)) << "the key colour is cut out";
  EXPECT_EQ(Raw(keyed, 0, 0), qRgba(100, 50, 25, 128));
}

TEST_F(PictureEffects, TheShadowFollowsTheOutlineOfTheOpaquePart) {
  // An opaque picture casts the shadow of its box; one with alpha that of its opaque part.
  const QImage box = MakeShadowImage(TwoColours(20, 20), 10, 0x000000);
  // 20 + 2 * 15 = 50, so a point of the picture lies 15 further right and down in the shadow
  // image.
  ASSERT_EQ(box.size(), QSize(50, 50)) << "15 pixels of border all round";
  EXPECT_EQ(box.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_GT(qAlpha(Raw(box, 25, 25)), 240) << "under the picture";
  EXPECT_EQ(Raw(box, 25, 25) & 0x00FFFFFF, 0u) << "in the shadow colour";
  EXPECT_EQ(qAlpha(Raw(box, 1, 1)), 0) << "far outside: white, cut out";
  EXPECT_GT(qAlpha(Raw(box, 13, 25)), 0) << "the blur reaches past the edge";
  // The box begins at 15, so 13 is two pixels outside and 17 two pixels inside; the shadow has to
  // thin out across the edge.
  EXPECT_LT(qAlpha(Raw(box, 13, 25)), qAlpha(Raw(box, 17, 25)));
  const QImage badge = MakeShadowImage(Badge(40, Qt::red), 10, 0x0000FF);
  ASSERT_EQ(badge.size(), QSize(70, 70));
  EXPECT_GT(qAlpha(Raw(badge, 35, 35)), 240);
  // 0x0000FF has red in its low byte. Premultiplied full red is 255 * alpha / 255, hence equal to
  // the alpha.
  EXPECT_EQ(qRed(Raw(badge, 35, 35)), qAlpha(Raw(badge, 35, 35))) << "red shadow, premultiplied";
  // Point (17, 17) is (2, 2) of the badge, whose opaque square begins at 10; the blur does not
  // reach that far.
  EXPECT_EQ(qAlpha(Raw(badge, 17, 17)), 0) << "the transparent corner of the picture casts nothing";
  // Without blur the shadow is the sharp outline.
  const QImage sharp = MakeShadowImage(Badge(40, Qt::red), 0, 0x000000);
  // The border stays 15 wide without blur, so the square that begins at 10 shows up at 25 and the
  // pixel before it is clear.
  EXPECT_EQ(qAlpha(Raw(sharp, 25, 35)), 255);
  EXPECT_EQ(qAlpha(Raw(sharp, 24, 35)), 0);
}

TEST_F(PictureEffects, ColouringRebuildsThePictureFromHueSaturationAndItsIntensity) {
  QImage grey(2, 1, QImage::Format_RGB32);
  grey.setPixel(0, 0, qRgb(128, 128, 128));
  grey.setPixel(1, 0, qRgb(0, 0, 0));
  struct TCase {
    const char* Why;
    quint8 Hue, Saturation;
    // Brightness is added to the intensity and the sum is held at 0 or above: 128 + 50 = 178, 128
    // - 100 = 28, and 128 - 300 gives 0.
    qint32 Brightness;
    QRgb Expected0;
  };
  const TCase cases[] = {
      {"red, full saturation", 0, 255, 0, qRgb(128, 0, 0)},
      {"no saturation keeps the grey", 0, 0, 0, qRgb(128, 128, 128)},
      {"green is a third of the circle", 85, 255, 0, qRgb(0, 128, 0)},
      {"brighter", 0, 255, 50, qRgb(178, 0, 0)},
      {"darker", 0, 255, -100, qRgb(28, 0, 0)},
      {"darker below black stays black", 0, 255, -300, qRgb(0, 0, 0)},
  };
  for (const TCase& c : cases) {
    const QImage coloured = MakeColoringImage(grey, c.Hue, c.Saturation, c.Brightness);
    EXPECT_EQ(coloured.format(), QImage::Format_RGB32) << c.Why << ": no alpha for a picture without";
    const QRgb p = coloured.pixel(0, 0);
    EXPECT_NEAR(qRed(p), qRed(c.Expected0), 2) << c.Why;
    EXPECT_NEAR(qGreen(p), qGreen(c.Expected0), 2) << c.Why;
    EXPECT_NEAR(qBlue(p), qBlue(c.Expected0), 2) << c.Why;
  }
  EXPECT_EQ(MakeColoringImage(grey, 0, 255, 60).pixel(1, 0), qRgb(60, 0, 0)) << "black brightened";
  // A picture with alpha keeps it, premultiplied.
  const QImage badge = MakeColoringImage(Badge(8, Qt::white), 170, 255, 0);
  EXPECT_EQ(badge.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(Raw(badge, 0, 0), 0u);
  EXPECT_EQ(qAlpha(Raw(badge, 4, 4)), 255);
  EXPECT_GT(qBlue(Raw(badge, 4, 4)), 250) << "hue 170 is blue";
}

TEST_F(PictureEffects, TheVignetteFadesTheBorderByTheDistanceIntoIt) {
  QImage white(40, 40, QImage::Format_RGB32);
  white.fill(Qt::white);
  const QImage v = MakeVignetteImage(white, 10);
  struct TCase {
    QPoint At;
    qint32 Alpha;
    const char* Why;
  };
  const TCase cases[] = {
      {{20, 20}, 255, "inside: unchanged"},
      {{0, 20}, 0, "the outer column"},
      {{5, 20}, 128, "half-way into the left border: MulDiv(5, 255, 10)"},
      {{20, 34}, 128, "bottom border counts from the far edge: 40 - 34 - 1 = 5"},
      {{39, 20}, 0, "the last column"},
      {{9, 9}, 229, "corner: 255 - MulDiv(round(sqrt 2), 255, 10)"},
      {{0, 0}, 0, "the corner point is far from (D, D): clipped to 0"},
      {{3, 7}, 255 - 204, "corner distance 7.6 rounds to 8: 255 - MulDiv(8, 255, 10)"},
  };
  // Sides and corners measure differently. A side takes the distance from the outer edge as a
  // rising share of 255; a corner subtracts the share of the distance from the inner point (10,
  // 10). MulDiv rounds, so 5 * 255 / 10 = 127.5 gives 128, and at (9, 9) 1 * 255 / 10 = 25.5 gives
  // 26 and 255 - 26 = 229. At (0, 0) the distance 14 gives 357, more than 255, so the alpha stops
  // at 0.
  for (const TCase& c : cases) {
    const QRgb p = Raw(v, c.At.x(), c.At.y());
    EXPECT_EQ(qAlpha(p), c.Alpha) << c.Why;
    EXPECT_EQ(qRed(p), c.Alpha) << c.Why << ": the colour is multiplied by the alpha";
  }
  // The border strips are softened before: an edge between colours in the left strip blurs.
  QImage edge = TwoColours(40, 40);
  const QImage soft = MakeVignetteImage(edge, 10);
  EXPECT_EQ(qAlpha(Raw(soft, 20, 20)), 255);
  EXPECT_EQ(Raw(soft, 20, 20), qRgb(0, 0, 255)) << "the inside is not filtered";
  // Column 20 is the first blue one and row 2 lies in the top border, so any red here has come
  // from the columns left of it.
  const QRgb blurred = Raw(soft, 20, 2);
  EXPECT_GT(qRed(blurred), 0);
  EXPECT_GT(qBlue(blurred), 0) << "the top strip mixes red and blue at the edge";
  EXPECT_EQ(MakeVignetteImage(white, 0).pixel(0, 0), qRgb(255, 255, 255)) << "no border, no fade";
}

TEST_F(PictureEffects, FiltersWorkInPlaceWithRepeatedEdges) {
  QImage grey(5, 1, QImage::Format_Grayscale8);
  grey.fill(0);
  grey.scanLine(0)[2] = 160;
  GaussianBlurGrey(grey);
  // The picture has a single row, so the vertical pass sees it three times and adds the weights 1
  // + 2 + 1 = 4. The neighbour gets 160 * 1 * 4 / 16 = 40, and two pixels away nothing arrives.
  EXPECT_EQ(grey.scanLine(0)[2], 80) << "1 2 1 in both directions: 160 * 2 * 4 / 16";
  EXPECT_EQ(grey.scanLine(0)[1], 40);
  EXPECT_EQ(grey.scanLine(0)[0], 0);
  QImage image(3, 3, QImage::Format_ARGB32);
  image.fill(qRgba(0, 0, 0, 255));
  image.setPixel(1, 1, qRgba(90, 90, 90, 255));
  AverageFilter(image, QRect(0, 0, 2, 3));
  // 90 / 9 = 10. The mean has to come from unfiltered neighbours: with (0, 0), (1, 0) and (0, 1)
  // already set to 10 it would be 120 / 9 = 13.
  EXPECT_EQ(qRed(image.pixel(1, 1)), 10);
  EXPECT_EQ(qRed(image.pixel(0, 0)), 10) << "the edge repeats its pixels";
  // The rectangle covers columns 0 and 1, but column 2 is still read for their means: repeating
  // column 1 instead would give 20 at (1, 1).
  EXPECT_EQ(qRed(image.pixel(2, 1)), 0) << "outside the rectangle nothing changes";
}

// ---- Preparing and drawing effects -------------------------------------------------------

TEST_F(PictureEffects, EachEffectIsBuiltOnceKeptAndFreedWhenSwitchedOff) {
  TSJPGImage image;
  Hold(image, TwoColours());
  image.PrepareShadow(nullptr, true, 0x000000);
  ASSERT_FALSE(image.ShadowImage().isNull());
  // The cache key changes with the pixels, so an equal key shows that the same image was kept. The
  // second call asks for another colour and is ignored; a new colour needs the effect switched off
  // first.
  const qint64 key = image.ShadowImage().cacheKey();
  image.PrepareShadow(nullptr, true, 0x0000FF);
  EXPECT_EQ(image.ShadowImage().cacheKey(), key) << "kept, not built again";
  image.PrepareShadow(nullptr, false, 0);
  EXPECT_TRUE(image.ShadowImage().isNull());
  image.PrepareColoring(nullptr, true, 0, 255, 0);
  EXPECT_FALSE(image.ColoringImage().isNull());
  image.PrepareColoring(nullptr, false, 0, 0, 0);
  EXPECT_TRUE(image.ColoringImage().isNull());
  image.PrepareVignette(nullptr, true, 0);
  EXPECT_TRUE(image.VignetteImage().isNull()) << "no dimension, no vignette";
  image.PrepareVignette(nullptr, true, 4);
  EXPECT_FALSE(image.VignetteImage().isNull());
  image.UnPrepareVignette();
  EXPECT_TRUE(image.VignetteImage().isNull());
  image.PrepareTransparency(nullptr, true, 100);
  EXPECT_FALSE(image.TransparencyImage().isNull());
  EXPECT_EQ(image.Alpha, 100);
  image.PrepareTransparency(nullptr, false, 100);
  EXPECT_TRUE(image.TransparencyImage().isNull());
  // Alpha follows the transparency effect and goes back to 255, opaque, by either way of switching
  // it off.
  EXPECT_EQ(image.Alpha, 255);
  image.PrepareTransparency(nullptr, true, 50);
  image.UnPrepareTransparency();
  EXPECT_EQ(image.Alpha, 255);
  // The vignette builds on the colouring, the transparency on the vignette.
  image.PrepareColoring(nullptr, true, 85, 255, 0);
  // Prepared after the colouring, whose image it takes its pixels from; the border of 3 leaves
  // (10, 10) unfaded.
  image.PrepareVignette(nullptr, true, 3);
  EXPECT_GT(qGreen(Raw(image.VignetteImage(), 10, 10)), 80) << "the green of the red half's intensity";
  EXPECT_LE(qRed(Raw(image.VignetteImage(), 10, 10)), 2);
  image.PrepareTransparency(nullptr, true, 128);
  EXPECT_EQ(Raw(image.TransparencyImage(), 0, 0), Raw(image.VignetteImage(), 0, 0));
  image.Clear();
  EXPECT_TRUE(image.ColoringImage().isNull() && image.VignetteImage().isNull() && image.TransparencyImage().isNull());
}

TEST_F(PictureEffects, DrawingTakesTheShadowAndTheFirstPreparedImage) {
  TSJPGImage image;
  Hold(image, TwoColours(20, 20));
  const QSize canvas(80, 80);
  // The picture covers 20 to 39 in both directions, its red half columns 20 to 29.
  const QRect dest(20, 20, 20, 20);
  // Effects on, nothing prepared: the plain picture.
  image.UseEffects = true;
  const QImage plain = Drawn(image, canvas, dest);
  image.UseEffects = false;
  EXPECT_EQ(plain, Drawn(image, canvas, dest));
  EXPECT_EQ(plain.pixelColor(25, 25), QColor(Qt::red));
  // A prepared shadow is only drawn with effects on.
  image.PrepareShadow(nullptr, true, 0x000000);
  image.ShadowX = image.ShadowY = 10;
  EXPECT_EQ(Drawn(image, canvas, dest), plain);
  image.UseEffects = true;
  const QImage shadowed = Drawn(image, canvas, dest);
  KeepRender(shadowed, "picture_shadow");
  EXPECT_EQ(shadowed.pixelColor(25, 25), QColor(Qt::red)) << "the picture lies over its shadow";
  // Moved by 10 the shadow covers 30 to 49, so (45, 45) is outside the picture and inside the
  // shadow. The shadow image with its border begins at 20 + 10 - 15 = 15, so (5, 5) stays white.
  EXPECT_LT(qRed(shadowed.pixel(45, 45)), 60) << "the shadow, moved by 10 pixels";
  EXPECT_EQ(shadowed.pixelColor(5, 5), QColor(Qt::white));
  image.ShadowAlpha = 128;
  EXPECT_GT(qRed(Drawn(image, canvas, dest).pixel(45, 45)), 100) << "a lighter shadow";
  // Without this the shadow could show through the half transparent picture, and the values below
  // would no longer be halves of white.
  image.UnPrepareShadow();
  // The transparency image first, at the constant alpha.
  image.PrepareColoring(nullptr, true, 85, 255, 0);
  EXPECT_GT(Drawn(image, canvas, dest).pixelColor(25, 25).green(), 30) << "the coloured picture";
  image.PrepareTransparency(nullptr, true, 128);
  const QColor half = Drawn(image, canvas, dest).pixelColor(25, 25);
  // The green picture has no red at this point, so what is left is the white canvas: 255 * (255 -
  // 128) / 255 = 127.
  EXPECT_NEAR(half.red(), 127, 3) << "half of white over the green picture";
  EXPECT_GT(half.green(), 150);
  // A picture of no width or height has nothing to draw.
  TSJPGImage empty;
  empty.UseEffects = true;
  empty.PrepareShadow(nullptr, true, 0);
  EXPECT_EQ(CountNonWhite(Drawn(empty, canvas, dest)), 0);
}

TEST_F(PictureEffects, PlainDrawingUsesTheSourceRectangleAndTheCopyMode) {
  TSJPGImage image;
  Hold(image, TwoColours());
  QImage canvas = WhiteCanvas(40, 40);
  QPainter p(&canvas);
  QRect dest(0, 0, 40, 40);
  image.DrawWithoutEffects(&p, dest, QRect(20, 0, 20, 20), true);
  p.end();
  // The rectangle is passed by reference and may be changed by the fit; a 20 x 20 source fills 40
  // x 40 exactly, so here it stays.
  EXPECT_EQ(dest, QRect(0, 0, 40, 40)) << "fitted to the square source";
  EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::blue)) << "only the right half";
  struct TCase {
    quint32 Rop;
    QColor Expected;
  };
  // The canvas is white and the picture blue at (30, 10), so the result shows which raster
  // operation ran: white XOR blue is yellow, white OR blue is white, and white AND blue is the
  // same blue as a plain copy.
  const TCase cases[] = {{0x00CC0020, Qt::blue}, {0x00660046, QColor(255, 255, 0)}, {0x008800C6, Qt::blue},
                         {0x00EE0086, Qt::white}};
  for (const TCase& c : cases) {
    image.CopyMode = c.Rop;
    QImage out = WhiteCanvas(40, 20);
    QPainter q(&out);
    QRect all(0, 0, 40, 20);
    image.DrawWithoutEffects(&q, all, false);
    q.end();
    EXPECT_EQ(out.pixelColor(30, 10), c.Expected) << std::hex << c.Rop;
  }
}

TEST_F(PictureEffects, APngPictureIsReloadedOnceFromItsDataWithItsAlpha) {
  TSJPGImage image;
  Hold(image, TwoColours());
  const TVardokStream data(Png(Badge(16, Qt::red)));
  image.PreparePictureEffects(&data, true, false);
  EXPECT_EQ(image.Width(), 16) << "reloaded from the data";
  EXPECT_EQ(image.PixelFormat(), pf32bit);
  const TVardokStream other(Png(TwoColours()));
  image.PreparePictureEffects(&other, true, false);
  EXPECT_EQ(image.Width(), 16) << "the check has run";
  image.PreparePictureEffects(&other, false, true);
  EXPECT_EQ(image.Width(), 40) << "Reset arms it again";
  // A reload that fails is swallowed and leaves the holder empty; other types are not reloaded.
  const TVardokStream broken(QByteArray("no png"));
  image.PreparePictureEffects(&broken, true, true);
  // The exception does not reach the caller, but the old picture is gone, so callers have to
  // expect an empty holder after preparing.
  EXPECT_TRUE(image.IsEmpty());
  TSJPGImage bmp;
  TVardokStream s([] {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    TwoColours().save(&b, "bmp");
    return bytes;
  }());
  bmp.LoadFromStream(s, vifmt_bmp);
  // Reset is set and the data is a good PNG, so only the type of the held picture keeps it at 40.
  bmp.PreparePictureEffects(&data, true, true);
  EXPECT_EQ(bmp.Width(), 40);
  // The effects reload before they build.
  TSJPGImage effects;
  Hold(effects, TwoColours());
  effects.PrepareShadow(&data, true, 0);
  // 16 + 2 * 15 = 46: the shadow was built from the reloaded badge. The picture of 40 x 20 held
  // before would have given 70 x 50.
  EXPECT_EQ(effects.ShadowImage().size(), QSize(46, 46));
}

TEST_F(PictureEffects, EffectPicturesMatchTheirReference) {
  TSJPGImage image;
  Hold(image, TwoColours(60, 40));
  image.UseEffects = true;
  QImage sheet = WhiteCanvas(400, 100);
  QPainter p(&sheet);
  // Columns are 100 pixels wide. Apart from the shadow, effects are added between the calls and
  // not removed, so each later column shows the end of the chain so far.
  auto draw = [&](qint32 AColumn) {
    QRect dest(AColumn * 100 + 15, 20, 60, 40);
    image.DrawWithEffects(&p, false, dest);
  };
  image.ShadowX = image.ShadowY = 6;
  image.PrepareShadow(nullptr, true, 0x404040);
  draw(0);
  image.UnPrepareShadow();
  image.PrepareColoring(nullptr, true, 30, 200, 20);
  draw(1);
  image.PrepareVignette(nullptr, true, 12);
  draw(2);
  image.PrepareTransparency(nullptr, true, 96);
  draw(3);
  p.end();
  EXPECT_TRUE(MatchesReference(sheet, "picture_effects", 0.0, 4));
}

// ---- Turning, PNG, bitmaps ---------------------------------------------------------------

TEST_F(PictureEffects, RotationTurnsBySignAndOnlyForUsableAnglesAndForms) {
  TSJPGImage image;
  Hold(image, TwoColours());
  // Full turns and the angle beyond them are refused, not reduced: 400 does not turn the picture
  // by 40.
  for (qint32 degree : {0, 360, -360, 400}) {
    EXPECT_FALSE(image.RotateImage(degree, nullptr, false)) << degree;
    EXPECT_EQ(image.Width(), 40) << degree;
  }
  TSJPGImage left, right;
  ASSERT_TRUE(image.RotateImage(90, &left, false));
  ASSERT_TRUE(image.RotateImage(-90, &right, false));
  EXPECT_EQ(image.Width(), 40) << "a target leaves the own picture";
  ASSERT_EQ(QSize(left.Width(), left.Height()), QSize(20, 40));
  EXPECT_EQ(left.Image().pixelColor(10, 35), QColor(Qt::red)) << "counter-clockwise: the left half goes down";
  EXPECT_EQ(left.Image().pixelColor(10, 5), QColor(Qt::blue));
  EXPECT_EQ(right.Image().pixelColor(10, 5), QColor(Qt::red)) << "clockwise: the left half goes up";
  EXPECT_EQ(left.FType, vifmt_png);
  // The corners of an oblique turn are white, or transparent on request.
  TSJPGImage turned;
  ASSERT_TRUE(image.RotateImage(45, &turned, false));
  EXPECT_EQ(turned.Image().pixelColor(0, 0), QColor(Qt::white));
  EXPECT_FALSE(turned.UseTransparentColor);
  ASSERT_TRUE(image.RotateImage(45, &turned, true));
  EXPECT_EQ(qAlpha(turned.Image().pixel(0, 0)), 0);
  EXPECT_EQ(turned.PixelFormat(), pf32bit);
  EXPECT_TRUE(turned.UseTransparentColor);
  // In place; grey stays grey; other forms are refused unchanged.
  ASSERT_TRUE(image.RotateImage(180, nullptr, false));
  EXPECT_EQ(image.Image().pixelColor(35, 10), QColor(Qt::red));
  TSJPGImage grey;
  grey.BitmapToImage(TwoColours().convertToFormat(QImage::Format_Grayscale8));
  ASSERT_TRUE(grey.RotateImage(90, nullptr, false));
  EXPECT_EQ(grey.Image().format(), QImage::Format_Grayscale8);
  TSJPGImage mono;
  mono.BitmapToImage(TwoColours().convertToFormat(QImage::Format_Mono));
  EXPECT_FALSE(mono.RotateImage(90, nullptr, false));
  EXPECT_EQ(mono.Width(), 40);
}

TEST_F(PictureEffects, PngInAndOutKeepsTheAlphaOfThirtyTwoBitPictures) {
  TSJPGImage image;
  image.PNGToImage(Png(Badge(8, Qt::red)));
  EXPECT_EQ(image.PixelFormat(), pf32bit);
  EXPECT_EQ(qAlpha(image.Image().pixel(0, 0)), 0);
  QImage back;
  ASSERT_TRUE(back.loadFromData(image.ImageToPNG(image.Image()), "png"));
  EXPECT_TRUE(back.hasAlphaChannel());
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
  EXPECT_EQ(back.pixelColor(4, 4), QColor(Qt::red));
  // A picture without alpha writes none.
  TSJPGImage opaque;
  Hold(opaque, TwoColours());
  // The form of the held picture decides, not that of the bitmap passed in: the badge has alpha,
  // but the holder is 24-bit, so none is written.
  ASSERT_TRUE(back.loadFromData(opaque.ImageToPNG(Badge(8, Qt::red)), "png"));
  EXPECT_FALSE(back.hasAlphaChannel());
  // Caught by hand because the error number is checked too, which EXPECT_THROW does not do.
  try {
    image.PNGToImage(QByteArray("no png"));
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2816);
  }
  EXPECT_TRUE(image.IsEmpty());
}

TEST_F(PictureEffects, ABitmapBecomesThePictureAndCopiesComeBack) {
  TSJPGImage image;
  Hold(image, TwoColours());
  image.PrepareColoring(nullptr, true, 0, 255, 0);
  QImage bitmap = TwoColours(10, 6);
  image.BitmapToImage(std::move(bitmap));
  EXPECT_TRUE(bitmap.isNull()) << "the bitmap gives its pixels up";
  EXPECT_EQ(image.Width(), 10);
  EXPECT_TRUE(image.ColoringImage().isNull()) << "effects of the old picture go with it";
  const QImage copy = image.CreateBitmap();
  EXPECT_EQ(copy.size(), QSize(10, 6));
  EXPECT_EQ(copy.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(copy.pixelColor(8, 1), QColor(Qt::blue));
}

// ---- Raster routines ---------------------------------------------------------------------

TEST_F(PictureEffects, PixelFormsAreNamedByBitsAndConvertedOnRequest) {
  struct TCase {
    QImage::Format Format;
    TPixelFormat Form;
  };
  // Format_RGB32 counts as 24 bits although it stores four bytes, since its fourth byte is no
  // alpha; the formats with alpha are the ones named pf32bit.
  const TCase forms[] = {{QImage::Format_Mono, pf1bit},     {QImage::Format_Grayscale8, pf8bit},
                         {QImage::Format_RGB555, pf15bit},  {QImage::Format_RGB16, pf16bit},
                         {QImage::Format_RGB888, pf24bit},  {QImage::Format_RGB32, pf24bit},
                         {QImage::Format_ARGB32, pf32bit},  {QImage::Format_ARGB32_Premultiplied, pf32bit}};
  for (const TCase& c : forms) EXPECT_EQ(ImagePixelFormat(TwoColours().convertToFormat(c.Format)), c.Form) << c.Format;
  EXPECT_EQ(ImagePixelFormat(QImage()), pfDevice);
  for (qint32 bits : {1, 4, 8, 15, 16, 24, 32}) EXPECT_NE(PixelFormatOfBits(bits), pfDevice) << bits;
  EXPECT_EQ(PixelFormatOfBits(2), pfDevice);
  for (TPixelFormat form : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    QImage bitmap = TwoColours();
    ConvertBitmapPixelFormat(bitmap, form);
    EXPECT_EQ(ImagePixelFormat(bitmap), form) << int(form);
    EXPECT_EQ(bitmap.size(), QSize(40, 20));
    // One bit cannot hold blue, so for pf1bit only form and size are compared.
    if (form != pf1bit) {
      EXPECT_EQ(bitmap.pixelColor(30, 10), QColor(Qt::blue)) << int(form);
    }
  }
  QImage device = TwoColours();
  ConvertBitmapPixelFormat(device, pfDevice);
  EXPECT_EQ(ImagePixelFormat(device), pf24bit);
  QImage same = TwoColours(40, 20, QImage::Format_ARGB32);
  const qint64 key = same.cacheKey();
  ConvertBitmapPixelFormat(same, pf32bit);
  EXPECT_EQ(same.cacheKey(), key) << "already in the form: untouched";
}

TEST_F(PictureEffects, PngOfABitmapMakesWhiteTransparentAndCarriesItsResolution) {
  QImage bitmap(4, 1, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  bitmap.setPixel(1, 0, qRgb(255, 0, 0));
  TVardokStream withResolution;
  // The number is in dots per metre, 3780 being about 96 per inch, and goes to both axes.
  SaveBitmapAsPNG(bitmap, 3780, withResolution);
  QImage back;
  ASSERT_TRUE(back.loadFromData(withResolution.Data(), "png"));
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
  EXPECT_EQ(back.pixelColor(1, 0), QColor(Qt::red));
  EXPECT_EQ(back.dotsPerMeterX(), 3780);
  EXPECT_EQ(back.dotsPerMeterY(), 3780);
  TVardokStream plain;
  SaveBitmapAsPNG(bitmap, 0, plain);
  EXPECT_TRUE(withResolution.Data().contains("pHYs"));
  EXPECT_FALSE(plain.Data().contains("pHYs")) << "no resolution, no chunk";
}

TEST_F(PictureEffects, BlocksAreCopiedUnscaledCroppedAndPreparedForAlpha) {
  TVImageDeviceContext dc(40, 20);
  // The source is 40 x 20 but the target 20 x 10, so only its upper left quarter arrives, all red.
  // Stretching would have put blue from column 10 on.
  BlitBitmapToDC(dc, TwoColours(), QRect(0, 0, 20, 10), SRCCOPY);
  BlitBitmapToDC(dc, TwoColours(), QRect(20, 10, 20, 10), SRCINVERT);
  const QImage out = dc.TakeImage();
  EXPECT_EQ(out.pixelColor(15, 5), QColor(Qt::red)) << "from the origin, not stretched";
  EXPECT_EQ(out.pixelColor(25, 5), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(30, 15), QColor(0, 255, 255)) << "white XOR red";
  QImage crop = TwoColours();
  // Takes columns 15 to 24, so the colour edge at 20 moves to column 5.
  CropBitmap(crop, 15, 5, 10, 10);
  ASSERT_EQ(crop.size(), QSize(10, 10));
  EXPECT_EQ(crop.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(crop.pixelColor(7, 7), QColor(Qt::blue));
  QImage alpha = TwoColours();
  // From 40 x 20 to 30 x 30 the picture is cut on the right and extended below, not scaled.
  PrepareAlphaBitmap(alpha, 30, 30);
  EXPECT_EQ(alpha.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(alpha.size(), QSize(30, 30));
  EXPECT_EQ(alpha.pixelColor(25, 5), QColor(Qt::blue)) << "what stays inside is kept";
  EXPECT_EQ(qAlpha(alpha.pixel(5, 25)), 0) << "new area transparent";
  // A negative width is answered with a null image, while an excessive size throws: 65536 x 65536
  // pixels of 4 bytes are 16 GB.
  PrepareAlphaBitmap(alpha, -3, 10);
  EXPECT_TRUE(alpha.isNull());
  EXPECT_THROW(PrepareAlphaBitmap(alpha, 1 << 16, 1 << 16), EVardokError);
  QImage control(12, 8, QImage::Format_RGB32);
  FillImageWithColor(control, 255, 0, 0, 128);
  EXPECT_EQ(control.size(), QSize(12, 8));
  EXPECT_EQ(control.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(Raw(control, 0, 0), Raw(control, 11, 7));
  EXPECT_EQ(qAlpha(control.pixel(6, 4)), 128);
  // pixelColor divides by the alpha again: the stored red is about 128 and comes back as about
  // 255.
  EXPECT_NEAR(control.pixelColor(6, 4).red(), 255, 2);
}

TEST_F(PictureEffects, TheDisplayFileBesideAGraphicIsFoundByExtensionOrder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The files stay empty, so the search goes by name alone. Each one added below outranks those
  // before it, which lets a single folder test the whole order.
  auto touch = [&](const char* AName) {
    QFile f(dir.filePath(QString::fromLatin1(AName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  const QString graphic = dir.filePath(QStringLiteral("plan.VLO"));
  EXPECT_EQ(FindGraphicDisplayFile(graphic), QString()) << "nothing there";
  touch("plan.png");
  EXPECT_EQ(FindGraphicDisplayFile(graphic), dir.filePath(QStringLiteral("plan.png"))) << "found without regard to case";
  touch("plan.BMP");
  EXPECT_EQ(FindGraphicDisplayFile(graphic), dir.filePath(QStringLiteral("plan.BMP"))) << "BMP before PNG";
  touch("plan.EMF");
  EXPECT_EQ(FindGraphicDisplayFile(graphic), dir.filePath(QStringLiteral("plan.EMF")));
  touch("plan.VLO");
  EXPECT_EQ(FindGraphicDisplayFile(graphic), graphic) << "the file itself first";
  EXPECT_EQ(FindGraphicDisplayFile(QString()), QString());
}

}  // namespace
