#pragma once
// The TCP listening sockets of the service's servers.

#include <netinet/in.h>

#include <QString>

// A socket bound to the address (the address reusable at once after a stop) and listening
// with the backlog; AFlags are added to its type (SOCK_NONBLOCK). -1 with errno set when it
// cannot be had.
int ListenOn(const sockaddr_in& AAddress, int ABacklog, int AFlags = 0);

// The port the socket is bound to (the one picked for port 0); AWanted when it cannot be told.
quint16 BoundPort(int AFd, quint16 AWanted);

// The address and port the socket is bound to, as "0.0.0.0:8090" (every interface) or
// "127.0.0.1:8090"; empty when it cannot be told.
QString BoundAddress(int AFd);
