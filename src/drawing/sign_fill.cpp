// Filling areas with signs: the cell loop of a library fill, the pattern bitmap and
// the layer fill of a log rectangle. Border cells are the only ones that test:
// cell signs by their extent box, whole-cell signs command by command, lines cut
// point by point; cells inside the region draw without any test.

#include "drawing/sign_fill.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "drawing/sign_libraries.h"
#include "drawing/world_system.h"

// Read by TLayerFill::Fill for each bitmap fill. True cuts the tiles with a clip region, false
// paints them through the double inversion in TileSignPattern.
bool SGN_FillThroughClipRegion = true;

namespace SignFillTables {
// Places within a cell of 100 x 100 units. The row tables below number them from 1, so place 5 is
// Fixed[4], the point (19, 36).
const std::array<QPoint, 12> Fixed = {{{15, 8}, {72, 37}, {13, 75}, {60, 66}, {19, 36}, {64, 15}, {38, 89}, {85, 59},
                                       {40, 22}, {85, 8}, {35, 60}, {80, 85}}};
// One line per number of additional signs, 0 to 4: several main places move aside as the points of
// Additional come in. Run clamps AddSignC to that range before it serves as the index here.
const std::array<std::array<QPoint, 12>, 5> Main = {{
    {{{15, 8}, {75, 36}, {22, 83}, {45, 92}, {22, 36}, {50, 15}, {15, 59}, {85, 59}, {48, 43}, {85, 8}, {60, 66}, {80, 85}}},
    {{{15, 8}, {76, 39}, {18, 86}, {45, 92}, {18, 34}, {40, 15}, {11, 59}, {85, 59}, {48, 42}, {68, 10}, {65, 74}, {88, 87}}},
    {{{15, 8}, {75, 38}, {18, 86}, {45, 92}, {14, 31}, {57, 30}, {11, 59}, {90, 90}, {37, 40}, {68, 10}, {60, 56}, {65, 80}}},
    {{{15, 8}, {73, 69}, {14, 83}, {37, 91}, {11, 31}, {59, 28}, {26, 61}, {89, 56}, {32, 37}, {69, 10}, {54, 48}, {64, 89}}},
    {{{15, 8}, {70, 64}, {11, 85}, {40, 91}, {11, 31}, {90, 71}, {33, 46}, {89, 50}, {31, 27}, {69, 10}, {59, 49}, {63, 89}}},
}};
// Line n names two points for each of n additional signs; its remaining points stay (0, 0). Sign a
// takes entries 2a - 2 and 2a - 1, so with three signs the third stands at (10, 55) and (78, 39).
const std::array<std::array<QPoint, 8>, 5> Additional = {{
    {},
    {{{90, 19}, {37, 66}}},
    {{{90, 19}, {37, 66}, {40, 15}, {85, 59}}},
    {{{90, 19}, {49, 70}, {41, 15}, {89, 89}, {10, 55}, {78, 39}}},
    {{{90, 19}, {49, 70}, {42, 11}, {89, 89}, {10, 55}, {77, 38}, {55, 28}, {27, 69}}},
}};
const std::array<QPoint, 6> Sub = {{{69, 15}, {85, 46}, {69, 92}, {84, 22}, {70, 52}, {85, 72}}};

// The places of Sub lie in the right part of the cell and would fall outside a narrow fill. At a
// width of 60 they move left by 30, so x = 85 becomes 55; at 20 the limit of 60 applies and x = 69
// becomes 9.
qint32 SubSignShift(qint32 MaxXWide) { return MaxXWide < 100 ? std::min(60, 90 - MaxXWide) : 0; }
}  // namespace SignFillTables

// True when the rectangle lies wholly within the region. QRegion::contains cannot stand in for the
// general case, as for a rectangle it answers true on a mere overlap. An empty rectangle counts as
// not held, which is why BoxInside widens a box without extent.
bool RegionHoldsRect(const QRegion& ARegion, const QRect& ARect) {
  if (ARect.isEmpty()) return false;
  if (ARegion.rectCount() == 1) return ARegion.boundingRect().contains(ARect);
  const QRegion part = ARegion.intersected(ARect);
  return part.rectCount() == 1 && part.boundingRect() == ARect;
}

QRegion ShadedWorldRegion(const QRect& AWorldRect, qint32 AShadeFactor) {
  // A factor below 1 counts as 1, as in the constructor of TSignFill. The two have to agree, since
  // TSignFill divides its own coordinates by the factor before it asks this region: with 4, an
  // edge at 1000 lies at 250.
  const double shade = std::max(1, AShadeFactor);
  const auto reduce = [shade](qint32 V) { return RoundToInt32(double(V) / shade); };
  return QRegion(RectLTRB(reduce(AWorldRect.left()), reduce(AWorldRect.top()), reduce(RectRight(AWorldRect)),
                          reduce(RectBottom(AWorldRect))));
}

// Covers the box with copies of the pattern in one of two ways. With a clip the tiles are simply
// cut. Otherwise they are inverted in, the contour is blacked out and they are inverted in again:
// inside, black xor pattern gives the pattern; outside, picture xor pattern xor pattern gives the
// picture back.
void TileSignPattern(TVDeviceContext& DC, const QRect& ABox, const QImage& APattern, bool ATransparent, bool AUseClip,
                     const QRegion* AClip, const std::function<void()>& APaintContour) {
  if (APattern.isNull() || ABox.isEmpty()) return;
  const qint32 w = APattern.width(), h = APattern.height();
  // Rounded up: a box 250 wide with tiles of 100 gives 249 / 100 + 1 = 3 columns, a box of 200
  // gives 2. What the last tiles have beyond the box is left to the clip or to the second
  // inversion.
  const qint32 cols = (ABox.width() - 1) / w + 1, rows = (ABox.height() - 1) / h + 1;
  const QRect source(0, 0, w, h);
  const auto tile = [&](qint32 ARop) {
    for (qint32 c = 0; c < cols; ++c)
      for (qint32 r = 0; r < rows; ++r) DC.StretchBlt(QRect(ABox.left() + c * w, ABox.top() + r * h, w, h), APattern, source, ARop);
  };
  TDCKeep keep(DC);
  if (AUseClip && AClip) {
    // Within the caller's own clip, which comes back with the state.
    DC.ExtSelectClipRgn(AClip, RGN_AND);
    // With SRCAND white pattern pixels leave the picture as it is; SRCCOPY replaces everything
    // within the clip. The inverting way below does not look at ATransparent.
    tile(ATransparent ? SRCAND : SRCCOPY);
    return;
  }
  tile(SRCINVERT);
  // Black inside the contour (pen colour white, masked inverted), so that the second
  // inversion leaves the pattern there and the old picture outside.
  DC.SelectPen(TDCPen::Null());
  DC.SelectBrush(TDCBrush::Solid(SignWhiteColor));
  DC.SetROP2(R2_MASKPENNOT);
  // With neither a region nor a contour routine nothing is blacked out, and the second inversion
  // restores the whole picture.
  if (AClip)
    DC.PaintRgn(*AClip);
  else if (APaintContour)
    APaintContour();
  DC.SetROP2(R2_COPYPEN);
  tile(SRCINVERT);
}

