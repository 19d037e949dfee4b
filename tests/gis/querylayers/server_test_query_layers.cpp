// Query layers and their loader on a real database: the same suite runs on SQLite and
// on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER). Objects are made through
// the data API; queries and tables through their own operations.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include <nlohmann/json.hpp>
#include <ogr_api.h>
#include <proj.h>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_model.h"
#include "db_servers/db_server_kind.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_cache.h"
#include "gis/maps/statement_hash.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/query_layer.h"
#include "gis/querylayers/loader_query.h"
#include "model/database/sql_log.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/memory_table.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "service/data/data_dispatcher.h"
#include "service/data_api_site.h"
#include "service/dataset_json_rows.h"

// GoogleTest finds PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so this overload has to stand outside the anonymous namespace below. With it a failed
// comparison shows the text in quotes and not a list of characters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using nlohmann::json;

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("QL12CD");
const QString kHead = QStringLiteral("VARDOK_LOC_BORHEAD");

// Qualifies a field with the borehole head table: F("LOCID") gives VARDOK_LOC_BORHEAD.LOCID. The
// queries need the qualified form, while request fields such as SHORTNAME=UTM use the bare name.
QString F(const char* AField) { return kHead + u'.' + QString::fromLatin1(AField); }

// json::parse throws on malformed or empty text, and GoogleTest reports that as a failure of the
// running test.
json Parse(const QString& text) { return json::parse(text.toStdString()); }

// The message id of the error the call raises and its text; 0 when it raises none.
quint16 RaisedMessage(const std::function<void()>& f, QString* AText = nullptr) {
  // Only EVardokError is turned into an id. Another exception type passes through and fails the
  // test, so it cannot be mistaken for an expected message.
  try {
    f();
  } catch (const EVardokError& e) {
    // AText is written only when an error was caught; without one the caller's string keeps its
    // old content.
    if (AText) *AText = GetErrorText(e, true);
    return e.VDError();
  }
  // Since 0 stands for no error, a comparison with an expected id also fails when the call
  // unexpectedly succeeds.
  return 0;
}

// The point PROJ itself makes of (x, y), in the traditional GIS order.
void ProjPoint(const char* AFrom, const char* ATo, double& AX, double& AY) {
  // AX and AY are input and output at once. The ASSERT below ends only this helper, not the
  // calling test, and the coordinates then stay unconverted, so the caller's comparison is likely
  // to fail as well.
  PJ* p = proj_create_crs_to_crs(nullptr, AFrom, ATo, nullptr);
  ASSERT_NE(p, nullptr);
  // Normalizing puts the easting first on both sides. Without it PROJ follows the axis order each
  // system defines, and EPSG:31467 defines the northing first. The result is a new object, so p
  // can be destroyed right after.
  PJ* n = proj_normalize_for_visualization(nullptr, p);
  proj_destroy(p);
  const PJ_COORD c = proj_trans(n, PJ_FWD, proj_coord(AX, AY, 0, 0));
  proj_destroy(n);
  AX = c.xy.x;
  AY = c.xy.y;
}

