#pragma once
// The fixture of the tests that walk a new user's road through the built program over
// HTTP on a fresh data folder: the program started and logged in to, projects and
// boreholes made through the API, pictures and PDF pages of GetImage, the server's log.
// On PostgreSQL (the kind in VARDOK_TEST_SERVER) the data folder's database settings are
// pointed at a schema of the test's own after the first start.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "framework/config/vardok_config.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_map.h"
#include "gis/maps/map_test_files.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/querylayers/query_layer.h"
#include "data/queries/query.h"
#include "graphics/document/demo_layout.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_layout.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/sections/frames/object_frames.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "framework/config/document_settings.h"
#include "support/reference_drawings.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "model/database/database_settings.h"
#include "dataset_json_rows.h"
#include "service/data/data_maps.h"
#include "service_messages_fixture.h"
#include "service_program_helpers.h"
#include "core/web_object_ids.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/database/user_restrictions.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"

// Each test program includes this once: its helpers are the program's own.
namespace {

using nlohmann::json;

const QString kServer = VardokTestServer();

json Parse(const QByteArray& AText) { return json::parse(AText.toStdString(), nullptr, false); }

json Datasets(const QByteArray& AAnswer) {
  const json j = Parse(AAnswer);
  return j.is_object() ? j["TVClass_VardokDataContainer"]["VardokDatasets"] : json::array();
}

// A template (dataset JSON without rows) with one record: the given values, null elsewhere.
QByteArray Filled(const json& ATemplate, const std::map<std::string, json>& AValues) {
  json table = ATemplate;
  json row = json::array();
  for (const auto& f : table["Fields"]) {
    const auto it = AValues.find(f["Name"].get<std::string>());
    row.push_back(it == AValues.end() ? json() : it->second);
  }
  table["Rows"] = json::array({row});
  return QByteArray::fromStdString(table.dump());
}

std::string Text(const json& AValue) { return AValue.is_string() ? AValue.get<std::string>() : std::string(); }

class FirstStepsProgram : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Program.Configure();
    if (kServer == QLatin1String("pg")) {
      ASSERT_TRUE(Env.Load(QStringLiteral("pg"))) << "server fixture not running";
      Schema = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
      ASSERT_TRUE(Env.Admin(QStringLiteral("CREATE SCHEMA ") + Schema));
      // The first start writes the default installation; its database then moves to the
      // server before any data is asked for.
      ASSERT_TRUE(Program.Start()) << Program.Output.toStdString();
      Program.Stop();
      auto settings = TVClass_DatabaseSettings::CreateRoot();
      settings->SetConnectionString(
          FDC_DataBase, QStringLiteral("DriverID=PG;Server=%1;Port=%2;Database=%3;User_Name=%4;Password=%5")
                            .arg(Env.Host, QString::number(Env.Port), Env.Database, Env.User, Env.Password));
      settings->SetSchema(Schema);
      settings->SaveSettingsFile(Dir.filePath(QStringLiteral("CONFIG/Vardok.CON")));
    }
  }

  void TearDown() override {
    if (Program.Process.state() == QProcess::Running) Program.Stop();
    if (!Schema.isEmpty()) Env.Admin(QStringLiteral("DROP SCHEMA ") + Schema + QStringLiteral(" CASCADE"));
  }

  QPair<QString, QByteArray> Get(const QString& APathAndQuery) const {
    return Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token, Program.Base() + APathAndQuery});
  }
  QPair<QString, QByteArray> Post(const QString& APathAndQuery, const QByteArray& ABody) const {
    return Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token, QStringLiteral("--data-binary"),
                 QString::fromUtf8(ABody), Program.Base() + APathAndQuery});
  }
  // The body sent with the content type given.
  QPair<QString, QByteArray> PostAs(const QString& APathAndQuery, const QByteArray& ABody, const QString& AType) const {
    return Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token, QStringLiteral("-H"),
                 QStringLiteral("Content-Type: ") + AType, QStringLiteral("--data-binary"), QString::fromUtf8(ABody),
                 Program.Base() + APathAndQuery});
  }

  // The bytes sent as they are (through a file: a text argument would be made UTF-8),
  // with the content type given.
  QPair<QString, QByteArray> PostBytes(const QString& APathAndQuery, const QByteArray& ABody, const QString& AType) const {
    QFile body(Dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".body")));
    if (!body.open(QIODevice::WriteOnly) || body.write(ABody) != ABody.size()) return {};
    body.close();
    const auto answer = Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token, QStringLiteral("-H"),
                              QStringLiteral("Content-Type: ") + AType, QStringLiteral("--data-binary"),
                              QLatin1Char('@') + body.fileName(), Program.Base() + APathAndQuery});
    body.remove();
    return answer;
  }

  // The program's database (the program stopped) opened in this process through a
  // configuration of its own in AConfig, its document tables ready; nil when it cannot be.
  TVClass_Database* OpenProgramDatabase(const QTemporaryDir& AConfig) {
    SetUserRegistryFileName(AConfig.filePath(QStringLiteral("registry.ini")));
    CreateVardokConfig(AConfig.path());
    QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder());
    QFile::copy(Dir.filePath(QStringLiteral("CONFIG/Vardok.CON")),
                VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("MAPDB.CON"));
    if (kServer != QLatin1String("pg")) {
      auto settings = TVClass_DatabaseSettings::CreateRoot();
      settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") +
                                                      Dir.filePath(QStringLiteral("databases/Vardok.sqlite")));
      settings->SaveSettingsFile(VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("MAPDB.CON"));
    }
    TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("MAPDB"), Env.User, Env.Password, false);
    if (db) db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    return db;
  }
  void CloseProgramDatabase() {
    FreeVardokDatabases();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
  }

  // A new project through the API; its GUID.
  std::string NewProject(const std::string& AName) {
    const auto tpl = Get(QStringLiteral("/NewData?RequestData=Project"));
    EXPECT_EQ(tpl.first, QStringLiteral("200")) << tpl.second.toStdString();
    const auto made = Post(QStringLiteral("/SetData?RequestData=Project"),
                           Filled(Parse(tpl.second), {{"PRJ_NAME", AName}, {"PRJ_USER", "road"}}));
    EXPECT_EQ(made.first, QStringLiteral("200")) << made.second.toStdString();
    const json sets = Datasets(made.second);
    if (sets.size() != 1) return std::string();
    EXPECT_EQ(sets[0]["Descriptor"], "LOCPRMGR");
    const auto rows = Rows(sets[0]["Dataset"]);
    return rows.size() == 1 ? Text(rows[0].at("ProjectGUID")) : std::string();
  }

  // The program started and logged in to, with a new project; its GUID (empty when any
  // step failed, which the steps report).
  std::string StartWithProject(const std::string& AName) {
    const bool started = Program.Start();
    EXPECT_TRUE(started) << Program.Output.toStdString();
    if (!started) return std::string();
    Token = Program.Token();
    return NewProject(AName);
  }

  // A borehole in the project through the API; its object id as the API hands it out.
  QString NewBorehole(const std::string& AProjectGUID, std::map<std::string, json> AValues = {}) {
    const auto general = Get(QStringLiteral("/api/NewGeneralData?ObjectType=BORE"));
    EXPECT_EQ(general.first, QStringLiteral("200")) << general.second.toStdString();
    const json tpl = Datasets(general.second)[0]["Dataset"];
    AValues.insert({{"SHORTNAME", "P1"}, {"DRILLMTH", "RC"}});
    AValues["ProjectGUID"] = AProjectGUID;
    const auto made = Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                           Filled(tpl, AValues));
    EXPECT_EQ(made.first, QStringLiteral("200")) << made.second.toStdString();
    const json sets = Datasets(made.second);
    if (sets.size() != 1) return QString();
    const auto rows = Rows(sets[0]["Dataset"]);
    return rows.size() == 1 ? QString::fromStdString(Text(rows[0].at("OBJECTID"))) : QString();
  }

  // The page GetImage draws for the query, as PNG and as the first page of its PDF.
  QImage PngOf(const QString& AQuery) const {
    const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                              Program.Base() + QStringLiteral("/GetImage?") + AQuery});
    EXPECT_EQ(answer.first, QStringLiteral("200")) << AQuery.toStdString() << ErrorLog().toStdString();
    return QImage::fromData(AnswerBody(answer), "PNG").convertToFormat(QImage::Format_RGB32);
  }
  QImage PdfPageOf(const QString& AQuery) const {
    const auto answer = Curl({QStringLiteral("-i"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token,
                              Program.Base() + QStringLiteral("/GetImage?ImageType=PDF&") + AQuery});
    EXPECT_EQ(answer.first, QStringLiteral("200")) << AQuery.toStdString() << ErrorLog().toStdString();
    EXPECT_TRUE(answer.second.contains("Content-Type: application/pdf")) << answer.second.left(300).toStdString();
    QFile file(Dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf")));
    if (!file.open(QIODevice::WriteOnly)) return QImage();
    file.write(AnswerBody(answer));
    file.close();
    return RenderPdfPage(file.fileName(), QStringLiteral("72"));
  }
  // The reason of a refused request as its JSON error answer gives it.
  static QString ErrorMessageOf(const QByteArray& AAnswer) {
    return QString::fromStdString(Text(Parse(AAnswer)["jSONVardokError"]["errormessage"]));
  }
  static QByteArray AnswerBody(const QPair<QString, QByteArray>& AAnswer) {
    return AAnswer.second.mid(AAnswer.second.indexOf("\r\n\r\n") + 4);
  }
  // A request of the JSON API and the error it answers: its status, a text of its reason.
  struct TJSONErrorCase {
    const char* Path;
    const char* Status;
    const char* Reason;
  };
  // An answer with its head (curl -i) that is the JSON API's error of the status, its
  // reason holding the text given.
  static void ExpectJSONError(const QPair<QString, QByteArray>& AAnswer, const char* AStatus, const char* AReason) {
    EXPECT_EQ(AAnswer.first, QLatin1String(AStatus)) << AAnswer.second.toStdString();
    EXPECT_TRUE(AAnswer.second.contains("Content-Type: application/json")) << AAnswer.second.toStdString();
    const json body = Parse(AnswerBody(AAnswer));
    ASSERT_TRUE(body.is_object() && body.contains("jSONVardokError")) << AAnswer.second.toStdString();
    const json& error = body["jSONVardokError"];
    EXPECT_EQ(error.value("code", json()), json(std::stoi(AStatus))) << body.dump();
    EXPECT_NE(Text(error.value("errormessage", json())).find(AReason), std::string::npos) << body.dump();
  }

  // The one table a NewData template answers, named by its descriptor; null when it is not.
  json RowsTemplate(const QString& APathAndQuery, const char* ADescriptor) const {
    const auto answer = Get(APathAndQuery);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    const json sets = Datasets(answer.second);
    if (sets.size() != 1 || sets[0]["Descriptor"] != ADescriptor) {
      ADD_FAILURE() << "not one table " << ADescriptor << ": " << answer.second.toStdString();
      return json();
    }
    return sets[0]["Dataset"];
  }

  // A template table with rows given by column name; its other columns stay empty.
  static QByteArray TableWithRows(const json& ATemplate, const std::vector<std::map<std::string, json>>& ARows) {
    json table = ATemplate;
    table["Rows"] = json::array();
    for (const auto& values : ARows) {
      json row = json::array();
      for (const auto& f : ATemplate["Fields"]) {
        const std::string name = f["Name"];
        row.push_back(values.count(name) ? values.at(name) : json());
      }
      table["Rows"].push_back(row);
    }
    return QByteArray::fromStdString(table.dump());
  }

  // The ids of 10 m deep boreholes of these names in a new project; empty when one failed.
  QStringList StartWithBoreholes(const std::string& AProject, std::initializer_list<const char*> ANames) {
    const std::string project = StartWithProject(AProject);
    if (project.empty()) return {};
    QStringList ids;
    for (const char* name : ANames) {
      ids << NewBorehole(project, {{"NAME", name}, {"SHORTNAME", name}, {"FINDEPTH", 10.0}});
      if (ids.last().isEmpty()) return {};
    }
    return ids;
  }

  // The server's request error log in the data folder.
  QByteArray ErrorLog() const {
    QFile f(Dir.filePath(QStringLiteral("LOG/VardokService.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The rows of the object list of one project.
  std::vector<std::map<std::string, json>> ObjectsOf(const std::string& AProjectGUID) {
    const auto list = Get(QStringLiteral("/api/getobjects?ProjectGUID=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(AProjectGUID))));
    EXPECT_EQ(list.first, QStringLiteral("200")) << list.second.toStdString();
    return Rows(Parse(list.second));
  }

  // The values of the data sequence P1 of an object, as "depth|value" texts.
  std::vector<std::string> SeriesP1(const QString& AObjectID) { return SeriesOf(AObjectID, "P1"); }
  // The values of a data sequence of an object, as "depth|value" texts.
  std::vector<std::string> SeriesOf(const QString& AObjectID, const std::string& AName) {
    const auto answer = Get(QStringLiteral("/api/GetDatasequenceData?ObjectID=") + AObjectID);
    EXPECT_EQ(answer.first, QStringLiteral("200")) << answer.second.toStdString();
    std::vector<std::string> values;
    for (const auto& set : Datasets(answer.second))
      for (const auto& series : Rows(set["Dataset"])) {
        if (Text(series.at("SNDNAME")) != AName) continue;
        for (const auto& v : Rows(series.at("Datasequence")))
          values.push_back(v.at("DEPTH").dump() + "|" + Text(v.at("Value")));
      }
    return values;
  }

  // The number of projects and of distinct project ids in the database, read directly.
  std::pair<int, int> ProjectIdCounts() {
    const QString name = QUuid::createUuid().toString();
    std::pair<int, int> counts{-1, -1};
    {
      QSqlDatabase db;
      QString table = QStringLiteral("LOCPRMGR");
      if (kServer == QLatin1String("pg")) {
        db = Env.AddDatabase(name);
        table = Schema + QStringLiteral(".LOCPRMGR");
      } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(Dir.filePath(QStringLiteral("databases/Vardok.sqlite")));
      }
      if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT PRJ_ID) FROM ") + table) && q.next())
          counts = {q.value(0).toInt(), q.value(1).toInt()};
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return counts;
  }

  QTemporaryDir Dir;
  TServiceProgram Program{Dir.path()};
  TDbServerEnv Env;
  QString Schema;
  QString Token;
};

}  // namespace
