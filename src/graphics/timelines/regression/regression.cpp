/*
 * Fits a multiple linear regression through the shared least-squares solve and derives its
 * statistics on demand. CreateCustomRegression stores the coefficients, the inverse and the
 * predicted values; ResidualStatistic works from these, and the prediction, parameter and variance
 * tables are built on the residual object. A singular fit, or one without more observations than
 * variables, has no residual object, and then the other accessors return null too. Results are
 * cached in the regression. The derived objects point back to it and it points to the caller's
 * design matrix, so the matrix has to outlive the regression, and the regression its statistics.
 */
#include "graphics/timelines/regression/regression.h"

#include <cmath>
#include <limits>

#include "core/kahan_sum.h"
#include "graphics/timelines/regression/distributions.h"
#include "graphics/timelines/regression/least_squares.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Row ARow of X times the vector: no copy of the row.
double RowDot(const TMatrix& X, qint32 ARow, const TVector& AVector) {
  double s = 0;
  // TMatrix takes the column first and the row second, both counted from 1.
  for (qint32 c = 1; c <= X.NrOfColumns(); ++c) s += X(c, ARow) * AVector(c);
  return s;
}

// x^T M x with x row ARow of X and M square of X's column count.
double RowQuadraticForm(const TMatrix& X, qint32 ARow, const TMatrix& M) {
  double s = 0;
  for (qint32 c = 1; c <= X.NrOfColumns(); ++c) {
    double row = 0;
    for (qint32 r = 1; r <= X.NrOfColumns(); ++r) row += M(c, r) * X(r, ARow);
    // The inner sum is element c of M x, so no temporary vector is needed. For x = (1, 2) and M
    // with 3 and 4 on its diagonal, the terms are 1 * 3 and 2 * 8, together 19.
    s += X(c, ARow) * row;
  }
  return s;
}

// A model with one variable has p - 1 = 0 model degrees; NaN marks its mean square as undefined.
double Ratio(double ANumerator, qint32 ADegrees) { return ADegrees > 0 ? ANumerator / ADegrees : NaN; }

}  // namespace

// ---- TRegression ----------------------------------------------------------------------

TRegression::~TRegression() = default;

std::unique_ptr<TRegression> TRegression::CreateCustomRegression(const TMatrix& ADesignMatrix,
                                                                 const TVector& AResponse, bool AConstantTerm) {
  std::unique_ptr<TRegression> result(new TRegression());
  // Only the address is kept. The prediction statistics read the rows later, on first access, so
  // the matrix must still be there and unchanged by then.
  result->FDesignMatrix = &ADesignMatrix;
  result->FNrOfObservations = ADesignMatrix.NrOfRows();
  result->FNrOfVariables = ADesignMatrix.NrOfColumns();
  // The flag adds no column: the solve takes the matrix as it is, so a constant needs its own
  // column of ones in it.
  result->FConstantTerm = AConstantTerm;
  // Unusable sizes get the same mark as dependent columns, so callers have to check NearSingular
  // before they read any result. A matrix without rows can pass this test, but the solve then
  // reports it as not of full rank.
  if (AResponse.Count() != result->FNrOfObservations || result->FNrOfVariables == 0) {
    result->FNearSingular = true;
    return result;
  }
  // The in-place solve would destroy the matrix, which is still needed for the predicted values
  // and the prediction variances.
  TLeastSquaresResult solved = SolveLeastSquares(ADesignMatrix, AResponse, true);
  if (!solved.FullRank) {
    result->FNearSingular = true;
    return result;
  }
  result->FResponse = AResponse;
  result->FSysTTimesSysInv = std::move(solved.XtXInverse);
  result->FCoefficients = std::move(solved.Coefficients);
  result->FPrediction.Resize(result->FNrOfObservations);
  for (qint32 i = 1; i <= result->FNrOfObservations; ++i)
    result->FPrediction(i) = RowDot(ADesignMatrix, i, result->FCoefficients);
  return result;
}

TRegression_ResidualStats* TRegression::ResidualStatistic() {
  // The flag remembers the attempt, not its success, so a refused creation is not repeated on each
  // call.
  if (!FResidualStatisticTried) {
    FResidualStatisticTried = true;
    FResidualStatistic = TRegression_ResidualStats::CreateFromRegression(this);
  }
  return FResidualStatistic.get();
}

