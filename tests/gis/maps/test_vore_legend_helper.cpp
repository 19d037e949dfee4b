// The map legend control: which layers and items the legend takes in, the vector
// samples and pixel swatches, the pictures as BMP streams and the rebuild on viewer
// notifications. One legend is compared with its reference picture.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_legend_helper.h"
#include "support/reference_images.h"

namespace {

// Style text drives these tests: layers get their captions, colours and switches as "Key=Value"
// lines, the viewer takes them in, and the legend is rebuilt from that viewer. The options must be
// set before the rebuild, because it decides then which layers and items to take in. Afterwards
// the tests read the layer list, the item captions and the pictures, where a picture is found by
// layer position and item position. The viewer and the legend are shared through the fixture, so a
// second rebuild in a test also shows that earlier results are replaced.
constexpr TLegendOptions kMapOptions = lo_IgnoreInactiveLayers | lo_VectorLayers | lo_PixelLayers | lo_IgnoreLayerWithoutItems;

class MapLegend : public ::testing::Test {
 protected:
  // 2000 map units across 200 pixels make 10 units a pixel, and 1000 across 100 the same, so the
  // extent fits without distortion. This scale decides which layers with MinScale or MaxScale show
  // items.
  void SetUp() override {
    Viewer.SetSize(200, 100);
    Viewer.SetVisibleExtent(TGIS_Extent{0, 0, 2000, 1000});
  }
  // A vector layer holding the shapes, with the style lines (one "Key=Value" a line).
  TGIS_LayerVector* AddVector(const QString& ACaption, const QStringList& AWKTs, const QString& AStyle) {
    auto* layer = new TGIS_LayerVector();
    layer->Name = layer->Caption = ACaption;
    for (const QString& wkt : AWKTs) layer->AddShapeFromWKT(wkt);
    layer->ParamsList.LoadFromText(AStyle);
    Viewer.Add(layer);
    // The pointer is returned so that a test can still change the layer after it was added, as is
    // done with Active and Collapsed.
    return layer;
  }
  TGIS_LayerPixel* AddPixel(const QString& ACaption, const QString& AStyle) {
    auto* layer = new TGIS_LayerPixel();
    layer->Name = layer->Caption = ACaption;
    layer->ParamsList.LoadFromText(AStyle);
    Viewer.Add(layer);
    return layer;
  }
  // ALayer is a position in the legend, not in the viewer: layers left out by the options shift
  // the later ones forward. It must be in range.
  QStringList Captions(qint32 ALayer) const {
    QStringList out;
    for (const auto& item : Legend.Layers.at(ALayer).Items) out << item.Caption;
    return out;
  }
  QStringList LayerNames() const {
    QStringList out;
    for (const auto& layer : Legend.Layers) out << layer.Name;
    return out;
  }