namespace {

using namespace SignFillTables;

// A command of a sign with its points read once per fill.
struct TFillCommand {
  TSymDrawType Type = SymNull;
  std::vector<QPoint> P;
};
using TFillList = std::vector<TFillCommand>;

// A library sign as a fill uses it.
struct TFillSign {
  TSgnDrawType Type = SgnInvalid;
  QRect Ext;  // left, top, exclusive right and bottom, sign units
  // Lists 0 to 2 of the sign. Run draws Empty in its first pass, with the background brush or
  // none, and Fill in its second, with a brush in the sign colour.
  std::array<TFillList, 3> Empty, Fill;
};

// Copies types and points, so that drawing many cells need not go back to the library's objects. A
// null list gives an empty one and a null command is passed over, but a command without points is
// kept.
TFillList ReadList(const TVClass_BasicDrawCommands* AList) {
  TFillList out;
  if (!AList) return out;
  for (qint32 i = 0; i < AList->Count(); ++i) {
    const TVClass_BasicDrawCommand* c = AList->Command(i);
    if (!c) continue;
    TFillCommand f;
    f.Type = c->CommandType();
    const TVClass_IntPoints2D* pts = c->Points();
    for (qint32 k = 0; pts && k < pts->Count(); ++k) f.P.push_back(QPoint(pts->GetX(k), pts->GetY(k)));
    out.push_back(std::move(f));
  }
  return out;
}

// One (position, list) pair of a row of three placements.
struct TRowPlace {
  // Both numbers count from 1 and are lowered by 1 at use. The row {1, 1}, {11, 2}, {6, 3} thus
  // puts the sign's list 0 at place 1, list 1 at place 11 and list 2 at place 6.
  qint8 Pos;
  qint8 List;
};
using TRowPlaces = std::array<TRowPlace, 3>;
// Rows: fixed 1..4, main 1..4, sub 1..2; each by type Sgn12a, Sgn12b, Sgn12c.
const std::array<std::array<TRowPlaces, 3>, 10> kRowPlaces = {{
    {{{{{1, 1}, {5, 1}, {9, 1}}}, {{{1, 1}, {5, 1}, {9, 2}}}, {{{1, 1}, {5, 2}, {9, 3}}}}},
    {{{{{2, 1}, {6, 1}, {10, 1}}}, {{{6, 1}, {2, 2}, {10, 2}}}, {{{2, 1}, {6, 2}, {10, 3}}}}},
    {{{{{3, 1}, {7, 1}, {11, 1}}}, {{{7, 1}, {3, 2}, {11, 2}}}, {{{3, 1}, {7, 2}, {11, 3}}}}},
    {{{{{4, 1}, {8, 1}, {12, 1}}}, {{{4, 1}, {8, 1}, {12, 2}}}, {{{4, 1}, {8, 2}, {12, 3}}}}},
    {{{{{1, 1}, {6, 1}, {11, 1}}}, {{{1, 1}, {6, 1}, {11, 2}}}, {{{1, 1}, {11, 2}, {6, 3}}}}},
    {{{{{3, 1}, {8, 1}, {9, 1}}}, {{{8, 1}, {3, 2}, {9, 2}}}, {{{8, 1}, {3, 2}, {9, 3}}}}},
    {{{{{2, 1}, {7, 1}, {12, 1}}}, {{{7, 1}, {2, 2}, {12, 2}}}, {{{7, 1}, {2, 2}, {12, 3}}}}},
    {{{{{4, 1}, {5, 1}, {10, 1}}}, {{{5, 1}, {4, 1}, {10, 2}}}, {{{10, 1}, {5, 2}, {4, 3}}}}},
    {{{{{1, 1}, {2, 1}, {3, 1}}}, {{{1, 1}, {3, 1}, {2, 2}}}, {{{1, 1}, {2, 2}, {3, 3}}}}},
    {{{{{5, 1}, {6, 1}, {4, 1}}}, {{{5, 1}, {4, 2}, {6, 2}}}, {{{5, 1}, {6, 2}, {4, 3}}}}},
}};
// First index of each group in kRowPlaces. PlaceCellRow compares a row with kMain1 and kSub1 to
// choose the table of points, so the groups must keep this order.
enum : qint8 { kFixed1 = 0, kMain1 = 4, kSub1 = 8 };
// The rows a position code selects for cell signs (-1 ends).
const std::array<std::array<qint8, 4>, 18> kCodeRows = {{
    {{kMain1, kMain1 + 1, kMain1 + 2, kMain1 + 3}},  // 0
    {{kFixed1, kFixed1 + 1, kFixed1 + 2, -1}},       // 1
    {{kFixed1 + 3, -1, -1, -1}},                     // 2
    {{kFixed1, kFixed1 + 3, -1, -1}},                // 3
    {{kFixed1 + 1, kFixed1 + 2, -1, -1}},            // 4
    {{kMain1, kMain1 + 1, kMain1 + 2, -1}},          // 5
    {{kMain1 + 3, -1, -1, -1}},                      // 6
    {{kMain1, kMain1 + 2, -1, -1}},                  // 7
    {{kMain1 + 1, kMain1 + 3, -1, -1}},              // 8
    {{kFixed1 + 1, -1, -1, -1}},                     // 9
    {{kFixed1 + 2, -1, -1, -1}},                     // 10
    {{kMain1 + 1, -1, -1, -1}},                      // 11
    {{kMain1 + 3, -1, -1, -1}},                      // 12
    {{kFixed1, -1, -1, -1}},                         // 13
    {{kMain1, -1, -1, -1}},                          // 14
    {{kMain1 + 2, -1, -1, -1}},                      // 15
    {{kSub1, kSub1 + 1, -1, -1}},                    // 16
    {{kSub1, -1, -1, -1}},                           // 17
}};

// Offsets of Sgn4 signs (full size) and origins of half-size Sgn1A/SgnWA signs by code.
struct TOffsets {
  qint32 Code;
  std::vector<QPoint> Sgn4;
  std::vector<QPoint> Half;
};
// Covers code 0 and the codes Arrange gives when a Sgn1A or Sgn4 sign is among those to be mixed.
// For another code OffsetsOf answers null and nothing is placed. Code 0 has no half-size origins
// because a Sgn1A sign then fills the cell at full size.
const std::vector<TOffsets>& OffsetTable() {
  static const std::vector<TOffsets> t = {
      {0, {{25, 20}, {25, 70}, {75, 40}, {75, 90}}, {}},
      {1, {{25, 20}, {25, 70}, {75, 40}}, {{0, 0}, {50, 0}, {0, 50}}},
      {2, {{75, 75}}, {{50, 50}}},
      {3, {{25, 25}, {75, 75}}, {{0, 0}, {50, 50}}},
      {4, {{75, 25}, {25, 75}}, {{0, 50}, {50, 0}}},
      {9, {{75, 25}}, {{50, 0}}},
      {10, {{25, 75}}, {{0, 50}}},
      {13, {{25, 25}}, {{0, 0}}},
  };
  return t;
}
const TOffsets* OffsetsOf(qint32 ACode) {
  for (const TOffsets& o : OffsetTable())
    if (o.Code == ACode) return &o;
  return nullptr;
}

struct TEntry {
  qint32 Number;
  // Selects where in the cell the sign repeats: the index into kCodeRows for cell signs, the key
  // in OffsetTable for Sgn4 signs and for Sgn1A signs at half size.
  qint32 Code;
};

bool IsCellSign(TSgnDrawType T) { return T == Sgn12a || T == Sgn12b || T == Sgn12c; }
bool IsWholeCellSign(TSgnDrawType T) { return T == Sgn1A || T == Sgn1B || T == SgnWA || T == SgnWB; }

// One fill of one library with one draw sign.
class TSignFill {
 public:
  // Library, world and region are held by reference, so they must outlive the object;
  // FillWithHatch uses it as a temporary. The draw sign is copied because Run clamps its counts
  // and may rewrite its first main sign.
  TSignFill(const TVClass_SignLib& ALib, TVDeviceContext* ADC, const TWO_System& AWorld, const QRegion& ARgn,
            const TDrawSign& ASign, bool AWhiteToHollow, bool AAutoScale, qint32 APenWidth, qint32 ASHFactor,
            qint32 AMaxXWide, TV_Vardok* AParentIO)
      : FLib(ALib), FDC(ADC), FWorld(AWorld), FRgn(ARgn), FS(ASign), FWhiteToHollow(AWhiteToHollow),
        FAutoScale(AAutoScale), FPenWidth(APenWidth), FSH(std::max(1, ASHFactor)), FMaxXWide(AMaxXWide),
        FParentIO(AParentIO) {}

  void Run();

