#include "core/real_numbers.h"

#include <algorithm>
#include <cfenv>
#include <vector>

#include "core/decimal_rounding.h"
#include "core/exact_powers.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"

namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;  // 2^63, exactly representable

bool FitsInt64(double r) { return r >= -kTwoPow63 && r < kTwoPow63; }

// Nearest integer, halves to even, independent of the current rounding direction.
double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double diff = x - f;  // exact for doubles
  // Only an exact half (or NaN, infinities) needs more: the usual case takes no branch
  // on which side of the half the value lies, which no predictor can guess.
  if (diff == 0.5 || std::isnan(diff)) [[unlikely]]
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
  return f + static_cast<double>(diff > 0.5);
}

[[noreturn]] void RaiseInvalidOp() {
  throw EVardokError::CreateStr(QStringLiteral("Invalid floating point operation"));
}

[[noreturn]] void RaiseIndexError(qint64 index) {
  throw EVardokError::CreateStr(
      VFormat(QStringLiteral("Real array index out of bounds (%d)"), {QVariant(index)}));
}

void CheckRange(std::size_t size, qint64 first, qint64 last) {
  if (first > last) return;  // empty range: nothing is touched
  if (first < 0) RaiseIndexError(first);
  if (last >= static_cast<qint64>(size)) RaiseIndexError(last);
}

// NaN before every number, otherwise the tolerant comparison.
bool RealLess(double a, double b) { return CompareReals(a, b) < 0; }

// round(x / 10^d) * 10^d, halves to even; a digit exponent outside -20..20 is an error.
// A quotient beyond the 64-bit range is returned unchanged.
double RoundTo(double x, int d) {
  if (d < -20 || d > 20) RaiseInvalidOp();
  double p = 1.0;
  for (int k = 0; k < std::abs(d); ++k) p *= 10.0;
  if (d < 0) p = 1.0 / p;
  qint64 r = 0;
  if (!TryRound(x / p, r)) return x;
  return static_cast<double>(r) * p;
}

}  // namespace

// ---- Platform arithmetic -------------------------------------------------

bool TryRound(double x, qint64& out) {
  if (std::isnan(x)) return false;
  const double r = RoundHalfEven(x);
  if (!FitsInt64(r)) return false;
  out = static_cast<qint64>(r);
  return true;
}

bool TryTrunc(double x, qint64& out) {
  if (std::isnan(x)) return false;
  const double r = std::trunc(x);
  if (!FitsInt64(r)) return false;
  out = static_cast<qint64>(r);
  return true;
}

qint64 Round(double x) {
  qint64 r = 0;
  if (!TryRound(x, r)) RaiseInvalidOp();
  return r;
}

qint64 Trunc(double x) {
  qint64 r = 0;
  if (!TryTrunc(x, r)) RaiseInvalidOp();
  return r;
}

// ---- Comparison and rounding ---------------------------------------------

bool IsNanOrInfinite(double v) { return !std::isfinite(v); }

// Modes: 0 plain nearest (ties to even, no tolerance); 1 nearest, ties to even;
// 2 ties towards +inf; 3 ties towards -inf; 4 ties towards zero; 5 ties away from
// zero; 6 floor; 7 ceiling; 8 towards zero; 9 away from zero. The tolerance makes a
// value within the relative error of a tie (or of an integer) count as one.
double RoundDecimal(double value, qint32 decimals, double maxRelError, int mode) {
  const qint64 count = decimals < 0 ? -static_cast<qint64>(decimals) : decimals;
  double m = 1.0;
  for (qint64 k = 0; k < count && std::isfinite(m); ++k) m *= 10.0;

  double scaled = 0.0;
  double tol = 0.0;
  if (decimals >= 0) {
    scaled = value * m;
    tol = std::fabs(value * maxRelError) * m;
  } else {
    scaled = value / m;
    tol = std::fabs(value * maxRelError) / m;
  }

  const double abs = std::fabs(scaled);
  qint64 i = 0;
  bool ok = false;
  switch (mode) {
    case 1: {
      qint64 j = 0;
      ok = TryRound(scaled - tol, i) && TryRound(scaled + tol, j);
      if (ok && (i % 2) != 0) i = j;
      break;
    }
    case 2: ok = TryRound(scaled + tol, i); break;
    case 3: ok = TryRound(scaled - tol, i); break;
    case 4: ok = TryRound(abs - tol, i); break;
    case 5: ok = TryRound(abs + tol, i); break;
    // Floor and ceiling directly: rounding x -/+ 0.5 would move an exact integer
    // to its even neighbour (floor of 3 giving 2) when the tolerance is 0.
    case 6: ok = TryTrunc(std::floor(scaled + tol), i); break;
    case 7: ok = TryTrunc(std::ceil(scaled - tol), i); break;
    case 8: ok = TryTrunc(std::floor(abs + tol), i); break;
    case 9: ok = TryTrunc(std::ceil(abs - tol), i); break;
    default: ok = TryRound(scaled, i); break;
  }
  // Out of the 64-bit range (NaN and infinities included): nothing to round.
  if (!ok) return value;

  double result = decimals >= 0 ? static_cast<double>(i) / m : static_cast<double>(i) * m;
  if ((mode == 4 || mode == 5 || mode == 8 || mode == 9) && value < 0) result = -result;
  return result;
}

