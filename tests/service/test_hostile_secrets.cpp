// The service program on loopback, probed for what it hands out without being asked: the
// files of its data folder readable by other local users (on a fresh installation and on
// one an earlier version left), request lines and header blocks too long to be read
// answered at once rather than left to a deadline.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>

#include <string>
#include <sys/stat.h>

#include "model/database/database_settings.h"
#include "service/config/datapools.h"
#include "loopback_socket.h"
#include "program_client.h"
#include "service_program_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class HostileSecretsTest : public ServiceProgramFixture {
 protected:
  // The entries below the data folder that another local user could read, write or enter,
  // with their rights.
  QStringList OpenToOthers() const {
    QStringList open;
    QDirIterator it(data.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      struct stat st {};
      if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
      if (st.st_mode & 077) open << QStringLiteral("%1 %2").arg(st.st_mode & 0777, 0, 8).arg(path.mid(data.path().size()));
    }
    return open;
  }

  // The service used as a user does: a project and a borehole written, its log drawn as a
  // page with its pictures, a request that fails (the error log), all through HTTP.
  void UseTheService() {
    TProgramClient client{program};
    client.LogIn();
    ASSERT_FALSE(client.Token.isEmpty());
    const QString project = client.NewProject(QStringLiteral("North"));
    ASSERT_FALSE(project.isEmpty());
    const QString borehole = client.NewBorehole(project, QStringLiteral("B1"));
    ASSERT_FALSE(borehole.isEmpty());
    EXPECT_EQ(client.Get(QStringLiteral("/GetPage?LAYOUT=BoreholeLog&ObjectID1=") + borehole).first,
              QStringLiteral("200"));
    EXPECT_EQ(client.Get(QStringLiteral("/GetImage?LAYOUT=BoreholeLog&ObjectID1=ZZZZZZ0001BOR000")).first,
              QStringLiteral("404"));
  }
};

// A fresh installation, used and stopped: no file or folder of its data folder (databases,
// ini files, system library, configuration, layouts, page pictures, logs) is open to
// other local users.
TEST_F(HostileSecretsTest, AFreshDataFolderHoldsNothingOthersCanRead) {
  StartListening();
  UseTheService();
  StopWithSigterm();
  ASSERT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("databases/Vardok.sqlite"))));
  EXPECT_EQ(OpenToOthers(), QStringList());
}

// The data folder of an earlier version, whose files were readable by all: after the
// next start it is its user's only, and the service works on it as before.
TEST_F(HostileSecretsTest, AnEarlierInstallationsDataFolderBecomesOwnerOnly) {
  StartListening();
  UseTheService();
  StopWithSigterm();
  QDirIterator it(data.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
  }
  ASSERT_NE(OpenToOthers(), QStringList());
  program.Configure(iniExtra);
  StartListening();
  UseTheService();
  StopWithSigterm();
  EXPECT_EQ(OpenToOthers(), QStringList());
}

// The database list a token holder asks for: the databases of the pools his token lists
// only, and in their connection texts no user and no value of any spelling of a password
// or secret. A second database with its pool, closed to every user, and a third with an
// open pool are configured while the program is stopped.
TEST_F(HostileSecretsTest, TheDatabaseListShowsNeitherClosedPoolsNorPasswords) {
  StartListening();
  StopWithSigterm();
  const struct {
    const char* Name;
    const char* Connection;
    bool Closed;
  } databases[] = {
      {"Closed", "DriverID=PG;Server=127.0.0.1;Database=closeddb;User_Name=geo;PWD=Zq7a", true},
      {"Open", "DriverID=PG;Server=127.0.0.1;Database=opendb;user_name=geo;pwd=Zq7b;PASSWD=\"Zq7;c\";Pass=Zq7d", false},
      {"Open2", "host=127.0.0.1 port=5432 dbname=opendb2 user=geo password=Zq7e sslpassword=Zq7f", false},
      {"Open3", "DriverID=PG;Database=postgresql://geo:Zq7g@127.0.0.1/opendb3", false},
      {"Open4", "DriverID=PG;Database=opendb4;PWD={Zq7h;Zq7i};UID=geo;User ID=geo;Pass_Word=Zq7j;PassPhrase=Zq7k", false},
      {"Open5", "DriverID=PG;Database=opendb5;P\xC3\xA4sswort=Zq7l;Kennwort=Zq7m; PASSWORD =Zq7n;\tPwd\t=Zq7o", false},
      // A braced password that holds what looks like further items, and blanks around "=".
      {"Open6", "DriverID=PG;Database=opendb6;PWD={Zq7p;Server=Zq7q}", false},
      {"Open7", "host=127.0.0.1 dbname=opendb7 password = Zq7r", false},
  };
  SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    for (const auto& d : databases) {
      auto settings = TVClass_DatabaseSettings::CreateRoot();
      settings->SetConnectionString(FDC_DataBase, QString::fromUtf8(d.Connection));
      settings->SaveSettingsFile(data.filePath(QStringLiteral("CONFIG/%1.CON").arg(QLatin1String(d.Name))));
      auto* pool = service->GetHTTP_Server()->ServerConfig()->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
      pool->SetName(QLatin1String(d.Name));
      pool->SetDBAlias(QLatin1String(d.Name));
      pool->UserRestrictions()->SetRestrictionsEnabled(d.Closed);
    }
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  program.Configure(iniExtra);
  StartListening();
  TProgramClient client{program};
  client.LogIn();
  ASSERT_FALSE(client.Token.isEmpty());
  const auto answer = client.Get(QStringLiteral("/SystemData?RequestData=Databases"));
  ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
  for (const char* shown : {"Database=opendb", "dbname=opendb2", "127.0.0.1/opendb3", "Database=opendb4", "Database=opendb5",
                            "Database=opendb6", "dbname=opendb7"})
    EXPECT_TRUE(answer.second.contains(shown)) << shown << ' ' << answer.second.toStdString();
  EXPECT_TRUE(answer.second.contains("Vardok.sqlite")) << answer.second.toStdString();
  EXPECT_FALSE(answer.second.contains("closeddb")) << answer.second.toStdString();
  for (const char* secret : {"zq7", "geo", "user_name", "uid", "user id", "pwd", "passwd", "pass=", "pass_word",
                             "passphrase", "kennwort", "sswort"})
    EXPECT_FALSE(answer.second.toLower().contains(secret)) << secret << ' ' << answer.second.toStdString();
}

