/*
 * Answers the web API's map requests from the map documents of the request's database.
 * ProduceMapAnswer chooses a dispatcher method by request type, the dispatcher supplies database,
 * map name and user, and TDataHelperMaps builds the JSON, PNG or GeoJSON. A map is loaded from its
 * document again for each call, because the settings that say who may use it are part of the map
 * itself. GetObjectForMapsModule fills the point layer both for the automatic map, with encoded
 * ids, and for data-pool layers inside maps, with plain ids. Two hooks connect this code to the
 * rest: the object source is set during static initialization, the default map by
 * InstallDefaultMapForNewDatabases.
 */
#include "service/data/data_maps.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "core/matching.h"
#include "core/name_value_lists.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/new_database_content.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_datapool.h"
#include "gis/maps/vore_map.h"
#include "model/database/user_restrictions.h"
#include "model/syslib/default_system_library.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/memory_table.h"
#include "service/config/web_layouts.h"
#include "service/data/data_dispatcher.h"
#include "service/request_params.h"
#include "service/request_worker.h"

namespace {

// A type whose definitions hold a structure of this kind is left out of the point layer.
constexpr qint32 kGeometryDataKind = 34;
constexpr qint32 kWGS84 = 4326;
// Width and height of a preview drawn for a map without a stored one.
constexpr qint32 kThumbSize = 256;

// A map document of the database with its map loaded from it.
struct TLoadedMap {
  // Declared before Map so that it is destroyed after it: callers give the map a raw pointer to
  // this item through SetCurrentMapADC.
  std::unique_ptr<TVClass_DocumentItem> Item;
  std::unique_ptr<TVClass_VORE_Map> Map;
};

// Finds the map by name and loads it; 10226 when there is no map of that name.
TLoadedMap LoadMap(TVClass_Database& ADatabase, const QString& AMapName) {
  qint32 id = 0;
  try {
    id = ADatabase.DOCUMENTS_GetADCIDByMapName(AMapName);
  } catch (const EVardokError& e) {
    // Just this one lookup error turns into 10226; other failures, such as a database error, reach
    // the caller unchanged.
    if (e.VDError() != 1370) throw;
    throw EVardokError::CreateResFmt(10226, {AMapName});
  }
  TLoadedMap loaded;
  loaded.Item = ADatabase.DOCUMENTS_ReadDocumentItem(id);
  // A name that resolves to an id whose document cannot be read gets the same answer as an unknown
  // name.
  if (!loaded.Item) throw EVardokError::CreateResFmt(10226, {AMapName});
  QByteArray data;
  if (loaded.Item->StoredInDB()) {
    // The data read from the table (unpacked); no copy on disk is needed to load it.
    if (!loaded.Item->ADC_DATA) ADatabase.DOCUMENTS_ReadDocumentData(*loaded.Item, true);
    // If the read brought no data, the stream below is built from an empty array.
    if (loaded.Item->ADC_DATA) data = loaded.Item->ADC_DATA->Data();
  } else {
    // A document kept outside the database is read from the file whose path this call returns; a
    // file that cannot be opened is reported by name with 1632.
    QFile file(ADatabase.DOCUMENTS_ADCPrepareOLE(*loaded.Item, false));
    if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1632, {file.fileName()});
    data = file.readAll();
  }
  loaded.Map = TVClass_VORE_Map::CreateRoot();
  TVardokStream stream(data);
  loaded.Map->LoadVardokClassFromStream(stream);
  return loaded;
}

// Two gates in a fixed order. A map not released for the portal is refused even to a user its
// restrictions would admit. For a released map the user name counts only when restrictions exist
// and are enabled; without them the map is open to whatever name is passed, an empty one included.
bool Allowed(const TVClass_VORE_Map& AMap, const QString& AWebUserName) {
  const TVClass_VORE_MapSettings* settings = AMap.GetMapSettings();
  if (!settings->UseMapInPortalServer()) return false;
  const TVClass_UserRestrictions* restrictions = settings->GetUserRestrictions();
  return !restrictions || !restrictions->RestrictionsEnabled() || restrictions->GetWebUserAllowed(AWebUserName);
}

