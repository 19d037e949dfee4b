// Reference drawings (support/reference_images.h): the figures of the world mapping
// at two scales, texts turned by 0, 45 and 90 degrees, a spline and a Bezier curve
// through the same points, and bar codes.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <climits>

#include "drawing/bar_codes.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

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

}  // namespace

TEST(ReferenceDrawings, TheFiguresMatchTheirPicturesAtTwoScales) {
  EXPECT_TRUE(MatchesReference(Render(100), "world_figures_100"));
  EXPECT_TRUE(MatchesReference(Render(250), "world_figures_250"));
}

TEST(ReferenceDrawings, TheComparisonFindsAMissingFigure) {
  QImage drawn = Render(100);
  QImage without = drawn.copy();
  // Paint over the ellipse: its pixels have no partner any more.
  for (int y = 10; y < 80; ++y)
    for (int x = 10; x < 100; ++x) without.setPixel(x, y, qRgb(255, 255, 255));
  EXPECT_GT(UnmatchedPixels(drawn, without), 50) << "the ellipse's outline and fill";
  EXPECT_GT(UnmatchedPixels(without, drawn), 50) << "white where the fill was";
  // A shift by one pixel is within the tolerance.
  QImage shifted(drawn.size(), QImage::Format_RGB32);
  shifted.fill(Qt::white);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 1; x < drawn.width(); ++x) shifted.setPixel(x, y, drawn.pixel(x - 1, y));
  EXPECT_EQ(UnmatchedPixels(drawn.copy(0, 0, drawn.width() - 1, drawn.height()),
                            shifted.copy(0, 0, drawn.width() - 1, drawn.height())),
            0);
  // Colours a few steps off match within a channel tolerance only.
  QImage tinted = drawn.copy();
  for (int y = 0; y < tinted.height(); ++y)
    for (int x = 0; x < tinted.width(); ++x) {
      const QRgb c = tinted.pixel(x, y);
      tinted.setPixel(x, y, qRgb(std::max(0, qRed(c) - 5), qGreen(c), qBlue(c)));
    }
  EXPECT_GT(UnmatchedPixels(drawn, tinted), 1000);
  EXPECT_EQ(UnmatchedPixels(drawn, tinted, 5), 0);
}

TEST(ReferenceDrawings, TextsTurnedByZeroFortyFiveAndNinetyDegrees) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  TVImageDeviceContext dc(360, 220);
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(14);
  font->SetFontColor(0x800000);
  const struct {
    quint16 Angle;
    QPoint At;
  } texts[] = {{0, {20, 20}}, {450, {40, 200}}, {900, {320, 200}}};
  for (const auto& t : texts) {
    font->SetFontAngle(t.Angle);
    font->SelectFont(nullptr, dc, false, true);
    TVClass_Font::DrawText(dc, t.At.x(), t.At.y(), QStringLiteral("Gravel, sandy"));
    font->ReleaseFont(dc);
  }
  // An opaque, centred and word-wrapped text in a box of 120 pixels.
  font->SetFontAngle(0);
  font->SetFontSize(9);
  font->SetTextAlign(TA_CENTER);
  font->SetTransparent(false);
  font->SetBackColor(0xC0FFFF);
  font->SelectFont(nullptr, dc, false, false);
  // The lines are drawn at the box's left edge, here their centre.
  QRect box = RectLTRB(210, 60, 330, INT_MAX);
  font->DrawMultiLineText(dc, TWO_System(), QStringLiteral("Fine sand, silty, with gravel and some clay"), box, false,
                          -1);
  font->ReleaseFont(dc);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "texts_0_45_90", 0.005));
}

TEST(ReferenceDrawings, ASplineAndABezierCurveThroughTheSamePoints) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  TVImageDeviceContext dc(320, 200);
  auto points = TVClass_PolyPoints::CreateRoot();
  for (const QPoint& p : {QPoint(20, 160), QPoint(80, 40), QPoint(150, 150), QPoint(220, 30), QPoint(300, 120)})
    points->AddSimplePoint(p);
  const auto draw = [&](const TDCPen& APen, quint8 ACurve) {
    const QList<QPoint> curve = points->DrawPointsExt(false, ACurve, 10);
    dc.SelectPen(APen);
    dc.Polyline(curve.constData(), qint32(curve.size()));
  };
  draw(TDCPen::Create(PS_DOT, 0, 0x808080), tgpdt_linear);
  draw(TDCPen::CreateGeometric(PS_SOLID, 2, 0x0000FF, PS_ENDCAP_ROUND, PS_JOIN_ROUND), tgpdt_spline);
  draw(TDCPen::CreateGeometric(PS_SOLID, 2, 0xFF0000, PS_ENDCAP_ROUND, PS_JOIN_ROUND), tgpdt_bezier);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "spline_bezier"));
}

TEST(ReferenceDrawings, AnEan13AndAQrCode) {
  TVImageDeviceContext dc(430, 150);
  DrawBarCodeToDC(dc, RectLTRB(10, 10, 250, 140), QStringLiteral("4006381333931"), CodeEAN13, true, 0, 0x000000);
  DrawBarCodeToDC(dc, RectLTRB(280, 10, 410, 140), QStringLiteral("VARDOK-7"), CodeQRCode, false, 0, 0x400000);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "ean13_qr", 0.005));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
