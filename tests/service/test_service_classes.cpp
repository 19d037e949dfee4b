/*
 * Checks how proxy settings travel through the user registry file and how error categories become
 * log fields and come back. The proxy tests share one piece of global state, the registry file
 * name, which the fixture points into a temporary folder before a test and resets afterwards. A
 * configuration is saved by one object and restored into a new one, so the values compared come
 * from the file. The error test needs no fixture, as it works on static conversions and one new
 * object.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/config/http_proxy_config.h"
#include "core/user_registry.h"
#include "service/config/http_server_error.h"

class ProxyConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  }
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QTemporaryDir dir;
};

TEST_F(ProxyConfigTest, RestoreWithoutSettingsGivesDefaults) {
  auto cfg = TVClass_HTTP_ProxyConfig::CreateRoot();
  // These values differ from the defaults on purpose: REGRestore has to overwrite them although
  // the registry holds no settings.
  cfg->SetUseProxy(true);
  cfg->SetProxyPort(3128);
  cfg->REGRestore();
  EXPECT_FALSE(cfg->UseProxy());
  EXPECT_EQ(cfg->ProxyServer(), QString());
  EXPECT_EQ(cfg->ProxyPort(), 80);
  EXPECT_EQ(cfg->ProxyUserName(), QString());
  EXPECT_EQ(cfg->DecodedProxyPassword(), QString());
}

TEST_F(ProxyConfigTest, SaveAndRestoreRoundTripKeepsPasswordEncoded) {
  auto cfg = TVClass_HTTP_ProxyConfig::CreateRoot();
  cfg->SetUseProxy(true);
  cfg->SetProxyServer(QStringLiteral("proxy.example"));
  cfg->SetProxyPort(3128);
  cfg->SetProxyUserName(QStringLiteral("gis"));
  cfg->SetDecodedProxyPassword(QStringLiteral("s3cret-Pässword"));
  EXPECT_NE(cfg->ProxyPassword(), QStringLiteral("s3cret-Pässword"));
  cfg->REGSave();

  // The fallback of -1 would show up if the entry were missing, so 1 proves that REGSave wrote it.
  EXPECT_EQ(RegReadInteger(QStringLiteral("UserSettings\\"), QStringLiteral("Proxy"),
                           QStringLiteral("ProxyUse"), -1), 1);
  QFile f(UserRegistryFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString stored = QString::fromUtf8(f.readAll());
  // The ASCII beginning is enough for the search, so the result does not depend on how the "ä" is
  // stored.
  EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
  EXPECT_TRUE(f.permissions() & QFileDevice::ReadOwner);
  EXPECT_FALSE(f.permissions() & QFileDevice::ReadOther);

  auto back = TVClass_HTTP_ProxyConfig::CreateRoot();
  back->REGRestore();
  EXPECT_TRUE(back->UseProxy());
  EXPECT_EQ(back->ProxyServer(), QStringLiteral("proxy.example"));
  EXPECT_EQ(back->ProxyPort(), 3128);
  EXPECT_EQ(back->ProxyUserName(), QStringLiteral("gis"));
  EXPECT_EQ(back->DecodedProxyPassword(), QStringLiteral("s3cret-Pässword"));
}

TEST(HTTPServerError, LogCategoriesAboveThreeReadBackAsUnknown) {
  struct Case { const char* field; TVardokErrorCategorie expected; };
  const Case cases[] = {
      {"0", EC_Unknown},
      {"1", EC_WebService_URL_Error},
      {"2", EC_WebService_Config_Error},
      {"3", EC_WebService_System_Error},
      {"4", EC_Unknown},
      {"12", EC_Unknown},
      {"9", EC_Unknown},
      {"14", EC_Unknown},
      {"-1", EC_Unknown},
      {"x", EC_Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_HTTPServerError::ErrorTypeFromLogField(QString::fromLatin1(c.field)),
              c.expected) << c.field;
  // Writing keeps the number of a category that reading does not bring back: 12 goes out here,
  // while "12" above reads as EC_Unknown.
  EXPECT_EQ(TVClass_HTTPServerError::ErrorTypeToLogField(EC_WebRequestError), QStringLiteral("12"));

  auto err = TVClass_HTTPServerError::CreateRoot();
  EXPECT_EQ(err->ErrorType(), EC_Unknown);
  EXPECT_GT(err->TimeStamp(), 40000.0);  // set to the moment of creation
}