 private:
  const TFillSign* SignOf(qint32 ANumber);
  void Arrange();
  void DrawCell(const QRect& ACell, bool AClip, qint32 AX0, qint32 AY0, const TWO_System& AWorld, bool AFill);
  void PlaceList(const TFillSign& ASign, qint32 AList, QPoint AOrigin, double AScale, bool AClip, bool ATestEach,
                 bool AFill, qint32 AX0, qint32 AY0, const TWO_System& AWorld);
  void PlaceCellRow(const TFillSign& ASign, qint32 ARow, QPoint ACellOrigin, bool AClip, bool AFill, qint32 AX0,
                    qint32 AY0, const TWO_System& AWorld);
  bool BoxInside(qint32 L, qint32 T, qint32 R, qint32 B, QPoint O, qint32 AX0, qint32 AY0) const;
  void DrawCommand(const TFillCommand& C, QPoint O, double K, bool AFill, const TWO_System& AWorld);
  void WalkLine(QPoint P1, QPoint P2, const TWO_System& AWorld);
  void EmitRun(QPoint AFirst, QPoint ALast);
  QPoint AWorldPoint(QPoint P) const { return FCellWorld->ConWPoint(P.x(), P.y()); }

  const TVClass_SignLib& FLib;
  TVDeviceContext* FDC;
  const TWO_System& FWorld;
  const QRegion& FRgn;
  TDrawSign FS;
  bool FWhiteToHollow, FAutoScale;
  qint32 FPenWidth, FSH, FMaxXWide;
  TV_Vardok* FParentIO;
  // The mapping of the cell being drawn.
  const TWO_System* FCellWorld = nullptr;
  quint8 FLayer = 0;
  qint32 FRasterH = 100, FRasterV = 100;
  qint32 FHF = 1, FVF = 1;
  std::vector<TEntry> FEntries;
  // 0 means no sub sign; otherwise 16 or 17, the last two lines of kCodeRows.
  qint32 FSubCode = 0;
  std::array<QPoint, 6> FSub = Sub;
  // Cache by sign number. An unknown number is stored as null, so the library is not asked for it
  // again. Entries are not removed while the fill runs, so pointers from SignOf stay valid.
  std::map<qint32, std::unique_ptr<TFillSign>> FSigns;
  // The export items' line and hatch sign in the sign colour, made when first drawn with:
  // a layer's fill of dots and plain cells needs neither, and it is made for every layer.
  TVClass_Line& Line();
  TVClass_GraphicSign& Hatch();
  std::unique_ptr<TVClass_Line> FLine;
  std::unique_ptr<TVClass_GraphicSign> FHatch;
};

TVClass_Line& TSignFill::Line() {
  if (!FLine) {
    FLine = TVClass_Line::CreateRoot();
    FLine->SetColor(qint32(FS.SignColor));
  }
  return *FLine;
}

TVClass_GraphicSign& TSignFill::Hatch() {
  if (!FHatch) {
    FHatch = TVClass_GraphicSign::CreateRoot();
    FHatch->GetSignDefs()->SetSignType(FTVL_Brush);
    FHatch->GetSignDefs()->MainSign(1)->SetIndex(1);
    FHatch->GetColors()->SetUserDefined(true);
    FHatch->GetColors()->SetSignColor(qint32(FS.SignColor));
  }
  return *FHatch;
}

const TFillSign* TSignFill::SignOf(qint32 ANumber) {
  auto it = FSigns.find(ANumber);
  if (it != FSigns.end()) return it->second.get();
  std::unique_ptr<TFillSign> f;
  if (const TVClass_BasicSign* s = ANumber >= 1 ? FLib.GetSignByNumber(ANumber) : nullptr) {
    f = std::make_unique<TFillSign>();
    f->Type = s->SignType();
    qint32 l, t, r, b;
    s->DrawExt()->Rect(l, t, r, b);
    // QRect's second corner is inclusive, hence the minus one: an extent from 0 to 20 is stored
    // with a width of 20, and PlaceList gets the exclusive 20 back as left plus width.
    f->Ext = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    for (qint32 i = 0; i < 3; ++i) {
      f->Empty[size_t(i)] = ReadList(s->GetCommands(i, false));
      f->Fill[size_t(i)] = ReadList(s->GetCommands(i, true));
    }
  }
  const TFillSign* p = f.get();
  FSigns.emplace(ANumber, std::move(f));
  return p;
}

// Turns the main signs into entries of sign number and place code. When there are several, the
// Sgn1B signs are set apart and appended at the end, and the rest share out the places by their
// count and quantities.
void TSignFill::Arrange() {
  FEntries.clear();
  const qint32 count = std::clamp<qint32>(FS.MainSignC, 0, 4);
  if (count == 0) return;
  for (qint32 i = 0; i < count; ++i) {
    const TSignQ& m = FS.MainSign[size_t(i)];
    // One unknown sign or a quantity outside 1 to 4 drops all main signs: the list stays empty,
    // while Run can still draw sub and additional signs.
    if (m.Index < 1 || !SignOf(m.Index) || m.Quantity < 1 || m.Quantity > 4) return;
  }
  if (count == 1) {
    FEntries.push_back({FS.MainSign[0].Index, 0});
    return;
  }
  struct TNormal {
    qint32 Number;
    qint32 Quantity;
    TSgnDrawType Type;
  };
  std::vector<TNormal> normal;
  for (qint32 i = 0; i < count; ++i) {
    const TFillSign* s = SignOf(FS.MainSign[size_t(i)].Index);
    if (s->Type != Sgn1B) normal.push_back({FS.MainSign[size_t(i)].Index, FS.MainSign[size_t(i)].Quantity, s->Type});
  }
  const size_t n = normal.size();
  // When Sgn1B signs took part in the count, the quantities of the rest are set anew: two signs
  // get half the places each, three get a half and two quarters.
  if (n == 2 && count > 2) normal[0].Quantity = normal[1].Quantity = 3;
  if (n == 3 && count == 4) normal[0].Quantity = 3, normal[1].Quantity = normal[2].Quantity = 4;
  // Sgn1A and Sgn4 signs are placed by quarters of the cell. One of them moves the whole mix to
  // the codes that OffsetTable knows, and cell signs then take the matching rows of Fixed instead
  // of Main.
  const bool mixed = std::any_of(normal.begin(), normal.end(), [](const TNormal& s) { return s.Type == Sgn1A || s.Type == Sgn4; });
  if (n == 1) {
    FEntries.push_back({normal[0].Number, 0});
  } else if (n == 2) {
    const qint32 c1 = mixed ? 1 : 5, c2 = mixed ? 2 : 6, c3 = mixed ? 3 : 7, c4 = mixed ? 4 : 8;
    // Quantity 2 against another one means three rows against one: without Sgn1A or Sgn4 the sign
    // with 2 gets code 5 and nine places, the other code 6 and three.
    if (normal[0].Quantity == 2 || normal[1].Quantity == 2) {
      for (const TNormal& s : normal) FEntries.push_back({s.Number, s.Quantity == 2 ? c1 : c2});
    } else if (normal[0].Quantity == 3 || normal[1].Quantity == 3) {
      // Half the places each: code 7 takes the first and third main row, code 8 the second and
      // fourth.
      FEntries.push_back({normal[0].Number, c3});
      FEntries.push_back({normal[1].Number, c4});
    }
  } else if (n == 3) {
    const std::array<qint32, 3> codes = mixed ? std::array<qint32, 3>{3, 9, 10} : std::array<qint32, 3>{7, 11, 12};
    // Counts the signs with quantity 4: the first takes codes[1], the second codes[2]. A third
    // would index past the array and is not placed.
    qint32 fours = 0;
    for (const TNormal& s : normal) {
      // A quantity other than 3 or 4 has no place among three signs: not drawn.
      if (s.Quantity == 3) FEntries.push_back({s.Number, codes[0]});
      else if (s.Quantity == 4 && fours < 2) FEntries.push_back({s.Number, codes[size_t(1 + fours++)]});
    }
  } else if (n == 4) {
    // With four signs their order decides and the quantities are not looked at: each gets one row
    // of three places or one quarter of the cell.
    const std::array<qint32, 4> codes = mixed ? std::array<qint32, 4>{13, 9, 10, 2} : std::array<qint32, 4>{14, 11, 15, 12};
    for (size_t i = 0; i < 4; ++i) FEntries.push_back({normal[i].Number, codes[i]});
  }
  // Appended last, so within a pass they are drawn over the other main signs of the cell.
  for (qint32 i = 0; i < count; ++i)
    if (SignOf(FS.MainSign[size_t(i)].Index)->Type == Sgn1B) FEntries.push_back({FS.MainSign[size_t(i)].Index, 0});
}

// Tells whether a sign's box, given relative to O, lies in the region once it is reduced as the
// cell mapping reduces it. With AX0 = 0, O.x = 75, a box from -10 to 10 and FHF = 2 the base is 37
// and the box runs from 31 to 43: half the extent, plus one unit on each side for the fractions
// cut off.
bool TSignFill::BoxInside(qint32 L, qint32 T, qint32 R, qint32 B, QPoint O, qint32 AX0, qint32 AY0) const {
  qint32 xl = O.x() + L, xr = O.x() + R, yt = O.y() + T, yb = O.y() + B;
  if (FHF > 1) {
    const qint32 base = AX0 + (O.x() - AX0) / FHF;
    xl = base + L / FHF - 1;
    xr = base + R / FHF + 1;
  }
  if (FVF > 1) {
    const qint32 base = AY0 + (O.y() - AY0) / FVF;
    yt = base + T / FVF - 1;
    yb = base + B / FVF + 1;
  }
  // The region is in units divided by FSH, the box so far in full ones. A box that shrinks to
  // nothing is widened to one unit, or RegionHoldsRect would refuse it as empty.
  xl = RoundToInt32(double(xl) / FSH), xr = RoundToInt32(double(xr) / FSH);
  yt = RoundToInt32(double(yt) / FSH), yb = RoundToInt32(double(yb) / FSH);
  if (xr == xl) ++xr;
  if (yb == yt) ++yb;
  return RegionHoldsRect(FRgn, QRect(QPoint(xl, yt), QPoint(xr - 1, yb - 1)));
}

// Prepares and draws the fill in a fixed order: the raster must be known before the tile size, the
// entries before the test for nothing to draw, and the scale factors before the first cell.
void TSignFill::Run() {
  FS.MainSignC = quint8(std::clamp<qint32>(FS.MainSignC, 0, 4));
  FS.AddSignC = std::clamp<qint32>(FS.AddSignC, 0, 4);
  // Step 1: a whole-cell sign (SgnWA, SgnWB) takes the fill over with its raster.
  for (qint32 i = 0; i < FS.MainSignC; ++i) {
    const TFillSign* s = SignOf(FS.MainSign[size_t(i)].Index);
    if (!s) break;
    if (s->Type == SgnWA || s->Type == SgnWB) {
      const TVClass_BasicSign* b = FLib.GetSignByNumber(FS.MainSign[size_t(i)].Index);
      FRasterH = std::max<qint32>(1, b->SignHWide());
      FRasterV = std::max<qint32>(1, b->SignVWide());
      // The whole-cell sign becomes the sole main sign, so Arrange gives it code 0 whatever stood
      // beside it.
      FS.MainSign[0] = {FS.MainSign[size_t(i)].Index, 1};
      FS.MainSignC = 1;
      break;
    }
  }
  Arrange();
  const TFillSign* sub = FS.SubSign.Index >= 1 ? SignOf(FS.SubSign.Index) : nullptr;
  // Quantity 1 gives code 16 and both sub rows, quantity 2 gives code 17 and the first row alone.
  // A sub sign of another type or quantity is not drawn.
  if (sub && IsCellSign(sub->Type) && (FS.SubSign.Quantity == 1 || FS.SubSign.Quantity == 2))
    FSubCode = 15 + FS.SubSign.Quantity;
  if (FEntries.empty() && FSubCode == 0 && FS.AddSignC == 0) return;

  // Tiles are counted in divided units: a raster of 100 with FSH = 4 makes tiles of 25. A divisor
  // larger than the raster gives 0, which has to leave here, before the divisions by tileW and
  // tileH.
  const qint32 tileW = FRasterH / FSH, tileH = FRasterV / FSH;
  if (tileW <= 0 || tileH <= 0) return;
  const QRect box = FRgn.boundingRect();
  if (box.isEmpty()) return;
  const qint32 left = box.left(), top = box.top(), right = box.left() + box.width(), bottom = box.top() + box.height();

  if (FAutoScale) {
    bool wholeCell = false, sgn4 = false;
    for (qint32 i = 0; i < FS.MainSignC; ++i)
      if (const TFillSign* s = SignOf(FS.MainSign[size_t(i)].Index)) {
        wholeCell = wholeCell || IsWholeCellSign(s->Type);
        sgn4 = sgn4 || s->Type == Sgn4;
      }
    if (!wholeCell) {
      const qint64 w = qint64(box.width()) * FSH, h = qint64(box.height()) * FSH;
      // Narrow areas get reduced signs: with a Sgn4 sign 25 to 49 units halve them and 10 to 24
      // cut them to a third; otherwise 10 to 29 halve them. Nine or less stays at 1. Such an area
      // is less than one cell across, so a reduced cell has no neighbour in that direction.
      const auto factor = [sgn4](qint64 v) -> qint32 {
        if (sgn4) return v > 24 && v < 50 ? 2 : v > 9 && v <= 24 ? 3 : 1;
        return v > 9 && v < 30 ? 2 : 1;
      };
      FHF = factor(w);
      FVF = factor(h);
    }
  }
  const qint32 shift = SubSignShift(FMaxXWide);
  for (QPoint& p : FSub) p.rx() -= shift;

  if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(FParentIO)) FLayer = g->GrfExpBaseInfo()->Layer();

