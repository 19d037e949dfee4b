// Multiple linear regression and its statistics: the Longley data against the
// certified values, exact and degenerate systems, critical values, the prediction
// bands, the chi-square test of the residuals, and the table wrappers and test
// settings that feed and configure it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <vector>

#include "graphics/timelines/regression/curve_fit_calculator.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/distributions.h"
#include "graphics/timelines/regression/regression.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

// Debian's python3-statsmodels ships the Longley data set.
const char* const LongleyFile = "/usr/lib/python3/dist-packages/statsmodels/datasets/longley/longley.csv";

// Builds an in-memory table that the caller owns. Value i of a row goes into field i, so a row
// must not be longer than the field list. A NaN is not written, which leaves that field empty and
// lets a test create gaps.
std::unique_ptr<TVClass_Table> MakeTable(const QStringList& AFields, const std::vector<std::vector<double>>& ARows) {
  auto table = TVClass_Table::CreateRoot();
  for (const QString& f : AFields) table->FieldDefs()->AddField(f, QStringLiteral("N"), 20, 8);
  for (const auto& row : ARows) {
    TVClass_Record* record = table->AppendRecord();
    for (size_t i = 0; i < row.size(); ++i)
      if (!std::isnan(row[i])) record->SetValueReal(qint32(i), row[i]);
  }
  return table;
}

// The CSV's header names the fields; every further line is one record.
std::unique_ptr<TVClass_Table> ReadCsvTable(const QString& AFileName) {
  QFile file(AFileName);
  // Null tells the caller that the data cannot be read, and the Longley test turns that into a
  // skip instead of a failure.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return nullptr;
  QTextStream in(&file);
  QStringList fields = in.readLine().remove('"').split(',');
  std::vector<std::vector<double>> rows;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty()) continue;
    std::vector<double> row;
    for (const QString& v : line.split(',')) row.push_back(v.toDouble());
    rows.push_back(row);
  }
  return MakeTable(fields, rows);
}

// A design matrix and response straight from column values; the last column ones.
struct TSystem {
  // Indexed as X(column, row), both counted from 1, and constructed with the number of columns
  // first. Each row is one observation and each column one variable.
  TMatrix X;
  TVector Y;
};

// Column 1 holds the x values and column 2 the ones, so coefficient 1 is the slope and coefficient
// 2 the intercept. For the points (1, 3) and (2, 5) that means 2 and 1. AYs needs at least as many
// values as AXs; empty lists give a system without observations.
TSystem LineSystem(const std::vector<double>& AXs, const std::vector<double>& AYs) {
  TSystem s{TMatrix(2, qint32(AXs.size())), TVector(qint32(AYs.size()))};
  for (qint32 i = 1; i <= qint32(AXs.size()); ++i) {
    s.X(1, i) = AXs[size_t(i - 1)];
    s.X(2, i) = 1;
    s.Y(i) = AYs[size_t(i - 1)];
  }
  return s;
}

// Holds no data of its own: each test builds its tables and systems locally, and just the registry
// and message tables are shared.
class Regression : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

// The tolerance scales with the expected value: 1829.15 at 1e-8 allows about 1.8e-5. It suits no
// expected value of 0, where the tolerance would be 0 as well; those checks use EXPECT_NEAR with
// an absolute bound.
void ExpectDigits(double AActual, double AExpected, double ARelative) {
  EXPECT_NEAR(AActual, AExpected, std::fabs(AExpected) * ARelative) << "expected " << AExpected;
}

