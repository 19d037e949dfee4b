/*
 * Finds the tiles under the preview's visible extent, fetches the missing ones and shows them with
 * a common colour ramp. MapPreview_UpdateSources loads the tile index into the preview, and
 * Execute picks its tiles from that layer, so it has to run first. Execute fills FTileList and
 * FCurrentWorkExtent, then hands plain copies to a pool task that downloads and unpacks.
 * CompleteRun takes the task's results, one per tile in list order, loads the layers and sets the
 * range. Saving, suggested names and messages then read the state it left. The index archive and
 * the download address are shared by all generators and guarded by one mutex.
 */
#include "gis/generators/map/vore_elevation.h"

#include <gdal.h>
#include <unzip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_web_fetch.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

// Property 1 has to stay the cache folder: InitProperties creates it under this number and
// SRTMCacheFolder reads it by the same one.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Elevation, TVClass_VORE_GeneratorAbstract, 1390,
                       {1, "SRTMCacheFolder", "TV_PropertyString"})

namespace {

// The index layer is found again by this name, both to avoid loading it twice and to pick the
// tiles in Execute.
const QString kInfoLayer = QStringLiteral("SRTMInfoLayer");
constexpr double kNoHeight = -99999;
// Each tile polygon of the index overlaps its neighbours by this much.
constexpr double kTileMargin = 0.0004167;
// Larger entries are refused: a real index or tile is far smaller.
constexpr qint64 kMaxIndexBytes = 64ll << 20;
constexpr qint64 kMaxTileBytes = 1ll << 30;
constexpr quint32 kRampStartColor = 0xE6375F90;
constexpr quint32 kRampMiddleColor = 0xE6FFFA64;
constexpr quint32 kRampEndColor = 0xE6B4321E;

// Settings shared by the whole process. Lock guards both values, so every access here takes it
// first and copies out or assigns while holding it.
struct TSRTMConfig {
  QMutex Lock;
  QByteArray IndexArchive;
  QString DownloadURL;
};
TSRTMConfig& Config() {
  static TSRTMConfig config;
  return config;
}

// Closes a minizip handle on every way out.
struct TUnzip {
  // Stays null when the archive could not be opened; the callers test it, and the destructor then
  // has nothing to close.
  unzFile F = nullptr;
  ~TUnzip() {
    if (F) unzClose(F);
  }
};

// Reads the current entry into the sink (chunk by chunk), at most AMaxBytes; false on
// a damaged entry, a larger one or a sink that fails.
template <typename TSink>
bool ReadCurrentEntry(unzFile AFile, qint64 AMaxBytes, TSink&& ASink) {
  // Works on the entry the caller has moved to with unzGoToFirstFile or unzGoToNextFile.
  if (unzOpenCurrentFile(AFile) != UNZ_OK) return false;
  std::vector<char> buffer(1 << 16);
  qint64 total = 0;
  bool ok = true;
  for (;;) {
    const int got = unzReadCurrentFile(AFile, buffer.data(), unsigned(buffer.size()));
    // minizip returns a negative code for an error and 0 at the end of the entry, so the two need
    // separate exits.
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    total += got;
    // The bytes really unpacked are counted, not the size the archive states, and the limit is
    // tested before the sink gets the chunk. The sink therefore never receives more than
    // AMaxBytes.
    if (total > AMaxBytes || !ASink(buffer.data(), got)) {
      ok = false;
      break;
    }
  }
  // A CRC mismatch shows up when the entry is closed.
  if (unzCloseCurrentFile(AFile) != UNZ_OK) ok = false;
  return ok;
}

// The height range of the cells of the tile within the extent (degrees), cells of
// -99999 and the file's no-data value left out; false when no cell counts.
bool HeightRange(const QString& APath, const TGIS_Extent& AExtent, double& AMin, double& AMax) {
  GISPrepareGDAL();
  GDALDatasetH dataset = GISOpenLocalRaster(APath);
  if (!dataset) return false;
  double t[6];
  bool found = false;
  // Only grids without rotation are read: with t[2] and t[4] at 0 a column depends on x alone and
  // a row on y alone. t[1] and t[5] are divisors below, so they must not be 0.
  if (GDALGetGeoTransform(dataset, t) == CE_None && t[2] == 0 && t[4] == 0 && t[1] != 0 && t[5] != 0) {
    const qint32 columns = GDALGetRasterXSize(dataset), rows = GDALGetRasterYSize(dataset);
    // The cells whose centres lie in the extent.
    auto first = [](double AStart, double ASize, double AEdge) { return qint32(std::ceil((AEdge - AStart) / ASize - 0.5)); };
    // The sign of the cell size decides which edge of the extent comes first. Example: cells of
    // size 1 from 0 and an extent of 2.2 to 5.0 give ceil(2.2 - 0.5) = 2 and floor(5.0 - 0.5) = 4,
    // the cells with centres 2.5 to 4.5. The limits 0 and columns - 1 keep the window inside the
    // raster.
    qint32 c0 = std::max(0, first(t[0], t[1], t[1] > 0 ? AExtent.XMin : AExtent.XMax));
    qint32 c1 = std::min(columns - 1, qint32(std::floor(((t[1] > 0 ? AExtent.XMax : AExtent.XMin) - t[0]) / t[1] - 0.5)));
    qint32 r0 = std::max(0, first(t[3], t[5], t[5] < 0 ? AExtent.YMax : AExtent.YMin));
    qint32 r1 = std::min(rows - 1, qint32(std::floor(((t[5] < 0 ? AExtent.YMin : AExtent.YMax) - t[3]) / t[5] - 0.5)));
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    int hasNoData = 0;
    const double noData = band ? GDALGetRasterNoDataValue(band, &hasNoData) : 0;
    // An extent beside the tile, or one too small to hold a cell centre, leaves the first index
    // above the last. The test also keeps the buffer size below from being computed from a
    // negative count.
    if (band && c0 <= c1 && r0 <= r1) {
      std::vector<double> line(size_t(c1 - c0 + 1));
      for (qint32 r = r0; r <= r1; ++r) {
        if (GDALRasterIO(band, GF_Read, c0, r, c1 - c0 + 1, 1, line.data(), c1 - c0 + 1, 1, GDT_Float64, 0, 0) != CE_None)
          break;
        for (double v : line) {
          // NaN needs its own test, because it compares unequal to everything, even to a no-data
          // value that is NaN itself.
          if (v == kNoHeight || (hasNoData && v == noData) || std::isnan(v)) continue;
          // The first counted cell sets both limits, so what the caller passed in has no
          // influence. Without a counted cell AMin and AMax stay untouched.
          if (!found) AMin = AMax = v;
          AMin = std::min(AMin, v);
          AMax = std::max(AMax, v);
          found = true;
        }
      }
    }
  }
  // The paths after a successful open all come through here; a return from inside the loops would
  // leave the dataset open.
  GDALClose(dataset);
  return found;
}

// Extents that do not meet give a minimum above the maximum; this is not tested here.
TGIS_Extent Intersection(const TGIS_Extent& A, const TGIS_Extent& B) {
  return TGIS_Extent{std::max(A.XMin, B.XMin), std::max(A.YMin, B.YMin), std::min(A.XMax, B.XMax),
                     std::min(A.YMax, B.YMax)};
}

}  // namespace

