// Trend curves fitted to table points: formula and statistic texts, the curve table,
// the confining bands of every calculation mode, and the cases where a fit or its
// statistics cannot be made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/messages.h"
#include "graphics/timelines/regression/curve_fit_calculator.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

struct TPointXY {
  double X;
  double Y;
};

std::unique_ptr<TVClass_Table> MakePointTable(const std::vector<TPointXY>& APoints = {}) {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("X"), QStringLiteral("N"), 20, 8);
  table->FieldDefs()->AddField(QStringLiteral("Y"), QStringLiteral("N"), 20, 8);
  for (const TPointXY& p : APoints) {
    TVClass_Record* record = table->AppendRecord();
    record->SetValueReal(0, p.X);
    record->SetValueReal(1, p.Y);
  }
  return table;
}

std::vector<TPointXY> Sample(const std::vector<double>& AXs, const std::function<double(double)>& AF) {
  std::vector<TPointXY> points;
  for (double x : AXs) points.push_back({x, AF(x)});
  return points;
}

double Field(const TVClass_Table* ATable, qint32 ARecord, qint32 AField) {
  return ATable->GetRecord(ARecord)->GetValueReal(AField);
}

// Twelve points around a rising line; x = 1 .. 11 and once more 6, so that the mean
// x (6) is a point of the curve.
std::vector<TPointXY> TwelveNoisyPoints() {
  const double noise[] = {0.3, -0.5, 0.2, 0.4, -0.1, -0.6, 0.5, 0.1, -0.3, 0.25, -0.2, 0.35};
  std::vector<TPointXY> points;
  for (qint32 i = 0; i < 11; ++i) points.push_back({double(i + 1), 1.5 * (i + 1) + 2 + noise[i]});
  points.push_back({6, 1.5 * 6 + 2 + noise[11]});
  return points;
}

class CurveFitCalculator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }

  TVClass_CurveVisualResult* AddBand(TCalculationMode AMode, TLevelType ALevelType = tlt_BothBand) {
    auto* visual = FVisualResults->AddClassToCollection<TVClass_CurveVisualResult>();
    visual->SetCalculationMode(AMode);
    visual->SetLevelType(ALevelType);
    return visual;
  }

  std::unique_ptr<TVClass_CurveVisualResults> FVisualResults = TVClass_CurveVisualResults::CreateRoot();
  std::unique_ptr<TVClass_Table> FCurve = MakePointTable();
};

