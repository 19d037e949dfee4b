// The service's configuration: the service object and its files, the web server
// configuration, users and logins, restrictions, method restrictions, permission tokens,
// request parameters, the request history, the error log and core start and stop.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "framework/config/vardok_config.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/database/user_restrictions.h"
#include "core/user_registry.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "service/vardok_http_client.h"
#include "service/config/datapools.h"
#include "service/config/method_restrictions.h"
#include "service/config/owner_only_file.h"
#include "service/config/permission_token.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/users_and_groups.h"
#include "service/config/web_password.h"
#include "service/core_start.h"
#include "service/data/data_dispatcher.h"
#include "model/links/portal_links.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "core/matching.h"
#include "core/web_object_ids.h"
#include "service/http_server.h"
#include "service/request_params.h"
#include "service/vardok_service.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "core/web_object_ids.h"

namespace {

// Turns an object with its children into the bytes of its stored form, so two trees can be
// compared with one equality check and a stored form can be searched for a value that must not be
// in it.
QByteArray TreeBytes(TV_Vardok& AObject) {
  TVardokStream stream;
  AObject.SaveVardokClassToStream(stream);
  return stream.Data();
}

// Creates missing parent folders and truncates an existing file, so the loops below can write the
// same file for one case after the other. A fatal assertion in a helper leaves just the helper:
// the calling test is marked as failed but goes on.
void WriteFile(const QString& AFileName, const QByteArray& ABytes) {
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  QFile file(AFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(ABytes);
}

// Redirects the process-wide file locations, the user registry and the service's configuration
// files, into a temporary folder that is removed after the test. What one test saves is therefore
// not there for the next one.
class ServiceConfigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
    // This is a base name, not a file: the INI, configuration, template and publisher file names
    // are asked from TVClass_VardokService after it is set, so it has to be set before a service
    // reads or saves.
    SetVardokServiceConfigFileBase(dir.filePath(QStringLiteral("VardokService")));
  }
  void TearDown() override {
    // Runs after each test, also after those that did not create users or that freed them
    // themselves. The global locations are reset next, because they would otherwise still name the
    // folder that disappears with this fixture.
    FreeUsersAndGroups();
    SetVardokServiceConfigFileBase(QString());
    SetVardokCoreProgramDataFolder(QString());
    SetUserRegistryFileName(QString());
  }
  // Appends a user to the global list, so CreateUsersAndGroups must have run before. The same
  // login is used for desktop and web, and the display name becomes "User " plus the login, which
  // the login token test relies on.
  TVClass_User* AddUser(const QString& login, const QString& password, bool allowWeb) {
    auto* user = VardokUsersAndGroups->Users()->AddClassToCollection<TVClass_User>();
    user->SetDisplayName(QStringLiteral("User ") + login);
    user->SetDesktopLogin(login);
    user->SetWebLogin(login);
    user->SetAllowWebLogin(allowWeb);
    // The plain password goes in here, but what WebPassword returns afterwards is a salted hash.
    user->SetWebPasswordPlain(password);
    return user;
  }
  QTemporaryDir dir;
};

// ---- service object and its files -------------------------------------------------------------

TEST_F(ServiceConfigTest, OnlyTheIniFileSetsTheAdminPortAndTheRestStaysDefault) {
  struct Case {
    const char* ini;
    quint32 adminPort;
  };
  const Case cases[] = {
      {"[VardokService]\r\nAdminPort=9199\r\n", 9199},
      {"[VardokService]\r\nAdminPort=none\r\n", 9099},
      {"[Other]\r\nAdminPort=9199\r\n", 9099},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteFile(TVClass_VardokService::GetConfigFileName_INI(), c.ini);
    auto service = TVClass_VardokService::CreateRoot();
    // Sets a port that is neither the default nor in a file. The cases that expect 9099 thus show
    // that reading goes back to the default when the INI value is unreadable or stands in another
    // section, instead of leaving 1234 in place.
    service->SetAdminport(1234);
    service->ReadVardokServiceConfig();
    EXPECT_EQ(service->Adminport(), c.adminPort);
    EXPECT_EQ(service->GetHTTP_Server()->ServerConfig()->Port(), 8090u);
    EXPECT_TRUE(service->AutostartHTTP());
  }
}

