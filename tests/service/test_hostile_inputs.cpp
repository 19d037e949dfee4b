// The service program met with hostile request values on loopback: object ids made up
// or taken raw under any spelling of their key; tokens, passwords and keys sent in the
// query of requests that fail; writes until the disk is full.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrl>
#include <QSqlQuery>
#include <QUuid>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include "admin_client.h"
#include "program_client.h"
#include "service_program_fixture.h"

namespace {

class HostileInputsTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
    client.LogIn();
    ASSERT_FALSE(client.Token.isEmpty());
  }

  // The server's request error log in the data folder.
  QByteArray ErrorLog() const {
    QFile f(data.filePath(QStringLiteral("LOG/VardokService.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The ids the database keeps for its objects, read as anyone reading the file would.
  QStringList StoredIds() const {
    const QString name = QUuid::createUuid().toString();
    QStringList ids;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(data.filePath(QStringLiteral("databases/Vardok.sqlite")));
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT INVID FROM VARDOK_LOC_LOCREG")))
          while (q.next()) ids << q.value(0).toString();
      }
    }
    QSqlDatabase::removeDatabase(name);
    return ids;
  }

  TProgramClient client{program};
};

// The raw id of an existing borehole (its project part is the second it was made, so it
// can be guessed), the raw id of a project that does not exist and a tagged id with a
// changed tag: under every spelling of the key, on every road, each answers as an id of
// nothing does, also when only the page count is asked; the tagged id itself is taken
// under every spelling.
TEST_F(HostileInputsTest, AnUntaggedOrForgedObjectIdNamesNothingOnEveryRoad) {
  const QString project = client.NewProject(QStringLiteral("North"));
  ASSERT_FALSE(project.isEmpty());
  const QString tagged = client.NewBorehole(project, QStringLiteral("B1"));
  ASSERT_FALSE(tagged.isEmpty());
  const QStringList stored = StoredIds();
  ASSERT_EQ(stored.size(), 1);
  QString forged = tagged;
  forged[forged.size() - 1] = forged.back() == u'0' ? u'1' : u'0';
  const QStringList nothing{stored[0], stored[0].toLower(), QStringLiteral("ZZZZZZ0001BOR000"), forged};
  const QStringList spellings{QStringLiteral("ObjectID1"), QStringLiteral("objectid1"), QStringLiteral("OBJECTID1"),
                              QStringLiteral("ObjectID")};
  const struct {
    QString Road;
    QByteArray Taken;  // what the tagged id's answer holds (the page count: is)
  } roads[] = {
      {QStringLiteral("/GetImage?LAYOUT=BoreholeLog&PageCountOnly=1&"), "1"},
      {QStringLiteral("/GetImage?LAYOUT=BoreholeLog&Resolution=300&"), "\x89PNG"},
      {QStringLiteral("/GetPortalData?LAYOUT=LayerReport&"), "gravel"},
      {QStringLiteral("/GetPage?LAYOUT=BoreholeLog&"), "<html"},
      {QStringLiteral("/GetData?RequestData=ObjectData&General=True&"), "BOREHEAD"},
  };
  // In the service's language, as every message a client gets.
  const QByteArray refused = "The ObjectID given is not valid.";
  for (const auto& r : roads)
    for (const QString& key : spellings) {
      const auto taken = client.Get(r.Road + key + u'=' + tagged);
      EXPECT_EQ(taken.first, QStringLiteral("200")) << (r.Road + key).toStdString() << ErrorLog().toStdString();
      EXPECT_TRUE(r.Taken == "1" ? taken.second == "1" : taken.second.contains(r.Taken)) << (r.Road + key).toStdString();
      for (const QString& id : nothing) {
        const QString query = r.Road + key + u'=' + id;
        const qsizetype logged = ErrorLog().size();
        const auto answer = client.Get(query);
        EXPECT_EQ(answer.first, QStringLiteral("404")) << query.toStdString() << answer.second.left(300).toStdString();
        // The data API says why in its body, the portal in its log.
        const QByteArray why = r.Road.startsWith(u"/GetData") ? answer.second : ErrorLog().mid(logged);
        EXPECT_TRUE(why.contains(refused)) << query.toStdString() << why.toStdString();
      }
    }
}

// A day-long token of the administrator and other secrets sent in the query of requests
// that fail (portal pages and images, data requests, a write) reach neither the error log,
// nor the event log, nor the request history, nor an error answer; the error log is
// readable by the service's user only, also one an earlier run left readable by all.
TEST_F(HostileInputsTest, NoTokenPasswordOrKeyReachesALogTheHistoryOrAnAnswer) {
  StopWithSigterm();
  const QString log = data.filePath(QStringLiteral("LOG/VardokService.log"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(log).path()));
  {
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::Append));
  }
  ASSERT_TRUE(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  StartListening();
  client.LogIn();
  const QString token = client.Token;
  ASSERT_FALSE(token.isEmpty());
  const QString secrets = QStringLiteral("&token=") + token + QStringLiteral("&password=pw-417&key=key-417&Authorization=Bearer%20") + token;
  const QStringList failing{
      QStringLiteral("/GetImage?LAYOUT=Nothing") + secrets,
      QStringLiteral("/GetPage?LAYOUT=Nothing") + secrets,
      QStringLiteral("/GetPortalData?LAYOUT=Demo&ObjectID1=forged") + secrets,
      QStringLiteral("/GetData?RequestData=ObjectData&General=True&ObjectID=forged") + secrets,
      QStringLiteral("/Nothing.html?x=1") + secrets,
  };
  QByteArray answers;
  for (const QString& query : failing) {
    const auto answer = client.Get(query);
    EXPECT_NE(answer.first, QStringLiteral("200")) << query.toStdString();
    answers += answer.second;
  }
  const auto write = client.Post(QStringLiteral("/SetData?RequestData=Project") + secrets, nlohmann::json{{"Rows", 1}});
  EXPECT_NE(write.first, QStringLiteral("200"));
  answers += write.second;
  AdminClient admin(adminPort);
  admin.Send("GET_RequestHistory\n");
  const std::string size = admin.Bytes(4);
  ASSERT_EQ(size.size(), 4u);
  const std::string history = admin.Bytes(quint8(size[0]) | quint8(size[1]) << 8 | quint8(size[2]) << 16 | quint8(size[3]) << 24);
  StopWithSigterm();

  const QByteArray logged = ErrorLog();
  EXPECT_TRUE(logged.contains("token=***")) << logged.right(2000).toStdString();
  const struct {
    const char* Where;
    QByteArray Text;
  } places[] = {{"the error log", logged},
                {"the event log", output},
                {"the answers", answers},
                {"the request history", QByteArray::fromStdString(history)}};
  for (const auto& p : places) {
    EXPECT_FALSE(p.Text.isEmpty()) << p.Where;
    // The token's signature stands for the token.
    for (const QString& secret : {token.section(u'.', 2), QStringLiteral("pw-417"), QStringLiteral("key-417")}) {
      EXPECT_FALSE(p.Text.contains(secret.toUtf8())) << p.Where << ": " << secret.toStdString();
      // The history keeps its texts in UTF-16.
      const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
      EXPECT_FALSE(p.Text.contains(utf16)) << p.Where << ": " << secret.toStdString();
    }
  }
  EXPECT_EQ(QFile::permissions(log), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Secrets whose "?", "&", "=" or login reach the log percent-encoded: a URL inside a value,
// an encoded "&", the same encoded twice and in small letters, and a URL's password, each in
// the query of a request that fails. None reaches the error log or the event log, each
// request's line is there with "***" in the secret's place, and what is no secret stays.
TEST_F(HostileInputsTest, PercentEncodedSecretsReachNoLog) {
  const struct {
    const char* Form;
    const char* Query;  // as sent
    const char* Secret;
  } cases[] = {
      {"a URL in a value", "next=%2Fx%3Ftoken%3Dsecret-enc-1%26b%3D2", "secret-enc-1"},
      {"an encoded \"&\"", "a=b%26token%3Dsecret-enc-2", "secret-enc-2"},
      {"encoded twice", "next=%252Fx%253Ftoken%253Dsecret-enc-3", "secret-enc-3"},
      {"small letters", "a=b%2526password%253dsecret-enc-4%2526c%253d1", "secret-enc-4"},
      {"a URL's login", "url=https%3A%2F%2Fgeo%3Asecret-enc-5%40db.example%2Fwells", "secret-enc-5"},
  };
  QStringList marks;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form);
    const QString mark = QStringLiteral("Missing%1").arg(marks.size());
    marks << mark;
    const auto answer = client.Get(QStringLiteral("/GetImage?LAYOUT=") + mark + u'&' + QLatin1String(c.Query));
    EXPECT_NE(answer.first, QStringLiteral("200"));
    EXPECT_FALSE(answer.second.contains(c.Secret)) << answer.second.toStdString();
  }
  StopWithSigterm();
  const QByteArray logged = ErrorLog();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form);
    EXPECT_FALSE(logged.contains(c.Secret)) << logged.right(3000).toStdString();
    EXPECT_FALSE(output.contains(c.Secret)) << output.right(3000).toStdString();
  }
  // Each request is logged, its secret masked where it stood.
  for (const char* kept : {"%3Ftoken%3D***%26b%3D2", "b%26token%3D***", "%253Ftoken%253D***", "%2526password%253d***%2526c%253d1",
                           "https%3A%2F%2F***%40db.example%2Fwells"})
    EXPECT_TRUE(logged.contains(kept)) << kept << "\n" << logged.right(3000).toStdString();
  for (const QString& mark : marks) EXPECT_TRUE(logged.contains(mark.toUtf8())) << mark.toStdString();
}

