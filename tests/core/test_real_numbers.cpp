#include <gtest/gtest.h>

#include <QList>
#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "core/real_numbers.h"
#include "core/vardok_error.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RealNumbersArithmetic, RoundHalvesToEvenAndTruncTowardsZero) {
  struct Case {
    double x;
    qint64 round;
    qint64 trunc;
  };
  const Case cases[] = {{0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},    {-0.5, 0, 0},
                        {-1.5, -2, -1}, {-2.5, -2, -2}, {2.4999, 2, 2}, {-2.7, -3, -2},
                        {4503599627370497.0, 4503599627370497, 4503599627370497}};
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  // Independent of the current rounding direction.
  const int saved = std::fegetround();
  std::fesetround(FE_UPWARD);
  EXPECT_EQ(Round(2.5), 2);
  std::fesetround(saved);
}

TEST(RealNumbersArithmetic, RoundRaisesOutsideInt64) {
  for (double x : {VNaN, kInf, -kInf, 9.3e18, -9.3e18}) {
    EXPECT_THROW(Round(x), EVardokError) << x;
    EXPECT_THROW(Trunc(x), EVardokError) << x;
    qint64 out = 42;
    EXPECT_FALSE(TryRound(x, out));
    EXPECT_EQ(out, 42);
  }
  EXPECT_EQ(Round(-9223372036854775808.0), std::numeric_limits<qint64>::min());
}

TEST(RealNumbersCompare, Cases) {
  struct Case {
    double a, b, eps;
    int expected;
  };
  const Case cases[] = {
      {VNaN, 5, 0, -1},
      {5, VNaN, 0, 1},
      {VNaN, VNaN, 0, 0},
      {VNaN, -kInf, 0, -1},
      {1000000, 1000000.0000005, 0, 0},
      {1000000, 1000000.000002, 0, -1},
      {1e-13, 0, 0, 0},
      {2e-12, 0, 0, 1},
      {0.1, 0.2, 0.05, -1},
      {0.1, 0.2, 0.2, 0},
      {0.1 + 0.2, 0.3, 0, 0},
      {-1, 1, 0, -1},
      {1e300, 1.0000000000001e300, 0, 0},
      {1e300, 1.00000000001e300, 0, -1},
      // Equal infinities are equal, though their difference is NaN.
      {kInf, kInf, 0, 0},
      {-kInf, -kInf, 0, 0},
      {kInf, 1e308, 0, 1},
      {-kInf, 5, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareReals(c.a, c.b, c.eps), c.expected) << c.a << " " << c.b << " " << c.eps;
}

TEST(RealNumbersRoundToDecimals, Cases) {
  struct Case {
    double x;
    qint8 n;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 3},         {-2.5, 0, -3},       {1.005, 2, 1.01},    {-1.005, 2, -1.01},
      {1234.5, -2, 1200},  {1250, -2, 1300},    {2.345, 2, 2.35},    {0.125, 2, 0.13},
      {1.2344999, 3, 1.234}, {0, 3, 0},         {5e-13, 0, 5e-13},   {123.456, 0, 123},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected) << c.x;
  EXPECT_TRUE(std::isnan(RoundToDecimals(VNaN, 2)));
  EXPECT_EQ(RoundToDecimals(kInf, 2), kInf);
  // Beyond the 64-bit range the value comes back unchanged.
  EXPECT_EQ(RoundToDecimals(1e300, 2), 1e300);
  EXPECT_EQ(RoundToDecimals(12345678901234567.0, 3), 12345678901234567.0);
}

