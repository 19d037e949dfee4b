// The JSON data API on a real database: object lists, general data, layers, samples,
// measurements and data sequences read and written through the data dispatcher. The
// same suite runs on SQLite and on the PostgreSQL test server, compiled once; each run
// takes its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/object_database.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/memory_table.h"
#include "data/queries/query_model.h"
#include "exchange/csv_output_settings.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/data/data_container.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_helpers.h"
#include "service/request_params.h"
#include "service/web_request.h"
#include "data_api_site.h"
#include "dataset_json_rows.h"
#include "core/web_object_ids.h"

// GoogleTest finds PrintTo through the namespace of the argument type. QString lives in the global
// namespace, so this must stay outside the anonymous one below, or failed comparisons would print
// the string without using it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using nlohmann::json;

// Set during static initialisation, before a fixture exists; the FServer member of every fixture
// is built with it.
const QString kServer = VardokTestServer();
// Six characters, and the head of each INVID built below. Tests that cut an INVID by position,
// such as left(13), count on that length.
const QString kPrj = QStringLiteral("AB12CD");

// json::parse throws on text that is not JSON, the empty string included. Tests that expect an
// empty answer therefore compare the string with QString() and do not come through here.
json Parse(const QString& text) { return json::parse(text.toStdString()); }

// The message text of an error (its first line carries it).
bool Raises(const std::function<void()>& f, quint16 id, QString* message = nullptr) {
  // Returns true only for an EVardokError whose text holds the message up to its first '%',
  // because what follows is filled in when the error is raised. A text "Field %s missing" would be
  // looked for as "Field ". When f returns normally the result is false and *message stays as it
  // was; an exception of another type passes through to the test.
  try {
    f();
  } catch (const EVardokError& e) {
    if (message) *message = e.Message();
    const QString text = GetMsgText(id);
    const QString head = text.left(text.indexOf(u'%') < 0 ? text.size() : text.indexOf(u'%'));
    return e.Message().contains(head);
  }
  return false;
}


// Keeps the order of "Fields", so comparing the result with a vector checks the column order as
// well as the names.
std::vector<std::string> FieldNames(const json& table) {
  std::vector<std::string> names;
  for (const auto& f : table["Fields"]) names.push_back(f["Name"]);
  return names;
}

// Fixture that builds a fresh database, configuration and dispatcher for each test. Insert,
// AddObject and Count go straight to the tables by SQL, while Get, Set and New go through the
// dispatcher; a test can so check what the API wrote without relying on the API to read it. The
// seeded counts (four objects, four BOR layers, one sample, three measurement rows) are repeated
// as plain numbers in the tests, so changing the seed means changing those.
class DataApiOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }

  void SetUp() override {
    // Several tests compare message texts literally, such as "Syntax errors detected", so the
    // language is fixed first.
    CurrentUILanguage = gstr_english;
    data_api_site::PrepareConfig(FDir);

    Defs = object_test::MakeDefinitions();
    // A coded general-data field and a type with layer versions.
    auto* head = static_cast<TVClass_TableStructure*>(Defs->FindObjectTypeCoreStructure(QStringLiteral("BOR"), 1));
    // AddField appends, so the field at Count() - 1 on the next line is the new SOILCODE. Linking
    // it to the dictionary SOIL is what makes the code "QQ" refusable in the write tests, while
    // "S" and "G" pass.
    head->FieldDefs()->AddField(QStringLiteral("SOILCODE"), QStringLiteral("C"), 20, 0);
    head->FieldDefs()->FieldDef(head->FieldDefs()->Count() - 1)->SetField_Dic(QStringLiteral("SOIL"));
    // LVT splits its layers over two tables: LVTLAY holds the versions with their depth, LVTINT
    // the intervals, told apart by INTV. The structures must exist before AddType ties them to the
    // type, and both before OpenPool is given the type name.
    object_test::AddStructure(Defs.get(), "LVTHEAD", "LOCHEAD", 1, 1u << 0, "LVT", {"LONGNAME:C:60:0"});
    object_test::AddStructure(Defs.get(), "LVTLAY", "LOCSVZN", 18, 0, "LVT", {"DEPTH:N:8:2", "PETRO:C:40:0"});
    object_test::AddStructure(Defs.get(), "LVTINT", "LOCDEPTV", 19, 0, "LVT", {"PETRO:C:40:0"});
    object_test::AddType(Defs.get(), "LVT", {"LVTHEAD", "LVTLAY", "LVTINT"});
    // Registers a plain pointer while Defs keeps ownership, so TearDown has to clear it before the
    // fixture's members are destroyed.
    SetGlobalObjectTypeDefinitions(Defs.get());

    // The pool is opened after the definitions are global and the SOILCODE field is in place, so
    // that its tables can follow them.
    Db = data_api_site::OpenPool(FServer, *Config, QStringLiteral("NORTH"), {"BOR", "ABC", "LVT"}, kPrj,
                                 QStringLiteral("North project"), ProjectGUID, ObjDb);
    // A fatal failure in SetUp skips the test body but TearDown still runs, so TearDown has to
    // cope with a pool that did not open.
    ASSERT_NE(Db, nullptr);
    // Read back from the database, since later tests compare the GUID in answers character by
    // character with this spelling.
    ProjectGUID = Db->PROJECT_ProjectGUID(kPrj);
    ASSERT_FALSE(ProjectGUID.isEmpty());

    // LOCIDs 1 to 4 are taken here. The creation test relies on it when it looks for its new
    // object under LOCID 5.
    AddObject(1, "BOR", "B1");
    AddObject(2, "BOR", "B2");
    AddObject(3, "ABC", "A3");
    AddObject(4, "LVT", "L4");
    // Three layers for B1 at depths 0.5, 1.0 and 1.5. The texts "S,u'1" to "S,u'3" hold a comma
    // and a quote on purpose, so a reader or writer that splits or escapes wrongly shows up.
    for (int i = 1; i <= 3; ++i) Insert("LOC_BORLAYER", {{"PRJ_ID", kPrj}, {"LOCID", 1}, {"RECID", i}, {"DEPTH", i * 0.5},
                                                         {"PETRO", QStringLiteral("S,u'%1").arg(i)}});
    // One more layer for B2, which makes four BOR layers in all; tests for refused writes expect
    // that total to stay.
    Insert("LOC_BORLAYER", {{"PRJ_ID", kPrj}, {"LOCID", 2}, {"RECID", 1}, {"DEPTH", 4.0}, {"PETRO", "G"}});
    // The sample's id is "AB12CD0001PRB001". The same id goes into LOC_PRBREG next, because a
    // sample is kept in its type's own table and in the common register, and the write test counts
    // both.
    Insert("LOC_BORSAMPL", {{"PRJ_ID", kPrj}, {"LOCID", 1}, {"RECID", 1}, {"INVID", kPrj + "0001PRB001"},
                            {"INVNAME", "P1"}, {"SMPKIND", "core"}});
  Insert("LOC_PRBREG", {{"PRJ_ID", kPrj}, {"LOCID", 1}, {"RECID", 1}, {"INVID", kPrj + "0001PRB001"}, {"INVNAME", "P1"}});
    // Two versions with two intervals each. RECID i * 10 + intv gives 11, 12, 21 and 22, so the
    // interval rows stay distinct within the object, and a filter on INTV = 2 meets exactly the
    // rows 12 and 22.
    for (int i = 1; i <= 2; ++i) {
      Insert("LOC_LVTLAY", {{"PRJ_ID", kPrj}, {"LOCID", 4}, {"RECID", i}, {"DEPTH", i * 1.0}, {"PETRO", "V"}});
      for (int intv = 1; intv <= 2; ++intv)
        Insert("LOC_LVTINT", {{"PRJ_ID", kPrj}, {"LOCID", 4}, {"RECID", i * 10 + intv}, {"DEPTH", i * 1.0},
                              {"INTV", intv}, {"PETRO", QStringLiteral("I%1").arg(intv)}});
    }
    // Type WCH occurs twice and FLD once, so a list of data types that did not drop repeats would
    // have three rows instead of two.
    Insert("MES_MESREG", {{"SMPID", 1}, {"INVID", Invid(1, "BOR")}, {"SMPNAME", "M1"}, {"DAT_TYPE", "WCH"}});
    Insert("MES_MESREG", {{"SMPID", 2}, {"INVID", Invid(1, "BOR")}, {"SMPNAME", "M2"}, {"DAT_TYPE", "FLD"}});
    Insert("MES_MESREG", {{"SMPID", 3}, {"INVID", Invid(1, "BOR")}, {"SMPNAME", "M3"}, {"DAT_TYPE", "WCH"}});
  }

  // Order matters. The object database goes while the databases are still open, and these are
  // closed before the server's test database is dropped. The global pointer to the definitions is
  // cleared last among the data objects, because Defs itself lives until the members are destroyed
  // after this method.
  void TearDown() override {
    ObjDb.reset();
    FreeVardokDatabases();
    FServer.Drop();
    SetGlobalObjectTypeDefinitions(nullptr);
    FreeVardokDictionaryRegistration();
    data_api_site::FinishConfig();
  }

  // Builds the 16-character key: project, LOCID padded to four digits, first three letters of the
  // type, and "000". Invid(1, "BOR") gives "AB12CD" + "0001" + "BOR" + "000" = "AB12CD0001BOR000".
  static QString Invid(int loc, const char* type) {
    return kPrj + QStringLiteral("%1").arg(loc, 4, 10, QLatin1Char('0')) + QLatin1String(type).left(3) +
           QStringLiteral("000");
  }

  // An object needs two rows: one in the registry LOC_LOCREG and one in its type's head table,
  // such as LOC_BORHEAD. Both get the same LONGNAME, as the API is expected to keep them in step
  // when it renames an object.
  void AddObject(int loc, const char* type, const char* name) {
    Insert("LOC_LOCREG", {{"PRJ_ID", kPrj}, {"LOCID", loc}, {"LOCTYPE", type}, {"INVID", Invid(loc, type)},
                          {"SHORTNAME", name}, {"LONGNAME", QStringLiteral("Object ") + name},
                          {"ProjectGUID", ProjectGUID}});
    const QString head = QString::fromLatin1(type) + QStringLiteral("HEAD");
    Insert("LOC_" + head, {{"PRJ_ID", kPrj}, {"LOCID", loc}, {"RECID", 1}, {"LONGNAME", QStringLiteral("Object ") + name}});
  }

  // Makes one named placeholder per column, so {"LOCID", 1} becomes the column LOCID with :LOCID
  // bound to 1. Values with quotes need no escaping that way. The function has to return void
  // because ASSERT_TRUE leaves it with a bare return.
  void Insert(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values) {
    QStringList names, params;
    QSqlQuery q(Db->VDODatabase()->NativeFDConnection());
    for (const auto& [name, value] : values) {
      names << QString::fromLatin1(name);
      params << QStringLiteral(":") + QString::fromLatin1(name);
    }
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(table) + QStringLiteral(" (") +
                          names.join(u',') + QStringLiteral(") VALUES (") + params.join(u',') + u')'));
    for (const auto& [name, value] : values) q.bindValue(QStringLiteral(":") + QString::fromLatin1(name), value);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << table.toStdString();
  }

  // The condition is appended as it stands, so a caller must pass it with a leading blank and the
  // word WHERE. COUNT(*) yields one row even for an empty table, hence the single next().
  qint64 Count(const QString& table, const QString& where = QString()) {
    QSqlQuery q(Db->VDODatabase()->NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Db->SQL_GetTableName(table) + where));
    q.next();
    return q.value(0).toLongLong();
  }

  std::unique_ptr<data_api_site::TRequest> Request(const QStringList& fields) {
    return data_api_site::Request(*Config, fields);
  }
  // The request made here is a temporary that owns Params. It lives until the end of the full
  // expression, which covers the dispatcher call; taking Params out and keeping it longer would
  // leave it dangling.
  QString Get(const QStringList& fields) { return QString::fromUtf8(Dispatcher.ProduceGetDataResult(*Request(fields)->Params)); }
  QString Set(const QStringList& fields, const QString& body) { return Dispatcher.SetData(*Request(fields)->Params, body); }
  QString New(const QStringList& fields) { return Dispatcher.NewData(*Request(fields)->Params); }
  // Encodes with the key of this fixture's Dispatcher. The resulting field is good for calls to
  // that dispatcher, not for another one with a different key.
  QString Id(int loc, const char* type) {
    return QStringLiteral("ObjectID=") + THTTP_DataHelper::EncodeObjectID(Invid(loc, type), Dispatcher.CurrentCryptKey());
  }

  // The datasets of a container answer.
  static json Datasets(const QString& answer) { return Parse(answer)["TVClass_VardokDataContainer"]["VardokDatasets"]; }

  // Declared before FServer, whose initialiser takes a path inside it. Members are destroyed in
  // reverse order, so the directory also outlives the database file.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("north.db"))};
  TDbServerEnv& Env = FServer.Env;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  // A plain pointer that the fixture does not delete; TearDown frees the databases as a whole.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  QString ProjectGUID;
  // A new dispatcher for every test, so publication finders and anything kept between answers do
  // not carry over from one test to the next.
  THTTP_DataHelper Dispatcher;
};

