// Filling areas with signs: placement in the cells, border cells, narrow areas, the
// pattern bitmap and the layer fill in its styles, in the export tree and in pixels.

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_fill.h"
#include "drawing/sign_libraries.h"
#include "drawing/world_system.h"
#include "palette_fixture.h"
#include "support/reference_drawings.h"

namespace {

constexpr quint32 Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00, Yellow = 0x00FFFF, White = 0xFFFFFF;
const QString kLib = QStringLiteral("TFILL");

QRgb Pixel(quint32 AColor) { return ColorFromRef(AColor).rgb(); }

// A sign of the test library: header fields and its command lines.
QStringList Sign(const char* AName, const char* AType, const char* ARaster, QStringList ACommands) {
  return QStringList{QStringLiteral("%1\t[%2]\t[$FFFFFF]\t[%3]\t[$000000]")
                         .arg(QString::fromLatin1(AName), QString::fromLatin1(AType), QString::fromLatin1(ARaster))} +
         ACommands;
}

class SignFill : public TWithGlobalPalettes {
 protected:
  void SetUp() override {
    TWithGlobalPalettes::SetUp();
    reg = std::make_unique<TSGN_SgnReg>(dir.path() + QLatin1Char('/'));
    QStringList lines{QStringLiteral("VARDOK-SGNTAB")};
    // Cell signs told apart in the export tree by the direction of their one line.
    lines << Sign("[H#1]", "TYP1A", "100,100", {"Symbol1:", "Line=-1,0,1,0"});
    lines << Sign("[V#2]", "TYP1A", "100,100", {"Symbol1:", "Line=0,-1,0,1"});
    lines << Sign("[D#3]", "TYP1A", "100,100", {"Symbol1:", "Line=-1,-1,1,1"});
    // A whole-cell sign drawn once at the cell origin.
    lines << Sign("[Once#4]", "TYP3B", "100,100", {"Symbol1:", "Line=10,10,13,10"});
    // Whole-cell line signs: horizontal stripes every 5 units, and one oblique line.
    QStringList stripes{"Symbol1:"};
    for (qint32 y = 0; y < 100; y += 5) stripes << QStringLiteral("Line=0,%1,100,%1").arg(y);
    lines << Sign("[Stripes#5]", "TYP3A", "100,100", stripes);
    lines << Sign("[Cross#6]", "TYP3A", "100,100",
                  {"Symbol1:", "Line=0,50,100,50", "Line=50,0,50,100", "Line=0,0,100,100", "Line=100,0,0,100"});
    // Filled squares of 8 units, as a cell sign, a four-sign and a whole-cell sign.
    lines << Sign("[Sq#7]", "TYP1A", "100,100", {"Symbol1:", "FullRectangle=-4,-4,4,4"});
    lines << Sign("[Sq4#8]", "TYP2", "100,100", {"Symbol1:", "FullRectangle=-4,-4,4,4"});
    lines << Sign("[SqA#9]", "TYP3A", "100,100", {"Symbol1:", "FullRectangle=6,4,14,12"});
    lines << Sign("[Add#10]", "TYP5A", "100,100", {"Symbol1:", "Line=-1,0,1,0"});
    lines << Sign("[Wide#11]", "TYP4A", "200,50", {"Symbol1:", "Line=0,0,200,0"});
    lines << Sign("[Nothing#12]", "TYPNULL", "100,100", {});
    auto lib = TVClass_SignLib::CreateRoot();
    qint32 line = 0;
    lib->CreateFromASCII(lines, kLib, 0, line);
    reg->RefreshSignLib(kLib, std::move(lib));
    ASSERT_TRUE(reg->IsLoaded(kLib));
  }

  static TDrawSign Draw(std::initializer_list<TSignQ> AMain, quint32 ASignColor = Red) {
    TDrawSign d;
    for (const TSignQ& m : AMain) d.MainSign[d.MainSignC++] = m;
    d.BackColor = White;
    d.SignColor = ASignColor;
    d.Transparent = true;
    return d;
  }

