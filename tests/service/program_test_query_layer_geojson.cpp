// A query layer's GeoJSON as a web map asks for it: boreholes made through the API, a
// stored map whose query layer shows them, GetMap with LAYER through the built program
// over HTTP, and the answer read back by outside readers (Python's json module and the
// OGR reader of Python's GDAL) against what was stored.

#include "first_steps_fixture.h"

#include "gis/maps/vore_layer_datapool.h"
#include "model/syslib/default_system_library.h"

#include <functional>

namespace {

// The query of the boreholes' general data as a map shows them: object, coordinates,
// their system and the fields of the answer under names of their own.
std::unique_ptr<TVClass_VQQuery> BoreholeQuery(bool AWithSystem) {
  auto query = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* single = query->SingleQueries()->AddQuery();
  const QString head = QStringLiteral("VARDOK_LOC_BOREHEAD");
  single->GetTables()->AddTable(head);
  single->GetTemplateJoin()->SetFrom(head);
  TVClass_VQTemplateDestFields* dest = single->GetTemplateDestFields();
  dest->SetDestOIDField(head + QStringLiteral(".LOCID"));
  dest->SetDestINVIDField(QString());
  dest->SetDestXCOORDField(head + QStringLiteral(".XCOORD"));
  dest->SetDestYCOORDField(head + QStringLiteral(".YCOORD"));
  dest->SetDestEPSGField(AWithSystem ? head + QStringLiteral(".EPSG") : QString());
  for (const char* field : {".NAME AS BNAME", ".LONGNAME AS BLONG", ".FINDEPTH AS DEPTH"})
    single->GetResultFields()->AddResultField(head + QLatin1String(field));
  return query;
}

// What both readers find in a GeoJSON file, as one JSON text: the features as Python's
// json module reads them, and the layer, its system, fields, values and places as OGR
// reads them, with each stored point transformed by OGR into the file's system.
json ReadGeoJSONOutside(const QString& AFile, const json& AStoredPoints) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys
from osgeo import ogr, osr
ogr.UseExceptions(); osr.UseExceptions()
path, stored = sys.argv[1], json.loads(sys.argv[2])
with open(path, encoding='utf-8') as f:
    doc = json.load(f)
ds = ogr.Open(path)
layer = ds.GetLayer(0)
srs = layer.GetSpatialRef()
epsg = 0
if srs is not None:
    srs.AutoIdentifyEPSG()
    epsg = int(srs.GetAuthorityCode(None) or 0)
defn = layer.GetLayerDefn()
fields = {defn.GetFieldDefn(i).GetName(): ogr.GetFieldTypeName(defn.GetFieldDefn(i).GetType())
          for i in range(defn.GetFieldCount())}
features = []
for feature in layer:
    g = feature.GetGeometryRef()
    values = {name: (feature.GetField(name) if feature.IsFieldSetAndNotNull(name) else None) for name in fields}
    features.append({'type': g.GetGeometryName(), 'x': g.GetX(), 'y': g.GetY(), 'values': values})
expected = []
if epsg:
    target = osr.SpatialReference(); target.ImportFromEPSG(epsg)
    target.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    for p in stored:
        source = osr.SpatialReference(); source.ImportFromEPSG(p['epsg'])
        source.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
        x, y, _ = osr.CoordinateTransformation(source, target).TransformPoint(p['x'], p['y'])
        expected.append({'name': p['name'], 'x': x, 'y': y})
print(json.dumps({'json': doc, 'ogr': {'count': layer.GetFeatureCount(), 'epsg': epsg, 'fields': fields,
                                       'features': features}, 'expected': expected}))
)"),
                AFile, QString::fromStdString(AStoredPoints.dump())});
  EXPECT_TRUE(python.waitForStarted());
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return Parse(python.readAllStandardOutput());
}

