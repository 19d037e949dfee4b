#pragma once
// Documents filed as an administrator files them, through the database's own document
// operations, on the installation of a stopped service program.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"

// Runs AFile on the database of the installation in the data folder, opened as the
// service opens it.
template <typename F>
void WithInstallationDatabase(const QString& ADataFolder, F AFile) {
  CreateVardokConfig(ADataFolder);
  TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("Vardok"), QString(), QString(), false);
  ASSERT_NE(db, nullptr);
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  AFile(*db);
  FreeVardokDatabases();
  FreeVardokConfig();
}

// Files a document of that owner, stored in the database (ABytes) or linked (AFile);
// answers its number.
inline qint32 FileDocument(TVClass_Database& ADb, const QString& APrjID, const QString& AInvID, const QString& AName,
                           const QString& AType, const QByteArray& ABytes, const QString& AFile = QString()) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(AName);
  item->SetADC_TYPE(AType);
  item->SetADCLink_PRJID(APrjID);
  item->SetADCLink_INVID(AInvID);
  if (AFile.isEmpty()) {
    item->SetData(ABytes);
    item->SetADC_SIZE(qint32(ABytes.size()));
  } else {
    item->SetADC_FILE(AFile);
  }
  ADb.DOCUMENTS_AddDocument(*item, AFile.isEmpty());
  return item->ADC_ID();
}
