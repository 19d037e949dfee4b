// The cross section's overview map in the editor: its extent, the pixels of objects, feet
// and vertices, what it draws where, and zooming with the bars and the wheel.

#include <gtest/gtest.h>

#include <limits>

#include "../elements/element_fixtures.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_params.h"
#include "graphics/elements/section_params.h"
#include "drawing/device_context.h"
#include "graphics/sections/cross_sections.h"
#include "support/gui_test_main.h"
#include "support/preview_zoom_cases.h"
#include "support/reference_images.h"

namespace {

// The ID PRJ001 is the one the tests pass to AddPoint, together with an object number, to tie a
// vertex to an object added through Add.
std::unique_ptr<TVClass_ProjectParams> Project() {
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("PRJ001"));
  params->SetPrjDatabaseName(QStringLiteral("a"));
  return params;
}

// Each call builds its own project, and that temporary lives only until the return statement has
// finished. The returned pointer is used for the object's results later on, while the project is
// already gone.
TVClass_SectionObject* Add(TVClass_Section& ASection, qint16 AId, double AX, double AY, const char* AName) {
  TObjectLOCRegistry row;
  row.XCOORD = AX;
  row.YCOORD = AY;
  row.LONGNAME = QString::fromUtf8(AName);
  return ASection.AddSectionObject(*Project(), AId, row, QString::fromUtf8(AName));
}

// Dropping the Select entries lets an expected list name the drawn figures and texts alone, so a
// changed pen, brush or font selection doesn't break it. The order of the remaining calls is kept.
QStringList Figures(const QStringList& ACalls) {
  QStringList out;
  for (const QString& c : ACalls)
    if (!c.startsWith(QLatin1String("Select"))) out << c;
  return out;
}

}  // namespace

TEST(SectionOverviewMap, TheExtentHoldsObjectsAndVerticesWithATenthOfTheWidthAround) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  // Nothing without objects.
  section->MinSectionXCoord = 7;
  section->CalcMap();
  EXPECT_EQ(section->FMaxExtend, 0);

  // One object: a 100 x 100 box around it, then 10 on every side.
  Add(*section, 1, 1000, 2000, "B1");
  // With a single object the width would be 0, so the box supplies it: 1000 - 50 - 10 = 940 and
  // 1000 + 50 + 10 = 1060.
  section->CalcMap();
  EXPECT_DOUBLE_EQ(section->MinSectionXCoord, 940);
  EXPECT_DOUBLE_EQ(section->MaxSectionXCoord, 1060);
  EXPECT_DOUBLE_EQ(section->MinSectionYCoord, 1940);
  EXPECT_DOUBLE_EQ(section->MaxSectionYCoord, 2060);
  EXPECT_DOUBLE_EQ(section->FMaxExtend, 100);

  // The line's vertices widen it; the margin comes from the width (250 / 10 = 25) alone.
  Add(*section, 2, 1200, 2010, "B2");
  // The vertex lies west and north of both objects, so it moves the minimum x to 950 and the
  // maximum y to 2100. The height is then 100, and a margin taken from it would be 10 instead of
  // the expected 25.
  section->SectionPoints()->AddPoint(950, 2100, 0, 0, QString(), -1);
  section->CalcMap();
  EXPECT_DOUBLE_EQ(section->FMaxExtend, 200);  // objects only: 1000..1200
  EXPECT_DOUBLE_EQ(section->MinSectionXCoord, 950 - 25);
  EXPECT_DOUBLE_EQ(section->MaxSectionXCoord, 1200 + 25);
  EXPECT_DOUBLE_EQ(section->MinSectionYCoord, 2000 - 25);
  EXPECT_DOUBLE_EQ(section->MaxSectionYCoord, 2100 + 25);
}

