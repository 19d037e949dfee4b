// The service program met as an attacker without credentials would meet it, on
// loopback: guessed passwords, bodies sent without a token, a forged Host header.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
