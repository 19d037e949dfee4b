// Restricted layouts and collections of a pool met on loopback by clients that name them
// otherwise: by the pool file they are published from, in another case, and after a
// portal request made the service meet the file under its own name. Layouts, the
// collection and a second web user are set up with the product's own configuration
// classes while the program is stopped.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>

#include <unistd.h>

#include "framework/config/vardok_config.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "model/dictionaries/id_list.h"
#include "service/config/datapools.h"
#include "service/config/owner_only_file.h"
#include "service/config/users_and_groups.h"
#include "service/config/web_layouts.h"
#include "program_client.h"
#include "service_program_fixture.h"

namespace {

class HostileRestrictionsTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
    StopWithSigterm();
    adminGUID = AddReader();
    ASSERT_FALSE(adminGUID.isEmpty());
    Restrict(adminGUID);
    StartListening();
    LogInBoth();
    // Object ids hold while the service runs: the borehole is made by this run.
    const QString project = admin.NewProject(QStringLiteral("North"));
    ASSERT_FALSE(project.isEmpty());
    borehole = admin.NewBorehole(project, QStringLiteral("B1"));
    ASSERT_FALSE(borehole.isEmpty());
  }

  void LogInBoth() {
    admin.LogIn();
    ASSERT_FALSE(admin.Token.isEmpty());
    reader.Token = Curl({QStringLiteral("-u"), QStringLiteral("reader:") + readerPassword, Base() + QStringLiteral("/Login")}).second;
    ASSERT_FALSE(reader.Token.isEmpty());
  }

  // The service's configuration changed by AChange while the program is stopped, then
  // started again with both users logged in.
  template <typename F>
  void Reconfigure(F AChange) {
    StopWithSigterm();
    CreateVardokConfig(data.path());
    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    {
      auto service = TVClass_VardokService::CreateRoot();
      service->LoadAllConfig();
      AChange(*service->GetHTTP_Server()->ServerConfig()->Datapools());
      service->SaveAllConfig();
    }
    SetVardokServiceConfigFileBase(QString());
    FreeVardokConfig();
    StartListening();
    LogInBoth();
  }

  // A second web user, allowed in the pool but not on its restricted layouts; answers the
  // first administrator's GUID.
  QString AddReader() {
    CreateUsersAndGroups();
    const QString file = data.filePath(QStringLiteral("CONFIG/UsersAndGroups.set"));
    VardokUsersAndGroups->LoadVardokClassFromFile(file, true);
    QString adminGUID;
    TVClass_Users* users = VardokUsersAndGroups->Users();
    for (qint32 i = 0; i < users->Count(); ++i)
      if (users->User(i)->WebLogin() == u"admin") adminGUID = users->User(i)->GUID();
    auto* user = users->AddClassToCollection<TVClass_User>();
    user->GUID_GenerateNew();
    user->SetDisplayName(QStringLiteral("Reader"));
    user->SetAllowWebLogin(true);
    user->SetWebLogin(QStringLiteral("reader"));
    user->SetWebPasswordPlain(readerPassword);
    SaveVardokClassToOwnerOnlyFile(*VardokUsersAndGroups, file);
    FreeUsersAndGroups();
    return adminGUID;
  }

  // Layout "Internal" from the pool file InternalLog.VLO (a copy of the borehole log),
  // "InternalReport" from InternalRep.VLO (a copy of the layer report) and the collection
  // "Wells" (Wells.VLC), each restricted to the first administrator, an open layout
  // "Report" of InternalRep.VLO as well, the open collection "OpenWells" of InternalRep.VLO,
  // the unpublished collection Sneaky.VLC of InternalLog.VLO, hard links HardRep.VLO and
  // HardWells.VLC to the restricted files, and an open unpublished layout file Loose.VLO.
  void Restrict(const QString& AAdminGUID) {
    // Stored folders start with the data folder's macro.
    CreateVardokConfig(data.path());
    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    auto service = TVClass_VardokService::CreateRoot();
    service->LoadAllConfig();
    TVClass_HTTP_Datapool* pool = service->GetHTTP_Server()->ServerConfig()->Datapools()->Datapool(0);
    ASSERT_NE(pool, nullptr);
    const QString root = pool->DatapoolRoot();
    const auto publish = [&](const QString& AName, const QString& AFile) {
      auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      layout->SetURLName(AName);
      layout->SetFileName(root + AFile);
      layout->UserRestrictions()->SetRestrictionsEnabled(true);
      layout->UserRestrictions()->SingleUserRefs()->AddString(AAdminGUID);
    };
    for (const auto& [name, file, from] : {std::tuple{"Internal", "InternalLog.VLO", "BoreholeLog"},
                                           std::tuple{"InternalReport", "InternalRep.VLO", "LayerReport"}}) {
      const TVClass_VardokConfigWebLayout* source = pool->Layouts()->FindByURLName(QLatin1String(from), false);
      ASSERT_NE(source, nullptr) << from;
      ASSERT_TRUE(QFile::copy(source->FileName(), root + QLatin1String(file))) << source->FileName().toStdString();
      publish(QLatin1String(name), QLatin1String(file));
    }
    // A second, open layout of the report's file: the file stays as restricted as its
    // strictest layout.
    auto* open = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    open->SetURLName(QStringLiteral("Report"));
    open->SetFileName(root + QStringLiteral("InternalRep.VLO"));
    const auto collection = [&](const QString& AFile, const QString& ALayoutFile) {
      auto list = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
      auto& c = static_cast<TVClass_LayoutReferenceList&>(*list);
      c.SetClassFileName(root + AFile);
      c.LayoutReferences()->AddLayoutReference(ALayoutFile);
      c.LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddID(1);
      c.SaveVardokClassToFile(root + AFile);
    };
    collection(QStringLiteral("Wells.VLC"), pool->Layouts()->FindByURLName(QStringLiteral("Demo"), false)->FileName());
    publish(QStringLiteral("Wells"), QStringLiteral("Wells.VLC"));
    // Collections that draw a restricted layout's file: an open published one and one no
    // layout publishes.
    collection(QStringLiteral("OpenWells.VLC"), root + QStringLiteral("InternalRep.VLO"));
    auto* openWells = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    openWells->SetURLName(QStringLiteral("OpenWells"));
    openWells->SetFileName(root + QStringLiteral("OpenWells.VLC"));
    collection(QStringLiteral("Sneaky.VLC"), root + QStringLiteral("InternalLog.VLO"));
    // Second names of restricted files, and an open file no layout publishes.
    ASSERT_EQ(::link(QFile::encodeName(root + QStringLiteral("InternalRep.VLO")).constData(),
                     QFile::encodeName(root + QStringLiteral("HardRep.VLO")).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(root + QStringLiteral("Wells.VLC")).constData(),
                     QFile::encodeName(root + QStringLiteral("HardWells.VLC")).constData()), 0);
    ASSERT_TRUE(QFile::copy(pool->Layouts()->FindByURLName(QStringLiteral("LayerReport"), false)->FileName(),
                            root + QStringLiteral("Loose.VLO")));
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
    FreeVardokConfig();
  }

  QString borehole;
  QString adminGUID;
  const QString readerPassword = QStringLiteral("reader-password-4e2");
  TProgramClient admin{program};
  TProgramClient reader{program};
};

}  // namespace