// The map for the web user; 10226 like a missing one when the user may not use it.
TLoadedMap LoadAllowedMap(TVClass_Database& ADatabase, const QString& AMapName, const QString& AWebUserName) {
  // The whole map has to be loaded before the check, since Allowed reads the settings inside it.
  TLoadedMap loaded = LoadMap(ADatabase, AMapName);
  if (!Allowed(*loaded.Map, AWebUserName)) throw EVardokError::CreateResFmt(10226, {AMapName});
  return loaded;
}

// The database's own definitions win when they know the type; otherwise the global ones are used
// if there are any. Without global ones the database's are returned as they are, so the result can
// be null or lack the type, and callers test for both.
const TVClass_ObjectTypeDefinitions* DefinitionsOf(TVClass_Database& ADatabase, const QString& AObjectType) {
  const TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  if ((!defs || !defs->HasObjectType(AObjectType)) && GlobalObjectTypeDefinitions()) return GlobalObjectTypeDefinitions();
  return defs;
}

// One row of the object table.
struct TMapObject {
  // INVID is kept plain here and encoded only when it is written to the layer. WKT ends up in the
  // destination system, while EPSG remains the system the row's coordinates were stored in.
  QString INVID, SHORTNAME, LONGNAME, OBJECTTYPE, ProjectGUID, WKT;
  qint32 EPSG = 0;
};

}  // namespace

// Gives false for a map the user may not use, but throws 10226 when no map has the name.
bool TDataHelperMaps::MapAllowedForWebUser(TVClass_Database& ADatabase, const QString& AMapName,
                                           const QString& AWebUserName) {
  return Allowed(*LoadMap(ADatabase, AMapName).Map, AWebUserName);
}

QString TDataHelperMaps::ProduceMapList(TVClass_Database& ADatabase, const TRequestParams& ARequestParams) {
  TVardokMemTable result(WorkGroup());
  // Created before the table test, so a database without document tables still answers a dataset
  // with both columns and no rows.
  result.CreateDataSet({{QStringLiteral("ID"), ftString, 255}, {QStringLiteral("Name"), ftString, 255}});
  if (ADatabase.HasDocumentTables()) {
    // The maps' data are loaded one by one through the document layer (they may be packed).
    const QString sql = QStringLiteral("SELECT VARDOKGUID, ADC_NAME FROM ") + PrefixTable(ADatabase, QStringLiteral("ADC_ADCDATA")) +
                        QStringLiteral(" WHERE ADC_TYPE = :P0");
    auto rows = ReadTable(ADatabase, sql, {QStringLiteral("VGM")});
    const QString user = ARequestParams.JWTUserName();
    for (qint32 r = 0; r < rows->RecordCount(); ++r) {
      // Value() reads the current record, so the position is set before the two columns are taken.
      rows->SetRecNo(r);
      const QString guid = rows->Value(0).toString();
      // The GUID is the ID column of the answer; a row without one could not be identified and is
      // skipped.
      if (guid.isEmpty()) continue;
      const QString name = rows->Value(1).toString();
      // The check finds the map by its name; the GUID is only passed on to the answer.
      if (MapAllowedForWebUser(ADatabase, name, user)) result.AppendRecord({guid, name});
    }
  }
  return BuildJSON(result);
}