TEST_F(CurveFitCalculator, FormulaTextsOfEveryCurveType) {
  const std::vector<double> xs = {0.5, 1, 1.5, 2, 3, 4, 5};
  // Values go through the table as texts of 12 digits; at x = ln k the powers of e
  // stay short enough for the exponential's coefficients to come back exactly.
  std::vector<double> logXs;
  for (double k : {1, 2, 3, 4, 5, 6}) logXs.push_back(std::log(k));
  struct TCase {
    const char* Name;
    std::function<double(double)> F;
    std::function<void(TCurveFitCalculator&)> Fit;
    QString Formula;
    const std::vector<double>* Xs = nullptr;
  };
  const TCase cases[] = {
      {"falling line", [](double x) { return -2 * x + 3; }, [](auto& c) { c.CalcFit_Linear(); }, "y = -2x + 3"},
      {"rising line", [](double x) { return 2 * x - 3; }, [](auto& c) { c.CalcFit_Linear(); }, "y = 2x - 3"},
      {"parabola", [](double x) { return x * x - 2 * x + 1.5; }, [](auto& c) { c.CalcFit_Parabol(); },
       QStringLiteral("y = 1x² - 2x + 1.5")},
      {"cubic", [](double x) { return 1.5 * x * x * x - 2 * x * x + 0.5 * x + 1; },
       [](auto& c) { c.CalcFit_Polynom(3); }, "y = 1.5x^3 - 2x^2 + 0.5x + 1"},
      {"falling cubic", [](double x) { return -x * x * x + 2 * x * x - 0.5 * x - 1; },
       [](auto& c) { c.CalcFit_Polynom(3); }, "y = -1x^3 + 2x^2 - 0.5x - 1"},
      {"hyperbola", [](double x) { return 2 / x + 1; }, [](auto& c) { c.CalcFit_Hyperbol(); }, "y = 2/x + 1"},
      {"logarithm", [](double x) { return -2 * std::log(x) + 1; }, [](auto& c) { c.CalcFit_Log(); },
       "y = -2 * ln(x) + 1"},
      {"exponential", [](double x) { return 0.5 * std::exp(x) - 1; }, [](auto& c) { c.CalcFit_Exponential(); },
       "y = 0.5 e^x - 1", &logXs},
      {"exponential of a line", [](double x) { return std::exp(0.5 * x + 1); },
       [](auto& c) { c.CalcFit_ExponentialWithNegValues(); }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<double>& caseXs = c.Xs ? *c.Xs : xs;
    auto table = MakePointTable(Sample(caseXs, c.F));
    TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
    c.Fit(calculator);
    EXPECT_FALSE(calculator.FitError());
    EXPECT_EQ(calculator.Text_Formula(), c.Formula);
    EXPECT_NEAR(calculator.FitQuality(), 1, 1e-9);
    // The curve passes through every point.
    calculator.CalcFitResultTable(FCurve.get(), nullptr);
    ASSERT_EQ(FCurve->GetRecordCount(), qint32(caseXs.size()));
    for (qint32 r = 0; r < FCurve->GetRecordCount(); ++r) {
      const double expected = c.F(Field(FCurve.get(), r, 0));
      EXPECT_NEAR(Field(FCurve.get(), r, 1), expected, 1e-8 * (1 + std::fabs(expected)));
    }
  }
}

TEST_F(CurveFitCalculator, StatisticTextsOfALine) {
  // x mean 3, y mean 3, Sxx 10, Sxy 8, Syy 10: slope 0.8, SSR 6.4, SSE 3.6 over 3 degrees.
  auto table = MakePointTable({{4, 5}, {1, 1}, {3, 2}, {2, 3}, {5, 4}});
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  EXPECT_EQ(calculator.Text_Formula(), "y = 0.8x + 0.6");
  EXPECT_EQ(calculator.Text_CorrCoeff(), GetMsgText(8467) + " = 0.8");
  EXPECT_EQ(calculator.Text_FitQuality(), "Fit = 0.64");
  EXPECT_EQ(calculator.Text_FStatistic(), GetMsgText(8545) + " = 5.33333333333");
  EXPECT_EQ(calculator.DfReg(), 1);
  EXPECT_EQ(calculator.DfRes(), 3);
  EXPECT_EQ(calculator.DfTotal(), 4);
  EXPECT_NEAR(calculator.SSE(), 3.6, 1e-12);
  EXPECT_NEAR(calculator.SSR(), 6.4, 1e-12);
  EXPECT_NEAR(calculator.SST(), 10, 1e-12);
  // The input table is sorted by x and the curve follows that order.
  EXPECT_EQ(Field(table.get(), 0, 0), 1);
  calculator.CalcFitResultTable(FCurve.get(), nullptr);
  EXPECT_EQ(Field(FCurve.get(), 4, 0), 5);
  EXPECT_NEAR(Field(FCurve.get(), 4, 1), 4.6, 1e-12);
}

TEST_F(CurveFitCalculator, ConfidenceAndPredictionBandsOfTwelvePoints) {
  const std::vector<TPointXY> points = TwelveNoisyPoints();
  auto table = MakePointTable(points);
  TVClass_CurveVisualResult* confidence = AddBand(clm_ConfidenceBand);
  TVClass_CurveVisualResult* prediction = AddBand(clm_PredictionBand);
  TVClass_CurveVisualResult* kestel = AddBand(clm_ConfidenceKestel);
  TVClass_CurveVisualResult* tolerance = AddBand(clm_ToleranceBand);
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  calculator.CalcFitResultTable(FCurve.get(), FVisualResults.get());

  // The standard error of estimate and the y spread, computed here on their own.
  const double n = 12;
  double mx = 0, my = 0;
  for (const TPointXY& p : points) mx += p.X / n, my += p.Y / n;
  double sxx = 0, sxy = 0, syy = 0;
  for (const TPointXY& p : points) {
    sxx += (p.X - mx) * (p.X - mx);
    sxy += (p.X - mx) * (p.Y - my);
    syy += (p.Y - my) * (p.Y - my);
  }
  const double s = std::sqrt((syy - sxy * sxy / sxx) / 10);
  const double t = 2.2281388519649385;  // t(0.975; 10)
  EXPECT_NEAR(calculator.StdErrSum(), s, 1e-12);
  EXPECT_NEAR(calculator.RedidSqrSum(), std::sqrt(sxx), 1e-12);

  ASSERT_EQ(FCurve->GetRecordCount(), 12);
  for (TVClass_CurveVisualResult* v : {confidence, prediction, kestel, tolerance}) {
    ASSERT_EQ(v->TABLE_HighBand()->GetRecordCount(), 12);
    ASSERT_EQ(v->TABLE_LowBand()->GetRecordCount(), 12);
  }
  const auto half = [&](TVClass_CurveVisualResult* v, qint32 r) {
    return Field(v->TABLE_HighBand(), r, 1) - Field(FCurve.get(), r, 1);
  };
  // x = 6 is the mean: sorted, it is the sixth and seventh record.
  ASSERT_EQ(Field(FCurve.get(), 5, 0), 6);
  EXPECT_NEAR(half(confidence, 5), t * s / std::sqrt(12.0), 1e-9);
  EXPECT_NEAR(half(prediction, 5), t * s * std::sqrt(1 + 1 / 12.0), 1e-9);
  EXPECT_NEAR(half(kestel, 5), 1.959963984540054 * std::sqrt(syy / 11) / std::sqrt(12.0), 1e-9);
  for (qint32 r = 0; r < 12; ++r) {
    SCOPED_TRACE(r);
    EXPECT_GT(half(prediction, r), half(confidence, r));
    EXPECT_NEAR(half(kestel, r), half(kestel, 5), 1e-9);
    EXPECT_EQ(half(tolerance, r), 0);
    // Both bands lie symmetric around the curve.
    EXPECT_NEAR(Field(FCurve.get(), r, 1) - Field(confidence->TABLE_LowBand(), r, 1), half(confidence, r), 1e-9);
  }
  // Widening towards both ends of the x range.
  EXPECT_GT(half(confidence, 0), half(confidence, 3));
  EXPECT_GT(half(confidence, 3), half(confidence, 5));
  EXPECT_GT(half(confidence, 11), half(confidence, 8));
  EXPECT_GT(half(confidence, 8), half(confidence, 6));
}

TEST_F(CurveFitCalculator, OnlyTheShownBandIsRefilled) {
  auto table = MakePointTable(TwelveNoisyPoints());
  TVClass_CurveVisualResult* visual = AddBand(clm_ConfidenceBand);
  TVClass_CurveVisualResult* none = AddBand(clm_ConfidenceBand, TLevelType(7));
  TVClass_Record* earlier = visual->TABLE_LowBand()->AppendRecord();
  earlier->SetValueReal(0, 99);
  visual->SetLevelType(tlt_HighBand);
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  calculator.CalcFitResultTable(FCurve.get(), FVisualResults.get());
  EXPECT_EQ(visual->TABLE_HighBand()->GetRecordCount(), 12);
  ASSERT_EQ(visual->TABLE_LowBand()->GetRecordCount(), 1);
  EXPECT_EQ(Field(visual->TABLE_LowBand(), 0, 0), 99);
  // A stored level type outside the list shows neither band and makes no table.
  EXPECT_EQ(none->TABLE_HighBand(), nullptr);
  EXPECT_EQ(none->TABLE_LowBand(), nullptr);
}

TEST_F(CurveFitCalculator, FitsThatCannotBeMadeShowTheirErrorAndDrawNoCurve) {
  struct TCase {
    const char* Name;
    std::vector<TPointXY> Points;
    bool UseXRange;
    std::function<void(TCurveFitCalculator&)> Fit;
  };
  const TCase cases[] = {
      {"no point inside the x range", {{1, 1}, {2, 2}, {3, 4}}, true, [](auto& c) { c.CalcFit_Linear(); }},
      {"exponential of values at or below zero", {{1, -1}, {2, 0}, {3, -4}}, false,
       [](auto& c) { c.CalcFit_ExponentialWithNegValues(); }},
      {"all x equal", {{2, 1}, {2, 2}, {2, 4}, {2, 5}}, false, [](auto& c) { c.CalcFit_Linear(); }},
      {"hyperbola through x = 0", {{0, 1}, {1, 2}, {2, 4}}, false, [](auto& c) { c.CalcFit_Hyperbol(); }},
      {"logarithm of a negative x", {{-1, 1}, {1, 2}, {2, 4}}, false, [](auto& c) { c.CalcFit_Log(); }},
      {"parabola through two points", {{1, 1}, {2, 2}}, false, [](auto& c) { c.CalcFit_Parabol(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto table = MakePointTable(c.Points);
    auto visuals = TVClass_CurveVisualResults::CreateRoot();
    auto* visual = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
    visual->TABLE_HighBand()->AppendRecord()->SetValueReal(0, 42);
    FCurve->AppendRecord()->SetValueReal(0, 7);
    TCurveFitCalculator calculator(table.get(), 0, 1, c.UseXRange, 10, 20);
    c.Fit(calculator);
    EXPECT_TRUE(calculator.FitError());
    EXPECT_FALSE(calculator.Text_Formula().isEmpty());
    EXPECT_EQ(calculator.Text_Formula(), calculator.FitErrorMsg());
    calculator.CalcFitResultTable(FCurve.get(), visuals.get());
    EXPECT_EQ(FCurve->GetRecordCount(), 0);
    // Without a point the bands keep what they had; with points they are emptied.
    EXPECT_EQ(visual->TABLE_HighBand()->GetRecordCount(), calculator.PointCount() == 0 ? 1 : 0);
  }
}

TEST_F(CurveFitCalculator, TooFewPointsOrNoSpreadGiveNoStatisticsAndNoBands) {
  struct TCase {
    const char* Name;
    std::vector<TPointXY> Points;
    std::function<void(TCurveFitCalculator&)> Fit;
  };
  const TCase cases[] = {
      {"two points", {{1, 3}, {2, 5}}, [](auto& c) { c.CalcFit_Linear(); }},
      {"all x equal under a polynomial", {{2, 1}, {2, 2}, {2, 4}, {2, 5}}, [](auto& c) { c.CalcFit_Polynom(1); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto table = MakePointTable(c.Points);
    auto visuals = TVClass_CurveVisualResults::CreateRoot();
    auto* visual = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
    TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
    c.Fit(calculator);
    EXPECT_TRUE(std::isnan(calculator.FStat()));
    EXPECT_TRUE(std::isnan(calculator.SSE()));
    calculator.CalcFitResultTable(FCurve.get(), visuals.get());
    EXPECT_EQ(FCurve->GetRecordCount(), qint32(c.Points.size()));
    EXPECT_EQ(visual->TABLE_HighBand()->GetRecordCount(), 0);
    EXPECT_EQ(visual->TABLE_LowBand()->GetRecordCount(), 0);
  }
  auto table = MakePointTable({{1, 3}, {2, 5}});
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  EXPECT_EQ(calculator.Text_Formula(), "y = 2x + 1");
  EXPECT_EQ(calculator.Text_CorrCoeff(), GetMsgText(8467) + " = 0");
  calculator.CalcFitResultTable(FCurve.get(), nullptr);
  EXPECT_TRUE(std::isnan(calculator.StdErrSum()));
}

TEST_F(CurveFitCalculator, ASecondFitKeepsThePointsOfTheFirst) {
  auto table = MakePointTable({{1, -1}, {2, 2}, {3, 4}, {4, 8}});
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  calculator.CalcFit_ExponentialWithNegValues();
  EXPECT_EQ(calculator.PointCount(), 3);
  calculator.CalcFit_Linear();
  EXPECT_EQ(calculator.PointCount(), 3);
  // The line now runs through (2, ln 2), (3, ln 4), (4, ln 8): slope ln 2.
  EXPECT_NEAR(calculator.GetResultCoeff(1), std::log(2.0), 1e-12);
}

}  // namespace

namespace {

TEST_F(CurveFitCalculator, ABandDescriptionAndItsTables) {
  auto* visual = FVisualResults->AddClassToCollection<TVClass_CurveVisualResult>();
  // Outside a regression or generator a new band is a 95 % confidence band on both sides.
  EXPECT_EQ(visual->LevelValue(), 0.95);
  EXPECT_EQ(visual->CalculationMode(), clm_ConfidenceBand);
  EXPECT_EQ(visual->LevelType(), tlt_BothBand);
  EXPECT_TRUE(visual->ShowLine());
  EXPECT_FALSE(visual->ShowSymbol());
  EXPECT_TRUE(visual->ShowInLegend());
  EXPECT_EQ(visual->GetUserClassName(), GetMsgText(1042));
  visual->SetDisplayName("upper limit");
  EXPECT_EQ(visual->GetUserClassName(), "upper limit");
  ASSERT_NE(visual->CurveLine(), nullptr);
  ASSERT_NE(visual->CurveSymbol(), nullptr);

  for (TVClass_Table* band : {visual->TABLE_HighBand(), visual->TABLE_LowBand()}) {
    TVClass_Record* record = band->AppendRecord();
    record->SetValueReal(0, 45010);
    record->SetValueReal(1, 3);
  }
  FVisualResults->NormiereDisplayXResults(45000, 20);
  EXPECT_EQ(Field(visual->TABLE_HighBand(), 0, 0), 0.5);
  EXPECT_EQ(Field(visual->TABLE_LowBand(), 0, 0), 0.5);
  EXPECT_EQ(Field(visual->TABLE_LowBand(), 0, 1), 3);
  FVisualResults->ClearDisplays();
  EXPECT_EQ(visual->TABLE_HighBand()->GetRecordCount(), 0);
  EXPECT_EQ(visual->TABLE_LowBand()->GetRecordCount(), 0);
}


// Large point sets are sorted by radix passes; the order must be the stable sort's, ties,
// both zeros, infinities and points without a number included (y numbers the points).
TEST(PointOrder, EqualsTheStableSortByX) {
  for (const size_t n : {size_t(10), size_t(5000)}) {
    SCOPED_TRACE(n);
    std::vector<std::pair<double, double>> points;
    quint32 seed = 7;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    const double specials[] = {0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan(""), 1e-310, -1e-310, 1.5, -1.5};
    for (size_t i = 0; i < n; ++i) {
      const quint32 r = next();
      const double x = r % 5 == 0 ? specials[r % 10] : (double(r % 200) - 100) * (r % 3 ? 0.25 : 1e12);
      points.emplace_back(x, double(i));
    }
    std::vector<std::pair<double, double>> expected = points;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& A, const auto& B) {
      return !std::isnan(A.first) && (std::isnan(B.first) || A.first < B.first);
    });
    SortPointsByX(points);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(points[i].second, expected[i].second) << i;
  }
}


// A line fitted again right away is the line it was; after another curve it is fitted
// anew, not left at that curve's coefficients.
TEST(PointOrder, ALineAfterAnotherCurveIsFittedAnew) {
  std::vector<std::pair<double, double>> points;
  for (int i = 1; i <= 9; ++i) points.emplace_back(i, 3 + 2 * i + 0.25 * (i % 3));
  TCurveFitCalculator fit(points);
  fit.CalcFit_Linear();
  const double c0 = fit.GetResultCoeff(0), c1 = fit.GetResultCoeff(1), quality = fit.FitQuality();
  fit.CalcFit_Linear();
  EXPECT_EQ(fit.GetResultCoeff(0), c0);
  EXPECT_EQ(fit.GetResultCoeff(1), c1);
  fit.CalcFit_Parabol();
  ASSERT_EQ(fit.CoeffCount(), 3);
  fit.CalcFit_Linear();
  EXPECT_EQ(fit.CoeffCount(), 2);
  EXPECT_EQ(fit.GetResultCoeff(0), c0);
  EXPECT_EQ(fit.GetResultCoeff(1), c1);
  EXPECT_EQ(fit.FitQuality(), quality);
  EXPECT_TRUE(std::isnan(fit.GetResultCoeff(2)));
}

}  // namespace

// Points handed over as numbers give what the same points in a table give, for every
// fit: unsorted input with equal x values, with and without a point without a number
// (all numbers are entered as they are given).
TEST_F(CurveFitCalculator, PointsAsNumbersFitLikeTheTable) {
  const std::vector<TPointXY> withGap = {{5, 11.2}, {2, 3.9}, {4, 9.1}, {2, 4.3}, {1, 2.2}, {3, 7.4},
                                         {6, 13.8}, {NAN, 1}, {4, 8.7}, {7, 16.1}};
  std::vector<TPointXY> allNumbers = withGap;
  allNumbers.erase(allNumbers.begin() + 7);
  struct TCase {
    const char* Name;
    std::function<void(TCurveFitCalculator&)> Fit;
  };
  const std::vector<TCase> cases = {
      {"line", [](auto& c) { c.CalcFit_Linear(); }},
      {"parabola", [](auto& c) { c.CalcFit_Parabol(); }},
      {"polynomial", [](auto& c) { c.CalcFit_Polynom(3); }},
      {"hyperbola", [](auto& c) { c.CalcFit_Hyperbol(); }},
      {"logarithm", [](auto& c) { c.CalcFit_Log(); }},
      {"exponential of a line", [](auto& c) { c.CalcFit_ExponentialWithNegValues(); }},
  };
  for (const std::vector<TPointXY>& points : {withGap, allNumbers}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      SCOPED_TRACE(points.size());
      auto table = MakePointTable(points);
      TCurveFitCalculator fromTable(table.get(), 0, 1, false, 0, 0);
      std::vector<std::pair<double, double>> numbers;
      for (const TPointXY& p : points) numbers.emplace_back(p.X, p.Y);
      TCurveFitCalculator fromNumbers(numbers);
      c.Fit(fromTable);
      c.Fit(fromNumbers);
      EXPECT_EQ(fromNumbers.PointCount(), fromTable.PointCount());
      EXPECT_EQ(fromNumbers.Text_Formula(), fromTable.Text_Formula());
      EXPECT_DOUBLE_EQ(fromNumbers.FitQuality(), fromTable.FitQuality());
      EXPECT_DOUBLE_EQ(fromNumbers.SSE(), fromTable.SSE());
      EXPECT_DOUBLE_EQ(fromNumbers.FStat(), fromTable.FStat());
      for (qint32 i = 0; i < fromTable.CoeffCount(); ++i) EXPECT_DOUBLE_EQ(fromNumbers.ResultCoeff(i), fromTable.ResultCoeff(i));
      auto curveTable = MakePointTable(), curveNumbers = MakePointTable();
      fromTable.CalcFitResultTable(curveTable.get(), nullptr);
      fromNumbers.CalcFitResultTable(curveNumbers.get(), nullptr);
      EXPECT_DOUBLE_EQ(fromNumbers.StdErrSum(), fromTable.StdErrSum());
      EXPECT_DOUBLE_EQ(fromNumbers.RedidSqrSum(), fromTable.RedidSqrSum());
      ASSERT_EQ(curveNumbers->GetRecordCount(), curveTable->GetRecordCount());
      for (qint32 r = 0; r < curveTable->GetRecordCount(); ++r)
        for (qint32 f = 0; f < 2; ++f) EXPECT_EQ(curveNumbers->GetRecord(r)->GetValue(f), curveTable->GetRecord(r)->GetValue(f));
    }
  }
}