// Every name that reaches a restricted layout's or collection's file (its own in any case,
// the pool file's, the file's in another case, another layout's of the same file) is refused to an anonymous client and to a
// user the layout does not allow, on every road that draws it: images, page counts, portal
// data, pages and reports. It stays refused after a portal request named the file, and the
// allowed user gets each answer. Open layouts answer everyone as before.
TEST_F(HostileRestrictionsTest, ARestrictedLayoutIsRefusedUnderEveryNameOfItsFile) {
  const QString objects = QStringLiteral("&ObjectID1=") + borehole;
  const struct {
    QString Path;
    QByteArray Allowed;  // what the allowed user's answer holds
    QString Status = QStringLiteral("200");
  } restricted[] = {
      // The portal request first, as the prober sent it: it used to publish the file anew.
      // A borehole log has no report data: the allowed user is told so.
      {QStringLiteral("/GetPortalData?LAYOUT=InternalLog") + objects, "There were no data collected.", QStringLiteral("404")},
      {QStringLiteral("/GetPortalData?LAYOUT=InternalRep") + objects, "gravel"},
      {QStringLiteral("/GetPortalData?LAYOUT=internalrep") + objects, "gravel"},
      {QStringLiteral("/GetPortalData?LAYOUT=InternalReport") + objects, "gravel"},
      {QStringLiteral("/GetPortalData?LAYOUT=INTERNALREPORT") + objects, "gravel"},
      {QStringLiteral("/GetPortalData?LAYOUT=Report") + objects, "gravel"},
      {QStringLiteral("/GetImage?LAYOUT=Internal&PageCountOnly=1") + objects, "1"},
      {QStringLiteral("/GetImage?LAYOUT=internal&PageCountOnly=1") + objects, "1"},
      {QStringLiteral("/GetImage?LAYOUT=Internal&Resolution=300") + objects, "\x89PNG"},
      {QStringLiteral("/GetPage?LAYOUT=INTERNAL") + objects, "<html"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=Wells&REPORTNAME=Wells"), "%PDF"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=wells&REPORTNAME=Wells"), "%PDF"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=WELLS&REPORTNAME=Wells"), "%PDF"},
      // A second name (hard link) of a restricted file.
      {QStringLiteral("/GetPortalData?LAYOUT=HardRep") + objects, "gravel"},
      {QStringLiteral("/GetPortalData?LAYOUT=hardrep") + objects, "gravel"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=HardWells&REPORTNAME=Wells"), "%PDF"},
      // Collections are as restricted as the layouts they draw, published or not.
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=OpenWells&REPORTNAME=Wells") + objects, "%PDF"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=Sneaky&REPORTNAME=Wells") + objects, "%PDF"},
      {QStringLiteral("/GetPortalReport?LAYOUTLIST=sneaky&REPORTNAME=Wells") + objects, "%PDF"},
  };
  for (const auto& r : restricted) {
    const auto anonymous = admin.Get(r.Path, false);
    EXPECT_EQ(anonymous.first, QStringLiteral("403")) << r.Path.toStdString() << anonymous.second.left(200).toStdString();
    EXPECT_TRUE(anonymous.second.isEmpty()) << r.Path.toStdString();
    // A page needs a token anyway; the reader's is refused there as everywhere.
    const auto refused = reader.Get(r.Path);
    EXPECT_EQ(refused.first, QStringLiteral("403")) << r.Path.toStdString() << refused.second.left(200).toStdString();
    const auto allowed = admin.Get(r.Path);
    EXPECT_EQ(allowed.first, r.Status) << r.Path.toStdString() << allowed.second.left(300).toStdString();
    EXPECT_TRUE(r.Allowed == "1" ? allowed.second == "1" : allowed.second.contains(r.Allowed)) << r.Path.toStdString();
  }
  // After those portal requests the file's own name is still no layout of the pool on the
  // roads that take configured layouts only, and the portal road still finds the
  // restricted layout behind it.
  for (const QString& path : {QStringLiteral("/GetImage?LAYOUT=InternalLog&PageCountOnly=1"),
                              QStringLiteral("/GetImage?LAYOUT=InternalLog&Resolution=300") + objects,
                              QStringLiteral("/GetImage?LAYOUT=HardRep&PageCountOnly=1") + objects,
                              QStringLiteral("/GetImage?LAYOUT=HardRep&Resolution=300") + objects,
                              QStringLiteral("/GetImage?LAYOUT=Sneaky&Resolution=300") + objects,
                              QStringLiteral("/GetImage?LAYOUT=HardWells&Resolution=300") + objects}) {
    const auto anonymous = admin.Get(path, false);
    EXPECT_NE(anonymous.first, QStringLiteral("200")) << path.toStdString();
    EXPECT_FALSE(anonymous.second.contains("\x89PNG")) << path.toStdString();
  }
  EXPECT_EQ(admin.Get(QStringLiteral("/GetPortalData?LAYOUT=InternalLog") + objects, false).first, QStringLiteral("403"));
  // The open layouts of the pool answer anyone.
  for (const QString& path : {QStringLiteral("/GetPortalData?LAYOUT=LayerReport") + objects,
                              QStringLiteral("/GetImage?LAYOUT=boreholelog&PageCountOnly=1")}) {
    const auto open = admin.Get(path, false);
    EXPECT_EQ(open.first, QStringLiteral("200")) << path.toStdString() << open.second.left(300).toStdString();
  }
}

