// Point lists: splines, Bezier curves, regions, interpolation, insertion, Ungenerate
// text and the linear solver.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "drawing/device_context.h"
#include "drawing/poly_points.h"
#include "drawing/vardok_collection.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Builds short integer point lists, runs one operation on each and compares the outcome with
// points, text or regions worked out by hand. The fixture registers the classes and loads the
// message tables once, before the first test. Tests make their input with List() and mostly get
// curves through Curve(), which calls the spline code and hands back plain points. Points also
// carry real coordinates beside the integer ones, and some operations read those instead. The
// clipping tests at the end gather their results in a collection that the caller supplies.
class PolyPoints : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The caller owns the list. A temporary one lives to the end of its statement, so calls such as
  // List({...})->GIS_AddToShape(shape) are valid.
  static std::unique_ptr<TVClass_PolyPoints> List(std::initializer_list<QPoint> APoints) {
    auto list = TVClass_PolyPoints::CreateRoot();
    for (const QPoint& p : APoints) list->AddSimplePoint(p);
    return list;
  }
  // Returns the points by value because the list that received them is destroyed here. A refused
  // curve marks the test as failed but still returns whatever was collected.
  static QList<QPoint> Curve(const TVClass_PolyPoints& AList, bool AClosed, qint32 AQuality, quint8 AType) {
    auto out = TVClass_PolyPoints::CreateRoot();
    EXPECT_TRUE(AList.Spline_NeedPoly(AClosed, AQuality, out.get(), AType));
    return out->Points();
  }
};

TEST_F(PolyPoints, ANewPointAndItsName) {
  auto p = TVClass_PolyPoint::CreateRoot();
  EXPECT_TRUE(p->UseX());
  EXPECT_TRUE(p->UseY());
  EXPECT_FALSE(p->Unstetig());
  p->SetRX(1.5);
  p->SetRY(-2);
  // The name shows the real coordinates with six decimals and two spaces between them.
  EXPECT_EQ(p->GetUserClassName(), QStringLiteral("Point (1.500000  -2.000000)"));
  auto curve = TVClass_PolyCurve::CreateRoot();
  EXPECT_EQ(curve->GetPolyCurveType(), tgpdt_linear);
  EXPECT_EQ(curve->SplineQuality(), 10);
}

