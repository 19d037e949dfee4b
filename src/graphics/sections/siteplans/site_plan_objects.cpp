/*
 * Turns the locations of a site plan into symbols and labels on the page and finds each label a
 * free spot. An object first takes over its data and calculated coordinates, then the scene
 * methods fill its draw elements and collect the symbol extent and label size around its own
 * origin. CalcFinalPosition moves that extent to the page, and CalcPlace then tries directions and
 * growing distances around the symbol until the label hits nothing. Labels are placed one after
 * another, so the rectangles and flags on the objects are the shared state: each placement sees
 * those left by earlier ones. A cell grid narrows down the objects to test.
 */
#include "graphics/sections/siteplans/site_plan_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/messages.h"
#include "graphics/elements/graphic_objects.h"
#include "core/name_value_lists.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "data/queries/coordinate_transformation.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/legacy_site_plan_import.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The property numbers and types must agree with the InitProperty calls in InitProperties: 1, 3
// and 4 are strings, 2 is a 16-bit integer, and 5 to 8 are reals.
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanObject, TV_Vardok, 294,
                       {1, "ProjectID", "TV_PropertyString"},
                       {2, "LocationID", "TV_PropertyInt16"},
                       {3, "ShortName", "TV_PropertyString"},
                       {4, "LongName", "TV_PropertyString"},
                       {5, "XCoord", "TV_PropertyReal"},
                       {6, "YCoord", "TV_PropertyReal"},
                       {7, "XCalcCoord", "TV_PropertyReal"},
                       {8, "YCalcCoord", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanObjects, TV_Vardok, 295, {0, "SitePlanObject", "TVClass_SitePlanObject"})

namespace {

// The limits are kept in 64 bits so that comparisons with 64-bit intermediate results are not
// narrowed first.
constexpr qint64 kIntMin = std::numeric_limits<qint32>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative position on the other side of the page.
qint32 Saturated(qint64 V) { return qint32(std::clamp(V, kIntMin, kIntMax)); }

struct TPoint64 {
  qint64 X = 0, Y = 0;
};

// A label rectangle in 64 bits: anchors beyond the integer range must not wrap.
struct TRect64 {
  qint64 Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Edges that merely touch do not count: 0 to 10 against 10 to 20 compares 10 < 10 and is false.
  // A rectangle of no width or height overlaps nothing.
  bool Overlaps(const TSitePlanRect& R) const {
    return std::max<qint64>(Left, R.Left) < std::min<qint64>(Right, R.Right) &&
           std::max<qint64>(Top, R.Top) < std::min<qint64>(Bottom, R.Bottom);
  }
  // The member hides the free function of the same name, so the calls inside need the leading
  // colons.
  TSitePlanRect Saturated() const {
    return {::Saturated(Left), ::Saturated(Top), ::Saturated(Right), ::Saturated(Bottom)};
  }
};

constexpr qint32 kDirections = 18;

// Per direction: where the anchor sits (0 right-top, 1 right-bottom, 2 right-middle, 3
// centre-top, 4 centre-bottom, 5 left-bottom, 6 left-top, 7 left-middle), the label's
// corners as multiples of its width and height from the anchor, and the text alignment.
struct TDirection {
  qint32 Anchor;
  // Y grows downwards. Direction 1 has 0, -1, 1, 0, so the label's lower left corner sits on the
  // anchor and the label extends up and to the right.
  double X1, Y1, X2, Y2;
  quint16 Align;
};
constexpr std::array<TDirection, kDirections> kDirectionTable = {{
    {0, 0, -1, 1, 0, 8},        {0, -0.5, -1, 0.5, 0, 14}, {1, 0, 0, 1, 1, 0},        {1, -0.5, 0, 0.5, 1, 6},
    {2, 0, -1, 1, 0, 8},        {2, 0, 0, 1, 1, 0},        {3, 0, -1, 1, 0, 8},        {3, -0.5, -1, 0.5, 0, 14},
    {3, -1, -1, 0, 0, 10},      {4, 0, 0, 1, 1, 0},        {4, -0.5, 0, 0.5, 1, 6},    {4, -1, 0, 0, 1, 2},
    {5, -0.5, 0, 0.5, 1, 6},    {5, -1, 0, 0, 1, 2},       {6, -0.5, -1, 0.5, 0, 14},  {6, -1, -1, 0, 0, 10},
    {7, -1, 0, 0, 1, 2},        {7, -1, -1, 0, 0, 10},
}};

// AK counts from 1 to 18 and is not checked here, so callers must keep to that range. D moves the
// point away from the symbol; on a corner it applies to both axes. The middle is truncated: edges
// 10 and 15 give 12.
TPoint64 Anchor(const TSitePlanRect& S, qint32 AK, qint64 D) {
  const qint64 cx = qint64(S.Left) + (qint64(S.Right) - S.Left) / 2;
  const qint64 cy = qint64(S.Top) + (qint64(S.Bottom) - S.Top) / 2;
  switch (kDirectionTable[AK - 1].Anchor) {
    case 0: return {S.Right + D, S.Top - D};
    case 1: return {S.Right + D, S.Bottom + D};
    case 2: return {S.Right + D, cy};
    case 3: return {cx, S.Top - D};
    case 4: return {cx, S.Bottom + D};
    case 5: return {S.Left - D, S.Bottom + D};
    case 6: return {S.Left - D, S.Top - D};
    default: return {S.Left - D, cy};
  }
}

// The label's edges before the right and bottom ones are widened by one.
struct TLabelEdges {
  qint64 X1, Y1, X2, Y2;
};
// ARB is the label's width and ARH its height. With an anchor at 500, 300, a width of 100 and a
// height of 40, direction 2 gives 450, 260, 550, 300: centred above the anchor.
TLabelEdges LabelEdges(qint32 AK, const TPoint64& A, qint32 ARB, qint32 ARH) {
  const TDirection& d = kDirectionTable[AK - 1];
  return {A.X + Round(ARB * d.X1), A.Y + Round(ARH * d.Y1), A.X + Round(ARB * d.X2), A.Y + Round(ARH * d.Y2)};
}
// Adding one makes the right and bottom edges exclusive, as the overlap tests expect. The limits
// of the plan are checked against the edges without it.
TRect64 LabelRect(const TLabelEdges& E) { return {E.X1, E.Y1, E.X2 + 1, E.Y2 + 1}; }

// What the other objects say of one direction at one distance.
struct TObstacleResult {
  // The anchor or the line end lies in another symbol: never again for this object.
  bool Excluded = false;
  // Holds for the tested distance only; the same direction is tried again further out.
  bool Blocked = false;
};

// The tests against one other object, in the order the placement asks them.
void TestObstacle(const TVClass_SitePlanObject& O, const TPoint64& A, const TPoint64& E, const TRect64& Q,
                  TObstacleResult& R) {
  // The line end keeps its distance from the symbol while the label moves outwards, so an end
  // inside a foreign symbol would be there again at each further distance.
  if (O.SymbolRect.Contains(A.X, A.Y) || O.SymbolRect.Contains(E.X, E.Y)) R.Excluded = true;
  if (Q.Overlaps(O.SymbolRect)) R.Blocked = true;
  // TextRect counts only once TextPosCalculated is set. CalcPlace writes the rectangle but not the
  // flag, so a label becomes an obstacle to others only when its caller sets the flag.
  if (O.TextPosCalculated &&
      (Q.Overlaps(O.TextRect) || O.TextRect.Contains(A.X, A.Y) || O.TextRect.Contains(E.X, E.Y)))
    R.Blocked = true;
}

// Sets the named line of a run-time name=value list, or appends it.
void SetListValue(QStringList& AList, const QString& AName, const QString& AValue) {
  const qint32 i = StrListIndexOfName(AList, AName);
  const QString line = AName + u'=' + AValue;
  if (i >= 0)
    AList[i] = line;
  else
    AList.append(line);
}

}  // namespace

