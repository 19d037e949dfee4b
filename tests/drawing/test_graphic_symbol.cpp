// Symbol references: defaults, the special libraries, the angle reduction, the
// ground-water symbol pairs and the 2-D transforms that turn symbols.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/transform_2d.h"
#include "framework/persistent/class_registry.h"
#include "core/ui_bridge.h"
#include "framework/persistent/message_tables.h"
#include "support/class_name_tree.h"

namespace {

// Checks how symbol references and graphic symbols are set up, stored, shown in a tree and
// prepared from ground-water, sample and consistency data, and how affine matrices move points.
// The symbol tests share registries and message tables that the fixture fills once per suite; the
// transform tests are plain tests and need none of it. Much of the checking is table-driven: each
// row holds input and expected answers, and the row's text or key is printed on failure. The
// prepare tests rely on the same library names and ground-water lookup that earlier tests check on
// their own.
class GraphicSymbol : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(GraphicSymbol, NewReferenceIsSymbolOneOfTheDefaultLibrary) {
  auto s = TVClass_SingleSymbol::CreateRoot();
  EXPECT_EQ(s->Index(), 1);
  EXPECT_EQ(s->SymbTab(), QStringLiteral("VARDDEF"));
  EXPECT_EQ(s->SymbolAngle(), 0);
  EXPECT_TRUE(s->ScaleRotatedSymbol());
  EXPECT_TRUE(s->UseSymbolAngle());
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("Symbol"));
  EXPECT_EQ(s->GetImageIndex(), 32);
  EXPECT_EQ(s->GetClassChangeMsg(), 209);
}

TEST_F(GraphicSymbol, StoredSettingsSurviveACopyAndDefaultsDoNotOverwriteThem) {
  auto s = TVClass_SingleSymbol::CreateRoot();
  // Each of the four values differs from what a new reference starts with (1, VARDDEF, 0, true). A
  // load that let the defaults win would therefore show up in every check below.
  s->SetIndex(12);
  s->SetSymbTab(QStringLiteral("DIN4023"));
  s->SetSymbolAngle(450);
  s->SetScaleRotatedSymbol(false);
  // The directory and the file in it are deleted when this object goes out of scope, so it has to
  // outlive the load.
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/symbol.bin");
  s->SaveVardokClassToFile(file);
  auto copy = TVClass_SingleSymbol::CreateRoot();
  copy->LoadVardokClassFromFile(file, false);
  EXPECT_EQ(copy->Index(), 12);
  EXPECT_EQ(copy->SymbTab(), QStringLiteral("DIN4023"));
  EXPECT_EQ(copy->SymbolAngle(), 450);
  EXPECT_FALSE(copy->ScaleRotatedSymbol());
}

TEST_F(GraphicSymbol, SpecialLibrariesAreKnownWithoutRegardToCaseAndNeverTurn) {
  struct TCase {
    const char* Tab;
    bool Consistency, Samples, Groundwater;
  };
  // The whole name has to match apart from case: "$Groundwater2" begins with a special name but
  // counts as an ordinary library.
  const TCase cases[] = {{"$Consistency", true, false, false}, {"$CONSISTENCY", true, false, false},
                         {"$sampletypes", false, true, false}, {"$Groundwater", false, false, true},
                         {"VARDDEF", false, false, false},     {"$Groundwater2", false, false, false}};
  // One reference serves all rows, so the answers must follow the current library name and not the
  // one set first.
  auto s = TVClass_SingleSymbol::CreateRoot();
  for (const TCase& c : cases) {
    s->SetSymbTab(QString::fromLatin1(c.Tab));
    EXPECT_EQ(s->IsConsistencySymbol(), c.Consistency) << c.Tab;
    EXPECT_EQ(s->IsSampleTypesSymbol(), c.Samples) << c.Tab;
    EXPECT_EQ(s->IsGroundwaterSymbol(), c.Groundwater) << c.Tab;
    EXPECT_EQ(s->UseSymbolAngle(), !(c.Consistency || c.Samples || c.Groundwater)) << c.Tab;
  }
}

TEST_F(GraphicSymbol, AnglesReduceToTenthsOfOneTurn) {
  // Angles are tenths of a degree, reduced to 0..3599. A remainder in C++ keeps the sign of the
  // dividend, so negative input needs one more turn: -7250 leaves -50, which becomes 3550. -3600
  // must give 0 and not 3600. For -2147483647 the remainder is -847, and 3600 - 847 = 2753.
  const std::pair<qint32, qint32> cases[] = {{-1, 3599},   {3600, 0},    {-3600, 0},   {7250, 50},
                                             {-7250, 3550}, {3599, 3599}, {0, 0},       {450, 450},
                                             {-3599, 1},   {36001, 1},   {-2147483647, 2753}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TVClass_SingleSymbol::ConvertAngleToWord(in), out) << in;
}