TEST_F(Regression, LongleyGivesTheCertifiedValues) {
  auto table = ReadCsvTable(LongleyFile);
  // GTEST_SKIP leaves the test at once, so the table is not null from here on.
  if (!table) GTEST_SKIP() << "the Longley data is missing: install python3-statsmodels (" << LongleyFile << ")";
  auto design = TVClass_SDL_Matrix::CreateRoot();
  auto response = TVClass_SDL_Vector::CreateRoot();
  // The order of the names fixes the numbering of the coefficients. The last argument appends a
  // column of ones, so six fields give seven columns and the constant becomes coefficient 7.
  design->InitFromTable(table.get(), {"gnpdefl", "GNP", "UNEMP", "ARMED", "POP", "YEAR"}, true);
  response->InitFromTable(table.get(), "TOTEMP");
  ASSERT_NE(design->Matrix(), nullptr);
  ASSERT_NE(response->Vector(), nullptr);
  ASSERT_EQ(design->Matrix()->NrOfRows(), 16);
  ASSERT_EQ(design->Matrix()->NrOfColumns(), 7);

  auto regression = TRegression::CreateCustomRegression(*design->Matrix(), *response->Vector(), true);
  ASSERT_FALSE(regression->NearSingular());
  // The constant is not counted as a free variable, hence 6 for a matrix of seven columns.
  EXPECT_EQ(regression->NrOfFreeVariables(), 6);
  TRegression_ParameterTable* parameters = regression->ParameterTable();
  TRegression_ResidualStats* residuals = regression->ResidualStatistic();
  TRegression_ANOVA* anova = regression->AnovaTable();
  // Each of these pointers is null when the system allows no statistics, so they are checked
  // before the first use.
  ASSERT_TRUE(parameters && residuals && anova);

  // Certified values; the sources first, the constant last as the matrix has them.
  struct TCoefficient {
    const char* Name;
    double Estimate;
    double StandardError;
    double TStatistic;  // computed once offline
    double PValue;      // computed once offline
  };
  const TCoefficient certified[] = {
      {"GNPDEFL", 15.0618722713733, 84.9149257747669, 0.177376028228797, 0.8631408328101309},
      {"GNP", -0.358191792925910e-01, 0.334910077722432e-01, -1.069516317219829, 0.31268106109323124},
      {"UNEMP", -2.02022980381683, 0.488399681651699, -4.1364273559390705, 0.00253509173411748},
      {"ARMED", -1.03322686717359, 0.214274163161675, -4.821985310443821, 0.00094436676416395},
      {"POP", -0.511041056535807e-01, 0.226073200069370, -0.22605114466534756, 0.826211795762784},
      {"YEAR", 1829.15146461355, 455.478499142212, 4.015889812708298, 0.0030368033416371},
      {"constant", -3482258.63459582, 890420.383607373, -3.910802918152856, 0.00356040366373426},
  };
  // Coefficients count from 1 and the array from 0, so entry j - 1 belongs to coefficient j.
  for (qint32 j = 1; j <= 7; ++j) {
    const TCoefficient& c = certified[j - 1];
    SCOPED_TRACE(c.Name);
    ExpectDigits(regression->Coefficients()(j), c.Estimate, 1e-8);
    ExpectDigits(parameters->Estimates()(j), c.Estimate, 1e-8);
    ExpectDigits(parameters->StandardErrors()(j), c.StandardError, 1e-8);
    // The t statistic is the estimate divided by its standard error, for example 15.0619 / 84.9149
    // = 0.1774 for GNPDEFL.
    ExpectDigits(parameters->TStatistics()(j), c.TStatistic, 1e-8);
    ExpectDigits(parameters->PValues()(j), c.PValue, 1e-7);
  }
  ExpectDigits(residuals->R_Squared(), 0.995479004577296, 1e-9);
  // The correction weighs the unexplained share by the degrees of freedom: 1 - (1 - 0.995479) * 15
  // / 9 = 0.992465.
  ExpectDigits(residuals->Corrected_R_Squared(), 0.9924650076288213, 1e-9);
  ExpectDigits(std::sqrt(residuals->EstimatedVariance()), 304.854073561965, 1e-8);
  // These values hang together. The error sum 836424.06 over 9 degrees gives the mean square
  // 92936.0, whose root is the 304.854 above. The model sum over 6 degrees, divided by that mean
  // square, gives F = 330.285.
  ExpectDigits(anova->SumOfSquare_Model(), 184172401.944494, 1e-8);
  ExpectDigits(anova->SumOfSquare_Errors(), 836424.055505915, 1e-8);
  ExpectDigits(anova->MeanSquare_Errors(), 92936.0061673238, 1e-8);
  ExpectDigits(anova->FStatistic(), 330.285339234588, 1e-8);
  ExpectDigits(anova->PValue(), 4.984030528738989e-10, 1e-5);
  // Six free variables belong to the model, 16 observations less 7 coefficients leave 9 for the
  // errors, and both add up to 15.
  EXPECT_EQ(anova->DOF_Model(), 6);
  EXPECT_EQ(anova->DOF_Errors(), 9);
  EXPECT_EQ(anova->DOF_Total(), 15);
  // Takes the confidence level, 0.95, whereas the critical t values in a later test take the
  // significance, 0.05. Mixing up the two gives a value from the other tail.
  ExpectDigits(anova->CalcCriticalFValue(0.95), 3.373753647039214, 1e-8);
}