// ---- Tile index and archives --------------------------------------------------------------------

bool IsSRTMTileName(const QString& AName) {
  static const QRegularExpression rule(QStringLiteral("^srtm_(\\d\\d)_(\\d\\d)$"));
  const QRegularExpressionMatch m = rule.match(AName);
  if (!m.hasMatch()) return false;
  const int column = m.captured(1).toInt(), row = m.captured(2).toInt();
  // The pattern alone would also accept numbers outside the grid, such as srtm_73_01 or
  // srtm_00_05.
  return column >= 1 && column <= 72 && row >= 1 && row <= 24;
}

// Columns count eastwards from -180 and rows southwards from 60, both starting at 1. Example: west
// 5, north 50 gives 185 / 5 + 1 = 38 and 10 / 5 + 1 = 3, so srtm_38_03. The integer divisions
// expect corners on multiples of 5.
QString SRTMTileName(qint32 AWestLongitude, qint32 ANorthLatitude) {
  return QStringLiteral("srtm_%1_%2")
      .arg((AWestLongitude + 180) / 5 + 1, 2, 10, QLatin1Char('0'))
      .arg((60 - ANorthLatitude) / 5 + 1, 2, 10, QLatin1Char('0'));
}

QByteArray SRTMTileIndexGeoJSON() {
  QByteArray archive;
  {
    // The lock is held only for the copy, so unpacking the archive does not block other users of
    // the settings.
    QMutexLocker lock(&Config().Lock);
    archive = Config().IndexArchive;
  }
  if (!archive.isEmpty()) return ReadFirstZipEntry(archive, kMaxIndexBytes);
  // Every square the naming rule allows, west to east, north to south.
  QJsonArray features;
  // 24 rows from 60 down to -55 and 72 columns from -180 to 175 give 1728 squares, the same limits
  // IsSRTMTileName checks.
  for (qint32 north = 60; north > -60; north -= 5)
    for (qint32 west = -180; west < 180; west += 5) {
      // Example: the square from 5 to 10 degrees becomes 4.9995833 to 10.0004167.
      const double x0 = west - kTileMargin, x1 = west + 5 + kTileMargin;
      const double y0 = north - 5 - kTileMargin, y1 = north + kTileMargin;
      // GeoJSON wants a closed ring, so the first corner is repeated at the end.
      const QJsonArray ring{QJsonArray{x0, y0}, QJsonArray{x1, y0}, QJsonArray{x1, y1}, QJsonArray{x0, y1},
                            QJsonArray{x0, y0}};
      // Braces around one array copy it under some compilers: the polygon's list of rings is
      // made by appending.
      QJsonArray rings;
      rings.append(ring);
      features.append(QJsonObject{
          {QStringLiteral("type"), QStringLiteral("Feature")},
          {QStringLiteral("properties"),
           QJsonObject{{QStringLiteral("name"), SRTMTileName(west, north)}, {QStringLiteral("size"), 0}}},
          {QStringLiteral("geometry"),
           QJsonObject{{QStringLiteral("type"), QStringLiteral("Polygon")}, {QStringLiteral("coordinates"), rings}}}});
    }
  return QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                                   {QStringLiteral("features"), features}})
      .toJson(QJsonDocument::Compact);
}