  TEGISViewer Viewer{true};
  // Declared after the viewer, so it is destroyed before it.
  TVardokVORELegendControl Legend;
};

const QString kPoint = QStringLiteral("POINT (100 100)");
const QString kLine = QStringLiteral("LINESTRING (0 0, 100 100)");
const QString kArea = QStringLiteral("POLYGON ((0 0, 100 0, 100 100, 0 0))");

TEST_F(MapLegend, LayersTakenInByTheOptions) {
  // "Wells" passes every filter below; each of the other layers has one property that can keep it
  // or its items out.
  AddVector("Wells", {kPoint}, "Legend=Well\nMarker.Color=0:0:255");
  AddVector("Hidden", {kPoint}, "HideFromLegend=TRUE\nLegend=Never");
  AddVector("Far", {kPoint}, "MinScale=0.5\nLegend=Too far");  // shown only at 1:2 and nearer
  AddVector("Near", {kPoint}, "MaxScale=0.000001\nLegend=Too near");
  TGIS_LayerVector* off = AddVector("Off", {kPoint}, "Legend=Inactive");
  // Active is what lo_IgnoreInactiveLayers looks at; Collapsed reappears inverted as Expanded in
  // the legend.
  off->Active = false;
  off->Collapsed = true;

  struct TCase {
    TLegendOptions Options;
    QStringList Layers;
  } cases[] = {
      {kMapOptions, {"Wells"}},
      {lo_VectorLayers, {"Wells", "Far", "Near", "Off"}},
      {lo_VectorLayers | lo_IgnoreInactiveLayers, {"Wells", "Far", "Near"}},
      {lo_PixelLayers | lo_IgnoreLayerWithoutItems, {}},
  };
  // The legend is reused from case to case. With all map options "Off" goes as inactive, while
  // "Far" and "Near" go because they have no items at this scale; without
  // lo_IgnoreLayerWithoutItems those two stay as empty layers. "Hidden" is missing in all cases.
  for (const TCase& c : cases) {
    Legend.Options = c.Options;
    Legend.RebuildLegend(&Viewer);
    EXPECT_EQ(LayerNames(), c.Layers) << int(c.Options);
  }
  // With vector layers alone the positions are Wells 0, Far 1, Near 2 and Off 3, which the checks
  // below rely on.
  Legend.Options = lo_VectorLayers;
  Legend.RebuildLegend(&Viewer);
  EXPECT_EQ(Captions(0), QStringList{"Well"});
  EXPECT_TRUE(Captions(1).isEmpty());
  EXPECT_FALSE(Legend.Layers.at(3).Active);
  EXPECT_FALSE(Legend.Layers.at(3).Expanded);
  EXPECT_TRUE(Legend.Layers.at(0).Expanded);
}

TEST_F(MapLegend, NothingForAnEmptyOrBusyViewer) {
  Legend.Options = kMapOptions;
  Legend.RebuildLegend(&Viewer);
  EXPECT_TRUE(Legend.Layers.isEmpty());
  AddVector("Wells", {kPoint}, "Legend=Well");
  Legend.RebuildLegend(&Viewer);
  // One layer must be there first; otherwise the empty list after the locked rebuild would prove
  // nothing.
  ASSERT_EQ(Legend.Layers.size(), 1);
  Viewer.Lock();
  // A rebuild on a locked viewer clears the legend and its pictures instead of keeping the old
  // ones.
  Legend.RebuildLegend(&Viewer);
  Viewer.Unlock();
  EXPECT_TRUE(Legend.Layers.isEmpty());
  EXPECT_TRUE(Legend.ImageList().isEmpty());
}

TEST_F(MapLegend, VectorItemsPerShapeKindShownInTheLegend) {
  AddVector("Mixed", {kPoint, kLine, kArea}, "Legend=All kinds");
  // The switch counts for the kind of shape the layer holds: the polygon is turned off by
  // Area.ShowLegend, and Line.ShowLegend=TRUE adds nothing as there is no line.
  AddVector("Parcels", {kArea}, "Legend=Parcel\nArea.ShowLegend=FALSE\nLine.ShowLegend=TRUE");
  AddVector("Roads", {kLine}, "Legend=Road\nLine.ShowLegend=FALSE");
  Legend.Options = lo_VectorLayers;
  Legend.RebuildLegend(&Viewer);
  ASSERT_EQ(Legend.Layers.size(), 3);
  EXPECT_EQ(Captions(0), QStringList({"All kinds", "All kinds", "All kinds"}));
  EXPECT_TRUE(Captions(1).isEmpty());
  EXPECT_TRUE(Captions(2).isEmpty());
  EXPECT_EQ(Legend.ImageList().size(), 3);
  // Pictures are numbered through in item order, so the three items of layer 0 have indexes 0, 1
  // and 2. 28 x 15 is the size when none was set.
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Legend.ImageIndex(0, i), i);
    EXPECT_EQ(Legend.GetLegendPicture(0, i).size(), QSize(28, 15));
  }
}

TEST_F(MapLegend, NoPicturesWithoutAWidth) {
  AddVector("Mixed", {kPoint, kArea}, "Legend=Thing");
  Legend.Options = lo_VectorLayers;
  // A width of 0 suppresses the pictures but not the items: both captions remain, each with image
  // index -1.
  Legend.SetImageWidth(0);
  Legend.RebuildLegend(&Viewer);
  ASSERT_EQ(Legend.Layers.at(0).Items.size(), 2);
  EXPECT_EQ(Legend.ImageIndex(0, 0), -1);
  EXPECT_EQ(Legend.ImageIndex(0, 1), -1);
  EXPECT_TRUE(Legend.ImageList().isEmpty());
}

TEST_F(MapLegend, PixelZonesBecomeSwatches) {
  // A zone reads "from,to,colour,caption". The second has no caption and the fourth no readable
  // colour, so five zones give three items. The colour may carry a fourth part, the alpha:
  // 0:0:255:128 is half-transparent blue.
  AddPixel("Heights",
           "AltitudeMapZones=0,10,255:0:0,Low\n"
           "AltitudeMapZones=1,2,255:0:0\n"
           "AltitudeMapZones=10,20,0:0:255:128,High\n"
           "AltitudeMapZones=20,30,no colour,Bad\n"
           "AltitudeMapZones=30,40,255:255:255,Snow\n");
  Legend.Options = kMapOptions;
  Legend.RebuildLegend(&Viewer);
  ASSERT_EQ(Legend.Layers.size(), 1);
  EXPECT_EQ(Captions(0), QStringList({"Low", "High", "Snow"}));
  // Converted to plain ARGB32 so that the colour parts can be compared directly: in a
  // premultiplied format blue 255 at alpha 128 would be stored as 128.
  const QImage low = Legend.GetLegendPicture(0, 0).convertToFormat(QImage::Format_ARGB32);
  const QImage high = Legend.GetLegendPicture(0, 1).convertToFormat(QImage::Format_ARGB32);
  const QImage snow = Legend.GetLegendPicture(0, 2).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(low.size(), QSize(28, 15));
  // (27, 14) is the last pixel of a 28 x 15 picture, so the swatch must fill it to the corner.
  EXPECT_EQ(low.pixel(27, 14), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(high.pixel(3, 3)), 128);
  EXPECT_EQ(qBlue(high.pixel(3, 3)), 255);
  EXPECT_EQ(qAlpha(snow.pixel(3, 3)), 0);  // white is the mask colour
}

