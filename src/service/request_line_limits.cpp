#include "service/request_line_limits.h"

#include <microhttpd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>

unsigned QueryFieldCount(const char* ATarget) {
  if (!ATarget) return 0;
  const char* p = std::strchr(ATarget, '?');
  if (!p) return 0;
  // The server keeps an entry for every part, an empty one as well.
  unsigned count = 1;
  for (++p; *p; ++p)
    if (*p == '&') ++count;
  return count;
}

namespace {

// Sends the whole answer, waiting for room in the socket's buffer at most until the
// deadline (a connection whose earlier answer still fills it).
void SendWhole(int AFd, const std::string& AAnswer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  size_t sent = 0;
  while (sent < AAnswer.size()) {
    const ssize_t n = ::send(AFd, AAnswer.data() + sent, AAnswer.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd p{AFd, POLLOUT, 0};
    if (::poll(&p, 1, int(left.count())) < 0 && errno != EINTR) return;
  }
}

}  // namespace

void* RefuseOverlongRequestLine(void*, const char* uri, MHD_Connection* connection) {
  if (QueryFieldCount(uri) <= kMaxQueryFields) return nullptr;
  static const std::string kAnswer = [] {
    const std::string body = "The request has more than " + std::to_string(kMaxQueryFields) + " query fields.\r\n";
    return "HTTP/1.1 414 URI Too Long\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  }();
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (!info) return nullptr;
  SendWhole(info->connect_fd, kAnswer);
  ::shutdown(info->connect_fd, SHUT_RDWR);
  return nullptr;
}
