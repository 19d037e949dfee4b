// The map answers of the web API on a real database: the portal's map list, previews,
// maps and layers as JSON, and the data pool's objects as GeoJSON points. Objects are
// made through the data API and maps stored as documents of the database. The same suite
// runs on SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "data/databases/project_params.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/object_database.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_layer_datapool.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_map.h"
#include "model/database/user_restrictions.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/memory_table.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/users_and_groups.h"
#include "service/config/web_layouts.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_maps.h"
#include "service/request_params.h"
#include "service/web_request.h"
#include "data_api_site.h"
#include "dataset_json_rows.h"

// Drives the map answers of THTTP_DataHelper in process, on a database of its own for each test.
// The MapsOnServer fixture builds the configuration, object types, data pool and two web users,
// and takes them down again after each test. Tests fill the pool through NewObject and file maps
// through AddMap or AddMapOf, then ask the same Dispatcher for lists, previews, maps, layers or
// points. The requesting user travels in the request's parameters, so one test can ask as
// different users. Document tables have to be created before the first map is filed; without them
// the map list is simply empty.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using nlohmann::json;

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("MP12CD");

// Text that is not JSON, an empty string included, makes json::parse throw and fails the test.
// Where an empty answer is expected, the tests therefore compare the string itself.
json Parse(const QString& text) { return json::parse(text.toStdString()); }

// The message id of the error the call raises; 0 when it raises none.
quint16 RaisedMessage(const std::function<void()>& f) {
  // Only EVardokError is caught. Any other exception leaves the function and fails the test, so a
  // foreign error cannot pass for an expected message id.
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}

