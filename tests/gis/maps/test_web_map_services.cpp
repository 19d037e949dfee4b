// Tile-map services and web map servers: the TMS layer text and its OpenStreetMap
// default, the WMS layer path, ".srv" files both ways and the server list kept in the
// user registry.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_wms.h"
#include "gis/maps/gis_utils.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/web_server_config.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "support/message_suite.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class WebMapServices : public MessageSuite {};

// A user who answers the file dialogs with AAnswer (empty: Cancel).
class TDialogUser {
 public:
  // Dialogs are presented only while NoUserInterface is false. The presenter holds a pointer to
  // this object, which must therefore stay in place until the destructor has removed it.
  explicit TDialogUser(const QString& AAnswer) {
    NoUserInterface = false;
    SetFileDialogPresenter([this, AAnswer](TFileDialogRequest& ARequest) {
      // Recorded before the answer is written into the request, so Asked keeps the file name the
      // program proposed, and cancelled dialogs are recorded too.
      Asked << ARequest;
      if (AAnswer.isEmpty()) return false;
      ARequest.FileName = AAnswer;
      return true;
    });
  }
  // The presenter is removed first, as it would otherwise point to a destroyed object.
  ~TDialogUser() {
    SetFileDialogPresenter(nullptr);
    NoUserInterface = FSaved;
  }
  QList<TFileDialogRequest> Asked;

 private:
  // Initialised before the constructor body runs, so it holds the flag as it was before the body
  // cleared it.
  bool FSaved = NoUserInterface;
};

// Opened without text translation, so "\r\n" stays visible to the comparisons. A file that cannot
// be opened reads as empty and makes them fail.
QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(WebMapServices, ATMSTextHasSevenLinesWithTheNameTwice) {
  const QString text = TGisHelper::GetTMSParamsString(S("Base map"), S("https://tiles.example.org/osm/"));
  EXPECT_EQ(text, S("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=Base map\r\nCaption=Base map\r\n"
                    "Url1=https://tiles.example.org/osm/\r\nFormat=png\r\n"));
  // A line break in a value would give the kernel a line of its own.
  const QStringList lines = TGisHelper::GetTMSParamsString(S("a\r\nStorage=FILE"), S("u\nx")).split(S("\r\n"));
  // Seven lines, each closed by "\r\n", split into eight parts with the last one empty. More would
  // mean that a value had broken out of its line.
  ASSERT_EQ(lines.size(), 8);
  // Carriage return and line feed are each replaced by a blank, hence two blanks here and one in
  // the URL, where there was a line feed alone.
  EXPECT_EQ(lines[3], S("Name=a  Storage=FILE"));
  EXPECT_EQ(lines[5], S("Url1=u x"));
  EXPECT_TRUE(lines[7].isEmpty());
}

TEST_F(WebMapServices, TheOpenStreetMapDefaultFollowsTheConfiguredServer) {
  auto config = TVClass_VORE_TMSConfig::CreateRoot();
  // Without a service name the entry has no display name; InitOSMDefaults fills name, description
  // and configuration text.
  EXPECT_TRUE(config->GetUserClassName().isEmpty());
  config->InitOSMDefaults();
  EXPECT_EQ(config->ServiceName(), GetMsgText(8570));
  EXPECT_EQ(config->GetUserClassName(), S("OpenStreetMaps Tiles"));
  EXPECT_EQ(config->ServiceDescription(), S("OpenStreetMaps Tiles"));
  EXPECT_EQ(config->ServiceConfigString(),
            TGisHelper::GetTMSParamsString(S("OpenStreetMaps Tiles"), DefaultTileServerURL()));
  EXPECT_TRUE(DefaultTileServerURL().startsWith(S("https://")));
  EXPECT_TRUE(DefaultTileServerURL().endsWith(S("/osm/")));
  EXPECT_EQ(GetDefaultOSMServiceConfig(), TVClass_VORE_TMSConfig::GetTMSConfigString());

  // The address is looked up at each call, so the change shows at once in the default
  // configuration. The entry filled earlier keeps its own text.
  SetDefaultTileServerURL(S("https://tiles.intranet.example/osm/"));
  EXPECT_TRUE(GetDefaultOSMServiceConfig().contains(S("\r\nUrl1=https://tiles.intranet.example/osm/\r\n")));
  // An empty address brings the built-in server back, which the comparison with the earlier entry
  // confirms. It also undoes the global change for later tests.
  SetDefaultTileServerURL(QString());
  EXPECT_EQ(GetDefaultOSMServiceConfig(), config->ServiceConfigString());

  // The entry is stored like every model object.
  TVardokStream s;
  config->SaveVardokClassToStream(s);
  auto back = TVClass_VORE_TMSConfig::CreateRoot();
  // Saving leaves the position behind the written bytes, so the stream has to be rewound before it
  // is read.
  s.SetPosition(0);
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->ServiceConfigString(), config->ServiceConfigString());
}

