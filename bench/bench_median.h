#pragma once
// The median of a benchmark's repetitions: a busy machine's outliers move a mean.

#include <QList>
#include <algorithm>

inline double Median(QList<double> AList) {
  std::sort(AList.begin(), AList.end());
  return AList.isEmpty() ? 0.0 : AList.at(AList.size() / 2);
}