// The picture is 6 by 4 pixels so that a stored preview can be told from a drawn one, which is 256
// by 256.
QByteArray Png(QColor AColor) {
  QImage picture(6, 4, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so it has to be filled before it is saved.
  picture.fill(AColor);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

// Shared site of all map tests. gtest makes a new instance for each test, so no maps, objects or
// users carry over from one test to the next; only the registry is set up once for the suite.
class MapsOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }

  void SetUp() override {
    CurrentUILanguage = gstr_english;
    data_api_site::PrepareConfig(FDir);
    Defs = object_test::MakeDefinitions();
    // A type with a geometry table of its own: its objects are not points of the pool.
    object_test::AddStructure(Defs.get(), "AREHEAD", "LOCHEAD", 1, 1u << 0, "ARE",
                              {"SHORTNAME:C:20:0", "XCOORD:N:20:4", "YCOORD:N:20:4", "EPSG:N:5:0"});
    object_test::AddStructure(Defs.get(), "AREGEOM", "LOCHEAD", 34, 0, "ARE", {"GEOWKT:M:0:0"});
    object_test::AddType(Defs.get(), "ARE", {"AREHEAD", "AREGEOM"});
    // The global keeps a bare pointer while Defs stays the owner. TearDown has to clear it before
    // the fixture's members are destroyed.
    SetGlobalObjectTypeDefinitions(Defs.get());

    // ProjectGUID and ObjDb are filled by this call; NewObject needs the GUID to put its objects
    // into the project.
    Db = data_api_site::OpenPool(FServer, *Config, QStringLiteral("MAPS"), {"BOR", "ABC", "ARE"}, kPrj,
                                 QStringLiteral("Map project"), ProjectGUID, ObjDb);
    // A failed assertion here skips the test body, but TearDown still runs and has to cope with a
    // half-built site.
    ASSERT_NE(Db, nullptr);
    // The pool is looked up by the name given to OpenPool, so this has to follow it. The tests
    // place their layer and point files in the same folder, which must exist by then.
    Config->Datapools()->FindByName(QStringLiteral("MAPS"))->SetTmpFileFolder(FDir.filePath(QStringLiteral("tmp")));
    ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("tmp"))));

    CreateUsersAndGroups();
    for (const char* login : {"north", "south"}) {
      auto* user = VardokUsersAndGroups->Users()->AddClassToCollection<TVClass_User>();
      user->GUID_GenerateNew();
      user->SetDisplayName(QString::fromLatin1(login));
      user->SetWebLogin(QString::fromLatin1(login));
      user->SetAllowWebLogin(true);
      // Map restrictions refer to a user by GUID while requests carry the login name, so the GUID
      // is kept under its login.
      Users[login] = user->GUID();
    }
  }

  // Runs against the order of construction: ObjDb goes before the databases it works on, and these
  // are freed before the test database is dropped, as a server can refuse to drop one that still
  // has connections.
  void TearDown() override {
    FreeUsersAndGroups();
    ObjDb.reset();
    FreeVardokDatabases();
    FServer.Drop();
    SetGlobalObjectTypeDefinitions(nullptr);
    FreeVardokDictionaryRegistration();
    data_api_site::FinishConfig();
  }

  // Without a user the name is empty, as in the data API calls and the point answer. Callers may
  // write *Request(...)->Params inside a call, because the temporary lives until the full
  // expression ends.
  std::unique_ptr<data_api_site::TRequest> Request(const QStringList& fields, const QString& user = QString()) {
    auto r = data_api_site::Request(*Config, fields);
    r->Params->SetJWTUserName(user);
    return r;
  }

  // A new object of the type through the data API, with its general-data values; its
  // encoded id.
  QString NewObject(const QString& AType, const std::map<QString, QVariant>& AValues) {
    auto templ = Request({"RequestData=ObjectData", "ObjectType=" + AType});
    const json sets = Parse(Dispatcher.NewData(*templ->Params))["TVClass_VardokDataContainer"]["VardokDatasets"];
    // The table takes its fields from the template answer, so the posted record has exactly the
    // columns the service offers for this type.
    TVardokMemTable posted;
    posted.LoadFromJSONString(QString::fromStdString(sets[0]["Dataset"].dump()));
    posted.Append();
    posted.SetFieldValue(QStringLiteral("ProjectGUID"), ProjectGUID);
    for (const auto& [name, value] : AValues) posted.SetFieldValue(name, value);
    // Post completes the appended record before the table is written out as JSON.
    posted.Post();
    auto write = Request({"RequestData=ObjectData", "General=True", "ObjectType=" + AType});
    const json made = Parse(Dispatcher.SetData(*write->Params, posted.SaveToJSONString()));
    // The encoded id comes from the write's own answer; at() throws when the column is missing, so
    // a failed creation does not go unnoticed.
    return QString::fromStdString(
        Rows(made["TVClass_VardokDataContainer"]["VardokDatasets"][0]["Dataset"])[0].at("OBJECTID").get<std::string>());
  }

  // A map document of the database; the settings as the map's editor leaves them.
  void AddMap(const QString& AName, const std::function<void(TVClass_VORE_MapSettings&)>& ASettings) {
    AddMapOf(AName, [&](TVClass_VORE_Map& AMap, TEGISViewer&) { ASettings(*AMap.GetMapSettings()); });
  }
  // A map document whose map the function fills, bound to the database and a viewer.
  void AddMapOf(const QString& AName, const std::function<void(TVClass_VORE_Map&, TEGISViewer&)>& AFill) {
    TEGISViewer view;  // outlives the map's kernel layers
    auto map = TVClass_VORE_Map::CreateRoot();
    map->MapSettings()->SetEPSGCode(3857);
    // Database and viewer are bound before AFill runs, since the function may build layers that
    // read the pool. The map is filed only afterwards, so the document holds what the function
    // left.
    map->SetDatabase(Db);
    map->SetGISView(&view);
    AFill(*map, view);
    FileMapDocument(*Db, AName, *map);
  }

  // Names keep the order of the answer, so comparing them with a vector checks the order of the
  // list as well as its content.
  std::vector<std::string> MapNames(const QString& AUser) {
    std::vector<std::string> names;
    for (const auto& row : Rows(Parse(Dispatcher.ProduceMapList(*Request({}, AUser)->Params))))
      names.push_back(row.at("Name").get<std::string>());
    return names;
  }

  QTemporaryDir FDir;
  // FDir has to be declared before this member, whose initialiser already asks it for a path.
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("maps.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  QString ProjectGUID;
  std::map<std::string, QString> Users;
  // Ids encoded on creation are compared with ids in later answers, so both come from this one
  // dispatcher.
  THTTP_DataHelper Dispatcher;
};

