// The polyline element: closed and open drawing, its extent, export and stored form,
// moving and resizing, scaling with its group and the vertex editing.

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "element_fixtures.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

namespace {

// Builds polylines from short vertex lists and checks them through three kinds of output: the
// calls a recording device collects, the pixels of an image device and the items written into an
// export group. Figures and Exported turn such output into strings, so expected results are
// compared as literal text. Most polylines come from Poly, which leaves them with a red outline
// and an extent that matches their vertices. The fixture supplies the palettes and the sign
// registry that live as globals, and takes them down again after each test.
constexpr quint32 Red = 0x0000FF, Green = 0x00FF00, White = 0xFFFFFF;
// The constants keep red in the lowest byte, whereas a QRgb keeps it above green and blue. Without
// the conversion, Red would compare equal to a blue pixel.
QRgb Pixel(quint32 AColor) { return ColorFromRef(AColor).rgb(); }

// Palettes and registry are global, so each test gets fresh ones and changes to them do not carry
// over. The temporary directory is a member and therefore outlives TearDown, which releases the
// registry that was given its path.
class DrawPolyLine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    // QTemporaryDir gives its path without a trailing separator, so one is appended here.
    SignRegistry = std::make_unique<TSGN_SgnReg>(dir.path() + QLatin1Char('/'));
    // Registers the default library under the name that the vector sign cases pass to
    // SetVectorSign.
    SignRegistry->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the registry goes while the palettes still exist.
    SignRegistry.reset();
    FreeGlobalPalettes();
  }
  // A polyline of the points with a red outline.
  static std::unique_ptr<TVClass_DrawPolyLine> Poly(std::initializer_list<QPoint> APoints) {
    auto e = TVClass_DrawPolyLine::CreateRoot();
    for (const QPoint& p : APoints) e->PolyPoints()->AddSimplePoint(p);
    TVClass_Line* line = e->OutLine();
    line->SetStyle(1);
    line->SetColor(qint32(Red));
    // The extent is derived from the vertices, so this must come after the last point has been
    // added.
    e->SetExtention();
    return e;
  }
  static QList<QPoint> Vertices(const TVClass_DrawPolyLine& E) { return E.PolyPoints()->Points(); }
  // The figure calls a drawing records.
  static QStringList Figures(TVClass_DrawPolyLine& E, TVL_DestType ADest = VLDT_Screen) {
    // The null export group sends the output to the recorder. The result lists polygons before
    // polylines whatever the order of drawing. A caller that expects exactly one entry thereby
    // also rules out that both a closed and an open figure were drawn.
    TRecordingDC rec;
    TVL_DrawOptions options;
    options.OutDest = ADest;
    E.DrawToDevice(&rec.DC, nullptr, TWO_System(), options);
    return rec.Named(QStringLiteral("Polygon")) + rec.Named(QStringLiteral("Polyline"));
  }
  QTemporaryDir dir;
};

// The top side runs along y = 20 and the last vertex is the lowest point. The sampled pixels below
// are worked out from these coordinates.
const std::initializer_list<QPoint> kTriangle = {{20, 20}, {180, 20}, {100, 120}};

