// The objects of a site plan: their order and coordinate extent, the page positions inside
// the final frame, the names and coordinates read from stored boreholes, the symbols and
// labels configured from scenes, and the placement of labels beside the symbols.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "../../elements/element_fixtures.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/vardok_stream.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;
// Stands for a missing coordinate. Comparisons with it are false, so range tests alone never find
// such a point inside.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives each test an empty collection and helpers that make world and page coordinates equal, so
// the expected numbers can be worked out directly from the arguments of Put().
class SitePlanObjects : public ::testing::Test {
 protected:
  // Runs once per test suite. The derived fixture below inherits it, so its suite is initialised
  // in the same way.
  static void SetUpTestSuite() { InitElementTests(); }

  // An object at the world point; on the page of Place() the point is its page position.
  TVClass_SitePlanObject* Put(double AX, double AY, TSitePlanRect ADimension = {-10, -10, 10, 10}) {
    // Location numbers follow the order of creation, starting at 1, and restart after FreeAll().
    // Tests rely on this to recognise objects after sorting.
    auto* o = Objects->AddObject(S("PRJ001"), qint16(Objects->Count() + 1));
    o->SetXCoord(AX);
    o->SetYCoord(AY);
    // The calculated coordinates are set by hand because RefreshDataFromLocation() needs a loaded
    // borehole, which these objects lack. Extent, sorting and page position can then be tested
    // without a database.
    o->SetXCalcCoord(AX);
    o->SetYCalcCoord(AY);
    o->SymbolDimension = ADimension;
    return o;
  }
  // Scale 1:10000 and the southern mode: page positions are the world coordinates.
  void Position() { Objects->CalcFinalPosition(0, 0, 100000, 100000, 1.0, 1.0, 0, 0, true); }
  // The plan's own arguments: start 6, steps of 10 below 150, line end 15, gap 5.
  quint8 Place(TVClass_SitePlanObject& AObject, qint32 ARB, qint32 ARH, TSitePlanLabelPlace& APlace,
               bool AIgnoreLimit = false, TSitePlanRect AMap = {0, 0, 100000, 100000}) {
    // CalcPlace() takes the height before the width, while this helper takes the width first. A
    // result of 2 means a place was found and 0 that none was; in both cases the object's TextRect
    // is written.
    return Objects->CalcPlace(AObject, ARH, ARB, AMap.Left, AMap.Top, AMap.Right, AMap.Bottom, AIgnoreLimit, 6, 150,
                              10, 15, 5, APlace);
  }
  // Places in collection order and keeps each label that found a place, as the plan does.
  void PlaceAll(qint32 ARB, qint32 ARH) {
    // The order matters: a label becomes an obstacle for later objects once its TextPosCalculated
    // is set, so earlier objects get the better places.
    for (qint32 i = 0; i < Objects->Count(); ++i) {
      TSitePlanLabelPlace place;
      TVClass_SitePlanObject* o = Objects->Object(i);
      if (Place(*o, ARB, ARH, place) == 2) o->TextPosCalculated = true;
    }
  }

  std::unique_ptr<TVClass_SitePlanObjects> Objects = TVClass_SitePlanObjects::CreateRoot();
};

// An axis on which all points coincide is widened by 50 to both sides, so the extent never has
// zero width or height when an object has a location.
TEST_F(SitePlanObjects, TheExtentOfTheCalculatedCoordinates) {
  struct TPoint {
    double X, Y;
  };
  // In the north to south case only the easting is widened, 1000 to 950..1050, while 2000..2600
  // stays. In the mixed case the object with a missing easting is skipped as a whole: its northing
  // 5 does not lower MinH, which stays 40. Without any usable object the result is false and the
  // limits stay reversed, minimum 1e27 and maximum -1e27.
  const struct {
    const char* Name;
    std::vector<TPoint> Points;
    bool Result;
    double MinR, MinH, MaxR, MaxH;
  } cases[] = {
      {"none", {}, false, 1e27, 1e27, -1e27, -1e27},
      {"one object", {{1000, 2000}}, true, 950, 1950, 1050, 2050},
      {"two on one point", {{1000, 2000}, {1000, 2000}}, true, 950, 1950, 1050, 2050},
      {"a line north to south", {{1000, 2000}, {1000, 2600}}, true, 950, 2000, 1050, 2600},
      {"spread", {{300, 40}, {-20, 700}, {100, 100}}, true, -20, 40, 300, 700},
      {"one without location", {{300, 40}, {kNaN, 5}, {100, 100}}, true, 100, 40, 300, 100},
      {"only without location", {{kNaN, kNaN}}, false, 1e27, 1e27, -1e27, -1e27},
  };
  for (const auto& c : cases) {
    // The collection is shared by all cases of the loop, so the points of the previous case have
    // to go first.
    Objects->FreeAll();
    for (const TPoint& p : c.Points) Put(p.X, p.Y);
    EXPECT_EQ(Objects->CalcObjectsMinMax(), c.Result) << c.Name;
    EXPECT_DOUBLE_EQ(Objects->ObjectsMinR, c.MinR) << c.Name;
    EXPECT_DOUBLE_EQ(Objects->ObjectsMinH, c.MinH) << c.Name;
    EXPECT_DOUBLE_EQ(Objects->ObjectsMaxR, c.MaxR) << c.Name;
    EXPECT_DOUBLE_EQ(Objects->ObjectsMaxH, c.MaxH) << c.Name;
  }
}

