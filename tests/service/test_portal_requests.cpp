// The portal request interface: layout-list and collection reports, images and pages,
// data as far as it reaches, documents, the operation chosen by "EXECUTE", what the service
// lets a request name (no output file, page images only in the pool's temporary folder),
// the page body and template of a layout with web settings, the database list without
// login, the installation values; and the worker's conversions of portal data and
// attachment names.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/link_map.h"
#include "service/config/web_layouts.h"
#include "model/database/database_settings.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/portal_requests.h"
#include "service/request_worker.h"

// Drives the portal request interface in process, with no web server: a request is INI-like text
// that names its operation after EXECUTE, and the answer comes back as a QVariant, a string or an
// image result. The fixture gives each test its own temporary folder, configuration and cleared
// portal state, while class tables and message texts are loaded once for the suite. Tests save
// real layouts, collections or connection settings there, build request text around their paths
// and hand it to Execute, SysInfo or a single Produce method. Outcomes are then read from the
// answer, the message id of a raised EVardokError, the shared GraphicPortalState and the files
// left on disk.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The error the call raises (its message id and text); 0 when it raises none.
quint16 RaisedMessage(const std::function<void()>& f, QString* AText = nullptr) {
  // Only EVardokError is turned into a number; an exception of another type leaves this helper and
  // fails the running test. AText is written in the error case alone, so it keeps its former
  // content when the call succeeds.
  try {
    f();
  } catch (const EVardokError& e) {
    if (AText) *AText = QString::fromUtf8(e.what());
    return e.VDError();
  }
  return 0;
}

// GoogleTest builds a new object of this class for each test, so FDir is a new folder every time
// and is removed after TearDown, when the object is destroyed.
class PortalRequests : public ::testing::Test {
 protected:
  // Class registration must come before any layout is created or loaded. Doing it once per suite
  // is enough because the tables are not changed by the tests.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // A failed ASSERT ends SetUp early, and GoogleTest then skips the test body but still runs
  // TearDown.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    // The configuration is rooted in the temporary folder, but its own subfolder has to be made
    // here; the database list test saves a .CON file straight into it.
    ASSERT_TRUE(QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder()));
    // This state is shared by the whole process. Without the reset an ErrorState or page count
    // left by one test would be seen by the next.
    GraphicPortalState() = TGraphicPortalState();
  }
  // Goes backwards through the setup: the databases a test may have read from the configuration
  // folder are released before the configuration object itself.
  void TearDown() override {
    FreeVardokDatabases();
    FreeVardokConfig();
  }

  // Joins names without checking or tidying them, so a ".." inside AName survives; the page image
  // cases depend on that to send an unresolved path.
  QString Path(const QString& AName) const { return FDir.filePath(AName); }

  // A layout list with one layout, saved by the list itself.
  QString SaveLayoutList(const QString& AName) {
    auto list = TV_Vardok::CreateRoot(TVClass_LayoutList::StaticClass());
    auto layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
    // CreateRoot hands back the common base class, hence the casts to the class that was asked for
    // one line earlier.
    static_cast<TVClass_LayoutList&>(*list).AddLayout(static_cast<TVClass_Graphic&>(*layout));
    static_cast<TVClass_LayoutList&>(*list).SaveToFileExt(Path(AName));
    return Path(AName);
  }

  // Saves an otherwise default graphic marked as a layout and returns its full path, ready to be
  // put behind LAYOUT= or into a collection.
  QString SaveLayout(const QString& AName) {
    auto layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
    static_cast<TVClass_Graphic&>(*layout).SetIsLayout(true);
    layout->SaveVardokClassToFile(Path(AName));
    return Path(AName);
  }

  // The lines in ALines belong to [Params] until they open a section of their own. Request("Drop",
  // "[Database]\r\nName=Wells\r\n") therefore gives a [Params] section with EXECUTE=Drop, followed
  // by a separate [Database] section.
  static QString Request(const QString& AExecute, const QString& ALines) {
    return QStringLiteral("[Params]\r\nEXECUTE=") + AExecute + QStringLiteral("\r\n") + ALines;
  }

  QTemporaryDir FDir;
};

