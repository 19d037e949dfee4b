// Plugin configurations, the container with its catalogue and installation, and the
// node description handed to a plugin.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "framework/classes/localize_strings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/zip/zip_helpers.h"
#include "framework/persistent/tv_vardok.h"
#include "objectmanager/plugin_configuration.h"
#include "support/message_suite.h"
#include "support/test_tree_handlers.h"

namespace {

// Ends in '/' because addresses are made by plain joining: base, GUID, then "/config.json" for
// instance.
const QString kBase = QStringLiteral("https://plugins.example.test/plugins/");
const QString kGUID = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// A catalogue server in memory: address to content; every fetch is recorded.
struct TFakeServer {
  // An address that is not a key here is a fetch that fails; tests make a fault by leaving the
  // entry out.
  QHash<QString, QByteArray> Files;
  QStringList Fetched;
};

class Plugins : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    SetBaseURL(kBase);
    // The address is recorded before the lookup, so Fetched also shows failed requests. On failure
    // content stays as it was.
    SetPluginFetch([this](quint16, const QString& url, QByteArray& content) {
      Server.Fetched << url;
      if (!Server.Files.contains(url)) return false;
      content = Server.Files.value(url);
      return true;
    });
  }
  void TearDown() override {
    // The hook holds this, so it has to be taken out before the fixture is destroyed.
    SetPluginFetch(nullptr);
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  // The main ini file's download address, then the configuration read again.
  void SetBaseURL(const QString& AURL) {
    FreeVardokConfig();
    QFile ini(Dir.path() + QStringLiteral("/VARDOK.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Plugins]\r\nDownloadBaseURL=%1\r\n").arg(AURL).toUtf8());
    // Closing writes out the buffered text; CreateVardokConfig would otherwise read an empty file.
    ini.close();
    CreateVardokConfig(Dir.path());
  }

  // An online configuration as the catalogue serves it, written as class JSON.
  static QByteArray ConfigJSON(const QString& AGUID, const QString& AVersion, const QString& AName) {
    // The official mark is not set here, so a configuration that turns up official after an
    // installation got the mark from the installer.
    auto config = TVClass_PluginConfiguration::CreateRoot();
    config->SetPluginGUID(AGUID);
    config->SetPluginVersion(AVersion);
    config->SetPluginType(pt_ExePlugin);
    config->DisplayNameLocalizeStrings()->SetString(gstr_english, AName);
    config->DescriptionLocalizeStrings()->SetString(gstr_english, AName + QStringLiteral(" does it"));
    return config->SaveToClassJSONString().toUtf8();
  }

  // A package of one file, and its digest in the form sha256sum writes.
  void ServePackage(const QString& AGUID, const QString& AEntry, const QByteArray& AContent,
                    bool AWithDigest = true) {
    // The buffer starts as the bare content and is turned into the archive in place. The entry
    // name is passed on as given, path parts included, which the escaping case relies on.
    QByteArray zip = AContent;
    ZipStreamAsEntry(zip, AEntry);
    Server.Files[kBase + AGUID + QStringLiteral("/plugin.zip")] = zip;
    // The digest covers the zipped bytes, not AContent. The file name follows the 64 hex digits,
    // so a reader must not compare the whole text.
    if (AWithDigest)
      Server.Files[kBase + AGUID + QStringLiteral("/plugin.zip.sha256")] =
          QCryptographicHash::hash(zip, QCryptographicHash::Sha256).toHex() + "  plugin.zip\n";
  }

  void AddCatalogueRow(TVClass_PluginContainer& AContainer, const QString& AGUID) {
    // Only the GUID is filled; name and description stay empty until PrepareOnlineConfigs finds
    // the entry.
    AContainer.MemTable()->AppendRecord({AGUID, QString(), QString()});
  }

  // Ends in a separator, since tests append the GUID directly. It reads the current VardokConfig,
  // so it may only be called while one exists.
  QString PluginFolder() const { return VardokConfig->ConfigSystem()->PluginFolder(); }

  QTemporaryDir Dir;
  TFakeServer Server;
};

