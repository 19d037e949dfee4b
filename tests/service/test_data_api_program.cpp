// The data API end to end: the program started on a fresh data folder answers the object
// list and the layer tables of its default database over HTTP on loopback with a Bearer
// token; the object ids it hands out are refused after a restart.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>

#include <nlohmann/json.hpp>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"
#include "service_program_fixture.h"
#include "core/web_object_ids.h"

namespace {

using nlohmann::json;



// Drives the running service program from outside, with Curl for the requests and a direct SQLite
// connection for the test data. Token logs in as admin, and Get sends that token with each
// request; both use the pair that Curl returns, the HTTP status as text and the body. AddBoreholes
// writes into the service's own database file, so it may run only after a first request has made
// the tables. Object ids and tokens are taken from the running program and are not reused as valid
// ones across a restart.
class DataApiProgramTest : public ServiceProgramFixture {
 protected:
  void Start() { StartListening(); }
  void Stop() { StopWithSigterm(); }

  QString Token() {
    // The name and password go out as basic authentication; the body of the answer is the bare
    // token, with no JSON around it.
    const auto login = Curl({QStringLiteral("-u"), QStringLiteral("admin:") + AdminPassword(), Base() + QStringLiteral("/Login")});
    EXPECT_EQ(login.first, QStringLiteral("200"));
    return QString::fromUtf8(login.second);
  }

  QPair<QString, QByteArray> Get(const QString& token, const QString& pathAndQuery) {
    return Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + token, Base() + pathAndQuery});
  }

  // Two boreholes with layers, written into the default database beside the service.
  void AddBoreholes() {
    // Qt keeps connections under process-wide names; a fresh UUID keeps this one apart from any
    // other.
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(data.filePath(QStringLiteral("databases/Vardok.sqlite")));
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      // Only the layer table is created here, the other two must already exist. Borehole 1 gets
      // two layers, down to 1.5 and 3.0, and borehole 2 gets one, so the number of rows tells
      // which borehole an answer belongs to.
      const QStringList statements = {
          "CREATE TABLE IF NOT EXISTS VARDOK_LOC_BORELAY (PRJ_ID VARCHAR(6), LOCID INTEGER, RECID INTEGER, "
          "DEPTH DOUBLE PRECISION, SOIL VARCHAR(80), COLOR VARCHAR(40), LAYDESC VARCHAR(250))",
          "INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME, VARDOKGUID) VALUES "
          "('AB12CD', 'North', '{5B1B4C8E-3C52-4B8A-9C61-6A1E2F3D4C5B}')",
          "INSERT INTO VARDOK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME, LONGNAME) VALUES "
          "('AB12CD', 1, 'BORE', 'AB12CD0001BOR000', 'B1', 'Borehole 1')",
          "INSERT INTO VARDOK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME, LONGNAME) VALUES "
          "('AB12CD', 2, 'BORE', 'AB12CD0002BOR000', 'B2', 'Borehole 2')",
          "INSERT INTO VARDOK_LOC_BORELAY VALUES ('AB12CD', 1, 1, 1.5, 'S', 'BR', 'sand')",
          "INSERT INTO VARDOK_LOC_BORELAY VALUES ('AB12CD', 1, 2, 3.0, 'T', 'GR', 'clay')",
          "INSERT INTO VARDOK_LOC_BORELAY VALUES ('AB12CD', 2, 1, 2.0, 'G', 'GR', 'gravel')"};
      // A failed statement leaves the helper at once, and the driver's message is printed with it.
      for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
      db.close();
    }
    // Must stay outside the block above: Qt wants every QSqlDatabase and QSqlQuery of a connection
    // destroyed before the connection is removed.
    QSqlDatabase::removeDatabase(name);
  }
};

