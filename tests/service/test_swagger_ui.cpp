#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "service/http_bridge.h"
#include "service/request_manager.h"
#include "service/web_module.h"
#include "service_messages_fixture.h"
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
  TryOutSite() {
    QDir().mkpath(FWebRoot.filePath(QStringLiteral("swagger")));
    const QDir built(QStringLiteral(VARDOK_WEB_ROOT "/swagger"));
    for (const QString& name : built.entryList(QDir::Files))
      QFile::copy(built.filePath(name), FWebRoot.filePath(QStringLiteral("swagger/") + name));
    QFile::copy(QStringLiteral(VARDOK_TEST_DATA "/swagger/try_out.html"),
                FWebRoot.filePath(QStringLiteral("swagger/try_out.html")));
  }
  QString WebRootPath() const override { return FWebRoot.path(); }

 private:
  QTemporaryDir FWebRoot;
};

class SwaggerUITest : public ServiceMessagesTest {};

// The HTTP road over a site, on a free loopback port.
struct SiteServer {
  explicit SiteServer(IVardokWebSite& ASite)
      : Manager(TVClass_HTTP_RequestManager::CreateRoot()),
        Module(ASite, [this] { return Manager.get(); }),
        Bridge([this](TVardokWebRequest& r, TVardokWebResponse& a) { Module.HandleRequest(r, a); }) {
    Manager->SetWebSite(&ASite);
    Bridge.Start(0, true);
  }
  QString URL(const QString& APath) const {
    return QStringLiteral("http://localhost:%1").arg(Bridge.Port()) + APath;
  }
  decltype(TVClass_HTTP_RequestManager::CreateRoot()) Manager;
  TVardokHTTPModule Module;
  TVardokHTTPBridge Bridge;
};

// The DOM of a page after headless Chromium has run its scripts.
QString BrowserDOM(const QString& AURL) {
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) return QString();
  QTemporaryDir profile;
  QProcess browser;
  browser.start(chromium, {u"--headless=new"_qs, u"--no-sandbox"_qs, u"--disable-gpu"_qs,
                           u"--disable-dev-shm-usage"_qs, u"--no-first-run"_qs,
                           u"--disable-background-networking"_qs, u"--disable-component-update"_qs,
                           u"--disable-sync"_qs, u"--user-data-dir="_qs + profile.path(),
                           u"--virtual-time-budget=60000"_qs, u"--dump-dom"_qs, AURL});
  if (!browser.waitForFinished(180000)) return QString();
  return QString::fromUtf8(browser.readAllStandardOutput());
}
}  // namespace

