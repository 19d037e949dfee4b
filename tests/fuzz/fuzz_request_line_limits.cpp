// The limits of a request's head, on an HTTP server of its own on loopback whose handler
// answers the number of query fields it got. Input: the number of query fields (word), the
// bytes of the request target (word; without fields a path of that length), flags (bit 0: some fields empty; bit 1: a cookie
// header), the number of header lines (byte), the bytes of the header block in pairs
// (word), then the characters the names and values are made of. Every request gets a status
// line before the header deadline: a target beyond the field or byte limit is answered 414,
// a head whose cost is clearly above its budget 431, one clearly below it reaches the
// handler with its fields; the server answers the next request.
#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <string>

#include "fuzz_common.h"
#include "service/http_bridge.h"
#include "service/loopback_socket.h"
#include "service/request_line_limits.h"
#include "service/web_request.h"

namespace {

struct TServer {
  TVardokHTTPBridge Bridge{[](TVardokWebRequest& ARequest, TVardokWebResponse& AResponse) {
    AResponse.SetContentType(QStringLiteral("text/plain"));
    AResponse.SetContentText(QString::number(ARequest.QueryFields().size()));
  }};
  TServer() {
    TVardokHTTPLimits limits;
    limits.HeaderTimeout = 10;
    limits.ConnectionTimeout = 10;
    Bridge.SetLimits(limits);
    Bridge.Start(0, true, 2);
  }
};

// The request on a connection of its own, answered within 5 s (the header deadline is
// 10): the answer read to its end, as the request asks to close.
std::string Exchange(quint16 APort, const std::string& ARequest) {
  const int fd = ConnectLoopback(APort);
  if (fd < 0) __builtin_trap();
  timeval patience{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  SendAll(fd, ARequest);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = RecvSome(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  // Closed by a reset, so that thousands of runs leave no ports waiting.
  const linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(fd);
  return answer;
}

int Status(const std::string& AAnswer) {
  return AAnswer.compare(0, 9, "HTTP/1.1 ") == 0 || AAnswer.compare(0, 9, "HTTP/1.0 ") == 0
             ? std::atoi(AAnswer.c_str() + 9)
             : -1;
}

// The characters of names and values: those a query and a header take as they stand.
std::string Alphabet(const QByteArray& AText) {
  std::string chars;
  for (const char c : AText)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') chars += c;
  return chars.empty() ? std::string("v") : chars;
}

// ACount characters of the alphabet, from the position given on.
std::string Run(const std::string& AAlphabet, size_t& APos, size_t ACount) {
  std::string s;
  s.reserve(ACount);
  for (size_t k = 0; k < ACount; ++k) s += AAlphabet[APos++ % AAlphabet.size()];
  return s;
}

}  // namespace

VARDOK_FUZZ_TARGET {
  static TServer server;
  fuzz::TInput in(data, size);
  const unsigned fields = in.Word() % 1000;
  const size_t targetBytes = in.Word();
  const uint8_t flags = in.Byte();
  const unsigned lines = in.Byte() % 120;
  const size_t headerBytes = size_t(in.Word()) * 2;
  const std::string alphabet = Alphabet(in.Rest());
  size_t pos = 0;

  // The target: its fields share what the path leaves of its bytes.
  std::string target = "/echo";
  if (fields == 0 && targetBytes > 6) target += '/' + Run(alphabet, pos, targetBytes - 6);
  size_t cost = target.size();
  if (fields > 0) {
    target += '?';
    const size_t each = targetBytes > target.size() ? (targetBytes - target.size()) / fields : 0;
    for (unsigned k = 0; k < fields; ++k) {
      if (k) target += '&';
      const bool empty = (flags & 1) && k % 3 == 1;
      const std::string field = empty ? std::string() : "f" + std::to_string(k) + '=' + Run(alphabet, pos, each > 6 ? each - 6 : 1);
      target += field;
      cost += field.size() + kHeadEntryBytes;
    }
  }
  std::string head = "Host: localhost\r\nConnection: close\r\n";
  cost += 4 + 9 + 2 * kHeadEntryBytes + 10 + 5;
  if (flags & 2) {
    head += "Cookie: a=" + Run(alphabet, pos, 20) + "; b=1\r\n";
    // The header and each of its cookies, with their entries.
    cost += 6 + 27 + kHeadEntryBytes + 1 + 20 + 1 + 1 + 2 * kHeadEntryBytes;
  }
  for (unsigned k = 0; k < lines; ++k) {
    const std::string name = "X-F" + std::to_string(k);
    const std::string value = Run(alphabet, pos, std::max<size_t>(1, headerBytes / lines));
    head += name + ": " + value + "\r\n";
    cost += name.size() + value.size() + kHeadEntryBytes;
  }
  const std::string answer = Exchange(server.Bridge.Port(), "GET " + target + " HTTP/1.1\r\n" + head + "\r\n");
  const int status = Status(answer);
  if (status < 100 || status > 599) __builtin_trap();
  if (!RequestTargetAccepted(target.c_str())) {
    if (status != 414) __builtin_trap();
  } else if (cost > kMaxRequestHeadCost + 1024) {
    if (status != 431) __builtin_trap();
  } else if (cost + 1024 < kMaxRequestHeadCost) {
    if (status != 200) __builtin_trap();
    const size_t body = answer.find("\r\n\r\n");
    if (!(flags & 1) && answer.substr(body + 4) != std::to_string(fields)) __builtin_trap();
  } else if (status != 200 && status != 431) {
    __builtin_trap();
  }
  if (Status(Exchange(server.Bridge.Port(), "GET /echo?a=1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")) != 200)
    __builtin_trap();
}