TEST_F(ServiceConfigTest, TheIniFileSetsTheHTTPLimits) {
  // The expected defaults come from a newly made structure, so a changed default needs no change
  // here.
  const TVardokHTTPLimits defaults;
  struct Case {
    const char* ini;
    qint64 maxBody;
    unsigned connections, perAddress, idle, header;
  };
  // The body limit is given in megabytes and kept in bytes: 8 becomes 8 << 20 = 8388608. The
  // second case leaves out PerIPConnectionLimit and ConnectionTimeout, which covers missing keys
  // next to a zero, a negative number and a word.
  const Case cases[] = {
      {"[VardokService]\r\nMaxRequestBodyMB=8\r\nConnectionLimit=500\r\nPerIPConnectionLimit=10\r\n"
       "ConnectionTimeout=30\r\nHeaderTimeout=5\r\n",
       8 << 20, 500, 10, 30, 5},
      // Missing, zero, negative or unreadable values keep the defaults.
      {"[VardokService]\r\nMaxRequestBodyMB=0\r\nConnectionLimit=-3\r\nHeaderTimeout=soon\r\n",
       defaults.MaxRequestBody, defaults.ConnectionLimit, defaults.PerIPConnectionLimit,
       defaults.ConnectionTimeout, defaults.HeaderTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteFile(TVClass_VardokService::GetConfigFileName_INI(), c.ini);
    auto service = TVClass_VardokService::CreateRoot();
    service->ReadVardokServiceConfig();
    const TVardokHTTPLimits& limits = service->HTTPLimits();
    EXPECT_EQ(limits.MaxRequestBody, c.maxBody);
    EXPECT_EQ(limits.ConnectionLimit, c.connections);
    EXPECT_EQ(limits.PerIPConnectionLimit, c.perAddress);
    EXPECT_EQ(limits.ConnectionTimeout, c.idle);
    EXPECT_EQ(limits.HeaderTimeout, c.header);
  }
}

TEST_F(ServiceConfigTest, TheIniFileSetsWhatOneClientMayHaveAndDraw) {
  const TVardokFairLimits defaults;
  TVardokFairLimits all;
  all.RequestsInFlight = 8;
  all.DrawingsInFlight = 1;
  all.DrawingPixelsPerSecond = 4000000;
  all.DrawingPixelBurst = 9000000;
  all.MaxDrawingPixels = 9000000;
  all.QueuedDrawings = 4;
  all.DrawingSharePercent = 25;
  // Starts from the defaults and changes one field, because an INI file with a single key must
  // leave the other limits as they were. The value 250 in the last case is cut to 100, not
  // rejected in favour of the default.
  TVardokFairLimits wholeTime = defaults;
  wholeTime.DrawingSharePercent = 100;
  const struct {
    const char* ini;
    TVardokFairLimits expected;
  } cases[] = {
      {"[VardokService]\r\nRequestsInFlight=8\r\nDrawingsInFlight=1\r\nDrawingPixelsPerSecond=4000000\r\n"
       "DrawingPixelBurst=9000000\r\nMaxDrawingPixels=9000000\r\nQueuedDrawings=4\r\nDrawingSharePercent=25\r\n",
       all},
      // Missing, zero, negative or unreadable values keep the defaults.
      {"[VardokService]\r\nRequestsInFlight=0\r\nDrawingsInFlight=-1\r\nMaxDrawingPixels=many\r\n", defaults},
      // More than the whole time is the whole time.
      {"[VardokService]\r\nDrawingSharePercent=250\r\n", wholeTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteFile(TVClass_VardokService::GetConfigFileName_INI(), c.ini);
    auto service = TVClass_VardokService::CreateRoot();
    service->ReadVardokServiceConfig();
    // Compares the whole structure, so a key that is written into the wrong field fails in two
    // places at once.
    EXPECT_TRUE(service->HTTPLimits().Fair == c.expected);
  }
}

// The cap is a process-wide value that ReadVardokServiceConfig sets as a side effect, which is why
// the result is read from PictureLogMaxPixels and not from the service object.
TEST_F(ServiceConfigTest, TheServiceCapsPictureLogPageImages) {
  struct Case {
    const char* ini;
    qint64 pixels;
  };
  const Case cases[] = {
      {nullptr, TVClass_VardokService::ServicePictureLogMaxPixels},
      {"[VardokService]\r\nPictureLogMaxPixels=1000000\r\n", 1000000},
      {"[VardokService]\r\nPictureLogMaxPixels=-5\r\n", TVClass_VardokService::ServicePictureLogMaxPixels},
      // Never above the built-in cap.
      {"[VardokService]\r\nPictureLogMaxPixels=2000000000\r\n", kPictureLogMaxPixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no ini file");
    // The cases share one folder, so the file of the case before must go. Without this the case
    // with no INI file would only hold while it stands first.
    QFile::remove(TVClass_VardokService::GetConfigFileName_INI());
    if (c.ini) WriteFile(TVClass_VardokService::GetConfigFileName_INI(), c.ini);
    // Puts a value in place that no case expects. If reading left the cap untouched, for instance
    // because the file is missing, 7 would remain and the comparison would fail.
    SetPictureLogMaxPixels(7);
    auto service = TVClass_VardokService::CreateRoot();
    service->ReadVardokServiceConfig();
    EXPECT_EQ(PictureLogMaxPixels(), c.pixels);
  }
  // The cap outlives the service objects, so the value of the last case is not left behind for
  // later tests.
  SetPictureLogMaxPixels(0);
}

// Both sources hold a port: 7001 is in the saved configuration and 9199 in the INI file. Reading
// has to apply the INI file after the saved tree, or the saved port would win.
TEST_F(ServiceConfigTest, TheIniPortWinsOverTheSavedOne) {
  auto service = TVClass_VardokService::CreateRoot();
  service->SetAdminport(7001);
  service->SaveAllConfig();
  WriteFile(TVClass_VardokService::GetConfigFileName_INI(), "[VardokService]\r\nAdminPort=9199\r\n");
  auto back = TVClass_VardokService::CreateRoot();
  back->ReadVardokServiceConfig();
  EXPECT_EQ(back->Adminport(), 9199u);
}

// Fills the service, a pool with a layout, and a template snippet with values other than the
// defaults, then saves and loads into a second service. A property left out on either way makes
// the byte comparison differ.
TEST_F(ServiceConfigTest, SavingAndLoadingGiveIdenticalTrees) {
  auto service = TVClass_VardokService::CreateRoot();
  service->SetAdminport(9300);
  service->SetAutostartHTTP(false);
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  config->SetPort(8123);
  config->SetLogFileFolder(dir.filePath(QStringLiteral("log")));
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  pool->SetDBAlias(QStringLiteral("NorthDB"));
  pool->SetDBUser(QStringLiteral("reader"));
  pool->SetDBPassWD(QStringLiteral("db-secret"));
  auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
  layout->SetURLName(QStringLiteral("Log"));
  layout->SetIsStartLayout(true);
  auto* snippet = config->Templates()->HTTP_UserSnippets()->AddClassToCollection<TVClass_HTTP_UserSnippet>();
  snippet->Setid(QStringLiteral("Footer"));
  snippet->SetContent(QStringLiteral("<p>footer</p>"));
  service->SaveAllConfig();

  // The pool above carries a database password, so the files that SaveAllConfig writes must be
  // readable by their owner alone. The template and publisher files are held to the same rule as
  // the main one.
  for (const QString& file : {TVClass_VardokService::GetConfigFileName_CFG(),
                              TVClass_VardokService::GetConfigFileName_Templates(),
                              TVClass_VardokService::GetConfigFileName_Publisher()}) {
    const QFileDevice::Permissions p = QFileInfo(file).permissions();
    EXPECT_TRUE(p & QFileDevice::ReadOwner) << file.toStdString();
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << file.toStdString();
  }

  auto back = TVClass_VardokService::CreateRoot();
  back->ReadVardokServiceConfig();
  EXPECT_EQ(TreeBytes(*back), TreeBytes(*service));
  TVClass_HTTP_ServerConfig* backConfig = back->GetHTTP_Server()->ServerConfig();
  // Templates and data publisher have files of their own, so they are compared on their own as
  // well as the service's tree.
  EXPECT_EQ(TreeBytes(*backConfig->Templates()), TreeBytes(*config->Templates()));
  EXPECT_EQ(TreeBytes(*backConfig->DataPublisher()), TreeBytes(*config->DataPublisher()));
  // Guards the comparisons above: two trees that had both lost the snippet would also be equal.
  EXPECT_EQ(backConfig->Templates()->HTTP_UserSnippets()->Count(), 1);
}

// Codes 2 and 4 are posted in both runs, and 1 comes between them only when the web server starts
// automatically. The order in the list is part of what is checked.
TEST_F(ServiceConfigTest, SubSystemsPostTheirLifeCycleCodes) {
  for (const bool autostart : {true, false}) {
    auto service = TVClass_VardokService::CreateRoot();
    QList<int> posted;
    // The poster has to be in place before Start_SubSystems, since the first code is posted during
    // the start.
    service->SetLifeCyclePoster([&posted](int code) { posted << code; });
    service->SetAutostartHTTP(autostart);
    service->Start_SubSystems();
    service->Stop_SubSystems();
    EXPECT_EQ(posted, autostart ? QList<int>({2, 1, 4}) : QList<int>({2, 4})) << autostart;
  }
}

// ---- web server configuration ----------------------------------------------------------------

TEST_F(ServiceConfigTest, ANewServerConfigurationHasItsDefaults) {
  CreateUsersAndGroups();
  auto config = TVClass_HTTP_ServerConfig::CreateRoot();
  EXPECT_EQ(config->Port(), 8090u);
  EXPECT_EQ(config->MainPageTitle(), QStringLiteral("Vardok Server"));
  EXPECT_EQ(config->ServerLanguageID(), gstr_english);
  EXPECT_FALSE(config->AllowHTTPAdmin());
  EXPECT_EQ(config->Datapools()->Count(), 0);
  // A GUID in its braced text form has 32 hexadecimal digits, 4 hyphens and 2 braces, which makes
  // 38 characters.
  EXPECT_EQ(config->GetGUID().size(), 38);
  const TVClass_HTTP_Endpoints* endpoints = config->HTTP_Endpoints();
  for (const TVClass_UserRestrictions* r :
       {endpoints->HTTP_Endpoint_GetData()->UserRestrictions(), endpoints->HTTP_Endpoint_SetData()->UserRestrictions(),
        endpoints->HTTP_Endpoint_NewData()->UserRestrictions()}) {
    // While restrictions are switched off the user lists are not consulted, so even a login that
    // belongs to no user is allowed.
    EXPECT_FALSE(r->RestrictionsEnabled());
    EXPECT_TRUE(r->GetWebUserAllowed(QStringLiteral("anybody")));
  }
  EXPECT_EQ(config->HTTP_Endpoints()->HTTP_Endpoint_SetData()->GetUserClassName(), QStringLiteral("/SetData"));
  // The built-in quick-settings form texts.
  EXPECT_TRUE(config->Templates()->HTTP_QVCs()->BeforeQVC().startsWith(QStringLiteral("<form class=\"userform\"")));
  EXPECT_TRUE(config->Templates()->HTTP_QVCs()->AfterQVC().endsWith(QStringLiteral("</Button>\r\n</form>")));
}

// Two configurations made one after the other must hold different keys of 32 bytes. A shared key
// would let tokens signed by one service be accepted by another.
TEST_F(ServiceConfigTest, NoTwoConfigurationsShareATokenKey) {
  auto a = TVClass_HTTP_ServerConfig::CreateRoot();
  auto b = TVClass_HTTP_ServerConfig::CreateRoot();
  EXPECT_EQ(a->JWTKey().size(), 32);
  EXPECT_NE(a->JWTKey(), b->JWTKey());
  // The key is never part of the stored or exported forms.
  const QByteArray stored = TreeBytes(*a);
  EXPECT_FALSE(stored.contains(a->JWTKey()));
  // JSON cannot carry raw bytes, so the export is searched for the hexadecimal spelling, while the
  // stream above is searched for the bytes themselves.
  EXPECT_FALSE(a->SaveToJSONExportString().contains(QString::fromLatin1(a->JWTKey().toHex())));
}

// Templates() gives the same object on repeated calls, so changes made through the pointer are the
// ones that get saved.
TEST_F(ServiceConfigTest, TemplatesAreMadeOnceAndReloadedFromTheirFile) {
  auto service = TVClass_VardokService::CreateRoot();
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  TVClass_HTTP_Templates* first = config->Templates();
  EXPECT_EQ(config->Templates(), first);
  first->HTTP_UserSnippets()->AddClassToCollection<TVClass_HTTP_UserSnippet>()->Setid(QStringLiteral("S"));
  // The save has to come before ReloadTemplates, because the reload takes the templates from the
  // file. The collection is then fetched again through config, as the pointer from before the
  // reload may no longer be the current one.
  service->SaveAllConfig();
  config->ReloadTemplates();
  EXPECT_EQ(config->Templates()->HTTP_UserSnippets()->Count(), 1);
}

// The exported text must still describe the pool, shown by its alias, but leave out the database
// user, the password and the folder. The odd endings of the three values keep them from matching
// some other part of the JSON by chance.
TEST_F(ServiceConfigTest, ThePoolExportHoldsNoCredentialsOrFolders) {
  auto config = TVClass_HTTP_ServerConfig::CreateRoot();
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  pool->SetDBAlias(QStringLiteral("NorthDB"));
  pool->SetDBUser(QStringLiteral("reader-7c1"));
  pool->SetDBPassWD(QStringLiteral("pw-5e2a"));
  pool->SetDatapoolRoot(dir.filePath(QStringLiteral("pools-9d3")));
  const QString json = config->SaveToJSONExportString();
  EXPECT_TRUE(json.contains(QStringLiteral("NorthDB")));
  for (const char* secret : {"reader-7c1", "pw-5e2a", "pools-9d3"}) EXPECT_FALSE(json.contains(QLatin1String(secret))) << secret;
}

// Two rules of a pool: its root folder comes back with a closing slash even when it was set
// without one, so file names can be appended directly, and at most one of its layouts is the start
// layout.
TEST_F(ServiceConfigTest, DatapoolRootAndStartLayout) {
  auto pool = TVClass_HTTP_Datapool::CreateRoot();
  pool->SetName(QStringLiteral("North"));
  pool->SetDatapoolRoot(dir.filePath(QStringLiteral("Pools/North")));
  EXPECT_EQ(pool->DatapoolRoot(), dir.filePath(QStringLiteral("Pools/North/")));
  auto* a = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
  auto* b = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
  EXPECT_EQ(pool->StartLayout(), nullptr);
  a->SetIsStartLayout(true);
  // Marking the second layout clears the mark of the first. Setting the flag on a layout therefore
  // also changes its neighbours in the collection.
  b->SetIsStartLayout(true);
  EXPECT_FALSE(a->IsStartLayout());
  EXPECT_EQ(pool->StartLayout(), b);
}

// The resolution follows the ratio of the longer page sides. From 2100 x 2970 to 1480 x 2100 it is
// 800 * 2100 / 2970 = 565.7, rounded to 566. Turning the page keeps the longer side at 2970, so
// 800 stays. An old width of 0 gives no usable ratio and leaves the value unchanged.
TEST_F(ServiceConfigTest, PageSizeChangeKeepsTheImageShare) {
  struct Case {
    double ow, oh, nw, nh;
    qint16 before, after;
  };
  const Case cases[] = {
      {2100, 2970, 2970, 2100, 800, 800},
      {2100, 2970, 1480, 2100, 800, 566},
      {0, 2970, 1480, 2100, 800, 800},
  };
  for (const Case& c : cases) {
    auto web = TVClass_VLGraphicWebConfig::CreateRoot();
    web->SetResolution(c.before);
    web->PageSizeChanged(c.ow, c.oh, c.nw, c.nh);
    EXPECT_EQ(web->Resolution(), c.after);
  }
}

// ---- error log -----------------------------------------------------------------------------

TEST_F(ServiceConfigTest, ErrorsGoToTheLogOnceAndReadBack) {
  // Follows an error from AddHTTPError into the log file and back through LoadFromLog. The folder
  // is created first, and the same folder is given to the reader.
  auto server = TVClass_HTTP_Server::CreateRoot();
  const QString folder = dir.filePath(QStringLiteral("logs"));
  QDir().mkpath(folder);
  server->ServerConfig()->SetLogFileFolder(folder);
  // The line break inside the message is written as one space. The log holds one error per line,
  // so a break that got through would split the entry and spoil reading it back.
  server->AddHTTPError(EC_WebService_URL_Error, QStringLiteral("first\r\nline"), QStringLiteral("/GetData?x=1"));
  server->AddHTTPError(EC_WebService_Config_Error, QStringLiteral("second"), QStringLiteral("/GetPage"));
  QFile log(folder + QStringLiteral("/VardokService.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  // A line holds the time, the category number, the message and the source, divided by "|". The
  // time varies from run to run, so the comparison starts behind it.
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("|1|first line|/GetData?x=1")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("|2|second|/GetPage")));

  auto stack = TVClass_HTTP_ServerErrorStack::CreateRoot();
  // Reads into a separate stack, so the two errors come from the file and not from the server's
  // memory.
  stack->LoadFromLog(folder);
  ASSERT_EQ(stack->HTTPServerErrors()->Count(), 2);
  EXPECT_EQ(stack->HTTPServerErrors()->Error(0)->EMessage(), QStringLiteral("first line"));
  EXPECT_EQ(stack->HTTPServerErrors()->Error(1)->ErrorType(), EC_WebService_Config_Error);
}

// Two limits work side by side: the number of errors kept in memory and the size of the log file.
// Here they are 10 errors and 4096 bytes, and 250 errors take 250 * 41 = 10250 bytes, more than
// twice the file limit.
TEST_F(ServiceConfigTest, KeptErrorsAreBoundedAndTheLogRotatesBySize) {
  auto server = TVClass_HTTP_Server::CreateRoot();
  const QString folder = dir.filePath(QStringLiteral("rotating"));
  QDir().mkpath(folder);
  server->ServerConfig()->SetLogFileFolder(folder);
  // Each line is 41 bytes: 250 lines pass the 4 KiB limit twice.
  TVClass_HTTP_ServerErrorStack::SetLimits(10, 4096);
  // The numbers are padded to three digits, e001 to e250, which gives the lines equal length and
  // makes the 41 bytes hold for all of them.
  for (int i = 1; i <= 250; ++i)
    server->AddHTTPError(EC_WebService_URL_Error, QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0')),
                         QStringLiteral("/nothing"));
  // The limits are static and apply to every stack in the process. They are put back before the
  // fatal assertions below, which could leave the test early and pass the small limits on to later
  // tests.
  TVClass_HTTP_ServerErrorStack::SetLimits(TVClass_HTTP_ServerErrorStack::DefaultKeptErrors,
                                           TVClass_HTTP_ServerErrorStack::DefaultLogMaxSize);
  TVClass_HTTPServerErrors* kept = server->ServerErrorStack()->HTTPServerErrors();
  // Of 250 errors the newest 10 remain in memory, e241 to e250, with the oldest at index 0.
  ASSERT_EQ(kept->Count(), 10);
  EXPECT_EQ(kept->Error(0)->EMessage(), QStringLiteral("e241"));
  EXPECT_EQ(kept->Error(9)->EMessage(), QStringLiteral("e250"));

  // Every error is written exactly once, across the two generations, oldest first.
  QStringList lines;
  // The file ending in ".1" is the older generation, so it is read first and the collected lines
  // run from old to new.
  for (const char* name : {"/VardokService.log.1", "/VardokService.log"}) {
    QFile log(folder + QLatin1String(name));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << name;
    // A little more than the limit is tolerated, about two lines of 41 bytes, so the check does
    // not depend on whether the size is tested before or after a line is written.
    EXPECT_LE(log.size(), 4096 + 100) << name;
    lines << QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  ASSERT_FALSE(lines.isEmpty());
  // Fields are counted from 0, so section 2 is the message. From a text such as "e085" the letter
  // is dropped and 85 remains as the number to count on from.
  const qsizetype firstWritten = lines.first().section(QLatin1Char('|'), 2, 2).mid(1).toInt();
  EXPECT_GT(firstWritten, 1);  // the oldest generation was dropped by the second rotation
  // The line at position k must carry the number firstWritten + k. A line that was lost or written
  // twice at the rotation would shift the numbers that follow it.
  for (qsizetype k = 0; k < lines.size(); ++k)
    EXPECT_TRUE(lines[k].endsWith(QStringLiteral("|1|e%1|/nothing").arg(firstWritten + k, 3, 10, QLatin1Char('0'))))
        << lines[k].toStdString();
  EXPECT_EQ(lines.last().section(QLatin1Char('|'), 2, 2), QStringLiteral("e250"));
}

TEST_F(ServiceConfigTest, AnEmptyLogFolderNeverMeansTheRoot) {
  EXPECT_NE(TVClass_HTTP_ServerErrorStack::LogFolder(QString()), QStringLiteral("/"));
  EXPECT_TRUE(TVClass_HTTP_ServerErrorStack::LogFolder(QString()).endsWith(QStringLiteral("LOG/")));
  // A log that cannot be written costs the answer nothing: the error is still recorded.
  auto server = TVClass_HTTP_Server::CreateRoot();
  // This folder is not created, unlike in the other log tests, so the log file cannot be opened
  // there. AddHTTPError must neither throw nor skip the entry in memory.
  server->ServerConfig()->SetLogFileFolder(dir.filePath(QStringLiteral("missing/folder")));
  EXPECT_NO_THROW(server->AddHTTPError(EC_Unknown, QStringLiteral("m"), QStringLiteral("/")));
  EXPECT_EQ(server->ServerErrorStack()->HTTPServerErrors()->Count(), 1);
}

// Of n lines the last 500 are read, so the first one kept is n - 500 + 1 when there are more: 501
// for 1000 lines and 2 for 501. With exactly 500 lines nothing is dropped.
TEST_F(ServiceConfigTest, LogKeepsTheLast500Lines) {
  struct Case {
    int lines;
    int first;
  };
  for (const Case c : {Case{1000, 501}, Case{500, 1}, Case{501, 2}}) {
    QByteArray text;
    // The lines have the form that AddHTTPError writes, with time, category, message and source,
    // since LoadFromLog takes the message from its place between the separators.
    for (int i = 1; i <= c.lines; ++i) text += "01.02.2024 10:11:12:013|0|m" + QByteArray::number(i) + "|s\r\n";
    WriteFile(dir.filePath(QStringLiteral("VardokService.log")), text);
    auto stack = TVClass_HTTP_ServerErrorStack::CreateRoot();
    stack->LoadFromLog(dir.path());
    ASSERT_EQ(stack->HTTPServerErrors()->Count(), std::min(c.lines, 500));
    EXPECT_EQ(stack->HTTPServerErrors()->Error(0)->EMessage(), QStringLiteral("m%1").arg(c.first));
  }
}

// ---- users, logins and restrictions ----------------------------------------------------------

TEST_F(ServiceConfigTest, WebLogins) {
  CreateUsersAndGroups();
  AddUser(QStringLiteral("north"), QStringLiteral("S3cret"), true);
  AddUser(QStringLiteral("off"), QStringLiteral("pw"), false);
  AddUser(QStringLiteral("empty"), QString(), true);
  struct Case {
    const char* user;
    const char* password;
    bool ok;
  };
  // The login is compared without regard to case, the password exactly: "NORTH" gets in, while
  // "s3cret" and a password with a trailing space do not. A user whose web login is switched off
  // is refused even with the right password.
  const Case cases[] = {
      {"north", "S3cret", true},  {"NORTH", "S3cret", true},  {"north", "s3cret", false},
      {"north", "S3cret ", false}, {"off", "pw", false},       {"empty", "", true},
      {"empty", "x", false},       {"nobody", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_UsersAndGroups::CheckWebUserLogin(QString::fromLatin1(c.user), QString::fromLatin1(c.password)), c.ok)
        << c.user << " / " << c.password;
}

// The two logins differ in case alone, so they count as the same one. The search settles on the
// later user, and the password of the earlier one is no longer accepted.
TEST_F(ServiceConfigTest, TheLastOfTwoUsersWithOneLoginDecides) {
  CreateUsersAndGroups();
  AddUser(QStringLiteral("same"), QStringLiteral("first"), true);
  AddUser(QStringLiteral("SAME"), QStringLiteral("second"), true);
  EXPECT_FALSE(TVClass_UsersAndGroups::CheckWebUserLogin(QStringLiteral("same"), QStringLiteral("first")));
  EXPECT_TRUE(TVClass_UsersAndGroups::CheckWebUserLogin(QStringLiteral("same"), QStringLiteral("second")));
}

TEST_F(ServiceConfigTest, PasswordsAreSaltedHashesAndPlainOnesAreHashedOnSave) {
  CreateUsersAndGroups();
  TVClass_User* a = AddUser(QStringLiteral("a"), QStringLiteral("same-password"), true);
  TVClass_User* b = AddUser(QStringLiteral("b"), QStringLiteral("same-password"), true);
  EXPECT_TRUE(IsWebPasswordHash(a->WebPassword()));
  // Both users have the same password, and yet the stored texts differ because each hash gets its
  // own salt. Equal passwords can therefore not be recognised from the file.
  EXPECT_NE(a->WebPassword(), b->WebPassword());
  EXPECT_FALSE(a->WebPassword().contains(QStringLiteral("same-password")));

  // A plain value of an earlier file logs in once and is stored hashed.
  b->SetPVString(6, QStringLiteral("legacy-plain"));
  // SetPVString wrote the property directly and so went past the hashing in SetWebPasswordPlain.
  // The check must cope with a value that is not in the hash format.
  EXPECT_TRUE(TVClass_UsersAndGroups::CheckWebUserLogin(QStringLiteral("b"), QStringLiteral("legacy-plain")));
  // The users file is saved, located and loaded between this call and FreeVardokConfig at the end
  // of the test.
  CreateVardokConfig(dir.path());
  TVClass_UsersAndGroups::SaveConfigFile();
  QFile file(TVClass_UsersAndGroups::ConfigFileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file is searched twice, for the password as UTF-8 bytes and then as UTF-16 text. The byte
  // count is halved there because a UTF-16 unit takes two bytes.
  EXPECT_FALSE(bytes.contains(QStringLiteral("legacy-plain").toUtf8()));
  EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
                   .contains(QStringLiteral("legacy-plain")));
  EXPECT_FALSE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // The global list is thrown away and made anew, so that the following login can succeed only
  // with what LoadConfigFile reads.
  FreeUsersAndGroups();
  CreateUsersAndGroups();
  TVClass_UsersAndGroups::LoadConfigFile();
  EXPECT_TRUE(TVClass_UsersAndGroups::CheckWebUserLogin(QStringLiteral("b"), QStringLiteral("legacy-plain")));
  // Users are counted from 0, so this is "b". Its plain value was replaced by a hash on saving,
  // and the same password still opens the login.
  EXPECT_TRUE(IsWebPasswordHash(VardokUsersAndGroups->Users()->User(1)->WebPassword()));
  FreeVardokConfig();
}

// Hashes stored by an earlier file, or made by any other PBKDF2-HMAC-SHA256, keep logging in:
// the keys of the published test vectors (RFC 7914), cut to the stored 32 bytes.
TEST(WebPasswords, StoredHashesOfThePublishedDerivationMatch) {
  // The stored text consists of the scheme name, the iteration count, the salt and the derived
  // key, divided by "$", with the last two in Base64. The cases use 1 and 80000 iterations, so the
  // count must be taken from the text and not from a constant.
  struct TCase {
    const char* Stored;
    const char* Password;
  };
  const TCase cases[] = {
      {"$pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd"},
      {"$pbkdf2-sha256$80000$TmFDbA==$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y=", "Password"},
  };
  for (const TCase& c : cases) {
    const QString stored = QString::fromLatin1(c.Stored);
    EXPECT_TRUE(WebPasswordMatches(stored, QString::fromLatin1(c.Password))) << c.Stored;
    // One character too many must already fail, which shows that the whole password enters the
    // derivation.
    EXPECT_FALSE(WebPasswordMatches(stored, QString::fromLatin1(c.Password) + QLatin1Char('x'))) << c.Stored;
    EXPECT_FALSE(WebPasswordMatches(stored, QString())) << c.Stored;
  }
  // A new hash of a password that is not ASCII checks as its UTF-8 bytes.
  const QString password = QStringLiteral("Bohrkern-\u00e4\u00f6\u00fc-\u20ac");
  const QString made = WebPasswordHash(password);
  EXPECT_TRUE(WebPasswordMatches(made, password));
  // The look-alike in plain ASCII must not match. It would if characters outside ASCII were
  // simplified or replaced before hashing.
  EXPECT_FALSE(WebPasswordMatches(made, QStringLiteral("Bohrkern-aou-E")));
}

TEST_F(ServiceConfigTest, RestrictionRule) {
  CreateUsersAndGroups();
  TVClass_User* north = AddUser(QStringLiteral("north"), QStringLiteral("pw"), true);
  TVClass_User* south = AddUser(QStringLiteral("south"), QStringLiteral("pw"), true);
  auto* group = VardokUsersAndGroups->UserGroups()->AddClassToCollection<TVClass_UserGroup>();
  EXPECT_TRUE(group->AddUserRef(north->GUID()));
  // A user can be in a group once: the second call changes nothing and reports that by returning
  // false.
  EXPECT_FALSE(group->AddUserRef(north->GUID()));

  auto r = TVClass_UserRestrictions::CreateRoot();
  EXPECT_TRUE(r->GetWebUserAllowed(QStringLiteral("unknown")));
  r->SetRestrictionsEnabled(true);
  EXPECT_FALSE(r->GetWebUserAllowed(QStringLiteral("north")));  // on, both lists empty
  // Groups and users are referenced by GUID, so renaming one does not break a restriction. The
  // question itself is asked with a login name, again without regard to case.
  r->UserGroupRefs()->AddString(group->GUID());
  EXPECT_TRUE(r->GetWebUserAllowed(QStringLiteral("NORTH")));
  EXPECT_FALSE(r->GetWebUserAllowed(QStringLiteral("south")));
  // A user passes through either list: "north" is allowed through the group and "south" through
  // the direct reference.
  r->SingleUserRefs()->AddString(south->GUID());
  EXPECT_TRUE(r->GetWebUserAllowed(QStringLiteral("south")));
  // A group deleted after the restriction was loaded refuses everyone.
  VardokUsersAndGroups->UserGroups()->FreeAll();
  // One reference to a group that no longer exists is enough to refuse "south", although that user
  // is listed directly. The rule chooses refusal when the restriction cannot be fully evaluated.
  EXPECT_FALSE(r->GetWebUserAllowed(QStringLiteral("south")));
  // Drops the reference to the deleted group. The direct reference to "south" still points to a
  // known user, so it stays and counts again.
  r->RemoveUnknownRefs();
  EXPECT_EQ(r->UserGroupRefs()->StringCount(), 0);
  EXPECT_TRUE(r->GetWebUserAllowed(QStringLiteral("south")));
}

// Some methods have no restriction of their own and are judged by that of another method. Here 36
// also decides for 37 and 40, and 18 decides for 19, while 38 stays available.
TEST_F(ServiceConfigTest, MethodRestrictionsFollowTheirAliasesOneStep) {
  CreateUsersAndGroups();
  CreateMethodRestrictions();
  VardokMethodRestrictions->AddMissingRestrictions();
  EXPECT_EQ(VardokMethodRestrictions->MethodRestrictions()->Count(), 74);
  // Web login is off and the password empty for this user. MethodAvailable goes by the desktop
  // login instead, and "DESK" finds "desk".
  TVClass_User* user = AddUser(QStringLiteral("desk"), QString(), false);
  VardokMethodRestrictions->MethodRestrictions()->FindRestriction(36)->UserRestrictions()->SetRestrictionsEnabled(true);
  auto* r18 = VardokMethodRestrictions->MethodRestrictions()->FindRestriction(18);
  // FindRestriction returns null when the list has no entry for a method, even after
  // AddMissingRestrictions. The entry is then made by hand, after the count of 74 has been
  // checked, so that the count is not affected.
  if (!r18) {
    r18 = VardokMethodRestrictions->MethodRestrictions()->AddClassToCollection<TVClass_MethodRestriction>();
    r18->SetMethodIdent(18);
  }
  r18->UserRestrictions()->SetRestrictionsEnabled(true);
  r18->UserRestrictions()->SingleUserRefs()->AddString(user->GUID());
  struct Case {
    qint32 method;
    bool available;
  };
  // Method 36 is restricted with empty lists, so it refuses everyone, and 37 and 40 with it.
  // Method 19 is open to "DESK" through the reference on 18, and the check after the loop shows
  // that another login is refused.
  for (const Case c : {Case{36, false}, Case{37, false}, Case{40, false}, Case{38, true}, Case{19, true}, Case{11, true}})
    EXPECT_EQ(VardokMethodRestrictions->MethodAvailable(c.method, QStringLiteral("DESK")), c.available) << c.method;
  EXPECT_FALSE(VardokMethodRestrictions->MethodAvailable(19, QStringLiteral("other")));
  QStringList told;
  // The handler writes into a local list. FreeMethodRestrictions at the end removes the object
  // holding the handler while that list still exists.
  VardokMethodRestrictions->FRestrictionMessageEvent = [&told](const QString& m) { told << m; };
  VardokMethodRestrictions->MethodAvailableFeedbackMessage(36);
  VardokMethodRestrictions->MethodAvailableFeedbackMessage(37);
  EXPECT_EQ(told.size(), 1);
  // The fixture does not free the method restrictions, so a test that creates them has to do it.
  FreeMethodRestrictions();
}

// Names in a token are compared exactly, so "north" does not open "North". A pool listed without
// layouts permits none of them, and a pool that is not listed permits nothing.
TEST_F(ServiceConfigTest, PermissionTokenChecksAreExact) {
  auto token = TVClass_Permission_Token::CreateRoot();
  auto* pool = token->Permission_Datapools()->AddClassToCollection<TVClass_Permission_Datapool>();
  pool->SetName(QStringLiteral("North"));
  pool->Layouts()->AddString(QStringLiteral("Log"));
  auto* empty = token->Permission_Datapools()->AddClassToCollection<TVClass_Permission_Datapool>();
  empty->SetName(QStringLiteral("South"));
  EXPECT_TRUE(token->WebSiteAvailable(QStringLiteral("North")));
  EXPECT_FALSE(token->WebSiteAvailable(QStringLiteral("north")));
  EXPECT_TRUE(token->LayoutAvailable(QStringLiteral("North"), QStringLiteral("Log")));
  EXPECT_FALSE(token->LayoutAvailable(QStringLiteral("South"), QStringLiteral("Log")));
  EXPECT_FALSE(token->LayoutAvailable(QStringLiteral("West"), QStringLiteral("Log")));

  auto back = TVClass_Permission_Token::CreateRoot();
  // The token travels as JSON text between issuing and checking, so the permissions must survive
  // the way out and back in.
  back->LoadFromClassJSONString(token->SaveToClassJSONString());
  EXPECT_TRUE(back->LayoutAvailable(QStringLiteral("North"), QStringLiteral("Log")));
  EXPECT_TRUE(token->SaveToClassJSONString().contains(QStringLiteral("\"Permission_Token\"")));
}

// BuildPermissionToken evaluates the restrictions once for a login and writes the result into the
// token. "guest" is no known user and gets what is unrestricted, while "north" also gets what
// names it.
TEST_F(ServiceConfigTest, LoginTokensListWhatTheUserMayUse) {
  CreateUsersAndGroups();
  TVClass_User* north = AddUser(QStringLiteral("north"), QStringLiteral("pw"), true);
  auto service = TVClass_VardokService::CreateRoot();
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  auto* open = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  open->SetName(QStringLiteral("Open"));
  auto* closed = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  closed->SetName(QStringLiteral("Closed"));
  closed->UserRestrictions()->SetRestrictionsEnabled(true);
  closed->UserRestrictions()->SingleUserRefs()->AddString(north->GUID());
  // Restrictions are on with both lists empty, which refuses everybody. That is why "SetData" is
  // absent from the endpoints expected below.
  config->HTTP_Endpoints()->HTTP_Endpoint_SetData()->UserRestrictions()->SetRestrictionsEnabled(true);
  // Raw-data sets: "Wells" for everyone, "Levels" for north only.
  TVClass_HTTP_DataPublications* published = config->DataPublisher()->HTTP_DataPublications();
  published->AddClassToCollection<TVClass_PublicationElementSQLExecute>()->SetName(QStringLiteral("Wells"));
  auto* levels = published->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
  levels->SetName(QStringLiteral("Levels"));
  levels->GetUserRestrictions()->SetRestrictionsEnabled(true);
  levels->GetUserRestrictions()->SingleUserRefs()->AddString(north->GUID());

  auto token = TVClass_Permission_Token::CreateRoot();
  token->LoadFromClassJSONString(service->BuildPermissionToken(QStringLiteral("guest")));
  EXPECT_TRUE(token->WebSiteAvailable(QStringLiteral("Open")));
  EXPECT_FALSE(token->WebSiteAvailable(QStringLiteral("Closed")));
  EXPECT_EQ(token->Permission_Endpoints()->Strings(), QStringList({QStringLiteral("GetData"), QStringLiteral("NewData")}));
  EXPECT_EQ(token->Permission_RawDataSets()->Strings(), QStringList{QStringLiteral("Wells")});
  // The same token object is loaded a second time. Loading replaces the earlier content, otherwise
  // "Wells" would appear twice in the list checked below.
  token->LoadFromClassJSONString(service->BuildPermissionToken(QStringLiteral("north")));
  EXPECT_TRUE(token->WebSiteAvailable(QStringLiteral("Closed")));
  EXPECT_EQ(token->Permission_RawDataSets()->Strings(), QStringList({QStringLiteral("Wells"), QStringLiteral("Levels")}));
  EXPECT_EQ(token->UserDisplayName(), QStringLiteral("User north"));
}

TEST_F(ServiceConfigTest, DataRequestsNeedATokenThatListsTheirPool) {
  auto service = TVClass_VardokService::CreateRoot();
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>()->SetName(QStringLiteral("Open"));
  // The order of adding matters: PORTAL counts pools from 1, so PORTAL=1 means "Open" and PORTAL=2
  // means "Closed".
  config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>()->SetName(QStringLiteral("Closed"));
  // Every endpoint and the data set, but only the pool "Open".
  auto token = TVClass_Permission_Token::CreateRoot();
  token->Permission_Datapools()->AddClassToCollection<TVClass_Permission_Datapool>()->SetName(QStringLiteral("Open"));
  token->Permission_RawDataSets()->AddString(QStringLiteral("Wells"));
  for (const char* endpoint : {"GetData", "SetData", "NewData"})
    token->Permission_Endpoints()->AddString(QLatin1String(endpoint));
  const QString text = token->SaveToClassJSONString();
  // Maps, the object layer and system data read the pool's database just as data requests do.
  for (const TVardokHTTPRequestType type : {hrt_GetData, hrt_SetData, hrt_NewData, hrt_RawData, hrt_GetMap,
                                            hrt_GetMaps, hrt_GetMapThumb, hrt_GetAutoMap, hrt_SystemData}) {
    // Each of the 9 request types is tried with 4 ways to name a pool, by name and by number,
    // permitted and not. A type that forgot to check the pool would be seen in the two cases for
    // "Closed".
    for (const auto& [fields, permitted] :
         {std::pair{QStringList{u"POOL=Open"_qs}, true}, {QStringList{u"PORTAL=1"_qs}, true},
          {QStringList{u"POOL=Closed"_qs}, false}, {QStringList{u"PORTAL=2"_qs}, false}}) {
      TVardokWebRequest request;
      request.QueryFieldsRef() = fields;
      // Added to each request so that a raw data request names a set the token lists. The pool
      // then remains the one thing that can decide the answer.
      request.QueryFieldsRef() << u"RequestData=Wells"_qs;
      // The fields are complete before the parameters are created from the request, because the
      // pool is resolved from them.
      auto params = service->CreateRequestParams(request, false);
      EXPECT_EQ(service->CheckPermissionToken(text, type, request, *params), permitted)
          << type << " " << fields.join(u' ').toStdString();
    }
  }
}

// Two questions are asked about each request: whether it touches something restricted and so needs
// a token at all, and whether a given token would let it through. The table gives both answers.
TEST_F(ServiceConfigTest, PortalRequestsOfARestrictedPoolOrLayoutNeedATokenThatListsThem) {
  auto service = TVClass_VardokService::CreateRoot();
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  auto* open = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  open->SetName(QStringLiteral("Open"));
  for (const char* name : {"Site", "Inner"}) {
    auto* layout = open->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    layout->SetURLName(QLatin1String(name));
  }
  // "Site" is the start layout, so a request that names just the pool is judged by it. That is why
  // POOL=Open without LAYOUT counts as unrestricted and is permitted.
  open->Layouts()->FindByURLName(QStringLiteral("Site"), false)->SetIsStartLayout(true);
  open->Layouts()->FindByURLName(QStringLiteral("Inner"), false)->UserRestrictions()->SetRestrictionsEnabled(true);
  auto* closed = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  closed->SetName(QStringLiteral("Closed"));
  // The pool itself is restricted, and this reaches to whatever is asked of it: its layouts,
  // reports and documents need a token whether or not they carry restrictions of their own.
  closed->UserRestrictions()->SetRestrictionsEnabled(true);
  // A token that lists the pool "Open" with its layout "Site" only.
  auto token = TVClass_Permission_Token::CreateRoot();
  auto* permitted = token->Permission_Datapools()->AddClassToCollection<TVClass_Permission_Datapool>();
  // The layout list of the token matters as much as the pool: "Inner" is refused although "Open"
  // is listed.
  permitted->SetName(QStringLiteral("Open"));
  permitted->Layouts()->AddString(QStringLiteral("Site"));
  const QString text = token->SaveToClassJSONString();
  struct Case {
    TVardokHTTPRequestType type;
    QStringList fields;
    bool restricted, permitted;
  } cases[] = {
      {hrt_GetImage, {u"POOL=Open"_qs, u"LAYOUT=Site"_qs}, false, true},
      {hrt_GetImage, {u"POOL=Open"_qs}, false, true},
      {hrt_GetImage, {u"POOL=Open"_qs, u"LAYOUT=inner"_qs}, true, false},
      {hrt_GetPortalData, {u"POOL=Open"_qs, u"LAYOUT=Inner"_qs}, true, false},
      {hrt_GetPortalReport, {u"POOL=Open"_qs, u"LAYOUTLIST=Inner"_qs}, true, false},
      {hrt_GetPortalReport, {u"POOL=Open"_qs, u"LAYOUTLIST=Site"_qs}, false, true},
      {hrt_ShowDocument, {u"POOL=Open"_qs, u"DOCUMENT=Plan"_qs}, false, true},
      // An unknown layout is left to the handler, which reports it.
      {hrt_GetImage, {u"POOL=Open"_qs, u"LAYOUT=Nothing"_qs}, false, true},
      {hrt_GetImage, {u"POOL=Closed"_qs, u"LAYOUT=Site"_qs}, true, false},
      {hrt_GetPortalData, {u"PORTAL=2"_qs}, true, false},
      {hrt_GetPortalReport, {u"POOL=Closed"_qs, u"LAYOUTLIST=Wells"_qs}, true, false},
      {hrt_ShowDocument, {u"POOL=Closed"_qs, u"DOCUMENT=Plan"_qs}, true, false},
      // A page's image is fetched by the random name its page gave out, without a token.
      {hrt_GetPortalFile, {u"POOL=Closed"_qs, u"FILE=VARDOK_0.png"_qs}, false, false},
      // Without a pool nothing is read; the handler reports the missing pool.
      {hrt_GetImage, {u"LAYOUT=Site"_qs}, false, true},
  };
  for (const Case& c : cases) {
    TVardokWebRequest request;
    request.QueryFieldsRef() = c.fields;
    // Portal data and report requests are created with true as the second argument, the other
    // types with false.
    auto params = service->CreateRequestParams(request, c.type == hrt_GetPortalData || c.type == hrt_GetPortalReport);
    const std::string what = std::to_string(c.type) + " " + c.fields.join(u' ').toStdString();
    EXPECT_EQ(service->PortalRequestRestricted(c.type, request, *params), c.restricted) << what;
    // For hrt_GetPortalFile the last value in the table is not evaluated, since that type is not
    // decided by a token.
    if (c.type != hrt_GetPortalFile) {
      EXPECT_EQ(service->CheckPermissionToken(text, c.type, request, *params), c.permitted) << what;
    }
  }
}

TEST_F(ServiceConfigTest, TheObjectIdSecretIsMadeOnceForItsOwnerAndADamagedOneIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("VardokService.idsecret"));
  // The first call finds no file, so it makes a secret of the requested length and stores it.
  // Later calls with the same name must return these bytes.
  const QByteArray made = OwnerOnlySecret(file, 32);
  EXPECT_EQ(made.size(), 32);
  // Qt reports the rights of the current user in addition to those of the owner. They are masked
  // out so that exactly read and write for the owner remain to be compared.
  EXPECT_EQ(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(OwnerOnlySecret(file, 32), made);
  // Opened up by someone, it is restricted again when read.
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  // The content is still right, so the secret is kept and just the permissions are repaired as
  // part of reading.
  EXPECT_EQ(OwnerOnlySecret(file, 32), made);
  EXPECT_FALSE(QFileInfo(file).permissions() & QFileDevice::ReadOther);
  EXPECT_NE(OwnerOnlySecret(dir.filePath(QStringLiteral("other")), 32), made);
  // A short or long file is not replaced by a new secret.
  for (const QByteArray& damaged : {made.left(31), made + 'x', QByteArray()}) {
    // The three variants have 31, 33 and 0 bytes instead of 32. An empty file is thus treated as
    // damaged and not as missing.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
    f.close();
    // Making a new secret here would silently invalidate the object ids given out under the old
    // one. The call raises an error instead, and the check below shows that the file keeps its
    // content.
    EXPECT_THROW(OwnerOnlySecret(file, 32), EVardokError) << damaged.size();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), damaged);
  }
}

// Links written by portal pages and requests that come back through them must use the same key, or
// an id would decode to something else. The test encodes an id as a link does and reads it through
// a request.
TEST_F(ServiceConfigTest, PortalLinksAndPortalRequestsShareTheRunsObjectIdKey) {
  auto service = TVClass_VardokService::CreateRoot();
  THTTP_DataHelper* helper = service->GetHTTP_Server()->DataHelper();
  ASSERT_NE(helper, nullptr);
  // The key is drawn at random, never 0, and the links of the portal pages take it.
  EXPECT_NE(helper->CurrentCryptKey(), 0);
  EXPECT_EQ(PortalLinkObjectIDKey(), helper->CurrentCryptKey());
  const QString id = QStringLiteral("AB12CD0017000000");
  const QString linked = EncodeWebObjectID(id, PortalLinkObjectIDKey());
  TVardokWebRequest request;
  request.QueryFieldsRef() = QStringList{QStringLiteral("ObjectID1=") + linked};
  auto params = service->CreateRequestParams(request, true);
  // CreateRequestParams returns a more general type. With true as its second argument the object
  // behind it is a TRequestParams, which is needed for the INI text.
  auto* portal = dynamic_cast<TRequestParams*>(params.get());
  ASSERT_NE(portal, nullptr);
  // The id a link handed out comes back decoded in the request's object list.
  const QString ini = portal->ToCOMIniParameterString(QStringLiteral("GetMap"), QStringLiteral("http://h"));
  EXPECT_TRUE(ini.contains(QStringLiteral("[Objects]\r\nObjectID1=") + id + QStringLiteral("\r\n"))) << ini.toStdString();
  // A key fixed later (the next run) is the links' key as well.
  helper->SetCurrentCryptKey(quint16(helper->CurrentCryptKey() ^ 0x5A5A));
  // An exclusive or with a constant other than 0 changes the key in any case, so links that still
  // held the old key would fail this comparison.
  EXPECT_EQ(PortalLinkObjectIDKey(), helper->CurrentCryptKey());
}

// ---- request parameters and history ----------------------------------------------------------

class RequestParamsTest : public ServiceConfigTest {
 protected:
  // Builds a request from "name=value" lines. The callers keep the result in a variable that
  // outlives the TRequestParams made from it.
  TVardokWebRequest Request(const QStringList& fields) {
    TVardokWebRequest r;
    r.QueryFieldsRef() = fields;
    return r;
  }
  // These tests work on a configuration alone, without a service, and start with no pools.
  std::unique_ptr<TVClass_HTTP_ServerConfig> config = TVClass_HTTP_ServerConfig::CreateRoot();
};

TEST_F(RequestParamsTest, NumbersAndTypesWithTheirDefaults) {
  // Each case sets one field and checks all values, so a field that disturbs another is noticed.
  // Numbers outside the accepted range fall back to the default instead of being moved to the
  // nearest limit: Resolution=6000 gives 1000, as 150 does. Field names and image types are read
  // without regard to case.
  struct Case {
    const char* field;
    qint32 resolution, imageType, page, scale;
    const char* contentType;
  };
  const Case cases[] = {
      {"Resolution=150", 1000, 12, 1, 100, "image/png"},
      {"Resolution=200", 200, 12, 1, 100, "image/png"},
      {"Resolution=6000", 1000, 12, 1, 100, "image/png"},
      {"ImageType=jpg", 1000, 2, 1, 100, "image/jpg"},
      {"ImageType=3", 1000, 12, 1, 100, "image/png"},
      {"ImageType=21", 1000, 21, 1, 100, "image/emf"},
      {"imagetype=PDF", 1000, 41, 1, 100, "application/pdf"},
      {"PageNumber=0", 1000, 12, 1, 100, "image/png"},
      {"PageNumber=3", 1000, 12, 3, 100, "image/png"},
      {"Scale=x", 1000, 12, 1, 100, "image/png"},
      {"Scale=250", 1000, 12, 1, 250, "image/png"},
  };
  for (const Case& c : cases) {
    const TVardokWebRequest r = Request({QString::fromLatin1(c.field)});
    TRequestParams p(r, *config);
    EXPECT_EQ(p.Resolution(), c.resolution) << c.field;
    EXPECT_EQ(p.ImageType(), c.imageType) << c.field;
    EXPECT_EQ(p.PageNumber(), c.page) << c.field;
    EXPECT_EQ(p.Scale(), c.scale) << c.field;
    EXPECT_EQ(p.ImageContentType(), QString::fromLatin1(c.contentType)) << c.field;
  }
  // "true" in either case and "1" switch the flag on. Another word such as "yes" counts as off and
  // raises no error.
  for (const auto& [value, expected] : {std::pair{"true", true}, {"TRUE", true}, {"1", true}, {"yes", false}}) {
    const TVardokWebRequest r = Request({QStringLiteral("PageCountOnly=") + QLatin1String(value)});
    EXPECT_EQ(TRequestParams(r, *config).PageCountOnly(), expected) << value;
  }
}

TEST_F(RequestParamsTest, PoolResolution) {
  config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>()->SetName(QStringLiteral("North"));
  struct Case {
    QStringList fields;
    const char* pool;   // expected pool, empty for none
    int error;          // expected message id, 0 for none
  };
  // With one pool configured, a request that names none gets that pool. PORTAL must lie between 1
  // and the number of pools, so 0, -1 and 2 are errors, and a pool name must match in case.
  const Case oneCases[] = {
      {{}, "North", 0},
      {{QStringLiteral("PORTAL=1")}, "North", 0},
      {{QStringLiteral("PORTAL=2")}, "", 8146},
      {{QStringLiteral("PORTAL=0")}, "", 8146},
      {{QStringLiteral("PORTAL=-1")}, "", 8146},
      {{QStringLiteral("POOL=North")}, "North", 0},
      {{QStringLiteral("POOL=north")}, "", 8146},
  };
  for (const Case& c : oneCases) {
    const TVardokWebRequest r = Request(c.fields);
    TRequestParams p(r, *config);
    if (c.error) {
      try {
        p.PreparePoolInfo(false);
        // A missing error is recorded without leaving the loop, so the remaining cases still run.
        ADD_FAILURE() << c.fields.join(QLatin1Char('&')).toStdString();
      } catch (const EVardokError& e) {
        EXPECT_EQ(e.VDError(), c.error);
        EXPECT_EQ(e.ErrorCategorie(), EC_WebService_URL_Error);
        // Taking the first field is possible because the cases that expect an error have one. The
        // message must name the number that was asked for.
        if (c.fields.first() == QStringLiteral("PORTAL=2")) { EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1Char('2'))); }
      }
    } else {
      p.PreparePoolInfo(false);
      EXPECT_EQ(p.PoolName(), QString::fromLatin1(c.pool));
    }
  }
  config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>()->SetName(QStringLiteral("South"));
  const TVardokWebRequest none = Request({});
  TRequestParams p(none, *config);
  // With two pools there is no obvious choice any more. No error is raised at this point, and
  // WebSiteInfoOK tells the caller that no pool was found.
  p.PreparePoolInfo(false);
  EXPECT_FALSE(p.WebSiteInfoOK());
}

TEST_F(RequestParamsTest, LayoutsComeFromThePoolAndNeverFromOutsideItsRoot) {
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  // Layout names are looked up as files below this folder, so LAYOUT=Site leads to north/Site.vlo.
  // The file outside.vlo is placed beside the folder to be a real target for the attempts to leave
  // it.
  pool->SetDatapoolRoot(dir.filePath(QStringLiteral("north")));
  // A layout file begins with a layout's header; "Plain.vlo" is no layout.
  TVardokStream header;
  TSWriter(header).WriteStreamHeader(STMIdf_CADSHB, 3000);
  WriteFile(dir.filePath(QStringLiteral("north/Site.vlo")), header.Data());
  WriteFile(dir.filePath(QStringLiteral("north/Plain.vlo")), "x");
  WriteFile(dir.filePath(QStringLiteral("outside.vlo")), "x");
  const TVardokWebRequest site = Request({QStringLiteral("LAYOUT=Site")});
  {
    TRequestParams p(site, *config);
    p.PreparePoolInfo(true);
    EXPECT_EQ(p.Layout()->URLName(), QStringLiteral("Site"));
    // Met, not yet one of the pool's: only a request that was let through adds it.
    EXPECT_EQ(pool->Layouts()->Count(), 0);
    // Finding a layout file and adding it to the pool are separate steps. Until this call the
    // found layout belongs to the request alone.
    p.PublishMetPoolFile();
    EXPECT_EQ(pool->Layouts()->Count(), 1);
  }
  {
    TRequestParams p(site, *config);
    p.PreparePoolInfo(true);
    EXPECT_EQ(p.Layout(), pool->Layouts()->Layout(0));  // found configured the second time
    // The layout is configured by now, so publishing must not add it a second time.
    p.PublishMetPoolFile();
    EXPECT_EQ(pool->Layouts()->Count(), 1);
  }
  {
    const TVardokWebRequest plain = Request({QStringLiteral("LAYOUT=Plain")});
    // The name leads to an existing file, so Layout() returns an object for it. The missing header
    // is noticed when publishing, and the pool's list stays at one entry.
    TRequestParams p(plain, *config);
    p.PreparePoolInfo(true);
    EXPECT_EQ(p.Layout()->URLName(), QStringLiteral("Plain"));
    p.PublishMetPoolFile();
    EXPECT_EQ(pool->Layouts()->Count(), 1);  // no layout file: never one of the pool's
  }
  // A link inside the root that leads out of it is not followed.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside.vlo")), dir.filePath(QStringLiteral("north/Linked.vlo"))));
  // The values try to go up by a plain and an encoded path, by an absolute path, by a name without
  // a file and by a link that leads outside. They end in the same error 8511, so the answer does
  // not tell which files exist outside the root.
  for (const char* value : {"LAYOUT=../outside", "LAYOUT=..%2Foutside", "LAYOUT=/etc/passwd", "LAYOUT=Missing", "LAYOUT=Linked"}) {
    const TVardokWebRequest r = Request({QString::fromLatin1(value)});
    TRequestParams p(r, *config);
    p.PreparePoolInfo(true);
    try {
      // PreparePoolInfo stands before the try block: the pool is resolved without complaint, and
      // the layout is looked up on the first call of Layout().
      p.Layout();
      ADD_FAILURE() << value;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 8511) << value;
    }
  }
  const TVardokWebRequest empty = Request({});
  TRequestParams p(empty, *config);
  p.PreparePoolInfo(true);
  try {
    p.Layout();
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    // A request without any layout name has its own message, 8510, different from the 8511 for a
    // name that leads to nothing.
    EXPECT_EQ(e.VDError(), 8510);
  }
}

