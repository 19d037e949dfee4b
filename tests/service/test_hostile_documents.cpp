// Documents asked for on loopback by clients that should not get them: files of the
// service's own data folder reached through a document alias that names that folder, and
// an object's document asked for by its bare number. The documents and their alias are
// filed through the database's own document operations while the program is stopped.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

#include "document_filing.h"
#include "service/config/server_config.h"
#include "program_client.h"
#include "service_program_fixture.h"

namespace {

class HostileDocumentsTest : public ServiceProgramFixture {
 protected:
  template <typename F>
  void WithDatabase(F AFile) {
    ASSERT_TRUE(WithInstallationDatabase(data.path(), AFile));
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
        if (q.exec(QStringLiteral("SELECT INVID FROM VARDOK_LOC_LOCREG ORDER BY INVID")))
          while (q.next()) ids << q.value(0).toString();
      }
    }
    QSqlDatabase::removeDatabase(name);
    return ids;
  }

  // The tagged ids of the project's objects by short name, as the data API lists them.
  QMap<QString, QString> ListedIds(const TProgramClient& AClient, const QString& AProject) const {
    const auto listed = AClient.Get(QStringLiteral("/api/getobjects?ProjectGUID=") + QString::fromLatin1(QUrl::toPercentEncoding(AProject)));
    const nlohmann::json table = nlohmann::json::parse(listed.second.toStdString(), nullptr, false);
    QMap<QString, QString> ids;
    if (table.is_object())
      for (const auto& row : Rows(table))
        ids[QString::fromStdString(row.at("SHORTNAME").get<std::string>())] =
            QString::fromStdString(row.at("OBJECTID").get<std::string>());
    return ids;
  }

  TProgramClient client{program};
};

}  // namespace

