// The service program met as an attacker without credentials would meet it, on
// loopback: guessed passwords (from other addresses of the loopback net too), guessed
// login names, bodies sent without a token, a forged Host header, drawings past a
// client's budget and drawings that would hold everyone else up.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "admin_client.h"
#include "document_filing.h"
#include "loopback_socket.h"
#include "service/config/datapools.h"
#include "service/config/web_layouts.h"
#include "service_program_fixture.h"

namespace {
class HostileClientsTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
    adminPassword = AdminPassword();
  }
  QString Url(const QString& path) const { return Base() + path; }
  QPair<QString, QByteArray> Login(const QString& password, const QString& user = u"admin"_qs) {
    return Curl({QStringLiteral("-i"), QStringLiteral("-u"), user + u':' + password, Url(u"/Login"_qs)});
  }
  // A login sent from another address of the loopback net ("127.0.0.2").
  QPair<QString, QByteArray> LoginFrom(const QString& address, const QString& password,
                                       const QString& user = u"admin"_qs) {
    return Curl({QStringLiteral("-i"), QStringLiteral("--interface"), address, QStringLiteral("-u"),
                 user + u':' + password, QStringLiteral("http://127.0.0.1:%1/Login").arg(httpPort)});
  }

  QString adminPassword;
};

// Small budgets, so that one default-sized drawing (1000 x 1000 at most) uses up the
// budget of its client for some 20 s.
class DrawingBudgetTest : public HostileClientsTest {
 protected:
  void SetUp() override {
    iniExtra = "MaxDrawingPixels=1000000\r\nDrawingPixelBurst=1000000\r\nDrawingPixelsPerSecond=50000\r\n";
    HostileClientsTest::SetUp();
  }
};

// Room for five anonymous drawings waiting, so that five sent at once all wait however
// late the executor takes the first of them.
class WaitingDrawingsTest : public HostileClientsTest {
 protected:
  void SetUp() override {
    iniExtra = "AnonymousQueuedDrawings=5\r\n";
    HostileClientsTest::SetUp();
  }
};

}  // namespace

TEST_F(HostileClientsTest, WrongLoginsAreRefusedWith429FromTheSixthOn) {
  const auto before = Login(adminPassword);
  ASSERT_EQ(before.first, u"200"_qs);
  const QByteArray token = before.second.mid(before.second.indexOf("\r\n\r\n") + 4);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Login(u"wrong"_qs).first, u"401"_qs) << k;
  const auto sixth = Login(u"wrong"_qs);
  EXPECT_EQ(sixth.first, u"429"_qs);
  EXPECT_TRUE(sixth.second.contains("Retry-After: ")) << sixth.second.toStdString();
  // From the same address even the right password waits now; another name does not: the
  // users behind a proxy share its address.
  EXPECT_EQ(Login(adminPassword).first, u"429"_qs);
  EXPECT_EQ(Login(u"wrong"_qs, u"other"_qs).first, u"401"_qs);
  // Data requests with a token go on as before.
  EXPECT_EQ(Curl({QStringLiteral("-H"), u"Authorization: Bearer "_qs + QString::fromLatin1(token),
                  Url(u"/api/GetProjects"_qs)})
                .first,
            u"200"_qs);
}