// A preview that already holds its index layer keeps it, since MapPreview_UpdateSources loads the
// index only when that layer is absent.
void SetSRTMTileIndexArchive(const QByteArray& AZipArchive) {
  QMutexLocker lock(&Config().Lock);
  Config().IndexArchive = AZipArchive;
}

QByteArray ReadFirstZipEntry(const QByteArray& AZipArchive, qint64 AMaxBytes) {
  // minizip reads files: the archive goes through a private temporary one.
  QTemporaryFile file;
  // The flush matters because minizip opens the file by name with its own handle and would miss
  // bytes still in Qt's buffer.
  if (!file.open() || file.write(AZipArchive) != AZipArchive.size() || !file.flush())
    GISRaise(QStringLiteral("The archive cannot be written to a temporary file."));
  // Declared after the temporary file, so it is destroyed first: the archive is closed before its
  // file is removed.
  TUnzip zip{unzOpen64(QFile::encodeName(file.fileName()).constData())};
  if (!zip.F || unzGoToFirstFile(zip.F) != UNZ_OK) GISRaise(QStringLiteral("The archive cannot be read."));
  QByteArray content;
  if (!ReadCurrentEntry(zip.F, AMaxBytes, [&content](const char* AData, int ASize) {
        content.append(AData, ASize);
        return true;
      }))
    GISRaise(QStringLiteral("The first entry of the archive cannot be read."));
  return content;
}