TEST_F(Plugins, NewConfigurationDefaults) {
  auto config = TVClass_PluginConfiguration::CreateRoot();
  EXPECT_EQ(config->PluginType(), pt_VardokMonitored);
  EXPECT_EQ(config->PluginVersion(), "1.0");
  EXPECT_EQ(config->RequiredVardokVersion(), "9.0");
  EXPECT_TRUE(config->Active());
  EXPECT_FALSE(config->OfficialVardokPlugin());
  // 32 hex digits and 4 hyphens, without braces.
  EXPECT_EQ(config->PluginGUID().size(), 36);
  EXPECT_TRUE(IsWellFormedPluginGUID(config->PluginGUID()));
  EXPECT_EQ(config->ImageIndex, -1);
  // Stands in for the display name as long as none is set.
  EXPECT_EQ(config->GetUserClassName(), "untitled");
  // Offered on database nodes only, whatever the database's state.
  const TVClass_PluginNode* node = config->PluginNode();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->AllowOpenMethods());
  EXPECT_TRUE(node->AvailableOnDatabase());
  EXPECT_EQ(node->DBNodeState(), pns_both);
  EXPECT_EQ(node->ProjectNodeState(), pns_both);
  for (bool offered : {node->AvailableOnProject(), node->AvailableOnObjectQuery(), node->AvailableOnMESQuery(),
                       node->AvailableOnObject(), node->AvailableOnMESPoint(), node->NoOtherMethods(),
                       node->WaitForFinish()})
    EXPECT_FALSE(offered);
  // Two new configurations are two plugins.
  EXPECT_NE(TVClass_PluginConfiguration::CreateRoot()->PluginGUID(), config->PluginGUID());
}

TEST_F(Plugins, SettingValidNeedsTheFileAndForHostedKindsTheirIdentities) {
  const QString file = Dir.path() + QStringLiteral("/tool.bin");
  // Opening for writing is enough to create the file; it stays empty, as only its existence
  // counts.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    TPluginType Type;
    bool FileExists;
    const char* ASMID;
    const char* ProgID;
    bool Valid;
  };
  // The two hosted kinds need ASMID and ProgID as well as the file, so "asm" without a ProgID
  // fails for pt_WPF. The executable and server kinds are valid with both empty, as long as the
  // file is there.
  const Case cases[] = {
      {pt_WPF, true, "asm", "", false},
      {pt_WPF, true, "asm", "prog", true},
      {pt_VardokMonitored, true, "", "prog", false},
      {pt_VardokMonitored, false, "asm", "prog", false},
      {pt_ExePlugin, true, "", "", true},
      {pt_ExePlugin, false, "", "", false},
      {pt_ServerPlugin, true, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Type) << " " << c.FileExists << " " << c.ASMID << " " << c.ProgID);
    auto config = TVClass_PluginConfiguration::CreateRoot();
    config->SetPluginType(c.Type);
    config->SetDLLFile(c.FileExists ? file : file + QStringLiteral(".missing"));
    config->SetASMID(c.ASMID);
    config->SetProgID(c.ProgID);
    EXPECT_EQ(config->SettingValid(), c.Valid);
  }
}

TEST_F(Plugins, DuplicateIsAnotherUnofficialPluginAndNamesRefreshTheNode) {
  auto list = TVClass_PluginConfigurations::CreateRoot();
  auto* source = list->AddClassToCollection<TVClass_PluginConfiguration>();
  source->SetOfficialVardokPlugin(true);
  auto* copy = static_cast<TVClass_PluginConfiguration*>(list->AddClassCopyToCollection(source));
  // This step gives the copy a GUID of its own and takes off the official mark, while the source
  // keeps its mark. Adding the copy to the list is a separate call that comes first.
  copy->AfterUserDuplicateCollectionItem(source);
  EXPECT_NE(copy->PluginGUID(), source->PluginGUID());
  EXPECT_TRUE(IsWellFormedPluginGUID(copy->PluginGUID()));
  EXPECT_FALSE(copy->OfficialVardokPlugin());
  EXPECT_TRUE(source->OfficialVardokPlugin());

  // A changed display name shows at once in the node of a configuration shown in a tree,
  // also of one loaded from its stored form.
  struct TCaptions : TNullTreeViewHandler {
    QStringList Captions;
    QString Node;
    void* Add(TV_Vardok*, void*, void*, const QString& Name, const QString&, qint32, qint32, bool) override {
      Captions << Name;
      // Any non-null address serves as the node handle; SetCaption does not look at it.
      return &Node;
    }
    void SetCaption(void*, const QString& Caption) override { Captions << Caption; }
  } handler;
  // Declared after handler and so destroyed before it, which keeps the handler alive as long as
  // the node that uses it.
  auto loaded = TVClass_PluginConfiguration::CreateRoot();
  loaded->LoadFromClassJSONString(QString::fromUtf8(ConfigJSON(kGUID, "1.0", "Old")));
  loaded->TreeViewUI_AddRootClassNode(&handler);
  // Only the string list is touched; the configuration has to notice by itself, also after loading
  // has filled that list.
  loaded->DisplayNameLocalizeStrings()->SetString(gstr_english, QStringLiteral("New"));
  // "Old" comes from adding the node, "New" from the caption change. The exact list also rules out
  // a second, needless refresh.
  EXPECT_EQ(handler.Captions, (QStringList{"Old", "New"}));
}

