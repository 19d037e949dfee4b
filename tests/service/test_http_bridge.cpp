#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkInterface>
#include <atomic>
#include <cerrno>
#include <functional>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "loopback_socket.h"
#include "service/http_bridge.h"

namespace {
void AnswerOk(TVardokWebRequest&, TVardokWebResponse& response) { response.SetContentText(QStringLiteral("ok")); }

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

// A handler's foreign error: the page names the kind of fault, never the error's own text
// (a driver's or the platform's, which may name statements, tables or paths).
TEST(HTTPBridgeTest, AFailingHandlerGetsTheInternalErrorPageWithoutItsText) {
  TVardokHTTPBridge bridge([](TVardokWebRequest&, TVardokWebResponse&) {
    throw std::runtime_error("boom <b> in /srv/secret");
  });
  bridge.Start(0, true);
  RawClient client(bridge.Port());
  const std::string answer = client.Exchange("GET /x HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_NE(answer.find("HTTP/1.1 500"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Internal Application Error"), std::string::npos);
  EXPECT_NE(answer.find("The service failed: an internal error."), std::string::npos) << answer;
  EXPECT_EQ(answer.find("boom"), std::string::npos) << answer;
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

namespace {
// Reads until the peer closes or the timeout passes; the bytes read.
std::string ReadUntilClosed(int fd, int timeoutMs) {
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string out;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return n == 0 ? out : out + "<timeout>";
    out.append(chunk, size_t(n));
  }
}

}  // namespace

TEST(HTTPBridgeTest, BodiesAreReadOnlyPastTheGateAndUpToTheCap) {
  std::atomic<int> calls{0};
  TVardokHTTPBridge bridge([&calls](TVardokWebRequest& request, TVardokWebResponse& response) {
    ++calls;
    const QByteArray body = request.Content();
    response.SetContentText(QString::number(body.size()) + u'|' +
                            QString::number(qChecksum(body)));
  });
  TVardokHTTPLimits limits;
  limits.MaxRequestBody = 2 * 1024 * 1024;
  bridge.SetLimits(limits);
  bridge.SetBodyGate([](const TVardokWebRequest& r) {
    return r.Header(QStringLiteral("Authorization")) == u"Bearer good";
  });
  bridge.Start(0, true);

  // Refused from the headers: the answer comes although no byte of the body was sent.
  for (const char* auth : {"", "Authorization: Bearer bad\r\n", "Authorization: Basic eDp5\r\n"}) {
    const int fd = ConnectLoopback(bridge.Port());
    const std::string head = std::string("POST /SetData HTTP/1.1\r\nHost: x\r\n") + auth +
                             "Content-Length: 62914560\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string answer = ReadUntilClosed(fd, 60000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << auth << answer;
    ::close(fd);
  }
  // Past the cap: 413 before the body, whatever the token.
  {
    const int fd = ConnectLoopback(bridge.Port());
    const std::string head =
        "POST /SetData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer good\r\nContent-Length: 3000000\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    EXPECT_EQ(ReadUntilClosed(fd, 60000).rfind("HTTP/1.1 413", 0), 0u);
    ::close(fd);
  }
  // A chunked body gives no length: once it passes the cap the answer is 413 at once,
  // although the body goes on and never ends.
  {
    const int fd = ConnectLoopback(bridge.Port());
    const std::string head =
        "POST /SetData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer good\r\nTransfer-Encoding: chunked\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    qint64 sent = 0;
    size_t offset = 0;
    while (sent < limits.MaxRequestBody + 4 * 0x10000) {
      const ssize_t n = ::send(fd, chunk.data() + offset, chunk.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) break;  // closed by the server
        // Until the server reads on (or has stopped reading for good).
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 60000) <= 0) break;
        continue;
      }
      sent += n;
      offset = (offset + size_t(n)) % chunk.size();
    }
    const std::string answer = ReadUntilClosed(fd, 60000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    ::close(fd);
  }
  // A permitted body larger than the in-memory part arrives whole.
  QByteArray big(TVardokWebRequest::BodyMemoryLimit * 3 + 17, '\0');
  for (qsizetype k = 0; k < big.size(); ++k) big[k] = char(k * 7 % 251);
  RawClient client(bridge.Port());
  const std::string answer = client.Exchange(
      "POST /SetData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer good\r\nContent-Length: " +
      std::to_string(big.size()) + "\r\n\r\n" + big.toStdString());
  EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos) << answer.substr(0, 200);
  EXPECT_NE(answer.find(QStringLiteral("%1|%2").arg(big.size()).arg(qChecksum(big)).toStdString()),
            std::string::npos)
      << answer;
  EXPECT_EQ(calls.load(), 1);
}