TEST_F(SitePlanObjects, SortedEastToWestWithTheLaterOfEqualEastingsFirst) {
  // The objects get the numbers 1 to 4 in this order. The two at 9 are numbers 2 and 4, and the
  // later one goes first, hence 4, 2, 1, 3.
  for (double x : {5.0, 9.0, 1.0, 9.0}) Put(x, 0);
  // One call both sorts the collection and renews the extent, as the checks of order and limits
  // below show.
  Objects->HandleObjectsChange();
  QList<qint16> order;
  for (qint32 i = 0; i < Objects->Count(); ++i) order << Objects->Object(i)->LocationID();
  EXPECT_EQ(order, (QList<qint16>{4, 2, 1, 3}));
  EXPECT_DOUBLE_EQ(Objects->ObjectsMinR, 1);
  EXPECT_DOUBLE_EQ(Objects->ObjectsMaxR, 9);

  // A stored collection comes back in that order with its extent.
  TVardokStream stream;
  Objects->SaveVardokClassToStream(stream);
  auto loaded = TVClass_SitePlanObjects::CreateRoot();
  // Loading has to start where the saved data begins, so the position goes back to 0 first.
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 4);
  QList<double> eastings;
  for (qint32 i = 0; i < loaded->Count(); ++i) eastings << loaded->Object(i)->XCoord();
  EXPECT_EQ(eastings, (QList<double>{9, 9, 5, 1}));
  EXPECT_EQ(loaded->Object(3)->LocationID(), 3);
  EXPECT_EQ(loaded->Object(0)->ProjectID(), S("PRJ001"));
  EXPECT_DOUBLE_EQ(loaded->ObjectsMaxR, 9);
}