TEST_F(DataApiOnServer, TheObjectListShowsEncodedIdsThatDecodeOnlyInThisRun) {
  const QString answer = Get({"RequestData=ObjectMeta"});
  const json table = Parse(answer);
  EXPECT_EQ(FieldNames(table),
            (std::vector<std::string>{"OBJECTID", "SHORTNAME", "LONGNAME", "OBJECTTYPE", "ProjectGUID", "MEASUREMENTS"}));
  const auto rows = Rows(table);
  ASSERT_EQ(rows.size(), 4u);
  // The internal key columns must not show anywhere in the answer, so the whole text is searched
  // and not just the field list.
  EXPECT_FALSE(answer.contains(QLatin1String("PRJ_ID")) || answer.contains(QLatin1String("LOCID")) ||
               answer.contains(QLatin1String("INVID")));
  const QString first = QString::fromStdString(rows[0].at("OBJECTID").get<std::string>());
  // The 16 characters of the INVID take 32 digits, and the tag digits come on top.
  EXPECT_EQ(first.size(), 32 + WebObjectIDTagDigits);
  EXPECT_EQ(THTTP_DataHelper::DecodeObjectID(first, Dispatcher.CurrentCryptKey()), Invid(1, "BOR"));
  EXPECT_EQ(rows[0].at("OBJECTTYPE"), "BOR");
  // Without Details the nested table is present but empty, although B1 has measurements; the field
  // keeps its shape for clients either way.
  EXPECT_EQ(rows[0].at("MEASUREMENTS")["Rows"].size(), 0u);

  // The id answers data in this run; a dispatcher of the next run refuses it with 11193.
  EXPECT_FALSE(Get({"RequestData=ObjectData", "General=True", "ObjectID=" + first}).isEmpty());
  THTTP_DataHelper nextRun;
  // XOR with a constant that is not zero is certain to give a different key, whatever the current
  // one is. The cast is needed because the operation widens to int.
  nextRun.SetCurrentCryptKey(quint16(Dispatcher.CurrentCryptKey() ^ 0x5A5A));
  // Held in a variable because the lambda reads Params later, when Raises calls it.
  auto r = Request({"RequestData=ObjectData", "General=True", "ObjectID=" + first});
  EXPECT_TRUE(Raises([&] { nextRun.ProduceGetDataResult(*r->Params); }, 11193));

  // Details list the measuring points; a project filter ignores case.
  const auto detailed = Rows(Parse(Get({"RequestData=ObjectMeta", "Details=True"})));
  ASSERT_EQ(detailed.size(), 4u);
  const auto points = Rows(detailed[0].at("MEASUREMENTS"));
  ASSERT_EQ(points.size(), 2u);  // the sample (SMP) and the object's own measurements (BRG)
  std::set<std::string> kinds;
  for (const auto& p : points) kinds.insert(p.at("MESTYPE"));
  EXPECT_EQ(kinds, (std::set<std::string>{"BRG", "SMP"}));
  EXPECT_EQ(Rows(Parse(Get({"RequestData=ObjectMeta", "ProjectGUID=" + ProjectGUID.toLower()}))).size(), 4u);
  // A project that does not exist is no error: the filter matches nothing and the table comes back
  // without rows.
  EXPECT_EQ(Rows(Parse(Get({"RequestData=ObjectMeta", "ProjectGUID={00000000-0000-0000-0000-000000000000}"}))).size(),
            0u);
}