// The shape's point.
void ShapePoint(const TGIS_LayerVector& ALayer, qint32 AShape, double& AX, double& AY) {
  // The clone belongs to this helper and is destroyed at the end. On a null geometry the ASSERT
  // returns early and AX and AY keep the caller's values.
  OGRGeometryH g = ALayer.CloneGeometry(AShape);
  ASSERT_NE(g, nullptr);
  AX = OGR_G_GetX(g, 0);
  AY = OGR_G_GetY(g, 0);
  OGR_G_DestroyGeometry(g);
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// directory, server database and configuration. The derived map tests use the same set-up.
class QueryLayersOnServer : public ::testing::Test {
 protected:
  // Runs once per test suite. The derived fixture inherits it, so a run of both suites calls
  // InitRegistry twice in one process.
  static void SetUpTestSuite() { object_test::InitRegistry(); }

  void SetUp() override {
    CurrentUILanguage = gstr_english;
    data_api_site::PrepareConfig(FDir);
    Defs = object_test::MakeDefinitions();
    // A type with a geometry table of its own.
    object_test::AddStructure(Defs.get(), "AREHEAD", "LOCHEAD", 1, 1u << 0, "ARE",
                              {"SHORTNAME:C:20:0", "XCOORD:N:20:4", "YCOORD:N:20:4", "EPSG:N:5:0"});
    object_test::AddStructure(Defs.get(), "AREGEOM", "LOCHEAD", 34, 0, "ARE", {"GEOWKT:M:0:0"});
    object_test::AddType(Defs.get(), "ARE", {"AREHEAD", "AREGEOM"});
    // The global registration holds a plain pointer to definitions that the fixture owns. TearDown
    // has to clear it before the member Defs is destroyed.
    SetGlobalObjectTypeDefinitions(Defs.get());
    // ProjectGUID and ObjDb are filled by this call. NewBorehole writes that project id into each
    // row, so it depends on SetUp having come this far.
    Db = data_api_site::OpenPool(FServer, *Config, QStringLiteral("QL"), {"BOR", "ARE"}, kPrj, QStringLiteral("Query project"),
                                 ProjectGUID, ObjDb);
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // TearDown must cope with a set-up that stopped here.
    ASSERT_NE(Db, nullptr);
    Basic = TV_Vardok::CreateRoot();
    // Value 3 is the layer's display name: the tests expect it back as the argument of messages
    // 4860 and 4876 and as the caption of a cached layer.
    Basic->SetPVString(3, QStringLiteral("Boreholes"));
    Basic->SetPVString(15, QStringLiteral("{5E0C0F2A-0000-4000-8000-000000000001}"));
  }

  void TearDown() override {
    // The log targets are locals of the tests. An exception between attaching and detaching leaves
    // the pointer registered after its target is gone, so it is cleared first, before the clean-up
    // below can log anything.
    VDO_AttachLogTarget(nullptr);
    // The object database goes before the connections it works on, and the connections before the
    // server database is dropped.
    ObjDb.reset();
    FreeVardokDatabases();
    FServer.Drop();
    SetGlobalObjectTypeDefinitions(nullptr);
    FreeVardokDictionaryRegistration();
    data_api_site::FinishConfig();
  }

  std::unique_ptr<data_api_site::TRequest> Request(const QStringList& fields) {
    return data_api_site::Request(*Config, fields);
  }

  // A new borehole through the data API with its general-data values.
  void NewBorehole(const std::map<QString, QVariant>& AValues) {
    // The new row starts from the empty dataset the API itself hands out, so its fields are those
    // the write call expects. Request objects stay in locals because only their Params are passed
    // on.
    auto templ = Request({"RequestData=ObjectData", "ObjectType=BOR"});
    const json sets = Parse(Dispatcher.NewData(*templ->Params))["TVClass_VardokDataContainer"]["VardokDatasets"];
    TVardokMemTable posted;
    posted.LoadFromJSONString(QString::fromStdString(sets[0]["Dataset"].dump()));
    posted.Append();
    posted.SetFieldValue(QStringLiteral("ProjectGUID"), ProjectGUID);
    // Fields missing from AValues are not touched. That is how NOEPSG gets an empty EPSG field and
    // not a stored zero.
    for (const auto& [name, value] : AValues) posted.SetFieldValue(name, value);
    // Post completes the appended row; it has to come before the table is saved as JSON for the
    // write.
    posted.Post();
    auto write = Request({"RequestData=ObjectData", "General=True", "ObjectType=BOR"});
    Dispatcher.SetData(*write->Params, posted.SaveToJSONString());
  }

  void FourBoreholes() {
    // The four rows cover the kinds of code the loader tells apart: two real systems, an empty
    // code and the code 1. Their X values also matter, because the test with XCOORD >= 691000
    // expects exactly UTM and GK.
    NewBorehole({{"SHORTNAME", "UTM"}, {"XCOORD", 691000.0}, {"YCOORD", 5335000.0}, {"EPSG", 25832}});
    NewBorehole({{"SHORTNAME", "GK"}, {"XCOORD", 3500000.0}, {"YCOORD", 5400000.0}, {"EPSG", 31467}});
    NewBorehole({{"SHORTNAME", "NOEPSG"}, {"XCOORD", 12.5}, {"YCOORD", 47.5}});
    NewBorehole({{"SHORTNAME", "ONE"}, {"XCOORD", 11.5}, {"YCOORD", 46.5}, {"EPSG", 1}});
  }

  // A database-wide query of the borehole heads: object number, coordinates, EPSG code
  // and the short name as NAME; a condition per (field, condition) pair.
  std::unique_ptr<TVClass_VQQuery> HeadQuery(const std::vector<std::pair<const char*, const char*>>& AConditions = {}) {
    auto q = TVClass_VQQuery::CreateRoot();
    // AddQuery returns a plain pointer into the query tree. It is valid only as long as q, which
    // is handed to the caller.
    TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
    s->GetTables()->AddTable(kHead);
    s->GetTemplateJoin()->SetFrom(kHead);
    TVClass_VQTemplateDestFields* d = s->GetTemplateDestFields();
    d->SetDestOIDField(F("LOCID"));
    d->SetDestINVIDField(QString());
    d->SetDestXCOORDField(F("XCOORD"));
    d->SetDestYCOORDField(F("YCOORD"));
    d->SetDestEPSGField(F("EPSG"));
    // The alias NAME becomes the field name in the layer, and Names() looks shapes up by it.
    s->GetResultFields()->AddResultField(F("SHORTNAME") + QStringLiteral(" AS NAME"));
    for (const auto& [field, condition] : AConditions) {
      // The first condition creates the one OR group and later ones join it, so the conditions are
      // combined with AND. SHORTNAME and EPSG together give one group with two entries, and a row
      // has to meet both.
      TVClass_VQOr* o = s->GetWhere()->Count() ? s->GetWhere()->Or(0) : s->GetWhere()->AddOr();
      o->AddAnd(F(field), QString::fromLatin1(condition), true);
    }
    return q;
  }

  std::unique_ptr<TEGISLoaderQuery> Loader(const TVClass_VQQuery* AQuery, qint32 AMapEPSG = 3857) {
    // The loader gets plain pointers to the settings, the database and the query. The tests keep
    // the query in a local declared before the loader, so it is destroyed after it.
    auto loader = std::make_unique<TEGISLoaderQuery>(nullptr);
    loader->SetBasicSettings(Basic.get());
    loader->SetSourceDatabase(Db);
    loader->SetSourceQuery(AQuery);
    loader->SetMapEPSGCode(AMapEPSG);
    return loader;
  }

  // The shapes' NAME values in shape order.
  static QStringList Names(const TGIS_LayerVector& ALayer) {
    QStringList names;
    // FindField gives a negative index for a missing field. The list position of a name equals its
    // shape number, which lets callers turn a name into a shape index.
    const qint32 field = ALayer.FindField(QStringLiteral("NAME"));
    for (qint32 i = 0; i < ALayer.ShapeCount(); ++i) names.append(ALayer.FieldValue(i, field));
    return names;
  }

  // Has to be declared before FServer, whose initializer builds its path from this directory.
  // Members are destroyed in reverse order, so the directory is removed after the server object is
  // gone.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("layers.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  // Not owned by the fixture: set by OpenPool in SetUp and no longer to be used once TearDown has
  // freed the databases.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  QString ProjectGUID;
  THTTP_DataHelper Dispatcher;
  std::unique_ptr<TV_Vardok> Basic;
};

TEST_F(QueryLayersOnServer, PointsArriveInTheMapSystemAndRowsWithoutCodeStayAsStored) {
  FourBoreholes();
  auto query = HeadQuery();
  auto loader = Loader(query.get());
  bool loaded = false;
  // The callback must be in place before Execute. Comparing the sender checks that the loader
  // reports itself and not merely that something was reported.
  loader->OnLoaded = [&](TEGISLoaderQuery* ASender) { loaded = ASender == loader.get(); };
  loader->Execute();
  EXPECT_TRUE(loaded);
  ASSERT_NE(loader->TatukLayer(), nullptr);
  const TGIS_LayerVector& layer = *loader->TatukLayer();
  EXPECT_FALSE(loader->HasWKTGeometry());
  EXPECT_EQ(layer.EPSG(), 3857);
  ASSERT_EQ(layer.ShapeCount(), 4);
  // The query has no ORDER BY, so the shape order is not fixed and shapes are looked up by name.
  std::map<QString, qint32> byName;
  const QStringList names = Names(layer);
  for (qint32 i = 0; i < names.size(); ++i) byName[names.at(i)] = i;
  // Four distinct names are required before going on, because byName[...] on a missing name would
  // insert 0 and quietly test the first shape.
  ASSERT_EQ(byName.size(), 4u) << names.join(u',').toStdString();

  double wx = 691000, wy = 5335000, x = 0, y = 0;
  ProjPoint("EPSG:25832", "EPSG:3857", wx, wy);
  ShapePoint(layer, byName[QStringLiteral("UTM")], x, y);
  EXPECT_NEAR(x, wx, 1e-3);
  EXPECT_NEAR(y, wy, 1e-3);
  // A fixed number beside the PROJ result: if loader and helper made the same mistake, the two
  // comparisons above would still agree, but this one would not.
  EXPECT_NEAR(x, 1287688.3, 1.0);  // about 11.6°E
  // EPSG 0 (empty) and 1: never converted.
  ShapePoint(layer, byName[QStringLiteral("NOEPSG")], x, y);
  // Exact equality is right here: 12.5 and 47.5 have exact binary forms, and no conversion may
  // have touched them.
  EXPECT_EQ(x, 12.5);
  EXPECT_EQ(y, 47.5);
  ShapePoint(layer, byName[QStringLiteral("ONE")], x, y);
  EXPECT_EQ(x, 11.5);
  // The statement is named by its hash.
  EXPECT_FALSE(loader->SQLStatement().isEmpty());
  EXPECT_EQ(loader->StatementHash(), VORE_StatementHash(loader->SQLStatement()));
  EXPECT_TRUE(loader->SQLStatement().startsWith(QStringLiteral("SELECT "))) << loader->SQLStatement().toStdString();
}

TEST_F(QueryLayersOnServer, RowsOfMixedSystemsEachArriveFromTheirOwn) {
  // Runs of one system and single rows between them: each point converted from its own.
  struct Row {
    const char* Name;
    double X, Y;
    qint32 EPSG;
    const char* System;
  };
  // The order is the point of the test: two rows of one system, a change, a row without code, then
  // a return to both systems. A conversion kept from the row before would put G1, U3 or G2 far
  // from its place.
  const Row rows[] = {
      {"U1", 691000, 5335000, 25832, "EPSG:25832"}, {"U2", 692500, 5336500, 25832, "EPSG:25832"},
      {"G1", 3500000, 5400000, 31467, "EPSG:31467"}, {"N1", 12.5, 47.5, 0, nullptr},
      {"U3", 693000, 5337000, 25832, "EPSG:25832"}, {"G2", 3501000, 5401000, 31467, "EPSG:31467"},
  };
  for (const Row& r : rows) {
    // Code 0 means that the field is left out of the new borehole, so N1 is stored with an empty
    // EPSG.
    if (r.EPSG)
      NewBorehole({{"SHORTNAME", r.Name}, {"XCOORD", r.X}, {"YCOORD", r.Y}, {"EPSG", r.EPSG}});
    else
      NewBorehole({{"SHORTNAME", r.Name}, {"XCOORD", r.X}, {"YCOORD", r.Y}});
  }
  auto query = HeadQuery();
  auto loader = Loader(query.get());
  loader->Execute();
  ASSERT_NE(loader->TatukLayer(), nullptr);
  const TGIS_LayerVector& layer = *loader->TatukLayer();
  const QStringList names = Names(layer);
  ASSERT_EQ(names.size(), qsizetype(std::size(rows))) << names.join(u',').toStdString();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    double wx = r.X, wy = r.Y, x = 0, y = 0;
    // For N1 System is null, so the expected point stays 12.5, 47.5 as stored.
    if (r.System) ProjPoint(r.System, "EPSG:3857", wx, wy);
    // indexOf gives -1 for a name that did not arrive; the ASSERT stops before that is used as a
    // shape number.
    const qint32 shape = qint32(names.indexOf(QString::fromLatin1(r.Name)));
    ASSERT_GE(shape, 0);
    ShapePoint(layer, shape, x, y);
    EXPECT_NEAR(x, wx, 1e-3);
    EXPECT_NEAR(y, wy, 1e-3);
  }
}