  std::unique_ptr<TDCKeep> keep;
  if (FDC) {
    // Lives until the end of Run, so the pen and brushes selected here do not outlast the fill,
    // even when an exception ends it.
    keep = std::make_unique<TDCKeep>(*FDC);
    FDC->SelectPen(TDCPen::Create(PS_SOLID, FPenWidth, FS.SignColor));
  }
  // Index of the last column and row, hence the <= in the loops: a width of 250 with tiles of 100
  // gives 2, that is columns 0 to 2.
  const qint32 cols = std::abs(right - left - 1) / tileW, rows = std::abs(bottom - top - 1) / tileH;
  const bool reduced = FHF > 1 || FVF > 1 || FRasterH != 100 || FRasterV != 100;
  // The second pass starts after the first has covered the whole area. Each brush is therefore
  // selected once, and filled parts of signs lie over the empty ones, also across cell borders.
  for (bool fill : {false, true}) {
    if (FDC)
      FDC->SelectBrush(fill ? TDCBrush::Solid(FS.SignColor)
                            : FS.Transparent ? TDCBrush::Null()
                                             : TVClass_BrushStylePalette::CreateColorBrush(qint32(FS.BackColor), FWhiteToHollow));
    for (qint32 c = 0; c <= cols; ++c)
      for (qint32 r = 0; r <= rows; ++r) {
        const QRect cell(left + c * tileW, top + r * tileH, tileW, tileH);
        if (!FRgn.intersects(cell)) continue;
        const bool clip = !RegionHoldsRect(FRgn, cell);
        const qint32 x0 = FSH * cell.left(), y0 = FSH * cell.top();
        if (reduced) {
          // Maps one raster onto its reduced share. With x0 = 200, a raster of 100 and FHF = 2 the
          // units 200 to 300 land where the fill's own world has 200 to 250, so the commands keep
          // their coordinates.
          const TWO_System cellWorld(x0, y0 + FRasterV, x0 + FRasterH, y0, FWorld.ConWX(x0),
                                     FWorld.ConWY(y0 + FRasterV / FVF), FWorld.ConWX(x0 + FRasterH / FHF),
                                     FWorld.ConWY(y0), false, UnFit);
          DrawCell(cell, clip, x0, y0, cellWorld, fill);
        } else {
          DrawCell(cell, clip, x0, y0, FWorld, fill);
        }
      }
  }
}

