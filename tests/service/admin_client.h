#pragma once
// A client of the administration port on loopback: lines out, reply lines and bytes in,
// each read bounded by five seconds.

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "loopback_socket.h"

class AdminClient {
 public:
  explicit AdminClient(quint16 port) : FFd(ConnectLoopback(port)) {
    timeval tv{5, 0};
    ::setsockopt(FFd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~AdminClient() { ::close(FFd); }
  void Send(const std::string& text) { ::send(FFd, text.data(), text.size(), MSG_NOSIGNAL); }
  // One reply line without its CR LF; "<closed>" when the server closed, "<silent>" when
  // it neither answered nor closed.
  std::string Line() {
    std::string line;
    char c;
    ssize_t n = 0;
    while ((n = ::recv(FFd, &c, 1, 0)) == 1) {
      if (c == '\n') return line.substr(0, line.size() - 1);
      line += c;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? "<silent>" : "<closed>";
  }
  std::string Bytes(size_t n) {
    std::string out;
    char c;
    while (out.size() < n && ::recv(FFd, &c, 1, 0) == 1) out += c;
    return out;
  }

 private:
  int FFd = -1;
};
