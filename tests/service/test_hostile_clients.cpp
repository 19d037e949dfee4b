// The service program met as an attacker without credentials would meet it, on
// loopback: guessed passwords, bodies sent without a token, a forged Host header.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"
#include "service_program_helpers.h"

namespace {
class HostileClientsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    httpPort = FreePort();
    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    auto service = TVClass_VardokService::CreateRoot();
    service->GetHTTP_Server()->ServerConfig()->SetPort(httpPort);
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
    QFile ini(data.filePath(QStringLiteral("VardokService.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[VardokService]\r\nAdminPort=%1\r\n").arg(FreePort()).toUtf8());
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARDOK_LOG_STDERR"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VARDOK_SERVICE_EXE), {QStringLiteral("-af") + data.path()});
    ASSERT_TRUE(process.waitForStarted(10000));
    const QByteArray listening = "HTTP server listening on port " + QByteArray::number(httpPort);
    QDeadlineTimer deadline(30000);
    while (!output.contains(listening) && process.state() == QProcess::Running && !deadline.hasExpired()) {
      process.waitForReadyRead(200);
      output += process.readAll();
    }
    ASSERT_TRUE(output.contains(listening)) << output.toStdString();
    QFile password(data.filePath(QStringLiteral("first-administrator-password.txt")));
    ASSERT_TRUE(password.open(QIODevice::ReadOnly));
    adminPassword = QString::fromUtf8(password.readAll()).section(QStringLiteral("password: "), 1).trimmed();
  }
  void TearDown() override {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(15000);
  }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1").arg(httpPort) + path; }
  QPair<QString, QByteArray> Login(const QString& password, const QString& user = u"admin"_qs) {
    return Curl({QStringLiteral("-i"), QStringLiteral("-u"), user + u':' + password, Url(u"/Login"_qs)});
  }

  QTemporaryDir data;
  quint16 httpPort = 0;
  QProcess process;
  QByteArray output;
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
  const auto page = Curl({QStringLiteral("-H"), QStringLiteral("Host: x\"><script>alert(1)</script>"),
                          Url(u"/nothing"_qs)});
  EXPECT_FALSE(page.second.contains("<script>alert")) << page.second.toStdString();
  EXPECT_TRUE(page.second.contains("x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"))
      << page.second.toStdString();
}