TEST_F(HostileClientsTest, ABodyWithoutAValidTokenIsRefusedBeforeItIsRead) {
  for (const char* auth : {"", "Authorization: Bearer not.a.token\r\n"}) {
    const int fd = ConnectLoopback(httpPort);
    ASSERT_GE(fd, 0);
    // The headers announce 60 MiB; not one byte of them is sent.
    const std::string head = std::string("POST /SetData HTTP/1.1\r\nHost: localhost\r\n") + auth +
                             "Content-Type: application/json\r\nContent-Length: 62914560\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buffer[256] = {};
    const ssize_t n = ::recv(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    ASSERT_GT(n, 0) << auth;
    EXPECT_EQ(std::string(buffer).rfind("HTTP/1.1 403", 0), 0u) << auth << buffer;
  }
}

TEST_F(HostileClientsTest, AForgedHostHeaderReachesThePageEscaped) {
  // An unknown pool and an unknown path answer the error page, whose links are built from
  // the Host header.
  for (const QString& path : {u"/GetImage?POOL=nothing"_qs, u"/nothing"_qs}) {
    const auto page = Curl({QStringLiteral("-H"), QStringLiteral("Host: x\"><script>alert(1)</script>"), Url(path)});
    EXPECT_FALSE(page.second.contains("<script>alert")) << page.second.toStdString();
    EXPECT_TRUE(page.second.contains("x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"))
        << path.toStdString() << ": " << page.second.toStdString();
  }
}

TEST_F(HostileClientsTest, AFloodOfWrongPasswordsLocksOutOnlyItsOwnAddress) {
  const QString flooder = u"127.0.0.2"_qs;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(LoginFrom(flooder, u"wrong"_qs).first, u"401"_qs) << k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(LoginFrom(flooder, u"wrong"_qs).first, u"429"_qs) << k;
  // The administrator's own addresses log in; the flooder stays held, right password or not.
  EXPECT_EQ(LoginFrom(u"127.0.0.1"_qs, adminPassword).first, u"200"_qs);
  EXPECT_EQ(LoginFrom(u"127.0.0.3"_qs, adminPassword).first, u"200"_qs);
  EXPECT_EQ(LoginFrom(flooder, adminPassword).first, u"429"_qs);
  // Further guesses at the name from a new address count for that address alone.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(LoginFrom(u"127.0.0.4"_qs, u"wrong"_qs).first, u"401"_qs) << k;
  EXPECT_EQ(LoginFrom(u"127.0.0.1"_qs, adminPassword).first, u"200"_qs);
}

TEST_F(HostileClientsTest, AnUnknownLoginNameTakesAsLongAsAKnownOne) {
  // Each sample comes from an address of its own, so the throttle holds none back; the
  // pairs are sent one after the other on connections of their own (no program started
  // per sample), so what a loaded machine adds falls on both alike.
  constexpr int kSamples = 30;
  std::vector<qint64> known, unknown;
  for (int k = 0; k < kSamples; ++k) {
    for (const bool isKnown : {true, false}) {
      const std::string address = "127.0." + std::to_string(isKnown ? 10 : 11) + "." + std::to_string(k + 1);
      const QString user = isKnown ? u"admin"_qs : u"nobody-%1"_qs.arg(k);
      const std::string request = "GET /Login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Basic " +
                                  (user + u":wrong"_qs).toUtf8().toBase64().toStdString() + "\r\n\r\n";
      QElapsedTimer clock;
      clock.start();
      const int status = StatusOf(SendFrom(address.c_str(), httpPort, request));
      (isKnown ? known : unknown).push_back(clock.nsecsElapsed());
      ASSERT_EQ(status, 401) << address;
    }
  }
  const auto median = [](std::vector<qint64> v) {
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return double(v[v.size() / 2]);
  };
  // A name answered without its key derivation is answered in a fraction of the time (a
  // hundredth here); the bound leaves room for a machine's noise of either side.
  const double a = median(known), b = median(unknown);
  EXPECT_GT(b, 0.5 * a) << "known " << a / 1e6 << " ms, unknown " << b / 1e6 << " ms";
  EXPECT_GT(a, 0.5 * b) << "known " << a / 1e6 << " ms, unknown " << b / 1e6 << " ms";
}

TEST_F(HostileClientsTest, HTTPAnswersAfterEveryReloadAndRestartFromTheAdminPort) {
  // Bounded: a connection queued on a socket nobody accepts from would otherwise hang.
  const auto status = [this] { return Curl({u"--max-time"_qs, u"60"_qs, Url(u"/api/GetProjects"_qs)}).first; };
  ASSERT_EQ(status(), u"403"_qs);
  AdminClient admin(adminPort);
  for (int k = 0; k < 5; ++k) {
    admin.Send("RELOADCONFIG\n");
    const std::string reply = admin.Line();
    EXPECT_NE(reply.find(": Configuration reloaded."), std::string::npos) << k << reply;
    EXPECT_EQ(reply.find("failed"), std::string::npos) << k << reply;
    ASSERT_EQ(status(), u"403"_qs) << k << output.toStdString();
  }
  for (int k = 0; k < 5; ++k) {
    admin.Send("STOP_HTTP\n");
    EXPECT_NE(admin.Line().find(": HTTP stop"), std::string::npos) << k;
    EXPECT_EQ(status(), u"000"_qs) << k;
    admin.Send("START_HTTP\n");
    const std::string reply = admin.Line();
    EXPECT_NE(reply.find(": HTTP start"), std::string::npos) << k << reply;
    EXPECT_EQ(reply.find("failed"), std::string::npos) << k << reply;
    ASSERT_EQ(status(), u"403"_qs) << k << output.toStdString();
  }
  // A port taken by another program meanwhile is reported, and HTTP stays off.
  admin.Send("STOP_HTTP\n");
  admin.Line();
  {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::AnyIPv4, httpPort));
    admin.Send("START_HTTP\nGET_HTTPSTATE\n");
    const std::string reply = admin.Line();
    EXPECT_NE(reply.find(": HTTP start failed: "), std::string::npos) << reply;
    EXPECT_NE(reply.find(std::to_string(httpPort)), std::string::npos) << reply;
    EXPECT_EQ(admin.Line(), "0");
  }
  admin.Send("START_HTTP\n");
  EXPECT_EQ(admin.Line().find("failed"), std::string::npos);
  EXPECT_EQ(status(), u"403"_qs);
}