namespace {

// Every program that holds site-plan objects hands the master site plan to the
// document's legacy import.
[[maybe_unused]] const bool kSitePlanImportInstalled = [] {
  // The assignment runs during static initialisation, as a side effect of initialising the
  // constant. A target that is not a site plan is passed over without a message.
  LegacySitePlanImport() = [](const TVLO_Plan& L, TV_Vardok& P) {
    if (auto* plan = dynamic_cast<TVClass_SitePlan*>(&P)) ImportLegacySitePlan(L, *plan);
  };
  return true;
}();

}  // namespace

// ---- The grid of placed rectangles -----------------------------------------------------------

// Buckets of the objects' symbol and label rectangles by square cells of the page, so that
// a label looks only at the rectangles near it. It follows the objects by comparing their
// rectangles with the ones it holds each time it is asked: a changed rectangle is entered
// again and its old entry no longer answers. Whether an object is inside or its label
// placed is read from the object when asked.
class TSitePlanLabelIndex {
 public:
  // Must run before Candidates whenever objects or their rectangles may have changed, because
  // Candidates itself compares nothing with the collection.
  void Sync(const TVClass_SitePlanObjects& AObjects);
  // The objects whose symbol or label rectangle may hold the points or overlap the
  // rectangle, each once.
  const std::vector<TVClass_SitePlanObject*>& Candidates(const TPoint64& A, const TPoint64& E, const TRect64& Q);

 private:
  // A page of A4 is about 80 × 110 cells.
  static constexpr qint64 kCell = 256;
  // A rectangle over more cells than this is kept aside and always looked at.
  static constexpr qint64 kMaxCells = 64;
  // Rect is the rectangle as it was when entered. An entry is never edited; it goes out of use
  // when the object's snapshot differs from it.
  struct TEntry {
    qint32 Pos;
    // 0 is the symbol rectangle and 1 the label rectangle, the same order as in FSnapshots.
    quint8 Kind;
    TSitePlanRect Rect;
  };
  // Rounds down for negative values too: -1 and -256 give cell -1, -257 gives -2. Plain division
  // would cut towards zero and make cell 0 twice as wide as the others.
  static qint64 CellOf(qint64 V) { return V >= 0 ? V / kCell : -((-V + kCell - 1) / kCell); }
  // Negative cell numbers wrap to large unsigned ones, which keeps them distinct for 32-bit
  // rectangles. A query far outside that range can share a key with another cell, but that only
  // adds a candidate for the caller to reject.
  static quint64 Key(qint64 CX, qint64 CY) { return (quint64(quint32(CX)) << 32) | quint32(CY); }
  const TSitePlanRect& Current(qint32 APos, quint8 AKind) const { return FSnapshots[APos][AKind]; }
  bool IsLive(const TEntry& E) const { return Current(E.Pos, E.Kind) == E.Rect; }
  void Rebuild(const TVClass_SitePlanObjects& AObjects);
  void Enter(qint32 APos, quint8 AKind, const TSitePlanRect& ARect);
  void Visit(qint32 AEntry);
  void VisitPoint(const TPoint64& P);
  void VisitRect(qint64 L, qint64 T, qint64 R, qint64 B);