TEST_F(PortalRequests, ReportsByTheFileKindOfTheLayoutList) {
  // The extension is in lower case here and in upper case in later requests, so the file kind has
  // to be recognised in either spelling.
  const QString list = SaveLayoutList(QStringLiteral("Logs.vll"));
  TInterface_DataRequest portal;
  const QString vll = Request(QStringLiteral("ProducePortalReport"), QStringLiteral("LAYOUTLIST=") + list + QStringLiteral("\r\n"));
  // The Produce method is called directly here, so the parameters are handed over first; calls
  // through Execute further down pass the request text alone.
  portal.InitParams(vll);
  EXPECT_EQ(portal.ProducePortalReport(vll).toString(),
            QStringLiteral("Unsupported function. Please use a layout collection (*.vlc)"));

  // Neither list nor collection: no answer.
  const QString other = Request(QStringLiteral("ProducePortalReport"), QStringLiteral("LAYOUTLIST=") + Path(QStringLiteral("Logs.txt")));
  portal.InitParams(other);
  EXPECT_TRUE(portal.ProducePortalReport(other).isNull());

  // A collection that cannot be loaded sets the error state and passes the error on.
  const QString missing = Request(QStringLiteral("ProducePortalReport"), QStringLiteral("LAYOUTLIST=") + Path(QStringLiteral("None.VLC")));
  portal.InitParams(missing);
  // Only the fact of an error matters, not which one, since the id depends on how loading fails.
  // The state checked next must already be set when the error leaves the call.
  EXPECT_NE(RaisedMessage([&] { portal.ProducePortalReport(missing); }), 0);
  EXPECT_EQ(GraphicPortalState().ErrorState, 4);

  // A collection that loads answers its report as PDF bytes; an unknown report is refused.
  auto collection = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
  auto& c = static_cast<TVClass_LayoutReferenceList&>(*collection);
  c.SetClassFileName(Path(QStringLiteral("Wells.VLC")));
  c.LayoutReferences()->AddLayoutReference(SaveLayout(QStringLiteral("Site.VLO")));
  // One report with a single ID is the smallest collection that can answer; its name is what
  // REPORTNAME has to match.
  c.LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddID(1);
  c.SaveVardokClassToFile(Path(QStringLiteral("Wells.VLC")));
  const auto vlc = [&](const char* AReport) {
    return Request(QStringLiteral("ProducePortalReport"), QStringLiteral("LAYOUTLIST=") + Path(QStringLiteral("Wells.VLC")) +
                                                               QStringLiteral("\r\nREPORTNAME=") + QLatin1String(AReport));
  };
  // Every PDF file starts with these four characters, so the check needs no knowledge of the
  // report's content.
  EXPECT_TRUE(portal.Execute(vlc("Wells")).toByteArray().startsWith("%PDF"));
  EXPECT_EQ(RaisedMessage([&] { portal.Execute(vlc("Samples")); }), 3304);
}

