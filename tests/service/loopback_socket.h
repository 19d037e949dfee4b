#pragma once
// A TCP connection to a port of this host, for the tests that speak a protocol by hand,
// and HTTP exchanges on such connections from a chosen address of the loopback net.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <string>

// A signal may cut a blocking call short (a fuzzer's timer ticks every few seconds, and
// its handler asks for no restart); these carry on as if none came.

// Whether the connection is made. A connect cut short goes on by itself: its end is
// awaited, never asked for again.
inline bool ConnectSocket(int fd, const sockaddr_in& to) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
  if (errno != EINTR) return false;
  pollfd p{fd, POLLOUT, 0};
  int ready;
  while ((ready = ::poll(&p, 1, -1)) < 0 && errno == EINTR) {
  }
  int error = 0;
  socklen_t length = sizeof error;
  return ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

inline ssize_t SendSome(int fd, const char* data, size_t size) {
  ssize_t n;
  while ((n = ::send(fd, data, size, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  return n;
}

// Bytes read; 0 at the end, -1 on an error or when a read timeout ran out.
inline ssize_t RecvSome(int fd, char* buffer, size_t size) {
  ssize_t n;
  while ((n = ::recv(fd, buffer, size, 0)) < 0 && errno == EINTR) {
  }
  return n;
}

// Whether the whole text was sent.
inline bool SendAll(int fd, const std::string& data) {
  for (size_t pos = 0; pos < data.size();) {
    const ssize_t n = SendSome(fd, data.data() + pos, data.size() - pos);
    if (n <= 0) return false;
    pos += size_t(n);
  }
  return true;
}

// The connected descriptor; -1 when nobody accepts on the port.
inline int ConnectLoopback(quint16 port, in_addr_t address = htonl(INADDR_LOOPBACK)) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = address;
  if (!ConnectSocket(fd, a)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A connection to 127.0.0.1 made from the given loopback address ("127.0.3.7"), whose
// reads wait at most the seconds given; -1 when it cannot be made.
inline int ConnectFrom(const char* from, quint16 port, int timeoutSecs = 60) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || !ConnectSocket(fd, a)) {
    ::close(fd);
    return -1;
  }
  timeval tv{timeoutSecs, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  return fd;
}

// A connection from the given loopback address with the request sent whole; -1 when
// it cannot be made. Answers are awaited for at most the seconds given.
inline int SendFrom(const char* from, quint16 port, const std::string& request, int timeoutSecs = 60) {
  const int fd = ConnectFrom(from, port, timeoutSecs);
  if (fd >= 0 && !SendAll(fd, request)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The answer on the connection, read to its end (the request asked to close). Empty
// when none came.
inline std::string ReadToEnd(int fd) {
  std::string answer;
  char chunk[65536];
  for (ssize_t n; (n = RecvSome(fd, chunk, sizeof chunk)) > 0;) answer.append(chunk, size_t(n));
  return answer;
}

// ReadToEnd, and the connection closed.
inline std::string AnswerOf(int fd) {
  std::string answer = ReadToEnd(fd);
  ::close(fd);
  return answer;
}

// The status of an answer text; 0 when it is none.
inline int StatusOfAnswer(const std::string& answer) {
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

// The status of the answer on the connection (read to its end), 0 when none came.
inline int StatusOf(int fd) { return StatusOfAnswer(AnswerOf(fd)); }

// One request on an open keep-alive connection and its answer (with a Content-Length
// body, or none); empty when the connection broke.
inline std::string ExchangeOn(int fd, const std::string& request) {
  if (!SendAll(fd, request)) return {};
  std::string buffer;
  char chunk[16384];
  for (;;) {
    const auto head = buffer.find("\r\n\r\n");
    if (head != std::string::npos) {
      size_t length = 0;
      for (const char* name : {"Content-Length: ", "content-length: "}) {
        const auto at = buffer.find(name);
        if (at != std::string::npos && at < head) length = std::stoul(buffer.substr(at + 16));
      }
      if (buffer.size() >= head + 4 + length) return buffer;
    }
    const ssize_t n = RecvSome(fd, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer.append(chunk, size_t(n));
  }
}
