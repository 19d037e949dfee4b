// The viewer's drawing: vector layers in their styles (areas with holes, lines,
// markers, the selection, a layer of another system), a raster read at output size,
// the layers left out, the extra-paint handler; then the layer hierarchy and the
// scale and screen conversions. The map picture is compared with its reference.

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_renderer.h"
#include "gis/kernel/gis_viewer.h"
#include "support/reference_images.h"

namespace {

// A viewer in UTM 32N over 0..200 x 0..150 m, 200 x 150 pixels: one pixel a metre.
struct GISRenderer : ::testing::Test {
  TEGISViewer Viewer;
  TGIS_LayerVector Areas, Lines, Points, Geographic;
  void SetUp() override {
    Viewer.SetEPSG(25832);
    Viewer.SetSize(200, 150);
    // The corners run XMin, YMin, XMax, YMax. The extent has the proportions of the 200 by 150
    // picture; changing one without the other would shift the pixels that At works out.
    Viewer.SetVisibleExtent({500000, 5000000, 500200, 5000150});
    Areas.SetEPSG(25832);
    Areas.AddShapeFromWKT(QStringLiteral("POLYGON((500010 5000010,500110 5000010,500110 5000110,500010 5000110,500010 5000010),"
                                         "(500040 5000040,500080 5000040,500080 5000080,500040 5000080,500040 5000040))"));
    Areas.AddShapeFromWKT(QStringLiteral("POLYGON((500130 5000020,500190 5000020,500160 5000070,500130 5000020))"));
    // Index 1 is the triangle, the second shape added. Its outline then comes out in the selection
    // colour while its fill stays the layer's blue.
    Areas.SetSelected(1, true);
    Areas.ParamsList.LoadFromText(QStringLiteral("Area.Color=0:0:255\nArea.OutlineColor=0:0:0\nArea.OutlineWidth=-2"));
    Lines.SetEPSG(25832);
    Lines.AddShapeFromWKT(QStringLiteral("LINESTRING(500000 5000140,500200 5000120)"));
    // The line falls 20 m over 200 m, so at 500100 it passes through 5000130, where the tests
    // probe it.
    Lines.ParamsList.LoadFromText(QStringLiteral("Line.Color=255:0:0\nLine.Width=-3"));
    Points.SetEPSG(25832);
    Points.AddShapeFromWKT(QStringLiteral("MULTIPOINT((500150 5000100),(500180 5000100))"));
    Points.ParamsList.LoadFromText(QStringLiteral("Marker.Style=Box\nMarker.Color=0:160:0\nMarker.Size=-10"));
    // A point given in geographic coordinates, drawn at (500020 m, 5000130 m).
    double x = 500020, y = 5000130;
    // Point converts x and y in place, and the viewer has to project them back for the marker to
    // land where it is probed. The 12 pixel marker reaches 6 m from its centre and the line passes
    // 8 m above, so the two do not mix.
    TGIS_Transformations::Point(25832, 4326, x, y);
    Geographic.SetEPSG(4326);
    Geographic.AddPoint(x, y);
    Geographic.ParamsList.LoadFromText(QStringLiteral("Marker.Color=255:128:0\nMarker.Size=-12"));
    for (TGISLayer* layer : std::initializer_list<TGISLayer*>{&Areas, &Lines, &Points, &Geographic}) Viewer.Add(layer);
  }
  // The image goes in null and comes back in the viewer's size. EXPECT is used because the ASSERT
  // macros return without a value and do not compile in a function that returns a picture.
  QImage Render() {
    QImage image;
    EXPECT_TRUE(Viewer.RenderVisibleExtent(image));
    return image;
  }
};

// Map metres of the fixture to the picture's pixels.
QRgb At(const QImage& AImage, double AX, double AY) {
  // Map y grows upwards and pixel y downwards: 500020/5000130 gives pixel (20, 20). The alpha is
  // forced to opaque to match what qRgb yields, so the comparisons are about colour alone.
  return AImage.pixel(int(AX - 500000), int(5000150 - AY)) | 0xFF000000;
}

}  // namespace