std::unique_ptr<TVardokStream> TDataHelperMaps::GetMapThumb(TVClass_Database& ADatabase, const QString& AMapName,
                                                            const QString& AWebUserName) {
  // Declared first: the map keeps a pointer to it while it lives.
  TEGISViewer viewer;
  TLoadedMap loaded = LoadAllowedMap(ADatabase, AMapName, AWebUserName);
  TVClass_VORE_MapThumb* thumb = loaded.Map->GetMapSettings()->GetMapThumb();
  // Asked for before the size is tested, because a size of 0 is what sends the map to be drawn.
  thumb->PreviewImageNeeded();
  QImage image;
  if (thumb->ThumbImage()->Size() == 0) {
    // A map without stored preview is drawn from its layers in its start view, and the
    // picture becomes the loaded map's preview; a map with nothing to draw has none.
    loaded.Map->SetDatabase(&ADatabase);
    // Database and document are set before rendering, as ProducePortalMap does before it exports,
    // because the layers may have to read their objects from the database.
    loaded.Map->SetCurrentMapADC(loaded.Item.get());
    viewer.SetSize(kThumbSize, kThumbSize);
    loaded.Map->RenderMap(&viewer, nullptr, UseCompleteLoading);
    // The order matters: the layers are rendered into the viewer, the start view is set, and only
    // then is the picture taken.
    loaded.Map->ShowStartExtent();
    QImage snapshot(kThumbSize, kThumbSize, QImage::Format_ARGB32);
    // False means no picture came about, so the request ends with 1094 instead of an empty image.
    if (!thumb->GetCurrentMapSnapshot(snapshot)) throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
  }
  // Both ways meet here: the image comes from the thumb, whether it was stored or has just been
  // drawn.
  thumb->GetPreviewImage(image);
  QByteArray png;
  QBuffer buffer(&png);
  // The image is encoded straight into png in memory, so a preview needs no temporary file.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto stream = std::make_unique<TVardokStream>(png);
  stream->SetPosition(0);
  return stream;
}

QString TDataHelperMaps::ProducePortalMap(TVClass_Database& ADatabase, const QString& AMapName, const QString& ALayer,
                                          const QString& ATempFileName, const QStringList& AQueryParams,
                                          bool& ADoResultCaching, TVClass_WebCacheConfig& AWebCacheConfig,
                                          const QString& AWebUserName) {
  // A map the user may not use fails here, before anything is said about its layers.
  TLoadedMap loaded = LoadAllowedMap(ADatabase, AMapName, AWebUserName);
  loaded.Map->SetDatabase(&ADatabase);
  loaded.Map->SetCurrentMapADC(loaded.Item.get());
  // The whole map is exported without the temporary file, and the caller's cache settings stay
  // untouched.
  if (ALayer.isEmpty()) {
    ADoResultCaching = false;
    return loaded.Map->SaveToJSONExportString();
  }
  // A layer the map does not have is missing, not an empty layer.
  if (!loaded.Map->LayerForJSON(ALayer))
    throw EVardokError::CreateResFmt(3030, {QStringLiteral("layer %1 of the map %2").arg(ALayer, AMapName)});
  const TVClass_VORE_WebMapSettings* web = loaded.Map->GetMapSettings()->GetWebMapSettings();
  // The map's wish is reported even when its configuration is of another class; the two times are
  // then not copied and the caller's own values stand.
  ADoResultCaching = web->UseWebCache();
  if (ADoResultCaching)
    if (const auto* config = dynamic_cast<const TVClass_WebCacheConfig*>(web->GetWebCacheConfig())) {
      AWebCacheConfig.SetExpirationTime(config->ExpirationTime());
      AWebCacheConfig.SetRenewExpirationTime(config->RenewExpirationTime());
    }
  // The viewer lives for this request only; it does not own the map's layers.
  TEGISViewer viewer;
  return loaded.Map->LayerToJSON(ALayer, ATempFileName, AQueryParams, &viewer);
}

QString TDataHelperMaps::GetDatapoolObjects(TVClass_Database& ADatabase, const QString& ATempFileName,
                                            quint16 ACurrentCryptKey) {
  TGIS_LayerVector layer;
  // The layer, the points put into it and the export all name the same coordinate system; a change
  // to one has to be made to all three.
  layer.SetEPSG(kWGS84);
  GetObjectForMapsModule(ADatabase, kWGS84, layer, true, ACurrentCryptKey);
  // The export works on a copy of the name, and the text is read back from the name the caller
  // gave and later releases.
  QString file = ATempFileName;
  ExportGISLayerToFile(layer, gisExportJSON, file, kWGS84);
  // GeoJSON is UTF-8 by definition: read as such, names keep their letters.
  return StrLoadFromFileUTF8(ATempFileName);
}

