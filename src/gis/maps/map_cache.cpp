/*
 * Keeps vector layers read through a connection in an SQLite file, so that a later request for the
 * same statement can be served from there. The connection text selects the file and the hash of
 * the statement selects the layer inside it. Layer_ToCache adds an info row and then the layer
 * tables, Layer_Get reads a layer back while it has not expired, and Layer_Remove drops it. The
 * list of layer statistics is loaded on first use and discarded by the methods that add or remove
 * layers. The database connection is shared by all methods, and TOpenScope closes it only where it
 * was the one to open it.
 */
#include "gis/maps/map_cache.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

const QString kInfoTable = QStringLiteral("INFO_VardokLayers");
const QString kSourceTable = QStringLiteral("INFO_VardokCacheSource");
// Qt identifies connections by name, and adding one under a name in use replaces the earlier one.
// Counting atomically gives each cache object its own name, even when objects are created in
// several threads.
QAtomicInt gConnectionCounter;

void Exec(QSqlQuery& AQuery) {
  if (!AQuery.exec()) throw EVardokError::CreateStr(AQuery.lastError().text());
}

// The statement is added to the error text, since a failure here usually concerns the SQL itself,
// such as a missing table or column.
QSqlQuery Prepared(const QSqlDatabase& ADatabase, const QString& ASQL) {
  QSqlQuery q(ADatabase);
  if (!q.prepare(ASQL)) throw EVardokError::CreateStr(q.lastError().text() + QStringLiteral(": ") + ASQL);
  return q;
}

bool ContainsIgnoreCase(const QStringList& AList, const QString& AName) {
  return AList.contains(AName, Qt::CaseInsensitive);
}

}  // namespace

// The same text leads to the same file. Two texts with the same hash would share one too, which is
// why CanConnect compares the stored connection text. Without a configuration the name is relative
// to the working directory.
QString GetMapCacheFileName(const QString& AText) {
  const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->ConfigFolder() : QString();
  return folder + QStringLiteral("MapCache_") + QString::number(VORE_StatementHashAbs(VORE_StatementHash(AText))) +
         QStringLiteral(".db");
}

// FExpiration counts minutes, and 0 means the layer does not expire. A layer created at 12:00:00
// with 90 minutes is expired from 13:30:00 on, that second included. An unreadable creation time
// counts as expired.
bool TLayerStatistic::IsExpired() const {
  if (FExpiration == 0) return false;
  QDateTime created = QDateTime::fromString(FCreated, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!created.isValid()) return true;
  // CREATED is written by SQLite's datetime('now'), which is UTC, but fromString yields local
  // time. This relabels the value without shifting the clock reading; without it the expiry would
  // be off by the local UTC offset.
  created.setTimeSpec(Qt::UTC);
  return created.addSecs(qint64(FExpiration) * 60) <= QDateTime::currentDateTimeUtc();
}

// ---- the cache --------------------------------------------------------------------------------

class TMapCacheDatabase::TOpenScope {
 public:
  // FOpened remembers whether the connection was closed on entry. A nested scope, or one entered
  // after CanConnect, finds it open and leaves it open on exit.
  explicit TOpenScope(TMapCacheDatabase& ACache) : FCache(ACache), FOpened(!ACache.FConnection.isOpen()) {
    if (FOpened && !ACache.Open())
      throw EVardokError::CreateStr(ACache.FConnection.lastError().text() + QStringLiteral(": ") +
                                    ACache.FStorageFileName);
  }
  ~TOpenScope() {
    if (FOpened) FCache.Close();
  }

 private:
  TMapCacheDatabase& FCache;
  bool FOpened;
};

TMapCacheDatabase::TMapCacheDatabase(const QString& ADatabaseFile, const QString& AConnectionText)
    : FStorageFileName(ADatabaseFile),
      FConnectionText(AConnectionText),
      FConnectionName(QStringLiteral("VardokMapCache_%1").arg(gConnectionCounter.fetchAndAddRelaxed(1) + 1)) {
  FConnection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  FConnection.setDatabaseName(FStorageFileName);
}