  // Runs parallel to the collection, with null where an item is not a site-plan object, so a
  // position here is also the collection index.
  std::vector<TVClass_SitePlanObject*> FObjects;
  // The items as last seen, kept only to notice that the collection was changed or reordered.
  std::vector<const TV_Object*> FItems;
  std::vector<std::array<TSitePlanRect, 2>> FSnapshots;
  std::vector<TEntry> FEntries;
  std::unordered_map<quint64, std::vector<qint32>> FCells;
  // Numbers of entries in FEntries that are in no cell.
  std::vector<qint32> FLarge;
  // Counts the entries that a changed rectangle has put out of use since the last rebuild.
  qint32 FStale = 0;
  // Per object, the stamp of the query that last found it. Comparing stamps spares clearing the
  // whole list before each query.
  std::vector<quint32> FSeen;
  quint32 FStamp = 0;
  std::vector<TVClass_SitePlanObject*> FFound;
};

// The index class is complete only in this source file, so its deletion has to be compiled here
// and not in the header.
void TSitePlanLabelIndexDeleter::operator()(TSitePlanLabelIndex* AIndex) const { delete AIndex; }
void TSitePlanObjectDeleter::operator()(TVClass_VardokObject* AObject) const { delete AObject; }

void TSitePlanLabelIndex::Rebuild(const TVClass_SitePlanObjects& AObjects) {
  const qint32 n = AObjects.Count();
  FObjects.assign(size_t(n), nullptr);
  FItems.assign(size_t(n), nullptr);
  FSnapshots.assign(size_t(n), {});
  // FStamp runs on while these go back to 0. Candidates never queries with stamp 0, so no object
  // counts as already found after a rebuild.
  FSeen.assign(size_t(n), 0);
  FEntries.clear();
  FCells.clear();
  FLarge.clear();
  FStale = 0;
  for (qint32 i = 0; i < n; ++i) {
    FItems[i] = AObjects.CollectionItemClass(i);
    FObjects[i] = AObjects.Object(i);
    if (!FObjects[i]) continue;
    FSnapshots[i] = {FObjects[i]->SymbolRect, FObjects[i]->TextRect};
    Enter(i, 0, FSnapshots[i][0]);
    Enter(i, 1, FSnapshots[i][1]);
  }
}

void TSitePlanLabelIndex::Sync(const TVClass_SitePlanObjects& AObjects) {
  const qint32 n = AObjects.Count();
  if (qint32(FObjects.size()) != n) return Rebuild(AObjects);
  for (qint32 i = 0; i < n; ++i) {
    // Sorting keeps the count but changes the items at the positions, and this comparison catches
    // that. It comes before the stored object pointer is used, so a pointer to an object replaced
    // in the meantime is not followed.
    if (AObjects.CollectionItemClass(i) != FItems[i]) return Rebuild(AObjects);
    const TVClass_SitePlanObject* o = FObjects[i];
    if (!o) continue;
    const std::array<TSitePlanRect, 2> now = {o->SymbolRect, o->TextRect};
    for (quint8 k = 0; k < 2; ++k)
      if (!(now[k] == FSnapshots[i][k])) {
        // Enter makes no entry for an empty rectangle, so only a former non-empty one leaves a
        // stale entry behind. A label placed for the first time after CalcFinalPosition therefore
        // adds nothing to the count.
        if (!FSnapshots[i][k].IsEmpty()) ++FStale;
        // Updating the snapshot is what silences the old entry, since IsLive compares against it.
        FSnapshots[i][k] = now[k];
        Enter(i, k, now[k]);
      }
  }
  // Both conditions must hold, so small indexes are not rebuilt all the time: 60 stale out of 100
  // entries stay, 101 out of 200 lead to a rebuild. Without it, each moved label would leave
  // entries in the cells for good.
  if (FStale > 64 && FStale > qint32(FEntries.size()) / 2) Rebuild(AObjects);
}

void TSitePlanLabelIndex::Enter(qint32 APos, quint8 AKind, const TSitePlanRect& R) {
  if (R.IsEmpty()) return;
  const qint32 id = qint32(FEntries.size());
  FEntries.push_back({APos, AKind, R});
  // Right and bottom are exclusive, hence the minus one: a rectangle from 0 to 256 fills only cell
  // 0 and not cell 1 as well.
  const qint64 x1 = CellOf(R.Left), x2 = CellOf(qint64(R.Right) - 1);
  const qint64 y1 = CellOf(R.Top), y2 = CellOf(qint64(R.Bottom) - 1);
  // Keeps one huge rectangle from flooding the map. A square of 2048 aligned to the cells covers 8
  // by 8, that is 64 cells, and still goes into them; 9 by 8 goes into FLarge.
  if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMaxCells) {
    FLarge.push_back(id);
    return;
  }
  for (qint64 cx = x1; cx <= x2; ++cx)
    for (qint64 cy = y1; cy <= y2; ++cy) FCells[Key(cx, cy)].push_back(id);
}

void TSitePlanLabelIndex::Visit(qint32 AEntry) {
  const TEntry& e = FEntries[AEntry];
  // A stale entry returns before the object is marked as seen, so the object can still be found
  // through its current entry. The stamp also covers an object met in several cells, or by symbol
  // and label both.
  if (FSeen[e.Pos] == FStamp || !IsLive(e)) return;
  FSeen[e.Pos] = FStamp;
  FFound.push_back(FObjects[e.Pos]);
}

void TSitePlanLabelIndex::VisitPoint(const TPoint64& P) { VisitRect(P.X, P.Y, P.X + 1, P.Y + 1); }