TEST_F(PortalRequests, ExecuteChoosesTheOperationAndClearsTheWebRequestFlag) {
  const QString list = SaveLayoutList(QStringLiteral("Logs.VLL"));
  TInterface_DataRequest portal;
  // The operation name is matched without regard to case.
  const QVariant answer = portal.Execute(Request(QStringLiteral("producePORTALreport"), QStringLiteral("LAYOUTLIST=") + list));
  EXPECT_EQ(answer.toString(), QStringLiteral("Unsupported function. Please use a layout collection (*.vlc)"));
  EXPECT_FALSE(GraphicPortalState().WebRequest);

  QString text;
  const QString unknown = Request(QStringLiteral("Drop"), QString());
  EXPECT_EQ(RaisedMessage([&] { portal.Execute(unknown); }, &text), 5163);
  EXPECT_TRUE(text.contains(QStringLiteral("for the COM function 'ProduceData'"))) << text.toStdString();
  EXPECT_FALSE(GraphicPortalState().WebRequest) << "cleared on the way out of an error too";

  // Images and pages are drawn; the report data of a layout waits for its report element.
  const QString layout = QStringLiteral("LAYOUT=") + SaveLayout(QStringLiteral("Site.VLO")) + QStringLiteral("\r\n");
  // Values no drawing of this layout would give, so that the checks after the request can tell a
  // fresh value from a stale one.
  GraphicPortalState().LastPageCount = 5;
  GraphicPortalState().LastImageWidth = 800;
  const QVariant image = portal.Execute(Request(QStringLiteral("ProducePortalImage"), layout));
  // The default page is drawn 1000 pixels high; a 210 by 297 portrait page then gives 1000 * 210 /
  // 297 = 707 for the width.
  EXPECT_EQ(QImage::fromData(image.toByteArray(), "PNG").size(), QSize(707, 1000));
  EXPECT_EQ(GraphicPortalState().LastPageCount, 1) << "set again by the image";
  EXPECT_EQ(GraphicPortalState().LastImageWidth, 0) << "reset before an image";
  // With RESULTTYPE=PageCount the same operation answers a number instead of PNG bytes. The type
  // is checked as well, because a string "1" would also convert to 1.
  const QVariant count = portal.Execute(Request(QStringLiteral("ProducePortalImage"), layout + QStringLiteral("RESULTTYPE=PageCount\r\n")));
  EXPECT_EQ(count.typeId(), QMetaType::Int);
  EXPECT_EQ(count.toInt(), 1);
  EXPECT_TRUE(portal.Execute(Request(QStringLiteral("ProducePortalPage"), layout)).toString().contains(QStringLiteral("<img")));
  // The layout holds no report: there is no data to answer.
  EXPECT_EQ(RaisedMessage([&] { portal.Execute(Request(QStringLiteral("ProducePortalData"), layout)); }), 4614);
  // A layout that is not there is reported, not drawn.
  EXPECT_NE(RaisedMessage([&] { portal.ProducePortalImage(Request(QStringLiteral("ProducePortalImage"), QStringLiteral("LAYOUT=") + Path(QStringLiteral("x.VLO")))); }), 0);
}

TEST_F(PortalRequests, LayoutRequestsLookForPicturesInTheConfiguredFoldersOnly) {
  // Stands for a list left over from earlier work in the same process. The request must replace it
  // entirely; merely appending the layout folder would keep the root folder searchable and fail
  // the comparison.
  SetPictureSearchFolders({QStringLiteral("/")});
  TInterface_DataRequest portal;
  const QString layout = QStringLiteral("LAYOUT=") + SaveLayout(QStringLiteral("Site.VLO")) + QStringLiteral("\r\n");
  portal.Execute(Request(QStringLiteral("ProducePortalImage"), layout));
  EXPECT_EQ(PictureSearchFolders(), QStringList{VardokConfig->ConfigSystem()->LayoutFolder()});
  // The list is process-wide and SetUp does not touch it, so it is emptied here for the tests that
  // follow.
  SetPictureSearchFolders({});
}

TEST_F(PortalRequests, UnknownOperationsAreReportedWithoutThePassword) {
  TInterface_DataRequest portal;
  QString text;
  // The error text quotes the request it could not run, so a login in the request would reach
  // whoever reads the message. The user name must survive, which shows that the value is masked
  // and the section not simply dropped.
  const QString request = Request(QStringLiteral("Drop"), QStringLiteral("[Database]\r\nName=Wells\r\nUsername=ann\r\nPassword=Geheim7\r\n"));
  EXPECT_EQ(RaisedMessage([&] { portal.Execute(request); }, &text), 5163);
  EXPECT_FALSE(text.contains(QStringLiteral("Geheim7"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Password=***"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Username=ann"))) << text.toStdString();
}