TEST_F(MapsOnServer, TheListHoldsPortalMapsForAdmittedUsersAndPreviewsFollowIt) {
  // No document tables yet: an empty list.
  EXPECT_EQ(MapNames(QStringLiteral("north")), std::vector<std::string>{});
  // Without these tables the list above was empty; filing a map needs them.
  Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  AddMap(QStringLiteral("Open"), [](TVClass_VORE_MapSettings& s) {
    s.SetUseMapInPortalServer(true);
    s.GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(Png(Qt::green)));
  });
  AddMap(QStringLiteral("Desk only"), [](TVClass_VORE_MapSettings& s) {
    s.GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(Png(Qt::blue)));
  });
  const QString northGUID = Users["north"];
  AddMap(QStringLiteral("North's"), [&](TVClass_VORE_MapSettings& s) {
    s.SetUseMapInPortalServer(true);
    s.GetUserRestrictions()->SetRestrictionsEnabled(true);
    s.GetUserRestrictions()->SingleUserRefs()->AddString(northGUID);
  });
  AddMap(QStringLiteral("Not drawn yet"), [](TVClass_VORE_MapSettings& s) { s.SetUseMapInPortalServer(true); });

  // Maps appear in the order they were filed. "Desk only", filed second, is left out even though
  // it has a preview, because its portal flag was never set.
  EXPECT_EQ(MapNames(QStringLiteral("north")), (std::vector<std::string>{"Open", "North's", "Not drawn yet"}));
  EXPECT_EQ(MapNames(QStringLiteral("south")), (std::vector<std::string>{"Open", "Not drawn yet"}));
  const json list = Parse(Dispatcher.ProduceMapList(*Request({}, QStringLiteral("south"))->Params));
  const auto rows = Rows(list);
  ASSERT_EQ(rows.size(), 2u);
  // 38 characters are 32 hexadecimal digits, 4 hyphens and the 2 enclosing braces.
  EXPECT_EQ(rows[0].at("ID").get<std::string>().size(), 38u);  // the document's GUID

  // The lambda returns the bytes by value, so they outlive the request and the stream they were
  // read from.
  auto thumb = [&](const QString& map, const QString& user) {
    return Dispatcher.ProduceMapThumb(*Request({"MapName=" + map}, user)->Params)->Data();
  };
  QImage image;
  ASSERT_TRUE(image.loadFromData(thumb(QStringLiteral("Open"), QStringLiteral("south")), "PNG"));
  EXPECT_EQ(image.size(), QSize(6, 4));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::green));
  struct Refused {
    const char* Map;
    const char* User;
    quint16 Message;
  };
  // A map that is hidden or restricted gives the same message as one that does not exist.
  // "North's" has no preview, yet south gets 10226 and not 1094: admission is decided before the
  // preview is looked for.
  const Refused refused[] = {
      {"Desk only", "north", 10226},      // not used in the portal
      {"North's", "south", 10226},        // restricted to others
      {"North's", "north", 1094},         // admitted, but without stored preview
      {"Missing", "north", 10226},        // no such map
      {"Not drawn yet", "north", 1094},   // the preview would have to be drawn
      {"", "north", 10358},               // MapName is required
  };
  for (const Refused& r : refused)
    EXPECT_EQ(RaisedMessage([&] { thumb(QString::fromUtf8(r.Map), QString::fromLatin1(r.User)); }), r.Message) << r.Map;
  EXPECT_TRUE(GetMsgTextFmt(10226, {QStringLiteral("x")}).contains(QStringLiteral("could not be found")));
}

