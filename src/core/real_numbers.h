#pragma once
// Comparison and rounding of reals, and the small numeric helpers around them.
// NaN marks a missing value everywhere; reals compare only through CompareReals.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

// The missing-number marker.
inline constexpr double VNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Platform arithmetic -------------------------------------------------
// Round to the nearest integer, halves to the even neighbour. Raises EVardokError
// (invalid floating point operation) for NaN, infinities and values outside int64.
qint64 Round(double x);
// Cut towards zero. Raises like Round.
qint64 Trunc(double x);
// Without raising: false (and out untouched) when x is NaN, infinite or outside int64.
bool TryRound(double x, qint64& out);
bool TryTrunc(double x, qint64& out);

// ---- Comparison and rounding ---------------------------------------------
// -1, 0 or 1. NaN sorts before every number and equals NaN; epsilon 0 means
// 1e-12 times the smaller magnitude, at least 1e-12. Inline: statistics and curves
// compare every value they walk, some twice.
inline qint8 CompareReals(double a, double b, double epsilon = 0.0) {
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  // Identical values, equal infinities included (their difference would be NaN).
  if (a == b) return 0;
  if (epsilon == 0.0) epsilon = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
  if (std::fabs(a - b) <= epsilon) return 0;
  return a < b ? -1 : 1;
}
bool IsNanOrInfinite(double v);
// Modes 0..9 (see the mode table in real_numbers.cpp). A value whose scaled form
// does not fit a signed 64-bit integer is returned unchanged.
double RoundDecimal(double value, qint32 decimals, double maxRelError, int mode);
// Ties away from zero with a relative tolerance of 1e-15 (1.005 -> 1.01).
double RoundToDecimals(double value, qint8 decimals);
double RoundToPowerOfTen(double value, qint8 exponent);

// ---- Bits of option words (bit numbers taken modulo 32) -------------------
bool IsByteBitSet(qint32 value, qint32 bit);
bool IsIntBitSet(qint32 value, qint32 bit);
void SetIntBit(qint32& value, qint32 bit);
void ClearIntBit(qint32& value, qint32 bit);
qint32 CopyIntBit(qint32 a, qint32 b, qint32 bit);
qint32 GetLowNibble(qint32 value);
// Puts the byte at position 1..4 (1 = bits 24-31 ... 4 = bits 0-7), then reverses
// the four bytes of the variable; other positions only reverse.
void SetIntByteReversed(qint32& value, qint32 pos, quint8 b);

// ---- Small arithmetic ------------------------------------------------------
double GetMaxReal(double a, double b);
double GetMinReal(double a, double b);
qint32 GetMaxInt(qint32 a, qint32 b);
qint32 GetMinInt(qint32 a, qint32 b);
double GetMidReal(double a, double b);
double CalcWeightedMean(double a, qint32 na, double b, qint32 nb);
qint32 GetIntSign(qint32 v);
qint32 GetRealSign(double v);
void SwapInts(qint32& a, qint32& b);
double CalcLog10(double v);
double CalcPow10(double v);
double CosDeg(double angle);

struct TComplex {
  double Re = 0.0;
  double Im = 0.0;
};
TComplex MakeComplex(double re, double im);
TComplex AddComplex(const TComplex& a, const TComplex& b);
TComplex MulComplex(const TComplex& a, const TComplex& b);
TComplex MulComplexReal(const TComplex& a, double r);

// ---- Ranges (all comparisons by CompareReals) ------------------------------
bool IntersectRanges(double a1, double a2, double b1, double b2, double& low, double& high);
bool RangesIntersect(double a1, double a2, double b1, double b2);
bool IsInRangeLowerOpen(double value, double low, double high);
bool IsOutsideRange(double value, double low, double high, bool lowExclusive, bool highExclusive,
                    QString& lowSign, QString& highSign);

// ---- Steps and axes ----------------------------------------------------------
quint16 RoundIntToStep(quint16 value, qint32 step);
qint8 GetLeadingDigitExponent(double x);
void CalcAxisStep(double minimum, double maximum, qint32 intervals, double& step, qint8& digitExp);
double GetNiceStep125(double x);
void CalcStepIndexRange(double minimum, double maximum, double step, qint32& first, qint32& last);

// ---- Real arrays (0-based; "highest index" routines work on 0..h) -----------
double FindMinReal(std::span<const double> values, qint32& index);
double FindMaxReal(std::span<const double> values, qint32& index);
qint32 CountEqualReals(std::span<const double> values, double x);
void QuickSortReals(std::span<double> values, qint32 first, qint32 last);
void QuickSortRealArray(std::span<double> values, qint32 highIndex);
double CalcMedianSorting(std::span<double> values, qint32 highIndex);
double CalcRealArrayMedian(std::span<const double> values);
void NormalizeRealArray(std::span<double> values, qint32 n);
