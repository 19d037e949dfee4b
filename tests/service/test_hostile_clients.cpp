// The service program met as an attacker without credentials would meet it, on
// loopback: guessed passwords (from other addresses of the loopback net too), guessed
// login names, bodies sent without a token, a forged Host header.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <vector>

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
}  // namespace

TEST_F(HostileClientsTest, WrongLoginsAreRefusedWith429FromTheSixthOn) {
  const auto before = Login(adminPassword);
  ASSERT_EQ(before.first, u"200"_qs);
  const QByteArray token = before.second.mid(before.second.indexOf("\r\n\r\n") + 4);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Login(u"wrong"_qs).first, u"401"_qs) << k;
  const auto sixth = Login(u"wrong"_qs);
  EXPECT_EQ(sixth.first, u"429"_qs);
  EXPECT_TRUE(sixth.second.contains("Retry-After: ")) << sixth.second.toStdString();
  // From the same address even the right password waits now; a guess at another name too.
  EXPECT_EQ(Login(adminPassword).first, u"429"_qs);
  EXPECT_EQ(Login(u"wrong"_qs, u"other"_qs).first, u"429"_qs);
  // Data requests with a token go on as before.
  EXPECT_EQ(Curl({QStringLiteral("-H"), u"Authorization: Bearer "_qs + QString::fromLatin1(token),
                  Url(u"/api/GetProjects"_qs)})
                .first,
            u"200"_qs);
}

TEST_F(HostileClientsTest, ABodyWithoutAValidTokenIsRefusedBeforeItIsRead) {
  for (const char* auth : {"", "Authorization: Bearer not.a.token\r\n"}) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(httpPort);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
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
  // Each sample comes from an address of its own, so the throttle holds none back.
  constexpr int kSamples = 30;
  std::vector<qint64> known, unknown;
  for (int k = 0; k < kSamples; ++k) {
    for (const bool isKnown : {true, false}) {
      const QString address = QStringLiteral("127.0.%1.%2").arg(isKnown ? 10 : 11).arg(k + 1);
      QElapsedTimer clock;
      clock.start();
      const auto answer = LoginFrom(address, u"wrong"_qs, isKnown ? u"admin"_qs : u"nobody-%1"_qs.arg(k));
      (isKnown ? known : unknown).push_back(clock.nsecsElapsed());
      ASSERT_EQ(answer.first, u"401"_qs) << address.toStdString();
    }
  }
  const auto median = [](std::vector<qint64> v) {
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return double(v[v.size() / 2]);
  };
  const double a = median(known), b = median(unknown);
  EXPECT_LT(std::abs(a - b), 0.2 * std::max(a, b)) << "known " << a / 1e6 << " ms, unknown " << b / 1e6 << " ms";
}
