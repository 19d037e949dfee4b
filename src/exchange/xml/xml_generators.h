#pragma once
// Shares of the rock components of one layer description: each secondary component
// weighs by the number written with its code (3 when none), the main components
// share the rest equally.

#include <QList>

// AMainCount main components and one weight per secondary component; the main share
// and the secondary shares, each rounded to 2 decimals. Raises the internal error text
// when the calculation fails.
struct TLithoShares {
  double MainShare = 0;
  QList<double> SecondaryShares;
};
TLithoShares CalcLithoPercentages(qint32 AMainCount, const QList<qint32>& ASecondaryWeights);
