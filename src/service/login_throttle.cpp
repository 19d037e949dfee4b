/*
 * Decides whether a login attempt may go ahead and issues the signed cookies that let a known
 * client be counted apart. Admit counts an attempt as failed in advance, and Succeeded removes the
 * records again. Attempts are kept in three maps, by address, by address with name, and by device,
 * which share one lock and the same rules for waiting and trimming. TrustedDevice turns a cookie
 * header into the device text that the other calls take.
 */
#include "service/login_throttle.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
QByteArray RandomKey() {
  QByteArray key(32, Qt::Uninitialized);
  // The key is filled in 32-bit words, so its size must stay a multiple of 4.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
  return key;
}

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered over the full length, so the time taken does not tell where the first
  // wrong byte stands.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

constexpr QByteArray::Base64Options kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
// A cookie value is "name.device.issued.signature"; anything longer is no cookie of ours.
constexpr qsizetype kMaxCookieValue = 1024;
}  // namespace

TVardokLoginThrottle::TVardokLoginThrottle() : FDeviceKey(RandomKey()) {}

qint64 TVardokLoginThrottle::Wait(const TRecords& records, const QString& key, int free, qint64 now) {
  const auto it = records.constFind(key);
  // An unknown key and one still within its free attempts have no wait.
  if (it == records.cend() || it->Attempts < free) return 0;
  return std::max<qint64>(0, it->NextAllowed - now);
}

void TVardokLoginThrottle::Count(TRecords& records, const QString& key, int free, qint64 now) {
  TRecord& r = records[key];
  ++r.Attempts;
  r.LastAttempt = now;
  if (r.Attempts >= free) {
    // With 5 free attempts, the fifth sets a wait of 60 seconds, the sixth 120, the seventh 240,
    // the eighth 480, and the ninth is cut from 960 to 900. The limit of 30 doublings keeps the
    // shift within 64 bits.
    const int doublings = std::min(r.Attempts - free, 30);
    r.NextAllowed = now + std::min<qint64>(MaxDelaySecs, FirstDelaySecs << doublings);
  }
  // Trim may remove the record that r refers to, so r must not be used after this call.
  if (records.size() > MaxRecords) Trim(records, now);
}

void TVardokLoginThrottle::Trim(TRecords& records, qint64 now) {
  // Age runs from the later of the last attempt and the end of the wait, so a record still holding
  // someone back is not dropped here.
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
  // Records with exactly the middle time go as well: of 10001 records at least 5001 are removed,
  // which leaves room for many attempts before the next scan.
  const qint64 cut = *middle;
  records.removeIf([cut](const auto& item) { return item.value().LastAttempt <= cut; });
}

QString TVardokLoginThrottle::PairKey(const QString& address, const QString& userName) {
  // A line break cannot be part of an address text, so no two pairs share a key.
  return address + QLatin1Char('\n') + userName.toLower();
}

qint64 TVardokLoginThrottle::WaitingLocked(const QString& address, const QString& userName, qint64 now,
                                           const QString& device) const {
  if (!device.isEmpty() && Wait(FDevices, device, FreeAttempts, now) == 0) return 0;
  return std::max(Wait(FAddresses, address, AddressFreeAttempts, now),
                  Wait(FPairs, PairKey(address, userName), FreeAttempts, now));
}

// Checking and counting happen under one lock, so parallel attempts cannot all pass on the same
// free attempt. A refused attempt is not counted and does not lengthen the wait.
qint64 TVardokLoginThrottle::Admit(const QString& address, const QString& userName, qint64 nowSecs,
                                   const QString& device) {
  std::lock_guard lock(FLock);
  // A device held back by its own failures is a client like any other.
  if (!device.isEmpty() && Wait(FDevices, device, FreeAttempts, nowSecs) == 0) {
    // Only the device is charged here; the address and pair records stay as they are.
    Count(FDevices, device, FreeAttempts, nowSecs);
    return 0;
  }
  // The device is left out because it is either empty or already known to be waiting.
  if (const qint64 wait = WaitingLocked(address, userName, nowSecs, QString())) return wait;
  Count(FAddresses, address, AddressFreeAttempts, nowSecs);
  Count(FPairs, PairKey(address, userName), FreeAttempts, nowSecs);
  return 0;
}