TEST_F(DataApiOnServer, LayerDataComeAsOneContainerDatasetPerObjectType) {
  // Two objects of the same type share one dataset, here with 3 rows of B1 and 1 of B2.
  const json sets = Datasets(Get({"RequestData=ObjectData", "LAYER=True", Id(1, "BOR"), Id(2, "BOR")}));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["Descriptor"], "BORLAYER");
  EXPECT_EQ(sets[0]["DataFormat"], 3);
  const json table = sets[0]["Dataset"];
  EXPECT_EQ(FieldNames(table), (std::vector<std::string>{"DEPTH", "PETRO"}));
  const auto rows = Rows(table);
  ASSERT_EQ(rows.size(), 4u);
  // Rows follow the objects and then their layers: the first is B1's layer at 0.5, the fourth B2's
  // layer at 4.0.
  EXPECT_EQ(rows[0].at("PETRO"), "S,u'1");
  EXPECT_DOUBLE_EQ(rows[3].at("DEPTH").get<double>(), 4.0);

  // Only the requested object's rows; a type with layer versions answers its interval
  // table filtered by INTV, else its version table.
  EXPECT_EQ(Rows(Datasets(Get({"RequestData=ObjectData", "LAYER=True", Id(2, "BOR")}))[0]["Dataset"]).size(), 1u);
  // INTV = 2 matches one interval in each of the two versions of L4, so two rows come back and
  // both read "I2".
  const json intv = Datasets(Get({"RequestData=ObjectData", "LAYER=True", "INTV=2", Id(4, "LVT")}));
  ASSERT_EQ(intv.size(), 1u);
  EXPECT_EQ(intv[0]["Descriptor"], "LVTINT");
  const auto intervalRows = Rows(intv[0]["Dataset"]);
  ASSERT_EQ(intervalRows.size(), 2u);
  for (const auto& row : intervalRows) EXPECT_EQ(row.at("PETRO"), "I2");
  EXPECT_EQ(Datasets(Get({"RequestData=ObjectData", "LAYER=True", Id(4, "LVT")}))[0]["Descriptor"], "LVTLAY");
  // INTV has to be a number as a whole; a text that merely begins with one is refused with an
  // error instead of being cut to 2.
  EXPECT_THROW(Get({"RequestData=ObjectData", "LAYER=True", "INTV=2 OR 1=1", Id(4, "LVT")}), EVardokError);

  // The first listed type without a layer table answers nothing.
  EXPECT_EQ(Get({"RequestData=ObjectData", "LAYER=True", Id(3, "ABC")}), QString());
  // Samples: one dataset per type with a sample table.
  const json samples = Datasets(Get({"RequestData=ObjectData", "Samples=True", Id(1, "BOR"), Id(3, "ABC")}));
  // ABC has no sample table and is passed over, while BOR's sample still comes. The layer request
  // just above behaves differently: there such a type leaves the answer empty.
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(Rows(samples[0]["Dataset"]).size(), 1u);
}

// A layer column added through the database's own command, with its field in the layer
// structure, shows in the next answer typed by the structure; dropped, it is gone from the
// answer after (the statements and column lists kept between answers follow the table).
TEST_F(DataApiOnServer, LayerAnswersFollowColumnsAddedAndDropped) {
  const QStringList request{"RequestData=ObjectData", "LAYER=True", Id(1, "BOR")};
  // Sends the request anew at each call, so every use below sees the state of the table at that
  // moment.
  const auto table = [&] { return Datasets(Get(request))[0]["Dataset"]; };
  const std::vector<std::string> before{"DEPTH", "PETRO"};
  // Asked twice before the change, so that whatever is kept between answers is already filled when
  // the column arrives. With a cold dispatcher the test would prove little.
  EXPECT_EQ(FieldNames(table()), before);
  EXPECT_EQ(FieldNames(table()), before);
  // The pool's own definitions type its answers.
  TVClass_ObjectTypeDefinitions* defs = Db->ObjectTypeDefinitions() ? Db->ObjectTypeDefinitions() : Defs.get();
  // Structure number 2 of BOR is its layer table; number 1, used in SetUp, is its head.
  auto* layers = static_cast<TVClass_TableStructure*>(defs->FindObjectTypeCoreStructure(QStringLiteral("BOR"), 2));
  ASSERT_NE(layers, nullptr);
  // The definition gets the field first and the table the column afterwards. Dropping below runs
  // the other way round, the column first and then the field.
  layers->FieldDefs()->AddField(QStringLiteral("COLOR"), QStringLiteral("C"), 12, 0);
  // Runs one DDL command through the database object and not as raw SQL, since that is the path by
  // which the kept column lists learn of the change. Adding and dropping both describe COLOR in
  // TabDef; for a drop the name is also passed in ADropped.
  const auto change = [&](TDDLAction AAction, const QStringList& ADropped) {
    TVDO_DF_DDLCommandSet set;
    auto command = std::make_unique<TVDO_DF_DDLCommand>();
    command->DDLAction = AAction;
    command->TableName = Db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_BORLAYER"));
    command->TabDef.Add(
        std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("COLOR"), vardft_Text, 12, 0, ftString, 0));
    // The set takes ownership of the command here, so command is empty afterwards and has to be
    // filled in before this line.
    set.CommandSet.Add(std::move(command));
    Db->VDODatabase()->VDO_DDLCommandSet(set, ADropped);
  };
  change(tddl_AddField, {});
  // The first pass reads right after the change, the second from what that first answer left
  // behind; both must show the new column.
  for (int pass = 0; pass < 2; ++pass) {
    const json added = table();
    ASSERT_EQ(FieldNames(added), (std::vector<std::string>{"DEPTH", "PETRO", "COLOR"}));
    // Compared with PETRO's type, another text field, so the test does not depend on the number
    // that stands for text.
    EXPECT_EQ(added["Fields"][2]["Type"], added["Fields"][1]["Type"]);
    EXPECT_EQ(added["Fields"][2]["Size"], 12);
    const auto rows = Rows(added);
    ASSERT_EQ(rows.size(), 3u);
    // Rows that were there before the column have no value in it and must answer JSON null, not an
    // empty string.
    EXPECT_TRUE(rows[0].at("COLOR").is_null());
    EXPECT_EQ(rows[0].at("PETRO"), "S,u'1");
  }
  change(tddl_DropFields, {QStringLiteral("COLOR")});
  layers->FieldDefs()->RemoveField(QStringLiteral("COLOR"));
  EXPECT_EQ(FieldNames(table()), before);
  EXPECT_EQ(Rows(table()).size(), 3u);
}

// Checks that a faulty request is refused with its own message, and what the neighbouring valid
// requests answer.
TEST_F(DataApiOnServer, RequestErrorsNameTheirMessages) {
  struct Case {
    QStringList fields;
    quint16 message;
  };
  // The third case has 32 hexadecimal digits but no tag digits, so looking like an id is not
  // enough. Measurements are read for one object at a time, which is why two ids are refused there
  // though layers accept them.
  const std::vector<Case> cases = {
      {{"RequestData=ObjectData", "General=True"}, 10358},
      {{"RequestData=ObjectData", "General=True", "ObjectID=ZZ"}, 11193},
      {{"RequestData=ObjectData", "General=True", "ObjectID=0123456789ABCDEF0123456789ABCDEF"}, 11193},
      {{"RequestData=ObjectData", "Measurements=True", Id(1, "BOR"), Id(2, "BOR")}, 11201},
      {{"RequestData=ObjectData", "Measurements=True", "DAT_TYPE=XYZ", Id(1, "BOR")}, 6852},
  };
  for (const Case& c : cases) {
    QString text;
    EXPECT_TRUE(Raises([&] { Get(c.fields); }, c.message, &text)) << c.fields.join(u'&').toStdString() << " "
                                                                     << text.toStdString();
  }
  // Without DAT_TYPE: the data types measured at the point, each once.
  const auto types = Rows(Parse(Get({"RequestData=ObjectData", "Measurements=True", Id(1, "BOR")})));
  // B1 has the types WCH, FLD and WCH, which makes two rows.
  ASSERT_EQ(types.size(), 2u);
  // FLD was inserted after the first WCH but comes first: the types are sorted by name.
  EXPECT_EQ(types[0].at("DAT_TYPE"), "FLD");
  // No flag: an empty answer; General wins over LAYER.
  EXPECT_EQ(Get({"RequestData=ObjectData", Id(1, "BOR")}), QString());
  EXPECT_EQ(Datasets(Get({"RequestData=ObjectData", "General=True", "LAYER=True", Id(1, "BOR")}))[0]["Descriptor"],
            "BORHEAD");
}

