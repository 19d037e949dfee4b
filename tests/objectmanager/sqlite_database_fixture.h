#pragma once
// A program-data folder whose configuration names one SQLite database "a", opened
// through the database collection as the service opens databases.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "model/database/database_settings.h"

// Creates the configuration in AFolder and opens the database; nil (with a test
// failure) when that fails. The caller frees the configuration (FreeVardokConfig).
inline TVClass_Database* OpenSQLiteDatabase(const QString& AFolder, TVClass_Databases& ADatabases) {
  CreateVardokConfig(AFolder);
  const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
  EXPECT_TRUE(QDir().mkpath(config));
  QFile file(QDir(AFolder).filePath(QStringLiteral("a.db")));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  settings->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + file.fileName());
  settings->SaveSettingsFile(config + QStringLiteral("A.CON"));
  return ADatabases.WebServiceDataBaseNeeded(QStringLiteral("a"), QString(), QString(), false);
}

// The same database with its document tables made.
inline TVClass_Database* OpenSQLiteDocumentsDatabase(const QString& AFolder, TVClass_Databases& ADatabases) {
  TVClass_Database* db = OpenSQLiteDatabase(AFolder, ADatabases);
  if (db) db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  return db;
}