// The quick rounding of 0 to 22 decimals gives, bit for bit, what the general rounding
// with its tolerance gives: values near halves, near the 64-bit limit, tiny and huge.
TEST(RealNumbersRoundToDecimals, SameAsTheGeneralRounding) {
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> digits(-1e6, 1e6);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<double> values = {1.005, -1.005, 0.125, 2.5, 1e-12, -1e-12, 1.0000000001e-12, 9.2233720368547e18,
                                4.35, 1e22, 1e-300, 0.1 + 0.2, 44197.010416666667, 5.4999999999999991,
                                // Scaled to about 2^52, 2^53 and 2^63, where whole numbers, steps of
                                // two and the 64-bit limit begin; exact halves; the extremes.
                                4503599627370495.5, 4503599627370496.0, 4503599627370497.0, 2251799813685247.75,
                                9007199254740991.0, 9007199254740993.0, 450359962737.04955, 9.2233720368547748e18,
                                9.2233720368547758e18, 92233720368.547758, 0.5, 1.5, -2.5, 0.25, -0.375, -0.0,
                                4.9e-324, 1.7976931348623157e308, -1.7976931348623157e308};
  for (int i = 0; i < 20000; ++i) {
    const double base = digits(random) * std::pow(10.0, exponent(random));
    values.push_back(base);
    // Close to a half of some decimal: x.xx5 with a last-bit step either way.
    const double half = (std::round(digits(random)) + 0.5) / std::pow(10.0, i % 9);
    values.push_back(half);
    values.push_back(std::nextafter(half, kInf));
    values.push_back(std::nextafter(half, -kInf));
  }
  for (const double x : values)
    for (int n = -3; n <= 24; ++n) {
      const double expected = CompareReals(x, 0.0) == 0 ? x : RoundDecimal(x, n, 1e-15, 5);
      const double got = RoundToDecimals(x, qint8(n));
      ASSERT_EQ(std::signbit(got), std::signbit(expected)) << x << " " << n;
      ASSERT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected))) << x << " " << n;
    }
}

TEST(RealNumbersRoundDecimal, Modes) {
  struct Case {
    double x;
    int n;
    double err;
    int mode;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 1e-15, 1, 2},    {3.5, 0, 1e-15, 1, 4},    {2.5, 0, 1e-15, 0, 2},
      {2.5, 0, 1e-15, 2, 3},    {-2.5, 0, 1e-15, 2, -2},  {2.5, 0, 1e-15, 3, 2},
      {-2.5, 0, 1e-15, 3, -3},  {2.5, 0, 1e-15, 4, 2},    {-2.5, 0, 1e-15, 4, -2},
      {2.5, 0, 1e-15, 5, 3},    {-2.5, 0, 1e-15, 5, -3},  {2.1, 0, 1e-15, 6, 2},
      {-2.1, 0, 1e-15, 6, -3},  {2.1, 0, 1e-15, 7, 3},    {-2.1, 0, 1e-15, 7, -2},
      {-2.7, 0, 1e-15, 8, -2},  {2.7, 0, 1e-15, 8, 2},    {2.1, 0, 1e-15, 9, 3},
      {-2.1, 0, 1e-15, 9, -3},  {1.005, 2, 1e-15, 5, 1.01}, {1.005, 2, 0, 5, 1.0},
      {2.6, 0, 1e-15, 42, 3},   {15, -1, 1e-15, 1, 20},   {25, -1, 1e-15, 1, 20},
      // Exact integers stay put in the directed modes, also without a tolerance.
      {3, 0, 0, 6, 3},          {3, 0, 0, 7, 3},          {-3, 0, 0, 8, -3},
      {3, 0, 0, 9, 3},          {2.9999999999999996, 0, 1e-15, 6, 3},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(RoundDecimal(c.x, c.n, c.err, c.mode), c.expected)
        << c.x << " n=" << c.n << " mode=" << c.mode;
  EXPECT_EQ(RoundDecimal(1e20, 2, 1e-15, 5), 1e20);
  EXPECT_EQ(RoundDecimal(1.5, 400, 1e-15, 5), 1.5);
  EXPECT_TRUE(std::isnan(RoundDecimal(VNaN, 2, 1e-15, 1)));
}