// Layer and sample writes that cannot be done are refused and write nothing; a sample
// posted again under its name keeps its id and register row, so what names it still does.
TEST_F(DataApiOnServer, LayerAndSampleWritesRefuseWhatTheyCannotWriteAndKeepSampleIds) {
  // Starts from the server's own template, so the posted body has the field list that a client
  // would send. It is well formed, and the refusals below are due to the request fields alone.
  json layerTable = Datasets(New({"RequestData=ObjectData", "LAYER=True", Id(1, "BOR")}))[0]["Dataset"];
  // Rows are arrays matched to "Fields" by position, so the row [5.0, "G"] is right only while
  // DEPTH comes before PETRO.
  ASSERT_EQ(FieldNames(layerTable), (std::vector<std::string>{"DEPTH", "PETRO"}));
  layerTable["Rows"] = json::array({json::array({5.0, "G"})});
  const QString layers = QString::fromStdString(layerTable.dump());
  // Covers a missing object, two objects at once, a type whose layers are split into versions, and
  // types without the table in question.
  const struct {
    QStringList Fields;
    quint16 Message;  // 0: a plain-text refusal naming Names
    const char* Names;
  } refused[] = {
      {{"RequestData=ObjectData", "LAYER=True"}, 10358, "ObjectID"},
      {{"RequestData=ObjectData", "LAYER=True", Id(1, "BOR"), Id(2, "BOR")}, 11136, ""},
      {{"RequestData=ObjectData", "LAYER=True", Id(4, "LVT")}, 0, "LVT"},
      {{"RequestData=ObjectData", "LAYER=True", Id(3, "ABC")}, 0, "ABC"},
      {{"RequestData=ObjectData", "Samples=True", Id(3, "ABC")}, 0, "ABC"},
  };
  for (const auto& c : refused) {
    QString text;
    if (c.Message) {
      EXPECT_TRUE(Raises([&] { Set(c.Fields, layers); }, c.Message, &text)) << c.Fields.join(u'&').toStdString();
    } else {
      // These refusals have no message number to pass to Raises, so the text is caught directly.
      // ADD_FAILURE reports a write that went through and lets the loop go on to the remaining
      // cases.
      try {
        Set(c.Fields, layers);
        ADD_FAILURE() << "written: " << c.Fields.join(u'&').toStdString();
      } catch (const EVardokError& e) {
        text = e.Message();
      }
    }
    // An empty Names is contained in any text, so the 11136 case is decided by its number alone.
    EXPECT_TRUE(text.contains(QLatin1String(c.Names))) << text.toStdString();
  }
  EXPECT_THROW(New({"RequestData=ObjectData", "Samples=True", Id(3, "ABC")}), EVardokError);
  // Still the seeded 3 + 1 layers, so none of the refused posts left a row behind.
  EXPECT_EQ(Count("LOC_BORLAYER"), 4);
  EXPECT_EQ(Count("LOC_LVTLAY"), 2);

  // The object's sample P1 is written over, P2 is new; both are in the sample register.
  json sampleTable = Datasets(New({"RequestData=ObjectData", "Samples=True", Id(1, "BOR")}))[0]["Dataset"];
  // The two rows are built by walking the template's fields, because a value belongs to the field
  // at the same position. Columns other than the name and the kind are sent as null, and neither
  // record carries an id.
  json p1 = json::array(), p2 = json::array();
  for (const auto& f : sampleTable["Fields"]) {
    const std::string name = f["Name"];
    p1.push_back(name == "INVNAME" ? json("P1") : name == "SMPKIND" ? json("disturbed") : json());
    p2.push_back(name == "INVNAME" ? json("P2") : name == "SMPKIND" ? json("core") : json());
  }
  sampleTable["Rows"] = json::array({p1, p2});
  const QString answer =
      Set({"RequestData=ObjectData", "Samples=True", Id(1, "BOR")}, QString::fromStdString(sampleTable.dump()));
  const auto written = Rows(Datasets(answer)[0]["Dataset"]);
  ASSERT_EQ(written.size(), 2u);
  // Ids in answers are encoded, so they are decoded with the same dispatcher's key before they are
  // compared with stored INVIDs.
  auto decoded = [&](const json& AId) {
    const QString encoded = QString::fromStdString(AId.get<std::string>());
    return THTTP_DataHelper::DecodeObjectID(encoded, Dispatcher.CurrentCryptKey());
  };
  // The posted row named no id, so P1 was recognised by its name and kept "AB12CD0001PRB001".
  EXPECT_EQ(decoded(written[0].at("SAMPLEID")), kPrj + "0001PRB001");
  const QString second = decoded(written[1].at("SAMPLEID"));
  // The first 13 characters are project, object number and "PRB"; only the running number after
  // them may differ for the new sample P2.
  EXPECT_EQ(second.left(13), kPrj + "0001PRB");
  EXPECT_NE(second, kPrj + "0001PRB001");
  // One seeded sample plus one new makes two. Three would mean that P1 had been added again
  // instead of written over.
  EXPECT_EQ(Count("LOC_BORSAMPL", QStringLiteral(" WHERE LOCID = 1")), 2);
  EXPECT_EQ(Count("LOC_PRBREG", QStringLiteral(" WHERE LOCID = 1")), 2);
  EXPECT_EQ(Count("LOC_BORSAMPL", QStringLiteral(" WHERE SMPKIND = 'disturbed' AND INVNAME = 'P1'")), 1);
}

// Takes a record out through Get, changes it and posts it back, then checks that a refused post
// leaves the earlier values in place.
TEST_F(DataApiOnServer, GeneralDataReadBackIntoSetDataWithTheDictionaryChecked) {
  const json sets = Datasets(Get({"RequestData=ObjectData", "General=True", Id(1, "BOR"), Id(2, "BOR")}));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["Descriptor"], "BORHEAD");
  const auto rows = Rows(sets[0]["Dataset"]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("ProjectGUID"), ProjectGUID.toStdString());

  // What GetData wrote of one object, changed and posted back.
  TVardokMemTable posted;
  auto one = Datasets(Get({"RequestData=ObjectData", "General=True", Id(1, "BOR")}))[0]["Dataset"];
  // The dataset part of an answer is itself a valid table for LoadFromJSONString, so a client can
  // post back what it was given without reshaping it.
  posted.LoadFromJSONString(QString::fromStdString(one.dump()));
  posted.First();
  posted.Edit();
  // The quotes in the name must come back unchanged from both the head table and the registry.
  posted.SetFieldValue(QStringLiteral("LONGNAME"), QStringLiteral("Renamed 'B1'"));
  posted.SetFieldValue(QStringLiteral("SOILCODE"), QStringLiteral("S"));
  posted.Post();
  // The answer names the object written.
  const json written = Datasets(Set({"RequestData=ObjectData", "General=True", Id(1, "BOR")}, posted.SaveToJSONString()));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["Descriptor"], "BORHEAD");
  const auto writtenRows = Rows(written[0]["Dataset"]);
  ASSERT_EQ(writtenRows.size(), 1u);
  EXPECT_EQ(THTTP_DataHelper::DecodeObjectID(QString::fromStdString(writtenRows[0].at("OBJECTID").get<std::string>()),
                                             Dispatcher.CurrentCryptKey()),
            Invid(1, "BOR"));
  EXPECT_EQ(writtenRows[0].at("OBJECTTYPE"), "BOR");
  EXPECT_EQ(writtenRows[0].at("ProjectGUID"), ProjectGUID.toStdString());
  const auto after = Rows(Datasets(Get({"RequestData=ObjectData", "General=True", Id(1, "BOR")}))[0]["Dataset"]);
  EXPECT_EQ(after[0].at("LONGNAME"), "Renamed 'B1'");
  EXPECT_EQ(after[0].at("SOILCODE"), "S");
  // The object list is checked as well as the general data, because LONGNAME is stored in both
  // tables and a write to one alone would leave them apart.
  EXPECT_EQ(Rows(Parse(Get({"RequestData=ObjectMeta"})))[0].at("LONGNAME"), "Renamed 'B1'");

  // A code outside the dictionary: refused with its field, nothing written.
  posted.Edit();
  // A valid change travels with the bad code. If it were stored in spite of the refusal, the name
  // would read "Never" afterwards.
  posted.SetFieldValue(QStringLiteral("LONGNAME"), QStringLiteral("Never"));
  posted.SetFieldValue(QStringLiteral("SOILCODE"), QStringLiteral("QQ"));
  posted.Post();
  // The lambda is called on the spot and gives the error text, or an empty string if the post went
  // through, which then fails the comparison below.
  const QString text = [&] {
    try {
      Set({"RequestData=ObjectData", "General=True", Id(1, "BOR")}, posted.SaveToJSONString());
    } catch (const EVardokError& e) {
      return e.Message();
    }
    return QString();
  }();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Syntax errors detected: SOILCODE QQ: "))) << text.toStdString();
  EXPECT_EQ(Rows(Datasets(Get({"RequestData=ObjectData", "General=True", Id(1, "BOR")}))[0]["Dataset"])[0].at("LONGNAME"),
            "Renamed 'B1'");

  // Two records, two object ids, no body JSON: refused before writing.
  posted.AppendRecord({});
  // Two records for one object id are refused, since it would be open which of them is meant.
  EXPECT_THROW(Set({"RequestData=ObjectData", "General=True", Id(1, "BOR")}, posted.SaveToJSONString()), EVardokError);
  EXPECT_TRUE(Raises(
      [&] { Set({"RequestData=ObjectData", "General=True", Id(1, "BOR"), Id(2, "BOR")}, posted.SaveToJSONString()); },
      11136));
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "General=True", Id(1, "BOR")}, "no json"); }, 11177));
}

