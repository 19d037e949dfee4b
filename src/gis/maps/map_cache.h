#pragma once
// The map cache: the kernel layers of query layers kept in one SQLite file per
// database connection, so that a map can show a query layer without running its SQL
// again. Beside the layer tables (cache_layer_storage.h) the file holds the table
// INFO_VardokLayers, one row per cached layer, and the table INFO_VardokCacheSource
// with the full connection text the file was made for: file and layer names are only
// hashes, so the texts are compared before anything cached is used.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "gis/generators/cache_layer_storage.h"
#include "gis/maps/statement_hash.h"

class TGIS_LayerVector;

// The configuration folder + "MapCache_" + |hash of the text| + ".db".
QString GetMapCacheFileName(const QString& AText);

// One row of INFO_VardokLayers.
class TLayerStatistic {
 public:
  TLayerStatistic(const QString& AName, const QString& ACreatorMap, const QString& ACreated, const QString& ALastUse,
                  qint32 AExpiration)
      : FName(AName), FCreatorMap(ACreatorMap), FCreated(ACreated), FLastUse(ALastUse), FExpiration(AExpiration) {}
  const QString& Name() const { return FName; }
  const QString& CreatorMap() const { return FCreatorMap; }
  const QString& Created() const { return FCreated; }
  const QString& LastUse() const { return FLastUse; }
  qint32 Expiration() const { return FExpiration; }
  // Expiration counts minutes after Created (UTC); 0 never expires. A creation time
  // that does not read as "yyyy-mm-dd hh:nn:ss" counts as expired.
  bool IsExpired() const;

 private:
  QString FName, FCreatorMap, FCreated, FLastUse;
  qint32 FExpiration = 0;
};

// The state of one cached layer's tables and rows.
class TCacheState {
 public:
  struct TTableState {
    QString TableName;
    bool Exists = false;
  };
  TTableState Tables[3];  // "_GEO", "_FEA", "_IDX"
  bool TatukRegistryRecordOK = false;  // the layer registry has exactly one row for the layer
  bool InfoRegistryRecordOK = false;   // INFO_VardokLayers has exactly one row for it
  qint32 Expiration = 0;

  bool GeometryOK() const { return Tables[0].Exists; }
  bool AttributesOK() const { return Tables[1].Exists; }
  bool IndexOK() const { return Tables[2].Exists; }
  bool CacheItemOK() const {
    return GeometryOK() && AttributesOK() && IndexOK() && TatukRegistryRecordOK && InfoRegistryRecordOK;
  }
};

class TMapCacheDatabase {
 public:
  // The cache in the file for the connection text; an empty text accepts a file of any
  // connection.
  explicit TMapCacheDatabase(const QString& ADatabaseFile, const QString& AConnectionText = QString());
  // The cache file of a database connection (GetMapCacheFileName of its text).
  static std::unique_ptr<TMapCacheDatabase> ForConnection(const QString& AConnectionText);
  ~TMapCacheDatabase();
  TMapCacheDatabase(const TMapCacheDatabase&) = delete;
  TMapCacheDatabase& operator=(const TMapCacheDatabase&) = delete;

  const QString& StorageFileName() const { return FStorageFileName; }
  // Bytes of the file, -1 when it is missing.
  qint64 StorageSize() const;
  bool StorageFileOK() const;
  // The connection is open or opens, the file reads as SQLite and was made for this
  // connection text.
  bool CanConnect();
  // StorageFileOK and CanConnect (asking opens the connection).
  bool Ready();

  static QString GetLayerTechname(qint32 AHash);
  // Loaded on first use.
  const std::vector<std::unique_ptr<TLayerStatistic>>& LayerStatistics();
  void ReloadLayerStatistics();
  TLayerStatistic* FindLayerStatistic(const QString& AName);

  void GetCacheTableInfos(TCacheState& ACacheState, qint32 AHash);
  // Stores the layer under the hash of its statement with the creating map's name and
  // the expiration in minutes (0: never); caching a statement a second time fails.
  void Layer_ToCache(const TGIS_LayerVector& ALayer, const QString& AStatement, const QString& ACreatorMap,
                     qint32 AExpiration, const TGIS_BusyEvent& ABusyEvent = {});
  void Layer_Remove(qint32 AHash, const TGIS_BusyEvent& ABusyEvent = {});
  // The cached layer of the statement (its hash names it): nil when there is none, it
  // expired, it was made by another statement or the file cannot be read. A hit
  // updates the use time.
  std::unique_ptr<TGIS_LayerVector> Layer_Get(qint32 ALayerHash, const QString& AStatement);

  // The file's tables and views.
  QStringList GetTableNameList();

 private:
  bool Open();
  void Close();
  void UpdateLastUse(const QString& ATechName);
  // Opens the connection for the length of an operation that opened it.
  class TOpenScope;

  QString FStorageFileName;
  QString FConnectionText;
  QString FConnectionName;
  QSqlDatabase FConnection;
  std::unique_ptr<std::vector<std::unique_ptr<TLayerStatistic>>> FLayerStatistics;
};