  // The export items of a fill of ARegion (world = region units).
  std::unique_ptr<TVClass_GrfExpGroup> Export(const TDrawSign& ASign, const QRegion& ARegion, qint32 AMaxXWide = 100,
                                              qint32 ASHFactor = 1) const {
    auto group = TVClass_GrfExpGroup::CreateRoot();
    reg->FillWithHatch(nullptr, TWO_System(), ARegion, kLib, ASign, false, false, 1, ASHFactor, AMaxXWide, group.get());
    return group;
  }
  static QList<QList<qint32>> Items(const TVClass_GrfExpGroup& AGroup) {
    QList<QList<qint32>> out;
    for (qint32 i = 0; i < AGroup.Elements()->Count(); ++i)
      if (auto* e = dynamic_cast<TVClass_GrfExpElement*>(AGroup.Elements()->CollectionItemClass(i)))
        out << e->GrfExpBaseInfo()->Points()->Values();
    return out;
  }
  // The centres of the exported lines of one direction (dx, dy between the ends).
  static QList<QPoint> Centres(const TVClass_GrfExpGroup& AGroup, QPoint ADirection) {
    QList<QPoint> out;
    for (const QList<qint32>& v : Items(AGroup))
      if (v.size() == 4 && QPoint(v[2] - v[0], v[3] - v[1]) == ADirection)
        out << QPoint((v[0] + v[2]) / 2, (v[1] + v[3]) / 2);
    return out;
  }

  QImage Fill(const TDrawSign& ASign, const QRegion& ARegion, QSize ASize, bool AAutoScale = false) const {
    TVImageDeviceContext dc(ASize.width(), ASize.height());
    const TWO_System world(0, 0, ASize.width(), ASize.height(), 0, 0, ASize.width(), ASize.height(), false, UnFit);
    reg->FillWithHatch(&dc, world, ARegion, kLib, ASign, false, AAutoScale, 1, 1, 100, nullptr);
    return dc.TakeImage();
  }

