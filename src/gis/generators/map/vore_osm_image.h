#pragma once
// An offline copy of the tile-service background over an area of the map: the web layer
// shown in the preview is resampled, on a pool thread, into a georeferenced image three
// times the preview's width in the map's system, which can be saved as a picture file.

#include <memory>

#include "gis/generators/map/vore_generator_abstract.h"

class QTemporaryDir;
class TGIS_LayerPixel;

class TVClass_VORE_OSMImage : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_OSMImage, TVClass_VORE_GeneratorAbstract)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 500; }

  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override { return QString(); }
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  void Execute() override;
  // Why the last run made no image; empty after a run that made one.
  QString GetFinishedMessage() override;

  // The preview's web layer and the image of the last run ("SnapshotLayer", nil without).
  TGIS_LayerPixel* OSMLayer() const { return FOSMLayer; }
  TGIS_LayerPixel* ExportLayer() const { return FExportLayer; }
  TGIS_Extent WorkExtent() const { return FWorkExtent; }

 private:
  TGIS_LayerPixel* FOSMLayer = nullptr;
  TGIS_LayerPixel* FExportLayer = nullptr;
  TGIS_Extent FWorkExtent;
  // The images stay on disk while the generator lives: the image layer reads its file.
  std::shared_ptr<QTemporaryDir> FImageFolder;
  qint32 FRunNumber = 0;
  QString FFinishedMessage;
};