// A request line or a header block beyond what the server reads (600 query fields, also
// empty ones, a long address, 600 header lines, one huge header) is answered 414 or 431
// and its connection closed at once, also on a connection the client keeps open, on
// its own connection and while another client's request is answered as usual.
TEST_F(HostileSecretsTest, TooLongARequestLineOrHeaderIsAnsweredAtOnce) {
  // Neither deadline of the server closes a connection during the test, so a connection
  // that ends, ends with its answer; one left open is seen as the client's read timing out.
  iniExtra = "HeaderTimeout=3600\r\nConnectionTimeout=3600\r\n";
  program.Configure(iniExtra);
  StartListening();
  // The answer on the connection, and whether the server closed the connection after it.
  const auto answerAndEnd = [](int fd) {
    std::string answer;
    char chunk[65536];
    ssize_t n;
    while ((n = RecvSome(fd, chunk, sizeof chunk)) > 0) answer.append(chunk, size_t(n));
    ::close(fd);
    return std::pair(answer, n == 0);
  };
  std::string fields;
  for (int i = 0; i < 600; ++i) fields += (i ? "&" : "") + std::string("f") + std::to_string(i) + "=v" + std::to_string(i);
  std::string doubled;
  for (int i = 0; i < 150; ++i) doubled += (i ? "&&" : "") + std::string("f") + std::to_string(i) + "=v";
  std::string headers;
  for (int i = 0; i < 600; ++i) headers += "X-Field-" + std::to_string(i) + ": value " + std::to_string(i) + "\r\n";
  const struct {
    const char* What;
    std::string Request;
    int Status;  // 414 for the request line, 431 for the header block
  } cases[] = {
      {"600 query fields", "GET /GetProjects?" + fields + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 414},
      {"600 empty query fields", "GET /api/GetProjects?" + std::string(600, '&') + " HTTP/1.1\r\nHost: h\r\n\r\n", 414},
      {"201 empty query fields", "GET /GetProjects?" + std::string(201, '&') + " HTTP/1.1\r\nHost: h\r\n\r\n", 414},
      {"150 query fields joined by &&", "GET /api/GetProjects?" + doubled + " HTTP/1.1\r\nHost: h\r\n\r\n", 414},
      {"a long path", "GET /" + std::string(40000, 'a') + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 414},
      {"600 header lines", "GET /GetProjects HTTP/1.1\r\nHost: h\r\n" + headers + "Connection: close\r\n\r\n", 431},
      {"one huge header",
       "GET /GetProjects HTTP/1.1\r\nHost: h\r\nX-Big: " + std::string(40000, 'b') + "\r\nConnection: close\r\n\r\n",
       431},
  };
  for (const auto& c : cases) {
    const int fd = SendFrom("127.0.0.1", httpPort, c.Request, 20);
    ASSERT_GE(fd, 0) << c.What;
    const auto [answer, closed] = answerAndEnd(fd);
    EXPECT_EQ(StatusOfAnswer(answer), c.Status) << c.What << ": " << answer.substr(0, 200);
    EXPECT_TRUE(closed) << c.What;
    // The server answers the next request as before.
    const int next = SendFrom("127.0.0.1", httpPort, "GET /GetProjects?a=1 HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 20);
    ASSERT_GE(next, 0);
    EXPECT_NE(StatusOf(next), 0) << c.What;
  }
  // As many fields as any request may carry, with long values and a few dozen headers,
  // are read and answered as any request.
  std::string most;
  for (int i = 0; i < 200; ++i) most += (i ? "&" : "") + std::string("f") + std::to_string(i) + '=' + std::string(60, 'v');
  std::string some;
  for (int i = 0; i < 40; ++i) some += "X-Field-" + std::to_string(i) + ": value\r\n";
  const int fd = SendFrom("127.0.0.1", httpPort,
                          "GET /GetProjects?" + most + " HTTP/1.1\r\nHost: h\r\n" + some + "Connection: close\r\n\r\n", 20);
  ASSERT_GE(fd, 0);
  const auto [answer, closed] = answerAndEnd(fd);
  const int status = StatusOfAnswer(answer);
  EXPECT_TRUE(status != 0 && status != 414 && status != 431) << status;
  EXPECT_TRUE(closed);
  // So are as many fields, empty ones among them.
  const int empty = SendFrom("127.0.0.1", httpPort,
                             "GET /GetProjects?a=1" + std::string(199, '&') + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 20);
  ASSERT_GE(empty, 0);
  const int emptyStatus = StatusOf(empty);
  EXPECT_TRUE(emptyStatus != 0 && emptyStatus != 414 && emptyStatus != 431) << emptyStatus;
}

}  // namespace