// Whether the figure closes is not stored but follows from the sign and the number of vertices. A
// white background or vector sign 0 on white does not count as filling; a coloured background or a
// main sign other than the empty one does. The last row shows that two vertices stay open even
// with a filling sign.
TEST_F(DrawPolyLine, AFillingSignClosesAPolylineOfMoreThanTwoVertices) {
  struct TCase {
    const char* Name;
    std::function<void(TVClass_GraphicSign&)> Sign;
    bool TwoPoints;
    bool Closed;
  };
  const TCase cases[] = {
      {"no sign, white", [](TVClass_GraphicSign&) {}, false, false},
      {"vector sign 0 on white", [](TVClass_GraphicSign& s) { s.SetVectorSign(QStringLiteral("VARDDEF"), 0, 0, qint32(White), 0); }, false, false},
      {"a coloured background", [](TVClass_GraphicSign& s) { s.GetColors()->SetBackColor(qint32(Green)); }, false, true},
      {"main sign 2", [](TVClass_GraphicSign& s) { s.GetSignDefs()->MainSign(1)->SetIndex(2); }, false, true},
      {"two points, coloured", [](TVClass_GraphicSign& s) { s.GetColors()->SetBackColor(qint32(Green)); }, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto e = c.TwoPoints ? Poly({{20, 20}, {180, 20}}) : Poly(kTriangle);
    // The sign is changed after the polyline is built, so the answer has to come from its current
    // state.
    c.Sign(*e->SignOutLine()->GetSign());
    EXPECT_EQ(e->IsClosed(), c.Closed);
    EXPECT_EQ(e->ATTRIBUTES_GetType(), c.Closed ? 1 : 2);
    const QStringList figures = Figures(*e);
    // Must stop the test on failure, because the next check reads the first entry.
    ASSERT_EQ(figures.size(), 1) << figures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(figures[0].startsWith(c.Closed ? QStringLiteral("Polygon ") : QStringLiteral("Polyline ")));
  }
}

TEST_F(DrawPolyLine, AClosedPolylineIsFilledAndAnOpenOneOnlyOutlined) {
  // At y = 50 the triangle reaches from x = 44 to x = 156, so (100, 50) lies well clear of the
  // outline.
  const auto inside = [](const QImage& I) { return I.pixel(100, 50); };
  // A brush sign fills the polygon.
  auto closed = Poly(kTriangle);
  closed->SignOutLine()->SetBrushSign(1, qint32(Green));
  {
    TVImageDeviceContext dc(200, 140);
    TVL_DrawOptions options;
    closed->DrawToDevice(&dc, nullptr, TWO_System(), options);
    const QImage img = dc.TakeImage();
    EXPECT_EQ(inside(img), Pixel(Green));
    EXPECT_EQ(img.pixel(100, 20), Pixel(Red));
    // At y = 100 the left side is at x = 84, so (30, 100) is outside and must keep the white
    // ground of the image.
    EXPECT_EQ(img.pixel(30, 100), Pixel(White));
  }
  // An open one with a vector sign of the empty sign on white leaves the picture
  // below as it is, on the screen as on the printer.
  auto open = Poly(kTriangle);
  open->SignOutLine()->GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), 0, 0, qint32(White), 0);
  for (TVL_DestType dest : {VLDT_Screen, VLDT_Printer}) {
    SCOPED_TRACE(testing::Message() << "destination " << dest);
    // The green ground makes an unwanted white fill visible. On a white one, an interior painted
    // white could not be told from an untouched one.
    TVImageDeviceContext dc(200, 140, Green);
    TVL_DrawOptions options;
    options.OutDest = dest;
    open->DrawToDevice(&dc, nullptr, TWO_System(), options);
    const QImage img = dc.TakeImage();
    EXPECT_EQ(inside(img), Pixel(Green));
    EXPECT_EQ(img.pixel(100, 20), Pixel(Red));
    // The closing side from the last vertex back to the first is not drawn.
    EXPECT_EQ(img.pixel(60, 70), Pixel(Green));
  }
}

TEST_F(DrawPolyLine, TheExtentFollowsTheVerticesAndAThinOneKeepsTheMinimum) {
  // The expected minimum follows the global WorldTwoPixels and falls back to 2 when that is not
  // positive, so the test does not depend on its current value.
  const qint32 m = WorldTwoPixels > 0 ? WorldTwoPixels : 2;
  auto e = Poly({{100, 200}, {400, 50}, {250, 300}});
  // Width and height are plain differences of the outer coordinates: 400 - 100 = 300 and 300 - 50
  // = 250, with no extra unit for an inclusive edge.
  EXPECT_EQ(e->Basic()->ElementRectangle(), QRect(100, 50, 300, 250));
  EXPECT_EQ(e->ExtR, RectLTRB(100, 50, 400, 300));
  // A horizontal line: the minimum height above and below its position.
  auto flat = Poly({{100, 200}, {400, 200}});
  EXPECT_EQ(flat->Basic()->YWide(), m);
  // The minimum is applied on both sides of the line, so ExtR is 2 * m high although YWide reports
  // only m. The upright line below does the same with its width.
  EXPECT_EQ(flat->ExtR, RectLTRB(100, 200 - m, 400, 200 + m));
  auto upright = Poly({{100, 200}, {100, 500}});
  EXPECT_EQ(upright->Basic()->XWide(), m);
  EXPECT_EQ(upright->ExtR, RectLTRB(100 - m, 200, 100 + m, 500));
}