TEST_F(Regression, PointsOnALineLeaveNoResiduals) {
  // The points follow y = 3x + 2 exactly, so anything left in the residuals is rounding. Their sum
  // of squares gets the much smaller bound 1e-20, because squaring an error of 1e-12 gives 1e-24.
  TSystem s = LineSystem({1, 2, 3, 4, 5, 6}, {5, 8, 11, 14, 17, 20});
  auto regression = TRegression::CreateCustomRegression(s.X, s.Y, true);
  ASSERT_FALSE(regression->NearSingular());
  EXPECT_NEAR(regression->Coefficients()(1), 3, 1e-12);
  EXPECT_NEAR(regression->Coefficients()(2), 2, 1e-12);
  TRegression_ResidualStats* residuals = regression->ResidualStatistic();
  ASSERT_NE(residuals, nullptr);
  for (qint32 i = 1; i <= 6; ++i) EXPECT_NEAR(residuals->Residuals()(i), 0, 1e-12);
  EXPECT_NEAR(residuals->SS_Resid(), 0, 1e-20);
  EXPECT_NEAR(residuals->R_Squared(), 1, 1e-15);
}

TEST_F(Regression, CriticalValuesAndTheFTestOfAFlatFit) {
  // Twelve observations, two variables: ten residual degrees of freedom.
  const std::vector<double> xs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The values rise and fall symmetrically around x = 6.5, so the fitted line is flat at their
  // mean, 42 / 12 = 3.5.
  const std::vector<double> ys = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1};
  TSystem s = LineSystem(xs, ys);
  auto regression = TRegression::CreateCustomRegression(s.X, s.Y, true);
  TRegression_ResidualStats* residuals = regression->ResidualStatistic();
  ASSERT_NE(residuals, nullptr);
  // The two-sided value splits the 0.05 over both tails and is the t quantile at 0.975; the
  // one-sided value is the quantile at 0.95 and therefore smaller.
  EXPECT_NEAR(residuals->CalcCriticalTTwoSided(0.05), 2.2281388519649385, 1e-9);
  EXPECT_NEAR(residuals->CalcCriticalTOneSided(0.05), 1.8124611228107335, 1e-9);
  // The symmetric data have no slope: the model explains nothing, F = 0 and p = 1.
  TRegression_ANOVA* anova = regression->AnovaTable();
  ASSERT_NE(anova, nullptr);
  EXPECT_NEAR(anova->FStatistic(), 0, 1e-12);
  EXPECT_NEAR(anova->PValue(), 1, 1e-12);
  // False goes together with a mean of zero here, so the result must not be read as "the mean is
  // zero".
  EXPECT_FALSE(residuals->TestMeanZero(0.05));
  EXPECT_NEAR(residuals->Mean(), 0, 1e-12);
}