TEST_F(QueryLayersOnServer, RequestValuesAreBoundValuesOfTheirField) {
  FourBoreholes();
  auto helper = TVClass_VQQueryHelper::CreateRoot();
  // One condition with the request value put in for its parameter. The same text can end
  // differently by field type: "1) OR (1=1" is a plain string for SHORTNAME that matches no
  // borehole, but no number for EPSG and is refused.
  struct Case {
    const char* Field;
    const char* Condition;
    const char* Value;
    QStringList Names;  // sorted; empty with Refused
    bool Refused;
  } cases[] = {
      {"SHORTNAME", "= :?", "UTM", {"UTM"}, false},
      {"SHORTNAME", "= :?", "1) OR (1=1", {}, false},
      {"SHORTNAME", "= :?", "UTM' OR 'A'='A", {}, false},
      {"SHORTNAME", "IN :?", "('GK', 'ONE')", {"GK", "ONE"}, false},
      {"EPSG", "= :?", "31467", {"GK"}, false},
      {"EPSG", "IN :?", "(25832, 31467)", {"GK", "UTM"}, false},
      {"EPSG", "= :?", "1) OR (1=1", {}, true},
      {"XCOORD", ">= :?", "691000", {"GK", "UTM"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    auto query = HeadQuery({{c.Field, c.Condition}});
    TVClass_VQSingleQuery* single = query->FirstSingleQuery();
    // MapName matches no field of the query; it stands for the other fields a request carries
    // along and must not disturb the assignment.
    const QStringList fields{QStringLiteral("MapName=Demo"), QString::fromLatin1(c.Field) + u'=' + QString::fromUtf8(c.Value)};
    // The refusal comes from the assignment itself, so no loader is built and no statement runs
    // for such a value.
    if (c.Refused) {
      EXPECT_EQ(RaisedMessage([&] { helper->AssignExternalParams(Db, single, fields); }), 2511);
      continue;
    }
    helper->AssignExternalParams(Db, single, fields);
    // A new log for each case, attached after the assignment, so that it holds only what the
    // loader runs.
    TVDODatabaseLogTarget log;
    VDO_AttachLogTarget(&log);
    auto loader = Loader(query.get());
    loader->Execute();
    VDO_AttachLogTarget(nullptr);
    ASSERT_NE(loader->TatukLayer(), nullptr);
    QStringList names = Names(*loader->TatukLayer());
    // The rows come in no fixed order, so the names are sorted to match the sorted list in the
    // case.
    names.sort();
    EXPECT_EQ(names, c.Names);
    // The value is not part of the statement text.
    const QString value = QString::fromUtf8(c.Value);
    for (const QString& line : log.Lines)
      if (line.contains(QStringLiteral("SELECT"))) {
        EXPECT_FALSE(line.contains(value)) << line.toStdString();
      }
  }
}

TEST_F(QueryLayersOnServer, ACachedLayerForTheStatementReplacesTheDatabaseRead) {
  FourBoreholes();
  auto query = HeadQuery({{"SHORTNAME", "= :?"}});
  auto helper = TVClass_VQQueryHelper::CreateRoot();
  helper->AssignExternalParams(Db, query->FirstSingleQuery(), {QStringLiteral("SHORTNAME=UTM")});
  // First run: no cached layer; the statement is read.
  QList<qint32> asked;
  auto first = Loader(query.get());
  // A null layer from the callback means that nothing is cached, and the loader goes on to read
  // the database.
  first->OnRequestCacheLayer = [&](qint32 AHash, const QString&) {
    asked.append(AHash);
    return std::unique_ptr<TGIS_LayerVector>();
  };
  first->Execute();
  ASSERT_EQ(asked.size(), 1);
  // The callback receives the absolute form of the hash, while StatementHash() returns the
  // unconverted one, so the conversion is needed before comparing.
  EXPECT_EQ(asked[0], VORE_StatementHashAbs(first->StatementHash()));
  EXPECT_EQ(first->TatukLayer()->ShapeCount(), 1);

  // Another value is another statement.
  auto other = HeadQuery({{"SHORTNAME", "= :?"}});
  helper->AssignExternalParams(Db, other->FirstSingleQuery(), {QStringLiteral("SHORTNAME=GK")});
  auto second = Loader(other.get());
  second->OnRequestCacheLayer = [&](qint32 AHash, const QString&) {
    asked.append(AHash);
    return std::unique_ptr<TGIS_LayerVector>();
  };
  second->Execute();
  // Both queries have the same condition text and differ only in the assigned value.
  // SQLStatement() therefore has to reflect the value, or the layer cached for UTM would also
  // answer a request for GK.
  EXPECT_NE(second->SQLStatement(), first->SQLStatement());

  // A cached layer: taken as it is, no rows read and no features made.
  TVDODatabaseLogTarget log;
  VDO_AttachLogTarget(&log);
  auto cached = Loader(query.get());
  TGIS_LayerVector* given = nullptr;
  cached->OnRequestCacheLayer = [&](qint32, const QString&) {
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->AddShapeFromWKT(QStringLiteral("POINT (1 2)"));
    // The address is noted before ownership moves to the loader, so the test can check that the
    // loader uses this very layer and not a copy.
    given = layer.get();
    return layer;
  };
  cached->Execute();
  VDO_AttachLogTarget(nullptr);
  EXPECT_EQ(cached->TatukLayer(), given);
  EXPECT_EQ(cached->TatukLayer()->ShapeCount(), 1);
  // The given layer has no fields. Had the loader prepared it for the query's rows, NAME would be
  // there.
  EXPECT_TRUE(cached->TatukLayer()->Fields().isEmpty());
  for (const QString& line : log.Lines)
    EXPECT_FALSE(line.startsWith(QString::fromLatin1(VDOLogTag_Query)) && line.contains(QStringLiteral("NAME")))
        << line.toStdString();
}

TEST_F(QueryLayersOnServer, TheMapCacheAnswersAStatementThatRanBefore) {
  FourBoreholes();
  auto query = HeadQuery({{"SHORTNAME", "= :?"}});
  auto helper = TVClass_VQQueryHelper::CreateRoot();
  helper->AssignExternalParams(Db, query->FirstSingleQuery(), {QStringLiteral("SHORTNAME=UTM")});
  // The cache is obtained by the connection string of the test's database. It has to outlive the
  // callback below, which captures the local by reference.
  auto cache = TMapCacheDatabase::ForConnection(Db->VDODatabase()->DatabaseConnectionString());
  const TOnRequestCacheLayer ask = [&](qint32 AHash, const QString& AStatement) -> std::unique_ptr<TGIS_LayerVector> {
    return cache->Layer_Get(AHash, AStatement);
  };
  // The first run reads the database; its layer goes into the cache under its statement.
  auto first = Loader(query.get());
  first->OnRequestCacheLayer = ask;
  first->Execute();
  ASSERT_NE(first->TatukLayer(), nullptr);
  ASSERT_EQ(first->TatukLayer()->ShapeCount(), 1);
  // The test stores the layer itself. The key is the first run's SQLStatement(), the same text the
  // loader passes to the callback when it asks again.
  cache->Layer_ToCache(*first->TatukLayer(), first->SQLStatement(), QStringLiteral("Demo"), 0);
  // The stored entry is found under a technical name built from the absolute hash, so storing and
  // looking up have to derive it in the same way.
  ASSERT_NE(cache->FindLayerStatistic(TMapCacheDatabase::GetLayerTechname(VORE_StatementHashAbs(first->StatementHash()))),
            nullptr);

  // The same statement again: the cached layer, no database read.
  TVDODatabaseLogTarget log;
  VDO_AttachLogTarget(&log);
  auto again = Loader(query.get());
  again->OnRequestCacheLayer = ask;
  again->Execute();
  VDO_AttachLogTarget(nullptr);
  ASSERT_NE(again->TatukLayer(), nullptr);
  EXPECT_EQ(again->TatukLayer()->ShapeCount(), 1);
  // The cached layer carries its attributes with it: NAME is readable although no row was read in
  // this run.
  EXPECT_EQ(again->TatukLayer()->FieldValue(0, QStringLiteral("NAME")), QStringLiteral("UTM"));
  EXPECT_EQ(again->TatukLayer()->Caption, Basic->GetPVString(3));
  // Only query lines that name the borehole table count as a database read; other logged
  // statements are let through.
  for (const QString& line : log.Lines)
    EXPECT_FALSE(line.startsWith(QString::fromLatin1(VDOLogTag_Query)) && line.contains(QStringLiteral("BORHEAD")))
        << line.toStdString();

  // Another value is another statement: read from the database.
  auto other = HeadQuery({{"SHORTNAME", "= :?"}});
  helper->AssignExternalParams(Db, other->FirstSingleQuery(), {QStringLiteral("SHORTNAME=GK")});
  auto third = Loader(other.get());
  third->OnRequestCacheLayer = ask;
  third->Execute();
  ASSERT_NE(third->TatukLayer(), nullptr);
  // The cache still holds the UTM layer here. Getting GK shows that it does not answer for a
  // statement with another value.
  EXPECT_EQ(Names(*third->TatukLayer()), QStringList{QStringLiteral("GK")});
}

TEST_F(QueryLayersOnServer, QueriesThatCannotFeedALayer) {
  // User SQL fills no select items: refused before anything runs.
  auto userSQL = HeadQuery();
  // The query is complete apart from its type, so the refusal can only come from the type.
  userSQL->FirstSingleQuery()->SetQueryType(gqsqt_UserSQL);
  QString text;
  EXPECT_EQ(RaisedMessage([&] { Loader(userSQL.get())->Execute(); }, &text), 4860);
  // The message argument is the layer's display name from the basic settings. The text is searched
  // and not compared whole, because the error text may hold more than this one message.
  EXPECT_TRUE(text.contains(GetMsgTextFmt(4860, {Basic->GetPVString(3)}))) << text.toStdString();

  // Joins are not for layers.
  auto join = HeadQuery();
  join->FirstSingleQuery()->SetQueryType(gqsqt_DefaultJoin);
  // Written out and not done with RaisedMessage, because the text is what identifies this error;
  // ADD_FAILURE reports the case where nothing was raised.
  try {
    Loader(join.get())->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(GetErrorText(e, true).contains(QStringLiteral("internal Error: 5253/05052021-2")));
  }

  // A layer of a stored map keeps its failure as text and is still made, without features.
  auto loader = Loader(userSQL.get());
  // This flag turns the raised error into a kept one: the same query that raised 4860 above now
  // leaves Execute normally, with an empty layer and the reason in ErrorDescription.
  loader->SetWasLoaded(true);
  loader->Execute();
  ASSERT_NE(loader->TatukLayer(), nullptr);
  EXPECT_EQ(loader->TatukLayer()->ShapeCount(), 0);
  // The description starts with the general load message 4876 and a blank line; the cause, 4860,
  // follows after it.
  EXPECT_TRUE(loader->ErrorDescription().startsWith(GetMsgTextFmt(4876, {Basic->GetPVString(3)}) +
                                                    QStringLiteral("\r\n\r\n")))
      << loader->ErrorDescription().toStdString();
  EXPECT_TRUE(loader->ErrorDescription().contains(GetMsgTextFmt(4860, {Basic->GetPVString(3)})));
}

TEST_F(QueryLayersOnServer, AReadyTableWithGeometriesOfRows) {
  // No boreholes are created in this test, so the shapes can only come from this table and not
  // from the database.
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 20, 0);
  table->FieldDefs()->AddField(QStringLiteral("EPSG"), QStringLiteral("N"), 5, 0);
  table->FieldDefs()->AddField(QStringLiteral("GEOWKT"), QStringLiteral("M"), 0, 0);
  // Captures the table by reference and is used again near the end, where it adds a row to the
  // table already loaded twice.
  auto row = [&](const char* name, const char* epsg, const char* wkt) {
    TVClass_Record* r = table->AppendObjectRecord();
    r->SetValue(QStringLiteral("NAME"), QString::fromLatin1(name));
    r->SetValue(QStringLiteral("EPSG"), QString::fromLatin1(epsg));
    r->SetValue(QStringLiteral("GEOWKT"), QString::fromLatin1(wkt));
  };
  row("UTM", "25832", "POINT (691000 5335000)");
  row("AREA", "25832", "POLYGON ((691000 5335000, 691100 5335000, 691100 5335100, 691000 5335000))");
  row("BROKEN", "25832", "POLYGON ((1 2, 3");
  row("EMPTY", "25832", "");
  auto query = HeadQuery();
  // All rows have code 25832, so reading the code from each record or not must lead to the same
  // shapes at the same places.
  for (const bool useRecordCodes : {true, false}) {
    SCOPED_TRACE(useRecordCodes);
    auto loader = Loader(query.get());
    loader->SetForeignTable(table.get());
    loader->SetUseEPSGRecordValues(useRecordCodes);
    loader->Execute();
    ASSERT_NE(loader->TatukLayer(), nullptr);
    const TGIS_LayerVector& layer = *loader->TatukLayer();
    EXPECT_TRUE(loader->HasWKTGeometry());
    EXPECT_EQ(layer.EPSG(), 3857);
    // Only two of the four rows give a shape: the polygon that breaks off and the empty text are
    // left out without an error. The extra parentheses keep the macro from splitting the list at
    // its comma.
    EXPECT_EQ(Names(layer), (QStringList{"UTM", "AREA"}));
    // The geometry text is used up for the shape and is not carried along as an attribute.
    EXPECT_LT(layer.FindField(QStringLiteral("GEOWKT")), 0);
    double wx = 691000, wy = 5335000, x = 0, y = 0;
    ProjPoint("EPSG:25832", "EPSG:3857", wx, wy);
    ShapePoint(layer, 0, x, y);
    EXPECT_NEAR(x, wx, 1e-3);
    EXPECT_NEAR(y, wy, 1e-3);
  }
  // A code too large for any system reads as no code at all.
  for (const char* code : {"", "259999999999832", "-1e300"}) {
    SCOPED_TRACE(code);
    auto odd = TVClass_Table::CreateRoot();
    odd->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 20, 0);
    odd->FieldDefs()->AddField(QStringLiteral("EPSG"), QStringLiteral("N"), 20, 0);
    odd->FieldDefs()->AddField(QStringLiteral("GEOWKT"), QStringLiteral("M"), 0, 0);
    TVClass_Record* r = odd->AppendObjectRecord();
    r->SetValue(QStringLiteral("NAME"), QStringLiteral("ODD"));
    r->SetValue(QStringLiteral("EPSG"), QString::fromLatin1(code));
    r->SetValue(QStringLiteral("GEOWKT"), QStringLiteral("POINT (1 2)"));
    auto loader = Loader(query.get());
    loader->SetForeignTable(odd.get());
    loader->Execute();
    ASSERT_NE(loader->TatukLayer(), nullptr);
    // The geometry is valid, yet no shape is made. This differs from the coordinate fields in the
    // first test, where a row without a code stays in the layer as stored.
    EXPECT_EQ(Names(*loader->TatukLayer()), QStringList());
  }
  // A geometry that is none of the known kinds stops the build.
  row("BAD", "25832", "MULTIPOLYGON (((1 2, 3");
  // The earlier rows are still in the table. The broken POLYGON was left out before without an
  // error, whereas the row added now ends Execute with 11176.
  auto loader = Loader(query.get());
  loader->SetForeignTable(table.get());
  EXPECT_EQ(RaisedMessage([&] { loader->Execute(); }), 11176);
}