TEST_F(PortalRequests, TheServiceWritesNoOutputFileAndPageImagesOnlyIntoThePoolsTemporaryFolder) {
  const QString layout = QStringLiteral("LAYOUT=") + SaveLayout(QStringLiteral("Site.VLO")) + QStringLiteral("\r\n");
  TInterface_DataRequest portal;
  const QString out = Path(QStringLiteral("out.png"));
  // The image still comes back in the result; OutFileName is ignored rather than answered with an
  // error.
  const TPortalImageResult image =
      portal.ProducePortalImage(Request(QStringLiteral("ProducePortalImage"), layout + QStringLiteral("OutFileName=") + out));
  EXPECT_FALSE(image.Data.isEmpty());
  EXPECT_FALSE(QFile::exists(out)) << "the request names no file the server writes";

  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("pooltmp"))));
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("elsewhere"))));
  const QString folder = Path(QStringLiteral("pooltmp/"));
  // Four targets: a page image inside the folder, a path that starts with the folder but climbs
  // out of it through "..", a path plainly outside, and a name inside the folder that is not that
  // of a page image. Only the first may be written. The second shows that comparing the start of
  // the text is not enough.
  const struct {
    QString file;
    bool written;
  } cases[] = {
      {Path(QStringLiteral("pooltmp/VARDOK_A1.png")), true},
      {Path(QStringLiteral("pooltmp/../elsewhere/VARDOK_A2.png")), false},
      {Path(QStringLiteral("elsewhere/VARDOK_A3.png")), false},
      {Path(QStringLiteral("pooltmp/index.html")), false},
  };
  for (const auto& c : cases) {
    const QString request = Request(QStringLiteral("ProducePortalPage"), layout + QStringLiteral("TempFileName=") + c.file +
                                                                             QStringLiteral("\r\nTempFileFolder=") + folder);
    const QString page = portal.ProducePortalPage(request);
    EXPECT_EQ(QFile::exists(c.file), c.written) << c.file.toStdString();
    // The page gives the image width only when the image file was written, so a refused target
    // shows in the HTML as well as on disk.
    EXPECT_EQ(page.contains(QStringLiteral("width=\"566\"")), c.written) << page.toStdString();
  }
  // Without the pool's folder no page image is written at all.
  const QString lone = Path(QStringLiteral("pooltmp/VARDOK_A4.png"));
  // TempFileName alone points to a folder that exists and to an acceptable name, so the missing
  // TempFileFolder is the only reason for the refusal.
  portal.ProducePortalPage(Request(QStringLiteral("ProducePortalPage"), layout + QStringLiteral("TempFileName=") + lone));
  EXPECT_FALSE(QFile::exists(lone));
}