qint64 TVardokLoginThrottle::Waiting(const QString& address, const QString& userName, qint64 nowSecs,
                                     const QString& device) {
  std::lock_guard lock(FLock);
  return WaitingLocked(address, userName, nowSecs, device);
}

bool TVardokLoginThrottle::NewAddress(const QString& address, qint64 nowSecs) {
  std::lock_guard lock(FLock);
  // Must be read before the lookup below, which creates the record.
  const bool fresh = !FAddresses.contains(address);
  // A record without attempts holds nothing back, and is forgotten like any other.
  TRecord& r = FAddresses[address];
  // Threads may arrive with slightly older times; the record's time does not move back.
  r.LastAttempt = std::max(r.LastAttempt, nowSecs);
  if (FAddresses.size() > MaxRecords) Trim(FAddresses, nowSecs);
  return fresh;
}

void TVardokLoginThrottle::Succeeded(const QString& address, const QString& userName, const QString& device) {
  std::lock_guard lock(FLock);
  if (!device.isEmpty()) FDevices.remove(device);
  // With its record gone, the address counts as new again in NewAddress.
  FAddresses.remove(address);
  FPairs.remove(PairKey(address, userName));
}

QByteArray TVardokLoginThrottle::Signature(const QByteArray& text) const {
  // The key is drawn once per object, so a cookie signed by another instance, such as one before a
  // restart, does not match.
  return QMessageAuthenticationCode::hash(text, FDeviceKey, QCryptographicHash::Sha256).toBase64(kBase64);
}

QString TVardokLoginThrottle::DeviceCookieHeader(const QString& userName, qint64 nowSecs) const {
  QByteArray device(16, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(device.data()), device.size() / 4);
  // Neither URL-style base64 nor hex contains a dot, so the parts split cleanly whatever the name
  // holds. The 16 random bytes become 32 hex digits, the length TrustedDevice asks for.
  const QByteArray text = userName.toLower().toUtf8().toBase64(kBase64) + '.' + device.toHex() + '.' +
                          QByteArray::number(nowSecs);
  const QByteArray value = text + '.' + Signature(text);
  // TrustedDevice reads no longer value: a cookie it would pass over is not handed out.
  if (value.size() > kMaxCookieValue) return QString();
  return QString::fromLatin1(DeviceCookieName) + QLatin1Char('=') + QString::fromLatin1(value) +
         QStringLiteral("; Max-Age=%1; Path=/; HttpOnly; SameSite=Strict").arg(DeviceCookieLifetime);
}

QString TVardokLoginThrottle::TrustedDevice(const QString& cookieHeader, const QString& userName, qint64 nowSecs) {
  const QByteArray name = QByteArray(DeviceCookieName) + '=';
  const QByteArray wantedName = userName.toLower().toUtf8().toBase64(kBase64);
  for (const QByteArray& item : cookieHeader.toLatin1().split(';')) {
    const QByteArray pair = item.trimmed();
    // An unsuitable cookie is passed over rather than ending the search, since a later one of the
    // same name may still fit.
    if (!pair.startsWith(name) || pair.size() - name.size() > kMaxCookieValue) continue;
    const QByteArray value = pair.mid(name.size());
    const QList<QByteArray> parts = value.split('.');
    if (parts.size() != 4 || parts[0] != wantedName || parts[1].size() != 32) continue;
    bool ok = false;
    const qint64 issued = parts[2].toLongLong(&ok);
    if (!ok || issued > nowSecs || nowSecs - issued > DeviceCookieLifetime) continue;
    // The signature covers name, device and issue time, that is, everything before the last dot.
    const QByteArray text = value.left(value.lastIndexOf('.'));
    if (!ConstantTimeEqual(Signature(text), parts[3])) continue;
    const QString device = QString::fromLatin1(parts[1]);
    // The lock is taken only for the device lookup; the signature work above needs no shared state
    // that changes.
    std::lock_guard lock(FLock);
    if (Wait(FDevices, device, FreeAttempts, nowSecs) == 0) return device;
  }
  return QString();
}
