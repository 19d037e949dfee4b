#pragma once
// Which web hosts the kernel's web layers may fetch from, and how long they wait.
// The host (the service) fills the list from its configuration at start; while it is
// empty no web layer fetches anything. Hosts are compared without regard to case and
// match whatever the port; only http and https addresses are fetched.

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

void SetGISWebHosts(const QStringList& AHosts);
QStringList GISWebHosts();
// Whether the address is http or https on a listed host.
bool GISWebAddressAllowed(const QString& AURL);
// Raises, naming the host, when the address is not allowed.
void GISCheckWebAddress(const QString& AURL);

// Seconds to wait for a connection and for a whole answer (at least 1).
void SetGISWebTimeouts(qint32 AConnectSeconds, qint32 ATotalSeconds);
qint32 GISWebConnectTimeout();
qint32 GISWebTotalTimeout();

// GDAL's HTTP settings of the kernel's web layers (the timeouts above, no retries) on the
// calling thread for the scope's life; the thread's earlier settings come back after it.
class TGISWebOptionsScope {
 public:
  TGISWebOptionsScope();
  ~TGISWebOptionsScope();
  TGISWebOptionsScope(const TGISWebOptionsScope&) = delete;
  TGISWebOptionsScope& operator=(const TGISWebOptionsScope&) = delete;

 private:
  void Set(const char* AKey, const QByteArray& AValue);
  std::vector<std::pair<const char*, QByteArray>> FSaved;
};

// The folder where fetched tiles are kept (the host sets it); empty: none are kept.
void SetGISWebCacheFolder(const QString& AFolder);
QString GISWebCacheFolder();
