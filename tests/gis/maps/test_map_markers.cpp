// The nine markers of a map: filling and freeing them, their screen rectangles on the
// map's viewer, the hit test and their drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "map_layers_fixture.h"

namespace {

// Runs the marker manager of a rendered map through its whole cycle: filling indexes, freeing
// them, locating markers on screen, hit testing and painting. Positions are kept in map
// coordinates, while hit test and drawing work in pixels of the map's viewer, so SetUp renders the
// map before it takes the manager. The manager belongs to the map; the fixture holds just a plain
// pointer to it.
class MapMarkers : public MapLayersSuite {
 protected:
  void SetUp() override {
    MapLayersSuite::SetUp();
    Render();
    Markers = Map->MarkerManager();
    ASSERT_NE(Markers, nullptr);
  }
  TEGISMarkerManager* Markers = nullptr;
};

TEST_F(MapMarkers, NineMarkersFillTheFreeIndexesInOrder) {
  const qint32 repaints = Viewer.TopmostInvalidations();
  for (qint32 i = 0; i < 9; ++i) EXPECT_EQ(Markers->AddNextFree(QPointF(i * 10, 5)), i);
  // One repaint of the topmost layer for each marker added. The refused tenth marker below must
  // not add another.
  EXPECT_EQ(Viewer.TopmostInvalidations(), repaints + 9);
  EXPECT_FALSE(Markers->HasFreeMarker());
  EXPECT_EQ(Markers->AddNextFree(QPointF(1, 1)), -1);
  EXPECT_EQ(Markers->GetMarkerPos(8), QPointF(80, 5));
  EXPECT_EQ(Viewer.TopmostInvalidations(), repaints + 9);

  // Freeing an index in the middle shows that the next marker reuses the gap.
  Markers->DeleteMarker(3);
  EXPECT_FALSE(Markers->IsActive(3));
  EXPECT_TRUE(Markers->HasFreeMarker());
  // A screen point goes in map coordinates.
  EXPECT_EQ(Markers->AddNextFree(QPoint(25, 40)), 3);
  // The view is 100 pixels high and screen rows count downwards, so row 40 is map y 100 - 40 = 60.
  EXPECT_EQ(Markers->GetMarkerPos(3), QPointF(25, 60));

  // Indexes outside 0 to 8 do nothing and answer neutral values.
  for (qint32 bad : {-1, 9}) {
    Markers->SetMarker(bad, QPointF(7, 7));
    Markers->DeleteMarker(bad);
    EXPECT_FALSE(Markers->IsActive(bad));
    EXPECT_EQ(Markers->GetMarkerPos(bad), QPointF());
    EXPECT_EQ(Markers->GetMarkerScreenPos(bad), QPoint());
  }
  Markers->SetMarker(0, QPointF(50, 50));
  EXPECT_EQ(Markers->GetMarkerPos(0), QPointF(50, 50));
}

TEST_F(MapMarkers, AManagerWithoutMapSetsNothing) {
  TEGISMarkerManager loose;
  EXPECT_EQ(loose.AddNextFree(QPointF(1, 1)), -1);
  EXPECT_EQ(loose.AddNextFree(QPoint(1, 1)), -1);
  loose.SetMarker(0, QPointF(1, 1));
  EXPECT_FALSE(loose.IsActive(0));
  EXPECT_EQ(loose.MarkerHitTest(QPoint(0, 0)), -1);
}

TEST_F(MapMarkers, TheHitTestCoversThe32PixelsAboveAndRightOfThePosition) {
  Markers->SetMarker(0, QPointF(40, 50));  // screen (40, 50): rectangle (40, 18) to (72, 50)
  Markers->SetMarker(1, QPointF(50, 40));  // screen (50, 60): rectangle (50, 28) to (82, 60)
  Markers->SetMarker(2, QPointF(0, 0));
  Markers->DeleteMarker(2);
  // The position is the rectangle's lower left corner, so its top is 50 - 32 = 18.
  EXPECT_EQ(Markers->GetMarkerScreenPos(0), QPoint(40, 18));
  EXPECT_EQ(Markers->GetMarkerScreenPos(2), QPoint());
  struct Case {
    QPoint Point;
    qint32 Marker;
  };
  // Right and bottom edges are exclusive: x 72 already misses marker 0 and hits marker 1. The last
  // point lies where the deleted marker 2 stood.
  for (const Case& c : {Case{{40, 18}, 0}, Case{{71, 49}, 0}, Case{{55, 30}, 0},  // overlap: the lower index
                        Case{{72, 30}, 1}, Case{{60, 59}, 1}, Case{{82, 30}, -1}, Case{{60, 60}, -1},
                        Case{{39, 20}, -1}, Case{{5, 95}, -1}})
    EXPECT_EQ(Markers->MarkerHitTest(c.Point), c.Marker) << c.Point.x() << "," << c.Point.y();
}

TEST_F(MapMarkers, ActiveMarkersAreDrawnWithTheirPinPictures) {
  ASSERT_EQ(Markers->Bitmaps().size(), 9);
  ASSERT_EQ(Markers->ImageList().size(), 9);
  EXPECT_EQ(Markers->Bitmaps()[0].size(), QSize(32, 32));
  Markers->SetMarker(4, QPointF(10, 40));  // rectangle (10, 28) to (42, 60)
  QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The block ends the painter before the picture's pixels are read.
    QPainter painter(&picture);
    Markers->RedrawMarkers(painter);
  }
  const QImage expected = Markers->Bitmaps()[4].convertToFormat(QImage::Format_ARGB32_Premultiplied);
  qint32 opaque = 0;
  for (qint32 y = 0; y < 32; ++y)
    for (qint32 x = 0; x < 32; ++x) opaque += qAlpha(expected.pixel(x, y)) == 255;
  // Without enough opaque pixels, a blank pin would equal the transparent canvas and the
  // comparison would prove nothing.
  EXPECT_GT(opaque, 50);
  EXPECT_EQ(picture.copy(10, 28, 32, 32), expected);
  // Nothing outside the marker's rectangle.
  for (const QPoint p : {QPoint(9, 40), QPoint(42, 40), QPoint(20, 27), QPoint(20, 60)})
    EXPECT_EQ(qAlpha(picture.pixel(p)), 0) << p.x() << "," << p.y();
}

}  // namespace