TEST_F(WebMapServices, AWMSLayerPathEncodesItsValues) {
  EXPECT_EQ(TGisHelper::GetWmsLayerPath(S("https://maps.example.org/wms"), S("roads"), S("image/png"), S("25832")),
            S("https://maps.example.org/wms?SERVICE=WMS&VERSION=1.1.0&STYLES=default&FORMAT=image/png"
              "&SRS=EPSG:25832&LAYERS=roads"));
  // A value cannot add parameters of its own.
  EXPECT_EQ(TGisHelper::GetWmsLayerPath(S("u"), S("a b&REQUEST=x,c:d"), S("png"), S("4326#")),
            S("u?SERVICE=WMS&VERSION=1.1.0&STYLES=default&FORMAT=png&SRS=EPSG:4326%23&LAYERS=a%20b%26REQUEST%3Dx,c:d"));
  // The layer the map request reads back is the layer written, whatever its characters.
  for (const QString& layer : {S("a b&REQUEST=x,c:d"), S("Stra\u00DFen+Wege"), QString::fromUtf16(u"255\uFFFD\uFFFF0"),
                              QString::fromUtf16(u"\uFEFF-"), QString()})
    EXPECT_EQ(GISWMSRequestLayers(TGisHelper::GetWmsLayerPath(S("https://w/wms"), layer, S("png"), S("4326"))), layer)
        << layer.toStdString();
}

TEST_F(WebMapServices, ServerEntriesReadTheirKeyValueLines) {
  struct TCase {
    QStringList Lines;
    QString Name, URL;
    TEGISLayerType Type;
  } cases[] = {
      {{S("DisplayName=Roads"), S("URL=https://a/wms"), S("Type=WMS")}, S("Roads"), S("https://a/wms"), lt_WMS},
      {{S("displayname=Tiles"), S("url=https://t/{z}/{x}/{y}.png"), S("type=tms")}, S("Tiles"),
       S("https://t/{z}/{x}/{y}.png"), lt_TMS},
      {{S("TYPE=wmts"), S("URL=https://w?x=1")}, QString(), S("https://w?x=1"), lt_WMTS},
      {{S("DisplayName=A=B"), S("Type=WFS")}, S("A=B"), QString(), lt_WMS},
      {{S("DisplayName=X"), S("URL=u")}, S("X"), S("u"), lt_WMS},
      {{}, QString(), QString(), lt_WMS},
  };
  for (const TCase& c : cases) {
    auto server = TVClass_VORE_WebServerConfig::CreateRoot();
    // A new server is WMS already, so another type is set first; only then does WMS in the last
    // three cases prove that reading resets the type.
    server->SetServerType(lt_WMTS);
    server->AssignFromKeyValueList(c.Lines);
    EXPECT_EQ(server->DisplayName(), c.Name) << c.Lines.join(u'|').toStdString();
    EXPECT_EQ(server->URL(), c.URL) << c.Lines.join(u'|').toStdString();
    EXPECT_EQ(server->ServerType(), c.Type) << c.Lines.join(u'|').toStdString();
  }
}

TEST_F(WebMapServices, AServerNeedsANameAndAURL) {
  auto server = TVClass_VORE_WebServerConfig::CreateRoot();
  EXPECT_EQ(server->ServerType(), lt_WMS);
  // Without a name the server shows a general text from the message table; once named, it shows
  // its name.
  EXPECT_EQ(server->GetUserClassName(), GetMsgText(1042));
  EXPECT_EQ(server->GetImageIndex(), 297);
  TTV_ValidInfo info;
  server->SetURL(S("https://a/wms"));
  // URL without a name: the check fails and leaves number and text in the info object. That object
  // is optional, as the null passed below shows, and the check works the same without it.
  EXPECT_FALSE(server->ClassIsValid(nullptr, &info));
  EXPECT_EQ(info.ErrorNumber, 10811);
  EXPECT_EQ(info.ErrorMessage, S("Please check the URL and display name"));
  server->SetDisplayName(S("Roads"));
  server->SetURL(QString());
  EXPECT_FALSE(server->ClassIsValid(nullptr, nullptr));
  server->SetURL(S("https://a/wms"));
  EXPECT_TRUE(server->ClassIsValid(nullptr, nullptr));
  EXPECT_EQ(server->GetUserClassName(), S("Roads"));
}

