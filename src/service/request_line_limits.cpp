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

bool RequestTargetAccepted(const char* ATarget) {
  return !ATarget || (QueryFieldCount(ATarget) <= kMaxQueryFields && std::strlen(ATarget) <= kMaxRequestTargetBytes);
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

std::string Answer(const char* AStatus, const std::string& ABody) {
  return std::string("HTTP/1.1 ") + AStatus + "\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(ABody.size()) + "\r\n\r\n" + ABody;
}

// Answers on the connection's socket and shuts it: the library has no room for an answer
// of its own, or would read on.
void RefuseOnSocket(MHD_Connection* AConnection, const std::string& AAnswer) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(AConnection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (!info) return;
  SendWhole(info->connect_fd, AAnswer);
  ::shutdown(info->connect_fd, SHUT_RDWR);
}

MHD_Result AddEntryCost(void* cls, MHD_ValueKind, const char* key, const char* value) {
  *static_cast<size_t*>(cls) += (key ? std::strlen(key) : 0) + (value ? std::strlen(value) : 0) + kHeadEntryBytes;
  return MHD_YES;
}

}  // namespace

void* RefusedHeadMark() {
  static char mark;
  return &mark;
}

void* RefuseOverlongRequestLine(void*, const char* uri, MHD_Connection* connection) {
  if (RequestTargetAccepted(uri)) return nullptr;
  static const std::string kFields = Answer(
      "414 URI Too Long", "The request has more than " + std::to_string(kMaxQueryFields) + " query fields.\r\n");
  static const std::string kBytes = Answer(
      "414 URI Too Long", "The request target is longer than " + std::to_string(kMaxRequestTargetBytes) + " bytes.\r\n");
  RefuseOnSocket(connection, QueryFieldCount(uri) > kMaxQueryFields ? kFields : kBytes);
  return RefusedHeadMark();
}

size_t RequestHeadCost(MHD_Connection* connection, const char* url) {
  size_t cost = url ? std::strlen(url) : 0;
  MHD_get_connection_values(connection, MHD_ValueKind(MHD_HEADER_KIND | MHD_COOKIE_KIND | MHD_GET_ARGUMENT_KIND),
                            &AddEntryCost, &cost);
  return cost;
}

bool RefuseOversizedHead(MHD_Connection* connection, const char* url) {
  if (RequestHeadCost(connection, url) <= kMaxRequestHeadCost) return false;
  static const std::string kAnswer =
      Answer("431 Request Header Fields Too Large",
             "The request's line and header fields are larger than " + std::to_string(kMaxRequestHeadCost) + " bytes.\r\n");
  RefuseOnSocket(connection, kAnswer);
  return true;
}
