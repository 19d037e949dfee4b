// The DDL texts of PostgreSQL, MariaDB (driver id "MySQL") and Firebird on the test
// database servers.

#include <gtest/gtest.h>

#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "ddl_probe.h"
#include "model/database/database_settings.h"
#include "framework/persistent/class_registry.h"

namespace {

// The settings supply the DDL texts for the driver id of the running server, and the probe
// executes them over a separate connection from env.
TEST(ProviderDDLOnServer, TypesAndColumnChangesAreAccepted) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  TDbServerEnv env;
  ASSERT_TRUE(env.Load(VardokTestServer())) << "server fixture not running";
  // A server other than pg or mariadb is taken as Firebird.
  const QString driverID = env.Server == QLatin1String("pg")        ? QStringLiteral("PG")
                           : env.Server == QLatin1String("mariadb") ? QStringLiteral("MySQL")
                                                                    : QStringLiteral("FB");
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=") + driverID);
  // Only the address matters here: anchor is no TVDODatabase, so nothing may be called through
  // this pointer.
  static int anchor = 0;
  settings->SetVDODatabasePointer(reinterpret_cast<TVDODatabase*>(&anchor));
  {
    QSqlDatabase db = env.AddDatabase(QStringLiteral("ddl"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    ddl_probe::Run(db, *settings->DDL(), env.Server == QLatin1String("pg"));
  }
  // The block above has ended db's life, as Qt requires before a connection name is removed.
  QSqlDatabase::removeDatabase(QStringLiteral("ddl"));
}

}  // namespace
