#pragma once
// The least-squares solve shared by the multiple regression and the curve fits:
// column-pivoting QR on the design matrix, never the normal equations, which lose
// the digits of badly conditioned data.

#include "graphics/timelines/regression/sdl_vectors.h"

struct TLeastSquaresResult {
  bool FullRank = false;  // false: X has dependent columns; the inverse is not set
  TVector Coefficients;   // p elements; a basic solution when not of full rank
  TMatrix XtXInverse;     // (X^T X)^-1, p x p, taken from R; set only with full rank
};

// X: n rows by p columns; y: n elements. Columns are scaled to unit length before the
// factorisation so that very different magnitudes (dates and their powers) keep their
// digits; the results are given back in the unscaled columns.
TLeastSquaresResult SolveLeastSquares(const TMatrix& X, const TVector& y, bool AWantInverse);
// The same on a design matrix the caller gives up: scaled and factorised where it lies,
// without a copy of its n x p numbers; X holds no design matrix afterwards.
TLeastSquaresResult SolveLeastSquaresInPlace(TMatrix& X, const TVector& y, bool AWantInverse);