TEST_F(DrawPolyLine, NamesCountTheVertices) {
  auto e = TVClass_DrawPolyLine::CreateRoot();
  // The y value alternates between 0 and 10, which makes a zigzag of twelve distinct vertices.
  for (qint32 i = 0; i < 12; ++i) e->PolyPoints()->AddSimplePoint(i * 10, i % 2 * 10);
  EXPECT_EQ(e->GetObjName(), QStringLiteral("Polygon (12)"));
  EXPECT_EQ(e->GetUserClassName(), QStringLiteral("Polygon"));
  // A name given to the element takes the place of the class name. Before that, only GetObjName
  // carries the vertex count.
  e->Basic()->SetElementName(QStringLiteral("Pond"));
  EXPECT_EQ(e->GetUserClassName(), QStringLiteral("Pond"));
  EXPECT_EQ(e->Basic()->Ident(), VLOT_DrawPolyLine);
  EXPECT_EQ(e->TreeViewUI_DefaultClass(), e->SignOutLine()->GetSign()->GetSignDefs());
  EXPECT_TRUE(e->KeepInSectionBreakOff());
}

// Every value set here differs from what a plain polyline has, so a value lost in storing shows up
// after loading. PointAt counts from 0, so the break flag sits on the second vertex.
TEST_F(DrawPolyLine, TheStoredFormKeepsVerticesCurveAndSign) {
  auto e = Poly(kTriangle);
  e->PolyPoints()->PointAt(1)->SetUnstetig(true);
  e->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  e->PolyCurve()->SetSplineQuality(8);
  e->SignOutLine()->SetBrushSign(3, qint32(Green));
  auto loaded = Reloaded(*e);
  EXPECT_EQ(Vertices(*loaded), Vertices(*e));
  EXPECT_TRUE(loaded->PolyPoints()->PointAt(1)->Unstetig());
  EXPECT_EQ(loaded->CurrentCurveType(), tgpdt_bezier);
  EXPECT_EQ(loaded->CurrentCurveQuality(), 8);
  EXPECT_EQ(loaded->SignOutLine()->GetSign()->MainSignIndex(), 3);
  EXPECT_EQ(loaded->Basic()->Ident(), VLOT_DrawPolyLine);
  // A straight polyline has no quality.
  loaded->PolyCurve()->SetPolyCurveType(tgpdt_linear);
  // The quality reads as 0 for a straight polyline although 8 was loaded just before. Code that
  // needs a quality has to look at the curve type first.
  EXPECT_EQ(loaded->CurrentCurveQuality(), 0);
}