void TSitePlanLabelIndex::VisitRect(qint64 L, qint64 T, qint64 R, qint64 B) {
  // An empty query has no cells; going on would compute a last cell from an edge before the first
  // one.
  if (R <= L || B <= T) return;
  const qint64 x1 = CellOf(L), x2 = CellOf(R - 1), y1 = CellOf(T), y2 = CellOf(B - 1);
  // A query wider than the entries are many looks at all of them.
  if ((x2 - x1 + 1) * (y2 - y1 + 1) > qint64(FEntries.size())) {
    for (qint32 id = 0; id < qint32(FEntries.size()); ++id) Visit(id);
    return;
  }
  for (qint64 cx = x1; cx <= x2; ++cx)
    for (qint64 cy = y1; cy <= y2; ++cy) {
      const auto it = FCells.find(Key(cx, cy));
      if (it == FCells.end()) continue;
      for (qint32 id : it->second) Visit(id);
    }
}

// The returned list is the member FFound, so it holds only until the next call. It may contain
// objects that hit nothing, the asking object itself and objects outside the plan; callers must
// filter and test.
const std::vector<TVClass_SitePlanObject*>& TSitePlanLabelIndex::Candidates(const TPoint64& A, const TPoint64& E,
                                                                          const TRect64& Q) {
  FFound.clear();
  // After the counter wraps, old stamps could match new ones and hide objects. The list is
  // therefore cleared, and 0 is skipped because it means never found.
  if (++FStamp == 0) {
    std::fill(FSeen.begin(), FSeen.end(), 0);
    FStamp = 1;
  }
  for (qint32 id : FLarge) Visit(id);
  VisitPoint(A);
  VisitPoint(E);
  VisitRect(Q.Left, Q.Top, Q.Right, Q.Bottom);
  return FFound;
}

// ---- Rectangles ------------------------------------------------------------------------------------

bool TSitePlanRect::Overlaps(const TSitePlanRect& R) const {
  return std::max(Left, R.Left) < std::min(Right, R.Right) && std::max(Top, R.Top) < std::min(Bottom, R.Bottom);
}

// Each edge is clamped on its own, so a rectangle pushed over the integer range shrinks at the
// border instead of wrapping.
TSitePlanRect TSitePlanRect::Moved(qint64 DX, qint64 DY) const {
  return {Saturated(Left + DX), Saturated(Top + DY), Saturated(Right + DX), Saturated(Bottom + DY)};
}

// Takes the direction number that CalcPlace stores in DRichtung. A result of 0 does not mark a bad
// number, as directions 3 and 5 have that alignment too.
quint16 SitePlanLabelAlign(qint32 ADirection) {
  return ADirection >= 1 && ADirection <= kDirections ? kDirectionTable[ADirection - 1].Align : 0;
}

// ---- The object --------------------------------------------------------------------------------

void TVClass_SitePlanObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  for (qint32 p = 5; p <= 8; ++p) InitProperty<TV_PropertyReal>(p);
}

void TVClass_SitePlanObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The runtime data starts empty. VardokObject is owned through its deleter, while GraphicObjects
  // holds borrowed pointers only.
  VardokObject.reset();
  GraphicObjects.clear();
  IsInFinalPlan = false;
}

void TVClass_SitePlanObject::FreeRuntimeData() {
  VardokObject.reset();
  // The elements belong to the graphic.
  GraphicObjects.clear();
  inherited::FreeRuntimeData();
}

// Sorts by the coordinate as read, not by the calculated one that the extent and the page position
// use.
TVardokVariant TVClass_SitePlanObject::GetSortValue() const { return TVardokVariant(XCoord()); }

void TVClass_SitePlanObject::RefreshDataFromLocation(double AMeridian, const QString& AXCoordField,
                                                     const QString& AYCoordField) {
  // Without a location object the names and coordinates stay as they are, calculated ones
  // included, so VardokObject must be set before this call.
  if (!VardokObject) return;
  SetShortName(VardokObject->GENDATA_GetShortName());
  SetLongName(VardokObject->GENDATA_GetLongName());
  SetXCoord(VardokObject->GENDATA_GetFieldContentReal(AXCoordField));
  SetYCoord(VardokObject->GENDATA_GetFieldContentReal(AYCoordField));
  // Comes last because it reads the coordinates just stored.
  CalcCoordinates(AMeridian);
}

// A meridian of 0 means no conversion, and the coordinates are copied. They are copied too when
// the meridian does not fit in 32 bits or x is not finite, since x and y start out as the raw
// values.
void TVClass_SitePlanObject::CalcCoordinates(double AMeridian) {
  double x = XCoord(), y = YCoord();
  // A missing coordinate stays missing: the strip conversion cannot move it, and one
  // object without a location must not stop the filling of the whole plan.
  if (AMeridian != 0 && !std::isnan(x) && !std::isnan(y)) {
    qint64 meridian = 0;
    if (TryRound(AMeridian, meridian) && meridian >= kIntMin && meridian <= kIntMax && std::isfinite(x))
      ConvertGaussKruegerToMeridian(XCoord(), YCoord(), qint32(meridian), x, y);
  }
  SetXCalcCoord(x);
  SetYCalcCoord(y);
}