TEST_F(RequestParamsTest, AdditionalLinesAndTheIniText) {
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  pool->SetDBAlias(QStringLiteral("NorthDB"));
  constexpr quint16 key = 0x2345;
  const QString tagged = EncodeWebObjectID(QStringLiteral("AB12CD0001BOR000"), key);
  const TVardokWebRequest r = Request({QStringLiteral("objectid1=AB12CD0002BOR000"), QStringLiteral("OBJECTID2=") + tagged,
                                       QStringLiteral("QueryA=1"), QStringLiteral("QLConfigX=2"),
                                       QStringLiteral("PageNumber=2")});
  TRequestParams p(r, *config);
  // Must be the key the id was encoded with, and it has to be set before ids are decoded.
  p.SetObjectIDKey(key);
  p.PreparePoolInfo(false);
  p.PrepareVardokAdditionalSettings();
  // This list keeps the lines as they were sent, with the spelling of the name and the encoded
  // value. Decoding takes place when the INI text or PortalObjectIDs is asked for.
  EXPECT_EQ(p.VardokObjectIDs(),
            QStringList({QStringLiteral("objectid1=AB12CD0002BOR000"), QStringLiteral("OBJECTID2=") + tagged}));
  EXPECT_TRUE(p.HasVardokQueryParams());
  EXPECT_TRUE(p.HasVardokQuickSettings());
  const QString ini = p.ToCOMIniParameterString(QStringLiteral("GetMap"), QStringLiteral("http://h"));
  EXPECT_TRUE(ini.startsWith(QStringLiteral("[Params]\r\nEXECUTE=GetMap\r\nService=http://h\r\n")));
  EXPECT_TRUE(ini.contains(QStringLiteral("PageNumber=2")));
  EXPECT_TRUE(ini.contains(QStringLiteral("[Database]\r\nName=NorthDB\r\n")));
  // Every spelling of the key is decoded: a raw id is no id, a tagged one its object.
  EXPECT_TRUE(ini.contains(QStringLiteral("[Objects]\r\nobjectid1=\r\nOBJECTID2=AB12CD0001BOR000\r\n"))) << ini.toStdString();
  // The raw id becomes an empty entry and is not removed, so the ids after it keep their
  // positions.
  EXPECT_EQ(p.PortalObjectIDs(), QStringList({QString(), QStringLiteral("AB12CD0001BOR000")}));
}