// The export items below a parent, as "kind points", blocks with their items.
QStringList Exported(const TV_Vardok* AParent) {
  QStringList out;
  // The lookup takes a non-const parent; the cast only serves that call, and nothing is changed
  // here.
  const TVClass_GrfExpElements* elements = GrfExpElementsOf(const_cast<TV_Vardok*>(AParent));
  for (qint32 i = 0; elements && i < elements->Count(); ++i) {
    TV_Vardok* e = elements->CollectionItemClass(i);
    if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(e)) {
      // The inner entries are joined without a separator, which is why an expected text reads
      // "hatch 3line closed 3".
      out << QStringLiteral("block") + Exported(g).join(QString()).prepend(QLatin1Char('[')) + QLatin1Char(']');
      continue;
    }
    auto* x = dynamic_cast<TVClass_GrfExpElement*>(e);
    // Items that are neither a group nor an export element are left out of the list.
    if (!x) continue;
    QString kind = dynamic_cast<TVClass_GrfExpHatch*>(e) ? QStringLiteral("hatch") : QStringLiteral("line");
    // Only an outline can be marked closed; a hatch is listed by its kind and point count alone.
    if (auto* o = dynamic_cast<TVClass_GrfExpOutLine*>(e); o && o->Closed) kind += QStringLiteral(" closed");
    out << QStringLiteral("%1 %2").arg(kind).arg(x->GrfExpBaseInfo()->XYPointsCount());
  }
  return out;
}

TEST_F(DrawPolyLine, ExportWritesTheHatchOfAClosedPolylineAndItsOutline) {
  auto closed = Poly(kTriangle);
  closed->SignOutLine()->SetBrushSign(1, qint32(Green));
  closed->Basic()->SetLayer(3);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TVL_DrawOptions options;
  // With no device and a group instead, the same drawing call writes export items. Hatch and
  // outline of one closed polyline arrive together in a block.
  closed->DrawToDevice(nullptr, root.get(), TWO_System(), options);
  EXPECT_EQ(Exported(root.get()), QStringList{"block[hatch 3line closed 3]"});
  // An open one writes its outline only, and a curve its evaluated points.
  auto open = Poly(kTriangle);
  open->PolyCurve()->SetPolyCurveType(tgpdt_spline);
  open->PolyCurve()->SetSplineQuality(5);
  root = TVClass_GrfExpGroup::CreateRoot();
  open->DrawToDevice(nullptr, root.get(), TWO_System(), options);
  const QStringList items = Exported(root.get());
  ASSERT_EQ(items.size(), 1);
  EXPECT_TRUE(items[0].startsWith(QStringLiteral("line ")));
  // The number after "line " is the point count. For a closed outline the rest would read "closed
  // 3", which converts to 0, so this check also fails if the polyline was closed by mistake.
  EXPECT_GT(items[0].section(QLatin1Char(' '), 1).toInt(), 3);
}

// Corners 1 and 3 move the left edge, 2 and 4 the right one; 2 moves the top and 4 the bottom.
// Each direction scales separately about the edge that stays. For corner 2 dragged down by 200,
// the height shrinks from 1000 to 800, a factor of 0.8 about y = 1000, so y = 500 becomes 1000 -
// 500 * 0.8 = 600.
TEST_F(DrawPolyLine, DraggingACornerScalesTheVerticesAboutTheOppositeEdges) {
  struct TCase {
    quint8 Corner;
    QPoint By;
    QList<QPoint> Result;
  };
  // 1000 x 1000 from (0, 0).
  const TCase cases[] = {
      // A left corner dragged by -100: 1.1 about the right edge.
      {1, {-100, 0}, {{-100, 0}, {1000, 500}, {450, 1000}}},
      {3, {-100, 0}, {{-100, 0}, {1000, 500}, {450, 1000}}},
      // A right corner by 100: 1.1 about the left edge; a bottom corner by -500: 0.5 about the top.
      {4, {100, -500}, {{0, 0}, {1100, 250}, {550, 500}}},
      {2, {0, 200}, {{0, 200}, {1000, 600}, {500, 1000}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Corner));
    // CornerMove changes the vertices in place, so each case starts from a new polyline.
    auto e = Poly({{0, 0}, {1000, 500}, {500, 1000}});
    e->CornerMove(nullptr, c.Corner, false, c.By.x(), c.By.y(), 0);
    EXPECT_EQ(Vertices(*e), c.Result);
    // The extent follows the vertices.
    QRect r;
    e->PolyPoints()->CalculateExtention(r);
    EXPECT_EQ(e->ExtR, r);
  }
  // The rubber band draws the same transformed vertices.
  auto e = Poly({{0, 0}, {1000, 500}, {500, 1000}});
  TRecordingDC rec;
  // Same corner and distance as the first case. The band works on transformed copies: the vertices
  // moved below still start from their old places.
  e->DrawFaks(&rec.DC, 0, TWO_System(), 1, -100, 0);
  EXPECT_EQ(rec.Named(QStringLiteral("Polyline")), QStringList{"Polyline -100,0 1000,500 450,1000"});
  // Moving moves every vertex.
  e->MoveBy(10, -20);
  EXPECT_EQ(Vertices(*e), (QList<QPoint>{{10, -20}, {1010, 480}, {510, 980}}));
  EXPECT_EQ(e->Basic()->XPos(), 10);
}

