/*
 * Gives the map generators their shared handling of preview layers, file export and background
 * runs. Layers are found by name in the viewer, and ownership follows the viewer's OwnsLayers():
 * either it keeps them or FOwnedLayers does. StartTask runs a body on its own thread and queues
 * the completion to the application's thread, where FinishRun can close the run. The flag FAlive
 * ties this together: queued completions and mouse handlers test it, and TLifetime clears it
 * before joining the threads.
 */
#include "gis/generators/map/vore_generator_abstract.h"

#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include "gis/coordinates/format_converter.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_layer_webtiles.h"
#include "gis/maps/map_behavior.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_GeneratorAbstract, TV_Vardok, 1387)

namespace {

// The GDAL raster driver for a file name's extension; GeoTIFF for any other.
const char* RasterDriverFor(const QString& AFileName) {
  // Only the last suffix counts, in any case: "dem.v2.ASC" gives AAIGrid, and a name without a
  // suffix gives GTiff.
  const QString ext = QFileInfo(AFileName).suffix().toLower();
  if (ext == QLatin1String("grd")) return "GSBG";
  if (ext == QLatin1String("asc")) return "AAIGrid";
  if (ext == QLatin1String("img")) return "HFA";
  if (ext == QLatin1String("png")) return "PNG";
  return "GTiff";
}

}  // namespace

// FLifetime is the last member declared and so the first destroyed, while FAlive, FWorkers and
// FOwnedLayers still exist. Clearing the flag first makes completions that are still queued do
// nothing.
TVClass_VORE_GeneratorAbstract::TLifetime::~TLifetime() {
  *Owner->FAlive = false;
  // A body still running uses the preview's layers: wait for it.
  Owner->JoinWorkers(true);
  // The layers are about to be freed with FOwnedLayers, so the viewer must let go of them first. A
  // viewer that owns its layers keeps them.
  if (Owner->PreviewGIS && !Owner->PreviewGIS->OwnsLayers())
    for (const auto& layer : Owner->FOwnedLayers) Owner->PreviewGIS->Remove(layer.get());
}

void TVClass_VORE_GeneratorAbstract::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  if (!ASourceLayer) return;
  // Becomes null when the layer has no map above it; the preview then keeps its coordinate system.
  ParentMap = dynamic_cast<TVClass_VORE_Map*>(ASourceLayer->GetParentClass(TVClass_VORE_Map::StaticClass()));
  if (ParentMap && PreviewGIS && ParentMap->MapSettings())
    PreviewGIS->SetEPSG(qint32(ParentMap->MapSettings()->EPSGCode()));
}

void TVClass_VORE_GeneratorAbstract::MapPreview_InitByMap(TVClass_VORE_Map* ASourceMap) {
  if (!ASourceMap) return;
  ParentMap = ASourceMap;
  if (!PreviewGIS) return;
  if (ASourceMap->MapSettings()) PreviewGIS->SetEPSG(qint32(ASourceMap->MapSettings()->EPSGCode()));
  // A map whose user settings are of another type leaves the viewer's wheel direction alone.
  if (const auto* behavior = dynamic_cast<const TVClass_VORE_Behavior*>(ASourceMap->GISUserSettings))
    PreviewGIS->InvertMouseWheel = behavior->InvertMouseWheel();
}

// ---- Preview layers ------------------------------------------------------------------------------

TGISLayer* TVClass_VORE_GeneratorAbstract::PreviewLayer(const QString& AName) const {
  return PreviewGIS ? PreviewGIS->Get(AName) : nullptr;
}

void TVClass_VORE_GeneratorAbstract::DeletePreviewLayer(const QString& AName) {
  if (!PreviewGIS) return;
  // Loops because several layers may carry the same name and Get returns one at a time. After
  // Delete the pointer is only compared, not followed.
  while (TGISLayer* layer = PreviewGIS->Get(AName)) {
    PreviewGIS->Delete(layer);
    // Runs backwards so that removing an entry does not shift those still to be checked.
    for (qint32 i = FOwnedLayers.size() - 1; i >= 0; --i)
      if (FOwnedLayers.at(i).get() == layer) FOwnedLayers.removeAt(i);
  }
}