TEST_F(PolyPoints, SplinesRunFromTheFirstToTheLastPoint) {
  auto open = List({{0, 0}, {100, 100}, {200, 0}});
  const QList<QPoint> c = Curve(*open, false, 10, tgpdt_spline);
  // Each of the two segments gives 10 steps, and the start point adds one: 2 * 10 + 1 = 21. Index
  // 10 is therefore the middle point itself.
  ASSERT_EQ(c.size(), 21);
  EXPECT_EQ(c.first(), QPoint(0, 0));
  EXPECT_EQ(c.last(), QPoint(200, 0));
  EXPECT_EQ(c[10], QPoint(100, 100));
  // The curve bulges past the middle point's neighbourhood smoothly: symmetric about x = 100.
  for (qint32 i = 0; i <= 20; ++i) EXPECT_EQ(c[i].y(), c[20 - i].y()) << i;
  EXPECT_EQ(c[10 + 5].x() + c[10 - 5].x(), 200);

  auto ring = List({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  const QList<QPoint> closed = Curve(*ring, true, 10, tgpdt_spline);
  // Closing the ring adds a fourth segment from the last point back to the first, so the first
  // point is also the last of the 41.
  ASSERT_EQ(closed.size(), 4 * 10 + 1);
  EXPECT_EQ(closed.first(), QPoint(0, 0));
  EXPECT_EQ(closed.last(), QPoint(0, 0));
  EXPECT_EQ(closed[10], QPoint(100, 0));
  EXPECT_EQ(closed[20], QPoint(100, 100));
  ring->PointAt(0)->SetUnstetig(true);
  const QList<QPoint> joined = Curve(*ring, true, 10, tgpdt_spline);
  EXPECT_EQ(joined.first(), QPoint(0, 0));
  EXPECT_EQ(joined.last(), QPoint(0, 0));
  // A break on the first point of a ring leaves both ends in place but adds one point, 42 instead
  // of 41.
  EXPECT_EQ(joined.size(), 4 * 10 + 2);

  // Fewer than three points make no curve; the extent then follows the points.
  auto two = List({{0, 0}, {5, 5}});
  auto out = TVClass_PolyPoints::CreateRoot();
  EXPECT_FALSE(two->Spline_NeedPoly(false, 10, out.get(), tgpdt_spline));
  EXPECT_EQ(out->Count(), 0);
  // A quality of 0 is refused like too few points, since it would leave no steps in a segment.
  EXPECT_FALSE(open->Spline_NeedPoly(false, 0, out.get(), tgpdt_spline));
  QRect ext;
  open->CalculateExtentionExt(false, tgpdt_spline, 10, ext);
  EXPECT_EQ(ext.left(), 0);
  EXPECT_EQ(RectBottom(ext), 100);
  // An unknown curve type leaves the caller's rectangle as it was, so a stale value must not be
  // taken for a result.
  QRect kept(1, 2, 3, 4);
  open->CalculateExtentionExt(false, 7, 10, kept);
  EXPECT_EQ(kept, QRect(1, 2, 3, 4));
  EXPECT_TRUE(open->DrawPointsExt(false, 7, 10).isEmpty());
  EXPECT_EQ(open->DrawPointsExt(false, tgpdt_linear, 10), open->Points());
}

TEST_F(PolyPoints, DrawThroughTheWorldMappingAsPolylineOrPolygon) {
  // Two pixels a world unit.
  const TWO_System world(0, 0, 100, 100, 0, 0, 200, 200, false, UnFit);
  auto three = List({{0, 0}, {10, 20}, {30, 5}});
  auto one = List({{5, 5}});
  TVRecordingDeviceContext dc;
  QStringList record;
  // The context writes into this list through the pointer, so clearing the list later is enough to
  // start a new record.
  dc.SetRecord(&record);
  three->Draw(dc, world, false);
  three->Draw(dc, world, true);
  one->Draw(dc, world, true);  // below two points: nothing
  three->DrawExt(dc, world, tgpdt_linear, false, 10);
  three->DrawExt(dc, world, 7, false, 10);  // no such curve: nothing
  // Five calls leave three entries, because the single point and the unknown type 7 record
  // nothing. The point (30, 5) appears as 60,10 since both axes are doubled.
  EXPECT_EQ(record, (QStringList{"Polyline 0,0 20,40 60,10", "Polygon 0,0 20,40 60,10", "Polyline 0,0 20,40 60,10"}));
  // A spline of quality 10 through three points: 21 points from the first to the last.
  record.clear();
  three->DrawExt(dc, world, tgpdt_spline, false, 10);
  ASSERT_EQ(record.size(), 1);
  const QStringList points = record[0].split(u' ');
  // The first word is the name of the command, so the points start at index 1.
  EXPECT_EQ(points.size(), 1 + 21);
  EXPECT_EQ(points[1], QStringLiteral("0,0"));
  EXPECT_EQ(points.last(), QStringLiteral("60,10"));
}

TEST_F(PolyPoints, BreaksEndOnePartAndStartTheNext) {
  auto list = List({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}});
  list->PointAt(2)->SetUnstetig(true);
  for (quint8 type : {quint8(tgpdt_spline), quint8(tgpdt_bezier)}) {
    const QList<QPoint> c = Curve(*list, false, 8, type);
    EXPECT_EQ(c.first(), QPoint(0, 0)) << int(type);
    EXPECT_EQ(c.last(), QPoint(200, 0)) << int(type);
    // The break point has to be on the curve, but it may appear once or twice, as the end of one
    // part and the start of the next.
    EXPECT_GE(c.count(QPoint(100, 0)), 1) << int(type);
  }
  const QList<QPoint> b = Curve(*list, false, 8, tgpdt_bezier);
  for (qint32 i = 1; i < b.size(); ++i)
    if (b[i] == b[i - 1]) { EXPECT_EQ(b[i], QPoint(100, 0)) << "only the break point repeats, at " << i; }
  // A list whose break lies on its second point copies the first segment straight.
  auto early = List({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  early->PointAt(1)->SetUnstetig(true);
  // The part before the break has two points, too few for a spline, so they are taken over
  // unchanged. The part from (10, 10) on has three and is curved.
  const QList<QPoint> e = Curve(*early, false, 4, tgpdt_spline);
  EXPECT_EQ(e.mid(0, 2), (QList<QPoint>{{0, 0}, {10, 10}}));
  EXPECT_EQ(e.last(), QPoint(30, 10));
}

TEST_F(PolyPoints, BezierCurvesPassTheirPointsWithoutRepeats) {
  auto list = List({{0, 0}, {100, 100}, {200, 0}, {300, 50}});
  const QList<QPoint> c = Curve(*list, false, 10, tgpdt_bezier);
  EXPECT_EQ(c.first(), QPoint(0, 0));
  EXPECT_EQ(c.last(), QPoint(300, 50));
  EXPECT_TRUE(c.contains(QPoint(100, 100)));
  EXPECT_TRUE(c.contains(QPoint(200, 0)));
  // Neighbouring segments share a point, which must come out once; without a break no point may
  // follow itself.
  for (qint32 i = 1; i < c.size(); ++i) EXPECT_NE(c[i], c[i - 1]) << i;
  auto dest = TVClass_PolyPoints::CreateRoot();
  // Two control points describe a straight line, which comes out as its two ends with nothing in
  // between.
  BezierApproximate({{0, 0}, {10, 0}}, 50, dest.get(), 0);
  EXPECT_EQ(dest->Points(), (QList<QPoint>{{0, 0}, {10, 0}}));
}

TEST_F(PolyPoints, RegionsByDestination) {
  TWO_System page = TWO_System::CreatePage(2100, 2970);
  qint32 shade = 0;
  EXPECT_FALSE(List({})->GetDrawRegion(VLDT_Screen, page, shade).has_value());
  // The shade is set even when there is no region to return.
  EXPECT_EQ(shade, 1);
  auto two = List({{0, 0}, {100, 100}});
  // Having no region and having an empty one are different answers: an empty list gives no value,
  // while two points give a region without area. Callers have to check for both.
  ASSERT_TRUE(two->GetDrawRegion(VLDT_Screen, page, shade).has_value());
  EXPECT_TRUE(two->GetDrawRegion(VLDT_Screen, page, shade)->isEmpty());
  auto tri = List({{0, 0}, {100, 0}, {0, 100}});
  const QRegion r = *tri->GetDrawRegion(VLDT_Screen, page, shade);
  EXPECT_TRUE(r.contains(QPoint(10, 10)));
  // The slanted side runs along x + y = 100, so (90, 90) is outside although it lies within the
  // bounding rectangle.
  EXPECT_FALSE(r.contains(QPoint(90, 90)));
  // Both coordinates are beyond the signed 16-bit range, and the region must still cover the area
  // near the origin.
  auto big = List({{0, 0}, {70000, 0}, {0, 40000}});
  const QRegion printer = *big->GetDrawRegion(VLDT_Printer, page, shade);
  EXPECT_EQ(shade, 3);
  EXPECT_TRUE(printer.contains(QPoint(100, 100)));
  EXPECT_FALSE(List({{5, 5}, {5, 5}, {5, 5}})->GetDrawRegion(VLDT_HTML, page, shade).has_value());
  // Sets the real coordinates to a unit triangle. The point (100, 100) checked below is outside
  // the integer triangle, so it can be inside only if the region is built from the real values and
  // scaled up.
  tri->PointAt(0)->SetRX(0), tri->PointAt(1)->SetRX(1), tri->PointAt(2)->SetRY(1);
  tri->CreatePolyRegion1000();
  ASSERT_TRUE(tri->PolyRegion1000.has_value());
  EXPECT_TRUE(tri->PolyRegion1000->contains(QPoint(100, 100)));
  tri->FreePolyRegion1000();
  EXPECT_FALSE(tri->PolyRegion1000.has_value());
  two->CreatePolyRegion1000();
  EXPECT_FALSE(two->PolyRegion1000.has_value());
}

TEST_F(PolyPoints, ValuesAlongTheCurve) {
  struct TCase {
    quint8 Type;
    double At, Expected;
  };
  // With type 0 the value is interpolated in a straight line: 150 is halfway from 200 to 300, so
  // 250. Past the last point, and for the unknown type 3, the answer is 0, which cannot be told
  // apart from a true 0 such as the one at the start.
  const TCase cases[] = {{0, 50, 100}, {0, 0, 0}, {0, 150, 250}, {1, 100, 200}, {0, 201, 0}, {3, 50, 0}};
  for (const TCase& c : cases) {
    auto values = List({{0, 0}, {100, 200}, {200, 300}});
    // The list on which the method is called stays empty; the values are read from the list passed
    // in.
    auto self = TVClass_PolyPoints::CreateRoot();
    EXPECT_DOUBLE_EQ(self->GetValueY(c.At, values.get(), c.Type, 0, 10), c.Expected) << int(c.Type) << " " << c.At;
  }
  // The values are scaled by 10^AQuality; X is found from Y the other way round.
  auto values = List({{0, 0}, {1000, 2000}});
  auto self = TVClass_PolyPoints::CreateRoot();
  // With an exponent of 3, 0.5 is looked up as 500, halfway along the segment, and the 1000 found
  // there comes back as 1.0.
  EXPECT_DOUBLE_EQ(self->GetValueY(0.5, values.get(), 0, 3, 10), 1.0);
  EXPECT_DOUBLE_EQ(self->GetValueX(1.0, values.get(), 0, 3, 10), 0.5);
  auto rising = List({{0, 0}, {100, 100}, {200, 200}, {300, 300}});
  const double b = self->GetValueY(150, rising.get(), 2, 0, 10);
  EXPECT_NEAR(b, 150, 2);
  // Equal neighbours are moved apart for good.
  auto flat = List({{0, 0}, {0, 10}, {1, 20}});
  // The lookup changes the list it is given. The x values 0, 0, 1 become 0, 1, 2: the second moves
  // off the first and then collides with the third, which moves in turn.
  self->GetValueY(1, flat.get(), 0, 0, 10);
  EXPECT_EQ(flat->PointAt(1)->X(), 1);
  EXPECT_EQ(flat->PointAt(2)->X(), 2) << "compared with the neighbour as it was moved";
}

TEST_F(PolyPoints, WhereANewPointBelongs) {
  auto list = List({{0, 0}, {100, 0}, {100, 100}});
  struct TCase {
    QPoint P;
    qint32 Index;
  };
  // The index is the place at which the new point would be inserted. (50, 10) is nearest to the
  // first side and goes between points 0 and 1; (90, 50) is nearest to the second side and goes
  // between 1 and 2.
  const TCase cases[] = {{{50, 10}, 1}, {{90, 50}, 2}, {{-50, -50}, 1}, {{150, 150}, 2}};
  for (const TCase& c : cases) EXPECT_EQ(list->FindBestAddPolyPoint(c.P.x(), c.P.y()), c.Index) << c.P.x() << "," << c.P.y();
  // A single point has no segment to intersect, so the answer is -1.
  EXPECT_EQ(List({{0, 0}})->FindBestVerticalIntersection(1, 1), -1);
}

TEST_F(PolyPoints, UngenerateTextAndTransforms) {
  QTemporaryDir dir;
  auto tri = List({{0, 0}, {10, 0}, {0, 10}});
  tri->PointAt(1)->SetRX(2.5);
  const QString file = dir.filePath(QStringLiteral("t.gen"));
  tri->SaveToUngenerate(file, false, true);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The ring is closed by repeating its first point. The first END finishes the shape and the
  // second the file; the integer coordinates are used, so the 2.5 set above does not show.
  EXPECT_EQ(lines, (QStringList{"1", "0.00000 0.00000", "10.00000 0.00000", "0.00000 10.00000", "0.00000 0.00000",
                                "END", "END"}));
  QStringList world;
  tri->AddToUngenerate(world, 7, true, false);
  // Here the real coordinates are written and the ring is left open. The last pair is the third
  // point, whose real coordinates were never set, and not a closing point. A single END follows,
  // since more shapes may be added to the same lines.
  EXPECT_EQ(world, (QStringList{"7", "0.00000 0.00000", "2.50000 0.00000", "0.00000 0.00000", "END"}));
  auto p = List({{10, 20}});
  p->SwitchXY(100);
  // The axes change places: the old y of 20 becomes x, and the old x of 10 becomes y as 2 * 100 -
  // 10 = 190.
  EXPECT_EQ(p->PointAt(0)->Point(), QPoint(20, 190));
  p->PointAt(0)->SetRX(3);
  // Setting a real coordinate does not by itself make the list absolute; the switch is separate
  // and can be turned off again.
  EXPECT_FALSE(p->HasAbsoluteCoords());
  p->SetAbsoluteCoords(true);
  EXPECT_TRUE(p->HasAbsoluteCoords());
  EXPECT_EQ(p->PointAt(0)->XAxis(), 3);
  p->SetAbsoluteCoords(false);
  EXPECT_FALSE(p->HasAbsoluteCoords());
  // Starts with a rectangle that is not zero, to show that an empty list resets it rather than
  // leaving it alone.
  QRect ext(1, 1, 1, 1);
  List({})->CalculateExtention(ext);
  EXPECT_EQ(ext, QRect(0, 0, 0, 0));
  EXPECT_THROW(p->PointAt(3), std::out_of_range);
  EXPECT_EQ(tri->HasPoint(10, 0), tri->PointAt(1));
  EXPECT_EQ(tri->HasPoint(10, 1), nullptr);
  // The last point is already (0, 10), so nothing is added and no pointer comes back.
  EXPECT_EQ(tri->AddSimplePointCheckPrevDuplicate(0, 10), nullptr);
  tri->AddSimplePointFirst(-1, -1);
  EXPECT_EQ(tri->PointAt(0)->Point(), QPoint(-1, -1));
}

TEST_F(PolyPoints, LinearSystems) {
  QList<double> x;
  // The coefficients are given row by row: the first equation is 2x + y - z = 8, and 4 + 3 + 1
  // fulfils it.
  ASSERT_TRUE(GaussLGS({2, 1, -1, -3, -1, 2, -2, 1, 2}, {8, -11, -3}, 3, x));
  ASSERT_EQ(x.size(), 3);
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(x[1], 3, 1e-12);
  EXPECT_NEAR(x[2], -1, 1e-12);
  // A zero on the diagonal needs a row exchange; singular and short systems fail.
  ASSERT_TRUE(GaussLGS({0, 1, 1, 0}, {3, 4}, 2, x));
  // The rows read y = 3 and x = 4, so the solution must come back in the order of the unknowns and
  // not of the rows.
  EXPECT_EQ(x, (QList<double>{4, 3}));
  // The second row is twice the first, which leaves no single solution. The next call passes two
  // coefficients where a 2 x 2 system needs four.
  EXPECT_FALSE(GaussLGS({1, 2, 2, 4}, {1, 2}, 2, x));
  EXPECT_FALSE(GaussLGS({1, 2}, {1, 2}, 2, x));
  QList<double> big(150 * 150, 0), rhs(150, 1);
  for (qint32 i = 0; i < 150; ++i) big[i * 150 + i] = 2;
  ASSERT_TRUE(GaussLGS(big, rhs, 150, x));
  EXPECT_DOUBLE_EQ(x[149], 0.5);
}

TEST_F(PolyPoints, ListsReadBackWithTheirPoints) {
  auto list = List({{1, 2}, {3, 4}});
  list->PointAt(1)->SetUnstetig(true);
  TVardokStream s;
  list->SaveVardokClassToStream(s);
  // Writing leaves the position at the end of the stream, so it must go back before the list can
  // be read.
  s.SetPosition(0);
  auto back = TVClass_PolyPoints::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(list.get()));
  // The break flag is checked by itself, so the test does not depend on the comparison covering
  // it.
  EXPECT_TRUE(back->PointAt(1)->Unstetig());
}

// The points of every list of the collection, in order.
QList<QList<QPoint>> Parts(const TVClass_VardokCollection& AParts) {
  QList<QList<QPoint>> parts;
  for (qint32 i = 0; i < AParts.Count(); ++i) {
    const auto* list = dynamic_cast<const TVClass_PolyPoints*>(AParts.CollectionItemClass(i));
    // An item that is not a point list still takes its place as an empty entry, so indices match
    // those of the collection.
    parts << (list ? list->Points() : QList<QPoint>());
  }
  return parts;
}

// The corners of a ring in (y, x) order, so that rings compare whatever corner and
// direction GEOS starts with.
QList<QPoint> Corners(QList<QPoint> ARing) {
  // The ring was passed by value, so sorting does not disturb the order in the caller's list.
  std::sort(ARing.begin(), ARing.end(),
            [](const QPoint& a, const QPoint& b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
  return ARing;
}

TEST_F(PolyPoints, ShapesAreClippedToARectangleIntoNewPointLists) {
  const TGIS_Extent clip{50, 50, 150, 150};
  struct TCase {
    const char* Why;
    std::initializer_list<QPoint> Points;
    bool Closed;
    qint32 Parts;
  };
  const TCase cases[] = {
      {"a square over the corner", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, 1},
      {"a line through the rectangle", {{0, 60}, {200, 60}}, false, 1},
      {"a line that leaves and comes back", {{40, 60}, {100, 60}, {100, 200}, {120, 200}, {120, 60}, {160, 60}}, false, 2},
      {"a polygon outside", {{200, 200}, {300, 200}, {300, 300}}, true, 0},
      {"a line outside", {{0, 0}, {40, 40}}, false, 0},
      {"two points are no polygon", {{60, 60}, {70, 70}}, true, 0},
      {"a bow tie is made valid: two triangles", {{60, 60}, {140, 140}, {140, 60}, {60, 140}}, true, 2},
  };
  for (const TCase& c : cases) {
    auto dest = TVClass_VardokCollection::CreateRoot();
    auto list = List(c.Points);
    // The return value and the number of lists added to the collection have to agree.
    EXPECT_EQ(list->GIS_Intersection(clip, c.Closed, dest.get()), c.Parts) << c.Why;
    EXPECT_EQ(dest->Count(), c.Parts) << c.Why;
  }
  auto dest = TVClass_VardokCollection::CreateRoot();
  List({{0, 0}, {100, 0}, {100, 100}, {0, 100}})->GIS_Intersection(clip, true, dest.get());
  // The square and the rectangle overlap from 50 to 100 on both axes. value(0) gives an empty list
  // when there is no part, so a miss fails the comparison instead of stopping the program.
  EXPECT_EQ(Corners(Parts(*dest).value(0)), Corners({{50, 50}, {100, 50}, {100, 100}, {50, 100}}))
      << "the ring without its closing point";
  dest = TVClass_VardokCollection::CreateRoot();
  List({{40, 60}, {100, 60}, {100, 200}, {120, 200}, {120, 60}, {160, 60}})->GIS_Intersection(clip, false, dest.get());
  const QList<QList<QPoint>> lines = Parts(*dest);
  ASSERT_EQ(lines.size(), 2);
  // The line enters at x = 50, leaves through y = 150, comes back there at x = 120 and ends at x =
  // 150. The order of the two pieces is not fixed, so each is searched for.
  EXPECT_TRUE(lines.contains(QList<QPoint>{{50, 60}, {100, 60}, {100, 150}}));
  EXPECT_TRUE(lines.contains(QList<QPoint>{{120, 150}, {120, 60}, {150, 60}}));
  // A square with a hole keeps the hole as a second part.
  TGIS_Shape holed(gisShapeTypePolygon);
  List({{60, 60}, {140, 60}, {140, 140}, {60, 140}})->GIS_AddToShape(holed);
  List({{80, 80}, {120, 80}, {120, 120}, {80, 120}})->GIS_AddToShape(holed);
  ASSERT_EQ(holed.GetNumParts(), 2);
  // The corners are stored without repeating the first one at the end.
  EXPECT_EQ(holed.GetPart(1).size(), 4);
  EXPECT_EQ(holed.GetPart(1).first().X, 80);
  const auto cut = holed.Intersection(clip);
  // A clip that finds nothing returns a null pointer, so this has to be checked before the parts
  // are counted.
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GetNumParts(), 2);
}

TEST_F(PolyPoints, ShapePartsBecomePointListsRoundedToTheEvenNeighbour) {
  auto dest = TVClass_VardokCollection::CreateRoot();
  EXPECT_EQ(TVClass_PolyPoints::GIS_GetPartsFromShape(nullptr, dest.get()), 0);
  TGIS_Shape shape(gisShapeTypeArc);
  shape.AddPoint(2.5, 3.5);  // starts the first part
  shape.AddPoint(-1.5, 10.4);
  shape.AddPart();
  shape.AddPoint(7.6, 0);
  EXPECT_EQ(TVClass_PolyPoints::GIS_GetPartsFromShape(&shape, dest.get()), 2);
  // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -1.5 becomes -2. Other
  // values round as usual, 10.4 to 10 and 7.6 to 8.
  EXPECT_EQ(Parts(*dest), (QList<QList<QPoint>>{{{2, 4}, {-2, 10}}, {{8, 0}}}));
  EXPECT_EQ(shape.Intersection(TGIS_Extent{10, 10, 0, 0}), nullptr) << "an inverted rectangle holds nothing";
}

}  // namespace