std::unique_ptr<TMapCacheDatabase> TMapCacheDatabase::ForConnection(const QString& AConnectionText) {
  return std::make_unique<TMapCacheDatabase>(GetMapCacheFileName(AConnectionText), AConnectionText);
}

TMapCacheDatabase::~TMapCacheDatabase() {
  // QSqlDatabase::removeDatabase expects no remaining handle to the connection, so the member is
  // closed and replaced by an empty one first.
  FLayerStatistics.reset();
  FConnection.close();
  FConnection = QSqlDatabase();
  QSqlDatabase::removeDatabase(FConnectionName);
}

bool TMapCacheDatabase::Open() { return FConnection.isOpen() || FConnection.open(); }

void TMapCacheDatabase::Close() { FConnection.close(); }

qint64 TMapCacheDatabase::StorageSize() const { return StorageFileOK() ? GetFileSizeByName(FStorageFileName) : -1; }

bool TMapCacheDatabase::StorageFileOK() const { return QFileInfo(FStorageFileName).isFile(); }

// Once Open has succeeded the connection stays open whatever the answer. A caller that wants it
// closed afterwards sets up a TOpenScope before this call, as Layer_ToCache does.
bool TMapCacheDatabase::CanConnect() {
  if (!Open()) return false;
  // Opening is lazy: the file must read as a database, and be this connection's.
  QSqlQuery q(FConnection);
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '") + kSourceTable +
              QStringLiteral("'")))
    return false;
  // A file without the source table has no recorded owner yet and is accepted, and so is any
  // readable file when this object has no connection text to compare.
  if (!q.next() || FConnectionText.isEmpty()) return true;
  QSqlQuery source(FConnection);
  if (!source.exec(QStringLiteral("SELECT CONNECTION FROM ") + kSourceTable)) return false;
  while (source.next())
    if (source.value(0).toString() != FConnectionText) return false;
  return true;
}

// The file test has to come first, because SQLite creates a missing database file when it is
// opened and written to.
bool TMapCacheDatabase::Ready() { return StorageFileOK() && CanConnect(); }

// A hash of 12345 gives "L_12345". The name serves both as the key in the info and registry tables
// and as the prefix of the three layer tables.
QString TMapCacheDatabase::GetLayerTechname(qint32 AHash) { return QStringLiteral("L_") + QString::number(AHash); }

QStringList TMapCacheDatabase::GetTableNameList() {
  TOpenScope open(*this);
  return FConnection.tables(QSql::AllTables);
}

const std::vector<std::unique_ptr<TLayerStatistic>>& TMapCacheDatabase::LayerStatistics() {
  if (!FLayerStatistics) ReloadLayerStatistics();
  return *FLayerStatistics;
}

void TMapCacheDatabase::ReloadLayerStatistics() {
  // Clearing keeps the vector itself, so a reference returned by LayerStatistics still refers to a
  // live list, but pointers to its entries become invalid.
  if (FLayerStatistics)
    FLayerStatistics->clear();
  else
    FLayerStatistics = std::make_unique<std::vector<std::unique_ptr<TLayerStatistic>>>();
  // A file that cannot be read holds no cached layers.
  if (!StorageFileOK() || !CanConnect()) return;
  TOpenScope open(*this);
  if (!ContainsIgnoreCase(FConnection.tables(QSql::Tables), kInfoTable)) return;
  QSqlQuery rows(FConnection);
  rows.setForwardOnly(true);
  if (!rows.exec(QStringLiteral("SELECT NAME, CREATORMAP, CREATED, LASTUSE, EXPIRATION FROM ") + kInfoTable)) return;
  while (rows.next())
    FLayerStatistics->push_back(std::make_unique<TLayerStatistic>(rows.value(0).toString(), rows.value(1).toString(),
                                                                  rows.value(2).toString(), rows.value(3).toString(),
                                                                  rows.value(4).toInt()));
}

// The entry belongs to the list. The pointer is valid only until the statistics are reloaded or
// reset, so it must not be kept across Layer_ToCache or Layer_Remove.
TLayerStatistic* TMapCacheDatabase::FindLayerStatistic(const QString& AName) {
  for (const auto& s : LayerStatistics())
    if (s->Name().compare(AName, Qt::CaseInsensitive) == 0) return s.get();
  return nullptr;
}