TRegression_PredictionStats* TRegression::PredictionStatistic() {
  // No such flag is needed here: after a failure the retry ends at once, because ResidualStatistic
  // remembers its own null.
  if (!FPredictionStatistic) FPredictionStatistic = TRegression_PredictionStats::CreateFromRegression(this);
  return FPredictionStatistic.get();
}

TRegression_ParameterTable* TRegression::ParameterTable() {
  if (!FParameterTable) FParameterTable = TRegression_ParameterTable::CreateFromRegression(this);
  return FParameterTable.get();
}

TRegression_ANOVA* TRegression::AnovaTable() {
  if (!FAnovaTried) {
    FAnovaTried = true;
    FAnovaTable = TRegression_ANOVA::CreateFromRegression(this);
  }
  return FAnovaTable.get();
}

// ---- Residual statistics ----------------------------------------------------------------

std::unique_ptr<TRegression_ResidualStats> TRegression_ResidualStats::CreateFromRegression(
    const TRegression* ARegression) {
  if (!ARegression || ARegression->NearSingular()) return nullptr;
  const qint32 n = ARegression->NrOfObservations();
  const qint32 p = ARegression->NrOfVariables();
  // The error variance divides by n - p, so at least one degree of freedom must be left. As p is
  // at least 1 here, n - 1 is positive as well.
  if (n <= p) return nullptr;
  const TVector& y = ARegression->Response();
  const TVector& yHat = ARegression->Prediction();

  auto stats = std::unique_ptr<TRegression_ResidualStats>(new TRegression_ResidualStats());
  stats->FOwningRegression = ARegression;
  stats->FNrOfVariables = p;
  stats->FResiduals.Resize(n);
  const TVector& e = stats->FResiduals;

  // Two passes, each sum taking its terms in the order of the observations as a pass
  // of its own would: the residuals with what needs only them and y, then what needs
  // their mean and the mean of y.
  TKahanSum mean, yMean;
  double ssErr = 0;
  double* const residuals = stats->FResiduals.Data();
  for (qint32 i = 1; i <= n; ++i) {
    const double r = y(i) - yHat(i);
    residuals[i - 1] = r;
    // Each term is divided before it is added, which keeps the running sum on the scale of the
    // mean.
    mean.Add(r / n);
    ssErr += r * r;
    yMean.Add(y(i) / n);
  }
  stats->FMean = mean.Sum();
  stats->FMin = e(1);
  stats->FMax = e(1);
  for (qint32 i = 2; i <= n; ++i) {
    stats->FMin = std::min(stats->FMin, e(i));
    stats->FMax = std::max(stats->FMax, e(i));
  }
  const double yBar = yMean.Sum();
  TKahanSum variance, total, resid, estim;
  for (qint32 i = 1; i <= n; ++i) {
    // This is the spread of the residuals about their own mean, over n - 1. The estimated variance
    // below takes the plain squares over n - p instead: residuals 1, -1, 1, -1 with p = 2 give 4/3
    // here and 2 there.
    variance.Add((e(i) - stats->FMean) * (e(i) - stats->FMean) / (n - 1));
    total.Add((y(i) - yBar) * (y(i) - yBar));
    resid.Add((y(i) - yHat(i)) * (y(i) - yHat(i)));
    // If the matrix contains a constant column, this sum and the residual sum add up to the total
    // except for rounding; without one they need not.
    estim.Add((yHat(i) - yBar) * (yHat(i) - yBar));
  }
  stats->FVariance = variance.Sum();
  stats->FStdDev = std::sqrt(stats->FVariance);

  stats->FSS_Err = ssErr;
  stats->FEstimatedVariance = stats->FSS_Err / (n - p);
  const TMatrix& inv = ARegression->SysTTimesSysInv();
  // The covariance of the coefficients is the estimated error variance times (X^T X)^-1; its
  // diagonal later gives the standard errors.
  stats->FCovarMat.Resize(p, p);
  for (qint32 c = 1; c <= p; ++c)
    for (qint32 r = 1; r <= p; ++r) stats->FCovarMat(c, r) = stats->FEstimatedVariance * inv(c, r);

  stats->FSS_total = total.Sum();
  stats->FSS_Resid = resid.Sum();
  stats->FSS_Estim = estim.Sum();
  // With a residual sum of 2, a total of 10, n = 6 and p = 2, R squared is 0.8 and the corrected
  // value 1 - (2/4) / (10/5) = 0.75. A total of 0 leaves neither of them finite.
  stats->FR_Squared = 1 - stats->FSS_Resid / stats->FSS_total;
  stats->FCorrected_R_Squared = 1 - (stats->FSS_Resid / (n - p)) / (stats->FSS_total / (n - 1));
  return stats;
}