// Draws one cell in one pass: the main entries, then the sub sign, then the additional signs, so
// later ones cover earlier ones. Positions are full world units counted from the cell's corner
// (AX0, AY0).
void TSignFill::DrawCell(const QRect&, bool AClip, qint32 AX0, qint32 AY0, const TWO_System& AWorld, bool AFill) {
  const QPoint origin(AX0, AY0);
  const auto& mainTable = Main[size_t(FS.AddSignC)];
  for (const TEntry& e : FEntries) {
    const TFillSign* s = SignOf(e.Number);
    if (!s) continue;
    if (IsCellSign(s->Type)) {
      for (qint8 row : kCodeRows[size_t(e.Code)])
        if (row >= 0) PlaceCellRow(*s, row, origin, AClip, AFill, AX0, AY0, AWorld);
      (void)mainTable;
    } else if (s->Type == Sgn4) {
      if (const TOffsets* o = OffsetsOf(e.Code))
        for (const QPoint& p : o->Sgn4) PlaceList(*s, 0, origin + p, 1.0, AClip, false, AFill, AX0, AY0, AWorld);
    } else if (s->Type == Sgn1A || s->Type == SgnWA) {
      if (e.Code == 0) {
        PlaceList(*s, 0, origin, 1.0, AClip, true, AFill, AX0, AY0, AWorld);
      } else if (const TOffsets* o = OffsetsOf(e.Code)) {
        // The origins are corners of quarter cells, and at scale 0.5 a sign of 100 units fits one
        // quarter. Code 3 gives the quarters at (0, 0) and (50, 50).
        for (const QPoint& p : o->Half) PlaceList(*s, 0, origin + p, 0.5, AClip, true, AFill, AX0, AY0, AWorld);
      }
    } else if (s->Type == Sgn1B || s->Type == SgnWB) {
      PlaceList(*s, 0, origin, 1.0, AClip, true, AFill, AX0, AY0, AWorld);
    }
  }
  if (FSubCode)
    if (const TFillSign* s = SignOf(FS.SubSign.Index))
      for (qint8 row : kCodeRows[size_t(FSubCode)])
        if (row >= 0) PlaceCellRow(*s, row, origin, AClip, AFill, AX0, AY0, AWorld);
  const auto& addTable = Additional[size_t(FS.AddSignC)];
  for (qint32 a = 1; a <= FS.AddSignC; ++a) {
    const TFillSign* s = SignOf(FS.AddSign[size_t(a - 1)]);
    if (!s) continue;
    // A SgnAddA sign shows the same list at both of its points; the others show list 1 at the
    // second point.
    const qint32 second = s->Type == SgnAddA ? 0 : 1;
    PlaceList(*s, 0, origin + addTable[size_t(2 * a - 2)], 1.0, AClip, false, AFill, AX0, AY0, AWorld);
    PlaceList(*s, second, origin + addTable[size_t(2 * a - 1)], 1.0, AClip, false, AFill, AX0, AY0, AWorld);
  }
}

void TSignFill::PlaceCellRow(const TFillSign& ASign, qint32 ARow, QPoint ACellOrigin, bool AClip, bool AFill,
                             qint32 AX0, qint32 AY0, const TWO_System& AWorld) {
  const qint32 typeIdx = ASign.Type == Sgn12a ? 0 : ASign.Type == Sgn12b ? 1 : 2;
  for (const TRowPlace& place : kRowPlaces[size_t(ARow)][size_t(typeIdx)]) {
    const size_t pos = size_t(place.Pos - 1);
    // Of the three tables Main alone depends on the number of additional signs. FSub is the copy
    // of Sub that Run shifted for the width of the fill.
    const QPoint offset = ARow < kMain1 ? Fixed[pos] : ARow < kSub1 ? Main[size_t(FS.AddSignC)][pos] : FSub[pos];
    PlaceList(ASign, place.List - 1, ACellOrigin + offset, 1.0, AClip, false, AFill, AX0, AY0, AWorld);
  }
}

// Draws one command list at an origin. In a cell inside the region it draws at once. In a border
// cell it either tests the extent of the whole sign and drops it entirely, or, with ATestEach,
// tests command by command. The extent test does not apply AScale; the calls with 0.5 set
// ATestEach and so do not reach it.
void TSignFill::PlaceList(const TFillSign& ASign, qint32 AList, QPoint AOrigin, double AScale, bool AClip,
                          bool ATestEach, bool AFill, qint32 AX0, qint32 AY0, const TWO_System& AWorld) {
  const TFillList& list = (AFill ? ASign.Fill : ASign.Empty)[size_t(AList)];
  if (list.empty()) return;
  if (AClip && !ATestEach &&
      !BoxInside(ASign.Ext.left(), ASign.Ext.top(), ASign.Ext.left() + ASign.Ext.width(),
                 ASign.Ext.top() + ASign.Ext.height(), AOrigin, AX0, AY0))
    return;
  for (const TFillCommand& c : list) {
    if (!AClip || !ATestEach) {
      DrawCommand(c, AOrigin, AScale, AFill, AWorld);
      continue;
    }
    // These scaled points serve the tests and the line walk. DrawCommand gets the unscaled command
    // and applies the scale itself.
    std::vector<QPoint> p;
    p.reserve(c.P.size());
    for (const QPoint& q : c.P) p.push_back(QPoint(RoundToInt32(AScale * q.x()), RoundToInt32(AScale * q.y())));
    if (c.Type == SymLine && p.size() >= 2) {
      WalkLine(AOrigin + p[0], AOrigin + p[1], AWorld);
      continue;
    }
    QRect b;
    if (c.Type == SymCircle && p.size() >= 2) {
      // The second point carries the radius in x. With centre (50, 50) and radius 10 the box runs
      // from 38 to 62, 2 units beyond the circle on each side.
      const qint32 r = std::abs(p[1].x()) + 2;
      b = QRect(QPoint(p[0].x() - r, p[0].y() - r), QPoint(p[0].x() + r, p[0].y() + r));
    } else if (!p.empty()) {
      // Arcs, chords and pies are measured by their first two points, like rectangles and
      // ellipses; their other two points are left out of the box.
      const size_t n = c.Type == SymPoly ? p.size() : std::min<size_t>(2, p.size());
      qint32 l = p[0].x(), t = p[0].y(), r = l, bt = t;
      for (size_t i = 1; i < n; ++i) {
        l = std::min(l, p[i].x()), r = std::max(r, p[i].x());
        t = std::min(t, p[i].y()), bt = std::max(bt, p[i].y());
      }
      b = QRect(QPoint(l - 2, t - 2), QPoint(r + 2, bt + 2));
    } else {
      continue;
    }
    if (BoxInside(b.left(), b.top(), b.right(), b.bottom(), AOrigin, AX0, AY0)) DrawCommand(c, AOrigin, AScale, AFill, AWorld);
  }
}

