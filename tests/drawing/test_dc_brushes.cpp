// Brushes on the device context: hatches over the background colour where the
// background is opaque, 8 x 8 patterns in the text and background colours, pens with
// user dashes and round ends.

#include <gtest/gtest.h>

#include <QImage>

#include "drawing/device_context.h"
#include "support/gui_test_main.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 128, 0),
           kYellow = qRgb(255, 255, 0);

// A 1-bit 8 x 8 pattern: the left half set.
QImage LeftHalf() {
  QImage bits(8, 8, QImage::Format_MonoLSB);
  bits.setColor(0, qRgb(255, 255, 255));
  bits.setColor(1, qRgb(0, 0, 0));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bits.setPixel(x, y, x < 4 ? 1 : 0);
  return bits;
}

QSet<QRgb> Colours(const QImage& AImage, const QRect& ARect) {
  QSet<QRgb> out;
  for (int y = ARect.top(); y <= ARect.bottom(); ++y)
    for (int x = ARect.left(); x <= ARect.right(); ++x) out << AImage.pixel(x, y);
  return out;
}

}  // namespace

TEST(DeviceContextBrushes, HatchGapsTakeTheBackgroundColourOnlyWhereTheBackgroundIsOpaque) {
  TVImageDeviceContext dc(40, 20, 0x0000FF);  // a red page
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(TDCBrush::Hatched(HS_HORIZONTAL, 0x008000));
  dc.SetBkColor(0xFF0000);
  dc.SetBkMode(OPAQUE);
  dc.Rectangle(0, 0, 17, 17);
  dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(20, 0, 37, 17);
  const QImage image = dc.TakeImage();
  EXPECT_EQ(Colours(image, QRect(0, 0, 16, 16)), (QSet<QRgb>{kGreen, kBlue}));
  EXPECT_EQ(Colours(image, QRect(20, 0, 16, 16)), (QSet<QRgb>{kGreen, kRed}));
  // Horizontal hatch lines: whole rows of the hatch colour every 8 pixels.
  qint32 greenRows = 0;
  for (int y = 0; y < 16; ++y) greenRows += Colours(image, QRect(0, y, 16, 1)) == QSet<QRgb>{kGreen};
  EXPECT_EQ(greenRows, 2);
}

TEST(DeviceContextBrushes, MonochromePatternsPaintInTheTextAndBackgroundColoursOfTheirTime) {
  TVImageDeviceContext dc(48, 8);
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(TDCBrush::FromPattern(LeftHalf()));
  dc.SetTextColor(0x0000FF);
  dc.SetBkColor(0x00FFFF);
  dc.Rectangle(0, 0, 9, 9);
  // Colours changed after the brush was selected apply to the next figure; the
  // background mode does not matter to a pattern.
  dc.SetTextColor(0xFF0000);
  dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(8, 0, 17, 9);
  dc.FillRect(QRect(16, 0, 8, 8), TDCBrush::FromPattern(LeftHalf()));
  // A coloured pattern keeps its own colours.
  QImage coloured(8, 8, QImage::Format_RGB32);
  coloured.fill(qRgb(0, 128, 0));
  dc.FillRect(QRect(24, 0, 8, 8), TDCBrush::FromPattern(coloured));
  const QImage image = dc.TakeImage();
  EXPECT_EQ(Colours(image, QRect(0, 0, 4, 8)), QSet<QRgb>{kRed});
  EXPECT_EQ(Colours(image, QRect(4, 0, 4, 8)), QSet<QRgb>{kYellow});
  EXPECT_EQ(Colours(image, QRect(8, 0, 4, 8)), QSet<QRgb>{kBlue});
  EXPECT_EQ(Colours(image, QRect(12, 0, 4, 8)), QSet<QRgb>{kYellow});
  EXPECT_EQ(Colours(image, QRect(16, 0, 4, 8)), QSet<QRgb>{kBlue});
  EXPECT_EQ(Colours(image, QRect(24, 0, 8, 8)), QSet<QRgb>{kGreen});
  EXPECT_EQ(Colours(image, QRect(32, 0, 16, 8)), QSet<QRgb>{kWhite});
}

namespace {
// The inked columns of one row, '#' and '.', from X0 to X1.
QString Row(const QImage& AImage, int Y, int X0, int X1) {
  QString s;
  for (int x = X0; x <= X1; ++x) s += AImage.pixel(x, Y) != kWhite ? QLatin1Char('#') : QLatin1Char('.');
  return s;
}
}  // namespace

TEST(DeviceContextPens, UserDashesAreInPixelsWhateverTheWidth) {
  for (qint32 width : {1, 2, 4}) {
    TVImageDeviceContext dc(60, 20);
    dc.SelectPen(TDCPen::CreateGeometric(PS_USERSTYLE, width, 0, PS_ENDCAP_FLAT, PS_JOIN_ROUND, {8, 4}));
    dc.MoveTo(0, 10);
    dc.LineTo(48, 10);
    const QImage image = dc.TakeImage();
    EXPECT_EQ(Row(image, 10, 0, 51).toStdString(), "########....########....########....########........")
        << width;
  }
}

TEST(DeviceContextPens, GeometricPensEndRoundOrFlat) {
  TVImageDeviceContext dc(80, 40);
  dc.SelectPen(TDCPen::CreateGeometric(PS_SOLID, 8, 0, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
  dc.MoveTo(10, 10);
  dc.LineTo(30, 10);
  dc.SelectPen(TDCPen::CreateGeometric(PS_SOLID, 8, 0, PS_ENDCAP_FLAT, PS_JOIN_MITER));
  dc.MoveTo(50, 10);
  dc.LineTo(70, 10);
  const QImage image = dc.TakeImage();
  // The round end reaches half the width beyond the end point on the line's axis,
  // not in the corners; the flat end stops at the end point.
  EXPECT_NE(image.pixel(7, 10), kWhite);
  EXPECT_EQ(image.pixel(6, 6), kWhite);
  EXPECT_EQ(image.pixel(47, 10), kWhite);
  EXPECT_NE(image.pixel(50, 7), kWhite);
}
