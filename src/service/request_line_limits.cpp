#include "service/request_line_limits.h"

#include <microhttpd.h>

#include <string>
#include <sys/socket.h>

unsigned QueryFieldCount(const char* ATarget) {
  if (!ATarget) return 0;
  const char* p = ATarget;
  while (*p && *p != '?') ++p;
  if (!*p) return 0;
  unsigned count = 0;
  bool inField = false;
  for (++p; *p; ++p) {
    if (*p == '&') {
      inField = false;
    } else if (!inField) {
      inField = true;
      ++count;
    }
  }
  return count;
}

void* RefuseOverlongRequestLine(void*, const char* uri, MHD_Connection* connection) {
  if (QueryFieldCount(uri) <= kMaxQueryFields) return nullptr;
  static const std::string kAnswer = [] {
    const std::string body = "The request has more than " + std::to_string(kMaxQueryFields) + " query fields.\r\n";
    return "HTTP/1.1 414 URI Too Long\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  }();
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (!info) return nullptr;
  [[maybe_unused]] const ssize_t sent =
      ::send(info->connect_fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(info->connect_fd, SHUT_RDWR);
  return nullptr;
}