// ---- The query layer inside a map ------------------------------------------------------------

class QueryLayerMaps : public QueryLayersOnServer {
 protected:
  // A stored map (EPSG 3857) with the layer of the query, loaded again as the web
  // service loads maps; its database the test's.
  std::unique_ptr<TVClass_VORE_Map> MapWith(const TVClass_VQQuery& AQuery, const QString& AName = QStringLiteral("Boreholes")) {
    auto map = TVClass_VORE_Map::CreateRoot();
    // The same system as the default of Loader(), so the expected points are worked out alike in
    // both fixtures.
    map->MapSettings()->SetEPSGCode(3857);
    auto* layer = map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
    layer->GetLayerBasic()->SetDisplayName(AName);
    layer->VQQuery()->AssignClass(&AQuery);
    TVardokStream stream;
    map->SaveVardokClassToStream(stream);
    // The map returned is rebuilt from the stream, so nothing in it refers to AQuery. Callers rely
    // on this when they pass a temporary such as *HeadQuery().
    auto loaded = TVClass_VORE_Map::CreateRoot();
    // Saving leaves the position at the end of the stream; loading from there would find nothing
    // to read.
    stream.SetPosition(0);
    loaded->LoadVardokClassFromStream(stream);
    loaded->SetDatabase(Db);
    return loaded;
  }
  TVClass_VORE_LayerQuery* QueryLayer(TVClass_VORE_Map& AMap) {
    // Gives null when the first layer is of another class, so the tests check the pointer before
    // using it.
    return dynamic_cast<TVClass_VORE_LayerQuery*>(AMap.VORE_Layers()->Layer(0));
  }
  json LayerJSON(TVClass_VORE_Map& AMap, const QStringList& AFields) {
    TEGISViewer viewer;
    // Asks for layer "0", the only one in these maps. The viewer lives just for this call; the map
    // and its layer stay available for checks on errors and state.
    const QString text = AMap.LayerToJSON(QStringLiteral("0"), FDir.filePath(QStringLiteral("layer.json")), AFields, &viewer);
    // An empty answer becomes a null JSON value, because Parse would throw on empty text.
    return text.isEmpty() ? json() : Parse(text);
  }
};