// A layout with portal functions and web settings: the page body byte for byte, and the
// portal page through the layout's own template.
TEST_F(PortalRequests, PortalPageBodyAndTemplateOfALayoutWithWebSettings) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetIsLayout(true);
  layout->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  // Portal functions are switched on before the portal configuration is fetched and cast.
  // ASSERT_NE stops the test on null, as web is used without further checks.
  auto* portalConfig = dynamic_cast<TVClass_VLGraphicPortalConfig*>(layout->PORTAL_PortalConfig());
  ASSERT_NE(portalConfig, nullptr);
  TVClass_VLGraphicWebConfig* web = portalConfig->WebConfig();
  web->SetRefreshIntervall(30);
  // Red sits in the lowest byte of this colour value while HTML writes red first: 0x0080FF has red
  // FF, green 80 and blue 00 and so appears as #FF8000 in the page.
  web->SetBKColor(0x0080FF);
  web->SetResolution(600);
  web->SetPVByte(6, 1);
  // String value 4 holds the name of the HTML template, relative to the layout's own folder.
  web->SetPVString(4, QStringLiteral("page.html"));
  layout->SaveToFile(Path(QStringLiteral("Web.VLO")));

  // A second graphic loads the saved file, so the settings are proven to survive saving and
  // loading and not just to sit in memory.
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->PORTAL_PrepareLayout(Request(QStringLiteral("ProducePortalPage"), QStringLiteral("LAYOUT=") + Path(QStringLiteral("Web.VLO")) +
                                                                           QStringLiteral("\r\nService=http://h/<b>\r\nTempFileName=/t/VARDOK_9.png")),
                                true, false);
  EXPECT_EQ(graphic->LinkMapItems()->Resolution, 600);
  // Service becomes the start of the image address with its angle brackets escaped, and only the
  // file name of TempFileName is passed on: /t/VARDOK_9.png turns into FILE=VARDOK_9.png. The
  // folder on the server never shows in the page.
  EXPECT_EQ(graphic->PORTAL_GetPortalPageBody(424, 600, nullptr),
            QStringLiteral("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"30\">\r\n"
                           "<BODY BGCOLOR=#FF8000>\r\n"
                           "<DIV ALIGN=LEFT>\r\n"
                           "  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:424px;HEIGHT:600px;\">\r\n"
                           "  <IMG SRC=\"http://h/&lt;b&gt;/getportalfile?FILE=VARDOK_9.png\" ALT=\"\" WIDTH=\"424\" HEIGHT=\"600\" "
                           "BORDER=\"0\">\r\n"
                           "  </DIV>\r\n"
                           "</DIV>\r\n"
                           "</BODY>\r\n"));

  // The layout's template beside it; an empty one cannot make pages.
  TInterface_DataRequest portal;
  // No TempFileName is given, so no page image is written and the width placeholder in the
  // template below becomes 0.
  const QString request = Request(QStringLiteral("ProducePortalPage"), QStringLiteral("LAYOUT=") + Path(QStringLiteral("Web.VLO")));
  QFile page(Path(QStringLiteral("page.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><body bgcolor=<#PortalBKColor>><#PageName>:<#PortalImageWidth></body></html>");
  page.close();
  EXPECT_EQ(portal.ProducePortalPage(request).trimmed(), QStringLiteral("<html><body bgcolor=#FF8000>") + graphic->GetUserClassName() +
                                                  QStringLiteral(":0</body></html>"));
  // Truncate removes the former template; without it the blank text would only overwrite its first
  // bytes. The unchanged request now fails, so the template is read anew for each page.
  ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
  page.write("  \r\n");
  page.close();
  QString text;
  EXPECT_EQ(RaisedMessage([&] { portal.ProducePortalPage(request); }, &text), 10366);
  EXPECT_TRUE(text.contains(QStringLiteral("The configured HTML template can not be used to generate HTML pages."))) << text.toStdString();
  // A template named outside the layout's folder is not read.
  web->SetPVString(4, QStringLiteral("../page.html"));
  layout->SaveToFile(Path(QStringLiteral("Web.VLO")));
  EXPECT_EQ(RaisedMessage([&] { portal.ProducePortalPage(request); }), 10366);
}

// A new page size reaches the layout's web settings, also when the quick settings apply
// it; the quick settings leave no unsaved change behind.
TEST_F(PortalRequests, TheWebSettingsFollowANewPageSize) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  auto* portalConfig = dynamic_cast<TVClass_VLGraphicPortalConfig*>(layout->PORTAL_PortalConfig());
  ASSERT_NE(portalConfig, nullptr);
  TVClass_VLGraphicWebConfig* web = portalConfig->WebConfig();
  web->SetResolution(800);
  layout->SetNewPage(1480, 2100);
  // The figures follow the page height: 800 * 2100 / 2970 = 565.7, rounded to 566, for a page that
  // was 2970 high before.
  EXPECT_EQ(web->Resolution(), 566);
  EXPECT_TRUE(layout->IsBadGraph);

  // The quick settings changed the size in place; their action applies it.
  TVClass_PageParams* params = layout->GetGraphicPageClass()->GetPageParams();
  // Setting the sizes on the parameters alone does not carry them to the web settings; the
  // property change below does that and also brings OldPageSizeX up to date.
  params->SetPageSizeX(2100);
  params->SetPageSizeY(2970);
  layout->QView_DoPropChange(nullptr, 263);
  // Scaled back from the rounded value: 566 * 2970 / 2100 = 800.5, which ends as 800, so the
  // detour over the smaller page loses nothing here.
  EXPECT_EQ(web->Resolution(), 800);
  EXPECT_EQ(params->OldPageSizeX, 2100);
  EXPECT_FALSE(layout->IsBadGraph);
}

TEST_F(PortalRequests, DatabaseListShowsNoLogin) {
  const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
  auto s = TVClass_DatabaseSettings::CreateRoot();
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG;Server=db.example;Database=wells;User_Name=vardok;Password=Geheim7"));
  // The file name without its extension becomes the section name in the list, here [NORTH]. The
  // file must exist before InitConfigDataBases reads the folder.
  s->SaveSettingsFile(folder + QStringLiteral("NORTH.CON"));
  VardokDatabases()->InitConfigDataBases();
  TInterface_DataRequest portal;
  const QString list = portal.Execute(Request(QStringLiteral("ApplicationInfo"), QStringLiteral("Method=getdatabaselist"))).toString();
  EXPECT_TRUE(list.startsWith(QStringLiteral("[NORTH] \r\nFireDACConnection="))) << list.toStdString();
  EXPECT_TRUE(list.contains(QStringLiteral("Server=db.example"))) << list.toStdString();
  EXPECT_FALSE(list.contains(QStringLiteral("Geheim7"))) << list.toStdString();
  // Case is ignored so that the login name cannot slip through in another spelling.
  EXPECT_FALSE(list.contains(QStringLiteral("vardok"), Qt::CaseInsensitive)) << list.toStdString();
  EXPECT_EQ(portal.Execute(Request(QStringLiteral("ApplicationInfo"), QStringLiteral("Method=Other"))).toString(), QString());
}