  QTemporaryDir dir;
  std::unique_ptr<TSGN_SgnReg> reg;
};

QList<QPoint> MainPositions(std::initializer_list<qint32> APositions, QPoint AOrigin = {}) {
  QList<QPoint> out;
  for (qint32 p : APositions) out << AOrigin + SignFillTables::Main[0][size_t(p - 1)];
  return out;
}

TEST_F(SignFill, TwoCellSignsOfQuantitiesTwoAndOneTakeThreeRowsAndOneInEveryCell) {
  const auto group = Export(Draw({{1, 2}, {2, 1}}), QRegion(0, 0, 200, 100));
  QList<QPoint> h, v;
  for (QPoint cell : {QPoint(0, 0), QPoint(100, 0)}) {
    h << MainPositions({1, 6, 11, 3, 8, 9, 2, 7, 12}, cell);
    v << MainPositions({4, 5, 10}, cell);
  }
  // Both passes run over the cells; the line signs draw in the first.
  EXPECT_EQ(Centres(*group, {2, 0}), h);
  EXPECT_EQ(Centres(*group, {0, 2}), v);
  EXPECT_EQ(Items(*group).size(), 24);
}

TEST_F(SignFill, TheArrangementOfMainSigns) {
  const struct {
    const char* Why;
    TDrawSign Sign;
    QList<QPoint> H, V, D, Once;
  } cases[] = {
      {"quantities 1 and 1 have no arrangement", Draw({{1, 1}, {2, 1}}), {}, {}, {}, {}},
      {"one sign takes all twelve positions", Draw({{1, 3}}),
       MainPositions({1, 6, 11, 3, 8, 9, 2, 7, 12, 4, 5, 10}), {}, {}, {}},
      {"quantities 3 and 3 take two rows each", Draw({{1, 3}, {2, 3}}), MainPositions({1, 6, 11, 2, 7, 12}),
       MainPositions({3, 8, 9, 4, 5, 10}), {}, {}},
      {"three cell signs and one drawn once become 3, 4, 4",
       Draw({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), MainPositions({1, 6, 11, 2, 7, 12}), MainPositions({3, 8, 9}),
       MainPositions({4, 5, 10}), {QPoint(11, 10)}},
      {"two cell signs beside a third main sign take 3 and 3", Draw({{1, 2}, {2, 1}, {4, 1}}),
       MainPositions({1, 6, 11, 2, 7, 12}), MainPositions({3, 8, 9, 4, 5, 10}), {}, {QPoint(11, 10)}},
      {"a main sign 0 suppresses every main sign", Draw({{1, 3}, {0, 3}}), {}, {}, {}, {}},
      {"an unknown sign suppresses every main sign", Draw({{1, 3}, {99, 3}}), {}, {}, {}, {}},
      {"a quantity above 4 suppresses every main sign", Draw({{1, 5}}), {}, {}, {}, {}},
      {"a whole-cell sign before a 0 takes the fill over", Draw({{11, 2}, {0, 1}}), {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const auto group = Export(c.Sign, QRegion(0, 0, 100, 100));
    EXPECT_EQ(Centres(*group, {2, 0}), c.H) << c.Why;
    EXPECT_EQ(Centres(*group, {0, 2}), c.V) << c.Why;
    EXPECT_EQ(Centres(*group, {2, 2}), c.D) << c.Why;
    EXPECT_EQ(Centres(*group, {3, 0}), c.Once) << c.Why;
  }
  // The wide whole-cell sign: its own raster of 200 x 50, one line a cell.
  const auto wide = Export(Draw({{11, 2}, {0, 1}}), QRegion(0, 0, 400, 100));
  EXPECT_EQ(Centres(*wide, {200, 0}), (QList<QPoint>{{100, 0}, {100, 50}, {300, 0}, {300, 50}}));
  // In a border cell it is cut to the region like any whole-cell sign.
  EXPECT_EQ(Centres(*Export(Draw({{11, 1}}), QRegion(0, 0, 100, 100)), {99, 0}), (QList<QPoint>{{49, 0}, {49, 50}}));
}

TEST_F(SignFill, SubAndAdditionalSignsTakeTheirTables) {
  TDrawSign sub = Draw({});
  sub.SubSign = {1, 2};
  // Sub-sign row 1 only, moved left by 90 - MaxXWide, at most 60.
  EXPECT_EQ(Centres(*Export(sub, QRegion(0, 0, 100, 100)), {2, 0}), (QList<QPoint>{{69, 15}, {85, 46}, {69, 92}}));
  EXPECT_EQ(Centres(*Export(sub, QRegion(0, 0, 100, 100), 50), {2, 0}), (QList<QPoint>{{29, 15}, {45, 46}, {29, 92}}));
  EXPECT_EQ(Centres(*Export(sub, QRegion(0, 0, 100, 100), 10), {2, 0}), (QList<QPoint>{{9, 15}, {25, 46}, {9, 92}}));
  sub.SubSign = {1, 1};
  EXPECT_EQ(Centres(*Export(sub, QRegion(0, 0, 100, 100)), {2, 0}).size(), 6);
  // A sub sign that is no cell sign is not drawn.
  sub.SubSign = {5, 1};
  EXPECT_TRUE(Items(*Export(sub, QRegion(0, 0, 100, 100))).isEmpty());

  // One additional sign: its two positions, and the main table of one additional sign.
  TDrawSign add = Draw({{2, 3}});
  add.AddSign[0] = 10;
  add.AddSignC = 1;
  const auto group = Export(add, QRegion(0, 0, 100, 100));
  EXPECT_EQ(Centres(*group, {2, 0}), (QList<QPoint>{{90, 19}, {37, 66}}));
  QList<QPoint> main;
  for (qint32 p : {1, 6, 11, 3, 8, 9, 2, 7, 12, 4, 5, 10}) main << SignFillTables::Main[1][size_t(p - 1)];
  EXPECT_EQ(Centres(*group, {0, 2}), main);
}

TEST_F(SignFill, BorderCellsLeaveOutCellSignsThatPokeOutAndCutLines) {
  // The region ends at x 50: positions whose extent [x - 1, x + 1) reaches 50 are left out.
  EXPECT_EQ(Centres(*Export(Draw({{1, 3}}), QRegion(0, 0, 50, 100)), {2, 0}),
            (QList<QPoint>{{15, 8}, {22, 83}, {48, 43}, {15, 59}, {45, 92}, {22, 36}}));
  // Lines of whole-cell signs are cut at the border to the inside points.
  const auto cut = Export(Draw({{6, 1}}), QRegion(0, 0, 50, 100));
  // The vertical line at x 50 lies wholly outside.
  EXPECT_EQ(Items(*cut), (QList<QList<qint32>>{{0, 50, 49, 50}, {0, 0, 49, 49}, {49, 51, 1, 99}}));
  // A region made of two pieces: a line runs out and in again.
  const QRegion two = QRegion(0, 0, 30, 100) + QRegion(60, 0, 40, 100);
  const auto twice = Export(Draw({{6, 1}}), two);
  EXPECT_EQ(Items(*twice).first(), (QList<qint32>{0, 50, 29, 50}));
  EXPECT_EQ(Items(*twice)[1], (QList<qint32>{60, 50, 99, 50}));
}

TEST_F(SignFill, ALineSignInATriangleLeavesNoSignColourOutside) {
  const QPolygon triangle({QPoint(10, 190), QPoint(150, 10), QPoint(290, 190)});
  const QRegion rgn(triangle);
  for (qint32 sign : {5, 6}) {
    const QImage img = Fill(Draw({{sign, 1}}), rgn, QSize(300, 200));
    KeepRender(img, sign == 5 ? "sign_fill_triangle_stripes" : "sign_fill_triangle_cross");
    qint32 inside = 0;
    for (qint32 y = 0; y < img.height(); ++y)
      for (qint32 x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == Pixel(Red)) {
          ASSERT_TRUE(rgn.contains(QPoint(x, y))) << "sign " << sign << " at " << x << "," << y;
          ++inside;
        }
    EXPECT_GT(inside, 500) << sign;
    // The stripes reach the border: the last inside pixel of a stripe row is drawn.
    if (sign == 5) {
      qint32 y = 100;
      while (img.pixel(150, y) != Pixel(Red)) ++y;
      qint32 last = 0;
      for (qint32 x = 0; x < 300; ++x)
        if (rgn.contains(QPoint(x, y))) last = x;
      EXPECT_EQ(img.pixel(last, y), Pixel(Red));
    }
  }
}

// The width of the widest run of sign-colour pixels in a row.
qint32 WidestRun(const QImage& AImage) {
  qint32 best = 0;
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0, run = 0; x < AImage.width(); ++x) {
      run = AImage.pixel(x, y) == Pixel(Red) ? run + 1 : 0;
      best = std::max(best, run);
    }
  return best;
}

TEST_F(SignFill, NarrowAreasReduceCellSignsUnlessAWholeCellSignTakesPart) {
  const struct {
    const char* Why;
    qint32 Sign;
    bool AutoScale;
    qint32 Width;
  } cases[] = {
      {"cell sign, full size without reduction", 7, false, 8},
      {"cell sign in 20 units: half size", 7, true, 4},
      {"four-sign in 20 units: a third", 8, true, 3},
      {"whole-cell sign: not reduced", 9, true, 8},
  };
  for (const auto& c : cases) {
    const QImage img = Fill(Draw({{c.Sign, 1}}), QRegion(0, 0, 20, 100), QSize(40, 100), c.AutoScale);
    EXPECT_NEAR(WidestRun(img), c.Width, 1) << c.Why;
    for (qint32 y = 0; y < img.height(); ++y)
      for (qint32 x = 20; x < img.width(); ++x) ASSERT_NE(img.pixel(x, y), Pixel(Red)) << c.Why;
  }
}

TEST_F(SignFill, FillsThatDrawNothingAndTheContextsStateAfterwards) {
  TVImageDeviceContext dc(100, 100);
  const TDCPen pen = TDCPen::Create(PS_DASH, 3, Blue);
  const TDCBrush brush = TDCBrush::Hatched(HS_CROSS, Green);
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
  dc.SetROP2(R2_XORPEN);
  const TWO_System world(0, 0, 100, 100, 0, 0, 100, 100, false, UnFit);
  const struct {
    const char* Why;
    QString Lib;
    TDrawSign Sign;
    qint32 SHFactor;
  } cases[] = {
      {"unknown library", QStringLiteral("NONE"), Draw({{1, 3}}), 1},
      {"no main, sub or additional sign", kLib, Draw({}), 1},
      {"a cell smaller than a region unit", kLib, Draw({{1, 3}}), 101},
      {"a sign of type null", kLib, Draw({{12, 1}}), 1},
  };
  for (const auto& c : cases) {
    reg->FillWithHatch(&dc, world, QRegion(0, 0, 100, 100), c.Lib, c.Sign, false, true, 1, c.SHFactor, 100, nullptr);
    EXPECT_EQ(dc.CurrentPen(), pen) << c.Why;
  }
  // A real fill also gives the pen, brush and mix mode back.
  reg->FillWithHatch(&dc, world, QRegion(0, 0, 100, 100), kLib, Draw({{7, 3}}), false, true, 1, 1, 100, nullptr);
  EXPECT_EQ(dc.CurrentPen(), pen);
  EXPECT_EQ(dc.CurrentBrush(), brush);
  EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
  dc.SetROP2(R2_COPYPEN);
  const QImage img = dc.TakeImage();
  EXPECT_GT(CountNonWhite(img), 0);
}

TEST_F(SignFill, TheSignBitmapHoldsOneCellOnTheBackground) {
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 500, 500, false, UnFit);
  TDrawSign s = Draw({{7, 3}});
  s.BackColor = Yellow;
  qint32 w = 0, h = 0;
  const QImage cell = reg->CreateSignBitmap(nullptr, world, kLib, s, false, false, 100, w, h);
  EXPECT_EQ(QSize(w, h), QSize(50, 50));
  EXPECT_EQ(cell.size(), QSize(50, 50));
  EXPECT_EQ(cell.pixel(0, 0), Pixel(Yellow));
  EXPECT_GT(CountNonWhite(cell), 0);
  qint32 signPixels = 0;
  for (qint32 y = 0; y < 50; ++y)
    for (qint32 x = 0; x < 50; ++x) signPixels += cell.pixel(x, y) == Pixel(Red);
  EXPECT_GT(signPixels, 12 * 9);
  // The wide sign's raster; an unknown library gives the background alone.
  EXPECT_EQ(reg->CreateSignBitmap(nullptr, world, kLib, Draw({{11, 1}}), false, false, 100, w, h).size(), QSize(100, 25));
  const QImage none = reg->CreateSignBitmap(nullptr, world, QStringLiteral("NONE"), s, false, false, 100, w, h);
  EXPECT_EQ(none.size(), QSize(50, 50));
  for (qint32 y = 0; y < 50; ++y)
    for (qint32 x = 0; x < 50; ++x) ASSERT_EQ(none.pixel(x, y), Pixel(Yellow));
}

// ---- Layer fills ------------------------------------------------------------------------------

TCodeSignRef Ref(qint32 AIndex, quint8 AQuantity, quint32 ASignColor, quint8 APercent = 0, quint8 AStart = 0) {
  TCodeSignRef r;
  r.Index = AIndex;
  r.Quantity = AQuantity;
  r.BackColor = Yellow;
  r.SignColor = ASignColor;
  r.Percent = APercent;
  r.StartPercent = AStart;
  return r;
}

class LayerFill : public SignFill {
 protected:
  QImage Layer(const TLayerSign& ASign, TLayerSignType AStyle, qint32 ABreak = 0, bool AWithCol = true,
               bool ABMP = false, bool ATransparent = false, QSize ASize = QSize(200, 100)) const {
    TVImageDeviceContext dc(ASize.width(), ASize.height(), 0x808080);
    const TWO_System world(0, 0, ASize.width(), ASize.height(), 0, 0, ASize.width(), ASize.height(), false, UnFit);
    reg->DINFillRect(&dc, nullptr, world, 0, QString(), ABMP, RectLTRB(0, 0, ASize.width(), ASize.height()), kLib,
                     ASign, 1, nullptr, nullptr, AWithCol, ATransparent, false, AStyle, ABreak);
    return dc.TakeImage();
  }
  // The sign colours found in each column.
  static std::map<qint32, QSet<QRgb>> Columns(const QImage& AImage) {
    std::map<qint32, QSet<QRgb>> out;
    for (qint32 x = 0; x < AImage.width(); ++x)
      for (qint32 y = 0; y < AImage.height(); ++y) out[x].insert(AImage.pixel(x, y));
    return out;
  }
  // Each column holds the sign colour of its strip, the first strip starting at 0.
  static ::testing::AssertionResult Strips(const QImage& AImage, QList<std::pair<qint32, quint32>> AEnds) {
    const auto cols = Columns(AImage);
    qint32 from = 0;
    for (const auto& [end, colour] : AEnds) {
      for (qint32 x = from; x < end; ++x) {
        QSet<QRgb> signs = cols.at(x);
        signs.remove(Pixel(Yellow));
        signs.remove(Pixel(White));
        if (signs != QSet<QRgb>{Pixel(colour)})
          return ::testing::AssertionFailure() << "column " << x << " holds " << signs.size() << " sign colours";
      }
      from = end;
    }
    return ::testing::AssertionSuccess();
  }
  static TLayerSign Layers(std::initializer_list<TCodeSignRef> AMain, std::initializer_list<TCodeSignRef> ASub = {}) {
    TLayerSign s;
    for (const TCodeSignRef& m : AMain) s.MainSigns[size_t(s.MainSignsC++)] = m;
    for (const TCodeSignRef& m : ASub) s.SubSigns[size_t(s.SubSignsC++)] = m;
    return s;
  }
};

TEST_F(LayerFill, SubSignsUnderTheBreakTakeTheirShareOfTheWidth) {
  // Of 20 and 20 only the first fits under 30: the main sign 80 %, the sub sign 20 %.
  const TLayerSign s = Layers({Ref(5, 1, Red)}, {Ref(5, 20, Blue), Ref(5, 20, Green)});
  const QImage img = Layer(s, dlogst_nen, 30);
  KeepRender(img, "layer_fill_nen");
  EXPECT_TRUE(Strips(img, {{160, Red}, {200, Blue}}));
  // With room for both, both.
  EXPECT_TRUE(Strips(Layer(s, dlogst_nen, 40), {{120, Red}, {160, Blue}, {200, Green}}));
  // None fits: the main sign alone.
  EXPECT_TRUE(Strips(Layer(s, dlogst_nen, 10), {{200, Red}}));
}

TEST_F(LayerFill, TheStylesShareTheWidth) {
  const TLayerSign three = Layers({Ref(5, 1, Red), Ref(5, 1, Blue), Ref(5, 1, Green)});
  EXPECT_TRUE(Strips(Layer(three, dlogst_maincols), {{67, Red}, {134, Blue}, {200, Green}}));
  const TLayerSign parts = Layers({Ref(5, 1, Red, 10), Ref(5, 1, Blue, 30)});
  EXPECT_TRUE(Strips(Layer(parts, dlogst_mainprozent), {{50, Red}, {200, Blue}}));
  // Entry 0 from its start to its percentage; the rest keeps the old picture.
  const QImage first = Layer(Layers({Ref(5, 1, Red, 75, 25)}), dlogst_firstmainprozent);
  const auto cols = Columns(first);
  EXPECT_EQ(cols.at(49), QSet<QRgb>{qRgb(128, 128, 128)});
  EXPECT_TRUE(cols.at(50).contains(Pixel(Red)));
  EXPECT_TRUE(cols.at(149).contains(Pixel(Red)));
  EXPECT_EQ(cols.at(150), QSet<QRgb>{qRgb(128, 128, 128)});
  // Quantity 5 of the first main sign: it fills the left half, the others the right.
  const TLayerSign halves = Layers({Ref(5, 5, Red), Ref(6, 1, Blue)});
  const QImage half = Layer(halves, dlogst_auto);
  EXPECT_TRUE(Strips(half, {{100, Red}}));
  EXPECT_TRUE(Columns(half).at(150).contains(Pixel(Blue)));
  EXPECT_FALSE(Columns(half).at(150).contains(Pixel(Red)));
  // Otherwise the whole rectangle with the merged signs.
  EXPECT_TRUE(Strips(Layer(Layers({Ref(5, 1, Red)}), dlogst_merge), {{200, Red}}));
}

TEST_F(LayerFill, PercentagesSummingToZeroAndUnknownStylesEndQuietly) {
  const QImage none = Layer(Layers({Ref(5, 1, Red), Ref(5, 1, Blue)}), dlogst_mainprozent);
  EXPECT_EQ(Columns(none).at(100), QSet<QRgb>{qRgb(128, 128, 128)});
  const QImage other = Layer(Layers({Ref(5, 1, Red)}), TLayerSignType(9));
  EXPECT_EQ(Columns(other).at(100), QSet<QRgb>{qRgb(128, 128, 128)});
}

TEST_F(LayerFill, WithoutColoursOnlyBlackAndWhite) {
  const TLayerSign s = Layers({Ref(5, 1, Red, 50), Ref(7, 1, Blue, 50)}, {Ref(7, 20, Green)});
  for (TLayerSignType style : {dlogst_auto, dlogst_nen, dlogst_maincols, dlogst_mainprozent})
    for (bool bmp : {false, true}) {
      const QImage img = Layer(s, style, 30, false, bmp);
      QSet<QRgb> colours;
      for (const auto& [x, c] : Columns(img)) colours += c;
      EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)})) << int(style) << " " << bmp;
    }
}

