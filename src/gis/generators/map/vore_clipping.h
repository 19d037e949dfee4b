#pragma once
// A grid of the map cut to a polygon picked in the preview from one of the map's polygon
// layers. The cut grid is a second grid file made from the source (cells outside the
// polygon empty, cropped to it), kept while the generator lives, and written to the
// chosen grid file on save. Runs synchronously.

#include <QStringList>
#include <QTemporaryDir>

#include "gis/generators/map/vore_generator_abstract.h"

class TVClass_VORE_Clipping : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_Clipping, TVClass_VORE_GeneratorAbstract)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_Clipping)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 537; }

  QString PolygonLayerName() const { return GetPVString(1); }
  void SetPolygonLayerName(const QString& V) { SetPVString(1, V); }
  qint32 SHPID() const { return GetPVInt32(2); }
  void SetSHPID(qint32 V) { SetPVInt32(2, V); }
  const QStringList& PolygonLayerNames() const { return FPolygonLayerNames; }

  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  // The pick handler, the preview's mouse-down handler from MapPreview_InitByLayer on
  // (which also puts the preview in Select mode); pixels from the top left of the view:
  // the polygon-layer shape under the point becomes the picked one; beside every shape
  // nothing changes.
  void MapPreview_MouseDown(const QPoint& APosition);
  // The picked shape of "VectorSource"; -1 when none.
  qint32 SelectedShape() const { return FSelectedShape; }
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;
  QString GetDisplaySettings() override;

 private:
  TGIS_LayerPixel* FPixelSource = nullptr;    // the map's grid, not owned
  TGIS_LayerPixel* FPixelCopy = nullptr;      // "Grid_Complete" in the preview
  TGIS_LayerVector* FVectorSource = nullptr;  // the map's polygon layer, not owned
  TGIS_LayerVector* FVectorCopy = nullptr;    // "VectorSource" in the preview
  QStringList FPolygonLayerNames;
  qint32 FSelectedShape = -1;
  // The cut grids, read by "Grid_Cutted" while the generator lives.
  std::unique_ptr<QTemporaryDir> FGridFolder;
  qint32 FCutCount = 0;
};
