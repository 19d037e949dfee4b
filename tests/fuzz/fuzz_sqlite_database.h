#pragma once
// The database of the fuzz targets that read against one: the first database of an
// application of their own, opened on an empty SQLite file in the private folder.

#include <QFile>
#include <memory>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/query_config.h"
#include "fuzz_common.h"
#include "model/database/vdo_database.h"

namespace fuzz {

struct TSQLiteDatabase {
  std::unique_ptr<TVClass_VardokApplication> App = TVClass_VardokApplication::CreateRoot();
  TVClass_Database* Db = nullptr;
  // AFileName: the file's name in TempFolder; an old file of that name is emptied.
  explicit TSQLiteDatabase(const QString& AFileName) {
    App->GetDatabases()->AddDatabase(FDC_DataBase, QStringLiteral("DB"), QString(), false);
    Db = App->GetDatabases()->Database(0);
    const QString file = TempFolder() + u'/' + AFileName;
    QFile::remove(file);
    QFile empty(file);
    empty.open(QIODevice::WriteOnly);
    empty.close();
    Db->VDODatabase()->VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  }
};

}  // namespace fuzz