TEST_F(LayerFill, BitmapFillsTileOneCellAndKeepThePictureAround) {
  // The layer in the middle of a grey picture.
  const TLayerSign s = Layers({Ref(7, 3, Red)});
  const auto render = [&](bool AClip) {
    SGN_FillThroughClipRegion = AClip;
    TVImageDeviceContext dc(300, 200, 0x808080);
    const TWO_System world(0, 0, 300, 200, 0, 0, 300, 200, false, UnFit);
    reg->DINFillRect(&dc, nullptr, world, 0, QString(), true, RectLTRB(25, 50, 275, 150), kLib, s, 1, nullptr, nullptr,
                     true, false, false, dlogst_auto, 0);
    SGN_FillThroughClipRegion = true;
    return dc.TakeImage();
  };
  const QImage clipped = render(true);
  KeepRender(clipped, "layer_fill_bitmap");
  for (qint32 y = 0; y < 200; ++y)
    for (qint32 x = 0; x < 300; ++x) {
      const bool inside = x >= 25 && x < 275 && y >= 50 && y < 150;
      if (!inside) {
        ASSERT_EQ(clipped.pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
      } else if (x + 100 < 275) {
        ASSERT_EQ(clipped.pixel(x, y), clipped.pixel(x + 100, y)) << x << "," << y;
      }
    }
  EXPECT_GT(CountNonWhite(clipped.copy(25, 50, 250, 100)), 0);
  // Without the clip region the three-step inversion gives the same picture.
  EXPECT_EQ(render(false), clipped);
}

// A wide column of a line sign tiled from its cell picture at screen sizes (a cell of 67
// pixels at 0.67 px a unit, and others): every stripe row runs through the whole column,
// tile boundaries included, as it does in the same fill drawn sign by sign.
TEST_F(LayerFill, TiledCellsMeetWithoutSeamsAtAnySize) {
  for (const double pixelsPerUnit : {0.67, 0.5, 0.993, 1.37}) {
    const QRect column = RectLTRB(0, 0, 3000, 400);
    const QSize size(qRound(3000 * pixelsPerUnit), qRound(400 * pixelsPerUnit));
    const auto render = [&](bool ABMP) {
      TVImageDeviceContext dc(size.width(), size.height(), 0x808080);
      const TWO_System world(0, 0, 3000, 400, 0, 0, size.width(), size.height(), false, UnFit);
      TLayerSign s = Layers({Ref(5, 1, Red)});
      s.MainSigns[0].BackColor = White;
      reg->DINFillRect(&dc, nullptr, world, 0, QString(), ABMP, column, kLib, s, 1, nullptr, nullptr, true, false, false,
                       dlogst_auto, 0);
      return dc.TakeImage();
    };
    // Rows that carry the sign anywhere carry it everywhere.
    const QImage tiled = render(true), drawn = render(false);
    if (pixelsPerUnit == 0.67) KeepRender(tiled, "layer_fill_bitmap_stripe_seams");
    const auto gaps = [&](const QImage& AImage) {
      qint32 rows = 0, gapped = 0;
      for (qint32 y = 0; y < AImage.height(); ++y) {
        qint32 sign = 0;
        for (qint32 x = 0; x < AImage.width(); ++x) sign += AImage.pixel(x, y) == Pixel(Red);
        rows += sign > 0;
        gapped += sign > 0 && sign < AImage.width();
      }
      return std::make_pair(rows, gapped);
    };
    const auto [tiledRows, tiledGaps] = gaps(tiled);
    const qint32 drawnGaps = gaps(drawn).second;
    EXPECT_GT(tiledRows, 10) << pixelsPerUnit;
    EXPECT_EQ(tiledGaps, 0) << pixelsPerUnit << " px a unit";
    EXPECT_EQ(drawnGaps, 0) << pixelsPerUnit << " px a unit";
  }
}

TEST_F(LayerFill, TheExportTreeGetsAGroupWithBackgroundSignsAndEdges) {
  auto root = TVClass_GrfExpGroup::CreateRoot();
  auto rand = TVClass_Line::CreateRoot();
  rand->SetStyle(1);
  // Far beyond the 16-bit range: the region is reduced and the signs come back in world units.
  const QRect op = RectLTRB(100000, 0, 100400, 100);
  reg->DINFillRect(nullptr, root.get(), TWO_System(), 7, QStringLiteral("L1"), false, op, kLib, Layers({Ref(6, 1, Red)}), 1,
                   rand.get(), nullptr, true, false, false, dlogst_auto, 0);
  ASSERT_EQ(root->Elements()->Count(), 1);
  auto* group = dynamic_cast<TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(0));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GrfExpBaseInfo()->Layer(), 7);
  const QList<QList<qint32>> items = Items(*group);
  ASSERT_GT(items.size(), 3);
  EXPECT_TRUE(dynamic_cast<TVClass_GrfExpHatch*>(group->Elements()->CollectionItemClass(0)));
  EXPECT_EQ(items[1], (QList<qint32>{100000, 0, 100000, 100}));
  EXPECT_EQ(items[2], (QList<qint32>{100400, 0, 100400, 100}));
  qint32 lines = 0;
  for (qint32 i = 3; i < items.size(); ++i) {
    const QList<qint32>& v = items[i];
    ASSERT_EQ(v.size(), 4);
    for (qint32 k : {0, 2}) ASSERT_TRUE(v[k] >= 100000 && v[k] <= 100400) << v[k];
    ++lines;
  }
  // Four crosses' worth of lines, each cut only where the reduced region ends.
  EXPECT_GE(lines, 16);
}