TEST_F(RequestParamsTest, TheServiceQueryKeepsEachValueWhole) {
  // Record values reach the query through portal links; the portal builds its page links
  // from "ServiceQuery", so a value's "&" or "=" must not start a parameter of its own.
  const QStringList lines{QStringLiteral("LAYOUT=Site"), QString(), QStringLiteral("Name=Sand & Co=1#2"),
                          QStringLiteral("Query1=Q~Param1=a b")};
  const TVardokWebRequest r = Request(lines);
  TRequestParams p(r, *config);
  p.PreparePoolInfo(false);
  const QString query = p.QueryFieldsURLEncoded();
  // A line is divided at its first "=": "Name=Sand & Co=1#2" has the name "Name" and the value
  // "Sand & Co=1#2". Within the value the space, "&", "=" and "#" become %20, %26, %3D and %23,
  // while "~" stays. The empty line is left out and produces no "&&".
  EXPECT_EQ(query, QStringLiteral("LAYOUT=Site&Name=Sand%20%26%20Co%3D1%232&Query1=Q~Param1%3Da%20b"));
  // Decoding must give the original lines again, apart from the empty one, which shows that no
  // value was cut or split.
  EXPECT_EQ(DecodeQueryLines(query.toUtf8()),
            (QStringList{lines[0], lines[2], lines[3]}));
  EXPECT_TRUE(p.ToCOMIniParameterString(QStringLiteral("GetMap"), QStringLiteral("http://h"))
                  .contains(QStringLiteral("\r\nServiceQuery=") + query + QStringLiteral("\r\n")));
}

