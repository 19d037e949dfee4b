#include "service/login_throttle.h"

#include <algorithm>
#include <utility>
#include <vector>

qint64 TVardokLoginThrottle::Wait(const TRecords& records, const QString& key, qint64 now) {
  const auto it = records.constFind(key);
  if (it == records.cend() || it->Attempts < FreeAttempts) return 0;
  return std::max<qint64>(0, it->NextAllowed - now);
}

void TVardokLoginThrottle::Count(TRecords& records, const QString& key, qint64 now) {
  TRecord& r = records[key];
  ++r.Attempts;
  r.LastAttempt = now;
  if (r.Attempts >= FreeAttempts) {
    const int doublings = std::min(r.Attempts - FreeAttempts, 30);
    r.NextAllowed = now + std::min<qint64>(MaxDelaySecs, FirstDelaySecs << doublings);
  }
  if (records.size() > MaxRecords) Trim(records, now);
}

void TVardokLoginThrottle::Trim(TRecords& records, qint64 now) {
  records.removeIf([now](const auto& item) {
    return now - std::max(item.value().LastAttempt, item.value().NextAllowed) > ForgetAfterSecs;
  });
  if (records.size() <= MaxRecords) return;
  // Still full: the records of the oldest attempts make room.
  std::vector<qint64> times;
  times.reserve(records.size());
  for (const TRecord& r : std::as_const(records)) times.push_back(r.LastAttempt);
  const auto middle = times.begin() + qsizetype(times.size() / 2);
  std::nth_element(times.begin(), middle, times.end());
  const qint64 cut = *middle;
  records.removeIf([cut](const auto& item) { return item.value().LastAttempt <= cut; });
}

QString TVardokLoginThrottle::PairKey(const QString& address, const QString& userName) {
  // A line break cannot be part of an address text, so no two pairs share a key.
  return address + QLatin1Char('\n') + userName.toLower();
}

qint64 TVardokLoginThrottle::Admit(const QString& address, const QString& userName,
                                   qint64 nowSecs) {
  const QString pair = PairKey(address, userName);
  std::lock_guard lock(FLock);
  if (const qint64 wait = std::max(Wait(FAddresses, address, nowSecs), Wait(FPairs, pair, nowSecs)))
    return wait;
  Count(FAddresses, address, nowSecs);
  Count(FPairs, pair, nowSecs);
  return 0;
}

qint64 TVardokLoginThrottle::Waiting(const QString& address, const QString& userName,
                                     qint64 nowSecs) {
  const QString pair = PairKey(address, userName);
  std::lock_guard lock(FLock);
  return std::max(Wait(FAddresses, address, nowSecs), Wait(FPairs, pair, nowSecs));
}

void TVardokLoginThrottle::Succeeded(const QString& address, const QString& userName) {
  std::lock_guard lock(FLock);
  FAddresses.remove(address);
  FPairs.remove(PairKey(address, userName));
}
