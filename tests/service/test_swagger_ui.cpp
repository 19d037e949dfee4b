/*
 * Checks the shipped web pages as a real browser sees them, by running headless Chromium against
 * HTTP served on this machine. The tests that need only a fake site serve it in-process through
 * SiteServer, while the borehole test starts the program on temporary folders and fills it over
 * its API. Driver pages run in the browser and leave JSON in a result block, which DriverResult
 * cuts out of the dumped DOM and the tests then parse. A missing browser gives an empty string all
 * the way up, and the tests turn that into a failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/http_bridge.h"
#include "service/request_manager.h"
#include "service/web_module.h"
#include "service/vardok_service.h"
#include "service_messages_fixture.h"
#include "service_program_helpers.h"
#include "web_road_fixture.h"

namespace {
// The fake site with the build tree's web root, as the main window's button opens it.
class SwaggerSite : public FakeSite {
 public:
  QString WebRootPath() const override { return QStringLiteral(VARDOK_WEB_ROOT); }
};

// The build tree's Swagger page with a driver page beside it, in a web root of its own.
class TryOutSite : public FakeSite {
 public:
  // The page and its driver are put in one folder tree so that both come from the same host and
  // port, and the build tree itself gains no test file. The temporary folder already exists here,
  // because members are constructed before the constructor's body runs.
  TryOutSite() {
    QDir().mkpath(FWebRoot.filePath(QStringLiteral("swagger")));
    const QDir built(QStringLiteral(VARDOK_WEB_ROOT "/swagger"));
    // Only files lying directly in the folder are listed, so a subfolder of the built page would
    // not be copied.
    for (const QString& name : built.entryList(QDir::Files))
      QFile::copy(built.filePath(name), FWebRoot.filePath(QStringLiteral("swagger/") + name));
    QFile::copy(QStringLiteral(VARDOK_TEST_DATA "/swagger/try_out.html"),
                FWebRoot.filePath(QStringLiteral("swagger/try_out.html")));
  }
  QString WebRootPath() const override { return FWebRoot.path(); }

 private:
  // Removed with its contents when the site is destroyed, so the site has to outlive the server
  // that reads from it.
  QTemporaryDir FWebRoot;
};

// Adds nothing to its base; it gives these tests a suite name of their own while keeping the
// base's set-up.
class SwaggerUITest : public ServiceMessagesTest {};

// The HTTP road over a site, on a free loopback port.
struct SiteServer {
  // Both lambdas capture this and look up Manager and Module at the time of the call, so the
  // object must stay where it was built. The site is taken by reference and remains the caller's,
  // which is why the tests declare the site before the server.
  explicit SiteServer(IVardokWebSite& ASite)
      : Manager(TVClass_HTTP_RequestManager::CreateRoot()),
        Module(ASite, [this] { return Manager.get(); }),
        Bridge([this](TVardokWebRequest& r, TVardokWebResponse& a) { Module.HandleRequest(r, a); }) {
    // The site is set before the bridge starts, so that even the first request finds it.
    Manager->SetWebSite(&ASite);
    // Port 0 lets the system pick a free port, which URL() then reads back from the bridge.
    Bridge.Start(0, true);
  }
  QString URL(const QString& APath) const {
    return QStringLiteral("http://localhost:%1").arg(Bridge.Port()) + APath;
  }
  // The order of these members matters: they are destroyed in reverse, so the bridge goes first,
  // then the module it calls, then the manager the module asks for.
  decltype(TVClass_HTTP_RequestManager::CreateRoot()) Manager;
  TVardokHTTPModule Module;
  TVardokHTTPBridge Bridge;
};

// The DOM of a page after headless Chromium has run its scripts.
QString BrowserDOM(const QString& AURL) {
  // Searched on the PATH under this one name; when it isn't found, the empty result makes the
  // caller's assertion fail with the install hint.
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) return QString();
  // A new profile for each run keeps cookies, cache and stored logins from passing between tests.
  // It is declared before the process, so the folder is removed only after the process object has
  // gone.
  QTemporaryDir profile;
  QProcess browser;
  // The virtual time budget lets the page's timers run through up to 60 seconds of page time
  // without waiting that long, and the DOM is printed to standard output afterwards. Without the
  // sandbox and shared memory switches, Chromium often fails to run in containers.
  browser.start(chromium, {u"--headless=new"_qs, u"--no-sandbox"_qs, u"--disable-gpu"_qs,
                           u"--disable-dev-shm-usage"_qs, u"--no-first-run"_qs,
                           u"--disable-background-networking"_qs, u"--disable-component-update"_qs,
                           u"--disable-sync"_qs, u"--user-data-dir="_qs + profile.path(),
                           u"--virtual-time-budget=60000"_qs, u"--dump-dom"_qs, AURL});
  // Waits up to three minutes of real time; a browser that could not be started also ends here.
  // The wait blocks this thread without running its event loop, so an in-process server has to
  // answer from another one.
  if (!browser.waitForFinished(180000)) return QString();
  return QString::fromUtf8(browser.readAllStandardOutput());
}

// What a driver page wrote into its "result" block once headless Chromium has run it (JSON
// text); empty when the browser or the block is missing.
QString DriverResult(const QString& AURL) {
  const QString dom = BrowserDOM(AURL);
  // The match is exact, so a driver page must give the block this id and no other attribute. An
  // empty DOM also ends in the return below.
  const qsizetype from = dom.indexOf(QStringLiteral("<pre id=\"result\">"));
  if (from < 0) return QString();
  // The first closing tag is the block's own, since a "<" inside its text is written as an entity
  // in the dump.
  const qsizetype to = dom.indexOf(QStringLiteral("</pre>"), from);
  // The opening tag is 17 characters long. With from at 100 and to at 150, the text starts at 117
  // and has 33 characters.
  QString text = dom.mid(from + 17, to - from - 17);
  // The ampersand is decoded last. A literal "&lt;" in the text is dumped as "&amp;lt;" and comes
  // back as "&lt;"; decoding the ampersand first would turn it into "<".
  text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&amp;"_qs, u"&"_qs);
  return text;
}
}  // namespace

TEST_F(SwaggerUITest, TheBrowserListsTheOperationsOfEveryRoutedPath) {
  SwaggerSite site;
  SiteServer server(site);
  const QString dom = BrowserDOM(server.URL(u"/swagger/swagger.html"_qs));
  ASSERT_FALSE(dom.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  // Swagger UI gives this class to the block of an operation, so finding it shows that the scripts
  // ran and the description was loaded, not just that the page was delivered.
  ASSERT_TRUE(dom.contains(QStringLiteral("opblock"))) << dom.left(2000).toStdString();
  EXPECT_TRUE(dom.contains(QStringLiteral("Vardok Service")));
  // The description's text in angle brackets is shown, not taken for markup.
  EXPECT_TRUE(dom.contains(QStringLiteral("Authorization: Bearer &lt;token&gt;"))) << dom.left(3000).toStdString();
  for (const char* path :
       {"/Login", "/api/GetProjects", "/api/getobjects", "/api/GetGeneralData",
        "/api/NewGeneralData", "/api/GetLayerData", "/api/GetDatasequenceData",
        "/api/GetMeasurementData", "/api/GetMap", "/api/GetMaps", "/api/GetMapThumb",
        "/api/GetAutoMap", "/GetData", "/SetData", "/NewData", "/RawData", "/SystemData",
        "/GetMap", "/GetPage", "/GetImage", "/GetPortalData", "/GetPortalReport",
        "/GetPortalFile", "/ShowDocument"}) {
    // The quotes are part of the marker and make it match a whole path: "/api/GetMap" is not
    // satisfied by "/api/GetMaps", nor "/GetMap" by "/api/GetMap".
    const QString marker = QStringLiteral("data-path=\"%1\"").arg(QLatin1String(path));
    EXPECT_TRUE(dom.contains(marker)) << path;
  }
}

// Every query field the server reads for an operation, as Swagger UI must offer it
// (besides POOL and PORTAL, which every operation takes).
TEST_F(SwaggerUITest, TryItOutRunsWithoutPortalAndEveryReadParameterIsListed) {
  TryOutSite site;
  SiteServer server(site);
  const QString text = DriverResult(server.URL(u"/swagger/try_out.html"_qs));
  ASSERT_FALSE(text.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  // Text that is not a JSON object yields an empty object here, which the next assertion reports
  // together with the raw text.
  const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
  ASSERT_FALSE(result.isEmpty()) << text.toStdString();
  ASSERT_FALSE(result.contains(u"error"_qs)) << text.toStdString();

  // "Try it out" with nothing filled in sends the request; without a token it is refused.
  EXPECT_EQ(result[u"status"_qs].toString(), u"403"_qs) << text.toStdString();
  // Matching the end of the address also proves that empty fields are left out: a trailing
  // "?POOL=" would fail.
  EXPECT_TRUE(result[u"requestUrl"_qs].toString().endsWith(u"/api/GetProjects"_qs)) << text.toStdString();
  EXPECT_TRUE(result[u"invalid"_qs].toArray().isEmpty()) << text.toStdString();

  // Read holds the parameter names in the order the page must show them, and Required those it
  // must mark as mandatory.
  const struct {
    const char* Path;
    std::vector<const char*> Read;
    std::vector<const char*> Required;
  } cases[] = {
      {"/api/GetProjects", {}, {}},
      {"/api/getobjects", {"ProjectGUID", "Details"}, {}},
      {"/api/GetGeneralData", {"ObjectID1"}, {}},
      {"/api/NewGeneralData", {"ObjectType", "ObjectID1", "Datasequence", "SNDTYPE"}, {}},
      {"/api/GetLayerData", {"ObjectID1", "INTV"}, {}},
      {"/api/GetDatasequenceData", {"ObjectID1"}, {}},
      {"/api/GetMeasurementData", {"ObjectID1", "DAT_TYPE"}, {}},
      {"/GetData",
       {"RequestData", "ID", "ProjectGUID", "Details", "ObjectID1", "General", "LAYER", "Datasequence",
        "Samples", "GroundWater", "Well", "Measurements", "INTV", "DAT_TYPE"},
       {"RequestData"}},
      {"/SetData",
       {"RequestData", "ObjectID", "ObjectType", "General", "Datasequence", "LAYER", "Samples", "GroundWater",
        "Well", "Measurements", "DAT_TYPE", "Grain", "SNDNAME", "SNDTYPE", "ID"},
       {"RequestData"}},
      {"/NewData",
       {"RequestData", "ObjectType", "ObjectID1", "Datasequence", "LAYER", "Samples", "GroundWater", "Well",
        "Measurements", "DAT_TYPE", "Grain", "SNDTYPE"},
       {"RequestData"}},
      {"/RawData", {"RequestData", "ProjectGUID", "Protocol", "Dataformat", "Style"}, {"RequestData"}},
      {"/SystemData", {"RequestData", "Dictionary", "GroundDesc", "ObjectType"}, {"RequestData"}},
      {"/GetPage", {"LAYOUT", "ObjectID1", "ObjectID2", "ObjectID3", "ObjectID4", "PageNumber"}, {}},
      {"/GetImage",
       {"LAYOUT", "ObjectID1", "ObjectID2", "ObjectID3", "ObjectID4", "ImageType", "Resolution", "Scale", "PageNumber",
        "PageCountOnly"},
       {}},
      {"/GetPortalData", {"LAYOUT", "ObjectID1", "ObjectID2", "ObjectID3", "ObjectID4"}, {}},
      {"/ShowDocument", {"DOCUMENT", "ObjectID1"}, {"DOCUMENT"}},
  };
  const QJsonObject listed = result[u"parameters"_qs].toObject();
  const QJsonObject required = result[u"required"_qs].toObject();
  for (const auto& c : cases) {
    const QString path = QLatin1String(c.Path);
    ASSERT_TRUE(listed.contains(path)) << c.Path;
    // The lists are compared in order, so a missing, additional or moved parameter fails. For
    // "/api/GetLayerData" the expected list is POOL, PORTAL, ObjectID1, INTV.
    QStringList expected{u"POOL"_qs, u"PORTAL"_qs};
    for (const char* name : c.Read) expected << QLatin1String(name);
    QStringList shown;
    for (const QJsonValue& v : listed[path].toArray()) shown << v.toString();
    EXPECT_EQ(shown, expected) << c.Path;
    QStringList mandatory, expectedMandatory;
    for (const QJsonValue& v : required[path].toArray()) mandatory << v.toString();
    for (const char* name : c.Required) expectedMandatory << QLatin1String(name);
    EXPECT_EQ(mandatory, expectedMandatory) << c.Path;
  }
}

// The program on a data folder of its own, its web root a copy of the build tree's with the
// driver page beside the Swagger page, a borehole with layers made through the API: the
// Swagger page, authorized with the borehole's user's token, draws the borehole's log from
// GetImage with what it lists and offers (the layout's example) and the object's id typed
// into ObjectID1, the same picture the request gives outside the browser.
TEST_F(SwaggerUITest, TryItOutDrawsABoreholesLogWithTheParametersItLists) {
  using nlohmann::json;
  // Declared before the program object, so both folders are still there while it is being
  // destroyed.
  QTemporaryDir data, webRoot;
  ASSERT_TRUE(data.isValid() && webRoot.isValid());
  const QDir built(QStringLiteral(VARDOK_WEB_ROOT));
  for (QDirIterator it(built.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString file = it.next();
    const QString copy = webRoot.filePath(built.relativeFilePath(file));
    // QFile::copy does not create folders, so the parent is made first; a file in "swagger" keeps
    // that relative place in the copy.
    QDir().mkpath(QFileInfo(copy).path());
    ASSERT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
  }
  ASSERT_TRUE(QFile::copy(QStringLiteral(VARDOK_TEST_DATA "/swagger/try_out_log.html"),
                          webRoot.filePath(QStringLiteral("swagger/try_out_log.html"))));
  TServiceProgram program(data.path());
  program.Configure();
  // Points the service object made below at the program's own data folder, so that it edits the
  // configuration the program will start with.
  SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    // Everything is loaded before the one change, so that saving writes the other settings back as
    // they were. The service object is gone at the end of the block, before the program starts.
    service->LoadAllConfig();
    service->GetHTTP_Server()->ServerConfig()->ResourceConfiguration()->SetPath(webRoot.path() + u'/');
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  ASSERT_TRUE(program.Start()) << program.Output.toStdString();
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const QString auth = QStringLiteral("Authorization: Bearer ") + token;
  auto get = [&](const QString& APath) { return Curl({u"-H"_qs, auth, program.Base() + APath}); };
  // Unwraps the datasets from the container of an answer. Parsing is told not to throw, so an
  // answer that isn't JSON gives an empty array.
  auto datasets = [](const QByteArray& AAnswer) {
    const json j = json::parse(AAnswer.toStdString(), nullptr, false);
    return j.is_object() ? j["TVClass_VardokDataContainer"]["VardokDatasets"] : json::array();
  };
  // The template's one table with one row of the values (null elsewhere), posted.
  auto post = [&](const QString& APath, json ATable, const std::map<std::string, json>& AValues) {
    // The row follows the order of the template's fields. A field without a value becomes null,
    // and a value whose name the template lacks is silently dropped, so a misspelt name shows up
    // only as a null.
    json row = json::array();
    for (const auto& f : ATable["Fields"]) {
      const auto v = AValues.find(f["Name"].get<std::string>());
      row.push_back(v == AValues.end() ? json() : v->second);
    }
    ATable["Rows"] = json::array({row});
    return Curl({u"-H"_qs, auth, u"-H"_qs, u"Content-Type: application/json"_qs, u"--data-binary"_qs,
                 QString::fromStdString(ATable.dump()), program.Base() + APath});
  };
  // This template is the whole answer and is parsed directly, whereas the object templates below
  // come inside a container and go through datasets().
  const auto project = post(u"/SetData?RequestData=Project"_qs, json::parse(get(u"/NewData?RequestData=Project"_qs).second.toStdString()),
                            {{"PRJ_NAME", "Swagger"}});
  ASSERT_EQ(project.first, u"200"_qs) << project.second.toStdString();
  // The first cell of the returned row is taken as the project's identifier; the borehole below is
  // tied to the project by it.
  const std::string guid = datasets(project.second)[0]["Dataset"]["Rows"][0][0];
  const auto made = post(u"/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"_qs,
                         datasets(get(u"/api/NewGeneralData?ObjectType=BORE"_qs).second)[0]["Dataset"],
                         {{"NAME", "B1"}, {"SHORTNAME", "B1"}, {"LONGNAME", "Borehole 1"}, {"XCOORD", 500100.5},
                          {"YCOORD", 5700200.25}, {"ZCOORDB", 112.4}, {"FINDEPTH", 12.5}, {"DRILLMTH", "RC"},
                          {"ProjectGUID", guid}});
  ASSERT_EQ(made.first, u"200"_qs) << made.second.toStdString();
  const QString id = QString::fromStdString(datasets(made.second)[0]["Dataset"]["Rows"][0][0].get<std::string>());
  json layers = datasets(get(u"/NewData?RequestData=ObjectData&LAYER=True&ObjectID="_qs + id).second)[0]["Dataset"];
  // These rows are positional, so their four values must match the order of the template's
  // columns. The first values rise from 1.5 to 12.5, the FINDEPTH given to the borehole.
  layers["Rows"] = json::array({json::array({1.5, "S", "BR", "fine sand"}), json::array({4.25, "T", "GR", "clay"}),
                                json::array({12.5, "G", "GR", "gravel"})});
  // Sent without the post helper, which builds exactly one row, while this table has three.
  const auto written = Curl({u"-H"_qs, auth, u"-H"_qs, u"Content-Type: application/json"_qs, u"--data-binary"_qs,
                             QString::fromStdString(layers.dump()),
                             program.Base() + u"/SetData?RequestData=ObjectData&LAYER=True&ObjectID="_qs + id});
  ASSERT_EQ(written.first, u"200"_qs) << written.second.toStdString();

  // The token and the id travel after the "#", a part of the address that the browser keeps for
  // the page's scripts and does not send to the server.
  const QString text =
      DriverResult(program.Base() + u"/swagger/try_out_log.html#token="_qs + token + u"&object="_qs + id);
  ASSERT_FALSE(text.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
  ASSERT_FALSE(result.isEmpty()) << text.left(2000).toStdString();
  ASSERT_FALSE(result.contains(u"error"_qs)) << text.left(2000).toStdString();

  QStringList listed;
  for (const QJsonValue& v : result[u"parameters"_qs].toArray()) listed << v.toString();
  for (const char* name : {"LAYOUT", "ObjectID1", "ObjectID2", "ObjectID3", "ObjectID4"})
    EXPECT_TRUE(listed.contains(QLatin1String(name))) << name << " " << listed.join(u' ').toStdString();
  EXPECT_EQ(result[u"offered"_qs].toObject()[u"LAYOUT"_qs].toString(), u"BoreholeLog"_qs);
  EXPECT_EQ(result[u"status"_qs].toString(), u"200"_qs) << text.left(500).toStdString();
  // The id is looked for as it stands, so this relies on its needing no percent-encoding.
  EXPECT_TRUE(result[u"requestUrl"_qs].toString().contains(u"ObjectID1="_qs + id)) << text.left(500).toStdString();
  const QImage shown = QImage::fromData(QByteArray::fromBase64(result[u"picture"_qs].toString().toLatin1()), "PNG");
  ASSERT_FALSE(shown.isNull());
  const QImage direct = QImage::fromData(get(u"/GetImage?LAYOUT=BoreholeLog&ObjectID1="_qs + id).second, "PNG");
  // The same layout without an object serves as the counterexample: without it, two equally blank
  // pictures would pass the comparison.
  const QImage empty = QImage::fromData(get(u"/GetImage?LAYOUT=BoreholeLog"_qs).second, "PNG");
  ASSERT_FALSE(direct.isNull());
  ASSERT_FALSE(empty.isNull());
  // Both sides are brought to one pixel format first, so that the comparison is about size and
  // colours and not about how each PNG was decoded.
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), direct.convertToFormat(QImage::Format_RGB32));
  // The borehole is drawn: the log differs from the layout's empty frames.
  EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32), empty.convertToFormat(QImage::Format_RGB32));
}

// The login page the program ships ("/"), used in the browser as a person would: its
// links, a refused and an accepted login.
class LoginPageSite : public FakeSite {
 public:
  // The driver is placed beside the login page so that both are served from one origin, and
  // LoginPage is set to the copy, not to the file in the build tree.
  LoginPageSite() {
    QFile::copy(QStringLiteral(VARDOK_WEB_ROOT "/login.html"), FWebRoot.filePath(u"login.html"_qs));
    QFile::copy(QStringLiteral(VARDOK_TEST_DATA "/pages/drive_login.html"), FWebRoot.filePath(u"drive_login.html"_qs));
    LoginPage = FWebRoot.filePath(u"login.html"_qs);
  }
  QString WebRootPath() const override { return FWebRoot.path(); }

 private:
  QTemporaryDir FWebRoot;
};

// The driver page makes both login attempts in a single browser run and reports them separately,
// as "refused" and "accepted", along with the page's title and links.
TEST_F(SwaggerUITest, TheLoginPageLogsInAndLinksTheAPIDescription) {
  LoginPageSite site;
  SiteServer server(site);
  const QString text = DriverResult(server.URL(u"/drive_login.html"_qs));
  ASSERT_FALSE(text.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
  ASSERT_FALSE(result.isEmpty()) << text.toStdString();
  ASSERT_FALSE(result.contains(u"error"_qs)) << text.toStdString();
  EXPECT_EQ(result[u"title"_qs].toString(), u"Vardok Server"_qs);
  const QJsonArray links = result[u"links"_qs].toArray();
  EXPECT_TRUE(links.contains(u"/swagger/swagger.html"_qs)) << text.toStdString();
  EXPECT_TRUE(links.contains(u"/Info"_qs)) << text.toStdString();
  EXPECT_TRUE(result[u"refused"_qs].toObject()[u"status"_qs].toString().contains(u"401"_qs)) << text.toStdString();
  // A refused login must leave no token behind, in addition to showing the status.
  EXPECT_TRUE(result[u"refused"_qs].toObject()[u"token"_qs].toString().isEmpty());
  // A signed token consists of three parts joined by dots, as in "a.b.c", hence the count of two.
  EXPECT_EQ(result[u"accepted"_qs].toObject()[u"token"_qs].toString().count(u'.'), 2) << text.toStdString();
}
