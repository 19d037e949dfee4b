// The administration operations on the web configuration: the request table, data pools
// and web layouts found by GUID, layout uploads into a pool's folder, the layouts' JSON
// views and the error list read from the log.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDate>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/user_registry.h"
#include "data/databases/databases.h"
#include "model/database/database_settings.h"
#include "core/vardok_error.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/web_layouts.h"
#include "service/core_start.h"
#include "service_messages_fixture.h"
#include "service/http_server.h"
#include "service/vardok_service.h"

namespace {

// Sends administration requests and layout uploads to a server held in memory over a temporary
// folder, then checks the answer text, the message number of a raised error and the state left in
// the configuration. SetUp builds one pool with two layouts, and the tests address them by GUID
// through the server's own Admin object. Requests change that shared configuration in place, so a
// test reads a GUID before it deletes the object. The tests for the service and for the templates
// build their own objects beside the fixture's.
QByteArray GraphicFileBytes(const QByteArray& ABody) {
  TVardokStream s;
  TSWriter w(s);
  // The header fields go in a fixed order: word, stream id, two bytes. The upload test shows that
  // an upload carrying this header is accepted with arbitrary text as its body, while bytes
  // without it are refused with 3730.
  w.WriteWord(0);
  w.WriteSTM_ID(QStringLiteral("Vardok20-CADSHB"));
  w.WriteByte(0);
  w.WriteByte(18);
  return s.Data() + ABody;
}

class WebAdministrationTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
    server = TVClass_HTTP_Server::CreateRoot();
    config = server->ServerConfig();
    config->SetLogFileFolder(dir.filePath(QStringLiteral("logs")));
    // QFile creates a file but not a missing folder, so the log test could not write its log
    // without this.
    QDir().mkpath(dir.filePath(QStringLiteral("logs")));
    pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QStringLiteral("North"));
    // The folder itself is not created here; the upload test can open its stored file only because
    // the upload creates what is missing.
    pool->SetDatapoolRoot(dir.filePath(QStringLiteral("pools/North")));
    layoutA = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    layoutA->SetURLName(QStringLiteral("Overview"));
    layoutB = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    layoutB->SetURLName(QStringLiteral("Detail"));
    // One layout starts with the flag set, so that tests can see it move away when another layout
    // becomes the start layout.
    layoutB->SetIsStartLayout(true);
  }
  void TearDown() override {
    // The provider is static and outlives the fixture's server. Left in place, it would answer
    // database list requests in later tests.
    TVClass_HTTP_Admin::SetDatabaseListProvider(nullptr);
    SetUserRegistryFileName(QString());
  }
  TVClass_HTTP_Admin& Admin() { return *config->Admin(); }
  // The message number of the error an administration request raises; 0 when none.
  int ErrorOf(const QString& AContent) {
    // Only EVardokError is turned into a number; an exception of another type leaves the helper
    // and fails the test.
    try {
      Admin().DoAdminRequest(AContent);
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_WebService_URL_Error);
      return e.VDError();
    }
    return 0;
  }
  // Works like ErrorOf, but an upload that succeeds returns 0 and may leave a new layout in the
  // pool, so callers compare the layout count afterwards.
  int UploadErrorOf(const QString& AContent, const QByteArray& ABytes) {
    TVardokStream s(ABytes);
    try {
      Admin().DoAdminUpload(AContent, s);
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_WebService_URL_Error);
      return e.VDError();
    }
    return 0;
  }
  QString Upload(const QString& AName, bool AStart = false) {
    TVardokStream s(GraphicFileBytes("layout-body"));
    // Both values go in through one arg call, which replaces in a single pass, so a name
    // containing "%2" is not filled in a second time.
    const QString data = QStringLiteral("{\"name\":\"%1\",\"isStartLayout\":%2}")
                             .arg(AName, AStart ? QStringLiteral("true") : QStringLiteral("false"));
    return Admin().DoAdminUpload(QStringLiteral("GUID=") + pool->GetGUID() + QStringLiteral("&Data=") + data, s);
  }

  // Declared before the server and so destroyed after it: the folder still exists while the server
  // is being torn down.
  QTemporaryDir dir;
  std::unique_ptr<TVClass_HTTP_Server> server;
  // This and the three pointers below are borrowed from the server's object tree. They end with
  // the server, or earlier when a request deletes the object behind them.
  TVClass_HTTP_ServerConfig* config = nullptr;
  TVClass_HTTP_Datapool* pool = nullptr;
  TVClass_VardokConfigWebLayout* layoutA = nullptr;
  TVClass_VardokConfigWebLayout* layoutB = nullptr;
};

