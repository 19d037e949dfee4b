#include <gtest/gtest.h>

#include <QFile>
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

class SwaggerUITest : public ServiceMessagesTest {};
}  // namespace

TEST_F(SwaggerUITest, TheBrowserListsTheOperationsOfEveryRoutedPath) {
  SwaggerSite site;
  auto manager = TVClass_HTTP_RequestManager::CreateRoot();
  manager->SetWebSite(&site);
  TVardokHTTPModule module(site, [&manager] { return manager.get(); });
  TVardokHTTPBridge bridge(
      [&module](TVardokWebRequest& r, TVardokWebResponse& a) { module.HandleRequest(r, a); });
  bridge.Start(0, true);
  const QString url = QStringLiteral("http://localhost:%1/swagger/swagger.html").arg(bridge.Port());

  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  ASSERT_FALSE(chromium.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
  QTemporaryDir profile;
  QProcess browser;
  browser.start(chromium, {u"--headless=new"_qs, u"--no-sandbox"_qs, u"--disable-gpu"_qs,
                           u"--disable-dev-shm-usage"_qs, u"--no-first-run"_qs,
                           u"--user-data-dir="_qs + profile.path(),
                           u"--virtual-time-budget=20000"_qs, u"--dump-dom"_qs, url});
  ASSERT_TRUE(browser.waitForFinished(120000));
  const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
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
