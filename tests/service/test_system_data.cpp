// "/SystemData" over the default system library: the procedure table searched by name for
// web and plugin callers, the definitions it answers, the action results, and what the
// database list shows of a configured login, and the layouts a web user may use.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "model/database/database_settings.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "objectmanager/nodes/om_elementar.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/core_start.h"
#include "service/data/system_helper.h"
#include "service/vardok_service.h"
#include "service_messages_fixture.h"

namespace {

using nlohmann::json;

class SystemDataTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
    SetVardokServiceConfigFileBase(dir.filePath(QStringLiteral("VardokService")));
    SetVardokCoreProgramDataFolder(dir.path() + QLatin1Char('/'));
    const QString syslib = dir.filePath(QStringLiteral("SYSLIB/"));
    WriteDefaultSystemLibrary(syslib);
    WriteEmbeddedSystemLibrary(syslib);
    Start_VardokCore();
    CurrentUILanguage = gstr_english;
    config = TVClass_HTTP_ServerConfig::CreateRoot();
    helper = std::make_unique<THTTP_SystemHelper>(config.get());
  }
  void TearDown() override {
    helper.reset();
    config.reset();
    Stop_VardokCore();
    SetVardokCoreProgramDataFolder(QString());
    SetVardokServiceConfigFileBase(QString());
    SetUserRegistryFileName(QString());
  }
  QString Web(const QString& name, const QStringList& fields = {}) {
    return helper->WEB_ProduceSystemDataResult(name, QStringList{QStringLiteral("RequestData=") + name} + fields);
  }
  static json Parse(const QString& text) { return json::parse(text.toStdString()); }
  static QString Failure(const QString& message) { return THTTP_SystemHelper::FailureResult(message); }

  QTemporaryDir dir;
  std::unique_ptr<TVClass_HTTP_ServerConfig> config;
  std::unique_ptr<THTTP_SystemHelper> helper;
};

TEST_F(SystemDataTest, ProceduresAreFoundByNameForTheirCallersOnly) {
  const QString exported = config->SaveToJSONExportString();
  ASSERT_FALSE(exported.isEmpty());
  EXPECT_EQ(Web(QStringLiteral("servERconfig")), exported);
  // Not open to plugins; an unknown name answers nothing.
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=ServerConfig")}), QString());
  EXPECT_EQ(Web(QStringLiteral("NoSuchProcedure")), QString());
  // Plugin-only procedures are not reachable from the web.
  EXPECT_EQ(Web(QStringLiteral("DatabaseActionAddObjectType"), {QStringLiteral("ObjectTypeDesc=BOR")}), QString());
  EXPECT_EQ(Web(QStringLiteral("StartupInformation")), QString());
  // The plugin entry takes the name up to the first "&".
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=Databases&x=1")}),
            helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=Databases")}));
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("Other=1")}), QString());

  try {
    helper->WEB_ProduceSystemDataResult(QString(), {});
    FAIL() << "an empty RequestData must be refused";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 10357);
    EXPECT_EQ(e.ErrorCategorie(), EC_WebService_Config_Error);
  }
}