// Works in three passes: the distinct object types, then the rows of each type that is shown as
// points, then the layer. A row counts only if it names its coordinate system, and its point is
// converted to ADestEPSG before it is collected. ACurrentCryptKey is used only with
// AUseNonGuessableIDs.
void TDataHelperMaps::GetObjectForMapsModule(TVClass_Database& ADatabase, qint32 ADestEPSG,
                                             TGIS_LayerVector& ADestLayer, bool AUseNonGuessableIDs,
                                             quint16 ACurrentCryptKey) {
  const QString registry = PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG"));
  // The types are gathered in a scope of their own, so that this cursor is closed before the next
  // ones are opened.
  QStringList types;
  {
    TVDORowCursor rows(*ADatabase.VDODatabase(), QStringLiteral("SELECT DISTINCT LOCTYPE FROM ") + registry);
    while (rows.Next()) types << rows.Value(0).toString();
  }
  std::vector<TMapObject> objects;
  TEGISFormatConverter converter;
  // Asking type by type lets a type with its own geometry be skipped without reading its rows. The
  // reads below go by column position, 6 being EPSG and 7 ProjectGUID, so the column order must
  // not change alone.
  const QString sql = QStringLiteral("SELECT INVID, SHORTNAME, LONGNAME, LOCTYPE, XCOORD, YCOORD, EPSG, ProjectGUID FROM ") +
                      registry + QStringLiteral(" WHERE LOCTYPE = :P0");
  for (const QString& type : types) {
    // Objects with a geometry table of their own are shown by their geometry, not here.
    const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, type.trimmed());
    // The definitions are asked with the trimmed type, while the query below binds the type as it
    // was read. A type stored as "AB  " is thus looked up as "AB" but still matches its own rows.
    if (defs && defs->FindObjectTypeDataStructure(type.trimmed(), kGeometryDataKind)) continue;
    TVDORowCursor rows(*ADatabase.VDODatabase(), sql, {type});
    while (rows.Next()) {
      const QVariant epsg = rows.Value(6);
      // Null and blank both mean that the coordinates belong to no known system; without this test
      // toInt() would turn them into 0 and the conversion would start from that.
      if (epsg.isNull() || epsg.toString().trimmed().isEmpty()) continue;
      TMapObject o;
      o.EPSG = epsg.toInt();
      o.INVID = rows.Value(0).toString();
      o.SHORTNAME = rows.Value(1).toString();
      o.LONGNAME = rows.Value(2).toString();
      o.OBJECTTYPE = rows.Value(3).toString().trimmed();
      o.ProjectGUID = rows.Value(7).toString();
      o.WKT = StrFormatWKTPoint(rows.Value(4).toDouble(), rows.Value(5).toDouble());
      // A point that could not be formatted is not converted; the object stays in the list with
      // its empty text.
      if (!o.WKT.isEmpty()) o.WKT = converter.CoordConvertGeometry(o.WKT, o.EPSG, ADestEPSG);
      objects.push_back(std::move(o));
    }
  }
  // The field's name tells the two uses apart: "ObjectID" holds an encoded id, "INVID" a plain
  // one. The same name is used again for setting the values.
  const QString idField = AUseNonGuessableIDs ? QStringLiteral("ObjectID") : QStringLiteral("INVID");
  ADestLayer.AddField(idField, AUseNonGuessableIDs ? WebObjectIDFieldSize : 32);
  ADestLayer.AddField(QStringLiteral("SHORTNAME"), 255);
  ADestLayer.AddField(QStringLiteral("LONGNAME"), 255);
  ADestLayer.AddField(QStringLiteral("OBJECTTYPE"), 8);
  ADestLayer.AddField(QStringLiteral("ProjectGUID"), 38);
  for (const TMapObject& o : objects) {
    const qint32 shape = ADestLayer.AddShapeFromWKT(o.WKT);
    // A negative index means the layer took no shape from the text, so there is nothing to set
    // fields on and the object is left out.
    if (shape < 0) continue;
    ADestLayer.SetFieldValue(shape, idField, AUseNonGuessableIDs ? EncodeWebObjectID(o.INVID, ACurrentCryptKey) : o.INVID);
    ADestLayer.SetFieldValue(shape, QStringLiteral("SHORTNAME"), o.SHORTNAME);
    ADestLayer.SetFieldValue(shape, QStringLiteral("LONGNAME"), o.LONGNAME);
    ADestLayer.SetFieldValue(shape, QStringLiteral("OBJECTTYPE"), o.OBJECTTYPE);
    ADestLayer.SetFieldValue(shape, QStringLiteral("ProjectGUID"), o.ProjectGUID);
  }
}

