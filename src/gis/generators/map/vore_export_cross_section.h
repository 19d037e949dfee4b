#pragma once
// The filled polygons drawn in cross-section documents as map polygons: the source is a
// layer of section lines whose shapes name their document by "ADC_ID"; each closed
// polyline of the document's graphic goes from its paper position into world
// coordinates along the master section, as a polygon with heights standing in the
// section plane (3D) or as a flat polygon of two chosen world coordinates (2D).
// Runs synchronously.

#include "gis/generators/map/vore_generator_abstract.h"

enum TExportDimension : quint8 { ed_2D = 0, ed_3D = 1 };
enum TValueToUse : quint8 { useX = 0, useY = 1, useZ = 2 };
enum TExportOption : quint8 { teo_ExportAll = 0, teo_ExportSelected = 1 };
enum TPolygonSplitmode : quint8 { psm_Difference = 0, psm_Keep = 1 };

class TVClass_VORE_ExportOption2D3D : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_ExportOption2D3D, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 100; }

  TExportDimension Dimension() const { return TExportDimension(GetPVByte(1)); }
  void SetDimension(TExportDimension V) { SetPVByte(1, V); }
  TValueToUse SourceX() const { return TValueToUse(GetPVByte(2)); }
  void SetSourceX(TValueToUse V) { SetPVByte(2, V); }
  TValueToUse SourceY() const { return TValueToUse(GetPVByte(3)); }
  void SetSourceY(TValueToUse V) { SetPVByte(3, V); }
  double FactorX() const { return GetPVReal(4); }
  void SetFactorX(double V) { SetPVReal(4, V); }
  double FactorY() const { return GetPVReal(5); }
  void SetFactorY(double V) { SetPVReal(5, V); }
};

class TVClass_VORE_ExportCrossSection3d : public TVClass_VORE_GeneratorAbstract {
  VARDOK_CLASS(TVClass_VORE_ExportCrossSection3d, TVClass_VORE_GeneratorAbstract)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 167; }

  TExportOption ExportOption() const { return TExportOption(GetPVByte(1)); }
  void SetExportOption(TExportOption V) { SetPVByte(1, V); }
  TPolygonSplitmode SplitMode() const { return TPolygonSplitmode(GetPVByte(2)); }
  void SetSplitMode(TPolygonSplitmode V) { SetPVByte(2, V); }
  bool IgnoreRasterPolygons() const { return GetPVByte(3) != 0; }
  void SetIgnoreRasterPolygons(bool V) { SetPVByte(3, V ? 1 : 0); }
  TVClass_VORE_ExportOption2D3D* ExportOption2D3D() const;

  // Closed and open polylines met by the last run.
  qint32 CounterPoly() const { return FCounter_Poly; }
  qint32 CounterLine() const { return FCounter_Line; }

  void MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  // Raises message 3692 when a referenced document file is missing; the polygons made
  // before stay in "Polygons".
  void Execute() override;
  bool CanSaveData() override { return FCounter_Poly > 0; }
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestionList& AList) override;

 private:
  TGIS_LayerVector* FSectionLineLayer = nullptr;  // the map's, not owned
  TGIS_LayerVector* FSectionPolygons = nullptr;   // "Polygons" in the preview
  QString FSectionLineCaption;
  qint32 FCounter_Poly = 0;
  qint32 FCounter_Line = 0;
};