TEST_F(GISRenderer, LayersDrawInTheirStylesBottomFirst) {
  const QImage image = Render();
  ASSERT_EQ(image.size(), QSize(200, 150));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(At(image, 500020, 5000020), qRgb(0, 0, 255));      // area
  EXPECT_EQ(At(image, 500060, 5000060), qRgb(255, 255, 255));  // its hole
  EXPECT_EQ(At(image, 500160, 5000040), qRgb(0, 0, 255));      // the selected area, filled
  // This point lies on the triangle's base edge, so red here is the selection outline in place of
  // the black from Area.OutlineColor.
  EXPECT_EQ(At(image, 500160, 5000020), qRgb(255, 0, 0));      // with the selection outline
  EXPECT_EQ(At(image, 500100, 5000130), qRgb(255, 0, 0));      // line
  EXPECT_EQ(At(image, 500150, 5000100), qRgb(0, 160, 0));      // markers of a multi-point
  EXPECT_EQ(At(image, 500180, 5000100), qRgb(0, 160, 0));
  EXPECT_EQ(At(image, 500020, 5000130), qRgb(255, 128, 0));    // the layer of another system
  EXPECT_EQ(At(image, 500195, 5000005), qRgb(255, 255, 255));
  EXPECT_TRUE(MatchesReference(image, "gis_viewer_layers", 0.002, 24));
}

TEST_F(GISRenderer, HiddenInactiveAndTransparentLayersAndTheExtraPaint) {
  // A layer is left out in three ways here: by its Active flag, by the Visible entry of its
  // parameters and by a Transparency of 0. Transparency works as opacity, so 50 draws at half
  // strength.
  Areas.Active = false;
  Lines.ParamsList.SetBoolean(QStringLiteral("Visible"), false);
  Points.Transparency = 0;
  Geographic.Transparency = 50;
  TGIS_Extent painted;
  // The handler stays assigned after this render, so painted is checked before the viewer draws
  // another extent. Its 4 pixel square in the corner is clear of the other probes.
  Viewer.OnPaintExtra = [&](QPainter& APainter, const TGIS_Extent& AExtent, const QSize&) {
    painted = AExtent;
    APainter.fillRect(QRect(0, 0, 4, 4), Qt::black);
  };
  const QImage image = Render();
  EXPECT_EQ(At(image, 500020, 5000020), qRgb(255, 255, 255));
  EXPECT_EQ(At(image, 500100, 5000130), qRgb(255, 255, 255));
  EXPECT_EQ(At(image, 500150, 5000100), qRgb(255, 255, 255));
  const QRgb half = At(image, 500020, 5000130);  // orange over white at half strength
  // Half of orange's 128 plus half of white's 255 is 191.5 for green, and half of 255 is 127.5 for
  // blue. Red is 255 in both colours and would tell nothing.
  EXPECT_NEAR(qGreen(half), 191, 2);
  EXPECT_NEAR(qBlue(half), 127, 2);
  EXPECT_EQ(image.pixel(1, 1) | 0xFF000000, qRgb(0, 0, 0));
  EXPECT_DOUBLE_EQ(painted.XMin, 500000);

  // Another extent into a given picture: the picture keeps its size.
  QImage small(50, 50, QImage::Format_ARGB32_Premultiplied);
  Areas.Active = true;
  // 20 m over 50 pixels is 2.5 pixels a metre, so pixel (25, 25) is at about 500020/5000020,
  // inside the square and outside its hole.
  EXPECT_TRUE(Viewer.RenderExtent(small, {500010, 5000010, 500030, 5000030}));
  EXPECT_EQ(small.size(), QSize(50, 50));
  EXPECT_EQ(small.pixel(25, 25) | 0xFF000000, qRgb(0, 0, 255));

  TEGISViewer empty;
  QImage none;
  // With no layers and no extent the call reports false, yet it leaves a picture in the size the
  // viewer has before SetSize.
  EXPECT_FALSE(empty.RenderVisibleExtent(none));
  EXPECT_EQ(none.size(), QSize(640, 480));
}