// Walks one record through the refusals in turn, mending one thing at a time, until the last post
// succeeds. The order of the steps matters, because each expected message depends on what is still
// missing.
TEST_F(DataApiOnServer, SetDataWithoutObjectIdCreatesTheObjectFromTheTemplate) {
  TVardokMemTable posted;
  posted.LoadFromJSONString(QString::fromStdString(
      Datasets(New({"RequestData=ObjectData", "ObjectType=BOR"}))[0]["Dataset"].dump()));
  posted.Append();
  posted.SetFieldValue(QStringLiteral("LONGNAME"), QStringLiteral("New borehole"));
  posted.SetFieldValue(QStringLiteral("SHORTNAME"), QStringLiteral("N5"));
  posted.Post();
  // Taken before the first attempt; the count must be the same after all four refusals.
  const qint64 objects = Count("LOC_LOCREG");
  // The record also lacks its project at this point, yet the missing object type is what gets
  // reported, so that check comes first.
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "General=True"}, posted.SaveToJSONString()); }, 11198));
  // With the type given, the next thing missing is the project. An empty ProjectGUID and one that
  // names no project, as below, have different messages.
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "General=True", "ObjectType=BOR"}, posted.SaveToJSONString()); },
                     11197));
  posted.Edit();
  posted.SetFieldValue(QStringLiteral("ProjectGUID"), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
  posted.Post();
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "General=True", "ObjectType=BOR"}, posted.SaveToJSONString()); },
                     11196));
  // A refused code creates nothing either.
  posted.Edit();
  posted.SetFieldValue(QStringLiteral("ProjectGUID"), ProjectGUID);
  posted.SetFieldValue(QStringLiteral("SOILCODE"), QStringLiteral("QQ"));
  posted.Post();
  EXPECT_THROW(Set({"RequestData=ObjectData", "General=True", "ObjectType=BOR"}, posted.SaveToJSONString()), EVardokError);
  EXPECT_EQ(Count("LOC_LOCREG"), objects);

  // Edits the same record again and does not append one, since a body with two records would be
  // refused for another reason.
  posted.Edit();
  posted.SetFieldValue(QStringLiteral("SOILCODE"), QStringLiteral("G"));
  posted.Post();
  const auto made =
      Rows(Datasets(Set({"RequestData=ObjectData", "General=True", "ObjectType=BOR"}, posted.SaveToJSONString()))[0]["Dataset"]);
  ASSERT_EQ(made.size(), 1u);
  const QString madeID = QString::fromStdString(made[0].at("OBJECTID").get<std::string>());
  EXPECT_EQ(made[0].at("ProjectGUID"), ProjectGUID.toStdString());
  // Exactly one object more: the refused posts used up nothing and the good one was stored once.
  EXPECT_EQ(Count("LOC_LOCREG"), objects + 1);
  // The new object is found by its project at once, under the id the answer gave.
  const auto listed = Rows(Parse(Get({"RequestData=ObjectMeta", "ProjectGUID=" + ProjectGUID})));
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& row) {
    return row.at("OBJECTID") == madeID.toStdString() && row.at("SHORTNAME") == "N5";
  }));
  // The seeded objects hold LOCIDs 1 to 4, so the new one gets 5.
  EXPECT_EQ(Count("LOC_LOCREG", QStringLiteral(" WHERE LOCID = 5 AND ProjectGUID = '") + ProjectGUID + u'\''), 1);
  EXPECT_EQ(Count("LOC_LOCREG", QStringLiteral(" WHERE LOCID = 5 AND SHORTNAME = 'N5' AND LONGNAME = 'New borehole'")), 1);
  // SOILCODE belongs to the head structure, so it is looked for in LOC_BORHEAD and not in the
  // registry.
  EXPECT_EQ(Count("LOC_BORHEAD", QStringLiteral(" WHERE LOCID = 5 AND SOILCODE = 'G'")), 1);
}

TEST_F(DataApiOnServer, TemplatesCarryTheStructureOnly) {
  const json sets = Datasets(New({"RequestData=ObjectData", "ObjectType=BOR"}));
  ASSERT_EQ(sets.size(), 1u);
  // A template that is asked for by type is labelled with the full table name, whereas answers
  // with data say just "BORHEAD".
  EXPECT_EQ(sets[0]["Descriptor"], "VARDOK_LOC_BORHEAD");
  const auto names = FieldNames(sets[0]["Dataset"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "ProjectGUID"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "LONGNAME"), names.end());
  EXPECT_EQ(Rows(sets[0]["Dataset"]).size(), 0u);
  EXPECT_TRUE(Raises([&] { New({"RequestData=ObjectData"}); }, 11140));
  EXPECT_TRUE(Raises([&] { New({"RequestData=ObjectData", "ObjectType=NOPE"}); }, 1928));
  // The project template is a bare table and not a container, so it is parsed directly instead of
  // going through Datasets.
  const json project = Parse(New({"RequestData=Project"}));
  EXPECT_EQ(Rows(project).size(), 0u);
  // SNDTYPE decides the columns of the template: DesignProfile gives a depth and three estimates.
  const json series = Datasets(New({"RequestData=ObjectData", "Datasequence=True", "SNDTYPE=DesignProfile", Id(1, "BOR")}));
  EXPECT_EQ(FieldNames(series[0]["Dataset"]),
            (std::vector<std::string>{"DEPTH", "Best Estimate", "Low Estimate", "High Estimate"}));
}

