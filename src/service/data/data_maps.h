#pragma once
// The map answers of the web API: the maps a web user may use, one map or one of its
// layers as JSON, a map's preview image, and the objects of the request's data pool as
// a GeoJSON point layer. Maps are the "VGM" documents of the database.

#include <QString>
#include <QStringList>
#include <memory>

#include "service/data/data_helpers.h"
#include "service/web_site.h"

// The map every new database of the running service gets: the data pool's objects,
// for the portal, in the installation's coordinate system, drawn when its preview is
// asked. The service installs it at its start.
inline constexpr char DefaultMapName[] = "Boreholes";
void InstallDefaultMapForNewDatabases();

class TVClass_Database;
class TVClass_VORE_Map;
// Files the map as the database-level map document of its name, as a map's editor files it.
void FileMapDocument(TVClass_Database& ADatabase, const QString& AName, TVClass_VORE_Map& AMap);

class TGIS_LayerVector;
class THTTP_DataHelper;
class TVClass_HTTP_RequestWorker;
class TVClass_WebCacheConfig;
class TVardokStream;

class TDataHelperMaps : public TDataHelperBase {
 public:
  // Dataset JSON of ID (the map's VARDOKGUID) and Name of every map the request's web
  // user may use; empty without document tables.
  static QString ProduceMapList(TVClass_Database& ADatabase, const TRequestParams& ARequestParams);
  // The stored preview as PNG bytes, positioned at the start. 10226 for a map that is
  // missing or not for the user; 1094 while a preview that is not stored yet cannot be
  // drawn.
  static std::unique_ptr<TVardokStream> GetMapThumb(TVClass_Database& ADatabase, const QString& AMapName,
                                                    const QString& AWebUserName);
  // Without a layer the map's JSON export (no caching); with one that layer's JSON and the
  // map's caching wish and cache settings.
  static QString ProducePortalMap(TVClass_Database& ADatabase, const QString& AMapName, const QString& ALayer,
                                  const QString& ATempFileName, const QStringList& AQueryParams,
                                  bool& ADoResultCaching, TVClass_WebCacheConfig& AWebCacheConfig,
                                  const QString& AWebUserName);
  // Every object with coordinates as GeoJSON points in WGS 84, ids encoded in "ObjectID".
  static QString GetDatapoolObjects(TVClass_Database& ADatabase, const QString& ATempFileName,
                                    quint16 ACurrentCryptKey);
  // Fills the layer with a point per object with an EPSG code and coordinates whose type
  // has no geometry table, converted to ADestEPSG.
  static void GetObjectForMapsModule(TVClass_Database& ADatabase, qint32 ADestEPSG, TGIS_LayerVector& ADestLayer,
                                     bool AUseNonGuessableIDs, quint16 ACurrentCryptKey);

 private:
  static bool MapAllowedForWebUser(TVClass_Database& ADatabase, const QString& AMapName,
                                   const QString& AWebUserName);
};

// Answers GetMap, GetMaps, GetMapThumb and GetAutoMap; false for every other type.
bool ProduceMapAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                      THTTP_DataHelper& ADispatcher);
