#include "core/collections.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

void RaiseListIndexError(qint32 index, qint32 count) {
  throw std::out_of_range("Argument out of range (index " + std::to_string(index) + ", count " +
                          std::to_string(count) + ")");
}

void RaiseIntOverflow() { throw std::overflow_error("Integer overflow"); }

// ---- TVardokIntegerCollection ------------------------------------------------

bool TVardokIntegerCollection::Add(qint32 AValue) {
  if (!FDuplicates && Contains(AValue)) return false;
  FItems.append(AValue);
  return true;
}

qint32 TVardokIntegerCollection::GetFirstFreeValue() {
  Sort();
  // 64-bit so that a list ending at the largest integer cannot wrap around.
  qint64 previous = 0;
  for (qint32 v : FItems) {
    if (previous + 1 < v) return static_cast<qint32>(previous + 1);
    previous = v;
  }
  if (previous >= std::numeric_limits<qint32>::max()) RaiseIntOverflow();
  return static_cast<qint32>(previous + 1);
}

qint32 TVardokIntegerCollection::GetNextFreeValue() {
  Sort();
  if (FItems.isEmpty()) return 1;
  if (FItems.last() == std::numeric_limits<qint32>::max()) RaiseIntOverflow();
  return FItems.last() + 1;
}

QString TVardokIntegerCollection::GetAsString(QChar Delimiter) const {
  QString result;
  for (qsizetype i = 0; i < FItems.size(); ++i) {
    if (i > 0) result += Delimiter;
    result += QString::number(FItems.at(i));
  }
  return result;
}

// ---- TVardokRealCollection -----------------------------------------------------

bool TVardokRealCollection::Add(double AValue) {
  if (std::isnan(AValue)) return false;
  // Exact equality on purpose: the list refuses only the very same value.
  if (!FDuplicates && Contains(AValue)) return false;
  FItems.append(AValue);
  return true;
}

double TVardokRealCollection::Median() {
  const qint32 n = Count();
  if (n == 0) return 0.0;
  if (n == 1) return FItems.at(0);
  Sort();
  const qint32 m = n / 2;
  if (n % 2 == 1) return FItems.at(m);
  return (FItems.at(m - 1) + FItems.at(m)) / 2.0;
}

double TVardokRealCollection::Percentile(double Percent) {
  if (std::isnan(Percent) || Percent < 0.0 || Percent > 100.0 || FItems.isEmpty()) return 0.0;
  Sort();
  const qint32 n = Count();
  const double k = n * (Percent / 100.0);
  if (k != std::floor(k)) {
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    // A rank below the first one (k up to 0.5) answers the minimum.
    const qint64 index = static_cast<qint64>(std::nearbyint(k)) - 1;
    if (index < 0) return FItems.first();
    if (index >= n) return FItems.last();
    return FItems.at(index);
  }
  const qint64 kk = static_cast<qint64>(k);
  if (kk <= 0) return FItems.first();
  if (kk >= n) return FItems.last();
  return (FItems.at(kk - 1) + FItems.at(kk)) / 2.0;
}