// Ellipses, rectangles and polygons go to FParentIO when there is one and to the device otherwise;
// lines, arcs and circles hand both to the line object. A point the command lacks counts as (0,
// 0), which puts it at O.
void TSignFill::DrawCommand(const TFillCommand& C, QPoint O, double K, bool AFill, const TWO_System& AWorld) {
  const auto pt = [&](size_t i) {
    const QPoint q = i < C.P.size() ? C.P[i] : QPoint();
    return O + QPoint(RoundToInt32(K * q.x()), RoundToInt32(K * q.y()));
  };
  switch (C.Type) {
    case SymEllipse: {
      const QPoint a = pt(0), b = pt(1);
      if (FParentIO)
        Line().GRFIO_AddEllipse(FParentIO, FLayer, a.x(), a.y(), b.x(), b.y());
      else if (FDC)
        AWorld.Ellipse(*FDC, a.x(), a.y(), b.x(), b.y());
      break;
    }
    case SymRectangle: {
      const QPoint a = pt(0), b = pt(1);
      if (FParentIO) {
        if (AFill) Hatch().GRFIO_AddRectangleHatch(FParentIO, FLayer, a.x(), a.y(), b.x(), b.y());
        Line().GRFIO_AddRectangle(FParentIO, FLayer, a.x(), a.y(), b.x(), b.y());
      } else if (FDC) {
        AWorld.Rectangle(*FDC, a.x(), a.y(), b.x(), b.y());
      }
      break;
    }
    case SymPoly: {
      if (C.P.size() < 2) break;
      if (FParentIO) {
        auto poly = TVClass_PolyPoints::CreateRoot();
        for (size_t i = 0; i < C.P.size(); ++i) poly->AddSimplePoint(pt(i));
        if (AFill) Hatch().GRFIO_AddPolylineHatch(FParentIO, FLayer, *poly);
        Line().GRFIO_AddPolyline(FParentIO, FLayer, *poly, AFill);
      } else if (FDC) {
        QPolygon device;
        device.reserve(qsizetype(C.P.size()));
        for (size_t i = 0; i < C.P.size(); ++i) {
          const QPoint q = pt(i);
          device << AWorld.ConWPoint(q.x(), q.y());
        }
        if (AFill)
          FDC->Polygon(device.constData(), qint32(device.size()));
        else
          FDC->Polyline(device.constData(), qint32(device.size()));
      }
      break;
    }
    case SymLine:
      Line().MakeLine(FDC, FParentIO, AWorld, FLayer, pt(0), pt(1));
      break;
    case SymArc:
    case SymChord:
    case SymPie:
      Line().MakeArcChordPie(FDC, FParentIO, AWorld, FLayer, C.Type, pt(0), pt(1), pt(2), pt(3));
      break;
    case SymCircle:
      Line().MakeCircle(FDC, FParentIO, AWorld, FLayer, pt(0),
                        RoundToInt32(K * (C.P.size() > 1 ? C.P[1].x() : 0)), AFill);
      break;
    default:
      break;
  }
}

// Our own pixel walk stands in for the platform's: Bresenham's points from the
// first end to the last, each tested against the region.
void TSignFill::WalkLine(QPoint P1, QPoint P2, const TWO_System& AWorld) {
  // EmitRun maps its points through this pointer, so it has to be set before the walk; a reduced
  // cell brings a mapping of its own.
  FCellWorld = &AWorld;
  const qint32 dx = std::abs(P2.x() - P1.x()), dy = std::abs(P2.y() - P1.y());
  const qint32 sx = P2.x() > P1.x() ? 1 : P2.x() < P1.x() ? -1 : 0, sy = P2.y() > P1.y() ? 1 : P2.y() < P1.y() ? -1 : 0;
  // From (0, 0) to (4, 2) err starts at 2 and the walk visits (0, 0), (1, 0), (2, 1), (3, 1) and
  // (4, 2). The end is checked after a point is handled, so a line without length still tests its
  // one point.
  qint32 x = P1.x(), y = P1.y(), err = dx - dy;
  bool inRun = false;
  QPoint first, last;
  const auto inside = [&](qint32 px, qint32 py) {
    return FRgn.contains(QPoint(RoundToInt32(double(px) / FSH), RoundToInt32(double(py) / FSH)));
  };
  for (;;) {
    if (inside(x, y)) {
      // Successive inside points are gathered into a run, which is emitted when the walk leaves
      // the region or ends. A line that enters the region twice yields two runs.
      if (!inRun) first = QPoint(x, y), inRun = true;
      last = QPoint(x, y);
    } else if (inRun) {
      EmitRun(first, last);
      inRun = false;
    }
    if (x == P2.x() && y == P2.y()) break;
    const qint32 e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
  }
  if (inRun) EmitRun(first, last);
}

void TSignFill::EmitRun(QPoint AFirst, QPoint ALast) {
  if (FParentIO) {
    Line().GRFIO_AddLine(FParentIO, FLayer, AFirst.x(), AFirst.y(), ALast.x(), ALast.y());
    return;
  }
  if (!FDC) return;
  // The device leaves out the pixel at the right (or lower) end of a line, whichever
  // way it is drawn: draw from the left (upper) end to one pixel beyond the other,
  // so that exactly the inside points are set.
  QPoint a = AWorldPoint(AFirst), b = AWorldPoint(ALast);
  if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y())) std::swap(a, b);
  const auto sign = [](qint32 v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  // A run from (10, 5) to (14, 5) is drawn to (15, 5), which sets 10 to 14. A single point has no
  // direction, so a step to the right makes it a line of one pixel.
  const QPoint step = a == b ? QPoint(1, 0) : QPoint(sign(b.x() - a.x()), sign(b.y() - a.y()));
  FDC->MoveTo(a.x(), a.y());
  FDC->LineTo(b.x() + step.x(), b.y() + step.y());
}

// The quantity is set to 1 because Arrange refuses 0; for a sign that stands alone it has no
// further effect.
TDrawSign SingleSign(const TCodeSignRef& E) {
  TDrawSign d;
  d.MainSignC = 1;
  d.MainSign[0] = {E.Index, 1};
  d.BackColor = E.BackColor;
  d.SignColor = E.SignColor;
  return d;
}

// The partial fills of one layer rectangle.
class TLayerFill {
 public:
  TLayerFill(const TSGN_SgnReg& AReg, TVDeviceContext* ADC, TV_Vardok* AGroup, const TWO_System& AWorld, quint8 ALayer,
             bool ABMPFill, const QRect& AOP, const QString& ADescriptor, const TVClass_Line* ARandLine,
             const TVClass_Line* AGrenzeLine, bool ADrawWithCol, bool ATransparent, bool AAutoScale)
      : FReg(AReg), FDC(ADC), FGroup(AGroup), FWorld(AWorld), FLayer(ALayer), FBMP(ABMPFill), FDescriptor(ADescriptor),
        FRand(ARandLine), FGrenze(AGrenzeLine), FWithCol(ADrawWithCol), FTransparent(ATransparent),
        FAutoScale(AAutoScale) {
    X1 = AOP.left(), Y1 = AOP.top(), X2 = RectRight(AOP), Y2 = RectBottom(AOP);
    // The divisor found here is used twice in Fill, for the region and for the drawing, and the
    // two uses have to match.
    FSH = 1;
    CalcRectCoordDivisor(AOP, FSH);
  }
  qint32 X1, Y1, X2, Y2;
  qint32 Width() const { return X2 - X1; }
  void Fill(qint32 ALeft, qint32 ARight, TDrawSign S, qint32 AMaxXWide);
  // The next strip of AWidth from AFrom with the entry's single sign; answers where
  // the strip ends, cut at X2.
  qint32 Strip(qint32 AFrom, qint32 AWidth, const TCodeSignRef& E) {
    // Fill cuts the strip at X2 as well, so the answer is where the next one can join without a
    // gap: from 0 in a width of 100, strips of 60 and 50 end at 60 and 100.
    Fill(AFrom, AFrom + AWidth, SingleSign(E), Width());
    return std::min(AFrom + AWidth, X2);
  }
  void Edges(qint32 ALeft, qint32 ARight) const;
  void LeftEdge() const {
    if (FRand && FRand->Style() != 0) FRand->DrawWorld(FDC, FGroup, FWorld, FLayer, X1, Y1, X1, Y2);
  }

 private:
  const TSGN_SgnReg& FReg;
  TVDeviceContext* FDC;
  TV_Vardok* FGroup;
  const TWO_System& FWorld;
  quint8 FLayer;
  bool FBMP;
  QString FDescriptor;
  const TVClass_Line* FRand;
  const TVClass_Line* FGrenze;
  bool FWithCol, FTransparent, FAutoScale;
  qint32 FSH;
};

