// The vector and recording targets of the device context: PDF pages, SVG pictures
// and recordings replayed stretched; raster operations only where the device has them.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "drawing/device_context.h"
#include "support/gui_test_main.h"
#include "support/render_check.h"

namespace {

// Colours are packed with red in the low byte, so red is 0x0000FF and blue 0xFF0000. That is the
// reverse of Qt's QRgb order, and comparisons with QImage pixels go through ColorFromRef or spell
// the colour out with qRgb.
constexpr quint32 Red = 0x0000FF, Blue = 0xFF0000;

// Qt's warnings while a block runs (composition modes a device cannot do warn).
class TWarnings {
 public:
  // The list is emptied on construction so that a block sees its own messages only. Objects must
  // not be nested, since an inner one would clear what the outer one has caught.
  TWarnings() : FOld(qInstallMessageHandler(&Handler)) { Caught().clear(); }
  ~TWarnings() { qInstallMessageHandler(FOld); }
  // The message handler is a plain function without an object, so the list it fills has to be
  // static.
  static QStringList& Caught() {
    static QStringList list;
    return list;
  }

 private:
  // Warnings and anything graver are collected and not passed on to the former handler. They show
  // up in the test's output only through the text a check joins from the list.
  static void Handler(QtMsgType AType, const QMessageLogContext&, const QString& AText) {
    if (AType != QtDebugMsg && AType != QtInfoMsg) Caught() << AText;
  }
  QtMessageHandler FOld;
};

// What a drawing routine of the house does: figures, a clip, mix modes and blits.
void DrawSample(TVDeviceContext& ADC) {
  const TDCKeep keep(ADC);
  ADC.SelectPen(TDCPen::Null());
  ADC.SelectBrush(TDCBrush::Solid(Red));
  ADC.Rectangle(10, 10, 60, 40);
  // Transparent fills of the printer road: on white paper the same as a plain fill.
  ADC.SetROP2(R2_NOTXORPEN);
  ADC.SelectBrush(TDCBrush::Solid(Blue));
  // NOT (paper XOR pen) on white paper gives the pen's colour: 0xFFFFFF XOR 0xFF0000 is 0x00FFFF,
  // and its inverse is 0xFF0000 again.
  ADC.Rectangle(70, 10, 120, 40);
  ADC.SetROP2(R2_COPYPEN);
  // The clip spans x 10 to 40 while the ellipse below spans 10 to 70, so only its left half may
  // appear. Probes at x 20 and x 50 tell the two halves apart.
  ADC.IntersectClipRect(10, 50, 40, 100);
  ADC.SelectPen(TDCPen::Create(PS_SOLID, 1, 0));
  ADC.SelectBrush(TDCBrush::Solid(Red));
  ADC.Ellipse(10, 50, 70, 100);
  // The clip has to go first, because the blit at x 80 to 100 lies wholly outside it.
  ADC.SelectClipRgn(nullptr);
  QImage cell(4, 4, QImage::Format_RGB32);
  cell.fill(Qt::black);
  // Black AND any colour is black, so a device that can only copy shows the same result as one
  // that really combines the pixels.
  ADC.StretchBlt(QRect(80, 60, 20, 20), cell, cell.rect(), SRCAND);
}

// An SVG picture drawn on white at its size; a null image when it does not read.
QImage RenderSvg(const QByteArray& ASvg, QSize ASize) {
  QSvgRenderer renderer(ASvg);
  if (!renderer.isValid()) return QImage();
  // The canvas starts white, so places the picture leaves unpainted read as white in the probes.
  QImage image = WhiteCanvas(ASize.width(), ASize.height());
  {
    // The inner block ends the painter before the image is returned.
    QPainter p(&image);
    // The target rectangle has the requested size. When that equals the picture's own size,
    // picture coordinates and pixel coordinates agree and probes need no conversion.
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(ASize)));
  }
  return image;
}

