#pragma once
// The fixture of the database suites: a configured database "A" (and "B") in a
// temporary configuration folder, on SQLite (a file) or on one of the test database
// servers, as the run's VARDOK_TEST_SERVER says ("sqlite", "pg", "mariadb", "firebird").

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "framework/config/vardok_config.h"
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
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "support/message_suite.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();

class DatabaseOnServer : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(FDir.isValid());
    // Registry values the tests write stay in the test's folder: the same suite runs on
    // four databases at once, and the user's own registry is none of its business.
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    CreateVardokConfig(FDir.path());
    ConfigFolder = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(ConfigFolder));
    ASSERT_TRUE(FServer.Prepare()) << "server fixture not running";
    WriteConfiguredDatabase(QStringLiteral("A"));
    WriteConfiguredDatabase(QStringLiteral("B"));
    Databases = TVClass_Databases::CreateRoot();
    VDO_AttachLogTarget(&Log);
  }

  void TearDown() override {
    VDO_AttachLogTarget(nullptr);
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    MessageSuite::TearDown();
  }

  void WriteConfiguredDatabase(const QString& AName) {
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, FServer.ConnectionString());
    if (!FSchema.isEmpty()) s->SetSchema(FSchema);
    s->SaveSettingsFile(ConfigFolder + AName + QStringLiteral(".CON"));
  }

  TVClass_Database* Open(const QString& name = QStringLiteral("a")) {
    return Databases->WebServiceDataBaseNeeded(name, Env.User, Env.Password, false);
  }

  // Runs one statement through the database's gateway.
  void Exec(TVClass_Database* db, const QString& sql) { db->VDODatabase()->ExecuteSQL(sql); }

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
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("a.db"))};
  TDbServerEnv& Env = FServer.Env;
  const QString& FSchema = FServer.Schema;
  TVDODatabaseLogTarget Log;
  std::unique_ptr<TVClass_Databases> Databases;
};

}  // namespace