// The identity is project plus location number, compared with regard to case. The preview search
// returns the first match in collection order along with its index.
TEST_F(SitePlanObjects, TheSearchesByIdentityAndByPreviewPosition) {
  TVClass_SitePlanObject* a = Put(0, 0);
  TVClass_SitePlanObject* b = Put(0, 0);
  b->SetProjectID(S("PRJ002"));
  a->MapPapX = 100;
  a->MapPapY = 50;
  b->MapPapX = 103;
  b->MapPapY = 50;
  EXPECT_EQ(Objects->ReturnBrg(S("PRJ002"), 2), b);
  EXPECT_EQ(Objects->ReturnBrg(S("prj002"), 2), nullptr);
  EXPECT_EQ(Objects->ReturnBrg(S("PRJ001"), 2), nullptr);
  // The search square reaches W to each side, without its left and top edges. At X 96 with W 4 it
  // ends at 100 and still finds a; at X 104 it begins at 100 and misses a, so b at 103 is found.
  // At 102, 53 both objects match and a wins as the first.
  const struct {
    qint32 X, Y, W;
    TVClass_SitePlanObject* Found;
    qint32 Idx;
  } cases[] = {
      {100, 50, 4, a, 0},  {96, 46, 4, a, 0},  {104, 50, 4, b, 1},  {107, 50, 4, nullptr, -1},
      {103, 54, 4, nullptr, -1}, {102, 53, 4, a, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 lets the same comparison serve the cases in which nothing is found.
    qint32 idx = -1;
    EXPECT_EQ(Objects->FirstInRect(c.X, c.Y, c.W, idx), c.Found) << c.X << "," << c.Y;
    EXPECT_EQ(idx, c.Idx) << c.X << "," << c.Y;
  }
}

// The frame includes its edges. A position is the distance from the west edge, and from the north
// edge (the south edge in southern mode), times the factor, divided by the scale, plus the page
// offset.
TEST_F(SitePlanObjects, InsideTheFinalFrameAndThePagePosition) {
  // Frame 1000..2000 east, 5000..6000 north; scale 1:20000 (2), 1 cm = 100 units of paper.
  const struct {
    const char* Name;
    double X, Y;
    double Scale, Factor;
    bool South;
    bool Inside;
    qint32 PapX, PapY;
  } cases[] = {
      {"north-west corner", 1000, 6000, 2, 1, false, true, 100, 200},
      {"south-east corner", 2000, 5000, 2, 1, false, true, 600, 700},
      {"middle, ties to even", 1001, 5999, 2, 1, false, true, 100, 200},
      {"southern: north is down", 2000, 5000, 2, 1, true, true, 600, 200},
      {"coordinate factor", 1500, 5500, 2, 10, false, true, 2600, 2700},
      {"west of the frame", 999.9, 5500, 2, 1, false, false, 0, 0},
      {"north of the frame", 1500, 6000.1, 2, 1, false, false, 0, 0},
      {"no location", kNaN, 5500, 2, 1, false, false, 0, 0},
      {"scale 0", 1500, 5500, 0, 1, false, false, 0, 0},
      {"beyond the page range", 1500, 5500, 2, 1e10, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Put(c.X, c.Y);
    EXPECT_EQ(o->CheckObjectInFinalPlan(1000, 5000, 2000, 6000, c.Scale, c.Factor, 100, 200, c.South), c.Inside)
        << c.Name;
    EXPECT_EQ(o->IsInFinalPlan, c.Inside) << c.Name;
    // Outside the frame no page position is promised, so FinalPapX and FinalPapY are not checked.
    if (!c.Inside) continue;
    EXPECT_EQ(o->FinalPapX, c.PapX) << c.Name;
    EXPECT_EQ(o->FinalPapY, c.PapY) << c.Name;
  }
}

// A new page position makes the old label worthless, so it is cleared for objects inside the
// frame. Objects outside keep their former rectangles and flags, so IsInFinalPlan has to be asked
// before these are used.
TEST_F(SitePlanObjects, PagePositionsGiveSymbolRectanglesAndClearTheLabels) {
  TVClass_SitePlanObject* inside = Put(1500, 5500, {-10, -20, 15, 5});
  TVClass_SitePlanObject* outside = Put(900, 5500);
  // Both objects get the same stale values, so the checks can tell clearing from leaving alone.
  for (TVClass_SitePlanObject* o : {inside, outside}) {
    o->SymbolRect = {1, 2, 3, 4};
    o->TextRect = {5, 6, 7, 8};
    o->TextPosCalculated = true;
    o->HasRemovedGraphicElements = true;
  }
  Objects->CalcFinalPosition(1000, 5000, 2000, 6000, 1, 1, 0, 0, false);
  // The page position is 500, 500, that is 1500 - 1000 and 6000 - 5500. The symbol dimension is
  // added to it: 500 - 10, 500 - 20, 500 + 15, 500 + 5.
  EXPECT_EQ(inside->SymbolRect, (TSitePlanRect{490, 480, 515, 505}));
  EXPECT_TRUE(inside->TextRect.IsEmpty());
  EXPECT_FALSE(inside->TextPosCalculated);
  EXPECT_FALSE(inside->HasRemovedGraphicElements);
  EXPECT_FALSE(outside->IsInFinalPlan);
  EXPECT_EQ(outside->SymbolRect, (TSitePlanRect{1, 2, 3, 4}));
  EXPECT_TRUE(outside->TextPosCalculated);
}

// ---- Label placement ------------------------------------------------------------------------------

TEST_F(SitePlanObjects, AnUnhinderedLabelGoesUpperRightAtTheStartDistance) {
  TVClass_SitePlanObject* o = Put(1000, 1000);
  Position();
  TSitePlanLabelPlace place;
  EXPECT_EQ(Place(*o, 100, 20, place), 2);
  // Symbol 990..1010: the label's anchor is 6 + 5 beyond the top right corner.
  EXPECT_EQ(place.DRichtung, 1);
  // The anchor is 1010 + 11 = 1021 and 990 - 11 = 979. The text runs 100 to the right and 20 up
  // from there, and right and bottom are one more because they lie just outside the rectangle.
  EXPECT_EQ(o->TextRect, (TSitePlanRect{1021, 959, 1122, 980}));
  EXPECT_EQ(place.GXPos, 1021);
  EXPECT_EQ(place.GYPos, 979);
  // The tag line starts 6 beyond the symbol corner, at 1010 + 6 and 990 - 6, and ends 15 beyond
  // it, at 1025, 975.
  EXPECT_EQ(place.DXPos, 1016);
  EXPECT_EQ(place.DYPos, 984);
  EXPECT_EQ(place.DXToPos, 1025);
  EXPECT_EQ(place.DYToPos, 975);
  EXPECT_EQ(SitePlanLabelAlign(place.DRichtung), 8);

  // No label: direction 1 at the start distance, always a place.
  TVClass_SitePlanObject* blocker = Put(1030, 970);
  // The new symbol gets its page rectangle only here. It covers 1020..1040 by 960..980 and with it
  // the anchor 1021, 979, which would hinder a label with a size.
  Position();
  EXPECT_EQ(Place(*o, 0, 0, place), 2);
  EXPECT_EQ(place.DRichtung, 1);
  // Even a label of size 0 yields a rectangle one unit wide and high at the anchor.
  EXPECT_EQ(o->TextRect, (TSitePlanRect{1021, 979, 1022, 980}));
  (void)blocker;
}

TEST_F(SitePlanObjects, ACentredLabelOfOddWidthRoundsItsHalvesToEven) {
  TVClass_SitePlanObject* o = Put(1000, 1000);
  // Overlaps the label of direction 1 (1021..1047) but not the centred one (1009..1034).
  Put(1037, 972, {-2, -2, 3, 3});
  Position();
  TSitePlanLabelPlace place;
  // The obstacle covers 1035..1040 by 970..975. It cuts the label of direction 1 but begins one
  // unit to the right of the centred one.
  EXPECT_EQ(Place(*o, 25, 10, place), 2);
  EXPECT_EQ(place.DRichtung, 2);
  EXPECT_EQ(place.GXPos, 1021);
  EXPECT_EQ(o->TextRect.Left - place.GXPos, -12);
  EXPECT_EQ(o->TextRect.Right - place.GXPos, 13);
  EXPECT_EQ(o->TextRect, (TSitePlanRect{1009, 969, 1034, 980}));
  EXPECT_EQ(SitePlanLabelAlign(place.DRichtung), 14);
}

TEST_F(SitePlanObjects, TheEasternOfTwoCompetingObjectsKeepsItsPreferredPlace) {
  TVClass_SitePlanObject* west = Put(1000, 1000);
  TVClass_SitePlanObject* east = Put(1060, 1000);
  // Sorting brings the eastern object to the front. Without it the western label would be placed
  // first, at 1021..1122, and would take room that the eastern label needs from 1081 on.
  Objects->HandleObjectsChange();
  ASSERT_EQ(Objects->Object(0), east);
  Position();
  PlaceAll(100, 10);
  ASSERT_TRUE(east->TextPosCalculated && west->TextPosCalculated);
  // Upper right of the eastern symbol; the western label is centred on its own upper right corner.
  EXPECT_EQ(east->TextRect, (TSitePlanRect{1081, 969, 1182, 980}));
  // At its upper right the western label would run into the eastern one. Centred on the anchor
  // 1021 it spans 1021 - 50 = 971 to 1072 and ends before 1081.
  EXPECT_EQ(west->TextRect, (TSitePlanRect{971, 969, 1072, 980}));
}

// The rectangle is written even if the search fails, so a caller has to go by the result and not
// by TextRect.
TEST_F(SitePlanObjects, ALabelLargerThanTheMapFindsNoPlaceUnlessTheLimitIsIgnored) {
  TVClass_SitePlanObject* o = Put(250, 250);
  Position();
  // On a map 500 wide, a label of 600 leaves the limits in any direction and at any distance. With
  // the limit ignored, direction 1 at the start distance is accepted at once.
  const struct {
    const char* Name;
    qint32 RB;
    bool Ignore;
    quint8 Result;
  } cases[] = {{"fits", 100, false, 2}, {"wider than the map", 600, false, 0}, {"limit ignored", 600, true, 2}};
  for (const auto& c : cases) {
    TSitePlanLabelPlace place;
    EXPECT_EQ(Place(*o, c.RB, 20, place, c.Ignore, {0, 0, 500, 500}), c.Result) << c.Name;
    // Found or not, the label is put at direction 1 first.
    EXPECT_EQ(place.DRichtung, 1) << c.Name;
    EXPECT_EQ(o->TextRect.Left, 271) << c.Name;
    EXPECT_EQ(o->TextRect.Width(), c.RB + 1) << c.Name;
  }
}

// A symbol and a placed label hinder differently. An anchor inside a placed label blocks the
// direction for this distance only, while an anchor inside a symbol rules it out for all larger
// distances too.
TEST_F(SitePlanObjects, ADirectionWhoseAnchorHitsASymbolIsNeverTriedAgain) {
  TVClass_SitePlanObject* o = Put(1000, 1000);
  // A placed label around the symbol holds every anchor of the start distance, so that
  // the search goes on to 16; at 16 direction 1 (upper right) is free.
  TVClass_SitePlanObject* cover = Put(5000, 5000);
  TVClass_SitePlanObject* dot = nullptr;
  // At distance 16 the anchor is 1010 + 16 + 5 = 1031. The first case shows that the upper right
  // place there is free; in the second the dot does not touch that place either, yet directions 1
  // and 2 stay excluded and the label goes to the lower right.
  const struct {
    const char* Name;
    bool Dot;
    qint32 Direction;
    TSitePlanRect Text;
  } cases[] = {{"free at 16 upper right", false, 1, {1031, 959, 1072, 970}},
               // A symbol on the anchor of directions 1 and 2 at the start distance.
               {"upper right excluded", true, 3, {1031, 1031, 1072, 1042}}};
  for (const auto& c : cases) {
    // The dot stays in the collection once added, so the case without it has to come first.
    if (c.Dot && !dot) dot = Put(1021, 979, {-1, -1, 2, 2});
    // This clears the label of every object inside the frame. The cover's rectangle and flag
    // therefore have to be set afterwards, in each case anew.
    Position();
    cover->TextRect = {975, 975, 1025, 1025};
    cover->TextPosCalculated = true;
    TSitePlanLabelPlace place;
    EXPECT_EQ(Place(*o, 40, 10, place), 2) << c.Name;
    EXPECT_EQ(place.DRichtung, c.Direction) << c.Name;
    EXPECT_EQ(o->TextRect, c.Text) << c.Name;
  }
}

// The line end is tested as well as the anchor. With one small symbol on each possible line end,
// no direction is left, and the place keeps the values of direction 1 at the start distance, 1010
// + 6 = 1016.
TEST_F(SitePlanObjects, WhenEveryLineEndLiesInASymbolTheSearchEndsWithoutAPlace) {
  TVClass_SitePlanObject* o = Put(1000, 1000);
  // The line ends lie 15 beyond the symbol 990..1010: corners, middles of the sides.
  for (const auto& [x, y] : {std::pair{1025, 975}, {1025, 1025}, {1025, 1000}, {1000, 975}, {1000, 1025},
                             {975, 1025}, {975, 975}, {975, 1000}})
    Put(x, y, {0, 0, 1, 1});
  Position();
  TSitePlanLabelPlace place;
  EXPECT_EQ(Place(*o, 40, 10, place), 0);
  EXPECT_EQ(place.DRichtung, 1);
  EXPECT_EQ(place.DXPos, 1016);
}

// The label of 600 fits nowhere on the map of 500, so the search wants a larger distance. With a
// step of 0 or -10 the distance would never reach the limit of 150, and the loop has to stop by
// itself.
TEST_F(SitePlanObjects, AStepThatDoesNotGrowEndsTheSearch) {
  TVClass_SitePlanObject* o = Put(250, 250);
  Position();
  TSitePlanLabelPlace place;
  for (qint32 step : {0, -10})
    EXPECT_EQ(Objects->CalcPlace(*o, 20, 600, 0, 0, 500, 500, false, 6, 150, step, 15, 5, place), 0) << step;
}

// The grid of placed rectangles answers as the test of every pair does, on random plans
// placed twice (the second time after the map moved and some objects left).
TEST_F(SitePlanObjects, TheGridOfPlacedRectanglesAgreesWithTestingEveryPair) {
  // The fixed seed repeats the same run with one toolchain. The distribution's algorithm and the
  // evaluation order of function arguments are left to the implementation, so plans may differ
  // elsewhere; both searches still see the same plan.
  std::mt19937 random(20261220);
  auto uniform = [&](qint32 ALow, qint32 AHigh) { return std::uniform_int_distribution<qint32>(ALow, AHigh)(random); };
  qint64 placed = 0, compared = 0;
  for (qint32 plan = 0; plan < 40; ++plan) {
    Objects->FreeAll();
    const qint32 n = uniform(1, 120);
    const qint32 side = uniform(300, 4000);
    for (qint32 i = 0; i < n; ++i) {
      // The extents vary independently from 0 to 40, so symbols are off centre and may have no
      // width or height.
      const qint32 half = uniform(0, 40);
      Put(uniform(0, side), uniform(0, side), {-half, -uniform(0, 40), uniform(0, 40), half});
    }
    for (qint32 pass = 0; pass < 2; ++pass) {
      // The first pass places in order of creation, the second in sorted order after up to five
      // removals, with at least one object left. Rectangles remembered from the first pass must
      // not influence the second.
      if (pass == 1) {
        for (qint32 k = uniform(0, 5); k > 0 && Objects->Count() > 1; --k)
          Objects->FreeCollectionItem(Objects->Object(uniform(0, Objects->Count() - 1)));
        Objects->HandleObjectsChange();
      }
      const qint32 shift = uniform(-200, 200);
      // The west edge of up to 200 leaves some objects outside the frame, and these may still
      // carry a label from the first pass. The shift moves page positions partly beyond the map
      // limits used for placing.
      Objects->CalcFinalPosition(uniform(0, 200), 0, side, side, 1.0, 1.0, shift, shift, uniform(0, 1) == 1);
      const bool ignoreLimit = uniform(0, 3) == 0;
      // In about a quarter of the passes, labels without a place are kept too, so overlapping
      // rectangles and ones beyond the map also become obstacles.
      const bool keepAll = uniform(0, 3) == 0;
      for (qint32 i = 0; i < Objects->Count(); ++i) {
        TVClass_SitePlanObject* o = Objects->Object(i);
        if (!o->IsInFinalPlan) continue;
        // Now and then no label, or one wider than the map.
        const qint32 rb = uniform(0, 9) == 0 ? 0 : (uniform(0, 19) == 0 ? 20000 : uniform(10, 400));
        const qint32 rh = rb == 0 ? 0 : uniform(10, 80);
        TSitePlanLabelPlace all, grid;
        // This call tests every object and gives the expected answer; the one after it leaves out
        // the last argument and uses the grid.
        const quint8 expected =
            Objects->CalcPlace(*o, rh, rb, 0, 0, side, side, ignoreLimit, 6, 150, 10, 15, 5, all, spos_EveryObject);
        // Both calls write the same TextRect, so the first result has to be saved before the
        // second call.
        const TSitePlanRect expectedText = o->TextRect;
        const quint8 got = Objects->CalcPlace(*o, rh, rb, 0, 0, side, side, ignoreLimit, 6, 150, 10, 15, 5, grid);
        // An assertion that ends the test is used here because later placements build on this one,
        // and after a first difference further messages would say little.
        ASSERT_EQ(got, expected) << "plan " << plan << " object " << i;
        ASSERT_EQ(o->TextRect, expectedText) << "plan " << plan << " object " << i;
        ASSERT_EQ(grid.DRichtung, all.DRichtung);
        ASSERT_EQ(grid.DXPos, all.DXPos);
        ASSERT_EQ(grid.DYPos, all.DYPos);
        ASSERT_EQ(grid.DXToPos, all.DXToPos);
        ASSERT_EQ(grid.DYToPos, all.DYToPos);
        ASSERT_EQ(grid.GXPos, all.GXPos);
        ASSERT_EQ(grid.GYPos, all.GYPos);
        ++compared;
        // The flag is set after both calls, so that they search among the same obstacles.
        if (got == 2 || keepAll) {
          o->TextPosCalculated = true;
          ++placed;
        }
      }
    }
  }
  // Both outcomes occurred.
  EXPECT_GT(placed, 0);
  // Labels held by keepAll count as placed too, so a smaller number proves that some searches
  // found nothing.
  EXPECT_LT(placed, compared);
}

// ---- From stored boreholes and scenes -------------------------------------------------------------

class SitePlanObjectsFromBoreholes : public SitePlanObjects {
 protected:
  // Boreholes 1 and 2 get locations and 3 gets none, which the cases below rely on. If the pool
  // does not open, the fatal assertion keeps the test body from running, but TearDown() is still
  // called.
  void SetUp() override {
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    Pool.Locate(1, 3500100, 5800000);
    Pool.Locate(2, 4500200.5, 5800020);
  }
  void TearDown() override { Pool.Close(); }
  TVClass_SitePlanObject* Loaded(qint32 ANumber) {
    TVClass_SitePlanObject* o = Objects->AddObject(borehole_pool::kProject, qint16(ANumber));
    // The object takes over ownership of the loaded borehole, so FreeAll() also ends the
    // borehole's life.
    o->VardokObject.reset(Pool.Load(ANumber).release());
    return o;
  }

  // The collection belongs to the base fixture and is destroyed after this member, and TearDown()
  // has closed the pool before that. Freeing a loaded borehole must therefore not depend on an
  // open pool.
  borehole_pool::TBoreholePool Pool;
};

// The stored coordinates stay as they are; only the calculated ones move to the strip of the given
// meridian. The millions of the easting number the strip, 9 / 3 = 3 and 12 / 3 = 4, so 3500100
// becomes an easting beginning with 4 for meridian 12. Meridian 0 means no conversion.
TEST_F(SitePlanObjectsFromBoreholes, NamesAndCoordinatesComeFromTheGeneralData) {
  const struct {
    const char* Name;
    qint32 Number;
    double Meridian;
    double X, Y;
    qint64 CalcMillions;
  } cases[] = {
      {"no meridian", 1, 0, 3500100, 5800000, 3},
      {"already in the strip of 9", 1, 9, 3500100, 5800000, 3},
      {"into the strip of 12", 1, 12, 3500100, 5800000, 4},
      {"from the strip of 15 into 12", 2, 12, 4500200.5, 5800020, 4},
      // Borehole 3 has no location: missing stays missing, also with a meridian.
      {"no location", 3, 0, kNaN, kNaN, -1},
      {"no location with a meridian", 3, 12, kNaN, kNaN, -1},
  };
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Loaded(c.Number);
    ASSERT_NO_THROW(o->RefreshDataFromLocation(c.Meridian, S("XCOORD"), S("YCOORD"))) << c.Name;
    EXPECT_EQ(o->LongName(), S("Borehole B%1").arg(c.Number)) << c.Name;
    EXPECT_EQ(o->GetUserClassName(), o->LongName()) << c.Name;
    if (c.CalcMillions < 0) {
      EXPECT_TRUE(std::isnan(o->XCoord()) && std::isnan(o->XCalcCoord()) && std::isnan(o->YCalcCoord())) << c.Name;
      // Even a frame of a billion units to every side does not contain a missing location.
      EXPECT_FALSE(o->CheckObjectInFinalPlan(-1e9, -1e9, 1e9, 1e9, 1, 1, 0, 0, false)) << c.Name;
      continue;
    }
    EXPECT_DOUBLE_EQ(o->XCoord(), c.X) << c.Name;
    EXPECT_DOUBLE_EQ(o->YCoord(), c.Y) << c.Name;
    // The cast cuts off the fraction, so 3.5001 becomes 3. Checking the strip alone avoids pinning
    // the exact result of the conversion.
    EXPECT_EQ(qint64(o->XCalcCoord() / 1e6), c.CalcMillions) << c.Name;
    if (c.Meridian == 0) {
      EXPECT_DOUBLE_EQ(o->XCalcCoord(), c.X) << c.Name;
    }
  }
  // Without a loaded object nothing changes.
  TVClass_SitePlanObject* bare = Objects->AddObject(borehole_pool::kProject, 9);
  bare->SetLongName(S("kept"));
  bare->RefreshDataFromLocation(0, S("XCOORD"), S("YCOORD"));
  EXPECT_EQ(bare->LongName(), S("kept"));
}

// A size from data is given in millimetres and becomes tenths of a millimetre. The object's
// SymbolDimension follows from the size and the scene offset and is later added to the page
// position.
TEST_F(SitePlanObjectsFromBoreholes, TheSymbolSizeFromADataField) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  TVClass_SitePlanScene* scene = scenes->AddScene(S("Point symbol"), VLOT_DrawSymbol);
  auto* settings = dynamic_cast<TVClass_SitePlanSymbol*>(scene->SceneObject());
  ASSERT_NE(settings, nullptr);
  // 1.5 becomes 15, and its half of 7.5 is cut to 7. A value of 0.1 or none at all falls back to
  // 20. With an offset of 40, -20 the symbol of 30 by 10 covers 25..55 by -25..-15; the dimension
  // also takes in the object's own point 0, 0, which gives 0..55 by -25..0.
  const struct {
    const char* Name;
    const char* Value;
    bool FromData;
    quint16 SizeX, SizeY;
    qint16 OffsetX, OffsetY;
    qint32 W, H;
    TSitePlanRect Dimension;
  } cases[] = {
      {"1.5 mm", "1.5", true, 0, 0, 0, 0, 15, 15, {-7, -7, 7, 7}},
      {"0.1 mm is too small", "0.1", true, 0, 0, 0, 0, 20, 20, {-10, -10, 10, 10}},
      {"0.2 mm", "0.2", true, 0, 0, 0, 0, 2, 2, {-1, -1, 1, 1}},
      {"no number", "", true, 0, 0, 0, 0, 20, 20, {-10, -10, 10, 10}},
      {"fixed, not square", "1.5", false, 30, 10, 0, 0, 30, 10, {-15, -5, 15, 5}},
      {"fixed at an offset", "1.5", false, 30, 10, 40, -20, 30, 10, {0, -25, 55, 0}},
  };
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Loaded(1);
    o->VardokObject->GENDATA_SetFieldContent(S("ZCOORDB"), S(c.Value), true, false);
    // The scene outlives the single case, so each case sets all size values and both offsets
    // again.
    settings->SizeType()->SetReadFromData(c.FromData);
    settings->SizeType()->SetDataSource(S("ZCOORDB"));
    settings->SizeType()->SetSizeX(c.SizeX);
    settings->SizeType()->SetSizeY(c.SizeY);
    scene->SetOffsetX(c.OffsetX);
    scene->SetOffsetY(c.OffsetY);
    auto symbol = TVClass_DrawSymbol::CreateRoot();
    o->CheckSymbolScene(*symbol, *scene, nullptr);
    EXPECT_EQ(symbol->Basic()->XWide(), c.W) << c.Name;
    EXPECT_EQ(symbol->Basic()->YWide(), c.H) << c.Name;
    EXPECT_EQ(o->SymbolDimension, c.Dimension) << c.Name;
    EXPECT_EQ(symbol->SitePlanSceneOffsetX, c.OffsetX) << c.Name;
    EXPECT_EQ(symbol->SitePlanSceneOffsetY, c.OffsetY) << c.Name;
  }
}