TEST_F(MapLegend, PicturesAsBitmapStreams) {
  AddVector("Wells", {kPoint}, "Legend=Well");
  Legend.Options = kMapOptions;
  Legend.SetImageSize(20, 20);
  Legend.RebuildLegend(&Viewer);
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  Legend.GetLegendPicture(0, 0, buffer);
  // The stream is left at its start, ready for a reader.
  EXPECT_EQ(buffer.pos(), 0);
  EXPECT_TRUE(buffer.data().startsWith("BM"));
  EXPECT_EQ(QImage::fromData(buffer.data(), "BMP").size(), QSize(20, 20));
  // One layer with one item: item 1 and layer 1 are each the first position past the end.
  EXPECT_THROW(Legend.GetLegendPicture(0, 1, buffer), std::out_of_range);
  EXPECT_THROW(Legend.GetLegendPicture(1, 0, buffer), std::out_of_range);

  // A new size drops the pictures until the next rebuild: nothing is written then.
  Legend.SetImageSize(30, 30);
  QBuffer empty;
  empty.open(QIODevice::ReadWrite);
  // With no pictures there is no range check either: item 5 does not exist, yet nothing is raised.
  // The layer list itself survives the change of size.
  EXPECT_NO_THROW(Legend.GetLegendPicture(0, 5, empty));
  EXPECT_TRUE(empty.data().isEmpty());
  EXPECT_EQ(Legend.Layers.size(), 1);
}

TEST_F(MapLegend, ViewerNotificationsRebuild) {
  AddVector("Wells", {kPoint}, "Legend=Well");
  Legend.Options = kMapOptions;
  qint32 updates = 0;
  Legend.OnUpdate = [&](TVardokVORELegendControl* ASender) {
    EXPECT_EQ(ASender, &Legend);
    ++updates;
  };
  // An event other than kViewerChanged neither rebuilds nor calls OnUpdate.
  Legend.SubscribedEvent(&Viewer, 2);
  EXPECT_TRUE(Legend.Layers.isEmpty());
  EXPECT_EQ(updates, 0);
  Legend.SubscribedEvent(&Viewer, TVardokVORELegendControl::kViewerChanged);
  EXPECT_EQ(Legend.Layers.size(), 1);
  EXPECT_EQ(updates, 1);
}

TEST_F(MapLegend, TheLegendDrawing) {
  AddVector("Wells", {kPoint}, "Legend=Well\nMarker.Color=0:0:255\nMarker.Size=-10");
  AddVector("Roads", {kLine}, "Legend=Road\nLine.Color=200:0:0\nLine.Width=-3");
  AddVector("Lakes", {kArea}, "Legend=Lake\nArea.Color=0:160:255\nArea.OutlineColor=0:0:128\nArea.OutlineWidth=-2");
  AddPixel("Heights", "AltitudeMapZones=0,10,0:128:0,Low\nAltitudeMapZones=10,20,160:96:32:160,High");
  Legend.Options = kMapOptions | lo_ImageBorders;
  // Resolution and size come before the rebuild, since a new size would drop finished pictures.
  Legend.SetDPI(96);
  Legend.SetImageSize(40, 24);
  Legend.RebuildLegend(&Viewer);
  ASSERT_EQ(Legend.Layers.size(), 4);

  // Five items (1 + 1 + 1 + 2) in columns of 48, a 40 pixel picture and 8 of gap. The last starts
  // at 4 + 4 * 48 = 196 and ends at 236 of 240.
  QImage sheet(5 * 48, 32, QImage::Format_ARGB32_Premultiplied);
  // A grey ground makes transparent parts and the half-transparent "High" swatch visible in the
  // comparison.
  sheet.fill(QColor(230, 230, 230));
  QPainter painter(&sheet);
  qint32 x = 4;
  // x advances per item and is not reset per layer, so all pictures stand in one row.
  for (qint32 l = 0; l < Legend.Layers.size(); ++l)
    for (qint32 i = 0; i < Legend.Layers.at(l).Items.size(); ++i, x += 48)
      painter.drawImage(x, 4, Legend.GetLegendPicture(l, i));
  painter.end();
  EXPECT_TRUE(MatchesReference(sheet, "map_legend_symbols", 0.002, 24));
}

}  // namespace