TEST_F(PortalRequests, DocumentOfADatabaseThatCannotBeOpenedSetsTheErrorState) {
  TInterface_DataRequest portal;
  // No connection named SOUTH was saved in this test's configuration folder, so opening the
  // database fails before the document is looked for.
  const QString request = Request(QStringLiteral("ProducePortalDocument"),
                                  QStringLiteral("[Database]\r\nName=SOUTH\r\n[DOCUMENT]\r\nName=Plan.pdf\r\n"));
  EXPECT_EQ(RaisedMessage([&] { portal.Execute(request); }), 2465);
  EXPECT_EQ(GraphicPortalState().ErrorState, 6);
}

TEST_F(PortalRequests, InstallationValues) {
  TInterface_DataRequest portal;
  // Value names are matched without regard to case; the next check asks for the same value in
  // mixed case.
  EXPECT_EQ(portal.SysInfo(QStringLiteral("programdatafolder")), VardokConfig->ConfigSystem()->ProgramDataFolder());
  EXPECT_FALSE(portal.SysInfo(QStringLiteral("ProgramDataFolder")).isEmpty());
  EXPECT_EQ(portal.SysInfo(QStringLiteral("VardokINIFileName")), VardokConfig->VardokIniFileName());
  // QString compares equal whether null or empty, so this and the similar checks below accept
  // either as "no answer".
  EXPECT_EQ(portal.SysInfo(QStringLiteral("RequestData=ServerConfig")), QString())
      << "the server configuration is not open to plugin callers";
  // Plugin system-data requests: the procedures open to plugins answer.
  EXPECT_EQ(portal.SysInfo(QStringLiteral("RequestData=StartupInformation")), QString());
  // RequestData is found although it is not on the first line, and the "&x" behind the procedure
  // name does not keep the procedure from being recognised. It answers with a JSON failure because
  // no database was named.
  const QString noDatabase = portal.SysInfo(QStringLiteral("X=1\r\nRequestData=Database_GetDatatypes&x"));
  // Spaces are removed first so that the check does not depend on how the JSON is laid out.
  EXPECT_TRUE(QString(noDatabase).remove(u' ').contains(QStringLiteral("\"Success\":false"))) << noDatabase.toStdString();
  EXPECT_TRUE(noDatabase.contains(QStringLiteral("No database was chosen!"))) << noDatabase.toStdString();
  EXPECT_EQ(portal.SysInfo(QStringLiteral("RequestData=Unknown")), QString());
}

TEST(PortalAnswerConversions, DataBecomesUTF8WithAMarkAndNamesStayInTheHeader) {
  const QString text = QStringLiteral("Tiefe;Bodenart\r\n1,5;Lehm ü\r\n");
  const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  QByteArray utf16le("\xFF\xFE", 2);
  // Little endian puts the low byte first: ü is U+00FC and gives FC 00 here, but 00 FC in the big
  // endian loop below.
  for (QChar c : text) utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  QByteArray utf16be("\xFE\xFF", 2);
  for (QChar c : text) utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
  // The last input has no byte order mark and is in the system's own encoding. All four must end
  // as the same bytes, and the input that is already marked UTF-8 must not get a second mark.
  for (const QByteArray& in : {utf8, utf16le, utf16be, text.toLocal8Bit()})
    EXPECT_EQ(PortalDataToUTF8BOM(in), utf8);
  // Empty data still gets the mark.
  EXPECT_EQ(PortalDataToUTF8BOM(QByteArray()), QByteArray("\xEF\xBB\xBF"));
  // Line breaks, quotes and semicolons are each replaced by one space, so CR LF becomes two spaces
  // and the text cannot start a header line or a parameter of its own.
  EXPECT_EQ(DispositionFileName(QStringLiteral("Wells\r\nSet-Cookie: a=\"b\";c")), QStringLiteral("Wells  Set-Cookie: a= b  c"));
}

}  // namespace