// Follows a series from the posted table to the stored text and back. The steps build on one
// another, since the numbers and counts checked later depend on what was stored before.
TEST_F(DataApiOnServer, DataSequencesAreStoredAndAnsweredInTheirTextForm) {
  TVardokMemTable posted;
  // Both columns are texts, which lets the post carry decimal commas as a user may type them.
  posted.CreateDataSet({{QStringLiteral("DEPTH"), ftString, 20}, {QStringLiteral("Value"), ftString, 20}});
  posted.AppendRecord({QStringLiteral("1,5"), QStringLiteral("2,25")});
  posted.AppendRecord({QString(), QStringLiteral("9")});  // no depth: skipped
  const auto stored =
      Rows(Datasets(Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=P1", Id(1, "BOR")}, posted.SaveToJSONString()))[0]
               ["Dataset"]);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].at("SNDNAME"), "P1");
  EXPECT_EQ(stored[0].at("SNDID"), 1);
  // The stored form: one zip entry "SNDDATA" holding "1.5\t2.25\r\n".
  QSqlQuery q(Db->VDODatabase()->NativeFDConnection());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT SNDDATA, SNDID FROM ") + Db->SQL_GetTableName("LOC_BORSNDREG")));
  ASSERT_TRUE(q.next());
  QByteArray blob = q.value(0).toByteArray();
  // Unpacks in place: blob holds the zip before the call and the text of its first entry after it.
  UnzipFirstEntryInStream(blob);
  // Commas have become points, a tab parts depth and value, and each record ends with CR LF. The
  // record without a depth has left no line.
  EXPECT_EQ(blob, QByteArray("1.5\t2.25\r\n"));
  EXPECT_EQ(q.value(1).toInt(), 1);

  // A VDS series beside it; stored again under its name, a series is replaced and gets
  // the next number.
  Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=P2", "SNDTYPE=_VDS", Id(1, "BOR")},
      posted.SaveToJSONString());
  // P1 had number 1 and P2 took 2, so P1 stored again gets 3. It does not go back to its old
  // number.
  EXPECT_EQ(Rows(Datasets(Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=P1", Id(1, "BOR")},
                               posted.SaveToJSONString()))[0]["Dataset"])[0]
                .at("SNDID"),
            3);
  // Replaced and not added: three posts so far have left two series.
  EXPECT_EQ(Count("LOC_BORSNDREG"), 2);
  const json sets = Datasets(Get({"RequestData=ObjectData", "Datasequence=True", Id(1, "BOR")}));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["Descriptor"], "BORSNDREG");
  const auto series = Rows(sets[0]["Dataset"]);
  ASSERT_EQ(series.size(), 2u);
  // Series come in the order of their numbers, P2 with 2 before P1 with 3, although P1 was first
  // to be stored.
  EXPECT_EQ(series[0].at("SNDNAME"), "P2");
  // Sent as "_VDS" and answered as "VDS". P1, sent without a type, comes back with
  // "VardokDataSequence".
  EXPECT_EQ(series[0].at("SNDTYPE"), "VDS");
  EXPECT_EQ(series[1].at("SNDNAME"), "P1");
  EXPECT_EQ(series[1].at("SNDID"), 3);
  EXPECT_EQ(series[1].at("SNDTYPE"), "VardokDataSequence");
  const auto values = Rows(series[1].at("Datasequence"));
  ASSERT_EQ(values.size(), 1u);
  // DEPTH is answered as a number while Value stays text, so "2,25" was changed to "2.25" but is
  // still a string.
  EXPECT_DOUBLE_EQ(values[0].at("DEPTH").get<double>(), 1.5);
  EXPECT_EQ(values[0].at("Value"), "2.25");

  // The template's number column takes "1,5" as text; values may be words.
  TVardokMemTable typed;
  typed.LoadFromJSONString(QString::fromStdString(
      Datasets(New({"RequestData=ObjectData", "Datasequence=True", Id(1, "BOR")}))[0]["Dataset"].dump()));
  // Puts two rows into the saved template by text replacement, which depends on the writer giving
  // an empty list exactly as "Rows":[] without blanks. This allows a string in a number column,
  // "2,5" beside a plain 3, in one body.
  const QString words = QString::fromStdString(typed.SaveToJSONString().toStdString())
                            .replace(QStringLiteral("\"Rows\":[]"),
                                     QStringLiteral("\"Rows\":[[\"2,5\",\"n.b.\"],[3,\"Test 1\"]]"));
  Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=W", Id(1, "BOR")}, words);
  const auto all = Rows(Datasets(Get({"RequestData=ObjectData", "Datasequence=True", Id(1, "BOR")}))[0]["Dataset"]);
  ASSERT_EQ(all.size(), 3u);
  const auto wordValues = Rows(all[2].at("Datasequence"));
  ASSERT_EQ(wordValues.size(), 2u);
  EXPECT_DOUBLE_EQ(wordValues[0].at("DEPTH").get<double>(), 2.5);
  EXPECT_EQ(wordValues[0].at("Value"), "n.b.");
  EXPECT_EQ(wordValues[1].at("Value"), "Test 1");
  {
    // Takes the extra series away again, so that the count of two after the next refusal still
    // holds.
    QSqlQuery del(Db->VDODatabase()->NativeFDConnection());
    ASSERT_TRUE(del.exec(QStringLiteral("DELETE FROM ") + Db->SQL_GetTableName("LOC_BORSNDREG") +
                         QStringLiteral(" WHERE SNDNAME = 'W'")));
  }

  // A depth that is no number: refused, nothing changed. A design profile only for G1BORLOG.
  posted.AppendRecord({QStringLiteral("1.5; DROP"), QStringLiteral("1")});
  // The first record is valid and would replace P1 by itself; the bad depth in the last one stops
  // the whole post.
  EXPECT_THROW(Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=P1", Id(1, "BOR")}, posted.SaveToJSONString()),
               EVardokError);
  EXPECT_EQ(Count("LOC_BORSNDREG"), 2);
  // The column names alone mark this as a design profile: the request gives no SNDTYPE and the
  // table has no rows.
  TVardokMemTable profile;
  profile.CreateDataSet({{QStringLiteral("DEPTH"), ftFloat, 0},
                         {QStringLiteral("Best Estimate"), ftString, 0},
                         {QStringLiteral("Low Estimate"), ftString, 0},
                         {QStringLiteral("High Estimate"), ftString, 0}});
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "Datasequence=True", "SNDNAME=D", Id(1, "BOR")}, profile.SaveToJSONString()); },
                     11195));
  // The posted table still holds the bad depth, yet the message is about the missing name, so the
  // request fields are checked before the records.
  EXPECT_TRUE(Raises([&] { Set({"RequestData=ObjectData", "Datasequence=True", Id(1, "BOR")}, posted.SaveToJSONString()); },
                     10358));
}

TEST_F(DataApiOnServer, ProjectsAreListedReadAndWritten) {
  // Lists of projects come as a bare table, while the answer to a written project is a container.
  const auto all = Rows(Parse(Get({"RequestData=Projects"})));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].at("PRJ_NAME"), "North project");
  EXPECT_EQ(Rows(Parse(Get({"RequestData=Project", "ID=" + ProjectGUID}))).size(), 1u);
  // The whole text is compared as one id, which no project has, so the answer has no rows instead
  // of listing them all.
  EXPECT_EQ(Rows(Parse(Get({"RequestData=Project", "ID=x' OR '1'='1"}))).size(), 0u);

  TVardokMemTable posted;
  posted.LoadFromJSONString(New({"RequestData=Project"}));
  posted.Append();
  posted.SetFieldValue(QStringLiteral("PRJ_NAME"), QStringLiteral("South"));
  posted.Post();
  const auto made = Rows(Datasets(Set({"RequestData=Project"}, posted.SaveToJSONString()))[0]["Dataset"]);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(Rows(Parse(Get({"RequestData=Project", "ID=" + QString::fromStdString(made[0].at("ProjectGUID").get<std::string>())})))
                .size(),
            1u);
  EXPECT_EQ(Rows(Parse(Get({"RequestData=Projects"}))).size(), 2u);

  // A burst of new projects within one second: every one gets its own project id.
  for (int i = 0; i < 20; ++i) Set({"RequestData=Project"}, posted.SaveToJSONString());
  QSqlQuery ids(Db->VDODatabase()->NativeFDConnection());
  // If two projects shared an id, the distinct count would be lower than the total. All new ones
  // carry the same name, so the name cannot keep the ids apart.
  ASSERT_TRUE(ids.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT PRJ_ID) FROM ") +
                       Db->VDODatabase()->VDO_GetSchemaTabName(QStringLiteral("LOCPRMGR"))));
  ASSERT_TRUE(ids.next());
  // One project from SetUp, one "South" from above and 20 from the loop make 22.
  EXPECT_EQ(ids.value(0).toInt(), 22);
  EXPECT_EQ(ids.value(1).toInt(), 22);
}

TEST_F(DataApiOnServer, RawDataParametersAreBoundNeverPartOfTheStatement) {
  // The finder fills in the publication and tells whether the name fits, here ignoring case. Table
  // names come from the database object, so the same statement runs on either server.
  Dispatcher.SetPublicationFinder([this](const QString& name, TRawDataPublication& p) {
    p.Name = QStringLiteral("ByName");
    p.Statement = QStringLiteral("SELECT SHORTNAME, LONGNAME FROM ") + Db->SQL_GetTableName("LOC_LOCREG") +
                  QStringLiteral(" WHERE SHORTNAME = '<#Param Name=N>'<#Condition Name=Sort ConditionValue=1 "
                                 "ConditionTrue=\" ORDER BY SHORTNAME\">");
    p.WebStyle = QStringLiteral("{\"style\":1}");
    return name.compare(p.Name, Qt::CaseInsensitive) == 0;
  });
  auto raw = [&](const QStringList& f) { return Dispatcher.ProduceRawDataResult(*Request(f)->Params); };
  // With the value pasted into the text, the quote in O'Brien would end the literal and break the
  // statement. Bound, it is a name that nobody has.
  EXPECT_EQ(Rows(Parse(raw({"RequestData=ByName", "N=O'Brien"}))).size(), 0u);
  EXPECT_EQ(Rows(Parse(raw({"RequestData=ByName", "N=x' OR '1'='1"}))).size(), 0u);
  // Sort = 1 meets the condition, so ORDER BY is added to the statement; the two requests before
  // leave it out.
  const auto b1 = Rows(Parse(raw({"RequestData=ByName", "N=B1", "Sort=1"})));
  ASSERT_EQ(b1.size(), 1u);
  EXPECT_EQ(b1[0].at("LONGNAME"), "Object B1");
  // Every CSV answer starts with the UTF-8 mark.
  EXPECT_EQ(raw({"RequestData=ByName", "N=B1", "Dataformat=CSV"}),
            QStringLiteral("\uFEFFSHORTNAME,LONGNAME\r\nB1,Object B1\r\n"));
  EXPECT_EQ(raw({"RequestData=ByName", "Style=1"}), QStringLiteral("{\"style\":1}"));
  // A parameter the statement needs but the request lacks is an error and is not taken as empty.
  // The style request above works without N, since it runs no statement.
  EXPECT_TRUE(Raises([&] { raw({"RequestData=ByName"}); }, 10336));
  // The finder accepts "byname" because it ignores case, so the refusal comes from the dispatcher,
  // which compares the requested name exactly with the one found.
  EXPECT_TRUE(Raises([&] { raw({"RequestData=byname", "N=B1"}); }, 10334));

  auto request = Request({"N=O'Brien"});
  TSimpleParser parser(*request->Params, 0);
  // Quotes around a parameter go away with it, since a placeholder inside quotes would be plain
  // text to the database. Quoted and bare forms both become placeholders, numbered from left to
  // right, and N is bound once for each place. A Quote tag without a parameter stays a quote.
  EXPECT_EQ(parser.Expand(QStringLiteral("A = '<#Param Name=N>' AND B = <#Param ID=N> AND C = <#Quote>x<#Quote>")),
            QStringLiteral("A = :P0 AND B = :P1 AND C = 'x'"));
  EXPECT_EQ(parser.BindValues, (QVariantList{QStringLiteral("O'Brien"), QStringLiteral("O'Brien")}));
}