// The argument acts as the error probability: 0.05 asks for the 0.95 quantile here and for the
// 0.975 quantile in the two-sided version. CalcBand takes the complement, 0.95, for the same
// two-sided quantile.
double TRegression_ResidualStats::CalcCriticalTOneSided(double AConfidenceLevel) const {
  return TQuantile(1 - AConfidenceLevel, FResiduals.Count() - FNrOfVariables);
}

double TRegression_ResidualStats::CalcCriticalTTwoSided(double AConfidenceLevel) const {
  return TQuantile(1 - AConfidenceLevel / 2, FResiduals.Count() - FNrOfVariables);
}

double TRegression_ResidualStats::CalcTTestValue(double AAssumedMean) const {
  return std::sqrt(double(FResiduals.Count())) * (FMean - AAssumedMean) / FStdDev;
}

// True means that the mean of the residuals differs significantly from zero, in either direction.
bool TRegression_ResidualStats::TestMeanZero(double AConfidenceLevel) const {
  return std::fabs(CalcTTestValue(0)) > CalcCriticalTTwoSided(AConfidenceLevel);
}

std::unique_ptr<TRegression_ClassifiedChiSquareStats> TRegression_ResidualStats::CreateChiSquareStats(
    qint32 ABinNum) const {
  return TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(this, ABinNum);
}

// ---- Classified chi-square test -----------------------------------------------------------

std::unique_ptr<TRegression_ClassifiedChiSquareStats> TRegression_ClassifiedChiSquareStats::CreateFromResidualStats(
    const TRegression_ResidualStats* AResidualStats, qint32 ABinCount) {
  if (!AResidualStats || ABinCount <= 0) return nullptr;
  auto chi = std::unique_ptr<TRegression_ClassifiedChiSquareStats>(new TRegression_ClassifiedChiSquareStats());
  const qint32 ne = ABinCount;
  const qint32 n = AResidualStats->Residuals().Count();
  chi->FOwningResidualStats = AResidualStats;
  chi->FBinCount = ne;
  // The factor moves both limits outwards as long as the smallest residual is negative and the
  // largest positive: -2 and 3 become -2.002 and 3.003. The largest residual then lies inside the
  // last bin and not on its edge.
  chi->FBinsMin = AResidualStats->Min() * 1.001;
  chi->FBinsMax = AResidualStats->Max() * 1.001;
  chi->FBinWidth = (chi->FBinsMax - chi->FBinsMin) / ne;
  chi->FErrorBins.Resize(ne);
  chi->FDistriBins.Resize(ne);
  const double mu = AResidualStats->Mean();
  const double sigma = AResidualStats->StdDev();
  const double w = chi->FBinWidth;
  auto phi = [&](double ALimit) { return NormalDistribution((ALimit - mu) / sigma); };
  for (qint32 k = 2; k <= ne - 1; ++k)
    chi->FDistriBins(k) = n * (phi(chi->FBinsMin + k * w) - phi(chi->FBinsMin + (k - 1) * w));
  // The end bins also take the tails beyond the limits, so with two or more bins the expected
  // counts add up to n.
  chi->FDistriBins(1) = n * phi(chi->FBinsMin + w);
  chi->FDistriBins(ne) = n * (1 - phi(chi->FBinsMin + (ne - 1) * w));

  const TVector& e = AResidualStats->Residuals();
  for (qint32 i = 1; i <= n; ++i) {
    // With a lower limit of -2 and a width of 0.5, a residual of -0.8 has position 2.4 and falls
    // into bin 3. The position is bounded while still a double, because a value beyond the range
    // of qint32 cannot be converted.
    const double position = (e(i) - chi->FBinsMin) / w;
    // A zero width (all residuals equal) or a residual far outside puts it at an end.
    qint32 k = std::isfinite(position) ? qint32(std::trunc(qBound(-1.0, position, double(ne)))) + 1 : 1;
    // The bounds -1 and ne become 0 and ne + 1 after the shift to counting from 1; this brings
    // them back to the end bins.
    k = qBound(1, k, ne);
    chi->FErrorBins(k) += 1;
  }
  double sum = 0;
  for (qint32 k = 1; k <= ne; ++k) {
    const double expected = chi->FDistriBins(k);
    // A bin with no expected count is left out, since its term would divide by zero. An expected 5
    // against a counted 3 adds 4/5.
    if (expected != 0) sum += (expected - chi->FErrorBins(k)) * (expected - chi->FErrorBins(k)) / expected;
  }
  chi->FChiSquare = sum;
  return chi;
}