QString UnpackSRTMTileArchive(const QString& AZipFile, const QString& ATileName, const QString& AFolder) {
  // The name becomes part of a path in AFolder, so it is checked before anything is opened.
  if (!IsSRTMTileName(ATileName)) return QStringLiteral("%1 is no SRTM tile name.").arg(ATileName);
  const QString wanted = ATileName + QStringLiteral(".tif");
  TUnzip zip{unzOpen64(QFile::encodeName(AZipFile).constData())};
  if (!zip.F) return QStringLiteral("The archive of %1 cannot be read.").arg(ATileName);
  // The loop ends at the first entry that matches; running out of entries, or an error while
  // stepping, leads to the text after the loop.
  for (int step = unzGoToFirstFile(zip.F); step == UNZ_OK; step = unzGoToNextFile(zip.F)) {
    char name[1024];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.F, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    // Only the entry's own name counts: folders in the archive never reach the disk.
    const QString entry = QString::fromUtf8(name).section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (entry.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    // QSaveFile writes beside the target and renames on commit. Execute takes an existing .tif as
    // a cached tile, so a half-written one under the final name would be used in every later run.
    QSaveFile out(QDir(AFolder).filePath(wanted));
    if (!out.open(QIODevice::WriteOnly)) return QStringLiteral("The file %1 cannot be written.").arg(out.fileName());
    if (!ReadCurrentEntry(zip.F, kMaxTileBytes,
                          [&out](const char* AData, int ASize) { return out.write(AData, ASize) == ASize; })) {
      out.cancelWriting();
      return QStringLiteral("The archive of %1 is damaged.").arg(ATileName);
    }
    if (!out.commit()) return QStringLiteral("The file %1 cannot be written.").arg(out.fileName());
    return QString();
  }
  return QStringLiteral("The archive of %1 holds no %2.").arg(ATileName, wanted);
}

QString SRTMDownloadURL() {
  QMutexLocker lock(&Config().Lock);
  return Config().DownloadURL;
}

void SetSRTMDownloadURL(const QString& AURL) {
  QMutexLocker lock(&Config().Lock);
  // Only surrounding blanks are removed here; a trailing slash is dealt with where Execute builds
  // the address.
  Config().DownloadURL = AURL.trimmed();
}

// ---- The generator ------------------------------------------------------------------------------

void TVClass_VORE_Elevation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_VORE_Elevation::GetUserClassName() const { return GetMsgText(8428); }

QString TVClass_VORE_Elevation::SRTMCacheFolder() const {
  // The stored text is tested, but the returned path comes from GetPVPathString, which expands it.
  // Without a configuration the result is empty, which CanExecuteHint and Execute treat as no
  // folder.
  if (GetPVString(1).isEmpty())
    return VardokConfig && VardokConfig->ConfigSystem() ? VardokConfig->ConfigSystem()->SRTMCacheFolder() : QString();
  return IncludeTrailingPathDelimiter(GetPVPathString(1));
}

void TVClass_VORE_Elevation::MapPreview_InitByMap(TVClass_VORE_Map* ASourceMap) {
  inherited::MapPreview_InitByMap(ASourceMap);
  if (!ASourceMap || !PreviewGIS) return;
  PreviewGIS->SetEPSG(4326);
  // Only a starting value: Execute replaces it with what the preview shows at that moment, so
  // panning or zooming before the run changes the area.
  FCurrentWorkExtent = MapMouseRectInPreview();
}

void TVClass_VORE_Elevation::LoadTileIndex() {
  // Reading and styling happen on a layer the viewer does not know yet; the lock is taken only to
  // add it.
  std::unique_ptr<TGIS_LayerVector> index = ReadGISVectorLayer(SRTMTileIndexGeoJSON(), kInfoLayer);
  if (!index) GISRaise(QStringLiteral("The SRTM tile index cannot be read."));
  index->Name = kInfoLayer;
  index->Caption = kInfoLayer;
  index->Transparency = 50;
  index->SetEPSG(4326);
  TGIS_LayerParams& params = index->ParamsList;
  params.SetValue(QStringLiteral("Area.Pattern"), QStringLiteral("Clear"));
  params.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF800000);
  params.SetColor(QStringLiteral("Line.Color"), 0xFF800000);
  TEGISViewerLock lock(PreviewGIS);
  AddPreviewLayer(std::move(index));
}

void TVClass_VORE_Elevation::RenderMapPicture() {
  // Also called on every resize through DoResizeUI, possibly before there is an image or a map
  // view.
  if (!MapImage || MapImage->isNull() || !ParentMap || !ParentMap->GISView()) return;
  MapImage->fill(Qt::white);
  RenderMapExtentToBitmap(*ParentMap->GISView(), ParentMap->MouseSelRect.MapRect, *MapImage, false);
}