TEST_F(Plugins, CatalogueFillsNamesAndPicturesOfTheRowsItCanFetch) {
  const QString other = QStringLiteral("11111111-2222-3333-4444-555555555555");
  Server.Files[kBase + kGUID + QStringLiteral("/config.json")] = ConfigJSON(kGUID, "1.10", "Logger");
  // This format has no alpha channel, so transparency seen later was made by PrepareImages and not
  // read from the file.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(3, 3, qRgb(200, 0, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  // The picture lies beside the plugin's folder, not in it. This row has a picture but no entry
  // and the first an entry but no picture, so each step must cope with gaps.
  Server.Files[kBase + other + QStringLiteral(".png")] = png;

  auto container = TVClass_PluginContainer::CreateRoot();
  AddCatalogueRow(*container, kGUID);
  AddCatalogueRow(*container, other);             // its entry cannot be fetched
  AddCatalogueRow(*container, QStringLiteral("../../etc"));  // never names an address
  container->PrepareOnlineConfigs();
  // Three rows but one configuration: a row number must not be used as an index into
  // OnlineConfigs.
  ASSERT_EQ(container->OnlineConfigs()->Count(), 1);
  TVardokMemTable* table = container->MemTable();
  table->SetRecNo(0);
  EXPECT_EQ(table->FieldValue("Name").toString(), "Logger");
  EXPECT_EQ(table->FieldValue("Description").toString(), "Logger does it");
  // A row without an entry stays in the table with an empty name; it is not removed.
  table->SetRecNo(1);
  EXPECT_EQ(table->FieldValue("Name").toString(), "");

  container->PrepareImages();
  ASSERT_EQ(container->ImageList().size(), 1);  // positions follow the fetches that worked
  const QImage& shown = container->ImageList().first();
  EXPECT_EQ(shown.size(), QSize(128, 128));
  // 16 to 128 is a factor of 8, so (100, 100) comes from about (12, 12), well away from the
  // coloured pixel at (3, 3).
  EXPECT_EQ(qAlpha(shown.pixel(100, 100)), 0);  // white is transparent
  for (const QString& url : Server.Fetched) EXPECT_FALSE(url.contains("..")) << url.toStdString();
}