TEST(DeviceContextTargets, RasterOperationsExistOnImagesAndRecordingsOnly) {
  // The buffers are declared before the contexts writing to them, so they are destroyed after
  // them.
  QBuffer pdf, svg;
  pdf.open(QIODevice::WriteOnly);
  svg.open(QIODevice::WriteOnly);
  TVImageDeviceContext image(10, 10);
  TVPictureDeviceContext picture(QSize(10, 10));
  TVPdfDeviceContext pdfDC(&pdf, QSizeF(10, 10), 96);
  TVSvgDeviceContext svgDC(&svg, QSize(10, 10));
  TVRecordingDeviceContext recording;
  const struct {
    const char* Case;
    TVDeviceContext* DC;
    bool RasterOps;
    qint32 Technology;
  } cases[] = {{"image", &image, true, DT_RASDISPLAY},
               {"recording for a replay", &picture, true, DT_METAFILE},
               {"PDF", &pdfDC, false, DT_RASPRINTER},
               {"SVG", &svgDC, false, DT_METAFILE},
               {"no painter", &recording, false, DT_RASDISPLAY}};
  // TECHNOLOGY alone does not tell whether raster operations work: a recording for a replay and an
  // SVG both answer DT_METAFILE, but only the first has them.
  for (const auto& c : cases) {
    EXPECT_EQ(c.DC->HasRasterOps(), c.RasterOps) << c.Case;
    EXPECT_EQ(c.DC->GetDeviceCaps(TECHNOLOGY), c.Technology) << c.Case;
  }
}

TEST(DeviceContextTargets, APdfPageKeepsItsDrawingWithPlainFillsForMixModesAndAFurtherPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
  {
    const TWarnings warnings;
    // 127 x 127 device pixels at 96 dpi.
    TVPdfDeviceContext dc(pdf, QSizeF(33.6, 33.6), 96);
    // 33.6 mm / 25.4 * 96 is 126.99, hence 127 pixels with one pixel of tolerance for rounding.
    EXPECT_NEAR(dc.DeviceSize().width(), 127, 1);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    DrawSample(dc);
    EXPECT_TRUE(dc.NewPage());
    dc.SelectPen(TDCPen::Null());
    dc.SelectBrush(TDCBrush::Solid(Blue));
    dc.Rectangle(0, 0, 50, 50);
    EXPECT_TRUE(dc.Finish());
    EXPECT_FALSE(dc.Finish()) << "ended once";
    // R2_NOTXORPEN and SRCAND in the sample would make Qt warn if they reached a painter that
    // cannot do them, so an empty list shows that the context replaced them itself.
    EXPECT_TRUE(TWarnings::Caught().isEmpty()) << TWarnings::Caught().join(QLatin1Char('\n')).toStdString();
  }
  const QString prefix = dir.filePath(QStringLiteral("page"));
  // This needs pdftoppm on the search path; execute returns a nonzero value when the program
  // cannot be started. Rendering at 96 dpi makes one image pixel equal one device pixel, and with
  // antialiasing off the probes can compare exact colours.
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"),
                                                           QStringLiteral("-png"), QStringLiteral("-aa"),
                                                           QStringLiteral("no"), QStringLiteral("-aaVector"),
                                                           QStringLiteral("no"), pdf, prefix}),
            0);
  // The tool numbers its pages from 1 and pads the number to the digits of the page count, so
  // these names hold for fewer than ten pages.
  const QImage first(prefix + QStringLiteral("-1.png")), second(prefix + QStringLiteral("-2.png"));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  KeepRender(first, "targets_pdf_page1");
  // In order: the red rectangle, the mix-mode rectangle, the ellipse inside the clip, the ellipse
  // beyond the clip, the blit, the gap between the rectangles and the empty corner.
  const struct {
    QPoint P;
    quint32 Color;
  } probes[] = {{{30, 25}, Red},       {{95, 25}, Blue},       {{20, 75}, Red},        {{50, 75}, 0xFFFFFF},
                {{90, 70}, 0x000000}, {{65, 25}, 0xFFFFFF}, {{120, 120}, 0xFFFFFF}};
  for (const auto& p : probes)
    EXPECT_EQ(first.pixel(p.P), ColorFromRef(p.Color).rgb()) << p.P.x() << "," << p.P.y();
  EXPECT_EQ(second.pixel(20, 20), ColorFromRef(Blue).rgb());
  EXPECT_EQ(second.pixel(80, 80), qRgb(255, 255, 255));
}