// The data folder on a small file system of its own (a tmpfs, which needs the right to
// mount), so that a test can fill its disk.
class FullDiskTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    const QByteArray path = QFile::encodeName(data.path());
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=4m,mode=0700") != 0)
      GTEST_SKIP() << "no file system of its own can be mounted here: " << std::strerror(errno);
    mounted = true;
    ServiceProgramFixture::SetUp();
  }
  void TearDown() override {
    ServiceProgramFixture::TearDown();
    if (mounted) ::umount2(QFile::encodeName(data.path()).constData(), MNT_DETACH);
  }

  // Fills the disk up to the bytes given with a file of nothing.
  void FillDiskLeaving(qint64 ABytes) {
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(data.path()).constData(), &fs), 0);
    const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    QFile ballast(Ballast());
    ASSERT_TRUE(ballast.open(QIODevice::WriteOnly));
    const QByteArray block(4096, '\0');
    for (qint64 left = free - ABytes; left > 0; left -= block.size())
      ASSERT_EQ(ballast.write(block.left(int(std::min<qint64>(left, block.size())))), std::min<qint64>(left, block.size()));
  }
  QString Ballast() const { return data.filePath(QStringLiteral("ballast")); }

  // The short names of the project's objects, as the data API lists them.
  QStringList ObjectNames(const TProgramClient& AClient, const QString& AProject) const {
    const auto listed = AClient.Get(QStringLiteral("/api/getobjects?ProjectGUID=") + QString::fromLatin1(QUrl::toPercentEncoding(AProject)));
    EXPECT_EQ(listed.first, QStringLiteral("200")) << listed.second.toStdString();
    const nlohmann::json table = nlohmann::json::parse(listed.second.toStdString(), nullptr, false);
    QStringList names;
    if (table.is_object())
      for (const auto& row : Rows(table)) names << QString::fromStdString(row.at("SHORTNAME").get<std::string>());
    names.sort();
    return names;
  }

  bool mounted = false;
};

