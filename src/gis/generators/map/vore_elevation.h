#pragma once
// Terrain heights of an area from 5-degree SRTM tiles: the tiles that meet the area are
// found in a tile index, the missing ones downloaded (a zip archive per tile) into a cache
// folder on a pool thread, then shown cut to the area with one colour range over all
// tiles, and written as grid files (one per tile).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "gis/generators/map/vore_generator_abstract.h"

class TGIS_LayerPixel;

// One tile of the work extent.
struct TSRTMTile {
  QString Name;           // "srtm_XX_YY"
  qint64 Size = 0;        // bytes of its download as the index lists them
  TGIS_LayerPixel* Layer = nullptr;  // its layer in the preview, nil until loaded
  bool TileOK = false;    // its file is in the cache folder
};

// ---- Tile index and archives ----
// Whether the text follows the tile naming rule ("srtm_" column 01..72 "_" row 01..24).
bool IsSRTMTileName(const QString& AName);
// The name of the tile whose 5-degree square has the north-west corner.
QString SRTMTileName(qint32 AWestLongitude, qint32 ANorthLatitude);
// The tile index as a GeoJSON feature collection in WGS 84 ("name", "size"): the archive's
// first entry when an index archive is set, else every square the naming rule allows.
QByteArray SRTMTileIndexGeoJSON();
// The index archive (a zip whose first entry is the GeoJSON index); empty: the built-in.
void SetSRTMTileIndexArchive(const QByteArray& AZipArchive);
// The uncompressed first entry of a zip archive; raises for bad archives and entries
// larger than AMaxBytes.
QByteArray ReadFirstZipEntry(const QByteArray& AZipArchive, qint64 AMaxBytes);
// Unpacks from the tile's archive only the entry named "<name>.tif" (in any folder of the
// archive, any case) into AFolder as "<name>.tif", whole or not at all; the error text,
// empty on success.
QString UnpackSRTMTileArchive(const QString& AZipFile, const QString& ATileName, const QString& AFolder);
// The download endpoint of the tiles (archives under "/data/<name>.zip"); empty: none.
QString SRTMDownloadURL();
void SetSRTMDownloadURL(const QString& AURL);

class TVClass_VORE_Elevation : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_Elevation, TVClass_VORE_GeneratorAbstract)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_Elevation)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 448; }

  // The folder with a trailing delimiter, the path macro expanded; empty: the
  // configuration's SRTM cache folder.
  QString SRTMCacheFolder() const;
  void SetSRTMCacheFolder(const QString& V) { SetPVPathString(1, V); }
  QString SRTMCacheFolderHint() const { return GetPVString(1); }
  qint32 TileCount() const { return qint32(FTileList.size()); }
  const QList<std::shared_ptr<TSRTMTile>>& TileList() const { return FTileList; }
  TGIS_Extent CurrentWorkExtent() const { return FCurrentWorkExtent; }
  // The height range of the last run over all its tiles.
  double MinVal() const { return FMinVal; }
  double MaxVal() const { return FMaxVal; }
  QStringList ErrorMessages() const { return FErrorMessages; }

  void MapPreview_InitByMap(TVClass_VORE_Map* ASourceMap) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  bool CanSaveData() override;
  // One file per loaded tile: with one tile AFileName, with several the name with
  // "_<tile name>" before the extension.
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  QString GetDisplaySettings() override;
  QString GetFinishedMessage() override;
  void Execute() override;
  void DoResizeUI() override { RenderMapPicture(); }

 private:
  void LoadTileIndex();
  void RenderMapPicture();
  void CompleteRun(const QList<bool>& ATileOK, const QStringList& AErrors);

  QList<std::shared_ptr<TSRTMTile>> FTileList;
  TGIS_Extent FCurrentWorkExtent;
  double FMinVal = 0, FMaxVal = 0;
  bool FExecuted = false;
  QStringList FErrorMessages;
};