// The record flags and the expiration are written only when the table they come from exists, so
// the caller should pass a freshly initialised state. A record counts as OK only when exactly one
// row carries the name.
void TMapCacheDatabase::GetCacheTableInfos(TCacheState& ACacheState, qint32 AHash) {
  TOpenScope open(*this);
  const QStringList tables = FConnection.tables(QSql::Tables);
  const QString name = GetLayerTechname(AHash);
  for (int i = 0; i < 3; ++i) {
    ACacheState.Tables[i].TableName = name + kCacheLayerSuffixes[i];
    ACacheState.Tables[i].Exists = ContainsIgnoreCase(tables, ACacheState.Tables[i].TableName);
  }
  // A table name cannot be a bound parameter, so it is joined into the SQL; the layer name is
  // bound.
  auto countRows = [&](const QString& ATable) {
    QSqlQuery q = Prepared(FConnection, QStringLiteral("SELECT count(NAME) FROM ") + ATable +
                                            QStringLiteral(" WHERE NAME = ?"));
    q.addBindValue(name);
    Exec(q);
    return q.next() ? q.value(0).toInt() : 0;
  };
  if (ContainsIgnoreCase(tables, kCacheLayerRegistryTable))
    ACacheState.TatukRegistryRecordOK = countRows(kCacheLayerRegistryTable) == 1;
  if (ContainsIgnoreCase(tables, kInfoTable)) ACacheState.InfoRegistryRecordOK = countRows(kInfoTable) == 1;
  if (ACacheState.InfoRegistryRecordOK) {
    QSqlQuery q = Prepared(FConnection, QStringLiteral("SELECT EXPIRATION FROM ") + kInfoTable +
                                            QStringLiteral(" WHERE NAME = ?"));
    q.addBindValue(name);
    Exec(q);
    if (q.next()) ACacheState.Expiration = q.value(0).toInt();
  }
}

void TMapCacheDatabase::Layer_ToCache(const TGIS_LayerVector& ALayer, const QString& AStatement,
                                      const QString& ACreatorMap, qint32 AExpiration,
                                      const TGIS_BusyEvent& ABusyEvent) {
  TOpenScope open(*this);
  // The scope above already holds the connection open, so CanConnect adds no opening of its own
  // and the scope closes it at the end, also when this throws.
  if (!CanConnect()) throw EVardokError::CreateStr(QStringLiteral("The map cache belongs to another connection: ") +
                                                   FStorageFileName);
  const QString name = GetLayerTechname(VORE_StatementHashAbs(VORE_StatementHash(AStatement)));
  const QStringList tables = FConnection.tables(QSql::Tables);
  if (!ContainsIgnoreCase(tables, kInfoTable)) {
    QSqlQuery create(FConnection);
    if (!create.exec(QStringLiteral("CREATE TABLE INFO_VardokLayers ('NAME' TEXT NOT NULL UNIQUE, 'CREATORMAP' TEXT, "
                                    "'CREATED' TEXT, 'LASTUSE' TEXT, 'EXPIRATION' INTEGER, PRIMARY KEY('NAME'))")))
      throw EVardokError::CreateStr(create.lastError().text());
  }
  // Recording the connection text makes the file belong to this connection; from then on
  // CanConnect refuses it to an object with a different, non-empty text.
  if (!ContainsIgnoreCase(tables, kSourceTable)) {
    QSqlQuery create(FConnection);
    if (!create.exec(QStringLiteral("CREATE TABLE ") + kSourceTable + QStringLiteral(" (CONNECTION TEXT)")))
      throw EVardokError::CreateStr(create.lastError().text());
    QSqlQuery source = Prepared(FConnection, QStringLiteral("INSERT INTO ") + kSourceTable +
                                                 QStringLiteral("(CONNECTION) VALUES (?)"));
    source.addBindValue(FConnectionText);
    Exec(source);
  }
  // The info row first: a second caching of the statement fails on its unique name
  // before any layer table is touched.
  QSqlQuery info = Prepared(FConnection, QStringLiteral("INSERT INTO ") + kInfoTable +
                                             QStringLiteral("(NAME,CREATORMAP,CREATED,EXPIRATION) "
                                                            "Values(?,?,datetime('now'),?)"));
  info.addBindValue(name);
  info.addBindValue(ACreatorMap);
  info.addBindValue(AExpiration);
  Exec(info);
  try {
    WriteLayerToCacheDatabase(FConnection, ALayer, name, AStatement, ABusyEvent);
  } catch (...) {
    QSqlQuery undo = Prepared(FConnection, QStringLiteral("DELETE FROM ") + kInfoTable + QStringLiteral(" WHERE NAME = ?"));
    undo.addBindValue(name);
    // The result is ignored on purpose: a failing delete must not replace the error that is
    // rethrown below. Removing the row lets the same statement be cached again.
    undo.exec();
    throw;
  }
  // Forces the next LayerStatistics call to read the table again, so that it includes the new row.
  FLayerStatistics.reset();
}

