// Portal requests end to end: the program started on a data folder whose pool publishes a
// layout, a layout list and a layout collection answers report, image, data, document and
// page requests over HTTP on loopback, as a browser would ask them; a fresh installation
// answers its demo layout.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QUrl>

#include <tuple>

#include <unistd.h>

#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "model/dictionaries/id_list.h"
#include "service/config/datapools.h"
#include "service/config/web_layouts.h"
#include "service_program_fixture.h"

namespace {

class PortalProgramTest : public ServiceProgramFixture {
 protected:
  // The pool of the default installation gets a root with the three files and a
  // temporary folder; "Site" is its start layout.
  void PublishLayouts() {
    const QString root = data.filePath(QStringLiteral("pool/"));
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("tmp"))));
    auto layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
    static_cast<TVClass_Graphic&>(*layout).SetIsLayout(true);
    layout->SaveVardokClassToFile(root + QStringLiteral("Site.VLO"));
    auto list = TV_Vardok::CreateRoot(TVClass_LayoutList::StaticClass());
    auto& l = static_cast<TVClass_LayoutList&>(*list);
    l.AddLayout(static_cast<TVClass_Graphic&>(*layout));
    l.Reports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddID(1);
    l.SaveToFileExt(root + QStringLiteral("Logs.VLL"));
    auto collection = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
    auto& c = static_cast<TVClass_LayoutReferenceList&>(*collection);
    c.SetClassFileName(root + QStringLiteral("Wells.VLC"));
    c.LayoutReferences()->AddLayoutReference(root + QStringLiteral("Site.VLO"));
    c.LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddID(1);
    c.SaveVardokClassToFile(root + QStringLiteral("Wells.VLC"));

    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    TVClass_HTTP_Datapools* pools = service->GetHTTP_Server()->ServerConfig()->Datapools();
    ASSERT_EQ(pools->Count(), 1);
    TVClass_HTTP_Datapool* pool = pools->Datapool(0);
    pool->SetDatapoolRoot(root);
    pool->SetTmpFileFolder(data.filePath(QStringLiteral("tmp/")));
    for (const auto& [name, file] : {std::pair{"Site", "Site.VLO"}, std::pair{"Logs", "Logs.VLL"}, std::pair{"Wells", "Wells.VLC"}}) {
      auto* web = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      web->SetURLName(QLatin1String(name));
      web->SetFileName(root + QLatin1String(file));
    }
    pool->Layouts()->FindByURLName(QStringLiteral("Site"), false)->SetIsStartLayout(true);
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
  }

  // Documents stored in the installation's database through its document operations: a
  // plan at database level and a photo of an object.
  void StoreDocuments() {
    CreateVardokConfig(data.path());
    TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("Vardok"), QString(), QString(), false);
    ASSERT_NE(db, nullptr);
    db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    for (const auto& [invid, name, type, bytes] :
         {std::tuple{"DATABASE", "Plan \"A\"", "PDF", "%PDF plan"}, std::tuple{"AB12CD0007BH0001", "Photo", "JPG", "photo"}}) {
      auto item = TVClass_DocumentItem::CreateRoot();
      item->SetADC_NAME(QString::fromUtf8(name));
      item->SetADC_TYPE(QLatin1String(type));
      item->SetADCLink_PRJID(QLatin1String(invid) == u"DATABASE" ? QStringLiteral("DBDEF") : QStringLiteral("AB12CD"));
      item->SetADCLink_INVID(QLatin1String(invid));
      item->SetData(QByteArray(bytes));
      item->SetADC_SIZE(qint32(qstrlen(bytes)));
      db->DOCUMENTS_AddDocument(*item, true);
    }
    FreeVardokDatabases();
    FreeVardokConfig();
  }

  // Linked documents at database level, by name and stored file name, and the document
  // folder "$DOCS$" (a folder of the data folder) stored with the database's aliases.
  // Answers the folder, empty when the database cannot be opened.
  QString StoreLinkedDocuments(const QList<QPair<QString, QString>>& ALinks) {
    CreateVardokConfig(data.path());
    TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("Vardok"), QString(), QString(), false);
    if (!db) return QString();
    db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    const QString folder = data.filePath(QStringLiteral("documents"));
    QDir().mkpath(folder);
    auto aliases = std::make_unique<TADCAliasNames>();
    aliases->AddAlias(QStringLiteral("$DOCS$"), folder);
    aliases->AddAlias(QStringLiteral("$DATA$"), data.path());
    db->DOCUMENTS_CopyAliasNames(*aliases);
    for (const auto& [name, file] : ALinks) {
      auto item = TVClass_DocumentItem::CreateRoot();
      item->SetADC_NAME(name);
      item->SetADC_TYPE(QStringLiteral("TXT"));
      item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
      item->SetADCLink_INVID(QStringLiteral("DATABASE"));
      item->SetADC_FILE(file);
      db->DOCUMENTS_AddDocument(*item, false);
    }
    FreeVardokDatabases();
    FreeVardokConfig();
    return folder;
  }

  // The pool's temporary folder set while the program is stopped.
  void SetPoolTemporaryFolder(const QString& AFolder) {
    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    service->GetHTTP_Server()->ServerConfig()->Datapools()->Datapool(0)->SetTmpFileFolder(AFolder);
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
  }

  // The server's request error log in the data folder.
  QByteArray ErrorLog() const {
    QFile f(data.filePath(QStringLiteral("LOG/VardokService.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Status, headers and body of a GET.
  QPair<QString, QByteArray> Get(const QString& pathAndQuery, const QString& token = QString()) {
    QStringList args{QStringLiteral("-i")};
    if (!token.isEmpty()) args << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer ") + token;
    return Curl(args << Base() + pathAndQuery);
  }
};

TEST_F(PortalProgramTest, ReportsImagesDataDocumentsAndPagesOverHTTP) {
  StartListening();
  ASSERT_FALSE(AdminPassword().isEmpty());
  StopWithSigterm();
  PublishLayouts();
  StoreDocuments();
  StartListening();

  // A layout list cannot make the PDF report and says so, as an attachment.
  const auto vll = Get(QStringLiteral("/GetPortalReport?LAYOUTLIST=Logs&REPORTNAME=Wells"));
  EXPECT_EQ(vll.first, QStringLiteral("200")) << vll.second.toStdString();
  EXPECT_TRUE(vll.second.contains("Content-Type: application/pdf")) << vll.second.toStdString();
  EXPECT_TRUE(vll.second.contains("Content-Disposition: attachment;filename=Wells.PDF")) << vll.second.toStdString();
  EXPECT_TRUE(vll.second.endsWith("Unsupported function. Please use a layout collection (*.vlc)")) << vll.second.toStdString();

  // A collection's report is one PDF of its layouts' pages.
  const auto vlc = Get(QStringLiteral("/GetPortalReport?LAYOUTLIST=Wells&REPORTNAME=wells"));
  EXPECT_EQ(vlc.first, QStringLiteral("200")) << vlc.second.toStdString();
  EXPECT_TRUE(vlc.second.contains("Content-Type: application/pdf")) << vlc.second.toStdString();
  EXPECT_TRUE(vlc.second.contains("\r\n\r\n%PDF")) << vlc.second.left(400).toStdString();

  // An unknown report, pool, layout, map or document is not there (404), and neither is
  // report data of a layout without a report. The visitor sees the error page with the
  // reason in its text; the server's log keeps it with the request.
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const QByteArray forged =
      "The ObjectID given is not valid. Object ids hold while the service runs: list the objects again for their "
      "current ids.";
  const struct {
    QString path;
    QString status;
    QByteArray reason;
  } cases[] = {
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=Wells&REPORTNAME=Samples"), QStringLiteral("404"),
       "The layout/the report Samples is not part of the layout list."},
      {QStringLiteral("/GetPortalData?LAYOUT=Site"), QStringLiteral("404"), "There were no data collected."},
      {QStringLiteral("/ShowDocument?DOCUMENT=Plan.pdf"), QStringLiteral("404"), "The document 'Plan.pdf' could not be found!"},
      // Without object ids only the project and database levels are searched.
      {QStringLiteral("/ShowDocument?DOCUMENT=Photo"), QStringLiteral("404"), "The document 'Photo' could not be found!"},
      {QStringLiteral("/GetImage?POOL=Nothing"), QStringLiteral("404"), "The requested data pool Nothing does not exist."},
      {QStringLiteral("/GetImage?LAYOUT=Nothing"), QStringLiteral("404"),
       "The requested layout [Nothing] has not been configured for the website."},
      {QStringLiteral("/GetPage?LAYOUT=Nothing"), QStringLiteral("404"),
       "The requested layout [Nothing] has not been configured for the website."},
      {QStringLiteral("/GetMap?MapName=Nothing"), QStringLiteral("404"), "The map Nothing could not be found."},
      // An object id that names no object of the pool's database, in a form or not.
      {QStringLiteral("/GetImage?LAYOUT=Site&ObjectID1=ZZZZ"), QStringLiteral("404"), forged},
      {QStringLiteral("/GetImage?LAYOUT=Site&ObjectID1=0123456789ABCDEF0123"), QStringLiteral("404"), forged},
  };
  for (const auto& c : cases) {
    const qsizetype logged = ErrorLog().size();
    const auto r = Get(c.path, token);
    EXPECT_EQ(r.first, c.status) << c.path.toStdString() << r.second.toStdString();
    EXPECT_TRUE(r.second.contains("<title>Error page</title>")) << c.path.toStdString() << r.second.toStdString();
    // In the page text as HTML, quotes escaped.
    EXPECT_TRUE(r.second.contains("<p>" + QByteArray(c.reason).replace("'", "&#39;") + "</p>"))
        << c.path.toStdString() << r.second.toStdString();
    EXPECT_FALSE(r.second.contains("Content-Disposition")) << c.path.toStdString();
    const QByteArray log = ErrorLog().mid(logged);
    EXPECT_TRUE(log.contains(c.reason)) << c.path.toStdString() << log.toStdString();
    const QByteArray source = QUrl(Base() + c.path).toEncoded().mid(Base().size());
    EXPECT_TRUE(log.contains("|" + source)) << c.path.toStdString() << log.toStdString();
  }

  // The start layout answers its page count, its image and its portal page.
  const auto count = Get(QStringLiteral("/GetImage?PageCountOnly=1"), token);
  EXPECT_EQ(count.first, QStringLiteral("200")) << count.second.toStdString();
  EXPECT_TRUE(count.second.endsWith("\r\n\r\n1")) << count.second.toStdString();
  const auto image = Get(QStringLiteral("/GetImage?LAYOUT=Site&Resolution=400"), token);
  EXPECT_EQ(image.first, QStringLiteral("200")) << image.second.left(400).toStdString();
  EXPECT_TRUE(image.second.contains("Content-Type: image/png")) << image.second.left(400).toStdString();
  const QByteArray png = image.second.mid(image.second.indexOf("\r\n\r\n") + 4);
  EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(283, 400));
  const auto page = Get(QStringLiteral("/GetPage?LAYOUT=Site"), token);
  EXPECT_EQ(page.first, QStringLiteral("200")) << page.second.toStdString();
  EXPECT_TRUE(page.second.contains("Content-Type: text/html")) << page.second.toStdString();
  EXPECT_TRUE(page.second.contains("/getportalfile?FILE=VARDOK_")) << page.second.toStdString();

  // A stored document is delivered as an attachment under the name asked for.
  const auto plan = Get(QStringLiteral("/ShowDocument?DOCUMENT=plan%20%22A%22"));
  EXPECT_EQ(plan.first, QStringLiteral("200")) << plan.second.toStdString();
  EXPECT_TRUE(plan.second.contains("Content-Type: application/PDF")) << plan.second.toStdString();
  EXPECT_TRUE(plan.second.contains("Content-Disposition: attachment; filename=\"plan 'A'.PDF\"")) << plan.second.toStdString();
  EXPECT_TRUE(plan.second.endsWith("\r\n\r\n%PDF plan")) << plan.second.toStdString();
  // The copy the answer was read from is gone from the documents' temporary folders.
  QDirIterator copies(QDir::tempPath(), {QStringLiteral("vardok-doc-*")}, QDir::Dirs, QDirIterator::NoIteratorFlags);
  while (copies.hasNext()) {
    QDirIterator files(copies.next(), QDir::Files);
    while (files.hasNext()) {
      QFile f(files.next());
      EXPECT_FALSE(f.open(QIODevice::ReadOnly) && f.readAll() == "%PDF plan") << f.fileName().toStdString();
    }
  }
  StopWithSigterm();
}

// A linked document is sent from the document folders only: not from outside them (named
// directly, through "..", through a link), and never from a database's folder, the alias
// every file database adds for it ("$%DBROOT$") or any other alias leading there, which
// are the service's own files. Each refusal answers 404 with its reason, to a logged-in
// user as well.
TEST_F(PortalProgramTest, ALinkedDocumentIsSentFromTheDocumentFoldersOnly) {
  StartListening();
  StopWithSigterm();
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString secret = outside.filePath(QStringLiteral("secret.txt"));
  const QString folder = StoreLinkedDocuments({
      {QStringLiteral("Inside"), QStringLiteral("$DOCS$/inside.txt")},
      {QStringLiteral("Outside"), secret},
      {QStringLiteral("Up"), QStringLiteral("$DOCS$/../VARDOK.INI")},
      {QStringLiteral("Linked"), QStringLiteral("$DOCS$/database.txt")},
      {QStringLiteral("Beside"), QStringLiteral("$%DBROOT$/beside.txt")},
      {QStringLiteral("Database"), QStringLiteral("$%DBROOT$/Vardok.sqlite")},
      {QStringLiteral("Aliased"), QStringLiteral("$DATA$/databases/Vardok.sqlite")},
      {QStringLiteral("Gone"), QStringLiteral("$DOCS$/gone.txt")},
  });
  ASSERT_FALSE(folder.isEmpty());
  const QString databaseFile = data.filePath(QStringLiteral("databases/Vardok.sqlite"));
  for (const auto& [file, text] : {std::pair{secret, "outside bytes"}, std::pair{folder + QStringLiteral("/inside.txt"), "inside bytes"},
                                   std::pair{data.filePath(QStringLiteral("databases/beside.txt")), "beside bytes"}}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(text);
  }
  ASSERT_TRUE(QFile::link(databaseFile, folder + QStringLiteral("/database.txt")));
  StartListening();
  const auto sent = Get(QStringLiteral("/ShowDocument?DOCUMENT=Inside"));
  EXPECT_EQ(sent.first, QStringLiteral("200")) << sent.second.toStdString();
  EXPECT_TRUE(sent.second.endsWith("\r\n\r\ninside bytes")) << sent.second.toStdString();
  const QString token = program.Token();
  const QByteArray refusal = "Its file lies outside the document folders";
  const QByteArray own = "Its file is one of the service's own files";
  const struct {
    const char* Name;
    QByteArray Reason;
  } cases[] = {{"Outside", refusal}, {"Up", refusal},    {"Linked", own},  {"Beside", own},
               {"Database", own},    {"Aliased", own},   {"Gone", "The file $DOCS$/gone.txt does not exist."}};
  for (const auto& c : cases)
    for (const QString& bearer : {QString(), token}) {
      const qsizetype logged = ErrorLog().size();
      const auto refused = Get(QStringLiteral("/ShowDocument?DOCUMENT=") + QLatin1String(c.Name), bearer);
      EXPECT_EQ(refused.first, QStringLiteral("404")) << c.Name << refused.second.toStdString();
      for (const char* bytes : {"outside bytes", "beside bytes", "SQLite format 3", "[Vardok"})
        EXPECT_FALSE(refused.second.contains(bytes)) << c.Name << refused.second.toStdString();
      EXPECT_FALSE(refused.second.contains("Content-Disposition")) << c.Name;
      EXPECT_TRUE(ErrorLog().mid(logged).contains(c.Reason)) << c.Name << ErrorLog().mid(logged).toStdString();
    }
}

// Anyone may fetch the files of a pool's temporary folder ("/GetPortalFile"): none of the
// program's own files is among them, whatever leads there from that folder (a link to one,
// a second name of one); they are answered as missing. A temporary folder that is one of
// the program's own folders (the data folder, its configuration) stops the start, and the
// reason names the setting and the folder.
TEST_F(PortalProgramTest, APoolsTemporaryFolderHandsOutNoneOfTheProgramsOwnFiles) {
  StartListening();
  StopWithSigterm();
  PublishLayouts();
  const QString tmp = data.filePath(QStringLiteral("tmp/"));
  {
    QFile page(tmp + QStringLiteral("page.png"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("picture bytes");
  }
  // The data folder's own files (keys, passwords, the ini file, the service's configuration)
  // and the users file, each behind a link of its own.
  QStringList own;
  for (const QString& name : QDir(data.path()).entryList(QDir::Files | QDir::Hidden)) own << data.filePath(name);
  own << data.filePath(QStringLiteral("CONFIG/UsersAndGroups.set"));
  ASSERT_GT(own.size(), 3);
  QStringList names;
  for (const QString& file : own) {
    names << QStringLiteral("link%1.png").arg(names.size());
    ASSERT_TRUE(QFile::link(file, tmp + names.last())) << file.toStdString();
  }
  ASSERT_EQ(::link(QFile::encodeName(PasswordFile()).constData(), QFile::encodeName(tmp + QStringLiteral("second.png")).constData()), 0);
  names << QStringLiteral("second.png");
  StartListening();
  const auto page = Get(QStringLiteral("/GetPortalFile?FILE=page.png"));
  EXPECT_EQ(page.first, QStringLiteral("200")) << page.second.toStdString();
  EXPECT_TRUE(page.second.endsWith("\r\n\r\npicture bytes")) << page.second.toStdString();
  for (qsizetype i = 0; i < names.size(); ++i) {
    const auto refused = Get(QStringLiteral("/GetPortalFile?FILE=") + names.at(i));
    EXPECT_EQ(refused.first, QStringLiteral("404")) << (i < own.size() ? own.at(i) : PasswordFile()).toStdString()
                                                    << refused.second.left(400).toStdString();
  }
  StopWithSigterm();
  for (const QString& folder : {data.path(), data.filePath(QStringLiteral("CONFIG"))}) {
    SetPoolTemporaryFolder(folder);
    program.Output.clear();
    program.Launch();
    ASSERT_TRUE(program.Process.waitForFinished(30000)) << program.Output.toStdString();
    program.Output += program.Process.readAll();
    EXPECT_NE(program.Process.exitCode(), 0) << folder.toStdString();
    EXPECT_TRUE(program.Output.contains("could not start")) << program.Output.toStdString();
    EXPECT_TRUE(program.Output.contains("TmpFileFolder")) << program.Output.toStdString();
    EXPECT_TRUE(program.Output.contains(QFile::encodeName(folder))) << program.Output.toStdString();
  }
}

// A fresh installation publishes the demo layout in its pool: the portal answers its image
// and its page with the image the page names.
TEST_F(PortalProgramTest, AFreshInstallationAnswersTheDemoLayout) {
  StartListening();
  const auto image = Get(QStringLiteral("/GetImage?LAYOUT=Demo"));
  ASSERT_EQ(image.first, QStringLiteral("200")) << ErrorLog().toStdString() << output.toStdString();
  EXPECT_TRUE(image.second.contains("Content-Type: image/png")) << image.second.left(400).toStdString();
  const QByteArray png = image.second.mid(image.second.indexOf("\r\n\r\n") + 4);
  EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(707, 1000));
  if (!qEnvironmentVariableIsEmpty("VARDOK_WRITE_REFERENCE")) {
    QFile out(qEnvironmentVariable("VARDOK_WRITE_REFERENCE") + QStringLiteral("/demo_portal.png"));
    if (out.open(QIODevice::WriteOnly)) out.write(png);
  }

  // Pages are answered to a logged-in user.
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const auto page = Get(QStringLiteral("/GetPage?LAYOUT=Demo"), token);
  ASSERT_EQ(page.first, QStringLiteral("200")) << page.second.toStdString();
  EXPECT_TRUE(page.second.contains("Content-Type: text/html")) << page.second.toStdString();
  const QByteArray html = page.second.mid(page.second.indexOf("\r\n\r\n") + 4);
  EXPECT_TRUE(html.contains("<img") || html.contains("<IMG")) << html.toStdString();
  // The page's image was written into the pool's temporary folder and is served from there.
  const qsizetype at = html.indexOf("getportalfile?FILE=");
  ASSERT_GE(at, 0) << html.toStdString();
  const QByteArray file = html.mid(at + 19, html.indexOf('"', at) - at - 19);
  EXPECT_TRUE(file.startsWith("VARDOK_")) << file.toStdString();
  const auto served = Get(QStringLiteral("/getportalfile?FILE=") + QString::fromLatin1(file));
  EXPECT_EQ(served.first, QStringLiteral("200")) << served.second.left(400).toStdString();
  const QByteArray servedPng = served.second.mid(served.second.indexOf("\r\n\r\n") + 4);
  EXPECT_EQ(QImage::fromData(servedPng, "PNG").size(), QSize(566, 800)) << "the layout's web resolution";
  StopWithSigterm();
}

// With a second pool the page's picture link names the pool of its page, as every request
// must once more than one pool exists: the browser's request of the picture, with no
// token, is answered with it. The page is asked for the pool by name and by number.
TEST_F(PortalProgramTest, APagesPictureLinkNamesItsPool) {
  StartListening();
  StopWithSigterm();
  SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    auto* second = service->GetHTTP_Server()->ServerConfig()->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    second->SetName(QStringLiteral("Second"));
    second->SetDBAlias(QStringLiteral("Vardok"));
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  StartListening();
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  EXPECT_EQ(Get(QStringLiteral("/GetPage?LAYOUT=Demo"), token).first, QStringLiteral("400"));
  for (const QString& pool : {QStringLiteral("POOL=Vardok"), QStringLiteral("PORTAL=1")}) {
    const auto page = Get(QStringLiteral("/GetPage?LAYOUT=Demo&") + pool, token);
    ASSERT_EQ(page.first, QStringLiteral("200")) << page.second.left(600).toStdString();
    const QByteArray html = page.second.mid(page.second.indexOf("\r\n\r\n") + 4);
    const qsizetype at = html.indexOf("/getportalfile?");
    ASSERT_GE(at, 0) << html.toStdString();
    const QString link = QString::fromUtf8(html.mid(at, html.indexOf('"', at) - at)).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_TRUE(link.contains(QStringLiteral("POOL=Vardok"))) << link.toStdString();
    const auto picture = Get(link);
    EXPECT_EQ(picture.first, QStringLiteral("200")) << link.toStdString() << picture.second.left(400).toStdString();
    EXPECT_FALSE(QImage::fromData(picture.second.mid(picture.second.indexOf("\r\n\r\n") + 4), "PNG").isNull());
  }
  StopWithSigterm();
}

}  // namespace
