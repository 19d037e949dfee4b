/*
 * Turns an array of doubles into summary statistics, with a second set computed after outliers are
 * dropped and a mean weighted by position. CalcValueStatistics drives the work: extremes, sum and
 * moments come first, because the later steps read the mean, deviation or sum already stored in
 * the result record. Helpers raise EVardokError on a failed calculation, and the driver turns that
 * into HasException while keeping the fields filled before. The record must be reset before each
 * run, since some fields are written only when their step runs and the excluded indexes are
 * appended.
 */
#include "core/statistics.h"

#include <QDate>
#include <array>
#include <cmath>
#include <span>

#include "core/kahan_sum.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"

namespace {

// GOST 20522 Student's t, one-sided, by row (K) and confidence level.
struct TGostTRow {
  // Rows must stay in ascending K for the lookup in GostStudentT.
  qint32 K;
  TAlphaResults T;
};
constexpr TGostTRow kGostT[] = {
    {3, {1.25, 1.64, 2.35, 3.18, 3.45, 4.54}},  {4, {1.19, 1.53, 2.13, 2.78, 3.02, 3.75}},
    {5, {1.16, 1.48, 2.01, 2.57, 2.74, 3.36}},  {6, {1.13, 1.44, 1.94, 2.45, 2.63, 3.14}},
    {7, {1.12, 1.41, 1.90, 2.37, 2.54, 3.00}},  {8, {1.11, 1.40, 1.86, 2.31, 2.49, 2.90}},
    {9, {1.10, 1.38, 1.83, 2.26, 2.44, 2.82}},  {10, {1.10, 1.37, 1.81, 2.23, 2.40, 2.76}},
    {11, {1.09, 1.36, 1.80, 2.20, 2.36, 2.72}}, {12, {1.08, 1.36, 1.78, 2.18, 2.33, 2.68}},
    {13, {1.08, 1.35, 1.77, 2.16, 2.30, 2.65}}, {14, {1.08, 1.34, 1.76, 2.15, 2.28, 2.62}},
    {15, {1.07, 1.34, 1.75, 2.13, 2.27, 2.60}}, {16, {1.07, 1.34, 1.75, 2.12, 2.26, 2.58}},
    {17, {1.07, 1.33, 1.74, 2.11, 2.25, 2.57}}, {18, {1.07, 1.33, 1.73, 2.10, 2.24, 2.55}},
    {19, {1.07, 1.33, 1.73, 2.09, 2.23, 2.54}}, {20, {1.06, 1.32, 1.72, 2.09, 2.22, 2.53}},
    {25, {1.06, 1.32, 1.71, 2.06, 2.19, 2.49}}, {30, {1.05, 1.31, 1.70, 2.04, 2.17, 2.46}},
    {40, {1.05, 1.30, 1.68, 2.02, 2.14, 2.42}}, {60, {1.05, 1.30, 1.67, 2.00, 2.12, 2.39}},
};

// Outlier criterion for n = 3 .. 50.
constexpr double kGostNu[] = {
    1.41, 1.71, 1.92, 2.07, 2.18, 2.27, 2.35, 2.41, 2.47, 2.52, 2.56, 2.60,
    2.64, 2.67, 2.70, 2.73, 2.75, 2.78, 2.80, 2.82, 2.84, 2.86, 2.88, 2.90,
    2.91, 2.93, 2.94, 2.96, 2.97, 2.98, 3.00, 3.01, 3.02, 3.03, 3.04, 3.05,
    3.06, 3.07, 3.08, 3.09, 3.10, 3.11, 3.12, 3.13, 3.14, 3.14, 3.15, 3.16,
};

// The platform's arithmetic traps as explicit checks.
[[noreturn]] void RaiseDivisionByZero() {
  throw EVardokError::CreateStr(QStringLiteral("Floating point division by zero"));
}
[[noreturn]] void RaiseInvalidOperation() {
  throw EVardokError::CreateStr(QStringLiteral("Invalid floating point operation"));
}
// Floating point division and square root yield infinity or NaN instead of stopping, so callers
// pass a result through this check to turn it into an exception. An overflow such as 1e300 /
// 1e-300 ends here too.
double CheckedResult(double v) {
  if (!std::isfinite(v)) RaiseInvalidOperation();
  return v;
}
double Divide(double a, double b) {
  if (b == 0.0) RaiseDivisionByZero();
  return CheckedResult(a / b);
}

// The eight plain statistics of one value set.
struct TBasicStatistics {
  double Min = 0, Max = 0, Sum = 0, Mean = 0, Median = 0, StdDev = 0, Variance = 0,
         VarianceCoefficient = 0;
};

// Extremes and sum of a non-empty value set; no check, so a failure later on keeps them.
void CalcExtremesAndSum(std::span<const double> v, TBasicStatistics& s) {
  s.Min = s.Max = v[0];
  TKahanSum sum;
  for (double x : v) {
    if (CompareReals(x, s.Min) < 0) s.Min = x;
    if (CompareReals(x, s.Max) > 0) s.Max = x;
    sum.Add(x);
  }
  s.Sum = sum.Sum();
}

// Mean, median, standard deviation, variance and coefficient of variation; each
// field is set only once its value is known to be a number, and the first failure
// raises.
void CalcMoments(std::span<const double> v, TBasicStatistics& s) {
  const auto n = static_cast<double>(v.size());
  s.Mean = Divide(s.Sum, n);
  s.Median = CalcRealArrayMedian(v);
  // One value has no spread and n - 1 would be 0, so the deviation is 0 and the variance and
  // coefficient keep their initial 0.
  if (v.size() < 2) {
    s.StdDev = 0.0;
    return;
  }
  TKahanSum squares;
  for (double x : v) squares.Add((x - s.Mean) * (x - s.Mean));
  // Sample variance with n - 1 as divisor: 2, 4, 6 have mean 4 and squares 4 + 0 + 4 = 8, so the
  // variance is 8 / 2 = 4, the deviation 2 and the coefficient 2 / 4 = 0.5.
  const double variance = Divide(squares.Sum(), n - 1.0);
  s.StdDev = CheckedResult(std::sqrt(variance));
  s.Variance = variance;
  if (CompareReals(s.Mean, 0.0) != 0) s.VarianceCoefficient = Divide(s.StdDev, s.Mean);
}

// CalcMoments without raising: false after a failure, with the fields set so far.
bool TryCalcMoments(std::span<const double> v, TBasicStatistics& s) {
  try {
    CalcMoments(v, s);
    return true;
  } catch (const EVardokError&) {
    return false;
  }
}

// Where the eight plain statistics of one value set go in the results.
using TResultField = double TSummaryStatisticResults::*;
struct TBasicResultFields {
  TResultField Min, Max, Sum, Mean, Median, StdDev, Variance, VarianceCoefficient;
  // The order is the same for both field sets, so CalcConfidenceStatistics can copy one onto the
  // other by index.
  std::array<TResultField, 8> All() const {
    return {Min, Max, Sum, Mean, Median, StdDev, Variance, VarianceCoefficient};
  }
};
using TSR = TSummaryStatisticResults;
constexpr TBasicResultFields kAllValueFields{&TSR::Res_Min,    &TSR::Res_Max,
                                             &TSR::Res_Sum,    &TSR::Res_Mean,
                                             &TSR::Res_Median, &TSR::Res_StdDev,
                                             &TSR::Res_Variance, &TSR::Res_VarianceCoefficient};
constexpr TBasicResultFields kConfidenceFields{
    &TSR::ResConf_Min,    &TSR::ResConf_Max,    &TSR::ResConf_Sum,
    &TSR::ResConf_Mean,   &TSR::ResConf_Median, &TSR::ResConf_StdDev,
    &TSR::ResConf_Variance, &TSR::ResConf_VarianceCoefficient};

// The plain statistics of a non-empty value set into F; false after a failure of
// the moments, with the fields known so far.
bool CalcBasicStatistics(std::span<const double> v, TSummaryStatisticResults& R,
                         const TBasicResultFields& F) {
  // Starts with zeros, so after a failure the moments that were not reached are written as 0.
  TBasicStatistics s;
  CalcExtremesAndSum(v, s);
  R.*F.Min = s.Min;
  R.*F.Max = s.Max;
  R.*F.Sum = s.Sum;
  const bool ok = TryCalcMoments(v, s);
  R.*F.Mean = s.Mean;
  R.*F.Median = s.Median;
  R.*F.StdDev = s.StdDev;
  R.*F.Variance = s.Variance;
  R.*F.VarianceCoefficient = s.VarianceCoefficient;
  return ok;
}

void CalcConfidenceStatistics(const TVD_ValueArray& values, TSummaryStatisticResults& R) {
  const qint32 n = static_cast<qint32>(values.size());
  // Below three values there is no outlier criterion: it would be 0 and drop every value that
  // differs from the mean, for 1 and 3 both. The plain statistics are copied instead and nothing
  // is excluded.
  if (n < 3) {
    R.ResConf_Count = R.Res_Count;
    const auto from = kAllValueFields.All();
    const auto to = kConfidenceFields.All();
    for (size_t i = 0; i < from.size(); ++i) R.*to[i] = R.*from[i];
    R.ResConf_PAlpha = R.Res_PAlpha;
    return;
  }
  // Half-width of the band around the mean. With 10 values and a deviation of 2 it is 2.41 * 2 =
  // 4.82, so around a mean of 20 the value 25 is excluded and 24.5 kept.
  const double limit = GostOutlierCriterion(n) * R.Res_StdDev;
  std::vector<double> kept;
  kept.reserve(values.size());
  for (qint32 i = 0; i < n; ++i) {
    const double x = values[static_cast<size_t>(i)];
    // The comparison is strict, so a value exactly on the limit is kept. Exclusion is a single
    // pass: the mean and deviation of the full set are used and not taken again after a removal.
    if (limit < std::fabs(R.Res_Mean - x))
      R.RemovedConfidenceValues.push_back(i);
    else
      kept.push_back(x);
  }
  R.ResConf_Count = static_cast<qint32>(kept.size());
  if (kept.empty()) return;
  // The false result becomes an exception, so the confidence values are not computed from partial
  // moments and CalcValueStatistics sets HasException.
  if (!CalcBasicStatistics(kept, R, kConfidenceFields)) RaiseInvalidOperation();
  CalcGostConfidence(R.ResConf_Count, R.ResConf_Mean, R.ResConf_VarianceCoefficient,
                     R.ResConf_PAlpha, R.ResConf_Yg, R.ResConf_GroundX);
}

double DaysSince18991230(int year, int month, int day) {
  return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

}  // namespace

// Takes the nearest row at or below K without interpolating: K = 27 uses the row for 25, and K
// above 60 the row for 60. K below 3 falls back to the first row.
double GostStudentT(qint32 K, TAlphaTypes Alpha) {
  const TGostTRow* row = &kGostT[0];
  for (const TGostTRow& r : kGostT)
    if (r.K <= K) row = &r;
  return row->T[Alpha];
}

double GostOutlierCriterion(qint32 N) {
  if (N < 3) return 0.0;
  if (N > 50) return 3.16;
  // The table starts at n = 3, so 10 values read index 7, which is 2.41. The two checks above keep
  // the index within 0 to 47.
  return kGostNu[N - 3];
}

void TSummaryStatisticResults::ResetValues() {
  HasException = false;
  Res_Count = 0;
  Res_Min = Res_Max = Res_Sum = Res_Mean = Res_Median = Res_StdDev = Res_Variance =
      Res_VarianceCoefficient = 0;
  NRes_Min = NRes_Max = NRes_Sum = NRes_Mean = NRes_Median = NRes_StdDev = NRes_Variance =
      NRes_VarianceCoefficient = 0;
  Res_PAlpha.fill(0);
  Res_Yg.fill(0);
  Res_GroundX.fill(0);
  ResConf_Count = 0;
  ResConf_Min = ResConf_Max = ResConf_Sum = ResConf_Mean = ResConf_Median = ResConf_StdDev =
      ResConf_Variance = ResConf_VarianceCoefficient = 0;
  ResConf_PAlpha.fill(0);
  ResConf_Yg.fill(0);
  ResConf_GroundX.fill(0);
  RemovedConfidenceValues.clear();
  WeightedAvarageX.clear();
  Res_WeightedAvarage = NRes_WeightedAvarage = 0;
  SerieMinX = SerieMaxX = NSerieMinX = NSerieMaxX = 0;
  FirstValue = LastValue = 0;
  MinValueDate = MaxValueDate = 0;
  // Starting at 0 would mean 1899-12-30, and no later date could replace that as the first one.
  FirstValueDate = DaysSince18991230(9999, 1, 1);
  LastValueDate = DaysSince18991230(1000, 1, 1);
}

QString TSummaryStatisticResults::GetCalculatedValue(const QString& AName) const {
  const QString name = AName.toUpper();  // the names are ASCII
  double v = 0;
  if (name == QLatin1String("MIN"))
    v = Res_Min;
  else if (name == QLatin1String("MAX"))
    v = Res_Max;
  else if (name == QLatin1String("SUM"))
    v = Res_Sum;
  else if (name == QLatin1String("COUNT"))
    v = Res_Count;
  else if (name == QLatin1String("MEAN"))
    v = Res_Mean;
  else if (name == QLatin1String("STDDEV"))
    v = Res_StdDev;
  else if (name == QLatin1String("VARIANCE"))
    v = Res_Variance;
  else if (name == QLatin1String("VARIANCECOEFF"))
    v = Res_VarianceCoefficient;
  else
    return QString();
  return StrFormatFloatShort(v);
}

// The design value works out as Mean * (1 + accuracy index). For 4 values with mean 20 and
// coefficient 0.1, the level 0.95 has K = 3 and t = 2.35: accuracy 2.35 * 0.1 / 2 = 0.1175, safety
// about 0.895, design value 22.35.
void CalcGostConfidence(qint32 Count, double Mean, double VarianceCoefficient,
                        TAlphaResults& PAlpha, TAlphaResults& Yg, TAlphaResults& GroundX) {
  if (Count < 1) RaiseDivisionByZero();
  const double root = std::sqrt(static_cast<double>(Count));
  for (int a = 0; a < AlphaTypeCount; ++a) {
    const double t = GostStudentT(Count - 1, static_cast<TAlphaTypes>(a));
    const double accuracy = CheckedResult(t * VarianceCoefficient / root);
    const double safety = Divide(1.0, 1.0 + accuracy);
    const double design = Divide(Mean, safety);
    PAlpha[a] = accuracy;
    Yg[a] = safety;
    GroundX[a] = design;
  }
}

namespace {

// The compensated sum of the first N values (N at least 1, in reach).
double SumOfFirst(const TVD_ValueArray& Values, size_t N) {
  TKahanSum sum;
  for (size_t i = 0; i < N; ++i) sum.Add(Values[i]);
  return sum.Sum();
}

// CalcWeightedAverage with the sum of the first N values given, when the caller has it
// already (the summary statistics of the same values).
template <class TSum>
double WeightedAverage(const TVD_ValueArray& Values, const TVD_ValueArray& Positions, qint32 N, TSum ASum) {
  if (N < 1) return VNaN;
  const auto n = static_cast<size_t>(N);
  if (Values.size() < n) RaiseListIndexError(N - 1, static_cast<qint32>(Values.size()));
  if (N == 1) return Values[0];
  // The sum is requested only here, after the length check, so SumOfFirst does not read past the
  // values.
  const double mean = ASum() / N;
  if (N == 2) return mean;
  if (Positions.size() < n) RaiseListIndexError(N - 1, static_cast<qint32>(Positions.size()));
  if (CompareReals(Positions[n - 1], Positions[0]) == 0) return mean;
  qint32 idx = 0;
  const std::span<const double> v(Values.data(), n);
  const double lo = FindMinReal(v, idx);
  const double hi = FindMaxReal(v, idx);
  if (CompareReals(lo, hi) == 0) return lo;
  // Each gap adds the mean of its two values times its width. Values 2, 4, 10 at positions 0, 1, 4
  // give 3 * 1 + 7 * 3 = 24, and divided by 4 that is 6, where the plain mean is 5.33.
  TKahanSum area;
  for (size_t i = 0; i + 1 < n; ++i)
    area.Add((Values[i] + Values[i + 1]) / 2.0 * (Positions[i + 1] - Positions[i]));
  return area.Sum() / (Positions[n - 1] - Positions[0]);
}

}  // namespace

double CalcWeightedAverage(const TVD_ValueArray& Values, const TVD_ValueArray& Positions,
                           qint32 N) {
  return WeightedAverage(Values, Positions, N, [&] { return SumOfFirst(Values, static_cast<size_t>(N)); });
}

// A failure in the basic statistics or in the confidence values of all values ends the run, while
// a failed weighted average still lets the outlier step run. With no values R stays as it was.
void CalcValueStatistics(const TVD_ValueArray& Values, TSummaryStatisticResults& R) {
  const qint32 n = static_cast<qint32>(Values.size());
  if (n == 0) return;
  R.Res_Count = n;
  if (!CalcBasicStatistics(Values, R, kAllValueFields)) {
    R.HasException = true;
    return;
  }
  try {
    if (n > 1 && R.StatisticOptions.Contains(tsumsto_alphastatistic))
      CalcGostConfidence(n, R.Res_Mean, R.Res_VarianceCoefficient, R.Res_PAlpha, R.Res_Yg,
                         R.Res_GroundX);
  } catch (const EVardokError&) {
    R.HasException = true;
    return;
  }

  if (R.StatisticOptions.Contains(tsumsto_WeightedAvarage)) {
    try {
      // Positions missing for some values count as an arithmetic failure of this
      // step rather than a read past the array.
      if (R.WeightedAvarageX.size() < Values.size()) RaiseInvalidOperation();
      // Rescales R.WeightedAvarageX in place, so the caller finds its positions changed after the
      // call.
      if (R.StatisticOptions.Contains(tsumsto_NormiereWeightedAvarage))
        NormalizeRealArray(std::span<double>(R.WeightedAvarageX.data(), Values.size()), n);
      // Over all the values: their sum is the one just taken, the same terms in the same order.
      const double sum = R.Res_Sum;
      R.Res_WeightedAvarage = CheckedResult(WeightedAverage(Values, R.WeightedAvarageX, n, [sum] { return sum; }));
    } catch (const std::exception&) {
      R.HasException = true;
    }
  }

  // Runs after the steps above because it uses Res_Mean and Res_StdDev, and for fewer than three
  // values copies Res_PAlpha as well.
  if (R.StatisticOptions.Contains(tsumsto_confidence_gost)) {
    try {
      CalcConfidenceStatistics(Values, R);
    } catch (const EVardokError&) {
      R.HasException = true;
    }
  }
}