TEST_F(WebMapServices, ServersGoToSrvFilesAndBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("roads.srv"));
  auto server = TVClass_VORE_WebServerConfig::CreateRoot();
  server->SetDisplayName(S("Straßen"));
  server->SetURL(S("https://a/wms"));
  server->SetServerType(lt_WMTS);
  // The comment has no line in the ".srv" format. It is set here to show that it is left out of
  // the file and comes back empty.
  server->SetComment(S("internal"));
  {
    // The block ends the dialog user before the next one is made, so that each finds no other
    // presenter and counts its own requests.
    TDialogUser user(file);
    EXPECT_TRUE(server->ExportVardokClass());
    ASSERT_EQ(user.Asked.size(), 1);
    EXPECT_EQ(user.Asked[0].Kind, TFileDialogKind::Save);
    EXPECT_EQ(user.Asked[0].Filter, S("Server Config (*.srv)|*.srv"));
    // The proposed name is the display name with the extension, not the path the user then answers
    // with.
    EXPECT_EQ(user.Asked[0].FileName, S("Straßen.srv"));
  }
  EXPECT_EQ(ReadAll(file), S("DisplayName=Straßen\r\nURL=https://a/wms\r\nType=WMTS\r\n").toUtf8());

  auto list = TVClass_VORE_WebServerSettings::CreateRoot();
  TVClass_VORE_WebServerConfigs* servers = list->VORE_WebServerConfigs();
  {
    TDialogUser user(file);
    // The imported object belongs to the caller and is not put into the list, whose count stays 0
    // below.
    std::unique_ptr<TV_Vardok> imported(servers->ImportVardokClass());
    ASSERT_TRUE(imported);
    ASSERT_EQ(user.Asked.size(), 1);
    EXPECT_EQ(user.Asked[0].Kind, TFileDialogKind::Open);
    EXPECT_EQ(user.Asked[0].Filter, S("Server Config (*.srv)|*.srv"));
    auto* back = dynamic_cast<TVClass_VORE_WebServerConfig*>(imported.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DisplayName(), S("Straßen"));
    EXPECT_EQ(back->URL(), S("https://a/wms"));
    EXPECT_EQ(back->ServerType(), lt_WMTS);
    EXPECT_TRUE(back->Comment().isEmpty());
    EXPECT_EQ(servers->Count(), 0);
  }

  // An empty name is no line, and the file is offered as "untitled".
  auto unnamed = TVClass_VORE_WebServerConfig::CreateRoot();
  unnamed->SetURL(S("https://b"));
  // This type has no name of its own in the file format and is written as WMS, so it does not
  // survive export and import.
  unnamed->SetServerType(lt_VardokQuery);
  const QString second = dir.filePath(S("second.srv"));
  {
    TDialogUser user(second);
    EXPECT_TRUE(unnamed->ExportVardokClass());
    ASSERT_EQ(user.Asked.size(), 1);
    EXPECT_EQ(user.Asked[0].FileName, S("untitled.srv"));
  }
  EXPECT_EQ(ReadAll(second), QByteArray("URL=https://b\r\nType=WMS\r\n"));

  // Cancelled dialogs write and read nothing; an unreadable file raises.
  {
    // The inner parentheses are needed: without them the line would declare a function named user
    // instead of creating an object.
    TDialogUser user((QString()));
    EXPECT_FALSE(unnamed->ExportVardokClass());
    EXPECT_EQ(servers->ImportVardokClass(), nullptr);
  }
  // The target is untouched when reading fails; its URL is still the one set before.
  EXPECT_THROW(LoadWebServerConfigFile(dir.filePath(S("missing.srv")), *unnamed), EVardokError);
  EXPECT_EQ(unnamed->URL(), S("https://b"));
}