TEST_F(ServiceConfigTest, RequestHistoryNeverExceeds1001Items) {
  auto history = TVClass_HTTP_RequestHistory::CreateRoot();
  std::vector<TVClass_HTTP_RequestHistory::TEntry> entries;
  // 1005 requests go into a history of at most 1001 items, so the first four are dropped and "/r4"
  // becomes the oldest. The entries are collected in order to finish some of them again later.
  for (int i = 0; i < 1005; ++i) {
    const auto entry = history->AddStartingRequest(QStringLiteral("/r%1").arg(i), QStringLiteral("P=%1").arg(i), i);
    entries.push_back(entry);
    history->RegisterSuccessfullRequest(entry);
    EXPECT_LE(history->ItemCount(), 1001);
  }
  TVClass_HTTP_RequestHistoryItems* items = history->HTTP_RequestHistoryItems();
  EXPECT_EQ(history->ItemCount(), 1001);
  EXPECT_EQ(items->Item(0)->RequestName(), QStringLiteral("/r4"));
  // The newest item as a new request's: its name, parameters, number and times.
  const TVClass_HTTP_RequestHistoryItem* last = items->Item(1000);
  EXPECT_EQ(last->RequestName(), QStringLiteral("/r1004"));
  EXPECT_EQ(last->ParamInfo(), QStringLiteral("P=1004"));
  EXPECT_EQ(last->HashCode(), 1004);
  EXPECT_GE(last->FinishTime(), last->StartTime());
  EXPECT_FALSE(last->FRunning);

  // The items of dropped requests stand for later requests now: a finish of an earlier
  // request, late or twice, touches none of them.
  auto* running = history->AddStartingRequest(QStringLiteral("/running"), QString(), 1).Item;
  // After "/running" was added the list begins with "/r5", so index 996 is "/r1001". That request
  // took over the item of "/r0", whose entry is finished once more in the next line. If an entry
  // were recognised by its item alone, this finish time would change.
  const double finished = items->Item(996)->FinishTime();
  for (int i = 0; i < 5; ++i) history->RegisterSuccessfullRequest(entries[size_t(i)]);
  EXPECT_EQ(items->Item(996)->FinishTime(), finished);
  EXPECT_TRUE(running->FRunning);
  EXPECT_EQ(running->FinishTime(), 0);
  EXPECT_EQ(running->Duration(), 0);
  EXPECT_EQ(history->ItemCount(), 1001);

  // A running oldest item is dropped, never taken for another request.
  auto fresh = TVClass_HTTP_RequestHistory::CreateRoot();
  // This request is not finished before 1001 others follow. That makes 1002 in all, so the oldest
  // has to leave although it is still running.
  const auto oldest = fresh->AddStartingRequest(QStringLiteral("/slow"), QString(), 0);
  for (int i = 1; i <= 1001; ++i) fresh->RegisterSuccessfullRequest(fresh->AddStartingRequest(QStringLiteral("/q"), QString(), i));
  EXPECT_EQ(fresh->ItemCount(), 1001);
  EXPECT_NE(fresh->HTTP_RequestHistoryItems()->Item(0)->RequestName(), QStringLiteral("/slow"));
  fresh->RegisterSuccessfullRequest(oldest);  // dropped: nothing happens

  // Marking the history as transmitted removes the finished items. The running one stays, because
  // its end has yet to be reported.
  history->SetTransmitted(true);
  ASSERT_EQ(history->ItemCount(), 1);
  EXPECT_EQ(items->Item(0), running);
  EXPECT_TRUE(history->Transmitted());

  // A full history takes its oldest finished items again round and round: it is listed,
  // saved and finished from the oldest on as if every item had moved, and a running item
  // that has come round to be the oldest is dropped.
  auto ring = TVClass_HTTP_RequestHistory::CreateRoot();
  // Starts a request whose name carries its number, so the order of the list can be read from the
  // names.
  const auto start = [&ring](int AName) {
    return ring->AddStartingRequest(QStringLiteral("/n%1").arg(AName), QString(), AName);
  };
  // 1011 requests go 10 beyond the capacity, so the oldest item is "/n10" and the start of the
  // list no longer coincides with the first item that was made.
  for (int i = 0; i < 1011; ++i) ring->RegisterSuccessfullRequest(start(i));
  const auto held = start(1011);  // stays running
  std::vector<TVClass_HTTP_RequestHistory::TEntry> open;
  for (int i = 1012; i < 1015; ++i) open.push_back(start(i));
  // Finishes the three in the reverse order of their start. The position in the list goes by the
  // start, so this must not rearrange them.
  for (auto it = open.rbegin(); it != open.rend(); ++it) ring->RegisterSuccessfullRequest(*it);
  // 2011 requests have now been started, and the last 1001 of them remain, "/n1010" to "/n2010".
  // The held request "/n1011" is therefore at index 1, just before it would be dropped, and the
  // three finished in reverse are at 2 to 4.
  for (int i = 1015; i < 2011; ++i) ring->RegisterSuccessfullRequest(start(i));
  const auto names = [](TVClass_HTTP_RequestHistory& AHistory) {
    QStringList listed;
    const TVClass_HTTP_RequestHistoryItems* in = AHistory.HTTP_RequestHistoryItems();
    for (qint32 i = 0; i < in->Count(); ++i) listed << in->Item(i)->RequestName();
    return listed;
  };
  QStringList expected;
  for (int i = 1010; i < 2011; ++i) expected << QStringLiteral("/n%1").arg(i);
  EXPECT_EQ(names(*ring), expected);
  EXPECT_TRUE(ring->HTTP_RequestHistoryItems()->Item(1)->FRunning);
  for (qint32 i = 2; i < 5; ++i) EXPECT_FALSE(ring->HTTP_RequestHistoryItems()->Item(i)->FRunning) << i;
  // Saved after more turns of the ring: the stored list is in order too.
  for (int i = 2011; i < 2111; ++i) ring->RegisterSuccessfullRequest(start(i));
  // 100 more requests have moved the window to "/n1110" up to "/n2110". The stored form is loaded
  // into a new history, which knows nothing of the ring and shows the order in which the items
  // were written.
  auto read = TVClass_HTTP_RequestHistory::CreateRoot();
  TVardokStream saved(ring->SaveToBytes());
  read->LoadVardokClassFromStream(saved);
  expected.clear();
  for (int i = 1110; i < 2111; ++i) expected << QStringLiteral("/n%1").arg(i);
  EXPECT_EQ(names(*read), expected);
  EXPECT_EQ(names(*ring), expected);
  ring->RegisterSuccessfullRequest(held);  // long dropped: nothing happens
  EXPECT_EQ(ring->ItemCount(), 1001);
}

