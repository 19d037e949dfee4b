#pragma once
// Documents filed as an administrator files them, through the database's own document
// operations, on the installation of a stopped service program.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"
#include "support/filed_documents.h"

// Runs AFile on the database of the installation in the data folder, opened as the
// service opens it; false when it cannot be opened.
template <typename F>
bool WithInstallationDatabase(const QString& ADataFolder, F AFile) {
  CreateVardokConfig(ADataFolder);
  TVClass_Database* db = VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("Vardok"), QString(), QString(), false);
  if (db) {
    db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    AFile(*db);
  }
  FreeVardokDatabases();
  FreeVardokConfig();
  return db != nullptr;
}

// Files the file in AFolder as the database-level document AName of the type given, its
// stored name beginning with an alias that names the folder: its number, 0 when the
// database cannot be opened.
inline qint32 FileLinkedDocument(const QString& ADataFolder, const QString& AFolder, const QString& AFileName,
                                 const QString& AName, const QString& AType) {
  qint32 id = 0;
  WithInstallationDatabase(ADataFolder, [&](TVClass_Database& db) {
    auto aliases = std::make_unique<TADCAliasNames>();
    aliases->AddAlias(QStringLiteral("$LINKED$"), AFolder);
    db.DOCUMENTS_CopyAliasNames(*aliases);
    id = FileDocument(db, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), AName, AType, {},
                      QStringLiteral("$LINKED$/") + AFileName);
  });
  return id;
}

// A file of ASize bytes that begins with AFirst and takes no room on the disk beyond it
// (a sparse file); false when it cannot be made.
inline bool MakeSparseFile(const QString& APath, qint64 ASize, const QByteArray& AFirst) {
  QFile f(APath);
  return f.open(QIODevice::WriteOnly) && f.write(AFirst) == AFirst.size() && f.resize(ASize);
}