TEST_F(GraphicSymbol, GroundwaterPairsFindTheirSymbol) {
  struct TCase {
    qint32 Convention, Type, Symbol;
  };
  // Type 7 shows that the convention matters: convention 0 gives symbol 11, convention 4 gives 12.
  // Result 0 is ambiguous, because it is the symbol of pair 0/0 and also the answer when no pair
  // is found, so a caller cannot tell a miss from the index alone.
  const TCase cases[] = {
      {4, 5, 10},  // no pair with convention 4: convention 0 is asked
      {2, 9, 0},   // none with convention 0 either
      {4, 6, 2},   {4, 1, 3},  {0, 0, 0},   {2, 1, 1},   {0, 3, 4},  {0, 6, 4}, {4, 4, 5},
      {2, 3, 7},   {0, 7, 11}, {4, 7, 12},  {0, 12, 14}, {0, 19, 21}, {2, 19, 21}, {0, 8, 0}, {7, 2, 4},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GroundwaterSymbolIndex(c.Convention, c.Type), c.Symbol) << c.Convention << "/" << c.Type;
}

TEST_F(GraphicSymbol, EveryGroundwaterSymbolDrawsItsFirstPair) {
  // Guards the table when symbols are added or changed. The first pair must repeat the symbol's
  // own DrawTRC and GWType, and looking that pair up must lead back to the same position. If two
  // symbols had the same first pair, the lookup could return only one of them and the other would
  // fail here.
  for (qint32 i = 0; i < GroundwaterSymbolCount; ++i) {
    const TGroundwaterSymbol& s = GroundwaterSymbols[size_t(i)];
    EXPECT_EQ(s.Pairs[0][0], s.DrawTRC) << i;
    EXPECT_EQ(s.Pairs[0][1], s.GWType) << i;
    EXPECT_EQ(GroundwaterSymbolIndex(s.DrawTRC, s.GWType), i) << i;
  }
}

// ---- Graphic symbols ------------------------------------------------------------------------

TEST_F(GraphicSymbol, NewGraphicSymbolIsSymbolOneWithATransparentFill) {
  auto g = TVClass_GraphicSymbol::CreateRoot();
  EXPECT_EQ(g->GetSymbolDefs()->Index(), 1);
  EXPECT_EQ(g->GetSymbolDefs()->SymbTab(), QStringLiteral("VARDDEF"));
  EXPECT_EQ(g->GetSymbolDefs()->SymbolAngle(), 0);
  EXPECT_TRUE(g->GetSymbolDefs()->ScaleRotatedSymbol());
  EXPECT_EQ(g->GetSignOutLine()->GetSign()->MainSignIndex(), 1);
  EXPECT_TRUE(g->GetSignOutLine()->GetSign()->GetColors()->Transparent());
  // The caption comes from the message tables, which is why the fixture loads them before any test
  // runs.
  EXPECT_EQ(g->GetUserClassName(), GetMsgText(2494));
  EXPECT_EQ(g->GetImageIndex(), 33);
  EXPECT_EQ(g->GetClassChangeMsg(), 202);

  // A stored fill is not prepared again when it is read back.
  g->GetSignOutLine()->GetSign()->GetColors()->SetTransparent(false);
  // Sign 9 and the opaque fill both differ from the prepared state, sign 1 and transparent. If
  // loading prepared the fill again, the copy would show 1 and transparent.
  g->GetSignOutLine()->GetSign()->GetSignDefs()->MainSign(1)->SetIndex(9);
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/graphic_symbol.bin");
  g->SaveVardokClassToFile(file);
  auto copy = TVClass_GraphicSymbol::CreateRoot();
  copy->LoadVardokClassFromFile(file, false);
  EXPECT_FALSE(copy->GetSignOutLine()->GetSign()->GetColors()->Transparent());
  EXPECT_EQ(copy->GetSignOutLine()->GetSign()->MainSignIndex(), 9);
}