// Progress goes from 0 to 5: steps 1 to 3 drop the layer tables, 4 covers the registry row and 5
// the info row. The first failing statement throws and leaves the later steps undone, and a
// missing layer table counts as a failure.
void TMapCacheDatabase::Layer_Remove(qint32 AHash, const TGIS_BusyEvent& ABusyEvent) {
  bool abort = false;
  auto busy = [&](qint32 APos) {
    if (ABusyEvent) ABusyEvent(APos, 5, abort);
  };
  busy(0);
  TOpenScope open(*this);
  const QString name = GetLayerTechname(AHash);
  for (int i = 0; i < 3; ++i) {
    busy(i + 1);
    QSqlQuery drop(FConnection);
    if (!drop.exec(QStringLiteral("drop table ") + SqlQuotedIdentifier(name + kCacheLayerSuffixes[i])))
      throw EVardokError::CreateStr(drop.lastError().text());
  }
  busy(4);
  QSqlQuery reg = Prepared(FConnection, QStringLiteral("delete from ") + kCacheLayerRegistryTable +
                                            QStringLiteral(" where NAME = ?"));
  reg.addBindValue(name);
  Exec(reg);
  busy(5);
  QSqlQuery info = Prepared(FConnection, QStringLiteral("delete from ") + kInfoTable + QStringLiteral(" where NAME = ?"));
  info.addBindValue(name);
  Exec(info);
  FLayerStatistics.reset();
}

// Returns null for an unknown or expired layer and for a file that cannot be used, so the caller
// has to be ready to load from the source. ALayerHash must be the VORE_StatementHashAbs value
// under which Layer_ToCache stored the layer.
std::unique_ptr<TGIS_LayerVector> TMapCacheDatabase::Layer_Get(qint32 ALayerHash, const QString& AStatement) {
  const QString name = GetLayerTechname(ALayerHash);
  TLayerStatistic* statistic = FindLayerStatistic(name);
  if (!statistic || statistic->IsExpired()) return nullptr;
  if (!CanConnect()) return nullptr;
  std::unique_ptr<TGIS_LayerVector> layer;
  {
    TOpenScope open(*this);
    layer = ReadLayerFromCacheDatabase(FConnection, statistic->Name(), AStatement);
  }
  // Comes after the read because UpdateLastUse closes the connection. The statistic is still valid
  // here, as nothing in between resets the list.
  if (layer) UpdateLastUse(statistic->Name());
  return layer;
}

void TMapCacheDatabase::UpdateLastUse(const QString& ATechName) {
  if (Open()) {
    QSqlQuery q(FConnection);
    // A failing update of the use time is no reason to refuse the layer.
    if (q.prepare(QStringLiteral("UPDATE INFO_VardokLayers Set LastUse=datetime('now') WHERE NAME = ?"))) {
      q.addBindValue(ATechName);
      q.exec();
    }
  }
  // Closes the connection even if it was open on entry, so this must not be called while a caller
  // still needs it.
  Close();
}