TEST_F(WebAdministrationTest, RequestTableAndItsErrors) {
  TVClass_HTTP_Admin::SetDatabaseListProvider([] { return QStringLiteral("Demo,\"Other db\""); });
  // Taken before the first request, so each answer equal to it also shows that the requests up to
  // then left the configuration as it was.
  const QString configJSON = config->SaveToJSONExportString();
  struct Case {
    QString content;
    QString answer;
  };
  // A request without a method answers the whole configuration, while an unknown method answers an
  // empty text and raises nothing. Method names ignore case: "DATABASELIST" here and
  // "databaseList" in the service test reach the same entry.
  const Case answers[] = {
      {QString(), configJSON},
      {QStringLiteral("Other=1"), configJSON},
      {QStringLiteral("Method=restartHTTP"), QString()},
      {QStringLiteral("Method=noSuchMethod"), QString()},
      {QStringLiteral("Method=DATABASELIST"), QStringLiteral("Demo,\"Other db\"")},
      {QStringLiteral("Method=delete&GUID=") + config->GetGUID(), configJSON},
  };
  for (const Case& c : answers) {
    SCOPED_TRACE(c.content.toStdString());
    EXPECT_EQ(Admin().DoAdminRequest(c.content), c.answer);
  }
  struct ErrorCase {
    QString content;
    int message;
  };
  // 10264 stands for a missing GUID, 10265 for missing data and 10266 for a GUID that matches no
  // object. Delete needs no data, so "GUID=nothing" gives 10266 there but 10265 for modify.
  const ErrorCase errors[] = {
      {QStringLiteral("Method=add&Data={}"), 10264},
      {QStringLiteral("Method=modify&GUID=") + layoutA->GetGUID(), 10265},
      {QStringLiteral("Method=add&GUID={00000000-0000-0000-0000-000000000001}&Data={}"), 10266},
      // The data are checked before the object is looked for.
      {QStringLiteral("Method=add&GUID={00000000-0000-0000-0000-000000000001}"), 10265},
      {QStringLiteral("Method=modify&GUID=nothing"), 10265},
      {QStringLiteral("Method=delete"), 10264},
      {QStringLiteral("Method=delete&GUID=nothing"), 10266},
  };
  for (const ErrorCase& c : errors) {
    SCOPED_TRACE(c.content.toStdString());
    EXPECT_EQ(ErrorOf(c.content), c.message);
  }
  // Deleting the configuration itself changed nothing.
  EXPECT_EQ(config->Datapools()->Count(), 1);
}