TEST(DeviceContextTargets, AnSvgPictureHoldsVectorFiguresAndItsSize) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    const TWarnings warnings;
    TVSvgDeviceContext dc(&svg, QSize(130, 110), 96, QStringLiteral("sample"));
    EXPECT_EQ(dc.DeviceSize(), QSize(130, 110));
    DrawSample(dc);
    const QPoint line[] = {{0, 105}, {60, 100}, {125, 105}};
    dc.Polyline(line, 3);
    EXPECT_TRUE(dc.Finish());
    EXPECT_TRUE(TWarnings::Caught().isEmpty()) << TWarnings::Caught().join(QLatin1Char('\n')).toStdString();
  }
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(svg.data()));
  const QDomElement root = doc.documentElement();
  // One user unit is one device pixel, which lets the rendering below use the same coordinates as
  // the drawing.
  EXPECT_EQ(root.attribute(QStringLiteral("viewBox")), "0 0 130 110");
  EXPECT_EQ(doc.elementsByTagName(QStringLiteral("title")).item(0).toElement().text(), "sample");
  const QString text = QString::fromUtf8(svg.data());
  // SVG writes colours as #rrggbb, so the constant 0x0000FF appears as #ff0000.
  EXPECT_TRUE(text.contains(QLatin1String("#ff0000"), Qt::CaseInsensitive));
  EXPECT_TRUE(text.contains(QLatin1String("#0000ff"), Qt::CaseInsensitive));
  // Figures are paths, polygons and polylines; only the blit is a picture.
  const qint32 figures = doc.elementsByTagName(QStringLiteral("path")).count() +
                         doc.elementsByTagName(QStringLiteral("rect")).count() +
                         doc.elementsByTagName(QStringLiteral("polygon")).count() +
                         doc.elementsByTagName(QStringLiteral("polyline")).count();
  // Four is the two rectangles, the ellipse and the polyline. The tags are summed because it does
  // not matter which element a figure is written as, and further elements of these names are
  // allowed.
  EXPECT_GE(figures + doc.elementsByTagName(QStringLiteral("ellipse")).count(), 4);
  EXPECT_EQ(doc.elementsByTagName(QStringLiteral("image")).count(), 1);
  // Drawn again, the picture keeps the clip: the ellipse ends at x 40.
  const QImage image = RenderSvg(svg.data(), QSize(130, 110));
  KeepRender(image, "targets_svg");
  const struct {
    QPoint P;
    QRgb Color;
  } probes[] = {{{30, 25}, qRgb(255, 0, 0)},   {{95, 25}, qRgb(0, 0, 255)},     {{25, 75}, qRgb(255, 0, 0)},
                {{50, 75}, qRgb(255, 255, 255)}, {{65, 90}, qRgb(255, 255, 255)}, {{90, 70}, qRgb(0, 0, 0)}};
  for (const auto& p : probes) EXPECT_EQ(image.pixel(p.P), p.Color) << p.P.x() << "," << p.P.y();
}

TEST(DeviceContextTargets, SvgFiguresTextsAndPicturesAreCutToComplexClipRegions) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    TVSvgDeviceContext dc(&svg, QSize(100, 100));
    // A ring: the outer square without the inner one.
    QRegion ring = CreateRectRgn(10, 10, 90, 90);
    // The ring is both the target and the first operand. What remains is a frame 20 wide: 10 to 30
    // and 70 to 90 in each direction.
    CombineRgn(ring, ring, CreateRectRgn(30, 30, 70, 70), RGN_DIFF);
    dc.SelectClipRgn(&ring);
    dc.SelectPen(TDCPen::CreateGeometric(PS_SOLID, 6, Blue, PS_ENDCAP_FLAT, PS_JOIN_MITER));
    dc.SelectBrush(TDCBrush::Solid(Red));
    dc.Rectangle(0, 0, 100, 100);
    // The 6 wide line covers y 47 to 53 and crosses the hole, so it must show at x 20 but not at x
    // 50 or x 95.
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50);
    QImage cell(10, 10, QImage::Format_RGB32);
    cell.fill(Qt::black);
    // Of the picture's 20 rows only y 10 to 20 lie in the ring: black at (50, 15), white at (50,
    // 5).
    dc.StretchBlt(QRect(0, 0, 100, 20), cell, cell.rect());
    EXPECT_TRUE(dc.Finish());
  }
  EXPECT_FALSE(svg.data().contains("<image x=\"0\" y=\"0\" width=\"100\"")) << "the picture was cut";
  const QImage image = RenderSvg(svg.data(), QSize(100, 100));
  KeepRender(image, "targets_svg_ring");
  const struct {
    QPoint P;
    QRgb Color;
  } probes[] = {{{5, 5}, qRgb(255, 255, 255)},  {{50, 40}, qRgb(255, 255, 255)}, {{20, 80}, qRgb(255, 0, 0)},
                {{20, 50}, qRgb(0, 0, 255)},    {{50, 50}, qRgb(255, 255, 255)}, {{95, 50}, qRgb(255, 255, 255)},
                {{50, 15}, qRgb(0, 0, 0)},      {{50, 5}, qRgb(255, 255, 255)},  {{80, 80}, qRgb(255, 0, 0)}};
  for (const auto& p : probes) EXPECT_EQ(image.pixel(p.P), p.Color) << p.P.x() << "," << p.P.y();
}