// FRand draws the left and right side, FGrenze the top and bottom. A null line or one of style 0
// leaves out its pair without affecting the other.
void TLayerFill::Edges(qint32 ALeft, qint32 ARight) const {
  if (FRand && FRand->Style() != 0) {
    FRand->DrawWorld(FDC, FGroup, FWorld, FLayer, ALeft, Y1, ALeft, Y2);
    FRand->DrawWorld(FDC, FGroup, FWorld, FLayer, ARight, Y1, ARight, Y2);
  }
  if (FGrenze && FGrenze->Style() != 0) {
    FGrenze->DrawWorld(FDC, FGroup, FWorld, FLayer, ALeft, Y1, ARight, Y1);
    FGrenze->DrawWorld(FDC, FGroup, FWorld, FLayer, ALeft, Y2, ARight, Y2);
  }
}

// Draws one strip over the full height: the vector way paints the background, the edges and then
// the signs, the bitmap way the tiled pattern and then the edges. S comes by value, so the colours
// and transparency set here stay with this strip. A strip without width gets no edges either.
void TLayerFill::Fill(qint32 ALeft, qint32 ARight, TDrawSign S, qint32 AMaxXWide) {
  ARight = std::min(ARight, X2);
  if (ARight <= ALeft) return;
  if (!FWithCol) S.BackColor = SignWhiteColor, S.SignColor = 0;
  S.Transparent = FTransparent;
  const QRect r = RectLTRB(ALeft, Y1, ARight, Y2);
  if (!FBMP) {
    if (FGroup) {
      auto hatch = TVClass_GraphicSign::CreateRoot();
      hatch->GetSignDefs()->SetSignType(FTVL_Brush);
      hatch->GetSignDefs()->MainSign(1)->SetIndex(1);
      hatch->GetColors()->SetUserDefined(true);
      hatch->GetColors()->SetSignColor(qint32(S.BackColor));
      hatch->GetColors()->SetTransparent(FTransparent);
      hatch->GRFIO_AddRectangleHatch(FGroup, FLayer, ALeft, Y1, ARight, Y2);
    } else if (FDC && !(FTransparent && S.BackColor == SignWhiteColor)) {
      // A transparent white background is invisible: nothing to paint. The whole
      // device rectangle is painted, as its right and bottom pixels are the next
      // layer's edge.
      TDCKeep keep(*FDC);
      if (FTransparent) FDC->SetROP2(R2_NOTXORPEN);
      FDC->FillRect(FWorld.ConWRect(r).normalized(), TDCBrush::Solid(S.BackColor));
    }
    Edges(ALeft, ARight);
    const QRegion rgn = ShadedWorldRegion(RectLTRB(ALeft, Y1, ARight, Y2), FSH);
    FReg.FillWithHatch(FDC, FWorld, rgn, FDescriptor, S, FTransparent, FAutoScale, 1, FSH, AMaxXWide, FGroup);
    return;
  }
  if (FDC) {
    qint32 w = 0, h = 0;
    const QImage pattern = FReg.CreateSignBitmap(FDC, FWorld, FDescriptor, S, false, FAutoScale, AMaxXWide, w, h);
    const QRect device = FWorld.ConWRect(r).normalized();
    const QRegion clip(device);
    TileSignPattern(*FDC, device, pattern, FTransparent, SGN_FillThroughClipRegion, &clip, {});
  }
  // The tiles reach over the whole device rectangle with its border pixels, so the edges have to
  // come after them.
  Edges(ALeft, ARight);
}

}  // namespace

// ---- The library's fill ---------------------------------------------------------------------

void TVClass_SignLib::FillRasterSize(const TDrawSign& TheDrawSign, qint32& RasterH, qint32& RasterV) const {
  // Follows the same search as the start of TSignFill::Run and must keep in step with it:
  // CreateSignBitmap sizes its picture by this answer, while Run tiles by its own. With no
  // whole-cell sign, or when an unknown one comes first, the raster stays 100 x 100.
  RasterH = RasterV = 100;
  for (qint32 i = 0; i < std::clamp<qint32>(TheDrawSign.MainSignC, 0, 4); ++i) {
    const qint32 n = TheDrawSign.MainSign[size_t(i)].Index;
    const TVClass_BasicSign* s = n >= 1 ? GetSignByNumber(n) : nullptr;
    if (!s) return;
    if (s->SignType() == SgnWA || s->SignType() == SgnWB) {
      RasterH = std::max<qint32>(1, s->SignHWide());
      RasterV = std::max<qint32>(1, s->SignVWide());
      return;
    }
  }
}

void TVClass_SignLib::FillWithHatch(TVDeviceContext* DrawDC, const TWO_System& World, const QRegion& FiRgn,
                                    const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign,
                                    qint32 PenWidth, qint32 SHFactor, qint32 MaxXWide, TV_Vardok* ParentIO) const {
  // The temporary is destroyed while an exception unwinds, and the device state kept by Run comes
  // back before the catch is entered.
  try {
    TSignFill(*this, DrawDC, World, FiRgn, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth, SHFactor, MaxXWide,
              ParentIO)
        .Run();
  } catch (const std::exception&) {
    // A fill ends quietly and leaves what it drew.
  }
}

// ---- The registry's fills ------------------------------------------------------------------

void TSGN_SgnReg::FillWithHatch(TVDeviceContext* DrawDC, const TWO_System& World, const QRegion& FiRgn,
                                const QString& Descriptor, const TDrawSign& TheDrawSign, bool WhiteToHollow,
                                bool AutoScaleSign, qint32 PenWidth, qint32 SHFactor, qint32 MaxXWide,
                                TV_Vardok* ParentIO) const {
  if (const TVClass_SignLib* lib = FindLib(Descriptor))
    lib->FillWithHatch(DrawDC, World, FiRgn, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth, SHFactor, MaxXWide,
                       ParentIO);
}

// Draws one raster cell as a picture for TileSignPattern. An unknown library gives a plain cell in
// the background colour. An oversized cell or an exception gives a null image, which
// TileSignPattern passes over.
QImage TSGN_SgnReg::CreateSignBitmap(TVDeviceContext*, const TWO_System& World, const QString& Descriptor,
                                     const TDrawSign& TheS, bool WhiteToHollow, bool AutoScaleSign, qint32 MaxXWide,
                                     qint32& WMRastH, qint32& WMRastV) const {
  try {
    const TVClass_SignLib* lib = FindLib(Descriptor);
    qint32 rasterH = 100, rasterV = 100;
    if (lib) lib->FillRasterSize(TheS, rasterH, rasterV);
    // The mapping may turn an axis round or shrink the raster to 0; the picture needs a positive
    // size, so the sign is dropped and 1 is the least.
    WMRastH = std::max(1, std::abs(World.ConWS(rasterH)));
    WMRastV = std::max(1, std::abs(World.ConWS(rasterV)));
    // A cell larger than the picture limit of the drawing stack is not made.
    if (qint64(WMRastH) * WMRastV > (qint64(1) << 28)) return QImage();
    TVImageDeviceContext cell(WMRastH, WMRastV, TheS.BackColor);
    if (lib && WMRastH > 2) {
      // The cell's raster spans the picture's whole width and height, its far edge on the
      // next cell's first pixel: mapped onto one pixel less, each tile would end in a column
      // and a row of background, a seam wherever the tiles meet.
      const TWO_System cellWorld(0, rasterV, rasterH, 0, 0, WMRastV, WMRastH, 0, false, UnFit);
      lib->FillWithHatch(&cell, cellWorld, QRegion(0, 0, rasterH, rasterV), TheS, WhiteToHollow, AutoScaleSign, 0, 1,
                         MaxXWide, nullptr);
    }
    return cell.TakeImage();
  } catch (const std::exception&) {
    return QImage();
  }
}