double RoundToDecimals(double value, qint8 decimals) {
  // Equal to zero by CompareReals: within its least epsilon (NaN never is).
  if (!std::isfinite(value) || std::fabs(value) <= 1e-12) return value;
  // RoundDecimal's mode 5 step by step with the power taken from a table: 10^0 to
  // 10^22 are exact doubles, the very values its loop multiplies up. Tables of
  // many numbers round every value they are read and written with.
  if (decimals < 0 || decimals > 22) return RoundDecimal(value, decimals, 1e-15, 5);
  const double r = RoundedDecimalMagnitude(value, static_cast<std::size_t>(decimals));
  if (!(r < kTwoPow63)) return value;
  const double result = r / kExactPowersOfTen[static_cast<std::size_t>(decimals)];
  return value < 0 ? -result : result;
}

double RoundToPowerOfTen(double value, qint8 exponent) {
  if (IsNanOrInfinite(value)) return value;
  // Computed with upward rounding so that results near a tie go up; volatile keeps
  // the arithmetic between the two mode switches.
  const int saved = std::fegetround();
  std::fesetround(FE_UPWARD);
  volatile double v = value;
  volatile double p = 1.0;
  const int n = exponent < 0 ? -exponent : exponent;
  for (int k = 0; k < n; ++k) p = p * 10.0;
  if (exponent < 0) p = 1.0 / p;
  volatile double q = v >= 0 ? v / p + 0.5 : v / p - 0.5;
  const double t = std::trunc(q);
  volatile double r = t * p;
  const double result = r;
  std::fesetround(saved);
  if (!FitsInt64(t)) return value;
  return result;
}

// ---- Bits of option words --------------------------------------------------

bool IsByteBitSet(qint32 value, qint32 bit) {
  const int b = bit & 31;
  return b < 8 && ((static_cast<quint32>(value) >> b) & 1u) != 0;
}

bool IsIntBitSet(qint32 value, qint32 bit) {
  return ((static_cast<quint32>(value) >> (bit & 31)) & 1u) != 0;
}

void SetIntBit(qint32& value, qint32 bit) {
  value = static_cast<qint32>(static_cast<quint32>(value) | (1u << (bit & 31)));
}

void ClearIntBit(qint32& value, qint32 bit) {
  value = static_cast<qint32>(static_cast<quint32>(value) & ~(1u << (bit & 31)));
}

qint32 CopyIntBit(qint32 a, qint32 b, qint32 bit) {
  qint32 r = a;
  if (IsIntBitSet(b, bit))
    SetIntBit(r, bit);
  else
    ClearIntBit(r, bit);
  return r;
}

qint32 GetLowNibble(qint32 value) { return value & 0x0F; }

void SetIntByteReversed(qint32& value, qint32 pos, quint8 b) {
  quint32 v = static_cast<quint32>(value);
  if (pos >= 1 && pos <= 4) {
    const int shift = (4 - pos) * 8;
    v = (v & ~(0xFFu << shift)) | (static_cast<quint32>(b) << shift);
  }
  v = ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
  value = static_cast<qint32>(v);
}

// ---- Small arithmetic ------------------------------------------------------

double GetMaxReal(double a, double b) { return a > b ? a : b; }
double GetMinReal(double a, double b) { return a < b ? a : b; }
qint32 GetMaxInt(qint32 a, qint32 b) { return a > b ? a : b; }
qint32 GetMinInt(qint32 a, qint32 b) { return a < b ? a : b; }

double GetMidReal(double a, double b) { return a < b ? a + (b - a) / 2 : b + (a - b) / 2; }

double CalcWeightedMean(double a, qint32 na, double b, qint32 nb) {
  return (a * na + b * nb) / (static_cast<double>(na) + static_cast<double>(nb));
}

qint32 GetIntSign(qint32 v) { return v < 0 ? -1 : 1; }
qint32 GetRealSign(double v) { return v < 0 ? -1 : 1; }

void SwapInts(qint32& a, qint32& b) { std::swap(a, b); }

double CalcLog10(double v) {
  if (v <= 0) return 0.0;
  return std::log(v) / 2.30258509299405;
}

double CalcPow10(double v) { return std::exp(v * 2.30258509299405); }