void TVClass_VORE_Elevation::MapPreview_UpdateSources() {
  if (!PreviewGIS) return;
  // The index is loaded once per preview; later calls only reset the view and the map picture.
  if (!PreviewLayer(kInfoLayer)) LoadTileIndex();
  PreviewGIS->SetVisibleExtent(FCurrentWorkExtent);
  RenderMapPicture();
  PreviewGIS->InvalidateWholeMap();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// An empty text means the run may start. The folder is tested first, so its message wins over the
// one for a run already done.
QString TVClass_VORE_Elevation::CanExecuteHint() {
  const QString folder = SRTMCacheFolder();
  if (folder.isEmpty() || !QDir(folder).exists()) return GetMsgTextFmt(8212, {folder});
  if (FExecuted) return GetMsgText(10314);
  return QString();
}

void TVClass_VORE_Elevation::Execute() {
  FErrorMessages.clear();
  const QString folder = SRTMCacheFolder();
  // The folder is tested again because Execute does not rely on CanExecuteHint having been asked;
  // it then returns without a message and without calling OnDone.
  if (!PreviewGIS || Running() || folder.isEmpty() || !QDir(folder).exists()) return;
  SetRunning(true);
  if (auto* index = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kInfoLayer))) {
    FTileList.clear();
    FCurrentWorkExtent = PreviewGIS->VisibleExtent();
    // The index is searched in its own coordinate system, so the extent is converted when both
    // systems are known and differ. The converted extent is also the one the tiles are cut to
    // later.
    if (PreviewGIS->EPSG() > 0 && index->EPSG() > 0 && PreviewGIS->EPSG() != index->EPSG())
      FCurrentWorkExtent = TGIS_Transformations::Extent(PreviewGIS->EPSG(), index->EPSG(), FCurrentWorkExtent);
    const qint32 nameField = index->FindField(QStringLiteral("Name"));
    const qint32 sizeField = index->FindField(QStringLiteral("Size"));
    for (qint32 shape : index->Loop(FCurrentWorkExtent)) {
      // Shared pointers keep a tile's address stable while the list grows or is copied.
      auto tile = std::make_shared<TSRTMTile>();
      tile->Name = nameField >= 0 ? index->FieldValue(shape, nameField).trimmed() : QString();
      tile->Size = sizeField >= 0 ? index->FieldValue(shape, sizeField).toLongLong() : 0;
      // The name becomes a file and an address: only names of the naming rule are used.
      if (IsSRTMTileName(tile->Name)) FTileList.append(tile);
    }
  }
  // From here on the task gets copies only. It touches no member of the generator, so FTileList
  // needs no lock while tiles are being downloaded.
  QStringList names;
  for (const auto& tile : FTileList) names << tile->Name;
  struct TRun {
    // One entry per name in the order of names; CompleteRun matches them to FTileList by index.
    QList<bool> TileOK;
    QStringList Errors;
  };
  auto run = std::make_shared<TRun>();
  const QString url = SRTMDownloadURL();
  const TGIS_BusyEvent busy = OnBusyEvent;
  StartTask(
      [run, names, folder, url, busy]() {
        bool abort = false;
        for (const QString& name : names) {
          const QString tif = QDir(folder).filePath(name + QStringLiteral(".tif"));
          // Tiles in the cache cost no download. After an abort the loop goes on without fetching,
          // so that each remaining name still gets its TileOK entry.
          if (!QFileInfo::exists(tif) && !abort) {
            if (url.isEmpty()) {
              run->Errors << QStringLiteral("No download address for SRTM tiles is set.");
            } else {
              const QString archive = QDir(folder).filePath(name + QStringLiteral(".zip"));
              // One trailing slash of the address is dropped so that "/data/" does not follow a
              // second one. The progress function runs during the download, and returning false
              // from it stops the transfer.
              QString error = GISWebDownload(
                  (url.endsWith(u'/') ? url.chopped(1) : url) + QStringLiteral("/data/") + name + QStringLiteral(".zip"),
                  archive, [&busy, &abort](qint64 APos, qint64 AEnd) {
                    // The event takes 32-bit numbers, so larger positions are held at INT_MAX
                    // instead of wrapping to negative values.
                    if (busy) busy(qint32(std::min<qint64>(APos, INT_MAX)), qint32(std::min<qint64>(AEnd, INT_MAX)), abort);
                    return !abort;
                  });
              if (busy) {
                // The closing call gets its own flag: what the handler sets here does not abort
                // the remaining tiles.
                bool ignored = false;
                busy(-1, 0, ignored);
              }
              // Unpacking is tried only after a complete download, while the archive is removed in
              // either case, so the cache folder keeps only the .tif files.
              if (error.isEmpty()) error = UnpackSRTMTileArchive(archive, name, folder);
              QFile::remove(archive);
              if (!error.isEmpty()) run->Errors << error;
            }
          }
          // The file on disk decides, whether it was cached before or has just been unpacked.
          run->TileOK << QFileInfo::exists(tif);
        }
      },
      [this, run]() { CompleteRun(run->TileOK, run->Errors); });
}

