#pragma once
// The fixture of the database suites: a configured database "A" (and "B") in a
// temporary configuration folder, on SQLite (a file) or on one of the test database
// servers, selected by VARDOK_DATABASE_SERVER ("sqlite", "pg", "mariadb", "firebird").

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "core/config/vardok_config.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/database_table_access.h"
#include "data/databases/databases.h"
#include "data/databases/project_manager.h"
#include "data/databases/project_params.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "data/queries/query_where.h"
#include "db_servers/db_server_env.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/framework/string_list.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

#ifndef VARDOK_DATABASE_SERVER
#error "compile with VARDOK_DATABASE_SERVER"
#endif

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = QStringLiteral(VARDOK_DATABASE_SERVER);

// Whether one of the detail lines of the error is the text of the message.
bool HasMessage(const EVardokError& e, quint16 id, const TVarArgs& args = {}) {
  const QString text = args.isEmpty() ? GetMsgText(id) : GetMsgTextFmt(id, args);
  for (const QString& line : e.Errors())
    if (line.contains(text)) return true;
  return e.Message().contains(text);
}

class DatabaseOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override {
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    ConfigFolder = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(ConfigFolder));
    ASSERT_TRUE(PrepareServerDatabase()) << "server fixture not running";
    WriteConfiguredDatabase(QStringLiteral("A"));
    WriteConfiguredDatabase(QStringLiteral("B"));
    Databases = TVClass_Databases::CreateRoot();
    VDO_AttachLogTarget(&Log);
  }

  void TearDown() override {
    VDO_AttachLogTarget(nullptr);
    Databases.reset();
    DropServerDatabase();
    FreeVardokConfig();
    CurrentUILanguage = FSavedLanguage;
  }

  // The connection string of the database (without the login, which the data pool gives).
  QString ConnectionString() const {
    if (kServer == QLatin1String("sqlite"))
      return QStringLiteral("DriverID=SQLite;Database=") + FDir.filePath(QStringLiteral("a.db"));
    const QString driver = kServer == QLatin1String("pg")        ? QStringLiteral("PG")
                           : kServer == QLatin1String("mariadb") ? QStringLiteral("MySQL")
                                                                 : QStringLiteral("FB");
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
        .arg(driver, Env.Host, QString::number(Env.Port), FDatabase);
  }

  void WriteConfiguredDatabase(const QString& AName) {
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, ConnectionString());
    if (!FSchema.isEmpty()) s->SetSchema(FSchema);
    s->SaveSettingsFile(ConfigFolder + AName + QStringLiteral(".CON"));
  }

  // An empty database of its own for the test: a file (SQLite), a schema (PostgreSQL), a
  // database (MariaDB); Firebird tests run one at a time and drop the tables first.
  bool PrepareServerDatabase() {
    if (kServer == QLatin1String("sqlite")) {
      QFile f(FDir.filePath(QStringLiteral("a.db")));
      return f.open(QIODevice::WriteOnly);
    }
    if (!Env.Load(kServer)) return false;
    FDatabase = Env.Database;
    const QString tag = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (kServer == QLatin1String("pg")) {
      FSchema = tag;
      return Admin(QStringLiteral("CREATE SCHEMA ") + tag);
    }
    if (kServer == QLatin1String("mariadb")) {
      FDatabase = tag;
      return Admin(QStringLiteral("CREATE DATABASE ") + tag) &&
             Admin(QStringLiteral("GRANT ALL ON ") + tag + QStringLiteral(".* TO '") + Env.User +
                   QStringLiteral("'@'%'"));
    }
    // Every table a test left behind goes (objects, data types and documents make
    // tables of their own names).
    QStringList tables;
    {
      const QString name = QStringLiteral("admin-") + QUuid::createUuid().toString();
      {
        QSqlDatabase db = Env.AddDatabase(name);
        if (db.open()) {
          QSqlQuery q(db);
          q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
          while (q.next()) tables.append(q.value(0).toString());
        }
        db.close();
      }
      QSqlDatabase::removeDatabase(name);
    }
    for (const QString& t : tables) Admin(QStringLiteral("DROP TABLE ") + t);
    return true;
  }

  void DropServerDatabase() {
    if (kServer == QLatin1String("pg") && !FSchema.isEmpty())
      Admin(QStringLiteral("DROP SCHEMA ") + FSchema + QStringLiteral(" CASCADE"));
    if (kServer == QLatin1String("mariadb") && FDatabase != Env.Database)
      Admin(QStringLiteral("DROP DATABASE ") + FDatabase);
  }

  // One statement on a connection of its own (MariaDB: as the server's root over its socket).
  bool Admin(const QString& sql) {
    return Env.Admin(sql);
  }

  TVClass_Database* Open(const QString& name = QStringLiteral("a")) {
    return Databases->WebServiceDataBaseNeeded(name, Env.User, Env.Password, false);
  }

  // Runs one statement through the database's gateway.
  void Exec(TVClass_Database* db, const QString& sql) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = sql;
    set.CommandSet.Add(std::move(cmd));
    db->VDODatabase()->VDO_ExecuteCommandSet(set);
  }

  // A new project of that id, created in the database.
  std::unique_ptr<TVClass_ProjectParams> CreateProject(TVClass_Database* db, const QString& id) {
    auto params = TVClass_ProjectParams::CreateRoot();
    QString error;
    EXPECT_TRUE(db->PRJMAN_PrepareProjectParams(*params, id, QStringLiteral("P"), QStringLiteral("me"), {}, {},
                                                {}, {}, {}, {}, {}, {}, error))
        << error.toStdString();
    db->PROJECT_Create(*params);
    return params;
  }

  // The length of the column SMPNAME of the measurement register as the database has it.
  static qint32 SMPNAMELength(TVDOBASDatabase* gw) {
    TVDO_DF_DDLCommand check;
    check.DDLAction = tddl_Check;
    check.TableName = QStringLiteral("VARDOK_MES_MESREG");
    check.CommandOptions = TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder, ctopt_RaiseException};
    DBT_RunDDLCommand(*gw, check);
    const TVDO_DF_FldEntry* e = check.TabDef.FindField(QStringLiteral("SMPNAME"));
    return e ? e->FldLen : -1;
  }

  QString Table(TVClass_Database* db, const QString& name) const {
    return db->VDODatabase()->VDO_GetSchemaTabName(name);
  }

  // The tables in the order their CREATE TABLE statements reached the log.
  QStringList CreatedTables() const {
    QStringList tables;
    const QString schema = FSchema.isEmpty() ? QString() : FSchema + u'.';
    for (const QString& entry : Log.Lines)
      for (const QString& line : entry.split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QLatin1String("CREATE TABLE "))) continue;
        QString t = line.mid(13);
        t = t.left(t.indexOf(u' '));
        tables.append(t.mid(schema.size()));
      }
    return tables;
  }

  qint32 CountLogLines(const QString& AStart) const {
    qint32 n = 0;
    for (const QString& entry : Log.Lines)
      for (const QString& line : entry.split(QStringLiteral("\r\n")))
        if (line.startsWith(AStart)) ++n;
    return n;
  }

  QTemporaryDir FDir;
  QString ConfigFolder;
  TDbServerEnv Env;
  QString FDatabase;
  QString FSchema;
  TVDODatabaseLogTarget Log;
  std::unique_ptr<TVClass_Databases> Databases;
  TResourceLanguage FSavedLanguage = gstr_english;
};

}  // namespace