class QueryLayerGeoJSON : public FirstStepsProgram {
 protected:
  // Files a portal map of the map system AEPSG whose top layer is the query layer
  // "Boreholes" over a data-pool layer; the GUID of the query layer.
  QString FileQueryMap(const QString& AName, quint32 AEPSG, bool AWithSystem,
                       const std::function<void(TVClass_VQSingleQuery&)>& AChange = {}) {
    QTemporaryDir config;
    TVClass_Database* db = OpenProgramDatabase(config);
    EXPECT_NE(db, nullptr);
    if (!db) return QString();
    auto map = TVClass_VORE_Map::CreateRoot();
    map->GetMapSettings()->SetUseMapInPortalServer(true);
    map->GetMapSettings()->SetEPSGCode(AEPSG);
    map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerVardokDatapool>()->SetDisplayName(QStringLiteral("Pool"));
    auto* boreholes = map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
    boreholes->GetLayerBasic()->SetDisplayName(QStringLiteral("Boreholes"));
    std::unique_ptr<TVClass_VQQuery> query = BoreholeQuery(AWithSystem);
    if (AChange) AChange(*query->FirstSingleQuery());
    boreholes->VQQuery()->AssignClass(query.get());
    const QString guid = boreholes->GetGUID();
    FileMapDocument(*db, AName, *map);
    CloseProgramDatabase();
    return guid;
  }

  // The answer of a JSON API request with its head, as the portal's client gets it.
  QPair<QString, QByteArray> GetWithHead(const QString& APathAndQuery) const {
    return Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                 Program.Base() + APathAndQuery});
  }
};