TEST_F(WebAdministrationTest, DeleteAndModifyFindPoolsAndLayoutsByGUID) {
  Admin().DoAdminRequest(QStringLiteral("Method=modify&GUID=") + layoutA->GetGUID() +
                         QStringLiteral("&Data={\"name\":\"Renamed\",\"isStartLayout\":true,\"gUID\":\"x\"}"));
  EXPECT_EQ(layoutA->URLName(), QStringLiteral("Renamed"));
  EXPECT_TRUE(layoutA->IsStartLayout());
  EXPECT_FALSE(layoutB->IsStartLayout());  // exclusive in the pool
  // The "gUID" member in the data is ignored: the identity by which requests find the layout
  // cannot be changed through modify.
  EXPECT_NE(layoutA->GetGUID(), QStringLiteral("x"));

  // Bad JSON, and empty members, change nothing.
  const QString guid = layoutA->GetGUID();
  for (const char* data : {"not json", "[1,2]", "{\"name\":\"\",\"isStartLayout\":true}"}) {
    Admin().DoAdminRequest(QStringLiteral("Method=modify&GUID=") + guid + QStringLiteral("&Data=") +
                           QLatin1String(data));
    // The first character tells the cases apart. Text that is no JSON and a top-level array leave
    // "Renamed", while the object is applied and its empty name is stored.
    EXPECT_EQ(layoutA->URLName(), data[0] == '{' ? QStringLiteral("") : QStringLiteral("Renamed")) << data;
    // Restores the name for the next round.
    layoutA->SetURLName(QStringLiteral("Renamed"));
  }

  // "&" inside the JSON belongs to the data, before or after the other items.
  Admin().DoAdminRequest(QStringLiteral("Method=modify&Data={\"name\":\"R&D [x]&GUID=y\"} &GUID=") + guid);
  // The data end with their closing brace, not at the first "&". Were the inner "GUID=y" taken as
  // an item, the layout would not be found.
  EXPECT_EQ(layoutA->URLName(), QStringLiteral("R&D [x]&GUID=y"));
  Admin().DoAdminRequest(QStringLiteral("Method=modify&GUID=") + guid +
                         QStringLiteral("&Data=[{\"a\":\"}&\\\"\"}]&Other=1"));
  // The array's string holds a brace, an "&" and an escaped quote, none of which may end the data
  // early. An array is not an object with members, so the name stays.
  EXPECT_EQ(layoutA->URLName(), QStringLiteral("R&D [x]&GUID=y"));
  Admin().DoAdminRequest(QStringLiteral("Method=modify&GUID=") + guid + QStringLiteral("&Data={\"name\":\"a&b\"}"));
  EXPECT_EQ(layoutA->URLName(), QStringLiteral("a&b"));

  const QString answer = Admin().DoAdminRequest(QStringLiteral("Method=delete&GUID=") + layoutB->GetGUID());
  EXPECT_EQ(pool->Layouts()->Count(), 1);
  // The answer is the configuration as it stands after the deletion, so a caller needs no second
  // request to refresh its view.
  EXPECT_EQ(answer, config->SaveToJSONExportString());
  // The pool goes together with its remaining layout, so pool and layoutA are not used after this
  // request.
  Admin().DoAdminRequest(QStringLiteral("Method=delete&GUID=") + pool->GetGUID());
  EXPECT_EQ(config->Datapools()->Count(), 0);
}

TEST_F(WebAdministrationTest, UploadsGoIntoThePoolRootUnderSafeNames) {
  Upload(QStringLiteral("a:b/c"), true);
  ASSERT_EQ(pool->Layouts()->Count(), 3);
  // Indexes 0 and 1 are the layouts from SetUp; an upload is appended behind them.
  TVClass_VardokConfigWebLayout* first = pool->Layouts()->Layout(2);
  EXPECT_EQ(first->URLName(), QStringLiteral("a:b/c"));
  // Only the file name is altered: ":" and "/" become "_", so "a:b/c" is stored as "a_b_c.vlo"
  // while the URL name keeps its spelling.
  EXPECT_EQ(first->FileName(), pool->DatapoolRoot() + QStringLiteral("a_b_c.vlo"));
  EXPECT_TRUE(first->IsStartLayout());
  EXPECT_FALSE(layoutB->IsStartLayout());
  QFile file(first->FileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The stored file holds the header too, so checking it must not use up the bytes that are saved.
  EXPECT_EQ(file.readAll(), GraphicFileBytes("layout-body"));

  // The same name again: a new unique file, the first one untouched.
  Upload(QStringLiteral("a:b/c"));
  ASSERT_EQ(pool->Layouts()->Count(), 4);
  const QString second = pool->Layouts()->Layout(3)->FileName();
  EXPECT_NE(second, first->FileName());
  EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(first->FileName()).absolutePath());
  EXPECT_TRUE(QFileInfo(second).fileName().startsWith(QStringLiteral("VARDOK_")));
  EXPECT_TRUE(second.endsWith(QStringLiteral(".vlo")));

  // Names never leave the pool root.
  for (const char* name : {"../../escape", "..", "/etc/passwd", "C:\\x"}) {
    Upload(QLatin1String(name));
    // Appending "x" to the root gives a path whose last part absolutePath drops, which leaves the
    // pool folder in the same form as for the layout file.
    EXPECT_EQ(QFileInfo(pool->Layouts()->Layout(pool->Layouts()->Count() - 1)->FileName()).absolutePath() + '/',
              QFileInfo(pool->DatapoolRoot() + QStringLiteral("x")).absolutePath() + '/')
        << name;
  }

  // A view without a name adds nothing and raises nothing.
  const qint32 count = pool->Layouts()->Count();
  Upload(QString());
  EXPECT_EQ(pool->Layouts()->Count(), count);

  const QString poolGUID = QStringLiteral("GUID=") + pool->GetGUID() + QStringLiteral("&Data={\"name\":\"n\"}");
  // An upload without a GUID has its own number, 10268, where a request gives 10264.
  EXPECT_EQ(UploadErrorOf(QStringLiteral("Data={\"name\":\"n\"}"), GraphicFileBytes("x")), 10268);
  EXPECT_EQ(UploadErrorOf(poolGUID, QByteArray("plain text, not a graphic")), 3730);
  // The data are missing here as well, yet the unknown GUID is what gets reported; a modify
  // request would report the missing data first.
  EXPECT_EQ(UploadErrorOf(QStringLiteral("GUID=unknown"), GraphicFileBytes("x")), 10266);
  EXPECT_EQ(pool->Layouts()->Count(), count);
}