TEST_F(DrawPolyLine, ScalingWithTheGroupMapsTheVerticesIntoTheNewRectangle) {
  auto group = TVClass_GraphicGroup::CreateRoot();
  group->SetElementRectangle(QRect(100, 100, 1000, 1000));
  auto* e = group->GroupObjects()->AddClassToCollection<TVClass_DrawPolyLine>();
  for (const QPoint& p : {QPoint(100, 100), QPoint(600, 300), QPoint(1100, 1100)}) e->PolyPoints()->AddSimplePoint(p);
  e->SetExtention();
  // The old rectangle comes from the group. Horizontally 1000 units shrink to 500, so x = 600
  // becomes 200 + 500 * 0.5 = 450; vertically 1000 grow to 2000, so y = 300 becomes 100 + 200 * 2
  // = 500.
  e->ScaleToNewGroupSize(RectLTRB(200, 100, 700, 2100));
  EXPECT_EQ(Vertices(*e), (QList<QPoint>{{200, 100}, {450, 500}, {700, 2100}}));
  // A group without width has nothing to scale from: the vertices stay.
  group->SetElementRectangle(QRect(100, 100, 0, 1000));
  e->ScaleToNewGroupSize(RectLTRB(0, 0, 500, 500));
  EXPECT_EQ(Vertices(*e), (QList<QPoint>{{200, 100}, {450, 500}, {700, 2100}}));
  // Outside a group nothing happens either.
  auto alone = Poly(kTriangle);
  alone->ScaleToNewGroupSize(RectLTRB(0, 0, 10, 10));
  EXPECT_EQ(Vertices(*alone), QList<QPoint>(kTriangle));
}

