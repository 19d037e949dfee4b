#pragma once
// Which web hosts the kernel's web layers may fetch from, and how long they wait.
// The host (the service) fills the list from its configuration at start; while it is
// empty no web layer fetches anything. Hosts are compared without regard to case and
// match whatever the port; only http and https addresses are fetched. A numeric address
// on the list also lets listed names reach it where it is internal (gis_web_fetch.h).

#include <QString>
#include <QStringList>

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

// The folder where fetched tiles are kept (the host sets it); empty: none are kept.
void SetGISWebCacheFolder(const QString& AFolder);
QString GISWebCacheFolder();