TEST_F(HostileClientsTest, APoolsRestrictionsHoldForMapsImagesPortalDataAndDocuments) {
  // A second pool on the same database and layout, closed to every user: the first
  // administrator's token does not list it.
  StopWithSigterm();
  SetVardokServiceConfigFileBase(data.filePath(u"VardokService"_qs));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    TVClass_HTTP_Datapools* pools = service->GetHTTP_Server()->ServerConfig()->Datapools();
    ASSERT_EQ(pools->Count(), 1);
    auto* secret = pools->AddClassToCollection<TVClass_HTTP_Datapool>();
    secret->AssignClass(pools->Datapool(0));
    secret->SetName(u"Secret"_qs);
    secret->UserRestrictions()->SetRestrictionsEnabled(true);
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  const QString open = u"POOL=Vardok"_qs;
  StartListening();
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const auto get = [this](const QString& path, const QString& bearer) {
    QStringList args{u"--max-time"_qs, u"10"_qs};
    if (!bearer.isEmpty()) args << u"-H"_qs << u"Authorization: Bearer "_qs + bearer;
    return Curl(args << Url(path)).first;
  };
  // The open pool answers as before: its image without a token, its object layer to the token.
  ASSERT_EQ(get(u"/GetImage?LAYOUT=Demo&"_qs + open, QString()), u"200"_qs);
  ASSERT_EQ(get(u"/api/GetAutoMap?"_qs + open, token), u"200"_qs);
  ASSERT_EQ(get(u"/api/GetMaps?"_qs + open, token), u"200"_qs);
  for (const QString& path :
       {u"/api/GetAutoMap?POOL=Secret"_qs, u"/api/GetMaps?POOL=Secret"_qs, u"/api/GetMap?POOL=Secret&MapName=Any"_qs,
        u"/api/GetMapThumb?POOL=Secret&MapName=Any"_qs, u"/SystemData?POOL=Secret&RequestData=Databases"_qs,
        u"/GetPage?POOL=Secret&LAYOUT=Demo"_qs, u"/GetImage?POOL=Secret&LAYOUT=Demo"_qs,
        u"/GetImage?POOL=Secret&LAYOUT=Demo&PageCountOnly=1"_qs, u"/GetPortalData?POOL=Secret&LAYOUT=Demo"_qs,
        u"/GetPortalReport?POOL=Secret&LAYOUTLIST=Demo&REPORTNAME=Any"_qs,
        u"/ShowDocument?POOL=Secret&DOCUMENT=Any"_qs}) {
    EXPECT_EQ(get(path, token), u"403"_qs) << path.toStdString();
    EXPECT_EQ(get(path, QString()), u"403"_qs) << path.toStdString();
  }
}
// Each client's drawings come out of its own pixel budget: the address's for anonymous
// requests, the user's with a token. A page count draws nothing; a drawing larger than
// one request may ask for is refused outright.
TEST_F(DrawingBudgetTest, AClientPastItsPixelBudgetWaitsWith429) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const struct {
    const char* name;
    const char* from;
    bool withToken;
    QString path;
    const char* status;
  } cases[] = {
      {"first drawing", "127.0.0.1", false, u"/GetImage?LAYOUT=Demo"_qs, "200"},
      {"second drawing of the address", "127.0.0.1", false, u"/GetImage?LAYOUT=Demo&Resolution=900"_qs, "429"},
      {"page count", "127.0.0.1", false, u"/GetImage?LAYOUT=Demo&PageCountOnly=1"_qs, "200"},
      {"page of the address", "127.0.0.1", false, u"/GetPage?LAYOUT=Demo"_qs, "429"},
      {"drawing of another address", "127.0.0.2", false, u"/GetImage?LAYOUT=Demo"_qs, "200"},
      {"drawing of a logged-in user", "127.0.0.1", true, u"/GetImage?LAYOUT=Demo"_qs, "200"},
      {"second drawing of the user", "127.0.0.3", true, u"/GetImage?LAYOUT=Demo"_qs, "429"},
      {"data request of the user", "127.0.0.1", true, u"/api/GetProjects"_qs, "200"},
      {"drawing larger than any budget", "127.0.0.4", false, u"/GetImage?LAYOUT=Demo&Resolution=2000"_qs, "413"},
  };
  for (const auto& c : cases) {
    QStringList args{QStringLiteral("-i"), QStringLiteral("--interface"), QLatin1String(c.from)};
    if (c.withToken) args << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer ") + token;
    const auto r = Curl(args << Url(c.path));
    EXPECT_EQ(r.first, QLatin1String(c.status)) << c.name << r.second.left(400).toStdString();
    if (QLatin1String(c.status) == u"429") {
      const qsizetype at = r.second.indexOf("Retry-After: ");
      ASSERT_GE(at, 0) << c.name << r.second.toStdString();
      const int wait = r.second.mid(at + 13, r.second.indexOf('\r', at) - at - 13).toInt();
      // 1,000,000 pixels less what flowed back since, at 50,000 a second.
      EXPECT_GE(wait, 1) << c.name;
      EXPECT_LE(wait, 20) << c.name;
    }
  }
}

