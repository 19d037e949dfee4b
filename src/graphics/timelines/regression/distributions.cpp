/*
 * Puts Boost.Math's normal, Student's t, F and chi-square functions behind plain calls on doubles.
 * The arguments are sifted in a fixed order: NaN first, then probabilities and degrees of freedom
 * out of range, then limits such as an infinite argument, and what remains goes to Boost. No state
 * is kept between calls, so their order does not matter.
 */
#include "graphics/timelines/regression/distributions.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

namespace {

// Errors come back as NaN instead of exceptions; the guards below keep the
// arguments inside every distribution's domain anyway.
using TQuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// NaN fails these comparisons as well, so the functions below test for NaN beforehand; otherwise
// they would answer 0 instead of NaN.
bool ProbabilityOK(double p) { return p > 0 && p < 1; }
// Fractional degrees pass. Infinite ones do not, so there is no switch to the limiting
// distribution.
bool DegreesOK(double df) { return df > 0 && std::isfinite(df); }

}  // namespace

double NormalDistribution(double AX) {
  if (std::isnan(AX)) return NaN;
  if (std::isinf(AX)) return AX > 0 ? 1 : 0;
  return boost::math::cdf(boost::math::normal_distribution<double, TQuietPolicy>(), AX);
}

double NormalQuantile(double AProbability) {
  if (std::isnan(AProbability)) return NaN;
  // The answer 0 is also the true quantile for 0.5, so the result alone does not tell a refused
  // probability from a valid one.
  if (!ProbabilityOK(AProbability)) return 0;
  return boost::math::quantile(boost::math::normal_distribution<double, TQuietPolicy>(), AProbability);
}

double TDistribution(double AT, double ADegreesOfFreedom) {
  if (std::isnan(AT) || std::isnan(ADegreesOfFreedom)) return NaN;
  if (!DegreesOK(ADegreesOfFreedom)) return 0;
  // The limits are answered here. TRegression_ParameterTable can get here with an infinite t when
  // a standard error is zero.
  if (std::isinf(AT)) return AT > 0 ? 1 : 0;
  return boost::math::cdf(boost::math::students_t_distribution<double, TQuietPolicy>(ADegreesOfFreedom), AT);
}

double TQuantile(double AProbability, double ADegreesOfFreedom) {
  if (std::isnan(AProbability) || std::isnan(ADegreesOfFreedom)) return NaN;
  if (!ProbabilityOK(AProbability) || !DegreesOK(ADegreesOfFreedom)) return 0;
  return boost::math::quantile(boost::math::students_t_distribution<double, TQuietPolicy>(ADegreesOfFreedom),
                               AProbability);
}

double FDistribution(double AF, double ADegreesOfFreedom1, double ADegreesOfFreedom2) {
  if (std::isnan(AF) || std::isnan(ADegreesOfFreedom1) || std::isnan(ADegreesOfFreedom2)) return NaN;
  if (!DegreesOK(ADegreesOfFreedom1) || !DegreesOK(ADegreesOfFreedom2)) return 0;
  // F has no probability below 0. Negative infinity ends here too, which leaves only the positive
  // one for the next test.
  if (AF <= 0) return 0;
  if (std::isinf(AF)) return 1;
  return boost::math::cdf(
      boost::math::fisher_f_distribution<double, TQuietPolicy>(ADegreesOfFreedom1, ADegreesOfFreedom2), AF);
}

double FQuantile(double AProbability, double ADegreesOfFreedom1, double ADegreesOfFreedom2) {
  if (std::isnan(AProbability) || std::isnan(ADegreesOfFreedom1) || std::isnan(ADegreesOfFreedom2)) return NaN;
  // A regression with a single variable has 0 model degrees of freedom and so gets 0 as its
  // critical F.
  if (!ProbabilityOK(AProbability) || !DegreesOK(ADegreesOfFreedom1) || !DegreesOK(ADegreesOfFreedom2)) return 0;
  return boost::math::quantile(
      boost::math::fisher_f_distribution<double, TQuietPolicy>(ADegreesOfFreedom1, ADegreesOfFreedom2), AProbability);
}

double ChiSquareDistribution(double AX, double ADegreesOfFreedom) {
  if (std::isnan(AX) || std::isnan(ADegreesOfFreedom)) return NaN;
  if (!DegreesOK(ADegreesOfFreedom)) return 0;
  // This comes before the infinity test, so that test needs to consider only the positive side.
  if (AX <= 0) return 0;
  if (std::isinf(AX)) return 1;
  return boost::math::cdf(boost::math::chi_squared_distribution<double, TQuietPolicy>(ADegreesOfFreedom), AX);
}

double ChiSquareQuantile(double AProbability, double ADegreesOfFreedom) {
  if (std::isnan(AProbability) || std::isnan(ADegreesOfFreedom)) return NaN;
  if (!ProbabilityOK(AProbability) || !DegreesOK(ADegreesOfFreedom)) return 0;
  return boost::math::quantile(boost::math::chi_squared_distribution<double, TQuietPolicy>(ADegreesOfFreedom),
                               AProbability);
}