TEST_F(MapsOnServer, MapsAnswerTheirJSONExportAndLayersTheirCachingWish) {
  // A new map's web settings: no caching, 60 minutes when it is switched on.
  const auto fresh = TVClass_VORE_Map::CreateRoot();
  const auto* freshConfig =
      dynamic_cast<const TVClass_WebCacheConfig*>(fresh->GetMapSettings()->GetWebMapSettings()->GetWebCacheConfig());
  ASSERT_NE(freshConfig, nullptr);
  EXPECT_FALSE(fresh->GetMapSettings()->GetWebMapSettings()->UseWebCache());
  EXPECT_EQ(freshConfig->ExpirationTime(), 60u);
  EXPECT_FALSE(freshConfig->RenewExpirationTime());
  Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  AddMap(QStringLiteral("Cached"), [](TVClass_VORE_MapSettings& s) {
    s.SetUseMapInPortalServer(true);
    s.GetWebMapSettings()->SetUseWebCache(true);
    auto* config = dynamic_cast<TVClass_WebCacheConfig*>(s.GetWebMapSettings()->GetWebCacheConfig());
    // A failed ASSERT leaves only this lambda, not the test; the map would still be filed, with
    // the cache settings made so far.
    ASSERT_NE(config, nullptr);
    config->SetExpirationTime(15);
    config->SetRenewExpirationTime(true);
  });
  AddMap(QStringLiteral("Hidden"), [](TVClass_VORE_MapSettings&) {});
  auto config = TVClass_WebCacheConfig::CreateRoot();
  // Starts as true so that the false expected below must have been written by the call.
  bool caching = true;
  const QString file = FDir.filePath(QStringLiteral("tmp/layer.json"));
  const QString whole = Dispatcher.ProduceMapResult(*Request({"MapName=Cached"}, QStringLiteral("south"))->Params,
                                                    QString(), caching, *config);
  // The map asks for caching, but its settings apply to layer answers only; the answer for the
  // whole map turns caching off.
  EXPECT_FALSE(caching);
  EXPECT_TRUE(Parse(whole).is_object());
  EXPECT_TRUE(Parse(whole).contains("TVClass_VORE_Map")) << whole.toStdString();
  EXPECT_TRUE(whole.contains(QStringLiteral("CoordDisplayDecimals"))) << whole.toStdString();
  // A layer number names no layer of this map: it is missing (404), like a map that is not
  // there, and asks for no caching.
  caching = false;
  // This map has no layers, so even number 0 is missing; 7 lies beyond the end and "Wells" is not
  // a number. All three give the same message.
  for (const char* layer : {"LAYER=0", "LAYER=7", "LAYER=Wells"})
    EXPECT_EQ(RaisedMessage([&] {
                Dispatcher.ProduceMapResult(*Request({"MapName=Cached", layer}, QStringLiteral("south"))->Params, file,
                                            caching, *config);
              }),
              3030)
        << layer;
  EXPECT_FALSE(caching);
  // A layer that is there answers with the map's cache settings.
  AddMapOf(QStringLiteral("Cached pool"), [](TVClass_VORE_Map& AMap, TEGISViewer&) {
    AMap.GetMapSettings()->SetUseMapInPortalServer(true);
    AMap.GetMapSettings()->GetWebMapSettings()->SetUseWebCache(true);
    auto* config = dynamic_cast<TVClass_WebCacheConfig*>(AMap.GetMapSettings()->GetWebMapSettings()->GetWebCacheConfig());
    ASSERT_NE(config, nullptr);
    config->SetExpirationTime(15);
    config->SetRenewExpirationTime(true);
    AMap.VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerVardokDatapool>();
  });
  // A data pool layer has no JSON, so the text is empty, but the call succeeds and still hands out
  // the cache settings. 15 minutes with renewal differ from the defaults of 60 without, so the
  // values must come from the map.
  EXPECT_EQ(Dispatcher.ProduceMapResult(*Request({"MapName=Cached pool", "LAYER=0"}, QStringLiteral("south"))->Params,
                                        file, caching, *config),
            QString());
  EXPECT_TRUE(caching);
  EXPECT_EQ(config->ExpirationTime(), 15u);
  EXPECT_TRUE(config->RenewExpirationTime());
  EXPECT_EQ(RaisedMessage([&] {
              Dispatcher.ProduceMapResult(*Request({"MapName=Hidden"}, QStringLiteral("south"))->Params, QString(), caching,
                                          *config);
            }),
            10226);
  // A layer number alone is not enough: the map name is required first.
  EXPECT_EQ(RaisedMessage([&] {
              Dispatcher.ProduceMapResult(*Request({"LAYER=0"}, QStringLiteral("south"))->Params, file, caching, *config);
            }),
            10358);
}