TEST_F(WebMapServices, TheServerListDescribesItselfAndIsStoredWithItsHeader) {
  auto settings = TVClass_VORE_WebServerSettings::CreateRoot();
  EXPECT_EQ(settings->GetUserClassName(), S("Preferences"));
  EXPECT_EQ(settings->GetImageIndex(), 33);
  TVClass_VORE_WebServerConfigs* servers = settings->VORE_WebServerConfigs();
  // The list exists as soon as the settings do, so servers can be added without creating it.
  ASSERT_TRUE(servers);
  EXPECT_EQ(servers->GetUserClassName(), S("Configuration"));
  EXPECT_EQ(servers->GetImageIndex(), 295);
  TCollectionOptions options;
  servers->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption.Bits(), 64u);
  EXPECT_EQ(options.CollectionFrameButton.Bits(), 447u);
  EXPECT_EQ(options.CollectionClass, TVClass_VORE_WebServerConfig::StaticClass());
  EXPECT_EQ(options.HintRes, 3256);
  EXPECT_EQ(options.MinItemCount, 0);

  // The collection keeps the new server; the pointer is for filling it in.
  auto* a = servers->AddClassToCollection<TVClass_VORE_WebServerConfig>();
  a->SetDisplayName(S("Roads"));
  a->SetURL(S("https://a/wms"));
  a->SetComment(S("kept"));
  // This server has neither name nor URL. Validity is not asked for when storing, so it is written
  // and read back like the first.
  servers->AddClassToCollection<TVClass_VORE_WebServerConfig>()->SetServerType(lt_TMS);
  TVardokStream s;
  settings->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.Data().contains(QByteArray("VardokWMSConfiguration")));
  auto back = TVClass_VORE_WebServerSettings::CreateRoot();
  s.SetPosition(0);
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->VORE_WebServerConfigs()->Count(), 2);
  // Unlike the ".srv" file, the stream carries the comment.
  EXPECT_EQ(back->VORE_WebServerConfigs()->Server(0)->Comment(), S("kept"));
  EXPECT_EQ(back->VORE_WebServerConfigs()->Server(1)->ServerType(), lt_TMS);
  // Two servers have positions 0 and 1; the position behind them gives null, not an exception.
  EXPECT_EQ(back->VORE_WebServerConfigs()->Server(2), nullptr);
}

TEST_F(WebMapServices, TheServerListComesFromTheUserRegistry) {
  QTemporaryDir dir;
  // The file name is remembered and restored at the end, since the registry would otherwise keep
  // pointing into a deleted directory.
  const QString savedRegistry = UserRegistryFileName();
  SetUserRegistryFileName(dir.filePath(S("registry.ini")));
  auto settings = TVClass_VORE_WebServerSettings::CreateRoot();
  auto* kept = settings->VORE_WebServerConfigs()->AddClassToCollection<TVClass_VORE_WebServerConfig>();
  // A server already in the list makes it visible whether PrepareFromConfig leaves, replaces or
  // extends it.
  kept->SetDisplayName(S("Kept"));
  // Nothing stored: the settings stay as they are, and nothing is downloaded.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(settings->VORE_WebServerConfigs()->Count(), 1);

  auto stored = TVClass_VORE_WebServerSettings::CreateRoot();
  auto* roads = stored->VORE_WebServerConfigs()->AddClassToCollection<TVClass_VORE_WebServerConfig>();
  roads->SetDisplayName(S("Roads"));
  roads->SetURL(S("https://a/wms"));
  // Path and value name must be those PrepareFromConfig reads, otherwise it would find nothing.
  stored->SaveToUserRegistry(S("ChildWindows\\VORE"), S("WebServerSettings"));
  // The result is false here as well, although the list was loaded, so false must not be read as
  // "nothing changed". The stored list replaces the old one: one server, "Roads", and "Kept" is
  // gone.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(settings->VORE_WebServerConfigs()->Count(), 1);
  EXPECT_EQ(settings->VORE_WebServerConfigs()->Server(0)->DisplayName(), S("Roads"));

  // A value that does not load leaves the list as it was.
  RegWriteString(QString(), S("ChildWindows\\VORE"), S("WebServerSettings"), S("<not xml"));
  // The damaged value is given up as a whole; "Roads" with its URL from the previous load is still
  // there.
  EXPECT_FALSE(settings->PrepareFromConfig());
  ASSERT_EQ(settings->VORE_WebServerConfigs()->Count(), 1);
  EXPECT_EQ(settings->VORE_WebServerConfigs()->Server(0)->URL(), S("https://a/wms"));
  SetUserRegistryFileName(savedRegistry);
}

}  // namespace