TEST(RealNumbersPowerOfTen, TiesAwayFromZero) {
  struct Case {
    double x;
    qint8 n;
    double expected;
  };
  const Case cases[] = {{1234.5, 2, 1200}, {1250, 2, 1300}, {-1250, 2, -1300}, {0.125, -2, 0.13},
                        {7, 0, 7},         {-0.4, 0, 0},    {1e300, 0, 1e300}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToPowerOfTen(c.x, c.n), c.expected) << c.x;
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(RealNumbersBits, OptionWords) {
  EXPECT_TRUE(IsByteBitSet(0x80, 7));
  EXPECT_FALSE(IsByteBitSet(0x100, 8));
  EXPECT_TRUE(IsByteBitSet(0x01, 32));  // bit numbers modulo 32
  EXPECT_TRUE(IsIntBitSet(qint32(0x80000000u), 31));
  qint32 v = 0;
  SetIntBit(v, 31);
  SetIntBit(v, 31);
  SetIntBit(v, 33);
  EXPECT_EQ(quint32(v), 0x80000002u);
  ClearIntBit(v, 31);
  ClearIntBit(v, 31);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(CopyIntBit(0xF0, 0x01, 0), 0xF1);
  EXPECT_EQ(CopyIntBit(0xF1, 0x00, 0), 0xF0);
  EXPECT_EQ(GetLowNibble(0x1234), 4);

  qint32 w = 0x11223344;
  SetIntByteReversed(w, 1, 0xAA);
  EXPECT_EQ(quint32(w), 0x443322AAu);
  w = 0x11223344;
  SetIntByteReversed(w, 4, 0xBB);
  EXPECT_EQ(quint32(w), 0xBB332211u);
  w = 0x11223344;
  SetIntByteReversed(w, 0, 0xCC);
  EXPECT_EQ(quint32(w), 0x44332211u);
}

TEST(RealNumbersSmall, Helpers) {
  EXPECT_EQ(GetMaxReal(VNaN, 3), 3);
  EXPECT_EQ(GetMinReal(VNaN, 3), 3);
  EXPECT_EQ(GetMaxReal(4, 3), 4);
  EXPECT_EQ(GetMinInt(4, -3), -3);
  EXPECT_EQ(GetMaxInt(4, -3), 4);
  EXPECT_EQ(GetMidReal(2, 6), 4);
  EXPECT_EQ(GetMidReal(6, 2), 4);
  EXPECT_EQ(CalcWeightedMean(1, 1, 4, 2), 3);
  EXPECT_EQ(GetIntSign(0), 1);
  EXPECT_EQ(GetRealSign(-0.1), -1);
  qint32 a = 1, b = 2;
  SwapInts(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(CalcLog10(0), 0);
  EXPECT_EQ(CalcLog10(-5), 0);
  EXPECT_NEAR(CalcLog10(1000), 3, 1e-12);
  EXPECT_NEAR(CalcPow10(2), 100, 1e-9);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-12);
  const TComplex p = MulComplex(MakeComplex(1, 2), MakeComplex(3, 4));
  EXPECT_EQ(p.Re, -5);
  EXPECT_EQ(p.Im, 10);
  const TComplex s = AddComplex(MakeComplex(1, 2), MakeComplex(3, 4));
  EXPECT_EQ(s.Re, 4);
  EXPECT_EQ(s.Im, 6);
  const TComplex r = MulComplexReal(MakeComplex(1, -2), 3);
  EXPECT_EQ(r.Re, 3);
  EXPECT_EQ(r.Im, -6);
}

TEST(RealNumbersRanges, IntersectRanges) {
  struct Case {
    double a1, a2, b1, b2;
    bool hit;
    double low, high;
  };
  const Case cases[] = {
      {0, 10, 5, 15, true, 5, 10},   {5, 15, 0, 10, true, 5, 10},  {0, 20, 5, 10, true, 5, 10},
      {6, 8, 5, 10, true, 6, 8},     {0, 5, 5, 10, false, 0, 0},   {10, 15, 5, 10, false, 0, 0},
      {0, 10, 5, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    double low = -1, high = -1;
    EXPECT_EQ(IntersectRanges(c.a1, c.a2, c.b1, c.b2, low, high), c.hit) << c.a1 << " " << c.a2;
    EXPECT_EQ(RangesIntersect(c.a1, c.a2, c.b1, c.b2), c.hit);
    if (c.hit) {
      EXPECT_EQ(low, c.low);
      EXPECT_EQ(high, c.high);
    }
  }
}

TEST(RealNumbersRanges, LowerOpenAndOutside) {
  EXPECT_TRUE(IsInRangeLowerOpen(0, 0, -100));
  EXPECT_FALSE(IsInRangeLowerOpen(0, 1, 5));
  EXPECT_TRUE(IsInRangeLowerOpen(5, 0, 5));
  EXPECT_FALSE(IsInRangeLowerOpen(0.5, 0.5, 1));
  EXPECT_TRUE(IsInRangeLowerOpen(5 + 1e-13, 0, 5));

  QString lo, hi;
  EXPECT_FALSE(IsOutsideRange(5, 5, 10, false, false, lo, hi));
  EXPECT_TRUE(lo.isEmpty());
  EXPECT_TRUE(hi.isEmpty());
  EXPECT_TRUE(IsOutsideRange(5, 5, 10, true, false, lo, hi));
  EXPECT_EQ(lo, ">");
  EXPECT_TRUE(IsOutsideRange(10, 5, 10, false, true, lo, hi));
  EXPECT_EQ(hi, "<");
  EXPECT_FALSE(IsOutsideRange(7, 5, 10, true, true, lo, hi));
  EXPECT_TRUE(IsOutsideRange(11, 5, 10, false, false, lo, hi));
  EXPECT_TRUE(IsOutsideRange(VNaN, 5, 10, false, false, lo, hi));
}

TEST(RealNumbersSteps, RoundIntToStep) {
  struct Case {
    quint16 v;
    int step;
    quint16 expected;
  };
  const Case cases[] = {{37, 5, 35}, {34, 5, 30}, {38, 20, 20}, {30, 20, 20}, {45, 20, 40},
                        {149, 50, 100}, {150, 50, 150}, {199, 100, 100}, {7, 2, 6}, {8, 2, 8},
                        {19, 10, 10}, {37, 3, 37}, {65535, 100, 65500}};
  for (const Case& c : cases) EXPECT_EQ(RoundIntToStep(c.v, c.step), c.expected) << c.v;
}

TEST(RealNumbersSteps, LeadingDigitExponentAndNiceStep) {
  struct Case {
    double x;
    int expected;
  };
  const Case cases[] = {{0.05, -2}, {0.5, -1}, {0, -9}, {12.5, 1}, {1, 0}, {999, 2}, {0.00012, -4}};
  for (const Case& c : cases) EXPECT_EQ(GetLeadingDigitExponent(c.x), c.expected) << c.x;

  EXPECT_EQ(GetNiceStep125(0.0007), 0.001);
  EXPECT_EQ(GetNiceStep125(3), 5);
  EXPECT_EQ(GetNiceStep125(7), 10);
  EXPECT_EQ(GetNiceStep125(0.005), 0.005);
  EXPECT_EQ(GetNiceStep125(2e16), 2e16);
  EXPECT_EQ(GetNiceStep125(6e16), 6e16);
}

TEST(RealNumbersSteps, StepIndexRange) {
  qint32 first = 0, last = 0;
  CalcStepIndexRange(-2.5, 7.5, 1, first, last);
  EXPECT_EQ(first, -2);
  EXPECT_EQ(last, 7);
  CalcStepIndexRange(0, 10, 2.5, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  EXPECT_THROW(CalcStepIndexRange(0, 1e20, 1, first, last), EVardokError);
}

TEST(RealNumbersSteps, CalcAxisStep) {
  struct Case {
    double min, max;
    qint32 n;
    double step;
    int exp;
  };
  const Case cases[] = {
      {0, 100, 10, 10, 1},   {0, 1, 4, 0.3, -1},   {0, 95, 10, 10, 1},
      {-3.2, 7.9, 5, 3, 0},  {5, 1, 4, 1, 1},      {2, 2, 4, 0, -9},
  };
  for (const Case& c : cases) {
    double step = 0;
    qint8 d = 0;
    CalcAxisStep(c.min, c.max, c.n, step, d);
    EXPECT_NEAR(step, c.step, 1e-12) << c.min << ".." << c.max << " / " << c.n;
    EXPECT_EQ(d, c.exp) << c.min << ".." << c.max << " / " << c.n;
  }
  // Inputs that callers must not pass end at once instead of looping forever.
  for (auto [lo, hi, n] : {std::tuple{VNaN, 5.0, 4}, std::tuple{0.0, 5.0, -3}, std::tuple{0.0, 5.0, 0}}) {
    double step = 0;
    qint8 d = 0;
    CalcAxisStep(lo, hi, n, step, d);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(d, 1);
  }
}

TEST(RealNumbersArrays, FindAndCount) {
  const std::vector<double> v{3, 1, 4, 1, 5, 9, 2, 9};
  qint32 idx = -1;
  EXPECT_EQ(FindMinReal(v, idx), 1);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(FindMaxReal(v, idx), 9);
  EXPECT_EQ(idx, 5);
  EXPECT_EQ(CountEqualReals(v, 1 + 1e-13), 2);
  EXPECT_TRUE(std::isnan(FindMinReal({}, idx)));
  EXPECT_EQ(idx, -1);
}

TEST(RealNumbersArrays, SortAndMedian) {
  QList<double> v{5, 3, VNaN, 9, 1, 3, 7};
  QuickSortRealArray(v, v.size() - 1);
  EXPECT_TRUE(std::isnan(v[0]));  // NaN sorts first
  EXPECT_EQ((QList<double>(v.begin() + 1, v.end())), (QList<double>{1, 3, 3, 5, 7, 9}));

  std::vector<double> part{9, 8, 7, 6, 5};
  QuickSortReals(part, 1, 3);
  EXPECT_EQ(part, (std::vector<double>{9, 6, 7, 8, 5}));
  EXPECT_THROW(QuickSortReals(part, 0, 5), EVardokError);

  std::vector<double> odd{4, 1, 3, 2, 100};
  EXPECT_EQ(CalcMedianSorting(odd, 3), 2.5);  // elements 0..3 only
  EXPECT_EQ(odd, (std::vector<double>{1, 2, 3, 4, 100}));
  std::vector<double> three{3, 1, 2};
  EXPECT_EQ(CalcMedianSorting(three, 2), 2);
  EXPECT_TRUE(std::isnan(CalcMedianSorting(three, -1)));

  const std::vector<double> keep{4, 1, 3, 2};
  EXPECT_EQ(CalcRealArrayMedian(keep), 2.5);
  EXPECT_EQ(keep, (std::vector<double>{4, 1, 3, 2}));
  EXPECT_EQ(CalcRealArrayMedian(std::vector<double>{3, 1, 2}), 2);
  EXPECT_EQ(CalcRealArrayMedian({}), 0);
  // The two middle values of an even set lie apart in the input; NaN counts as the least.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::vector<double> Values;
    double Median;
  } medians[] = {
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 4.5},
      {{5, 5, 1, 5, 9, 5}, 5},
      {{nan, 7, 1, 3}, 2},
      {{nan, 7, 1, nan, 3}, 1},
  };
  for (const auto& c : medians) EXPECT_EQ(CalcRealArrayMedian(c.Values), c.Median);
  EXPECT_TRUE(std::isnan(CalcRealArrayMedian(std::vector<double>{nan, nan, 1, 2})));

  std::vector<double> many(5000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = double((i * 7919) % 5000);
  QuickSortRealArray(many, qint32(many.size()) - 1);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

TEST(RealNumbersArrays, Normalize) {
  std::vector<double> v{2, 4, 6};
  NormalizeRealArray(v, 3);
  EXPECT_EQ(v, (std::vector<double>{0, 0.5, 1}));
  std::vector<double> same{3, 3};
  NormalizeRealArray(same, 2);
  EXPECT_EQ(same, (std::vector<double>{3, 3}));
  // Smallest and largest come from the whole array; only the first n change.
  std::vector<double> w{5, 10, 0};
  NormalizeRealArray(w, 2);
  EXPECT_EQ(w, (std::vector<double>{0.5, 1, 0}));
  std::vector<double> one{7, 1};
  NormalizeRealArray(one, 1);
  EXPECT_EQ(one, (std::vector<double>{7, 1}));
}

}  // namespace