TEST(GISRendererPixel, ARasterIsReadAtOutputSizeWithItsNoDataTransparent) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grid.tif"));
  {
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(file).constData(), 2, 2, 1, GDT_Byte, nullptr);
    ASSERT_NE(ds, nullptr);
    // Left edge 0, cell width 50, top edge 100, cell height -50 as rows run downwards, and no
    // rotation: the cells cover 0 to 100 both ways.
    double transform[] = {0, 50, 0, 100, 0, -50};
    GDALSetGeoTransform(ds, transform);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    GDALSetRasterNoDataValue(band, 0);
    // The cells go row by row from the top: 0 and 100 above, 200 and 255 below. The 0 equals the
    // no-data value set on the band.
    quint8 cells[] = {0, 100, 200, 255};
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 2, 2, cells, 2, 2, GDT_Byte, 0, 0), CE_None);
    // Closing flushes the cells to the file, so it has to come before the raster opens it.
    GDALClose(ds);
  }
  TGIS_LayerPixel raster;
  raster.Open(file);
  TEGISViewer viewer;
  viewer.SetSize(200, 100);
  viewer.Add(&raster);
  QImage image;
  // The raster covers the left half of the extent.
  ASSERT_TRUE(viewer.RenderExtent(image, {0, 0, 200, 100}));
  EXPECT_EQ(image.pixel(10, 10) | 0xFF000000, qRgb(255, 255, 255));  // no data: the background
  EXPECT_EQ(image.pixel(60, 10) | 0xFF000000, qRgb(100, 100, 100));
  EXPECT_EQ(image.pixel(10, 60) | 0xFF000000, qRgb(200, 200, 200));
  EXPECT_EQ(image.pixel(90, 90) | 0xFF000000, qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(150, 50) | 0xFF000000, qRgb(255, 255, 255));  // beyond the raster
  // An extent that does not touch the raster gives a null image, not a blank one.
  EXPECT_TRUE(raster.Picture({300, 300, 400, 400}, QSize(10, 10)).isNull());
}

TEST(GISHierarchy, GroupsAreParsedByLayerNameOrCaptionAndWrittenBack) {
  TEGISViewer viewer;
  TGIS_LayerVector a, b, c;
  a.Name = QStringLiteral("{A}");
  a.Caption = QStringLiteral("Wells");
  b.Name = QStringLiteral("{B}");
  b.Caption = QStringLiteral("Roads");
  c.Name = QStringLiteral("{C}");
  for (TGISLayer* layer : {&a, &b, &c}) viewer.Add(layer);
  TGIS_HierarchyManager& h = viewer.Hierarchy;
  // Line ends may be mixed, blank lines are skipped and case does not count. "wells" finds a by
  // its caption and "{b}" finds b by its name. "{A}" under Other changes nothing because a already
  // belongs to Base, and a group without layers is kept.
  h.ParseHierarchy(QStringLiteral("[Base]\r\nwells\n{b}\n\n[Other]\nunknown\n{A}\n[Empty]"));
  ASSERT_EQ(h.GroupsCount(), 3);
  EXPECT_EQ(h.Groups(0)->Caption, QStringLiteral("Base"));
  ASSERT_EQ(h.Groups(0)->LayersCount(), 2);
  EXPECT_EQ(h.Groups(0)->Layer(0), &a);
  EXPECT_EQ(h.Groups(1)->LayersCount(), 0);  // an unknown name, and a layer of another group
  // The text is written with layer names, not captions, and with CRLF line ends. The argument says
  // whether groups without layers are written too.
  EXPECT_EQ(h.GetHierarchy(false), QStringLiteral("[Base]\r\n{A}\r\n{B}"));
  EXPECT_EQ(h.GetHierarchy(true), QStringLiteral("[Base]\r\n{A}\r\n{B}\r\n[Other]\r\n[Empty]"));

  h.MoveLayer(&b, h.FindGroup(QStringLiteral("other")));
  // A line break would split the bracketed heading in the hierarchy text, so it becomes a space in
  // the caption. A second request for the same caption in another case returns the existing group.
  h.MoveLayer(&c, h.CreateGroup(QStringLiteral("New\nGroup")));
  EXPECT_EQ(h.GroupOf(&b), h.Groups(1));
  EXPECT_EQ(h.CreateGroup(QStringLiteral("NEW\nGROUP")), h.Groups(3));  // the name is taken
  EXPECT_EQ(h.GetHierarchy(false), QStringLiteral("[Base]\r\n{A}\r\n[Other]\r\n{B}\r\n[New Group]\r\n{C}"));
  viewer.Remove(&b);  // a layer leaving the viewer leaves its group
  EXPECT_EQ(h.Groups(1)->LayersCount(), 0);
  h.DeleteGroup(QStringLiteral("BASE"));
  EXPECT_EQ(h.GroupsCount(), 3);
  h.ClearGroups();
  EXPECT_EQ(h.GetHierarchy(true), QString());
}

