// Bar codes: the symbologies and what they refuse, the message drawn instead of a
// refused code, the turns and the copy into the destination rectangle.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <cstdlib>
#include <utility>

#include "drawing/bar_codes.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/reference_images.h"

namespace {

// The box around every pixel darker than mid grey; empty for none.
QRect DarkBox(const QImage& AImage) {
  QRect box;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (qGray(AImage.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(BarCodes, EachSymbologyDrawsWhatItAcceptsAndRefusesTheRest) {
  struct TCase {
    TBarCodeSymbology Symbology;
    const char* Text;
    TBarCodeError Error;
  };
  const TCase cases[] = {
      {CodeEAN13, "4006381333931", bce_None},
      {CodeEAN13, "400638133393", bce_None},  // the check digit is added
      {CodeEAN13, "4006381333932", bce_InvalidTextFormat},  // a wrong check digit
      {CodeEAN13, "40063813339312", bce_InvalidTextFormat},  // too long
      {CodeEAN13, "40063A1333931", bce_InvalidCharacters},
      {CodeEAN13, "", bce_InvalidCharacters},
      {CodeEAN8, "1234567", bce_None},
      {CodeEAN8, "12345670", bce_None},
      {CodeEAN8, "12345671", bce_InvalidTextFormat},
      {CodeEAN8, "123456789", bce_InvalidTextFormat},
      {CodeUPCA, "03600029145", bce_None},
      {CodeUPCE, "0123456", bce_None},
      {Code128, "Probe 17/3", bce_None},
      {CodeITFType, "1234567890123", bce_None},
      {CodeITFType, "12345A", bce_InvalidCharacters},
      {CodeInterleaved2Of5, "123456", bce_None},
      {Code39, "BK-12", bce_None},
      {Code39Extended, "bk-12", bce_None},
      {Code93, "BK-12", bce_None},
      {Code93Extended, "bk-12", bce_None},
      {CodeMSI, "123456", bce_None},
      {Code11, "123-45", bce_None},
      {CodeQRCode, "VARDOK-7 Bohrung 12", bce_None},
  };
  for (const TCase& c : cases) {
    TBarCodeError error = bce_InvalidCharacters;
    const QImage image = RenderBarCode(QSize(400, 200), QString::fromLatin1(c.Text), c.Symbology, true, 0, 0, &error);
    EXPECT_EQ(error, c.Error) << c.Symbology << " " << c.Text;
    EXPECT_EQ(image.size(), QSize(400, 200));
    if (c.Error == bce_None) { EXPECT_GT(CountNonWhite(image), 1000) << c.Symbology << " " << c.Text; }
  }
  // A short EAN-13 is filled with leading zeros, not made an EAN-8.
  const QImage shortEan = RenderBarCode(QSize(300, 120), QStringLiteral("1234567"), CodeEAN13, true, 0, 0);
  EXPECT_EQ(shortEan, RenderBarCode(QSize(300, 120), QStringLiteral("000001234567"), CodeEAN13, true, 0, 0));
  EXPECT_NE(shortEan, RenderBarCode(QSize(300, 120), QStringLiteral("1234567"), CodeEAN8, true, 0, 0));
  // Characters below a blank are removed from the text.
  EXPECT_EQ(RenderBarCode(QSize(300, 120), QStringLiteral("4006381\r\n333931\t"), CodeEAN13, true, 0, 0),
            RenderBarCode(QSize(300, 120), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0));
  // Without its text the code has no digits below the bars.
  EXPECT_LT(CountNonWhite(RenderBarCode(QSize(300, 120), QStringLiteral("4006381333931"), CodeEAN13, false, 0, 0)),
            CountNonWhite(RenderBarCode(QSize(300, 120), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0)));
}

TEST(BarCodes, ARefusedCodeShowsTheMessageCentredOnOneLine) {
  struct TCase {
    const char* Text;
    QSize Size;
    TBarCodeError Error;
  };
  for (const TCase& c : {TCase{"4006381333932", QSize(300, 80), bce_InvalidTextFormat},
                         TCase{"40063A1333931", QSize(300, 80), bce_InvalidCharacters},
                         TCase{"4006381333931", QSize(150, 40), bce_BoundsTooSmall}}) {
    TBarCodeError error = bce_None;
    const QImage image = RenderBarCode(c.Size, QString::fromLatin1(c.Text), CodeEAN13, true, 0, 0x0000FF, &error);
    EXPECT_EQ(error, c.Error) << c.Text;
    const QRect dark = DarkBox(image);
    ASSERT_FALSE(dark.isEmpty()) << c.Text;
    EXPECT_LT(dark.height(), 16) << "one line of text, no bars: " << c.Text;
    EXPECT_LE(std::abs(dark.center().x() - c.Size.width() / 2), 3) << c.Text;
    EXPECT_LE(std::abs(dark.center().y() - c.Size.height() / 2), 3) << c.Text;
    // In the module colour on white.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    bool red = false;
    for (int x = dark.left(); x <= dark.right() && !red; ++x)
      for (int y = dark.top(); y <= dark.bottom() && !red; ++y) red = image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red) << c.Text;
  }
  EXPECT_EQ(BarCodeErrorText(bce_InvalidTextFormat), QStringLiteral("Invalid text format"));
  EXPECT_TRUE(BarCodeErrorText(bce_None).isEmpty());
  TBarCodeError error = bce_None;
  EXPECT_TRUE(MatchesReference(
      RenderBarCode(QSize(300, 80), QStringLiteral("4006381333932"), CodeEAN13, true, 0, 0, &error), "ean13_refused",
      0.005));
}

TEST(BarCodes, TurnsAboutTheCentre) {
  const QString text = QStringLiteral("VARDOK-7");
  const QImage upright = RenderBarCode(QSize(160, 160), text, CodeQRCode, false, 0, 0);
  // Half a turn is the picture mirrored on both axes.
  const QImage half = RenderBarCode(QSize(160, 160), text, CodeQRCode, false, 180, 0);
  EXPECT_EQ(UnmatchedPixels(half, upright.mirrored(true, true)), 0);
  EXPECT_NE(half, upright);
  // A quarter turn one way and the other.
  const QImage left = RenderBarCode(QSize(160, 160), text, CodeQRCode, false, 90, 0);
  const QImage right = RenderBarCode(QSize(160, 160), text, CodeQRCode, false, -90, 0);
  EXPECT_EQ(UnmatchedPixels(left, upright.transformed(QTransform().rotate(90))), 0);
  EXPECT_EQ(UnmatchedPixels(right, upright.transformed(QTransform().rotate(-90))), 0);
  // A turned EAN-13 in an upright rectangle stands: its bars run across.
  TBarCodeError error = bce_InvalidCharacters;
  const QImage standing = RenderBarCode(QSize(130, 250), QStringLiteral("4006381333931"), CodeEAN13, true, 90, 0, &error);
  EXPECT_EQ(error, bce_None);
  const QRect dark = DarkBox(standing);
  KeepRender(standing, "ean13_standing");
  EXPECT_GT(dark.height(), 3 * dark.width() / 2);
  // An angle that is no quarter turn draws upright.
  EXPECT_EQ(RenderBarCode(QSize(160, 160), text, CodeQRCode, false, 45, 0), upright);
}

TEST(BarCodes, TheCodeIsCopiedIntoTheDestinationRectangle) {
  TVRecordingDeviceContext rec;
  DrawBarCodeToDC(rec, RectLTRB(10, 20, 210, 120), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0);
  DrawBarCodeToDC(rec, RectLTRB(10, 20, 10, 120), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0);
  EXPECT_EQ(rec.Calls, (QStringList{QStringLiteral("StretchBlt 10,20,210,120,0,0,200,100,%1").arg(SRCCOPY)}));
  TVImageDeviceContext dc(300, 200, 0x00FF00);
  DrawBarCodeToDC(dc, RectLTRB(50, 40, 250, 140), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0);
  const QImage image = dc.TakeImage();
  // Outside the rectangle the green stays; inside, the code's white background.
  EXPECT_EQ(image.pixel(49, 39), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(250, 140), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(50, 40), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(249, 139), qRgb(255, 255, 255));
  EXPECT_EQ(image.copy(50, 40, 200, 100),
            RenderBarCode(QSize(200, 100), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0));
}

// A PDF page takes the code as shapes and text, no bitmap, at the place and in the turn
// the bitmap shows.
TEST(BarCodes, APdfPageGetsTheCodeAsShapes) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("codes.pdf"));
  const QString text = QStringLiteral("4006381333931");
  const QRect upright = RectLTRB(20, 30, 220, 130), turned = RectLTRB(260, 10, 360, 210);
  {
    // 100 x 60 mm at 96 dpi: 378 x 227 device pixels.
    TVPdfDeviceContext dc(pdf, QSizeF(100, 60), 96);
    DrawBarCodeToDC(dc, upright, text, CodeEAN13, true, 0, 0);
    DrawBarCodeToDC(dc, turned, text, CodeEAN13, true, 90, 0);
    ASSERT_TRUE(dc.Finish());
  }
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("/Subtype /Image"));
  const QImage page = RenderPdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  for (const auto& [rect, angle] : {std::pair{upright, 0}, std::pair{turned, 90}}) {
    const QRect expected = DarkBox(RenderBarCode(rect.size(), text, CodeEAN13, true, angle, 0)).translated(rect.topLeft());
    const QRect drawn = DarkBox(page.copy(rect)).translated(rect.topLeft());
    EXPECT_LE(std::abs(drawn.left() - expected.left()) + std::abs(drawn.top() - expected.top()) +
                  std::abs(drawn.right() - expected.right()) + std::abs(drawn.bottom() - expected.bottom()),
              4)
        << angle;
    EXPECT_EQ(drawn.height() > drawn.width(), angle == 90) << angle;
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
