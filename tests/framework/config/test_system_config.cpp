/*
 * Checks how the system configuration and the system paper sizes are saved, loaded and shown,
 * using real files in temporary folders. SetUp points the global configuration and the user
 * registry at folders made for that one test, and TearDown releases them again. Proxy values
 * travel apart from the rest: a save puts them into the registry and keeps them out of the file,
 * and a load through the configuration brings them back. The paper sizes live in a global object
 * that is created from its file, filled from a graphic and written again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "framework/config/http_proxy_config.h"
#include "framework/config/paper_sizes.h"
#include "framework/config/system_config.h"
#include "framework/config/vardok_config.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

// Copies the text as raw bytes, two for each UTF-16 code unit in the byte order of the machine, so
// that it can be searched for in a binary file.
QByteArray Utf16(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A file that cannot be opened gives an empty array, just like an empty file. Whoever checks that
// a text is absent has to make sure first that something was read.
QByteArray ReadAll(const QString& fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A configuration on a temporary program-data folder and a registry of its own.
class SystemConfigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // A fatal failure here skips the test body, so no test runs without its temporary folders.
    ASSERT_TRUE(pd.isValid());
    ASSERT_TRUE(reg.isValid());
    // Registry access goes to a file in the temporary folder, so each test begins with an empty
    // registry.
    SetUserRegistryFileName(reg.filePath(QStringLiteral("registry.ini")));
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    QDir(pd.path()).mkpath(QStringLiteral("CONFIG"));
    QDir(pd.path()).mkpath(QStringLiteral("SYSLIB"));
    CreateVardokConfig(pd.path());
  }
  void TearDown() override {
    // Runs after every test, including those that never created the global paper sizes, and comes
    // before the configuration is released.
    FreeSystemPaperSizes();
    FreeVardokConfig();
    CurrentUILanguage = FSavedLanguage;
    SetUserRegistryFileName(QString());
  }
  QString ConfigFile(const char* name) const {
    return pd.path() + QStringLiteral("/CONFIG/") + QLatin1String(name);
  }
  QString SyslibFile(const char* name) const {
    return pd.path() + QStringLiteral("/SYSLIB/") + QLatin1String(name);
  }

  // Each value differs from its default, for example port 3128 against 80, so ExpectProxy cannot
  // pass on an object that was never filled.
  static void SetProxy(TVClass_HTTP_ProxyConfig* p) {
    p->SetUseProxy(true);
    p->SetProxyServer(QStringLiteral("proxy.example.org"));
    p->SetProxyPort(3128);
    p->SetProxyUserName(QStringLiteral("gisuser"));
    // Takes the password in plain form. ProxyPassword returns the encoded form, and the save test
    // searches the file for both.
    p->SetDecodedProxyPassword(QStringLiteral("Geheim-42"));
  }
  static void ExpectProxy(const TVClass_HTTP_ProxyConfig* p) {
    EXPECT_TRUE(p->UseProxy());
    EXPECT_EQ(p->ProxyServer(), QStringLiteral("proxy.example.org"));
    EXPECT_EQ(p->ProxyPort(), 3128);
    EXPECT_EQ(p->ProxyUserName(), QStringLiteral("gisuser"));
    EXPECT_EQ(p->DecodedProxyPassword(), QStringLiteral("Geheim-42"));
  }

  // Both folders are deleted with their contents when the fixture is destroyed, which is after
  // TearDown has stopped using them.
  QTemporaryDir pd;
  QTemporaryDir reg;

 private:
  TResourceLanguage FSavedLanguage = gstr_german;
};

// ---- System configuration ------------------------------------------------------------------

TEST_F(SystemConfigTest, SavedSystemConfigHoldsNoProxyValues) {
  auto cfg = TVClass_SystemConfig::CreateRoot();
  TVClass_HTTP_ProxyConfig* proxy = cfg->User_Config()->HTTP_ProxyConfig();
  ASSERT_NE(proxy, nullptr);
  SetProxy(proxy);
  const QString encodedPassword = proxy->ProxyPassword();

  cfg->SaveToConfig();
  const QString fileName = ConfigFile("SystemConfig.sys");
  const QByteArray bytes = ReadAll(fileName);
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(bytes.contains("Vardok-SystemConfig"));
  // Every text is searched for as UTF-16 and as UTF-8, because a search in one encoding would miss
  // a value written in the other.
  for (const QString& secret : {QStringLiteral("proxy.example.org"), QStringLiteral("gisuser"),
                                QStringLiteral("Geheim-42"), encodedPassword}) {
    EXPECT_FALSE(bytes.contains(Utf16(secret))) << secret.toStdString();
    EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
  }

  // The object holds the values again; the registry has them.
  ExpectProxy(proxy);
  const QString sub = QStringLiteral("UserSettings\\");
  const QString sec = QStringLiteral("Proxy");
  EXPECT_EQ(RegReadString(sub, sec, QStringLiteral("Proxyserver"), QString()),
            QStringLiteral("proxy.example.org"));
  EXPECT_TRUE(RegReadBool(sub, sec, QStringLiteral("ProxyUse"), false));

  // The file alone gives the defaults in place of the proxy values.
  auto fileOnly = TVClass_SystemConfig::CreateRoot();
  fileOnly->LoadVardokClassFromFile(fileName, true);
  const TVClass_HTTP_ProxyConfig* stored = fileOnly->User_Config()->HTTP_ProxyConfig();
  EXPECT_FALSE(stored->UseProxy());
  EXPECT_TRUE(stored->ProxyServer().isEmpty());
  EXPECT_EQ(stored->ProxyPort(), 80);
  EXPECT_TRUE(stored->ProxyUserName().isEmpty());
  EXPECT_TRUE(stored->ProxyPassword().isEmpty());

  // Loading through the configuration takes the values from the registry.
  auto loaded = TVClass_SystemConfig::CreateRoot();
  loaded->LoadFromConfig();
  ExpectProxy(loaded->User_Config()->HTTP_ProxyConfig());
}

TEST_F(SystemConfigTest, LoadWithoutFileTakesTheRegistryValues) {
  auto first = TVClass_SystemConfig::CreateRoot();
  SetProxy(first->User_Config()->HTTP_ProxyConfig());
  // Writes the proxy values to the registry alone. The next check makes sure that no configuration
  // file appeared, so the values loaded below can come only from the registry.
  first->User_Config()->HTTP_ProxyConfig()->REGSave();
  ASSERT_FALSE(QFile::exists(ConfigFile("SystemConfig.sys")));

  auto cfg = TVClass_SystemConfig::CreateRoot();
  cfg->LoadFromConfig();
  ExpectProxy(cfg->User_Config()->HTTP_ProxyConfig());

  EXPECT_EQ(cfg->GetUserClassName(), QStringLiteral("Preferences"));
  EXPECT_EQ(cfg->GetImageIndex(), 45);
  EXPECT_EQ(cfg->HelpClassID(), 11365);
  EXPECT_EQ(cfg->User_Config()->GetUserClassName(), QStringLiteral("User settings"));
  EXPECT_EQ(cfg->User_Config()->GetImageIndex(), 334);
  EXPECT_EQ(cfg->User_Config()->HelpClassID(), 6330);
}

TEST_F(SystemConfigTest, ForeignFileIsRefused) {
  auto other = TVClass_SystemPaperSizes::CreateRoot();
  // Puts a well-formed file of another class under the name the loader expects. The file can be
  // read, so it has to be refused for its class.
  other->SaveVardokClassToFile(ConfigFile("SystemConfig.sys"));
  auto cfg = TVClass_SystemConfig::CreateRoot();
  try {
    cfg->LoadFromConfig();
    FAIL() << "a paper-size file loaded as system configuration";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1633);
  }
}

// Records the nodes it is asked to add as "parent/caption".

TEST_F(SystemConfigTest, TreeShowsUserConfiguration) {
  TNodeRecorder tree;
  auto cfg = TVClass_SystemConfig::CreateRoot();
  cfg->TreeViewUI_AddRootClassTree(&tree);
  // Further nodes may follow, but these two have to come first, with the parent before its child.
  ASSERT_GE(tree.Nodes.size(), 2);
  EXPECT_EQ(tree.Nodes[0], QStringLiteral("-/Preferences"));
  EXPECT_EQ(tree.Nodes[1], QStringLiteral("Preferences/User settings"));
}

// ---- System paper sizes --------------------------------------------------------------------

TEST_F(SystemConfigTest, FindNameBySize) {
  auto sys = TVClass_SystemPaperSizes::CreateRoot();
  // Sizes are stored in centimetres and looked up in millimetres, so 21 by 29.7 answers to 210 by
  // 297.
  sys->PaperSizes()->AddPaperSize(QStringLiteral("My A4"), 21, 29.7);
  sys->PaperSizes()->AddPaperSize(QStringLiteral("Plan"), 100, 70);
  struct Case {
    double w, h;
    const char* name;
  };
  // Orientation does not matter: Plan is stored as 100 by 70, which is 1000 by 700 in the unit of
  // the query, and is found for 700 by 1000. A width of 297.1 no longer counts as A4, so the
  // tolerance is below 0.1.
  const Case cases[] = {
      {297, 210, "A4"},  // built-in sheets win over stored ones of the same size
      {210, 297, "A4"},
      {100, 100, "unknown"},
      {841, 1189, "A0"},
      {1189, 841, "A0"},
      {215.9, 279.4, "Letter"},
      {101.6, 152.4, "4 x 6 Card"},
      {700, 1000, "Plan"},
      {297.1, 210, "unknown"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sys->FindNameBySize(c.w, c.h), QString::fromUtf8(c.name)) << c.w << " x " << c.h;
  // The built-in sheets were added to a copy only.
  EXPECT_EQ(sys->PaperSizes()->PaperSizeCount(), 2);

  auto empty = TVClass_SystemPaperSizes::CreateRoot();
  // The built-in sheets are searched even when no size is stored. If nothing matches, the name
  // comes from the message tables and so depends on the language; in English it is the "unknown"
  // of the table above.
  EXPECT_EQ(empty->FindNameBySize(297, 210), QStringLiteral("A4"));
  EXPECT_EQ(empty->FindNameBySize(100, 100), GetMsgText(2893));
}

TEST_F(SystemConfigTest, GraphicOnlySizesAreAddedAndSavedAndLoadedAtStart) {
  CreateSystemPaperSizes();
  ASSERT_NE(VardokSystemPaperSizes, nullptr);
  EXPECT_EQ(VardokSystemPaperSizes->PaperSizes()->PaperSizeCount(), 0);

  auto graphic = TVClass_PaperSizes::CreateRoot();
  // Only entries with this flag are taken over. "Known" lacks it and is left out, which makes two
  // sizes out of three.
  graphic->AddPaperSize(QStringLiteral("Used 1"), 30, 40)->IsGraphicOnly = true;
  graphic->AddPaperSize(QStringLiteral("Known"), 21, 29.7);
  graphic->AddPaperSize(QStringLiteral("Used 2"), 50, 60)->IsGraphicOnly = true;
  VardokSystemPaperSizes->AddGraphicToUser(graphic.get());

  TVClass_PaperSizes* own = VardokSystemPaperSizes->PaperSizes();
  ASSERT_EQ(own->PaperSizeCount(), 2);
  EXPECT_EQ(own->PaperSize(0)->Name(), QStringLiteral("Used 1"));
  EXPECT_EQ(own->PaperSize(1)->Name(), QStringLiteral("Used 2"));
  EXPECT_EQ(graphic->PaperSizeCount(), 3);  // copies, the graphic keeps its own
  // No separate save was called: adding the sizes of the graphic also writes the file.
  EXPECT_TRUE(ReadAll(SyslibFile("PAPERSIZES.SYS")).contains("Vardok-SystemPaperSizes"));

  // Core start finds the file whatever the case of its name.
  ASSERT_TRUE(QFile::rename(SyslibFile("PAPERSIZES.SYS"), SyslibFile("papersizes.sys")));
  // Freeing and creating again imitates a restart, so the two sizes counted next can come only
  // from the renamed file.
  FreeSystemPaperSizes();
  CreateSystemPaperSizes();
  ASSERT_EQ(VardokSystemPaperSizes->PaperSizes()->PaperSizeCount(), 2);
  EXPECT_EQ(VardokSystemPaperSizes->PaperSizes()->PaperSize(1)->Width(), 50);
  EXPECT_EQ(VardokSystemPaperSizes->FindNameBySize(500, 600), QStringLiteral("Used 2"));

  // Saving again writes the file that was found.
  VardokSystemPaperSizes->AddGraphicToUser(nullptr);
  // On a case-sensitive file system, saving under the upper-case name would create a second file
  // beside the one that was loaded.
  EXPECT_FALSE(QFile::exists(SyslibFile("PAPERSIZES.SYS")));
  EXPECT_TRUE(QFile::exists(SyslibFile("papersizes.sys")));
}

}  // namespace