TEST_F(WebAdministrationTest, LayoutViews) {
  const QJsonArray list =
      QJsonDocument::fromJson(VardokJSONText(pool->Layouts()->JSON_VardokConfigWebLayouts()).toUtf8()).array();
  ASSERT_EQ(list.size(), 2);
  const QJsonObject b = list[1].toObject();
  // QJsonObject returns its keys sorted, so this compares the set of members and not the order in
  // which they were written.
  EXPECT_EQ(b.keys(), (QStringList{"gUID", "isStartLayout", "jSON_VLGraphicWebConfig", "name"}));
  EXPECT_EQ(b["gUID"].toString(), layoutB->GetGUID());
  EXPECT_EQ(b["name"].toString(), QStringLiteral("Detail"));
  EXPECT_TRUE(b["isStartLayout"].toBool());
  // No layout file, so no web settings.
  EXPECT_TRUE(b["jSON_VLGraphicWebConfig"].isNull());

  // The views are made once; the list follows the collection.
  layoutB->SetURLName(QStringLiteral("Later"));
  // The list at the top of the test already built this view, so it keeps "Detail" although the
  // layout itself is now called "Later".
  EXPECT_EQ(layoutB->JSON_VardokConfigWebLayout().Name, QStringLiteral("Detail"));
  pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
  EXPECT_EQ(pool->Layouts()->JSON_VardokConfigWebLayouts().size(), 3u);

  auto web = TVClass_VLGraphicWebConfig::CreateRoot();
  web->SetResolution(640);
  web->WebCacheConfig()->SetExpirationTime(15);
  const TVardokJSON j = web->JSON_VLGraphicWebConfig().ToJSON();
  EXPECT_EQ(j["resolution"], 640);
  // Neither the colour nor the two flags below were set, so these are the defaults of a new
  // object.
  EXPECT_EQ(j["bKColor"], 0xFFFFFF);
  EXPECT_EQ(j["useWebCache"], false);
  EXPECT_EQ(j["jSON_WebCacheConfig"]["expirationTime"], 15);
  EXPECT_EQ(j["jSON_WebCacheConfig"]["renewExpirationTime"], false);
  const TJSON_VLGraphicWebConfig back = TJSON_VLGraphicWebConfig::FromJSON(j);
  EXPECT_EQ(back.Resolution, 640);
  ASSERT_TRUE(back.JSON_WebCacheConfig);
  EXPECT_EQ(back.JSON_WebCacheConfig->ExpirationTime, 15u);
}