TBinRecord TRegression_ClassifiedChiSquareStats::GetBinRecord(qint32 AIndex) const {
  TBinRecord bin;
  // Bins count from 1: with a lower limit of -2 and a width of 0.5, bin 3 runs from -1 to -0.5
  // around -0.75.
  bin.Left = FBinsMin + (AIndex - 1) * FBinWidth;
  bin.Right = FBinsMin + AIndex * FBinWidth;
  bin.Center = FBinsMin + (AIndex - 0.5) * FBinWidth;
  return bin;
}

double TRegression_ClassifiedChiSquareStats::CalcCriticalChiSquare(double AConfidenceLevel) const {
  // Without an owner the degrees of freedom become -1, for which ChiSquareQuantile answers 0.
  const qint32 n = FOwningResidualStats ? FOwningResidualStats->Residuals().Count() : 0;
  return ChiSquareQuantile(1 - AConfidenceLevel, n - 1);
}

// ---- Prediction statistics ----------------------------------------------------------------

std::unique_ptr<TRegression_PredictionStats> TRegression_PredictionStats::CreateFromRegression(
    TRegression* ARegression) {
  TRegression_ResidualStats* residuals = ARegression ? ARegression->ResidualStatistic() : nullptr;
  if (!residuals) return nullptr;
  auto stats = std::unique_ptr<TRegression_PredictionStats>(new TRegression_PredictionStats());
  stats->FOwningRegression = ARegression;
  const qint32 n = ARegression->NrOfObservations();
  stats->MeanPredictionVariances.Resize(n);
  stats->MeanPredictionErrors.Resize(n);
  stats->SinglePredictionVariances.Resize(n);
  stats->SinglePredictionErrors.Resize(n);
  for (qint32 i = 1; i <= n; ++i) {
    // CovarMat already contains the error variance, so this is the variance of the fitted mean at
    // row i. A single new observation scatters about that mean as well, hence the added term
    // below.
    const double mean = RowQuadraticForm(ARegression->DesignMatrix(), i, residuals->CovarMat());
    stats->MeanPredictionVariances(i) = mean;
    stats->MeanPredictionErrors(i) = std::sqrt(mean);
    stats->SinglePredictionVariances(i) = mean + residuals->EstimatedVariance();
    stats->SinglePredictionErrors(i) = std::sqrt(stats->SinglePredictionVariances(i));
  }
  return stats;
}

void TRegression_PredictionStats::CalcBand(double AConfidenceLevel, const TVector& AErrors, TVector& ABands) const {
  const qint32 n = FOwningRegression->NrOfObservations();
  // The level is the probability inside the band, split evenly over both sides: 0.95 leads to the
  // 0.975 quantile. The results are half widths to be laid above and below the predicted values,
  // not limits. A level of 1 gives half widths of 0, as TQuantile answers 0 for a probability of
  // 1.
  const double t = TQuantile((AConfidenceLevel + 1) / 2, n - FOwningRegression->NrOfVariables());
  ABands.Resize(n);
  for (qint32 i = 1; i <= n; ++i) ABands(i) = t * AErrors(i);
}