// Without a preview the layer is freed on return, which is why the callers that keep a plain
// pointer test PreviewGIS first.
void TVClass_VORE_GeneratorAbstract::AddPreviewLayer(std::unique_ptr<TGISLayer> ALayer) {
  if (!PreviewGIS || !ALayer) return;
  TGISLayer* layer = ALayer.get();
  // The unique_ptr gives up the layer only after Add has returned, so there is one owner at each
  // moment.
  PreviewGIS->Add(layer);
  if (PreviewGIS->OwnsLayers())
    ALayer.release();
  else
    FOwnedLayers.append(std::shared_ptr<TGISLayer>(ALayer.release()));
  (void)layer;
}

TGIS_Extent TVClass_VORE_GeneratorAbstract::MapMouseRectInPreview() const {
  if (!ParentMap) return TGIS_Extent{};
  const qint32 target = PreviewGIS ? PreviewGIS->EPSG() : 0;
  // With no map view the source equals the target and the rectangle is passed on in unchanged
  // coordinates.
  const qint32 source = ParentMap->GISView() ? ParentMap->GISView()->EPSG() : target;
  return TGIS_Transformations::Extent(source, target, ParentMap->MouseSelRect.MapRect);
}

TGIS_LayerVector* TVClass_VORE_GeneratorAbstract::MapPreview_AddVectorLayerCopy(const TGIS_LayerVector& ASource,
                                                                                const QString& AName,
                                                                                const QString& AFieldName) {
  qint32 count = 0;
  return MapPreview_AddVectorLayerCopy(ASource, AName, AFieldName, count);
}

TGIS_LayerVector* TVClass_VORE_GeneratorAbstract::MapPreview_AddVectorLayerCopy(const TGIS_LayerVector& ASource,
                                                                                const QString& AName,
                                                                                const QString& AFieldName,
                                                                                qint32& ACount) {
  // Set before the first return, so a call without a preview reports 0 copied shapes.
  ACount = 0;
  if (!PreviewGIS) return nullptr;
  // The old layer is freed before ASource is read, so ASource must not be the preview's own layer
  // of this name.
  DeletePreviewLayer(AName);
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->Name = AName;
  layer->Caption = AName;
  layer->SetEPSG(ASource.EPSG());
  TEGISViewerLock lock(PreviewGIS);
  QStringList fields;
  if (AFieldName.isEmpty()) {
    for (const TGIS_FieldInfo& f : ASource.Fields())
      if (!f.Deleted) fields.append(f.NewName);
  } else if (ASource.FindField(AFieldName) >= 0) {
    // Takes the name as the source's field info spells it, since the same string later reads the
    // source and writes the copy.
    fields.append(ASource.FieldInfo(AFieldName)->NewName);
  }
  for (const QString& name : fields) {
    const TGIS_FieldInfo* info = ASource.FieldInfo(name);
    layer->AddField(info->NewName, info->FieldType, info->Width, info->Decimals);
  }
  for (qint32 shape : ASource.Loop(GISWholeWorld())) {
    TGISGeometryOwner geometry(ASource.CloneGeometry(shape));
    const qint32 added = layer->AddShape(geometry.G);
    // A shape the new layer refuses is not counted: 10 source shapes with 2 refused give an ACount
    // of 8.
    if (added < 0) continue;
    for (const QString& name : fields) layer->SetFieldVariant(added, name, ASource.FieldVariant(shape, name));
    ++ACount;
  }
  layer->ParamsList = ASource.ParamsList;
  // Must follow the copying of the whole list, which would otherwise overwrite the label field
  // with the source's.
  if (!AFieldName.isEmpty()) layer->ParamsList.SetValue(QStringLiteral("Label.Field"), AFieldName);
  TGIS_LayerVector* result = layer.get();
  AddPreviewLayer(std::move(layer));
  PreviewGIS->InvalidateWholeMap();
  return result;
}