// ActSelPunkt counts from 1 and 0 means that no vertex is selected, while PointAt and GetPoint
// count from 0. The steps build on each other, so their order matters.
TEST_F(DrawPolyLine, VerticesAreFoundMovedInsertedAndDeleted) {
  auto e = Poly({{0, 0}, {1000, 0}, {1000, 1000}});
  // Picking: within the handle size of 3 pixels (world units here).
  QPoint mouse(1002, 997);
  // The mouse is 2 and 3 units off the last vertex, still within the handle. The call overwrites
  // the position with that of the vertex it found.
  ASSERT_TRUE(e->FoundSelKnoten(mouse, TWO_System()));
  EXPECT_EQ(e->ActSelPunkt, 3);
  EXPECT_EQ(mouse, QPoint(1000, 1000));
  mouse = QPoint(500, 500);
  // A miss clears the selection and leaves the mouse position alone, so the MoveKnoten that
  // follows has nothing to move.
  EXPECT_FALSE(e->FoundSelKnoten(mouse, TWO_System()));
  EXPECT_EQ(e->ActSelPunkt, 0);
  e->MoveKnoten(5, 5);
  EXPECT_EQ(Vertices(*e), (QList<QPoint>{{0, 0}, {1000, 0}, {1000, 1000}})) << "nothing selected";
  mouse = QPoint(1000, 0);
  ASSERT_TRUE(e->FoundSelKnoten(mouse, TWO_System()));
  // The arguments are a shift, not a target: (1000, 0) becomes (1200, -50), and the extent is
  // renewed with it.
  e->MoveKnoten(200, -50);
  EXPECT_EQ(Vertices(*e), (QList<QPoint>{{0, 0}, {1200, -50}, {1000, 1000}}));
  EXPECT_EQ(e->ExtR, RectLTRB(0, -50, 1200, 1000));

  // Inserting at the best place selects the new vertex.
  QRect update;
  ASSERT_TRUE(e->InsertKnoten(QPoint(600, -40), update));
  EXPECT_EQ(e->PolyPoints()->Count(), 4);
  // Reads the vertex through the selection, since the new one may be placed anywhere in the list;
  // the 1 is taken off for the zero-based index.
  EXPECT_EQ(e->PolyPoints()->PointAt(e->ActSelPunkt - 1)->Point(), QPoint(600, -40));
  EXPECT_EQ(update, RectLTRB(0, -50, 1200, 1000));

  // Deleting: down to two vertices, and a selection past the end moves back.
  e->ActSelPunkt = 4;
  ASSERT_TRUE(e->DeleteActKnoten(update));
  EXPECT_EQ(e->ActSelPunkt, 3);
  ASSERT_TRUE(e->DeleteActKnoten(update));
  EXPECT_EQ(e->PolyPoints()->Count(), 2);
  EXPECT_FALSE(e->DeleteActKnoten(update)) << "two vertices stay";
  EXPECT_EQ(e->PolyPoints()->Count(), 2);
  QPoint p;
  // With two vertices left, index 1 is the last one and index 2 is refused.
  EXPECT_TRUE(e->GetPoint(1, p));
  EXPECT_FALSE(e->GetPoint(2, p));
  // Fewer than two vertices take no insert.
  auto single = Poly({{0, 0}});
  EXPECT_FALSE(single->InsertKnoten(QPoint(5, 5), update));
}

// The shift is corrected in place through the two references. {100, 90} is close enough to become
// a diagonal of 100 by 100, while {100, 20} is flattened to {100, 0}. {0, 2} becomes {-2, 2},
// because an x of 0 counts as below 1 and takes the larger length with a minus sign.
TEST_F(DrawPolyLine, DigitisingSnapsTheDirectionToMultiplesOf45Degrees) {
  struct TCase {
    QPoint By, Result;
  };
  // Within a third of each other both take the larger length (a value below 1 points
  // backwards); otherwise the smaller one becomes 0.
  const TCase cases[] = {
      {{100, 20}, {100, 0}},  {{100, 90}, {100, 100}}, {{20, -100}, {0, -100}}, {{-60, 50}, {-60, 60}},
      {{0, 0}, {0, 0}},       {{-30, 200}, {0, 200}},  {{50, -40}, {50, -50}},  {{0, 2}, {-2, 2}},
  };
  auto e = Poly(kTriangle);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.By.x() << "," << c.By.y());
    qint32 x = c.By.x(), y = c.By.y();
    e->ShiftKorr(4, true, x, y);
    EXPECT_EQ(QPoint(x, y), c.Result);
  }
  // Without a corner nothing changes; without digitising the base makes a square.
  qint32 x = 100, y = 20;
  e->ShiftKorr(0, true, x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(100, 20));
  e->ShiftKorr(4, false, x, y);
  // x and y are still 100 and 20 from the call before. Equal sides after the shift mean XWide + x
  // = YWide + y, and the check is that equation rearranged.
  EXPECT_EQ(x - y, e->Basic()->YWide() - e->Basic()->XWide());
}