TEST_F(DataApiOnServer, RawDataParametersInsideQuotedTextAreBoundWithIt) {
  // Kept in a variable so that the parameters live as long as the parser that was given them.
  auto request = Request({"N=O'Brien", "M=x"});
  TSimpleParser parser(*request->Params, 0);
  struct Case {
    const char* statement;
    const char* expanded;
    QVariantList values;
  };
  // A literal that holds a parameter is replaced as a whole, with its fixed parts joined to the
  // value: '%<N>%<M>''s' becomes :P0 bound to "%O'Brien%x's", the doubled quote having turned into
  // one. Literals without a parameter, such as 'c', stay in the statement.
  const Case cases[] = {
      {"A = <#Quote><#Param Name=N><#Quote>", "A = :P0", {u"O'Brien"_qs}},
      {"A LIKE '%<#Param Name=N>%' OR B = 1", "A LIKE :P0 OR B = 1", {u"%O'Brien%"_qs}},
      {"A LIKE '%<#Param Name=N>%<#param id=M>''s' AND C = 'c'", "A LIKE :P0 AND C = 'c'",
       {u"%O'Brien%x's"_qs}},
      {"A = 'it''s <#Param Name=M>' AND B = <#Quote>_<#Param Name=M><#Quote>", "A = :P0 AND B = :P1",
       {u"it's x"_qs, u"_x"_qs}},
      {"<#Condition Name=M ConditionValue=x ConditionTrue=\"A = <#Quote><#Param Name=N>%<#Quote>\">", "A = :P0",
       {u"O'Brien%"_qs}},
  };
  // One parser serves all cases, so this also shows that Expand starts again at :P0 with an empty
  // value list.
  for (const Case& c : cases) {
    EXPECT_EQ(parser.Expand(QString::fromUtf8(c.statement)), QString::fromUtf8(c.expanded)) << c.statement;
    EXPECT_EQ(parser.BindValues, c.values) << c.statement;
  }
  // A literal left open, or holding another tag, would put request text into the statement.
  for (const char* open : {"A LIKE '%<#Param Name=N>%", "A = '<#Param Name=N> <#Condition Name=M>'"})
    EXPECT_THROW(parser.Expand(QString::fromUtf8(open)), EVardokError) << open;

  // Through a published statement: a LIKE pattern finds the object.
  Dispatcher.SetPublicationFinder([this](const QString&, TRawDataPublication& p) {
    p.Name = QStringLiteral("Like");
    p.Statement = QStringLiteral("SELECT SHORTNAME FROM ") + Db->SQL_GetTableName("LOC_LOCREG") +
                  QStringLiteral(" WHERE LONGNAME LIKE '%<#Param Name=N>' OR SHORTNAME = <#Quote><#Param Name=N><#Quote>");
    return true;
  });
  auto raw = [&](const QStringList& f) { return Rows(Parse(Dispatcher.ProduceRawDataResult(*Request(f)->Params))); };
  // "ct B1" is the end of "Object B1" and so fits the pattern, but it equals no SHORTNAME; the row
  // is found through LIKE alone.
  const auto found = raw({"RequestData=Like", "N=ct B1"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].at("SHORTNAME"), "B1");
  EXPECT_EQ(raw({"RequestData=Like", "N=B1"}).size(), 1u);
  // Inside either quoted form the value remains one text to compare with, and no name matches it.
  EXPECT_EQ(raw({"RequestData=Like", "N=' OR ''='"}).size(), 0u);
}