TEST(SectionOverviewMap, PixelsOfObjectsFeetAndVerticesInBothHemispheres) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObject* o = Add(*section, 1, 150, 130, "B1");
  section->SectionPoints()->AddPoint(100, 100, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(300, 100, 0, 0, QString(), -1);
  // This call has to come before the pixel cases: it finds the object's foot on the line, here
  // (150, 100), which MapVIX and MapVIY later show in pixels. The assertions stop the test if
  // there is no foot to convert.
  ASSERT_TRUE(section->CheckVerticalIntersection(*o));
  ASSERT_EQ(o->PositionType(), spt_projection);

  // Expected pixels for x measured from 100, and y measured down from 200 in the north or up from
  // 0 in the south. At scale 2 the object (150, 130) gives x 50 / 2 = 25 and y 70 / 2 = 35, or 130
  // / 2 = 65 in the south. The foot and the vertices lie at y 100, halfway, so only the object
  // shows the flip. At scale 4, 12.5 becomes 12 and 17.5 becomes 18.
  struct TCase {
    const char* Name;
    bool South;
    double Scale;
    QPoint Object, Foot, Vertex;
  } cases[] = {
      {"north up", false, 2, {25, 35}, {25, 50}, {0, 50}},
      {"southern hemisphere", true, 2, {25, 65}, {25, 50}, {0, 50}},
      {"halves to even", false, 4, {12, 18}, {12, 25}, {0, 25}},
  };
  for (const TCase& c : cases) {
    section->SectionParams()->SetSouthernHemisphere(c.South);
    section->CalcMapObjectsCoords(100, 0, 0, 200, c.Scale);
    EXPECT_EQ(QPoint(o->MapPapX, o->MapPapY), c.Object) << c.Name;
    EXPECT_EQ(QPoint(o->MapVIX, o->MapVIY), c.Foot) << c.Name;
    const TVClass_SectionPoint* p = section->SectionPoints()->Point(0);
    EXPECT_EQ(QPoint(p->PapX, p->PapY), c.Vertex) << c.Name;
  }
  // A vertex without a computable position is marked; the next still gets its own.
  section->SectionPoints()->AddPoint(std::numeric_limits<double>::quiet_NaN(), 100, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(120, 100, 0, 0, QString(), -1);
  section->SectionParams()->SetSouthernHemisphere(false);
  section->CalcMapObjectsCoords(100, 0, 0, 200, 2);
  EXPECT_EQ(section->SectionPoints()->Point(2)->PapX, std::numeric_limits<qint32>::max());
  EXPECT_EQ(section->SectionPoints()->Point(2)->PapY, std::numeric_limits<qint32>::max());
  EXPECT_EQ(section->SectionPoints()->Point(3)->PapX, 10);
  // A scale of 0 leaves no computable position either, so the vertex that had pixel 10 a moment
  // ago now gets the marker as well.
  section->CalcMapObjectsCoords(100, 0, 0, 200, 0);
  EXPECT_EQ(section->SectionPoints()->Point(3)->PapX, std::numeric_limits<qint32>::max());
}

TEST(SectionOverviewMap, DrawsTheFrameObjectsOnTheCanvasOnlyAndTheWholeLine) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  // 240 x 140 pixels: 200 x 100 for a 120 x 120 extent gives 1.2 world units per pixel.
  section->MinSectionXCoord = 0;
  section->MaxSectionXCoord = 120;
  section->MinSectionYCoord = 0;
  section->MaxSectionYCoord = 120;
  TVRecordingDeviceContext dc;
  dc.SetRecord(&dc.Calls);
  TPreviewPaintBox map{dc, 240, 140, {}};
  // The larger ratio decides, so that the whole extent fits: 120 / 100 = 1.2 against 120 / 200 =
  // 0.6. The square then takes 120 / 1.2 = 100 pixels, from 20 to 120 both ways.
  section->DrawMapFrame(20, 20, map);
  EXPECT_DOUBLE_EQ(section->MapScreenScale, 1.2);
  EXPECT_EQ(Figures(dc.Calls), QStringList{QStringLiteral("Rectangle 20,20,120,120")});
  section->MapScaleFactor = 2;
  section->DrawMapFrame(20, 20, map);
  EXPECT_DOUBLE_EQ(section->MapScreenScale, 0.6);

  // Objects at pixels (inside), (0, y) on the border and past the right edge.
  section->MapScaleFactor = 1;
  // DrawMapFrame overwrites this scale, so it is set by hand only after the frame calls. At 1 a
  // pixel equals a world unit, with y counted down from the maximum: 120 - 60 = 60.
  section->MapScreenScale = 1;
  Add(*section, 1, 30, 60, "Inside");
  Add(*section, 2, 0, 60, "Border");
  Add(*section, 3, 400, 60, "Outside");
  Add(*section, 4, 50, 60, "");
  // This vertex names object 1 and stands on it, so the line view draws no square of its own for
  // it. The next one is free, and its pixel is (500, 120 + 300 = 420), far off the canvas.
  section->SectionPoints()->AddPoint(30, 60, 0, 0, QStringLiteral("PRJ001"), 1);
  section->SectionPoints()->AddPoint(500, -300, 0, 0, QString(), -1);
  dc.Calls.clear();
  section->DrawMapObjects(0, 0, map);
  // The circle reaches 3 pixels to each side of the object's pixel, and the name starts 7 to the
  // left and 16 above. The object at x 0 is left out because the border doesn't count as inside.
  // An empty name gives a circle without a text.
  EXPECT_EQ(Figures(dc.Calls), (QStringList{QStringLiteral("Ellipse 27,57,33,63"),
                                            QStringLiteral("TextOut 23,44 Inside"),
                                            QStringLiteral("Ellipse 47,57,53,63")}))
      << dc.Calls.join('\n').toStdString();

  // The line view also marks free vertices wherever they are and draws the line through all.
  dc.Calls.clear();
  section->DrawMapObjectsLine(0, 0, map);
  const QStringList figures = Figures(dc.Calls);
  EXPECT_TRUE(figures.contains(QStringLiteral("Rectangle 497,417,503,423"))) << figures.join('\n').toStdString();
  EXPECT_FALSE(figures.contains(QStringLiteral("Rectangle 27,57,33,63")));
  // Two vertices make one segment, so a single LineTo shows that the line isn't cut at the canvas
  // edge.
  EXPECT_EQ(figures.filter(QStringLiteral("LineTo")).size(), 1);

  // A canvas of 40 pixels or less draws nothing.
  dc.Calls.clear();
  // The width alone is enough to suppress drawing here, since the height of 140 is above the
  // limit.
  TPreviewPaintBox tiny{dc, 40, 140, {}};
  section->DrawMapFrame(0, 0, tiny);
  section->DrawMapObjects(0, 0, tiny);
  section->DrawMapObjectsLine(0, 0, tiny);
  EXPECT_TRUE(Figures(dc.Calls).isEmpty());
}