TEST_F(DataApiProgramTest, LayerDataOverHTTPWithABearerToken) {
  Start();
  const QString token = Token();
  // The first request opens the default database and makes its tables.
  ASSERT_EQ(Get(token, QStringLiteral("/api/GetProjects")).first, QStringLiteral("200")) << output.toStdString();
  AddBoreholes();

  // The path is in lower case on purpose of the check: the request has to be answered although
  // other calls write such names in mixed case.
  const auto objects = Get(token, QStringLiteral("/api/getobjects"));
  ASSERT_EQ(objects.first, QStringLiteral("200")) << objects.second.toStdString();
  // The keys of the database must not appear in the answer, neither as fields nor in a message;
  // the client gets only the object id.
  EXPECT_FALSE(objects.second.contains("PRJ_ID") || objects.second.contains("LOCID") ||
               objects.second.contains("INVID"));
  const json list = json::parse(objects.second.toStdString());
  ASSERT_EQ(list["Rows"].size(), 2u);
  // The first column of a row is the object id. Row 0 has to be borehole 1, because two layers are
  // expected for it below.
  const QString id1 = QString::fromStdString(list["Rows"][0][0].get<std::string>());
  // 32 characters of id followed by a tag whose length is set by WebObjectIDTagDigits.
  EXPECT_EQ(id1.size(), 32 + WebObjectIDTagDigits);

  const auto layers = Get(token, QStringLiteral("/api/GetLayerData?ObjectID=") + id1);
  ASSERT_EQ(layers.first, QStringLiteral("200")) << layers.second.toStdString();
  const json sets = json::parse(layers.second.toStdString())["TVClass_VardokDataContainer"]["VardokDatasets"];
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["Descriptor"], "BORELAY");
  EXPECT_EQ(sets[0]["DataFormat"], 3);
  ASSERT_EQ(sets[0]["Dataset"]["Rows"].size(), 2u);
  // DEPTH comes first although the table begins with PRJ_ID, LOCID and RECID, so these keys are
  // left out of the layer data too.
  EXPECT_EQ(sets[0]["Dataset"]["Fields"][0]["Name"], "DEPTH");

  // Object data without ObjectID: 400 with the JSON error body.
  const auto missing = Get(token, QStringLiteral("/api/GetLayerData"));
  EXPECT_EQ(missing.first, QStringLiteral("400"));
  EXPECT_TRUE(QString::fromUtf8(missing.second).contains(GetMsgTextFmt(10358, {QStringLiteral("ObjectID")})))
      << missing.second.toStdString();
  // The id is valid here and only the token is absent, so knowing an id does not replace a login.
  EXPECT_EQ(Curl({Base() + QStringLiteral("/api/GetLayerData?ObjectID=") + id1}).first, QStringLiteral("403"));

  // After a restart the ids of the last run are refused: they name no object now.
  Stop();
  Start();
  // A new login for the new run, so that the 404 below is about the id and not about the token.
  const QString again = Token();
  const auto stale = Get(again, QStringLiteral("/api/GetLayerData?ObjectID=") + id1);
  EXPECT_EQ(stale.first, QStringLiteral("404"));
  EXPECT_TRUE(QString::fromUtf8(stale.second).contains(GetMsgText(11193))) << stale.second.toStdString();
}

TEST_F(DataApiProgramTest, SystemDataOverHTTP) {
  Start();
  const QString token = Token();
  // The odd mixture of cases checks that the value of RequestData is compared without regard to
  // case.
  const auto config = Get(token, QStringLiteral("/SystemData?RequestData=servERconfig"));
  ASSERT_EQ(config.first, QStringLiteral("200")) << config.second.toStdString();
  EXPECT_TRUE(json::parse(config.second.toStdString()).contains("TVClass_HTTP_ServerConfig"));

  const auto types = Get(token, QStringLiteral("/SystemData?RequestData=ObjectTypeList"));
  ASSERT_EQ(types.first, QStringLiteral("200"));
  EXPECT_EQ(json::parse(types.second.toStdString())["TVClass_ObjectTypes"][0]["Descriptor"], "BORE");

  // The default database is listed without a login.
  const auto databases = Get(token, QStringLiteral("/SystemData?RequestData=Databases"));
  ASSERT_EQ(databases.first, QStringLiteral("200"));
  EXPECT_FALSE(json::parse(databases.second.toStdString())["TVClass_DatabaseSettingsList"].empty())
      << databases.second.toStdString();

  // Plugin-only procedures answer nothing on the web; actions without a tree node fail clearly.
  const auto startup = Get(token, QStringLiteral("/SystemData?RequestData=StartupInformation"));
  EXPECT_EQ(startup.first, QStringLiteral("200"));
  EXPECT_TRUE(startup.second.isEmpty());
  // An action that fails in this way still answers with JSON; the reason stands in ResultMessage,
  // so a client has to read that field.
  const auto datatypes = Get(token, QStringLiteral("/SystemData?RequestData=Database_GetDatatypes"));
  EXPECT_EQ(json::parse(datatypes.second.toStdString())["TVClass_SystemDataActionResult"]["ResultMessage"],
            "No database was chosen!");

  // No RequestData at all is a wrong request and gives 400, unlike the known but silent
  // StartupInformation above, which gives 200 with an empty body.
  const auto empty = Get(token, QStringLiteral("/SystemData"));
  EXPECT_EQ(empty.first, QStringLiteral("400")) << empty.second.toStdString();
  EXPECT_TRUE(QString::fromUtf8(empty.second).contains(GetMsgText(10357))) << empty.second.toStdString();
  EXPECT_EQ(Curl({Base() + QStringLiteral("/SystemData?RequestData=ServerConfig")}).first, QStringLiteral("403"));
}

}  // namespace
