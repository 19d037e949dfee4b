#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "service/http_bridge.h"

namespace {
// A plain HTTP/1.1 client on one connection, so keep-alive can be watched.
class RawClient {
 public:
  explicit RawClient(quint16 port) {
    FFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    FConnected = ::connect(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawClient() { ::close(FFd); }
  bool Connected() const { return FConnected; }
  // Sends one request and reads one answer with a Content-Length body.
  std::string Exchange(const std::string& request) {
    ::send(FFd, request.data(), request.size(), 0);
    std::string buffer;
    char chunk[4096];
    for (;;) {
      const auto head = buffer.find("\r\n\r\n");
      if (head != std::string::npos) {
        const auto cl = buffer.find("Content-Length: ");
        const size_t length = cl == std::string::npos ? 0 : std::stoul(buffer.substr(cl + 16));
        if (buffer.size() >= head + 4 + length) return buffer;
      }
      const ssize_t n = ::recv(FFd, chunk, sizeof chunk, 0);
      if (n <= 0) return buffer;
      buffer.append(chunk, size_t(n));
    }
  }

 private:
  int FFd = -1;
  bool FConnected = false;
};
}  // namespace

TEST(HTTPBridgeTest, AnswersOnKeptAliveConnectionsAndFiltersSchemes) {
  std::atomic<int> calls{0};
  TVardokHTTPBridge bridge([&calls](TVardokWebRequest& request, TVardokWebResponse& response) {
    ++calls;
    response.SetContentType(QStringLiteral("text/plain"));
    response.SetCustomHeader(QStringLiteral("X-Test"), QStringLiteral("a\r\nInjected: b"));
    response.SetContentText(request.PathInfo() + u'|' + request.QueryValue(QStringLiteral("q")) +
                            u'|' + QString::fromUtf8(request.Content()));
  });
  bridge.Start(0, true);
  ASSERT_TRUE(bridge.Active());
  RawClient client(bridge.Port());
  ASSERT_TRUE(client.Connected());

  const std::string first =
      client.Exchange("GET /GetData?q=%C3%A4+b HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_NE(first.find("HTTP/1.1 200"), std::string::npos) << first;
  EXPECT_EQ(first.find("Connection: close"), std::string::npos) << first;
  EXPECT_NE(first.find("/GetData|\xC3\xA4 b|"), std::string::npos) << first;
  EXPECT_EQ(first.find("\r\nInjected"), std::string::npos) << first;

  const std::string second = client.Exchange(
      "POST /SetData HTTP/1.1\r\nHost: localhost\r\nContent-Length: 5\r\n\r\nhello");
  EXPECT_NE(second.find("/SetData||hello"), std::string::npos) << second;

  const std::string bearer = client.Exchange(
      "GET /GetData HTTP/1.1\r\nHost: localhost\r\nAuthorization: bearer x\r\n\r\n");
  EXPECT_NE(bearer.find("HTTP/1.1 401"), std::string::npos) << bearer;
  EXPECT_NE(bearer.find("Unsupported authorization scheme."), std::string::npos);
  EXPECT_NE(bearer.find("WWW-Authenticate: Basic"), std::string::npos);
  EXPECT_EQ(calls.load(), 2);
  bridge.Stop();
  EXPECT_FALSE(bridge.Active());
}

TEST(HTTPBridgeTest, AnEscapedErrorGetsTheInternalErrorPage) {
  TVardokHTTPBridge bridge([](TVardokWebRequest&, TVardokWebResponse&) {
    throw std::runtime_error("boom <b>");
  });
  bridge.Start(0, true);
  RawClient client(bridge.Port());
  const std::string answer = client.Exchange("GET /x HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_NE(answer.find("HTTP/1.1 500"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Internal Application Error"), std::string::npos);
  EXPECT_NE(answer.find("boom &lt;b&gt;"), std::string::npos);
}

TEST(HTTPBridgeTest, UnknownTransferCodingsAreRefusedAtOnce) {
  std::atomic<int> calls{0};
  TVardokHTTPBridge bridge([&calls](TVardokWebRequest& request, TVardokWebResponse& response) {
    ++calls;
    response.SetContent(request.Content());
  });
  bridge.Start(0, true);
  for (const char* coding : {"gzip, chunked", "gzip", "chunked, chunked", "identity"}) {
    RawClient client(bridge.Port());
    // No body follows: the answer must not wait for one.
    const std::string answer = client.Exchange(std::string("POST /SetData HTTP/1.1\r\nHost: localhost\r\n") +
                                               "Transfer-Encoding: " + coding + "\r\n\r\n");
    EXPECT_NE(answer.find("HTTP/1.1 501"), std::string::npos) << coding << answer;
  }
  RawClient client(bridge.Port());
  const std::string chunked = client.Exchange(
      "POST /SetData HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: Chunked\r\n\r\n"
      "5\r\nhello\r\n0\r\n\r\n");
  EXPECT_NE(chunked.find("HTTP/1.1 200"), std::string::npos) << chunked;
  EXPECT_NE(chunked.find("hello"), std::string::npos) << chunked;
  EXPECT_EQ(calls.load(), 1);
}