TEST_F(WebAdministrationTest, ErrorListReadsTheLogOnceAndKeepsUnwrittenErrors) {
  const QString log = dir.filePath(QStringLiteral("logs/VardokService.log"));
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A line holds local time with milliseconds after the last colon, then category number,
    // message and source, divided by "|" and ended by CRLF. Category 1 reads back as the URL error
    // and the unassigned 9 as EC_Unknown.
    f.write("01.02.2024 10:11:12:013|1|bad field|/GetData?x=1\r\n"
            "01.02.2024 10:11:13:000|9|odd category|/GetPage\r\n");
  }
  // An error that could not be written yet stays in the list after the log's lines.
  server->ServerErrorStack()->AddError(EC_WebService_Config_Error, QStringLiteral("pending"), QStringLiteral("/x"));

  // The second call shows that the log is not read again: its two lines would otherwise appear
  // twice and make five entries.
  for (int call = 0; call < 2; ++call) {
    const QJsonArray list =
        QJsonDocument::fromJson(Admin().DoAdminRequest(QStringLiteral("Method=ERRORLIST")).toUtf8()).array();
    ASSERT_EQ(list.size(), 3) << "call " << call;
    const QJsonObject first = list[0].toObject();
    EXPECT_EQ(first.keys(), (QStringList{"eMessage", "eSource", "errorType", "timeStamp"}));
    EXPECT_EQ(first["eMessage"].toString(), QStringLiteral("bad field"));
    EXPECT_EQ(first["eSource"].toString(), QStringLiteral("/GetData?x=1"));
    EXPECT_EQ(first["errorType"].toInt(), EC_WebService_URL_Error);
    const QDateTime stamp = QDateTime::fromString(first["timeStamp"].toString(), Qt::ISODateWithMs);
    EXPECT_EQ(stamp.timeSpec(), Qt::UTC);
    // Compared as local time, because the log holds local time and the JSON holds UTC; this way
    // the result does not depend on the machine's time zone.
    EXPECT_EQ(stamp.toLocalTime(), QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12, 13)));
    EXPECT_EQ(list[1].toObject()["errorType"].toInt(), EC_Unknown);
    EXPECT_EQ(list[2].toObject()["eMessage"].toString(), QStringLiteral("pending"));
  }
  // Lines read back are not written to the log again; the pending error is, once.
  server->ServerErrorStack()->SaveToLogFile(config->LogFileFolder());
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Two old lines and the pending one make three. Writing the lines read from the log back into it
  // would give five.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("|2|pending|/x")));
}

TEST_F(WebAdministrationTest, TheServiceAnswersItsConfiguredDatabasesWithoutLogins) {
  CreateVardokConfig(dir.path());
  const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Db {
    const char* file;
    const char* connection;
  };
  for (const Db& db : {Db{"NORTH.CON", "DriverID=SQLite;Database=north.db"},
                       Db{"SOUTH.CON", "DriverID=PG;Server=h;User_Name=reader-4f1;Password=pw-8c2"}}) {
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, QLatin1String(db.connection));
    settings->SaveSettingsFile(folder + QLatin1String(db.file));
  }
  CreateVardokService({});
  // This is the service's own server, not the fixture's, whose configuration plays no part until
  // the last check.
  TVClass_HTTP_Admin* admin = VardokService->GetHTTP_Server()->ServerConfig()->Admin();
  const QString list = admin->DoAdminRequest(QStringLiteral("Method=databaseList"));
  // The names are those of the settings files without ".CON", joined by commas; nothing of the
  // connection texts, such as the user name of SOUTH, appears.
  EXPECT_EQ(list, QStringLiteral("NORTH,SOUTH"));
  EXPECT_EQ(list, VardokService->GetDatabaseList());
  // Freed in reverse order of use: the service first, then the databases, and last the
  // configuration they were set up from.
  FreeVardokService();
  FreeVardokDatabases();
  FreeVardokConfig();

  // Without the service nobody answers the list.
  EXPECT_EQ(Admin().DoAdminRequest(QStringLiteral("Method=databaseList")), QString());
}