bool TVClass_SitePlanObject::CheckObjectInFinalPlan(double AMiR, double AMiH, double AMaR, double AMaH, double AScale,
                                                    double ACoordFactor, qint32 APlanXPos, qint32 APlanYPos,
                                                    bool ASouthernHemisphere) {
  const double x = XCalcCoord(), y = YCalcCoord();
  // Points on the border belong to the plan. NaN is ruled out explicitly, so the result does not
  // depend on how CompareReals orders it.
  IsInFinalPlan = CompareReals(AMiR, x) <= 0 && CompareReals(x, AMaR) <= 0 && CompareReals(AMiH, y) <= 0 &&
                  CompareReals(y, AMaH) <= 0 && !std::isnan(x) && !std::isnan(y);
  if (!IsInFinalPlan) return false;
  // Overflow and division by zero leave the object outside.
  auto pagePos = [&](qint32 APlanPos, double AWorld, qint32& APap) {
    // A world distance of 250 with factor 10000 and scale 5000 gives 500; with the plan starting
    // at 200, the object lands at 700.
    const double v = AWorld * ACoordFactor / AScale;
    qint64 r = 0;
    if (!std::isfinite(v) || !TryRound(v, r)) return false;
    const qint64 pos = qint64(APlanPos) + r;
    if (pos < kIntMin || pos > kIntMax) return false;
    APap = qint32(pos);
    return true;
  };
  // The page runs downwards, so the distance is normally taken from the largest value. With limits
  // 100 and 300, a y of 250 lies 50 below the top edge, or 150 for the southern hemisphere, where
  // it is taken from the smallest.
  const double dy = ASouthernHemisphere ? y - AMiH : AMaH - y;
  // If x fails, FinalPapY is not touched and keeps an earlier value, so both positions may be used
  // only while IsInFinalPlan is true.
  IsInFinalPlan = pagePos(APlanXPos, x - AMiR, FinalPapX) && pagePos(APlanYPos, dy, FinalPapY);
  return IsInFinalPlan;
}

// Carries the symbol, colour, line and size settings of one scene over to its draw element and
// widens the object's symbol extent. A scene with another kind of scene object, or an element
// without a symbol, changes nothing.
void TVClass_SitePlanObject::CheckSymbolScene(TVClass_DrawSymbol& ADrawSymbol, TVClass_SitePlanScene& AScene,
                                              TVDeviceContext* ACalcDC) {
  const auto* scene = dynamic_cast<const TVClass_SitePlanSymbol*>(AScene.SceneObject());
  TVClass_GraphicSymbol* symbol = ADrawSymbol.Symbol();
  if (!scene || !symbol) return;
  const TVClass_SitePlanSymbolType* type = scene->SymbolType();
  const TVClass_SitePlanColorType* colour = scene->ColorType();
  const TVClass_SitePlanSizeType* size = scene->SizeType();
  const TVClass_SitePlanSymbolParams* params = scene->SymbolParams();

  if (TVClass_SingleSymbol* defs = symbol->GetSymbolDefs(); defs && type) {
    defs->SetSymbTab(type->SymbTab());
    defs->SetSymbolAngle(type->SymbolAngle());
    defs->SetScaleRotatedSymbol(false);
    if (type->MustReadFromData()) {
      QString description;
      qint32 order = 0;
      // The call also fills description and order for the legend. Without a location object the
      // index is 0 and no legend line is written.
      const qint32 index =
          VardokObject ? VardokObject->GENDATA_GetSitePlanSymbol(type->DataSource(), description, order) : 0;
      defs->SetIndex(quint16(index));
      if (VardokObject) {
        const QString name = QString::number(index);
        // The symbol number is the key, so objects with the same symbol share one legend line, and
        // the last one asked determines its text.
        SetListValue(AScene.SymbolLegendDescriptions, name, description);
        SetListValue(AScene.SymbolLegendOrders, name, QString::number(order));
      }
    } else {
      defs->SetIndex(type->Index());
    }
  }

  TVClass_SignOutLine* outline = symbol->GetSignOutLine();
  qint32 signColour = 0;
  if (colour) {
    if (colour->MustReadFromData()) {
      const double number = VardokObject ? VardokObject->GENDATA_GetFieldContentReal(colour->DataSource()) : VNaN;
      // A field value of 3 asks the registry for index 2.
      qint64 n = 0;
      // Colour numbers count from 1; no number is the colour before the first.
      const qint32 index = TryTrunc(number, n) ? Saturated(n - 1) : -1;
      signColour = SignRegistry ? SignRegistry->GetColorByIndex(QString(), index) : 0;
    } else {
      signColour = colour->Color();
    }
    if (TVClass_SignColors* colours = outline && outline->GetSign() ? outline->GetSign()->GetColors() : nullptr) {
      colours->SetSignColor(signColour);
      colours->SetTransparent(colour->Transparent());
    }
  }
  if (outline && params && outline->GetOutLine() && params->Line()) {
    outline->GetOutLine()->AssignClass(params->Line());
    // Must follow AssignClass so that the symbol's colour has the last word over the colour of the
    // assigned line.
    if (params->LineColorFromSymbol()) outline->GetOutLine()->SetColor(signColour);
  }

  qint32 w = 0, h = 0;
  if (size && size->MustReadFromData()) {
    const double value = VardokObject ? VardokObject->GENDATA_GetFieldContentReal(size->DataSource()) : VNaN;
    qint64 r = 0;
    // The field value counts tenfold: 2.5 gives 25. A missing value, one that rounds to less than
    // 2, or one too large for an integer falls back to 20.
    w = std::isfinite(value) && TryRound(value * 10, r) && r >= 2 && r <= kIntMax ? qint32(r) : 20;
    h = w;
  } else if (size) {
    w = size->SizeX();
    h = size->SizeY();
  }
  const qint32 ox = AScene.OffsetX(), oy = AScene.OffsetY();
  // The extent is the union over the scenes, relative to the object's position, and this method
  // only ever widens it. A width of 25 with offset 5 reaches from -7 to 17, as both halves are cut
  // to 12.
  SymbolDimension.Left = std::min(SymbolDimension.Left, Saturated(qint64(-w) / 2 + ox));
  SymbolDimension.Top = std::min(SymbolDimension.Top, Saturated(qint64(-h) / 2 + oy));
  SymbolDimension.Right = std::max(SymbolDimension.Right, Saturated(qint64(w) / 2 + ox));
  SymbolDimension.Bottom = std::max(SymbolDimension.Bottom, Saturated(qint64(h) / 2 + oy));

  ADrawSymbol.SitePlanSceneOffsetX = ox;
  ADrawSymbol.SitePlanSceneOffsetY = oy;
  if (TVClass_GraphicBasic* basic = ADrawSymbol.Basic()) {
    basic->SetXWide(w);
    basic->SetYWide(h);
  }
  ADrawSymbol.CalcDraw(ACalcDC);
}