TEST(DeviceContextTargets, ATargetThatCannotBeWrittenReportsItAndPaintsNothing) {
  const QString missing = QStringLiteral("/nonexistent-folder/deeper/picture");
  TVPdfDeviceContext pdf(missing + QStringLiteral(".pdf"), QSizeF(50, 50), 96);
  TVSvgDeviceContext svg(missing + QStringLiteral(".svg"), QSize(50, 50));
  // The element type is spelled out because pointers to two different classes give no common type
  // to deduce.
  for (TVDeviceContext* dc : std::initializer_list<TVDeviceContext*>{&pdf, &svg}) {
    EXPECT_EQ(dc->Painter(), nullptr);
    // The routine must run through without a painter, so drawing code need not ask first; the
    // failure is reported by NewPage and Finish.
    DrawSample(*dc);
  }
  EXPECT_FALSE(pdf.NewPage());
  EXPECT_FALSE(pdf.Finish());
  EXPECT_FALSE(svg.Finish());
  EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".pdf")));
}

TEST(DeviceContextTargets, ARecordingReplaysLikeTheDirectDrawingAtAnySizeAndResolution) {
  TVImageDeviceContext direct(130, 110);
  DrawSample(direct);
  const QImage expected = direct.TakeImage();
  TVPictureDeviceContext recorder(QSize(130, 110));
  DrawSample(recorder);
  const QPicture picture = recorder.TakePicture();
  const struct {
    const char* Case;
    qint32 Scale, Dpi;
  } cases[] = {{"one to one", 1, 96}, {"twice the size", 2, 96}, {"on a 192-dpi image", 1, 192}};
  for (const auto& c : cases) {
    // The image is 20 pixels larger each way, which leaves a margin of 10 around the replay to
    // catch drawing outside the target.
    TVImageDeviceContext dc(130 * c.Scale + 20, 110 * c.Scale + 20, 0xFFFFFF, c.Dpi);
    dc.PlayPicture(QRect(10, 10, 130 * c.Scale, 110 * c.Scale), picture, QSize(130, 110));
    const QImage image = dc.TakeImage();
    // Without a transformation mode, scaled picks existing pixels and blends none, so the
    // comparison below can ask for equal colours.
    const QImage back = image.copy(10, 10, 130 * c.Scale, 110 * c.Scale).scaled(130, 110);
    qint32 differing = 0;
    for (qint32 y = 0; y < 110; ++y)
      for (qint32 x = 0; x < 130; ++x) differing += back.pixel(x, y) != expected.pixel(x, y);
    // Edges of the ellipse may fall one pixel apart when stretched.
    EXPECT_LT(differing, 60) << c.Case;
    EXPECT_EQ(CountNonWhite(image.copy(0, 0, image.width(), 10)), 0) << c.Case << ": nothing above the target";
  }
  // The replay is one call of the context.
  TVRecordingDeviceContext rec;
  rec.PlayPicture(QRect(5, 6, 20, 30), picture, QSize(130, 110));
  // The target is recorded by its edges, 5 + 20 = 25 and 6 + 30 = 36, followed by the size of the
  // recording.
  EXPECT_EQ(rec.Calls, QStringList({"PlayPicture 5,6,25,36,130,110"}));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