void TRegression_PredictionStats::CalcMeanPredictionConfidenceBand(double AConfidenceLevel, TVector& ABands) const {
  CalcBand(AConfidenceLevel, MeanPredictionErrors, ABands);
}

void TRegression_PredictionStats::CalcSinglePredictionConfidenceBand(double AConfidenceLevel,
                                                                     TVector& ABands) const {
  CalcBand(AConfidenceLevel, SinglePredictionErrors, ABands);
}

// ---- Parameter table ------------------------------------------------------------------------

std::unique_ptr<TRegression_ParameterTable> TRegression_ParameterTable::CreateFromRegression(
    TRegression* ARegression) {
  TRegression_ResidualStats* residuals = ARegression ? ARegression->ResidualStatistic() : nullptr;
  if (!residuals) return nullptr;
  auto table = std::unique_ptr<TRegression_ParameterTable>(new TRegression_ParameterTable());
  table->FOwningRegression = ARegression;
  const qint32 p = ARegression->NrOfVariables();
  // This is positive, because residual statistics exist only for n > p.
  const qint32 dof = ARegression->NrOfObservations() - p;
  table->FEstimates = ARegression->Coefficients();
  table->FStandardErrors.Resize(p);
  table->FTStatistics.Resize(p);
  table->FPValues.Resize(p);
  for (qint32 j = 1; j <= p; ++j) {
    const double se = std::sqrt(residuals->CovarMat()(j, j));
    const double t = table->FEstimates(j) / se;
    table->FStandardErrors(j) = se;
    table->FTStatistics(j) = t;
    // Both tails count: if the distribution at |t| is 0.98, the p-value is 0.04. A standard error
    // of zero with a nonzero estimate makes t infinite and the p-value 0.
    table->FPValues(j) = 2 * (1 - TDistribution(std::fabs(t), dof));
  }
  return table;
}

// ---- Analysis of variance ---------------------------------------------------------------------

std::unique_ptr<TRegression_ANOVA> TRegression_ANOVA::CreateFromRegression(TRegression* ARegression) {
  TRegression_ResidualStats* residuals = ARegression ? ARegression->ResidualStatistic() : nullptr;
  if (!residuals) return nullptr;
  auto anova = std::unique_ptr<TRegression_ANOVA>(new TRegression_ANOVA());
  anova->FOwningRegression = ARegression;
  const qint32 n = ARegression->NrOfObservations();
  const qint32 p = ARegression->NrOfVariables();
  anova->FSumOfSquare_Model = residuals->SS_Estim();
  anova->FSumOfSquare_Errors = residuals->SS_Resid();
  anova->FSumOfSquare_Total = residuals->SS_total();
  // One degree belongs to the mean, so p = 3 and n = 10 give 2, 7 and 9, with model and error
  // degrees adding up to the total.
  anova->FDOF_Model = p - 1;
  anova->FDOF_Errors = n - p;
  anova->FDOF_Total = n - 1;
  return anova;
}

double TRegression_ANOVA::MeanSquare_Model() const { return Ratio(FSumOfSquare_Model, FDOF_Model); }
double TRegression_ANOVA::MeanSquare_Errors() const { return Ratio(FSumOfSquare_Errors, FDOF_Errors); }
double TRegression_ANOVA::MeanSquare_Total() const { return Ratio(FSumOfSquare_Total, FDOF_Total); }
// With one variable Ratio returns NaN and F is NaN too. If the error sum is 0 and the model sum is
// not, F is infinite and PValue becomes 0.
double TRegression_ANOVA::FStatistic() const { return MeanSquare_Model() / MeanSquare_Errors(); }

double TRegression_ANOVA::PValue() const {
  const double f = FStatistic();
  if (std::isnan(f)) return NaN;
  return 1 - FDistribution(f, FDOF_Model, FDOF_Errors);
}

// The argument is the cumulative probability itself: 0.95 gives the value that F exceeds with
// probability 0.05, whereas CalcCriticalChiSquare would be given the 0.05.
double TRegression_ANOVA::CalcCriticalFValue(double AProbability) const {
  return FQuantile(AProbability, FDOF_Model, FDOF_Errors);
}