void TVClass_SitePlanObject::CheckTextScene(TVClass_DrawText& ADrawText, const TVClass_SitePlanScene& AScene,
                                            TVDeviceContext* ACalcDC) {
  const auto* scene = dynamic_cast<const TVClass_TextOut*>(AScene.SceneObject());
  if (!scene) return;
  const TVClass_TextParams* params = scene->TextParams();
  QString text;
  // Without a template or a location object the text stays empty and is still assigned below, so
  // the element does not keep a text set earlier.
  if (params && !params->Text().isEmpty() && VardokObject) {
    qint32 language = 0;
    TSVO_TransOpts options;
    params->PrepareTranslationParams(quint8(VardokObject->GetLanguageID()), language, options);
    text = VardokObject->TRANSLATE_GeneralData(params->Text(), language, CurrentUnitSystemID(), options);
    while (text.endsWith(u'\\')) text.chop(1);
  }
  if (TVClass_Font* font = ADrawText.Font(); font && scene->Font()) font->AssignClass(scene->Font());
  if (TVClass_TextParams* target = ADrawText.TextParams()) target->SetText(text);
  ADrawText.CalcDraw(ACalcDC);
  ADrawText.SitePlanSceneOffsetX = AScene.OffsetX();
  ADrawText.SitePlanSceneOffsetY = AScene.OffsetY();
  if (const TVClass_GraphicBasic* basic = ADrawText.Basic()) {
    // Keeps the farthest reach over the text scenes: a width of 120 at offset 30 counts as 150 and
    // outweighs a width of 140 at offset 0. The sizes are read after CalcDraw so that they belong
    // to the text and font just set.
    CurrentTextW = std::max(CurrentTextW, Saturated(qint64(basic->XWide()) + AScene.OffsetX()));
    CurrentTextH = std::max(CurrentTextH, Saturated(qint64(basic->YWide()) + AScene.OffsetY()));
  }
}

// Passes on only the line's settings; unlike symbols and texts, a line adds nothing to the extents
// used for placing.
void TVClass_SitePlanObject::CheckLineScene(TVClass_DrawLine& ADrawLine, const TVClass_SitePlanScene& AScene) {
  const auto* scene = dynamic_cast<const TVClass_Line*>(AScene.SceneObject());
  if (TVClass_Line* line = ADrawLine.OutLine(); line && scene) line->AssignClass(scene);
}

void TVClass_SitePlanObject::ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY) {
  for (TVClass_GraphicElementar* e : GraphicObjects)
    if (e) e->MoveBy(AOffsetX, AOffsetY);
}

// ---- The collection ------------------------------------------------------------------------------

void TVClass_SitePlanObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlanObject::StaticClass());
}

void TVClass_SitePlanObjects::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLabelIndex.reset(new TSitePlanLabelIndex());
}

void TVClass_SitePlanObjects::FreeRuntimeData() {
  // The index holds plain pointers to the objects of this collection, so it goes before the
  // inherited clean-up.
  FLabelIndex.reset();
  inherited::FreeRuntimeData();
}

void TVClass_SitePlanObjects::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The extent is not a stored property, so it has to be worked out again once the objects are
  // loaded.
  HandleObjectsChange();
}

void TVClass_SitePlanObjects::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7434);
}

QString TVClass_SitePlanObjects::GetUserClassName() const { return GetMsgText(1408); }

void TVClass_SitePlanObjects::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SitePlanObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SitePlanObject::StaticClass();
}

TVClass_SitePlanObject* TVClass_SitePlanObjects::Object(qint32 AIndex) const {
  return dynamic_cast<TVClass_SitePlanObject*>(CollectionItemClass(AIndex));
}

// Adds without looking for an object with the same project and location; ReturnBrg can tell
// beforehand. Order and extent stay as they were until HandleObjectsChange is called.
TVClass_SitePlanObject* TVClass_SitePlanObjects::AddObject(const QString& AProjectID, qint16 ALocationID) {
  auto* object = AddClassToCollection<TVClass_SitePlanObject>();
  object->SetProjectID(AProjectID);
  object->SetLocationID(ALocationID);
  return object;
}

void TVClass_SitePlanObjects::HandleObjectsChange() {
  SortDown(false);
  CalcObjectsMinMax();
}

bool TVClass_SitePlanObjects::CalcObjectsMinMax() {
  // Reversed start values let the first object set both ends. If no object has a location they
  // remain, with the minimum above the maximum, and the result is false.
  ObjectsMinR = ObjectsMinH = 1e27;
  ObjectsMaxR = ObjectsMaxH = -1e27;
  bool any = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_SitePlanObject* o = Object(i);
    // An object without a location takes no part in the extent.
    if (!o || std::isnan(o->XCalcCoord()) || std::isnan(o->YCalcCoord())) continue;
    any = true;
    ObjectsMinR = std::min(ObjectsMinR, o->XCalcCoord());
    ObjectsMaxR = std::max(ObjectsMaxR, o->XCalcCoord());
    ObjectsMinH = std::min(ObjectsMinH, o->YCalcCoord());
    ObjectsMaxH = std::max(ObjectsMaxH, o->YCalcCoord());
  }
  if (!any) return false;
  // One object, or several on one line, would give an extent of no width. A single x of 3500
  // becomes 3450 to 3550.
  if (CompareReals(ObjectsMinR, ObjectsMaxR) == 0) {
    ObjectsMinR -= 50;
    ObjectsMaxR += 50;
  }
  if (CompareReals(ObjectsMinH, ObjectsMaxH) == 0) {
    ObjectsMinH -= 50;
    ObjectsMaxH += 50;
  }
  return true;
}