TEST_F(SitePlanObjectsFromBoreholes, TheSymbolColourAndOutlineFromTheScene) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  TVClass_SitePlanScene* scene = scenes->AddScene(S("Point symbol"), VLOT_DrawSymbol);
  auto* settings = dynamic_cast<TVClass_SitePlanSymbol*>(scene->SceneObject());
  ASSERT_NE(settings, nullptr);
  settings->SymbolType()->SetSymbTab(S("STANDARD"));
  settings->SymbolType()->SetIndex(7);
  settings->SymbolType()->SetSymbolAngle(450);
  settings->ColorType()->SetColor(0x00FF00);
  settings->ColorType()->SetTransparent(true);
  settings->SymbolParams()->Line()->SetColor(0x123456);
  // The outline takes either the pen's own colour or that of the symbol. The second case changes
  // the drawn outline only; writing the colour into the scene's pen would change the outline of
  // objects drawn later from the same scene.
  const struct {
    const char* Name;
    bool LineFromSymbol;
    qint32 LineColour;
  } cases[] = {{"own pen", false, 0x123456}, {"pen in the symbol colour", true, 0x00FF00}};
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Loaded(1);
    settings->SymbolParams()->SetLineColorFromSymbol(c.LineFromSymbol);
    auto symbol = TVClass_DrawSymbol::CreateRoot();
    o->CheckSymbolScene(*symbol, *scene, nullptr);
    const TVClass_SingleSymbol* defs = symbol->Symbol()->GetSymbolDefs();
    EXPECT_EQ(defs->SymbTab(), S("STANDARD")) << c.Name;
    EXPECT_EQ(defs->Index(), 7) << c.Name;
    EXPECT_EQ(defs->SymbolAngle(), 450) << c.Name;
    EXPECT_FALSE(defs->ScaleRotatedSymbol()) << c.Name;
    const TVClass_SignColors* colours = symbol->Symbol()->GetSignOutLine()->GetSign()->GetColors();
    EXPECT_EQ(colours->SignColor(), 0x00FF00) << c.Name;
    EXPECT_TRUE(colours->Transparent()) << c.Name;
    EXPECT_EQ(symbol->Symbol()->GetSignOutLine()->GetOutLine()->Color(), c.LineColour) << c.Name;
    // The scene keeps its own pen.
    EXPECT_EQ(settings->SymbolParams()->Line()->Color(), 0x123456) << c.Name;
  }
}