TEST(SectionOverviewMap, ZoomKeepsThePointUnderTheMouseWithinItsBounds) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  // The shared cases hand over a start factor, a tool and a mouse position, and get the new factor
  // back. The bars are passed by reference, so the positions MapZoom sets reach the cases too.
  ExpectPreviewZoomCases([&](qint32 AFactor, quint8 ATool, const QPoint& AMouse, TPreviewScrollBar& AHor,
                             TPreviewScrollBar& AVer) {
    section->MapScaleFactor = AFactor;
    section->MapZoom(TSectionMapToolType(ATool), AMouse, AHor, AVer);
    return section->MapScaleFactor;
  });

  // The wheel: only over the canvas (left and top inclusive), zooming about the map point.
  TVRecordingDeviceContext dc;
  TPreviewPaintBox map{dc, 200, 100, {500, 300}};
  TPreviewScrollBar hor{0, 1000}, ver{0, 1000};
  section->MapScaleFactor = 1;
  // The map point is the mouse position plus the bar position less a border of 20: 5 + 30 - 20 =
  // 15 and 5 + 40 - 20 = 25.
  EXPECT_EQ(section->ClientMousePosToMap({5, 5}, TPreviewScrollBar{30, 100}, TPreviewScrollBar{40, 100}),
            QPoint(15, 25));
  // The canvas covers x 500 to 699 and y 300 to 399 on the screen. Each point misses it by a
  // single pixel on one side, and the factor must stay as it was.
  for (const QPoint outside : {QPoint(499, 350), QPoint(700, 350), QPoint(600, 400), QPoint(600, 299)}) {
    EXPECT_FALSE(section->CheckMouseWheel(map, TSectionMapToolType::ZoomIn, outside, hor, ver));
    EXPECT_EQ(section->MapScaleFactor, 1);
  }
  EXPECT_TRUE(section->CheckMouseWheel(map, TSectionMapToolType::ZoomIn, QPoint(500, 300), hor, ver));
  EXPECT_EQ(section->MapScaleFactor, 2);
  // The client point (0, 0) is map point (-20, -20): the bars would go below 0.
  EXPECT_EQ(hor.Position, 0);
  // The client point is (120, 70), and with both bars at 0 the map point is (100, 50). Doubling
  // the factor moves it to (200, 100), so the bars go to 200 + 20 - 120 = 100 and 100 + 20 - 70 =
  // 50 to keep it under the mouse.
  EXPECT_TRUE(section->CheckMouseWheel(map, TSectionMapToolType::ZoomIn, QPoint(620, 370), hor, ver));
  EXPECT_EQ(section->MapScaleFactor, 4);
  EXPECT_EQ(hor.Position, 100);
  EXPECT_EQ(ver.Position, 50);
}

TEST(SectionOverviewMap, ALineViewDrawsAsLookedAt) {
  InitElementTests();
  auto section = TVClass_Section::CreateRoot();
  TVClass_SectionObject* a = Add(*section, 1, 1000, 1000, "West");
  Add(*section, 2, 1400, 1150, "Off the line");
  TVClass_SectionObject* c = Add(*section, 3, 1800, 1100, "East");
  section->SectionPoints()->AddPoint(1000, 1000, 0, 0, QStringLiteral("PRJ001"), 1);
  section->SectionPoints()->AddPoint(1400, 1000, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(1800, 1100, 0, 0, QStringLiteral("PRJ001"), 3);
  // The outer objects are themselves vertices of the line and are set as direct, while the middle
  // one stands beside it and gets a foot from CheckVerticalIntersection. The picture thus holds
  // both kinds of object and a free vertex.
  a->SetPositionType(spt_direct);
  c->SetPositionType(spt_direct);
  ASSERT_TRUE(section->CheckVerticalIntersection(*section->SectionObjects()->Object(1)));
  // The order matters from here on: CalcMap sets the extent, DrawMapFrame derives the screen scale
  // from it, and DrawMapObjectsLine places its figures by that scale.
  section->CalcMap();
  TVImageDeviceContext dc(320, 200);
  TPreviewPaintBox map{dc, 320, 200, {}};
  section->ClearMap(map);
  // An editor's small canvas font, its texts over the drawing.
  TDCFont font;
  font.lfHeight = -11;
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  // With a null brush the rectangles and ellipses are drawn as outlines, so they don't cover what
  // lies beneath them.
  dc.SelectBrush(TDCBrush::Null());
  section->DrawMapFrame(20, 20, map);
  section->DrawMapObjectsLine(20, 20, map);
  EXPECT_TRUE(MatchesReference(dc.TakeImage(), "section_overview_map", 0.01, 24));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