TGIS_LayerPixel* TVClass_VORE_GeneratorAbstract::MapPreview_AddPixelLayerFromFile(const TGIS_LayerPixel& ASource,
                                                                                  const QString& AName) {
  if (!PreviewGIS) return nullptr;
  TEGISViewerLock lock(PreviewGIS);
  auto layer = std::make_unique<TGIS_LayerPixel>();
  // Only the path is shared; the new layer opens the file for itself and does not depend on
  // ASource afterwards.
  layer->Open(ASource.Path());
  layer->ParamsList = ASource.ParamsList;
  layer->Name = AName;
  layer->Caption = ASource.Caption;
  // A system found on opening wins; the source's is used only where the file gave none.
  if (layer->EPSG() == 0) layer->SetEPSG(ASource.EPSG());
  TGIS_LayerPixel* result = layer.get();
  AddPreviewLayer(std::move(layer));
  return result;
}

TGIS_LayerPixel* TVClass_VORE_GeneratorAbstract::MapPreview_AddOSMBackground() {
  if (!PreviewGIS) return nullptr;
  std::unique_ptr<TGIS_LayerWebTiles> layer = CreateDefaultOSMTileLayer();
  // Opened before the viewer is locked and before the layer is added, so a failure here leaves the
  // preview as it was.
  layer->Open();
  TEGISViewerLock lock(PreviewGIS);
  TGIS_LayerPixel* result = layer.get();
  AddPreviewLayer(std::move(layer));
  return result;
}

void TVClass_VORE_GeneratorAbstract::MapPreview_ExportPixelLayer(const QString& AFileName, const QString& ALayerName,
                                                                 const TGIS_Extent& AExtent) {
  auto* layer = dynamic_cast<TGIS_LayerPixel*>(PreviewLayer(ALayerName));
  if (!layer || !layer->IsOpen()) return;
  GISPrepareGDAL();
  // Opens the file behind the layer a second time, so the export does not touch the dataset the
  // preview draws from.
  GDALDatasetH source = GISOpenLocalRaster(layer->Path());
  if (!source) GISRaise(QStringLiteral("Cannot read the grid of %1").arg(ALayerName));
  const QByteArray driver = RasterDriverFor(AFileName);
  QList<QByteArray> args = {"-of", driver};
  // GDAL expects upper left, then lower right, hence YMax before YMin: X 100 to 300 and Y 200 to
  // 400 gives "-projwin 100 400 300 200". Seventeen digits carry a double without loss. An empty
  // extent writes the whole raster.
  if (!GISExtentIsEmpty(AExtent))
    args << "-projwin" << QByteArray::number(AExtent.XMin, 'g', 17) << QByteArray::number(AExtent.YMax, 'g', 17)
         << QByteArray::number(AExtent.XMax, 'g', 17) << QByteArray::number(AExtent.YMin, 'g', 17);
  // Labels the output with the system and does not reproject the cells.
  if (layer->EPSG() > 0) args << "-a_srs" << "EPSG:" + QByteArray::number(layer->EPSG());
  std::vector<char*> argv;
  // argv points into the byte arrays of args, so args must neither change nor go away before the
  // options are built. GDAL finds the end by the null pointer.
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GDALTranslateOptions* options = GDALTranslateOptionsNew(argv.data(), nullptr);
  int usageError = 0;
  GDALDatasetH written = GDALTranslate(GISLocalPath(AFileName).constData(), source, options, &usageError);
  GDALTranslateOptionsFree(options);
  // Closed before the result is tested, so a failed write does not leave the source open.
  GDALClose(source);
  if (!written) GISRaise(QStringLiteral("Cannot write the grid file %1").arg(AFileName));
  // Closing is what completes the file; until then GDAL may hold data back.
  GDALClose(written);
}

void TVClass_VORE_GeneratorAbstract::MapPreview_ExportVectorLayer(const QString& AFileName, const QString& ALayerName) {
  auto* layer = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(ALayerName));
  if (!layer) return;
  // The export call gets a local copy of the name, so AFileName stays as passed.
  QString fileName = AFileName;
  ExportGISLayerToFile(*layer, gisExportSHP, fileName, layer->EPSG());
}

QString TVClass_VORE_GeneratorAbstract::MapPreview_GetLayerParamsText(const QString& ALayerName) const {
  TGISLayer* layer = PreviewLayer(ALayerName);
  // Both casts also fail on a null layer, which covers a missing viewer or name.
  if (!dynamic_cast<TGIS_LayerVector*>(layer) && !dynamic_cast<TGIS_LayerPixel*>(layer)) return QString();
  return layer->ParamsList.SaveToText();
}

