#pragma once
// The data pool the data-API suites answer from: the configuration in the test's folder
// with the default system library and its dictionaries, then (once the suite has added
// its object types to the definitions) a database of the test server named by a data
// pool with one project. Requests are parsed as the service parses them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "framework/config/vardok_config.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/object_database.h"
#include "db_servers/db_server_database.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace data_api_site {

// The configuration and the system library in the folder; registry values the suite
// writes stay there too (until FinishConfig).
inline void PrepareConfig(const QTemporaryDir& ADir) {
  ASSERT_TRUE(ADir.isValid());
  SetUserRegistryFileName(ADir.filePath(QStringLiteral("registry.ini")));
  CreateVardokConfig(ADir.path());
  ASSERT_TRUE(QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder()));
  const QString syslib = ADir.filePath(QStringLiteral("SYSLIB/"));
  WriteDefaultSystemLibrary(syslib);
  CreateVardokDictionaryRegistration(syslib);
}

inline void FinishConfig() {
  FreeVardokConfig();
  SetUserRegistryFileName(QString());
}

// The server's database under the alias, a pool of that name naming it, the types made
// and the project (id and name) created; the database, nil (with a failure) when it cannot be had.
inline TVClass_Database* OpenPool(TDbServerDatabase& AServer, TVClass_HTTP_ServerConfig& AConfig, const QString& AAlias,
                                  const QStringList& ATypes, const QString& AProject, const QString& AProjectName,
                                  QString& AProjectGUID,
                                  std::unique_ptr<TVardokObjectDatabase>& AObjects) {
  if (!AServer.Prepare()) {
    ADD_FAILURE() << "server fixture not running";
    return nullptr;
  }
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, AServer.ConnectionString());
  if (!AServer.Schema.isEmpty()) settings->SetSchema(AServer.Schema);
  settings->SaveSettingsFile(VardokConfig->ConfigSystem()->ConfigFolder() + AAlias + QStringLiteral(".CON"));
  auto* pool = AConfig.Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(AAlias);
  pool->SetDBAlias(AAlias);
  pool->SetDBUser(AServer.Env.User);
  pool->SetDBPassWD(AServer.Env.Password);
  TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(AAlias, AServer.Env.User, AServer.Env.Password, false);
  if (!db) {
    ADD_FAILURE() << "no database";
    return nullptr;
  }
  AObjects = std::make_unique<TVardokObjectDatabase>(db);
  for (const QString& type : ATypes) AObjects->OBJECT_PrepareLinkedObjectTypes(type, 0);
  auto params = TVClass_ProjectParams::CreateRoot();
  QString error;
  if (!db->PRJMAN_PrepareProjectParams(*params, AProject, AProjectName, QStringLiteral("me"), {}, {},
                                       {}, {}, {}, {}, {}, {}, error)) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  db->PROJECT_Create(*params);
  AProjectGUID = db->PROJECT_ProjectGUID(AProject);
  return db;
}

// A request with the query fields, its parameters resolved as the service does.
struct TRequest {
  TVardokWebRequest Web;
  std::unique_ptr<TRequestParams> Params;
};
inline std::unique_ptr<TRequest> Request(TVClass_HTTP_ServerConfig& AConfig, const QStringList& AFields) {
  auto r = std::make_unique<TRequest>();
  r->Web.QueryFieldsRef() = AFields;
  r->Params = std::make_unique<TRequestParams>(r->Web, AConfig);
  r->Params->PreparePoolInfo(false);
  r->Params->PrepareVardokAdditionalSettings();
  return r;
}

}  // namespace data_api_site
