#pragma once
// Limits guessing of web passwords: failed logins are counted per address and login name
// together, and per address for all names. Five attempts at one name are free, a hundred
// of one address: a reverse proxy speaks for many users, whose slips must not lock the
// others out. Past the free attempts the next attempt of that pair, or of that address,
// must wait, a minute at first and twice as long after each further failure, at most a
// quarter of an hour. A name is never blocked as such: failures from one address must
// not lock the account's owner out at another. A successful login clears the pair and
// the address.
//
// A client that has logged in as a name holds a device cookie for it (signed, issued
// with the token): its logins as that name are counted for the cookie alone, five free
// and then the same waits, so no address-wide flood keeps it out and a stolen cookie
// buys a guesser five attempts. The HTTP server owns one; it is shared by its
// connection threads.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <mutex>

class TVardokLoginThrottle {
 public:
  static constexpr int FreeAttempts = 5;
  static constexpr int AddressFreeAttempts = 100;
  static constexpr qint64 FirstDelaySecs = 60;
  static constexpr qint64 MaxDelaySecs = 15 * 60;
  // A record without an attempt for this long after its wait is forgotten.
  static constexpr qint64 ForgetAfterSecs = 15 * 60;
  // Records kept per kind at most; the oldest go first.
  static constexpr qsizetype MaxRecords = 10000;
  // The device cookie: its name and how long it vouches for its client.
  static constexpr char DeviceCookieName[] = "VardokDevice";
  static constexpr qint64 DeviceCookieLifetime = 30 * 86400;

  // Signs device cookies with a key of its own, drawn at random.
  TVardokLoginThrottle();

  // Admits an attempt of the address for the name (with a device, for that device
  // alone), counting it as failed until Succeeded says otherwise: 0, or the seconds to
  // wait when it must not go ahead.
  qint64 Admit(const QString& address, const QString& userName, qint64 nowSecs,
               const QString& device = QString());
  void Succeeded(const QString& address, const QString& userName, const QString& device = QString());
  // The seconds an attempt must still wait (0: none), without counting it; lets the
  // HTTP server refuse a blocked attempt before it is queued.
  qint64 Waiting(const QString& address, const QString& userName, qint64 nowSecs,
                 const QString& device = QString());
  // Whether the address has not tried to log in lately without success; notes that it
  // has tried now. A client new to the service has its password checked first.
  bool NewAddress(const QString& address, qint64 nowSecs);

  // The "Set-Cookie" value of a new device cookie for a client just logged in as the name;
  // empty for a name so long that the cookie would pass the length TrustedDevice reads.
  QString DeviceCookieHeader(const QString& userName, qint64 nowSecs) const;
  // The device a request's "Cookie" header vouches for at the name: our signature, the
  // same name (case ignored), not older than its lifetime and not held back by its own
  // failures; empty otherwise.
  QString TrustedDevice(const QString& cookieHeader, const QString& userName, qint64 nowSecs);

 private:
  struct TRecord {
    int Attempts = 0;
    qint64 LastAttempt = 0;
    qint64 NextAllowed = 0;
  };
  using TRecords = QHash<QString, TRecord>;
  static qint64 Wait(const TRecords& records, const QString& key, int free, qint64 now);
  static void Count(TRecords& records, const QString& key, int free, qint64 now);
  static void Trim(TRecords& records, qint64 now);
  static QString PairKey(const QString& address, const QString& userName);
  QByteArray Signature(const QByteArray& text) const;
  // With FLock held.
  qint64 WaitingLocked(const QString& address, const QString& userName, qint64 now,
                       const QString& device) const;

  const QByteArray FDeviceKey;
  std::mutex FLock;
  TRecords FAddresses;
  TRecords FPairs;
  TRecords FDevices;
};
