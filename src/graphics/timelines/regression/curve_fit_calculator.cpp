/*
 * Fits curves such as lines, polynomials, hyperbolas and logarithmic or exponential forms to x/y
 * points by least squares, and reports formula, quality and confidence bands. A CalcFit method
 * resets the state through BeginFit, which loads the points once and runs an analysis of variance
 * for the straight line. The line is then solved from those sums, while the other forms go through
 * a design matrix. Coefficients, fit type and error flag are shared state that Model, the text
 * methods and CalcFitResultTable read, so a fit must run before them.
 */
#include "graphics/timelines/regression/curve_fit_calculator.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/distributions.h"
#include "graphics/timelines/regression/least_squares.h"
#include "model/tables/table.h"

namespace {

// Marks a statistic that has not been or cannot be determined, which keeps it distinct from a real
// result of 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Sxx, Syy and Sxy are plain sums of squared deviations and products about the means. They are not
// divided by the number of points, so they are not variances.
struct TMoments {
  qint32 N = 0;
  double MeanX = 0;
  double MeanY = 0;
  double Sxx = 0;
  double Syy = 0;
  double Sxy = 0;
};

// Takes the means in a first pass and the deviations in a second, which loses fewer digits than
// subtracting large sums of squares. The points (1,2), (2,4), (3,9) give means 2 and 5, Sxx = 2,
// Syy = 26 and Sxy = 7. An empty list returns all zeros and avoids the division by N.
template <class Points>
TMoments CalcMoments(const Points& APoints) {
  TMoments m;
  m.N = qint32(APoints.size());
  if (m.N == 0) return m;
  for (const auto& [x, y] : APoints) {
    m.MeanX += x / m.N;
    m.MeanY += y / m.N;
  }
  for (const auto& [x, y] : APoints) {
    m.Sxx += (x - m.MeanX) * (x - m.MeanX);
    m.Syy += (y - m.MeanY) * (y - m.MeanY);
    m.Sxy += (x - m.MeanX) * (y - m.MeanY);
  }
  return m;
}

// The absolute value of a coefficient with the sign that joins it to the term before.
QString Joined(double ACoeff) {
  return (ACoeff < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + StrFormatFloatShort(std::fabs(ACoeff));
}

// For the first term of a formula: a minus sign is attached directly and a plus sign is omitted.
QString Leading(double ACoeff) {
  return (ACoeff < 0 ? QStringLiteral("-") : QString()) + StrFormatFloatShort(std::fabs(ACoeff));
}

}  // namespace

// Sorts by ascending x and keeps points with equal x in their given order. Both branches must give
// the same order, NaN last and -0 equal to 0, or results would depend on the number of points.
void SortPointsByX(std::vector<std::pair<double, double>>& APoints) {
  const size_t n = APoints.size();
  if (n < 1024) {
    std::stable_sort(APoints.begin(), APoints.end(), [](const auto& A, const auto& B) {
      // A plain A < B is false for NaN on either side, which would break the ordering that
      // stable_sort requires. This form ranks NaN after all numbers and treats two NaN as equal.
      return !std::isnan(A.first) && (std::isnan(B.first) || A.first < B.first);
    });
    return;
  }
  // A key per point that orders as x does, all zeros alike and no number above all;
  // radix passes over 16 bits each keep equal keys in their order.
  struct TKeyed {
    // The 32-bit index and the 32-bit counters below limit this branch to fewer than 2^32 points.
    quint64 Key;
    quint32 Index;
  };
  std::vector<TKeyed> keyed(n), swap(n);
  for (size_t i = 0; i < n; ++i) {
    const double x = APoints[i].first;
    const quint64 bits = std::bit_cast<quint64>(x);
    // Unsigned order of the raw bits is right for positive doubles but reversed for negative ones.
    // Inverting the negatives and setting the top bit of the rest repairs this: -2 becomes
    // 0x3FFF..., -1 becomes 0x400F..., 0 becomes 0x8000... and 1 becomes 0xBFF0....
    const quint64 key = std::isnan(x) ? ~quint64(0) : x == 0 ? quint64(1) << 63 : (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
    keyed[i] = {key, quint32(i)};
  }
  std::vector<quint32> counts(65536);
  for (int shift = 0; shift < 64; shift += 16) {
    std::fill(counts.begin(), counts.end(), 0);
    for (const TKeyed& k : keyed) ++counts[(k.Key >> shift) & 0xffff];
    if (counts[(keyed[0].Key >> shift) & 0xffff] == n) continue;  // one digit for all: nothing moves
    quint32 sum = 0;
    // Turns the counts into start positions: 2, 0, 3 become 0, 2, 2. The next loop places each key
    // at its digit's position and advances it, and going forward through the keys is what keeps
    // equal ones in order.
    for (quint32& c : counts) sum += std::exchange(c, sum);
    for (const TKeyed& k : keyed) swap[counts[(k.Key >> shift) & 0xffff]++] = k;
    keyed.swap(swap);
  }
  std::vector<std::pair<double, double>> sorted(n);
  // The points themselves are moved once, after the passes have worked on the small keys.
  for (size_t i = 0; i < n; ++i) sorted[i] = APoints[keyed[i].Index];
  APoints = std::move(sorted);
}

TCurveFitCalculator::TCurveFitCalculator(TVClass_Table* ATable, qint32 AFieldIndexX, qint32 AFieldIndexY,
                                         bool AUseXRange, double AXStart, double AXEnd)
    : FFitQuality(NaN),
      FInputTable(ATable),
      FFieldIdx_X(AFieldIndexX),
      FFieldIdx_Y(AFieldIndexY),
      FUseXRange(AUseXRange),
      FXStart(AXStart),
      FXEnd(AXEnd),
      FSSE(NaN),
      FSSR(NaN),
      FSST(NaN),
      FMSE(NaN),
      FMSR(NaN),
      FFStat(NaN),
      FRedidSqrSum(NaN),
      FStdErrSum(NaN) {}

// The null table makes LoadPoints use the given points. With ASorted true the order is taken on
// trust from the caller and not checked.
TCurveFitCalculator::TCurveFitCalculator(std::vector<std::pair<double, double>> APoints, bool ASorted)
    : TCurveFitCalculator(nullptr, 0, 1, false, 0, 0) {
  // Sorted by the number once, which is what sorting a table's x column by its text amounts to.
  // Points without a number go last; they are skipped when read.
  if (!ASorted) SortPointsByX(APoints);
  FGivenPoints = std::move(APoints);
}

// An index outside the current fit gives NaN, so callers may ask for a coefficient that the curve
// type does not have.
double TCurveFitCalculator::GetResultCoeff(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < qint32(FResultCoeffs.size()) ? FResultCoeffs[size_t(AIndex)] : NaN;
}

// The type must be set before LoadPoints, which chooses its transformation by it. Points are
// loaded only while FPoints is empty, so later fits on the same object reuse the set with the
// range filter and transformation of the first load.
void TCurveFitCalculator::BeginFit(TCurveFitType AType, qint32 ACoeffCount) {
  FResultCoeffs.assign(size_t(ACoeffCount), 0.0);
  FCoeffCount = ACoeffCount;
  FFitType = AType;
  FLineFitted = false;
  FFitError = false;
  FFitErrorMsg.clear();
  FNearSingular = false;
  if (FPoints.empty()) LoadPoints();
}

std::vector<std::pair<double, double>> TCurveFitCalculator::ReadInputTable() const {
  std::vector<std::pair<double, double>> points;
  FInputTable->SortBySingleField(0, QLatin1Char('N'));
  points.reserve(size_t(FInputTable->GetRecordCount()));
  for (qint32 r = 0; r < FInputTable->GetRecordCount(); ++r) {
    const TVClass_Record* record = FInputTable->GetRecord(r);
    points.emplace_back(record->GetValueReal(FFieldIdx_X), record->GetValueReal(FFieldIdx_Y));
  }
  return points;
}

// Fills FPoints with the values to be fitted and, for the two transformed types, FValueY with the
// entered y at the same positions. With nothing to read FPoints stays empty, and the fit then
// reports too few points.
void TCurveFitCalculator::LoadPoints() {
  if (!FInputTable && FGivenPoints.empty()) return;
  const bool transformed = FFitType == cft_LogFit2 || FFitType == cft_Exponential2;
  // Given points that are all numbers, for a fit that takes them as they are, are the
  // entered points themselves.
  if (!FInputTable && !FUseXRange && !transformed &&
      std::none_of(FGivenPoints.begin(), FGivenPoints.end(),
                   [](const auto& APoint) { return std::isnan(APoint.first) || std::isnan(APoint.second); })) {
    // Moving avoids a copy of the whole list. FGivenPoints is empty afterwards, which does no harm
    // because FPoints is now filled and BeginFit does not load again.
    FPoints = std::move(FGivenPoints);
    FGivenPoints.clear();
    FValueY.clear();
    CalcAnova();
    return;
  }
  std::vector<std::pair<double, double>> read;
  if (FInputTable) read = ReadInputTable();
  const std::vector<std::pair<double, double>>& points = FInputTable ? read : FGivenPoints;
  // Written in place and cut to the points entered: no growth check per point.
  FPoints.resize(points.size());
  FValueY.resize(transformed ? points.size() : 0);
  TPoint* out = FPoints.data();
  double* valueY = FValueY.data();
  for (const auto& [x, y] : points) {
    // Both ends of the range belong to it. A NaN x passes this test, as comparisons with it are
    // false, and is dropped by the next one.
    if (FUseXRange && (x < FXStart || x > FXEnd)) continue;
    // Points without a number cannot be fitted.
    if (std::isnan(x) || std::isnan(y)) continue;
    // The transformed types are fitted as straight lines: one through e^y, the other through ln y.
    // An entered y of 1 is stored as 0 for the latter, and y values of 0 or below are left out
    // because they have no logarithm.
    switch (FFitType) {
      case cft_LogFit2:
        *out++ = {x, std::exp(y)};
        *valueY++ = y;
        break;
      case cft_Exponential2:
        if (y <= 0) continue;
        *out++ = {x, std::log(y)};
        *valueY++ = y;
        break;
      default:
        *out++ = {x, y};
    }
  }
  FPoints.resize(size_t(out - FPoints.data()));
  if (transformed) FValueY.resize(FPoints.size());
  if (!FPoints.empty()) CalcAnova();
}

// Describes the straight line through FPoints, whatever curve type is being fitted. For (1,2),
// (2,4), (3,9) the slope is 7 / 2 = 3.5, the residuals are 0.5, -1 and 0.5, so SSE = 1.5, SSR =
// 24.5 and F = 24.5 / 1.5, about 16.3. The means and sums are stored before the early return,
// since FitLineFromSums needs them for two points as well.
void TCurveFitCalculator::CalcAnova() {
  const TMoments m = CalcMoments(FPoints);
  FMeanX = m.MeanX;
  FMeanY = m.MeanY;
  FSxx = m.Sxx;
  FSxy = m.Sxy;
  FSyy = m.Syy;
  Fdfreg = 1;
  Fdftotal = m.N - 1;
  Fdfres = m.N - 2;
  // Without residual degrees of freedom or spread in x the line is not determined.
  if (m.N < 3 || m.Sxx == 0) return;
  const double slope = m.Sxy / m.Sxx;
  double sse = 0;
  for (const auto& [x, y] : FPoints) {
    const double e = y - (m.MeanY + slope * (x - m.MeanX));
    sse += e * e;
  }
  FSST = m.Syy;
  FSSE = sse;
  FSSR = slope * m.Sxy;
  FMSE = FSSE / Fdfres;
  FMSR = FSSR / Fdfreg;
  // Testing FMSR first gives 0 for a flat line even when the residuals are 0 too. An exact sloping
  // line gets a large fixed value instead of a division by zero.
  if (FMSR == 0)
    FFStat = 0;
  else if (FMSE == 0)
    FFStat = 1e10;
  else
    FFStat = FMSR / FMSE;
}

// Zeroes the coefficients but keeps their number, so partial results cannot pass for a curve.
// Readers have to check FFitError, because zeros are also valid coefficients.
void TCurveFitCalculator::SetFitError(const QString& AMessage) {
  FFitError = true;
  FFitErrorMsg = AMessage;
  std::fill(FResultCoeffs.begin(), FResultCoeffs.end(), 0.0);
}

// Needs the sums that CalcAnova stored for the same FPoints. It solves the line without building a
// matrix.
void TCurveFitCalculator::FitLineFromSums() {
  const qint32 n = qint32(FPoints.size());
  if (n < 2) {
    SetFitError(QStringLiteral("The curve fit needs at least %1 points; %2 were given.").arg(2).arg(n));
    return;
  }
  // The rank test of the least-squares solve on the (x, 1) columns scaled to unit length:
  // their second pivot, sqrt(Sxx / sum x^2), within twice the rounding of the first.
  constexpr double eps = std::numeric_limits<double>::epsilon();
  // Recovers the sum of x^2 from the stored values: for x = 1, 2, 3 it is 2 + 3 * 2 * 2 = 14. The
  // negated comparison below also counts a NaN as singular.
  const double sumSquares = FSxx + n * FMeanX * FMeanX;
  FNearSingular = !(FSxx > 4 * eps * eps * sumSquares);
  if (FNearSingular) {
    SetFitError(QStringLiteral("The points do not determine the curve (the system of equations is singular)."));
    return;
  }
  // The line of one regressor: slope Sxy / Sxx through the means.
  const double slope = FSxy / FSxx;
  FResultCoeffs[0] = FMeanY - slope * FMeanX;
  FResultCoeffs[1] = slope;
  // Quality: the share of the variance of the entered y that the line explains; the analysis
  // of variance summed this line's squared residuals from three points on.
  double ssResid = FSSE;
  // With two points CalcAnova returned before setting FSSE, so the residuals are summed here.
  if (n < 3) {
    ssResid = 0;
    for (const auto& [x, y] : FPoints) {
      const double e = y - (FMeanY + slope * (x - FMeanX));
      ssResid += e * e;
    }
  }
  // With SSE = 1.5 and Syy = 26 the quality is about 0.94. If all y are equal there is no variance
  // to explain, and the quality is set to 1.
  FFitQuality = FSyy > 0 ? 1 - ssResid / FSyy : 1;
}

// Fits y = c0 + c1 * t + c2 * t^2 and so on, where t is x passed through the chosen basis. The
// problem stays linear in the coefficients, so one solver serves all these curve types.
void TCurveFitCalculator::FitLinearModel(TBasis ABasis, bool AAcceptNearSingular) {
  const qint32 n = qint32(FPoints.size());
  const qint32 p = FCoeffCount;
  if (n < p) {
    SetFitError(QStringLiteral("The curve fit needs at least %1 points; %2 were given.").arg(p).arg(n));
    return;
  }
  TMatrix x(p, n);
  TVector y(n);
  // Column c (0-based) of the design matrix starts at x.Data() + c * n.
  double* const columns = x.Data();
  double* const ys = y.Data();
  const size_t rows = size_t(n);
  const auto Term = [ABasis](double AX) {
    switch (ABasis) {
      case TBasis::Power: return AX;
      case TBasis::Reciprocal: return 1 / AX;
      case TBasis::Logarithm: return std::log(AX);
      case TBasis::Exponent: return std::exp(AX);
    }
    return 0.0;
  };
  for (size_t i = 0; i < rows; ++i) {
    const double term = Term(FPoints[i].first);
    // Catches 1/0, the logarithm of 0 or a negative number, and an overflowing exponential before
    // they reach the solver. One such point fails the whole fit rather than being skipped.
    if (!std::isfinite(term)) {
      SetFitError(ABasis == TBasis::Reciprocal  ? QStringLiteral("A hyperbolic fit cannot use x = 0.")
                  : ABasis == TBasis::Logarithm ? QStringLiteral("A logarithmic fit needs x values above 0.")
                                                : QStringLiteral("The x values are out of range for this curve fit."));
      return;
    }
    // Row i holds the powers from 0 upwards: t = 2 with three coefficients gives 1, 2, 4.
    double power = 1;
    for (size_t c = 0; c < size_t(p); ++c) {
      columns[c * rows + i] = power;
      power *= term;
    }
    ys[i] = FPoints[i].second;
  }
  // The design matrix goes into the solve; the quality below makes its rows again.
  const TLeastSquaresResult solved = SolveLeastSquaresInPlace(x, y, false);
  FNearSingular = !solved.FullRank;
  if (FNearSingular && !AAcceptNearSingular) {
    SetFitError(QStringLiteral("The points do not determine the curve (the system of equations is singular)."));
    return;
  }
  // The solver numbers coefficients from 1, the results from 0, so index k holds the factor of
  // t^k.
  for (qint32 c = 1; c <= p; ++c) FResultCoeffs[size_t(c - 1)] = solved.Coefficients(c);

  // Quality: the share of the variance of the entered y that the fit explains. The mean
  // of the entered y is the one the analysis of variance took over the same points.
  const double yMean = FMeanY;
  double ssTotal = 0, ssResid = 0;
  const double* const coeffs = FResultCoeffs.data();
  for (size_t i = 0; i < rows; ++i) {
    const double term = Term(FPoints[i].first);
    double fitted = 0, power = 1;
    for (size_t c = 0; c < size_t(p); ++c) {
      fitted += power * coeffs[c];
      power *= term;
    }
    ssResid += (ys[i] - fitted) * (ys[i] - fitted);
    ssTotal += (ys[i] - yMean) * (ys[i] - yMean);
  }
  FFitQuality = ssTotal > 0 ? 1 - ssResid / ssTotal : 1;
}

// A repeated call returns at once. Any other fit clears the flag in BeginFit, because it
// overwrites the shared coefficients.
void TCurveFitCalculator::CalcFit_Linear() {
  if (FLineFitted) return;
  BeginFit(cft_LinearFit, 2);
  FitLineFromSums();
  FLineFitted = true;
}

void TCurveFitCalculator::CalcFit_Parabol() {
  BeginFit(cft_ParabolFit, 3);
  FitLinearModel(TBasis::Power, false);
}

void TCurveFitCalculator::CalcFit_Hyperbol() {
  BeginFit(cft_HyperbolFit, 2);
  FitLinearModel(TBasis::Reciprocal, false);
}

void TCurveFitCalculator::CalcFit_Log() {
  BeginFit(cft_LogFit, 2);
  FitLinearModel(TBasis::Logarithm, false);
}

void TCurveFitCalculator::CalcFit_Exponential() {
  BeginFit(cft_Exponential, 2);
  FitLinearModel(TBasis::Exponent, false);
}

// LoadPoints stores ln y for this type, so a straight line is fitted to the logarithms and Model
// applies the exponential to get back to y.
void TCurveFitCalculator::CalcFit_ExponentialWithNegValues() {
  BeginFit(cft_Exponential2, 2);
  FitLinearModel(TBasis::Power, false);
}

void TCurveFitCalculator::CalcFit_Polynom(quint8 AGrade) {
  // A polynomial of degree 3 has four coefficients and needs at least four points.
  BeginFit(cft_PolyFit, AGrade + 1);
  // A near-singular polynomial keeps its basic solution.
  FitLinearModel(TBasis::Power, true);
}

// Evaluates the last fit at AX, for the transformed types in the scale of the entered y. It does
// not look at FFitError.
double TCurveFitCalculator::Model(double AX) const {
  const double c0 = GetResultCoeff(0);
  const double c1 = GetResultCoeff(1);
  switch (FFitType) {
    case cft_LinearFit:
    case cft_ParabolFit:
    case cft_PolyFit: {
      double sum = 0;
      // Horner's scheme, from the highest power down: coefficients 1, 2, 3 at x = 2 give 3, then
      // 8, then 17.
      for (qint32 k = FCoeffCount - 1; k >= 0; --k) sum = sum * AX + FResultCoeffs[size_t(k)];
      return sum;
    }
    case cft_HyperbolFit: return c0 + c1 / AX;
    case cft_LogFit: return c0 + c1 * std::log(AX);
    case cft_Exponential: return c0 + c1 * std::exp(AX);
    case cft_LogFit2: {
      const double v = c0 + c1 * AX;
      // A negative v has no logarithm, so the curve is continued with the mirrored value. At v = 0
      // the result is infinite, and CalcFitResultTable leaves such a y out.
      return v >= 0 ? std::log(v) : -std::log(-v);
    }
    case cft_Exponential2: return std::exp(c0 + c1 * AX);
  }
  return NaN;
}

// Writes the highest power first, while coefficients are stored lowest first. After a failed fit
// the error message takes the formula's place, and the two transformed types have no formula text.
QString TCurveFitCalculator::Text_Formula() const {
  if (FFitError) return FFitErrorMsg;
  const auto c = [this](qint32 k) { return GetResultCoeff(k); };
  QString text = QStringLiteral("y = ");
  switch (FFitType) {
    case cft_LinearFit: return text + Leading(c(1)) + "x" + Joined(c(0));
    case cft_ParabolFit: return text + Leading(c(2)) + QStringLiteral("x²") + Joined(c(1)) + "x" + Joined(c(0));
    case cft_PolyFit: {
      const qint32 m = FCoeffCount - 1;
      if (m < 1) return text + Leading(c(0));
      // For degree 1 this loop does not run, so the x term becomes the leading one and must be
      // written without a joining sign.
      for (qint32 k = m; k >= 2; --k) text += (k == m ? Leading(c(k)) : Joined(c(k))) + "x^" + QString::number(k);
      return text + (m == 1 ? Leading(c(1)) : Joined(c(1))) + "x" + Joined(c(0));
    }
    case cft_HyperbolFit: return text + Leading(c(1)) + "/x" + Joined(c(0));
    case cft_LogFit: return text + Leading(c(1)) + " * ln(x)" + Joined(c(0));
    case cft_Exponential: return text + Leading(c(1)) + " e^x" + Joined(c(0));
    case cft_LogFit2:
    case cft_Exponential2: return QString();
  }
  return QString();
}

// Correlates the values in FPoints, which are the transformed ones for the transformed types.
// Moments of 2, 26 and 7 give 7 / sqrt(52), about 0.97. Too few points or no spread in x or y give
// 0 instead of a division by zero.
QString TCurveFitCalculator::Text_CorrCoeff() const {
  const TMoments m = CalcMoments(FPoints);
  const double r = (m.N < 3 || m.Sxx == 0 || m.Syy == 0) ? 0 : m.Sxy / std::sqrt(m.Sxx * m.Syy);
  return GetMsgText(8467) + " = " + StrFormatFloatShort(r);
}

QString TCurveFitCalculator::Text_FitQuality() const { return "Fit = " + StrFormatFloatShort(FFitQuality); }

QString TCurveFitCalculator::Text_FStatistic() const { return GetMsgText(8545) + " = " + StrFormatFloatShort(FFStat); }

// Writes one curve record per fitted point and derives the bands around the curve from it.
// AVisualResults may be null, in which case the curve and the two stored sums are still produced.
void TCurveFitCalculator::CalcFitResultTable(TVClass_Table* ATable, TVClass_CurveVisualResults* AVisualResults) {
  if (!ATable) return;
  ATable->ClearRecords();
  if (FPoints.empty()) return;

  const qint32 n = qint32(FPoints.size());
  double meanX = 0;
  for (const TPoint& p : FPoints) meanX += p.first / n;
  double sxx = 0, ssRes = 0;
  // A failed fit draws no curve: its zero coefficients would be a wrong line.
  if (!FFitError) {
    for (size_t i = 0; i < FPoints.size(); ++i) {
      const double x = FPoints[i].first;
      const double fx = Model(x);
      TVClass_Record* record = ATable->AppendRecord();
      record->SetValueReal(0, x);
      // Where the model has no finite value the record keeps its x without a y, and the point does
      // not count in the sums.
      if (std::isfinite(fx)) {
        record->SetValueReal(1, fx);
        sxx += (x - meanX) * (x - meanX);
        // The residual in the curve's own scale, also for the transformed types.
        ssRes += (ValueY(i) - fx) * (ValueY(i) - fx);
      }
    }
  }
  // This is the root of the summed squared x deviations, not of the residuals.
  FRedidSqrSum = std::sqrt(sxx);
  // Two degrees of freedom are used up, whatever number of coefficients the fit had. The t
  // quantile below uses the same n - 2.
  FStdErrSum = n > 2 ? std::sqrt(ssRes / (n - 2)) : NaN;
  // Fewer than three points or no spread in x leave the band formulas undefined.
  const bool bandsDefined = !FFitError && n > 2 && sxx > 0;

  // Standard deviation of the entered y about their mean, independent of the fitted curve. The
  // Kestel mode is the one that uses it.
  double sy = 0;
  if (n > 2) {
    double meanY = 0;
    for (size_t i = 0; i < FPoints.size(); ++i) meanY += ValueY(i) / n;
    for (size_t i = 0; i < FPoints.size(); ++i) sy += (ValueY(i) - meanY) * (ValueY(i) - meanY);
    sy = std::sqrt(sy / (n - 1));
  }

  if (!AVisualResults) return;
  for (qint32 v = 0; v < AVisualResults->Count(); ++v) {
    TVClass_CurveVisualResult* visual = AVisualResults->CurveVisualResult(v);
    if (!visual) continue;
    const double level = visual->LevelValue();
    const TCalculationMode mode = visual->CalculationMode();
    // Both quantiles are two-sided: a level of 0.95 asks for the 0.975 quantile, leaving 0.025 on
    // either side.
    const double t = TQuantile((1 + level) / 2, n - 2);
    const double z = NormalQuantile(1 - (1 - level) / 2);
    // The Kestel width is the same at every x. The confidence band is narrowest at the mean of x
    // and widens away from it. The prediction band adds 1 under the root for the scatter of a
    // single new value, so it is the wider of the two.
    const auto halfWidth = [&](double x) {
      switch (mode) {
        case clm_ConfidenceKestel: return z * sy / std::sqrt(double(n));
        case clm_ConfidenceBand: return t * FStdErrSum * std::sqrt(1.0 / n + (x - meanX) * (x - meanX) / sxx);
        case clm_PredictionBand: return t * FStdErrSum * std::sqrt(1 + 1.0 / n + (x - meanX) * (x - meanX) / sxx);
        case clm_ToleranceBand: return 0.0;
      }
      return 0.0;
    };
    TVClass_Table* high = visual->ShowHighBand() ? visual->TABLE_HighBand() : nullptr;
    TVClass_Table* low = visual->ShowLowBand() ? visual->TABLE_LowBand() : nullptr;
    // Clearing happens before the check for defined bands, so an old band does not remain beside a
    // curve it no longer belongs to. A band that is switched off is null here and its table is
    // left untouched.
    if (high) high->ClearRecords();
    if (low) low->ClearRecords();
    if (!bandsDefined) continue;
    for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
      const TVClass_Record* curve = ATable->GetRecord(r);
      const double x = curve->GetValueReal(0);
      const double y = curve->GetValueReal(1);
      const double h = halfWidth(x);
      // The same half width is added for the upper band and subtracted for the lower one, so both
      // lie symmetrically about the curve.
      for (auto [band, sign] : {std::pair{high, 1.0}, std::pair{low, -1.0}}) {
        if (!band) continue;
        TVClass_Record* record = band->AppendRecord();
        record->SetValueReal(0, x);
        record->SetValueReal(1, y + sign * h);
      }
    }
  }
}