double CosDeg(double angle) { return std::cos(angle * 0.0174532925199433); }

TComplex MakeComplex(double re, double im) { return TComplex{re, im}; }

TComplex AddComplex(const TComplex& a, const TComplex& b) {
  return TComplex{a.Re + b.Re, a.Im + b.Im};
}

TComplex MulComplex(const TComplex& a, const TComplex& b) {
  return TComplex{a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}

TComplex MulComplexReal(const TComplex& a, double r) { return MulComplex(a, MakeComplex(r, 0.0)); }

// ---- Ranges ----------------------------------------------------------------

bool IntersectRanges(double a1, double a2, double b1, double b2, double& low, double& high) {
  if (CompareReals(b1, b2) == 0) return false;
  const bool hit = (CompareReals(a1, b1) >= 0 && CompareReals(a1, b2) < 0) ||
                   (CompareReals(a2, b1) > 0 && CompareReals(a2, b2) <= 0) ||
                   (CompareReals(a1, b1) <= 0 && CompareReals(a2, b2) >= 0);
  if (hit) {
    low = CompareReals(a1, b1) > 0 ? a1 : b1;
    high = CompareReals(a2, b2) < 0 ? a2 : b2;
  }
  return hit;
}

bool RangesIntersect(double a1, double a2, double b1, double b2) {
  double low = 0.0;
  double high = 0.0;
  return IntersectRanges(a1, a2, b1, b2, low, high);
}

bool IsInRangeLowerOpen(double value, double low, double high) {
  // The first layer from depth 0 owns depth 0.
  if (CompareReals(value, 0.0) == 0) return CompareReals(low, 0.0) == 0;
  return CompareReals(value, low) > 0 && CompareReals(value, high) <= 0;
}

bool IsOutsideRange(double value, double low, double high, bool lowExclusive, bool highExclusive,
                    QString& lowSign, QString& highSign) {
  const qint8 cl = CompareReals(value, low);
  const qint8 ch = CompareReals(value, high);
  const bool lowHolds = lowExclusive ? cl > 0 : cl >= 0;
  const bool highHolds = highExclusive ? ch < 0 : ch <= 0;
  lowSign = lowExclusive ? QStringLiteral(">") : QString();
  highSign = highExclusive ? QStringLiteral("<") : QString();
  return !(lowHolds && highHolds);
}

// ---- Steps and axes ----------------------------------------------------------

quint16 RoundIntToStep(quint16 value, qint32 step) {
  const int v = value;
  switch (step) {
    case 2: return static_cast<quint16>(v % 2 != 0 ? v - 1 : v);
    case 5: {
      const int t = v / 10 * 10;
      return static_cast<quint16>(v - t > 4 ? t + 5 : t);
    }
    case 10: return static_cast<quint16>(v / 10 * 10);
    case 20: {
      const int t = v / 10 * 10;
      return static_cast<quint16>((t / 10) % 2 != 0 ? t - 10 : t);
    }
    case 50: {
      const int t = v / 100 * 100;
      return static_cast<quint16>(v - t > 49 ? t + 50 : t);
    }
    case 100: return static_cast<quint16>(v / 100 * 100);
    default: return value;
  }
}

qint8 GetLeadingDigitExponent(double x) {
  const QString s = StrFormatFloatFixed(x, 8);
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  qsizetype r = 0;
  if (x < 1) {
    if (dot < 0) return 1;
    qsizetype zeros = 0;
    while (dot + 1 + zeros < s.size() && s.at(dot + 1 + zeros) == QLatin1Char('0')) ++zeros;
    r = -(1 + zeros);
  } else {
    r = (dot < 0 ? s.size() : dot) - 1;
  }
  return static_cast<qint8>(std::clamp<qsizetype>(r, -128, 127));
}

void CalcAxisStep(double minimum, double maximum, qint32 intervals, double& step, qint8& digitExp) {
  step = 1.0;
  digitExp = 1;
  if (minimum > maximum) return;
  // Not allowed by callers; stopping here keeps the search below from running forever.
  if (intervals < 1 || IsNanOrInfinite(minimum) || IsNanOrInfinite(maximum)) return;

  const double range = maximum - minimum;
  const double n = intervals;
  step = range / n;
  if (intervals > 1 && CompareReals((range / n) * n, range) != 0) step = range / (n - 1);

  digitExp = GetLeadingDigitExponent(step);
  try {
    step = RoundTo(step, digitExp);
  } catch (const EVardokError&) {
    // the step stays unrounded
  }
  if (step == 0.0) return;

  for (qint32 e = 1; CompareReals(step * n, range) < 0 && intervals - e >= 1; ++e)
    step = RoundTo(range / (n - e), digitExp);
  if (CompareReals(step * n, range) < 0) step = RoundTo(range / n + 1, digitExp);

  // The first positive distance between rounded tick positions. The loop is bounded
  // for steps too small to move the minimum at all.
  const double f = RoundTo(minimum, digitExp);
  double g = step;
  for (qint64 h = 1; h <= 1000000; ++h) {
    const double d = RoundTo(minimum + static_cast<double>(h) * step, digitExp) - f;
    if (d > 0) {
      g = d;
      break;
    }
  }
  step = g;
  digitExp = GetLeadingDigitExponent(g);
}

double GetNiceStep125(double x) {
  static const double kMantissas[3] = {1.0, 2.0, 5.0};
  for (int k = -3; k <= 16; ++k) {
    double p = 1.0;
    for (int i = 0; i < std::abs(k); ++i) p *= 10.0;
    for (double m : kMantissas) {
      // m / 10^|k| is the nearest double to the decimal value; m * 0.001 need not be.
      const double v = k < 0 ? m / p : m * p;
      if (v >= x) return v;
    }
  }
  return x;
}

void CalcStepIndexRange(double minimum, double maximum, double step, qint32& first, qint32& last) {
  const double a = std::ceil(minimum / step);
  const double b = std::floor(maximum / step);
  if (!(a >= -2147483648.0 && a <= 2147483647.0) || !(b >= -2147483648.0 && b <= 2147483647.0))
    RaiseInvalidOp();
  first = static_cast<qint32>(a);
  last = static_cast<qint32>(b);
}

// ---- Real arrays -------------------------------------------------------------

double FindMinReal(std::span<const double> values, qint32& index) {
  index = -1;
  if (values.empty()) return VNaN;
  index = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] < values[static_cast<std::size_t>(index)]) index = static_cast<qint32>(i);
  return values[static_cast<std::size_t>(index)];
}