// ---- Reference drawings of the six layer styles -------------------------------------------

// The six styles one under the other with the default library's signs.
void DrawStyles(TVDeviceContext& DC, const TWO_System& World, const TSGN_SgnReg& AReg) {
  TLayerSign s;
  s.MainSigns[0] = {1, 3, 0x80C0FF, 0x000000, 30, 10};
  s.MainSigns[1] = {2, 4, 0x00FFFF, 0x0000A0, 40, 0};
  s.MainSigns[2] = {6, 4, 0xC0C0FF, 0x800000, 30, 0};
  s.MainSignsC = 3;
  s.SubSigns[0] = {3, 20, 0xA0E0E0, 0x006000, 0, 0};
  s.SubSigns[1] = {5, 10, 0x4080A0, 0x000000, 0, 0};
  s.SubSignsC = 2;
  auto rand = TVClass_Line::CreateRoot();
  rand->SetStyle(1);
  for (qint32 i = 0; i < 6; ++i)
    AReg.DINFillRect(&DC, nullptr, World, 0, QString(), false, RectLTRB(20, 20 + i * 320, 1620, 320 + i * 320),
                     QStringLiteral("VARDDEF"), s, 1, rand.get(), rand.get(), true, false, true, TLayerSignType(i), 40);
}

TEST_F(SignFill, ReferenceDrawingsOfTheSixLayerStyles) {
  reg->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(1640, 1960), [&](TVDeviceContext& DC, const TWO_System& World) { DrawStyles(DC, World, *reg); },
      "layer_sign_styles"));
}

}  // namespace