// Boreholes written one after the other until the disk is full: every write answers 200 or
// 500 with the kind of fault in words (never a request fault, never the driver's text),
// every acknowledged one is there while the disk is full, once there is room again and after
// a restart, and writing goes on when there is room.
TEST_F(FullDiskTest, AFullDiskAnswers500WithItsKindAndLosesNoAcknowledgedWrite) {
  StartListening();
  TProgramClient client(program);
  client.LogIn();
  const QString project = client.NewProject(QStringLiteral("North"));
  ASSERT_FALSE(project.isEmpty());
  FillDiskLeaving(512 * 1024);
  const QString remark(240, u'r');
  QStringList acknowledged;
  int refused = 0;
  for (int i = 0; i < 600 && refused < 3; ++i) {
    const QString name = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
    const auto answer = client.PostBorehole(project, name, remark);
    if (answer.first == u"200") {
      acknowledged << name;
      refused = 0;
      continue;
    }
    ++refused;
    program.WaitFor("\x01", 300);  // the event log so far, for the messages below
    ASSERT_EQ(answer.first, QStringLiteral("500")) << name.toStdString() << answer.second.toStdString() << output.toStdString();
    const nlohmann::json body = nlohmann::json::parse(answer.second.toStdString(), nullptr, false);
    ASSERT_TRUE(body.is_object()) << answer.second.toStdString();
    EXPECT_EQ(body["jSONVardokError"]["code"], 500);
    EXPECT_EQ(body["jSONVardokError"]["errormessage"], "The database could not be written: the disk is full.")
        << answer.second.toStdString() << output.right(3000).toStdString();
  }
  ASSERT_EQ(refused, 3) << "the disk never filled";
  ASSERT_FALSE(acknowledged.isEmpty()) << output.toStdString();
  EXPECT_EQ(ObjectNames(client, project), acknowledged);

  ASSERT_TRUE(QFile::remove(Ballast()));
  EXPECT_EQ(ObjectNames(client, project), acknowledged);
  ASSERT_EQ(client.PostBorehole(project, QStringLiteral("C000"), remark).first, QStringLiteral("200"));
  acknowledged << QStringLiteral("C000");
  StopWithSigterm();
  StartListening();
  client.LogIn();
  EXPECT_EQ(ObjectNames(client, project), acknowledged);
}

}  // namespace