void TVClass_VORE_GeneratorAbstract::SetPreviewMouseHandlers(TPreviewMouseHandler ADown, TPreviewMouseHandler AUp) {
  if (!PreviewGIS) return;
  // The viewer outlives the generator the host frees: the handlers must not reach it.
  const auto guarded = [alive = std::weak_ptr<bool>(FAlive)](TPreviewMouseHandler AHandler) {
    return [alive, AHandler = std::move(AHandler)](TMouseButton AButton, const QPoint& APixel) {
      // Tested at each click, not when the handler is set. The weak pointer fails once the
      // generator is gone, and the flag covers the time during its destruction.
      if (auto flag = alive.lock(); flag && *flag) AHandler(AButton, APixel);
    };
  };
  if (ADown) PreviewGIS->OnMouseDown = guarded(std::move(ADown));
  if (AUp) PreviewGIS->OnMouseUp = guarded(std::move(AUp));
}

// ---- Runs ----------------------------------------------------------------------------------------

void TVClass_VORE_GeneratorAbstract::StartTask(std::function<void()> ABody, std::function<void()> ACompletion) {
  // Collects only threads that have ended, so a start does not wait for a body still at work.
  JoinWorkers(false);
  std::weak_ptr<bool> alive = FAlive;
  // Shared between thread and list entry, so that JoinWorkers can ask about the end without
  // blocking.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  auto work = [ABody = std::move(ABody), ACompletion = std::move(ACompletion), alive, ended]() mutable {
    try {
      ABody();
    } catch (...) {
      // A body reports its failures through the generator; nothing may leave the thread.
    }
    ABody = nullptr;  // what the body held goes on this thread, before the join
    // The flag is read when the completion runs, so a generator freed between queueing and running
    // is left alone.
    auto complete = [ACompletion = std::move(ACompletion), alive]() {
      if (auto flag = alive.lock(); flag && *flag) ACompletion();
    };
    // Queued, so the worker does not wait for the application's thread. A destructor joining the
    // worker on that thread therefore cannot lock up with it.
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, std::move(complete), Qt::QueuedConnection);
    else
      complete();
    // Comes last, so a join after seeing true waits only for the thread to wind down.
    ended->store(true);
  };
  try {
    FWorkers.push_back(TWorker{std::thread(std::move(work)), ended});
  } catch (...) {
    // No thread could be had: the run never started, so the generator must not look busy.
    SetRunning(false);
    throw;
  }
}

void TVClass_VORE_GeneratorAbstract::JoinWorkers(bool AAll) {
  for (auto it = FWorkers.begin(); it != FWorkers.end();) {
    // A running worker is passed over unless all are wanted; with AAll the call blocks for as long
    // as the bodies take.
    if (!AAll && !it->Ended->load()) {
      ++it;
      continue;
    }
    // A completion run directly on the worker (no application object) cannot join itself.
    if (it->Thread.get_id() == std::this_thread::get_id())
      it->Thread.detach();
    else
      it->Thread.join();
    it = FWorkers.erase(it);
  }
}

void TVClass_VORE_GeneratorAbstract::FinishRun() {
  SetRunning(false);
  if (PreviewGIS) {
    // The extent must be recalculated before it is read, or the view would be fitted to the layers
    // as they were before the run.
    PreviewGIS->RecalcExtent();
    PreviewGIS->SetVisibleExtent(PreviewGIS->Extent());
    PreviewGIS->InvalidateWholeMap();
  }
  // Last, so the handler finds the generator no longer running and the preview up to date.
  if (OnDone) OnDone(this);
}

bool WaitForGenerator(TVClass_VORE_GeneratorAbstract& AGenerator, qint32 ATimeoutMs) {
  QDeadlineTimer deadline(ATimeoutMs);
  while (AGenerator.Running() && !deadline.hasExpired()) {
    // Needed for more than a live window: completions arrive as queued events, so a plain sleep on
    // the application's thread would hold back the very call that ends the run.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Keeps the loop from using a full core while no events arrive.
    QThread::msleep(1);
  }
  // Asked anew after the loop, so a run that ends just as the time expires still counts as
  // stopped. A timeout of 0 only reports the present state.
  return !AGenerator.Running();
}