// Drawings of five anonymous clients (as many as may wait), sent before a logged-in
// user's data request, do not hold it back until they are all done: it is answered while
// most of them still wait.
TEST_F(WaitingDrawingsTest, ADataRequestIsAnsweredWhileDrawingsAreUnderWay) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const std::string drawing = "GET /GetImage?LAYOUT=Demo&Resolution=5000 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  constexpr int drawings = 5;
  std::vector<int> fds;
  for (int k = 0; k < drawings; ++k) {
    const std::string from = "127.0.0." + std::to_string(10 + k);
    // Anonymous drawings are spaced apart while a token holder works: the last waits long.
    fds.push_back(SendFrom(from.c_str(), httpPort, drawing, 600));
    ASSERT_GE(fds.back(), 0) << from;
  }
  std::atomic<int> answered{0};
  std::vector<int> statuses(drawings, 0);
  std::vector<std::thread> readers;
  for (int k = 0; k < drawings; ++k)
    readers.emplace_back([&, k] {
      statuses[size_t(k)] = StatusOf(fds[size_t(k)]);
      ++answered;
    });
  // Sent right after them, on a connection of its own.
  const int data = StatusOf(SendFrom("127.0.0.1", httpPort,
                                     "GET /api/GetProjects HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                     "Authorization: Bearer " + token.toStdString() + "\r\n\r\n"));
  const int answeredBefore = answered.load();
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(data, 200);
  // In the order of arrival all five would be done first.
  EXPECT_LE(answeredBefore, drawings - 3);
  for (int k = 0; k < drawings; ++k) EXPECT_EQ(statuses[size_t(k)], 200) << k;
}

namespace {
// The status of an answer of either HTTP version; 0 when none came.
int StatusOfEitherVersion(const std::string& answer) {
  return answer.rfind("HTTP/1.", 0) == 0 && answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// Sends the request, shuts the sending side as `nc -N` does, and reads until the server
// closes; "<open>" is added when it did not close.
std::string AskAndShut(quint16 port, const std::string& request) {
  const int fd = ConnectFrom("127.0.0.1", port);
  if (fd < 0) return "<not connected>";
  SendAll(fd, request);
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  char chunk[16384];
  ssize_t n;
  while ((n = RecvSome(fd, chunk, sizeof chunk)) > 0) answer.append(chunk, size_t(n));
  ::close(fd);
  return n == 0 ? answer : answer + "<open>";
}
}  // namespace

// Requests of clients that shut their sending side once the request is out (a request
// piped through a tool that then closes, HTTP/1.0 scripts) wait for the executor like any
// other and are answered, one at a time and ten at once; the connection is closed after
// the answer.
TEST_F(HostileClientsTest, RequestsOfClientsThatShutTheirSendingSideAreAnswered) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const std::string auth = "Authorization: Bearer " + token.toStdString() + "\r\n";
  const struct {
    const char* name;
    const char* version;
    const char* header;
  } cases[] = {
      {"HTTP/1.1 kept alive", "HTTP/1.1", "Host: x\r\n"},
      {"HTTP/1.1 closing", "HTTP/1.1", "Host: x\r\nConnection: close\r\n"},
      {"HTTP/1.0", "HTTP/1.0", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A query of its own each time: no answer kept from an earlier one is given.
    const auto request = [&] {
      return "GET /api/GetProjects?n=" + std::to_string(++n) + " " + c.version + "\r\n" + c.header + auth + "\r\n";
    };
    for (int k = 0; k < 100; ++k) {
      const std::string answer = AskAndShut(httpPort, request());
      ASSERT_EQ(StatusOfEitherVersion(answer), 200) << c.name << " #" << k << ": " << answer.substr(0, 300);
      EXPECT_EQ(answer.find("<open>"), std::string::npos) << c.name << " not closed";
    }
    std::vector<std::string> requests, answers(10);
    for (int k = 0; k < 10; ++k) requests.push_back(request());
    std::vector<std::thread> clients;
    for (size_t k = 0; k < answers.size(); ++k)
      clients.emplace_back([&, k] { answers[k] = AskAndShut(httpPort, requests[k]); });
    for (std::thread& t : clients) t.join();
    for (const std::string& answer : answers) {
      EXPECT_EQ(StatusOfEitherVersion(answer), 200) << c.name << " at once: " << answer.substr(0, 300);
      EXPECT_EQ(answer.find("<open>"), std::string::npos) << c.name << " not closed";
    }
  }
}

namespace {
// A document of 200 MB (a sparse file, filed as the database's document "Large").
class LargeDownloadTest : public HostileClientsTest {
 protected:
  void SetUp() override {
    HostileClientsTest::SetUp();
    StopWithSigterm();
    ASSERT_TRUE(MakeSparseFile(documents.filePath(QStringLiteral("large.bin")), kBytes, "first bytes"));
    ASSERT_TRUE(FileLinkedDocument(data.path(), documents.path(), QStringLiteral("large.bin"), QStringLiteral("Large"),
                                   QStringLiteral("BIN")));
    StartListening();
  }
  static constexpr qint64 kBytes = 200'000'000;
  QTemporaryDir documents;
};
}  // namespace

// A download under way when HTTP is stopped and started again, or the configuration is
// reloaded, goes on to its end: the stop waits for the answers being sent.
TEST_F(LargeDownloadTest, ADownloadSurvivesAReloadAndARestartOfHTTP) {
  const std::string request = "GET /ShowDocument?DOCUMENT=Large HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                              "Authorization: Bearer " + program.Token().toStdString() + "\r\n\r\n";
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> commands;  // command and its reply's mark
  } cases[] = {
      {"RELOADCONFIG", {{"RELOADCONFIG\n", ": Configuration reloaded."}}},
      {"STOP_HTTP + START_HTTP", {{"STOP_HTTP\n", ": HTTP stop"}, {"START_HTTP\n", ": HTTP start"}}},
  };
  AdminClient admin(adminPort);
  for (const auto& c : cases) {
    const int fd = SendFrom("127.0.0.1", httpPort, request);
    ASSERT_GE(fd, 0) << c.name;
    // The answer has begun when its first bytes are here; the rest is read meanwhile.
    char chunk[1 << 16];
    const ssize_t first = RecvSome(fd, chunk, sizeof chunk);
    ASSERT_GT(first, 0) << c.name;
    std::string head(chunk, size_t(first));
    qint64 bytes = first;
    std::thread reader([&] {
      for (ssize_t n; (n = RecvSome(fd, chunk, sizeof chunk)) > 0;) bytes += n;
    });
    for (const auto& [command, mark] : c.commands) {
      admin.Send(command);
      const std::string reply = admin.Line();
      EXPECT_NE(reply.find(mark), std::string::npos) << c.name << ": " << reply;
      EXPECT_EQ(reply.find("failed"), std::string::npos) << c.name << ": " << reply;
    }
    reader.join();
    ::close(fd);
    ASSERT_EQ(StatusOfAnswer(head), 200) << c.name << head.substr(0, 300);
    const size_t end = head.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos) << c.name;
    EXPECT_EQ(bytes - qint64(end + 4), kBytes) << c.name;
  }
}
