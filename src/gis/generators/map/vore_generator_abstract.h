#pragma once
// The base of the map generators: a persistent object whose numbered properties hold
// its settings and that works against a preview viewer the host owns. A run copies its
// source into the preview, computes there (most generators on a pool thread) and ends
// with a completion step on the thread that owns the application object.

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gis/generators/cache_layer_storage.h"  // TGIS_BusyEvent
#include "gis/kernel/gis_layer.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "framework/persistent/tv_vardok.h"

class QImage;
class TGIS_LayerPixel;
class TGIS_LayerVector;
class TVClass_VORE_LayerElementar;
class TVClass_VORE_Map;

// A proposed file name (no folder) with its file-dialog filter "description|pattern".
class TFileSuggestion {
 public:
  TFileSuggestion(const QString& AFileName, const QString& AFileFilter) : FileName(AFileName), FileFilter(AFileFilter) {}
  QString FileName;
  QString FileFilter;
};
using TFileSuggestionList = QList<std::shared_ptr<TFileSuggestion>>;

class TVClass_VORE_GeneratorAbstract : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_GeneratorAbstract, TV_Vardok)

 public:
  TVClass_VORE_Map* ParentMap = nullptr;
  // Set by the host before any other call; not owned.
  TVardok_GisViewerWnd* PreviewGIS = nullptr;
  // Still picture of the source map the host may show in place of the viewer; not owned.
  QImage* MapImage = nullptr;
  bool Running() const { return FRunning.load(); }
  // Progress of the kernel algorithms, called on the pool thread; the host may abort.
  TGIS_BusyEvent OnBusyEvent;
  std::function<void(TVClass_VORE_GeneratorAbstract*)> OnDone;
  std::function<void(TVClass_VORE_GeneratorAbstract*)> OnUpdateUIControls;

  virtual void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer);
  virtual void MapPreview_InitByMap(TVClass_VORE_Map* ASourceMap);
  virtual void MapPreview_UpdateSources() {}
  // Why the generator cannot run now; empty: it can.
  virtual QString CanExecuteHint() { return QString(); }
  virtual QString GetSaveDataDescription() { return QString(); }
  virtual void GetSuggestionSaveFileNames(TFileSuggestionList& /*AList*/) {}
  virtual QString GetSaveConfigExtension() { return QString(); }
  virtual void SaveData(const QString& /*AFileName*/) {}
  virtual QString GetDisplaySettings() { return QString(); }
  virtual void Execute() {}
  virtual bool CanSaveData() { return false; }
  virtual QString GetFinishedMessage() { return QString(); }
  virtual void DoCancel() {}
  virtual void DoResizeUI() {}
  bool CanExecute() { return CanExecuteHint().isEmpty(); }

  // ---- Preview helpers (layers addressed by their names) ----
  // A copy of the source in the preview under the name (an earlier one replaced), in the
  // source's system: only the field AFieldName when the source has it, no field when it
  // lacks it, every field when the name is empty; labelled by that field. The viewer
  // owns the new layer when it owns its layers.
  TGIS_LayerVector* MapPreview_AddVectorLayerCopy(const TGIS_LayerVector& ASource, const QString& AName,
                                                  const QString& AFieldName, qint32& ACount);
  TGIS_LayerVector* MapPreview_AddVectorLayerCopy(const TGIS_LayerVector& ASource, const QString& AName,
                                                  const QString& AFieldName);
  // A second layer reading the source's file, with its parameters, under the name.
  TGIS_LayerPixel* MapPreview_AddPixelLayerFromFile(const TGIS_LayerPixel& ASource, const QString& AName);
  // The default tile service's web layer (named by the service) added to the preview;
  // raises when its host is not allowed.
  TGIS_LayerPixel* MapPreview_AddOSMBackground();
  // Writes the preview's pixel layer over the extent into the file (kind by extension);
  // nothing without such a layer.
  void MapPreview_ExportPixelLayer(const QString& AFileName, const QString& ALayerName, const TGIS_Extent& AExtent);
  // Writes the preview's vector layer into the file (kind by extension); nothing without
  // such a layer.
  void MapPreview_ExportVectorLayer(const QString& AFileName, const QString& ALayerName);
  // The parameter lines of the preview's pixel or vector layer; empty without it.
  QString MapPreview_GetLayerParamsText(const QString& ALayerName) const;

  // The preview's layer of the name; nil without viewer or layer.
  TGISLayer* PreviewLayer(const QString& AName) const;
  // Takes the preview's layer of the name out (and frees it); nothing when absent.
  void DeletePreviewLayer(const QString& AName);
  // Adds a layer the generator made to the preview; the preview takes it over when it
  // owns its layers, else the generator keeps it until the layer is deleted.
  void AddPreviewLayer(std::unique_ptr<TGISLayer> ALayer);
  // The map's last mouse rectangle converted from the map viewer's system into the
  // preview's (as it is where either system is unknown); empty without a map.
  TGIS_Extent MapMouseRectInPreview() const;

 protected:
  void SetRunning(bool AValue) { FRunning.store(AValue); }
  using TPreviewMouseHandler = std::function<void(TMouseButton, const QPoint&)>;
  // Makes the handlers given (nil: that one stays as it is) the preview's mouse handlers;
  // once the generator is freed they do nothing.
  void SetPreviewMouseHandlers(TPreviewMouseHandler ADown, TPreviewMouseHandler AUp);
  // Starts the body on a thread of the generator's own; the completion runs afterwards on
  // the application's thread (directly when there is no application object).
  void StartTask(std::function<void()> ABody, std::function<void()> ACompletion);
  // The completion shared by the background generators: not running, the preview at its
  // full extent, OnDone.
  void FinishRun();

 private:
  std::atomic<bool> FRunning{false};
  // Layers in a preview that does not own its layers, kept until deleted.
  QList<std::shared_ptr<TGISLayer>> FOwnedLayers;
  // Guards the completion of a task against a generator freed meanwhile.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  // The threads of the runs, joined (ended ones at the next start, all when the generator
  // is freed). A thread that fetched from the web or used GDAL frees its thread-local
  // state (TLS, HTTP, coordinate systems) only as it ends; a joined thread has done so,
  // while a pool thread may still be at it when the process exits and those libraries
  // are torn down.
  struct TWorker {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Ended;
  };
  std::vector<TWorker> FWorkers;
  // Joins the workers whose bodies have returned, or all of them.
  void JoinWorkers(bool AAll);
  // Ends the generator's runs first when it is freed: waits for the run threads to end and
  // takes the layers it keeps out of the preview.
  struct TLifetime {
    TVClass_VORE_GeneratorAbstract* Owner;
    ~TLifetime();
  };
  friend struct TLifetime;
  TLifetime FLifetime{this};
};

// Waits (processing the application's events) until the generator no longer runs or the
// time in milliseconds has passed; true when it stopped.
bool WaitForGenerator(TVClass_VORE_GeneratorAbstract& AGenerator, qint32 ATimeoutMs);
