/*
 * Holds the process-wide settings of web fetching behind free functions: one mutex guards both the
 * host list and the cache folder, the two timeouts are atomics, and the address checks read the
 * list under that mutex.
 */
#include "gis/kernel/gis_web_access.h"

#include <QMutex>
#include <QUrl>
#include <algorithm>
#include <atomic>

#include "core/vardok_error.h"

namespace {

QMutex& HostsLock() {
  static QMutex lock;
  return lock;
}

QStringList& Hosts() {
  static QStringList hosts;
  return hosts;
}

std::atomic<qint32> ConnectTimeout{10};
std::atomic<qint32> TotalTimeout{30};

QString& CacheFolder() {
  static QString folder;
  return folder;
}

}  // namespace

void SetGISWebHosts(const QStringList& AHosts) {
  QStringList hosts;
  // Entries are stored trimmed and in lower case because GISWebAddressAllowed looks for an exact
  // match with a lower-case host. An entry with a port, such as host:8080, therefore matches no
  // address.
  for (const QString& h : AHosts)
    if (!h.trimmed().isEmpty()) hosts << h.trimmed().toLower();
  QMutexLocker locker(&HostsLock());
  Hosts() = hosts;
}

QStringList GISWebHosts() {
  QMutexLocker locker(&HostsLock());
  return Hosts();
}

bool GISWebAddressAllowed(const QString& AURL) {
  const QUrl url(AURL.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return false;
  const QString host = url.host().toLower();
  if (host.isEmpty()) return false;
  QMutexLocker locker(&HostsLock());
  return Hosts().contains(host);
}

void GISCheckWebAddress(const QString& AURL) {
  if (GISWebAddressAllowed(AURL)) return;
  const QString host = QUrl(AURL.trimmed()).host();
  throw EVardokError::CreateStr(
      QStringLiteral("The web address %1 is not on the list of allowed web map hosts.").arg(host.isEmpty() ? AURL : host));
}

void SetGISWebTimeouts(qint32 AConnectSeconds, qint32 ATotalSeconds) {
  // Values below 1 become 1, so (0, -5) gives 1 and 1. The two stores are separate: a concurrent
  // reader can see the new connect limit beside the old total.
  ConnectTimeout = std::max(1, AConnectSeconds);
  TotalTimeout = std::max(1, ATotalSeconds);
}

qint32 GISWebConnectTimeout() { return ConnectTimeout; }
qint32 GISWebTotalTimeout() { return TotalTimeout; }

void SetGISWebCacheFolder(const QString& AFolder) {
  QMutexLocker locker(&HostsLock());
  CacheFolder() = AFolder;
}

QString GISWebCacheFolder() {
  QMutexLocker locker(&HostsLock());
  return CacheFolder();
}
