#pragma once
// Limits guessing of web passwords: failed logins are counted per client address and
// per address and login name together. Five attempts are free; from the fifth failure
// on, the next attempt of that address, or of that address for that name, must wait, a
// minute at first and twice as long after each further failure, at most a quarter of an
// hour. A name is never blocked as such: failures from one address must not lock the
// account's owner out at another. A successful login clears both counts. The HTTP
// server owns one; it is shared by its connection threads.

#include <QHash>
#include <QString>
#include <mutex>

class TVardokLoginThrottle {
 public:
  static constexpr int FreeAttempts = 5;
  static constexpr qint64 FirstDelaySecs = 60;
  static constexpr qint64 MaxDelaySecs = 15 * 60;
  // A record without an attempt for this long after its wait is forgotten.
  static constexpr qint64 ForgetAfterSecs = 15 * 60;
  // Records kept per kind at most; the oldest go first.
  static constexpr qsizetype MaxRecords = 10000;

  // Admits an attempt of the address for the name, counting it as failed until
  // Succeeded says otherwise: 0, or the seconds to wait when it must not go ahead.
  qint64 Admit(const QString& address, const QString& userName, qint64 nowSecs);
  void Succeeded(const QString& address, const QString& userName);
  // The seconds an attempt of the address for the name must still wait (0: none), without
  // counting it; lets the HTTP server refuse a blocked attempt before it is queued.
  qint64 Waiting(const QString& address, const QString& userName, qint64 nowSecs);

 private:
  struct TRecord {
    int Attempts = 0;
    qint64 LastAttempt = 0;
    qint64 NextAllowed = 0;
  };
  using TRecords = QHash<QString, TRecord>;
  static qint64 Wait(const TRecords& records, const QString& key, qint64 now);
  static void Count(TRecords& records, const QString& key, qint64 now);
  static void Trim(TRecords& records, qint64 now);
  static QString PairKey(const QString& address, const QString& userName);

  std::mutex FLock;
  TRecords FAddresses;
  TRecords FPairs;
};
