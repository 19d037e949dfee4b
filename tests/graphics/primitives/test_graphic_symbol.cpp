// Symbol references: defaults, the special libraries, the angle reduction, the
// ground-water symbol pairs and the 2-D transforms that turn symbols.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "graphics/primitives/graphic_symbol.h"
#include "graphics/primitives/transform_2d.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"

namespace {

// Checks a symbol reference from its fresh defaults through a save and reload, then the rules that
// depend on its library name, the reduction of angles and the ground-water lookup. The fixture
// loads the class registry and tables once for the suite, and the tests that need a reference
// create their own. The Transform2D tests do without the fixture, as points and matrices use none
// of those tables. They lead from point arithmetic and matrix order to the turn about a cell
// centre and the rounding to integer points.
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

// The four stored values all differ from those of a new reference (1, VARDDEF, 0, true). The copy
// starts with these defaults, so a field missing from the file, or reset after reading, would show
// its default and fail here.
TEST_F(GraphicSymbol, StoredSettingsSurviveACopyAndDefaultsDoNotOverwriteThem) {
  auto s = TVClass_SingleSymbol::CreateRoot();
  s->SetIndex(12);
  s->SetSymbTab(QStringLiteral("DIN4023"));
  s->SetSymbolAngle(450);
  s->SetScaleRotatedSymbol(false);
  // The folder and the file in it are deleted when this object goes out of scope, so it must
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

// One reference serves the whole table, so the answers must follow the current library name with
// nothing kept from the row before. The row "$Groundwater2" rules out a prefix match: the whole
// name has to agree.
TEST_F(GraphicSymbol, SpecialLibrariesAreKnownWithoutRegardToCaseAndNeverTurn) {
  struct TCase {
    const char* Tab;
    bool Consistency, Samples, Groundwater;
  };
  const TCase cases[] = {{"$Consistency", true, false, false}, {"$CONSISTENCY", true, false, false},
                         {"$sampletypes", false, true, false}, {"$Groundwater", false, false, true},
                         {"VARDDEF", false, false, false},     {"$Groundwater2", false, false, false}};
  auto s = TVClass_SingleSymbol::CreateRoot();
  for (const TCase& c : cases) {
    s->SetSymbTab(QString::fromLatin1(c.Tab));
    EXPECT_EQ(s->IsConsistencySymbol(), c.Consistency) << c.Tab;
    EXPECT_EQ(s->IsSampleTypesSymbol(), c.Samples) << c.Tab;
    EXPECT_EQ(s->IsGroundwaterSymbol(), c.Groundwater) << c.Tab;
    EXPECT_EQ(s->UseSymbolAngle(), !(c.Consistency || c.Samples || c.Groundwater)) << c.Tab;
  }
}

// Results lie between 0 and 3599, also for negative input, where the C++ remainder alone is
// negative: -7250 % 3600 is -50, and 3600 more gives 3550. The last row is close to the lower
// limit of qint32: 2147483647 is 596523 turns and 847 over, so the result is 3600 - 847 = 2753.
TEST_F(GraphicSymbol, AnglesReduceToTenthsOfOneTurn) {
  const std::pair<qint32, qint32> cases[] = {{-1, 3599},   {3600, 0},    {-3600, 0},   {7250, 50},
                                             {-7250, 3550}, {3599, 3599}, {0, 0},       {450, 450},
                                             {-3599, 1},   {36001, 1},   {-2147483647, 2753}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TVClass_SingleSymbol::ConvertAngleToWord(in), out) << in;
}

TEST_F(GraphicSymbol, GroundwaterPairsFindTheirSymbol) {
  struct TCase {
    qint32 Convention, Type, Symbol;
  };
  // A pair of the asked convention wins over convention 0: type 3 gives 7 under convention 2 but 4
  // under convention 0. The result 0 stands for a miss and is also the index of a real symbol, so
  // the caller can't tell the two apart.
  const TCase cases[] = {
      {4, 5, 10},  // no pair with convention 4: convention 0 is asked
      {2, 9, 0},   // none with convention 0 either
      {4, 6, 2},   {4, 1, 3},  {0, 0, 0},   {2, 1, 1},   {0, 3, 4},  {0, 6, 4}, {4, 4, 5},
      {2, 3, 7},   {0, 7, 11}, {4, 7, 12},  {0, 12, 14}, {0, 19, 21}, {2, 19, 21}, {0, 8, 0}, {7, 2, 4},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GroundwaterSymbolIndex(c.Convention, c.Type), c.Symbol) << c.Convention << "/" << c.Type;
}

// Ties the table to the search: looking up a symbol's first pair must lead back to its own index.
// The same first pair under two symbols would fail for one of them, because a lookup returns a
// single index.
TEST_F(GraphicSymbol, EveryGroundwaterSymbolDrawsItsFirstPair) {
  for (qint32 i = 0; i < GroundwaterSymbolCount; ++i) {
    const TGroundwaterSymbol& s = GroundwaterSymbols[size_t(i)];
    EXPECT_EQ(s.Pairs[0][0], s.DrawTRC) << i;
    EXPECT_EQ(s.Pairs[0][1], s.GWType) << i;
    EXPECT_EQ(GroundwaterSymbolIndex(s.DrawTRC, s.GWType), i) << i;
  }
}

// ---- Transforms ---------------------------------------------------------------------------
void ExpectMatrix(const TAffineMatrix2D& M, const TAffineMatrix2D& N) {
  // Comparing element by element lets a failure name the coefficient, and the tolerance absorbs
  // rounding from multiplied matrices.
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
  // The sizes are the full width and height, so 40 by 20 has half axes 20 and 10. The cosine of
  // the rounded pi / 2 isn't exactly zero, hence the tolerance; angle 0 can be compared exactly.
  const TRealPoint2D e = EllipsePoint(std::numbers::pi / 2, 40, 20);
  EXPECT_NEAR(e.X, 0, 1e-12);
  EXPECT_NEAR(e.Y, 10, 1e-12);
  EXPECT_EQ(EllipsePoint(0, 40, 20), RealPoint(20, 0));
}

TEST(Transform2D, TranslationThereAndBackIsTheIdentity) {
  ExpectMatrix(MultiplyMatrices(TranslationMatrix(50, 50), TranslationMatrix(-50, -50)), TAffineMatrix2D{});
}

TEST(Transform2D, TheRightMatrixAppliesFirst) {
  // Scaling then moving differs from moving then scaling.
  const TAffineMatrix2D moveAfterScale = MultiplyMatrices(TranslationMatrix(10, 0), ScalingMatrix(2, 3));
  // Here (1, 1) first moves to (11, 1) and then scales to (22, 3); in the other order it scales to
  // (2, 3) and moves to (12, 3).
  const TAffineMatrix2D scaleAfterMove = MultiplyMatrices(ScalingMatrix(2, 3), TranslationMatrix(10, 0));
  EXPECT_EQ(TransformRealPoint(RealPoint(1, 1), moveAfterScale), RealPoint(12, 3));
  EXPECT_EQ(TransformRealPoint(RealPoint(1, 1), scaleAfterMove), RealPoint(22, 3));
}

TEST(Transform2D, RotationAboutTheCellCentre) {
  // Read from the right: (100, 50) moves to (50, 0) relative to the centre, turns to (0, 50) and
  // moves back to (50, 100).
  const TAffineMatrix2D m =
      MultiplyMatrices(TranslationMatrix(50, 50),
                       MultiplyMatrices(RotationMatrix(std::numbers::pi / 2), TranslationMatrix(-50, -50)));
  // A quarter turn takes the right edge's middle to the bottom edge's (Y grows downward).
  const TRealPoint2D p = TransformRealPoint(RealPoint(100, 50), m);
  EXPECT_NEAR(p.X, 50, 1e-9);
  EXPECT_NEAR(p.Y, 100, 1e-9);
  EXPECT_EQ(TransformIntPoint(QPoint(100, 50), m), QPoint(50, 100));
  const TAffineMatrix2D r = RotationMatrix(0.3);
  EXPECT_NEAR(r.A, std::cos(0.3), 1e-15);
  EXPECT_NEAR(r.B, -std::sin(0.3), 1e-15);
  EXPECT_NEAR(r.D, std::sin(0.3), 1e-15);
}

TEST(Transform2D, IntegerPointsRoundHalvesToEven) {
  // Rounding halves away from zero would give 3 for 2.5 and -3 for -2.5; 3.5 gives 4 either way.
  const std::pair<double, qint32> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}};
  for (const auto& [dx, expected] : cases)
    EXPECT_EQ(TransformIntPoint(QPoint(0, 0), TranslationMatrix(dx, dx)), QPoint(expected, expected)) << dx;
  // Far beyond the integer range saturates instead of overflowing.
  EXPECT_EQ(TransformIntPoint(QPoint(2000000000, -2000000000), ScalingMatrix(4, 4)),
            QPoint(2147483647, -2147483647 - 1));
}

}  // namespace