TEST(GISViewerScale, ScaleTextsAndScreenPoints) {
  TEGISViewer viewer;
  viewer.SetSize(960, 480);
  viewer.SetVisibleExtent({0, 0, 1000, 500});
  // 960 pixels at 96 per inch are 0.254 m of screen for 1000 m.
  EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:3937"));
  // Setting a scale resizes the extent about its centre, which therefore stays at (500, 250).
  viewer.SetScaleAsText(QStringLiteral("1:5000"));
  EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:5000"));
  EXPECT_EQ(QPointF(viewer.Center().X, viewer.Center().Y), QPointF(500, 250));
  // A missing "1:", trailing characters, zero and a negative number are each ignored, and the
  // scale set before stays.
  for (const char* bad : {"5000", "1:5x", "1:0", "1:-3"}) {
    viewer.SetScaleAsText(QString::fromLatin1(bad));
    EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:5000")) << bad;
  }
  viewer.SetVisibleExtent({0, 0, 960, 480});
  const TGIS_Point p = viewer.ScreenToMap(QPoint(100, 80));
  // At one map unit a pixel, screen y 80 counted down from the top at 480 is map y 400.
  EXPECT_EQ(QPointF(p.X, p.Y), QPointF(100, 400));
  EXPECT_EQ(viewer.MapToScreen(p), QPointF(100, 80));
  viewer.SetEPSG(4326);  // a degree is about 111 km
  // The extent keeps its numbers, now read as 960 degrees. At about 111319.5 m each that is
  // 106866711 m, shown on 0.254 m of screen.
  EXPECT_EQ(viewer.ScaleAsText(), QStringLiteral("1:420735083"));
  EXPECT_EQ(TEGISViewer().ScaleAsText(), QString());
}

TEST(GISViewerScale, TheExtentIsTheUnionOfTheLayersInTheViewersSystem) {
  TEGISViewer viewer;
  viewer.SetEPSG(25832);
  TGIS_LayerVector a, b;
  a.SetEPSG(25832);
  a.AddShapeFromWKT(QStringLiteral("LINESTRING(500000 5000000,500100 5000100)"));
  b.SetEPSG(25832);
  b.AddPoint(499000, 5000050);
  viewer.Add(&a);
  viewer.RecalcExtent();
  EXPECT_DOUBLE_EQ(viewer.Extent().XMin, 500000);
  viewer.Add(&b);
  viewer.RecalcExtent();
  // The point of b lies 1000 m west of the line, so the union moves XMin but keeps the line's
  // YMax.
  EXPECT_DOUBLE_EQ(viewer.Extent().XMin, 499000);
  EXPECT_DOUBLE_EQ(viewer.Extent().YMax, 5000100);
  viewer.Clear();
  viewer.RecalcExtent();
  EXPECT_TRUE(GISExtentIsEmpty(viewer.Extent()));
}

TEST(GISStyleSizes, TwipsFollowTheResolutionAndPixelsKeepTheirSizeOnThePage) {
  const struct {
    // A positive size is in twips, 1440 to the inch: 120 is 1/12 inch, so 8 pixels at 96 PPI and
    // 50 at 600. A negative size counts pixels at 96 PPI and is scaled up from there: 2 * 600 / 96
    // = 12.5.
    qint32 Size, PPI;
    double Pixels;
  } cases[] = {{120, 96, 8}, {120, 600, 50}, {-2, 96, 2}, {-2, 600, 12.5}, {-12, 1200, 150}, {0, 600, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GISSizeToPixels(c.Size, c.PPI), c.Pixels) << c.Size << " at " << c.PPI;
}