// Splits the rectangle into strips according to TRC_GRAF1 and fills each through TLayerFill. In
// the modes with several strips each starts where the last one ended, so rounding opens no gaps
// between them.
void TSGN_SgnReg::DINFillRect(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                              quint8 LayerNumb, const QString& BlockName, bool BMPFill, const QRect& OP,
                              const QString& Descriptor, const TLayerSign& AnSign, quint8, const TVClass_Line* RandLine,
                              const TVClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent, bool AutoScaleSign,
                              TLayerSignType TRC_GRAF1, qint32 BreakProz) const {
  try {
    const TLayerSign sign = AnSign;
    TV_Vardok* group = nullptr;
    // One group takes the items of all strips. Without a parent, or when no group is made, it
    // stays null and Fill paints on the device.
    if (ParentClass) {
      if (auto* g = GrfExpAddElement<TVClass_GrfExpGroup>(ParentClass, LayerNumb)) {
        g->SetBaseInfo(OP.left(), OP.top(), RectRight(OP), RectBottom(OP), LayerNumb, BlockName);
        group = g;
      }
    }
    TLayerFill f(*this, DrawDC, group, World, LayerNumb, BMPFill, OP, Descriptor, RandLine, GrenzeLine, DrawWithCol,
                 Transparent, AutoScaleSign);
    const qint32 width = f.Width();
    const auto share = [](double A) { return RoundToInt32(A); };
    TDrawSign main = sign.CreateMainSign(0);
    switch (TRC_GRAF1) {
      case dlogst_auto:
      case dlogst_merge:
        // Quantity 5 of the first main sign splits the rectangle: that sign alone fills the left
        // half, stripped of sub and additional signs, and the sign from CreateMainSign(1) the
        // right. The right half passes half the width as its limit, so a width of 80 gives 40 and
        // shifts the sub places by 50.
        if (main.MainSignC > 0 && main.MainSign[0].Quantity == 5) {
          TDrawSign first = main;
          first.MainSignC = 1;
          first.MainSign[0].Quantity = 1;
          first.SubSign = TSignQ{};
          first.AddSignC = 0;
          const qint32 middle = f.X1 + share(width / 2.0);
          f.Fill(f.X1, middle, first, width);
          TDrawSign rest = sign.CreateMainSign(1);
          sign.AddSubSign(rest);
          f.Fill(middle, f.X2, rest, width / 2);
        } else {
          sign.AddSubSign(main);
          f.Fill(f.X1, f.X2, main, width);
        }
        break;
      case dlogst_nen: {
        TSubSignsRefs refs;
        const qint32 p = sign.CalcSubSignsRefs(BreakProz, refs);
        // The main signs keep what the percentage p leaves: with a width of 200 and p = 30 they
        // end 140 from the left, and sub signs of 20 and 10 follow with widths of 40 and 20.
        qint32 x = p > 0 ? f.X1 + share(width / 100.0 * (100 - p)) : f.X2;
        f.Fill(f.X1, x, main, width);
        for (qint32 i = 0; i < refs.SubSignsC; ++i)
          x = f.Strip(x, share(width / 100.0 * refs.SubSigns[size_t(i)].Quantity), refs.SubSigns[size_t(i)]);
        break;
      }
      case dlogst_maincols: {
        const qint32 c = main.MainSignC;
        if (c == 0) {
          f.Fill(f.X1, f.X2, main, width);
          break;
        }
        qint32 x = f.X1;
        // Equal columns: four signs in a width of 200 get 50 each. A count of 0 has left above, so
        // it cannot reach this division.
        for (qint32 i = 0; i < c; ++i) x = f.Strip(x, share(width / 100.0 * (100.0 / c)), sign.MainSigns[size_t(i)]);
        break;
      }
      case dlogst_firstmainprozent: {
        // Percent marks the end of the strip, not its width: with a width of 200, StartPercent 10
        // and Percent 40 the fill runs from 20 to 80. Without a main sign or a percentage the left
        // edge line alone is drawn.
        const TCodeSignRef& e = sign.MainSigns[0];
        if (main.MainSignC > 0 && e.Percent != 0)
          f.Fill(f.X1 + share(width / 100.0 * e.StartPercent), f.X1 + share(width / 100.0 * e.Percent),
                 SingleSign(e), width);
        else
          f.LeftEdge();
        break;
      }
      case dlogst_mainprozent: {
        const qint32 c = main.MainSignC;
        if (c == 0) {
          f.Fill(f.X1, f.X2, main, width);
          break;
        }
        qint32 sum = 0;
        // Shares count against their sum, not against 100: 30 and 10 in a width of 200 give 150
        // and 50.
        for (qint32 i = 0; i < c; ++i) sum += sign.MainSigns[size_t(i)].Percent;
        // Percentages summing to 0 leave nothing to share out.
        if (sum == 0) break;
        qint32 x = f.X1;
        for (qint32 i = 0; i < c; ++i)
          x = f.Strip(x, share(double(width) / sum * sign.MainSigns[size_t(i)].Percent), sign.MainSigns[size_t(i)]);
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    // A layer fill ends quietly and leaves what it drew.
  }
}

void TSGN_SgnReg::GetDefaultSignColors(const TVClass_GraphicSign& AGraphicSign, qint32& BackColor,
                                       qint32& SignColor) const {
  // White with sign colour 0 holds for a sign without definitions or of another type than vector.
  // A vector sign takes the background colour of its library entry, whose index is looked up from
  // the sign number.
  const TVClass_MergedSign* defs = AGraphicSign.GetSignDefs();
  BackColor = qint32(SignWhiteColor);
  if (defs && defs->GetSignType() == FTVL_Vector)
    BackColor = GetColorByIndex(defs->SignTab(), GetSignIndexByNumber(defs->SignTab(), defs->MainSign(1)->Index()));
  SignColor = 0;
}

namespace {
// A preview: the rectangle in the background colour, then the fill of a square of
// AWide units mapped onto it.
void FillPreview(const TSGN_SgnReg& AReg, TVDeviceContext& DC, const QRect& ARect, qint32 AWide,
                 const QString& ADescriptor, const TDrawSign& ASign, quint32 ABackColor) {
  DC.FillRect(ARect, TDCBrush::Solid(ABackColor));
  // The world spans one unit more than the region on both axes, so with AWide = 100 the square
  // takes 100 of 101 units of the rectangle each way.
  const TWO_System world(0, AWide + 1, AWide + 1, 0, ARect.left(), ARect.top() + ARect.height(),
                         ARect.left() + ARect.width(), ARect.top(), false, UnFit);
  AReg.FillWithHatch(&DC, world, QRegion(0, 0, AWide, AWide), ADescriptor, ASign, false, true, 0, 1, 100, nullptr);
}
}  // namespace

void TSGN_SgnReg::DrawVectorSignPreview(const TVClass_GraphicSign& AGraphicSign, TVDeviceContext& DrawDC,
                                        const QRect& DestRect, qint32 VectorWide) const {
  const TDrawSign s = AGraphicSign.GetDrawSign();
  FillPreview(*this, DrawDC, DestRect, VectorWide, AGraphicSign.GetSignDefs()->SignTab(), s, s.BackColor);
}

void TSGN_SgnReg::ShowCodeEditSign(TVDeviceContext& DrawDC, const QRect& DestRect, qint32 Wide,
                                   const QString& Descriptor, const TCodeEditSign& FillS) const {
  TDrawSign s;
  // DrawCell has no branch for SgnAddA and SgnAddB among the main entries, so such a sign must go
  // into AddSign to show. SignNr2 is not used then.
  const TSgnDrawType t = GetSignTypeByNumber(Descriptor, FillS.SignNr1);
  if (t == SgnAddA || t == SgnAddB) {
    s.AddSignC = 1;
    s.AddSign[0] = FillS.SignNr1;
  } else {
    s.MainSign[0] = {FillS.SignNr1, 1};
    s.MainSignC = 1;
    if (FillS.SignNr2 != 0) {
      // Quantity 3 on both sides lets Arrange give each sign half the places; two signs of
      // quantity 1 would get none.
      s.MainSign[0].Quantity = 3;
      s.MainSign[1] = {FillS.SignNr2, 3};
      s.MainSignC = 2;
    }
  }
  s.BackColor = FillS.BackCol;
  s.SignColor = FillS.PenCol;
  // The preview keeps 8 pixels clear on each side: an area of 60 x 40 leaves 44 x 24 for the sign.
  FillPreview(*this, DrawDC, DestRect.adjusted(8, 8, -8, -8), Wide, Descriptor, s, FillS.BackCol);
}