TEST_F(DrawPolyLine, SnappingTakesTheNearestVertexAndALaterOneOnATie) {
  // The vertex (20, 0) is placed last on purpose: in the tie at (25, 0) both it and (30, 0) are 5
  // away, so an equal distance has to replace the earlier find.
  auto e = Poly({{0, 0}, {30, 0}, {10, 10}, {20, 0}});
  QPoint s;
  ASSERT_TRUE(e->SnapPoint(QPoint(12, 6), s));
  EXPECT_EQ(s, QPoint(10, 10));
  ASSERT_TRUE(e->SnapPoint(QPoint(15, 0), s));
  EXPECT_EQ(s, QPoint(20, 0)) << "10,10 is further; 0,0 is beyond the snap distance";
  ASSERT_TRUE(e->SnapPoint(QPoint(25, 0), s));
  EXPECT_EQ(s, QPoint(20, 0)) << "a tie with 30,0: the later vertex";
  EXPECT_FALSE(e->SnapPoint(QPoint(100, 100), s));
}

TEST_F(DrawPolyLine, TheVertexHandlesAndTheRubberBandsOfVertexEditing) {
  auto e = Poly({{100, 100}, {200, 100}, {200, 200}});
  e->PolyPoints()->PointAt(1)->SetUnstetig(true);
  e->ActSelPunkt = 2;
  TRecordingDC rec;
  TVL_DrawOptions options;
  options.PolyKnoten = true;
  e->DrawSelKnoten(&rec.DC, TWO_System(), options);
  // Each handle reaches 3 units to every side of its vertex, so 100 gives 97 to 103.
  EXPECT_EQ(rec.Named(QStringLiteral("Rectangle")),
            (QStringList{"Rectangle 97,97,103,103", "Rectangle 197,97,203,103", "Rectangle 197,197,203,203"}));
  EXPECT_TRUE(rec.Calls.contains(QStringLiteral("SetROP2 10")));
  EXPECT_TRUE(rec.Calls.contains(QStringLiteral("SelectPen 0,0,16711680,0"))) << "blue with the option";
  EXPECT_TRUE(rec.Calls.contains(QStringLiteral("SelectBrush 1,16777215,0"))) << "the selected break vertex is hollow";
  // The raster mode is changed while the handles are drawn and must be put back, or later drawing
  // on the same device would go on in that mode.
  EXPECT_EQ(rec.DC.GetROP2(), R2_COPYPEN);
  // A curve also marks its evaluated points that are not vertices, in red (a break
  // vertex would leave straight parts without such points).
  e->PolyPoints()->PointAt(1)->SetUnstetig(false);
  e->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  e->PolyCurve()->SetSplineQuality(4);
  TRecordingDC curve;
  e->DrawSelKnoten(&curve.DC, TWO_System(), TVL_DrawOptions());
  EXPECT_TRUE(curve.Calls.contains(QStringLiteral("SelectPen 0,0,12632256,0"))) << "light grey without the option";
  EXPECT_TRUE(curve.Calls.contains(QStringLiteral("SelectPen 0,0,255,0")));
  EXPECT_GT(curve.Named(QStringLiteral("Rectangle")).size(), 3);
  e->PolyCurve()->SetPolyCurveType(tgpdt_linear);

  // Rubber bands: the selected vertex between its neighbours, the last from its
  // predecessor, the first from the second, one past the end from the last.
  const auto band = [&](qint32 ASel) {
    TRecordingDC r;
    e->ActSelPunkt = ASel;
    e->KnotenFaks(&r.DC, TWO_System(), 10, 20);
    return r.Named(QStringLiteral("MoveTo")) + r.Named(QStringLiteral("LineTo"));
  };
  // Vertex 2 at (200, 100) goes to (210, 120) and has two neighbours, hence two lines.
  EXPECT_EQ(band(2), (QStringList{"MoveTo 100,100", "MoveTo 210,120", "LineTo 210,120", "LineTo 200,200"}));
  EXPECT_EQ(band(1), (QStringList{"MoveTo 200,100", "LineTo 110,120"}));
  EXPECT_EQ(band(3), (QStringList{"MoveTo 200,100", "LineTo 210,220"}));
  // Selection 4 is one past the three vertices. The shift is then applied to the last one, as if a
  // further vertex were being drawn from it.
  EXPECT_EQ(band(4), (QStringList{"MoveTo 200,200", "LineTo 210,220"}));
  EXPECT_TRUE(band(0).isEmpty());
  TRecordingDC last;
  e->DrawNewTeil(&last.DC, TWO_System());
  EXPECT_EQ(last.Named(QStringLiteral("LineTo")), QStringList{"LineTo 200,200"});
}