TEST_F(WebAdministrationTest, QuickSettingsTemplatesHoldOneElementOfEachKind) {
  auto templates = TVClass_HTTP_Templates::CreateRoot();
  TVClass_HTTP_QVCs* qvcs = templates->HTTP_QVCs();
  // Checked with ASSERT because the lines below dereference each of these pointers.
  ASSERT_TRUE(qvcs->QVC_ScaleParamsVerScale() && qvcs->QVC_ScaleParamsHorScale() &&
              qvcs->QVC_DataSeqRangeSelElement() && qvcs->QVC_TimeLineStartRelative() &&
              qvcs->QVC_TimeLineAxisRange() && qvcs->QVC_SelectionSelElement());
  EXPECT_EQ(qvcs->QVC_ScaleParamsVerScale()->Scale(), 100u);
  EXPECT_EQ(qvcs->QVC_ScaleParamsHorScale()->Scale(), 100u);
  EXPECT_EQ(qvcs->QVC_DataSeqRangeSelElement()->UserTo(), 100.0);
  EXPECT_EQ(qvcs->QVC_TimeLineStartRelative()->StartRelative(), 10);
  EXPECT_EQ(qvcs->QVC_TimeLineStartRelative()->StartRelativeType(), 4);  // years
  const int year = QDate::currentDate().year();
  // The default range runs from 1 January of last year to 1 January of next year: in 2024, from
  // 2023-01-01 to 2025-01-01. The first ten characters are the date without the time.
  EXPECT_EQ(DateTimeToISO8601Text(qvcs->QVC_TimeLineAxisRange()->StartAbsolute()).left(10),
            QStringLiteral("%1-01-01").arg(year - 1));
  EXPECT_EQ(DateTimeToISO8601Text(qvcs->QVC_TimeLineAxisRange()->EndAbsolute()).left(10),
            QStringLiteral("%1-01-01").arg(year + 1));
  EXPECT_EQ(templates->HTTP_UserSnippets()->Count(), 0);

  // Each element keeps its fragment in the stored templates.
  const QList<TVClass_QVC_Elementar*> elements = {
      qvcs->QVC_ScaleParamsVerScale(), qvcs->QVC_ScaleParamsHorScale(), qvcs->QVC_DataSeqRangeSelElement(),
      qvcs->QVC_TimeLineStartRelative(), qvcs->QVC_TimeLineAxisRange(), qvcs->QVC_SelectionSelElement()};
  for (qsizetype i = 0; i < elements.size(); ++i) {
    EXPECT_EQ(elements[i]->GetPortalFrameHTML(), QString());
    // The index makes each fragment different, so elements mixed up in storage would show: the
    // first must come back with 0 and the last with 5.
    elements[i]->SetPortalFrameHTML(QStringLiteral("<div>%1</div>").arg(i));
  }
  TVardokStream stream;
  templates->SaveVardokClassToStream(stream);
  auto back = TVClass_HTTP_Templates::CreateRoot();
  // Saving leaves the position at the end of the stream, so loading has to start from the
  // beginning again.
  stream.SetPosition(0);
  back->LoadVardokClassFromStream(stream);
  EXPECT_EQ(back->HTTP_QVCs()->QVC_SelectionSelElement()->GetPortalFrameHTML(), QStringLiteral("<div>5</div>"));
  EXPECT_EQ(back->HTTP_QVCs()->QVC_ScaleParamsVerScale()->GetPortalFrameHTML(), QStringLiteral("<div>0</div>"));
  EXPECT_TRUE(back->HTTP_QVCs()->AfterQVC().contains(QStringLiteral("%s")));

  // Templates stored before the elements existed read back with new ones.
  TVardokJSON json = TVardokJSON::parse(TVClass_HTTP_Templates::CreateRoot()->SaveToClassJSONString().toStdString());
  // The export wraps the object in a single top-level member, which begin() reaches without its
  // name. The reference makes the erasures below act on json itself.
  TVardokJSON& qvcsJSON = json.begin()->at("HTTP_QVCs");
  for (const char* name : {"QVC_ScaleParamsVerScale", "QVC_ScaleParamsHorScale", "QVC_DataSeqRangeSelElement",
                           "QVC_TimeLineStartRelative", "QVC_TimeLineAxisRange", "QVC_SelectionSelElement"})
    ASSERT_EQ(qvcsJSON.erase(name), 1u) << name;
  auto older = TVClass_HTTP_Templates::CreateRoot();
  older->LoadFromClassJSONString(QString::fromStdString(json.dump()));
  ASSERT_NE(older->HTTP_QVCs()->QVC_TimeLineStartRelative(), nullptr);
  // The element that was missing from the stored text comes back with the same default of 10 as in
  // new templates.
  EXPECT_EQ(older->HTTP_QVCs()->QVC_TimeLineStartRelative()->StartRelative(), 10);
}

}  // namespace