namespace {

// The data-pool layers of maps read the objects of their database through the object
// table of the map module (plain object ids).
const bool kDatapoolObjectSourceInstalled = [] {
  // The constant exists for its initializer, which installs the source without a call from
  // elsewhere. The key is 0 because plain ids never use it.
  SetDatapoolObjectSource([](TVClass_Database& ADatabase, qint32 AEPSG, TGIS_LayerVector& ALayer) {
    TDataHelperMaps::GetObjectForMapsModule(ADatabase, AEPSG, ALayer, false, 0);
  });
  return true;
}();

}  // namespace

// A new database holds one map for the portal: its data-pool layer, so every located
// object of the pool is on it, in the installation's coordinate system. It is stored
// without a preview, which GetMapThumb then draws from the objects there are.
void InstallDefaultMapForNewDatabases() {
  // Only registers the function; the map is built and filed when it is called with a new database.
  SetNewDatabaseContent([](TVClass_Database& ADatabase) {
    auto map = TVClass_VORE_Map::CreateRoot();
    TVClass_VORE_MapSettings* settings = map->GetMapSettings();
    // Without this flag Allowed would refuse the map to every web user, and it would be missing
    // from the map list.
    settings->SetUseMapInPortalServer(true);
    settings->SetEPSGCode(quint32(DefaultCoordinateSystemEPSG));
    auto* pool = map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerVardokDatapool>();
    pool->SetDisplayName(QLatin1String(DefaultMapName));
    // The document's name is what requests find the map by; the layer's display name is merely set
    // to the same text.
    FileMapDocument(ADatabase, QLatin1String(DefaultMapName), *map);
  });
}

void FileMapDocument(TVClass_Database& ADatabase, const QString& AName, TVClass_VORE_Map& AMap) {
  TVardokStream stream;
  AMap.SaveVardokClassToStream(stream);
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(AName);
  // ProduceMapList selects documents by this type, so a map filed under another one would not be
  // listed.
  item->SetADC_TYPE(QStringLiteral("VGM"));
  // Both links are constants: the map is tied to no particular project or object.
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  item->SetData(stream.Data());
  // Size and data are taken from the same stream, so the two agree.
  item->SetADC_SIZE(qint32(stream.Data().size()));
  ADatabase.DOCUMENTS_AddDocument(*item, true);
}

// ---- the dispatcher's map requests --------------------------------------------------------

namespace {

// Turns an empty map name into 10358 naming the parameter, before any document is looked up.
QString RequiredMapName(const TRequestParams& ARequestParams) {
  const QString name = ARequestParams.MapName();
  if (name.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("MapName")});
  return name;
}

}  // namespace

QString THTTP_DataHelper::ProduceMapList(const TRequestParams& ARequestParams) {
  return TDataHelperMaps::ProduceMapList(GetRequestDatabase(ARequestParams), ARequestParams);
}

QString THTTP_DataHelper::ProduceMapResult(const TRequestParams& ARequestParams, const QString& ATempFileName,
                                           bool& ADoResultCaching, TVClass_WebCacheConfig& AWebCacheConfig) {
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  return TDataHelperMaps::ProducePortalMap(db, RequiredMapName(ARequestParams), ARequestParams.Layer(), ATempFileName,
                                           ARequestParams.VardokQueryParams(), ADoResultCaching, AWebCacheConfig,
                                           ARequestParams.JWTUserName());
}