TEST_F(MapsOnServer, TheAutoMapHasEveryPlacedObjectAsAPointInWGS84WithItsEncodedId) {
  const QString gk = NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "GK"}, {"LONGNAME", "Brunnen Süd"},
                                                       {"XCOORD", 3500000.0}, {"YCOORD", 5400000.0}, {"EPSG", 31467}});
  const QString utm = NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "UTM"}, {"LONGNAME", "B 'two'"},
                                                        {"XCOORD", 691000.0}, {"YCOORD", 5335000.0}, {"EPSG", 25832}});
  // The coordinates are usable, but without an EPSG code they cannot be converted to WGS 84, so
  // the object gets no point.
  NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "NOEPSG"}, {"XCOORD", 3500000.0}, {"YCOORD", 5400000.0}});
  // One coordinate of zero is enough to count as not placed, although the other and the EPSG code
  // are valid.
  NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "ZERO"}, {"XCOORD", 0.0}, {"YCOORD", 5400000.0}, {"EPSG", 31467}});
  NewObject(QStringLiteral("ARE"), {{"SHORTNAME", "AREA"}, {"XCOORD", 3500000.0}, {"YCOORD", 5400000.0}, {"EPSG", 31467}});
  NewObject(QStringLiteral("ABC"), {{"LONGNAME", "no coordinates"}});

  const QString file = FDir.filePath(QStringLiteral("tmp/auto.json"));
  const json geo = Parse(Dispatcher.ProduceAutoMap(*Request({})->Params, file));
  EXPECT_EQ(geo["type"], "FeatureCollection");
  ASSERT_EQ(geo["features"].size(), 2u) << geo.dump();
  // Features are looked up by SHORTNAME, so the test does not depend on their order in the answer.
  std::map<std::string, json> byName;
  for (const auto& f : geo["features"]) byName[f["properties"]["SHORTNAME"]] = f;
  ASSERT_EQ(byName.count("GK"), 1u);
  ASSERT_EQ(byName.count("UTM"), 1u);
  const json& first = byName["GK"];
  EXPECT_EQ(first["properties"]["ObjectID"], gk.toStdString());
  // The plain object key must not appear among the properties; clients get the encoded id only.
  EXPECT_FALSE(first["properties"].contains("INVID"));
  EXPECT_EQ(first["properties"]["LONGNAME"], "Brunnen Süd");
  EXPECT_EQ(first["properties"]["OBJECTTYPE"], "BOR");
  EXPECT_EQ(first["properties"]["ProjectGUID"], ProjectGUID.toStdString());
  EXPECT_EQ(byName["UTM"]["properties"]["ObjectID"], utm.toStdString());
  // Longitude first, as the projection library converts the stored point.
  EXPECT_EQ(first["geometry"]["type"], "Point");
  const QString want = TEGISFormatConverter().CoordConvertGeometry(QStringLiteral("POINT (3500000 5400000)"), 31467, 4326);
  const auto& c = first["geometry"]["coordinates"];
  // An easting of 3500000 lies on the 9 degree meridian of its Gauss-Krüger zone; the change of
  // datum moves it to 8.99897549. The tolerance of 1e-6 degrees is about 0.1 m on the ground.
  EXPECT_NEAR(c[0].get<double>(), 8.99897549, 1e-6);
  EXPECT_NEAR(c[1].get<double>(), 48.73753487, 1e-6);
  EXPECT_TRUE(want.startsWith(QStringLiteral("POINT (8.9989754")));
  EXPECT_NEAR(byName["UTM"]["geometry"]["coordinates"][1].get<double>(), 48.14, 0.01);
}