TEST_F(SitePlanObjectsFromBoreholes, TheSymbolAndItsColourFromDataFields) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  TVClass_SitePlanScene* scene = scenes->AddScene(S("Point symbol"), VLOT_DrawSymbol);
  auto* settings = dynamic_cast<TVClass_SitePlanSymbol*>(scene->SceneObject());
  ASSERT_NE(settings, nullptr);
  settings->SymbolType()->SetIndex(11);
  settings->SymbolType()->SetDataSource(S("ZCOORDB"));
  settings->ColorType()->SetColor(0x00FF00);
  settings->ColorType()->SetDataSource(S("ZCOORDB"));
  // Colour numbers count from 1 in the default palette of the sign libraries.
  const qint32 third = SignRegistry->GetColorByIndex(QString(), 2);
  // If the palette colour equalled the fixed one, the cases could not show which source was used.
  ASSERT_NE(third, 0x00FF00);
  // Symbol and colour read the same field. The value 3 selects symbol 3 directly, but the colour
  // at index 2, because colour numbers begin at 1. The fixed case ignores the field, keeps symbol
  // 11 and leaves the legend empty.
  const struct {
    const char* Name;
    const char* Value;
    bool FromData;
    quint16 Symbol;
    qint32 Colour;
    const char* Legend;
  } cases[] = {
      {"fixed", "3", false, 11, 0x00FF00, ""},
      {"from data", "3", true, 3, third, "3=0"},
      {"from data, another value", "5", true, 5, SignRegistry->GetColorByIndex(QString(), 4), "5=0"},
  };
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Loaded(1);
    o->VardokObject->GENDATA_SetFieldContent(S("ZCOORDB"), S(c.Value), true, false);
    settings->SymbolType()->SetReadFromData(c.FromData);
    settings->ColorType()->SetReadFromData(c.FromData);
    // Legend entries collect in the scene across calls, so they are emptied before each case to
    // count only its own.
    scene->SymbolLegendDescriptions.clear();
    scene->SymbolLegendOrders.clear();
    auto symbol = TVClass_DrawSymbol::CreateRoot();
    o->CheckSymbolScene(*symbol, *scene, nullptr);
    EXPECT_EQ(symbol->Symbol()->GetSymbolDefs()->Index(), c.Symbol) << c.Name;
    EXPECT_EQ(symbol->Symbol()->GetSignOutLine()->GetSign()->GetColors()->SignColor(), c.Colour) << c.Name;
    // A symbol read from data enters the legend of the scene: its description and order.
    EXPECT_EQ(scene->SymbolLegendOrders.join(u','), S(c.Legend)) << c.Name;
    EXPECT_EQ(scene->SymbolLegendDescriptions.size(), c.FromData ? 1 : 0) << c.Name;
  }
}

