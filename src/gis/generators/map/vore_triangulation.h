#pragma once
// The points of a map layer become Delaunay triangles or Voronoi cells (through GEOS),
// shown below the points and saved as a shapefile. Runs synchronously.

#include "gis/generators/map/vore_generator_abstract.h"

enum TEGIS_TriangulationType : quint8 { tt_delauny = 0, tt_voronoi = 1 };

class TVClass_VORE_Triangulation : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_Triangulation, TVClass_VORE_GeneratorAbstract)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 545; }

  TEGIS_TriangulationType TriangulationType() const { return TEGIS_TriangulationType(GetPVByte(1)); }
  void SetTriangulationType(TEGIS_TriangulationType V) { SetPVByte(1, quint8(V)); }
  // The friendly name of the source copy's system; empty without one.
  QString InputLayerCSName() const;
  qint32 InputPointCount() const { return FInputPointCount; }

  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;

 private:
  QString FOrigDisplayName;
  TGIS_LayerVector* FSourceLayer = nullptr;  // the preview's copy, not owned
  qint32 FInputPointCount = 0;
};