TEST_F(GraphicSymbol, TheTreeShowsTheFillOnlyWhereTheMarkUsesIt) {
  // The expected children depend on both library and index. Ordinary and ground-water symbols show
  // the combined fill and outline. Consistency and sample marks show the line, and the fill beside
  // it just for the marks that use one: index 43 of the consistency marks and index 0 of the
  // samples.
  struct TCase {
    const char* Table;
    quint16 Index;
    QStringList Children;
  };
  // The symbol reference comes first in each expected list, and the comparison below is sensitive
  // to order as well as content.
  const QStringList defs{"TVClass_SingleSymbol"};
  const TCase cases[] = {
      {"VARDDEF", 1, defs + QStringList{"TVClass_SignOutLine"}},
      {"$Consistency", 43, defs + QStringList{"TVClass_GraphicSign", "TVClass_Line"}},
      {"$Consistency", 21, defs + QStringList{"TVClass_Line"}},
      {"$Sampletypes", 0, defs + QStringList{"TVClass_GraphicSign", "TVClass_Line"}},
      {"$Sampletypes", 5, defs + QStringList{"TVClass_Line"}},
      {"$Groundwater", 0, defs + QStringList{"TVClass_SignOutLine"}},
  };
  for (const TCase& c : cases) {
    auto g = TVClass_GraphicSymbol::CreateRoot();
    g->GetSymbolDefs()->SetSymbTab(QString::fromLatin1(c.Table));
    g->GetSymbolDefs()->SetIndex(c.Index);
    // Stands in for the real tree and records the names of the classes added to it, so no user
    // interface is needed.
    TClassNameTree tree;
    g->TreeViewUI_AddRootClassTree(&tree);
    EXPECT_EQ(tree.Added, c.Children) << c.Table << " " << c.Index;
  }
}

TEST_F(GraphicSymbol, GroundwaterPicturesBecomeSolidGroundwaterSymbols) {
  struct TCase {
    const char* Why;
    quint8 Type;
    qint32 Color, Convention;
    bool FromDictionary;
    quint16 Index;
    qint32 Expected;
  };
  // The symbol indices follow the pair lookup tested above, for example 4/5 falls back to
  // convention 0 and gives 10. The colour is the picture's 0xFF only if the last input flag is
  // true and the colour is not -1; otherwise the line's 0x123456 is used.
  const TCase cases[] = {
      {"no pair with convention 4: convention 0", 5, 0xFF, 4, true, 10, 0xFF},
      {"the picture's colour only when asked", 6, 0xFF, 4, false, 2, 0x123456},
      {"no colour: the line's", 1, -1, 4, true, 3, 0x123456},
      {"no pair at all", 9, 0xFF, 2, true, 0, 0xFF},
  };
  auto line = TVClass_Line::CreateRoot();
  // Differs from the 0xFF in the rows, so the result shows which source the colour came from.
  line->SetColor(0x123456);
  line->SetStyle(2);
  for (const TCase& c : cases) {
    auto g = TVClass_GraphicSymbol::CreateRoot();
    g->PrepareFromGroundwater(c.Type, c.Color, c.Convention, *line, c.FromDictionary);
    EXPECT_EQ(g->GetSymbolDefs()->SymbTab(), QStringLiteral("$Groundwater")) << c.Why;
    EXPECT_EQ(g->GetSymbolDefs()->Index(), c.Index) << c.Why;
    const TVClass_SignOutLine* s = g->GetSignOutLine();
    // The style comes from the line in each row, even where the colour comes from the picture.
    EXPECT_EQ(s->GetOutLine()->Style(), 2) << c.Why;
    EXPECT_EQ(s->GetOutLine()->Color(), c.Expected) << c.Why;
    EXPECT_EQ(s->GetSign()->GetSignDefs()->GetSignType(), FTVL_Brush) << c.Why;
    EXPECT_EQ(s->GetSign()->MainSignIndex(), 1) << c.Why;
    // Outline and fill must end up in the same colour, whichever source supplied it.
    EXPECT_EQ(s->GetSign()->GetColors()->SignColor(), c.Expected) << c.Why;
  }
}