void TVClass_VORE_Elevation::CompleteRun(const QList<bool>& ATileOK, const QStringList& AErrors) {
  FErrorMessages = AErrors;
  const QString folder = SRTMCacheFolder();
  {
    TEGISViewerLock lock(PreviewGIS);
    for (qint32 i = 0; i < FTileList.size(); ++i) {
      TSRTMTile& tile = *FTileList[i];
      // A tile without a result counts as missing.
      tile.TileOK = i < ATileOK.size() && ATileOK[i];
      tile.Layer = nullptr;
      if (!tile.TileOK) continue;
      // Layers are looked up by tile name, so one left under the same name has to go before the
      // new one is added.
      DeletePreviewLayer(tile.Name);
      const QString tif = QDir(folder).filePath(tile.Name + QStringLiteral(".tif"));
      try {
        // The unique_ptr frees the layer when Open raises; after AddPreviewLayer the preview owns
        // it and tile.Layer is only a borrowed pointer.
        auto layer = std::make_unique<TGIS_LayerPixel>();
        layer->Open(tif);
        layer->Name = tile.Name;
        layer->Caption = tile.Name;
        if (layer->EPSG() == 0) layer->SetEPSG(4326);
        // The tile shows only the work extent, the area its range is taken from.
        const TGIS_Extent& e = FCurrentWorkExtent;
        // The work extent is in degrees, so its corners are converted one by one when the raster
        // uses another system.
        QPolygonF cut{QPointF(e.XMin, e.YMin), QPointF(e.XMax, e.YMin), QPointF(e.XMax, e.YMax), QPointF(e.XMin, e.YMax)};
        if (layer->EPSG() != 4326)
          for (QPointF& corner : cut) {
            double x = corner.x(), y = corner.y();
            TGIS_Transformations::Point(4326, layer->EPSG(), x, y);
            corner = QPointF(x, y);
          }
        layer->CuttingPolygon = cut;
        tile.Layer = layer.get();
        AddPreviewLayer(std::move(layer));
      } catch (const std::exception& e) {
        // A cached file that is no raster counts as not there.
        tile.TileOK = false;
        // The added text makes GetFinishedMessage report the missing tiles instead of success.
        FErrorMessages << QString::fromUtf8(e.what());
      }
    }
  }
  // One range over the work extent's cells of all tiles.
  bool any = false;
  // Both stay 0 when no tile has a counted cell in the extent, and the ramp range is then 0 too.
  FMinVal = 0;
  FMaxVal = 0;
  for (const auto& tile : FTileList) {
    double lo = 0, hi = 0;
    if (!tile->Layer || !HeightRange(tile->Layer->Path(), FCurrentWorkExtent, lo, hi)) continue;
    // The first tile with a range sets the limits, so the 0 from above never enters them. Example:
    // 120 to 480 and 90 to 300 give 90 to 480.
    FMinVal = any ? std::min(FMinVal, lo) : lo;
    FMaxVal = any ? std::max(FMaxVal, hi) : hi;
    any = true;
  }
  // A common range makes a colour mean the same height in neighbouring tiles. With 90 to 480 the
  // range is 390, the ramp step about 3.05 and the legend step 39.
  const double range = FMaxVal - FMinVal;
  for (const auto& tile : FTileList) {
    if (!tile->Layer) continue;
    TGIS_LayerParams& params = tile->Layer->ParamsList;
    params.SetColor(QStringLiteral("Pixel.Ramp.StartColor"), kRampStartColor);
    params.SetColor(QStringLiteral("Pixel.Ramp.MiddleColor"), kRampMiddleColor);
    params.SetColor(QStringLiteral("Pixel.Ramp.EndColor"), kRampEndColor);
    params.SetReal(QStringLiteral("Pixel.Ramp.MinValue"), FMinVal);
    params.SetReal(QStringLiteral("Pixel.Ramp.MiddleValue"), range / 2);
    params.SetReal(QStringLiteral("Pixel.Ramp.MaxValue"), FMaxVal);
    params.SetReal(QStringLiteral("Pixel.Ramp.Step"), range / 128);
    params.SetReal(QStringLiteral("Pixel.Ramp.LegendStep"), range / 10);
  }
  if (PreviewGIS) PreviewGIS->InvalidateWholeMap();
  // The state is complete before OnDone is called, so a handler that asks Running or CanSaveData
  // gets the answer for the finished run.
  SetRunning(false);
  FExecuted = true;
  if (OnDone) OnDone(this);
}