// There are two ways to end up without statistics. Dependent columns or too few observations make
// the system near singular. Two observations for two variables can be solved, but the line passes
// through both points and leaves 2 - 2 = 0 degrees of freedom for estimating an error.
TEST_F(Regression, DegenerateSystemsGiveNoStatistics) {
  struct TCase {
    const char* Name;
    TSystem System;
    bool NearSingular;
  };
  TSystem twin(TSystem{TMatrix(2, 4), TVector(4)});
  for (qint32 i = 1; i <= 4; ++i) {
    twin.X(1, i) = i;
    twin.X(2, i) = 2.0 * i;  // the second column repeats the first
    twin.Y(i) = i * i;
  }
  const TCase cases[] = {
      {"dependent columns", twin, true},
      {"as many observations as variables", LineSystem({1, 2}, {3, 5}), false},
      {"fewer observations than variables", LineSystem({4}, {3}), true},
      {"no observation", LineSystem({}, {}), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto regression = TRegression::CreateCustomRegression(c.System.X, c.System.Y, true);
    EXPECT_EQ(regression->NearSingular(), c.NearSingular);
    EXPECT_FALSE(regression->ResidualStatisticAvail());
    EXPECT_EQ(regression->AnovaTable(), nullptr);
    EXPECT_EQ(regression->ParameterTable(), nullptr);
    EXPECT_EQ(regression->PredictionStatistic(), nullptr);
    // Coefficients are checked just for the solvable case, where there must be one per column even
    // though the statistics are absent.
    if (!c.NearSingular) { EXPECT_EQ(regression->Coefficients().Count(), c.System.X.NrOfColumns()); }
  }
}

TEST_F(Regression, MeanPredictionBandMatchesTheCurveFitConfidenceBand) {
  // The value 6 occurs twice, as observation 6 and as observation 12. That puts the last
  // observation out of x order, so the regression and the sorted curve table number their points
  // differently.
  const std::vector<double> xs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 6};
  const std::vector<double> ys = {3.8, 4.5, 6.7, 8.4, 9.4, 10.4, 13, 14.1, 15.2, 17.25, 18.3, 11.35};
  TSystem s = LineSystem(xs, ys);
  auto regression = TRegression::CreateCustomRegression(s.X, s.Y, true);
  TRegression_PredictionStats* prediction = regression->PredictionStatistic();
  ASSERT_NE(prediction, nullptr);
  TVector mean, single;
  // The trend line below is not given a confidence level, so the bands agree as long as its
  // default matches the 0.95 passed here.
  prediction->CalcMeanPredictionConfidenceBand(0.95, mean);
  prediction->CalcSinglePredictionConfidenceBand(0.95, single);
  ASSERT_EQ(mean.Count(), 12);

  // The trend line over the same points draws its bands by the closed formulas.
  std::vector<std::vector<double>> rows;
  for (size_t i = 0; i < xs.size(); ++i) rows.push_back({xs[i], ys[i]});
  auto table = MakeTable({"X", "Y"}, rows);
  auto visuals = TVClass_CurveVisualResults::CreateRoot();
  // This result keeps the default calculation mode, which yields the band of the mean. The second
  // one is switched to the wider band for a single new observation.
  auto* confidence = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  auto* predictionBand = visuals->AddClassToCollection<TVClass_CurveVisualResult>();
  predictionBand->SetCalculationMode(clm_PredictionBand);
  auto curve = MakeTable({"X", "Y"}, {});
  TCurveFitCalculator calculator(table.get(), 0, 1, false, 0, 0);
  // The fit has to run first, since CalcFitResultTable fills the curve table and the band tables
  // from its result.
  calculator.CalcFit_Linear();
  calculator.CalcFitResultTable(curve.get(), visuals.get());
  // The calculator sorted the points by x; find each observation's curve record.
  for (qint32 i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    // The search compares doubles exactly and has no end check, so it relies on each x being
    // present unchanged in the curve table. Both observations at x = 6 stop at the same record,
    // which is right because line and bands depend on x alone.
    qint32 r = 0;
    while (curve->GetRecord(r)->GetValueReal(0) != xs[size_t(i - 1)]) ++r;
    const double y = curve->GetRecord(r)->GetValueReal(1);
    EXPECT_NEAR(y, regression->Prediction()(i), 1e-9);
    // The regression returns half the width of the band, not its edge, so the fitted y is taken
    // off the upper edge before comparing.
    EXPECT_NEAR(confidence->TABLE_HighBand()->GetRecord(r)->GetValueReal(1) - y, mean(i), 1e-9);
    EXPECT_NEAR(predictionBand->TABLE_HighBand()->GetRecord(r)->GetValueReal(1) - y, single(i), 1e-9);
  }
}