// A request's query lines are recorded as the request holds them and become the masked
// parameter text when the history is read: on the item, in the stored form, and after the
// item was taken again for a later request.
TEST_F(ServiceConfigTest, RequestHistoryRecordsMaskedQueryLines) {
  auto history = TVClass_HTTP_RequestHistory::CreateRoot();
  QStringList lines{QStringLiteral("POOL=P1"), QStringLiteral("token=secret-1"), QStringLiteral("Flag")};
  // Here the query lines are passed as a list, unlike the finished text in the test before.
  // Masking is left until the text is read, so recording a request stays cheap.
  const auto entry = history->AddStartingRequest(QStringLiteral("/api/GetProjects"), lines, 7);
  lines[0] = QStringLiteral("POOL=changed");  // the request's own list changes afterwards
  // The value of "token" is replaced by three asterisks, a line without "=" is kept as it is, and
  // each line ends with a line break.
  const QString masked = QStringLiteral("POOL=P1\r\ntoken=***\r\nFlag\r\n");
  EXPECT_EQ(entry.Item->RequestName(), QStringLiteral("/api/GetProjects"));
  EXPECT_EQ(entry.Item->ParamInfo(), masked);
  history->RegisterSuccessfullRequest(entry);
  const auto read = [](TVClass_HTTP_RequestHistory& AHistory) {
    auto back = TVClass_HTTP_RequestHistory::CreateRoot();
    TVardokStream saved(AHistory.SaveToBytes());
    back->LoadVardokClassFromStream(saved);
    return back;
  };
  auto back = read(*history);
  ASSERT_EQ(back->ItemCount(), 1);
  EXPECT_EQ(back->HTTP_RequestHistoryItems()->Item(0)->RequestName(), QStringLiteral("/api/GetProjects"));
  EXPECT_EQ(back->HTTP_RequestHistoryItems()->Item(0)->ParamInfo(), masked);
  // The stored bytes are read as UTF-16 text, at two bytes for a unit, to see that the masked
  // value is not written out next to its mask.
  EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t*>(history->SaveToBytes().constData()),
                                  history->SaveToBytes().size() / 2)
                   .contains(QStringLiteral("secret-1")));
  // A full ring takes the oldest finished item for the next request: it tells the new one.
  for (int i = 0; i < TVClass_HTTP_RequestHistory::MaxItems; ++i)
    history->RegisterSuccessfullRequest(history->AddStartingRequest(QStringLiteral("/n"), QStringList(), i));
  // The first request and MaxItems more have filled the history, so its item is the oldest
  // finished one and is taken for "/again". From here on entry.Item points to the data of the new
  // request.
  const auto again = history->AddStartingRequest(QStringLiteral("/again"), QStringList{QStringLiteral("password=pw")}, 9);
  EXPECT_EQ(again.Item, entry.Item);
  back = read(*history);
  const TVClass_HTTP_RequestHistoryItem* last = back->HTTP_RequestHistoryItems()->Item(back->ItemCount() - 1);
  EXPECT_EQ(last->RequestName(), QStringLiteral("/again"));
  EXPECT_EQ(last->ParamInfo(), QStringLiteral("password=***\r\n"));
  // The oldest item is now one of the "/n" requests, which had no query lines, and its parameter
  // text must be empty.
  EXPECT_EQ(back->HTTP_RequestHistoryItems()->Item(0)->ParamInfo(), QString());
}

