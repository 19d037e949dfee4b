/*
 * Renders the tile service over the preview's visible extent into a GeoTIFF and shows that image
 * as a layer of the preview. Execute reads what it needs from the preview and the map, then hands
 * a shared run record to a task; the task writes the file and opens it as a layer, and the
 * finishing callback passes that layer to the preview. MapPreview_UpdateSources provides the web
 * background and the starting view, and SaveData exports the area that Execute stored. A failure
 * inside the task travels as text in the run record and ends up as the finished message.
 */
#include "gis/generators/map/vore_osm_image.h"

#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "core/messages.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_layer_webtiles.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_OSMImage, TVClass_VORE_GeneratorAbstract, 1521)

namespace {

const QString kSnapshotLayer = QStringLiteral("SnapshotLayer");

// Resamples the tile service over the extent (in the system) into a GeoTIFF of the
// size; the error text, empty on success.
QString ImportTiles(const QString& ALayerText, const TGIS_Extent& AExtent, qint32 AEPSG, qint32 AWidth,
                    qint32 AHeight, const QString& AFileName) {
  if (AEPSG <= 0) return QStringLiteral("The map has no coordinate system.");
  if (AWidth <= 0 || AHeight <= 0 || GISExtentIsEmpty(AExtent)) return QStringLiteral("The area is empty.");
  const TGISTileService service = GISTileServiceOf(ALayerText);
  // Checked before a tile source is created, so a refused address ends the call without any
  // request from here.
  if (!GISWebAddressAllowed(service.BaseURL))
    return QStringLiteral("The tile server %1 is not allowed.").arg(service.BaseURL);
  // The tiles are drawn by the kernel's own web client; GDAL gets their picture in memory.
  TGIS_Extent tileExtent;
  try {
    // The picture is drawn in the tiles' own system, over the bounding box of the wanted area
    // there. That box can cover more than the area itself; the warp below cuts it back. The
    // conversion throws on failure, while callers of this function expect a text.
    tileExtent = TGIS_Transformations::Extent(AEPSG, TGIS_LayerWebTiles::kTileEPSG, AExtent);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  if (GISExtentIsEmpty(tileExtent)) return QStringLiteral("The area is empty.");
  // ARGB32 as drawn, read byte by byte below: a conversion of this size would run on Qt's
  // pool threads, which outlive the run's own thread.
  const QImage picture = GISTileServiceSource(service, GISWebCacheFolder())->Picture(tileExtent, QSize(AWidth, AHeight));
  if (picture.isNull()) return QStringLiteral("The area is too large for a background image.");
  GISPrepareGDAL();
  // Clears older errors, so that a message read after a failing call belongs to that call.
  CPLErrorReset();
  GDALDatasetH source = GDALCreate(GDALGetDriverByName("MEM"), "", picture.width(), picture.height(), 4, GDT_Byte, nullptr);
  if (!source) return QStringLiteral("The tile picture cannot be kept: %1").arg(QString::fromUtf8(CPLGetLastErrorMsg()));
  // GDAL's order is left edge, pixel width, row skew, top edge, column skew, pixel height. The
  // height is negative because rows run downwards: an extent 1000 wide and 600 high, drawn as 500
  // by 300 pixels, gives 2 and -2.
  double transform[6] = {tileExtent.XMin, (tileExtent.XMax - tileExtent.XMin) / picture.width(), 0,
                         tileExtent.YMax, 0, -(tileExtent.YMax - tileExtent.YMin) / picture.height()};
  GDALSetGeoTransform(source, transform);
  OGRSpatialReferenceH mercator = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(mercator, TGIS_LayerWebTiles::kTileEPSG);
  GDALSetSpatialRef(source, mercator);
  // The dataset holds its own copy of the system, so this one can go at once.
  OSRDestroySpatialReference(mercator);
  const GDALColorInterp colours[] = {GCI_RedBand, GCI_GreenBand, GCI_BlueBand, GCI_AlphaBand};
  // The bytes of red, green, blue and alpha in a 32-bit ARGB pixel in memory.
  const int offsets[] = {Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 2 : 1, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 1 : 2,
                         Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 3, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0};
  // The start offset picks one channel, and the steps of 4 bytes per pixel and bytesPerLine per
  // row skip the others. On a little-endian machine a pixel lies in memory as blue, green, red,
  // alpha, so red starts at offset 2 and is written to band 1.
  for (int band = 1; band <= 4; ++band) {
    GDALRasterBandH b = GDALGetRasterBand(source, band);
    GDALSetRasterColorInterpretation(b, colours[band - 1]);
    if (GDALRasterIO(b, GF_Write, 0, 0, picture.width(), picture.height(),
                     const_cast<uchar*>(picture.constBits()) + offsets[band - 1],
                     picture.width(), picture.height(), GDT_Byte, 4, int(picture.bytesPerLine())) != CE_None) {
      GDALClose(source);
      return QStringLiteral("The tile picture cannot be kept: %1").arg(QString::fromUtf8(CPLGetLastErrorMsg()));
    }
  }
  // The extent, given in the target system, and the size together fix the output grid, whatever
  // area the tile picture covers. Seventeen significant digits let each double survive the trip
  // through text unchanged.
  QList<QByteArray> args = {"-of", "GTiff", "-t_srs", "EPSG:" + QByteArray::number(AEPSG), "-te",
                            QByteArray::number(AExtent.XMin, 'g', 17), QByteArray::number(AExtent.YMin, 'g', 17),
                            QByteArray::number(AExtent.XMax, 'g', 17), QByteArray::number(AExtent.YMax, 'g', 17),
                            "-ts", QByteArray::number(AWidth), QByteArray::number(AHeight), "-r", "bilinear",
                            "-co", "COMPRESS=DEFLATE"};
  // GDAL wants a null-terminated array of writable strings. The pointers refer to the buffers in
  // args, which must stay alive and unchanged until the options are built.
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GDALWarpAppOptions* warpOptions = GDALWarpAppOptionsNew(argv.data(), nullptr);
  int usageError = 0;
  GDALDatasetH written =
      GDALWarp(GISLocalPath(AFileName).constData(), nullptr, 1, &source, warpOptions, &usageError);
  GDALWarpAppOptionsFree(warpOptions);
  // A tile that could not be fetched leaves its part empty; the image itself is made.
  const QString error = written ? QString() : QString::fromUtf8(CPLGetLastErrorMsg());
  // Closing flushes the GeoTIFF to disk, so the file is complete before the task opens it as a
  // layer.
  if (written) GDALClose(written);
  GDALClose(source);
  if (!written) return QStringLiteral("The background image cannot be made: %1").arg(error);
  return QString();
}

}  // namespace

QString TVClass_VORE_OSMImage::GetUserClassName() const { return GetMsgText(10317); }

void TVClass_VORE_OSMImage::MapPreview_UpdateSources() {
  if (!PreviewGIS) return;
  // The background is added once and then reused; it is added again if the layer is no longer in
  // the preview.
  if (!FOSMLayer || PreviewGIS->IndexOf(FOSMLayer) < 0) FOSMLayer = MapPreview_AddOSMBackground();
  if (ParentMap) PreviewGIS->SetVisibleExtent(MapMouseRectInPreview());
  PreviewGIS->InvalidateWholeMap();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

bool TVClass_VORE_OSMImage::CanSaveData() { return FExportLayer != nullptr; }

// Exports the area of the last run rather than the current view, which the finishing callback has
// already zoomed out.
void TVClass_VORE_OSMImage::SaveData(const QString& AFileName) {
  MapPreview_ExportPixelLayer(AFileName, kSnapshotLayer, FWorkExtent);
}

QString TVClass_VORE_OSMImage::GetSaveDataDescription() { return GetMsgText(10318); }

void TVClass_VORE_OSMImage::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  AList.append(std::make_shared<TFileSuggestion>(QStringLiteral("Background"), GetMsgText(4908)));
}

QString TVClass_VORE_OSMImage::GetFinishedMessage() { return FFinishedMessage; }

void TVClass_VORE_OSMImage::Execute() {
  if (!PreviewGIS || Running()) return;
  // FExportLayer does not own the layer, so it is cleared together with the removal. Until a new
  // image arrives CanSaveData answers false.
  if (FExportLayer) {
    DeletePreviewLayer(kSnapshotLayer);
    FExportLayer = nullptr;
  }
  FFinishedMessage.clear();
  // The map's system is preferred and the preview's is the fallback. If neither has a positive
  // code, ImportTiles answers with an error text.
  const qint32 epsg = ParentMap && ParentMap->GISView() && ParentMap->GISView()->EPSG() > 0
                          ? ParentMap->GISView()->EPSG()
                          : PreviewGIS->EPSG();
  const qint32 exportResolution = PreviewGIS->Width() * 3;
  FWorkExtent = PreviewGIS->VisibleExtent();
  // A failed conversion throws here, before SetRunning, so the generator is not left marked as
  // running.
  const TGIS_Extent importExtent = TGIS_Transformations::Extent(PreviewGIS->EPSG(), epsg, FWorkExtent);
  const double width = FWorkExtent.XMax - FWorkExtent.XMin;
  const double heightWeightRatio = width > 0 ? (FWorkExtent.YMax - FWorkExtent.YMin) / width : 0;
  // Keeps the proportions of the visible extent: a preview 400 pixels wide gives 1200 columns, and
  // an extent of 2000 by 1000 has the ratio 0.5, hence 600 rows. An extent without width gives
  // height 0, which ImportTiles rejects.
  const qint32 exportHeight = qint32(std::lround(heightWeightRatio * exportResolution));
  if (!FImageFolder) FImageFolder = std::make_shared<QTemporaryDir>();
  // Shared by both callbacks below and kept alive by them. The first one works on this record and
  // copied values alone and touches neither the generator nor the preview.
  struct TRun {
    QString LayerText, FileName, Error;
    std::unique_ptr<TGIS_LayerPixel> Layer;
  };
  auto run = std::make_shared<TRun>();
  run->LayerText = GetDefaultOSMServiceConfig();
  // A new file per run: the layer of an earlier run may still read its own.
  run->FileName = QDir(FImageFolder->path()).filePath(QStringLiteral("snapshot%1.tif").arg(++FRunNumber));
  SetRunning(true);
  StartTask(
      [run, importExtent, epsg, exportResolution, exportHeight]() {
        run->Error = ImportTiles(run->LayerText, importExtent, epsg, exportResolution, exportHeight, run->FileName);
        if (!run->Error.isEmpty()) return;
        try {
          auto layer = std::make_unique<TGIS_LayerPixel>();
          layer->Open(run->FileName);
          layer->Name = kSnapshotLayer;
          layer->Caption = kSnapshotLayer;
          layer->SetEPSG(epsg);
          run->Layer = std::move(layer);
        } catch (const std::exception& e) {
          run->Error = QString::fromUtf8(e.what());
        }
      },
      [this, run]() {
        if (run->Layer) {
          // The plain pointer is taken before ownership moves on, because run->Layer is null
          // afterwards.
          FExportLayer = run->Layer.get();
          AddPreviewLayer(std::move(run->Layer));
        }
        FFinishedMessage = run->Error;
        if (PreviewGIS) {
          // Zooming out to 80 percent leaves a margin around the exported area. This happens after
          // a failed run too.
          PreviewGIS->SetZoom(PreviewGIS->Zoom() * 0.8);
          if (FOSMLayer && PreviewGIS->IndexOf(FOSMLayer) >= 0) FOSMLayer->Transparency = 30;
          PreviewGIS->InvalidateWholeMap();
        }
        // Reset before OnDone, since Execute returns at once while a run is marked as active; a
        // handler can therefore start the next run.
        SetRunning(false);
        if (OnDone) OnDone(this);
      });
}