TEST_F(Regression, ChiSquareBinsOfTheResiduals) {
  const std::vector<double> xs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<double> ys = {2.1, 3.9, 6.2, 7.8, 10.1, 12.3, 13.6, 16.2, 18.1, 19.7};
  TSystem s = LineSystem(xs, ys);
  auto regression = TRegression::CreateCustomRegression(s.X, s.Y, true);
  TRegression_ResidualStats* residuals = regression->ResidualStatistic();
  ASSERT_NE(residuals, nullptr);
  const double mu = residuals->Mean();
  const double sigma = residuals->StdDev();
  // With a constant in the model the residuals average zero, so the smallest is negative and the
  // factor moves the left edge outwards: -0.2 would become -0.2002. That keeps the smallest
  // residual inside the first bin.
  const double binsMin = residuals->Min() * 1.001;

  // A bin count of zero yields no object at all, so callers have to check the pointer.
  EXPECT_EQ(residuals->CreateChiSquareStats(0), nullptr);
  for (qint32 bins : {1, 3, 5}) {
    SCOPED_TRACE(bins);
    auto chi = residuals->CreateChiSquareStats(bins);
    ASSERT_NE(chi, nullptr);
    EXPECT_EQ(chi->BinCount(), bins);
    EXPECT_NEAR(chi->BinWidth(), (residuals->Max() - residuals->Min()) * 1.001 / bins, 1e-12);
    qint32 observed = 0;
    double expected = 0, chiSquare = 0;
    for (qint32 k = 1; k <= bins; ++k) {
      // ErrorBins counts the residuals found in a bin, and DistriBins holds the count a normal
      // distribution predicts for it. The statistic sums the squared difference of both, divided
      // by the predicted count.
      observed += chi->ErrorBins()(k);
      expected += chi->DistriBins()(k);
      chiSquare += std::pow(chi->DistriBins()(k) - chi->ErrorBins()(k), 2) / chi->DistriBins()(k);
    }
    EXPECT_EQ(observed, 10);
    EXPECT_NEAR(chi->ChiSquare(), chiSquare, 1e-12);
    // The outer bins are open, so the expected counts sum to n.
    if (bins > 1) { EXPECT_NEAR(expected, 10, 1e-9); }
    const TBinRecord first = chi->GetBinRecord(1);
    EXPECT_NEAR(first.Left, binsMin, 1e-15);
    EXPECT_NEAR(first.Center, binsMin + chi->BinWidth() / 2, 1e-15);
    EXPECT_NEAR(first.Right, binsMin + chi->BinWidth(), 1e-15);
  }
  auto one = residuals->CreateChiSquareStats(1);
  // A single bin is open to the right but still starts at binsMin, so its expected count is 10
  // times the probability above that edge and falls short of 10. This is why the sum check in the
  // loop leaves out one bin.
  EXPECT_NEAR(one->DistriBins()(1), 10 * (1 - NormalDistribution((binsMin - mu) / sigma)), 1e-12);
  EXPECT_NEAR(one->CalcCriticalChiSquare(0.95), ChiSquareQuantile(0.05, 9), 1e-12);
}

// The fitted slope is (3 - 1 + 3.5 - 1.2) / 4 = 1.075, which leaves the residuals 1.925, 2.075,
// 2.425 and 2.275. For a positive minimum the factor 1.001 moves the left edge inwards, to about
// 1.927, just above the smallest residual.
TEST_F(Regression, APositiveSmallestResidualLiesBelowTheFirstBin) {
  // Without a constant, a column of alternating sign leaves residuals that are all positive.
  TSystem s{TMatrix(1, 4), TVector(4)};
  const double xs[] = {1, -1, 1, -1};
  const double ys[] = {3, 1, 3.5, 1.2};
  for (qint32 i = 1; i <= 4; ++i) {
    s.X(1, i) = xs[i - 1];
    s.Y(i) = ys[i - 1];
  }
  auto regression = TRegression::CreateCustomRegression(s.X, s.Y, false);
  // Without a constant each column counts as a free variable, so one column gives 1.
  EXPECT_EQ(regression->NrOfFreeVariables(), 1);
  TRegression_ResidualStats* residuals = regression->ResidualStatistic();
  ASSERT_NE(residuals, nullptr);
  ASSERT_GT(residuals->Min(), 0);
  auto chi = residuals->CreateChiSquareStats(3);
  ASSERT_NE(chi, nullptr);
  EXPECT_GT(chi->GetBinRecord(1).Left, residuals->Min());
  // The smallest residual still counts in bin 1.
  EXPECT_GE(chi->ErrorBins()(1), 1);
  EXPECT_EQ(chi->ErrorBins()(1) + chi->ErrorBins()(2) + chi->ErrorBins()(3), 4);
}

