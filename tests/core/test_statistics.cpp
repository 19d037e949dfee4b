/*
 * Checks the summary statistics against results worked out by hand: plain figures, confidence
 * values, outlier removal and the weighted average. CalcValueStatistics reads its options and the
 * positions for the weighted average from the same object it writes the results to, so both must
 * be set before the call. Failures inside it appear as HasException, while the lower-level
 * functions throw when called directly. Floating-point results are compared exactly where the
 * arithmetic allows it, and with a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/real_numbers.h"
#include "core/statistics.h"

namespace {

// Starts from a fresh result object, so whatever a test reads was either written by this one
// calculation or is still at its default.
TSummaryStatisticResults Compute(const TVD_ValueArray& values,
                                 TSummaryStatisticOptions options = {}) {
  TSummaryStatisticResults r;
  r.StatisticOptions = options;
  CalcValueStatistics(values, r);
  return r;
}

TEST(SummaryStatistics, PlainStatisticsOfEightValues) {
  // The sum 40 over 8 values gives the mean 5. The squared deviations 9 + 1 + 1 + 1 + 0 + 0 + 4 +
  // 16 make 32, divided by 7 because this is the sample variance. The median lies between the
  // fourth and fifth value, 4 and 5.
  const TSummaryStatisticResults r = Compute({2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_FALSE(r.HasException);
  EXPECT_EQ(r.Res_Count, 8);
  EXPECT_DOUBLE_EQ(r.Res_Min, 2);
  EXPECT_DOUBLE_EQ(r.Res_Max, 9);
  EXPECT_DOUBLE_EQ(r.Res_Sum, 40);
  EXPECT_DOUBLE_EQ(r.Res_Mean, 5);
  EXPECT_DOUBLE_EQ(r.Res_Median, 4.5);
  EXPECT_DOUBLE_EQ(r.Res_Variance, 32.0 / 7.0);
  EXPECT_DOUBLE_EQ(r.Res_StdDev, std::sqrt(32.0 / 7.0));
  EXPECT_DOUBLE_EQ(r.Res_VarianceCoefficient, std::sqrt(32.0 / 7.0) / 5.0);
  // Optional parts stay untouched without their options.
  EXPECT_EQ(r.Res_PAlpha[talpha95], 0);
  EXPECT_EQ(r.ResConf_Count, 0);
  EXPECT_EQ(r.Res_WeightedAvarage, 0);
}

TEST(SummaryStatistics, SmallAndDegenerateInputs) {
  // With one value the divisor n - 1 would be 0, so deviation and variance are reported as 0 and
  // no exception is flagged.
  const TSummaryStatisticResults one = Compute({3}, {tsumsto_alphastatistic});
  EXPECT_EQ(one.Res_Count, 1);
  for (double v : {one.Res_Min, one.Res_Max, one.Res_Mean, one.Res_Median}) EXPECT_EQ(v, 3);
  EXPECT_EQ(one.Res_StdDev, 0);
  EXPECT_EQ(one.Res_Variance, 0);
  EXPECT_EQ(one.Res_VarianceCoefficient, 0);
  EXPECT_EQ(one.Res_PAlpha[talpha95], 0);  // no confidence values for one value
  EXPECT_FALSE(one.HasException);

  // The coefficient divides the deviation by the mean. For a mean of 0 it stays 0, and this does
  // not count as a failure.
  const TSummaryStatisticResults zeroMean = Compute({-1, 1});
  EXPECT_EQ(zeroMean.Res_Mean, 0);
  EXPECT_DOUBLE_EQ(zeroMean.Res_Variance, 2);
  EXPECT_EQ(zeroMean.Res_VarianceCoefficient, 0);
  EXPECT_FALSE(zeroMean.HasException);

  TSummaryStatisticResults empty;
  // The call returns without clearing anything, so an object that is used again keeps its earlier
  // figures when the new input is empty.
  empty.Res_Min = 42;  // nothing happens for no values
  CalcValueStatistics({}, empty);
  EXPECT_EQ(empty.Res_Count, 0);
  EXPECT_EQ(empty.Res_Min, 42);
  EXPECT_FALSE(empty.HasException);
}

TEST(SummaryStatistics, ArithmeticFailuresSetTheFlagAndStop) {
  const double inf = std::numeric_limits<double>::infinity();
  // The third set holds only finite values, but their sum, 2e308, is beyond the largest double of
  // about 1.8e308.
  for (const TVD_ValueArray& values :
       {TVD_ValueArray{1, VNaN, 3}, TVD_ValueArray{1, inf, 3}, TVD_ValueArray{1e308, 1e308}}) {
    TSummaryStatisticResults r;
    r.StatisticOptions = {tsumsto_alphastatistic, tsumsto_confidence_gost, tsumsto_WeightedAvarage};
    // Valid positions are supplied, so a weighted average of 0 below shows that the step was
    // skipped and not that its input was missing.
    r.WeightedAvarageX = {0, 1, 2};
    CalcValueStatistics(values, r);
    EXPECT_TRUE(r.HasException);
    EXPECT_EQ(r.Res_Count, static_cast<qint32>(values.size()));
    // Later steps did not run.
    EXPECT_EQ(r.Res_WeightedAvarage, 0);
    EXPECT_EQ(r.ResConf_Count, 0);
  }
}

TEST(SummaryStatistics, GostConfidence) {
  TAlphaResults p{}, y{}, g{};
  // The accuracy p is t * 0.1 / sqrt(10), about 0.0579 at the 95 level. From it follow y = 1 / (1
  // + p), about 0.9453, and g = 20 * (1 + p), about 21.16.
  CalcGostConfidence(10, 20, 0.1, p, y, g);
  EXPECT_NEAR(p[talpha95], 0.0579, 5e-5);
  EXPECT_NEAR(y[talpha95], 0.9453, 5e-5);
  EXPECT_NEAR(g[talpha95], 21.16, 5e-3);
  EXPECT_NEAR(p[talpha99], 2.82 * 0.1 / std::sqrt(10.0), 1e-12);

  // Rows: K up to 3 row 3, 21 to 24 row 20, 25 to 29 row 25, 60 and beyond row 60.
  struct Row {
    qint32 k;
    double t95;
  };
  for (const Row& r : {Row{-1, 2.35}, Row{3, 2.35}, Row{4, 2.13}, Row{20, 1.72}, Row{24, 1.72},
                       Row{25, 1.71}, Row{39, 1.70}, Row{40, 1.68}, Row{59, 1.68},
                       Row{1000, 1.67}})
    EXPECT_EQ(GostStudentT(r.k, talpha95), r.t95) << r.k;
  EXPECT_EQ(GostOutlierCriterion(3), 1.41);
  // Counts above 50 use the criterion for 50, as the next check shows for 500.
  EXPECT_EQ(GostOutlierCriterion(50), 3.16);
  EXPECT_EQ(GostOutlierCriterion(500), 3.16);

  // An accuracy index of -1 (t 1.25 at the first level, coefficient -1.6, count 4)
  // would divide by zero, and so would no count at all.
  EXPECT_THROW(CalcGostConfidence(4, 5, -1.6, p, y, g), std::exception);
  EXPECT_THROW(CalcGostConfidence(0, 5, 0.1, p, y, g), std::exception);
}

TEST(SummaryStatistics, AlphaStatisticOfAllValues) {
  const TSummaryStatisticResults r = Compute({2, 4, 4, 4, 5, 5, 7, 9}, {tsumsto_alphastatistic});
  const double coeff = std::sqrt(32.0 / 7.0) / 5.0;
  const double t[AlphaTypeCount] = {1.12, 1.41, 1.90, 2.37, 2.54, 3.00};  // K = 7
  for (int a = 0; a < AlphaTypeCount; ++a) {
    // For the first level: 1.12 * 0.4276 / 2.8284 is about 0.1693, so Res_Yg is about 0.855 and
    // Res_GroundX about 5.847.
    const double acc = t[a] * coeff / std::sqrt(8.0);
    EXPECT_DOUBLE_EQ(r.Res_PAlpha[a], acc) << a;
    EXPECT_DOUBLE_EQ(r.Res_Yg[a], 1 / (1 + acc)) << a;
    EXPECT_DOUBLE_EQ(r.Res_GroundX[a], 5 * (1 + acc)) << a;
  }
}

TEST(SummaryStatistics, OutliersAreExcluded) {
  TVD_ValueArray values(9, 10.0);
  // Puts 100 at index 4 between nine tens. The mean is then 190 / 10 = 19 and the deviation
  // sqrt(7290 / 9), about 28.5, so 100 lies about 2.85 deviations away.
  values.insert(values.begin() + 4, 100.0);
  const TSummaryStatisticResults r = Compute(values, {tsumsto_confidence_gost});
  EXPECT_FALSE(r.HasException);
  ASSERT_EQ(r.RemovedConfidenceValues.size(), 1u);
  // The list holds positions in the input, not the removed values.
  EXPECT_EQ(r.RemovedConfidenceValues[0], 4);
  EXPECT_EQ(r.ResConf_Count, 9);
  EXPECT_EQ(r.ResConf_Min, 10);
  EXPECT_EQ(r.ResConf_Max, 10);
  EXPECT_EQ(r.ResConf_Sum, 90);
  EXPECT_EQ(r.ResConf_Mean, 10);
  EXPECT_EQ(r.ResConf_Median, 10);
  // The nine values left are equal, so the deviation is 0 and with it the accuracy p. That makes
  // Yg exactly 1 and GroundX the mean itself.
  EXPECT_EQ(r.ResConf_StdDev, 0);
  EXPECT_EQ(r.ResConf_VarianceCoefficient, 0);
  EXPECT_EQ(r.ResConf_Yg[talpha95], 1);
  EXPECT_EQ(r.ResConf_GroundX[talpha95], 10);
  // The statistics of all values are unchanged.
  EXPECT_EQ(r.Res_Count, 10);
  EXPECT_EQ(r.Res_Mean, 19);

  // Nothing lies far enough off in the eight-value set: all kept, same statistics.
  const TSummaryStatisticResults all = Compute({2, 4, 4, 4, 5, 5, 7, 9}, {tsumsto_confidence_gost});
  EXPECT_TRUE(all.RemovedConfidenceValues.empty());
  EXPECT_EQ(all.ResConf_Count, 8);
  EXPECT_DOUBLE_EQ(all.ResConf_Variance, 32.0 / 7.0);
  EXPECT_DOUBLE_EQ(all.ResConf_Median, 4.5);

  // Fewer than three values: the plain statistics are taken over.
  const TSummaryStatisticResults two =
      Compute({2, 6}, {tsumsto_alphastatistic, tsumsto_confidence_gost});
  // Both values are kept, and the confidence fields repeat the plain ones, including the accuracy
  // from the alpha option. The last check makes sure that the two arrays are not equal merely
  // because both are zero.
  EXPECT_EQ(two.ResConf_Count, 2);
  EXPECT_EQ(two.ResConf_Mean, 4);
  EXPECT_DOUBLE_EQ(two.ResConf_VarianceCoefficient, two.Res_VarianceCoefficient);
  EXPECT_EQ(two.ResConf_PAlpha, two.Res_PAlpha);
  EXPECT_NE(two.ResConf_PAlpha[talpha95], 0);
}

TEST(SummaryStatistics, WeightedAverage) {
  struct Case {
    TVD_ValueArray y, x;
    double expected;
  };
  // The average is the area under the line through the points, divided by the length of the
  // positions. The first case gives (1 + 3) / 2 * 1 + (3 + 3) / 2 * 2 = 8 over a length of 3. In
  // the last case the steps are negative, -4 - 3 = -7 over -3, and the signs cancel out.
  const Case cases[] = {
      {{1, 3, 3}, {0, 1, 3}, 8.0 / 3.0},
      {{7}, {5}, 7},
      {{2, 6}, {0, 100}, 4},         // two values: their mean
      {{1, 2, 6}, {4, 9, 4}, 3},     // equal end positions: the mean, no division
      {{5, 5, 5}, {0, 1, 7}, 5},     // all values equal
      {{1, 3, 3}, {3, 1, 0}, 7.0 / 3.0},  // positions taken in the given order
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CalcWeightedAverage(c.y, c.x, static_cast<qint32>(c.y.size())), c.expected, 1e-12);
  // No values give NaN, while fewer positions than values throw.
  EXPECT_TRUE(std::isnan(CalcWeightedAverage({}, {}, 0)));
  EXPECT_THROW(CalcWeightedAverage({1, 2, 3}, {0, 1}, 3), std::exception);

  TSummaryStatisticResults r;
  r.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_NormiereWeightedAvarage};
  // Rescaling maps the positions to the range 0 to 1: (20 - 10) / 30 = 1/3. Shifting and
  // stretching them leaves the average at 8/3.
  r.WeightedAvarageX = {10, 20, 40};
  CalcValueStatistics({1, 3, 3}, r);
  EXPECT_FALSE(r.HasException);
  EXPECT_NEAR(r.Res_WeightedAvarage, 8.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.WeightedAvarageX[1], 1.0 / 3.0, 1e-12);  // rescaled in place
  EXPECT_EQ(r.WeightedAvarageX[2], 1);

  // The summary's weighted average is, bit for bit, the one of its values over the rescaled
  // positions, where a plain sum of the values would lose digits: many near-equal terms,
  // large and small together, a series of logger readings.
  std::vector<TVD_ValueArray> series = {{1e16, 1, -1e16, 1, 3}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}};
  TVD_ValueArray readings;
  for (int i = 0; i < 5000; ++i) readings.push_back(5 + 2 * std::sin(i / 300.0) + 0.2 * std::sin(i / 17.0));
  series.push_back(readings);
  for (const TVD_ValueArray& y : series) {
    TSummaryStatisticResults w;
    w.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_NormiereWeightedAvarage};
    // The small term makes the steps uneven. It changes by at most 0.002 while 1/96 is about
    // 0.0104, so the positions still rise.
    for (size_t i = 0; i < y.size(); ++i) w.WeightedAvarageX.push_back(44197 + double(i) / 96 + (i % 3) * 1e-3);
    CalcValueStatistics(y, w);
    ASSERT_FALSE(w.HasException);
    // Compared without a tolerance. The calculation has already rescaled WeightedAvarageX in
    // place, so the direct call works on the very same positions.
    EXPECT_EQ(w.Res_WeightedAvarage, CalcWeightedAverage(y, w.WeightedAvarageX, qint32(y.size()))) << y.size();
  }

  // Missing positions fail this step only.
  TSummaryStatisticResults shortX;
  shortX.StatisticOptions = {tsumsto_WeightedAvarage, tsumsto_confidence_gost};
  // Two positions for three values. The flag is set and the average stays 0, yet the confidence
  // step still runs, unlike after the arithmetic failures tested above, which end the calculation.
  shortX.WeightedAvarageX = {0, 1};
  CalcValueStatistics({1, 3, 3}, shortX);
  EXPECT_TRUE(shortX.HasException);
  EXPECT_EQ(shortX.Res_WeightedAvarage, 0);
  EXPECT_EQ(shortX.ResConf_Count, 3);
}

TEST(SummaryStatistics, ResetAndValuesByName) {
  TSummaryStatisticResults r;
  EXPECT_EQ(r.FirstValueDate, 2958101);  // 9999-01-01
  EXPECT_EQ(r.LastValueDate, -328716);   // 1000-01-01
  r.StatisticOptions = {tsumsto_confidence_gost};
  r.WeightedAvarageX = {1, 2, 3, 4, 5};
  CalcValueStatistics({1, 2, 3, 4, 5.5}, r);
  // Names are matched ignoring case, and the numbers come back as text: the sum is 15.5 and the
  // mean 15.5 / 5 = 3.1. An unknown name gives an empty text.
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("count")), QStringLiteral("5"));
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("Sum")), QStringLiteral("15.5"));
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("MEAN")), QStringLiteral("3.1"));
  EXPECT_EQ(r.GetCalculatedValue(QStringLiteral("range")), QString());

  // These two are set by hand because the calculation above leaves the flag false and ResetValues
  // needs something to clear.
  r.HasException = true;
  r.NRes_Mean = 4;
  r.ResetValues();
  EXPECT_FALSE(r.HasException);
  EXPECT_EQ(r.Res_Count, 0);
  EXPECT_EQ(r.Res_Sum, 0);
  EXPECT_EQ(r.NRes_Mean, 0);
  EXPECT_EQ(r.ResConf_Count, 0);
  // The positions are input, but a reset clears them too, so they must be supplied again before
  // the next weighted average. The options remain.
  EXPECT_TRUE(r.WeightedAvarageX.empty());
  EXPECT_TRUE(r.RemovedConfidenceValues.empty());
  EXPECT_TRUE(r.StatisticOptions.Contains(tsumsto_confidence_gost));  // options kept
}

}  // namespace