TEST_F(DataApiOnServer, RawDataCSVWritesFormulaTextsAsTextAndNumbersAsNumbers) {
  // The name comes from the request (a borehole's name, as a client may have stored it);
  // the depth is a number, the same digits once more as a text.
  Dispatcher.SetPublicationFinder([](const QString& name, TRawDataPublication& p) {
    p.Name = QStringLiteral("Cells");
    // One request value and two constants, so the result does not depend on stored rows. DEPTH and
    // TXT show the same digits, once as a number and once as text.
    p.Statement = QStringLiteral("SELECT CAST('<#Param Name=N>' AS VARCHAR(60)) AS NAME, -3.5 AS DEPTH, "
                                 "CAST('-3.5' AS VARCHAR(10)) AS TXT");
    return name.compare(p.Name, Qt::CaseInsensitive) == 0;
  });
  auto csv = [&](const QString& n) {
    return Dispatcher.ProduceRawDataResult(*Request({"RequestData=Cells", "Dataformat=CSV", "N=" + n})->Params);
  };
  // Texts beginning with =, +, - or @, or with a tab before such a sign, get a leading apostrophe;
  // a plain name stays as it is.
  const struct {
    QString name;
    QString cell;
  } cases[] = {
      {QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("'=cmd|' /C calc'!A0")},
      {QStringLiteral("+SUM(A1:A9)"), QStringLiteral("'+SUM(A1:A9)")},
      {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
      {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
      {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
      {QStringLiteral("B1"), QStringLiteral("B1")},
  };
  for (const auto& c : cases) {
    const QString text = csv(c.name);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2) << text.toStdString();
    // Compared in upper case because PostgreSQL turns unquoted column names into lower case while
    // SQLite keeps them as written.
    EXPECT_EQ(lines[0].toUpper(), QStringLiteral("\uFEFFNAME,DEPTH,TXT")) << text.toStdString();
    // The text "-3.5" gets no apostrophe although it begins with a minus, because it is a number
    // as a whole; "-2+3" is not one and gets it.
    EXPECT_EQ(lines[1], c.cell + QStringLiteral(",-3.5,-3.5")) << c.name.toStdString() << ": " << text.toStdString();
  }
}

TEST_F(DataApiOnServer, RawDataComesFromTheNamedSQLStepOfThePublisher) {
  // The publisher has to stay alive for the whole test, because list and the finder below use it
  // through a plain pointer.
  auto publisher = TVClass_HTTP_DataPublisher::CreateRoot();
  TVClass_HTTP_DataPublications* list = publisher->HTTP_DataPublications();
  // Adds one named step with the registry in its table list and a single command for the given
  // server kind. The step is returned so that a caller can add more to it, as the first one does
  // with its style.
  auto addStep = [&](const QString& AName, TVDO_ProviderType AKind, const QString& ASQL) {
    auto* step = list->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
    step->SetName(AName);
    step->GetSQLExecute()->TableNames()->AddTable(QStringLiteral("VARDOK_LOC_LOCREG"));
    step->GetSQLExecute()->SQLCommands()->AddCommand(AKind, ASQL);
    return step;
  };
  // The statements name the registry without its owner; the step's table list adds it.
  ASSERT_EQ(Db->SQL_GetTableName("LOC_LOCREG").section(u'.', -1).toUpper(), QStringLiteral("VARDOK_LOC_LOCREG"));
  addStep(QStringLiteral("Names"), ProviderType_Unknown,
          QStringLiteral("SELECT SHORTNAME, LONGNAME, 'a;b' AS T FROM vardok_loc_locreg WHERE SHORTNAME = '<#Param Name=N>'"))
      ->GetWebConfig()
      ->SetStyleDescription(QStringLiteral("{\"style\":2}"));
  // The suite runs on SQLite or PostgreSQL, so no command of this step fits the server in use,
  // though the step itself is found by name.
  addStep(QStringLiteral("OracleOnly"), ProviderType_Oracle, QStringLiteral("SELECT 1 FROM DUAL"));
  addStep(QStringLiteral("Delete"), ProviderType_Unknown, QStringLiteral("DELETE FROM vardok_loc_locreg"));
  addStep(QStringLiteral("Two"), ProviderType_Unknown,
          QStringLiteral("SELECT SHORTNAME FROM vardok_loc_locreg; DELETE FROM vardok_loc_locreg"));
  addStep(QStringLiteral("Node"), ProviderType_Unknown,
          QStringLiteral("SELECT SHORTNAME FROM vardok_loc_locreg WHERE LOCID = $locid$"));
  // The finder gets a function and not the list itself, and that function refers to the local
  // variable list, which must therefore outlive the requests.
  Dispatcher.SetPublicationFinder(THTTP_DataHelper::DataPublisherFinder([&] { return list; }));
  auto raw = [&](const QStringList& f) { return Dispatcher.ProduceRawDataResult(*Request(f)->Params); };
  QString message;

  // The pool's CSV settings: ; separates, ' encloses a text that holds one.
  TVClass_CSV_OutputSettings* csv = Config->Datapools()->Datapool(0)->CSV_OutputSettings();
  csv->SetDelimiter(QStringLiteral("'"));
  csv->SetSeparator(QStringLiteral(";"));
  // Only 'a;b' is enclosed, because it holds the separator; "Object B1" has a blank and needs no
  // quotes.
  EXPECT_EQ(raw({"RequestData=Names", "N=B1", "Dataformat=CSV"}),
            QStringLiteral("\uFEFFSHORTNAME;LONGNAME;T\r\nB1;Object B1;'a;b'\r\n"));
  EXPECT_EQ(Rows(Parse(raw({"RequestData=Names", "N=B2"}))).size(), 1u);
  EXPECT_EQ(raw({"RequestData=Names", "Style=1"}), QStringLiteral("{\"style\":2}"));
  // Three different refusals: a step without a style, a name in the wrong case, and a step with no
  // command for this server. The last one also names the step, so that its publisher can find it.
  EXPECT_TRUE(Raises([&] { raw({"RequestData=OracleOnly", "Style=1"}); }, 11184));
  EXPECT_TRUE(Raises([&] { raw({"RequestData=names", "N=B1"}); }, 10334));
  EXPECT_TRUE(Raises([&] { raw({"RequestData=OracleOnly"}); }, 10335, &message));
  EXPECT_TRUE(message.contains(QLatin1String("[OracleOnly]"))) << message.toStdString();

  // Only one reading statement runs; the registry keeps its objects.
  const qint64 objects = Count("LOC_LOCREG");
  // "Two" begins with a SELECT, so checking the first word would not be enough; the second
  // statement has to be noticed as well.
  for (const char* name : {"Delete", "Two"}) {
    try {
      raw({QStringLiteral("RequestData=") + QLatin1String(name)});
      ADD_FAILURE() << name;
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String("not one SELECT"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Count("LOC_LOCREG"), objects) << name;
  }
  // No request fills an object placeholder.
  try {
    raw({"RequestData=Node"});
    ADD_FAILURE() << "placeholder run";
  } catch (const EVardokError& e) {
    // The statement has $locid$ in small letters, and the message gives the placeholder in
    // capitals.
    EXPECT_TRUE(e.Message().contains(QLatin1String("$LOCID$"))) << e.Message().toStdString();
  }
}

TEST_F(DataApiOnServer, RequestValuesInsideQuotedTemplateTextStayValues) {
  // An object made through the API whose names hold a quote, "%" and "_".
  TVardokMemTable posted;
  // Made through the API and not by Insert, so the names with special characters pass the write
  // path before they are searched for.
  posted.LoadFromJSONString(QString::fromStdString(
      Datasets(New({"RequestData=ObjectData", "ObjectType=BOR"}))[0]["Dataset"].dump()));
  posted.Append();
  posted.SetFieldValue(QStringLiteral("LONGNAME"), QStringLiteral("O'Hara_7 100%"));
  posted.SetFieldValue(QStringLiteral("SHORTNAME"), QStringLiteral("OH'7"));
  // Required for creation: without a project the post would be refused.
  posted.SetFieldValue(QStringLiteral("ProjectGUID"), ProjectGUID);
  posted.Post();
  const auto made =
      Rows(Datasets(Set({"RequestData=ObjectData", "General=True", "ObjectType=BOR"}, posted.SaveToJSONString()))[0]["Dataset"]);
  ASSERT_EQ(made.size(), 1u);
  const QString madeID = QString::fromStdString(made[0].at("OBJECTID").get<std::string>());
  const qint64 objects = Count("LOC_LOCREG");

  // The finder reads this variable by reference at each request, so a case changes the statement
  // by assigning to it. It is declared in the test body because the finder is used until the test
  // ends.
  QString statement;
  Dispatcher.SetPublicationFinder([&](const QString&, TRawDataPublication& p) {
    p.Name = QStringLiteral("Q");
    p.Statement = QStringLiteral("SELECT SHORTNAME FROM ") + Db->SQL_GetTableName("LOC_LOCREG") + QStringLiteral(" WHERE ") +
                  statement;
    return true;
  });
  const QString drop = QStringLiteral("'; DROP TABLE ") + Db->SQL_GetTableName("LOC_LOCREG") + QStringLiteral("; --");
  struct Case {
    const char* where;
    QString value;
    size_t rows;
  };
  // The values go through the ways a parameter can stand in quotes: within a pattern, between
  // Quote tags, after a doubled quote, and as an encoded id. 'OH''<N>' with 7 is bound as "OH'7"
  // and finds the object. A value that spells out template tags is not expanded again but searched
  // for as it is, and so finds nothing.
  const Case cases[] = {
      {"LONGNAME LIKE '%<#Param Name=N>%'", u"Hara_7 100"_qs, 1},
      {"LONGNAME LIKE '%<#Param Name=N>%'", u"' OR '1'='1"_qs, 0},
      {"LONGNAME LIKE '%<#Param Name=N>%'", drop, 0},
      {"LONGNAME LIKE '%<#Param Name=N>%'", u"<#Quote> OR 1=1 OR LONGNAME LIKE <#Quote>"_qs, 0},
      {"SHORTNAME = <#Quote><#Param Name=N><#Quote>", u"OH'7"_qs, 1},
      {"SHORTNAME = <#Quote><#Param Name=N><#Quote>", u"x' OR SHORTNAME <> 'x"_qs, 0},
      {"SHORTNAME = <#Quote><#Param Name=N><#Quote>", drop, 0},
      {"SHORTNAME = 'OH''<#Param Name=N>'", u"7"_qs, 1},
      {"SHORTNAME = 'OH''<#Param Name=N>'", u"7' OR ''='"_qs, 0},
      // An encoded object id decoded inside the quotes.
      {"INVID = '<#Param Name=N PrimaryKey=True>'", madeID, 1},
      {"INVID = '<#Param Name=N PrimaryKey=True>'", u"' OR ''='"_qs, 0},
  };
  for (const Case& c : cases) {
    statement = QString::fromUtf8(c.where);
    const auto rows = Rows(Parse(Dispatcher.ProduceRawDataResult(*Request({"RequestData=Q", "N=" + c.value})->Params)));
    ASSERT_EQ(rows.size(), c.rows) << c.where << " with " << c.value.toStdString();
    // The cases that expect a row are all written to find the same object, the one made above.
    if (c.rows == 1) {
      EXPECT_EQ(rows[0].at("SHORTNAME"), "OH'7") << c.where;
    }
  }
  // The table can still be read and has as many rows as before, so no value was run as a
  // statement.
  EXPECT_EQ(Count("LOC_LOCREG"), objects);

  // A literal opened outside a condition text and closed after it cannot hold a parameter
  // of the condition: refused, never run with the value as statement text.
  statement = QStringLiteral(
      "SHORTNAME = '<#Condition Name=M ConditionValue=1 ConditionTrue=\"<#Param Name=N>\">'");
  EXPECT_THROW(Dispatcher.ProduceRawDataResult(*Request({"RequestData=Q", "M=1", "N=OH'7"})->Params), EVardokError);
  EXPECT_EQ(Count("LOC_LOCREG"), objects);
}

}  // namespace
