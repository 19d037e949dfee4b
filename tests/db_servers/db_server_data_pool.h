#pragma once
// The test's database as the data pool "a" of the configuration: its connection file is
// written into the configuration folder and the pool is opened the way the web service
// opens it, with the server's login.

#include <QDir>
#include <QString>
#include <memory>

#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "db_servers/db_server_database.h"
#include "model/database/database_settings.h"

// Nil when the server fixture is not running or the pool does not open. Needs the
// configuration (CreateVardokConfig); ADatabases is made anew. APool names a further pool
// of the same configuration (its connection file is APool in capitals + ".CON").
inline TVClass_Database* OpenServerDataPool(TDbServerDatabase& AServer, std::unique_ptr<TVClass_Databases>& ADatabases,
                                            const QString& APool = QStringLiteral("a")) {
  const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
  if (!QDir().mkpath(config) || !AServer.Prepare()) return nullptr;
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, AServer.ConnectionString());
  if (!AServer.Schema.isEmpty()) settings->SetSchema(AServer.Schema);
  settings->SaveSettingsFile(config + APool.toUpper() + QStringLiteral(".CON"));
  ADatabases = TVClass_Databases::CreateRoot();
  return ADatabases->WebServiceDataBaseNeeded(APool, AServer.Env.User, AServer.Env.Password, false);
}