namespace {

TEST_F(SignFill, PreviewsAndDefaultColours) {
  auto sign = TVClass_GraphicSign::CreateRoot();
  sign->SetVectorSign(kLib, 7, qint32(Red), qint32(Yellow), 0);
  TVImageDeviceContext dc(60, 60);
  reg->DrawVectorSignPreview(*sign, dc, QRect(0, 0, 60, 60), 100);
  const QImage preview = dc.TakeImage();
  EXPECT_EQ(preview.pixel(1, 58), Pixel(Yellow));
  EXPECT_GT(WidestRun(preview), 1);

  // The edited sign inside a margin of 8 pixels: an additional sign alone, or two
  // main signs of quantity 3.
  for (const qint32 first : {10, 1}) {
    TCodeEditSign edit;
    edit.SignNr1 = first;
    edit.SignNr2 = first == 1 ? 2 : 0;
    edit.PenCol = Red;
    edit.BackCol = Yellow;
    TVImageDeviceContext e(80, 80);
    reg->ShowCodeEditSign(e, QRect(0, 0, 80, 80), 100, kLib, edit);
    const QImage img = e.TakeImage();
    EXPECT_EQ(img.pixel(4, 4), Pixel(White)) << first;
    EXPECT_EQ(img.pixel(9, 70), Pixel(Yellow)) << first;
    qint32 red = 0;
    for (qint32 y = 8; y < 72; ++y)
      for (qint32 x = 8; x < 72; ++x) red += img.pixel(x, y) == Pixel(Red);
    EXPECT_GT(red, 2) << first;
  }

  reg->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
  auto gravel = TVClass_GraphicSign::CreateRoot();
  gravel->SetVectorSign(QStringLiteral("VARDDEF"), 1, qint32(Red), qint32(Yellow), 0);
  qint32 back = 0, pen = -1;
  reg->GetDefaultSignColors(*gravel, back, pen);
  EXPECT_EQ(back, 0x80C0FF);
  EXPECT_EQ(pen, 0);
  gravel->GetSignDefs()->SetSignType(FTVL_Brush);
  reg->GetDefaultSignColors(*gravel, back, pen);
  EXPECT_EQ(back, qint32(White));
}

}  // namespace