TVClass_SitePlanObject* TVClass_SitePlanObjects::ReturnBrg(const QString& APrjID, qint16 ALocID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (o && o->ProjectID() == APrjID && o->LocationID() == ALocID) return o;
  }
  return nullptr;
}

// Searches around the MapPap position, not the FinalPap one, in a square reaching AW to each side.
// Where squares overlap, the first object in collection order wins, and AIdx is left alone if
// nothing is hit.
TVClass_SitePlanObject* TVClass_SitePlanObjects::FirstInRect(qint32 AX, qint32 AY, qint32 AW, qint32& AIdx) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (!o) continue;
    const TSitePlanRect near{Saturated(qint64(o->MapPapX) - AW), Saturated(qint64(o->MapPapY) - AW),
                             Saturated(qint64(o->MapPapX) + AW), Saturated(qint64(o->MapPapY) + AW)};
    if (near.Contains(AX, AY)) {
      AIdx = i;
      return o;
    }
  }
  return nullptr;
}

// Needs the finished SymbolDimension of each object and must run before labels are placed. Objects
// outside the plan keep their old rectangles, which is why the placement asks for IsInFinalPlan
// first.
void TVClass_SitePlanObjects::CalcFinalPosition(double AMiR, double AMiH, double AMaR, double AMaH, double AScale,
                                                double ACoordFactor, qint32 APlanXPos, qint32 APlanYPos,
                                                bool ASouthernHemisphere) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (!o || !o->CheckObjectInFinalPlan(AMiR, AMiH, AMaR, AMaH, AScale, ACoordFactor, APlanXPos, APlanYPos,
                                         ASouthernHemisphere))
      continue;
    o->SymbolRect = o->SymbolDimension.Moved(o->FinalPapX, o->FinalPapY);
    // A label position from an earlier run belongs to the old page position and would otherwise
    // still block other labels.
    o->TextRect = TSitePlanRect();
    o->TextPosCalculated = false;
    o->HasRemovedGraphicElements = false;
  }
}

void TVClass_SitePlanObject::DropElementsGoneFromList(const TVClass_GraphicObjects& AList) {
  std::erase_if(GraphicObjects, [&](const TVClass_GraphicElementar* e) { return AList.IndexOf(e) < 0; });
}

void TVClass_SitePlanObjects::ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY,
                                                     const TVClass_GraphicObjects& AList) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SitePlanObject* o = Object(i)) {
      // Must come before the move: the graphic owns the elements, and moving one it has already
      // given up would follow a dangling pointer.
      o->DropElementsGoneFromList(AList);
      o->ChangeSitePlanPosition(AOffsetX, AOffsetY);
    }
}