TEST_F(SitePlanObjectsFromBoreholes, MovingTheMapMovesEveryGeneratedElementStillInTheDocument) {
  TVClass_SitePlanObject* a = Loaded(1);
  TVClass_SitePlanObject* b = Loaded(2);
  auto list = TVClass_GraphicObjects::CreateRoot();
  auto* text = list->AddClassToCollection<TVClass_DrawText>();
  auto* symbol = list->AddClassToCollection<TVClass_DrawSymbol>();
  // An element the document deleted on its own is no longer in its list.
  auto gone = TVClass_DrawLine::CreateRoot();
  text->Basic()->SetXPos(100);
  text->Basic()->SetYPos(200);
  symbol->Basic()->SetXPos(300);
  symbol->Basic()->SetYPos(400);
  gone->Basic()->SetXPos(10);
  gone->Basic()->SetYPos(20);
  a->GraphicObjects = {text, symbol};
  b->GraphicObjects = {gone.get()};
  // The objects hold plain pointers that may outlive their elements. Each has to be looked up in
  // the list before it is used; those not found are dropped, which empties the list of b, and the
  // others move by 50, -30.
  Objects->ChangeSitePlanPosition(50, -30, *list);
  EXPECT_EQ(text->Basic()->XPos(), 150);
  EXPECT_EQ(text->Basic()->YPos(), 170);
  EXPECT_EQ(symbol->Basic()->XPos(), 350);
  EXPECT_EQ(symbol->Basic()->YPos(), 370);
  EXPECT_EQ(gone->Basic()->XPos(), 10);
  EXPECT_TRUE(b->GraphicObjects.empty());
  // Freeing the objects leaves the elements, which the graphic owns.
  Objects->FreeAll();
  EXPECT_EQ(text->Basic()->XPos(), 150);
}

