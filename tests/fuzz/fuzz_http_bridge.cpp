// What the HTTP server reads from a connection, on a server of its own on loopback whose
// handler answers the body it got. Input: mode byte (bit 0: raw bytes sent as they are;
// else a request built from the parts, bit 1: its body chunked; bit 2: a body above the
// cap), a header value (for raw bytes: the sizes of their pieces), then the body and the
// sizes of the pieces it is kept and sent in, or the raw bytes. A well-formed request reaches the handler with its body
// and header as sent; a body above the cap never reaches it and is answered 413; whatever raw bytes come, the answer is
// an HTTP status line or none, and the server answers the next request. The body kept in a file (above its memory
// limit) reads back as it came.
#include <QByteArray>
#include <atomic>
#include <mutex>
#include <string>

#include "fuzz_common.h"
#include "service/http_bridge.h"
#include "service/loopback_socket.h"
#include "service/page_producers.h"
#include "service/web_request.h"

namespace {

constexpr qint64 kMaxBody = 8192;

struct TServer {
  std::mutex Lock;
  QString Header;
  std::atomic<int> Calls{0};
  TVardokHTTPBridge Bridge{[this](TVardokWebRequest& ARequest, TVardokWebResponse& AResponse) {
    {
      std::lock_guard lock(Lock);
      Header = ARequest.Header(QStringLiteral("X-Fuzz"));
    }
    ++Calls;
    AResponse.SetContentType(QStringLiteral("application/octet-stream"));
    AResponse.SetContent(ReadRequestBody(ARequest));
  }};
  TServer() {
    TVardokHTTPLimits limits;
    limits.MaxRequestBody = kMaxBody;
    limits.HeaderTimeout = 5;
    limits.ConnectionTimeout = 5;
    Bridge.SetLimits(limits);
    Bridge.Start(0, true, 2);
  }
};

// Whether the text holds a whole answer: its head and the body its length names.
bool Whole(const std::string& AAnswer) {
  const size_t head = AAnswer.find("\r\n\r\n");
  if (head == std::string::npos) return false;
  const QByteArray lower = QByteArray::fromStdString(AAnswer.substr(0, head)).toLower();
  const qsizetype at = lower.indexOf("\r\ncontent-length:");
  if (at < 0) return false;
  const qsizetype end = lower.indexOf("\r\n", at + 2);
  const qint64 length = lower.mid(at + 17, end < 0 ? -1 : end - at - 17).trimmed().toLongLong();
  return qint64(AAnswer.size()) >= qint64(head) + 4 + length;
}

// Sends the bytes in pieces and reads the whole answer. Raw bytes end with the sending
// side shut, so a request they leave open ends too; the server then takes the request for
// abandoned, which a request that must be answered does not risk.
std::string Exchange(quint16 APort, const std::string& ARequest, fuzz::TInput& APieces, bool AShut = false) {
  const int fd = ConnectLoopback(APort);
  if (fd < 0) __builtin_trap();
  timeval patience{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  for (size_t pos = 0; pos < ARequest.size();) {
    const size_t n = std::min<size_t>(ARequest.size() - pos, APieces.AtEnd() ? 65536 : 1 + APieces.Byte() * 16);
    if (SendSome(fd, ARequest.data() + pos, n) <= 0) break;
    pos += n;
  }
  if (AShut) {
    ::shutdown(fd, SHUT_WR);
    // A request left open is answered only at the header deadline: raw bytes wait for
    // their answer a moment only.
    timeval wait{0, 20000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  std::string answer;
  char buffer[4096];
  // Read until the answer is whole: a kept-alive connection stays open after it.
  for (ssize_t n; !Whole(answer) && (n = RecvSome(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  // Closed by a reset, so that thousands of runs leave no ports waiting and the run does
  // not run out of them.
  const linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(fd);
  return answer;
}

int Status(const std::string& AAnswer) {
  if (AAnswer.size() < 12 || (AAnswer.compare(0, 9, "HTTP/1.1 ") != 0 && AAnswer.compare(0, 9, "HTTP/1.0 ") != 0))
    return -1;
  return std::atoi(AAnswer.substr(9, 3).c_str());
}

std::string Body(const std::string& AAnswer) {
  const size_t head = AAnswer.find("\r\n\r\n");
  return head == std::string::npos ? std::string() : AAnswer.substr(head + 4);
}

// The value as a header may carry it: visible ASCII and blanks, no line breaks.
QByteArray HeaderValue(const QByteArray& AText) {
  QByteArray v;
  for (const char c : AText)
    if (c >= 0x20 && c < 0x7F) v += c;
  return v.trimmed();
}

std::string Request(const QByteArray& AHeader, const QByteArray& ABody, bool AChunked, fuzz::TInput& APieces) {
  std::string r =
      "POST /echo?a=1 HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\nX-Fuzz: " + AHeader.toStdString() + "\r\n";
  if (!AChunked) return r + "Content-Length: " + std::to_string(ABody.size()) + "\r\n\r\n" + ABody.toStdString();
  r += "Transfer-Encoding: chunked\r\n\r\n";
  for (qsizetype pos = 0; pos < ABody.size();) {
    const qsizetype n = std::min<qsizetype>(ABody.size() - pos, APieces.AtEnd() ? 4096 : 1 + APieces.Byte() * 8);
    r += QByteArray::number(n, 16).toStdString() + "\r\n" + ABody.mid(pos, n).toStdString() + "\r\n";
    pos += n;
  }
  return r + "0\r\n\r\n";
}

}  // namespace

VARDOK_FUZZ_TARGET {
  static TServer server;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray first = in.Bytes();
  const quint16 port = server.Bridge.Port();
  if (mode & 1) {
    // The first text gives the sizes of the pieces the raw bytes are sent in.
    const QByteArray raw = in.Rest();
    fuzz::TInput pieces(reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size()));
    const int status = Status(Exchange(port, raw.toStdString(), pieces, true));
    if (status != -1 && (status < 100 || status > 599)) __builtin_trap();
    const std::string next = Exchange(port, Request("next", "ok", false, pieces), pieces);
    if (Status(next) != 200 || Body(next) != "ok") __builtin_trap();
    return;
  }
  const QByteArray header = HeaderValue(first);
  QByteArray body = in.Bytes();

  // The body as the server keeps it, in memory or, repeated past the memory limit, in a file.
  {
    const QByteArray whole =
        mode & 4 ? body.repeated(int(TVardokWebRequest::BodyMemoryLimit / std::max<qsizetype>(1, body.size()) + 1))
                 : body;
    TVardokWebRequest kept;
    for (qsizetype pos = 0; pos < whole.size();) {
      const qsizetype n = std::min<qsizetype>(whole.size() - pos, in.AtEnd() ? 65536 : 1 + qsizetype(in.Byte()) * 4096);
      if (!kept.AppendContent(whole.constData() + pos, n)) __builtin_trap();
      pos += n;
    }
    if (kept.ContentSize() != whole.size() || ReadRequestBody(kept) != whole) __builtin_trap();
  }

  if (mode & 4) body = body.repeated(int(kMaxBody / std::max<qsizetype>(1, body.size()) + 1));
  const int before = server.Calls.load();
  const std::string answer = Exchange(port, Request(header, body, mode & 2, in), in);
  if (body.size() > kMaxBody) {
    if (Status(answer) != 413 || server.Calls.load() != before) __builtin_trap();
    return;
  }
  if (Status(answer) != 200 || Body(answer) != body.toStdString()) __builtin_trap();
  std::lock_guard lock(server.Lock);
  if (server.Header != QString::fromLatin1(header)) __builtin_trap();
}