TEST(HTTPBridgeTest, ATrickledHeaderIsCutOffAtItsDeadline) {
  // The deadlines run on a clock of the test's: only its steps count, not how late the
  // machine runs them.
  std::atomic<qint64> seconds{1000};
  TVardokHTTPBridge bridge(AnswerOk);
  bridge.SetClock([&seconds] { return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds.load())); });
  TVardokHTTPLimits limits;
  limits.HeaderTimeout = 10;
  bridge.SetLimits(limits);
  bridge.Start(0, true);
  const int slow = ConnectLoopback(bridge.Port());
  ASSERT_GE(slow, 0);
  const std::string head = "GET /slow HTTP/1.1\r\nHost: x\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  // A byte a second keeps the connection busy, but not past the deadline: it is shut once
  // the header is late, never before.
  qint64 shutAt = 0;
  for (size_t k = 0; k < head.size() && !shutAt; ++k) {
    char c;
    if (::send(slow, head.data() + k, 1, MSG_NOSIGNAL) != 1 || ::recv(slow, &c, 1, MSG_DONTWAIT) == 0)
      shutAt = seconds.load();
    ++seconds;
  }
  // The library may take the connection up late, after some of those seconds: the clock
  // goes on until the watcher has seen the deadline pass.
  for (int step = 0; step < 600 && !shutAt; ++step) {
    pollfd p{slow, POLLIN, 0};
    char c;
    if (::poll(&p, 1, 100) > 0 && ::recv(slow, &c, 1, MSG_DONTWAIT) == 0) shutAt = seconds.load();
    ++seconds;
  }
  EXPECT_GT(shutAt, 1000 + qint64(limits.HeaderTimeout));
  ::close(slow);
  // A connection that asks in time is answered, also for a second request that comes
  // later than the deadline after the connection began, but in time after the first answer.
  RawClient client(bridge.Port());
  seconds += 6;
  EXPECT_NE(client.Exchange("GET /a HTTP/1.1\r\nHost: x\r\n\r\n").find("ok"), std::string::npos);
  seconds += 6;
  // The watcher looks again meanwhile (it would shut the connection if its deadline ran
  // from the connection's start).
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_NE(client.Exchange("GET /b HTTP/1.1\r\nHost: x\r\n\r\n").find("ok"), std::string::npos);
}

TEST(HTTPBridgeTest, AClientThatHalfClosesStillGetsItsAnswer) {
  TVardokHTTPBridge bridge([](TVardokWebRequest& request, TVardokWebResponse& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    response.SetContentText(request.PathInfo());
  });
  bridge.Start(0, true);
  const int fd = ConnectLoopback(bridge.Port());
  const std::string request = "GET /half HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  ::shutdown(fd, SHUT_WR);
  const std::string answer = ReadUntilClosed(fd, 60000);
  EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos) << answer;
  EXPECT_NE(answer.find("/half"), std::string::npos) << answer;
  ::close(fd);
}