TEST_F(SitePlanObjectsFromBoreholes, TheLabelTextAndTheTagLineFromTheirScenes) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  TVClass_SitePlanScene* scene = scenes->AddScene(S("Borehole name"), VLOT_DrawText);
  auto* settings = dynamic_cast<TVClass_TextOut*>(scene->SceneObject());
  ASSERT_NE(settings, nullptr);
  scene->SetOffsetX(12);
  scene->SetOffsetY(-4);
  // The macro is replaced by the borehole's long name. In C++ source B1\\x is one backslash, which
  // turns into a carriage return. With the flag set, the two trailing backslashes vanish while the
  // blank before them stays.
  const struct {
    const char* Name;
    const char* Macro;
    const char* LongName;
    bool KeepDataBackslashes;
    const char* Text;
  } cases[] = {{"name", "$LONGNAME$", "Borehole B1", false, "Borehole B1"},
               {"a data backslash breaks the line", "$LONGNAME$", "B1\\x", false, "B1\rx"},
               {"trailing data backslashes dropped", "$LONGNAME$", "B1 \\\\", true, "B1 "},
               {"no text", "", "Borehole B1", false, ""}};
  for (const auto& c : cases) {
    Objects->FreeAll();
    TVClass_SitePlanObject* o = Loaded(1);
    o->VardokObject->GENDATA_SetLongName(S(c.LongName));
    settings->TextParams()->SetText(S(c.Macro));
    settings->TextParams()->SetIgnoreDBBackSlash(c.KeepDataBackslashes);
    auto text = TVClass_DrawText::CreateRoot();
    o->CheckTextScene(*text, *scene, nullptr);
    EXPECT_EQ(text->TextParams()->Text(), S(c.Text)) << c.Name;
    EXPECT_EQ(text->SitePlanSceneOffsetX, 12) << c.Name;
    EXPECT_EQ(text->SitePlanSceneOffsetY, -4) << c.Name;
    // The label size includes the scene offset and is never negative: a text height of 0 with the
    // offset -4 gives 0, not -4.
    EXPECT_EQ(o->CurrentTextW, std::max(0, text->Basic()->XWide() + 12)) << c.Name;
    EXPECT_EQ(o->CurrentTextH, std::max(0, text->Basic()->YWide() - 4)) << c.Name;
    // An empty text is exempt, and for the others only a positive width is required, not an exact
    // measure.
    if (*c.Text) {
      EXPECT_GT(text->Basic()->XWide(), 0) << c.Name;
    }
  }

  TVClass_SitePlanScene* lineScene = scenes->AddScene(S("Tag line to symbol"), VLOT_DrawLine);
  auto* pen = dynamic_cast<TVClass_Line*>(lineScene->SceneObject());
  ASSERT_NE(pen, nullptr);
  pen->SetColor(0x0000FF);
  auto line = TVClass_DrawLine::CreateRoot();
  // The object is the one left from the last case above, since the loop frees the collection only
  // at the start of a case.
  Objects->Object(0)->CheckLineScene(*line, *lineScene);
  EXPECT_EQ(line->OutLine()->Color(), 0x0000FF);
}

}  // namespace

// The program has its own main, so that RunGuiTests() runs the tests and its result becomes the
// exit code.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