// A pool file named by a portal request joins the pool's layouts only when it is an open
// layout file no layout publishes: a collection never becomes a layout, and second names of
// restricted files never show among anyone's layouts. A layout whose file is no layout (a
// collection) answers 404 with its reason on the drawing roads, not a server error.
TEST_F(HostileRestrictionsTest, OnlyAnOpenLayoutFileJoinsThePoolsLayouts) {
  const QString objects = QStringLiteral("&ObjectID1=") + borehole;
  for (const QString& path : {QStringLiteral("/GetPortalData?LAYOUT=HardRep") + objects,
                              QStringLiteral("/GetPortalReport?LAYOUTLIST=HardWells&REPORTNAME=Wells") + objects,
                              QStringLiteral("/GetPortalReport?LAYOUTLIST=Sneaky&REPORTNAME=Wells") + objects})
    for (const bool bearer : {false, true}) admin.Get(path, bearer);
  const auto loose = admin.Get(QStringLiteral("/GetPortalData?LAYOUT=Loose") + objects, false);
  EXPECT_EQ(loose.first, QStringLiteral("200")) << loose.second.left(300).toStdString();
  EXPECT_TRUE(loose.second.contains("gravel"));
  // The open file is a layout of the pool from now on, as the configured ones are.
  const auto image = admin.Get(QStringLiteral("/GetImage?LAYOUT=Loose&PageCountOnly=1") + objects, false);
  EXPECT_EQ(image.first, QStringLiteral("200")) << image.second.left(300).toStdString();
  for (TProgramClient* client : {&admin, &reader}) {
    const auto layouts = client->Get(QStringLiteral("/SystemData?RequestData=Layouts"));
    ASSERT_EQ(layouts.first, QStringLiteral("200")) << layouts.second.left(300).toStdString();
    EXPECT_TRUE(layouts.second.contains("\"Loose\"")) << layouts.second.toStdString();
    for (const char* name : {"\"HardRep\"", "\"HardWells\"", "\"Sneaky\""})
      EXPECT_FALSE(layouts.second.contains(name)) << name << layouts.second.toStdString();
  }
  // A collection is no layout to draw, under its published name or as a pool file.
  const struct {
    QString Path;
    QByteArray Reason;
  } noLayouts[] = {
      {QStringLiteral("/GetImage?LAYOUT=Sneaky&Resolution=300") + objects, "has not been configured"},
      {QStringLiteral("/GetImage?LAYOUT=Wells&Resolution=300") + objects, "Upon checking the file Wells"},
      {QStringLiteral("/GetImage?LAYOUT=OpenWells&PageCountOnly=1") + objects, "Upon checking the file OpenWells"},
      {QStringLiteral("/GetPortalData?LAYOUT=OpenWells") + objects, "Upon checking the file OpenWells"},
  };
  for (const auto& n : noLayouts) {
    const auto answer = admin.Get(n.Path);
    EXPECT_EQ(answer.first, QStringLiteral("404")) << n.Path.toStdString() << answer.second.left(300).toStdString();
    EXPECT_TRUE(answer.second.contains(n.Reason)) << n.Path.toStdString() << answer.second.left(600).toStdString();
  }
}