TEST_F(DrawPolyLine, ThePageRoadDrawsTheHandlesOverTheElementWithTheOption) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* e = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawPolyLine>();
  for (const QPoint& p : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)}) e->PolyPoints()->AddSimplePoint(p);
  e->Basic()->SetLayer(1);
  e->OutLine()->SetStyle(1);
  e->SetExtention();
  for (bool knots : {false, true}) {
    SCOPED_TRACE(knots);
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    // Set after InitDrawOptions has filled the structure. The clip rectangle takes in the whole
    // element, so drawing does not skip it.
    o.ClipRect = RectLTRB(0, 0, 2100, 2970);
    o.PolyKnoten = knots;
    TRecordingDC rec;
    graphic->GetGraphicObjects()->DrawAll(&rec.DC, nullptr, TWO_System(), o);
    EXPECT_EQ(rec.Named(QStringLiteral("Polyline")).size(), 1);
    // One handle for each of the three vertices, in addition to the polyline itself.
    EXPECT_EQ(rec.Named(QStringLiteral("Rectangle")).size(), knots ? 3 : 0);
  }
}

TEST_F(DrawPolyLine, ACurveDescriptionReplacesTheVerticesByItsCurve) {
  auto e = Poly({{0, 0}, {500, 400}, {1000, 0}, {1500, 400}});
  auto curve = TVClass_PolyCurve::CreateRoot();
  // The curve description is a separate object; the polyline's own curve type is left straight.
  // Only its vertices are replaced, and the first one keeps its place.
  e->CheckSplinePoints(curve.get());
  EXPECT_EQ(e->PolyPoints()->Count(), 4) << "a straight description changes nothing";
  curve->SetPolyCurveType(tgpdt_spline);
  curve->SetSplineQuality(4);
  e->CheckSplinePoints(curve.get());
  EXPECT_GT(e->PolyPoints()->Count(), 4);
  EXPECT_EQ(e->PolyPoints()->PointAt(0)->Point(), QPoint(0, 0));
}

TEST_F(DrawPolyLine, APointRunStandsInForTheVertices) {
  auto e = TVClass_DrawPolyLine::CreateRoot();
  e->OutLine()->SetStyle(1);
  const QPoint run[] = {{10, 10}, {90, 10}, {50, 80}};
  // The element has no vertices of its own, so the extent and the figures below can only come from
  // the run.
  e->SetPointRun(run, 3);
  e->SetExtention();
  EXPECT_EQ(e->ExtR, RectLTRB(10, 10, 90, 80));
  TRecordingDC rec;
  TVL_DrawOptions options;
  // The flags decide here whether the figure is closed; no filling sign is needed for the polygon.
  e->SimpleSignOutLineOut(&rec.DC, nullptr, TWO_System(), options, SOO_OutLine | SOO_Closed);
  EXPECT_EQ(rec.Named(QStringLiteral("Polygon")), QStringList{"Polygon 10,10 90,10 50,80"});
  auto root = TVClass_GrfExpGroup::CreateRoot();
  e->SimpleSignOutLineOut(nullptr, root.get(), TWO_System(), options, SOO_OutLine | SOO_Open);
  EXPECT_EQ(Exported(root.get()), QStringList{"line 3"});
  e->SetPointRun(nullptr, 0);
  e->SetExtention();
  EXPECT_EQ(e->PolyPoints()->Count(), 0);
  // With the run withdrawn and no vertices, the extent falls back to the minimum around position
  // 0, which puts its left edge at minus that minimum.
  EXPECT_EQ(e->ExtR.left(), -(WorldTwoPixels > 0 ? WorldTwoPixels : 2));
}

}  // namespace