// Boreholes in degrees, in Gauss-Krüger, in the map's UTM system and without a system
// (the installation's is theirs), with names of quotes, backslashes, umlauts, a tab and a
// control character, an empty long name, a missing depth and a depth of zero: GetMap answers the query layer as GeoJSON in the map's system, by its
// number, its name and its GUID alike. Each feature stands where its stored point lies
// in that system, carries the answer's fields (not the coordinates or their system) with
// the stored values and types, and there are as many as were stored.
TEST_F(QueryLayerGeoJSON, GetMapAnswersTheQueryLayerAsOutsideReadersReadIt) {
  const std::string project = StartWithProject("Web map");
  ASSERT_FALSE(project.empty());
  struct TStored {
    std::string Name;
    double X, Y;
    qint32 EPSG;  // 0: posted without one
    json LongName, Depth;
  };
  const std::vector<TStored> stored = {
      {"Degrees \"north\" \\ Größe", 9.4734123, 51.3064456, 4326, "Kassel", 12.5},
      {"GK\ttab \x01 bell", 3512345.679, 5423456.789, 31467, "", 7.25},
      {"UTM \xE2\x80\x94 plain", 691000.125, 5335000.375, 25832, nullptr, nullptr},
      {"No system given", 500123.5, 5600321.25, 0, "taken as the installation's", 0.0},
  };
  json points = json::array();
  for (const TStored& s : stored) {
    std::map<std::string, json> values{{"NAME", s.Name}, {"SHORTNAME", "B"}, {"XCOORD", s.X}, {"YCOORD", s.Y}};
    if (s.EPSG != 0) values["EPSG"] = s.EPSG;
    if (!s.LongName.is_null()) values["LONGNAME"] = s.LongName;
    if (!s.Depth.is_null()) values["FINDEPTH"] = s.Depth;
    ASSERT_FALSE(NewBorehole(project, values).isEmpty()) << s.Name;
    points.push_back({{"name", s.Name}, {"x", s.X}, {"y", s.Y}, {"epsg", s.EPSG != 0 ? s.EPSG : DefaultCoordinateSystemEPSG}});
  }
  Program.Stop();
  // A map in metres and one in degrees: the layer takes the map's system.
  struct TMap {
    const char* Name;
    const char* Path;
    qint32 EPSG;
    double Tolerance;
    QString GUID;
  };
  std::vector<TMap> maps = {{"UTM map", "UTM%20map", 25832, 1e-3, {}}, {"Degrees map", "Degrees%20map", 4326, 1e-8, {}}};
  for (TMap& m : maps) {
    m.GUID = FileQueryMap(QString::fromLatin1(m.Name), quint32(m.EPSG), true);
    ASSERT_FALSE(m.GUID.isEmpty());
  }
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();

  for (const TMap& m : maps) {
    SCOPED_TRACE(m.Name);
    QByteArray first;
    for (const QString& layer : {QStringLiteral("0"), QStringLiteral("bOREHOLES"), m.GUID.toLower()}) {
      SCOPED_TRACE(layer.toStdString());
      const auto answer = GetWithHead(QStringLiteral("/api/GetMap?MapName=") + QLatin1String(m.Path) + QStringLiteral("&LAYER=") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(layer)));
      ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString() << ErrorLog().toStdString();
      EXPECT_TRUE(answer.second.left(answer.second.indexOf("\r\n\r\n")).contains("Content-Type: application/json"))
          << answer.second.toStdString();
      const QByteArray body = AnswerBody(answer);
      if (first.isEmpty()) first = body;
      // The collection is named after the request's own temporary file; the rest is the same.
      json a = Parse(body), b = Parse(first);
      ASSERT_TRUE(a.is_object()) << body.toStdString();
      a.erase("name"), b.erase("name");
      EXPECT_EQ(a, b) << "the same layer, whichever way it is named";
    }
    QFile saved(Dir.filePath(QStringLiteral("answer.geojson")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(first);
    saved.close();
    const json read = ReadGeoJSONOutside(saved.fileName(), points);
    ASSERT_TRUE(read.is_object()) << first.toStdString();

    // OGR: the map's system, one point per stored borehole, the answer's fields by type:
    // the object's id, the answer's fields, not the coordinates or their system.
    const json& ogr = read["ogr"];
    EXPECT_EQ(ogr["epsg"], m.EPSG) << first.toStdString();
    EXPECT_EQ(ogr["count"], stored.size());
    EXPECT_EQ(ogr["fields"], json({{"VARDOK_LOC_BOREHEAD.LOCID", "Integer"}, {"BNAME", "String"}, {"BLONG", "String"},
                                   {"DEPTH", "Real"}}));
    std::map<std::string, json> byName;
    for (const json& f : ogr["features"]) {
      EXPECT_EQ(f["type"], "POINT");
      byName[Text(f["values"]["BNAME"])] = f;
    }
    std::map<std::string, json> expectedAt;
    for (const json& e : read["expected"]) expectedAt[Text(e["name"])] = e;
    // Python's json module: the same features with the same texts, JSON types and places.
    const json& doc = read["json"];
    ASSERT_TRUE(doc["features"].is_array()) << first.toStdString();
    EXPECT_EQ(doc["type"], "FeatureCollection");
    EXPECT_EQ(doc["features"].size(), stored.size());
    std::map<std::string, json> jsonByName;
    std::set<qint64> ids;
    for (const json& f : doc["features"]) {
      jsonByName[Text(f["properties"]["BNAME"])] = f;
      EXPECT_TRUE(f["properties"]["VARDOK_LOC_BOREHEAD.LOCID"].is_number_integer()) << f.dump();
      ids.insert(f["properties"]["VARDOK_LOC_BOREHEAD.LOCID"].get<qint64>());
    }
    EXPECT_EQ(ids.size(), stored.size()) << "one feature per object";

    for (const TStored& s : stored) {
      SCOPED_TRACE(s.Name);
      ASSERT_EQ(byName.count(s.Name), 1u) << ogr.dump();
      ASSERT_EQ(jsonByName.count(s.Name), 1u) << doc.dump();
      ASSERT_EQ(expectedAt.count(s.Name), 1u) << read["expected"].dump();
      const json& o = byName[s.Name];
      const json& j = jsonByName[s.Name];
      const json& e = expectedAt[s.Name];
      // Where OGR puts the stored point in the map's system, within a millimetre (a metre
      // is 1e-5 degrees), easting or longitude first.
      EXPECT_NEAR(o["x"].get<double>(), e["x"].get<double>(), m.Tolerance);
      EXPECT_NEAR(o["y"].get<double>(), e["y"].get<double>(), m.Tolerance);
      EXPECT_EQ(j["geometry"]["type"], "Point");
      ASSERT_EQ(j["geometry"]["coordinates"].size(), 2u) << j.dump();
      EXPECT_EQ(j["geometry"]["coordinates"][0].get<double>(), o["x"].get<double>());
      EXPECT_EQ(j["geometry"]["coordinates"][1].get<double>(), o["y"].get<double>());
      if ((s.EPSG != 0 ? s.EPSG : DefaultCoordinateSystemEPSG) == m.EPSG) {
        EXPECT_EQ(j["geometry"]["coordinates"][0].get<double>(), s.X) << "a point of the map's system stays as stored";
        EXPECT_EQ(j["geometry"]["coordinates"][1].get<double>(), s.Y);
      }
      const json& p = j["properties"];
      EXPECT_EQ(p["BNAME"], s.Name);
      // An empty or missing value is no value: null or left out, never a text or a zero.
      if (s.LongName.is_null() || s.LongName == "") {
        EXPECT_TRUE(!p.contains("BLONG") || p["BLONG"].is_null()) << p.dump();
        EXPECT_TRUE(o["values"]["BLONG"].is_null()) << o.dump();
      } else {
        EXPECT_EQ(p["BLONG"], s.LongName);
        EXPECT_EQ(o["values"]["BLONG"], s.LongName);
      }
      if (s.Depth.is_null()) {
        EXPECT_TRUE(!p.contains("DEPTH") || p["DEPTH"].is_null()) << p.dump();
        EXPECT_TRUE(o["values"]["DEPTH"].is_null()) << o.dump();
      } else {
        EXPECT_TRUE(p["DEPTH"].is_number_float()) << p.dump();
        EXPECT_EQ(p["DEPTH"], s.Depth);
        EXPECT_EQ(o["values"]["DEPTH"], s.Depth);
      }
    }
  }
}

// Numbers that no 12-digit text holds: a depth of 1e-300 and of 123456789012345.6, digits a
// double keeps to its 17th, places to the nanometre in the map's own system. The query
// layer's GeoJSON carries each as stored, the same numbers GetGeneralData reads back, on
// every request of the layer.
TEST_F(QueryLayerGeoJSON, TheGeoJSONCarriesTheStoredNumbers) {
  const std::string project = StartWithProject("Web map numbers");
  ASSERT_FALSE(project.empty());
  const struct {
    const char* Name;
    double X, Y, Depth;
  } stored[] = {
      {"Tiny", 500123.123456789, 5600321.987654321, 1e-300},
      {"Huge", 691000.1234567891, 5335000.000000001, 123456789012345.6},
      {"Digits", 500000.00000000006, 5700000.333333333, 0.30000000000000004},
      {"Large", 999999.9999999999, 5999999.999999999, 1e300},
  };
  // Posted as the JSON it is: a form's "+" would read as a blank in "1e+300".
  const json tpl = Datasets(Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE")).second)[0]["Dataset"];
  std::map<std::string, QString> ids;
  for (const auto& s : stored) {
    const auto made = PostAs(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                             Filled(tpl, {{"NAME", s.Name}, {"SHORTNAME", "N"}, {"XCOORD", s.X}, {"YCOORD", s.Y}, {"EPSG", 25832},
                                          {"FINDEPTH", s.Depth}, {"ProjectGUID", project}}),
                             QStringLiteral("application/json"));
    ASSERT_EQ(made.first, QStringLiteral("200")) << s.Name << made.second.toStdString();
    const auto rows = Rows(Datasets(made.second)[0]["Dataset"]);
    ASSERT_EQ(rows.size(), 1u) << made.second.toStdString();
    ids[s.Name] = QString::fromStdString(Text(rows[0].at("OBJECTID")));
  }
  // What the data API reads back is what was posted.
  for (const auto& s : stored) {
    const auto read = Get(QStringLiteral("/api/GetGeneralData?ObjectID=") + ids[s.Name]);
    ASSERT_EQ(read.first, QStringLiteral("200")) << read.second.toStdString();
    const auto head = Rows(Datasets(read.second)[0]["Dataset"]);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].at("FINDEPTH").get<double>(), s.Depth) << s.Name;
    EXPECT_EQ(head[0].at("XCOORD").get<double>(), s.X) << s.Name;
    EXPECT_EQ(head[0].at("YCOORD").get<double>(), s.Y) << s.Name;
  }
  Program.Stop();
  const QString guid = FileQueryMap(QStringLiteral("Numbers map"), 25832, true);
  ASSERT_FALSE(guid.isEmpty());
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  // The first request builds the layer, the next ones may take it from the map cache.
  for (const QString& layer : {QStringLiteral("Boreholes"), QStringLiteral("0"), guid}) {
    SCOPED_TRACE(layer.toStdString());
    const auto answer = GetWithHead(QStringLiteral("/api/GetMap?MapName=Numbers%20map&LAYER=") +
                                    QString::fromLatin1(QUrl::toPercentEncoding(layer)));
    ASSERT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString() << ErrorLog().toStdString();
    const json doc = Parse(AnswerBody(answer));
    ASSERT_TRUE(doc.is_object() && doc["features"].is_array()) << answer.second.toStdString();
    ASSERT_EQ(doc["features"].size(), std::size(stored));
    std::map<std::string, json> byName;
    for (const json& f : doc["features"]) byName[Text(f["properties"]["BNAME"])] = f;
    for (const auto& s : stored) {
      SCOPED_TRACE(s.Name);
      ASSERT_EQ(byName.count(s.Name), 1u) << doc.dump();
      const json& f = byName[s.Name];
      EXPECT_EQ(f["properties"]["DEPTH"].get<double>(), s.Depth) << f.dump();
      EXPECT_EQ(f["geometry"]["coordinates"][0].get<double>(), s.X) << f.dump();
      EXPECT_EQ(f["geometry"]["coordinates"][1].get<double>(), s.Y) << f.dump();
    }
  }
}