// Three messages are collected, one by AddString and two by AddItems. Marking the stack as
// transmitted empties it, and the next message takes the mark away again, so new messages are
// recognised as not yet sent.
TEST_F(ServiceConfigTest, MessageStackClearsWhenTransmitted) {
  auto stack = TVClass_MessageStack::CreateRoot();
  stack->AddString(QStringLiteral("SELECT 1"));
  stack->AddItems({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(stack->MessagesCopy().size(), 3);
  stack->SetTransmitted(true);
  EXPECT_TRUE(stack->MessagesCopy().isEmpty());
  EXPECT_TRUE(stack->Transmitted());
  stack->AddString(QStringLiteral("x"));
  EXPECT_FALSE(stack->Transmitted());
}

// ---- core start and stop ---------------------------------------------------------------------

TEST_F(ServiceConfigTest, MissingSystemLibraryRaises5032AndStopIsSafeTwice) {
  // The path in the INI file begins with a placeholder for the root folder and ends in NOLIB, a
  // folder that is not created. The error text has to name it.
  WriteFile(dir.filePath(QStringLiteral("VARDOK.INI")), "[System]\r\nSysPath=$%VARDOKROOT$NOLIB\r\n");
  SetVardokCoreProgramDataFolder(dir.path() + QLatin1Char('/'));
  try {
    Start_VardokCore();
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 5032);
    const QString text = QString::fromUtf8(e.what());
    EXPECT_TRUE(text.contains(QStringLiteral("The following directory is required, but could not be found: \r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("NOLIB")));
  }
  EXPECT_FALSE(VardokCoreStarted());
  // A start that failed halfway must still be possible to stop, and a second stop finds nothing
  // left to do. Afterwards the global configuration pointer is null again.
  EXPECT_NO_THROW(Stop_VardokCore());
  EXPECT_NO_THROW(Stop_VardokCore());
  EXPECT_EQ(VardokConfig, nullptr);
}

TEST_F(ServiceConfigTest, CoreStartLoadsInOrderAndCreatesTheFirstAdministratorOnce) {
  // The system library has to be in place before the start, since Start_VardokCore reads its
  // definition files and fails without them.
  WriteEmbeddedSystemLibrary(dir.filePath(QStringLiteral("SYSLIB/")));
  SetVardokCoreProgramDataFolder(dir.path() + QLatin1Char('/'));
  Start_VardokCore();
  EXPECT_TRUE(VardokCoreStarted());
  EXPECT_TRUE(VardokSystemFilesLoaded());
  ASSERT_NE(VardokUsersAndGroups, nullptr);
  // The temporary folder holds no users file, so the start creates one administrator, whose
  // password is written to a file.
  ASSERT_EQ(VardokUsersAndGroups->Users()->Count(), 1);
  const QString passwordFile = FirstAdministratorPasswordFile();
  ASSERT_FALSE(passwordFile.isEmpty());
  EXPECT_FALSE(QFileInfo(passwordFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
  QFile file(passwordFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Takes what follows the first "password: " and trims the line end. If the marker were missing
  // the result would be empty and the login below would fail.
  const QString password = QString::fromUtf8(file.readAll()).section(QStringLiteral("password: "), 1).trimmed();
  EXPECT_TRUE(TVClass_UsersAndGroups::CheckWebUserLogin(QStringLiteral("admin"), password));
  // The file gives the plain password, because a hash would be of no use to the person who has to
  // log in.
  EXPECT_FALSE(IsWebPasswordHash(password));
  ASSERT_NE(VardokMethodRestrictions, nullptr);
  EXPECT_EQ(VardokMethodRestrictions->MethodRestrictions()->Count(), 74);
  EXPECT_NE(GlobalObjectTypeDefinitions(), nullptr);
  EXPECT_NE(VardokDictionaryRegistration, nullptr);
  EXPECT_NE(VardokMeasurementDescription, nullptr);
  EXPECT_NE(VardokHTTP(), nullptr);
  ASSERT_NE(SystemSEP1Filters(), nullptr);
  EXPECT_NE(SystemSEP1Filters()->GetFltr(QStringLiteral("sep1")), nullptr);

  // The step table keeps the system files in their loading order.
  QStringList names;
  // A step name can carry more text after a colon, so the part before it is compared.
  for (const TVardokCoreStep& step : VardokSystemFileSteps()) names << step.Name.section(QLatin1Char(':'), 0, 0);
  const QStringList order = {QStringLiteral("LTPDEF.SYS"), QStringLiteral("DICREG.SYS"), QStringLiteral("MSKREG.SYS"),
                             QStringLiteral("INVDEF.SYS"), QStringLiteral("SONIFLTR.SYS"), QStringLiteral("IMEXFLTR.SYS"),
                             QStringLiteral("PAPERSIZES.SYS"), QStringLiteral("VARDOKUNITCONVERSION.SYS"),
                             QStringLiteral("VARDOKUNITSSYSTEMS.SYS")};
  qsizetype last = -1;
  for (const QString& name : order) {
    // A name that is not found gives -1, which is not greater than the starting value -1, so even
    // a missing first file fails here and not just a wrong order.
    const qsizetype at = names.indexOf(name);
    EXPECT_GT(at, last) << name.toStdString();
    last = at;
  }

  // The reload finds the administrator saved by the first start. It creates no second one and, as
  // no password was made in this run, reports no password file.
  Reload_VardokCore();
  EXPECT_EQ(VardokUsersAndGroups->Users()->Count(), 1);
  EXPECT_TRUE(FirstAdministratorPasswordFile().isEmpty());
  Stop_VardokCore();
  // Stopping must free the global objects and set their pointers to null, because the tests after
  // this one share the process and may start the core again.
  EXPECT_EQ(VardokUsersAndGroups, nullptr);
  EXPECT_EQ(VardokMethodRestrictions, nullptr);
  EXPECT_EQ(GlobalObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(VardokDictionaryRegistration, nullptr);
  EXPECT_EQ(VardokMeasurementDescription, nullptr);
  EXPECT_EQ(VardokHTTP(), nullptr);
  EXPECT_EQ(SystemSEP1Filters(), nullptr);
}

TEST_F(ServiceConfigTest, AMissingDefinitionsFileStopsTheStart) {
  // The folder exists but is empty. The start thus gets past the check for a missing directory and
  // fails on the definition files themselves.
  QDir().mkpath(dir.filePath(QStringLiteral("SYSLIB")));
  SetVardokCoreProgramDataFolder(dir.path() + QLatin1Char('/'));
  EXPECT_THROW(Start_VardokCore(), EVardokError);
  EXPECT_FALSE(VardokCoreStarted());
  EXPECT_NO_THROW(Stop_VardokCore());
}

}  // namespace