// An administrator files documents under an alias that names the data folder itself. The
// documents filed there answer; the service's own files reached through it do not, neither
// the files of the data folder itself (password, key, configuration, ini file) nor those
// below its configuration, system-library, log, portal and database folders at any depth,
// nor copies of them in any other folder the program keeps its data in (plugins, layouts,
// updates, maps, query definitions, sources, pictures, shuttles; the name in any case),
// nor a second name (hard link) of the key among the documents, nor a copy of the database
// moved among the documents. Each refusal answers 404 with its reason,
// to an anonymous client and to a logged-in user alike; an SQLite file that is no database
// of the system is a document like any other.
TEST_F(HostileDocumentsTest, AnAliasNamingTheDataFolderServesNoneOfTheServicesOwnFiles) {
  StartListening();
  StopWithSigterm();
  const QString databaseFile = data.filePath(QStringLiteral("databases/Vardok.sqlite"));
  for (const QString& folder : {QStringLiteral("databases/old"), QStringLiteral("documents")})
    ASSERT_TRUE(QDir().mkpath(data.filePath(folder)));
  {
    QFile report(data.filePath(QStringLiteral("documents/report.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("report bytes");
  }
  {
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase package = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      package.setDatabaseName(data.filePath(QStringLiteral("documents/wells.gpkg")));
      ASSERT_TRUE(package.open());
      QSqlQuery q(package);
      ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE gpkg_contents (table_name TEXT)")));
    }
    QSqlDatabase::removeDatabase(name);
  }
  const struct {
    const char* Name;
    const char* File;
  } own[] = {
      {"Password", "first-administrator-password.txt"}, {"Key", "VardokService.idsecret"},
      {"Service", "VardokService.cfg"},                 {"Ini", "VARDOK.INI"},
      {"Users", "CONFIG/UsersAndGroups.set"},           {"Connection", "CONFIG/Vardok.CON"},
      {"Library", "SYSLIB/MSKREG.SYS"},                 {"DeepCopy", "databases/old/Vardok.sqlite"},
      {"Moved", "documents/backup.db"},                 {"Log", "LOG/VardokService.log"},
      {"PoolLayout", "PORTAL/WEBSITES/Vardok/BoreholeLog.VLO"}, {"SecondKey", "documents/key.txt"},
      // Copies of the service's files in the other folders the program keeps its data in,
      // the folder's name in any case.
      {"PluginConnection", "PLUGIN/Vardok.CON"},       {"LayoutUsers", "LAYOUTS/sub/UsersAndGroups.set"},
      {"UpdateKey", "UPDATE/VardokService.idsecret"},  {"VoreConnection", "VORE/LAYOUTS/Vardok.CON"},
      {"QueryKey", "QUERYDEF/key.txt"},                {"SourceDatabase", "SOURCE/Vardok.sqlite.gz"},
      {"PictureUsers", "cgmlib/UsersAndGroups.set"},   {"ShuttleConnection", "UPDATESHUTTLE/Vardok.CON"},
      {"ShuttleKey", "Shuttle/key.txt"},
  };
  // The copies: which of the service's files each is.
  const QMap<QString, QString> copied = {
      {QStringLiteral("PLUGIN/Vardok.CON"), QStringLiteral("CONFIG/Vardok.CON")},
      {QStringLiteral("LAYOUTS/sub/UsersAndGroups.set"), QStringLiteral("CONFIG/UsersAndGroups.set")},
      {QStringLiteral("UPDATE/VardokService.idsecret"), QStringLiteral("VardokService.idsecret")},
      {QStringLiteral("VORE/LAYOUTS/Vardok.CON"), QStringLiteral("CONFIG/Vardok.CON")},
      {QStringLiteral("QUERYDEF/key.txt"), QStringLiteral("VardokService.idsecret")},
      {QStringLiteral("cgmlib/UsersAndGroups.set"), QStringLiteral("CONFIG/UsersAndGroups.set")},
      {QStringLiteral("UPDATESHUTTLE/Vardok.CON"), QStringLiteral("CONFIG/Vardok.CON")},
      {QStringLiteral("Shuttle/key.txt"), QStringLiteral("VardokService.idsecret")},
  };
  WithDatabase([&](TVClass_Database& db) {
    auto aliases = std::make_unique<TADCAliasNames>();
    aliases->AddAlias(QStringLiteral("$ROOTDOCS$"), QStringLiteral("$%VARDOKROOT$"));
    db.DOCUMENTS_CopyAliasNames(*aliases);
    for (const auto& o : own)
      FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QLatin1String(o.Name), QStringLiteral("TXT"), {},
           QStringLiteral("$ROOTDOCS$/") + QLatin1String(o.File));
    FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Report"), QStringLiteral("TXT"), {},
         QStringLiteral("$ROOTDOCS$/documents/report.txt"));
    FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Wells"), QStringLiteral("GPKG"), {},
         QStringLiteral("$ROOTDOCS$/documents/wells.gpkg"));
  });
  // Copies of the database as it is now, with its tables.
  ASSERT_TRUE(QFile::copy(databaseFile, data.filePath(QStringLiteral("databases/old/Vardok.sqlite"))));
  ASSERT_TRUE(QFile::copy(databaseFile, data.filePath(QStringLiteral("documents/backup.db"))));
  for (auto it = copied.begin(); it != copied.end(); ++it) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(data.filePath(it.key())).path()));
    ASSERT_TRUE(QFile::copy(data.filePath(it.value()), data.filePath(it.key()))) << it.key().toStdString();
  }
  ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("SOURCE"))));
  {
    QProcess gzip;
    gzip.setStandardOutputFile(data.filePath(QStringLiteral("SOURCE/Vardok.sqlite.gz")));
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), databaseFile});
    ASSERT_TRUE(gzip.waitForFinished(10000));
  }
  // A second name (hard link) of the object-id key among the documents.
  ASSERT_EQ(::link(QFile::encodeName(data.filePath(QStringLiteral("VardokService.idsecret"))).constData(),
                   QFile::encodeName(data.filePath(QStringLiteral("documents/key.txt"))).constData()), 0);
  for (const auto& o : own) ASSERT_TRUE(QFile::exists(data.filePath(QLatin1String(o.File))) || QByteArray(o.Name) == "Log") << o.File;
  StartListening();
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const auto report = Curl({Base() + QStringLiteral("/ShowDocument?DOCUMENT=Report")});
  EXPECT_EQ(report.first, QStringLiteral("200")) << report.second.toStdString();
  EXPECT_EQ(report.second, "report bytes");
  const auto package = Curl({Base() + QStringLiteral("/ShowDocument?DOCUMENT=Wells")});
  EXPECT_EQ(package.first, QStringLiteral("200")) << package.second.left(200).toStdString();
  EXPECT_TRUE(package.second.startsWith("SQLite format 3")) << package.second.left(200).toStdString();
  const QByteArray password = AdminPassword().toUtf8();
  for (const auto& o : own)
    for (const QString& bearer : {QString(), token}) {
      const qsizetype logged = ErrorLog().size();
      QStringList args{QStringLiteral("-i")};
      if (!bearer.isEmpty()) args << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer ") + bearer;
      const auto refused = Curl(args << Base() + QStringLiteral("/ShowDocument?DOCUMENT=") + QLatin1String(o.Name));
      EXPECT_EQ(refused.first, QStringLiteral("404")) << o.Name << refused.second.left(300).toStdString();
      QFile key(data.filePath(QStringLiteral("VardokService.idsecret")));
      ASSERT_TRUE(key.open(QIODevice::ReadOnly));
      for (const QByteArray& bytes : {QByteArray("SQLite format 3"), QByteArray("[System]"), password, key.readAll(),
                                      QByteArray("\x1f\x8b", 2)})
        EXPECT_FALSE(refused.second.contains(bytes)) << o.Name << refused.second.left(300).toStdString();
      EXPECT_FALSE(refused.second.contains("Content-Disposition")) << o.Name;
      EXPECT_TRUE(ErrorLog().mid(logged).contains("Its file is one of the service's own files"))
          << o.Name << ErrorLog().mid(logged).toStdString();
    }
}