TEST(HTTPBridgeTest, SideWorkRunsOffTheExecutorAndTheRequestComesBack) {
  std::atomic<int> passes{0};
  std::atomic<bool> sideOnExecutor{true};
  std::thread::id executor;
  TVardokHTTPBridge bridge([&](TVardokWebRequest& request, TVardokWebResponse& response) {
    ++passes;
    executor = std::this_thread::get_id();
    if (!request.LoginVerdict()) {
      TVardokWebRequest* r = &request;
      response.SetSideWork([&, r] {
        sideOnExecutor = std::this_thread::get_id() == executor;
        r->SetLoginVerdict(true);
      });
      return;
    }
    response.SetContentText(QStringLiteral("verdict %1").arg(*request.LoginVerdict()));
  });
  bridge.Start(0, true);
  RawClient client(bridge.Port());
  const std::string answer = client.Exchange("GET /Login HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(answer.find("verdict 1"), std::string::npos) << answer;
  EXPECT_EQ(passes.load(), 2);
  EXPECT_FALSE(sideOnExecutor.load());
}

TEST(HTTPBridgeTest, ConnectionsPerAddressAreLimitedExceptFromLoopback) {
  // A client address other than loopback: this host's own address on a network interface.
  in_addr_t own = 0;
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) own = htonl(a.toIPv4Address());
  if (!own) GTEST_SKIP() << "no network address besides loopback";
  TVardokHTTPBridge bridge([](TVardokWebRequest& request, TVardokWebResponse& response) {
    response.SetContentText(request.RemoteAddr());
  });
  TVardokHTTPLimits limits;
  limits.PerIPConnectionLimit = 2;
  bridge.SetLimits(limits);
  bridge.Start(0, false);
  const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  auto answered = [&get](int fd) {
    ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
    timeval tv{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buffer[512] = {};
    return ::recv(fd, buffer, sizeof buffer - 1, 0) > 0 && std::string(buffer).rfind("HTTP/1.1 200", 0) == 0;
  };
  std::vector<int> held;
  for (int k = 0; k < 2; ++k) {
    held.push_back(ConnectLoopback(bridge.Port(), own));
    EXPECT_TRUE(answered(held.back())) << k;
  }
  const int third = ConnectLoopback(bridge.Port(), own);
  EXPECT_FALSE(answered(third));
  ::close(third);
  // Loopback clients (a local proxy) are not held to it.
  for (int k = 0; k < 4; ++k) {
    held.push_back(ConnectLoopback(bridge.Port()));
    EXPECT_TRUE(answered(held.back())) << "loopback " << k;
  }
  // A place that is given up is free again.
  ::close(held.front());
  held.erase(held.begin());
  bool again = false;
  // The library tells of the close when it gets to it: looked for until it has.
  for (int attempt = 0; attempt < 600 && !again; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int fd = ConnectLoopback(bridge.Port(), own);
    again = answered(fd);
    ::close(fd);
  }
  EXPECT_TRUE(again);
  for (int fd : held) ::close(fd);
}

// The answers of the executor's turn are handed back together at its end; one given just
// before a long job of the same turn still goes out at once, not after that job.
TEST(HTTPBridgeTest, AnAnswerDoesNotWaitForTheLongJobAfterIt) {
  // Each step waits for the one before it, not for a time: the first job holds the
  // executor until the short and the long request queue behind it, so the two follow each
  // other in one turn, and the long one runs until the short one's answer has arrived.
  TVardokHTTPBridge* self = nullptr;
  std::atomic<bool> blocking{false}, shortArrived{false}, longSawShort{false};
  const auto waitFor = [](const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  };
  TVardokHTTPBridge bridge([&](TVardokWebRequest& request, TVardokWebResponse& response) {
    if (request.PathInfo() == u"/block") {
      blocking = true;
      waitFor([&] { return self->Scheduler().WaitingJobs() >= 2; });
    } else if (request.PathInfo() == u"/long") {
      waitFor([&] { return shortArrived.load(); });
      longSawShort = shortArrived.load();
    }
    response.SetContentType(QStringLiteral("text/plain"));
    response.SetContentText(request.PathInfo());
  });
  self = &bridge;
  bridge.Start(0, true);
  const auto ask = [&bridge](const char* path, std::string& answer) {
    RawClient client(bridge.Port());
    answer = client.Exchange("GET " + std::string(path) + " HTTP/1.1\r\nHost: x\r\n\r\n");
  };
  std::string blockAnswer, shortAnswer, longAnswer;
  std::thread block([&] { ask("/block", blockAnswer); });
  waitFor([&] { return blocking.load(); });
  std::thread shortOne([&] {
    ask("/short", shortAnswer);
    shortArrived = true;
  });
  waitFor([&] { return bridge.Scheduler().WaitingJobs() >= 1; });
  std::thread longOne([&] { ask("/long", longAnswer); });
  block.join();
  shortOne.join();
  longOne.join();
  EXPECT_NE(shortAnswer.find("/short"), std::string::npos) << shortAnswer;
  EXPECT_NE(longAnswer.find("/long"), std::string::npos) << longAnswer;
  EXPECT_TRUE(longSawShort.load()) << "the short answer waited for the long job after it";
  bridge.Stop();
}

TEST(HTTPBridgeTest, StoppingWhileClientsComeAndGoClosesThePortAndKeepsRunning) {
  // Connections open, ask and close all the time while the bridge stops and starts again:
  // stopping must neither abort nor leave the port bound.
  TVardokHTTPBridge bridge(AnswerOk);
  for (int round = 0; round < 40; ++round) {
    bridge.Start(0, true, 4);
    const quint16 port = bridge.Port();
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; ++c)
      clients.emplace_back([&] {
        while (!stop.load()) {
          const int fd = ConnectLoopback(port);
          if (fd < 0) continue;
          if (SendAll(fd, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n") &&
              ReadToEnd(fd).rfind("HTTP/1.1 200", 0) == 0)
            ++answered;
          ::close(fd);
        }
      });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answered.load() < 20 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(answered.load(), 20) << "round " << round;
    bridge.Stop();
    const int after = ConnectLoopback(port);
    EXPECT_EQ(after, -1) << "round " << round;
    if (after >= 0) ::close(after);
    stop = true;
    for (std::thread& t : clients) t.join();
  }
}

TEST(HTTPBridgeTest, AConnectionPastTheLimitWaitsForAFreePlace) {
  TVardokHTTPBridge bridge(AnswerOk);
  TVardokHTTPLimits limits;
  limits.ConnectionLimit = 2;
  bridge.SetLimits(limits);
  bridge.Start(0, true, 2);
  const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  const auto answered = [](int fd, int timeoutMs) {
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buffer[512] = {};
    return RecvSome(fd, buffer, sizeof buffer - 1) > 0 && std::string(buffer).rfind("HTTP/1.1 200", 0) == 0;
  };
  std::vector<int> held;
  for (int k = 0; k < 2; ++k) {
    held.push_back(ConnectLoopback(bridge.Port()));
    ASSERT_TRUE(SendAll(held.back(), get));
    EXPECT_TRUE(answered(held.back(), 5000)) << k;
  }
  // The third is neither refused nor served while both places are held...
  const int third = ConnectLoopback(bridge.Port());
  ASSERT_GE(third, 0);
  ASSERT_TRUE(SendAll(third, get));
  EXPECT_FALSE(answered(third, 300));
  // ...and is served once one of them is given up.
  ::close(held.front());
  EXPECT_TRUE(answered(third, 5000));
  ::close(third);
  ::close(held.back());
}

namespace {
// This host's address on a network interface, as a client address other than loopback;
// 0 when it has none.
in_addr_t OwnNetworkAddress() {
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return htonl(a.toIPv4Address());
  return 0;
}

// The status of an answer of either HTTP version; 0 when none came.
int AnswerStatus(const std::string& answer) {
  return answer.rfind("HTTP/1.", 0) == 0 && answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// Sends the request, shuts the sending side and reads the answer until the server closes.
std::string AskAndShut(quint16 port, const std::string& request) {
  const int fd = ConnectLoopback(port);
  if (fd < 0) return "<not connected>";
  SendAll(fd, request);
  ::shutdown(fd, SHUT_WR);
  const std::string answer = ReadUntilClosed(fd, 60000);
  ::close(fd);
  return answer;
}
}  // namespace

// A client that shuts its sending side once its request is out (a request piped through
// a tool, an HTTP/1.0 script) gets its answer, however long the executor takes, and the
// connection is closed after it; one at a time and many at once.
TEST(HTTPBridgeTest, RequestsOfClientsThatShutTheirSendingSideAreAnswered) {
  TVardokHTTPBridge bridge([](TVardokWebRequest& request, TVardokWebResponse& response) {
    response.SetContentType(QStringLiteral("text/plain"));
    response.SetContentText(request.PathInfo());
  });
  bridge.Start(0, true);
  const struct {
    const char* name;
    std::string request;
  } cases[] = {
      {"HTTP/1.1 kept alive", "GET /kept HTTP/1.1\r\nHost: x\r\n\r\n"},
      {"HTTP/1.1 closing", "GET /closing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
      {"HTTP/1.0", "GET /old HTTP/1.0\r\n\r\n"},
  };
  for (const auto& c : cases) {
    const std::string path = c.request.substr(4, c.request.find(' ', 4) - 4);
    for (int k = 0; k < 100; ++k) {
      const std::string answer = AskAndShut(bridge.Port(), c.request);
      ASSERT_EQ(AnswerStatus(answer), 200) << c.name << " #" << k << ": " << answer;
      EXPECT_NE(answer.find(path), std::string::npos) << c.name << answer;
      EXPECT_EQ(answer.find("<timeout>"), std::string::npos) << c.name << " not closed";
    }
    std::vector<std::string> answers(10);
    std::vector<std::thread> clients;
    for (std::string& answer : answers)
      clients.emplace_back([&bridge, &c, &answer] { answer = AskAndShut(bridge.Port(), c.request); });
    for (std::thread& t : clients) t.join();
    for (const std::string& answer : answers) {
      EXPECT_EQ(AnswerStatus(answer), 200) << c.name << " at once: " << answer;
      EXPECT_EQ(answer.find("<timeout>"), std::string::npos) << c.name << " not closed";
    }
  }
}

// A failure of the acceptor's wait or of an accept is logged when it cannot be retried at
// once, and the acceptor goes on: the connection made meanwhile is answered.
TEST(HTTPBridgeTest, TheAcceptorLogsWhatFailsAndGoesOnAccepting) {
  qputenv("VARDOK_LOG_STDERR", "1");
  const struct {
    const char* name;
    bool poll;  // else the accept fails
    int error;
    const char* logged;  // nullptr: retried at once, nothing logged
  } cases[] = {
      {"wait fails", true, EINVAL, "The HTTP server could not wait for connections: "},
      {"descriptors run out", false, EMFILE, "The HTTP server could not accept connections: "},
      {"not a socket", false, ENOTSOCK, "The HTTP server could not accept connections: "},
      {"connection aborted", false, ECONNABORTED, nullptr},
  };
  for (const auto& c : cases) {
    TVardokHTTPBridge bridge(AnswerOk);
    std::atomic<bool> failed{false};
    TVardokHTTPBridge::TAcceptCalls calls;
    if (c.poll)
      calls.Poll = [&failed, &c](pollfd* fds, nfds_t count, int timeout) {
        if (failed.exchange(true)) return ::poll(fds, count, timeout);
        errno = c.error;
        return -1;
      };
    else
      calls.Accept = [&failed, &c](int fd, sockaddr* peer, socklen_t* length, int flags) {
        // The first connection's accept fails; the connection stays queued.
        if (failed.exchange(true)) return ::accept4(fd, peer, length, flags);
        errno = c.error;
        return -1;
      };
    bridge.SetAcceptCalls(calls);
    testing::internal::CaptureStderr();
    bridge.Start(0, true);
    const int fd = ConnectLoopback(bridge.Port());
    SendAll(fd, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string answer = ReadUntilClosed(fd, 60000);
    ::close(fd);
    bridge.Stop();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failed.load()) << c.name;
    EXPECT_EQ(AnswerStatus(answer), 200) << c.name << answer;
    if (c.logged)
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << log;
    else
      EXPECT_EQ(log.find("The HTTP server could not"), std::string::npos) << c.name << log;
  }
  qunsetenv("VARDOK_LOG_STDERR");
}

// A burst of connections from one address holds no more than its limit: each is counted
// as it is accepted, not when a library thread takes it up.
TEST(HTTPBridgeTest, ABurstFromOneAddressHoldsNoMoreThanItsLimit) {
  const in_addr_t own = OwnNetworkAddress();
  if (!own) GTEST_SKIP() << "no network address besides loopback";
  TVardokHTTPBridge bridge(AnswerOk);
  bridge.Start(0, false);
  const unsigned limit = bridge.Limits().PerIPConnectionLimit;
  std::vector<int> held;
  for (int k = 0; k < 400; ++k) {
    const int fd = ConnectLoopback(bridge.Port(), own);
    if (fd >= 0) held.push_back(fd);
  }
  // Kept alive: an answered connection keeps its place.
  const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  for (int fd : held) SendAll(fd, get);
  unsigned answered = 0;
  for (int fd : held) {
    timeval tv{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buffer[512] = {};
    if (RecvSome(fd, buffer, sizeof buffer - 1) > 0 && AnswerStatus(buffer) == 200) ++answered;
  }
  EXPECT_EQ(answered, limit);
  for (int fd : held) ::close(fd);
  // The places are given back as the connections close.
  bool again = false;
  for (int attempt = 0; attempt < 600 && !again; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int fd = ConnectLoopback(bridge.Port(), own);
    SendAll(fd, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    again = AnswerStatus(ReadUntilClosed(fd, 60000)) == 200;
    ::close(fd);
  }
  EXPECT_TRUE(again);
}

// A stop lets the answers being sent go out whole; a client that reads nothing holds it
// only for the grace, after which its connection is closed.
TEST(HTTPBridgeTest, AStopLetsAnswersBeingSentFinishWithinItsGrace) {
  constexpr qsizetype size = 64 * 1024 * 1024;
  TVardokHTTPBridge bridge([](TVardokWebRequest&, TVardokWebResponse& response) {
    response.SetContentType(QStringLiteral("application/octet-stream"));
    response.SetContent(QByteArray(size, 'd'));
  });
  TVardokHTTPLimits limits;
  for (const bool reads : {true, false}) {
    limits.StopGrace = reads ? 600 : 1;
    bridge.SetLimits(limits);
    bridge.Start(0, true);
    const int fd = ConnectLoopback(bridge.Port());
    ASSERT_TRUE(SendAll(fd, "GET /big HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    // The answer has begun when its first bytes are here.
    char first[4096];
    const ssize_t got = RecvSome(fd, first, sizeof first);
    ASSERT_GT(got, 0);
    std::string answer(first, size_t(got));
    std::atomic<bool> stopped{false};
    std::thread stop([&] {
      bridge.Stop();
      stopped = true;
    });
    if (!reads) stop.join();
    answer += ReadUntilClosed(fd, 60000);
    if (reads) stop.join();
    ::close(fd);
    EXPECT_TRUE(stopped.load());
    const size_t head = answer.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    const size_t body = answer.size() - head - 4;
    if (reads)
      EXPECT_EQ(body, size_t(size)) << "cut after " << body;
    else
      EXPECT_LT(body, size_t(size)) << "a client that reads nothing held the stop";
  }
}