TEST_F(MapsOnServer, AMapWithoutPreviewIsDrawnFromItsLayersAndItsDataPoolHasNoLayerJSON) {
  Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  // Both boreholes lie near 11.57 to 11.59 east and 48.14 to 48.15 north, inside the polygon
  // below, so they do not widen the map's extent.
  NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "B1"}, {"XCOORD", 691000.0}, {"YCOORD", 5335000.0}, {"EPSG", 25832}});
  NewObject(QStringLiteral("BOR"), {{"SHORTNAME", "B2"}, {"XCOORD", 692000.0}, {"YCOORD", 5336000.0}, {"EPSG", 25832}});
  // A polygon document around the two boreholes (in WGS 84, as GeoJSON is).
  const QByteArray area =
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"site"},)"
      R"("geometry":{"type":"Polygon","coordinates":[[[11.5,48.1],[11.6,48.1],[11.6,48.2],[11.5,48.2],[11.5,48.1]]]}}]})";
  auto doc = TVClass_DocumentItem::CreateRoot();
  doc->SetADC_NAME(QStringLiteral("Site"));
  doc->SetADC_TYPE(QStringLiteral("GEOJSON"));
  doc->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  doc->SetADCLink_INVID(QStringLiteral("DATABASE"));
  doc->SetData(area);
  doc->SetADC_SIZE(qint32(area.size()));
  Db->DOCUMENTS_AddDocument(*doc, true);
  AddMapOf(QStringLiteral("Site plan"), [&](TVClass_VORE_Map& AMap, TEGISViewer&) {
    AMap.GetMapSettings()->SetUseMapInPortalServer(true);
    AMap.PrepareLayerFromDoc(doc.get(), QStringLiteral("Area.Color=255:0:0\r\nArea.OutlineColor=255:0:0"));
    AMap.PrepareDatapoolLayer(*Db);
    ASSERT_EQ(AMap.VORE_Layers()->Count(), 2);
    ASSERT_NE(AMap.GetLayer(1)->AsVectorLayer(), nullptr) << AMap.GetLayer(1)->GetErrorText().toStdString();
    // The pool layer was added second and has index 1 here, with one shape for each borehole.
    // Requests count from the top instead, so the same layer is LAYER=0 and the area is LAYER=1.
    EXPECT_EQ(AMap.GetLayer(1)->AsVectorLayer()->ShapeCount(), 2);
  });

  const QByteArray png =
      Dispatcher.ProduceMapThumb(*Request({"MapName=Site plan"}, QStringLiteral("south"))->Params)->Data();
  QImage image;
  ASSERT_TRUE(image.loadFromData(png, "PNG"));
  EXPECT_EQ(image.size(), QSize(256, 256));
  qint32 red = 0, white = 0;
  for (qint32 y = 0; y < image.height(); ++y)
    for (qint32 x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The limits leave room for blended edge pixels, while the background has to be exactly
      // white.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      if (c == QColor(Qt::white)) ++white;
    }
  // The area fills the start view (its full extent), the background shows beside it.
  EXPECT_GT(red, 256 * 256 / 4);
  // In Web Mercator the area is about 1.5 times as high as wide. At full height it covers some 171
  // of 256 columns, about 43700 pixels against the 16384 asked for, and leaves white strips at the
  // sides.
  EXPECT_GT(white, 0);

  // The data pool is the top layer (0); it has no JSON, the area below it has.
  auto config = TVClass_WebCacheConfig::CreateRoot();
  bool caching = false;
  const QString file = FDir.filePath(QStringLiteral("tmp/layer.json"));
  EXPECT_EQ(Dispatcher.ProduceMapResult(*Request({"MapName=Site plan", "LAYER=0"}, QStringLiteral("south"))->Params,
                                        file, caching, *config),
            QString());
  // The search is case-sensitive, so "site" matches the feature's NAME property and not the
  // document's name "Site".
  EXPECT_TRUE(Dispatcher
                  .ProduceMapResult(*Request({"MapName=Site plan", "LAYER=1"}, QStringLiteral("south"))->Params,
                                    FDir.filePath(QStringLiteral("tmp/layer1.json")), caching, *config)
                  .contains(QStringLiteral("site")));
}

}  // namespace