std::unique_ptr<TVardokStream> THTTP_DataHelper::ProduceMapThumb(const TRequestParams& ARequestParams) {
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  return TDataHelperMaps::GetMapThumb(db, RequiredMapName(ARequestParams), ARequestParams.JWTUserName());
}

// Needs no map name, since no map document is read; the ids are encoded with the dispatcher's
// current key.
QString THTTP_DataHelper::ProduceAutoMap(const TRequestParams& ARequestParams, const QString& ATempFileName) {
  return TDataHelperMaps::GetDatapoolObjects(GetRequestDatabase(ARequestParams), ATempFileName, FCurrentCryptKey);
}

// ---- the worker's map answers -------------------------------------------------------------

bool ProduceMapAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                      THTTP_DataHelper& ADispatcher) {
  // Returns before the worker is touched, so that the caller can offer other request types
  // elsewhere.
  if (AType != hrt_GetMap && AType != hrt_GetMaps && AType != hrt_GetMapThumb && AType != hrt_GetAutoMap) return false;
  auto* params = dynamic_cast<TRequestParams*>(&AWorker.GetRequestParams());
  if (!params) throw EVardokError::CreateRes(8159, EC_WebService_URL_Error);
  TVardokWebResponse& response = AWorker.Response();
  const QString json = QStringLiteral("application/json; charset=utf-8");
  // The temporary file goes back to the request manager also when the answer fails.
  QString tempFile;
  // Captures tempFile by reference and therefore sees the name a case assigns later; while it is
  // empty there is nothing to give back.
  auto release = [&] {
    if (!tempFile.isEmpty() && AWorker.FOnUnRegisterTempFile) AWorker.FOnUnRegisterTempFile(tempFile);
  };
  try {
    switch (AType) {
      case hrt_GetMap: {
        AWorker.CheckWebSiteInfo();
        auto config = TVClass_WebCacheConfig::CreateRoot();
        // Only a layer's export uses the file; for the whole map the name stays empty and
        // release() does nothing.
        if (!params->Layer().isEmpty()) tempFile = AWorker.CreateTempFileName(QStringLiteral(".json"));
        bool doCaching = false;
        const QString content = ADispatcher.ProduceMapResult(*params, tempFile, doCaching, *config);
        // Set after the result, because ProduceMapResult fills in both the wish and the times.
        AWorker.CacheOption() = {doCaching, qint32(config->ExpirationTime()), config->RenewExpirationTime()};
        // The options are attached to the file before release() hands it back, and only for a
        // layer result that is to be cached.
        if (doCaching && !tempFile.isEmpty() && AWorker.FOnTempFileCacheOptions)
          AWorker.FOnTempFileCacheOptions(tempFile, AWorker.CacheOption());
        response.SetContentType(json);
        response.SetContentText(content);
        break;
      }
      case hrt_GetMaps:
        AWorker.CheckWebSiteInfo();
        response.SetContentType(json);
        response.SetContentText(ADispatcher.ProduceMapList(*params));
        break;
      case hrt_GetMapThumb:
        response.SetContentType(QStringLiteral("image/png"));
        // The returned stream is a temporary that lives until the end of this statement, long
        // enough for its data to be taken.
        response.SetContent(ADispatcher.ProduceMapThumb(*params)->Data());
        break;
      // Only hrt_GetAutoMap can arrive here; a type added to the test at the top without a case of
      // its own would be answered as an automatic map.
      default:
        tempFile = AWorker.CreateTempFileName(QStringLiteral(".json"));
        response.SetContentType(json);
        response.SetContentText(ADispatcher.ProduceAutoMap(*params, tempFile));
        break;
    }
  } catch (...) {
    release();
    throw;
  }
  // The answer's text was read from the file before this point, so the file is no longer needed.
  release();
  response.SetStatusCode(200);
  return true;
}