// Arguments outside the domain give 0 instead of NaN or an exception. Callers cannot tell this
// from a real result of 0, such as the normal quantile at 0.5. The last two rows are ordinary
// values and show that the quantiles take the probability of the lower tail.
TEST_F(Regression, DistributionsOutsideTheirRange) {
  struct TCase {
    const char* Name;
    double Value;
    double Expected;
  };
  const TCase cases[] = {
      {"t quantile at probability 1", TQuantile(1, 10), 0},
      {"t quantile at probability 0", TQuantile(0, 10), 0},
      {"t quantile without degrees of freedom", TQuantile(0.9, 0), 0},
      {"F quantile with negative degrees", FQuantile(0.9, -1, 5), 0},
      {"chi-square quantile at 1.5", ChiSquareQuantile(1.5, 3), 0},
      {"normal quantile at 0", NormalQuantile(0), 0},
      {"t distribution without degrees of freedom", TDistribution(1, 0), 0},
      {"F distribution at 0", FDistribution(0, 3, 4), 0},
      {"normal quantile at 0.975", NormalQuantile(0.975), 1.959963984540054},
      {"chi-square quantile at 0.05 with 15 degrees", ChiSquareQuantile(0.05, 15), 7.2609439276700325},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(c.Value, c.Expected, 1e-12);
  }
}

TEST_F(Regression, TableWrappersAndTestSettings) {
  const double nan = std::nan("");
  // MakeTable does not write the NaN, so field B of the second record stays empty.
  auto table = MakeTable({"A", "B"}, {{1, 2}, {3, nan}});
  auto matrix = TVClass_SDL_Matrix::CreateRoot();
  EXPECT_EQ(matrix->Matrix(), nullptr);
  // Field names are found in any letter case. An unknown name keeps its column, filled with NaN,
  // so the columns after it do not shift and the ones still come last, as column 3.
  matrix->InitFromTable(table.get(), {"b", "MISSING"}, true);
  const TMatrix& m = *matrix->Matrix();
  ASSERT_EQ(m.NrOfColumns(), 3);
  ASSERT_EQ(m.NrOfRows(), 2);
  EXPECT_EQ(m(1, 1), 2);
  EXPECT_TRUE(std::isnan(m(1, 2)));  // an empty field
  EXPECT_TRUE(std::isnan(m(2, 1)));  // an unknown field
  EXPECT_EQ(m(3, 1), 1);
  EXPECT_EQ(m(3, 2), 1);

  auto vector = TVClass_SDL_Vector::CreateRoot();
  vector->InitFromTable(table.get(), "a");
  ASSERT_NE(vector->Vector(), nullptr);
  EXPECT_EQ((*vector->Vector())(2), 3);
  vector->InitFromTable(table.get(), "MISSING");
  // An unknown field still gives a vector with one entry per record, not a null pointer.
  ASSERT_EQ(vector->Vector()->Count(), 2);
  EXPECT_EQ((*vector->Vector())(1), 1);

  auto tTest = TVClass_RegressionTTestSettings::CreateRoot();
  // The t test stores the significance, 0.05, and the F test the matching probability, 0.95, so a
  // value cannot be copied from one to the other unchanged.
  EXPECT_EQ(tTest->Signifikanz(), 0.05);
  EXPECT_EQ(tTest->CuttingType(), Calc_TwoSided);
  EXPECT_EQ(TVClass_RegressionChiTestSettings::CreateRoot()->BinCount(), 5);
  EXPECT_EQ(TVClass_RegressionFTestSettings::CreateRoot()->Probability(), 0.95);
  EXPECT_EQ(tTest->GetUserClassName(), "Preferences");
}

}  // namespace