TEST_F(Plugins, InstalledVersionsAreComparedPartByPart) {
  struct Case {
    const char* Installed;  // nullptr: not installed
    const char* Online;
    bool Outdated;
  };
  // Parts are compared as numbers: "1.2" is older than "1.10" because 2 < 10, though as text it
  // would sort after it. A missing part counts as 0, so "2.0" equals "2" and "1.2" is older than
  // "1.2.1".
  const Case cases[] = {{"1.2", "1.10", true}, {"2.0", "2", false}, {"1.10", "1.2", false},
                        {"1.2", "1.2.1", true}, {nullptr, "1.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.Installed ? c.Installed : "-") << " " << c.Online);
    Server.Files[kBase + kGUID + QStringLiteral("/config.json")] = ConfigJSON(kGUID, c.Online, "Logger");
    auto container = TVClass_PluginContainer::CreateRoot();
    if (c.Installed) {
      auto* installed = container->PluginConfigurations()->AddClassToCollection<TVClass_PluginConfiguration>();
      installed->SetPluginGUID(kGUID);
      installed->SetPluginVersion(c.Installed);
    }
    AddCatalogueRow(*container, kGUID);
    container->PrepareOnlineConfigs();
    container->MemTable()->SetRecNo(0);
    // Both start as true, so the case without an installed plugin proves that the call writes
    // false into each.
    bool installed = true;
    bool outdated = true;
    container->CheckCurrentPluginConfig(installed, outdated);
    EXPECT_EQ(installed, c.Installed != nullptr);
    EXPECT_EQ(outdated, c.Outdated);
  }
}

TEST_F(Plugins, InstallUnpacksAVerifiedPackageAndKeepsOneOfficialConfiguration) {
  Server.Files[kBase + kGUID + QStringLiteral("/config.json")] = ConfigJSON(kGUID, "1.2", "Logger");
  ServePackage(kGUID, QStringLiteral("bin/logger.sh"), "echo logged\n");
  auto container = TVClass_PluginContainer::CreateRoot();
  AddCatalogueRow(*container, kGUID);
  container->PrepareOnlineConfigs();
  // Installing works on the current row of the table, so the row has to be chosen first.
  container->MemTable()->SetRecNo(0);
  EXPECT_FALSE(container->InitFromConfig());  // no "plugins.cfg" yet

  ASSERT_TRUE(container->InstallOnlinePlugin());
  ASSERT_TRUE(container->InstallOnlinePlugin());  // a second copy replaces the first
  ASSERT_EQ(container->PluginConfigurations()->Count(), 1);
  const TVClass_PluginConfiguration* installed = container->PluginConfigurations()->Configuration(0);
  EXPECT_EQ(installed->PluginGUID(), kGUID);
  EXPECT_EQ(installed->PluginVersion(), "1.2");
  EXPECT_EQ(installed->DisplayName(), "Logger");
  EXPECT_TRUE(installed->OfficialVardokPlugin());
  // The path inside the archive is kept below a folder named by the GUID.
  QFile unpacked(PluginFolder() + kGUID + QStringLiteral("/bin/logger.sh"));
  ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
  EXPECT_EQ(unpacked.readAll(), "echo logged\n");
  // The ".install" folder beside the target must be gone once the installation has succeeded.
  EXPECT_FALSE(QFileInfo::exists(PluginFolder() + kGUID + QStringLiteral(".install")));

  // "plugins.cfg" holds what was installed.
  auto reloaded = TVClass_PluginContainer::CreateRoot();
  // A new container starts empty, so what it holds now can only have come from the file.
  ASSERT_TRUE(reloaded->InitFromConfig());
  ASSERT_EQ(reloaded->PluginConfigurations()->Count(), 1);
  EXPECT_EQ(reloaded->PluginConfigurations()->Configuration(0)->PluginGUID(), kGUID);
  EXPECT_TRUE(reloaded->PluginConfigurations()->Configuration(0)->OfficialVardokPlugin());
}

TEST_F(Plugins, PackagesThatFailTheirCheckChangeNothing) {
  enum TFault { fNoPackage, fNoDigest, fWrongDigest, fEscapingEntry, fPlainHTTP, fNoServer };
  for (TFault fault : {fNoPackage, fNoDigest, fWrongDigest, fEscapingEntry, fPlainHTTP, fNoServer}) {
    SCOPED_TRACE(int(fault));
    Server.Files.clear();
    // All faults share one folder; without clearing it, something left by one round would blur the
    // checks of the next.
    QDir(PluginFolder()).removeRecursively();
    // Undoes the address that the plain HTTP round has set, so each round prepares its catalogue
    // from a working server.
    SetBaseURL(kBase);
    Server.Files[kBase + kGUID + QStringLiteral("/config.json")] = ConfigJSON(kGUID, "1.2", "Logger");
    if (fault != fNoPackage)
      ServePackage(kGUID, fault == fEscapingEntry ? QStringLiteral("../../escaped.txt") : QStringLiteral("a.txt"),
                   "content", fault != fNoDigest);
    // Has the length and characters of a real digest, so only the comparison with the package can
    // refuse it.
    if (fault == fWrongDigest)
      Server.Files[kBase + kGUID + QStringLiteral("/plugin.zip.sha256")] = QByteArray(64, 'a');
    auto container = TVClass_PluginContainer::CreateRoot();
    AddCatalogueRow(*container, kGUID);
    container->PrepareOnlineConfigs();
    container->MemTable()->SetRecNo(0);
    // Changed only after the catalogue was fetched: the entry is there, so the refusal is due to
    // the address and not to a missing entry, which would raise an error instead.
    if (fault == fPlainHTTP) SetBaseURL(QStringLiteral("http://plugins.example.test/plugins/"));
    if (fault == fNoServer) SetBaseURL(QString());
    // Drops the catalogue requests, so that an empty list below speaks for the installation alone.
    Server.Fetched.clear();
    // This package has a matching digest and passes that check; the bad entry name is found later
    // and raises, whereas the other faults return false.
    if (fault == fEscapingEntry) {
      EXPECT_THROW(container->InstallOnlinePlugin(), EVardokError);
    } else {
      EXPECT_FALSE(container->InstallOnlinePlugin());
    }
    if (fault == fPlainHTTP || fault == fNoServer) {
      EXPECT_TRUE(Server.Fetched.isEmpty());
    }
    EXPECT_EQ(container->PluginConfigurations()->Count(), 0);
    // The name may be empty, which also counts as no file written.
    EXPECT_TRUE(TVClass_PluginContainer::ConfigFileName().isEmpty() ||
                !QFileInfo::exists(TVClass_PluginContainer::ConfigFileName()));
    EXPECT_FALSE(QFileInfo::exists(PluginFolder() + kGUID));
    EXPECT_FALSE(QFileInfo::exists(PluginFolder() + kGUID + QStringLiteral(".install")));
    EXPECT_FALSE(QFileInfo::exists(Dir.path() + QStringLiteral("/escaped.txt")));
  }
}

TEST_F(Plugins, InstallWithoutCatalogueEntryRaisesAndMalformedGUIDsNameNoFolder) {
  auto container = TVClass_PluginContainer::CreateRoot();
  AddCatalogueRow(*container, kGUID);
  // PrepareOnlineConfigs was not called, so the row has no configuration behind it; that raises
  // 11155 with the GUID.
  container->MemTable()->SetRecNo(0);
  try {
    container->InstallOnlinePlugin();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 11155, {kGUID}));
  }

  // An online configuration whose GUID would name a folder elsewhere is never installed.
  const QString bad = QStringLiteral("../") + kGUID;
  // Put in by hand so that the lookup succeeds and the GUID itself is what gets refused, quietly
  // and before any address is fetched.
  auto* online = container->OnlineConfigs()->AddClassToCollection<TVClass_PluginConfiguration>();
  online->SetPluginGUID(bad);
  AddCatalogueRow(*container, bad);
  container->MemTable()->SetRecNo(1);
  Server.Fetched.clear();
  EXPECT_FALSE(container->InstallOnlinePlugin());
  EXPECT_TRUE(Server.Fetched.isEmpty());
  for (const char* guid : {"6f9619ff-8b86-d011-b42d-00c04fc964ff", "6F9619FF-8B86-D011-B42D-00C04FC964FF"})
    EXPECT_TRUE(IsWellFormedPluginGUID(guid));
  // Refused are empty text, braces, missing hyphens, a '/' in place of the last digit, a parent
  // folder and a trailing line break. The last matters because '$' in a regular expression can
  // match before a final line break.
  for (const char* guid : {"", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "6F9619FF8B86D011B42D00C04FC964FF",
                           "6F9619FF-8B86-D011-B42D-00C04FC964F/", "..", "6F9619FF-8B86-D011-B42D-00C04FC964FF\n"})
    EXPECT_FALSE(IsWellFormedPluginGUID(guid)) << guid;
}

TEST_F(Plugins, NodeInfoExportsEveryPartEvenWhenEmpty) {
  auto info = TVClass_PluginNodeInfo::CreateRoot();
  info->SetNodeType(QStringLiteral("TVOMSY_Folder"));
  // ordered_json keeps the order of keys and compares by it, so the comparison below also fixes
  // the order of the parts; white space does not count.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(info->SaveToJSONExportString().toStdString());
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({"TVClass_PluginNodeInfo": {
      "ScreenX": 0, "ScreenY": 0, "NodeType": "TVOMSY_Folder", "INVID": "",
      "PluginNodeInfo_DB": {"Name": "", "Connection": "", "Schema": ""},
      "PluginNodeInfo_Project": {"Name": "", "ProjectID": ""},
      "PluginNodeInfo_Query": {"Name": ""}}})");
  EXPECT_EQ(json, expected);
}

}  // namespace