bool TVClass_VORE_Elevation::CanSaveData() {
  // Saving is all or nothing: one missing tile, or one whose layer has left the preview, blocks
  // it, as does a run that found no tiles.
  if (!FExecuted || FTileList.isEmpty()) return false;
  for (const auto& tile : FTileList)
    if (!tile->TileOK || !PreviewLayer(tile->Name)) return false;
  return true;
}

void TVClass_VORE_Elevation::SaveData(const QString& AFileName) {
  // Counted beforehand, because the number of loaded tiles decides whether the file names need the
  // tile name.
  QList<TSRTMTile*> loaded;
  for (const auto& tile : FTileList)
    if (tile->TileOK && tile->Layer) loaded << tile.get();
  const QFileInfo target(AFileName);
  for (TSRTMTile* tile : loaded) {
    QString fileName = AFileName;
    // Example: heights.tif and tile srtm_38_03 give heights_srtm_38_03.tif in the same folder.
    // Without the tile name each export would go to the same file.
    if (loaded.size() > 1)
      fileName = target.dir().filePath(target.completeBaseName() + u'_' + tile->Name +
                                       (target.suffix().isEmpty() ? QString() : u'.' + target.suffix()));
    // A tile usually covers only part of the work extent or reaches beyond it, so just the shared
    // part is exported.
    MapPreview_ExportPixelLayer(fileName, tile->Name, Intersection(FCurrentWorkExtent, tile->Layer->Extent()));
  }
}

QString TVClass_VORE_Elevation::GetSaveDataDescription() { return GetMsgText(1377) + QStringLiteral("..."); }

void TVClass_VORE_Elevation::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  for (const auto& tile : FTileList)
    if (tile->TileOK)
      AList.append(std::make_shared<TFileSuggestion>(QFileInfo(tile->Name).fileName() + QStringLiteral("_cutted"),
                                                     GetMsgText(10288)));
}

QString TVClass_VORE_Elevation::GetDisplaySettings() {
  if (FTileList.isEmpty()) return QString();
  // The first tile can stand for the others, since CompleteRun gives each loaded layer the same
  // ramp.
  return MapPreview_GetLayerParamsText(FTileList.first()->Name);
}

QString TVClass_VORE_Elevation::GetFinishedMessage() {
  // Any error text selects the second message, but the names it lists come from TileOK, not from
  // the error texts.
  if (FErrorMessages.isEmpty()) return GetMsgText(10320);
  QStringList missing;
  for (const auto& tile : FTileList)
    if (!tile->TileOK) missing << tile->Name;
  return GetMsgTextFmt(10319, {missing.join(QStringLiteral(", "))});
}
