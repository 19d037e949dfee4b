#include "service/embedded_default.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

#include "model/database/database_settings.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "graphics/document/defaults/default_layouts.h"
#include "graphics/document/demo_layout.h"
#include "exchange/publication/publication_sql_step.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/core_start.h"
#include "service/data/data_exports.h"
#include "service/event_log.h"
#include "service/http_server.h"
#include "service/vardok_service.h"

namespace {

QString DatabaseFile(const QString& AFolder) {
  return AFolder + QStringLiteral("databases/") + QLatin1String(EmbeddedDatabaseName) +
         QStringLiteral(".sqlite");
}

void WriteTextFile(const QString& AFileName, const QString& AText) {
  QFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EVardokError::CreateResFmt(2759, {AFileName});
  file.write(AText.toUtf8());
}

void CreateSQLiteDatabase(const QString& AFileName) {
  const QString connection = QStringLiteral("vardok-embedded-") + QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(AFileName);
    // Opening creates the file, and the header is written at once, so that the gateway
    // opens a database file rather than an empty one (an empty file it keeps in the
    // rollback journal); the schema follows when the database is first opened.
    bool ok = db.open();
    QString error = db.lastError().text();
    if (ok) {
      QSqlQuery header(db);
      ok = header.exec(QStringLiteral("PRAGMA user_version = 0"));
      if (!ok) error = header.lastError().text();
    }
    db.close();
    if (!ok) {
      QSqlDatabase::removeDatabase(connection);
      throw EVardokError::CreateStr(QStringLiteral("The default database could not be created: ") + error);
    }
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace

QString StartProgramDataFolder() {
  VARDOK_StartInfo info;
  ParseStartArguments(info);
  if (!info.AF_Folder.isEmpty()) return info.AF_Folder;
  const QString exeFolder = QFileInfo(ApplicationExeFile()).absolutePath();
  return QFileInfo(exeFolder).absolutePath() + QLatin1Char('/');
}

bool WriteEmbeddedDefaultIfFresh(const QString& AProgramDataFolder) {
  const QString folder = AProgramDataFolder.endsWith(QLatin1Char('/')) ? AProgramDataFolder
                                                                       : AProgramDataFolder + QLatin1Char('/');
  if (QFileInfo(FindFileIgnoreCase(folder + QStringLiteral("VARDOK.INI"))).isFile() ||
      QFileInfo(FindFileIgnoreCase(folder + QStringLiteral("SYSLIB"))).isDir())
    return false;
  for (const char* sub : {"SYSLIB", "CONFIG", "databases"})
    if (!QDir().mkpath(folder + QLatin1String(sub)))
      throw EVardokError::CreateResFmt(2759, {folder + QLatin1String(sub)});
  WriteEmbeddedSystemLibrary(folder + QStringLiteral("SYSLIB/"), folder + QStringLiteral("CONFIG/"));
  const QString dbFile = DatabaseFile(folder);
  CreateSQLiteDatabase(dbFile);
  // A ".CON" file holds the connection settings in the binary object form.
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  // Stored relative to the program-data folder, so a copied or moved folder opens its own
  // database.
  settings->SetConnectionString(FDC_DataBase,
                                QStringLiteral("DriverID=SQLite;Database=") + CollapseRootMacroIn(dbFile, folder));
  settings->SaveSettingsFile(folder + QStringLiteral("CONFIG/") + QLatin1String(EmbeddedDatabaseName) +
                             QStringLiteral(".CON"));
  WriteTextFile(folder + QStringLiteral("VARDOK.INI"), QStringLiteral("[System]\r\n"));
  LogEventInfo(QStringLiteral("Default installation written to %1 (system library %2, database %3).")
                   .arg(folder, folder + QStringLiteral("SYSLIB/"), dbFile));
  return true;
}

void RestrictDataFolderToOwner(const QString& AProgramDataFolder) {
  if (AProgramDataFolder.isEmpty()) return;
  const QDir folder(AProgramDataFolder);
  // The folders of the program's data and the service's files, by their names in any case.
  const QStringList& kFolders = TVClass_VardokConfigSystem::DataFolderNames();
  for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (entry.isSymLink()) continue;
    const QString name = entry.fileName();
    const bool own = entry.isDir() ? kFolders.contains(name, Qt::CaseInsensitive)
                                   : name.compare(QLatin1String("VARDOK.INI"), Qt::CaseInsensitive) == 0 ||
                                         name.startsWith(QLatin1String("VardokService."), Qt::CaseInsensitive) ||
                                         name == QLatin1String("first-administrator-password.txt");
    if (own) RestrictTreeToOwner(entry.filePath());
  }
}

void AddEmbeddedDataPool(TVClass_VardokService& AService, const QString&) {
  TVClass_HTTP_Datapools* pools = AService.GetHTTP_Server()->ServerConfig()->Datapools();
  const QString name = QLatin1String(EmbeddedDatabaseName);
  TVClass_HTTP_Datapool* pool = pools->FindByName(name);
  // Only a pool made now gets the default layouts: an installation that has its pool
  // keeps the layouts it was given or chose.
  const bool freshPool = !pool;
  if (!pool) {
    pool = pools->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(name);
    pool->SetDBAlias(name);
  }
  // The pool publishes the demo layout, and portal pages write their images into the
  // pool's own temporary folder.
  const QString root = pool->DatapoolRoot();
  if (pool->TmpFileFolder().isEmpty()) pool->SetTmpFileFolder(root + QStringLiteral("temp/"));
  for (const QString& folder : {root, pool->TmpFileFolder()})
    if (!QDir().mkpath(folder)) throw EVardokError::CreateResFmt(2759, {folder});
  const QString demo = root + QLatin1String(DemoLayoutFileName);
  if (!QFileInfo(FindFileIgnoreCase(demo)).isFile()) WriteDemoLayout(demo);
  const QString demoName = QFileInfo(demo).completeBaseName();
  if (!pool->Layouts()->FindByURLName(demoName, false)) {
    auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
    layout->SetURLName(demoName);
    layout->SetFileName(demo);
    if (!pool->StartLayout()) layout->SetIsStartLayout(true);
  }
  if (freshPool)
    for (const TDefaultLayout& def : DefaultLayouts()) {
      if (pool->Layouts()->FindByURLName(def.URLName, false)) continue;
      const QString file = root + def.FileName;
      def.Write(file);
      auto* layout = pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      layout->SetURLName(def.URLName);
      layout->SetFileName(file);
    }
  // The program's own pages (the OpenAPI page among them) are served from its web root.
  TVClass_HTTP_ResourceConfiguration* resources = AService.GetHTTP_Server()->ServerConfig()->ResourceConfiguration();
  if (resources->Path().isEmpty() && QFileInfo(QStringLiteral(VARDOK_DEFAULT_WEB_ROOT)).isDir())
    resources->SetPath(QStringLiteral(VARDOK_DEFAULT_WEB_ROOT "/"));
  // "/" answers the login page of that web root.
  TVClass_HTTP_ServerConfig* config = AService.GetHTTP_Server()->ServerConfig();
  const QString loginPage = QStringLiteral(VARDOK_DEFAULT_WEB_ROOT "/login.html");
  if (config->LoginPageHTML().isEmpty() && QFileInfo(loginPage).isFile()) config->SetLoginPageHTML(loginPage);
  // The project's AGS file is a published data set: the step names it and holds who may
  // read it (every logged-in user until an administrator restricts it).
  TVClass_HTTP_DataPublications* published = config->DataPublisher()->HTTP_DataPublications();
  bool agsPublished = false;
  for (qint32 i = 0; i < published->Count() && !agsPublished; ++i) {
    const auto* step = dynamic_cast<const TVClass_PublicationElementSQLExecute*>(published->CollectionItemClass(i));
    agsPublished = step && step->Name() == QString::fromUtf16(AGSDataSetName);
  }
  if (!agsPublished)
    published->AddClassToCollection<TVClass_PublicationElementSQLExecute>()->SetName(QString::fromUtf16(AGSDataSetName));
  AService.SaveAllConfig();
}