double FindMaxReal(std::span<const double> values, qint32& index) {
  index = -1;
  if (values.empty()) return VNaN;
  index = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] > values[static_cast<std::size_t>(index)]) index = static_cast<qint32>(i);
  return values[static_cast<std::size_t>(index)];
}

qint32 CountEqualReals(std::span<const double> values, double x) {
  qint32 n = 0;
  for (double v : values)
    if (CompareReals(v, x) == 0) ++n;
  return n;
}

namespace {

void QuickSortRange(double* a, qint64 first, qint64 last) {
  while (first < last) {
    qint64 i = first;
    qint64 j = last;
    const double pivot = a[(first + last) / 2];
    do {
      while (RealLess(a[i], pivot)) ++i;
      while (RealLess(pivot, a[j])) --j;
      if (i <= j) {
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recurse into the smaller part, loop on the larger: bounded stack depth.
    if (j - first < last - i) {
      if (first < j) QuickSortRange(a, first, j);
      first = i;
    } else {
      if (i < last) QuickSortRange(a, i, last);
      last = j;
    }
  }
}

}  // namespace

void QuickSortReals(std::span<double> values, qint32 first, qint32 last) {
  if (first >= last) return;
  CheckRange(values.size(), first, last);
  QuickSortRange(values.data(), first, last);
}

void QuickSortRealArray(std::span<double> values, qint32 highIndex) {
  QuickSortReals(values, 0, highIndex);
}

double CalcMedianSorting(std::span<double> values, qint32 highIndex) {
  if (highIndex < 0) return VNaN;  // an empty array has no median
  CheckRange(values.size(), 0, highIndex);
  QuickSortRealArray(values, highIndex);
  const qint32 m = highIndex / 2;
  if (highIndex % 2 == 0) return values[m];
  return (values[m] + values[m + 1]) / 2;
}

double CalcRealArrayMedian(std::span<const double> values) {
  if (values.empty()) return 0.0;
  std::vector<double> copy(values.begin(), values.end());
  // Strict order with NaN first, so the selection is well defined.
  const auto before = [](double a, double b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a < b;
  };
  // Only the middle one or two in sorted order are needed, not the whole order.
  const std::size_t n = copy.size();
  const std::size_t m = n / 2;
  const auto middle = copy.begin() + std::ptrdiff_t(m);
  std::nth_element(copy.begin(), middle, copy.end(), before);
  if (n % 2 != 0) return *middle;
  return (*std::max_element(copy.begin(), middle, before) + *middle) / 2;
}

void NormalizeRealArray(std::span<double> values, qint32 n) {
  if (n <= 1) return;
  CheckRange(values.size(), 0, n - 1);
  qint32 idx = 0;
  const double lo = FindMinReal(values, idx);
  const double hi = FindMaxReal(values, idx);
  if (CompareReals(lo, hi) == 0) return;
  for (qint32 i = 0; i < n; ++i) values[i] = (values[i] - lo) / (hi - lo);
}