// The server configuration a token holder asks for lists the pools he may use only: a pool
// of the first administrator alone is in his answer (name, alias and id), in no other
// user's; the open pools are in both.
TEST_F(HostileRestrictionsTest, TheServerConfigurationListsTheHoldersPoolsOnly) {
  QString hiddenGUID;
  Reconfigure([&](TVClass_HTTP_Datapools& APools) {
    auto* hidden = APools.AddClassToCollection<TVClass_HTTP_Datapool>();
    hidden->SetName(QStringLiteral("AdminOnly"));
    hidden->SetDBAlias(QStringLiteral("AdminBase"));
    hidden->UserRestrictions()->SetRestrictionsEnabled(true);
    hidden->UserRestrictions()->SingleUserRefs()->AddString(adminGUID);
    hiddenGUID = hidden->GetGUID();
    auto* open = APools.AddClassToCollection<TVClass_HTTP_Datapool>();
    open->SetName(QStringLiteral("Shared"));
    open->SetDBAlias(QStringLiteral("Vardok"));
  });
  ASSERT_FALSE(hiddenGUID.isEmpty());
  for (const TProgramClient* client : {&admin, &reader}) {
    const auto answer = client->Get(QStringLiteral("/SystemData?RequestData=ServerConfig"));
    ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.left(300).toStdString();
    for (const char* open : {"\"Vardok\"", "\"Shared\""}) EXPECT_TRUE(answer.second.contains(open)) << open;
    const bool shown = client == &admin;
    for (const QByteArray& hidden : {QByteArray("AdminOnly"), QByteArray("AdminBase"), hiddenGUID.toUtf8()})
      EXPECT_EQ(answer.second.contains(hidden), shown) << hidden.toStdString() << ' ' << answer.second.toStdString();
  }
}

