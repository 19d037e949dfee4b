/*
 * Opens IPv4 TCP listening sockets and asks the system what they were bound to. ListenOn hands the
 * open descriptor to its caller, who has to close it.
 */
#include "service/listening_socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

int ListenOn(const sockaddr_in& AAddress, int ABacklog, int AFlags) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | AFlags, 0);
  if (fd < 0) return -1;
  // Address reuse has to be set before bind to have an effect on it.
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&AAddress), sizeof AAddress) != 0 ||
      ::listen(fd, ABacklog) != 0) {
    // close may overwrite errno, so the cause from bind or listen is kept for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

quint16 BoundPort(int AFd, quint16 AWanted) {
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(AFd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return AWanted;
  // The system gives the port in network byte order.
  return ntohs(bound.sin_port);
}

QString BoundAddress(int AFd) {
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  char text[INET_ADDRSTRLEN] = {};
  if (::getsockname(AFd, reinterpret_cast<sockaddr*>(&bound), &length) != 0 ||
      !::inet_ntop(AF_INET, &bound.sin_addr, text, sizeof text))
    return QString();
  return QStringLiteral("%1:%2").arg(QLatin1String(text)).arg(ntohs(bound.sin_port));
}