TEST_F(GraphicSymbol, SamplesTakeTheirFillOrSymbolAndTheLinesColour) {
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0xFF);
  // Sign colour 0xFF0000 is there to be replaced: in the first row the fill keeps its number 5 and
  // its white background, but its sign colour becomes the line's 0xFF.
  TDrawSign numbered{};
  numbered.MainSign[0] = {5, 1};
  numbered.MainSignC = 1;
  numbered.SignColor = 0xFF0000;
  numbered.BackColor = 0xFFFFFF;
  // No main sign is set, which makes this a plain fill. With a white background it takes the
  // line's colour as background, so 0xFFFFFF turns into 0xFF.
  TDrawSign plainWhite{};
  plainWhite.SignColor = 0;
  plainWhite.BackColor = 0xFFFFFF;
  // Differs from the white fill in the background alone, so the two rows show that being white is
  // what triggers the replacement.
  TDrawSign plainGrey = plainWhite;
  plainGrey.BackColor = 0x808080;
  struct TCase {
    const char* Why;
    TSVO_SamplePic Pic;
    QString SignTab;
    qint32 MainSign, SignColor, BackColor;
  };
  // The samples differ in their fill, the fourth value and the last one. With 0 as the fourth
  // value the fill is taken, with its index looked up in SGNTAB. With 8 the last value, 17,
  // becomes the main sign and SYMTAB its table. With 5 both the fill and the 17 are ignored,
  // leaving sign 1 of the default table.
  const TCase cases[] = {
      {"a numbered fill is drawn in the line's colour", {0, 1, numbered, 0, 0, {}, {}, 0}, "SGNTAB", 5, 0xFF, 0xFFFFFF},
      {"a plain white fill becomes the line's colour", {0, 1, plainWhite, 0, 0, {}, {}, 0}, "SGNTAB", 0, 0, 0xFF},
      {"a plain coloured fill keeps its colours", {0, 1, plainGrey, 0, 0, {}, {}, 0}, "SGNTAB", 0, 0, 0x808080},
      {"a symbol sample names its symbol", {0, 1, numbered, 8, 0, {}, {}, 17}, "SYMTAB", 17, 0, 0xFFFFFF},
      {"other kinds only pick their pictogram", {0, 1, numbered, 5, 0, {}, {}, 17}, DefaultSignTable, 1, 0, 0xFFFFFF},
  };
  for (const TCase& c : cases) {
    auto g = TVClass_GraphicSymbol::CreateRoot();
    g->PrepareFromSample(c.Pic, QStringLiteral("SGNTAB"), QStringLiteral("SYMTAB"), *line);
    EXPECT_EQ(g->GetSymbolDefs()->SymbTab(), QStringLiteral("$Sampletypes")) << c.Why;
    EXPECT_EQ(g->GetSymbolDefs()->Index(), c.Pic.DrawType) << c.Why;
    // The outline takes the line's colour for each kind of sample, also where the fill keeps its
    // own colours.
    EXPECT_EQ(g->GetSignOutLine()->GetOutLine()->Color(), 0xFF) << c.Why;
    const TVClass_GraphicSign* sign = g->GetSignOutLine()->GetSign();
    EXPECT_EQ(sign->GetSignDefs()->SignTab(), c.SignTab) << c.Why;
    EXPECT_EQ(sign->MainSignIndex(), c.MainSign) << c.Why;
    EXPECT_EQ(sign->GetColors()->SignColor(), c.SignColor) << c.Why;
    EXPECT_EQ(sign->GetColors()->BackColor(), c.BackColor) << c.Why;
  }
}

TEST_F(GraphicSymbol, ConsistencyMarksTakeAFillOnlyAsAFillMark) {
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0xFF);
  TConsistencyRef ref;
  ref.FillSign.MainSign[0] = {12, 1};
  ref.FillSign.MainSignC = 1;
  // 43 is the mark that carries a fill, so it takes sign 12 and the given table. 20 gets the
  // identical record but must ignore the fill and keep sign 1 of the default table. The outline
  // colour is taken from the line in both cases.
  for (qint32 type : {43, 20}) {
    ref.DrawType = type;
    auto g = TVClass_GraphicSymbol::CreateRoot();
    g->PrepareFromConsistency(ref, QStringLiteral("SGNTAB"), *line);
    EXPECT_EQ(g->GetSymbolDefs()->SymbTab(), QStringLiteral("$Consistency"));
    EXPECT_EQ(g->GetSymbolDefs()->Index(), type);
    EXPECT_EQ(g->GetSignOutLine()->GetOutLine()->Color(), 0xFF);
    const TVClass_GraphicSign* sign = g->GetSignOutLine()->GetSign();
    EXPECT_EQ(sign->MainSignIndex(), type == 43 ? 12 : 1) << type;
    EXPECT_EQ(sign->GetSignDefs()->SignTab(), type == 43 ? QStringLiteral("SGNTAB") : DefaultSignTable);
  }
}

// ---- Transforms ---------------------------------------------------------------------------
void ExpectMatrix(const TAffineMatrix2D& M, const TAffineMatrix2D& N) {
  // Compares the six entries with a small tolerance, because products of matrices need not match
  // to the last bit.
  EXPECT_NEAR(M.A, N.A, 1e-12);
  EXPECT_NEAR(M.B, N.B, 1e-12);
  EXPECT_NEAR(M.C, N.C, 1e-12);
  EXPECT_NEAR(M.D, N.D, 1e-12);
  EXPECT_NEAR(M.E, N.E, 1e-12);
  EXPECT_NEAR(M.F, N.F, 1e-12);
}