TEST_F(QueryLayerMaps, TheWebAnswerKeepsTheNameAndDropsCoordinatesCodesAndRowsWithoutCode) {
  FourBoreholes();
  auto map = MapWith(*HeadQuery());
  const json geo = LayerJSON(*map, {QStringLiteral("MapName=Demo"), QStringLiteral("LAYER=0")});
  ASSERT_EQ(geo["type"], "FeatureCollection") << geo.dump();
  std::map<std::string, json> byName;
  for (const auto& f : geo["features"]) {
    for (const auto& [key, value] : f["properties"].items()) {
      // The keys are searched for the field name and not compared, so a name with a table prefix
      // would be noticed too.
      EXPECT_EQ(key.find("XCOORD"), std::string::npos);
      EXPECT_EQ(key.find("YCOORD"), std::string::npos);
      EXPECT_EQ(key.find("EPSG"), std::string::npos);
    }
    byName[f["properties"]["NAME"]] = f;
  }
  // NOEPSG has no code: not in the answer; the others are.
  EXPECT_EQ(byName.size(), 3u) << geo.dump();
  EXPECT_EQ(byName.count("NOEPSG"), 0u);
  ASSERT_EQ(byName.count("UTM"), 1u);
  double wx = 691000, wy = 5335000;
  ProjPoint("EPSG:25832", "EPSG:3857", wx, wy);
  // The coordinates are in the map's system, metres of EPSG 3857, with x first, and not in
  // degrees.
  const auto& c = byName["UTM"]["geometry"]["coordinates"];
  EXPECT_NEAR(c[0].get<double>(), wx, 1e-3);
  EXPECT_NEAR(c[1].get<double>(), wy, 1e-3);
  TVClass_VORE_LayerQuery* layer = QueryLayer(*map);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->ErrorStack().isEmpty()) << layer->GetErrorText().toStdString();
  EXPECT_GE(layer->StatementHash(), 0);
  EXPECT_FALSE(layer->ContainsWKTGeometry());
}