TEST_F(SystemDataTest, DefinitionsOfTheLibraryAreExported) {
  const json types = Parse(Web(QStringLiteral("ObjectTypeList")))["TVClass_ObjectTypes"];
  ASSERT_TRUE(types.is_array() && !types.empty()) << types.dump();
  EXPECT_EQ(types[0]["Descriptor"], "BORE");
  EXPECT_TRUE(types[0]["CoreTableNames"].is_array());

  EXPECT_EQ(Web(QStringLiteral("ObjectTypeTables")), QString());
  const json tables =
      Parse(Web(QStringLiteral("ObjectTypeTables"), {QStringLiteral("ObjectType=BORE")}))["TVClass_TableStructures"];
  ASSERT_TRUE(tables.is_array() && !tables.empty()) << tables.dump();
  std::vector<std::string> descriptors;
  for (const json& t : tables) descriptors.push_back(t["StructureDescriptor"]);
  EXPECT_NE(std::find(descriptors.begin(), descriptors.end(), "BORELAY"), descriptors.end());
  EXPECT_EQ(Parse(Web(QStringLiteral("ObjectTypeTables"), {QStringLiteral("ObjectType=NOSUCH")}))["TVClass_TableStructures"],
            json::array());

  // A dictionary that is not loaded is loaded for the answer and unloaded again.
  ASSERT_EQ(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("DRILLMTH")), nullptr);
  const QString dictionary = Web(QStringLiteral("Dictionary"), {QStringLiteral("Dictionary=DRILLMTH")});
  const json dic = Parse(dictionary)["TVClass_Dictionary"];
  EXPECT_EQ(dic["Description"]["Descriptor"], "DRILLMTH") << dictionary.toStdString();
  ASSERT_TRUE(dic["Codes"].is_array() && !dic["Codes"].empty());
  EXPECT_EQ(dic["Codes"][0]["Code"], "AU");
  EXPECT_EQ(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("DRILLMTH")), nullptr);
  // A loaded one stays loaded.
  ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("DRILLMTH")), nullptr);
  EXPECT_EQ(Web(QStringLiteral("Dictionary"), {QStringLiteral("Dictionary=drillmth")}), dictionary);
  EXPECT_NE(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("DRILLMTH")), nullptr);
  EXPECT_EQ(Web(QStringLiteral("Dictionary"), {QStringLiteral("Dictionary=NOSUCHDIC")}),
            Failure(QStringLiteral("unable to load dictionary")));
  const json registration = Parse(Web(QStringLiteral("Dictionary")))["TVClass_DictionaryRegistration"];
  ASSERT_TRUE(registration["RegistrationItems"].is_array());
  EXPECT_FALSE(registration["RegistrationItems"].empty());
}

TEST_F(SystemDataTest, GroundDescriptionStandardsAndTheirFailures) {
  EXPECT_EQ(Web(QStringLiteral("UGLConfStandards")), Failure(GetMsgTextFmt(9365, {QString()})));
  EXPECT_EQ(Web(QStringLiteral("UGLConfStandards"), {QStringLiteral("GroundDesc=LOCREG")}),
            Failure(GetMsgTextFmt(9365, {QStringLiteral("LOCREG")})));
  EXPECT_EQ(Web(QStringLiteral("UGLConfStandards"), {QStringLiteral("GroundDesc=X")}),
            Failure(GetMsgTextFmt(9365, {QStringLiteral("X")})));
}

TEST_F(SystemDataTest, DatabaseActionsWithoutANodeAnswerTheFailureResult) {
  const QString none = Failure(QStringLiteral("No database was chosen!"));
  EXPECT_EQ(Web(QStringLiteral("Database_GetDatatypes")), none);
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=DatabaseActionUpdateDatatype")}), none);
  EXPECT_EQ(Parse(none), json::parse(R"({"TVClass_SystemDataActionResult":
                                          {"Success": false, "ResultMessage": "No database was chosen!"}})"));
  // With a node, the plugin entry answers its description; a node without database still fails.
  auto node = TVOM_Elementar::CreateRoot();
  helper->SetVOMClass(node.get());
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=StartupInformation")}),
            node->CollectPluginNodeInfo());
  EXPECT_FALSE(node->CollectPluginNodeInfo().isEmpty());
  EXPECT_EQ(Web(QStringLiteral("Database_GetDatatypes")), none);
  helper->SetVOMClass(nullptr);
  EXPECT_EQ(Parse(THTTP_SystemHelper::SuccessResult()),
            json::parse(R"({"TVClass_SystemDataActionResult": {"Success": true, "ResultMessage": "Completed"}})"));
}

