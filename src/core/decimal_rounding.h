#pragma once
// The step RoundToDecimals and the writer of short fixed numbers (StrFixedShortNumber)
// share: a number scaled by 10^n and rounded to a whole number. Tables run it for every
// number they keep, read back and normalise, so it is inline and takes no branch on the
// digits.

#include <cmath>
#include <cstddef>

#include "core/exact_powers.h"

// |AValue| * 10^ADecimals rounded to a whole number, halves away from zero, a value
// within a relative 1e-15 of a half counting as one (ADecimals 0 to 22). NaN or 2^63 and
// above when there is no whole number in reach of a 64-bit integer.
inline double RoundedDecimalMagnitude(double AValue, std::size_t ADecimals) {
  const double m = kExactPowersOfTen[ADecimals];
  const double scaled = std::fabs(AValue * m) + std::fabs(AValue * 1e-15) * m;
  // Below 2^52, adding 2^52 and taking it away again rounds to the nearest whole number,
  // halves to even, as the default rounding direction does (RoundToPowerOfTen alone leaves
  // it, and only between its own two switches); from 2^52 on every double is whole.
  constexpr double kTwoPow52 = 4503599627370496.0;
  return scaled < kTwoPow52 ? (scaled + kTwoPow52) - kTwoPow52 : scaled;
}
