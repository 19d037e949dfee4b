#pragma once
// The base of the query suites that run against a database: one application whose database
// collection holds "DB", opened on an empty SQLite file in a temporary folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/query_config.h"
#include "model/database/vdo_database.h"
#include "query_test_support.h"

class QuerySQLiteSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    App = TVClass_VardokApplication::CreateRoot();
    App->GetDatabases()->AddDatabase(FDC_DataBase, S("DB"), QString(), false);
    Db = App->GetDatabases()->Database(0);
    QFile file(Dir.filePath(S("q.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Db->VDODatabase()->VDO_OpenConnection(S("DriverID=SQLite;Database=") + Dir.filePath(S("q.db")), QString(), true);
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_VardokApplication> App;
  TVClass_Database* Db = nullptr;
};