namespace {

struct TPlaceArgs {
  qint32 RH, RB, MiniX, MiniY, MaxiX, MaxiY;
  bool IgnoreLimit;
  // All are measured outwards from the symbol: the first distance, the limit that is no longer
  // tried, the step, and the distance of the line end. LBDiff is the gap between the line start
  // and the label.
  qint32 BegDiff, MaxDiff, SFactor, ToFactor, LBDiff;
};

// The placement of one label; ATest tells what the other objects say of a direction.
// ANear is told, before the directions of each distance are tested, the rectangle that
// holds all their anchors, line ends and label rectangles.
template <class TTest, class TNear>
quint8 PlaceLabel(TVClass_SitePlanObject& AObject, const TPlaceArgs& P, TTest&& ATest, TNear&& ANear,
                  TSitePlanLabelPlace& APlace) {
  const TSitePlanRect& symbol = AObject.SymbolRect;
  // These defaults are also the answer when nothing is free: the label then goes to direction 1 at
  // the first distance, with result 0.
  qint32 direction = 1;
  qint64 distance = P.BegDiff;
  quint8 result = 0;
  // A label without any size needs no search and counts as placed.
  if (P.RH == 0 && P.RB == 0) {
    result = 2;
  } else {
    std::array<bool, kDirections + 1> allowed;
    allowed.fill(true);
    qint32 allowedCount = kDirections;
    bool found = false;
    qint64 d = P.BegDiff;
    std::array<TPoint64, kDirections + 1> anchors, ends;
    std::array<TLabelEdges, kDirections + 1> edgesOf{};
    for (;;) {
      // Starts inside out so that the first rectangle taken sets the four edges.
      TRect64 around{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
                     std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};
      const auto take = [&](qint64 L, qint64 T, qint64 R, qint64 B) {
        around = {std::min(around.Left, L), std::min(around.Top, T), std::max(around.Right, R),
                  std::max(around.Bottom, B)};
      };
      for (qint32 k = 1; k <= kDirections; ++k) {
        if (!allowed[k]) continue;
        anchors[k] = Anchor(symbol, k, P.LBDiff + d);
        // Does not depend on d, so the line end stays put while the anchor moves outwards.
        ends[k] = Anchor(symbol, k, P.ToFactor);
        edgesOf[k] = LabelEdges(k, anchors[k], P.RB, P.RH);
        const TRect64 q = LabelRect(edgesOf[k]);
        take(anchors[k].X, anchors[k].Y, anchors[k].X + 1, anchors[k].Y + 1);
        take(ends[k].X, ends[k].Y, ends[k].X + 1, ends[k].Y + 1);
        if (q.Right > q.Left && q.Bottom > q.Top) take(q.Left, q.Top, q.Right, q.Bottom);
      }
      // Must come before the tests below, since the indexed search answers them from the objects
      // gathered here. Those objects suffice for the whole round because the rectangle encloses
      // each point and label still in play.
      if (allowedCount > 0) ANear(around);
      for (qint32 k = 1; k <= kDirections; ++k) {
        if (!allowed[k]) continue;
        const TPoint64& a = anchors[k];
        const TPoint64& e = ends[k];
        const TLabelEdges& edges = edgesOf[k];
        // The limits are inclusive: a label whose right edge lies exactly on MaxiX still fits.
        bool free = P.IgnoreLimit ||
                    (edges.X1 >= P.MiniX && edges.X2 <= P.MaxiX && edges.Y1 >= P.MiniY && edges.Y2 <= P.MaxiY);
        const TObstacleResult r = ATest(a, e, LabelRect(edges));
        if (r.Excluded) {
          allowed[k] = false;
          --allowedCount;
        }
        free = free && !r.Excluded && !r.Blocked;
        // Within one distance the lowest direction number wins, so the order of the direction
        // table is also an order of preference.
        if (free && !found) {
          found = true;
          direction = k;
          distance = d;
        }
      }
      // Leaving here makes a shorter distance outweigh a preferred direction: a label moves
      // outwards only when no direction was free.
      if (found) break;
      // With a start of 10, a step of 20 and a limit of 60, the distances 10, 30 and 50 are tried.
      // The start is tried even if it already reaches the limit.
      d += P.SFactor;
      // A step that does not grow the distance would search for ever.
      if (d >= P.MaxDiff || allowedCount == 0 || P.SFactor <= 0) break;
    }
    if (found) result = 2;
  }
  // Calculated afresh, because after a failed search the arrays hold a later distance than the
  // default, and for an empty label they were never filled.
  const TPoint64 a = Anchor(symbol, direction, P.LBDiff + distance);
  AObject.TextRect = LabelRect(LabelEdges(direction, a, P.RB, P.RH)).Saturated();
  APlace.DRichtung = direction;
  APlace.GXPos = Saturated(a.X);
  APlace.GYPos = Saturated(a.Y);
  // With a symbol edge at 100, distance 20, LBDiff 5 and ToFactor 2, direction 6 puts the label at
  // x 125 and draws the line from 120 to 102.
  const TPoint64 start = Anchor(symbol, direction, distance);
  APlace.DXPos = Saturated(start.X);
  APlace.DYPos = Saturated(start.Y);
  const TPoint64 end = Anchor(symbol, direction, P.ToFactor);
  APlace.DXToPos = Saturated(end.X);
  APlace.DYToPos = Saturated(end.Y);
  return result;
}

}  // namespace

// Returns 2 for a placed label and 0 when no free spot was found; TextRect and APlace are filled
// in both cases. The two searches apply the same tests to the same kind of objects and differ only
// in how they collect them.
quint8 TVClass_SitePlanObjects::CalcPlace(TVClass_SitePlanObject& AObject, qint32 ARH, qint32 ARB, qint32 AMiniX,
                                          qint32 AMiniY, qint32 AMaxiX, qint32 AMaxiY, bool AIgnoreLimit,
                                          qint32 ABegDiff, qint32 AMaxDiff, qint32 ASFactor, qint32 AToFactor,
                                          qint32 ALBDiff, TSitePlanLabelPlace& APlace, TSitePlanObstacleSearch ASearch) {
  const TPlaceArgs args{ARH, ARB, AMiniX, AMiniY, AMaxiX, AMaxiY, AIgnoreLimit, ABegDiff, AMaxDiff, ASFactor,
                        AToFactor, ALBDiff};
  if (ASearch == spos_EveryObject)
    return PlaceLabel(
        AObject, args,
        [&](const TPoint64& A, const TPoint64& E, const TRect64& Q) {
          TObstacleResult r;
          for (qint32 i = 0; i < Count(); ++i) {
            const TVClass_SitePlanObject* o = Object(i);
            // The object itself is left out, since its own symbol and former label must not block
            // the new one.
            if (o && o != &AObject && o->IsInFinalPlan) TestObstacle(*o, A, E, Q, r);
          }
          return r;
        },
        [](const TRect64&) {}, APlace);
  if (!FLabelIndex) FLabelIndex.reset(new TSitePlanLabelIndex());
  // Needed on each call, because the placement before this one has usually changed a label
  // rectangle.
  FLabelIndex->Sync(*this);
  // The objects near all directions of one distance, asked of the index once per
  // distance: each direction's tests then go through these few (the tests decide; the
  // index only narrows the objects down, so a wider set gives the same answer).
  std::vector<const TVClass_SitePlanObject*> near;
  return PlaceLabel(
      AObject, args,
      [&](const TPoint64& A, const TPoint64& E, const TRect64& Q) {
        TObstacleResult r;
        for (const TVClass_SitePlanObject* o : near) TestObstacle(*o, A, E, Q, r);
        return r;
      },
      [&](const TRect64& AAround) {
        near.clear();
        // Candidates asks for two points as well; a corner of the rectangle itself serves for both
        // and brings in nothing from outside it.
        const TPoint64 corner{AAround.Left, AAround.Top};
        for (const TVClass_SitePlanObject* o : FLabelIndex->Candidates(corner, corner, AAround))
          if (o != &AObject && o->IsInFinalPlan) near.push_back(o);
      },
      APlace);
}