TEST(Transform2D, PointArithmetic) {
  EXPECT_EQ(PointAdd(RealPoint(1, 2), RealPoint(3, 5)), RealPoint(4, 7));
  EXPECT_EQ(PointSub(RealPoint(1, 2), RealPoint(3, 5)), RealPoint(-2, -3));
  EXPECT_EQ(PointMul(RealPoint(1.5, -2), 2), RealPoint(3, -4));
  EXPECT_EQ(PointDiv(RealPoint(3, -4), 2), RealPoint(1.5, -2));
  // The angle is in radians, and 40 and 20 are full width and height, not radii: a quarter turn
  // gives (0, 10) and angle 0 gives (20, 0). The cosine of a rounded pi/2 is not exactly zero,
  // hence the tolerance here and the exact comparison at angle 0.
  const TRealPoint2D e = EllipsePoint(std::numbers::pi / 2, 40, 20);
  EXPECT_NEAR(e.X, 0, 1e-12);
  EXPECT_NEAR(e.Y, 10, 1e-12);
  EXPECT_EQ(EllipsePoint(0, 40, 20), RealPoint(20, 0));
}

TEST(Transform2D, TranslationThereAndBackIsTheIdentity) {
  // A default-constructed matrix is the identity, which is what makes it usable as the expected
  // value.
  ExpectMatrix(MultiplyMatrices(TranslationMatrix(50, 50), TranslationMatrix(-50, -50)), TAffineMatrix2D{});
}

TEST(Transform2D, TheRightMatrixAppliesFirst) {
  // Scaling then moving differs from moving then scaling.
  const TAffineMatrix2D moveAfterScale = MultiplyMatrices(TranslationMatrix(10, 0), ScalingMatrix(2, 3));
  const TAffineMatrix2D scaleAfterMove = MultiplyMatrices(ScalingMatrix(2, 3), TranslationMatrix(10, 0));
  // Traced by hand, (1, 1) is scaled to (2, 3) and then moved to (12, 3). In the other order it is
  // moved to (11, 1) first and then scaled to (22, 3).
  EXPECT_EQ(TransformRealPoint(RealPoint(1, 1), moveAfterScale), RealPoint(12, 3));
  EXPECT_EQ(TransformRealPoint(RealPoint(1, 1), scaleAfterMove), RealPoint(22, 3));
}

TEST(Transform2D, RotationAboutTheCellCentre) {
  // Read from right to left: move the centre (50, 50) to the origin, turn, move back. The point
  // (100, 50) becomes (50, 0), then (0, 50), then (50, 100).
  const TAffineMatrix2D m =
      MultiplyMatrices(TranslationMatrix(50, 50),
                       MultiplyMatrices(RotationMatrix(std::numbers::pi / 2), TranslationMatrix(-50, -50)));
  // A quarter turn takes the right edge's middle to the bottom edge's (Y grows downward).
  const TRealPoint2D p = TransformRealPoint(RealPoint(100, 50), m);
  EXPECT_NEAR(p.X, 50, 1e-9);
  EXPECT_NEAR(p.Y, 100, 1e-9);
  // The integer version needs no tolerance, since rounding removes the tiny error of the turn.
  EXPECT_EQ(TransformIntPoint(QPoint(100, 50), m), QPoint(50, 100));
  // Pins the sign convention. With -sin in B and +sin in D a positive angle turns the X axis
  // towards the Y axis, which looks clockwise when Y grows downward. Swapping the signs would turn
  // symbols the other way.
  const TAffineMatrix2D r = RotationMatrix(0.3);
  EXPECT_NEAR(r.A, std::cos(0.3), 1e-15);
  EXPECT_NEAR(r.B, -std::sin(0.3), 1e-15);
  EXPECT_NEAR(r.D, std::sin(0.3), 1e-15);
}

TEST(Transform2D, IntegerPointsRoundHalvesToEven) {
  // The origin is moved by dx in both directions, so the value being rounded is dx itself. 2.5 and
  // 3.5 tell the rule apart from rounding halves up, which would give 3 and 4, and -2.5 from
  // rounding halves away from zero, which would give -3.
  const std::pair<double, qint32> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}};
  for (const auto& [dx, expected] : cases)
    EXPECT_EQ(TransformIntPoint(QPoint(0, 0), TranslationMatrix(dx, dx)), QPoint(expected, expected)) << dx;
  // Far beyond the integer range saturates instead of overflowing.
  EXPECT_EQ(TransformIntPoint(QPoint(2000000000, -2000000000), ScalingMatrix(4, 4)),
            QPoint(2147483647, -2147483647 - 1));
}

}  // namespace