// Documents are numbered one after the other. An object's document asked for by its number
// alone answers as a missing document, and so it does with another object's id; with its
// object's tagged id it is sent. Documents of the project and database levels are sent by
// their number as before.
TEST_F(HostileDocumentsTest, ABareNumberOfAnObjectsDocumentAnswersAsAMissingDocument) {
  StartListening();
  client.LogIn();
  const QString project = client.NewProject(QStringLiteral("North"));
  ASSERT_FALSE(project.isEmpty());
  ASSERT_FALSE(client.NewBorehole(project, QStringLiteral("B1")).isEmpty());
  ASSERT_FALSE(client.NewBorehole(project, QStringLiteral("B2")).isEmpty());
  const QStringList stored = StoredIds();
  ASSERT_EQ(stored.size(), 2);
  StopWithSigterm();
  qint32 photo = 0, plan = 0, minutes = 0;
  WithDatabase([&](TVClass_Database& db) {
    plan = FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Plan"), QStringLiteral("PDF"),
                "%PDF plan");
    minutes = FileDocument(db, stored[0].left(6), QStringLiteral("PROJECT"), QStringLiteral("Minutes"), QStringLiteral("TXT"),
                   "project minutes");
    photo = FileDocument(db, stored[0].left(6), stored[0], QStringLiteral("Photo"), QStringLiteral("JPG"), "object photo");
  });
  ASSERT_GT(photo, 0);
  StartListening();
  client.LogIn();
  // The ids of this run, by the boreholes' names (the first stored id is one of them).
  const QMap<QString, QString> ids = ListedIds(client, project);
  ASSERT_EQ(ids.size(), 2);
  QString owner, other;
  for (const QString& tagged : ids) {
    const auto answer = client.Get(QStringLiteral("/ShowDocument?DOCUMENT=Photo&ObjectID1=") + tagged, false);
    (answer.first == u"200" ? owner : other) = tagged;
  }
  ASSERT_FALSE(owner.isEmpty());
  ASSERT_FALSE(other.isEmpty());
  const QString number = QString::number(photo);
  const struct {
    QString Query;
    QString Status;
    QByteArray Bytes;
  } cases[] = {
      {number, QStringLiteral("404"), "The document &#39;" + number.toUtf8() + "&#39; could not be found!"},
      {number + QStringLiteral("&ObjectID1=") + other, QStringLiteral("404"),
       "The document &#39;" + number.toUtf8() + "&#39; could not be found!"},
      {number + QStringLiteral("&ObjectID1=") + owner, QStringLiteral("200"), "object photo"},
      {number + QStringLiteral("&objectid1=") + owner, QStringLiteral("200"), "object photo"},
      {QString::number(plan), QStringLiteral("200"), "%PDF plan"},
      {QString::number(minutes), QStringLiteral("200"), "project minutes"},
  };
  for (const auto& c : cases)
    for (bool bearer : {false, true}) {
      const auto answer = client.Get(QStringLiteral("/ShowDocument?DOCUMENT=") + c.Query, bearer);
      EXPECT_EQ(answer.first, c.Status) << c.Query.toStdString() << answer.second.left(300).toStdString();
      EXPECT_TRUE(answer.second.contains(c.Bytes)) << c.Query.toStdString() << answer.second.left(300).toStdString();
    }
  // Counting numbers without an object's id finds no object's document.
  for (qint32 n = 0; n <= photo + 3; ++n)
    EXPECT_FALSE(client.Get(QStringLiteral("/ShowDocument?DOCUMENT=") + QString::number(n), false).second.contains("object photo"))
        << n;
}