// The errors of a layer request as the portal's client gets them: a layer the map does not
// have, by number or by name, is missing (404); a layer whose points have no coordinate
// system (neither the map nor the objects give one) is refused with a reason instead of
// an answer that every reader would take for degrees; a query layer whose build fails (a
// query without object id, a column the database does not know) answers its error, not
// an empty collection as if the query had found nothing; the data-pool layer has no
// GeoJSON.
TEST_F(QueryLayerGeoJSON, GetMapAnswersTheErrorsOfMissingAndFailingLayers) {
  const std::string project = StartWithProject("Web map errors");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(NewBorehole(project, {{"NAME", "B1"}, {"XCOORD", 691000.0}, {"YCOORD", 5335000.0}, {"EPSG", 25832}}).isEmpty());
  Program.Stop();
  ASSERT_FALSE(FileQueryMap(QStringLiteral("Nowhere map"), 0, false).isEmpty());
  ASSERT_FALSE(FileQueryMap(QStringLiteral("Web map"), 25832, true).isEmpty());
  ASSERT_FALSE(FileQueryMap(QStringLiteral("No id map"), 25832, true, [](TVClass_VQSingleQuery& AQuery) {
                 AQuery.SetQueryType(gqsqt_UserTemplate);
                 AQuery.GetTemplateDestFields()->SetDestOIDField(QString());
               }).isEmpty());
  ASSERT_FALSE(FileQueryMap(QStringLiteral("Bad column map"), 25832, true, [](TVClass_VQSingleQuery& AQuery) {
                 AQuery.GetResultFields()->AddResultField(QStringLiteral("VARDOK_LOC_BOREHEAD.NOSUCH AS X"));
               }).isEmpty());
  ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
  Token = Program.Token();
  const TJSONErrorCase cases[] = {
      {"/api/GetMap?MapName=Web%20map&LAYER=2", "404", "layer 2 of the map Web map"},
      {"/api/GetMap?MapName=Web%20map&LAYER=-1", "404", "layer -1 of the map Web map"},
      {"/api/GetMap?MapName=Web%20map&LAYER=Wells", "404", "layer Wells of the map Web map"},
      {"/api/GetMap?MapName=Nowhere%20map&LAYER=Boreholes", "400", "no coordinate system"},
      {"/api/GetMap?MapName=No%20id%20map&LAYER=Boreholes", "400",
       "The data field OID of the system query is not defined."},
      {"/api/GetMap?MapName=Bad%20column%20map&LAYER=0", "500", "The database refused the operation."},
  };
  for (const TJSONErrorCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const auto answer = GetWithHead(QString::fromLatin1(c.Path));
    ExpectJSONError(answer, c.Status, c.Reason);
    EXPECT_EQ(answer.second.indexOf("features"), -1) << answer.second.toStdString();
    // The statement and the driver's words stay in the server's log.
    EXPECT_EQ(answer.second.indexOf("SELECT"), -1) << answer.second.toStdString();
  }
  const auto pool = Get(QStringLiteral("/api/GetMap?MapName=Web%20map&LAYER=Pool"));
  EXPECT_EQ(pool.first, QStringLiteral("200"));
  EXPECT_TRUE(pool.second.isEmpty()) << pool.second.toStdString();
}

}  // namespace