// The database list shows a web user the databases of the pools he may use, and of every
// connection text no login: no user name and no value of any spelling of a password or
// secret, in any case, quoted values holding ";" among them.
TEST_F(SystemDataTest, TheDatabaseListShowsTheUsersDatabasesWithoutLogin) {
  const struct {
    const char* Name;
    const char* Connection;
    const char* Shown;  // a part of the text that stays
  } databases[] = {
      {"Wells", "DriverID=PG;Server=127.0.0.1;Database=wells;User_Name=wellsuser;Password=Zq7Yw8", "Database=wells"},
      {"Upper", "DriverID=MSSQL;Server=db;PWD=Zq7Yw8;Database=upper", "Database=upper"},
      {"Lower", "DriverID=MySQL;Server=db;passwd=Zq7Yw8;Database=lower", "Database=lower"},
      {"Pass", "DriverID=FB;Database=pass.fdb; Pass =Zq7Yw8", "Database=pass.fdb"},
      {"Quoted", "DriverID=MSSQL;Pwd=\"Zq7;Yw8\";Database=quoted;Password='Zq7'';Yw8';ApplicationName=q",
       "ApplicationName=q"},
      // A quote or brace that is not closed takes the rest of the text into the value.
      {"Braced", "DriverID=MSSQL;Database=braced;ClientSecret=Zq7Yw8;Password={Zq7;Yw8;Encrypt=no", "Database=braced"},
      {"Closed", "DriverID=PG;Server=db;Database=closed;password=Zq7Yw8", "Database=closed"},
  };
  for (const auto& d : databases) {
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, QString::fromUtf8(d.Connection));
    settings->SetUseStoredPassword(true);
    settings->SetUserName(QStringLiteral("storeduser"));
    settings->SetPassword(QStringLiteral("storedpass"));
    settings->SaveSettingsFile(VardokConfig->ConfigSystem()->ConfigFolder() + QLatin1String(d.Name) +
                               QStringLiteral(".CON"));
    // Each database has its pool; the pool of "Closed" admits nobody.
    auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QLatin1String(d.Name) + QStringLiteral("Pool"));
    pool->SetDBAlias(QString::fromLatin1(d.Name).toLower());
    pool->UserRestrictions()->SetRestrictionsEnabled(QLatin1String(d.Name) == QLatin1String("Closed"));
  }
  const QString answer =
      helper->WEB_ProduceSystemDataResult(QStringLiteral("Databases"), {}, QStringLiteral("someone"));
  const json list = Parse(answer)["TVClass_DatabaseSettingsList"];
  EXPECT_EQ(list.size(), std::size(databases) - 1) << answer.toStdString();
  for (const auto& d : databases)
    EXPECT_EQ(answer.contains(QLatin1String(d.Shown)), QLatin1String(d.Name) != QLatin1String("Closed"))
        << d.Name << ' ' << answer.toStdString();
  // Plugin callers (in the process) see every database, without login as well.
  const QString plugin = helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=Databases")});
  EXPECT_EQ(Parse(plugin)["TVClass_DatabaseSettingsList"].size(), std::size(databases)) << plugin.toStdString();
  for (const QString& shown : {answer, plugin})
    for (const char* secret : {"Zq7", "Yw8", "wellsuser", "storeduser", "storedpass", "User_Name", "Password", "PWD",
                               "passwd", "Pass ", "Secret"})
      EXPECT_EQ(shown.indexOf(QLatin1String(secret), 0, Qt::CaseInsensitive), -1)
          << secret << ' ' << shown.toStdString();
}

}  // namespace

namespace {

// "Layouts" lists, pool by pool, the layouts the asking web user may use: a pool or a
// layout whose restrictions admit nobody is left out; plugin callers get nothing.
TEST_F(SystemDataTest, LayoutsListWhatTheWebUserMayUse) {
  const struct {
    const char* Pool;
    bool PoolClosed;
    std::vector<std::pair<const char*, bool>> Layouts;  // name, closed
  } pools[] = {
      {"Open", false, {{"Sheet", false}, {"Secret", true}, {"Section", false}}},
      {"Closed", true, {{"Sheet", false}}},
      {"Empty", false, {}},
  };
  for (const auto& p : pools) {
    auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QLatin1String(p.Pool));
    pool->UserRestrictions()->SetRestrictionsEnabled(p.PoolClosed);
    for (const auto& [name, closed] : p.Layouts) {
      auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      layout->SetURLName(QLatin1String(name));
      layout->UserRestrictions()->SetRestrictionsEnabled(closed);
    }
  }
  const QString answer = helper->WEB_ProduceSystemDataResult(QStringLiteral("layouts"), {}, QStringLiteral("someone"));
  EXPECT_EQ(Parse(answer), json::parse(R"({"Datapools": [{"Name": "Open", "Layouts": ["Sheet", "Section"]},
                                                          {"Name": "Empty", "Layouts": []}]})"));
  EXPECT_EQ(helper->PLUGIN_ProduceSystemDataResult({QStringLiteral("RequestData=Layouts")}), QString());
}

}  // namespace