// A log folder configured outside the data folder is the service's as well: a document
// alias naming the folder around it serves the other files there, not the log.
TEST_F(HostileDocumentsTest, ALogConfiguredOutsideTheDataFolderIsNoDocument) {
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  StartListening();
  StopWithSigterm();
  CreateVardokConfig(data.path());
  SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    service->GetHTTP_Server()->ServerConfig()->SetLogFileFolder(outside.filePath(QStringLiteral("log/")));
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  FreeVardokConfig();
  ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("log"))));
  {
    QFile note(outside.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("note bytes");
  }
  WithDatabase([&](TVClass_Database& db) {
    auto aliases = std::make_unique<TADCAliasNames>();
    aliases->AddAlias(QStringLiteral("$OUT$"), outside.path());
    db.DOCUMENTS_CopyAliasNames(*aliases);
    FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Note"), QStringLiteral("TXT"), {},
         QStringLiteral("$OUT$/note.txt"));
    FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Log"), QStringLiteral("TXT"), {},
         QStringLiteral("$OUT$/log/VardokService.log"));
  });
  StartListening();
  // A missing document writes the log first.
  EXPECT_EQ(Curl({Base() + QStringLiteral("/ShowDocument?DOCUMENT=Missing")}).first, QStringLiteral("404"));
  QFile log(outside.filePath(QStringLiteral("log/VardokService.log")));
  ASSERT_TRUE(log.exists());
  const auto note = Curl({Base() + QStringLiteral("/ShowDocument?DOCUMENT=Note")});
  EXPECT_EQ(note.first, QStringLiteral("200"));
  EXPECT_EQ(note.second, "note bytes");
  const auto refused = Curl({Base() + QStringLiteral("/ShowDocument?DOCUMENT=Log")});
  EXPECT_EQ(refused.first, QStringLiteral("404")) << refused.second.left(300).toStdString();
  EXPECT_FALSE(refused.second.contains("/ShowDocument?DOCUMENT=Missing")) << refused.second.left(300).toStdString();
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Its file is one of the service's own files"));
}