// Faults of a request are answered 4xx with their reason and show no path of the data
// folder: a collection that names another collection among its layouts, a layout whose
// file is gone, and query fields
// whose name or value holds a line break (the portal request's text cannot hold one), to an
// anonymous client and to a token holder alike.
TEST_F(HostileRestrictionsTest, ClientFaultsAnswer4xxWithoutAPathOfTheDataFolder) {
  Reconfigure([&](TVClass_HTTP_Datapools& APools) {
    TVClass_HTTP_Datapool* pool = APools.Datapool(0);
    const QString root = pool->DatapoolRoot();
    // A collection's reference to another collection: written as the file holds it, since
    // a reference made through the collection is checked to be a layout.
    const auto collection = [&](const QString& AName, const QString& AReferenced) {
      auto list = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
      auto& c = static_cast<TVClass_LayoutReferenceList&>(*list);
      c.SetClassFileName(root + AName + QStringLiteral(".VLC"));
      TVClass_LayoutReference* reference = c.LayoutReferences()->AddLayoutReference(
          pool->Layouts()->FindByURLName(QStringLiteral("Demo"), false)->FileName());
      if (!AReferenced.isEmpty()) reference->SetRelativeFileName(AReferenced);
      c.LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddID(1);
      c.SaveVardokClassToFile(root + AName + QStringLiteral(".VLC"));
      auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      layout->SetURLName(AName);
      layout->SetFileName(root + AName + QStringLiteral(".VLC"));
    };
    collection(QStringLiteral("Plain"), QString());
    collection(QStringLiteral("Nested"), QStringLiteral("Plain.VLC"));
    // A layout whose file is gone.
    auto* gone = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    gone->SetURLName(QStringLiteral("Gone"));
    gone->SetFileName(root + QStringLiteral("Gone.VLO"));
  });
  // Object ids hold while the service runs: the borehole is made again.
  const QString project = admin.NewProject(QStringLiteral("South"));
  ASSERT_FALSE(project.isEmpty());
  const QString objects = QStringLiteral("&ObjectID1=") + admin.NewBorehole(project, QStringLiteral("B2"));
  const auto plain = admin.Get(QStringLiteral("/GetPortalReport?LAYOUTLIST=Plain&REPORTNAME=Wells") + objects, false);
  EXPECT_EQ(plain.first, QStringLiteral("200")) << plain.second.left(600).toStdString();
  const QByteArray folder = QDir(data.path()).canonicalPath().toUtf8();
  // The nested collection is a layout list the request cannot have, and says why.
  const auto nested = admin.Get(QStringLiteral("/GetPortalReport?LAYOUTLIST=Nested&REPORTNAME=Wells") + objects);
  EXPECT_EQ(nested.first, QStringLiteral("404")) << nested.second.left(600).toStdString();
  EXPECT_TRUE(nested.second.contains("Upon checking the file Nested an error was found. The object type is not a layout."))
      << nested.second.left(600).toStdString();
  for (const QString& path : {QStringLiteral("/GetPortalReport?LAYOUTLIST=Nested&REPORTNAME=Wells") + objects,
                              QStringLiteral("/GetImage?LAYOUT=Demo&Query%0D%0AX=1") + objects,
                              QStringLiteral("/GetImage?LAYOUT=Demo&Query%0AX=1") + objects,
                              QStringLiteral("/GetPortalData?LAYOUT=LayerReport&QueryA=1%0D%0A%5BDatabase%5D") + objects,
                              QStringLiteral("/GetImage?LAYOUT=Demo&QLConfig%0A=1") + objects,
                              QStringLiteral("/GetImage?LAYOUT=Gone") + objects,
                              QStringLiteral("/GetPage?LAYOUT=Gone") + objects})
    for (const bool bearer : {false, true}) {
      const auto answer = admin.Get(path, bearer);
      EXPECT_TRUE(answer.first.startsWith(u'4')) << path.toStdString() << ' ' << answer.first.toStdString() << ' '
                                                << answer.second.left(600).toStdString();
      EXPECT_FALSE(answer.second.contains(folder)) << path.toStdString() << answer.second.toStdString();
      EXPECT_TRUE(path.contains(u"Nested") || path.contains(u"Gone") || answer.second.contains("holds a line break"))
          << path.toStdString();
      EXPECT_FALSE(answer.second.contains(data.path().toUtf8())) << path.toStdString();
    }
}
