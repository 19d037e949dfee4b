#pragma once
// The stored objects behind the tree tests: the test object types, the query hooks and
// the installation's system-query list over the SQLite database "a", and the object
// operations that store objects in it.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/system_queries.h"
#include "objectmanager/object_type_fixture.h"
#include "objectmanager/sqlite_database_fixture.h"

class TOMStoredObjects {
 public:
  // The opened database; nil (with a test failure) when it cannot be opened.
  TVClass_Database* Open(const QString& AFolder) {
    Types = std::make_unique<TTestObjectTypes>();
    VQ_InstallDatabaseHooks();
    CreateVQSystemQueries();
    Db = OpenSQLiteDatabase(AFolder, *VardokDatabases());
    if (!Db) return nullptr;
    ObjDb = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
    return Db;
  }
  // Frees what Open made; the tree over it goes first.
  void Close() {
    Service.reset();
    ObjDb.reset();
    FreeVQSystemQueries();
    FreeVardokDatabases();
    FreeVardokConfig();
    Types.reset();
    Db = nullptr;
  }
  // A new project of the id and name in the opened database (a test failure when refused).
  void NewProject(const QString& APrjID, const QString& AName) {
    auto params = TVClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(Db->PRJMAN_PrepareProjectParams(*params, APrjID, AName, QStringLiteral("me"), {}, {}, {}, {}, {}, {}, {},
                                                {}, error))
        << error.toStdString();
    Db->PROJECT_Create(*params);
  }
  // A new object of the type in the existing project; its object number.
  qint32 NewObject(const QString& APrjID, const QString& AType = QStringLiteral("XLO")) {
    QString prj = APrjID;
    return Service->OBJECT_New(*ObjDb, AType, prj);
  }

  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  std::unique_ptr<TVClass_DBData_Object> Service;

 private:
  std::unique_ptr<TTestObjectTypes> Types;
};