TEST_F(SwaggerUITest, TheBrowserListsTheOperationsOfEveryRoutedPath) {
  SwaggerSite site;
  SiteServer server(site);
  const QString dom = BrowserDOM(server.URL(u"/swagger/swagger.html"_qs));
  ASSERT_FALSE(dom.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  ASSERT_TRUE(dom.contains(QStringLiteral("opblock"))) << dom.left(2000).toStdString();
  EXPECT_TRUE(dom.contains(QStringLiteral("Vardok Service")));
  for (const char* path :
       {"/Login", "/api/GetProjects", "/api/getobjects", "/api/GetGeneralData",
        "/api/NewGeneralData", "/api/GetLayerData", "/api/GetDatasequenceData",
        "/api/GetMeasurementData", "/api/GetMap", "/api/GetMaps", "/api/GetMapThumb",
        "/api/GetAutoMap", "/GetData", "/SetData", "/NewData", "/RawData", "/SystemData",
        "/GetMap", "/GetPage", "/GetImage", "/GetPortalData", "/GetPortalReport",
        "/GetPortalFile", "/ShowDocument"}) {
    const QString marker = QStringLiteral("data-path=\"%1\"").arg(QLatin1String(path));
    EXPECT_TRUE(dom.contains(marker)) << path;
  }
}

// Every query field the server reads for an operation, as Swagger UI must offer it
// (besides POOL and PORTAL, which every operation takes).
TEST_F(SwaggerUITest, TryItOutRunsWithoutPortalAndEveryReadParameterIsListed) {
  TryOutSite site;
  SiteServer server(site);
  const QString dom = BrowserDOM(server.URL(u"/swagger/try_out.html"_qs));
  ASSERT_FALSE(dom.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  const qsizetype from = dom.indexOf(QStringLiteral("<pre id=\"result\">"));
  const qsizetype to = dom.indexOf(QStringLiteral("</pre>"), from);
  ASSERT_GE(from, 0) << dom.left(2000).toStdString();
  QString text = dom.mid(from + 17, to - from - 17);
  text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&amp;"_qs, u"&"_qs);
  const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
  ASSERT_FALSE(result.isEmpty()) << text.toStdString();
  ASSERT_FALSE(result.contains(u"error"_qs)) << text.toStdString();

  // "Try it out" with nothing filled in sends the request; without a token it is refused.
  EXPECT_EQ(result[u"status"_qs].toString(), u"403"_qs) << text.toStdString();
  EXPECT_TRUE(result[u"requestUrl"_qs].toString().endsWith(u"/api/GetProjects"_qs)) << text.toStdString();
  EXPECT_TRUE(result[u"invalid"_qs].toArray().isEmpty()) << text.toStdString();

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
      {"/RawData", {"RequestData", "ProjectGUID", "Dataformat", "Style"}, {"RequestData"}},
      {"/GetPage", {"LAYOUT", "PageNumber"}, {}},
  };
  const QJsonObject listed = result[u"parameters"_qs].toObject();
  const QJsonObject required = result[u"required"_qs].toObject();
  for (const auto& c : cases) {
    const QString path = QLatin1String(c.Path);
    ASSERT_TRUE(listed.contains(path)) << c.Path;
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

// The login page the program ships ("/"), used in the browser as a person would: its
// links, a refused and an accepted login.
class LoginPageSite : public FakeSite {
 public:
  LoginPageSite() {
    QFile::copy(QStringLiteral(VARDOK_WEB_ROOT "/login.html"), FWebRoot.filePath(u"login.html"_qs));
    QFile::copy(QStringLiteral(VARDOK_TEST_DATA "/pages/drive_login.html"), FWebRoot.filePath(u"drive_login.html"_qs));
    LoginPage = FWebRoot.filePath(u"login.html"_qs);
  }
  QString WebRootPath() const override { return FWebRoot.path(); }

 private:
  QTemporaryDir FWebRoot;
};

TEST_F(SwaggerUITest, TheLoginPageLogsInAndLinksTheAPIDescription) {
  LoginPageSite site;
  SiteServer server(site);
  const QString dom = BrowserDOM(server.URL(u"/drive_login.html"_qs));
  ASSERT_FALSE(dom.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  const qsizetype from = dom.indexOf(QStringLiteral("<pre id=\"result\">"));
  const qsizetype to = dom.indexOf(QStringLiteral("</pre>"), from);
  ASSERT_GE(from, 0) << dom.left(2000).toStdString();
  QString text = dom.mid(from + 17, to - from - 17);
  text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&amp;"_qs, u"&"_qs);
  const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
  ASSERT_FALSE(result.isEmpty()) << text.toStdString();
  ASSERT_FALSE(result.contains(u"error"_qs)) << text.toStdString();
  EXPECT_EQ(result[u"title"_qs].toString(), u"Vardok Server"_qs);
  const QJsonArray links = result[u"links"_qs].toArray();
  EXPECT_TRUE(links.contains(u"/swagger/swagger.html"_qs)) << text.toStdString();
  EXPECT_TRUE(links.contains(u"/Info"_qs)) << text.toStdString();
  EXPECT_TRUE(result[u"refused"_qs].toObject()[u"status"_qs].toString().contains(u"401"_qs)) << text.toStdString();
  EXPECT_TRUE(result[u"refused"_qs].toObject()[u"token"_qs].toString().isEmpty());
  EXPECT_EQ(result[u"accepted"_qs].toObject()[u"token"_qs].toString().count(u'.'), 2) << text.toStdString();
}