TEST_F(QueryLayerMaps, RequestFieldsFillTheParametersAsValuesOnly) {
  FourBoreholes();
  auto map = MapWith(*HeadQuery({{"SHORTNAME", "= :?"}}));
  // The bare name SHORTNAME in the request reaches the parameter of VARDOK_LOC_BORHEAD.SHORTNAME.
  const json one = LayerJSON(*map, {QStringLiteral("MapName=Demo"), QStringLiteral("SHORTNAME=UTM")});
  ASSERT_EQ(one["features"].size(), 1u) << one.dump();
  EXPECT_EQ(one["features"][0]["properties"]["NAME"], "UTM");
  // A freshly built map, so the value UTM from the first request cannot still be set in its query.
  auto again = MapWith(*HeadQuery({{"SHORTNAME", "= :?"}}));
  const json none = LayerJSON(*again, {QStringLiteral("MapName=Demo"), QStringLiteral("SHORTNAME=1) OR (1=1")});
  // A value that matches nothing is no error: the answer is a collection without features.
  EXPECT_EQ(none["features"].size(), 0u) << none.dump();
}

TEST_F(QueryLayerMaps, BuildErrorsStandUnderTheLayersLoadError) {
  // Change alters the query before it is stored in the map. Argument is the text expected inside
  // the message and stays empty for messages that take none.
  struct Case {
    const char* Name;
    std::function<void(TVClass_VQQuery&)> Change;
    QStringList Fields;
    quint16 Message;
    QString Argument;
  } cases[] = {
      {"missing parameter", [](TVClass_VQQuery&) {}, {QStringLiteral("MapName=Demo")}, 2511, QString()},
      {"value of another kind", [](TVClass_VQQuery&) {},
       {QStringLiteral("MapName=Demo"), QStringLiteral("SHORTNAME=x"), QStringLiteral("EPSG=1) OR (1=1")}, 2511,
       QString()},
      {"no object-id field",
       [](TVClass_VQQuery& q) { q.FirstSingleQuery()->GetTemplateDestFields()->SetDestOIDField(QString()); },
       {QStringLiteral("MapName=Demo"), QStringLiteral("SHORTNAME=x"), QStringLiteral("EPSG=1")}, 4875,
       QStringLiteral("OID")},
      {"no geometry",
       [](TVClass_VQQuery& q) {
         // Clearing X alone is enough: with Y still set, the layer has no usable point and the
         // build stops with 10355.
         q.FirstSingleQuery()->GetTemplateDestFields()->SetDestXCOORDField(QString());
       },
       {QStringLiteral("MapName=Demo"), QStringLiteral("SHORTNAME=x"), QStringLiteral("EPSG=1")}, 10355, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Two parameters, so a case can leave both out or fill one properly and the other with a value
    // of the wrong kind.
    auto query = HeadQuery({{"SHORTNAME", "= :?"}, {"EPSG", "= :?"}});
    c.Change(*query);
    // A name other than MapWith's default, so the check on message 4876 shows that the name comes
    // from this layer.
    auto map = MapWith(*query, QStringLiteral("Wells"));
    TVDODatabaseLogTarget log;
    VDO_AttachLogTarget(&log);
    // A stored layer that failed stands as an empty placeholder in the viewer; its web
    // answer is the error that stopped the build, not the placeholder's empty collection.
    EXPECT_EQ(RaisedMessage([&] { LayerJSON(*map, c.Fields); }), c.Message);
    VDO_AttachLogTarget(nullptr);
    TVClass_VORE_LayerQuery* layer = QueryLayer(*map);
    ASSERT_NE(layer, nullptr);
    // At least two entries are needed: the general load message first and the cause somewhere
    // after it.
    ASSERT_GE(layer->ErrorStack().size(), 2) << layer->GetErrorText().toStdString();
    EXPECT_EQ(layer->ErrorStack().at(0), GetMsgTextFmt(4876, {QStringLiteral("Wells")}));
    const QString want = c.Argument.isEmpty() ? GetMsgText(c.Message) : GetMsgTextFmt(c.Message, {c.Argument});
    EXPECT_TRUE(layer->ErrorStack().contains(want)) << layer->GetErrorText().toStdString();
    // Nothing ran.
    for (const QString& line : log.Lines) EXPECT_FALSE(line.contains(QStringLiteral("BORHEAD"))) << line.toStdString();
  }
}

TEST_F(QueryLayerMaps, TheMapExportTellsTheParametersALayerTakes) {
  auto plain = MapWith(*HeadQuery());
  const json none = Parse(plain->SaveToJSONExportString());
  const json& layers = none["TVClass_VORE_Map"]["VORE_Layers"];
  ASSERT_EQ(layers.size(), 1u) << none.dump();
  // A layer without parameters leaves the key out altogether; it does not export an empty list.
  EXPECT_FALSE(layers[0].contains("QueryParameterInfos")) << layers[0].dump();
  EXPECT_EQ(layers[0]["DisplayName"], "Boreholes");

  auto withParams = MapWith(*HeadQuery({{"SHORTNAME", "= :?"}}));
  const json some = Parse(withParams->SaveToJSONExportString());
  const json& layer = some["TVClass_VORE_Map"]["VORE_Layers"][0];
  ASSERT_TRUE(layer.contains("QueryParameterInfos")) << layer.dump();
  const json& infos = layer["QueryParameterInfos"];
  ASSERT_EQ(infos.size(), 1u) << infos.dump();
  EXPECT_EQ(infos[0]["Name"], "VARDOK_LOC_BORHEAD.SHORTNAME");
  // The operator is the condition without its placeholder: "= :?" becomes "= ", with the blank
  // kept.
  EXPECT_EQ(infos[0]["FilterOperator"], "= ");
  EXPECT_EQ(infos[0]["DataType"], "C");
}

TEST_F(QueryLayerMaps, AnObjectTypeQueryJoinsItsGeometryTableOnce) {
  // Areas keep their geometry in a table of their own: the first build joins it and
  // needs no coordinates, the second finds two tables and asks for them.
  auto query = HeadQuery();
  TVClass_VQSingleQuery* s = query->FirstSingleQuery();
  const QString head = QStringLiteral("VARDOK_LOC_AREHEAD");
  // Turns the borehole query into one on the area heads. Table, join, destination fields and
  // result field all have to change together, or the statement would name a table it does not
  // join.
  s->GetTables()->Table(0)->SetTableName(head);
  s->GetTemplateJoin()->SetFrom(head);
  TVClass_VQTemplateDestFields* d = s->GetTemplateDestFields();
  d->SetDestOIDField(head + QStringLiteral(".LOCID"));
  // Without coordinate fields the geometry table is the only source of a shape, so a build that
  // fails to join it would end with 10355.
  d->SetDestXCOORDField(QString());
  d->SetDestYCOORDField(QString());
  d->SetDestEPSGField(head + QStringLiteral(".EPSG"));
  s->GetResultFields()->FreeAll();
  s->GetResultFields()->AddResultField(head + QStringLiteral(".SHORTNAME AS NAME"));
  query->SetQueryType(gqgqt_LocTypes);
  auto map = MapWith(*query);
  TVClass_VORE_LayerQuery* layer = QueryLayer(*map);
  ASSERT_NE(layer, nullptr);
  // Set on the layer of the loaded map, after MapWith, and before the build that needs the type to
  // find the geometry table.
  layer->VQQuery()->ObjectDescriptor = QStringLiteral("ARE");
  layer->BuildLayer(UseCompleteLoading);
  EXPECT_TRUE(layer->ErrorStack().isEmpty()) << layer->GetErrorText().toStdString();
  TVClass_VQSingleQuery* built = layer->VQQuery()->FirstSingleQuery();
  ASSERT_EQ(built->GetTables()->Count(), 2);
  // The schema prefix depends on the database server, so the expected name comes from the database
  // and is not written out.
  const QString T = Db->VDODatabase()->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_AREGEOM"));
  EXPECT_EQ(built->GetTables()->Table(1)->TableName(), T);
  // The join goes over both LOCID and PRJ_ID, so a geometry is matched to its head within the same
  // project. The double blanks are part of the expected text.
  EXPECT_EQ(built->GetTemplateJoin()->From(), head + QStringLiteral("  INNER JOIN ") + T + QStringLiteral("  ON (") +
                                                  head + QStringLiteral(".LOCID = ") + T + QStringLiteral(".LOCID) AND (") +
                                                  head + QStringLiteral(".PRJ_ID = ") + T + QStringLiteral(".PRJ_ID)"));
  // No area is stored in this test, so the answer has to hold for a layer without rows. The lambda
  // runs only when the check fails and then lists the layer's fields and the second result field.
  EXPECT_TRUE(layer->ContainsWKTGeometry()) << [&] {
    QStringList n;
    for (const auto& f : layer->AsVectorLayer()->Fields()) n << f.NewName;
    return n.join(u',').toStdString() + " / " + built->GetResultFields()->ResultField(1)->FieldName().toStdString();
  }();
  EXPECT_EQ(layer->GetGeometrieTableName(), T);
  // The first build changed the layer's own query, which now has two tables. This build adds no
  // second join, and since the coordinate fields are still empty it reports 10355.
  layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(built->GetTables()->Count(), 2);
  EXPECT_TRUE(layer->ErrorStack().contains(GetMsgText(10355))) << layer->GetErrorText().toStdString();
}

}  // namespace
